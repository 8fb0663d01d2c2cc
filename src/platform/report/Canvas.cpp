#include "platform/report/Canvas.h"

#include "platform/sys/Settings.h"

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {
// Room added to right-aligned and centred texts: a page token is measured as its
// placeholder and grows when the page is drawn ("Página 10 / 12").
constexpr double kTokenRoom = 5.0;
} // namespace

Canvas::Canvas(Document& document)
    : m_doc(document)
{
}

void Canvas::setMargins(double left, double top, double right, double bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

void Canvas::setFont(const QString& family, double size, bool bold, bool italic, QColor color)
{
    m_font = Font(family, size, bold, italic, color);
}

double Canvas::lineHeight() const
{
    return report::lineHeight(m_font);
}

void Canvas::begin()
{
    if (m_pageOpen)
        return;
    m_doc.addPage();
    m_pageOpen = true;
    if (m_progress)
        m_progress(m_doc.pageCount());
    m_x = m_left;
    m_y = m_top;
    m_tabIndex = 0;
    if (onHeader && !m_inHook) {
        m_inHook = true;
        const Font keep = m_font;
        const TabSet tabs = m_tabs;
        try {
            onHeader(*this);
        } catch (...) {
            m_inHook = false;
            throw;
        }
        m_inHook = false;
        m_font = keep;
        m_tabs = tabs;
        m_tabIndex = 0;
        m_x = m_left;
    }
}

void Canvas::finish()
{
    if (!m_pageOpen && m_doc.pageCount() == 0)
        begin();
    if (!m_pageOpen)
        return;
    if (onFooter && !m_inHook) {
        m_inHook = true;
        const Font keep = m_font;
        const TabSet tabs = m_tabs;
        const double x = m_x, y = m_y;
        try {
            onFooter(*this);
        } catch (...) {
            m_inHook = false;
            throw;
        }
        m_inHook = false;
        m_font = keep;
        m_tabs = tabs;
        m_x = x;
        m_y = y;
    }
    m_pageOpen = false;
}

void Canvas::newPage()
{
    if (!m_pageOpen)
        begin();
    finish();
    begin();
}

int Canvas::openPage()
{
    if (!m_pageOpen)
        begin();
    return m_doc.pageCount() - 1;
}

void Canvas::newLine(int n)
{
    if (!m_pageOpen)
        begin();
    for (int i = 0; i < n; ++i) {
        m_y += lineHeight();
        m_x = m_left;
        m_tabIndex = 0;
        if (!m_inHook && m_y + lineHeight() > bodyBottom() + 1e-9)
            newPage();
    }
}

int Canvas::linesLeft() const
{
    const double left = (bodyBottom() - m_y) / lineHeight();
    return left <= 0 ? 0 : int(std::floor(left + 1e-9));
}

void Canvas::addText(const QRectF& rect, const QString& text, Qt::Alignment align, const Font& font,
                     QColor background, Overflow overflow)
{
    m_doc.add(openPage(), TextItem{rect, text, font, align, background, overflow});
}

void Canvas::print(const QString& text)
{
    const double w = std::min(textWidth(m_font, text), std::max(0.0, sectionRight() - m_x));
    addText(QRectF(m_x, m_y, w, lineHeight()), text, Qt::AlignLeft | Qt::AlignVCenter, m_font);
    m_x += w;
}

void Canvas::printAt(double x, const QString& text)
{
    m_x = x;
    print(text);
}

void Canvas::printRight(double x, const QString& text)
{
    const double w = std::min(textWidth(m_font, text) + kTokenRoom, std::max(0.0, x - sectionLeft()));
    addText(QRectF(x - w, m_y, w, lineHeight()), text, Qt::AlignRight | Qt::AlignVCenter, m_font);
    m_x = x;
}

void Canvas::printCenter(double x, const QString& text)
{
    const double half = std::min({(textWidth(m_font, text) + kTokenRoom) / 2, std::max(0.0, x - sectionLeft()),
                                  std::max(0.0, sectionRight() - x)});
    addText(QRectF(x - half, m_y, 2 * half, lineHeight()), text, Qt::AlignHCenter | Qt::AlignVCenter, m_font);
    m_x = x + std::min(half, textWidth(m_font, text) / 2);
}

void Canvas::printCentered(const QString& text)
{
    printCenter((sectionLeft() + sectionRight()) / 2, text);
}

double Canvas::textBox(const QRectF& rect, const QString& text, Qt::Alignment align, Overflow overflow, QColor background)
{
    if (overflow != Overflow::Wrap) {
        addText(rect, text, align, m_font, background, overflow);
        return rect.height();
    }
    const QStringList lines = wrapText(m_font, text, rect.width());
    const double h = lineHeight();
    const double used = lines.size() * h;
    const double height = std::max(rect.height(), used);
    if (background.isValid())
        this->rect(QRectF(rect.x(), rect.y(), rect.width(), height), 0, Qt::black, background);
    // Lines that fit in the box sit where its vertical alignment puts them.
    double top = rect.top();
    if (used < rect.height()) {
        if (align & Qt::AlignBottom)
            top = rect.bottom() - used;
        else if (align & Qt::AlignVCenter)
            top = rect.top() + (rect.height() - used) / 2;
    }
    const Qt::Alignment horizontal = align & Qt::AlignHorizontal_Mask;
    for (int i = 0; i < lines.size(); ++i)
        addText(QRectF(rect.x(), top + i * h, rect.width(), h), lines[i], horizontal | Qt::AlignVCenter, m_font, {},
                Overflow::Wrap);
    return height;
}

double Canvas::textBoxHeight(const QRectF& rect, const QString& text, Overflow overflow) const
{
    if (overflow != Overflow::Wrap)
        return rect.height();
    return std::max(rect.height(), wrapText(m_font, text, rect.width()).size() * lineHeight());
}

void Canvas::setTabs(const TabSet& tabs)
{
    m_tabs = tabs;
    m_tabIndex = 0;
}

Canvas::Cell Canvas::cell(int index) const
{
    double x = m_left;
    double w = 0;
    for (int i = 0; i <= index && i < m_tabs.size(); ++i) {
        x = m_tabs[i].x >= 0 ? m_tabs[i].x : x + w;
        w = m_tabs[i].width;
    }
    return {x, w};
}

void Canvas::printTab(const QString& text)
{
    printTab(text, m_font);
}

void Canvas::printTab(const QString& text, const Font& font)
{
    if (!m_pageOpen)
        begin();
    if (m_tabs.isEmpty()) {
        const Font keep = m_font;
        m_font = font;
        print(text);
        m_font = keep;
        return;
    }
    const int index = m_tabIndex < m_tabs.size() ? m_tabIndex : int(m_tabs.size()) - 1;
    const Tab& tab = m_tabs[index];
    const Cell c = cell(index);
    const double h = lineHeight();
    const Qt::Alignment h_align = tab.align & Qt::AlignHorizontal_Mask;
    addText(QRectF(c.x + tab.margin, m_y, std::max(0.0, c.width - 2 * tab.margin), h), text,
            (h_align ? h_align : Qt::AlignLeft) | Qt::AlignVCenter, font);
    if (tab.borders & BorderLeft)
        line(c.x, m_y, c.x, m_y + h);
    if (tab.borders & BorderRight)
        line(c.x + c.width, m_y, c.x + c.width, m_y + h);
    if (tab.borders & BorderTop)
        line(c.x, m_y, c.x + c.width, m_y);
    if (tab.borders & BorderBottom)
        line(c.x, m_y + h, c.x + c.width, m_y + h);
    m_x = c.x + c.width;
    ++m_tabIndex;
}

void Canvas::paragraph(double x, double width, const QString& text, Qt::Alignment align)
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const double h = lineHeight();
    for (const QString& para : normalised.split(QLatin1Char('\n'))) {
        const QStringList lines = wrapText(m_font, para, width);
        for (int i = 0; i < lines.size(); ++i) {
            if (!m_pageOpen)
                begin();
            const QString& l = lines[i];
            const bool last = i == lines.size() - 1;
            const QStringList words = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if ((align & Qt::AlignJustify) && !last && words.size() > 1) {
                double used = 0;
                for (const QString& w : words)
                    used += textWidth(m_font, w);
                const double gap = (width - used) / (words.size() - 1);
                double wx = x;
                for (const QString& w : words) {
                    const double ww = textWidth(m_font, w);
                    addText(QRectF(wx, m_y, ww, h), w, Qt::AlignLeft | Qt::AlignVCenter, m_font, {}, Overflow::Wrap);
                    wx += ww + gap;
                }
            } else {
                Qt::Alignment a = align & (Qt::AlignRight | Qt::AlignHCenter);
                addText(QRectF(x, m_y, width, h), l, (a ? a : Qt::AlignLeft) | Qt::AlignVCenter, m_font, {}, Overflow::Wrap);
            }
            newLine();
        }
    }
}

