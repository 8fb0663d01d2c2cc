#pragma once
// Applies the numbered schema files of a folder (normally compiled-in resources) in
// order, each inside its own transaction, and records the applied numbers in
// kv_schema_version. Files are named NNNN_description.sql; statements end with ";" at
// the end of a line; the dialect placeholders of Dialect::expand are allowed; a line
// "-- @load Table file.csv" loads a semicolon-separated data file (header row = column
// names) from the data folder with bound parameters. A line "-- @backend sqlite" (or
// postgresql, mariadb, several, or "all") makes the statements after it, up to the next
// such line, apply to those databases only. A PostgreSQL function body between "$$" and an
// SQLite trigger up to its "END;" stay one statement. Every step is applied under the
// write lock, so two instances starting together on one database both succeed. On SQLite
// the declared lengths of VARCHAR(n) and CHAR(n) columns are enforced by triggers made
// after the migration, as the servers enforce them.
#include "platform/db/Database.h"

#include <QStringList>

namespace platform::db {

struct Migration {
    int version = 0;
    QString name;
    QString path;
};

class Migrator {
public:
    Migrator(Database& db, QString sqlDir, QString dataDir);

    QList<Migration> available() const;
    int currentVersion();
    // Applies what is missing; answers how many files were applied.
    int migrate();

    // Splits a schema file into its statements.
    static QStringList splitStatements(const QString& text);
    // Parses one semicolon-separated line (quotes with "" escapes).
    static QStringList parseCsvLine(const QString& line);

private:
    void apply(const Migration& m);
    bool sectionApplies(const QString& directive) const;
    void enforceDeclaredLengths();
    void load(const QString& table, const QString& file);

    Database& m_db;
    QString m_sqlDir;
    QString m_dataDir;
};

} // namespace platform::db
