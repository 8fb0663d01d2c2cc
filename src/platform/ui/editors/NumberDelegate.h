#pragma once
// Number cells typed by hand, the same in every grid: the editor takes digits, the decimal
// comma (only where the number has decimals) and a leading minus (only where the column
// takes negatives); letters never reach it. A text that is still no number ("-", ",") is
// refused with a box naming the column while the cell keeps its value; an empty editor
// stores an empty value. A Grid gives its number cells this editor by itself; a table of
// items sets the delegate on its column.
//
//   auto* valor = new NumberDelegate(tabela, NumberDelegate::Decimais);
//   valor->store = [](const QModelIndex& i, const QString& texto) { ... };
//   tabela->setItemDelegateForColumn(ColValor, valor);
#include "platform/ui/Grid.h"

#include <QRegularExpressionValidator>

#include <functional>
#include <optional>

class QLineEdit;

namespace platform::ui {

class NumberValidator : public QRegularExpressionValidator {
    Q_OBJECT
public:
    NumberValidator(bool decimals, bool negative, QObject* parent);
};

// The editor's rules, shared by the grid's own number cells and NumberDelegate.
struct NumberTyping {
    bool decimals = true;
    bool negative = false;

    // A line edit for the cell, right-aligned as numbers are shown.
    QLineEdit* editor(QWidget* parent) const;
    // A shown number as the editor takes it: no group dots, currency sign or percent.
    static QString editable(const QString& shown);
    // The typed text as the field takes it ("12," is 12, ",5" is 0,5); empty for an empty
    // editor; nothing for a text that is no number.
    std::optional<QString> typed(const QString& text) const;
};

class NumberDelegate : public GridDelegate {
public:
    enum Tipo { Inteiros, Decimais };
    NumberDelegate(QAbstractItemView* view, Tipo tipo, bool negative = false);

    // Where a typed number goes, as text (the model's setData when not set).
    std::function<void(const QModelIndex&, const QString&)> store;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    NumberTyping m_typing;
};

// "abc" não é um valor válido para o campo "Valor".: a typed value a cell refuses.
QString invalidValueMessage(const QString& text, const QString& columnTitle);

} // namespace platform::ui
