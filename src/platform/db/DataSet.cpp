#include "platform/db/DataSet.h"

#include <QLocale>
#include <QSqlField>

#include <algorithm>

namespace platform::db {

namespace {

const QLocale& brLocale()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// Folding of the Latin letters the users type; other characters fall back to Unicode data.
QChar foldChar(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? QChar(u + 32) : c;
    static const char* const latin1 = // U+00C0 .. U+00FF
        "aaaaaaaceeeeiiii"
        "dnooooo*ouuuuyts"
        "aaaaaaaceeeeiiii"
        "dnooooo/ouuuuyty";
    if (u >= 0xC0 && u <= 0xFF)
        return QLatin1Char(latin1[u - 0xC0]);
    const QString d = c.decomposition();
    const QChar base = d.isEmpty() ? c : d.at(0);
    return base.toCaseFolded();
}

bool isTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::Memo;
}

FieldType typeOf(const QSqlField& f)
{
    switch (f.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return FieldType::Integer;
    case QMetaType::Double: case QMetaType::Float: return FieldType::Float;
    case QMetaType::Bool: return FieldType::Boolean;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QByteArray: return FieldType::Blob;
    default: return FieldType::String;
    }
}

// Values as the drivers give them become the field's type where they differ by backend
// (SQLite answers dates as text and flags as integers).
bool needsReadConversion(FieldType t)
{
    return t == FieldType::Date || t == FieldType::DateTime || t == FieldType::Time || t == FieldType::Boolean;
}

// "yyyy-MM-dd…" read without building a QDateTime (a local date-time asks the C library
// for the time zone, which costs more than the rest of reading a row).
QDate isoDate(const QString& t)
{
    if (t.size() < 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-'))
        return {};
    auto digits = [&](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            const ushort c = t[i].unicode();
            if (c < '0' || c > '9')
                return -1;
            n = n * 10 + (c - '0');
        }
        return n;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (y < 0 || m < 0 || d < 0)
        return {};
    return QDate(y, m, d);
}

QVariant readConvert(FieldType t, const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (t) {
    case FieldType::Date: {
        if (v.typeId() == QMetaType::QString) {
            const QDate d = isoDate(v.toString());
            if (d.isValid())
                return d;
        }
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
        QTime tm = QTime::fromString(v.toString().left(8), QStringLiteral("HH:mm:ss"));
        if (!tm.isValid())
            tm = QTime::fromString(v.toString().left(5), QStringLiteral("HH:mm"));
        return tm.isValid() ? QVariant(tm) : QVariant();
    }
    case FieldType::Boolean:
        if (v.typeId() == QMetaType::QString)
            return v.toString() == QLatin1String("1") || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        return v.toBool();
    default: return v;
    }
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

QString formatNumber(double v, const QString& fmt)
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
    if (suffix.contains(QLatin1Char('%')))
        v *= 100.0;
    const int dot = body.indexOf(QLatin1Char('.'));
    int decimals = 0;
    int minDecimals = 0;
    if (dot >= 0) {
        const QString frac = body.mid(dot + 1);
        decimals = int(frac.size());
        minDecimals = int(frac.count(QLatin1Char('0')));
    }
    QLocale l = brLocale();
    l.setNumberOptions(body.contains(QLatin1Char(',')) ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString text = l.toString(v, 'f', decimals);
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

// Statements that cannot be prepared on every driver (PostgreSQL prepares only DML).
void runDirect(Database& db, const QString& sql)
{
    QSqlQuery q(db.connection());
    if (!q.exec(sql))
        throw DbError(QStringLiteral("O banco de dados recusou a operação."), q.lastError().text());
}

const QString kSavepoint = QStringLiteral("kv_apply");

} // namespace

QString foldText(const QString& text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (const QChar c : text)
        *o++ = foldChar(c);
    return out;
}

// --- Record -------------------------------------------------------------

QVariant Record::value(const QString& field) const
{
    const int f = m_ds->fieldIndex(field);
    if (f < 0)
        throw Error(QStringLiteral("Campo \"%1\" não encontrado.").arg(field));
    return m_ds->rowValue(m_row, f);
}

QVariant Record::value(int field) const
{
    return m_ds->rowValue(m_row, field);
}

// --- construction and fields ---------------------------------------------

DataSet::DataSet(Database& db, QObject* parent)
    : QObject(parent), m_db(&db)
{
}

DataSet::DataSet(QObject* parent)
    : QObject(parent)
{
}

DataSet::~DataSet()
{
    if (m_master)
        m_master->m_details.removeAll(this);
    for (DataSet* d : std::as_const(m_details))
        d->m_master = nullptr;
}

void DataSet::setParam(const QString& name, const QVariant& value)
{
    m_params.insert(name.startsWith(QLatin1Char(':')) ? name.mid(1) : name, value);
}

QVariant DataSet::param(const QString& name) const
{
    return m_params.value(name.startsWith(QLatin1Char(':')) ? name.mid(1) : name);
}

void DataSet::setUpdateTable(const QString& table, const QString& keyField)
{
    m_updateTable = table;
    m_keyField = keyField;
    m_updateColumns.clear();
}

Field& DataSet::addField(const Field& field)
{
    if (isOpen())
        throw Error(QStringLiteral("Campos só podem ser declarados com o conjunto de dados fechado."));
    if (field.name.isEmpty() || m_index.contains(field.name.toLower()))
        throw Error(QStringLiteral("Campo \"%1\" declarado duas vezes.").arg(field.name));
    // Fields that came with an earlier query go; they come back at the next open.
    m_fields.resize(size_t(m_declared));
    m_fields.push_back(field);
    m_declared = int(m_fields.size());
    rebuildIndex();
    return m_fields.back();
}

Field& DataSet::addField(const QString& name, FieldType type, int size)
{
    Field f;
    f.name = name;
    f.type = type;
    f.size = size;
    return addField(f);
}

Field& DataSet::addCalculatedField(const QString& name, FieldType type, std::function<QVariant(const Record&)> calc)
{
    Field f;
    f.name = name;
    f.type = type;
    f.kind = FieldKind::Calculated;
    f.calculate = std::move(calc);
    f.readOnly = true;
    return addField(f);
}

Field& DataSet::addInternalField(const QString& name, FieldType type)
{
    Field f;
    f.name = name;
    f.type = type;
    f.kind = FieldKind::Internal;
    return addField(f);
}

Field& DataSet::addLookupField(const QString& name, const QString& keyField, DataSet& lookup,
                               const QString& lookupKeyField, const QString& lookupResultField)
{
    Field f;
    f.name = name;
    f.type = FieldType::String;
    f.kind = FieldKind::Lookup;
    f.keyField = keyField;
    f.lookupDataSet = &lookup;
    f.lookupKeyField = lookupKeyField;
    f.lookupResultField = lookupResultField;
    return addField(f);
}

Field& DataSet::field(const QString& name)
{
    return m_fields[size_t(indexOrThrow(name))];
}

int DataSet::fieldIndex(const QString& name) const
{
    auto it = m_index.constFind(name.toLower());
    return it == m_index.cend() ? -1 : it.value();
}

int DataSet::indexOrThrow(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Campo \"%1\" não encontrado.").arg(name));
    return i;
}

QStringList DataSet::fieldNames() const
{
    QStringList out;
    for (const Field& f : m_fields)
        out << f.name;
    return out;
}

void DataSet::rebuildIndex()
{
    m_index.clear();
    m_slot.clear();
    m_slots = 0;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_index.insert(m_fields[i].name.toLower(), int(i));
        m_slot.append(m_fields[i].held() ? m_slots++ : -1);
    }
}

