#include "support/PdfText.h"

#include "platform/report/Canvas.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace platform::report;

namespace {

QImage logo()
{
    QImage img(250, 60, QImage::Format_RGB32);
    img.fill(QColor(20, 60, 140));
    return img;
}

template <typename T>
std::vector<T> itemsOf(const Document& doc, int page)
{
    std::vector<T> out;
    for (const PageItem& item : doc.page(page).items)
        if (const auto* i = std::get_if<T>(&item))
            out.push_back(*i);
    return out;
}

bool hasLine(const Document& doc, int page, QPointF a, QPointF b)
{
    for (const LineItem& l : itemsOf<LineItem>(doc, page))
        if (QLineF(l.from, a).length() < 1e-6 && QLineF(l.to, b).length() < 1e-6)
            return true;
    return false;
}

TEST(DrawnReportTest, SharedHeaderAndFooterFrameEveryPage)
{
    DrawnReport report(Orientation::Portrait, [](Canvas& c) {
        useStandardHeaderFooter(c, logo());
        c.setFont(QStringLiteral("Segoe UI"), 20, true);
        c.printCentered(QStringLiteral("Rotatividade de Colaboradores"));
        c.newPage();
        c.setFont(QStringLiteral("Arial"), 10);
        c.printAt(2, QStringLiteral("Segunda página"));
    });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    exportPdf(report, path);
    const QStringList pages = kvtest::pdfPages(path);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Rotatividade de Colaboradores")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Página 1 / 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Segunda página")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Página 2 / 2")));

    const Document doc = report.generate();
    for (int p = 0; p < 2; ++p) {
        const auto images = itemsOf<ImageItem>(doc, p);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].rect, QRectF(QPointF(1.0, 0.5), QPointF(9.0, 2.2)));
        // Header rule of 4 strokes at 2.26 and footer rule of 2 at 29.7 - 1.6.
        for (int s = 0; s < 4; ++s)
            EXPECT_TRUE(hasLine(doc, p, {1.0, 2.26 + s * 0.01}, {20.0, 2.26 + s * 0.01}));
        EXPECT_TRUE(hasLine(doc, p, {1.0, 28.1}, {20.0, 28.1}));
        EXPECT_TRUE(hasLine(doc, p, {1.0, 28.11}, {20.0, 28.11}));
    }
}

// A page with margins of its own keeps the footer's rule under the footer's texts (it was
// placed from the bottom margin and crossed the first line).
TEST(DrawnReportTest, FooterRuleStaysUnderTheFooterWhateverTheMargins)
{
    for (const double margem : {0.0, 1.0}) {
        DrawnReport report(Orientation::Portrait, [margem](Canvas& c) {
            c.setMargins(margem, margem, margem, margem);
            useStandardHeaderFooter(c, logo());
            c.setFont(QStringLiteral("Arial"), 10);
            c.printAt(2, QStringLiteral("Corpo"));
        });
        const Document doc = report.generate();
        double baseDosTextos = 0;
        for (const TextItem& t : itemsOf<TextItem>(doc, 0))
            if (t.rect.top() > doc.pageHeight() - 3.0)
                baseDosTextos = std::max(baseDosTextos, t.rect.bottom());
        ASSERT_GT(baseDosTextos, 0) << margem;
        int regras = 0;
        for (const LineItem& l : itemsOf<LineItem>(doc, 0))
            if (l.from.y() == l.to.y() && l.from.y() > doc.pageHeight() - 3.0) {
                ++regras;
                EXPECT_GT(l.from.y(), baseDosTextos) << "margin " << margem;
            }
        EXPECT_GT(regras, 0) << margem;
    }
}

TEST(DrawnReportTest, TabCellsDrawTheirBoxLinesAndAlignTheirText)
{
    Document doc;
    Canvas c(doc);
    c.setFont(QStringLiteral("Arial"), 8);
    const double y = 3.0;
    c.begin();
    c.setY(y);
    c.setTabs({Tab{2.5, 5.0, Qt::AlignLeft, BorderBottom},
               Tab{-1, 10.0, Qt::AlignLeft, BorderBottom | BorderLeft},
               Tab{-1, 2.0, Qt::AlignHCenter, BorderAll}});
    c.printTab(QStringLiteral("Analista"));
    c.printTab(QStringLiteral("Maria"));
    c.printTab(QStringLiteral("10/03/2026"));
    c.finish();
    const double h = c.lineHeight();
    EXPECT_TRUE(hasLine(doc, 0, {2.5, y + h}, {7.5, y + h}));
    EXPECT_TRUE(hasLine(doc, 0, {7.5, y}, {7.5, y + h}));
    EXPECT_TRUE(hasLine(doc, 0, {17.5, y}, {19.5, y}));
    EXPECT_TRUE(hasLine(doc, 0, {19.5, y}, {19.5, y + h}));
    const auto texts = itemsOf<TextItem>(doc, 0);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(texts[1].rect.left(), 7.6, 1e-9);
    EXPECT_TRUE(texts[2].align & Qt::AlignHCenter);
    EXPECT_NEAR(texts[2].rect.center().x(), 18.5, 1e-9);
}

