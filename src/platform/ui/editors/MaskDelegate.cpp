#include "MaskDelegate.h"

#include "DateDelegate.h"
#include "NumberDelegate.h"

#include <QLineEdit>

namespace platform::ui {

QWidget* MaskDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (editable && !editable(index))
        return nullptr;
    auto* edit = new QLineEdit(parent);
    FieldBinder::applyMask(edit, m_mascara);
    return edit;
}

void MaskDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = static_cast<QLineEdit*>(editor);
    edit->setText(index.data(Qt::EditRole).toString());
    edit->selectAll();
}

void MaskDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString texto = static_cast<QLineEdit*>(editor)->text();
    if (m_mascara == Mascara::Hora && !FieldBinder::onlyMask(texto) && !DateDelegate::parseTime(texto).isValid()) {
        refuse(editor, invalidValueMessage(texto, columnTitle(index)));
        return;
    }
    const QVariant valor = FieldBinder::onlyMask(texto) ? QVariant() : QVariant(texto);
    if (store)
        store(index, valor);
    else
        model->setData(index, valor, Qt::EditRole);
}

} // namespace platform::ui
