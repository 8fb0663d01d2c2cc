#pragma once
// The one wrapper of libcurl easy handles used by Http, Ftp and Smtp. Nothing outside
// src/platform/net includes curl.
#include "platform/net/NetError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <curl/curl.h>

#include <atomic>
#include <functional>
#include <memory>

namespace platform::net {

// A curl_slist owned by us.
class CurlList {
public:
    CurlList() = default;
    ~CurlList() { curl_slist_free_all(m_list); }
    CurlList(const CurlList&) = delete;
    CurlList& operator=(const CurlList&) = delete;
    void append(const QByteArray& item);
    curl_slist* get() const { return m_list; }
    bool isEmpty() const { return m_list == nullptr; }

private:
    curl_slist* m_list = nullptr;
};

class CurlEasy {
public:
    CurlEasy();
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    CURL* handle() const { return m_curl; }

    template <typename T>
    void set(CURLoption option, T value)
    {
        const CURLcode rc = curl_easy_setopt(m_curl, option, value);
        if (rc != CURLE_OK)
            throw NetError(NetError::Kind::Other,
                           QStringLiteral("Falha ao configurar a conexão de rede (%1).")
                               .arg(QString::fromUtf8(curl_easy_strerror(rc))),
                           rc);
    }
    // Strings are copied by libcurl, so temporaries are fine.
    void setText(CURLoption option, const QByteArray& value) { set(option, value.constData()); }

    // Timeouts, no signals, TLS verification on, and an optional CA file.
    void common(int timeoutSeconds, int connectTimeoutSeconds, const QString& caFile = {});
    // Where received bytes go; the sink returns false to stop the transfer.
    void receiveInto(std::function<bool(const char*, size_t)> sink);
    // The transfer ends (CURLE_ABORTED_BY_CALLBACK) once the flag is set.
    void cancelWhen(std::shared_ptr<std::atomic<bool>> flag);
    // Where bytes to send come from (uploads, SMTP messages).
    void sendFrom(const QByteArray* data);
    void sendFrom(std::function<size_t(char*, size_t)> source);

    // Runs the transfer; returns libcurl's code (the caller decides how to report it).
    CURLcode perform();
    long replyCode() const;
    // libcurl's detail text of the last failure (no credentials: we never put any in URLs).
    QString detail(CURLcode rc) const;

private:
    static size_t writeCallback(char* ptr, size_t size, size_t nmemb, void* userdata);
    static size_t readCallback(char* buffer, size_t size, size_t nitems, void* userdata);
    static int progressCallback(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    CURL* m_curl = nullptr;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    std::function<bool(const char*, size_t)> m_sink;
    std::function<size_t(char*, size_t)> m_source;
    const QByteArray* m_sendData = nullptr;
    qsizetype m_sendOffset = 0;
    std::shared_ptr<std::atomic<bool>> m_cancel;
};

// The NetError kind that matches a libcurl code.
NetError::Kind kindOf(CURLcode rc);
// A Portuguese explanation of a libcurl code, for the part of a message after
// "Não foi possível …: ".
QString reasonOf(CURLcode rc);

} // namespace platform::net
