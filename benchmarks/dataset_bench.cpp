// The dataset layer against a bare QSqlQuery loop, at 50,000 people × 10 columns of the
// generated company (support/GeradorEmpresa) on the program's schema: each person with
// the open period of the job and the town of the address, as a list of people shows
// them. The company is all hired, so that every person is one row with every column
// filled; the twin company's people are in the tables and out of the rows.
//
// The Google Benchmark table gives each operation's steady figure. The summary after it
// measures what the targets name, each beside the bare loop of the same run (medians):
// the first open of a process (the program re-runs itself as a fresh child for every
// sample, in turns with children that run only the bare loop), the steady open (bare loop
// and open alternating), the text filter, the first date-time filter of a fresh process,
// the automatic column widths, sorts, and the peak resident memory per row at 50,000 and
// 1,000,000 rows. With KV_TEST_PG set (a server as the tests use), the open ratios and the
// memory per row at 50,000 are measured on PostgreSQL too. Last lines: `name = value`.
// KV_BENCH_TABLE_ONLY=1 skips the summary (for profiling).
#include "hosted/Schema.h"
#include "platform/db/DataSet.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TimeZone.h"
#include "platform/ui/Grid.h"
#include "support/GeradorEmpresa.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

using platform::db::Backend;
using platform::db::ConnectionParams;
using platform::db::DataSet;
using platform::db::Database;
using platform::db::FieldType;

