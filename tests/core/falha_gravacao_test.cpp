// The injected write failure the transaction tests rely on: it refuses only the rows its
// condition names, lets every other write through (deletes included), and once removed
// leaves the database as it was, on SQLite and on PostgreSQL.
#include "support/FalhaGravacao.h"
#include "support/TestDatabase.h"

#include "platform/Error.h"

namespace {

class FalhaGravacaoTest : public kvtest::DatabaseTest {
protected:
    kvtest::TestDatabaseOptions options() const override { return {.migrate = false}; }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        db().execute(QStringLiteral("create table Falha (FalhaID integer primary key, Nome varchar(20))"));
        db().execute(QStringLiteral("insert into Falha (FalhaID, Nome) values (1, 'Ana'), (2, 'Bia')"));
    }
    int linhas() { return db().scalar(QStringLiteral("select count(*) from Falha")).toInt(); }
    // Triggers and (on PostgreSQL) trigger functions the helper may have left in this test's
    // schema (other tests share the server's database).
    int sobras()
    {
        if (db().backend() == platform::db::Backend::PostgreSQL)
            return db().scalar(QStringLiteral("select (select count(*) from pg_trigger t join pg_class c on c.oid = t.tgrelid "
                                              "join pg_namespace n on n.oid = c.relnamespace "
                                              "where t.tgname like 'kv_teste_falha%' and n.nspname = current_schema()) + "
                                              "(select count(*) from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                                              "where p.proname like 'kv_teste_falha%' and n.nspname = current_schema())"))
                .toInt();
        return db().scalar(QStringLiteral("select count(*) from sqlite_master where type = 'trigger'")).toInt();
    }
};

TEST_F(FalhaGravacaoTest, RefusesTheRowsOfItsConditionOnly)
{
    kvtest::FalhaAoGravar(db(), QStringLiteral("Falha"), QStringLiteral("INSERT"), QStringLiteral("NEW.Nome = 'Caio'"));
    EXPECT_THROW(db().execute(QStringLiteral("insert into Falha (FalhaID, Nome) values (3, 'Caio')")), platform::Error);
    db().execute(QStringLiteral("insert into Falha (FalhaID, Nome) values (4, 'Davi')"));
    EXPECT_EQ(linhas(), 3);
    kvtest::RemoveFalhaAoGravar(db(), QStringLiteral("Falha"));
    db().execute(QStringLiteral("insert into Falha (FalhaID, Nome) values (3, 'Caio')"));
    EXPECT_EQ(linhas(), 4);
    EXPECT_EQ(sobras(), 0);
}

TEST_F(FalhaGravacaoTest, EveryKindOfWriteFailsAndIsPutBack)
{
    const struct {
        const char* operacao;
        const char* sql;
    } casos[] = {
        {"INSERT", "insert into Falha (FalhaID, Nome) values (5, 'Eva')"},
        {"UPDATE", "update Falha set Nome = 'Ana Maria' where FalhaID = 1"},
        {"DELETE", "delete from Falha where FalhaID = 2"},
    };
    for (const auto& c : casos) {
        kvtest::FalhaAoGravar(db(), QStringLiteral("Falha"), QString::fromLatin1(c.operacao));
        EXPECT_THROW(db().execute(QString::fromLatin1(c.sql)), platform::Error) << c.operacao;
        kvtest::RemoveFalhaAoGravar(db(), QStringLiteral("Falha"));
        EXPECT_EQ(sobras(), 0) << c.operacao;
        db().execute(QString::fromLatin1(c.sql));
    }
    EXPECT_EQ(db().scalar(QStringLiteral("select Nome from Falha where FalhaID = 1")).toString(), QStringLiteral("Ana Maria"));
    EXPECT_EQ(linhas(), 2);
}

// A delete the condition lets through really deletes (a trigger that answered nothing would
// skip it without a word). The condition reads no row: PostgreSQL has no NEW on a delete.
TEST_F(FalhaGravacaoTest, ADeleteLetThroughDeletes)
{
    kvtest::FalhaAoGravar(db(), QStringLiteral("Falha"), QStringLiteral("DELETE"), QStringLiteral("1 = 0"));
    db().execute(QStringLiteral("delete from Falha where FalhaID = 2"));
    EXPECT_EQ(linhas(), 1);
}

} // namespace
