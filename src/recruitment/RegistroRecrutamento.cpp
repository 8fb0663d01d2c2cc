#include "recruitment/RegistroRecrutamento.h"

void RegistraRecrutamento()
{
    // No command of this subsystem opens a form yet.
}
