#pragma once
// A fresh, migrated database for one test: SQLite in memory by default (a copy of the
// schema migrated once into a template file); on the PostgreSQL server named by KV_TEST_PG
// when that is set, a private copy of a template database migrated once (or, without the
// schema, a private schema of the shared database). A fixture may add rows of its own to
// the template (FixtureTemplate), which each of its tests then copies. The site
// database (MariaDB when KV_TEST_MYSQL is set, SQLite otherwise) likewise.
//
// KV_TEST_PG / KV_TEST_MYSQL hold "host=… port=… user=… password=… dbname=…".
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace kvtest {

struct TestDatabaseOptions {
    bool migrate = true;      // apply the program's schema and reference data
    bool sqliteFile = false;  // SQLite in a file, so that several connections can share it
};

// Rows every test of a fixture starts with, written by `fill` over the migrated schema once
// into a template of their own (per schema, fixture and build of the test program), which
// each test then copies as it copies the schema's: a company registered from scratch costs
// more than the rest of a test. `name` names it: letters and digits, at most 20. None when
// the name is empty.
struct FixtureTemplate {
    QString name;
    std::function<void(platform::db::Database&)> fill;
};

class TestDatabase {
public:
    explicit TestDatabase(TestDatabaseOptions options = {}, FixtureTemplate fixture = {});
    ~TestDatabase();

    platform::db::Database& db() { return *m_db; }
    platform::db::Backend backend() const { return m_params.backend; }
    const platform::db::ConnectionParams& params() const { return m_params; }
    // A second, independent connection to the same database.
    std::unique_ptr<platform::db::Database> connectAgain() const;

    static bool usingPostgres();

private:
    platform::db::ConnectionParams m_params;
    std::unique_ptr<platform::db::Database> m_db;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_schema;   // PostgreSQL without the schema: a private schema of the shared database
    QString m_database; // PostgreSQL with the schema: a private copy of the template database
};

// The recruitment site's database for one test: a fresh MariaDB database on the
// server of KV_TEST_MYSQL, or SQLite in memory.
class TestSiteDatabase {
public:
    TestSiteDatabase();
    ~TestSiteDatabase();
    platform::db::Database& db() { return *m_db; }
    const platform::db::ConnectionParams& params() const { return m_params; }
    static bool usingMariaDB();

private:
    platform::db::ConnectionParams m_params;
    std::unique_ptr<platform::db::Database> m_db;
    QString m_name;
};

// Base fixture: a fresh database and both clocks pinned to 2026-03-10 14:30:00.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    platform::db::Database& db() { return m_test->db(); }
    TestDatabase& testDb() { return *m_test; }
    virtual TestDatabaseOptions options() const { return {}; }
    virtual FixtureTemplate fixtureTemplate() const { return {}; }

    static QDateTime pinnedNow();

private:
    std::unique_ptr<TestDatabase> m_test;
};

} // namespace kvtest
