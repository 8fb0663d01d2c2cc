#pragma once
// The forms, after-close steps and session modules of the profiles subsystem, registered once at start (see core/uRegistro.h).
void RegistraPerfis();
