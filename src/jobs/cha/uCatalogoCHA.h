#pragma once
// Deleting rows of the knowledge and skill catalogue (GrupoCHA, GenericoCHA,
// EspecialistaCHA). Each deletion asks its guards again inside its transaction and
// answers the first refusal, or deletes the row with what hangs under it, all or nothing:
//   a group    refused when it is a copy of the shared catalogue (GrupoCHAIDPai > 0), or
//              when a function demands one of its items or specialist items; otherwise
//              its items and their specialist items go with it, and so do the people's
//              attachments to them (people's attachments do not refuse a group);
//   an item    refused when a function demands it, then when a person holds it; its
//              specialist items go with it;
//   a specialist item  refused when a function demands it, then when a person holds it.
// Rows are looked for in one catalogue only: the company's (EmpresaID) or, without a
// company, the shared one (EmpresaID null).
#include "platform/db/Database.h"

#include <optional>

namespace cha {

// The catalogue a list or a deletion works in: a company's, or the shared one.
struct CatalogoCHA {
    std::optional<qint64> EmpresaID; // nullopt: the shared catalogue
};

enum class RecusaExclusaoCHA {
    Nenhuma,
    Matriz,        // a group copied from the shared catalogue
    Funcao,        // a function demands the row (or, for a group, one of its items)
    Colaborador,   // a person holds the row
    NaoEncontrado, // no such row in the catalogue
};

RecusaExclusaoCHA ExcluiGrupoCHA(platform::db::Database& db, const CatalogoCHA& catalogo, qint64 GrupoCHAID);
RecusaExclusaoCHA ExcluiGenericoCHA(platform::db::Database& db, const CatalogoCHA& catalogo, qint64 GenericoCHAID);
RecusaExclusaoCHA ExcluiEspecialistaCHA(platform::db::Database& db, const CatalogoCHA& catalogo,
                                        qint64 EspecialistaCHAID);

// "EmpresaID = :EmpresaID" or "EmpresaID is null" for a column of the alias given (may be
// empty), and the parameters it needs.
QString CondicaoCatalogo(const CatalogoCHA& catalogo, const QString& alias = {});
platform::db::Params ParametrosCatalogo(const CatalogoCHA& catalogo);

// The lists of a catalogue (bound with ParametrosCatalogo). The register's: every column of
// the groups, of the items of the group :GrupoCHAID and of the specialist items of that
// group's items. The picker's (attaching items to a function or a person): keys and texts
// of the same rows, the specialist items by description and of items of the catalogue too.
QString SqlGruposCadastro(const CatalogoCHA& catalogo);
QString SqlGenericosCadastro(const CatalogoCHA& catalogo);
QString SqlEspecialistasCadastro(const CatalogoCHA& catalogo);
QString SqlGruposEscolha(const CatalogoCHA& catalogo);
QString SqlGenericosEscolha(const CatalogoCHA& catalogo);
QString SqlEspecialistasEscolha(const CatalogoCHA& catalogo);

} // namespace cha
