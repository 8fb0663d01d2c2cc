#include "core/calendario/uFotoCalendario.h"

#include <QLabel>
#include <QPixmap>

void MostraFotoCalendario(QLabel* Imagem, const QByteArray& Foto)
{
    QPixmap foto;
    if (Foto.isEmpty() || !foto.loadFromData(Foto, "JPEG")) {
        Imagem->clear();
        return;
    }
    Imagem->setPixmap(foto.scaled(Imagem->maximumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
