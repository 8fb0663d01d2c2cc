/*
 * Keeps the register of clinics: the list query brings whole rows, and the detail page is filled
 * from the current row without another query. The constructor builds the fields, fills the states,
 * then describes cdsLista and loads it. State and city depend on each other: cmbCidade offers the
 * cities of the state chosen in cmbEstado, so the state must be set before the city. A save goes
 * from the check through a Clinica record to GravaClinica, and database errors end as messages in
 * the dialog.
 */
#include "personnel/saude/ufrmCadastroClinica.h"

#include "core/udm.h"
#include "personnel/saude/Ocupacional.h"
#include "personnel/saude/uListasOcupacional.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlRecord>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using platform::db::FieldType;
using platform::ui::FieldBinder;
using platform::ui::Mascara;
using platform::ui::Mensagem;

TfrmCadastroClinica* frmCadastroClinica = nullptr;

namespace {
// A `tamanho` of 0 sets no length limit; the phones and the CEP pass it because their input mask
// already fixes the length.
QLineEdit* edit(const char* nome, int tamanho, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

// Turns a field left blank, or holding just the fixed characters of its mask, into a null of
// string type, so that the database gets no empty phone or CEP. Other text is returned without its
// outer spaces.
QVariant textoOuNulo(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() || FieldBinder::onlyMask(t) ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

TfrmCadastroClinica::TfrmCadastroClinica(QWidget* owner)
    : TCadastroOcupacional(owner, QStringLiteral("Cadastro de Clínicas"), QStringLiteral("  Listagem de Clínicas:"))
{
    setObjectName(QStringLiteral("frmCadastroClinica"));
    edtRazaoSocial = edit("edtRazaoSocial", 100, pnlDetalhe);
    edtNomeFantasia = edit("edtNomeFantasia", 100, pnlDetalhe);
    edtCNPJ = edit("edtCNPJ", 15, pnlDetalhe);
    edtWebSite = edit("edtWebSite", 50, pnlDetalhe);
    edtTelefone1 = edit("edtTelefone1", 0, pnlDetalhe);
    edtTelefone2 = edit("edtTelefone2", 0, pnlDetalhe);
    FieldBinder::applyMask(edtTelefone1, Mascara::Telefone);
    FieldBinder::applyMask(edtTelefone2, Mascara::Telefone);
    // Puts a phone field and its clear button in one row. `limpa` is a reference to the member
    // pointer, so the call itself assigns btnLimpaTelefone1 or btnLimpaTelefone2.
    auto telefone = [this](QLineEdit* e, QToolButton*& limpa, const char* nome) {
        limpa = new QToolButton(pnlDetalhe);
        limpa->setObjectName(QString::fromLatin1(nome));
        limpa->setText(QStringLiteral("Limpar"));
        limpa->setToolTip(QStringLiteral("Limpar telefone"));
        // These buttons are not in campos(), so habilitaCampos does not disable them and they also
        // work while browsing. The click then enters edit mode first and clears afterwards, so the
        // cleared phone is part of an edit that can be saved or cancelled.
        connect(limpa, &QToolButton::clicked, this, [this, e] {
            if (!editando())
                spdEditarClick();
            e->clear();
        });
        auto* linha = new QHBoxLayout;
        linha->addWidget(e, 1);
        linha->addWidget(limpa);
        return linha;
    };
    edtEndereco = edit("edtEndereco", 100, pnlDetalhe);
    edtNumero = edit("edtNumero", 9, pnlDetalhe);
    // Nine digits at most keep the value within an int (999999999 is below 2147483647), so the
    // toInt in grava cannot overflow.
    edtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtNumero));
    edtComplemento = edit("edtComplemento", 100, pnlDetalhe);
    edtBairro = edit("edtBairro", 100, pnlDetalhe);
    edtCEP = edit("edtCEP", 0, pnlDetalhe);
    FieldBinder::applyMask(edtCEP, Mascara::Cep);
    cmbEstado = new QComboBox(pnlDetalhe);
    cmbEstado->setObjectName(QStringLiteral("cmbEstado"));
    cmbCidade = new QComboBox(pnlDetalhe);
    cmbCidade->setObjectName(QStringLiteral("cmbCidade"));
    cmbCidade->setMinimumContentsLength(30);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Razão Social:"), edtRazaoSocial);
    form->addRow(QStringLiteral("Nome Fantasia:"), edtNomeFantasia);
    form->addRow(QStringLiteral("CNPJ:"), edtCNPJ);
    form->addRow(QStringLiteral("WebSite:"), edtWebSite);
    form->addRow(QStringLiteral("Telefone 1:"), telefone(edtTelefone1, btnLimpaTelefone1, "btnLimpaTelefone1"));
    form->addRow(QStringLiteral("Telefone 2:"), telefone(edtTelefone2, btnLimpaTelefone2, "btnLimpaTelefone2"));
    auto* grpEndereco = new QGroupBox(QStringLiteral(" Endereço"), pnlDetalhe);
    auto* fe = new QFormLayout(grpEndereco);
    fe->addRow(QStringLiteral("Endereço:"), edtEndereco);
    fe->addRow(QStringLiteral("Número:"), edtNumero);
    fe->addRow(QStringLiteral("Complemento:"), edtComplemento);
    fe->addRow(QStringLiteral("Bairro:"), edtBairro);
    fe->addRow(QStringLiteral("CEP:"), edtCEP);
    fe->addRow(QStringLiteral("Estado:"), cmbEstado);
    fe->addRow(QStringLiteral("Cidade:"), cmbCidade);
    auto* layout = new QVBoxLayout(pnlDetalhe);
    layout->addLayout(form);
    layout->addWidget(grpEndereco);
    layout->addStretch();

    // A failure here leaves the states empty but still lets the dialog open. The exception is
    // caught because it must not leave the constructor, which would abandon the form.
    try {
        ocupacional::PreencheOrdenado(cmbEstado, ocupacional::Estados(dm->sqlConnMSSQL()), true);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Connected after the states are filled, so filling them runs no city query. When the user
    // picks another state, the old city no longer applies and the null key selects the empty
    // choice.
    connect(cmbEstado, &QComboBox::currentIndexChanged, this, [this] { carregaCidades(QVariant()); });

    cdsLista.setCommandText(ocupacional::SqlClinicas());
    cdsLista.addField(QStringLiteral("ClinicasID"), FieldType::Integer).visible = false;
    cdsLista.addField(QStringLiteral("NomeFantasia"), FieldType::String).label = QStringLiteral("Nome Fantasia");
    // Hidden in the grid but needed in the dataset: mostraDetalhe reads these fields by name.
    for (const char* oculto : {"RazaoSocial", "CNPJ", "WebSite", "Telefone1", "Telefone2", "Endereco", "Complemento", "Bairro", "CEP"})
        cdsLista.addField(QString::fromLatin1(oculto), FieldType::String).visible = false;
    for (const char* oculto : {"Numero", "EstadoID", "CidadeID"})
        cdsLista.addField(QString::fromLatin1(oculto), FieldType::Integer).visible = false;
    cdsLista.sortBy(QStringLiteral("NomeFantasia"));
    grdLista->setDataSet(&cdsLista);
    grdLista->setTitleSort(false);
    // Page 1 is the detail page. The double click is ignored on an empty list and during an edit,
    // when the fields hold values not yet saved.
    connect(grdLista, &QAbstractItemView::doubleClicked, this, [this] {
        if (!cdsLista.isEmpty() && !editando())
            mostraPagina(1);
    });
    // Loaded last, when the fields, the dataset and the grid that show the rows are all in place.
    carregaLista();
    resize(720, 600);
}

// Offers the cities of the state now chosen and selects `cidade`, or the empty choice when it is
// null. Without a state the list holds just the empty choice and no query runs.
void TfrmCadastroClinica::carregaCidades(const QVariant& cidade)
{
    try {
        const QVariant estado = cmbEstado->currentData();
        if (estado.isNull())
            ocupacional::PreencheOrdenado(cmbCidade, {}, true);
        else
            ocupacional::PreencheOrdenado(cmbCidade, ocupacional::Cidades(dm->sqlConnMSSQL(), estado), true);
        ocupacional::SelecionaChave(cmbCidade, cidade);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

QList<QWidget*> TfrmCadastroClinica::campos() const
{
    return {edtRazaoSocial, edtNomeFantasia, edtCNPJ, edtWebSite, edtTelefone1, edtTelefone2, edtEndereco,
            edtNumero, edtComplemento, edtBairro, edtCEP, cmbEstado, cmbCidade};
}

// Copies the current row into the fields. For a new row or an empty list every text becomes empty
// and both keys null, so nothing remains of the row shown before.
void TfrmCadastroClinica::mostraDetalhe(bool novo)
{
    const bool vazio = novo || cdsLista.isEmpty();
    auto texto = [&](const char* campo) { return vazio ? QString() : cdsLista.value(QString::fromLatin1(campo)).toString(); };
    edtRazaoSocial->setText(texto("RazaoSocial"));
    edtNomeFantasia->setText(texto("NomeFantasia"));
    edtCNPJ->setText(texto("CNPJ"));
    edtWebSite->setText(texto("WebSite"));
    edtTelefone1->setText(texto("Telefone1"));
    edtTelefone2->setText(texto("Telefone2"));
    edtEndereco->setText(texto("Endereco"));
    edtNumero->setText(texto("Numero"));
    edtComplemento->setText(texto("Complemento"));
    edtBairro->setText(texto("Bairro"));
    edtCEP->setText(texto("CEP"));
    {
        // Without the blocker, a change of state would fire the connected carregaCidades with no
        // city, and the cities would be queried twice.
        const QSignalBlocker b(cmbEstado);
        ocupacional::SelecionaChave(cmbEstado, vazio ? QVariant() : cdsLista.value(QStringLiteral("EstadoID")));
    }
    // Needs the state selected above: the saved city can be found once the list of its own state
    // is loaded.
    carregaCidades(vazio ? QVariant() : cdsLista.value(QStringLiteral("CidadeID")));
    if (novo)
        edtRazaoSocial->setFocus();
}

void TfrmCadastroClinica::habilitaCampos(bool editavel)
{
    for (QWidget* w : campos())
        w->setEnabled(editavel);
}

// Stops at the first refusal of VerificaClinica, tells it and puts the cursor in the field at
// fault. A refusal and a database error both return 0, which tells the caller that nothing was
// saved.
qint64 TfrmCadastroClinica::grava(qint64 id)
{
    if (const auto r = ocupacional::VerificaClinica(edtRazaoSocial->text(), edtNomeFantasia->text())) {
        Mensagem::atencao(r->texto, this);
        if (r->nomeFantasia)
            edtNomeFantasia->setFocus();
        else
            edtRazaoSocial->setFocus();
        return 0;
    }
    ocupacional::Clinica c;
    c.RazaoSocial = edtRazaoSocial->text();
    c.NomeFantasia = edtNomeFantasia->text();
    c.CNPJ = textoOuNulo(edtCNPJ);
    c.WebSite = textoOuNulo(edtWebSite);
    c.Telefone1 = textoOuNulo(edtTelefone1);
    c.Telefone2 = textoOuNulo(edtTelefone2);
    c.Endereco = textoOuNulo(edtEndereco);
    // An empty number is stored as null, not as 0: "120" gives 120 and "" gives null.
    c.Numero = edtNumero->text().isEmpty() ? QVariant() : QVariant(edtNumero->text().toInt());
    c.Complemento = textoOuNulo(edtComplemento);
    c.Bairro = textoOuNulo(edtBairro);
    c.CEP = textoOuNulo(edtCEP);
    // The empty first choice carries a null key, so a clinic without state or city is written with
    // nulls.
    c.EstadoID = cmbEstado->currentData();
    c.CidadeID = cmbCidade->currentData();
    try {
        return ocupacional::GravaClinica(dm->sqlConnMSSQL(), dm->EmpresaID, id, c);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return 0;
    }
}

// Returns false in three cases: the user declines, the clinic is used by registered exams, or the
// database fails. ExcluiClinica reports the second by its result and the third by an exception,
// hence the two different messages.
bool TfrmCadastroClinica::exclui(qint64 id)
{
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir?"), this))
        return false;
    try {
        if (!ocupacional::ExcluiClinica(dm->sqlConnMSSQL(), dm->EmpresaID, id)) {
            Mensagem::atencao(QStringLiteral("Existem exames registrados nesta clínica. Não é possível excluí-la."), this);
            return false;
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    return true;
}
