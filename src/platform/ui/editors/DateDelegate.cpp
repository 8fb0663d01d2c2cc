#include "DateDelegate.h"

#include "platform/ui/Mensagem.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace platform::ui {

DateDelegate::DateDelegate(Grid* grid, std::function<QString(const QString&)> refusal)
    : MaskDelegate(grid, Mascara::Data), m_refusal(std::move(refusal))
{
}

QDate DateDelegate::parse(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

void DateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = static_cast<QLineEdit*>(editor)->text();
    QDate date;
    if (!FieldBinder::onlyMask(text)) {
        date = parse(text);
        if (!date.isValid()) {
            Mensagem::atencao(m_refusal(text), editor->window());
            return;
        }
    }
    if (storeDate)
        storeDate(index, date);
    else
        model->setData(index, date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate)), Qt::EditRole);
}

} // namespace platform::ui
