/*
 * Shows a DataSet in a table view and lets its cells be typed into. The grid's current row and the
 * dataset's follow each other through followGrid and followDataSet, with m_syncing raised so that
 * one does not set off the other. The delegate chooses the editor from the field's type, fills it
 * from the model, and hands back a parsed value or refuses it with a message. Column widths are
 * measured after the model resets, and m_setWidths holds the columns whose width came from
 * elsewhere and must survive that. Column order, width and visibility can be written to a JSON
 * file per form and grid and read back.
 */
#include "platform/ui/Grid.h"

#include "platform/sys/Paths.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Mensagem.h"
#include "platform/db/Database.h"
#include "platform/ui/editors/DateDelegate.h"
#include "platform/ui/editors/NumberDelegate.h"
#include "platform/ui/editors/TextLimit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStyle>
#include <QTimer>

namespace platform::ui {

namespace {
// Callers catch platform::Abort before std::exception, so an operation given up on purpose never
// reaches this message.
void showFailure(const std::exception& e)
{
    Mensagem::aviso(e);
}
} // namespace

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    // Ticks are toggled by Grid::mousePressEvent and the space key. Letting the base class handle
    // the click as well could toggle the same box twice.
    if (auto* modelo = m_grid ? m_grid->dataSetModel() : nullptr; modelo && modelo->isTickColumn(index.column()))
        return false;
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

namespace {
// Outra leaves the cell to Qt's standard editor and conversion; the others get a mask or a number
// validator.
enum class Celula { Outra, Data, DataHora, Hora, Inteiro, Decimal };

// A date-time shown with its time is typed with it; one shown as a date, as a date.
bool mostraHora(const db::Field& campo)
{
    // An empty format counts as showing the time. "dd/MM/yyyy" holds no h and gives a plain date,
    // while "dd/MM/yyyy HH:mm" gives a date-time.
    return campo.displayFormat.isEmpty() || campo.displayFormat.contains(QLatin1Char('H'))
        || campo.displayFormat.contains(QLatin1Char('h'));
}

// How the cell is typed, by its field's type; its field in `campo`.
Celula tipoDaCelula(const Grid* grid, int coluna, const db::Field** campo = nullptr)
{
    // Tick columns, columns without a field and a grid without a dataset all give Outra and leave
    // `campo` untouched, so callers start it at null and test it.
    const DataSetModel* modelo = grid ? grid->dataSetModel() : nullptr;
    if (!modelo || !grid->dataSet() || modelo->isTickColumn(coluna))
        return Celula::Outra;
    const int f = modelo->fieldOfColumn(coluna);
    if (f < 0)
        return Celula::Outra;
    const db::Field& c = grid->dataSet()->field(f);
    // Set before the type is judged: a text field comes back as Outra but with its field, which
    // createEditor needs for the length limit.
    if (campo)
        *campo = &c;
    switch (c.type) {
    case db::FieldType::Date: return Celula::Data;
    case db::FieldType::DateTime: return mostraHora(c) ? Celula::DataHora : Celula::Data;
    case db::FieldType::Time: return Celula::Hora;
    case db::FieldType::Integer: return Celula::Inteiro;
    case db::FieldType::Float:
    case db::FieldType::Currency: return Celula::Decimal;
    default: return Celula::Outra;
    }
}

// What a whole value of the cell shows: the width its editor needs.
QString valorInteiro(Celula celula)
{
    // Numbers and texts return an empty string, which adjustColumnWidths takes as no minimum
    // width.
    switch (celula) {
    case Celula::Data: return QStringLiteral("00/00/0000");
    case Celula::DataHora: return QStringLiteral("00/00/0000 00:00");
    case Celula::Hora: return QStringLiteral("00:00");
    default: return {};
    }
}
} // namespace

QString GridDelegate::columnTitle(const QModelIndex& index)
{
    if (!index.model())
        return {};
    const QString titulo = index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    // An untitled column is named by its position counted from 1, so logical column 2 reads "3" in
    // a message.
    return titulo.isEmpty() ? QString::number(index.column() + 1) : titulo;
}

void GridDelegate::refuse(QWidget* editor, const QString& text)
{
    Mensagem::atencao(text, editor ? editor->window() : nullptr);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class makes the editor. It is adapted only when it is a line edit over a known
    // field; anything else goes back as it was made.
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* linha = qobject_cast<QLineEdit*>(editor);
    const db::Field* campo = nullptr;
    const Celula celula = tipoDaCelula(m_grid, index.column(), &campo);
    if (!linha || !campo)
        return editor;
    switch (celula) {
    case Celula::Data: FieldBinder::applyMask(linha, Mascara::Data); break;
    case Celula::DataHora: FieldBinder::applyMask(linha, Mascara::DataHora); break;
    case Celula::Hora: FieldBinder::applyMask(linha, Mascara::Hora); break;
    case Celula::Inteiro:
    case Celula::Decimal:
        // The line edit is the validator's parent, so the validator is destroyed with the editor.
        // Whether a minus sign is accepted is asked of the grid field by field.
        linha->setValidator(new NumberValidator(celula == Celula::Decimal, m_grid->negativeAllowed(campo->name), linha));
        linha->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Celula::Outra:
        // A size of zero or less means no limit is set.
        if (campo->type == db::FieldType::String && campo->size > 0)
            limitTextLength(linha, campo->size, campo->title());
        break;
    }
    return editor;
}

// The counterpart of setModelData: the texts written here are in the forms that method parses, so
// opening and closing an editor without typing gives back a value it can read.
void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* linha = qobject_cast<QLineEdit*>(editor);
    const Celula celula = tipoDaCelula(m_grid, index.column());
    if (!linha || celula == Celula::Outra) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // The value itself in the editor's own form, whatever the column's shown form.
    const QVariant v = index.data(DataSetModel::ValueRole);
    QString texto;
    switch (celula) {
    case Celula::Data: texto = db::Database::toDate(v).toString(QStringLiteral("dd/MM/yyyy")); break;
    case Celula::DataHora: texto = db::Database::toDateTime(v).toString(QStringLiteral("dd/MM/yyyy HH:mm")); break;
    case Celula::Hora: texto = v.isNull() ? QString() : v.toTime().toString(QStringLiteral("HH:mm")); break;
    default: texto = NumberTyping::editable(index.data(Qt::EditRole).toString()); break;
    }
    // A null value clears the text. In a masked edit that leaves the bare mask, which setModelData
    // turns back into null.
    linha->setText(v.isNull() ? QString() : texto);
}

