// The payslip computation on values alone, against tables typed here from the published
// acts and figures worked out by hand from the rules (not from the code): the worked
// example, INSS by one rate and by slices at and one cent around every limit and the
// ceiling, the IRRF bracket chosen after the deductions, the simplified discount winning
// and losing, the 2026 reduction, the IRRF line replaced, cents that add up.
#include "personnel/folha/CalculoFolha.h"
#include "FolhaTest.h"

#include <gtest/gtest.h>

using namespace folha;
using platform::Money;

namespace {

using kvtest::M;

LinhaFolha linha(int codigo, const char* descricao, OrigemLinha origem, Money referencia, Money vencimento,
                 Money desconto, bool porcentagem, bool desconta, bool bonificacao = false)
{
    LinhaFolha l;
    l.Codigo = codigo;
    l.Descricao = QString::fromUtf8(descricao);
    l.Origem = origem;
    l.ValorReferencia = referencia;
    l.Vencimento = vencimento;
    l.Desconto = desconto;
    l.Porcentagem = porcentagem;
    l.Desconta = desconta;
    l.Bonificacao = bonificacao;
    return l;
}

LinhaFolha salario(const char* valor) { return linha(1, "SALÁRIO", OrigemLinha::Salario, M("30"), M(valor), {}, false, false); }
LinhaFolha inss() { return linha(2, "INSS", OrigemLinha::INSS, {}, {}, {}, true, true); }

std::vector<FaixaINSS> tabelaINSS(std::initializer_list<std::pair<const char*, const char*>> faixas)
{
    std::vector<FaixaINSS> t;
    for (const auto& [ate, aliquota] : faixas)
        t.push_back({2000, {}, M(ate), M(aliquota), {}, {}});
    return t;
}

// Portaria ME nº 9/2019: one rate on the whole base.
const std::vector<FaixaINSS> kINSS2019 = tabelaINSS({{"1751.81", "0.08"}, {"2919.72", "0.09"}, {"5839.45", "0.11"}});
// Portaria SEPRT/ME nº 914/2020, January and February 2020.
const std::vector<FaixaINSS> kINSS2020JanFev = tabelaINSS({{"1830.29", "0.08"}, {"3050.52", "0.09"}, {"6101.06", "0.11"}});
// Portaria Interministerial MPS/MF nº 13/2026: rates by slices.
const std::vector<FaixaINSS> kINSS2026 =
    tabelaINSS({{"1621.00", "0.075"}, {"2902.84", "0.09"}, {"4354.27", "0.12"}, {"8475.55", "0.14"}});

struct Extras {
    const char* simplificado = "0";
    bool reducao = false;
};

// A monthly IRRF table: exempt up to `isento`, then 7,5 / 15 / 22,5 / 27,5 % up to the
// limits of Lei nº 13.149/2015 with the given amounts to deduct, 189,59 per dependant.
std::vector<FaixaIRRF> tabelaIRRF(const char* isento, std::array<const char*, 4> deduzir, Extras extras = {})
{
    const char* limites[] = {isento, "2826.65", "3751.05", "4664.68", "99999999999.99"};
    const char* aliquotas[] = {"0", "0.075", "0.15", "0.225", "0.275"};
    std::vector<FaixaIRRF> t;
    for (int i = 0; i < 5; ++i) {
        FaixaIRRF f;
        f.ValorInicio = i == 0 ? Money() : M(limites[i - 1]) + M("0.01");
        f.ValorFinal = M(limites[i]);
        f.Aliquota = M(aliquotas[i]);
        f.DeduzirIR = i == 0 ? Money() : M(deduzir[size_t(i - 1)]);
        f.DescontoDependente = M("189.59");
        f.DescontoSimplificado = M(extras.simplificado);
        if (extras.reducao) {
            f.ReducaoAte = M("5000");
            f.ReducaoLimite = M("7350");
            f.ReducaoParcela = M("978.62");
            f.ReducaoPercentual = M("13.3145");
        }
        t.push_back(f);
    }
    return t;
}

// Lei nº 13.149/2015 (April 2015 to April 2023).
std::vector<FaixaIRRF> irrf2015() { return tabelaIRRF("1903.98", {"142.80", "354.80", "636.13", "869.36"}); }
// MP nº 1.171/2023, Lei nº 14.663/2023 (May 2023 to January 2024).
std::vector<FaixaIRRF> irrf2023() { return tabelaIRRF("2112.00", {"158.40", "370.40", "651.73", "884.96"}, {"528.00"}); }
// Lei nº 15.191/2025 with the reduction of Lei nº 15.270/2025 (2026).
std::vector<FaixaIRRF> irrf2026()
{
    return tabelaIRRF("2428.80", {"182.16", "394.16", "675.49", "908.73"}, {"607.20", true});
}

TabelasDoMes exemplo(int dependentes)
{
    TabelasDoMes t;
    t.inss = tabelaINSS({{"99999", "0.08"}});
    FaixaIRRF f;
    f.ValorFinal = M("99999");
    f.Aliquota = M("0.1");
    f.DeduzirIR = M("50");
    f.DescontoDependente = M("100");
    t.irrf = {f};
    t.dependentes = dependentes;
    t.aliquotaFGTS = M("0.08");
    return t;
}

const LinhaFolha* porDescricao(const std::vector<LinhaFolha>& linhas, const char* descricao)
{
    for (const LinhaFolha& l : linhas)
        if (l.Descricao == QString::fromUtf8(descricao))
            return &l;
    return nullptr;
}

} // namespace

