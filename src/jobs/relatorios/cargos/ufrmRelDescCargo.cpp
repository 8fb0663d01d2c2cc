/*
 * Prints a career-plan level's job description from inside a dialog constructor: logo, data,
 * report, then preview. The dialog itself is not shown; ImprimeDescricaoCargo keeps it on the
 * stack just long enough to take the preview pointer, and turns errors into a message box.
 */
#include "ufrmRelDescCargo.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "uDescricaoCargo.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

using platform::ui::Mensagem;

TfrmRelDescCargo::TfrmRelDescCargo(QWidget* AOwner, qint64 Plano)
    : QDialog(AOwner), PlanoID(Plano)
{
    setObjectName(QStringLiteral("frmRelDescCargo"));
    // The refusal returns normally instead of throwing, so m_previa stays null and the caller gets
    // null without a second message.
    if (PlanoID <= 0) {
        Mensagem::atencao(QStringLiteral("Selecione um plano de carreira para gerar a descrição de cargo."), AOwner);
        return;
    }
    if (!dm)
        return;
    // Without a logo it prints without the picture (the preview says so).
    const QImage logo = CarregaLogotipoEmpresa(AOwner);
    platform::ui::CursorGuard ampulheta;
    const auto dados = CarregaDescricaoCargo(dm->sqlConnMSSQL(), dm->EmpresaID, PlanoID, dm->DataHoraServidor().date());
    if (!dados)
        throw platform::Error(QStringLiteral("O plano de carreira selecionado não foi encontrado."));
    m_previa = platform::report::preview(*RelatorioDescricaoCargo(logo, *dados), AOwner);
}

TfrmRelDescCargo::~TfrmRelDescCargo() = default;

platform::report::PreviewWindow* ImprimeDescricaoCargo(QWidget* Dono, qint64 Plano)
{
    try {
        TfrmRelDescCargo form(Dono, Plano);
        // The preview is created under Dono, not under this form, so it outlives the form
        // destroyed on return.
        return form.previa();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, Dono);
    }
    return nullptr;
}
