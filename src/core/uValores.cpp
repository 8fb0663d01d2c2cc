#include "core/uValores.h"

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
