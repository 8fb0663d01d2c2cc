#pragma once
// The rows of a DataSet, stored compactly (part of the dataset layer, not used elsewhere).
//
// Each row has one cell per slot (a field held per row). A cell is a kind byte and eight
// bytes: numbers, dates, times and local date-times in place; texts of up to kMaxArenaText
// characters in a text arena, one byte per character when they are Latin-1 and two
// otherwise, short texts repeated in a column shared; anything else (pictures, long memos,
// values of uncommon types) as a QVariant beside. Rows live in blocks of 256 per slot
// column, so a large open never moves what it already read, memory grows a block at a
// time, and a column of consecutive rows is contiguous for filters and sorts.
// Values come back as the same QVariant (type included) that was stored.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstring>
#include <memory>
#include <vector>

namespace platform::db::detail {

enum class CellKind : quint8 {
    Invalid,   // QVariant()
    Null,      // a null of a type; bits: the type's id
    Bool,
    Int,
    UInt,
    LongLong,
    ULongLong,
    Double,
    Date,      // bits: Julian day
    Time,      // bits: milliseconds since midnight
    DateTime,  // local date-time; bits: Julian day << 27 | milliseconds since midnight
    Latin1,    // bits: length << 40 | arena address
    Utf16,     // likewise, two bytes per character
    Boxed,     // bits: index of the QVariant beside
};

// A value's type id (UnknownType when invalid), without calling into QtCore.
inline int typeIdOf(const QVariant& v)
{
    const QtPrivate::QMetaTypeInterface* iface = v.data_ptr().typeInterface();
    if (!iface)
        return QMetaType::UnknownType;
    const int id = iface->typeId.loadRelaxed();
    return id ? id : QMetaType(iface).id();
}

struct Cell {
    CellKind kind = CellKind::Invalid;
    quint64 bits = 0;
};

// A text read in place: exactly one of latin1 and utf16 is set (both null for an empty text).
struct TextRef {
    const char* latin1 = nullptr;
    const char16_t* utf16 = nullptr;
    qsizetype size = 0;
};

class RowStore {
public:
    static constexpr int kMaxArenaText = 2048;
    static constexpr int kDateTimeShift = 27;

    RowStore() = default;
    RowStore(RowStore&&) noexcept = default;
    RowStore& operator=(RowStore&&) noexcept = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // Forgets every row; rows appended afterwards have this many cells.
    void reset(int slotCount);
    int rows() const { return m_rows; }
    int slotCount() const { return m_slots; }

    int appendRow(); // every cell invalid, status 0, not gone
    // A row whose every cell the caller writes at once with read(), readDate() or
    // readDateTime() (reading a query: nothing is there to be released).
    int appendRowForReading();
    void read(int row, int slot, const QVariant& v)
    {
        if (putPlain(row, slot, v))
            return;
        init(row, slot, CellKind::Invalid, 0);
        putBoxed(row, slot, v);
    }
    void readInvalid(int row, int slot) { init(row, slot, CellKind::Invalid, 0); }
    void readDate(int row, int slot, qint64 julianDay) { init(row, slot, CellKind::Date, quint64(julianDay)); }
    void readDateTime(int row, int slot, qint64 julianDay, int msecsOfDay)
    {
        init(row, slot, CellKind::DateTime, (quint64(julianDay) << kDateTimeShift) | quint64(msecsOfDay));
    }
    void popRow();

    Cell cell(int row, int slot) const
    {
        const Block& b = block(row);
        const size_t i = index(row, slot);
        return Cell{CellKind(b.kinds[i]), b.bits[i]};
    }
    CellKind kind(int row, int slot) const { return CellKind(block(row).kinds[index(row, slot)]); }
    TextRef text(const Cell& c) const;
    QString string(const Cell& c) const; // a text cell as a QString
    QVariant value(int row, int slot) const;
    void setValue(int row, int slot, const QVariant& v);
    void setDate(int row, int slot, QDate d);
    void setDateTime(int row, int slot, QDate d, int msecsOfDay);
    void setTime(int row, int slot, int msecsOfDay) { put(row, slot, CellKind::Time, quint64(msecsOfDay)); }
    void setBool(int row, int slot, bool b) { put(row, slot, CellKind::Bool, b ? 1 : 0); }

