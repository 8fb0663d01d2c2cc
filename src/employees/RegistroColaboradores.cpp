#include "employees/RegistroColaboradores.h"

#include "core/uRegistro.h"
#include "employees/ufrmCadastroCategoria.h"
#include "employees/ufrmColaboradores.h"
#include "employees/ufrmReajusteSalarial.h"
#include "employees/ufrmGestaoOcorrencias.h"
#include "personnel/beneficios/udmBeneficio.h"

void RegistraColaboradores()
{
    // The employee record changes people and their periods, which the benefit rules read.
    RegistraFormulario<TfrmColaboradores>(QStringLiteral("actColaborador"), [] {
        if (dmBeneficio)
            dmBeneficio->Refresh();
    });
    // The collective adjustment changes salaries, which the benefit rules read.
    RegistraFormulario<TfrmReajusteSalarial>(QStringLiteral("actReajusteSalarial"), [] {
        if (dmBeneficio)
            dmBeneficio->Refresh();
    });
    RegistraFormulario<TfrmCadastroCategoria>(QStringLiteral("actCategoria"));
    RegistraFormulario<TfrmGestaoOcorrencias>(QStringLiteral("actGestaoOcorrências"));
}
