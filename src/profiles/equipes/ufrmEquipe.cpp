#include "profiles/equipes/ufrmEquipe.h"

#include "ui_ufrmEquipe.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/uCaixaMarcada.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"
#include "profiles/equipes/uAberturasEquipe.h"
#include "profiles/equipes/uEquipes.h"
#include "profiles/equipes/ufrmEquipeIdealAdicionar.h"
#include "profiles/equipes/ufrmEquipeIdealRelatorio.h"
#include "profiles/udmNexum.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

TfrmEquipe* frmEquipe = nullptr;

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

const QString kMediaNova = QStringLiteral("Média de Compatibilidade da Equipe: -%");

// Found against needed: more, exactly, fewer.
const QColor kEncontradoMaior = platform::ui::iconBlue;
const QColor kEncontradoExato = platform::ui::iconGreen;
const QColor kEncontradoMenor = platform::ui::iconRed;
const QString kSemContagem = QStringLiteral("-");

} // namespace

TfrmEquipe::TfrmEquipe(QWidget* owner, qint64 EquipeID)
    : TfrmCadSimples(owner), cdsEM(this), cdsColaborador(this), cdsB(this), cdsEIP(this),
      ui(std::make_unique<Ui::TfrmEquipe>()), m_equipeInicial(EquipeID)
{
    auto* desenho = new QWidget;
    ui->setupUi(desenho);
    incorporaDesenho(desenho);
    setObjectName(QStringLiteral("frmEquipe"));
    setWindowTitle(QStringLiteral("Cadastro de Equipe"));
    resize(980, 640);

    pgcEquipe = ui->pgcEquipe;
    tabMembros = ui->tabMembros;
    tabEquipeIdeal = ui->tabEquipeIdeal;
    tabBudgets = ui->tabBudgets;
    edtNome = ui->edtNome;
    memDescricao = ui->memDescricao;
    dblkLider = ui->dblkLider;
    lstColaboradoresDaEmpresa = ui->lstColaboradoresDaEmpresa;
    lstIntegrantesDaEquipe = ui->lstIntegrantesDaEquipe;
    lblMedia = ui->lblMedia;
    dbgBudget = ui->dbgBudget;
    dbgEIP = ui->dbgEIP;
    lblEquipeIdeal = ui->lblEquipeIdeal;
    actAdicionarColaborador = ui->actAdicionarColaborador;
    actRemoverIntegrante = ui->actRemoverIntegrante;
    actAdicionarTodos = ui->actAdicionarTodos;
    actRemoverTodos = ui->actRemoverTodos;
    actRemoverLider = ui->actRemoverLider;
    actCalcMedia = ui->actCalcMedia;
    actDetalheBudget = ui->actDetalheBudget;
    actFeriasEquipe = ui->actFeriasEquipe;
    actRelVencimentoCNHEquipe = ui->actRelVencimentoCNHEquipe;
    actNovaEquipeIdeal = ui->actNovaEquipeIdeal;
    actRemoverEquipeIdeal = ui->actRemoverEquipeIdeal;
    actProcessar = ui->actProcessar;
    actRelatorioDetalhes = ui->actRelatorioDetalhes;

    for (DataSet* ds : {&cdsEM, &cdsColaborador, &cdsB}) {
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
        ds->setReadOnly(true);
    }
    cdsEM.setObjectName(QStringLiteral("cdsEM"));
    cdsColaborador.setObjectName(QStringLiteral("cdsColaborador"));
    cdsB.setObjectName(QStringLiteral("cdsB"));
    cdsEIP.setObjectName(QStringLiteral("cdsEIP"));

    // --- the record -------------------------------------------------------------------
    cdsPadrao.addField(QStringLiteral("EquipeID"), FieldType::Integer).visible = false;
    cdsPadrao.addField(QStringLiteral("EmpresaID"), FieldType::Integer).visible = false;
    cdsPadrao.addField(QStringLiteral("Nome"), FieldType::String, 150);
    cdsPadrao.addField(QStringLiteral("Descricao"), FieldType::Memo).visible = false;
    cdsPadrao.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsPadrao.setUpdateTable(QStringLiteral("Equipe"), QStringLiteral("EquipeID"));
    cdsPadrao.setCommandText(SqlEquipesCadastro());
    cdsPadrao.sortBy(QStringLiteral("Nome"));
    cdsPadrao.addCalculatedField(QStringLiteral("calcBudget"), FieldType::Boolean, [this](const Record& r) -> QVariant {
        const qint64 equipe = r.value(QStringLiteral("EquipeID")).toLongLong();
        return equipe >= 1 && m_equipesComBudget.contains(equipe);
    }).visible = false;
    cdsPadrao.addCalculatedField(QStringLiteral("calcPossuiBudget"), FieldType::Blob, [this](const Record& r) -> QVariant {
        static const QByteArray vazia = CaixaMarcada(false);
        static const QByteArray marcada = CaixaMarcada(true);
        const qint64 equipe = r.value(QStringLiteral("EquipeID")).toLongLong();
        return equipe >= 1 && m_equipesComBudget.contains(equipe) ? marcada : vazia;
    });
    platform::ui::DataSetModel* lista = DBGrid1->dataSetModel();
    lista->setColumns({QStringLiteral("calcPossuiBudget"), QStringLiteral("Nome")});
    lista->setColumnTitle(QStringLiteral("calcPossuiBudget"), QStringLiteral("Possui Budget?"));
    lista->setPictureColumn(QStringLiteral("calcPossuiBudget"), 16);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    m_campos = new platform::ui::FieldBinder(cdsPadrao, this);
    m_campos->bindLineEdit(edtNome, QStringLiteral("Nome"));
    m_campos->bindMemo(memDescricao, QStringLiteral("Descricao"));
    m_campos->bindLookupComboBox(dblkLider, QStringLiteral("ColaboradorID"), cdsColaborador, QStringLiteral("ColaboradorID"),
                                 QStringLiteral("Nome"));

    // --- lists of the members tab -------------------------------------------------------
    cdsEM.setCommandText(SqlIntegrantesEquipe());
    cdsEM.addField(QStringLiteral("Nome"), FieldType::String, 250);
    cdsEM.addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsEM.sortBy(QStringLiteral("Nome"));
    cdsColaborador.setCommandText(SqlColaboradoresForaDaEquipe());
    cdsColaborador.addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsColaborador.addField(QStringLiteral("Nome"), FieldType::String, 250);
    cdsColaborador.sortBy(QStringLiteral("Nome"));

    // --- budgets --------------------------------------------------------------------
    cdsB.setCommandText(SqlBudgetsEquipes());
    cdsB.addField(QStringLiteral("BudgetID"), FieldType::Integer).visible = false;
    cdsB.addField(QStringLiteral("EquipeID"), FieldType::Integer).visible = false;
    cdsB.addField(QStringLiteral("Titulo"), FieldType::String, 300).label = QStringLiteral("Título");
    cdsB.addField(QStringLiteral("DataInicio"), FieldType::Date).label = QStringLiteral("Data Início");
    cdsB.addField(QStringLiteral("DataTermino"), FieldType::Date).label = QStringLiteral("Data Término");
    cdsB.sortBy(QStringLiteral("DataInicio"));
    dbgBudget->setDataSet(&cdsB);
    dbgBudget->dataSetModel()->setColumns({QStringLiteral("Titulo"), QStringLiteral("DataInicio"), QStringLiteral("DataTermino")});
    dbgBudget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgBudget->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgBudget->setSelectionMode(QAbstractItemView::SingleSelection);

    // --- ideal team ------------------------------------------------------------------
    PreparaFuncoesEquipeIdeal(cdsEIP);
    dbgEIP->setDataSet(&cdsEIP);
    dbgEIP->dataSetModel()->setColumns({QStringLiteral("Qtd"), QStringLiteral("icalcQtdEncontrada"), QStringLiteral("Area")});
    dbgEIP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgEIP->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgEIP->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgEIP->setTitleSort(false);
    dbgEIP->horizontalHeader()->setStretchLastSection(true);
    dbgEIP->dataSetModel()->addColorRule([](const Record& r, const QString& campo) -> platform::ui::CellStyle {
        platform::ui::CellStyle s;
        if (campo.compare(QLatin1String("icalcQtdEncontrada"), Qt::CaseInsensitive) != 0)
            return s;
        bool ok = false;
        const int achados = r.value(QStringLiteral("icalcQtdEncontrada")).toString().toInt(&ok);
        if (!ok)
            return s;
        const int necessarios = r.value(QStringLiteral("Qtd")).toInt();
        s.background = achados > necessarios ? kEncontradoMaior : achados == necessarios ? kEncontradoExato : kEncontradoMenor;
        s.foreground = Qt::white;
        s.bold = true;
        return s;
    });
    for (const auto& [caixa, cor] : {std::pair{ui->shpMaior, kEncontradoMaior}, std::pair{ui->shpExata, kEncontradoExato},
                                     std::pair{ui->shpMenor, kEncontradoMenor}})
        caixa->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #404040;").arg(cor.name()));

    // --- commands -------------------------------------------------------------------
    const QColor &azul = platform::ui::iconBlue, &verde = platform::ui::iconGreen, &vermelho = platform::ui::iconRed;
    actAdicionarColaborador->setIcon(platform::ui::makeIcon({Glyph::Person, azul, Glyph::Plus, verde}));
    actRemoverIntegrante->setIcon(platform::ui::makeIcon({Glyph::Person, azul, Glyph::Warning, vermelho}));
    actAdicionarTodos->setIcon(platform::ui::makeIcon({Glyph::People, azul, Glyph::Plus, verde}));
    actRemoverTodos->setIcon(platform::ui::makeIcon({Glyph::People, azul, Glyph::Warning, vermelho}));
    actRemoverLider->setIcon(platform::ui::makeIcon({Glyph::Person, QColor(0x60, 0x60, 0x60), Glyph::Warning, vermelho}));
    actDetalheBudget->setIcon(platform::ui::makeIcon({Glyph::Document, azul, Glyph::Search, azul}));
    actFeriasEquipe->setIcon(platform::ui::makeIcon({Glyph::Calendar, QColor(0xd3, 0x54, 0x00), Glyph::People, azul}));
    actRelVencimentoCNHEquipe->setIcon(platform::ui::makeIcon({Glyph::Card, azul, Glyph::People, azul}));
    actNovaEquipeIdeal->setIcon(platform::ui::makeIcon({Glyph::Team, azul, Glyph::Plus, verde}));
    actRemoverEquipeIdeal->setIcon(platform::ui::makeIcon({Glyph::Team, azul, Glyph::Warning, vermelho}));
    actProcessar->setIcon(platform::ui::makeIcon({Glyph::Refresh, verde}));
    actRelatorioDetalhes->setIcon(platform::ui::makeIcon({Glyph::Document, azul, Glyph::Search, azul}));
    const std::pair<QToolButton*, QAction*> botoes[] = {
        {ui->btnAdicionarColaborador, actAdicionarColaborador}, {ui->btnRemoverIntegrante, actRemoverIntegrante},
        {ui->btnAdicionarTodos, actAdicionarTodos},             {ui->btnRemoverTodos, actRemoverTodos},
        {ui->btnRemoverLider, actRemoverLider},                 {ui->btnDetalheBudget, actDetalheBudget},
        {ui->btnNovaEquipeIdeal, actNovaEquipeIdeal},           {ui->btnRemoverEquipeIdeal, actRemoverEquipeIdeal},
        {ui->btnProcessar, actProcessar},                       {ui->btnRelatorioDetalhes, actRelatorioDetalhes},
    };
    for (const auto& [botao, acao] : botoes) {
        platform::ui::showAction(botao, acao);
        botao->setIconSize(QSize(24, 24));
    }
    ui->btnRemoverLider->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ui->btnDetalheBudget->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    PreparaBotaoBarra(ui->spdFeriasEquipe, actFeriasEquipe);
    PreparaBotaoBarra(ui->spdVencimentoCNHEquipe, actRelVencimentoCNHEquipe);

    connect(actAdicionarColaborador, &QAction::triggered, this, [this] { btnAdicionarColaboradorClick(); });
    connect(actRemoverIntegrante, &QAction::triggered, this, [this] { btnRemoverIntegranteClick(); });
    connect(actAdicionarTodos, &QAction::triggered, this, [this] { btnAdicionarTodosClick(); });
    connect(actRemoverTodos, &QAction::triggered, this, [this] { btnRemoverTodosClick(); });
    connect(actRemoverLider, &QAction::triggered, this, [this] { actRemoverLiderExecute(); });
    connect(actCalcMedia, &QAction::triggered, this, [this] { actCalcMediaExecute(); });
    connect(actDetalheBudget, &QAction::triggered, this, [this] { actDetalheBudgetExecute(); });
    connect(actFeriasEquipe, &QAction::triggered, this, [this] { actFeriasEquipeExecute(); });
    connect(actRelVencimentoCNHEquipe, &QAction::triggered, this, [this] { actRelVencimentoCNHEquipeExecute(); });
    connect(actNovaEquipeIdeal, &QAction::triggered, this, [this] { actNovaEquipeIdealExecute(); });
    connect(actRemoverEquipeIdeal, &QAction::triggered, this, [this] { actRemoverEquipeIdealExecute(); });
    connect(actProcessar, &QAction::triggered, this, [this] { actProcessarExecute(); });
    connect(actRelatorioDetalhes, &QAction::triggered, this, [this] { actRelatorioDetalhesExecute(); });
    connect(lstColaboradoresDaEmpresa, &QListWidget::itemDoubleClicked, this, [this] { actAdicionarColaborador->trigger(); });
    connect(lstIntegrantesDaEquipe, &QListWidget::itemDoubleClicked, this, [this] { actRemoverIntegrante->trigger(); });
    // The user's choice is written into the record first (the binder's own connection).
    connect(dblkLider, &QComboBox::activated, this, [this] { liderMudou(); });
    connect(dbgBudget, &QAbstractItemView::doubleClicked, this, [this] { actDetalheBudget->trigger(); });

    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { edtFiltroChange(); });
    connect(rdnFiltrar, &QRadioButton::clicked, this, [this] { edtFiltroChange(); });
    // Cancelling a new team goes back to the list.
    cdsPadrao.beforeCancel = [this](DataSet& ds) {
        if (ds.state() == DataSet::State::Insert)
            pgcPadrao->setCurrentWidget(tabLista);
    };
    connect(&cdsPadrao, &DataSet::resetDone, this, [this] { atualizaComandos(); });
    connect(&cdsPadrao, &DataSet::stateChanged, this, [this] { atualizaComandos(); });

    // The list and the details change only between edits, and only when a team exists.
    platform::ui::onUserTabChange(
        pgcPadrao, [this](int, int) { return cdsPadrao.isOpen() && !cdsPadrao.isEditing() && temEquipes(); },
        [this](int) {
            if (pgcPadrao->currentWidget() == tabDetalhe)
                mostraDetalhe();
        });
    // A new team has no details to show before its first save.
    platform::ui::onUserTabChange(pgcEquipe, [this](int, int) { return equipeAtual() > 0; },
                                  [this](int) { pgcEquipeChange(); });
    cria();
}

