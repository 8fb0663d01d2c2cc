// The level rule as one table: the derivation of the end salary or the raise, then the ten
// checks in order, each with its message and field.
#include "jobs/carreira/RegraNivelPlano.h"

#include <gtest/gtest.h>

#include <optional>

using carreira::RegraNivelPlanoCarreira;
using carreira::ValoresNivel;
using platform::Money;

namespace {

std::optional<Money> m(const char* texto)
{
    return texto ? Money::fromDecimalText(QString::fromLatin1(texto)) : std::nullopt;
}

struct Caso {
    const char* nome;
    std::optional<int> ordem;
    const char* titulo;
    const char* S;
    const char* E;
    const char* P;
    std::optional<int> mes, mesFim;
    // Expected: E and P after the derivation, and the check that refuses (0: none).
    const char* E2;
    const char* P2;
    int regra;
    const char* campo;
};

constexpr std::nullopt_t nada = std::nullopt;

const Caso kCasos[] = {
    // Derivations.
    {"P e S dão E", 1, "Júnior", "1000", nullptr, "10", 0, 12, "1100", "10", 0, ""},
    {"ambos os salários substituem P", 1, "Júnior", "1000", "1234.567", "5", 0, 12, "1234.567", "23.46", 0, ""},
    {"sem P, os salários dão P", 1, "Júnior", "1000", "1500", nullptr, 0, 12, "1500", "50", 0, ""},
    {"E não é arredondado", 1, "Júnior", "1234.5678", nullptr, "3.3333", 0, 12, "1275.7196", "3.3333", 0, ""},
    {"meio centésimo de P arredonda para cima", 1, "Júnior", "1000", "1000.05", nullptr, 0, 12, "1000.05", "0.01", 0, ""},
    {"só S, nada derivado", 1, "Júnior", "1000", nullptr, nullptr, 0, 12, nullptr, nullptr, 4, "SalarioFim"},
    // A start salary of 0 or less divides nothing: check 3 refuses it.
    {"S zero com E", 1, "Júnior", "0", "1500", nullptr, 0, 12, "1500", nullptr, 3, "SalarioInicio"},
    {"S zero com E e P", 1, "Júnior", "0", "1500", "7", 0, 12, "1500", "7", 3, "SalarioInicio"},
    {"S negativo com P", 1, "Júnior", "-10", nullptr, "10", 0, 12, nullptr, "10", 3, "SalarioInicio"},
    // Check 3: S rounded half to even.
    {"S 0,5 recusado", 1, "Júnior", "0.5", "2", nullptr, 0, 12, "2", "300", 3, "SalarioInicio"},
    {"S 0,51 aceito", 1, "Júnior", "0.51", "2", nullptr, 0, 12, "2", "292.16", 0, ""},
    {"S vazio", 1, "Júnior", nullptr, "2", nullptr, 0, 12, "2", nullptr, 3, "SalarioInicio"},
    // Months.
    {"Mes 0 e MesFim 1 aceitos", 1, "Júnior", "1000", "1100", nullptr, 0, 1, "1100", "10", 0, ""},
    {"Mes 3 e MesFim 3", 1, "Júnior", "1000", "1100", nullptr, 3, 3, "1100", "10", 10, "Mes"},
    // Each check in order.
    {"1 ordem", nada, "Júnior", "1000", "1100", nullptr, 0, 12, "1100", "10", 1, "Ordem"},
    {"2 título em branco", 1, "   ", "1000", "1100", nullptr, 0, 12, "1100", "10", 2, "Titulo"},
    {"4 E zero", 1, "Júnior", "1000", "0", nullptr, 0, 12, "0", "-100", 4, "SalarioFim"},
    {"5 E igual a S", 1, "Júnior", "1000", "1000", nullptr, 0, 12, "1000", "0", 5, "SalarioInicio"},
    {"5 P negativo", 1, "Júnior", "1000", nullptr, "-10", 0, 12, "900", "-10", 5, "SalarioInicio"},
    {"6 Mes vazio", 1, "Júnior", "1000", "1100", nullptr, nada, 12, "1100", "10", 6, "Mes"},
    {"7 Mes negativo", 1, "Júnior", "1000", "1100", nullptr, -1, 12, "1100", "10", 7, "Mes"},
    {"8 MesFim vazio", 1, "Júnior", "1000", "1100", nullptr, 0, nada, "1100", "10", 8, "MesFim"},
    {"9 MesFim zero", 1, "Júnior", "1000", "1100", nullptr, 0, 0, "1100", "10", 9, "MesFim"},
    {"10 Mes acima de MesFim", 1, "Júnior", "1000", "1100", nullptr, 13, 12, "1100", "10", 10, "Mes"},
    // The first failing check wins.
    {"1 antes de 2", nada, "", nullptr, nullptr, nullptr, nada, nada, nullptr, nullptr, 1, "Ordem"},
    {"3 antes de 6", 1, "Júnior", "0.2", "1100", nullptr, nada, nada, "1100", "549900", 3, "SalarioInicio"},
};

const char* kMensagens[] = {
    "",
    "Necessário informar uma ordem.",
    "Necessário informar um título.",
    "Necessário informar um salário mínimo maior que zero.",
    "Necessário informar um salário máximo maior que zero.",
    "Necessário informar um salário mínimo menor que o salário máximo.",
    "Necessário informar um tempo de cargo mínimo.",
    "Necessário informar um tempo de cargo mínimo maior que zero.",
    "Necessário informar um tempo de cargo máximo.",
    "Necessário informar um tempo de cargo máximo maior que zero.",
    "Necessário informar um tempo de cargo mínimo menor que o tempo de cargo máximo.",
};

} // namespace

TEST(RegraNivel, DerivesThenChecksInOrder)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        ValoresNivel v;
        v.Ordem = c.ordem;
        v.Titulo = QString::fromUtf8(c.titulo);
        v.SalarioInicio = m(c.S);
        v.SalarioFim = m(c.E);
        v.ReajusteMax = m(c.P);
        v.Mes = c.mes;
        v.MesFim = c.mesFim;
        const auto r = RegraNivelPlanoCarreira(v);
        EXPECT_EQ(r.Valores.SalarioFim, m(c.E2));
        EXPECT_EQ(r.Valores.ReajusteMax, m(c.P2));
        EXPECT_EQ(r.Valores.SalarioInicio, m(c.S)) << "the start salary is never changed";
        if (c.regra == 0) {
            EXPECT_FALSE(r.Recusa.has_value());
        } else {
            ASSERT_TRUE(r.Recusa.has_value());
            EXPECT_EQ(r.Recusa->Regra, c.regra);
            EXPECT_EQ(r.Recusa->Mensagem, QString::fromUtf8(kMensagens[c.regra]));
            EXPECT_EQ(r.Recusa->Campo, QString::fromLatin1(c.campo));
        }
    }
}

TEST(RegraNivel, WholeNumbersRoundHalfToEven)
{
    const struct {
        const char* valor;
        qint64 inteiro;
    } casos[] = {{"0.5", 0}, {"0.5001", 1}, {"0.4999", 0}, {"1.5", 2}, {"2.5", 2}, {"3.5", 4}, {"-0.5", 0},
                 {"-1.5", -2}, {"-2.6", -3}, {"7", 7}};
    for (const auto& c : casos)
        EXPECT_EQ(carreira::ArredondaParaPar(*m(c.valor)), c.inteiro) << c.valor;
}
