#pragma once
// HTTP and HTTPS through libcurl: downloads that really check what arrived, GETs and
// POSTs with headers and basic authentication. Certificates are checked; the proxy
// comes from the environment (http_proxy, https_proxy, no_proxy), as libcurl reads it.
#include "platform/net/NetError.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

namespace platform::net {

struct HttpOptions {
    int timeoutSeconds = 120;          // the whole transfer
    int connectTimeoutSeconds = 20;
    qint64 maxBytes = 256LL * 1024 * 1024;  // a larger answer is refused
    QString caFile;                    // extra trusted certificates (tests, private servers)
    // Set from any thread to end the transfer (NetError of kind Cancelled) within moments,
    // whatever the server does.
    std::shared_ptr<std::atomic<bool>> cancel;
};

struct BasicAuth {
    QString user;
    QString password;
    bool isEmpty() const { return user.isEmpty() && password.isEmpty(); }
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpResponse {
    long status = 0;
    QByteArray contentType;
    QByteArray body;
};

class Http {
public:
    // Saves the answer of url into file. Succeeds only on a complete 2xx answer; on
    // any failure (no connection, an error status, a cut transfer, a size over the
    // limit) it raises NetError and leaves no partial file: an older file at that
    // path stays as it was.
    static void download(const QUrl& url, const QString& file, const HttpOptions& options = {});
    // The same, answering whether it worked; *error gets the reason.
    static bool tryDownload(const QUrl& url, const QString& file, QString* error = nullptr,
                            const HttpOptions& options = {});

    // The body of a 2xx answer; an error status raises NetError (replyCode() is the status).
    static HttpResponse get(const QUrl& url, const HttpOptions& options = {});

    // Sends body and returns the answer whatever its status (a SOAP fault comes back
    // with 500); only transport failures raise.
    static HttpResponse post(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                             const HttpHeaders& headers = {}, const BasicAuth& auth = {},
                             const HttpOptions& options = {});

    // An address as it may appear in messages: no user, password or query.
    static QString shown(const QUrl& url);
};

} // namespace platform::net
