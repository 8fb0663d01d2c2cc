#pragma once
// "Folha de Pagamento": the payroll desk of the company. For each month of a year the staff
// against the employees with a confirmed payslip; the staff of a month with their
// payslips; new payslips (the payslip editor), the copy to the next month (one transaction
// for the whole selection), deletion with the lines, printing, and the mirror, the pay
// items and the payslip report.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmFechamentoFolhaPagamento;
}

class TfrmFechamentoFolhaPagamento;
extern TfrmFechamentoFolhaPagamento* frmFechamentoFolhaPagamento;

class TfrmFechamentoFolhaPagamento : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmFechamentoFolhaPagamento> m_global{frmFechamentoFolhaPagamento, this};

public:
    explicit TfrmFechamentoFolhaPagamento(QWidget* owner = nullptr);
    ~TfrmFechamentoFolhaPagamento() override;

    platform::db::DataSet cdsMeses;        // months of the year shown
    platform::db::DataSet cdsFuncionarios; // staff of the chosen month
    platform::db::DataSet cdsPagamentos;   // confirmed payslips of the current employee in the month

    void btnAtualizarClick();
    // The detail page of the current month row (false, staying on the list, without rows).
    bool mostraDetalhe();
    void mostraListagem();
    void btnAdicionarPagamentoClick();
    void btnCopiarPagamentoClick();
    void btnImprimirHoleriteClick();
    void btnExcluirPagamentoClick();
    QDate mesEscolhido() const { return m_mes; }
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    std::unique_ptr<Ui::TfrmFechamentoFolhaPagamento> ui;
    QDate m_mes;
    bool m_recarregando = false; // the staff list is being rebuilt: no payslip reload per row
    QPointer<platform::report::PreviewWindow> m_previa;

    void carregaFuncionarios();
    void carregaPagamentos();
    QList<int> colaboradoresSelecionados() const;
    void executa(const std::function<void()>& comando);
};
