#include "jobs/PlanoCarreira.h"

#include <QSqlRecord>

using platform::Money;
using platform::db::Database;

namespace {

const QString kColunas = QStringLiteral(
    "select tpc.TituloPlanoCarreiraID, tpc.TituloID, tpc.Titulo, tpc.SalarioInicio, tpc.SalarioFim, tpc.Ordem "
    "from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID "
    "where t.EmpresaID = :EmpresaID ");

PlanoCarreira dePlano(const QSqlRecord& r)
{
    PlanoCarreira p;
    p.TituloPlanoCarreiraID = r.value(QStringLiteral("TituloPlanoCarreiraID")).toLongLong();
    p.TituloID = r.value(QStringLiteral("TituloID")).toLongLong();
    p.Titulo = r.value(QStringLiteral("Titulo")).toString();
    p.SalarioInicio = Money::fromDatabase(r.value(QStringLiteral("SalarioInicio")));
    p.SalarioFim = Money::fromDatabase(r.value(QStringLiteral("SalarioFim")));
    p.Ordem = r.value(QStringLiteral("Ordem")).toInt();
    return p;
}

} // namespace

std::optional<PlanoCarreira> LePlanoCarreira(Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID)
{
    if (TituloPlanoCarreiraID < 1)
        return std::nullopt;
    const auto r = db.records(kColunas + QStringLiteral("and tpc.TituloPlanoCarreiraID = :ID"),
                              {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("ID"), TituloPlanoCarreiraID}});
    if (r.isEmpty())
        return std::nullopt;
    return dePlano(r.first());
}

std::optional<PlanoCarreira> ProximoPlanoCarreira(Database& db, qint64 EmpresaID, qint64 TituloID, int OrdemAtual)
{
    if (OrdemAtual <= 1 || TituloID < 1)
        return std::nullopt;
    const auto r = db.records(kColunas + QStringLiteral("and tpc.TituloID = :TituloID and tpc.Ordem < :Ordem "
                                                        "order by tpc.Ordem desc, tpc.TituloPlanoCarreiraID LIMIT 1"),
                              {{QStringLiteral("EmpresaID"), EmpresaID},
                               {QStringLiteral("TituloID"), TituloID},
                               {QStringLiteral("Ordem"), OrdemAtual}});
    if (r.isEmpty())
        return std::nullopt;
    return dePlano(r.first());
}

QList<PlanoCarreira> PlanosCarreiraDoTitulo(Database& db, qint64 EmpresaID, qint64 TituloID)
{
    QList<PlanoCarreira> out;
    for (const QSqlRecord& r : db.records(kColunas + QStringLiteral("and tpc.TituloID = :TituloID "
                                                                    "order by tpc.Ordem desc, tpc.TituloPlanoCarreiraID"),
                                          {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("TituloID"), TituloID}}))
        out.append(dePlano(r));
    return out;
}
