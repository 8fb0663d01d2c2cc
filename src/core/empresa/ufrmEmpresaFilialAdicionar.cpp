#include "core/empresa/ufrmEmpresaFilialAdicionar.h"

#include "ui_ufrmEmpresaFilialAdicionar.h"

#include "core/Utils.h"
#include "core/empresa/uCampoCNPJ.h"
#include "core/empresa/ufraEmpresaBanco.h"
#include "core/empresa/ufrmEmpresaFilial.h"
#include "core/empresa/uFiliais.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

using platform::db::DataSet;
using platform::ui::Mascara;
using platform::ui::Mensagem;

TfrmEmpresaFilialAdicionar::TfrmEmpresaFilialAdicionar(TfrmEmpresaFilial& Filiais, QWidget* owner)
    : QDialog(owner), m_filiais(Filiais), ui(std::make_unique<Ui::TfrmEmpresaFilialAdicionar>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmEmpresaFilialAdicionar"));
    DataSet& filial = m_filiais.cdsFilial;

    m_cidades = new DataSet(this);
    m_cidades->setObjectName(QStringLiteral("cdsCidade"));
    if (dm)
        m_cidades->setDatabase(dm->sqlConnMSSQL());
    m_cidades->setCommandText(SqlCidadesDoEstado());
    m_cidades->setReadOnly(true);
    m_cidades->sortBy(QStringLiteral("Cidade"));

    auto* campos = new platform::ui::FieldBinder(filial, this);
    campos->bindLineEdit(ui->dbedtRazaoSocial, QStringLiteral("RazaoSocial"));
    campos->bindLineEdit(ui->dbedtNomeFantasia, QStringLiteral("NomeFantasia"));
    PreparaCampoCNPJ(ui->dbedtCNPJ);
    campos->bindLineEdit(ui->dbedtCNPJ, QStringLiteral("CNPJ"), Mascara::Cnpj);
    campos->bindLineEdit(ui->dbedtWebSite, QStringLiteral("WebSite"));
    campos->bindLineEdit(ui->dbedtTelefone, QStringLiteral("Telefone"), Mascara::Telefone);
    campos->bindLineEdit(ui->dbedtEmail, QStringLiteral("Email"));
    campos->bindLineEdit(ui->dbedtContato, QStringLiteral("Contato"));
    campos->bindLineEdit(ui->dbedtEndereco, QStringLiteral("Endereco"));
    campos->bindLineEdit(ui->dbedtNumero, QStringLiteral("Numero"));
    campos->bindLineEdit(ui->dbedtBairro, QStringLiteral("Bairro"));
    campos->bindLineEdit(ui->dbedtCEP, QStringLiteral("CEP"), Mascara::Cep);
    if (dm)
        campos->bindLookupComboBox(ui->dblkEstado, QStringLiteral("EstadoID"), dm->cdsEstado, QStringLiteral("EstadoID"),
                                   QStringLiteral("Estado"));
    campos->bindLookupComboBox(ui->dblkCidade, QStringLiteral("CidadeID"), *m_cidades, QStringLiteral("CidadeID"),
                               QStringLiteral("Cidade"));
    // The address shares its row with the contact: lists of 30 characters would leave the
    // e-mail a narrow field.
    for (QComboBox* lista : {ui->dblkEstado, ui->dblkCidade})
        lista->setMinimumContentsLength(15);
    connect(&filial, &DataSet::rowChanged, this, [this] { abreCidades(); });
    connect(&filial, &DataSet::currentChanged, this, [this] { abreCidades(); });
    abreCidades();

    fraBanco = new TfraEmpresaBanco(ui->gbBancos);
    ui->layBancos->addWidget(fraBanco);
    fraBanco->Liga(m_filiais.cdsEB, m_filiais.cdsB, {QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta Corrente")},
                   MensagensBancoFilial(), [&filial] { return filial.value(QStringLiteral("EmpresaID")); });
    fraBanco->MostraAcoes(m_filiais.AcoesDosBancos());

    connect(ui->btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    ui->dbedtRazaoSocial->setFocus();
}

TfrmEmpresaFilialAdicionar::~TfrmEmpresaFilialAdicionar()
{
    hide();
    // The bank editor gives the accounts' rules back to the register's own editor.
    delete fraBanco;
}

QWidget* TfrmEmpresaFilialAdicionar::Campo(const QString& Nome) const
{
    const QHash<QString, QWidget*> campos = {
        {QStringLiteral("razaosocial"), ui->dbedtRazaoSocial},
        {QStringLiteral("nomefantasia"), ui->dbedtNomeFantasia},
        {QStringLiteral("cnpj"), ui->dbedtCNPJ},
    };
    return campos.value(Nome.toLower());
}

void TfrmEmpresaFilialAdicionar::abreCidades()
{
    DataSet& filial = m_filiais.cdsFilial;
    const QVariant estado = filial.isOpen() && !filial.isEmpty() ? filial.value(QStringLiteral("EstadoID")) : QVariant();
    const qint64 id = estado.isNull() ? -1 : estado.toLongLong();
    if (m_cidades->isOpen() && m_cidades->param(QStringLiteral("EstadoID")).toLongLong() == id)
        return;
    try {
        AbreComParametroInteiro(QStringLiteral("EstadoID"), id, *m_cidades);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmEmpresaFilialAdicionar::btnSalvarClick()
{
    try {
        GravaSeEditando(m_filiais.cdsEB);
        GravaSeEditando(m_filiais.cdsFilial);
    } catch (const platform::Abort&) {
        return;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    // A refused send stays pending: the dialog stays open for another try or "&Cancelar".
    if (m_filiais.cdsFilial.hasPendingChanges() || m_filiais.cdsEB.hasPendingChanges())
        return;
    accept();
}

void TfrmEmpresaFilialAdicionar::btnCancelarClick()
{
    reject();
}

void TfrmEmpresaFilialAdicionar::reject()
{
    // Only what was not stored yet can be dropped.
    for (DataSet* ds : {&m_filiais.cdsEB, &m_filiais.cdsFilial}) {
        if (ds->isEditing())
            ds->cancel();
        if (ds->isOpen())
            ds->cancelUpdates();
    }
    QDialog::reject();
}
