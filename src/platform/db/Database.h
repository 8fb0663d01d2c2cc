#pragma once
// One connection to a database (the main database or the recruitment site's).
// Every value goes in as a bound parameter; identifiers come only from code.
// The connection opens on demand and reopens after it was closed or lost.
#include "platform/Error.h"
#include "platform/db/Dialect.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <memory>

namespace platform::db {

// A database refusal or a failure to connect. message() is the Portuguese text shown to
// the user; the driver's own text (English, and it may echo typed values) is only the
// detail, shown on demand.
class DbError : public platform::Error {
public:
    enum class Kind {
        Other,
        Connection,   // could not reach the server, or the connection was lost
        Unique,       // a unique key or index refused a second row
        Reference,    // a foreign key, or a link between rows of different companies
        Required,     // a required value is missing
        TooLong,      // a text longer than its column
        InvalidText,  // a text the database cannot store (a NUL character)
        Busy,         // another connection kept the database locked for too long
    };
    DbError(const QString& message, const QString& driverText = {}, Kind kind = Kind::Other)
        : platform::Error(message, driverText), m_kind(kind) {}
    const QString& driverText() const { return detail(); }
    Kind kind() const { return m_kind; }
    // Whether the refusal names this constraint, index or "Table.Column" (letter case
    // ignored): PostgreSQL names the constraint, SQLite the index or the column.
    bool names(const QString& constraint) const;

    // The texts the SQLite triggers of the schema raise, mapped to the same kinds the
    // servers report.
    static constexpr char TooLongMarker[] = "kv_texto_longo";
    static constexpr char OtherCompanyMarker[] = "kv_outra_empresa";

private:
    Kind m_kind;
};

struct ConnectionParams {
    Backend backend = Backend::SQLite;
    QString file;       // SQLite: file path, or ":memory:"
    QString host;       // servers
    int port = 0;
    QString name;
    QString user;
    QString password;
    QString schema;     // PostgreSQL: schema put first on the search path
    int connectTimeoutSeconds = 10;

    // Reads "<prefix>/driver" (sqlite, postgresql, mariadb), "<prefix>/file",
    // "<prefix>/host", "<prefix>/port", "<prefix>/name", "<prefix>/user",
    // "<prefix>/password", "<prefix>/schema" from the installation settings.
    // An SQLite database without a file lives at defaultFile.
    static ConnectionParams fromSettings(const QString& prefix, const QString& defaultFile);
    static Backend backendFromName(const QString& name, bool* ok = nullptr);
    // Human-readable target, never the password.
    QString describe() const;
};

// Connection text as libpq writes it, "host=127.0.0.1 port=5432 user=kv password=kv
// dbname=kavelta connect_timeout=5" (how scripts and the test servers name a server): the
// keys here are read, others ignored; values hold no blanks. The host is 127.0.0.1 unless
// given.
ConnectionParams parseConnectionText(Backend backend, const QString& text);

// Named parameters, keyed with or without the leading colon (":EmpresaID" or "EmpresaID").
using Params = QVariantMap;

class Database {
public:
    explicit Database(ConnectionParams params);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const ConnectionParams& params() const { return m_params; }
    Backend backend() const { return m_params.backend; }
    const Dialect& dialect() const { return Dialect::of(m_params.backend); }
    QString connectionName() const { return m_name; }

    void open();            // throws DbError
    void close();
    bool isOpen() const;
    QSqlDatabase connection(); // opened on demand

    // Prepares, binds and runs a statement; the returned query is positioned before its first row.
    // It is the caller's own (never one of the kept statements below): it may be read at leisure,
    // and other statements may run on this connection while it is read (PostgreSQL hands its
    // rows over whole, not streamed).
    QSqlQuery query(const QString& sql, const Params& params = {});
    // execute, scalar, records and insertReturningId read the whole result before they answer,
    // so the statements they prepare are kept, by their text, for the next call (at most this
    // many per connection, the least recently used given up first). A statement that failed
    // is given up; closing the connection or any statement that may change the schema or the
    // session (anything but SELECT, INSERT, UPDATE, DELETE, WITH, VALUES and transaction
    // control) gives them all up.
    static constexpr int kKeptStatements = 100;
    // Runs a statement and answers the number of rows it changed.
    int execute(const QString& sql, const Params& params = {});
    // First column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Every row of a query.
    QList<QSqlRecord> records(const QString& sql, const Params& params = {});

    // Inserts one row and answers the key the database gave it on this very connection.
    qint64 insertReturningId(const QString& table, const QString& keyColumn, const Params& values);
    // The key of this connection's own last insert into a table (0 when none yet); every
    // insert that learns its key through RETURNING records it here.
    qint64 lastInsertedId(const QString& table) const { return m_lastIds.value(table.toLower()); }
    void noteInsertedId(const QString& table, qint64 id) { m_lastIds.insert(table.toLower(), id); }
    // After rows were written with keys of their own (reference data, generated data):
    // the next key the database gives follows the largest one. PostgreSQL's identity
    // columns do not see such rows; SQLite and MariaDB follow by themselves.
    void followWrittenKeys(const QString& table, const QString& keyColumn);

    // The database server's clock (the pinned server time in tests; the local clock for SQLite).
    QDateTime serverNow();

    // Transactions nest: only the outermost begin/commit reach the database.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // The value as it is bound: dates and times become ISO texts without a zone.
    static QVariant bindable(const QVariant& value);
    // Reads a date-time column whatever form the driver returns it in.
    static QDateTime toDateTime(const QVariant& value);
    static QDate toDate(const QVariant& value);

private:
    void useWriteAheadLog(QSqlQuery& q);
    static void keepPrivate(const QString& file);
    // held: the caller reads the result while it may run other statements (query()).
    QSqlQuery run(const QString& sql, const Params& params, bool retry, bool held);
    class Statements; // the kept prepared statements (Database.cpp)
    std::unique_ptr<Statements> m_statements;
    [[noreturn]] void fail(const QString& what, const QSqlError& err) const;

    ConnectionParams m_params;
    QString m_name;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    QHash<QString, qint64> m_lastIds;
};

// Rolls back on destruction unless committed, so that an exception leaves nothing half-written.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace platform::db
