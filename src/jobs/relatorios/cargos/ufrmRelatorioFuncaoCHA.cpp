/*
 * Prints the report of one function while an unshown form is constructed, in the variant chosen by
 * Tipo. ImprimeRelatorioFuncaoCHA creates the form through CriaFormulario, takes the preview
 * pointer and releases the form, turning exceptions into a message box.
 */
#include "ufrmRelatorioFuncaoCHA.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "core/uRegistro.h"
#include "RelatorioFuncaoCHA.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

TfrmRelatorioFuncaoCHA* frmRelatorioFuncaoCHA = nullptr;

TfrmRelatorioFuncaoCHA::TfrmRelatorioFuncaoCHA(QWidget* AOwner, qint64 AreaAtividadeID, int Tipo, qint64 EmpresaID)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmRelatorioFuncaoCHA"));
    // Tested before anything else, so an unsupported Tipo such as 3 leaves the preview null
    // without raising an error.
    if (Tipo != 1 && Tipo != 2)
        return;
    if (!dm)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    std::optional<DadosFuncaoCHA> dados;
    {
        platform::ui::CursorGuard ampulheta;
        // The function is looked up with the session's company, not with the EmpresaID argument,
        // which only decides the logo.
        dados = CarregaFuncaoCHA(dm->sqlConnMSSQL(), AreaAtividadeID, dm->EmpresaID);
    }
    if (!dados)
        throw platform::Error(QStringLiteral("A função selecionada não foi encontrada."));
    // Only the session company's logo is read; another company's key prints none.
    QImage logo;
    // With session company 5, an argument of 5 loads the logo, while 0 or 8 leaves the image null.
    if (EmpresaID > 0 && EmpresaID == dm->EmpresaID)
        logo = CarregaLogotipoEmpresaOuNenhum(AOwner);
    platform::ui::CursorGuard ampulheta;
    const auto relatorio = RelatorioFuncaoCHA(logo, *dados, Tipo);
    m_previa = platform::report::preview(*relatorio, AOwner);
}

TfrmRelatorioFuncaoCHA::~TfrmRelatorioFuncaoCHA() = default;

platform::report::PreviewWindow* ImprimeRelatorioFuncaoCHA(QWidget* Dono, qint64 AreaAtividadeID, int Tipo, qint64 EmpresaID)
{
    try {
        // Behind the report's access gate, as every route to it.
        const std::unique_ptr<TfrmRelatorioFuncaoCHA> relatorio(CriaFormulario<TfrmRelatorioFuncaoCHA>(Dono, AreaAtividadeID, Tipo, EmpresaID));
        // The form is null when access was refused. Otherwise the pointer is read before
        // unique_ptr deletes the form, and the preview, owned by Dono, remains.
        return relatorio ? relatorio->previa() : nullptr;
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, Dono);
        return nullptr;
    }
}
