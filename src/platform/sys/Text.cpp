#include "platform/sys/Text.h"

#include "platform/Error.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace platform::sys::text {

namespace {

// Windows-1252 bytes 0x80–0x9F; 0 marks the undefined ones (kept as C1 controls).
constexpr char16_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80–87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88–8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90–97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98–9F
};

QString normaliseLineEnds(const QString& text, LineEnding ending)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (ending == LineEnding::CrLf)
        t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                        .arg(path, f.errorString()));
}

QByteArray readBytes(const QString& path, qint64 maxBytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                        .arg(path, f.errorString()));
    if (f.size() > maxBytes)
        throw Error(QStringLiteral("O arquivo \"%1\" é grande demais (%2 bytes; o limite é %3).")
                        .arg(path).arg(f.size()).arg(maxBytes));
    const QByteArray bytes = f.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        throw Error(QStringLiteral("O arquivo \"%1\" é grande demais (o limite é %2 bytes).")
                        .arg(path).arg(maxBytes));
    return bytes;
}

QStringList splitLines(const QString& text)
{
    QString t = normaliseLineEnds(text, LineEnding::Lf);
    if (t.isEmpty())
        return {};
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

} // namespace

QString decodeWindows1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char16_t u = b;
        if (b >= 0x80 && b <= 0x9F && High[b - 0x80] != 0)
            u = High[b - 0x80];
        *d++ = QChar(u);
    }
    return out;
}

QByteArray encodeWindows1252(const QString& text, bool* lossless)
{
    QByteArray out;
    out.reserve(text.size());
    bool all = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char found = 0;
        for (int i = 0; i < 32; ++i) {
            const char16_t mapped = High[i] ? High[i] : char16_t(0x80 + i);
            if (mapped == u) {
                found = static_cast<char>(0x80 + i);
                break;
            }
        }
        if (found) {
            out.append(found);
        } else {
            out.append('?');
            all = false;
        }
    }
    if (lossless)
        *lossless = all;
    return out;
}

QString decode(const QByteArray& bytes, Encoding encoding)
{
    if (encoding == Encoding::Windows1252)
        return decodeWindows1252(bytes);
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    return QString::fromUtf8(b);
}

QByteArray encode(const QString& text, Encoding encoding)
{
    return encoding == Encoding::Windows1252 ? encodeWindows1252(text) : text.toUtf8();
}

QString readFile(const QString& path, Encoding encoding, qint64 maxBytes)
{
    return decode(readBytes(path, maxBytes), encoding);
}

QStringList readLines(const QString& path, Encoding encoding, qint64 maxBytes)
{
    return splitLines(readFile(path, encoding, maxBytes));
}

Encoding detectEncoding(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = utf8(bytes);
    Q_UNUSED(ignored);
    return utf8.hasError() ? Encoding::Windows1252 : Encoding::Utf8;
}

QString decodeDetected(const QByteArray& bytes)
{
    return decode(bytes, detectEncoding(bytes));
}

QStringList readImportLines(const QString& path, qint64 maxBytes)
{
    const QStringList lines = splitLines(decodeDetected(readBytes(path, maxBytes)));
    for (qsizetype i = 0; i < lines.size(); ++i)
        for (const QChar c : lines.at(i))
            if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
                throw Error(QStringLiteral("O arquivo \"%1\" não é um arquivo de texto: a linha %2 tem um caractere "
                                           "de controle (código %3). Nada foi importado.")
                                .arg(QFileInfo(path).fileName())
                                .arg(i + 1)
                                .arg(c.unicode()));
    return lines;
}

void writeFile(const QString& path, const QString& text, Encoding encoding, LineEnding ending)
{
    writeBytes(path, encode(normaliseLineEnds(text, ending), encoding));
}

void writeLines(const QString& path, const QStringList& lines, Encoding encoding, LineEnding ending)
{
    const QString eol = ending == LineEnding::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString all;
    for (const QString& line : lines)
        all += normaliseLineEnds(line, ending) + eol;
    writeBytes(path, encode(all, encoding));
}

QString md5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString md5Hex(const QString& text)
{
    return md5Hex(text.toUtf8());
}

} // namespace platform::sys::text
