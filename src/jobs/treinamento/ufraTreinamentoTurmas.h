#pragma once
// Tab "Turmas" of the training form: the classes of a training without validity. Page
// "Turmas" lists the selected training's classes (all, open or concluded) with their
// status colour, title, dates and notes, and creates, saves, cancels, deletes and concludes
// them (the completion date through TfrmDataFinalizacaoTurma); page "Participantes" adds the
// company's employed people to the selected class and takes them out. Every change reaches
// the database at once; members and deletions go through uTreinamentos.h.
//
// A concluded class is final: its members, title and notes no longer change and it cannot
// be deleted. The commands are tagged for the access rights of the training form.
#include "platform/db/DataSet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfraTreinamentoTurmas;
}
class QAction;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class TfrmGestaoTreinamento;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfraTreinamentoTurmas : public QWidget {
    Q_OBJECT
public:
    TfraTreinamentoTurmas(TfrmGestaoTreinamento& Formulario, QWidget* parent);
    ~TfraTreinamentoTurmas() override;

    platform::db::DataSet cdsTurma;            // the classes of the company's trainings, by title
    platform::db::DataSet cdsTurmaColaborador; // their members with names, by name
    platform::db::DataSet cdsDisponiveis;      // employed people not in the selected class, by name

    QTabWidget* pgcTurmas;
    QWidget* tabTurmasLista;
    QWidget* tabParticipantesTurma;
    QLabel* lblTurmasTreinamento;
    QRadioButton* rbTodasTurmas;
    QRadioButton* rbTurmasAbertas;
    QRadioButton* rbTurmasConcluidas;
    platform::ui::Grid* dbgTurmas;
    QLabel* lblObsTurma;
    QPlainTextEdit* dbmObsTurma;
    platform::ui::Grid* dbgDisponiveisTurma;
    platform::ui::Grid* dbgMembrosTurma;
    QLabel* lblNenhumaTurma;
    QAction* actNovaTurma;
    QAction* actSalvarTurma;
    QAction* actCancelarTurma;
    QAction* actExcluirTurma;
    QAction* actConcluirTurma;
    QAction* actAdicionarColaboradorTurma;
    QAction* actRemoverColaboradorTurma;

    // Reads the company's classes and members again (the form's opening).
    void Abre();
    // The class filter: the selected training's classes, all, open or concluded.
    void Filtra();
    // Entering the tab.
    void Entra();
    // Posts a pending class edit (refusals pass to the caller).
    void GravaPendente();
    // The key of the selected class, 0 without one.
    int TurmaIDAtual() const;
    bool TurmaConcluida() const;

    void cdsTurmaNewRecord();
    void cdsTurmaBeforeEdit();
    void cdsTurmaBeforePost();
    void cdsTurmaAfterPost();
    void cdsTurmaAfterScroll();
    void actExcluirTurmaExecute();
    void actConcluirTurmaExecute();
    void actAdicionarColaboradorTurmaExecute();
    void actRemoverColaboradorTurmaExecute();
    // The page change: refused to "Participantes" while there is no class.
    bool pgcTurmasChanging(int para);
    void pgcTurmasChange();
    void AtualizaAcoes();

private:
    void carregaParticipantes();
    void releTurmas(int manter);

    TfrmGestaoTreinamento& m_form;
    std::unique_ptr<Ui::TfraTreinamentoTurmas> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
};
