/*
 * Edits one catalogue in a window with two tabs: the groups, then the items of the current group
 * with their specialist items. Commands run through executa; a save posts the dataset, whose
 * beforePost checks and asks in confereGravacao and whose afterPost sends and rereads the list in
 * enviaLista. Deletions go straight to the cha functions and the lists are refreshed afterwards.
 * Before the cursor, page or filter moves, gravaPendente saves what is being typed, and a
 * platform::Abort thrown on the way stops the move silently. The flags vInsert, m_importando and
 * m_gravandoPorFoco carry state between these handlers.
 */
#include "jobs/cha/ufrmCHA.h"

#include "ui_ufrmCHA.h"

#include "core/acesso/uAcesso.h"
#include "core/base/uBotoesAcoes.h"
#include "core/base/uPerguntaFechar.h"
#include "core/udm.h"
#include "core/udmUtils.h"
#include "core/uSistema.h"
#include "platform/ui/editors/EditorGrade.h"
#include "jobs/cha/ufrmRelatorioColetaCH.h"
#include "jobs/cha/ufrmRelatorioPreenchimentoCHR.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/report/Preview.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ReconcileDialog.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Mensagem;

TfrmCHA* frmCHA = nullptr;

namespace {

const QString kNaoEncontrado =
    QStringLiteral("O registro não foi encontrado: ele pode ter sido excluído por outro usuário.");

void habilita(QAction* acao, bool pode)
{
    // An action the access rights hid stays disabled.
    acao->setEnabled(pode && acao->isVisible());
}

// The key of the current row, or 0 when the list is closed or empty or the row is a new one not
// yet saved. Callers test for a value above 0 to know they have a saved row.
qint64 chave(const DataSet& ds, const QString& campo)
{
    if (!ds.isOpen() || ds.isEmpty() || ds.state() == DataSet::State::Insert)
        return 0;
    return ds.value(campo).toLongLong();
}

// Spaces alone count as blank, and so does a null value, which converts to an empty text.
bool textoVazio(const DataSet& ds, const QString& campo)
{
    return ds.value(campo).toString().trimmed().isEmpty();
}

} // namespace

