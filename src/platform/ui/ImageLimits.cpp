#include "platform/ui/ImageLimits.h"

#include <QBuffer>
#include <QImageReader>

namespace platform::ui {

QSize declaredImageSize(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    return reader.canRead() ? reader.size() : QSize();
}

bool imageWithinLimits(const QByteArray& bytes, const char* format)
{
    const QSize size = declaredImageSize(bytes, format);
    return size.isValid() && size.width() <= MaxImageSide && size.height() <= MaxImageSide;
}

QString imageTooLargeMessage(const QSize& size)
{
    return QStringLiteral("A imagem tem %1 × %2 pixels; o tamanho máximo é %3 × %3 pixels.")
        .arg(size.width())
        .arg(size.height())
        .arg(MaxImageSide);
}

void limitImageAllocation()
{
    // Megabytes: 4096 × 4096 pixels × 4 bytes.
    QImageReader::setAllocationLimit(MaxImageSide / 1024 * MaxImageSide / 1024 * 4);
}

} // namespace platform::ui
