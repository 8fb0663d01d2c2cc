#include "profiles/udmNexum.h"

TdmNexum* dmNexum = nullptr;

TdmNexum::TdmNexum(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("dmNexum"));
    dmNexum = this;
}

TdmNexum::~TdmNexum()
{
    if (dmNexum == this)
        dmNexum = nullptr;
}
