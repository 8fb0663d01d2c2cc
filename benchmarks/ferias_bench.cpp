// The vacation rules on the generated company at 1,000, 10,000 and 100,000 people (SQLite
// file; with KV_BENCH_PG a PostgreSQL schema, 10,000 and 100,000), clocks pinned to
// 2026-03-10 so that every run creates the same periods:
//   - geraFerias on the fresh company (every period of every hired person created): the
//     first in the process, then the median of three after the periods were deleted again;
//   - the generator alone on the fresh company against one INSERT ... SELECT of the same
//     rows through SQLite's C API or libpq (the rows copied aside first): what writing them
//     costs at least;
//   - geraFerias on the company whose periods are all present (what the dashboard runs every
//     half hour);
//   - refreshFerias and one lookup per hired person (the due counts the vacation screens and
//     the employee record show): with nothing written since the last load, and after a
//     write (every row read again), against the bare queries that read every column of
//     the same rows through the same bare API;
//   - every question of the employee record's period grid for every hired person.
// A 30-day portion is given to every period that fell due before 2025 and a 10-day portion
// to every second one of 2025, so the portion set is not empty.
#include "core/udm.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "personnel/ferias/udmFerias.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Paths.h"
#include "support/Ambiente.h"
#include "support/ConexaoCrua.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"
#include "support/Tamanhos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <cstdio>
#include <vector>