// Has three ways out: a bare mask stores null, a cell of no special type goes to the base class,
// and the rest is parsed by type. A text that cannot be parsed never reaches the model.
void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* linha = qobject_cast<QLineEdit*>(editor);
    const db::Field* campo = nullptr;
    const Celula celula = tipoDaCelula(m_grid, index.column(), &campo);
    // Tested before parsing, because a bare mask is no valid date or time and would otherwise be
    // refused instead of emptying the cell.
    if (linha && !linha->inputMask().isEmpty() && FieldBinder::onlyMask(linha->text())) {
        model->setData(index, QVariant(), Qt::EditRole);
        return;
    }
    if (!linha || celula == Celula::Outra) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Refused here, before the row is touched: the cell keeps its value.
    const QString texto = linha->text();
    QVariant valor;
    switch (celula) {
    case Celula::Data:
        if (const QDate d = DateDelegate::parse(texto); d.isValid()) {
            // A date-time shown as a date keeps its time.
            const QDateTime antes = db::Database::toDateTime(index.data(DataSetModel::ValueRole));
            // With 05/03/2024 14:30 stored and 06/03/2024 typed, 06/03/2024 14:30 is written. A
            // cell that had no valid date-time gets 00:00. A pure date field takes the date alone.
            valor = campo->type == db::FieldType::DateTime ? QVariant(QDateTime(d, antes.isValid() ? antes.time() : QTime(0, 0)))
                                                          : QVariant(d);
        }
        break;
    case Celula::DataHora:
        if (const QDateTime d = DateDelegate::parseDateTime(texto); d.isValid())
            valor = d;
        break;
    case Celula::Hora:
        if (const QTime h = DateDelegate::parseTime(texto); h.isValid())
            valor = h;
        break;
    default:
        // An accepted but empty text stores null. A text that is not accepted leaves `valor`
        // invalid and falls through to the refusal below.
        if (const auto n = NumberTyping{celula == Celula::Decimal, m_grid->negativeAllowed(campo->name)}.typed(texto)) {
            model->setData(index, n->isEmpty() ? QVariant() : QVariant(*n), Qt::EditRole);
            return;
        }
        break;
    }
    // Every failed parse above arrives here with `valor` still invalid, so one check serves dates,
    // times and numbers.
    if (!valor.isValid()) {
        refuse(editor, invalidValueMessage(texto, columnTitle(index)));
        return;
    }
    model->setData(index, valor, Qt::EditRole);
}

