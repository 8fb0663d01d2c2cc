/*
 * Shows a JPEG photo in a label and paints a yes/no box, as a pixmap or as PNG bytes.
 */
#include "core/calendario/uFotoCalendario.h"

#include <QLabel>
#include <QPixmap>

void MostraFotoCalendario(QLabel* Imagem, const QByteArray& Foto)
{
    QPixmap foto;
    // Empty or undecodable bytes clear the label, so an earlier photo does not stay.
    if (Foto.isEmpty() || !foto.loadFromData(Foto, "JPEG")) {
        Imagem->clear();
        return;
    }
    Imagem->setPixmap(foto.scaled(Imagem->maximumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

#include <QBuffer>
#include <QPainter>

QPixmap CaixaSimNao(bool Marcada, int Tamanho)
{
    QPixmap p(Tamanho, Tamanho);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
    // Half-pixel offsets centre the 1-pixel pen on whole pixels: size 16 runs from 0.5 to 15.5,
    // inside the pixmap.
    g.drawRect(QRectF(0.5, 0.5, Tamanho - 1, Tamanho - 1));
    if (Marcada) {
        g.setPen(QPen(QColor(0x1e, 0x8b, 0x3a), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal t = Tamanho;
        g.drawPolyline(QPolygonF{{t * 0.2, t * 0.55}, {t * 0.42, t * 0.78}, {t * 0.82, t * 0.25}});
    }
    return p;
}

QByteArray CaixaSimNaoPNG(bool Marcada)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    // The size is the declaration's default.
    CaixaSimNao(Marcada).save(&b, "PNG");
    return bytes;
}
