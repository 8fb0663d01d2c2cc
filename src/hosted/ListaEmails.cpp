#include "hosted/ListaEmails.h"

#include "hosted/Normaliza.h"

namespace hosted {

namespace {
QStringList entradas(const QString& texto)
{
    QStringList out;
    for (const QString& parte : texto.split(QLatin1Char(',')))
        if (!parte.trimmed().isEmpty())
            out << parte.trimmed();
    return out;
}
} // namespace

QStringList SeparaEmails(const QString& Texto)
{
    QStringList out;
    for (const QString& e : entradas(Texto)) {
        const QString n = NormalizaEmail(e);
        if (!n.isEmpty() && !out.contains(n))
            out << n;
    }
    return out;
}

QStringList EmailsInvalidos(const QString& Texto)
{
    QStringList out;
    for (const QString& e : entradas(Texto))
        if (!EmailValido(e))
            out << e;
    return out;
}

} // namespace hosted
