// The database layer on SQLite and, with KV_TEST_PG, on PostgreSQL.
#include "support/TestDatabase.h"

#include "platform/sys/Clock.h"
#include "platform/sys/Paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <QSet>
#include <optional>
#include <thread>

using kvtest::DatabaseTest;
using kvtest::TestDatabase;
using kvtest::TestDatabaseOptions;
using platform::db::Backend;
using platform::db::Database;
using platform::db::DbError;
using platform::db::Params;
using platform::db::Transaction;

namespace {
// Runs the database layer against live databases and checks what callers rely on: bound values,
// generated keys, transactions, the kinds and messages of refusals, and statements kept prepared.
// Tests on the shared fixture start from a prepared schema, to which a Nota table is added before
// each body runs; the others build their own database or connection parameters to control files,
// threads or failed connections. A Database opens itself at its first statement, so several tests
// close it and simply go on. A Transaction that ends its scope without commit is rolled back, and
// many checks count rows after that. Tests that need a second connection ask for a file database,
// which both connections can open.
void createNotes(Database& db)
{
    // The dialect replaces the marks in double braces with the column types of its backend, so one
    // text serves them all. Later tests read rows by position and expect these five columns in
    // this order.
    db.execute(db.dialect().expand(QStringLiteral(
        "CREATE TABLE Nota (NotaID {{KEY}}, Texto VARCHAR(200), Autor VARCHAR(20), Quando {{DATETIME}}, Dia DATE)")));
}

// The table name is spliced into the SQL because an identifier cannot be bound, so pass only names
// written in the code. A missing table surfaces as a DbError, which the last test depends on.
int count(Database& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}
} // namespace

class DatabaseLayer : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base has to run first: db() is used right after it to create the table.
        DatabaseTest::SetUp();
        createNotes(db());
    }
};

// Each text goes in as a bound value, is read back by its key and is then used as a filter. The
// count of exactly 1 also requires the texts in the list to differ from each other.
TEST_F(DatabaseLayer, HostileTextIsStoredAsIs)
{
    // The samples aim at different ways of breaking a statement: closing a quote, looking like a
    // named or positional placeholder, a backslash before a quote, characters beyond the 16-bit
    // range, and line breaks with a tab.
    const QStringList texts = {
        QStringLiteral("O'Brien"),
        QStringLiteral("'; DROP TABLE Estado; --"),
        QStringLiteral("x\"); DELETE FROM Estado; --"),
        QStringLiteral("a :EmpresaID b ?"),
        QStringLiteral("barra \\' invertida"),
        QStringLiteral("ação ü Ñ 中文 🙂"),
        QStringLiteral("linha\r\nquebrada\tcom tab"),
    };
    for (const QString& t : texts) {
        const qint64 id = db().insertReturningId(QStringLiteral("Nota"), QStringLiteral("NotaID"), {{QStringLiteral("Texto"), t}});
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Texto FROM Nota WHERE NotaID = :id"), {{QStringLiteral("id"), id}}).toString(), t);
        // The same text as a filter value finds exactly that row.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Nota WHERE Texto = :t"), {{QStringLiteral(":t"), t}}).toInt(), 1) << t.toStdString();
    }
    // Two of the texts contain statements that would drop or empty Estado. Its 27 rows still being
    // there shows they were stored and not run.
    EXPECT_EQ(count(db(), QStringLiteral("Estado")), 27);
}

// Rows loaded with explicit keys do not move a PostgreSQL sequence, so a later generated key could
// collide with them. After 7 and 41 are written, the generator has to continue from the highest,
// giving 42.
TEST_F(DatabaseLayer, KeysWrittenByHandAreFollowedByTheNextGeneratedKey)
{
    db().execute(QStringLiteral("INSERT INTO Nota (NotaID, Texto) VALUES (:a, :t), (:b, :t)"),
                 {{QStringLiteral("a"), 7}, {QStringLiteral("b"), 41}, {QStringLiteral("t"), QStringLiteral("carga")}});
    db().followWrittenKeys(QStringLiteral("Nota"), QStringLiteral("NotaID"));
    EXPECT_EQ(db().insertReturningId(QStringLiteral("Nota"), QStringLiteral("NotaID"), {{QStringLiteral("Texto"), QStringLiteral("nova")}}), 42);
}

// The value is supplied once but the name stands in two places, so the layer must fill both
// columns from the single entry.
TEST_F(DatabaseLayer, RepeatedNamedParameterTakesOneValue)
{
    db().execute(QStringLiteral("INSERT INTO Nota (Texto, Autor) VALUES (:v, :v)"), {{QStringLiteral("v"), QStringLiteral("mesmo")}});
    const auto rows = db().records(QStringLiteral("SELECT Texto, Autor FROM Nota"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0).toString(), QStringLiteral("mesmo"));
    EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("mesmo"));
}

