/*
 * Keeps all the titles in one data set opened once, and shows one family at a time through a
 * filter in memory, so changing family runs no query and loses no tick. The grid, the select
 * buttons and the report button all work on that filtered set. Printing gathers the ticked ids and
 * the options and passes them to a printer object, which the window owns until the next report or
 * its own end. Failures in the handlers and in the first load end in an "Aviso" box.
 */
#include "ufrmRelatorioPlanoCarreira.h"

#include "ui_ufrmRelatorioPlanoCarreira.h"

#include "core/udm.h"
#include "RelatorioPlanoCarreira.h"
#include "ufrmRelatorioPlanoCarreiraSelecionados.h"
#include "uSelecaoRelatorio.h"
#include "platform/Error.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using platform::db::FieldType;
using platform::ui::DataSetModel;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmRelatorioPlanoCarreira::TfrmRelatorioPlanoCarreira(QWidget* owner)
    : QDialog(owner), cdsCargos(this), ui(std::make_unique<Ui::TfrmRelatorioPlanoCarreira>())
{
    cdsCargos.setObjectName(QStringLiteral("cdsCargos"));
    if (dm)
        cdsCargos.setDatabase(dm->sqlConnMSSQL());
    cdsCargos.setCommandText(carreira::SqlCargosComPlano());
    // The tick is not a column of the query; it lives only in the data set, where the grid writes
    // it and MarcadosDaGrade reads it.
    cdsCargos.addInternalField(DataSetModel::tickField());
    // Both ids stay out of the grid but are needed: this one is what gets printed, and FamiliaID
    // is what the filter compares.
    cdsCargos.addField(QStringLiteral("TituloID"), FieldType::Integer).visible = false;
    cdsCargos.addField(QStringLiteral("FamiliaID"), FieldType::Integer).visible = false;
    cdsCargos.addField(QStringLiteral("Codigo"), FieldType::String, 15).label = QStringLiteral("Código");
    cdsCargos.addField(QStringLiteral("Titulo"), FieldType::String, 120).label = QStringLiteral("Título");
    cdsCargos.sortBy(QStringLiteral("Titulo"));

    ui->setupUi(this);
    cbxFamilia = ui->cbxFamilia;
    dbgCargos = ui->dbgCargos;
    btnSelecionarTodos = ui->btnSelecionarTodos;
    btnRemoverSelecao = ui->btnRemoverSelecao;
    chkConhecimentos = ui->chkConhecimentos;
    chkHabilidades = ui->chkHabilidades;
    chkResponsabilidades = ui->chkResponsabilidades;
    chkSepararPorPagina = ui->chkSepararPorPagina;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;

    dbgCargos->setDataSet(&cdsCargos);
    dbgCargos->dataSetModel()->setColumns({DataSetModel::tickField(), QStringLiteral("Codigo"), QStringLiteral("Titulo")});
    dbgCargos->dataSetModel()->setColumnTitle(DataSetModel::tickField(), QStringLiteral("Selecionado"));
    // Cells cannot be edited, so a tick comes from a click on the row or from the two select
    // buttons.
    dbgCargos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCargos->setTickOnRowClick(true);
    dbgCargos->setZebra(true);

    connect(cbxFamilia, &QComboBox::currentIndexChanged, this, [this] { ExecutaComAviso(this, [this] { cbxFamiliaChange(); }); });
    connect(btnSelecionarTodos, &QPushButton::clicked, this, [this] { ExecutaComAviso(this, [this] { marcaTodos(true); }); });
    connect(btnRemoverSelecao, &QPushButton::clicked, this, [this] { ExecutaComAviso(this, [this] { marcaTodos(false); }); });
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { ExecutaComAviso(this, [this] { btnGerarRelatorioClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    ExecutaComAviso(this, [this] {
        if (!dm)
            return;
        const QList<carreira::FamiliaComPlano> familias = carreira::FamiliasComPlano(dm->sqlConnMSSQL(), dm->EmpresaID);
        cdsCargos.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsCargos.open();
        // Adding the first item to an empty combo box already changes its index. The blocker holds
        // back that signal and the one from setCurrentIndex, so the filter is applied once, by the
        // direct call below.
        const QSignalBlocker bloqueio(cbxFamilia);
        for (const carreira::FamiliaComPlano& f : familias)
            cbxFamilia->addItem(f.Nome, f.FamiliaID);
        cbxFamilia->setCurrentIndex(familias.isEmpty() ? -1 : 0);
        cbxFamiliaChange();
    });
}

// The order matters. The printer goes first, while its owner is whole; then the child widgets,
// while the data set the grid points to still exists. cdsCargos is a member, not a heap object, so
// it must be left out of the deletion and is destroyed with the other members.
TfrmRelatorioPlanoCarreira::~TfrmRelatorioPlanoCarreira()
{
    m_impressao.reset();
    platform::ui::deleteChildrenExcept(this, &cdsCargos);
}

void TfrmRelatorioPlanoCarreira::cbxFamiliaChange()
{
    // The set is still closed if the first load failed.
    if (!cdsCargos.isOpen())
        return;
    // With no family chosen, -1 leaves the grid empty; a title with a null family reads as 0 and
    // does not match it either.
    const qint64 familia = cbxFamilia->currentIndex() < 0 ? -1 : cbxFamilia->currentData().toLongLong();
    // The id is captured by value because the filter outlives this call.
    cdsCargos.setFilter([familia](const platform::db::Record& r) { return r.value(QStringLiteral("FamiliaID")).toLongLong() == familia; });
    cdsCargos.first();
}

void TfrmRelatorioPlanoCarreira::marcaTodos(bool marcado)
{
    MarcaTodosDaGrade(dbgCargos, marcado);
}

void TfrmRelatorioPlanoCarreira::btnGerarRelatorioClick()
{
    // Only the titles shown: ticks left in another family do not print.
    QList<qint64> titulos;
    for (const QVariant& id : MarcadosDaGrade(cdsCargos, QStringLiteral("TituloID")))
        titulos << id.toLongLong();
    if (titulos.isEmpty()) {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar ao menos um Cargo."), Icone::Informacao, this);
        return;
    }
    carreira::OpcoesDetalhePlano opcoes;
    opcoes.MostrarConhecimentos = chkConhecimentos->isChecked();
    opcoes.MostrarHabilidades = chkHabilidades->isChecked();
    opcoes.MostrarResponsabilidades = chkResponsabilidades->isChecked();
    // Released before the new printer is built; the assignment alone would destroy the old one
    // only afterwards. If the construction throws, impressao() is null.
    m_impressao.reset();
    // The last argument is the opposite of the box: ticked passes false.
    m_impressao = std::make_unique<TfrmRelatorioPlanoCarreiraSelecionados>(this, titulos, opcoes, !chkSepararPorPagina->isChecked());
}
