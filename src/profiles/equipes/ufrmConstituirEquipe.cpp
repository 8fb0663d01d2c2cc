// Team building: the form, its opening and step 1 (the people to analyse). Step 2 (needs,
// search, candidates, team creation) is in ufrmConstituirEquipeEtapa2.cpp.
#include "profiles/equipes/ufrmConstituirEquipe.h"

#include "ui_ufrmConstituirEquipe.h"

#include "core/Utils.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"
#include "platform/ui/widgets/EmptyNotice.h"
#include "profiles/equipes/uAberturasEquipe.h"
#include "profiles/equipes/uEquipes.h"
#include "profiles/equipes/ufrmEquipe.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

TfrmConstituirEquipe* frmConstituirEquipe = nullptr;

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Mensagem;

namespace {


} // namespace

// Prepares the widgets, datasets and commands but reads no data: that waits until the form is
// shown. The datasets are members that also have the form as parent, which matters in the
// destructor.
TfrmConstituirEquipe::TfrmConstituirEquipe(QWidget* owner)
    : QDialog(owner), cdsSemEquipe(this), cdsEquipe(this), cdsEquipeMembro(this), cdsTitulo(this), cdsTituloc(this),
      cdsTempNecessidades(this), cdsTempCandidatos(this), ui(std::make_unique<Ui::TfrmConstituirEquipe>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmConstituirEquipe"));
    setWindowTitle(QStringLiteral("Constituir Equipe - Formando Equipes Eficientes e Eficazes"));
    resize(1180, 680);
    // The company is taken once, here, and every later read and write of this form uses it.
    // Without dm it stays 0, and FormShow then returns before any statement runs.
    vEmpresaID = dm ? int(dm->EmpresaID) : 0;

    // These short names must be filled before the declara and liga routines below, which reach the
    // widgets through them and not through ui.
    lblEmpresa = ui->lblEmpresa;
    pgcEtapas = ui->pgcEtapas;
    tabEtapa1 = ui->tabEtapa1;
    tabEtapa2 = ui->tabEtapa2;
    pgcFontes = ui->pgcFontes;
    tabSemEquipe = ui->tabSemEquipe;
    tabPorEquipe = ui->tabPorEquipe;
    tabPorCargo = ui->tabPorCargo;
    grpSemEquipe = ui->grpSemEquipe;
    grpEquipes = ui->grpEquipes;
    grpMembros = ui->grpMembros;
    grpColaboradoresCargo = ui->grpColaboradoresCargo;
    dbgSemEquipe = ui->dbgSemEquipe;
    dbgEquipe = ui->dbgEquipe;
    dbgEquipeMembro = ui->dbgEquipeMembro;
    dbgTitulo = ui->dbgTitulo;
    dbgTituloc = ui->dbgTituloc;
    lstColaboradores = ui->lstColaboradores;
    rbPrioridade = ui->rbPrioridade;
    rbMaisCompativeis = ui->rbMaisCompativeis;
    lblSelecionados = ui->lblSelecionados;
    lblNecessitando = ui->lblNecessitando;
    imgBuscando = ui->imgBuscando;
    dbgNecessidades = ui->dbgNecessidades;
    dbgCandidatos = ui->dbgCandidatos;
    btnProximaEtapa = ui->btnProximaEtapa;
    btnMontarEquipe = ui->btnMontarEquipe;
    btnRelatorio = ui->btnRelatorio;
    btnFechar = ui->btnFechar;
    actAdicionarSemEquipe = ui->actAdicionarSemEquipe;
    actAdicionarTodosSemEquipe = ui->actAdicionarTodosSemEquipe;
    actAlterarEquipe = ui->actAlterarEquipe;
    actExcluirEquipe = ui->actExcluirEquipe;
    actRemoverMembrosEquipe = ui->actRemoverMembrosEquipe;
    actAdicionarMembro = ui->actAdicionarMembro;
    actAdicionarTodosMembros = ui->actAdicionarTodosMembros;
    actAdicionarCargo = ui->actAdicionarCargo;
    actAdicionarTodosCargo = ui->actAdicionarTodosCargo;
    actRemoverDaLista = ui->actRemoverDaLista;
    actRemoverTodosDaLista = ui->actRemoverTodosDaLista;
    actAdicionarNecessidade = ui->actAdicionarNecessidade;
    actExcluirNecessidade = ui->actExcluirNecessidade;
    actSalvarNecessidade = ui->actSalvarNecessidade;
    actBuscarUsuarios = ui->actBuscarUsuarios;

    QFont grande = lblEmpresa->font();
    // Relative to the font the form came with: 10 points become 16.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    lblEmpresa->setFont(grande);
    ui->imgEtapa1->setPixmap(platform::ui::renderIcon({Glyph::People, platform::ui::iconBlue, Glyph::Check, platform::ui::iconGreen}, 32));
    ui->imgEtapa2->setPixmap(platform::ui::renderIcon({Glyph::Team, QColor(0x8e, 0x44, 0xad), Glyph::Target, platform::ui::iconGreen}, 32));
    imgBuscando->setPixmap(platform::ui::renderIcon({Glyph::Search, platform::ui::iconBlue, Glyph::Clock, QColor(0xd3, 0x54, 0x00)}, 32));
    imgBuscando->setToolTip(QStringLiteral("Buscando candidatos..."));
    imgBuscando->hide();

    // The datasets and their grids are declared before ligaComandos connects to their signals, and
    // the buttons and counters are set last, from a list that is still empty.
    declaraFontes();
    declaraNecessidades();
    declaraCandidatos();
    ligaComandos();
    montaLegenda();
    AtualizaBotoes();
    atualizaContadores();
}

