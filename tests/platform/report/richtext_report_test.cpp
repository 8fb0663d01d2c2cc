// A rich text on a page drawn in code: runs keep their fonts on a shared baseline, lines
// wrap inside the column, paragraphs align, pages break where the lines run out, and the
// layout check finds nothing.
#include "platform/report/LayoutCheck.h"
#include "platform/report/Report.h"
#include "platform/report/RichText.h"
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include <QTextDocument>

namespace {

using namespace platform::report;

// The texts of the document with their boxes and fonts.
std::vector<TextItem> textos(const Document& doc, int pagina)
{
    std::vector<TextItem> r;
    for (const PageItem& item : doc.page(pagina).items)
        if (const auto* t = std::get_if<TextItem>(&item))
            r.push_back(*t);
    return r;
}

Document imprime(const QString& rtf, double largura = 10.0)
{
    DrawnReport relatorio(Orientation::Portrait, [rtf, largura](Canvas& c) {
        c.setMargins(1.0, 2.0, 1.0, 2.0);
        c.begin();
        QTextDocument doc;
        platform::ui::setRichText(doc, rtf);
        printRichText(c, 2.0, largura, doc, Font(QStringLiteral("Arial"), 10));
        c.setFont(QStringLiteral("Arial"), 10);
        c.printAt(2.0, QStringLiteral("depois"));
    });
    return relatorio.generate();
}

TEST(RichTextReportTest, NegritoNaMesmaLinhaEParagrafos)
{
    const Document doc = imprime(QStringLiteral("{\\rtf1\\fs20 Perfil de {\\b negocia\\'e7\\'e3o} forte\\par {\\i\\fs28 Segundo}\\par}"));
    ASSERT_EQ(doc.pageCount(), 1);
    const std::vector<TextItem> t = textos(doc, 0);
    ASSERT_EQ(t.size(), 5u);   // "Perfil de", "negociação", "forte", "Segundo" (the empty last paragraph prints nothing), "depois"
    EXPECT_EQ(t[0].text, QStringLiteral("Perfil de"));
    EXPECT_FALSE(t[0].font.bold);
    EXPECT_EQ(t[1].text, QStringLiteral("negociação"));
    EXPECT_TRUE(t[1].font.bold);
    EXPECT_EQ(t[2].text, QStringLiteral("forte"));
    // One line: the runs follow each other left to right.
    EXPECT_LT(t[0].rect.right(), t[1].rect.left() + 0.01);
    EXPECT_LT(t[1].rect.right(), t[2].rect.left());
    EXPECT_NEAR(t[0].rect.top(), t[2].rect.top(), 1e-9);
    // The second paragraph below the first, in its own size.
    EXPECT_EQ(t[3].text, QStringLiteral("Segundo"));
    EXPECT_TRUE(t[3].font.italic);
    EXPECT_DOUBLE_EQ(t[3].font.size, 14);
    EXPECT_GT(t[3].rect.top(), t[0].rect.bottom() - 0.01);
    // What follows prints under the text.
    EXPECT_EQ(t[4].text, QStringLiteral("depois")) << t[4].rect.x() << " " << t[4].rect.width();
    EXPECT_GT(t[4].rect.top(), t[3].rect.bottom());
    EXPECT_TRUE(layoutFaults(doc).isEmpty()) << layoutFaults(doc).join(QLatin1Char('\n')).toStdString();
}

TEST(RichTextReportTest, LinhasQuebramNaColunaEPaginasNovas)
{
    QString longo;
    for (int i = 0; i < 400; ++i)
        longo += QStringLiteral("palavra%1 ").arg(i);
    const Document doc = imprime(QStringLiteral("{\\rtf1\\qj ") + longo + QStringLiteral("\\par\\qc centro\\par\\qr direita}"), 8.0);
    ASSERT_GT(doc.pageCount(), 1);
    EXPECT_TRUE(layoutFaults(doc).isEmpty()) << layoutFaults(doc).join(QLatin1Char('\n')).toStdString();
    QString tudo;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const TextItem& t : textos(doc, p)) {
            EXPECT_GE(t.rect.left(), 2.0 - 1e-9) << t.text.toStdString();
            EXPECT_LE(t.rect.right(), 10.0 + 0.01) << t.text.toStdString();
            EXPECT_FALSE(t.cut) << t.text.toStdString();
            EXPECT_LE(t.rect.bottom(), doc.pageHeight() - 2.0 + 1e-9);
            tudo += t.text + QLatin1Char(' ');
        }
    }
    // Every word once, in order.
    EXPECT_TRUE(tudo.simplified().startsWith(longo.simplified())) << tudo.left(200).toStdString();
    // Justified lines end at the column's edge; the centred and right-aligned ones sit where they say.
    const std::vector<TextItem> ultima = textos(doc, doc.pageCount() - 1);
    const auto acha = [&](const QString& s) {
        for (const TextItem& t : ultima)
            if (t.text == s)
                return t.rect;
        return QRectF();
    };
    EXPECT_NEAR(acha(QStringLiteral("centro")).center().x(), 6.0, 0.01);
    EXPECT_NEAR(acha(QStringLiteral("direita")).right(), 10.0, 0.01);
    double maisADireita = 0;
    for (const TextItem& t : textos(doc, 0))
        maisADireita = std::max(maisADireita, t.rect.right());
    EXPECT_NEAR(maisADireita, 10.0, 0.01);
}

TEST(RichTextReportTest, PalavraMaiorQueAColunaECortada)
{
    const Document doc = imprime(QStringLiteral("curta ") + QString(80, QLatin1Char('W')) + QStringLiteral(" fim"), 5.0);
    const std::vector<TextItem> t = textos(doc, 0);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0].text, QStringLiteral("curta"));
    EXPECT_TRUE(t[1].cut);
    EXPECT_LE(t[1].rect.right(), 7.0 + 1e-9);
    EXPECT_EQ(t[2].text, QStringLiteral("fim"));
    EXPECT_TRUE(layoutFaults(doc).isEmpty()) << layoutFaults(doc).join(QLatin1Char('\n')).toStdString();
}

} // namespace
