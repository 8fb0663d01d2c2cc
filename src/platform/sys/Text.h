#pragma once
// Text files as the program's file formats need them: Windows-1252 (the "ANSI" code
// page of older files) or UTF-8, LF or CR LF line ends, and the MD5 digest of a text.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform::sys::text {

enum class Encoding { Utf8, Windows1252 };
enum class LineEnding { Lf, CrLf };

// Windows-1252: Latin-1 with printable characters in 0x80–0x9F. The five bytes the
// code page leaves undefined map to the C1 control of the same value, as Windows does.
QString decodeWindows1252(const QByteArray& bytes);
// Characters outside the code page become "?"; *lossless tells whether any did.
QByteArray encodeWindows1252(const QString& text, bool* lossless = nullptr);

QString decode(const QByteArray& bytes, Encoding encoding);
QByteArray encode(const QString& text, Encoding encoding);

// Reads a whole text file (a UTF-8 byte order mark is dropped). Files larger than
// maxBytes are refused: files from outside are never read without a limit.
// Raises platform::Error with the reason.
inline constexpr qint64 DefaultMaxBytes = 32 * 1024 * 1024;
QString readFile(const QString& path, Encoding encoding, qint64 maxBytes = DefaultMaxBytes);
// The lines of a text file, whatever its line ends (CR LF, LF or CR); a final line
// end does not make an empty last line.
QStringList readLines(const QString& path, Encoding encoding, qint64 maxBytes = DefaultMaxBytes);

// Files people save and the program imports come from any editor: UTF-8 when the bytes
// are valid UTF-8 (a byte order mark dropped), Windows-1252 otherwise.
Encoding detectEncoding(const QByteArray& bytes);
QString decodeDetected(const QByteArray& bytes);
// The lines of a text file to import (see readLines), its encoding detected. A line that
// holds a control character (NUL, ESC and the other C0 codes; a tab is text) refuses the
// whole file with platform::Error naming the file and the line: nothing of it is taken.
QStringList readImportLines(const QString& path, qint64 maxBytes = DefaultMaxBytes);

// Writes a whole file atomically; every line end in text becomes the chosen one.
void writeFile(const QString& path, const QString& text, Encoding encoding, LineEnding ending);
// Writes each line followed by the chosen line end.
void writeLines(const QString& path, const QStringList& lines, Encoding encoding, LineEnding ending);

// MD5 (RFC 1321) of the text's UTF-8 bytes, as 32 lower-case hexadecimal digits.
QString md5Hex(const QString& text);
QString md5Hex(const QByteArray& bytes);

} // namespace platform::sys::text
