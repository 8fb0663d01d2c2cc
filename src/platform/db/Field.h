#pragma once
// One column of a DataSet: what it holds, how it is shown and where its value comes from.
#include <QString>
#include <QVariant>

#include <functional>

namespace platform::db {

class DataSet;
class Record;

enum class FieldType { String, Integer, Float, Currency, Boolean, Date, DateTime, Time, Memo, Blob };

enum class FieldKind {
    Data,        // a column of the query; stored by applyUpdates when the update table has it
    Calculated,  // computed from the row each time it is read
    Internal,    // kept per row, editable, never stored, lost on reopen (the "icalc…" fields)
    Lookup,      // the text of another dataset's row whose key this row holds
};

struct Field {
    QString name;
    FieldType type = FieldType::String;
    FieldKind kind = FieldKind::Data;
    int size = 0;              // strings: longest text taken (0: no limit); a longer one is refused
    bool required = false;
    bool readOnly = false;
    bool visible = true;
    QString label;             // column title; the name when empty
    // Numbers: "#,##0.00", "0.0000", "R$ #,##0.00", "0%"; dates: a QDateTime format.
    QString displayFormat;
    // Shown right-aligned as numbers are: amounts a form formats into text itself.
    bool alignRight = false;

    // Calculated fields.
    std::function<QVariant(const Record&)> calculate;

    // Lookup fields: the value of lookupResultField in the row of lookupDataSet whose
    // lookupKeyField equals this row's keyField.
    QString keyField;
    DataSet* lookupDataSet = nullptr;
    QString lookupKeyField;
    QString lookupResultField;

    QString title() const { return label.isEmpty() ? name : label; }
    bool stored() const { return kind == FieldKind::Data; }
    bool held() const { return kind == FieldKind::Data || kind == FieldKind::Internal; }
};

// The refusal of a text longer than its field: "O campo "X" aceita no máximo N
// caracteres (o texto tem M)." (the dataset's, and the editors' of such a field).
QString textTooLongMessage(const QString& fieldTitle, int maxLength, int length);

} // namespace platform::db
