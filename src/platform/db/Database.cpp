#include "platform/db/Database.h"

#include "platform/db/IsoText.h"

#include "platform/sys/Clock.h"
#include "platform/sys/Settings.h"

#include <QAtomicInteger>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

#include <memory>
#include <vector>

namespace platform::db {

namespace {
QAtomicInteger<quint64> g_connectionCounter;
constexpr int kSqliteBusyTimeoutMs = 5000;

QString colonName(const QString& key)
{
    return key.startsWith(QLatin1Char(':')) ? key : QLatin1Char(':') + key;
}

// Whether a statement may change what the kept statements were prepared against (the
// schema, the search path, a setting): anything but reading, writing rows and transaction
// control. Only the first word is looked at, so a doubtful statement gives them up.
bool mayChangeSchema(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    qsizetype j = i;
    while (j < sql.size() && sql.at(j).isLetter())
        ++j;
    static const QLatin1String plain[] = {
        QLatin1String("SELECT"), QLatin1String("INSERT"),    QLatin1String("UPDATE"),  QLatin1String("DELETE"),
        QLatin1String("WITH"),   QLatin1String("VALUES"),    QLatin1String("BEGIN"),   QLatin1String("COMMIT"),
        QLatin1String("END"),    QLatin1String("ROLLBACK"),  QLatin1String("SAVEPOINT"), QLatin1String("RELEASE"),
        QLatin1String("LOCK"),
    };
    const QStringView word = QStringView(sql).mid(i, j - i);
    for (const QLatin1String& p : plain)
        if (word.compare(p, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

bool isPlainRead(const QString& sql)
{
    return QStringView(sql).trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

bool isConnectionLost(Backend backend, const QSqlError& err)
{
    // The SQLite driver files every failed step (a constraint too) as a connection error,
    // and a file has no connection to lose.
    return backend != Backend::SQLite && err.type() == QSqlError::ConnectionError;
}
} // namespace

// The prepared statements of one connection kept for reuse, by their text. A kept statement
// is used by one call at a time (busy while its rows are read); a call that finds it busy
// prepares its own. Statements given up wait in `retired` until no transaction is open:
// on PostgreSQL freeing one is a statement of its own (DEALLOCATE), refused inside a
// transaction that has already failed.
class Database::Statements {
public:
    struct Entry {
        QSqlQuery query;
        QSet<QString> bound; // every name ever bound: one left out of a later call is bound null
        int columns = -1;    // of its first result (SQLite)
        quint64 lastUse = 0;
        bool busy = false;
    };

    // The kept statement of this text, prepared now when there is none (null when it is busy:
    // the caller prepares its own). Throws when the statement cannot be prepared.
    std::shared_ptr<Entry> take(Database& db, const QString& sql, bool retry)
    {
        if (const auto it = m_entries.constFind(sql); it != m_entries.cend()) {
            std::shared_ptr<Entry> e = *it;
            if (e->busy)
                return {};
            e->busy = true;
            e->lastUse = ++m_uses;
            return e;
        }
        QSqlDatabase conn = db.connection();
        auto e = std::make_shared<Entry>();
        e->query = QSqlQuery(conn);
        e->query.setForwardOnly(true);
        if (!e->query.prepare(sql)) {
            const QSqlError err = e->query.lastError();
            if (retry && db.m_depth == 0 && (isConnectionLost(db.m_params.backend, err) || !conn.isOpen())) {
                db.close();
                return take(db, sql, false);
            }
            db.fail(QStringLiteral("O banco de dados recusou o comando."), err);
        }
        if (m_entries.size() >= kKeptStatements)
            evictOne();
        e->busy = true;
        e->lastUse = ++m_uses;
        m_entries.insert(sql, e);
        return e;
    }

    // Done with a kept statement: its result let go (SQLite: no read lock stays behind), or
    // the statement given up when it failed, even while its rows were read.
    void give(Database& db, const QString& sql, const std::shared_ptr<Entry>& e, bool failed)
    {
        e->busy = false;
        const auto it = m_entries.find(sql);
        const bool kept = it != m_entries.end() && *it == e;
        if (failed || !kept || e->query.lastError().isValid()) {
            if (kept)
                m_entries.erase(it);
            m_retired.push_back(std::move(e->query));
        } else {
            e->query.finish();
        }
        if (db.m_depth == 0)
            m_retired.clear();
    }

    // Every kept statement given up (the schema may change); freed once no transaction is open.
    void retireAll()
    {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if ((*it)->busy) {
                ++it;
                continue;
            }
            m_retired.push_back(std::move((*it)->query));
            it = m_entries.erase(it);
        }
    }
    void freeRetired() { m_retired.clear(); }

    // Before the connection closes: every statement freed while it is still open.
    void clear()
    {
        m_entries.clear();
        m_retired.clear();
    }

    template <typename Read>
    static auto run(Database& db, const QString& sql, const Params& params, Read&& read);

private:
    void evictOne()
    {
        auto oldest = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (!(*it)->busy && (oldest == m_entries.end() || (*it)->lastUse < (*oldest)->lastUse))
                oldest = it;
        if (oldest == m_entries.end())
            return;
        m_retired.push_back(std::move((*oldest)->query));
        m_entries.erase(oldest);
    }

    QHash<QString, std::shared_ptr<Entry>> m_entries;
    std::vector<QSqlQuery> m_retired;
    quint64 m_uses = 0;
};

Backend ConnectionParams::backendFromName(const QString& name, bool* ok)
{
    const QString n = name.trimmed().toLower();
    if (ok)
        *ok = true;
    if (n.isEmpty() || n == QLatin1String("sqlite") || n == QLatin1String("qsqlite"))
        return Backend::SQLite;
    if (n == QLatin1String("postgresql") || n == QLatin1String("postgres") || n == QLatin1String("pg")
        || n == QLatin1String("qpsql"))
        return Backend::PostgreSQL;
    if (n == QLatin1String("mariadb") || n == QLatin1String("mysql") || n == QLatin1String("qmysql")
        || n == QLatin1String("qmariadb"))
        return Backend::MariaDB;
    if (ok)
        *ok = false;
    return Backend::SQLite;
}

ConnectionParams ConnectionParams::fromSettings(const QString& prefix, const QString& defaultFile)
{
    using platform::sys::Settings;
    ConnectionParams p;
    bool ok = true;
    p.backend = backendFromName(Settings::text(prefix + QStringLiteral("/driver")), &ok);
    if (!ok)
        throw DbError(QStringLiteral("Tipo de banco de dados desconhecido nas configurações: \"%1\".")
                          .arg(Settings::text(prefix + QStringLiteral("/driver"))));
    p.file = Settings::text(prefix + QStringLiteral("/file"), defaultFile);
    p.host = Settings::text(prefix + QStringLiteral("/host"), QStringLiteral("127.0.0.1"));
    p.port = Settings::integer(prefix + QStringLiteral("/port"), 0);
    p.name = Settings::text(prefix + QStringLiteral("/name"), QStringLiteral("kavelta"));
    p.user = Settings::text(prefix + QStringLiteral("/user"));
    p.password = Settings::text(prefix + QStringLiteral("/password"));
    p.schema = Settings::text(prefix + QStringLiteral("/schema"));
    p.connectTimeoutSeconds = Settings::integer(prefix + QStringLiteral("/connect_timeout"), 10);
    return p;
}

QString ConnectionParams::describe() const
{
    switch (backend) {
    case Backend::SQLite: return QStringLiteral("SQLite %1").arg(file);
    case Backend::PostgreSQL:
        return QStringLiteral("PostgreSQL %1@%2:%3/%4").arg(user, host).arg(port ? port : 5432).arg(name);
    case Backend::MariaDB:
        return QStringLiteral("MariaDB %1@%2:%3/%4").arg(user, host).arg(port ? port : 3306).arg(name);
    }
    return {};
}

ConnectionParams parseConnectionText(Backend backend, const QString& text)
{
    ConnectionParams p;
    p.backend = backend;
    p.host = QStringLiteral("127.0.0.1");
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            p.host = value;
        else if (key == QLatin1String("port"))
            p.port = value.toInt();
        else if (key == QLatin1String("user"))
            p.user = value;
        else if (key == QLatin1String("password"))
            p.password = value;
        else if (key == QLatin1String("dbname"))
            p.name = value;
        else if (key == QLatin1String("connect_timeout") && value.toInt() > 0)
            p.connectTimeoutSeconds = value.toInt();
    }
    return p;
}

Database::Database(ConnectionParams params)
    : m_statements(std::make_unique<Statements>())
    , m_params(std::move(params))
    , m_name(QStringLiteral("kv-db-%1").arg(++g_connectionCounter))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect().qtDriver(), m_name);
    if (!db.isValid())
        throw DbError(QStringLiteral("O driver de banco de dados %1 não está instalado.").arg(dialect().qtDriver()));
    switch (m_params.backend) {
    case Backend::SQLite:
        db.setDatabaseName(m_params.file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyTimeoutMs));
        break;
    case Backend::PostgreSQL:
        db.setHostName(m_params.host);
        db.setPort(m_params.port ? m_params.port : 5432);
        db.setDatabaseName(m_params.name);
        db.setUserName(m_params.user);
        db.setPassword(m_params.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(m_params.connectTimeoutSeconds));
        break;
    case Backend::MariaDB:
        db.setHostName(m_params.host);
        db.setPort(m_params.port ? m_params.port : 3306);
        db.setDatabaseName(m_params.name);
        db.setUserName(m_params.user);
        db.setPassword(m_params.password);
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(m_params.connectTimeoutSeconds));
        break;
    }
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
}

