// Texts kept inside their boxes: fitting one line (cut with or without "…"), memos that
// wrap and grow their band or box, boxes kept inside the printable area, the record of
// where every text went, and the layout check that every report passes.
#include "platform/report/BandReport.h"
#include "platform/report/Canvas.h"
#include "platform/report/LayoutCheck.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

const Font kArial(QStringLiteral("Arial"), 10);
const QString kLongo = QStringLiteral("PRÊMIO ASSIDUIDADE (BONIFICAÇÃO) PAGO NO MÊS SEGUINTE AO PERÍODO AQUISITIVO");

TextItem texto(const QRectF& rect, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    TextItem t;
    t.rect = rect;
    t.text = text;
    t.font = kArial;
    t.align = align;
    return t;
}

std::vector<TextItem> texts(const Document& doc, int page = 0)
{
    std::vector<TextItem> out;
    for (const PageItem& item : doc.page(page).items)
        if (const auto* t = std::get_if<TextItem>(&item))
            out.push_back(*t);
    return out;
}

TEST(FitLineTest, ATextThatFitsStaysWholeAndALongerOneIsCutAtTheBoxEdge)
{
    const FittedLine whole = fitLine(kArial, QStringLiteral("SALÁRIO"), 5.0);
    EXPECT_EQ(whole.text, QStringLiteral("SALÁRIO"));
    EXPECT_FALSE(whole.cut);

    const FittedLine elided = fitLine(kArial, kLongo, 4.0);
    EXPECT_TRUE(elided.cut);
    EXPECT_TRUE(elided.text.endsWith(QChar(0x2026))) << elided.text.toStdString();
    EXPECT_TRUE(kLongo.startsWith(elided.text.chopped(1)));
    EXPECT_LE(textWidth(kArial, elided.text), 4.0);
    EXPECT_GT(textWidth(kArial, elided.text), 3.5) << "as much as fits is kept";

    const FittedLine clipped = fitLine(kArial, kLongo, 4.0, Overflow::Clip);
    EXPECT_TRUE(clipped.cut);
    EXPECT_FALSE(clipped.text.endsWith(QChar(0x2026)));
    EXPECT_TRUE(kLongo.startsWith(clipped.text));
    EXPECT_LE(textWidth(kArial, clipped.text), 4.0);

    // Line breaks read as blanks; a box narrower than the mark shows nothing.
    EXPECT_EQ(fitLine(kArial, QStringLiteral("Rua A\r\nCentro"), 10.0).text, QStringLiteral("Rua A Centro"));
    const FittedLine nothing = fitLine(kArial, QStringLiteral("1.234,56"), 0.05);
    EXPECT_TRUE(nothing.cut);
    EXPECT_TRUE(nothing.text.isEmpty());
}

TEST(DocumentTest, TextsAreFittedAndKeptInsideThePrintableArea)
{
    Document doc;
    doc.addPage();
    const QRectF area = doc.printableArea();
    EXPECT_EQ(area, QRectF(0.5, 0.5, 20.0, 28.7));
    doc.add(0, texto(QRectF(2, 2, 4, 0.5), kLongo));
    doc.add(0, texto(QRectF(18, 4, 6, 0.5), QStringLiteral("Passa da borda direita da folha")));
    doc.add(0, texto(QRectF(2, 6, 0.5, 0.5), QStringLiteral("Página ") + kPageNumber + QStringLiteral(" / ") + kPageCount));
    doc.add(0, texto(QRectF(0, 8, 25, 0.5), kLongo + kLongo));
    const auto t = texts(doc);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_TRUE(t[0].cut);
    EXPECT_FALSE(t[0].outside);
    // Moved into the area, keeping its width.
    EXPECT_TRUE(t[1].outside);
    EXPECT_DOUBLE_EQ(t[1].rect.right(), area.right());
    EXPECT_DOUBLE_EQ(t[1].rect.width(), 6.0);
    EXPECT_TRUE(t[3].outside);
    EXPECT_EQ(t[3].rect, QRectF(0.5, 8, 20, 0.5));
    EXPECT_TRUE(t[3].cut);
    // Page numbers are known only when drawn: that text is kept whole.
    EXPECT_FALSE(t[2].cut);
    EXPECT_TRUE(t[2].text.contains(kPageNumber));

    // The record: text as printed, its box and the part it covers.
    const auto laid = doc.laidOutTexts();
    ASSERT_EQ(laid.size(), 4u);
    EXPECT_EQ(laid[2].text, QStringLiteral("Página 1 / 1"));
    EXPECT_EQ(laid[0].box, QRectF(2, 2, 4, 0.5));
    EXPECT_NEAR(laid[0].ink.left(), 2.0, 1e-9);
    EXPECT_LE(laid[0].ink.right(), 6.0);
    EXPECT_TRUE(laid[0].cut);
}