// Qt does not take a mask with blank required places as acceptable input, and the base filter
// would not commit it. Ending the edit here lets setModelData store the null.
bool GridDelegate::eventFilter(QObject* editor, QEvent* event)
{
    auto* linha = qobject_cast<QLineEdit*>(editor);
    if (linha && !linha->inputMask().isEmpty() && FieldBinder::onlyMask(linha->text())) {
        const bool enter = event->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        // A focus-out can arrive while the edit is still the application's focus widget, as when
        // its context menu opens; the edit then goes on.
        const bool saiu = event->type() == QEvent::FocusOut && QApplication::focusWidget() != linha;
        if (enter || saiu) {
            // Committed before closing, because the text must be read while the editor still
            // exists.
            emit commitData(linha);
            emit closeEditor(linha, QAbstractItemDelegate::NoHint);
            // Enter is consumed. A focus-out is passed on so that the line edit can still process
            // it.
            return enter;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    QStyleOptionViewItem opcao(option);
    // Rows count from 0, so the striped ones are 1, 3, 5: the second, fourth and sixth the user
    // sees. A selected row gets no stripe, which keeps its highlight visible.
    if (m_grid && m_grid->zebra() && !selected && (index.row() + 1) % 2 == 0) {
        // Filled before the base class paints, so that the cell's own background and text land on
        // top of the stripe.
        painter->fillRect(option.rect, Grid::zebraColor());
        // The stripe is light whatever the look: its text is dark (a colour rule of the
        // model, ForegroundRole, still wins), or a dark look's light text would vanish.
        opcao.palette.setColor(QPalette::Text, Qt::black);
    }
    auto* model = m_grid ? m_grid->dataSetModel() : nullptr;
    // A tick cell is painted entirely here, background first, then highlight, then box and mark;
    // the base class is not called for it.
    if (model && model->isTickColumn(index.column())) {
        const QVariant bg = index.data(Qt::BackgroundRole);
        if (bg.canConvert<QBrush>() && !selected)
            painter->fillRect(option.rect, bg.value<QBrush>());
        if (selected)
            painter->fillRect(option.rect, option.palette.highlight());
        // The 10 pixel margin and 13 pixel box match the 10 + 13 + 10 width that
        // adjustColumnWidths gives a tick column. Change both together.
        const QRect box(option.rect.left() + 10, option.rect.top() + 1, 13, 13);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
        painter->setBrush(Qt::white);
        // A one-pixel outline covers one pixel more than the rectangle passed, so a 12 pixel
        // rectangle draws the full 13 pixel box.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(QPen(Qt::black, 2));
            painter->drawPolyline(QPolygonF({QPointF(box.left() + 3, box.top() + 6.5), QPointF(box.left() + 5.5, box.top() + 9.5),
                                             QPointF(box.left() + 10, box.top() + 3)}));
        }
        painter->restore();
        return;
    }
    QStyledItemDelegate::paint(painter, opcao, index);
}

Grid::Grid(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        // Read at the time of the click, so title sorting can be switched on or off after
        // construction.
        if (m_titleSort)
            sortByColumn(logical);
    });
    // A resize made outside setWidths marks its column as set, and adjustFreeColumns then gives
    // that column its width back after measuring.
    m_resizeConnection = connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int) {
        if (!m_adjusting)
            m_setWidths.insert(logical);
    });
}