// --- opening ---------------------------------------------------------------

void DataSet::fire(const Hook& hook)
{
    if (hook)
        hook(*this);
}

void DataSet::requireOpen() const
{
    if (!isOpen())
        throw Error(QStringLiteral("Operação impossível: o conjunto de dados está fechado."));
}

void DataSet::requireRows() const
{
    requireOpen();
    if (m_view.empty())
        throw Error(QStringLiteral("Operação impossível em um conjunto de dados vazio."));
}

void DataSet::requireEditing() const
{
    if (!isEditing())
        throw Error(QStringLiteral("O conjunto de dados não está em edição ou inclusão."));
}

void DataSet::readRows(QSqlQuery& q, std::vector<Row>& out, std::vector<int>& columnSlots)
{
    const int columns = int(columnSlots.size());
    std::vector<FieldType> convert(size_t(columns), FieldType::String);
    std::vector<char> needs(size_t(columns), 0);
    for (int c = 0; c < columns; ++c) {
        if (columnSlots[size_t(c)] < 0)
            continue;
        for (size_t f = 0; f < m_fields.size(); ++f) {
            if (m_slot[int(f)] == columnSlots[size_t(c)]) {
                convert[size_t(c)] = m_fields[f].type;
                needs[size_t(c)] = needsReadConversion(m_fields[f].type);
            }
        }
    }
    while (q.next()) {
        Row r;
        r.values.resize(m_slots);
        QVariant* values = r.values.data();
        for (int c = 0; c < columns; ++c) {
            const int s = columnSlots[size_t(c)];
            if (s < 0)
                continue;
            if (!needs[size_t(c)]) {
                values[s] = q.value(c);
                continue;
            }
            QVariant v = q.value(c);
            // Date-time texts stay texts until read: building a local QDateTime is what
            // would make a large open slow. rowValue converts them on first use.
            if (convert[size_t(c)] == FieldType::DateTime && v.typeId() == QMetaType::QString)
                values[s] = std::move(v);
            else
                values[s] = readConvert(convert[size_t(c)], v);
        }
        out.push_back(std::move(r));
    }
}

void DataSet::load()
{
    if (!m_db)
        throw Error(QStringLiteral("O conjunto de dados não tem conexão com o banco de dados."));
    QSqlQuery q = m_db->query(m_command, m_params);
    const QSqlRecord rec = q.record();

    m_fields.resize(size_t(m_declared));
    rebuildIndex();
    std::vector<int> columnField(size_t(rec.count()), -1);
    for (int c = 0; c < rec.count(); ++c) {
        const QString name = rec.fieldName(c);
        int f = fieldIndex(name);
        if (f < 0) {
            Field nf;
            nf.name = name;
            nf.type = typeOf(rec.field(c));
            m_fields.push_back(nf);
            m_index.insert(name.toLower(), int(m_fields.size()) - 1);
            f = int(m_fields.size()) - 1;
        } else if (m_fields[size_t(f)].kind != FieldKind::Data) {
            continue; // a column named like an internal field is not read into it
        }
        columnField[size_t(c)] = f;
    }
    rebuildIndex();
    for (int f = 0; f < m_declared; ++f) {
        if (m_fields[size_t(f)].kind != FieldKind::Data)
            continue;
        if (std::find(columnField.begin(), columnField.end(), f) == columnField.end()) {
            const QString name = m_fields[size_t(f)].name;
            m_fields.resize(size_t(m_declared));
            rebuildIndex();
            throw Error(QStringLiteral("Campo \"%1\" não encontrado na consulta.").arg(name));
        }
    }
    std::vector<int> columnSlots(columnField.size(), -1);
    for (size_t c = 0; c < columnField.size(); ++c)
        if (columnField[c] >= 0)
            columnSlots[c] = m_slot[columnField[c]];

    std::vector<Row> rows;
    readRows(q, rows, columnSlots);
    m_rows = std::move(rows);
    m_editRow = -1;
    m_editBackup.clear();
    m_modified = false;
    ++m_version;
    m_updateColumns.clear();
}