    QVector<QVariant> rowValues(int row) const;
    void setRowValues(int row, const QVector<QVariant>& values);

    // Row flags: the change status (0..3, RowStatus of the dataset) and the "gone" mark.
    quint8 status(int row) const { return block(row).flags[row & kBlockMask] & kStatusMask; }
    void setStatus(int row, quint8 s)
    {
        quint8& f = block(row).flags[row & kBlockMask];
        f = quint8((f & ~kStatusMask) | s);
    }
    bool gone(int row) const { return block(row).flags[row & kBlockMask] & kGone; }
    void setGone(int row) { block(row).flags[row & kBlockMask] |= kGone; }

    // Keeps the rows whose map entry is not -1, moved to that entry (entries increase).
    void compact(const std::vector<int>& map, int kept);

    static qint64 dateTimeKey(quint64 bits) { return qint64(bits); } // orders like the date-time
    static QDate dateOf(quint64 bits) { return QDate::fromJulianDay(qint64(bits) >> kDateTimeShift); }
    static int msecsOf(quint64 bits) { return int(bits & ((quint64(1) << kDateTimeShift) - 1)); }

private:
    static constexpr int kBlockShift = 8;
    static constexpr int kBlockRows = 1 << kBlockShift;
    static constexpr int kBlockMask = kBlockRows - 1;
    static constexpr quint8 kStatusMask = 0x0F;
    static constexpr quint8 kGone = 0x10;
    static constexpr int kChunkShift = 18; // 256 KB of text per arena chunk
    static constexpr qsizetype kChunk = qsizetype(1) << kChunkShift;
    static constexpr int kLengthShift = 40;
    static constexpr int kInternMax = 24;  // longest text shared when repeated
    static constexpr int kInternWays = 64;

    struct Block {
        std::unique_ptr<quint64[]> bits;  // slot-major: slot * kBlockRows + row in block
        std::unique_ptr<quint8[]> kinds;
        quint8 flags[kBlockRows];
    };
    // A small cache of a column's recent short texts, dropped when they rarely repeat.
    struct Intern {
        quint64 bits[kInternWays] = {};
        quint32 tries = 0;
        quint32 hits = 0;
        bool off = false;
    };

    Block& block(int row) { return *m_blocks[size_t(row >> kBlockShift)]; }
    const Block& block(int row) const { return *m_blocks[size_t(row >> kBlockShift)]; }
    static size_t index(int row, int slot) { return size_t(slot) * kBlockRows + size_t(row & kBlockMask); }
    void put(int row, int slot, CellKind k, quint64 bits);
    void init(int row, int slot, CellKind k, quint64 bits)
    {
        Block& b = block(row);
        const size_t i = index(row, slot);
        b.kinds[i] = quint8(k);
        b.bits[i] = bits;
    }
    bool putPlain(int row, int slot, const QVariant& v); // false: it goes beside
    void putText(int row, int slot, const QString& s);
    void putBoxed(int row, int slot, const QVariant& v);
    void release(int row, int slot); // frees what a cell holds beside
    char* reserve(qsizetype bytes, qsizetype align, quint64& address)
    {
        m_chunkUsed = (m_chunkUsed + align - 1) & ~(align - 1);
        // Also before the first chunk, when the first text held is empty.
        if (m_chunkUsed + bytes > kChunk || m_chunks.empty())
            newChunk();
        address = (quint64(m_chunks.size() - 1) << kChunkShift) | quint64(m_chunkUsed);
        char* out = m_chunks.back().get() + m_chunkUsed;
        m_chunkUsed += bytes;
        return out;
    }
    void newChunk();
    const char* at(quint64 address) const
    {
        return m_chunks[size_t(address >> kChunkShift)].get() + (address & (kChunk - 1));
    }

    int m_slots = 0;
    int m_rows = 0;
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    qsizetype m_chunkUsed = kChunk;
    std::vector<QVariant> m_boxed;
    std::vector<quint32> m_freeBoxed;
    std::vector<Intern> m_intern;
};

} // namespace platform::db::detail
