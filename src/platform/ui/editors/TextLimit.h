#pragma once
// Editors of a text field with a declared size: typing stops at the size, and a longer
// text that arrives at once (a paste) is refused whole, with a box naming the field;
// nothing is ever cut. Shorter texts (deleting) are always taken.
//
//   platform::ui::limitTextLength(edit, 200, QStringLiteral("Descrição"));
#include <QString>
#include <QValidator>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform::ui {

// Shows the box of db::textTooLongMessage once the editor has finished the refused
// change (never from inside it).
void reportTextTooLong(QWidget* editor, const QString& fieldTitle, int maxLength, int length);

// A line edit without a mask or validator of its own gets a TextLengthValidator.
void limitTextLength(QLineEdit* edit, int maxLength, const QString& fieldTitle);

// A memo not bound to a dataset field gets the same stop as a bound one: typing stops at
// the size, a longer paste is refused whole (reported), the text is never cut.
void limitTextLength(QPlainTextEdit* memo, int maxLength, const QString& fieldTitle);

// Invalid past the size unless the text got shorter, so the line edit keeps its text;
// a refusal of more than one character at once is reported (refused).
class TextLengthValidator : public QValidator {
    Q_OBJECT
public:
    TextLengthValidator(QLineEdit* edit, int maxLength);
    State validate(QString& input, int& pos) const override;

signals:
    void refused(int length) const;

private:
    int m_max;
    int m_previous = 0;   // the length the line edit holds
};

} // namespace platform::ui
