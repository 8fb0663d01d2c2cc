/*
 * Collects a company's registration data, checks it and creates the company with its first login.
 * The constructor wires the signals and then calls FormShow, which fills the state list and,
 * through it, the city list. On confirmation ConfereDados and the registration both take their
 * values from Solicitacao, so what is checked is read and normalised the same way as what is
 * saved. The datasets and the connection come from the shared dm, and the result leaves through
 * Email and Senha1, which the login window reads after exec() returns.
 */
#include "shell/ufrmEmpresaSolicitarAcesso.h"
#include "ui_ufrmEmpresaSolicitarAcesso.h"

#include "core/Utils.h"
#include "core/acesso/uSenha.h"
#include "core/empresa/uCampoCNPJ.h"
#include "core/udm.h"
#include "core/uSistema.h"
#include "hosted/EnvioLoginAcesso.h"
#include "platform/Error.h"
#include "platform/sys/Settings.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Mensagem.h"

using platform::db::DataSet;
using platform::ui::Mensagem;

namespace {

// Serves as the name of both the state and the city preselected by FormShow.
const QString kSaoPaulo = QStringLiteral("São Paulo");

// A masked edit's text, or an empty text when nothing was typed into it.
QString textoDigitado(const QLineEdit* edit)
{
    // An untouched mask still returns its punctuation, such as "(  ) -". That text holds no digits
    // and so becomes empty, which lets ConfereDados test a telephone with isEmpty().
    const QString t = edit->text().trimmed();
    return SomenteDigitos(t).isEmpty() ? QString() : t;
}

} // namespace

TfrmEmpresaSolicitarAcesso::TfrmEmpresaSolicitarAcesso(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmEmpresaSolicitarAcesso>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmEmpresaSolicitarAcesso"));
    using platform::ui::FieldBinder;
    using platform::ui::Mascara;
    PreparaCampoCNPJ(ui->edtCNPJ);
    // Landlines and mobiles alike, stored as typed: "(31) 3456-7890", "(31) 98765-4321".
    FieldBinder::applyMask(ui->edtTelefone, Mascara::Telefone);
    FieldBinder::applyMask(ui->edtTelefone2, Mascara::Telefone);
    // rdgMercadoClick runs only when the choice changes, so the panel's opening state is set here.
    ui->pnEsquadrias->hide();

    QString contato = QStringLiteral("Em caso de dúvidas entre em contato com o GrupoVelmo");
    const QString telefone = platform::sys::Settings::text(QLatin1String(platform::sys::keys::SupportTelephone));
    // The telephone is optional in the settings; the closing full stop is added afterwards, so the
    // sentence ends properly with or without it.
    if (!telefone.isEmpty())
        contato += QStringLiteral(" pelo telefone ") + telefone;
    ui->lblContato->setText(contato + QLatin1Char('.'));

    // toggled fires when the button is checked and when it is unchecked, so this one connection
    // covers a change of market in both directions.
    connect(ui->rbOutroMercado, &QRadioButton::toggled, this, &TfrmEmpresaSolicitarAcesso::rdgMercadoClick);
    connect(ui->cmbEstado, &QComboBox::currentIndexChanged, this, &TfrmEmpresaSolicitarAcesso::PreencheCidades);
    connect(ui->btnConfirmar, &QPushButton::clicked, this, &TfrmEmpresaSolicitarAcesso::btnConfirmarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmEmpresaSolicitarAcesso::btnCancelarClick);
    FormShow();
}

// Defined here, where the Ui class is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
TfrmEmpresaSolicitarAcesso::~TfrmEmpresaSolicitarAcesso() = default;