// The widgets go first, while the datasets their grids point to still exist. The datasets are
// children of the form too, but they live inside it and were not created with new, so deleting
// them here would be invalid; they end as members afterwards. A dataset added to the class with
// the form as parent must also join this list.
TfrmConstituirEquipe::~TfrmConstituirEquipe()
{
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsSemEquipe, &cdsEquipe, &cdsEquipeMembro, &cdsTitulo, &cdsTituloc,
                                              &cdsTempNecessidades, &cdsTempCandidatos});
}

// ---- datasets of step 1 ------------------------------------------------------------------------

void TfrmConstituirEquipe::declaraFontes()
{
    // The five sources of step 1 read from the company's database and are read-only. The two
    // working datasets of step 2 are left out, so they get no connection here.
    for (DataSet* ds : {&cdsSemEquipe, &cdsEquipe, &cdsEquipeMembro, &cdsTitulo, &cdsTituloc}) {
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
        ds->setReadOnly(true);
    }
    const std::pair<DataSet*, const char*> nomes[] = {{&cdsSemEquipe, "cdsSemEquipe"}, {&cdsEquipe, "cdsEquipe"},
                                                      {&cdsEquipeMembro, "cdsEquipeMembro"}, {&cdsTitulo, "cdsTitulo"},
                                                      {&cdsTituloc, "cdsTituloc"}, {&cdsTempNecessidades, "cdsTempNecessidades"},
                                                      {&cdsTempCandidatos, "cdsTempCandidatos"}};
    for (const auto& [ds, nome] : nomes)
        ds->setObjectName(QString::fromLatin1(nome));

    cdsSemEquipe.setCommandText(SqlEmpregadosSemEquipe());
    // The key is hidden from the user but must stay in the dataset: AdicionaUm and AdicionaTodos
    // take ColaboradorID and Nome by these names from whichever source they are given.
    cdsSemEquipe.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsSemEquipe.addField(QStringLiteral("Nome"), FieldType::String, 250);
    cdsSemEquipe.sortBy(QStringLiteral("Nome"));

    cdsEquipe.setCommandText(SqlEquipesEmpresa());
    cdsEquipe.addField(QStringLiteral("EquipeID"), FieldType::Integer).visible = false;
    cdsEquipe.addField(QStringLiteral("EmpresaID"), FieldType::Integer).visible = false;
    cdsEquipe.addField(QStringLiteral("Nome"), FieldType::String, 150).label = QStringLiteral("Equipe");
    cdsEquipe.addField(QStringLiteral("Descricao"), FieldType::Memo).visible = false;
    cdsEquipe.sortBy(QStringLiteral("Nome"));

    cdsEquipeMembro.setCommandText(SqlMembrosComAnalise());
    cdsEquipeMembro.addField(QStringLiteral("EquipeID"), FieldType::Integer).visible = false;
    cdsEquipeMembro.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsEquipeMembro.addField(QStringLiteral("Nome"), FieldType::String, 250);
    cdsEquipeMembro.sortBy(QStringLiteral("Nome"));
    // The statement brings the members of all the company's teams at once; this link narrows them
    // to the current team. Moving to another team therefore needs no new read, and isEmpty on the
    // members answers for the current team.
    cdsEquipeMembro.setMaster(&cdsEquipe, QStringLiteral("EquipeID"), QStringLiteral("EquipeID"));

    cdsTitulo.setCommandText(SqlTitulosEmpregados());
    cdsTitulo.addField(QStringLiteral("TituloID"), FieldType::Integer).visible = false;
    cdsTitulo.addField(QStringLiteral("Titulo"), FieldType::String, 300).visible = false;
    // Gives the row without a job title a readable text. A null TituloID converts to 0 and falls
    // in the first case, as a stored 0 does; a key such as 12 shows its own Titulo.
    cdsTitulo.addCalculatedField(QStringLiteral("calcTitulo"), FieldType::String, [](const Record& r) -> QVariant {
        return r.value(QStringLiteral("TituloID")).toLongLong() <= 0 ? QStringLiteral("Colaboradores sem cargo")
                                                                : r.value(QStringLiteral("Titulo")).toString();
    }).label = QStringLiteral("Ocupação");
    cdsTitulo.sortBy(QStringLiteral("Titulo"));

    // There is no master link here, unlike the team members: a null title and a title of 0 have to
    // count as the same group, so tituloSelecionado filters these rows itself.
    cdsTituloc.setCommandText(SqlEmpregadosComAnalise());
    cdsTituloc.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsTituloc.addField(QStringLiteral("Nome"), FieldType::String, 250);
    cdsTituloc.addField(QStringLiteral("TituloID"), FieldType::Integer).visible = false;
    cdsTituloc.sortBy(QStringLiteral("Nome"));

    const std::pair<platform::ui::Grid*, DataSet*> grades[] = {{dbgSemEquipe, &cdsSemEquipe},   {dbgEquipe, &cdsEquipe},
                                                               {dbgEquipeMembro, &cdsEquipeMembro}, {dbgTitulo, &cdsTitulo},
                                                               {dbgTituloc, &cdsTituloc}};
    // The sources are for picking people: no cell can be edited and one whole row is selected at a
    // time, which is the row AdicionaUm takes.
    for (const auto& [grade, ds] : grades) {
        grade->setDataSet(ds);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
        grade->horizontalHeader()->setStretchLastSection(true);
    }
    dbgSemEquipe->dataSetModel()->setColumns({QStringLiteral("Nome")});
    dbgEquipe->dataSetModel()->setColumns({QStringLiteral("Nome")});
    dbgEquipeMembro->dataSetModel()->setColumns({QStringLiteral("Nome")});
    dbgTitulo->dataSetModel()->setColumns({QStringLiteral("calcTitulo")});
    dbgTituloc->dataSetModel()->setColumns({QStringLiteral("Nome")});
    dbgTituloc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Both sources list only hired people with a profile analysis: a new company has none.
    platform::ui::EmptyNotice::over(dbgSemEquipe, QStringLiteral("Nenhum colaborador sem equipe com análise de perfil: entram "
                                                                 "aqui os colaboradores admitidos que responderam ao "
                                                                 "questionário de perfil e não estão em nenhuma equipe."))
        ->setObjectName(QStringLiteral("lblNenhumSemEquipe"));
    platform::ui::EmptyNotice::over(dbgTitulo, QStringLiteral("Nenhum cargo com colaboradores mapeados: os cargos vêm dos "
                                                              "colaboradores admitidos que já têm análise de perfil, feita "
                                                              "pelo questionário de perfil."))
        ->setObjectName(QStringLiteral("lblNenhumCargoMapeado"));
}