// Reads the rows; a failed read leaves the dataset empty, with its views told so.
void DataSet::loadOrEmpty()
{
    try {
        load();
    } catch (...) {
        m_rows.clear();
        m_view.clear();
        m_pos = -1;
        emit resetDone();
        throw;
    }
}

void DataSet::open()
{
    if (isOpen())
        return;
    fire(beforeOpen);
    emit aboutToReset();
    loadOrEmpty();
    m_state = State::Browse;
    finishReset(-1, false);
    emit stateChanged();
    fire(afterOpen);
    if (!m_view.empty())
        fire(afterScroll);
}

void DataSet::createDataSet()
{
    if (isOpen())
        close();
    emit aboutToReset();
    m_fields.resize(size_t(m_declared));
    rebuildIndex();
    m_rows.clear();
    m_editRow = -1;
    ++m_version;
    m_state = State::Browse;
    finishReset(-1, false);
    emit stateChanged();
}

void DataSet::close()
{
    if (!isOpen())
        return;
    fire(beforeClose);
    emit aboutToReset();
    m_rows.clear();
    m_view.clear();
    m_pos = -1;
    m_bof = m_eof = true;
    m_editRow = -1;
    m_editBackup.clear();
    m_state = State::Inactive;
    ++m_version;
    emit resetDone();
    emit currentChanged(-1);
    emit stateChanged();
    notifyDetails();
    fire(afterClose);
}

void DataSet::refresh()
{
    requireOpen();
    checkBrowseMode();
    if (hasPendingChanges())
        throw Error(QStringLiteral("Existem alterações pendentes que ainda não foram gravadas no banco de dados."));
    const int keyF = m_keyField.isEmpty() ? -1 : fieldIndex(m_keyField);
    const QVariant key = (keyF >= 0 && m_pos >= 0) ? value(keyF) : QVariant();
    const int oldPos = m_pos;
    emit aboutToReset();
    loadOrEmpty();
    int keep = -1;
    if (!key.isNull()) {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (sameValue(m_rows[i].values[m_slot[keyF]], key)) {
                keep = int(i);
                break;
            }
    }
    finishReset(keep, false);
    if (keep < 0 && oldPos > 0 && !m_view.empty())
        setCurrent(std::min(oldPos, int(m_view.size()) - 1), true);
    if (!m_view.empty())
        fire(afterScroll);
}

// --- view: filter, sort, position ----------------------------------------------

bool DataSet::passes(int ri) const
{
    if (m_master) {
        const QVariant mv = (m_master->isOpen() && m_master->m_pos >= 0) ? m_master->value(m_masterField) : QVariant();
        if (mv.isNull())
            return false;
        bool isNumber = false;
        const qlonglong n = mv.toLongLong(&isNumber);
        if (isNumber && n < 1)
            return false;
        const QVariant dv = rowValue(ri, fieldIndex(m_detailField));
        if (dv.isNull() || dv.toString() != mv.toString())
            return false;
    }
    if (m_filter && !m_filter(Record(*this, ri)))
        return false;
    if (!m_textFilter.isEmpty()) {
        bool any = false;
        for (const QString& name : m_textFilterFields) {
            const int f = fieldIndex(name);
            if (f < 0)
                continue;
            const Field& fd = m_fields[size_t(f)];
            const QVariant v = rowValue(ri, f);
            const QString text = isTextType(fd.type) ? v.toString() : formatValue(fd, v);
            if (foldText(text).contains(m_textFilter)) {
                any = true;
                break;
            }
        }
        if (!any)
            return false;
    }
    return true;
}

