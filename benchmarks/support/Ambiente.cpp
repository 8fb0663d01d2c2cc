#include "support/Ambiente.h"

#include "platform/sys/Clock.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TimeZone.h"

#include <QLocale>

#include <benchmark/benchmark.h>

namespace kvbench {

namespace {
int preparaProcesso()
{
    platform::sys::nameProcessTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return 0;
}
} // namespace

Ambiente::Ambiente(int& argc, char** argv) : m_processo(preparaProcesso())
{
    platform::sys::Paths::usePrivateFolders(casa.path());
    m_app = std::make_unique<QApplication>(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
}

Ambiente::~Ambiente() = default;

platform::db::ConnectionParams Ambiente::banco(const QString& arquivo) const
{
    platform::db::ConnectionParams p;
    p.file = casa.filePath(arquivo);
    return p;
}

void FixaRelogios(const QDateTime& agora)
{
    platform::sys::Clock::pinLocal(agora);
    platform::sys::Clock::pinServer(agora);
}

} // namespace kvbench
