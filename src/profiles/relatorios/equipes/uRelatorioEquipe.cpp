/*
 * Reads the company's teams, their members and, on request, the people without a team, and sorts
 * each list by name. LeRelatorioEquipe starts from EquipesComMembros, narrows it to the teams
 * asked for and then keeps only the memberships of those teams. Teams and people stay in separate
 * lists, linked by EquipeID.
 */
#include "uRelatorioEquipe.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/db/Database.h"
#include "profiles/uOrdemNomes.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

using platform::db::Database;

// Blanks alone count as no title, and so does a null from the left join, which arrives as empty
// text. Any other title is returned as stored, without trimming.
QString TituloOuSemCargo(const QString& Titulo)
{
    return Titulo.trimmed().isEmpty() ? QStringLiteral("Sem Cargo") : Titulo;
}

QList<EquipeDoRelatorio> EquipesComMembros(Database& db, qint64 EmpresaID)
{
    QList<EquipeDoRelatorio> out;
    // The company test on the leader sits in the join and not in the where, so a team without a
    // leader in this company is still listed, with Lider empty.
    QSqlQuery q = db.query(
        QStringLiteral("select E.EquipeID, E.Nome, L.Nome, (select count(*) from EquipeMembro M where M.EquipeID = E.EquipeID) "
                       "from Equipe E left join Colaborador L on L.ColaboradorID = E.ColaboradorID and L.EmpresaID = :EmpresaID "
                       "where E.EmpresaID = :EmpresaID and exists (select 1 from EquipeMembro M where M.EquipeID = E.EquipeID)"),
        {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    q.finish();
    OrdenaPorNome(out);
    return out;
}

// An empty Equipes means every team. A key that belongs to another company or to a team without
// members is ignored, because the choice is made among the teams just read.
DadosRelatorioEquipe LeRelatorioEquipe(Database& db, qint64 EmpresaID, const QList<int>& Equipes, bool SemEquipe)
{
    DadosRelatorioEquipe d;
    const QSet<int> pedidas(Equipes.cbegin(), Equipes.cend());
    for (const EquipeDoRelatorio& e : EquipesComMembros(db, EmpresaID))
        if (pedidas.isEmpty() || pedidas.contains(e.EquipeID))
            d.Equipes.append(e);
    // Built from the teams kept and not from the keys asked for, so it also works when Equipes is
    // empty.
    QSet<int> impressas;
    for (const EquipeDoRelatorio& e : d.Equipes)
        impressas.insert(e.EquipeID);

    // Driven by the company's teams; the person's company is checked here, since a filter on
    // it would lead SQLite to walk every person against every team.
    QSqlQuery q = db.query(QStringLiteral("select M.EquipeID, C.Nome, T.Titulo, C.EmpresaID from Equipe E "
                                          "inner join EquipeMembro M on M.EquipeID = E.EquipeID "
                                          "inner join Colaborador C on C.ColaboradorID = M.ColaboradorID "
                                          "left join Titulo T on T.TituloID = C.TituloID "
                                          "where E.EmpresaID = :EmpresaID"),
                           {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next()) {
        const int equipe = q.value(0).toInt();
        if (impressas.contains(equipe) && q.value(3).toLongLong() == EmpresaID)
            d.Membros.append({equipe, q.value(1).toString(), TituloOuSemCargo(q.value(2).toString())});
    }
    q.finish();
    // Sorts across all teams, so the members of one team are not next to each other; a reader has
    // to pick them by EquipeID.
    OrdenaPorNome(d.Membros);

    if (SemEquipe) {
        // Two exclusions apply: members of a team and leaders of a team. The test E.ColaboradorID
        // > 0 also drops null leaders; a single null in a "not in" list would make the condition
        // unknown and leave the result empty.
        QSqlQuery s = db.query(
            QStringLiteral("select C.Nome, T.Titulo from Colaborador C left join Titulo T on T.TituloID = C.TituloID where ")
                + CondicaoColaboradorEmpregado()
                + QStringLiteral(" and C.ColaboradorID not in (select M.ColaboradorID from EquipeMembro M "
                                 "inner join Equipe E on E.EquipeID = M.EquipeID where E.EmpresaID = :EmpresaID) "
                                 "and C.ColaboradorID not in (select E.ColaboradorID from Equipe E "
                                 "where E.EmpresaID = :EmpresaID and E.ColaboradorID > 0)"),
            {{QStringLiteral("EmpresaID"), EmpresaID}});
        while (s.next())
            d.SemEquipe.append({0, s.value(0).toString(), TituloOuSemCargo(s.value(1).toString())});
        s.finish();
        OrdenaPorNome(d.SemEquipe);
    }
    return d;
}
