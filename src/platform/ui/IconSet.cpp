#include "platform/ui/IconSet.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace platform::ui {

namespace {

// Every pictogram is drawn on a 32 × 32 grid; the painter is scaled to the target size.
struct Pen {
    QPainter& p;
    QColor fill;
    QColor line;

    void shape(const QPainterPath& path) const
    {
        QLinearGradient g(0, 0, 0, 32);
        g.setColorAt(0, fill.lighter(135));
        g.setColorAt(1, fill);
        p.setBrush(g);
        p.setPen(QPen(line, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    void flat(const QPainterPath& path, const QColor& c) const
    {
        p.setBrush(c);
        p.setPen(QPen(line, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    void stroke(const QPainterPath& path, qreal width, const QColor& c) const
    {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    void text(const QRectF& r, const QString& s, qreal px, const QColor& c) const
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(int(px));
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, Qt::AlignCenter, s);
    }
};

QPainterPath rounded(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}

QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

QPainterPath polyline(std::initializer_list<QPointF> pts, bool closed = false)
{
    QPainterPath p;
    bool first = true;
    for (const QPointF& pt : pts) {
        if (first)
            p.moveTo(pt);
        else
            p.lineTo(pt);
        first = false;
    }
    if (closed)
        p.closeSubpath();
    return p;
}

// A head and shoulders centred at cx, scaled by s (1 = full height).
void person(const Pen& d, qreal cx, qreal top, qreal s)
{
    QPainterPath body;
    body.moveTo(cx - 10 * s, top + 28 * s);
    body.cubicTo(cx - 10 * s, top + 18 * s, cx - 6 * s, top + 15 * s, cx, top + 15 * s);
    body.cubicTo(cx + 6 * s, top + 15 * s, cx + 10 * s, top + 18 * s, cx + 10 * s, top + 28 * s);
    body.closeSubpath();
    d.shape(body);
    d.shape(ellipse(cx, top + 8.5 * s, 6 * s, 6.5 * s));
}

void page(const Pen& d, qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath sheet;
    sheet.moveTo(x, y);
    sheet.lineTo(x + w - 7, y);
    sheet.lineTo(x + w, y + 7);
    sheet.lineTo(x + w, y + h);
    sheet.lineTo(x, y + h);
    sheet.closeSubpath();
    d.flat(sheet, QColor(250, 250, 250));
    d.flat(polyline({{x + w - 7, y}, {x + w - 7, y + 7}, {x + w, y + 7}}, true), QColor(215, 215, 215));
}

void drawGlyph(const Pen& d, Glyph g)
{
    const QColor white(255, 255, 255);
    switch (g) {
    case Glyph::None:
        break;
    case Glyph::Person:
        person(d, 16, 2, 1.0);
        break;
    case Glyph::People:
        person(d, 11, 6, 0.8);
        person(d, 20, 2, 0.95);
        break;
    case Glyph::Team:
        person(d, 7, 10, 0.7);
        person(d, 25, 10, 0.7);
        person(d, 16, 3, 0.9);
        break;
    case Glyph::Document:
        page(d, 6, 2, 20, 28);
        for (int i = 0; i < 4; ++i)
            d.stroke(polyline({{10, 12.0 + i * 4.5}, {22, 12.0 + i * 4.5}}), 1.8, d.fill);
        break;
    case Glyph::Report:
        page(d, 6, 2, 20, 28);
        d.flat(rounded(9.5, 18, 3.5, 8, 0.5), d.fill);
        d.flat(rounded(14.5, 13, 3.5, 13, 0.5), d.fill);
        d.flat(rounded(19.5, 16, 3.5, 10, 0.5), d.fill.darker(120));
        break;
    case Glyph::Chart: {
        d.stroke(polyline({{4, 3}, {4, 28}, {29, 28}}), 2.2, d.line);
        d.flat(rounded(7, 17, 5, 10, 0.8), d.fill.lighter(120));
        d.flat(rounded(14, 10, 5, 17, 0.8), d.fill);
        d.flat(rounded(21, 5, 5, 22, 0.8), d.fill.darker(115));
        break;
    }
    case Glyph::Calendar:
        d.shape(rounded(3, 5, 26, 24, 3));
        d.flat(rounded(3, 11, 26, 18, 2), white);
        d.stroke(polyline({{9, 2}, {9, 8}}), 2.6, d.line);
        d.stroke(polyline({{23, 2}, {23, 8}}), 2.6, d.line);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                d.p.fillRect(QRectF(6 + c * 5.5, 14 + r * 4.8, 3.2, 3), r == 1 && c == 2 ? d.fill : QColor(150, 150, 150));
        break;
    case Glyph::Money:
        d.shape(rounded(2, 8, 28, 17, 2.5));
        d.flat(ellipse(16, 16.5, 5.5, 5.5), d.fill.lighter(150));
        d.text(QRectF(10, 10.5, 12, 12), QStringLiteral("$"), 10, d.line);
        break;
    case Glyph::Gear: {
        QPainterPath gear;
        const int teeth = 8;
        for (int i = 0; i < teeth * 2; ++i) {
            const qreal a = i * M_PI / teeth;
            const qreal r = (i % 2) ? 10.5 : 14;
            const qreal a1 = a - M_PI / teeth / 2, a2 = a + M_PI / teeth / 2;
            const QPointF p1(16 + r * std::cos(a1), 16 + r * std::sin(a1));
            const QPointF p2(16 + r * std::cos(a2), 16 + r * std::sin(a2));
            if (i == 0)
                gear.moveTo(p1);
            else
                gear.lineTo(p1);
            gear.lineTo(p2);
        }
        gear.closeSubpath();
        gear.addEllipse(QPointF(16, 16), 4.5, 4.5);
        gear.setFillRule(Qt::OddEvenFill);
        d.shape(gear);
        break;
    }
    case Glyph::Key: {
        QPainterPath key = ellipse(10, 12, 7.5, 7.5);
        key.addEllipse(QPointF(8.5, 10.5), 2.5, 2.5);
        key.setFillRule(Qt::OddEvenFill);
        d.shape(polyline({{14, 16}, {28, 27}, {28, 30}, {24, 30}, {24, 28}, {21, 28}, {21, 25.5}, {12, 18.5}}, true));
        d.shape(key);
        break;
    }
    case Glyph::Medical:
        d.shape(polyline({{12, 3}, {20, 3}, {20, 12}, {29, 12}, {29, 20}, {20, 20}, {20, 29}, {12, 29}, {12, 20},
                          {3, 20}, {3, 12}, {12, 12}}, true));
        break;
    case Glyph::Box:
        d.shape(polyline({{16, 2}, {29, 8}, {16, 14}, {3, 8}}, true));
        d.flat(polyline({{3, 8}, {16, 14}, {16, 30}, {3, 24}}, true), d.fill.darker(115));
        d.flat(polyline({{29, 8}, {16, 14}, {16, 30}, {29, 24}}, true), d.fill.darker(135));
        break;
    case Glyph::Clock:
        d.shape(ellipse(16, 16, 13.5, 13.5));
        d.flat(ellipse(16, 16, 10.5, 10.5), white);
        d.stroke(polyline({{16, 8.5}, {16, 16}, {21.5, 19}}), 2.4, d.line);
        break;
    case Glyph::Question:
        d.shape(ellipse(16, 16, 13.5, 13.5));
        d.text(QRectF(3, 3, 26, 26), QStringLiteral("?"), 20, white);
        break;
    case Glyph::Info:
        d.shape(ellipse(16, 16, 13.5, 13.5));
        d.text(QRectF(3, 3, 26, 26), QStringLiteral("i"), 20, white);
        break;
    case Glyph::Star: {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            const qreal r = (i % 2) ? 6 : 14;
            const QPointF pt(16 + r * std::cos(a), 17 + r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        d.shape(star);
        break;
    }
    case Glyph::Building:
        d.shape(rounded(5, 3, 16, 27, 1));
        d.flat(rounded(21, 12, 7, 18, 1), d.fill.darker(120));
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 2; ++c)
                d.p.fillRect(QRectF(8 + c * 6, 6 + r * 4.3, 3.5, 2.6), white);
        break;
    case Glyph::Flag:
        d.stroke(polyline({{6, 3}, {6, 30}}), 2.6, d.line);
        d.shape(polyline({{7, 4}, {27, 4}, {22, 10.5}, {27, 17}, {7, 17}}, true));
        break;
    case Glyph::Target:
        d.shape(ellipse(16, 16, 13.5, 13.5));
        d.flat(ellipse(16, 16, 9, 9), white);
        d.flat(ellipse(16, 16, 4.5, 4.5), d.fill);
        d.stroke(polyline({{16, 16}, {29, 3}}), 2.2, d.line);
        break;
    case Glyph::Pencil:
        d.shape(polyline({{22, 3}, {29, 10}, {11, 28}, {3, 29}, {4, 21}}, true));
        d.flat(polyline({{4, 21}, {11, 28}, {3, 29}}, true), QColor(240, 220, 180));
        break;
    case Glyph::Lock: {
        QPainterPath shackle;
        shackle.moveTo(9, 14);
        shackle.lineTo(9, 10);
        shackle.arcTo(QRectF(9, 3, 14, 14), 180, -180);
        shackle.lineTo(23, 14);
        d.stroke(shackle, 3.2, d.line);
        d.shape(rounded(5, 13, 22, 17, 2.5));
        d.flat(ellipse(16, 20.5, 2.5, 2.5), d.line);
        break;
    }
    case Glyph::Shield: {
        QPainterPath s;
        s.moveTo(16, 2);
        s.lineTo(28, 6);
        s.cubicTo(28, 18, 24, 25, 16, 30);
        s.cubicTo(8, 25, 4, 18, 4, 6);
        s.closeSubpath();
        d.shape(s);
        d.stroke(polyline({{10.5, 16}, {14.5, 20}, {22, 11}}), 2.6, white);
        break;
    }
    case Glyph::Shirt:
        d.shape(polyline({{11, 3}, {16, 6}, {21, 3}, {30, 9}, {26, 15}, {23, 13}, {23, 29}, {9, 29}, {9, 13},
                          {6, 15}, {2, 9}}, true));
        break;
    case Glyph::Refresh: {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(5, 5, 22, 22), 100);
        arc.arcTo(QRectF(5, 5, 22, 22), 100, 260);
        d.stroke(arc, 4.2, d.line);
        d.stroke(arc, 2.2, d.fill.lighter(130));
        d.shape(polyline({{13, 1}, {20, 6}, {13, 11}}, true));
        break;
    }
    case Glyph::Book:
        d.shape(rounded(5, 3, 22, 26, 2));
        d.flat(rounded(8, 23, 19, 4, 1), white);
        d.stroke(polyline({{10, 9}, {22, 9}}), 2, white);
        d.stroke(polyline({{10, 13}, {19, 13}}), 2, white);
        break;
    case Glyph::OrgChart:
        d.stroke(polyline({{16, 10}, {16, 16}}), 2, d.line);
        d.stroke(polyline({{6, 22}, {6, 16}, {26, 16}, {26, 22}}), 2, d.line);
        d.stroke(polyline({{16, 16}, {16, 22}}), 2, d.line);
        d.shape(rounded(10, 2, 12, 8, 1.5));
        d.shape(rounded(1, 22, 10, 8, 1.5));
        d.shape(rounded(11, 22, 10, 8, 1.5));
        d.shape(rounded(21, 22, 10, 8, 1.5));
        break;
    case Glyph::Check:
        d.shape(ellipse(16, 16, 13.5, 13.5));
        d.stroke(polyline({{9, 16.5}, {14, 21.5}, {23, 11}}), 3.6, white);
        break;
    case Glyph::Plus:
        d.shape(ellipse(16, 16, 13.5, 13.5));
        d.stroke(polyline({{16, 9}, {16, 23}}), 3.6, white);
        d.stroke(polyline({{9, 16}, {23, 16}}), 3.6, white);
        break;
    case Glyph::Heart: {
        QPainterPath h;
        h.moveTo(16, 29);
        h.cubicTo(4, 21, 1, 14, 3, 9);
        h.cubicTo(5, 3, 13, 2, 16, 9);
        h.cubicTo(19, 2, 27, 3, 29, 9);
        h.cubicTo(31, 14, 28, 21, 16, 29);
        d.shape(h);
        break;
    }
    case Glyph::Cake:
        d.shape(rounded(4, 16, 24, 13, 2));
        d.flat(rounded(4, 16, 24, 4, 2), QColor(255, 245, 230));
        for (int i = 0; i < 3; ++i) {
            d.flat(rounded(9 + i * 6, 9, 2.4, 7, 0.5), QColor(250, 250, 250));
            d.flat(ellipse(10.2 + i * 6, 6, 1.6, 2.4), QColor(255, 170, 0));
        }
        break;
    case Glyph::Card:
        d.shape(rounded(2, 6, 28, 21, 2.5));
        d.flat(rounded(5, 10, 8, 10, 1), QColor(250, 250, 250));
        d.stroke(polyline({{16, 12}, {26, 12}}), 2, QColor(250, 250, 250));
        d.stroke(polyline({{16, 17}, {24, 17}}), 2, QColor(250, 250, 250));
        break;
    case Glyph::Mail:
        d.shape(rounded(2, 7, 28, 19, 2));
        d.stroke(polyline({{3, 8}, {16, 18}, {29, 8}}), 2, d.line);
        break;
    case Glyph::Database: {
        QPainterPath body;
        body.moveTo(4, 7);
        body.lineTo(4, 25);
        body.cubicTo(4, 31, 28, 31, 28, 25);
        body.lineTo(28, 7);
        d.shape(body);
        d.flat(ellipse(16, 7, 12, 4.5), d.fill.lighter(150));
        QPainterPath band;
        band.moveTo(4, 15);
        band.cubicTo(4, 20, 28, 20, 28, 15);
        d.stroke(band, 1.4, d.line);
        break;
    }
    case Glyph::Link: {
        d.stroke(rounded(3, 11, 16, 10, 5), 3.4, d.line);
        d.stroke(rounded(13, 11, 16, 10, 5), 3.4, d.fill);
        break;
    }
    case Glyph::Truck:
        d.shape(rounded(1, 8, 19, 15, 1));
        d.shape(polyline({{20, 12}, {26, 12}, {31, 17}, {31, 23}, {20, 23}}, true));
        d.flat(ellipse(8, 25, 3.5, 3.5), QColor(60, 60, 60));
        d.flat(ellipse(24, 25, 3.5, 3.5), QColor(60, 60, 60));
        break;
    case Glyph::Warning:
        d.shape(polyline({{16, 2}, {30, 28}, {2, 28}}, true));
        d.text(QRectF(6, 9, 20, 19), QStringLiteral("!"), 17, QColor(40, 40, 40));
        break;
    case Glyph::ArrowUp:
        d.shape(polyline({{16, 2}, {29, 15}, {21, 15}, {21, 29}, {11, 29}, {11, 15}, {3, 15}}, true));
        break;
    case Glyph::Search:
        d.stroke(polyline({{19, 19}, {28.5, 28.5}}), 5, d.line);
        d.shape(ellipse(13, 13, 10, 10));
        d.flat(ellipse(13, 13, 6.5, 6.5), QColor(225, 240, 255));
        break;
    case Glyph::Import:
        d.shape(rounded(3, 16, 26, 13, 2));
        d.shape(polyline({{12, 2}, {20, 2}, {20, 11}, {25, 11}, {16, 20}, {7, 11}, {12, 11}}, true));
        break;
    case Glyph::Stethoscope: {
        QPainterPath tube;
        tube.moveTo(7, 3);
        tube.lineTo(7, 12);
        tube.cubicTo(7, 19, 17, 19, 17, 12);
        tube.lineTo(17, 3);
        tube.moveTo(12, 18);
        tube.cubicTo(12, 28, 25, 29, 25, 20);
        d.stroke(tube, 2.8, d.line);
        d.shape(ellipse(25, 17, 4.5, 4.5));
        break;
    }
    case Glyph::Scales:
        d.stroke(polyline({{16, 3}, {16, 27}}), 2.4, d.line);
        d.stroke(polyline({{5, 8}, {27, 8}}), 2.4, d.line);
        d.shape(polyline({{1, 18}, {9, 18}, {5, 9}}, true));
        d.shape(polyline({{23, 18}, {31, 18}, {27, 9}}, true));
        d.shape(rounded(9, 26, 14, 4, 1));
        break;
    case Glyph::Gift:
        d.shape(rounded(3, 12, 26, 18, 1.5));
        d.flat(rounded(2, 8, 28, 6, 1.5), d.fill.lighter(120));
        d.flat(rounded(14, 8, 4, 22, 0), QColor(255, 215, 80));
        d.stroke(polyline({{16, 8}, {10, 2}, {8, 7}, {16, 8}, {22, 2}, {24, 7}, {16, 8}}), 1.8, d.line);
        break;
    case Glyph::Map: {
        QPainterPath pin;
        pin.moveTo(16, 30);
        pin.cubicTo(5, 18, 5, 13, 5, 12);
        pin.arcTo(QRectF(5, 1, 22, 22), 180, -180);
        pin.cubicTo(27, 13, 27, 18, 16, 30);
        d.shape(pin);
        d.flat(ellipse(16, 12, 4.5, 4.5), white);
        break;
    }
    }
}

} // namespace

QByteArray renderIconPng(const IconSpec& spec, int size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    renderIcon(spec, size).save(&buffer, "PNG");
    return bytes;
}

QPixmap renderIcon(const IconSpec& spec, int size, qreal dpr)
{
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 32.0, size / 32.0);
    const QColor color = spec.color.isValid() ? spec.color : QColor(70, 110, 170);
    const Pen main{p, color, color.darker(170)};
    if (spec.badge != Glyph::None) {
        // The pictogram shrinks a little so the badge never hides its meaning.
        p.save();
        p.scale(0.86, 0.86);
        drawGlyph(main, spec.glyph);
        p.restore();
        const QColor bc = spec.badgeColor.isValid() ? spec.badgeColor : QColor(230, 120, 30);
        p.save();
        p.translate(16.5, 16.5);
        p.setBrush(QColor(255, 255, 255));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(8, 8), 8.3, 8.3);
        p.scale(0.5, 0.5);
        drawGlyph(Pen{p, bc, bc.darker(170)}, spec.badge);
        p.restore();
    } else {
        drawGlyph(main, spec.glyph);
    }
    return pm;
}

QIcon makeIcon(const IconSpec& spec)
{
    QIcon icon;
    for (int s : {16, 24, 32})
        icon.addPixmap(renderIcon(spec, s));
    return icon;
}

IconSet::IconSet(int size, QObject* parent)
    : QObject(parent), m_size(size)
{
}

int IconSet::add(const IconSpec& spec)
{
    m_specs.append(spec);
    m_pixmaps.append(renderIcon(spec, m_size));
    return int(m_specs.size()) - 1;
}

QIcon IconSet::icon(int index) const
{
    if (index < 0 || index >= m_pixmaps.size())
        return {};
    return QIcon(m_pixmaps.at(index));
}

QPixmap IconSet::pixmap(int index) const
{
    if (index < 0 || index >= m_pixmaps.size())
        return {};
    return m_pixmaps.at(index);
}

} // namespace platform::ui
