/*
 * Reads and writes the functions and responsibilities a person holds, in ColaboradorArea and
 * ColaboradorAtividade. The writing routines share one shape: open a Transaction, let exigePessoa
 * confirm that the person belongs to the company, run the statements, commit. The inserts select
 * their values from the related tables and skip rows already there, so a repeated or mismatched
 * request stores nothing instead of failing. The Sql functions return only text, whose named
 * parameters the dialogs fill before opening their lists. The two steppers are plain arithmetic
 * and touch no database.
 */
#include "uFuncoesColaborador.h"

#include "platform/Error.h"
#include "platform/db/Database.h"

#include <QSqlRecord>

#include <cmath>

using platform::db::Database;
using platform::db::Params;

namespace {

// Values in a select list are cast: PostgreSQL would take an untyped parameter there as text.
const QString kSqlFuncao = QStringLiteral(
    "insert into ColaboradorArea (ColaboradorID, EmpresaID, AreaAtividadeID) "
    "select C.ColaboradorID, C.EmpresaID, A.AreaAtividadeID from Colaborador C, AreaAtividade A "
    "where C.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID "
    "and A.AreaAtividadeID = :AreaAtividadeID and A.EmpresaID = :EmpresaID "
    "and not exists (select 1 from ColaboradorArea CA where CA.ColaboradorID = C.ColaboradorID "
    "and CA.AreaAtividadeID = A.AreaAtividadeID)");

// Counts the person under both keys and throws unless exactly one row answers, so a valid key of
// another company fails just like a deleted one. Callers run it inside their transaction and
// before the first write, so a throw leaves nothing to commit.
void exigePessoa(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    if (db.scalar(QStringLiteral("select count(*) from Colaborador where ColaboradorID = :p and EmpresaID = :e"),
                  {{QStringLiteral(":p"), ColaboradorID}, {QStringLiteral(":e"), EmpresaID}})
            .toInt()
        != 1)
        throw platform::Error(QStringLiteral("O colaborador não foi encontrado: ele pode ter sido excluído por outro usuário."));
}

} // namespace

// An unknown function, or one of another company, raises no error: the select inside the insert
// finds no row and nothing is stored. A missing person, by contrast, is reported by exigePessoa.
void AdicionaFuncaoColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 AreaAtividadeID)
{
    platform::db::Transaction tx(db);
    exigePessoa(db, EmpresaID, ColaboradorID);
    db.execute(kSqlFuncao, {{QStringLiteral(":ColaboradorID"), ColaboradorID},
                            {QStringLiteral(":EmpresaID"), EmpresaID},
                            {QStringLiteral(":AreaAtividadeID"), AreaAtividadeID}});
    tx.commit();
}

void ExcluiFuncaoColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 AreaAtividadeID)
{
    platform::db::Transaction tx(db);
    exigePessoa(db, EmpresaID, ColaboradorID);
    const platform::db::Params p{{QStringLiteral(":ColaboradorID"), ColaboradorID},
                                 {QStringLiteral(":EmpresaID"), EmpresaID},
                                 {QStringLiteral(":AreaAtividadeID"), AreaAtividadeID}};
    db.execute(QStringLiteral("delete from ColaboradorArea where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID "
                              "and AreaAtividadeID = :AreaAtividadeID"),
               p);
    // There is no company in this condition. The person's key carries that limit, because
    // exigePessoa has already tied it to EmpresaID, so the check must stay ahead of this delete.
    db.execute(QStringLiteral("delete from ColaboradorAtividade where ColaboradorID = :ColaboradorID "
                              "and AreaAtividadeID = :AreaAtividadeID"),
               {{QStringLiteral(":ColaboradorID"), ColaboradorID}, {QStringLiteral(":AreaAtividadeID"), AreaAtividadeID}});
    tx.commit();
}

