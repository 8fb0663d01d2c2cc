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

// Header lines stay under 76 characters with the header's name ("Subject: "): plain
// ASCII is folded at blanks; other text, or a word too long to fold, becomes RFC 2047
// encoded words of at most 64 characters, one per line. Servers drop a connection whose
// header line runs past their limit.
constexpr int kFoldedLine = 64;

bool plainAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32)
            return false;
    // "=?" would be read as the start of an encoded word.
    return !text.contains(QLatin1String("=?"));
}

QByteArray encodedWords(const QString& text)
{
    // 39 bytes of UTF-8 make 52 characters of base64 and 64 with the word's frame; the text
    // is split between characters, never inside one.
    QByteArrayList words;
    QByteArray chunk;
    const QList<uint> codes = text.toUcs4();
    for (const uint code : codes) {
        const char32_t c = code;
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        if (chunk.size() + bytes.size() > 39) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    return words.join("\r\n ");
}

QByteArray headerText(const QString& text)
{
    if (!plainAscii(text))
        return encodedWords(text);
    if (text.size() <= kFoldedLine)
        return text.toLatin1();
    QByteArrayList lines;
    QByteArray line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        if (word.size() > kFoldedLine || word.isEmpty())
            return encodedWords(text);   // cannot be folded at a blank
        if (!line.isEmpty() && line.size() + 1 + word.size() > kFoldedLine) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QByteArray() : QByteArray(" ")) + word.toLatin1();
    }
    lines << line;
    return lines.join("\r\n ");
}

[[noreturn]] void invalid(const QString& message)
{
    throw NetError(NetError::Kind::Other, message);
}

// The address as it goes to the server: the domain in its ASCII (IDNA) form. A local part
// outside ASCII needs SMTPUTF8, which the mail library cannot speak: such an address is
// refused rather than sent garbled.
QByteArray wireAddress(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    const QString local = address.left(at);
    for (const QChar c : local)
        if (c.unicode() > 126)
            invalid(QStringLiteral("O endereço de e-mail \"%1\" tem caracteres que o servidor de e-mail não aceita.")
                        .arg(address.simplified()));
    const QByteArray domain = QUrl::toAce(address.mid(at + 1), QUrl::AceTransitionalProcessing);
    if (domain.isEmpty())
        invalid(QStringLiteral("Endereço de e-mail inválido: \"%1\".").arg(address.simplified()));
    return local.toLatin1() + '@' + domain;
}

QByteArray addressHeader(const QStringList& list)
{
    QByteArrayList out;
    for (const QString& a : list)
        out << wireAddress(a);
    return out.join(",\r\n ");
}

QByteArray mailbox(const QString& name, const QString& address)
{
    if (name.isEmpty())
        return wireAddress(address);
    QString quoted = name;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    const QByteArray shown = plainAscii(name) && name.size() <= kFoldedLine ? '"' + quoted.toLatin1() + '"' : headerText(name);
    const QByteArray one = shown + " <" + wireAddress(address) + '>';
    if (!shown.contains('\r') && one.size() <= kFoldedLine)
        return one;
    return shown + "\r\n <" + wireAddress(address) + '>';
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

void checkAddresses(const QStringList& list)
{
    for (const QString& a : list) {
        if (!Smtp::isValidAddress(a))
            invalid(QStringLiteral("Endereço de e-mail inválido: \"%1\".").arg(a.simplified()));
        wireAddress(a);
    }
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
        m += "To: " + addressHeader(message.to) + "\r\n";
    if (!message.cc.isEmpty())
        m += "Cc: " + addressHeader(message.cc) + "\r\n";
    m += "Subject: " + headerText(message.subject) + "\r\n";
    m += "Message-ID: <" + boundarySeed + '.' + QByteArray::number(date.toSecsSinceEpoch()) + '@'
        + wireAddress(from).mid(wireAddress(from).lastIndexOf('@') + 1) + ">\r\n";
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
    c.setText(CURLOPT_MAIL_FROM, '<' + wireAddress(from) + '>');
    CurlList rcpt;
    for (const QStringList* list : {&message.to, &message.cc, &message.bcc})
        for (const QString& a : *list)
            rcpt.append('<' + wireAddress(a) + '>');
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
