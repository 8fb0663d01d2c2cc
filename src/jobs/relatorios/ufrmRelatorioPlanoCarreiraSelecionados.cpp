/*
 * Prepares the career-plan detail report for the given titles and sends it to the preview while
 * the object is being constructed. Work stops at the first exception, in which case m_previa
 * remains null.
 */
#include "jobs/relatorios/ufrmRelatorioPlanoCarreiraSelecionados.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

TfrmRelatorioPlanoCarreiraSelecionados::TfrmRelatorioPlanoCarreiraSelecionados(QWidget* owner, const QList<qint64>& Titulos,
                                                                               const carreira::OpcoesDetalhePlano& Opcoes,
                                                                               bool Agrupado)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmRelatorioPlanoCarreiraSelecionados"));
    if (!dm)
        return;
    // An error is shown rather than ending the report silently.
    try {
        const QImage logo = CarregaLogotipoEmpresaOuNenhum(owner);
        std::unique_ptr<platform::report::Report> relatorio;
        {
            // Limits the wait cursor to loading and layout, so it is gone when the preview
            // appears.
            platform::ui::CursorGuard ampulheta;
            // A grouped report is asked for with false, as Agrupado is negated here.
            relatorio = carreira::RelatorioDetalhePlanoCarreira(
                carreira::CarregaDetalhePlanoCarreira(dm->sqlConnMSSQL(), dm->EmpresaID, Titulos, Opcoes), logo, !Agrupado);
        }
        m_previa = platform::report::preview(*relatorio, owner);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        // A platform::Abort has its own handler above and ends without a message; other standard
        // exceptions are shown to the owner.
        platform::ui::Mensagem::aviso(e, owner);
    }
}

TfrmRelatorioPlanoCarreiraSelecionados::~TfrmRelatorioPlanoCarreiraSelecionados() = default;
