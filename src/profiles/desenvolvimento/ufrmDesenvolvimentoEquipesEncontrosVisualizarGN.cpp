#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontrosVisualizarGN.h"

#include "ui_ufrmDesenvolvimentoEquipesEncontrosVisualizarGN.h"

#include "core/udm.h"
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"

#include <QLineEdit>
#include <QPushButton>

using platform::db::FieldType;

TfrmDesenvolvimentoEquipesEncontrosVisualizarGN::TfrmDesenvolvimentoEquipesEncontrosVisualizarGN(QWidget* AOwner)
    : QDialog(AOwner), cdsColaboradores(this), ui(std::make_unique<Ui::TfrmDesenvolvimentoEquipesEncontrosVisualizarGN>())
{
    ui->setupUi(this);
    dbgColaboradores = ui->dbgColaboradores;
    edtBuscar = ui->edtBuscar;
    btnLimparFiltro = ui->btnLimparFiltro;
    btnVisualizarGN = ui->btnVisualizarGN;
    btnFechar = ui->btnFechar;
    cdsColaboradores.setObjectName(QStringLiteral("cdsColaboradores"));
    if (dm)
        cdsColaboradores.setDatabase(dm->sqlConnMSSQL());
    cdsColaboradores.setCommandText(SqlParticipantesPacote());
    cdsColaboradores.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cdsColaboradores.addField(QStringLiteral("Nome"), FieldType::String, 120).label = QStringLiteral("Nome");
    cdsColaboradores.setReadOnly(true);
    cdsColaboradores.sortBy(QStringLiteral("Nome"));
    dbgColaboradores->setDataSet(&cdsColaboradores);
    dbgColaboradores->dataSetModel()->setColumns({QStringLiteral("Nome")});
    for (QPushButton* b : {btnLimparFiltro, btnVisualizarGN, btnFechar})
        b->setAutoDefault(false);
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] { edtBuscarChange(); });
    connect(btnLimparFiltro, &QPushButton::clicked, this, [this] { btnLimparFiltroClick(); });
    connect(btnVisualizarGN, &QPushButton::clicked, this, [this] { btnVisualizarGNClick(); });
    connect(dbgColaboradores, &QAbstractItemView::doubleClicked, this, [this] { btnVisualizarGNClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmDesenvolvimentoEquipesEncontrosVisualizarGN::~TfrmDesenvolvimentoEquipesEncontrosVisualizarGN()
{
    // The grid goes before the rows it shows.
    platform::ui::deleteChildrenExcept(this, &cdsColaboradores);
}

void TfrmDesenvolvimentoEquipesEncontrosVisualizarGN::CarregaParticipantes(int GestaoEncontroID)
{
    cdsColaboradores.close();
    cdsColaboradores.setParam(QStringLiteral("GestaoEncontroID"), GestaoEncontroID);
    cdsColaboradores.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
    cdsColaboradores.open();
}

void TfrmDesenvolvimentoEquipesEncontrosVisualizarGN::edtBuscarChange()
{
    cdsColaboradores.setTextFilter({QStringLiteral("Nome")}, edtBuscar->text().trimmed());
}

void TfrmDesenvolvimentoEquipesEncontrosVisualizarGN::btnLimparFiltroClick()
{
    // The text stays; the list shows everyone again.
    cdsColaboradores.setTextFilter({QStringLiteral("Nome")}, QString());
}

void TfrmDesenvolvimentoEquipesEncontrosVisualizarGN::btnVisualizarGNClick()
{
    try {
        if (!cdsColaboradores.isOpen() || cdsColaboradores.isEmpty() || !frmDesenvolvimentoEquipesEncontros)
            return;
        const int pessoa = cdsColaboradores.value(QStringLiteral("ColaboradorID")).toInt();
        frmDesenvolvimentoEquipesEncontros->VisualizarGN(pessoa);
        accept();
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}
