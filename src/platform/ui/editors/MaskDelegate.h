#pragma once
// A grid column typed through a masked edit the form stores itself: the editor takes the
// field binder's mask, an edit showing only its empty mask stores an empty value, and a
// cell the caller declares not editable opens no editor. A time (Mascara::Hora) that is no
// time (25:70) is refused with a box naming the column, the cell keeping its value. Dates
// take DateDelegate; a Grid's own date and time cells need neither.
//
//   auto* d = new MaskDelegate(grid, Mascara::Cep);
//   grid->setItemDelegateForColumn(coluna, d);
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"

#include <functional>

namespace platform::ui {

class MaskDelegate : public GridDelegate {
public:
    MaskDelegate(QAbstractItemView* view, Mascara mascara) : GridDelegate(view), m_mascara(mascara) {}

    // Whether a cell may be edited (all of them when not set).
    std::function<bool(const QModelIndex&)> editable;
    // Where a typed value goes (the model's setData when not set); a null value for an
    // empty mask.
    std::function<void(const QModelIndex&, const QVariant&)> store;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Mascara m_mascara;
};

} // namespace platform::ui
