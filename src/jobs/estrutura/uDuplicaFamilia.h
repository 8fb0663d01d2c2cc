#pragma once
// "Duplicar Família": a fresh copy of the catalogue family a company family was copied from
// (its FamiliaIDPai), with titles, functions, links, ideal profiles and career-plan levels,
// made the company's own. The copy is unlinked from the catalogue (its rows editable),
// named after the catalogue family + " (Novo*)", shown ("Padrão", flag_Exibir 1) and keeps
// the catalogue family in FamiliaIDPai, so it can be duplicated again and keeps the
// salary-survey commands. Copy, unlink and rename are one transaction; the new family is
// the one the copy answers, never "the company's newest family".
#include "platform/db/Database.h"

// The text added to the catalogue name.
inline const QString kSufixoDuplicada = QStringLiteral(" (Novo*)");

// Duplicates the catalogue source of the company's family FamiliaID and answers the new
// family's id. Raises platform::Error when the family is not the company's, has no
// catalogue source, or the source cannot be copied; nothing is written then.
qint64 DuplicaFamilia(platform::db::Database& db, qint64 EmpresaID, qint64 FamiliaID);
