#pragma once
// The commands of the core's own forms, registered once at start (see core/uRegistro.h).
void RegistraNucleo();
