#include "support/TestDatabase.h"

#include "hosted/Schema.h"
#include "platform/sys/Clock.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QRandomGenerator>

namespace kvtest {

using platform::db::Backend;
using platform::db::ConnectionParams;
using platform::db::Database;

namespace {
QString uniqueName(const char* prefix)
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("%1_%2_%3_%4")
        .arg(QString::fromLatin1(prefix))
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->bounded(1000000));
}

// The test server named by an environment variable; a server that does not answer fails
// the test quickly.
ConnectionParams server(Backend backend, const char* variable)
{
    ConnectionParams p = platform::db::parseConnectionText(backend, qEnvironmentVariable(variable));
    p.connectTimeoutSeconds = 5;
    return p;
}
} // namespace

bool TestDatabase::usingPostgres()
{
    return !qEnvironmentVariableIsEmpty("KV_TEST_PG");
}

TestDatabase::TestDatabase(TestDatabaseOptions options)
{
    if (usingPostgres()) {
        m_params = server(Backend::PostgreSQL, "KV_TEST_PG");
        m_schema = uniqueName("t");
        {
            Database admin(m_params);
            admin.execute(QStringLiteral("CREATE SCHEMA %1").arg(m_schema));
        }
        m_params.schema = m_schema;
    } else {
        m_params.backend = Backend::SQLite;
        if (options.sqliteFile) {
            m_dir = std::make_unique<QTemporaryDir>();
            m_params.file = m_dir->filePath(QStringLiteral("test.db"));
        } else {
            m_params.file = QStringLiteral(":memory:");
        }
    }
    m_db = std::make_unique<Database>(m_params);
    m_db->open();
    if (options.migrate)
        hosted::migrateMainDatabase(*m_db);
}

TestDatabase::~TestDatabase()
{
    m_db.reset();
    if (!m_schema.isEmpty()) {
        ConnectionParams admin = m_params;
        admin.schema.clear();
        try {
            Database db(admin);
            db.execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "could not drop test schema: " << e.what();
        }
    }
}

std::unique_ptr<Database> TestDatabase::connectAgain() const
{
    if (m_params.backend == Backend::SQLite && m_params.file == QLatin1String(":memory:"))
        throw std::logic_error("an in-memory SQLite database cannot be shared; ask for sqliteFile");
    auto db = std::make_unique<Database>(m_params);
    db->open();
    return db;
}

bool TestSiteDatabase::usingMariaDB()
{
    return !qEnvironmentVariableIsEmpty("KV_TEST_MYSQL");
}

TestSiteDatabase::TestSiteDatabase()
{
    if (usingMariaDB()) {
        m_params = server(Backend::MariaDB, "KV_TEST_MYSQL");
        m_name = uniqueName("kvsite");
        {
            ConnectionParams admin = m_params;
            Database db(admin);
            db.execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(m_name));
        }
        m_params.name = m_name;
    } else {
        m_params.backend = Backend::SQLite;
        m_params.file = QStringLiteral(":memory:");
    }
    m_db = std::make_unique<Database>(m_params);
    m_db->open();
}

TestSiteDatabase::~TestSiteDatabase()
{
    m_db.reset();
    if (!m_name.isEmpty()) {
        ConnectionParams admin = server(Backend::MariaDB, "KV_TEST_MYSQL");
        try {
            Database db(admin);
            db.execute(QStringLiteral("DROP DATABASE %1").arg(m_name));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "could not drop test database: " << e.what();
        }
    }
}

QDateTime DatabaseTest::pinnedNow()
{
    return QDateTime(QDate(2026, 3, 10), QTime(14, 30, 0));
}

void DatabaseTest::SetUp()
{
    platform::sys::Clock::pinLocal(pinnedNow());
    platform::sys::Clock::pinServer(pinnedNow());
    m_test = std::make_unique<TestDatabase>(options());
}

void DatabaseTest::TearDown()
{
    m_test.reset();
    platform::sys::Clock::unpin();
}

} // namespace kvtest
