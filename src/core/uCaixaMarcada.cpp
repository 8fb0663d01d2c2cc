/*
 * Paints a tick box with QPainter on a transparent image and returns it encoded as PNG bytes; the
 * tick is drawn over the box only when asked for.
 */
#include "core/uCaixaMarcada.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

QByteArray CaixaMarcada(bool Marcada)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (Marcada) {
        p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(13, 3)}));
    }
    // Painting must end before the image is read for encoding.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return png;
}
