// The main window's dashboard on the generated company of 10,000 people with a year of
// occurrences, exams, vacations, stock movements, evaluations, trainings and teams (clocks
// pinned to 2026-03-10), on SQLite (a file) and, with KV_TEST_PG set, on PostgreSQL:
//   - a full AtualizarInformacoes (the nine group fills with their labels, the vacation
//     counts and the generation of missing vacation periods): the first in the process and
//     the steady state;
//   - beside it, in the same run, the bare count statements of the nine groups (the count
//     functions alone, without the window) and the vacation periods' generation alone.
#include "core/udm.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "personnel/ferias/udmFerias.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TimeZone.h"
#include "shell/uDashboard.h"
#include "shell/ufrmPrincipal.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"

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

QDate hoje() { return platform::sys::Clock::pinnedServer()->date(); }

void contagens()
{
    Database& db = dm->sqlConnMSSQL();
    const int e = g_empresa.empresaId;
    int soma = dashboard::ContaColaboradores(db, e, hoje()).admitidos;
    soma += dashboard::ContaAvaliacoes(db, e, hoje()).emAndamento;
    soma += dmFerias->retornaQtdFeriasEmpresa(e).vencidas;
    soma += dashboard::ContaAniversarios(db, e, hoje()).nascimento7;
    soma += dashboard::ContaEstoque(db, e, hoje()).abaixoMinimo;
    try {
        soma += dashboard::ContaOcorrencias(db, e, hoje()).dias30;
    } catch (const std::exception&) {
    }
    try {
        soma += dashboard::ContaCalendario(db, e, platform::sys::Clock::today()).dias30;
    } catch (const std::exception&) {
    }
    soma += dashboard::ContaMedicinaOcupacional(db, e, hoje()).vencidos;
    soma += dashboard::ContaEquipes(db, e).semEquipe;
    benchmark::DoNotOptimize(soma);
}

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

void BM_Contagens(benchmark::State& state)
{
    for (auto _ : state)
        contagens();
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

// Generates the company on the database, then measures; the figures go to `figuras` with
// the prefix ("" for SQLite, "pg_").
void mede(const ConnectionParams& params, const std::string& prefixo, kvbench::Figuras& figuras)
{
    ConnectionParams site;
    site.file = QStringLiteral(":memory:");
    Tdm modulo(std::make_unique<Database>(params), std::make_unique<Database>(site));
    Database& db = modulo.sqlConnMSSQL();
    QElapsedTimer relogio;
    relogio.start();
    g_empresa = kvbench::GeraEmpresa(db);
    modulo.EmpresaID = g_empresa.empresaId;
    modulo.UsuarioID = 1;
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
    if (db.backend() == Backend::SQLite)
        db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    else
        db.execute(QStringLiteral("ANALYZE"));

    Janela janela;
    g_janela = &janela;
    new TdmFerias(&janela);
    // The first fill of the process, before anything is warm.
    relogio.restart();
    janela.AtualizarInformacoes();
    const double primeiro = double(relogio.nsecsElapsed()) / 1e6;
    for (const char* nome : {"lblCAtivos", "lblFeriasVencidas", "lblEstoqueMinimo", "lbl7DiasEstoque", "lblOcor30Dias",
                             "lblEvento30", "lblExamesVencidos", "lblExamsRenovados30", "lblColaboradorSemEquipe"})
        std::printf("%s%s\n", prefixo.c_str(), qPrintable(janela.ItemDashboard(QString::fromLatin1(nome))->text()));

    tempoPorGrupo(prefixo);
    const std::string s = prefixo;
    benchmark::RegisterBenchmark((s + "BM_Painel").c_str(), BM_Painel)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark((s + "BM_Contagens").c_str(), BM_Contagens)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark((s + "BM_GeraFerias").c_str(), BM_GeraFerias)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::ClearRegisteredBenchmarks();

    const double painel = figuras.ms(s + "BM_Painel/real_time");
    const double bare = figuras.ms(s + "BM_Contagens/real_time");
    figuras.tempo(s + "dashboard_first", primeiro);
    figuras.tempo(s + "dashboard", painel);
    figuras.tempo(s + "bare_counts", bare);
    figuras.tempo(s + "gera_ferias_in_fill", figuras.ms(s + "BM_GeraFerias/real_time"));
    figuras.razao(s + "dashboard/bare_counts", painel, bare);
    g_janela = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    kvbench::Ambiente ambiente(argc, argv);
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 30));
    platform::sys::Clock::pinLocal(agora);
    platform::sys::Clock::pinServer(agora);

    kvbench::Figuras figuras;
    ConnectionParams arquivo;
    arquivo.file = ambiente.casa.filePath(QStringLiteral("empresa.db"));
    mede(arquivo, "", figuras);

    if (!qEnvironmentVariableIsEmpty("KV_TEST_PG")) {
        const ConnectionParams servidor = platform::db::parseConnectionText(Backend::PostgreSQL, qEnvironmentVariable("KV_TEST_PG"));
        ConnectionParams esquema = servidor;
        esquema.schema = QStringLiteral("kv_bench_painel_%1").arg(QCoreApplication::applicationPid());
        Database(servidor).execute(QStringLiteral("CREATE SCHEMA %1").arg(esquema.schema));
        try {
            mede(esquema, "pg_", figuras);
        } catch (const std::exception& e) {
            std::printf("PostgreSQL: %s\n", e.what());
        }
        Database(servidor).execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(esquema.schema));
    }
    benchmark::Shutdown();
    figuras.imprime();
    return 0;
}
