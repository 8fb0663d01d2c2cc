/*
 * Reads, checks and writes loans and their instalments in SQL, with no screen state of its own.
 * Typed texts first go through the Verifica functions, which return a refusal naming the field or,
 * for an instalment, a converted Parcela that SalvaParcela and InsereSerie can store. Every write
 * opens a Transaction and commits as its last database step, so an exception before that leaves
 * the data as it was. Company ownership is held on Emprestimo only, which is why instalment
 * statements reach EmpresaID through the loan. The time and user of a change come from the caller.
 */
#include "personnel/emprestimos/Emprestimos.h"

#include "core/colaborador/uSituacaoColaborador.h"

#include "platform/Error.h"
#include "platform/db/DataSet.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <tuple>

using platform::Money;
using platform::db::Database;
using platform::db::Transaction;

// Starting on 31/01/2023 with quantity 3, it gives 31/01, 28/02 and 28/03: addMonths shortens the
// day in February and the next step starts from that date. The first date is inicio itself, and a
// quantity of zero or less gives an empty list.
QList<QDate> VencimentosMensais(const QDate& inicio, int quantidade)
{
    QList<QDate> datas;
    QDate d = inicio;
    for (int i = 0; i < quantidade; ++i) {
        datas << d;
        d = d.addMonths(1); // from the current value: a reduced day stays reduced
    }
    return datas;
}

