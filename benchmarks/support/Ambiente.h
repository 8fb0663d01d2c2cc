#pragma once
// What every benchmark program sets up before its first benchmark: the process's time
// zone, the offscreen platform unless one is chosen, private folders in a throw-away
// directory (nothing of the user's is read or written), the application object, the
// Brazilian locale and the benchmark library's own arguments. Beside it, what most
// benchmark mains then do: both clocks pinned, a data module on a database of its own.
#include "platform/db/Database.h"

#include <QApplication>
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace kvbench {

class Ambiente {
public:
    Ambiente(int& argc, char** argv);
    ~Ambiente();
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;

private:
    // Names the time zone and the platform before anything else is made.
    int m_processo;

public:
    // The throw-away directory that holds the private folders and the benchmark's files.
    QTemporaryDir casa;

    // The benchmark's database of that name: an SQLite file in the throw-away directory, or,
    // when KV_BENCH_PG names a PostgreSQL server (a libpq connection text, as KV_TEST_PG),
    // a schema of its own on that server, made now and dropped when the program ends.
    platform::db::ConnectionParams banco(const QString& arquivo) const;
    // Whether the databases are PostgreSQL schemas (KV_BENCH_PG).
    static bool postgres();

private:
    std::unique_ptr<QApplication> m_app;
    mutable QStringList m_esquemas; // PostgreSQL schemas made, dropped at the end
};

// Statistics of the database's tables, as a company's database that grew to its size has
// them: ANALYZE on SQLite; on PostgreSQL each table of the schema in use (never the whole
// server's).
void AtualizaEstatisticas(platform::db::Database& db);

// The local and the server clock pinned to the same moment.
void FixaRelogios(const QDateTime& agora);

// A data module (the `Tdm` of the layer measured) on the main database `principal`, with
// the recruitment site's database in memory: no benchmark measures the site.
template <typename Modulo>
std::unique_ptr<Modulo> NovoModulo(const platform::db::ConnectionParams& principal)
{
    platform::db::ConnectionParams site;
    site.file = QStringLiteral(":memory:");
    return std::make_unique<Modulo>(std::make_unique<platform::db::Database>(principal),
                                    std::make_unique<platform::db::Database>(site));
}

} // namespace kvbench
