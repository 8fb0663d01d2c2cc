#include "platform/sys/Shell.h"

#include "platform/Error.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform::sys {

namespace {

Shell::Opener& currentOpener()
{
    static Shell::Opener opener;
    return opener;
}

// Value of a string key: backslash escapes of the desktop entry format.
QString escapeValue(const QString& v)
{
    QString out;
    for (const QChar c : v) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

// One argument of Exec=: quoted when needed, with the quoting rules of the format,
// and "%" doubled so that it is never read as a field code.
QString execArgument(const QString& arg)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = arg.isEmpty();
    for (const QChar c : arg)
        if (reserved.contains(c))
            needsQuotes = true;
    QString a;
    for (const QChar c : arg) {
        if (c == QLatin1Char('%'))
            a += QStringLiteral("%%");
        else if (needsQuotes && (c == QLatin1Char('"') || c == QLatin1Char('`')
                                 || c == QLatin1Char('$') || c == QLatin1Char('\\')))
            a += QLatin1Char('\\') + c;
        else
            a += c;
    }
    return needsQuotes ? QLatin1Char('"') + a + QLatin1Char('"') : a;
}

QString processExecutable(const QString& pidDir)
{
    QString target = QFileInfo(pidDir + QStringLiteral("/exe")).symLinkTarget();
    if (!target.isEmpty()) {
        if (target.endsWith(QLatin1String(" (deleted)")))
            target.chop(10);
        return QFileInfo(target).fileName();
    }
    // Processes of other users: their command line is readable, their exe link is not.
    QFile cmd(pidDir + QStringLiteral("/cmdline"));
    if (cmd.open(QIODevice::ReadOnly)) {
        const QByteArray line = cmd.read(4096);
        const QByteArray argv0 = line.left(line.indexOf('\0'));
        if (!argv0.isEmpty())
            return QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
    }
    return {};
}

} // namespace

Shell::Opener Shell::setOpener(Opener opener)
{
    Opener previous = currentOpener();
    currentOpener() = std::move(opener);
    return previous;
}

bool Shell::openUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid()
        || !(scheme == QLatin1String("http") || scheme == QLatin1String("https")
             || scheme == QLatin1String("mailto") || scheme == QLatin1String("file")))
        throw Error(QStringLiteral("Endereço não permitido: \"%1\".")
                        .arg(url.toDisplayString(QUrl::RemoveUserInfo)));
    if (const Opener& opener = currentOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

bool Shell::open(const QString& fileOrUrl)
{
    const QUrl asUrl(fileOrUrl, QUrl::StrictMode);
    // A one-letter "scheme" would be a drive letter; local paths never have one here.
    if (asUrl.isValid() && asUrl.scheme().size() > 1)
        return openUrl(asUrl);
    const QFileInfo info(fileOrUrl);
    if (!info.exists())
        throw Error(QStringLiteral("O arquivo \"%1\" não existe.").arg(fileOrUrl));
    return openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void Shell::writeDesktopEntry(const QString& path, const DesktopEntry& entry)
{
    if (entry.name.trimmed().isEmpty() || entry.program.isEmpty())
        throw Error(QStringLiteral("Atalho sem nome ou sem programa."));
    QStringList exec{execArgument(entry.program)};
    for (const QString& a : entry.arguments)
        exec << execArgument(a);
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + escapeValue(entry.name) + QLatin1Char('\n');
    if (!entry.comment.isEmpty())
        text += QStringLiteral("Comment=") + escapeValue(entry.comment) + QLatin1Char('\n');
    // Exec= is a string value too, so its backslashes are escaped once more.
    text += QStringLiteral("Exec=") + escapeValue(exec.join(QLatin1Char(' '))) + QLatin1Char('\n');
    if (!entry.workingDirectory.isEmpty())
        text += QStringLiteral("Path=") + escapeValue(entry.workingDirectory) + QLatin1Char('\n');
    if (!entry.icon.isEmpty())
        text += QStringLiteral("Icon=") + escapeValue(entry.icon) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=") + (entry.terminal ? QStringLiteral("true") : QStringLiteral("false"))
        + QLatin1Char('\n');

    QSaveFile f(path);
    const QByteArray bytes = text.toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar o atalho \"%1\": %2").arg(path, f.errorString()));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                    | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                    | QFileDevice::ReadOther | QFileDevice::ExeOther);
}

QString Shell::desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

qint64 Shell::startDetached(const QString& program, const QStringList& arguments,
                            const QString& workingDirectory)
{
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, workingDirectory, &pid))
        throw Error(QStringLiteral("Não foi possível iniciar o programa \"%1\".").arg(program));
    return pid;
}

QList<qint64> Shell::findProcesses(const QString& executableName, Qt::CaseSensitivity sensitivity)
{
    QList<qint64> found;
    if (executableName.isEmpty())
        return found;
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        if (processExecutable(proc.filePath(entry)).compare(executableName, sensitivity) == 0)
            found << pid;
    }
    return found;
}

ShellOpenerScope::ShellOpenerScope(bool answer)
{
    m_previous = Shell::setOpener([this, answer](const QUrl& url) {
        m_opened << url;
        return answer;
    });
}

ShellOpenerScope::~ShellOpenerScope()
{
    Shell::setOpener(std::move(m_previous));
}

} // namespace platform::sys
