#pragma once
// Tab "Notificações" of the training form: the scheduled e-mails of the selected training
// (TreinamentoEmail), newest day first, with their hour, whether they were sent and how many
// people receive them, and the description of the selected one. New and edit open the
// notification dialog (TfrmConfigEnvioNotificacao) for this training and read the list
// again when it closes; delete takes the recipients too; duplicate copies a notification
// with its recipients, unsent. The mail jobs send the rows on their day.
#include "platform/db/DataSet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfraTreinamentoNotificacoes;
}
class QAction;
class QPlainTextEdit;
class TfrmGestaoTreinamento;
namespace platform::ui {
class Grid;
}

class TfraTreinamentoNotificacoes : public QWidget {
    Q_OBJECT
public:
    TfraTreinamentoNotificacoes(TfrmGestaoTreinamento& Formulario, QWidget* parent);
    ~TfraTreinamentoNotificacoes() override;

    platform::db::DataSet cdsNotificacao; // the notifications of the company's trainings

    platform::ui::Grid* dbgNotificacoes;
    QPlainTextEdit* dbmDetalhesEmail;
    QAction* actNovaNotificacao;
    QAction* actEditarNotificacao;
    QAction* actExcluirNotificacao;
    QAction* actDuplicarNotificacao;

    // Reads the company's notifications (the form's opening).
    void Abre();
    // Shows those of the selected training only.
    void Filtra();
    void actNovaNotificacaoExecute();
    void actEditarNotificacaoExecute();
    void actExcluirNotificacaoExecute();
    void actDuplicarNotificacaoExecute();
    void AtualizaAcoes();

    // The picture of column "Enviado" (PNG, 16 x 16).
    static QByteArray IconeEnvio(bool Enviado);

private:
    // Shows the notification dialog and reads the list again, however it closed.
    void abreDialogo(int TreinamentoEmailID);

    TfrmGestaoTreinamento& m_form;
    std::unique_ptr<Ui::TfraTreinamentoNotificacoes> ui;
};
