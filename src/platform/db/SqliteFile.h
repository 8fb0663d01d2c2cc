#pragma once
// A look into an SQLite file that leaves it as it was: the file is opened read-only, no
// journal mode or pragma is set and no companion file is made. Used before a file chosen
// by the user is opened as a working database.
#include <QString>
#include <QStringList>

namespace platform::db::sqlitefile {

// The first 16 bytes of every SQLite database file.
inline constexpr char Header[] = "SQLite format 3";

struct Contents {
    QStringList tables;  // its own tables (SQLite's internal "sqlite_…" ones left out)
    QStringList others;  // views and triggers, by name
};

// True for a file of zero bytes (SQLite makes it a database on first write).
bool isEmptyFile(const QString& path);
// What the file holds. Raises platform::Error when it cannot be read or is no SQLite
// database.
Contents inspect(const QString& path);

} // namespace platform::db::sqlitefile
