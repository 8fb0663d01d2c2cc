#pragma once
// A list of e-mail addresses typed in one field, separated by commas (an occurrence's
// reminder addresses, the recipients of a queued e-mail): what the forms check before
// saving and what the jobs runner sends to.
#include <QStringList>

namespace hosted {

// The addresses of the text, each normalised (NormalizaEmail), blank entries left out,
// in their order, repeated ones once. Invalid ones are kept: see EmailsInvalidos.
QStringList SeparaEmails(const QString& Texto);
// The entries of the text (as typed, trimmed) that are not valid addresses (EmailValido).
QStringList EmailsInvalidos(const QString& Texto);

} // namespace hosted
