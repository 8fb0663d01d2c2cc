/*
 * Shows the session user's development packages read-only on three tab pages: the list, the
 * details of the selected package, and its tasks and lessons. The current record of
 * cdsGestaoEncontro drives the rest, because its id is the parameter of the meeting, task and
 * lesson queries, which are reopened when a page is entered. FormShow has to load the packages
 * first; until then temPacote is false and the user cannot leave the list. The task filter selects
 * a variant of the SQL, and the print button copies the filtered rows into a report that opens in
 * a preview.
 */
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipes.h"

#include "ui_ufrmDesenvolvimentoEquipes.h"

#include "core/Utils.h"
#include "core/uCaixaMarcada.h"
#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ShowErrors.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"
#include "profiles/desenvolvimento/uProgressoDesenvolvimento.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCollator>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>

#include <algorithm>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::Overflow;
using platform::report::RowList;
using platform::report::TextStyle;
using platform::ui::CursorGuard;
using platform::ui::Mensagem;

TfrmDesenvolvimentoEquipes* frmDesenvolvimentoEquipes = nullptr;

namespace {

// Names both the key field of the package dataset and the query parameter that ties meetings,
// tasks and lessons to a package, so the SQL has to use this same name.
const QString kIDDesenvolvimentoEquipes = QStringLiteral("GestaoEncontroID");

// A band report that keeps the rows it prints.
struct RelatorioTarefas : BandReport {
    // body.source points at these rows through a raw pointer, so the report itself must hold them;
    // otherwise they would be gone as soon as rvpTarefas returns.
    std::shared_ptr<RowList> tarefas;
};

} // namespace

// The datasets come before the screen because montaTela attaches the grids to them and picks
// columns by the field names declared in declaraDados.
TfrmDesenvolvimentoEquipes::TfrmDesenvolvimentoEquipes(QWidget* owner)
    : TDialogoFormulario(owner)
    , cdsGestaoEncontro(this)
    , cdsEncontros(this)
    , cdsTarefas(this)
    , cdsLicoes(this)
    , ui(std::make_unique<Ui::TfrmDesenvolvimentoEquipes>())
{
    declaraDados();
    montaTela();
}

// The datasets are value members that also get the form as owner, so the child cleanup has to
// spare them: deleting a member through its parent would destroy it twice.
TfrmDesenvolvimentoEquipes::~TfrmDesenvolvimentoEquipes()
{
    hide();
    // The pointer is null once the preview is gone, and deleting null does nothing.
    delete m_previa.data();
    platform::ui::deleteChildrenExcept(this, {&cdsGestaoEncontro, &cdsEncontros, &cdsTarefas, &cdsLicoes});
}

