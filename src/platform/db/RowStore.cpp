#include "platform/db/RowStore.h"

#include <QDateTime>

#include <bit>

namespace platform::db::detail {

namespace {

// Copies n UTF-16 units into out as bytes; answers whether every one was Latin-1 (when
// not, out holds nothing useful).
bool narrow(const char16_t* src, qsizetype n, char* out)
{
    // One pass without an early exit, which the compiler turns into vector instructions.
    char16_t widest = 0;
    for (qsizetype i = 0; i < n; ++i) {
        widest |= src[i];
        out[i] = char(src[i]);
    }
    return widest < 0x100;
}

} // namespace

void RowStore::reset(int slotCount)
{
    m_slots = slotCount;
    m_rows = 0;
    m_blocks.clear();
    m_chunks.clear();
    m_chunkUsed = kChunk;
    m_boxed.clear();
    m_freeBoxed.clear();
    m_intern.assign(size_t(slotCount), Intern{});
}

int RowStore::appendRowForReading()
{
    const int row = m_rows;
    if ((row & kBlockMask) == 0 && size_t(row >> kBlockShift) == m_blocks.size()) {
        auto b = std::make_unique<Block>();
        const size_t cells = size_t(m_slots) * kBlockRows;
        // Left uninitialised: a cell is written when its row is appended, so a block
        // costs memory only as far as rows reach into it.
        b->bits.reset(new quint64[cells]);
        b->kinds.reset(new quint8[cells]);
        m_blocks.push_back(std::move(b));
    }
    block(row).flags[row & kBlockMask] = 0;
    ++m_rows;
    return row;
}

int RowStore::appendRow()
{
    const int row = appendRowForReading();
    for (int s = 0; s < m_slots; ++s)
        init(row, s, CellKind::Invalid, 0);
    return row;
}

void RowStore::popRow()
{
    if (m_rows == 0)
        return;
    for (int s = 0; s < m_slots; ++s)
        release(m_rows - 1, s);
    --m_rows;
    if ((m_rows & kBlockMask) == 0)
        m_blocks.resize(size_t(m_rows >> kBlockShift));
}

TextRef RowStore::text(const Cell& c) const
{
    TextRef t;
    if (c.kind != CellKind::Latin1 && c.kind != CellKind::Utf16)
        return t;
    t.size = qsizetype(c.bits >> kLengthShift);
    const quint64 address = c.bits & ((quint64(1) << kLengthShift) - 1);
    if (t.size == 0)
        return t;
    if (c.kind == CellKind::Latin1)
        t.latin1 = at(address);
    else
        t.utf16 = reinterpret_cast<const char16_t*>(at(address));
    return t;
}

QString RowStore::string(const Cell& c) const
{
    const TextRef t = text(c);
    if (t.utf16)
        return QString(reinterpret_cast<const QChar*>(t.utf16), t.size);
    if (t.latin1)
        return QString::fromLatin1(t.latin1, t.size);
    return QString::fromLatin1("", 0); // empty, not null, as the drivers give it
}

QVariant RowStore::value(int row, int slot) const
{
    const Cell c = cell(row, slot);
    switch (c.kind) {
    case CellKind::Invalid: return {};
    case CellKind::Null: return QVariant(QMetaType(int(c.bits)));
    case CellKind::Bool: return QVariant(c.bits != 0);
    case CellKind::Int: return QVariant(int(qint32(c.bits)));
    case CellKind::UInt: return QVariant(uint(c.bits));
    case CellKind::LongLong: return QVariant(qlonglong(c.bits));
    case CellKind::ULongLong: return QVariant(qulonglong(c.bits));
    case CellKind::Double: return QVariant(std::bit_cast<double>(c.bits));
    case CellKind::Date: return QVariant(QDate::fromJulianDay(qint64(c.bits)));
    case CellKind::Time: return QVariant(QTime::fromMSecsSinceStartOfDay(int(c.bits)));
    case CellKind::DateTime: return QVariant(QDateTime(dateOf(c.bits), QTime::fromMSecsSinceStartOfDay(msecsOf(c.bits))));
    case CellKind::Latin1:
    case CellKind::Utf16: return QVariant(string(c));
    case CellKind::Boxed: return m_boxed[size_t(c.bits)];
    }
    return {};
}

void RowStore::release(int row, int slot)
{
    Block& b = block(row);
    const size_t i = index(row, slot);
    if (CellKind(b.kinds[i]) == CellKind::Boxed) {
        m_boxed[size_t(b.bits[i])] = QVariant();
        m_freeBoxed.push_back(quint32(b.bits[i]));
    }
    b.kinds[i] = quint8(CellKind::Invalid);
}

void RowStore::put(int row, int slot, CellKind k, quint64 bits)
{
    Block& b = block(row);
    const size_t i = index(row, slot);
    if (CellKind(b.kinds[i]) == CellKind::Boxed)
        release(row, slot);
    b.kinds[i] = quint8(k);
    b.bits[i] = bits;
}

void RowStore::putBoxed(int row, int slot, const QVariant& v)
{
    Block& b = block(row);
    const size_t i = index(row, slot);
    if (CellKind(b.kinds[i]) == CellKind::Boxed) {
        m_boxed[size_t(b.bits[i])] = v;
        return;
    }
    quint32 at = 0;
    if (!m_freeBoxed.empty()) {
        at = m_freeBoxed.back();
        m_freeBoxed.pop_back();
        m_boxed[at] = v;
    } else {
        at = quint32(m_boxed.size());
        m_boxed.push_back(v);
    }
    b.kinds[i] = quint8(CellKind::Boxed);
    b.bits[i] = at;
}

void RowStore::newChunk()
{
    // Left uninitialised for the same reason as the blocks.
    m_chunks.emplace_back(new char[size_t(kChunk)]);
    m_chunkUsed = 0;
}

void RowStore::putText(int row, int slot, const QString& s)
{
    const qsizetype n = s.size();
    const char16_t* src = reinterpret_cast<const char16_t*>(s.constData());
    quint64 address = 0;
    // A short text seen lately in this column is shared rather than stored again.
    Intern& in = m_intern[size_t(slot)];
    if (n <= kInternMax && n > 0 && !in.off) {
        char buf[kInternMax];
        if (narrow(src, n, buf)) {
            quint32 h = 2166136261u; // FNV-1a: cheap for texts this short
            for (qsizetype i = 0; i < n; ++i)
                h = (h ^ uchar(buf[i])) * 16777619u;
            quint64* way = &in.bits[(h ^ (h >> 16)) & (kInternWays - 1)];
            ++in.tries;
            const quint64 cached = *way;
            if (cached != 0 && qsizetype(cached >> kLengthShift) == n
                && std::memcmp(at(cached & ((quint64(1) << kLengthShift) - 1)), buf, size_t(n)) == 0) {
                ++in.hits;
                init(row, slot, CellKind::Latin1, cached);
                return;
            }
            if (in.tries >= 1024 && in.hits < in.tries / 8)
                in.off = true;
            char* out = reserve(n, 1, address);
            std::memcpy(out, buf, size_t(n));
            *way = (quint64(n) << kLengthShift) | address;
            init(row, slot, CellKind::Latin1, *way);
            return;
        }
    }
    // Narrowed while looking for a character beyond Latin-1; stored wide when one is found.
    char* out = reserve(n, 1, address);
    if (narrow(src, n, out)) {
        init(row, slot, CellKind::Latin1, (quint64(n) << kLengthShift) | address);
        return;
    }
    m_chunkUsed -= n; // the narrow copy is given back (it was the last thing reserved)
    out = reserve(n * 2, 2, address);
    std::memcpy(out, src, size_t(n) * 2);
    init(row, slot, CellKind::Utf16, (quint64(n) << kLengthShift) | address);
}

void RowStore::setDate(int row, int slot, QDate d)
{
    if (d.isValid())
        init(row, slot, CellKind::Date, quint64(d.toJulianDay()));
    else
        init(row, slot, CellKind::Invalid, 0);
}

void RowStore::setDateTime(int row, int slot, QDate d, int msecsOfDay)
{
    if (!d.isValid())
        init(row, slot, CellKind::Invalid, 0);
    else
        init(row, slot, CellKind::DateTime, (quint64(d.toJulianDay()) << kDateTimeShift) | quint64(msecsOfDay));
}

bool RowStore::putPlain(int row, int slot, const QVariant& v)
{
    // The type and null flag are read where QVariant keeps them: this runs for every
    // value a query answers.
    const int id = typeIdOf(v);
    if (id == QMetaType::UnknownType) {
        init(row, slot, CellKind::Invalid, 0);
        return true;
    }
    if (v.data_ptr().is_null) {
        init(row, slot, CellKind::Null, quint64(id));
        return true;
    }
    const void* data = v.constData();
    switch (id) {
    case QMetaType::QString: {
        const QString* s = static_cast<const QString*>(data);
        if (s->size() > kMaxArenaText)
            return false;
        putText(row, slot, *s);
        return true;
    }
    case QMetaType::LongLong: init(row, slot, CellKind::LongLong, quint64(*static_cast<const qlonglong*>(data))); return true;
    case QMetaType::Int: init(row, slot, CellKind::Int, quint64(quint32(*static_cast<const int*>(data)))); return true;
    case QMetaType::Double: init(row, slot, CellKind::Double, std::bit_cast<quint64>(*static_cast<const double*>(data))); return true;
    case QMetaType::Bool: init(row, slot, CellKind::Bool, *static_cast<const bool*>(data) ? 1 : 0); return true;
    case QMetaType::UInt: init(row, slot, CellKind::UInt, *static_cast<const uint*>(data)); return true;
    case QMetaType::ULongLong: init(row, slot, CellKind::ULongLong, *static_cast<const qulonglong*>(data)); return true;
    case QMetaType::QDate: {
        const QDate* d = static_cast<const QDate*>(data);
        if (!d->isValid())
            return false;
        init(row, slot, CellKind::Date, quint64(d->toJulianDay()));
        return true;
    }
    case QMetaType::QTime: {
        const QTime* t = static_cast<const QTime*>(data);
        if (!t->isValid())
            return false;
        init(row, slot, CellKind::Time, quint64(t->msecsSinceStartOfDay()));
        return true;
    }
    case QMetaType::QDateTime: {
        // Only local date-times are kept as numbers; others keep their zone beside.
        const QDateTime* dt = static_cast<const QDateTime*>(data);
        if (!dt->isValid() || dt->timeSpec() != Qt::LocalTime)
            return false;
        init(row, slot, CellKind::DateTime,
             (quint64(dt->date().toJulianDay()) << kDateTimeShift) | quint64(dt->time().msecsSinceStartOfDay()));
        return true;
    }
    default: return false;
    }
}

void RowStore::setValue(int row, int slot, const QVariant& v)
{
    release(row, slot);
    if (!putPlain(row, slot, v))
        putBoxed(row, slot, v);
}

QVector<QVariant> RowStore::rowValues(int row) const
{
    QVector<QVariant> out(m_slots);
    for (int s = 0; s < m_slots; ++s)
        out[s] = value(row, s);
    return out;
}

void RowStore::setRowValues(int row, const QVector<QVariant>& values)
{
    for (int s = 0; s < m_slots && s < values.size(); ++s)
        setValue(row, s, values[s]);
}

void RowStore::compact(const std::vector<int>& map, int kept)
{
    for (int r = 0; r < m_rows; ++r) {
        const int to = map[size_t(r)];
        if (to < 0) {
            for (int s = 0; s < m_slots; ++s)
                release(r, s);
            continue;
        }
        if (to == r)
            continue;
        Block& from = block(r);
        Block& into = block(to);
        for (int s = 0; s < m_slots; ++s) {
            into.kinds[index(to, s)] = from.kinds[index(r, s)];
            into.bits[index(to, s)] = from.bits[index(r, s)];
            from.kinds[index(r, s)] = quint8(CellKind::Invalid); // what it held beside moved too
        }
        into.flags[to & kBlockMask] = from.flags[r & kBlockMask];
    }
    m_rows = kept;
    m_blocks.resize(size_t((kept + kBlockRows - 1) >> kBlockShift));
}

} // namespace platform::db::detail
