// The payslip computation on values alone: the worked example to the cent, bracket edges,
// dependants, bonus lines, the INSS line among lines of the same code, percentage lines.
#include "personnel/folha/CalculoFolha.h"

#include <gtest/gtest.h>

using namespace folha;
using platform::Money;

namespace {

Money M(const char* decimal)
{
    return Money::fromDecimalText(QString::fromLatin1(decimal)).value();
}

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
LinhaFolha inss(const char* aliquota) { return linha(2, "INSS", OrigemLinha::INSS, M(aliquota), {}, {}, true, true); }

FaixaIRRF faixaIRRF(const char* inicio, const char* fim, const char* aliquota, const char* deduzir, const char* dependente)
{
    return {QDate(2026, 1, 1), QDate(2026, 12, 31), M(inicio), M(fim), M(aliquota), M(deduzir), M(dependente)};
}

// The monthly IRRF table in force from May 2025.
std::vector<FaixaIRRF> tabelaIRRF2025()
{
    return {faixaIRRF("0", "2428.80", "0", "0", "189.59"),
            faixaIRRF("2428.81", "2826.65", "0.075", "182.16", "189.59"),
            faixaIRRF("2826.66", "3751.05", "0.15", "394.16", "189.59"),
            faixaIRRF("3751.06", "4664.68", "0.225", "675.49", "189.59"),
            faixaIRRF("4664.69", "99999999999.99", "0.275", "908.73", "189.59")};
}

} // namespace

// Salary 900, INSS 8 %, a 6 % benefit, IRRF 10 % less 50 with 100 per dependant, one
// dependant, FGTS 8 %.
TEST(CalculoFolha, WorkedExampleToTheCent)
{
    std::vector<LinhaFolha> linhas{salario("900"), inss("0.08"),
                                   linha(7, "VALE ALIMENTAÇÃO", OrigemLinha::Beneficio, M("0.06"), {}, {}, true, true)};
    Holerite h;
    recalculaTotais(h, linhas, M("0.08"), Money());
    EXPECT_EQ(h.BaseFGTS, M("900"));
    EXPECT_EQ(h.BaseINSS, M("900"));
    EXPECT_EQ(linhas[1].Desconto, M("72"));
    EXPECT_EQ(linhas[2].Desconto, M("54"));
    EXPECT_EQ(h.BaseIRRF, M("828"));

    const auto irrf = calculaIRRF({faixaIRRF("0", "99999", "0.1", "50", "100")}, h.BaseIRRF, 1);
    ASSERT_TRUE(irrf);
    EXPECT_EQ(irrf->Valor, M("22.8"));
    EXPECT_EQ(irrf->faixaPercentual(), M("10"));
    linhas.push_back(linha(3, "IRRF", OrigemLinha::IRRF, irrf->faixaPercentual(), {}, irrf->Valor, false, true));
    recalculaTotais(h, linhas, M("0.08"), irrf->faixaPercentual());

    EXPECT_EQ(h.TotalVencimento, M("900"));
    EXPECT_EQ(h.TotalDesconto, M("148.8"));
    EXPECT_EQ(h.SalarioLiquido, M("751.2"));
    EXPECT_EQ(h.FGTS, M("72"));
    EXPECT_EQ(h.FaixaIRRF, M("10"));
    EXPECT_EQ(h.BaseIRRF, M("828"));
}

TEST(CalculoFolha, InssBracketIsTheFirstWhoseLimitIsAtLeastTheSalary)
{
    const std::vector<FaixaINSS> ano{{2025, M("0"), M("1518"), M("0.075")},
                                     {2025, M("1518.01"), M("2793.88"), M("0.09")},
                                     {2025, M("2793.89"), M("4190.83"), M("0.12")},
                                     {2025, M("4190.84"), M("8157.41"), M("0.14")}};
    struct Caso {
        const char* salario;
        const char* aliquota;
    };
    for (const Caso& c : {Caso{"1518", "0.075"}, Caso{"1518.01", "0.09"}, Caso{"1518.0001", "0.09"},
                          Caso{"2793.88", "0.09"}, Caso{"2793.89", "0.12"}, Caso{"8157.41", "0.14"},
                          // Above the top bracket the top rate is the ceiling.
                          Caso{"8157.42", "0.14"}, Caso{"50000", "0.14"}, Caso{"0", "0.075"}}) {
        SCOPED_TRACE(c.salario);
        EXPECT_EQ(aliquotaINSS(ano, M(c.salario)), M(c.aliquota));
    }
    EXPECT_FALSE(aliquotaINSS({}, M("1000")).has_value());
}

