#include "platform/Money.h"

#include "platform/Error.h"

#include <QLocale>
#include <QRegularExpression>

#include <limits>

namespace platform {

namespace {

using Wide = __int128;

constexpr Wide kMax = std::numeric_limits<qint64>::max();
constexpr Wide kMin = std::numeric_limits<qint64>::min();

Wide pow10(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// n / d rounded half away from zero (d > 0).
Wide divideRounded(Wide n, Wide d)
{
    const bool negative = n < 0;
    const Wide a = negative ? -n : n;
    Wide q = a / d;
    if ((a % d) * 2 >= d)
        ++q;
    return negative ? -q : q;
}

bool fits(Wide v)
{
    return v >= kMin && v <= kMax;
}

Money checked(Wide units)
{
    if (!fits(units))
        throw Error(QStringLiteral("O valor é grande demais para um valor monetário."));
    return Money::fromUnits(qint64(units));
}

// Digits and sign of a number written with a point and an optional exponent, turned into
// ten-thousandths. nullopt when the text is not such a number or does not fit.
std::optional<qint64> unitsFromDecimal(const QString& text)
{
    static const QRegularExpression rx(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,3}))?$"));
    const auto m = rx.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    QString digits = whole + fraction;
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits.remove(0, 1);
    // 36 digits are far past what fits in 64 bits of ten-thousandths: refuse longer ones
    // before the arithmetic could overflow.
    const int exponent = (m.captured(4).isEmpty() ? 0 : m.captured(4).toInt()) - int(fraction.size()) + Money::Decimals;
    if (digits.size() > 36)
        return std::nullopt;
    Wide mantissa = 0;
    for (const QChar c : std::as_const(digits))
        mantissa = mantissa * 10 + (c.unicode() - '0');
    Wide units;
    if (exponent >= 0) {
        if (exponent > 19 && mantissa != 0)
            return std::nullopt;
        units = mantissa * pow10(exponent);
    } else if (-exponent > 36) {
        units = 0;
    } else {
        units = divideRounded(mantissa, pow10(-exponent));
    }
    if (m.captured(1) == QLatin1String("-"))
        units = -units;
    if (!fits(units))
        return std::nullopt;
    return qint64(units);
}

const bool registered = [] {
    // A Money put into a QVariant binds as its exact decimal text on every driver.
    QMetaType::registerConverter<Money, QString>(&Money::toDecimalText);
    return true;
}();

} // namespace

Money Money::fromWhole(qint64 whole)
{
    return checked(Wide(whole) * Scale);
}

std::optional<Money> Money::fromDecimalText(const QString& text)
{
    const auto units = unitsFromDecimal(text.trimmed());
    if (!units)
        return std::nullopt;
    return Money(*units);
}

std::optional<Money> Money::parse(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    if (!negative && t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1).trimmed();
    }
    // Dots only between groups of three digits of the whole part.
    static const QRegularExpression rx(QStringLiteral("^(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?$"));
    const auto m = rx.match(t);
    if (t.isEmpty() || !m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return std::nullopt;
    QString decimal = QString(m.captured(1)).remove(QLatin1Char('.'));
    if (!m.captured(2).isEmpty())
        decimal += QLatin1Char('.') + m.captured(2);
    const auto units = unitsFromDecimal(decimal);
    if (!units)
        return std::nullopt;
    return Money(negative ? -*units : *units);
}

std::optional<Money> Money::fromDatabase(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    std::optional<qint64> units;
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Long:
    case QMetaType::Short: case QMetaType::UShort:
        units = fits(Wide(value.toLongLong()) * Scale) ? std::optional<qint64>(value.toLongLong() * Scale) : std::nullopt;
        break;
    case QMetaType::ULongLong: case QMetaType::ULong:
        if (value.toULongLong() <= quint64(kMax / Scale))
            units = qint64(value.toULongLong()) * Scale;
        break;
    case QMetaType::Double: case QMetaType::Float:
        // The shortest text that reads back as the same double: the decimal the database holds.
        units = unitsFromDecimal(QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
        break;
    case QMetaType::QString: case QMetaType::QByteArray:
        units = unitsFromDecimal(value.toString().trimmed());
        break;
    default:
        break;
    }
    if (!units)
        throw Error(QStringLiteral("\"%1\" não é um valor monetário válido.").arg(value.toString()));
    return Money(*units);
}

QString Money::toDecimalText() const
{
    const Wide u = m_units;
    const Wide a = u < 0 ? -u : u;
    QString text = QString::number(qulonglong(a / Scale)) + QLatin1Char('.')
        + QStringLiteral("%1").arg(qulonglong(a % Scale), Decimals, 10, QLatin1Char('0'));
    return u < 0 ? QLatin1Char('-') + text : text;
}

QString Money::format(int decimals, bool grouped) const
{
    decimals = std::clamp(decimals, 0, Decimals);
    const Wide u = rounded(decimals).m_units;
    const Wide a = u < 0 ? -u : u;
    QString whole = QString::number(qulonglong(a / Scale));
    if (grouped)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char('.'));
    QString text = whole;
    if (decimals > 0)
        text += QLatin1Char(',')
            + QStringLiteral("%1").arg(qulonglong(a % Scale), Decimals, 10, QLatin1Char('0')).left(decimals);
    return u < 0 ? QLatin1Char('-') + text : text;
}

Money Money::rounded(int decimals) const
{
    decimals = std::clamp(decimals, 0, Decimals);
    const Wide step = pow10(Decimals - decimals);
    return checked(divideRounded(m_units, step) * step);
}

Money Money::scaled(qint64 numerator, qint64 denominator) const
{
    if (denominator == 0)
        throw Error(QStringLiteral("Divisão de um valor monetário por zero."));
    Wide n = Wide(m_units) * numerator;
    Wide d = denominator;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return checked(divideRounded(n, d));
}

Money Money::operator-() const
{
    return checked(-Wide(m_units));
}

Money Money::operator+(Money other) const
{
    return checked(Wide(m_units) + other.m_units);
}

Money Money::operator-(Money other) const
{
    return checked(Wide(m_units) - other.m_units);
}

Money Money::operator*(qint64 factor) const
{
    return checked(Wide(m_units) * factor);
}

} // namespace platform
