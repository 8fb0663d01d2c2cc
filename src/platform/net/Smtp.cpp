#include "platform/net/Smtp.h"

#include "platform/net/Curl.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

namespace platform::net {

namespace {

bool hasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// RFC 2047 encoded word when the header text is not plain ASCII.
QByteArray headerText(const QString& text)
{
    bool ascii = true;
    for (const QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32)
            ascii = false;
    if (ascii)
        return text.toLatin1();
    // Encoded words are at most 75 characters: split the text on character boundaries.
    QByteArrayList words;
    QString chunk;
    for (const QChar c : text) {
        chunk += c;
        if (chunk.toUtf8().size() >= 39) {
            words << "=?UTF-8?B?" + chunk.toUtf8().toBase64() + "?=";
            chunk.clear();
        }
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toUtf8().toBase64() + "?=";
    return words.join("\r\n ");
}

QByteArray mailbox(const QString& name, const QString& address)
{
    if (name.isEmpty())
        return address.toLatin1();
    QString quoted = name;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    const QByteArray shown = headerText(name) == name.toLatin1() ? '"' + quoted.toLatin1() + '"' : headerText(name);
    return shown + " <" + address.toLatin1() + '>';
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray b = data.toBase64();
    QByteArray out;
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76)
        out += b.mid(i, 76) + "\r\n";
    return out;
}

// RFC 2231 file name parameter, with a plain fallback for old readers.
QByteArray fileNameParameters(const QString& fileName)
{
    QString plain;
    for (const QChar c : fileName)
        plain += (c.unicode() >= 32 && c.unicode() < 127 && c != QLatin1Char('"') && c != QLatin1Char('\\'))
            ? c
            : QLatin1Char('_');
    return "; filename=\"" + plain.toLatin1() + "\"; filename*=UTF-8''"
        + QUrl::toPercentEncoding(fileName);
}

QByteArray rfc2822Date(const QDateTime& date)
{
    const int offset = date.offsetFromUtc() / 60;
    const int abs = offset < 0 ? -offset : offset;
    return QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1()
        + (offset < 0 ? " -" : " +") + QByteArray::number(abs / 60).rightJustified(2, '0')
        + QByteArray::number(abs % 60).rightJustified(2, '0');
}

[[noreturn]] void invalid(const QString& message)
{
    throw NetError(NetError::Kind::Other, message);
}

void checkAddresses(const QStringList& list)
{
    for (const QString& a : list)
        if (!Smtp::isValidAddress(a))
            invalid(QStringLiteral("Endereço de e-mail inválido: \"%1\".").arg(a.simplified()));
}

} // namespace

SmtpAccount SmtpAccount::fromSettings()
{
    using platform::sys::Settings;
    namespace k = platform::sys::keys;
    SmtpAccount a;
    a.host = Settings::text(QString::fromLatin1(k::SmtpHost));
    const QString security = Settings::text(QString::fromLatin1(k::SmtpSecurity)).trimmed().toLower();
    a.security = security == QLatin1String("tls") || security == QLatin1String("ssl") ? Security::Tls
                                                                                         : Security::StartTls;
    a.port = Settings::integer(QString::fromLatin1(k::SmtpPort), a.security == Security::Tls ? 465 : 587);
    a.user = Settings::text(QString::fromLatin1(k::SmtpUser));
    a.password = Settings::text(QString::fromLatin1(k::SmtpPassword));
    a.from = Settings::text(QString::fromLatin1(k::SmtpFrom));
    a.fromName = Settings::text(QString::fromLatin1(k::SmtpFromName));
    a.allowPlain = Settings::flag(QString::fromLatin1(k::SmtpAllowPlain), false);
    a.caFile = Settings::text(QString::fromLatin1(k::SmtpCaFile));
    return a;
}

MailAttachment MailAttachment::fromFile(const QString& path, const QString& shownName)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw NetError(NetError::Kind::File,
                       QStringLiteral("Não foi possível ler o anexo \"%1\": %2").arg(path, f.errorString()));
    MailAttachment a;
    a.fileName = shownName.isEmpty() ? QFileInfo(path).fileName() : shownName;
    a.data = f.readAll();
    a.mimeType = QMimeDatabase().mimeTypeForFileNameAndData(a.fileName, a.data).name().toLatin1();
    return a;
}