namespace emprestimo {

namespace {
// Texts of blanks only are stored as NULL, so the optional columns have one form of "nothing". The
// null carries the string type, so it is bound as a null text.
QVariant textoOuNulo(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// Changing an instalment changes its loan: the loan shows when and by whom.
void reestampa(Database& db, qint64 EmpresaID, qint64 EmprestimoID, int UsuarioID, const QDateTime& agora)
{
    // Runs inside the caller's open transaction, so the stamp and the instalment change are kept
    // or undone together. The EmpresaID condition leaves another company's loan unstamped.
    db.execute(QStringLiteral("UPDATE Emprestimo SET UltimaAlteracao = :agora, UsuarioIDAlteracao = :usuario "
                              "WHERE EmprestimoID = :id AND EmpresaID = :EmpresaID"),
               {{"agora", agora}, {"usuario", UsuarioID}, {"id", EmprestimoID}, {"EmpresaID", EmpresaID}});
}
} // namespace

QString SqlEmprestimos()
{
    return QStringLiteral("SELECT EmprestimoID, ColaboradorID, Titulo FROM Emprestimo WHERE EmpresaID = :EmpresaID");
}

// Counts in subqueries rather than by joining the instalments, so each loan stays one row. An
// instalment is paid when DataPagamento is not null: three instalments with one payment date give
// TotalParcelas 3 and TotalPagas 1. The LEFT JOIN keeps a loan whose employee row is not found,
// with a null Nome.
QString SqlEmprestimosComParcelas()
{
    return QStringLiteral(
        "SELECT E.EmprestimoID, E.Titulo, C.Nome, "
        "(SELECT COUNT(*) FROM EmprestimoParcela P WHERE P.EmprestimoID = E.EmprestimoID) AS TotalParcelas, "
        "(SELECT COUNT(*) FROM EmprestimoParcela P WHERE P.EmprestimoID = E.EmprestimoID AND P.DataPagamento IS NOT NULL) AS TotalPagas "
        "FROM Emprestimo E LEFT JOIN Colaborador C ON C.ColaboradorID = E.ColaboradorID WHERE E.EmpresaID = :EmpresaID "
        "AND EXISTS (SELECT 1 FROM EmprestimoParcela P WHERE P.EmprestimoID = E.EmprestimoID)");
}

// Adds up the rows here, in Money, in one query for the whole company instead of one per loan. A
// loan without instalments has no entry in the result, so a caller must treat a missing key as
// zero.
QHash<qint64, Totais> CarregaTotais(Database& db, qint64 EmpresaID)
{
    QHash<qint64, Totais> totais;
    QSqlQuery q = db.query(
        QStringLiteral("SELECT P.EmprestimoID, P.Valor FROM EmprestimoParcela P JOIN Emprestimo E ON E.EmprestimoID = P.EmprestimoID "
                       "WHERE E.EmpresaID = :EmpresaID"),
        {{"EmpresaID", EmpresaID}});
    while (q.next()) {
        // The first instalment of a loan creates its entry with count 0 and an empty amount.
        Totais& t = totais[q.value(0).toLongLong()];
        ++t.quantidade;
        // A value that cannot be read as money adds nothing but is still counted: 100,00 and a
        // null give quantidade 2 and valor 100,00.
        t.valor += Money::fromDatabase(q.value(1)).value_or(Money());
    }
    return totais;
}

QHash<int, QString> Usuarios(Database& db, qint64 EmpresaID)
{
    QHash<int, QString> usuarios;
    QSqlQuery u = db.query(QStringLiteral("SELECT UsuarioID, Nome FROM Usuario WHERE EmpresaID = :EmpresaID"), {{"EmpresaID", EmpresaID}});
    while (u.next())
        usuarios.insert(u.value(0).toInt(), u.value(1).toString());
    return usuarios;
}

QList<QPair<int, QString>> ColaboradoresAtivos(Database& db, qint64 EmpresaID)
{
    // The hired people of the company, by the one status rule.
    platform::db::DataSet pessoas(db);
    // The visible text names no company: the :EmpresaID bound below belongs to the condition that
    // CondicaoSituacao adds.
    pessoas.setCommandText(QStringLiteral("SELECT C.ColaboradorID, C.Nome FROM Colaborador C WHERE ")
                           + CondicaoSituacao(SituacaoColaborador::Contratados));
    pessoas.setParam(QStringLiteral("EmpresaID"), EmpresaID);
    // Sorted by the dataset, not by an ORDER BY, so the order follows the dataset's own text
    // comparison.
    pessoas.sortBy(QStringLiteral("Nome"));
    pessoas.open();
    QList<QPair<int, QString>> saida;
    for (pessoas.first(); !pessoas.eof(); pessoas.next())
        saida.append({pessoas.value(QStringLiteral("ColaboradorID")).toInt(), pessoas.value(QStringLiteral("Nome")).toString()});
    return saida;
}

// The company is part of the condition, so a key that belongs to another company gives nullopt,
// just like one that does not exist.
std::optional<Emprestimo> LeEmprestimo(Database& db, qint64 EmpresaID, qint64 EmprestimoID)
{
    const auto linhas = db.records(
        QStringLiteral("SELECT Titulo, ColaboradorID, Obs, DataCadastro, UltimaAlteracao, UsuarioIDAlteracao "
                       "FROM Emprestimo WHERE EmprestimoID = :id AND EmpresaID = :EmpresaID"),
        {{"id", EmprestimoID}, {"EmpresaID", EmpresaID}});
    if (linhas.isEmpty())
        return std::nullopt;
    const QSqlRecord& r = linhas.first();
    Emprestimo e;
    e.Titulo = r.value(QStringLiteral("Titulo")).toString();
    e.ColaboradorID = r.value(QStringLiteral("ColaboradorID")).toInt();
    e.Obs = r.value(QStringLiteral("Obs")).toString();
    e.DataCadastro = Database::toDateTime(r.value(QStringLiteral("DataCadastro")));
    e.UltimaAlteracao = Database::toDateTime(r.value(QStringLiteral("UltimaAlteracao")));
    e.UsuarioIDAlteracao = r.value(QStringLiteral("UsuarioIDAlteracao")).toInt();
    return e;
}

// The columns are read by position, so the SELECT list and the q.value indexes must change
// together. The key breaks ties between equal due dates, which keeps the order the same from one
// read to the next.
QList<ParcelaLida> Parcelas(Database& db, qint64 EmpresaID, qint64 EmprestimoID)
{
    QList<ParcelaLida> saida;
    QSqlQuery q = db.query(
        QStringLiteral("SELECT P.EmprestimoParcelaID, P.Descricao, P.Valor, P.DataVencimento, P.DataPagamento, P.FormaPag, P.Obs "
                       "FROM EmprestimoParcela P JOIN Emprestimo E ON E.EmprestimoID = P.EmprestimoID "
                       "WHERE P.EmprestimoID = :id AND E.EmpresaID = :EmpresaID ORDER BY P.DataVencimento, P.EmprestimoParcelaID"),
        {{"id", EmprestimoID}, {"EmpresaID", EmpresaID}});
    while (q.next()) {
        ParcelaLida p;
        p.EmprestimoParcelaID = q.value(0).toLongLong();
        p.Descricao = q.value(1).toString();
        // Stays optional, so an unreadable or null amount can be told from a real zero.
        p.Valor = Money::fromDatabase(q.value(2));
        // A null column becomes an invalid QDate, which for DataPagamento means not paid.
        p.DataVencimento = q.value(3).isNull() ? QDate() : Database::toDate(q.value(3));
        p.DataPagamento = q.value(4).isNull() ? QDate() : Database::toDate(q.value(4));
        p.FormaPag = q.value(5).toString();
        p.Obs = q.value(6).toString();
        saida.append(p);
    }
    return saida;
}

// Stops at the first failure, so one message and one field come back at a time. ColaboradorID 0 is
// the "nobody chosen" value, the same as the default in Emprestimo.
std::optional<RecusaEmprestimo> VerificaEmprestimo(const QString& titulo, int ColaboradorID)
{
    if (titulo.trimmed().isEmpty())
        return RecusaEmprestimo{QStringLiteral("Necessário informar um título."), CampoEmprestimo::Titulo};
    if (ColaboradorID == 0)
        return RecusaEmprestimo{QStringLiteral("Necessário selecionar um colaborador."), CampoEmprestimo::Colaborador};
    return std::nullopt;
}

qint64 SalvaEmprestimo(Database& db, qint64 EmpresaID, qint64 EmprestimoID, const Emprestimo& e, int UsuarioID,
                       const QDateTime& agora)
{
    // Shared by the insert and the update, so the names must match both the column names and the
    // placeholders. The stamp is taken from the parameters; the UltimaAlteracao and
    // UsuarioIDAlteracao inside e are not used.
    platform::db::Params valores{{"Titulo", e.Titulo.trimmed()},
                                 {"ColaboradorID", e.ColaboradorID},
                                 {"Obs", textoOuNulo(e.Obs)},
                                 {"UltimaAlteracao", agora},
                                 {"UsuarioIDAlteracao", UsuarioID},
                                 {"EmpresaID", EmpresaID}};
    Transaction t(db);
    if (EmprestimoID == 0) {
        // Only a new loan gets DataCadastro. The UPDATE does not name it, so an edit keeps the
        // original registration date whatever e holds.
        valores.insert(QStringLiteral("DataCadastro"), e.DataCadastro);
        EmprestimoID = db.insertReturningId(QStringLiteral("Emprestimo"), QStringLiteral("EmprestimoID"), valores);
    } else {
        valores.insert(QStringLiteral("id"), EmprestimoID);
        db.execute(QStringLiteral("UPDATE Emprestimo SET Titulo = :Titulo, ColaboradorID = :ColaboradorID, Obs = :Obs, "
                                  "UltimaAlteracao = :UltimaAlteracao, UsuarioIDAlteracao = :UsuarioIDAlteracao "
                                  "WHERE EmprestimoID = :id AND EmpresaID = :EmpresaID"),
                   valores);
    }
    t.commit();
    return EmprestimoID;
}

void ExcluiEmprestimo(Database& db, qint64 EmpresaID, qint64 EmprestimoID)
{
    // The instalments go with their loan: none is left without one.
    Transaction t(db);
    // The loan goes first because its row count proves ownership: the instalment DELETE has no
    // company condition and runs only when this one removed a row. With another company's key
    // nothing is deleted.
    const int apagados = db.execute(QStringLiteral("DELETE FROM Emprestimo WHERE EmprestimoID = :id AND EmpresaID = :EmpresaID"),
                                    {{"id", EmprestimoID}, {"EmpresaID", EmpresaID}});
    if (apagados > 0)
        db.execute(QStringLiteral("DELETE FROM EmprestimoParcela WHERE EmprestimoID = :id"), {{"id", EmprestimoID}});
    t.commit();
}

// Has three outcomes: an invalid date with vazio true for empty text, a valid date, or nullopt for
// text that is no date. Callers must look at vazio, because the empty case also holds a value.
std::optional<QDate> DataDigitada(const QString& texto, bool& vazio)
{
    const QString t = texto.trimmed();
    vazio = t.isEmpty();
    if (vazio)
        return QDate();
    const QString curta = QStringLiteral("dd/MM/yy");
    // The four-digit forms are tried first, so the two-digit form is reached only when they fail.
    for (const QString& formato : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"), curta}) {
        QDate d = QDate::fromString(t, formato);
        if (d.isValid()) {
            // Qt reads a two-digit year in the 1900s. "15/03/24" gives 1924 and is moved to 2024,
            // while "15/03/50" gives 1950 and stays. A year typed with four digits is never moved,
            // since the shift applies to the short form only.
            if (formato == curta && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return std::nullopt;
}

// Returns at the first failure, so the order of the tests is the order in which the user meets the
// messages. The texts are trimmed first, and the refusals quote the trimmed text.
std::variant<Parcela, RecusaParcela> VerificaParcela(const ParcelaDigitada& digitada)
{
    const QString tVencimento = digitada.DataVencimento.trimmed();
    const QString tValor = digitada.Valor.trimmed();
    const QString tPagamento = digitada.DataPagamento.trimmed();
    bool vencimentoVazio = false;
    const std::optional<QDate> vencimento = DataDigitada(tVencimento, vencimentoVazio);
    // Tested before the missing value below, since an empty text comes back as a filled optional
    // holding an invalid date and would otherwise pass as a due date.
    if (vencimentoVazio)
        return RecusaParcela{QStringLiteral("Necessário informar uma Data do Vencimento da Parcela."), CampoParcela::DataVencimento};
    if (!vencimento)
        return RecusaParcela{QStringLiteral("'%1' não é uma data válida.").arg(tVencimento), CampoParcela::DataVencimento};
    if (tValor.isEmpty())
        return RecusaParcela{QStringLiteral("Necessário informar um Valor da Parcela."), CampoParcela::Valor};
    const std::optional<Money> valor = Money::parse(tValor);
    if (!valor)
        return RecusaParcela{QStringLiteral("'%1' não é um valor numérico válido.").arg(tValor), CampoParcela::Valor};
    // "0,00" parses well and is refused here, as is a negative amount, each with a message
    // different from the one for text that is no number.
    if (*valor <= Money())
        return RecusaParcela{QStringLiteral("Necessário informar um Valor da Parcela maior que zero."), CampoParcela::Valor};
    bool pagamentoVazio = false;
    const std::optional<QDate> pagamento = DataDigitada(tPagamento, pagamentoVazio);
    // Unlike the due date, an empty payment date is accepted and means not paid; only text that is
    // no date is refused.
    if (!pagamento)
        return RecusaParcela{QStringLiteral("'%1' não é uma data válida.").arg(tPagamento), CampoParcela::DataPagamento};
    Parcela p;
    p.Descricao = digitada.Descricao.trimmed();
    p.FormaPag = digitada.FormaPag.trimmed();
    p.Obs = digitada.Obs.trimmed();
    // The first element is written as std::tuple so that the list's type is deduced from it and
    // the other two can use plain braces. Pointers avoid copying the texts. The limits apply to
    // the trimmed text and count QString units: a description of exactly 100 passes and one of 101
    // is refused.
    for (auto [texto, campo, limite, nome] : {std::tuple{&p.Descricao, CampoParcela::Descricao, 100, "Descrição"},
                                              {&p.FormaPag, CampoParcela::FormaPag, 200, "Forma"},
                                              {&p.Obs, CampoParcela::Obs, 500, "Observações"}})
        if (texto->size() > limite)
            return RecusaParcela{platform::db::textTooLongMessage(QString::fromUtf8(nome), limite, int(texto->size())), campo};
    p.Valor = *valor;
    p.DataVencimento = *vencimento;
    p.DataPagamento = pagamentoVazio ? QDate() : *pagamento;
    return p;
}

void SalvaParcela(Database& db, qint64 EmpresaID, qint64 EmprestimoID, qint64 EmprestimoParcelaID, const Parcela& p,
                  int UsuarioID, const QDateTime& agora)
{
    // An invalid payment date is bound as a typed null, so clearing the date on an edit makes the
    // instalment unpaid again.
    platform::db::Params valores{{"Descricao", textoOuNulo(p.Descricao)},
                                 {"Valor", p.Valor.toDatabase()},
                                 {"DataVencimento", p.DataVencimento},
                                 {"DataPagamento", p.DataPagamento.isValid() ? QVariant(p.DataPagamento)
                                                                             : QVariant(QMetaType(QMetaType::QDate))},
                                 {"FormaPag", textoOuNulo(p.FormaPag)},
                                 {"Obs", textoOuNulo(p.Obs)},
                                 {"EmprestimoID", EmprestimoID}};
    Transaction t(db);
    if (EmprestimoParcelaID == 0) {
        db.insertReturningId(QStringLiteral("EmprestimoParcela"), QStringLiteral("EmprestimoParcelaID"), valores);
    } else {
        // Added only for the update, because insertReturningId takes the same map as its list of
        // columns and these two names are not among them.
        valores.insert(QStringLiteral("id"), EmprestimoParcelaID);
        valores.insert(QStringLiteral("EmpresaID"), EmpresaID);
        // The instalment must belong to the given loan and the loan to the company; otherwise no
        // row changes.
        db.execute(QStringLiteral("UPDATE EmprestimoParcela SET Descricao = :Descricao, Valor = :Valor, "
                                  "DataVencimento = :DataVencimento, DataPagamento = :DataPagamento, FormaPag = :FormaPag, "
                                  "Obs = :Obs WHERE EmprestimoParcelaID = :id AND EmprestimoID = :EmprestimoID AND EXISTS ("
                                  "SELECT 1 FROM Emprestimo E WHERE E.EmprestimoID = :EmprestimoID AND E.EmpresaID = :EmpresaID)"),
                   valores);
    }
    reestampa(db, EmpresaID, EmprestimoID, UsuarioID, agora);
    t.commit();
}

// The subquery finds the loan only within the company, so a wrong company, loan or instalment key
// deletes nothing.
void ExcluiParcela(Database& db, qint64 EmpresaID, qint64 EmprestimoID, qint64 EmprestimoParcelaID, int UsuarioID,
                   const QDateTime& agora)
{
    Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM EmprestimoParcela WHERE EmprestimoParcelaID = :id AND EmprestimoID IN ("
                              "SELECT EmprestimoID FROM Emprestimo WHERE EmprestimoID = :EmprestimoID AND EmpresaID = :EmpresaID)"),
               {{"id", EmprestimoParcelaID}, {"EmprestimoID", EmprestimoID}, {"EmpresaID", EmpresaID}});
    reestampa(db, EmpresaID, EmprestimoID, UsuarioID, agora);
    t.commit();
}

int InsereSerie(Database& db, qint64 EmpresaID, qint64 EmprestimoID, const QList<Parcela>& parcelas, int UsuarioID,
                const QDateTime& agora, const std::function<bool(int feitas, int total)>& progresso)
{
    Transaction t(db);
    // Ownership is tested once up front, because the INSERT below carries no company condition.
    // Returning here leaves the transaction uncommitted with nothing written.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Emprestimo WHERE EmprestimoID = :id AND EmpresaID = :EmpresaID"),
                  {{"id", EmprestimoID}, {"EmpresaID", EmpresaID}})
            .toInt()
        == 0)
        return 0;
    // One statement, kept prepared, for every row of the series.
    const QString insere = QStringLiteral(
        "INSERT INTO EmprestimoParcela (EmprestimoID, Descricao, Valor, DataVencimento, DataPagamento, FormaPag, Obs) "
        "VALUES (:EmprestimoID, :Descricao, :Valor, :DataVencimento, :DataPagamento, :FormaPag, :Obs)");
    // The total is fixed before the loop, so the callback sees 1 of 12, 2 of 12 and so on up to 12
    // of 12.
    const int total = int(parcelas.size());
    int feitas = 0;
    for (const Parcela& p : parcelas) {
        db.execute(insere, {{"EmprestimoID", EmprestimoID},
                            {"Descricao", textoOuNulo(p.Descricao)},
                            {"Valor", p.Valor.toDatabase()},
                            {"DataVencimento", p.DataVencimento},
                            {"DataPagamento", p.DataPagamento.isValid() ? QVariant(p.DataPagamento)
                                                                        : QVariant(QMetaType(QMetaType::QDate))},
                            {"FormaPag", textoOuNulo(p.FormaPag)},
                            {"Obs", textoOuNulo(p.Obs)}});
        ++feitas;
        // Called after the row is written but before the commit. Throwing leaves the function
        // without reaching the commit, so giving up at row 5 of 12 also drops the first four. A
        // false answer on the last row still cancels everything.
        if (progresso && !progresso(feitas, total))
            throw platform::Abort{};
    }
    // An empty list writes nothing, so the loan keeps its earlier time and user.
    if (feitas > 0)
        reestampa(db, EmpresaID, EmprestimoID, UsuarioID, agora);
    t.commit();
    return feitas;
}

// Tests only that the two amounts are present, not that they are numbers; their texts are compared
// as given, without trimming. The down payment text matters only when entrada is true.
std::optional<RecusaSerie> VerificaSerie(bool entrada, const QString& valorEntrada, const QString& valorParcela,
                                         const QString& quantidade)
{
    if (entrada && valorEntrada.isEmpty())
        return RecusaSerie{QStringLiteral("Necessário informar um valor de entrada."), CampoSerie::ValorEntrada};
    if (valorParcela.isEmpty())
        return RecusaSerie{QStringLiteral("Necessário informar o valor da parcela."), CampoSerie::ValorParcela};
    if (quantidade.isEmpty())
        return RecusaSerie{QStringLiteral("Necessário informar a quantidade de parcelas."), CampoSerie::QtdParcelas};
    // The field takes digits only; a text that is no number counts as beyond the bounds.
    bool numero = false;
    // Read as 64 bits, so a long number is compared with the limit instead of wrapping round; one
    // too long even for that fails the conversion and gets the same message.
    const qint64 qtd = quantidade.toLongLong(&numero);
    // 480 passes and 481 is refused. 0 passes only with a down payment, where the series is that
    // single instalment.
    if (!numero || qtd < 0 || qtd > MaximoParcelasSerie || (qtd == 0 && !entrada))
        return RecusaSerie{QStringLiteral("A quantidade de parcelas deve estar entre 1 e %1.").arg(MaximoParcelasSerie),
                           CampoSerie::QtdParcelas};
    return std::nullopt;
}

} // namespace emprestimo
