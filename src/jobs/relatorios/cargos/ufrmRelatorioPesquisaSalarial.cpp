/*
 * Checks that the company takes part in the salary survey, then prints a family's survey result
 * through a form that does all its work in the constructor. The form lives on the stack for the
 * length of the call, and the preview belongs to the caller's widget.
 */
#include "ufrmRelatorioPesquisaSalarial.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "hosted/PesquisaSalarial.h"
#include "RelatorioPesquisaSalarial.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

TfrmRelatorioPesquisaSalarial* frmRelatorioPesquisaSalarial = nullptr;

// Uses dm directly, so it must exist beforehand; ImprimePesquisaSalarial tests it before creating
// the form.
TfrmRelatorioPesquisaSalarial::TfrmRelatorioPesquisaSalarial(QWidget* owner, qint64 FamiliaID) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmRelatorioPesquisaSalarial"));
    const QImage logo = CarregaLogotipoEmpresa(owner);
    platform::ui::CursorGuard ampulheta;
    const DadosPesquisaSalarial dados = CarregaPesquisaSalarial(dm->sqlConnMSSQL(), dm->EmpresaID, FamiliaID);
    m_previa = platform::report::preview(*RelatorioPesquisaSalarial(logo, dados), owner);
}

TfrmRelatorioPesquisaSalarial::~TfrmRelatorioPesquisaSalarial() = default;

platform::report::PreviewWindow* ImprimePesquisaSalarial(QWidget* owner, qint64 FamiliaID)
{
    // Ends quietly with null, without a message, and comes first because the survey check below
    // already needs dm.
    if (!dm || FamiliaID <= 0)
        return nullptr;
    if (!hosted::EmpresaNaPesquisaSalarial(dm->sqlConnMSSQL(), dm->EmpresaID)) {
        platform::ui::Mensagem::mostra(QStringLiteral("Atenção"),
                                       QStringLiteral("Sua empresa ainda não possui acesso a pesquisa salárial. Por favor, "
                                                      "entre em contato com o GrupoVelmo."),
                                       platform::ui::Icone::Informacao, owner);
        return nullptr;
    }
    // No exception is caught here, so a failure while loading or building the report reaches the
    // caller.
    TfrmRelatorioPesquisaSalarial relatorio(owner, FamiliaID);
    return relatorio.previa();
}
