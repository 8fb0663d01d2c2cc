#include "profiles/RegistroPerfis.h"

#include "core/uRegistro.h"
#include "profiles/perfil/ufrmPerfilIdealFuncao.h"

void RegistraPerfis()
{
    // The profile data module is made at start-up.
    RegistraFormulario<TfrmPerfilIdealFuncao>(QStringLiteral("actPerfilIdealFuncao"));
}
