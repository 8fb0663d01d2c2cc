#pragma once
// A laid-out report: pages of drawing items in centimetres (origin at the paper's top
// left corner, y growing downwards). Both kinds of report (bands and pages drawn in
// code) produce one; it then draws itself on any output (PDF file, printer, preview
// image) at that output's resolution. Texts may hold the page number and page count
// tokens, which are filled in when a page is drawn, once the count is known.
#include "platform/report/Font.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>
#include <variant>
#include <vector>

class QPainter;
class QPrinter;

namespace platform::report {

enum class Orientation { Portrait, Landscape };

// Placeholders for "Página: n / total".
inline const QString kPageNumber = QStringLiteral("\x01P\x01");
inline const QString kPageCount = QStringLiteral("\x01T\x01");

// One line of text in its box. Document::add fits it: a box that passes the printable
// area is moved into it, or cut to it when larger (and marked outside); a text wider than
// its box is cut by overflow
// (Elide or Clip) and marked cut. A wrapped text (a memo) arrives as one item per line
// with overflow Wrap, each line cut like Elide should a word not fit.
struct TextItem {
    QRectF rect;                 // cm; the text is placed inside by align, one line
    QString text;                // as printed (already cut when it did not fit)
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    QColor background;           // invalid: none
    Overflow overflow = Overflow::Elide;
    bool cut = false;            // the text was shortened to fit its box
    bool outside = false;        // the box passed the printable area and was cut to it
};

struct LineItem {
    QPointF from, to;            // cm
    double width = 0.5;          // points
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
};

struct RectItem {
    QRectF rect;                 // cm
    double width = 0.5;          // border in points; 0: no border
    QColor color = Qt::black;
    QColor fill;                 // invalid: none
};

struct ImageItem {
    QRectF rect;                 // cm
    QImage image;
    bool keepAspect = false;     // false: stretched into the rectangle
};

using PageItem = std::variant<TextItem, LineItem, RectItem, ImageItem>;

struct Page {
    std::vector<PageItem> items;
};

// A text as the engine laid it out, for checks: where it went and what it covers.
struct LaidOutText {
    int page = 0;                // from 0
    QString text;                // as printed, page numbers filled in
    QRectF box;                  // cm: the box it was given (inside the printable area)
    QRectF ink;                  // cm: the part of the page its glyphs cover
    bool cut = false;
    bool outside = false;
    bool memoLine = false;       // one line of a wrapped text
    QRectF drawn;                // cm: the pixels its glyphs ink when drawn (drawnTexts() only;
                                 // empty when it inks none)
};

// Progress of a long job, called with a page number.
using Progress = std::function<void(int page)>;

class Document {
public:
    explicit Document(Orientation orientation = Orientation::Portrait);

    Orientation orientation() const { return m_orientation; }
    double pageWidth() const;    // cm: 21.0 portrait A4
    double pageHeight() const;   // cm: 29.7 portrait A4
    QPageLayout pageLayout() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    int pageCount() const { return int(m_pages.size()); }
    Page& addPage();
    Page& page(int index) { return m_pages[size_t(index)]; }
    const Page& page(int index) const { return m_pages[size_t(index)]; }
    // Puts an item on page index; a text is fitted into its box first (see TextItem).
    // Every report lays its items out through here.
    void add(int index, PageItem item);

    // The part of the paper a printer reaches: the page less kPrintableMargin on each
    // side. Nothing is drawn outside it.
    QRectF printableArea() const;
    static constexpr double kPrintableMargin = 0.5; // cm

    // Draws page index on a painter whose device has the given resolution (dots per
    // inch), with the paper's corner at the painter's origin.
    void drawPage(int index, QPainter& painter, double dpiX, double dpiY) const;
    // The page as a white image at dpi.
    QImage pageImage(int index, double dpi) const;

    // Writes a PDF file (raises platform::Error when the file cannot be written).
    void writePdf(const QString& path, const Progress& progress = {}) const;
    // Prints on a printer already set up (system dialog or a file printer).
    void print(QPrinter& printer, const Progress& progress = {}) const;

    // All texts of a page with the page tokens filled in (for checks and search).
    QString pageText(int index) const;
    // Every text of every page with its box and the part of the page it covers.
    std::vector<LaidOutText> laidOutTexts() const;
    // The same, each text also drawn alone at dpi to find where its glyphs really land:
    // what a reader sees, which a measure alone cannot promise (slower: checks only).
    std::vector<LaidOutText> drawnTexts(double dpi) const;
    // Where an image is drawn: its rectangle, or the part its picture fills when it
    // keeps its aspect.
    static QRectF imageRect(const ImageItem& image);

    static QString fillTokens(const QString& text, int page, int count);

private:
    std::vector<LaidOutText> texts(double drawDpi) const;   // drawDpi 0: not drawn

    Orientation m_orientation;
    QString m_title;
    std::vector<Page> m_pages;
};

} // namespace platform::report
