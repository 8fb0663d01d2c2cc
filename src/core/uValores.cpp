#include "core/uValores.h"

qint64 ChaveDe(const QVariant& Valor)
{
    return Valor.isNull() ? 0 : Valor.toLongLong();
}

int InteiroDe(const QVariant& Valor)
{
    return Valor.isNull() ? 0 : Valor.toInt();
}