namespace {

kvbench::EmpresaGerada g_empresa;
std::unique_ptr<kvbench::ConexaoCrua> g_crua;
std::vector<int> g_contratados;
int g_periodos = 0;

platform::db::Database& banco() { return dm->sqlConnMSSQL(); }

// SQLite's log written back, so that every figure starts from the same file.
void checkpoint()
{
    if (!kvbench::Ambiente::postgres())
        banco().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void apagaPeriodos()
{
    banco().execute(QStringLiteral("delete from ColaboradorFeriasGozo"));
    banco().execute(QStringLiteral("delete from ColaboradorFerias"));
}

// Portions for the periods already due, written in one transaction.
int criaParcelas()
{
    platform::db::Transaction t(banco());
    int n = 0;
    std::vector<std::pair<int, QDate>> periodos;
    {
        QSqlQuery q = banco().query(QStringLiteral("select ColaboradorFeriasID, DataSistema from ColaboradorFerias "
                                                   "where DataSistema < :ate order by ColaboradorFeriasID"),
                                    {{"ate", QDate(2026, 1, 1)}});
        while (q.next())
            periodos.emplace_back(q.value(0).toInt(), platform::db::Database::toDate(q.value(1)));
    }
    QSqlQuery ins(banco().connection());
    ins.prepare(QStringLiteral("insert into ColaboradorFeriasGozo (ColaboradorFeriasID, DiasAbonoPecuniario, AbonoPecuniario, "
                               "DiasDescontar, DiasConceder, PeriodoGozoInicio, PeriodoGozoFim, DataRetorno, DataEmissao, "
                               "DataPagamento, ValorPagamento) values (?, 0, 0, 0, ?, ?, ?, ?, ?, ?, '2500.5')"));
    for (const auto& [id, sistema] : periodos) {
        const int dias = sistema.year() < 2025 ? 30 : (id % 2 ? 10 : 0);
        if (!dias)
            continue;
        const QDate inicio = sistema.addMonths(2);
        const QVariantList valores{id, dias, inicio, inicio.addDays(dias - 1), inicio.addDays(dias), inicio.addDays(-30),
                                   inicio.addDays(-2)};
        for (int i = 0; i < valores.size(); ++i)
            ins.bindValue(i, platform::db::Database::bindable(valores[i]));
        if (!ins.exec())
            throw std::runtime_error("parcela");
        ++n;
    }
    t.commit();
    return n;
}

void BM_GeraFeriasCompleta(benchmark::State& state)
{
    for (auto _ : state) {
        dmFerias->geraFerias();
        if (int(dmFerias->periodos().size()) != g_periodos)
            state.SkipWithError("wrong period count");
    }
}
BENCHMARK(BM_GeraFeriasCompleta)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Only the generator, without the reload that geraFerias does after it.
void BM_ProcedimentoCompleta(benchmark::State& state)
{
    for (auto _ : state)
        if (hosted::prcAtualizaFeriasEmpresa(banco(), g_empresa.empresaId) != 0)
            state.SkipWithError("created periods");
}
BENCHMARK(BM_ProcedimentoCompleta)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RefreshEConsultas(benchmark::State& state)
{
    for (auto _ : state) {
        dmFerias->refreshFerias();
        int soma = 0;
        for (int pessoa : g_contratados)
            soma += dmFerias->retornaQtdFeriasVencidas(pessoa);
        benchmark::DoNotOptimize(soma);
    }
}
BENCHMARK(BM_RefreshEConsultas)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The same after another desktop wrote a vacation row: every row is read again.
void BM_RecarregaEConsultas(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        banco().execute(QStringLiteral("update FeriasVersao set Versao = Versao + 1 where EmpresaID = :EmpresaID"),
                        {{"EmpresaID", g_empresa.empresaId}});
        state.ResumeTiming();
        dmFerias->refreshFerias();
        int soma = 0;
        for (int pessoa : g_contratados)
            soma += dmFerias->retornaQtdFeriasVencidas(pessoa);
        benchmark::DoNotOptimize(soma);
    }
}
BENCHMARK(BM_RecarregaEConsultas)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The lookups alone, on loaded sets: every question of the employee record's period grid.
void BM_ConsultasPorPessoa(benchmark::State& state)
{
    for (auto _ : state) {
        int soma = 0;
        for (int pessoa : g_contratados) {
            soma += dmFerias->retornaQtdFeriasVencidas(pessoa) + dmFerias->retornaQtdFeriasAVencer(pessoa)
                + dmFerias->retornaQtdFeriasGozadas(pessoa);
            for (const TdmFerias::Periodo* p : dmFerias->periodosDoColaborador(pessoa))
                soma += dmFerias->retornaSaldoFeriasInteiro(p->ColaboradorFeriasID) + dmFerias->retornaDiasGozados(p->ColaboradorFeriasID);
        }
        benchmark::DoNotOptimize(soma);
    }
}
BENCHMARK(BM_ConsultasPorPessoa)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The rows the rules read (the company's periods with their portions, the columns the rules
// use), read in one pass through the bare API: the least a reload can cost.
void BM_Bare(benchmark::State& state)
{
    const kvbench::ConexaoCrua::Valores empresa{std::to_string(g_empresa.empresaId)};
    for (auto _ : state)
        benchmark::DoNotOptimize(g_crua->executa(
            "select CF.ColaboradorFeriasID, CF.ColaboradorID, CF.PeriodoAquisitivoInicio, CF.PeriodoAquisitivoFim, CF.DataSistema, "
            "G.ColaboradorFeriasGozoID, G.DiasAbonoPecuniario, G.DiasDescontar, G.DiasConceder, G.PeriodoGozoInicio, G.DataRetorno "
            "from Colaborador C join ColaboradorFerias CF on CF.ColaboradorID = C.ColaboradorID "
            "left join ColaboradorFeriasGozo G on G.ColaboradorFeriasID = CF.ColaboradorFeriasID where C.EmpresaID = ?",
            empresa));
}
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The company's periods copied aside, deleted, and written back by one INSERT ... SELECT
// through the bare API (the version counter's triggers stand aside as the generator has
// them on PostgreSQL); then deleted again and made by the generator alone. Answers the two
// times in milliseconds (the generator's, the INSERT's).
std::pair<double, double> geradorContraInsertSelect()
{
    const QString empresa = QString::number(g_empresa.empresaId);
    banco().execute(QStringLiteral("create table kv_copia_ferias as select CF.ColaboradorID, CF.PeriodoAquisitivoInicio, "
                                   "CF.PeriodoAquisitivoFim, CF.DataSistema, CF.DataPrevista from ColaboradorFerias CF "
                                   "join Colaborador C on C.ColaboradorID = CF.ColaboradorID where C.EmpresaID = %1 "
                                   "order by CF.ColaboradorFeriasID")
                        .arg(empresa));
    const bool servidor = kvbench::Ambiente::postgres();
    // Each in turn three times, the best of each: both write the same rows into the same
    // emptied table.
    double bare = 0, procedimento = 0;
    for (int i = 0; i < 3; ++i) {
        apagaPeriodos();
        QElapsedTimer relogio;
        relogio.start();
        g_crua->comando("BEGIN");
        if (servidor)
            g_crua->executa("select set_config('kavelta.ferias_em_lote', '1', true)");
        g_crua->executa("insert into ColaboradorFerias (ColaboradorID, PeriodoAquisitivoInicio, PeriodoAquisitivoFim, DataSistema, "
                        "DataPrevista) select ColaboradorID, PeriodoAquisitivoInicio, PeriodoAquisitivoFim, DataSistema, DataPrevista "
                        "from kv_copia_ferias");
        g_crua->comando("COMMIT");
        const double b = double(relogio.nsecsElapsed()) / 1e6;
        bare = i ? std::min(bare, b) : b;
        apagaPeriodos();
        relogio.restart();
        hosted::prcAtualizaFeriasEmpresa(banco(), g_empresa.empresaId);
        const double p = double(relogio.nsecsElapsed()) / 1e6;
        procedimento = i ? std::min(procedimento, p) : p;
    }
    banco().execute(QStringLiteral("drop table kv_copia_ferias"));
    return {procedimento, bare};
}

} // namespace

int mede(int argc, char** argv);

int main(int argc, char** argv)
{
    if (kvbench::TamanhoDoProcesso() == 0)
        return kvbench::ExecutaTamanhos(argc, argv);
    try {
        return mede(argc, argv);
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.message()), qPrintable(e.detail()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}

int mede(int argc, char** argv)
{
    kvbench::Ambiente ambiente(argc, argv);
    const int pessoas = kvbench::TamanhoDoProcesso();
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 30));
    kvbench::FixaRelogios(agora);

