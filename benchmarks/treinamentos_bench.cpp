// Trainings with a validity on generated companies of 1,000, 10,000 and 100,000 people
// (SQLite files, clocks pinned to 2026-03-10 14:30): three trainings and a course record per
// hired person and training (GeraTreinamentosComValidade).
//   - the renewal screen opened: its list read, ranked in Portuguese order and every row's
//     status computed, the first in the process and the steady state;
//   - a change of its filter (status, course, name in turn);
//   - the expiry report's rows: the course records read, their due dates and the filter;
//   - renewing 1,000 rows in one transaction;
// beside the bare queries of the same rows and the same updates through a plain QSqlQuery.
// The screen shows every course record, so its cost grows with the company; the figures
// name it per row too.
#include "core/udm.h"
#include "jobs/treinamento/uTreinamentos.h"
#include "jobs/treinamento/uVencimentoTreinamento.h"
#include "jobs/treinamento/ufrmRenovarTreinamento.h"
#include "platform/sys/Clock.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QDateTime kAgora(QDate(2026, 3, 10), QTime(14, 30));
constexpr int kRenovacoes = 1000;

struct Base {
    std::unique_ptr<Tdm> modulo;
    kvbench::EmpresaGerada empresa;
    kvbench::TreinamentosGerados treinamentos;
};

std::vector<Base> g_bases;
const int kTamanhos[] = {1000, 10000, 100000};

Base& base(benchmark::State& state)
{
    Base& b = g_bases[size_t(state.range(0))];
    dm = b.modulo.get();
    return b;
}

// The screen as it opens, with the status of every row read as the grid would show it.
int abreRenovacao()
{
    TfrmRenovarTreinamento tela;
    const int f = tela.cdsCursos.fieldIndex(QStringLiteral("Validade"));
    int vencidos = 0;
    for (int r = 0; r < tela.cdsCursos.recordCount(); ++r)
        vencidos += tela.cdsCursos.displayText(r, f) == treinamento::kVencido;
    return vencidos;
}

void BM_AbreRenovacao(benchmark::State& state)
{
    base(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(abreRenovacao());
}
BENCHMARK(BM_AbreRenovacao)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Status, course and name in turn, as a user narrows the list.
void BM_FiltroRenovacao(benchmark::State& state)
{
    base(state);
    TfrmRenovarTreinamento tela;
    int passo = 0;
    for (auto _ : state) {
        switch (passo++ % 4) {
        case 0: tela.rbVencidos->setChecked(true); break;
        case 1: tela.rbVencendo->setChecked(true); break;
        case 2: tela.cbCurso->setCurrentIndex(tela.cbCurso->count() - 1); break;
        default:
            tela.rbTodos->setChecked(true);
            tela.cbCurso->setCurrentIndex(0);
            break;
        }
        tela.AplicaFiltro();
        benchmark::DoNotOptimize(tela.cdsCursos.recordCount());
    }
}
BENCHMARK(BM_FiltroRenovacao)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The rows of the report "Exibir Vencidas" and "Exibir vencendo em até: 15 Dias".
void BM_LinhasRelatorio(benchmark::State& state)
{
    Base& b = base(state);
    treinamento::FiltroRelatorioVencimento filtro;
    for (auto _ : state) {
        int n = 0;
        for (const treinamento::CursoComValidade& c : treinamento::CursosComValidade(b.modulo->sqlConnMSSQL(), b.empresa.empresaId))
            n += filtro.passa(c.DataVencimento, kAgora.date());
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_LinhasRelatorio)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The rows both read, every column, in no order.
void BM_Bare(benchmark::State& state)
{
    Base& b = base(state);
    for (auto _ : state) {
        QSqlQuery q = b.modulo->sqlConnMSSQL().query(treinamento::SqlCursosComValidade(), {{"EmpresaID", b.empresa.empresaId}});
        const int colunas = q.record().count();
        int linhas = 0;
        while (q.next()) {
            for (int c = 0; c < colunas; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++linhas;
        }
        benchmark::DoNotOptimize(linhas);
    }
}
BENCHMARK(BM_Bare)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The first 1,000 course records of the company, as the renewal list would hand them.
QList<treinamento::Renovacao> milRenovacoes(Base& b, const QDate& dia)
{
    QList<treinamento::Renovacao> r;
    QSqlQuery q = b.modulo->sqlConnMSSQL().query(QStringLiteral("select CC.ColaboradorID, CC.TreinamentoID from ColaboradorCursos CC "
                                                                "join Treinamento T on T.TreinamentoID = CC.TreinamentoID "
                                                                "where T.EmpresaID = :e order by CC.ColaboradorCursosID limit %1")
                                                     .arg(kRenovacoes),
                                                 {{"e", b.empresa.empresaId}});
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toLongLong(), dia});
    return r;
}

// Each round renews the same 1,000 rows on another day; only the writing is timed.
template <class Escreve>
void renovaMil(benchmark::State& state, Escreve escreve)
{
    Base& b = base(state);
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<treinamento::Renovacao> lista = milRenovacoes(b, kAgora.date().addDays(-(k++ % 30)));
        state.ResumeTiming();
        escreve(b, lista);
    }
}

