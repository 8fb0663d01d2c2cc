#include "platform/net/Curl.h"

#include <cstring>
#include <mutex>

namespace platform::net {

namespace {
void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}

void CurlList::append(const QByteArray& item)
{
    curl_slist* next = curl_slist_append(m_list, item.constData());
    if (!next)
        throw NetError(NetError::Kind::Other, QStringLiteral("Memória insuficiente para a conexão de rede."));
    m_list = next;
}

CurlEasy::CurlEasy()
{
    globalInit();
    m_curl = curl_easy_init();
    if (!m_curl)
        throw NetError(NetError::Kind::Other, QStringLiteral("Não foi possível iniciar a conexão de rede."));
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
}

CurlEasy::~CurlEasy()
{
    curl_easy_cleanup(m_curl);
}

void CurlEasy::common(int timeoutSeconds, int connectTimeoutSeconds, const QString& caFile)
{
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeoutSeconds));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        setText(CURLOPT_CAINFO, caFile.toLocal8Bit());
}

void CurlEasy::receiveInto(std::function<bool(const char*, size_t)> sink)
{
    m_sink = std::move(sink);
    set(CURLOPT_WRITEFUNCTION, &CurlEasy::writeCallback);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
}

void CurlEasy::sendFrom(const QByteArray* data)
{
    m_sendData = data;
    m_sendOffset = 0;
    m_source = nullptr;
    set(CURLOPT_READFUNCTION, &CurlEasy::readCallback);
    set(CURLOPT_READDATA, static_cast<void*>(this));
}

void CurlEasy::sendFrom(std::function<size_t(char*, size_t)> source)
{
    m_sendData = nullptr;
    m_source = std::move(source);
    set(CURLOPT_READFUNCTION, &CurlEasy::readCallback);
    set(CURLOPT_READDATA, static_cast<void*>(this));
}

size_t CurlEasy::writeCallback(char* ptr, size_t size, size_t nmemb, void* userdata)
{
    auto* self = static_cast<CurlEasy*>(userdata);
    const size_t n = size * nmemb;
    if (!self->m_sink)
        return n;
    return self->m_sink(ptr, n) ? n : 0;
}

size_t CurlEasy::readCallback(char* buffer, size_t size, size_t nitems, void* userdata)
{
    auto* self = static_cast<CurlEasy*>(userdata);
    const size_t room = size * nitems;
    if (self->m_source)
        return self->m_source(buffer, room);
    if (!self->m_sendData)
        return 0;
    const size_t left = static_cast<size_t>(self->m_sendData->size() - self->m_sendOffset);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, self->m_sendData->constData() + self->m_sendOffset, n);
    self->m_sendOffset += static_cast<qsizetype>(n);
    return n;
}

void CurlEasy::cancelWhen(std::shared_ptr<std::atomic<bool>> flag)
{
    m_cancel = std::move(flag);
    if (!m_cancel)
        return;
    set(CURLOPT_XFERINFOFUNCTION, &CurlEasy::progressCallback);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
    set(CURLOPT_NOPROGRESS, 0L);
}

int CurlEasy::progressCallback(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Called several times a second, also while the server sends nothing.
    const auto* self = static_cast<CurlEasy*>(userdata);
    return self->m_cancel && self->m_cancel->load() ? 1 : 0;
}

CURLcode CurlEasy::perform()
{
    m_errorBuffer[0] = '\0';
    m_sendOffset = 0;
    return curl_easy_perform(m_curl);
}

long CurlEasy::replyCode() const
{
    long code = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

QString CurlEasy::detail(CURLcode rc) const
{
    const QString buffer = QString::fromUtf8(m_errorBuffer).trimmed();
    return buffer.isEmpty() ? QString::fromUtf8(curl_easy_strerror(rc)) : buffer;
}

NetError::Kind kindOf(CURLcode rc)
{
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
        return NetError::Kind::Connection;
    case CURLE_OPERATION_TIMEDOUT:
        return NetError::Kind::Timeout;
    case CURLE_LOGIN_DENIED:
        return NetError::Kind::Login;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return NetError::Kind::Tls;
    case CURLE_HTTP_RETURNED_ERROR:
        return NetError::Kind::HttpStatus;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_QUOTE_ERROR:
    case CURLE_UPLOAD_FAILED:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_SEND_FAIL_REWIND:
        return NetError::Kind::Refused;
    case CURLE_FILESIZE_EXCEEDED:
        return NetError::Kind::TooLarge;
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
        return NetError::Kind::File;
    case CURLE_ABORTED_BY_CALLBACK:
        return NetError::Kind::Cancelled;
    default:
        return NetError::Kind::Other;
    }
}

QString reasonOf(CURLcode rc)
{
    switch (kindOf(rc)) {
    case NetError::Kind::Connection:
        if (rc == CURLE_COULDNT_RESOLVE_HOST)
            return QStringLiteral("o endereço do servidor não foi encontrado");
        if (rc == CURLE_COULDNT_CONNECT)
            return QStringLiteral("o servidor não aceitou a conexão");
        return QStringLiteral("a conexão com o servidor foi interrompida");
    case NetError::Kind::Timeout: return QStringLiteral("o servidor demorou demais para responder");
    case NetError::Kind::Login: return QStringLiteral("o servidor recusou o usuário ou a senha");
    case NetError::Kind::Tls:
        if (rc == CURLE_USE_SSL_FAILED)
            return QStringLiteral("o servidor não oferece conexão segura (TLS)");
        return QStringLiteral("não foi possível estabelecer uma conexão segura (certificado ou TLS)");
    case NetError::Kind::Refused: return QStringLiteral("o servidor recusou a operação");
    case NetError::Kind::TooLarge: return QStringLiteral("o arquivo é grande demais");
    case NetError::Kind::File: return QStringLiteral("não foi possível ler ou gravar o arquivo local");
    case NetError::Kind::HttpStatus: return QStringLiteral("o servidor respondeu com erro");
    case NetError::Kind::Cancelled: return QStringLiteral("a operação foi cancelada");
    case NetError::Kind::Other: break;
    }
    return QStringLiteral("erro de rede (%1)").arg(QString::fromUtf8(curl_easy_strerror(rc)));
}

} // namespace platform::net
