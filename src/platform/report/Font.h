#pragma once
// Fonts of printed pages. Reports name the Windows families the layouts were made
// with (Arial, Tahoma, Segoe UI); they are drawn with installed families of the same
// width (Liberation Sans, DejaVu Sans) so that texts keep their size and line breaks.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace platform::report {

struct Font {
    QString family = QStringLiteral("Arial");
    double size = 10;   // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    Font() = default;
    Font(const QString& f, double s, bool b = false, bool i = false, QColor c = Qt::black)
        : family(f), size(s), bold(b), italic(i), color(c) {}

    Font withSize(double s) const { Font f = *this; f.size = s; return f; }
    Font withBold(bool b = true) const { Font f = *this; f.bold = b; return f; }
    Font withItalic(bool i = true) const { Font f = *this; f.italic = i; return f; }
    Font withColor(QColor c) const { Font f = *this; f.color = c; return f; }

    // The QFont of the face: installed family, point size, no hinting. Pages are measured
    // and drawn through textWidth() and drawText() below, not with this font directly.
    QFont qfont() const;
    bool operator==(const Font&) const = default;
};

// The face most reports print with: Arial at a size, regular or bold.
inline Font arial(double size) { return Font(QStringLiteral("Arial"), size); }
inline Font arialBold(double size) { return Font(QStringLiteral("Arial"), size, true); }

// What a text does when it is wider than its box. Every text of a page is drawn inside
// its box and never past its sides.
enum class Overflow {
    Elide,  // cut at the box's edge with "…" marking the cut (the default)
    Clip,   // cut at the box's edge without a mark
    Wrap,   // broken into lines at blanks; the box grows downwards (a memo)
};

// Installed family that stands in for a family named by a report.
QString resolveFamily(const QString& family);

// Measures in centimetres, the same on every output.
double textWidth(const Font& font, const QString& text);
double lineHeight(const Font& font);
double ascent(const Font& font);
// Height of the glyphs of a line (ascent + descent): what a line of text covers.
double textHeight(const Font& font);

// Draws one line of text in rect (cm) on a painter whose device has the given resolution
// (dots per inch, the paper's corner at the painter's origin), with the QPainter::drawText
// flags: its glyphs are placed as textWidth() measured them, whatever the device. A font
// set on the device itself would take a whole number of the device's pixels as its size
// (a 9 pt text is 4% wider on a 100 dpi preview), and a text that just fits its box would
// run past it.
void drawText(QPainter& painter, const Font& font, const QRectF& rect, int flags, const QString& text, double dpiX,
              double dpiY);

// Breaks a text into lines no wider than width (cm): at blanks, and at "\n" and "\r".
// A word wider than a line is broken inside.
QStringList wrapText(const Font& font, const QString& text, double width);

// One line of text in a box width cm wide: the text itself when it fits, otherwise its
// longest beginning that fits, ending in "…" for Elide (and Wrap) and bare for Clip.
// Line breaks read as blanks. cut tells that something was left out.
struct FittedLine {
    QString text;
    bool cut = false;
};
FittedLine fitLine(const Font& font, const QString& text, double width, Overflow overflow = Overflow::Elide);

} // namespace platform::report
