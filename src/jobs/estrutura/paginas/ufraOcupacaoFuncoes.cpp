/*
 * Keeps the functions of a family in cdsFuncao and, for the selected one, the lists that depend on
 * it: responsibilities, knowledge or skill links with their specialists, and the descriptive
 * lists. mostrada() opens the functions, and the other lists are read when their sub-page shows. A
 * tab change by the user first passes pgcFuncoesChanging, which posts what is being typed and
 * demands a stored function; pgcFuncoesChange then reads the new page. Posting a function or
 * responsibility runs confereGravacao before and envia() after, so each row is sent and its list
 * read again. The knowledge and skill pages share cdsCHAGenerico, told apart only by a filter that
 * abreCHA sets on each showing. platform::Abort ends an operation whose reason the user has
 * already seen.
 */
#include "ufraOcupacaoFuncoes.h"

#include "ui_ufraOcupacaoFuncoes.h"

#include "core/Utils.h"
#include "core/base/uBotoesAcoes.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "platform/ui/editors/EditorGrade.h"
#include "jobs/cha/ufrmCHAAdd.h"
#include "uComandosArquivoFuncoes.h"
#include "jobs/estrutura/uEstruturaCargos.h"
#include "ufraListaDescritiva.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "jobs/estrutura/dialogos/ufrmSelectCargoFuncao.h"
#include "jobs/relatorios/cargos/ufrmRelatorioFuncaoCHA.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ReconcileDialog.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QEvent>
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
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

// "Melhor Colaborador por Função" of the profiles, registered as a dialog.
const QString kMelhorColaborador = QStringLiteral("TfrmAnaliseCompatibilidadePorArea");

// Gives the key of the current stored row, or 0 when the list is closed, empty or on a row still
// being inserted. Callers take 0 as "nothing selected": they disable actions, or open the
// dependent list with -1 as its parameter.
qint64 chaveOcupacaoFuncoes(const DataSet& ds, const QString& campo)
{
    if (!ds.isOpen() || ds.isEmpty() || ds.state() == DataSet::State::Insert)
        return 0;
    return ds.value(campo).toLongLong();
}

} // namespace