TEST_F(DatabaseLayer, DatesRoundTripWithoutZoneShift)
{
    // Two seconds before the year ends, so a shift by a time zone in either direction changes the
    // hour and, going forward, the date and year too. The other value is a leap day.
    const QDateTime when(QDate(2026, 12, 31), QTime(23, 59, 58));
    const QDate day(2024, 2, 29);
    const qint64 id = db().insertReturningId(QStringLiteral("Nota"), QStringLiteral("NotaID"),
                                             {{QStringLiteral("Quando"), when}, {QStringLiteral("Dia"), day}});
    const auto rows = db().records(QStringLiteral("SELECT Quando, Dia FROM Nota WHERE NotaID = :id"), {{QStringLiteral("id"), id}});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(Database::toDateTime(rows[0].value(0)), when);
    EXPECT_EQ(Database::toDate(rows[0].value(1)), day);
    // Comparisons against bound dates work on the stored form.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Nota WHERE Dia >= :d"), {{QStringLiteral("d"), QDate(2024, 1, 1)}}).toInt(), 1);
    // The bound value equals the stored one, so a strict comparison must find nothing. If the two
    // were written in different forms, the row could sort below its own value and be counted.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Nota WHERE Quando < :d"), {{QStringLiteral("d"), when}}).toInt(), 0);
}

// A typed null variant and an invalid date are two ways to say that there is no value. Both must
// arrive as SQL NULL, not as empty text, or the IS NULL filter would miss the row.
TEST_F(DatabaseLayer, NullValuesAreBoundAsNull)
{
    db().execute(QStringLiteral("INSERT INTO Nota (Texto, Dia) VALUES (:t, :d)"),
                 {{QStringLiteral("t"), QVariant(QMetaType(QMetaType::QString))}, {QStringLiteral("d"), QDate()}});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Nota WHERE Texto IS NULL AND Dia IS NULL")).toInt(), 1);
}

TEST_F(DatabaseLayer, TransactionRollsBackOnException)
{
    try {
        // The guard lives inside the try block, so the exception from the second insert skips
        // commit and destroys it before the handler runs. The first insert is therefore already
        // undone when the rows are counted.
        Transaction tx(db());
        db().execute(QStringLiteral("INSERT INTO Nota (Texto) VALUES ('um')"));
        db().execute(QStringLiteral("INSERT INTO Tabela_Que_Nao_Existe (X) VALUES (1)"));
        tx.commit();
        FAIL() << "the second statement must fail";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_EQ(count(db(), QStringLiteral("Nota")), 0);
    // The depth must return to zero as well: if it stayed higher, the next Transaction would count
    // as an inner one.
    EXPECT_EQ(db().transactionDepth(), 0);

    // Committed work stays.
    {
        Transaction tx(db());
        db().execute(QStringLiteral("INSERT INTO Nota (Texto) VALUES ('dois')"));
        tx.commit();
    }
    EXPECT_EQ(count(db(), QStringLiteral("Nota")), 1);
}

// Nested transactions succeed or fail together. Leaving the inner scope without commit dooms the
// outer one, whose commit then throws instead of keeping half of the work.
TEST_F(DatabaseLayer, InnerFailureUndoesTheWholeTransaction)
{
    Transaction outer(db());
    db().execute(QStringLiteral("INSERT INTO Nota (Texto) VALUES ('fora')"));
    {
        Transaction inner(db());
        db().execute(QStringLiteral("INSERT INTO Nota (Texto) VALUES ('dentro')"));
        // leaves without commit: the outer transaction can no longer commit
    }
    EXPECT_THROW(outer.commit(), DbError);
    // The outer guard is still in scope here, so both rows must be gone by the time the failed
    // commit has thrown, not only once the guard is destroyed.
    EXPECT_EQ(count(db(), QStringLiteral("Nota")), 0);
}

// Every refusal reaches the user as a Portuguese message of its kind, alike on every
// backend; the driver's own text (English, echoing typed values) is only the detail.
TEST_F(DatabaseLayer, RefusalsGiveAPortugueseMessageOfTheirKindAndTheDriverTextOnlyAsDetail)
{
    // Stands for something a user typed. It is bound in most of the cases below, and no message
    // shown to the user may repeat it.
    const QString typed = QStringLiteral("valor-digitado-secreto");
    // One table provokes several kinds of refusal: a repeated Codigo, a null Codigo and an
    // EstadoID that points nowhere.
    db().execute(QStringLiteral("CREATE TABLE Unica (Codigo VARCHAR(40) NOT NULL UNIQUE, EstadoID INTEGER REFERENCES Estado (EstadoID))"));
    db().execute(QStringLiteral("INSERT INTO Unica (Codigo) VALUES (:c)"), {{QStringLiteral("c"), typed}});
    const QString longo(1024 * 1024, QLatin1Char('x'));
    // The update case needs a row that exists, since an update that matches no row would give the
    // length limit nothing to refuse.
    const qint64 empresa = db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                                  {{QStringLiteral("NomeFantasia"), QStringLiteral("Horizonte")}});
    // The last field is only a fragment of the expected message; the common opening is checked
    // apart in the loop. The reference case uses a Codigo not yet taken, so that uniqueness is not
    // what refuses it.
    const struct Caso {
        const char* nome;
        QString sql;
        Params valores;
        DbError::Kind tipo;
        const char* mensagem;
    } casos[] = {
        {"unique", QStringLiteral("INSERT INTO Unica (Codigo) VALUES (:c)"), {{QStringLiteral("c"), typed}},
         DbError::Kind::Unique, "já existe um registro com estes dados"},
        {"not null", QStringLiteral("INSERT INTO Unica (Codigo, EstadoID) VALUES (:c, 1)"), {{QStringLiteral("c"), QVariant(QMetaType(QMetaType::QString))}},
         DbError::Kind::Required, "falta um valor obrigatório"},
        {"reference", QStringLiteral("INSERT INTO Unica (Codigo, EstadoID) VALUES (:c, 999999)"), {{QStringLiteral("c"), QStringLiteral("outro")}},
         DbError::Kind::Reference, "liga registros que não existem"},
        // 1 MB into a column of 150 and 3 characters into one of 2, inserted and updated.
        {"1 MB", QStringLiteral("INSERT INTO Empresa (NomeFantasia, RazaoSocial) VALUES (:n, :r)"),
         {{QStringLiteral("n"), longo}, {QStringLiteral("r"), typed}}, DbError::Kind::TooLong, "mais longo do que o campo permite"},
        {"one too many", QStringLiteral("INSERT INTO Estado (Estado, Sigla) VALUES (:e, :s)"),
         {{QStringLiteral("e"), typed}, {QStringLiteral("s"), QStringLiteral("SPX")}}, DbError::Kind::TooLong, "mais longo do que o campo permite"},
        {"update", QStringLiteral("UPDATE Empresa SET NomeFantasia = :n WHERE EmpresaID = :id"),
         {{QStringLiteral("n"), QString(151, QChar(0x00E7))}, {QStringLiteral("id"), empresa}}, DbError::Kind::TooLong, "mais longo do que o campo permite"},
        {"NUL", QStringLiteral("INSERT INTO Unica (Codigo) VALUES (:c)"), {{QStringLiteral("c"), typed + QChar(0) + QStringLiteral("x")}},
         DbError::Kind::InvalidText, "caracteres que não podem ser gravados"},
    };
    // No Transaction surrounds the loop. On PostgreSQL a failure inside one would make the server
    // reject the statements that follow, and later cases would report the wrong kind.
    for (const Caso& c : casos) {
        try {
            db().execute(c.sql, c.valores);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.nome << ": must be refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), c.tipo) << c.nome << ": " << e.driverText().toStdString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("O banco de dados recusou a operação: "))) << c.nome;
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(typed)) << c.nome;
            EXPECT_FALSE(e.driverText().isEmpty()) << c.nome;
            // The driver text has to stay reachable through the general error helper, since the
            // message leaves it out.
            EXPECT_EQ(platform::errorDetail(e), e.driverText()) << c.nome;
        }
    }
    // What fits is kept on both: exactly the declared length, in any script, and blanks
    // beyond it (which the servers cut).
    EXPECT_NO_THROW(db().execute(QStringLiteral("UPDATE Empresa SET NomeFantasia = :n WHERE EmpresaID = :id"),
                                 {{QStringLiteral("n"), QString(150, QChar(0x00E7))}, {QStringLiteral("id"), empresa}}));
    // Four characters go into a column of two, yet this passes because the two in excess are
    // blanks.
    EXPECT_NO_THROW(db().execute(QStringLiteral("INSERT INTO Estado (Estado, Sigla) VALUES ('Novo', 'NV  ')")));
    // The accepted update replaced the name the row was created with. Its 150 letters take two
    // bytes each in UTF-8, 300 in all, so the limit is counted in characters and not in bytes; 151
    // of the same letter were refused above.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE NomeFantasia = 'Horizonte'")).toInt(), 0);
}

