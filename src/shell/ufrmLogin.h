#pragma once
// Login window: identifies the user by e-mail and password, fills the session of `dm`,
// keeps one LogAcesso row per company and user, remembers the last e-mail in the login
// ini, recognises a fresh installation and offers the self-registration of a company.
//
// The main window runs it through Executa(); the session is filled when it answers true.
#include "core/acesso/uSenha.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TfrmLogin;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* parent = nullptr);
    ~TfrmLogin() override;

    // Creates the login window, shows it modally and answers whether a user logged in.
    // "Cancelar", once confirmed, answers false: the caller ends the program.
    static bool Executa(QWidget* parent = nullptr);

    // Removes the fresh-installation marker (ArquivoInstalacaoRecente, core/uSistema.h).
    static void EsvaziaInstalacaoRecente();

    // The login handed back by the self-registration.
    QString Email;
    QString Senha;
    // The module name used in messages.
    QString Sistema;
    // The user accepted the fresh-installation offer.
    bool CadastrarLogin = false;

    // Run once when the window is first shown: version, remembered e-mail, fresh
    // installation.
    void FormShow();
    // "C&onfirmar": checks and logs in; the window closes on success.
    void btnConfirmarClick();
    // "&Cancelar": asks "Tem certeza que deseja sair?"; "Sim" closes the window without a
    // login (the program ends), "Não" keeps it open.
    void btnCancelarClick();
    // Opens the self-registration and logs the new user in when it hands back a login.
    void AbreCadastroEmpresa();
    // Handlers of the two timers (the registration image's and the fresh installation's).
    void TimerTimer();
    void tmEnterTimer();

    QLineEdit* edtEmail() const;
    QLineEdit* edtSenha() const;
    QPushButton* btnConfirmar() const;
    QPushButton* btnCancelar() const;
    QLabel* imgB() const;
    QLabel* lblBuild() const;
    QTimer* Timer = nullptr;
    QTimer* tmEnter = nullptr;

public slots:
    // Only "Cancelar" closes the window without a login (Esc and Alt+F4 are swallowed).
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Usuario;
    void GravaLogAcesso(int EmpresaID, int UsuarioID);
    void LimpaSessao();

    std::unique_ptr<Ui::TfrmLogin> ui;
    bool m_mostrado = false;
    bool m_cancelando = false;
    bool m_cursorInstalacao = false;
    // The login the self-registration does at once with the first password it just made:
    // that password is still on its way to the user's mailbox, so it is kept.
    bool m_loginDoCadastro = false;
};
