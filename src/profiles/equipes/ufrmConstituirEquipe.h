#pragma once
// "Constituir Equipe - Formando Equipes Eficientes e Eficazes": builds a new team of the
// session company in two steps. Step 1 gathers the people to analyse (employed people with a
// profile analysis) from three sources: people without team, people by team, people by job
// title; it also opens the team register on a team, deletes a team or empties it. Step 2
// states the needs (a mapped function, how many people, the minimum compatibility and a
// priority), searches and pre-selects candidates under one of two criteria
// (profiles/equipes/AlocacaoEquipe.h), lets the user change the selection by double clicks,
// prints a candidate's compatibility report and creates the team from the selection.
//
// The needs and the candidates are working lists held in memory by the form (nothing is
// written before the team is created); the team and its members are written in one
// transaction. The need dialog (ufrmConstituirEquipeNecessidade) adds needs through this
// form; frmConstituirEquipe holds the open form.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "profiles/equipes/AlocacaoEquipe.h"

#include <QDialog>
#include <QHash>
#include <QSet>

#include <memory>

namespace Ui {
class TfrmConstituirEquipe;
}
class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace platform::ui {
class Grid;
}

class TfrmConstituirEquipe;
extern TfrmConstituirEquipe* frmConstituirEquipe;

class TfrmConstituirEquipe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConstituirEquipe(QWidget* owner = nullptr);
    ~TfrmConstituirEquipe() override;

private:
    platform::GlobalInstance<TfrmConstituirEquipe> m_global{frmConstituirEquipe, this};

