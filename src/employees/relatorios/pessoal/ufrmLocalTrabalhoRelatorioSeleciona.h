#pragma once
// "Relatórios de Local de Trabalho": the report kind ("Local por Colaborador": the places
// of a hired person; "Colaborador por Local": the hired people of a place) and the list
// to choose from; "&Gerar Relatório" or a double click prints the chosen row's report.
//
// Opened by the ribbon's report "Local de &Trabalho".
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmLocalTrabalhoRelatorioSeleciona;
}
class QLabel;
class QPushButton;
class QRadioButton;
namespace platform::ui {
class Grid;
}

class TfrmLocalTrabalhoRelatorioSeleciona;
extern TfrmLocalTrabalhoRelatorioSeleciona* frmLocalTrabalhoRelatorioSeleciona;

class TfrmLocalTrabalhoRelatorioSeleciona : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmLocalTrabalhoRelatorioSeleciona> m_global{frmLocalTrabalhoRelatorioSeleciona, this};

public:
    explicit TfrmLocalTrabalhoRelatorioSeleciona(QWidget* owner = nullptr);
    ~TfrmLocalTrabalhoRelatorioSeleciona() override;

    platform::db::DataSet cdsLista;   // people or places, by name

    QRadioButton* rbLocalPorColaborador;
    QRadioButton* rbColaboradorPorLocal;
    QLabel* lblLista;
    platform::ui::Grid* grdLista;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

    virtual void FormShow();
    // The list of the kind chosen.
    virtual void rdgTipoClick();
    virtual void btnGerarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmLocalTrabalhoRelatorioSeleciona> ui;
    bool m_mostrado = false;
};
