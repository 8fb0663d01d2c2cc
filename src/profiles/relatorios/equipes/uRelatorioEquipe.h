#pragma once
// The rows of the team report ("Equipes"): the company's teams that have members (all, or
// those asked for) by name with their leader and member count, every membership with the
// member's job title, and, when asked, the employed people who are neither a member nor the
// leader of any team. Every read is limited to the company given.
#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

struct EquipeDoRelatorio {
    int EquipeID = 0;
    QString Nome;
    QString Lider;
    int QtdMembro = 0;
};

struct PessoaDoRelatorio {
    int EquipeID = 0;   // 0 among the people without team
    QString Nome;
    QString Titulo;     // the job title, or "Sem Cargo"
};

struct DadosRelatorioEquipe {
    QList<EquipeDoRelatorio> Equipes;     // by name
    QList<PessoaDoRelatorio> Membros;     // by name
    QList<PessoaDoRelatorio> SemEquipe;   // by name; empty unless asked for
};

// "Sem Cargo" for an empty title.
QString TituloOuSemCargo(const QString& Titulo);

// The company's teams with members, with their counts, by name (for the chooser's list).
QList<EquipeDoRelatorio> EquipesComMembros(platform::db::Database& db, qint64 EmpresaID);

// The report's rows for the listed teams (every team with members when Equipes is empty);
// the people without team when SemEquipe. Each person without team appears once, however
// many open periods he has.
DadosRelatorioEquipe LeRelatorioEquipe(platform::db::Database& db, qint64 EmpresaID, const QList<int>& Equipes,
                                       bool SemEquipe);
