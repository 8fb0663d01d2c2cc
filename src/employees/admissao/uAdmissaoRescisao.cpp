/*
 * Turns one filled Gravacao into database rows and answers the questions that decide whether such
 * a save may go ahead. No state is kept between calls: the caller hands over the Database and the
 * keys, and the reading functions tie their query to EmpresaID, so a key belonging to another
 * company finds nothing. The rules on trial periods return a message for the caller to show, while
 * GravaAdmissaoRescisao throws from inside its transaction. PeriodosFeriasEmUso serves both sides:
 * the dialog asks it before the user confirms, and the save asks it again before writing.
 */
#include "employees/admissao/uAdmissaoRescisao.h"

#include <QSet>
#include <QSqlRecord>

using platform::Money;
using platform::db::Database;
using platform::db::Params;
using platform::db::Transaction;

namespace admissao {

namespace {

// An invalid date becomes a NULL that still carries the QDate type, so an open period is stored
// with DataRescisao NULL, the value ValorValeAdiantamento looks for with IS NULL.
QVariant data(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QVariant dinheiro(const std::optional<Money>& m)
{
    return m ? m->toDatabase() : Money::nullDatabaseValue();
}

// Zero and negative keys mean that nothing was chosen. They become a typed NULL, so the save
// empties the column instead of storing a key 0.
QVariant chaveOuNulo(int id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::Int));
}

// The day and month of `d` in `ano`; 29 February becomes 28 in a year without it.
QDate mesmoDiaNoAno(const QDate& d, int ano)
{
    // The first of the month exists in any year, so it can be asked for the month's length before
    // the day is chosen. For 29 February 2020 in 2025, daysInMonth() gives 28 and min(29, 28)
    // yields 28 February 2025; other dates keep their day.
    const QDate primeiro(ano, d.month(), 1);
    return QDate(ano, d.month(), std::min(d.day(), primeiro.daysInMonth()));
}

} // namespace

// Both ends are inclusive, hence the minus one. With admission on 1 March 2024 and Dias 30, the
// first period runs from 1 to 30 March and the second from 31 March to 29 April, 60 days with no
// gap or overlap. Both keys are 0, which the save reads as rows to insert.
std::array<PeriodoExperiencia, 2> PeriodosExperiencia(const QDate& DataAdmissao, int Dias)
{
    return {PeriodoExperiencia{0, DataAdmissao, DataAdmissao.addDays(Dias - 1)},
            PeriodoExperiencia{0, DataAdmissao.addDays(Dias), DataAdmissao.addDays(2 * Dias - 1)}};
}

// An invalid admission or server time gives an invalid date. The comparison is with midnight, so
// the anniversary itself already counts as reached: for an admission on 10 August 2020, a server
// date of 5 March 2024 gives 10 August 2023, and 10 August 2024 gives that same day.
QDate InicioContagemFerias(const QDate& DataAdmissao, const QDateTime& AgoraServidor)
{
    if (!DataAdmissao.isValid() || !AgoraServidor.isValid())
        return {};
    const int ano = AgoraServidor.date().year();
    const QDate nesteAno = mesmoDiaNoAno(DataAdmissao, ano);
    // The earlier year is worked out from DataAdmissao again and not from nesteAno, which may have
    // lost its 29th. Admitted on 29 February 2020 with the server at 10 January 2025, nesteAno is
    // 28 February 2025, still to come, and the result is 29 February 2024.
    return AgoraServidor < QDateTime(nesteAno, QTime(0, 0)) ? mesmoDiaNoAno(DataAdmissao, ano - 1) : nesteAno;
}

