#include "shell/uDashboard.h"

#include "core/calendario/uEventosCalendario.h"
#include "core/uSituacaoColaborador.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

using platform::db::Database;
using platform::db::Params;

namespace dashboard {

namespace {

constexpr int kDiasCalendario = 30;

int inteiro(const QVariant& v)
{
    return v.isNull() ? 0 : v.toInt();
}

// The first row of a statement that always answers one.
QSqlRecord umaLinha(Database& db, const QString& sql, const Params& p)
{
    const QList<QSqlRecord> r = db.records(sql, p);
    return r.isEmpty() ? QSqlRecord() : r.first();
}

// ":md0, :md1, …" for the texts, bound into `p`. Names come from code.
QString lista(const QStringList& textos, Params& p)
{
    QStringList marcas;
    for (int i = 0; i < textos.size(); ++i) {
        const QString nome = QStringLiteral("md%1").arg(i);
        marcas << QLatin1Char(':') + nome;
        p.insert(nome, textos.at(i));
    }
    return marcas.join(QStringLiteral(", "));
}

QDateTime inicioDoDia(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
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
    // Periods of the company, read from its covering index.
    const QSqlRecord r = umaLinha(
        db,
        QStringLiteral("select sum(case when DataRescisao is null then 1 else 0 end),"
                       " sum(case when DataRescisao >= :Menos30 then 1 else 0 end),"
                       " sum(case when DataAdmissao >= :Menos45 and DataAdmissao <= :Hoje then 1 else 0 end),"
                       " sum(case when DataAdmissao >= :Menos90 and DataAdmissao <= :Hoje then 1 else 0 end)"
                       " from ColaboradorAdmissaoRescisao where EmpresaID = :EmpresaID"),
        {{QStringLiteral("EmpresaID"), EmpresaID},
         {QStringLiteral("Hoje"), hoje},
         {QStringLiteral("Menos30"), hoje.addDays(-30)},
         {QStringLiteral("Menos45"), hoje.addDays(-45)},
         {QStringLiteral("Menos90"), hoje.addDays(-90)}});
    return {inteiro(r.value(0)), inteiro(r.value(1)), inteiro(r.value(2)), inteiro(r.value(3))};
}

Avaliacoes ContaAvaliacoes(Database& db, int EmpresaID, const QDate& hoje)
{
    const QSqlRecord r = umaLinha(
        db,
        QStringLiteral("select (select count(*) from Avaliacao where EmpresaID = :EmpresaID and Iniciado = 1),"
                       " (select count(*) from AvaliacaoCampanha AC join Avaliacao A on A.AvaliacaoID = AC.AvaliacaoID"
                       "  where A.EmpresaID = :EmpresaID and AC.DataInicio >= :Menos30 and AC.DataInicio < :Hoje)"),
        {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Hoje"), hoje}, {QStringLiteral("Menos30"), hoje.addDays(-30)}});
    return {inteiro(r.value(0)), inteiro(r.value(1))};
}

Aniversarios ContaAniversarios(Database& db, int EmpresaID, const QDate& hoje)
{
    // The anniversary is the one of this year: only days of this year, 1 to 7 days ago.
    QStringList dias;
    for (int n = 1; n <= 7; ++n) {
        const QDate d = hoje.addDays(-n);
        if (d.year() == hoje.year())
            dias << DiasMesAniversario(d);
    }
    if (dias.isEmpty())
        return {};
    Params p{{QStringLiteral("EmpresaID"), EmpresaID}};
    const QString em = lista(dias, p);
    const platform::db::Dialect& d = db.dialect();
    const QSqlRecord r = umaLinha(
        db,
        QStringLiteral("select (select count(*) from Colaborador C where %1 and C.DataNascimento is not null and %2 in (%4)),"
                       " (select count(*) from Colaborador C join ColaboradorAdmissaoRescisao P on P.ColaboradorID = C.ColaboradorID"
                       "  where C.EmpresaID = :EmpresaID and COALESCE(C.Rejeitado, 0) = 0 and P.EmpresaID = :EmpresaID"
                       "  and P.DataRescisao is null and P.DataAdmissao is not null and %3 in (%4))")
            .arg(CondicaoSituacao(SituacaoColaborador::Contratados), d.monthDay(QStringLiteral("C.DataNascimento")),
                 d.monthDay(QStringLiteral("P.DataAdmissao")), em),
        p);
    return {inteiro(r.value(0)), inteiro(r.value(1))};
}

Estoque ContaEstoque(Database& db, int EmpresaID, const QDate& hoje)
{
    // The balance counts every movement whatever its date; an item without any is at 0.
    const QSqlRecord r = umaLinha(
        db,
        QStringLiteral("select (select count(*) from EstoqueItem I where I.EmpresaID = :EmpresaID and I.EstoqueMinimo >"
                       "  COALESCE((select sum(case when O.Operacao = 'E' then O.Qtd else -O.Qtd end) from EstoqueItemOperacao O"
                       "            where O.EstoqueItemID = I.EstoqueItemID), 0)),"
                       " (select count(*) from EstoqueItemOperacao O join EstoqueItem I on I.EstoqueItemID = O.EstoqueItemID"
                       "  where I.EmpresaID = :EmpresaID and O.DataHora >= :Menos7 and O.DataHora < :Hoje)"),
        {{QStringLiteral("EmpresaID"), EmpresaID},
         {QStringLiteral("Hoje"), inicioDoDia(hoje)},
         {QStringLiteral("Menos7"), inicioDoDia(hoje.addDays(-7))}});
    return {inteiro(r.value(0)), inteiro(r.value(1))};
}

Ocorrencias ContaOcorrencias(Database& db, int EmpresaID, const QDate& hoje)
{
    // By the registration's date, not the occurrence's.
    const QSqlRecord r = umaLinha(
        db,
        QStringLiteral("select sum(case when CO.DataCadastro >= :Menos7 then 1 else 0 end), count(*)"
                       " from ColaboradorOcorrencia CO join Colaborador C on C.ColaboradorID = CO.ColaboradorID"
                       " where C.EmpresaID = :EmpresaID and CO.DataCadastro >= :Menos30 and CO.DataCadastro < :Amanha"),
        {{QStringLiteral("EmpresaID"), EmpresaID},
         {QStringLiteral("Amanha"), inicioDoDia(hoje.addDays(1))},
         {QStringLiteral("Menos7"), inicioDoDia(hoje.addDays(-7))},
         {QStringLiteral("Menos30"), inicioDoDia(hoje.addDays(-30))}});
    return {inteiro(r.value(0)), inteiro(r.value(1))};
}

QList<int> EventosPorDia(Database& db, int EmpresaID, const QDate& primeiroDia)
{
    const QDate ultimoDia = primeiroDia.addDays(kDiasCalendario - 1);
    QStringList dias;
    for (int i = 0; i < kDiasCalendario; ++i)
        for (const QString& md : DiasMesAniversario(primeiroDia.addDays(i)))
            if (!dias.contains(md))
                dias << md;
    const platform::db::Dialect& d = db.dialect();
    const Params periodo{{QStringLiteral("EmpresaID"), EmpresaID},
                         {QStringLiteral("De"), primeiroDia},
                         {QStringLiteral("Ate"), ultimoDia}};

    // Admission anniversaries by month and day; those admitted on a day of the window itself
    // (the anniversary's own year) are told apart, to be left out on that day.
    QHash<QString, int> admissoes, admissoesNoPeriodo, nascimentos;
    {
        Params p = periodo;
        const QString em = lista(dias, p);
        QSqlQuery q = db.query(
            QStringLiteral("select %1, count(*), sum(case when P.DataAdmissao >= :De and P.DataAdmissao <= :Ate then 1 else 0 end)"
                           " from ColaboradorAdmissaoRescisao P where P.EmpresaID = :EmpresaID and P.DataRescisao is null"
                           " and P.DataAdmissao is not null and %1 in (%2) group by %1")
                .arg(d.monthDay(QStringLiteral("P.DataAdmissao")), em),
            p);
        while (q.next()) {
            admissoes.insert(q.value(0).toString(), inteiro(q.value(1)));
            admissoesNoPeriodo.insert(q.value(0).toString(), inteiro(q.value(2)));
        }
    }
    {
        Params p{{QStringLiteral("EmpresaID"), EmpresaID}};
        const QString em = lista(dias, p);
        OpcoesSituacao todos;
        todos.incluiRejeitados = true;
        QSqlQuery q = db.query(QStringLiteral("select %1, count(*) from Colaborador C where %2 and %1 in (%3) group by %1")
                                   .arg(d.monthDay(QStringLiteral("C.DataNascimento")),
                                        CondicaoSituacao(SituacaoColaborador::Contratados, todos), em),
                               p);
        while (q.next())
            nascimentos.insert(q.value(0).toString(), inteiro(q.value(1)));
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
          QStringLiteral("select CO.DataOcorrencia, count(*) from ColaboradorOcorrencia CO join Colaborador C on C.ColaboradorID = CO.ColaboradorID"
                         " where C.EmpresaID = :EmpresaID and CO.DataOcorrencia >= :De and CO.DataOcorrencia <= :Ate group by CO.DataOcorrencia")}) {
        QSqlQuery q = db.query(sql, periodo);
        while (q.next())
            datados[Database::toDate(q.value(0))] += inteiro(q.value(1));
    }

    QList<int> porDia;
    for (int i = 0; i < kDiasCalendario; ++i) {
        const QDate dia = primeiroDia.addDays(i);
        int n = datados.value(dia);
        const QStringList mds = DiasMesAniversario(dia);
        for (const QString& md : mds) {
            n += nascimentos.value(md);
            n += admissoes.value(md);
        }
        // Admitted on this very day: its own year. (The window is shorter than a year, so an
        // admission inside it with the day's month and day is on the day.)
        n -= admissoesNoPeriodo.value(mds.first());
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
    // Expiry = DataRealizado + DiasValidade, so the days from DataRealizado to today against
    // DiasValidade say where the expiry lies: expired when more, within 30 days from
    // DiasValidade - 30 to DiasValidade.
    const QString dias = db.dialect().daysBetween(QStringLiteral("E.DataRealizado"), QStringLiteral(":Hoje"));
    const QSqlRecord r = umaLinha(
        db,
        QStringLiteral("select (select sum(case when %1 <= M.DiasValidade and %1 >= M.DiasValidade - 30 then 1 else 0 end)"
                       "         from MedicinaOcupacionalExam E join MedicinaOcupacional M"
                       "           on M.MedicinaOcupacionalID = E.MedicinaOcupacionalID"
                       "        where M.EmpresaID = :EmpresaID and M.DiasValidade > 0 and E.DataRealizado is not null),"
                       " (select sum(case when %1 > M.DiasValidade then 1 else 0 end)"
                       "    from MedicinaOcupacionalExam E join MedicinaOcupacional M"
                       "      on M.MedicinaOcupacionalID = E.MedicinaOcupacionalID"
                       "   where M.EmpresaID = :EmpresaID and M.DiasValidade > 0 and E.DataRealizado is not null),"
                       " (select count(*) from MedicinaOcupacionalExamLog L"
                       "    join MedicinaOcupacionalExam E on E.MedicinaOcupacionalExamID = L.MedicinaOcupacionalExamID"
                       "    join MedicinaOcupacional M on M.MedicinaOcupacionalID = E.MedicinaOcupacionalID"
                       "   where M.EmpresaID = :EmpresaID and M.DiasValidade > 0 and L.DataNova >= :Menos30 and L.DataNova <= :Hoje)")
            .arg(dias),
        {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Hoje"), hoje}, {QStringLiteral("Menos30"), hoje.addDays(-30)}});
    return {inteiro(r.value(0)), inteiro(r.value(1)), inteiro(r.value(2))};
}

Equipes ContaEquipes(Database& db, int EmpresaID)
{
    // A person in any team is in one (EquipeMembro.ColaboradorID is never null).
    OpcoesSituacao todos;
    todos.incluiRejeitados = true;
    const QSqlRecord r = umaLinha(
        db,
        QStringLiteral("select (select count(*) from Equipe where EmpresaID = :EmpresaID),"
                       " (select count(*) from Colaborador C where %1"
                       "  and C.ColaboradorID not in (select EM.ColaboradorID from EquipeMembro EM))")
            .arg(CondicaoSituacao(SituacaoColaborador::Contratados, todos)),
        {{QStringLiteral("EmpresaID"), EmpresaID}});
    return {inteiro(r.value(0)), inteiro(r.value(1))};
}

} // namespace dashboard
