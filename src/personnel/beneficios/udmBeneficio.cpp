#include "personnel/beneficios/udmBeneficio.h"

TdmBeneficio* dmBeneficio = nullptr;

TdmBeneficio::TdmBeneficio(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("dmBeneficio"));
}

TdmBeneficio::~TdmBeneficio()
{
}

void TdmBeneficio::Refresh()
{
}
