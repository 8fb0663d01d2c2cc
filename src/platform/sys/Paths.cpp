#include "platform/sys/Paths.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace platform::sys {

namespace {
QString ensure(QStandardPaths::StandardLocation loc)
{
    QString base = QStandardPaths::writableLocation(loc);
    QString dir = base + QStringLiteral("/Kavelta");
    QDir().mkpath(dir);
    return dir;
}
}

QString Paths::dataDir() { return ensure(QStandardPaths::GenericDataLocation); }
QString Paths::configDir() { return ensure(QStandardPaths::GenericConfigLocation); }
QString Paths::cacheDir() { return ensure(QStandardPaths::GenericCacheLocation); }

QString Paths::tempDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kavelta-XXXXXX"));
    return dir.path();
}

} // namespace platform::sys
