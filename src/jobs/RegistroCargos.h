#pragma once
// The forms, after-close steps and session modules of the jobs subsystem, registered once at start (see core/uRegistro.h).
void RegistraCargos();
