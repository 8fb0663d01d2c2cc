#pragma once
// "Configurações do Envio de Notificações": one scheduled e-mail of a training
// (TreinamentoEmail) with its day and hour, copies, subject, message, a note that is not
// sent, and the people who receive it (TreinamentoEmailColaborador, chosen among the
// company's people with an e-mail). The mail jobs send it on its day and hour.
//
// Opened by the training form for a new notification (0) or the selected one; a
// notification or a training of another company is refused (only "Fechar" is left):
//   auto* f = new TfrmConfigEnvioNotificacao(this, TreinamentoID, TreinamentoEmailID);
//   f->exec();
//   delete f;
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmConfigEnvioNotificacao;
}
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmConfigEnvioNotificacao : public QDialog {
    Q_OBJECT
public:
    TfrmConfigEnvioNotificacao(QWidget* owner, int Treinamento, int TreinamentoEmail);
    ~TfrmConfigEnvioNotificacao() override;

    int TreinamentoID = 0;
    int treinamentoEmailID = 0;   // 0 until a new notification is first saved

    platform::db::DataSet cdsTE;  // the notification
    platform::db::DataSet cdsEC;  // its recipients
    platform::db::DataSet cdsC;   // the company's people with an e-mail, by name

    platform::ui::Grid* dbgColaborador;
    QDateEdit* dtpDia;
    QLineEdit* txtHora;
    QLineEdit* edtAssunto;
    QPlainTextEdit* memMensagem;
    QPlainTextEdit* memCC;
    QPlainTextEdit* memCCO;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverSelecao;
    QPushButton* btnSalvar;
    QPushButton* btnFechar;

    virtual void cdsTEBeforePost(platform::db::DataSet& DataSet);
    virtual void cdsTEAfterPost(platform::db::DataSet& DataSet);
    // Double click on a person: saves the notification first, then adds or removes him.
    virtual void dbgColaboradorDblClick();
    void AlternaSelecaoColaborador(int ColaboradorID);
    // Selects (true) or removes (false) every listed person, in one transaction.
    void SelecionaTodos(bool Selecionar);
    virtual void txtHoraExit();
    virtual void btnSalvarClick();
    virtual void btnFecharClick();

private:
    // A notification or training that is not the session company's: nothing can be done.
    void recusa();
    // Saves the notification when it is being edited; false (already shown) when refused.
    bool gravaNotificacao();
    void releSelecao(int manterColaborador);

    std::unique_ptr<Ui::TfrmConfigEnvioNotificacao> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
    QSet<int> m_selecionados;
    bool m_reenviar = false;   // the post moved a sent notification: its sending starts over
};
