#include "jobs/carreira/ufrmAddTreinamentoPlano.h"

#include "ui_ufrmAddTreinamentoPlano.h"

#include "core/udm.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QLabel>
#include <QPushButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::DataSetModel;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmAddTreinamentoPlano::TfrmAddTreinamentoPlano(QWidget* owner, qint64 TituloPlanoCarreiraID)
    : QDialog(owner), cdsTreinamento(this), ui(std::make_unique<Ui::TfrmAddTreinamentoPlano>()),
      m_plano(TituloPlanoCarreiraID)
{
    cdsTreinamento.setObjectName(QStringLiteral("cdsTreinamento"));
    if (dm)
        cdsTreinamento.setDatabase(dm->sqlConnMSSQL());
    cdsTreinamento.setCommandText(QStringLiteral(
        "select TreinamentoID, Codigo, Titulo from Treinamento where EmpresaID = :EmpresaID "
        "and coalesce(Validade, 0) = 0 and TreinamentoID not in (select TreinamentoID from "
        "TituloPlanoCarreiraTreinamento where TituloPlanoCarreiraID = :TituloPlanoCarreiraID) order by Titulo"));
    cdsTreinamento.addInternalField(DataSetModel::tickField());
    cdsTreinamento.addField(QStringLiteral("TreinamentoID"), FieldType::Integer).visible = false;
    cdsTreinamento.addField(QStringLiteral("Codigo"), FieldType::String, 40).label = QStringLiteral("Código");
    cdsTreinamento.addField(QStringLiteral("Titulo"), FieldType::String, 300).label = QStringLiteral("Título");
    cdsTreinamento.sortBy(QStringLiteral("Titulo"));

    ui->setupUi(this);
    dbgTreinamento = ui->dbgTreinamento;
    lblTotal = ui->lblTotal;
    btnGerenciarTreinamentos = ui->btnGerenciarTreinamentos;
    btnConfirmar = ui->btnConfirmar;
    btnCancelar = ui->btnCancelar;
    dbgTreinamento->setDataSet(&cdsTreinamento);
    dbgTreinamento->dataSetModel()->setColumns(
        {DataSetModel::tickField(), QStringLiteral("Codigo"), QStringLiteral("Titulo")});
    dbgTreinamento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgTreinamento->setTickOnRowClick(true);
    // The training register is not part of the program yet.
    btnGerenciarTreinamentos->setEnabled(false);
    btnGerenciarTreinamentos->setToolTip(btnGerenciarTreinamentos->toolTip()
                                         + QStringLiteral("\nDisponível em uma próxima versão."));
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(&cdsTreinamento, &DataSet::currentChanged, this, [this] { mostraTotal(); });
    connect(&cdsTreinamento, &DataSet::resetDone, this, [this] { mostraTotal(); });

    try {
        if (dm) {
            cdsTreinamento.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
            cdsTreinamento.setParam(QStringLiteral("TituloPlanoCarreiraID"), m_plano);
            cdsTreinamento.open();
            dbgTreinamento->adjustColumnWidths();
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    mostraTotal();
}

TfrmAddTreinamentoPlano::~TfrmAddTreinamentoPlano()
{
    platform::ui::deleteChildrenExcept(this, &cdsTreinamento);
}

void TfrmAddTreinamentoPlano::mostraTotal()
{
    lblTotal->setText(QStringLiteral("Total de treinamentos: %1    ").arg(cdsTreinamento.recordCount()));
}

void TfrmAddTreinamentoPlano::btnConfirmarClick()
{
    if (dm && cdsTreinamento.isOpen()) {
        try {
            auto& db = dm->sqlConnMSSQL();
            const int marca = cdsTreinamento.fieldIndex(DataSetModel::tickField());
            const int chave = cdsTreinamento.fieldIndex(QStringLiteral("TreinamentoID"));
            platform::db::Transaction t(db);
            for (int r = 0; r < cdsTreinamento.recordCount(); ++r) {
                if (!cdsTreinamento.value(r, marca).toBool())
                    continue;
                // Only a training without validity and a level of the session company, once.
                db.execute(QStringLiteral(
                               "insert into TituloPlanoCarreiraTreinamento (TituloPlanoCarreiraID, TreinamentoID) "
                               "select tpc.TituloPlanoCarreiraID, tr.TreinamentoID "
                               "from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID, Treinamento tr "
                               "where tpc.TituloPlanoCarreiraID = :TituloPlanoCarreiraID and t.EmpresaID = :EmpresaID "
                               "and tr.TreinamentoID = :TreinamentoID and tr.EmpresaID = :EmpresaID "
                               "and coalesce(tr.Validade, 0) = 0 "
                               "and not exists (select 1 from TituloPlanoCarreiraTreinamento x "
                               "where x.TituloPlanoCarreiraID = tpc.TituloPlanoCarreiraID "
                               "and x.TreinamentoID = tr.TreinamentoID)"),
                           {{QStringLiteral("TituloPlanoCarreiraID"), m_plano},
                            {QStringLiteral("TreinamentoID"), cdsTreinamento.value(r, chave)},
                            {QStringLiteral("EmpresaID"), dm->EmpresaID}});
            }
            t.commit();
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
            return;
        }
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Treinamento(s) adicionado(s) com sucesso."), Icone::Informacao,
                     this);
    accept();
}