// Salary 900, INSS 8 %, a 6 % benefit, IRRF 10 % less 50 with 100 per dependant, one
// dependant, FGTS 8 %: the base of IRRF is 900 − 72 − 100 = 728.
TEST(CalculoFolha, WorkedExampleToTheCent)
{
    std::vector<LinhaFolha> linhas{salario("900"), inss(),
                                   linha(7, "VALE ALIMENTAÇÃO", OrigemLinha::Beneficio, M("0.06"), {}, {}, true, true)};
    Holerite h;
    const ResultadoIRRF irrf = recalculaTotais(h, linhas, exemplo(1));
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(h.BaseFGTS, M("900"));
    EXPECT_EQ(h.BaseINSS, M("900"));
    EXPECT_EQ(linhas[1].Desconto, M("72"));
    EXPECT_EQ(linhas[1].ValorReferencia, M("0.08"));
    EXPECT_EQ(linhas[2].Descricao, QStringLiteral("IRRF"));
    EXPECT_EQ(linhas[2].Codigo, 3);
    EXPECT_EQ(linhas[2].Desconto, M("22.8"));
    EXPECT_EQ(linhas[2].ValorReferencia, M("10"));
    EXPECT_EQ(linhas[3].Desconto, M("54"));
    EXPECT_EQ(irrf.Valor, M("22.8"));
    EXPECT_EQ(h.BaseIRRF, M("728"));
    EXPECT_EQ(h.TotalVencimento, M("900"));
    EXPECT_EQ(h.TotalDesconto, M("148.8"));
    EXPECT_EQ(h.SalarioLiquido, M("751.2"));
    EXPECT_EQ(h.FGTS, M("72"));
    EXPECT_EQ(h.FaixaIRRF, M("10"));
}