void BM_Renova(benchmark::State& state)
{
    renovaMil(state, [](Base& b, const QList<treinamento::Renovacao>& lista) {
        benchmark::DoNotOptimize(treinamento::RenovaTreinamentos(b.modulo->sqlConnMSSQL(), b.empresa.empresaId, lista));
    });
}
BENCHMARK(BM_Renova)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The same 1,000 updates by key, prepared once, in one transaction.
void BM_RenovaBare(benchmark::State& state)
{
    renovaMil(state, [](Base& b, const QList<treinamento::Renovacao>& lista) {
        auto& db = b.modulo->sqlConnMSSQL();
        platform::db::Transaction t(db);
        QSqlQuery q(db.connection());
        q.prepare(QStringLiteral("update ColaboradorCursos set DataRenovacao = ? where ColaboradorID = ? and TreinamentoID = ?"));
        for (const auto& r : lista) {
            q.bindValue(0, platform::db::Database::bindable(r.Data));
            q.bindValue(1, r.ColaboradorID);
            q.bindValue(2, r.TreinamentoID);
            q.exec();
        }
        t.commit();
    });
}
BENCHMARK(BM_RenovaBare)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    kvbench::Ambiente ambiente(argc, argv);
    kvbench::FixaRelogios(kAgora);

    double primeiraAbertura = -1;
    int linhas10k = 0;
    for (int tamanho : kTamanhos) {
        Base b;
        b.modulo = kvbench::NovoModulo<Tdm>(ambiente.banco(QStringLiteral("empresa-%1.db").arg(tamanho)));
        QElapsedTimer relogio;
        relogio.start();
        kvbench::OpcoesGerador opcoes;
        opcoes.pessoas = tamanho;
        b.empresa = kvbench::GeraEmpresa(b.modulo->sqlConnMSSQL(), opcoes);
        b.treinamentos = kvbench::GeraTreinamentosComValidade(b.modulo->sqlConnMSSQL(), b.empresa, kAgora.date());
        b.modulo->EmpresaID = b.empresa.empresaId;
        b.modulo->sqlConnMSSQL().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("empresa de %d pessoas: %d contratados, %d registros de cursos em %lld ms\n", tamanho, b.empresa.contratados,
                    b.treinamentos.cursos, relogio.elapsed());
        if (tamanho == 10000) {
            // The first opening in a fresh process, before anything is warm.
            dm = b.modulo.get();
            relogio.restart();
            abreRenovacao();
            primeiraAbertura = double(relogio.nsecsElapsed()) / 1e6;
            linhas10k = b.treinamentos.cursos;
        }
        g_bases.push_back(std::move(b));
    }

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();

    const auto ms = [&](const char* nome, int i) { return figuras.ms(std::string(nome) + "/" + std::to_string(i) + "/real_time"); };
    const char* nomes[] = {"1k", "10k", "100k"};
    figuras.tempo("renewal_open_first_10k", primeiraAbertura);
    for (int i = 0; i < 3; ++i) {
        const std::string n = nomes[i];
        figuras.tempo("renewal_open_" + n, ms("BM_AbreRenovacao", i));
        figuras.tempo("renewal_filter_" + n, ms("BM_FiltroRenovacao", i));
        figuras.tempo("expiry_report_rows_" + n, ms("BM_LinhasRelatorio", i));
        figuras.tempo("bare_query_" + n, ms("BM_Bare", i));
        figuras.razao("renewal_open/bare_" + n, ms("BM_AbreRenovacao", i), ms("BM_Bare", i));
        figuras.razao("expiry_report_rows/bare_" + n, ms("BM_LinhasRelatorio", i), ms("BM_Bare", i));
    }
    figuras.tempo("renew_1000_rows_10k", ms("BM_Renova", 1));
    figuras.tempo("bare_update_1000_rows_10k", ms("BM_RenovaBare", 1));
    figuras.razao("renew_1000/bare_update", ms("BM_Renova", 1), ms("BM_RenovaBare", 1));
    figuras.razao("renewal_open_100k_over_10k", ms("BM_AbreRenovacao", 2), ms("BM_AbreRenovacao", 1));
    if (linhas10k > 0 && ms("BM_AbreRenovacao", 1) > 0)
        std::printf("renewal_open_10k_us_per_row = %.2f\n", ms("BM_AbreRenovacao", 1) * 1000.0 / linhas10k);
    figuras.imprime();
    dm = nullptr;
    g_bases.clear();
    return 0;
}
