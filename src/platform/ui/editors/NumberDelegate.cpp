#include "NumberDelegate.h"

#include <QLineEdit>
#include <QLocale>

namespace platform::ui {

NumberValidator::NumberValidator(bool decimals, bool negative, QObject* parent)
    : QRegularExpressionValidator(parent)
{
    setRegularExpression(QRegularExpression(QStringLiteral("^%1[0-9]*%2$")
                                                .arg(negative ? QStringLiteral("-?") : QString(),
                                                     decimals ? QStringLiteral(",?[0-9]*") : QString())));
}

QLineEdit* NumberTyping::editor(QWidget* parent) const
{
    auto* edit = new QLineEdit(parent);
    edit->setValidator(new NumberValidator(decimals, negative, edit));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QString NumberTyping::editable(const QString& shown)
{
    QString out;
    for (const QChar c : shown)
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('-'))
            out += c;
    return out;
}

std::optional<QString> NumberTyping::typed(const QString& text) const
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    if (t.startsWith(QLatin1Char(',')) || t.startsWith(QStringLiteral("-,")))
        t.insert(t.indexOf(QLatin1Char(',')), QLatin1Char('0'));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    bool ok = false;
    if (decimals)
        br.toDouble(t, &ok);
    else
        br.toLongLong(t, &ok);
    // The validator already keeps out anything else; a paste into a model is checked too.
    if (!ok || t.contains(QLatin1Char('.')) || (!negative && t.startsWith(QLatin1Char('-')))
        || (!decimals && t.contains(QLatin1Char(','))))
        return std::nullopt;
    return t;
}

NumberDelegate::NumberDelegate(QAbstractItemView* view, Tipo tipo, bool negative)
    : GridDelegate(view), m_typing{tipo == Decimais, negative}
{
}

QWidget* NumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return m_typing.editor(parent);
}

void NumberDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = static_cast<QLineEdit*>(editor);
    edit->setText(NumberTyping::editable(index.data(Qt::EditRole).toString()));
    edit->selectAll();
}

void NumberDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = static_cast<QLineEdit*>(editor)->text();
    const std::optional<QString> valor = m_typing.typed(text);
    if (!valor) {
        refuse(editor, invalidValueMessage(text, columnTitle(index)));
        return;
    }
    if (store)
        store(index, *valor);
    else
        model->setData(index, valor->isEmpty() ? QVariant() : QVariant(*valor), Qt::EditRole);
}

QString invalidValueMessage(const QString& text, const QString& columnTitle)
{
    // The words of the dataset's own refusal of such a value.
    return QStringLiteral("\"%1\" não é um valor válido para o campo \"%2\".").arg(text, columnTitle);
}

} // namespace platform::ui
