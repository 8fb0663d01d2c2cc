/*
 * Turns a report description into a paged Document. Walker reads the rows and has materialise
 * evaluate each band into an Instance with fixed texts and height; it sends these as Ops to Pager,
 * which decides where pages break. Headings wait in Pager until the band after them is known, so
 * they are not stranded at the foot of a page, and repeated ones are drawn again from the same
 * Instance, with the values they had at first. The order of the Ops carries the meaning: a heading
 * is placed before its Push, and its Pop comes before the footers.
 */
#include "platform/report/BandReport.h"

#include "platform/sys/Settings.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <optional>

namespace platform::report {

// ---------------------------------------------------------------- context, values

QVariant Context::value(const QString& name) const
{
    // The nearest row that has the field wins, even when its value there is null; the search does
    // not go on to a master for a better value.
    for (const Context* c = this; c; c = c->m_master)
        if (c->m_row.has(name))
            return c->m_row.value(name);
    return param(name);
}

QString Context::text(const QString& name) const
{
    return formatValue(value(name));
}

QVariant Context::param(const QString& name) const
{
    if (!m_params)
        return {};
    // Map keys compare with case, hence the scan. If two keys differ in case alone, the first in
    // map order wins.
    for (auto it = m_params->constBegin(); it != m_params->constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// Gives 0 where no rows are attached, as in headers and details. Null values and texts that are
// not numbers add 0.
double Context::sum(const QString& field) const
{
    double total = 0;
    if (m_rows)
        for (const Row& r : *m_rows)
            total += r.value(field).toDouble();
    return total;
}

// Doubles get separators and two places, so 1234.5 prints as "1.234,50", while integers take the
// default branch and 1234 prints as "1234". The locale is fixed, so the output does not depend on
// the machine's settings.
QString formatValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
        return br.toString(value.toDouble(), 'f', 2);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    default:
        return value.toString();
    }
}

// ---------------------------------------------------------------- band building

Band& Band::text(const QRectF& rect, const QString& literal, const TextStyle& style)
{
    // A literal becomes a value function that ignores the row, so layout has a single path for
    // constant and computed texts.
    return value(rect, [literal](const Context&) { return QVariant(literal); }, style);
}

Band& Band::field(const QRectF& rect, const QString& name, const TextStyle& style)
{
    return value(rect, [name](const Context& c) { return c.value(name); }, style);
}

Band& Band::value(const QRectF& rect, Value v, const TextStyle& style)
{
    Element e;
    e.kind = Kind::Text;
    e.rect = rect;
    e.value = std::move(v);
    e.style = style;
    // Elements print in the order they are added, so a filled box has to be added before the text
    // that lies on it.
    elements.push_back(std::move(e));
    return *this;
}

Band& Band::line(QPointF from, QPointF to, double widthPt, QColor color, Qt::PenStyle style)
{
    Element e;
    e.kind = Kind::Line;
    // The rectangle just carries the two ends and may have negative sizes: from (0, 2) to (3, 1)
    // has height -1, and its topLeft and bottomRight still give back the ends.
    e.rect = QRectF(from, to);
    e.width = widthPt;
    e.color = color;
    e.pen = style;
    elements.push_back(std::move(e));
    return *this;
}

Band& Band::rule(double x, double widthPt, QColor color)
{
    Element e;
    e.kind = Kind::Rule;
    // Only x is known now; the length comes from the band's final height.
    e.rect = QRectF(x, 0, 0, 0);
    e.width = widthPt;
    e.color = color;
    elements.push_back(std::move(e));
    return *this;
}

Band& Band::footLine(double x1, double x2, double above, double widthPt, QColor color)
{
    Element e;
    e.kind = Kind::FootLine;
    // The rectangle's top holds a distance up from the band's bottom here, not a position: with
    // above at 0.1, a band that grows to 1.2 gets its line at 1.1.
    e.rect = QRectF(x1, above, x2 - x1, 0);
    e.width = widthPt;
    e.color = color;
    elements.push_back(std::move(e));
    return *this;
}

Band& Band::box(const QRectF& rect, double widthPt, QColor color, QColor fill)
{
    Element e;
    e.kind = Kind::Box;
    e.rect = rect;
    e.width = widthPt;
    e.color = color;
    e.fill = fill;
    elements.push_back(std::move(e));
    return *this;
}

Band& Band::image(const QRectF& rect, const QImage& img, bool keepAspect)
{
    return image(rect, [img](const Context&) { return img; }, keepAspect);
}

Band& Band::image(const QRectF& rect, Picture picture, bool keepAspect)
{
    Element e;
    e.kind = Kind::Image;
    e.rect = rect;
    e.picture = std::move(picture);
    e.keepAspect = keepAspect;
    elements.push_back(std::move(e));
    return *this;
}

Band& Band::tick(const QRectF& rect, Condition checked)
{
    Element e;
    e.kind = Kind::Tick;
    e.rect = rect;
    // An empty condition counts as false and prints an unticked box; calling it directly would
    // throw.
    e.value = [checked](const Context& c) { return QVariant(checked && checked(c)); };
    elements.push_back(std::move(e));
    return *this;
}

// Must follow the element it applies to. A second call replaces the first condition, and on a band
// without elements it does nothing.
Band& Band::onlyIf(Condition condition)
{
    if (!elements.empty())
        elements.back().visible = std::move(condition);
    return *this;
}

Group& Section::groupBy(const QString& field)
{
    return groupBy([field](const Context& c) { return c.value(field); });
}

// The reference points into the vector, so set up the group before adding another one, which may
// move the storage. Call in order from the outermost group inwards.
Group& Section::groupBy(Value key)
{
    groups.push_back(Group{});
    groups.back().key = std::move(key);
    return groups.back();
}

// As with groupBy, the reference holds until the next child is added.
Section& Section::addChild()
{
    children.emplace_back();
    return children.back();
}

// ---------------------------------------------------------------- layout

namespace {

// A band laid out for one row: items relative to the band's top left corner.
struct Instance {
    double height = 0;
    std::vector<PageItem> items;
};

// Evaluates the band once for this context; the result no longer depends on the row or the
// context. Gives nothing when printWhen says no or the band has neither elements nor height, while
// a band with height alone still takes its space. Elements are laid out in a first pass that
// settles the height; lines tied to that height follow in a second.
std::optional<Instance> materialise(const Band& band, const Context& ctx)
{
    if (band.isEmpty() || (band.printWhen && !band.printWhen(ctx)))
        return std::nullopt;
    Instance in;
    in.height = band.height;
    for (const Band::Element& e : band.elements) {
        if (e.visible && !e.visible(ctx))
            continue;
        // The lowest edge of a printed element can push the band's height up. Hidden elements are
        // skipped before this and leave it alone.
        double bottom = e.rect.bottom();
        switch (e.kind) {
        case Band::Kind::Text: {
            const QString text = e.value ? formatValue(e.value(ctx)) : QString();
            const TextStyle& s = e.style;
            QRectF frame = e.rect;
            if (s.overflow == Overflow::Wrap) {
                const QStringList lines = wrapText(s.font, text, e.rect.width());
                const double lh = lineHeight(s.font);
                const double used = lines.size() * lh;
                // The box grows but does not shrink: with lines of 0.5, five of them turn a 1.0
                // box into 2.5, while one leaves it at 1.0.
                frame.setHeight(std::max(e.rect.height(), used));
                bottom = frame.bottom();
                // Added before the lines so that they print over it, and sized to the grown box.
                if (s.background.isValid())
                    in.items.emplace_back(RectItem{frame, 0, Qt::black, s.background});
                // Lines that fit in the box sit where its vertical alignment puts them.
                double top = e.rect.top();
                // Two lines of 0.5 in a 2.0 box start 1.0 down when aligned to the bottom and 0.5
                // down when centred. Text that fills or overfills the box starts at its top.
                if (used < e.rect.height()) {
                    if (s.align & Qt::AlignBottom)
                        top = e.rect.bottom() - used;
                    else if (s.align & Qt::AlignVCenter)
                        top = e.rect.top() + (e.rect.height() - used) / 2;
                }
                const Qt::Alignment horizontal = s.align & Qt::AlignHorizontal_Mask;
                // An empty line prints nothing but still counts in i, so blank lines in a memo
                // keep their space.
                for (int i = 0; i < lines.size(); ++i)
                    if (!lines[i].isEmpty())
                        in.items.emplace_back(TextItem{QRectF(e.rect.x(), top + i * lh, e.rect.width(), lh), lines[i],
                                                       s.font, horizontal | Qt::AlignVCenter, {}, Overflow::Wrap});
            } else if (!text.isEmpty() || s.background.isValid()) {
                // An empty text is still passed on when it has a background, otherwise the
                // coloured cell would vanish.
                in.items.emplace_back(TextItem{e.rect, text, s.font, s.align, s.background, s.overflow});
            }
            // Borders use frame, so they enclose a wrapped text at its grown height, and they
            // print even when the text is empty.
            if (s.borders & BorderTop)
                in.items.emplace_back(LineItem{frame.topLeft(), frame.topRight()});
            if (s.borders & BorderBottom)
                in.items.emplace_back(LineItem{frame.bottomLeft(), frame.bottomRight()});
            if (s.borders & BorderLeft)
                in.items.emplace_back(LineItem{frame.topLeft(), frame.bottomLeft()});
            if (s.borders & BorderRight)
                in.items.emplace_back(LineItem{frame.topRight(), frame.bottomRight()});
            break;
        }
        case Band::Kind::Line:
            in.items.emplace_back(LineItem{e.rect.topLeft(), e.rect.bottomRight(), e.width, e.color, e.pen});
            // For a line that runs upwards the start is the lower end, so the larger of the two
            // counts.
            bottom = std::max(e.rect.top(), e.rect.bottom());
            break;
        case Band::Kind::Rule:
        case Band::Kind::FootLine:
            // These must not affect the height: a foot line's rectangle holds a distance, not a
            // position.
            bottom = 0;
            break; // drawn below, once the band's height is known
        case Band::Kind::Box:
            in.items.emplace_back(RectItem{e.rect, e.width, e.color, e.fill});
            break;
        case Band::Kind::Image: {
            // A null picture prints nothing, but its rectangle still counts towards the band's
            // height.
            QImage img = e.picture ? e.picture(ctx) : QImage();
            if (!img.isNull())
                in.items.emplace_back(ImageItem{e.rect, std::move(img), e.keepAspect});
            break;
        }
        case Band::Kind::Tick: {
            const QRectF& r = e.rect;
            in.items.emplace_back(RectItem{r, 0.5, Qt::black, {}});
            if (e.value(ctx).toBool()) {
                // The tick is two strokes through three points given as fractions of the box. In a
                // 0.4 box at the origin they are (0.08, 0.22), (0.168, 0.32) and (0.328, 0.08),
                // with y running downwards.
                const QPointF a(r.left() + r.width() * 0.2, r.top() + r.height() * 0.55);
                const QPointF b(r.left() + r.width() * 0.42, r.top() + r.height() * 0.8);
                const QPointF c(r.left() + r.width() * 0.82, r.top() + r.height() * 0.2);
                in.items.emplace_back(LineItem{a, b, 1.2});
                in.items.emplace_back(LineItem{b, c, 1.2});
            }
            break;
        }
        }
        in.height = std::max(in.height, bottom);
    }
    // Appended last, so these lines lie over fills and texts. Their condition has already been
    // called in the first pass and is called again here, so it should give the same answer both
    // times.
    for (const Band::Element& e : band.elements) {
        if ((e.kind != Band::Kind::Rule && e.kind != Band::Kind::FootLine) || (e.visible && !e.visible(ctx)))
            continue;
        if (e.kind == Band::Kind::Rule)
            in.items.emplace_back(LineItem{QPointF(e.rect.x(), 0), QPointF(e.rect.x(), in.height), e.width, e.color});
        else if (e.kind == Band::Kind::FootLine)
            in.items.emplace_back(LineItem{QPointF(e.rect.left(), in.height - e.rect.top()),
                                           QPointF(e.rect.right(), in.height - e.rect.top()), e.width, e.color});
    }
    return in;
}

// A line moves by its two ends, other items by their rect. A new item type without a rect needs
// its own branch or this does not compile.
void translate(PageItem& item, double dx, double dy)
{
    std::visit(
        [&](auto& i) {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, LineItem>) {
                i.from += QPointF(dx, dy);
                i.to += QPointF(dx, dy);
            } else {
                i.rect.translate(dx, dy);
            }
        },
        item);
}

// One step for Pager. Place draws a band, PlaceKeepWithNext holds it for the one after it, Push
// and Pop start and end the repetition of a heading, Keep asks for room for a block, and Break
// asks for a new page.
struct Op {
    enum Kind { Place, PlaceKeepWithNext, Push, Pop, Keep, Break } kind;
    std::shared_ptr<const Instance> instance;
    int id = 0;          // Push, Pop: which repeated heading
    double height = 0;   // Keep
};

// Places laid-out bands on pages.
class Pager {
public:
    // Keeps references to the report, the document and the progress callback, so they must outlive
    // the pager.
    Pager(const BandReport& report, Document& doc, const Progress& progress)
        : m_report(report), m_doc(doc), m_progress(progress), m_params(&report.params),
          m_reportCtx(Row(), nullptr, &report.params, nullptr, 0)
    {
        // The footer is measured in advance so that the body stops above it. A 29.7 page with a
        // bottom margin of 1.0 and a footer of 1.2 leaves the body down to 27.5.
        if (auto footer = materialise(report.pageFooter, m_reportCtx))
            m_footerHeight = footer->height;
        m_bodyBottom = doc.pageHeight() - report.marginBottom - m_footerHeight;
    }