TEST(CalculoFolha, InssByOneRateOrBySlicesAtEveryLimit)
{
    struct Caso {
        const std::vector<FaixaINSS>* tabela;
        bool progressivo;
        const char* salario;
        const char* inss;
    };
    for (const Caso& c : {
             // One rate on the whole base; above the ceiling the top rate on the ceiling.
             Caso{&kINSS2019, false, "998.00", "79.84"},    // minimum wage of 2019
             Caso{&kINSS2019, false, "1751.81", "140.14"},  // 140,1448
             Caso{&kINSS2019, false, "1751.82", "157.66"},  // 9 %: 157,6638
             Caso{&kINSS2019, false, "2919.72", "262.77"},
             Caso{&kINSS2019, false, "2919.73", "321.17"},  // 11 %: 321,1703
             Caso{&kINSS2019, false, "5839.45", "642.34"},  // the ceiling: 642,3395
             Caso{&kINSS2019, false, "5839.46", "642.34"},
             Caso{&kINSS2019, false, "50000", "642.34"},
             Caso{&kINSS2020JanFev, false, "1830.29", "146.42"},
             Caso{&kINSS2020JanFev, false, "1830.30", "164.73"},
             Caso{&kINSS2020JanFev, false, "3050.53", "335.56"},
             Caso{&kINSS2020JanFev, false, "6101.07", "671.12"},
             // Slices: 1621 × 7,5 % = 121,575; + 1281,84 × 9 % = 115,3656; + 1451,43 × 12 %
             // = 174,1716; + 4121,28 × 14 % = 576,9792.
             Caso{&kINSS2026, true, "0", "0"},
             Caso{&kINSS2026, true, "1234.57", "92.59"},   // 92,59275
             Caso{&kINSS2026, true, "1620.99", "121.57"},  // 121,57425
             Caso{&kINSS2026, true, "1621.00", "121.58"},  // the minimum wage: 121,575
             Caso{&kINSS2026, true, "1621.01", "121.58"},
             Caso{&kINSS2026, true, "2902.83", "236.94"},  // 236,9397
             Caso{&kINSS2026, true, "2902.84", "236.94"},  // 236,9406
             Caso{&kINSS2026, true, "2902.85", "236.94"},
             Caso{&kINSS2026, true, "3000", "248.60"},     // 236,9406 + 97,16 × 12 %
             Caso{&kINSS2026, true, "4354.27", "411.11"},  // 411,1122
             Caso{&kINSS2026, true, "4354.28", "411.11"},
             Caso{&kINSS2026, true, "8475.54", "988.09"},  // 988,09
             Caso{&kINSS2026, true, "8475.55", "988.09"},  // the ceiling: 988,0914
             Caso{&kINSS2026, true, "8475.56", "988.09"},
             Caso{&kINSS2026, true, "50000", "988.09"},
         }) {
        SCOPED_TRACE(std::string(c.salario) + (c.progressivo ? " por faixas" : " alíquota única"));
        EXPECT_EQ(calculaINSS(*c.tabela, M(c.salario), c.progressivo), M(c.inss));
    }
    EXPECT_EQ(calculaINSS({}, M("1000"), true), Money());
    EXPECT_EQ(aliquotaEfetiva(M("248.60"), M("3000")), M("0.0829"));
    EXPECT_EQ(aliquotaEfetiva(Money(), Money()), Money());
}

TEST(CalculoFolha, InssTablesByValidity)
{
    EXPECT_FALSE(inssProgressivo(QDate(2020, 2, 29)));
    EXPECT_TRUE(inssProgressivo(QDate(2020, 3, 1)));
    std::vector<FaixaINSS> tabela{{2023, {}, M("1302"), M("0.075"), QDate(2023, 1, 1), QDate(2023, 4, 30)},
                                  {2023, {}, M("1320"), M("0.075"), QDate(2023, 5, 1), QDate(2023, 12, 31)},
                                  {2031, {}, M("2000"), M("0.08"), {}, {}}};
    struct Caso {
        QDate data;
        const char* ate; // nullptr: no table
    };
    for (const Caso& c : {Caso{QDate(2023, 4, 30), "1302"}, Caso{QDate(2023, 5, 1), "1320"}, Caso{QDate(2022, 12, 31), nullptr},
                          Caso{QDate(2031, 7, 1), "2000"}, Caso{QDate(2032, 1, 1), nullptr}}) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        const auto vigentes = faixasINSSVigentes(tabela, c.data);
        if (!c.ate) {
            EXPECT_TRUE(vigentes.empty());
            continue;
        }
        ASSERT_EQ(vigentes.size(), 1u);
        EXPECT_EQ(vigentes[0].ValorFinal, M(c.ate));
    }
}

TEST(CalculoFolha, IrrfAtTheEdgesOfTheBrackets)
{
    const auto tabela = irrf2015();
    struct Caso {
        const char* base;
        const char* valor;
        const char* faixa;
    };
    for (const Caso& c : {
             Caso{"1903.98", "0", "0"},          // exempt
             Caso{"1903.99", "0", "0"},          // 142,79925 − 142,80: nothing
             Caso{"2826.65", "69.20", "7.5"},    // 211,99875 − 142,80
             Caso{"2826.66", "69.20", "15"},     // 423,999 − 354,80
             Caso{"3751.05", "207.86", "15"},
             Caso{"3751.06", "207.86", "22.5"},
             Caso{"4664.68", "413.42", "22.5"},  // 1049,553 − 636,13
             Caso{"4664.69", "413.43", "27.5"},  // 1282,78975 − 869,36
             Caso{"100000000000", "0", "0"},     // above every bracket
         }) {
        SCOPED_TRACE(c.base);
        const ResultadoIRRF r = calculaIRRF(tabela, M(c.base), Money(), 0);
        EXPECT_EQ(r.Valor, M(c.valor));
        EXPECT_EQ(r.faixaPercentual(), M(c.faixa));
        EXPECT_EQ(r.devido(), r.Valor > Money());
        EXPECT_FALSE(r.Simplificado);
    }
}

