#include "profiles/RegistroPerfis.h"

void RegistraPerfis()
{
    // No command of this subsystem opens a form yet; the profile data module is made at start-up.
}