namespace {

constexpr int kRows = 50000;

// Where the people are: an SQLite file (children open it too) or a PostgreSQL schema.
ConnectionParams g_params;

// The company of the people there, and one without people (a branch: a list that opens
// empty). Children are told both.
struct Empresa {
    int pessoas = 0;
    int vazia = 0;
};
Empresa g_empresa;

// The person with the open period and the town: ten columns, read alike by the dataset
// and by the bare loop. The company limits the people; a period is its person's. Read from
// the people in their order, the periods and towns are found by key, so that the bare
// loop costs what reading the rows costs (led by the periods' company index instead,
// SQLite would visit the people in admission order, three times slower).
const QString kPessoas = QStringLiteral(
    "SELECT C.ColaboradorID, C.EmpresaID, C.Nome, Ci.Cidade, C.Email, C.DataNascimento, C.CriadoEm, "
    "P.Salario, P.TemValeTransporte, C.ObsPessoaFisica "
    "FROM Colaborador C "
    "JOIN ColaboradorAdmissaoRescisao P ON P.ColaboradorID = C.ColaboradorID AND P.DataRescisao IS NULL "
    "JOIN Cidade Ci ON Ci.CidadeID = C.EnderecoCidadeID "
    "WHERE C.EmpresaID = :EmpresaID");

double msSince(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

struct Gerada {
    Empresa empresa;
    double ms = 0; // the time the people took
};

// The program's schema on a fresh database and a generated company of that many people,
// all hired, with a twin of that share of its size.
Gerada geraPessoas(Database& db, int pessoas, int gemea)
{
    hosted::migrateMainDatabase(db);
    kvbench::OpcoesGerador o;
    o.pessoas = pessoas;
    o.contratados = 100;
    o.demitidos = 0;
    o.rejeitados = 0;
    o.gemea = gemea;
    QElapsedTimer t;
    t.start();
    const kvbench::EmpresaGerada e = kvbench::GeraEmpresa(db, o);
    const Gerada g{{e.empresaId, e.filiais.first()}, msSince(t)};
    if (e.contratados != pessoas)
        throw std::runtime_error("the generated company is not all hired");
    if (db.backend() == Backend::SQLite) // at rest: the new pages written back into the file
        db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    else // as the server's own statistics would be soon after
        for (const char* tabela : {"Colaborador", "ColaboradorAdmissaoRescisao", "Cidade"})
            db.execute(QStringLiteral("ANALYZE %1").arg(QString::fromLatin1(tabela)));
    return g;
}

Database& database()
{
    static Database* db = [] {
        auto* d = new Database(g_params);
        d->open();
        d->scalar(QStringLiteral("SELECT 1")); // the driver loaded and the connection made
        return d;
    }();
    return *db;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The people of a company, typed as a list form types them.
std::unique_ptr<DataSet> pessoas(int empresa = g_empresa.pessoas)
{
    auto ds = std::make_unique<DataSet>(database());
    ds->setCommandText(kPessoas);
    ds->setParam(QStringLiteral("EmpresaID"), empresa);
    ds->addField(QStringLiteral("DataNascimento"), FieldType::Date);
    ds->addField(QStringLiteral("CriadoEm"), FieldType::DateTime);
    ds->addField(QStringLiteral("Salario"), FieldType::Currency);
    ds->addInternalField(QStringLiteral("icalcSelecionado"));
    return ds;
}

int bareLoop(int empresa = g_empresa.pessoas)
{
    QSqlQuery q = database().query(kPessoas, {{"EmpresaID", empresa}});
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 10; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

// A dataset opened into the grid model, as a list form shows it.
struct Shown {
    std::unique_ptr<DataSet> ds;
    std::unique_ptr<platform::ui::Grid> grid = std::make_unique<platform::ui::Grid>();
    explicit Shown(int empresa = g_empresa.pessoas)
        : ds(pessoas(empresa))
    {
        ds->open();
        grid->setDataSet(ds.get());
        benchmark::DoNotOptimize(grid->dataSetModel()->index(0, 2).data());
    }
};

const QStringList kTextFields = {QStringLiteral("Nome"), QStringLiteral("Cidade")};
const QStringList kDateTimeField = {QStringLiteral("CriadoEm")};

// --- the table -------------------------------------------------------------------

void BM_BareQueryLoop(benchmark::State& state)
{
    for (auto _ : state)
        if (bareLoop() != kRows)
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_BareQueryLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DataSetOpenAndGridModel(benchmark::State& state)
{
    for (auto _ : state) {
        Shown s;
        if (s.grid->dataSetModel()->rowCount() != kRows)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_DataSetOpenAndGridModel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterByText(benchmark::State& state)
{
    auto ds = pessoas();
    ds->open();
    bool flip = false;
    for (auto _ : state) {
        ds->setTextFilter(kTextFields, flip ? QStringLiteral("CONCEICAO") : QStringLiteral("maringa"));
        flip = !flip;
        benchmark::DoNotOptimize(ds->recordCount());
    }
}
BENCHMARK(BM_FilterByText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterByDateTimeText(benchmark::State& state)
{
    auto ds = pessoas();
    ds->open();
    bool flip = false;
    for (auto _ : state) {
        ds->setTextFilter(kDateTimeField, flip ? QStringLiteral("/03/2012") : QStringLiteral("/2014 08"));
        flip = !flip;
        benchmark::DoNotOptimize(ds->recordCount());
    }
}
BENCHMARK(BM_FilterByDateTimeText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterByDateTimePredicate(benchmark::State& state)
{
    auto ds = pessoas();
    ds->open();
    const int f = ds->fieldIndex(QStringLiteral("CriadoEm"));
    const QDateTime from(QDate(2015, 1, 1), QTime(0, 0));
    for (auto _ : state) {
        ds->setFilter([f, from](const platform::db::Record& r) { return r.value(f).toDateTime() >= from; });
        benchmark::DoNotOptimize(ds->recordCount());
    }
}
BENCHMARK(BM_FilterByDateTimePredicate)->Unit(benchmark::kMillisecond)->UseRealTime();

void sortBenchmark(benchmark::State& state, const QString& field)
{
    auto ds = pessoas();
    ds->open();
    bool ascending = true;
    for (auto _ : state) {
        ds->sortBy(field, ascending);
        ascending = !ascending;
    }
}
void BM_SortByName(benchmark::State& state) { sortBenchmark(state, QStringLiteral("Nome")); }
void BM_SortByDate(benchmark::State& state) { sortBenchmark(state, QStringLiteral("DataNascimento")); }
void BM_SortByDateTime(benchmark::State& state) { sortBenchmark(state, QStringLiteral("CriadoEm")); }
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortByDate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortByDateTime)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AdjustColumnWidths(benchmark::State& state)
{
    Shown s;
    for (auto _ : state)
        s.grid->adjustColumnWidths();
}
BENCHMARK(BM_AdjustColumnWidths)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- fresh processes -------------------------------------------------------------------

long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return 0;
}

// One measurement in this fresh process; prints `name = value` lines. The process is
// first brought to where a program is when the user opens a list: connected, its window
// up, the same query run once for a company without people; what follows is the first
// large read of the process.
int child(const QString& mode)
{
    if (mode == QLatin1String("make")) { // a database to profile with: --kv-child make sqlite:FILE 0 0
        const Gerada g = geraPessoas(database(), kRows, 20);
        std::printf("empresa = %d\nvazia = %d\n", g.empresa.pessoas, g.empresa.vazia);
        return 0;
    }
    database();
    if (mode == QLatin1String("first-bare")) {
        bareLoop(g_empresa.vazia);
        QElapsedTimer t;
        t.start();
        const int n = bareLoop();
        std::printf("first_bare_ms = %.2f\nrows = %d\n", msSince(t), n);
    } else if (mode == QLatin1String("first-open")) {
        { Shown none(g_empresa.vazia); }
        QElapsedTimer t;
        t.start();
        Shown s;
        std::printf("first_open_ms = %.2f\nrows = %d\n", msSince(t), s.ds->recordCount());
        t.restart();
        s.ds->setTextFilter(kDateTimeField, QStringLiteral("/03/2012"));
        std::printf("filter_datetime_first_ms = %.2f\n", msSince(t));
        t.restart();
        s.ds->clearFilter();
        s.ds->sortBy(QStringLiteral("Nome"));
        std::printf("sort_name_first_ms = %.2f\n", msSince(t));
    } else if (mode == QLatin1String("memory")) {
        // A list of no rows first, so that what widgets and fonts take once is not counted;
        // the peak is counted from here: what the open of the rows adds to the process.
        {
            Shown none(g_empresa.vazia);
            none.grid->adjustColumnWidths();
        }
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        const long before = statusKb("VmRSS:");
        Shown s;
        const long peak = statusKb("VmHWM:");
        std::printf("rows = %d\nbytes_per_row = %.1f\n", s.ds->recordCount(),
                    double(peak - before) * 1024.0 / std::max(1, s.ds->recordCount()));
    }
    std::fflush(stdout);
    return 0;
}

std::map<QString, double> runChild(const QString& mode, const QString& target, const Empresa& empresa = g_empresa)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--kv-child"), mode, target,
                                                      QString::number(empresa.pessoas), QString::number(empresa.vazia)});
    std::map<QString, double> out;
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "child %s failed\n", qPrintable(mode));
        return out;
    }
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const qsizetype eq = line.indexOf(" = ");
        if (eq > 0)
            out[QString::fromLatin1(line.left(eq))] = line.mid(eq + 3).toDouble();
    }
    return out;
}

QString targetText(const ConnectionParams& p)
{
    if (p.backend == Backend::SQLite)
        return QStringLiteral("sqlite:") + p.file;
    return QStringLiteral("pg:%1;%2").arg(qEnvironmentVariable("KV_TEST_PG"), p.schema);
}

void useTarget(const QString& target)
{
    if (target.startsWith(QLatin1String("sqlite:"))) {
        g_params = ConnectionParams();
        g_params.file = target.mid(7);
    } else {
        const QString rest = target.mid(3);
        g_params = platform::db::parseConnectionText(Backend::PostgreSQL, rest.section(QLatin1Char(';'), 0, 0));
        g_params.schema = rest.section(QLatin1Char(';'), 1);
    }
}

void line(const QString& name, double value)
{
    std::printf("%s = %.2f\n", qPrintable(name), value);
    std::fflush(stdout);
}

struct OpenFigures {
    double firstOpen = 0, firstBare = 0, firstRatio = 0, steadyOpen = 0, steadyBare = 0, steadyRatio = 0;
    double dateTimeFirst = 0, sortFirst = 0;
};

// The open figures of one backend, each beside its bare loop: fresh children in turns,
// then the bare loop and the open alternating in this process. A ratio is the median of
// the ratios of neighbouring pairs, which ran under the same load.
OpenFigures openFigures(const QString& prefix, int rounds)
{
    const QString target = targetText(g_params);
    std::vector<double> firstOpen, firstBare, firstRatio, dtFirst, sortFirst, steadyOpen, steadyBare, steadyRatio;
    for (int i = 0; i < rounds; ++i) {
        auto o = runChild(QStringLiteral("first-open"), target);
        auto b = runChild(QStringLiteral("first-bare"), target);
        firstOpen.push_back(o[QStringLiteral("first_open_ms")]);
        dtFirst.push_back(o[QStringLiteral("filter_datetime_first_ms")]);
        sortFirst.push_back(o[QStringLiteral("sort_name_first_ms")]);
        firstBare.push_back(b[QStringLiteral("first_bare_ms")]);
        firstRatio.push_back(firstOpen.back() / firstBare.back());
    }
    for (int i = 0; i < 2 * rounds; ++i) {
        QElapsedTimer t;
        t.start();
        bareLoop();
        steadyBare.push_back(msSince(t));
        t.restart();
        { Shown s; }
        steadyOpen.push_back(msSince(t));
        steadyRatio.push_back(steadyOpen.back() / steadyBare.back());
    }
    OpenFigures f{median(firstOpen), median(firstBare), median(firstRatio), median(steadyOpen), median(steadyBare),
                  median(steadyRatio), median(dtFirst), median(sortFirst)};
    line(prefix + QStringLiteral("first_open_ms"), f.firstOpen);
    line(prefix + QStringLiteral("first_bare_ms"), f.firstBare);
    line(prefix + QStringLiteral("steady_open_ms"), f.steadyOpen);
    line(prefix + QStringLiteral("bare_ms"), f.steadyBare);
    return f;
}

void summary(const QTemporaryDir& dir, double generate50k)
{
    std::printf("\n== summary (medians)\n");
    line(QStringLiteral("generate_50000_ms"), generate50k);
    const OpenFigures sqlite = openFigures(QString(), 9);
    line(QStringLiteral("sort_name_first_ms"), sqlite.sortFirst);

    std::vector<double> filter, widths, sortName;
    {
        auto ds = pessoas();
        ds->open();
        for (int i = 0; i < 15; ++i) {
            QElapsedTimer t;
            t.start();
            ds->setTextFilter(kTextFields, i % 2 ? QStringLiteral("CONCEICAO") : QStringLiteral("maringa"));
            filter.push_back(msSince(t));
        }
        ds->clearFilter();
        for (int i = 0; i < 9; ++i) {
            QElapsedTimer t;
            t.start();
            ds->sortBy(QStringLiteral("Nome"), i % 2 == 0);
            sortName.push_back(msSince(t));
        }
        line(QStringLiteral("sort_name_ms"), median(sortName));
    }
    {
        Shown s;
        for (int i = 0; i < 9; ++i) {
            QElapsedTimer t;
            t.start();
            s.grid->adjustColumnWidths();
            widths.push_back(msSince(t));
        }
    }

    // Memory at 50,000 rows and at 1,000,000 (a file of its own).
    const double perRow50k = runChild(QStringLiteral("memory"), targetText(g_params))[QStringLiteral("bytes_per_row")];
    double perRow1m = 0;
    double generate1m = 0;
    {
        ConnectionParams big;
        big.file = dir.filePath(QStringLiteral("pessoas-1m.db"));
        Gerada g;
        {
            Database db(big);
            g = geraPessoas(db, 1000000, 0); // the twin would only lengthen the wait
        }
        generate1m = g.ms;
        perRow1m = runChild(QStringLiteral("memory"), targetText(big), g.empresa)[QStringLiteral("bytes_per_row")];
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(big.file + QString::fromLatin1(suffix));
    }
    line(QStringLiteral("bytes_per_row_50000"), perRow50k);
    line(QStringLiteral("bytes_per_row_1000000"), perRow1m);
    line(QStringLiteral("generate_1000000_ms"), generate1m);

    OpenFigures pg;
    const bool withPg = !qEnvironmentVariableIsEmpty("KV_TEST_PG");
    if (withPg) {
        const ConnectionParams server = platform::db::parseConnectionText(Backend::PostgreSQL, qEnvironmentVariable("KV_TEST_PG"));
        ConnectionParams schema = server;
        schema.schema = QStringLiteral("kv_bench_%1").arg(QCoreApplication::applicationPid());
        Database(server).execute(QStringLiteral("CREATE SCHEMA %1").arg(schema.schema));
        Gerada g;
        {
            Database db(schema);
            g = geraPessoas(db, kRows, 20);
        }
        line(QStringLiteral("pg_generate_50000_ms"), g.ms);
        const ConnectionParams file = g_params;
        const Empresa naArquivo = g_empresa;
        g_params = schema;
        g_empresa = g.empresa;
        pg = openFigures(QStringLiteral("pg_"), 7);
        line(QStringLiteral("pg_filter_datetime_first_ms"), pg.dateTimeFirst);
        // The server's rows reach the program whole before the dataset copies them.
        line(QStringLiteral("pg_bytes_per_row_50000"),
             runChild(QStringLiteral("memory"), targetText(schema))[QStringLiteral("bytes_per_row")]);
        g_params = file;
        g_empresa = naArquivo;
        Database(server).execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema.schema));
    }

    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("load_average = %s\n", load.readAll().split(' ').value(0).constData());
    if (withPg) {
        std::printf("ratio pg_first_open/pg_bare = %.2f\n", pg.firstRatio);
        std::printf("ratio pg_steady_open/pg_bare = %.2f\n", pg.steadyRatio);
    }
    std::printf("ratio first_open/bare = %.2f\n", sqlite.firstRatio);
    std::printf("ratio steady_open/bare = %.2f\n", sqlite.steadyRatio);
    std::printf("filter_ms = %.2f\n", median(filter));
    std::printf("filter_datetime_first_ms = %.2f\n", sqlite.dateTimeFirst);
    std::printf("widths_ms = %.2f\n", median(widths));
    std::printf("bytes_per_row = %.1f\n", std::max(perRow50k, perRow1m));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    platform::sys::nameProcessTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (argc == 6 && qstrcmp(argv[1], "--kv-child") == 0) { // --kv-child MODE TARGET EMPRESA VAZIA
        useTarget(QString::fromLocal8Bit(argv[3]));
        g_empresa = {QByteArray(argv[4]).toInt(), QByteArray(argv[5]).toInt()};
        return child(QString::fromLatin1(argv[2]));
    }

    // The children run with the same private folders.
    QTemporaryDir dir;
    platform::sys::Paths::usePrivateFolders(dir.path());
    g_params.file = dir.filePath(QStringLiteral("pessoas.db"));
    Gerada g;
    {
        Database db(g_params);
        g = geraPessoas(db, kRows, 20);
    }
    g_empresa = g.empresa;
    const double generate50k = g.ms;
    std::printf("generated %d people in %.0f ms\n", kRows, generate50k);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (qEnvironmentVariableIsEmpty("KV_BENCH_TABLE_ONLY")) // set it to profile the table alone
        summary(dir, generate50k);
    return 0;
}
