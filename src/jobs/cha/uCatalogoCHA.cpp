/*
 * Deletes rows from the group, item and specialist levels of the catalogue and builds the select
 * texts that its lists are opened with. A deletion opens a transaction, finds the row within the
 * given catalogue, counts the attachments that refuse it, and then deletes from the innermost
 * table outwards before committing. The refusals return before the first delete, so they leave
 * nothing written. A text and its parameters must come from the same CatalogoCHA, because
 * :EmpresaID stands in the text only when the catalogue has a company.
 */
#include "jobs/cha/uCatalogoCHA.h"

namespace cha {

using platform::db::Database;
using platform::db::Params;

// The shared catalogue needs "is null" because an equality with null matches no row in SQL. With
// company 7 and alias "e" the result is "e.EmpresaID = :EmpresaID"; without a company or an alias
// it is "EmpresaID is null".
QString CondicaoCatalogo(const CatalogoCHA& catalogo, const QString& alias)
{
    const QString coluna = (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QStringLiteral("EmpresaID");
    return catalogo.EmpresaID ? coluna + QStringLiteral(" = :EmpresaID") : coluna + QStringLiteral(" is null");
}

// The shared catalogue answers an empty set, since its condition names no parameter to bind.
Params ParametrosCatalogo(const CatalogoCHA& catalogo)
{
    if (catalogo.EmpresaID)
        return {{QStringLiteral("EmpresaID"), *catalogo.EmpresaID}};
    return {};
}

namespace {

// For statements that join a key condition to CondicaoCatalogo: the key goes in under nome, beside
// the company when there is one.
Params com(const CatalogoCHA& catalogo, const QString& nome, qint64 valor)
{
    Params p = ParametrosCatalogo(catalogo);
    p.insert(nome, valor);
    return p;
}

// The statement must name its key :ID. It counts by key alone, so the caller first proves that the
// row belongs to its catalogue.
int conta(Database& db, const QString& sql, qint64 id)
{
    return db.scalar(sql, {{QStringLiteral("ID"), id}}).toInt();
}

const QString kItensDoGrupo = QStringLiteral("select GenericoCHAID from GenericoCHA where GrupoCHAID = :ID");
// Nests the select above, so one :ID, the group's key, serves both levels. It must stay below
// kItensDoGrupo, because constants of one source file are initialised in the order they are
// written.
const QString kEspecialistasDoGrupo =
    QStringLiteral("select EspecialistaCHAID from EspecialistaCHA where GenericoCHAID in (") + kItensDoGrupo
    + QStringLiteral(")");

} // namespace

RecusaExclusaoCHA ExcluiGrupoCHA(Database& db, const CatalogoCHA& catalogo, qint64 GrupoCHAID)
{
    platform::db::Transaction t(db);
    // Reading the parent key answers two questions at once: no row means the group is not in this
    // catalogue, and the value tells whether it is a copy.
    const auto grupo = db.records(QStringLiteral("select GrupoCHAIDPai from GrupoCHA where GrupoCHAID = :ID and ")
                                      + CondicaoCatalogo(catalogo),
                                  com(catalogo, QStringLiteral("ID"), GrupoCHAID));
    if (grupo.isEmpty())
        return RecusaExclusaoCHA::NaoEncontrado;
    // A null parent converts to 0, so a group created in this catalogue passes.
    if (grupo.first().value(0).toLongLong() > 0)
        return RecusaExclusaoCHA::Matriz;
    // Both levels are counted because each has its own attachment table; the second count is
    // skipped when the first already refuses.
    if (conta(db, QStringLiteral("select count(*) from AreaAtividadeCHAGenerico where GenericoCHAID in (") + kItensDoGrupo
                      + QStringLiteral(")"),
              GrupoCHAID)
            > 0
        || conta(db, QStringLiteral("select count(*) from AreaAtividadeCHAEspecialista where EspecialistaCHAID in (")
                         + kEspecialistasDoGrupo + QStringLiteral(")"),
                 GrupoCHAID)
            > 0)
        return RecusaExclusaoCHA::Funcao;
    const Params id{{QStringLiteral("ID"), GrupoCHAID}};
    // People's attachments first (a person's specialist items go with his generic ones).
    db.execute(QStringLiteral("delete from ColaboradorCHAEspecialista where EspecialistaCHAID in (") + kEspecialistasDoGrupo
                   + QStringLiteral(")"),
               id);
    // The attachments go while the catalogue rows still exist: the subselects find them through
    // GenericoCHA and EspecialistaCHA, and would match nothing once those were emptied.
    db.execute(QStringLiteral("delete from ColaboradorCHAGenerico where GenericoCHAID in (") + kItensDoGrupo
                   + QStringLiteral(")"),
               id);
    db.execute(QStringLiteral("delete from EspecialistaCHA where GenericoCHAID in (") + kItensDoGrupo + QStringLiteral(")"),
               id);
    db.execute(QStringLiteral("delete from GenericoCHA where GrupoCHAID = :ID"), id);
    // The group goes last, since the deletes above find its items by its key.
    db.execute(QStringLiteral("delete from GrupoCHA where GrupoCHAID = :ID and ") + CondicaoCatalogo(catalogo),
               com(catalogo, QStringLiteral("ID"), GrupoCHAID));
    t.commit();
    return RecusaExclusaoCHA::Nenhuma;
}

RecusaExclusaoCHA ExcluiGenericoCHA(Database& db, const CatalogoCHA& catalogo, qint64 GenericoCHAID)
{
    platform::db::Transaction t(db);
    if (db.records(QStringLiteral("select GenericoCHAID from GenericoCHA where GenericoCHAID = :ID and ")
                       + CondicaoCatalogo(catalogo),
                   com(catalogo, QStringLiteral("ID"), GenericoCHAID))
            .isEmpty())
        return RecusaExclusaoCHA::NaoEncontrado;
    // Functions are asked before people, so an item that is both demanded and held answers Funcao.
    if (conta(db, QStringLiteral("select count(*) from AreaAtividadeCHAGenerico where GenericoCHAID = :ID"), GenericoCHAID) > 0)
        return RecusaExclusaoCHA::Funcao;
    if (conta(db, QStringLiteral("select count(*) from ColaboradorCHAGenerico where GenericoCHAID = :ID"), GenericoCHAID) > 0)
        return RecusaExclusaoCHA::Colaborador;
    const Params id{{QStringLiteral("ID"), GenericoCHAID}};
    // A specialist item is held only under its generic item, so nobody holds these any more.
    db.execute(QStringLiteral("delete from EspecialistaCHA where GenericoCHAID = :ID"), id);
    db.execute(QStringLiteral("delete from GenericoCHA where GenericoCHAID = :ID"), id);
    t.commit();
    return RecusaExclusaoCHA::Nenhuma;
}

RecusaExclusaoCHA ExcluiEspecialistaCHA(Database& db, const CatalogoCHA& catalogo, qint64 EspecialistaCHAID)
{
    platform::db::Transaction t(db);
    if (db.records(QStringLiteral("select EspecialistaCHAID from EspecialistaCHA where EspecialistaCHAID = :ID and ")
                       + CondicaoCatalogo(catalogo),
                   com(catalogo, QStringLiteral("ID"), EspecialistaCHAID))
            .isEmpty())
        return RecusaExclusaoCHA::NaoEncontrado;
    if (conta(db, QStringLiteral("select count(*) from AreaAtividadeCHAEspecialista where EspecialistaCHAID = :ID"),
              EspecialistaCHAID)
        > 0)
        return RecusaExclusaoCHA::Funcao;
    // Reached when no function demands the item. Unlike the deletion of a group, a person's
    // attachment refuses here instead of being deleted.
    if (conta(db, QStringLiteral("select count(*) from ColaboradorCHAEspecialista where EspecialistaCHAID = :ID"),
              EspecialistaCHAID)
        > 0)
        return RecusaExclusaoCHA::Colaborador;
    db.execute(QStringLiteral("delete from EspecialistaCHA where EspecialistaCHAID = :ID"),
               {{QStringLiteral("ID"), EspecialistaCHAID}});
    t.commit();
    return RecusaExclusaoCHA::Nenhuma;
}

QString SqlGruposCadastro(const CatalogoCHA& catalogo)
{
    return QStringLiteral("select GrupoCHAID, EmpresaID, Nome, UltimaAtualizacao, UltimaAtualizacaoCliente, "
                          "GrupoCHAIDPai from GrupoCHA where ")
        + CondicaoCatalogo(catalogo) + QStringLiteral(" order by Nome");
}

QString SqlGenericosCadastro(const CatalogoCHA& catalogo)
{
    return QStringLiteral("select GenericoCHAID, EmpresaID, GrupoCHAID, Descricao, Tipo, UltimaAtualizacao, "
                          "GenericoCHAIDPai from GenericoCHA where GrupoCHAID = :GrupoCHAID and ")
        + CondicaoCatalogo(catalogo) + QStringLiteral(" order by Descricao");
}

// A specialist row does not name its group, so the join reaches it through the generic item. Both
// tables have an EmpresaID column, which is why the condition needs the alias.
QString SqlEspecialistasCadastro(const CatalogoCHA& catalogo)
{
    return QStringLiteral("select e.EspecialistaCHAID, e.EmpresaID, e.GenericoCHAID, e.Descricao, e.UltimaAtualizacao, "
                          "e.EspecialistaCHAIDPai from EspecialistaCHA e inner join GenericoCHA g on g.GenericoCHAID = "
                          "e.GenericoCHAID where g.GrupoCHAID = :GrupoCHAID and ")
        + CondicaoCatalogo(catalogo, QStringLiteral("e"));
}

QString SqlGruposEscolha(const CatalogoCHA& catalogo)
{
    return QStringLiteral("select GrupoCHAID, Nome from GrupoCHA where ") + CondicaoCatalogo(catalogo)
        + QStringLiteral(" order by Nome");
}

QString SqlGenericosEscolha(const CatalogoCHA& catalogo)
{
    return QStringLiteral("select GenericoCHAID, GrupoCHAID, Descricao, Tipo from GenericoCHA "
                          "where GrupoCHAID = :GrupoCHAID and ")
        + CondicaoCatalogo(catalogo) + QStringLiteral(" order by Descricao");
}

// The catalogue is required of the specialist item and of its generic item, so a row whose two
// levels belong to different catalogues is left out. Both conditions read the same :EmpresaID.
QString SqlEspecialistasEscolha(const CatalogoCHA& catalogo)
{
    return QStringLiteral("select e.EspecialistaCHAID, e.GenericoCHAID, e.Descricao from EspecialistaCHA e "
                          "inner join GenericoCHA g on g.GenericoCHAID = e.GenericoCHAID where g.GrupoCHAID = :GrupoCHAID and ")
        + CondicaoCatalogo(catalogo, QStringLiteral("e")) + QStringLiteral(" and ") + CondicaoCatalogo(catalogo, QStringLiteral("g"))
        + QStringLiteral(" order by e.Descricao");
}

} // namespace cha