TfraOcupacaoFuncoes::TfraOcupacaoFuncoes(TfrmOcupacao& editor, QWidget* parent)
    : TPaginaOcupacao(editor, parent), cdsFuncao(this), cdsAtividade(this), cdsCHAGenerico(this), cdsCHAEspecialista(this),
      ui(std::make_unique<Ui::TfraOcupacaoFuncoes>())
{
    // Without the data module the datasets are left with no connection.
    for (DataSet* ds : {&cdsFuncao, &cdsAtividade, &cdsCHAGenerico, &cdsCHAEspecialista})
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());

    cdsFuncao.setObjectName(QStringLiteral("cdsFuncao"));
    cdsFuncao.setCommandText(SqlFuncoes());
    // Names the table and key that the posted changes are written to; the rows themselves come
    // from the command text above.
    cdsFuncao.setUpdateTable(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"));
    cdsFuncao.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    cdsFuncao.addField(QStringLiteral("EmpresaID"), FieldType::Integer).visible = false;
    cdsFuncao.addField(QStringLiteral("FamiliaID"), FieldType::Integer).visible = false;
    cdsFuncao.addField(QStringLiteral("Area"), FieldType::String, 500).label = QStringLiteral("Área");
    cdsFuncao.addField(QStringLiteral("Objetivo"), FieldType::String, 500).label = QStringLiteral("Objetivo");
    // Where the row comes from: confereGravacao hands it to LinhaDeCatalogo to recognise a
    // catalogue function, so the field must stay even though it is not shown.
    cdsFuncao.addField(QStringLiteral("AreaAtividadeIDPai"), FieldType::Integer).visible = false;
    cdsFuncao.addField(QStringLiteral("UltimaAtualizacao"), FieldType::DateTime).visible = false;
    cdsFuncao.sortBy(QStringLiteral("Area"));
    // A starting value only; abreFuncoes sets the real family before the list is opened.
    cdsFuncao.setParam(QStringLiteral("FamiliaID"), 0);

    cdsAtividade.setObjectName(QStringLiteral("cdsAtividade"));
    cdsAtividade.setCommandText(SqlResponsabilidadesFuncao());
    cdsAtividade.setUpdateTable(QStringLiteral("Atividade"), QStringLiteral("AtividadeID"));
    cdsAtividade.addField(QStringLiteral("AtividadeID"), FieldType::Integer).visible = false;
    cdsAtividade.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    cdsAtividade.addField(QStringLiteral("Atividade"), FieldType::String, 1000).label = QStringLiteral("Responsabilidade");
    // Plays the same part for responsibilities as AreaAtividadeIDPai does for functions.
    cdsAtividade.addField(QStringLiteral("AtividadeIDPai"), FieldType::Integer).visible = false;
    cdsAtividade.addField(QStringLiteral("UltimaAtualizacao"), FieldType::DateTime).visible = false;
    cdsAtividade.sortBy(QStringLiteral("Atividade"));
    // Stands for "no function", the same value abreAtividades uses when none is stored.
    cdsAtividade.setParam(QStringLiteral("AreaAtividadeID"), -1);

    // The links name items of the company's own catalogue only.
    cdsCHAGenerico.setObjectName(QStringLiteral("cdsCHAGenerico"));
    cdsCHAGenerico.setCommandText(SqlGenericosFuncao());
    cdsCHAGenerico.setUpdateTable(QStringLiteral("AreaAtividadeCHAGenerico"), QStringLiteral("AreaAtividadeCHAGenericoID"));
    cdsCHAGenerico.addField(QStringLiteral("AreaAtividadeCHAGenericoID"), FieldType::Integer).visible = false;
    cdsCHAGenerico.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    cdsCHAGenerico.addField(QStringLiteral("GenericoCHAID"), FieldType::Integer).visible = false;
    cdsCHAGenerico.addField(QStringLiteral("Descricao"), FieldType::String, 500).label = QStringLiteral("Descrição");
    // Hidden, but the filter in abreCHA depends on it to tell knowledge ("C") from skills ("H").
    cdsCHAGenerico.addField(QStringLiteral("Tipo"), FieldType::String, 1).visible = false;
    cdsCHAGenerico.sortBy(QStringLiteral("Descricao"));
    cdsCHAGenerico.setReadOnly(true); // changed only through the attachment operations

    cdsCHAEspecialista.setObjectName(QStringLiteral("cdsCHAEspecialista"));
    cdsCHAEspecialista.setCommandText(SqlEspecialistasFuncao());
    cdsCHAEspecialista.setUpdateTable(QStringLiteral("AreaAtividadeCHAEspecialista"),
                                      QStringLiteral("AreaAtividadeCHAEspecialistaID"));
    cdsCHAEspecialista.addField(QStringLiteral("AreaAtividadeCHAEspecialistaID"), FieldType::Integer).visible = false;
    // Ties each specialist to a row of cdsCHAGenerico, not straight to the function;
    // abreEspecialistas opens the list by this key.
    cdsCHAEspecialista.addField(QStringLiteral("AreaAtividadeCHAGenericoID"), FieldType::Integer).visible = false;
    cdsCHAEspecialista.addField(QStringLiteral("EspecialistaCHAID"), FieldType::Integer).visible = false;
    cdsCHAEspecialista.addField(QStringLiteral("Descricao"), FieldType::String, 500).label = QStringLiteral("Descrição");
    cdsCHAEspecialista.sortBy(QStringLiteral("Descricao"));
    // As with the list above, rows change only through the operations of TfrmCHAAdd.
    cdsCHAEspecialista.setReadOnly(true);

    ui->setupUi(this);
    pgcFuncoes = ui->pgcFuncoes;
    tabFuncao = ui->tabFuncao;
    tabResponsabilidade = ui->tabResponsabilidade;
    tabConhecimento = ui->tabConhecimento;
    tabHabilidade = ui->tabHabilidade;
    tabResultado = ui->tabResultado;
    tabRecurso = ui->tabRecurso;
    tabDesafio = ui->tabDesafio;
    tabContato = ui->tabContato;
    dbgFuncao = ui->dbgFuncao;
    dbgAtividade = ui->dbgAtividade;
    dbgCHAGenerico = ui->dbgCHAGenerico;
    dbgCHAEspecialista = ui->dbgCHAEspecialista;
    dbgCHAHabilidade = ui->dbgCHAHabilidade;
    gbConhecimentoEspecialista = ui->gbConhecimentoEspecialista;
    edtBuscarAtividade = ui->edtBuscarAtividade;
    lblAtividade = ui->lblAtividade;
    actNovoFuncao = ui->actNovoFuncao;
    actSalvarFuncao = ui->actSalvarFuncao;
    actCancelarFuncao = ui->actCancelarFuncao;
    actExcluirFuncao = ui->actExcluirFuncao;
    actExportarFuncoes = ui->actExportarFuncoes;
    actImportarFuncoes = ui->actImportarFuncoes;
    actRelatorioFuncao = ui->actRelatorioFuncao;
    actRelatorioResponsabilidade = ui->actRelatorioResponsabilidade;
    actRelatorioISO = ui->actRelatorioISO;
    actExportarExcel = ui->actExportarExcel;
    actMelhorColaborador = ui->actMelhorColaborador;
    actExcluirAtividade = ui->actExcluirAtividade;
    actSalvarAtividade = ui->actSalvarAtividade;
    actCancelarAtividade = ui->actCancelarAtividade;
    actNovoAtividade = ui->actNovoAtividade;
    actLimparFiltro = ui->actLimparFiltro;
    actExportarAtividades = ui->actExportarAtividades;
    actImportarAtividades = ui->actImportarAtividades;
    actInserirCHA = ui->actInserirCHA;
    actRemoverGenerico = ui->actRemoverGenerico;
    actRemoverEspecialista = ui->actRemoverEspecialista;
    actRemoverHabilidade = ui->actRemoverHabilidade;
    LigaBotoesAsAcoes(this, Qt::ToolButtonTextOnly);
    // One action shown on several buttons: enabling or disabling actInserirCHA then changes all of
    // them together.
    const auto botao = [](QToolButton* b, QAction* a) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        platform::ui::showAction(b, a);
    };
    // "Inserir Novo Conhecimento e/ou Habilidades" on each of the three boxes.
    for (QToolButton* b : {ui->spdInserirCHAConhecimento, ui->spdInserirCHAEspecialista, ui->spdInserirCHAHabilidade})
        botao(b, actInserirCHA);

    // The descriptive lists, one widget each; the contacts side by side.
    const QList<ListaDescritiva>& listas = ListasDescritivas();
    // The widget is created without a parent, and adding it to the page's layout gives it one. The
    // callback keeps the page it sits on, so a refused text can bring that page to the front
    // first.
    const auto lista = [this](const ListaDescritiva& l, QWidget* aba, QLayout* onde) {
        auto* f = new TfraListaDescritiva(l, [this, aba] { mostraSubPagina(aba); });
        onde->addWidget(f);
        connect(&f->cdsLista, &DataSet::stateChanged, this, &TfraOcupacaoFuncoes::atualizaAcoes);
        return f;
    };
    // The lists are picked by position, so the order of ListasDescritivas() is binding: 0 results,
    // 1 resources, 2 challenges, 3 external and 4 internal contacts.
    fraResultado = lista(listas[0], tabResultado, tabResultado->layout());
    fraRecurso = lista(listas[1], tabRecurso, tabRecurso->layout());
    fraDesafio = lista(listas[2], tabDesafio, tabDesafio->layout());
    fraContatoExterno = lista(listas[3], tabContato, ui->layContatos);
    fraContatoInterno = lista(listas[4], tabContato, ui->layContatos);
    // Resizes of the contacts tab reach eventFilter, which shares the width out again.
    tabContato->installEventFilter(this);

    dbgFuncao->setDataSet(&cdsFuncao);
    dbgFuncao->dataSetModel()->setColumns({QStringLiteral("Area"), QStringLiteral("Objetivo")});
    // A double click shows the function's responsibilities; typing (or a click on the
    // selected cell) edits.
    dbgFuncao->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                               | QAbstractItemView::SelectedClicked);
    dbgFuncao->horizontalHeader()->setStretchLastSection(true);
    dbgAtividade->setDataSet(&cdsAtividade);
    dbgAtividade->dataSetModel()->setColumns({QStringLiteral("Atividade")});
    dbgAtividade->horizontalHeader()->setStretchLastSection(true);
    dbgCHAGenerico->setDataSet(&cdsCHAGenerico);
    dbgCHAGenerico->dataSetModel()->setColumns({QStringLiteral("Descricao")});
    // The same dataset as the knowledge grid. The two grids therefore share the current row and
    // the filter, which works because only one of their pages shows at a time.
    dbgCHAHabilidade->setDataSet(&cdsCHAGenerico);
    dbgCHAHabilidade->dataSetModel()->setColumns({QStringLiteral("Descricao")});
    dbgCHAEspecialista->setDataSet(&cdsCHAEspecialista);
    dbgCHAEspecialista->dataSetModel()->setColumns({QStringLiteral("Descricao")});
    for (platform::ui::Grid* g : {dbgCHAGenerico, dbgCHAHabilidade, dbgCHAEspecialista}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->horizontalHeader()->setStretchLastSection(true);
    }

    cdsFuncao.onNewRecord = [this](DataSet&) { cdsFuncaoNewRecord(); };
    cdsFuncao.beforePost = [this](DataSet&) { cdsFuncaoBeforePost(); };
    cdsFuncao.afterPost = [this](DataSet&) { cdsFuncaoAfterPost(); };
    cdsFuncao.afterScroll = [this](DataSet&) { cdsFuncaoAfterScroll(); };
    // Cancelling can leave another row current or bring old values back, so the dependent lists
    // and headings are treated as after a scroll.
    cdsFuncao.afterCancel = [this](DataSet&) { cdsFuncaoAfterScroll(); };
    // The dialog tells the user about rows refused on sending, so callers of applyUpdates only
    // stop and add no message of their own.
    cdsFuncao.onApplyError = platform::ui::ReconcileDialog::handler(this);
    cdsAtividade.onNewRecord = [this](DataSet&) { cdsAtividadeNewRecord(); };
    cdsAtividade.beforePost = [this](DataSet&) { cdsAtividadeBeforePost(); };
    cdsAtividade.afterPost = [this](DataSet&) { cdsAtividadeAfterPost(); };
    cdsAtividade.afterScroll = [this](DataSet&) { atualizaCabecalhos(); };
    cdsAtividade.onApplyError = platform::ui::ReconcileDialog::handler(this);
    cdsCHAGenerico.afterScroll = [this](DataSet&) { cdsCHAGenericoAfterScroll(); };
    cdsCHAEspecialista.afterScroll = [this](DataSet&) { atualizaAcoes(); };

    // Wires an action to a command. The command is captured by value because the connection
    // outlives this constructor, and the actions are worked out again afterwards since a command
    // may finish without any dataset signal.
    const auto executa = [this](QAction* acao, const std::function<void()>& comando) {
        connect(acao, &QAction::triggered, this, [this, comando] {
            m_editor.Executa(comando);
            atualizaAcoes();
        });
    };
    executa(actNovoFuncao, [this] { actNovoFuncaoExecute(); });
    executa(actSalvarFuncao, [this] {
        // Text still in the open cell has to reach the dataset before the post, or the row would
        // be posted without it.
        FechaEditorGrade(dbgFuncao, true);
        cdsFuncao.post();
    });
    executa(actCancelarFuncao, [this] {
        // The cell is closed without taking its text, so nothing typed is written into the row
        // that is about to be cancelled.
        FechaEditorGrade(dbgFuncao, false);
        cdsFuncao.cancel();
    });
    executa(actRelatorioFuncao, [this] { actRelatorioExecute(1); });
    executa(actRelatorioResponsabilidade, [this] { actRelatorioExecute(2); });
    executa(actRelatorioISO, [this] { actRelatorioISOExecute(); });
    executa(actMelhorColaborador, [this] { actMelhorColaboradorExecute(); });
    executa(actNovoAtividade, [this] { actNovoAtividadeExecute(); });
    executa(actSalvarAtividade, [this] {
        FechaEditorGrade(dbgAtividade, true);
        cdsAtividade.post();
    });
    executa(actCancelarAtividade, [this] {
        FechaEditorGrade(dbgAtividade, false);
        cdsAtividade.cancel();
    });
    executa(actLimparFiltro, [this] { actLimparFiltroExecute(); });
    executa(actInserirCHA, [this] { actInserirCHAExecute(); });
    executa(actRemoverGenerico, [this] { actRemoverGenericoExecute(); });
    executa(actRemoverEspecialista, [this] { actRemoverEspecialistaExecute(); });
    executa(actRemoverHabilidade, [this] { actRemoverHabilidadeExecute(); });
    // textChanged also fires when code changes the text, which is why the places that clear this
    // box block its signals.
    connect(edtBuscarAtividade, &QLineEdit::textChanged, this,
            [this] { m_editor.Executa([this] { edtBuscarAtividadeChange(); }); });
    // Goes through mudaSubPagina, so a double click obeys the same checks as a click on the tab.
    connect(dbgFuncao, &QAbstractItemView::doubleClicked, this, [this] {
        if (cdsFuncao.isOpen() && !cdsFuncao.isEmpty())
            mudaSubPagina(tabResponsabilidade);
    });

    for (DataSet* ds : {&cdsFuncao, &cdsAtividade, &cdsCHAGenerico, &cdsCHAEspecialista}) {
        connect(ds, &DataSet::stateChanged, this, &TfraOcupacaoFuncoes::atualizaAcoes);
        connect(ds, &DataSet::resetDone, this, &TfraOcupacaoFuncoes::atualizaAcoes);
        connect(ds, &DataSet::rowInserted, this, &TfraOcupacaoFuncoes::atualizaAcoes);
        connect(ds, &DataSet::rowRemoved, this, &TfraOcupacaoFuncoes::atualizaAcoes);
    }
    // These two handlers serve changes made by the user. Code that calls setCurrentWidget directly
    // skips them, and so neither posts nor reads anything.
    platform::ui::onUserTabChange(
        pgcFuncoes, [this](int, int para) { return pgcFuncoesChanging(para); }, [this](int) { pgcFuncoesChange(); });
    m_arquivos = new TComandosArquivoFuncoes(*this, editor);
    pgcFuncoes->setCurrentWidget(tabFuncao);
    atualizaCabecalhos();
    atualizaAcoes();
}

