#include "platform/net/Ftp.h"

#include "platform/net/Curl.h"
#include "platform/sys/Settings.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace platform::net {

namespace {

// Checks a remote path and splits it into its parts.
QStringList parts(const QString& path)
{
    if (path.contains(QLatin1Char('\r')) || path.contains(QLatin1Char('\n')) || path.contains(QChar(0)))
        throw NetError(NetError::Kind::Other, QStringLiteral("Caminho inválido no servidor de arquivos."));
    const QStringList p = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : p)
        if (part == QLatin1String("..") || part == QLatin1String("."))
            throw NetError(NetError::Kind::Other,
                           QStringLiteral("Caminho inválido no servidor de arquivos: \"%1\".").arg(path));
    return p;
}

QString shown(const QString& path)
{
    return path.isEmpty() ? QStringLiteral("/") : path;
}

} // namespace

FtpAccount FtpAccount::fromSettings(const QString& repository)
{
    using platform::sys::Settings;
    const QString p = QStringLiteral("ftp/%1/").arg(repository);
    FtpAccount a;
    a.host = Settings::text(p + QStringLiteral("host"));
    a.port = Settings::integer(p + QStringLiteral("port"), 21);
    a.user = Settings::text(p + QStringLiteral("user"));
    a.password = Settings::text(p + QStringLiteral("password"));
    a.tls = Settings::flag(p + QStringLiteral("tls"), false);
    a.caFile = Settings::text(p + QStringLiteral("ca_file"));
    a.timeoutSeconds = Settings::integer(p + QStringLiteral("timeout"), 120);
    a.root = Settings::text(p + QStringLiteral("root"));
    a.webRoot = Settings::text(p + QStringLiteral("web_root"));
    if (a.host.isEmpty())
        throw NetError(NetError::Kind::Other,
                       QStringLiteral("O servidor de arquivos \"%1\" não está configurado.").arg(repository));
    return a;
}

Ftp::Ftp(FtpAccount account)
    : m_account(std::move(account))
{
}

QByteArray Ftp::url(const QString& path, bool folder) const
{
    QByteArray u = "ftp://" + QUrl::toAce(m_account.host) + ':' + QByteArray::number(m_account.port) + '/';
    if (m_account.host.contains(QLatin1Char(':')))   // IPv6 literal
        u = "ftp://[" + m_account.host.toLatin1() + "]:" + QByteArray::number(m_account.port) + '/';
    // A leading "/" is the server's root, which libcurl wants as "%2F".
    if (path.startsWith(QLatin1Char('/')))
        u += "%2F";
    QByteArrayList encoded;
    for (const QString& part : parts(path))
        encoded << QUrl::toPercentEncoding(part);
    u += encoded.join('/');
    if (folder && !encoded.isEmpty())
        u += '/';
    return u;
}

