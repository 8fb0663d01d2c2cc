#pragma once
// The data grid of the list forms: a DataSet shown through a DataSetModel with the
// program's conventions: even records that are not selected painted #E9E9E9, a tick box
// for "icalcSelecionado" (10 pixels from the cell's left edge, 1 below its top),
// column-title clicks that sort (ascending first, then alternating, texts in Portuguese
// collation; calculated and lookup columns do not sort), column widths from the shown
// texts, Ctrl+Delete swallowed, and the column layout saved per form under the
// configuration folder.
// The grid's current row follows the dataset's and the other way round; a refused
// post keeps the grid on the row being edited.
#include "platform/ui/DataSetModel.h"

#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace platform::ui {

class Grid : public QTableView {
    Q_OBJECT
public:
    static QColor zebraColor() { return QColor(0xE9, 0xE9, 0xE9); }

    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Shows the dataset through a model the grid owns.
    void setDataSet(db::DataSet* ds);
    db::DataSet* dataSet() const { return m_ds; }
    DataSetModel* dataSetModel() const { return m_model; }

    void setTitleSort(bool on) { m_titleSort = on; }
    void setZebra(bool on);
    bool zebra() const { return m_zebra; }
    // Ctrl+Delete is swallowed by default; when not, it deletes the current record after
    // confirmDelete (default: nothing is deleted without a yes).
    void setSwallowCtrlDelete(bool on) { m_swallowCtrlDelete = on; }
    std::function<bool()> confirmDelete;
    // A click on any cell of a row ticks or unticks it (tick lists), not only on the box.
    void setTickOnRowClick(bool on) { m_tickOnRowClick = on; }
    // A number cell takes a leading minus only in the fields named here.
    void allowNegative(const QString& field) { m_negatives.insert(field.toLower()); }
    bool negativeAllowed(const QString& field) const { return m_negatives.contains(field.toLower()); }

    // Each column as wide as its title (with room for the sort arrow) or its widest shown
    // text plus 10 pixels, a text counting for at most kMaxAutoWidth; a date or time column
    // at least as wide as its cell editor showing a whole value ("00/00/0000", "00:00"). Texts are measured in
    // every row of a list of up to 400 rows; in a longer one in its first 200 rows, 200
    // spread evenly over the rest and the last. The grid does it by itself whenever its rows
    // are read again, for the columns whose width nothing else set (the form's code, the
    // user's drag, a saved layout).
    void adjustColumnWidths(bool exceptFirst = false);
    static constexpr int kMaxAutoWidth = 400;
    // The width a column's title needs.
    int titleWidth(int column) const;
    // What a cell editor adds to the width of the text it shows.
    int editorMargin() const;
    // Title click behaviour, callable from code.
    void sortByColumn(int column);
    void tickAll(bool ticked);

    // Column order, widths and hidden columns, kept per form and grid.
    void saveLayout(const QString& formName) const;
    bool loadLayout(const QString& formName);
    QString layoutFile(const QString& formName) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The view moves its current row off a row being removed; that move must not reach
    // the dataset, which would post the insert being cancelled. The dataset says where it is.
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void followDataSet(int row);
    void followGrid(const QModelIndex& current, const QModelIndex& previous);
    void toggleTick(const QModelIndex& index);
    void scheduleWidths();
    void adjustFreeColumns();
    void setWidths(const std::function<void()>& change);

    db::DataSet* m_ds = nullptr;
    DataSetModel* m_model = nullptr;
    QMetaObject::Connection m_dsConnection;
    QMetaObject::Connection m_dsResetConnection;
    QMetaObject::Connection m_resizeConnection;
    bool m_syncing = false;
    bool m_titleSort = true;
    bool m_zebra = true;
    bool m_swallowCtrlDelete = true;
    bool m_tickOnRowClick = false;
    bool m_adjusting = false;
    bool m_widthsPending = false;
    QSet<int> m_setWidths;  // columns whose width was set otherwise: left as they are
    QSet<QString> m_negatives; // number fields that take a minus (lower case)
    int m_columns = -1;     // the column count those columns belong to
};

// Paints the zebra background and the tick box; types each cell by its field's type (below);
// everything else as usual. On a view that is not a Grid (a table of items) it paints as
// usual and its descendants (MaskDelegate, DateDelegate, NumberDelegate) type the columns
// they are set on.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_grid(qobject_cast<Grid*>(view)) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The grid toggles the tick itself (mouse press, space): the delegate's own toggle on
    // release would undo a click on the box.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // A date, date-time or time cell is typed in the mask of such a field, and its empty mask
    // clears it; a value that is no date or time (31/02/2027, 25:70) is refused with a box
    // naming the column before it reaches the row, which keeps its value. A number cell takes
    // digits, the decimal comma (not an integer) and a minus (Grid::allowNegative). A text
    // cell of a sized field takes no more than its size (platform/ui/editors/TextLimit.h).
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The column's title, as the refusals name it.
    static QString columnTitle(const QModelIndex& index);
    // Shows a refusal over the editor's window.
    static void refuse(QWidget* editor, const QString& text);

protected:
    // Enter in (or leaving) a masked cell that shows only its mask clears the cell: Qt
    // would refuse the incomplete text and keep the old value.
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    Grid* m_grid; // null on a view that is not a Grid
};

} // namespace platform::ui
