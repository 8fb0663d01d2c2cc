#include "jobs/carreira/uFuncoesNivel.h"

#include "platform/Error.h"

#include <QSqlRecord>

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

// --- what the "Função e C.H.R" page and its dialogs read ---------------------------------------

namespace {

// Only rows of links whose title is the session company's.
const QString kLinkDaEmpresa = QStringLiteral(
    "TituloAreaAtividadeID in (select ta.TituloAreaAtividadeID from TituloAreaAtividade ta "
    "inner join Titulo t on t.TituloID = ta.TituloID where t.EmpresaID = :EmpresaID)");

// Only the function of the session company (and of the dialog's family) lists anything.
const QString kDaFuncao = QStringLiteral(" in (select AreaAtividadeID from AreaAtividade where AreaAtividadeID = :AreaAtividadeID "
                                         "and EmpresaID = :EmpresaID and FamiliaID = :FamiliaID)");

// A level of the session company's titles.
const QString kNivelDaEmpresa = QStringLiteral(
    "TituloPlanoCarreiraID in (select tpc.TituloPlanoCarreiraID from TituloPlanoCarreira tpc "
    "inner join Titulo t on t.TituloID = tpc.TituloID where t.EmpresaID = :EmpresaID)");

} // namespace

QString SqlFuncoesDosNiveis()
{
    return QStringLiteral("select ta.TituloAreaAtividadeID, ta.TituloID, ta.AreaAtividadeID, ta.TituloPlanoCarreiraID, a.Area "
                          "from TituloAreaAtividade ta inner join AreaAtividade a on a.AreaAtividadeID = ta.AreaAtividadeID "
                          "inner join Titulo t on t.TituloID = ta.TituloID where t.EmpresaID = :EmpresaID order by a.Area");
}

QString SqlFuncoesDoTitulo()
{
    return QStringLiteral("select ta.TituloAreaAtividadeID, ta.TituloID, ta.AreaAtividadeID, ta.TituloPlanoCarreiraID, a.Area "
                          "from TituloAreaAtividade ta inner join AreaAtividade a on a.AreaAtividadeID = ta.AreaAtividadeID "
                          "inner join Titulo t on t.TituloID = ta.TituloID "
                          "where ta.TituloID = :TituloID and t.EmpresaID = :EmpresaID order by a.Area");
}

QString SqlFuncoesDaFamilia()
{
    return QStringLiteral("select AreaAtividadeID, Area from AreaAtividade where FamiliaID = :FamiliaID and EmpresaID = :EmpresaID "
                          "order by Area");
}

QString SqlResponsabilidadesEscolhidas()
{
    // Ordered by the responsibility's own order and text (the link's priority is for reports).
    return QStringLiteral("select x.TAAAtividadeID, x.TituloAreaAtividadeID, x.AtividadeID, a.Atividade, a.Ordem "
                          "from TituloAreaAtividadeAtividade x inner join Atividade a on a.AtividadeID = x.AtividadeID "
                          "inner join AreaAtividade f on f.AreaAtividadeID = a.AreaAtividadeID "
                          "where f.EmpresaID = :EmpresaID and x.")
        + kLinkDaEmpresa + QStringLiteral(" order by a.Ordem, a.Atividade");
}

QString SqlGenericosEscolhidos()
{
    return QStringLiteral("select x.TAAAACHAGenericoID, x.TituloAreaAtividadeID, x.AreaAtividadeCHAGenericoID, g.Descricao, g.Tipo "
                          "from TAAAACHAGenerico x inner join AreaAtividadeCHAGenerico aag on "
                          "aag.AreaAtividadeCHAGenericoID = x.AreaAtividadeCHAGenericoID "
                          "inner join GenericoCHA g on g.GenericoCHAID = aag.GenericoCHAID "
                          "where g.EmpresaID = :EmpresaID and x.")
        + kLinkDaEmpresa + QStringLiteral(" order by g.Descricao");
}

QString SqlEspecialistasEscolhidos()
{
    return QStringLiteral("select x.TAAAACHAEspecialistaID, x.TituloAreaAtividadeID, x.AreaAtividadeCHAEspecialistaID, "
                          "aae.AreaAtividadeCHAGenericoID, e.Descricao from TAAAACHAEspecialista x "
                          "inner join AreaAtividadeCHAEspecialista aae on "
                          "aae.AreaAtividadeCHAEspecialistaID = x.AreaAtividadeCHAEspecialistaID "
                          "inner join EspecialistaCHA e on e.EspecialistaCHAID = aae.EspecialistaCHAID where x.")
        + kLinkDaEmpresa + QStringLiteral(" order by e.Descricao");
}

