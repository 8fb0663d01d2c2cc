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
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

// Text of any exception for a message box.
QString errorText(const std::exception& e);

} // namespace platform
