/*
 * Shows a month as six weeks of seven day cells, filled with the events of the chosen branches and
 * kinds. DataControle picks the month, vFilialID the branches and the legend's boxes the kinds.
 * CarregaDados turns these into a filter and keeps the result by day; MontaCalendario then hands
 * each cell its date and events, so it must run second. Changing the month, ticking a box,
 * refreshing and choosing branches all end in this pair. Resizing goes through tmrResize, which
 * sets the cells' heights once the window settles; month changes are ignored while it runs.
 */
#include "core/calendario/ufrmCalendario.h"

#include "ui_ufrmCalendario.h"

#include "core/Utils.h"
#include "core/calendario/ufraCalendario.h"
#include "core/calendario/ufraCalendarioEvento.h"
#include "core/empresa/ufrmSelectFilial.h"
#include "core/udm.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

TfrmCalendario* frmCalendario = nullptr;

using platform::ui::Mensagem;

namespace {

// Taken off the visible height before it is divided among the six weeks, so that titles and cells
// fit together without scrolling.
constexpr int kAlturaTituloSemana = 25;

// A legend box and the kinds it switches. The first kind also supplies the picture and the
// caption, so the list must not be empty.
struct CaixaLegenda {
    const char* nome;
    QList<TipoEvento> tipos;
};

// The order here is the order on screen, five boxes to a row. Trainings have no entry, so no box
// ever adds them to the filter.
const QList<CaixaLegenda>& caixasLegenda()
{
    static const QList<CaixaLegenda> caixas = {
        {"chkAniversariantes", {TipoEvento::Aniversario}},
        {"chkAniversariantesCasa", {TipoEvento::AniversarioCasa}},
        {"chkPlanoCarreira", {TipoEvento::PlanoCarreira}},
        {"chkFeriados", {TipoEvento::Feriado}},
        {"chkOcorrencias", {TipoEvento::Ocorrencia}},
        {"chkEmprestimos", {TipoEvento::Emprestimo}},
        {"chkPeriodoExperiencia", {TipoEvento::PeriodoExp}},
        {"chkFerias", {TipoEvento::FeriasSaida, TipoEvento::FeriasRetorno}},
        {"chkMedicinaOcupacional", {TipoEvento::Exame}},
        {"chkCNH", {TipoEvento::CNH}},
    };
    return caixas;
}

} // namespace

TfrmCalendario::TfrmCalendario(QWidget* AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmCalendario>())
{
    ui->setupUi(this);
    lblDataControle = ui->lblDataControle;
    lblFilial = ui->lblFilial;
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowState(windowState() | Qt::WindowMaximized);
    QFont f = lblDataControle->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    lblDataControle->setFont(f);
    lblDataControle->installEventFilter(this);
    // The top bar's two halves share the width.
    ui->layTopo->setStretch(0, 1);
    ui->layTopo->setStretch(1, 1);

    // The timer repeats, but tmrResizeTimer stops it on entry, so each resize leads to one run,
    // half a second after the last size change.
    tmrResize.setSingleShot(false);
    tmrResize.setInterval(500);
    connect(&tmrResize, &QTimer::timeout, this, [this] { tmrResizeTimer(); });
    connect(ui->imgMesAnterior, &QToolButton::clicked, this, [this] { MesAnterior(); });
    connect(ui->imgProximoMes, &QToolButton::clicked, this, [this] { ProximoMes(); });
    connect(ui->btnAtualizar, &QPushButton::clicked, this, [this] { Atualizar(); });
    connect(ui->btnFilial, &QPushButton::clicked, this, [this] { btnFilialClick(); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->btnFeriados, &QPushButton::clicked, this, [this] { btnFeriadosClick(); });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { Atualizar(); });

    // The legend comes before any loading, because CarregaDados reads the boxes kept in m_caixas.
    // Events are not read here but at the first show.
    criaLegenda();
    InicializaFilial();
    InicializaDias();
}

TfrmCalendario::~TfrmCalendario()
{
    tmrResize.stop();
    hide();
}