QString SqlOrdemResponsabilidades()
{
    return QStringLiteral("select taa.TAAAtividadeID, taa.Ordem, a.Atividade from TituloAreaAtividadeAtividade taa "
                          "inner join Atividade a on a.AtividadeID = taa.AtividadeID "
                          "inner join TituloAreaAtividade ta on ta.TituloAreaAtividadeID = taa.TituloAreaAtividadeID "
                          "inner join Titulo t on t.TituloID = ta.TituloID "
                          "where taa.TituloAreaAtividadeID = :Link and t.EmpresaID = :EmpresaID");
}

QString SqlResponsabilidadesDaFuncao()
{
    return QStringLiteral("select AtividadeID, Atividade as Descricao from Atividade where AreaAtividadeID") + kDaFuncao
        + QStringLiteral(" order by Atividade");
}

QString SqlGenericosDaFuncao()
{
    return QStringLiteral("select aag.AreaAtividadeCHAGenericoID, g.Descricao, g.Tipo from AreaAtividadeCHAGenerico aag "
                          "inner join GenericoCHA g on g.GenericoCHAID = aag.GenericoCHAID where aag.AreaAtividadeID")
        + kDaFuncao + QStringLiteral(" order by g.Descricao");
}

QString SqlEspecialistasDaFuncao()
{
    return QStringLiteral("select aae.AreaAtividadeCHAEspecialistaID, aae.AreaAtividadeCHAGenericoID, e.Descricao "
                          "from AreaAtividadeCHAEspecialista aae inner join EspecialistaCHA e on e.EspecialistaCHAID = aae.EspecialistaCHAID "
                          "inner join AreaAtividadeCHAGenerico aag on aag.AreaAtividadeCHAGenericoID = aae.AreaAtividadeCHAGenericoID "
                          "where aag.AreaAtividadeID")
        + kDaFuncao + QStringLiteral(" order by e.Descricao");
}

EscolhasFuncao LeEscolhasFuncao(platform::db::Database& db, qint64 EmpresaID, qint64 AreaAtividadeID)
{
    // Each table in one query, in the order the choices were made; the link's level title
    // comes along for the usage status.
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("AreaAtividadeID"), AreaAtividadeID}};
    const QString nivel = QStringLiteral(
        "inner join TituloAreaAtividade ta on ta.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
        "inner join Titulo t on t.TituloID = ta.TituloID and t.EmpresaID = :EmpresaID "
        "left join TituloPlanoCarreira tpc on tpc.TituloPlanoCarreiraID = ta.TituloPlanoCarreiraID ");
    auto le = [&](const QString& sql) {
        QList<EscolhaItem> destino;
        for (const QSqlRecord& r : db.records(sql, p))
            destino.append({r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toString()});
        return destino;
    };
    EscolhasFuncao e;
    e.Responsabilidades = le(QStringLiteral("select x.AtividadeID, x.TituloAreaAtividadeID, tpc.Titulo from TituloAreaAtividadeAtividade x ")
                             + nivel
                             + QStringLiteral("inner join Atividade a on a.AtividadeID = x.AtividadeID "
                                              "where a.AreaAtividadeID = :AreaAtividadeID order by x.TAAAtividadeID"));
    e.Genericos = le(QStringLiteral("select x.AreaAtividadeCHAGenericoID, x.TituloAreaAtividadeID, tpc.Titulo from TAAAACHAGenerico x ")
                     + nivel
                     + QStringLiteral("inner join AreaAtividadeCHAGenerico g on g.AreaAtividadeCHAGenericoID = x.AreaAtividadeCHAGenericoID "
                                      "where g.AreaAtividadeID = :AreaAtividadeID order by x.TAAAACHAGenericoID"));
    e.Especialistas = le(QStringLiteral("select x.AreaAtividadeCHAEspecialistaID, x.TituloAreaAtividadeID, tpc.Titulo from TAAAACHAEspecialista x ")
                         + nivel
                         + QStringLiteral("inner join AreaAtividadeCHAEspecialista e on e.AreaAtividadeCHAEspecialistaID = "
                                          "x.AreaAtividadeCHAEspecialistaID inner join AreaAtividadeCHAGenerico g on "
                                          "g.AreaAtividadeCHAGenericoID = e.AreaAtividadeCHAGenericoID "
                                          "where g.AreaAtividadeID = :AreaAtividadeID order by x.TAAAACHAEspecialistaID"));
    return e;
}

