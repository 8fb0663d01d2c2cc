#include "hosted/EncontrosDesenvolvimento.h"

#include "platform/Error.h"

#include <QSqlRecord>

namespace hosted {

using platform::db::Database;
using platform::db::Params;

namespace {

struct Encontro {
    qint64 GestaoEncontroID = 0;
    int EncontroNum = 0;
    int QtdProduto = 0;
    bool Efetivado = false;
    qint64 EmpresaProdutoSaldoID = 0;
};

// The meeting as a package of the company holds it; refused when it is not one.
Encontro LeEncontro(Database& db, qint64 EmpresaID, qint64 GestaoEncontroEncontroID)
{
    const QList<QSqlRecord> linhas = db.records(
        QStringLiteral("select E.GestaoEncontroID, E.EncontroNum, E.QtdProduto, E.Efetivado, G.EmpresaProdutoSaldoID "
                       "from GestaoEncontroEncontro E "
                       "join GestaoEncontro G on G.GestaoEncontroID = E.GestaoEncontroID "
                       "where E.GestaoEncontroEncontroID = :GestaoEncontroEncontroID and G.EmpresaID = :EmpresaID"),
        {{QStringLiteral("GestaoEncontroEncontroID"), GestaoEncontroEncontroID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (linhas.isEmpty())
        throw platform::Error(QStringLiteral("O encontro não existe mais nos desenvolvimentos desta empresa."));
    const QSqlRecord& r = linhas.first();
    Encontro e;
    e.GestaoEncontroID = r.value(0).toLongLong();
    e.EncontroNum = r.value(1).toInt();
    e.QtdProduto = r.value(2).toInt();
    e.Efetivado = r.value(3).toInt() != 0;
    e.EmpresaProdutoSaldoID = r.value(4).toLongLong();
    return e;
}

// Sets Efetivado from `de` to `para`; a meeting another desktop changed meanwhile is refused.
void MudaEfetivado(Database& db, qint64 GestaoEncontroEncontroID, bool de, bool para, const QString& recusa)
{
    const QString preparar = para ? QStringLiteral(", Preparar = 0") : QString();
    const int mudou = db.execute(QStringLiteral("update GestaoEncontroEncontro set Efetivado = :Para") + preparar
                                     + QStringLiteral(" where GestaoEncontroEncontroID = :ID and Efetivado = :De"),
                                 {{QStringLiteral("Para"), para ? 1 : 0},
                                  {QStringLiteral("De"), de ? 1 : 0},
                                  {QStringLiteral("ID"), GestaoEncontroEncontroID}});
    if (mudou != 1)
        throw platform::Error(recusa);
}

// Gives back what the meeting's order rows wrote off and deletes them. A row that does not
// name its balance or quantity (recorded before they were kept) gives back the meeting's
// quantity to the package's balance, as such a meeting was debited.
void CreditaPedidos(Database& db, qint64 EmpresaID, const Encontro& e)
{
    const Params chave{{QStringLiteral("EmpresaID"), EmpresaID},
                       {QStringLiteral("GestaoEncontroID"), e.GestaoEncontroID},
                       {QStringLiteral("EncontroNum"), e.EncontroNum}};
    const QList<QSqlRecord> pedidos = db.records(
        QStringLiteral("select EmpresaProdutoSaldoID, QtdProduto from EmpresaPlanoPedido "
                       "where EmpresaID = :EmpresaID and GestaoEncontroID = :GestaoEncontroID and EncontroNum = :EncontroNum"),
        chave);
    for (const QSqlRecord& p : pedidos) {
        const qint64 saldo = p.value(0).isNull() ? e.EmpresaProdutoSaldoID : p.value(0).toLongLong();
        const int qtd = p.value(1).isNull() ? e.QtdProduto : p.value(1).toInt();
        if (saldo <= 0 || qtd == 0)
            continue;
        db.execute(QStringLiteral("update EmpresaProdutoSaldo set Saldo = Saldo + :Qtd "
                                  "where EmpresaProdutoSaldoID = :ID and EmpresaID = :EmpresaID"),
                   {{QStringLiteral("Qtd"), qtd}, {QStringLiteral("ID"), saldo}, {QStringLiteral("EmpresaID"), EmpresaID}});
    }
    db.execute(QStringLiteral("delete from EmpresaPlanoPedido "
                              "where EmpresaID = :EmpresaID and GestaoEncontroID = :GestaoEncontroID and EncontroNum = :EncontroNum"),
               chave);
}

} // namespace

void EfetivaEncontro(Database& db, qint64 EmpresaID, qint64 UsuarioID, qint64 GestaoEncontroEncontroID)
{
    platform::db::Transaction t(db);
    const Encontro e = LeEncontro(db, EmpresaID, GestaoEncontroEncontroID);
    const QString recusa = QStringLiteral("Este encontro já foi efetivado.");
    if (e.Efetivado)
        throw platform::Error(recusa);
    MudaEfetivado(db, GestaoEncontroEncontroID, false, true, recusa);
    const bool temSaldo =
        e.EmpresaProdutoSaldoID > 0
        && db.scalar(QStringLiteral("select count(*) from EmpresaProdutoSaldo where EmpresaProdutoSaldoID = :ID and EmpresaID = :EmpresaID"),
                     {{QStringLiteral("ID"), e.EmpresaProdutoSaldoID}, {QStringLiteral("EmpresaID"), EmpresaID}})
                   .toInt()
               > 0;
    if (temSaldo) {
        db.execute(QStringLiteral("update EmpresaProdutoSaldo set Saldo = Saldo - :Qtd "
                                  "where EmpresaProdutoSaldoID = :ID and EmpresaID = :EmpresaID"),
                   {{QStringLiteral("Qtd"), e.QtdProduto}, {QStringLiteral("ID"), e.EmpresaProdutoSaldoID},
                    {QStringLiteral("EmpresaID"), EmpresaID}});
        db.execute(QStringLiteral("insert into EmpresaPlanoPedido (EmpresaID, GestaoEncontroID, EncontroNum, UsuarioIDEfetivado, "
                                  "EmpresaProdutoSaldoID, QtdProduto) "
                                  "values (:EmpresaID, :GestaoEncontroID, :EncontroNum, :UsuarioID, :Saldo, :Qtd)"),
                   {{QStringLiteral("EmpresaID"), EmpresaID},
                    {QStringLiteral("GestaoEncontroID"), e.GestaoEncontroID},
                    {QStringLiteral("EncontroNum"), e.EncontroNum},
                    {QStringLiteral("UsuarioID"), UsuarioID > 0 ? QVariant(UsuarioID) : QVariant(QMetaType(QMetaType::Int))},
                    {QStringLiteral("Saldo"), e.EmpresaProdutoSaldoID},
                    {QStringLiteral("Qtd"), e.QtdProduto}});
    }
    t.commit();
}

void EstornaEncontro(Database& db, qint64 EmpresaID, qint64 GestaoEncontroEncontroID)
{
    platform::db::Transaction t(db);
    const Encontro e = LeEncontro(db, EmpresaID, GestaoEncontroEncontroID);
    const QString recusa = QStringLiteral("Este encontro não está efetivado: não há o que estornar.");
    if (!e.Efetivado)
        throw platform::Error(recusa);
    MudaEfetivado(db, GestaoEncontroEncontroID, true, false, recusa);
    CreditaPedidos(db, EmpresaID, e);
    t.commit();
}

void ExcluiEncontro(Database& db, qint64 EmpresaID, qint64 GestaoEncontroEncontroID)
{
    platform::db::Transaction t(db);
    const Encontro e = LeEncontro(db, EmpresaID, GestaoEncontroEncontroID);
    const int ultimo = db.scalar(QStringLiteral("select max(EncontroNum) from GestaoEncontroEncontro where GestaoEncontroID = :ID"),
                                 {{QStringLiteral("ID"), e.GestaoEncontroID}})
                           .toInt();
    if (e.EncontroNum < ultimo)
        throw platform::Error(QStringLiteral("Impossível excluir, poís já existe um encontro após o encontro selecionado."));
    if (e.Efetivado)
        CreditaPedidos(db, EmpresaID, e);
    const Params encontro{{QStringLiteral("ID"), GestaoEncontroEncontroID}};
    db.execute(QStringLiteral("delete from GestaoEncontroEncontroTarefa where GestaoEncontroEncontroID = :ID"), encontro);
    db.execute(QStringLiteral("delete from GestaoEncontroEncontroLicao where GestaoEncontroEncontroID = :ID"), encontro);
    db.execute(QStringLiteral("delete from GestaoEncontroEncontro where GestaoEncontroEncontroID = :ID"), encontro);
    t.commit();
}

} // namespace hosted
