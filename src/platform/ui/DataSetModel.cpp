#include "platform/ui/DataSetModel.h"

#include "platform/ui/Mensagem.h"

#include <QBrush>
#include <QFont>
#include <QLocale>

namespace platform::ui {

using db::DataSet;
using db::FieldKind;
using db::FieldType;

DataSetModel::DataSetModel(DataSet& ds, QObject* parent)
    : QAbstractTableModel(parent), m_ds(ds)
{
    rebuildColumns();
    connect(&ds, &DataSet::aboutToReset, this, [this] {
        if (!m_resetting) {
            m_resetting = true;
            beginResetModel();
        }
    });
    connect(&ds, &DataSet::resetDone, this, [this] {
        m_pixmaps.clear();
        rebuildColumns();
        if (m_resetting) {
            m_resetting = false;
            endResetModel();
        }
    });
    connect(&ds, &DataSet::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(&ds, &DataSet::rowInserted, this, [this](int) { endInsertRows(); });
    connect(&ds, &DataSet::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(&ds, &DataSet::rowRemoved, this, [this](int) {
        m_pixmaps.clear();
        endRemoveRows();
    });
    connect(&ds, &DataSet::rowChanged, this, [this](int row) {
        m_pixmaps.clear();
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DataSetModel::setColumns(const QStringList& fields)
{
    beginResetModel();
    m_chosen = fields;
    rebuildColumns();
    endResetModel();
}

void DataSetModel::rebuildColumns()
{
    m_columns.clear();
    if (m_chosen.isEmpty()) {
        for (int f = 0; f < m_ds.fieldCount(); ++f)
            if (m_ds.field(f).visible)
                m_columns.append(f);
    } else {
        for (const QString& name : std::as_const(m_chosen)) {
            const int f = m_ds.fieldIndex(name);
            if (f >= 0)
                m_columns.append(f);
        }
    }
}

QStringList DataSetModel::columns() const
{
    QStringList out;
    for (int f : m_columns)
        out << m_ds.field(f).name;
    return out;
}

int DataSetModel::fieldOfColumn(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column] : -1;
}

int DataSetModel::columnOfField(const QString& field) const
{
    return int(m_columns.indexOf(m_ds.fieldIndex(field)));
}

void DataSetModel::setColumnTitle(const QString& field, const QString& title)
{
    m_titles.insert(field.toLower(), title);
    const int c = columnOfField(field);
    if (c >= 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
}

bool DataSetModel::isTickColumn(int column) const
{
    const int f = fieldOfColumn(column);
    return f >= 0 && m_ds.field(f).name.compare(tickField(), Qt::CaseInsensitive) == 0;
}

void DataSetModel::setAllTicked(bool ticked)
{
    const int f = m_ds.fieldIndex(tickField());
    if (f >= 0 && m_ds.isOpen())
        m_ds.setInternalValueAll(f, ticked);
}

void DataSetModel::setPictureColumn(const QString& field, int height)
{
    m_pictures.insert(field.toLower(), height);
}

bool DataSetModel::isPictureColumn(int column) const
{
    const int f = fieldOfColumn(column);
    return f >= 0 && m_pictures.contains(m_ds.field(f).name.toLower());
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_ds.isOpen() ? 0 : m_ds.recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

CellStyle DataSetModel::styleOf(int row, int field) const
{
    CellStyle out;
    if (m_rules.empty())
        return out;
    const db::Record rec = m_ds.record(row);
    const QString name = m_ds.field(field).name;
    for (const ColorRule& rule : m_rules) {
        const CellStyle s = rule(rec, name);
        if (s.background)
            out.background = s.background;
        if (s.foreground)
            out.foreground = s.foreground;
        out.bold = out.bold || s.bold;
    }
    return out;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int f = fieldOfColumn(index.column());
    if (f < 0)
        return {};
    const db::Field& fd = m_ds.field(f);
    switch (role) {
    case Qt::DisplayRole:
        if (isTickColumn(index.column()) || isPictureColumn(index.column()))
            return {};
        return m_ds.displayText(index.row(), f);
    case Qt::EditRole: {
        const QVariant v = m_ds.value(index.row(), f);
        if ((fd.type == FieldType::Float || fd.type == FieldType::Currency) && !v.isNull()) {
            QLocale l(QLocale::Portuguese, QLocale::Brazil);
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            return l.toString(v.toDouble(), 'g', 15);
        }
        if (fd.type == FieldType::String || fd.type == FieldType::Memo)
            return v.toString();
        return m_ds.displayText(index.row(), f);
    }
    case ValueRole:
        return fd.type == FieldType::Blob ? QVariant() : m_ds.value(index.row(), f);
    case Qt::CheckStateRole:
        if (isTickColumn(index.column()))
            return m_ds.value(index.row(), f).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole: {
        if (!isPictureColumn(index.column()))
            return {};
        const QString key = QStringLiteral("%1:%2").arg(m_ds.rowIndex(index.row())).arg(f);
        if (QPixmap* cached = m_pixmaps.object(key))
            return *cached;
        QPixmap pm;
        pm.loadFromData(m_ds.value(index.row(), f).toByteArray());
        if (!pm.isNull())
            pm = pm.scaledToHeight(m_pictures.value(fd.name.toLower(), 48), Qt::SmoothTransformation);
        m_pixmaps.insert(key, new QPixmap(pm));
        return pm;
    }
    case Qt::TextAlignmentRole:
        if (fd.type == FieldType::Integer || fd.type == FieldType::Float || fd.type == FieldType::Currency || fd.alignRight)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole: {
        const CellStyle s = styleOf(index.row(), f);
        return s.background ? QVariant(QBrush(*s.background)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const CellStyle s = styleOf(index.row(), f);
        return s.foreground ? QVariant(QBrush(*s.foreground)) : QVariant();
    }
    case Qt::FontRole: {
        if (!styleOf(index.row(), f).bold)
            return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    default: return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int f = fieldOfColumn(section);
    if (f < 0)
        return {};
    if (role == FieldIndexRole)
        return f;
    if (role != Qt::DisplayRole)
        return {};
    const db::Field& fd = m_ds.field(f);
    // The tick's own field name is no title: the column shows the one the form gives it, if any.
    if (isTickColumn(section))
        return m_titles.value(fd.name.toLower());
    return m_titles.value(fd.name.toLower(), fd.title());
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const int f = fieldOfColumn(index.column());
    if (f < 0)
        return fl;
    const db::Field& fd = m_ds.field(f);
    if (isTickColumn(index.column()))
        // A calculated tick shows a state kept elsewhere: it is read, never toggled here.
        return fd.kind == db::FieldKind::Calculated ? fl : fl | Qt::ItemIsUserCheckable;
    const bool editable = fd.held() && !fd.readOnly && fd.type != FieldType::Blob && !m_ds.readOnly()
        && (m_ds.isEditing() || m_ds.autoEdit());
    return editable ? fl | Qt::ItemIsEditable : fl;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const int f = fieldOfColumn(index.column());
    if (f < 0)
        return false;
    try {
        if (role == Qt::CheckStateRole && isTickColumn(index.column())) {
            if (m_ds.field(f).kind == db::FieldKind::Calculated)
                return false;
            m_ds.setInternalValue(index.row(), f, value.toInt() == Qt::Checked);
            return true;
        }
        if (role != Qt::EditRole)
            return false;
        if (!m_ds.isEditing() || m_ds.currentRow() != index.row()) {
            if (m_ds.readOnly() || !m_ds.autoEdit())
                return false;
            m_ds.moveToRow(index.row());
            m_ds.edit();
        }
        m_ds.setValue(f, value);
        return true;
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e);
        return false;
    }
}

} // namespace platform::ui
