/*
 * Runs the career-plan page of a job title: the grid of levels, and for the selected level its
 * experiences, trainings, education and functions. The editor opens the company-wide lists once,
 * and filtraNiveis then narrows the levels to the current title and hands over to filtraDetalhes,
 * which narrows the details to the current level. Scrolling, cancelling, changing tab and
 * finishing a command lead back to filtraDetalhes, so the selected row of cdsPlanoCarreira is the
 * state the rest follows. Levels are edited in the grid, checked before the post and sent right
 * after it, while detail rows are changed by dialogs or direct deletes and then read again.
 */
#include "jobs/carreira/ufraOcupacaoPlanoCarreira.h"

#include "ui_ufraOcupacaoPlanoCarreira.h"

#include "core/acesso/uAcesso.h"
#include "core/Utils.h"
#include "core/base/uBotoesAcoes.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "platform/ui/editors/EditorGrade.h"
#include "jobs/carreira/RegraNivelPlano.h"
#include "jobs/carreira/RelatorioPromocao.h"
#include "jobs/carreira/uFuncoesNivel.h"
#include "jobs/carreira/ufraOcupacaoFuncaoCHR.h"
#include "jobs/carreira/ufrmAddGrauInstrucao.h"
#include "jobs/carreira/ufraResultadoPesquisa.h"
#include "jobs/carreira/ufrmAddTreinamentoPlano.h"
#include "jobs/estrutura/uExclusaoEstrutura.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "jobs/relatorios/cargos/ufrmRelDescCargo.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ReconcileDialog.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using platform::Money;
using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Mensagem;

namespace {

// Keeps an empty field apart from a typed zero: null gives nullopt, 0 gives 0. The level rule
// receives both cases as they are.
std::optional<int> inteiro(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

// An absent amount becomes a null QVariant, so the field is emptied rather than set to zero.
QVariant numero(const std::optional<Money>& m)
{
    // The grid's money fields hold the amount's nearest double, which reads back exactly.
    return m ? QVariant(double(m->units()) / double(Money::Scale)) : QVariant();
}

// Shows only the rows of a level (none for a level not saved yet).
void filtraPeloNivel(DataSet& ds, qint64 nivel)
{
    // The page can be filtered before its lists are open, for example by the first atualizaAcoes
    // or a title change, so a closed list is left alone.
    if (!ds.isOpen())
        return;
    // The field index is looked up once and captured by value, because the filter outlives this
    // call and runs per record.
    const int campo = ds.fieldIndex(QStringLiteral("TituloPlanoCarreiraID"));
    // The test nivel > 0 matters because a null key converts to 0: without it, a row with no level
    // would match "no level selected".
    ds.setFilter([nivel, campo](const Record& r) { return nivel > 0 && r.value(campo).toLongLong() == nivel; });
}

} // namespace

// Sets up the four data sets before the grids are bound to them, then the hooks and actions, and
// last the first state of the actions. The data sets are members and also Qt children of the page,
// which the destructor has to take into account.
TfraOcupacaoPlanoCarreira::TfraOcupacaoPlanoCarreira(TfrmOcupacao& editor, QWidget* parent)
    : TPaginaOcupacao(editor, parent), cdsPlanoCarreira(this), cdsPlanoCarreiraBE(this), cdsPlanoCarreiraTreinamento(this),
      cdsPlanoCarreiraInstrucao(this), ui(std::make_unique<Ui::TfraOcupacaoPlanoCarreira>())
{
    for (DataSet* ds : {&cdsPlanoCarreira, &cdsPlanoCarreiraBE, &cdsPlanoCarreiraTreinamento, &cdsPlanoCarreiraInstrucao})
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());

