#include "employees/RegistroColaboradores.h"

#include "core/uRegistro.h"
#include "personnel/beneficios/udmBeneficio.h"

void RegistraColaboradores()
{
    // The employee record changes people and their periods, which the benefit rules read.
    RegistraPassoAposFechar(QStringLiteral("actColaborador"), [] {
        if (dmBeneficio)
            dmBeneficio->Refresh();
    });
}