    void run(const Op& op)
    {
        // Pages open on demand, so the first operation of any kind creates page 1.
        open();
        switch (op.kind) {
        case Op::PlaceKeepWithNext:
            m_pending.push_back(op);
            return;
        case Op::Place:
            // Waiting headings are settled first, with this band's height added, so they move to
            // the next page together with it.
            flushPending(op.instance->height);
            // The second test keeps a band taller than the page from leaving a blank page behind
            // it: at the top it is drawn even if it overflows. The 1e-9 absorbs rounding from
            // adding up heights, so a band that fits exactly stays.
            if (m_y + op.instance->height > m_bodyBottom + 1e-9 && m_y > m_contentTop + 1e-9)
                newPage();
            draw(*op.instance);
            return;
        case Op::Push:
            // While headings wait, the Push waits behind them. Registered at once, a page break
            // before the heading would draw it as a repeated one and then again as the waiting
            // one.
            if (m_pending.empty())
                m_repeat.emplace_back(op.id, op.instance);
            else
                m_pending.push_back(op);
            return;
        case Op::Pop:
            // The Push may have been applied already or still be queued, so both lists are cleared
            // of this id. An unknown id changes nothing.
            std::erase_if(m_repeat, [&](const auto& r) { return r.first == op.id; });
            std::erase_if(m_pending, [&](const Op& p) { return p.kind == Op::Push && p.id == op.id; });
            return;
        case Op::Keep: {
            // Breaks early only if the block fits on a page. With a body from 3.0 to 27.5 and m_y
            // at 20, a need of 10 moves to a new page; a need of 26 exceeds the 24.5 available, so
            // it starts here and runs over.
            const double need = pendingHeight() + op.height;
            if (m_y + need > m_bodyBottom + 1e-9 && m_y > m_contentTop + 1e-9
                && need <= m_bodyBottom - m_contentTop)
                newPage();
            applyPending();
            return;
        }
        case Op::Break:
            applyPending();
            // A page with nothing below m_contentTop is not left, so a break there makes no blank
            // page.
            if (m_y > m_contentTop + 1e-9)
                newPage();
            return;
        }
    }