Database::~Database()
{
    m_statements->clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

namespace {

DbError::Kind classify(Backend backend, const QSqlError& err)
{
    using Kind = DbError::Kind;
    const QString code = err.nativeErrorCode();
    const QString text = err.databaseText() + QLatin1Char(' ') + err.driverText();
    const auto says = [&text](const char* part) { return text.contains(QLatin1String(part), Qt::CaseInsensitive); };
    if (says(DbError::TooLongMarker))
        return Kind::TooLong;
    if (says(DbError::OtherCompanyMarker))
        return Kind::Reference;
    switch (backend) {
    case Backend::PostgreSQL:
        if (code == QLatin1String("23505"))
            return Kind::Unique;
        if (code == QLatin1String("23503"))
            return Kind::Reference;
        if (code == QLatin1String("23502"))
            return Kind::Required;
        if (code == QLatin1String("22001"))
            return Kind::TooLong;
        if (code == QLatin1String("22021") || code == QLatin1String("22P05"))
            return Kind::InvalidText;
        if (code == QLatin1String("55P03") || code == QLatin1String("40P01"))
            return Kind::Busy;
        if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
            return Kind::Connection;
        break;
    case Backend::SQLite:
        if (says("UNIQUE constraint failed"))
            return Kind::Unique;
        if (says("FOREIGN KEY constraint failed"))
            return Kind::Reference;
        if (says("NOT NULL constraint failed"))
            return Kind::Required;
        if (says("database is locked") || says("database table is locked"))
            return Kind::Busy;
        break;
    case Backend::MariaDB:
        if (code == QLatin1String("1062"))
            return Kind::Unique;
        if (code == QLatin1String("1451") || code == QLatin1String("1452"))
            return Kind::Reference;
        if (code == QLatin1String("1048"))
            return Kind::Required;
        if (code == QLatin1String("1406"))
            return Kind::TooLong;
        if (code == QLatin1String("1366"))
            return Kind::InvalidText;
        if (code == QLatin1String("1205") || code == QLatin1String("1213"))
            return Kind::Busy;
        break;
    }
    if (backend != Backend::SQLite && err.type() == QSqlError::ConnectionError)
        return Kind::Connection;
    return Kind::Other;
}

QString messageOf(DbError::Kind kind)
{
    using Kind = DbError::Kind;
    switch (kind) {
    case Kind::Unique: return QStringLiteral("O banco de dados recusou a operação: já existe um registro com estes dados.");
    case Kind::Reference:
        return QStringLiteral("O banco de dados recusou a operação: ela liga registros que não existem ou que são de "
                              "outra empresa, ou apaga um registro que ainda está em uso.");
    case Kind::Required: return QStringLiteral("O banco de dados recusou a operação: falta um valor obrigatório.");
    case Kind::TooLong:
        return QStringLiteral("O banco de dados recusou a operação: um dos textos informados é mais longo do que o "
                              "campo permite.");
    case Kind::InvalidText:
        return QStringLiteral("O banco de dados recusou a operação: um dos textos informados tem caracteres que não "
                              "podem ser gravados.");
    case Kind::Busy:
        return QStringLiteral("O banco de dados está ocupado por outro usuário. Tente novamente em instantes.");
    case Kind::Connection:
    case Kind::Other: break;
    }
    return {};
}

// Binds the values the statement names. On a kept statement (`kept`) the names bound by an
// earlier call and left out of this one are bound null, as a new statement would have them.
void bindValues(QSqlQuery& q, const QString& sql, const Params& params, QSet<QString>* kept)
{
    qsizetype bound = 0;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString name = colonName(it.key());
        if (!sql.contains(name))
            continue;
        // PostgreSQL refuses a NUL character in a text and SQLite would keep it: refused
        // here alike on every backend.
        if (it.value().typeId() == QMetaType::QString && it.value().toString().contains(QChar(0)))
            throw DbError(messageOf(DbError::Kind::InvalidText),
                          QStringLiteral("NUL character in the value of %1").arg(name), DbError::Kind::InvalidText);
        q.bindValue(name, Database::bindable(it.value()));
        ++bound;
        if (kept)
            kept->insert(name);
    }
    if (!kept || kept->size() == bound)
        return;
    for (const QString& name : std::as_const(*kept))
        if (!params.contains(name) && !params.contains(name.mid(1)))
            q.bindValue(name, QVariant());
}

} // namespace

