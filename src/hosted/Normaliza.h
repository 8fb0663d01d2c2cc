#pragma once
// The forms in which logins and CNPJs are stored and compared, so that a text that looks
// like a known one is recognised as that one (or refused) instead of becoming a second one.
#include <QString>

namespace hosted {

// The login as stored and compared: invisible characters (zero-width spaces, joiners,
// format and control characters) removed, Unicode NFKC (full-width letters become plain
// ones, a decomposed accent one letter), blanks around it dropped, lower case, and the final
// dot of a fully qualified domain ("…com.br.") dropped.
QString NormalizaEmail(const QString& Email);
// Whether the text (normalised) is an e-mail address the system takes: a local part of
// ASCII letters, digits and the signs !#$%&'*+-/=?^_`{|}~ in words separated by single dots
// (at most 64 characters), "@", and a domain of two or more labels of letters, digits and
// inner hyphens whose last label is a name of letters (or an "xn--" name); 254 characters
// at most. Letters of other scripts, which may look like Latin ones, are refused.
bool EmailValido(const QString& Email);

// The CNPJ as stored: its 14 digits. Full-width digits count as digits; punctuation,
// blanks and invisible characters are dropped. An empty text when the CNPJ holds any
// other character (a letter, a sign).
QString NormalizaCNPJ(const QString& CNPJ);
// Whether the text is 14 ASCII digits whose two check digits follow the rule of the
// company register.
bool CNPJValido(const QString& CNPJ);

} // namespace hosted
