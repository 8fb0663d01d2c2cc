/*
 * Runs the recruitment SQL: one lookup of a person's result in a criterion, the text of the query
 * for experiences a level still lacks, and the inserts that link them. Each statement has the
 * company among its conditions, so an ID of another company gives no row. The query and the
 * inserts test the same link table, so an experience once linked drops out when the query next
 * runs.
 */
#include "recruitment/Recrutamento.h"

#include <QSqlQuery>

using platform::db::Database;

std::optional<CriterioColaborador> LeCriterioColaborador(Database& db, qint64 EmpresaID, qint64 ColaboradorID,
                                                         qint64 CriterioAvaliacaoID)
{
    // Colaborador is joined only to test the company; no column of it is selected. The values
    // below are read by position, so the select list and the indexes must change together.
    QSqlQuery q = db.query(QStringLiteral("select CA.Titulo, CAC.PontuacaoRanking, CAC.DataAtualizacao, CAC.Validado "
                                          "from CriterioAvaliacaoColaborador CAC "
                                          "inner join CriterioAvaliacao CA on CA.CriterioAvaliacaoID = CAC.CriterioAvaliacaoID "
                                          "inner join Colaborador C on C.ColaboradorID = CAC.ColaboradorID "
                                          "where CAC.ColaboradorID = :ColaboradorID and CAC.CriterioAvaliacaoID = :CriterioID "
                                          "and C.EmpresaID = :EmpresaID"),
                           {{QStringLiteral(":ColaboradorID"), ColaboradorID},
                            {QStringLiteral(":CriterioID"), CriterioAvaliacaoID},
                            {QStringLiteral(":EmpresaID"), EmpresaID}});
    if (!q.next())
        return std::nullopt;
    CriterioColaborador c;
    c.Titulo = q.value(0).toString();
    c.PontuacaoRanking = q.value(1);
    c.DataAtualizacao = Database::toDateTime(q.value(2));
    c.Validado = q.value(3).toBool();
    return c;
}

QString SqlExperienciasDisponiveis()
{
    return QStringLiteral("select BaseExperienciaID, Experiencia from BaseExperiencia where EmpresaID = :EmpresaID "
                          "and BaseExperienciaID not in (select BaseExperienciaID from TituloPlanoCarreiraBE "
                          "where TituloPlanoCarreiraID = :TituloPlanoCarreiraID) order by Experiencia");
}

void VinculaExperiencias(Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID, const QList<QVariant>& BaseExperienciaIDs)
{
    platform::db::Transaction t(db);
    // Each insert takes its values from a select that yields nothing if the pair is already
    // linked. With IDs 7 and 7, the first pass links 7 and the second finds that link and writes
    // nothing.
    for (const QVariant& experiencia : BaseExperienciaIDs)
        db.execute(QStringLiteral("insert into TituloPlanoCarreiraBE (TituloPlanoCarreiraID, BaseExperienciaID) "
                                  "select tpc.TituloPlanoCarreiraID, b.BaseExperienciaID "
                                  "from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID, "
                                  "BaseExperiencia b "
                                  "where tpc.TituloPlanoCarreiraID = :TituloPlanoCarreiraID and t.EmpresaID = :EmpresaID "
                                  "and b.BaseExperienciaID = :BaseExperienciaID and b.EmpresaID = :EmpresaID "
                                  "and not exists (select 1 from TituloPlanoCarreiraBE x where "
                                  "x.TituloPlanoCarreiraID = tpc.TituloPlanoCarreiraID "
                                  "and x.BaseExperienciaID = b.BaseExperienciaID)"),
                   {{QStringLiteral("TituloPlanoCarreiraID"), TituloPlanoCarreiraID},
                    {QStringLiteral("BaseExperienciaID"), experiencia},
                    {QStringLiteral("EmpresaID"), EmpresaID}});
    // An exception from an insert leaves the function before this line, so the links made earlier
    // in the loop are not committed.
    t.commit();
}
