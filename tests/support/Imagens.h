#pragma once
// Pictures for the tests of what the program accepts: a small JPEG whose header declares a
// picture far larger than its bytes hold (its frame header patched), as a hostile file
// would.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace kvtest {

// A valid JPEG of a few hundred bytes whose frame header (SOF0) says `declarado`.
inline QByteArray JpegDeclarando(const QSize& declarado)
{
    QImage pequena(16, 16, QImage::Format_RGB32);
    pequena.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pequena.save(&buffer, "JPG", 50);
    // FF C0, length (2), precision (1), height (2), width (2).
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        return {};
    bytes[sof + 5] = char((declarado.height() >> 8) & 0xFF);
    bytes[sof + 6] = char(declarado.height() & 0xFF);
    bytes[sof + 7] = char((declarado.width() >> 8) & 0xFF);
    bytes[sof + 8] = char(declarado.width() & 0xFF);
    return bytes;
}

} // namespace kvtest
