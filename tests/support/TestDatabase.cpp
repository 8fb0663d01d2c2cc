#include "support/TestDatabase.h"

#include "hosted/Schema.h"
#include "platform/sys/Clock.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QThread>

#include <sqlite3.h>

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
// Names the program's schema by its files' contents: a changed schema gets new templates.
QString versaoEsquema()
{
    static const QString versao = [] {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char* pasta : {":/hosted/sql", ":/hosted/data"}) {
            QStringList nomes;
            QDirIterator it(QString::fromLatin1(pasta), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                nomes << it.next();
            nomes.sort();
            for (const QString& nome : nomes) {
                QFile f(nome);
                if (!f.open(QIODevice::ReadOnly))
                    throw std::runtime_error("schema file unreadable: " + nome.toStdString());
                hash.addData(nome.toUtf8());
                hash.addData(f.readAll());
            }
        }
        return QString::fromLatin1(hash.result().toHex().left(16));
    }();
    return versao;
}

// Tells one build of the test program from another: a fixture's template holds what the
// code of the build that wrote it did.
QString identidadePrograma()
{
    static const QString identidade = [] {
        const QFileInfo programa(QCoreApplication::applicationFilePath());
        return QStringLiteral("%1|%2|%3")
            .arg(programa.fileName())
            .arg(programa.size())
            .arg(programa.lastModified().toMSecsSinceEpoch());
    }();
    return identidade;
}

QString hashCurto(const QString& texto, int tamanho)
{
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256).toHex().left(tamanho));
}

// A fixture's template is named "<fixture>_<program>_<version>": the program's name as a
// short hash (the prefix finds the templates earlier builds of it left), the version from
// the schema and this build of the program.
struct NomeModelo {
    QString prefixo;
    QString nome;
};
NomeModelo nomeModelo(const QString& fixture)
{
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9]{1,20}$"));
    if (!nomeValido.match(fixture).hasMatch())
        throw std::logic_error("a fixture's name is letters and digits, at most 20: " + fixture.toStdString());
    const QString prefixo = fixture.toLower() + QLatin1Char('_')
        + hashCurto(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), 8) + QLatin1Char('_');
    return {prefixo, prefixo + hashCurto(versaoEsquema() + QLatin1Char('|') + fixture + QLatin1Char('|') + identidadePrograma(), 16)};
}
// A template of an earlier build is removed once it is this old (seconds): a run of that
// build may still be copying it until then.
constexpr qint64 kIdadeModeloAntigo = 3600;

QString pastaModelos()
{
    static const QString pasta = [] {
        const QString p = QCoreApplication::applicationDirPath() + QStringLiteral("/schema-cache");
        QDir().mkpath(p);
        return p;
    }();
    return pasta;
}

