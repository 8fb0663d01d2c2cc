#pragma once
// A grid column edited with a drop-down list, as the record's grids of courses and work
// places do: either the rows of another dataset (the column holds the key and shows the
// row's text) or a fixed pick list (the column holds the text, and another text may still
// be typed: the form's save check judges it). A click on a cell of such a column opens its
// list at once, as F2 or Alt+Down would.
//
//   grade->setItemDelegateForColumn(c, new ListaGradeDelegate(grade, cdsC, "CategoriaID", "Titulo"));
//   grade->setItemDelegateForColumn(s, new ListaGradeDelegate(grade, {"Parado", "Em Andamento"}));
//   AbreListaAoClicar(grade, {c, s});
#include "platform/ui/Grid.h"

#include <QStringList>

class ListaGradeDelegate : public platform::ui::GridDelegate {
    Q_OBJECT
public:
    ListaGradeDelegate(platform::ui::Grid* Grade, platform::db::DataSet& Lista, QString CampoChave, QString CampoTexto);
    ListaGradeDelegate(platform::ui::Grid* Grade, QStringList Itens);

    // The text a key shows ("" when the list has no such row).
    QString Texto(const QVariant& Chave) const;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QString NomeEditor = QStringLiteral("cmbListaGrade");   // the object name of the list editor

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    platform::db::DataSet* m_lista = nullptr;
    QString m_chave, m_texto;
    QStringList m_itens;
};

// A click on a cell of these columns opens its editor with the list dropped down.
void AbreListaAoClicar(platform::ui::Grid* Grade, const QList<int>& Colunas);
