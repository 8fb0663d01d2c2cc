#pragma once
// A DataSet shown in a view: one column per field (every visible field unless chosen),
// display texts as the fields format them, the tick column of "icalcSelecionado",
// picture columns and per-cell colour rules. Editing a cell starts editing the dataset
// (unless it is read-only or automatic editing is off); moving to another row posts it.
#include "platform/db/DataSet.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QColor>
#include <QPixmap>

#include <functional>
#include <optional>

namespace platform::ui {

struct CellStyle {
    std::optional<QColor> background;
    std::optional<QColor> foreground;
    bool bold = false;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The internal field that tick lists keep their ticks in.
    static QString tickField() { return QStringLiteral("icalcSelecionado"); }
    // Role answering the field index of a column in headerData.
    static constexpr int FieldIndexRole = Qt::UserRole + 1;
    // Role answering a cell's typed value (numbers, dates) for exports; null for pictures.
    static constexpr int ValueRole = Qt::UserRole + 2;

    using ColorRule = std::function<CellStyle(const db::Record& record, const QString& field)>;

    explicit DataSetModel(db::DataSet& ds, QObject* parent = nullptr);

    db::DataSet& dataSet() const { return m_ds; }

    // The fields shown, in order (names as declared; letter case ignored).
    void setColumns(const QStringList& fields);
    QStringList columns() const;
    int fieldOfColumn(int column) const;
    int columnOfField(const QString& field) const;
    void setColumnTitle(const QString& field, const QString& title);

    bool isTickColumn(int column) const;
    void setAllTicked(bool ticked);
    // Blob fields shown as pictures (JPEG, PNG) scaled to the given height.
    void setPictureColumn(const QString& field, int height = 48);
    bool isPictureColumn(int column) const;

    void addColorRule(ColorRule rule) { m_rules.push_back(std::move(rule)); }
    void clearColorRules() { m_rules.clear(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void rebuildColumns();
    CellStyle styleOf(int row, int field) const;

    db::DataSet& m_ds;
    QStringList m_chosen;               // empty: every visible field
    QVector<int> m_columns;             // column → field
    QHash<QString, QString> m_titles;   // lower-case field → title
    QHash<QString, int> m_pictures;     // lower-case field → height
    std::vector<ColorRule> m_rules;
    mutable QCache<QString, QPixmap> m_pixmaps{200};
    bool m_resetting = false;
};

} // namespace platform::ui
