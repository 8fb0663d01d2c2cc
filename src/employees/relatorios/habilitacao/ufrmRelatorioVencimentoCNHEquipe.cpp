/*
 * Does the whole job in the constructor: takes the server's date, loads the team's licences,
 * builds the report and opens its preview, while the dialog itself stays without controls.
 * Messages and the preview get the caller's widget as owner, not this object, because the
 * selection form deletes this object right after constructing it. previa() can therefore be read
 * only until then.
 */
#include "ufrmRelatorioVencimentoCNHEquipe.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "VencimentoCNH.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

TfrmRelatorioVencimentoCNHEquipe* frmRelatorioVencimentoCNHEquipe = nullptr;

TfrmRelatorioVencimentoCNHEquipe::TfrmRelatorioVencimentoCNHEquipe(QWidget* owner, qint64 EquipeID, const QDate& DataInicio,
                                                                   const QDate& DataTermino, bool SomenteVencidas)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmRelatorioVencimentoCNHEquipe"));
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        // One reading of the server's date serves both the query and the title, so they agree even
        // if midnight passes in between.
        DataHoraAgora = dm->DataHoraServidor();
        const QDate hoje = DataHoraAgora.date();
        std::vector<cnh::LinhaEquipe> linhas;
        {
            // The block ends the wait cursor before a message or the preview opens.
            platform::ui::CursorGuard ampulheta;
            linhas = cnh::CarregaEquipe(dm->sqlConnMSSQL(), dm->EmpresaID, EquipeID, DataInicio, DataTermino, SomenteVencidas, hoje);
        }
        if (linhas.empty()) {
            platform::ui::Mensagem::atencao(SomenteVencidas ? QStringLiteral("Nenhum vencimento de CNH encontrado na equipe selecionada.")
                                                            : QStringLiteral("Nenhum vencimento de CNH encontrado no período e equipe selecionada."),
                                            owner);
            return;
        }
        const QImage logo = CarregaLogotipoEmpresaOuNenhum(owner);
        const auto relatorio = cnh::RelatorioEquipe(linhas, cnh::TituloEquipe(DataInicio, DataTermino, SomenteVencidas, hoje), logo);
        m_previa = platform::report::preview(*relatorio, owner);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, owner);
    }
}

TfrmRelatorioVencimentoCNHEquipe::~TfrmRelatorioVencimentoCNHEquipe() = default;