TfrmEquipe::~TfrmEquipe()
{
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsPadrao, &cdsEM, &cdsColaborador, &cdsB, &cdsEIP});
}

// ---- state -----------------------------------------------------------------------------------

qint64 TfrmEquipe::equipeAtual() const
{
    if (!cdsPadrao.isOpen() || cdsPadrao.isEmpty() || cdsPadrao.state() == DataSet::State::Insert)
        return 0;
    return cdsPadrao.value(QStringLiteral("EquipeID")).toLongLong();
}

qint64 TfrmEquipe::liderAtual() const
{
    if (!cdsPadrao.isOpen() || cdsPadrao.isEmpty())
        return 0;
    return cdsPadrao.value(QStringLiteral("ColaboradorID")).toLongLong();
}

bool TfrmEquipe::temEquipes() const
{
    return cdsPadrao.isOpen() && !cdsPadrao.isEmpty();
}

void TfrmEquipe::atualizaBotoesMembros()
{
    const bool salva = equipeAtual() > 0;
    actAdicionarColaborador->setEnabled(salva && lstColaboradoresDaEmpresa->count() > 0);
    actAdicionarTodos->setEnabled(salva && lstColaboradoresDaEmpresa->count() > 0);
    actRemoverIntegrante->setEnabled(salva && lstIntegrantesDaEquipe->count() > 0);
    actRemoverTodos->setEnabled(salva && lstIntegrantesDaEquipe->count() > 0);
}

