#pragma once
// The one date delegate of the program's grids. A Grid gives it to its date cells by
// itself (GridDelegate); a column the form fills itself (an internal value, a table of
// items) sets it: the editor takes the mask of the date fields (Mascara::Data); an edit
// showing only its empty mask stores a null date, a whole date (dd/mm/yyyy) stores that
// date, and any other text (31/02/2027, 99/99/9999) is refused with a box, shown over the
// grid's window, while the cell keeps its value. The box is the caller's text, or
// "\"31/02/2027\" não é um valor válido para o campo \"<column title>\"."
//
//   auto* d = new DateDelegate(grid);
//   grid->setItemDelegateForColumn(coluna, d);
#include "MaskDelegate.h"

#include <QDate>
#include <QDateTime>

#include <functional>

namespace platform::ui {

class DateDelegate : public MaskDelegate {
public:
    explicit DateDelegate(QAbstractItemView* view, std::function<QString(const QString& text)> refusal = {});

    // Where a typed date goes (the model's setData when not set); a null date for an empty mask.
    std::function<void(const QModelIndex&, const QDate&)> storeDate;

    // The date a typed text holds (d/m/yyyy, blanks around ignored); invalid for anything else.
    static QDate parse(const QString& text);
    // The time a typed text holds (h:mm, 0:00 to 23:59); invalid for anything else.
    static QTime parseTime(const QString& text);
    // A date and a time (d/m/yyyy h:mm); invalid for anything else.
    static QDateTime parseDateTime(const QString& text);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<QString(const QString&)> m_refusal;
};

} // namespace platform::ui