bool ItemEscolhido(const QList<EscolhaItem>& Escolhas, qint64 Link, qint64 Item)
{
    for (const EscolhaItem& e : Escolhas)
        if (e.Item == Item && e.Link == Link)
            return true;
    return false;
}

QHash<qint64, QString> StatusUsoPorItem(const QList<EscolhaItem>& Escolhas, qint64 Link)
{
    QHash<qint64, QList<qint64>> links;
    QHash<qint64, QString> niveis;
    for (const EscolhaItem& e : Escolhas) {
        links[e.Item].append(e.Link);
        niveis.insert(e.Link, e.Nivel);
    }
    QHash<qint64, QString> status;
    // Every item of the list gets a text, "Nenhum Plano de Carreira" when none chose it.
    status.insert(0, TextoStatusUso({}, Link, niveis));
    for (auto it = links.cbegin(); it != links.cend(); ++it)
        status.insert(it.key(), TextoStatusUso(it.value(), Link, niveis));
    return status;
}

QString NomeNivel(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID)
{
    return db.scalar(QStringLiteral("select tpc.Titulo from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = "
                                    "tpc.TituloID where tpc.TituloPlanoCarreiraID = :Nivel and t.EmpresaID = :EmpresaID"),
                     {{QStringLiteral("Nivel"), TituloPlanoCarreiraID}, {QStringLiteral("EmpresaID"), EmpresaID}})
        .toString();
}

// --- the level page: levels and what else a level asks ---------------------------------------

QString SqlNiveis()
{
    return QStringLiteral(
        "select tpc.TituloPlanoCarreiraID, tpc.TituloID, tpc.Ordem, tpc.Titulo, tpc.SalarioInicio, tpc.ReajusteMax, "
        "tpc.SalarioFim, tpc.Mes, tpc.MesFim from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID "
        "where t.EmpresaID = :EmpresaID order by tpc.TituloID, tpc.Ordem");
}

QString SqlExperienciasDosNiveis()
{
    return QStringLiteral(
        "select be.TituloPlanoCarreiraBEID, be.TituloPlanoCarreiraID, be.BaseExperienciaID, b.Experiencia "
        "from TituloPlanoCarreiraBE be inner join BaseExperiencia b on b.BaseExperienciaID = be.BaseExperienciaID "
        "inner join TituloPlanoCarreira tpc on tpc.TituloPlanoCarreiraID = be.TituloPlanoCarreiraID "
        "inner join Titulo t on t.TituloID = tpc.TituloID "
        "where t.EmpresaID = :EmpresaID and b.EmpresaID = :EmpresaID order by b.Experiencia");
}

QString SqlTreinamentosDoNivel()
{
    return QStringLiteral(
               "select pt.TituloPlanoCarreiraTreinamentoID, pt.TituloPlanoCarreiraID, tr.Titulo "
               "from TituloPlanoCarreiraTreinamento pt inner join Treinamento tr on tr.TreinamentoID = pt.TreinamentoID "
               "where pt.TituloPlanoCarreiraID = :TituloPlanoCarreiraID and tr.EmpresaID = :EmpresaID and pt.")
        + kNivelDaEmpresa + QStringLiteral(" order by tr.Titulo");
}

QString SqlInstrucaoDosNiveis()
{
    return QStringLiteral(
        "select i.TituloPlanoCarreiraInstrucaoID, i.TituloPlanoCarreiraID, i.CategoriaID, c.Titulo, i.Status "
        "from TituloPlanoCarreiraInstrucao i inner join Categoria c on c.CategoriaID = i.CategoriaID "
        "inner join TituloPlanoCarreira tpc on tpc.TituloPlanoCarreiraID = i.TituloPlanoCarreiraID "
        "inner join Titulo t on t.TituloID = tpc.TituloID "
        "where t.EmpresaID = :EmpresaID and c.EmpresaID = :EmpresaID order by c.Titulo");
}

QString SqlTreinamentosParaNivel()
{
    return QStringLiteral(
        "select TreinamentoID, Codigo, Titulo from Treinamento where EmpresaID = :EmpresaID "
        "and coalesce(Validade, 0) = 0 and TreinamentoID not in (select TreinamentoID from "
        "TituloPlanoCarreiraTreinamento where TituloPlanoCarreiraID = :TituloPlanoCarreiraID) order by Titulo");
}