// The embedded database holds password hashes and personal data: its folder and files
// are the owner's only, whatever the umask.
TEST(EmbeddedFiles, TheDataFolderAndTheDatabaseFilesArePrivateWhateverTheUmask)
{
    // With an empty mask the system removes no permission bits, so private files can only come
    // from the code that creates them. The mask belongs to the whole process, hence the previous
    // value is kept and put back at the end.
    const mode_t before = ::umask(0);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kavelta.db"));
    {
        platform::db::ConnectionParams p;
        p.file = file;
        Database db(p);
        // There is no call to open(): the first statement opens the connection and creates the
        // file.
        db.execute(QStringLiteral("CREATE TABLE Nota (Texto VARCHAR(10))"));
        db.execute(QStringLiteral("INSERT INTO Nota (Texto) VALUES ('um')"));
        constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // The two side files belong to SQLite's write-ahead log and exist while the connection is
        // in use, so the check has to stay inside the scope of db.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const QString path = file + QLatin1String(suffix);
            ASSERT_TRUE(QFile::exists(path)) << suffix;
            // Qt reports the rights of the current user next to those of the owner. The user bits
            // are masked out so that the comparison is about owner, group and others only.
            EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                      ownerOnly) << suffix;
        }
    }
    // A file made readable by others (an older installation) is closed again on opening.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    {
        platform::db::ConnectionParams p;
        p.file = file;
        Database db(p);
        // Opening alone must tighten the mode; no statement is run before the check.
        db.open();
        EXPECT_FALSE(QFile::permissions(file) & QFileDevice::ReadOther);
    }
    // The data folder, even when something made it open to everyone.
    QFile::setPermissions(platform::sys::Paths::dataDir(), QFileDevice::Permissions(0x7777));
    // Asking for the folder again is what has to restore its mode, so this call must come after
    // the permissions were widened.
    const QString data = platform::sys::Paths::dataDir();
    EXPECT_EQ(QFile::permissions(data) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::umask(before);
}

