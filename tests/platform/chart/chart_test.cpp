#include "platform/Error.h"
#include "platform/chart/Chart.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QSet>
#include <QTemporaryDir>
#include <QValueAxis>

using namespace platform::chart;

namespace {

ChartSpec monthly(SeriesKind kind)
{
    ChartSpec c;
    c.title = QStringLiteral("Admitidos");
    c.categories = monthNames(QDate(2025, 3, 1), 6);
    c.series.push_back(Series{kind, QStringLiteral("Admissões"), {3, 7, 2, 9, 4, 6}});
    return c;
}

// Share of pixels that are not white, and how many distinct colours the image uses.
std::pair<double, int> ink(const QImage& img)
{
    qint64 coloured = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) < 245 || qGreen(p) < 245 || qBlue(p) < 245)
                ++coloured;
            colours.insert(p);
        }
    return {double(coloured) / ((img.width() / 2) * (img.height() / 2)), int(colours.size())};
}

class ChartKindTest : public ::testing::TestWithParam<SeriesKind> {};

TEST_P(ChartKindTest, RendersToAnImageOfTheAskedSizeWithTheChartDrawn)
{
    const QImage img = renderChart(monthly(GetParam()), QSize(800, 500));
    EXPECT_EQ(img.size(), QSize(800, 500));
    const auto [share, colours] = ink(img);
    EXPECT_GT(share, 0.02);
    EXPECT_LT(share, 0.9);
    EXPECT_GT(colours, 10);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChartKindTest,
                         ::testing::Values(SeriesKind::Pie, SeriesKind::Bar, SeriesKind::Line, SeriesKind::Area),
                         [](const ::testing::TestParamInfo<SeriesKind>& i) -> std::string {
                             switch (i.param) {
                             case SeriesKind::Pie: return "Pie";
                             case SeriesKind::Bar: return "Bar";
                             case SeriesKind::Line: return "Line";
                             case SeriesKind::Area: return "Area";
                             }
                             return "Other";
                         });

TEST(ChartTest, EnlargedRenderingKeepsTheImageSizeAndProportions)
{
    const QImage plain = renderChart(monthly(SeriesKind::Bar), QSize(800, 450));
    const QImage enlarged = renderChart(monthly(SeriesKind::Bar), QSize(1600, 900), 2.0);
    EXPECT_EQ(enlarged.size(), QSize(1600, 900));
    // The same drawing twice as large covers the same share of the image.
    EXPECT_NEAR(ink(enlarged).first, ink(plain).first, 0.03);
}

TEST(ChartTest, EmptyChartStillRendersItsTitleOnly)
{
    ChartSpec c;
    c.title = QStringLiteral("Custos");
    const QImage withTitle = renderChart(c, QSize(400, 300));
    const QImage full = renderChart(monthly(SeriesKind::Bar), QSize(400, 300));
    EXPECT_GT(ink(withTitle).first, 0.0);
    EXPECT_LT(ink(withTitle).first, ink(full).first);
}

TEST(ChartTest, LineAndBarsShareTheMonthAxis)
{
    ChartSpec c = monthly(SeriesKind::Line);
    c.series.push_back(Series{SeriesKind::Bar, QStringLiteral("Demissões"), {1, 2, 0, 4, 1, 3}});
    std::unique_ptr<QChart> chart(buildChart(c));
    EXPECT_EQ(chart->series().size(), 2);
    const auto axes = chart->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    EXPECT_EQ(chart->title(), QStringLiteral("Admitidos"));
    EXPECT_EQ(chart->series().at(0)->attachedAxes().size(), 2);
}

TEST(ChartTest, TheValueAxisFitsTheValuesUnlessFixed)
{
    ChartSpec c = monthly(SeriesKind::Line);
    const auto alcance = [](const ChartSpec& spec) {
        std::unique_ptr<QChart> chart(buildChart(spec));
        const auto* eixo = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        return eixo ? std::make_pair(eixo->min(), eixo->max()) : std::make_pair(-1.0, -1.0);
    };
    EXPECT_LT(alcance(c).second, 100);
    c.axisYRange = std::make_pair(0.0, 100.0);
    EXPECT_EQ(alcance(c), std::make_pair(0.0, 100.0));
}

