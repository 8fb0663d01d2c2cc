#pragma once
// Spreadsheets (.xlsx): the titles in row 1 and one row per record from row 2, numbers
// written as numbers, dates as dates, texts as texts, column widths fitted to the
// contents. Grids export their visible columns in the order the user sees them.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAbstractItemModel;
class QTableView;

namespace platform::office {

struct Sheet {
    QString name = QStringLiteral("Planilha1");
    QStringList titles;
    QList<QVariantList> rows;
};

// Writes a workbook of one sheet (raises platform::Error when it cannot be written).
void writeXlsx(const QString& path, const Sheet& sheet);
// The model's columns (all, or those given) with their header texts as titles and
// the edit-role values (a dataset grid's typed values), so numbers and dates keep their type.
Sheet sheetFromModel(const QAbstractItemModel& model, const QList<int>& columns = {});
// A grid's visible columns in their visual order.
Sheet sheetFromView(const QTableView& view);

} // namespace platform::office
