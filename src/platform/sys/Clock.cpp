#include "platform/sys/Clock.h"

namespace platform::sys {

namespace {
std::optional<QDateTime> g_local;
std::optional<QDateTime> g_server;
}

QDateTime Clock::local()
{
    return g_local ? *g_local : QDateTime::currentDateTime();
}

std::optional<QDateTime> Clock::pinnedServer()
{
    return g_server;
}

void Clock::pinLocal(const QDateTime& t) { g_local = t; }
void Clock::pinServer(const QDateTime& t) { g_server = t; }

void Clock::unpin()
{
    g_local.reset();
    g_server.reset();
}

} // namespace platform::sys
