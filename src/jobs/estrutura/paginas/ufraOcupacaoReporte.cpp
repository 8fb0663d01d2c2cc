/*
 * Shows the titles that the title selected in the editor reports to, and adds or removes such
 * pairs. The editor drives the page through familiaSelecionada, tituloSelecionado and mostrada;
 * the rows are read in releLista, which runs only for a visible page or after a change. Both
 * buttons end in releLista, so the grid shows what the database holds. The button states depend on
 * the editor's selected title and on cdsReporte, so they are worked out again after either
 * changes.
 */
#include "ufraOcupacaoReporte.h"

#include "ui_ufraOcupacaoReporte.h"

#include "core/udm.h"
#include "jobs/estrutura/uEstruturaCargos.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "jobs/estrutura/dialogos/ufrmReporte.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::Mensagem;

TfraOcupacaoReporte::TfraOcupacaoReporte(TfrmOcupacao& editor, QWidget* parent)
    : TPaginaOcupacao(editor, parent), cdsReporte(this), ui(std::make_unique<Ui::TfraOcupacaoReporte>())
{
    cdsReporte.setObjectName(QStringLiteral("cdsReporte"));
    if (dm)
        cdsReporte.setDatabase(dm->sqlConnMSSQL());
    cdsReporte.setCommandText(SqlReportesDoTitulo());
    // Both ids stay in the dataset although the grid shows only Titulo: together they name the
    // pair that actExcluirReporteExecute deletes.
    cdsReporte.addField(QStringLiteral("TituloID"), FieldType::Integer);
    cdsReporte.addField(QStringLiteral("TituloIDReporte"), FieldType::Integer);
    cdsReporte.addField(QStringLiteral("Titulo"), FieldType::String, 120).label = QStringLiteral("Cargo");
    cdsReporte.setReadOnly(true); // the grid deletes nothing: only "Excluir Reporte" does
    cdsReporte.sortBy(QStringLiteral("Titulo"));

    ui->setupUi(this);
    lblCargoReporte = ui->lblCargoReporte;
    dbgReporte = ui->dbgReporte;
    actNovoReporte = ui->actNovoReporte;
    actExcluirReporte = ui->actExcluirReporte;
    platform::ui::showAction(ui->spdNovoReporte, actNovoReporte);
    platform::ui::showAction(ui->spdExcluirReporte, actExcluirReporte);
    ui->spdNovoReporte->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui->spdExcluirReporte->setToolButtonStyle(Qt::ToolButtonTextOnly);
    dbgReporte->setDataSet(&cdsReporte);
    dbgReporte->dataSetModel()->setColumns({QStringLiteral("Titulo")});

    connect(actNovoReporte, &QAction::triggered, this, [this] { m_editor.Executa([this] { actNovoReporteExecute(); }); });
    connect(actExcluirReporte, &QAction::triggered, this, [this] { m_editor.Executa([this] { actExcluirReporteExecute(); }); });
    connect(&cdsReporte, &DataSet::resetDone, this, &TfraOcupacaoReporte::atualizaAcoes);
    atualizaAcoes();
}

TfraOcupacaoReporte::~TfraOcupacaoReporte()
{
    // The grid and other child widgets must go while cdsReporte still exists, since the base class
    // would delete them only after the members. cdsReporte is itself a child but also a member, so
    // deleting it here would destroy it twice.
    platform::ui::deleteChildrenExcept(this, &cdsReporte);
}

void TfraOcupacaoReporte::familiaSelecionada()
{
    // Drops the rows of the former family's title; the list stays closed until tituloSelecionado
    // or mostrada reads it.
    cdsReporte.close();
}

void TfraOcupacaoReporte::tituloSelecionado()
{
    // Read only while the page is shown; otherwise when it is shown next.
    if (m_editor.pgcCargos->currentWidget() == m_editor.tabReporte && m_editor.pgcOcupacao->currentWidget() == m_editor.tabDetalhe)
        releLista();
    else
        cdsReporte.close();
    // Needed for the branch that only closes the list; releLista sets the same text itself.
    lblCargoReporte->setText(QStringLiteral("  Cargo: ") + m_editor.NomeTitulo());
    atualizaAcoes();
}

void TfraOcupacaoReporte::mostrada()
{
    releLista();
}

void TfraOcupacaoReporte::releLista()
{
    lblCargoReporte->setText(QStringLiteral("  Cargo: ") + m_editor.NomeTitulo());
    cdsReporte.close();
    if (!dm)
        return;
    cdsReporte.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
    cdsReporte.setParam(QStringLiteral("TituloID"), m_editor.TituloID());
    cdsReporte.open();
    dbgReporte->adjustColumnWidths();
    atualizaAcoes();
}

void TfraOcupacaoReporte::atualizaAcoes()
{
    // Adding needs a selected title and an editor that is not read-only. Removing also needs an
    // open list with a row, and isOpen is tested before isEmpty.
    const bool titulo = m_editor.TituloID() > 0 && !m_editor.SomenteLeitura();
    HabilitaAcao(actNovoReporte, titulo);
    HabilitaAcao(actExcluirReporte, titulo && cdsReporte.isOpen() && !cdsReporte.isEmpty());
}

void TfraOcupacaoReporte::actNovoReporteExecute()
{
    const qint64 titulo = m_editor.TituloID();
    if (titulo <= 0)
        return;
    TfrmReporte reporte(this, m_editor.FamiliaID(), titulo);
    reporte.exec();
    // Read again whatever the dialog answered, as its result is not looked at.
    releLista();
}

void TfraOcupacaoReporte::actExcluirReporteExecute()
{
    if (!cdsReporte.isOpen() || cdsReporte.isEmpty() || !dm)
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o reporte selecionado?"), this))
        return;
    // Both ids come from the current row, so they must be taken before releLista closes the
    // dataset.
    RemoveReporte(dm->sqlConnMSSQL(), dm->EmpresaID, cdsReporte.value(QStringLiteral("TituloID")).toLongLong(),
                  cdsReporte.value(QStringLiteral("TituloIDReporte")).toLongLong());
    releLista();
}
