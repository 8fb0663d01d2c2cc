#pragma once
// Values read from rows, and texts in Portuguese order, the same way in every subsystem.
#include "platform/Money.h"

#include <QStringList>
#include <QVariant>

// The key in a column; 0 when it is null.
qint64 ChaveDe(const QVariant& Valor);
// The whole number in a column; 0 when it is null.
int InteiroDe(const QVariant& Valor);
// The amount in a column; zero when it is null.
platform::Money DinheiroDe(const QVariant& Valor);
// The key as a parameter: the key itself when above 0, otherwise a null typed as a 64-bit
// integer (a reference left empty).
QVariant ChaveOuNula(qint64 Chave);
// Sorts texts in Portuguese order (accents and letter case decide only between texts
// otherwise equal); texts the order holds equal keep their order.
void OrdenaTextos(QStringList& Textos);
