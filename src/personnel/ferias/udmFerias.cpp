#include "personnel/ferias/udmFerias.h"

TdmFerias* dmFerias = nullptr;

TdmFerias::TdmFerias(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dmFerias"));
}

TdmFerias::~TdmFerias()
{
}

void TdmFerias::refreshFerias()
{
}
