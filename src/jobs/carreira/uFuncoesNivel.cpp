#include "jobs/carreira/uFuncoesNivel.h"

#include "platform/Error.h"

using platform::db::Params;
using platform::db::Transaction;

namespace carreira {

namespace {

const QString kRecusa = QStringLiteral("O vínculo da função com o plano de carreira não foi encontrado.");

} // namespace

void FuncoesNivel::ExcluiVinculos(platform::db::Database& db, const QString& condicao, const Params& p)
{
    const QString links = QStringLiteral("select ta.TituloAreaAtividadeID from TituloAreaAtividade ta where ") + condicao;
    Transaction t(db);
    for (const char* tabela : {"TituloAreaAtividadeAtividade", "TAAAACHAEspecialista", "TAAAACHAGenerico"})
        db.execute(QStringLiteral("delete from %1 where TituloAreaAtividadeID in (%2)").arg(QLatin1String(tabela), links), p);
    db.execute(QStringLiteral("delete from TituloAreaAtividade where TituloAreaAtividadeID in (%1)").arg(links), p);
    t.commit();
}

bool FuncoesNivel::AlternaFuncao(qint64 TituloID, qint64 TituloPlanoCarreiraID, qint64 AreaAtividadeID)
{
    const Params p{{QStringLiteral("TituloID"), TituloID},
                   {QStringLiteral("Nivel"), TituloPlanoCarreiraID},
                   {QStringLiteral("AreaAtividadeID"), AreaAtividadeID},
                   {QStringLiteral("EmpresaID"), m_empresa}};
    Transaction t(m_db);
    // The level of the title, the title of the company, the function of the title's family.
    const bool valido = m_db.scalar(QStringLiteral(
        "select count(*) from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID "
        "inner join AreaAtividade a on a.FamiliaID = t.FamiliaID and a.EmpresaID = t.EmpresaID "
        "where tpc.TituloPlanoCarreiraID = :Nivel and t.TituloID = :TituloID and t.EmpresaID = :EmpresaID "
        "and a.AreaAtividadeID = :AreaAtividadeID"), p).toInt() > 0;
    if (!valido)
        throw platform::Error(kRecusa);
    const QString condicao = QStringLiteral(
        "ta.TituloID = :TituloID and ta.TituloPlanoCarreiraID = :Nivel and ta.AreaAtividadeID = :AreaAtividadeID");
    const bool ligado =
        m_db.scalar(QStringLiteral("select count(*) from TituloAreaAtividade ta where ") + condicao, p).toInt() > 0;
    if (ligado) {
        Params q = p;
        q.remove(QStringLiteral("EmpresaID"));
        ExcluiVinculos(m_db, condicao, q);
    } else {
        m_db.insertReturningId(QStringLiteral("TituloAreaAtividade"), QStringLiteral("TituloAreaAtividadeID"),
                               {{QStringLiteral("TituloID"), TituloID},
                                {QStringLiteral("AreaAtividadeID"), AreaAtividadeID},
                                {QStringLiteral("TituloPlanoCarreiraID"), TituloPlanoCarreiraID}});
    }
    t.commit();
    return !ligado;
}

void FuncoesNivel::RemoveFuncaoDoTitulo(qint64 TituloID, qint64 AreaAtividadeID)
{
    ExcluiVinculos(m_db,
                   QStringLiteral("ta.TituloID = :TituloID and ta.AreaAtividadeID = :AreaAtividadeID and ta.TituloID in "
                                  "(select TituloID from Titulo where EmpresaID = :EmpresaID)"),
                   {{QStringLiteral("TituloID"), TituloID},
                    {QStringLiteral("AreaAtividadeID"), AreaAtividadeID},
                    {QStringLiteral("EmpresaID"), m_empresa}});
}

FuncoesNivel::Vinculo FuncoesNivel::vinculo(qint64 TituloAreaAtividadeID)
{
    const QList<QSqlRecord> r = m_db.records(
        QStringLiteral("select ta.TituloID, ta.AreaAtividadeID from TituloAreaAtividade ta "
                       "inner join Titulo t on t.TituloID = ta.TituloID "
                       "where ta.TituloAreaAtividadeID = :Link and t.EmpresaID = :EmpresaID"),
        {{QStringLiteral("Link"), TituloAreaAtividadeID}, {QStringLiteral("EmpresaID"), m_empresa}});
    if (r.isEmpty())
        throw platform::Error(kRecusa);
    return {r.first().value(0).toLongLong(), r.first().value(1).toLongLong()};
}

void FuncoesNivel::InsereResponsabilidade(qint64 TituloAreaAtividadeID, qint64 AtividadeID)
{
    Transaction t(m_db);
    const Vinculo v = vinculo(TituloAreaAtividadeID);
    const Params p{{QStringLiteral("Link"), TituloAreaAtividadeID},
                   {QStringLiteral("AtividadeID"), AtividadeID},
                   {QStringLiteral("AreaAtividadeID"), v.AreaAtividadeID}};
    if (m_db.scalar(QStringLiteral("select count(*) from Atividade where AtividadeID = :AtividadeID "
                                   "and AreaAtividadeID = :AreaAtividadeID"),
                    p).toInt() == 0)
        throw platform::Error(QStringLiteral("A responsabilidade não é da função vinculada."));
    if (m_db.scalar(QStringLiteral("select count(*) from TituloAreaAtividadeAtividade where TituloAreaAtividadeID = :Link "
                                   "and AtividadeID = :AtividadeID"),
                    p).toInt() == 0)
        m_db.insertReturningId(QStringLiteral("TituloAreaAtividadeAtividade"), QStringLiteral("TAAAtividadeID"),
                               {{QStringLiteral("TituloAreaAtividadeID"), TituloAreaAtividadeID},
                                {QStringLiteral("AtividadeID"), AtividadeID}});
    t.commit();
}

void FuncoesNivel::RemoveResponsabilidade(qint64 TituloAreaAtividadeID, qint64 AtividadeID)
{
    Transaction t(m_db);
    vinculo(TituloAreaAtividadeID);
    m_db.execute(QStringLiteral("delete from TituloAreaAtividadeAtividade where TituloAreaAtividadeID = :Link "
                                "and AtividadeID = :AtividadeID"),
                 {{QStringLiteral("Link"), TituloAreaAtividadeID}, {QStringLiteral("AtividadeID"), AtividadeID}});
    t.commit();
}

bool FuncoesNivel::generoEscolhido(qint64 link, qint64 generico)
{
    return m_db.scalar(QStringLiteral("select count(*) from TAAAACHAGenerico where TituloAreaAtividadeID = :Link "
                                      "and AreaAtividadeCHAGenericoID = :G"),
                       {{QStringLiteral("Link"), link}, {QStringLiteral("G"), generico}})
               .toInt()
           > 0;
}

void FuncoesNivel::InsereGenerico(qint64 TituloAreaAtividadeID, qint64 AreaAtividadeCHAGenericoID)
{
    Transaction t(m_db);
    const Vinculo v = vinculo(TituloAreaAtividadeID);
    if (m_db.scalar(QStringLiteral("select count(*) from AreaAtividadeCHAGenerico where AreaAtividadeCHAGenericoID = :G "
                                   "and AreaAtividadeID = :AreaAtividadeID"),
                    {{QStringLiteral("G"), AreaAtividadeCHAGenericoID}, {QStringLiteral("AreaAtividadeID"), v.AreaAtividadeID}})
            .toInt()
        == 0)
        throw platform::Error(QStringLiteral("O item não está vinculado à função."));
    if (!generoEscolhido(TituloAreaAtividadeID, AreaAtividadeCHAGenericoID))
        m_db.insertReturningId(QStringLiteral("TAAAACHAGenerico"), QStringLiteral("TAAAACHAGenericoID"),
                               {{QStringLiteral("AreaAtividadeCHAGenericoID"), AreaAtividadeCHAGenericoID},
                                {QStringLiteral("TituloAreaAtividadeID"), TituloAreaAtividadeID}});
    t.commit();
}

void FuncoesNivel::RemoveGenerico(qint64 TituloAreaAtividadeID, qint64 AreaAtividadeCHAGenericoID)
{
    Transaction t(m_db);
    vinculo(TituloAreaAtividadeID);
    const Params p{{QStringLiteral("Link"), TituloAreaAtividadeID}, {QStringLiteral("G"), AreaAtividadeCHAGenericoID}};
    m_db.execute(QStringLiteral("delete from TAAAACHAEspecialista where TituloAreaAtividadeID = :Link and "
                                "AreaAtividadeCHAEspecialistaID in (select AreaAtividadeCHAEspecialistaID from "
                                "AreaAtividadeCHAEspecialista where AreaAtividadeCHAGenericoID = :G)"),
                 p);
    m_db.execute(QStringLiteral("delete from TAAAACHAGenerico where TituloAreaAtividadeID = :Link "
                                "and AreaAtividadeCHAGenericoID = :G"),
                 p);
    t.commit();
}

void FuncoesNivel::InsereEspecialista(qint64 TituloAreaAtividadeID, qint64 AreaAtividadeCHAEspecialistaID)
{
    Transaction t(m_db);
    const Vinculo v = vinculo(TituloAreaAtividadeID);
    const QVariant generico = m_db.scalar(
        QStringLiteral("select e.AreaAtividadeCHAGenericoID from AreaAtividadeCHAEspecialista e "
                       "inner join AreaAtividadeCHAGenerico g on g.AreaAtividadeCHAGenericoID = e.AreaAtividadeCHAGenericoID "
                       "where e.AreaAtividadeCHAEspecialistaID = :E and g.AreaAtividadeID = :AreaAtividadeID"),
        {{QStringLiteral("E"), AreaAtividadeCHAEspecialistaID}, {QStringLiteral("AreaAtividadeID"), v.AreaAtividadeID}});
    if (generico.isNull())
        throw platform::Error(QStringLiteral("O item não está vinculado à função."));
    InsereGenerico(TituloAreaAtividadeID, generico.toLongLong());
    if (m_db.scalar(QStringLiteral("select count(*) from TAAAACHAEspecialista where TituloAreaAtividadeID = :Link "
                                   "and AreaAtividadeCHAEspecialistaID = :E"),
                    {{QStringLiteral("Link"), TituloAreaAtividadeID}, {QStringLiteral("E"), AreaAtividadeCHAEspecialistaID}})
            .toInt()
        == 0)
        m_db.insertReturningId(QStringLiteral("TAAAACHAEspecialista"), QStringLiteral("TAAAACHAEspecialistaID"),
                               {{QStringLiteral("AreaAtividadeCHAEspecialistaID"), AreaAtividadeCHAEspecialistaID},
                                {QStringLiteral("TituloAreaAtividadeID"), TituloAreaAtividadeID}});
    t.commit();
}

void FuncoesNivel::RemoveEspecialista(qint64 TituloAreaAtividadeID, qint64 AreaAtividadeCHAEspecialistaID)
{
    Transaction t(m_db);
    vinculo(TituloAreaAtividadeID);
    m_db.execute(QStringLiteral("delete from TAAAACHAEspecialista where TituloAreaAtividadeID = :Link "
                                "and AreaAtividadeCHAEspecialistaID = :E"),
                 {{QStringLiteral("Link"), TituloAreaAtividadeID}, {QStringLiteral("E"), AreaAtividadeCHAEspecialistaID}});
    t.commit();
}

void FuncoesNivel::GravaOrdem(qint64 TituloAreaAtividadeID, const QList<OrdemResponsabilidade>& ordens)
{
    Transaction t(m_db);
    vinculo(TituloAreaAtividadeID);
    for (const OrdemResponsabilidade& o : ordens)
        m_db.execute(QStringLiteral("update TituloAreaAtividadeAtividade set Ordem = :Ordem "
                                    "where TAAAtividadeID = :ID and TituloAreaAtividadeID = :Link"),
                     {{QStringLiteral("Ordem"), o.Ordem},
                      {QStringLiteral("ID"), o.TAAAtividadeID},
                      {QStringLiteral("Link"), TituloAreaAtividadeID}});
    t.commit();
}

QString TextoStatusUso(const QList<qint64>& linksDasEscolhas, qint64 linkAtual, const QHash<qint64, QString>& nivelDoLink)
{
    if (linksDasEscolhas.isEmpty())
        return QStringLiteral("Nenhum Plano de Carreira");
    if (linksDasEscolhas.size() == 1 && linksDasEscolhas.first() == linkAtual)
        return QStringLiteral("Somente neste Plano de Carreira");
    QString texto;
    for (int i = 0; i < linksDasEscolhas.size(); ++i) {
        if (i > 0)
            texto += i == linksDasEscolhas.size() - 1 ? QStringLiteral(" e ") : QStringLiteral(", ");
        texto += QLatin1Char('"') + nivelDoLink.value(linksDasEscolhas[i]) + QLatin1Char('"');
    }
    return texto;
}

} // namespace carreira