    // Call once, after the last operation. A report without any bands in its body still gets one
    // page, and headings that no band followed are drawn here.
    void finish()
    {
        open();
        applyPending();
        closePage();
    }

private:
    // A queued Push takes no room of its own now, so it is left out.
    double pendingHeight() const
    {
        double h = 0;
        for (const Op& p : m_pending)
            if (p.kind == Op::PlaceKeepWithNext)
                h += p.instance->height;
        return h;
    }

    // extra is the height of the band that follows, so the break falls before the headings and not
    // between them and that band.
    void flushPending(double extra)
    {
        if (m_pending.empty())
            return;
        if (m_y + pendingHeight() + extra > m_bodyBottom + 1e-9 && m_y > m_contentTop + 1e-9)
            newPage();
        applyPending();
    }

    // Keeps the queue's order: a heading is drawn first and registered for later pages afterwards.
    void applyPending()
    {
        std::vector<Op> pending;
        pending.swap(m_pending);
        for (const Op& p : pending) {
            if (p.kind == Op::Push)
                m_repeat.emplace_back(p.id, p.instance);
            else
                draw(*p.instance);
        }
    }

    void draw(const Instance& in)
    {
        const int page = m_doc.pageCount() - 1;
        // Items are taken by copy, because the Instance is shared and may be drawn again at
        // another height on another page.
        for (PageItem item : in.items) {
            translate(item, m_report.marginLeft, m_y);
            m_doc.add(page, std::move(item));
        }
        m_y += in.height;
    }

