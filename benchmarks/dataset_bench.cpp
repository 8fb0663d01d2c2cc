// 50,000 people (10 columns) from SQLite: the bare QSqlQuery loop against opening a
// DataSet and making its grid model ready, then filtering by a text and sorting.
#include "platform/db/DataSet.h"
#include "platform/ui/Grid.h"

#include <benchmark/benchmark.h>

#include <QApplication>

using platform::db::DataSet;
using platform::db::Database;
using platform::db::FieldType;

namespace {

constexpr int kRows = 50000;
const QString kSelect = QStringLiteral("SELECT PessoaID, EmpresaID, Nome, Cidade, Email, Nascimento, Admissao, "
                                       "Salario, Ativo, Observacao FROM Pessoa WHERE EmpresaID = :EmpresaID");

Database& database()
{
    static Database* db = [] {
        platform::db::ConnectionParams p;
        p.file = QStringLiteral(":memory:");
        auto* d = new Database(p);
        d->execute(d->dialect().expand(QStringLiteral(
            "CREATE TABLE Pessoa (PessoaID {{KEY}}, EmpresaID INTEGER, Nome VARCHAR(80), Cidade VARCHAR(80), "
            "Email VARCHAR(120), Nascimento {{DATETIME}}, Admissao {{DATETIME}}, Salario {{FLOAT}}, Ativo SMALLINT, "
            "Observacao VARCHAR(200))")));
        const QStringList first = {"João", "Maria", "José", "Ana", "Álvaro", "Luísa", "Pedro", "Cecília", "Márcio", "Beatriz"};
        const QStringList last = {"Silva", "Souza", "Conceição", "Araújo", "Pereira", "Gonçalves", "Lima", "Ribeiro"};
        const QStringList cities = {"São Paulo", "Maringá", "Curitiba", "Belém", "Goiânia", "Florianópolis"};
        platform::db::Transaction tx(*d);
        for (int i = 0; i < kRows; ++i)
            d->execute(QStringLiteral("INSERT INTO Pessoa (EmpresaID, Nome, Cidade, Email, Nascimento, Admissao, Salario, "
                                      "Ativo, Observacao) VALUES (1, :n, :c, :e, :d, :a, :s, :at, :o)"),
                       {{"n", QStringLiteral("%1 %2 %3").arg(first[i % 10], last[(i / 10) % 8]).arg(i)},
                        {"c", cities[i % 6]},
                        {"e", QStringLiteral("pessoa%1@empresa.com.br").arg(i)},
                        {"d", QDate(1960, 1, 1).addDays(i % 15000)},
                        {"a", QDateTime(QDate(2010, 1, 1).addDays(i % 5000), QTime(8, 0))},
                        {"s", 1500.0 + (i % 997) * 7.5},
                        {"at", i % 5 ? 1 : 0},
                        {"o", QStringLiteral("Observação da pessoa %1").arg(i)}});
        tx.commit();
        return d;
    }();
    return *db;
}

std::unique_ptr<DataSet> pessoas()
{
    auto ds = std::make_unique<DataSet>(database());
    ds->setCommandText(kSelect);
    ds->setParam(QStringLiteral("EmpresaID"), 1);
    ds->addField(QStringLiteral("Nascimento"), FieldType::Date);
    ds->addField(QStringLiteral("Admissao"), FieldType::DateTime);
    ds->addInternalField(QStringLiteral("icalcSelecionado"));
    return ds;
}

void BM_BareQueryLoop(benchmark::State& state)
{
    Database& db = database();
    for (auto _ : state) {
        QSqlQuery q = db.query(kSelect, {{"EmpresaID", 1}});
        int n = 0;
        while (q.next()) {
            for (int c = 0; c < 10; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        if (n != kRows)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_BareQueryLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DataSetOpen(benchmark::State& state)
{
    database();
    for (auto _ : state) {
        auto ds = pessoas();
        ds->open();
        benchmark::DoNotOptimize(ds->recordCount());
    }
}
BENCHMARK(BM_DataSetOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DataSetOpenAndGridModel(benchmark::State& state)
{
    database();
    for (auto _ : state) {
        auto ds = pessoas();
        platform::ui::Grid grid;
        ds->open();
        grid.setDataSet(ds.get());
        benchmark::DoNotOptimize(grid.dataSetModel()->index(0, 2).data());
        if (grid.dataSetModel()->rowCount() != kRows)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_DataSetOpenAndGridModel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterByText(benchmark::State& state)
{
    auto ds = pessoas();
    ds->open();
    const QStringList fields = {QStringLiteral("Nome"), QStringLiteral("Cidade")};
    bool flip = false;
    for (auto _ : state) {
        ds->setTextFilter(fields, flip ? QStringLiteral("CONCEICAO") : QStringLiteral("maringa"));
        flip = !flip;
        benchmark::DoNotOptimize(ds->recordCount());
    }
}
BENCHMARK(BM_FilterByText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SortByName(benchmark::State& state)
{
    auto ds = pessoas();
    ds->open();
    bool ascending = true;
    for (auto _ : state) {
        ds->sortBy(QStringLiteral("Nome"), ascending);
        ascending = !ascending;
    }
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SortByDate(benchmark::State& state)
{
    auto ds = pessoas();
    ds->open();
    bool ascending = true;
    for (auto _ : state) {
        ds->sortBy(QStringLiteral("Nascimento"), ascending);
        ascending = !ascending;
    }
}
BENCHMARK(BM_SortByDate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SortByDateTime(benchmark::State& state)
{
    auto ds = pessoas();
    ds->open();
    bool ascending = true;
    for (auto _ : state) {
        ds->sortBy(QStringLiteral("Admissao"), ascending);
        ascending = !ascending;
    }
}
BENCHMARK(BM_SortByDateTime)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
