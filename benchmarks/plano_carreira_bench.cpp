// The career-plan reports on the generated 10,000-person company (a SQLite file, clocks
// pinned to 2026-03-10 14:30) with four levels on every job title, a level for every other
// hired person and one to four adjustments each (GeraPlanosCarreira):
//   - the advance rows of every person on a level (people, history, levels, each row computed);
//   - the rows of the people without a plan with their suggested level;
//   - the expiry rows of a year (the view's rows, the people's names, the latest due change);
// each beside its bare queries: the statements it ran, recorded and replayed through SQLite's
// C API with every row stepped and every column read (support/ComandosGravados.h).
#include "core/udm.h"
#include "hosted/vw_VencimentoPlanoCarreira.h"
#include "jobs/carreira/RelatoriosPlanoCarreira.h"
#include "platform/sys/Clock.h"
#include "support/Ambiente.h"
#include "support/ComandosGravados.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QDateTime kAgora(QDate(2026, 3, 10), QTime(14, 30));

std::unique_ptr<Tdm> g_modulo;
kvbench::EmpresaGerada g_empresa;
QString g_arquivo;
QSet<qint64> g_comNivel;

platform::db::Database& banco()
{
    return g_modulo->sqlConnMSSQL();
}

int linhasAvanco()
{
    const auto pessoas = carreira::PessoasDoAvanco(banco(), g_empresa.empresaId, 0, g_comNivel);
    return int(carreira::LinhasAvanco(banco(), g_empresa.empresaId, pessoas, kAgora).size());
}

int linhasSemPlano()
{
    const auto niveis = carreira::CarregaNiveis(banco(), g_empresa.empresaId);
    int n = 0;
    for (const auto& p : carreira::PessoasSemPlanoCarreira(banco(), g_empresa.empresaId))
        n += !carreira::SugestaoPlanoCarreira(niveis.value(p.TituloID), p.Salario).isEmpty();
    return n;
}

int linhasVencimento()
{
    const auto linhas = hosted::vw_VencimentoPlanoCarreira(banco(), g_empresa.empresaId);
    const auto pessoas = carreira::PessoasDoVencimento(banco(), g_empresa.empresaId, linhas);
    return int(carreira::VencimentosNoPeriodo(linhas, pessoas, QDate(2026, 1, 1), QDate(2026, 12, 31), kAgora).size());
}

void BM_Avanco(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(linhasAvanco());
}
BENCHMARK(BM_Avanco)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SemPlano(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(linhasSemPlano());
}
BENCHMARK(BM_SemPlano)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Vencimento(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(linhasVencimento());
}
BENCHMARK(BM_Vencimento)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The statements of one run of f, replayed.
void bare(benchmark::State& state, const std::function<int()>& f)
{
    QStringList comandos;
    {
        kvbench::ComandosGravados gravacao(banco());
        f();
        comandos = gravacao.comandos();
    }
    kvbench::Reexecucao reexecucao(g_arquivo, comandos);
    for (auto _ : state)
        benchmark::DoNotOptimize(reexecucao.executa());
}

void BM_AvancoBare(benchmark::State& state)
{
    bare(state, linhasAvanco);
}
BENCHMARK(BM_AvancoBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SemPlanoBare(benchmark::State& state)
{
    bare(state, linhasSemPlano);
}
BENCHMARK(BM_SemPlanoBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_VencimentoBare(benchmark::State& state)
{
    bare(state, linhasVencimento);
}
BENCHMARK(BM_VencimentoBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    kvbench::Ambiente ambiente(argc, argv);
    kvbench::FixaRelogios(kAgora);

    const platform::db::ConnectionParams principal = ambiente.banco(QStringLiteral("empresa-planos.db"));
    g_arquivo = principal.file;
    g_modulo = kvbench::NovoModulo<Tdm>(principal);
    QElapsedTimer relogio;
    relogio.start();
    g_empresa = kvbench::GeraEmpresa(banco());
    const kvbench::PlanosGerados planos = kvbench::GeraPlanosCarreira(banco(), g_empresa, kAgora.date());
    g_modulo->EmpresaID = g_empresa.empresaId;
    dm = g_modulo.get();
    banco().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    QSqlQuery q = banco().query(QStringLiteral("select ColaboradorID from Colaborador where EmpresaID = :e and TituloPlanoCarreiraID is not null"),
                                {{"e", g_empresa.empresaId}});
    while (q.next())
        g_comNivel.insert(q.value(0).toLongLong());
    std::printf("empresa de 10000 pessoas: %d níveis, %d com nível, %d sem, %d reajustes em %lld ms\n", planos.niveis, planos.comNivel,
                planos.semNivel, planos.reajustes, relogio.elapsed());
    std::printf("linhas: avanço %d, sem plano %d, vencimentos do ano %d\n", linhasAvanco(), linhasSemPlano(), linhasVencimento());

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();

    const auto ms = [&](const char* nome) { return figuras.ms(std::string(nome) + "/real_time"); };
    figuras.tempo("advance_rows_10k", ms("BM_Avanco"));
    figuras.tempo("without_plan_rows_10k", ms("BM_SemPlano"));
    figuras.tempo("expiry_rows_year_10k", ms("BM_Vencimento"));
    figuras.tempo("bare_advance_10k", ms("BM_AvancoBare"));
    figuras.tempo("bare_without_plan_10k", ms("BM_SemPlanoBare"));
    figuras.tempo("bare_expiry_10k", ms("BM_VencimentoBare"));
    figuras.razao("advance_rows/bare_10k", ms("BM_Avanco"), ms("BM_AvancoBare"));
    figuras.razao("without_plan_rows/bare_10k", ms("BM_SemPlano"), ms("BM_SemPlanoBare"));
    figuras.razao("expiry_rows/bare_10k", ms("BM_Vencimento"), ms("BM_VencimentoBare"));
    figuras.imprime();
    dm = nullptr;
    g_modulo.reset();
    return 0;
}
