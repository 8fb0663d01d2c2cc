/*
 * Defines the global main window pointer, which is null until other code assigns it.
 */
#include "core/uPrincipal.h"

IPrincipal* janelaPrincipal = nullptr;
