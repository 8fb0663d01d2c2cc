#pragma once
// An amount of money held exactly: a whole number of ten-thousandths (4 decimal places)
// in 64 bits, never a double. Salaries, termination costs and every other amount of the
// program go through it between the database, the screen and the rules.
//
//   Money salario = Money::parse(QStringLiteral("1.234,56")).value();   // typed by a user
//   db.execute(sql, {{"Salario", salario.toDatabase()}});                // exact decimal text
//   Money lido = Money::fromDatabase(q.value(0)).value_or(Money());      // null: nullopt
//   salario.format() == "1.234,56";  ("R$ " is the caller's, as in the original's texts)
//
// Database columns are NUMERIC(p,4). Written values are bound as their decimal text
// ("1234.5678"), which PostgreSQL stores exactly. SQLite gives NUMERIC columns numeric
// affinity: such a text is stored as an 8-byte float (an integer when whole), which keeps
// 15 significant digits. Reading, the drivers answer a double (or text or an integer);
// fromDatabase takes the double's shortest decimal form, never its binary value, and rounds
// it to 4 places. Amounts of up to 15 significant digits (±99.999.999.999,9999) therefore
// come back exactly on every backend; beyond that SQLite keeps only 15 digits.
//
// Rounding is half away from zero (0,00005 → 0,0001; -0,00005 → -0,0001). Results that
// do not fit throw platform::Error.
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

namespace platform {

class Money {
public:
    static constexpr int Decimals = 4;
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    // From a count of ten-thousandths: fromUnits(12345) is 1,2345.
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    // Whole units: fromWhole(1500) is 1.500,00.
    static Money fromWhole(qint64 whole);

    qint64 units() const { return m_units; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // A value typed by a user, in the Brazilian form: "1.234,56", "1234,5", "-0,0001",
    // "R$ 10" (the prefix, blanks and dots between thousands are allowed; the comma is the
    // decimal separator). More than 4 decimals are rounded. nullopt for anything else,
    // an empty text included.
    static std::optional<Money> parse(const QString& text);
    // A decimal text with a point, as databases write numbers: "1234.5678", "-0.5", "12",
    // "1.5E+3". nullopt when it is not one.
    static std::optional<Money> fromDecimalText(const QString& text);
    // A database value: text, integer, double or a Money held in a QVariant; nullopt for
    // a null value. A value that is none of these throws platform::Error.
    static std::optional<Money> fromDatabase(const QVariant& value);
    // The value to bind: its decimal text with a point and 4 decimals ("1234.5600").
    QVariant toDatabase() const { return toDecimalText(); }
    // A null value to bind where an amount is absent.
    static QVariant nullDatabaseValue() { return QVariant(QMetaType(QMetaType::QString)); }

    QString toDecimalText() const;
    // Brazilian form with `decimals` places (0 to 4, rounded), thousands grouped with dots:
    // format() of 1234,5 is "1.234,50"; format(4) "1.234,5000"; format(2, false) "1234,50".
    QString format(int decimals = 2, bool grouped = true) const;

    // Rounded to `decimals` places (0 to 4).
    Money rounded(int decimals) const;
    // value × numerator / denominator, rounded to 4 places (percentages, proportions):
    // salario.scaled(105, 100) adds 5 %.
    Money scaled(qint64 numerator, qint64 denominator) const;

    Money operator-() const;
    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator*(qint64 factor) const;
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::Money)