namespace {

// A kept PostgreSQL statement whose result no longer matches the table it reads (changed by
// another connection): prepared again, when no transaction has to be given up for it.
bool isStalePlan(Backend backend, const QSqlError& err)
{
    return backend == Backend::PostgreSQL && err.nativeErrorCode() == QLatin1String("0A000")
        && err.databaseText().contains(QLatin1String("cached plan"), Qt::CaseInsensitive);
}

} // namespace

// Runs a statement with values through its kept statement and answers what `read` makes of
// the result; statements without values (and those that may change the schema) run on a
// query of their own.
template <typename Read>
auto Database::Statements::run(Database& db, const QString& sql, const Params& params, Read&& read)
{
    // MariaDB (the recruitment site) is left out: its driver keeps the columns of a statement
    // as first prepared, and the server would prepare it again after a schema change unseen.
    if (params.isEmpty() || mayChangeSchema(sql) || db.m_params.backend == Backend::MariaDB) {
        QSqlQuery q = db.run(sql, params, true, false);
        return read(q);
    }
    for (bool retry = true;; retry = false) {
        const std::shared_ptr<Entry> e = db.m_statements->take(db, sql, retry);
        if (!e) {
            QSqlQuery q = db.run(sql, params, true, false);
            return read(q);
        }
        bool failed = true;
        auto giveBack = qScopeGuard([&] { db.m_statements->give(db, sql, e, failed); });
        QSqlQuery& q = e->query;
        bindValues(q, sql, params, &e->bound);
        if (!q.exec()) {
            const QSqlError err = q.lastError();
            const bool lost = isConnectionLost(db.m_params.backend, err);
            if (retry && db.m_depth == 0 && (lost || isStalePlan(db.m_params.backend, err))) {
                giveBack.dismiss();
                db.m_statements->give(db, sql, e, true);
                if (lost)
                    db.close();
                continue;
            }
            db.fail(QStringLiteral("O banco de dados recusou a operação."), err);
        }
        if (db.m_params.backend == Backend::SQLite) {
            // SQLite prepares a statement again by itself after another connection changed
            // the schema, but the driver keeps room for the columns it first had: a query
            // whose columns changed is run once more on a statement of its own (a change of
            // rows is given up after it was read).
            const int columns = q.record().count();
            if (e->columns >= 0 && columns != e->columns) {
                if (isPlainRead(sql)) {
                    giveBack.dismiss();
                    db.m_statements->give(db, sql, e, true);
                    QSqlQuery own = db.run(sql, params, true, false);
                    return read(own);
                }
                auto result = read(q);
                return result; // given up: `failed` stays set
            }
            e->columns = columns;
        }
        auto result = read(q);
        failed = false;
        return result;
    }
}