// The bracket is chosen on the base after INSS and the dependants (Lei nº 9.250/1995,
// art. 4): 2900 − 2 × 189,59 = 2520,82 falls in 7,5 %, not in the 15 % of 2900.
TEST(CalculoFolha, IrrfBracketIsChosenAfterTheDependants)
{
    const ResultadoIRRF dois = calculaIRRF(irrf2015(), M("3258.43"), M("358.43"), 2);
    EXPECT_EQ(dois.Base, M("2520.82"));
    EXPECT_EQ(dois.Valor, M("46.26")); // 189,0615 − 142,80
    EXPECT_EQ(dois.faixaPercentual(), M("7.5"));
    const ResultadoIRRF nenhum = calculaIRRF(irrf2015(), M("3258.43"), M("358.43"), 0);
    EXPECT_EQ(nenhum.Base, M("2900"));
    EXPECT_EQ(nenhum.Valor, M("80.20")); // 435 − 354,80
    EXPECT_EQ(nenhum.faixaPercentual(), M("15"));
    // Dependants that bring the base below 0: nothing is due, the base shows 0.
    const ResultadoIRRF muitos = calculaIRRF(irrf2015(), M("1000"), M("80"), 6);
    EXPECT_FALSE(muitos.devido());
    EXPECT_EQ(muitos.Base, Money());
}

// From May 2023 the simplified discount (R$ 528,00) replaces INSS and dependants when it
// gives less tax.
TEST(CalculoFolha, SimplifiedDiscountWinsOrLoses)
{
    struct Caso {
        const char* rendimento;
        const char* inss;
        int dependentes;
        bool simplificado;
        const char* base;
        const char* valor;
    };
    for (const Caso& c : {
             // 2640 − 219,86 = 2420,14 would owe 23,11; 2640 − 528 = 2112 owes nothing.
             Caso{"2640", "219.86", 0, true, "2112", "0"},
             // 4474,08 owes 354,94; 4472 owes 354,47.
             Caso{"5000", "525.92", 0, true, "4472", "354.47"},
             // With two dependants 4094,90 owes 269,62, less than the simplified 354,47.
             Caso{"5000", "525.92", 2, false, "4094.90", "269.62"},
         }) {
        SCOPED_TRACE(std::string(c.rendimento) + " / " + std::to_string(c.dependentes));
        const ResultadoIRRF r = calculaIRRF(irrf2023(), M(c.rendimento), M(c.inss), c.dependentes);
        EXPECT_EQ(r.Simplificado, c.simplificado);
        EXPECT_EQ(r.Base, M(c.base));
        EXPECT_EQ(r.Valor, M(c.valor));
    }
    // Before May 2023 there is no simplified discount: the legal deductions always apply.
    const ResultadoIRRF antes = calculaIRRF(irrf2015(), M("2640"), M("219.86"), 0);
    EXPECT_FALSE(antes.Simplificado);
    EXPECT_EQ(antes.Valor, M("38.71")); // 2420,14 × 7,5 % − 142,80 = 38,7105
}

// 2026: no tax up to R$ 5.000,00 of gross taxable income; up to R$ 7.350,00 the tax less
// 978,62 − 0,133145 × the income.
TEST(CalculoFolha, Reduction2026)
{
    struct Caso {
        const char* rendimento;
        const char* inss;
        const char* imposto;
        const char* reducao;
        const char* valor;
    };
    for (const Caso& c : {
             Caso{"3000", "248.60", "0", "0", "0"},
             Caso{"5000", "501.51", "312.89", "312.89", "0"},      // simplified: 4392,80 × 22,5 % − 675,49
             Caso{"5000.01", "501.52", "312.89", "312.89", "0"},   // 978,62 − 665,72633145 = 312,89
             Caso{"6000", "641.51", "564.85", "179.75", "385.10"}, // 978,62 − 798,87
             Caso{"6000.05", "641.52", "564.87", "179.74", "385.13"}, // 978,62 − 798,8766...
             Caso{"7350", "830.51", "884.13", "0", "884.13"},      // 978,62 − 978,61575: 0,00425
             Caso{"7350.01", "830.52", "884.13", "0", "884.13"},
             Caso{"10000", "988.09", "1569.55", "0", "1569.55"},
         }) {
        SCOPED_TRACE(c.rendimento);
        const ResultadoIRRF r = calculaIRRF(irrf2026(), M(c.rendimento), M(c.inss), 0);
        EXPECT_EQ(r.ImpostoTabela, M(c.imposto));
        EXPECT_EQ(r.Reducao, M(c.reducao));
        EXPECT_EQ(r.Valor, M(c.valor));
        EXPECT_EQ(r.faixaPercentual(), r.devido() ? M("27.5") : Money());
    }
}