// Each key is deleted only if its row belongs to this person; a key of someone else, or one
// already gone, adds 0 to the count. With the keys 7, 7 and 9 all held by the person, the second 7
// finds nothing and the answer is 2. An empty list still checks the person and answers 0.
int ExcluiAtividadesColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID, const QList<qint64>& Chaves)
{
    platform::db::Transaction tx(db);
    exigePessoa(db, EmpresaID, ColaboradorID);
    int excluidas = 0;
    for (qint64 chave : Chaves)
        excluidas += db.execute(QStringLiteral("delete from ColaboradorAtividade where ColaboradorAtividadeID = :Chave "
                                               "and ColaboradorID = :ColaboradorID"),
                                {{QStringLiteral(":Chave"), chave}, {QStringLiteral(":ColaboradorID"), ColaboradorID}});
    tx.commit();
    return excluidas;
}

void AdicionaAtividadeColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID, qint64 AreaAtividadeID,
                                  qint64 AtividadeID)
{
    platform::db::Transaction tx(db);
    exigePessoa(db, EmpresaID, ColaboradorID);
    // The responsibility must belong to the function given, and that function to the company; if
    // either fails, the select is empty and nothing is stored. ColaboradorArea is not consulted,
    // so this neither requires nor creates the person's function row.
    db.execute(QStringLiteral(
                   "insert into ColaboradorAtividade (ColaboradorID, AreaAtividadeID, AtividadeID) "
                   "select C.ColaboradorID, T.AreaAtividadeID, T.AtividadeID from Colaborador C, Atividade T "
                   "inner join AreaAtividade A on A.AreaAtividadeID = T.AreaAtividadeID "
                   "where C.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID and A.EmpresaID = :EmpresaID "
                   "and T.AtividadeID = :AtividadeID and T.AreaAtividadeID = :AreaAtividadeID "
                   "and not exists (select 1 from ColaboradorAtividade CA where CA.ColaboradorID = C.ColaboradorID "
                   "and CA.AreaAtividadeID = T.AreaAtividadeID and CA.AtividadeID = T.AtividadeID)"),
               {{QStringLiteral(":ColaboradorID"), ColaboradorID},
                {QStringLiteral(":EmpresaID"), EmpresaID},
                {QStringLiteral(":AreaAtividadeID"), AreaAtividadeID},
                {QStringLiteral(":AtividadeID"), AtividadeID}});
    tx.commit();
}

int CopiaFuncaoColaborador(Database& db, qint64 EmpresaID, qint64 Origem, qint64 Destino, qint64 AreaAtividadeID)
{
    platform::db::Transaction tx(db);
    exigePessoa(db, EmpresaID, Origem);
    exigePessoa(db, EmpresaID, Destino);
    db.execute(kSqlFuncao, {{QStringLiteral(":ColaboradorID"), Destino},
                            {QStringLiteral(":EmpresaID"), EmpresaID},
                            {QStringLiteral(":AreaAtividadeID"), AreaAtividadeID}});
    // Only what the destination lacks is inserted: if the origin has 3 responsibilities in the
    // function and the destination already has 1 of them, 2 are copied. The function row added
    // just before is not part of this count, so 0 can also mean that only the function was given.
    const int copiadas = db.execute(
        QStringLiteral("insert into ColaboradorAtividade (ColaboradorID, AreaAtividadeID, AtividadeID) "
                       "select D.ColaboradorID, O.AreaAtividadeID, O.AtividadeID from ColaboradorAtividade O, Colaborador D "
                       "where O.ColaboradorID = :Origem and O.AreaAtividadeID = :AreaAtividadeID "
                       "and D.ColaboradorID = :Destino and D.EmpresaID = :EmpresaID "
                       "and not exists (select 1 from ColaboradorAtividade X where X.ColaboradorID = D.ColaboradorID "
                       "and X.AreaAtividadeID = O.AreaAtividadeID and X.AtividadeID = O.AtividadeID)"),
        {{QStringLiteral(":Origem"), Origem},
         {QStringLiteral(":Destino"), Destino},
         {QStringLiteral(":EmpresaID"), EmpresaID},
         {QStringLiteral(":AreaAtividadeID"), AreaAtividadeID}});
    tx.commit();
    return copiadas;
}