// Sets up names, connection, SQL and fields but opens nothing. Without dm the datasets stay
// unconnected, and FormShow then returns before it would open them.
void TfrmDesenvolvimentoEquipes::declaraDados()
{
    const struct {
        DataSet* ds;
        const char* nome;
    } nomes[] = {{&cdsGestaoEncontro, "cdsGestaoEncontro"},
                 {&cdsEncontros, "cdsEncontros"},
                 {&cdsTarefas, "cdsTarefas"},
                 {&cdsLicoes, "cdsLicoes"}};
    for (const auto& n : nomes) {
        n.ds->setObjectName(QString::fromLatin1(n.nome));
        n.ds->setReadOnly(true);
        if (dm)
            n.ds->setDatabase(dm->sqlConnMSSQL());
    }

    // The user's packages: his own person takes part, or he is the responsible user (both
    // occurrences take the session user).
    cdsGestaoEncontro.setCommandText(SqlPacotesDoUsuario());
    // The hidden fields are declared because the details page, the calculated columns and the
    // detail queries read them by name.
    cdsGestaoEncontro.addField(kIDDesenvolvimentoEquipes, FieldType::Integer).visible = false;
    cdsGestaoEncontro.addField(QStringLiteral("Titulo"), FieldType::String, 100).label = QStringLiteral("Meta");
    cdsGestaoEncontro.addField(QStringLiteral("Objetivo"), FieldType::Memo).visible = false;
    cdsGestaoEncontro.addField(QStringLiteral("DataMeta"), FieldType::Date).label = QStringLiteral("Data Meta");
    cdsGestaoEncontro.addField(QStringLiteral("EncontroFinalizado"), FieldType::Boolean).visible = false;
    cdsGestaoEncontro.addField(QStringLiteral("Responsavel"), FieldType::String, 120).visible = false;
    cdsGestaoEncontro.addField(QStringLiteral("Passos"), FieldType::Integer).visible = false;
    // With at most 100 steps a package, the steps are its percentage.
    cdsGestaoEncontro.addCalculatedField(QStringLiteral("calcPorcentagem"), FieldType::String, [](const Record& r) -> QVariant {
        // A null Passos converts to 0 and shows as "0 %"; a value of 45 shows as "45 %".
        return QString::number(r.value(QStringLiteral("Passos")).toInt()) + QStringLiteral(" %");
    }).label = QStringLiteral("Concluído");
    cdsGestaoEncontro.addCalculatedField(QStringLiteral("calcDiasRestam"), FieldType::String, [this](const Record& r) -> QVariant {
        // Measured against m_agora rather than a fresh clock reading, so the rows of one load
        // share the same instant. FormShow therefore sets m_agora before it opens the dataset.
        return SituacaoPacote(r.value(QStringLiteral("EncontroFinalizado")).toBool(), m_agora,
                              platform::db::Database::toDate(r.value(QStringLiteral("DataMeta"))));
    }).label = QStringLiteral("Situação");
    cdsGestaoEncontro.sortBy(QStringLiteral("Titulo"));

    // No fields are declared for the meetings, since no grid shows them; they feed the meeting
    // count, the bars and the chart.
    cdsEncontros.setCommandText(SqlPassosEncontrosPacote());

    // The task query is rebuilt by FiltraTarefas; its fields stay.
    cdsTarefas.addCalculatedField(QStringLiteral("calcConcluido"), FieldType::Blob, [](const Record& r) -> QVariant {
        // Static, so the two pictures are made on first use and shared by all rows.
        static const QByteArray feita = CaixaMarcada(true);
        static const QByteArray aberta = CaixaMarcada(false);
        // Exactly 1 counts as done; 0 and null both give the open box.
        return r.value(QStringLiteral("Feita")).toInt() == 1 ? feita : aberta;
    }).label = QStringLiteral("Concluído");
    cdsTarefas.addField(QStringLiteral("Data"), FieldType::Date).label = QStringLiteral("Criado Em");
    cdsTarefas.addField(QStringLiteral("Tarefa"), FieldType::String, 500).label = QStringLiteral("Tarefa");
    cdsTarefas.addField(QStringLiteral("Feita"), FieldType::Integer).visible = false;

    cdsLicoes.setCommandText(SqlLicoesPacote());
    cdsLicoes.addField(QStringLiteral("Licao"), FieldType::String, 500).label = QStringLiteral("Lição");
}

