// The month calendar on the generated company at 1,000, 10,000 and 100,000 people (SQLite
// file, generated once and kept: support/BancoEmCache.h), clocks pinned to 10 March 2026. Beside the generated people, periods and trial periods, every third
// hired person gets a driving licence expiring in 2025-2027, every tenth a loan of twelve
// monthly instalments from January 2026, every second a vacation portion in 2026 and every
// hired person a career-plan step ending 6 to 60 months after admission; then the generator's
// year of occurrences, exams, holidays and trainings (GeraAnoDeEventos).
//   - month_build: a month of the whole company (every branch chosen) on the calendar shown
//     at 1280x720: the events of the 42 days read and every cell filled (CarregaDados and
//     MontaCalendario) — the first in the process and the median of the steady state;
//   - month_queries: the shared queries alone (CarregaEventos for the 42 days, the chosen
//     people kept as the calendar keeps them), against the
//     same statements replayed through SQLite's C API (support/ComandosGravados.h);
//   - day_list: the list of all events of one busy day (TfrmCalendarioVerTudo).
#include "core/calendario/uEventosCalendario.h"
#include "core/calendario/ufraCalendario.h"
#include "core/calendario/ufrmCalendario.h"
#include "core/calendario/ufrmCalendarioVerTudo.h"
#include "core/udm.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Paths.h"
#include "support/Ambiente.h"
#include "support/BancoEmCache.h"
#include "support/ComandosGravados.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"
#include "support/Tamanhos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>

namespace {

kvbench::EmpresaGerada g_empresa;
TfrmCalendario* g_form = nullptr;
const QDate kMes(2026, 3, 10);

platform::db::Database& banco() { return dm->sqlConnMSSQL(); }

QList<int> todasAsFiliais() { return QList<int>{g_empresa.empresaId} + g_empresa.filiais; }

// The further rows of the event kinds, in one transaction.
void geraEventos()
{
    platform::db::Transaction t(banco());
    QRandomGenerator rnd(29);
    QList<std::pair<int, int>> contratados;   // person, open period
    {
        QSqlQuery q = banco().query(QStringLiteral("select ColaboradorID, ColaboradorAdmissaoRescisaoID from ColaboradorAdmissaoRescisao "
                                                   "where EmpresaID = :e and DataRescisao is null order by ColaboradorID"),
                                    {{"e", g_empresa.empresaId}});
        while (q.next())
            contratados.append({q.value(0).toInt(), q.value(1).toInt()});
    }
    QList<qint64> etapas;
    for (int titulo : g_empresa.titulos)
        for (int mesFim = 6; mesFim <= 60; mesFim += 18)
            etapas << banco().insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                                {{"TituloID", titulo}, {"Titulo", QStringLiteral("Nível %1").arg(mesFim)},
                                                 {"Mes", mesFim - 6}, {"MesFim", mesFim}, {"Ordem", 1}});
    const auto dia = [&rnd](int de, int ate) {
        return QDate(de, 1, 1).addDays(rnd.bounded(int(QDate(de, 1, 1).daysTo(QDate(ate, 12, 31)))));
    };
    int i = 0;
    for (const auto& [pessoa, periodo] : contratados) {
        banco().execute(QStringLiteral("update Colaborador set TituloPlanoCarreiraID = :t where ColaboradorID = :c"),
                        {{"t", etapas[i % etapas.size()]}, {"c", pessoa}});
        if (i % 3 == 0)
            banco().execute(QStringLiteral("insert into ColaboradorDocumento (ColaboradorID, CNHValidade) values (:c, :d)"),
                            {{"c", pessoa}, {"d", dia(2025, 2027)}});
        if (i % 10 == 0) {
            const qint64 e = banco().insertReturningId(QStringLiteral("Emprestimo"), QStringLiteral("EmprestimoID"),
                                                       {{"EmpresaID", g_empresa.empresaId}, {"ColaboradorID", pessoa},
                                                        {"Titulo", QStringLiteral("Empréstimo %1").arg(i)}});
            const int diaVencimento = 1 + rnd.bounded(28);
            for (int m = 1; m <= 12; ++m)
                banco().execute(QStringLiteral("insert into EmprestimoParcela (EmprestimoID, Descricao, Valor, DataVencimento) "
                                               "values (:e, :d, '350.25', :v)"),
                                {{"e", e}, {"d", QStringLiteral("Parcela %1/12").arg(m)}, {"v", QDate(2026, m, diaVencimento)}});
        }
        if (i % 2 == 0) {
            const QDate saida = dia(2026, 2026);
            const qint64 f = banco().insertReturningId(
                QStringLiteral("ColaboradorFerias"), QStringLiteral("ColaboradorFeriasID"),
                {{"ColaboradorID", pessoa}, {"PeriodoAquisitivoInicio", saida.addYears(-2)},
                 {"PeriodoAquisitivoFim", saida.addYears(-1).addDays(-1)}, {"DataSistema", saida.addYears(-1)}});
            banco().execute(QStringLiteral("insert into ColaboradorFeriasGozo (ColaboradorFeriasID, DiasAbonoPecuniario, AbonoPecuniario, "
                                           "DiasDescontar, DiasConceder, PeriodoGozoInicio, PeriodoGozoFim, DataRetorno, DataEmissao, "
                                           "DataPagamento) values (:f, 0, 0, 0, 20, :s, :fim, :r, :s, :s)"),
                            {{"f", f}, {"s", saida}, {"fim", saida.addDays(19)}, {"r", saida.addDays(20)}});
        }
        ++i;
    }
    t.commit();
}

