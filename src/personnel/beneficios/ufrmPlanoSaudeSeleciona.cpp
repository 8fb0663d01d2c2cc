/*
 * Walks the user through up to three pages and writes one health-plan row at the end. For a
 * dependant the pages are dependant, benefit and price; for the employee the first is skipped.
 * Each "next" handler reads the current row of its dataset and turns the page, and selecionaCelula
 * turns the price grid's current cell into PlanoSaudeIDSel and ValorSel. Nothing is written before
 * btnFinalizarClick, so leaving earlier needs no undo. The constructor takes the connection and
 * the company from dm, which must exist by then.
 */
#include "personnel/beneficios/ufrmPlanoSaudeSeleciona.h"

#include "ui_ufrmPlanoSaudeSeleciona.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QHeaderView>
#include <QSqlRecord>

using platform::Money;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CellStyle;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {
// Stands both for the starting state and for every cell that holds no usable price, so the label
// is never left with an old choice.
const QString kNenhum = QStringLiteral("Nenhum Plano Selecionado");
}

TfrmPlanoSaudeSeleciona::TfrmPlanoSaudeSeleciona(QWidget* owner, int ColaboradorID, bool Dependente)
    : QDialog(owner), cdsD(this), cdsB(this), cdsPSExibe(this), ui(std::make_unique<Ui::TfrmPlanoSaudeSeleciona>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmPlanoSaudeSeleciona"));
    cdsD.setObjectName(QStringLiteral("cdsD"));
    cdsB.setObjectName(QStringLiteral("cdsB"));
    vColaboradorID = ColaboradorID;
    vDependente = Dependente;
    ValorSel = kNenhum;
    auto& db = dm->sqlConnMSSQL();
    cdsD.setDatabase(db);
    cdsB.setDatabase(db);

    // The keys are hidden from the grid but still read by code: ColaboradorDependenteID becomes
    // the chosen dependant and a non-null BeneficioID marks one who already has a plan.
    cdsD.setCommandText(beneficio::SqlDependentesPlano());
    cdsD.addField(QStringLiteral("ColaboradorDependenteID"), FieldType::Integer).visible = false;
    cdsD.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsD.addField(QStringLiteral("Nome"), FieldType::String, 150);
    cdsD.addField(QStringLiteral("Parentesco"), FieldType::String, 30);
    cdsD.addField(QStringLiteral("DataNascimento"), FieldType::Date).label = QStringLiteral("Dt. Nascimento");
    cdsD.addField(QStringLiteral("Sexo"), FieldType::String, 20);
    cdsD.addField(QStringLiteral("BeneficioID"), FieldType::Integer).visible = false;
    cdsD.setReadOnly(true);
    cdsD.sortBy(QStringLiteral("Nome"));

    cdsB.setCommandText(beneficio::SqlPlanosSaude());
    cdsB.addField(QStringLiteral("BeneficioID"), FieldType::Integer).visible = false;
    cdsB.addField(QStringLiteral("BeneficioTipoID"), FieldType::Integer).visible = false;
    cdsB.addField(QStringLiteral("Titulo"), FieldType::String, 150).label = QStringLiteral("Tipo Benefício");
    cdsB.addField(QStringLiteral("Nome"), FieldType::String, 150);
    // Joins the two limits into one text for the grid: VidasInicio 1 and VidasFim 99 show as "De 1
    // a 99 Vidas/Beneficiários ". A null limit leaves its place blank.
    cdsB.addCalculatedField(QStringLiteral("calcVidas"), FieldType::String, [](const Record& r) -> QVariant {
        return QStringLiteral("De ") + r.value(QStringLiteral("VidasInicio")).toString() + QStringLiteral(" a ")
            + r.value(QStringLiteral("VidasFim")).toString() + QStringLiteral(" Vidas/Beneficiários ");
    }).label = QStringLiteral("Config. Plano de Saúde");
    cdsB.setReadOnly(true);

    ui->dbgDependente->setDataSet(&cdsD);
    ui->dbgDependente->dataSetModel()->setColumns({QStringLiteral("Parentesco"), QStringLiteral("Nome"),
                                                   QStringLiteral("DataNascimento"), QStringLiteral("Sexo")});
    // Paints the two refusals of btnProximoDependenteClick before the user meets them. The missing
    // birth date is tested last and colours only its own cell, so on a covered dependant that cell
    // is red while the rest of the row keeps the other colour.
    ui->dbgDependente->dataSetModel()->addColorRule([](const Record& r, const QString& campo) {
        CellStyle s;
        if (!r.value(QStringLiteral("BeneficioID")).isNull())
            s.background = QColor(128, 128, 192);
        if (campo.compare(QLatin1String("DataNascimento"), Qt::CaseInsensitive) == 0 && r.value(QStringLiteral("DataNascimento")).isNull())
            s.background = QColor(Qt::red);
        return s;
    });
    ui->dbgBeneficio->setDataSet(&cdsB);
    ui->dbgBeneficio->dataSetModel()->setColumns({QStringLiteral("Titulo"), QStringLiteral("Nome"), QStringLiteral("calcVidas")});
    for (platform::ui::Grid* g : {ui->dbgDependente, ui->dbgBeneficio}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    ui->dbgPlano->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Selects single cells, unlike the two row-selecting grids above, because each price is a
    // cell: its row gives the age band and its column the plan.
    ui->dbgPlano->setSelectionBehavior(QAbstractItemView::SelectItems);
    ui->dbgPlano->setAlternatingRowColors(true);

    // The mode decides the first page and its texts. The list of dependants is opened only in
    // dependant mode, after its ColaboradorID parameter is set; in employee mode cdsD stays closed
    // and the name is known at once.
    if (Dependente) {
        ui->pgcPlano->setCurrentWidget(ui->tabDependente);
        ui->lblTitulo->setText(QStringLiteral("Adicionar Plano de Saúde a Dependente"));
        ui->lblEtapaBeneficio->setText(QStringLiteral(" Etapa 2 - Selecione um Plano de Saúde"));
        ui->lblEtapaPlano->setText(QStringLiteral(" Etapa 3 - Escolha o Plano"));
        ui->lblNome->setText(QStringLiteral("Selecione um dependente"));
        cdsD.setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
        AbreDataSetEmpresa(cdsD);
    } else {
        ui->pgcPlano->setCurrentWidget(ui->tabBeneficio);
        // The benefit page is the first one for an employee, so there is no dependant page to go
        // back to.
        ui->btnAnteriorBeneficio->setVisible(false);
        ui->lblNome->setText(beneficio::NomeColaborador(db, dm->EmpresaID, ColaboradorID));
    }
    AbreDataSetEmpresa(cdsB);

    connect(ui->btnProximoDependente, &QPushButton::clicked, this, [this] { btnProximoDependenteClick(); });
    connect(ui->btnProximoBeneficio, &QPushButton::clicked, this, [this] { btnProximoBeneficioClick(); });
    connect(ui->btnAnteriorBeneficio, &QPushButton::clicked, this, [this] { ui->pgcPlano->setCurrentWidget(ui->tabDependente); });
    connect(ui->btnAnterior, &QPushButton::clicked, this, [this] { ui->pgcPlano->setCurrentWidget(ui->tabBeneficio); });
    connect(ui->btnFinalizar, &QPushButton::clicked, this, [this] { btnFinalizarClick(); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    // A click on the cell that is already current raises no currentChanged, so clicks are followed
    // separately from key moves.
    connect(ui->dbgPlano, &QTableView::clicked, this, [this] { selecionaCelula(); });
}

TfrmPlanoSaudeSeleciona::~TfrmPlanoSaudeSeleciona()
{
    // The view is a child widget and outlives the member cdsPSExibe, since members go before the
    // base class deletes the children. Detaching here keeps the view from holding a table that is
    // gone.
    ui->dbgPlano->setModel(nullptr);
}

// Prefers the session's module, so the form works on the same price rows as the benefit screens;
// without one, a private module is created on first need.
TdmBeneficio& TfrmPlanoSaudeSeleciona::beneficios()
{
    if (dmBeneficio)
        return *dmBeneficio;
    if (!m_proprio)
        m_proprio = new TdmBeneficio(this);
    return *m_proprio;
}

void TfrmPlanoSaudeSeleciona::btnProximoDependenteClick()
{
    if (!cdsD.isOpen() || cdsD.isEmpty())
        return;
    // The birth date is tested before the existing plan, so a dependant failing both gets only the
    // first message.
    if (cdsD.isNull(QStringLiteral("DataNascimento"))) {
        Mensagem::mostra(QStringLiteral("Atenção"),
                         QStringLiteral("Impossível selecionar dependente, pois o mesmo não possui data de nascimento."),
                         Icone::Informacao, this);
        return;
    }
    if (!cdsD.isNull(QStringLiteral("BeneficioID"))) {
        Mensagem::mostra(QStringLiteral("Atenção"),
                         QStringLiteral("Impossível selecionar dependente, pois o mesmo já possuí Plano de Saúde vínculado."),
                         Icone::Informacao, this);
        return;
    }
    // Reached only after both tests pass. The key is kept in a member because the insert happens
    // two pages later.
    m_dependenteID = cdsD.value(QStringLiteral("ColaboradorDependenteID")).toInt();
    ui->lblNome->setText(cdsD.value(QStringLiteral("Nome")).toString());
    ui->pgcPlano->setCurrentWidget(ui->tabBeneficio);
}

void TfrmPlanoSaudeSeleciona::btnProximoBeneficioClick()
{
    if (!cdsB.isOpen() || cdsB.isEmpty())
        return;
    // Filling the grid and placing its current cell can raise currentChanged halfway. The flag
    // makes selecionaCelula ignore those signals, and one call after the flag is cleared takes the
    // final state.
    Processando = true;
    try {
        ui->pgcPlano->setCurrentWidget(ui->tabPlano);
        ui->lblBeneficioNome->setText(cdsB.value(QStringLiteral("Nome")).toString());
        TdmBeneficio& modulo = beneficios();
        // The prices as they are now, whoever changed them.
        AbreDataSetEmpresa(modulo.cdsPS);
        modulo.CriaGridPlanoSaude(cdsB.value(QStringLiteral("BeneficioID")).toInt(), ui->dbgPlano, cdsPSExibe);
        // The view has a selection model only once it has a model, so this cannot be connected in
        // the constructor. m_ligado keeps a second visit to the page from connecting the handler
        // twice.
        if (!m_ligado) {
            // A key press moves the current cell: the selection follows it.
            connect(ui->dbgPlano->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { selecionaCelula(); });
            m_ligado = true;
        }
        // Column 2 is the first price column, so the table needs at least three columns and one
        // row before a starting cell can be set.
        if (cdsPSExibe.rowCount() > 0 && cdsPSExibe.columnCount() > 2)
            ui->dbgPlano->setCurrentIndex(cdsPSExibe.index(0, 2));
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    Processando = false;
    selecionaCelula();
}

void TfrmPlanoSaudeSeleciona::selecionaCelula()
{
    if (Processando)
        return;
    const QModelIndex i = ui->dbgPlano->currentIndex();
    // Clears the choice first, so moving to a cell without a price drops the earlier one.
    ValorSel = kNenhum;
    PlanoSaudeIDSel = 0;
    if (i.isValid() && i.column() >= 2 && ui->dbgPlano->model() == &cdsPSExibe) {
        const int chave = cdsPSExibe.chave(i.row(), i.column());
        const QString texto = cdsPSExibe.texto(i.row(), i.column());
        // A combination without a price has no key or no text, and both are required. With "0 a
        // 18" in column 0 and "200,00" in the cell, the label ends in "| idade de 0 a 18 | Valor
        // 200,00".
        if (chave > 0 && !texto.isEmpty()) {
            PlanoSaudeIDSel = chave;
            ValorSel = QStringLiteral("Plano Selecionado: ") + cdsPSExibe.headerData(i.column(), Qt::Horizontal).toString()
                + QStringLiteral(" | idade de ") + cdsPSExibe.texto(i.row(), 0) + QStringLiteral(" | Valor ") + texto;
        }
    }
    ui->lblPlanoSelecionado->setText(ValorSel);
}

void TfrmPlanoSaudeSeleciona::btnFinalizarClick()
{
    // Reads the cell once more, so what is saved matches the grid at this moment.
    selecionaCelula();
    if (PlanoSaudeIDSel <= 0) {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar um plano."), Icone::Informacao, this);
        return;
    }
    // Dependant 0 means the plan is for the employee. If the insert throws, the message is shown
    // and the dialog stays open with its selection; accept runs only after a successful insert.
    try {
        beneficio::InserePlanoSaude(dm->sqlConnMSSQL(), dm->EmpresaID, vColaboradorID, PlanoSaudeIDSel,
                                    vDependente ? m_dependenteID : 0);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    accept();
}

void TfrmPlanoSaudeSeleciona::btnCancelarClick()
{
    if (Mensagem::pergunta(QStringLiteral("Tem certeza que deseja cancelar?"), this))
        reject();
}
