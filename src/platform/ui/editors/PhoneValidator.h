#pragma once
// Brazilian telephone numbers as people write them: the area code in brackets and 8
// digits for a landline, "(31) 3456-7890", or 9 for a mobile, "(31) 98765-4321". The
// edit puts the brackets, space and hyphen in while the user types (where the hyphen
// goes depends on how many digits there are, which a fixed input mask cannot do), so
// the text shown is the text stored. Set on an edit through FieldBinder::applyMask.
#include <QValidator>

namespace platform::ui {

class PhoneValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    // Digits only count: other characters are dropped, a leading 0 (the trunk prefix)
    // too, and more than 11 digits are refused. Empty, 10 or 11 digits are complete.
    State validate(QString& input, int& pos) const override;

    // The number with its punctuation so far: "3134" -> "(31) 34",
    // "3134567890" -> "(31) 3456-7890", "31987654321" -> "(31) 98765-4321".
    static QString format(const QString& digits);

    static constexpr int MaxDigits = 11;
};

} // namespace platform::ui
