/*
 * Runs a form whose grid edits cdsPadrao directly, with no separate detail page. Toolbar actions
 * issue dataset commands, and the after-post and after-delete handlers send each change straight
 * away. A refused change stays pending, and FormClose looks for such changes to decide whether the
 * form may go. Since the handlers catch their own errors, that pending state is how a failed save
 * becomes known on closing.
 */
#include "core/base/ufrmPadraoGrade.h"

#include "ui_ufrmPadraoGrade.h"

#include "core/base/uBotoesAcoes.h"
#include "core/base/uDataSetPadrao.h"
#include "core/base/uPerguntaFechar.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ShowErrors.h"
#include "platform/ui/Teardown.h"

#include <QCloseEvent>
#include <QPointer>
#include <QCoreApplication>

using platform::db::DataSet;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Mensagem;

namespace {

// With an action, the icon goes on the action, because the button mirrors its default action.
// Without one, as for spdFechar, the button carries the icon itself and needs its own click
// connection.
void preparaBotao(QToolButton* botao, QAction* acao, const QIcon& icone)
{
    if (acao) {
        acao->setIcon(icone);
        botao->setDefaultAction(acao);
    } else {
        botao->setIcon(icone);
    }
    BotaoDeBarra(botao);
}

} // namespace

TfrmPadraoGrade::TfrmPadraoGrade(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmPadraoGrade>())
{
    ui->setupUi(this);
    groupMenu = ui->groupMenu;
    spdNovo = ui->spdNovo;
    spdSalvar = ui->spdSalvar;
    spdExcluir = ui->spdExcluir;
    spdFechar = ui->spdFechar;
    dbgPadrao = ui->dbgPadrao;
    dsNovo = ui->dsNovo;
    dsSalvar = ui->dsSalvar;
    dsExcluir = ui->dsExcluir;

    setFixedSize(size());   // a single border that does not resize

    PreparaDataSetPadrao(this, cdsPadrao);

    preparaBotao(spdNovo, dsNovo, platform::ui::makeIcon({Glyph::Document, QColor(0x2e, 0x7d, 0x32), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}));
    preparaBotao(spdSalvar, dsSalvar, platform::ui::makeIcon({Glyph::Check, QColor(0x1e, 0x63, 0xb0)}));
    preparaBotao(spdExcluir, dsExcluir, platform::ui::makeIcon({Glyph::Document, QColor(0x60, 0x60, 0x60), Glyph::Warning, QColor(0xc6, 0x28, 0x28)}));
    preparaBotao(spdFechar, nullptr, platform::ui::makeIcon({Glyph::ArrowUp, QColor(0x60, 0x60, 0x60)}));

    dbgPadrao->setDataSet(&cdsPadrao);

    connect(dsNovo, &QAction::triggered, this, [this] { executa([this] { cdsPadrao.insert(); }); });
    // Posting is enough to save, as cdsPadraoAfterPost sends the row.
    connect(dsSalvar, &QAction::triggered, this, [this] { executa([this] { cdsPadrao.post(); }); });
    connect(dsExcluir, &QAction::triggered, this, [this] { executa([this] { cdsPadrao.remove(); }); });
    connect(spdFechar, &QToolButton::clicked, this, [this] { spdFecharClick(); });

    ligaDataSet();
    atualizaAcoes();
}

// Widgets go first, while the dataset that the grid refers to still exists; cdsPadrao is a member
// and must not be deleted as a child.
TfrmPadraoGrade::~TfrmPadraoGrade()
{
    hide();
    platform::ui::deleteChildrenExcept(this, &cdsPadrao);
    dbgPadrao = nullptr;
}

void TfrmPadraoGrade::ligaDataSet()
{
    LigaDataSetPadrao(this);
    // This form needs the after-edit hook as well, because typing in a grid row starts an edit
    // without any toolbar command.
    cdsPadrao.afterEdit = [this](DataSet& ds) { cdsPadraoAfterEdit(ds); };
    AcompanhaDataSet(cdsPadrao, this, [this] { atualizaAcoes(); });
}

// The commands follow the dataset; the buttons Novo and Excluir are also switched by the handlers.
void TfrmPadraoGrade::atualizaAcoes()
{
    const bool podeAlterar = cdsPadrao.isOpen() && !cdsPadrao.readOnly();
    dsNovo->setEnabled(podeAlterar);
    dsSalvar->setEnabled(cdsPadrao.isEditing());
    dsExcluir->setEnabled(podeAlterar && !cdsPadrao.isEmpty());
}

