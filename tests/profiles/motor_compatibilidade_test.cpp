// The score engine on values: the method's worked example to the digit, and a table of the
// cases that move each sub-score (zeros, equal pairs, all-optional ideals, distances).
#include "profiles/MotorCompatibilidade.h"
#include "profiles/udmNexum.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr TipoFatorIdeal F = TipoFatorIdeal::Fundamental;
constexpr TipoFatorIdeal P = TipoFatorIdeal::Preferencial;
constexpr TipoFatorIdeal O = TipoFatorIdeal::Opcional;

TEST(MotorCompatibilidadeTest, ExemploDoMetodoAteOCentesimo)
{
    const PontuacaoCompatibilidade p = CalculaPontuacaoCompatibilidade({10, -5, 0, -8}, {F, P, O, F}, {12, 3, -2, -6});
    EXPECT_DOUBLE_EQ(p.sinais, 6.25);
    EXPECT_NEAR(p.tipos, 9.4737, 5e-5);
    EXPECT_DOUBLE_EQ(p.relacoes, 10);
    EXPECT_DOUBLE_EQ(p.proximidade, 7.5);
    EXPECT_NEAR(p.total, 93.23, 5e-3);
    EXPECT_EQ(FormataPontuacao(p.total), QStringLiteral("93,23"));
    // Nothing is kept between two calls: the same question gives the same answer.
    EXPECT_DOUBLE_EQ(CalculaPontuacaoCompatibilidade({10, -5, 0, -8}, {F, P, O, F}, {12, 3, -2, -6}).total, p.total);
}

TEST(MotorCompatibilidadeTest, CasosDeCadaSubpontuacao)
{
    const struct {
        const char* caso;
        FatoresPerfil ideal;
        TiposFatores tipos;
        FatoresPerfil pessoa;
        double s1, s2, s3, s4, total;
    } casos[] = {
        {"idênticos, fundamentais, pares em ordem estrita", {10, 5, 3, -2}, {F, F, F, F}, {10, 5, 3, -2}, 10, 10, 10, 10, 100},
        {"pessoa toda zero", {5, 0, -3, 0}, {F, F, F, F}, {0, 0, 0, 0}, 7.5, 7.5, 5, 7.5, 74.75},
        {"ideal todo opcional: no máximo 7", {10, 5, 3, -2}, {O, O, O, O}, {10, 5, 3, -2}, 10, 0, 10, 10, 7},
        {"A zero e R -10 com iA > iR: 3,5 em A-R", {5, 0, 0, -5}, {F, F, F, F}, {0, 0, 0, -10}, 8.75, 8.75, 8.75, 7.5, 87.125},
        {"E ideal 0 e pessoa +15", {5, -5, 0, -5}, {F, F, F, F}, {5, -5, 15, -5}, 8.75, 8.75, 10, 8.75, 87.625},
        {"par ideal igual nunca dá a mesma ordem", {5, 5, 5, 5}, {F, F, F, F}, {6, 2, 4, 1}, 10, 10, 0, 7.5, 98.25},
        {"pA = pC, pA = pR, pE = pR", {-1, 5, 2, -4}, {F, P, O, F}, {3, 3, 3, 3}, 5, 0.1 / 1.9 * 10, 5, 5,
         (5 * 0.03 + 0.1 / 1.9 * 10 * 0.93 + 5 * 0.01 + 5 * 0.03) * 10},
        {"mesma ordem A-C com C zero vale 1,25", {5, 1, -2, -6}, {F, F, F, F}, {4, 0, -2, -6}, 8.75, 8.75, 8.75, 10, 87.875},
        {"A-R na mesma ordem a 3 ou menos vale 1,75", {5, -5, 5, -5}, {F, F, F, F}, {2, -1, 1, 0}, 8.75, 8.75, 8.25, 5, 86.325},
        {"sinais opostos em tudo", {5, 5, 5, 5}, {F, F, F, F}, {-5, -5, -5, -5}, 0, 0, 5, 0, 0.5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const PontuacaoCompatibilidade p = CalculaPontuacaoCompatibilidade(c.ideal, c.tipos, c.pessoa);
        EXPECT_NEAR(p.sinais, c.s1, 1e-9);
        EXPECT_NEAR(p.tipos, c.s2, 1e-9);
        EXPECT_NEAR(p.relacoes, c.s3, 1e-9);
        EXPECT_NEAR(p.proximidade, c.s4, 1e-9);
        EXPECT_NEAR(p.total, c.total, 1e-9);
        EXPECT_DOUBLE_EQ(CalculaPontuacaoSinais(c.ideal, c.pessoa), p.sinais);
        EXPECT_DOUBLE_EQ(CalculaPontuacaoTipos(c.ideal, c.tipos, c.pessoa), p.tipos);
        EXPECT_DOUBLE_EQ(CalculaPontuacaoRelacoes(c.ideal, c.pessoa), p.relacoes);
        EXPECT_DOUBLE_EQ(CalculaPontuacaoProximidade(c.ideal, c.pessoa), p.proximidade);
    }
}

TEST(MotorCompatibilidadeTest, ParAREmOrdemSoValeOMaximoAcimaDeDistancia3)
{
    // Ideal A = C and E = R: only the pair A–R can score, so S3 is its points alone.
    const FatoresPerfil idealAMaior{5, 5, -5, -5}, idealAMenor{-5, -5, 5, 5};
    const struct {
        FatoresPerfil ideal;
        int pA, pR;
        double pontos;
    } casos[] = {
        {idealAMaior, 3, 0, 1.75},   {idealAMaior, 4, 0, 3.5},    {idealAMaior, 1, -2, 1.75}, {idealAMaior, 2, -2, 3.5},
        {idealAMaior, 13, 10, 1.75}, {idealAMaior, 14, 10, 3.5},  {idealAMenor, -3, 0, 1.75}, {idealAMenor, -4, 0, 3.5},
        {idealAMenor, 0, 3, 1.75},   {idealAMenor, 3, 0, 0},      {idealAMaior, 2, 2, 1.75},
    };
    for (const auto& c : casos) {
        const FatoresPerfil pessoa{c.pA, c.pA + 50, 7 + c.pR, c.pR};
        EXPECT_DOUBLE_EQ(CalculaPontuacaoRelacoes(c.ideal, pessoa), c.pontos)
            << "pA " << c.pA << ", pR " << c.pR << ", distance " << DistanciaFatores(c.pA, c.pR);
    }
}

TEST(MotorCompatibilidadeTest, MenosUmSoParaUmTipoQueOMotorNaoConhece)
{
    TiposFatores tipos{F, F, F, F};
    tipos.E = static_cast<TipoFatorIdeal>(7);
    EXPECT_EQ(CalculaPontuacaoCompatibilidade({10, 5, 3, -2}, tipos, {10, 5, 3, -2}).total, -1);
    EXPECT_EQ(FormataPontuacao(-1), QStringLiteral("-1,00"));
}

TEST(MotorCompatibilidadeTest, DistanciaEntreFatores)
{
    const struct {
        int a, b, distancia;
    } casos[] = {{0, 7, 7}, {7, 0, 7}, {-4, -9, 5}, {0, -10, 10}, {-3, 4, 7}, {5, 5, 0}, {INT_MIN, INT_MAX, INT_MAX}};
    for (const auto& c : casos)
        EXPECT_EQ(DistanciaFatores(c.a, c.b), c.distancia) << c.a << ", " << c.b;
}

} // namespace
