/*
 * Works out the dates, balance and texts of one vacation portion, and reads or inserts the rows
 * behind them. CalculaPeriodoGozo derives the vacation's end first, then the abono through
 * CalculaAbonoFim and the return day through CalculaDataRetorno. TextoConfirmacaoGozo and
 * InsereGozoFerias take such dates from a GozoFerias and recalculate none of them, so they must
 * agree with each other by then. The database functions filter on the company's key, and no state
 * is kept between calls.
 */
#include "personnel/ferias/FeriasGozo.h"

#include "core/Utils.h"
#include "platform/Error.h"
#include "platform/db/Database.h"

#include <QSet>
#include <QSqlRecord>

using platform::db::Database;

QDate CalculaDataRetorno(const QDate& FimGozo, bool PodeSabado)
{
    QDate retorno = FimGozo.addDays(1);
    // With PodeSabado false, a vacation ending on a Friday moves through Saturday and Sunday to
    // Monday; with it true, the Saturday stands. One ending on a Saturday returns on Monday either
    // way. An invalid date has dayOfWeek 0, so it skips the loop and comes back invalid.
    while (retorno.dayOfWeek() == Qt::Sunday || (retorno.dayOfWeek() == Qt::Saturday && !PodeSabado))
        retorno = retorno.addDays(1);
    return retorno;
}

QDate CalculaAbonoFim(const QDate& AbonoInicio, Abono abono, int DiasConceder, const QDate& InicioGozo)
{
    // Before a vacation with granted days the abono ends on its eve, and AbonoInicio is not read.
    if (abono == Abono::NoInicio && DiasConceder > 0)
        return InicioGozo.addDays(-1);
    if (abono == Abono::Sem)
        return {};
    // Both ends count, hence the minus one: an abono starting on the 1st ends on the 10th.
    return AbonoInicio.addDays(DiasAbono - 1);
}

DatasGozo CalculaPeriodoGozo(const QDate& Inicio, int DiasConceder, Abono abono, bool PodeSabado,
                             const QDate& AbonoInicioDigitado)
{
    DatasGozo d;
    // Both ends count: 20 days from 11 March end on 30 March. With 0 days the end is the day
    // before Inicio, which makes a NoFinal abono start on Inicio itself.
    d.GozoFim = Inicio.addDays(DiasConceder - 1);
    // NoInicio counts back from the vacation: for a start on 11 March the abono starts on 1 March.
    // The typed date is taken just when there are no granted days and it is valid. With Sem the
    // start stays invalid.
    if (abono == Abono::NoFinal)
        d.AbonoInicio = d.GozoFim.addDays(1);
    else if (abono == Abono::NoInicio)
        d.AbonoInicio = DiasConceder > 0 || !AbonoInicioDigitado.isValid() ? Inicio.addDays(-DiasAbono) : AbonoInicioDigitado;
    // Must follow the choice of AbonoInicio, which it may count from.
    d.AbonoFim = CalculaAbonoFim(d.AbonoInicio, abono, DiasConceder, Inicio);
    if (DiasConceder > 0)
        d.Retorno = CalculaDataRetorno(d.GozoFim, PodeSabado);
    return d;
}

int SaldoGozo(int SaldoOriginal, int DiasDescontar, int DiasConceder, int DiasAbonoPecuniario)
{
    // The result has no floor: 30 − 0 − 20 − 10 gives 0, and 30 − 5 − 20 − 10 gives −5.
    return SaldoOriginal - DiasDescontar - DiasConceder - DiasAbonoPecuniario;
}

