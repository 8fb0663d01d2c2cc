#pragma once
// A person's photo (JPEG bytes of Colaborador.Foto) in a detail window's picture, scaled to
// fit; nothing when there is none or it does not decode.
#include <QByteArray>

class QLabel;

void MostraFotoCalendario(QLabel* Imagem, const QByteArray& Foto);
