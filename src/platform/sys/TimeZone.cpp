#include "platform/sys/TimeZone.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <cstdlib>
#include <ctime>

namespace platform::sys {

void nameProcessTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    const QString localtime = QStringLiteral("/etc/localtime");
    QByteArray tz = "UTC";
    const QFileInfo info(localtime);
    if (info.exists()) {
        tz = ":/etc/localtime";
        const QString target = info.symLinkTarget();
        const qsizetype at = target.indexOf(QLatin1String("/zoneinfo/"));
        if (at >= 0 && QFileInfo::exists(target)) {
            const QString name = target.mid(at + 10);
            if (!name.isEmpty() && !name.startsWith(QLatin1Char('/')))
                tz = name.toLocal8Bit();
        }
    }
    qputenv("TZ", tz);
    tzset();
}

} // namespace platform::sys
