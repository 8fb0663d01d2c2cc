#include "hosted/vw_VencimentoPlanoCarreira.h"

#include <QSqlQuery>

namespace hosted {

QDate DataVencimentoPlano(const QDate& DataReajuste, int Meses)
{
    // QDate::addMonths keeps the day when the month has it and takes the month's last day
    // otherwise.
    return DataReajuste.isValid() ? DataReajuste.addMonths(Meses) : QDate();
}

QList<VencimentoPlanoCarreira> vw_VencimentoPlanoCarreira(platform::db::Database& db, qint64 EmpresaID)
{
    QSqlQuery q = db.query(
        QStringLiteral("select cr.ColaboradorID, cr.DataReajuste, para.Mes, cr.TituloPlanoCarreiraIDDe, "
                       "cr.TituloPlanoCarreiraIDPara, de.Titulo, para.Titulo "
                       "from ColaboradorReajuste cr "
                       "inner join TituloPlanoCarreira para on para.TituloPlanoCarreiraID = cr.TituloPlanoCarreiraIDPara "
                       "inner join Titulo tp on tp.TituloID = para.TituloID and tp.EmpresaID = :EmpresaID "
                       "left join TituloPlanoCarreira de on de.TituloPlanoCarreiraID = cr.TituloPlanoCarreiraIDDe "
                       "and exists (select 1 from Titulo td where td.TituloID = de.TituloID and td.EmpresaID = :EmpresaID) "
                       "where cr.EmpresaID = :EmpresaID and coalesce(para.Mes, 0) > 0 "
                       "and coalesce(cr.TituloPlanoCarreiraIDDe, 0) <> cr.TituloPlanoCarreiraIDPara "
                       "order by cr.DataReajuste desc, cr.ColaboradorReajusteID desc"),
        {{QStringLiteral("EmpresaID"), EmpresaID}});
    QList<VencimentoPlanoCarreira> linhas;
    while (q.next()) {
        VencimentoPlanoCarreira v;
        v.EmpresaID = EmpresaID;
        v.ColaboradorID = q.value(0).toLongLong();
        v.DataReajuste = platform::db::Database::toDate(q.value(1));
        v.Expiracao = q.value(2).toInt();
        v.TituloPlanoCarreiraIDDe = q.value(3).toLongLong();
        v.TituloPlanoCarreiraIDPara = q.value(4).toLongLong();
        v.PlanoDe = q.value(5).toString();
        v.PlanoPara = q.value(6).toString();
        v.Data = DataVencimentoPlano(v.DataReajuste, v.Expiracao);
        linhas.append(std::move(v));
    }
    return linhas;
}

} // namespace hosted
