#pragma once
// "Enviar E-mail": asks the mail jobs to send the company's contact data to the addresses
// typed (a row of EnviarEmail); the company's own e-mail is proposed as blind copy.
//
// Opened from the company record's button "Enviar E-mail com Dados de Contato":
//   TfrmEnviarEmail::Executa(this);
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmEnviarEmail;
}
class QLineEdit;
class QPushButton;

class TfrmEnviarEmail : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEnviarEmail(QWidget* owner = nullptr);
    ~TfrmEnviarEmail() override;

    // Creates the form, shows it modally and releases it; true when a request was queued.
    static bool Executa(QWidget* dono);

    QLineEdit* edtPara;
    QLineEdit* edtCC;
    QLineEdit* edtCCO;
    QPushButton* btnEnviar;
    QPushButton* btnCancelar;

    virtual void FormShow();
    // Checks the addresses and queues the request.
    virtual void btnEnviarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmEnviarEmail> ui;
    bool m_mostrado = false;
};
