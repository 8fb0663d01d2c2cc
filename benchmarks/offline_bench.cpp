// The offline copy of the generated 10,000-person company (with its profile analyses) into
// a local SQLite file: into an empty file (the schema made beforehand) and again with
// nothing changed, beside the bare reads of the same rows from the main database.
//
//   offline_copy_empty_ms      every table copied into a file that holds only the schema
//   offline_copy_unchanged_ms  a second run over an up-to-date file (nothing written)
//   bare_reads_ms              the main database's rows of every table read and dropped
#include "core/offline/CopiaOffline.h"
#include "hosted/Schema.h"
#include "platform/sys/Clock.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <memory>

namespace {

platform::db::Database* g_principal = nullptr;
kvbench::EmpresaGerada g_empresa;
QString g_pasta;
int g_arquivo = 0;

std::unique_ptr<platform::db::Database> novoArquivo()
{
    platform::db::ConnectionParams p;
    p.file = g_pasta + QStringLiteral("/offline_%1.db").arg(++g_arquivo);
    QFile::remove(p.file);
    auto db = std::make_unique<platform::db::Database>(p);
    offline::CriaEsquemaOffline(*db);
    return db;
}

int copiaTudo(platform::db::Database& off)
{
    int escritas = 0;
    for (const offline::TabelaOffline& t : offline::TabelasOffline())
        if (t.copiada) {
            const offline::ResultadoCopia r = offline::CopiaTabela(*g_principal, off, g_empresa.empresaId, t);
            escritas += r.inseridas + r.atualizadas + r.excluidas;
        }
    return escritas;
}

void BM_CopiaVazia(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto off = novoArquivo();
        state.ResumeTiming();
        benchmark::DoNotOptimize(copiaTudo(*off));
    }
}
BENCHMARK(BM_CopiaVazia)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

std::unique_ptr<platform::db::Database> g_cheio;

void BM_CopiaSemMudanca(benchmark::State& state)
{
    int escritas = 0;
    for (auto _ : state)
        escritas += copiaTudo(*g_cheio);
    if (escritas != 0)
        state.SkipWithError("an unchanged run wrote rows");
}
BENCHMARK(BM_CopiaSemMudanca)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

// The same rows read from the main database with the plain driver, values fetched and dropped.
void BM_Bare(benchmark::State& state)
{
    QStringList sqls;
    for (const offline::TabelaOffline& t : offline::TabelasOffline()) {
        if (!t.copiada)
            continue;
        QStringList colunas;
        for (const offline::Coluna& c : t.colunas)
            colunas << QLatin1String(c.nome);
        sqls << QStringLiteral("SELECT %1 FROM %2%3")
                    .arg(colunas.join(QStringLiteral(", ")), QLatin1String(t.nome),
                         QLatin1String(t.filtro).isEmpty() ? QString() : QStringLiteral(" WHERE ") + QLatin1String(t.filtro));
    }
    for (auto _ : state) {
        int linhas = 0;
        for (const QString& sql : sqls) {
            QSqlQuery q(g_principal->connection());
            q.setForwardOnly(true);
            q.prepare(sql);
            if (sql.contains(QLatin1String(":EmpresaID")))
                q.bindValue(QStringLiteral(":EmpresaID"), g_empresa.empresaId);
            q.exec();
            const int n = q.record().count();
            while (q.next()) {
                for (int c = 0; c < n; ++c)
                    benchmark::DoNotOptimize(q.value(c));
                ++linhas;
            }
        }
        benchmark::DoNotOptimize(linhas);
    }
}
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    kvbench::Ambiente ambiente(argc, argv);
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 30));
    kvbench::FixaRelogios(agora);
    g_pasta = ambiente.casa.path();

    platform::db::Database principal(ambiente.banco(QStringLiteral("empresa.db")));
    hosted::migrateMainDatabase(principal);
    g_principal = &principal;
    QElapsedTimer relogio;
    relogio.start();
    g_empresa = kvbench::GeraEmpresa(principal);
    const kvbench::PerfisGerados perfis = kvbench::GeraPerfis(principal, g_empresa);
    principal.execute(QStringLiteral("analyze"));
    std::printf("empresa gerada: %d contratados, %d periodos, %d analises em %lld ms\n", g_empresa.contratados,
                g_empresa.periodos, perfis.analises, relogio.elapsed());
    g_cheio = novoArquivo();
    std::printf("primeira copia: %d linhas escritas\n", copiaTudo(*g_cheio));

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    figuras.tempo("offline_copy_empty", figuras.ms("BM_CopiaVazia/iterations:1/real_time"));
    figuras.tempo("offline_copy_unchanged", figuras.ms("BM_CopiaSemMudanca/real_time"));
    figuras.tempo("bare_reads", figuras.ms("BM_Bare/real_time"));
    figuras.razao("offline_copy_unchanged/bare_reads", figuras.ms("BM_CopiaSemMudanca/real_time"),
                  figuras.ms("BM_Bare/real_time"));
    figuras.imprime();
    g_cheio.reset();
    benchmark::Shutdown();
    return 0;
}
