#pragma once
// "Gestão de Treinamentos": the company's trainings. Page "Lista" lists them with their
// participants, files and validity, filtered by "Exibir:" or by the title searched (one
// filter: the last one used); page "Detalhes" edits the selected one on its tabs:
// "Treinamento" (code, title, description, place and its dates, with the date generator
// TfrmConfigTreinamento; this form's own file ufrmGestaoTreinamentoDatas.cpp),
// "Colaboradores Inscritos" (TfraTreinamentoParticipantes), "Notificações"
// (TfraTreinamentoNotificacoes) and "Turmas" (TfraTreinamentoTurmas). The toolbar keeps the training, sets its
// validity (TfrmValidadeTreinamento), concludes it and manages its files.
//
// A training with a validity has participants whose course records carry their last
// renewal; one without is held in classes and may be concluded, which locks it and may
// record a course for each participant. Rules without a screen are in uTreinamentos.h.
//
// Opened modally by the ribbon's "&Treinamento" (registered in RegistraCargos) and by
// whoever needs the company's trainings kept; frmGestaoTreinamento holds the open form.
#include "core/base/uPerguntaFechar.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>

namespace Ui {
class TfrmGestaoTreinamento;
}
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TfraTreinamentoNotificacoes;
class TfraTreinamentoParticipantes;
class TfraTreinamentoTurmas;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmGestaoTreinamento;
extern TfrmGestaoTreinamento* frmGestaoTreinamento;

class TfrmGestaoTreinamento : public TDialogoFormulario {
    Q_OBJECT
    platform::GlobalInstance<TfrmGestaoTreinamento> m_global{frmGestaoTreinamento, this};

public:
    explicit TfrmGestaoTreinamento(QWidget* owner = nullptr);
    ~TfrmGestaoTreinamento() override;

    // --- state ---------------------------------------------------------------------
    // True only while the form itself posts a change the save rules would refuse.
    bool PodeInserir = false;
    // The DataHora marker of a training being inserted; empty otherwise.
    QString DataHoraControlePost;
    // Participants added or removed since "Detalhes" was entered.
    int TotalAtualizacaoMembros = 0;
    // Course load of the selected training in whole hours.
    double TotalCargaHoraria = 0;

    // --- data ----------------------------------------------------------------------
    platform::db::DataSet cdsTreinamento; // the company's trainings by title (calcTotalParticipantes,
                                          // calcArquivos, calcValidade)
    platform::db::DataSet cdsData;        // the dates of the company's trainings, shown per training

    // --- components ----------------------------------------------------------------
    QTabWidget* pgcPrincipal;
    QWidget* tabLista;
    QWidget* tabDetalhes;
    QTabWidget* pgcDetalhe;
    QWidget* tabTreinamento;
    QWidget* tabColaboradoresInscritos;
    QWidget* tabNotificacoes;
    QWidget* tabTurmas;
    platform::ui::Grid* dbgTreinamentos;
    platform::ui::Grid* dbgDatas;
    QLineEdit* edtBuscar;
    QPushButton* btnLimparFiltro;
    QRadioButton* rbTodos;
    QRadioButton* rbAbertos;
    QRadioButton* rbJaConcluido;
    QRadioButton* rbComValidade;
    QLabel* lblDescricaoLista;
    QPlainTextEdit* dbmDescricaoLista;
    QLineEdit* edtCodigo;
    QLineEdit* edtTitulo;
    QPlainTextEdit* dbmDescricao;
    QLineEdit* edtLocal;
    QLabel* lblTotalDias;
    QLabel* lblCargaHoraria;
    QLabel* lblTotalIntervalo;
    QPushButton* btnProximo;
    TfraTreinamentoParticipantes* fraParticipantes;
    TfraTreinamentoNotificacoes* fraNotificacoes;
    TfraTreinamentoTurmas* fraTurmas;
    QAction* actNovo;
    QAction* actSalvar;
    QAction* actCancelar;
    QAction* actExcluir;
    QAction* actIrParaNotificacoes;
    QAction* actGerenciarArquivos;
    QAction* actConcluirTreinamento;
    QAction* actDefinirValidade;
    QAction* actFechar;
    QAction* actNovaData;
    QAction* actSalvarData;
    QAction* actCancelarData;
    QAction* actExcluirData;
    QAction* actConfigurarTreinamentos;

    // --- the selected training -------------------------------------------------------
    // Its key; 0 while the list is empty or the training is not saved yet.
    int TreinamentoIDAtual() const;
    bool TreinamentoConcluido() const;
    bool TreinamentoComValidade() const;
    QString TituloAtual() const;
    // Whether the user's level lets him change the trainings (not read-only).
    bool PodeAlterar() const;

    // --- handlers --------------------------------------------------------------------
    void FormShow() override;
    bool FormCloseQuery() override;
    void cdsTreinamentoBeforeInsert();
    void cdsTreinamentoNewRecord();
    void cdsTreinamentoBeforePost();
    void cdsTreinamentoAfterPost();
    void cdsTreinamentoAfterCancel();
    void cdsTreinamentoAfterScroll();
    void rgExibirClick();
    void edtBuscarChange();
    void btnLimparFiltroClick();
    void actExcluirExecute();
    void actIrParaNotificacoesExecute();
    void actGerenciarArquivosExecute();
    void actConcluirTreinamentoExecute();
    void actDefinirValidadeExecute();
    void btnProximoClick();
    // The user's changes of the main page and of the detail tab: whether one is allowed,
    // and what follows it. The form's own switches call them where the rules say so.
    bool pgcPrincipalChanging(int para);
    void pgcPrincipalChange();
    bool pgcDetalheChanging(int de, int para);
    void pgcDetalheChange();
    // After the validity dialog: the participants' grids follow the new validity.
    void ValidadeDefinida();

    // --- dates (ufrmGestaoTreinamentoDatas.cpp) ------------------------------------------
    void cdsDataBeforeInsert();
    void cdsDataNewRecord();
    void cdsDataBeforePost();
    void cdsDataAfterPost();
    void actExcluirDataExecute();
    void actConfigurarTreinamentosExecute();
    // Days, duration, break and course load of the selected training's dates.
    void CalculaTotais();

    // --- lists -------------------------------------------------------------------------
    // Reads the trainings again and returns to the given one (the current one when 0).
    void AbreTreinamentos(int TreinamentoID = 0);
    // Participant and file counts of the company's trainings.
    void AtualizaContagens();
    // Shows the details of the selected training only (none for a training not saved).
    void FiltraDetalhes();
    // Toolbar enabling and the labels that name the selected training.
    void AtualizaAcoes();
    // "Colaboradores Inscritos" for a training with a validity, "Turmas" otherwise.
    void MostraAbasPorValidade();
    // Runs a command: a refusal (Abort) is silent, any other failure is shown.
    void executa(const std::function<void()>& acao);
    // Enables an action when asked, never one the access rights hid.
    static void Habilita(QAction* acao, bool ligada);


private:
    void montaTela();
    void montaDatas();
    void declaraCampos();
    void mostraAba(QWidget* aba, bool visivel);
    // Posts pending edits of the date and of the training; false when one was refused
    // (already shown).
    bool gravaPendentes();
    void aplicaFiltroLista(std::function<bool(const platform::db::Record&)> filtro);

    std::unique_ptr<Ui::TfrmGestaoTreinamento> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
    QHash<int, int> m_participantes; // training → participant rows
    QHash<int, int> m_arquivos;      // training → attached files
    bool m_inserindo = false;        // a new training is being inserted
};
