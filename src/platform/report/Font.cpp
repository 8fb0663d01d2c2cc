#include "platform/report/Font.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <memory>

namespace platform::report {

namespace {

// Resolution of the measuring device: high enough that rounding never shows.
constexpr double kMeasureDpi = 1200.0;
constexpr double kCmPerPx = 2.54 / kMeasureDpi;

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

QString fontKey(const Font& f)
{
    return f.family + QLatin1Char('|') + QString::number(f.size) + QLatin1Char('|')
        + QLatin1Char(f.bold ? 'b' : '-') + QLatin1Char(f.italic ? 'i' : '-');
}

const QFontMetricsF& metrics(const Font& f)
{
    // Reports use a handful of fonts; keep their metrics for the whole run.
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const QString key = fontKey(f);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<QFontMetricsF>(f.qfont(), &measuringDevice()));
    return *it.value();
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

QStringList wrapText(const Font& font, const QString& text, double width)
{
    QStringList lines;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QFontMetricsF& fm = metrics(font);
    const double limit = width / kCmPerPx;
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

} // namespace platform::report
