#pragma once
// A failed network operation. message() is for the user, in Portuguese; the details
// (libcurl's code, the HTTP or server reply code) are for tests and logs and never
// hold credentials.
#include "platform/Error.h"

namespace platform::net {

class NetError : public platform::Error {
public:
    enum class Kind {
        Connection,     // could not reach or talk to the server
        Timeout,
        Login,          // credentials refused
        Tls,            // TLS required but unavailable, or certificate refused
        HttpStatus,     // the server answered with an error status
        Refused,        // the server refused the command (missing file, no permission)
        TooLarge,
        File,           // local file could not be read or written
        Cancelled,      // the user stopped it
        Other,
    };
    NetError(Kind kind, const QString& message, int curlCode = 0, long replyCode = 0)
        : platform::Error(message), m_kind(kind), m_curlCode(curlCode), m_replyCode(replyCode) {}
    Kind kind() const { return m_kind; }
    int curlCode() const { return m_curlCode; }
    // HTTP status, or the FTP/SMTP reply code, when the server gave one.
    long replyCode() const { return m_replyCode; }

private:
    Kind m_kind;
    int m_curlCode;
    long m_replyCode;
};

} // namespace platform::net