// Switches the buttons and not their actions, so that Novo and Excluir are held back during an
// edit, which atualizaAcoes does not consider.
void TfrmPadraoGrade::habilitaBotoes(bool sim)
{
    spdNovo->setEnabled(sim);
    spdExcluir->setEnabled(sim);
}

void TfrmPadraoGrade::executa(const std::function<void()>& comando)
{
    platform::ui::runShowingErrors(this, comando);
}

void TfrmPadraoGrade::cria()
{
    if (m_criado)
        return;
    // Marked before the call, so a showEvent raised during FormCreate does not start it again.
    m_criado = true;
    FormCreate();
}

// ---- handlers -----------------------------------------------------------------------------

void TfrmPadraoGrade::FormCreate()
{
    m_criado = true;
    CursorGuard ampulheta;
    try {
        // Closed first so that the open runs the command the descendant has just set, even if the
        // dataset was already open. When opening fails, the error is shown and the form still
        // exists without data.
        cdsPadrao.close();
        cdsPadrao.open();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmPadraoGrade::cdsPadraoAfterInsert(DataSet&)
{
    habilitaBotoes(false);
}

void TfrmPadraoGrade::cdsPadraoAfterEdit(DataSet&)
{
    habilitaBotoes(false);
}

void TfrmPadraoGrade::cdsPadraoAfterCancel(DataSet&)
{
    habilitaBotoes(true);
}

// Sends the row, reloads the grid and then frees the buttons. If the send or the reload fails, the
// buttons stay disabled until a later save or a cancel enables them.
void TfrmPadraoGrade::cdsPadraoAfterPost(DataSet&)
{
    CursorGuard ampulheta;
    // Pending paints are handled before the blocking save, with user input held back so that no
    // second command starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        // Refusals were shown by cdsPadraoReconcileError; the buttons then stay disabled.
        if (!cdsPadrao.applyUpdates(-1).ok())
            return;
        cdsPadrao.refresh();
        habilitaBotoes(true);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmPadraoGrade::cdsPadraoBeforeDelete(DataSet&)
{
    ConfirmaExclusao(this);
}

void TfrmPadraoGrade::cdsPadraoAfterDelete(DataSet&)
{
    CursorGuard ampulheta;
    try {
        // The result is not read: a refused deletion is shown through cdsPadraoReconcileError and
        // remains pending, where FormClose will find it.
        cdsPadrao.applyUpdates(0);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

platform::db::ReconcileAction TfrmPadraoGrade::cdsPadraoReconcileError(DataSet&,
                                                                       const platform::db::RefusedChange& Change)
{
    return MostraRecusa(this, Change);
}

// Posts an open edit, then checks for pending changes instead of catching a failure, because
// cdsPadraoAfterPost has already handled it. The dataset is closed only when nothing is pending.
void TfrmPadraoGrade::FormClose(AcaoFechar& Action)
{
    try {
        if (cdsPadrao.isOpen() && cdsPadrao.isEditing())
            cdsPadrao.post();   // saved by the after-post handler
        if (cdsPadrao.isOpen() && cdsPadrao.hasPendingChanges()) {
            // The save was refused and already shown: stay open rather than lose it.
            Action = AcaoFechar::Nenhuma;
            return;
        }
        cdsPadrao.close();
        Action = AcaoFechar::Liberar;
    } catch (const platform::Abort&) {
        // A deliberate stop keeps the form open without a message.
        Action = AcaoFechar::Nenhuma;
    } catch (const std::exception& e) {
        // A refused post keeps the row being edited and the form open.
        Mensagem::aviso(e, this);
        Action = AcaoFechar::Nenhuma;
    }
}

void TfrmPadraoGrade::spdFecharClick()
{
    close();
}

// ---- window events ---------------------------------------------------------------------------

void TfrmPadraoGrade::showEvent(QShowEvent* event)
{
    cria();
    QDialog::showEvent(event);
}

void TfrmPadraoGrade::reject()
{
    // Esc takes the same path as the close button, so an open edit is not dropped unsaved.
    close();
}

void TfrmPadraoGrade::closeEvent(QCloseEvent* event)
{
    AcaoFechar acao = AcaoFechar::Esconder;
    // FormClose saves as well as decides, so it must run before the question about discarding is
    // asked.
    FormClose(acao);
    // A record that could not be saved, dropped at the user's word: the form closes as usual.
    if (acao == AcaoFechar::Nenhuma && DescartaPendentesAoFechar(this)) {
        acao = AcaoFechar::Esconder;
        // The first pass returned before closing the dataset, so it runs again after the discard.
        // It may still answer Nenhuma, and the form then stays open.
        FormClose(acao);
    }
    AplicaAcaoFechar(this, event, acao);
}
