#include "hosted/CriaItensFolhaPagamentoExemplo.h"

namespace hosted {

QList<ItemFolhaExemplo> ItensFolhaPagamentoExemplo()
{
    return {{"Exemplo CONTRIBUIÇÃO SINDICAL", 'N', 'D', 50, 2},
            {"Exemplo RETRIBUITIVA", 'P', 'D', 2.5, 3},
            {"Exemplo CONTRIBUIÇÃO ASSISTENCIAL", 'N', 'D', 15, 1}};
}

bool CriaItensFolhaPagamentoExemplo(platform::db::Database& db, qint64 EmpresaID)
{
    using platform::db::Params;
    platform::db::Transaction t(db);
    // Setting the flag first claims the work: a second desktop logging in at the same moment
    // waits for this transaction and then finds the flag set.
    const int reclamado = db.execute(QStringLiteral("update Empresa set FolhaPagamentoItemExemplo = 1 "
                                                    "where EmpresaID = :EmpresaID "
                                                    "and (FolhaPagamentoItemExemplo is null or FolhaPagamentoItemExemplo = 0)"),
                                     {{QStringLiteral("EmpresaID"), EmpresaID}});
    if (reclamado == 0)
        return false;
    for (const ItemFolhaExemplo& item : ItensFolhaPagamentoExemplo())
        db.execute(QStringLiteral("insert into FolhaPagamentoItem "
                                  "(Descricao, Bonificacao, TipoValor, EmpresaID, Padrao, TipoDesconto, ValorReferencia, Codigo) "
                                  "values (:Descricao, 0, :TipoValor, :EmpresaID, 0, :TipoDesconto, :ValorReferencia, :Codigo)"),
                   {{QStringLiteral("Descricao"), QString::fromUtf8(item.Descricao)},
                    {QStringLiteral("TipoValor"), QString(QLatin1Char(item.TipoValor))},
                    {QStringLiteral("EmpresaID"), EmpresaID},
                    {QStringLiteral("TipoDesconto"), QString(QLatin1Char(item.TipoDesconto))},
                    {QStringLiteral("ValorReferencia"), item.ValorReferencia},
                    {QStringLiteral("Codigo"), item.Codigo}});
    t.commit();
    return true;
}

} // namespace hosted