// The count runs on a closed database and has to reopen it unaided. A file is asked for because an
// in-memory SQLite database disappears with its connection, and the 27 rows with it.
TEST(DatabaseConnection, ReopensAfterTheConnectionWasClosed)
{
    TestDatabase test(TestDatabaseOptions{.migrate = true, .sqliteFile = true});
    test.db().close();
    EXPECT_FALSE(test.db().isOpen());
    EXPECT_EQ(count(test.db(), QStringLiteral("Estado")), 27);
    EXPECT_TRUE(test.db().isOpen());
}

// A fixture's rows are written once into a template of their own: every test database
// starts with them, each in a copy of its own.
TEST(FixtureTemplateTest, EveryTestStartsWithTheFixtureRowsInACopyOfItsOwn)
{
    // Counts the runs of the fill function. The lambda holds it by reference, so it has to outlive
    // the fixture.
    int preenchimentos = 0;
    const kvtest::FixtureTemplate fixture{QStringLiteral("ModeloDoTeste"), [&preenchimentos](Database& db) {
        ++preenchimentos;
        db.insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                             {{QStringLiteral("NomeFantasia"), QStringLiteral("Do Modelo")}});
    }};
    const auto doModelo = [](Database& db) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE NomeFantasia = :n"),
                         {{QStringLiteral("n"), QStringLiteral("Do Modelo")}})
            .toInt();
    };
    // One database is asked for as a file and the other is not, so both ways of copying the
    // template are covered.
    TestDatabase a(TestDatabaseOptions{.migrate = true, .sqliteFile = true}, fixture);
    TestDatabase b(TestDatabaseOptions{.migrate = true, .sqliteFile = false}, fixture);
    // Written at most once (a template an earlier run of this build made is used as it is).
    EXPECT_LE(preenchimentos, 1);
    for (TestDatabase* t : {&a, &b}) {
        EXPECT_EQ(doModelo(t->db()), 1);
        EXPECT_EQ(count(t->db(), QStringLiteral("Estado")), 27);
    }
    // Emptying one copy must not reach the other. The third database, created after the deletion,
    // shows that the template itself kept its row.
    a.db().execute(QStringLiteral("DELETE FROM Empresa"));
    EXPECT_EQ(doModelo(a.db()), 0);
    EXPECT_EQ(doModelo(b.db()), 1);
    TestDatabase c(TestDatabaseOptions{.migrate = true, .sqliteFile = false}, fixture);
    EXPECT_EQ(doModelo(c.db()), 1);
    // Still at most one fill after three databases: the later ones reuse the template.
    EXPECT_LE(preenchimentos, 1);
    // A name that could not be a file's or a database's is refused.
    EXPECT_THROW(TestDatabase(TestDatabaseOptions{.migrate = true, .sqliteFile = false},
                              kvtest::FixtureTemplate{QStringLiteral("com espaço"), fixture.fill}),
                 std::logic_error);
}

TEST_F(DatabaseLayer, DialectExpressionsAgreeOnEveryBackend)
{
    const auto& d = db().dialect();
    // January has 31 days and February 2026 has 28, so the result is 59. The positive sign fixes
    // the argument order: the earlier date comes first.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT %1").arg(d.daysBetween(QStringLiteral(":a"), QStringLiteral(":b"))),
                          {{QStringLiteral("a"), QDate(2026, 1, 1)}, {QStringLiteral("b"), QDate(2026, 3, 1)}}).toInt(), 59);
    // The search is in lower case and must still find the one state whose Sigla differs from it
    // only in case.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Estado WHERE %1")
                              .arg(d.equalsIgnoringCase(QStringLiteral("Sigla"), QStringLiteral(":s"))),
                          {{QStringLiteral("s"), QStringLiteral("sp")}}).toInt(), 1);
    // The backend's own timestamp must come back in a form that toDateTime can read, whatever type
    // the driver gives it.
    EXPECT_TRUE(Database::toDateTime(db().scalar(QStringLiteral("SELECT %1").arg(d.currentTimestamp()))).isValid());
}

// While the clock is pinned, serverNow answers with the pinned moment instead of the server's
// time; after unpin it has to follow the real clock.
TEST_F(DatabaseLayer, ServerClockIsPinnable)
{
    EXPECT_EQ(db().serverNow(), pinnedNow());
    platform::sys::Clock::unpin();
    const QDateTime now = db().serverNow();
    // The difference is taken without sign because either clock may be ahead. Two minutes of slack
    // allow for drift, yet an answer given in another time zone would still be caught.
    EXPECT_LT(qAbs(now.secsTo(QDateTime::currentDateTime())), 120);
}

// Two connections inserting at the same time each learn the key of their own rows.
class ConcurrentInserts : public ::testing::Test {};

