#pragma once
// The mail jobs: they read the request rows the program writes and send what they ask
// for over SMTP with the installation's mail account:
//   - EnviarEmail: an e-mail of the company's contact data (to Para, CC, CCO);
//   - EmailPedido: a message the program composed whole (hosted/EmailPedido.h), with its
//     files of EmailPedidoAnexo as attachments;
//   - TreinamentoEmail: a training notification on its Data and Hora, to the e-mails of the
//     people of TreinamentoEmailColaborador, with its CC and CCO;
//     A training notification or a composed message that names a malformed address
//     (a person's, CC, CCO, Para) is given up with the address in Erro: it is never sent
//     silently to fewer people than it names;
//   - LoginAcessoLog: the first login of a self-registered company (its password is
//     forgotten once sent or given up);
//   - ColaboradorOcorrencia: a reminder (AviseMe) on its DataAviso to EmailAviso;
//   - EmpresaNotificacaoConfig: birthdays, anniversaries of admission, trial-period
//     windows, vacation periods falling due and driving licences expiring, of the
//     company's hired people; each occasion once (NotificacaoEnviada), also when the first
//     pass that finds it due runs days after its first day.
//
// One pass sends what is due; the desktop program runs a pass on a timer when its
// database is the embedded file, and `Kavelta --jobs` runs them beside a shared server.
// Each row is claimed in its own transaction (state 2, stamped with the database's clock
// at the moment of the claim, and a token of the runner) before it is sent, so two runners
// never send it twice; a claim older than the reservation time (a runner that died) is
// taken over. A runner writes the result of its send only while the row still carries its
// token: a runner whose claim was taken over writes nothing. A failed send counts a try,
// waits a growing delay (atrasoInicial, then twice as long each time) and is given up after
// maxTentativas, keeping the reason in Erro; it never stops the other rows.
//
//   hosted::ServicoEmails servico(db, platform::net::SmtpAccount::fromSettings());
//   servico.Executa(db.serverNow());
#include "platform/db/Database.h"
#include "platform/net/Smtp.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace hosted {

struct PoliticaEnvio {
    int maxTentativas = 4;
    int atrasoInicialMinutos = 5;
    int reservaMinutos = 15;
};

struct ResultadoEnvio {
    int enviados = 0;
    int falhas = 0;       // failed tries that will be tried again
    int desistencias = 0; // rows given up this pass
    std::optional<QString> primeiraFalha;
    ResultadoEnvio& operator+=(const ResultadoEnvio& o);
};

class ServicoEmails {
public:
    using Envio = std::function<void(const platform::net::SmtpAccount&, const platform::net::MailMessage&)>;

    ServicoEmails(platform::db::Database& db, platform::net::SmtpAccount conta, PoliticaEnvio politica = {});

    // Every kind, each row that is due at `agora` (the database's clock).
    ResultadoEnvio Executa(const QDateTime& agora);

    ResultadoEnvio EnviaPedidosEmail(const QDateTime& agora);
    ResultadoEnvio EnviaEmailPedidos(const QDateTime& agora);
    ResultadoEnvio EnviaNotificacoesTreinamento(const QDateTime& agora);
    ResultadoEnvio EnviaLoginsAcesso(const QDateTime& agora);
    ResultadoEnvio EnviaAvisosOcorrencia(const QDateTime& agora);
    // The reminders of EmpresaNotificacaoConfig for the hired people: birthdays,
    // anniversaries of admission, vacation periods falling due and driving licences
    // expiring, from the chosen number of days ahead up to the day itself, and each
    // trial-period window; each occasion once, on the first pass that finds it due.
    ResultadoEnvio EnviaLembretesEmpresa(const QDateTime& agora);

    // Replaces the SMTP send (tests count or refuse sends without a server).
    void defineEnvio(Envio envio) { m_envio = std::move(envio); }

private:
    struct Fila;
    ResultadoEnvio processa(const Fila& fila, const QDateTime& agora);

    platform::db::Database& m_db;
    platform::net::SmtpAccount m_conta;
    PoliticaEnvio m_politica;
    Envio m_envio;
};

// Every value put into a message's HTML is escaped here (<, >, &, quotes), line breaks
// become <br>.
QString TextoHtml(const QString& texto);

} // namespace hosted