void Canvas::line(double x1, double y1, double x2, double y2, double widthPt, QColor color, Qt::PenStyle style)
{
    m_doc.add(openPage(), LineItem{QPointF(x1, y1), QPointF(x2, y2), widthPt, color, style});
}

void Canvas::rule(int strokes, double x1, double x2, double y)
{
    for (int i = 0; i < strokes; ++i)
        line(x1, y + i * 0.01, x2, y + i * 0.01, 0.3);
}

void Canvas::rect(const QRectF& r, double widthPt, QColor color, QColor fill)
{
    m_doc.add(openPage(), RectItem{r, widthPt, color, fill});
}

void Canvas::image(const QRectF& r, const QImage& img, bool keepAspect)
{
    m_doc.add(openPage(), ImageItem{r, img, keepAspect});
}

void drawStandardHeader(Canvas& canvas, const QImage& logo)
{
    if (!logo.isNull())
        canvas.image(QRectF(QPointF(1.0, 0.5), QPointF(9.0, 2.2)), logo);
    const double y = canvas.sectionTop() + 2.26;
    canvas.rule(4, canvas.sectionLeft() + 1, canvas.pageWidth() - 1, y);
    canvas.moveTo(canvas.sectionLeft(), y + 0.3);
}

void drawStandardFooter(Canvas& canvas)
{
    using platform::sys::Settings;
    namespace keys = platform::sys::keys;
    // Placed from the page's edge, as the texts below are: from the bottom margin it crossed
    // the footer's first line on pages with one.
    canvas.rule(2, canvas.sectionLeft() + 1, canvas.pageWidth() - 1, canvas.pageHeight() - 1.6);
    canvas.setFont(QStringLiteral("Arial"), 10);
    // Issuer, web address and page counter each in a third of the line, so that long
    // settings never run into each other.
    const double left = canvas.sectionLeft() + 1;
    const double right = canvas.pageWidth() - canvas.rightMargin() - 1;
    const double third = (right - left) / 3;
    const double y = canvas.pageHeight() - 2.7;
    const double h = canvas.lineHeight();
    const Qt::Alignment middle = Qt::AlignVCenter;
    const double gap = 0.2;
    canvas.textBox(QRectF(left, y, third - gap, h), Settings::text(QLatin1String(keys::ReportIssuerName)), Qt::AlignLeft | middle);
    canvas.textBox(QRectF(left + third, y, third, h), Settings::text(QLatin1String(keys::ReportIssuerWeb)),
                   Qt::AlignHCenter | middle);
    canvas.textBox(QRectF(right - third + gap, y, third - gap, h),
                   QStringLiteral("Página ") + kPageNumber + QStringLiteral(" / ") + kPageCount, Qt::AlignRight | middle);
    const QString slogan = Settings::text(QLatin1String(keys::ReportIssuerSlogan));
    if (!slogan.isEmpty()) {
        canvas.setFont(QStringLiteral("Arial"), 8, false, true);
        canvas.textBox(QRectF(left, y + h, right - left, canvas.lineHeight()), slogan, Qt::AlignLeft | middle);
    }
    canvas.setY(y);
}

void useStandardHeaderFooter(Canvas& canvas, const QImage& logo)
{
    canvas.onHeader = [logo](Canvas& c) { drawStandardHeader(c, logo); };
    canvas.onFooter = [](Canvas& c) { drawStandardFooter(c); };
    canvas.setBodyBottom(canvas.pageHeight() - 2.9);
}

} // namespace platform::report
