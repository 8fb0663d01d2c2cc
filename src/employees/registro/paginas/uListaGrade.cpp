/*
 * Edits a grid cell with a combo box, in one of two modes set by the constructor. With a DataSet
 * the cell holds a key and shows the text looked up for it; with a list of items it holds the text
 * itself, and other text may be typed. The methods tell the modes apart by m_lista, a pointer to
 * the caller's DataSet, which must outlive the delegate.
 */
#include "uListaGrade.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

using platform::db::DataSet;

ListaGradeDelegate::ListaGradeDelegate(platform::ui::Grid* Grade, DataSet& Lista, QString CampoChave, QString CampoTexto)
    : GridDelegate(Grade), m_lista(&Lista), m_chave(std::move(CampoChave)), m_texto(std::move(CampoTexto))
{
}

ListaGradeDelegate::ListaGradeDelegate(platform::ui::Grid* Grade, QStringList Itens)
    : GridDelegate(Grade), m_itens(std::move(Itens))
{
}

namespace {
// The key a cell holds: an integer column reads as its shown text ("1.234").
qint64 chaveDe(const QVariant& v)
{
    // With the dot left in, toLongLong would fail on "1.234" and answer 0 instead of 1234.
    return v.toString().remove(QLatin1Char('.')).toLongLong();
}
} // namespace

QString ListaGradeDelegate::Texto(const QVariant& Chave) const
{
    if (!m_lista || !m_lista->isOpen() || Chave.toString().isEmpty())
        return {};
    const int chave = m_lista->fieldIndex(m_chave);
    const int texto = m_lista->fieldIndex(m_texto);
    const qint64 procurada = chaveDe(Chave);
    // The first row with the key wins; a key not in the list shows as empty text.
    for (int r = 0; r < m_lista->recordCount(); ++r)
        if (m_lista->value(r, chave).toLongLong() == procurada)
            return m_lista->value(r, texto).toString();
    return {};
}

QString ListaGradeDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    return m_lista ? Texto(value) : GridDelegate::displayText(value, locale);
}

void ListaGradeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call goes first, since it fills in the text and alignment that list mode replaces.
    GridDelegate::initStyleOption(option, index);
    if (m_lista) {
        // The row's text, read as text (left), not the number the column holds.
        option->text = Texto(index.data(Qt::EditRole));
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QWidget* ListaGradeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(NomeEditor);
    if (m_lista) {
        if (m_lista->isOpen()) {
            const int chave = m_lista->fieldIndex(m_chave);
            const int texto = m_lista->fieldIndex(m_texto);
            // The text is what the user sees and the key travels as item data, which setEditorData
            // searches and setModelData writes.
            for (int r = 0; r < m_lista->recordCount(); ++r)
                combo->addItem(m_lista->value(r, texto).toString(), m_lista->value(r, chave));
        }
        // The choice is taken as soon as it is made.
        connect(combo, &QComboBox::activated, this, [this, combo] { emit const_cast<ListaGradeDelegate*>(this)->commitData(combo); });
    } else {
        combo->setEditable(true);
        // Typed text goes to the cell only and does not join the items offered.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(m_itens);
        connect(combo, &QComboBox::activated, this, [this, combo] { emit const_cast<ListaGradeDelegate*>(this)->commitData(combo); });
    }
    return combo;
}

void ListaGradeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    if (m_lista) {
        // A key not in the list gives index -1, so nothing is selected and setModelData leaves the
        // cell as it was.
        combo->setCurrentIndex(combo->findData(chaveDe(index.data(Qt::EditRole))));
        return;
    }
    const QString texto = index.data(Qt::EditRole).toString();
    const int i = combo->findText(texto);
    combo->setCurrentIndex(i);
    if (i < 0)
        combo->setEditText(texto);
}

void ListaGradeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    if (m_lista) {
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    const QString texto = combo->currentText();
    // Nothing typed leaves the cell empty, not an empty text.
    model->setData(index, texto.isEmpty() ? QVariant() : QVariant(texto), Qt::EditRole);
}

void AbreListaAoClicar(platform::ui::Grid* Grade, const QList<int>& Colunas)
{
    // Colunas is captured by copy because the handler outlives this call, and Grade as context
    // ends the connection with the grid. The zero timer opens the popup after the click has been
    // handled; with the combo as its context, a destroyed editor cancels it.
    QObject::connect(Grade, &QAbstractItemView::clicked, Grade, [Grade, Colunas](const QModelIndex& indice) {
        if (!Colunas.contains(indice.column()) || !(indice.flags() & Qt::ItemIsEditable))
            return;
        Grade->setCurrentIndex(indice);
        Grade->edit(indice);
        // The editor is open now (or was refused): drop its list down.
        for (auto* combo : Grade->viewport()->findChildren<QComboBox*>())
            if (combo->isVisible())
                QTimer::singleShot(0, combo, &QComboBox::showPopup);
    });
}
