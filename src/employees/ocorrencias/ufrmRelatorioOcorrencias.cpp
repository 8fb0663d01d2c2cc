#include "employees/ocorrencias/ufrmRelatorioOcorrencias.h"

#include "ui_ufrmRelatorioOcorrencias.h"

#include "core/Utils.h"
#include "core/colaborador/uListasFiltro.h"
#include "core/udm.h"
#include "employees/ocorrencias/RelatoriosOcorrencias.h"
#include "employees/ocorrencias/ufrmRelatorioOcorrenciaIndicadores.h"
#include "employees/ocorrencias/ufrmRelatorioOcorrenciasData.h"
#include "employees/ocorrencias/ufrmRelatorioOcorrenciasSelecionadas.h"
#include "employees/ocorrencias/ufrmRelatorioOcorrenciasSelecionadasOcorrencia.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ShowErrors.h"
#include "platform/ui/Teardown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

TfrmRelatorioOcorrencias* frmRelatorioOcorrencias = nullptr;

using platform::db::DataSet;
using platform::db::Record;
using platform::ui::Grid;
using platform::ui::Mensagem;

namespace {

const QString kTipoIDRelatorioOcorrencias = QStringLiteral("ColaboradorOcorrenciaTipoID");
const QString kColaboradorIDRelatorioOcorrencias = QStringLiteral("ColaboradorID");
const QString kTick = QStringLiteral("icalcSelecionado");

// A click on any cell of a row ticks or unticks it (the tick column ticks by itself).
void marcaAoClicar(Grid* grade, DataSet& ds, const QString& chave, QWidget* form)
{
    QObject::connect(grade, &QAbstractItemView::clicked, form, [grade, &ds, chave, form](const QModelIndex& indice) {
        try {
            if (!indice.isValid() || grade->dataSetModel()->isTickColumn(indice.column()))
                return;
            if (ds.value(indice.row(), ds.fieldIndex(chave)).toLongLong() <= 0)
                return;
            const int campo = ds.fieldIndex(kTick);
            ds.setInternalValue(indice.row(), campo, !ds.value(indice.row(), campo).toBool());
        } catch (const std::exception& e) {
            Mensagem::aviso(e, form);
        }
    });
}

void preparaGrade(Grid* grade, DataSet& ds, const QString& texto, const QString& titulo)
{
    grade->setDataSet(&ds);
    grade->setTitleSort(false);
    grade->dataSetModel()->setColumns({kTick, texto});
    grade->dataSetModel()->setColumnTitle(kTick, QStringLiteral("Selecionado"));
    grade->dataSetModel()->setColumnTitle(texto, titulo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setColumnWidth(0, 80);
    grade->horizontalHeader()->setStretchLastSection(true);
}

} // namespace

TfrmRelatorioOcorrencias::TfrmRelatorioOcorrencias(QWidget* owner)
    : QDialog(owner), cdsOcorrencias(this), cdsColaborador(this), ui(std::make_unique<Ui::TfrmRelatorioOcorrencias>())
{
    ui->setupUi(this);
    rbColaborador = ui->rbColaborador;
    rbTipo = ui->rbTipo;
    rbData = ui->rbData;
    rbIndicadores = ui->rbIndicadores;
    cbData = ui->cbData;
    gbPeriodo = ui->gbPeriodo;
    dtpDe = ui->dtpDe;
    dtpAte = ui->dtpAte;
    grdOcorrencias = ui->grdOcorrencias;
    grdColaboradores = ui->grdColaboradores;
    gbColaboradores = ui->gbColaboradores;
    rdgOrdem = ui->rdgOrdem;
    rdgExibir = ui->rdgExibir;
    rbDecrescente = ui->rbDecrescente;
    rbExibirValidadas = ui->rbExibirValidadas;
    rbExibirNaoValidadas = ui->rbExibirNaoValidadas;
    cmbEquipe = ui->cmbEquipe;
    cmbFIlial = ui->cmbFIlial;
    btnGerar = ui->btnGerar;
    btnExcel = ui->btnExcel;
    btnFechar = ui->btnFechar;

    cdsOcorrencias.setObjectName(QStringLiteral("cdsOcorrencias"));
    cdsColaborador.setObjectName(QStringLiteral("cdsColaborador"));
    for (DataSet* ds : {&cdsOcorrencias, &cdsColaborador}) {
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
        ds->addInternalField(kTick);
        ds->setReadOnly(true);
    }
    cdsOcorrencias.setCommandText(ocorrencias::SqlTiposComOcorrencia());
    cdsOcorrencias.sortBy(QStringLiteral("Tipo"));
    cdsColaborador.sortBy(QStringLiteral("Nome"));
    preparaGrade(grdOcorrencias, cdsOcorrencias, QStringLiteral("Tipo"), QStringLiteral("Tipo"));
    preparaGrade(grdColaboradores, cdsColaborador, QStringLiteral("Nome"), QStringLiteral("Nome"));
    marcaAoClicar(grdOcorrencias, cdsOcorrencias, kTipoIDRelatorioOcorrencias, this);
    marcaAoClicar(grdColaboradores, cdsColaborador, kColaboradorIDRelatorioOcorrencias, this);

    for (QRadioButton* r : {rbColaborador, rbTipo, rbData, rbIndicadores})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                rdgAgrupamentoClick();
        });
    connect(cbData, &QCheckBox::clicked, this, [this] { cbDataClick(); });
    connect(dtpDe, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (d > dtpAte->date())
            dtpAte->setDate(d);
    });
    connect(dtpAte, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (d < dtpDe->date())
            dtpDe->setDate(d);
    });
    const auto todos = [this](Grid* grade, bool marca) {
        platform::ui::runShowingErrors(this, [grade, marca] { grade->tickAll(marca); });
    };
    connect(ui->btnSelecionarTodosO, &QPushButton::clicked, this, [this, todos] { todos(grdOcorrencias, true); });
    connect(ui->btnRemoverSelecaoO, &QPushButton::clicked, this, [this, todos] { todos(grdOcorrencias, false); });
    connect(ui->btnSelecionarTodosC, &QPushButton::clicked, this, [this, todos] { todos(grdColaboradores, true); });
    connect(ui->btnRemoverSelecaoC, &QPushButton::clicked, this, [this, todos] { todos(grdColaboradores, false); });
    connect(cmbEquipe, &QComboBox::currentIndexChanged, this, [this] { FiltroColaboradoresChange(); });
    connect(cmbFIlial, &QComboBox::currentIndexChanged, this, [this] { FiltroColaboradoresChange(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { platform::ui::runShowingErrors(this, [this] { btnGerarClick(); }); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { platform::ui::runShowingErrors(this, [this] { btnExcelClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    rdgAgrupamentoClick();
}

TfrmRelatorioOcorrencias::~TfrmRelatorioOcorrencias()
{
    platform::ui::deleteChildrenExcept(this, {&cdsOcorrencias, &cdsColaborador});
}

void TfrmRelatorioOcorrencias::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmRelatorioOcorrencias::FormShow()
{
    const QDate hoje = platform::sys::Clock::local().date();
    dtpDe->setDate(hoje);
    dtpAte->setDate(hoje.addDays(30));
    platform::ui::runShowingErrors(this, [this] {
        platform::ui::CursorGuard ampulheta;
        const QSignalBlocker b1(cmbEquipe), b2(cmbFIlial);
        CarregaFiliais(cmbFIlial);
        CarregaEquipes(cmbEquipe);
        AbreDataSetEmpresa(cdsOcorrencias);
        CarregaColaboradores(0);
    });
}

int TfrmRelatorioOcorrencias::IndexAgrupamento() const
{
    return rbTipo->isChecked() ? 1 : rbData->isChecked() ? 2 : rbIndicadores->isChecked() ? 3 : 0;
}

void TfrmRelatorioOcorrencias::rdgAgrupamentoClick()
{
    const bool agrupado = IndexAgrupamento() < 3;
    rdgExibir->setVisible(agrupado);
    gbColaboradores->setVisible(agrupado);
    rdgOrdem->setVisible(agrupado);
    btnExcel->setVisible(!agrupado);
}

void TfrmRelatorioOcorrencias::cbDataClick()
{
    if (cbData->isChecked()) {
        HeightTela = height();
        HeightGB = gbPeriodo->height();
        gbPeriodo->hide();
        resize(width(), HeightTela - HeightGB);
    } else {
        gbPeriodo->show();
        resize(width(), height() + HeightGB);
    }
}

void TfrmRelatorioOcorrencias::CarregaColaboradores(int EquipeID)
{
    cdsColaborador.close();
    cdsColaborador.setCommandText(ocorrencias::SqlColaboradoresComOcorrencia(EquipeID != 0));
    cdsColaborador.setParam(QStringLiteral("EquipeID"), EquipeID);
    AbreDataSetEmpresa(cdsColaborador);
}

void TfrmRelatorioOcorrencias::FiltroColaboradoresChange()
{
    platform::ui::runShowingErrors(this, [this] {
        const int equipe = IdSelecionado(cmbEquipe);
        const int filial = IdSelecionado(cmbFIlial);
        if (equipe != EquipeFiltrada) {
            EquipeFiltrada = equipe;
            CarregaColaboradores(equipe);
        }
        if (filial == 0)
            cdsColaborador.clearFilter();
        else
            cdsColaborador.setFilter([filial](const Record& r) { return r.value(QStringLiteral("EmpresaIDFilial")).toInt() == filial; });
    });
}

QList<qint64> TfrmRelatorioOcorrencias::Marcados(const DataSet& DataSet, const QString& Chave)
{
    QList<qint64> ids;
    if (!DataSet.isOpen())
        return ids;
    const int tick = DataSet.fieldIndex(kTick);
    const int chave = DataSet.fieldIndex(Chave);
    for (int r = 0; r < DataSet.recordCount(); ++r)
        if (DataSet.value(r, tick).toBool())
            ids << DataSet.value(r, chave).toLongLong();
    return ids;
}

void TfrmRelatorioOcorrencias::btnGerarClick()
{
    const QList<qint64> ListaO = Marcados(cdsOcorrencias, kTipoIDRelatorioOcorrencias);
    if (ListaO.isEmpty())
        return Mensagem::atencao(QStringLiteral("Necessário selecionar ao menos um Tipo de Ocorrência."), this);
    const int agrupamento = IndexAgrupamento();
    const QList<qint64> ListaC = Marcados(cdsColaborador, kColaboradorIDRelatorioOcorrencias);
    if (ListaC.isEmpty() && agrupamento < 3)
        return Mensagem::atencao(QStringLiteral("Necessário selecionar ao menos um Colaborador."), this);
    const bool semPeriodo = cbData->isChecked();
    const int exibir = rbExibirValidadas->isChecked() ? 1 : rbExibirNaoValidadas->isChecked() ? 2 : 0;
    const int ordem = rbDecrescente->isChecked() ? 1 : 0;
    QPointer<QDialog> relatorio;
    switch (agrupamento) {
    case 0:
        relatorio = new TfrmRelatorioOcorrenciasSelecionadas(this, agrupamento, semPeriodo, dtpDe->date(), dtpAte->date(), ListaO,
                                                             ListaC, exibir, ordem);
        break;
    case 1:
        relatorio = new TfrmRelatorioOcorrenciasSelecionadasOcorrencia(this, agrupamento, semPeriodo, dtpDe->date(), dtpAte->date(),
                                                                       ListaO, ListaC, exibir, ordem);
        break;
    case 2:
        relatorio = new TfrmRelatorioOcorrenciasData(this, agrupamento, semPeriodo, dtpDe->date(), dtpAte->date(), ListaO, ListaC,
                                                     exibir, ordem);
        break;
    default:
        relatorio = new TfrmRelatorioOcorrenciaIndicadores(this, dtpDe->date(), dtpAte->date(), ListaO, false, semPeriodo);
        break;
    }
    delete relatorio.data();
}

void TfrmRelatorioOcorrencias::btnExcelClick()
{
    const QList<qint64> ListaO = Marcados(cdsOcorrencias, kTipoIDRelatorioOcorrencias);
    if (ListaO.isEmpty())
        return Mensagem::atencao(QStringLiteral("Necessário selecionar ao menos um Tipo de Ocorrência."), this);
    QPointer<QDialog> relatorio =
        new TfrmRelatorioOcorrenciaIndicadores(this, dtpDe->date(), dtpAte->date(), ListaO, true, cbData->isChecked());
    delete relatorio.data();
}
