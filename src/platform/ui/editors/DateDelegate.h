#pragma once
// The delegate of a grid's date column typed by hand, the same everywhere: the editor takes
// the mask of the date fields (Mascara::Data); an edit showing only its empty mask stores a
// null date, a whole date (dd/mm/yyyy) stores that date, and any other text is refused with
// the caller's message, shown over the grid's window, while the cell keeps its value.
//
//   auto* d = new DateDelegate(grid, [](const QString& t) { return QStringLiteral("Data inválida: \"%1\".").arg(t); });
//   grid->setItemDelegateForColumn(coluna, d);
#include "MaskDelegate.h"

#include <QDate>

#include <functional>

namespace platform::ui {

class DateDelegate : public MaskDelegate {
public:
    DateDelegate(Grid* grid, std::function<QString(const QString& text)> refusal);

    // Where a typed date goes (the model's setData when not set); a null date for an empty mask.
    std::function<void(const QModelIndex&, const QDate&)> storeDate;

    // The date a typed text holds (d/m/yyyy, blanks around ignored); invalid for anything else.
    static QDate parse(const QString& text);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<QString(const QString&)> m_refusal;
};

} // namespace platform::ui
