#include "platform/report/RowSource.h"


namespace platform::report {

int RowSource::indexOf(const QString& name) const
{
    if (!m_indexed) {
        const QStringList names = fieldNames();
        for (int i = 0; i < names.size(); ++i)
            m_index.insert(names[i].toLower(), i);
        m_indexed = true;
    }
    return m_index.value(name.toLower(), -1);
}

QVariant RowSource::value(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? QVariant() : value(i);
}

RowList::RowList(QStringList fields, QList<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

std::unique_ptr<RowList> RowList::fromMaps(const QList<QVariantMap>& rows)
{
    QStringList fields;
    QHash<QString, int> seen;
    for (const QVariantMap& row : rows)
        for (auto it = row.constBegin(); it != row.constEnd(); ++it)
            if (!seen.contains(it.key().toLower())) {
                seen.insert(it.key().toLower(), int(fields.size()));
                fields.append(it.key());
            }
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const QVariantMap& row : rows) {
        QVariantList v(fields.size());
        for (auto it = row.constBegin(); it != row.constEnd(); ++it)
            v[seen.value(it.key().toLower())] = it.value();
        values.append(v);
    }
    return std::make_unique<RowList>(fields, values);
}

std::unique_ptr<RowList> RowList::fromRecords(const QList<QSqlRecord>& rows)
{
    QStringList fields;
    if (!rows.isEmpty())
        for (int i = 0; i < rows.first().count(); ++i)
            fields.append(rows.first().fieldName(i));
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const QSqlRecord& r : rows) {
        QVariantList v;
        v.reserve(r.count());
        for (int i = 0; i < r.count(); ++i)
            v.append(r.value(i));
        values.append(v);
    }
    return std::make_unique<RowList>(fields, values);
}

bool RowList::next()
{
    if (m_current < int(m_rows.size()))
        ++m_current;
    return m_current < int(m_rows.size());
}

QVariant RowList::value(int column) const
{
    if (m_current < 0 || m_current >= int(m_rows.size()))
        return {};
    const QVariantList& row = m_rows[m_current];
    return column >= 0 && column < row.size() ? row[column] : QVariant();
}

Row::Row(const RowSource& source)
{
    // Field maps are shared by every row of a source with the same fields.
    static thread_local QStringList lastNames;
    static thread_local std::shared_ptr<const QHash<QString, int>> lastIndex;
    const QStringList names = source.fieldNames();
    if (!lastIndex || names != lastNames) {
        auto index = std::make_shared<QHash<QString, int>>();
        for (int i = 0; i < names.size(); ++i)
            index->insert(names[i].toLower(), i);
        lastNames = names;
        lastIndex = index;
    }
    m_fields = lastIndex;
    m_values.reserve(names.size());
    for (int i = 0; i < names.size(); ++i)
        m_values.append(source.value(i));
}

bool Row::has(const QString& name) const
{
    return m_fields && m_fields->contains(name.toLower());
}

QVariant Row::value(const QString& name) const
{
    if (!m_fields)
        return {};
    const int i = m_fields->value(name.toLower(), -1);
    return i < 0 ? QVariant() : m_values[i];
}

} // namespace platform::report
