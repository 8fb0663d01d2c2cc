/*
 * Reads the teams a person leads or belongs to and turns such a list into text, either on one line
 * or as a summary in two blocks. EquipesDaPessoa fixes the order, and both text functions keep the
 * order they receive.
 */
#include "uTextoEquipes.h"

#include "platform/db/Database.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

QString TextoEquipes(const QList<EquipeDaPessoa>& Equipes, const OpcoesTextoEquipes& Opcoes)
{
    if (Equipes.isEmpty())
        return Opcoes.SemEquipe;
    const QString ultimo = Opcoes.SeparadorUltimo.isEmpty() ? Opcoes.Separador : Opcoes.SeparadorUltimo;
    QString texto;
    for (int i = 0; i < Equipes.size(); ++i) {
        // The last separator goes only before the final team: with ", " and " e ", three teams
        // give "A, B e C" and two give "A e B". A single team gets none.
        if (i > 0)
            texto += i == Equipes.size() - 1 ? ultimo : Opcoes.Separador;
        const EquipeDaPessoa& e = Equipes[i];
        texto += (e.Lider ? Opcoes.PrefixoLider : QString()) + Opcoes.Aspas + e.Nome + Opcoes.Aspas;
    }
    return texto;
}

QString ResumoEquipes(const QList<EquipeDaPessoa>& Equipes)
{
    QString lider, membro;
    // Each name brings its own line break and dash, so a block's title can be joined straight to
    // its list and an empty string means no team of that kind.
    for (const EquipeDaPessoa& e : Equipes)
        (e.Lider ? lider : membro) += QStringLiteral("\r- ") + e.Nome;
    QString texto;
    if (!lider.isEmpty())
        texto = QStringLiteral("Líder da(s) Equipe(s):") + lider;
    if (!membro.isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral("\r")) + QStringLiteral("Integrante da(s) Equipe(s):") + membro;
    return texto.isEmpty() ? QStringLiteral("Sem Equipe") : texto;
}

QList<EquipeDaPessoa> EquipesDaPessoa(platform::db::Database& db, qint64 EmpresaID, qint64 ColaboradorID,
                                      OrdemEquipes Ordem)
{
    QList<EquipeDaPessoa> equipes;
    // With union all, someone who is both leader and member of a team gets two entries for it, one
    // per role.
    QSqlQuery q = db.query(QStringLiteral(
        "select E.EquipeID, E.Nome, 1 as Lider from Equipe E where E.EmpresaID = :EmpresaID and E.ColaboradorID = :ColaboradorID "
        "union all "
        "select E.EquipeID, E.Nome, 0 as Lider from Equipe E inner join EquipeMembro EM on EM.EquipeID = E.EquipeID "
        "where E.EmpresaID = :EmpresaID and EM.ColaboradorID = :ColaboradorID"),
        {{QStringLiteral(":EmpresaID"), EmpresaID}, {QStringLiteral(":ColaboradorID"), ColaboradorID}});
    while (q.next())
        equipes.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt() == 1});
    // Compares by Brazilian Portuguese rules, so "Água" sorts before "Banco" instead of after "Z".
    QCollator portugues{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    const auto porNome = [&portugues](const EquipeDaPessoa& a, const EquipeDaPessoa& b) {
        return portugues.compare(a.Nome, b.Nome) < 0;
    };
    if (Ordem == OrdemEquipes::PorNome) {
        std::stable_sort(equipes.begin(), equipes.end(), porNome);
    } else {
        std::stable_sort(equipes.begin(), equipes.end(), [&](const EquipeDaPessoa& a, const EquipeDaPessoa& b) {
            // Leaders come first; the name decides only between entries of the same role.
            return a.Lider != b.Lider ? a.Lider : porNome(a, b);
        });
    }
    return equipes;
}
