#include "hosted/Schema.h"

#include "platform/db/Migrator.h"

#include <QDir>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace hosted {

namespace {
const QString kSqlDir = QStringLiteral(":/hosted/sql");
const QString kDataDir = QStringLiteral(":/hosted/data");
}

int migrateMainDatabase(platform::db::Database& db)
{
    platform::db::Migrator m(db, kSqlDir, kDataDir);
    // A new database has nothing to measure yet; one that had a schema may hold a company.
    const bool tinhaEsquema = m.currentVersion() > 0;
    const int aplicadas = m.migrate();
    if (aplicadas > 0 && tinhaEsquema)
        atualizaEstatisticas(db);
    return aplicadas;
}

void atualizaEstatisticas(platform::db::Database& db)
{
    switch (db.backend()) {
    case platform::db::Backend::SQLite:
        // A sample of each index is enough for the planner and keeps this to a moment on a
        // large file.
        db.execute(QStringLiteral("PRAGMA analysis_limit = 1000"));
        db.execute(QStringLiteral("ANALYZE"));
        break;
    case platform::db::Backend::PostgreSQL: {
        // The program's own tables (its schema), not the server's catalogues.
        QStringList tabelas;
        for (const QSqlRecord& r : db.records(QStringLiteral("select quote_ident(tablename) from pg_tables "
                                                             "where schemaname = current_schema() order by tablename")))
            tabelas << r.value(0).toString();
        if (!tabelas.isEmpty())
            db.execute(QStringLiteral("ANALYZE ") + tabelas.join(QStringLiteral(", ")));
        break;
    }
    case platform::db::Backend::MariaDB:
        // Never the main database.
        break;
    }
}

int latestSchemaVersion()
{
    const QDir dir(kSqlDir);
    int latest = 0;
    for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files))
        latest = std::max(latest, f.section(QLatin1Char('_'), 0, 0).toInt());
    return latest;
}

} // namespace hosted
