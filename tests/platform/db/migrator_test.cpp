// Schema steps: order, idempotence, failure, data loading.
#include "support/TestDatabase.h"

#include "platform/db/Migrator.h"

#include <QTemporaryDir>
#include <QTextStream>

using kvtest::TestDatabase;
using kvtest::TestDatabaseOptions;
using platform::db::DbError;
using platform::db::Migrator;

namespace {
void write(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

bool tableExists(platform::db::Database& db, const QString& table)
{
    try {
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        return true;
    } catch (const DbError&) {
        return false;
    }
}
} // namespace

TEST(Migrations, FailingStepLeavesTheVersionAndNothingOfItself)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("0001_base.sql")),
          QStringLiteral("CREATE TABLE Base (BaseID {{KEY}}, Nome VARCHAR(10));\n-- @load Base base.csv\n"));
    write(dir.filePath(QStringLiteral("base.csv")), QStringLiteral("BaseID;Nome\n1;\"um; dois\"\n2;\"diz \"\"oi\"\"\"\n3;\n"));
    write(dir.filePath(QStringLiteral("0002_quebrada.sql")),
          QStringLiteral("CREATE TABLE Nova (NovaID {{KEY}});\nINSERT INTO Nova (NovaID) VALUES (1);\nESTE COMANDO NAO EXISTE;\n"));

    TestDatabase test(TestDatabaseOptions{.migrate = false});
    Migrator m(test.db(), dir.path(), dir.path());
    EXPECT_THROW(m.migrate(), DbError);
    EXPECT_EQ(m.currentVersion(), 1);
    EXPECT_FALSE(tableExists(test.db(), QStringLiteral("Nova")));
    EXPECT_EQ(test.db().transactionDepth(), 0);

    // The first step's data arrived with quotes and separators intact; empty is NULL.
    const auto rows = test.db().records(QStringLiteral("SELECT Nome FROM Base ORDER BY BaseID"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value(0).toString(), QStringLiteral("um; dois"));
    EXPECT_EQ(rows[1].value(0).toString(), QStringLiteral("diz \"oi\""));
    EXPECT_TRUE(rows[2].value(0).isNull());

    // Once mended, the step applies.
    write(dir.filePath(QStringLiteral("0002_quebrada.sql")), QStringLiteral("CREATE TABLE Nova (NovaID {{KEY}});\n"));
    EXPECT_EQ(m.migrate(), 1);
    EXPECT_EQ(m.currentVersion(), 2);
    EXPECT_TRUE(tableExists(test.db(), QStringLiteral("Nova")));
}

TEST(Migrations, AStepNumberedBelowTheNewestAppliedIsStillApplied)
{
    // Work merged from a parallel branch brings a file numbered below one a database
    // already has: it is applied once, and the others are not run again.
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("0001_a.sql")), QStringLiteral("CREATE TABLE A (AID {{KEY}});\n"));
    write(dir.filePath(QStringLiteral("0003_c.sql")), QStringLiteral("CREATE TABLE C (CID {{KEY}});\n"));
    TestDatabase test(TestDatabaseOptions{.migrate = false});
    Migrator m(test.db(), dir.path(), dir.path());
    EXPECT_EQ(m.migrate(), 2);

    write(dir.filePath(QStringLiteral("0002_b.sql")), QStringLiteral("CREATE TABLE B (BID {{KEY}});\n"));
    EXPECT_EQ(m.migrate(), 1);
    EXPECT_TRUE(tableExists(test.db(), QStringLiteral("B")));
    EXPECT_EQ(m.migrate(), 0);
    EXPECT_EQ(m.currentVersion(), 3);
}

TEST(Migrations, LoadDirectiveRefusesPathsOutsideTheDataFolder)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("0001_x.sql")),
          QStringLiteral("CREATE TABLE X (XID {{KEY}});\n-- @load X ../../etc/passwd\n"));
    TestDatabase test(TestDatabaseOptions{.migrate = false});
    Migrator m(test.db(), dir.path(), dir.path());
    EXPECT_THROW(m.migrate(), DbError);
    EXPECT_EQ(m.currentVersion(), 0);
}

TEST(Migrations, SplitsStatementsAndDirectives)
{
    const QStringList parts = Migrator::splitStatements(QStringLiteral(
        "-- comentário\nCREATE TABLE A (\n  X INTEGER\n);\n\n-- @load A a.csv\nINSERT INTO A VALUES (1);\r\nINSERT INTO A VALUES (2)"));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_TRUE(parts[0].startsWith(QStringLiteral("CREATE TABLE A")));
    EXPECT_FALSE(parts[0].endsWith(QLatin1Char(';')));
    EXPECT_EQ(parts[1], QStringLiteral("-- @load A a.csv"));
    EXPECT_EQ(parts[2], QStringLiteral("INSERT INTO A VALUES (1)"));
    EXPECT_EQ(parts[3], QStringLiteral("INSERT INTO A VALUES (2)"));
}
