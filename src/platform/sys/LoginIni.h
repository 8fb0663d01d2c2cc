#pragma once
// The login ini beside the settings file: section [Login], key Email, the last e-mail
// that logged in successfully. Whether the file exists at all matters to the login
// (no ini yet means a fresh installation).
#include <QString>

namespace platform::sys {

class LoginIni {
public:
    static QString filePath();   // <config>/Kavelta.ini
    static bool exists();
    // The stored e-mail; empty when the file or the key is missing.
    static QString email();
    // Writes [Login] Email, creating the file (mode 0600) when needed.
    static void setEmail(const QString& email);
};

} // namespace platform::sys