void DataSet::rebuildView(int keepRowIndex)
{
    m_view.clear();
    m_view.reserve(m_rows.size());
    const bool anyFilter = m_master || m_filter || !m_textFilter.isEmpty();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].status == RowStatus::Deleted || m_rows[i].gone)
            continue;
        if (anyFilter && !passes(int(i)))
            continue;
        m_view.push_back(int(i));
    }
    if (m_sortField >= 0 && m_sortField < fieldCount()) {
        struct Key {
            int row;
            bool null;
            double num;
            QString text;
        };
        const Field& f = m_fields[size_t(m_sortField)];
        std::vector<Key> keys;
        keys.reserve(m_view.size());
        const bool rawDateTime = f.type == FieldType::DateTime && m_slot[m_sortField] >= 0;
        for (int ri : m_view) {
            if (rawDateTime) {
                // Texts not yet converted are ordered by their own digits.
                const QVariant& raw = m_rows[size_t(ri)].values[m_slot[m_sortField]];
                if (raw.typeId() == QMetaType::QString) {
                    const QString t = raw.toString();
                    const QDate d = isoDate(t);
                    double secs = 0;
                    if (t.size() >= 19)
                        secs = (t[11].digitValue() * 10 + t[12].digitValue()) * 3600.0
                            + (t[14].digitValue() * 10 + t[15].digitValue()) * 60.0 + t[17].digitValue() * 10
                            + t[18].digitValue();
                    keys.push_back(Key{ri, !d.isValid(), double(d.toJulianDay()) * 86400000.0 + secs * 1000.0, {}});
                    continue;
                }
            }
            const QVariant v = rowValue(ri, m_sortField);
            Key k{ri, v.isNull(), 0.0, {}};
            if (!k.null) {
                switch (f.type) {
                case FieldType::Integer: case FieldType::Float: case FieldType::Currency: case FieldType::Boolean:
                    k.num = v.toDouble();
                    break;
                case FieldType::Date: k.num = double(v.toDate().toJulianDay()); break;
                case FieldType::DateTime: {
                    const QDateTime dt = v.toDateTime();
                    k.num = double(dt.date().toJulianDay()) * 86400000.0 + dt.time().msecsSinceStartOfDay();
                    break;
                }
                case FieldType::Time: k.num = double(v.toTime().msecsSinceStartOfDay()); break;
                default: k.text = foldText(v.toString()); break;
                }
            }
            keys.push_back(std::move(k));
        }
        const bool textual = !(f.type == FieldType::Integer || f.type == FieldType::Float || f.type == FieldType::Currency
                               || f.type == FieldType::Boolean || f.type == FieldType::Date
                               || f.type == FieldType::DateTime || f.type == FieldType::Time);
        const bool asc = m_sortAscending;
        std::sort(keys.begin(), keys.end(), [textual, asc](const Key& a, const Key& b) {
            if (a.null != b.null)
                return asc ? a.null : b.null;
            if (!a.null) {
                int c = 0;
                if (textual)
                    c = a.text.compare(b.text);
                else
                    c = a.num < b.num ? -1 : (a.num > b.num ? 1 : 0);
                if (c != 0)
                    return asc ? c < 0 : c > 0;
            }
            return a.row < b.row;
        });
        for (size_t i = 0; i < keys.size(); ++i)
            m_view[i] = keys[i].row;
    }
    int pos = -1;
    if (keepRowIndex >= 0) {
        auto it = std::find(m_view.begin(), m_view.end(), keepRowIndex);
        if (it != m_view.end())
            pos = int(it - m_view.begin());
    }
    if (pos < 0 && !m_view.empty())
        pos = 0;
    m_pos = pos;
    m_bof = true;
    m_eof = m_view.empty();
}

void DataSet::resetView(int keepRowIndex, bool fireScroll)
{
    emit aboutToReset();
    finishReset(keepRowIndex, fireScroll);
}

void DataSet::finishReset(int keepRowIndex, bool fireScroll)
{
    rebuildView(keepRowIndex);
    emit resetDone();
    emit currentChanged(m_pos);
    notifyDetails();
    if (fireScroll && !m_view.empty())
        fire(afterScroll);
}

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

void DataSet::notifyDetails()
{
    for (DataSet* d : std::as_const(m_details))
        d->masterMoved();
}

void DataSet::masterMoved()
{
    if (!isOpen())
        return;
    checkBrowseMode();
    resetView(-1, true);
}

void DataSet::setMaster(DataSet* master, const QString& masterField, const QString& detailField)
{
    if (m_master)
        m_master->m_details.removeAll(this);
    m_master = master;
    m_masterField = masterField;
    m_detailField = detailField;
    if (m_master)
        m_master->m_details.append(this);
    if (isOpen())
        resetView(-1, true);
}

void DataSet::scrollTo(int pos)
{
    requireOpen();
    checkBrowseMode();
    if (m_view.empty())
        return;
    pos = std::clamp(pos, 0, int(m_view.size()) - 1);
    if (pos == m_pos)
        return;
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
    m_bof = false;
}

void DataSet::moveTo(int recNo)
{
    scrollTo(recNo - 1);
}

void DataSet::setFilter(Predicate predicate)
{
    requireOpen();
    checkBrowseMode();
    m_filter = std::move(predicate);
    resetView(m_pos >= 0 ? rowIndex(m_pos) : -1, true);
}

void DataSet::setTextFilter(const QStringList& fields, const QString& text)
{
    requireOpen();
    checkBrowseMode();
    m_textFilterFields = fields;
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
    if (isOpen()) {
        checkBrowseMode();
        resetView(m_pos >= 0 ? rowIndex(m_pos) : -1, true);
    }
}

void DataSet::sortBy(const QString& name, bool ascending)
{
    const int f = indexOrThrow(name);
    checkBrowseMode();
    m_sortField = f;
    m_sortAscending = ascending;
    if (isOpen())
        resetView(m_pos >= 0 ? rowIndex(m_pos) : -1, false);
}

void DataSet::clearSort()
{
    checkBrowseMode();
    m_sortField = -1;
    if (isOpen())
        resetView(m_pos >= 0 ? rowIndex(m_pos) : -1, false);
}

