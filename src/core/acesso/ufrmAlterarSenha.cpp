/*
 * Dialog in which the session's user changes the password by typing the current one, the new one
 * and its confirmation. A click on btnAlterar first checks the texts without the database, then
 * hands them to TrocaSenhaUsuario. A refusal shows its message and puts the focus on the field it
 * names; a failure shows the exception; in both cases the dialog stays open. Success closes it as
 * accepted. The user and the company come from dm, which may be null.
 */
#include "core/acesso/ufrmAlterarSenha.h"

#include "ui_ufrmAlterarSenha.h"

#include "core/acesso/uSenha.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QKeyEvent>

using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmAlterarSenha* frmAlterarSenha = nullptr;

TfrmAlterarSenha::TfrmAlterarSenha(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmAlterarSenha>())
{
    ui->setupUi(this);
    // Set after setupUi, which may assign a name of its own. Access rights find a form's item by
    // this exact name.
    setObjectName(QStringLiteral("frmAlterarSenha"));
    for (QLineEdit* e : {ui->edtSenhaAtual, ui->edtNovaSenha, ui->edtConfirmacao}) {
        // The field stops at 64 characters, blanks at the ends included, so a longer paste is cut
        // here.
        e->setMaxLength(TamanhoMaximoSenha);
        e->installEventFilter(this);
    }
    if (dm) {
        try {
            ui->lblUsuario->setText(NomeUsuario(dm->sqlConnMSSQL(), dm->EmpresaID, dm->UsuarioID));
        } catch (const std::exception&) {
            // The name is only shown; the change itself reports any failure.
        }
    }
    connect(ui->btnAlterar, &QPushButton::clicked, this, &TfrmAlterarSenha::btnAlterarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    ui->edtSenhaAtual->setFocus();
}

// Defined here, where the Ui type is complete, because unique_ptr needs that to delete it.
TfrmAlterarSenha::~TfrmAlterarSenha() = default;

QLabel* TfrmAlterarSenha::lblUsuario() const { return ui->lblUsuario; }
QLineEdit* TfrmAlterarSenha::edtSenhaAtual() const { return ui->edtSenhaAtual; }
QLineEdit* TfrmAlterarSenha::edtNovaSenha() const { return ui->edtNovaSenha; }
QLineEdit* TfrmAlterarSenha::edtConfirmacao() const { return ui->edtConfirmacao; }
QPushButton* TfrmAlterarSenha::btnAlterar() const { return ui->btnAlterar; }
QPushButton* TfrmAlterarSenha::btnCancelar() const { return ui->btnCancelar; }

void TfrmAlterarSenha::btnAlterarClick()
{
    platform::ui::CursorGuard ampulheta;
    // The message boxes below run their own event loop, so the button stays off until this method
    // ends. Reabilita turns it on again on every way out, early returns included.
    ui->btnAlterar->setEnabled(false);
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{ui->btnAlterar};

    const auto recusa = [this](const QString& texto, QLineEdit* campo) {
        Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Alerta, this);
        campo->setFocus();
    };
    const auto recusaTroca = [&](const RecusaTrocaSenha& r) {
        recusa(r.Motivo, r.Campo == CampoTrocaSenha::SenhaAtual  ? ui->edtSenhaAtual
                         : r.Campo == CampoTrocaSenha::NovaSenha ? ui->edtNovaSenha
                                                                  : ui->edtConfirmacao);
    };
    const QString atual = ui->edtSenhaAtual->text();
    const QString nova = ui->edtNovaSenha->text();
    const QString confirmacao = ui->edtConfirmacao->text();
    // Runs before dm is tested, so an empty field is reported even with no database open.
    if (const auto r = ConfereTextosTrocaSenha(atual, nova, confirmacao))
        return recusaTroca(*r);
    try {
        // Thrown inside the try so that a missing connection is shown the same way as a database
        // failure.
        if (!dm)
            throw platform::Error(QStringLiteral("O banco de dados não está aberto."));
        if (const auto r = TrocaSenhaUsuario(dm->sqlConnMSSQL(), dm->EmpresaID, dm->UsuarioID, atual, nova, confirmacao))
            return recusaTroca(*r);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return;
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Senha alterada com sucesso!"), Icone::Informacao, this);
    accept();
}

bool TfrmAlterarSenha::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // Enter moves from the current password to the new one and on to the confirmation,
            // where it presses the button. While the button is disabled, click() does nothing.
            if (watched == ui->edtConfirmacao)
                ui->btnAlterar->click();
            else
                focusNextChild();
            // Consumes the key; otherwise the dialog could also react to Enter by pressing its
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
