// The main window's dashboard on the generated company with a year of occurrences, exams,
// vacations, stock movements, evaluations, trainings and teams (clocks pinned to
// 2026-03-10), at 1,000, 10,000 and 100,000 people, on SQLite (a file) and, with KV_TEST_PG
// set, on PostgreSQL:
//   - a full AtualizarInformacoes (the nine group fills with their labels): the first in the
//     process and the steady state;
//   - each group's counts in rounds and single fills one by one, wall and CPU time with
//     their mean and median and the machine's load, to tell growth from noise;
//   - beside it, in the same run, the statements of one fill replayed through SQLite's C API
//     (the database's own work for the same counts), and the vacation periods' generator
//     on the company whose periods are all present.
// The SQLite company of each size is generated once and kept (support/BancoEmCache.h).
#include "core/udm.h"
#include "hosted/Schema.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "personnel/ferias/udmFerias.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TimeZone.h"
#include "shell/uDashboard.h"
#include "shell/ufrmPrincipal.h"
#include "support/Ambiente.h"
#include "support/BancoEmCache.h"
#include "support/ComandosGravados.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"
#include "support/Tamanhos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

using platform::db::Backend;
using platform::db::ConnectionParams;
using platform::db::Database;

kvbench::EmpresaGerada g_empresa;
TfrmPrincipal* g_janela = nullptr;
kvbench::Reexecucao* g_bare = nullptr;
QStringList g_quebradas; // ratios below 1: a baseline that is no lower limit

QDate hoje() { return platform::sys::Clock::pinnedServer()->date(); }

// The load average of the last minute, as the machine reports it ("?" where it does not).
std::string carga()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    return f.readAll().split(' ').value(0).toStdString();
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double media(const std::vector<double>& v)
{
    return v.empty() ? -1 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

// Each group's statements, timed in rounds (wall and CPU of this thread), so that a slow one
// shows which it is and whether it grows with the company; the median goes to the figures.
void tempoPorGrupo(const std::string& prefixo, kvbench::Figuras& figuras)
{
    Database& db = dm->sqlConnMSSQL();
    const int e = g_empresa.empresaId;
    const std::vector<std::pair<const char*, std::function<void()>>> grupos = {
        {"colaboradores", [&] { dashboard::ContaColaboradores(db, e, hoje()); }},
        {"avaliacoes", [&] { dashboard::ContaAvaliacoes(db, e, hoje()); }},
        {"ferias", [&] { dmFerias->retornaQtdFeriasEmpresa(e); }},
        {"aniversarios", [&] { dashboard::ContaAniversarios(db, e, hoje()); }},
        {"estoque", [&] { dashboard::ContaEstoque(db, e, hoje()); }},
        {"ocorrencias", [&] { dashboard::ContaOcorrencias(db, e, hoje()); }},
        {"calendario", [&] { dashboard::ContaCalendario(db, e, platform::sys::Clock::today()); }},
        {"medicina", [&] { dashboard::ContaMedicinaOcupacional(db, e, hoje()); }},
        {"equipes", [&] { dashboard::ContaEquipes(db, e); }},
    };
    constexpr int kRodadas = 15;
    std::vector<std::vector<double>> parede(grupos.size()), cpu(grupos.size());
    for (int rodada = 0; rodada < kRodadas; ++rodada)
        for (size_t i = 0; i < grupos.size(); ++i) {
            QElapsedTimer t;
            const double c0 = cpuMs();
            t.start();
            try {
                grupos[i].second();
            } catch (const std::exception& erro) {
                if (rodada == 0)
                    std::printf("%s%s: %s\n", prefixo.c_str(), grupos[i].first, erro.what());
            }
            parede[i].push_back(double(t.nsecsElapsed()) / 1e6);
            cpu[i].push_back(cpuMs() - c0);
        }
    std::printf("%sgrupos em %d rodadas (carga %s): parede mediana/média, CPU mediana/média, ms\n", prefixo.c_str(), kRodadas,
                carga().c_str());
    for (size_t i = 0; i < grupos.size(); ++i) {
        std::printf("%sgrupo %-13s %6.2f / %6.2f   %6.2f / %6.2f\n", prefixo.c_str(), grupos[i].first, mediana(parede[i]),
                    media(parede[i]), mediana(cpu[i]), media(cpu[i]));
        figuras.tempo(prefixo + "dashboard_grupo_" + grupos[i].first, mediana(parede[i]));
    }
}

// Full fills, each timed on its own (wall and CPU), printed one by one with their mean and
// median and the load before and after: a figure measured on a shared machine says its noise.
void fillsUmAUm(const std::string& prefixo, TfrmPrincipal& janela, kvbench::Figuras& figuras)
{
    constexpr int kFills = 21;
    const std::string antes = carga();
    std::vector<double> parede, cpu;
    for (int i = 0; i < kFills; ++i) {
        QElapsedTimer t;
        const double c0 = cpuMs();
        t.start();
        janela.AtualizarInformacoes();
        parede.push_back(double(t.nsecsElapsed()) / 1e6);
        cpu.push_back(cpuMs() - c0);
    }
    std::printf("%spreenchimentos (parede/CPU ms):", prefixo.c_str());
    for (size_t i = 0; i < parede.size(); ++i)
        std::printf(" %.1f/%.1f", parede[i], cpu[i]);
    std::printf("\n%spreenchimento: parede média %.2f mediana %.2f; CPU média %.2f mediana %.2f; carga %s -> %s\n",
                prefixo.c_str(), media(parede), mediana(parede), media(cpu), mediana(cpu), antes.c_str(), carga().c_str());
    figuras.tempo(prefixo + "dashboard_cpu", mediana(cpu));
}

void BM_Painel(benchmark::State& state)
{
    for (auto _ : state)
        g_janela->AtualizarInformacoes();
}

// The statements of one fill, replayed through SQLite's C API.
void BM_Bare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_bare->executa());
}