// A failure while filling the lists is shown but does not close the form. The constructor calls
// this after the connections are made, so choosing the state already triggers PreencheCidades.
void TfrmEmpresaSolicitarAcesso::FormShow()
{
    try {
        platform::ui::CursorGuard ampulheta;
        PreencheEstados();
        ui->cmbEstado->setCurrentIndex(ui->cmbEstado->findText(kSaoPaulo));
        // Called directly as well, because setCurrentIndex sends no signal when the index stays
        // the same, as when the state is not found and it remains -1. A second fill adds no
        // duplicates, since the list is cleared first.
        PreencheCidades();
        ui->cmbCidade->setCurrentIndex(ui->cmbCidade->findText(kSaoPaulo));
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    ui->edtRazaoSocial->setFocus();
}

void TfrmEmpresaSolicitarAcesso::PreencheEstados()
{
    ui->cmbEstado->clear();
    if (!dm)
        return;
    DataSet& estados = dm->cdsEstado;
    const int fId = estados.fieldIndex(QStringLiteral("EstadoID"));
    const int fNome = estados.fieldIndex(QStringLiteral("Estado"));
    // Adding the first item to an empty combo box selects it and would signal a change. Blocked,
    // the filling does not run PreencheCidades for a state nobody chose.
    const QSignalBlocker bloqueio(ui->cmbEstado);
    for (int r = 0; r < estados.recordCount(); ++r)
        ui->cmbEstado->addItem(estados.value(r, fNome).toString(), estados.value(r, fId));
    // Undoes the automatic selection of the first state, so the list starts with no choice.
    ui->cmbEstado->setCurrentIndex(-1);
}

void TfrmEmpresaSolicitarAcesso::PreencheCidades()
{
    // Cleared before the early returns, so that without a chosen state the cities of the previous
    // one do not remain.
    ui->cmbCidade->clear();
    const QVariant estado = ui->cmbEstado->currentData();
    if (!dm || estado.isNull())
        return;
    // The city list follows the state under the cursor of the state list.
    if (!dm->cdsEstado.locate(QStringLiteral("EstadoID"), estado))
        return;
    // locate has moved the current row of the shared cdsEstado, so the rows read here belong to
    // the chosen state; reading them before it would give another state's cities.
    DataSet& cidades = dm->cdsCidade;
    const int fId = cidades.fieldIndex(QStringLiteral("CidadeID"));
    const int fNome = cidades.fieldIndex(QStringLiteral("Cidade"));
    for (int r = 0; r < cidades.recordCount(); ++r)
        ui->cmbCidade->addItem(cidades.value(r, fNome).toString(), cidades.value(r, fId));
}

void TfrmEmpresaSolicitarAcesso::rdgMercadoClick()
{
    const bool esquadrias = ui->rbEsquadrias->isChecked();
    ui->rdgTipo->setVisible(!esquadrias);
    ui->pnEsquadrias->setVisible(esquadrias);
}

// Reads the form without judging it, so it can be called before the checks. With no state or city
// chosen, currentData() is an invalid QVariant and the id becomes 0.
hosted::SolicitacaoEmpresa TfrmEmpresaSolicitarAcesso::Solicitacao() const
{
    hosted::SolicitacaoEmpresa s;
    s.RazaoSocial = ui->edtRazaoSocial->text().trimmed();
    s.NomeFantasia = ui->edtNomeFantasia->text().trimmed();
    s.CNPJ = hosted::NormalizaCNPJ(textoDigitado(ui->edtCNPJ));
    s.Email = hosted::NormalizaEmail(ui->edtEmail->text());
    s.NomeContato = ui->edtNomeContato->text().trimmed();
    s.Telefone = textoDigitado(ui->edtTelefone);
    s.Telefone2 = textoDigitado(ui->edtTelefone2);
    s.Obs = ui->memObs->toPlainText();
    s.EstadoID = ui->cmbEstado->currentData().toInt();
    s.CidadeID = ui->cmbCidade->currentData().toInt();
    // The market decides which of the type choices count. Esquadrias with the standardised box
    // ticked gives 28, "E" and "P", and unticked 28, "E" and "E"; the other market gives 29, "O"
    // and then "O" or "C".
    if (ui->rbEsquadrias->isChecked()) {
        s.Mercado = 28;
        s.MercadoLetra = QStringLiteral("E");
        s.TipoLetra = ui->chkEsquadriasPadronizadas->isChecked() ? QStringLiteral("P") : QStringLiteral("E");
        s.AfiliadoUmbra = ui->chkAfiliadoUMBRA->isChecked();
    } else {
        s.Mercado = 29;
        s.MercadoLetra = QStringLiteral("O");
        s.TipoLetra = ui->rbOutros->isChecked() ? QStringLiteral("O") : QStringLiteral("C");
        // Set outright, so a tick left in the box before the market was changed is not saved.
        s.AfiliadoUmbra = false;
    }
    return s;
}

// The form's own checks come first and the two database queries last, so incomplete data is
// refused without a query. The caller must have tested dm and must catch what the queries throw.
bool TfrmEmpresaSolicitarAcesso::ConfereDados()
{
    const auto recusa = [this](const QString& texto, QWidget* campo) {
        Mensagem::atencao(texto, this);
        if (campo)
            campo->setFocus();
        return false;
    };
    const hosted::SolicitacaoEmpresa s = Solicitacao();
    if (s.NomeFantasia.isEmpty())
        return recusa(QStringLiteral("Necessário informar Nome Fantasia."), ui->edtNomeFantasia);
    if (!ConfereCampoCNPJ(ui->edtCNPJ->text(), {QStringLiteral("Necessário informar CNPJ."), hosted::MensagemCNPJInvalido()},
                          ui->edtCNPJ))
        return false;
    if (s.Email.isEmpty())
        return recusa(QStringLiteral("Necessário informar um E-mail."), ui->edtEmail);
    // A login must be an address (and not one that only looks like another).
    if (!hosted::EmailValido(s.Email))
        return recusa(hosted::MensagemEmailInvalido(), ui->edtEmail);
    if (s.NomeContato.isEmpty())
        return recusa(QStringLiteral("Necessário informar um Nome para Contato."), ui->edtNomeContato);
    // Either telephone will do, so no single field is at fault and none gets the focus.
    if (s.Telefone.isEmpty() && s.Telefone2.isEmpty())
        return recusa(QStringLiteral("Necessário informar ao menos um telefone para contato."), nullptr);
    if (hosted::ContaCNPJCadastrado(dm->sqlConnMSSQL(), s.CNPJ) > 0)
        return recusa(hosted::MensagemCNPJJaCadastrado(), ui->edtCNPJ);
    // A second company cannot take the login of an existing user.
    if (hosted::EmailPossuiUsuario(dm->sqlConnMSSQL(), s.Email))
        return recusa(hosted::MensagemEmailJaCadastrado(), ui->edtEmail);
    return true;
}

void TfrmEmpresaSolicitarAcesso::btnConfirmarClick()
{
    if (!TemConexaoServidor())
        return;
    // Declared outside the try block because the message and the hand-over below still need them.
    QString senha;
    hosted::SolicitacaoEmpresa s;
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O banco de dados não está aberto."));
        if (!ConfereDados())
            return;
        s = Solicitacao();
        // Starts after ConfereDados, so the refusal messages do not open under the wait cursor.
        platform::ui::CursorGuard ampulheta;
        senha = GeraSenhaInicial();
        // The first password waits for the mailer only when mail can be sent; otherwise
        // the box below is the only place it ever appears.
        hosted::Pc_CadastroEmpresa(dm->sqlConnMSSQL(), s, CriptografaSenha(senha),
                                   hosted::EnvioEmailConfigurado() ? senha : QString(), TipoSistema,
                                   dm->DataHoraServidor());
    } catch (const std::exception& e) {
        // Email and Senha1 are still empty here, and the form stays open for another attempt.
        Mensagem::aviso(e, this);
        return;
    }
    // Runs only once the registration has gone through, since the failure path has already
    // returned.
    dm->EnviaLoginsAcesso();
    Mensagem::mostra(QStringLiteral("Aviso"),
                     QStringLiteral("Dados cadastrados com sucesso.\r\rSeu login de acesso é:\rE-mail: ") + s.Email
                         + QStringLiteral("\r") + QStringLiteral("Senha: ") + senha + QStringLiteral("\r\r")
                         + QStringLiteral("Obs. A senha é temporaria, desta forma você poderá alterá-la a qualquer momento."),
                     platform::ui::Icone::Informacao, this);
    // Filled before accept(), as the login window logs in with them as soon as exec() returns.
    Email = s.Email;
    Senha1 = senha;
    accept();
}

void TfrmEmpresaSolicitarAcesso::btnCancelarClick()
{
    // Email and Senha1 stay empty, which the login window takes as no registration.
    reject();
}
