/*
 * Edits further documents and the disability data of a person directly on the rows owned by the
 * employee record, through one FieldBinder for the person row and one for the documents row. The
 * constructor first checks that the record shows the requested person, then builds two city lists
 * that follow the state chosen in the documents row, and binds the editors. Saving posts the
 * documents before the person and closes only when neither post is refused. Cancelling reverts
 * both rows, since they outlive the dialog.
 */
#include "ufrmColaboradoresOutrosDados.h"

#include "ui_ufrmColaboradoresOutrosDados.h"

#include "core/Utils.h"
#include "core/uConexao.h"
#include "core/udm.h"
#include "employees/registro/ficha/uDadosColaborador.h"
#include "uRegistroColaborador.h"
#include "platform/Error.h"
#include "platform/db/DataSet.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Mensagem.h"

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Mascara;
using platform::ui::Mensagem;

namespace {

// The cities of the state the documents row holds in EstadoCampo, for one city combo.
std::unique_ptr<DataSet> cidadesDoEstado(DataSet& documento, const QString& EstadoCampo)
{
    // The cities are read once and narrowed in memory by a filter, so changing the state needs no
    // new query.
    auto cidades = std::make_unique<DataSet>(dm->sqlConnMSSQL());
    cidades->setCommandText(dadoscolaborador::SqlCidades());
    cidades->addField(QStringLiteral("CidadeID"), FieldType::Integer);
    cidades->addField(QStringLiteral("EstadoID"), FieldType::Integer);
    cidades->addField(QStringLiteral("Cidade"), FieldType::String, 120);
    cidades->setReadOnly(true);
    cidades->sortBy(QStringLiteral("Cidade"));
    cidades->open();
    DataSet* lista = cidades.get();
    auto segue = [lista, &documento, EstadoCampo] {
        // A closed or empty documents table, or a row without a state, gives -1, an id that no
        // city is expected to carry, so the combo has nothing to offer.
        const qint64 estado = documento.isOpen() && !documento.isEmpty() && !documento.isNull(EstadoCampo)
            ? documento.value(EstadoCampo).toLongLong()
            : -1;
        // The last state applied is kept as a property on the list, so edits to other fields do
        // not filter again. With 5 stored, a changed document number still gives 5 and returns
        // here; choosing state 8 stores 8 and sets a new filter. The validity test lets the first
        // call through, when nothing is stored yet.
        if (lista->property("kvEstado").isValid() && lista->property("kvEstado").toLongLong() == estado)
            return;
        lista->setProperty("kvEstado", estado);
        const int campo = lista->fieldIndex(QStringLiteral("EstadoID"));
        lista->setFilter([campo, estado](const Record& r) { return r.value(campo).toLongLong() == estado; });
    };
    // The list is the context object of these connections, so they end when it is destroyed and
    // the captured pointer is never used afterwards.
    QObject::connect(&documento, &DataSet::rowChanged, lista, segue);
    QObject::connect(&documento, &DataSet::currentChanged, lista, segue);
    QObject::connect(&documento, &DataSet::resetDone, lista, segue);
    // The signals report only later changes, so the row already on display needs this first call.
    segue();
    return cidades;
}

} // namespace