// setupUi has to run first, since it creates the widgets that the members below point to. The
// signals are connected last, so that building the screen triggers no load.
void TfrmDesenvolvimentoEquipes::montaTela()
{
    ui->setupUi(this);
    pgcDesenvolvimento = ui->pgcDesenvolvimento;
    tabDesenvolvimentos = ui->tabDesenvolvimentos;
    tabDetalhes = ui->tabDetalhes;
    tabLicoesTarefas = ui->tabLicoesTarefas;
    rbAbertos = ui->rbAbertos;
    rbConcluidos = ui->rbConcluidos;
    rbTodos = ui->rbTodos;
    dbgPacotes = ui->dbgPacotes;
    edtTitulo = ui->edtTitulo;
    mmoObjetivo = ui->mmoObjetivo;
    edtDataMeta = ui->edtDataMeta;
    edtResponsavel = ui->edtResponsavel;
    chkPacoteFinalizado = ui->chkPacoteFinalizado;
    lstColaboradoresEncontro = ui->lstColaboradoresEncontro;
    lblTotalEncontros = ui->lblTotalEncontros;
    fraPassos = ui->fraPassos;
    fraLinhaTempo = ui->fraLinhaTempo;
    fraGrafico = ui->fraGrafico;
    edtTituloMeta = ui->edtTituloMeta;
    rbTarefasTodos = ui->rbTarefasTodos;
    rbTarefasConcluidas = ui->rbTarefasConcluidas;
    rbTarefasNaoConcluidas = ui->rbTarefasNaoConcluidas;
    chkFiltrarData = ui->chkFiltrarData;
    dtpDe = ui->dtpDe;
    dtpAte = ui->dtpAte;
    btnImprimirTarefas = ui->btnImprimirTarefas;
    dbgTarefas = ui->dbgTarefas;
    dbgLicoes = ui->dbgLicoes;

    dbgPacotes->setDataSet(&cdsGestaoEncontro);
    dbgPacotes->dataSetModel()->setColumns({QStringLiteral("Titulo"), QStringLiteral("DataMeta"),
                                            QStringLiteral("calcPorcentagem"), QStringLiteral("calcDiasRestam")});
    dbgPacotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgTarefas->setDataSet(&cdsTarefas);
    dbgTarefas->dataSetModel()->setColumns({QStringLiteral("calcConcluido"), QStringLiteral("Data"), QStringLiteral("Tarefa")});
    // The column holds image bytes, so the grid must be told to draw it as a picture instead of
    // text.
    dbgTarefas->dataSetModel()->setPictureColumn(QStringLiteral("calcConcluido"), 16);
    dbgTarefas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgLicoes->setDataSet(&cdsLicoes);
    dbgLicoes->dataSetModel()->setColumns({QStringLiteral("Licao")});
    dbgLicoes->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Each click, each date and the check box reload the tasks.
    for (QRadioButton* rb : {rbAbertos, rbConcluidos, rbTodos})
        connect(rb, &QRadioButton::clicked, this, [this] { executa([this] { FiltraPacotes(); }); });
    // clicked comes from the user's action and not from setChecked, so code can preset a button
    // without causing a reload.
    for (QRadioButton* rb : {rbTarefasTodos, rbTarefasConcluidas, rbTarefasNaoConcluidas})
        connect(rb, &QRadioButton::clicked, this, [this] { executa([this] { FiltraTarefas(); }); });
    // dateChanged also fires when code sets the date, which is why FormShow blocks the signals of
    // both editors while it fills them.
    for (QDateEdit* d : {dtpDe, dtpAte})
        connect(d, &QDateEdit::dateChanged, this, [this] { executa([this] { FiltraTarefas(); }); });
    // The period counts only while the box is ticked, so the two dates are enabled along with it.
    // Clearing the box reloads too, which brings back the tasks outside the period.
    connect(chkFiltrarData, &QCheckBox::toggled, this, [this](bool marcado) {
        dtpDe->setEnabled(marcado);
        dtpAte->setEnabled(marcado);
        if (marcado)
            dtpDe->setFocus();
        executa([this] { FiltraTarefas(); });
    });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(btnImprimirTarefas, &QPushButton::clicked, this, [this] { executa([this] { btnImprimirTarefasClick(); }); });
    connect(dbgPacotes, &QAbstractItemView::doubleClicked, this, [this] {
        executa([this] {
            if (!temPacote())
                return;
            pgcDesenvolvimento->setCurrentWidget(tabDetalhes);
            // The page was switched by code, so its data is loaded by an explicit call; the
            // handlers registered below serve the user's own tab changes.
            pgcDesenvolvimentoChange();
        });
    });
    // The first callback decides whether the page may be left, the second loads the page that was
    // entered.
    platform::ui::onUserTabChange(
        pgcDesenvolvimento, [this](int, int) { return pgcDesenvolvimentoChanging(); },
        [this](int) { pgcDesenvolvimentoChange(); });
}

// Slots run their work through here because an exception must not escape into Qt's event loop; it
// ends as a message over this form instead.
void TfrmDesenvolvimentoEquipes::executa(const std::function<void()>& acao)
{
    platform::ui::runShowingErrors(this, acao);
}

// Returns 0 when there is no current package, so callers can pass the result to a query without
// reading a closed or empty dataset.
qint64 TfrmDesenvolvimentoEquipes::pacoteAtual() const
{
    return temPacote() ? cdsGestaoEncontro.value(kIDDesenvolvimentoEquipes).toLongLong() : 0;
}

