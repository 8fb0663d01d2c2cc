#pragma once
// "Relatório de Vencimento de Experiência": who is in which stretch of the trial period
// (up to 45 days, 46 to 90, 91 to 100, and 151 to 195 days of registration), with teams,
// job title, admission and the end of the first and second trial periods.
//
// Opened by the ribbon's "&Vencimento de Experiência" (actVencimentoExperiencia).
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioVencimentoExperiencia;
}
class QCheckBox;
class QPushButton;

class TfrmRelatorioVencimentoExperiencia;
extern TfrmRelatorioVencimentoExperiencia* frmRelatorioVencimentoExperiencia;

class TfrmRelatorioVencimentoExperiencia : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioVencimentoExperiencia> m_global{frmRelatorioVencimentoExperiencia, this};

public:
    explicit TfrmRelatorioVencimentoExperiencia(QWidget* owner = nullptr);
    ~TfrmRelatorioVencimentoExperiencia() override;

    QCheckBox* cb45;
    QCheckBox* cb90;
    QCheckBox* cb100;
    QCheckBox* cb180;
    QPushButton* btnOK;
    QPushButton* btnFechar;

    virtual void btnOKClick();

    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    std::unique_ptr<Ui::TfrmRelatorioVencimentoExperiencia> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
};
