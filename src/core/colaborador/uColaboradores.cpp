/*
 * Defines the shared form pointer, null until code elsewhere sets it.
 */
#include "uColaboradores.h"

IColaboradores* frmColaboradores = nullptr;
