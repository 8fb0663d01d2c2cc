#include "core/uValores.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

qint64 ChaveDe(const QVariant& Valor)
{
    return Valor.isNull() ? 0 : Valor.toLongLong();
}

int InteiroDe(const QVariant& Valor)
{
    return Valor.isNull() ? 0 : Valor.toInt();
}

platform::Money DinheiroDe(const QVariant& Valor)
{
    return platform::Money::fromDatabase(Valor).value_or(platform::Money());
}

QVariant ChaveOuNula(qint64 Chave)
{
    return Chave > 0 ? QVariant(Chave) : QVariant(QMetaType(QMetaType::LongLong));
}

void OrdenaTextos(QStringList& Textos)
{
    const QCollator portugues{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(Textos.begin(), Textos.end(), [&](const QString& a, const QString& b) { return portugues.compare(a, b) < 0; });
}