TEST(CalculoFolha, BonusLinesCountInTheTotalsButNotInTheBases)
{
    std::vector<LinhaFolha> linhas{salario("2000"), inss(),
                                   linha(40, "PRÊMIO", OrigemLinha::Lancamento, M("1"), M("500"), {}, false, false, true),
                                   linha(41, "HORA EXTRA", OrigemLinha::Lancamento, M("1"), M("300"), {}, false, false)};
    TabelasDoMes t = exemplo(0);
    t.inss = tabelaINSS({{"99999", "0.09"}});
    t.irrf.clear();
    Holerite h;
    recalculaTotais(h, linhas, t);
    EXPECT_EQ(h.BaseFGTS, M("2300"));
    EXPECT_EQ(linhas[1].Desconto, M("207"));
    EXPECT_EQ(h.BaseIRRF, M("2093"));
    EXPECT_EQ(h.FGTS, M("184"));
    EXPECT_EQ(h.TotalVencimento, M("2800"));
    EXPECT_EQ(h.SalarioLiquido, M("2593"));
}

// Line codes are not unique: a user's line with code 2 is no INSS; only the line the
// payroll wrote is valued as INSS (by the table) and subtracted from the IRRF base.
TEST(CalculoFolha, OnlyTheGeneratedInssLineIsValuedAsInss)
{
    std::vector<LinhaFolha> linhas{salario("1000"), inss(),
                                   linha(2, "Exemplo CONTRIBUIÇÃO SINDICAL", OrigemLinha::Lancamento, M("1"), {}, M("50"), false, true),
                                   linha(2, "CONTRIBUIÇÃO 2%", OrigemLinha::Lancamento, M("0.02"), {}, M("0.02"), true, true)};
    TabelasDoMes t = exemplo(0);
    t.inss = kINSS2026;
    t.irrf.clear();
    Holerite h;
    recalculaTotais(h, linhas, t);
    EXPECT_EQ(linhas[1].Desconto, M("75"));
    EXPECT_EQ(linhas[1].ValorReferencia, M("0.075"));
    EXPECT_EQ(linhas[2].Desconto, M("50"));
    EXPECT_EQ(linhas[3].Desconto, M("20"));
    EXPECT_EQ(h.BaseIRRF, M("925"));
    EXPECT_EQ(h.TotalDesconto, M("145"));
}

// The IRRF line is the payroll's: it keeps its key while tax is due, a user's line of that
// text is dropped, and the line goes when nothing is due.
TEST(CalculoFolha, TheIrrfLineIsReplaced)
{
    LinhaFolha propria = linha(3, "IRRF", OrigemLinha::IRRF, M("10"), {}, M("1"), false, true);
    propria.FolhaPagamentoDetalheID = 41;
    LinhaFolha alheia = linha(9, "IRRF", OrigemLinha::Lancamento, M("1"), {}, M("5"), false, true);
    alheia.FolhaPagamentoDetalheID = 42;
    std::vector<LinhaFolha> linhas{salario("900"), inss(), propria, alheia};
    Holerite h;
    recalculaTotais(h, linhas, exemplo(0));
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[2].FolhaPagamentoDetalheID, 41);
    EXPECT_EQ(linhas[2].Desconto, M("32.8")); // 0,1 × 828 − 50
    EXPECT_EQ(h.TotalDesconto, M("104.8"));

    linhas[0].Vencimento = M("500"); // 0,1 × 460 − 50: nothing due
    recalculaTotais(h, linhas, exemplo(0));
    EXPECT_FALSE(porDescricao(linhas, "IRRF"));
    EXPECT_EQ(h.FaixaIRRF, Money());
    EXPECT_EQ(h.TotalDesconto, M("40"));

    linhas[0].Vencimento = M("900");
    recalculaTotais(h, linhas, exemplo(0));
    const LinhaFolha* nova = porDescricao(linhas, "IRRF");
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->FolhaPagamentoDetalheID, 0); // written by the caller
    EXPECT_EQ(nova->Origem, OrigemLinha::IRRF);
}

