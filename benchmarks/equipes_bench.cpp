// Teams on the generated 10,000-person company (an SQLite file; its 6,000 hired people spread
// over 200 teams with one to three analyses each, eight functions with three ideal options
// held in turns): the statistics of all teams (members, latest analyses, readings, counts) and
// their seven pies; the team report's rows for all teams with the people without team; and
// an ideal team of eight functions processed on a team of 100 members; each beside the bare
// queries of the rows it reads.
#include "core/udm.h"
#include "profiles/equipes/uEquipeIdeal.h"
#include "profiles/equipes/uEquipes.h"
#include "profiles/relatorios/equipes/uEstatisticaEquipe.h"
#include "profiles/relatorios/equipes/uRelatorioEquipe.h"
#include "profiles/udmNexum.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>
#include <memory>

namespace {

constexpr int kEquipes = 200;
constexpr int kMembrosIdeal = 100;

struct Base {
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TdmNexum> nexum;
    kvbench::EmpresaGerada empresa;
    kvbench::EquipesGeradas equipes;
    kvbench::FuncoesGeradas funcoes;
    qint64 equipeIdeal = 0;      // the team of 100 members
    QList<FuncaoEquipeIdeal> ideal;
    PorcentagensEstatistica porcentagens;
};
Base* g_base = nullptr;

platform::db::Database& banco()
{
    return g_base->modulo->sqlConnMSSQL();
}

// Reads every row and column of a prepared query.
void le(QSqlQuery& q, int colunas)
{
    q.exec();
    while (q.next())
        for (int c = 0; c < colunas; ++c)
            benchmark::DoNotOptimize(q.value(c));
}

void BM_Estatistica(benchmark::State& state)
{
    for (auto _ : state) {
        const EstatisticaEquipes e = CalculaEstatisticaEquipes(banco(), g_base->empresa.empresaId, g_base->equipes.equipes);
        if (e.Pessoas.isEmpty())
            state.SkipWithError("nobody counted");
        benchmark::DoNotOptimize(e.Porcentagens.NSProAtivo);
    }
}
BENCHMARK(BM_Estatistica)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The rows the statistics read: the memberships and the company's analyses with names.
void BM_EstatisticaBare(benchmark::State& state)
{
    QSqlDatabase c = banco().connection();
    QSqlQuery membros(c), analises(c);
    membros.prepare(QStringLiteral("select M.EquipeID, M.ColaboradorID from EquipeMembro M inner join Equipe E on E.EquipeID = M.EquipeID "
                                   "where E.EmpresaID = ?"));
    analises.prepare(QStringLiteral("select H.ColaboradorID, H.RealizadoEm, H.HistoricoAPRID, H.A, H.C, H.E, H.R, H.ED, C.Nome "
                                    "from HistoricoAPR H inner join Colaborador C on C.ColaboradorID = H.ColaboradorID "
                                    "where H.EmpresaID = ?"));
    for (auto _ : state) {
        membros.bindValue(0, g_base->empresa.empresaId);
        le(membros, 2);
        analises.bindValue(0, g_base->empresa.empresaId);
        le(analises, 9);
    }
}
BENCHMARK(BM_EstatisticaBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Pizzas(benchmark::State& state)
{
    for (auto _ : state) {
        const QList<QImage> imagens = ImagensEstatistica(g_base->porcentagens);
        if (imagens.size() != 7)
            state.SkipWithError("not seven pies");
    }
}
BENCHMARK(BM_Pizzas)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RelatorioEquipes(benchmark::State& state)
{
    for (auto _ : state) {
        const DadosRelatorioEquipe d = LeRelatorioEquipe(banco(), g_base->empresa.empresaId, {}, true);
        if (d.Membros.isEmpty())
            state.SkipWithError("no member");
        benchmark::DoNotOptimize(d.SemEquipe.size());
    }
}
BENCHMARK(BM_RelatorioEquipes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The rows of the team report: teams with leaders and counts, memberships with titles, the
// employed people without team.
void BM_RelatorioEquipesBare(benchmark::State& state)
{
    QSqlDatabase c = banco().connection();
    QSqlQuery equipes(c), membros(c), sem(c);
    equipes.prepare(QStringLiteral("select E.EquipeID, E.Nome, L.Nome, (select count(*) from EquipeMembro M where M.EquipeID = E.EquipeID) "
                                   "from Equipe E left join Colaborador L on L.ColaboradorID = E.ColaboradorID where E.EmpresaID = ?"));
    membros.prepare(QStringLiteral("select M.EquipeID, C.Nome, T.Titulo from EquipeMembro M inner join Colaborador C "
                                   "on C.ColaboradorID = M.ColaboradorID left join Titulo T on T.TituloID = C.TituloID "
                                   "where C.EmpresaID = ?"));
    sem.prepare(QStringLiteral("select C.Nome, T.Titulo from Colaborador C left join Titulo T on T.TituloID = C.TituloID "
                               "where C.EmpresaID = ? and C.ColaboradorID in (select ColaboradorID from ColaboradorAdmissaoRescisao "
                               "where DataRescisao is null) and C.ColaboradorID not in (select ColaboradorID from EquipeMembro)"));
    for (auto _ : state) {
        for (QSqlQuery* q : {&equipes, &membros, &sem}) {
            q->bindValue(0, g_base->empresa.empresaId);
            le(*q, q == &equipes ? 4 : q == &membros ? 3 : 2);
        }
    }
}
BENCHMARK(BM_RelatorioEquipesBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ProcessaEquipeIdeal(benchmark::State& state)
{
    for (auto _ : state) {
        const QList<ResultadoFuncaoIdeal> r = ProcessaEquipeIdeal(banco(), g_base->empresa.empresaId, g_base->equipeIdeal, g_base->ideal);
        if (r.size() != g_base->ideal.size())
            state.SkipWithError("functions lost");
    }
}
BENCHMARK(BM_ProcessaEquipeIdeal)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The rows processing reads: the ideal team's functions, the members, the functions they
// hold, their analyses and each function's ideal options.
void BM_ProcessaEquipeIdealBare(benchmark::State& state)
{
    QSqlDatabase c = banco().connection();
    QSqlQuery funcoes(c), membros(c), exerce(c), analises(c), opcoes(c);
    funcoes.prepare(QStringLiteral("select P.EquipeIdealPerfilID, P.Qtd, P.PerfilIdealCargoID, AP.AreaAtividadeID from EquipeIdealPerfil P "
                                   "inner join AreaAtividadePerfilIdeal AP on AP.AreaAtividadePerfilIdealID = P.AAPIID "
                                   "where P.EquipeIdealID = ?"));
    membros.prepare(QStringLiteral("select M.ColaboradorID, C.Nome from EquipeMembro M inner join Colaborador C "
                                   "on C.ColaboradorID = M.ColaboradorID where M.EquipeID = ?"));
    exerce.prepare(QStringLiteral("select ColaboradorID, AreaAtividadeID from ColaboradorArea where EmpresaID = ? and ColaboradorID in "
                                  "(select ColaboradorID from EquipeMembro where EquipeID = ?)"));
    analises.prepare(QStringLiteral("select ColaboradorID, RealizadoEm, HistoricoAPRID, A, C, E, R from HistoricoAPR where EmpresaID = ? "
                                    "and ColaboradorID in (select ColaboradorID from EquipeMembro where EquipeID = ?)"));
    opcoes.prepare(QStringLiteral("select pc.Opcao, pc.A, pc.C, pc.E, pc.R from AreaAtividadePerfilIdeal ai inner join PerfilIdealCargo pc "
                                  "on pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID where ai.AreaAtividadeID = ? "
                                  "and ai.EmpresaID = ? order by pc.Opcao"));
    const int ideal = g_base->ideal.isEmpty() ? 0 : g_base->ideal.first().EquipeIdealID;
    for (auto _ : state) {
        funcoes.bindValue(0, ideal);
        le(funcoes, 4);
        membros.bindValue(0, g_base->equipeIdeal);
        le(membros, 2);
        for (QSqlQuery* q : {&exerce, &analises}) {
            q->bindValue(0, g_base->empresa.empresaId);
            q->bindValue(1, g_base->equipeIdeal);
            le(*q, q == &exerce ? 2 : 7);
        }
        for (int area : g_base->funcoes.areas) {
            opcoes.bindValue(0, area);
            opcoes.bindValue(1, g_base->empresa.empresaId);
            le(opcoes, 5);
        }
    }
}
BENCHMARK(BM_ProcessaEquipeIdealBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    kvbench::Ambiente ambiente(argc, argv);
    Base b;
    b.modulo = kvbench::NovoModulo<Tdm>(ambiente.banco(QStringLiteral("equipes.db")));
    b.nexum = std::make_unique<TdmNexum>();
    dm = b.modulo.get();
    g_base = &b;

    QElapsedTimer relogio;
    relogio.start();
    b.empresa = kvbench::GeraEmpresa(banco());
    dm->EmpresaID = b.empresa.empresaId;
    b.funcoes = kvbench::GeraFuncoesComPerfil(banco(), b.empresa, 8, 3);
    b.equipes = kvbench::GeraEquipesComAnalises(banco(), b.empresa, kEquipes);

    // The ideal team: the eight functions, one person each, every other one on option 1; and
    // a team of the first 100 hired people to process it on.
    const qint64 ideal = banco().insertReturningId(QStringLiteral("EquipeIdeal"), QStringLiteral("EquipeIdealID"),
                                                   {{"EmpresaID", b.empresa.empresaId}, {"Titulo", QStringLiteral("Equipe Ideal Medida")}});
    for (int i = 0; i < b.funcoes.perfis.size(); ++i) {
        const QVariant opcao = i % 2 == 0 ? banco().scalar(QStringLiteral("select PerfilIdealCargoID from PerfilIdealCargo "
                                                                          "where AreaAtividadePerfilIdealID = :p and Opcao = 1"),
                                                           {{"p", b.funcoes.perfis[i]}})
                                          : QVariant();
        banco().insertReturningId(QStringLiteral("EquipeIdealPerfil"), QStringLiteral("EquipeIdealPerfilID"),
                                  {{"EquipeIdealID", ideal}, {"AAPIID", b.funcoes.perfis[i]}, {"PerfilIdealCargoID", opcao}, {"Qtd", 1}});
    }
    QList<int> cem;
    QSqlQuery q = banco().query(QStringLiteral("select C.ColaboradorID from Colaborador C where ") + CondicaoColaboradorEmpregado()
                                    + QStringLiteral(" order by C.ColaboradorID"),
                                {{"EmpresaID", b.empresa.empresaId}});
    while (q.next() && cem.size() < kMembrosIdeal)
        cem << q.value(0).toInt();
    q.finish();
    b.equipeIdeal = CriaEquipeComMembros(banco(), b.empresa.empresaId, QStringLiteral("Equipe de Cem"), cem);
    b.ideal = FuncoesEquipeIdeal(banco(), b.empresa.empresaId, ideal);
    banco().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::printf("empresa de 10000 pessoas: %d equipes, %d membros, %d análises, %d funções ideais, em %lld ms\n",
                int(b.equipes.equipes.size()), b.equipes.membros, b.equipes.analises, int(b.ideal.size()), relogio.elapsed());

    // First runs of a fresh process.
    relogio.restart();
    const EstatisticaEquipes primeira = CalculaEstatisticaEquipes(banco(), b.empresa.empresaId, b.equipes.equipes);
    const double estatisticaPrimeira = double(relogio.nsecsElapsed()) / 1e6;
    b.porcentagens = primeira.Porcentagens;
    relogio.restart();
    benchmark::DoNotOptimize(ImagensEstatistica(b.porcentagens).size());
    const double pizzasPrimeira = double(relogio.nsecsElapsed()) / 1e6;
    std::printf("estatística: %d pessoas contadas de %d membros\n", int(primeira.Pessoas.size()), primeira.Contagem.LinhasLista);

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();

    figuras.tempo("statistics_all_teams_first", estatisticaPrimeira);
    figuras.tempo("statistics_all_teams", figuras.ms("BM_Estatistica/real_time"));
    figuras.tempo("bare_statistics_reads", figuras.ms("BM_EstatisticaBare/real_time"));
    figuras.razao("statistics/bare", figuras.ms("BM_Estatistica/real_time"), figuras.ms("BM_EstatisticaBare/real_time"));
    figuras.tempo("seven_pies_first", pizzasPrimeira);
    figuras.tempo("seven_pies", figuras.ms("BM_Pizzas/real_time"));
    figuras.tempo("team_report_rows", figuras.ms("BM_RelatorioEquipes/real_time"));
    figuras.tempo("bare_team_report_reads", figuras.ms("BM_RelatorioEquipesBare/real_time"));
    figuras.razao("team_report_rows/bare", figuras.ms("BM_RelatorioEquipes/real_time"), figuras.ms("BM_RelatorioEquipesBare/real_time"));
    figuras.tempo("ideal_team_8_functions_100_members", figuras.ms("BM_ProcessaEquipeIdeal/real_time"));
    figuras.tempo("bare_ideal_team_reads", figuras.ms("BM_ProcessaEquipeIdealBare/real_time"));
    figuras.razao("ideal_team/bare", figuras.ms("BM_ProcessaEquipeIdeal/real_time"), figuras.ms("BM_ProcessaEquipeIdealBare/real_time"));
    figuras.imprime();
    b.nexum.reset();
    dm = nullptr;
    g_base = nullptr;
    return 0;
}
