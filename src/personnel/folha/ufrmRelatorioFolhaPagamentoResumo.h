#pragma once
// "Relatório Resumo Financeiro de Folha de Pagamento": the confirmed payslips of a period
// grouped by reference date, with each group's sums and the period's totals.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioFolhaPagamentoResumo;
}

class TfrmRelatorioFolhaPagamentoResumo;
extern TfrmRelatorioFolhaPagamentoResumo* frmRelatorioFolhaPagamentoResumo;

class TfrmRelatorioFolhaPagamentoResumo : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioFolhaPagamentoResumo> m_global{frmRelatorioFolhaPagamentoResumo, this};

public:
    explicit TfrmRelatorioFolhaPagamentoResumo(QWidget* owner = nullptr);
    ~TfrmRelatorioFolhaPagamentoResumo() override;

    void btnGerarRelatorioClick();
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    std::unique_ptr<Ui::TfrmRelatorioFolhaPagamentoResumo> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
};
