/*
 * Asks for a period, loads the payslip data for it and opens the resulting report in a preview
 * window.
 */
#include "personnel/folha/ufrmFolhaPagamentoEspelhoResumo.h"

#include "core/udm.h"
#include "personnel/folha/RelatoriosFolha.h"
#include "platform/report/Preview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "ui_ufrmFolhaPagamentoEspelhoResumo.h"

using platform::ui::Mensagem;

TfrmFolhaPagamentoEspelhoResumo* frmFolhaPagamentoEspelhoResumo = nullptr;

TfrmFolhaPagamentoEspelhoResumo::TfrmFolhaPagamentoEspelhoResumo(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmFolhaPagamentoEspelhoResumo>())
{
    ui->setupUi(this);
    const QDate hoje = platform::sys::Clock::today();
    // The default period spans 31 days counting both ends: opened on 31 March, it starts on 1
    // March.
    ui->dtpInicio->setDate(hoje.addDays(-30));
    ui->dtpFim->setDate(hoje);
    connect(ui->btnGerarRelatorio, &QPushButton::clicked, this, &TfrmFolhaPagamentoEspelhoResumo::btnGerarRelatorioClick);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmFolhaPagamentoEspelhoResumo::~TfrmFolhaPagamentoEspelhoResumo() = default;

void TfrmFolhaPagamentoEspelhoResumo::btnGerarRelatorioClick()
{
    // The block ends the wait cursor before the message box or the preview appears.
    std::optional<folha::DadosEspelho> dados;
    {
        platform::ui::CursorGuard ampulheta;
        dados = folha::carregaEspelho(dm->sqlConnMSSQL(), dm->EmpresaID, ui->dtpInicio->date(), ui->dtpFim->date());
    }
    if (!dados) {
        Mensagem::atencao(QStringLiteral("O filtro de data informado não trouxe registros."), this);
        return;
    }
    const auto relatorio = folha::relatorioEspelho(*dados, platform::sys::Clock::local());
    // m_previa is a QPointer, so it turns null by itself once the preview window is destroyed.
    m_previa = platform::report::preview(*relatorio, this);
}
