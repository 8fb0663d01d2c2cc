// FTP repository operations against the loopback test server.
#include "support/TestServices.h"
#include "platform/net/Ftp.h"
#include "platform/sys/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

using platform::net::Ftp;
using platform::net::FtpAccount;
using platform::net::NetError;

namespace {

class FtpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KV_REQUIRE_SERVICE("KV_TEST_FTP");
        m_account.host = kvtest::serviceHost("KV_TEST_FTP");
        m_account.port = kvtest::servicePort("KV_TEST_FTP");
        m_account.user = kvtest::service("KV_TEST_FTP_USER");
        m_account.password = kvtest::service("KV_TEST_FTP_PASSWORD");
        m_home = kvtest::service("KV_TEST_FTP_HOME");
        // A folder of this test only, so that runs never meet.
        m_base = QStringLiteral("repo-%1").arg(QRandomGenerator::global()->generate(), 0, 16);
    }
    void TearDown() override
    {
        if (!m_home.isEmpty())
            QDir(m_home + QLatin1Char('/') + m_base).removeRecursively();
    }
    QString onServer(const QString& path) const { return m_home + QLatin1Char('/') + m_base + QLatin1Char('/') + path; }

    FtpAccount m_account;
    QString m_home;
    QString m_base;
};

QByteArray binarySample()
{
    QByteArray b;
    for (int i = 0; i < 70000; ++i)
        b.append(static_cast<char>(i * 7 % 256));
    b.append("\r\n\n\r");   // binary mode keeps line ends as they are
    return b;
}

} // namespace

TEST_F(FtpTest, NestedFoldersUploadListDownloadAndDelete)
{
    const Ftp ftp(m_account);
    const QString person = m_base + QStringLiteral("/fenvia/RepositorioCurriculoCandidato/123");
    ftp.makeFolder(person);
    ftp.makeFolder(person);   // an existing folder is fine
    EXPECT_TRUE(QDir(onServer(QStringLiteral("fenvia/RepositorioCurriculoCandidato/123"))).exists());

    QTemporaryDir local;
    const QString file = local.filePath(QStringLiteral("cv.pdf"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(binarySample());
    f.close();

    ftp.upload(file, person + QStringLiteral("/MeuCurriculo.pdf"));
    ftp.uploadData("<?php // índice ?>", person + QStringLiteral("/index.php"));
    EXPECT_EQ(ftp.list(person), (QStringList{QStringLiteral("MeuCurriculo.pdf"), QStringLiteral("index.php")}));
    EXPECT_TRUE(ftp.exists(person, QStringLiteral("index.php")));
    EXPECT_FALSE(ftp.exists(person, QStringLiteral("outro.pdf")));
    EXPECT_FALSE(ftp.exists(m_base + QStringLiteral("/nao-existe"), QStringLiteral("x")));

    QFile stored(onServer(QStringLiteral("fenvia/RepositorioCurriculoCandidato/123/MeuCurriculo.pdf")));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), binarySample());

    const QString back = local.filePath(QStringLiteral("volta.pdf"));
    ftp.download(person + QStringLiteral("/MeuCurriculo.pdf"), back);
    QFile b(back);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), binarySample());

    ftp.remove(person + QStringLiteral("/MeuCurriculo.pdf"));
    ftp.remove(person + QStringLiteral("/index.php"));
    EXPECT_TRUE(ftp.list(person).isEmpty());
    ftp.removeFolder(person);
    EXPECT_FALSE(QDir(onServer(QStringLiteral("fenvia/RepositorioCurriculoCandidato/123"))).exists());
}

TEST_F(FtpTest, UploadMakesMissingFoldersAndNamesWithBlanksWork)
{
    const Ftp ftp(m_account);
    ftp.uploadData("x", m_base + QStringLiteral("/7/42/RC2024_03_01_14_03_59.pdf"));
    ftp.uploadData("y", m_base + QStringLiteral("/pasta com espaço/nome com espaço.txt"));
    EXPECT_EQ(ftp.list(m_base + QStringLiteral("/7/42")), QStringList{QStringLiteral("RC2024_03_01_14_03_59.pdf")});
    EXPECT_TRUE(QFile::exists(onServer(QStringLiteral("pasta com espaço/nome com espaço.txt"))));
}