Grid::~Grid()
{
    // Left to Qt, these would be dropped only in the QObject destructor, when the grid's own
    // members no longer exist and a late signal would still call into them.
    disconnect(m_dsConnection);
    disconnect(m_dsResetConnection);
    // The view's own destructor resizes its sections after these members are gone.
    disconnect(m_resizeConnection);
}

void Grid::setZebra(bool on)
{
    m_zebra = on;
    viewport()->update();
}

// The dataset is not owned; the model built over it is. Null detaches the grid and leaves it
// without a model.
void Grid::setDataSet(db::DataSet* ds)
{
    disconnect(m_dsConnection);
    disconnect(m_dsResetConnection);
    DataSetModel* old = m_model;
    m_ds = ds;
    m_model = ds ? new DataSetModel(*ds, this) : nullptr;
    // The view receives its new model before the old one is deleted, so it never points at a
    // destroyed model.
    setModel(m_model);
    delete old;
    if (!ds)
        return;
    // setModel gives the view a new selection model, so this connection has to be made again after
    // it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Grid::followGrid);
    m_dsConnection = connect(ds, &db::DataSet::currentChanged, this, &Grid::followDataSet);
    // A model reset clears the view's current index, so the row is taken from the dataset again
    // before the widths are scheduled.
    m_dsResetConnection = connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        followDataSet(m_ds->currentRow());
        scheduleWidths();
    });
    m_setWidths.clear();
    // Matches no column count, so the next adjustFreeColumns records the real one and starts with
    // no kept widths.
    m_columns = -1;
    followDataSet(ds->currentRow());
    scheduleWidths();
}

void Grid::scheduleWidths()
{
    // Once the events of the moment are done: the form that read the rows may still be
    // preparing what its calculated columns show, and several reads make one measure.
    if (m_widthsPending)
        return;
    m_widthsPending = true;
    // The grid is the timer's context object, so the call is dropped if the grid is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        m_widthsPending = false;
        adjustFreeColumns();
    });
}

void Grid::setWidths(const std::function<void()>& change)
{
    // The earlier value is put back rather than false, because calls nest: adjustFreeColumns runs
    // adjustColumnWidths inside its own setWidths, and the inner call must not end the outer one.
    const bool adjusting = m_adjusting;
    m_adjusting = true;
    change();
    m_adjusting = adjusting;
}

void Grid::adjustFreeColumns()
{
    if (!m_model || !m_ds || !m_ds->isOpen())
        return;
    // The kept widths go by logical column number, and a different column count means those
    // numbers may stand for other columns.
    if (m_columns != m_model->columnCount()) {
        m_columns = m_model->columnCount();
        m_setWidths.clear();
    }
    // The columns set otherwise are measured too, but keep their width.
    QHash<int, int> kept;
    // Read before measuring, which overwrites the widths of these columns too.
    for (int c : std::as_const(m_setWidths))
        kept.insert(c, columnWidth(c));
    setWidths([this, &kept] {
        adjustColumnWidths();
        for (auto i = kept.cbegin(); i != kept.cend(); ++i)
            setColumnWidth(i.key(), i.value());
    });
}

