/*
 * Runs a list-and-detail record form around one dataset, cdsPadrao. Toolbar actions issue dataset
 * commands through executa, and the dataset's hooks call back into virtual handlers that switch
 * pages, update the status panels and save. A post leads to cdsPadraoAfterPost, which sends the
 * pending changes, reloads and recounts; a deletion just lowers the shown total and waits for the
 * next send. Closing runs FormCloseQuery, then FormClose, and can be refused while changes remain
 * unsaved. The constructor does not call cria, because a virtual FormCreate called from there
 * would not reach a descendant's override.
 */
#include "core/base/ufrmCadPadraoSimples.h"

#include "ui_ufrmCadPadraoSimples.h"

#include "core/base/uBotoesAcoes.h"
#include "core/base/uDataSetPadrao.h"
#include "core/base/uDesenho.h"
#include "core/base/uPerguntaFechar.h"
#include "core/uConexao.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ShowErrors.h"
#include "platform/ui/Teardown.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QLabel>
#include <QStatusBar>

using platform::db::DataSet;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Mensagem;

namespace {

// Shared by the two places that send changes: after a post and on closing.
const QString kSalvando = QStringLiteral("Salvando dados...");

} // namespace

TfrmCadSimples::TfrmCadSimples(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmCadSimples>())
{
    // The public pointers below are copies of the designer's widgets, so they are valid only after
    // setupUi has created them.
    ui->setupUi(this);
    Panel7 = ui->Panel7;
    spdNovo = ui->spdNovo;
    spdSalvar = ui->spdSalvar;
    spdCancelar = ui->spdCancelar;
    SpeedButton22 = ui->SpeedButton22;
    spdFechar = ui->spdFechar;
    pgcPadrao = ui->pgcPadrao;
    tabLista = ui->tabLista;
    tabDetalhe = ui->tabDetalhe;
    pnlFiltro = ui->pnlFiltro;
    edtFiltro = ui->edtFiltro;
    spdLimpar = ui->spdLimpar;
    rdnLocalizar = ui->rdnLocalizar;
    rdnFiltrar = ui->rdnFiltrar;
    DBGrid1 = ui->DBGrid1;
    stsPadrao = ui->stsPadrao;
    dsNovo = ui->dsNovo;
    dsSalvar = ui->dsSalvar;
    dsCancelar = ui->dsCancelar;
    dsExcluir = ui->dsExcluir;
    actLimpar = ui->actLimpar;

    PreparaDataSetPadrao(this, cdsPadrao);

    dsNovo->setIcon(platform::ui::makeIcon({Glyph::Document, QColor(0x2e, 0x7d, 0x32), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}));
    dsSalvar->setIcon(platform::ui::makeIcon({Glyph::Check, QColor(0x1e, 0x63, 0xb0)}));
    dsCancelar->setIcon(platform::ui::makeIcon({Glyph::Refresh, QColor(0xc6, 0x7c, 0x00)}));
    dsExcluir->setIcon(platform::ui::makeIcon({Glyph::Document, QColor(0x60, 0x60, 0x60), Glyph::Warning, QColor(0xc6, 0x28, 0x28)}));
    spdFechar->setIcon(platform::ui::makeIcon({Glyph::ArrowUp, QColor(0x60, 0x60, 0x60)}));
    PreparaBotaoBarra(spdNovo, dsNovo);
    PreparaBotaoBarra(spdSalvar, dsSalvar);
    PreparaBotaoBarra(spdCancelar, dsCancelar);
    PreparaBotaoBarra(SpeedButton22, dsExcluir);
    PreparaBotaoBarra(spdFechar, nullptr);
    // The button mirrors its default action, so the icon given to actLimpar below appears on it as
    // well.
    spdLimpar->setDefaultAction(actLimpar);
    spdLimpar->setAutoRaise(true);
    actLimpar->setIcon(platform::ui::makeIcon({Glyph::Refresh, QColor(0x60, 0x60, 0x60)}));
    ui->Image1->setPixmap(platform::ui::renderIcon({Glyph::Search, QColor(0x60, 0x60, 0x60)}, 24));
    edtFiltro->setToolTip(QStringLiteral("Buscar"));

    // Panels 0 and 1 are 120 pixels wide; the state text takes the rest.
    for (int i = 0; i < 3; ++i) {
        // The labels exist before any hook is bound, since the handlers write to them through
        // defineTextoPainel.
        m_painel[i] = new QLabel(stsPadrao);
        m_painel[i]->setObjectName(QStringLiteral("stsPadraoPainel%1").arg(i));
        if (i < 2)
            m_painel[i]->setFixedWidth(120);
        else
            m_painel[i]->setMinimumWidth(50);
        stsPadrao->addWidget(m_painel[i], i < 2 ? 0 : 1);
    }

    // Whole rows, as in a list: a double click opens the record instead of editing a cell.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setDataSet(&cdsPadrao);

    // Commands go through executa so that an exception raised by the dataset or by one of its
    // hooks is dealt with there instead of escaping into Qt's event loop.
    connect(dsNovo, &QAction::triggered, this, [this] { executa([this] { cdsPadrao.insert(); }); });
    // This just posts the row; sending it to the database is the work of cdsPadraoAfterPost.
    connect(dsSalvar, &QAction::triggered, this, [this] { executa([this] { cdsPadrao.post(); }); });
    // dsCancelar is enabled by the state of cdsPadrao, but the command may act on another grid's
    // dataset. The isEditing test makes it do nothing when that dataset has no edit to cancel.
    connect(dsCancelar, &QAction::triggered, this, [this] {
        executa([this] {
            if (DataSet* ds = DataSetEmFoco(); ds && ds->isEditing())
                ds->cancel();
        });
    });
    connect(dsExcluir, &QAction::triggered, this, [this] { executa([this] { cdsPadrao.remove(); }); });
    connect(actLimpar, &QAction::triggered, this, [this] { actLimparExecute(); });
    connect(rdnLocalizar, &QRadioButton::clicked, this, [this] { rdnLocalizarClick(); });
    connect(spdFechar, &QToolButton::clicked, this, [this] { spdFecharClick(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });

    // Hooks are bound before the first atualizaAcoes, which is called by hand to give the buttons
    // a correct state before any dataset event. With the dataset closed, Novo and Excluir start
    // disabled.
    ligaDataSet();
    atualizaAcoes();
}

// The child widgets are destroyed here, while cdsPadrao is still alive, because QWidget's own
// destructor would run after the members are gone and the grid still refers to the dataset.
// cdsPadrao is spared since it is a member and must not be deleted as a child. Descendant parts no
// longer exist at this point, so virtual calls reach the base handlers.
TfrmCadSimples::~TfrmCadSimples()
{
    hide();
    platform::ui::deleteChildrenExcept(this, &cdsPadrao);
    DBGrid1 = nullptr;
}

void TfrmCadSimples::ligaDataSet()
{
    // The common bindings come first, so an assignment below wins where both set the same hook.
    // The lambdas call virtual methods when the event happens, which lets a descendant's override
    // run although the binding is made in the base constructor.
    LigaDataSetPadrao(this);
    cdsPadrao.afterOpen = [this](DataSet& ds) { cdsPadraoAfterOpen(ds); };
    cdsPadrao.afterScroll = [this](DataSet& ds) { cdsPadraoAfterScroll(ds); };
    cdsPadrao.beforeInsert = [this](DataSet& ds) { cdsPadraoBeforeInsert(ds); };
    cdsPadrao.onNewRecord = [this](DataSet& ds) { cdsPadraoNewRecord(ds); };
    cdsPadrao.beforeEdit = [this](DataSet& ds) { cdsPadraoBeforeEdit(ds); };
    cdsPadrao.beforePost = [this](DataSet& ds) { cdsPadraoBeforePost(ds); };
    AcompanhaDataSet(cdsPadrao, this, [this] { atualizaAcoes(); });
}

// Derives the state of the actions from the dataset alone. An open, writable but empty dataset
// gives Novo enabled and Excluir disabled; Salvar and Cancelar follow the editing state. dsNovo
// does not depend on editing, which is why the handlers also switch the button spdNovo.
void TfrmCadSimples::atualizaAcoes()
{
    const bool aberto = cdsPadrao.isOpen();
    const bool editando = cdsPadrao.isEditing();
    const bool podeAlterar = aberto && !cdsPadrao.readOnly();
    dsNovo->setEnabled(podeAlterar);
    dsSalvar->setEnabled(editando);
    dsCancelar->setEnabled(editando);
    dsExcluir->setEnabled(podeAlterar && !cdsPadrao.isEmpty());
}

void TfrmCadSimples::executa(const std::function<void()>& comando)
{
    platform::ui::runShowingErrors(this, comando);
}

void TfrmCadSimples::PreparaBotaoBarra(QToolButton* botao, QAction* acao)
{
    if (acao)
        platform::ui::showAction(botao, acao);
    BotaoDeBarra(botao);
}

void TfrmCadSimples::cria()
{
    if (m_criado)
        return;
    // Set before the call, so that a FormCreate which shows the form, and so re-enters cria
    // through showEvent, does not run twice. If FormCreate throws, it is not tried again either.
    m_criado = true;
    FormCreate();
}

// An index outside 0 to 2 yields an empty string here and is ignored by defineTextoPainel.
QString TfrmCadSimples::textoPainel(int painel) const
{
    return painel >= 0 && painel < 3 ? m_painel[painel]->text() : QString();
}

void TfrmCadSimples::defineTextoPainel(int painel, const QString& texto)
{
    if (painel >= 0 && painel < 3)
        m_painel[painel]->setText(texto);
}

void TfrmCadSimples::MostraTotalRegistros(int Total)
{
    // Kept as a number because cdsPadraoAfterDelete later subtracts from it without a new query.
    iTotRegistroGeral = Total;
    defineTextoPainel(0, QStringLiteral("Total Registro(s): %1").arg(Total));
}

void TfrmCadSimples::MostraPosicao()
{
    // On the third of twenty records this reads "Registro: 3/20". The total here is the dataset's
    // own, while panel 0 shows the count query's result, so the two can differ.
    defineTextoPainel(1, QStringLiteral("Registro: %1/%2").arg(cdsPadrao.recNo()).arg(cdsPadrao.recordCount()));
}

void TfrmCadSimples::AtualizaTotalRegistros()
{
    TemConexaoInternet();
    // Cleared before the early return, so the flag is reset even for a form without a count query.
    // Panel 0 then keeps its text.
    bNovoRegistro = false;
    if (sSQLTotRegistro.trimmed().isEmpty())
        return;
    try {
        platform::db::Database* banco = cdsPadrao.database();
        // Thrown to share the catch below: a missing connection is shown like a failed query, and
        // the previous total stays in place.
        if (!banco)
            throw platform::Error(QStringLiteral("O formulário não tem conexão com o banco de dados."));
        // Works on a copy, so the session's company is not stored in pTotRegistro and is read
        // afresh at each count.
        platform::db::Params parametros = pTotRegistro;
        // The name is accepted with or without the colon. If the descendant supplied "EmpresaID",
        // its value stands; if neither form is there, dm->EmpresaID is added, or 0 when dm is
        // null.
        if (!parametros.contains(QStringLiteral("EmpresaID")) && !parametros.contains(QStringLiteral(":EmpresaID")))
            parametros.insert(QStringLiteral(":EmpresaID"), dm ? dm->EmpresaID : 0);
        MostraTotalRegistros(banco->scalar(sSQLTotRegistro, parametros).toInt());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

bool TfrmCadSimples::AplicaAlteracoes()
{
    // Refusals reach cdsPadraoReconcileError, which shows them; they stay pending.
    m_aplicacaoFalhou = true;   // stays set when the apply throws
    // The result is kept in a field as well as returned, because cdsPadraoAfterPost catches a
    // failed send and FormCloseQuery could not learn of it otherwise.
    m_aplicacaoFalhou = !cdsPadrao.applyUpdates(-1).ok();
    return !m_aplicacaoFalhou;
}

DataSet* TfrmCadSimples::DataSetEmFoco()
{
    // Walks up from the focused widget, so focus inside a cell editor still finds the grid around
    // it. With no focused widget, or no grid with a dataset on the way, the result is cdsPadrao.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* grade = qobject_cast<platform::ui::Grid*>(w); grade && grade->dataSet())
            return grade->dataSet();
        // Stops at the form so that the search does not go on into the owner window's widgets.
        if (w == this)
            break;
    }
    return &cdsPadrao;
}

// ---- handlers -----------------------------------------------------------------------------

void TfrmCadSimples::FormCreate()
{
    // Also set here for a descendant that calls FormCreate directly, so that showing the form does
    // not create it again.
    m_criado = true;
    defineTextoPainel(2, QString());
    AtualizaTotalRegistros();
}

void TfrmCadSimples::cdsPadraoAfterOpen(DataSet&)
{
    // The connection stays open: it reconnects by itself when lost, and closing it after
    // every read would only cost a reconnect.
}

void TfrmCadSimples::cdsPadraoAfterScroll(DataSet& DataSet)
{
    // A row being inserted has no position to show yet, so the state panel is written and panel 1
    // keeps its last text.
    if (DataSet.state() == DataSet::State::Insert)
        defineTextoPainel(2, QStringLiteral("Registro sendo cadastrado"));
    else
        MostraPosicao();
}

void TfrmCadSimples::cdsPadraoBeforeInsert(DataSet&)
{
    // Done before the insert starts, so the page is already in front for any insert on cdsPadrao,
    // not just one from the toolbar.
    pgcPadrao->setCurrentIndex(1);
}

void TfrmCadSimples::cdsPadraoAfterInsert(DataSet&)
{
    // Blocks a second insert while this one is open; cdsPadraoAfterPost and cdsPadraoAfterCancel
    // enable the button again.
    spdNovo->setEnabled(false);
}

void TfrmCadSimples::cdsPadraoNewRecord(DataSet&)
{
    // Read by cdsPadraoBeforePost, and cleared once the record is saved and the total counted.
    bNovoRegistro = true;
}

void TfrmCadSimples::cdsPadraoBeforeEdit(DataSet&)
{
    spdNovo->setEnabled(false);
    defineTextoPainel(2, QStringLiteral("Registro sendo alterado"));
}

void TfrmCadSimples::cdsPadraoBeforePost(DataSet&)
{
    if (bNovoRegistro)
        TemConexaoInternet();
}

// Sends the posted row at once. On success it reloads the dataset and recounts; on a refusal it
// does neither, so the change stays pending and bNovoRegistro stays set. Exceptions end here,
// which means the caller of post does not see them.
void TfrmCadSimples::cdsPadraoAfterPost(DataSet&)
{
    {
        // The inner block restores the cursor before the button and the position are updated.
        CursorGuard ampulheta;
        defineTextoPainel(2, kSalvando);
        // Lets the message paint before the blocking save, while holding back clicks and keys that
        // could start another command in the middle of it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            if (AplicaAlteracoes()) {
                // A failure from here on is shown, but m_aplicacaoFalhou is already false, so
                // closing is not held back for a record that was saved.
                cdsPadrao.refresh();
                AtualizaTotalRegistros();
                bNovoRegistro = false;
            }
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
        defineTextoPainel(2, QString());
    }
    spdNovo->setEnabled(true);
    MostraPosicao();
}

void TfrmCadSimples::cdsPadraoAfterCancel(DataSet&)
{
    spdNovo->setEnabled(true);
    defineTextoPainel(2, QString());
    // The position was not updated during an insert, so it is written again for the record now
    // current.
    MostraPosicao();
}

void TfrmCadSimples::cdsPadraoBeforeDelete(DataSet&)
{
    // No answer is read here, so a refusal can stop the deletion only by an exception leaving this
    // hook.
    ConfirmaExclusao(this);
}

void TfrmCadSimples::cdsPadraoAfterDelete(DataSet&)
{
    // The deletion has not been sent yet, so a count query would still include the row. With 12
    // counted, the panel goes to 11.
    MostraTotalRegistros(iTotRegistroGeral - 1);
}

platform::db::ReconcileAction TfrmCadSimples::cdsPadraoReconcileError(DataSet&,
                                                                      const platform::db::RefusedChange& Change)
{
    return MostraRecusa(this, Change);
}

// Saves in two stages: first an open edit, then whatever is still pending, such as deletions.
// CanClose arrives true from closeEvent and is only ever lowered here.
void TfrmCadSimples::FormCloseQuery(bool& CanClose)
{
    if (cdsPadrao.isOpen() && cdsPadrao.isEditing()) {
        try {
            // Reset first, because the flag may still hold the failure of an earlier save. The
            // post below runs cdsPadraoAfterPost, which sets it anew through AplicaAlteracoes.
            m_aplicacaoFalhou = false;
            cdsPadrao.post();
            if (m_aplicacaoFalhou) {
                // The save after the post was refused and shown already: one box is enough.
                CanClose = false;
                return;
            }
        } catch (const platform::Abort&) {
            // An Abort closes nothing and shows no box, unlike the other exceptions below.
            CanClose = false;
            return;
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
            CanClose = false;
            return;
        }
    }
    // After a successful post there is usually nothing left, and the form closes without a second
    // send.
    if (!cdsPadrao.isOpen() || !cdsPadrao.hasPendingChanges())
        return;
    TemConexaoInternet();
    {
        CursorGuard ampulheta;
        defineTextoPainel(2, kSalvando);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            if (!AplicaAlteracoes())
                CanClose = false;
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
            CanClose = false;
        }
    }
    defineTextoPainel(2, QString());
}