TEST(DocumentTest, InkFollowsTheAlignmentInsideTheBox)
{
    Document doc;
    doc.addPage();
    const QString valor = QStringLiteral("1.234,56");
    doc.add(0, texto(QRectF(2, 2, 6, 1.0), valor, Qt::AlignRight | Qt::AlignVCenter));
    doc.add(0, texto(QRectF(2, 4, 6, 1.0), valor, Qt::AlignHCenter | Qt::AlignBottom));
    const auto laid = doc.laidOutTexts();
    ASSERT_EQ(laid.size(), 2u);
    const double w = textWidth(kArial, valor);
    EXPECT_NEAR(laid[0].ink.right(), 8.0, 1e-9);
    EXPECT_NEAR(laid[0].ink.width(), w, 1e-9);
    EXPECT_NEAR(laid[0].ink.center().y(), 2.5, 1e-9);
    EXPECT_NEAR(laid[1].ink.center().x(), 5.0, 1e-9);
    EXPECT_NEAR(laid[1].ink.bottom(), 5.0, 1e-9);
    EXPECT_NEAR(laid[1].ink.height(), textHeight(kArial), 1e-9);
}

TEST(CanvasBoxTest, MemosGrowDownwardsAndFreeTextsStayInTheSection)
{
    Document doc;
    Canvas c(doc);
    c.setMargins(1, 1, 1, 1);
    c.setFont(kArial);
    const QRectF caixa(2, 3, 4, 0.5);
    const double planned = c.textBoxHeight(caixa, kLongo, Overflow::Wrap);
    const double used = c.textBox(caixa, kLongo, Qt::AlignLeft | Qt::AlignVCenter, Overflow::Wrap);
    EXPECT_DOUBLE_EQ(used, planned);
    EXPECT_GT(used, 3 * lineHeight(kArial));
    EXPECT_DOUBLE_EQ(c.textBoxHeight(caixa, kLongo), 0.5) << "a one-line box does not grow";
    // A short memo sits where the box's vertical alignment puts it.
    EXPECT_DOUBLE_EQ(c.textBox(QRectF(8, 3, 4, 1.0), QStringLiteral("INSS"), Qt::AlignLeft | Qt::AlignVCenter, Overflow::Wrap), 1.0);
    c.setY(10);
    c.printAt(15, kLongo);          // from x to the section's right edge
    c.printRight(4, kLongo);        // from the section's left edge to x
    c.finish();

    QStringList linhas;
    double lastTop = -1;
    for (const TextItem& t : texts(doc)) {
        if (t.rect.top() >= 9)
            continue;
        if (t.rect.left() == 8) {
            EXPECT_NEAR(t.rect.center().y(), 3.5, 1e-9);
            continue;
        }
        EXPECT_FALSE(t.cut) << t.text.toStdString();
        EXPECT_LE(textWidth(kArial, t.text), 4.0);
        EXPECT_GT(t.rect.top(), lastTop);
        lastTop = t.rect.top();
        linhas << t.text;
    }
    EXPECT_EQ(linhas.join(QLatin1Char(' ')), kLongo);
    for (const LaidOutText& t : doc.laidOutTexts()) {
        if (t.box.top() < 9)
            continue;
        EXPECT_TRUE(t.cut);
        EXPECT_GE(t.ink.left(), 1.0 - 1e-9);
        EXPECT_LE(t.ink.right(), 20.0 + 1e-9);
    }
    EXPECT_TRUE(layoutFaults(doc).isEmpty()) << layoutFaults(doc).join(QLatin1Char('\n')).toStdString();
}

