#pragma once
// "Enviar Email ao Colaborador": the week's tasks of a meeting, the package's goal and its
// indicators, to the package's analyst with the participants in blind copy. The form does
// not talk to a mail server: it queues the message (hosted/EmailPedido.h) and the mail jobs
// send it with the installation's mail account.
//
// Opened modally by the meeting form for its current meeting:
//   TfrmDesenvolvimentoEquipesEncontroEmail f(this, GestaoEncontroID, AnalistaNexicoID, GestaoEncontroEncontroID);
//   f.exec();
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class TfrmDesenvolvimentoEquipesEncontroEmail;
}
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmDesenvolvimentoEquipesEncontroEmail : public QDialog {
    Q_OBJECT
public:
    TfrmDesenvolvimentoEquipesEncontroEmail(QWidget* AOwner, int GestaoEncontroID, int AnalistaNexico,
                                            int GestaoEncontroEncontroID);
    ~TfrmDesenvolvimentoEquipesEncontroEmail() override;

    int vGestaoEncontroID, vAnalistaNexico, vGestaoEncontroEncontroID;

    QLabel* lblNomes;
    QLineEdit* edtPara;
    QLineEdit* edtCC;
    QLineEdit* edtCCO;
    QPushButton* btnEnviarEmail;
    QPushButton* btnFechar;

    void FormShow();
    void btnEnviarEmailClick();
    // The HTML body (CorpoMensagemEncontro).
    static QString ConfiguraCorpoMensagem(const CorpoEncontroEmail& Dados);
    // Reads what the body tells from the database (the package of the session company).
    CorpoEncontroEmail LeDados() const;
    // Queues the message; false (its reason shown) when it was refused.
    bool EnviaEmail();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmDesenvolvimentoEquipesEncontroEmail> ui;
    bool m_mostrado = false;
};