int Grid::editorMargin() const
{
    // The cell editor's frame and text margins (two pixels each side) and room for the
    // cursor, inside the cell's own margins.
    const int quadro = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int celula = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a frame of 1 and a focus margin of 2, `celula` is 3 and the sum is 2 + 4 + 2 + 6 = 14
    // pixels.
    return 2 * quadro + 2 * 2 + 2 + 2 * celula;
}

int Grid::titleWidth(int column) const
{
    const QHeaderView* header = horizontalHeader();
    int width = header->sectionSizeHint(column);
    // The arrow a title click shows takes room the title has not yet.
    if (m_titleSort && !header->isSortIndicatorShown())
        width += header->sizeHint().height() + style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return width;
}

void Grid::followDataSet(int row)
{
    if (m_syncing || !m_model)
        return;
    // Setting the current index emits currentRowChanged, which would call followGrid and move the
    // dataset again in the middle of its own notice.
    m_syncing = true;
    if (row >= 0 && row < m_model->rowCount()) {
        // The user's column is kept while the row changes; without a current cell the first column
        // is taken.
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex idx = m_model->index(row, std::max(0, column));
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        // The dataset's row is outside the model's rows, as when it has none, so no cell stays
        // current.
        selectionModel()->clearCurrentIndex();
    }
    m_syncing = false;
}

void Grid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    const bool syncing = m_syncing;
    // While rows go away the base view may move its current index off them. followGrid must ignore
    // that, or it would move the dataset during the removal.
    m_syncing = true;
    QTableView::rowsAboutToBeRemoved(parent, start, end);
    m_syncing = syncing;
}

// Moves the dataset to the row chosen in the grid. The dataset has the last word: if it refuses to
// leave its row, the grid goes back to it.
void Grid::followGrid(const QModelIndex& current, const QModelIndex&)
{
    if (m_syncing || !m_ds || !current.isValid() || current.row() == m_ds->currentRow())
        return;
    // Leaving an untouched new row drops it, which moves the clicked row up by one: the
    // edit is finished first and the clicked row is then found where it has gone.
    const QPersistentModelIndex target(current);
    try {
        m_ds->checkBrowseMode();
        // With an untouched new row at 3 and a click on row 5, dropping the new row turns the
        // target into row 4, and that is where the dataset goes.
        if (target.isValid() && target.row() != m_ds->currentRow())
            m_ds->moveToRow(target.row());
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        showFailure(e);
    }
    // Reached after success and failure alike. When the dataset stayed where it was, the selection
    // returns to its row.
    if (m_ds->currentRow() != currentIndex().row())
        followDataSet(m_ds->currentRow());
}

void Grid::sortByColumn(int column)
{
    if (!m_ds || !m_model || !m_ds->isOpen())
        return;
    const int f = m_model->fieldOfColumn(column);
    // Columns without a field, and fields of a kind other than Data, ignore the title click.
    if (f < 0 || m_ds->field(f).kind != db::FieldKind::Data)
        return;
    CursorGuard wait;
    try {
        // Clicking the sorted column again reverses it; another column starts ascending.
        const bool ascending = m_ds->sortField() == f ? !m_ds->sortAscending() : true;
        // Comes before the arrow is touched, so a sort that throws leaves the arrow on the order
        // still in force.
        m_ds->sortBy(m_ds->field(f).name, ascending);
        horizontalHeader()->setSortIndicatorShown(true);
        horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    } catch (...) {
        // A sort that cannot be done leaves the previous order.
    }
}

void Grid::tickAll(bool ticked)
{
    if (m_model)
        m_model->setAllTicked(ticked);
}