// The payslip is matched by its period, and the join to that period supplies the company test. A
// period without termination payslips adds nothing and gives the default Money.
Money CustoRescisao(Database& db, int EmpresaID, qint64 AdmissaoRescisaoID)
{
    const auto linhas = db.records(
        QStringLiteral("SELECT F.AvisoPrevio, F.MultaFGTS, F.FeriasProporcional, F.DecimoTerceiroProporcional, F.Multa, "
                       "F.OutrosEncargos FROM FolhaPagamento F "
                       "JOIN ColaboradorAdmissaoRescisao CAR ON CAR.ColaboradorAdmissaoRescisaoID = F.ColaboradorAdmissaoRescisaoID "
                       "WHERE F.ColaboradorAdmissaoRescisaoID = :p AND F.Demissao = 1 AND CAR.EmpresaID = :e"),
        {{"p", AdmissaoRescisaoID}, {"e", EmpresaID}});
    Money total;
    // The inner loop reads the columns by position, so its limit of 6 must follow the SELECT list.
    // A NULL amount counts as zero and does not spoil the rest of the sum.
    for (const QSqlRecord& r : linhas)
        for (int i = 0; i < 6; ++i)
            total += Money::fromDatabase(r.value(i)).value_or(Money());
    return total;
}

// A period may hold several termination payslips; the descending order with LIMIT 1 picks the one
// with the highest key.
qint64 FolhaRescisao(Database& db, int EmpresaID, int ColaboradorID, qint64 AdmissaoRescisaoID)
{
    return db
        .scalar(QStringLiteral("SELECT F.FolhaPagamentoID FROM FolhaPagamento F "
                               "JOIN ColaboradorAdmissaoRescisao CAR ON CAR.ColaboradorAdmissaoRescisaoID = F.ColaboradorAdmissaoRescisaoID "
                               "WHERE F.Demissao = 1 AND F.ColaboradorID = :c AND F.ColaboradorAdmissaoRescisaoID = :p "
                               "AND CAR.EmpresaID = :e ORDER BY F.FolhaPagamentoID DESC LIMIT 1"),
                {{"c", ColaboradorID}, {"p", AdmissaoRescisaoID}, {"e", EmpresaID}})
        .toLongLong();
}

// EXISTS keeps the count in vacation periods, not portions: a period with three rows in
// ColaboradorFeriasGozo and a leave date still counts once. The save refuses to delete the periods
// when this is above zero.
int PeriodosFeriasEmUso(Database& db, int EmpresaID, int ColaboradorID)
{
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias CF JOIN Colaborador C ON C.ColaboradorID = CF.ColaboradorID "
                               "WHERE CF.ColaboradorID = :c AND C.EmpresaID = :e AND (CF.DataSaida IS NOT NULL OR EXISTS "
                               "(SELECT 1 FROM ColaboradorFeriasGozo G WHERE G.ColaboradorFeriasID = CF.ColaboradorFeriasID))"),
                {{"c", ColaboradorID}, {"e", EmpresaID}})
        .toInt();
}

// Narrower than PeriodosFeriasEmUso: a period that has portions in ColaboradorFeriasGozo but no
// DataSaida is not counted here, though it does block a restart of the vacation count.
int FeriasTiradas(Database& db, int EmpresaID, int ColaboradorID)
{
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias CF JOIN Colaborador C ON C.ColaboradorID = CF.ColaboradorID "
                               "WHERE CF.ColaboradorID = :c AND C.EmpresaID = :e AND CF.DataSaida IS NOT NULL"),
                {{"c", ColaboradorID}, {"e", EmpresaID}})
        .toInt();
}

QString MensagemFeriasEmUso(int Quantidade)
{
    return QStringLiteral("Não é possível alterar a data de início das férias: %1 período(s) de férias do colaborador já "
                          "têm gozo lançado e seriam perdidos.\r\rExclua esses gozos na aba Férias antes de alterar a data.")
        .arg(Quantidade);
}