bool DataSet::locate(const QString& field, const QVariant& value, LocateOptions options)
{
    return locate(QStringList{field}, QVariantList{value}, options);
}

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
            if (c.value.isNull() || v.isNull()) {
                match = c.value.isNull() == v.isNull();
            } else if (c.textual) {
                QString t = isTextType(m_fields[size_t(c.field)].type) ? v.toString() : v.toString();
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

// --- values ----------------------------------------------------------------------

QVariant DataSet::rowValue(int ri, int f) const
{
    if (ri < 0 || f < 0 || f >= fieldCount())
        return {};
    const Field& fd = m_fields[size_t(f)];
    switch (fd.kind) {
    case FieldKind::Data:
    case FieldKind::Internal: {
        const QVariant& v = m_rows[size_t(ri)].values[m_slot[f]];
        if (fd.type == FieldType::DateTime && v.typeId() == QMetaType::QString)
            const_cast<QVariant&>(v) = readConvert(FieldType::DateTime, v); // converted once, kept
        return v;
    }
    case FieldKind::Calculated: return fd.calculate ? fd.calculate(Record(*this, ri)) : QVariant();
    case FieldKind::Lookup: return lookupValue(fd, ri);
    }
    return {};
}

int DataSet::findRow(int field, const QVariant& key) const
{
    if (m_lookupCacheVersion != m_version) {
        m_lookupCache.clear();
        m_lookupCacheVersion = m_version;
    }
    auto it = m_lookupCache.find(field);
    if (it == m_lookupCache.end()) {
        QHash<QString, int> map;
        map.reserve(int(m_rows.size()));
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].status == RowStatus::Deleted || m_rows[i].gone)
                continue;
            const QVariant v = rowValue(int(i), field);
            if (!v.isNull() && !map.contains(v.toString()))
                map.insert(v.toString(), int(i));
        }
        it = m_lookupCache.insert(field, map);
    }
    return it->value(key.toString(), -1);
}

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
    if (m_pos < 0)
        return {};
    return rowValue(m_view[size_t(m_pos)], field);
}

QVariant DataSet::value(int row, int field) const
{
    return rowValue(m_view[size_t(row)], field);
}

Record DataSet::current() const
{
    requireRows();
    return Record(*this, m_view[size_t(m_pos)]);
}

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

QString DataSet::displayText(int row, int field) const
{
    if (field < 0 || field >= fieldCount() || row < 0 || row >= int(m_view.size()))
        return {};
    return formatValue(m_fields[size_t(field)], value(row, field));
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
    const Row& r = m_rows[size_t(m_view[size_t(m_pos)])];
    if (m_slot[f] < 0)
        return rowValue(m_view[size_t(m_pos)], f);
    if (r.status == RowStatus::Inserted)
        return {};
    const QVariant& v = !r.original.isEmpty() ? r.original[m_slot[f]]
        : (m_view[size_t(m_pos)] == m_editRow && !m_editBackup.isEmpty()) ? m_editBackup[m_slot[f]]
                                                                            : r.values[m_slot[f]];
    return needsReadConversion(m_fields[size_t(f)].type) ? readConvert(m_fields[size_t(f)].type, v) : v;
}

RowStatus DataSet::rowStatus(int row) const
{
    return m_rows[size_t(m_view[size_t(row)])].status;
}

