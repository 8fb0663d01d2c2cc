#pragma once
// Installation settings: one ini-style file under the XDG config folder, readable only
// by its owner (0600). Every key can be overridden by an environment variable named
// KV_ followed by the key in upper case with "/" turned into "_"
// (database/host -> KV_DATABASE_HOST), which scripts and tests use.
// Secret values are never logged; describe() masks them.
#include <QString>
#include <QVariant>

namespace platform::sys {

class Settings {
public:
    // The settings file of this installation.
    static QString filePath();

    static QVariant value(const QString& key, const QVariant& fallback = {});
    static QString text(const QString& key, const QString& fallback = {});
    static int integer(const QString& key, int fallback = 0);
    static bool flag(const QString& key, bool fallback = false);

    // Writes the file (creating it with mode 0600).
    static void setValue(const QString& key, const QVariant& value);

    // Name of the environment variable that overrides a key.
    static QString environmentName(const QString& key);
    // Whether a key holds a secret (password, token): such values are never shown.
    static bool isSecret(const QString& key);
};

} // namespace platform::sys
