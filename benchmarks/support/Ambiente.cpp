#include "support/Ambiente.h"

#include "platform/sys/Clock.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TimeZone.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlRecord>
#include <QRegularExpression>

#include <cstdio>

#include <benchmark/benchmark.h>

namespace kvbench {

namespace {
platform::db::ConnectionParams servidorPostgres()
{
    return platform::db::parseConnectionText(platform::db::Backend::PostgreSQL, qEnvironmentVariable("KV_BENCH_PG"));
}

int preparaProcesso()
{
    platform::sys::nameProcessTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return 0;
}
} // namespace

Ambiente::Ambiente(int& argc, char** argv) : m_processo(preparaProcesso())
{
    platform::sys::Paths::usePrivateFolders(casa.path());
    m_app = std::make_unique<QApplication>(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
}

Ambiente::~Ambiente()
{
    if (m_esquemas.isEmpty())
        return;
    try {
        platform::db::Database servidor(servidorPostgres());
        for (const QString& esquema : std::as_const(m_esquemas))
            servidor.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(esquema));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "esquemas não removidos: %s\n", e.what());
    }
}

bool Ambiente::postgres()
{
    return !qEnvironmentVariableIsEmpty("KV_BENCH_PG");
}

platform::db::ConnectionParams Ambiente::banco(const QString& arquivo) const
{
    if (!postgres()) {
        platform::db::ConnectionParams p;
        p.file = casa.filePath(arquivo);
        return p;
    }
    // One schema per database name and process: runs side by side never meet.
    QString nome = arquivo.section(QLatin1Char('.'), 0, 0).toLower();
    nome.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    platform::db::ConnectionParams p = servidorPostgres();
    p.schema = QStringLiteral("kv_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(nome);
    if (!m_esquemas.contains(p.schema)) {
        platform::db::Database(servidorPostgres()).execute(QStringLiteral("CREATE SCHEMA %1").arg(p.schema));
        m_esquemas << p.schema;
    }
    return p;
}

void AtualizaEstatisticas(platform::db::Database& db)
{
    if (db.backend() != platform::db::Backend::PostgreSQL) {
        db.execute(QStringLiteral("ANALYZE"));
        return;
    }
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()")))
        db.execute(QStringLiteral("ANALYZE %1").arg(r.value(0).toString()));
}

void FixaRelogios(const QDateTime& agora)
{
    platform::sys::Clock::pinLocal(agora);
    platform::sys::Clock::pinServer(agora);
}

} // namespace kvbench
