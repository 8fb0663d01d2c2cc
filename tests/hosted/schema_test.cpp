// The program's schema: every step applies on a fresh database, and a second run changes nothing.
#include "support/TestDatabase.h"

#include "hosted/Schema.h"
#include "platform/db/Migrator.h"

using kvtest::TestDatabase;
using kvtest::TestDatabaseOptions;
using platform::db::Migrator;

// The database starts without migration so that the first call has steps to apply and returns how
// many. The second must return 0, and the city count is compared because a repeated data load
// could add rows without changing the version.
TEST(Migrations, FreshDatabaseReachesTheLatestVersionAndRerunIsANoOp)
{
    TestDatabase test(TestDatabaseOptions{.migrate = false});
    const int applied = hosted::migrateMainDatabase(test.db());
    EXPECT_GE(applied, 1);
    Migrator m(test.db(), QStringLiteral(":/hosted/sql"), QStringLiteral(":/hosted/data"));
    EXPECT_EQ(m.currentVersion(), hosted::latestSchemaVersion());
    const int cities = test.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Cidade")).toInt();

    EXPECT_EQ(hosted::migrateMainDatabase(test.db()), 0);
    EXPECT_EQ(test.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Cidade")).toInt(), cities);
}

