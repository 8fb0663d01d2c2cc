// The personnel reports on the generated company of 10,000 people with its year of
// events (SQLite file), clocks pinned to 10 March 2026:
//   - turnover_charts_data: the three turnover charts' months (13) read and counted; beside
//     it the bare count queries (the month-by-month counts, two statements per month);
//     turnover_charts_render: the three pictures drawn;
//   - turnover_list_pdf: the turnover list of a year read, laid out and written as a PDF;
//     beside it the bare queries of its admissions and dismissals;
//   - statement_data / statement_pdf: the statement of 500 hired people with every section
//     read, then laid out and written as a PDF; beside it the bare query of their people.
// The first run in the process and the steady state are apart.
#include "core/udm.h"
#include "employees/relatorios/pessoal/ExtratoColaborador.h"
#include "employees/relatorios/rotatividade/Rotatividade.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/sys/Clock.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <functional>

namespace {

kvbench::EmpresaGerada g_empresa;
QString g_pdf;
QList<qint64> g_pessoas;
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

extrato::Opcoes tudo()
{
    extrato::Opcoes o;
    o.Pessoais = o.Secundarios = o.CHA = o.Financeiro = o.Outros = true;
    return o;
}

rotatividade::Meses graficos()
{
    return rotatividade::CarregaMeses(banco(), g_empresa.empresaId, kHoje.addMonths(-12), kHoje);
}

void BM_GraficosDados(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(graficos().TotalAdmitidos());
}
BENCHMARK(BM_GraficosDados)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GraficosBare(benchmark::State& state)
{
    for (auto _ : state) {
        for (QDate a = kHoje.addMonths(-12); a <= kHoje; a = a.addMonths(1)) {
            const QDate inicio(a.year(), a.month(), 1);
            const platform::db::Params p{{"EmpresaID", g_empresa.empresaId}, {"De", inicio}, {"Ate", inicio.addMonths(1).addDays(-1)}};
            leTudo(QStringLiteral("select count(*) from ColaboradorAdmissaoRescisao where EmpresaID = :EmpresaID "
                                  "and DataAdmissao >= :De and DataAdmissao <= :Ate"),
                   p);
            leTudo(QStringLiteral("select count(*), sum(ValorDemissao) from ColaboradorAdmissaoRescisao where EmpresaID = :EmpresaID "
                                  "and DataRescisao >= :De and DataRescisao <= :Ate"),
                   p);
        }
    }
}
BENCHMARK(BM_GraficosBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GraficosDesenho(benchmark::State& state)
{
    const rotatividade::Meses m = graficos();
    for (auto _ : state)
        for (auto g : {rotatividade::Grafico::Admitidos, rotatividade::Grafico::Demitidos, rotatividade::Grafico::Custos})
            benchmark::DoNotOptimize(rotatividade::Imagem(m, g, false, QSize(1200, 600)));
}
BENCHMARK(BM_GraficosDesenho)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

void listaPdf()
{
    const auto m = rotatividade::Carrega(banco(), g_empresa.empresaId, 0, kHoje.addYears(-1), kHoje);
    platform::report::exportPdf(*rotatividade::Lista(m, kHoje.addYears(-1), kHoje, QImage()), g_pdf);
}

void BM_RotatividadePdf(benchmark::State& state)
{
    for (auto _ : state)
        listaPdf();
}
BENCHMARK(BM_RotatividadePdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

void BM_RotatividadeBare(benchmark::State& state)
{
    const platform::db::Params p{{"EmpresaID", g_empresa.empresaId}, {"De", kHoje.addYears(-1)}, {"Ate", kHoje}};
    for (auto _ : state) {
        leTudo(QStringLiteral("select T.Titulo, C.Nome, P.DataAdmissao from Colaborador C join ColaboradorAdmissaoRescisao P on P.ColaboradorID = C.ColaboradorID "
                              "left join Titulo T on T.TituloID = C.TituloID where P.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID "
                              "and P.DataAdmissao >= :De and P.DataAdmissao <= :Ate"),
               p);
        leTudo(QStringLiteral("select T.Titulo, C.Nome, P.DataAdmissao, P.DataRescisao, P.ValorDemissao from Colaborador C join ColaboradorAdmissaoRescisao P "
                              "on P.ColaboradorID = C.ColaboradorID left join Titulo T on T.TituloID = C.TituloID where P.EmpresaID = :EmpresaID "
                              "and C.EmpresaID = :EmpresaID and P.DataRescisao >= :De and P.DataRescisao <= :Ate"),
               p);
    }
}
BENCHMARK(BM_RotatividadeBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ExtratoDados(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(extrato::Carrega(banco(), g_empresa.empresaId, g_pessoas, tudo(), kHoje).size());
}
BENCHMARK(BM_ExtratoDados)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ExtratoBare(benchmark::State& state)
{
    // The people of the statement, every column, their keys bound.
    QStringList marcas;
    platform::db::Params p;
    for (int i = 0; i < g_pessoas.size(); ++i) {
        marcas << QStringLiteral(":p%1").arg(i);
        p.insert(QStringLiteral("p%1").arg(i), g_pessoas.at(i));
    }
    const QString sql = QStringLiteral("select * from Colaborador where ColaboradorID in (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    for (auto _ : state)
        leTudo(sql, p);
}
BENCHMARK(BM_ExtratoBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ExtratoPdf(benchmark::State& state)
{
    const auto pessoas = extrato::Carrega(banco(), g_empresa.empresaId, g_pessoas, tudo(), kHoje);
    for (auto _ : state)
        platform::report::exportPdf(*extrato::Relatorio(pessoas, tudo(), QImage()), g_pdf);
}
BENCHMARK(BM_ExtratoPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(2)->ReportAggregatesOnly(true);

double ms(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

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
    std::printf("empresa gerada: %d contratados, %d ocorrências no ano, em %lld ms\n", g_empresa.contratados, ano.ocorrencias, relogio.elapsed());
    g_pdf = ambiente.casa.filePath(QStringLiteral("relatorio.pdf"));
    QSqlQuery q = banco().query(QStringLiteral("select C.ColaboradorID from Colaborador C where C.EmpresaID = :e and C.ColaboradorID in "
                                               "(select ColaboradorID from ColaboradorAdmissaoRescisao where DataRescisao is null) order by C.ColaboradorID limit 500"),
                                {{"e", g_empresa.empresaId}});
    while (q.next())
        g_pessoas << q.value(0).toLongLong();

    // The first run of each in this process.
    const double graficosPrimeiro = ms([] { benchmark::DoNotOptimize(graficos().Quantidade()); });
    const double listaPrimeiro = ms(listaPdf);
    std::vector<extrato::Pessoa> pessoas;
    const double extratoPrimeiro = ms([&] { pessoas = extrato::Carrega(banco(), g_empresa.empresaId, g_pessoas, tudo(), kHoje); });
    std::printf("extrato: %zu pessoas\n", pessoas.size());

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();

    figuras.tempo("turnover_charts_data_first", graficosPrimeiro);
    figuras.tempo("turnover_charts_data", figuras.ms("BM_GraficosDados/real_time"));
    figuras.tempo("turnover_charts_bare_count_queries", figuras.ms("BM_GraficosBare/real_time"));
    figuras.razao("turnover_charts_data/bare", figuras.ms("BM_GraficosDados/real_time"), figuras.ms("BM_GraficosBare/real_time"));
    figuras.tempo("turnover_charts_render", figuras.ms("BM_GraficosDesenho/real_time"));
    figuras.tempo("turnover_list_pdf_first", listaPrimeiro);
    figuras.tempo("turnover_list_pdf", figuras.ms("BM_RotatividadePdf/real_time"));
    figuras.tempo("turnover_list_bare_queries", figuras.ms("BM_RotatividadeBare/real_time"));
    figuras.tempo("statement_500_data_first", extratoPrimeiro);
    figuras.tempo("statement_500_data", figuras.ms("BM_ExtratoDados/real_time"));
    figuras.tempo("statement_500_bare_query", figuras.ms("BM_ExtratoBare/real_time"));
    figuras.tempo("statement_500_pdf", figuras.ms("BM_ExtratoPdf/real_time"));
    figuras.imprime();
    return 0;
}
