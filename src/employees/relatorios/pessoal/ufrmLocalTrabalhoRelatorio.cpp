/*
 * The constructor does all the work here: it gets the logo, reads one person or one place through
 * the localtrabalho functions, turns that into a report and hands it to a preview. The index
 * decides which of the two ids is used, so the other one can be zero. Exceptions end inside the
 * constructor, so the object still gets built and a null m_previa is how a caller sees that
 * nothing was opened.
 */
#include "ufrmLocalTrabalhoRelatorio.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "RelatoriosLocalTrabalho.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <optional>

TfrmLocalTrabalhoRelatorio* frmLocalTrabalhoRelatorio = nullptr;

TfrmLocalTrabalhoRelatorio::TfrmLocalTrabalhoRelatorio(QWidget* owner, int Index, qint64 ColaboradorID, qint64 LocalTrabalhoID)
    : QDialog(owner), vIndex(Index), vColaboradorID(ColaboradorID), vLocalTrabalhoID(LocalTrabalhoID)
{
    setObjectName(QStringLiteral("frmLocalTrabalhoRelatorio"));
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        const QImage logo = CarregaLogotipoEmpresaOuNenhum(owner);
        std::unique_ptr<platform::report::Report> relatorio;
        {
            // The wait cursor covers this block only, also when a throw leaves it, so it is gone
            // before the preview or the message opens.
            platform::ui::CursorGuard ampulheta;
            auto& db = dm->sqlConnMSSQL();
            if (vIndex == 0) {
                const auto pessoa = localtrabalho::CarregaPessoa(db, dm->EmpresaID, vColaboradorID);
                if (!pessoa)
                    throw platform::Error(QStringLiteral("Colaborador não encontrado nesta empresa."));
                relatorio = localtrabalho::RelatorioPessoa(*pessoa, logo);
            } else {
                const auto local = localtrabalho::CarregaLocal(db, dm->EmpresaID, vLocalTrabalhoID);
                if (!local)
                    throw platform::Error(QStringLiteral("Local de trabalho não encontrado nesta empresa."));
                relatorio = localtrabalho::RelatorioLocal(*local, logo);
            }
        }
        // The owner is passed, not this form, because the caller deletes this form right after
        // construction and the preview has to stay open.
        m_previa = platform::report::preview(*relatorio, owner);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, owner);
    }
}

TfrmLocalTrabalhoRelatorio::~TfrmLocalTrabalhoRelatorio() = default;
