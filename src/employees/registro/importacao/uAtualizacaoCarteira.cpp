#include "uAtualizacaoCarteira.h"

#include "platform/Error.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/db/Database.h"

using platform::db::Database;

QString SqlUltimasAtualizacoesCarteira()
{
    return QStringLiteral("select ColaboradorID, max(DataAtualizacao) as DataAtualizacao from ColaboradorCarteiraAtualizacao "
                          "where EmpresaID = :EmpresaID group by ColaboradorID");
}

QString SqlContratadosCarteira()
{
    return QStringLiteral("select C.ColaboradorID, C.EmpresaID, C.Nome from Colaborador C where ")
        + CondicaoSituacao(SituacaoColaborador::Contratados);
}

QHash<qint64, QDate> UltimasAtualizacoesCarteira(Database& db, qint64 EmpresaID)
{
    QHash<qint64, QDate> out;
    auto q = db.query(QStringLiteral("select ColaboradorID, max(DataAtualizacao) from ColaboradorCarteiraAtualizacao "
                                     "where EmpresaID = :EmpresaID group by ColaboradorID"),
                      {{QStringLiteral("EmpresaID"), EmpresaID}});
    while (q.next())
        out.insert(q.value(0).toLongLong(), Database::toDate(q.value(1)));
    return out;
}

void GravaAtualizacoesCarteira(Database& db, qint64 EmpresaID, const std::vector<AtualizacaoCarteira>& Atualizacoes)
{
    platform::db::Transaction t(db);
    for (const AtualizacaoCarteira& a : Atualizacoes) {
        if (!a.Data.isValid())
            throw platform::Error(QStringLiteral("Data de atualização inválida."));
        const platform::db::Params pessoa{{QStringLiteral("ColaboradorID"), a.ColaboradorID}, {QStringLiteral("EmpresaID"), EmpresaID}};
        if (db.scalar(QStringLiteral("select count(*) from Colaborador where ColaboradorID = :ColaboradorID and EmpresaID = :EmpresaID"),
                      pessoa)
                .toInt()
            != 1)
            throw platform::Error(QStringLiteral("Um dos colaboradores não existe mais nesta empresa; nada foi gravado."));
        db.execute(QStringLiteral("insert into ColaboradorCarteiraAtualizacao (ColaboradorID, DataAtualizacao, Motivo, EmpresaID) "
                                  "values (:ColaboradorID, :Data, :Motivo, :EmpresaID)"),
                   {{QStringLiteral("ColaboradorID"), a.ColaboradorID},
                    {QStringLiteral("Data"), a.Data.startOfDay()},
                    {QStringLiteral("Motivo"), a.Motivo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(a.Motivo)},
                    {QStringLiteral("EmpresaID"), EmpresaID}});
    }
    t.commit();
}
