/*
 * Lets the user choose the teams for the team report and hands the choice on as a list of id
 * texts. Showing the dialog refills an in-memory dataset with one row per team that has members,
 * and the grid lets rows of it be ticked. The generate button collects the ticked ids, asks the
 * database again whether there is still something to print, and then creates the report object,
 * whose constructor does the reading and previewing. An empty id list means all teams throughout,
 * so an empty selection has to be refused before it gets that far.
 */
#include "ufrmRelatorioEquipe.h"

#include "ui_ufrmRelatorioEquipe.h"

#include "core/udm.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"
#include "uRelatorioEquipe.h"
#include "ufrmRelatorioEquipeRelatorio.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>

TfrmRelatorioEquipe* frmRelatorioEquipe = nullptr;

using platform::db::FieldType;
using platform::ui::DataSetModel;
using platform::ui::Mensagem;

namespace {
constexpr int kAlturaTodas = 125;
constexpr int kAlturaSelecao = 420;
} // namespace

TfrmRelatorioEquipe::TfrmRelatorioEquipe(QWidget* owner)
    : QDialog(owner), cdsE(this), ui(std::make_unique<Ui::TfrmRelatorioEquipe>())
{
    ui->setupUi(this);
    ckTodasEquipes = ui->ckTodasEquipes;
    ckSemEquipe = ui->ckSemEquipe;
    pnlSelecao = ui->pnlSelecao;
    dbgEquipe = ui->dbgEquipe;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;

    cdsE.setObjectName(QStringLiteral("cdsE"));
    cdsE.addInternalField(DataSetModel::tickField()).label = QStringLiteral("Selecionado");
    cdsE.addField(QStringLiteral("EquipeID"), FieldType::Integer).visible = false;
    cdsE.addField(QStringLiteral("Nome"), FieldType::String, 150).label = QStringLiteral("Nome");
    cdsE.addField(QStringLiteral("calcQtdMembro"), FieldType::Integer).label = QStringLiteral("Qtd. Membros");
    dbgEquipe->setDataSet(&cdsE);
    dbgEquipe->dataSetModel()->setColumns({DataSetModel::tickField(), QStringLiteral("Nome"), QStringLiteral("calcQtdMembro")});
    dbgEquipe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgEquipe->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgEquipe->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgEquipe->setTickOnRowClick(true);
    dbgEquipe->setTitleSort(false);
    dbgEquipe->horizontalHeader()->setStretchLastSection(true);

    connect(ckTodasEquipes, &QCheckBox::toggled, this, [this] { ckTodasEquipesClick(); });
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { btnGerarRelatorioClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Connecting does not emit toggled, so this call brings the panel and the height in line with
    // the check box's initial state.
    ckTodasEquipesClick();
}

// cdsE is both a member and a child object of the dialog. Members die before QWidget deletes its
// children, so the widgets are removed here first, while the dataset the grid shows still exists;
// cdsE itself is spared because it is destroyed as a member.
TfrmRelatorioEquipe::~TfrmRelatorioEquipe()
{
    platform::ui::deleteChildrenExcept(this, &cdsE);
}

void TfrmRelatorioEquipe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for instance on restoring a minimized
    // window. Reloading then would throw away the ticks.
    if (!event->spontaneous())
        FormShow();
}

void TfrmRelatorioEquipe::FormShow()
{
    if (!dm)
        return;
    platform::ui::CursorGuard ampulheta;
    try {
        cdsE.close();
        // The previous showing left the dataset read-only, so it is opened for writing before the
        // rows are appended and locked again afterwards.
        cdsE.setReadOnly(false);
        cdsE.createDataSet();
        for (const EquipeDoRelatorio& e : EquipesComMembros(dm->sqlConnMSSQL(), dm->EmpresaID)) {
            cdsE.append();
            cdsE.setValue(QStringLiteral("EquipeID"), e.EquipeID);
            cdsE.setValue(QStringLiteral("Nome"), e.Nome);
            cdsE.setValue(QStringLiteral("calcQtdMembro"), e.QtdMembro);
            cdsE.post();
        }
        cdsE.mergeChangeLog();
        cdsE.setReadOnly(true);
        cdsE.first();
        dbgEquipe->adjustColumnWidths();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmRelatorioEquipe::ckTodasEquipesClick()
{
    const bool todas = ckTodasEquipes->isChecked();
    pnlSelecao->setVisible(!todas);
    // The layout must take in the hidden or shown panel before the resize, otherwise the old
    // minimum height could stop the dialog from shrinking from 420 to 125.
    layout()->activate();
    resize(width(), todas ? kAlturaTodas : kAlturaSelecao);
}

void TfrmRelatorioEquipe::btnGerarRelatorioClick()
{
    if (!dm)
        return;
    platform::ui::CursorGuard ampulheta;
    // Stays empty when all teams are wanted, which is how the report recognises that case.
    QStringList lista;
    if (!ckTodasEquipes->isChecked()) {
        if (!cdsE.isOpen() || cdsE.isEmpty()) {
            Mensagem::atencao(QStringLiteral("Necessário selecionar uma equipe."), this);
            return;
        }
        const int marca = cdsE.fieldIndex(DataSetModel::tickField());
        const int id = cdsE.fieldIndex(QStringLiteral("EquipeID"));
        // Reads rows by index, so the grid's current row does not move.
        for (int r = 0; r < cdsE.recordCount(); ++r)
            if (cdsE.value(r, marca).toBool())
                lista << cdsE.value(r, id).toString();
        // Without this stop, a selection with no ticks would reach the report as an empty list and
        // print every team.
        if (lista.isEmpty()) {
            Mensagem::atencao(QStringLiteral("Necessário selecionar ao menos uma equipe."), this);
            return;
        }
    }
    try {
        // The list was read on opening: ask again which of those teams still have members.
        QSet<QString> comMembros;
        for (const EquipeDoRelatorio& e : EquipesComMembros(dm->sqlConnMSSQL(), dm->EmpresaID))
            comMembros.insert(QString::number(e.EquipeID));
        bool algum = false;
        for (const QString& id : lista)
            algum = algum || comMembros.contains(id);
        // One surviving team is enough: with 12 and 15 ticked and only 15 still having members,
        // the report goes ahead. For all teams the list is empty, and only the absence of teams
        // with members stops it.
        if (comMembros.isEmpty() || (!lista.isEmpty() && !algum)) {
            Mensagem::atencao(QStringLiteral("Não há coloboradores e/ou equipes para gerar o relatório."), this);
            return;
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    // The constructor does all the work, so the object can be a local one. Its preview pointer is
    // taken before it goes out of scope and is null when nothing was previewed.
    TfrmRelatorioEquipeRelatorio relatorio(this, lista, ckSemEquipe->isChecked());
    m_previa = relatorio.previa();
}