TfraOcupacaoFuncoes::~TfraOcupacaoFuncoes()
{
    // Removed first: deleting the children below can still cause a resize, and eventFilter would
    // then touch contact lists that are already gone.
    tabContato->removeEventFilter(this);
    // The grids go while the datasets they point to are still alive. The datasets are left out
    // because they are members of this object that also have it as parent: deleting them here
    // would destroy them twice.
    platform::ui::deleteChildrenExcept(this, {&cdsFuncao, &cdsAtividade, &cdsCHAGenerico, &cdsCHAEspecialista});
}

// --- state ------------------------------------------------------------------------------

qint64 TfraOcupacaoFuncoes::AreaAtividadeID() const
{
    return chaveOcupacaoFuncoes(cdsFuncao, QStringLiteral("AreaAtividadeID"));
}

QString TfraOcupacaoFuncoes::NomeFuncao() const
{
    // Unlike AreaAtividadeID(), this also answers for a function being inserted, so the headings
    // can show a name that is not stored yet.
    if (!cdsFuncao.isOpen() || cdsFuncao.isEmpty())
        return {};
    return cdsFuncao.value(QStringLiteral("Area")).toString();
}

QList<TfraListaDescritiva*> TfraOcupacaoFuncoes::Listas() const
{
    return {fraResultado, fraRecurso, fraDesafio, fraContatoExterno, fraContatoInterno};
}