void TfrmCalendario::criaLegenda()
{
    // Two rows, so that the legend fits windows from about 1024 pixels wide.
    auto* linhas = new QVBoxLayout;
    linhas->setSpacing(2);
    linhas->setContentsMargins(0, 0, 0, 0);
    ui->layLegenda->addLayout(linhas, 1);
    QHBoxLayout* lay = nullptr;
    int n = 0;
    for (const CaixaLegenda& c : caixasLegenda()) {
        // True for boxes 0 and 5, so the ten boxes make two rows. After the loop lay is the second
        // row, which also receives the trainings box and the holiday pictures.
        if (n++ % 5 == 0) {
            lay = new QHBoxLayout;
            lay->setSpacing(10);
            linhas->addLayout(lay);
        }
        auto* imagem = new QLabel(ui->pnLegenda);
        imagem->setPixmap(ImagemTipoEvento(c.tipos.first()));
        auto* caixa = new QCheckBox(LegendaTipoEvento(c.tipos.first()), ui->pnLegenda);
        caixa->setObjectName(QString::fromLatin1(c.nome));
        caixa->setChecked(true);
        auto* par = new QHBoxLayout;
        par->setSpacing(3);
        par->addWidget(imagem);
        par->addWidget(caixa);
        lay->addLayout(par);
        for (TipoEvento t : c.tipos)
            m_caixas.insert(t, caixa);
        // The clicked signal comes from the user only, so setChecked calls in code do not read the
        // database.
        connect(caixa, &QCheckBox::clicked, this, [this] { recarrega(); });
    }
    // Trainings have a box of their own, which the calendar never shows.
    chkTreinamentos = new QCheckBox(QStringLiteral("Treinamentos"), ui->pnLegenda);
    chkTreinamentos->setObjectName(QStringLiteral("chkTreinamentos"));
    lay->addWidget(chkTreinamentos);
    lay->addStretch(1);
    // The pictures of the three kinds of holiday.
    lay->addWidget(new QLabel(QStringLiteral("Feriados:"), ui->pnLegenda));
    // "M" is not a code ImagemFeriado tests for; it gets the municipal picture because it is
    // neither "N" nor "E".
    for (const auto& [tipo, nome] : {std::pair{"N", "Nacional"}, {"E", "Estadual"}, {"M", "Municipal"}}) {
        auto* imagem = new QLabel(ui->pnLegenda);
        imagem->setPixmap(ImagemFeriado(QString::fromLatin1(tipo)));
        lay->addWidget(imagem);
        lay->addWidget(new QLabel(QString::fromLatin1(nome), ui->pnLegenda));
    }
    // The second row already has its stretch; this one packs the first row to the left as well.
    static_cast<QHBoxLayout*>(linhas->itemAt(0)->layout())->addStretch(1);
}

// Null for a kind without a legend box, such as trainings.
QCheckBox* TfrmCalendario::CaixaDoTipo(TipoEvento Tipo) const
{
    return m_caixas.value(Tipo, nullptr);
}

void TfrmCalendario::InicializaFilial()
{
    // Without the data module the label and vFilialID stay as they are, and CarregaDados later
    // returns with no events.
    if (!dm)
        return;
    lblFilial->setText(dm->NomeFantasia);
    vFilialID = QString::number(dm->EmpresaID);
}

