#include "platform/report/Font.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <memory>

namespace platform::report {

namespace {

// Resolution of the measuring device: high enough that rounding never shows.
constexpr double kMeasureDpi = 1200.0;
constexpr double kCmPerPx = 2.54 / kMeasureDpi;
// A box exactly as wide as a text's own measure holds it: the way back from centimetres to
// pixels must not lose the text to rounding.
constexpr double kRoundingPx = 1e-6;

QImage& measuringDevice()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(kMeasureDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

// The face at the measuring device's size in pixels, a size of its own that no device's
// resolution changes: text is measured and drawn with it (drawn under a scale to the device).
QFont layoutFont(const Font& f)
{
    QFont q = f.qfont();
    q.setPixelSize(std::max(1, qRound(q.pointSizeF() * kMeasureDpi / 72.0)));
    return q;
}

QString fontKey(const Font& f)
{
    return f.family + QLatin1Char('|') + QString::number(f.size) + QLatin1Char('|')
        + QLatin1Char(f.bold ? 'b' : '-') + QLatin1Char(f.italic ? 'i' : '-');
}

struct Measures {
    explicit Measures(const Font& f)
        : font(layoutFont(f)), fm(font, &measuringDevice())
    {
        for (int c = 0; c < 256; ++c)
            advance[size_t(c)] = fm.horizontalAdvance(QChar(c));
    }
    QFont font;
    QFontMetricsF fm;
    // Advance of each Latin-1 character alone, for a quick bound of a text's width.
    std::array<double, 256> advance;
};

const Measures& measures(const Font& f)
{
    // Reports use a handful of fonts; keep their metrics for the whole run.
    static QHash<QString, std::shared_ptr<Measures>> cache;
    const QString key = fontKey(f);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<Measures>(f));
    return *it.value();
}

const QFontMetricsF& metrics(const Font& f)
{
    return measures(f).fm;
}

// True when the text surely fits in limit (pixels of the measuring device): the sum of its
// characters' advances, with room for kerning, is below it. Shaping a text costs far more
// than this sum, and most texts of a report fit their boxes with room to spare.
bool surelyFits(const Measures& m, const QString& text, double limit)
{
    double sum = 0;
    for (const QChar c : text) {
        if (c.unicode() >= 256)
            return false;
        sum += m.advance[c.unicode()];
    }
    return sum * 1.05 <= limit;
}

} // namespace

QString resolveFamily(const QString& family)
{
    const QString f = family.trimmed().toLower();
    if (f.startsWith(QLatin1String("tahoma")) || f.startsWith(QLatin1String("verdana")))
        return QStringLiteral("DejaVu Sans");
    if (f.startsWith(QLatin1String("times")))
        return QStringLiteral("Liberation Serif");
    if (f.startsWith(QLatin1String("courier")) || f.startsWith(QLatin1String("consolas")))
        return QStringLiteral("Liberation Mono");
    if (f.startsWith(QLatin1String("dejavu")) || f.startsWith(QLatin1String("liberation")))
        return family.trimmed();
    // Arial, Segoe UI (Light, Semibold), Calibri, MS Sans Serif and anything unknown.
    return QStringLiteral("Liberation Sans");
}

QFont Font::qfont() const
{
    QFont f;
    f.setFamilies({resolveFamily(family), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(size > 0 ? size : 10);
    const QString lower = family.toLower();
    // "Segoe UI Semibold" is a bold face; "Segoe UI Light" has no installed twin.
    f.setBold(bold || lower.contains(QLatin1String("semibold")) || lower.contains(QLatin1String("bold")));
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

void drawText(QPainter& painter, const Font& font, const QRectF& rect, int flags, const QString& text, double dpiX,
              double dpiY)
{
    constexpr double pxPerCm = kMeasureDpi / 2.54;
    painter.save();
    painter.scale(dpiX / kMeasureDpi, dpiY / kMeasureDpi);
    QFont face = measures(font).font; // the measures do not depend on underlining
    face.setUnderline(font.underline);
    painter.setFont(face);
    painter.setPen(font.color);
    painter.drawText(QRectF(rect.x() * pxPerCm, rect.y() * pxPerCm, rect.width() * pxPerCm, rect.height() * pxPerCm), flags,
                     text);
    painter.restore();
}

double textWidth(const Font& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text) * kCmPerPx;
}

double lineHeight(const Font& font)
{
    return metrics(font).lineSpacing() * kCmPerPx;
}

double ascent(const Font& font)
{
    return metrics(font).ascent() * kCmPerPx;
}

double textHeight(const Font& font)
{
    return metrics(font).height() * kCmPerPx;
}

QStringList wrapText(const Font& font, const QString& text, double width)
{
    QStringList lines;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QFontMetricsF& fm = metrics(font);
    const double limit = width / kCmPerPx + kRoundingPx;
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QString line;
        for (QString word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) {
                lines.append(line);
                line.clear();
            }
            // A word longer than the line is cut where it runs out.
            while (fm.horizontalAdvance(word) > limit && word.size() > 1) {
                int n = 1;
                while (n < word.size() && fm.horizontalAdvance(word.left(n + 1)) <= limit)
                    ++n;
                lines.append(word.left(n));
                word = word.mid(n);
            }
            line = word;
        }
        lines.append(line);
    }
    return lines;
}

FittedLine fitLine(const Font& font, const QString& text, double width, Overflow overflow)
{
    QString line = text;
    if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) {
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        line.replace(QLatin1Char('\r'), QLatin1Char(' '));
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    const Measures& m = measures(font);
    const QFontMetricsF& fm = m.fm;
    const double limit = width / kCmPerPx + kRoundingPx;
    if (surelyFits(m, line, limit) || fm.horizontalAdvance(line) <= limit)
        return {line, false};
    const QString mark = overflow == Overflow::Clip ? QString() : QStringLiteral("\u2026");
    const double room = limit - (mark.isEmpty() ? 0.0 : fm.horizontalAdvance(mark));
    if (room <= 0)
        return {QString(), true};
    // The longest beginning that fits, by halving: a text of n characters is measured
    // about log2(n) times.
    qsizetype low = 0, high = line.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fm.horizontalAdvance(line.left(mid)) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    // Never half a surrogate pair, nor blanks before the mark.
    if (low > 0 && line.at(low - 1).isHighSurrogate())
        --low;
    QString kept = line.left(low);
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    return {kept.isEmpty() && !mark.isEmpty() ? mark : kept + mark, true};
}

} // namespace platform::report
