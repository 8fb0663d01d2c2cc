// Installation settings, the login ini and the command-line way to set them.
#include "platform/Error.h"
#include "platform/sys/LoginIni.h"
#include "platform/sys/Settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>

using platform::sys::LoginIni;
using platform::sys::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(Settings::filePath());
        QFile::remove(LoginIni::filePath());
    }
    void TearDown() override { SetUp(); }
};

constexpr auto OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions modeOf(const QString& path)
{
    // Only the Unix bits; Qt also reports the "user" bits that mirror the owner's.
    return QFileInfo(path).permissions()
        & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

TEST_F(SettingsTest, RoundTripKeepsTypesAndCreatesAPrivateFile)
{
    Settings::setValue(QStringLiteral("database/host"), QStringLiteral("db.exemplo.com.br"));
    Settings::setValue(QStringLiteral("database/port"), 5433);
    Settings::setValue(QStringLiteral("smtp/allow_plain"), true);
    Settings::setValue(QStringLiteral("report/issuer_name"), QStringLiteral("Grupo Velmo, São Paulo"));

    EXPECT_EQ(Settings::text(QStringLiteral("database/host")), QStringLiteral("db.exemplo.com.br"));
    EXPECT_EQ(Settings::integer(QStringLiteral("database/port")), 5433);
    EXPECT_TRUE(Settings::flag(QStringLiteral("smtp/allow_plain")));
    EXPECT_EQ(Settings::text(QStringLiteral("report/issuer_name")), QStringLiteral("Grupo Velmo, São Paulo"));
    EXPECT_EQ(Settings::text(QStringLiteral("web/site"), QStringLiteral("padrão")), QStringLiteral("padrão"));

    EXPECT_EQ(modeOf(Settings::filePath()), OwnerOnly);
    const auto dirMode = modeOf(QFileInfo(Settings::filePath()).absolutePath());
    EXPECT_FALSE(dirMode & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
}

TEST_F(SettingsTest, HandWrittenValueWithCommasReadsAsOneText)
{
    QFile f(Settings::filePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, OwnerOnly));
    f.write("[report]\nissuer_slogan=Pessoas, talentos, resultados\n");
    f.close();
    EXPECT_EQ(Settings::text(QStringLiteral("report/issuer_slogan")),
              QStringLiteral("Pessoas, talentos, resultados"));
}

TEST_F(SettingsTest, EnvironmentOverridesTheFile)
{
    Settings::setValue(QStringLiteral("database/name"), QStringLiteral("arquivo"));
    EXPECT_EQ(Settings::environmentName(QStringLiteral("database/name")), QStringLiteral("KV_DATABASE_NAME"));
    qputenv("KV_DATABASE_NAME", "ambiente");
    EXPECT_EQ(Settings::text(QStringLiteral("database/name")), QStringLiteral("ambiente"));
    qunsetenv("KV_DATABASE_NAME");
    EXPECT_EQ(Settings::text(QStringLiteral("database/name")), QStringLiteral("arquivo"));
}

TEST_F(SettingsTest, DescribeMasksSecrets)
{
    Settings::setValue(QStringLiteral("smtp/password"), QStringLiteral("s3nh@"));
    Settings::setValue(QStringLiteral("smtp/user"), QStringLiteral("envio@exemplo.com.br"));
    EXPECT_EQ(Settings::describe(QStringLiteral("smtp/password")), QStringLiteral("smtp/password=********"));
    EXPECT_EQ(Settings::describe(QStringLiteral("smtp/user")), QStringLiteral("smtp/user=envio@exemplo.com.br"));
    EXPECT_TRUE(Settings::isSecret(QStringLiteral("ftp/perfil/password")));
    EXPECT_FALSE(Settings::isSecret(QStringLiteral("ftp/perfil/host")));

    // Credentials written into an address are masked too; the rest of it is shown.
    const struct {
        const char* valor;
        const char* mostrado;
    } enderecos[] = {
        {"https://rh:s3gr3d0@arquivos.exemplo.com.br/cv/", "https://rh:********@arquivos.exemplo.com.br/cv/"},
        {"https://feriados.exemplo.com.br/api?ano=2026&token=s3gr3d0", "https://feriados.exemplo.com.br/api?ano=2026&token=********"},
        {"https://exemplo.com.br/perfil?key=s3gr3d0", "https://exemplo.com.br/perfil?key=********"},
        {"https://www.exemplo.com.br/vagas?area=rh", "https://www.exemplo.com.br/vagas?area=rh"},
    };
    for (const auto& e : enderecos) {
        Settings::setValue(QStringLiteral("web/repository"), QString::fromLatin1(e.valor));
        const QString mostrado = Settings::describe(QStringLiteral("web/repository"));
        EXPECT_EQ(mostrado, QStringLiteral("web/repository=") + QString::fromLatin1(e.mostrado));
        EXPECT_FALSE(mostrado.contains(QStringLiteral("s3gr3d0")));
    }
}

TEST_F(SettingsTest, CommandLineSetsTheDatabaseConnection)
{
    const auto result = Settings::applyCommandLine(
        {QStringLiteral("--config"), QStringLiteral("database/driver=postgresql"),
         QStringLiteral("--config=database/host=10.0.0.5"),
         QStringLiteral("--config"), QStringLiteral("database/password=-")},
        [] { return QStringLiteral("lida-da-entrada"); });
    EXPECT_EQ(result.applied, (QStringList{QStringLiteral("database/driver"), QStringLiteral("database/host"),
                                           QStringLiteral("database/password")}));
    EXPECT_EQ(Settings::text(QStringLiteral("database/driver")), QStringLiteral("postgresql"));
    EXPECT_EQ(Settings::text(QStringLiteral("database/host")), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(Settings::text(QStringLiteral("database/password")), QStringLiteral("lida-da-entrada"));
    EXPECT_EQ(modeOf(Settings::filePath()), OwnerOnly);
}

TEST_F(SettingsTest, CommandLineRefusesBadArgumentsBeforeWritingAnything)
{
    const QList<QStringList> bad = {
        {QStringLiteral("--config"), QStringLiteral("database/host=x"), QStringLiteral("--config"), QStringLiteral("databse/host=y")},
        {QStringLiteral("--config"), QStringLiteral("database/host=x"), QStringLiteral("--config")},
        {QStringLiteral("--config=database/host=x"), QStringLiteral("--config=semigual")},
        {QStringLiteral("--config=database/host=x"), QStringLiteral("--config==valor")},
        {QStringLiteral("--config=database/host=x"), QStringLiteral("--outra")},
    };
    for (const QStringList& args : bad) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        try {
            Settings::applyCommandLine(args);
            ADD_FAILURE() << "accepted";
        } catch (const platform::Error& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_FALSE(QFile::exists(Settings::filePath()));
    }
}

TEST_F(SettingsTest, FtpRepositoryKeysAreKnown)
{
    EXPECT_TRUE(Settings::isKnownKey(QStringLiteral("ftp/curriculo/host")));
    EXPECT_TRUE(Settings::isKnownKey(QStringLiteral("ftp/perfil/password")));
    EXPECT_FALSE(Settings::isKnownKey(QStringLiteral("ftp/outro/host")));
}

TEST_F(SettingsTest, LoginIniBesideTheSettings)
{
    EXPECT_FALSE(LoginIni::exists());
    EXPECT_EQ(LoginIni::email(), QString());
    EXPECT_EQ(QFileInfo(LoginIni::filePath()).absolutePath(), QFileInfo(Settings::filePath()).absolutePath());

    LoginIni::setEmail(QStringLiteral("ana.lima@exemplo.com.br"));
    EXPECT_TRUE(LoginIni::exists());
    EXPECT_EQ(LoginIni::email(), QStringLiteral("ana.lima@exemplo.com.br"));
    EXPECT_EQ(modeOf(LoginIni::filePath()), OwnerOnly);

    // The file is an ordinary ini with section [Login] and key Email.
    QFile f(LoginIni::filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    EXPECT_TRUE(content.contains("[Login]")) << content.constData();
    EXPECT_TRUE(content.contains("Email=ana.lima@exemplo.com.br")) << content.constData();
}
