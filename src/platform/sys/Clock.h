#pragma once
// Business clocks. The local clock and the database server's clock can each be
// pinned (tests, demonstrations); unpinned they read the real clocks.
#include <QDateTime>
#include <optional>

namespace platform::sys {

class Clock {
public:
    // The workstation's clock (defaults of new records, file names, markers).
    static QDateTime local();
    static QDate today() { return local().date(); }

    // A pinned server time, when set; the database layer asks the server otherwise.
    static std::optional<QDateTime> pinnedServer();

    static void pinLocal(const QDateTime& t);
    static void pinServer(const QDateTime& t);
    static void unpin();
};

} // namespace platform::sys