// The order matters: the catalogue is chosen first because the texts and parameters are built from
// it, the fields are declared before the grids take the datasets, and the event handlers are set
// after montaTela because they use its widgets.
TfrmCHA::TfrmCHA(QWidget* owner, bool Admin)
    : TDialogoFormulario(owner), cdsGrupo(this), cdsGenerico(this), cdsEspecialista(this), ui(std::make_unique<Ui::TfrmCHA>()),
      vAdmin(Admin)
{
    // With Admin the company stays empty, which makes the conditions and parameters below select
    // the shared catalogue.
    if (!vAdmin && dm)
        m_catalogo.EmpresaID = dm->EmpresaID;
    for (DataSet* ds : {&cdsGrupo, &cdsGenerico, &cdsEspecialista}) {
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
        const platform::db::Params p = cha::ParametrosCatalogo(m_catalogo);
        // Copies the company into each list's parameters; for the shared catalogue the set is
        // empty and the loop does nothing.
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ds->setParam(it.key(), it.value());
    }

    cdsGrupo.setObjectName(QStringLiteral("cdsGrupo"));
    cdsGrupo.setCommandText(cha::SqlGruposCadastro(m_catalogo));
    cdsGrupo.setUpdateTable(QStringLiteral("GrupoCHA"), QStringLiteral("GrupoCHAID"));
    cdsGrupo.addField(QStringLiteral("GrupoCHAID"), FieldType::Integer).visible = false;
    cdsGrupo.addField(QStringLiteral("EmpresaID"), FieldType::Integer).visible = false;
    cdsGrupo.addField(QStringLiteral("Nome"), FieldType::String, 50).label = QStringLiteral("Grupo");
    cdsGrupo.addField(QStringLiteral("UltimaAtualizacao"), FieldType::DateTime).visible = false;
    cdsGrupo.addField(QStringLiteral("UltimaAtualizacaoCliente"), FieldType::DateTime).visible = false;
    cdsGrupo.addField(QStringLiteral("GrupoCHAIDPai"), FieldType::Integer).visible = false;
    cdsGrupo.sortBy(QStringLiteral("Nome"));

    cdsGenerico.setObjectName(QStringLiteral("cdsGenerico"));
    cdsGenerico.setCommandText(cha::SqlGenericosCadastro(m_catalogo));
    cdsGenerico.setUpdateTable(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"));
    cdsGenerico.addField(QStringLiteral("GenericoCHAID"), FieldType::Integer).visible = false;
    cdsGenerico.addField(QStringLiteral("EmpresaID"), FieldType::Integer).visible = false;
    cdsGenerico.addField(QStringLiteral("GrupoCHAID"), FieldType::Integer).visible = false;
    cdsGenerico.addField(QStringLiteral("Descricao"), FieldType::String, 500).label = QStringLiteral("Descrição");
    cdsGenerico.addField(QStringLiteral("Tipo"), FieldType::String, 1).visible = false;
    cdsGenerico.addField(QStringLiteral("UltimaAtualizacao"), FieldType::DateTime).visible = false;
    cdsGenerico.addField(QStringLiteral("GenericoCHAIDPai"), FieldType::Integer).visible = false;
    cdsGenerico.sortBy(QStringLiteral("Descricao"));
    // No group is open yet. abreItens replaces this with the current group's key, and puts -1 back
    // when there is no saved group.
    cdsGenerico.setParam(QStringLiteral("GrupoCHAID"), -1);

    // The specialist items of the whole group, shown for the current item: moving between
    // items or typing a search reads nothing.
    cdsEspecialista.setObjectName(QStringLiteral("cdsEspecialista"));
    cdsEspecialista.setCommandText(cha::SqlEspecialistasCadastro(m_catalogo));
    // The select joins GenericoCHA to find the group, but changes are written to EspecialistaCHA
    // alone, by its own key.
    cdsEspecialista.setUpdateTable(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"));
    cdsEspecialista.addField(QStringLiteral("EspecialistaCHAID"), FieldType::Integer).visible = false;
    cdsEspecialista.addField(QStringLiteral("EmpresaID"), FieldType::Integer).visible = false;
    cdsEspecialista.addField(QStringLiteral("GenericoCHAID"), FieldType::Integer).visible = false;
    cdsEspecialista.addField(QStringLiteral("Descricao"), FieldType::String, 500).label = QStringLiteral("Descrição");
    cdsEspecialista.addField(QStringLiteral("UltimaAtualizacao"), FieldType::DateTime).visible = false;
    cdsEspecialista.addField(QStringLiteral("EspecialistaCHAIDPai"), FieldType::Integer).visible = false;
    cdsEspecialista.sortBy(QStringLiteral("Descricao"));
    cdsEspecialista.setParam(QStringLiteral("GrupoCHAID"), -1);
    cdsEspecialista.setMaster(&cdsGenerico, QStringLiteral("GenericoCHAID"), QStringLiteral("GenericoCHAID"));

    montaTela();

    cdsGrupo.onNewRecord = [this](DataSet&) { cdsGrupoNewRecord(); };
    cdsGrupo.beforePost = [this](DataSet&) { cdsGrupoBeforePost(); };
    cdsGrupo.afterPost = [this](DataSet&) { cdsGrupoAfterPost(); };
    cdsGrupo.onApplyError = platform::ui::ReconcileDialog::handler(this);
    cdsGenerico.onNewRecord = [this](DataSet&) { cdsGenericoNewRecord(); };
    cdsGenerico.beforePost = [this](DataSet&) { cdsGenericoBeforePost(); };
    cdsGenerico.afterPost = [this](DataSet&) { cdsGenericoAfterPost(); };
    cdsGenerico.beforeScroll = [this](DataSet&) { cdsGenericoBeforeScroll(); };
    cdsGenerico.afterScroll = [this](DataSet&) { cdsGenericoAfterScroll(); };
    // A cancelled new item had disabled the specialist box in cdsGenericoNewRecord, so the box is
    // set again for the row the cursor falls back to.
    cdsGenerico.afterCancel = [this](DataSet&) { cdsGenericoAfterScroll(); };
    cdsGenerico.onApplyError = platform::ui::ReconcileDialog::handler(this);
    cdsEspecialista.onNewRecord = [this](DataSet&) { cdsEspecialistaNewRecord(); };
    cdsEspecialista.beforePost = [this](DataSet&) { cdsEspecialistaBeforePost(); };
    cdsEspecialista.afterPost = [this](DataSet&) { cdsEspecialistaAfterPost(); };
    cdsEspecialista.onApplyError = platform::ui::ReconcileDialog::handler(this);

    FormCreate();
}

TfrmCHA::~TfrmCHA()
{
    hide();
    // The grids hold pointers to the datasets, so the widgets are deleted while the datasets still
    // exist. The datasets are children of the window too, but as members they are destroyed by the
    // class and must not be deleted here.
    platform::ui::deleteChildrenExcept(this, {&cdsGrupo, &cdsGenerico, &cdsEspecialista});
}

// Copies the designer's widgets and actions into the members the other methods use, binds the
// grids to the datasets and connects the commands. It runs once, from the constructor, before any
// dataset event is handled.
void TfrmCHA::montaTela()
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    pgcCHA = ui->pgcCHA;
    tabGrupos = ui->tabGrupos;
    tabCHA = ui->tabCHA;
    pgcTipo = ui->pgcTipo;
    tabConhecimentos = ui->tabConhecimentos;
    tabHabilidades = ui->tabHabilidades;
    lblGrupo = ui->lblGrupo;
    gbGenerico = ui->gbGenerico;
    gbEspecialista = ui->gbEspecialista;
    gbHabilidade = ui->gbHabilidade;
    dbgGrupo = ui->dbgGrupo;
    dbgConhecimento = ui->dbgConhecimento;
    dbgHabilidade = ui->dbgHabilidade;
    dbgEspecialista = ui->dbgEspecialista;
    edtBuscarConhecimento = ui->edtBuscarConhecimento;
    edtBuscarHabilidade = ui->edtBuscarHabilidade;
    btnLimparConhecimento = ui->btnLimparConhecimento;
    btnLimparHabilidade = ui->btnLimparHabilidade;
    actNovoGrupo = ui->actNovoGrupo;
    actSalvarGrupo = ui->actSalvarGrupo;
    actCancelarGrupo = ui->actCancelarGrupo;
    actExcluirGrupo = ui->actExcluirGrupo;
    actNovoGenerico = ui->actNovoGenerico;
    actSalvarGenerico = ui->actSalvarGenerico;
    actCancelarGenerico = ui->actCancelarGenerico;
    actExcluirGenerico = ui->actExcluirGenerico;
    actNovoEspecialista = ui->actNovoEspecialista;
    actSalvarEspecialista = ui->actSalvarEspecialista;
    actCancelarEspecialista = ui->actCancelarEspecialista;
    actExcluirEspecialista = ui->actExcluirEspecialista;
    actImportaConhecimento = ui->actImportaConhecimento;
    actImportHabilidade = ui->actImportHabilidade;
    actRelatorioColeta = ui->actRelatorioColeta;
    actRelatorioPreenchimento = ui->actRelatorioPreenchimento;
    actFechar = ui->actFechar;

    LigaBotoesAsAcoes(this, Qt::ToolButtonTextOnly);
    const auto botao = [](QToolButton* b, QAction* a) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        platform::ui::showAction(b, a);
    };
    // The item commands serve both pages.
    botao(ui->spdNovoHabilidade, actNovoGenerico);
    botao(ui->spdSalvarHabilidade, actSalvarGenerico);
    botao(ui->spdCancelarHabilidade, actCancelarGenerico);
    botao(ui->spdExcluirHabilidade, actExcluirGenerico);

    ui->imgConhecimento->setPixmap(platform::ui::renderIcon({platform::ui::Glyph::Book, QColor(0x2f5f8f)}, 96));
    ui->imgHabilidade->setPixmap(platform::ui::renderIcon({platform::ui::Glyph::Star, QColor(0xc08a1e)}, 96));

    dbgGrupo->setDataSet(&cdsGrupo);
    dbgGrupo->dataSetModel()->setColumns({QStringLiteral("Nome")});
    // Both pages show the same dataset. What differs is the filter that AplicaFiltro sets from the
    // current page, so changing the page without filtering again would show the other type's rows.
    for (platform::ui::Grid* g : {dbgConhecimento, dbgHabilidade}) {
        g->setDataSet(&cdsGenerico);
        g->dataSetModel()->setColumns({QStringLiteral("Descricao")});
    }
    dbgEspecialista->setDataSet(&cdsEspecialista);
    dbgEspecialista->dataSetModel()->setColumns({QStringLiteral("Descricao")});
    for (platform::ui::Grid* g : {dbgGrupo, dbgConhecimento, dbgHabilidade, dbgEspecialista}) {
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        g->horizontalHeader()->setStretchLastSection(true);
    }

    connect(actFechar, &QAction::triggered, this, [this] { close(); });
    // Wraps a command in executa, so that an exception is shown or swallowed there instead of
    // leaving a Qt slot, and the actions are updated afterwards.
    const auto liga = [this](QAction* acao, const std::function<void()>& comando) {
        connect(acao, &QAction::triggered, this, [this, comando] { executa(comando); });
    };
    // Save and cancel take (or drop) what is typed in the grid's open cell first.
    liga(actNovoGrupo, [this] { actNovoGrupoExecute(); });
    liga(actSalvarGrupo, [this] {
        FechaEditorGrade(dbgGrupo, true);
        cdsGrupo.post();
    });
    liga(actCancelarGrupo, [this] {
        FechaEditorGrade(dbgGrupo, false);
        actCancelarGrupoExecute();
    });
    liga(actExcluirGrupo, [this] { actExcluirGrupoExecute(); });
    liga(actNovoGenerico, [this] { actNovoGenericoExecute(); });
    liga(actSalvarGenerico, [this] {
        FechaEditorGrade(gradeDaPagina(), true);
        cdsGenerico.post();
    });
    liga(actCancelarGenerico, [this] {
        FechaEditorGrade(gradeDaPagina(), false);
        actCancelarGenericoExecute();
    });
    liga(actExcluirGenerico, [this] { actExcluirGenericoExecute(); });
    liga(actNovoEspecialista, [this] { actNovoEspecialistaExecute(); });
    liga(actSalvarEspecialista, [this] {
        FechaEditorGrade(dbgEspecialista, true);
        cdsEspecialista.post();
    });
    liga(actCancelarEspecialista, [this] {
        FechaEditorGrade(dbgEspecialista, false);
        // Nothing else needs resetting: vInsert belongs to groups and items, and a new specialist
        // item does not set it.
        cdsEspecialista.cancel();
    });
    liga(actExcluirEspecialista, [this] { actExcluirEspecialistaExecute(); });
    liga(actImportaConhecimento, [this] {
        actImportaExecute(QStringLiteral("Tem certeza que deseja importar conhecimentos de um arquivo de texto (.txt)?\r\r"
                                         "Obs.: Cada linha do arquivo de texto equivale a um conhecimento."));
    });
    liga(actImportHabilidade, [this] {
        actImportaExecute(QStringLiteral("Tem certeza que deseja importar habilidades de um arquivo de texto (.txt)?\r\r"
                                         "Obs.: Cada linha do arquivo de texto equivale a uma habilidade."));
    });
    liga(actRelatorioColeta, [this] { actRelatorioColetaExecute(); });
    liga(actRelatorioPreenchimento, [this] { actRelatorioPreenchimentoExecute(); });

    for (QLineEdit* busca : {edtBuscarConhecimento, edtBuscarHabilidade})
        connect(busca, &QLineEdit::textChanged, this, [this] { executa([this] { AplicaFiltro(); }); });
    for (auto [limpar, busca] : {std::pair{btnLimparConhecimento, edtBuscarConhecimento},
                                 std::pair{btnLimparHabilidade, edtBuscarHabilidade}})
        connect(limpar, &QToolButton::clicked, this, [this, busca] {
            busca->clear();
            // Clearing emits textChanged only when there was text, so this call filters even when
            // the box was already empty.
            executa([this] { AplicaFiltro(); });
            busca->setFocus();
        });
    connect(dbgGrupo, &QAbstractItemView::doubleClicked, this, [this] { dbgGrupoDblClick(); });
    // The signal covers the whole application; focoMudou sorts out the moves that concern this
    // window.
    connect(qApp, &QApplication::focusChanged, this, &TfrmCHA::focoMudou);

    // Any change of state, rows or current row can change what is allowed, so all five signals
    // lead to the same full recalculation.
    for (DataSet* ds : {&cdsGrupo, &cdsGenerico, &cdsEspecialista}) {
        connect(ds, &DataSet::stateChanged, this, &TfrmCHA::atualizaAcoes);
        connect(ds, &DataSet::resetDone, this, &TfrmCHA::atualizaAcoes);
        connect(ds, &DataSet::rowInserted, this, &TfrmCHA::atualizaAcoes);
        connect(ds, &DataSet::rowRemoved, this, &TfrmCHA::atualizaAcoes);
        connect(ds, &DataSet::currentChanged, this, &TfrmCHA::atualizaAcoes);
    }
    // The first function may refuse the change and the second runs after it. Code that turns the
    // page itself does the follow-up on its own, as dbgGrupoDblClick does by calling abreItens.
    platform::ui::onUserTabChange(
        pgcCHA, [this](int de, int para) { return pgcCHAChanging(de, para); }, [this](int) { pgcCHAChange(); });
    platform::ui::onUserTabChange(
        pgcTipo, [this](int, int para) { return pgcTipoChanging(para); }, [this](int) { pgcTipoChange(); });
}

