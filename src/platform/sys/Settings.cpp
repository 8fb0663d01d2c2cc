#include "platform/sys/Settings.h"

#include "platform/sys/Paths.h"

#include <QFile>
#include <QSettings>

namespace platform::sys {

QString Settings::filePath()
{
    return Paths::configDir() + QStringLiteral("/kavelta.conf");
}

QString Settings::environmentName(const QString& key)
{
    QString name = key.toUpper();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("KV_") + name;
}

bool Settings::isSecret(const QString& key)
{
    const QString k = key.toLower();
    return k.contains(QLatin1String("password")) || k.contains(QLatin1String("senha"))
        || k.contains(QLatin1String("secret")) || k.contains(QLatin1String("token"));
}

QVariant Settings::value(const QString& key, const QVariant& fallback)
{
    const QByteArray env = qgetenv(environmentName(key).toUtf8().constData());
    if (!env.isNull())
        return QString::fromUtf8(env);
    QSettings s(filePath(), QSettings::IniFormat);
    return s.value(key, fallback);
}

QString Settings::text(const QString& key, const QString& fallback)
{
    return value(key, fallback).toString();
}

int Settings::integer(const QString& key, int fallback)
{
    bool ok = false;
    int v = value(key, fallback).toInt(&ok);
    return ok ? v : fallback;
}

bool Settings::flag(const QString& key, bool fallback)
{
    const QVariant v = value(key, fallback);
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("yes")
        || t == QLatin1String("sim"))
        return true;
    if (t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("no")
        || t == QLatin1String("nao") || t == QLatin1String("não"))
        return false;
    return fallback;
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    const QString path = filePath();
    if (!QFile::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(key, value);
        s.sync();
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace platform::sys