// A portion without granted days is stored with null vacation dates, and null fails both date
// comparisons, so it never conflicts. For 10 to 20 March, a portion starting on the 20th conflicts
// and one starting on the 21st does not.
QList<ConflitoEquipe> ConflitosEquipe(Database& db, qint64 EmpresaID, qint64 ColaboradorID, const QDate& Inicio,
                                      const QDate& Fim)
{
    QList<ConflitoEquipe> out;
    if (!Inicio.isValid() || !Fim.isValid() || Fim < Inicio)
        return out;
    // Two periods overlap when each starts on or before the other's end.
    const auto linhas = db.records(
        QStringLiteral("select distinct C.ColaboradorID, C.Nome, E.Nome from ColaboradorFeriasGozo G "
                       "inner join ColaboradorFerias F on F.ColaboradorFeriasID = G.ColaboradorFeriasID "
                       "inner join Colaborador C on C.ColaboradorID = F.ColaboradorID "
                       "inner join EquipeMembro M on M.ColaboradorID = C.ColaboradorID "
                       "inner join Equipe E on E.EquipeID = M.EquipeID "
                       "where E.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID and C.ColaboradorID <> :ColaboradorID "
                       "and M.EquipeID in (select EquipeID from EquipeMembro where ColaboradorID = :ColaboradorID) "
                       "and G.PeriodoGozoInicio <= :Fim and G.PeriodoGozoFim >= :Inicio "
                       "order by E.Nome, C.Nome, C.ColaboradorID"),
        {{QStringLiteral("EmpresaID"), EmpresaID},
         {QStringLiteral("ColaboradorID"), ColaboradorID},
         {QStringLiteral("Inicio"), Inicio},
         {QStringLiteral("Fim"), Fim}});
    // "distinct" still gives a mate one row per shared team, because the team's name is part of
    // the row. The first row is kept, so the mate appears under the first shared team by name.
    QSet<qint64> vistos;
    for (const QSqlRecord& r : linhas) {
        const qint64 id = r.value(0).toLongLong();
        if (vistos.contains(id))
            continue;
        vistos.insert(id);
        out.push_back({id, r.value(1).toString(), r.value(2).toString()});
    }
    return out;
}

QDate InicioGozoSugerido(const QDate& FimAquisitivo, const QDate& Hoje)
{
    // A period ended on 31 May proposes 1 June until that day has passed, then today. An invalid
    // end also gives today, since an invalid QDate compares below a valid one.
    const QDate seguinte = FimAquisitivo.addDays(1);
    return seguinte < Hoje ? Hoje : seguinte;
}

QString TextoInicioGozoNoPassado(const QDate& Inicio, const QDate& Hoje)
{
    if (Inicio >= Hoje)
        return {};
    return QStringLiteral("O início do gozo (%1) é anterior a hoje (%2).\r\rDeseja lançar as férias com início no passado?")
        .arg(Inicio.toString(QStringLiteral("dd/MM/yyyy")), Hoje.toString(QStringLiteral("dd/MM/yyyy")));
}

QString TextoConflitoEquipe(const QList<ConflitoEquipe>& Conflitos)
{
    // Also guards first() below, which needs a non-empty list.
    if (Conflitos.isEmpty())
        return {};
    QStringList nomes;
    for (const ConflitoEquipe& c : Conflitos)
        nomes << QStringLiteral("-") + c.Nome;
    return QStringLiteral("As férias irá conflitar com os seguintes membros da equipe \"") + Conflitos.first().Equipe
        + QStringLiteral(":\r\r") + nomes.join(QStringLiteral("\r")) + QStringLiteral("\r\rTem certeza que deseja continuar?");
}

QString TextoConfirmacaoGozo(const GozoFerias& Gozo, int Saldo)
{
    const auto dia = [](const QDate& d) { return DataParaTexto(d) + QStringLiteral(" (") + RetornaDiaSemana(d) + QStringLiteral(")"); };
    QString t = QStringLiteral("Confirma efetivação das férias:\r\r");
    // With no granted days this block is left out: GozoFim would lie before the start and Retorno
    // would be invalid.
    if (Gozo.DiasConceder != 0)
        t += QStringLiteral("Período de Gozo de ") + QString::number(Gozo.DiasConceder) + QStringLiteral(" dia(s):\r")
            + QStringLiteral(" - Início : ") + dia(Gozo.GozoInicio) + QStringLiteral("\r") + QStringLiteral(" - Término: ")
            + dia(Gozo.GozoFim) + QStringLiteral("\r") + QStringLiteral(" - Data do Retorno: ") + dia(Gozo.Retorno)
            + QStringLiteral("\r\r");
    // The ten days are written into the text, so a change to DiasAbono has to be repeated here.
    if (Gozo.abono != Abono::Sem)
        t += QStringLiteral("Abono Pecuniário de 10 dias:\r") + QStringLiteral(" - Início : ") + dia(Gozo.AbonoInicio)
            + QStringLiteral("\r") + QStringLiteral(" - Término: ") + dia(Gozo.AbonoFim) + QStringLiteral("\r\r");
    // Saldo is printed as the caller passes it; it is not worked out from Gozo.
    t += QStringLiteral("- Dias a Descontar de Férias: ") + QString::number(Gozo.DiasDescontar) + QStringLiteral("\r")
        + QStringLiteral("- Saldo de Férias restantes: ") + QString::number(Saldo);
    return t;
}

