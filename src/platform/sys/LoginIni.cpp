#include "platform/sys/LoginIni.h"

#include "platform/Error.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace platform::sys {

namespace {
const QString EmailKey = QStringLiteral("Login/Email");
}

QString LoginIni::filePath()
{
    return QFileInfo(Settings::filePath()).absolutePath() + QStringLiteral("/Kavelta.ini");
}

bool LoginIni::exists()
{
    return QFileInfo::exists(filePath());
}

QString LoginIni::email()
{
    if (!exists())
        return {};
    QSettings ini(filePath(), QSettings::IniFormat);
    const QVariant v = ini.value(EmailKey);
    return v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                : v.toString();
}

void LoginIni::setEmail(const QString& email)
{
    const QString path = filePath();
    if (!QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly, OwnerOnlyFile))
            throw Error(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                            .arg(path, f.errorString()));
    }
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(EmailKey, email);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    QFile::setPermissions(path, OwnerOnlyFile);
}

} // namespace platform::sys