// The checks of a function or responsibility before it is posted: a catalogue row is never
// changed (the edit is cancelled, with the message); the text is required (shown on its
// sub-page, the cursor on it).
void TfraOcupacaoFuncoes::confereGravacao(DataSet& ds, const QString& campoPai, const QString& matriz,
                                          platform::ui::Grid* grade, const QString& campo, const QString& vazio, QWidget* aba)
{
    // Only an existing row can come from the catalogue, so a row being inserted skips this check.
    if (ds.state() == DataSet::State::Edit && LinhaDeCatalogo(ds.value(campoPai))) {
        Mensagem::atencao(matriz, this);
        // The cancel restores the old values and ends the edit. If the row stayed in edit, each
        // later attempt to post it would meet the same refusal.
        ds.cancel();
        // Stops the post without a second message, since the user has just read one.
        throw platform::Abort{};
    }
    // A text made only of blanks is refused too. The row is not cancelled here: it stays in edit
    // with the cursor on the field, so the rest of what was typed is kept.
    if (ds.value(campo).toString().trimmed().isEmpty()) {
        // The page is brought forward before the message, as the post may have been started from
        // another page.
        mostraSubPagina(aba);
        Mensagem::mostra(QStringLiteral("Aviso"), vazio, Icone::Informacao, this);
        FocaCampoGrade(grade, ds, campo);
        throw platform::Abort{};
    }
    // Stamped last, so a refused row keeps its former time.
    ds.setValue(QStringLiteral("UltimaAtualizacao"), platform::sys::Clock::local());
}

// Sends a list's pending changes and reads it again on success.
void TfraOcupacaoFuncoes::envia(DataSet& ds)
{
    CursorGuard ampulheta;
    // With nothing pending the list is not read again, which lets abreAtividades call this each
    // time at little cost.
    if (!ds.hasPendingChanges())
        return;
    // After a refusal the refresh is skipped, because reading the list again would throw away the
    // changes that were not accepted.
    if (!ds.applyUpdates(-1).ok())
        return; // refused: the reconcile dialog showed it
    ds.refresh();
    atualizaCabecalhos();
}

// --- the editor's calls ---------------------------------------------------------------------

void TfraOcupacaoFuncoes::familiaSelecionada()
{
    // The lists of the family left go; they are read again when the page shows.
    fechaListasDaFuncao();
    // The dependent lists close before the functions, since they are keyed to the current
    // function.
    cdsAtividade.close();
    cdsFuncao.close();
    // Changed in code, so no sub-page handler runs and nothing is read for the new family yet.
    pgcFuncoes->setCurrentWidget(tabFuncao);
    atualizaCabecalhos();
    atualizaAcoes();
}

void TfraOcupacaoFuncoes::mostrada()
{
    try {
        // The titles are saved before the functions are read. If that is refused, the Abort skips
        // the opening, and the headings and actions below are still brought up to date.
        m_editor.GravaTitulos();
        pgcFuncoes->setCurrentWidget(tabFuncao);
        abreFuncoes();
    } catch (const platform::Abort&) {
    } catch (const std::exception&) {
        m_editor.AvisaProblemaInesperado();
    }
    atualizaCabecalhos();
    atualizaAcoes();
}

void TfraOcupacaoFuncoes::gravaEdicaoFuncaoEAtividade()
{
    // The open cell is closed first so that its text counts, then checkBrowseMode ends the edit by
    // posting the row. That runs the beforePost checks, and a refusal is thrown on to the caller,
    // leaving the responsibilities untouched.
    if (cdsFuncao.isOpen()) {
        FechaEditorGrade(dbgFuncao, true);
        cdsFuncao.checkBrowseMode();
    }
    if (cdsAtividade.isOpen()) {
        FechaEditorGrade(dbgAtividade, true);
        cdsAtividade.checkBrowseMode();
    }
}

void TfraOcupacaoFuncoes::gravaEdicao()
{
    // The first refusal ends the whole method; lists further on keep their edits open for the next
    // attempt.
    gravaEdicaoFuncaoEAtividade();
    for (TfraListaDescritiva* l : Listas())
        l->GravaEdicao();
}