QStringList Smtp::addressList(const QString& field)
{
    QStringList out;
    for (const QString& part : field.split(QRegularExpression(QStringLiteral("[;,]"))))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

bool Smtp::isValidAddress(const QString& address)
{
    static const QRegularExpression re(QStringLiteral("^[^@\\s<>()\\[\\],;:\"]+@[^@\\s<>()\\[\\],;:\"]+\\.[^@\\s<>()\\[\\],;:\"]+$"));
    return re.match(address).hasMatch();
}

QByteArray Smtp::compose(const SmtpAccount& account, const MailMessage& message, const QDateTime& date,
                         const QByteArray& boundarySeed)
{
    const QString from = account.from.isEmpty() ? account.user : account.from;
    if (hasLineBreak(message.subject) || hasLineBreak(account.fromName))
        invalid(QStringLiteral("O assunto do e-mail não pode ter quebras de linha."));
    const QByteArray mixed = "kv-mixed-" + boundarySeed;
    const QByteArray alternative = "kv-alt-" + boundarySeed;

    QByteArray m;
    m += "Date: " + rfc2822Date(date) + "\r\n";
    m += "From: " + mailbox(account.fromName, from) + "\r\n";
    if (!message.to.isEmpty())
        m += "To: " + message.to.join(QStringLiteral(", ")).toLatin1() + "\r\n";
    if (!message.cc.isEmpty())
        m += "Cc: " + message.cc.join(QStringLiteral(", ")).toLatin1() + "\r\n";
    m += "Subject: " + headerText(message.subject) + "\r\n";
    m += "Message-ID: <" + boundarySeed + '.' + QByteArray::number(date.toSecsSinceEpoch()) + '@'
        + from.section(QLatin1Char('@'), 1).toLatin1() + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + mixed + "\"\r\n\r\n";
    m += "This is a multi-part message in MIME format.\r\n";

    m += "--" + mixed + "\r\n";
    m += "Content-Type: multipart/alternative; boundary=\"" + alternative + "\"\r\n\r\n";
    m += "--" + alternative + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += base64Lines(message.text.toUtf8());
    if (!message.html.isEmpty()) {
        m += "--" + alternative + "\r\n";
        m += "Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        m += base64Lines(message.html.toUtf8());
    }
    m += "--" + alternative + "--\r\n";

    for (const MailAttachment& a : message.attachments) {
        if (hasLineBreak(a.fileName) || a.mimeType.contains('\r') || a.mimeType.contains('\n'))
            invalid(QStringLiteral("Nome de anexo inválido."));
        m += "--" + mixed + "\r\n";
        m += "Content-Type: " + (a.mimeType.isEmpty() ? QByteArray("application/octet-stream") : a.mimeType) + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment" + fileNameParameters(a.fileName) + "\r\n\r\n";
        m += base64Lines(a.data);
    }
    m += "--" + mixed + "--\r\n";
    return m;
}

void Smtp::send(const SmtpAccount& account, const MailMessage& message)
{
    if (account.host.trimmed().isEmpty())
        invalid(QStringLiteral("O servidor de e-mail não está configurado."));
    const QString from = account.from.isEmpty() ? account.user : account.from;
    if (!isValidAddress(from))
        invalid(QStringLiteral("O remetente do e-mail não está configurado corretamente."));
    if (message.to.isEmpty() && message.cc.isEmpty() && message.bcc.isEmpty())
        invalid(QStringLiteral("Informe pelo menos um destinatário."));
    checkAddresses(message.to);
    checkAddresses(message.cc);
    checkAddresses(message.bcc);

    const QByteArray seed = QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    const QByteArray body = compose(account, message, platform::sys::Clock::local(), seed);

    CurlEasy c;
    c.common(account.timeoutSeconds, 20, account.caFile);
    const bool implicitTls = account.security == SmtpAccount::Security::Tls;
    const QByteArray host = account.host.contains(QLatin1Char(':')) ? '[' + account.host.toLatin1() + ']'
                                                                     : QUrl::toAce(account.host);
    c.setText(CURLOPT_URL, (implicitTls ? "smtps://" : "smtp://") + host + ':' + QByteArray::number(account.port));
    c.setText(CURLOPT_PROTOCOLS_STR, implicitTls ? "smtps" : "smtp");
    if (!implicitTls)
        c.set(CURLOPT_USE_SSL, static_cast<long>(account.allowPlain ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!account.user.isEmpty()) {
        c.setText(CURLOPT_USERNAME, account.user.toUtf8());
        c.setText(CURLOPT_PASSWORD, account.password.toUtf8());
    }
    c.setText(CURLOPT_MAIL_FROM, '<' + from.toLatin1() + '>');
    CurlList rcpt;
    for (const QStringList* list : {&message.to, &message.cc, &message.bcc})
        for (const QString& a : *list)
            rcpt.append('<' + a.toLatin1() + '>');
    c.set(CURLOPT_MAIL_RCPT, rcpt.get());
    c.set(CURLOPT_UPLOAD, 1L);
    c.set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body.size()));
    c.sendFrom(&body);

    const CURLcode rc = c.perform();
    if (rc == CURLE_OK)
        return;
    const long reply = c.replyCode();
    NetError::Kind kind = kindOf(rc);
    if (rc == CURLE_SEND_ERROR && reply == 535)
        kind = NetError::Kind::Login;
    QString reason = kind == NetError::Kind::Login ? reasonOf(CURLE_LOGIN_DENIED) : reasonOf(rc);
    if (rc == CURLE_RECV_ERROR && reply >= 500)
        reason = QStringLiteral("o servidor recusou a mensagem (código %1)").arg(reply);
    throw NetError(kind, QStringLiteral("Não foi possível enviar o e-mail por %1: %2.").arg(account.host, reason),
                   rc, reply);
}

} // namespace platform::net
