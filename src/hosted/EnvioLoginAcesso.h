#pragma once
// The mailer of the first logins: sends each LoginAcessoLog row that still holds its
// first password to its login, then marks it sent and forgets the password. A row is
// claimed before it is sent, so two mailers never send it twice.
#include "platform/db/Database.h"
#include "platform/net/Smtp.h"

namespace hosted {

// Whether this installation can send mail (an SMTP server is configured). Without it the
// registration keeps no first password: the user sees it on the screen only.
bool EnvioEmailConfigurado();

// Sends every waiting first login; answers how many were sent. A row that cannot be sent
// stays waiting for the next run; the first failure is thrown after the others were tried.
int EnviaLoginsAcesso(platform::db::Database& db, const platform::net::SmtpAccount& conta);

} // namespace hosted
