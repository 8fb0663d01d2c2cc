#pragma once
// Runs the mail jobs (hosted/ServicoEmails.h) every few seconds, each pass on a worker
// thread with a connection of its own, so the caller's window never waits for a mail
// server. One way for both uses:
//   - inside the desktop program, when its database is the embedded file
//     (ExecutorEmails::DeveRodarNoPrograma): Tdm starts one for the session;
//   - as the headless `Kavelta --jobs` beside a shared PostgreSQL server (docs/kavelta-jobs.service).
// Without an SMTP host in the settings nothing runs. A pass that is still running when
// the next tick comes is not doubled.
#include "platform/db/Database.h"
#include "platform/net/Smtp.h"

#include <QFuture>
#include <QObject>
#include <QTimer>

#include <functional>

namespace hosted {

class ExecutorEmails : public QObject {
    Q_OBJECT
public:
    ExecutorEmails(platform::db::ConnectionParams banco, platform::net::SmtpAccount conta, int intervaloSegundos = 60,
                   QObject* parent = nullptr);
    ~ExecutorEmails() override;

    // Whether the desktop program runs the jobs itself: an embedded database file (a
    // shared server has its own runner) and an SMTP host configured.
    static bool DeveRodarNoPrograma(const platform::db::ConnectionParams& banco);

    void inicia();           // a first pass now, then one per interval
    void para();             // no new pass; waits for the one running
    // A pass now on the worker (skipped when one is running).
    void executaAgora();
    // Lines about each pass (count sent, failures), for the headless program's log.
    std::function<void(const QString&)> registro;

private:
    platform::db::ConnectionParams m_banco;
    platform::net::SmtpAccount m_conta;
    QTimer m_timer;
    QFuture<void> m_passo;
};

// `Kavelta --jobs`: migrates the database of the settings, then runs the mail jobs until
// SIGTERM or SIGINT; answers the process exit code. Needs a QCoreApplication.
int ExecutaServicoEmails();

} // namespace hosted
