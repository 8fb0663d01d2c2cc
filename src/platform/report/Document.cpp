#include "platform/report/Document.h"

#include "platform/Error.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

struct Scale {
    double x, y;
    QPointF point(QPointF p) const { return {p.x() * x, p.y() * y}; }
    QRectF rect(const QRectF& r) const { return {r.x() * x, r.y() * y, r.width() * x, r.height() * y}; }
};

QRectF fitted(const QRectF& target, QSizeF size)
{
    if (size.isEmpty())
        return target;
    size.scale(target.size(), Qt::KeepAspectRatio);
    return {target.x() + (target.width() - size.width()) / 2, target.y() + (target.height() - size.height()) / 2,
            size.width(), size.height()};
}

} // namespace

Document::Document(Orientation orientation)
    : m_orientation(orientation)
{
}

double Document::pageWidth() const
{
    return m_orientation == Orientation::Portrait ? 21.0 : 29.7;
}

double Document::pageHeight() const
{
    return m_orientation == Orientation::Portrait ? 29.7 : 21.0;
}

QPageLayout Document::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       m_orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0));
}

Page& Document::addPage()
{
    m_pages.emplace_back();
    return m_pages.back();
}

QRectF Document::printableArea() const
{
    return {kPrintableMargin, kPrintableMargin, pageWidth() - 2 * kPrintableMargin, pageHeight() - 2 * kPrintableMargin};
}

void Document::add(int index, PageItem item)
{
    if (auto* t = std::get_if<TextItem>(&item)) {
        constexpr double tolerance = 1e-6;
        const QRectF area = printableArea();
        QRectF& r = t->rect;
        t->outside = r.left() < area.left() - tolerance || r.right() > area.right() + tolerance
                     || r.top() < area.top() - tolerance || r.bottom() > area.bottom() + tolerance;
        if (t->outside) {
            // Moved inside the area, then cut to it when larger.
            r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width())));
            r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height())));
            r = r.intersected(area);
        }
        // The page number and count are known only when the page is drawn: such a text
        // is kept whole (the layout check measures it with three-digit numbers).
        if (!t->text.contains(QLatin1Char('\x01'))) {
            FittedLine f = fitLine(t->font, t->text, r.width(), t->overflow);
            t->text = std::move(f.text);
            t->cut = f.cut;
        }
    }
    page(index).items.push_back(std::move(item));
}

QRectF Document::imageRect(const ImageItem& image)
{
    return image.keepAspect ? fitted(image.rect, image.image.size()) : image.rect;
}

QString Document::fillTokens(const QString& text, int page, int count)
{
    if (!text.contains(QLatin1Char('\x01')))
        return text;
    QString t = text;
    t.replace(kPageNumber, QString::number(page));
    t.replace(kPageCount, QString::number(count));
    return t;
}

void Document::drawPage(int index, QPainter& painter, double dpiX, double dpiY) const
{
    const Scale s{dpiX / 2.54, dpiY / 2.54};
    const double ptToPx = dpiY / 72.0;
    const int count = pageCount();
    painter.save();
    painter.setClipRect(s.rect(printableArea()), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem& item : page(index).items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            const QRectF r = s.rect(t->rect);
            if (t->background.isValid())
                painter.fillRect(r, t->background);
            drawText(painter, t->font, t->rect, int(t->align) | Qt::TextSingleLine | Qt::TextDontClip,
                     fillTokens(t->text, index + 1, count), dpiX, dpiY);
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            QPen pen(l->color, std::max(1.0, l->width * ptToPx), l->style, Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(s.point(l->from), s.point(l->to));
        } else if (const auto* r = std::get_if<RectItem>(&item)) {
            const QRectF rr = s.rect(r->rect);
            if (r->fill.isValid())
                painter.fillRect(rr, r->fill);
            if (r->width > 0) {
                painter.setPen(QPen(r->color, std::max(1.0, r->width * ptToPx)));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rr);
            }
        } else if (const auto* i = std::get_if<ImageItem>(&item)) {
            if (i->image.isNull())
                continue;
            painter.drawImage(s.rect(imageRect(*i)), i->image);
        }
    }
    painter.restore();
}

