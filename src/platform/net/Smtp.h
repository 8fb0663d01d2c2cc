#pragma once
// Sending mail over SMTP through libcurl. STARTTLS (or implicit TLS) is required and
// the server's certificate is checked; sending without TLS happens only when the
// account explicitly allows it. The message is MIME: a text/plain and a text/html
// alternative, then the attachments. BCC recipients get the mail but appear in no
// header.
#include "platform/net/NetError.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::net {

struct SmtpAccount {
    enum class Security {
        StartTls,   // plain connection upgraded with STARTTLS, which must succeed
        Tls,        // TLS from the first byte (smtps, usually port 465)
    };
    QString host;
    int port = 587;
    QString user;
    QString password;
    QString from;              // sender address; the user name when empty
    QString fromName;
    Security security = Security::StartTls;
    bool allowPlain = false;   // send without TLS when the server offers none
    QString caFile;            // extra trusted certificates
    int timeoutSeconds = 120;

    // Reads the smtp/... keys of the installation settings.
    static SmtpAccount fromSettings();
};

struct MailAttachment {
    QString fileName;          // the name the recipient sees
    QByteArray data;
    QByteArray mimeType = "application/octet-stream";
    // Reads a local file (its name becomes fileName); raises NetError when unreadable.
    static MailAttachment fromFile(const QString& path, const QString& shownName = {});
};

struct MailMessage {
    QStringList to;
    QStringList cc;
    QStringList bcc;
    QString subject;
    QString html;
    QString text;
    QList<MailAttachment> attachments;
};

class Smtp {
public:
    // Sends the message; raises NetError (Kind::Login when the server refuses the user
    // or the password, Kind::Tls when TLS is required and unavailable or the
    // certificate is refused).
    static void send(const SmtpAccount& account, const MailMessage& message);

    // The message as it goes over the wire (for tests and for saving a copy).
    static QByteArray compose(const SmtpAccount& account, const MailMessage& message,
                              const QDateTime& date, const QByteArray& boundarySeed);

    // Addresses from a field typed by a user: separated by ";" or ",", trimmed,
    // empty ones dropped.
    static QStringList addressList(const QString& field);
    // A plain check of one address (something@domain, no blanks or line breaks).
    static bool isValidAddress(const QString& address);
};

} // namespace platform::net
