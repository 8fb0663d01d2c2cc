#pragma once
// Self-registration of a company from the login window: the company types its data,
// the checks run in order, and the company, its full-access group and its first user
// are created at once (hosted::Pc_CadastroEmpresa). The first login is shown to the user
// and handed back to the login window through Email and Senha1.
#include "hosted/Pc_CadastroEmpresa.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TfrmEmpresaSolicitarAcesso;
}

class TfrmEmpresaSolicitarAcesso : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEmpresaSolicitarAcesso(QWidget* parent = nullptr);
    ~TfrmEmpresaSolicitarAcesso() override;

    // The new login after a successful registration; empty otherwise.
    QString Email;
    QString Senha1;

    // Defaults (state and city São Paulo, markets) and the focus on the company name.
    void FormShow();
    // "C&onfirmar": checks, registers, shows the login and closes; a refusal or a failure
    // keeps the form open with what was typed.
    void btnConfirmarClick();
    // "&Cancelar": closes without saving.
    void btnCancelarClick();

    // The checks in order; false (the message shown, the field focused) at the first refusal.
    bool ConfereDados();
    // What the form holds, with the market values of the choices made.
    hosted::SolicitacaoEmpresa Solicitacao() const;

private:
    void PreencheEstados();
    void PreencheCidades();
    void rdgMercadoClick();

    std::unique_ptr<Ui::TfrmEmpresaSolicitarAcesso> ui;
};