void monta()
{
    g_form->CarregaDados();
    g_form->MontaCalendario();
}

FiltroEventos filtroDoMes()
{
    FiltroEventos f;
    f.EmpresaID = g_empresa.empresaId;
    f.Filiais = todasAsFiliais();
    f.Inicio = TfrmCalendario::PrimeiroDiaGrade(kMes);
    f.Fim = f.Inicio.addDays(41);
    const QList<TipoEvento> todos = TodosTiposEvento();
    f.Tipos = QSet<TipoEvento>(todos.begin(), todos.end());
    f.Tipos.remove(TipoEvento::Treinamento);   // the day's list only
    // The chosen people as the calendar keeps them while its branches stay.
    static std::shared_ptr<const PessoasDoCalendario> pessoas;
    if (!pessoas)
        pessoas = PessoasDoCalendario::Carrega(banco(), f.EmpresaID, f.Filiais);
    f.Pessoas = pessoas;
    f.PrimeirosPorDia = g_form->PrimeirosPorDia();   // as the month shown reads them
    return f;
}

void BM_MontaMes(benchmark::State& state)
{
    for (auto _ : state)
        monta();
}
BENCHMARK(BM_MontaMes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ConsultasMes(benchmark::State& state)
{
    const FiltroEventos f = filtroDoMes();
    for (auto _ : state)
        benchmark::DoNotOptimize(CarregaEventos(banco(), f).size());
}
BENCHMARK(BM_ConsultasMes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The statements of CarregaEventos for the month, replayed through SQLite's C API.
kvbench::Reexecucao* g_bare = nullptr;

void BM_Bare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_bare->executa());
}
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ListaDoDia(benchmark::State& state)
{
    for (auto _ : state) {
        TfrmCalendarioVerTudo dia(nullptr, kMes);
        benchmark::DoNotOptimize(dia.pgcEventos->count());
    }
}
BENCHMARK(BM_ListaDoDia)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (kvbench::TamanhoDoProcesso() == 0)
        return kvbench::ExecutaTamanhos(argc, argv);
    kvbench::Ambiente ambiente(argc, argv);
    const int pessoas = kvbench::TamanhoDoProcesso();
    const QDateTime agora(kMes, QTime(14, 30));
    platform::sys::Clock::pinLocal(agora);
    platform::sys::Clock::pinServer(agora);

    platform::db::ConnectionParams principal;
    principal.file = ambiente.casa.filePath(QStringLiteral("empresa.db"));
    platform::db::ConnectionParams site;
    site.file = QStringLiteral(":memory:");
    const kvbench::BancoEmCache cache(QStringLiteral("calendario"), pessoas, __FILE__);
    const bool guardado = cache.copiaPara(principal.file, g_empresa);
    Tdm modulo(std::make_unique<platform::db::Database>(principal), std::make_unique<platform::db::Database>(site));
    QElapsedTimer relogio;
    relogio.start();
    if (!guardado) {
        kvbench::OpcoesGerador opcoes;
        opcoes.pessoas = pessoas;
        g_empresa = kvbench::GeraEmpresa(modulo.sqlConnMSSQL(), opcoes);
        modulo.EmpresaID = g_empresa.empresaId;
        geraEventos();
        // The year of occurrences, exams (renewed), holidays and trainings the dashboard's benchmark uses too.
        const kvbench::AnoGerado ano = kvbench::GeraAnoDeEventos(modulo.sqlConnMSSQL(), g_empresa, kMes);
        std::printf("ano gerado: %d ocorrências, %d exames, %d datas de treinamento; fora do esquema: %s\n", ano.ocorrencias,
                    ano.exames, ano.datasTreinamento, qPrintable(ano.ausentes.join(QStringLiteral(", "))));
        banco().execute(QStringLiteral("analyze"));
        banco().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("empresa gerada com os eventos: %d contratados em %lld ms\n", g_empresa.contratados, relogio.elapsed());
        cache.guarda(principal.file, g_empresa);
    }
    modulo.EmpresaID = g_empresa.empresaId;
    modulo.NomeFantasia = QStringLiteral("Empresa Gerada");

    TfrmCalendario form;
    g_form = &form;
    form.setWindowState(Qt::WindowNoState);
    form.resize(1280, 720);
    form.show();
    QApplication::processEvents();
    form.tmrResizeTimer();
    QList<FilialEscolhida> filiais;
    for (int id : todasAsFiliais())
        filiais.append({id, QString::number(id)});
    form.RecebeFiliais(filiais);
    relogio.restart();
    monta();
    const double primeiro = double(relogio.nsecsElapsed()) / 1e6;
    int eventos = 0, tiles = 0;
    for (TfraCalendario* c : form.Dias()) {
        eventos += c->Total();
        tiles += int(c->Tiles().size());
    }
    std::printf("mês de março de 2026, toda a empresa: %d eventos nas 42 células, %d tiles visíveis\n", eventos, tiles);

    // The month's statements, recorded once for the replay.
    std::unique_ptr<kvbench::Reexecucao> bare;
    {
        kvbench::ComandosGravados gravacao(banco());
        benchmark::DoNotOptimize(CarregaEventos(banco(), filtroDoMes()).size());
        gravacao.para();
        bare = std::make_unique<kvbench::Reexecucao>(principal.file, gravacao.comandos());
        std::printf("consultas do mês: %lld comandos, %d linhas lidas\n", qint64(gravacao.comandos().size()), bare->executa());
        g_bare = bare.get();
    }

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();

    figuras.tempo("month_build_first", primeiro);
    figuras.tempo("month_build", figuras.ms("BM_MontaMes/real_time"));
    figuras.tempo("month_queries", figuras.ms("BM_ConsultasMes/real_time"));
    figuras.tempo("bare_queries", figuras.ms("BM_Bare/real_time"));
    figuras.razao("month_queries/bare", figuras.ms("BM_ConsultasMes/real_time"), figuras.ms("BM_Bare/real_time"));
    figuras.razao("month_build/bare", figuras.ms("BM_MontaMes/real_time"), figuras.ms("BM_Bare/real_time"));
    figuras.tempo("day_list", figuras.ms("BM_ListaDoDia/real_time"));
    figuras.imprime();
    form.hide();
    g_form = nullptr;
    return 0;
}