// Abort means the command was given up, by a declined question or a refusal already shown, so it
// ends without a message; other standard exceptions are shown. The actions are updated in each of
// these cases, since a command that failed halfway may have changed a dataset's state.
void TfrmCHA::executa(const std::function<void()>& comando)
{
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaAcoes();
}

// "H" for the skills page and "C" otherwise. The same value filters the items and is stored in a
// new one, so a row created on a page stays visible there.
QString TfrmCHA::TipoDaPagina() const
{
    return pgcTipo->currentWidget() == tabHabilidades ? QStringLiteral("H") : QStringLiteral("C");
}

platform::ui::Grid* TfrmCHA::gradeDaPagina() const
{
    return pgcTipo->currentWidget() == tabHabilidades ? dbgHabilidade : dbgConhecimento;
}

QLineEdit* TfrmCHA::buscaDaPagina() const
{
    return pgcTipo->currentWidget() == tabHabilidades ? edtBuscarHabilidade : edtBuscarConhecimento;
}

// Recalculates each action from the datasets and the current tab, without remembering anything
// between calls, so calling it too often is harmless. Saving and cancelling follow the editing
// state; creating and deleting also need an open list that accepts writes, and for items the items
// tab.
void TfrmCHA::atualizaAcoes()
{
    const bool grupos = cdsGrupo.isOpen();
    const bool itens = cdsGenerico.isOpen();
    const bool naGuiaItens = pgcCHA->currentWidget() == tabCHA;
    habilita(actNovoGrupo, grupos && !cdsGrupo.readOnly());
    habilita(actSalvarGrupo, cdsGrupo.isEditing());
    habilita(actCancelarGrupo, cdsGrupo.isEditing());
    habilita(actExcluirGrupo, grupos && !cdsGrupo.isEmpty() && !cdsGrupo.readOnly());
    habilita(actNovoGenerico, naGuiaItens && itens && !cdsGenerico.readOnly());
    habilita(actSalvarGenerico, cdsGenerico.isEditing());
    habilita(actCancelarGenerico, cdsGenerico.isEditing());
    habilita(actExcluirGenerico, naGuiaItens && itens && !cdsGenerico.isEmpty() && !cdsGenerico.readOnly());
    habilita(actImportaConhecimento, naGuiaItens && itens && !cdsGenerico.readOnly());
    habilita(actImportHabilidade, naGuiaItens && itens && !cdsGenerico.readOnly());
    const bool especialistas = cdsEspecialista.isOpen() && !cdsEspecialista.readOnly();
    // A specialist item needs an item to hang under, so the item list must be open as well.
    // Whether there is a saved current item is left to actNovoEspecialistaExecute.
    habilita(actNovoEspecialista, especialistas && itens);
    habilita(actSalvarEspecialista, cdsEspecialista.isEditing());
    habilita(actCancelarEspecialista, cdsEspecialista.isEditing());
    habilita(actExcluirEspecialista, especialistas && !cdsEspecialista.isEmpty());
}

