#pragma once
// The default occurrence types of a company ("Saúde", "Transporte", "Carga Horária",
// "Outras", "Financeiro", marked Padrao), created once per company at login: the missing
// ones are inserted, the company's occurrences that still point at an old shared type
// (no EmpresaID) move to the company's type of the same name, and the company is marked
// done in ColaboradorOcorrenciaTipoControl. All in one transaction.
#include "platform/db/Database.h"

#include <QStringList>

namespace hosted {

// The five default type names, in the order they are created.
QStringList TiposOcorrenciaPadrao();

// Answers whether anything was done (false when the company was already marked done).
bool CriaTiposOcorrenciaPadrao(platform::db::Database& db, qint64 EmpresaID);

} // namespace hosted
