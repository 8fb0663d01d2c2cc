// The main window's dashboard on the generated company with a year of occurrences, exams,
// vacations, stock movements, evaluations, trainings and teams (clocks pinned to
// 2026-03-10), at 1,000, 10,000 and 100,000 people, on SQLite (a file) and, with KV_TEST_PG
// set, on PostgreSQL:
//   - a full AtualizarInformacoes (the nine group fills with their labels): the first in the
//     process and the steady state;
//   - beside it, in the same run, the statements of one fill replayed through SQLite's C API
//     (the database's own work for the same counts), and the vacation periods' generator
//     on the company whose periods are all present.
// The SQLite company of each size is generated once and kept (support/BancoEmCache.h).
#include "core/udm.h"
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
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using platform::db::Backend;
using platform::db::ConnectionParams;
using platform::db::Database;

kvbench::EmpresaGerada g_empresa;
TfrmPrincipal* g_janela = nullptr;
kvbench::Reexecucao* g_bare = nullptr;

QDate hoje() { return platform::sys::Clock::pinnedServer()->date(); }

// Each group's statements once, timed, so that a slow one shows which it is.
void tempoPorGrupo(const std::string& prefixo)
{
    Database& db = dm->sqlConnMSSQL();
    const int e = g_empresa.empresaId;
    const auto mede = [&](const char* nome, const std::function<void()>& f) {
        QElapsedTimer t;
        t.start();
        try {
            f();
        } catch (const std::exception& erro) {
            std::printf("%s%s: %s\n", prefixo.c_str(), nome, erro.what());
        }
        std::printf("%sgrupo %s: %.1f ms\n", prefixo.c_str(), nome, double(t.nsecsElapsed()) / 1e6);
    };
    mede("colaboradores", [&] { dashboard::ContaColaboradores(db, e, hoje()); });
    mede("avaliacoes", [&] { dashboard::ContaAvaliacoes(db, e, hoje()); });
    mede("ferias", [&] { dmFerias->retornaQtdFeriasEmpresa(e); });
    mede("aniversarios", [&] { dashboard::ContaAniversarios(db, e, hoje()); });
    mede("estoque", [&] { dashboard::ContaEstoque(db, e, hoje()); });
    mede("ocorrencias", [&] { dashboard::ContaOcorrencias(db, e, hoje()); });
    mede("calendario", [&] { dashboard::ContaCalendario(db, e, platform::sys::Clock::today()); });
    mede("medicina", [&] { dashboard::ContaMedicinaOcupacional(db, e, hoje()); });
    mede("equipes", [&] { dashboard::ContaEquipes(db, e); });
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
        if (db.backend() == Backend::SQLite) {
            db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            if (cache)
                cache->guarda(params.file, g_empresa);
        } else {
            db.execute(QStringLiteral("ANALYZE"));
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

    tempoPorGrupo(prefixo);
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
    return 0;
}
