// Exact amounts: Brazilian texts in and out, database values of every driver, rounding
// half away from zero, and refusals of what does not fit.
#include "platform/Error.h"
#include "platform/Money.h"

#include <gtest/gtest.h>

using platform::Money;

namespace {

TEST(Money, LeTextoDigitadoNaFormaBrasileira)
{
    const struct {
        const char* texto;
        std::optional<qint64> unidades;
    } casos[] = {
        {"1.234,56", 12345600},
        {"1234,56", 12345600},
        {"R$ 1.234.567,8", 12345678000},
        {"-0,0001", -1},
        {"R$ -10", -100000},
        {" 12, ", 120000},
        {",5", 5000},
        {"0,00005", 1},        // rounded half away from zero
        {"-0,00005", -1},
        {"0,00004", 0},
        {"922.337.203.685.477,5807", 9223372036854775807},
        {"922.337.203.685.477,5808", std::nullopt},   // one ten-thousandth too many
        {"1.5", std::nullopt},                        // dots only between groups of three
        {"1,234.56", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"R$", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto v = Money::parse(QString::fromUtf8(c.texto));
        ASSERT_EQ(v.has_value(), c.unidades.has_value());
        if (v) {
            EXPECT_EQ(v->units(), *c.unidades);
        }
    }
}

TEST(Money, EscreveNaFormaBrasileiraENaDoBanco)
{
    const Money v = Money::fromUnits(-12345678901);   // -1.234.567,8901
    EXPECT_EQ(v.format(), QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(v.format(4), QStringLiteral("-1.234.567,8901"));
    EXPECT_EQ(v.format(0, false), QStringLiteral("-1234568"));
    EXPECT_EQ(v.toDecimalText(), QStringLiteral("-1234567.8901"));
    EXPECT_EQ(Money::fromUnits(50).format(), QStringLiteral("0,01"));        // 0,005 rounds up
    EXPECT_EQ(Money::fromUnits(-49).format(), QStringLiteral("0,00"));       // no "-0,00"
    EXPECT_EQ(Money::fromWhole(1500).toDecimalText(), QStringLiteral("1500.0000"));
    EXPECT_EQ(Money().toDatabase(), QVariant(QStringLiteral("0.0000")));
}

TEST(Money, LeValoresDoBancoSemPassarPeloBinarioDoDouble)
{
    const struct {
        QVariant valor;
        qint64 unidades;
    } casos[] = {
        {QVariant(QStringLiteral("1234.5678")), 12345678},
        {QVariant(QStringLiteral("-0.0001")), -1},
        {QVariant(QStringLiteral("99999999999.9999")), 999999999999999},
        {QVariant(QStringLiteral("1.5E+3")), 15000000},
        {QVariant(qlonglong(1500)), 15000000},
        {QVariant(int(-3)), -30000},
        {QVariant(0.1 + 0.2), 3000},                         // 0.30000000000000004: rounded to 4 places
        {QVariant(1234.5678), 12345678},
        {QVariant(99999999999.9999), 999999999999999},       // 15 digits: what SQLite keeps
        {QVariant(-0.00005), -1},
        {QVariant::fromValue(Money::fromUnits(7)), 7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        const auto v = Money::fromDatabase(c.valor);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->units(), c.unidades);
    }
    EXPECT_FALSE(Money::fromDatabase(QVariant()).has_value());
    EXPECT_FALSE(Money::fromDatabase(QVariant(QMetaType(QMetaType::Double))).has_value());
    EXPECT_THROW(Money::fromDatabase(QVariant(QStringLiteral("abc"))), platform::Error);
    EXPECT_THROW(Money::fromDatabase(QVariant(1e30)), platform::Error);
    // Held in a QVariant it binds as its exact text.
    EXPECT_EQ(QVariant::fromValue(Money::fromUnits(-15)).toString(), QStringLiteral("-0.0015"));
}

TEST(Money, ContasArredondamEEstouramComMensagem)
{
    const Money salario = *Money::parse(QStringLiteral("2.345,67"));
    EXPECT_EQ(salario + Money::fromUnits(1), Money::fromUnits(23456701));
    EXPECT_EQ(salario - salario, Money());
    EXPECT_EQ(-salario, Money::fromUnits(-23456700));
    EXPECT_EQ(salario * 3, Money::fromUnits(70370100));
    EXPECT_EQ(salario.scaled(105, 100), Money::fromUnits(24629535));   // + 5 %
    EXPECT_EQ(Money::fromUnits(10000).scaled(1, 3), Money::fromUnits(3333));
    EXPECT_EQ(Money::fromUnits(20000).scaled(1, 3), Money::fromUnits(6667));
    EXPECT_EQ(Money::fromUnits(-20000).scaled(1, -3), Money::fromUnits(6667));
    EXPECT_EQ(Money::fromUnits(12345).rounded(2), Money::fromUnits(12300));
    EXPECT_EQ(Money::fromUnits(-12350).rounded(2), Money::fromUnits(-12400));
    EXPECT_LT(Money::fromUnits(-1), Money());

    const Money maximo = Money::fromUnits(std::numeric_limits<qint64>::max());
    EXPECT_THROW(maximo + Money::fromUnits(1), platform::Error);
    EXPECT_THROW(maximo * 2, platform::Error);
    EXPECT_THROW(-Money::fromUnits(std::numeric_limits<qint64>::min()), platform::Error);
    EXPECT_THROW(salario.scaled(1, 0), platform::Error);
}

} // namespace
