#pragma once
// What the desktop shell does for the program: open a file or web address with the
// user's default application, write a launcher (.desktop entry), start another
// program, and find a running program by its executable name.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace platform::sys {

struct DesktopEntry {
    QString name;               // Name=
    QString comment;            // Comment=
    QString program;            // absolute path of the executable
    QStringList arguments;
    QString icon;               // icon name or absolute path
    QString workingDirectory;   // Path=
    bool terminal = false;
};

class Shell {
public:
    // Opens a local file (path) or an http, https, mailto or file address with the
    // desktop's default application. Other schemes are refused. Returns whether the
    // desktop accepted it.
    static bool open(const QString& fileOrUrl);
    static bool openUrl(const QUrl& url);

    // The function that really hands an address to the desktop; replaced by tests so
    // that nothing starts a browser. Returns the previous one; an empty function
    // restores the desktop's own.
    using Opener = std::function<bool(const QUrl&)>;
    static Opener setOpener(Opener opener);

    // Writes a freedesktop launcher (mode 0755, as desktops require to trust it).
    static void writeDesktopEntry(const QString& path, const DesktopEntry& entry);
    // The user's desktop folder.
    static QString desktopFolder();

    // Starts a program detached from this one; raises platform::Error when it cannot
    // start. Returns its process id.
    static qint64 startDetached(const QString& program, const QStringList& arguments = {},
                                const QString& workingDirectory = {});

    // Ids of the running processes of this user's view of /proc whose executable file
    // name (without folder) is executableName (exactly, or ignoring letter case).
    static QList<qint64> findProcesses(const QString& executableName,
                                       Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
    static bool isRunning(const QString& executableName, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive)
    {
        return !findProcesses(executableName, sensitivity).isEmpty();
    }
};

// Replaces the desktop opener for its lifetime and records every address handed to it.
class ShellOpenerScope {
public:
    explicit ShellOpenerScope(bool answer = true);
    ~ShellOpenerScope();
    ShellOpenerScope(const ShellOpenerScope&) = delete;
    ShellOpenerScope& operator=(const ShellOpenerScope&) = delete;
    const QList<QUrl>& opened() const { return m_opened; }

private:
    Shell::Opener m_previous;
    QList<QUrl> m_opened;
};

} // namespace platform::sys