bool DbError::names(const QString& constraint) const
{
    return !constraint.isEmpty() && driverText().contains(constraint, Qt::CaseInsensitive);
}

void Database::fail(const QString& what, const QSqlError& err) const
{
    QString driver = err.databaseText().trimmed();
    if (driver.isEmpty())
        driver = err.driverText().trimmed();
    // The driver's text stays out of the message: it is English and may echo typed values.
    const DbError::Kind kind = classify(m_params.backend, err);
    const QString known = messageOf(kind);
    throw DbError(known.isEmpty() ? what : known, driver, kind);
}

void Database::useWriteAheadLog(QSqlQuery& q)
{
    // The switch needs the file to itself: when another instance is starting at the same
    // moment it is refused at once, so it is tried again for as long as the busy timeout.
    QDeadlineTimer deadline(kSqliteBusyTimeoutMs);
    for (;;) {
        if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next()
            && q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
            return;
        if (q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && q.next()
            && q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
            return;
        if (deadline.hasExpired())
            fail(QStringLiteral("Não foi possível preparar a conexão com o banco de dados."), q.lastError());
        QThread::msleep(20);
    }
}

void Database::keepPrivate(const QString& file)
{
    // Password hashes and personal data: the file and its companions are the owner's only,
    // whatever the umask (SQLite gives the companions the mode of the main file).
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString path = file + QLatin1String(suffix);
        if (QFile::exists(path) && QFile::permissions(path) != ownerOnly)
            QFile::setPermissions(path, ownerOnly);
    }
}

