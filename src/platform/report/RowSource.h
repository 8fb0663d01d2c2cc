#pragma once
// Rows that feed a band report: field values by name (letter case ignored, since
// PostgreSQL hands column names back in lower case), read forwards from the start.
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace platform::report {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual QStringList fieldNames() const = 0;
    // Back before the first row.
    virtual void reset() = 0;
    // To the next row; false past the last.
    virtual bool next() = 0;
    virtual QVariant value(int column) const = 0;

    // -1 when the source has no such field.
    int indexOf(const QString& name) const;
    // Null when the source has no such field.
    QVariant value(const QString& name) const;

private:
    mutable QHash<QString, int> m_index;
    mutable bool m_indexed = false;
};

// A plain list of rows held in memory.
class RowList : public RowSource {
public:
    RowList() = default;
    RowList(QStringList fields, QList<QVariantList> rows);
    static std::unique_ptr<RowList> fromMaps(const QList<QVariantMap>& rows);
    static std::unique_ptr<RowList> fromRecords(const QList<QSqlRecord>& rows);

    QStringList fieldNames() const override { return m_fields; }
    void reset() override { m_current = -1; }
    bool next() override;
    QVariant value(int column) const override;
    int size() const { return int(m_rows.size()); }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_current = -1;
};

// One row copied out of a source, so that it can be read after the source has moved on
// (a group footer reads the last row of its group).
class Row {
public:
    Row() = default;
    explicit Row(const RowSource& source);
    bool isNull() const { return !m_fields; }
    bool has(const QString& name) const;
    QVariant value(const QString& name) const;

private:
    std::shared_ptr<const QHash<QString, int>> m_fields;
    QVariantList m_values;
};

} // namespace platform::report
