/*
 * Lists the departments and sectors linked to the job title selected in the editor, and lets the
 * user add or remove those links. abreListas opens one dataset of links, and filtra then narrows
 * it in memory to the current title, so changing title or showing the page needs no reopening.
 * Both commands run through the editor's Executa, change the links outside the read-only dataset,
 * then refresh it and filter again. The buttons follow the selected title, the editor's read-only
 * state and whether a row is listed.
 */
#include "ufraOcupacaoProcesso.h"

#include "ui_ufraOcupacaoProcesso.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "jobs/estrutura/uEstruturaCargos.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "jobs/estrutura/dialogos/ufrmSelecionarDepSetor.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QLabel>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Mensagem;

TfraOcupacaoProcesso::TfraOcupacaoProcesso(TfrmOcupacao& editor, QWidget* parent)
    : TPaginaOcupacao(editor, parent), cdsEquipeTitulo(this), ui(std::make_unique<Ui::TfraOcupacaoProcesso>())
{
    cdsEquipeTitulo.setObjectName(QStringLiteral("cdsEquipeTitulo"));
    if (dm)
        cdsEquipeTitulo.setDatabase(dm->sqlConnMSSQL());
    cdsEquipeTitulo.setCommandText(SqlEquipesDosTitulos());
    cdsEquipeTitulo.addField(QStringLiteral("EquipeID"), FieldType::Integer);
    cdsEquipeTitulo.addField(QStringLiteral("TituloID"), FieldType::Integer);
    cdsEquipeTitulo.addField(QStringLiteral("Nome"), FieldType::String, 150).label = QStringLiteral("Departamento / Setor");
    cdsEquipeTitulo.setReadOnly(true); // links change only through the two commands
    cdsEquipeTitulo.sortBy(QStringLiteral("Nome"));

    ui->setupUi(this);
    lblCargoProcesso = ui->lblCargoProcesso;
    dbgEquipeTitulo = ui->dbgEquipeTitulo;
    actAdicionarEquipe = ui->actAdicionarEquipe;
    actExcluirEquipe = ui->actExcluirEquipe;
    platform::ui::showAction(ui->spdAdicionarEquipe, actAdicionarEquipe);
    platform::ui::showAction(ui->spdExcluirEquipe, actExcluirEquipe);
    ui->spdAdicionarEquipe->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui->spdExcluirEquipe->setToolButtonStyle(Qt::ToolButtonTextOnly);
    dbgEquipeTitulo->setDataSet(&cdsEquipeTitulo);
    dbgEquipeTitulo->dataSetModel()->setColumns({QStringLiteral("Nome")});

    connect(actAdicionarEquipe, &QAction::triggered, this,
            [this] { m_editor.Executa([this] { actAdicionarEquipeExecute(); }); });
    connect(actExcluirEquipe, &QAction::triggered, this, [this] { m_editor.Executa([this] { actExcluirEquipeExecute(); }); });
    // Connected only after the action pointers are assigned, because atualizaAcoes uses them; the
    // direct call below sets the initial state.
    connect(&cdsEquipeTitulo, &DataSet::resetDone, this, &TfraOcupacaoProcesso::atualizaAcoes);
    connect(&cdsEquipeTitulo, &DataSet::rowRemoved, this, &TfraOcupacaoProcesso::atualizaAcoes);
    atualizaAcoes();
}

TfraOcupacaoProcesso::~TfraOcupacaoProcesso()
{
    // The dataset is a member that also has this page as QObject parent, so it must be left out of
    // the deletion. The widgets go first, while the dataset the grid points to still exists.
    platform::ui::deleteChildrenExcept(this, &cdsEquipeTitulo);
}

void TfraOcupacaoProcesso::abreListas()
{
    AbreDataSetEmpresa(cdsEquipeTitulo);
    filtra();
}

void TfraOcupacaoProcesso::tituloSelecionado()
{
    filtra();
}

void TfraOcupacaoProcesso::mostrada()
{
    filtra();
}

void TfraOcupacaoProcesso::filtra()
{
    lblCargoProcesso->setText(QStringLiteral("  Cargo: ") + m_editor.NomeTitulo());
    if (cdsEquipeTitulo.isOpen()) {
        const qint64 titulo = m_editor.TituloID();
        const int campo = cdsEquipeTitulo.fieldIndex(QStringLiteral("TituloID"));
        // The title is captured by value, so filtra must run again whenever the selection changes.
        // With title 12 only rows whose TituloID is 12 pass; with 0 the first test rejects every
        // row and the grid is empty.
        cdsEquipeTitulo.setFilter([titulo, campo](const Record& r) { return titulo > 0 && r.value(campo).toLongLong() == titulo; });
        dbgEquipeTitulo->adjustColumnWidths();
    }
    atualizaAcoes();
}

void TfraOcupacaoProcesso::atualizaAcoes()
{
    const bool titulo = m_editor.TituloID() > 0 && !m_editor.SomenteLeitura();
    HabilitaAcao(actAdicionarEquipe, titulo);
    // Removal also needs a listed row, since its keys come from the current one.
    HabilitaAcao(actExcluirEquipe, titulo && cdsEquipeTitulo.isOpen() && !cdsEquipeTitulo.isEmpty());
}

void TfraOcupacaoProcesso::actAdicionarEquipeExecute()
{
    const qint64 titulo = m_editor.TituloID();
    if (titulo <= 0)
        return;
    TfrmSelecionarDepSetor selecao(this, titulo, m_editor.NomeTitulo());
    selecao.exec();
    // Reread whatever way the dialog was closed, as its result is not checked.
    cdsEquipeTitulo.refresh();
    filtra();
}

void TfraOcupacaoProcesso::actExcluirEquipeExecute()
{
    if (!cdsEquipeTitulo.isOpen() || cdsEquipeTitulo.isEmpty() || !dm)
        return;
    if (!Mensagem::pergunta(QStringLiteral("Deseja mesmo remover este departamento/setor do cargo \"") + m_editor.NomeTitulo()
                                + QStringLiteral("\"?"),
                            this))
        return;
    // Both keys are taken from the current row before the refresh replaces the rows.
    RemoveEquipeTitulo(dm->sqlConnMSSQL(), dm->EmpresaID, cdsEquipeTitulo.value(QStringLiteral("EquipeID")).toLongLong(),
                       cdsEquipeTitulo.value(QStringLiteral("TituloID")).toLongLong());
    cdsEquipeTitulo.refresh();
    filtra();
}