// Writes a template file once. Written aside and renamed into place: tests starting together
// may all write one, and none ever reads a half-written file.
void criaArquivoModelo(const QString& destino, const std::function<void(Database&)>& preenche)
{
    if (QFile::exists(destino))
        return;
    const QString provisorio = destino + QLatin1Char('.') + uniqueName("novo");
    const auto removeProvisorio = [&provisorio] {
        for (const char* fim : {"", "-wal", "-shm"})
            QFile::remove(provisorio + QLatin1String(fim));
    };
    try {
        ConnectionParams p;
        p.backend = Backend::SQLite;
        p.file = provisorio;
        Database db(p);
        db.open();
        preenche(db);
        db.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (...) {
        removeProvisorio();
        throw;
    }
    QFile::remove(provisorio + QStringLiteral("-wal"));
    QFile::remove(provisorio + QStringLiteral("-shm"));
    if (std::rename(QFile::encodeName(provisorio).constData(), QFile::encodeName(destino).constData()) != 0)
        removeProvisorio();
}

// The program's schema, migrated once into a file that every later SQLite test copies
// into its own in-memory database (test cases run in processes of their own, and
// migrating the schema and its reference data costs more than the rest of most tests).
QString schemaTemplate()
{
    static const QString arquivo = [] {
        const QString destino = pastaModelos() + QLatin1Char('/') + versaoEsquema() + QStringLiteral(".db");
        criaArquivoModelo(destino, [](Database& db) { hosted::migrateMainDatabase(db); });
        return destino;
    }();
    return arquivo;
}

// Copies a template file into the open SQLite connection (SQLite's backup API).
void copiaModelo(Database& db, const QString& arquivo)
{
    const QVariant handle = QSqlDatabase::database(db.connectionName()).driver()->handle();
    sqlite3* destino = handle.isValid() ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
    if (!destino)
        throw std::runtime_error("no SQLite handle for the test database");
    sqlite3* origem = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &origem, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(origem);
        throw std::runtime_error("template unreadable: " + arquivo.toStdString());
    }
    sqlite3_backup* copia = sqlite3_backup_init(destino, "main", origem, "main");
    const int passo = copia ? sqlite3_backup_step(copia, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(copia);
    sqlite3_close(origem);
    if (passo != SQLITE_DONE)
        throw std::runtime_error("template not copied: " + arquivo.toStdString());
}

// A fixture's rows over the schema, in a file of their own beside the schema's.
QString modeloSqlite(const FixtureTemplate& fixture)
{
    const NomeModelo nome = nomeModelo(fixture.name);
    const QString destino = pastaModelos() + QLatin1Char('/') + nome.nome + QStringLiteral(".db");
    if (QFile::exists(destino))
        return destino;
    criaArquivoModelo(destino, [&fixture](Database& db) {
        copiaModelo(db, schemaTemplate());
        fixture.fill(db);
    });
    // This fixture's templates from earlier builds of the program, once they are old.
    const QDateTime antigo = QDateTime::currentDateTimeUtc().addSecs(-kIdadeModeloAntigo);
    for (const QFileInfo& f : QDir(pastaModelos()).entryInfoList({nome.prefixo + QStringLiteral("*.db")}, QDir::Files))
        if (f.fileName() != nome.nome + QStringLiteral(".db") && f.lastModified() < antigo)
            QFile::remove(f.filePath());
    return destino;
}

// The same on the PostgreSQL test server: a template database holding the migrated schema
// in its schema "kv" (so that every test also goes through the search_path setting), which
// each test copies with CREATE DATABASE … TEMPLATE.
constexpr const char* kEsquemaPg = "kv";

// One connection of the process to the server's own database, for the template and for
// each test database's creation and removal: every connection costs the server a process
// of its own, and a test program's process makes one or two test databases.
Database& adminPostgres()
{
    // Never destroyed: the process's end closes it, after Qt's own teardown.
    static Database* admin = nullptr;
    if (!admin) {
        admin = new Database(server(Backend::PostgreSQL, "KV_TEST_PG"));
        admin->open();
    }
    return *admin;
}
// Runs a statement of administration; once more on a new connection when the kept one was
// closed under it (a test that ends the server's other sessions).
void administra(const QString& sql)
{
    try {
        adminPostgres().execute(sql);
        return;
    } catch (const std::exception&) {
        bool viva = false;
        try {
            viva = adminPostgres().scalar(QStringLiteral("select 1")).toInt() == 1;
        } catch (const std::exception&) {
        }
        if (viva)
            throw;
    }
    adminPostgres().close();
    adminPostgres().open();
    adminPostgres().execute(sql);
}

QString templatePostgres(const ConnectionParams& servidor)
{
    static const QString nome = [&servidor] {
        const QString destino = QStringLiteral("kv_tpl_") + versaoEsquema();
        Database& admin = adminPostgres();
        if (admin.scalar(QStringLiteral("select count(*) from pg_database where datname = :n"), {{"n", destino}}).toInt() > 0)
            return destino;
        // Built under a name of its own and renamed into place once complete: processes that
        // start together may each build one; the first rename wins.
        const QString provisorio = uniqueName("kv_tplnovo");
        admin.execute(QStringLiteral("CREATE DATABASE %1").arg(provisorio));
        {
            ConnectionParams p = servidor;
            p.name = provisorio;
            Database db(p);
            db.execute(QStringLiteral("CREATE SCHEMA %1").arg(QLatin1String(kEsquemaPg)));
            p.schema = QString::fromLatin1(kEsquemaPg);
            Database esquema(p);
            hosted::migrateMainDatabase(esquema);
        }
        try {
            admin.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(provisorio, destino));
        } catch (const std::exception&) {
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(provisorio));
        }
        return destino;
    }();
    return nome;
}

// From PostgreSQL 15 a copy logs every page of the template by default; copying its files
// instead costs the server half the work per test (the test server runs without fsync, so
// the checkpoint this asks for is cheap).
QString estrategiaCopia()
{
    static const bool copiaArquivos =
        adminPostgres().scalar(QStringLiteral("select current_setting('server_version_num')::int >= 150000")).toBool();
    return copiaArquivos ? QStringLiteral(" STRATEGY FILE_COPY") : QString();
}

