#include "profiles/equipes/ufrmEquipeIdealAdicionar.h"

#include "ui_ufrmEquipeIdealAdicionar.h"

#include "core/udm.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "profiles/equipes/uEquipeIdeal.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

TfrmEquipeIdealAdicionar* frmEquipeIdealAdicionar = nullptr;

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Mensagem;

void PreparaFuncoesEquipeIdeal(DataSet& ds)
{
    ds.addField(QStringLiteral("EquipeIdealPerfilID"), FieldType::Integer).visible = false;
    ds.addField(QStringLiteral("EquipeIdealID"), FieldType::Integer).visible = false;
    ds.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    ds.addField(QStringLiteral("Qtd"), FieldType::Integer).label = QStringLiteral("Qtd. Pessoas Necessárias");
    ds.addInternalField(QStringLiteral("icalcQtdEncontrada"), FieldType::String).label = QStringLiteral("Qtd. Pessoas Encontradas");
    ds.addField(QStringLiteral("Area"), FieldType::String, 250).label = QStringLiteral("Área");
}

void EncheFuncoesEquipeIdeal(DataSet& ds, const QList<FuncaoEquipeIdeal>& Funcoes)
{
    ds.close();
    ds.setReadOnly(false);
    ds.createDataSet();
    for (const FuncaoEquipeIdeal& f : Funcoes) {
        ds.append();
        ds.setValue(QStringLiteral("EquipeIdealPerfilID"), f.EquipeIdealPerfilID);
        ds.setValue(QStringLiteral("EquipeIdealID"), f.EquipeIdealID);
        ds.setValue(QStringLiteral("AreaAtividadeID"), f.AreaAtividadeID);
        ds.setValue(QStringLiteral("Qtd"), f.Qtd);
        ds.setValue(QStringLiteral("Area"), f.Area);
        ds.post();
    }
    ds.mergeChangeLog();
    ds.setReadOnly(true);
    ds.first();
}

namespace {

void preparaGrade(platform::ui::Grid* g, const QStringList& colunas)
{
    g->dataSetModel()->setColumns(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
}

// The scroll bar stays shown once the list holds more than one row.
void barraVertical(platform::ui::Grid* g, const DataSet& ds)
{
    g->setVerticalScrollBarPolicy(ds.isOpen() && ds.recordCount() > 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

} // namespace

TfrmEquipeIdealAdicionar::TfrmEquipeIdealAdicionar(QWidget* owner, qint64 EquipeID)
    : QDialog(owner), cdsEI(this), cdsEIP(this), ui(std::make_unique<Ui::TfrmEquipeIdealAdicionar>()), m_equipe(EquipeID)
{
    ui->setupUi(this);
    dbgEI = ui->dbgEI;
    dbgEIP = ui->dbgEIP;
    lblFuncoes = ui->lblFuncoes;
    btnSelecionar = ui->btnSelecionar;
    btnFechar = ui->btnFechar;
    cdsEI.setObjectName(QStringLiteral("cdsEI"));
    cdsEIP.setObjectName(QStringLiteral("cdsEIP"));

    cdsEI.addField(QStringLiteral("EquipeIdealID"), FieldType::Integer).visible = false;
    cdsEI.addField(QStringLiteral("Titulo"), FieldType::String, 200).label = QStringLiteral("Título");
    PreparaFuncoesEquipeIdeal(cdsEIP);
    dbgEI->setDataSet(&cdsEI);
    dbgEIP->setDataSet(&cdsEIP);
    preparaGrade(dbgEI, {QStringLiteral("Titulo")});
    preparaGrade(dbgEIP, {QStringLiteral("Qtd"), QStringLiteral("Area")});
    dbgEI->setTitleSort(false);
    dbgEIP->setTitleSort(false);

    connect(&cdsEI, &DataSet::currentChanged, this, [this] { equipeIdealMudou(); });
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { btnSelecionarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmEquipeIdealAdicionar::~TfrmEquipeIdealAdicionar()
{
    dbgEI->setDataSet(nullptr);
    dbgEIP->setDataSet(nullptr);
}

void TfrmEquipeIdealAdicionar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmEquipeIdealAdicionar::FormShow()
{
    if (!dm)
        return;
    platform::ui::CursorGuard ampulheta;
    try {
        auto& db = dm->sqlConnMSSQL();
        EncheFuncoesEquipeIdeal(cdsEIP, FuncoesEquipeIdeal(db, dm->EmpresaID));
        cdsEI.close();
        cdsEI.setReadOnly(false);
        cdsEI.createDataSet();
        for (const VinculoEquipeIdeal& e : EquipesIdeais(db, dm->EmpresaID)) {
            cdsEI.append();
            cdsEI.setValue(QStringLiteral("EquipeIdealID"), e.EquipeIdealID);
            cdsEI.setValue(QStringLiteral("Titulo"), e.Titulo);
            cdsEI.post();
        }
        cdsEI.mergeChangeLog();
        cdsEI.setReadOnly(true);
        cdsEI.first();
        equipeIdealMudou();
        dbgEI->adjustColumnWidths();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    barraVertical(dbgEI, cdsEI);
}

void TfrmEquipeIdealAdicionar::equipeIdealMudou()
{
    const bool tem = cdsEI.isOpen() && !cdsEI.isEmpty();
    const int id = tem ? cdsEI.value(QStringLiteral("EquipeIdealID")).toInt() : -1;
    const QString titulo = tem ? cdsEI.value(QStringLiteral("Titulo")).toString() : QString();
    lblFuncoes->setText(QStringLiteral("  Funções necessárias para a equipe ideal \"") + titulo + QStringLiteral("\":"));
    if (cdsEIP.isOpen()) {
        const int campo = cdsEIP.fieldIndex(QStringLiteral("EquipeIdealID"));
        cdsEIP.setFilter([id, campo](const Record& r) { return r.value(campo).toInt() == id; });
        dbgEIP->adjustColumnWidths();
    }
    barraVertical(dbgEIP, cdsEIP);
}

void TfrmEquipeIdealAdicionar::btnSelecionarClick()
{
    if (!cdsEI.isOpen() || cdsEI.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar uma equipe ideal."), this);
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja selecionar a equipe ideal?"), this))
        return;
    if (!dm)
        return;
    try {
        VinculaEquipeIdeal(dm->sqlConnMSSQL(), dm->EmpresaID, m_equipe, cdsEI.value(QStringLiteral("EquipeIdealID")).toLongLong());
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::atencao(QStringLiteral("Equipe Ideal adicionada com sucesso."), this);
    accept();
}
