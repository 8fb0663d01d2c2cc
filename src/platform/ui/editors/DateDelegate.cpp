#include "DateDelegate.h"

#include "NumberDelegate.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace platform::ui {

DateDelegate::DateDelegate(QAbstractItemView* view, std::function<QString(const QString&)> refusal)
    : MaskDelegate(view, Mascara::Data), m_refusal(std::move(refusal))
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

QTime DateDelegate::parseTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2}):(\d{2})$)"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    return QTime(m.captured(1).toInt(), m.captured(2).toInt());
}

QDateTime DateDelegate::parseDateTime(const QString& text)
{
    const QString t = text.simplified();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {};
    const QDate d = parse(t.left(blank));
    const QTime h = parseTime(t.mid(blank + 1));
    if (!d.isValid() || !h.isValid())
        return {};
    return QDateTime(d, h);
}

void DateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = static_cast<QLineEdit*>(editor)->text();
    QDate date;
    if (!FieldBinder::onlyMask(text)) {
        date = parse(text);
        if (!date.isValid()) {
            refuse(editor, m_refusal ? m_refusal(text) : invalidValueMessage(text, columnTitle(index)));
            return;
        }
    }
    if (storeDate)
        storeDate(index, date);
    else
        model->setData(index, date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate)), Qt::EditRole);
}

} // namespace platform::ui
