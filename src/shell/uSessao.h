#pragma once
// What the login, the main window and "Sobre" read and write of the session, without
// widgets: whether anybody can log in yet, the check of an e-mail and password, the access
// log of a login, the SELECT texts of the main window's user and access-item lists, and the
// company's legal name.
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Some user is recorded in the database (of any company): a first run has none.
bool HaUsuarios(platform::db::Database& db);

// The user a login opens.
struct UsuarioLogin {
    int UsuarioID = 0;
    int EmpresaID = 0;
    QString NomeFantasia; // of the user's company
    QString Nome;
    int GrupoAcessoID = 0;
    bool Ativo = false;   // Ativo = 1
};

// The user of the e-mail (compared with the stored, lower-case one) when the password
// matches its hash, letter case kept, and the password passes the password rule. nullopt
// for an unknown e-mail, a wrong password or one the rule refuses; the hash is checked in
// every case, so a refusal takes as long whatever its reason. A database failure throws.
std::optional<UsuarioLogin> ValidaLogin(platform::db::Database& db, const QString& Email, const QString& Senha);

// The access log of a login, in one transaction: the user's LogAcesso row (created on his
// first login) takes the program's version, the updater's version and the time; with
// EsqueceSenhaInicial the first password kept for the mailer is dropped too.
void GravaLogAcesso(platform::db::Database& db, int EmpresaID, int UsuarioID, const QDateTime& Agora,
                    const QString& VersaoAplicativo, int VersaoUpdate, bool EsqueceSenhaInicial, const QString& Email);

// The company's users (:EmpresaID) with the nickname of their person, by name; without the
// password column.
QString SqlUsuariosEmpresa();
// The access group's (:GrupoAcessoID) rights on the tabs of forms ("T" items with a parent
// form), with the item's name.
QString SqlItensAcessoVerificacao();

// The company's legal name (RazaoSocial); empty when there is none.
QString RazaoSocialEmpresa(platform::db::Database& db, qint64 EmpresaID);