// Sets every measured column, including those in m_setWidths; adjustFreeColumns is the caller that
// restores them. `exceptFirst` leaves logical column 0 alone.
void Grid::adjustColumnWidths(bool exceptFirst)
{
    if (!m_model)
        return;
    // The header and a bounded sample of rows: every row of a short list; of a long one
    // the first rows (what is seen first) and rows spread evenly over the rest.
    constexpr int kFirstRows = 200;
    constexpr int kSpreadRows = 200;
    const int rows = m_model->rowCount();
    std::vector<int> sample;
    for (int r = 0; r < std::min(rows, kFirstRows + kSpreadRows); ++r)
        sample.push_back(r);
    if (rows > kFirstRows + kSpreadRows) {
        sample.resize(kFirstRows);
        // With 1000 rows this adds 200, 204, 208 and so on up to 996, and the last row, 999,
        // follows. The 64-bit product avoids overflow in very long lists.
        for (int i = 0; i < kSpreadRows; ++i)
            sample.push_back(kFirstRows + int(qint64(rows - kFirstRows) * i / kSpreadRows));
        sample.push_back(rows - 1);
    }
    const QFontMetrics fm(font());
    setWidths([&] {
        for (int c = exceptFirst ? 1 : 0; c < m_model->columnCount(); ++c) {
            const int f = m_model->fieldOfColumn(c);
            int width = 0;
            if (m_model->isTickColumn(c))
                width = 10 + 13 + 10;
            else {
                QSet<QString> seen; // a text repeated in the column is measured once
                for (int r : sample) {
                    const QString text = m_ds->displayText(r, f).trimmed();
                    if (!seen.contains(text)) {
                        seen.insert(text);
                        width = std::max(width, fm.horizontalAdvance(text) + 10);
                    }
                }
                // The cap applies to the cell texts alone. The whole date or time and the title
                // are compared afterwards and may go past it.
                width = std::min(width, int(kMaxAutoWidth));
                // A date or time column shows a whole value, and its editor fits one,
                // whatever the rows shown now hold (none, or only empty cells).
                const QString inteiro = valorInteiro(tipoDaCelula(this, c));
                if (!inteiro.isEmpty())
                    width = std::max(width, fm.horizontalAdvance(inteiro) + editorMargin());
            }
            // An untitled tick column stays as narrow as its box.
            if (!m_model->isTickColumn(c) || !m_model->headerData(c, Qt::Horizontal).toString().isEmpty())
                width = std::max(width, titleWidth(c));
            if (width > 0)
                setColumnWidth(c, width);
        }
    });
}

QString Grid::layoutFile(const QString& formName) const
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9]"));
    // Just ASCII letters and digits remain, so the name cannot hold a path separator. Form
    // "Form_Itens" with a grid named "grade1" gives grades/FormItensgrade1.json.
    QString name = QString(formName).remove(QLatin1Char('_')).remove(unsafe)
        + QString(objectName()).remove(unsafe);
    if (name.isEmpty())
        name = QStringLiteral("grade");
    return QDir(platform::sys::Paths::configDir()).filePath(QStringLiteral("grades/%1.json").arg(name));
}