void BM_GeraFerias(benchmark::State& state)
{
    for (auto _ : state)
        dmFerias->geraFerias();
}

// The window without a login: the session is the generated company's.
class Janela : public TfrmPrincipal {
protected:
    bool ExecutaLogin() override { return true; }
};

struct Resultado {
    double primeiro = -1;
};

// Generates the company on the database (or copies the kept one), then measures; the
// figures go to `figuras` with the prefix ("" for SQLite, "pg_").
void mede(const ConnectionParams& params, const std::string& prefixo, int pessoas, kvbench::Figuras& figuras,
          const kvbench::BancoEmCache* cache)
{
    const bool guardado = cache && cache->copiaPara(params.file, g_empresa);
    ConnectionParams site;
    site.file = QStringLiteral(":memory:");
    Tdm modulo(std::make_unique<Database>(params), std::make_unique<Database>(site));
    Database& db = modulo.sqlConnMSSQL();
    QElapsedTimer relogio;
    relogio.start();
    if (!guardado) {
        kvbench::OpcoesGerador opcoes;
        opcoes.pessoas = pessoas;
        g_empresa = kvbench::GeraEmpresa(db, opcoes);
        std::printf("%sempresa gerada: %d contratados, %d períodos de emprego em %lld ms\n", prefixo.c_str(),
                    g_empresa.contratados, g_empresa.periodos, relogio.elapsed());
        relogio.restart();
        hosted::prcAtualizaFeriasEmpresa(db, g_empresa.empresaId);
        hosted::prcAtualizaFeriasEmpresa(db, g_empresa.gemeaId);
        const kvbench::AnoGerado ano = kvbench::GeraAnoDeEventos(db, g_empresa, hoje());
        std::printf("%sano gerado em %lld ms: %d ocorrências, %d movimentos de estoque, %d exames, %d parcelas de férias, "
                    "%d datas de treinamento, %d membros de equipe%s%s\n",
                    prefixo.c_str(), relogio.elapsed(), ano.ocorrencias, ano.movimentosEstoque, ano.exames, ano.parcelasFerias,
                    ano.datasTreinamento, ano.membrosEquipe, ano.ausentes.isEmpty() ? "" : "; tabelas ausentes: ",
                    qPrintable(ano.ausentes.join(QStringLiteral(", "))));
        // Statistics present, as after a migration of a company this size: the plans must
        // hold with them.
        hosted::atualizaEstatisticas(db);
        if (db.backend() == Backend::SQLite) {
            db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            if (cache)
                cache->guarda(params.file, g_empresa);
        }
    }
    modulo.EmpresaID = g_empresa.empresaId;
    modulo.UsuarioID = 1;

    Janela janela;
    g_janela = &janela;
    new TdmFerias(&janela);
    // The first fill of the process, before anything is warm.
    relogio.restart();
    janela.AtualizarInformacoes();
    const double primeiro = double(relogio.nsecsElapsed()) / 1e6;
    for (const char* nome : {"lblCAtivos", "lblFeriasVencidas", "lblFeriasEsteMes", "lblFeriasEsteAno", "lblAniverEsteMes",
                             "lblAniverEmpresa", "lblEstoqueMinimo", "lbl7DiasEstoque", "lblOcor30Dias", "lblEvento30",
                             "lblExamesVencidos", "lblExamsRenovados30", "lblColaboradorSemEquipe"})
        std::printf("%s%s\n", prefixo.c_str(), qPrintable(janela.ItemDashboard(QString::fromLatin1(nome))->text()));

    tempoPorGrupo(prefixo, figuras);
    fillsUmAUm(prefixo, janela, figuras);
    std::unique_ptr<kvbench::Reexecucao> bare;
    if (db.backend() == Backend::SQLite) {
        kvbench::ComandosGravados gravacao(db);
        janela.AtualizarInformacoes();
        gravacao.para();
        bare = std::make_unique<kvbench::Reexecucao>(params.file, gravacao.comandos());
        std::printf("%suma atualização do painel: %lld comandos, %d linhas\n", prefixo.c_str(),
                    qint64(gravacao.comandos().size()), bare->executa());
        g_bare = bare.get();
    }
    const std::string s = prefixo;
    benchmark::RegisterBenchmark((s + "BM_Painel").c_str(), BM_Painel)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
    if (bare)
        benchmark::RegisterBenchmark((s + "BM_Bare").c_str(), BM_Bare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark((s + "BM_GeraFerias").c_str(), BM_GeraFerias)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::ClearRegisteredBenchmarks();

    const double painel = figuras.ms(s + "BM_Painel/real_time");
    const double replay = figuras.ms(s + "BM_Bare/real_time");
    figuras.tempo(s + "dashboard_first", primeiro);
    figuras.tempo(s + "dashboard", painel);
    figuras.tempo(s + "bare_counts", replay);
    figuras.tempo(s + "gera_ferias", figuras.ms(s + "BM_GeraFerias/real_time"));
    figuras.razao(s + "dashboard/bare_counts", painel, replay);
    // The same in CPU time of the process (the machine is shared), the median of 15 each.
    if (bare) {
        const auto medianaCpu = [](const std::function<void()>& f) {
            std::vector<double> v;
            for (int i = 0; i < 15; ++i) {
                timespec a{}, b{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
                f();
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
                v.push_back(double(b.tv_sec - a.tv_sec) * 1e3 + double(b.tv_nsec - a.tv_nsec) / 1e6);
            }
            return mediana(v);
        };
        const double painelCpu = medianaCpu([&] { janela.AtualizarInformacoes(); });
        const double bareCpu = medianaCpu([&] { benchmark::DoNotOptimize(bare->executa()); });
        figuras.tempo(s + "dashboard_cpu_fill", painelCpu);
        figuras.tempo(s + "bare_counts_cpu", bareCpu);
        figuras.razao(s + "dashboard_over_bare", painelCpu, bareCpu);
        if (bareCpu > 0 && painelCpu / bareCpu < 1)
            g_quebradas << QString::fromStdString(s + "dashboard_over_bare");
    }
    g_bare = nullptr;
    g_janela = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (kvbench::TamanhoDoProcesso() == 0)
        return kvbench::ExecutaTamanhos(argc, argv);
    kvbench::Ambiente ambiente(argc, argv);
    const int pessoas = kvbench::TamanhoDoProcesso();
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 30));
    platform::sys::Clock::pinLocal(agora);
    platform::sys::Clock::pinServer(agora);

    kvbench::Figuras figuras;
    ConnectionParams arquivo;
    arquivo.file = ambiente.casa.filePath(QStringLiteral("empresa.db"));
    const kvbench::BancoEmCache cache(QStringLiteral("painel"), pessoas, __FILE__);
    mede(arquivo, "", pessoas, figuras, &cache);

    if (!qEnvironmentVariableIsEmpty("KV_TEST_PG")) {
        const ConnectionParams servidor = platform::db::parseConnectionText(Backend::PostgreSQL, qEnvironmentVariable("KV_TEST_PG"));
        ConnectionParams esquema = servidor;
        esquema.schema = QStringLiteral("kv_bench_painel_%1").arg(QCoreApplication::applicationPid());
        Database(servidor).execute(QStringLiteral("CREATE SCHEMA %1").arg(esquema.schema));
        try {
            mede(esquema, "pg_", pessoas, figuras, nullptr);
        } catch (const std::exception& e) {
            std::printf("PostgreSQL: %s\n", e.what());
        }
        Database(servidor).execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(esquema.schema));
    }
    benchmark::Shutdown();
    figuras.imprime();
    if (!g_quebradas.isEmpty()) {
        std::printf("linha de base quebrada (razão abaixo de 1): %s\n", qPrintable(g_quebradas.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}
