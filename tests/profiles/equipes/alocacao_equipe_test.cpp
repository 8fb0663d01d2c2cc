// The candidate search of team building over values: both criteria, people in a team, the
// three options against the minimum and the 50 that qualifies, needs nobody reaches, fewer
// people than asked, a failed score, and the user's double clicks.
#include "profiles/equipes/AlocacaoEquipe.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

constexpr int P1 = 11, P2 = 12, P3 = 13, P4 = 14, P5 = 15;
constexpr int FA = 100, FB = 200;   // functions of needs A and B

NecessidadeEquipe necessidade(int perfil, int funcao, int prioridade, int qtd, double comp)
{
    NecessidadeEquipe n;
    n.AreaAtividadePerfilIdealID = perfil;
    n.Area = funcao == FA ? QStringLiteral("Vendas") : QStringLiteral("Suporte");
    n.AreaAtividadeID = funcao;
    n.Prioridade = prioridade;
    n.Qtd = qtd;
    n.Comp = comp;
    return n;
}

QList<PessoaAnalisada> pessoas(std::initializer_list<int> ids)
{
    QList<PessoaAnalisada> l;
    for (int id : ids)
        l.append({id, QStringLiteral("P%1").arg(id - 10)});
    return l;
}

// Scores per (function, person); a person missing scores 80 on one option.
struct Notas {
    QHash<QPair<int, int>, QList<double>> por;
    QSet<int> falham;
    QList<double> operator()(int funcao, int pessoa) const
    {
        if (falham.contains(pessoa))
            throw platform::Error(QStringLiteral("fator inválido"));
        return por.value({funcao, pessoa}, {80});
    }
};

// A candidate row in short: person, need position, selected, marked red.
struct Linha {
    int pessoa;
    int necessidade;
    bool selecionado;
    bool paraCor;
    bool operator==(const Linha&) const = default;
};

std::vector<Linha> linhas(const QList<CandidatoEquipe>& c)
{
    std::vector<Linha> out;
    for (const CandidatoEquipe& x : c)
        out.push_back({x.ColaboradorID, x.Situacao, x.Selecionado, x.SelecionadoParaCor});
    return out;
}

void PrintTo(const Linha& l, std::ostream* os)
{
    *os << "{P" << (l.pessoa - 10) << ", n" << l.necessidade << ", " << (l.selecionado ? "sel" : "-") << ", "
        << (l.paraCor ? "cor" : "-") << "}";
}

struct Caso {
    const char* nome;
    CriterioBusca criterio;
    QList<NecessidadeEquipe> necessidades;
    QList<PessoaAnalisada> lista;
    Notas notas;
    QSet<int> emEquipe;
    std::vector<Linha> esperado;
    QList<int> situacoes;       // per need, in priority order
    QList<int> selecionados;    // SituacaoSelecionado per need
};

constexpr auto PQ = CriterioBusca::PrioridadeQuantidade;
constexpr auto MC = CriterioBusca::MaisCompativeis;