void TfraOcupacaoFuncoes::gravaPendentes()
{
    // A new row left blank is dropped; what is typed is posted (checks included) and sent.
    const auto dropaVazia = [](DataSet& ds, platform::ui::Grid* grade, const QString& campo) {
        if (!ds.isOpen())
            return;
        // The cell is closed before the blank test. Otherwise a new row whose only text is still
        // in the cell would look blank and be dropped.
        FechaEditorGrade(grade, true);
        if (ds.state() == DataSet::State::Insert && ds.value(campo).toString().trimmed().isEmpty())
            ds.cancel();
    };
    // Blank new rows go before anything is posted, so a row the user added and left alone does not
    // block the save with a "must be filled in" message.
    dropaVazia(cdsAtividade, dbgAtividade, QStringLiteral("Atividade"));
    dropaVazia(cdsFuncao, dbgFuncao, QStringLiteral("Area"));
    for (TfraListaDescritiva* l : Listas())
        l->GravaPendentes();
    // A post normally sends its row through envia(). Pending changes found here are ones that were
    // posted but refused on sending, so they are tried again.
    for (DataSet* ds : {&cdsAtividade, &cdsFuncao}) {
        if (!ds->isOpen())
            continue;
        ds->checkBrowseMode();
        // Throwing keeps the caller from going on to a refresh that would lose the unsent changes.
        if (ds->hasPendingChanges() && !ds->applyUpdates(-1).ok())
            throw platform::Abort{}; // the reconcile dialog showed it
    }
}

// --- functions --------------------------------------------------------------------------------

void TfraOcupacaoFuncoes::abreFuncoes()
{
    CursorGuard ampulheta;
    const qint64 familia = m_editor.FamiliaID();
    // For the family already open, the edits are saved first and the list is then only refreshed,
    // as the refresh reads the rows anew.
    if (cdsFuncao.isOpen() && cdsFuncao.param(QStringLiteral("FamiliaID")).toLongLong() == familia) {
        gravaPendentes();
        cdsFuncao.refresh();
    } else {
        fechaListasDaFuncao();
        cdsAtividade.close();
        cdsFuncao.close();
        // Family and read-only state are set while the list is closed, so they hold from the
        // moment it opens.
        cdsFuncao.setParam(QStringLiteral("FamiliaID"), familia);
        cdsFuncao.setReadOnly(m_editor.SomenteLeitura());
        AbreDataSetEmpresa(cdsFuncao);
    }
    dbgFuncao->adjustColumnWidths();
    // Called by hand so that the lists of the former function close and the headings are renewed
    // even if the reading leaves no row to move to.
    cdsFuncaoAfterScroll();
}

void TfraOcupacaoFuncoes::actNovoFuncaoExecute()
{
    if (!cdsFuncao.isOpen() || m_editor.FamiliaID() <= 0)
        return;
    // The row being typed is posted before a new one starts. If it is refused, the exception
    // leaves here and no row is appended.
    gravaEdicaoFuncaoEAtividade();
    // The functions page has to be in front before its grid can take the cursor.
    pgcFuncoes->setCurrentWidget(tabFuncao);
    cdsFuncao.append();
    FocaCampoGrade(dbgFuncao, cdsFuncao, QStringLiteral("Area"));
}

void TfraOcupacaoFuncoes::cdsFuncaoNewRecord()
{
    if (dm)
        cdsFuncao.setValue(QStringLiteral("EmpresaID"), dm->EmpresaID);
    // The family is filled in here because its field is hidden and the user could not type it.
    cdsFuncao.setValue(QStringLiteral("FamiliaID"), m_editor.FamiliaID());
}

void TfraOcupacaoFuncoes::cdsFuncaoBeforePost()
{
    confereGravacao(cdsFuncao, QStringLiteral("AreaAtividadeIDPai"), QStringLiteral("Impossível alterar uma função matriz."),
                    dbgFuncao, QStringLiteral("Area"), QStringLiteral("Campo Área deve ser informado."), tabFuncao);
}

void TfraOcupacaoFuncoes::cdsFuncaoAfterPost()
{
    envia(cdsFuncao);
}

void TfraOcupacaoFuncoes::cdsFuncaoAfterScroll()
{
    // The function's knowledge, skill and specialist lists are read again when needed.
    cdsCHAEspecialista.close();
    // The specialists close before the links they hang from. abreCHA reads the links again only if
    // it finds them closed, so this is what makes it load those of the new function.
    cdsCHAGenerico.close();
    atualizaCabecalhos();
    atualizaAcoes();
}

void TfraOcupacaoFuncoes::actRelatorioExecute(int Tipo)
{
    // The text being typed is posted first, so the report, which receives only the key, finds it
    // stored.
    if (cdsFuncao.isOpen()) {
        FechaEditorGrade(dbgFuncao, true);
        cdsFuncao.checkBrowseMode();
    }
    const qint64 funcao = AreaAtividadeID();
    // Also covers an empty list: the action is enabled whenever the list is open, so the missing
    // selection is reported here.
    if (funcao < 1) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar uma função."), this);
        return;
    }
    // The family's company heads the report with its logo.
    const qint64 empresa = m_editor.cdsFamilia.isOpen() && !m_editor.cdsFamilia.isEmpty()
        ? m_editor.cdsFamilia.value(QStringLiteral("EmpresaID")).toLongLong()
        : 0;
    // Tipo comes from the action used, 1 for the function and 2 for its responsibilities. The
    // company is 0 when no family is loaded.
    ImprimeRelatorioFuncaoCHA(this, funcao, Tipo, empresa);
}

void TfraOcupacaoFuncoes::actMelhorColaboradorExecute()
{
    // The profiles' form, through the registry and its access gate, on this function.
    if (AreaAtividadeID() > 0)
        MostraDialogo(kMelhorColaborador, this, {{QStringLiteral("AreaAtividadeID"), AreaAtividadeID()}});
}

void TfraOcupacaoFuncoes::actRelatorioISOExecute()
{
    const qint64 funcao = AreaAtividadeID();
    if (funcao < 1 || !dm)
        return;
    // A count of 0 means the function belongs to no job title, so the user gets a message instead
    // of a selection dialog with nothing to choose.
    const int niveis = NiveisDaFuncao(dm->sqlConnMSSQL(), dm->EmpresaID, funcao);
    if (niveis == 0) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Essa função ainda não pertence a nenhum cargo."),
                         Icone::Informacao, this);
        return;
    }
    TfrmSelectCargoFuncao selecao(this, funcao);
    selecao.exec();
}

