/*
 * Prints one employee's evaluation form from within the constructor: logo, then database read,
 * then report and preview. Creating the object is the whole operation, and m_previa stays null
 * when a step fails.
 */
#include "ufrmRelatorioExperienciaAnaliseRave.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "Experiencia.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

TfrmRelatorioExperienciaAnaliseRave* frmRelatorioExperienciaAnaliseRave = nullptr;

TfrmRelatorioExperienciaAnaliseRave::TfrmRelatorioExperienciaAnaliseRave(QWidget* owner, qint64 ColaboradorID)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmRelatorioExperienciaAnaliseRave"));
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        const QImage logo = CarregaLogotipoEmpresaOuNenhum(owner);
        std::optional<experiencia::Analise> analise;
        {
            // The inner block ends the wait cursor before a message or the preview can appear.
            platform::ui::CursorGuard ampulheta;
            analise = experiencia::CarregaAnalise(dm->sqlConnMSSQL(), dm->EmpresaID, ColaboradorID);
        }
        // An id that does not belong to the session company gives no Analise; throwing sends it to
        // the same warning as the other failures below.
        if (!analise)
            throw platform::Error(QStringLiteral("Colaborador não encontrado nesta empresa."));
        m_previa = platform::report::preview(*experiencia::RelatorioAnalise(*analise, logo), owner);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, owner);
    }
}

TfrmRelatorioExperienciaAnaliseRave::~TfrmRelatorioExperienciaAnaliseRave() = default;
