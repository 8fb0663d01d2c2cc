// The month calendar on the generated company of 10,000 people (SQLite file), clocks pinned
// to 10 March 2026. Beside the generated people, periods and trial periods, every third
// hired person gets a driving licence expiring in 2025-2027, every tenth a loan of twelve
// monthly instalments from January 2026, every second a vacation portion in 2026 and every
// hired person a career-plan step ending 6 to 60 months after admission; then the generator's
// year of occurrences, exams, holidays and trainings (GeraAnoDeEventos).
//   - month_build: a month of the whole company (every branch chosen) on the calendar shown
//     at 1280x720: the events of the 42 days read and every cell filled (CarregaDados and
//     MontaCalendario) — the first in the process and the median of the steady state;
//   - month_queries: the shared queries alone (CarregaEventos for the 42 days), against the
//     bare queries that read the same rows with QSqlQuery and do nothing with them;
//   - day_list: the list of all events of one busy day (TfrmCalendarioVerTudo).
#include "core/calendario/uEventosCalendario.h"
#include "core/calendario/ufraCalendario.h"
#include "core/calendario/ufrmCalendario.h"
#include "core/calendario/ufrmCalendarioVerTudo.h"
#include "core/udm.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Paths.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"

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

// The same rows read with plain queries, values fetched and dropped.
void BM_Bare(benchmark::State& state)
{
    const FiltroEventos f = filtroDoMes();
    QStringList nomes;
    platform::db::Params p{{"EmpresaID", g_empresa.empresaId}, {"Inicio", f.Inicio}, {"FimMais", f.Fim.addDays(1)}};
    for (int i = 0; i < f.Filiais.size(); ++i) {
        nomes << QStringLiteral(":F%1").arg(i);
        p.insert(nomes.last(), f.Filiais[i]);
    }
    const QString filial = QStringLiteral(" and coalesce(c.EmpresaIDFilial, c.EmpresaID) in (%1)").arg(nomes.join(QLatin1Char(',')));
    const QString contratado = QStringLiteral(" and c.ColaboradorID in (select a2.ColaboradorID from ColaboradorAdmissaoRescisao a2 "
                                              "where a2.EmpresaID = :EmpresaID and a2.DataRescisao is null)");
    const QStringList sqls = {
        QStringLiteral("select c.ColaboradorID, c.Nome, c.DataNascimento from Colaborador c where c.EmpresaID = :EmpresaID "
                       "and c.DataNascimento is not null") + contratado + filial,
        QStringLiteral("select c.ColaboradorID, c.Nome, a.DataAdmissao from Colaborador c join ColaboradorAdmissaoRescisao a "
                       "on a.ColaboradorID = c.ColaboradorID where c.EmpresaID = :EmpresaID and a.EmpresaID = :EmpresaID "
                       "and a.DataRescisao is null and a.DataAdmissao is not null") + filial,
        QStringLiteral("select c.ColaboradorID, c.Nome, a.DataAdmissao, p.MesFim, p.Titulo, t.Titulo from Colaborador c "
                       "join ColaboradorAdmissaoRescisao a on a.ColaboradorID = c.ColaboradorID "
                       "join TituloPlanoCarreira p on p.TituloPlanoCarreiraID = c.TituloPlanoCarreiraID "
                       "join Titulo t on t.TituloID = p.TituloID where c.EmpresaID = :EmpresaID and a.EmpresaID = :EmpresaID "
                       "and a.DataRescisao is null and a.DataAdmissao is not null and p.MesFim is not null"),
        QStringLiteral("select p.EmprestimoParcelaID, p.DataVencimento, e.Titulo, c.ColaboradorID, c.Nome from EmprestimoParcela p "
                       "join Emprestimo e on e.EmprestimoID = p.EmprestimoID join Colaborador c on c.ColaboradorID = e.ColaboradorID "
                       "where e.EmpresaID = :EmpresaID and c.EmpresaID = :EmpresaID and p.DataVencimento >= :Inicio "
                       "and p.DataVencimento < :FimMais") + filial,
        QStringLiteral("select x.CARExperienciaID, x.DataInicio, x.DataTermino, c.ColaboradorID, c.Nome from ColaboradorAdmissaoRescisaoExp x "
                       "join ColaboradorAdmissaoRescisao a on a.ColaboradorAdmissaoRescisaoID = x.ColaboradorAdmissaoRescisaoID "
                       "join Colaborador c on c.ColaboradorID = a.ColaboradorID where a.EmpresaID = :EmpresaID and c.EmpresaID = :EmpresaID "
                       "and a.DataRescisao is null and x.DataTermino >= :Inicio and x.DataTermino < :FimMais") + filial,
        QStringLiteral("select g.ColaboradorFeriasGozoID, g.PeriodoGozoInicio, c.ColaboradorID, c.Nome from ColaboradorFeriasGozo g "
                       "join ColaboradorFerias f on f.ColaboradorFeriasID = g.ColaboradorFeriasID join Colaborador c on c.ColaboradorID = f.ColaboradorID "
                       "where c.EmpresaID = :EmpresaID and g.PeriodoGozoInicio >= :Inicio and g.PeriodoGozoInicio < :FimMais") + filial,
        QStringLiteral("select g.ColaboradorFeriasGozoID, g.DataRetorno, c.ColaboradorID, c.Nome from ColaboradorFeriasGozo g "
                       "join ColaboradorFerias f on f.ColaboradorFeriasID = g.ColaboradorFeriasID join Colaborador c on c.ColaboradorID = f.ColaboradorID "
                       "where c.EmpresaID = :EmpresaID and g.DataRetorno >= :Inicio and g.DataRetorno < :FimMais") + filial,
        QStringLiteral("select o.ColaboradorOcorrenciaID, o.DataOcorrencia, o.Ocorrencia, c.ColaboradorID, c.Nome "
                       "from ColaboradorOcorrencia o join Colaborador c on c.ColaboradorID = o.ColaboradorID "
                       "where c.EmpresaID = :EmpresaID and o.DataOcorrencia >= :Inicio and o.DataOcorrencia < :FimMais") + filial,
        QStringLiteral("select f.FeriadoID, f.Data, f.Feriado, f.Obs, f.Tipo from Feriado f where f.EmpresaID = :EmpresaID "
                       "and f.Data >= :Inicio and f.Data < :FimMais and (f.Tipo = 'N' or (f.Tipo = 'E' and f.EstadoID in "
                       "(select e.EstadoID from Empresa e where e.EmpresaID in (%1))) or (f.Tipo = 'M' and f.CidadeID in "
                       "(select e.CidadeID from Empresa e where e.EmpresaID in (%1))))").arg(nomes.join(QLatin1Char(','))),
        QStringLiteral("select x.MedicinaOcupacionalExamID, x.DataRealizado, m.DiasValidade, m.Titulo, c.ColaboradorID, c.Nome "
                       "from MedicinaOcupacionalExam x join MedicinaOcupacional m on m.MedicinaOcupacionalID = x.MedicinaOcupacionalID "
                       "join Colaborador c on c.ColaboradorID = x.ColaboradorID where m.EmpresaID = :EmpresaID "
                       "and c.EmpresaID = :EmpresaID and m.DiasValidade > 0 and x.DataRealizado is not null "
                       "and x.DataRealizado < :FimMais and %1 <= m.DiasValidade and %2 > m.DiasValidade")
                .arg(banco().dialect().daysBetween(QStringLiteral("x.DataRealizado"), QStringLiteral(":Inicio")),
                     banco().dialect().daysBetween(QStringLiteral("x.DataRealizado"), QStringLiteral(":FimMais"))) + filial,
        QStringLiteral("select d.ColaboradorDocumentoID, d.CNHValidade, c.ColaboradorID, c.Nome from ColaboradorDocumento d "
                       "join Colaborador c on c.ColaboradorID = d.ColaboradorID where c.EmpresaID = :EmpresaID "
                       "and d.CNHValidade >= :Inicio and d.CNHValidade < :FimMais") + contratado + filial,
    };
    for (auto _ : state) {
        int linhas = 0;
        for (const QString& sql : sqls) {
            QSqlQuery q = banco().query(sql, p);
            const int colunas = q.record().count();
            while (q.next()) {
                for (int c = 0; c < colunas; ++c)
                    benchmark::DoNotOptimize(q.value(c));
                ++linhas;
            }
        }
        benchmark::DoNotOptimize(linhas);
    }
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
    kvbench::Ambiente ambiente(argc, argv);
    const QDateTime agora(kMes, QTime(14, 30));
    platform::sys::Clock::pinLocal(agora);
    platform::sys::Clock::pinServer(agora);

    platform::db::ConnectionParams principal;
    principal.file = ambiente.casa.filePath(QStringLiteral("empresa.db"));
    platform::db::ConnectionParams site;
    site.file = QStringLiteral(":memory:");
    Tdm modulo(std::make_unique<platform::db::Database>(principal), std::make_unique<platform::db::Database>(site));
    QElapsedTimer relogio;
    relogio.start();
    g_empresa = kvbench::GeraEmpresa(modulo.sqlConnMSSQL());
    modulo.EmpresaID = g_empresa.empresaId;
    modulo.NomeFantasia = QStringLiteral("Empresa Gerada");
    geraEventos();
    // The year of occurrences, exams (renewed), holidays and trainings the dashboard's benchmark uses too.
    const kvbench::AnoGerado ano = kvbench::GeraAnoDeEventos(modulo.sqlConnMSSQL(), g_empresa, kMes);
    std::printf("ano gerado: %d ocorrências, %d exames, %d datas de treinamento; fora do esquema: %s\n", ano.ocorrencias,
                ano.exames, ano.datasTreinamento,
                qPrintable(ano.ausentes.join(QStringLiteral(", "))));
    banco().execute(QStringLiteral("analyze"));
    banco().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::printf("empresa gerada com os eventos: %d contratados em %lld ms\n", g_empresa.contratados, relogio.elapsed());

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
        eventos += int(c->Eventos().size());
        tiles += int(c->Tiles().size());
    }
    std::printf("mês de março de 2026, toda a empresa: %d eventos nas 42 células, %d tiles visíveis\n", eventos, tiles);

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
