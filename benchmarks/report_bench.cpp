// A 5,000-row band report with a group per 50 rows, laid out and written to PDF.
// Reports the pages per second in the "pages/s" counter, and ends with `name = value` lines.
#include "platform/report/BandReport.h"
#include "support/Figuras.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace platform::report;

namespace {

int g_pages = 0;

std::unique_ptr<RowList> rows(int count)
{
    QList<QVariantList> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append({i + 1, QStringLiteral("Colaborador de Teste Número %1").arg(i + 1), QStringLiteral("Grupo %1").arg(i / 50 + 1),
                     QDate(2020, 1, 1).addDays(i % 1500), 1500.0 + (i % 97) * 13.25});
    return std::make_unique<RowList>(QStringList{QStringLiteral("ColaboradorID"), QStringLiteral("Nome"), QStringLiteral("Grupo"),
                                                 QStringLiteral("DataAdmissao"), QStringLiteral("Salario")},
                                     list);
}

BandReport report(RowSource* source)
{
    BandReport r;
    r.title = QStringLiteral("Benchmark");
    const double w = r.bodyWidth();
    QImage logo(250, 60, QImage::Format_RGB32);
    logo.fill(QColor(20, 60, 140));
    r.pageHeader = BandReport::logoHeader(logo, QStringLiteral("Relatório de Colaboradores"), w, QStringLiteral("Todos"));
    r.pageFooter = BandReport::standardFooter(w);
    r.body.source = source;
    const TextStyle bold(Font(QStringLiteral("Segoe UI"), 9, true));
    r.body.columnHeader = Band(0.55);
    r.body.columnHeader.text({0, 0, 2, 0.55}, QStringLiteral("Código"), bold)
        .text({2, 0, 9, 0.55}, QStringLiteral("Nome"), bold)
        .text({11, 0, 3, 0.55}, QStringLiteral("Admissão"), bold)
        .text({14, 0, 5, 0.55}, QStringLiteral("Salário"), TextStyle(bold.font, Qt::AlignRight | Qt::AlignVCenter))
        .line({0, 0.55}, {w, 0.55});
    Group& g = r.body.groupBy(QStringLiteral("Grupo"));
    g.header = Band(0.7);
    g.header.field({0, 0.1, w, 0.6}, QStringLiteral("Grupo"), TextStyle(Font(QStringLiteral("Segoe UI"), 11, true)));
    g.footer = Band(0.6);
    g.footer.value({0, 0, 14, 0.6}, [](const Context& c) { return QStringLiteral("Soma: %1 pessoas").arg(c.count()); })
        .value({14, 0, 5, 0.6}, [](const Context& c) { return c.sum(QStringLiteral("Salario")); },
               TextStyle(Font(), Qt::AlignRight | Qt::AlignVCenter));
    const TextStyle normal(Font(QStringLiteral("Segoe UI Light"), 9));
    r.body.detail = Band(0.45);
    r.body.detail.field({0, 0, 2, 0.45}, QStringLiteral("ColaboradorID"), normal)
        .field({2, 0, 9, 0.45}, QStringLiteral("Nome"), normal)
        .field({11, 0, 3, 0.45}, QStringLiteral("DataAdmissao"), normal)
        .field({14, 0, 5, 0.45}, QStringLiteral("Salario"), TextStyle(normal.font, Qt::AlignRight | Qt::AlignVCenter));
    r.summary = Band(0.8);
    r.summary.value({0, 0, w, 0.8}, [](const Context& c) { return QStringLiteral("Total: %1").arg(c.count()); });
    return r;
}

void BM_BandReportToPdf(benchmark::State& state)
{
    auto source = rows(int(state.range(0)));
    const BandReport r = report(source.get());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const Document doc = r.generate();
        doc.writePdf(path);
        pages = doc.pageCount();
    }
    g_pages = pages;
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BandReportToPdf)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BandReportLayoutOnly(benchmark::State& state)
{
    auto source = rows(int(state.range(0)));
    const BandReport r = report(source.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(r.generate().pageCount());
}
BENCHMARK(BM_BandReportLayoutOnly)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();
    const double pdf = figuras.ms("BM_BandReportToPdf/5000/real_time");
    figuras.tempo("report_5000_rows_pdf", pdf);
    figuras.tempo("report_5000_rows_layout", figuras.ms("BM_BandReportLayoutOnly/5000/real_time"));
    figuras.imprime();
    if (pdf > 0 && g_pages > 0)
        std::printf("report_pages = %d\nreport_pages_per_s = %.1f\n", g_pages, g_pages * 1000.0 / pdf);
    return 0;
}
