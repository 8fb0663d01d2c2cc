#include "platform/report/Font.h"
#include "support/NomeDoCaso.h"

#include <gtest/gtest.h>

#include <QFontInfo>

using namespace platform::report;

namespace {

struct FamilyCase {
    const char* named;
    const char* drawn;
};

class FontFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(FontFamilyTest, WindowsFamiliesAreDrawnWithAnInstalledTwin)
{
    const Font f(QString::fromUtf8(GetParam().named), 10);
    EXPECT_EQ(QFontInfo(f.qfont()).family(), QString::fromUtf8(GetParam().drawn));
}

INSTANTIATE_TEST_SUITE_P(Families, FontFamilyTest,
                         ::testing::Values(FamilyCase{"Arial", "Liberation Sans"},
                                           FamilyCase{"Segoe UI", "Liberation Sans"},
                                           FamilyCase{"Segoe UI Light", "Liberation Sans"},
                                           FamilyCase{"Tahoma", "DejaVu Sans"},
                                           FamilyCase{"Times New Roman", "Liberation Serif"}),
                         [](const ::testing::TestParamInfo<FamilyCase>& i) { return kvtest::NomeDoCaso(i.param.named); });

TEST(FontTest, ArialKeepsItsMetrics)
{
    // Liberation Sans shares Arial's advance widths: "Página" at Arial 10 is 3113/1000 em, 1.098 cm.
    const double w = textWidth(Font(QStringLiteral("Arial"), 10), QStringLiteral("Página"));
    EXPECT_NEAR(w, 1.098, 0.01);
    EXPECT_NEAR(textWidth(Font(QStringLiteral("Arial"), 20), QStringLiteral("Página")), 2 * w, 0.01);
    EXPECT_TRUE(Font(QStringLiteral("Segoe UI Semibold"), 9).qfont().bold());
}

TEST(FontTest, WrapBreaksAtBlanksAndLineBreaksAndCutsLongWords)
{
    const Font f(QStringLiteral("Arial"), 10);
    const QStringList lines = wrapText(f, QStringLiteral("um dois três\rquatro ") + QString(60, QLatin1Char('x')), 4.0);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("um dois três"));
    EXPECT_EQ(lines[1], QStringLiteral("quatro"));
    for (const QString& l : lines)
        EXPECT_LE(textWidth(f, l), 4.0 + 1e-9) << l.toStdString();
    EXPECT_EQ(lines.mid(2).join(QString()), QString(60, QLatin1Char('x')));
}

} // namespace

namespace {

TEST(FontTest, CaixaDaLarguraDoProprioTextoNuncaOCorta)
{
    // Centimetres back to pixels must not lose a text to rounding.
    for (const Font& f : {Font(QStringLiteral("Arial"), 10), Font(QStringLiteral("Arial"), 9, true), Font(QStringLiteral("Tahoma"), 8)})
        for (const QString& t : {QStringLiteral("depois"), QStringLiteral("Página"), QStringLiteral("Compatibilidade"),
                                 QStringLiteral("negociação"), QStringLiteral("WMW (BONIFICAÇÃO)")}) {
            const FittedLine l = fitLine(f, t, textWidth(f, t));
            EXPECT_FALSE(l.cut) << t.toStdString() << " " << f.size;
            EXPECT_EQ(l.text, t);
            EXPECT_EQ(wrapText(f, t, textWidth(f, t)), QStringList{t});
        }
}

} // namespace
