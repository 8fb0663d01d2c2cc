#pragma once
// "Formulário de Análise de Experiência do Funcionário": the people whose trial period runs
// today; "&Gerar Relatório" or a double click prints the current person's evaluation form.
//
// Opened by the ribbon's "Análise de Contrato de Experiência" (actRelatorioExperienciaAnalise).
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmRelatorioExperienciaAnalise;
}
class QLineEdit;
class QPushButton;
namespace platform::ui {
class Grid;
}

class TfrmRelatorioExperienciaAnalise;
extern TfrmRelatorioExperienciaAnalise* frmRelatorioExperienciaAnalise;

class TfrmRelatorioExperienciaAnalise : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioExperienciaAnalise> m_global{frmRelatorioExperienciaAnalise, this};

public:
    explicit TfrmRelatorioExperienciaAnalise(QWidget* owner = nullptr);
    ~TfrmRelatorioExperienciaAnalise() override;

    platform::db::DataSet cdsC;

    QLineEdit* edtFiltro;
    QPushButton* spdLimpar;
    platform::ui::Grid* dbgC;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

    virtual void btnGerarClick();

private:
    std::unique_ptr<Ui::TfrmRelatorioExperienciaAnalise> ui;
};