void Database::open()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        return;
    if (m_params.backend == Backend::SQLite && m_params.file != QLatin1String(":memory:") && !m_params.file.isEmpty()
        && !QFile::exists(m_params.file)) {
        // Created here with its final mode, so that it is never readable by others.
        QFile novo(m_params.file);
        if (novo.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            novo.close();
    }
    if (!db.open())
        fail(QStringLiteral("Não foi possível conectar ao banco de dados (%1).").arg(m_params.describe()), db.lastError());
    m_depth = 0;
    m_rollbackOnly = false;
    QSqlQuery q(db);
    auto setup = [&](const QString& sql) {
        if (!q.exec(sql))
            fail(QStringLiteral("Não foi possível preparar a conexão com o banco de dados."), q.lastError());
    };
    switch (m_params.backend) {
    case Backend::SQLite:
        setup(QStringLiteral("PRAGMA foreign_keys = ON"));
        if (m_params.file != QLatin1String(":memory:") && !m_params.file.isEmpty()) {
            useWriteAheadLog(q);
            // In WAL mode SQLite stays consistent after a crash with NORMAL (the log is
            // synced at each checkpoint, not at each commit); a power cut may lose the last
            // commits, never corrupt the file. A payslip saved per transaction no longer
            // waits for the disk each time.
            setup(QStringLiteral("PRAGMA synchronous = NORMAL"));
            keepPrivate(m_params.file);
        }
        break;
    case Backend::PostgreSQL:
        setup(QStringLiteral("SET client_min_messages TO warning"));
        if (!m_params.schema.isEmpty()) {
            static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
            if (!valid.match(m_params.schema).hasMatch())
                throw DbError(QStringLiteral("Nome de esquema inválido nas configurações: \"%1\".").arg(m_params.schema));
            setup(QStringLiteral("SET search_path TO %1, public").arg(m_params.schema));
        }
        break;
    case Backend::MariaDB:
        setup(QStringLiteral("SET NAMES utf8mb4"));
        setup(QStringLiteral("SET SESSION sql_mode = 'ANSI_QUOTES,STRICT_TRANS_TABLES,NO_ZERO_DATE'"));
        break;
    }
}

