#include "jobs/carreira/ufrmAddTreinamentoPlano.h"

#include "ui_ufrmAddTreinamentoPlano.h"

#include "core/udm.h"
#include "jobs/carreira/uFuncoesNivel.h"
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
    cdsTreinamento.setCommandText(carreira::SqlTreinamentosParaNivel());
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
            const int marca = cdsTreinamento.fieldIndex(DataSetModel::tickField());
            const int chave = cdsTreinamento.fieldIndex(QStringLiteral("TreinamentoID"));
            QList<qint64> treinamentos;
            for (int r = 0; r < cdsTreinamento.recordCount(); ++r)
                if (cdsTreinamento.value(r, marca).toBool())
                    treinamentos.append(cdsTreinamento.value(r, chave).toLongLong());
            carreira::InsereTreinamentosNivel(dm->sqlConnMSSQL(), dm->EmpresaID, m_plano, treinamentos);
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
            return;
        }
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Treinamento(s) adicionado(s) com sucesso."), Icone::Informacao,
                     this);
    accept();
}