QVariant DataSet::convertIn(const Field& f, const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    const bool isText = v.typeId() == QMetaType::QString;
    if (isText && !isTextType(f.type) && v.toString().trimmed().isEmpty())
        return {};
    auto invalid = [&]() {
        return Error(QStringLiteral("\"%1\" não é um valor válido para o campo \"%2\".").arg(v.toString(), f.title()));
    };
    switch (f.type) {
    case FieldType::String: {
        QString s = v.toString();
        if (s.isEmpty())
            return {};
        if (f.size > 0 && s.size() > f.size)
            s.truncate(f.size);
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
        throw Error(QStringLiteral("O campo \"%1\" não pode ser alterado.").arg(f.title()));
    if (f.kind == FieldKind::Internal && !isEditing()) {
        requireRows();
        setInternalValue(m_pos, field, value);
        return;
    }
    requireEditing();
    if (f.readOnly)
        throw Error(QStringLiteral("O campo \"%1\" não pode ser alterado.").arg(f.title()));
    m_rows[size_t(m_editRow)].values[m_slot[field]] = convertIn(f, value);
    m_modified = true;
    ++m_version;
    emit rowChanged(m_pos);
}

void DataSet::setInternalValue(int row, int field, const QVariant& value)
{
    const Field& f = m_fields[size_t(field)];
    if (f.kind != FieldKind::Internal)
        throw Error(QStringLiteral("O campo \"%1\" não é um campo interno.").arg(f.title()));
    m_rows[size_t(m_view[size_t(row)])].values[m_slot[field]] = convertIn(f, value);
    emit rowChanged(row);
}

void DataSet::setInternalValueAll(int field, const QVariant& value)
{
    const Field& f = m_fields[size_t(field)];
    if (f.kind != FieldKind::Internal)
        throw Error(QStringLiteral("O campo \"%1\" não é um campo interno.").arg(f.title()));
    const QVariant v = convertIn(f, value);
    for (int ri : m_view)
        m_rows[size_t(ri)].values[m_slot[field]] = v;
    emit aboutToReset();
    emit resetDone();
    emit currentChanged(m_pos);
}

// --- editing ------------------------------------------------------------------------

void DataSet::checkBrowseMode()
{
    if (!isEditing())
        return;
    if (m_modified)
        post();
    else
        cancel();
}

void DataSet::edit()
{
    requireOpen();
    if (isEditing())
        return;
    if (m_view.empty()) {
        append();
        return;
    }
    if (m_readOnly)
        throw Error(QStringLiteral("Os dados estão disponíveis somente para leitura."));
    fire(beforeEdit);
    m_editRow = m_view[size_t(m_pos)];
    for (int f = 0; f < fieldCount(); ++f) // late conversions done now, so that they are no change
        if (m_slot[f] >= 0)
            rowValue(m_editRow, f);
    m_editBackup = m_rows[size_t(m_editRow)].values;
    m_modified = false;
    m_state = State::Edit;
    emit stateChanged();
    fire(afterEdit);
}

void DataSet::insert()
{
    startInsert(false);
}

void DataSet::append()
{
    startInsert(true);
}

void DataSet::startInsert(bool append)
{
    requireOpen();
    if (m_readOnly)
        throw Error(QStringLiteral("Os dados estão disponíveis somente para leitura."));
    checkBrowseMode();
    fire(beforeInsert);
    fire(beforeScroll);
    m_rowBeforeInsert = m_pos >= 0 ? m_view[size_t(m_pos)] : -1;
    Row r;
    r.values.resize(m_slots);
    r.status = RowStatus::Inserted;
    if (m_master) {
        const int df = fieldIndex(m_detailField);
        if (df >= 0 && m_slot[df] >= 0 && m_master->m_pos >= 0)
            r.values[m_slot[df]] = convertIn(m_fields[size_t(df)], m_master->value(m_masterField));
    }
    m_rows.push_back(std::move(r));
    const int ri = int(m_rows.size()) - 1;
    const int pos = append ? int(m_view.size()) : std::max(m_pos, 0);
    emit rowAboutToBeInserted(pos);
    m_view.insert(m_view.begin() + pos, ri);
    emit rowInserted(pos);
    m_editRow = ri;
    m_editBackup.clear();
    m_modified = false;
    m_state = State::Insert;
    ++m_version;
    setCurrent(pos, true);
    m_eof = append;
    emit stateChanged();
    try {
        fire(onNewRecord);
    } catch (...) {
        dropInserted();
        throw;
    }
    m_modified = false;
    fire(afterInsert);
    fire(afterScroll);
}

void DataSet::dropInserted()
{
    const int ri = m_editRow;
    auto it = std::find(m_view.begin(), m_view.end(), ri);
    if (it != m_view.end()) {
        const int pos = int(it - m_view.begin());
        emit rowAboutToBeRemoved(pos);
        m_view.erase(it);
        emit rowRemoved(pos);
    }
    if (ri == int(m_rows.size()) - 1)
        m_rows.pop_back();
    else
        m_rows[size_t(ri)].gone = true;
    m_editRow = -1;
    m_editBackup.clear();
    m_modified = false;
    m_state = State::Browse;
    ++m_version;
    // Back to the row that was current when the insert began.
    int pos = std::min(std::max(m_pos, 0), int(m_view.size()) - 1);
    if (m_rowBeforeInsert >= 0) {
        auto before = std::find(m_view.begin(), m_view.end(), m_rowBeforeInsert);
        if (before != m_view.end())
            pos = int(before - m_view.begin());
    }
    setCurrent(pos, true);
    emit stateChanged();
}

bool DataSet::hasDataChanges(const Row& r, const QVector<QVariant>& before) const
{
    for (int f = 0; f < fieldCount(); ++f) {
        if (m_fields[size_t(f)].kind != FieldKind::Data)
            continue;
        const int s = m_slot[f];
        if (!sameValue(r.values[s], before[s]))
            return true;
    }
    return false;
}

void DataSet::post()
{
    requireOpen();
    if (!isEditing())
        return;
    fire(beforePost);
    Row& r = m_rows[size_t(m_editRow)];
    for (int f = 0; f < fieldCount(); ++f) {
        const Field& fd = m_fields[size_t(f)];
        if (!fd.required || !fd.held())
            continue;
        const QVariant& v = r.values[m_slot[f]];
        if (v.isNull() || (isTextType(fd.type) && v.toString().isEmpty()))
            throw Error(QStringLiteral("O campo \"%1\" precisa ser preenchido.").arg(fd.title()));
    }
    if (m_state == State::Edit) {
        if (r.status == RowStatus::Unchanged && hasDataChanges(r, m_editBackup)) {
            r.original = m_editBackup;
            r.status = RowStatus::Modified;
            r.changeSeq = ++m_changeSeq;
        } else if (r.status == RowStatus::Modified) {
            r.changeSeq = ++m_changeSeq;
        }
    } else {
        r.changeSeq = ++m_changeSeq;
    }
    m_state = State::Browse;
    m_editRow = -1;
    m_editBackup.clear();
    m_modified = false;
    ++m_version;
    emit stateChanged();
    emit rowChanged(m_pos);
    fire(afterPost);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    fire(beforeCancel);
    if (m_state == State::Insert) {
        dropInserted();
    } else {
        m_rows[size_t(m_editRow)].values = m_editBackup;
        m_editRow = -1;
        m_editBackup.clear();
        m_modified = false;
        m_state = State::Browse;
        ++m_version;
        emit stateChanged();
        emit rowChanged(m_pos);
    }
    fire(afterCancel);
}

void DataSet::remove()
{
    requireOpen();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    requireRows();
    if (m_readOnly)
        throw Error(QStringLiteral("Os dados estão disponíveis somente para leitura."));
    fire(beforeDelete);
    fire(beforeScroll);
    const int pos = m_pos;
    const int ri = m_view[size_t(pos)];
    Row& r = m_rows[size_t(ri)];
    if (m_state == State::Edit) {
        r.values = m_editBackup;
        m_editRow = -1;
        m_editBackup.clear();
        m_modified = false;
        m_state = State::Browse;
        emit stateChanged();
    }
    if (r.status == RowStatus::Inserted) {
        r.gone = true;
    } else {
        if (r.status == RowStatus::Modified)
            r.values = r.original;
        if (r.original.isEmpty())
            r.original = r.values;
        r.status = RowStatus::Deleted;
        r.changeSeq = ++m_changeSeq;
    }
    emit rowAboutToBeRemoved(pos);
    m_view.erase(m_view.begin() + pos);
    emit rowRemoved(pos);
    ++m_version;
    setCurrent(std::min(pos, int(m_view.size()) - 1), true);
    fire(afterDelete);
    if (!m_view.empty())
        fire(afterScroll);
}

// --- change log ---------------------------------------------------------------------

bool DataSet::hasPendingChanges() const
{
    for (const Row& r : m_rows)
        if (r.status != RowStatus::Unchanged && !r.gone)
            return true;
    return false;
}

int DataSet::changeCount() const
{
    int n = 0;
    for (const Row& r : m_rows)
        if (r.status != RowStatus::Unchanged && !r.gone)
            ++n;
    return n;
}

QSet<QString> DataSet::updateColumns()
{
    if (m_updateColumns.isEmpty()) {
        QSqlQuery q = m_db->query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(m_updateTable));
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            m_updateColumns.insert(rec.fieldName(i).toLower());
    }
    return m_updateColumns;
}

RefusedChange DataSet::describeRefusal(int ri, const QString& message) const
{
    const Row& r = m_rows[size_t(ri)];
    RefusedChange rc;
    rc.kind = r.status;
    rc.message = message;
    const int keyF = fieldIndex(m_keyField);
    if (keyF >= 0)
        rc.key = (r.original.isEmpty() ? r.values : r.original)[m_slot[keyF]];
    for (int f = 0; f < fieldCount(); ++f) {
        if (m_fields[size_t(f)].kind != FieldKind::Data)
            continue;
        rc.fields << m_fields[size_t(f)].name;
        rc.values << r.values[m_slot[f]];
        rc.originals << (r.original.isEmpty() ? QVariant() : r.original[m_slot[f]]);
    }
    return rc;
}

ApplyResult DataSet::applyUpdates(int maxErrors)
{
    requireOpen();
    checkBrowseMode();
    ApplyResult result;
    if (!hasPendingChanges())
        return result;
    if (!m_db)
        throw Error(QStringLiteral("O conjunto de dados não tem conexão com o banco de dados."));
    if (m_updateTable.isEmpty() || m_keyField.isEmpty())
        throw Error(QStringLiteral("O conjunto de dados não tem tabela de atualização definida."));
    const int keyF = indexOrThrow(m_keyField);
    const int keySlot = m_slot[keyF];
    const QString keyColumn = m_fields[size_t(keyF)].name;
    fire(beforeApply);
    const QSet<QString> columns = updateColumns();

    std::vector<int> order;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].status != RowStatus::Unchanged && !m_rows[i].gone)
            order.push_back(int(i));
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return m_rows[size_t(a)].changeSeq < m_rows[size_t(b)].changeSeq; });

    std::vector<std::pair<int, qint64>> newKeys;
    std::vector<int> refusedRows;
    {
        Transaction tx(*m_db);
        for (int ri : order) {
            const Row& r = m_rows[size_t(ri)];
            runDirect(*m_db, QStringLiteral("SAVEPOINT ") + kSavepoint);
            try {
                const QVariant key = (r.original.isEmpty() ? r.values : r.original)[keySlot];
                if (r.status == RowStatus::Inserted) {
                    Params values;
                    for (int f = 0; f < fieldCount(); ++f) {
                        const Field& fd = m_fields[size_t(f)];
                        if (fd.kind != FieldKind::Data || !columns.contains(fd.name.toLower()))
                            continue;
                        const QVariant& v = r.values[m_slot[f]];
                        if (!v.isNull())
                            values.insert(fd.name, v);
                    }
                    newKeys.emplace_back(ri, m_db->insertReturningId(m_updateTable, keyColumn, values));
                } else if (r.status == RowStatus::Modified) {
                    QStringList sets;
                    Params params;
                    for (int f = 0; f < fieldCount(); ++f) {
                        const Field& fd = m_fields[size_t(f)];
                        if (fd.kind != FieldKind::Data || f == keyF || !columns.contains(fd.name.toLower()))
                            continue;
                        const int s = m_slot[f];
                        if (sameValue(r.values[s], r.original[s]))
                            continue;
                        const QString mark = QStringLiteral(":p%1").arg(sets.size());
                        sets << fd.name + QStringLiteral(" = ") + mark;
                        params.insert(mark, r.values[s]);
                    }
                    if (!sets.isEmpty()) {
                        params.insert(QStringLiteral(":kvkey"), key);
                        const int n = m_db->execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :kvkey")
                                                        .arg(m_updateTable, sets.join(QLatin1String(", ")), keyColumn),
                                                    params);
                        if (n == 0)
                            throw DbError(QStringLiteral("O registro não foi encontrado: ele pode ter sido excluído por outro usuário."));
                    }
                } else if (r.status == RowStatus::Deleted) {
                    const int n = m_db->execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :kvkey").arg(m_updateTable, keyColumn),
                                                {{QStringLiteral(":kvkey"), key}});
                    if (n == 0)
                        throw DbError(QStringLiteral("O registro não foi encontrado: ele pode ter sido excluído por outro usuário."));
                }
                runDirect(*m_db, QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
                ++result.applied;
            } catch (const DbError& e) {
                runDirect(*m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
                runDirect(*m_db, QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
                result.refused.append(describeRefusal(ri, e.message()));
                refusedRows.push_back(ri);
                if (maxErrors >= 0 && result.refused.size() > maxErrors)
                    break;
            }
        }
        if (result.refused.isEmpty())
            tx.commit();
    }

    if (result.refused.isEmpty()) {
        for (const auto& [ri, id] : newKeys)
            m_rows[size_t(ri)].values[keySlot] = id;
        for (int ri : order) {
            Row& r = m_rows[size_t(ri)];
            if (r.status == RowStatus::Deleted)
                r.gone = true;
            r.status = RowStatus::Unchanged;
            r.original.clear();
            r.changeSeq = 0;
        }
        const std::vector<int> map = compactRemoved();
        ++m_version;
        if (!newKeys.empty()) {
            std::vector<int> posOf(m_rows.size(), -1);
            for (size_t p = 0; p < m_view.size(); ++p)
                posOf[size_t(m_view[p])] = int(p);
            for (const auto& [ri, id] : newKeys) {
                const int moved = map[size_t(ri)];
                if (moved >= 0 && posOf[size_t(moved)] >= 0)
                    emit rowChanged(posOf[size_t(moved)]);
            }
        }
        notifyDetails();
        fire(afterApply);
        return result;
    }

    result.applied = 0;
    fire(afterApply);
    if (!onApplyError)
        throw DbError(result.refused.first().message);
    for (size_t i = 0; i < refusedRows.size(); ++i) {
        switch (onApplyError(*this, result.refused[int(i)])) {
        case ReconcileAction::Keep: break;
        case ReconcileAction::Discard: discardChange(refusedRows[i]); break;
        case ReconcileAction::Reload: reloadRow(refusedRows[i]); break;
        }
    }
    const int keep = m_pos >= 0 ? m_view[size_t(m_pos)] : -1;
    const std::vector<int> map = compactRemoved();
    resetView(keep >= 0 && keep < int(map.size()) ? map[size_t(keep)] : -1, false);
    return result;
}

