#include "profiles/premapeamento/PreMapeamento.h"

#include "platform/Error.h"
#include "platform/db/Database.h"

using platform::db::Database;
using platform::db::Params;

int ValorPolo(bool Esquerdo)
{
    return Esquerdo ? 5 : -5;
}

QString NomeColaboradorPreMapeamento(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    return db.scalar(QStringLiteral("select Nome from Colaborador where ColaboradorID = :c and EmpresaID = :e"),
                     {{QStringLiteral("c"), ColaboradorID}, {QStringLiteral("e"), EmpresaID}})
        .toString();
}

void GravaPreMapeamento(Database& db, qint64 EmpresaID, const PreMapeamento& m)
{
    const Params chave{{QStringLiteral("EmpresaID"), EmpresaID},
                       {QStringLiteral("ColaboradorID"), m.ColaboradorID},
                       {QStringLiteral("UsuarioID"), m.UsuarioID}};
    platform::db::Transaction t(db);
    if (db.scalar(QStringLiteral("select count(*) from Colaborador where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
                  {{QStringLiteral("ColaboradorID"), m.ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}})
            .toInt()
        == 0)
        throw platform::Error(QStringLiteral("Colaborador não encontrado nesta empresa."));
    db.execute(QStringLiteral("delete from PreMapeamento where EmpresaID = :EmpresaID and ColaboradorID = :ColaboradorID "
                              "and UsuarioID = :UsuarioID"),
               chave);
    Params linha = chave;
    linha.insert(QStringLiteral("A"), ValorPolo(m.A));
    linha.insert(QStringLiteral("C"), ValorPolo(m.C));
    linha.insert(QStringLiteral("E"), ValorPolo(m.E));
    linha.insert(QStringLiteral("R"), ValorPolo(m.R));
    linha.insert(QStringLiteral("DataHora"), m.DataHora);
    db.insertReturningId(QStringLiteral("PreMapeamento"), QStringLiteral("PreMapeamentoID"), linha);
    t.commit();
}
