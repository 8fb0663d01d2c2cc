/*
 * Turns a grid or item model into a plain Sheet and writes one or more sheets as an .xlsx workbook
 * through libxlsxwriter. sheetFromView picks the columns and hands them to sheetFromModel, which
 * collects titles and typed values. writeXlsx gives the sheets legal, distinct names and passes
 * them to writeSheet, which chooses each cell's type from the type of its variant. The workbook
 * stays in memory until workbook_close, so a failure to write the file shows up there.
 */
#include "platform/office/Spreadsheet.h"

#include "platform/Error.h"
#include "platform/ui/DataSetModel.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

#include <xlsxwriter.h>

#include <memory>

namespace platform::office {

namespace {

// Excel keeps at most this many characters in a cell and 31 in a sheet name.
constexpr int kMaxCellText = 32767;
constexpr double kMaxWidth = 80;

// Milliseconds become a fraction of the second: 30 s and 500 ms give 30.5. The cell keeps that
// precision although the date-time format stops at minutes.
lxw_datetime toLxw(const QDateTime& dt)
{
    lxw_datetime d{};
    d.year = dt.date().year();
    d.month = dt.date().month();
    d.day = dt.date().day();
    d.hour = dt.time().hour();
    d.min = dt.time().minute();
    d.sec = dt.time().second() + dt.time().msec() / 1000.0;
    return d;
}

// Goes by the stored type, not the content, so a text made of digits stays a text cell and keeps
// its leading zeros.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString sheetName(const QString& name)
{
    QString n = name;
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (QChar& c : n)
        if (forbidden.contains(c))
            c = QLatin1Char('_');
    // Cutting comes before trimming, so a blank that the cut leaves at the end goes too. A name
    // made of blanks comes out empty and takes the default.
    n = n.left(31).trimmed();
    return n.isEmpty() ? QStringLiteral("Planilha1") : n;
}

[[noreturn]] void fail(const QString& path, lxw_error error)
{
    // Both texts go into one arg call, which fills them in a single pass, so a "%2" inside a file
    // name is left as it is.
    throw platform::Error(QStringLiteral("Não foi possível gravar a planilha \"%1\": %2")
                              .arg(QFileInfo(path).fileName(), QString::fromUtf8(lxw_strerror(error))));
}

} // namespace

namespace {

void writeSheet(lxw_workbook* book, const Sheet& sheet, const QString& name)
{
    const QByteArray utf8Name = name.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(book, utf8Name.constData());
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm");

    QList<double> widths(sheet.titles.size(), 0);
    auto fit = [&](int col, double chars) {
        // A row may be longer than the titles, and a heading may stand without titles, so the list
        // grows on demand.
        if (col >= widths.size())
            widths.resize(col + 1, 0);
        widths[col] = std::max(widths[col], std::min(chars, kMaxWidth));
    };
    auto text = [&](lxw_row_t r, lxw_col_t c, const QString& s, lxw_format* f, double factor = 1.0) {
        // The library refuses a text over the limit and the result of the write is not looked at,
        // so an uncut text would leave the cell empty. The byte array is a local because its
        // buffer must live through the call.
        const QByteArray utf8 = s.left(kMaxCellText).toUtf8();
        worksheet_write_string(ws, r, c, utf8.constData(), f);
        fit(c, s.size() * (f == bold ? 1.15 : factor));
    };

    lxw_row_t first = 0;
    if (sheet.title) {
        lxw_format* heading = workbook_add_format(book);
        format_set_bold(heading);
        format_set_font_size(heading, sheet.title->fontSize);
        if (sheet.title->border) {
            format_set_border(heading, LXW_BORDER_THIN);
            format_set_border_color(heading, LXW_COLOR_BLACK);
        }
        // The heading is measured relative to 11 points: at 14 points the factor is about 1.46, so
        // 20 characters ask for a width of about 29 in column A.
        text(0, 0, sheet.title->text, heading, 1.15 * sheet.title->fontSize / 11.0);
        first = 1;
    }
    // Without a heading the first row is kept for titles even when there are none, so rows start
    // in row 2. With a heading and titles they start in row 3, with a heading alone in row 2.
    if (!sheet.titles.isEmpty() || !sheet.title) {
        for (int c = 0; c < sheet.titles.size(); ++c)
            text(first, lxw_col_t(c), sheet.titles[c], bold);
        ++first;
    }
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const QVariantList& row = sheet.rows[r];
        const auto xr = lxw_row_t(first + r);
        if (sheet.rowHeight > 0)
            worksheet_set_row(ws, xr, sheet.rowHeight, nullptr);
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& v = row[c];
            const auto xc = lxw_col_t(c);
            if (!v.isValid() || v.isNull())
                continue;
            if (isNumber(v)) {
                worksheet_write_number(ws, xr, xc, v.toDouble(), nullptr);
                fit(c, v.toString().size());
            } else if (v.typeId() == QMetaType::QDate) {
                lxw_datetime d = toLxw(QDateTime(v.toDate(), QTime(0, 0)));
                worksheet_write_datetime(ws, xr, xc, &d, date);
                // 10 and 16 are the lengths of the two date formats as displayed.
                fit(c, 10);
            } else if (v.typeId() == QMetaType::QDateTime) {
                lxw_datetime d = toLxw(v.toDateTime());
                worksheet_write_datetime(ws, xr, xc, &d, dateTime);
                fit(c, 16);
            } else if (v.typeId() == QMetaType::Bool) {
                worksheet_write_boolean(ws, xr, xc, v.toBool(), nullptr);
                fit(c, 6);
            } else {
                text(xr, xc, v.toString(), nullptr);
            }
        }
    }
    // Two characters of padding are added and 8.43 is the floor: a longest text of 3 gives 5 and
    // so 8.43, a date column gives 12, and a very long text stops at 82.
    for (int c = 0; c < widths.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(8.43, widths[c] + 2), nullptr);
}

} // namespace

