/*
 * Shows the teams that can be linked to a title, each with a tick box, and links the ticked ones
 * on confirm. The ticks live only in the data set's internal field, so nothing reaches the
 * database until btnConfirmarClick collects the ids and hands them over in one call. Adding a team
 * goes through a form found by its command name, after which the list is read again and the ticks
 * are put back by team id. The connection and the company come from the global data module.
 */
#include "ufrmSelecionarDepSetor.h"

#include "ui_ufrmSelecionarDepSetor.h"

#include "core/uRegistro.h"
#include "core/udm.h"
#include "jobs/estrutura/uEstruturaCargos.h"
#include "platform/Error.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>

using platform::db::FieldType;
using platform::ui::DataSetModel;

TfrmSelecionarDepSetor::TfrmSelecionarDepSetor(QWidget* owner, qint64 TituloID, const QString& Cargo)
    : QDialog(owner), cdsEquipe(this), ui(std::make_unique<Ui::TfrmSelecionarDepSetor>()), m_titulo(TituloID)
{
    cdsEquipe.setObjectName(QStringLiteral("cdsEquipe"));
    if (dm)
        cdsEquipe.setDatabase(dm->sqlConnMSSQL());
    cdsEquipe.setCommandText(SqlEquipesParaTitulo());
    // The tick is an internal field, not a column of the query: it holds the user's choice in
    // memory and has to be restored by hand after each new read.
    cdsEquipe.addInternalField(DataSetModel::tickField());
    cdsEquipe.addField(QStringLiteral("EquipeID"), FieldType::Integer).visible = false;
    cdsEquipe.addField(QStringLiteral("Nome"), FieldType::String, 150).label = QStringLiteral("Departamento / Setor");
    cdsEquipe.sortBy(QStringLiteral("Nome"));

    ui->setupUi(this);
    pnlCargo = ui->pnlCargo;
    dbgEquipe = ui->dbgEquipe;
    btnAdicionarEquipe = ui->btnAdicionarEquipe;
    btnConfirmar = ui->btnConfirmar;
    btnFechar = ui->btnFechar;
    pnlCargo->setText(Cargo);
    dbgEquipe->setDataSet(&cdsEquipe);
    dbgEquipe->dataSetModel()->setColumns({DataSetModel::tickField(), QStringLiteral("Nome")});
    dbgEquipe->setEditTriggers(QAbstractItemView::NoEditTriggers);

    dbgEquipe->setTickOnRowClick(true);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The team register belongs to the profiles subsystem, which registers it.
    const FormularioRegistrado* equipes = FormularioDoComando(QStringLiteral("actEquipe"));
    // The button works only when the form is registered and has a factory to create it; otherwise
    // it stays visible but disabled.
    btnAdicionarEquipe->setEnabled(equipes && equipes->fabrica);
    btnAdicionarEquipe->setToolTip(QStringLiteral("Cadastrar uma nova equipe"));
    connect(btnAdicionarEquipe, &QPushButton::clicked, this, [this] { btnAdicionarEquipeClick(); });

    // Errors while reading are shown and the dialog still opens, with the list closed.
    try {
        if (dm) {
            cdsEquipe.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
            cdsEquipe.setParam(QStringLiteral("TituloID"), m_titulo);
            cdsEquipe.open();
            dbgEquipe->adjustColumnWidths();
        }
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}

TfrmSelecionarDepSetor::~TfrmSelecionarDepSetor()
{
    // The grid and the other children go first, while the data set they use is still alive;
    // cdsEquipe is a member and is destroyed as one.
    platform::ui::deleteChildrenExcept(this, &cdsEquipe);
}

void TfrmSelecionarDepSetor::btnConfirmarClick()
{
    // With no data module or no open list there is nothing to link, so confirming simply closes
    // the dialog as accepted.
    if (!dm || !cdsEquipe.isOpen()) {
        accept();
        return;
    }
    try {
        // Field positions are looked up once, and the loop reads by row number, so the current row
        // of the grid does not move.
        const int marca = cdsEquipe.fieldIndex(DataSetModel::tickField());
        const int equipe = cdsEquipe.fieldIndex(QStringLiteral("EquipeID"));
        QList<qint64> equipes;
        for (int r = 0; r < cdsEquipe.recordCount(); ++r)
            if (cdsEquipe.value(r, marca).toBool())
                equipes.append(cdsEquipe.value(r, equipe).toLongLong());
        VinculaEquipesTitulo(dm->sqlConnMSSQL(), dm->EmpresaID, equipes, m_titulo);
        // Comes after the links are stored; an error skips it and leaves the dialog open with the
        // ticks in place.
        accept();
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}

void TfrmSelecionarDepSetor::btnAdicionarEquipeClick()
{
    try {
        // The form is shown first, as the leftmost condition; a false result leaves the list and
        // its ticks untouched.
        if (!MostraFormularioDoComando(QStringLiteral("actEquipe"), this) || !dm || !cdsEquipe.isOpen())
            return;
        // The teams ticked before stay ticked.
        const int marca = cdsEquipe.fieldIndex(DataSetModel::tickField());
        const int equipe = cdsEquipe.fieldIndex(QStringLiteral("EquipeID"));
        // Ticks are remembered by team id, not by row, because a new team can shift the rows. If
        // team 7 is ticked on row 2 and the new one sorts to row 0, team 7 is found again on row
        // 3.
        QSet<qint64> marcadas;
        for (int r = 0; r < cdsEquipe.recordCount(); ++r)
            if (cdsEquipe.value(r, marca).toBool())
                marcadas.insert(cdsEquipe.value(r, equipe).toLongLong());
        cdsEquipe.close();
        cdsEquipe.open();
        // A ticked team that is no longer in the list is dropped silently, as no row matches its
        // id.
        for (int r = 0; r < cdsEquipe.recordCount(); ++r)
            if (marcadas.contains(cdsEquipe.value(r, equipe).toLongLong()))
                cdsEquipe.setInternalValue(r, marca, true);
        dbgEquipe->adjustColumnWidths();
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}
