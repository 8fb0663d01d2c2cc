#pragma once
// The one password rule of the program, wherever a password is set or checked (the
// login, the user form, the password change, the first password of a registration):
// blanks around it dropped, letter case kept, from TamanhoMinimoSenha to
// TamanhoMaximoSenha characters, stored only as the Argon2id hash of CriptografaSenha and
// checked only through ConfereSenha (core/Utils.h).
//
// And the logins of a company as the forms "Cadastro de Usuário" and "Alterar Senha" read,
// check and write them (no widgets: the forms show these and ask).
#include <QString>

#include <optional>

namespace platform::db {
class Database;
class DataSet;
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

// ---- The password change of the session's user -------------------------------------------

// The field a refusal points at.
enum class CampoTrocaSenha { SenhaAtual, NovaSenha, Confirmacao };
struct RecusaTrocaSenha {
    QString Motivo;
    CampoTrocaSenha Campo = CampoTrocaSenha::SenhaAtual;
};
// The checks of the three typed texts (blanks around them dropped) that need no database:
// each one given, in the form's order, then the rule on the new one.
std::optional<RecusaTrocaSenha> ConfereTextosTrocaSenha(const QString& SenhaAtual, const QString& NovaSenha,
                                                        const QString& Confirmacao);
// Checks the three typed texts (blanks around them dropped) in the form's order: each one
// given, the rule on the new one, the current password, the confirmation; then writes the
// new password. The refusal, or nullopt when it was written. Database failures throw.
std::optional<RecusaTrocaSenha> TrocaSenhaUsuario(platform::db::Database& db, int EmpresaID, int UsuarioID,
                                                  const QString& SenhaAtual, const QString& NovaSenha,
                                                  const QString& Confirmacao);

// ---- The users of a company --------------------------------------------------------------

// The name of the company's user; empty when there is none.
QString NomeUsuario(platform::db::Database& db, int EmpresaID, int UsuarioID);

// The company's users without their password hashes (Senha is read as null); parameter
// :EmpresaID. Update table Usuario, key UsuarioID.
QString SqlUsuarios();
// The company's people for the user's choice: ColaboradorID, Nome; parameter :EmpresaID.
QString SqlColaboradoresUsuario();

// The field a refusal of the user's save points at (Nenhum: no field).
enum class CampoUsuario { Nenhum, Email, Senha, Colaborador, GrupoAcesso };
struct ConferenciaUsuario {
    // The refusal's message; empty when the user may be saved.
    QString Motivo;
    CampoUsuario Campo = CampoUsuario::Nenhum;
    // Accepted: the e-mail as stored (hosted::NormalizaEmail) and the person's name, at
    // most 150 characters.
    QString Email;
    QString Nome;
    bool aceita() const { return Motivo.isEmpty(); }
};
// The checks of a user's save, in their order: an e-mail, a password for a new user and its
// rule, a valid e-mail, a person, a group; for a new user the e-mail unused by any user of
// any company and the person hired; finally the person must be the company's.
ConferenciaUsuario ConfereUsuario(platform::db::Database& db, int EmpresaID, bool Novo, const QString& Email,
                                  const QString& Senha, int ColaboradorID, int GrupoAcessoID);

// Why the company's user may not be deleted (the message with its closing advice), in the
// form's order: a validated ideal profile, a refused person, a product order made effective
// or asked for, the session's own user. Empty when it may.
QString MotivoNaoExcluiUsuario(platform::db::Database& db, int EmpresaID, int UsuarioID, int UsuarioSessaoID);
// Deletes the user's access log and applies the pending deletion of the user held by the
// dataset (read with SqlUsuarios), in one transaction: both go, or neither.
void ExcluiUsuario(platform::db::Database& db, int EmpresaID, int UsuarioID, platform::db::DataSet& Usuarios);
