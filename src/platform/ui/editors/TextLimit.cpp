/*
 * Stops a line edit or a memo at a maximum number of characters. A line edit lets its validator
 * decide whether a change stands, while a memo has already changed when its signal arrives, so the
 * last accepted text is put back. Both compare the new length with the previous one, which is how
 * a text already past the size can still be shortened. A refused growth of more than one character
 * also leads to a box.
 */
#include "TextLimit.h"

#include "platform/db/Field.h"
#include "platform/ui/Mensagem.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace platform::ui {

void reportTextTooLong(QWidget* editor, const QString& fieldTitle, int maxLength, int length)
{
    // The editor is also the timer's context, so the box is dropped if the editor is destroyed
    // first.
    QPointer<QWidget> alvo(editor);
    QTimer::singleShot(0, editor, [alvo, fieldTitle, maxLength, length] {
        Mensagem::atencao(db::textTooLongMessage(fieldTitle, maxLength, length), alvo ? alvo->window() : nullptr);
    });
}

namespace {
// Keeps the memo's last accepted text and puts it back when a change passes the size.
class MemoLimit : public QObject {
public:
    MemoLimit(QPlainTextEdit* memo, int maxLength, QString fieldTitle)
        : QObject(memo), m_memo(memo), m_max(maxLength), m_title(std::move(fieldTitle)), m_accepted(memo->toPlainText())
    {
        connect(memo, &QPlainTextEdit::textChanged, this, &MemoLimit::check);
    }

private:
    void check()
    {
        if (m_restoring)
            return;
        const QString text = m_memo->toPlainText();
        // With a size of 10 and a loaded text of 15, a change to 14 or 15 is accepted and one to
        // 16 is undone.
        if (text.size() <= m_max || text.size() <= m_accepted.size()) {
            m_accepted = text;
            return;
        }
        const int arrived = int(text.size() - m_accepted.size());
        // Pasting 5 characters at position 3 leaves the cursor at 8, and 8 - 5 puts it back at 3.
        const int position = std::clamp(m_memo->textCursor().position() - arrived, 0, int(m_accepted.size()));
        {
            // setPlainText emits textChanged, so the flag keeps check() from running inside
            // itself.
            const QScopedValueRollback<bool> restoring(m_restoring, true);
            m_memo->setPlainText(m_accepted);
        }
        QTextCursor cursor = m_memo->textCursor();
        cursor.setPosition(position);
        m_memo->setTextCursor(cursor);
        if (arrived > 1)
            reportTextTooLong(m_memo, m_title, m_max, int(text.size()));
    }

    QPlainTextEdit* m_memo;
    int m_max;
    QString m_title;
    QString m_accepted;
    bool m_restoring = false;
};
} // namespace

void limitTextLength(QPlainTextEdit* memo, int maxLength, const QString& fieldTitle)
{
    if (!memo || maxLength <= 0)
        return;
    new MemoLimit(memo, maxLength, fieldTitle);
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
    // setValidator would replace a validator already there, so such an edit is left alone.
    if (!edit || maxLength <= 0 || edit->validator() || !edit->inputMask().isEmpty())
        return;
    auto* validator = new TextLengthValidator(edit, maxLength);
    QObject::connect(validator, &TextLengthValidator::refused, edit, [edit, fieldTitle, maxLength](int length) {
        reportTextTooLong(edit, fieldTitle, maxLength, length);
    });
    edit->setValidator(validator);
}

} // namespace platform::ui