void TfrmEquipe::atualizaComandos()
{
    const bool equipes = temEquipes() && cdsPadrao.state() != DataSet::State::Insert;
    actRemoverLider->setEnabled(liderAtual() > 0);
    const FabricaFormularioComOpcao* cnh = FormularioComOpcao(kFormularioVencimentoCNHEquipe);
    actFeriasEquipe->setEnabled(equipes && bool(RelatorioFeriasColaboradoresRegistrado()));
    actRelVencimentoCNHEquipe->setEnabled(equipes && cnh && *cnh);
    const FabricaFormularioComOpcao* budget = FormularioComOpcao(kFormularioBudget);
    const bool budgetsDaEquipe = cdsB.isOpen() && cdsB.filtered() && !cdsB.isEmpty();
    actDetalheBudget->setEnabled(budget && *budget && pgcEquipe->currentWidget() == tabBudgets && budgetsDaEquipe);
}

// ---- opening ---------------------------------------------------------------------------------

void TfrmEquipe::FormCreate()
{
    sSQLTotRegistro = SqlTotalEquipes();
    TfrmCadSimples::FormCreate();
    CursorGuard ampulheta;
    try {
        leBudgets();
        AbreDataSetEmpresa(cdsPadrao);
        cdsColaborador.setParam(QStringLiteral("EquipeID"), equipeAtual() > 0 ? equipeAtual() : -1);
        AbreDataSetEmpresa(cdsColaborador);
        pgcPadrao->setCurrentWidget(tabLista);
        pgcEquipe->setCurrentWidget(tabMembros);
    } catch (const std::exception& e) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Ocorreu um problema ao abrir este cadastro."),
                         Icone::Informacao, this, platform::errorText(e));
    }
    atualizaComandos();
}

