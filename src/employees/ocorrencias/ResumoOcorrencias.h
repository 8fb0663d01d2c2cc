#pragma once
// The occurrence summary: for a period, the number of occurrences of each type of every
// hired person of the company who has any, optionally only the people of one branch (the
// head office included) or of one team. Counted in one grouped query and laid out here.
#include <QDate>
#include <QString>

#include <vector>

namespace platform::db {
class Database;
}

namespace ocorrencias {

struct TipoResumo {
    qint64 ColaboradorOcorrenciaTipoID = 0;
    QString Tipo;
};

struct LinhaResumo {
    qint64 ColaboradorID = 0;
    QString Nome;
    std::vector<int> Qtd;   // one count per type, in the order of the types given
};

// An entry of the summary's branch and team choices.
struct Opcao {
    qint64 ID = 0;
    QString Nome;
};

// The company itself and its branches, by key (the company comes first).
std::vector<Opcao> FiliaisResumo(platform::db::Database& db, qint64 EmpresaID);
// The company's teams in Portuguese alphabetical order.
std::vector<Opcao> EquipesResumo(platform::db::Database& db, qint64 EmpresaID);

// The company's types in Portuguese alphabetical order (the summary's columns).
std::vector<TipoResumo> TiposResumo(platform::db::Database& db, qint64 EmpresaID);

// One line per hired person with at least one occurrence of the given types from Inicio
// to Fim (both included), by name. FilialID 0: every branch; else people whose branch
// (or, without one, whose company) is FilialID. EquipeID 0: every person; else members.
std::vector<LinhaResumo> Resumo(platform::db::Database& db, qint64 EmpresaID, const std::vector<TipoResumo>& Tipos,
                                const QDate& Inicio, const QDate& Fim, qint64 FilialID, qint64 EquipeID);

} // namespace ocorrencias