    // Starts a page from the top: page header, report title on page 1, then the repeated headings
    // in the order they were pushed, so outer ones stand above nested ones.
    void open()
    {
        if (m_open)
            return;
        m_open = true;
        m_doc.addPage();
        if (m_progress)
            m_progress(m_doc.pageCount());
        m_y = m_report.marginTop;
        if (auto header = materialise(m_report.pageHeader, m_reportCtx))
            draw(*header);
        if (m_doc.pageCount() == 1)
            if (auto title = materialise(m_report.reportTitle, m_reportCtx))
                draw(*title);
        for (const auto& r : m_repeat)
            draw(*r.second);
        // Taken after the headings, so comparing m_y with it tells whether the page has any body
        // content yet.
        m_contentTop = m_y;
    }

    void closePage()
    {
        if (!m_open)
            return;
        if (auto footer = materialise(m_report.pageFooter, m_reportCtx)) {
            // Moves m_y to the foot whatever the body reached; open() sets it again for the next
            // page.
            m_y = m_doc.pageHeight() - m_report.marginBottom - m_footerHeight;
            draw(*footer);
        }
        m_open = false;
    }

    void newPage()
    {
        closePage();
        open();
    }

    const BandReport& m_report;
    Document& m_doc;
    const Progress& m_progress;
    const QVariantMap* m_params;
    Context m_reportCtx;
    double m_footerHeight = 0;
    double m_bodyBottom = 0;
    // Where the next band goes, in centimetres from the top of the page.
    double m_y = 0;
    double m_contentTop = 0;
    bool m_open = false;
    // Headings drawn again on a new page, with the id that their Pop will name.
    std::vector<std::pair<int, std::shared_ptr<const Instance>>> m_repeat;
    std::vector<Op> m_pending;
};

// Walks the sections and turns rows into placement operations.
class Walker {
public:
    Walker(const BandReport& report, Pager& pager)
        : m_report(report), m_pager(pager) {}