TEST(DrawnReportTest, LinesRunOutIntoANewPageWithHeaderAgain)
{
    int headers = 0;
    DrawnReport report(Orientation::Landscape, [&](Canvas& c) {
        c.onHeader = [&](Canvas& cc) {
            ++headers;
            cc.setFont(QStringLiteral("Arial"), 10);
            cc.setY(1.0);
            cc.printAt(1.0, QStringLiteral("Cabeçalho"));
            cc.newLine(2);
        };
        c.setBodyBottom(19.0);
        c.setFont(QStringLiteral("Arial"), 10);
        int lines = 0;
        while (c.pageNumber() < 2 || c.linesLeft() > 3) {
            c.printLine(QStringLiteral("Linha %1").arg(++lines));
            ASSERT_LE(c.y() + c.lineHeight(), 19.0 + 1e-9);
        }
        // A block that needs more lines than are left starts a new page.
        if (c.linesLeft() <= 5)
            c.newPage();
        c.printLine(QStringLiteral("Totais"));
    });
    const Document doc = report.generate();
    EXPECT_EQ(doc.pageWidth(), 29.7);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(headers, 3);
    EXPECT_TRUE(doc.pageText(2).contains(QStringLiteral("Cabeçalho")));
    EXPECT_TRUE(doc.pageText(2).contains(QStringLiteral("Totais")));
}

TEST(DrawnReportTest, JustifiedParagraphFillsTheWidthExceptItsLastLine)
{
    Document doc;
    Canvas c(doc);
    c.setFont(QStringLiteral("Arial"), 10);
    c.begin();
    c.setY(2.0);
    const QString text = QString(QStringLiteral("Declaro ter recebido a importância líquida discriminada neste recibo. ")).repeated(6);
    c.paragraph(2.0, 12.0, text);
    const double after = c.y();
    c.finish();
    std::map<double, std::pair<double, double>> lines;   // top -> leftmost, rightmost
    for (const TextItem& t : itemsOf<TextItem>(doc, 0)) {
        auto& [l, r] = lines.try_emplace(t.rect.top(), 1e9, -1e9).first->second;
        l = std::min(l, t.rect.left());
        r = std::max(r, t.rect.left() + textWidth(t.font, t.text));
    }
    ASSERT_GE(lines.size(), 3u);
    auto it = lines.begin();
    for (size_t i = 0; i + 1 < lines.size(); ++i, ++it) {
        EXPECT_NEAR(it->second.first, 2.0, 1e-6);
        EXPECT_NEAR(it->second.second, 14.0, 1e-6);
    }
    EXPECT_LT(it->second.second, 14.0 - 0.5);   // the last line keeps its natural width
    EXPECT_NEAR(after, 2.0 + lines.size() * c.lineHeight(), 1e-6);
}

TEST(DrawnReportTest, ImagesStretchOrKeepTheirShape)
{
    Document doc;
    Canvas c(doc);
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    c.image(QRectF(1, 1, 4, 4), red, false);
    c.image(QRectF(10, 1, 4, 4), red, true);
    c.rect(QRectF(1, 10, 4, 2), 1.0, Qt::black, Qt::yellow);
    c.finish();
    const QImage page = doc.pageImage(0, 72);
    const auto px = [&](double xcm, double ycm) { return page.pixelColor(int(xcm / 2.54 * 72), int(ycm / 2.54 * 72)); };
    EXPECT_EQ(px(3, 4.5), QColor(Qt::red));     // stretched: fills the whole box
    EXPECT_EQ(px(12, 4.5), QColor(Qt::white));  // kept 2:1, centred: the bottom stays empty
    EXPECT_EQ(px(12, 3), QColor(Qt::red));
    EXPECT_EQ(px(3, 11), QColor(Qt::yellow));
}

} // namespace