// Every amount is rounded to the cent where it is computed: the lines add up to the totals.
TEST(CalculoFolha, LinesAddUpToTheTotalsInCents)
{
    std::vector<LinhaFolha> linhas{salario("1234.57"), inss(),
                                   linhaDeLancamento(50, QStringLiteral("ADICIONAL"), QStringLiteral("P"), QStringLiteral("A"),
                                                     M("3.33"), false),
                                   linhaDeLancamento(60, QStringLiteral("SINDICATO"), QStringLiteral("P"), QStringLiteral("D"),
                                                     M("2.5"), false)};
    TabelasDoMes t = exemplo(0);
    t.inss = kINSS2026;
    t.irrf = irrf2026();
    Holerite h;
    recalculaTotais(h, linhas, t);
    EXPECT_EQ(linhas[2].Vencimento, M("41.11"));  // 1234,57 × 3,33 % = 41,111181
    EXPECT_EQ(h.BaseFGTS, M("1275.68"));
    EXPECT_EQ(linhas[1].Desconto, M("95.68"));    // 1275,68 × 7,5 % = 95,676
    EXPECT_EQ(linhas[3].Desconto, M("31.89"));    // 1275,68 × 2,5 % = 31,892
    EXPECT_EQ(h.FGTS, M("102.05"));               // 102,0544
    Money vencimentos, descontos;
    for (const LinhaFolha& l : linhas) {
        EXPECT_EQ(l.Vencimento, l.Vencimento.rounded(2));
        EXPECT_EQ(l.Desconto, l.Desconto.rounded(2));
        vencimentos += l.Vencimento;
        descontos += l.Desconto;
    }
    EXPECT_EQ(h.TotalVencimento, vencimentos);
    EXPECT_EQ(h.TotalDesconto, descontos);
    EXPECT_EQ(h.SalarioLiquido, M("1148.11")); // 1275,68 − 95,68 − 31,89
}

// A percentage addition earns its rate of the salary and plain additions; it then counts
// in the base like any other earning that is no bonus.
TEST(CalculoFolha, PercentageAdditionEarnsItsRateOfThePlainEarnings)
{
    std::vector<LinhaFolha> linhas{salario("1000"), inss(),
                                   linhaDeLancamento(50, QStringLiteral("ADICIONAL NOTURNO"), QStringLiteral("P"),
                                                     QStringLiteral("A"), M("20"), false),
                                   linhaDeLancamento(51, QStringLiteral("AJUDA DE CUSTO"), QStringLiteral("N"),
                                                     QStringLiteral("A"), M("100"), false)};
    EXPECT_EQ(linhas[2].ValorReferencia, M("0.2"));
    EXPECT_EQ(linhas[2].Vencimento, Money());
    TabelasDoMes t = exemplo(0);
    t.inss = tabelaINSS({{"99999", "0.075"}});
    Holerite h;
    recalculaTotais(h, linhas, t);
    EXPECT_EQ(porDescricao(linhas, "ADICIONAL NOTURNO")->Vencimento, M("220"));
    EXPECT_EQ(h.BaseFGTS, M("1320"));
    EXPECT_EQ(porDescricao(linhas, "INSS")->Desconto, M("99"));
}

TEST(CalculoFolha, LinesFromItemsAndFreeLines)
{
    struct Caso {
        const char* tipoValor;
        const char* tipoDesconto;
        const char* valor;
        const char* referencia;
        const char* vencimento;
        const char* desconto;
        bool porcentagem;
        bool desconta;
    };
    for (const Caso& c : {Caso{"P", "D", "2.5", "0.025", "0", "0.025", true, true},
                          Caso{"N", "D", "50", "1", "0", "50", false, true},
                          Caso{"N", "A", "120.5", "1", "120.5", "0", false, false},
                          Caso{"P", "A", "10", "0.1", "0", "0", true, false}}) {
        SCOPED_TRACE(std::string(c.tipoValor) + c.tipoDesconto);
        const LinhaFolha l = linhaDeLancamento(9, QStringLiteral("X"), QString::fromLatin1(c.tipoValor),
                                               QString::fromLatin1(c.tipoDesconto), M(c.valor), true);
        EXPECT_EQ(l.ValorReferencia, M(c.referencia));
        EXPECT_EQ(l.Vencimento, M(c.vencimento));
        EXPECT_EQ(l.Desconto, M(c.desconto));
        EXPECT_EQ(l.Porcentagem, c.porcentagem);
        EXPECT_EQ(l.Desconta, c.desconta);
        EXPECT_TRUE(l.Bonificacao);
        EXPECT_EQ(l.Origem, OrigemLinha::Lancamento);
    }
}
