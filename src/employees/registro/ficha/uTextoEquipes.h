#pragma once
// The text of a person's teams ("Líder da "Vendas", "Suporte" e "Obras"), built by one
// routine for every screen and report that writes it; each passes its own shape.
//
//   QList<EquipeDaPessoa> equipes = EquipesDaPessoa(db, empresa, pessoa, OrdemEquipes::LiderPrimeiro);
//   lblEquipe->setText(TextoEquipes(equipes, OpcoesTextoEquipes{}));
#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

struct EquipeDaPessoa {
    qint64 EquipeID = 0;
    QString Nome;
    bool Lider = false;   // the person leads the team (a membership otherwise)
};

struct OpcoesTextoEquipes {
    QString Aspas = QStringLiteral("\"");            // around each team's name
    QString PrefixoLider = QStringLiteral("Líder da ");
    QString Separador = QStringLiteral(", ");
    QString SeparadorUltimo = QStringLiteral(" e "); // before the last item; Separador when empty
    QString SemEquipe = QStringLiteral("Sem Equipe"); // the text without any team
};

// The items in the order given, joined by the options.
QString TextoEquipes(const QList<EquipeDaPessoa>& Equipes, const OpcoesTextoEquipes& Opcoes = {});

// The box "Atenção" of the employee record's team label: the led teams, then the teams of
// membership, one per line after "- "; "Sem Equipe" with neither.
QString ResumoEquipes(const QList<EquipeDaPessoa>& Equipes);

enum class OrdemEquipes {
    LiderPrimeiro,   // the teams led (each once), then the memberships, each group by name
    PorNome,         // leaderships and memberships together by the team's name
};

// A person's teams of the company: one item for each team led and one for each membership.
QList<EquipeDaPessoa> EquipesDaPessoa(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID,
                                      OrdemEquipes Ordem);
