#include "platform/net/Http.h"

#include "platform/net/Curl.h"

#include <QSaveFile>

namespace platform::net {

namespace {

QByteArray userAgent()
{
    return QByteArrayLiteral("Kavelta/" KV_VERSION);
}

void checkUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw NetError(NetError::Kind::Other,
                       QStringLiteral("Endereço inválido: \"%1\".").arg(Http::shown(url)));
}

void prepare(CurlEasy& c, const QUrl& url, const HttpOptions& o)
{
    checkUrl(url);
    c.common(o.timeoutSeconds, o.connectTimeoutSeconds, o.caFile);
    c.setText(CURLOPT_URL, url.toEncoded());
    c.setText(CURLOPT_PROTOCOLS_STR, "http,https");
    // What began over HTTPS never goes on in clear text, wherever a redirect points.
    c.setText(CURLOPT_REDIR_PROTOCOLS_STR,
              url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? "https" : "http,https");
    c.set(CURLOPT_FOLLOWLOCATION, 1L);
    c.set(CURLOPT_MAXREDIRS, 5L);
    c.setText(CURLOPT_USERAGENT, userAgent());
    c.set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    c.setText(CURLOPT_ACCEPT_ENCODING, "");   // whatever libcurl can decode
    c.cancelWhen(o.cancel);
}

[[noreturn]] void fail(const QString& what, const QUrl& url, CURLcode rc, const CurlEasy& c, bool tooLarge)
{
    const long status = c.replyCode();
    if (rc == CURLE_HTTP_RETURNED_ERROR)
        throw NetError(NetError::Kind::HttpStatus,
                       QStringLiteral("Não foi possível %1 \"%2\": o servidor respondeu %3.")
                           .arg(what, Http::shown(url))
                           .arg(status),
                       rc, status);
    if (tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        throw NetError(NetError::Kind::TooLarge,
                       QStringLiteral("Não foi possível %1 \"%2\": o arquivo é grande demais.")
                           .arg(what, Http::shown(url)),
                       rc, status);
    throw NetError(kindOf(rc),
                   QStringLiteral("Não foi possível %1 \"%2\": %3.").arg(what, Http::shown(url), reasonOf(rc)),
                   rc, status);
}

} // namespace

QString Http::shown(const QUrl& url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

void Http::download(const QUrl& url, const QString& file, const HttpOptions& options)
{
    const QString what = QStringLiteral("baixar");
    CurlEasy c;
    prepare(c, url, options);
    c.set(CURLOPT_FAILONERROR, 1L);

    // Written beside the target and moved over it only when complete.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw NetError(NetError::Kind::File,
                       QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(file, out.errorString()));
    qint64 received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    c.receiveInto([&](const char* data, size_t n) {
        received += static_cast<qint64>(n);
        if (received > options.maxBytes) {
            tooLarge = true;
            return false;
        }
        if (out.write(data, static_cast<qint64>(n)) != static_cast<qint64>(n)) {
            writeFailed = true;
            return false;
        }
        return true;
    });
    const CURLcode rc = c.perform();
    if (rc != CURLE_OK) {
        out.cancelWriting();
        if (writeFailed)
            throw NetError(NetError::Kind::File,
                           QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(file, out.errorString()), rc);
        fail(what, url, rc, c, tooLarge);
    }
    const long status = c.replyCode();
    if (status < 200 || status > 299) {
        out.cancelWriting();
        throw NetError(NetError::Kind::HttpStatus,
                       QStringLiteral("Não foi possível baixar \"%1\": o servidor respondeu %2.").arg(shown(url)).arg(status),
                       0, status);
    }
    if (!out.commit())
        throw NetError(NetError::Kind::File,
                       QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(file, out.errorString()));
}

bool Http::tryDownload(const QUrl& url, const QString& file, QString* error, const HttpOptions& options)
{
    try {
        download(url, file, options);
        return true;
    } catch (const platform::Error& e) {
        if (error)
            *error = e.message();
        return false;
    }
}

namespace {
HttpResponse run(CurlEasy& c, const QUrl& url, const HttpOptions& options, const QString& what)
{
    HttpResponse r;
    bool tooLarge = false;
    c.receiveInto([&](const char* data, size_t n) {
        if (r.body.size() + static_cast<qint64>(n) > options.maxBytes) {
            tooLarge = true;
            return false;
        }
        r.body.append(data, static_cast<qsizetype>(n));
        return true;
    });
    const CURLcode rc = c.perform();
    if (rc != CURLE_OK)
        fail(what, url, rc, c, tooLarge);
    r.status = c.replyCode();
    char* type = nullptr;
    if (curl_easy_getinfo(c.handle(), CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        r.contentType = QByteArray(type);
    return r;
}
}

HttpResponse Http::get(const QUrl& url, const HttpOptions& options)
{
    CurlEasy c;
    prepare(c, url, options);
    c.set(CURLOPT_FAILONERROR, 1L);
    return run(c, url, options, QStringLiteral("ler"));
}

HttpResponse Http::post(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                        const HttpHeaders& headers, const BasicAuth& auth, const HttpOptions& options)
{
    CurlEasy c;
    prepare(c, url, options);
    c.set(CURLOPT_POST, 1L);
    c.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    c.set(CURLOPT_POSTFIELDS, body.constData());
    CurlList list;
    list.append("Content-Type: " + contentType);
    list.append("Expect:");   // no 100-continue round trip
    for (const auto& [name, value] : headers) {
        if (name.contains('\r') || name.contains('\n') || value.contains('\r') || value.contains('\n'))
            throw NetError(NetError::Kind::Other, QStringLiteral("Cabeçalho HTTP inválido."));
        list.append(name + ": " + value);
    }
    c.set(CURLOPT_HTTPHEADER, list.get());
    if (!auth.isEmpty()) {
        c.set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        c.setText(CURLOPT_USERNAME, auth.user.toUtf8());
        c.setText(CURLOPT_PASSWORD, auth.password.toUtf8());
    }
    return run(c, url, options, QStringLiteral("enviar para"));
}

} // namespace platform::net
