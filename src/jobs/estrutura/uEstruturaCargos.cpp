#include "jobs/estrutura/uEstruturaCargos.h"

using platform::db::Database;
using platform::db::Params;

bool LinhaDeCatalogo(const QVariant& IDPai)
{
    return !IDPai.isNull() && IDPai.toLongLong() > 0;
}

void DesvinculaFamilia(Database& db, qint64 FamiliaID, qint64 EmpresaID)
{
    const Params p{{QStringLiteral("F"), FamiliaID}, {QStringLiteral("E"), EmpresaID}};
    // The family, only when it is the company's, and its functions.
    static const QString familia = QStringLiteral("select FamiliaID from Familia where FamiliaID = :F and EmpresaID = :E");
    static const QString funcoes = QStringLiteral(
        "select a.AreaAtividadeID from AreaAtividade a inner join Familia f on f.FamiliaID = a.FamiliaID "
        "where f.FamiliaID = :F and f.EmpresaID = :E");
    platform::db::Transaction t(db);
    db.execute(QStringLiteral("update AreaAtividadeCHAEspecialista set AreaAtividadeCHAEspecialistaIDPai = null "
                              "where AreaAtividadeCHAGenericoID in (select aag.AreaAtividadeCHAGenericoID "
                              "from AreaAtividadeCHAGenerico aag where aag.AreaAtividadeID in (")
                   + funcoes + QStringLiteral("))"),
               p);
    db.execute(QStringLiteral("update AreaAtividadeCHAGenerico set AreaAtividadeCHAGenericoIDPai = null "
                              "where AreaAtividadeID in (")
                   + funcoes + QStringLiteral(")"),
               p);
    db.execute(QStringLiteral("update Atividade set AtividadeIDPai = null, UltimaAtualizacao = null "
                              "where AreaAtividadeID in (")
                   + funcoes + QStringLiteral(")"),
               p);
    db.execute(QStringLiteral("update AreaAtividade set AreaAtividadeIDPai = null, UltimaAtualizacao = null "
                              "where FamiliaID in (")
                   + familia + QStringLiteral(")"),
               p);
    db.execute(QStringLiteral("update Titulo set TituloIDPai = null, UltimaAtualizacao = null where FamiliaID in (")
                   + familia + QStringLiteral(")"),
               p);
    db.execute(QStringLiteral("update Familia set Matriz = 0, FamiliaIDPai = null, UltimaAtualizacao = null "
                              "where FamiliaID = :F and EmpresaID = :E"),
               p);
    t.commit();
}