void TfrmCalendario::InicializaDias()
{
    static const char* const titulos[] = {"Domingo",     "Segunda-Feira", "Terça-Feira", "Quarta-Feira",
                                          "Quinta-Feira", "Sexta-Feira",   "Sabádo"};
    static const char* const paineis[] = {"pnDomingo", "pnSegunda", "pnTerca", "pnQuarta", "pnQuinta", "pnSexta", "pnSabado"};
    // Each weekday is a column with its own layout. The cells are created week by week and dropped
    // into these columns, so the layouts are kept until all are placed.
    std::array<QVBoxLayout*, 7> colunas{};
    for (int dia = 0; dia < 7; ++dia) {
        auto* coluna = new QWidget(ui->pnDias);
        coluna->setObjectName(QString::fromLatin1(paineis[dia]));
        auto* lay = new QVBoxLayout(coluna);
        lay->setSpacing(0);
        lay->setContentsMargins(0, 0, 0, 0);
        auto* titulo = new QLabel(QString::fromUtf8(titulos[dia]), coluna);
        titulo->setFixedHeight(kAlturaTituloSemana);
        titulo->setAlignment(Qt::AlignCenter);
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        lay->addWidget(titulo);
        m_titulosSemana.append(titulo);
        ui->layDias->addWidget(coluna, 1);
        colunas[size_t(dia)] = lay;
    }
    int i = 0;
    for (int semana = 1; semana <= 6; ++semana) {
        for (int dia = 1; dia <= 7; ++dia) {
            auto* celula = new TfraCalendario(ui->pnDias);
            celula->setObjectName(QStringLiteral("fraCalendario%1_%2").arg(dia).arg(semana));
            celula->InicializaListaObjetos_StringList();
            colunas[size_t(dia - 1)]->addWidget(celula);
            // Stored week by week, not column by column: the third day of the second week is index
            // 9. MontaCalendario relies on this to add one day per cell.
            aaDiasCalendario[size_t(i++)] = celula;
        }
    }
    // Takes up spare height at the bottom, so that the cells stay together under their titles.
    for (QVBoxLayout* lay : colunas)
        lay->addStretch(1);
}

// The grid starts on the Sunday before the 1st. If the 1st is a Wednesday (3) it goes back 3 days;
// if it is a Sunday it goes back 7, so the first row belongs wholly to the previous month. Even
// then 7 + 31 = 38 days fit in the 42 cells.
QDate TfrmCalendario::PrimeiroDiaGrade(const QDate& DiaDoMes)
{
    const QDate primeiro(DiaDoMes.year(), DiaDoMes.month(), 1);
    // Qt counts Monday as 1 and Sunday as 7: a Sunday goes back a whole week.
    return primeiro.addDays(-(primeiro.dayOfWeek() % 7 == 0 ? 7 : primeiro.dayOfWeek()));
}

