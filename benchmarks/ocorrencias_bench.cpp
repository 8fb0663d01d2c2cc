// The occurrence summary, the work-card list and the occurrence indicators on the
// generated company of 10,000 people with its year of occurrences (SQLite file), clocks
// pinned to 10 March 2026:
//   - summary_refresh: "Atualizar (F5)" of the summary over the whole company and the
//     default period (the counts read, the people read and every row laid into the grid's
//     in-memory table), the first in the process and the steady state; beside it the bare
//     queries (the same two statements read with QSqlQuery, values dropped);
//   - work_cards_open: the work-card form made with its list of the hired people and their
//     latest updates; beside it the bare queries;
//   - indicators_pdf: the indicators of the year (every type) read, laid out and written as
//     a PDF; beside it the bare query of the occurrences.
#include "core/udm.h"
#include "employees/ocorrencias/RelatoriosOcorrencias.h"
#include "employees/ocorrencias/ufrmOcorrenciaResumo.h"
#include "employees/registro/importacao/ufrmAtualizarCarteiras.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/sys/Clock.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

namespace {

kvbench::EmpresaGerada g_empresa;
TfrmOcorrenciaResumo* g_resumo = nullptr;
QString g_pdf;
const QDate kHoje(2026, 3, 10);

platform::db::Database& banco() { return dm->sqlConnMSSQL(); }

int leTudo(const QString& sql, const platform::db::Params& p)
{
    QSqlQuery q = banco().query(sql, p);
    const int colunas = q.record().count();
    int linhas = 0;
    while (q.next()) {
        for (int c = 0; c < colunas; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++linhas;
    }
    return linhas;
}

void BM_ResumoAtualiza(benchmark::State& state)
{
    for (auto _ : state)
        g_resumo->Atualizar();
}
BENCHMARK(BM_ResumoAtualiza)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ResumoBare(benchmark::State& state)
{
    const platform::db::Params p{{"EmpresaID", g_empresa.empresaId}, {"Inicio", kHoje.addDays(-1000)}, {"FimMais", kHoje.addDays(1)}};
    for (auto _ : state) {
        leTudo(QStringLiteral("select o.ColaboradorID, o.ColaboradorOcorrenciaTipoID, count(*) from ColaboradorOcorrencia o "
                              "join Colaborador c on c.ColaboradorID = o.ColaboradorID where c.EmpresaID = :EmpresaID "
                              "and o.DataOcorrencia >= :Inicio and o.DataOcorrencia < :FimMais "
                              "group by o.ColaboradorID, o.ColaboradorOcorrenciaTipoID"),
               p);
        leTudo(QStringLiteral("select c.ColaboradorID, c.Nome from Colaborador c where c.EmpresaID = :EmpresaID and c.ColaboradorID in "
                              "(select a.ColaboradorID from ColaboradorAdmissaoRescisao a where a.EmpresaID = :EmpresaID "
                              "and a.DataAdmissao is not null and a.DataRescisao is null)"),
               p);
    }
}
BENCHMARK(BM_ResumoBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CarteirasAbre(benchmark::State& state)
{
    for (auto _ : state) {
        TfrmAtualizarCarteiras f;
        benchmark::DoNotOptimize(f.cdsC.recordCount());
    }
}
BENCHMARK(BM_CarteirasAbre)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CarteirasBare(benchmark::State& state)
{
    const platform::db::Params p{{"EmpresaID", g_empresa.empresaId}};
    for (auto _ : state) {
        leTudo(QStringLiteral("select ColaboradorID, max(DataAtualizacao) from ColaboradorCarteiraAtualizacao "
                              "where EmpresaID = :EmpresaID group by ColaboradorID"),
               p);
        leTudo(QStringLiteral("select c.ColaboradorID, c.EmpresaID, c.Nome from Colaborador c where c.EmpresaID = :EmpresaID "
                              "and c.ColaboradorID in (select a.ColaboradorID from ColaboradorAdmissaoRescisao a "
                              "where a.EmpresaID = :EmpresaID and a.DataAdmissao is not null and a.DataRescisao is null)"),
               p);
    }
}
BENCHMARK(BM_CarteirasBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

ocorrencias::Filtro filtroDoAno()
{
    ocorrencias::Filtro f;
    f.De = kHoje.addYears(-1);
    f.Ate = kHoje;
    QSqlQuery q = banco().query(QStringLiteral("select ColaboradorOcorrenciaTipoID from ColaboradorOcorrenciaTipo where EmpresaID = :e"),
                                {{"e", g_empresa.empresaId}});
    while (q.next())
        f.Tipos << q.value(0).toLongLong();
    return f;
}

void BM_IndicadoresPdf(benchmark::State& state)
{
    const ocorrencias::Filtro f = filtroDoAno();
    for (auto _ : state) {
        const auto linhas = ocorrencias::CarregaIndicadores(banco(), g_empresa.empresaId, f);
        platform::report::exportPdf(*ocorrencias::RelatorioIndicadores(linhas, QImage()), g_pdf);
    }
}
BENCHMARK(BM_IndicadoresPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_IndicadoresBare(benchmark::State& state)
{
    const ocorrencias::Filtro f = filtroDoAno();
    const platform::db::Params p{{"EmpresaID", g_empresa.empresaId}, {"De", f.De}, {"AteMais", f.Ate.addDays(1)}};
    for (auto _ : state)
        leTudo(QStringLiteral("select o.DataOcorrencia, t.Tipo from ColaboradorOcorrencia o join Colaborador c on c.ColaboradorID = o.ColaboradorID "
                              "join ColaboradorOcorrenciaTipo t on t.ColaboradorOcorrenciaTipoID = o.ColaboradorOcorrenciaTipoID "
                              "where c.EmpresaID = :EmpresaID and o.DataOcorrencia >= :De and o.DataOcorrencia < :AteMais"),
               p);
}
BENCHMARK(BM_IndicadoresBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    kvbench::Ambiente ambiente(argc, argv);
    const QDateTime agora(kHoje, QTime(14, 30));
    kvbench::FixaRelogios(agora);

    const auto modulo = kvbench::NovoModulo<Tdm>(ambiente.banco(QStringLiteral("empresa.db")));
    QElapsedTimer relogio;
    relogio.start();
    g_empresa = kvbench::GeraEmpresa(modulo->sqlConnMSSQL());
    modulo->EmpresaID = g_empresa.empresaId;
    const kvbench::AnoGerado ano = kvbench::GeraAnoDeEventos(modulo->sqlConnMSSQL(), g_empresa, kHoje);
    banco().execute(QStringLiteral("analyze"));
    banco().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::printf("empresa gerada: %d contratados, %d ocorrências no ano, em %lld ms\n", g_empresa.contratados, ano.ocorrencias,
                relogio.elapsed());
    g_pdf = ambiente.casa.filePath(QStringLiteral("indicadores.pdf"));

    TfrmOcorrenciaResumo resumo;
    g_resumo = &resumo;
    resumo.resize(1280, 720);
    relogio.restart();
    resumo.show();   // the first refresh runs as the form is shown
    const double primeiro = double(relogio.nsecsElapsed()) / 1e6;
    std::printf("resumo: %d linhas\n", resumo.cds.recordCount());

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();

    figuras.tempo("summary_show_first", primeiro);
    figuras.tempo("summary_refresh", figuras.ms("BM_ResumoAtualiza/real_time"));
    figuras.tempo("summary_bare_queries", figuras.ms("BM_ResumoBare/real_time"));
    figuras.razao("summary_refresh/bare", figuras.ms("BM_ResumoAtualiza/real_time"), figuras.ms("BM_ResumoBare/real_time"));
    figuras.tempo("work_cards_open", figuras.ms("BM_CarteirasAbre/real_time"));
    figuras.tempo("work_cards_bare_queries", figuras.ms("BM_CarteirasBare/real_time"));
    figuras.razao("work_cards_open/bare", figuras.ms("BM_CarteirasAbre/real_time"), figuras.ms("BM_CarteirasBare/real_time"));
    figuras.tempo("indicators_pdf", figuras.ms("BM_IndicadoresPdf/real_time"));
    figuras.tempo("indicators_bare_query", figuras.ms("BM_IndicadoresBare/real_time"));
    figuras.imprime();
    resumo.hide();
    g_resumo = nullptr;
    return 0;
}
