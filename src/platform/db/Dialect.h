#pragma once
// The few differences between the SQL of SQLite, PostgreSQL and MariaDB that the
// schema and the queries need. Everything else is written once, portably.
#include <QDate>
#include <QList>
#include <QString>

#include <utility>

namespace platform::db {

enum class Backend { SQLite, PostgreSQL, MariaDB };

class Dialect {
public:
    static const Dialect& of(Backend backend);

    Backend backend() const { return m_backend; }
    QString qtDriver() const;

    // Column types for DDL.
    QString keyColumn() const;   // integer identity primary key
    QString memoType() const;    // long text
    QString blobType() const;    // binary
    QString boolType() const;    // 0/1 flag, compared with integers as the queries do
    QString dateTimeType() const;
    QString floatType() const;

    // Expressions.
    QString currentTimestamp() const;
    // Case-insensitive equality of two SQL expressions.
    QString equalsIgnoringCase(const QString& a, const QString& b) const;
    // Whole days from expression a to expression b (b - a).
    QString daysBetween(const QString& a, const QString& b) const;
    // The month and day of a date expression as the text "MM-dd" (anniversaries).
    QString monthDay(const QString& date) const;
    // The month and day of a date expression as the number month × 100 + day (0310 for
    // 10 March), the key of the anniversary indexes (migration 0420): written exactly so
    // in a query, the index serves `between` ranges of it.
    QString monthDayKey(const QString& date) const;
    // The key ranges (first, last, both included) of the days from `first` to `last` (at
    // most a year), one range per calendar year. A range that reaches 28 February of a
    // year without 29 February reaches 0229 too: an anniversary of 29 February falls on
    // the 28th in such years.
    static QList<std::pair<int, int>> monthDayRanges(const QDate& first, const QDate& last);

    // Expands the portable placeholders of schema files:
    // {{KEY}} {{MEMO}} {{BLOB}} {{BOOL}} {{DATETIME}} {{FLOAT}} {{NOW}}.
    QString expand(QString sql) const;

private:
    explicit Dialect(Backend b) : m_backend(b) {}
    Backend m_backend;
};

} // namespace platform::db