// Pixels of exactly one colour (the fill of a bar or a slice) in each column, and in all.
QList<int> columnCounts(const QImage& img, QRgb colour)
{
    QList<int> out(img.width(), 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == colour)
                ++out[x];
    return out;
}

TEST(ChartTest, ABarsHeightFollowsItsValue)
{
    ChartSpec c;
    c.categories = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    c.legend = false;
    Series s(SeriesKind::Bar, QStringLiteral("Valores"), {2, 8, 5});
    s.color = QColor(200, 0, 0);
    c.series.push_back(s);
    const QImage img = renderChart(c, QSize(600, 400)).convertToFormat(QImage::Format_RGB32);
    // The tallest run of the bar colour within each third of the plot is that bar's height.
    const QList<int> counts = columnCounts(img, QColor(200, 0, 0).rgb());
    QList<int> heights(3, 0);
    for (int x = 0; x < img.width(); ++x)
        heights[std::min(2, x * 3 / img.width())] = std::max(heights[std::min(2, x * 3 / img.width())], counts[x]);
    ASSERT_GT(heights[0], 5);
    EXPECT_NEAR(double(heights[1]) / heights[0], 4.0, 0.25);
    EXPECT_NEAR(double(heights[2]) / heights[0], 2.5, 0.2);
}

TEST(ChartTest, ASlicesAreaFollowsItsValue)
{
    ChartSpec c;
    c.categories = {QStringLiteral("Um"), QStringLiteral("Três")};
    c.legend = false;
    c.series.push_back(Series{SeriesKind::Pie, QStringLiteral("Partes"), {1, 3}});
    const QImage img = renderChart(c, QSize(500, 500)).convertToFormat(QImage::Format_RGB32);
    // The two fills are the two most frequent colours that are not the white background.
    QHash<QRgb, int> frequency;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++frequency[img.pixel(x, y)];
    frequency.remove(qRgb(255, 255, 255));
    QList<int> areas = frequency.values();
    std::sort(areas.begin(), areas.end(), std::greater<int>());
    ASSERT_GE(areas.size(), 2);
    EXPECT_NEAR(double(areas[0]) / areas[1], 3.0, 0.25);
}

TEST(ChartTest, MonthNamesRunAcrossTheYear)
{
    EXPECT_EQ(monthNames(QDate(2025, 11, 30), 4),
              (QStringList{QStringLiteral("Novembro"), QStringLiteral("Dezembro"), QStringLiteral("Janeiro"),
                           QStringLiteral("Fevereiro")}));
    EXPECT_EQ(monthName(3), QStringLiteral("Março"));
    EXPECT_TRUE(monthName(13).isEmpty());
}

TEST(ChartTest, SavedPngReadsBackAndABadFolderIsAnError)
{
    QTemporaryDir dir;
    const QImage img = renderChart(monthly(SeriesKind::Bar), QSize(640, 360));
    const QString path = dir.filePath(QStringLiteral("cAdmitidos.png"));
    savePng(img, path);
    const QImage back(path);
    EXPECT_EQ(back.size(), QSize(640, 360));
    EXPECT_EQ(back.pixel(320, 180), img.pixel(320, 180));
    EXPECT_THROW(savePng(img, dir.filePath(QStringLiteral("nao/existe.png"))), platform::Error);
}

TEST(ChartTest, ViewShowsTheChartInAWidget)
{
    std::unique_ptr<QChartView> view(createChartView(monthly(SeriesKind::Line)));
    view->resize(600, 400);
    view->show();
    const QImage shot = view->grab().toImage();
    EXPECT_GT(ink(shot).first, 0.02);
}

} // namespace
