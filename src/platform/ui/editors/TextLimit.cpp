#include "TextLimit.h"

#include "platform/db/Field.h"
#include "platform/ui/Mensagem.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace platform::ui {

void reportTextTooLong(QWidget* editor, const QString& fieldTitle, int maxLength, int length)
{
    QPointer<QWidget> alvo(editor);
    QTimer::singleShot(0, editor, [alvo, fieldTitle, maxLength, length] {
        Mensagem::atencao(db::textTooLongMessage(fieldTitle, maxLength, length), alvo ? alvo->window() : nullptr);
    });
}

TextLengthValidator::TextLengthValidator(QLineEdit* edit, int maxLength)
    : QValidator(edit), m_max(maxLength), m_previous(int(edit->text().size()))
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_previous = int(text.size()); });
}

QValidator::State TextLengthValidator::validate(QString& input, int&) const
{
    const int length = int(input.size());
    if (length <= m_max || length < m_previous)
        return Acceptable;
    // One more character is typing that reached the size: it just stops.
    if (length - m_previous > 1)
        emit refused(length);
    return Invalid;
}

void limitTextLength(QLineEdit* edit, int maxLength, const QString& fieldTitle)
{
    if (!edit || maxLength <= 0 || edit->validator() || !edit->inputMask().isEmpty())
        return;
    auto* validator = new TextLengthValidator(edit, maxLength);
    QObject::connect(validator, &TextLengthValidator::refused, edit, [edit, fieldTitle, maxLength](int length) {
        reportTextTooLong(edit, fieldTitle, maxLength, length);
    });
    edit->setValidator(validator);
}

} // namespace platform::ui