TEST_F(ConcurrentInserts, EachConnectionLearnsItsOwnKeys)
{
    // Migration is skipped because only Nota is used. The database is a file so that both workers
    // can open the same one.
    TestDatabase test(TestDatabaseOptions{.migrate = false, .sqliteFile = true});
    createNotes(test.db());
    const auto params = test.params();

    // Each thread builds its own Database, since a Qt SQL connection may only be used by the
    // thread that created it. Exceptions are turned into text here because one that escaped a
    // thread function would terminate the process.
    auto worker = [&params](const QString& author, QList<QPair<qint64, int>>* out, QString* error) {
        try {
            Database db(params);
            db.open();
            for (int i = 0; i < 150; ++i) {
                const qint64 id = db.insertReturningId(QStringLiteral("Nota"), QStringLiteral("NotaID"),
                                                       {{QStringLiteral("Autor"), author}, {QStringLiteral("Texto"), QString::number(i)}});
                out->append({id, i});
            }
        } catch (const std::exception& e) {
            *error = QString::fromUtf8(e.what());
        }
    };
    QList<QPair<qint64, int>> a, b;
    QString errA, errB;
    std::thread ta(worker, QStringLiteral("A"), &a, &errA);
    std::thread tb(worker, QStringLiteral("B"), &b, &errB);
    // Both joins come before any result is read: the lists and error texts have no lock, and the
    // lambda refers to locals of this test.
    ta.join();
    tb.join();
    ASSERT_TRUE(errA.isEmpty()) << errA.toStdString();
    ASSERT_TRUE(errB.isEmpty()) << errB.toStdString();

    // Shared by both lists, so a key handed out to both connections is found as well as one
    // repeated within a single connection.
    QSet<qint64> seen;
    for (const auto& [list, author] : {std::pair{&a, QStringLiteral("A")}, std::pair{&b, QStringLiteral("B")}}) {
        ASSERT_EQ(list->size(), 150);
        for (const auto& [id, i] : *list) {
            EXPECT_FALSE(seen.contains(id));
            seen.insert(id);
            // Distinct keys are not enough; each must lead to the row its worker wrote. If B
            // learned A's key for its fifth insert, the row would show author A, or another number
            // in Texto.
            const auto rows = test.db().records(QStringLiteral("SELECT Autor, Texto FROM Nota WHERE NotaID = :id"),
                                                {{QStringLiteral("id"), id}});
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].value(0).toString(), author);
            EXPECT_EQ(rows[0].value(1).toString(), QString::number(i));
        }
    }
}

// The connection is built outside the try block, so only open() is expected to throw. The message
// must say that connecting failed without giving away the password.
TEST(DatabaseConnection, UnreachableServerFailsWithAMessage)
{
    platform::db::ConnectionParams p;
    p.backend = Backend::PostgreSQL;
    p.host = QStringLiteral("127.0.0.1");
    p.port = 1; // nothing listens there
    p.name = QStringLiteral("x");
    p.user = QStringLiteral("x");
    p.password = QStringLiteral("segredo-que-nao-aparece");
    // Keeps the test short should the attempt hang instead of being refused at once.
    p.connectTimeoutSeconds = 2;
    Database db(p);
    try {
        db.open();
        FAIL() << "must not connect";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível conectar ao banco de dados")));
        EXPECT_FALSE(e.message().contains(QStringLiteral("segredo-que-nao-aparece")));
    }
}

TEST(DatabaseConnection, ConnectionTextNamesTheServer)
{
    struct Caso {
        const char* texto;
        const char* host;
        int port;
        const char* user;
        const char* password;
        const char* name;
        int timeout;
    } casos[] = {
        {"host=127.0.0.1 port=55502 user=kv password=kv dbname=kavelta_test", "127.0.0.1", 55502, "kv", "kv", "kavelta_test", 10},
        // Order free, letter case of keys ignored, blanks repeated, unknown keys skipped.
        {"  DBNAME=rh  sslmode=disable user=ana   Port=5433 connect_timeout=3 ", "127.0.0.1", 5433, "ana", "", "rh", 3},
        // A value may itself hold "=" (only the first one splits).
        {"host=db.local password=a=b", "db.local", 0, "", "a=b", "", 10},
        {"", "127.0.0.1", 0, "", "", "", 10},
    };
    for (const Caso& c : casos) {
        // The backend comes from the argument, not from the text, and must be carried over
        // unchanged.
        const auto p = platform::db::parseConnectionText(Backend::MariaDB, QString::fromUtf8(c.texto));
        EXPECT_EQ(p.backend, Backend::MariaDB) << c.texto;
        EXPECT_EQ(p.host, QString::fromUtf8(c.host)) << c.texto;
        EXPECT_EQ(p.port, c.port) << c.texto;
        EXPECT_EQ(p.user, QString::fromUtf8(c.user)) << c.texto;
        EXPECT_EQ(p.password, QString::fromUtf8(c.password)) << c.texto;
        EXPECT_EQ(p.name, QString::fromUtf8(c.name)) << c.texto;
        EXPECT_EQ(p.connectTimeoutSeconds, c.timeout) << c.texto;
    }
}

// Statements kept prepared by execute, scalar, records and insertReturningId.
class KeptStatements : public DatabaseLayer {
protected:
    // A file database, because these tests open second connections and close and reopen the first,
    // expecting to find the same rows.
    TestDatabaseOptions options() const override { return {.migrate = true, .sqliteFile = true}; }

