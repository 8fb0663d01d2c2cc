#include "hosted/Normaliza.h"

#include <QRegularExpression>

namespace hosted {

namespace {

// Characters that show nothing: format and control characters (zero-width space and
// joiners, byte-order mark, soft hyphen, bidirectional marks), the combining grapheme
// joiner, variation selectors and the Hangul fillers.
bool invisivel(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Format:
    case QChar::Other_Control:
        return true;
    default: break;
    }
    return c == 0x034F || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0x115F
        || c == 0x1160 || c == 0x3164 || c == 0xFFA0 || (c >= 0x180B && c <= 0x180F);
}

QString semInvisiveis(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const char32_t c : texto.toUcs4())
        if (!invisivel(c))
            r += QString::fromUcs4(&c, 1);
    return r;
}

} // namespace

QString NormalizaEmail(const QString& Email)
{
    QString e = semInvisiveis(Email).normalized(QString::NormalizationForm_KC).trimmed().toLower();
    if (e.contains(QLatin1Char('@')) && e.endsWith(QLatin1Char('.')) && !e.endsWith(QLatin1String("..")))
        e.chop(1);
    return e;
}

bool EmailValido(const QString& Email)
{
    static const QRegularExpression re(QStringLiteral(
        "^(?=[^@]{1,64}@)[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
        "@(?:[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?\\.)+(?:[a-z]{2,63}|xn--[a-z0-9-]{1,59})$"),
        QRegularExpression::CaseInsensitiveOption);
    return Email.size() <= 254 && re.match(Email).hasMatch();
}

QString NormalizaCNPJ(const QString& CNPJ)
{
    QString digitos;
    for (const QChar c : semInvisiveis(CNPJ).normalized(QString::NormalizationForm_KC)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
        else if (!c.isPunct() && !c.isSpace())
            return {};
    }
    return digitos;
}

bool CNPJValido(const QString& CNPJ)
{
    if (CNPJ.size() != 14)
        return false;
    int d[14];
    for (int i = 0; i < 14; ++i) {
        const QChar c = CNPJ.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        d[i] = c.unicode() - '0';
    }
    const auto digito = [&d](const int* pesos, int quantos) {
        int s = 0;
        for (int i = 0; i < quantos; ++i)
            s += d[i] * pesos[i];
        const int r = s % 11;
        return r < 2 ? 0 : 11 - r;
    };
    static const int pesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digito(pesos1, 12) == d[12] && digito(pesos2, 13) == d[13];
}

} // namespace hosted