void Database::close()
{
    m_statements->clear();
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        db.close();
    m_depth = 0;
    m_rollbackOnly = false;
}

bool Database::isOpen() const
{
    return QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Database::connection()
{
    open();
    return QSqlDatabase::database(m_name, false);
}

QVariant Database::bindable(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                            : QVariant(QMetaType(QMetaType::QString));
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd")))
                           : QVariant(QMetaType(QMetaType::QString));
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss")))
                           : QVariant(QMetaType(QMetaType::QString));
    }
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QDateTime Database::toDateTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    // ISO texts (SQLite) are read by hand: one local date-time is built, not one per format tried.
    QDate d;
    int msecs = 0;
    if (!iso::parseDateTime(value.toString(), d, msecs))
        return {};
    const QDateTime dt(d, QTime::fromMSecsSinceStartOfDay(msecs));
    return dt.isValid() ? dt : QDateTime();
}

QDate Database::toDate(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.typeId() == QMetaType::QString) {
        QDate d;
        int msecs = 0;
        return iso::parseDateTime(value.toString(), d, msecs) ? d : QDate();
    }
    return toDateTime(value).date();
}

QSqlQuery Database::run(const QString& sql, const Params& params, bool retry, bool held)
{
    if (mayChangeSchema(sql)) {
        m_statements->retireAll();
        if (m_depth == 0)
            m_statements->freeRetired();
    }
    QSqlDatabase db = connection();
    QSqlQuery q(db);
    // PostgreSQL's driver streams the rows of a forward-only query, and the next statement
    // on the connection throws the rest away: a held query, which its caller reads while
    // running others, is read whole by the server's client library instead.
    q.setForwardOnly(!(held && m_params.backend == Backend::PostgreSQL));
    // Statements without values run unprepared: PostgreSQL cannot prepare DDL.
    if (params.isEmpty()) {
        if (!q.exec(sql)) {
            if (retry && m_depth == 0 && isConnectionLost(m_params.backend, q.lastError())) {
                close();
                return run(sql, params, false, held);
            }
            fail(QStringLiteral("O banco de dados recusou a operação."), q.lastError());
        }
        return q;
    }
    if (!q.prepare(sql)) {
        if (retry && m_depth == 0 && (isConnectionLost(m_params.backend, q.lastError()) || !db.isOpen())) {
            close();
            return run(sql, params, false, held);
        }
        fail(QStringLiteral("O banco de dados recusou o comando."), q.lastError());
    }
    bindValues(q, sql, params, nullptr);
    if (!q.exec()) {
        if (retry && m_depth == 0 && isConnectionLost(m_params.backend, q.lastError())) {
            close();
            return run(sql, params, false, held);
        }
        fail(QStringLiteral("O banco de dados recusou a operação."), q.lastError());
    }
    return q;
}

QSqlQuery Database::query(const QString& sql, const Params& params)
{
    return run(sql, params, true, true);
}

int Database::execute(const QString& sql, const Params& params)
{
    return Statements::run(*this, sql, params, [](QSqlQuery& q) { return q.numRowsAffected(); });
}

