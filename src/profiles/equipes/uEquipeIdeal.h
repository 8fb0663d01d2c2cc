#pragma once
// Ideal teams (EquipeIdeal, EquipeIdealPerfil: filled outside the program) and the link of a
// team to one of them (EquipeEquipeIdeal), with the one rule that says which members fit a
// function of the ideal team. The team register's tab and the detailed report both count
// with ProcessaEquipeIdeal, so the screen and the paper never disagree.
//
// A member fits a function when he holds it (ColaboradorArea of the company) and his score
// for it is above 50 (strictly): the score of the option the ideal team requires, or the mean
// of all option scores when it requires none (0 without any score). A member without the
// required option's score (no analysis) does not fit.
//
// Every routine is limited to the company given: another company's ideal teams, teams and
// people are never read or written.
//
//   const QList<FuncaoEquipeIdeal> funcoes = FuncoesEquipeIdeal(db, EmpresaID, EquipeIdealID);
//   for (const ResultadoFuncaoIdeal& r : ProcessaEquipeIdeal(db, EmpresaID, EquipeID, funcoes))
//       … r.Funcao.Qtd, r.Aptos.size() …
#include <QList>
#include <QString>

#include <optional>

namespace platform::db {
class Database;
}

// One function of an ideal team.
struct FuncaoEquipeIdeal {
    int EquipeIdealPerfilID = 0;
    int EquipeIdealID = 0;
    int AreaAtividadeID = 0;
    QString Area;
    int Qtd = 0;
    int PerfilIdealCargoID = 0; // below 1: no option required
    int Opcao = 0;              // the required option's number; 0 when it is not an option of the company
};

// The ideal team linked to a team.
struct VinculoEquipeIdeal {
    int EquipeIdealID = 0;
    QString Titulo;
};

// A member who fits a function, with his score.
struct MembroApto {
    int ColaboradorID = 0;
    QString Nome;
    double Pontuacao = 0;
};

// The outcome of one function: whether any member holds it, and the members who fit, by name.
struct ResultadoFuncaoIdeal {
    FuncaoEquipeIdeal Funcao;
    bool Exercida = false;
    QList<MembroApto> Aptos;
    int Encontrados() const { return int(Aptos.size()); }
};

// The member's score for the function from his option scores (in option order): the required
// option's, or the mean of all (0 for none) when no option is required. Nothing when an option
// is required and the list lacks it.
std::optional<double> PontuacaoFuncaoIdeal(const QList<double>& Notas, const FuncaoEquipeIdeal& Funcao);
// Whether that score fits: above 50.
bool AtendeFuncaoIdeal(const std::optional<double>& Pontuacao);
// "56,67 %".
QString TextoCompatibilidadeIdeal(double Pontuacao);

// The ideal teams of the company (key and title), by title.
QList<VinculoEquipeIdeal> EquipesIdeais(platform::db::Database& db, qint64 EmpresaID);
// The functions of the company's ideal teams (of one, when EquipeIdealID > 0), in key order.
QList<FuncaoEquipeIdeal> FuncoesEquipeIdeal(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeIdealID = 0);
// The ideal team linked to the company's team, if any.
std::optional<VinculoEquipeIdeal> VinculoDaEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID);

// Links the company's team to the company's ideal team, replacing any earlier link, in one
// transaction. platform::Error when either is not of the company.
void VinculaEquipeIdeal(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID, qint64 EquipeIdealID);
// Removes the team's link; answers how many rows went.
int RemoveVinculoEquipeIdeal(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID);

// The members of the company's team (people of the company) as (ColaboradorID, Nome), by name.
QList<MembroApto> MembrosDaEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID);

// Per function, in the order given: who of the team's members holds it and fits. Scores come
// from the latest analysis of each member in the company (profiles/equipes/uPontuacaoEquipe.h).
QList<ResultadoFuncaoIdeal> ProcessaEquipeIdeal(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID,
                                                const QList<FuncaoEquipeIdeal>& Funcoes);