    cdsPlanoCarreira.setObjectName(QStringLiteral("cdsPlanoCarreira"));
    cdsPlanoCarreira.setCommandText(carreira::SqlNiveis());
    // The one data set here with an update table: levels are posted and applied through it, while
    // the detail lists are read-only and change through other calls.
    cdsPlanoCarreira.setUpdateTable(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"));
    cdsPlanoCarreira.addField(QStringLiteral("TituloPlanoCarreiraID"), FieldType::Integer).visible = false;
    cdsPlanoCarreira.addField(QStringLiteral("TituloID"), FieldType::Integer).visible = false;
    cdsPlanoCarreira.addField(QStringLiteral("Ordem"), FieldType::Integer).label = QStringLiteral("Ordem");
    cdsPlanoCarreira.addField(QStringLiteral("Titulo"), FieldType::String, 300).label = QStringLiteral("Título");
    cdsPlanoCarreira.addField(QStringLiteral("SalarioInicio"), FieldType::Currency).label = QStringLiteral("Salário Início");
    platform::db::Field& reajuste = cdsPlanoCarreira.addField(QStringLiteral("ReajusteMax"), FieldType::Float);
    reajuste.label = QStringLiteral("% Reajuste Máx.");
    reajuste.displayFormat = QStringLiteral("#,##0.00");
    cdsPlanoCarreira.addField(QStringLiteral("SalarioFim"), FieldType::Currency).label = QStringLiteral("Salário Final");
    cdsPlanoCarreira.addField(QStringLiteral("Mes"), FieldType::Integer).label = QStringLiteral("Tempo de Cargo Min. (Mês)");
    cdsPlanoCarreira.addField(QStringLiteral("MesFim"), FieldType::Integer).label = QStringLiteral("Tempo de Cargo Máx. (Mês)");
    // Ordem gives the sequence of the career steps, so the grid shows them from the first level to
    // the last.
    cdsPlanoCarreira.sortBy(QStringLiteral("Ordem"));

    cdsPlanoCarreiraBE.setObjectName(QStringLiteral("cdsPlanoCarreiraBE"));
    cdsPlanoCarreiraBE.setCommandText(carreira::SqlExperienciasDosNiveis());
    cdsPlanoCarreiraBE.addField(QStringLiteral("TituloPlanoCarreiraBEID"), FieldType::Integer).visible = false;
    cdsPlanoCarreiraBE.addField(QStringLiteral("TituloPlanoCarreiraID"), FieldType::Integer).visible = false;
    cdsPlanoCarreiraBE.addField(QStringLiteral("BaseExperienciaID"), FieldType::Integer).visible = false;
    cdsPlanoCarreiraBE.addField(QStringLiteral("Experiencia"), FieldType::String, 200).label = QStringLiteral("Experiência");
    cdsPlanoCarreiraBE.setReadOnly(true); // changed only by the selector and the delete command
    cdsPlanoCarreiraBE.sortBy(QStringLiteral("Experiencia"));

    // Unlike the other two detail lists, this one is read for a single level through a parameter,
    // so a change of level means reading it again instead of filtering it.
    cdsPlanoCarreiraTreinamento.setObjectName(QStringLiteral("cdsPlanoCarreiraTreinamento"));
    cdsPlanoCarreiraTreinamento.setCommandText(carreira::SqlTreinamentosDoNivel());
    cdsPlanoCarreiraTreinamento.addField(QStringLiteral("TituloPlanoCarreiraTreinamentoID"), FieldType::Integer).visible = false;
    cdsPlanoCarreiraTreinamento.addField(QStringLiteral("TituloPlanoCarreiraID"), FieldType::Integer).visible = false;
    cdsPlanoCarreiraTreinamento.addField(QStringLiteral("Titulo"), FieldType::String, 300).label = QStringLiteral("Treinamento");
    cdsPlanoCarreiraTreinamento.setReadOnly(true);
    cdsPlanoCarreiraTreinamento.sortBy(QStringLiteral("Titulo"));
    // Level 0 stands for "none selected", matching what TituloPlanoCarreiraID answers in that
    // case.
    cdsPlanoCarreiraTreinamento.setParam(QStringLiteral("TituloPlanoCarreiraID"), 0);

    cdsPlanoCarreiraInstrucao.setObjectName(QStringLiteral("cdsPlanoCarreiraInstrucao"));
    cdsPlanoCarreiraInstrucao.setCommandText(carreira::SqlInstrucaoDosNiveis());
    cdsPlanoCarreiraInstrucao.addField(QStringLiteral("TituloPlanoCarreiraInstrucaoID"), FieldType::Integer).visible = false;
    cdsPlanoCarreiraInstrucao.addField(QStringLiteral("TituloPlanoCarreiraID"), FieldType::Integer).visible = false;
    cdsPlanoCarreiraInstrucao.addField(QStringLiteral("CategoriaID"), FieldType::Integer).visible = false;
    cdsPlanoCarreiraInstrucao.addField(QStringLiteral("Titulo"), FieldType::String, 150).label = QStringLiteral("Categoria");
    cdsPlanoCarreiraInstrucao.addField(QStringLiteral("Status"), FieldType::String, 15).label = QStringLiteral("Status");
    cdsPlanoCarreiraInstrucao.setReadOnly(true);
    cdsPlanoCarreiraInstrucao.sortBy(QStringLiteral("Titulo"));

    // The widgets exist from here on, so the pointers below can be taken from ui and later code
    // can use them without going through it.
    ui->setupUi(this);
    pgcPlanoCarreira = ui->pgcPlanoCarreira;
    tabPlano = ui->tabPlano;
    tabFuncaoCHR = ui->tabFuncaoCHR;
    tabExperiencia = ui->tabExperiencia;
    tabTreinamento = ui->tabTreinamento;
    tabGrauInstrucao = ui->tabGrauInstrucao;
    dbgPlanoCarreira = ui->dbgPlanoCarreira;
    dbgExperiencia = ui->dbgExperiencia;
    dbgTreinamento = ui->dbgTreinamento;
    dbgGrauInstrucao = ui->dbgGrauInstrucao;
    lblExperiencia = ui->lblExperiencia;
    lblTreinamento = ui->lblTreinamento;
    lblGrauInstrucao = ui->lblGrauInstrucao;
    // The sub-page gets functions rather than values, so it asks for the level that is current at
    // the moment of the call. It is created without a parent and gets one when the layout takes
    // it.
    fraFuncaoCHR = new TfraOcupacaoFuncaoCHR(
        m_editor, [this] { return TituloPlanoCarreiraID(); }, [this] { return NomePlano(); });
    // The form's placeholder label gives up its place before the real sub-page is added to the
    // same layout.
    delete ui->lblFuncaoCHRPendente;
    tabFuncaoCHR->layout()->addWidget(fraFuncaoCHR);
    actNovoPlano = ui->actNovoPlano;
    actSalvarPlano = ui->actSalvarPlano;
    actCancelarPlano = ui->actCancelarPlano;
    actExcluirPlano = ui->actExcluirPlano;
    actRelatorioPlano = ui->actRelatorioPlano;
    actPesquisaSalarial = ui->actPesquisaSalarial;
    actAdicionarExperiencia = ui->actAdicionarExperiencia;
    actExcluirExperiencia = ui->actExcluirExperiencia;
    actRelatorioPromocao = ui->actRelatorioPromocao;
    actNovoTreinamento = ui->actNovoTreinamento;
    actExcluirTreinamento = ui->actExcluirTreinamento;
    actAdicionarGrauInstrucao = ui->actAdicionarGrauInstrucao;
    actExcluirGrauInstrucao = ui->actExcluirGrauInstrucao;
    LigaBotoesAsAcoes(this, Qt::ToolButtonTextOnly);

    fraPesquisa = new TfraResultadoPesquisa(ui->tabPlano);
    ui->layPlano->addWidget(fraPesquisa);
    connect(actPesquisaSalarial, &QAction::triggered, this,
            [this] { m_editor.Executa([this] { actPesquisaSalarialExecute(); }); });

    dbgPlanoCarreira->setDataSet(&cdsPlanoCarreira);
    dbgPlanoCarreira->dataSetModel()->setColumns({QStringLiteral("Ordem"), QStringLiteral("Titulo"),
                                                  QStringLiteral("SalarioInicio"), QStringLiteral("ReajusteMax"),
                                                  QStringLiteral("SalarioFim"), QStringLiteral("Mes"), QStringLiteral("MesFim")});
    dbgExperiencia->setDataSet(&cdsPlanoCarreiraBE);
    dbgExperiencia->dataSetModel()->setColumns({QStringLiteral("Experiencia")});
    dbgTreinamento->setDataSet(&cdsPlanoCarreiraTreinamento);
    dbgTreinamento->dataSetModel()->setColumns({QStringLiteral("Titulo")});
    dbgGrauInstrucao->setDataSet(&cdsPlanoCarreiraInstrucao);
    dbgGrauInstrucao->dataSetModel()->setColumns({QStringLiteral("Titulo"), QStringLiteral("Status")});
    for (platform::ui::Grid* g : {dbgExperiencia, dbgTreinamento, dbgGrauInstrucao})
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // These hooks carry an edit from start to end: defaults on a new row, the rule before the
    // post, the sending after it, and the details whenever the current row moves.
    cdsPlanoCarreira.onNewRecord = [this](DataSet&) { cdsPlanoCarreiraNewRecord(); };
    cdsPlanoCarreira.beforePost = [this](DataSet&) { cdsPlanoCarreiraBeforePost(); };
    cdsPlanoCarreira.afterPost = [this](DataSet&) { cdsPlanoCarreiraAfterPost(); };
    cdsPlanoCarreira.afterScroll = [this](DataSet&) { cdsPlanoCarreiraAfterScroll(); };
    // While a level is being inserted its key counts as 0 and the details are empty, so a cancel
    // has to filter them again for the row that is current afterwards.
    cdsPlanoCarreira.afterCancel = [this](DataSet&) { cdsPlanoCarreiraAfterScroll(); };
    cdsPlanoCarreira.onApplyError = platform::ui::ReconcileDialog::handler(this);

    // Connects an action to a method of the page, run through the editor's Executa. The method
    // pointer is captured by value, since the connection outlives this constructor.
    const auto executa = [this](QAction* acao, void (TfraOcupacaoPlanoCarreira::*metodo)()) {
        connect(acao, &QAction::triggered, this, [this, metodo] { m_editor.Executa([this, metodo] { (this->*metodo)(); }); });
    };
    executa(actNovoPlano, &TfraOcupacaoPlanoCarreira::actNovoPlanoExecute);
    // The commands take (or drop) what is typed in the grid's open cell first.
    connect(actSalvarPlano, &QAction::triggered, this, [this] {
        m_editor.Executa([this] {
            // The open cell is closed with its text kept, and before the post, so that the value
            // being typed is part of the record the rule checks.
            FechaEditorGrade(dbgPlanoCarreira, true);
            cdsPlanoCarreira.post();
        });
    });
    connect(actCancelarPlano, &QAction::triggered, this, [this] {
        m_editor.Executa([this] {
            // Here the open cell is closed with its text dropped, so that it cannot write into the
            // record that is about to be cancelled.
            FechaEditorGrade(dbgPlanoCarreira, false);
            cdsPlanoCarreira.cancel();
        });
    });
    executa(actExcluirPlano, &TfraOcupacaoPlanoCarreira::actExcluirPlanoExecute);
    executa(actAdicionarExperiencia, &TfraOcupacaoPlanoCarreira::actAdicionarExperienciaExecute);
    executa(actExcluirExperiencia, &TfraOcupacaoPlanoCarreira::actExcluirExperienciaExecute);
    executa(actRelatorioPromocao, &TfraOcupacaoPlanoCarreira::actRelatorioPromocaoExecute);
    connect(actRelatorioPlano, &QAction::triggered, this, [this] { ImprimeDescricaoCargo(this, TituloPlanoCarreiraID()); });
    executa(actNovoTreinamento, &TfraOcupacaoPlanoCarreira::actNovoTreinamentoExecute);
    executa(actExcluirTreinamento, &TfraOcupacaoPlanoCarreira::actExcluirTreinamentoExecute);
    executa(actAdicionarGrauInstrucao, &TfraOcupacaoPlanoCarreira::actAdicionarGrauInstrucaoExecute);
    executa(actExcluirGrauInstrucao, &TfraOcupacaoPlanoCarreira::actExcluirGrauInstrucaoExecute);

    // Whether a command is available depends on list contents and edit state, so the actions are
    // worked out again when a list is opened, edited or gains or loses a row.
    for (DataSet* ds : {&cdsPlanoCarreira, &cdsPlanoCarreiraBE, &cdsPlanoCarreiraTreinamento, &cdsPlanoCarreiraInstrucao}) {
        connect(ds, &DataSet::stateChanged, this, &TfraOcupacaoPlanoCarreira::atualizaAcoes);
        connect(ds, &DataSet::resetDone, this, &TfraOcupacaoPlanoCarreira::atualizaAcoes);
        connect(ds, &DataSet::rowInserted, this, &TfraOcupacaoPlanoCarreira::atualizaAcoes);
        connect(ds, &DataSet::rowRemoved, this, &TfraOcupacaoPlanoCarreira::atualizaAcoes);
    }
    // The first function can refuse the change of tab by answering false; the second runs once the
    // new page is current.
    platform::ui::onUserTabChange(
        pgcPlanoCarreira, [this](int, int para) { return pgcPlanoCarreiraChanging(para); },
        [this](int) { pgcPlanoCarreiraChange(); });
    // The lists are still closed at this point, so this turns off the commands that need a level.
    atualizaAcoes();
}

TfraOcupacaoPlanoCarreira::~TfraOcupacaoPlanoCarreira()
{
    // The child widgets, with grids bound to these data sets, go first while the data sets still
    // exist. The data sets are spared because they are members: deleting them as children as well
    // would destroy them twice.
    platform::ui::deleteChildrenExcept(
        this, {&cdsPlanoCarreira, &cdsPlanoCarreiraBE, &cdsPlanoCarreiraTreinamento, &cdsPlanoCarreiraInstrucao});
}

// --- state ------------------------------------------------------------------------------

qint64 TfraOcupacaoPlanoCarreira::TituloPlanoCarreiraID() const
{
    // Answers 0 for a closed or empty list and for a level still being inserted, which has no
    // stored key yet. A saved level under edit keeps its key, so callers that must exclude editing
    // test that themselves.
    if (!cdsPlanoCarreira.isOpen() || cdsPlanoCarreira.isEmpty() || cdsPlanoCarreira.state() == DataSet::State::Insert)
        return 0;
    return cdsPlanoCarreira.value(QStringLiteral("TituloPlanoCarreiraID")).toLongLong();
}

QString TfraOcupacaoPlanoCarreira::NomePlano() const
{
    // A level being inserted is not excluded here, unlike in TituloPlanoCarreiraID, so the name
    // can be present while the key is 0.
    if (!cdsPlanoCarreira.isOpen() || cdsPlanoCarreira.isEmpty())
        return {};
    return cdsPlanoCarreira.value(QStringLiteral("Titulo")).toString();
}

// Puts the cursor on a field of the current level; does nothing when the list is closed, has no
// current row or the grid has no column for the field.
void TfraOcupacaoPlanoCarreira::FocaCampo(const QString& campo)
{
    const int coluna = dbgPlanoCarreira->dataSetModel()->columnOfField(campo);
    if (!cdsPlanoCarreira.isOpen() || cdsPlanoCarreira.currentRow() < 0 || coluna < 0)
        return;
    const QModelIndex celula = dbgPlanoCarreira->dataSetModel()->index(cdsPlanoCarreira.currentRow(), coluna);
    dbgPlanoCarreira->setFocus();
    dbgPlanoCarreira->setCurrentIndex(celula);
    // The cell editor is opened just for a row already in edit or insert, so focusing a field does
    // not by itself start an edit.
    if (cdsPlanoCarreira.isEditing())
        dbgPlanoCarreira->edit(celula);
}

// --- the editor's calls ---------------------------------------------------------------------

void TfraOcupacaoPlanoCarreira::abreListas()
{
    // The trainings are not opened here: they depend on a level and are read by abreTreinamentos
    // when their page shows.
    AbreDataSetEmpresa(cdsPlanoCarreira);
    AbreDataSetEmpresa(cdsPlanoCarreiraBE);
    AbreDataSetEmpresa(cdsPlanoCarreiraInstrucao);
    // The function lists are opened before the filtering below, which reaches them through
    // filtraDetalhes and nivelSelecionado.
    fraFuncaoCHR->abreListas();
    filtraNiveis();
}

void TfraOcupacaoPlanoCarreira::tituloSelecionado()
{
    // A survey result still on screen belongs to the title that was selected before.
    fraPesquisa->hide();
    filtraNiveis();
}

void TfraOcupacaoPlanoCarreira::mostrada()
{
    fraPesquisa->hide();
    filtraNiveis();
    // The page comes up on the level grid, whichever sub-page was open last.
    mostraPlano();
}

void TfraOcupacaoPlanoCarreira::gravaEdicao()
{
    if (!cdsPlanoCarreira.isOpen())
        return;
    // The open cell is taken into the record first; checkBrowseMode then settles the row. If the
    // level rule refuses it, the Abort passes through to the caller.
    FechaEditorGrade(dbgPlanoCarreira, true);
    cdsPlanoCarreira.checkBrowseMode();
}

void TfraOcupacaoPlanoCarreira::gravaPendentes()
{
    if (!cdsPlanoCarreira.isOpen())
        return;
    gravaEdicao();
    // Changes can still be pending after the post, because enviaNiveis simply returns when the
    // sending was refused. They are tried once more here, and a second refusal aborts, so the
    // caller does not go on as if the levels were stored.
    if (cdsPlanoCarreira.hasPendingChanges() && !cdsPlanoCarreira.applyUpdates(-1).ok())
        throw platform::Abort{}; // the reconcile dialog showed it
}

// --- levels ---------------------------------------------------------------------------------

void TfraOcupacaoPlanoCarreira::filtraNiveis()
{
    if (cdsPlanoCarreira.isOpen()) {
        const qint64 titulo = m_editor.TituloID();
        const int campo = cdsPlanoCarreira.fieldIndex(QStringLiteral("TituloID"));
        // currentRow is a position in the visible list, while the filter compares record numbers,
        // hence rowIndex. The value -1 means no row is being typed and matches no record.
        const int editando = cdsPlanoCarreira.isEditing() ? cdsPlanoCarreira.rowIndex(cdsPlanoCarreira.currentRow()) : -1;
        // The row being typed stays in the list until it is posted or cancelled.
        cdsPlanoCarreira.setFilter([titulo, campo, editando](const Record& r) {
            return r.row() == editando || (titulo > 0 && r.value(campo).toLongLong() == titulo);
        });
        // The visible rows have just changed, so the widths are fitted to the new contents.
        dbgPlanoCarreira->adjustColumnWidths();
    }
    // Runs even when the level list is closed, so that captions, detail lists and actions also
    // reflect "no level".
    filtraDetalhes();
}

void TfraOcupacaoPlanoCarreira::filtraDetalhes()
{
    // Key and name are read once, so the captions and filters below refer to the same level.
    const qint64 nivel = TituloPlanoCarreiraID();
    const QString nome = NomePlano();
    lblExperiencia->setText(QStringLiteral("  Experiências do Plano de Carreira:  ") + nome);
    lblTreinamento->setText(QStringLiteral("  Treinamentos do Plano de Carreira:  ") + nome);
    lblGrauInstrucao->setText(QStringLiteral("  Grau de Instrução do Plano de Carreira:  ") + nome);
    filtraPeloNivel(cdsPlanoCarreiraBE, nivel);
    filtraPeloNivel(cdsPlanoCarreiraInstrucao, nivel);
    // Takes no argument: the sub-page asks for the level through the functions given to its
    // constructor.
    fraFuncaoCHR->nivelSelecionado();
    // With the training page on screen the list is read at once. Otherwise a list read for another
    // level is closed: one opened for level 7 is dropped when level 9 becomes current, and kept if
    // level 7 is still current.
    if (pgcPlanoCarreira->currentWidget() == tabTreinamento)
        abreTreinamentos();
    else if (cdsPlanoCarreiraTreinamento.isOpen() && cdsPlanoCarreiraTreinamento.param(QStringLiteral("TituloPlanoCarreiraID")).toLongLong() != nivel)
        cdsPlanoCarreiraTreinamento.close(); // read again when its page shows
    // Comes last because several commands depend on whether the lists filtered above have rows
    // left.
    atualizaAcoes();
}

void TfraOcupacaoPlanoCarreira::abreTreinamentos()
{
    // Closed before the parameter changes, so that the next opening reads the rows of the new
    // level and not those of the previous one.
    cdsPlanoCarreiraTreinamento.close();
    cdsPlanoCarreiraTreinamento.setParam(QStringLiteral("TituloPlanoCarreiraID"), TituloPlanoCarreiraID());
    AbreDataSetEmpresa(cdsPlanoCarreiraTreinamento);
    dbgTreinamento->adjustColumnWidths();
}

void TfraOcupacaoPlanoCarreira::mostraPlano()
{
    // Works from the outermost tab inwards, so the level grid ends up visible from wherever the
    // user was. A refused level relies on this to bring its faulty field into view.
    m_editor.pgcOcupacao->setCurrentWidget(m_editor.tabDetalhe);
    m_editor.pgcDetalhe->setCurrentWidget(m_editor.tabCargosPlano);
    m_editor.pgcCargos->setCurrentWidget(m_editor.tabPlanoCarreira);
    pgcPlanoCarreira->setCurrentWidget(tabPlano);
}

void TfraOcupacaoPlanoCarreira::actNovoPlanoExecute()
{
    // A level needs the key of its title, so nothing is added while the title has none.
    if (m_editor.TituloID() <= 0)
        return;
    // append runs cdsPlanoCarreiraNewRecord, which fills the title and the order. The row is then
    // in insert state, so FocaCampo opens the Titulo cell for typing.
    cdsPlanoCarreira.append();
    FocaCampo(QStringLiteral("Titulo"));
}

void TfraOcupacaoPlanoCarreira::cdsPlanoCarreiraNewRecord()
{
    const qint64 titulo = m_editor.TituloID();
    const int campo = cdsPlanoCarreira.fieldIndex(QStringLiteral("TituloID"));
    int niveis = 0;
    // The title is compared row by row because the filter also lets through a row under edit,
    // whatever its title.
    for (int r = 0; r < cdsPlanoCarreira.recordCount(); ++r)
        if (cdsPlanoCarreira.value(r, campo).toLongLong() == titulo)
            ++niveis;
    // Set after the count, so the new row is not counted as one of the existing levels.
    cdsPlanoCarreira.setValue(campo, titulo);
    // The order comes from the number of levels, not from the highest Ordem: a title with three
    // levels gives the new one 4.
    cdsPlanoCarreira.setValue(QStringLiteral("Ordem"), niveis + 1);
}

// Hands the typed values to the level rule, writes back what it derived and stops the post if it
// refuses. Nothing reaches the database from here; that happens in the after-post hook.
void TfraOcupacaoPlanoCarreira::cdsPlanoCarreiraBeforePost()
{
    DataSet& ds = cdsPlanoCarreira;
    carreira::ValoresNivel nivel;
    nivel.Ordem = inteiro(ds.value(QStringLiteral("Ordem")));
    nivel.Titulo = ds.value(QStringLiteral("Titulo")).toString();
    nivel.SalarioInicio = Money::fromDatabase(ds.value(QStringLiteral("SalarioInicio")));
    nivel.SalarioFim = Money::fromDatabase(ds.value(QStringLiteral("SalarioFim")));
    // The percentage is carried in the same fixed-point type as the salaries, so the comparisons
    // below are between exact values and not doubles.
    nivel.ReajusteMax = Money::fromDatabase(ds.value(QStringLiteral("ReajusteMax")));
    nivel.Mes = inteiro(ds.value(QStringLiteral("Mes")));
    nivel.MesFim = inteiro(ds.value(QStringLiteral("MesFim")));

    const carreira::ResultadoRegraNivel resultado = carreira::RegraNivelPlanoCarreira(nivel);
    // What the derivation gave stays on the level, refused or not.
    if (resultado.Valores.SalarioFim != nivel.SalarioFim)
        ds.setValue(QStringLiteral("SalarioFim"), numero(resultado.Valores.SalarioFim));
    // Written only when the rule changed the value, so a field the user typed and the rule
    // accepted is left untouched.
    if (resultado.Valores.ReajusteMax != nivel.ReajusteMax)
        ds.setValue(QStringLiteral("ReajusteMax"), numero(resultado.Valores.ReajusteMax));
    // The message comes first, then the page is brought up and the refused field focused. The row
    // is still being edited, so FocaCampo also reopens its cell for correction.
    if (const auto& recusa = resultado.Recusa) {
        Mensagem::atencao(recusa->Mensagem, this);
        mostraPlano();
        FocaCampo(recusa->Campo);
        // Stops the post, which leaves the level in edit with its values. The callers see an Abort
        // and need no message of their own.
        throw platform::Abort{};
    }
}

void TfraOcupacaoPlanoCarreira::cdsPlanoCarreiraAfterPost()
{
    CursorGuard ampulheta;
    // A level is sent as soon as it is posted, not gathered with others until the editor saves.
    enviaNiveis();
}

// Sends the levels' pending changes and reads the list again on success.
void TfraOcupacaoPlanoCarreira::enviaNiveis()
{
    if (!cdsPlanoCarreira.hasPendingChanges())
        return;
    // The refused change stays pending, and without the refresh below what was typed is kept;
    // gravaPendentes sends it again.
    if (!cdsPlanoCarreira.applyUpdates(-1).ok())
        return; // refused: the reconcile dialog showed it
    cdsPlanoCarreira.refresh();
    // The list was read anew, so the title filter is set again, and with it the details of the row
    // that is current now.
    filtraNiveis();
}

void TfraOcupacaoPlanoCarreira::cdsPlanoCarreiraAfterScroll()
{
    filtraDetalhes();
}

// --- sub-pages ------------------------------------------------------------------------------

bool TfraOcupacaoPlanoCarreira::pgcPlanoCarreiraChanging(int)
{
    // The sub-pages work on a saved level of the title.
    try {
        // Settles the level being typed before its sub-pages can be used, since they attach rows
        // to the key of a saved level.
        gravaEdicao();
    } catch (const platform::Abort&) {
        // The reason was already shown where the Abort was thrown; answering false keeps the user
        // on the level.
        return false;
    } catch (const std::exception& e) {
        // This check runs outside the editor's Executa, so other errors are shown here and also
        // keep the current tab.
        Mensagem::aviso(e, this);
        return false;
    }
    // With no level to work on, the tab change is refused and the level grid stays in front.
    return cdsPlanoCarreira.isOpen() && !cdsPlanoCarreira.isEmpty();
}

void TfraOcupacaoPlanoCarreira::pgcPlanoCarreiraChange()
{
    m_editor.Executa([this] {
        if (pgcPlanoCarreira->currentWidget() == tabTreinamento)
            abreTreinamentos();
        filtraDetalhes();
        // Called after the details are filtered, so the sub-page shows itself with the current
        // level already applied.
        if (pgcPlanoCarreira->currentWidget() == tabFuncaoCHR)
            fraFuncaoCHR->mostrada();
    });
}

void TfraOcupacaoPlanoCarreira::atualizaAcoes()
{
    const bool aberto = cdsPlanoCarreira.isOpen();
    const bool gravavel = !m_editor.SomenteLeitura();
    const bool titulo = m_editor.TituloID() > 0;
    // False while a level is being typed, even a saved one, so the detail commands and the
    // deletion wait until the edit is posted or cancelled.
    const bool nivel = TituloPlanoCarreiraID() > 0 && !cdsPlanoCarreira.isEditing();
    HabilitaAcao(actNovoPlano, aberto && titulo && gravavel && !cdsPlanoCarreira.readOnly());
    HabilitaAcao(actSalvarPlano, cdsPlanoCarreira.isEditing());
    HabilitaAcao(actCancelarPlano, cdsPlanoCarreira.isEditing());
    HabilitaAcao(actAdicionarExperiencia, nivel && gravavel);
    HabilitaAcao(actExcluirExperiencia, nivel && gravavel && cdsPlanoCarreiraBE.isOpen() && !cdsPlanoCarreiraBE.isEmpty());
    // The two reports only read, so they leave out the test for a writable editor that the adding
    // and deleting commands have.
    HabilitaAcao(actRelatorioPromocao, nivel && cdsPlanoCarreiraBE.isOpen() && !cdsPlanoCarreiraBE.isEmpty());
    HabilitaAcao(actRelatorioPlano, nivel);
    HabilitaAcao(actNovoTreinamento, nivel && gravavel);
    HabilitaAcao(actExcluirTreinamento,
                 nivel && gravavel && cdsPlanoCarreiraTreinamento.isOpen() && !cdsPlanoCarreiraTreinamento.isEmpty());
    HabilitaAcao(actAdicionarGrauInstrucao, nivel && gravavel);
    HabilitaAcao(actExcluirGrauInstrucao,
                 nivel && gravavel && cdsPlanoCarreiraInstrucao.isOpen() && !cdsPlanoCarreiraInstrucao.isEmpty());
    // The salary survey shows for catalogue copies of the survey's families (re-evaluated as
    // the family changes); the access rights may have taken it away.
    const DataSet& familias = m_editor.cdsFamilia;
    // The open and non-empty tests come first because the family's fields are read further on in
    // the same condition.
    const bool pesquisa = familias.isOpen() && !familias.isEmpty() && !actPesquisaSalarial->property(kSemAcesso).toBool()
        && MostraConsultaPesquisaSalarial(familias.value(QStringLiteral("ExibirPesquisaSalario")).toBool(),
                                          familias.value(QStringLiteral("FamiliaIDPai")).toLongLong());
    actPesquisaSalarial->setVisible(pesquisa);
    // Visibility follows the family, availability also the title: with a matching family but no
    // saved title, the command is shown and disabled.
    HabilitaAcao(actPesquisaSalarial, pesquisa && m_editor.TituloID() > 0);
    HabilitaAcao(actExcluirPlano, nivel && gravavel);
}

void TfraOcupacaoPlanoCarreira::actPesquisaSalarialExecute()
{
    if (!dm || m_editor.TituloID() <= 0)
        return;
    // The same catalogue title in the other companies of the survey group; a title of the
    // company's own (no catalogue source) has no result.
    const qint64 catalogo = m_editor.cdsTitulo.value(QStringLiteral("TituloIDPai")).toLongLong();
    CursorGuard ampulheta;
    // The result appears below the level grid and stays until the title changes or the page is
    // shown again, when it is hidden.
    fraPesquisa->Mostra(hosted::ResultadoPesquisaSalarialTitulo(dm->sqlConnMSSQL(), dm->EmpresaID, catalogo));
}

// --- experiences ----------------------------------------------------------------------------

void TfraOcupacaoPlanoCarreira::actAdicionarExperienciaExecute()
{
    const qint64 nivel = TituloPlanoCarreiraID();
    if (nivel <= 0)
        return;
    // The recruitment's experience selection (through the registry).
    if (!MostraDialogo(QStringLiteral("TfrmSelectBaseExperiencia"), this,
                       {{QStringLiteral("CriterioAvaliacaoID"), 0}, {QStringLiteral("PlanoID"), nivel}}))
        return;
    // Reached only when the dialog reports acceptance. The selector works outside this data set,
    // so its choices appear after a new read.
    cdsPlanoCarreiraBE.refresh();
    filtraDetalhes();
}

void TfraOcupacaoPlanoCarreira::actExcluirExperienciaExecute()
{
    const qint64 nivel = TituloPlanoCarreiraID();
    if (nivel <= 0 || !cdsPlanoCarreiraBE.isOpen() || cdsPlanoCarreiraBE.isEmpty() || !dm)
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o critério selecionado?"), this))
        return;
    // The link is removed by level and BaseExperienciaID, directly in the database, because the
    // list itself is read-only. The refresh afterwards takes the row off the screen.
    carreira::RemoveExperienciaNivel(dm->sqlConnMSSQL(), dm->EmpresaID, nivel,
                                     cdsPlanoCarreiraBE.value(QStringLiteral("BaseExperienciaID")).toLongLong());
    cdsPlanoCarreiraBE.refresh();
    filtraDetalhes();
}

void TfraOcupacaoPlanoCarreira::actRelatorioPromocaoExecute()
{
    if (TituloPlanoCarreiraID() <= 0 || !cdsPlanoCarreiraBE.isOpen() || cdsPlanoCarreiraBE.isEmpty())
        return;
    QStringList criterios;
    const int campo = cdsPlanoCarreiraBE.fieldIndex(QStringLiteral("Experiencia"));
    // The loop tests no level itself: it relies on the filter from filtraDetalhes, so the report
    // lists the criteria of the selected level in the grid's alphabetical order.
    for (int r = 0; r < cdsPlanoCarreiraBE.recordCount(); ++r)
        criterios << cdsPlanoCarreiraBE.value(r, campo).toString();
    ImprimeRelatorioPromocao(m_editor.NomeTitulo(), NomePlano(), criterios, this);
}

// --- trainings ------------------------------------------------------------------------------

void TfraOcupacaoPlanoCarreira::actNovoTreinamentoExecute()
{
    const qint64 nivel = TituloPlanoCarreiraID();
    if (nivel <= 0)
        return;
    TfrmAddTreinamentoPlano adicao(this, nivel);
    adicao.exec();
    // The list is read again whatever the dialog answers, so anything it added before being closed
    // is shown.
    abreTreinamentos();
}

void TfraOcupacaoPlanoCarreira::actExcluirTreinamentoExecute()
{
    if (!cdsPlanoCarreiraTreinamento.isOpen() || cdsPlanoCarreiraTreinamento.isEmpty() || !dm)
        return;
    if (!Mensagem::pergunta(QStringLiteral("Deseja mesmo remover esse treinamento?"), this))
        return;
    // Removed by the key of the link row, so the training itself and its links to other levels are
    // not addressed.
    carreira::RemoveTreinamentoNivel(
        dm->sqlConnMSSQL(), dm->EmpresaID,
        cdsPlanoCarreiraTreinamento.value(QStringLiteral("TituloPlanoCarreiraTreinamentoID")).toLongLong());
    // Reading the list again, rather than refreshing it, also sets the parameter to the level that
    // is current now.
    abreTreinamentos();
}

// --- education ------------------------------------------------------------------------------

void TfraOcupacaoPlanoCarreira::actAdicionarGrauInstrucaoExecute()
{
    const qint64 nivel = TituloPlanoCarreiraID();
    if (nivel <= 0)
        return;
    TfrmAddGrauInstrucao adicao(this, nivel);
    adicao.exec();
    // Read again without looking at the dialog's result, as with the trainings; the level filter
    // is then renewed by filtraDetalhes.
    cdsPlanoCarreiraInstrucao.refresh();
    filtraDetalhes();
}

void TfraOcupacaoPlanoCarreira::actExcluirGrauInstrucaoExecute()
{
    if (!cdsPlanoCarreiraInstrucao.isOpen() || cdsPlanoCarreiraInstrucao.isEmpty() || !dm)
        return;
    if (!Mensagem::pergunta(QStringLiteral("Deseja mesmo excluir o Grau de instrução selecionado?"), this))
        return;
    // Identified by the link's own key within the session company; the category stays as it is.
    carreira::RemoveInstrucaoNivel(dm->sqlConnMSSQL(), dm->EmpresaID,
                                   cdsPlanoCarreiraInstrucao.value(QStringLiteral("TituloPlanoCarreiraInstrucaoID")).toLongLong());
    cdsPlanoCarreiraInstrucao.refresh();
    filtraDetalhes();
}

// --- deletion -------------------------------------------------------------------------------

void TfraOcupacaoPlanoCarreira::MostraFuncaoCHR()
{
    // Passed to the level's deletion as a callback, so that code can bring up the functions of the
    // level without knowing this page.
    mostraPlano();
    pgcPlanoCarreira->setCurrentWidget(tabFuncaoCHR);
    // Repeats the steps of pgcPlanoCarreiraChange for this sub-page: filter on the level first,
    // then let the sub-page show itself.
    filtraDetalhes();
    fraFuncaoCHR->mostrada();
}

void TfraOcupacaoPlanoCarreira::actExcluirPlanoExecute()
{
    const qint64 nivel = TituloPlanoCarreiraID();
    if (nivel <= 0 || !dm)
        return;
    // A false answer means the level was not deleted, so the lists are left as they are.
    if (!ExcluiNivelPlanoCarreira(dm->sqlConnMSSQL(), dm->EmpresaID, nivel, this, [this] { MostraFuncaoCHR(); }))
        return;
    // The level's experiences and education are read again with it, as their lists cover the whole
    // company and still hold the rows of the deleted level.
    cdsPlanoCarreira.refresh();
    cdsPlanoCarreiraBE.refresh();
    cdsPlanoCarreiraInstrucao.refresh();
    // Another level may be current now, or none. The filtering that follows also closes or rereads
    // the trainings, which were read for the deleted level.
    filtraNiveis();
}
