#include "platform/report/LayoutCheck.h"

#include <QRegularExpression>

#include <algorithm>

namespace platform::report {

namespace {

// Glyph boxes that merely touch are no overprint.
constexpr double kTolerance = 0.01; // cm

bool overlap(const QRectF& a, const QRectF& b)
{
    const QRectF i = a.intersected(b);
    return i.width() > kTolerance && i.height() > kTolerance;
}

bool inside(const QRectF& area, const QRectF& r)
{
    return r.left() >= area.left() - kTolerance && r.right() <= area.right() + kTolerance
           && r.top() >= area.top() - kTolerance && r.bottom() <= area.bottom() + kTolerance;
}

bool inside(const QRectF& area, QPointF p)
{
    return inside(area, QRectF(p, QSizeF(0, 0)));
}

// Texts are drawn at a preview's resolution to see where their glyphs land: one at which a
// font sized in the device's whole pixels would be wider than measured at every usual size.
constexpr double kDrawDpi = 150;
// A glyph may reach a little past its advance (an italic's slant, antialiasing).
constexpr double kGlyphTolerance = 0.04; // cm

// Whether the segment from a to b passes through the rectangle (Liang-Barsky clipping).
bool crosses(QPointF a, QPointF b, const QRectF& r)
{
    if (r.isEmpty())
        return false;
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// A stroke of the page: a line, or a side of a box with a border.
struct Stroke {
    QPointF from, to;
    double width; // points
};

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool isNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[-+(]?\\s*(R\\$\\s*)?\\d[\\d.,/:%()\\s-]*$"));
    QString t = text;
    if (t.endsWith(QChar(0x2026)))
        t.chop(1);
    return number.match(t.trimmed()).hasMatch();
}

bool hasLooseSeparator(const QString& text)
{
    // A lone dash is the mark of "none" (" - "), not a separator an empty part left behind.
    if (text.trimmed() == QLatin1String("-"))
        return false;
    static const QRegularExpression loose(QStringLiteral("^\\s*([,;/]|[-–]\\s)|([,;/]|\\s[-–])\\s*$|[,;]\\s*[,;]|[,;]\\s+[-–]\\s|nº\\s*([,;]|$)"));
    return loose.match(text).hasMatch();
}

} // namespace

QStringList layoutFaults(const Document& document)
{
    QStringList faults;
    const QRectF area = document.printableArea();
    const std::vector<LaidOutText> texts = document.drawnTexts(kDrawDpi);
    size_t first = 0;
    for (int p = 0; p < document.pageCount(); ++p) {
        const QString page = QStringLiteral("Página %1: ").arg(p + 1);
        size_t end = first;
        while (end < texts.size() && texts[end].page == p)
            ++end;
        std::vector<QRectF> images;
        std::vector<Stroke> strokes;
        for (const PageItem& item : document.page(p).items) {
            if (const auto* l = std::get_if<LineItem>(&item)) {
                strokes.push_back({l->from, l->to, l->width});
                if (!inside(area, l->from) || !inside(area, l->to))
                    faults << page + QStringLiteral("linha de (%1, %2) a (%3, %4) sai da área de impressão")
                                         .arg(l->from.x()).arg(l->from.y()).arg(l->to.x()).arg(l->to.y());
            } else if (const auto* r = std::get_if<RectItem>(&item)) {
                if (r->width > 0) {
                    const QRectF& b = r->rect;
                    strokes.push_back({b.topLeft(), b.topRight(), r->width});
                    strokes.push_back({b.bottomLeft(), b.bottomRight(), r->width});
                    strokes.push_back({b.topLeft(), b.bottomLeft(), r->width});
                    strokes.push_back({b.topRight(), b.bottomRight(), r->width});
                }
                if (!inside(area, r->rect))
                    faults << page + QStringLiteral("retângulo em (%1, %2) sai da área de impressão").arg(r->rect.x()).arg(r->rect.y());
            } else if (const auto* i = std::get_if<ImageItem>(&item)) {
                if (i->image.isNull())
                    continue;
                images.push_back(Document::imageRect(*i));
                if (!inside(area, images.back()))
                    faults << page + QStringLiteral("imagem em (%1, %2) sai da área de impressão").arg(i->rect.x()).arg(i->rect.y());
            }
        }
        for (size_t a = first; a < end; ++a) {
            const LaidOutText& t = texts[a];
            if (t.outside || !inside(area, t.ink))
                faults << page + quoted(t.text) + QStringLiteral(" sai da área de impressão");
            // Where its glyphs land: inside its box, and with no line drawn through them.
            if (!t.drawn.isNull() && (t.drawn.left() < t.box.left() - kGlyphTolerance || t.drawn.right() > t.box.right() + kGlyphTolerance))
                faults << page + quoted(t.text) + QStringLiteral(" passa da sua caixa");
            for (const Stroke& s : strokes) {
                const double half = s.width / 72.0 * 2.54 / 2;
                const double inset = kGlyphTolerance - half;
                if (crosses(s.from, s.to, t.drawn.adjusted(inset, inset, -inset, -inset))) {
                    faults << page + QStringLiteral("linha de (%1, %2) a (%3, %4) passa sobre ")
                                         .arg(s.from.x()).arg(s.from.y()).arg(s.to.x()).arg(s.to.y())
                                  + quoted(t.text);
                    break;
                }
            }
            if (t.cut && (isNumber(t.text) || t.text == QString(QChar(0x2026)) || t.text.isEmpty()))
                faults << page + quoted(t.text) + QStringLiteral(" não cabe na sua caixa");
            // A memo's line may end at a comma; its whole text is not known here.
            if (!t.memoLine && hasLooseSeparator(t.text))
                faults << page + quoted(t.text) + QStringLiteral(" tem um separador solto");
            for (size_t b = a + 1; b < end; ++b)
                if (overlap(t.ink, texts[b].ink))
                    faults << page + quoted(t.text) + QStringLiteral(" sobrepõe ") + quoted(texts[b].text);
            for (const QRectF& image : images)
                if (overlap(t.ink, image))
                    faults << page + quoted(t.text) + QStringLiteral(" sobrepõe uma imagem");
        }
        first = end;
    }
    return faults;
}

} // namespace platform::report
