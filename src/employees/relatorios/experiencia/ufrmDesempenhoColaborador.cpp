/*
 * Does its whole job in the constructor: it fetches the logo, builds the blank sheet and hands it
 * to the preview, leaving the preview window in m_previa.
 */
#include "ufrmDesempenhoColaborador.h"

#include "core/UtilsRelatorio.h"
#include "Experiencia.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/Mensagem.h"

TfrmDesempenhoColaborador* frmDesempenhoColaborador = nullptr;

TfrmDesempenhoColaborador::TfrmDesempenhoColaborador(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDesempenhoColaborador"));
    try {
        // Without a logo it prints without the picture (the preview says so).
        const QImage logo = CarregaLogotipoEmpresa(owner);
        m_previa = platform::report::preview(*experiencia::RelatorioDesempenho(logo), owner);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        // An Abort ends the job without a message, while other failures are shown; either way
        // m_previa stays null.
        platform::ui::Mensagem::aviso(e, owner);
    }
}

TfrmDesempenhoColaborador::~TfrmDesempenhoColaborador() = default;