QVariant Database::scalar(const QString& sql, const Params& params)
{
    return Statements::run(*this, sql, params, [](QSqlQuery& q) { return q.next() ? q.value(0) : QVariant(); });
}

QList<QSqlRecord> Database::records(const QString& sql, const Params& params)
{
    return Statements::run(*this, sql, params, [](QSqlQuery& q) {
        QList<QSqlRecord> out;
        while (q.next())
            out.append(q.record());
        return out;
    });
}

qint64 Database::insertReturningId(const QString& table, const QString& keyColumn, const Params& values)
{
    QStringList cols;
    QStringList marks;
    Params bound;
    int i = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++i) {
        QString col = it.key();
        if (col.startsWith(QLatin1Char(':')))
            col.remove(0, 1);
        cols << col;
        const QString mark = QStringLiteral(":p%1").arg(i);
        marks << mark;
        bound.insert(mark, it.value());
    }
    const QString sql = cols.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(table, keyColumn)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
              .arg(table, cols.join(QLatin1String(", ")), marks.join(QLatin1String(", ")), keyColumn);
    const qint64 id = Statements::run(*this, sql, bound, [&table](QSqlQuery& q) {
        if (!q.next())
            throw DbError(QStringLiteral("O banco de dados não informou a chave do novo registro em %1.").arg(table));
        return q.value(0).toLongLong();
    });
    noteInsertedId(table, id);
    return id;
}

void Database::followWrittenKeys(const QString& table, const QString& keyColumn)
{
    if (backend() != Backend::PostgreSQL)
        return;
    scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                          "(SELECT COALESCE(MAX(%2), 0) + 1 FROM %1), false)")
               .arg(table.toLower(), keyColumn.toLower()));
}

QDateTime Database::serverNow()
{
    if (auto pinned = platform::sys::Clock::pinnedServer())
        return *pinned;
    switch (m_params.backend) {
    case Backend::SQLite: return platform::sys::Clock::local();
    case Backend::PostgreSQL: return toDateTime(scalar(QStringLiteral("SELECT LOCALTIMESTAMP(0)")));
    case Backend::MariaDB: return toDateTime(scalar(QStringLiteral("SELECT NOW()")));
    }
    return platform::sys::Clock::local();
}

void Database::begin()
{
    if (m_depth == 0) {
        QSqlDatabase db = connection();
        if (m_params.backend == Backend::SQLite) {
            // IMMEDIATE takes the write lock at once, waiting for the busy timeout: a
            // deferred transaction that reads and then writes fails at once ("database is
            // locked") whenever another desktop is writing to the same file.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
                fail(QStringLiteral("Não foi possível iniciar a transação."), q.lastError());
        } else if (!db.transaction()) {
            fail(QStringLiteral("Não foi possível iniciar a transação."), db.lastError());
        }
        m_rollbackOnly = false;
    }
    ++m_depth;
}

void Database::commit()
{
    if (m_depth <= 0)
        return;
    if (--m_depth > 0)
        return;
    // Statements given up inside the transaction are freed now that it is over.
    const auto freeRetired = qScopeGuard([this] { m_statements->freeRetired(); });
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (m_rollbackOnly) {
        db.rollback();
        m_rollbackOnly = false;
        throw DbError(QStringLiteral("A transação foi desfeita por uma falha anterior."));
    }
    if (!db.commit()) {
        const QSqlError err = db.lastError();
        db.rollback();
        fail(QStringLiteral("Não foi possível gravar a transação."), err);
    }
}

void Database::rollback()
{
    if (m_depth <= 0)
        return;
    if (--m_depth > 0) {
        m_rollbackOnly = true;
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        db.rollback();
    m_rollbackOnly = false;
    m_statements->freeRetired();
}

Transaction::Transaction(Database& db)
    : m_db(db)
{
    m_db.begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    m_done = true;
    m_db.commit();
}

} // namespace platform::db
