/*
 * Builds a payroll summary dialog whose report covers a chosen date range for the company in
 * session. A click loads the groups, then the company's details for the logo, and hands the
 * finished report to a preview window. Empty results end in a warning instead.
 */
#include "personnel/folha/ufrmRelatorioFolhaPagamentoResumo.h"

#include "core/udm.h"
#include "personnel/folha/RelatoriosFolha.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "ui_ufrmRelatorioFolhaPagamentoResumo.h"

using platform::ui::Mensagem;

TfrmRelatorioFolhaPagamentoResumo* frmRelatorioFolhaPagamentoResumo = nullptr;

TfrmRelatorioFolhaPagamentoResumo::TfrmRelatorioFolhaPagamentoResumo(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmRelatorioFolhaPagamentoResumo>())
{
    ui->setupUi(this);
    const QDate hoje = platform::sys::Clock::today();
    // The range opens on the last 30 days: on 31 March it starts at 1 March.
    ui->dtpInicio->setDate(hoje.addDays(-30));
    ui->dtpFim->setDate(hoje);
    connect(ui->btnGerarRelatorio, &QPushButton::clicked, this, &TfrmRelatorioFolhaPagamentoResumo::btnGerarRelatorioClick);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmRelatorioFolhaPagamentoResumo::~TfrmRelatorioFolhaPagamentoResumo() = default;

void TfrmRelatorioFolhaPagamentoResumo::btnGerarRelatorioClick()
{
    std::vector<folha::GrupoResumo> grupos;
    folha::EmpresaRelatorio empresa;
    {
        // The inner block ends the guard's life before the warning or the preview appears.
        platform::ui::CursorGuard ampulheta;
        grupos = folha::carregaResumo(dm->sqlConnMSSQL(), dm->EmpresaID, ui->dtpInicio->date(), ui->dtpFim->date());
        if (!grupos.empty())
            empresa = folha::carregaEmpresa(dm->sqlConnMSSQL(), dm->EmpresaID);
    }
    if (grupos.empty()) {
        Mensagem::atencao(QStringLiteral("O filtro selecionado não retornou nenhum registro."), this);
        return;
    }
    const QImage logo = platform::report::companyLogo(empresa.Logotipo);
    const auto relatorio = folha::relatorioResumo(grupos, logo);
    // m_previa is a QPointer, so previa() answers null once the window is destroyed.
    m_previa = platform::report::preview(*relatorio, this);
}