void TfrmCadSimples::FormClose(AcaoFechar& Action)
{
    // Replaces the hiding that closeEvent proposes; a descendant that wants to keep the form alive
    // overrides this.
    Action = AcaoFechar::Liberar;
}

void TfrmCadSimples::DBGrid1DblClick()
{
}

void TfrmCadSimples::actLimparExecute()
{
    edtFiltro->clear();
}

void TfrmCadSimples::rdnLocalizarClick()
{
    edtFiltro->clear();
    // Locating works on the full list, so a filter left from the other mode is dropped along with
    // its text.
    cdsPadrao.clearFilter();
    edtFiltro->setFocus();
}

void TfrmCadSimples::spdFecharClick()
{
    close();
}

// ---- window events ---------------------------------------------------------------------------

void TfrmCadSimples::showEvent(QShowEvent* event)
{
    // Creation comes before the base event, so a form that nobody created is filled when it
    // appears. On later shows cria returns at once.
    cria();
    QDialog::showEvent(event);
}

void TfrmCadSimples::reject()
{
    // Esc closes through the same questions as the close button.
    close();
}

void TfrmCadSimples::closeEvent(QCloseEvent* event)
{
    bool podeFechar = true;
    FormCloseQuery(podeFechar);
    // The user is asked about discarding only after FormCloseQuery has refused. Agreeing lets the
    // form close in spite of that refusal; otherwise the event is ignored and the form stays.
    if (!podeFechar && !DescartaPendentesAoFechar(this)) {
        event->ignore();
        return;
    }
    // The starting value holds if an override of FormClose leaves Action untouched.
    AcaoFechar acao = AcaoFechar::Esconder;
    FormClose(acao);
    AplicaAcaoFechar(this, event, acao);
}

void TfrmCadSimples::incorporaDesenho(QWidget* desenho)
{
    // The indexes are looked up at run time, so they follow the layout. If spdFechar stands at
    // index 6, the toolbar panel gets 5, the place of the item just ahead of the button.
    IncorporaDesenho(this, desenho,
                     {{"pnlDetalhe", ui->layDetalhe},
                      {"pnlFiltroExtra", ui->layFiltro, ui->layFiltro->indexOf(ui->Image1)},
                      {"pnlBarraExtra", ui->layPanel7, ui->layPanel7->indexOf(ui->spdFechar) - 1}});
}
