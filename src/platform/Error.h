#pragma once
// Errors of the platform layer. A handler that refuses an operation silently throws
// Abort; any other exception carries a message in Portuguese that the caller shows.
#include <QString>
#include <stdexcept>

namespace platform {

// Silent refusal: stops the operation and shows nothing.
struct Abort {};

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, const QString& detail = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail) {}
    const QString& message() const noexcept { return m_message; }
    // Technical detail (a driver's or a server's own text), shown only on demand.
    const QString& detail() const noexcept { return m_detail; }

private:
    QString m_message;
    QString m_detail;
};

// Text of any exception for a message box.
QString errorText(const std::exception& e);
// Its technical detail, empty when it has none.
QString errorDetail(const std::exception& e);

} // namespace platform
