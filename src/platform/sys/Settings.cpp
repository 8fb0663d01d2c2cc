#include "platform/sys/Settings.h"

#include "platform/Error.h"
#include "platform/sys/Paths.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

#include <cstdio>

namespace platform::sys {

namespace {

// The folder holds secrets too (the login ini, the settings): keep it private.
QString privateConfigDir()
{
    const QString dir = Paths::configDir();
    QFile::setPermissions(dir, OwnerOnlyFolder);
    return dir;
}

void ensurePrivateFile(const QString& path)
{
    if (!QFile::exists(path)) {
        QFile f(path);
        // Created with its final mode, so it is never readable by others.
        if (!f.open(QIODevice::WriteOnly, OwnerOnlyFile))
            throw Error(QStringLiteral("Não foi possível criar o arquivo de configurações \"%1\": %2")
                            .arg(path, f.errorString()));
    }
    QFile::setPermissions(path, OwnerOnlyFile);
}

QString readStdinLine()
{
    QTextStream in(stdin);
    return in.readLine();
}

} // namespace

QString Settings::filePath()
{
    return privateConfigDir() + QStringLiteral("/kavelta.conf");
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
    const QVariant v = value(key, fallback);
    // A hand-written value with commas comes back from the ini reader as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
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
    ensurePrivateFile(path);
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(key, value);
        s.sync();
        if (s.status() != QSettings::NoError)
            throw Error(QStringLiteral("Não foi possível gravar o arquivo de configurações \"%1\".")
                            .arg(path));
    }
    QFile::setPermissions(path, OwnerOnlyFile);
}

void Settings::remove(const QString& key)
{
    const QString path = filePath();
    if (!QFile::exists(path))
        return;
    {
        QSettings s(path, QSettings::IniFormat);
        s.remove(key);
        s.sync();
    }
    QFile::setPermissions(path, OwnerOnlyFile);
}

QString Settings::describe(const QString& key)
{
    const QString v = text(key);
    if (isSecret(key))
        return key + QStringLiteral("=") + (v.isEmpty() ? QString() : QStringLiteral("********"));
    return key + QStringLiteral("=") + withoutCredentials(v);
}

QString Settings::withoutCredentials(const QString& value)
{
    // An address may carry a password ("https://user:secret@host/") or a secret in its
    // query ("?token=…"): both are masked, the rest is shown as it is.
    if (!value.contains(QLatin1String("://")))
        return value;
    QUrl url(value.trimmed());
    if (!url.isValid())
        return QStringLiteral("********");
    bool masked = false;
    if (!url.password().isEmpty()) {
        url.setPassword(QStringLiteral("********"));
        masked = true;
    }
    QUrlQuery query(url);
    auto items = query.queryItems(QUrl::FullyDecoded);
    for (auto& [name, item] : items)
        if (isSecret(name) || name.compare(QLatin1String("key"), Qt::CaseInsensitive) == 0) {
            item = QStringLiteral("********");
            masked = true;
        }
    if (!masked)
        return value;
    query.setQueryItems(items);
    url.setQuery(query);
    return url.toString(QUrl::DecodeReserved);
}

QStringList Settings::knownKeys()
{
    QStringList all = {
        QString::fromLatin1(keys::DatabaseDriver), QString::fromLatin1(keys::DatabaseFile),
        QString::fromLatin1(keys::DatabaseHost), QString::fromLatin1(keys::DatabasePort),
        QString::fromLatin1(keys::DatabaseName), QString::fromLatin1(keys::DatabaseUser),
        QString::fromLatin1(keys::DatabasePassword), QString::fromLatin1(keys::DatabaseSchema),
        QString::fromLatin1(keys::DatabaseConnectTimeout),
        QString::fromLatin1(keys::SiteDriver), QString::fromLatin1(keys::SiteFile),
        QString::fromLatin1(keys::SiteHost), QString::fromLatin1(keys::SitePort),
        QString::fromLatin1(keys::SiteName), QString::fromLatin1(keys::SiteUser),
        QString::fromLatin1(keys::SitePassword), QString::fromLatin1(keys::SiteRegistrationFactor),
        QString::fromLatin1(keys::SiteReferralText),
        QString::fromLatin1(keys::SmtpHost), QString::fromLatin1(keys::SmtpPort),
        QString::fromLatin1(keys::SmtpUser), QString::fromLatin1(keys::SmtpPassword),
        QString::fromLatin1(keys::SmtpFrom), QString::fromLatin1(keys::SmtpFromName),
        QString::fromLatin1(keys::SmtpSecurity), QString::fromLatin1(keys::SmtpAllowPlain),
        QString::fromLatin1(keys::SmtpCaFile),
        QString::fromLatin1(keys::WebRepository), QString::fromLatin1(keys::WebSite),
        QString::fromLatin1(keys::WebQuestionnaire), QString::fromLatin1(keys::WebRegistration),
        QString::fromLatin1(keys::WebProfileFiles), QString::fromLatin1(keys::WebCaFile),
        QString::fromLatin1(keys::UpdateCommand), QString::fromLatin1(keys::UpdatePackage),
        QString::fromLatin1(keys::HolidayUrl), QString::fromLatin1(keys::HolidayUser),
        QString::fromLatin1(keys::HolidayPassword), QString::fromLatin1(keys::HolidayAllowHttp),
        QString::fromLatin1(keys::HolidayCaFile),
        QString::fromLatin1(keys::SupportTelephone),
        QString::fromLatin1(keys::ReportIssuerName), QString::fromLatin1(keys::ReportIssuerSlogan),
        QString::fromLatin1(keys::ReportIssuerWeb), QString::fromLatin1(keys::ReportIssuerEmail),
    };
    for (const QString& repo : keys::ftpRepositories)
        for (const QString& field : keys::ftpFields)
            all << QStringLiteral("ftp/%1/%2").arg(repo, field);
    return all;
}

bool Settings::isKnownKey(const QString& key)
{
    static const QStringList all = knownKeys();
    return all.contains(key);
}

Settings::CommandLine Settings::applyCommandLine(const QStringList& arguments,
                                                 const std::function<QString()>& readSecret)
{
    CommandLine result;
    QList<QPair<QString, QString>> pending;
    const QString option = QStringLiteral("--config");
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        QString assignment;
        if (arg == option) {
            if (i + 1 >= arguments.size())
                throw Error(QStringLiteral("Opção --config sem valor: use --config chave=valor."));
            assignment = arguments.at(++i);
        } else if (arg.startsWith(option + QLatin1Char('='))) {
            assignment = arg.mid(option.size() + 1);
        } else {
            // Nothing else belongs with --config: an argument meant for something else
            // must not leave the settings half written.
            throw Error(QStringLiteral("Argumento desconhecido com --config: \"%1\".").arg(arg));
        }
        const qsizetype eq = assignment.indexOf(QLatin1Char('='));
        if (eq <= 0)
            throw Error(QStringLiteral("Opção --config inválida: \"%1\". Use --config chave=valor.")
                            .arg(assignment.left(eq < 0 ? assignment.size() : eq)));
        const QString key = assignment.left(eq).trimmed();
        if (!isKnownKey(key))
            throw Error(QStringLiteral("Chave de configuração desconhecida: \"%1\".").arg(key));
        pending.append({key, assignment.mid(eq + 1)});
    }
    for (auto& [key, value] : pending) {
        if (value == QLatin1String("-"))
            value = readSecret ? readSecret() : readStdinLine();
        setValue(key, value);
        result.applied << key;
    }
    return result;
}

} // namespace platform::sys
