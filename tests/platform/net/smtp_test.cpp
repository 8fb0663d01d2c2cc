// Mail composition and delivery through the loopback SMTP test server.
#include "support/TestServices.h"
#include "platform/net/Smtp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

using platform::net::MailAttachment;
using platform::net::MailMessage;
using platform::net::NetError;
using platform::net::Smtp;
using platform::net::SmtpAccount;

namespace {

// Just enough MIME reading to check what arrived.
struct Part {
    QMap<QByteArray, QByteArray> headers;   // lower-case names, unfolded values
    QByteArray body;
    QList<Part> parts;

    QByteArray decoded() const
    {
        if (headers.value("content-transfer-encoding").trimmed().toLower() == "base64")
            return QByteArray::fromBase64(body);
        return body;
    }
};

Part parse(const QByteArray& raw)
{
    Part p;
    const qsizetype split = raw.indexOf("\r\n\r\n");
    const QByteArray head = raw.left(split);
    p.body = raw.mid(split + 4);
    QByteArray name;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if ((l.startsWith(' ') || l.startsWith('\t')) && !name.isEmpty()) {
            p.headers[name] += l.trimmed();
            continue;
        }
        const qsizetype colon = l.indexOf(':');
        name = l.left(colon).trimmed().toLower();
        p.headers[name] = l.mid(colon + 1).trimmed();
    }
    const QByteArray type = p.headers.value("content-type");
    const QRegularExpression re(QStringLiteral("boundary=\"([^\"]+)\""));
    const auto m = re.match(QString::fromLatin1(type));
    if (type.startsWith("multipart/") && m.hasMatch()) {
        const QByteArray boundary = "--" + m.captured(1).toLatin1();
        const QList<QByteArray> chunks = p.body.split('\n');
        QByteArray current;
        bool inside = false;
        for (const QByteArray& line : chunks) {
            const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
            if (l == boundary || l == boundary + "--") {
                if (inside)
                    p.parts << parse(current.chopped(2));
                current.clear();
                inside = l == boundary;
                continue;
            }
            if (inside)
                current += l + "\r\n";
        }
    }
    return p;
}

QString decodeHeader(const QByteArray& value)
{
    QString out;
    const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    auto it = word.globalMatch(QString::fromLatin1(value));
    if (!it.hasNext())
        return QString::fromLatin1(value);
    while (it.hasNext())
        out += QString::fromUtf8(QByteArray::fromBase64(it.next().captured(1).toLatin1()));
    return out;
}

QByteArray sample(int size, int seed)
{
    QByteArray b;
    for (int i = 0; i < size; ++i)
        b.append(static_cast<char>((i * seed + i / 3) % 256));
    return b;
}

class SmtpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KV_REQUIRE_SERVICE("KV_TEST_SMTP");
        m_account.host = kvtest::serviceHost("KV_TEST_SMTP");
        m_account.port = kvtest::servicePort("KV_TEST_SMTP");
        m_account.user = kvtest::service("KV_TEST_SMTP_USER");
        m_account.password = kvtest::service("KV_TEST_SMTP_PASSWORD");
        m_account.fromName = QStringLiteral("Equipe Kavelta");
        m_account.caFile = kvtest::service("KV_TEST_SMTP_CA");
        m_spool = QDir(kvtest::service("KV_TEST_SMTP_SPOOL"));
        m_before = m_spool.entryList({QStringLiteral("*.eml")});
    }
    // The messages that arrived since SetUp, as (raw message, envelope).
    QList<QPair<QByteArray, QJsonObject>> arrived() const
    {
        QList<QPair<QByteArray, QJsonObject>> out;
        for (const QString& name : m_spool.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
            if (m_before.contains(name))
                continue;
            QFile eml(m_spool.filePath(name));
            QFile json(m_spool.filePath(name.chopped(4) + QStringLiteral(".json")));
            if (eml.open(QIODevice::ReadOnly) && json.open(QIODevice::ReadOnly))
                out.append({eml.readAll(), QJsonDocument::fromJson(json.readAll()).object()});
        }
        return out;
    }
    MailMessage simple() const
    {
        MailMessage m;
        m.to = {QStringLiteral("ana@exemplo.test")};
        m.subject = QStringLiteral("Teste");
        m.text = QStringLiteral("texto");
        return m;
    }

    SmtpAccount m_account;
    QDir m_spool;
    QStringList m_before;
};

} // namespace

