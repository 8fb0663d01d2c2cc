#pragma once
// Team building's candidate search as pure functions over values: the people to analyse,
// the team's needs and a score function go in; the candidate rows, each need's analysis
// situation and the pre-selection come out. No database, no screen: the form
// (ufrmConstituirEquipe) reads the scores and shows the rows, the tests drive it alone.
//
//   QList<NecessidadeEquipe> necessidades = …;                 // any order
//   ResultadoBusca r = BuscaCandidatos(lista, necessidades, CriterioBusca::PrioridadeQuantidade,
//                                      [&](int funcao, int pessoa) { return notas(funcao, pessoa); },
//                                      pessoasEmEquipe);
//   // r.Candidatos by need in priority order, within a need in the order of the list.
//
// Terms: a person qualifies for a row when any of its three options scores 50 or more; a
// person is in a team when he has a membership of any team of the company; a person listed
// under a need is one whose score for option 1 reaches the need's minimum (Comp).
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

enum class CriterioBusca {
    // Needs in priority order each take their Qtd first listed people; a person taken by a
    // need (selected or not) is never listed for a later one.
    PrioridadeQuantidade = 0,
    // Every need lists everybody who reaches its minimum; a person is pre-selected for the
    // first need, in priority order, that still has room for him.
    MaisCompativeis = 1,
};

// A person of the list to analyse.
struct PessoaAnalisada {
    int ColaboradorID = 0;
    QString Nome;
};

struct NecessidadeEquipe {
    int AreaAtividadePerfilIdealID = 0;   // identifies the need
    QString Area;                          // the function's name
    int Qtd = 0;                           // people needed
    int AreaAtividadeID = 0;               // the function
    int Prioridade = 0;                    // ascending order of the needs
    double Comp = 0;                       // minimum score of option 1, in per cent
    int Situacao = -1;                     // -1 before a search; then 0, 1 or 2 (SituacaoAnalise)
    std::optional<int> SituacaoSelecionado;  // people selected for it; none before a search
};

// One row of the candidate list: a person under one need.
struct CandidatoEquipe {
    int ColaboradorID = 0;
    QString Nome;
    QString Area;
    double Opcao1 = -1, Opcao2 = -1, Opcao3 = -1;   // -1: the function has no such option, or no score
    int AreaAtividadeID = 0;
    bool Selecionado = false;
    int Situacao = 0;                  // position of the need in priority order (0 first)
    bool SelecionadoParaCor = false;   // "Os mais compatíveis": the person is selected in another row
    bool EmEquipe = false;             // the person was in a team when the search ran
};

// A person's scores for a function: one per ideal option in Opcao order; empty when there
// is no score. May throw: that person then gets no row under that need.
using PontuacaoPessoa = std::function<QList<double>(int AreaAtividadeID, int ColaboradorID)>;

struct ResultadoBusca {
    QList<CandidatoEquipe> Candidatos;
    QList<NecessidadeEquipe> Necessidades;  // in priority order, Situacao and SituacaoSelecionado set
    QList<int> ContadorCores;               // per need: rows listed under it
    QStringList Erros;                      // "Nome (Área): message" of each score that failed
};

// Any of the three options at 50 or more.
bool QualificaCandidato(const CandidatoEquipe& Candidato);

// The analysis situation of a need with `Listados` rows: 0 when they reach Qtd, 1 when some
// were found, 2 when none.
int SituacaoAnalise(int Listados, int Qtd);

// The needs in ascending priority; needs of equal priority keep their order.
QList<NecessidadeEquipe> OrdenaPorPrioridade(QList<NecessidadeEquipe> Necessidades);

// The search and pre-selection for every need, in priority order.
ResultadoBusca BuscaCandidatos(const QList<PessoaAnalisada>& Lista, const QList<NecessidadeEquipe>& Necessidades,
                               CriterioBusca Criterio, const PontuacaoPessoa& Pontuacao, const QSet<int>& EmEquipe);

// The user's double click on a row: selects or unselects it whatever the person's team,
// scores, the need's quantity or his other rows, and counts it in the need of the row
// (Necessidades in priority order, as the search answered them).
void AlternaSelecao(QList<CandidatoEquipe>& Candidatos, int Linha, CriterioBusca Criterio,
                    QList<NecessidadeEquipe>& Necessidades);

// The selected people in the order of the rows, each once.
QList<int> MembrosSelecionados(const QList<CandidatoEquipe>& Candidatos);