// Reads the comma-separated text of vFilialID: "3, 7," gives 3 and 7, since empty parts are
// skipped and blanks trimmed. An empty text gives an empty list, which CarregaDados replaces with
// the company itself.
QList<int> TfrmCalendario::filiais() const
{
    QList<int> ids;
    for (const QString& t : vFilialID.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.append(t.trimmed().toInt());
    return ids;
}

void TfrmCalendario::CarregaDados()
{
    // Cleared before anything can return or throw, so an earlier month's events are never left to
    // be shown under new dates.
    m_eventos.clear();
    m_totais.clear();
    if (!dm || !DataControle.isValid())
        return;
    FiltroEventos filtro;
    filtro.EmpresaID = dm->EmpresaID;
    filtro.Filiais = filiais();
    if (filtro.Filiais.isEmpty())
        filtro.Filiais = {dm->EmpresaID};
    filtro.Inicio = PrimeiroDiaGrade(DataControle);
    // The last day counts too: the start plus 41 days makes the 42 cells.
    filtro.Fim = filtro.Inicio.addDays(41);
    // The vacation box is stored under two kinds, so ticking it adds both.
    for (auto it = m_caixas.cbegin(); it != m_caixas.cend(); ++it)
        if (it.value()->isChecked())
            filtro.Tipos.insert(it.key());
    // The chosen people are read once for the company and branches, not at every month.
    if (!m_pessoas || !m_pessoas->Serve(filtro.EmpresaID, filtro.Filiais))
        m_pessoas = PessoasDoCalendario::Carrega(dm->sqlConnMSSQL(), filtro.EmpresaID, filtro.Filiais);
    filtro.Pessoas = m_pessoas;
    // A cell shows its first tiles and the count of all: only the tiles a cell can show are
    // made (a busy day of a large company holds hundreds of events); a taller cell reads again.
    m_primeirosPorDia = tilesPorDia();
    filtro.PrimeirosPorDia = m_primeirosPorDia;
    m_eventos = AgrupaPorDia(CarregaEventos(dm->sqlConnMSSQL(), filtro, &m_totais));
}

// Uses the larger of the first cell's present height and the height the window will give it,
// because the first load happens before the cells are sized. A height of 300 gives 300 / 18 + 1 =
// 17 tiles, the extra one covering a partly filled row; 150 gives 9, raised to the minimum of 10.
int TfrmCalendario::tilesPorDia() const
{
    const int altura = std::max(aaDiasCalendario[0]->height(), (ui->sbCalendario->viewport()->height() - kAlturaTituloSemana) / 6);
    return std::max(10, altura / TfraCalendarioEvento::Altura + 1);
}

void TfrmCalendario::MontaCalendario()
{
    QDate dia = PrimeiroDiaGrade(DataControle);
    for (TfraCalendario* celula : aaDiasCalendario) {
        // Must come before PreencheEventos: it empties the cell, and filling adds to whatever the
        // cell holds. Days without events are still given their date and left empty.
        celula->MudaDia(dia, DataControle, DataHoje);
        const auto it = m_eventos.constFind(dia);
        if (it != m_eventos.cend())
            celula->PreencheEventos(it.value(), m_totais.value(dia));
        dia = dia.addDays(1);
    }
}

void TfrmCalendario::AtualizaTituloMes()
{
    lblDataControle->setText(RetornaNomeMes(DataControle.month()) + QStringLiteral(" de ") + QString::number(DataControle.year()));
}

void TfrmCalendario::AjustaAlturaDias(int Altura)
{
    for (TfraCalendario* celula : aaDiasCalendario) {
        celula->setFixedHeight(std::max(Altura, 20));
        // Lets pending layout and paint work run after each cell. It can also deliver a resize of
        // this dialog, which restarts tmrResize; the check below then gives up this pass. User
        // input is held back, so no click can change the month halfway.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // A new resize started meanwhile: its own turn will finish the work.
        if (tmrResize.isActive())
            return;
    }
}

void TfrmCalendario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once, for instance after being hidden; the set-up below runs
    // only the first time.
    if (m_mostrado)
        return;
    m_mostrado = true;
    try {
        platform::ui::CursorGuard ampulheta;
        listaFilialSelecionada.clear();
        chkTreinamentos->setChecked(false);
        chkTreinamentos->hide();
        QAction* feriados = AcaoFeriados();
        // The button is offered only when the main window has the command and shows it.
        ui->btnFeriados->setVisible(feriados && feriados->isVisible());
        // Today comes from the server when there is a data module, while the month first shown
        // follows the local clock.
        DataHoje = dm ? dm->DataHoraServidor().date() : platform::sys::Clock::today();
        DataControle = platform::sys::Clock::today();
        CarregaDados();
        AtualizaTituloMes();
        MontaCalendario();
        // The first heights at once, without letting other events run inside the show (a
        // dialog closed there would leave exec() waiting); later resizes go through the timer.
        const int altura = std::max(20, (ui->sbCalendario->viewport()->height() - kAlturaTituloSemana) / 6);
        for (TfraCalendario* celula : aaDiasCalendario)
            celula->setFixedHeight(altura);
    } catch (const std::exception& erro) {
        Mensagem::aviso(erro, this);
    }
}

void TfrmCalendario::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Each resize starts the wait over, so dragging the window's edge does not resize 42 cells at
    // every step.
    tmrResize.stop();
    const int largura = ui->sbCalendario->viewport()->width() / 7;
    // The titles follow the column width: a 140-pixel column gives 11 points, and 7 is the least.
    const int pontos = std::max(7, largura / 12);
    for (QLabel* titulo : std::as_const(m_titulosSemana)) {
        QFont f = titulo->font();
        if (f.pointSize() != pontos) {
            f.setPointSize(pontos);
            titulo->setFont(f);
        }
    }
    tmrResize.start();
}

