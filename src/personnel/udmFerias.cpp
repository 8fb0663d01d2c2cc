/*
 * Keeps dmFerias on the last instance constructed and nulls it when that one is destroyed.
 */
#include "personnel/udmFerias.h"

TdmFerias* dmFerias = nullptr;

TdmFerias::TdmFerias(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dmFerias"));
    dmFerias = this;
}

TdmFerias::~TdmFerias()
{
    if (dmFerias == this)
        dmFerias = nullptr;
}

void TdmFerias::refreshFerias()
{
}
