// Opening files and addresses, desktop launchers and process lookup.
#include "platform/Error.h"
#include "platform/sys/Shell.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>


using platform::sys::DesktopEntry;
using platform::sys::Shell;
using platform::sys::ShellOpenerScope;

TEST(ShellOpen, HandsFilesAndWebAddressesToTheDesktop)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("relatório.pdf"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    ShellOpenerScope scope;
    EXPECT_TRUE(Shell::open(file));
    EXPECT_TRUE(Shell::open(QStringLiteral("https://www.exemplo.com.br/questionario?id=7")));
    ASSERT_EQ(scope.opened().size(), 2);
    EXPECT_EQ(scope.opened().at(0), QUrl::fromLocalFile(file));
    EXPECT_EQ(scope.opened().at(1).host(), QStringLiteral("www.exemplo.com.br"));
}

TEST(ShellOpen, RefusesMissingFilesAndOtherSchemes)
{
    ShellOpenerScope scope;
    EXPECT_THROW(Shell::open(QStringLiteral("/nao/existe/arquivo.pdf")), platform::Error);
    EXPECT_THROW(Shell::open(QStringLiteral("javascript:alert(1)")), platform::Error);
    EXPECT_THROW(Shell::openUrl(QUrl(QStringLiteral("ftp://servidor/arquivo"))), platform::Error);
    EXPECT_TRUE(scope.opened().isEmpty());
}

TEST(ShellOpen, ReportsWhenTheDesktopRefuses)
{
    ShellOpenerScope scope(false);
    EXPECT_FALSE(Shell::open(QStringLiteral("mailto:rh@exemplo.com.br")));
    EXPECT_EQ(scope.opened().size(), 1);
}

TEST(DesktopEntry, WritesAnExecutableLauncherWithQuotedArguments)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kavelta.desktop"));
    DesktopEntry e;
    e.name = QStringLiteral("Kavelta");
    e.comment = QStringLiteral("Gestão de Capital Humano");
    e.program = QStringLiteral("/opt/Grupo Velmo/Kavelta");
    e.arguments = {QStringLiteral("--config"), QStringLiteral("report/issuer_name=100% \"RH\"")};
    e.workingDirectory = QStringLiteral("/opt/Grupo Velmo");
    Shell::writeDesktopEntry(path, e);

    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ExeOwner);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Type=Application\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Name=Kavelta\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Comment=Gestão de Capital Humano\n")));
    // Quoted per the launcher format, "%" doubled, and the backslashes escaped again
    // because Exec= is itself a string value.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "Exec=\"/opt/Grupo Velmo/Kavelta\" --config \"report/issuer_name=100%% \\\\\"RH\\\\\"\"\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Path=/opt/Grupo Velmo\n")));

    EXPECT_THROW(Shell::writeDesktopEntry(path, DesktopEntry{}), platform::Error);
}

TEST(Processes, FindsARunningProgramByItsExecutableName)
{
    QTemporaryDir dir;
    // A name longer than the kernel's 15-character command name, unique to this run.
    const QString name = QStringLiteral("kv-procura-%1-teste").arg(QCoreApplication::applicationPid());
    const QString program = dir.filePath(name);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    EXPECT_FALSE(Shell::isRunning(name));
    QProcess p;
    p.start(program, {QStringLiteral("60")});
    ASSERT_TRUE(p.waitForStarted());
    const QList<qint64> found = Shell::findProcesses(name);
    EXPECT_EQ(found, QList<qint64>{p.processId()});
    EXPECT_FALSE(Shell::isRunning(name.left(15)));
    // Letter case counts unless the caller says otherwise.
    EXPECT_FALSE(Shell::isRunning(name.toUpper()));
    EXPECT_EQ(Shell::findProcesses(name.toUpper(), Qt::CaseInsensitive), QList<qint64>{p.processId()});
    p.kill();
    p.waitForFinished();
    EXPECT_FALSE(Shell::isRunning(name));
}

TEST(Processes, StartsADetachedProgramOrReportsWhy)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("marca"));
    const qint64 pid = Shell::startDetached(QStringLiteral("/bin/sh"),
                                            {QStringLiteral("-c"), QStringLiteral("echo ok > marca")}, dir.path());
    EXPECT_GT(pid, 0);
    for (int i = 0; i < 500 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_THROW(Shell::startDetached(dir.filePath(QStringLiteral("nao-existe"))), platform::Error);
}
