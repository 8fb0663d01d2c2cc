#include "core/RegistroNucleo.h"

#include "core/feriados/ufrmFeriado.h"
#include "core/uPrincipal.h"
#include "core/uRegistro.h"

void RegistraNucleo()
{
    RegistraFormulario<TfrmFeriado>(QStringLiteral("actFeriado"));
    // A changed access group may take commands away from the logged user.
    RegistraPassoAposFechar(QStringLiteral("actGrupoAcesso"), [] {
        if (janelaPrincipal)
            janelaPrincipal->ComputaAcessoUsuario();
    });
}
