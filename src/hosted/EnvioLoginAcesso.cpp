#include "hosted/EnvioLoginAcesso.h"

#include "hosted/ServicoEmails.h"

using platform::db::Database;
using platform::net::SmtpAccount;

namespace hosted {

bool EnvioEmailConfigurado()
{
    return !SmtpAccount::fromSettings().host.trimmed().isEmpty();
}

int EnviaLoginsAcesso(Database& db, const SmtpAccount& conta, const QDateTime& agora)
{
    // The mail jobs' own pass over the first logins (claim, send, forget the password,
    // retry later on failure).
    ServicoEmails servico(db, conta);
    const ResultadoEnvio r = servico.EnviaLoginsAcesso(agora.isValid() ? agora : db.serverNow());
    if (r.primeiraFalha)
        throw platform::Error(QStringLiteral("Não foi possível enviar o e-mail do primeiro acesso."), *r.primeiraFalha);
    return r.enviados;
}

} // namespace hosted
