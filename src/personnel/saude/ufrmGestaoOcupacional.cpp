/*
 * Shows the admitted employees with their exam totals and, on a second page, the exams of the
 * chosen one with the date history of the current exam. Data flows one way: MostraExames stores
 * the employee in m_colaborador, CarregaExames queries by it, and carregaHistorico follows the
 * current exam. Each command acts through a dialog or a direct call and then loads the exams
 * again, so the grid shows what the database holds. The employee totals are computed anew when the
 * user returns to the list page or changes its filter.
 */
#include "personnel/saude/ufrmGestaoOcupacional.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "core/uRegistro.h"
#include "hosted/CriaExamesPadrao.h"
#include "personnel/saude/Ocupacional.h"
#include "personnel/saude/udmOcupacional.h"
#include "personnel/saude/ufrmCadastroClinica.h"
#include "personnel/saude/ufrmExames.h"
#include "personnel/saude/ufrmGestaoOcupacionalAlteraData.h"
#include "personnel/saude/ufrmGestaoOcupacionalInserir.h"
#include "platform/sys/Clock.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using platform::db::Database;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CellStyle;
using platform::ui::Mensagem;

TfrmGestaoOcupacional* frmGestaoOcupacional = nullptr;

namespace {
// These indexes must match the order of the addTab calls in the constructor.
constexpr int PaginaListagemGestaoOcupacional = 0;
constexpr int PaginaExames = 1;

// Radio buttons with the same parent exclude each other, so each group box passed as `pai` forms
// one independent choice.
QRadioButton* radio(const char* nome, const QString& texto, QWidget* pai, QLayout* layout)
{
    auto* r = new QRadioButton(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    layout->addWidget(r);
    return r;
}

QPushButton* botao(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QLabel* titulo(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

// cdsColaboradores takes no connection because its rows are put in by CarregaColaboradores; the
// other two datasets run their own queries. The constructor builds the pages, describes the
// datasets, connects the signals and loads last, so the first load finds everything it touches.
TfrmGestaoOcupacional::TfrmGestaoOcupacional(QWidget* owner)
    : QDialog(owner), cdsColaboradores(this), cdsExames(dm->sqlConnMSSQL(), this), cdsHistorico(dm->sqlConnMSSQL(), this)
{
    setObjectName(QStringLiteral("frmGestaoOcupacional"));
    setWindowTitle(QStringLiteral("Gestão da Medicina Ocupacional"));
    cdsColaboradores.setObjectName(QStringLiteral("cdsColaboradores"));
    cdsExames.setObjectName(QStringLiteral("cdsExames"));
    cdsHistorico.setObjectName(QStringLiteral("cdsHistorico"));

    // --- toolbar ---
    btnExames = botao("btnExames", QStringLiteral("Exames"), this);
    btnClinicas = botao("btnClinicas", QStringLiteral(" Clinicas"), this);
    btnFechar = botao("btnFechar", QStringLiteral("&Fechar"), this);
    auto* barra = new QHBoxLayout;
    barra->addWidget(btnExames);
    barra->addWidget(btnClinicas);
    barra->addStretch();
    barra->addWidget(btnFechar);

    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));

    // --- page "Listagem " ---
    auto* tabListagem = new QWidget;
    tabListagem->setObjectName(QStringLiteral("tabListagem"));
    auto* grpFiltro = new QGroupBox(QStringLiteral("Filtro de exibição:"), tabListagem);
    grpFiltro->setObjectName(QStringLiteral("grpFiltro"));
    auto* lf = new QHBoxLayout(grpFiltro);
    rdbTodos = radio("rdbTodos", QStringLiteral("Todos"), grpFiltro, lf);
    rdbComVencido = radio("rdbComVencido", QStringLiteral("Colaborador com Exame Vencido"), grpFiltro, lf);
    rdbVence45 = radio("rdbVence45", QStringLiteral("Colaborador com Exame há vencer em 45 dias"), grpFiltro, lf);
    lf->addStretch();
    // Checked before the signals are connected, so this starts no load; the constructor does the
    // first one at its end.
    rdbTodos->setChecked(true);
    auto* grpProcurar = new QGroupBox(QStringLiteral(" Procurar Colaborador:"), tabListagem);
    auto* lp = new QHBoxLayout(grpProcurar);
    edtProcurar = new QLineEdit(grpProcurar);
    edtProcurar->setObjectName(QStringLiteral("edtProcurar"));
    edtProcurar->setPlaceholderText(QStringLiteral("Busca por : Nome"));
    edtProcurar->setToolTip(QStringLiteral("Busca por : Nome"));
    btnLimpar = new QToolButton(grpProcurar);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnLimpar->setText(QStringLiteral("Limpar"));
    lp->addWidget(edtProcurar);
    lp->addWidget(btnLimpar);
    grdColaboradores = new platform::ui::Grid(tabListagem);
    grdColaboradores->setObjectName(QStringLiteral("grdColaboradores"));
    auto* ll = new QVBoxLayout(tabListagem);
    ll->addWidget(grpFiltro);
    ll->addWidget(grpProcurar);
    ll->addWidget(titulo(QStringLiteral(" Listagem de Colaboradores Admitidos:"), tabListagem));
    ll->addWidget(grdColaboradores, 1);
    pgcPrincipal->addTab(tabListagem, QStringLiteral("Listagem "));

    // --- page "Detalhes de Exames" ---
    auto* tabExames = new QWidget;
    tabExames->setObjectName(QStringLiteral("tabExames"));
    lblNome = titulo(QString(), tabExames);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    auto* grpExibir = new QGroupBox(QStringLiteral("Exibir Exames:"), tabExames);
    grpExibir->setObjectName(QStringLiteral("grpExibir"));
    auto* le = new QHBoxLayout(grpExibir);
    rdbExamesTodos = radio("rdbExamesTodos", QStringLiteral("Todos"), grpExibir, le);
    rdbExamesVencidos = radio("rdbExamesVencidos", QStringLiteral("Vencidos"), grpExibir, le);
    rdbExamesNaoVencidos = radio("rdbExamesNaoVencidos", QStringLiteral("Não vencidos"), grpExibir, le);
    le->addStretch();
    rdbExamesTodos->setChecked(true);
    btnInserir = botao("btnInserir", QStringLiteral("&Inserir"), tabExames);
    btnProrrogar = botao("btnProrrogar", QStringLiteral("Prorrogar Data Realizado do Exame"), tabExames);
    btnExcluir = botao("btnExcluir", QStringLiteral("&Excluir"), tabExames);
    auto* comandos = new QHBoxLayout;
    comandos->addWidget(titulo(QStringLiteral("  Listagem de Exames:"), tabExames));
    comandos->addStretch();
    comandos->addWidget(btnInserir);
    comandos->addWidget(btnProrrogar);
    comandos->addWidget(btnExcluir);
    grdExames = new platform::ui::Grid(tabExames);
    grdExames->setObjectName(QStringLiteral("grdExames"));
    pnlHistorico = new QGroupBox(QStringLiteral("Histórico de Alteração de Datas do Exame:"), tabExames);
    pnlHistorico->setObjectName(QStringLiteral("pnlHistorico"));
    lblTipoHistorico = titulo(QString(), pnlHistorico);
    lblTipoHistorico->setObjectName(QStringLiteral("lblTipoHistorico"));
    grdHistorico = new platform::ui::Grid(pnlHistorico);
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    auto* lh = new QVBoxLayout(pnlHistorico);
    lh->addWidget(lblTipoHistorico);
    lh->addWidget(grdHistorico);
    auto* lx = new QVBoxLayout(tabExames);
    lx->addWidget(lblNome);
    lx->addWidget(grpExibir);
    lx->addLayout(comandos);
    lx->addWidget(grdExames, 3);
    lx->addWidget(pnlHistorico, 2);
    pgcPrincipal->addTab(tabExames, QStringLiteral("Detalhes de Exames"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(pgcPrincipal, 1);

    // --- datasets ---
    cdsColaboradores.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsColaboradores.addField(QStringLiteral("Nome"), FieldType::String).label = QStringLiteral("Nome");
    cdsColaboradores.addField(QStringLiteral("TotalExames"), FieldType::Integer).label = QStringLiteral("Total de Exames");
    cdsColaboradores.addField(QStringLiteral("TotalVencidos"), FieldType::Integer).label = QStringLiteral("Total de Exames Vencidos");
    cdsColaboradores.sortBy(QStringLiteral("Nome"));
    grdColaboradores->setDataSet(&cdsColaboradores);
    grdColaboradores->setTitleSort(false);
    // Colours a single cell, not the row: a total of 1 or more gets the light red background, 0
    // keeps the normal style.
    grdColaboradores->dataSetModel()->addColorRule([](const Record& r, const QString& campo) {
        CellStyle s;
        if (campo.compare(QLatin1String("TotalVencidos"), Qt::CaseInsensitive) == 0 && r.value(QStringLiteral("TotalVencidos")).toInt() >= 1)
            s.background = QColor(255, 128, 128);
        return s;
    });

    cdsExames.setCommandText(ocupacional::SqlExamesColaborador());
    for (const char* oculto : {"MedicinaOcupacionalExamID", "MedicinaOcupacionalID", "ColaboradorID", "ClinicasID", "TituloID", "MudaCargo"})
        cdsExames.addField(QString::fromLatin1(oculto), FieldType::Integer).visible = false;
    // Not a column of the query: the text is worked out for each row from the date of the exam,
    // its days of validity and today's date.
    cdsExames.addCalculatedField(QStringLiteral("calcStatus"), FieldType::String, [](const Record& r) -> QVariant {
        return ocupacional::StatusExame(r.value(QStringLiteral("DataRealizado")), r.value(QStringLiteral("DiasValidade")).toInt(),
                                        platform::sys::Clock::local())
            .texto;
    }).label = QStringLiteral("Status");
    cdsExames.addField(QStringLiteral("Titulo"), FieldType::String).label = QStringLiteral("Exame");
    cdsExames.addField(QStringLiteral("DiasValidade"), FieldType::Integer).label = QStringLiteral("Dias de Validade");
    cdsExames.addField(QStringLiteral("DataRealizado"), FieldType::Date).label = QStringLiteral("Realizado Em");
    cdsExames.addField(QStringLiteral("CRM"), FieldType::String).label = QStringLiteral("CRM");
    cdsExames.addField(QStringLiteral("NomeFantasia"), FieldType::String).label = QStringLiteral("Clínica");
    cdsExames.addField(QStringLiteral("NomeMedico"), FieldType::String).label = QStringLiteral("Nome do Medico");
    grdExames->setDataSet(&cdsExames);
    grdExames->setTitleSort(false);
    // Works out the same status as the calcStatus column, this time for its colour, so text and
    // colour agree as long as both calls get the same arguments. Other columns keep the default
    // style.
    grdExames->dataSetModel()->addColorRule([](const Record& r, const QString& campo) {
        CellStyle s;
        if (campo.compare(QLatin1String("calcStatus"), Qt::CaseInsensitive) != 0)
            return s;
        const ocupacional::Status st = ocupacional::StatusExame(
            r.value(QStringLiteral("DataRealizado")), r.value(QStringLiteral("DiasValidade")).toInt(), platform::sys::Clock::local());
        s.background = st.cor;
        // Compared by the exact text of the status; if StatusExame changes that wording, the white
        // lettering is lost without any error.
        if (st.texto == QLatin1String("Sem Validade"))
            s.foreground = QColor(Qt::white);
        return s;
    });

    cdsHistorico.setCommandText(ocupacional::SqlHistoricoExame());
    cdsHistorico.addField(QStringLiteral("MedicinaOcupacionalExamLogID"), FieldType::Integer).visible = false;
    cdsHistorico.addField(QStringLiteral("DataAntiga"), FieldType::Date).label = QStringLiteral("Data Anterior");
    cdsHistorico.addField(QStringLiteral("DataNova"), FieldType::Date).label = QStringLiteral("Data Renovação");
    cdsHistorico.addField(QStringLiteral("CRM"), FieldType::String).label = QStringLiteral("CRM Anterior");
    cdsHistorico.addField(QStringLiteral("NomeMedico"), FieldType::String).label = QStringLiteral("Nome Médico Anterior");
    cdsHistorico.addField(QStringLiteral("Cargo"), FieldType::String).label = QStringLiteral("Cargo Anterior");
    grdHistorico->setDataSet(&cdsHistorico);
    grdHistorico->setTitleSort(false);

    // --- commands ---
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnInserir, &QPushButton::clicked, this, [this] { actNovoExecute(); });
    connect(btnProrrogar, &QPushButton::clicked, this, [this] { actProrrogarExecute(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { actExcluirExecute(); });
    // CriaFormulario may give null when access is refused; abreCadastro deals with that and
    // deletes the dialog after use.
    connect(btnExames, &QPushButton::clicked, this, [this] { abreCadastro(CriaFormulario<TfrmExames>(this)); });
    connect(btnClinicas, &QPushButton::clicked, this, [this] { abreCadastro(CriaFormulario<TfrmCadastroClinica>(this)); });
    // A change of choice fires toggled twice, once for the button that goes off and once for the
    // one that goes on. Reacting to the second alone gives one load for each change.
    for (QRadioButton* r : {rdbTodos, rdbComVencido, rdbVence45})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                CarregaColaboradores();
        });
    // The same rule for the exam filters: the button going off is ignored.
    for (QRadioButton* r : {rdbExamesTodos, rdbExamesVencidos, rdbExamesNaoVencidos})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                CarregaExames();
        });
    // Narrows the rows already loaded at each key typed, without a new query.
    connect(edtProcurar, &QLineEdit::textChanged, this,
            [this](const QString& texto) { FiltraDataSetPorTexto(cdsColaboradores, texto, QStringLiteral("Nome")); });
    // Clearing the text fires textChanged, which also removes the filter from the list.
    connect(btnLimpar, &QToolButton::clicked, this, [this] {
        edtProcurar->clear();
        edtProcurar->setFocus();
    });
    connect(grdColaboradores, &QAbstractItemView::doubleClicked, this, [this] { MostraExames(); });
    // Keeps the history in step with the exam as the user moves through the grid.
    connect(&cdsExames, &platform::db::DataSet::currentChanged, this, [this] { carregaHistorico(); });
    // The first function refuses the exams page while the employee list is empty, for example when
    // the search finds nobody, because MostraExames would have no one to show. The second loads
    // the page just entered.
    platform::ui::onUserTabChange(
        pgcPrincipal,
        [this](int, int para) { return para != PaginaExames || !cdsColaboradores.isEmpty(); },
        [this](int pagina) {
            if (pagina == PaginaExames)
                MostraExames();
            else
                CarregaColaboradores();
        });

    pgcPrincipal->setCurrentIndex(PaginaListagemGestaoOcupacional);
    CarregaColaboradores();
    CarregaExames(); // nobody chosen yet: open and empty
    resize(1000, 620);
}

TfrmGestaoOcupacional::~TfrmGestaoOcupacional()
{
    // The grids and models point to the three datasets, which are members of this class. Members
    // are destroyed before the QObject base deletes its children, so the widgets must go first,
    // while the datasets still exist. The datasets are children too, but live inside this object
    // and must not be deleted, hence the exceptions.
    platform::ui::deleteChildrenExcept(this, {&cdsColaboradores, &cdsExames, &cdsHistorico});
}

void TfrmGestaoOcupacional::showEvent(QShowEvent* event)
{
    // The base class handles the event first; the search field then gets the focus each time the
    // dialog is shown.
    QDialog::showEvent(event);
    edtProcurar->setFocus();
}

// Rebuilds the employee list for the chosen filter and tries to stand on the same person again.
void TfrmGestaoOcupacional::CarregaColaboradores()
{
    try {
        Database& db = dm->sqlConnMSSQL();
        const auto filtro = rdbComVencido->isChecked() ? ocupacional::FiltroColaboradores::ComVencido
                            : rdbVence45->isChecked()    ? ocupacional::FiltroColaboradores::Vence45
                                                         : ocupacional::FiltroColaboradores::Todos;
        // Read in full before the dataset is closed, so a failing query leaves the list on screen
        // as it was. The server's date decides what has expired, whatever the clock of this
        // computer says.
        const QList<ocupacional::ColaboradorExames> pessoas =
            ocupacional::ColaboradoresExames(db, dm->EmpresaID, dm->DataHoraServidor().date(), filtro);
        // With no current row to remember, as after a filter that found nobody, the person last
        // opened on the exams page is taken instead.
        const qint64 atual = cdsColaboradores.isOpen() && !cdsColaboradores.isEmpty()
                                 ? cdsColaboradores.value(QStringLiteral("ColaboradorID")).toLongLong()
                                 : m_colaborador;
        cdsColaboradores.close();
        cdsColaboradores.createDataSet();
        cdsColaboradores.appendInBulk([&] {
            for (const ocupacional::ColaboradorExames& c : pessoas) {
                cdsColaboradores.append();
                cdsColaboradores.setValue(QStringLiteral("ColaboradorID"), c.ColaboradorID);
                cdsColaboradores.setValue(QStringLiteral("Nome"), c.Nome);
                cdsColaboradores.setValue(QStringLiteral("TotalExames"), c.TotalExames);
                cdsColaboradores.setValue(QStringLiteral("TotalVencidos"), c.TotalVencidos);
                cdsColaboradores.post();
            }
        });
        // The rows are new, so the text still in the search field is applied again; otherwise the
        // list would not match what the field says.
        FiltraDataSetPorTexto(cdsColaboradores, edtProcurar->text(), QStringLiteral("Nome"));
        // Gives a defined position when there is no person to look for (`atual` is 0).
        cdsColaboradores.first();
        if (atual > 0)
            cdsColaboradores.locate(QStringLiteral("ColaboradorID"), atual);
        grdColaboradores->adjustColumnWidths();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Makes the current employee the one whose exams are shown and opens the exams page. Returns false
// and changes nothing when the list is empty.
bool TfrmGestaoOcupacional::MostraExames()
{
    if (cdsColaboradores.isEmpty())
        return false;
    // Kept apart from the dataset's position: CarregaExames and actNovoExecute use this key even
    // if the employee list is later filtered or reloaded.
    m_colaborador = cdsColaboradores.value(QStringLiteral("ColaboradorID")).toLongLong();
    lblNome->setText(cdsColaboradores.value(QStringLiteral("Nome")).toString());
    // A double click arrives here from the list page; a click on the tab arrives with the page
    // already changed.
    if (pgcPrincipal->currentIndex() != PaginaExames)
        pgcPrincipal->setCurrentIndex(PaginaExames);
    // Each employee starts with all exams shown. If another choice was active, checking this one
    // would fire its handler and load the exams once more besides the call below. The blocker
    // covers just this button; the one going off still signals, but its handler ignores that.
    const QSignalBlocker bloqueio(rdbExamesTodos);
    rdbExamesTodos->setChecked(true);
    CarregaExames();
    return true;
}

// Runs the exam query for m_colaborador, applies the chosen filter and looks for the exam that was
// current before. The three choices read the same rows from the database and differ just in the
// filter.
void TfrmGestaoOcupacional::CarregaExames()
{
    try {
        // Must be read before close(), after which there is no current row. The 0 stands for no
        // exam to look for.
        const qint64 atual = cdsExames.isOpen() && !cdsExames.isEmpty()
                                 ? cdsExames.value(QStringLiteral("MedicinaOcupacionalExamID")).toLongLong()
                                 : 0;
        cdsExames.close();
        // The query names the company under two parameters, and both need the same value.
        cdsExames.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsExames.setParam(QStringLiteral("EmpresaPessoa"), dm->EmpresaID);
        cdsExames.setParam(QStringLiteral("ColaboradorID"), m_colaborador);
        cdsExames.open();
        // Read once and copied into the filters, which the dataset keeps using after this method
        // has returned, so they must not refer to a local variable.
        const QDate hoje = dm->DataHoraServidor().date();
        if (rdbExamesVencidos->isChecked())
            cdsExames.setFilter([hoje](const Record& r) {
                return ocupacional::Vencido(r.value(QStringLiteral("DataRealizado")).toDate(), r.value(QStringLiteral("DiasValidade")).toInt(), hoje);
            });
        else if (rdbExamesNaoVencidos->isChecked())
            cdsExames.setFilter([hoje](const Record& r) {
                return ocupacional::NaoVencido(r.value(QStringLiteral("DataRealizado")).toDate(), r.value(QStringLiteral("DiasValidade")).toInt(), hoje);
            });
        else
            cdsExames.setFilter({});
        // Done after the filter is set, so the search runs on the rows the user can see.
        if (atual > 0)
            cdsExames.locate(QStringLiteral("MedicinaOcupacionalExamID"), atual);
        grdExames->adjustColumnWidths();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Stands outside the try so that the history is also renewed after a failed load and does not
    // keep showing the exam that was current before.
    carregaHistorico();
}

// Shows the date changes of the current exam. It is called by CarregaExames and again whenever the
// current exam changes, so it must cope with a dataset that is closed or empty.
void TfrmGestaoOcupacional::carregaHistorico()
{
    const bool temExame = cdsExames.isOpen() && !cdsExames.isEmpty();
    const QString tipo = temExame ? cdsExames.value(QStringLiteral("Titulo")).toString() : QString();
    // Admission and dismissal exams have no history panel, and neither has an empty list. The
    // query below still runs in these cases, which keeps the hidden grid in line with the current
    // exam.
    pnlHistorico->setVisible(temExame && tipo != ocupacional::ExameAdmissional() && tipo != ocupacional::ExameDemissional());
    lblTipoHistorico->setText(tipo);
    try {
        cdsHistorico.close();
        cdsHistorico.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsHistorico.setParam(QStringLiteral("EmpresaPessoa"), dm->EmpresaID);
        // With no exam the key is 0, which replaces the key of the previous exam still held by the
        // parameter.
        cdsHistorico.setParam(QStringLiteral("ExameID"),
                              temExame ? cdsExames.value(QStringLiteral("MedicinaOcupacionalExamID")).toLongLong() : 0);
        cdsHistorico.open();
        grdHistorico->adjustColumnWidths();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmGestaoOcupacional::actNovoExecute()
{
    // No employee has been chosen yet, so the new exam would belong to nobody.
    if (m_colaborador <= 0)
        return;
    // exec() runs its own event loop, during which the dialog could be destroyed along with its
    // parent. The QPointer then turns null, the result is taken as 0 and the delete does nothing.
    QPointer<TfrmGestaoOcupacionalInserir> d = new TfrmGestaoOcupacionalInserir(this, m_colaborador);
    d->exec();
    // Read before the delete, since the key lives in the dialog.
    const qint64 gravado = d ? d->ExameGravado : 0;
    delete d;
    CarregaExames();
    // CarregaExames has just returned to the exam that was current before; this moves on to the
    // one just written.
    if (gravado > 0)
        cdsExames.locate(QStringLiteral("MedicinaOcupacionalExamID"), gravado);
}

// Hands the current exam to the renewal dialog as a copy of its values, so the dialog does not
// depend on the position of cdsExames.
void TfrmGestaoOcupacional::actProrrogarExecute()
{
    if (!cdsExames.isOpen() || cdsExames.isEmpty())
        return;
    const Record r = cdsExames.current();
    ExameParaRenovar e;
    e.ExameID = r.value(QStringLiteral("MedicinaOcupacionalExamID")).toLongLong();
    e.ColaboradorID = r.value(QStringLiteral("ColaboradorID")).toLongLong();
    e.Titulo = r.value(QStringLiteral("Titulo")).toString();
    e.DiasValidade = r.value(QStringLiteral("DiasValidade")).toInt();
    e.MudaCargo = r.value(QStringLiteral("MudaCargo")).toInt() != 0;
    e.DataRealizado = r.value(QStringLiteral("DataRealizado")).toDate();
    // Left as a QVariant, like TituloID below, so that an exam without a clinic stays null instead
    // of becoming key 0.
    e.ClinicasID = r.value(QStringLiteral("ClinicasID"));
    e.CRM = r.value(QStringLiteral("CRM")).toString();
    e.NomeMedico = r.value(QStringLiteral("NomeMedico")).toString();
    e.TituloID = r.value(QStringLiteral("TituloID"));
    QPointer<TfrmGestaoOcupacionalAlteraData> d = new TfrmGestaoOcupacionalAlteraData(this, e);
    d->exec();
    delete d;
    // Runs whether the dialog was confirmed or cancelled; the exam keeps its place because
    // CarregaExames looks it up again.
    CarregaExames();
}

void TfrmGestaoOcupacional::actExcluirExecute()
{
    if (!cdsExames.isOpen() || cdsExames.isEmpty())
        return;
    // Recognised by the exact title, and refused before the question so that the user is not asked
    // in vain.
    if (cdsExames.value(QStringLiteral("Titulo")).toString() == ocupacional::ExamePeriodico()) {
        Mensagem::atencao(QStringLiteral("Impossível excluir o Exame Períodico, pois está vinculado ao Exame Admissional."), this);
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluír?"), this))
        return;
    // A failure is told and the method goes on to load the exams again, so the grid shows whether
    // the exam is still there.
    try {
        ocupacional::ExcluiExame(dm->sqlConnMSSQL(), dm->EmpresaID,
                                 cdsExames.value(QStringLiteral("MedicinaOcupacionalExamID")).toLongLong());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    CarregaExames();
}

// Takes over the dialog: runs it, deletes it and then renews what the register may have changed.
// Accepts null.
void TfrmGestaoOcupacional::abreCadastro(QDialog* cadastro)
{
    QPointer<QDialog> d = cadastro;
    if (!d)
        return; // refused by the access rights, already told
    d->exec();
    delete d;
    try {
        // A default exam type deleted in the register comes back, as at the next login.
        hosted::CriaExamesPadrao(dm->sqlConnMSSQL(), dm->EmpresaID);
        // The data module may not exist, and then there are no lookups to renew.
        if (dmOcupacional)
            dmOcupacional->AtualizaExames();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Titles, days of validity and clinic names shown in the grid come from the registers, so they
    // are read again even if the step above failed.
    CarregaExames();
}
