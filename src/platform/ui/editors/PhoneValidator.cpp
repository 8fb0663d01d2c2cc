#include "PhoneValidator.h"

namespace platform::ui {

QString PhoneValidator::format(const QString& digits)
{
    const qsizetype n = digits.size();
    if (n == 0)
        return {};
    if (n <= 2)
        return QLatin1Char('(') + digits;
    const QString area = QLatin1Char('(') + digits.left(2) + QStringLiteral(") ");
    const QString number = digits.mid(2);
    // A mobile has 9 digits after the area code and its hyphen one place later.
    const qsizetype head = n == MaxDigits ? 5 : 4;
    if (number.size() <= head)
        return area + number;
    return area + number.left(head) + QLatin1Char('-') + number.mid(head);
}

QValidator::State PhoneValidator::validate(QString& input, int& pos) const
{
    QString digits;
    int before = 0; // digits left of the cursor
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (!input.at(i).isDigit() || input.at(i).unicode() > '9')
            continue;
        // An area code never starts with 0: a leading 0 is the trunk prefix.
        if (digits.isEmpty() && input.at(i) == QLatin1Char('0'))
            continue;
        digits += input.at(i);
        if (i < pos)
            ++before;
    }
    if (digits.size() > MaxDigits)
        return Invalid;
    input = format(digits);
    // The cursor stays after the same digit it followed.
    pos = 0;
    for (int seen = 0; pos < input.size() && seen < before; ++pos)
        if (input.at(pos).isDigit())
            ++seen;
    if (digits.isEmpty() || digits.size() >= MaxDigits - 1)
        return Acceptable;
    return Intermediate;
}

} // namespace platform::ui
