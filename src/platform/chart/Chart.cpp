#include "platform/chart/Chart.h"

#include "platform/Error.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QPieLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <cmath>

namespace platform::chart {

QString monthName(int month)
{
    static const QStringList names = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"), QStringLiteral("Abril"),
        QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"), QStringLiteral("Agosto"),
        QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}

QStringList monthNames(const QDate& start, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(monthName(start.addMonths(i).month()));
    return names;
}

QChart* buildChart(const ChartSpec& spec)
{
    auto* chart = new QChart;
    chart->setTitle(spec.title);
    QFont titleFont = chart->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setAnimationOptions(spec.animated ? QChart::SeriesAnimations : QChart::NoAnimation);
    chart->legend()->setVisible(spec.legend);
    chart->legend()->setAlignment(spec.legendAlignment);
    chart->setBackgroundBrush(Qt::white);
    QBarCategoryAxis* axisX = nullptr;
    QValueAxis* axisY = nullptr;
    QBarSeries* bars = nullptr;
    double maxValue = 0;
    double minValue = 0;
    auto axes = [&]() {
        if (axisX)
            return;
        axisX = new QBarCategoryAxis;
        axisX->append(spec.categories);
        axisX->setTitleText(spec.axisXTitle);
        axisY = new QValueAxis;
        axisY->setTitleText(spec.axisYTitle);
        axisY->setLabelFormat(QStringLiteral("%.0f"));
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
    };

    // Our own colours by series: the theme gives lines and bars of one chart the same one.
    static const QList<QColor> palette = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c),
                                          QColor(0xff, 0x7f, 0x0e), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b)};
    int index = 0;
    for (Series s : spec.series) {
        if (!s.color.isValid() && s.kind != SeriesKind::Pie)
            s.color = palette[index % palette.size()];
        ++index;
        for (double v : s.values) {
            maxValue = std::max(maxValue, v);
            minValue = std::min(minValue, v);
        }
        switch (s.kind) {
        case SeriesKind::Pie: {
            auto* pie = new QPieSeries;
            pie->setName(s.name);
            // The legend's title is the legend's first entry: an empty slice without a mark.
            QPieSlice* tituloLegenda = nullptr;
            if (spec.legend && !spec.legendTitle.isEmpty() && !chart->series().size()) {
                tituloLegenda = pie->append(spec.legendTitle, 0);
                tituloLegenda->setPen(Qt::NoPen);
                tituloLegenda->setBrush(Qt::transparent);
            }
            for (int i = 0; i < s.values.size(); ++i) {
                auto* slice = pie->append(i < spec.categories.size() ? spec.categories[i] : QString(), s.values[i]);
                slice->setLabelVisible(s.valueLabels);
                if (i < s.sliceColors.size() && s.sliceColors[i].isValid()) {
                    slice->setColor(s.sliceColors[i]);
                    slice->setBorderColor(s.sliceColors[i].darker(130));
                }
            }
            chart->addSeries(pie);
            if (tituloLegenda)
                for (QLegendMarker* m : chart->legend()->markers(pie))
                    if (auto* pm = qobject_cast<QPieLegendMarker*>(m); pm && pm->slice() == tituloLegenda) {
                        QFont bold = chart->legend()->font();
                        bold.setBold(true);
                        pm->setFont(bold);
                        pm->setBrush(Qt::transparent);
                        pm->setPen(Qt::NoPen);
                        pm->setShape(QLegend::MarkerShapeRectangle);
                    }
            break;
        }
        case SeriesKind::Bar: {
            axes();
            if (!bars) {
                bars = new QBarSeries;
                chart->addSeries(bars);
                bars->attachAxis(axisX);
                bars->attachAxis(axisY);
            }
            auto* set = new QBarSet(s.name);
            for (double v : s.values)
                set->append(v);
            if (s.color.isValid())
                set->setColor(s.color);
            bars->append(set);
            bars->setLabelsVisible(s.valueLabels || bars->isLabelsVisible());
            break;
        }
        case SeriesKind::Line:
        case SeriesKind::Area: {
            axes();
            auto* line = new QLineSeries;
            line->setName(s.name);
            for (int i = 0; i < s.values.size(); ++i)
                line->append(i, s.values[i]);
            line->setPointsVisible(s.pointMarks);
            line->setPointLabelsVisible(s.valueLabels);
            line->setPointLabelsFormat(QStringLiteral("@yPoint"));
            QAbstractSeries* added = line;
            if (s.kind == SeriesKind::Area) {
                auto* area = new QAreaSeries(line);
                area->setName(s.name);
                if (s.color.isValid()) {
                    QColor fill = s.color;
                    fill.setAlpha(140);
                    area->setBrush(fill);
                    area->setPen(QPen(s.color, s.penWidth));
                }
                added = area;
            }
            chart->addSeries(added);
            if (s.kind == SeriesKind::Line) {
                // After addSeries, so that the theme's colour stays unless one is given.
                QPen pen = line->pen();
                pen.setWidth(s.penWidth);
                if (s.color.isValid())
                    pen.setColor(s.color);
                line->setPen(pen);
            }
            added->attachAxis(axisX);
            added->attachAxis(axisY);
            break;
        }
        }
    }
    if (axisY && spec.axisYRange) {
        axisY->setRange(spec.axisYRange->first, spec.axisYRange->second);
    } else if (axisY) {
        // Whole steps with some room above the highest value.
        const double top = maxValue <= 0 ? 1 : std::ceil(maxValue * 1.1);
        axisY->setRange(minValue < 0 ? std::floor(minValue * 1.1) : 0, top);
        axisY->applyNiceNumbers();
    }
    return chart;
}

QChartView* createChartView(const ChartSpec& spec, QWidget* parent)
{
    auto* view = new QChartView(buildChart(spec), parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QImage renderChart(const ChartSpec& spec, const QSize& size, double scale)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QGraphicsScene scene;
    QChart* chart = buildChart(spec);   // the scene owns it from here
    scene.addItem(chart);
    // Laid out at size / scale and drawn enlarged, so that texts and lines keep their
    // proportions on a large image.
    const QSizeF logical = QSizeF(size) / std::max(0.1, scale);
    chart->setGeometry(QRectF(QPointF(0, 0), logical));
    scene.setSceneRect(QRectF(QPointF(0, 0), logical));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), scene.sceneRect());
    painter.end();
    return image;
}

void savePng(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG"))
        throw platform::Error(QStringLiteral("Não foi possível gravar a imagem \"%1\".").arg(QFileInfo(path).fileName()));
}

} // namespace platform::chart
