#pragma once
// "Relatório de Vencimentos de CNH": the hired people whose driving licence has expired
// ("Vencidas"), expires in a chosen month and year ("Vencidas no Mês/Ano") or is still to
// expire ("A Vencer").
//
// Opened by the ribbon's "&Colaborador" of the licence reports (actCNHColaborador) and by
// the chooser "Relatório de CNH".
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioVencimentoCNH;
}
class QComboBox;
class QPushButton;
class QRadioButton;

class TfrmRelatorioVencimentoCNH;
extern TfrmRelatorioVencimentoCNH* frmRelatorioVencimentoCNH;

class TfrmRelatorioVencimentoCNH : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioVencimentoCNH> m_global{frmRelatorioVencimentoCNH, this};

public:
    explicit TfrmRelatorioVencimentoCNH(QWidget* owner = nullptr);
    ~TfrmRelatorioVencimentoCNH() override;

    QRadioButton* rbVencidas;
    QRadioButton* rbMesAno;
    QRadioButton* rbAVencer;
    QComboBox* cmbMes;   // "Selecione um Mês", "Janeiro" ... "Dezembro"
    QComboBox* cmbAno;   // "Selecione um Ano", "2012" ... "2035"
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    virtual void FormShow();
    virtual void rdgOpcaoClick();
    virtual void btnGerarRelatorioClick();

    platform::report::PreviewWindow* previa() const { return m_previa; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmRelatorioVencimentoCNH> ui;
    QImage m_logo;   // read on show, held for every run
    bool m_mostrado = false;
    QPointer<platform::report::PreviewWindow> m_previa;
};
