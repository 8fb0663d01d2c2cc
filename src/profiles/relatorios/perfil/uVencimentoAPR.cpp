/*
 * Finds whose latest profile analysis expires in a chosen window and prepares the rows for
 * printing. Carrega turns the window into a date range one year back, lets the database pick each
 * person's latest analysis inside it, and groups the result by the month of that analysis.
 * FaltamDias gives the signed distance to the anniversary; Status and OrdenaPessoas work from it.
 * The caller passes the same hoje to the title and the query so that they agree.
 */
#include "uVencimentoAPR.h"

#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include <QCollator>
#include "platform/db/Database.h"

#include <QMap>
#include <QSqlRecord>

#include <algorithm>

namespace vencimentoapr {

QString TituloRelatorio(Janela janela, const QDate& hoje)
{
    switch (janela) {
    case Janela::Vencidas: return QStringLiteral("APR Vencidas");
    case Janela::EsteMes:
        return QStringLiteral("APR com vencimento em ") + RetornaNomeMes(hoje.month()) + QLatin1Char('/') + QString::number(hoje.year());
    case Janela::EsteAno: return QStringLiteral("APR com vencimento em ") + QString::number(hoje.year());
    }
    return {};
}

// Restam has no sign, so Venceu must be asked first: FaltamDias -3 gives "Venceu a 3 dia(s)", 3
// gives "Vence em 3 dia(s)".
QString Pessoa::Status() const
{
    if (Venceu())
        return QStringLiteral("Venceu a ") + QString::number(Restam()) + QStringLiteral(" dia(s)");
    if (Restam() == 0)
        return QStringLiteral("Vence hoje");
    return QStringLiteral("Vence em ") + QString::number(Restam()) + QStringLiteral(" dia(s)");
}

// Counts to the same calendar day one year later: an analysis of 10 March 2024 seen on 5 March
// 2025 gives 5, on 12 March 2025 gives -2.
int FaltamDias(const QDate& realizadoEm, const QDate& hoje)
{
    return int(hoje.daysTo(realizadoEm.addYears(1)));
}

void OrdenaPessoas(QList<Pessoa>& pessoas)
{
    const QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(pessoas.begin(), pessoas.end(), [&](const Pessoa& a, const Pessoa& b) {
        // Compares distance without its sign, so in a group that mixes both, 2 days past and 2
        // days left tie and the name decides.
        if (a.Restam() != b.Restam())
            return a.Restam() < b.Restam();
        return collator.compare(a.Nome, b.Nome) < 0;
    });
}

namespace {

QString textoVencimentoAPR(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

} // namespace

QList<Grupo> Carrega(platform::db::Database& db, int EmpresaID, Janela janela, const QDate& hoje)
{
    // The window as a range of the latest RealizadoEm: [inicio, fim).
    QDate inicio, fim;
    const int ano = hoje.year() - 1;
    switch (janela) {
    // inicio stays invalid, which means no lower bound. With hoje 10 March 2025, fim is 10 March
    // 2024, so 9 March 2024 is the last day taken.
    case Janela::Vencidas:
        // More than 365 calendar days between the analysis's day and today.
        fim = hoje.addDays(-365);
        break;
    // The whole month is taken, days already past included: hoje 10 March 2025 gives 1 March 2024
    // up to, not including, 1 April 2024.
    case Janela::EsteMes:
        inicio = QDate(ano, hoje.month(), 1);
        fim = inicio.addMonths(1);
        break;
    // Starts after the current month, which EsteMes covers: hoje 10 March 2025 gives 1 April 2024
    // up to, not including, 1 January 2025.
    case Janela::EsteAno:
        inicio = QDate(ano, hoje.month(), 1).addMonths(1);
        fim = QDate(ano + 1, 1, 1);
        break;
    }
    // In December EsteAno starts on the very day it ends, 1 January, so there is nothing to query.
    // Vencidas passes because its inicio is invalid.
    if (inicio.isValid() && inicio >= fim)
        return {};
    // The latest analysis per person is taken from the company's analyses first (the index
    // on EmpresaID, ColaboradorID, RealizadoEm), then joined with the employed people:
    // grouping the joined rows instead makes SQLite read them quadratically.
    QString janelaSql = QStringLiteral("max(H.RealizadoEm) < :Fim");
    platform::db::Params params{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Fim"), textoVencimentoAPR(fim)}};
    if (inicio.isValid()) {
        janelaSql += QStringLiteral(" and max(H.RealizadoEm) >= :Inicio");
        params.insert(QStringLiteral("Inicio"), textoVencimentoAPR(inicio));
    }
    // The window is tested in "having", after the latest date is known. A "where" on RealizadoEm
    // would list a person by an older analysis although a newer one falls outside the window.
    const QString sql = QStringLiteral(
                            "select C.ColaboradorID, C.Nome, U.RealizadoEm from (select H.ColaboradorID, max(H.RealizadoEm) as RealizadoEm "
                            "from HistoricoAPR H where H.EmpresaID = :EmpresaID and H.ColaboradorID is not null "
                            "group by H.ColaboradorID having ")
        + janelaSql + QStringLiteral(") U join Colaborador C on C.ColaboradorID = U.ColaboradorID where ")
        + CondicaoColaboradorEmpregado(QStringLiteral("C"));

    // The map iterates by ascending key, so groups come out oldest month first: 202312 before
    // 202401.
    QMap<int, Grupo> grupos; // by year * 100 + month
    for (const QSqlRecord& r : db.records(sql, params)) {
        Pessoa p;
        p.ColaboradorID = r.value(0).toInt();
        p.Nome = r.value(1).toString();
        p.RealizadoEm = platform::db::Database::toDateTime(r.value(2));
        const QDate dia = p.RealizadoEm.date();
        p.FaltamDias = FaltamDias(dia, hoje);
        const int chave = dia.year() * 100 + dia.month();
        auto it = grupos.find(chave);
        if (it == grupos.end()) {
            Grupo g;
            g.NumMes = dia.month();
            g.Ano = dia.year();
            // Ano keeps the analysis's year while this title shows the later one: 15 March 2023 is
            // headed with 2024.
            switch (janela) {
            // The year 365 days after the analysis (1 January of a leap year stays in that year).
            case Janela::Vencidas: g.Titulo = RetornaNomeMes(g.NumMes) + QStringLiteral(" de ") + QString::number(dia.addDays(365).year()); break;
            case Janela::EsteMes: g.Titulo = QStringLiteral("Vencimento este mês"); break;
            case Janela::EsteAno: g.Titulo = RetornaNomeMes(g.NumMes); break;
            }
            it = grupos.insert(chave, g);
        }
        it->Pessoas.append(p);
    }
    QList<Grupo> resultado;
    for (Grupo& g : grupos) {
        OrdenaPessoas(g.Pessoas);
        resultado.append(std::move(g));
    }
    return resultado;
}

} // namespace vencimentoapr
