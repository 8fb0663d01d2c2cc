/*
 * Gathers the content of the package report in one nested structure and words the days left. The
 * package is read first, with the company as a condition, and the later reads of meetings, tasks
 * and lessons rely on that check because they filter by key alone. A separate query text supplies
 * the list from which the user picks the meetings passed in here.
 */
#include "RelatorioGestaoEncontro.h"

#include "platform/Error.h"
#include "platform/db/Database.h"
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"

#include <QSqlRecord>

using platform::db::Database;

// The sign picks the wording and is dropped from the text: -3 gives "Venceu há 3 dia(s)", 3 gives
// "3 dia(s)".
QString calcDiasRestam(int DiasRestam)
{
    if (DiasRestam == 0)
        return QStringLiteral("Vence Hoje!");
    if (DiasRestam < 0)
        return QStringLiteral("Venceu há ") + QString::number(-DiasRestam) + QStringLiteral(" dia(s)");
    return QString::number(DiasRestam) + QStringLiteral(" dia(s)");
}

DadosRelatorioGestaoEncontro LeRelatorioGestaoEncontro(Database& db, qint64 EmpresaID, int GestaoEncontroID,
                                                       const QList<int>& Encontros, const QDate& Hoje)
{
    // An unknown package and one of another company both give no row, so the caller gets the same
    // error for either. The values are read by position and must follow the order of the select
    // list.
    const auto pacote = db.records(QStringLiteral("select Titulo, DataMeta, Objetivo from GestaoEncontro "
                                                  "where GestaoEncontroID = :GE and EmpresaID = :EmpresaID"),
                                   {{QStringLiteral("GE"), GestaoEncontroID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (pacote.isEmpty())
        throw platform::Error(QStringLiteral("O desenvolvimento não foi encontrado."));
    DadosRelatorioGestaoEncontro d;
    d.Titulo = pacote.first().value(0).toString();
    d.DataMeta = Database::toDate(pacote.first().value(1));
    d.Objetivo = pacote.first().value(2).toString();
    d.TotalPassos = TotalPassosPacote(db, EmpresaID, GestaoEncontroID);
    // Counts from Hoje to the target: on the 10th, a target on the 15th gives 5 and one on the 8th
    // gives -2. Without a valid target the result is 0, the same as for a target of today, so
    // DataMeta is what tells the two apart.
    d.DiasRestam = d.DataMeta.isValid() ? int(Hoje.daysTo(d.DataMeta)) : 0;
    // Each chosen key is its own bound parameter; a key of another package matches nothing.
    for (const QSqlRecord& e : db.records(QStringLiteral("select GestaoEncontroEncontroID, EncontroNum, Tema, Data, Passos, Detalhes "
                                                         "from GestaoEncontroEncontro where GestaoEncontroID = :GE order by EncontroNum"),
                                          {{QStringLiteral("GE"), GestaoEncontroID}})) {
        const int id = e.value(0).toInt();
        // The query returns the package's meetings and the choice is applied here. The result
        // therefore follows EncontroNum whatever the order of Encontros, a key listed twice yields
        // one meeting, and an empty list yields none.
        if (!Encontros.contains(id))
            continue;
        EncontroDoRelatorio m;
        m.EncontroNum = e.value(1).toInt();
        m.Tema = e.value(2).toString();
        m.Data = Database::toDate(e.value(3));
        m.Passos = e.value(4).toInt();
        m.Detalhes = e.value(5).toString();
        // Tasks and lessons are read per chosen meeting, two queries each, so three meetings cost
        // six. A task counts as done only when Feita is 1; NULL reads as 0 and so as not done.
        for (const QSqlRecord& t : db.records(QStringLiteral("select Feita, Tarefa from GestaoEncontroEncontroTarefa "
                                                             "where GestaoEncontroEncontroID = :E order by GestaoEncontroEncontroTarefaID"),
                                              {{QStringLiteral("E"), id}}))
            m.Tarefas.append({t.value(0).toInt() == 1, t.value(1).toString()});
        // Ordered by key so the lessons keep a stable order; a meeting without any keeps an empty
        // list and still appears in the report.
        for (const QSqlRecord& l : db.records(QStringLiteral("select Licao from GestaoEncontroEncontroLicao "
                                                             "where GestaoEncontroEncontroID = :E order by GestaoEncontroEncontroLicaoID"),
                                              {{QStringLiteral("E"), id}}))
            m.Licoes << l.value(0).toString();
        d.Encontros << m;
    }
    return d;
}

// The meeting rows are tied to a company through their package, hence the join. A package of
// another company gives an empty list here, where LeRelatorioGestaoEncontro raises an error. The
// caller must bind both parameters.
QString SqlEncontrosParaRelatorio()
{
    return QStringLiteral(
        "select E.GestaoEncontroEncontroID, E.EncontroNum, E.Data, E.Tema from GestaoEncontroEncontro E "
        "inner join GestaoEncontro G on G.GestaoEncontroID = E.GestaoEncontroID "
        "where E.GestaoEncontroID = :GestaoEncontroID and G.EmpresaID = :EmpresaID order by E.EncontroNum");
}
