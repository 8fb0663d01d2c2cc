#include "platform/sys/Files.h"

#include "platform/Error.h"
#include "platform/sys/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace platform::sys::files {

QString temporaryFolder()
{
    return Paths::tempDir() + QLatin1Char('/');
}

QString fileName(const QString& pathOrUrl)
{
    const qsizetype slash = std::max(pathOrUrl.lastIndexOf(QLatin1Char('/')),
                                     pathOrUrl.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? pathOrUrl : pathOrUrl.mid(slash + 1);
}

QString extension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}

qint64 size(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? info.size() : -1;
}

qint64 sizeOfReadable(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                        .arg(path, f.errorString()));
    return f.size();
}

} // namespace platform::sys::files
