#pragma once
// A person's photo (JPEG bytes of Colaborador.Foto) in a detail window's picture, scaled to
// fit; nothing when there is none or it does not decode.
#include <QByteArray>

class QLabel;

void MostraFotoCalendario(QLabel* Imagem, const QByteArray& Foto);

class QPixmap;
// A box, ticked or empty: the yes/no pictures of the details and the day's list.
QPixmap CaixaSimNao(bool Marcada, int Tamanho = 14);
// The same picture as PNG bytes (a picture column of a grid).
QByteArray CaixaSimNaoPNG(bool Marcada);
