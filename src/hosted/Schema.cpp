#include "hosted/Schema.h"

#include "platform/db/Migrator.h"

#include <QDir>

#include <algorithm>

namespace hosted {

namespace {
const QString kSqlDir = QStringLiteral(":/hosted/sql");
const QString kDataDir = QStringLiteral(":/hosted/data");
}

int migrateMainDatabase(platform::db::Database& db)
{
    platform::db::Migrator m(db, kSqlDir, kDataDir);
    return m.migrate();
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