TEST_F(SmtpTest, MailWithTwoAttachmentsAndBccArrivesIntact)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("TR-JoaoSilva.pdf"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sample(150000, 31));
    f.close();

    MailMessage m;
    m.to = Smtp::addressList(QStringLiteral(" joao@exemplo.test ; "));
    m.cc = Smtp::addressList(QStringLiteral("rh@exemplo.test"));
    m.bcc = Smtp::addressList(QStringLiteral("auditoria@exemplo.test, diretoria@exemplo.test"));
    m.subject = QStringLiteral("Arquivos da Análise do Perfil Real de João da Silva Conceição Araújo");
    m.html = QStringLiteral("<HTML><BODY><h1>E-mail Automático</h1>Olá <b>João</b>,<br></BODY><HTML>");
    m.text = QStringLiteral("Este email só será visualizado corretamente em padrão HTML");
    m.attachments << MailAttachment::fromFile(pdf);
    MailAttachment second;
    second.fileName = QStringLiteral("RP-Resumo do Perfil ção.bin");
    second.data = sample(4099, 7);
    m.attachments << second;

    Smtp::send(m_account, m);

    const auto got = arrived();
    ASSERT_EQ(got.size(), 1);
    const QJsonObject envelope = got[0].second;
    EXPECT_EQ(envelope.value(QStringLiteral("from")).toString(), m_account.user);
    EXPECT_TRUE(envelope.value(QStringLiteral("authenticated")).toBool());
    QStringList rcpt;
    for (const auto v : envelope.value(QStringLiteral("rcpt")).toArray())
        rcpt << v.toString();
    EXPECT_EQ(rcpt, (QStringList{QStringLiteral("joao@exemplo.test"), QStringLiteral("rh@exemplo.test"),
                                 QStringLiteral("auditoria@exemplo.test"), QStringLiteral("diretoria@exemplo.test")}));

    const QByteArray& raw = got[0].first;
    EXPECT_FALSE(raw.contains("auditoria@")) << "BCC must not appear in the message";
    const Part mail = parse(raw);
    EXPECT_EQ(mail.headers.value("to"), "joao@exemplo.test");
    EXPECT_EQ(mail.headers.value("cc"), "rh@exemplo.test");
    EXPECT_FALSE(mail.headers.contains("bcc"));
    EXPECT_EQ(decodeHeader(mail.headers.value("subject")), m.subject);
    EXPECT_TRUE(mail.headers.value("from").endsWith("<" + m_account.user.toLatin1() + ">"));

    ASSERT_EQ(mail.parts.size(), 3);
    const Part& alternative = mail.parts[0];
    ASSERT_EQ(alternative.parts.size(), 2);
    EXPECT_TRUE(alternative.parts[0].headers.value("content-type").startsWith("text/plain"));
    EXPECT_EQ(QString::fromUtf8(alternative.parts[0].decoded()), m.text);
    EXPECT_TRUE(alternative.parts[1].headers.value("content-type").startsWith("text/html"));
    EXPECT_EQ(QString::fromUtf8(alternative.parts[1].decoded()), m.html);

    EXPECT_TRUE(mail.parts[1].headers.value("content-type").startsWith("application/pdf"));
    EXPECT_TRUE(mail.parts[1].headers.value("content-disposition").contains("filename=\"TR-JoaoSilva.pdf\""));
    EXPECT_EQ(mail.parts[1].decoded(), sample(150000, 31));
    EXPECT_TRUE(mail.parts[2].headers.value("content-disposition")
                    .contains("filename*=UTF-8''RP-Resumo%20do%20Perfil%20%C3%A7%C3%A3o.bin"));
    EXPECT_EQ(mail.parts[2].decoded(), sample(4099, 7));
}

