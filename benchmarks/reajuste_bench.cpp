// The collective salary adjustment on the generated company at 1,000, 10,000 and 100,000
// people (SQLite file, generated once and kept: support/BancoEmCache.h), clocks pinned to
// 2026-03-10. Beside the generator's people and teams (GeraAnoDeEventos), every second hired
// person has an adjustment of last year and every fifth one of this year.
//   - open_form: TfrmReajusteSalarial made and shown, as the user waits for it (the first in
//     the process and the median of the steady state);
//   - load: the engine's list alone (ReajusteSalarial::Carrega);
//   - bare: what the grid shows read by plain queries (the hired people with job title and
//     step, their open period, their adjustments, their teams), values fetched and dropped;
//   - simulate: a 5 % adjustment simulated on every row (in memory).
#include "core/udm.h"
#include "employees/reajuste/ReajusteSalarial.h"
#include "employees/reajuste/ufrmReajusteSalarial.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"
#include "support/Ambiente.h"
#include "support/BancoEmCache.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"
#include "support/Tamanhos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

namespace {

kvbench::EmpresaGerada g_empresa;
const QDate kHoje(2026, 3, 10);

platform::db::Database& banco() { return dm->sqlConnMSSQL(); }

// Adjustments for the hired people, written in one transaction.
int geraReajustes()
{
    platform::db::Transaction t(banco());
    QList<std::pair<int, int>> contratados;
    {
        QSqlQuery q = banco().query(QStringLiteral("select ColaboradorID, ColaboradorAdmissaoRescisaoID from ColaboradorAdmissaoRescisao "
                                                   "where EmpresaID = :e and DataRescisao is null order by ColaboradorID"),
                                    {{"e", g_empresa.empresaId}});
        while (q.next())
            contratados.append({q.value(0).toInt(), q.value(1).toInt()});
    }
    QSqlQuery ins(banco().connection());
    ins.prepare(QStringLiteral("insert into ColaboradorReajuste (EmpresaID, ColaboradorID, ColaboradorAdmissaoRescisaoID, "
                               "SalarioAnterior, PorcentReajuste, TipoAnterior, TipoPosterior, SalarioPosterior, Motivo, "
                               "DataReajuste) values (?, ?, ?, '2000', ?, 'M', 'M', '2100', ?, ?)"));
    int n = 0;
    const auto insere = [&](int pessoa, int periodo, const char* porcento, const char* motivo, const QDate& data) {
        const QVariantList valores{g_empresa.empresaId, pessoa, periodo, QString::fromLatin1(porcento),
                                   QString::fromLatin1(motivo), data};
        for (int i = 0; i < valores.size(); ++i)
            ins.bindValue(i, platform::db::Database::bindable(valores[i]));
        if (!ins.exec())
            throw std::runtime_error("reajuste");
        ++n;
    };
    for (int i = 0; i < contratados.size(); ++i) {
        const auto [pessoa, periodo] = contratados[i];
        if (i % 2 == 0)
            insere(pessoa, periodo, "5", "D", QDate(2025, 5, 1));
        if (i % 5 == 0)
            insere(pessoa, periodo, "3.5", "M", QDate(2026, 1, 1 + i % 28));
    }
    t.commit();
    return n;
}

void BM_AbreFormulario(benchmark::State& state)
{
    for (auto _ : state) {
        auto* form = new TfrmReajusteSalarial();
        form->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form->cdsC.recordCount());
        state.PauseTiming();
        delete form;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbreFormulario)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Carrega(benchmark::State& state)
{
    ReajusteSalarial motor(banco(), g_empresa.empresaId);
    for (auto _ : state)
        benchmark::DoNotOptimize(motor.Carrega(kHoje).size());
}
BENCHMARK(BM_Carrega)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// What the grid shows, read by plain queries: every column fetched and dropped.
void BM_Bare(benchmark::State& state)
{
    const platform::db::Params p{{"EmpresaID", g_empresa.empresaId}};
    const char* sqls[] = {
        "select C.ColaboradorID, C.Nome, C.DataNascimento, C.TituloID, C.TituloPlanoCarreiraID, T.Titulo, P.Titulo, "
        "P.SalarioFim, P.Ordem, A.ColaboradorAdmissaoRescisaoID, A.Salario, A.Tipo, A.DataAdmissao from Colaborador C "
        "join ColaboradorAdmissaoRescisao A on A.ColaboradorID = C.ColaboradorID and A.EmpresaID = :EmpresaID "
        "and A.DataAdmissao is not null and A.DataRescisao is null "
        "left join Titulo T on T.TituloID = C.TituloID left join TituloPlanoCarreira P on P.TituloPlanoCarreiraID = C.TituloPlanoCarreiraID "
        "where C.EmpresaID = :EmpresaID and coalesce(C.Rejeitado, 0) = 0",
        "select R.ColaboradorID, R.ColaboradorAdmissaoRescisaoID, R.PorcentReajuste, R.Motivo, R.DataReajuste "
        "from ColaboradorReajuste R where R.EmpresaID = :EmpresaID",
        "select M.ColaboradorID, E.Nome from EquipeMembro M join Equipe E on E.EquipeID = M.EquipeID where E.EmpresaID = :EmpresaID"};
    for (auto _ : state) {
        int linhas = 0;
        for (const char* sql : sqls) {
            QSqlQuery q = banco().query(QString::fromLatin1(sql), p);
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

void BM_Simula(benchmark::State& state)
{
    ReajusteSalarial motor(banco(), g_empresa.empresaId);
    QList<ColaboradorReajuste> linhas = motor.Carrega(kHoje);
    QList<ColaboradorReajuste*> todas;
    for (ColaboradorReajuste& c : linhas) {
        c.Selecionado = true;
        todas << &c;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(motor.Simula(todas, platform::Money::fromWhole(5), MotivoReajuste::Meritismo, OpcaoDissidio::Todos));
}
BENCHMARK(BM_Simula)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (kvbench::TamanhoDoProcesso() == 0)
        return kvbench::ExecutaTamanhos(argc, argv);
    kvbench::Ambiente ambiente(argc, argv);
    platform::ui::MensagemScript semCaixas; // no box may wait for a user here
    const int pessoas = kvbench::TamanhoDoProcesso();
    const QDateTime agora(kHoje, QTime(14, 30));
    kvbench::FixaRelogios(agora);

    const platform::db::ConnectionParams principal = ambiente.banco(QStringLiteral("empresa.db"));
    const kvbench::BancoEmCache cache(QStringLiteral("reajuste"), pessoas, __FILE__);
    const bool guardado = cache.copiaPara(principal.file, g_empresa);
    const auto modulo = kvbench::NovoModulo<Tdm>(principal);
    if (!guardado) {
        QElapsedTimer relogio;
        relogio.start();
        kvbench::OpcoesGerador opcoes;
        opcoes.pessoas = pessoas;
        g_empresa = kvbench::GeraEmpresa(banco(), opcoes);
        kvbench::GeraAnoDeEventos(banco(), g_empresa, kHoje);
        const int reajustes = geraReajustes();
        banco().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("empresa gerada: %d contratados, %d reajustes em %lld ms\n", g_empresa.contratados, reajustes,
                    relogio.elapsed());
        cache.guarda(principal.file, g_empresa);
    }
    modulo->EmpresaID = g_empresa.empresaId;
    modulo->UsuarioID = 1;

    // The first opening in a fresh process, before anything is warm.
    QElapsedTimer relogio;
    relogio.start();
    {
        TfrmReajusteSalarial primeiro;
        primeiro.show();
        QApplication::processEvents();
        std::printf("lista: %d colaboradores\n", primeiro.cdsC.recordCount());
    }
    const double primeira = double(relogio.nsecsElapsed()) / 1e6;

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();

    const double abre = figuras.ms("BM_AbreFormulario/real_time");
    const double bare = figuras.ms("BM_Bare/real_time");
    figuras.tempo("open_form_first", primeira);
    figuras.tempo("open_form", abre);
    figuras.tempo("load", figuras.ms("BM_Carrega/real_time"));
    figuras.tempo("bare", bare);
    figuras.razao("open_form/bare", abre, bare);
    figuras.razao("load/bare", figuras.ms("BM_Carrega/real_time"), bare);
    figuras.tempo("simulate", figuras.ms("BM_Simula/real_time"));
    figuras.imprime();
    return 0;
}