void TfrmEquipe::showEvent(QShowEvent* event)
{
    TfrmCadSimples::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmEquipe::FormShow()
{
    try {
        AplicaAcessoFormulario(this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Opened on one team (team building): its details, once the rights have set the pages.
    if (m_equipeInicial > 0 && cdsPadrao.isOpen() && cdsPadrao.locate(QStringLiteral("EquipeID"), m_equipeInicial)) {
        pgcPadrao->setCurrentWidget(tabDetalhe);
        mostraDetalhe();
    }
    m_equipeInicial = 0;
}

void TfrmEquipe::leBudgets()
{
    AbreDataSetEmpresa(cdsB);
    m_equipesComBudget.clear();
    const int campo = cdsB.fieldIndex(QStringLiteral("EquipeID"));
    cdsB.clearFilter();
    for (int r = 0; r < cdsB.recordCount(); ++r)
        m_equipesComBudget.insert(cdsB.value(r, campo).toLongLong());
    // Nothing shows until a team's budgets are asked for.
    cdsB.setFilter([](const Record&) { return false; });
}

// ---- record events ---------------------------------------------------------------------------

void TfrmEquipe::cdsPadraoAfterOpen(DataSet& DataSet)
{
    TfrmCadSimples::cdsPadraoAfterOpen(DataSet);
    actRemoverLider->setEnabled(liderAtual() > 0);
    actCalcMedia->setEnabled(temEquipes());
}

void TfrmEquipe::cdsPadraoAfterScroll(DataSet& DataSet)
{
    TfrmCadSimples::cdsPadraoAfterScroll(DataSet);
    actRemoverLider->setEnabled(liderAtual() > 0);
    // Another team on the details: its own lists.
    if (pgcPadrao->currentWidget() == tabDetalhe && DataSet.state() == DataSet::State::Browse) {
        AtualizaIntegrantes();
        if (pgcEquipe->currentWidget() == tabEquipeIdeal)
            AtualizaAbaEquipeIdeal();
    }
}

void TfrmEquipe::cdsPadraoBeforeInsert(DataSet& DataSet)
{
    TfrmCadSimples::cdsPadraoBeforeInsert(DataSet);
    pgcEquipe->setCurrentWidget(tabMembros);
}

void TfrmEquipe::cdsPadraoNewRecord(DataSet& DataSet)
{
    TfrmCadSimples::cdsPadraoNewRecord(DataSet);
    DataSet.setValue(QStringLiteral("EmpresaID"), dm ? dm->EmpresaID : 0);
    lstIntegrantesDaEquipe->clear();
    try {
        // A new team has no members yet: anybody employed may lead it.
        AtualizaColaboradores();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaBotoesMembros();
    lblMedia->setText(kMediaNova);
}

void TfrmEquipe::cdsPadraoBeforePost(DataSet& DataSet)
{
    TfrmCadSimples::cdsPadraoBeforePost(DataSet);
    if (DataSet.value(QStringLiteral("Nome")).toString().trimmed().isEmpty()) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Campo Nome deve ser informado."), Icone::Informacao, this);
        pgcEquipe->setCurrentWidget(tabMembros);
        edtNome->setFocus();
        throw platform::Abort{};
    }
}

void TfrmEquipe::cdsPadraoAfterPost(DataSet& DataSet)
{
    TfrmCadSimples::cdsPadraoAfterPost(DataSet);
    try {
        AtualizaColaboradores();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaBotoesMembros();
    actCalcMedia->setEnabled(temEquipes());
    atualizaComandos();
}

void TfrmEquipe::cdsPadraoAfterDelete(DataSet& DataSet)
{
    // The team goes at once: the memberships written at once by this form would otherwise
    // outlive it until the next save. Its links go with it in the same statement.
    try {
        AplicaAlteracoes();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    TfrmCadSimples::cdsPadraoAfterDelete(DataSet);
    actCalcMedia->setEnabled(temEquipes());
    pgcPadrao->setCurrentWidget(tabLista);
    atualizaComandos();
}

void TfrmEquipe::DBGrid1DblClick()
{
    if (!temEquipes() || cdsPadrao.isEditing())
        return;
    pgcPadrao->setCurrentWidget(tabDetalhe);
    mostraDetalhe();
}

// ---- pages -----------------------------------------------------------------------------------

void TfrmEquipe::mostraDetalhe()
{
    if (actCalcMedia->isEnabled())
        actCalcMediaExecute();
    pgcEquipe->setCurrentWidget(tabMembros);
    pgcEquipeChange();
    AtualizaIntegrantes();
}

void TfrmEquipe::pgcEquipeChange()
{
    if (pgcEquipe->currentWidget() == tabEquipeIdeal) {
        leFuncoesEquipeIdeal();
        AtualizaAbaEquipeIdeal();
    }
    if (pgcEquipe->currentWidget() == tabBudgets) {
        const qint64 equipe = equipeAtual();
        const int campo = cdsB.fieldIndex(QStringLiteral("EquipeID"));
        if (cdsB.isOpen())
            cdsB.setFilter([equipe, campo](const Record& r) { return equipe > 0 && r.value(campo).toLongLong() == equipe; });
        dbgBudget->adjustColumnWidths();
    }
    atualizaComandos();
}

void TfrmEquipe::liderMudou()
{
    actRemoverLider->setEnabled(liderAtual() > 0);
    try {
        AtualizaColaboradores();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// ---- the two lists -----------------------------------------------------------------------------

void TfrmEquipe::encheLista(QListWidget* lista, const DataSet& ds)
{
    lista->clear();
    const int nome = ds.fieldIndex(QStringLiteral("Nome"));
    const int id = ds.fieldIndex(QStringLiteral("ColaboradorID"));
    for (int r = 0; r < ds.recordCount(); ++r) {
        auto* item = new QListWidgetItem(ds.value(r, nome).toString());
        item->setData(Qt::UserRole, ds.value(r, id));
        lista->addItem(item);
    }
    if (lista->count() > 0)
        lista->setCurrentRow(0);
}

QList<int> TfrmEquipe::idsDe(const QListWidget* lista)
{
    QList<int> ids;
    for (int i = 0; i < lista->count(); ++i)
        ids.append(lista->item(i)->data(Qt::UserRole).toInt());
    return ids;
}

void TfrmEquipe::AtualizaIntegrantes()
{
    CursorGuard ampulheta;
    const qint64 equipe = equipeAtual();
    try {
        cdsEM.close();
        cdsEM.setParam(QStringLiteral("EquipeID"), equipe > 0 ? equipe : -1);
        AbreDataSetEmpresa(cdsEM);
        encheLista(lstIntegrantesDaEquipe, cdsEM);
        AtualizaColaboradores();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    atualizaBotoesMembros();
}

void TfrmEquipe::AtualizaColaboradores()
{
    CursorGuard ampulheta;
    const qint64 equipe = equipeAtual();
    // The leader choices follow the team's members; the record keeps its leader.
    cdsColaborador.close();
    cdsColaborador.setParam(QStringLiteral("EquipeID"), equipe > 0 ? equipe : -1);
    AbreDataSetEmpresa(cdsColaborador);
    lstColaboradoresDaEmpresa->clear();
    if (equipe > 0) {
        const qint64 lider = liderAtual();
        const int nome = cdsColaborador.fieldIndex(QStringLiteral("Nome"));
        const int id = cdsColaborador.fieldIndex(QStringLiteral("ColaboradorID"));
        for (int r = 0; r < cdsColaborador.recordCount(); ++r) {
            if (cdsColaborador.value(r, id).toLongLong() == lider)
                continue;
            auto* item = new QListWidgetItem(cdsColaborador.value(r, nome).toString());
            item->setData(Qt::UserRole, cdsColaborador.value(r, id));
            lstColaboradoresDaEmpresa->addItem(item);
        }
        if (lstColaboradoresDaEmpresa->count() > 0)
            lstColaboradoresDaEmpresa->setCurrentRow(0);
    }
    atualizaBotoesMembros();
}

// ---- member commands ---------------------------------------------------------------------------

void TfrmEquipe::btnAdicionarColaboradorClick()
{
    const qint64 equipe = equipeAtual();
    QListWidgetItem* item = lstColaboradoresDaEmpresa->currentItem();
    if (equipe <= 0 || !item || !dm)
        return;
    try {
        const int pessoa = item->data(Qt::UserRole).toInt();
        platform::db::Database& db = dm->sqlConnMSSQL();
        if (PossuiEquipe(db, dm->EmpresaID, pessoa)
            && !Mensagem::pergunta(QStringLiteral("Foi identificado que o colaborador já está em outra equipe.\r"
                                                  "Deseja continuar mesmo assim?"),
                                   this))
            return;
        AdicionaMembrosEquipe(db, dm->EmpresaID, equipe, {pessoa});
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaIntegrantes();
}

void TfrmEquipe::btnAdicionarTodosClick()
{
    const qint64 equipe = equipeAtual();
    if (equipe <= 0 || lstColaboradoresDaEmpresa->count() == 0 || !dm)
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja adicionar todos os colaborador da listagem a equipe atual?"),
                            this))
        return;
    try {
        AdicionaMembrosEquipe(dm->sqlConnMSSQL(), dm->EmpresaID, equipe, idsDe(lstColaboradoresDaEmpresa));
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaIntegrantes();
}

void TfrmEquipe::btnRemoverIntegranteClick()
{
    const qint64 equipe = equipeAtual();
    QListWidgetItem* item = lstIntegrantesDaEquipe->currentItem();
    if (equipe <= 0 || !item || !dm)
        return;
    try {
        RemoveMembrosEquipe(dm->sqlConnMSSQL(), dm->EmpresaID, equipe, {item->data(Qt::UserRole).toInt()});
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaIntegrantes();
}

void TfrmEquipe::btnRemoverTodosClick()
{
    const qint64 equipe = equipeAtual();
    if (equipe <= 0 || lstIntegrantesDaEquipe->count() == 0 || !dm)
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja remover todos os colaborador da equipe atual?"), this))
        return;
    try {
        RemoveMembrosEquipe(dm->sqlConnMSSQL(), dm->EmpresaID, equipe, idsDe(lstIntegrantesDaEquipe));
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaIntegrantes();
}

void TfrmEquipe::actRemoverLiderExecute()
{
    try {
        GravaSeEditando(cdsPadrao);
        const qint64 equipe = equipeAtual();
        if (equipe <= 0 || !dm)
            return;
        dblkLider->setCurrentIndex(-1);
        RemoveLiderEquipe(dm->sqlConnMSSQL(), dm->EmpresaID, equipe);
        actRemoverLider->setEnabled(false);
        cdsPadrao.refresh();
        AtualizaColaboradores();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// ---- team average --------------------------------------------------------------------------------

void TfrmEquipe::actCalcMediaExecute()
{
    const qint64 equipe = equipeAtual();
    if (equipe <= 0 || !dm)
        return;
    CursorGuard ampulheta;
    try {
        cdsEM.close();
        cdsEM.setParam(QStringLiteral("EquipeID"), equipe);
        AbreDataSetEmpresa(cdsEM);
        if (cdsEM.isEmpty()) {
            lblMedia->setText(TextoMediaCompatibilidade(std::nullopt));
            return;
        }
        // The functions with an ideal profile each member holds, read once for the team.
        const QHash<int, QList<int>> funcoes = FuncoesPerfilIntegrantes(dm->sqlConnMSSQL(), dm->EmpresaID, equipe);
        QList<QList<QList<double>>> membros;
        const int id = cdsEM.fieldIndex(QStringLiteral("ColaboradorID"));
        for (int r = 0; r < cdsEM.recordCount(); ++r) {
            const int pessoa = cdsEM.value(r, id).toInt();
            QList<QList<double>> notas;
            for (int funcao : funcoes.value(pessoa))
                notas.append(dmNexum ? dmNexum->PontuacoesCompatibilidade(funcao, pessoa, int(dm->EmpresaID)) : QList<double>());
            membros.append(notas);
        }
        lblMedia->setText(TextoMediaCompatibilidade(MediaCompatibilidadeEquipe(membros)));
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// ---- budgets and reports -----------------------------------------------------------------------

void TfrmEquipe::actDetalheBudgetExecute()
{
    if (!actDetalheBudget->isEnabled() || !cdsB.isOpen() || cdsB.isEmpty())
        return;
    const qint64 budget = cdsB.value(QStringLiteral("BudgetID")).toLongLong();
    if (budget <= 0)
        return;
    try {
        MostraFormularioComOpcao(kFormularioBudget, int(budget), this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmEquipe::actFeriasEquipeExecute()
{
    const RelatorioFeriasColaboradores& relatorio = RelatorioFeriasColaboradoresRegistrado();
    const qint64 equipe = equipeAtual();
    if (!relatorio || equipe <= 0 || !dm)
        return;
    try {
        cdsEM.close();
        cdsEM.setParam(QStringLiteral("EquipeID"), equipe);
        AbreDataSetEmpresa(cdsEM);
        QStringList pessoas;
        const int id = cdsEM.fieldIndex(QStringLiteral("ColaboradorID"));
        for (int r = 0; r < cdsEM.recordCount(); ++r)
            pessoas << cdsEM.value(r, id).toString();
        if (pessoas.isEmpty()) {
            Mensagem::atencao(QStringLiteral("Necessário haver colaboradores na equipe selecionada."), this);
            return;
        }
        relatorio(this, pessoas);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmEquipe::actRelVencimentoCNHEquipeExecute()
{
    if (!actRelVencimentoCNHEquipe->isEnabled())
        return;
    const qint64 equipe = equipeAtual();
    if (equipe <= 0) {
        Mensagem::atencao(QStringLiteral("Necessário Selecionar uma Equipe."), this);
        return;
    }
    try {
        MostraFormularioComOpcao(kFormularioVencimentoCNHEquipe, int(equipe), this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// ---- list filter --------------------------------------------------------------------------------

void TfrmEquipe::edtFiltroChange()
{
    if (!cdsPadrao.isOpen())
        return;
    try {
        const QString texto = edtFiltro->text().trimmed();
        if (rdnFiltrar->isChecked()) {
            cdsPadrao.setTextFilter({QStringLiteral("Nome")}, texto);
        } else {
            cdsPadrao.setTextFilter({QStringLiteral("Nome")}, QString());
            if (!texto.isEmpty())
                cdsPadrao.locate(QStringLiteral("Nome"), texto, {.caseInsensitive = true, .partialKey = true});
        }
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// ---- ideal team -----------------------------------------------------------------------------------

void TfrmEquipe::leFuncoesEquipeIdeal()
{
    if (!dm)
        return;
    try {
        EncheFuncoesEquipeIdeal(cdsEIP, FuncoesEquipeIdeal(dm->sqlConnMSSQL(), dm->EmpresaID));
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmEquipe::AtualizaAbaEquipeIdeal()
{
    const qint64 equipe = equipeAtual();
    m_vinculoIdeal.reset();
    if (equipe > 0 && dm) {
        try {
            m_vinculoIdeal = VinculoDaEquipe(dm->sqlConnMSSQL(), dm->EmpresaID, equipe);
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    }
    lblEquipeIdeal->setText(m_vinculoIdeal ? QStringLiteral("  ") + m_vinculoIdeal->Titulo
                                           : QStringLiteral("  Nenhuma equipe ideal selecionada"));
    const bool vinculada = m_vinculoIdeal.has_value();
    actRemoverEquipeIdeal->setEnabled(vinculada);
    actProcessar->setEnabled(vinculada);
    actRelatorioDetalhes->setEnabled(vinculada);
    actNovaEquipeIdeal->setEnabled(equipe > 0);
    if (!cdsEIP.isOpen())
        return;
    const int ideal = vinculada ? m_vinculoIdeal->EquipeIdealID : 0;
    const int campo = cdsEIP.fieldIndex(QStringLiteral("EquipeIdealID"));
    cdsEIP.setFilter([ideal, campo](const Record& r) { return ideal > 0 && r.value(campo).toInt() == ideal; });
    cdsEIP.setInternalValueAll(cdsEIP.fieldIndex(QStringLiteral("icalcQtdEncontrada")), kSemContagem);
    dbgEIP->adjustColumnWidths();
}

void TfrmEquipe::actNovaEquipeIdealExecute()
{
    const qint64 equipe = equipeAtual();
    if (equipe <= 0)
        return;
    try {
        {
            TfrmEquipeIdealAdicionar dialogo(this, equipe);
            dialogo.exec();
        }
        leFuncoesEquipeIdeal();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaAbaEquipeIdeal();
}

void TfrmEquipe::actRemoverEquipeIdealExecute()
{
    const qint64 equipe = equipeAtual();
    if (equipe <= 0 || !dm)
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja remover a equipe ideal?"), this))
        return;
    try {
        RemoveVinculoEquipeIdeal(dm->sqlConnMSSQL(), dm->EmpresaID, equipe);
        leFuncoesEquipeIdeal();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaAbaEquipeIdeal();
}

void TfrmEquipe::actProcessarExecute()
{
    const qint64 equipe = equipeAtual();
    if (equipe <= 0 || !dm || !m_vinculoIdeal || !actProcessar->isEnabled())
        return;
    CursorGuard ampulheta;
    actProcessar->setEnabled(false);
    try {
        auto& db = dm->sqlConnMSSQL();
        if (MembrosDaEquipe(db, dm->EmpresaID, equipe).isEmpty()) {
            Mensagem::atencao(QStringLiteral("Impossível processar, pois não há membros na equipe."), this);
        } else {
            const QList<FuncaoEquipeIdeal> funcoes = FuncoesEquipeIdeal(db, dm->EmpresaID, m_vinculoIdeal->EquipeIdealID);
            if (funcoes.isEmpty()) {
                Mensagem::atencao(QStringLiteral("Impossível processar, pois a equipe ideal não está configurada."), this);
            } else {
                QHash<int, int> achados;
                for (const ResultadoFuncaoIdeal& r : ProcessaEquipeIdeal(db, dm->EmpresaID, equipe, funcoes))
                    achados.insert(r.Funcao.EquipeIdealPerfilID, r.Encontrados());
                // Counts live on screen only, on the rows shown (the current one kept).
                const int id = cdsEIP.fieldIndex(QStringLiteral("EquipeIdealPerfilID"));
                const int campo = cdsEIP.fieldIndex(QStringLiteral("icalcQtdEncontrada"));
                for (int r = 0; r < cdsEIP.recordCount(); ++r) {
                    const auto a = achados.constFind(cdsEIP.value(r, id).toInt());
                    cdsEIP.setInternalValue(r, campo, a == achados.cend() ? kSemContagem : QString::number(*a));
                }
            }
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    actProcessar->setEnabled(m_vinculoIdeal.has_value());
}

void TfrmEquipe::actRelatorioDetalhesExecute()
{
    const qint64 equipe = equipeAtual();
    if (equipe <= 0 || !dm || !actRelatorioDetalhes->isEnabled())
        return;
    try {
        auto& db = dm->sqlConnMSSQL();
        if (!m_vinculoIdeal || FuncoesEquipeIdeal(db, dm->EmpresaID, m_vinculoIdeal->EquipeIdealID).isEmpty()) {
            Mensagem::atencao(QStringLiteral("A equipe selecionada não possui nenhuma equipe ideal vínculada."), this);
            return;
        }
        if (MembrosDaEquipe(db, dm->EmpresaID, equipe).isEmpty()) {
            Mensagem::atencao(QStringLiteral("A equipe selecionada não possuir membros."), this);
            return;
        }
        std::unique_ptr<TfrmEquipeIdealRelatorio> relatorio = std::make_unique<TfrmEquipeIdealRelatorio>(this, equipe);
        m_previaEquipeIdeal = relatorio->previa();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