QList<Caso> casos()
{
    Notas abaixoDeB;   // P3 reaches A's 40 with 45/30/-1 but never 50
    abaixoDeB.por.insert({FA, P3}, {45, 30});
    Notas ninguem;     // nobody reaches B's minimum 90
    Notas falha;
    falha.falham = {P2};
    Notas quaseOitenta;   // P2 is a hair below the minimum 80
    quaseOitenta.por.insert({FA, P2}, {79.99});
    Notas soUm;        // for B only P4 reaches 60
    for (int p : {P1, P2, P3})
        soUm.por.insert({FB, p}, {55, 70, 10});

    return {
        {"prioridade: cada necessidade toma os seus, em ordem",
         PQ,
         {necessidade(1, FA, 10, 2, 50), necessidade(2, FB, 20, 2, 50)},
         pessoas({P1, P2, P3, P4}),
         {},
         {},
         {{P1, 0, true, false}, {P2, 0, true, false}, {P3, 1, true, false}, {P4, 1, true, false}},
         {0, 0},
         {2, 2}},
        {"mais compatíveis: todos listados, cada um escolhido uma vez",
         MC,
         {necessidade(1, FA, 10, 2, 50), necessidade(2, FB, 20, 2, 50)},
         pessoas({P1, P2, P3, P4}),
         {},
         {},
         {{P1, 0, true, false}, {P2, 0, true, false}, {P3, 0, false, true}, {P4, 0, false, true},
          {P1, 1, false, true}, {P2, 1, false, true}, {P3, 1, true, false}, {P4, 1, true, false}},
         {0, 0},
         {2, 2}},
        {"quem tem exatamente o mínimo é listado; abaixo, não",
         PQ,
         {necessidade(1, FA, 10, 3, 80)},
         pessoas({P1, P2}),
         quaseOitenta,
         {},
         {{P1, 0, true, false}},
         {1},
         {1}},
        {"necessidades fora de ordem são lidas por prioridade",
         PQ,
         {necessidade(2, FB, 20, 1, 50), necessidade(1, FA, 10, 1, 50)},
         pessoas({P1, P2}),
         {},
         {},
         {{P1, 0, true, false}, {P2, 1, true, false}},
         {0, 0},
         {1, 1}},
        {"prioridade: quem está em equipe é listado sem ser escolhido e sai do grupo",
         PQ,
         {necessidade(1, FA, 10, 2, 50), necessidade(2, FB, 20, 2, 50)},
         pessoas({P1, P2, P3, P4}),
         {},
         {P1},
         {{P1, 0, false, false}, {P2, 0, true, false}, {P3, 1, true, false}, {P4, 1, true, false}},
         {0, 0},
         {1, 2}},
        {"mais compatíveis: quem está em equipe nunca é pré-escolhido",
         MC,
         {necessidade(1, FA, 10, 2, 50)},
         pessoas({P1, P2, P3}),
         {},
         {P1},
         {{P1, 0, false, false}, {P2, 0, true, false}, {P3, 0, true, false}},
         {0},
         {2}},
        {"45/30/-1 contra mínimo 40: listado, não escolhido",
         PQ,
         {necessidade(1, FA, 10, 2, 40)},
         pessoas({P3}),
         abaixoDeB,
         {},
         {{P3, 0, false, false}},
         {1},
         {0}},
        {"necessidade que ninguém alcança fica em 2",
         MC,
         {necessidade(1, FA, 10, 1, 50), necessidade(2, FB, 20, 1, 90)},
         pessoas({P1, P2}),
         ninguem,
         {},
         {{P1, 0, true, false}, {P2, 0, false, false}},
         {0, 2},
         {1, 0}},
        {"prioridade: menos qualificados que a quantidade fica em 1",
         PQ,
         {necessidade(2, FB, 10, 3, 60)},
         pessoas({P1, P2, P3, P4}),
         soUm,
         {},
         {{P4, 0, true, false}},
         {1},
         {1}},
        {"uma nota que falha deixa só aquela pessoa de fora",
         PQ,
         {necessidade(1, FA, 10, 3, 50)},
         pessoas({P1, P2, P3}),
         falha,
         {},
         {{P1, 0, true, false}, {P3, 0, true, false}},
         {1},
         {2}},
        {"mais compatíveis: a necessidade cheia marca quem já foi escolhido",
         MC,
         {necessidade(1, FA, 10, 1, 50), necessidade(2, FB, 20, 1, 50)},
         pessoas({P1, P2, P5}),
         {},
         {},
         {{P1, 0, true, false}, {P2, 0, false, true}, {P5, 0, false, false},
          {P1, 1, false, true}, {P2, 1, true, false}, {P5, 1, false, false}},
         {0, 0},
         {1, 1}},
    };
}

TEST(AlocacaoEquipe, CasosDaBusca)
{
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nome);
        const Notas notas = c.notas;
        const ResultadoBusca r = BuscaCandidatos(c.lista, c.necessidades, c.criterio, notas, c.emEquipe);
        EXPECT_EQ(linhas(r.Candidatos), c.esperado);
        QList<int> situacoes, selecionados;
        for (const NecessidadeEquipe& n : r.Necessidades) {
            situacoes << n.Situacao;
            selecionados << n.SituacaoSelecionado.value_or(-99);
        }
        EXPECT_EQ(situacoes, c.situacoes);
        EXPECT_EQ(selecionados, c.selecionados);
        EXPECT_EQ(r.Erros.isEmpty(), c.notas.falham.isEmpty());
        for (const CandidatoEquipe& x : r.Candidatos)
            EXPECT_EQ(x.EmEquipe, c.emEquipe.contains(x.ColaboradorID));
    }
}

