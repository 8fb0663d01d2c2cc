#pragma once
// "Relatório de Holerite": an employee (hired or dismissed, found by name) and a period;
// prints that employee's confirmed payslips of the period.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioFolhaPagamentoHoleriteSeleciona;
}
class TfrmRelatorioFolhaPagamentoHolerite;

class TfrmRelatorioFolhaPagamentoHoleriteSeleciona;
extern TfrmRelatorioFolhaPagamentoHoleriteSeleciona* frmRelatorioFolhaPagamentoHoleriteSeleciona;

class TfrmRelatorioFolhaPagamentoHoleriteSeleciona : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioFolhaPagamentoHoleriteSeleciona> m_global{frmRelatorioFolhaPagamentoHoleriteSeleciona,
                                                                                    this};

public:
    explicit TfrmRelatorioFolhaPagamentoHoleriteSeleciona(QWidget* owner = nullptr);
    ~TfrmRelatorioFolhaPagamentoHoleriteSeleciona() override;

    platform::db::DataSet cdsColaboradores;

    void carregaColaboradores();
    void btnGerarRelatorioClick();

private:
    std::unique_ptr<Ui::TfrmRelatorioFolhaPagamentoHoleriteSeleciona> ui;
};