void Grid::saveLayout(const QString& formName) const
{
    if (!m_model)
        return;
    QJsonArray columns;
    const QHeaderView* header = horizontalHeader();
    // Walks the columns in the order shown, and the order of the array is what loadLayout uses to
    // place them.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // Columns without a field have no name to be found by later, so they are left out.
        const int f = m_model->fieldOfColumn(logical);
        if (f < 0)
            continue;
        QJsonObject col;
        col.insert(QStringLiteral("field"), m_ds->field(f).name);
        // Qt reports 0 for a hidden column, and loadLayout does not apply a width of 0.
        col.insert(QStringLiteral("width"), columnWidth(logical));
        col.insert(QStringLiteral("hidden"), isColumnHidden(logical));
        columns.append(col);
    }
    const QString path = layoutFile(formName);
    // QSaveFile does not create folders, so the folder has to exist before the file is opened.
    platform::sys::Paths::makePrivateFolder(QFileInfo(path).absolutePath());
    // Writes go to a temporary file that replaces the real one at commit, so a failed save leaves
    // the earlier layout in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw platform::Error(QStringLiteral("Não foi possível gravar a configuração da grade em %1.").arg(path));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("columns"), columns}}).toJson());
    if (!file.commit())
        throw platform::Error(QStringLiteral("Não foi possível gravar a configuração da grade em %1.").arg(path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Returns false without a model, a readable file, or when the file is over 1 MiB. Content that is
// not the expected JSON yields no columns, changes nothing and still returns true.
bool Grid::loadLayout(const QString& formName)
{
    if (!m_model)
        return false;
    QFile file(layoutFile(formName));
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return false;
    const QJsonArray columns = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("columns")).toArray();
    QHeaderView* header = horizontalHeader();
    int visual = 0;
    for (const QJsonValue& v : columns) {
        const QJsonObject col = v.toObject();
        // A saved field the model no longer has is skipped without using up a position.
        const int logical = m_model->columnOfField(col.value(QStringLiteral("field")).toString());
        if (logical < 0)
            continue;
        // Listed columns are moved to the front one after another. With A, B, C shown and B, A
        // saved, B goes to 0, A to 1, and C, absent from the file, ends up last.
        header->moveSection(header->visualIndex(logical), visual++);
        const int width = col.value(QStringLiteral("width")).toInt();
        if (width > 0)
            setColumnWidth(logical, width);
        setColumnHidden(logical, col.value(QStringLiteral("hidden")).toBool());
    }
    return true;
}

// Callers have checked that there is a model and that the index lies in a tick column.
void Grid::toggleTick(const QModelIndex& index)
{
    const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    m_model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        // Accepted even when nothing can be deleted, so the key goes neither to the base view nor
        // to a parent widget.
        event->accept();
        if (m_swallowCtrlDelete || !m_ds || !m_ds->isOpen() || m_ds->isEmpty())
            return;
        try {
            // A form can set confirmDelete to ask its own question; otherwise the standard one is
            // shown.
            const bool yes = confirmDelete ? confirmDelete() : Mensagem::pergunta(QStringLiteral("Excluir registro?"), this);
            if (yes)
                m_ds->remove();
        } catch (const platform::Abort&) {
        } catch (const std::exception& e) {
            showFailure(e);
        }
        return;
    }
    // While a cell editor is open these keys belong to it, so Escape closes the editor rather than
    // cancelling the whole row.
    if (m_ds && m_ds->isOpen() && state() != QAbstractItemView::EditingState) {
        try {
            // Without an edit in progress Escape falls through to the base view.
            if (event->key() == Qt::Key_Escape && m_ds->isEditing()) {
                m_ds->cancel();
                event->accept();
                return;
            }
            if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && !m_ds->readOnly()) {
                m_ds->insert();
                event->accept();
                return;
            }
            if (event->key() == Qt::Key_Space && m_model && m_model->isTickColumn(currentIndex().column())) {
                toggleTick(currentIndex());
                event->accept();
                return;
            }
        } catch (const platform::Abort&) {
            // The key ends here after a failure too, so the base view does not act on it a second
            // time.
            return;
        } catch (const std::exception& e) {
            showFailure(e);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    // Taken before the base class handles the press, which can change the current row and, through
    // followGrid, the dataset's.
    const QModelIndex idx = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
    // The dataset must have ended up on the clicked row: when it refused to leave its old one, the
    // click ticks nothing.
    if (!idx.isValid() || !m_model || event->button() != Qt::LeftButton || !m_ds || m_ds->currentRow() != idx.row())
        return;
    if (m_model->isTickColumn(idx.column())) {
        toggleTick(idx);
        return;
    }
    if (!m_tickOnRowClick)
        return;
    // A click elsewhere in the row toggles the first tick column, and the return keeps any further
    // ones unchanged.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (m_model->isTickColumn(c)) {
            toggleTick(idx.siblingAtColumn(c));
            return;
        }
}

} // namespace platform::ui
