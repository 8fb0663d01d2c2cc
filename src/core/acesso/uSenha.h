#pragma once
// The one password rule of the program, wherever a password is set or checked (the
// login, the user form, the password change, the first password of a registration):
// blanks around it dropped, letter case kept, from TamanhoMinimoSenha to
// TamanhoMaximoSenha characters, stored only as the Argon2id hash of CriptografaSenha and
// checked only through ConfereSenha (core/Utils.h).
#include <QString>

namespace platform::db {
class Database;
}

constexpr int TamanhoMinimoSenha = 5;
constexpr int TamanhoMaximoSenha = 64;

// "A senha deve conter no mínimo 5 digitos!\r\rDica: …" and its counterpart for the maximum.
QString MensagemSenhaCurta();
QString MensagemSenhaLonga();
// The message refusing the password (trimmed), or an empty text when it keeps the rule.
QString RecusaSenha(const QString& Senha);
// A first password from the secure random generator that keeps the rule.
QString GeraSenhaInicial();

// Sets the password of the company's user: stored as its hash. Throws platform::Error with
// the rule's message when the password breaks it, or when the company has no such user.
void GravaSenhaUsuario(platform::db::Database& db, int EmpresaID, int UsuarioID, const QString& Senha);
// Whether the typed password is that user's (false for a user of another company, or
// without a usable password, at the cost of the same hash check).
bool ConfereSenhaUsuario(platform::db::Database& db, int EmpresaID, int UsuarioID, const QString& Senha);
