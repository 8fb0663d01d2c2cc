#pragma once
// Tab "Colaboradores Inscritos" of the training form: the company's people (all of them,
// or the members of a team with admitted members) who are not participants yet, sent to
// the participants one by one or all at once, removed again, and for a training with a
// validity the date of each participant's last renewal, recorded as his course record by
// "Salvar Participantes" (also when the user leaves the tab and when the form closes).
// Every change reaches the database at once through uTreinamentos.h.
#include "platform/db/DataSet.h"

#include <QHash>
#include <QWidget>

#include <memory>

namespace Ui {
class TfraTreinamentoParticipantes;
}
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TfrmGestaoTreinamento;
namespace platform::ui {
class Grid;
}

class TfraTreinamentoParticipantes : public QWidget {
    Q_OBJECT
public:
    TfraTreinamentoParticipantes(TfrmGestaoTreinamento& Formulario, QWidget* parent);
    ~TfraTreinamentoParticipantes() override;

    // The participant row to return to (TreinamentoColaboradorID).
    int ID = 0;

    platform::db::DataSet cdsDisponiveis;   // people who may be sent, by name
    platform::db::DataSet cdsParticipantes; // the training's participants, by name, with the
                                            // stored renewal (DataRenovacaoGravada) and the
                                            // one typed ("DataUltimaRenovacao", in memory)

    QGroupBox* rgListarColaboradores;
    QRadioButton* rbTodosAdmitidos;
    QRadioButton* rbDeUmaEquipe;
    QLabel* lblEquipes;
    QComboBox* cmbEquipe;
    platform::ui::Grid* dbgColaboradores;
    platform::ui::Grid* dbgParticipantes; // names only: a training without validity
    platform::ui::Grid* dbgRenovacao;     // names and last renewal: a training with one
    QAction* actEnviar;
    QAction* actEnviarTodos;
    QAction* actRemover;
    QAction* actRemoverTodos;
    QAction* actSalvarParticipantes;

    // Entering the tab (and after the validity changed): both lists and the grid that
    // fits the validity.
    void Carrega();
    void CarregaDisponiveis();
    void CarregaParticipantes();
    void rgListarColaboradoresClick();
    void cmbEquipeChange();
    void actEnviarExecute();
    void actEnviarTodosExecute();
    void actRemoverExecute();
    void actRemoverTodosExecute();
    // Records the course of each participant not recorded yet (trainings with a validity).
    // False when one of them has no renewal date: he is selected, the tab stays current
    // and nothing is written.
    bool SalvaParticipantes();
    void AtualizaAcoes();

    // Whether the participant row is recorded (has his course record of the training).
    bool Gravado(int row) const;

private:
    bool recusaConcluido();
    bool podeGravar() const;
    void carregaEquipes();

    TfrmGestaoTreinamento& m_form;
    std::unique_ptr<Ui::TfraTreinamentoParticipantes> ui;
    int m_treinamento = 0;           // the training whose lists are shown
    QHash<qint64, QDate> m_digitadas; // renewal dates typed for people not recorded yet
};
