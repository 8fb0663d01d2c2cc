#pragma once
// "Alterar Senha": the logged user changes his own password. The current password is
// checked against the stored hash; the new one follows the program's password rule
// (core/acesso/uSenha.h) and is stored as its hash. Opened modally by the main window's
// "Alterar senha" and released by it.
#include "platform/GlobalInstance.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmAlterarSenha;
}
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmAlterarSenha;
extern TfrmAlterarSenha* frmAlterarSenha;

class TfrmAlterarSenha : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlterarSenha(QWidget* owner = nullptr);
    ~TfrmAlterarSenha() override;

    // "Al&terar": the checks in order, each refusal with its message and the focus on its
    // field; then the new password is stored and the dialog closes.
    void btnAlterarClick();

    QLabel* lblUsuario() const;
    QLineEdit* edtSenhaAtual() const;
    QLineEdit* edtNovaSenha() const;
    QLineEdit* edtConfirmacao() const;
    QPushButton* btnAlterar() const;
    QPushButton* btnCancelar() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::GlobalInstance<TfrmAlterarSenha> m_global{frmAlterarSenha, this};

    std::unique_ptr<Ui::TfrmAlterarSenha> ui;
};
