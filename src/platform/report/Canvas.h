#pragma once
// Pages drawn in code. Coordinates are centimetres from the paper's top left corner,
// y growing downwards. The canvas keeps a current line (y, the top of the line) whose
// height follows the current font; newLine() moves down one line and starts a new page
// when the next line would pass the bottom of the body. Header and footer routines run
// at the start and at the end of every page.
#include "platform/report/Document.h"
#include "platform/report/Font.h"

#include <QList>

#include <functional>

namespace platform::report {

// Sides of a tab cell that get a box line.
enum Border { NoBorder = 0, BorderLeft = 1, BorderTop = 2, BorderRight = 4, BorderBottom = 8, BorderAll = 15 };

// One cell of a tab set. x < 0 places the cell right after the previous one.
struct Tab {
    double x = -1;
    double width = 2;
    Qt::Alignment align = Qt::AlignLeft;   // AlignLeft, AlignRight or AlignHCenter
    int borders = NoBorder;
    double margin = 0.1;                   // cm between the text and the cell's sides
};
using TabSet = QList<Tab>;

class Canvas {
public:
    explicit Canvas(Document& document);

    Document& document() { return m_doc; }
    double pageWidth() const { return m_doc.pageWidth(); }
    double pageHeight() const { return m_doc.pageHeight(); }

    // The section is the page less the margins (none by default).
    void setMargins(double left, double top, double right, double bottom);
    double sectionLeft() const { return m_left; }
    double sectionTop() const { return m_top; }
    double sectionRight() const { return pageWidth() - m_right; }
    double sectionBottom() const { return pageHeight() - m_bottom; }
    double rightMargin() const { return m_right; }
    // Where lines run out (the footer lives below); section bottom by default.
    void setBodyBottom(double y) { m_bodyBottom = y; }
    double bodyBottom() const { return m_bodyBottom > 0 ? m_bodyBottom : sectionBottom(); }

    // Run at the start and end of every page; the header leaves y where the body starts.
    std::function<void(Canvas&)> onHeader;
    std::function<void(Canvas&)> onFooter;

    // Pages. The first page starts with the first drawing call (or begin()).
    void begin();
    void newPage();
    void finish();                   // ends the last page (runs its footer)
    int pageNumber() const { return m_doc.pageCount(); }
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Font and lines.
    void setFont(const Font& font) { m_font = font; }
    void setFont(const QString& family, double size, bool bold = false, bool italic = false,
                 QColor color = Qt::black);
    const Font& font() const { return m_font; }
    double lineHeight() const;
    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double x) { m_x = x; }
    void setY(double y) { m_y = y; }
    void moveTo(double x, double y) { m_x = x; m_y = y; }
    // Down n lines; a new page when the next line no longer fits.
    void newLine(int n = 1);
    // Whole lines of the current font left above the body bottom.
    int linesLeft() const;

    // Text on the current line (y is its top), kept inside the section: print() from x
    // to the section's right edge (and advances x), printRight() from the section's left
    // edge to x, printCenter() as wide on both sides of x as the section allows. A text
    // longer than that is cut with "…".
    void print(const QString& text);
    void printAt(double x, const QString& text);
    void printRight(double x, const QString& text);     // right edge at x
    void printCenter(double x, const QString& text);    // centred on x
    void printCentered(const QString& text);            // centred on the section
    void printLine(const QString& text) { print(text); newLine(); }
    // Text in a box of the page, aligned inside it. A text wider than the box is cut at
    // its edge with "…" (Elide) or without a mark (Clip), or, with Wrap, broken into lines
    // at blanks that fill the box from its top and grow it downwards (a memo; lines that
    // fit in the box are placed by the vertical alignment). Answers the height the text
    // took: the box's, or more for a memo that grew. Nothing is drawn outside the box.
    double textBox(const QRectF& rect, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop,
                   Overflow overflow = Overflow::Elide, QColor background = {});
    // The height textBox() would answer, without drawing (to plan a page break first).
    double textBoxHeight(const QRectF& rect, const QString& text, Overflow overflow = Overflow::Elide) const;

    // Tabs: cells of the current line, filled one after the other by printTab() (a text
    // wider than its cell is cut with "…"); newLine() goes back to the first cell.
    void setTabs(const TabSet& tabs);
    void clearTabs() { setTabs({}); }
    void printTab(const QString& text);
    // Several cells at once, each with its own font (label bold, value regular...).
    void printTab(const QString& text, const Font& font);

    // A paragraph from x over width, wrapped; Qt::AlignJustify spreads the words of
    // every line but the last. Ends on a new line below the paragraph.
    void paragraph(double x, double width, const QString& text, Qt::Alignment align = Qt::AlignJustify);

    // Drawing.
    void line(double x1, double y1, double x2, double y2, double widthPt = 0.5, QColor color = Qt::black,
              Qt::PenStyle style = Qt::SolidLine);
    // A rule of n strokes, the first at y and each next 0.01 cm below.
    void rule(int strokes, double x1, double x2, double y);
    void rect(const QRectF& rect, double widthPt = 0.5, QColor color = Qt::black, QColor fill = {});
    void image(const QRectF& rect, const QImage& image, bool keepAspect = false);

private:
    int openPage();   // the page drawn on, started when none is open
    void addText(const QRectF& rect, const QString& text, Qt::Alignment align, const Font& font, QColor background = {},
                 Overflow overflow = Overflow::Elide);
    struct Cell { double x, width; };
    Cell cell(int index) const;

    Document& m_doc;
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0, m_bodyBottom = 0;
    Font m_font;
    double m_x = 0, m_y = 0;
    TabSet m_tabs;
    int m_tabIndex = 0;
    bool m_pageOpen = false;
    bool m_inHook = false;
    Progress m_progress;
};

// The shared page header and footer of the code-drawn reports.
// The company logo stretched into (1.0, 0.5)-(9.0, 2.2) and a rule of 4 strokes from
// section left + 1 to page width - 1 at section top + 2.26; y ends below the rule.
void drawStandardHeader(Canvas& canvas, const QImage& logo);
// A rule of 2 strokes at section bottom - 1.6 and, on the line 2.7 cm above the paper's
// bottom, Arial 10 "Página n / total" right-aligned 1 cm inside the right margin,
// with the issuer's lines (installation settings) on the left and in the centre.
void drawStandardFooter(Canvas& canvas);
// Installs both on a canvas, with the body ending above the footer.
void useStandardHeaderFooter(Canvas& canvas, const QImage& logo);

} // namespace platform::report
