/*
 * Defines the global IColaboradores pointer, which is null until other code assigns it.
 */
#include "core/uColaboradores.h"

IColaboradores* frmColaboradores = nullptr;