// --- sub-pages ------------------------------------------------------------------------------

bool TfraOcupacaoFuncoes::pgcFuncoesChanging(int)
{
    // Without a function there is nothing for the other pages to show, so the change is refused.
    // The target page is not looked at: going back to the functions passes the same checks.
    if (!cdsFuncao.isOpen() || cdsFuncao.isEmpty())
        return false;
    try {
        gravaEdicao();
    } catch (const platform::Abort&) {
        // The reason was already shown, so the change is just refused and the user stays with the
        // row to correct.
        return false;
    } catch (const std::exception& e) {
        // Other errors have not been shown yet, so the message appears here before the change is
        // refused.
        Mensagem::aviso(e, this);
        return false;
    }
    // The other sub-pages work on a saved function.
    return AreaAtividadeID() > 0;
}

void TfraOcupacaoFuncoes::pgcFuncoesChange()
{
    QWidget* aba = pgcFuncoes->currentWidget();
    // Taken once, so both contact lists are opened for the same function.
    const qint64 funcao = AreaAtividadeID();
    try {
        // Only the knowledge page shows specialists; closing the list elsewhere keeps it from
        // lagging behind the selected link.
        if (aba != tabConhecimento)
            cdsCHAEspecialista.close();
        if (aba == tabResponsabilidade) {
            {
                // Clearing the box would otherwise fire its handler and filter the old list just
                // before it is closed. abreAtividades applies the empty search itself.
                const QSignalBlocker quieto(edtBuscarAtividade);
                edtBuscarAtividade->clear();
            }
            abreAtividades();
        } else if (aba == tabConhecimento || aba == tabHabilidade) {
            abreCHA();
        } else if (aba == tabResultado) {
            fraResultado->DefineFuncao(funcao);
        } else if (aba == tabRecurso) {
            fraRecurso->DefineFuncao(funcao);
        } else if (aba == tabDesafio) {
            fraDesafio->DefineFuncao(funcao);
        } else if (aba == tabContato) {
            // The widths are set before the two lists are filled.
            ajustaContatos();
            fraContatoExterno->DefineFuncao(funcao);
            fraContatoInterno->DefineFuncao(funcao);
        }
    } catch (const platform::Abort&) {
    } catch (const std::exception&) {
        m_editor.AvisaProblemaInesperado();
    }
    // Done after every change, even when the reading above failed, so the lists follow the
    // editor's current read-only state.
    for (TfraListaDescritiva* l : Listas())
        l->DefineSomenteLeitura(m_editor.SomenteLeitura());
    atualizaCabecalhos();
    atualizaAcoes();
}

// Shows a sub-page the way the user's click does.
void TfraOcupacaoFuncoes::mudaSubPagina(QWidget* aba)
{
    // The checks are called by hand because setCurrentWidget does not run them. A page already in
    // front is left as it is and not read again.
    if (pgcFuncoes->currentWidget() == aba || !pgcFuncoesChanging(pgcFuncoes->indexOf(aba)))
        return;
    pgcFuncoes->setCurrentWidget(aba);
    pgcFuncoesChange();
}

// Brings a sub-page to the front (a refused post), without reading anything.
void TfraOcupacaoFuncoes::mostraSubPagina(QWidget* aba)
{
    // Goes from the outer tab to the inner one. The checks are skipped on purpose: this runs while
    // a post is being refused, and they would try to post the same row again.
    m_editor.pgcOcupacao->setCurrentWidget(m_editor.tabDetalhe);
    m_editor.pgcDetalhe->setCurrentWidget(m_editor.tabFuncoes);
    pgcFuncoes->setCurrentWidget(aba);
}

void TfraOcupacaoFuncoes::fechaListasDaFuncao()
{
    // The links and specialists are read-only here and simply close. The descriptive lists post
    // their pending edit on closing, so this method can write and a refusal can leave it.
    cdsCHAEspecialista.close();
    cdsCHAGenerico.close();
    for (TfraListaDescritiva* l : Listas())
        l->Fecha();
}

void TfraOcupacaoFuncoes::ajustaContatos()
{
    // The external contacts take the tab's width divided by 2.2, whole pixels.
    const int largura = int(tabContato->width() / 2.2);
    // Equal minimum and maximum fix the width, and the internal contacts take the rest. A tab 1000
    // pixels wide gives 1000 / 2.2 = 454.5, cut to 454.
    fraContatoExterno->setMinimumWidth(largura);
    fraContatoExterno->setMaximumWidth(largura);
}

bool TfraOcupacaoFuncoes::eventFilter(QObject* objeto, QEvent* evento)
{
    // The resize is only observed and still passed on, so the tab lays itself out as usual.
    if (objeto == tabContato && evento->type() == QEvent::Resize)
        ajustaContatos();
    return TPaginaOcupacao::eventFilter(objeto, evento);
}

void TfraOcupacaoFuncoes::atualizaCabecalhos()
{
    const QString nome = NomeFuncao();
    // One name on the heading of each sub-page, so they all agree whichever one is shown next.
    for (QLabel* l : {ui->lblFuncaoResponsabilidade, ui->lblFuncaoConhecimento, ui->lblFuncaoHabilidade,
                      ui->lblFuncaoResultado, ui->lblFuncaoRecurso, ui->lblFuncaoDesafio, ui->lblFuncaoContato})
        l->setText(QStringLiteral("  ") + nome);
    // Shows the text of the current responsibility, and goes blank when the list is closed or its
    // search finds nothing.
    lblAtividade->setText(cdsAtividade.isOpen() && !cdsAtividade.isEmpty()
                              ? cdsAtividade.value(QStringLiteral("Atividade")).toString()
                              : QString());
}