    // Runs one section and returns its rows, which the summary needs; nested sections call it
    // again for each master row and their result is dropped. At the top level there is no master,
    // so names resolve through the parameters alone.
    QList<Row> section(const Section& s, const Context* master)
    {
        QList<Row> all;
        const Context masterCtx = master ? *master : Context(Row(), nullptr, &m_report.params, nullptr, 0);
        if (s.enabled && !s.enabled(masterCtx))
            return all;
        std::unique_ptr<RowSource> owned;
        RowSource* src = s.source;
        // The function wins over a fixed source, and owned keeps its rows alive until the section
        // ends.
        if (s.rows) {
            owned = s.rows(masterCtx);
            src = owned.get();
        }
        if (src)
            src->reset();

        // Ids are drawn anew for every run of a section, so a Pop cannot remove the heading of
        // another run.
        const int headingId = ++m_nextId;
        std::vector<int> groupIds;
        for (size_t g = 0; g < s.groups.size(); ++g)
            groupIds.push_back(++m_nextId);
        std::vector<QVariant> keys(s.groups.size());
        std::vector<QList<Row>> groupRows(s.groups.size());
        // By the time a change of key shows, the source is already on the next row, so footers
        // read their fields from this copy.
        Row previous;
        int number = 0;

        auto headings = [&](const Context& ctx) {
            place(s.title, ctx, true);
            if (auto in = materialise(s.columnHeader, ctx)) {
                // One Instance serves both the placement and the repetition, so the heading is
                // laid out once.
                auto shared = std::make_shared<const Instance>(std::move(*in));
                send({Op::PlaceKeepWithNext, shared});
                if (s.repeatColumnHeader)
                    send({Op::Push, shared, headingId});
            }
        };
        auto closeGroups = [&](size_t from) {
            // Goes from the innermost group out to from: with three groups and from at 1 it closes
            // 2, then 1. Each Pop precedes the footer, so a footer that falls on a new page does
            // not bring back the header of a group that is over.
            for (size_t g = s.groups.size(); g-- > from;) {
                send({Op::Pop, nullptr, groupIds[g]});
                const Context fctx(previous, master, &m_report.params, &groupRows[g], number);
                place(s.groups[g].footer, fctx, false);
            }
        };

        while (src && src->next()) {
            Row row(*src);
            ++number;
            const Context ctx(row, master, &m_report.params, nullptr, number);
            const bool first = number == 1;
            if (first)
                headings(ctx);

            // The outermost group whose key changed; the number of groups means none. Everything
            // from it inwards reopens: going from (2024, 1) to (2025, 1) gives 0, so the second
            // group restarts although its key is the same. The first row opens them all.
            size_t changed = first ? 0 : s.groups.size();
            for (size_t g = 0; g < s.groups.size(); ++g) {
                const QVariant key = s.groups[g].key ? s.groups[g].key(ctx) : QVariant();
                if (!first && changed == s.groups.size() && key != keys[g])
                    changed = g;
                keys[g] = key;
            }
            // Old footers go out before any page break and before this row joins groupRows, so
            // they stay with their own rows and totals.
            if (!first)
                closeGroups(changed);
            if (!first && (s.newPagePerRow || (s.newPageBefore && s.newPageBefore(ctx))))
                send({Op::Break, nullptr});
            for (size_t g = changed; g < s.groups.size(); ++g) {
                groupRows[g].clear();
                if (s.groups[g].newPage && !first)
                    send({Op::Break, nullptr});
                if (auto in = materialise(s.groups[g].header, ctx)) {
                    auto shared = std::make_shared<const Instance>(std::move(*in));
                    send({Op::PlaceKeepWithNext, shared});
                    if (s.groups[g].repeatHeader)
                        send({Op::Push, shared, groupIds[g]});
                }
            }

            // Operations of the detail and its nested sections are collected here first, because
            // their total height must be known before the first of them is placed. The previous
            // target is saved so that a nested section with the same setting can do this inside
            // the buffer.
            std::vector<Op> buffer;
            std::vector<Op>* outer = m_target;
            if (s.keepRowTogether)
                m_target = &buffer;
            place(s.detail, ctx, false);
            // The child gets the address of ctx as its master, which holds for the length of this
            // call.
            for (const Section& child : s.children)
                section(child, &ctx);
            if (s.keepRowTogether) {
                // Restored before the replay, otherwise send would add to the buffer while it is
                // being walked.
                m_target = outer;
                double h = 0;
                for (const Op& op : buffer)
                    if (op.kind == Op::Place || op.kind == Op::PlaceKeepWithNext)
                        h += op.instance->height;
                // Sent ahead of the block: a detail of 0.5 with three child rows of 0.5 asks for
                // 2.0.
                send({Op::Keep, nullptr, 0, h});
                for (Op& op : buffer)
                    send(std::move(op));
            }
            for (auto& rows : groupRows)
                rows.append(row);
            all.append(row);
            previous = row;
        }

        if (number > 0) {
            closeGroups(0);
            // Ends the repetition before the section footer, so a footer alone on a new page has
            // no column headings over it.
            send({Op::Pop, nullptr, headingId});
            const Context fctx(previous, master, &m_report.params, &all, number);
            place(s.footer, fctx, false);
        } else if (s.printWhenEmpty) {
            // No Push here, since no rows follow for the heading to repeat over. The attached list
            // is empty, so count() and sum() give 0 in the footer, and groups print nothing.
            const Context ctx(Row(), master, &m_report.params, &all, 0);
            place(s.title, ctx, true);
            place(s.columnHeader, ctx, true);
            place(s.footer, ctx, false);
        }
        return all;
    }

