#include "profiles/RegistroPerfis.h"

#include "core/uRegistro.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesAdmin.h"

void RegistraPerfis()
{
    // The profile data module is made at start-up.
    RegistraFormulario<TfrmDesenvolvimentoEquipesAdmin>(QStringLiteral("actCriarAcompanhamento"));
}
