#pragma once
// Spreadsheets (.xlsx): the titles in row 1 and one row per record from row 2, numbers
// written as numbers, dates as dates, texts as texts, column widths fitted to the
// contents. Grids export their visible columns in the order the user sees them.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QAbstractItemModel;
class QTableView;

namespace platform::office {

// A heading in A1 above the titles and rows: bold, of its own size, with a thin border.
struct TitleCell {
    QString text;
    double fontSize = 14;
    bool border = true;
};

struct Sheet {
    QString name = QStringLiteral("Planilha1");
    QStringList titles;
    QList<QVariantList> rows;
    // With a title cell the titles (when any) go to row 2 and the rows follow them.
    std::optional<TitleCell> title;
    double rowHeight = 0; // points for the rows; 0 keeps the default
};

// Writes a workbook of one sheet (raises platform::Error when it cannot be written).
void writeXlsx(const QString& path, const Sheet& sheet);
// A workbook of several sheets, in their order.
void writeXlsx(const QString& path, const QList<Sheet>& sheets);
// The model's columns (all, or those given) with their header texts as titles and
// the edit-role values (a dataset grid's typed values), so numbers and dates keep their type.
Sheet sheetFromModel(const QAbstractItemModel& model, const QList<int>& columns = {});
// A grid's visible columns in their visual order.
Sheet sheetFromView(const QTableView& view);

} // namespace platform::office
