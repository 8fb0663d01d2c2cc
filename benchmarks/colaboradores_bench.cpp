// The employee record on the generated company at 1,000, 10,000 and 100,000 people (SQLite
// file): opening the form on its list, switching the status, filtering by a name, each
// against bare queries of what the list shows (the people of the status, every column of
// their record, and their latest work-card update) read with a plain QSqlQuery loop. Each
// figure is the median of five runs, so that one slow moment of a shared machine does not
// make it.
#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "core/udm.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/sys/Paths.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"
#include "support/Tamanhos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

kvbench::EmpresaGerada g_empresa;
const QString kFiltro = QStringLiteral("silva");

// Reads every column of every row, as a form's list would, and answers the row count.
int leTudo(const QString& sql, const platform::db::Params& params)
{
    QSqlQuery q = dm->sqlConnMSSQL().query(sql, params);
    const int colunas = q.record().count();
    int linhas = 0;
    while (q.next()) {
        for (int c = 0; c < colunas; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++linhas;
    }
    return linhas;
}

int esperados(SituacaoColaborador s)
{
    switch (s) {
    case SituacaoColaborador::Contratados: return g_empresa.contratados;
    case SituacaoColaborador::Demitidos: return g_empresa.demitidos;
    case SituacaoColaborador::ProcessoSelecao: return g_empresa.candidatos;
    }
    return -1;
}

// The people of a status as the list shows them, written here: hired (an open period),
// dismissed (periods, all closed), candidates (none); rejected people are not listed.
QString sqlBare(SituacaoColaborador s, const QString& mais = QString())
{
    const QString aberto = QStringLiteral("exists (select 1 from ColaboradorAdmissaoRescisao P where P.ColaboradorID = C.ColaboradorID "
                                          "and P.EmpresaID = :EmpresaID and P.DataAdmissao is not null and P.DataRescisao is null)");
    const QString algum = QStringLiteral("exists (select 1 from ColaboradorAdmissaoRescisao P where P.ColaboradorID = C.ColaboradorID "
                                         "and P.EmpresaID = :EmpresaID)");
    QString condicao;
    switch (s) {
    case SituacaoColaborador::Contratados: condicao = aberto; break;
    case SituacaoColaborador::Demitidos: condicao = algum + QStringLiteral(" and not ") + aberto; break;
    case SituacaoColaborador::ProcessoSelecao: condicao = QStringLiteral("not ") + algum; break;
    }
    return QStringLiteral("select C.* from Colaborador C where C.EmpresaID = :EmpresaID and coalesce(C.Rejeitado, 0) = 0 and ")
        + condicao + mais + QStringLiteral(" order by C.Nome");
}

// The list's people and the date of their latest work-card update.
int leLista(SituacaoColaborador s, const QString& mais = QString(), const platform::db::Params& extra = {})
{
    platform::db::Params p{{"EmpresaID", g_empresa.empresaId}};
    p.insert(extra);
    const int linhas = leTudo(sqlBare(s, mais), p);
    leTudo(QStringLiteral("select ColaboradorID, max(DataAtualizacao) from ColaboradorCarteiraAtualizacao "
                          "where EmpresaID = :EmpresaID group by ColaboradorID"),
           {{"EmpresaID", g_empresa.empresaId}});
    return linhas;
}

void BM_Bare(benchmark::State& state)
{
    const auto s = SituacaoColaborador(state.range(0));
    for (auto _ : state)
        if (leLista(s) != esperados(s))
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_Bare)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The same rows as the name filter shows.
void BM_BareFiltro(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(leLista(SituacaoColaborador::Contratados, QStringLiteral(" and C.Nome like :Nome"),
                                         {{"Nome", QStringLiteral("%silva%")}}));
}
BENCHMARK(BM_BareFiltro)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// What the user waits for: the form made, its list read and shown.
void BM_AbreLista(benchmark::State& state)
{
    for (auto _ : state) {
        auto* form = new TfrmColaboradores();
        form->show();
        QApplication::processEvents();
        if (form->cdsPadrao.recordCount() != g_empresa.contratados)
            state.SkipWithError("wrong row count");
        state.PauseTiming();
        delete form;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbreLista)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TrocaSituacao(benchmark::State& state)
{
    const auto s = SituacaoColaborador(state.range(0));
    const auto outra = s == SituacaoColaborador::ProcessoSelecao ? SituacaoColaborador::Demitidos : SituacaoColaborador::ProcessoSelecao;
    auto form = std::make_unique<TfrmColaboradores>();
    form->show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        form->rdg_Selecionado->button(int(outra))->click();
        QApplication::processEvents();
        state.ResumeTiming();
        form->rdg_Selecionado->button(int(s))->click();
        QApplication::processEvents();
        if (form->cdsPadrao.recordCount() != esperados(s))
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_TrocaSituacao)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FiltraNome(benchmark::State& state)
{
    auto form = std::make_unique<TfrmColaboradores>();
    form->show();
    form->rdnFiltrar->click();
    QApplication::processEvents();
    for (auto _ : state) {
        form->edtFiltro->setText(kFiltro);
        QApplication::processEvents();
        benchmark::DoNotOptimize(form->cdsPadrao.recordCount());
        state.PauseTiming();
        form->edtFiltro->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FiltraNome)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (kvbench::TamanhoDoProcesso() == 0)
        return kvbench::ExecutaTamanhos(argc, argv);
    kvbench::Ambiente ambiente(argc, argv);

    const auto modulo = kvbench::NovoModulo<Tdm>(ambiente.banco(QStringLiteral("empresa.db")));
    QElapsedTimer relogio;
    relogio.start();
    kvbench::OpcoesGerador opcoes;
    opcoes.pessoas = kvbench::TamanhoDoProcesso();
    g_empresa = kvbench::GeraEmpresa(modulo->sqlConnMSSQL(), opcoes);
    std::printf("empresa gerada: %d contratados, %d demitidos, %d candidatos, %d rejeitados, %d períodos em %lld ms\n",
                g_empresa.contratados, g_empresa.demitidos, g_empresa.candidatos, g_empresa.rejeitados,
                g_empresa.periodos, relogio.elapsed());
    // A database at rest: the generated pages written back from the log into the file.
    modulo->sqlConnMSSQL().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    modulo->EmpresaID = g_empresa.empresaId;
    AbreDataSetEmpresa(modulo->cdsTitulo, g_empresa.empresaId);

    // The first opening in a fresh process, before anything is warm.
    relogio.restart();
    {
        TfrmColaboradores primeiro;
        primeiro.show();
        QApplication::processEvents();
    }
    const double primeiraAbertura = double(relogio.nsecsElapsed()) / 1e6;

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();

    const double bare = figuras.ms("BM_Bare/0/real_time");
    figuras.tempo("bare_hired", bare);
    figuras.tempo("open_list_first", primeiraAbertura);
    figuras.tempo("open_list", figuras.ms("BM_AbreLista/real_time"));
    figuras.razao("open_list/bare", figuras.ms("BM_AbreLista/real_time"), bare);
    const char* nomes[] = {"hired", "dismissed", "candidates"};
    for (int s = 0; s < 3; ++s) {
        const auto texto = [s](const char* formato, const char* nome) {
            char out[80];
            std::snprintf(out, sizeof out, formato, nome, s);
            return std::string(out);
        };
        const double troca = figuras.ms(texto("%sTrocaSituacao/%d/real_time", "BM_"));
        figuras.tempo(texto("switch_to_%s", nomes[s]), troca);
        figuras.razao(texto("switch_to_%s/bare", nomes[s]), troca, figuras.ms(texto("%sBare/%d/real_time", "BM_")));
    }
    figuras.tempo("filter_name", figuras.ms("BM_FiltraNome/real_time"));
    figuras.tempo("bare_filter_name", figuras.ms("BM_BareFiltro/real_time"));
    figuras.razao("filter_name/bare", figuras.ms("BM_FiltraNome/real_time"), figuras.ms("BM_BareFiltro/real_time"));
    figuras.imprime();
    return 0;
}