    qint64 nota(const QString& texto, const QString& autor = {})
    {
        return db().insertReturningId(QStringLiteral("Nota"), QStringLiteral("NotaID"),
                                      {{QStringLiteral("Texto"), texto}, {QStringLiteral("Autor"), autor}});
    }
    // The SQL text is the same at every call, so repeated calls can meet the same kept statement.
    // SELECT * makes the number of columns follow the table, which is how a stale statement would
    // show.
    QList<QSqlRecord> todas(Database& conexao, int desde = 0)
    {
        return conexao.records(QStringLiteral("SELECT * FROM Nota WHERE NotaID > :desde ORDER BY NotaID"),
                               {{QStringLiteral("desde"), desde}});
    }
};

TEST_F(KeptStatements, ReadTheSchemaAsItIsAfterItChanged)
{
    nota(QStringLiteral("um"));
    // This read comes before the schema changes on purpose: it leaves a statement prepared for the
    // old five columns.
    ASSERT_EQ(todas(db()).first().count(), 5);

    // On the same connection: a column more, then the table made anew with other columns.
    db().execute(QStringLiteral("ALTER TABLE Nota ADD COLUMN Extra INTEGER"));
    db().execute(QStringLiteral("UPDATE Nota SET Extra = :e"), {{QStringLiteral("e"), 7}});
    auto linhas = todas(db());
    ASSERT_EQ(linhas.size(), 1);
    // The added column is the sixth, so it is read at position 5. A result still shaped by the
    // earlier preparation would have only five.
    ASSERT_EQ(linhas.first().count(), 6);
    EXPECT_EQ(linhas.first().value(5).toInt(), 7);

    db().execute(QStringLiteral("DROP TABLE Nota"));
    db().execute(QStringLiteral("CREATE TABLE Nota (NotaID INTEGER PRIMARY KEY, Texto VARCHAR(200))"));
    db().execute(QStringLiteral("INSERT INTO Nota (NotaID, Texto) VALUES (:id, :t)"),
                 {{QStringLiteral("id"), 3}, {QStringLiteral("t"), QStringLiteral("três")}});
    // The table prepared for no longer exists; one with the same name and two columns took its
    // place. The same text must now be read against the new table.
    linhas = todas(db());
    ASSERT_EQ(linhas.size(), 1);
    ASSERT_EQ(linhas.first().count(), 2);
    EXPECT_EQ(linhas.first().value(1).toString(), QStringLiteral("três"));

    // By another connection: this one prepares its statement again.
    const auto outra = testDb().connectAgain();
    outra->execute(QStringLiteral("ALTER TABLE Nota ADD COLUMN Autor VARCHAR(20)"));
    outra->execute(QStringLiteral("UPDATE Nota SET Autor = :a"), {{QStringLiteral("a"), QStringLiteral("Ana")}});
    // The change came through the other connection, so nothing this one executed announces it. The
    // layer has to notice that its statement is out of date when it runs it again.
    linhas = todas(db());
    ASSERT_EQ(linhas.size(), 1);
    ASSERT_EQ(linhas.first().count(), 3);
    EXPECT_EQ(linhas.first().value(2).toString(), QStringLiteral("Ana"));
}

TEST_F(KeptStatements, NestedUseOfTheSameStatementReadsEachItsOwnRows)
{
    const QList<qint64> ids = {nota(QStringLiteral("a")), nota(QStringLiteral("b")), nota(QStringLiteral("c"))};
    const QString porId = QStringLiteral("SELECT Texto FROM Nota WHERE NotaID = :id");
    QStringList lidos;
    // The outer rows were returned as a complete list, so running the same text again inside the
    // loop must neither shorten nor replace them.
    for (const QSqlRecord& r : todas(db())) {
        // The statement of the loop run again inside it, and another one, for every row.
        const auto depois = todas(db(), r.value(0).toInt());
        lidos << r.value(1).toString() + QString::number(depois.size())
                     + db().scalar(porId, {{QStringLiteral("id"), ids.last()}}).toString();
    }
    // Each entry joins the row's text, the number of rows after it and the text of the last row: a
    // has two after it, so a2c; then b1c and c0c.
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("a2c"), QStringLiteral("b1c"), QStringLiteral("c0c")}));

    // A query the caller holds is its own: the same text run inside its loop leaves its rows alone.
    QSqlQuery fora = db().query(porId, {{QStringLiteral("id"), ids.first()}});
    ASSERT_TRUE(fora.next());
    // The same text runs with another key while the held query stands on its row. Had both shared
    // one statement, the held query would now read c instead of a.
    EXPECT_EQ(db().scalar(porId, {{QStringLiteral("id"), ids.last()}}).toString(), QStringLiteral("c"));
    EXPECT_EQ(fora.value(0).toString(), QStringLiteral("a"));
}

