// Downloads and requests against the loopback HTTP test server.
#include "support/TestServices.h"
#include "platform/net/Http.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using platform::net::Http;
using platform::net::HttpOptions;
using platform::net::NetError;

namespace {

const QByteArray Expected = QStringLiteral("Conteúdo de teste do Kavelta: ação, €.\n").toUtf8();

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { KV_REQUIRE_SERVICE("KV_TEST_HTTP"); }
    QString target(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(HttpTest, DownloadSavesTheWholeAnswer)
{
    Http::download(kvtest::httpUrl(QStringLiteral("/arquivo.txt")), target("a.txt"));
    EXPECT_EQ(readAll(target("a.txt")), Expected);
    // Redirects are followed.
    Http::download(kvtest::httpUrl(QStringLiteral("/redireciona")), target("b.txt"));
    EXPECT_EQ(readAll(target("b.txt")), Expected);
}

TEST_F(HttpTest, FailedDownloadsReportAndLeaveNoPartialFile)
{
    const struct {
        const char* path;
        NetError::Kind kind;
        long status;
    } cases[] = {
        {"/nao-existe", NetError::Kind::HttpStatus, 404},
        {"/corta", NetError::Kind::Connection, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            Http::download(kvtest::httpUrl(QString::fromLatin1(c.path)), target("x.bin"));
            ADD_FAILURE() << "download reported success";
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
            EXPECT_EQ(e.replyCode(), c.status);
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível baixar"))) << e.message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(target("x.bin")));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
    }
}

TEST_F(HttpTest, FailedDownloadKeepsAnOlderFileIntact)
{
    QFile old(target("velho.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("versão anterior");
    old.close();
    QString error;
    EXPECT_FALSE(Http::tryDownload(kvtest::httpUrl(QStringLiteral("/corta")), target("velho.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(target("velho.txt")), QByteArray("versão anterior"));
    EXPECT_TRUE(Http::tryDownload(kvtest::httpUrl(QStringLiteral("/arquivo.txt")), target("velho.txt")));
    EXPECT_EQ(readAll(target("velho.txt")), Expected);
}

TEST_F(HttpTest, AnswersOverTheLimitAreRefused)
{
    HttpOptions small;
    small.maxBytes = 100000;
    try {
        Http::download(kvtest::httpUrl(QStringLiteral("/grande.bin")), target("g.bin"), small);
        ADD_FAILURE() << "accepted";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::TooLarge);
    }
    EXPECT_FALSE(QFile::exists(target("g.bin")));
    EXPECT_THROW(Http::get(kvtest::httpUrl(QStringLiteral("/grande.bin")), small), NetError);
}

TEST_F(HttpTest, GetReturnsTheBodyAndRaisesOnErrorStatus)
{
    const auto r = Http::get(kvtest::httpUrl(QStringLiteral("/arquivo.txt")));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, Expected);
    EXPECT_TRUE(r.contentType.startsWith("text/plain"));
    try {
        Http::get(kvtest::httpUrl(QStringLiteral("/nao-existe")));
        ADD_FAILURE() << "accepted";
    } catch (const NetError& e) {
        EXPECT_EQ(e.replyCode(), 404);
    }
}

TEST(HttpOffline, UnreachableServerAndBadAddresses)
{
    // Nothing listens on port 1 of the loopback.
    const int port = 1;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f"));
    try {
        Http::download(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), file);
        ADD_FAILURE() << "accepted";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Connection);
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_THROW(Http::download(QUrl(QStringLiteral("file:///etc/passwd")), file), NetError);
    EXPECT_THROW(Http::download(QUrl(QStringLiteral("ftp://127.0.0.1/x")), file), NetError);
    EXPECT_FALSE(QFile::exists(file));
}

TEST(HttpOffline, ShownAddressesHideCredentialsAndQueries)
{
    EXPECT_EQ(Http::shown(QUrl(QStringLiteral("https://user:segredo@exemplo.com.br/a/b.pdf?token=xyz"))),
              QStringLiteral("https://exemplo.com.br/a/b.pdf"));
}

// A secure download never goes on over plain HTTP, wherever a redirect points.
TEST(HttpsDownload, NeverFollowsARedirectToPlainHttp)
{
    KV_REQUIRE_SERVICE("KV_TEST_HTTPS");
    KV_REQUIRE_SERVICE("KV_TEST_HTTP");
    QTemporaryDir dir;
    HttpOptions o;
    o.caFile = kvtest::service("KV_TEST_HTTPS_CA");
    const auto redirect = [](const QString& to) {
        QUrl u(kvtest::service("KV_TEST_HTTPS") + QStringLiteral("/redireciona"));
        u.setQuery(QStringLiteral("para=") + QString::fromLatin1(QUrl::toPercentEncoding(to)));
        return u;
    };
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    EXPECT_THROW(Http::download(redirect(kvtest::service("KV_TEST_HTTP") + QStringLiteral("/arquivo.txt")), file, o), NetError);
    EXPECT_FALSE(QFile::exists(file));
    // From HTTPS to HTTPS it goes on.
    Http::download(redirect(kvtest::service("KV_TEST_HTTPS") + QStringLiteral("/arquivo.txt")), file, o);
    EXPECT_EQ(readAll(file), QStringLiteral("Conteúdo seguro do Kavelta.\n").toUtf8());
}
