/*
 * Publishes the latest instance in dmBeneficio; destroying an older one leaves the pointer alone.
 */
#include "personnel/udmBeneficio.h"

TdmBeneficio* dmBeneficio = nullptr;

TdmBeneficio::TdmBeneficio(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dmBeneficio"));
    dmBeneficio = this;
}

TdmBeneficio::~TdmBeneficio()
{
    if (dmBeneficio == this)
        dmBeneficio = nullptr;
}

void TdmBeneficio::Refresh()
{
}