TEST(CalculoFolha, IrrfAtTheEdgesOfTheBrackets)
{
    const auto tabela = tabelaIRRF2025();
    struct Caso {
        const char* base;
        int dependentes;
        const char* valor; // nullptr: no IRRF
        const char* faixa;
    };
    for (const Caso& c : {
             Caso{"2428.80", 0, nullptr, nullptr},          // exactly at the exemption limit
             Caso{"2428.81", 0, "0.0008", "7.5"},           // one cent above: 182.16075 rounded to 4 places, − 182.16
             Caso{"2826.65", 0, "29.8388", "7.5"},          // 211.99875 − 182.16, rounded to 4 places
             Caso{"2826.66", 0, "29.839", "15"},            // next bracket: 423.999 − 394.16
             Caso{"3751.05", 0, "168.4975", "15"},
             Caso{"3751.06", 0, "168.4985", "22.5"},
             Caso{"5000", 0, "466.27", "27.5"},
             Caso{"5000", 2, "361.9955", "27.5"},           // 0.275 × (5000 − 379.18) − 908.73
             Caso{"2900", 2, nullptr, nullptr},             // dependants bring it to nothing
             Caso{"100000000000", 0, nullptr, nullptr},     // above every bracket
         }) {
        SCOPED_TRACE(std::string(c.base) + " / " + std::to_string(c.dependentes));
        const auto r = calculaIRRF(tabela, M(c.base), c.dependentes);
        if (!c.valor) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Valor, M(c.valor));
        EXPECT_EQ(r->faixaPercentual(), M(c.faixa));
    }
}

TEST(CalculoFolha, BonusLinesCountInTheTotalsButNotInTheBases)
{
    std::vector<LinhaFolha> linhas{salario("2000"), inss("0.09"),
                                   linha(40, "PRÊMIO", OrigemLinha::Lancamento, M("1"), M("500"), {}, false, false, true),
                                   linha(41, "HORA EXTRA", OrigemLinha::Lancamento, M("1"), M("300"), {}, false, false)};
    Holerite h;
    recalculaTotais(h, linhas, M("0.08"), Money());
    EXPECT_EQ(h.BaseFGTS, M("2300"));
    EXPECT_EQ(linhas[1].Desconto, M("207"));
    EXPECT_EQ(h.BaseIRRF, M("2093"));
    EXPECT_EQ(h.FGTS, M("184"));
    EXPECT_EQ(h.TotalVencimento, M("2800"));
    EXPECT_EQ(h.SalarioLiquido, M("2593"));
}

// Line codes are not unique: a user's line with code 2 is no INSS; only the line the
// payroll wrote is valued as INSS and subtracted from the IRRF base.
TEST(CalculoFolha, OnlyTheGeneratedInssLineIsValuedAsInss)
{
    std::vector<LinhaFolha> linhas{salario("1000"), inss("0.075"),
                                   linha(2, "Exemplo CONTRIBUIÇÃO SINDICAL", OrigemLinha::Lancamento, M("1"), {}, M("50"), false, true),
                                   linha(2, "CONTRIBUIÇÃO 2%", OrigemLinha::Lancamento, M("0.02"), {}, M("0.02"), true, true)};
    Holerite h;
    recalculaTotais(h, linhas, M("0.08"), Money());
    EXPECT_EQ(linhas[1].Desconto, M("75"));
    EXPECT_EQ(linhas[2].Desconto, M("50"));
    EXPECT_EQ(linhas[3].Desconto, M("20"));
    EXPECT_EQ(h.BaseIRRF, M("925"));
    EXPECT_EQ(h.TotalDesconto, M("145"));
}

// A percentage addition earns its rate of the salary and plain additions; it then counts
// in the base like any other earning that is no bonus.
TEST(CalculoFolha, PercentageAdditionEarnsItsRateOfThePlainEarnings)
{
    std::vector<LinhaFolha> linhas{salario("1000"), inss("0.075"),
                                   linhaDeLancamento(50, QStringLiteral("ADICIONAL NOTURNO"), QStringLiteral("P"),
                                                     QStringLiteral("A"), M("20"), false),
                                   linhaDeLancamento(51, QStringLiteral("AJUDA DE CUSTO"), QStringLiteral("N"),
                                                     QStringLiteral("A"), M("100"), false)};
    EXPECT_EQ(linhas[2].ValorReferencia, M("0.2"));
    EXPECT_EQ(linhas[2].Vencimento, Money());
    Holerite h;
    recalculaTotais(h, linhas, M("0.08"), Money());
    EXPECT_EQ(linhas[2].Vencimento, M("220"));
    EXPECT_EQ(h.BaseFGTS, M("1320"));
    EXPECT_EQ(linhas[1].Desconto, M("99"));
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
