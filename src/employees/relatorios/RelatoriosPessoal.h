#pragma once
// What the personnel reports of this folder share: the picture printed for a person
// without a photo, the decoding of a stored photo, the Portuguese order of names and the
// logo of the session company read once for a report.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

class QDateEdit;
namespace platform::report {
class Band;
}

namespace relatoriospessoal {

// A grey silhouette on a light background: the photo of a person who has none.
const QImage& FotoPadrao();
// The stored JPEG photo; an empty value gives a null image. Bytes that are no picture
// raise platform::Error naming the person.
QImage DecodificaFoto(const QByteArray& Foto, const QString& Nome);
// Portuguese alphabetical order (accents, letter case), for names read in reports.
bool MenorNome(const QString& a, const QString& b);

// The page header of these band reports: the logo on the left and the title centred in
// the room the logo leaves (a long title such as "Aniversariantes de casa no mês de
// Fevereiro / 2026" needs more than the standard header gives it).
platform::report::Band Cabecalho(const QImage& logo, const QString& titulo, double largura);

// Keeps a period ordered: a start later than the end moves the end to it, an end earlier
// than the start moves the start to it.
void MantemPeriodoOrdenado(QDateEdit* Inicio, QDateEdit* Termino);

} // namespace relatoriospessoal