QImage Document::pageImage(int index, double dpi) const
{
    const QSize size(qRound(pageWidth() / 2.54 * dpi), qRound(pageHeight() / 2.54 * dpi));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPage(index, painter, dpi, dpi);
    return image;
}

void Document::writePdf(const QString& path, const Progress& progress) const
{
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayout());
    writer.setResolution(600);
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("Kavelta"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QFileInfo(path).fileName()));
    const double dpi = writer.resolution();
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        if (progress)
            progress(i + 1);
        drawPage(i, painter, dpi, dpi);
    }
    painter.end();
}

void Document::print(QPrinter& printer, const Progress& progress) const
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout());
    if (printer.docName().isEmpty())
        printer.setDocName(m_title);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão."));
    const int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), pageCount()) - 1 : pageCount() - 1;
    for (int i = first; i <= last; ++i) {
        if (i > first)
            printer.newPage();
        if (progress)
            progress(i + 1);
        drawPage(i, painter, printer.logicalDpiX(), printer.logicalDpiY());
    }
    painter.end();
}

QString Document::pageText(int index) const
{
    QStringList texts;
    for (const PageItem& item : page(index).items)
        if (const auto* t = std::get_if<TextItem>(&item))
            texts.append(fillTokens(t->text, index + 1, pageCount()));
    return texts.join(QLatin1Char('\n'));
}

namespace {

// The inked pixels of one text drawn alone (cm; empty when none): drawn as drawPage draws
// it, on a transparent image of the box and some room around it, unclipped.
QRectF inkOf(const TextItem& t, const QString& text, double dpi)
{
    const double pxPerCm = dpi / 2.54;
    // Room for a text that runs past its box (a tenth of its width and more) or that is
    // taller than it.
    const double dx = 0.5 + t.rect.width() / 10, dy = 0.3 + t.rect.height();
    const QRectF area = t.rect.adjusted(-dx, -dy, dx, dy);
    QImage image(int(std::ceil(area.width() * pxPerCm)), int(std::ceil(area.height() * pxPerCm)),
                 QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-area.x() * pxPerCm, -area.y() * pxPerCm);
        drawText(painter, t.font, t.rect, int(t.align) | Qt::TextSingleLine | Qt::TextDontClip, text, dpi, dpi);
    }
    // A pixel counts from a quarter of ink: the faint edge of antialiasing is no glyph.
    constexpr int kInk = 64;
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < kInk)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0)
        return {};
    return {area.x() + left / pxPerCm, area.y() + top / pxPerCm, (right + 1 - left) / pxPerCm,
            (bottom + 1 - top) / pxPerCm};
}

} // namespace

std::vector<LaidOutText> Document::laidOutTexts() const
{
    return texts(0);
}

std::vector<LaidOutText> Document::drawnTexts(double dpi) const
{
    return texts(dpi);
}

std::vector<LaidOutText> Document::texts(double drawDpi) const
{
    std::vector<LaidOutText> out;
    for (int p = 0; p < pageCount(); ++p) {
        for (const PageItem& item : page(p).items) {
            const auto* t = std::get_if<TextItem>(&item);
            if (!t)
                continue;
            // Numbers of three digits: the widest a page token grows to in practice.
            const QString shown = fillTokens(t->text, 999, 999);
            if (shown.trimmed().isEmpty() && !t->cut)
                continue;
            const double w = textWidth(t->font, shown);
            const double h = textHeight(t->font);
            const QRectF& r = t->rect;
            double x = r.left();
            if (t->align & Qt::AlignRight)
                x = r.right() - w;
            else if (t->align & Qt::AlignHCenter)
                x = r.center().x() - w / 2;
            double y = r.top();
            if (t->align & Qt::AlignBottom)
                y = r.bottom() - h;
            else if (t->align & Qt::AlignVCenter)
                y = r.center().y() - h / 2;
            const QString printed = fillTokens(t->text, p + 1, pageCount());
            out.push_back({p, printed, r, QRectF(x, y, w, h), t->cut, t->outside, t->overflow == Overflow::Wrap,
                           drawDpi > 0 ? inkOf(*t, printed, drawDpi) : QRectF()});
        }
    }
    return out;
}

} // namespace platform::report