QString SqlCategoriasCurso()
{
    return QStringLiteral("select CategoriaID, Titulo from Categoria where EmpresaID = :EmpresaID and Tipo = 'C' order by Titulo");
}

void InsereTreinamentosNivel(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID,
                             const QList<qint64>& Treinamentos)
{
    Transaction t(db);
    for (qint64 treinamento : Treinamentos)
        // Only a training without validity and a level of the session company, once.
        db.execute(QStringLiteral("insert into TituloPlanoCarreiraTreinamento (TituloPlanoCarreiraID, TreinamentoID) "
                                  "select tpc.TituloPlanoCarreiraID, tr.TreinamentoID "
                                  "from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID, Treinamento tr "
                                  "where tpc.TituloPlanoCarreiraID = :TituloPlanoCarreiraID and t.EmpresaID = :EmpresaID "
                                  "and tr.TreinamentoID = :TreinamentoID and tr.EmpresaID = :EmpresaID "
                                  "and coalesce(tr.Validade, 0) = 0 "
                                  "and not exists (select 1 from TituloPlanoCarreiraTreinamento x "
                                  "where x.TituloPlanoCarreiraID = tpc.TituloPlanoCarreiraID "
                                  "and x.TreinamentoID = tr.TreinamentoID)"),
                   {{QStringLiteral("TituloPlanoCarreiraID"), TituloPlanoCarreiraID},
                    {QStringLiteral("TreinamentoID"), treinamento},
                    {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
}

void InsereInstrucaoNivel(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID, qint64 CategoriaID,
                          const QString& Status)
{
    Transaction t(db);
    // Only a course category and a level of the session company.
    const int n = db.execute(QStringLiteral("insert into TituloPlanoCarreiraInstrucao (Status, TituloPlanoCarreiraID, CategoriaID) "
                                            "select :Status, tpc.TituloPlanoCarreiraID, c.CategoriaID "
                                            "from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID, Categoria c "
                                            "where tpc.TituloPlanoCarreiraID = :TituloPlanoCarreiraID and t.EmpresaID = :EmpresaID "
                                            "and c.CategoriaID = :CategoriaID and c.EmpresaID = :EmpresaID and c.Tipo = 'C'"),
                             {{QStringLiteral("Status"), Status},
                              {QStringLiteral("TituloPlanoCarreiraID"), TituloPlanoCarreiraID},
                              {QStringLiteral("CategoriaID"), CategoriaID},
                              {QStringLiteral("EmpresaID"), EmpresaID}});
    if (n != 1)
        throw platform::Error(QStringLiteral("O registro não foi encontrado: ele pode ter sido excluído por outro usuário."));
    t.commit();
}

int RemoveExperienciaNivel(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraID, qint64 BaseExperienciaID)
{
    Transaction t(db);
    const int n = db.execute(QStringLiteral("delete from TituloPlanoCarreiraBE where TituloPlanoCarreiraID = :TituloPlanoCarreiraID "
                                            "and BaseExperienciaID = :BaseExperienciaID and ")
                                 + kNivelDaEmpresa,
                             {{QStringLiteral("TituloPlanoCarreiraID"), TituloPlanoCarreiraID},
                              {QStringLiteral("BaseExperienciaID"), BaseExperienciaID},
                              {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
    return n;
}

int RemoveTreinamentoNivel(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraTreinamentoID)
{
    Transaction t(db);
    const int n = db.execute(QStringLiteral("delete from TituloPlanoCarreiraTreinamento where TituloPlanoCarreiraTreinamentoID = :ID and ")
                                 + kNivelDaEmpresa,
                             {{QStringLiteral("ID"), TituloPlanoCarreiraTreinamentoID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
    return n;
}

int RemoveInstrucaoNivel(platform::db::Database& db, qint64 EmpresaID, qint64 TituloPlanoCarreiraInstrucaoID)
{
    Transaction t(db);
    const int n = db.execute(QStringLiteral("delete from TituloPlanoCarreiraInstrucao where TituloPlanoCarreiraInstrucaoID = :ID and ")
                                 + kNivelDaEmpresa,
                             {{QStringLiteral("ID"), TituloPlanoCarreiraInstrucaoID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
    return n;
}

} // namespace carreira
