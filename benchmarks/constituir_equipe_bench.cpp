// Team building on the generated 10,000-person company (an SQLite file, every person hired
// and analysed, three functions with three ideal options each, a tenth of the people in
// teams): the search and allocation of three needs over all 10,000 people in the list, under
// both criteria, as the routine alone and as the form's command (candidate grid included),
// beside the bare reads of the same rows; and the creation of a team of 200 members beside the
// same inserts through plain prepared statements.
#include "core/udm.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Mensagem.h"
#include "profiles/equipes/AlocacaoEquipe.h"
#include "profiles/equipes/uEquipes.h"
#include "profiles/equipes/uPontuacaoEquipe.h"
#include "profiles/equipes/ufrmConstituirEquipe.h"
#include "profiles/udmNexum.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QSqlQuery>

#include <cstdio>
#include <memory>

namespace {

constexpr int kPessoas = 10000;
constexpr int kMembros = 200;
constexpr int kQtdPorNecessidade = 50;
constexpr double kMinimo = 50;

// What the benchmarks share, filled once by main. The modules are declared before the form, so
// they outlive it when the members are destroyed in reverse order.
struct Base {
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TdmNexum> nexum;
    kvbench::EmpresaGerada empresa;
    kvbench::FuncoesGeradas funcoes;
    QList<PessoaAnalisada> lista;   // everybody the list of people to analyse can hold
    QList<NecessidadeEquipe> necessidades;
    // Built by the first preparaTela and then reused, so the form benchmarks don't time its
    // construction.
    std::unique_ptr<TfrmConstituirEquipe> tela;
};
Base* g_base = nullptr;

// Goes through g_base, so main has to set that pointer before anything here touches the database.
platform::db::Database& banco()
{
    return g_base->modulo->sqlConnMSSQL();
}

// The form with the whole list and the three needs, as the user leaves it before searching.
void preparaTela(CriterioBusca criterio)
{
    Base& b = *g_base;
    // The people and needs are added only when the form is new; a later call just switches the
    // criterion, as adding them again would repeat them in the form. The first call therefore
    // needs lista and necessidades already complete.
    if (!b.tela) {
        b.tela = std::make_unique<TfrmConstituirEquipe>();
        platform::db::DataSet todos;
        todos.addField(QStringLiteral("ColaboradorID"), platform::db::FieldType::Integer);
        todos.addField(QStringLiteral("Nome"), platform::db::FieldType::String, 250);
        todos.createDataSet();
        for (const PessoaAnalisada& p : b.lista) {
            todos.append();
            todos.setValue(QStringLiteral("ColaboradorID"), p.ColaboradorID);
            todos.setValue(QStringLiteral("Nome"), p.Nome);
            todos.post();
        }
        b.tela->AdicionaTodos(todos, QString(), false);
        for (const NecessidadeEquipe& n : b.necessidades)
            b.tela->AdicionaNecessidade(n.AreaAtividadePerfilIdealID, n.Area, n.Qtd, n.AreaAtividadeID, n.Comp);
    }
    (criterio == CriterioBusca::MaisCompativeis ? b.tela->rbMaisCompativeis : b.tela->rbPrioridade)->setChecked(true);
}

// One full search without the form. The score object is new on each call, so the reading of the
// analyses and functions counts in every measured run. Both reads come before BuscaCandidatos,
// which gets its scores through the callback. That callback refers to the local notas and must not
// be used after this function returns.
ResultadoBusca busca(CriterioBusca criterio)
{
    Base& b = *g_base;
    PontuacoesEquipe notas(banco(), b.empresa.empresaId);
    QList<int> ids;
    ids.reserve(b.lista.size());
    for (const PessoaAnalisada& p : b.lista)
        ids << p.ColaboradorID;
    notas.LeAnalises(ids);
    for (const NecessidadeEquipe& n : b.necessidades)
        notas.LeFuncao(n.AreaAtividadeID);
    const QSet<int> emEquipe = PessoasEmEquipe(banco(), b.empresa.empresaId);
    return BuscaCandidatos(b.lista, b.necessidades, criterio,
                           [&notas](int funcao, int pessoa) { return notas.Pontua(funcao, pessoa); }, emEquipe);
}

// The search and allocation as the routine: reads, scores, allocation.
void BM_Busca(benchmark::State& state)
{
    // The argument is cast straight to the enum, and main reports 0 as priority and 1 as most
    // compatible. Reordering CriterioBusca would swap the two figures without an error.
    const auto criterio = CriterioBusca(state.range(0));
    for (auto _ : state) {
        const ResultadoBusca r = busca(criterio);
        // An empty result would give a fast but meaningless time, so it is reported as an error.
        if (r.Candidatos.isEmpty())
            state.SkipWithError("no candidate");
        benchmark::DoNotOptimize(r.Candidatos.size());
    }
}
// DenseRange and UseRealTime form the names BM_Busca/0/real_time and BM_Busca/1/real_time, which
// main uses as keys. Changing the arguments or the time mode here means changing those keys too.
BENCHMARK(BM_Busca)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The form's search command: the same, plus the candidate list and grid it shows.
void BM_BuscaTela(benchmark::State& state)
{
    const auto criterio = CriterioBusca(state.range(0));
    // Outside the loop, so filling the form and choosing the criterion are not timed.
    preparaTela(criterio);
    platform::ui::MensagemScript semCaixas;
    for (auto _ : state) {
        g_base->tela->actBuscarUsuariosExecute();
        // A run counts only if it leaves candidates and semCaixas is still empty afterwards.
        if (g_base->tela->Candidatos().isEmpty() || !semCaixas.vazio())
            state.SkipWithError("the search failed");
    }
}
BENCHMARK(BM_BuscaTela)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The rows the search reads, through plain queries read to the last column.
void BM_Bare(benchmark::State& state)
{
    Base& b = *g_base;
    QSqlDatabase conexao = banco().connection();
    // Prepared once before the loop, so the baseline pays for binding, running and reading but not
    // for parsing the SQL. It does no scoring or allocation, which is why the search is shown as a
    // ratio to it.
    QSqlQuery analises(conexao), opcoes(conexao), membros(conexao);
    analises.prepare(QStringLiteral("select ColaboradorID, RealizadoEm, HistoricoAPRID, A, C, E, R from HistoricoAPR "
                                    "where EmpresaID = ?"));
    opcoes.prepare(QStringLiteral(
        "select pc.Opcao, pc.A, pc.C, pc.E, pc.R, ai.ATipoPos, ai.ATipoNeg, ai.CTipoPos, ai.CTipoNeg, ai.ETipoPos, "
        "ai.ETipoNeg, ai.RTipoPos, ai.RTipoNeg from AreaAtividadePerfilIdeal ai inner join PerfilIdealCargo pc "
        "on pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID where ai.AreaAtividadeID = ? and ai.EmpresaID = ? "
        "order by pc.Opcao"));
    membros.prepare(QStringLiteral("select distinct M.ColaboradorID from EquipeMembro M inner join Equipe E "
                                   "on E.EquipeID = M.EquipeID where E.EmpresaID = ?"));
    // Reads each column of each row, so the driver has to deliver the values. `colunas` must equal
    // the length of the select list: 7 for the analyses, 13 for the options, 1 for the members.
    const auto le = [](QSqlQuery& q, int colunas) {
        q.exec();
        while (q.next())
            for (int c = 0; c < colunas; ++c)
                benchmark::DoNotOptimize(q.value(c));
    };
    for (auto _ : state) {
        analises.bindValue(0, b.empresa.empresaId);
        le(analises, 7);
        // The options are read once per function, as busca does with LeFuncao, so one iteration
        // runs five queries for the three functions.
        for (int area : b.funcoes.areas) {
            opcoes.bindValue(0, area);
            opcoes.bindValue(1, b.empresa.empresaId);
            le(opcoes, 13);
        }
        membros.bindValue(0, b.empresa.empresaId);
        le(membros, 1);
    }
}
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The first n people in list order, or the whole list if it is shorter. Both team benchmarks thus
// insert the same people, 20 of whom (indexes 0 to 4, 50 to 54, 100 to 104 and 150 to 154) already
// belong to a team from main.
QList<int> primeiros(int n)
{
    QList<int> ids;
    for (int i = 0; i < n && i < g_base->lista.size(); ++i)
        ids << g_base->lista[i].ColaboradorID;
    return ids;
}

void BM_CriaEquipe(benchmark::State& state)
{
    const QList<int> membros = primeiros(kMembros);
    for (auto _ : state) {
        const qint64 e = CriaEquipeComMembros(banco(), g_base->empresa.empresaId, QStringLiteral("Equipe Medida"), membros);
        // The team is deleted with the clock stopped. Otherwise EquipeMembro would gain 200 rows
        // per iteration, and later runs would insert into an ever larger table.
        state.PauseTiming();
        ExcluiEquipe(banco(), g_base->empresa.empresaId, e);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CriaEquipe)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The same rows through prepared statements in one transaction.
void BM_CriaEquipeBare(benchmark::State& state)
{
    const QList<int> membros = primeiros(kMembros);
    QSqlDatabase conexao = banco().connection();
    QSqlQuery equipe(conexao), membro(conexao);
    equipe.prepare(QStringLiteral("insert into Equipe (EmpresaID, Nome) values (?, ?) returning EquipeID"));
    membro.prepare(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (?, ?)"));
    for (auto _ : state) {
        // One transaction covers the team and its 200 members; without it each of the 201 inserts
        // would commit on its own and the baseline would mostly measure commits.
        conexao.transaction();
        equipe.bindValue(0, g_base->empresa.empresaId);
        equipe.bindValue(1, QStringLiteral("Equipe Medida"));
        equipe.exec();
        equipe.next();
        const qint64 e = equipe.value(0).toLongLong();
        // The insert returns a row and so is still active after next(). It has to be finished
        // before the commit, because SQLite refuses to commit while a writing statement is in
        // progress.
        equipe.finish();
        for (int p : membros) {
            membro.bindValue(0, e);
            membro.bindValue(1, p);
            membro.exec();
        }
        conexao.commit();
        state.PauseTiming();
        ExcluiEquipe(banco(), g_base->empresa.empresaId, e);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CriaEquipeBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    kvbench::Ambiente ambiente(argc, argv);
    // Declared after ambiente, so the database closes before the environment that supplied its
    // parameters goes away.
    Base b;
    b.modulo = kvbench::NovoModulo<Tdm>(ambiente.banco(QStringLiteral("constituir-equipe.db")));
    b.nexum = std::make_unique<TdmNexum>();
    dm = b.modulo.get();
    g_base = &b;

    QElapsedTimer relogio;
    relogio.start();
    kvbench::OpcoesGerador opcoes;
    opcoes.pessoas = kPessoas;
    opcoes.contratados = 100;
    opcoes.demitidos = 0;
    opcoes.rejeitados = 0;
    b.empresa = kvbench::GeraEmpresa(banco(), opcoes);
    dm->EmpresaID = b.empresa.empresaId;
    const kvbench::PerfisGerados perfis = kvbench::GeraPerfis(banco(), b.empresa);
    b.funcoes = kvbench::GeraFuncoesComPerfil(banco(), b.empresa, 3, 3);
    QSqlQuery q = banco().query(QStringLiteral("select ColaboradorID, Nome from Colaborador where EmpresaID = :e order by ColaboradorID"),
                                {{"e", b.empresa.empresaId}});
    while (q.next())
        b.lista.append({q.value(0).toInt(), q.value(1).toString()});
    // q lives until the end of main, so its select is released here, before the writes and the
    // checkpoint that follow.
    q.finish();
    // A tenth of the people in five teams: listed, never pre-selected.
    for (int t = 0; t < 5; ++t) {
        QList<int> membros;
        // Team t takes the indexes t, t + 50, t + 100 and so on: 200 people each from 10,000,
        // 1,000 in all. As t stays below 50, nobody lands in two teams.
        for (int i = t; i < b.lista.size(); i += 50)
            membros << b.lista[i].ColaboradorID;
        CriaEquipeComMembros(banco(), b.empresa.empresaId, QStringLiteral("Equipe %1").arg(t + 1), membros);
    }
    for (int i = 0; i < b.funcoes.areas.size(); ++i) {
        NecessidadeEquipe n;
        // perfis and areas are read as parallel lists, one ideal profile per function. The three
        // needs ask for 150 people together, with priorities 10, 20 and 30.
        n.AreaAtividadePerfilIdealID = b.funcoes.perfis[i];
        n.AreaAtividadeID = b.funcoes.areas[i];
        n.Area = QStringLiteral("Função %1").arg(i + 1);
        n.Qtd = kQtdPorNecessidade;
        n.Comp = kMinimo;
        n.Prioridade = 10 * (i + 1);
        b.necessidades << n;
    }
    // Moves the generated pages from the write-ahead log into the database file and empties the
    // log, so the measured reads don't have to look them up there.
    banco().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::printf("empresa de %d pessoas: %d na lista, %d análises, %d ocupantes de %d funções em %lld ms\n", kPessoas,
                int(b.lista.size()), perfis.analises, b.funcoes.ocupantes, int(b.funcoes.areas.size()), relogio.elapsed());

    // The first search of a fresh process, through the form.
    preparaTela(CriterioBusca::PrioridadeQuantidade);
    // Restarted after preparaTela, so the first figure holds the search command but not the
    // building of the form.
    relogio.restart();
    {
        platform::ui::MensagemScript semCaixas;
        b.tela->actBuscarUsuariosExecute();
    }
    const double primeira = double(relogio.nsecsElapsed()) / 1e6;
    // Must stay after the timed first search: run earlier, it would warm the caches that figure is
    // meant to find cold.
    const ResultadoBusca amostra = busca(CriterioBusca::MaisCompativeis);
    std::printf("candidatos: %d (mais compatíveis), %d na tela (prioridade)\n", int(amostra.Candidatos.size()),
                int(b.tela->Candidatos().size()));

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();

    // The results exist only once the benchmarks have run, with figuras as their reporter, so the
    // lookups come after RunSpecifiedBenchmarks.
    const double bare = figuras.ms("BM_Bare/real_time");
    figuras.tempo("first_form_search_10k", primeira);
    figuras.tempo("search_priority_10k", figuras.ms("BM_Busca/0/real_time"));
    figuras.tempo("search_most_compatible_10k", figuras.ms("BM_Busca/1/real_time"));
    figuras.tempo("form_search_priority_10k", figuras.ms("BM_BuscaTela/0/real_time"));
    figuras.tempo("form_search_most_compatible_10k", figuras.ms("BM_BuscaTela/1/real_time"));
    figuras.tempo("bare_reads_10k", bare);
    // The two ratios use different criteria: the routine is compared under priority, the form
    // under most compatible, both against the same bare reads.
    figuras.razao("search_priority/bare_reads", figuras.ms("BM_Busca/0/real_time"), bare);
    figuras.razao("form_search_most_compatible/bare_reads", figuras.ms("BM_BuscaTela/1/real_time"), bare);
    figuras.tempo("create_team_200", figuras.ms("BM_CriaEquipe/real_time"));
    figuras.tempo("bare_create_team_200", figuras.ms("BM_CriaEquipeBare/real_time"));
    figuras.razao("create_team_200/bare", figuras.ms("BM_CriaEquipe/real_time"), figuras.ms("BM_CriaEquipeBare/real_time"));
    figuras.imprime();
    // The form and then nexum are destroyed while dm still points to a live module. The module
    // itself goes with b on return, after both global pointers are cleared.
    b.tela.reset();
    b.nexum.reset();
    dm = nullptr;
    g_base = nullptr;
    return 0;
}
