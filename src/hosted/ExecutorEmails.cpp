#include "hosted/ExecutorEmails.h"

#include "hosted/Schema.h"
#include "hosted/ServicoEmails.h"
#include "platform/Error.h"
#include "platform/sys/Paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QtConcurrent>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace hosted {

ExecutorEmails::ExecutorEmails(platform::db::ConnectionParams banco, platform::net::SmtpAccount conta, int intervaloSegundos,
                               QObject* parent)
    : QObject(parent), m_banco(std::move(banco)), m_conta(std::move(conta))
{
    m_timer.setInterval(std::max(1, intervaloSegundos) * 1000);
    connect(&m_timer, &QTimer::timeout, this, &ExecutorEmails::executaAgora);
}

ExecutorEmails::~ExecutorEmails()
{
    para();
}

bool ExecutorEmails::DeveRodarNoPrograma(const platform::db::ConnectionParams& banco)
{
    return banco.backend == platform::db::Backend::SQLite && banco.file != QLatin1String(":memory:")
        && !platform::net::SmtpAccount::fromSettings().host.trimmed().isEmpty();
}

void ExecutorEmails::inicia()
{
    if (m_conta.host.trimmed().isEmpty())
        return;
    executaAgora();
    m_timer.start();
}

void ExecutorEmails::para()
{
    m_timer.stop();
    m_passo.waitForFinished();
}

void ExecutorEmails::executaAgora()
{
    if (m_passo.isRunning() || m_conta.host.trimmed().isEmpty())
        return;
    const auto banco = m_banco;
    const auto conta = m_conta;
    const auto registro = this->registro;
    m_passo = QtConcurrent::run([banco, conta, registro] {
        try {
            platform::db::Database db(banco);
            ServicoEmails servico(db, conta);
            const ResultadoEnvio r = servico.Executa(db.serverNow());
            if (registro && (r.enviados || r.falhas || r.desistencias))
                registro(QStringLiteral("enviados: %1, a tentar de novo: %2, desistidos: %3%4")
                             .arg(r.enviados)
                             .arg(r.falhas)
                             .arg(r.desistencias)
                             .arg(r.primeiraFalha ? QStringLiteral(" (") + *r.primeiraFalha + QLatin1Char(')') : QString()));
        } catch (const platform::Error& e) {
            // The rows wait for the next pass.
            if (registro)
                registro(e.message());
        } catch (const std::exception& e) {
            if (registro)
                registro(QString::fromLocal8Bit(e.what()));
        }
    });
}

namespace {
std::atomic<bool> g_parar{false};
void aoSinal(int) { g_parar = true; }
} // namespace

int ExecutaServicoEmails()
{
    const auto banco = platform::db::ConnectionParams::fromSettings(
        QStringLiteral("database"), platform::sys::Paths::dataDir() + QStringLiteral("/kavelta.db"));
    const auto conta = platform::net::SmtpAccount::fromSettings();
    if (conta.host.trimmed().isEmpty()) {
        std::fprintf(stderr, "Kavelta --jobs: nenhum servidor de e-mail configurado (smtp/host).\n");
        return 2;
    }
    try {
        platform::db::Database db(banco);
        db.open();
        migrateMainDatabase(db);
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "Kavelta --jobs: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::signal(SIGTERM, aoSinal);
    std::signal(SIGINT, aoSinal);
    ExecutorEmails executor(banco, conta, 60);
    executor.registro = [](const QString& linha) {
        std::fprintf(stdout, "%s %s\n", qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)), qPrintable(linha));
        std::fflush(stdout);
    };
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (g_parar)
            QCoreApplication::quit();
    });
    vigia.start(250);
    std::fprintf(stdout, "Kavelta --jobs: %s\n", qPrintable(banco.describe()));
    std::fflush(stdout);
    executor.inicia();
    const int codigo = QCoreApplication::exec();
    executor.para();
    return codigo;
}

} // namespace hosted
