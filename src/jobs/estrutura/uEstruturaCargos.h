#pragma once
// Rules every writer of the job structure keeps (families, job titles, functions,
// responsibilities and their knowledge and skill links).
//
// A company receives the maker's catalogue families as copies: each copied row keeps the
// id of its source row in its …IDPai column. While that link holds, the row is a
// catalogue row and the company may not change it (titles keep code, name and
// description; functions cannot be changed or deleted). Unlinking a family makes every row
// under it the company's own.
#include "platform/db/Database.h"

#include <QVariant>

// Whether a row is a catalogue row: its …IDPai above 0 (null counts as 0).
bool LinhaDeCatalogo(const QVariant& IDPai);

// Unlinks the family FamiliaID of the company EmpresaID from the catalogue, in one
// transaction: the family (Matriz 0, FamiliaIDPai and UltimaAtualizacao null), its titles
// and functions (TituloIDPai, AreaAtividadeIDPai and UltimaAtualizacao null), the
// functions' responsibilities (AtividadeIDPai, UltimaAtualizacao null) and knowledge and
// skill links (AreaAtividadeCHAGenericoIDPai null) with the specialist links under them
// (AreaAtividadeCHAEspecialistaIDPai null). A family of another company changes nothing.
void DesvinculaFamilia(platform::db::Database& db, qint64 FamiliaID, qint64 EmpresaID);