// The person is checked first, then the vacation periods, then the writes follow, with the period
// ahead of its trial rows because they need its key. Several checks come after the first writes,
// so they must throw and not return: leaving without commit() is what discards the rows already
// written.
qint64 GravaAdmissaoRescisao(Database& db, const Gravacao& g)
{
    Transaction t(db);
    const Params pessoa{{"c", g.ColaboradorID}, {"e", g.EmpresaID}};
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :c AND EmpresaID = :e"), pessoa).toInt() != 1)
        throw platform::Error(QStringLiteral("Colaborador não encontrado na empresa."));

    // Checked again inside the transaction: another desktop may have granted a portion
    // since the dialog asked.
    if (g.ReiniciaFerias) {
        const int emUso = PeriodosFeriasEmUso(db, g.EmpresaID, g.ColaboradorID);
        if (emUso > 0)
            throw platform::Error(MensagemFeriasEmUso(emUso));
    }

    // EquipeMembro is filtered through Equipe, so memberships in teams of another company stay.
    if (g.RemoveEquipes)
        db.execute(QStringLiteral("DELETE FROM EquipeMembro WHERE ColaboradorID = :c "
                                  "AND EquipeID IN (SELECT EquipeID FROM Equipe WHERE EmpresaID = :e)"),
                   pessoa);

    // One map feeds both the insert and the update, and its keys are column names as well as
    // parameter names. Missing optional values go in as typed NULLs. TipoPagamento is tested with
    // >= 0 because 0 is a real choice there, unlike the keys, where 0 means none.
    Params valores{{"DataAdmissao", data(g.DataAdmissao)},
                   {"DataRescisao", data(g.DataRescisao)},
                   {"DataInicioFerias", data(g.DataInicioFerias)},
                   {"Tipo", g.Tipo},
                   {"Salario", dinheiro(g.Salario)},
                   {"Observacao", g.Observacao},
                   {"ValorDemissao", g.ValorDemissao.toDatabase()},
                   {"TipoDemissao", g.TipoDemissao.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(g.TipoDemissao)},
                   {"ValorPorFora", dinheiro(g.ValorPorFora)},
                   {"TemValeTransporte", g.TemValeTransporte ? 1 : 0},
                   {"DescontaVTFolha", g.DescontaVTFolha ? 1 : 0},
                   {"TipoPagamento", g.TipoPagamento >= 0 ? QVariant(g.TipoPagamento) : QVariant(QMetaType(QMetaType::Int))}};
    qint64 periodo = g.AdmissaoRescisaoID;
    // A new row also receives its owner and the user who recorded it. On an update these stay out
    // of the main statement, so a later save by someone else does not replace the recorded user.
    if (periodo <= 0) {
        valores.insert(QStringLiteral("EmpresaID"), g.EmpresaID);
        valores.insert(QStringLiteral("ColaboradorID"), g.ColaboradorID);
        valores.insert(QStringLiteral("UsuarioID"), g.UsuarioID);
        valores.insert(QStringLiteral("DataHoraRegistro"), g.DataHoraRegistro);
        periodo = db.insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"),
                                       QStringLiteral("ColaboradorAdmissaoRescisaoID"), valores);
    } else {
        // The SET list is built before ID, EmpresaID and ColaboradorID join the map. Those three
        // then serve the WHERE clause alone; added earlier, the keys would be assigned as columns,
        // and ID would appear in the SET list too. The text comes out as "DataAdmissao =
        // :DataAdmissao, ...".
        QStringList colunas;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            colunas << it.key() + QStringLiteral(" = :") + it.key();
        valores.insert(QStringLiteral("ID"), periodo);
        valores.insert(QStringLiteral("EmpresaID"), g.EmpresaID);
        valores.insert(QStringLiteral("ColaboradorID"), g.ColaboradorID);
        // The column names come from the code above, never from input.
        const int n = db.execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET ") + colunas.join(QStringLiteral(", "))
                                     + QStringLiteral(" WHERE ColaboradorAdmissaoRescisaoID = :ID AND EmpresaID = :EmpresaID "
                                                      "AND ColaboradorID = :ColaboradorID"),
                                 valores);
        // The WHERE clause names period, company and person together, so a deleted period or one
        // of somebody else ends in this refusal.
        if (n != 1)
            throw platform::Error(QStringLiteral("O período de admissão não foi encontrado; ele pode ter sido excluído em outro computador."));
        // A first save by an older row without its user keeps the rule "who first saved".
        db.execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET UsuarioID = :u, DataHoraRegistro = :d "
                                  "WHERE ColaboradorAdmissaoRescisaoID = :p AND (UsuarioID IS NULL OR UsuarioID = 0)"),
                   {{"u", g.UsuarioID}, {"d", g.DataHoraRegistro}, {"p", periodo}});
    }

    if (g.Experiencias.size() > 2)
        throw platform::Error(QStringLiteral("Por lei, só é possível prorrogar o período de experiência 1 vez."));
    // Reconciles the stored trial rows with the listed ones. With rows 11 and 12 stored and the
    // list holding 12 and a new row with key 0, mantidas starts as {12}; 11 is not in it and is
    // deleted, 12 is kept and taken out, and the set ends empty. The new row is inserted further
    // down.
    QSet<qint64> mantidas;
    for (const PeriodoExperiencia& e : g.Experiencias)
        if (e.CARExperienciaID > 0)
            mantidas.insert(e.CARExperienciaID);
    const auto existentes = db.records(QStringLiteral("SELECT CARExperienciaID FROM ColaboradorAdmissaoRescisaoExp "
                                                      "WHERE ColaboradorAdmissaoRescisaoID = :p"),
                                       {{"p", periodo}});
    for (const QSqlRecord& r : existentes) {
        const qint64 id = r.value(0).toLongLong();
        if (!mantidas.contains(id))
            db.execute(QStringLiteral("DELETE FROM ColaboradorAdmissaoRescisaoExp WHERE CARExperienciaID = :id"), {{"id", id}});
        mantidas.remove(id);
    }
    // What is left are keys the caller listed but this period does not have. For a period just
    // inserted there are no stored rows, so a positive key is refused here too.
    if (!mantidas.isEmpty())
        throw platform::Error(QStringLiteral("Um período de experiência não pertence a esta admissão."));
    for (const PeriodoExperiencia& e : g.Experiencias) {
        if (!e.DataInicio.isValid() || !e.DataTermino.isValid())
            throw platform::Error(QStringLiteral("Necessário informar as datas de início e término do período de experiência."));
        // Rows with a key are updated in place and keep it; rows with key 0 are inserted under
        // periodo, which by now is valid for a new period as well.
        if (e.CARExperienciaID > 0)
            db.execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisaoExp SET DataInicio = :i, DataTermino = :t "
                                      "WHERE CARExperienciaID = :id AND ColaboradorAdmissaoRescisaoID = :p"),
                       {{"i", e.DataInicio}, {"t", e.DataTermino}, {"id", e.CARExperienciaID}, {"p", periodo}});
        else
            db.insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisaoExp"), QStringLiteral("CARExperienciaID"),
                                 {{"ColaboradorAdmissaoRescisaoID", periodo}, {"DataInicio", e.DataInicio}, {"DataTermino", e.DataTermino}});
    }

    // The condition tests whether a value was given, not what it is: an optional holding false
    // still writes 0, while nullopt leaves the column alone.
    if (g.SalarioVale)
        db.execute(QStringLiteral("UPDATE Colaborador SET SalarioVale = :v WHERE ColaboradorID = :c AND EmpresaID = :e"),
                   {{"v", *g.SalarioVale ? 1 : 0}, {"c", g.ColaboradorID}, {"e", g.EmpresaID}});

    if (g.GravaCargo) {
        // TituloID 0 skips the check and clears the job title. A positive key has to be a title of
        // this company.
        if (g.TituloID > 0
            && db.scalar(QStringLiteral("SELECT COUNT(*) FROM Titulo WHERE TituloID = :t AND EmpresaID = :e"),
                         {{"t", g.TituloID}, {"e", g.EmpresaID}})
                       .toInt()
                   != 1)
            throw platform::Error(QStringLiteral("Cargo não encontrado na empresa."));
        // The step is checked against the title being saved, not the one stored, since both change
        // together in the UPDATE below.
        if (g.TituloPlanoCarreiraID > 0
            && db.scalar(QStringLiteral("SELECT COUNT(*) FROM TituloPlanoCarreira WHERE TituloPlanoCarreiraID = :p AND TituloID = :t"),
                         {{"p", g.TituloPlanoCarreiraID}, {"t", g.TituloID}})
                       .toInt()
                   != 1)
            throw platform::Error(QStringLiteral("O plano de carreira não pertence ao cargo do colaborador."));
        db.execute(QStringLiteral("UPDATE Colaborador SET TituloID = :t, TituloPlanoCarreiraID = :p "
                                  "WHERE ColaboradorID = :c AND EmpresaID = :e"),
                   {{"t", chaveOuNulo(g.TituloID)}, {"p", chaveOuNulo(g.TituloPlanoCarreiraID)}, {"c", g.ColaboradorID}, {"e", g.EmpresaID}});
    }

    // This comes after the check at the top, so no period deleted here had a portion or a leave
    // date when it was counted.
    if (g.ReiniciaFerias)
        db.execute(QStringLiteral("DELETE FROM ColaboradorFerias WHERE ColaboradorID = :c "
                                  "AND ColaboradorID IN (SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e)"),
                   pessoa);

    // From here on the save is final. A failure in the caller's later steps no longer undoes it.
    t.commit();
    return periodo;
}