TEST_F(FtpTest, FailuresAreReported)
{
    const Ftp ftp(m_account);
    const struct {
        std::function<void()> op;
        NetError::Kind kind;
    } cases[] = {
        {[&] { ftp.list(m_base + QStringLiteral("/nao-existe")); }, NetError::Kind::Refused},
        {[&] { ftp.remove(m_base + QStringLiteral("/nao-existe.pdf")); }, NetError::Kind::Refused},
        {[&] { ftp.download(m_base + QStringLiteral("/nao-existe.pdf"), QDir::temp().filePath(QStringLiteral("kv-nada"))); },
         NetError::Kind::Refused},
        {[&] {
             FtpAccount wrong = m_account;
             wrong.password = QStringLiteral("errada");
             Ftp(wrong).list(QString());
         },
         NetError::Kind::Login},
        {[&] {
             // TLS required: the server's self-signed certificate is not trusted.
             FtpAccount secure = m_account;
             secure.tls = true;
             Ftp(secure).list(QString());
         },
         NetError::Kind::Tls},
        {[&] { ftp.makeFolder(QStringLiteral("a/../../fora")); }, NetError::Kind::Other},
        {[&] { ftp.remove(QStringLiteral("x\r\nDELE y")); }, NetError::Kind::Other},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(i++);
        try {
            c.op();
            ADD_FAILURE() << "accepted";
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(m_account.password));
        }
    }
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath(QStringLiteral("kv-nada"))));
}

TEST(FtpSettings, AccountFromTheInstallationSettings)
{
    using platform::sys::Settings;
    qputenv("KV_FTP_PERFIL_HOST", "ftp.exemplo.com.br");
    qputenv("KV_FTP_PERFIL_TLS", "1");
    qputenv("KV_FTP_PERFIL_ROOT", "/www/fenvia/perfil");
    const FtpAccount a = FtpAccount::fromSettings(QStringLiteral("perfil"));
    EXPECT_EQ(a.host, QStringLiteral("ftp.exemplo.com.br"));
    EXPECT_EQ(a.port, 21);
    EXPECT_TRUE(a.tls);
    EXPECT_EQ(a.root, QStringLiteral("/www/fenvia/perfil"));
    for (const char* v : {"KV_FTP_PERFIL_HOST", "KV_FTP_PERFIL_TLS", "KV_FTP_PERFIL_ROOT"})
        qunsetenv(v);
    EXPECT_THROW(FtpAccount::fromSettings(QStringLiteral("fotos")), NetError);
}

// The secure path end to end against vsftpd, which requires TLS for the login and for
// every data connection: upload with new folders, list, download, delete.
TEST(FtpsTest, UploadAndDownloadOverTlsDataConnections)
{
    KV_REQUIRE_SERVICE("KV_TEST_FTPS");
    FtpAccount a;
    a.host = kvtest::serviceHost("KV_TEST_FTPS");
    a.port = kvtest::servicePort("KV_TEST_FTPS");
    a.user = kvtest::service("KV_TEST_FTPS_USER");
    a.password = kvtest::service("KV_TEST_FTPS_PASSWORD");
    a.caFile = kvtest::service("KV_TEST_FTPS_CA");
    a.tls = true;
    a.timeoutSeconds = 30;
    const QString home = kvtest::service("KV_TEST_FTPS_HOME");
    const QString base = QStringLiteral("kavelta/seguro-%1").arg(QRandomGenerator::global()->generate(), 0, 16);
    const QString local = QStringLiteral("%1/%2").arg(home, base.section(QLatin1Char('/'), 1));
    const Ftp ftp(a);

    QTemporaryDir dir;
    const QString origem = dir.filePath(QStringLiteral("curriculo.pdf"));
    QFile f(origem);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(binarySample());
    f.close();
    ftp.upload(origem, base + QStringLiteral("/123/curriculo.pdf"));
    ftp.uploadData(QByteArrayLiteral("foto"), base + QStringLiteral("/123/foto.jpg"));

    QFile noServidor(local + QStringLiteral("/123/curriculo.pdf"));
    ASSERT_TRUE(noServidor.open(QIODevice::ReadOnly));
    EXPECT_EQ(noServidor.readAll(), binarySample());
    EXPECT_EQ(ftp.list(base + QStringLiteral("/123")), (QStringList{QStringLiteral("curriculo.pdf"), QStringLiteral("foto.jpg")}));

    const QString destino = dir.filePath(QStringLiteral("baixado.pdf"));
    ftp.download(base + QStringLiteral("/123/curriculo.pdf"), destino);
    QFile baixado(destino);
    ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
    EXPECT_EQ(baixado.readAll(), binarySample());

    ftp.remove(base + QStringLiteral("/123/curriculo.pdf"));
    ftp.remove(base + QStringLiteral("/123/foto.jpg"));
    ftp.removeFolder(base + QStringLiteral("/123"));
    ftp.removeFolder(base);
    EXPECT_FALSE(QFile::exists(local));

    // The same server refuses a login without TLS.
    FtpAccount semTls = a;
    semTls.tls = false;
    EXPECT_THROW(Ftp(semTls).list(QStringLiteral("kavelta")), NetError);
}