    void place(const Band& band, const Context& ctx, bool keepWithNext)
    {
        if (auto in = materialise(band, ctx))
            send({keepWithNext ? Op::PlaceKeepWithNext : Op::Place, std::make_shared<const Instance>(std::move(*in))});
    }

private:
    void send(Op op)
    {
        if (m_target)
            m_target->push_back(std::move(op));
        else
            m_pager.run(op);
    }

    const BandReport& m_report;
    Pager& m_pager;
    // Null sends operations straight to the pager; otherwise they gather in the buffer of the row
    // being kept together.
    std::vector<Op>* m_target = nullptr;
    int m_nextId = 0;
};

} // namespace

Document BandReport::generate(const Progress& progress) const
{
    Document doc(orientation);
    doc.setTitle(title);
    Pager pager(*this, doc, progress);
    Walker walker(*this, pager);
    const QList<Row> rows = walker.section(body, nullptr);
    // The summary reads its fields from the last body row and its totals from all of them. If the
    // body has no rows or is switched off, the parameters remain and the totals are 0.
    const Context ctx(rows.isEmpty() ? Row() : rows.last(), nullptr, &params, &rows, int(rows.size()));
    walker.place(summary, ctx, false);
    pager.finish();
    return doc;
}

Band BandReport::logoHeader(const QImage& logo, const QString& title, double width, const QString& subtitle)
{
    Band band(subtitle.isEmpty() ? 2.0 : 2.5);
    if (!logo.isNull())
        band.image(QRectF(0, 0, 5.0, 1.6), logo, true);
    // The title keeps 5.0 free on both sides, so it stays centred on the page beside the logo: a
    // width of 19 leaves it 9, from 5 to 14.
    band.text(QRectF(5.0, 0.3, width - 10.0, 0.9), title,
              TextStyle(Font(QStringLiteral("Arial"), 14, true), Qt::AlignHCenter | Qt::AlignVCenter));
    if (!subtitle.isEmpty())
        band.text(QRectF(0, 1.6, width, 0.6), subtitle,
                  TextStyle(Font(QStringLiteral("Arial"), 10), Qt::AlignHCenter | Qt::AlignVCenter));
    // The rule sits 0.15 above the band's bottom, at 1.85, or at 2.35 with a subtitle, whose box
    // ends at 2.2.
    const double y = band.height - 0.15;
    band.line(QPointF(0, y), QPointF(width, y), 1.5);
    return band;
}

