#pragma once
// The schema of the main database: the numbered files of src/hosted/sql with the
// reference data of src/hosted/data, compiled into the program.
#include "platform/db/Database.h"

namespace hosted {

// Brings the main database up to the program's schema; answers how many steps ran. A
// database that held a schema before and took new steps has its planner statistics
// renewed (atualizaEstatisticas): a step may fill kept totals from large tables.
int migrateMainDatabase(platform::db::Database& db);

// Renews the planner's statistics of the whole database (SQLite: ANALYZE on a sample of
// each index; PostgreSQL: ANALYZE), after the program filled or migrated large tables: the
// hot statements are written so that their plans hold with statistics present.
void atualizaEstatisticas(platform::db::Database& db);

// The newest schema version this program knows.
int latestSchemaVersion();

} // namespace hosted
