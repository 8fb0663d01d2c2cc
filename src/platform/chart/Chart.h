#pragma once
// Charts of the program (pie, bar, line and area series) described once and either
// shown in a widget or rendered to an image for a report page or a PNG file.
//
//   ChartSpec c;
//   c.title = "Admitidos";
//   c.categories = monthNames(QDate(2025, 1, 1), 12);
//   c.series.push_back({SeriesKind::Line, "Admissões", {3, 5, 2, ...}});
//   QImage img = renderChart(c, QSize(1600, 900));
#include <QColor>
#include <QDate>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QWidget;
class QChart;
class QChartView;

namespace platform::chart {

enum class SeriesKind { Pie, Bar, Line, Area };

struct Series {
    Series() = default;
    Series(SeriesKind k, QString n, QList<double> v) : kind(k), name(std::move(n)), values(std::move(v)) {}

    SeriesKind kind = SeriesKind::Bar;
    QString name;                 // legend text
    QList<double> values;         // one per category (pie: one per slice)
    QColor color;                 // invalid: the theme's
    int penWidth = 2;             // lines and areas
    bool pointMarks = false;      // lines: a mark on every point
    bool valueLabels = false;     // the value printed at every point, bar or slice
    QList<QColor> sliceColors;    // pie: the colour of each slice, in order (the theme's past the list)
};

struct ChartSpec {
    QString title;
    QStringList categories;       // x axis (bars, lines, areas) or slice names (pie)
    QList<Series> series;
    bool legend = true;
    Qt::Alignment legendAlignment = Qt::AlignBottom;
    QString legendTitle;          // pies: printed in bold as the legend's first entry
    QString axisXTitle;
    QString axisYTitle;
    // A fixed value axis (lowest, highest) instead of one fitted to the values.
    std::optional<std::pair<double, double>> axisYRange;
    bool animated = false;        // on screen only
};

// "Janeiro" ... "Dezembro".
QString monthName(int month);
// count month names from the month of start on ("Novembro", "Dezembro", "Janeiro", ...).
QStringList monthNames(const QDate& start, int count);

// A new chart (the caller owns it).
QChart* buildChart(const ChartSpec& spec);
// A widget showing the chart.
QChartView* createChartView(const ChartSpec& spec, QWidget* parent = nullptr);
// The chart drawn on a white image of size pixels. With scale 2 the chart is laid out
// as on a screen of half that size and drawn twice as large (texts stay readable on a
// printed page).
QImage renderChart(const ChartSpec& spec, const QSize& size, double scale = 1.0);
// PNG file; platform::Error when it cannot be written.
void savePng(const QImage& image, const QString& path);

} // namespace platform::chart