public:
    int vEmpresaID = 0;
    int ColaboradorNecessidade = 0;   // people asked by the needs

    // --- step 1 sources ---------------------------------------------------------------
    platform::db::DataSet cdsSemEquipe;     // employed, profiled, in no team
    platform::db::DataSet cdsEquipe;        // the company's teams
    platform::db::DataSet cdsEquipeMembro;  // profiled members of the company's teams (shown: the selected team's)
    platform::db::DataSet cdsTitulo;        // job titles of the employed profiled people ("Colaboradores sem cargo")
    platform::db::DataSet cdsTituloc;       // employed profiled people with their title (shown: the selected title's)
    // --- step 2 working lists -----------------------------------------------------------
    platform::db::DataSet cdsTempNecessidades;  // the needs, by priority, edited in place
    platform::db::DataSet cdsTempCandidatos;    // one row per candidate (values in Candidatos())

    // --- components -----------------------------------------------------------------
    QLabel* lblEmpresa;
    QTabWidget* pgcEtapas;
    QWidget* tabEtapa1;
    QWidget* tabEtapa2;
    QTabWidget* pgcFontes;
    QWidget* tabSemEquipe;
    QWidget* tabPorEquipe;
    QWidget* tabPorCargo;
    QGroupBox* grpSemEquipe;
    QGroupBox* grpEquipes;
    QGroupBox* grpMembros;
    QGroupBox* grpColaboradoresCargo;
    platform::ui::Grid* dbgSemEquipe;
    platform::ui::Grid* dbgEquipe;
    platform::ui::Grid* dbgEquipeMembro;
    platform::ui::Grid* dbgTitulo;
    platform::ui::Grid* dbgTituloc;
    QListWidget* lstColaboradores;
    QRadioButton* rbPrioridade;
    QRadioButton* rbMaisCompativeis;
    QLabel* lblSelecionados;
    QLabel* lblNecessitando;
    QLabel* imgBuscando;
    platform::ui::Grid* dbgNecessidades;
    platform::ui::Grid* dbgCandidatos;
    QPushButton* btnProximaEtapa;
    QPushButton* btnMontarEquipe;
    QPushButton* btnRelatorio;
    QPushButton* btnFechar;
    QAction* actAdicionarSemEquipe;
    QAction* actAdicionarTodosSemEquipe;
    QAction* actAlterarEquipe;
    QAction* actExcluirEquipe;
    QAction* actRemoverMembrosEquipe;
    QAction* actAdicionarMembro;
    QAction* actAdicionarTodosMembros;
    QAction* actAdicionarCargo;
    QAction* actAdicionarTodosCargo;
    QAction* actRemoverDaLista;
    QAction* actRemoverTodosDaLista;
    QAction* actAdicionarNecessidade;
    QAction* actExcluirNecessidade;
    QAction* actSalvarNecessidade;
    QAction* actBuscarUsuarios;

    // --- the list of people to analyse ------------------------------------------------------
    int ContadorLista() const;
    QList<PessoaAnalisada> ListaAnalise() const;
    bool NaLista(int ColaboradorID) const { return m_naLista.contains(ColaboradorID); }

    // --- needs (the need dialog adds through here) ----------------------------------------
    // The ideal profiles the needs already use.
    QSet<int> PerfisUsados() const;
    // Adds a need with the next priority (the highest in use plus 10); re-reads the needs and
    // clears the candidates.
    void AdicionaNecessidade(int AreaAtividadePerfilIdealID, const QString& Area, int Qtd, int AreaAtividadeID,
                             double Comp);
    // Hides the two situation columns of the needs grid.
    void EscondeColunasSituacao();

    // --- candidates -------------------------------------------------------------------------
    CriterioBusca Criterio() const;
    const QList<CandidatoEquipe>& Candidatos() const { return m_candidatos; }
    const QList<NecessidadeEquipe>& NecessidadesBuscadas() const { return m_necessidadesBusca; }
    void LimpaCandidatos();

    // --- handlers -------------------------------------------------------------------
    void FormShow();
    void AtualizaBotoes();
    void btnProximaEtapaClick();
    void AdicionaUm(platform::db::DataSet& Fonte, const QString& MensagemVazia);
    void AdicionaTodos(platform::db::DataSet& Fonte, const QString& MensagemVazia, bool VoltaAoPrimeiro);
    void actRemoverDaListaExecute();
    void actRemoverTodosDaListaExecute();
    void actAlterarEquipeExecute();
    void actExcluirEquipeExecute();
    void actRemoverMembrosEquipeExecute();
    void actAdicionarNecessidadeExecute();
    void actExcluirNecessidadeExecute();
    void actBuscarUsuariosExecute();
    void dbgCandidatosDblClick();
    void btnRelatorioClick();
    void btnMontarEquipeClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void declaraFontes();
    void declaraNecessidades();
    void declaraCandidatos();
    void ligaGradeCandidatos();   // the candidate grid over its dataset, with its colours
    void ligaComandos();
    void montaLegenda();
    // Reads the four sources again, the team list on that team when given.
    void abreFontes(qint64 posicionaEm = 0);
    void abreEquipes(qint64 posicionaEm = 0);
    void equipeSelecionada();
    void tituloSelecionado();
    void atualizaGrupoSemEquipe();
    void atualizaContadores();
    void adicionaNaLista(int ColaboradorID, const QString& Nome);
    void mostraCandidatos();
    void mostraColunasSituacao(bool analise, bool formacao);
    void necessidadeBeforePost(platform::db::DataSet& ds);
    void candidatoMudou();
    qint64 equipeSelecionadaID() const;
    const CandidatoEquipe* candidatoAtual() const;
    bool etapa2() const;

    std::unique_ptr<Ui::TfrmConstituirEquipe> ui;
    QSet<int> m_naLista;
    QList<CandidatoEquipe> m_candidatos;
    QList<NecessidadeEquipe> m_necessidadesBusca;     // as the last search left them, by priority
    QHash<int, int> m_posicaoNecessidade;             // AreaAtividadePerfilIdealID -> index there
    CriterioBusca m_criterioBusca = CriterioBusca::PrioridadeQuantidade;   // of the candidates shown
    bool m_gravandoNecessidade = false;               // a need written by the form, not typed
    bool m_postandoAoSair = false;                    // the needs grid is posting as it loses the focus
};