namespace {

void setup(CurlEasy& c, const FtpAccount& a, const QByteArray& url)
{
    c.common(a.timeoutSeconds, 20, a.caFile);
    c.setText(CURLOPT_URL, url);
    c.setText(CURLOPT_PROTOCOLS_STR, "ftp");
    c.setText(CURLOPT_USERNAME, a.user.toUtf8());
    c.setText(CURLOPT_PASSWORD, a.password.toUtf8());
    c.set(CURLOPT_USE_SSL, static_cast<long>(a.tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    c.set(CURLOPT_TRANSFERTEXT, 0L);   // binary
}

[[noreturn]] void fail(const CurlEasy& c, CURLcode rc, const QString& what)
{
    const long reply = c.replyCode();
    throw NetError(kindOf(rc),
                   QStringLiteral("Não foi possível %1 no servidor de arquivos: %2.").arg(what, reasonOf(rc)), rc,
                   reply);
}

} // namespace

QStringList Ftp::list(const QString& folder) const
{
    CurlEasy c;
    setup(c, m_account, url(folder, true));
    c.set(CURLOPT_DIRLISTONLY, 1L);
    QByteArray out;
    c.receiveInto([&](const char* d, size_t n) {
        out.append(d, static_cast<qsizetype>(n));
        return out.size() < 16 * 1024 * 1024;
    });
    const CURLcode rc = c.perform();
    if (rc != CURLE_OK)
        fail(c, rc, QStringLiteral("listar a pasta \"%1\"").arg(shown(folder)));
    QStringList names;
    for (const QByteArray& line : out.split('\n')) {
        QString name = QString::fromUtf8(line.trimmed());
        // Some servers answer NLST with paths.
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        if (!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String(".."))
            names << name;
    }
    names.sort();
    return names;
}

bool Ftp::exists(const QString& folder, const QString& name) const
{
    try {
        return list(folder).contains(name);
    } catch (const NetError& e) {
        if (e.kind() == NetError::Kind::Refused)
            return false;
        throw;
    }
}

void Ftp::makeFolder(const QString& folder) const
{
    CurlEasy c;
    setup(c, m_account, url(folder, true));
    c.set(CURLOPT_NOBODY, 1L);
    c.set(CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
    const CURLcode rc = c.perform();
    if (rc != CURLE_OK)
        fail(c, rc, QStringLiteral("criar a pasta \"%1\"").arg(shown(folder)));
}

void Ftp::upload(const QString& localFile, const QString& remotePath) const
{
    QFile in(localFile);
    if (!in.open(QIODevice::ReadOnly))
        throw NetError(NetError::Kind::File,
                       QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(localFile, in.errorString()));
    CurlEasy c;
    setup(c, m_account, url(remotePath, false));
    c.set(CURLOPT_UPLOAD, 1L);
    c.set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(in.size()));
    c.set(CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
    bool readFailed = false;
    c.sendFrom([&](char* buffer, size_t room) -> size_t {
        const qint64 n = in.read(buffer, static_cast<qint64>(room));
        if (n < 0) {
            readFailed = true;
            return CURL_READFUNC_ABORT;
        }
        return static_cast<size_t>(n);
    });
    const CURLcode rc = c.perform();
    if (readFailed)
        throw NetError(NetError::Kind::File,
                       QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(localFile), rc);
    if (rc != CURLE_OK)
        fail(c, rc, QStringLiteral("enviar o arquivo \"%1\"").arg(shown(remotePath)));
}

void Ftp::uploadData(const QByteArray& data, const QString& remotePath) const
{
    CurlEasy c;
    setup(c, m_account, url(remotePath, false));
    c.set(CURLOPT_UPLOAD, 1L);
    c.set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data.size()));
    c.set(CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
    c.sendFrom(&data);
    const CURLcode rc = c.perform();
    if (rc != CURLE_OK)
        fail(c, rc, QStringLiteral("enviar o arquivo \"%1\"").arg(shown(remotePath)));
}

void Ftp::download(const QString& remotePath, const QString& localFile) const
{
    QSaveFile out(localFile);
    if (!out.open(QIODevice::WriteOnly))
        throw NetError(NetError::Kind::File,
                       QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(localFile, out.errorString()));
    CurlEasy c;
    setup(c, m_account, url(remotePath, false));
    c.receiveInto([&](const char* d, size_t n) {
        return out.write(d, static_cast<qint64>(n)) == static_cast<qint64>(n);
    });
    const CURLcode rc = c.perform();
    if (rc != CURLE_OK) {
        out.cancelWriting();
        fail(c, rc, QStringLiteral("baixar o arquivo \"%1\"").arg(shown(remotePath)));
    }
    if (!out.commit())
        throw NetError(NetError::Kind::File,
                       QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(localFile, out.errorString()));
}

void Ftp::quote(const QByteArray& command, const QString& path, const QString& what) const
{
    const QStringList p = parts(path);
    if (p.isEmpty())
        throw NetError(NetError::Kind::Other, QStringLiteral("Caminho vazio no servidor de arquivos."));
    const QString target = (path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString())
        + p.join(QLatin1Char('/'));
    CurlEasy c;
    // The login folder itself: the command runs before any change of folder.
    setup(c, m_account, url(QString(), true));
    c.set(CURLOPT_NOBODY, 1L);
    CurlList commands;
    commands.append(command + ' ' + target.toUtf8());
    c.set(CURLOPT_QUOTE, commands.get());
    const CURLcode rc = c.perform();
    if (rc != CURLE_OK)
        fail(c, rc, what);
}

void Ftp::remove(const QString& remotePath) const
{
    quote("DELE", remotePath, QStringLiteral("excluir o arquivo \"%1\"").arg(shown(remotePath)));
}

void Ftp::removeFolder(const QString& folder) const
{
    quote("RMD", folder, QStringLiteral("excluir a pasta \"%1\"").arg(shown(folder)));
}

} // namespace platform::net
