#pragma once
// "Espelho da Folha de Pagamento": the earnings and deductions of the confirmed payslips of
// a period side by side, with their totals and the sums of the bases.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmFolhaPagamentoEspelhoResumo;
}

class TfrmFolhaPagamentoEspelhoResumo;
extern TfrmFolhaPagamentoEspelhoResumo* frmFolhaPagamentoEspelhoResumo;

class TfrmFolhaPagamentoEspelhoResumo : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmFolhaPagamentoEspelhoResumo> m_global{frmFolhaPagamentoEspelhoResumo, this};

public:
    explicit TfrmFolhaPagamentoEspelhoResumo(QWidget* owner = nullptr);
    ~TfrmFolhaPagamentoEspelhoResumo() override;

    void btnGerarRelatorioClick();
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    std::unique_ptr<Ui::TfrmFolhaPagamentoEspelhoResumo> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
};
