// The best-fit analyses on the generated 10,000-person company (an SQLite file; the hired
// people in 200 teams with their analyses, 200 approved functions with three ideal options
// each): "&Calcular Compatibilidade" for one function, as the routine (reads, scores and the
// in-memory result filled) and as the form's command (grid, filter and counts included), beside
// the bare reads of the same rows; and the best function for one person over the 200
// functions, beside its bare reads.
#include "core/udm.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Mensagem.h"
#include "profiles/perfil/uMelhorCompatibilidade.h"
#include "profiles/perfil/ufrmAnaliseCompatibilidadePorArea.h"
#include "profiles/udmNexum.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>
#include <memory>

namespace {

constexpr int kPessoas = 10000;
constexpr int kFuncoes = 200;

struct Base {
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TdmNexum> nexum;
    kvbench::EmpresaGerada empresa;
    kvbench::FuncoesGeradas funcoes;
    int pessoa = 0; // an analysed hired person
    std::unique_ptr<TfrmAnaliseCompatibilidadePorArea> tela;
};
Base* g_base = nullptr;

platform::db::Database& banco()
{
    return g_base->modulo->sqlConnMSSQL();
}

void BM_Calcula(benchmark::State& state)
{
    for (auto _ : state) {
        platform::db::DataSet resultado;
        CalculaResultadoPorFuncao(resultado, banco(), g_base->empresa.empresaId, g_base->funcoes.areas.first(), 3);
        if (resultado.recordCount() == 0)
            state.SkipWithError("no row");
        benchmark::DoNotOptimize(resultado.recordCount());
    }
}
BENCHMARK(BM_Calcula)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The form with its family and function chosen, as the user leaves it before calculating.
void preparaTela()
{
    Base& b = *g_base;
    if (b.tela)
        return;
    b.tela = std::make_unique<TfrmAnaliseCompatibilidadePorArea>();
    b.tela->FormShow();
    b.tela->cbxFamilia->setCurrentIndex(b.tela->cbxFamilia->findText(QStringLiteral("Operações")));
    b.tela->cbxAreaAtividade->setCurrentIndex(0);
}

void BM_CalculaTela(benchmark::State& state)
{
    preparaTela();
    platform::ui::MensagemScript semCaixas;
    for (auto _ : state) {
        g_base->tela->btnCalcularClick();
        if (!g_base->tela->cdsTempTable() || !semCaixas.vazio())
            state.SkipWithError("the calculation failed");
        state.PauseTiming();
        g_base->tela->cbxAreaAtividadeChange(); // back to the state before a calculation
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CalculaTela)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void le(QSqlQuery& q, int colunas)
{
    q.setForwardOnly(true);
    q.exec();
    while (q.next())
        for (int c = 0; c < colunas; ++c)
            benchmark::DoNotOptimize(q.value(c));
}

QString sqlOpcoes()
{
    return QStringLiteral(
        "select pc.Opcao, pc.A, pc.C, pc.E, pc.R, ai.ATipoPos, ai.ATipoNeg, ai.CTipoPos, ai.CTipoNeg, ai.ETipoPos, "
        "ai.ETipoNeg, ai.RTipoPos, ai.RTipoNeg from AreaAtividadePerfilIdeal ai inner join PerfilIdealCargo pc "
        "on pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID where ai.AreaAtividadeID = ? and ai.EmpresaID = ? "
        "order by pc.Opcao");
}

// The rows a calculation reads: the team members, the company's analyses, the options.
void BM_Bare(benchmark::State& state)
{
    Base& b = *g_base;
    QSqlDatabase conexao = banco().connection();
    QSqlQuery pessoas(conexao), analises(conexao), opcoes(conexao);
    // The statement of the rows shown, run bare (no dataset, no scores).
    pessoas.setForwardOnly(true);
    pessoas.prepare(SqlColaboradoresAtivosEmEquipe());
    analises.prepare(QStringLiteral("select ColaboradorID, RealizadoEm, HistoricoAPRID, A, C, E, R from HistoricoAPR where EmpresaID = ?"));
    opcoes.prepare(sqlOpcoes());
    for (auto _ : state) {
        pessoas.bindValue(QStringLiteral(":EmpresaID"), b.empresa.empresaId);
        le(pessoas, 4);
        analises.bindValue(0, b.empresa.empresaId);
        le(analises, 7);
        opcoes.bindValue(0, b.funcoes.areas.first());
        opcoes.bindValue(1, b.empresa.empresaId);
        le(opcoes, 13);
    }
}
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MelhorFuncao(benchmark::State& state)
{
    platform::db::DataSet funcoes;
    DeclaraFuncoesCompatibilidade(funcoes, banco());
    for (auto _ : state) {
        CalculaFuncoesDoColaborador(funcoes, g_base->empresa.empresaId, g_base->pessoa);
        if (funcoes.recordCount() < kFuncoes)
            state.SkipWithError("functions missing");
    }
}
BENCHMARK(BM_MelhorFuncao)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The rows it reads: the approved functions, the person's analyses, each function's options.
void BM_MelhorFuncaoBare(benchmark::State& state)
{
    Base& b = *g_base;
    QSqlDatabase conexao = banco().connection();
    QSqlQuery funcoes(conexao), analises(conexao), opcoes(conexao);
    funcoes.prepare(QStringLiteral("select P.AreaAtividadePerfilIdealID, P.AreaAtividadeID, A.Area from AreaAtividadePerfilIdeal P "
                                   "inner join AreaAtividade A on A.AreaAtividadeID = P.AreaAtividadeID and A.EmpresaID = ? "
                                   "where P.EmpresaID = ? and P.ValidadoCliente = 1 and P.AprovadoCliente = 1"));
    analises.prepare(QStringLiteral("select ColaboradorID, RealizadoEm, HistoricoAPRID, A, C, E, R from HistoricoAPR "
                                    "where EmpresaID = ? and ColaboradorID in (?)"));
    opcoes.prepare(sqlOpcoes());
    for (auto _ : state) {
        funcoes.bindValue(0, b.empresa.empresaId);
        funcoes.bindValue(1, b.empresa.empresaId);
        le(funcoes, 3);
        analises.bindValue(0, b.empresa.empresaId);
        analises.bindValue(1, b.pessoa);
        le(analises, 7);
        for (int area : b.funcoes.areas) {
            opcoes.bindValue(0, area);
            opcoes.bindValue(1, b.empresa.empresaId);
            le(opcoes, 13);
        }
    }
}
BENCHMARK(BM_MelhorFuncaoBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    kvbench::Ambiente ambiente(argc, argv);
    Base b;
    b.modulo = kvbench::NovoModulo<Tdm>(ambiente.banco(QStringLiteral("melhor-colaborador.db")));
    b.nexum = std::make_unique<TdmNexum>();
    dm = b.modulo.get();
    g_base = &b;

    QElapsedTimer relogio;
    relogio.start();
    kvbench::OpcoesGerador opcoes;
    opcoes.pessoas = kPessoas;
    b.empresa = kvbench::GeraEmpresa(banco(), opcoes);
    dm->EmpresaID = b.empresa.empresaId;
    const kvbench::EquipesGeradas equipes = kvbench::GeraEquipesComAnalises(banco(), b.empresa, 200);
    b.funcoes = kvbench::GeraFuncoesComPerfil(banco(), b.empresa, kFuncoes, 3);
    b.pessoa = banco()
                   .scalar(QStringLiteral("select min(ColaboradorID) from HistoricoAPR where EmpresaID = :e"), {{"e", b.empresa.empresaId}})
                   .toInt();
    banco().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::printf("empresa de %d pessoas: %d contratados, %d membros de equipe, %d análises, %d funções em %lld ms\n", kPessoas,
                b.empresa.contratados, equipes.membros, equipes.analises, int(b.funcoes.areas.size()), relogio.elapsed());

    // The first calculation of a fresh process, through the form.
    preparaTela();
    relogio.restart();
    {
        platform::ui::MensagemScript semCaixas;
        b.tela->btnCalcularClick();
    }
    const double primeira = double(relogio.nsecsElapsed()) / 1e6;
    std::printf("linhas do resultado: %d\n", b.tela->cdsTempTable() ? b.tela->cdsTempTable()->recordCount() : -1);
    b.tela->cbxAreaAtividadeChange();

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();

    const double bare = figuras.ms("BM_Bare/real_time");
    const double bareFuncao = figuras.ms("BM_MelhorFuncaoBare/real_time");
    figuras.tempo("first_form_calculation_10k", primeira);
    figuras.tempo("calculation_3_options_10k", figuras.ms("BM_Calcula/real_time"));
    figuras.tempo("form_calculation_3_options_10k", figuras.ms("BM_CalculaTela/real_time"));
    figuras.tempo("bare_reads_10k", bare);
    figuras.razao("form_calculation/bare_reads", figuras.ms("BM_CalculaTela/real_time"), bare);
    figuras.tempo("best_function_200", figuras.ms("BM_MelhorFuncao/real_time"));
    figuras.tempo("bare_best_function_200", bareFuncao);
    figuras.razao("best_function/bare", figuras.ms("BM_MelhorFuncao/real_time"), bareFuncao);
    figuras.imprime();
    b.tela.reset();
    b.nexum.reset();
    dm = nullptr;
    g_base = nullptr;
    return 0;
}