TEST(AlocacaoEquipe, OpcoesQueFaltamValemMenosUm)
{
    Notas n;
    n.por.insert({FA, P1}, {45, 30});
    n.por.insert({FA, P2}, {});
    const ResultadoBusca r = BuscaCandidatos(pessoas({P1, P2}), {necessidade(1, FA, 10, 1, -1)}, PQ, n, {});
    ASSERT_EQ(r.Candidatos.size(), 1);
    EXPECT_EQ(r.Candidatos[0].Opcao1, 45);
    EXPECT_EQ(r.Candidatos[0].Opcao2, 30);
    EXPECT_EQ(r.Candidatos[0].Opcao3, -1);
    EXPECT_FALSE(QualificaCandidato(r.Candidatos[0]));
    CandidatoEquipe so3;
    so3.Opcao3 = 50;
    EXPECT_TRUE(QualificaCandidato(so3));
    EXPECT_EQ(SituacaoAnalise(0, 0), 0);
    EXPECT_EQ(SituacaoAnalise(3, 2), 0);
    EXPECT_EQ(SituacaoAnalise(1, 2), 1);
    EXPECT_EQ(SituacaoAnalise(0, 2), 2);
}

TEST(AlocacaoEquipe, DuploCliqueEscolheOuDesfazEConta)
{
    // A person in a team is chosen by hand anyway; the need counts him.
    ResultadoBusca r = BuscaCandidatos(pessoas({P1, P2}), {necessidade(1, FA, 10, 1, 50)}, PQ, Notas{}, {P1});
    ASSERT_EQ(linhas(r.Candidatos), (std::vector<Linha>{{P1, 0, false, false}}));
    AlternaSelecao(r.Candidatos, 0, PQ, r.Necessidades);
    EXPECT_TRUE(r.Candidatos[0].Selecionado);
    EXPECT_EQ(r.Necessidades[0].SituacaoSelecionado, 1);
    AlternaSelecao(r.Candidatos, 0, PQ, r.Necessidades);
    EXPECT_FALSE(r.Candidatos[0].Selecionado);
    EXPECT_EQ(r.Necessidades[0].SituacaoSelecionado, 0);

    // "Os mais compatíveis": the red mark follows the person's other selections.
    ResultadoBusca m = BuscaCandidatos(pessoas({P1, P2}), {necessidade(1, FA, 10, 1, 50), necessidade(2, FB, 20, 1, 50)},
                                       MC, Notas{}, {});
    // Rows: A: P1 chosen, P2 marked (chosen under B); B: P1 marked, P2 chosen.
    ASSERT_EQ(m.Candidatos.size(), 4);
    AlternaSelecao(m.Candidatos, 2, MC, m.Necessidades);   // P1 by hand under B too
    EXPECT_EQ(linhas(m.Candidatos), (std::vector<Linha>{{P1, 0, true, true}, {P2, 0, false, true}, {P1, 1, true, false},
                                                       {P2, 1, true, false}}));
    EXPECT_EQ(m.Necessidades[1].SituacaoSelecionado, 2);
    // The same person twice in the selection is one member.
    EXPECT_EQ(MembrosSelecionados(m.Candidatos), (QList<int>{P1, P2}));
    AlternaSelecao(m.Candidatos, 2, MC, m.Necessidades);   // undone: still chosen under A, so marked
    EXPECT_EQ(linhas(m.Candidatos)[2], (Linha{P1, 1, false, true}));
    AlternaSelecao(m.Candidatos, 0, MC, m.Necessidades);   // no row of P1 selected any more: marks go
    EXPECT_FALSE(m.Candidatos[0].SelecionadoParaCor);
    EXPECT_FALSE(m.Candidatos[2].SelecionadoParaCor);
    EXPECT_EQ(m.Necessidades[0].SituacaoSelecionado, 0);
    EXPECT_EQ(MembrosSelecionados(m.Candidatos), (QList<int>{P2}));
}

} // namespace
