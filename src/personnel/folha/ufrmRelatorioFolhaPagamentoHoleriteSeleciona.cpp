/*
 * Lists employees by hiring status and name and prints the payslips of the current one for a
 * period. A change of status reloads the list, while typing a name only filters the open dataset.
 * For printing, the current row and the two dates give a list of payslip keys, which goes to a
 * report form that does its work while it is created.
 */
#include "personnel/folha/ufrmRelatorioFolhaPagamentoHoleriteSeleciona.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "core/uRegistro.h"
#include "personnel/folha/udmFolhaPagamento.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoHolerite.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"
#include "ui_ufrmRelatorioFolhaPagamentoHoleriteSeleciona.h"

using platform::db::FieldType;

TfrmRelatorioFolhaPagamentoHoleriteSeleciona* frmRelatorioFolhaPagamentoHoleriteSeleciona = nullptr;

TfrmRelatorioFolhaPagamentoHoleriteSeleciona::TfrmRelatorioFolhaPagamentoHoleriteSeleciona(QWidget* owner)
    : QDialog(owner), cdsColaboradores(dm->sqlConnMSSQL(), this),
      ui(std::make_unique<Ui::TfrmRelatorioFolhaPagamentoHoleriteSeleciona>())
{
    ui->setupUi(this);
    cdsColaboradores.setObjectName(QStringLiteral("cdsColaboradores"));
    cdsColaboradores.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsColaboradores.addField(QStringLiteral("Nome"), FieldType::String, 250);
    cdsColaboradores.sortBy(QStringLiteral("Nome"));
    ui->grdColaboradores->setDataSet(&cdsColaboradores);
    ui->grdColaboradores->setTitleSort(false);

    const QDate hoje = platform::sys::Clock::today();
    ui->dtpInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    // The first day of the next month minus one day gives the month's end whatever its length: in
    // February 2024, 1 March less one day is 29 February.
    ui->dtpFim->setDate(QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));

    // toggled fires when the button is checked and when it is unchecked, so this one connection
    // covers both choices.
    connect(ui->rbAdmitido, &QRadioButton::toggled, this, [this] { carregaColaboradores(); });
    connect(ui->edtBuscar, &QLineEdit::textChanged, this,
            [this](const QString& t) { FiltraDataSetPorTexto(cdsColaboradores, t, QStringLiteral("Nome")); });
    connect(ui->btnLimpar, &QToolButton::clicked, this, [this] {
        ui->edtBuscar->clear();
        ui->edtBuscar->setFocus();
    });
    connect(ui->btnGerarRelatorio, &QPushButton::clicked, this, &TfrmRelatorioFolhaPagamentoHoleriteSeleciona::btnGerarRelatorioClick);
    connect(ui->grdColaboradores, &QAbstractItemView::doubleClicked, this, [this] { btnGerarRelatorioClick(); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    carregaColaboradores();
}

// The grid uses cdsColaboradores, so it is deleted while that member still exists. The dataset is
// left out because it is destroyed as a member.
TfrmRelatorioFolhaPagamentoHoleriteSeleciona::~TfrmRelatorioFolhaPagamentoHoleriteSeleciona()
{
    platform::ui::deleteChildrenExcept(this, {&cdsColaboradores});
}

void TfrmRelatorioFolhaPagamentoHoleriteSeleciona::carregaColaboradores()
{
    // The command text depends on the chosen status, so the dataset is closed and set up anew; the
    // name filter is applied again because its text stays in the box.
    cdsColaboradores.close();
    cdsColaboradores.setCommandText(folha::SqlColaboradoresHolerite(ui->rbAdmitido->isChecked()));
    cdsColaboradores.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
    cdsColaboradores.open();
    FiltraDataSetPorTexto(cdsColaboradores, ui->edtBuscar->text(), QStringLiteral("Nome"));
}

void TfrmRelatorioFolhaPagamentoHoleriteSeleciona::btnGerarRelatorioClick()
{
    if (cdsColaboradores.isEmpty())
        return;
    try {
        if (!dmFolhaPagamento)
            throw platform::Error(QStringLiteral("Módulo da folha de pagamento não criado."));
        // The list may be empty; the report form then shows its own message and prints nothing.
        const QList<qint64> ids = dmFolhaPagamento->retornaFolhaPagamentoIDRelatorioHolerite(
            cdsColaboradores.value(QStringLiteral("ColaboradorID")).toInt(), ui->dtpInicio->date(), ui->dtpFim->date());
        // Prints while it is made, behind its access gate; released at once.
        const std::unique_ptr<TfrmRelatorioFolhaPagamentoHolerite> relatorio(CriaFormulario<TfrmRelatorioFolhaPagamentoHolerite>(this, ids));
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}
