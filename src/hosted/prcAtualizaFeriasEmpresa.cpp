#include "hosted/prcAtualizaFeriasEmpresa.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <vector>

using platform::db::Database;
using platform::db::Params;

namespace hosted {

namespace {

struct NovoPeriodo {
    int colaboradorId;
    QDate inicio;
};

// Rows per INSERT (SQLite): few statements for a fresh company, well under the drivers'
// limits on bound values.
constexpr int kLinhasPorComando = 50;
// A fill of this many periods or more is followed by ANALYZE on PostgreSQL.
constexpr int kLinhasParaAnalisar = 1000;

quint64 chave(int colaboradorId, const QDate& inicio)
{
    return (quint64(quint32(colaboradorId)) << 32) | quint32(inicio.toJulianDay());
}

// SQLite: the periods worked out here, many to a statement.
int grava(Database& db, const std::vector<NovoPeriodo>& novos)
{
    int gravados = 0;
    for (size_t i = 0; i < novos.size(); i += kLinhasPorComando) {
        const size_t fim = std::min(novos.size(), i + kLinhasPorComando);
        QStringList linhas;
        Params p;
        for (size_t j = i; j < fim; ++j) {
            const QString n = QString::number(j - i);
            const QDate termino = novos[j].inicio.addMonths(12).addDays(-1);
            const QDate gozo = termino.addDays(1);
            linhas << QStringLiteral("(:c%1, :i%1, :f%1, :s%1, :s%1)").arg(n);
            p.insert(QStringLiteral("c") + n, novos[j].colaboradorId);
            p.insert(QStringLiteral("i") + n, novos[j].inicio);
            p.insert(QStringLiteral("f") + n, termino);
            p.insert(QStringLiteral("s") + n, gozo);
        }
        // A period another desktop wrote meanwhile is left as it is.
        gravados += db.execute(QStringLiteral("insert into ColaboradorFerias (ColaboradorID, PeriodoAquisitivoInicio, "
                                  "PeriodoAquisitivoFim, DataSistema, DataPrevista) values ")
                       + linhas.join(QStringLiteral(", "))
                       + QStringLiteral(" on conflict (ColaboradorID, PeriodoAquisitivoInicio) do nothing"),
                   p);
    }
    return gravados;
}

// PostgreSQL writes the missing periods in one statement, the server working them out from
// each count start: the same rows, in the same order, as the loop below writes. A period
// begins 12 months after the one before, so one counted from 29 February goes on from
// 28 February in every later year.
int geraPeriodosNoServidor(Database& db, int EmpresaID, const QDate& hoje, const QString& pessoas, Params valores)
{
    valores.insert(QStringLiteral("Hoje"), hoje);
    db.execute(QStringLiteral("select set_config('kavelta.ferias_em_lote', '1', true)"));
    const int gravados = db.execute(
        QStringLiteral("insert into ColaboradorFerias (ColaboradorID, PeriodoAquisitivoInicio, PeriodoAquisitivoFim, DataSistema, "
                       "DataPrevista) "
                       "select N.ColaboradorID, N.Inicio, cast(N.Inicio + interval '12 months' as date) - 1, "
                       "cast(N.Inicio + interval '12 months' as date), cast(N.Inicio + interval '12 months' as date) "
                       "from (select distinct CAR.ColaboradorID, case when K.k > 0 and extract(month from CAR.DataInicioFerias) = 2 "
                       "  and extract(day from CAR.DataInicioFerias) = 29 "
                       "  then make_date(cast(extract(year from CAR.DataInicioFerias) as integer) + K.k, 2, 28) "
                       "  else cast(CAR.DataInicioFerias + make_interval(years => K.k) as date) end as Inicio "
                       "  from ColaboradorAdmissaoRescisao CAR join Colaborador C on C.ColaboradorID = CAR.ColaboradorID "
                       "  cross join lateral generate_series(0, cast(extract(year from age(cast(:Hoje as date), CAR.DataInicioFerias)) "
                       "    as integer) + 1) as K(k) "
                       "  where CAR.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID and CAR.DataRescisao is null "
                       "  and CAR.DataInicioFerias is not null")
            + pessoas
            + QStringLiteral(") N where N.Inicio <= cast(:Hoje as date) and not exists (select 1 from ColaboradorFerias CF "
                             "where CF.ColaboradorID = N.ColaboradorID and CF.PeriodoAquisitivoInicio = N.Inicio) "
                             "order by N.ColaboradorID, N.Inicio "
                             // A period another desktop wrote meanwhile is left as it is.
                             "on conflict (ColaboradorID, PeriodoAquisitivoInicio) do nothing"),
        valores);
    db.execute(QStringLiteral("select set_config('kavelta.ferias_em_lote', '', true)"));
    if (gravados > 0)
        db.execute(QStringLiteral("insert into FeriasVersao (EmpresaID, Versao) values (:EmpresaID, 1) "
                                  "on conflict (EmpresaID) do update set Versao = FeriasVersao.Versao + 1"),
                   {{QStringLiteral("EmpresaID"), EmpresaID}});
    // Plans chosen on statistics from before a large fill would read the new rows badly.
    if (gravados >= kLinhasParaAnalisar)
        db.execute(QStringLiteral("ANALYZE ColaboradorFerias"));
    return gravados;
}

// The periods missing for the people of the company's open employment periods that meet
// `condicao` (on the alias CAR, values in `valores`; empty: every one).
int geraPeriodos(Database& db, int EmpresaID, const QDate& hoje, const QString& condicao, Params valores)
{
    valores.insert(QStringLiteral("EmpresaID"), EmpresaID);
    const QString pessoas = condicao.isEmpty() ? QString() : QStringLiteral(" and ") + condicao;
    if (db.backend() == platform::db::Backend::PostgreSQL)
        return geraPeriodosNoServidor(db, EmpresaID, hoje, pessoas, valores);
    std::vector<std::pair<int, QDate>> origens;
    {
        QSqlQuery q = db.query(QStringLiteral("select CAR.ColaboradorID, CAR.DataInicioFerias from ColaboradorAdmissaoRescisao CAR "
                                              "join Colaborador C on C.ColaboradorID = CAR.ColaboradorID "
                                              "where CAR.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID "
                                              "and CAR.DataRescisao is null and CAR.DataInicioFerias is not null")
                                   + pessoas + QStringLiteral(" order by CAR.ColaboradorID, CAR.ColaboradorAdmissaoRescisaoID"),
                               valores);
        while (q.next())
            origens.emplace_back(q.value(0).toInt(), Database::toDate(q.value(1)));
    }
    if (origens.empty())
        return 0;

    QSet<quint64> existentes;
    {
        // The periods of those people only.
        const QString deQuem = condicao.isEmpty()
            ? QString()
            : QStringLiteral(" and CF.ColaboradorID in (select CAR.ColaboradorID from ColaboradorAdmissaoRescisao CAR "
                             "where CAR.EmpresaID = :EmpresaID and CAR.DataRescisao is null%1)")
                  .arg(pessoas);
        QSqlQuery q = db.query(QStringLiteral("select CF.ColaboradorID, CF.PeriodoAquisitivoInicio from ColaboradorFerias CF "
                                              "join Colaborador C on C.ColaboradorID = CF.ColaboradorID "
                                              "where C.EmpresaID = :EmpresaID")
                                   + deQuem,
                               valores);
        while (q.next())
            existentes.insert(chave(q.value(0).toInt(), Database::toDate(q.value(1))));
    }

    std::vector<NovoPeriodo> novos;
    for (const auto& [colaborador, origem] : origens) {
        if (!origem.isValid())
            continue;
        // Each period begins where the one before ends.
        for (QDate inicio = origem; inicio <= hoje; inicio = inicio.addMonths(12)) {
            const quint64 k = chave(colaborador, inicio);
            if (!existentes.contains(k)) {
                existentes.insert(k);
                novos.push_back({colaborador, inicio});
            }
        }
    }
    return grava(db, novos);
}

} // namespace

int prcAtualizaFeriasEmpresa(Database& db, int EmpresaID)
{
    platform::db::Transaction t(db);
    const int gravados = geraPeriodos(db, EmpresaID, db.serverNow().date(), QString(), {});
    t.commit();
    return gravados;
}

int prcAtualizaFeriasColaborador(Database& db, int EmpresaID, qint64 ColaboradorID)
{
    platform::db::Transaction t(db);
    const int gravados = geraPeriodos(db, EmpresaID, db.serverNow().date(), QStringLiteral("CAR.ColaboradorID = :Pessoa"),
                                      {{QStringLiteral("Pessoa"), ColaboradorID}});
    t.commit();
    return gravados;
}

int AtualizaFeriasDoDia(Database& db, int EmpresaID, QDate hoje)
{
    platform::db::Transaction t(db);
    if (!hoje.isValid())
        hoje = db.serverNow().date();
    const Params empresa{{QStringLiteral("EmpresaID"), EmpresaID}};
    const QDate desde =
        Database::toDate(db.scalar(QStringLiteral("select DataAtualizacao from FeriasAtualizacao where EmpresaID = :EmpresaID"), empresa));
    if (desde.isValid() && desde == hoje) {
        t.commit();
        return 0;
    }
    int gravados = 0;
    if (!desde.isValid() || desde > hoje || desde.daysTo(hoje) > 366) {
        // Never brought up to date, a year ago, or a date after today (the clock was put
        // back): the whole company.
        gravados = geraPeriodos(db, EmpresaID, hoje, QString(), {});
    } else {
        // A period begins on the month and day of its count start (one counted from 29
        // February goes on from 28 February: each begins 12 months after the one before),
        // so only the people whose count start falls on a day since the last update may
        // lack one; a count start still to come is found on its own day.
        QList<std::pair<int, int>> faixas = platform::db::Dialect::monthDayRanges(desde.addDays(1), hoje);
        const bool fevereiro28 = std::any_of(faixas.begin(), faixas.end(), [](const auto& f) { return f.first <= 228 && f.second >= 228; });
        if (fevereiro28)
            faixas.append({229, 229});
        const QString chave = db.dialect().monthDayKey(QStringLiteral("CAR.DataInicioFerias"));
        QStringList termos;
        Params valores;
        for (int i = 0; i < faixas.size(); ++i) {
            termos << QStringLiteral("%1 between :De%2 and :Ate%2").arg(chave).arg(i);
            valores.insert(QStringLiteral("De%1").arg(i), faixas[i].first);
            valores.insert(QStringLiteral("Ate%1").arg(i), faixas[i].second);
        }
        gravados = geraPeriodos(db, EmpresaID, hoje, QLatin1Char('(') + termos.join(QStringLiteral(" or ")) + QLatin1Char(')'), valores);
    }
    db.execute(QStringLiteral("insert into FeriasAtualizacao (EmpresaID, DataAtualizacao) values (:EmpresaID, :Hoje) "
                              "on conflict (EmpresaID) do update set DataAtualizacao = :Hoje"),
               {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Hoje"), hoje}});
    t.commit();
    return gravados;
}

} // namespace hosted