void DataSet::discardChange(int ri)
{
    Row& r = m_rows[size_t(ri)];
    switch (r.status) {
    case RowStatus::Inserted: r.gone = true; break;
    case RowStatus::Modified:
    case RowStatus::Deleted: {
        // Internal fields keep their values; stored ones go back to what was read.
        for (int f = 0; f < fieldCount(); ++f)
            if (m_fields[size_t(f)].kind == FieldKind::Data)
                r.values[m_slot[f]] = r.original[m_slot[f]];
        break;
    }
    case RowStatus::Unchanged: break;
    }
    r.status = RowStatus::Unchanged;
    r.original.clear();
    r.changeSeq = 0;
    ++m_version;
}

void DataSet::reloadRow(int ri)
{
    const int keyF = fieldIndex(m_keyField);
    const bool wasInserted = m_rows[size_t(ri)].status == RowStatus::Inserted;
    discardChange(ri);
    if (wasInserted || keyF < 0 || !m_db)
        return;
    const QVariant key = m_rows[size_t(ri)].values[m_slot[keyF]];
    QSqlQuery q = m_db->query(m_command, m_params);
    const QSqlRecord rec = q.record();
    std::vector<int> columnSlots(size_t(rec.count()), -1);
    for (int c = 0; c < rec.count(); ++c) {
        const int f = fieldIndex(rec.fieldName(c));
        if (f >= 0 && m_fields[size_t(f)].kind == FieldKind::Data)
            columnSlots[size_t(c)] = m_slot[f];
    }
    std::vector<Row> rows;
    readRows(q, rows, columnSlots);
    for (const Row& fresh : rows) {
        if (sameValue(fresh.values[m_slot[keyF]], key)) {
            for (int f = 0; f < fieldCount(); ++f)
                if (m_fields[size_t(f)].kind == FieldKind::Data)
                    m_rows[size_t(ri)].values[m_slot[f]] = fresh.values[m_slot[f]];
            return;
        }
    }
    m_rows[size_t(ri)].gone = true; // no longer in the database
}

