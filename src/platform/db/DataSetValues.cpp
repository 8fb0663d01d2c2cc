// DataSet: values in and out, their conversion and the texts they are shown as.
#include "platform/db/DataSet.h"

#include "platform/db/DataSetInternal.h"
#include "platform/db/IsoText.h"

#include <array>

namespace platform::db {

using namespace detail;

namespace {

// Folding of the Latin letters the users type; other characters fall back to Unicode data.
char16_t foldSlow(char16_t u)
{
    // In ASCII the capitals stand 32 below the small letters: 'A' is 65 and 'a' is 97.
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
    static const char* const latin1 = // U+00C0 .. U+00FF
        "aaaaaaaceeeeiiii"
        "dnooooo*ouuuuyts"
        "aaaaaaaceeeeiiii"
        "dnooooo/ouuuuyty";
    // The string is indexed from U+00C0: É is U+00C9, so index 9, which holds 'e'.
    if (u >= 0xC0 && u <= 0xFF)
        return char16_t(latin1[u - 0xC0]);
    const QChar c(u);
    // Taking only the first unit of the decomposition drops the accent: U+0101 splits into 'a' and
    // a combining macron, and 'a' is kept.
    const QString d = c.decomposition();
    const QChar base = d.isEmpty() ? c : d.at(0);
    return base.toCaseFolded().unicode();
}

} // namespace

const char16_t* detail::latin1Folds()
{
    // Built once, on the first call. It must use foldSlow(), since foldUnit() reads this same
    // table.
    static const auto table = [] {
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = foldSlow(char16_t(i));
        return t;
    }();
    return table.data();
}

char16_t detail::foldUnit(char16_t c)
{
    return c < 0x100 ? latin1Folds()[c] : foldSlow(c);
}

// One unit in gives one unit out, so a position found in the folded text is also valid in the
// original text.
QString foldText(const QString& text)
{
    QString out(text.size(), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (const QChar c : text)
        *o++ = foldUnit(c.unicode());
    return out;
}

// A date or time that cannot be read becomes null here, without an error, while convertIn() throws
// for the same input.
QVariant detail::readConvert(FieldType t, const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (t) {
    case FieldType::Date: {
        const QDate d = Database::toDate(v);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::DateTime: {
        const QDateTime d = Database::toDateTime(v);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Time: {
        if (v.typeId() == QMetaType::QTime)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().time();
        // Cutting to 8 characters drops fractions of a second: "14:30:15.250" is read as 14:30:15.
        // A text such as "14:30" fails this form and is read by the next one.
        QTime tm = QTime::fromString(v.toString().left(8), QStringLiteral("HH:mm:ss"));
        if (!tm.isValid())
            tm = QTime::fromString(v.toString().left(5), QStringLiteral("HH:mm"));
        return tm.isValid() ? QVariant(tm) : QVariant();
    }
    case FieldType::Boolean:
        // Text other than "1" or "true" counts as false and raises no error.
        if (v.typeId() == QMetaType::QString)
            return v.toString() == QLatin1String("1") || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        return v.toBool();
    default: return v;
    }
}

// Splits the format into a prefix, a number mask and a suffix. For "R$ #,##0.00" the prefix is "R$
// ", the mask "#,##0.00" and the suffix empty, so 1234.5 comes out as "R$ 1.234,50".
QString detail::formatNumber(double v, const QString& fmt)
{
    int start = 0;
    while (start < fmt.size() && fmt[start] != QLatin1Char('#') && fmt[start] != QLatin1Char('0'))
        ++start;
    int end = start;
    while (end < fmt.size() && QStringLiteral("#0,.").contains(fmt[end]))
        ++end;
    const QString prefix = fmt.left(start);
    const QString body = fmt.mid(start, end - start);
    const QString suffix = fmt.mid(end);
    // A percent sign in the suffix scales the value: 0.125 with "0.0%" gives "12,5%".
    if (suffix.contains(QLatin1Char('%')))
        v *= 100.0;
    const int dot = body.indexOf(QLatin1Char('.'));
    int decimals = 0;
    int minDecimals = 0;
    if (dot >= 0) {
        const QString frac = body.mid(dot + 1);
        decimals = int(frac.size());
        // The mask's length after the dot is the most decimals shown, and its zeros are the
        // fewest.
        minDecimals = int(frac.count(QLatin1Char('0')));
    }
    QLocale l = brLocale();
    // A comma anywhere in the mask turns grouping on; its position does not matter. The options
    // are set on a copy, as brLocale() is shared.
    l.setNumberOptions(body.contains(QLatin1Char(',')) ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString text = l.toString(v, 'f', decimals);
    // Removes only the zeros that stand for '#'. With "0.0#", 3 is written "3,00" and cut to
    // "3,0"; with "#.##" both zeros go, and then the bare comma too.
    if (decimals > minDecimals) {
        int trim = 0;
        while (trim < decimals - minDecimals && text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
            ++trim;
        }
        if (trim == decimals && text.endsWith(l.decimalPoint()))
            text.chop(l.decimalPoint().size());
    }
    return prefix + text + suffix;
}

// --- reading values ------------------------------------------------------------

QVariant DataSet::rowValue(int ri, int f) const
{
    // ri is a store index, not a place in the view. Bad indices give null, so callers may pass on
    // the negative result of a failed fieldIndex().
    if (ri < 0 || f < 0 || f >= fieldCount())
        return {};
    const Field& fd = m_fields[size_t(f)];
    switch (fd.kind) {
    case FieldKind::Data:
    case FieldKind::Internal: return m_store.value(ri, m_slot[f]);
    // Calculated on each read; nothing is stored for the field.
    case FieldKind::Calculated: return fd.calculate ? fd.calculate(Record(*this, ri)) : QVariant();
    case FieldKind::Lookup: return lookupValue(fd, ri);
    }
    return {};
}

// Finds the store row whose field has the given key, or -1. The first search on a field builds a
// map of its key texts; later searches reuse it until m_version changes, so code that alters
// values or rows must raise m_version.
int DataSet::findRow(int field, const QVariant& key) const
{
    if (m_lookupCacheVersion != m_version) {
        m_lookupCache.clear();
        m_lookupCacheVersion = m_version;
    }
    auto it = m_lookupCache.find(field);
    if (it == m_lookupCache.end()) {
        QHash<QString, int> map;
        map.reserve(m_store.rows());
        // Goes over the store and not m_view, so the result does not depend on the order or place
        // of rows in the view.
        for (int i = 0; i < m_store.rows(); ++i) {
            if (hidden(i))
                continue;
            const QVariant v = rowValue(i, field);
            // With duplicate keys the first store row wins. Keys are matched as text, so the
            // number 5 finds the text "5".
            if (!v.isNull() && !map.contains(v.toString()))
                map.insert(v.toString(), i);
        }
        it = m_lookupCache.insert(field, map);
    }
    return it->value(key.toString(), -1);
}

// Takes the key from this dataset's row, finds it in the lookup dataset and returns the result
// field of the row found. A closed lookup dataset, an unknown field, a null key or a key without a
// match gives null.
QVariant DataSet::lookupValue(const Field& f, int ri) const
{
    const DataSet* l = f.lookupDataSet;
    if (!l || !l->isOpen())
        return {};
    const QVariant key = rowValue(ri, fieldIndex(f.keyField));
    if (key.isNull())
        return {};
    const int lk = l->fieldIndex(f.lookupKeyField);
    const int lr = l->fieldIndex(f.lookupResultField);
    if (lk < 0 || lr < 0)
        return {};
    const int row = l->findRow(lk, key);
    return row < 0 ? QVariant() : l->rowValue(row, lr);
}

QVariant DataSet::value(const QString& field) const
{
    return value(indexOrThrow(field));
}

QVariant DataSet::value(int field) const
{
    requireOpen();
    // Without a current row the answer is null, whereas current() goes through requireRows()
    // first.
    if (m_pos < 0)
        return {};
    return rowValue(m_view[size_t(m_pos)], field);
}

// Here row is a place in m_view and is not checked, so the caller must keep it in range.
QVariant DataSet::value(int row, int field) const
{
    return rowValue(m_view[size_t(row)], field);
}

Record DataSet::current() const
{
    requireRows();
    return Record(*this, m_view[size_t(m_pos)]);
}

// --- shown texts -------------------------------------------------------------------

QString DataSet::formatValue(const Field& f, const QVariant& v) const
{
    if (v.isNull())
        return {};
    switch (f.type) {
    case FieldType::Date:
        return v.toDate().toString(f.displayFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : f.displayFormat);
    case FieldType::DateTime: {
        const QDateTime dt = Database::toDateTime(v);
        if (!f.displayFormat.isEmpty())
            return dt.toString(f.displayFormat);
        // A time of exactly midnight is taken as no time, and the date is shown alone.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case FieldType::Time:
        return v.toTime().toString(f.displayFormat.isEmpty() ? QStringLiteral("HH:mm:ss") : f.displayFormat);
    case FieldType::Float:
        if (!f.displayFormat.isEmpty())
            return formatNumber(v.toDouble(), f.displayFormat);
        {
            QLocale l = brLocale();
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            // Fifteen significant digits hide the binary remainder of a double: 0.1 shows as
            // "0,1", where seventeen would show 0,10000000000000001.
            return l.toString(v.toDouble(), 'g', 15);
        }
    case FieldType::Currency:
        return formatNumber(v.toDouble(), f.displayFormat.isEmpty() ? QStringLiteral("R$ #,##0.00") : f.displayFormat);
    case FieldType::Integer:
        return f.displayFormat.isEmpty() ? QString::number(v.toLongLong()) : formatNumber(v.toDouble(), f.displayFormat);
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case FieldType::Blob: return {};
    case FieldType::String:
    case FieldType::Memo: return v.toString();
    }
    return v.toString();
}

QString DataSet::cellText(int ri, int f) const
{
    const Field& fd = m_fields[size_t(f)];
    const int s = m_slot[f];
    // The shortcuts below serve only stored fields without a display format of their own. They
    // must give the same text as formatValue(), which takes every case they do not handle.
    if (s >= 0 && fd.displayFormat.isEmpty()) {
        // Dates and date-times in the default forms are written from the stored numbers:
        // a local QDateTime would cost a time-zone lookup per cell.
        const Cell c = m_store.cell(ri, s);
        // Room for the longest form: 10 units of date, a space and 8 of time.
        char16_t buf[19];
        if (fd.type == FieldType::Date && c.kind == CellKind::Date
            && iso::writeDate(buf, QDate::fromJulianDay(qint64(c.bits))))
            return QString(reinterpret_cast<const QChar*>(buf), 10);
        if (fd.type == FieldType::DateTime && c.kind == CellKind::DateTime
            && iso::writeDate(buf, RowStore::dateOf(c.bits))) {
            const int ms = RowStore::msecsOf(c.bits);
            // The same midnight rule as in formatValue().
            if (ms == 0)
                return QString(reinterpret_cast<const QChar*>(buf), 10);
            buf[10] = u' ';
            iso::writeTime(buf + 11, ms);
            return QString(reinterpret_cast<const QChar*>(buf), 19);
        }
        if (isTextType(fd.type) && (c.kind == CellKind::Latin1 || c.kind == CellKind::Utf16))
            return m_store.string(c);
    }
    return formatValue(fd, rowValue(ri, f));
}

QString DataSet::displayText(int row, int field) const
{
    // A field or row out of range gives an empty text, unlike value(row, field), which does not
    // check the row.
    if (field < 0 || field >= fieldCount() || row < 0 || row >= int(m_view.size()))
        return {};
    return cellText(m_view[size_t(row)], field);
}

QString DataSet::displayText(const QString& field) const
{
    const int f = indexOrThrow(field);
    return m_pos < 0 ? QString() : displayText(m_pos, f);
}

QVariant DataSet::originalValue(const QString& field) const
{
    const int f = indexOrThrow(field);
    requireRows();
    const int ri = m_view[size_t(m_pos)];
    // A field without a slot has no stored original, so its present value is given.
    if (m_slot[f] < 0)
        return rowValue(ri, f);
    if (statusOf(ri) == RowStatus::Inserted)
        return {};
    const QVector<QVariant>* original = originalOf(ri);
    // The oldest value known wins: the change log, then the backup of the open edit, then the
    // store. If a field went from 10 to a posted 12 and is now being edited to 15, the answer is
    // 10.
    const QVariant v = original ? (*original)[m_slot[f]]
        : (ri == m_editRow && !m_editBackup.isEmpty()) ? m_editBackup[m_slot[f]]
                                                        : m_store.value(ri, m_slot[f]);
    return needsReadConversion(m_fields[size_t(f)].type) ? readConvert(m_fields[size_t(f)].type, v) : v;
}

RowStatus DataSet::rowStatus(int row) const
{
    return statusOf(m_view[size_t(row)]);
}

// --- values in -------------------------------------------------------------------

QString textTooLongMessage(const QString& fieldTitle, int maxLength, int length)
{
    return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres (o texto tem %3).")
        .arg(fieldTitle)
        .arg(maxLength)
        .arg(length);
}

// Turns a value from outside into the field's type, or throws an error naming the field. Callers
// convert before they write, so a refused value leaves the store as it was.
QVariant DataSet::convertIn(const Field& f, const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    const bool isText = v.typeId() == QMetaType::QString;
    // Blank text clears a field that is not text; a String or Memo keeps its spaces.
    if (isText && !isTextType(f.type) && v.toString().trimmed().isEmpty())
        return {};
    auto invalid = [&]() {
        return Error(QStringLiteral("\"%1\" não é um valor válido para o campo \"%2\".").arg(v.toString(), fieldTitle(f)));
    };
    switch (f.type) {
    case FieldType::String: {
        QString s = v.toString();
        // An empty String is stored as null, while an empty Memo stays an empty text.
        if (s.isEmpty())
            return {};
        // Never cut: a longer text (a paste, an import) is refused with the field's name.
        if (f.size > 0 && s.size() > f.size)
            throw Error(textTooLongMessage(fieldTitle(f), f.size, int(s.size())));
        return s;
    }
    case FieldType::Memo: return v.toString();
    case FieldType::Integer: {
        bool ok = false;
        const qlonglong n = isText ? brLocale().toLongLong(v.toString().trimmed(), &ok) : v.toLongLong(&ok);
        if (!ok)
            throw invalid();
        return n;
    }
    case FieldType::Float:
    case FieldType::Currency: {
        bool ok = false;
        double d = 0;
        if (isText) {
            const QString t = v.toString().trimmed();
            // The Brazilian reading comes first, so "1.234" is 1234. "12.5" is not valid grouping
            // there, so it falls to the C locale and gives 12.5.
            d = brLocale().toDouble(t, &ok);
            if (!ok)
                d = QLocale::c().toDouble(t, &ok);
        } else {
            d = v.toDouble(&ok);
        }
        if (!ok)
            throw invalid();
        return d;
    }
    case FieldType::Boolean:
        if (isText)
            return v.toString() == QLatin1String("1") || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        return v.toBool();
    case FieldType::Date: {
        QDate d;
        if (isText) {
            // Day before month is tried first: "03/04/2024" is 3 April. Other forms are left to
            // Database::toDate().
            d = QDate::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                d = Database::toDate(v);
        } else {
            d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        }
        if (!d.isValid())
            throw invalid();
        return d;
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (isText) {
            const QString t = v.toString().trimmed();
            dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            if (!dt.isValid())
                dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm"));
            // A date alone is accepted as the start of that day, which startOfDay() finds even
            // where a clock change skips midnight.
            if (!dt.isValid()) {
                const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
                if (d.isValid())
                    dt = d.startOfDay();
            }
            if (!dt.isValid())
                dt = Database::toDateTime(v);
        } else {
            dt = Database::toDateTime(v);
        }
        if (!dt.isValid())
            throw invalid();
        return dt;
    }
    case FieldType::Time: {
        // readConvert() reports an unreadable time as null; here that becomes an error, since an
        // empty input has already returned.
        const QVariant t = readConvert(FieldType::Time, v);
        if (t.isNull())
            throw invalid();
        return t;
    }
    case FieldType::Blob: return v.toByteArray();
    }
    return v;
}

void DataSet::setValue(const QString& field, const QVariant& value)
{
    setValue(indexOrThrow(field), value);
}

void DataSet::setValue(int field, const QVariant& value)
{
    requireOpen();
    const Field& f = m_fields[size_t(field)];
    if (f.kind == FieldKind::Calculated || f.kind == FieldKind::Lookup)
        throw Error(QStringLiteral("O campo \"%1\" não pode ser alterado.").arg(fieldTitle(f)));
    // While browsing, an internal field can be set without opening an edit, leaving m_modified and
    // the row's status alone. During an edit it takes the ordinary path below and counts as a
    // modification.
    if (f.kind == FieldKind::Internal && !isEditing()) {
        requireRows();
        setInternalValue(m_pos, field, value);
        return;
    }
    requireEditing();
    if (f.readOnly)
        throw Error(QStringLiteral("O campo \"%1\" não pode ser alterado.").arg(fieldTitle(f)));
    // convertIn() runs before the store is written, so if it throws, m_modified and m_version also
    // stay as they were.
    m_store.setValue(m_editRow, m_slot[field], convertIn(f, value));
    m_modified = true;
    ++m_version;
    emit rowChanged(m_pos);
}

// Replaces the value a field is held to have been read with, without opening an edit or changing
// the row's status. A value the user has changed since is left in the store.
void DataSet::setStoredValue(const QString& name, const QVariant& value)
{
    requireRows();
    const int field = fieldIndex(name);
    if (field < 0)
        throw Error(QStringLiteral("O campo \"%1\" não existe.").arg(name));
    const Field& f = m_fields[size_t(field)];
    const int ri = isEditing() ? m_editRow : m_view[size_t(m_pos)];
    const int slot = m_slot[field];
    const QVariant v = convertIn(f, value);
    // The value as read: the change log and the edit's backup compare with it.
    const auto change = m_changes.find(ri);
    // True when the open edit has already changed this field.
    const bool editado = isEditing() && !sameValue(m_store.value(ri, slot), m_editBackup.value(slot));
    if (change != m_changes.end() && !change->second.original.isEmpty()) {
        // Tested before the original is overwritten, or the posted change could no longer be
        // recognised. Outside an edit, with original 10, posted 12 and a new value of 11, the
        // original becomes 11 and the store keeps 12.
        const bool alterado = !sameValue(m_store.value(ri, slot), change->second.original[slot]);
        change->second.original[slot] = v;
        if (!alterado && !editado)
            m_store.setValue(ri, slot, v);
    } else if (!editado) {
        m_store.setValue(ri, slot, v);
    }
    if (isEditing())
        m_editBackup[slot] = v;
    ++m_version;
    emit rowChanged(m_pos);
}

// Writes to the store without touching the change log or the row's status, so the new value is not
// something to post. row is a place in m_view and must be in range.
void DataSet::setInternalValue(int row, int field, const QVariant& value)
{
    const Field& f = m_fields[size_t(field)];
    if (f.kind != FieldKind::Internal)
        throw Error(QStringLiteral("O campo \"%1\" não é um campo interno.").arg(fieldTitle(f)));
    m_store.setValue(m_view[size_t(row)], m_slot[field], convertIn(f, value));
    ++m_version;
    emit rowChanged(row);
}

void DataSet::setInternalValueAll(int field, const QVariant& value)
{
    const Field& f = m_fields[size_t(field)];
    if (f.kind != FieldKind::Internal)
        throw Error(QStringLiteral("O campo \"%1\" não é um campo interno.").arg(fieldTitle(f)));
    // Converted once, before the loop, so an invalid value throws with no row written.
    const QVariant v = convertIn(f, value);
    // Only rows in the view are set; other store rows keep their values.
    for (int ri : m_view)
        m_store.setValue(ri, m_slot[field], v);
    ++m_version;
    // One reset stands for all the rows, in place of a rowChanged for each. The current row is
    // announced again after it, though m_pos has not moved.
    emit aboutToReset();
    emit resetDone();
    emit currentChanged(m_pos);
}

} // namespace platform::db