QString SqlPeriodo()
{
    return QStringLiteral(
        "SELECT ColaboradorAdmissaoRescisaoID, EmpresaID, ColaboradorID, Salario, DataAdmissao, DataRescisao, Observacao, "
        "Tipo, DataInicioFerias, ValorDemissao, TipoDemissao, ValorPorFora, TemValeTransporte, DescontaVTFolha, "
        "TipoPagamento, UsuarioID, DataHoraRegistro FROM ColaboradorAdmissaoRescisao "
        "WHERE ColaboradorAdmissaoRescisaoID = :ID AND EmpresaID = :EmpresaID AND ColaboradorID = :ColaboradorID");
}

QString SqlColaborador()
{
    return QStringLiteral("SELECT ColaboradorID, TituloID, TituloPlanoCarreiraID FROM Colaborador "
                          "WHERE ColaboradorID = :ColaboradorID AND EmpresaID = :EmpresaID");
}

// A title whose Ocultar is NULL counts as visible.
QString SqlTitulos()
{
    return QStringLiteral("SELECT TituloID, Titulo FROM Titulo WHERE EmpresaID = :EmpresaID "
                          "AND (Ocultar = 0 OR Ocultar IS NULL) ORDER BY Titulo");
}

// Steps of the company's titles are fetched in one go, and the dialog filters them by title in
// memory. Equal Ordem values fall back to the key, so the order is stable.
QString SqlPlanosCarreira()
{
    return QStringLiteral(
        "SELECT TPC.TituloPlanoCarreiraID, TPC.TituloID, TPC.Titulo, TPC.SalarioInicio, TPC.SalarioFim, TPC.Ordem "
        "FROM TituloPlanoCarreira TPC JOIN Titulo T ON T.TituloID = TPC.TituloID "
        "WHERE T.EmpresaID = :EmpresaID ORDER BY TPC.Ordem DESC, TPC.TituloPlanoCarreiraID");
}

