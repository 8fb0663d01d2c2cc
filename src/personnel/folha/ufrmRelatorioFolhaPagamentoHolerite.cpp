/*
 * Loads the requested payslips with the company's data and sends their report to a preview, all
 * within the constructor.
 */
#include "personnel/folha/ufrmRelatorioFolhaPagamentoHolerite.h"

#include "core/udm.h"
#include "personnel/folha/RelatoriosFolha.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmRelatorioFolhaPagamentoHolerite* frmRelatorioFolhaPagamentoHolerite = nullptr;

TfrmRelatorioFolhaPagamentoHolerite::TfrmRelatorioFolhaPagamentoHolerite(QWidget* owner, const QList<qint64>& FolhaPagamentoIDs)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmRelatorioFolhaPagamentoHolerite"));
    // The message hangs on owner, since this form isn't meant to be shown.
    auto semRegistros = [owner] {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("O filtro não retorno registros."), Icone::Alerta, owner);
    };
    // An empty key list gets the same message as an empty result, without a query.
    if (FolhaPagamentoIDs.isEmpty()) {
        semRegistros();
        return;
    }
    std::vector<folha::HoleriteImpresso> holerites;
    folha::EmpresaRelatorio empresa;
    {
        // The wait cursor covers both loads and ends before any message.
        platform::ui::CursorGuard ampulheta;
        auto& db = dm->sqlConnMSSQL();
        holerites = folha::carregaHolerites(db, dm->EmpresaID, FolhaPagamentoIDs);
        empresa = folha::carregaEmpresa(db, dm->EmpresaID);
    }
    if (holerites.empty()) {
        semRegistros();
        return;
    }
    const QImage logo = platform::report::companyLogo(empresa.Logotipo);
    const auto relatorio = folha::relatorioHolerite(holerites, empresa, logo);
    // The preview is given owner as parent: as a child of this form it would be destroyed when the
    // caller releases the form.
    m_previa = platform::report::preview(*relatorio, owner);
}

TfrmRelatorioFolhaPagamentoHolerite::~TfrmRelatorioFolhaPagamentoHolerite() = default;
