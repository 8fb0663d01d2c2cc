/*
 * Sets dmOcupacional to the newest instance, and resets it to null only when that same instance is
 * destroyed.
 */
#include "personnel/udmOcupacional.h"

TdmOcupacional* dmOcupacional = nullptr;

TdmOcupacional::TdmOcupacional(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dmOcupacional"));
    dmOcupacional = this;
}

TdmOcupacional::~TdmOcupacional()
{
    if (dmOcupacional == this)
        dmOcupacional = nullptr;
}

void TdmOcupacional::AtualizaExames()
{
}