void TfrmCalendario::tmrResizeTimer()
{
    // Stopped first, so that an active timer seen after AjustaAlturaDias means a new resize came
    // in meanwhile.
    tmrResize.stop();
    AjustaAlturaDias((ui->sbCalendario->viewport()->height() - kAlturaTituloSemana) / 6);
    // Cells grown taller than the tiles read: the month is read again with more.
    if (!tmrResize.isActive() && DataControle.isValid() && tilesPorDia() > m_primeirosPorDia)
        recarrega();
}

// Moves by whole months and reloads; 0 reloads the month already in DataControle. addMonths keeps
// the day where it can, so 31 January becomes the last day of February.
void TfrmCalendario::mudaMes(int meses)
{
    // Cell heights are still being settled.
    if (tmrResize.isActive())
        return;
    try {
        platform::ui::CursorGuard ampulheta;
        DataControle = DataControle.addMonths(meses);
        AtualizaTituloMes();
        CarregaDados();
        MontaCalendario();
    } catch (const std::exception& erro) {
        Mensagem::aviso(erro, this);
    }
}

void TfrmCalendario::MesAnterior()
{
    mudaMes(-1);
}

void TfrmCalendario::ProximoMes()
{
    mudaMes(1);
}

void TfrmCalendario::lblDataControleClick()
{
    // Checked here as well as in mudaMes: otherwise DataControle would change while mudaMes
    // refused to load the month.
    if (tmrResize.isActive() || !DataHoje.isValid())
        return;
    if (DataControle.month() == DataHoje.month() && DataControle.year() == DataHoje.year())
        return;
    DataControle = DataHoje;
    mudaMes(0);
}

void TfrmCalendario::Atualizar()
{
    // "Atualizar" reads everything again, the people included (hired, moved or renamed meanwhile).
    m_pessoas.reset();
    recarrega();
}

// Reads the month again with the same date and the people already held. It is called from clicks
// and from the timer, so errors are reported here and do not escape into Qt's event loop.
void TfrmCalendario::recarrega()
{
    try {
        platform::ui::CursorGuard ampulheta;
        CarregaDados();
        MontaCalendario();
    } catch (const std::exception& erro) {
        Mensagem::aviso(erro, this);
    }
}

// Null when the calendar has no parent or the parent has no such action; callers must check.
QAction* TfrmCalendario::AcaoFeriados() const
{
    // The main window's own command, so that its access rights and its opening apply.
    QWidget* dono = parentWidget();
    return dono ? dono->findChild<QAction*>(QStringLiteral("actFeriado")) : nullptr;
}

void TfrmCalendario::btnFeriadosClick()
{
    // The holidays show here after the next "Atualizar".
    if (QAction* acao = AcaoFeriados(); acao && acao->isEnabled())
        acao->trigger();
}

void TfrmCalendario::btnFilialClick()
{
    {
        // The inner block destroys the selector before the reload starts. The reload follows
        // however the selector was closed.
        TfrmSelectFilial seletor(this, TfrmSelectFilial::Varias, *this);
        seletor.exec();
    }
    Atualizar();
}

QList<int> TfrmCalendario::FiliaisAtuais() const
{
    return filiais();
}

// Ids 3 and 7 become "3,7" in vFilialID, the form filiais reads back. It only records the choice;
// btnFilialClick does the loading.
void TfrmCalendario::RecebeFiliais(const QList<FilialEscolhida>& Filiais)
{
    listaFilialSelecionada.clear();
    QStringList nomes;
    for (const FilialEscolhida& f : Filiais) {
        listaFilialSelecionada.append(QString::number(f.EmpresaID));
        nomes.append(f.NomeFantasia);
    }
    vFilialID = listaFilialSelecionada.join(QLatin1Char(','));
    lblFilial->setText(nomes.join(QStringLiteral(", ")));
}

bool TfrmCalendario::eventFilter(QObject* o, QEvent* e)
{
    // The month title is a plain label, so its click is caught here; a left release goes back to
    // today's month and is consumed.
    if (o == lblDataControle && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        lblDataControleClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
