/*
 * Builds the career-plan detail report and opens its preview entirely within the constructor, the
 * dialog serving only to carry the result. The logo is loaded first, then the data, then the
 * report.
 */
#include "ufrmRelatorioPlanoCarreiraSelecionados.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "uSelecaoRelatorio.h"
#include "platform/ui/CursorGuard.h"

TfrmRelatorioPlanoCarreiraSelecionados::TfrmRelatorioPlanoCarreiraSelecionados(QWidget* owner, const QList<qint64>& Titulos,
                                                                               const carreira::OpcoesDetalhePlano& Opcoes,
                                                                               bool Agrupado)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmRelatorioPlanoCarreiraSelecionados"));
    // Leaves m_previa null, which callers read as nothing printed.
    if (!dm)
        return;
    // An error is shown rather than ending the report silently.
    ExecutaComAviso(owner, [&] {
        const QImage logo = CarregaLogotipoEmpresaOuNenhum(owner);
        std::unique_ptr<platform::report::Report> relatorio;
        {
            // The block ends the wait cursor before the preview opens; relatorio is declared
            // outside it to survive.
            platform::ui::CursorGuard ampulheta;
            // The last argument is the opposite of Agrupado.
            relatorio = carreira::RelatorioDetalhePlanoCarreira(
                carreira::CarregaDetalhePlanoCarreira(dm->sqlConnMSSQL(), dm->EmpresaID, Titulos, Opcoes), logo, !Agrupado);
        }
        m_previa = platform::report::preview(*relatorio, owner);
    });
}

TfrmRelatorioPlanoCarreiraSelecionados::~TfrmRelatorioPlanoCarreiraSelecionados() = default;
