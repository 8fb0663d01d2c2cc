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

    for (const Series& s : spec.series) {
        for (double v : s.values) {
            maxValue = std::max(maxValue, v);
            minValue = std::min(minValue, v);
        }
        switch (s.kind) {
        case SeriesKind::Pie: {
            auto* pie = new QPieSeries;
            pie->setName(s.name);
            for (int i = 0; i < s.values.size(); ++i) {
                auto* slice = pie->append(i < spec.categories.size() ? spec.categories[i] : QString(), s.values[i]);
                slice->setLabelVisible(s.valueLabels);
            }
            chart->addSeries(pie);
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
            } else {
                QPen pen = line->pen();
                pen.setWidth(s.penWidth);
                if (s.color.isValid())
                    pen.setColor(s.color);
                line->setPen(pen);
            }
            chart->addSeries(added);
            added->attachAxis(axisX);
            added->attachAxis(axisY);
            break;
        }
        }
    }
    if (axisY) {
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

QImage renderChart(const ChartSpec& spec, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QGraphicsScene scene;
    QChart* chart = buildChart(spec);   // the scene owns it from here
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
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
