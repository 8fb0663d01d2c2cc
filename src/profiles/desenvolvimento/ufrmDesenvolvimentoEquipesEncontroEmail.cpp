/*
 * Prepares the message about one meeting's tasks and stores it as a request in the database. The
 * first show fills the address fields from the package's participants and its analyst, and the
 * user may change them. The send button checks the three fields, asks for confirmation and calls
 * EnviaEmail, which reads the meeting's data, builds the HTML and queues the request. The dialog
 * is accepted only after the request was stored, so a failure leaves it open with the typed
 * addresses.
 */
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontroEmail.h"

#include "ui_ufrmDesenvolvimentoEquipesEncontroEmail.h"

#include "core/udm.h"
#include "hosted/EmailPedido.h"
#include "hosted/ListaEmails.h"
#include "hosted/ServicoEmails.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmDesenvolvimentoEquipesEncontroEmail::TfrmDesenvolvimentoEquipesEncontroEmail(QWidget* AOwner, int GestaoEncontroID,
                                                                                 int AnalistaNexico, int GestaoEncontroEncontroID)
    : QDialog(AOwner), vGestaoEncontroID(GestaoEncontroID), vAnalistaNexico(AnalistaNexico),
      vGestaoEncontroEncontroID(GestaoEncontroEncontroID), ui(std::make_unique<Ui::TfrmDesenvolvimentoEquipesEncontroEmail>())
{
    ui->setupUi(this);
    lblNomes = ui->lblNomes;
    edtPara = ui->edtPara;
    edtCC = ui->edtCC;
    edtCCO = ui->edtCCO;
    btnEnviarEmail = ui->btnEnviarEmail;
    btnFechar = ui->btnFechar;
    // An auto-default button can become the dialog's default in Qt, and Enter typed in an address
    // field would then press it.
    btnEnviarEmail->setAutoDefault(false);
    btnFechar->setAutoDefault(false);
    connect(btnEnviarEmail, &QPushButton::clicked, this, [this] { btnEnviarEmailClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmDesenvolvimentoEquipesEncontroEmail::~TfrmDesenvolvimentoEquipesEncontroEmail() = default;

void TfrmDesenvolvimentoEquipesEncontroEmail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window system sends spontaneous show events, for example when a minimized window is
    // restored. Loading again at that point would overwrite the addresses the user has typed.
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmDesenvolvimentoEquipesEncontroEmail::FormShow()
{
    if (!dm)
        return;
    try {
        QStringList nomes, emails;
        for (const auto& [nome, email] : ParticipantesEmail(dm->sqlConnMSSQL(), dm->EmpresaID, vGestaoEncontroID)) {
            nomes << nome;
            // A participant without an address still counts in the names shown, so two
            // participants of whom one has a blank address give two names and one blind copy.
            if (!email.trimmed().isEmpty())
                emails << email.trimmed();
        }
        edtCCO->setText(emails.join(QStringLiteral(", ")));
        lblNomes->setText(QStringLiteral("Enviar E-mail para: ") + JuntaNomes(nomes));
        edtPara->setText(EmailAnalista(dm->sqlConnMSSQL(), vAnalistaNexico));
        edtCC->clear();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

CorpoEncontroEmail TfrmDesenvolvimentoEquipesEncontroEmail::LeDados() const
{
    return LeCorpoEncontroEmail(dm->sqlConnMSSQL(), dm->EmpresaID, vGestaoEncontroID, vGestaoEncontroEncontroID,
                                vAnalistaNexico);
}

QString TfrmDesenvolvimentoEquipesEncontroEmail::ConfiguraCorpoMensagem(const CorpoEncontroEmail& Dados)
{
    return CorpoMensagemEncontro(Dados);
}

void TfrmDesenvolvimentoEquipesEncontroEmail::btnEnviarEmailClick()
{
    // Every address is checked before the request is stored (the jobs could only drop it).
    for (QLineEdit* campo : {edtPara, edtCC, edtCCO}) {
        // The loop stops at the first field with a bad address and names only the first bad one in
        // it.
        const QStringList invalidos = hosted::EmailsInvalidos(campo->text());
        if (!invalidos.isEmpty()) {
            Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("O e-mail \"%1\" não é válido.").arg(invalidos.first()),
                             Icone::Informacao, this);
            campo->setFocus();
            return;
        }
    }
    // One address in any of the three fields is enough, so the main recipient may stay empty.
    if (hosted::SeparaEmails(edtPara->text()).isEmpty() && hosted::SeparaEmails(edtCC->text()).isEmpty()
        && hosted::SeparaEmails(edtCCO->text()).isEmpty()) {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Informe pelo menos um destinatário para o e-mail."),
                         Icone::Informacao, this);
        edtPara->setFocus();
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Atenção"), QStringLiteral("Tem certeza que deseja enviar o E-mail?"), this))
        return;
    if (EnviaEmail())
        accept();
}

bool TfrmDesenvolvimentoEquipesEncontroEmail::EnviaEmail()
{
    try {
        // It lives inside the try block, so it is destroyed before either message box opens, on
        // success and on failure alike.
        platform::ui::CursorGuard ampulheta;
        hosted::NovoEmailPedido p;
        p.empresaID = dm->EmpresaID;
        p.usuarioID = dm->UsuarioID;
        p.para = hosted::SeparaEmails(edtPara->text());
        p.cc = hosted::SeparaEmails(edtCC->text());
        p.cco = hosted::SeparaEmails(edtCCO->text());
        p.assunto = QStringLiteral("Tarefas para a próxima semana");
        // The data is read at the moment of sending, so the body carries what the database holds
        // then and not what it held when the dialog opened.
        p.html = ConfiguraCorpoMensagem(LeDados());
        hosted::EnfileiraEmailPedido(dm->sqlConnMSSQL(), p);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Registro Realizado com Sucesso.\rE-mail Será Enviado em até 3 Minutos."),
                     Icone::Informacao, this);
    return true;
}
