#include "jobs/carreira/ufrmOcupacaoTituloAreaAtividadeAdd.h"

#include "ui_ufrmOcupacaoTituloAreaAtividadeAdd.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "jobs/carreira/uFuncoesNivel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

using platform::db::FieldType;
using platform::ui::DataSetModel;

TfrmOcupacaoTituloAreaAtividadeAdd::TfrmOcupacaoTituloAreaAtividadeAdd(QWidget* owner, qint64 TituloPlanoCarreiraID,
                                                                       qint64 FamiliaID, qint64 TituloID, qint64 EmpresaID,
                                                                       bool SomenteLeitura)
    : QDialog(owner), cdsTituloAreaAtividade(this), cdsAreaAtividade(this),
      ui(std::make_unique<Ui::TfrmOcupacaoTituloAreaAtividadeAdd>()), m_nivel(TituloPlanoCarreiraID), m_familia(FamiliaID),
      m_titulo(TituloID), m_empresa(EmpresaID), m_somenteLeitura(SomenteLeitura)
{
    for (platform::db::DataSet* ds : {&cdsTituloAreaAtividade, &cdsAreaAtividade})
        if (dm)
            ds->setDatabase(dm->sqlConnMSSQL());
    cdsTituloAreaAtividade.setObjectName(QStringLiteral("cdsTituloAreaAtividade"));
    cdsTituloAreaAtividade.setCommandText(carreira::SqlFuncoesDoTitulo());
    cdsTituloAreaAtividade.addField(QStringLiteral("TituloAreaAtividadeID"), FieldType::Integer);
    cdsTituloAreaAtividade.addField(QStringLiteral("TituloID"), FieldType::Integer);
    cdsTituloAreaAtividade.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer);
    cdsTituloAreaAtividade.addField(QStringLiteral("TituloPlanoCarreiraID"), FieldType::Integer);
    cdsTituloAreaAtividade.addField(QStringLiteral("Area"), FieldType::String, 300);
    cdsTituloAreaAtividade.setReadOnly(true);

    cdsAreaAtividade.setObjectName(QStringLiteral("cdsAreaAtividade"));
    cdsAreaAtividade.setCommandText(carreira::SqlFuncoesDaFamilia());
    cdsAreaAtividade
        .addCalculatedField(DataSetModel::tickField(), FieldType::Boolean,
                            [this](const platform::db::Record& r) {
                                return m_ligadas.contains(r.value(QStringLiteral("AreaAtividadeID")).toLongLong());
                            })
        .label = QStringLiteral("Função Vínculada?");
    cdsAreaAtividade.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    cdsAreaAtividade.addField(QStringLiteral("Area"), FieldType::String, 300).label = QStringLiteral("Função");
    cdsAreaAtividade.setReadOnly(true);
    cdsAreaAtividade.sortBy(QStringLiteral("Area"));

    ui->setupUi(this);
    dbgAreaAtividade = ui->dbgAreaAtividade;
    edtBusca = ui->edtBusca;
    spdLimparFiltro = ui->spdLimparFiltro;
    btnFechar = ui->btnFechar;
    dbgAreaAtividade->setDataSet(&cdsAreaAtividade);
    dbgAreaAtividade->dataSetModel()->setColumns({DataSetModel::tickField(), QStringLiteral("Area")});
    dbgAreaAtividade->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(edtBusca, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (cdsAreaAtividade.isOpen())
            FiltraDataSetPorTexto(cdsAreaAtividade, texto, QStringLiteral("Area"));
    });
    connect(spdLimparFiltro, &QToolButton::clicked, this, [this] {
        edtBusca->clear();
        edtBusca->setFocus();
    });
    connect(dbgAreaAtividade, &QAbstractItemView::doubleClicked, this, [this] { dbgAreaAtividadeDblClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    try {
        abre();
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
    edtBusca->setFocus();
}

TfrmOcupacaoTituloAreaAtividadeAdd::~TfrmOcupacaoTituloAreaAtividadeAdd()
{
    platform::ui::deleteChildrenExcept(this, {&cdsTituloAreaAtividade, &cdsAreaAtividade});
}

void TfrmOcupacaoTituloAreaAtividadeAdd::abre()
{
    if (!dm)
        return;
    cdsTituloAreaAtividade.close();
    cdsTituloAreaAtividade.setParam(QStringLiteral("TituloID"), m_titulo);
    cdsTituloAreaAtividade.setParam(QStringLiteral("EmpresaID"), m_empresa);
    cdsTituloAreaAtividade.open();
    marcaVinculos();
    cdsAreaAtividade.close();
    cdsAreaAtividade.setParam(QStringLiteral("FamiliaID"), m_familia);
    cdsAreaAtividade.setParam(QStringLiteral("EmpresaID"), m_empresa);
    cdsAreaAtividade.open();
    FiltraDataSetPorTexto(cdsAreaAtividade, edtBusca->text(), QStringLiteral("Area"));
    dbgAreaAtividade->adjustColumnWidths();
}

// A function is ticked when the title links it at this dialog's level (links at other
// levels of the same title do not count).
void TfrmOcupacaoTituloAreaAtividadeAdd::marcaVinculos()
{
    m_ligadas.clear();
    const int nivel = cdsTituloAreaAtividade.fieldIndex(QStringLiteral("TituloPlanoCarreiraID"));
    const int funcao = cdsTituloAreaAtividade.fieldIndex(QStringLiteral("AreaAtividadeID"));
    for (int r = 0; r < cdsTituloAreaAtividade.recordCount(); ++r)
        if (cdsTituloAreaAtividade.value(r, nivel).toLongLong() == m_nivel)
            m_ligadas.insert(cdsTituloAreaAtividade.value(r, funcao).toLongLong());
}

void TfrmOcupacaoTituloAreaAtividadeAdd::dbgAreaAtividadeDblClick()
{
    if (m_somenteLeitura || !dm || !cdsAreaAtividade.isOpen() || cdsAreaAtividade.isEmpty())
        return;
    const qint64 funcao = cdsAreaAtividade.value(QStringLiteral("AreaAtividadeID")).toLongLong();
    try {
        carreira::FuncoesNivel(dm->sqlConnMSSQL(), m_empresa).AlternaFuncao(m_titulo, m_nivel, funcao);
        abre();
        cdsAreaAtividade.locate(QStringLiteral("AreaAtividadeID"), funcao);
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}
