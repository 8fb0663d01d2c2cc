#pragma once
// The schema of the main database: the numbered files of src/hosted/sql with the
// reference data of src/hosted/data, compiled into the program.
#include "platform/db/Database.h"

namespace hosted {

// Brings the main database up to the program's schema; answers how many steps ran.
int migrateMainDatabase(platform::db::Database& db);

// The newest schema version this program knows.
int latestSchemaVersion();

} // namespace hosted