double PassoAltura(double Altura, bool Sobe)
{
    if (Altura == 0)
        Altura = 1.5;
    // Kept in centimetres so that repeated clicks do not drift.
    return std::round(Altura * 100 + (Sobe ? 10 : -10)) / 100;
}

// The fraction is cut before the step: 72.8 gives 73 going up and 71 going down. A weight below
// one kilogram, such as 0.6, truncates to 0 and therefore starts from 50, giving 51 or 49.
double PassoPeso(double Peso, bool Sobe)
{
    double inteiro = std::trunc(Peso);
    if (inteiro == 0)
        inteiro = 50;
    return inteiro + (Sobe ? 1 : -1);
}

// ---- statements the record and its dialogs bind -------------------------------------------

QString SqlFuncoesColaborador()
{
    return QStringLiteral(
        "select CA.AreaAtividadeID, A.Area from ColaboradorArea CA inner join AreaAtividade A on A.AreaAtividadeID = CA.AreaAtividadeID "
        "where CA.EmpresaID = :EmpresaID and CA.ColaboradorID = :ColaboradorID and A.EmpresaID = :EmpresaID");
}

QString SqlAtividadesColaborador()
{
    // The company is checked through the person's row in Colaborador, which is the reason for that
    // join; none of its columns are returned.
    return QStringLiteral(
        "select CA.*, T.Atividade from ColaboradorAtividade CA inner join Atividade T on T.AtividadeID = CA.AtividadeID "
        "inner join Colaborador C on C.ColaboradorID = CA.ColaboradorID "
        "where CA.ColaboradorID = :ColaboradorID and CA.AreaAtividadeID = :AreaAtividadeID and C.EmpresaID = :EmpresaID");
}

QString SqlFuncoesDisponiveis()
{
    // The exclusion repeats the test made by kSqlFuncao, so what is offered here is what that
    // insert would accept. The two conditions need to change together.
    return QStringLiteral(
        "select A.AreaAtividadeID, A.Area from AreaAtividade A where A.EmpresaID = :EmpresaID "
        "and not exists (select 1 from ColaboradorArea CA where CA.ColaboradorID = :ColaboradorID "
        "and CA.AreaAtividadeID = A.AreaAtividadeID)");
}

QString SqlAtividadesDisponiveis()
{
    return QStringLiteral(
        "select T.AtividadeID, T.Atividade from Atividade T inner join AreaAtividade A on A.AreaAtividadeID = T.AreaAtividadeID "
        "where T.AreaAtividadeID = :AreaAtividadeID and A.EmpresaID = :EmpresaID "
        "and not exists (select 1 from ColaboradorAtividade CA where CA.ColaboradorID = :ColaboradorID "
        "and CA.AreaAtividadeID = T.AreaAtividadeID and CA.AtividadeID = T.AtividadeID)");
}

QString SqlDestinosCopiaFuncao()
{
    // A null Rejeitado is read as 0, so people whose flag was never filled in stay in the list.
    return QStringLiteral(
        "select ColaboradorID, Nome from Colaborador where EmpresaID = :EmpresaID and COALESCE(Rejeitado, 0) = 0 "
        "and ColaboradorID <> :ColaboradorID");
}

QString NomeColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    return db.scalar(QStringLiteral("select Nome from Colaborador where ColaboradorID = :p and EmpresaID = :e"),
                     {{QStringLiteral("p"), ColaboradorID}, {QStringLiteral("e"), EmpresaID}})
        .toString();
}

std::optional<CargoDasFuncoes> CargoParaFuncoes(Database& db, qint64 EmpresaID, qint64 TituloID)
{
    const auto linha = db.records(QStringLiteral("select FamiliaID, Titulo from Titulo where TituloID = :t and EmpresaID = :e"),
                                  {{QStringLiteral("t"), TituloID}, {QStringLiteral("e"), EmpresaID}});
    if (linha.isEmpty())
        return std::nullopt;
    // The positions follow the select above: 0 is FamiliaID, 1 is Titulo. A null family becomes 0.
    return CargoDasFuncoes{linha.first().value(0).toInt(), linha.first().value(1).toString()};
}