// The settings are read when the band is built and kept as literals, so a later change shows only
// in a newly built footer.
Band BandReport::standardFooter(double width)
{
    using platform::sys::Settings;
    namespace keys = platform::sys::keys;
    Band band(1.2);
    band.line(QPointF(0, 0.1), QPointF(width, 0.1), 1.0);
    const Font small(QStringLiteral("Arial"), 8);
    // Issuer, web address and page counter side by side, none running into the next.
    const double gap = 0.2;
    band.text(QRectF(0, 0.2, width * 0.35 - gap, 0.45), Settings::text(QLatin1String(keys::ReportIssuerName)), TextStyle(small));
    band.text(QRectF(width * 0.35, 0.2, width * 0.3, 0.45), Settings::text(QLatin1String(keys::ReportIssuerWeb)),
              TextStyle(small, Qt::AlignHCenter | Qt::AlignVCenter));
    band.text(QRectF(width * 0.65 + gap, 0.2, width * 0.35 - gap, 0.45), QStringLiteral("Página: ") + kPageNumber
                  + QStringLiteral(" / ") + kPageCount,
              TextStyle(Font(QStringLiteral("Arial"), 9), Qt::AlignRight | Qt::AlignVCenter));
    band.text(QRectF(0, 0.65, width, 0.45), Settings::text(QLatin1String(keys::ReportIssuerSlogan)),
              TextStyle(small.withItalic()));
    return band;
}

} // namespace platform::report