TEST_F(SmtpTest, RefusedLoginIsReported)
{
    SmtpAccount wrong = m_account;
    wrong.password = QStringLiteral("senha-errada");
    try {
        Smtp::send(wrong, simple());
        ADD_FAILURE() << "accepted";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Login) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("recusou o usuário ou a senha"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("senha-errada")));
    }
    EXPECT_TRUE(arrived().isEmpty());
}

TEST_F(SmtpTest, CertificateIsCheckedAndTlsIsRequiredUnlessPlainIsAllowed)
{
    SmtpAccount untrusted = m_account;
    untrusted.caFile.clear();   // the test server's certificate is self-signed
    try {
        Smtp::send(untrusted, simple());
        ADD_FAILURE() << "accepted an untrusted certificate";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Tls) << e.message().toStdString();
    }

    SmtpAccount plain = m_account;
    plain.port = kvtest::servicePort("KV_TEST_SMTP_PLAIN");
    try {
        Smtp::send(plain, simple());
        ADD_FAILURE() << "sent without TLS";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Tls) << e.message().toStdString();
    }
    EXPECT_TRUE(arrived().isEmpty());

    plain.allowPlain = true;
    Smtp::send(plain, simple());
    EXPECT_EQ(arrived().size(), 1);
}

TEST(SmtpCompose, RefusesHeaderInjectionAndBadAddresses)
{
    SmtpAccount a;
    a.host = QStringLiteral("127.0.0.1");
    a.port = 1;
    a.user = QStringLiteral("envio@exemplo.test");
    MailMessage m;
    m.to = {QStringLiteral("ana@exemplo.test")};
    m.subject = QStringLiteral("Olá\r\nBcc: todos@exemplo.test");
    EXPECT_THROW(Smtp::compose(a, m, QDateTime::currentDateTime(), "x"), NetError);
    m.subject = QStringLiteral("Olá");
    m.to = {QStringLiteral("ana@exemplo.test>\r\nRCPT TO:<x@y.z")};
    EXPECT_THROW(Smtp::send(a, m), NetError);
    m.to.clear();
    EXPECT_THROW(Smtp::send(a, m), NetError);

    for (const char* good : {"ana@exemplo.com.br", "a.b+c@d.e"})
        EXPECT_TRUE(Smtp::isValidAddress(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "ana", "ana@", "@x.y", "ana maria@x.y", "a@b", "a@b.c\r\n"})
        EXPECT_FALSE(Smtp::isValidAddress(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(Smtp::addressList(QStringLiteral("a@b.c; ;d@e.f , g@h.i")),
              (QStringList{QStringLiteral("a@b.c"), QStringLiteral("d@e.f"), QStringLiteral("g@h.i")}));
}

TEST(SmtpCompose, HeadersOfTheMessage)
{
    SmtpAccount a;
    a.user = QStringLiteral("envio@exemplo.test");
    a.fromName = QStringLiteral("Equipe Recursos Humanos");
    MailMessage m;
    m.to = {QStringLiteral("ana@exemplo.test")};
    m.subject = QStringLiteral("Plain subject");
    m.text = QStringLiteral("t");
    const QDateTime when(QDate(2026, 3, 10), QTime(14, 30), QTimeZone(-3 * 3600));
    const Part p = parse(Smtp::compose(a, m, when, "seed"));
    EXPECT_EQ(p.headers.value("date"), "Tue, 10 Mar 2026 14:30:00 -0300");
    EXPECT_EQ(p.headers.value("from"), "\"Equipe Recursos Humanos\" <envio@exemplo.test>");
    EXPECT_EQ(p.headers.value("subject"), "Plain subject");
    EXPECT_EQ(p.headers.value("mime-version"), "1.0");
    EXPECT_TRUE(p.headers.value("message-id").endsWith("@exemplo.test>"));
    ASSERT_EQ(p.parts.size(), 1);
    EXPECT_EQ(p.parts[0].parts.size(), 1);   // no HTML: text only
}

namespace {
// Header lines of a composed message (up to the blank line), without their CR LF.
QList<QByteArray> headerLines(const QByteArray& raw)
{
    return raw.left(raw.indexOf("\r\n\r\n")).split('\n');
}

// A header's value unfolded as RFC 5322 says: the line breaks go, the blanks stay.
QByteArray unfolded(const QByteArray& raw, const QByteArray& name)
{
    const QByteArray head = raw.left(raw.indexOf("\r\n\r\n"));
    const qsizetype start = head.indexOf("\r\n" + name + ": ") + 2 + name.size() + 2;
    qsizetype end = start;
    while ((end = head.indexOf("\r\n", end)) >= 0 && end + 2 < head.size() && head.at(end + 2) == ' ')
        end += 2;
    return head.mid(start, (end < 0 ? head.size() : end) - start).replace("\r\n", "");
}
} // namespace

// Long subjects are folded into lines the servers take, and read back whole.
TEST(SmtpCompose, LongSubjectsAreFoldedUnder76CharactersAndReadBackWhole)
{
    SmtpAccount a;
    a.user = QStringLiteral("envio@exemplo.test");
    a.fromName = QStringLiteral("Departamento de Recursos Humanos da Vidraçaria Horizonte e Filiais");
    MailMessage m;
    for (int i = 0; i < 30; ++i)
        m.to << QStringLiteral("pessoa%1@exemplo.test").arg(i);
    m.text = QStringLiteral("t");
    QString palavras;
    while (palavras.size() < 2000)
        palavras += QStringLiteral("Aviso de férias coletivas ");
    const QStringList assuntos = {
        palavras.left(2000),                                     // accented, with blanks
        QString(2000, QLatin1Char('x')),                         // one ASCII word
        QStringLiteral("Aviso de ferias coletivas ").repeated(77).left(2000), // plain ASCII words
        QStringLiteral("假期通知 🙂").repeated(250),              // other scripts, 4-byte characters
    };
    for (const QString& assunto : assuntos) {
        m.subject = assunto;
        const QByteArray raw = Smtp::compose(a, m, QDateTime::currentDateTime(), "seed");
        for (const QByteArray& line : headerLines(raw))
            EXPECT_LE(line.size(), 76 + 1) << line.left(80).toStdString();   // the CR stays on the line
        const QByteArray value = unfolded(raw, "Subject");
        EXPECT_EQ(value.startsWith("=?") ? decodeHeader(value) : QString::fromLatin1(value), assunto)
            << value.left(120).toStdString();
    }
}

TEST(SmtpCompose, AnAddressTheServerCannotTakeIsRefusedNotGarbled)
{
    SmtpAccount a;
    a.host = QStringLiteral("127.0.0.1");
    a.port = 1;   // refused before any connection
    a.user = QStringLiteral("envio@exemplo.test");
    MailMessage m;
    m.subject = QStringLiteral("Olá");
    m.text = QStringLiteral("t");
    for (const char* para : {"用户@例子.广告", "joão@exemplo.test"}) {
        m.to = {QString::fromUtf8(para)};
        try {
            Smtp::send(a, m);
            ADD_FAILURE() << para;
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), NetError::Kind::Other) << para;
            EXPECT_TRUE(e.message().contains(QStringLiteral("não aceita"))) << e.message().toStdString();
        }
    }
    // A domain of other letters goes in its ASCII form.
    m.to = {QStringLiteral("ana@exemplo-ção.test")};
    const QByteArray raw = Smtp::compose(a, m, QDateTime::currentDateTime(), "seed");
    EXPECT_TRUE(raw.contains("To: ana@xn--exemplo-")) << raw.left(400).toStdString();
}

TEST_F(SmtpTest, AMessageWithA2000CharacterSubjectArrives)
{
    MailMessage m = simple();
    m.subject = QStringLiteral("Convocação para a reunião anual ").repeated(64).left(2000);
    Smtp::send(m_account, m);
    const auto got = arrived();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(decodeHeader(unfolded(got[0].first, "Subject")), m.subject);
    m.to = {QStringLiteral("用户@例子.广告")};
    EXPECT_THROW(Smtp::send(m_account, m), NetError);
    EXPECT_EQ(arrived().size(), 1);
}