    const platform::db::ConnectionParams principal = ambiente.banco(QStringLiteral("empresa.db"));
    kvbench::Figuras figuras;
    {
    const auto modulo = kvbench::NovoModulo<Tdm>(principal);
    QElapsedTimer relogio;
    relogio.start();
    kvbench::OpcoesGerador opcoes;
    opcoes.pessoas = pessoas;
    g_empresa = kvbench::GeraEmpresa(modulo->sqlConnMSSQL(), opcoes);
    modulo->EmpresaID = g_empresa.empresaId;
    {
        QSqlQuery q = banco().query(QStringLiteral("select distinct ColaboradorID from ColaboradorAdmissaoRescisao "
                                                   "where EmpresaID = :EmpresaID and DataRescisao is null"),
                                    {{"EmpresaID", g_empresa.empresaId}});
        while (q.next())
            g_contratados.push_back(q.value(0).toInt());
    }
    kvbench::AtualizaEstatisticas(banco());
    std::printf("empresa gerada: %d contratados, %d períodos de emprego em %lld ms\n", g_empresa.contratados,
                g_empresa.periodos, relogio.elapsed());

    TdmFerias ferias;
    // The first generation in a fresh process, before anything is warm.
    relogio.restart();
    ferias.geraFerias();
    const double primeira = double(relogio.nsecsElapsed()) / 1e6;
    g_periodos = int(ferias.periodos().size());
    std::printf("períodos aquisitivos: %d (%.1f por contratado)\n", g_periodos, double(g_periodos) / g_contratados.size());
    checkpoint();
    g_crua = std::make_unique<kvbench::ConexaoCrua>(principal);
    if (!kvbench::Ambiente::postgres())
        g_crua->comando("PRAGMA synchronous = " + banco().scalar(QStringLiteral("PRAGMA synchronous")).toString().toStdString());
    const auto [procedimentoNovo, insertSelect] = geradorContraInsertSelect();
    std::printf("gerador na empresa nova: %.1f ms; um INSERT ... SELECT das mesmas linhas: %.1f ms\n", procedimentoNovo, insertSelect);

    // The fresh company again: every period deleted, then created; the median of three.
    std::vector<double> novas;
    for (int i = 0; i < (pessoas >= 100000 ? 1 : 3); ++i) {
        apagaPeriodos();
        relogio.restart();
        ferias.geraFerias();
        novas.push_back(double(relogio.nsecsElapsed()) / 1e6);
        if (int(ferias.periodos().size()) != g_periodos)
            std::printf("contagem de períodos errada: %zu\n", ferias.periodos().size());
    }
    std::sort(novas.begin(), novas.end());
    hosted::prcAtualizaFeriasEmpresa(banco(), g_empresa.gemeaId);

    // The steady state with portions present.
    const int parcelas = criaParcelas();
    ferias.refreshFerias();
    std::printf("parcelas: %d\n", parcelas);
    checkpoint();

    benchmark::RunSpecifiedBenchmarks(&figuras);

    figuras.tempo("gera_ferias_fresh_first", primeira);
    figuras.tempo("gera_ferias_fresh", novas[novas.size() / 2]);
    figuras.tempo("gera_ferias_complete", figuras.ms("BM_GeraFeriasCompleta/real_time"));
    figuras.tempo("procedure_complete", figuras.ms("BM_ProcedimentoCompleta/real_time"));
    figuras.tempo("refresh_and_lookup_per_person", figuras.ms("BM_RefreshEConsultas/real_time"));
    figuras.tempo("reload_after_a_write_and_lookup_per_person", figuras.ms("BM_RecarregaEConsultas/real_time"));
    figuras.tempo("lookups_per_person", figuras.ms("BM_ConsultasPorPessoa/real_time"));
    figuras.tempo("bare_query", figuras.ms("BM_Bare/real_time"));
    figuras.razao("reload_and_lookup/bare", figuras.ms("BM_RecarregaEConsultas/real_time"), figuras.ms("BM_Bare/real_time"));
    figuras.tempo("procedure_fresh", procedimentoNovo);
    figuras.tempo("bare_insert_select_fresh", insertSelect);
    figuras.razao("procedure_fresh/bare_insert_select", procedimentoNovo, insertSelect);
    g_crua.reset();
    }
    benchmark::Shutdown();
    figuras.imprime();
    return 0;
}
