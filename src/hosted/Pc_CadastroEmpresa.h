#pragma once
// Registration of a company that asks for access on its own: the request, the company,
// an access group with every item at its highest level, the first user and the first
// login waiting for the mailer, all written in one transaction. A refusal or a failure
// leaves none of them behind.
#include "hosted/Normaliza.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

namespace hosted {

// What the company typed, and the market it chose.
struct SolicitacaoEmpresa {
    QString RazaoSocial;
    QString NomeFantasia;
    QString CNPJ;           // as typed; stored as its 14 digits
    QString Email;          // the login of the first user; stored normalised
    QString NomeContato;    // the name of the first user
    QString Telefone;
    QString Telefone2;
    QString Obs;
    int CidadeID = 0;       // 0: not chosen
    int EstadoID = 0;
    int Mercado = 0;        // 28 aluminium window frames, 29 any other market
    QString MercadoLetra;   // "E" or "O"
    QString TipoLetra;      // "P"/"E" (window frames), "O"/"C" (other market)
    bool AfiliadoUmbra = false;
};

struct CadastroEmpresaResultado {
    qint64 EmpresaSolicitandoID = 0;
    qint64 EmpresaID = 0;
    qint64 GrupoAcessoID = 0;
    qint64 UsuarioID = 0;
    qint64 LoginAcessoLogID = 0;
};

// "Impossível utilizar este CNPJ, …": the text shown when the CNPJ is already known.
QString MensagemCNPJJaCadastrado();
// The text shown when a user already logs in with the e-mail.
QString MensagemEmailJaCadastrado();

// "Necessário informar CNPJ válido." and "Necessário informar um E-mail válido."
QString MensagemCNPJInvalido();
QString MensagemEmailInvalido();

// Requests plus companies taking part as "N" in the salary survey that hold this CNPJ
// (compared as its digits, however it is typed).
int ContaCNPJCadastrado(platform::db::Database& db, const QString& CNPJ);
// True when a user of any company logs in with this e-mail (compared normalised).
bool EmailPossuiUsuario(platform::db::Database& db, const QString& Email);

// Writes the request and creates the company, its full-access group, its first user
// (login Email, password hash SenhaCriptografada) and the LoginAcessoLog row that asks
// the mailer to send SenhaInicial; an empty SenhaInicial (no mail can be sent) keeps no
// password in that row. Throws platform::Error with the message to show when the CNPJ
// (its check digits included) or the e-mail is missing, malformed or already in use, also
// when another registration took it at the same moment, and DbError when the database
// refuses a step; nothing is written then.
CadastroEmpresaResultado Pc_CadastroEmpresa(platform::db::Database& db, const SolicitacaoEmpresa& Solicitacao,
                                            const QString& SenhaCriptografada, const QString& SenhaInicial,
                                            const QString& TipoSistema, const QDateTime& DataSolicitacao);

// For the mailer: the first login was sent; its password is forgotten.
void MarcaLoginAcessoEnviado(platform::db::Database& db, qint64 LoginAcessoLogID);
// A first password that has served its purpose is forgotten: the row's own (the mailer
// gave it up), or every first password of a login of the company (the user has logged
// in). A change of the user's password forgets it too (a trigger on Usuario.Senha).
void EsqueceSenhaInicial(platform::db::Database& db, qint64 LoginAcessoLogID);
void EsqueceSenhaInicial(platform::db::Database& db, qint64 EmpresaID, const QString& Login);

} // namespace hosted