int ReajustesDoPeriodo(Database& db, int EmpresaID, int ColaboradorID, qint64 AdmissaoRescisaoID)
{
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorReajuste WHERE EmpresaID = :e "
                               "AND ColaboradorID = :c AND ColaboradorAdmissaoRescisaoID = :p"),
                {{"e", EmpresaID}, {"c", ColaboradorID}, {"p", AdmissaoRescisaoID}})
        .toInt();
}

// The columns are read by position into PeriodoExperiencia, so the SELECT list must keep the order
// key, start, end.
QList<PeriodoExperiencia> ExperienciasDoPeriodo(Database& db, int EmpresaID, qint64 AdmissaoRescisaoID)
{
    QList<PeriodoExperiencia> out;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT X.CARExperienciaID, X.DataInicio, X.DataTermino "
                                                         "FROM ColaboradorAdmissaoRescisaoExp X "
                                                         "JOIN ColaboradorAdmissaoRescisao CAR "
                                                         "ON CAR.ColaboradorAdmissaoRescisaoID = X.ColaboradorAdmissaoRescisaoID "
                                                         "WHERE X.ColaboradorAdmissaoRescisaoID = :p AND CAR.EmpresaID = :e "
                                                         "ORDER BY X.DataInicio, X.CARExperienciaID"),
                                          {{"p", AdmissaoRescisaoID}, {"e", EmpresaID}}))
        out.append({r.value(0).toLongLong(), Database::toDate(r.value(1)), Database::toDate(r.value(2))});
    return out;
}

