// DataSet: the visible rows (filters, sort, locate) and moving among them.
#include "platform/db/DataSet.h"

#include "platform/db/Collation.h"
#include "platform/db/DataSetInternal.h"

#include <algorithm>
#include <bit>

namespace platform::db {

using namespace detail;

namespace {

// A text folded into a buffer that is reused from row to row.
class Folder {
public:
    // Folds unit for unit, so the result is as long as the input. The view points into m_buf and
    // holds only until the next fold() on the same Folder, so a caller compares at once and keeps
    // nothing.
    QStringView fold(const TextRef& t)
    {
        if (qsizetype(m_buf.size()) < t.size)
            m_buf.resize(size_t(t.size));
        char16_t* out = m_buf.data();
        if (t.latin1) {
            const char16_t* table = latin1Folds();
            // The cast keeps the index within 0 to 255: where char is signed, the byte 0xE9 would
            // otherwise index the table at -23.
            for (qsizetype i = 0; i < t.size; ++i)
                out[i] = table[uchar(t.latin1[i])];
        } else {
            for (qsizetype i = 0; i < t.size; ++i)
                out[i] = foldUnit(t.utf16[i]);
        }
        return QStringView(out, t.size);
    }
    QStringView fold(const QString& s)
    {
        // A null latin1 pointer is what sends the other overload down its UTF-16 branch.
        return fold(TextRef{nullptr, reinterpret_cast<const char16_t*>(s.constData()), s.size()});
    }

private:
    std::vector<char16_t> m_buf;
};

} // namespace

// Refills m_view with the indexes of the rows that pass every test, in row order, then sorts it
// and settles the position. keepRowIndex is an index into the store, not a view position, since
// positions lose their meaning here. It emits nothing: finishReset() does the signalling once the
// view is whole.
void DataSet::rebuildView(int keepRowIndex)
{
    m_view.clear();
    m_view.reserve(size_t(m_store.rows()));
    const std::function<bool(int)> master = masterTest();

    // The text filter's fields are found once; stored texts are folded in place.
    struct Probe {
        int field;
        int slot;
        bool text;
    };
    std::vector<Probe> probes;
    if (!m_textFilter.isEmpty()) {
        for (const QString& name : std::as_const(m_textFilterFields)) {
            // Unknown names are dropped. If none of the names is found, probes stays empty,
            // textMatches() is false for each row and the view comes out empty.
            const int f = fieldIndex(name);
            if (f >= 0)
                probes.push_back(Probe{f, m_slot[f], isTextType(m_fields[size_t(f)].type)});
        }
    }
    Folder folder;
    const QStringView needle(m_textFilter);
    auto textMatches = [&](int ri) {
        for (const Probe& p : probes) {
            if (p.text && p.slot >= 0) {
                const Cell c = m_store.cell(ri, p.slot);
                if (c.kind == CellKind::Latin1 || c.kind == CellKind::Utf16) {
                    const TextRef t = m_store.text(c);
                    // The size test spares the folding: folding keeps the length, so a 2-unit text
                    // can't contain a 3-unit needle. The needle itself was folded by
                    // setTextFilter().
                    if (t.size >= needle.size() && folder.fold(t).contains(needle))
                        return true;
                    continue;
                }
            }
            // Reached by fields without a slot in the store, by fields that aren't text, and by
            // text fields whose cell holds something other than text.
            const QString text = p.text ? rowValue(ri, p.field).toString() : cellText(ri, p.field);
            if (text.size() >= needle.size() && folder.fold(text).contains(needle))
                return true;
        }
        return false;
    };

    for (int i = 0; i < m_store.rows(); ++i) {
        if (hidden(i))
            continue;
        if (master && !master(i))
            continue;
        // The predicate runs while m_view is only partly filled, so it must judge the row by its
        // Record and not by the view.
        if (m_filter && !m_filter(Record(*this, i)))
            continue;
        if (!m_textFilter.isEmpty() && !textMatches(i))
            continue;
        m_view.push_back(i);
    }
    if (m_sortField >= 0 && m_sortField < fieldCount())
        sortView();
    int pos = -1;
    if (keepRowIndex >= 0) {
        auto it = std::find(m_view.begin(), m_view.end(), keepRowIndex);
        if (it != m_view.end())
            pos = int(it - m_view.begin());
    }
    // The kept row was filtered out, or none was asked for: the first visible row becomes current,
    // and an empty view leaves -1.
    if (pos < 0 && !m_view.empty())
        pos = 0;
    m_pos = pos;
    m_bof = true;
    m_eof = m_view.empty();
}

// Ranks of a text field's rows in Portuguese collation (-1: empty value), kept while the
// rows stay as they are, so that sorting again, the other way or after a filter, costs
// only the ordering.
const std::vector<int>& DataSet::textRanks(int f) const
{
    const int slot = m_slot[f];
    const int rows = m_store.rows();
    // The kept ranks serve only the same field, at the same m_version and row count. They cover
    // all rows that aren't hidden, not just those in the view, which is why a change of filter
    // doesn't spoil them.
    if (slot >= 0 && m_ranksField == f && m_ranksVersion == m_version && int(m_ranks.size()) == rows)
        return m_ranks;
    // The texts, read once.
    std::vector<int> who;
    std::vector<QString> texts;
    std::vector<TextRef> refs; // texts held in the rows, read in place
    who.reserve(size_t(rows));
    for (int ri = 0; ri < rows; ++ri) {
        if (hidden(ri))
            continue;
        if (slot >= 0) {
            const Cell c = m_store.cell(ri, slot);
            if (c.kind == CellKind::Invalid || c.kind == CellKind::Null)
                continue;
            who.push_back(ri);
            if (c.kind == CellKind::Latin1 || c.kind == CellKind::Utf16) {
                refs.push_back(m_store.text(c));
                texts.emplace_back();
            } else {
                refs.emplace_back();
                texts.push_back(m_store.value(ri, slot).toString());
            }
        } else {
            const QVariant v = rowValue(ri, f);
            if (v.isNull())
                continue;
            who.push_back(ri);
            refs.emplace_back();
            texts.push_back(v.toString());
        }
    }
    const std::vector<int> ranks = collationRanks(refs, texts);
    // Spreads the ranks back over row indexes. With row 0 null and who = {1, 2}, ranks {1, 0}
    // become m_ranks {-1, 1, 0}. Hidden rows keep -1 too.
    m_ranks.assign(size_t(rows), -1);
    for (size_t i = 0; i < who.size(); ++i)
        m_ranks[size_t(who[i])] = ranks[i];
    m_ranksField = slot >= 0 ? f : -1; // calculated values may change unseen: not kept
    m_ranksVersion = m_version;
    return m_ranks;
}

// Reorders m_view in place by one of two routes: collation ranks for fields not ordered as
// numbers, or one double per row for the others. Both end on the row index, because std::sort
// isn't stable and ties must come out the same each time, in either direction.
void DataSet::sortView()
{
    const int sf = m_sortField;
    const Field& f = m_fields[size_t(sf)];
    const bool asc = m_sortAscending;
    // Empty values first when ascending, last when descending; equal values in row order.
    if (!isOrderedAsNumber(f.type)) {
        const std::vector<int>& ranks = textRanks(sf);
        std::sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            const int ra = ranks[size_t(a)], rb = ranks[size_t(b)];
            if (ra != rb) {
                if ((ra < 0) != (rb < 0))
                    return asc ? ra < 0 : rb < 0;
                return asc ? ra < rb : ra > rb;
            }
            return a < b;
        });
        return;
    }
    // Keys are worked out once per row, so the comparisons never go back to the store or convert a
    // value again.
    struct Key {
        double num;
        int row;
        bool null;
    };
    const int slot = m_slot[sf];
    std::vector<Key> keys;
    keys.reserve(m_view.size());
    for (int ri : m_view) {
        Key k{0.0, ri, false};
        // Stays false while the cell hasn't given a usable key; the row then goes through
        // rowValue() and a conversion by field type. Both routes must use the same scale, as their
        // keys are compared with each other.
        bool done = false;
        if (slot >= 0) {
            // Values held in the row are read where they are, when they are of the field's kind.
            const Cell c = m_store.cell(ri, slot);
            const bool dateField = f.type == FieldType::Date || f.type == FieldType::DateTime || f.type == FieldType::Time;
            // A plain number found in a date or time field isn't on the scale of the date keys, so
            // it's left to the conversion below.
            done = !dateField;
            switch (c.kind) {
            case CellKind::Invalid: case CellKind::Null: k.null = true; done = true; break;
            case CellKind::Bool: k.num = c.bits ? 1 : 0; break;
            // The cast to 32 bits brings the sign back: low bits 0xFFFFFFFF give -1, not
            // 4294967295.
            case CellKind::Int: k.num = qint32(c.bits); break;
            case CellKind::UInt: k.num = double(quint32(c.bits)); break;
            case CellKind::LongLong: k.num = double(qint64(c.bits)); break;
            case CellKind::ULongLong: k.num = double(c.bits); break;
            case CellKind::Double: k.num = std::bit_cast<double>(c.bits); break;
            case CellKind::Date: done = f.type == FieldType::Date; k.num = double(qint64(c.bits)); break;
            case CellKind::Time: done = f.type == FieldType::Time; k.num = double(c.bits); break;
            case CellKind::DateTime:
                done = f.type == FieldType::DateTime;
                // Day number times the milliseconds in a day, plus the time of day: day 2460000 at
                // 01:00 gives 212544003600000, well below 2^53, so the double holds it exactly.
                // The signed shift keeps days before zero negative.
                k.num = double(qint64(c.bits) >> RowStore::kDateTimeShift) * 86400000.0 + RowStore::msecsOf(c.bits);
                break;
            default: done = false; break;
            }
        }
        if (!done) {
            const QVariant v = rowValue(ri, sf);
            k.null = v.isNull();
            k.num = 0.0;
            if (!k.null) {
                switch (f.type) {
                case FieldType::Date: k.num = double(v.toDate().toJulianDay()); break;
                case FieldType::DateTime: {
                    const QDateTime dt = v.toDateTime();
                    k.num = double(dt.date().toJulianDay()) * 86400000.0 + dt.time().msecsSinceStartOfDay();
                    break;
                }
                case FieldType::Time: k.num = double(v.toTime().msecsSinceStartOfDay()); break;
                default: k.num = v.toDouble(); break;
                }
            }
        }
        keys.push_back(k);
    }
    std::sort(keys.begin(), keys.end(), [asc](const Key& a, const Key& b) {
        if (a.null != b.null)
            return asc ? a.null : b.null;
        if (!a.null && a.num != b.num)
            return asc ? a.num < b.num : a.num > b.num;
        return a.row < b.row;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        m_view[i] = keys[i].row;
}

// Listeners hear aboutToReset while the old view still stands. finishReset() is the second half,
// which relies on that signal having gone out already.
void DataSet::resetView(int keepRowIndex, bool fireScroll)
{
    emit aboutToReset();
    finishReset(keepRowIndex, fireScroll);
}

void DataSet::finishReset(int keepRowIndex, bool fireScroll)
{
    // The view must be rebuilt before any signal, so that listeners who read rows or the position
    // find the new ones.
    rebuildView(keepRowIndex);
    emit resetDone();
    emit currentChanged(m_pos);
    notifyDetails();
    if (fireScroll && !m_view.empty())
        fire(afterScroll);
}

// Sets the position without checking it: the caller passes one that fits the view. With notify
// false neither currentChanged nor the details hear of the move.
void DataSet::setCurrent(int pos, bool notify)
{
    m_pos = pos;
    m_bof = pos <= 0;
    m_eof = m_view.empty();
    if (notify) {
        emit currentChanged(m_pos);
        notifyDetails();
    }
}

// The common path of the moves. Out-of-range positions are clamped: in a view of 5 rows, 8 becomes
// 4 and -1 becomes 0.
void DataSet::scrollTo(int pos)
{
    requireOpen();
    checkBrowseMode();
    if (m_view.empty())
        return;
    pos = std::clamp(pos, 0, int(m_view.size()) - 1);
    // No events and no change of flags when the row is already current, which is why first() and
    // last() set m_bof and m_eof themselves.
    if (pos == m_pos)
        return;
    // Fired while m_pos still names the row being left.
    fire(beforeScroll);
    setCurrent(pos, true);
    fire(afterScroll);
}

void DataSet::first()
{
    scrollTo(0);
    m_bof = true;
    m_eof = m_view.empty();
}

void DataSet::last()
{
    scrollTo(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
}

void DataSet::next()
{
    requireOpen();
    // At the last row the position stays and only m_eof is raised: with 3 rows, next() at position
    // 2 leaves it at 2. An empty view (m_pos -1) comes here too. scrollTo() isn't reached on this
    // branch, so the browse check is made here.
    if (m_pos + 1 >= int(m_view.size())) {
        checkBrowseMode();
        m_eof = true;
        return;
    }
    scrollTo(m_pos + 1);
    m_eof = false;
}

void DataSet::prior()
{
    requireOpen();
    if (m_pos <= 0) {
        checkBrowseMode();
        m_bof = true;
        return;
    }
    scrollTo(m_pos - 1);
    // setCurrent() raises m_bof on arriving at position 0, but after prior() the flag means an
    // attempt to go before the first row, so it's lowered again.
    m_bof = false;
}

void DataSet::moveTo(int recNo)
{
    // Record numbers start at 1, view positions at 0.
    scrollTo(recNo - 1);
}

void DataSet::setFilter(Predicate predicate)
{
    requireOpen();
    checkBrowseMode();
    m_filter = std::move(predicate);
    // The current row's index is taken before the view is rebuilt; afterwards m_pos would point
    // into a different list.
    resetView(m_pos >= 0 ? rowIndex(m_pos) : -1, true);
}

void DataSet::setTextFilter(const QStringList& fields, const QString& text)
{
    requireOpen();
    checkBrowseMode();
    m_textFilterFields = fields;
    // Folded once here, as rebuildView() compares m_textFilter as it stands. A text of blanks only
    // turns the filter off.
    m_textFilter = text.trimmed().isEmpty() ? QString() : foldText(text);
    resetView(m_pos >= 0 ? rowIndex(m_pos) : -1, true);
}

void DataSet::clearFilter()
{
    if (!filtered())
        return;
    m_filter = nullptr;
    m_textFilter.clear();
    m_textFilterFields.clear();
    // While closed the filters are just forgotten; there is no view to rebuild.
    if (isOpen()) {
        checkBrowseMode();
        resetView(m_pos >= 0 ? rowIndex(m_pos) : -1, true);
    }
}

void DataSet::sortBy(const QString& name, bool ascending)
{
    // While closed, a field the query will bring is taken by name and found at the open.
    const int f = isOpen() ? indexOrThrow(name) : fieldIndex(name);
    checkBrowseMode();
    m_sortField = f;
    // A field not found yet leaves m_sortField at -1, which rebuildView() takes as unsorted, and
    // the name is kept as given.
    m_sortName = f >= 0 ? m_fields[size_t(f)].name : name;
    m_sortAscending = ascending;
    // Sorting takes no row out of the view, so the current row is looked up again at its new
    // position and no scroll event is asked for.
    if (isOpen())
        resetView(m_pos >= 0 ? rowIndex(m_pos) : -1, false);
}

void DataSet::clearSort()
{
    checkBrowseMode();
    m_sortField = -1;
    m_sortName.clear();
    if (isOpen())
        resetView(m_pos >= 0 ? rowIndex(m_pos) : -1, false);
}

bool DataSet::locate(const QString& field, const QVariant& value, LocateOptions options)
{
    return locate(QStringList{field}, QVariantList{value}, options);
}

// Prepares the criteria once, then walks the view from its first row, not from the current one,
// and moves to the first row that meets them all. Filtered-out rows are never found, and a failed
// search leaves the position alone.
bool DataSet::locate(const QStringList& fields, const QVariantList& values, LocateOptions options)
{
    requireOpen();
    if (fields.size() != values.size())
        throw Error(QStringLiteral("Localizar: a quantidade de campos e de valores difere."));
    checkBrowseMode();
    struct Criterion {
        int field;
        QVariant value;
        bool textual;
        QString text;
    };
    std::vector<Criterion> crit;
    for (int i = 0; i < fields.size(); ++i) {
        const int f = indexOrThrow(fields[i]);
        const Field& fd = m_fields[size_t(f)];
        Criterion c{f, values[i], false, {}};
        // partialKey makes any field compare as text: 12 then finds 120 in a numeric field.
        c.textual = isTextType(fd.type) || options.partialKey;
        if (c.textual) {
            c.text = values[i].toString();
            if (options.accentInsensitive)
                c.text = foldText(c.text);
            else if (options.caseInsensitive)
                c.text = c.text.toCaseFolded();
        } else if (!values[i].isNull()) {
            try {
                c.value = convertIn(fd, values[i]);
            } catch (const Error&) {
                // A value that can't be converted to the field's type can't equal any row's value,
                // so the answer is "not found" and not an error.
                return false;
            }
        }
        crit.push_back(std::move(c));
    }
    for (int pos = 0; pos < int(m_view.size()); ++pos) {
        const int ri = m_view[size_t(pos)];
        bool match = true;
        for (const Criterion& c : crit) {
            const QVariant v = rowValue(ri, c.field);
            // Null matches only null. This comes before the text comparison, where a null value
            // would have become an empty text, a prefix of everything.
            if (c.value.isNull() || v.isNull()) {
                match = c.value.isNull() == v.isNull();
            } else if (c.textual) {
                QString t = v.toString();
                // The row's text must go through the same folding as the criterion's did above;
                // accentInsensitive takes precedence when both options are set.
                if (options.accentInsensitive)
                    t = foldText(t);
                else if (options.caseInsensitive)
                    t = t.toCaseFolded();
                match = options.partialKey ? t.startsWith(c.text) : t == c.text;
            } else {
                match = sameValue(v, c.value);
            }
            if (!match)
                break;
        }
        if (match) {
            scrollTo(pos);
            return true;
        }
    }
    return false;
}

} // namespace platform::db
