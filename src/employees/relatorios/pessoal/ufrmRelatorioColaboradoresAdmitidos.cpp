/*
 * Does its whole job in the constructor: it loads the contacts of dm's company, builds the report
 * and hands it to the preview, whose window is kept in m_previa. An exception is caught here, so
 * construction completes with m_previa still null.
 */
#include "ufrmRelatorioColaboradoresAdmitidos.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "RelatorioContatos.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

TfrmRelatorioColaboradoresAdmitidos* frmRelatorioColaboradoresAdmitidos = nullptr;

TfrmRelatorioColaboradoresAdmitidos::TfrmRelatorioColaboradoresAdmitidos(QWidget* owner, int ItemIndex)
    : QDialog(owner), vItemIndex(ItemIndex)
{
    setObjectName(QStringLiteral("frmRelatorioColaboradoresAdmitidos"));
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        const QImage logo = CarregaLogotipoEmpresaOuNenhum(owner);
        std::unique_ptr<platform::report::Report> relatorio;
        std::vector<contatos::Contato> pessoas;
        {
            // The hourglass lasts for this block, so it is gone before a message or the preview
            // opens; relatorio is declared outside to survive it.
            platform::ui::CursorGuard ampulheta;
            pessoas = contatos::Carrega(dm->sqlConnMSSQL(), dm->EmpresaID);
            if (!pessoas.empty())
                relatorio = contatos::Relatorio(pessoas, vItemIndex == 0, logo);
        }
        // relatorio is still null here when the load returned no contact.
        if (!relatorio) {
            platform::ui::Mensagem::atencao(QStringLiteral("Necessário haver colaborador admitido."), owner);
            return;
        }
        m_previa = platform::report::preview(*relatorio, owner);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, owner);
    }
}

TfrmRelatorioColaboradoresAdmitidos::~TfrmRelatorioColaboradoresAdmitidos() = default;
