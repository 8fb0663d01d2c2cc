// Profile compatibility on generated companies of 1,000, 10,000 and 100,000 people (SQLite
// files): the score engine alone, and dmNexum's answer for one person and one function (the
// call the analysis screens make once per person shown) beside the bare queries of the same
// rows through a plain QSqlQuery prepared once. The cost of a call must follow what it reads
// (one analysis, two options), not the company's size.
#include "core/udm.h"
#include "profiles/udmNexum.h"
#include "support/Ambiente.h"
#include "support/Figuras.h"
#include "support/GeradorEmpresa.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// People asked per iteration: spread over the whole company.
constexpr int kPessoasPorRodada = 500;

struct Base {
    std::unique_ptr<Tdm> modulo;
    kvbench::EmpresaGerada empresa;
    kvbench::PerfisGerados perfis;
    QList<int> amostra;
};

std::vector<Base> g_bases;
const int kTamanhos[] = {1000, 10000, 100000};

Base& base(benchmark::State& state)
{
    Base& b = g_bases[size_t(state.range(0))];
    dm = b.modulo.get();
    return b;
}

void BM_Motor(benchmark::State& state)
{
    const FatoresPerfil ideal{10, -5, 0, -8};
    const TiposFatores tipos{TipoFatorIdeal::Fundamental, TipoFatorIdeal::Preferencial, TipoFatorIdeal::Opcional,
                             TipoFatorIdeal::Fundamental};
    int k = 0;
    for (auto _ : state) {
        const FatoresPerfil pessoa{k % 41 - 20, (k * 7) % 41 - 20, (k * 13) % 41 - 20, (k * 17) % 41 - 20};
        benchmark::DoNotOptimize(CalculaPontuacaoCompatibilidade(ideal, tipos, pessoa).total);
        ++k;
    }
}
BENCHMARK(BM_Motor)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same two reads per person, prepared once, rows read to the last column.
void BM_Bare(benchmark::State& state)
{
    Base& b = base(state);
    QSqlDatabase conexao = b.modulo->sqlConnMSSQL().connection();
    QSqlQuery analise(conexao);
    analise.prepare(QStringLiteral("select A, C, E, R from HistoricoAPR where EmpresaID = ? and ColaboradorID = ? "
                                   "order by RealizadoEm desc limit 1"));
    QSqlQuery opcoes(conexao);
    opcoes.prepare(QStringLiteral(
        "select pc.Opcao, pc.A, pc.C, pc.E, pc.R, ai.ATipoPos, ai.ATipoNeg, ai.CTipoPos, ai.CTipoNeg, ai.ETipoPos, "
        "ai.ETipoNeg, ai.RTipoPos, ai.RTipoNeg from AreaAtividadePerfilIdeal ai inner join PerfilIdealCargo pc "
        "on pc.AreaAtividadePerfilIdealID = ai.AreaAtividadePerfilIdealID where ai.AreaAtividadeID = ? and ai.EmpresaID = ? "
        "order by pc.Opcao"));
    for (auto _ : state) {
        for (int pessoa : b.amostra) {
            analise.bindValue(0, b.empresa.empresaId);
            analise.bindValue(1, pessoa);
            analise.exec();
            while (analise.next())
                for (int c = 0; c < 4; ++c)
                    benchmark::DoNotOptimize(analise.value(c));
            opcoes.bindValue(0, b.perfis.areaAtividadeId);
            opcoes.bindValue(1, b.empresa.empresaId);
            opcoes.exec();
            while (opcoes.next())
                for (int c = 0; c < 13; ++c)
                    benchmark::DoNotOptimize(opcoes.value(c));
        }
    }
}
BENCHMARK(BM_Bare)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Compatibilidade(benchmark::State& state)
{
    Base& b = base(state);
    TdmNexum nexum;
    for (auto _ : state)
        for (int pessoa : b.amostra)
            if (nexum.PontuacoesCompatibilidade(b.perfis.areaAtividadeId, pessoa, b.empresa.empresaId).size() != 2)
                state.SkipWithError("a person without two scores");
}
BENCHMARK(BM_Compatibilidade)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    kvbench::Ambiente ambiente(argc, argv);
    double primeiraChamada = 0;
    for (const int tamanho : kTamanhos) {
        Base b;
        b.modulo = kvbench::NovoModulo<Tdm>(ambiente.banco(QStringLiteral("empresa-%1.db").arg(tamanho)));
        QElapsedTimer relogio;
        relogio.start();
        kvbench::OpcoesGerador opcoes;
        opcoes.pessoas = tamanho;
        b.empresa = kvbench::GeraEmpresa(b.modulo->sqlConnMSSQL(), opcoes);
        b.perfis = kvbench::GeraPerfis(b.modulo->sqlConnMSSQL(), b.empresa);
        b.modulo->sqlConnMSSQL().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("empresa de %d pessoas: %d analisadas, %d análises, %d pré-mapeamentos em %lld ms\n", tamanho,
                    int(b.perfis.analisados.size()), b.perfis.analises, b.perfis.preMapeamentos, relogio.elapsed());
        const qsizetype passo = std::max<qsizetype>(1, b.perfis.analisados.size() / kPessoasPorRodada);
        for (qsizetype i = 0; i < b.perfis.analisados.size() && b.amostra.size() < kPessoasPorRodada; i += passo)
            b.amostra << b.perfis.analisados[i];
        if (tamanho == 10000) {
            // The first call of a fresh process, before anything is warm.
            dm = b.modulo.get();
            TdmNexum nexum;
            relogio.restart();
            nexum.PontuacoesCompatibilidade(b.perfis.areaAtividadeId, b.amostra.first(), b.empresa.empresaId);
            primeiraChamada = double(relogio.nsecsElapsed()) / 1e3;
        }
        g_bases.push_back(std::move(b));
    }

    kvbench::Figuras figuras;
    benchmark::RunSpecifiedBenchmarks(&figuras);
    benchmark::Shutdown();

    // Per person asked, in microseconds: printed here, the shared printer writes milliseconds
    // with one decimal.
    const auto porPessoa = [&](const char* nome, int i) {
        const double ms = figuras.ms(std::string(nome) + "/" + std::to_string(i) + "/real_time");
        return ms < 0 ? -1 : ms * 1000.0 / kPessoasPorRodada;
    };
    const auto linha = [](const std::string& nome, double valor, const char* formato) {
        if (valor >= 0)
            std::printf(("%s = " + std::string(formato) + "\n").c_str(), nome.c_str(), valor);
    };
    const double motor = figuras.ms("BM_Motor");
    linha("engine_score_ns", motor < 0 ? -1 : motor * 1e6, "%.1f");
    linha("first_call_10k_us", primeiraChamada, "%.1f");
    const char* nomes[] = {"1k", "10k", "100k"};
    for (int i = 0; i < 3; ++i) {
        linha(std::string("call_") + nomes[i] + "_us", porPessoa("BM_Compatibilidade", i), "%.2f");
        linha(std::string("bare_") + nomes[i] + "_us", porPessoa("BM_Bare", i), "%.2f");
        figuras.razao(std::string("call/bare_") + nomes[i], porPessoa("BM_Compatibilidade", i), porPessoa("BM_Bare", i));
    }
    const double c10 = porPessoa("BM_Compatibilidade", 1), c100 = porPessoa("BM_Compatibilidade", 2);
    linha("call_100k_over_10k", c10 > 0 && c100 >= 0 ? c100 / c10 : -1, "%.2f");
    figuras.imprime();
    // The modules go before the application object does.
    dm = nullptr;
    g_bases.clear();
    return 0;
}
