/*
 * Lists the meetings of one package in a grid, lets the user tick them and hands the ticked keys
 * to the report. The constructor declares the fields, binds the grid, then opens the query and
 * ticks every row. The ticks live in an internal field of cdsEncontros beside the queried columns,
 * where the double-click flips them and the button handler reads them. Generating the report also
 * closes the dialog.
 */
#include "ufrmRelatorioGestaoEncontroSelEncontro.h"

#include "ui_ufrmRelatorioGestaoEncontroSelEncontro.h"

#include "core/udm.h"
#include "RelatorioGestaoEncontro.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"
#include "ufrmRelatorioGestaoEncontro.h"

#include <QPushButton>

using platform::db::FieldType;
using platform::ui::DataSetModel;

TfrmRelatorioGestaoEncontroSelEncontro::TfrmRelatorioGestaoEncontroSelEncontro(QWidget* AOwner, int GestaoEncontroID)
    : QDialog(AOwner), vGestaoEncontroID(GestaoEncontroID), cdsEncontros(this),
      ui(std::make_unique<Ui::TfrmRelatorioGestaoEncontroSelEncontro>())
{
    ui->setupUi(this);
    dbgEncontros = ui->dbgEncontros;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnCancelar = ui->btnCancelar;
    cdsEncontros.setObjectName(QStringLiteral("cdsEncontros"));
    cdsEncontros.setCommandText(SqlEncontrosParaRelatorio());
    cdsEncontros.addInternalField(DataSetModel::tickField()).label = QStringLiteral("Sel");
    // Hidden from the user, but needed: btnGerarRelatorioClick reads the meeting keys from it.
    cdsEncontros.addField(QStringLiteral("GestaoEncontroEncontroID"), FieldType::Integer).visible = false;
    cdsEncontros.addField(QStringLiteral("EncontroNum"), FieldType::Integer).label = QStringLiteral("Encontro Nº");
    cdsEncontros.addField(QStringLiteral("Data"), FieldType::Date).label = QStringLiteral("Data");
    cdsEncontros.addField(QStringLiteral("Tema"), FieldType::String, 100).label = QStringLiteral("Tema");
    cdsEncontros.setReadOnly(true);
    // The data set comes first, since the column choice on the next line goes through the grid's
    // model.
    dbgEncontros->setDataSet(&cdsEncontros);
    dbgEncontros->dataSetModel()->setColumns(
        {DataSetModel::tickField(), QStringLiteral("EncontroNum"), QStringLiteral("Data"), QStringLiteral("Tema")});
    dbgEncontros->setTitleSort(false);
    // In a QDialog, Enter presses an auto-default button. Turning this off on both keeps Enter in
    // the grid from printing or cancelling.
    btnGerarRelatorio->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    connect(dbgEncontros, &QAbstractItemView::doubleClicked, this, [this] { dbgEncontrosDblClick(); });
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { btnGerarRelatorioClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog still opens without the data module, but its list stays closed, and generating
    // then only shows the message asking for a meeting.
    if (!dm)
        return;
    try {
        cdsEncontros.setDatabase(dm->sqlConnMSSQL());
        cdsEncontros.setParam(QStringLiteral("GestaoEncontroID"), GestaoEncontroID);
        cdsEncontros.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsEncontros.open();
        // Must follow open(), as there are no rows to tick before it.
        cdsEncontros.setInternalValueAll(cdsEncontros.fieldIndex(DataSetModel::tickField()), true);
        cdsEncontros.first();
        dbgEncontros->adjustColumnWidths();
    } catch (const std::exception& e) {
        // A failed read leaves the dialog open, so the user sees the message and can cancel.
        platform::ui::Mensagem::aviso(e, this);
    }
}

TfrmRelatorioGestaoEncontroSelEncontro::~TfrmRelatorioGestaoEncontroSelEncontro()
{
    // The grid goes before the rows it shows.
    platform::ui::deleteChildrenExcept(this, &cdsEncontros);
}

void TfrmRelatorioGestaoEncontroSelEncontro::dbgEncontrosDblClick()
{
    if (!cdsEncontros.isOpen() || cdsEncontros.isEmpty())
        return;
    const int marca = cdsEncontros.fieldIndex(DataSetModel::tickField());
    const int linha = cdsEncontros.currentRow();
    // Written through the internal value, as the data set is read-only for ordinary editing.
    cdsEncontros.setInternalValue(linha, marca, !cdsEncontros.value(linha, marca).toBool());
}

// Collects the keys in row order and starts the report only when there is at least one.
void TfrmRelatorioGestaoEncontroSelEncontro::btnGerarRelatorioClick()
{
    QList<int> escolhidos;
    if (cdsEncontros.isOpen()) {
        const int marca = cdsEncontros.fieldIndex(DataSetModel::tickField());
        const int id = cdsEncontros.fieldIndex(QStringLiteral("GestaoEncontroEncontroID"));
        for (int r = 0; r < cdsEncontros.recordCount(); ++r)
            if (cdsEncontros.value(r, marca).toBool())
                escolhidos << cdsEncontros.value(r, id).toInt();
    }
    if (escolhidos.isEmpty()) {
        platform::ui::Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar ao menos 1 encontro."),
                                       platform::ui::Icone::Informacao, this);
        // The dialog stays open so that the user can tick a meeting and try again.
        return;
    }
    // Removes the printer of an earlier run. The QPointer is null if that object is already gone,
    // and deleting null does nothing.
    delete m_impressao.data();
    // Owned by the dialog's parent and not by the dialog, so the printer outlives the dialog that
    // accept() closes.
    m_impressao = new TfrmRelatorioGestaoEncontro(parentWidget(), vGestaoEncontroID, escolhidos);
    accept();
}
