#include "platform/sys/Paths.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace platform::sys {

namespace {

// The program's own folder below an XDG folder: the owner's only, whatever the umask;
// an XDG folder that is missing (a new account's ~/.local/share) is made private too.
QString ensure(QStandardPaths::StandardLocation loc)
{
    const QString dir = QStandardPaths::writableLocation(loc) + QStringLiteral("/Kavelta");
    Paths::makePrivateFolder(dir);
    if (QFile::permissions(dir) != OwnerOnlyFolder)
        QFile::setPermissions(dir, OwnerOnlyFolder);
    return dir;
}

constexpr qsizetype MaxNameLength = 100;
}

bool Paths::makePrivateFolder(const QString& path)
{
    // The missing folders, outermost first.
    QStringList missing;
    QString dir = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(dir)) {
        missing.prepend(dir);
        const QString up = QFileInfo(dir).path();
        if (up == dir)
            break;
        dir = up;
    }
    for (const QString& d : std::as_const(missing)) {
        // Made with its final mode (the umask can only narrow it), then set exactly.
        if (!QDir().mkdir(d, OwnerOnlyFolder) && !QFileInfo(d).isDir())
            return false;   // another process may have made it meanwhile
        QFile::setPermissions(d, OwnerOnlyFolder);
    }
    return QFileInfo(path).isDir();
}

bool Paths::makePrivateFile(const QString& path)
{
    if (!QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly, OwnerOnlyFile))
            return false;
    }
    return QFile::setPermissions(path, OwnerOnlyFile);
}

QString Paths::dataDir()
{
    // It holds the database.
    return ensure(QStandardPaths::GenericDataLocation);
}
QString Paths::configDir() { return ensure(QStandardPaths::GenericConfigLocation); }
QString Paths::cacheDir() { return ensure(QStandardPaths::GenericCacheLocation); }

QString Paths::tempDir()
{
    // QTemporaryDir creates the folder with mode 0700.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kavelta-XXXXXX"));
    return dir.path();
}

void Paths::usePrivateFolders(const QString& root)
{
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = root + QLatin1Char('/') + QString::fromLatin1(var).toLower();
        QDir().mkpath(dir);
        qputenv(var, QFile::encodeName(dir));
    }
}

QString Paths::tempFile(const QString& fileName)
{
    return tempDir() + QLatin1Char('/') + safeFileNameWithExtension(fileName);
}

QString Paths::safeFileName(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const char16_t u = c.unicode();
        const bool ascii = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')
            || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
        if (ascii)
            out.append(c);
        if (out.size() >= MaxNameLength)
            break;
    }
    return out.isEmpty() ? QStringLiteral("arquivo") : out;
}

QString Paths::safeFileNameWithExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return safeFileName(fileName);
    QString ext;
    for (const QChar c : fileName.mid(dot + 1)) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            ext.append(c);
    }
    const QString stem = safeFileName(fileName.left(dot));
    return ext.isEmpty() ? stem : stem + QLatin1Char('.') + ext.left(10);
}

QString Paths::inside(const QString& folder, const QString& relativePath)
{
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (relativePath.isEmpty() || QDir::isAbsolutePath(relativePath)
        || relativePath.contains(QChar(0)))
        throw Error(QStringLiteral("Caminho de arquivo inválido: \"%1\".").arg(relativePath));
    const QString full = QDir::cleanPath(base + QLatin1Char('/') + relativePath);
    if (!full.startsWith(base + QLatin1Char('/')))
        throw Error(QStringLiteral("Caminho de arquivo inválido: \"%1\".").arg(relativePath));
    return full;
}

} // namespace platform::sys
