/*
 * Defines the global pointer dmOcupacional and the data module object, which names itself when
 * created.
 */
#include "personnel/saude/udmOcupacional.h"

TdmOcupacional* dmOcupacional = nullptr;

TdmOcupacional::TdmOcupacional(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dmOcupacional"));
}

TdmOcupacional::~TdmOcupacional()
{
}

void TdmOcupacional::AtualizaExames()
{
}