void TfraOcupacaoFuncoes::atualizaAcoes()
{
    const bool gravavel = !m_editor.SomenteLeitura();
    const bool funcoes = cdsFuncao.isOpen();
    // True only for a stored function that is not being edited. Function 12 in edit still has its
    // key, but isEditing() makes this false, so nothing is attached to or reported for a row whose
    // text may yet be refused or cancelled.
    const bool funcao = AreaAtividadeID() > 0 && !cdsFuncao.isEditing();
    HabilitaAcao(actNovoFuncao, funcoes && gravavel && !cdsFuncao.readOnly() && m_editor.FamiliaID() > 0);
    HabilitaAcao(actSalvarFuncao, cdsFuncao.isEditing());
    HabilitaAcao(actCancelarFuncao, cdsFuncao.isEditing());
    HabilitaAcao(actRelatorioFuncao, funcoes);
    HabilitaAcao(actRelatorioResponsabilidade, funcoes);
    HabilitaAcao(actRelatorioISO, funcao);
    // The form is reached by name through the registry, so the action stays disabled when that
    // name is not registered.
    HabilitaAcao(actMelhorColaborador, funcao && DialogoRegistrado(kMelhorColaborador));
    HabilitaAcao(actNovoAtividade, cdsAtividade.isOpen() && gravavel && !cdsAtividade.readOnly() && funcao);
    HabilitaAcao(actSalvarAtividade, cdsAtividade.isEditing());
    HabilitaAcao(actCancelarAtividade, cdsAtividade.isEditing());
    HabilitaAcao(actLimparFiltro, cdsAtividade.isOpen());
    HabilitaAcao(actInserirCHA, funcao && gravavel);
    // The removals follow the page shown and its lists.
    QWidget* aba = pgcFuncoes->currentWidget();
    // Counts the rows the filter lets through, so it speaks of knowledge on one page and of skills
    // on the other.
    const bool genericos = cdsCHAGenerico.isOpen() && !cdsCHAGenerico.isEmpty();
    // Only the actions of the page in front are touched; those of the other page keep their last
    // state until it shows and pgcFuncoesChange calls this again.
    if (aba == tabConhecimento) {
        HabilitaAcao(actRemoverGenerico, gravavel && genericos);
        HabilitaAcao(actRemoverEspecialista,
                     gravavel && genericos && cdsCHAEspecialista.isOpen() && !cdsCHAEspecialista.isEmpty());
    } else if (aba == tabHabilidade) {
        HabilitaAcao(actRemoverHabilidade, gravavel && genericos);
    }
    // The file commands have rules of their own and are updated with the rest. The test covers a
    // dataset signal arriving before the constructor has created them.
    if (m_arquivos)
        m_arquivos->atualizaAcoes();
    HabilitaAcao(actExcluirFuncao, funcao && gravavel);
    // A responsibility still being inserted is excluded: it is not stored, and cancelling is the
    // way to drop it.
    HabilitaAcao(actExcluirAtividade, funcao && gravavel && cdsAtividade.isOpen() && !cdsAtividade.isEmpty()
                                          && cdsAtividade.state() != platform::db::DataSet::State::Insert);
}

// --- responsibilities -------------------------------------------------------------------------

void TfraOcupacaoFuncoes::abreAtividades()
{
    CursorGuard ampulheta;
    // Unsent changes of the function go first, so its responsibilities are read for a function as
    // it is stored.
    envia(cdsFuncao);
    cdsAtividade.close();
    // Without a stored function the key is 0, and the list is opened with -1 instead.
    cdsAtividade.setParam(QStringLiteral("AreaAtividadeID"), AreaAtividadeID() > 0 ? AreaAtividadeID() : -1);
    cdsAtividade.setReadOnly(m_editor.SomenteLeitura());
    AbreDataSetEmpresa(cdsAtividade);
    // Applies whatever is in the search box to the list just read, or clears the filter when the
    // box is empty.
    edtBuscarAtividadeChange();
    dbgAtividade->adjustColumnWidths();
    atualizaCabecalhos();
}

void TfraOcupacaoFuncoes::edtBuscarAtividadeChange()
{
    // Typing while the list is closed has no effect yet; abreAtividades calls this again after
    // opening it.
    if (!cdsAtividade.isOpen())
        return;
    // A plain piece of text, any letter case: a quote or a "%" is looked for as it is.
    const QString texto = edtBuscarAtividade->text().trimmed();
    // Blanks alone count as no search, so they show the whole list and do not look for a space.
    if (texto.isEmpty())
        cdsAtividade.clearFilter();
    else
        FiltraDataSetPorTexto(cdsAtividade, texto, QStringLiteral("Atividade"));
    atualizaCabecalhos();
}

void TfraOcupacaoFuncoes::actLimparFiltroExecute()
{
    {
        // Blocked so that the filter is cleared once, by the direct call below, and not a second
        // time through textChanged.
        const QSignalBlocker quieto(edtBuscarAtividade);
        edtBuscarAtividade->clear();
    }
    edtBuscarAtividadeChange();
    edtBuscarAtividade->setFocus();
}

void TfraOcupacaoFuncoes::actNovoAtividadeExecute()
{
    // A responsibility needs a stored function to belong to, because cdsAtividadeNewRecord copies
    // its key into the new row.
    if (!cdsAtividade.isOpen() || AreaAtividadeID() <= 0)
        return;
    cdsAtividade.append();
    FocaCampoGrade(dbgAtividade, cdsAtividade, QStringLiteral("Atividade"));
}

void TfraOcupacaoFuncoes::cdsAtividadeNewRecord()
{
    // Ties the row to the function current at this moment. pgcFuncoesChanging lets the page show
    // only for a stored function, so the key is a real one here.
    cdsAtividade.setValue(QStringLiteral("AreaAtividadeID"), AreaAtividadeID());
}

void TfraOcupacaoFuncoes::cdsAtividadeBeforePost()
{
    // The shared checks with the responsibility's own texts; a blank one brings this sub-page to
    // the front.
    confereGravacao(cdsAtividade, QStringLiteral("AtividadeIDPai"),
                    QStringLiteral("Impossível alterar uma responsabilidade matriz."), dbgAtividade,
                    QStringLiteral("Atividade"), QStringLiteral("Campo Atividade deve ser informado."), tabResponsabilidade);
}

