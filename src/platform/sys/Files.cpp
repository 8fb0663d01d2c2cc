#include "platform/sys/Files.h"

#include "platform/Error.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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

namespace {

// Where a path leads: the real file when it exists, else the real folder plus the name.
QString resolved(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QDir(folder.isEmpty() ? info.absolutePath() : folder).filePath(info.fileName());
}

} // namespace

bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (resolved(a) == resolved(b))
        return true;
    // A hard link has a path of its own: the same device and inode tell it.
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace platform::sys::files