// A fixture's rows over the schema in a template database of their own, made as the
// schema's is (aside, then renamed into place). Looked up by every test rather than once
// per process: one that a run of a newer build removed is made again.
QString modeloPostgres(const ConnectionParams& servidor, const FixtureTemplate& fixture)
{
    const QString esquema = templatePostgres(servidor);
    if (fixture.name.isEmpty())
        return esquema;
    const NomeModelo nome = nomeModelo(fixture.name);
    const QString destino = QStringLiteral("kv_fx_") + nome.nome;
    Database& admin = adminPostgres();
    if (admin.scalar(QStringLiteral("select count(*) from pg_database where datname = :n"), {{"n", destino}}).toInt() > 0)
        return destino;
    const QString provisorio = uniqueName("kv_fxnovo");
    admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(provisorio, esquema, estrategiaCopia()));
    try {
        ConnectionParams p = servidor;
        p.name = provisorio;
        p.schema = QString::fromLatin1(kEsquemaPg);
        Database db(p);
        db.open();
        fixture.fill(db);
    } catch (...) {
        administra(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(provisorio));
        throw;
    }
    // When it was made, for the clean-up below: the server keeps no date of a database.
    const qint64 agora = QDateTime::currentSecsSinceEpoch();
    admin.execute(QStringLiteral("COMMENT ON DATABASE %1 IS '%2'").arg(provisorio).arg(agora));
    try {
        admin.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(provisorio, destino));
    } catch (const std::exception&) {
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(provisorio));
    }
    // This fixture's templates from earlier builds of the program, once they are old.
    const QString prefixo = QStringLiteral("kv_fx_") + nome.prefixo;
    const QList<QSqlRecord> antigos =
        admin.records(QStringLiteral("select datname, shobj_description(oid, 'pg_database') as feito from pg_database "
                                     "where left(datname, :t) = :p and datname <> :d"),
                      {{"t", int(prefixo.size())}, {"p", prefixo}, {"d", destino}});
    for (const QSqlRecord& r : antigos) {
        bool numero = false;
        const qint64 feito = r.value(QStringLiteral("feito")).toString().toLongLong(&numero);
        if (!numero || feito >= agora - kIdadeModeloAntigo)
            continue;
        try {
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(r.value(QStringLiteral("datname")).toString()));
        } catch (const std::exception&) {
            // Being copied by a run of its build: a later new template removes it.
        }
    }
    return destino;
}
} // namespace

bool TestDatabase::usingPostgres()
{
    return !qEnvironmentVariableIsEmpty("KV_TEST_PG");
}

TestDatabase::TestDatabase(TestDatabaseOptions options, FixtureTemplate fixture)
{
    if (!fixture.name.isEmpty() && (!fixture.fill || !options.migrate))
        throw std::logic_error("a fixture's template needs the schema and its fill");
    if (usingPostgres() && options.migrate) {
        // A database of its own, copied from the migrated template.
        m_params = server(Backend::PostgreSQL, "KV_TEST_PG");
        m_database = uniqueName("kv_t");
        adminPostgres().execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3")
                                    .arg(m_database, modeloPostgres(m_params, fixture), estrategiaCopia()));
        m_params.name = m_database;
        m_params.schema = QString::fromLatin1(kEsquemaPg);
        m_db = std::make_unique<Database>(m_params);
        m_db->open();
        return;
    }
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
    // A file database is copied from the template too: migrating it page by page on disk
    // cost more than the rest of most form tests.
    if (options.migrate && m_params.backend == Backend::SQLite)
        copiaModelo(*m_db, fixture.name.isEmpty() ? schemaTemplate() : modeloSqlite(fixture));
    else if (options.migrate)
        hosted::migrateMainDatabase(*m_db);
}

TestDatabase::~TestDatabase()
{
    m_db.reset();
    if (!m_database.isEmpty()) {
        // FORCE: a connection the test left open does not keep the copy alive. An autovacuum
        // worker busy in the fresh copy belongs to the server's own role, which FORCE may not
        // terminate ("must be a member of the role…"): it ends on its own, so try again.
        for (int tentativa = 1;; ++tentativa) {
            try {
                administra(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(m_database));
                break;
            } catch (const std::exception& e) {
                if (tentativa < 20) {
                    QThread::msleep(250);
                    continue;
                }
                ADD_FAILURE() << "could not drop test database: " << e.what();
                break;
            }
        }
    }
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
    m_test = std::make_unique<TestDatabase>(options(), fixtureTemplate());
}

void DatabaseTest::TearDown()
{
    m_test.reset();
    platform::sys::Clock::unpin();
}

} // namespace kvtest
