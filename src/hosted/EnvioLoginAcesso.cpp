#include "hosted/EnvioLoginAcesso.h"

#include "hosted/Pc_CadastroEmpresa.h"

#include <optional>

using platform::db::Database;
using platform::net::MailMessage;
using platform::net::Smtp;
using platform::net::SmtpAccount;

namespace hosted {

namespace {
// Enviado: 0 waiting, 2 claimed by a mailer and being sent, 1 sent.
constexpr int Reservado = 2;

MailMessage mensagem(const QString& login, const QString& senha)
{
    MailMessage m;
    m.to << login;
    m.subject = QStringLiteral("Kavelta - seu login de acesso");
    m.text = QStringLiteral("Seu login de acesso é:\nE-mail: %1\nSenha: %2\n\n"
                            "Obs. A senha é temporaria, desta forma você poderá alterá-la a qualquer momento.\n")
                 .arg(login, senha);
    return m;
}
} // namespace

bool EnvioEmailConfigurado()
{
    return !SmtpAccount::fromSettings().host.trimmed().isEmpty();
}

int EnviaLoginsAcesso(Database& db, const SmtpAccount& conta)
{
    const auto pendentes = db.records(QStringLiteral(
        "select LoginAcessoLogID from LoginAcessoLog where Enviado = 0 and Senha is not null order by LoginAcessoLogID"));
    int enviados = 0;
    std::optional<platform::Error> primeiraFalha;
    for (const QSqlRecord& r : pendentes) {
        const qint64 id = r.value(0).toLongLong();
        QString login;
        QString senha;
        {
            platform::db::Transaction t(db);
            if (db.execute(QStringLiteral("update LoginAcessoLog set Enviado = :r where LoginAcessoLogID = :id and Enviado = 0"),
                           {{QStringLiteral("r"), Reservado}, {QStringLiteral("id"), id}})
                != 1)
                continue; // another mailer took it
            const auto linha = db.records(QStringLiteral("select Login, Senha from LoginAcessoLog where LoginAcessoLogID = :id"),
                                          {{QStringLiteral("id"), id}});
            t.commit();
            if (linha.isEmpty())
                continue;
            login = linha.first().value(0).toString();
            senha = linha.first().value(1).toString();
        }
        try {
            Smtp::send(conta, mensagem(login, senha));
        } catch (const platform::Error& e) {
            db.execute(QStringLiteral("update LoginAcessoLog set Enviado = 0 where LoginAcessoLogID = :id and Enviado = :r"),
                       {{QStringLiteral("r"), Reservado}, {QStringLiteral("id"), id}});
            if (!primeiraFalha)
                primeiraFalha.emplace(e.message(), e.detail());
            continue;
        }
        MarcaLoginAcessoEnviado(db, id);
        ++enviados;
    }
    if (primeiraFalha)
        throw *primeiraFalha;
    return enviados;
}

} // namespace hosted