namespace {
// Walks every row of a query the caller holds while running, for each row, every other
// kind of statement on the same connection (a write, a kept read, a held query read
// whole, a query left half read), inside a transaction or not: every row is seen once.
void percorreRodandoOutros(Database& conexao, bool naTransacao)
{
    // The table is created and dropped within the function, so it can run repeatedly and on
    // databases with different schemas.
    conexao.execute(conexao.dialect().expand(QStringLiteral("CREATE TABLE Fila (FilaID {{KEY}}, Lida INTEGER)")));
    constexpr int kLinhas = 300;
    for (int i = 0; i < kLinhas; ++i)
        conexao.execute(QStringLiteral("INSERT INTO Fila (Lida) VALUES (:l)"), {{QStringLiteral("l"), 0}});
    // Optional, so that a transaction begins only when asked for yet lasts for the whole walk. If
    // a fatal check returns early, its destructor rolls the work back.
    std::optional<Transaction> tx;
    if (naTransacao)
        tx.emplace(conexao);
    QSqlQuery fila = conexao.query(QStringLiteral("SELECT FilaID FROM Fila WHERE Lida = :l ORDER BY FilaID"),
                                   {{QStringLiteral("l"), 0}});
    QList<int> vistos;
    while (fila.next()) {
        const int id = fila.value(0).toInt();
        vistos << id;
        // Each update removes the current row from the very filter being walked. The increment,
        // rather than a fixed value, makes a second visit visible: the next check would read 2
        // instead of 1.
        conexao.execute(QStringLiteral("UPDATE Fila SET Lida = Lida + 1 WHERE FilaID = :id"), {{QStringLiteral("id"), id}});
        EXPECT_EQ(conexao.scalar(QStringLiteral("SELECT Lida FROM Fila WHERE FilaID = :id"), {{QStringLiteral("id"), id}}).toInt(), 1);
        QSqlQuery outra = conexao.query(QStringLiteral("SELECT COUNT(*) FROM Fila WHERE Lida = :l"), {{QStringLiteral("l"), 1}});
        ASSERT_TRUE(outra.next());
        // The rows marked so far must equal the rows seen so far, so this query has to see the
        // updates already made on the connection.
        EXPECT_EQ(outra.value(0).toInt(), vistos.size());
        // Left with unread rows and destroyed at the end of the turn; neither state may disturb
        // the outer walk.
        QSqlQuery meia = conexao.query(QStringLiteral("SELECT FilaID FROM Fila ORDER BY FilaID"));
        ASSERT_TRUE(meia.next());
    }
    if (tx)
        tx->commit();
    EXPECT_EQ(vistos.size(), kLinhas);
    // The size alone could hide one row seen twice and another missed; the set rules that out.
    EXPECT_EQ(QSet<int>(vistos.cbegin(), vistos.cend()).size(), kLinhas);
    EXPECT_EQ(conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM Fila WHERE Lida = :l"), {{QStringLiteral("l"), 1}}).toInt(), kLinhas);
    conexao.execute(QStringLiteral("DROP TABLE Fila"));
}
} // namespace

TEST_F(DatabaseLayer, AHeldQueryKeepsItsRowsWhileOtherStatementsRunInItsLoop)
{
    // Both modes are needed because a backend may treat a result being read differently inside and
    // outside a transaction. The trace names the mode when a check fails.
    for (const bool naTransacao : {false, true}) {
        SCOPED_TRACE(naTransacao ? "na transação" : "fora de transação");
        percorreRodandoOutros(db(), naTransacao);
    }
    // The recruitment site's database (MariaDB on the servers) as well.
    kvtest::TestSiteDatabase site;
    percorreRodandoOutros(site.db(), false);
}

TEST_F(KeptStatements, AFailureDoesNotSpoilTheNextCall)
{
    // The unique index lets a repeated Texto be refused when the statement runs, after its values
    // were already bound.
    db().execute(QStringLiteral("CREATE UNIQUE INDEX ix_nota_texto ON Nota (Texto)"));
    const QString insere = QStringLiteral("INSERT INTO Nota (Texto, Autor) VALUES (:t, :a)");
    const QString autor = QStringLiteral("SELECT Autor FROM Nota WHERE Texto = :t");
    db().execute(insere, {{QStringLiteral("t"), QStringLiteral("x")}, {QStringLiteral("a"), QStringLiteral("Ana")}});
    // Run again with a name left out: bound null, not the value of the call before.
    db().execute(insere, {{QStringLiteral("t"), QStringLiteral("y")}});
    EXPECT_TRUE(db().scalar(autor, {{QStringLiteral("t"), QStringLiteral("y")}}).isNull());
    EXPECT_EQ(db().scalar(autor, {{QStringLiteral("t"), QStringLiteral("x")}}).toString(), QStringLiteral("Ana"));
    struct Caso {
        const char* nome;
        bool naTransacao;
        QString texto;
        DbError::Kind tipo;
    };
    const Caso casos[] = {
        {"repetido", false, QStringLiteral("x"), DbError::Kind::Unique},
        {"repetido na transação", true, QStringLiteral("x"), DbError::Kind::Unique},
        {"NUL", false, QStringLiteral("a") + QChar(0), DbError::Kind::InvalidText},
        {"NUL na transação", true, QStringLiteral("a") + QChar(0), DbError::Kind::InvalidText},
    };
    // Numbers the texts novo1 to novo4, so the unique index does not refuse the insert that
    // follows each failure.
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            // The block ends the transaction, by rollback, before the statement is tried again. On
            // PostgreSQL a failed transaction accepts nothing else until then.
            std::optional<Transaction> tx;
            if (c.naTransacao)
                tx.emplace(db());
            try {
                db().execute(insere, {{QStringLiteral("t"), c.texto}, {QStringLiteral("a"), QStringLiteral("Bia")}});
                ADD_FAILURE() << "aceitou";
            } catch (const DbError& e) {
                EXPECT_EQ(e.kind(), c.tipo);
            }
        }
        // The same statement again, a name left out.
        const QString novo = QStringLiteral("novo%1").arg(++n);
        // The result is the number of rows written. Autor is left out, so it must be null here and
        // not Bia, the value bound in the refused call.
        EXPECT_EQ(db().execute(insere, {{QStringLiteral("t"), novo}}), 1);
        const auto linha = db().records(autor, {{QStringLiteral("t"), novo}});
        ASSERT_EQ(linha.size(), 1);
        EXPECT_TRUE(linha.first().value(0).isNull()) << linha.first().value(0).toString().toStdString();
    }
    // Two rows from the start plus one for each of the four cases; the refused inserts left none.
    EXPECT_EQ(count(db(), QStringLiteral("Nota")), 6);
}