qint64 InsereGozoFerias(Database& db, qint64 EmpresaID, const GozoFerias& Gozo)
{
    // Checks through the person that the period belongs to the company before anything is written,
    // as the insert itself carries no company key.
    if (db.scalar(QStringLiteral("select count(*) from ColaboradorFerias F inner join Colaborador C on C.ColaboradorID = F.ColaboradorID "
                                 "where F.ColaboradorFeriasID = :F and C.EmpresaID = :EmpresaID"),
                  {{QStringLiteral("F"), Gozo.ColaboradorFeriasID}, {QStringLiteral("EmpresaID"), EmpresaID}})
            .toInt()
        == 0)
        throw platform::Error(QStringLiteral("Período aquisitivo não encontrado."));
    // A null that keeps the date type, so that an absent date is still bound as a date.
    const QVariant semData(QMetaType(QMetaType::QDate));
    // These flags choose between date and null. They are needed because CalculaPeriodoGozo fills
    // GozoFim even with 0 granted days, and that date must not reach the table, where
    // ConflitosEquipe compares it.
    const bool comGozo = Gozo.DiasConceder > 0;
    const bool comAbono = Gozo.diasAbono() > 0;
    return db.insertReturningId(
        QStringLiteral("ColaboradorFeriasGozo"), QStringLiteral("ColaboradorFeriasGozoID"),
        {{QStringLiteral("ColaboradorFeriasID"), Gozo.ColaboradorFeriasID},
         {QStringLiteral("DiasAbonoPecuniario"), Gozo.diasAbono()},
         {QStringLiteral("AbonoPecuniario"), int(Gozo.abono)},
         {QStringLiteral("DiasDescontar"), Gozo.DiasDescontar},
         {QStringLiteral("DiasConceder"), Gozo.DiasConceder},
         {QStringLiteral("AbonoPecuniarioInicio"), comAbono ? QVariant(Gozo.AbonoInicio) : semData},
         {QStringLiteral("AbonoPecuniarioFim"), comAbono ? QVariant(Gozo.AbonoFim) : semData},
         {QStringLiteral("PeriodoGozoInicio"), comGozo ? QVariant(Gozo.GozoInicio) : semData},
         {QStringLiteral("PeriodoGozoFim"), comGozo ? QVariant(Gozo.GozoFim) : semData},
         {QStringLiteral("DataRetorno"), comGozo ? QVariant(Gozo.Retorno) : semData},
         {QStringLiteral("DataEmissao"), Gozo.DataEmissao},
         {QStringLiteral("DataPagamento"), Gozo.DataPagamento},
         {QStringLiteral("ValorPagamento"), Gozo.Valor.toDatabase()},
         {QStringLiteral("obs"), Gozo.Obs}});
}

std::optional<PeriodoFeriasGozo> LePeriodoFeriasGozo(Database& db, qint64 EmpresaID, qint64 ColaboradorFeriasID,
                                                     qint64 ColaboradorID)
{
    // Period, person and company must all match, so a period of someone else gives the same
    // nullopt as a missing one.
    const auto linhas = db.records(
        QStringLiteral("select C.Nome, F.PeriodoAquisitivoInicio, F.PeriodoAquisitivoFim from ColaboradorFerias F "
                       "inner join Colaborador C on C.ColaboradorID = F.ColaboradorID "
                       "where F.ColaboradorFeriasID = :F and F.ColaboradorID = :C and C.EmpresaID = :EmpresaID"),
        {{QStringLiteral("F"), ColaboradorFeriasID}, {QStringLiteral("C"), ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (linhas.isEmpty())
        return std::nullopt;
    return PeriodoFeriasGozo{linhas.first().value(0).toString(), Database::toDate(linhas.first().value(1)),
                             Database::toDate(linhas.first().value(2))};
}

int DiasUsadosPeriodo(Database& db, qint64 EmpresaID, qint64 ColaboradorFeriasID)
{
    // Without portions the sum is null and coalesce makes it 0. A period of another company also
    // gives 0, so 0 does not prove that the period exists.
    return db.scalar(QStringLiteral("select coalesce(sum(G.DiasConceder + G.DiasAbonoPecuniario + G.DiasDescontar), 0) "
                                    "from ColaboradorFeriasGozo G inner join ColaboradorFerias F "
                                    "on F.ColaboradorFeriasID = G.ColaboradorFeriasID "
                                    "inner join Colaborador C on C.ColaboradorID = F.ColaboradorID "
                                    "where G.ColaboradorFeriasID = :F and C.EmpresaID = :EmpresaID"),
                     {{QStringLiteral("F"), ColaboradorFeriasID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toInt();
}