void TfrmConstituirEquipe::ligaComandos()
{
    // Ties each tool button to its action and icon. The work is connected to the action and not to
    // the button, so a double click that triggers the same action goes through the same checks and
    // messages. A new command needs a row here and a connection below.
    const std::tuple<QToolButton*, QAction*, platform::ui::IconSpec> botoes[] = {
        {ui->spdAdicionarSemEquipe, actAdicionarSemEquipe, {Glyph::Person, platform::ui::iconBlue, Glyph::Plus, platform::ui::iconGreen}},
        {ui->spdAdicionarTodosSemEquipe, actAdicionarTodosSemEquipe, {Glyph::People, platform::ui::iconBlue, Glyph::Plus, platform::ui::iconGreen}},
        {ui->spdAlterarEquipe, actAlterarEquipe, {Glyph::Team, platform::ui::iconBlue, Glyph::Pencil, platform::ui::iconBlue}},
        {ui->spdExcluirEquipe, actExcluirEquipe, {Glyph::Team, platform::ui::iconBlue, Glyph::Warning, platform::ui::iconRed}},
        {ui->spdRemoverMembrosEquipe, actRemoverMembrosEquipe, {Glyph::People, platform::ui::iconBlue, Glyph::Warning, platform::ui::iconRed}},
        {ui->spdAdicionarMembro, actAdicionarMembro, {Glyph::Person, platform::ui::iconBlue, Glyph::Plus, platform::ui::iconGreen}},
        {ui->spdAdicionarTodosMembros, actAdicionarTodosMembros, {Glyph::People, platform::ui::iconBlue, Glyph::Plus, platform::ui::iconGreen}},
        {ui->spdAdicionarCargo, actAdicionarCargo, {Glyph::Person, platform::ui::iconBlue, Glyph::Plus, platform::ui::iconGreen}},
        {ui->spdAdicionarTodosCargo, actAdicionarTodosCargo, {Glyph::People, platform::ui::iconBlue, Glyph::Plus, platform::ui::iconGreen}},
        {ui->spdRemoverDaLista, actRemoverDaLista, {Glyph::Person, platform::ui::iconBlue, Glyph::Warning, platform::ui::iconRed}},
        {ui->spdRemoverTodosDaLista, actRemoverTodosDaLista, {Glyph::People, platform::ui::iconBlue, Glyph::Warning, platform::ui::iconRed}},
        {ui->spdAdicionarNecessidade, actAdicionarNecessidade, {Glyph::Target, platform::ui::iconBlue, Glyph::Plus, platform::ui::iconGreen}},
        {ui->spdExcluirNecessidade, actExcluirNecessidade, {Glyph::Target, platform::ui::iconBlue, Glyph::Warning, platform::ui::iconRed}},
        {ui->spdSalvarNecessidade, actSalvarNecessidade, {Glyph::Check, platform::ui::iconBlue}},
        {ui->spdBuscarUsuarios, actBuscarUsuarios, {Glyph::Search, platform::ui::iconBlue, Glyph::People, platform::ui::iconGreen}},
    };
    for (const auto& [botao, acao, icone] : botoes) {
        acao->setIcon(platform::ui::makeIcon(icone));
        platform::ui::showAction(botao, acao);
        botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        botao->setAutoRaise(true);
    }

    // Step 1.
    connect(actAdicionarSemEquipe, &QAction::triggered, this,
            [this] { AdicionaUm(cdsSemEquipe, QStringLiteral("Não a colaboradores sem equipe.")); });
    connect(actAdicionarTodosSemEquipe, &QAction::triggered, this,
            [this] { AdicionaTodos(cdsSemEquipe, QStringLiteral("Não a colaboradores sem equipe."), false); });
    // A function and not a ready text, because the team's name must be the one current when the
    // command runs, not when the form is built.
    const auto vaziaEquipe = [this] {
        return QStringLiteral("Equipe ") + cdsEquipe.value(QStringLiteral("Nome")).toString()
            + QStringLiteral(" não possui colaboradores.");
    };
    connect(actAdicionarMembro, &QAction::triggered, this, [this, vaziaEquipe] {
        // Without a current team there is no name for the message, so the command does nothing. A
        // team without listed members does get through, and AdicionaUm then shows the message.
        if (cdsEquipe.isOpen() && !cdsEquipe.isEmpty())
            AdicionaUm(cdsEquipeMembro, vaziaEquipe());
    });
    connect(actAdicionarTodosMembros, &QAction::triggered, this, [this, vaziaEquipe] {
        if (cdsEquipe.isOpen() && !cdsEquipe.isEmpty())
            AdicionaTodos(cdsEquipeMembro, vaziaEquipe(), true);
    });
    // Uses calcTitulo and not Titulo, so that the group without a job title is also named in the
    // message.
    const auto vaziaCargo = [this] {
        return QStringLiteral("Ocupacao ") + cdsTitulo.value(QStringLiteral("calcTitulo")).toString()
            + QStringLiteral(" não possui colaboradores.");
    };
    connect(actAdicionarCargo, &QAction::triggered, this, [this, vaziaCargo] {
        if (cdsTitulo.isOpen() && !cdsTitulo.isEmpty())
            AdicionaUm(cdsTituloc, vaziaCargo());
    });
    connect(actAdicionarTodosCargo, &QAction::triggered, this, [this, vaziaCargo] {
        if (cdsTitulo.isOpen() && !cdsTitulo.isEmpty())
            AdicionaTodos(cdsTituloc, vaziaCargo(), false);
    });
    connect(dbgSemEquipe, &QAbstractItemView::doubleClicked, actAdicionarSemEquipe, &QAction::trigger);
    connect(dbgEquipeMembro, &QAbstractItemView::doubleClicked, actAdicionarMembro, &QAction::trigger);
    connect(dbgTituloc, &QAbstractItemView::doubleClicked, actAdicionarCargo, &QAction::trigger);
    // On a team the double click opens its register; on the three lists of people it adds the
    // person.
    connect(dbgEquipe, &QAbstractItemView::doubleClicked, actAlterarEquipe, &QAction::trigger);
    connect(lstColaboradores, &QListWidget::itemDoubleClicked, actRemoverDaLista, &QAction::trigger);
    connect(actRemoverDaLista, &QAction::triggered, this, [this] { actRemoverDaListaExecute(); });
    connect(actRemoverTodosDaLista, &QAction::triggered, this, [this] { actRemoverTodosDaListaExecute(); });
    connect(actAlterarEquipe, &QAction::triggered, this, [this] { actAlterarEquipeExecute(); });
    connect(actExcluirEquipe, &QAction::triggered, this, [this] { actExcluirEquipeExecute(); });
    connect(actRemoverMembrosEquipe, &QAction::triggered, this, [this] { actRemoverMembrosEquipeExecute(); });
    // The title and state of the members' group depend on the current team, which can change by
    // moving to another row or by the dataset being filled again, so both signals lead to the same
    // routine. The job titles below follow the same pattern.
    connect(&cdsEquipe, &DataSet::currentChanged, this, [this] { equipeSelecionada(); });
    connect(&cdsEquipe, &DataSet::resetDone, this, [this] { equipeSelecionada(); });
    connect(&cdsTitulo, &DataSet::currentChanged, this, [this] { tituloSelecionado(); });
    connect(&cdsTitulo, &DataSet::resetDone, this, [this] { tituloSelecionado(); });

    // Steps and bottom buttons.
    connect(btnProximaEtapa, &QPushButton::clicked, this, [this] { btnProximaEtapaClick(); });
    connect(btnMontarEquipe, &QPushButton::clicked, this, [this] { btnMontarEquipeClick(); });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { btnRelatorioClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    // The first function decides whether the change of tab may happen, the second runs after it.
    // Changes made by code do not count on this: btnProximaEtapaClick makes its own check and
    // calls AtualizaBotoes itself.
    platform::ui::onUserTabChange(
        pgcEtapas,
        [this](int, int para) {
            // Going back to step 1 is allowed with any list; going to step 2 needs at least one
            // person in it.
            if (pgcEtapas->widget(para) != tabEtapa2 || ContadorLista() > 0)
                return true;
            Mensagem::atencao(QStringLiteral("Etapa 1 não foi configurada.\r\r"
                                             "Selecione um ou mais colaboradores para formar uma equipe."),
                              this);
            return false;
        },
        [this](int) { AtualizaBotoes(); });

    // Step 2.
    connect(actAdicionarNecessidade, &QAction::triggered, this, [this] { actAdicionarNecessidadeExecute(); });
    connect(actExcluirNecessidade, &QAction::triggered, this, [this] { actExcluirNecessidadeExecute(); });
    connect(actSalvarNecessidade, &QAction::triggered, this, [this] {
        // An Abort ends the command in silence, so it has its own handler ahead of the general
        // one, which shows the error to the user.
        try {
            GravaSeEditando(cdsTempNecessidades);
        } catch (const platform::Abort&) {
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    });
    connect(actBuscarUsuarios, &QAction::triggered, this, [this] { actBuscarUsuariosExecute(); });
    connect(dbgCandidatos, &QAbstractItemView::doubleClicked, this, [this] { dbgCandidatosDblClick(); });
    for (QRadioButton* r : {rbPrioridade, rbMaisCompativeis})
        connect(r, &QRadioButton::clicked, this, [this] {
            // Candidates found under the other choice no longer answer the question, so they are
            // cleared and the needs are redrawn. The signal is clicked and not toggled, since
            // toggled would run this twice per change, once for the button that goes off and once
            // for the one that goes on.
            LimpaCandidatos();
            EscondeColunasSituacao();
            dbgNecessidades->viewport()->update();
        });
}

// ---- opening -------------------------------------------------------------------------------------

void TfrmConstituirEquipe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. Opening again then would throw the user back to step 1 and repeat the reads.
    if (!event->spontaneous())
        FormShow();
}

// Starts the form at step 1 with fresh sources. The list of people to analyse is not cleared here,
// so a form that is hidden and shown again keeps it.
void TfrmConstituirEquipe::FormShow()
{
    if (!dm)
        return;
    CursorGuard ampulheta;
    try {
        pgcEtapas->setCurrentWidget(tabEtapa1);
        pgcFontes->setCurrentWidget(tabSemEquipe);
        lblEmpresa->setText(NomeFantasiaEmpresa(dm->sqlConnMSSQL(), vEmpresaID));
        abreFontes();
        // Comes after the reads, so that the widths can follow the names actually loaded.
        for (platform::ui::Grid* g : {dbgSemEquipe, dbgEquipe, dbgEquipeMembro, dbgTitulo, dbgTituloc})
            g->adjustColumnWidths();
        // Opens on the first source that has something to offer: people without a team, then the
        // teams, then the job titles. With nobody outside a team and no team at all, the job
        // titles show even if they are empty too.
        if (cdsSemEquipe.isEmpty())
            pgcFontes->setCurrentWidget(cdsEquipe.isEmpty() ? tabPorCargo : tabPorEquipe);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Outside the try, so the buttons match the list and the step even when a read failed.
    AtualizaBotoes();
}

// Reads all the sources of step 1 again. It is called whenever a team may have changed, because
// one change moves people between sources: a member taken out of his last team shows up among
// those without a team.
void TfrmConstituirEquipe::abreFontes(qint64 posicionaEm)
{
    AbreDataSetEmpresa(cdsSemEquipe, vEmpresaID);
    atualizaGrupoSemEquipe();
    abreEquipes(posicionaEm);
    // The people are opened before the job titles. The signals of cdsTitulo run tituloSelecionado,
    // which gives up while cdsTituloc is closed; in the reverse order the first opening could
    // leave the people unfiltered.
    AbreDataSetEmpresa(cdsTituloc, vEmpresaID);
    AbreDataSetEmpresa(cdsTitulo, vEmpresaID);
}

void TfrmConstituirEquipe::abreEquipes(qint64 posicionaEm)
{
    // The members are opened before the teams, so that they are ready when the signals of
    // cdsEquipe run equipeSelecionada.
    AbreDataSetEmpresa(cdsEquipeMembro, vEmpresaID);
    AbreDataSetEmpresa(cdsEquipe, vEmpresaID);
    // Puts the user back on the team he was working on. A key of 0 asks for no position, and the
    // answer of locate is not needed: a team that is gone simply cannot be found.
    if (posicionaEm > 0)
        cdsEquipe.locate(QStringLiteral("EquipeID"), posicionaEm);
    const bool temEquipe = !cdsEquipe.isEmpty();
    grpEquipes->setEnabled(temEquipe);
    grpMembros->setEnabled(temEquipe);
    // Called directly because it has the last word on grpMembros. A company with teams enables the
    // group above, but if the current team lists no members this call disables it again.
    equipeSelecionada();
}

void TfrmConstituirEquipe::atualizaGrupoSemEquipe()
{
    grpSemEquipe->setTitle(cdsSemEquipe.isOpen() && !cdsSemEquipe.isEmpty() ? QStringLiteral("Colaboradores sem equipe:")
                                                                             : QStringLiteral("Não a colaboradores sem equipe"));
}

// Keeps the title and state of the members' group in step with the current team. The list holds
// people with a profile analysis, so a team whose members all lack one is shown here as having
// none.
void TfrmConstituirEquipe::equipeSelecionada()
{
    if (!cdsEquipe.isOpen() || cdsEquipe.isEmpty()) {
        grpMembros->setTitle(QStringLiteral("Colaborador(es) da equipe"));
        grpMembros->setEnabled(false);
        return;
    }
    const QString nome = cdsEquipe.value(QStringLiteral("Nome")).toString();
    const bool membros = cdsEquipeMembro.isOpen() && !cdsEquipeMembro.isEmpty();
    grpMembros->setTitle(membros ? QStringLiteral("Colaborador(es) da equipe ") + nome
                                 : QStringLiteral("Não a membros na equipe ") + nome);
    grpMembros->setEnabled(membros);
}

void TfrmConstituirEquipe::tituloSelecionado()
{
    // Can run from a signal while the form is still opening its sources, before both datasets are
    // there.
    if (!cdsTitulo.isOpen() || !cdsTituloc.isOpen())
        return;
    // Three cases come out of this: -1 for no job title at all, 0 for the row without a title (a
    // null key converts to 0), and the key itself otherwise.
    const qint64 titulo = cdsTitulo.isEmpty() ? -1 : cdsTitulo.value(QStringLiteral("TituloID")).toLongLong();
    // The index is looked up once, so the filter does not search the field by name for each
    // person.
    const int campo = cdsTituloc.fieldIndex(QStringLiteral("TituloID"));
    // The no-title row lists the people without a title (null or 0).
    cdsTituloc.setFilter([titulo, campo](const Record& r) { return r.value(campo).toLongLong() == std::max<qint64>(titulo, 0); });
    // With -1 the filter above compares with 0 and would list the people without a title; this one
    // replaces it and lets nobody through.
    if (titulo < 0)
        cdsTituloc.setFilter([](const Record&) { return false; });
    if (!cdsTituloc.isEmpty())
        grpColaboradoresCargo->setTitle(titulo <= 0 ? QStringLiteral("Colaboradores sem cargo")
                                                    : QStringLiteral("Colaboradores com o cargo de ")
                                                          + cdsTitulo.value(QStringLiteral("Titulo")).toString());
}

// Answers 0 when there is no current team, so callers test for a key greater than 0 before they
// write anything.
qint64 TfrmConstituirEquipe::equipeSelecionadaID() const
{
    return cdsEquipe.isOpen() && !cdsEquipe.isEmpty() ? cdsEquipe.value(QStringLiteral("EquipeID")).toLongLong() : 0;
}

// ---- steps and bottom buttons ----------------------------------------------------------------------

bool TfrmConstituirEquipe::etapa2() const
{
    return pgcEtapas->currentWidget() == tabEtapa2;
}

// Brings buttons and counters in line with the current step and the list, and runs after nearly
// every command. In step 2 it also clears the candidates, so a call made there discards the result
// of a search.
void TfrmConstituirEquipe::AtualizaBotoes()
{
    // The candidate report belongs to another form: without it the command waits.
    btnRelatorio->setEnabled(bool(RelatorioCompatibilidadePerfilFuncaoRegistrado()));
    if (etapa2()) {
        btnProximaEtapa->hide();
        btnMontarEquipe->show();
        btnRelatorio->show();
        LimpaCandidatos();
        EscondeColunasSituacao();
    } else {
        btnMontarEquipe->hide();
        btnRelatorio->hide();
        // The button follows the same rule as the guard on the tabs: no way forward while the list
        // is empty.
        btnProximaEtapa->setVisible(ContadorLista() > 0);
    }
    atualizaContadores();
}

void TfrmConstituirEquipe::btnProximaEtapaClick()
{
    if (ContadorLista() <= 0)
        return;
    pgcEtapas->setCurrentWidget(tabEtapa2);
    // Needed because the page was changed by code: this shows the buttons of step 2 and clears the
    // candidates left from an earlier visit.
    AtualizaBotoes();
}

void TfrmConstituirEquipe::atualizaContadores()
{
    lblSelecionados->setText(QStringLiteral("Foram selecionados ") + QString::number(ContadorLista())
                             + QStringLiteral(" Colaborador(es) que serão utilizados na análise"));
    lblNecessitando->setText(QStringLiteral("Necessitando de ") + QString::number(ColaboradorNecessidade)
                             + QStringLiteral(" Colaborador(es) na pesquisa"));
}

// ---- the list of people to analyse -----------------------------------------------------------------

int TfrmConstituirEquipe::ContadorLista() const
{
    return lstColaboradores->count();
}

// Rebuilds the list from the widget, in the order shown. The key of each person travels in
// Qt::UserRole and the name is the item's text, so both must be filled when an item is added.
QList<PessoaAnalisada> TfrmConstituirEquipe::ListaAnalise() const
{
    QList<PessoaAnalisada> lista;
    lista.reserve(lstColaboradores->count());
    for (int i = 0; i < lstColaboradores->count(); ++i) {
        const QListWidgetItem* item = lstColaboradores->item(i);
        lista.append({item->data(Qt::UserRole).toInt(), item->text()});
    }
    return lista;
}

// The widget holds the people and m_naLista their keys, for a quick test of who is already in; the
// two must change together. This routine does not look for duplicates: its callers ask NaLista
// first. A second row for one person would keep its place after the key was removed with the
// first.
void TfrmConstituirEquipe::adicionaNaLista(int ColaboradorID, const QString& Nome)
{
    auto* item = new QListWidgetItem(Nome);
    item->setData(Qt::UserRole, ColaboradorID);
    lstColaboradores->addItem(item);
    m_naLista.insert(ColaboradorID);
}

// Adds the person on the current row of the source. The text for an empty source comes from the
// caller, since it names the team or job title concerned.
void TfrmConstituirEquipe::AdicionaUm(DataSet& Fonte, const QString& MensagemVazia)
{
    if (!Fonte.isOpen() || Fonte.isEmpty()) {
        Mensagem::atencao(MensagemVazia, this);
        AtualizaBotoes();
        return;
    }
    // A null key converts to 0 and is passed over without a message; a person already in the list
    // gets a notice and is not added twice.
    const int pessoa = int(Fonte.value(QStringLiteral("ColaboradorID")).toLongLong());
    const QString nome = Fonte.value(QStringLiteral("Nome")).toString();
    if (pessoa > 0 && NaLista(pessoa))
        Mensagem::atencao(QStringLiteral("Colaborador ") + nome + QStringLiteral(" ja está na lista."), this);
    else if (pessoa > 0)
        adicionaNaLista(pessoa, nome);
    AtualizaBotoes();
}

// Adds everybody the source shows at the moment. For members and job titles that is the current
// team or title, because the master link or the filter has already narrowed the rows.
void TfrmConstituirEquipe::AdicionaTodos(DataSet& Fonte, const QString& MensagemVazia, bool VoltaAoPrimeiro)
{
    if (!Fonte.isOpen() || Fonte.isEmpty()) {
        Mensagem::atencao(MensagemVazia, this);
        AtualizaBotoes();
        return;
    }
    CursorGuard ampulheta;
    const int id = Fonte.fieldIndex(QStringLiteral("ColaboradorID"));
    const int nome = Fonte.fieldIndex(QStringLiteral("Nome"));
    bool algumJaEstava = false;
    // Drawing is held back so that a long source does not repaint the list once per person; it
    // must be turned on again after the loop.
    lstColaboradores->setUpdatesEnabled(false);
    for (int r = 0; r < Fonte.recordCount(); ++r) {
        const int pessoa = int(Fonte.value(r, id).toLongLong());
        if (pessoa <= 0)
            continue;
        if (NaLista(pessoa))
            algumJaEstava = true;
        else
            adicionaNaLista(pessoa, Fonte.value(r, nome).toString());
    }
    lstColaboradores->setUpdatesEnabled(true);
    // One notice for the whole run, not one per person. Of five people with two already in the
    // list, three are added and the notice shows once; it also shows when nobody was added.
    if (algumJaEstava)
        Mensagem::atencao(QStringLiteral("Foram adicionados somente os colaboradores que ainda não estão na lista."), this);
    if (VoltaAoPrimeiro)
        Fonte.first();
    AtualizaBotoes();
}

void TfrmConstituirEquipe::actRemoverDaListaExecute()
{
    if (lstColaboradores->count() == 0) {
        Mensagem::atencao(QStringLiteral("Não a colaborador na lista para ser removido."), this);
        AtualizaBotoes();
        return;
    }
    // With nothing selected the first person is proposed; the question names him, so the user can
    // still refuse.
    if (lstColaboradores->currentRow() < 0)
        lstColaboradores->setCurrentRow(0);
    QListWidgetItem* item = lstColaboradores->currentItem();
    if (Mensagem::pergunta(QStringLiteral("Tem certeza que deseja remover o colaborador ") + item->text() + QStringLiteral(" ?"),
                           this)) {
        // The key is read from the item, so it leaves the set before the item is deleted. takeItem
        // hands the item over to the caller, which is why it is deleted here.
        m_naLista.remove(item->data(Qt::UserRole).toInt());
        delete lstColaboradores->takeItem(lstColaboradores->row(item));
    }
    AtualizaBotoes();
}

void TfrmConstituirEquipe::actRemoverTodosDaListaExecute()
{
    if (lstColaboradores->count() == 0) {
        Mensagem::atencao(QStringLiteral("Não a colaboradores na lista para serem removidos."), this);
        AtualizaBotoes();
        return;
    }
    if (Mensagem::pergunta(QStringLiteral("Tem certeza que deseja remover todos os colaboradores da lista ?"), this)) {
        // Both are emptied together: a key left in m_naLista would keep that person from being
        // added again.
        lstColaboradores->clear();
        m_naLista.clear();
    }
    AtualizaBotoes();
}

// ---- team maintenance -------------------------------------------------------------------------------

void TfrmConstituirEquipe::actAlterarEquipeExecute()
{
    const qint64 equipe = equipeSelecionadaID();
    if (equipe <= 0)
        return;
    try {
        // The pointer turns null by itself if the form is destroyed while it is open, and the
        // delete after exec then does nothing.
        QPointer<TfrmEquipe> registro = CriaFormulario<TfrmEquipe>(this, equipe);
        if (!registro)
            return;
        registro->exec();
        delete registro.data();
        // Created after exec has returned, so the wait cursor covers the new reads and not the
        // time the user spends in the register.
        CursorGuard ampulheta;
        // The register may have changed the team, so candidates found earlier are dropped and the
        // sources read again on the same team. The list of people to analyse stays as it was.
        LimpaCandidatos();
        abreFontes(equipe);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaBotoes();
}

void TfrmConstituirEquipe::actExcluirEquipeExecute()
{
    const qint64 equipe = equipeSelecionadaID();
    if (equipe <= 0 || !dm)
        return;
    // The question comes before the wait cursor and before any write; a refusal leaves everything
    // untouched.
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir a equipe ") + cdsEquipe.value(QStringLiteral("Nome")).toString()
                                + QStringLiteral("?"),
                            this))
        return;
    try {
        CursorGuard ampulheta;
        // The answer is not used: false means the company no longer has the team, and the reading
        // below shows that state just as well.
        ExcluiEquipe(dm->sqlConnMSSQL(), vEmpresaID, equipe);
        // No key is passed, since the team is gone. Its members with an analysis who belong to no
        // other team come back in the list of people without a team.
        abreFontes();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaBotoes();
}

void TfrmConstituirEquipe::actRemoverMembrosEquipeExecute()
{
    const qint64 equipe = equipeSelecionadaID();
    if (equipe <= 0 || !dm)
        return;
    if (!Mensagem::pergunta(QStringLiteral("Deseja realmente retirar todos membros da Equipe ")
                                + cdsEquipe.value(QStringLiteral("Nome")).toString() + QStringLiteral("?"),
                            this))
        return;
    try {
        CursorGuard ampulheta;
        // Without a list of people this removes every membership of the team, including those of
        // people without a profile analysis, who do not appear in the members' grid.
        RemoveMembrosEquipe(dm->sqlConnMSSQL(), vEmpresaID, equipe);
        abreFontes(equipe);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    AtualizaBotoes();
}

// ---- closing ---------------------------------------------------------------------------------------

void TfrmConstituirEquipe::reject()
{
    // Esc closes as the button does.
    close();
}

// The close button and Esc both end here, through close(). A need still being edited is saved if
// it can be; whatever goes wrong is caught and the event is accepted, so an incomplete need cannot
// keep the form open.
void TfrmConstituirEquipe::closeEvent(QCloseEvent* event)
{
    try {
        GravaSeEditando(cdsTempNecessidades);
    } catch (...) {
        // A need left half-typed is not kept: the working lists end with the form.
        cdsTempNecessidades.cancel();
    }
    event->accept();
}