TfrmColaboradoresOutrosDados::TfrmColaboradoresOutrosDados(QWidget* owner, int ColaboradorID, IRegistroColaborador& Registro)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmColaboradoresOutrosDados>()), m_registro(Registro)
{
    ui->setupUi(this);
    DataSet& pessoa = Registro.Pessoa();
    DataSet& documento = Registro.Documento();
    // Checked before anything is bound, because the editors write straight into these rows: with
    // another person loaded, the changes would land on the wrong record. An id of 0 or less is
    // refused even if the row holds the same value.
    if (!pessoa.isOpen() || pessoa.isEmpty() || pessoa.value(QStringLiteral("ColaboradorID")).toLongLong() != ColaboradorID
        || ColaboradorID <= 0 || !documento.isOpen())
        throw platform::Error(QStringLiteral("Abra o colaborador no cadastro de colaboradores antes de inserir mais dados."));

    m_pessoa = new platform::ui::FieldBinder(pessoa, this);
    m_pessoa->bindCheckBox(ui->DBCheckBox1, QStringLiteral("Deficiente"), true, false);
    m_pessoa->bindComboBox(ui->cmbTipoDeficiencia, QStringLiteral("TipoDeficiencia"));
    m_pessoa->bindLineEdit(ui->edtTipoSanguineo, QStringLiteral("TipoSanguineo"));
    m_pessoa->bindLineEdit(ui->edtCertidaoAlistamento, QStringLiteral("CertidaoAlistamento"));

    // Each list follows its own state field, so the voter card and the civil certificate can have
    // cities of different states. Both must exist before the lookups below dereference them.
    m_cidadesTE = cidadesDoEstado(documento, QStringLiteral("TEEstadoID"));
    m_cidadesCertidao = cidadesDoEstado(documento, QStringLiteral("CertidaoCivilEstadoID"));
    m_documento = new platform::ui::FieldBinder(documento, this);
    platform::ui::FieldBinder& d = *m_documento;
    const std::pair<QLineEdit*, const char*> textos[] = {
        {ui->edtReservistaMotivoDispensa, "ReservistaMotivoDispensa"},
        {ui->edtTENumero, "TENumero"}, {ui->edtTEZonaEleitoral, "TEZonaEleitoral"}, {ui->edtTESecao, "TESecao"},
        {ui->edtNumero, "Numero"},
        {ui->edtRNENumero, "RNENumero"}, {ui->edtRNEOrgaoEmissor, "RNEOrgaoEmissor"},
        {ui->edtPassaporteNumero, "PassaporteNumero"}, {ui->edtPassaporteOrgaoEmissor, "PassaporteOrgaoEmissor"},
        {ui->edtPassaportePais, "PassaportePais"}, {ui->edtDocumentoMilitar, "DocumentoMilitar"},
        {ui->edtCertidaoCivilTipo, "CertidaoCivilTipo"}, {ui->edtCertidaoCivilNum, "CertidaoCivilNum"},
        {ui->edtCertidaoCivilLivro, "CertidaoCivilLivro"}, {ui->edtCertidaoCivilFLS, "CertidaoCivilFLS"},
        {ui->edtCertidaoCivilCartorio, "CertidaoCivilCartorio"},
        {ui->edtCartaoPonto, "CartaoPonto"}, {ui->edtCartaoAssistenciaMedica, "CartaoAssistenciaMedica"},
        {ui->edtCartaoValeTransporte, "CartaoValeTransporte"}, {ui->edtCartaoFarmacia, "CartaoFarmacia"},
        {ui->edtCartaoCondominio, "CartaoCondominio"}, {ui->edtCartaoValeRefeicao, "CartaoValeRefeicao"},
    };
    for (const auto& [editor, campo] : textos)
        d.bindLineEdit(editor, QString::fromLatin1(campo));
    const std::pair<QLineEdit*, const char*> datas[] = {
        {ui->edtTEEmissao, "TEEmissao"}, {ui->edtDataCadastro, "DataCadastro"}, {ui->edtPISDataCadastro, "PISDataCadastro"},
        {ui->edtRNEDataExpedicao, "RNEDataExpedicao"}, {ui->edtRNEValidade, "RNEValidade"},
        {ui->edtPassaporteEmissao, "PassaporteEmissao"}, {ui->edtPassaporteValidade, "PassaporteValidade"},
        {ui->edtCertidaoCivilData, "CertidaoCivilData"},
    };
    for (const auto& [editor, campo] : datas)
        d.bindLineEdit(editor, QString::fromLatin1(campo), Mascara::Data);
    d.bindLineEdit(ui->edtPISnumero, QStringLiteral("PISnumero"), Mascara::Pis);
    d.bindComboBox(ui->cmbTipo, QStringLiteral("Tipo"));
    d.bindComboBox(ui->cmbPISTipo, QStringLiteral("PISTipo"));
    d.bindLookupComboBox(ui->cmbBanco, QStringLiteral("BancoID"), Registro.Bancos(), QStringLiteral("BancoID"), QStringLiteral("Nome"));
    d.bindLookupComboBox(ui->cmbPISBanco, QStringLiteral("PISBancoID"), Registro.Bancos(), QStringLiteral("BancoID"),
                         QStringLiteral("Nome"));
    d.bindLookupComboBox(ui->cmbTEEstado, QStringLiteral("TEEstadoID"), dm->cdsEstado, QStringLiteral("EstadoID"),
                         QStringLiteral("Estado"));
    d.bindLookupComboBox(ui->cmbTECidade, QStringLiteral("TECidadeID"), *m_cidadesTE, QStringLiteral("CidadeID"),
                         QStringLiteral("Cidade"));
    d.bindLookupComboBox(ui->cmbCertidaoCivilEstado, QStringLiteral("CertidaoCivilEstadoID"), dm->cdsEstado,
                         QStringLiteral("EstadoID"), QStringLiteral("Sigla"));
    d.bindLookupComboBox(ui->cmbCertidaoCivilCidade, QStringLiteral("CertidaoCivilCidadeID"), *m_cidadesCertidao,
                         QStringLiteral("CidadeID"), QStringLiteral("Cidade"));

    connect(ui->btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(ui->DBCheckBox1, &QCheckBox::toggled, this, [this] { DBCheckBox1Click(); });
    // The signal was connected after the check box was bound, and it fires only on a change, so
    // the initial visibility is set by hand.
    DBCheckBox1Click();
}

// Left to Qt, the binders would be deleted as children by the base class destructor, after the
// city lists held by unique_ptr are already gone. Deleting them here also takes them off the child
// list, so they are not deleted twice.
TfrmColaboradoresOutrosDados::~TfrmColaboradoresOutrosDados()
{
    // The binders go first: they hold the city lists and the record's rows.
    delete m_documento;
    delete m_pessoa;
}

void TfrmColaboradoresOutrosDados::DBCheckBox1Click()
{
    // Only the visibility changes; a kind of disability already stored stays in the row when the
    // box is cleared.
    const bool deficiente = ui->DBCheckBox1->isChecked();
    ui->lblTipoDeficiencia->setVisible(deficiente);
    ui->cmbTipoDeficiencia->setVisible(deficiente);
}

void TfrmColaboradoresOutrosDados::btnSalvarClick()
{
    // Each post is saved at once by the record; a refusal (shown there) keeps the dialog open.
    try {
        // A refused document returns before the person is posted, while a refused person leaves
        // the documents already saved. A row that is not being edited is skipped, so on a second
        // attempt only what is still open is posted, and saving without changes simply closes.
        for (DataSet* ds : {&m_registro.Documento(), &m_registro.Pessoa()}) {
            if (!ds->isEditing())
                continue;
            TemConexaoServidor();
            ds->post();
            if (ds->hasPendingChanges())
                return;
        }
        accept();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradoresOutrosDados::btnCancelarClick()
{
    // The rows belong to the record, so closing without this would leave the typed values in an
    // unfinished edit there.
    for (DataSet* ds : {&m_registro.Documento(), &m_registro.Pessoa()})
        ds->cancel();
    reject();
}
