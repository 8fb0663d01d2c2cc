#include "platform/db/RowStore.h"

#include <QDateTime>
#include <QHashFunctions>

#include <bit>

namespace platform::db::detail {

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

int RowStore::appendRow()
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
    Block& b = block(row);
    for (int s = 0; s < m_slots; ++s) {
        b.kinds[index(row, s)] = quint8(CellKind::Invalid);
        b.bits[index(row, s)] = 0;
    }
    b.flags[row & kBlockMask] = 0;
    ++m_rows;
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

char* RowStore::reserve(qsizetype bytes, qsizetype align, quint64& address)
{
    m_chunkUsed = (m_chunkUsed + align - 1) & ~(align - 1);
    if (m_chunkUsed + bytes > kChunk) {
        // Left uninitialised for the same reason as the blocks.
        m_chunks.emplace_back(new char[size_t(kChunk)]);
        m_chunkUsed = 0;
    }
    address = (quint64(m_chunks.size() - 1) << kChunkShift) | quint64(m_chunkUsed);
    char* out = m_chunks.back().get() + m_chunkUsed;
    m_chunkUsed += bytes;
    return out;
}

void RowStore::putText(int row, int slot, const QString& s)
{
    const qsizetype n = s.size();
    const char16_t* src = reinterpret_cast<const char16_t*>(s.constData());
    char16_t widest = 0;
    for (qsizetype i = 0; i < n; ++i)
        widest |= src[i];
    quint64 address = 0;
    if (widest >= 0x100) {
        char* out = reserve(n * 2, 2, address);
        std::memcpy(out, src, size_t(n) * 2);
        put(row, slot, CellKind::Utf16, (quint64(n) << kLengthShift) | address);
        return;
    }
    // A short text seen lately in this column is shared rather than stored again.
    Intern& in = m_intern[size_t(slot)];
    quint64* way = nullptr;
    if (n <= kInternMax && !in.off) {
        char buf[kInternMax];
        for (qsizetype i = 0; i < n; ++i)
            buf[i] = char(src[i]);
        way = &in.bits[qHash(QByteArrayView(buf, n)) & (kInternWays - 1)];
        ++in.tries;
        const quint64 cached = *way;
        if (cached != 0 && qsizetype(cached >> kLengthShift) == n
            && std::memcmp(at(cached & ((quint64(1) << kLengthShift) - 1)), buf, size_t(n)) == 0) {
            ++in.hits;
            put(row, slot, CellKind::Latin1, cached);
            return;
        }
        if (in.tries >= 1024 && in.hits < in.tries / 8)
            in.off = true;
    }
    char* out = reserve(n, 1, address);
    for (qsizetype i = 0; i < n; ++i)
        out[i] = char(src[i]);
    const quint64 bits = (quint64(n) << kLengthShift) | address;
    if (way && n > 0)
        *way = bits;
    put(row, slot, CellKind::Latin1, bits);
}

void RowStore::setDate(int row, int slot, QDate d)
{
    if (d.isValid())
        put(row, slot, CellKind::Date, quint64(d.toJulianDay()));
    else
        put(row, slot, CellKind::Invalid, 0);
}

void RowStore::setDateTime(int row, int slot, QDate d, int msecsOfDay)
{
    if (!d.isValid())
        put(row, slot, CellKind::Invalid, 0);
    else
        put(row, slot, CellKind::DateTime, (quint64(d.toJulianDay()) << kDateTimeShift) | quint64(msecsOfDay));
}

void RowStore::setValue(int row, int slot, const QVariant& v)
{
    if (!v.isValid()) {
        put(row, slot, CellKind::Invalid, 0);
        return;
    }
    if (v.isNull()) {
        put(row, slot, CellKind::Null, quint64(v.typeId()));
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: put(row, slot, CellKind::Bool, v.toBool() ? 1 : 0); return;
    case QMetaType::Int: put(row, slot, CellKind::Int, quint64(quint32(v.toInt()))); return;
    case QMetaType::UInt: put(row, slot, CellKind::UInt, v.toUInt()); return;
    case QMetaType::LongLong: put(row, slot, CellKind::LongLong, quint64(v.toLongLong())); return;
    case QMetaType::ULongLong: put(row, slot, CellKind::ULongLong, v.toULongLong()); return;
    case QMetaType::Double: put(row, slot, CellKind::Double, std::bit_cast<quint64>(v.toDouble())); return;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (d.isValid()) {
            put(row, slot, CellKind::Date, quint64(d.toJulianDay()));
            return;
        }
        break;
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        if (t.isValid()) {
            put(row, slot, CellKind::Time, quint64(t.msecsSinceStartOfDay()));
            return;
        }
        break;
    }
    case QMetaType::QDateTime: {
        // Only local date-times are kept as numbers; others keep their zone beside.
        const QDateTime* dt = static_cast<const QDateTime*>(v.constData());
        if (dt->isValid() && dt->timeSpec() == Qt::LocalTime) {
            setDateTime(row, slot, dt->date(), dt->time().msecsSinceStartOfDay());
            return;
        }
        break;
    }
    case QMetaType::QString: {
        const QString* s = static_cast<const QString*>(v.constData());
        if (s->size() <= kMaxArenaText) {
            putText(row, slot, *s);
            return;
        }
        break;
    }
    default: break;
    }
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
