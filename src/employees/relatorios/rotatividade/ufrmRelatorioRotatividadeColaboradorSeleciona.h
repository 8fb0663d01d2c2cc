#pragma once
// "Relatório de Rotatividade na Empresa": a period, the whole company ("Todos") or one
// branch, and a list or a month-by-month report of admissions and dismissals.
//
// Opened by the ribbon's "Rotatividade de Colaboradore&s" (actRelRotatividadeColaborador).
#include "platform/GlobalInstance.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmRelatorioRotatividadeColaboradorSeleciona;
}
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

class TfrmRelatorioRotatividadeColaboradorSeleciona;
extern TfrmRelatorioRotatividadeColaboradorSeleciona* frmRelatorioRotatividadeColaboradorSeleciona;

class TfrmRelatorioRotatividadeColaboradorSeleciona : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioRotatividadeColaboradorSeleciona> m_global{frmRelatorioRotatividadeColaboradorSeleciona, this};

public:
    explicit TfrmRelatorioRotatividadeColaboradorSeleciona(QWidget* owner = nullptr);
    ~TfrmRelatorioRotatividadeColaboradorSeleciona() override;

    QComboBox* dblkFilial;     // item data: EmpresaID (0: "Todos")
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QRadioButton* rbListagem;
    QRadioButton* rbAgrupado;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

    virtual void btnGerarClick();

private:
    std::unique_ptr<Ui::TfrmRelatorioRotatividadeColaboradorSeleciona> ui;
};
