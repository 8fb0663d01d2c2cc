// Entry point of every test program: an offscreen QApplication with Brazilian
// settings and private XDG folders, so that tests never touch a real installation.
#include "platform/sys/Paths.h"
#include "platform/sys/TimeZone.h"
#include "platform/ui/ImageLimits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// The run on the test servers (label "servers") has nothing to do when no server was
// started: plain ctest without scripts/test skips it instead of repeating the SQLite run.
class SemServidores : public ::testing::Environment {
public:
    void SetUp() override { GTEST_SKIP() << "KV_TEST_PG and KV_TEST_MYSQL are not set: no test servers"; }
};
// KV_TEST_SCREEN=<width>x<height> gives the offscreen platform one screen of that size
// instead of its 800×600 (the form sweep runs on a common laptop screen); a list
// ("1280x720,1366x768") gives one screen each, side by side, the first the primary.
void usaTela(const QString& pasta)
{
    static const QRegularExpression formato(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$"));
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen"))
        return;
    QJsonArray telas;
    int x = 0;
    for (const QString& pedida : qEnvironmentVariable("KV_TEST_SCREEN").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch tela = formato.match(pedida.trimmed());
        if (!tela.hasMatch())
            return;
        const int largura = tela.captured(1).toInt();
        telas.append(QJsonObject{{QStringLiteral("name"), telas.isEmpty() ? QStringLiteral("Tela") : QStringLiteral("Tela %1").arg(telas.size() + 1)},
                                 {QStringLiteral("x"), x},
                                 {QStringLiteral("y"), 0},
                                 {QStringLiteral("width"), largura},
                                 {QStringLiteral("height"), tela.captured(2).toInt()}});
        x += largura;
    }
    if (telas.isEmpty())
        return;
    const QJsonObject config{{QStringLiteral("screens"), telas}};
    QFile arquivo(pasta + QStringLiteral("/tela.json"));
    if (arquivo.open(QIODevice::WriteOnly) && arquivo.write(QJsonDocument(config).toJson()) > 0) {
        arquivo.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(arquivo.fileName()));
    }
}
} // namespace

int main(int argc, char** argv)
{
    platform::sys::nameProcessTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // File names and texts are UTF-8 whatever the caller's locale.
    qputenv("LC_ALL", "C.UTF-8");
    // The SQLite run ignores the servers that scripts/test started for the other run.
    const QString backend = qEnvironmentVariable("KV_TEST_BACKEND");
    if (backend == QLatin1String("sqlite")) {
        qunsetenv("KV_TEST_PG");
        qunsetenv("KV_TEST_MYSQL");
    }
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kv-test-home-XXXXXX"));
    platform::sys::Paths::usePrivateFolders(home.path());
    usaTela(home.path());
    QApplication app(argc, argv);
    platform::ui::limitImageAllocation();   // as the program does
    QApplication::setApplicationName(QStringLiteral("Kavelta"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ::testing::InitGoogleTest(&argc, argv);
    if (backend == QLatin1String("servers") && qEnvironmentVariableIsEmpty("KV_TEST_PG")
        && qEnvironmentVariableIsEmpty("KV_TEST_MYSQL"))
        ::testing::AddGlobalTestEnvironment(new SemServidores);
    return RUN_ALL_TESTS();
}