// DataRescisao IS NULL restricts the search to open periods. A missing row, a NULL salary, zero
// and a negative salary all give nullopt; a salary of 2,000.00 gives 800.00.
std::optional<Money> ValorValeAdiantamento(Database& db, int EmpresaID, int ColaboradorID)
{
    const auto s = Money::fromDatabase(
        db.scalar(QStringLiteral("SELECT Salario FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND EmpresaID = :e "
                                 "AND DataRescisao IS NULL ORDER BY ColaboradorAdmissaoRescisaoID LIMIT 1"),
                  {{"c", ColaboradorID}, {"e", EmpresaID}}));
    if (!s || *s <= Money())
        return std::nullopt;
    return s->scaled(4, 10);
}

std::optional<QString> RecusaNovaExperiencia(int Quantidade)
{
    if (Quantidade >= 2)
        return QStringLiteral("Por lei, só é possível prorrogar o período de experiência 1 vez.");
    return std::nullopt;
}

// The order decides the message: two or more rows meet the legal limit, exactly one row asks for
// its removal since the option adds two, and the missing date is reported when there are no rows.
std::optional<QString> RecusaOpcaoExperiencia(int Quantidade, const QDate& DataAdmissao)
{
    if (const auto recusa = RecusaNovaExperiencia(Quantidade))
        return recusa;
    if (Quantidade == 1)
        return QStringLiteral("Remova o período de experiência atual para inserir uma opção 30/30 ou 45/45.");
    if (!DataAdmissao.isValid())
        return QStringLiteral("Necessário adicionar uma data de admissão.");
    return std::nullopt;
}

// The start date is checked before the end date, so with both missing the start is reported. With
// Quantidade 1 and admission on 1 March, a start on 2 March is refused; with Quantidade 2 the
// start is not compared with the admission.
std::optional<FalhaExperiencia> ConfereExperiencia(const QDate& DataInicio, const QDate& DataTermino, int Quantidade,
                                                   const QDate& DataAdmissao)
{
    const QString inicio = QStringLiteral("DataInicio");
    if (!DataInicio.isValid())
        return FalhaExperiencia{QStringLiteral("Necessário informar data de inicio do período de experiência."), inicio};
    if (!DataTermino.isValid())
        return FalhaExperiencia{QStringLiteral("Necessário informar data de término do período de experiência."),
                                QStringLiteral("DataTermino")};
    // The first period starts on the admission date.
    if (Quantidade == 1 && DataInicio != DataAdmissao)
        return FalhaExperiencia{QStringLiteral("Data de início da experiência deve ser igual a data de admissão do colaborador."),
                                inicio};
    return std::nullopt;
}

} // namespace admissao
