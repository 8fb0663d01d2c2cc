#pragma once
// The first logins right after a registration: the mail jobs' pass over LoginAcessoLog
// (hosted/ServicoEmails.h), which sends each row that still holds its first password to
// its login, then marks it sent and forgets the password. A row is claimed before it is
// sent, so two mailers never send it twice; a failed one waits for its next try.
#include "platform/db/Database.h"
#include "platform/net/Smtp.h"

#include <QDateTime>

namespace hosted {

// Whether this installation can send mail (an SMTP server is configured). Without it the
// registration keeps no first password: the user sees it on the screen only.
bool EnvioEmailConfigurado();

// Sends every first login due at `agora` (the database's clock when not given); answers how
// many were sent. A row that cannot be sent waits for its next try (a growing delay); the
// first failure is thrown after the others were tried.
int EnviaLoginsAcesso(platform::db::Database& db, const platform::net::SmtpAccount& conta,
                      const QDateTime& agora = {});

} // namespace hosted
