/*
 * Lists the company's teams that have licence data and prints the report of the current one. The
 * constructor wires the controls, opens the dataset behind the grid and moves to a given team if
 * asked; a failure there is shown as a message and does not stop the form from being created. The
 * search box filters that same dataset. Printing takes the team from the dataset's current row and
 * the period from the date fields.
 */
#include "ufrmRelatorioVencimentoCNHEquipeSeleciona.h"

#include "ui_ufrmRelatorioVencimentoCNHEquipeSeleciona.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "employees/relatorios/RelatoriosPessoal.h"
#include "VencimentoCNH.h"
#include "ufrmRelatorioVencimentoCNHEquipe.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QPointer>

TfrmRelatorioVencimentoCNHEquipeSeleciona* frmRelatorioVencimentoCNHEquipeSeleciona = nullptr;

using platform::ui::Mensagem;

TfrmRelatorioVencimentoCNHEquipeSeleciona::TfrmRelatorioVencimentoCNHEquipeSeleciona(QWidget* owner, qint64 EquipeID)
    : QDialog(owner), cdsE(this), ui(std::make_unique<Ui::TfrmRelatorioVencimentoCNHEquipeSeleciona>())
{
    ui->setupUi(this);
    dbgE = ui->dbgE;
    edtBusca = ui->edtBusca;
    btnLimpar = ui->btnLimpar;
    rbPeriodo = ui->rbPeriodo;
    rbVencidas = ui->rbVencidas;
    pnPeriodo = ui->pnPeriodo;
    dtpInicio = ui->dtpInicio;
    dtpTermino = ui->dtpTermino;
    btnGerar = ui->btnGerar;
    btnFechar = ui->btnFechar;

    cdsE.setObjectName(QStringLiteral("cdsE"));
    cdsE.setReadOnly(true);
    dbgE->setDataSet(&cdsE);
    dbgE->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgE->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgE->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Only a proposed period, from 60 days back up to today: on 1 March of a common year it starts
    // on 31 December. Whether a licence has expired is decided later, by the server's date.
    const QDate hoje = platform::sys::Clock::today();
    dtpInicio->setDate(hoje.addDays(-60));
    dtpTermino->setDate(hoje);
    relatoriospessoal::MantemPeriodoOrdenado(dtpInicio, dtpTermino);
    // toggled, unlike clicked, also fires when the option loses its check, which is what hides the
    // panel again.
    connect(rbPeriodo, &QRadioButton::toggled, pnPeriodo, &QWidget::setVisible);
    connect(edtBusca, &QLineEdit::textChanged, this, [this] { FiltraDataSetPorTexto(cdsE, edtBusca, QStringLiteral("Nome")); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        // clear() emits textChanged only if there was text; the explicit call below applies the
        // filter in either case.
        edtBusca->clear();
        FiltraDataSetPorTexto(cdsE, edtBusca, QStringLiteral("Nome"));
        edtBusca->setFocus();
    });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(dbgE, &QAbstractItemView::doubleClicked, this, [this] { btnGerarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    btnGerar->setDefault(true);
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        // Connection and command text have to be set before the dataset is opened below.
        cdsE.setDatabase(dm->sqlConnMSSQL());
        cdsE.setCommandText(cnh::SqlEquipesComCNH());
        cdsE.sortBy(QStringLiteral("Nome"));
        AbreDataSetEmpresa(cdsE);
        dbgE->dataSetModel()->setColumns({QStringLiteral("Nome"), QStringLiteral("QtdMembros"), QStringLiteral("Lider")});
        dbgE->dataSetModel()->setColumnTitle(QStringLiteral("QtdMembros"), QStringLiteral("Qtd. Membros"));
        dbgE->dataSetModel()->setColumnTitle(QStringLiteral("Lider"), QStringLiteral("Líder"));
        dbgE->setColumnWidth(0, 300);
        if (EquipeID > 0)
            cdsE.locate(QStringLiteral("EquipeID"), EquipeID);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

TfrmRelatorioVencimentoCNHEquipeSeleciona::~TfrmRelatorioVencimentoCNHEquipeSeleciona()
{
    // cdsE is a member and not a heap object, so it must not be deleted as a child; it is
    // destroyed with the other members after this body.
    platform::ui::deleteChildrenExcept(this, &cdsE);
}

// The dates go along in both modes; when only expired licences are wanted, the flag decides and
// the report runs up to today.
void TfrmRelatorioVencimentoCNHEquipeSeleciona::btnGerarClick()
{
    // Also reached when the list could not be opened in the constructor.
    if (!cdsE.isOpen() || cdsE.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar uma equipe."), this);
        return;
    }
    // The report says when the team has nothing in range; it goes as soon as it printed.
    QPointer<TfrmRelatorioVencimentoCNHEquipe> relatorio = new TfrmRelatorioVencimentoCNHEquipe(
        this, cdsE.value(QStringLiteral("EquipeID")).toLongLong(), dtpInicio->date(), dtpTermino->date(), rbVencidas->isChecked());
    delete relatorio.data();
}