std::vector<int> DataSet::compactRemoved()
{
    std::vector<int> map(m_rows.size(), -1);
    size_t n = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].gone)
            continue;
        map[i] = int(n);
        if (n != i)
            m_rows[n] = std::move(m_rows[i]);
        ++n;
    }
    if (n == m_rows.size())
        return map;
    m_rows.resize(n);
    std::vector<int> view;
    view.reserve(m_view.size());
    for (int ri : m_view)
        if (map[size_t(ri)] >= 0)
            view.push_back(map[size_t(ri)]);
    m_view.swap(view);
    if (m_editRow >= 0)
        m_editRow = map[size_t(m_editRow)];
    ++m_version;
    return map;
}

void DataSet::cancelUpdates()
{
    if (!isOpen())
        return;
    if (isEditing())
        cancel();
    const int keep = m_pos >= 0 ? m_view[size_t(m_pos)] : -1;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].status != RowStatus::Unchanged)
            discardChange(int(i));
    const std::vector<int> map = compactRemoved();
    resetView(keep >= 0 ? map[size_t(keep)] : -1, true);
}

void DataSet::mergeChangeLog()
{
    if (!isOpen())
        return;
    checkBrowseMode();
    for (Row& r : m_rows) {
        if (r.status == RowStatus::Deleted)
            r.gone = true;
        r.status = RowStatus::Unchanged;
        r.original.clear();
        r.changeSeq = 0;
    }
    compactRemoved();
    resetView(m_pos >= 0 ? m_view[size_t(m_pos)] : -1, false);
}

} // namespace platform::db