void TfraOcupacaoFuncoes::cdsAtividadeAfterPost()
{
    envia(cdsAtividade);
}

// --- knowledge and skills -----------------------------------------------------------------------

void TfraOcupacaoFuncoes::abreCHA()
{
    CursorGuard ampulheta;
    // Read once per function, knowledge and skills together. Moving between the two pages then
    // only changes the filter, until another function closes the list.
    if (!cdsCHAGenerico.isOpen()) {
        cdsCHAGenerico.setParam(QStringLiteral("AreaAtividadeID"), AreaAtividadeID() > 0 ? AreaAtividadeID() : -1);
        AbreDataSetEmpresa(cdsCHAGenerico);
    }
    const QString tipo = pgcFuncoes->currentWidget() == tabHabilidade ? QStringLiteral("H") : QStringLiteral("C");
    const int campo = cdsCHAGenerico.fieldIndex(QStringLiteral("Tipo"));
    // The letter and field position are captured by value, as the dataset goes on using the filter
    // after this method ends.
    cdsCHAGenerico.setFilter([tipo, campo](const Record& r) { return r.value(campo).toString() == tipo; });
    // The filter can change the current link without a reading, so the specialists and actions are
    // brought into line by hand.
    cdsCHAGenericoAfterScroll();
}

void TfraOcupacaoFuncoes::abreEspecialistas()
{
    // Closed before the page is tested, so the skills page never keeps the specialists of a
    // knowledge link.
    cdsCHAEspecialista.close();
    if (pgcFuncoes->currentWidget() != tabConhecimento)
        return;
    // An empty knowledge list gives 0 here and -1 below, so the specialist list is still opened,
    // just for no link.
    const qint64 ligacao = chaveOcupacaoFuncoes(cdsCHAGenerico, QStringLiteral("AreaAtividadeCHAGenericoID"));
    cdsCHAEspecialista.setParam(QStringLiteral("AreaAtividadeCHAGenericoID"), ligacao > 0 ? ligacao : -1);
    AbreDataSetEmpresa(cdsCHAEspecialista);
}

void TfraOcupacaoFuncoes::cdsCHAGenericoAfterScroll()
{
    // The specialist list follows the selected knowledge link on "Conhecimentos" only.
    abreEspecialistas();
    atualizaAcoes();
}

void TfraOcupacaoFuncoes::actInserirCHAExecute()
{
    const qint64 funcao = AreaAtividadeID();
    if (funcao <= 0)
        return;
    // Held by pointer so that the wait cursor covers only the building of the dialog and is gone
    // before the user works in it.
    std::unique_ptr<TfrmCHAAdd> adicao;
    {
        CursorGuard ampulheta;
        adicao = std::make_unique<TfrmCHAAdd>(this, false, funcao);
    }
    adicao->exec();
    // The dialog is destroyed before the lists are read again.
    adicao.reset();
    // abreCHA leaves an open list as it is, so both are closed here to make the new attachments
    // appear.
    cdsCHAEspecialista.close();
    cdsCHAGenerico.close();
    abreCHA();
}

// A removal after its question, through the attachment operations of the wizard created
// unseen for the function (only the operation's statements run); then the lists are read again.
void TfraOcupacaoFuncoes::removeCHA(const DataSet& lista, const QString& pergunta,
                                    const std::function<bool(TfrmCHAAdd&)>& operacao)
{
    // The question is asked only when there is a row to remove, and a "no" leaves everything
    // untouched.
    if (!lista.isOpen() || lista.isEmpty() || !Mensagem::pergunta(pergunta, this))
        return;
    TfrmCHAAdd remocao(this, true, AreaAtividadeID());
    if (!operacao(remocao))
        Mensagem::atencao(QStringLiteral("Ocorreu um erro ao excluir."), this);
    // Read again after a failure as well, so the page shows what is really stored. Refreshing the
    // links also serves a specialist removal, because the handler below reopens the specialist
    // list.
    cdsCHAGenerico.refresh();
    cdsCHAGenericoAfterScroll();
}

void TfraOcupacaoFuncoes::actRemoverGenericoExecute()
{
    // With the specialist links under it (never left pointing at nothing).
    removeCHA(cdsCHAGenerico,
              QStringLiteral("Tem certeza que deseja excluir o conhecimento genérico selecionado?\r\r"
                             "Obs. Caso o conhecimento faça parte da matriz, será inserido novamente."),
              [this](TfrmCHAAdd& d) {
                  // The keys are read when the operation runs, after the answer and before any
                  // refresh, so they are those of the row the user was asked about.
                  return d.ExcluirConhecimentoGenerico(AreaAtividadeID(),
                                                       cdsCHAGenerico.value(QStringLiteral("GenericoCHAID")).toLongLong());
              });
}

void TfraOcupacaoFuncoes::actRemoverEspecialistaExecute()
{
    // The specialist list is the one passed, so the check for an empty list looks at the
    // specialists and not at the knowledge above them.
    removeCHA(cdsCHAEspecialista, QStringLiteral("Tem certeza que deseja excluir o conhecimento especialista selecionado?"),
              [this](TfrmCHAAdd& d) {
                  // A specialist attachment is identified by two keys: the knowledge link it sits
                  // under, from the current row of the upper list, and the specialist item itself.
                  return d.ExcluirConhecimentoEspecialista(
                      cdsCHAGenerico.value(QStringLiteral("AreaAtividadeCHAGenericoID")).toLongLong(),
                      cdsCHAEspecialista.value(QStringLiteral("EspecialistaCHAID")).toLongLong());
              });
}

void TfraOcupacaoFuncoes::actRemoverHabilidadeExecute()
{
    // A skill is a row of the same table as a knowledge item and differs only in Tipo, so the
    // generic operation removes it; the filter on this page makes the current row a skill.
    removeCHA(cdsCHAGenerico, QStringLiteral("Tem certeza que deseja excluir a habilidade selecionada?"),
              [this](TfrmCHAAdd& d) {
                  return d.ExcluirConhecimentoGenerico(AreaAtividadeID(),
                                                       cdsCHAGenerico.value(QStringLiteral("GenericoCHAID")).toLongLong());
              });
}
