#pragma once
// Tab "Notificações" of the training form: the scheduled e-mails of the selected training
// (TreinamentoEmail), newest day first, with the description of the selected one. New and
// edit open the notification dialog (TfrmConfigEnvioNotificacao) for this training and
// read the list again when it closes; the mail jobs send the rows on their day.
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

    // Reads the company's notifications (the form's opening).
    void Abre();
    // Shows those of the selected training only.
    void Filtra();
    void actNovaNotificacaoExecute();
    void actEditarNotificacaoExecute();
    void AtualizaAcoes();

private:
    // Shows the notification dialog and reads the list again, however it closed.
    void abreDialogo(int TreinamentoEmailID);

    TfrmGestaoTreinamento& m_form;
    std::unique_ptr<Ui::TfraTreinamentoNotificacoes> ui;
};
