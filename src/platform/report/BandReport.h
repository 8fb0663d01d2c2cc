#pragma once
// Band reports: a page header and footer, an optional title on the first page, and a
// body section whose rows print a detail band each, with groups (header and footer on
// a change of key), column headings repeated on every page, nested sections per row
// (master/detail), sections switched off, rows kept together on one page, a page
// break per row, and a summary at the end. Every element reads the current row
// through a Context; positions and sizes are centimetres inside the band.
//
//   BandReport r;
//   r.pageHeader = BandReport::logoHeader(logo, "Resumo Financeiro", r.bodyWidth());
//   r.pageFooter = BandReport::standardFooter(r.bodyWidth());
//   r.body.source = rows.get();
//   r.body.groupBy("Referencia").header.field({0, 0, 8, 0.6}, "calcReferencia", bold);
//   r.body.detail.field({0, 0, 8, 0.5}, "Nome").field({8, 0, 3, 0.5}, "SalarioBase", right);
//   preview(r);
#include "platform/report/Canvas.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QImage>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

// What an element sees while its band is laid out.
class Context {
public:
    Context(Row row, const Context* master, const QVariantMap* params, const QList<Row>* rows, int rowNumber)
        : m_row(std::move(row)), m_master(master), m_params(params), m_rows(rows), m_rowNumber(rowNumber) {}

    // The field of this row; else of the master rows outwards; else a report parameter.
    QVariant value(const QString& name) const;
    QString text(const QString& name) const;
    QVariant param(const QString& name) const;
    const Row& row() const { return m_row; }
    const Context* master() const { return m_master; }
    // Row number inside its section, from 1.
    int rowNumber() const { return m_rowNumber; }
    // In group and section footers and in the summary: the rows they close.
    int count() const { return m_rows ? int(m_rows->size()) : 0; }
    double sum(const QString& field) const;

private:
    Row m_row;
    const Context* m_master;
    const QVariantMap* m_params;
    const QList<Row>* m_rows;
    int m_rowNumber;
};

using Value = std::function<QVariant(const Context&)>;
using Condition = std::function<bool(const Context&)>;
using Picture = std::function<QImage(const Context&)>;

// Text of a value as reports print it: dates dd/MM/yyyy, decimals with two places in
// the Brazilian format, Booleans "Sim"/"Não", null as nothing.
QString formatValue(const QVariant& value);

// How a text element prints. Its rectangle is its box: a text wider than the box is cut
// with "…" (Overflow::Elide, the default) or without a mark (Clip), or wraps at blanks
// (Wrap: a memo, whose lines fill the box from its top and grow it, and the band, downwards).
struct TextStyle {
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    Overflow overflow = Overflow::Elide;
    QColor background;          // invalid: none
    int borders = NoBorder;     // box lines around the element

    TextStyle() = default;
    TextStyle(Font f, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter, Overflow o = Overflow::Elide)
        : font(std::move(f)), align(a), overflow(o) {}
};

class Band {
public:
    Band(double height = 0) : height(height) {}

    double height = 0;          // cm; grows with wrapped texts
    Condition printWhen;        // the band prints only when true

    Band& text(const QRectF& rect, const QString& literal, const TextStyle& style = {});
    Band& field(const QRectF& rect, const QString& name, const TextStyle& style = {});
    Band& value(const QRectF& rect, Value value, const TextStyle& style = {});
    Band& line(QPointF from, QPointF to, double widthPt = 0.5, QColor color = Qt::black,
               Qt::PenStyle style = Qt::SolidLine);
    // A vertical rule at x from the band's top to its bottom, however far a memo grows it
    // (the column rules of a grid).
    Band& rule(double x, double widthPt = 0.5, QColor color = Qt::black);
    // A horizontal line from x1 to x2, above cm over the band's bottom however far a memo
    // grows the band (the line between the rows of a list).
    Band& footLine(double x1, double x2, double above = 0, double widthPt = 0.5, QColor color = Qt::black);
    Band& box(const QRectF& rect, double widthPt = 0.5, QColor color = Qt::black, QColor fill = {});
    Band& image(const QRectF& rect, const QImage& image, bool keepAspect = true);
    Band& image(const QRectF& rect, Picture picture, bool keepAspect = true);
    // A box with a tick drawn over it when checked is true.
    Band& tick(const QRectF& rect, Condition checked);
    // The element added last prints only when condition is true.
    Band& onlyIf(Condition condition);

    bool isEmpty() const { return elements.empty() && height <= 0; }

    enum class Kind { Text, Line, Rule, FootLine, Box, Image, Tick };
    struct Element {
        Kind kind = Kind::Text;
        QRectF rect;
        Value value;
        TextStyle style;
        double width = 0.5;
        QColor color = Qt::black;
        QColor fill;
        Qt::PenStyle pen = Qt::SolidLine;
        Picture picture;
        bool keepAspect = true;
        Condition visible;
    };
    std::vector<Element> elements;
};

struct Group {
    Value key;                  // a change of key closes the group and opens the next
    Band header;
    Band footer;                // reads count() and sum() of the group's rows
    bool newPage = false;       // every group starts on a new page
    bool repeatHeader = true;   // the header again at the top of a new page
};

struct Section {
    // Rows: a fixed source (read from the start), or, for a nested section, a function
    // that opens the rows of the current master row (re-queried or filtered per row).
    RowSource* source = nullptr;
    std::function<std::unique_ptr<RowSource>(const Context& master)> rows;

    Condition enabled;              // switched off (prints nothing) when false
    Band title;                     // once, before the first row
    Band columnHeader;              // after the title and at the top of every page
    bool repeatColumnHeader = true; // while the section runs
    std::vector<Group> groups;      // outermost first
    Band detail;
    std::vector<Section> children;  // nested sections, run after each row's detail
    Band footer;                    // after the last row; count() and sum() over the rows
    bool printWhenEmpty = false;    // title, headings and footer even without rows
    bool newPagePerRow = false;     // every row but the first starts a new page
    Condition newPageBefore;        // or: a row starts a new page when true
    bool keepRowTogether = false;   // a row with its nested sections on one page when it fits

    Group& groupBy(const QString& field);
    Group& groupBy(Value key);
    Section& addChild();
};

class BandReport : public Report {
public:
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 1.0, marginTop = 1.0, marginRight = 1.0, marginBottom = 1.0;
    QVariantMap params;             // read by Context::param and as a last resort by value()

    Band pageHeader;                // top of every page
    Band reportTitle;               // first page, under the page header
    Section body;
    Band summary;                   // after the body; count() and sum() over its rows
    Band pageFooter;                // bottom of every page; may hold kPageNumber / kPageCount

    double pageWidth() const { return orientation == Orientation::Portrait ? 21.0 : 29.7; }
    double bodyWidth() const { return pageWidth() - marginLeft - marginRight; }

    Document generate(const Progress& progress = {}) const override;

    // The company logo on the left, the title centred in bold, an optional line of
    // parameters under it and a rule below.
    static Band logoHeader(const QImage& logo, const QString& title, double width,
                           const QString& subtitle = {});
    // A rule, the issuer's lines (installation settings) and "Página: n / total" on the right.
    static Band standardFooter(double width);
};

} // namespace platform::report