TEST(BandBoxTest, FieldsAreCutAtTheirBoxAndAMemoGrowsItsBandWithItsRules)
{
    auto rows = RowList::fromMaps({
        {{QStringLiteral("Nome"), kLongo}, {QStringLiteral("Obs"), kLongo}, {QStringLiteral("Valor"), 10.5}},
        {{QStringLiteral("Nome"), QStringLiteral("Bruno")}, {QStringLiteral("Obs"), QString()}, {QStringLiteral("Valor"), 2.0}},
    });
    BandReport r;
    r.body.source = rows.get();
    r.body.detail = Band(0.5);
    r.body.detail.field({0, 0, 4, 0.5}, QStringLiteral("Nome"))
        .field({4.2, 0, 5, 0.5}, QStringLiteral("Obs"), TextStyle(kArial, Qt::AlignLeft | Qt::AlignVCenter, Overflow::Wrap))
        .field({9.4, 0, 3, 0.5}, QStringLiteral("Valor"), TextStyle(kArial, Qt::AlignRight | Qt::AlignVCenter))
        .rule(9.3)
        .footLine(0, 12.4);
    const Document doc = r.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    double brunoTop = 0;
    int obs = 0;
    for (const TextItem& t : texts(doc)) {
        if (t.text == QStringLiteral("Bruno"))
            brunoTop = t.rect.top();
        if (t.rect.left() == 1.0) {
            EXPECT_LE(textWidth(t.font, t.text), 4.0);
            if (t.text != QStringLiteral("Bruno")) {
                EXPECT_TRUE(t.cut && t.text.endsWith(QChar(0x2026))) << t.text.toStdString();
            }
        }
        if (t.rect.left() == 5.2)
            ++obs;
    }
    EXPECT_GE(obs, 3);
    EXPECT_NEAR(brunoTop, 1.0 + obs * lineHeight(kArial), 1e-9) << "the first row grew by its memo";
    // The rule of each row runs down the whole row, and the line under it follows its foot.
    std::vector<double> rules, feet;
    for (const PageItem& item : doc.page(0).items)
        if (const auto* l = std::get_if<LineItem>(&item)) {
            if (l->from.x() == l->to.x())
                rules.push_back(l->to.y() - l->from.y());
            else
                feet.push_back(l->from.y());
        }
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_NEAR(rules[0], obs * lineHeight(kArial), 1e-9);
    EXPECT_NEAR(rules[1], 0.5, 1e-9);
    ASSERT_EQ(feet.size(), 2u);
    EXPECT_NEAR(feet[0], brunoTop, 1e-9);
    EXPECT_NEAR(feet[1], brunoTop + 0.5, 1e-9);
    EXPECT_TRUE(layoutFaults(doc).isEmpty()) << layoutFaults(doc).join(QLatin1Char('\n')).toStdString();
}

// One page with a base text, plus what each case adds.
struct FaultCase {
    const char* name;
    std::function<void(Document&)> add;
    const char* fault; // nullptr: the page is sound
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class LayoutFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LayoutFaultTest, FindsOverprintsEscapesCutNumbersAndLooseSeparators)
{
    Document doc;
    doc.addPage();
    doc.add(0, texto(QRectF(2, 2, 6, 0.5), QStringLiteral("Salário Base"), Qt::AlignLeft | Qt::AlignVCenter));
    GetParam().add(doc);
    const QStringList faults = layoutFaults(doc);
    if (!GetParam().fault) {
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        return;
    }
    ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("Página 1: ")));
    EXPECT_TRUE(faults[0].contains(QString::fromUtf8(GetParam().fault))) << faults[0].toStdString();
}

