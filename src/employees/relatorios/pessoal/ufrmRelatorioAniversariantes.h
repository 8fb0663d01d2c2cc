#pragma once
// "Aniversariantes do Mês": the month's birthdays of people (with or without photos), by
// team or of dependants, or the admission anniversaries by person or by team, each ending
// with the message typed by the user.
//
// Opened by the ribbon's "Aniversários" (actAniversarios) and "&Com Foto" (actRelAniver),
// and by the dashboard; the next month's run creates it with that month and generates at
// once without showing it (GeraMes).
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <vector>

namespace Ui {
class TfrmRelatorioAniversariantes;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TfrmRelatorioAniversariantes;
extern TfrmRelatorioAniversariantes* frmRelatorioAniversariantes;

class TfrmRelatorioAniversariantes : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioAniversariantes> m_global{frmRelatorioAniversariantes, this};

public:
    explicit TfrmRelatorioAniversariantes(QWidget* owner = nullptr);
    ~TfrmRelatorioAniversariantes() override;

    // The form made for month Mes (1-12), generated without being shown.
    static TfrmRelatorioAniversariantes* GeraMes(QWidget* owner, int Mes);

    QComboBox* cmbAniversario;
    QGroupBox* rgAniversario;
    QRadioButton* rbNascimento;
    QRadioButton* rbAdmissao;
    QGroupBox* rdgTipoRelatorio;
    QRadioButton* rbPorColaborador;
    QRadioButton* rbPorEquipe;
    QRadioButton* rbPorDependentes;
    QGroupBox* rdgTipoRelatorioAdmissao;
    QRadioButton* rbAdmPorColaborador;
    QRadioButton* rbAdmPorEquipe;
    QLabel* lblEquipe;
    QComboBox* cboEquipe;        // item data: EquipeID (the first, empty item: none)
    QCheckBox* ckbEquipeTodas;
    QCheckBox* ckbFoto;
    QPlainTextEdit* memoMensagem;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    virtual void FormShow();
    virtual void rgAniversarioClick();
    virtual void rdgTipoRelatorioClick();
    virtual void btnGerarRelatorioClick();

    // The preview of the last report; null when nothing was printed.
    platform::report::PreviewWindow* previa() const { return m_previa; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmRelatorioAniversariantes> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
    bool m_mostrado = false;
};
