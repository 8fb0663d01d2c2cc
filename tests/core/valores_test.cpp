// Values read from rows (keys, whole numbers, amounts, the typed null of an absent key)
// and texts in Portuguese order.
#include "core/uValores.h"

#include <gtest/gtest.h>

using platform::Money;

TEST(Valores, NullColumnsReadAsZero)
{
    // Both kinds of null count as zero: a QVariant with no type at all, and one typed as a 64-bit
    // integer but holding no value.
    const QVariant nulo;
    const QVariant nuloTipado(QMetaType(QMetaType::LongLong));
    EXPECT_EQ(ChaveDe(nulo), 0);
    EXPECT_EQ(ChaveDe(nuloTipado), 0);
    // 5000000000 does not fit in 32 bits, so a key cut to int on the way would fail here.
    EXPECT_EQ(ChaveDe(QVariant(qint64(5000000000))), 5000000000);
    EXPECT_EQ(ChaveDe(QVariant(QStringLiteral("42"))), 42);
    EXPECT_EQ(InteiroDe(nulo), 0);
    EXPECT_EQ(InteiroDe(QVariant(QMetaType(QMetaType::Int))), 0);
    EXPECT_EQ(InteiroDe(QVariant(-3)), -3);
    EXPECT_EQ(InteiroDe(QVariant(QStringLiteral("17"))), 17);
    EXPECT_EQ(DinheiroDe(nulo), Money());
    // Money units are ten-thousandths: 1234.5678 gives 12345678 units and -0.01 gives -100.
    EXPECT_EQ(DinheiroDe(QVariant(QStringLiteral("1234.5678"))), Money::fromUnits(12345678));
    EXPECT_EQ(DinheiroDe(QVariant(QStringLiteral("-0.01"))), Money::fromUnits(-100));
}

TEST(Valores, AnAbsentKeyIsANullTypedAsA64BitInteger)
{
    // Zero and -1 both stand for "no key"; 7 below is kept as a value.
    for (const qint64 ausente : {qint64(0), qint64(-1)}) {
        const QVariant v = ChaveOuNula(ausente);
        EXPECT_TRUE(v.isNull()) << ausente;
        EXPECT_EQ(v.metaType(), QMetaType(QMetaType::LongLong)) << ausente;
    }
    const QVariant v = ChaveOuNula(7);
    EXPECT_FALSE(v.isNull());
    EXPECT_EQ(v.toLongLong(), 7);
}

TEST(Valores, TextsSortInPortugueseOrder)
{
    QStringList textos{QStringLiteral("Zé"), QStringLiteral("alvo"), QStringLiteral("Álvaro"), QStringLiteral("Ética"),
                       QStringLiteral("esboço"), QStringLiteral("Ação"), QStringLiteral("abacate"), QString()};
    // Sorts in place. Accents and case do not split the letters: "Ação" falls between "abacate"
    // and "Álvaro", which precedes "alvo" because a comes before o. The null text goes first.
    OrdenaTextos(textos);
    EXPECT_EQ(textos, (QStringList{QString(), QStringLiteral("abacate"), QStringLiteral("Ação"), QStringLiteral("Álvaro"),
                                   QStringLiteral("alvo"), QStringLiteral("esboço"), QStringLiteral("Ética"), QStringLiteral("Zé")}))
        << textos.join(QLatin1Char('|')).toStdString();
}