QImage logoLayout()
{
    QImage i(100, 40, QImage::Format_RGB32);
    i.fill(Qt::blue);
    return i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFaultTest,
    ::testing::Values(
        FaultCase{"NextLine", [](Document& d) { d.add(0, texto(QRectF(2, 2.5, 6, 0.5), QStringLiteral("3.000,00"), Qt::AlignLeft | Qt::AlignVCenter)); }, nullptr},
        FaultCase{"SameLineAfterIt", [](Document& d) { d.add(0, texto(QRectF(4.5, 2, 3, 0.5), QStringLiteral("3.000,00"), Qt::AlignRight | Qt::AlignVCenter)); }, nullptr},
        FaultCase{"OverIt", [](Document& d) { d.add(0, texto(QRectF(3, 2.1, 6, 0.5), QStringLiteral("3.000,00"), Qt::AlignLeft | Qt::AlignVCenter)); }, "\"Salário Base\" sobrepõe \"3.000,00\""},
        FaultCase{"PastTheBottom", [](Document& d) { d.add(0, texto(QRectF(2, 29.4, 6, 0.5), QStringLiteral("Rodapé"))); }, "\"Rodapé\" sai da área de impressão"},
        FaultCase{"PastTheRight", [](Document& d) { d.add(0, texto(QRectF(19, 5, 3, 0.5), QStringLiteral("ok"))); }, "\"ok\" sai da área de impressão"},
        FaultCase{"CutAmount", [](Document& d) { d.add(0, texto(QRectF(2, 5, 1.2, 0.5), QStringLiteral("1.234.567.890,12"))); }, "não cabe na sua caixa"},
        FaultCase{"CutWord", [](Document& d) { d.add(0, texto(QRectF(2, 5, 1.2, 0.5), QStringLiteral("Contribuição assistencial"))); }, nullptr},
        FaultCase{"NothingShown", [](Document& d) { d.add(0, texto(QRectF(2, 5, 0.05, 0.5), QStringLiteral("Ana"))); }, "não cabe na sua caixa"},
        FaultCase{"EmptyAddressParts", [](Document& d) { d.add(0, texto(QRectF(2, 5, 9, 0.5), QStringLiteral(", nº , -"))); }, "separador solto"},
        FaultCase{"NumberMissing", [](Document& d) { d.add(0, texto(QRectF(2, 5, 9, 0.5), QStringLiteral("Rua A, nº , Centro"))); }, "separador solto"},
        FaultCase{"MemoLineEndingInAComma", [](Document& d) {
            TextItem t = texto(QRectF(2, 5, 9, 0.5), QStringLiteral("SEM FALTAS NO MÊS,"));
            t.overflow = Overflow::Wrap;
            d.add(0, t);
        }, nullptr},
        FaultCase{"NegativeAmount", [](Document& d) { d.add(0, texto(QRectF(2, 5, 9, 0.5), QStringLiteral("-150,00"))); }, nullptr},
        FaultCase{"FullAddress", [](Document& d) { d.add(0, texto(QRectF(2, 5, 9, 0.5), QStringLiteral("Rua A, nº 10, Centro - Betim-MG"))); }, nullptr},
        FaultCase{"OverALogo", [](Document& d) { d.add(0, ImageItem{QRectF(1.5, 1.5, 3, 1.5), logoLayout(), false}); }, "sobrepõe uma imagem"},
        FaultCase{"LogoBesideIt", [](Document& d) { d.add(0, ImageItem{QRectF(9, 1.5, 3, 1.5), logoLayout(), true}); }, nullptr},
        // Texts fitted by the document stay in their box; one put on the page as it came does not.
        FaultCase{"TextPastItsBox", [](Document& d) { d.page(0).items.push_back(texto(QRectF(2, 5, 2, 0.5), kLongo)); }, "passa da sua caixa"},
        FaultCase{"RuleThroughIt", [](Document& d) { d.add(0, LineItem{QPointF(1, 2.25), QPointF(10, 2.25)}); }, "passa sobre \"Salário Base\""},
        FaultCase{"ColumnRuleThroughIt", [](Document& d) { d.add(0, LineItem{QPointF(3, 1.5), QPointF(3, 3), 1.0}); }, "passa sobre \"Salário Base\""},
        FaultCase{"RulesAboveAndUnderIt", [](Document& d) {
            d.add(0, LineItem{QPointF(1, 2.5), QPointF(10, 2.5), 1.0});
            d.add(0, LineItem{QPointF(1, 2.0), QPointF(10, 2.0), 1.0});
            d.add(0, LineItem{QPointF(1.9, 1.5), QPointF(1.9, 3)});
        }, nullptr},
        FaultCase{"BoxAroundIt", [](Document& d) { d.add(0, RectItem{QRectF(1.9, 1.95, 6.2, 0.6), 0.5, Qt::black, QColor()}); }, nullptr},
        FaultCase{"BoxEdgeThroughIt", [](Document& d) { d.add(0, RectItem{QRectF(1.5, 2.25, 8, 1), 0.5, Qt::black, QColor()}); }, "passa sobre"},
        FaultCase{"GreyPanelUnderIt", [](Document& d) { d.add(0, RectItem{QRectF(1.5, 1.5, 8, 2), 0, Qt::black, Qt::lightGray}); }, nullptr},
        FaultCase{"LineOffThePage", [](Document& d) { d.add(0, LineItem{QPointF(1, 10), QPointF(21, 10)}); }, "linha"},
        FaultCase{"BoxOffThePage", [](Document& d) { d.add(0, RectItem{QRectF(0.2, 10, 5, 1), 0.5, Qt::black, QColor()}); }, "retângulo"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Texts exactly as wide as their measure, at the sizes reports use, regular and bold, from
// the left and from the right of their box; each starts with its own tag to be found again.
Document textosJustos()
{
    Document doc;
    doc.addPage();
    const QString texto = QStringLiteral("PRÊMIO ASSIDUIDADE (BONIFICAÇÃO) WMW Conceição");
    double y = 1;
    int n = 0;
    for (double size : {7.0, 8.0, 8.5, 9.0, 10.0, 11.0, 12.0, 14.0})
        for (bool bold : {false, true})
            for (Qt::Alignment a : {Qt::AlignLeft, Qt::AlignRight}) {
                const Font f(QStringLiteral("Arial"), size, bold);
                const QString t = QStringLiteral("T%1 ").arg(++n, 2, 10, QLatin1Char('0')) + texto;
                TextItem item;
                item.rect = QRectF(1, y, textWidth(f, t), lineHeight(f));
                item.text = t;
                item.font = f;
                item.align = a | Qt::AlignVCenter;
                doc.add(0, item);
                y += lineHeight(f);
            }
    return doc;
}

constexpr double kGlifo = 0.03; // cm a glyph may reach past its advance

} // namespace

// On every screen and printer a page goes to, a text's glyphs stay in its box: a font
// sized in the device's whole pixels ran up to 4% past it (a 9 pt text on a 100 dpi preview).
TEST(DrawnTextTest, GlyphsLandInsideTheirBoxAtEveryResolution)
{
    const Document doc = textosJustos();
    for (double dpi : {72.0, 96.0, 100.0, 120.0, 150.0, 300.0}) {
        const auto textos = doc.drawnTexts(dpi);
        ASSERT_EQ(textos.size(), 32u);
        for (const LaidOutText& t : textos) {
            EXPECT_FALSE(t.cut) << t.text.toStdString();
            EXPECT_GE(t.drawn.left(), t.box.left() - kGlifo) << dpi << " dpi: " << t.text.toStdString();
            EXPECT_LE(t.drawn.right(), t.box.right() + kGlifo) << dpi << " dpi: " << t.text.toStdString();
            EXPECT_GT(t.drawn.width(), t.box.width() - 0.15) << dpi << " dpi: drawn whole: " << t.text.toStdString();
        }
    }
    EXPECT_TRUE(layoutFaults(doc).isEmpty()) << layoutFaults(doc).join(QLatin1Char('\n')).toStdString();
}

// The PDF file holds the glyphs where the page put them: read back, each text's characters
// lie inside its box.
TEST(DrawnTextTest, ThePdfKeepsEveryTextInsideItsBox)
{
    const Document doc = textosJustos();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("textos.pdf"));
    doc.writePdf(arquivo);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(arquivo), QPdfDocument::Error::None);
    const QString tudo = pdf.getAllText(0).text();
    constexpr double cmPorPonto = 2.54 / 72.0;
    int vistos = 0;
    for (const LaidOutText& t : doc.laidOutTexts()) {
        const qsizetype i = tudo.indexOf(t.text.left(3));
        ASSERT_GE(i, 0) << t.text.toStdString();
        const QRectF pt = pdf.getSelectionAtIndex(0, int(i), int(t.text.size())).boundingRectangle();
        const QRectF cm(pt.x() * cmPorPonto, pt.y() * cmPorPonto, pt.width() * cmPorPonto, pt.height() * cmPorPonto);
        EXPECT_GE(cm.left(), t.box.left() - kGlifo) << t.text.toStdString();
        EXPECT_LE(cm.right(), t.box.right() + kGlifo) << t.text.toStdString();
        EXPECT_GT(cm.width(), t.box.width() - 0.15) << t.text.toStdString();
        ++vistos;
    }
    EXPECT_EQ(vistos, 32);
}
