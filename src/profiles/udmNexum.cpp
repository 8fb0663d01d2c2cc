#include "profiles/udmNexum.h"

TdmNexum* dmNexum = nullptr;

TdmNexum::TdmNexum(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("dmNexum"));
}

TdmNexum::~TdmNexum()
{
}