void writeXlsx(const QString& path, const Sheet& sheet)
{
    writeXlsx(path, QList<Sheet>{sheet});
}

void writeXlsx(const QString& path, const QList<Sheet>& sheets)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book)
        fail(path, LXW_ERROR_CREATING_XLSX_FILE);
    // Sheet names are unique within a workbook: a repeated one gets a number.
    QStringList used;
    for (const Sheet& sheet : sheets) {
        QString name = sheetName(sheet.name);
        // Starts again from the base name in each round, so suffixes do not pile up: a third
        // "Resumo" becomes "Resumo (3)". 27 characters plus the four of " (2)" make the 31
        // allowed. Case is ignored because Excel treats "Dados" and "dados" as the same name.
        for (int n = 2; used.contains(name, Qt::CaseInsensitive); ++n)
            name = sheetName(sheet.name).left(27) + QStringLiteral(" (%1)").arg(n);
        used << name;
        writeSheet(book, sheet, name);
    }
    if (sheets.isEmpty())
        writeSheet(book, Sheet{}, QStringLiteral("Planilha1"));

    // Writes the file and frees the workbook even when it fails, so book must not be used after
    // this.
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        fail(path, error);
}

Sheet sheetFromModel(const QAbstractItemModel& model, const QList<int>& columns)
{
    QList<int> cols = columns;
    if (cols.isEmpty())
        for (int c = 0; c < model.columnCount(); ++c)
            cols.append(c);
    Sheet sheet;
    for (int c : cols)
        sheet.titles.append(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    // A dataset grid edits numbers and dates as Brazilian texts: its typed values are asked for.
    const int role = qobject_cast<const platform::ui::DataSetModel*>(&model) ? platform::ui::DataSetModel::ValueRole
                                                                             : int(Qt::EditRole);
    // Indexes are made without a parent, so a tree model gives its top-level rows.
    for (int r = 0; r < model.rowCount(); ++r) {
        QVariantList row;
        row.reserve(cols.size());
        for (int c : cols)
            row.append(model.data(model.index(r, c), role));
        sheet.rows.append(row);
    }
    return sheet;
}

Sheet sheetFromView(const QTableView& view)
{
    if (!view.model())
        return {};
    const QHeaderView* header = view.horizontalHeader();
    QList<int> columns;
    // Goes by visual position and translates to the logical index, which is what the model and the
    // hidden checks expect.
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical) && !view.isColumnHidden(logical))
            columns.append(logical);
    }
    return sheetFromModel(*view.model(), columns);
}

} // namespace platform::office