bool TfrmDesenvolvimentoEquipes::temPacote() const
{
    return cdsGestaoEncontro.isOpen() && !cdsGestaoEncontro.isEmpty();
}

// --- show and close -------------------------------------------------------------------

void TfrmDesenvolvimentoEquipes::FormShow()
{
    m_mostrado = true;
    CursorGuard ampulheta;
    // Errors are caught here because FormShow is not run through executa; a failed load leaves the
    // form open with a warning.
    try {
        pgcDesenvolvimento->setCurrentWidget(tabDesenvolvimentos);
        // Signals held: setting the dates is no change of the filter yet.
        const QDate hoje = platform::sys::Clock::today();
        // The period starts as 90 days either side of today: on 30 June it runs from 1 April to 28
        // September.
        for (auto [d, dias] : {std::pair{dtpDe, -90}, std::pair{dtpAte, 90}}) {
            // Lives for one pass of the loop, so the editor's signals work again right after its
            // date is set.
            const QSignalBlocker bloqueio(d);
            d->setDate(hoje.addDays(dias));
        }
        // Without the data module the form still opens, with its dates filled and no packages.
        if (!dm)
            return;
        m_agora = dm->DataHoraServidor();
        cdsGestaoEncontro.close();
        // The query names the user in two places, under two parameter names, and both must be set
        // before the dataset opens.
        cdsGestaoEncontro.setParam(QStringLiteral("UsuarioID"), dm->UsuarioID);
        cdsGestaoEncontro.setParam(QStringLiteral("UsuarioIDParticipante"), dm->UsuarioID);
        AbreDataSetEmpresa(cdsGestaoEncontro);
        // The function applies a first filter and returns which one it chose, so the radio button
        // is set to match what the list already shows.
        const FiltroPacotes filtro = AplicaFiltroInicialPacotes(cdsGestaoEncontro);
        (filtro == FiltroPacotes::Abertos ? rbAbertos : filtro == FiltroPacotes::Concluidos ? rbConcluidos : rbTodos)
            ->setChecked(true);
        dbgPacotes->adjustColumnWidths();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Works on the packages already loaded and runs no query here. Abertos is the fallback when
// neither of the other two buttons is checked.
void TfrmDesenvolvimentoEquipes::FiltraPacotes()
{
    FiltraPacotesCarregados(cdsGestaoEncontro, rbTodos->isChecked()         ? FiltroPacotes::Todos
                                               : rbConcluidos->isChecked() ? FiltroPacotes::Concluidos
                                                                           : FiltroPacotes::Abertos);
}

// With the datasets closed temPacote turns false, so the detail pages stay out of reach until
// FormShow loads again.
void TfrmDesenvolvimentoEquipes::FormClose()
{
    for (DataSet* ds : {&cdsGestaoEncontro, &cdsEncontros, &cdsTarefas, &cdsLicoes})
        ds->close();
}

// --- pages --------------------------------------------------------------------------------

bool TfrmDesenvolvimentoEquipes::pgcDesenvolvimentoChanging()
{
    return temPacote();
}

// Entering a page reloads its data for the package that is current at that moment; returning to
// the list needs no load.
void TfrmDesenvolvimentoEquipes::pgcDesenvolvimentoChange()
{
    CursorGuard ampulheta;
    executa([this] {
        QWidget* pagina = pgcDesenvolvimento->currentWidget();
        if (pagina == tabDetalhes)
            CarregaPagina1();
        else if (pagina == tabLicoesTarefas)
            CarregaLicoesTarefas();
    });
}

// The package id is read at the time of the call, so this has to run again whenever another
// package becomes current.
void TfrmDesenvolvimentoEquipes::abreEncontros()
{
    cdsEncontros.close();
    cdsEncontros.setParam(kIDDesenvolvimentoEquipes, pacoteAtual());
    AbreDataSetEmpresa(cdsEncontros);
}

void TfrmDesenvolvimentoEquipes::CarregaPagina1()
{
    if (!temPacote())
        return;
    edtTitulo->setText(cdsGestaoEncontro.value(QStringLiteral("Titulo")).toString());
    mmoObjetivo->setPlainText(cdsGestaoEncontro.value(QStringLiteral("Objetivo")).toString());
    // An invalid QDate formats as an empty string, which leaves the box blank.
    edtDataMeta->setText(
        platform::db::Database::toDate(cdsGestaoEncontro.value(QStringLiteral("DataMeta"))).toString(QStringLiteral("dd/MM/yyyy")));
    edtResponsavel->setText(cdsGestaoEncontro.value(QStringLiteral("Responsavel")).toString());
    chkPacoteFinalizado->setChecked(cdsGestaoEncontro.value(QStringLiteral("EncontroFinalizado")).toBool());
    CarregaListaColaboradoresEncontro();
    // The meetings must be open before the count and both bars, which read cdsEncontros.
    abreEncontros();
    lblTotalEncontros->setText(QString::number(cdsEncontros.recordCount()));
    ControlaProgressoPassos();
    ControlaProgressoLinhaTempo();
}

void TfrmDesenvolvimentoEquipes::CarregaListaColaboradoresEncontro()
{
    // Cleared before the checks, so the names of an earlier package never remain when nothing can
    // be loaded.
    lstColaboradoresEncontro->clear();
    if (!dm || !temPacote())
        return;
    for (const auto& [nome, id] : ParticipantesPacote(dm->sqlConnMSSQL(), dm->EmpresaID, pacoteAtual()))
        lstColaboradoresEncontro->addItem(nome);
}

void TfrmDesenvolvimentoEquipes::ControlaProgressoPassos()
{
    MostraPassosEncontros(cdsEncontros, fraPassos, fraGrafico);
}

// Asks the server for the time again, so the bar follows the moment the page is opened and not the
// moment the list was loaded.
void TfrmDesenvolvimentoEquipes::ControlaProgressoLinhaTempo()
{
    MostraLinhaTempoEncontros(cdsEncontros, cdsGestaoEncontro.value(QStringLiteral("EncontroFinalizado")).toBool(),
                              dm->DataHoraServidor(),
                              platform::db::Database::toDate(cdsGestaoEncontro.value(QStringLiteral("DataMeta"))), fraLinhaTempo);
}

// The page is already current when this runs, which matters because FiltraTarefas does nothing on
// another page.
void TfrmDesenvolvimentoEquipes::CarregaLicoesTarefas()
{
    if (!temPacote())
        return;
    edtTituloMeta->setText(cdsGestaoEncontro.value(QStringLiteral("Titulo")).toString());
    abreEncontros();
    FiltraTarefas();
    cdsLicoes.close();
    cdsLicoes.setParam(kIDDesenvolvimentoEquipes, pacoteAtual());
    AbreDataSetEmpresa(cdsLicoes);
    dbgLicoes->adjustColumnWidths();
}

void TfrmDesenvolvimentoEquipes::FiltraTarefas()
{
    // A filter change made while another page is showing costs no query; entering this page
    // applies it.
    if (!dm || !temPacote() || pgcDesenvolvimento->currentWidget() != tabLicoesTarefas)
        return;
    // These two flags select both the parameters and the SQL conditions, so the two always agree.
    // With finished tasks and a period chosen, Feita is 1 and De and Ate are set; with all tasks
    // and no period, the package id is the one parameter set here.
    const bool porSituacao = !rbTarefasTodos->isChecked();
    const bool porPeriodo = chkFiltrarData->isChecked();
    cdsTarefas.close();
    cdsTarefas.setParam(kIDDesenvolvimentoEquipes, pacoteAtual());
    if (porSituacao)
        cdsTarefas.setParam(QStringLiteral("Feita"), rbTarefasConcluidas->isChecked() ? 1 : 0);
    if (porPeriodo) {
        cdsTarefas.setParam(QStringLiteral("De"), dtpDe->date());
        cdsTarefas.setParam(QStringLiteral("Ate"), dtpAte->date());
    }
    cdsTarefas.setCommandText(SqlTarefasPacote(porSituacao, porPeriodo));
    AbreDataSetEmpresa(cdsTarefas);
    dbgTarefas->adjustColumnWidths(true);
}

// Prints the rows the task dataset holds now, so the filter on screen also decides what is on
// paper.
void TfrmDesenvolvimentoEquipes::btnImprimirTarefasClick()
{
    if (!cdsTarefas.isOpen() || cdsTarefas.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Não há tarefas para imprimir."), this);
        return;
    }
    QList<TarefaImpressa> tarefas;
    const int feita = cdsTarefas.fieldIndex(QStringLiteral("Feita"));
    const int data = cdsTarefas.fieldIndex(QStringLiteral("Data"));
    const int tarefa = cdsTarefas.fieldIndex(QStringLiteral("Tarefa"));
    // Rows are read by number, which leaves the grid's current row where the user put it.
    for (int r = 0; r < cdsTarefas.recordCount(); ++r)
        tarefas.append({cdsTarefas.value(r, feita).toInt() == 1, platform::db::Database::toDate(cdsTarefas.value(r, data)),
                        cdsTarefas.value(r, tarefa).toString()});
    const QImage logo = CarregaLogotipoEmpresaOuNenhum(this);
    CursorGuard ampulheta;
    const auto relatorio = rvpTarefas(tarefas, cdsGestaoEncontro.value(QStringLiteral("Titulo")).toString(), logo);
    // One preview is kept at a time: the earlier one goes before the new one is stored.
    delete m_previa.data();
    m_previa = platform::report::preview(*relatorio, this);
}

// Static and independent of the form: everything printed comes in through the arguments. Positions
// to the right are derived from the body width w, so the layout follows the page.
std::unique_ptr<platform::report::Report> TfrmDesenvolvimentoEquipes::rvpTarefas(const QList<TarefaImpressa>& Tarefas,
                                                                                 const QString& TituloMeta, const QImage& Logo)
{
    auto r = std::make_unique<RelatorioTarefas>();
    r->title = QStringLiteral("Tarefas");
    r->params.insert(QStringLiteral("TituloMeta"), TituloMeta);
    const double w = r->bodyWidth();
    const Font normal = arial(9);
    const Font negrito = normal.withBold();

    Band& h = r->pageHeader;
    // The last box of the header ends at 2.55 + 0.6 = 3.15, inside this height.
    h.height = 3.4;
    // A null logo is simply left out; the line and titles keep their positions.
    if (!Logo.isNull())
        h.image({0, 0, 5.0, 1.6}, Logo, true);
    h.line({0, 1.75}, {w, 1.75}, 1.5);
    h.text({0, 1.9, w, 0.6}, QStringLiteral("Tarefas"), TextStyle(negrito.withSize(12), Qt::AlignHCenter | Qt::AlignVCenter));
    h.value({0, 2.55, w, 0.6}, [](const Context& c) { return c.param(QStringLiteral("TituloMeta")); },
            TextStyle(negrito.withSize(11), Qt::AlignHCenter | Qt::AlignTop, Overflow::Wrap));

    QList<QVariantList> linhas;
    // A task "Ligar" dated 5 March 2024 becomes "05/03/2024 - Ligar". The values follow the order
    // of the column names given to RowList below.
    for (const TarefaImpressa& t : Tarefas)
        linhas.append({t.Feita, t.Data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + t.Tarefa});
    r->tarefas = std::make_shared<RowList>(QStringList{QStringLiteral("Feita"), QStringLiteral("Texto")}, linhas);
    r->body.source = r->tarefas.get();
    // Keeps the section title on paper when the list is empty. The print button refuses an empty
    // list, but this function can be called without it.
    r->body.printWhenEmpty = true;
    r->body.title.height = 0.7;
    r->body.title.text({0, 0.1, w, 0.5}, QStringLiteral("Tarefas"), TextStyle(negrito.withSize(10)));
    Band& d = r->body.detail;
    d.height = 0.6;
    // The tick ends at 0.2 + 0.34 = 0.54, clear of the text that starts at 0.8.
    d.tick({0.2, 0.1, 0.34, 0.34}, [](const Context& c) { return c.value(QStringLiteral("Feita")).toBool(); });
    d.field({0.8, 0.05, w - 0.8, 0.45}, QStringLiteral("Texto"), TextStyle(normal, Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap));
    d.footLine(0, w, 0, 0.5, QColor(0xc0, 0xc0, 0xc0)); // under the task however many lines it takes

    r->pageFooter = BandReport::standardFooter(w);
    return r;
}
