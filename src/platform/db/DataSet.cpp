// DataSet: construction, fields, and reading the rows (open, close, refresh).
#include "platform/db/DataSet.h"

#include "platform/db/DataSetInternal.h"
#include "platform/db/IsoText.h"

#include <QSqlField>

#include <algorithm>

namespace platform::db {

using namespace detail;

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

void DataSet::addFieldScreen(QObject* owner, FieldScreen screen)
{
    m_screens.emplace_back(QPointer<QObject>(owner), std::move(screen));
}

QString DataSet::fieldTitle(int field) const
{
    return fieldTitle(m_fields[size_t(field)]);
}

QString DataSet::fieldTitle(const Field& field) const
{
    if (!field.label.isEmpty())
        return field.label;
    for (const auto& [owner, screen] : m_screens) {
        if (!owner || !screen.caption)
            continue;
        const QString caption = screen.caption(field.name);
        if (!caption.isEmpty())
            return caption;
    }
    return field.name;
}

int DataSet::fieldPlace(const QString& field) const
{
    int best = -1;
    for (const auto& [owner, screen] : m_screens) {
        if (!owner || !screen.place)
            continue;
        const int place = screen.place(field);
        if (place >= 0 && (best < 0 || place < best))
            best = place;
    }
    return best;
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
    // The sort follows its field by name: fields that came with a query change places.
    m_sortField = m_sortName.isEmpty() ? -1 : m_index.value(m_sortName.toLower(), -1);
}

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

// --- reading ---------------------------------------------------------------

FieldType detail::typeOf(const QSqlField& f)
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

void DataSet::readRows(QSqlQuery& q, RowStore& out, const std::vector<int>& columnSlots) const
{
    struct Column {
        int column;
        int slot;
        FieldType type;
        bool convert;
    };
    std::vector<Column> columns;
    std::vector<bool> read(size_t(out.slotCount()), false);
    for (size_t c = 0; c < columnSlots.size(); ++c) {
        const int s = columnSlots[c];
        if (s < 0)
            continue;
        Column col{int(c), s, FieldType::String, false};
        for (size_t f = 0; f < m_fields.size(); ++f) {
            if (m_slot[int(f)] == s) {
                col.type = m_fields[f].type;
                col.convert = needsReadConversion(col.type);
            }
        }
        columns.push_back(col);
        read[size_t(s)] = true;
    }
    std::vector<int> unread; // internal fields: empty until set
    for (int s = 0; s < out.slotCount(); ++s)
        if (!read[size_t(s)])
            unread.push_back(s);
    while (q.next()) {
        const int r = out.appendRowForReading();
        for (int s : unread)
            out.readInvalid(r, s);
        for (const Column& c : columns) {
            const QVariant v = q.value(c.column);
            if (!c.convert) {
                out.read(r, c.slot, v);
                continue;
            }
            out.readInvalid(r, c.slot);
            const int id = typeIdOf(v);
            if (id == QMetaType::UnknownType || v.data_ptr().is_null)
                continue; // stays invalid, as a converted null always was
            // ISO texts (SQLite) become dates and date-times without building a QDateTime.
            if (id == QMetaType::QString && (c.type == FieldType::Date || c.type == FieldType::DateTime)) {
                qint64 jd = 0;
                int msecs = 0;
                if (iso::parseDateTime(*static_cast<const QString*>(v.constData()), jd, msecs)) {
                    if (c.type == FieldType::Date)
                        out.readDate(r, c.slot, jd);
                    else
                        out.readDateTime(r, c.slot, jd, msecs);
                }
                continue;
            }
            // Dates and date-times the driver already typed (PostgreSQL) are taken as they are.
            if (id == QMetaType::QDateTime && (c.type == FieldType::Date || c.type == FieldType::DateTime)) {
                const QDateTime* dt = static_cast<const QDateTime*>(v.constData());
                if (!dt->isValid())
                    continue;
                if (c.type == FieldType::Date)
                    out.readDate(r, c.slot, dt->date().toJulianDay());
                else
                    out.read(r, c.slot, v);
                continue;
            }
            if (id == QMetaType::QDate && c.type == FieldType::Date) {
                const QDate* d = static_cast<const QDate*>(v.constData());
                if (d->isValid())
                    out.readDate(r, c.slot, d->toJulianDay());
                continue;
            }
            out.read(r, c.slot, readConvert(c.type, v));
        }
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

    // The old rows go first, so that a reopen does not hold both.
    m_store.reset(m_slots);
    m_changes.clear();
    m_view.clear();
    m_pos = -1;
    readRows(q, m_store, columnSlots);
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
        m_store.reset(m_slots);
        m_changes.clear();
        m_view.clear();
        m_pos = -1;
        ++m_version;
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
    m_store.reset(m_slots);
    m_changes.clear();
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
    m_store.reset(m_slots);
    m_changes.clear();
    m_view.clear();
    m_pos = -1;
    m_bof = m_eof = true;
    m_editRow = -1;
    m_editBackup.clear();
    m_state = State::Inactive;
    ++m_version;
    m_ranks.clear();
    m_lookupCache.clear();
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
        const int keyNow = fieldIndex(m_keyField);
        for (int i = 0; keyNow >= 0 && i < m_store.rows(); ++i)
            if (sameValue(rowValue(i, keyNow), key)) {
                keep = i;
                break;
            }
    }
    finishReset(keep, false);
    if (keep < 0 && oldPos > 0 && !m_view.empty())
        setCurrent(std::min(oldPos, int(m_view.size()) - 1), true);
    if (!m_view.empty())
        fire(afterScroll);
}

} // namespace platform::db