TEST_F(KeptStatements, SurviveARolledBackTransactionAndAReconnection)
{
    const QString conta = QStringLiteral("SELECT COUNT(*) FROM Nota WHERE Autor = :a");
    {
        // Prepared for the first time inside a transaction that is rolled back.
        Transaction tx(db());
        // Never committed, so the row is visible inside this scope and gone after it, while the
        // statements first used here must still work.
        nota(QStringLiteral("desfeita"), QStringLiteral("Ana"));
        EXPECT_EQ(db().scalar(conta, {{QStringLiteral("a"), QStringLiteral("Ana")}}).toInt(), 1);
    }
    EXPECT_EQ(db().scalar(conta, {{QStringLiteral("a"), QStringLiteral("Ana")}}).toInt(), 0);
    nota(QStringLiteral("feita"), QStringLiteral("Ana"));
    EXPECT_EQ(db().scalar(conta, {{QStringLiteral("a"), QStringLiteral("Ana")}}).toInt(), 1);

    // Closing ends whatever the server held for this connection. The next call has to reopen and
    // prepare again, and the insert after it as well.
    db().close();
    EXPECT_EQ(db().scalar(conta, {{QStringLiteral("a"), QStringLiteral("Ana")}}).toInt(), 1);
    nota(QStringLiteral("depois"), QStringLiteral("Ana"));
    EXPECT_EQ(db().scalar(conta, {{QStringLiteral("a"), QStringLiteral("Ana")}}).toInt(), 2);
}

TEST_F(KeptStatements, AreBoundedAndFreedOnTheServer)
{
    if (db().backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "prepared statements live on the server only on PostgreSQL";
    // The view lists the prepared statements of the current session only, so other connections do
    // not disturb the count.
    const QString preparados = QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements");
    // The number is spliced into the SQL, so each turn is a different statement. Three times the
    // limit forces older ones out.
    for (int i = 0; i < 3 * Database::kKeptStatements; ++i) {
        Transaction tx(db());
        db().scalar(QStringLiteral("SELECT %1 + :n").arg(i), {{QStringLiteral("n"), i}});
        // Every seventh turn divides by zero inside the transaction. PostgreSQL then refuses
        // commands until the rollback, the freeing of statements included, so this checks that
        // none are left behind in that state.
        if (i % 7 == 0) {
            try {
                db().scalar(QStringLiteral("SELECT 1 / :zero + %1").arg(i), {{QStringLiteral("zero"), 0}});
            } catch (const DbError&) {
            }
            continue; // rolled back
        }
        tx.commit();
    }
    EXPECT_LE(db().scalar(preparados).toInt(), Database::kKeptStatements);
    // The count that follows opens a new session, which must start with no statement listed.
    db().close();
    EXPECT_EQ(db().scalar(preparados).toInt(), 0);
}

TEST_F(KeptStatements, KeepNoReadLockNorTableLock)
{
    if (db().backend() != Backend::SQLite)
        GTEST_SKIP() << "SQLite's own locks";
    for (int i = 0; i < 5; ++i)
        nota(QString::number(i));
    // One row read of many: the statement is done with all the same.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Texto FROM Nota WHERE NotaID > :n ORDER BY NotaID"),
                          {{QStringLiteral("n"), 0}}).toString(), QStringLiteral("0"));
    const auto outra = testDb().connectAgain();
    // A write from a second connection, made after the first one read a single row out of several.
    outra->execute(QStringLiteral("INSERT INTO Nota (Texto) VALUES (:t)"), {{QStringLiteral("t"), QStringLiteral("5")}});
    // Truncating the log needs all readers to be off it. The first column of the answer is the
    // busy flag: 0 means that nothing stood in the way.
    const auto ponto = outra->records(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    ASSERT_EQ(ponto.size(), 1);
    EXPECT_EQ(ponto.first().value(0).toInt(), 0) << "a reader held the log";
    // SQLite refuses to drop a table while a statement on the same connection is still reading, so
    // this works only if kept statements are reset after use.
    db().execute(QStringLiteral("DROP TABLE Nota"));
    // Once the table is gone the count must fail, rather than be answered from anything kept.
    EXPECT_THROW(count(db(), QStringLiteral("Nota")), DbError);
}
