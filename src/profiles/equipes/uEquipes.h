#pragma once
// The writes of the company's teams (Equipe, EquipeMembro), shared by the team register and
// team building, the statements and reads of those forms, and the team's average
// compatibility. Every routine is limited to the
// company it is given: a team, a person or a member of another company is never read,
// written or deleted. Each multi-step write is one transaction.
//
// A team's memberships, its job-title links (EquipeTitulo) and its budgets' link go with the
// team: the database deletes the first two and detaches the budgets in the statement that
// deletes the team (trigger TR_Equipe_Exclusao), whoever deletes it, so nobody counts as a
// member of a team that is gone.
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <optional>

namespace platform::db {
class Database;
}

// Deletes the team of the company (with its memberships and job-title links; its budgets
// detached). False when the company has no such team.
bool ExcluiEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID);

// Writes a new team of the company named `Nome`, without leader or description, and a
// membership for each person (each once, in the order given), in one transaction; answers
// the team's key. Every person must be of the company: otherwise nothing is written.
qint64 CriaEquipeComMembros(platform::db::Database& db, qint64 EmpresaID, const QString& Nome, const QList<int>& Membros);

// Memberships of a team of the company for people of the company, in one transaction;
// people already members are skipped. Answers how many were added.
int AdicionaMembrosEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID, const QList<int>& Pessoas);
// Removes those people's memberships of the team (every membership with an empty list).
int RemoveMembrosEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID, const QList<int>& Pessoas = {});
// Clears the team's leader.
void RemoveLiderEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID);

// Whether the person is a member of any team of the company.
bool PossuiEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID);
// The people who are members of any team of the company.
QSet<int> PessoasEmEquipe(platform::db::Database& db, qint64 EmpresaID);

// ---- Team average compatibility --------------------------------------------------------

// The average of a team from its members' scores: per member, per function he holds that has
// an ideal profile, the list of option scores. A function's score is the mean of its first
// three options, a failed score (-1) left out (no score at all counts 0); a member's value is
// the mean over his functions (0 without any); the team's the mean over the members.
// Nothing for a team without members.
std::optional<double> MediaCompatibilidadeEquipe(const QList<QList<QList<double>>>& Membros);
// "Média de Compatibilidade da Equipe: " and "--" (no member), "0%" or the value with at most
// two decimals and the decimal comma ("87,5%").
QString TextoMediaCompatibilidade(std::optional<double> Media);

// ---- The statements and reads of the team forms -------------------------------------------
// Each dataset statement binds :EmpresaID (AbreDataSetEmpresa) and the keys it names.

// The team register's teams (EquipeID, EmpresaID, Nome, Descricao, ColaboradorID) and count.
QString SqlEquipesCadastro();
QString SqlTotalEquipes();
// The members of one team (:EquipeID) whose person is of the company, whatever his state:
// Nome, ColaboradorID.
QString SqlIntegrantesEquipe();
// The company's employed people who are not members of the team :EquipeID.
QString SqlColaboradoresForaDaEquipe();
// The budgets attached to a team of the company.
QString SqlBudgetsEquipes();
// The functions with an ideal profile in the company that each member of the team holds,
// by person, in ascending function.
QHash<int, QList<int>> FuncoesPerfilIntegrantes(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID);
// The team's name; nothing when the company has no such team.
std::optional<QString> NomeEquipe(platform::db::Database& db, qint64 EmpresaID, qint64 EquipeID);

// Team building's sources. "With analysis": the person has a profile analysis in the
// company. People employed, with analysis, in no team of the company (ColaboradorID, Nome).
QString SqlEmpregadosSemEquipe();
// The company's teams (EquipeID, EmpresaID, Nome, Descricao).
QString SqlEquipesEmpresa();
// The members with analysis of the company's teams (EquipeID, ColaboradorID, Nome).
QString SqlMembrosComAnalise();
// The job titles of the employed people with analysis (TituloID, Titulo; no title: null).
QString SqlTitulosEmpregados();
// The employed people with analysis (ColaboradorID, Nome, TituloID).
QString SqlEmpregadosComAnalise();
// The company's trade name.
QString NomeFantasiaEmpresa(platform::db::Database& db, qint64 EmpresaID);

// A function with an ideal profile the customer approved: its ideal profile's key, the
// function's name and key.
struct PerfilAprovado {
    int AreaAtividadePerfilIdealID = 0;
    QString Area;
    int AreaAtividadeID = 0;
};
// The company's approved ideal profiles, by function name then key, leaving out the keys
// in Usados.
QList<PerfilAprovado> PerfisAprovados(platform::db::Database& db, qint64 EmpresaID, const QSet<int>& Usados = {});
