#include "jobs/cha/uAnexosCHA.h"

#include "platform/Error.h"

#include <QSqlRecord>
#include <QtDebug>

using platform::db::Database;
using platform::db::Params;

namespace cha {

const DonoCHA& DonoFuncao()
{
    static const DonoCHA dono{
        QStringLiteral("AreaAtividadeCHAGenerico"),
        QStringLiteral("AreaAtividadeCHAGenericoID"),
        QStringLiteral("AreaAtividadeID"),
        QStringLiteral("AreaAtividadeCHAEspecialista"),
        QStringLiteral("AreaAtividadeCHAEspecialistaID"),
        QStringLiteral("select AreaAtividadeID from AreaAtividade where EmpresaID = :EmpresaID"),
        {{QStringLiteral("TAAAACHAGenerico"), QStringLiteral("AreaAtividadeCHAGenericoID")}},
        {{QStringLiteral("TAAAACHAEspecialista"), QStringLiteral("AreaAtividadeCHAEspecialistaID")}},
    };
    return dono;
}

const DonoCHA& DonoColaborador()
{
    static const DonoCHA dono{
        QStringLiteral("ColaboradorCHAGenerico"),
        QStringLiteral("ColaboradorCHAGenericoID"),
        QStringLiteral("ColaboradorID"),
        QStringLiteral("ColaboradorCHAEspecialista"),
        QStringLiteral("ColaboradorCHAEspecialistaID"),
        QStringLiteral("select ColaboradorID from Colaborador where EmpresaID = :EmpresaID"),
        {},
        {},
    };
    return dono;
}

AnexosCHA::AnexosCHA(Database& db, DonoCHA dono, qint64 EmpresaID, CatalogoCHA catalogo)
    : m_db(db), m_dono(std::move(dono)), m_empresa(EmpresaID), m_catalogo(catalogo)
{
}

Params AnexosCHA::parametros(std::initializer_list<std::pair<const char*, QVariant>> outros) const
{
    // The catalogue's :EmpresaID (when it is a company's) is the session company.
    Params p{{QStringLiteral("EmpresaID"), m_empresa}};
    for (const auto& [nome, valor] : outros)
        p.insert(QLatin1String(nome), valor);
    return p;
}

// --- in memory ------------------------------------------------------------------------------

void AnexosCHA::Le(qint64 DonoID)
{
    m_donoLido = DonoID;
    m_genericos.clear();
    m_especialistas.clear();
    const DonoCHA& d = m_dono;
    const Params p = parametros({{"Dono", DonoID}});
    const QString doDono = d.ColunaDono + QStringLiteral(" = :Dono and ") + d.ColunaDono + QStringLiteral(" in (")
        + d.DonosDaEmpresa + QStringLiteral(")");
    for (const QSqlRecord& r : m_db.records(QStringLiteral("select %1, GenericoCHAID from %2 where ")
                                                .arg(d.ChaveGenerico, d.TabelaGenerico)
                                                + doDono,
                                            p))
        m_genericos.insert(r.value(1).toLongLong(), r.value(0).toLongLong());
    for (const QSqlRecord& r :
         m_db.records(QStringLiteral("select e.%1, e.EspecialistaCHAID from %2 e where e.%1 in (select %1 from %3 where ")
                          .arg(d.ChaveGenerico, d.TabelaEspecialista, d.TabelaGenerico)
                          + doDono + QStringLiteral(")"),
                      p))
        m_especialistas.insert({r.value(0).toLongLong(), r.value(1).toLongLong()});
}

int AnexosCHA::ContaGenerico(qint64 DonoID, qint64 GenericoCHAID) const
{
    return DonoID == m_donoLido && m_genericos.contains(GenericoCHAID) ? 1 : 0;
}

qint64 AnexosCHA::GenericoID(qint64 GenericoCHAID) const
{
    return m_genericos.value(GenericoCHAID, 0);
}

int AnexosCHA::ContaEspecialista(qint64 AnexoGenericoID, qint64 EspecialistaCHAID) const
{
    if (AnexoGenericoID <= 0)
        return 0;
    return m_especialistas.contains({AnexoGenericoID, EspecialistaCHAID}) ? 1 : 0;
}

// --- checks inside a write --------------------------------------------------------------------

bool AnexosCHA::donoDaEmpresa(qint64 DonoID)
{
    return m_db.scalar(QStringLiteral("select count(*) from (") + m_dono.DonosDaEmpresa
                           + QStringLiteral(") d where d.") + m_dono.ColunaDono + QStringLiteral(" = :Dono"),
                       parametros({{"Dono", DonoID}}))
               .toInt()
        > 0;
}

qint64 AnexosCHA::itemDoAnexo(qint64 AnexoGenericoID)
{
    const DonoCHA& d = m_dono;
    return m_db
        .scalar(QStringLiteral("select GenericoCHAID from %1 where %2 = :Anexo and %3 in (")
                    .arg(d.TabelaGenerico, d.ChaveGenerico, d.ColunaDono)
                    + d.DonosDaEmpresa + QStringLiteral(")"),
                parametros({{"Anexo", AnexoGenericoID}}))
        .toLongLong();
}

qint64 AnexosCHA::insereGenerico(qint64 DonoID, qint64 GenericoCHAID)
{
    const DonoCHA& d = m_dono;
    if (!donoDaEmpresa(DonoID))
        return 0;
    const Params p = parametros({{"Dono", DonoID}, {"Item", GenericoCHAID}});
    if (m_db.scalar(QStringLiteral("select count(*) from GenericoCHA where GenericoCHAID = :Item and ")
                        + CondicaoCatalogo(m_catalogo),
                    p)
            .toInt()
        == 0)
        return 0;
    const qint64 existente =
        m_db.scalar(QStringLiteral("select %1 from %2 where %3 = :Dono and GenericoCHAID = :Item")
                        .arg(d.ChaveGenerico, d.TabelaGenerico, d.ColunaDono),
                    p)
            .toLongLong();
    if (existente > 0)
        return existente;
    return m_db.insertReturningId(d.TabelaGenerico, d.ChaveGenerico,
                                  {{d.ColunaDono, DonoID}, {QStringLiteral("GenericoCHAID"), GenericoCHAID}});
}

bool AnexosCHA::insereEspecialista(qint64 AnexoGenericoID, qint64 EspecialistaCHAID)
{
    const DonoCHA& d = m_dono;
    const qint64 item = itemDoAnexo(AnexoGenericoID);
    if (item <= 0)
        return false;
    const Params p = parametros({{"Anexo", AnexoGenericoID}, {"Especialista", EspecialistaCHAID}, {"Item", item}});
    // The specialist item refines the attachment's own generic item.
    if (m_db.scalar(QStringLiteral("select count(*) from EspecialistaCHA where EspecialistaCHAID = :Especialista "
                                   "and GenericoCHAID = :Item and ")
                        + CondicaoCatalogo(m_catalogo),
                    p)
            .toInt()
        == 0)
        return false;
    if (m_db.scalar(QStringLiteral("select count(*) from %1 where %2 = :Anexo and EspecialistaCHAID = :Especialista")
                        .arg(d.TabelaEspecialista, d.ChaveGenerico),
                    p)
            .toInt()
        > 0)
        return true;
    m_db.insertReturningId(d.TabelaEspecialista, d.ChaveEspecialista,
                           {{d.ChaveGenerico, AnexoGenericoID}, {QStringLiteral("EspecialistaCHAID"), EspecialistaCHAID}});
    return true;
}

// Deletes the specialist attachments the condition selects (over the specialist table,
// reading p), with the rows that name them.
void AnexosCHA::excluiEspecialistas(const QString& condicao, const Params& p)
{
    const DonoCHA& d = m_dono;
    const QString chaves = QStringLiteral("select %1 from %2 where ").arg(d.ChaveEspecialista, d.TabelaEspecialista) + condicao;
    for (const auto& [tabela, coluna] : d.DependentesEspecialista)
        m_db.execute(QStringLiteral("delete from %1 where %2 in (").arg(tabela, coluna) + chaves + QStringLiteral(")"), p);
    m_db.execute(QStringLiteral("delete from %1 where ").arg(d.TabelaEspecialista) + condicao, p);
}

bool AnexosCHA::escreve(const char* oque, const std::function<bool()>& passos)
{
    try {
        platform::db::Transaction t(m_db);
        const bool feito = passos();
        if (feito)
            t.commit();
        return feito;
    } catch (const std::exception& e) {
        qWarning("%s: %s", oque, e.what());
        return false;
    }
}

// --- writes -------------------------------------------------------------------------------------

bool AnexosCHA::InsereGenerico(qint64 DonoID, qint64 GenericoCHAID)
{
    return escreve("InsereGenerico", [&] { return insereGenerico(DonoID, GenericoCHAID) > 0; });
}

bool AnexosCHA::InsereEspecialista(qint64 AnexoGenericoID, qint64 EspecialistaCHAID)
{
    return escreve("InsereEspecialista", [&] { return insereEspecialista(AnexoGenericoID, EspecialistaCHAID); });
}

bool AnexosCHA::InsereEspecialistaDoItem(qint64 DonoID, qint64 EspecialistaCHAID)
{
    return escreve("InsereEspecialistaDoItem", [&] {
        const qint64 item = m_db.scalar(QStringLiteral("select GenericoCHAID from EspecialistaCHA where "
                                                       "EspecialistaCHAID = :Especialista and ")
                                            + CondicaoCatalogo(m_catalogo),
                                        parametros({{"Especialista", EspecialistaCHAID}}))
                                .toLongLong();
        if (item <= 0)
            return false;
        const qint64 anexo = insereGenerico(DonoID, item);
        return anexo > 0 && insereEspecialista(anexo, EspecialistaCHAID);
    });
}

bool AnexosCHA::ExcluiGenerico(qint64 DonoID, qint64 GenericoCHAID)
{
    return escreve("ExcluiGenerico", [&] {
        const DonoCHA& d = m_dono;
        if (!donoDaEmpresa(DonoID))
            return false;
        const Params p = parametros({{"Dono", DonoID}, {"Item", GenericoCHAID}});
        const QString anexos = QStringLiteral("select %1 from %2 where %3 = :Dono and GenericoCHAID = :Item")
                                   .arg(d.ChaveGenerico, d.TabelaGenerico, d.ColunaDono);
        excluiEspecialistas(d.ChaveGenerico + QStringLiteral(" in (") + anexos + QStringLiteral(")"), p);
        for (const auto& [tabela, coluna] : d.DependentesGenerico)
            m_db.execute(QStringLiteral("delete from %1 where %2 in (").arg(tabela, coluna) + anexos + QStringLiteral(")"), p);
        m_db.execute(QStringLiteral("delete from %1 where %2 = :Dono and GenericoCHAID = :Item")
                         .arg(d.TabelaGenerico, d.ColunaDono),
                     p);
        return true;
    });
}

bool AnexosCHA::ExcluiEspecialista(qint64 AnexoGenericoID, qint64 EspecialistaCHAID)
{
    return escreve("ExcluiEspecialista", [&] {
        if (itemDoAnexo(AnexoGenericoID) <= 0)
            return false;
        excluiEspecialistas(m_dono.ChaveGenerico + QStringLiteral(" = :Anexo and EspecialistaCHAID = :Especialista"),
                            parametros({{"Anexo", AnexoGenericoID}, {"Especialista", EspecialistaCHAID}}));
        return true;
    });
}

bool AnexosCHA::ExcluiTodosEspecialistas(qint64 AnexoGenericoID)
{
    return escreve("ExcluiTodosEspecialistas", [&] {
        if (itemDoAnexo(AnexoGenericoID) <= 0)
            return false;
        excluiEspecialistas(m_dono.ChaveGenerico + QStringLiteral(" = :Anexo"), parametros({{"Anexo", AnexoGenericoID}}));
        return true;
    });
}

} // namespace cha
