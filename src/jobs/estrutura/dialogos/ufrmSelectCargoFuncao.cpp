/*
 * Lists the career-plan levels tied to one function and prints the job description of the level
 * chosen. The constructor does all the reading: it opens the query for the function and the
 * company, fills the two labels and only then binds the grid. PlanoSelecionado turns the current
 * row into a level id, and both the state of the print button and the printing itself rest on it.
 */
#include "ufrmSelectCargoFuncao.h"

#include "ui_ufrmSelectCargoFuncao.h"

#include "core/udm.h"
#include "jobs/estrutura/uEstruturaCargos.h"
#include "jobs/relatorios/cargos/ufrmRelDescCargo.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Teardown.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

using platform::db::FieldType;

TfrmSelectCargoFuncao::TfrmSelectCargoFuncao(QWidget* AOwner, qint64 FuncaoID)
    : QDialog(AOwner), cdsPlano(this), ui(std::make_unique<Ui::TfrmSelectCargoFuncao>())
{
    ui->setupUi(this);
    lblFuncao = ui->lblFuncao;
    lblCargo = ui->lblCargo;
    dbgPlano = ui->dbgPlano;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;

    cdsPlano.setObjectName(QStringLiteral("cdsPlano"));
    if (dm)
        cdsPlano.setDatabase(dm->sqlConnMSSQL());
    cdsPlano.setCommandText(SqlNiveisDaFuncao());
    cdsPlano.addField(QStringLiteral("TituloPlanoCarreiraID"), FieldType::Integer).visible = false;
    cdsPlano.addField(QStringLiteral("Cargo"), FieldType::String, 120).visible = false;
    cdsPlano.addField(QStringLiteral("Plano"), FieldType::String, 300).label = QStringLiteral("Plano de Carreira");
    cdsPlano.addField(QStringLiteral("Area"), FieldType::String, 500).visible = false;
    cdsPlano.addField(QStringLiteral("Ordem"), FieldType::Integer).visible = false;
    cdsPlano.setReadOnly(true);
    // Both parameters must be set before open. There is no catch here, so an error while reading
    // leaves the constructor and reaches the caller.
    cdsPlano.setParam(QStringLiteral("AreaAtividadeID"), FuncaoID);
    if (dm) {
        cdsPlano.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsPlano.open();
        lblFuncao->setText(NomeFuncao(dm->sqlConnMSSQL(), dm->EmpresaID, FuncaoID));
    }
    // The title name comes with the rows, as a hidden field, so it can be shown only when there is
    // at least one; otherwise the label keeps the text of the form.
    if (cdsPlano.isOpen() && !cdsPlano.isEmpty()) {
        cdsPlano.first();
        lblCargo->setText(cdsPlano.value(QStringLiteral("Cargo")).toString());
    }

    dbgPlano->setDataSet(&cdsPlano);
    dbgPlano->dataSetModel()->setColumns({QStringLiteral("Plano")});
    dbgPlano->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPlano->horizontalHeader()->setStretchLastSection(true);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Decided once, after the list was read: with no level the id is 0 and the button stays
    // disabled. The level to print is read again at each click, so it follows the selected row.
    btnGerarRelatorio->setEnabled(PlanoSelecionado() > 0);
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { ImprimeDescricaoCargo(this, PlanoSelecionado()); });
}

TfrmSelectCargoFuncao::~TfrmSelectCargoFuncao()
{
    // Deletes the grid before the data set it shows; cdsPlano is a member and must not be deleted
    // as a child.
    platform::ui::deleteChildrenExcept(this, {&cdsPlano});
}

qint64 TfrmSelectCargoFuncao::PlanoSelecionado() const
{
    // Reading a field needs an open list with a row, so both are checked first; callers take 0 as
    // no level.
    if (!cdsPlano.isOpen() || cdsPlano.isEmpty())
        return 0;
    return cdsPlano.value(QStringLiteral("TituloPlanoCarreiraID")).toLongLong();
}