// --- opening, showing, closing --------------------------------------------------------------

void TfrmCHA::FormCreate()
{
    pgcCHA->setCurrentWidget(tabGrupos);
    pgcTipo->setCurrentWidget(tabConhecimentos);
    // No item is current yet; leEspecialistas enables the box once a saved one is.
    gbEspecialista->setEnabled(false);
    atualizaAcoes();
}

void TfrmCHA::FormShow()
{
    m_mostrado = true;
    CursorGuard ampulheta;
    try {
        pgcCHA->setCurrentWidget(tabGrupos);
        // Closing first makes each showing of the window read the groups again instead of keeping
        // the rows of the last time.
        cdsGrupo.close();
        cdsGrupo.open();
        dbgGrupo->adjustColumnWidths();
        // The shared catalogue is the maker's: no company's access rights apply to it.
        if (!vAdmin && TipoSistema == QLatin1String("T"))
            AplicaAcessoFormulario(this);
        pgcCHA->setCurrentWidget(tabGrupos);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaAcoes();
}

// Saves what is being typed in a list and does nothing when the list is not being edited. The text
// in an open cell editor is handed to the dataset first, otherwise it would be missing from the
// save. The save passes through beforePost, so it may ask the user, and its Abort stops the caller
// before it moves on.
void TfrmCHA::gravaPendente(DataSet& ds)
{
    // Two grids share cdsGenerico, so the loop closes the editor in every grid bound to the
    // dataset instead of stopping at the first.
    for (platform::ui::Grid* g : {dbgGrupo, dbgConhecimento, dbgHabilidade, dbgEspecialista})
        if (g->dataSet() == &ds)
            FechaEditorGrade(g, true);
    if (ds.isOpen() && ds.isEditing())
        ds.checkBrowseMode();
}

bool TfrmCHA::FormCloseQuery()
{
    // Item, specialist, group: what is typed is saved; a change the user declines to save
    // (or a new row left blank) is dropped, so the window always closes unless the
    // database refused a change, which stays pending for the user to decide.
    for (DataSet* ds : {&cdsGenerico, &cdsEspecialista, &cdsGrupo}) {
        if (!ds->isOpen() || !ds->isEditing())
            continue;
        const QString campo = ds == &cdsGrupo ? QStringLiteral("Nome") : QStringLiteral("Descricao");
        try {
            // A blank new row is cancelled before the save is tried, because confereGravacao would
            // refuse it with a message and keep the user in the window.
            if (ds->state() == DataSet::State::Insert && textoVazio(*ds, campo))
                ds->cancel();
            else
                ds->checkBrowseMode();
        } catch (const platform::Abort&) {
            // The user declined the change in confereGravacao, so it is dropped and closing goes
            // on.
            ds->cancel();
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
            return false;
        }
        // A change refused by the database does not arrive as an exception: enviaLista returns
        // quietly and leaves it pending. This test is what notices it and keeps the window open.
        if (ds->hasPendingChanges())
            return false;
    }
    return true;
}

void TfrmCHA::FormClose()
{
    // The specialist list is closed before the items it follows as a detail.
    for (DataSet* ds : {&cdsEspecialista, &cdsGenerico, &cdsGrupo})
        ds->close();
}

// --- tabs -----------------------------------------------------------------------------------

// Runs what a change of page needs first; a refusal (shown, or silent) keeps the page.
bool TfrmCHA::permite(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    return true;
}

bool TfrmCHA::pgcCHAChanging(int de, int para)
{
    if (de == para)
        return true;
    // The conditions run from left to right. The Insert test comes first so that a new group is
    // not saved just by clicking the other tab, and the last two come after the save because the
    // items need a group to belong to.
    if (pgcCHA->widget(de) == tabGrupos) {
        // A new group is saved or cancelled first; an edited one is saved.
        return cdsGrupo.state() != DataSet::State::Insert && permite([this] { gravaPendente(cdsGrupo); })
            && cdsGrupo.isOpen() && !cdsGrupo.isEmpty();
    }
    // On leaving the items tab the item is saved before its specialist item, and a refusal of
    // either keeps the page.
    return permite([this] {
        gravaPendente(cdsGenerico);
        gravaPendente(cdsEspecialista);
    });
}

void TfrmCHA::pgcCHAChange()
{
    if (pgcCHA->currentWidget() == tabCHA)
        executa([this] { abreItens(); });
    atualizaAcoes();
}

void TfrmCHA::dbgGrupoDblClick()
{
    executa([this] {
        // When the user declines the save, the Abort leaves this command at once, so the groups
        // tab stays open with the row still being edited.
        gravaPendente(cdsGrupo);
        if (!cdsGrupo.isOpen() || cdsGrupo.isEmpty() || cdsGrupo.state() == DataSet::State::Insert)
            return;
        pgcCHA->setCurrentWidget(tabCHA);
        abreItens();
    });
}

// Opens the items and specialist items of the current group from a clean start: knowledge page,
// empty searches, new parameters. It expects the group to have been saved already, because the key
// of an unsaved one reads as 0 and the lists would open empty.
void TfrmCHA::abreItens()
{
    CursorGuard ampulheta;
    pgcTipo->setCurrentWidget(tabConhecimentos);
    for (QLineEdit* busca : {edtBuscarConhecimento, edtBuscarHabilidade}) {
        // Without the blocker, clearing would run AplicaFiltro on the list of the group being
        // left.
        const QSignalBlocker quieto(busca);
        busca->clear();
    }
    const qint64 grupo = chave(cdsGrupo, QStringLiteral("GrupoCHAID"));
    lblGrupo->setText(cdsGrupo.isOpen() && !cdsGrupo.isEmpty() ? cdsGrupo.value(QStringLiteral("Nome")).toString()
                                                                : QString());
    // The detail is closed before its master and opened after it, so the specialist list does not
    // follow items of another group while the parameters change.
    cdsEspecialista.close();
    cdsGenerico.close();
    cdsGenerico.setParam(QStringLiteral("GrupoCHAID"), grupo > 0 ? grupo : -1);
    cdsEspecialista.setParam(QStringLiteral("GrupoCHAID"), grupo > 0 ? grupo : -1);
    cdsGenerico.open();
    cdsEspecialista.open();
    AplicaFiltro();
    // Opening and filtering need not leave the cursor on a different row, so the specialist box is
    // set explicitly instead of relying on a scroll event.
    cdsGenericoAfterScroll();
}

bool TfrmCHA::pgcTipoChanging(int)
{
    return permite([this] {
        gravaPendente(cdsGenerico);
        gravaPendente(cdsEspecialista);
    });
}

// Runs with the new page already current, so the search cleared is the one of the page being
// entered. The filter then changes the type shown, and the specialist box follows whatever item is
// current under it.
void TfrmCHA::pgcTipoChange()
{
    QLineEdit* busca = buscaDaPagina();
    {
        const QSignalBlocker quieto(busca);
        busca->clear();
    }
    executa([this] {
        AplicaFiltro();
        cdsGenericoAfterScroll();
    });
}

void TfrmCHA::AplicaFiltro()
{
    if (!cdsGenerico.isOpen())
        return;
    // The item being typed is saved first because the new filter may hide its row. If the user
    // declines, the Abort leaves the previous filter in place.
    gravaPendente(cdsGenerico);
    const QString tipo = TipoDaPagina();
    const QString texto = buscaDaPagina()->text().trimmed();
    // The positions are looked up once here, not again for each record the filter tests.
    const int campoTipo = cdsGenerico.fieldIndex(QStringLiteral("Tipo"));
    const int campoDescricao = cdsGenerico.fieldIndex(QStringLiteral("Descricao"));
    // A plain piece of text, any letter case: nothing in it is a pattern.
    cdsGenerico.setFilter([tipo, texto, campoTipo, campoDescricao](const Record& r) {
        // On the skills page, typing " SOL " searches for "SOL" and keeps a skill named "Resolver
        // conflitos", while a knowledge item of the same name stays hidden because its type is
        // "C".
        return r.value(campoTipo).toString() == tipo
            && (texto.isEmpty() || r.value(campoDescricao).toString().contains(texto, Qt::CaseInsensitive));
    });
}

void TfrmCHA::focoMudou(QWidget* antes, QWidget* agora)
{
    // Only moves inside this window count (a message box taking the focus does not).
    if (m_gravandoPorFoco || !agora || agora->window() != this)
        return;
    // Compares whether the focus was inside the specialist box and whether it is now. Moving from
    // the item grid into the box gives false and true, so the item is saved; moves that stay on
    // one side return without saving.
    const bool estava = antes && gbEspecialista->isAncestorOf(antes);
    const bool esta = gbEspecialista->isAncestorOf(agora);
    if (estava == esta)
        return;
    // Saving can open a question and move the focus itself, which calls this method again. The
    // flag makes that inner call return instead of starting a second save.
    m_gravandoPorFoco = true;
    // Entering the specialist box saves the item being typed; leaving it, the specialist.
    executa([this, esta] { gravaPendente(esta ? cdsGenerico : cdsEspecialista); });
    m_gravandoPorFoco = false;
}

// Puts the cursor on the list's current row and opens the cell when the row is being edited.
// Column 0 is the name or description, the one column each of these grids shows. An empty list has
// no current row and is left alone.
void TfrmCHA::focaDescricao(platform::ui::Grid* grade)
{
    DataSet* ds = grade->dataSet();
    if (!ds || ds->currentRow() < 0)
        return;
    const QModelIndex celula = grade->dataSetModel()->index(ds->currentRow(), 0);
    grade->setFocus();
    grade->setCurrentIndex(celula);
    if (ds->isEditing())
        grade->edit(celula);
}

// Sends a list's pending changes and reads it again; a new row is found again by the key
// its own insert got.
void TfrmCHA::enviaLista(DataSet& ds, bool reposiciona)
{
    CursorGuard ampulheta;
    // A save that changed nothing is not sent, and the list is not read again.
    if (!ds.hasPendingChanges())
        return;
    if (!ds.applyUpdates(-1).ok()) {
        // Refused: the reconcile dialog showed it. An import stops at that line.
        if (m_importando)
            throw platform::Abort{};
        // Returning before the refresh keeps the refused change pending, where FormCloseQuery will
        // find it.
        return;
    }
    if (m_importando)
        return; // the list is read once when the import ends
    // The key is taken after the insert was sent and before the refresh, which reads the rows
    // again and may leave the cursor elsewhere.
    const QVariant novo = ds.isEmpty() ? QVariant() : ds.value(ds.keyField());
    ds.refresh();
    if (reposiciona && !novo.isNull())
        ds.locate(ds.keyField(), novo);
}

// --- groups ---------------------------------------------------------------------------------

void TfrmCHA::actNovoGrupoExecute()
{
    // Creating a group from the items tab first saves the item and the specialist item. An Abort
    // from either leaves the tab as it was and creates no group.
    if (pgcCHA->currentWidget() != tabGrupos) {
        gravaPendente(cdsGenerico);
        gravaPendente(cdsEspecialista);
        pgcCHA->setCurrentWidget(tabGrupos);
    }
    cdsGrupo.append();
    focaDescricao(dbgGrupo);
}

void TfrmCHA::cdsGrupoNewRecord()
{
    // In the shared catalogue EmpresaID is left null, which is what its lists select by; any other
    // value would make the new group disappear from them.
    if (m_catalogo.EmpresaID)
        cdsGrupo.setValue(QStringLiteral("EmpresaID"), *m_catalogo.EmpresaID);
    // Remembered here for cdsGrupoAfterPost, which runs when the dataset no longer tells a new row
    // from an edited one.
    vInsert = true;
}

// Before any list's save: a blank name is refused (cursor on it), a saved row is changed
// only after the question, and the row takes the local time.
void TfrmCHA::confereGravacao(DataSet& ds, const QString& campo, const QString& vazio, const QString& pergunta,
                              platform::ui::Grid* grade)
{
    if (textoVazio(ds, campo)) {
        Mensagem::atencao(vazio, this);
        focaDescricao(grade);
        throw platform::Abort{};
    }
    // A new row is saved without a question. Declining throws Abort, which leaves the row being
    // edited with its text.
    if (ds.state() == DataSet::State::Edit && !Mensagem::pergunta(pergunta, this))
        throw platform::Abort{};
    // Set last, so a refused or declined save does not touch the row's time.
    ds.setValue(QStringLiteral("UltimaAtualizacao"), platform::sys::Clock::local());
}

void TfrmCHA::cdsGrupoBeforePost()
{
    // confereGravacao will put the cursor in the group grid, and that grid must be on the visible
    // tab to take the focus.
    if (textoVazio(cdsGrupo, QStringLiteral("Nome")))
        pgcCHA->setCurrentWidget(tabGrupos);
    confereGravacao(cdsGrupo, QStringLiteral("Nome"), QStringLiteral("Necessário informar o nome do grupo."),
                    QStringLiteral("Tem certeza que deseja alterar o registro?"), dbgGrupo);
}

// After a group's or an item's save: sent, read again, the cursor on a new row by its key.
void TfrmCHA::cdsGrupoAfterPost()
{
    // vInsert makes the list look for the new group by its key after rereading; for an edited
    // group that search is skipped.
    enviaLista(cdsGrupo, vInsert);
    vInsert = false;
}

void TfrmCHA::actCancelarGrupoExecute()
{
    cdsGrupo.cancel();
    vInsert = false;
    pgcCHA->setCurrentWidget(tabGrupos);
}

void TfrmCHA::actExcluirGrupoExecute()
{
    if (!cdsGrupo.isOpen() || cdsGrupo.isEmpty() || !dm)
        return;
    // A group not yet saved has no row in the database, so deleting it just cancels it, without a
    // question.
    if (cdsGrupo.state() == DataSet::State::Insert) {
        actCancelarGrupoExecute();
        return;
    }
    gravaPendente(cdsGrupo);
    // Asked here as well so that the user is not asked to confirm something that will be refused.
    // The answer that counts is the one ExcluiGrupoCHA gets inside its transaction, since the row
    // on screen may be old.
    if (cdsGrupo.value(QStringLiteral("GrupoCHAIDPai")).toLongLong() > 0) {
        Mensagem::atencao(QStringLiteral("Impossível excluir grupo de uma matriz."), this);
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o grupo selecionado?"), this))
        return;
    const QString nome = cdsGrupo.value(QStringLiteral("Nome")).toString();
    CursorGuard ampulheta;
    switch (cha::ExcluiGrupoCHA(dm->sqlConnMSSQL(), m_catalogo, chave(cdsGrupo, QStringLiteral("GrupoCHAID")))) {
    case cha::RecusaExclusaoCHA::Nenhuma: break;
    case cha::RecusaExclusaoCHA::Matriz:
        Mensagem::atencao(QStringLiteral("Impossível excluir grupo de uma matriz."), this);
        return;
    case cha::RecusaExclusaoCHA::Funcao:
    // ExcluiGrupoCHA does not answer Colaborador, because people's attachments are deleted with
    // the group; the case shares the message of Funcao.
    case cha::RecusaExclusaoCHA::Colaborador:
        Mensagem::atencao(QStringLiteral("Impossível excluir grupo ") + nome
                              + QStringLiteral(", poís o mesmo se encontra vínculado a uma Área."),
                          this);
        return;
    // Leaves the switch instead of returning, so the refresh below takes the vanished group off
    // the screen.
    case cha::RecusaExclusaoCHA::NaoEncontrado: Mensagem::atencao(kNaoEncontrado, this); break;
    }
    cdsGrupo.refresh();
    vInsert = false;
    pgcCHA->setCurrentWidget(tabGrupos);
}

// --- items ----------------------------------------------------------------------------------

void TfrmCHA::actNovoGenericoExecute()
{
    if (!cdsGenerico.isOpen())
        return;
    // The specialist item belongs to the item being left, so it is saved before the cursor moves
    // to the new row.
    gravaPendente(cdsEspecialista);
    for (QLineEdit* busca : {edtBuscarConhecimento, edtBuscarHabilidade}) {
        // A search left in place would hide the new row, whose description is still empty. With
        // the signals blocked the boxes do not filter by themselves, so AplicaFiltro is called
        // once below.
        const QSignalBlocker quieto(busca);
        busca->clear();
    }
    AplicaFiltro();
    cdsGenerico.append();
    focaDescricao(gradeDaPagina());
}

void TfrmCHA::cdsGenericoNewRecord()
{
    if (m_catalogo.EmpresaID)
        cdsGenerico.setValue(QStringLiteral("EmpresaID"), *m_catalogo.EmpresaID);
    // The group comes from the parameter the list was opened with, so the new item belongs to the
    // group whose items are on screen.
    cdsGenerico.setValue(QStringLiteral("GrupoCHAID"), cdsGenerico.param(QStringLiteral("GrupoCHAID")));
    // Also needed for the new row to pass the filter, which compares the type with the page.
    cdsGenerico.setValue(QStringLiteral("Tipo"), TipoDaPagina());
    vInsert = true;
    gbEspecialista->setEnabled(false); // until the item is saved
}

void TfrmCHA::cdsGenericoBeforePost()
{
    // The grid passed is the one of the current page, so a blank description returns the cursor to
    // where the user was typing.
    confereGravacao(cdsGenerico, QStringLiteral("Descricao"), QStringLiteral("Necessário informar a descrição."),
                    QStringLiteral("Tem certeza que alterar o registro selecionado?"), gradeDaPagina());
}

void TfrmCHA::cdsGenericoAfterPost()
{
    enviaLista(cdsGenerico, vInsert);
    vInsert = false;
}

void TfrmCHA::cdsGenericoBeforeScroll()
{
    // The specialist list follows the current item, so its row is saved while the item it belongs
    // to is still current. An Abort passes on to whatever was moving the cursor.
    gravaPendente(cdsEspecialista);
}

void TfrmCHA::cdsGenericoAfterScroll()
{
    leEspecialistas();
}

// The specialist box follows the current item (the rows themselves follow as the list's
// detail): enabled for a saved item, with its name in the caption.
void TfrmCHA::leEspecialistas()
{
    // A new item answers 0 here, which keeps the box disabled and its caption without a name until
    // the item is saved and has a key.
    const qint64 item = chave(cdsGenerico, QStringLiteral("GenericoCHAID"));
    gbEspecialista->setEnabled(item > 0);
    gbEspecialista->setTitle(item > 0 ? QStringLiteral("Conhecimento especialista de ")
                                            + cdsGenerico.value(QStringLiteral("Descricao")).toString() + QStringLiteral(":")
                                      : QStringLiteral("Conhecimento Especialista de:"));
    atualizaAcoes();
}

void TfrmCHA::actCancelarGenericoExecute()
{
    cdsGenerico.cancel();
    vInsert = false;
}

void TfrmCHA::actExcluirGenericoExecute()
{
    if (!cdsGenerico.isOpen() || cdsGenerico.isEmpty() || !dm)
        return;
    // An unsaved item is cancelled without reaching the database, and afterCancel sets the
    // specialist box again.
    if (cdsGenerico.state() == DataSet::State::Insert) {
        actCancelarGenericoExecute();
        return;
    }
    gravaPendente(cdsGenerico);
    // The type only chooses the wording of the messages; skills and knowledge items are deleted by
    // the same function.
    const bool habilidade = TipoDaPagina() == QLatin1String("H");
    const QString descricao = cdsGenerico.value(QStringLiteral("Descricao")).toString();
    if (!Mensagem::pergunta(habilidade ? QStringLiteral("Tem certeza que deseja excluir a habilidade selecionada?")
                                       : QStringLiteral("Tem certeza que deseja excluir o conhecimento genérico selecionado?"),
                            this))
        return;
    CursorGuard ampulheta;
    switch (cha::ExcluiGenericoCHA(dm->sqlConnMSSQL(), m_catalogo, chave(cdsGenerico, QStringLiteral("GenericoCHAID")))) {
    case cha::RecusaExclusaoCHA::Nenhuma:
    // ExcluiGenericoCHA does not answer Matriz; the case completes the switch and is treated like
    // a deletion done.
    case cha::RecusaExclusaoCHA::Matriz: break;
    case cha::RecusaExclusaoCHA::Funcao:
        Mensagem::atencao((habilidade ? QStringLiteral("Impossível excluir a habilidade ")
                                      : QStringLiteral("Impossível excluir o conhecimento "))
                              + descricao + QStringLiteral(", poís o mesmo se encontra vínculado a uma Área."),
                          this);
        return;
    case cha::RecusaExclusaoCHA::Colaborador:
        Mensagem::atencao((habilidade ? QStringLiteral("Impossível excluir a habilidade ")
                                      : QStringLiteral("Impossível excluir a conhecimento "))
                              + descricao + QStringLiteral(", poís o mesmo se encontra vínculado a um colaborador."),
                          this);
        return;
    case cha::RecusaExclusaoCHA::NaoEncontrado: Mensagem::atencao(kNaoEncontrado, this); break;
    }
    // Both lists are read again because the item's specialist items went with it. The current item
    // may now be another one or none, so the box and its caption are set afterwards.
    cdsEspecialista.refresh();
    cdsGenerico.refresh();
    leEspecialistas();
}

// --- specialist items -----------------------------------------------------------------------

void TfrmCHA::actNovoEspecialistaExecute()
{
    if (!cdsGenerico.isOpen() || cdsGenerico.isEmpty())
        return; // nothing to refine: refused without a word
    // Saving the item gives it the key that the specialist item will refer to. If the database
    // refuses the save, no exception arrives here, and the key test below ends the command.
    gravaPendente(cdsGenerico);
    if (chave(cdsGenerico, QStringLiteral("GenericoCHAID")) <= 0)
        return;
    gravaPendente(cdsEspecialista);
    cdsEspecialista.append();
    focaDescricao(dbgEspecialista);
}

void TfrmCHA::cdsEspecialistaNewRecord()
{
    if (m_catalogo.EmpresaID)
        cdsEspecialista.setValue(QStringLiteral("EmpresaID"), *m_catalogo.EmpresaID);
    // Links the row to the current item, which is also the value that keeps it visible in the
    // detail list. actNovoEspecialistaExecute made sure the key is above 0.
    cdsEspecialista.setValue(QStringLiteral("GenericoCHAID"), chave(cdsGenerico, QStringLiteral("GenericoCHAID")));
}

void TfrmCHA::cdsEspecialistaBeforePost()
{
    confereGravacao(cdsEspecialista, QStringLiteral("Descricao"), QStringLiteral("Necessário informar a descrição."),
                    QStringLiteral("Tem certeza que deseja alterar o registro selecionado?"), dbgEspecialista);
}

void TfrmCHA::cdsEspecialistaAfterPost()
{
    // The cursor is not sent back to the new row, so this list needs no vInsert.
    enviaLista(cdsEspecialista, false);
}

void TfrmCHA::actExcluirEspecialistaExecute()
{
    if (!cdsGenerico.isOpen() || cdsGenerico.isEmpty())
        return; // without an item there is no specialist: refused without a word
    if (!cdsEspecialista.isOpen() || cdsEspecialista.isEmpty() || !dm)
        return;
    // An unsaved specialist item is dropped without a question and without touching the database.
    if (cdsEspecialista.state() == DataSet::State::Insert) {
        cdsEspecialista.cancel();
        return;
    }
    gravaPendente(cdsEspecialista);
    const QString descricao = cdsEspecialista.value(QStringLiteral("Descricao")).toString();
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o conhecimento especialista selecionado?"), this))
        return;
    CursorGuard ampulheta;
    // The deletion repeats its checks in the database, so a function or person that took the item
    // after the list was read still refuses it.
    switch (cha::ExcluiEspecialistaCHA(dm->sqlConnMSSQL(), m_catalogo,
                                       chave(cdsEspecialista, QStringLiteral("EspecialistaCHAID")))) {
    case cha::RecusaExclusaoCHA::Nenhuma:
    case cha::RecusaExclusaoCHA::Matriz: break;
    case cha::RecusaExclusaoCHA::Funcao:
        Mensagem::atencao(QStringLiteral("Impossível excluir o conhecimento ") + descricao
                              + QStringLiteral(", poís o mesmo se encontra vínculado a uma Área."),
                          this);
        return;
    case cha::RecusaExclusaoCHA::Colaborador:
        Mensagem::atencao(QStringLiteral("Impossível excluir o conhecimento ") + descricao
                              + QStringLiteral(", poís o mesmo se encontra vínculado a um colaborador."),
                          this);
        return;
    case cha::RecusaExclusaoCHA::NaoEncontrado: Mensagem::atencao(kNaoEncontrado, this); break;
    }
    // Also reached when the row was not found, so a specialist item deleted elsewhere leaves the
    // list. The item list is unaffected and is not read again.
    cdsEspecialista.refresh();
}

// --- import and printed forms ---------------------------------------------------------------

void TfrmCHA::actImportaExecute(const QString& mensagem)
{
    // Imported items go into the open list's group, so a saved group must be current.
    if (!cdsGenerico.isOpen() || chave(cdsGrupo, QStringLiteral("GrupoCHAID")) <= 0)
        return;
    gravaPendente(cdsEspecialista);
    gravaPendente(cdsGenerico);
    for (QLineEdit* busca : {edtBuscarConhecimento, edtBuscarHabilidade}) {
        const QSignalBlocker quieto(busca);
        // As for a new item, a search text would hide the incoming rows.
        busca->clear();
    }
    AplicaFiltro();
    std::unique_ptr<TdmUtils> proprio;
    TdmUtils* utils = dmUtils;
    // Uses the shared dmUtils when it exists; otherwise one is created for this import and
    // destroyed when the method ends.
    if (!utils) {
        proprio = std::make_unique<TdmUtils>();
        utils = proprio.get();
    }
    // Changes how enviaLista behaves for each line: a line that succeeds is sent without rereading
    // the list, and a refused one throws Abort. Importing 200 lines thus reads the list once at
    // the end, not 200 times.
    m_importando = true;
    // Runs on success and on failure alike. If the flag stayed set, later saves by hand would no
    // longer refresh the list.
    const auto termina = [this] {
        m_importando = false;
        vInsert = false;
        // A refused line is still pending at this point, and refreshing would read over it, so the
        // list is left as it is.
        if (cdsGenerico.isOpen() && !cdsGenerico.hasPendingChanges())
            cdsGenerico.refresh();
        AplicaFiltro();
    };
    try {
        utils->ImportaConhecimentoHabilidade(cdsGenerico, mensagem, gradeDaPagina());
    } catch (...) {
        termina();
        // Passed on to executa, which shows the error or, for an Abort, stays silent.
        throw;
    }
    termina();
}

void TfrmCHA::actRelatorioColetaExecute()
{
    const qint64 grupo = chave(cdsGrupo, QStringLiteral("GrupoCHAID"));
    // The collection form is printed for one group, so an empty list or a group not yet saved is
    // refused with a message.
    if (grupo <= 0) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar um grupo."), this);
        return;
    }
    CursorGuard ampulheta;
    auto relatorio = std::make_unique<TfrmRelatorioColetaCH>(this, grupo);
    // The report form is destroyed when this method returns; m_previa keeps the preview it handed
    // over.
    m_previa = relatorio->previa();
}

// Needs no group, unlike the collection form, so it runs whatever the state of the lists. Its
// preview takes the place of the last one in m_previa.
void TfrmCHA::actRelatorioPreenchimentoExecute()
{
    CursorGuard ampulheta;
    auto relatorio = std::make_unique<TfrmRelatorioPreenchimentoCHR>(this);
    m_previa = relatorio->previa();
}
