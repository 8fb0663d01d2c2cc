#include "shell/uDashboard.h"

#include "core/calendario/uEventosCalendario.h"
#include "core/uValores.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <functional>

using platform::db::Database;
using platform::db::Params;

namespace dashboard {

namespace {

constexpr int kDiasCalendario = 30;

// The first row of a statement that always answers one.
QSqlRecord umaLinha(Database& db, const QString& sql, const Params& p)
{
    const QList<QSqlRecord> r = db.records(sql, p);
    return r.isEmpty() ? QSqlRecord() : r.first();
}

QDateTime inicioDoDia(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

int chaveMesDia(const QDate& d)
{
    return d.month() * 100 + d.day();
}

// The month-and-day keys an anniversary must have to fall on `dia` (DiasMesAniversario as keys).
QList<int> chavesDoDia(const QDate& dia)
{
    QList<int> r;
    for (const QString& md : DiasMesAniversario(dia))
        r << md.left(2).toInt() * 100 + md.mid(3).toInt();
    return r;
}

// The people of a statement counted over each key range of the days from `de` to `ate`
// (Dialect::monthDayRanges): `sql` holds "%1" for the key condition, which binds
// :ChaveDe and :ChaveAte (without `chave`, `sql` binds them itself). One statement per
// range, so that each reads its part of the anniversary index.
int contaPorFaixas(Database& db, const QString& sql, Params p, const QDate& de, const QDate& ate, const QString& chave = {})
{
    const QString comando = chave.isEmpty() ? sql : sql.arg(chave + QStringLiteral(" between :ChaveDe and :ChaveAte"));
    int n = 0;
    for (const auto& [primeira, ultima] : platform::db::Dialect::monthDayRanges(de, ate)) {
        p.insert(QStringLiteral("ChaveDe"), primeira);
        p.insert(QStringLiteral("ChaveAte"), ultima);
        n += InteiroDe(db.scalar(comando, p));
    }
    return n;
}

} // namespace

QStringList DiasMesAniversario(const QDate& dia)
{
    QStringList r{dia.toString(QStringLiteral("MM-dd"))};
    if (dia.month() == 2 && dia.day() == 28 && !QDate::isLeapYear(dia.year()))
        r << QStringLiteral("02-29");
    return r;
}

Colaboradores ContaColaboradores(Database& db, int EmpresaID, const QDate& hoje)
{
    // The open periods are the company's count the database keeps (PainelEmpresa); the
    // others a range of an index: the terminations by (EmpresaID, DataRescisao, …), the
    // admissions by (EmpresaID, DataAdmissao).
    const QSqlRecord r = umaLinha(
        db,
        QStringLiteral("select (select Admitidos from PainelEmpresa where EmpresaID = :EmpresaID),"
                       " (select count(*) from ColaboradorAdmissaoRescisao where EmpresaID = :EmpresaID and DataRescisao >= :Menos30),"
                       " (select count(*) from ColaboradorAdmissaoRescisao where EmpresaID = :EmpresaID"
                       "  and DataAdmissao >= :Menos45 and DataAdmissao <= :Hoje),"
                       " (select count(*) from ColaboradorAdmissaoRescisao where EmpresaID = :EmpresaID"
                       "  and DataAdmissao >= :Menos90 and DataAdmissao <= :Hoje)"),
        {{QStringLiteral("EmpresaID"), EmpresaID},
         {QStringLiteral("Hoje"), hoje},
         {QStringLiteral("Menos30"), hoje.addDays(-30)},
         {QStringLiteral("Menos45"), hoje.addDays(-45)},
         {QStringLiteral("Menos90"), hoje.addDays(-90)}});
    return {InteiroDe(r.value(0)), InteiroDe(r.value(1)), InteiroDe(r.value(2)), InteiroDe(r.value(3))};
}

Avaliacoes ContaAvaliacoes(Database& db, int EmpresaID, const QDate& hoje)
{
    const QSqlRecord r = umaLinha(
        db,
        QStringLiteral("select (select count(*) from Avaliacao where EmpresaID = :EmpresaID and Iniciado = 1),"
                       " (select count(*) from AvaliacaoCampanha AC join Avaliacao A on A.AvaliacaoID = AC.AvaliacaoID"
                       "  where A.EmpresaID = :EmpresaID and AC.DataInicio >= :Menos30 and AC.DataInicio < :Hoje)"),
        {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Hoje"), hoje}, {QStringLiteral("Menos30"), hoje.addDays(-30)}});
    return {InteiroDe(r.value(0)), InteiroDe(r.value(1))};
}

QString SqlAniversariosEmpresa(const platform::db::Dialect& d)
{
    // Open periods by the admission key (the index holds the person too); the person's own
    // company and flag from the row the database keeps for each hired person (a person with
    // an open period of the company, of the company, is hired). The index is named on
    // SQLite: with statistics it would read the company's open periods by (EmpresaID,
    // DataRescisao), all of them, for the few of a week.
    // (SQLite keeps one average per index column, so the many NULLs of DataRescisao look as
    // rare as any date; the servers' statistics see them.)
    const QString indice = d.backend() == platform::db::Backend::SQLite
                               ? QStringLiteral(" indexed by IX_ColaboradorAdmissaoRescisao_MesDiaAdmissao")
                               : QString();
    return QStringLiteral("select count(*) from ColaboradorAdmissaoRescisao P") + indice
           + QStringLiteral(" cross join PainelColaborador C where C.ColaboradorID = P.ColaboradorID and P.EmpresaID = :EmpresaID"
                            " and P.DataRescisao is null and P.DataAdmissao is not null and ")
           + d.monthDayKey(QStringLiteral("P.DataAdmissao"))
           + QStringLiteral(" between :ChaveDe and :ChaveAte and C.EmpresaID = :EmpresaID and C.Rejeitado = 0");
}

Aniversarios ContaAniversarios(Database& db, int EmpresaID, const QDate& hoje)
{
    // The anniversary is the one of this year: only days of this year, 1 to 7 days ago.
    const QDate de = std::max(hoje.addDays(-7), QDate(hoje.year(), 1, 1));
    const QDate ate = hoje.addDays(-1);
    if (ate < de)
        return {};
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}};
    Aniversarios a;
    // Hired people of the company: the counts per birthday key the database keeps
    // (PainelAniversario 'N', from PainelColaborador), a range of keys.
    a.nascimento7 = contaPorFaixas(db,
                                   QStringLiteral("select sum(Qtd) from PainelAniversario where EmpresaID = :EmpresaID"
                                                  " and Tipo = 'N' and Rejeitado = 0 and %1"),
                                   p, de, ate, QStringLiteral("MesDia"));
    a.empresa7 = contaPorFaixas(db, SqlAniversariosEmpresa(db.dialect()), p, de, ate);
    return a;
}

Estoque ContaEstoque(Database& db, int EmpresaID, const QDate& hoje)
{
    // The balance counts every movement whatever its date; an item without any is at 0.
    // The movements of the last 7 days are a range of the date's index, each with its item
    // (the cross join keeps SQLite from reading every movement of each of the company's items).
    const QSqlRecord r = umaLinha(
        db,
        QStringLiteral("select (select count(*) from EstoqueItem I where I.EmpresaID = :EmpresaID and I.EstoqueMinimo >"
                       "  COALESCE((select sum(case when O.Operacao = 'E' then O.Qtd else -O.Qtd end) from EstoqueItemOperacao O"
                       "            where O.EstoqueItemID = I.EstoqueItemID), 0)),"
                       " (select count(*) from EstoqueItemOperacao O cross join EstoqueItem I"
                       "  where I.EstoqueItemID = O.EstoqueItemID and I.EmpresaID = :EmpresaID"
                       "  and O.DataHora >= :Menos7 and O.DataHora < :Hoje)"),
        {{QStringLiteral("EmpresaID"), EmpresaID},
         {QStringLiteral("Hoje"), inicioDoDia(hoje)},
         {QStringLiteral("Menos7"), inicioDoDia(hoje.addDays(-7))}});
    return {InteiroDe(r.value(0)), InteiroDe(r.value(1))};
}

Ocorrencias ContaOcorrencias(Database& db, int EmpresaID, const QDate& hoje)
{
    // By the registration's day, not the occurrence's: the company's days the database
    // keeps (PainelOcorrenciaDia), one row per day of the window.
    const QSqlRecord r = umaLinha(
        db,
        QStringLiteral("select sum(case when Data >= :Menos7 then Qtd else 0 end), sum(Qtd) from PainelOcorrenciaDia"
                       " where EmpresaID = :EmpresaID and Tipo = 'C' and Data >= :Menos30 and Data <= :Hoje"),
        {{QStringLiteral("EmpresaID"), EmpresaID},
         {QStringLiteral("Hoje"), hoje},
         {QStringLiteral("Menos7"), hoje.addDays(-7)},
         {QStringLiteral("Menos30"), hoje.addDays(-30)}});
    return {InteiroDe(r.value(0)), InteiroDe(r.value(1))};
}

QList<int> EventosPorDia(Database& db, int EmpresaID, const QDate& primeiroDia)
{
    const QDate ultimoDia = primeiroDia.addDays(kDiasCalendario - 1);
    const platform::db::Dialect& d = db.dialect();
    const Params periodo{{QStringLiteral("EmpresaID"), EmpresaID},
                         {QStringLiteral("De"), primeiroDia},
                         {QStringLiteral("Ate"), ultimoDia}};
    // Counts by month-and-day key over the window's key ranges (one statement per range).
    const auto porChave = [&](const QString& sql, const QString& chave, const std::function<void(const QSqlQuery&)>& linha) {
        Params p = periodo;
        for (const auto& [primeira, ultima] : platform::db::Dialect::monthDayRanges(primeiroDia, ultimoDia)) {
            p.insert(QStringLiteral("ChaveDe"), primeira);
            p.insert(QStringLiteral("ChaveAte"), ultima);
            QSqlQuery q = db.query(sql.arg(chave), p);
            while (q.next())
                linha(q);
        }
    };

    // Admission anniversaries (open periods) and birthdays of hired people (the rejected too)
    // by month and day: the counts per key the database keeps (PainelAniversario 'A' and 'N').
    QHash<int, int> admissoes, admissoesNoPeriodo, nascimentos;
    porChave(QStringLiteral("select %1, Tipo, sum(Qtd) from PainelAniversario where EmpresaID = :EmpresaID"
                            " and Tipo in ('A', 'N') and %1 between :ChaveDe and :ChaveAte group by %1, Tipo"),
             QStringLiteral("MesDia"), [&](const QSqlQuery& q) {
                 (q.value(1).toString().trimmed() == QLatin1String("A") ? admissoes : nascimentos)[q.value(0).toInt()] +=
                     InteiroDe(q.value(2));
             });
    // Those admitted on a day of the window itself (the anniversary's own year) are told apart,
    // to be left out on that day: a range of the admission dates.
    {
        QSqlQuery q = db.query(QStringLiteral("select %1, count(*) from ColaboradorAdmissaoRescisao P where P.EmpresaID = :EmpresaID"
                                              " and P.DataRescisao is null and P.DataAdmissao >= :De and P.DataAdmissao <= :Ate"
                                              " group by %1")
                                   .arg(d.monthDayKey(QStringLiteral("P.DataAdmissao"))),
                               periodo);
        while (q.next())
            admissoesNoPeriodo[q.value(0).toInt()] += InteiroDe(q.value(1));
    }

    // Dated rows of the window: training dates, holidays, occurrences.
    QHash<QDate, int> datados;
    // Holidays as the calendar shows them for the head office and every branch.
    const QString feriados = CondicaoFeriados(
        QStringLiteral("F"), QStringLiteral("select EmpresaID from Empresa where EmpresaID = :EmpresaID or EmpresaMatrizID = :EmpresaID"));
    for (const QString& sql :
         {QStringLiteral("select TD.Data, count(*) from TreinamentoData TD join Treinamento T on T.TreinamentoID = TD.TreinamentoID"
                         " where T.EmpresaID = :EmpresaID and TD.Data >= :De and TD.Data <= :Ate group by TD.Data"),
          QStringLiteral("select F.Data, count(*) from Feriado F where F.EmpresaID = :EmpresaID and F.Data >= :De and F.Data <= :Ate"
                         " and %1 group by F.Data")
              .arg(feriados),
          // Occurrences by the day they happened, as the database counts them per day.
          QStringLiteral("select Data, Qtd from PainelOcorrenciaDia where EmpresaID = :EmpresaID and Tipo = 'O'"
                         " and Data >= :De and Data <= :Ate")}) {
        QSqlQuery q = db.query(sql, periodo);
        while (q.next())
            datados[Database::toDate(q.value(0))] += InteiroDe(q.value(1));
    }

    QList<int> porDia;
    for (int i = 0; i < kDiasCalendario; ++i) {
        const QDate dia = primeiroDia.addDays(i);
        int n = datados.value(dia);
        const QList<int> chaves = chavesDoDia(dia);
        for (int chave : chaves) {
            n += nascimentos.value(chave);
            n += admissoes.value(chave);
        }
        // Admitted on this very day: its own year. (The window is shorter than a year, so an
        // admission inside it with the day's month and day is on the day.)
        n -= admissoesNoPeriodo.value(chaveMesDia(dia));
        porDia << n;
    }
    return porDia;
}

Calendario ContaCalendario(Database& db, int EmpresaID, const QDate& primeiroDia)
{
    const QList<int> porDia = EventosPorDia(db, EmpresaID, primeiroDia);
    Calendario c;
    for (int i = 0; i < porDia.size(); ++i) {
        if (i == 0)
            c.hoje += porDia.at(i);
        if (i < 7)
            c.dias7 += porDia.at(i);
        c.dias30 += porDia.at(i);
    }
    return c;
}

MedicinaOcupacional ContaMedicinaOcupacional(Database& db, int EmpresaID, const QDate& hoje)
{
    // Expiry = DataRealizado + DiasValidade: for each type of the company with a validity,
    // an exam expires within 30 days when it was done from today - DiasValidade to 30 days
    // later, and has expired when it was done before that; it was renewed in the last 30
    // days when its new date (a renewal recorded) is one of them. Each is a range of the
    // days the database keeps per type (PainelExameDia, exams per day done;
    // PainelRenovacaoDia, renewals per day of the new date), not of every exam or renewal.
    Params p{{QStringLiteral("Hoje"), hoje}, {QStringLiteral("Menos30"), hoje.addDays(-30)}};
    QStringList aVencer, vencidos, renovados;
    const QList<QSqlRecord> tipos = db.records(QStringLiteral("select MedicinaOcupacionalID, DiasValidade from MedicinaOcupacional "
                                                              "where EmpresaID = :EmpresaID and DiasValidade > 0"),
                                               {{QStringLiteral("EmpresaID"), EmpresaID}});
    for (int i = 0; i < tipos.size(); ++i) {
        const QString n = QString::number(i);
        const QDate limite = hoje.addDays(-tipos[i].value(1).toInt());
        p.insert(QStringLiteral("Tipo") + n, tipos[i].value(0));
        p.insert(QStringLiteral("Limite") + n, limite);
        p.insert(QStringLiteral("LimiteMais") + n, limite.addDays(31));
        aVencer << QStringLiteral("(select coalesce(sum(D.Qtd), 0) from PainelExameDia D where D.MedicinaOcupacionalID = :Tipo%1"
                                  " and D.Data >= :Limite%1 and D.Data < :LimiteMais%1)")
                       .arg(n);
        vencidos << QStringLiteral("(select coalesce(sum(D.Qtd), 0) from PainelExameDia D where D.MedicinaOcupacionalID = :Tipo%1"
                                   " and D.Data < :Limite%1)")
                        .arg(n);
        renovados << QStringLiteral("(select coalesce(sum(R.Qtd), 0) from PainelRenovacaoDia R where R.MedicinaOcupacionalID = :Tipo%1"
                                    " and R.Data >= :Menos30 and R.Data <= :Hoje)")
                         .arg(n);
    }
    if (tipos.isEmpty())
        return {};
    const QSqlRecord r = umaLinha(db,
                                  QStringLiteral("select %1, %2, %3")
                                      .arg(aVencer.join(QStringLiteral(" + ")), vencidos.join(QStringLiteral(" + ")),
                                           renovados.join(QStringLiteral(" + "))),
                                  p);
    return {InteiroDe(r.value(0)), InteiroDe(r.value(1)), InteiroDe(r.value(2))};
}

Equipes ContaEquipes(Database& db, int EmpresaID)
{
    // The hired people in no team: the company's count the database keeps (PainelEmpresa,
    // from the rows of PainelColaborador, which follow the periods and the team memberships).
    const QSqlRecord r = umaLinha(
        db,
        QStringLiteral("select (select count(*) from Equipe where EmpresaID = :EmpresaID),"
                       " (select SemEquipe from PainelEmpresa where EmpresaID = :EmpresaID)"),
        {{QStringLiteral("EmpresaID"), EmpresaID}});
    return {InteiroDe(r.value(0)), InteiroDe(r.value(1))};
}

} // namespace dashboard
