#pragma once
// Installation settings: one ini-style file under the XDG config folder, readable only
// by its owner (0600). Every key can be overridden by an environment variable named
// KV_ followed by the key in upper case with "/" turned into "_"
// (database/host -> KV_DATABASE_HOST), which scripts and tests use.
// Secret values are never logged; describe() masks them.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace platform::sys {

// Key names of the installation. FTP repositories are "ftp/<repository>/<field>" with
// the repositories and fields listed below.
namespace keys {
// Main database (see platform::db::ConnectionParams::fromSettings).
inline constexpr char DatabaseDriver[] = "database/driver";        // sqlite | postgresql
inline constexpr char DatabaseFile[] = "database/file";
inline constexpr char DatabaseHost[] = "database/host";
inline constexpr char DatabasePort[] = "database/port";
inline constexpr char DatabaseName[] = "database/name";
inline constexpr char DatabaseUser[] = "database/user";
inline constexpr char DatabasePassword[] = "database/password";
inline constexpr char DatabaseSchema[] = "database/schema";
inline constexpr char DatabaseConnectTimeout[] = "database/connect_timeout";
// Recruitment site database (same fields under "site/").
inline constexpr char SiteDriver[] = "site/driver";                // sqlite | mariadb
inline constexpr char SiteFile[] = "site/file";
inline constexpr char SiteHost[] = "site/host";
inline constexpr char SitePort[] = "site/port";
inline constexpr char SiteName[] = "site/name";
inline constexpr char SiteUser[] = "site/user";
inline constexpr char SitePassword[] = "site/password";
inline constexpr char SiteRegistrationFactor[] = "site/registration_factor";
inline constexpr char SiteReferralText[] = "site/referral_text";
// SMTP account of the mail the program sends.
inline constexpr char SmtpHost[] = "smtp/host";
inline constexpr char SmtpPort[] = "smtp/port";
inline constexpr char SmtpUser[] = "smtp/user";
inline constexpr char SmtpPassword[] = "smtp/password";
inline constexpr char SmtpFrom[] = "smtp/from";
inline constexpr char SmtpFromName[] = "smtp/from_name";
inline constexpr char SmtpSecurity[] = "smtp/security";            // starttls (default) | tls
inline constexpr char SmtpAllowPlain[] = "smtp/allow_plain";       // 1 = may send without TLS
inline constexpr char SmtpCaFile[] = "smtp/ca_file";
// Web addresses.
inline constexpr char WebRepository[] = "web/repository";          // file repository read over HTTP
inline constexpr char WebSite[] = "web/site";                      // recruitment site
inline constexpr char WebQuestionnaire[] = "web/questionnaire";    // questionnaire pages
inline constexpr char WebRegistration[] = "web/registration";      // company registration page
inline constexpr char WebProfileFiles[] = "web/profile_files";     // released profile files
inline constexpr char WebCaFile[] = "web/ca_file";                 // extra trusted certificates for documents
// The installation's updater: the absolute path of the program that downloads and installs
// new builds, and the file name of the package it leaves in the update folder.
inline constexpr char UpdateCommand[] = "update/command";
inline constexpr char UpdatePackage[] = "update/package";
// Holiday web service.
inline constexpr char HolidayUrl[] = "holiday/url";
inline constexpr char HolidayUser[] = "holiday/user";
inline constexpr char HolidayPassword[] = "holiday/password";
inline constexpr char HolidayAllowHttp[] = "holiday/allow_http";   // 1 = may use an http address
inline constexpr char HolidayCaFile[] = "holiday/ca_file";
// Support contact and the issuer's lines of report footers.
inline constexpr char SupportTelephone[] = "support/telephone";
inline constexpr char ReportIssuerName[] = "report/issuer_name";
inline constexpr char ReportIssuerSlogan[] = "report/issuer_slogan";
inline constexpr char ReportIssuerWeb[] = "report/issuer_web";
inline constexpr char ReportIssuerEmail[] = "report/issuer_email";

// FTP repositories and the fields each one has.
inline const QStringList ftpRepositories = {
    QStringLiteral("curriculo"),          // curriculum files (talent bank)
    QStringLiteral("curriculo_gestao"),   // curriculum files (candidate management form)
    QStringLiteral("fotos"),              // site photos
    QStringLiteral("perfil"),             // profile report files
};
inline const QStringList ftpFields = {
    QStringLiteral("host"), QStringLiteral("port"), QStringLiteral("user"),
    QStringLiteral("password"), QStringLiteral("tls"), QStringLiteral("ca_file"),
    QStringLiteral("root"), QStringLiteral("web_root"), QStringLiteral("timeout"),
};
} // namespace keys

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
    static void remove(const QString& key);

    // Name of the environment variable that overrides a key.
    static QString environmentName(const QString& key);
    // Whether a key holds a secret (password, token): such values are never shown.
    static bool isSecret(const QString& key);
    // "key=value" for messages and logs, with secrets masked: secret keys, and the password
    // or secret query values of an address (web/…, holiday/url).
    static QString describe(const QString& key);
    static QString withoutCredentials(const QString& value);

    // Every key this installation knows (the catalogue above, FTP repositories expanded).
    static QStringList knownKeys();
    static bool isKnownKey(const QString& key);

    // Applies "--config key=value" (or "--config=key=value") arguments, writing each
    // value to the settings file. A value of "-" is read with readSecret (by default one
    // line from standard input), so that passwords stay out of the process list and
    // the shell history. Unknown keys, malformed arguments and any other argument raise
    // platform::Error before anything is written.
    struct CommandLine {
        QStringList applied;   // keys written, in order
    };
    static CommandLine applyCommandLine(const QStringList& arguments,
                                        const std::function<QString()>& readSecret = {});
};

} // namespace platform::sys
