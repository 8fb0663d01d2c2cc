#include "employees/relatorios/RelatoriosPessoal.h"

#include "platform/Error.h"
#include "platform/report/BandReport.h"

#include <QCollator>
#include <QDateEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace relatoriospessoal {

const QImage& FotoPadrao()
{
    static const QImage foto = [] {
        QImage img(120, 150, QImage::Format_RGB32);
        img.fill(QColor(0xEE, 0xEE, 0xEE));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xB0, 0xB0, 0xB0));
        p.drawEllipse(QRectF(35, 22, 50, 56));
        QPainterPath corpo;
        corpo.moveTo(10, 150);
        corpo.cubicTo(12, 95, 108, 95, 110, 150);
        p.drawPath(corpo);
        return img;
    }();
    return foto;
}

QImage DecodificaFoto(const QByteArray& Foto, const QString& Nome)
{
    if (Foto.isEmpty())
        return {};
    QImage img = QImage::fromData(Foto);
    if (img.isNull())
        throw platform::Error(QStringLiteral("A foto de %1 não pôde ser lida.").arg(Nome));
    return img;
}

bool MenorNome(const QString& a, const QString& b)
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b) < 0;
}

platform::report::Band Cabecalho(const QImage& logo, const QString& titulo, double largura)
{
    using namespace platform::report;
    Band band = BandReport::logoHeader(logo, QString(), largura);
    band.text(QRectF(5.2, 0.3, largura - 5.2, 0.9), titulo,
              TextStyle(arialBold(13), Qt::AlignHCenter | Qt::AlignVCenter));
    return band;
}

void MantemPeriodoOrdenado(QDateEdit* Inicio, QDateEdit* Termino)
{
    QObject::connect(Inicio, &QDateEdit::dateChanged, Termino, [Termino](const QDate& d) {
        if (d > Termino->date())
            Termino->setDate(d);
    });
    QObject::connect(Termino, &QDateEdit::dateChanged, Inicio, [Inicio](const QDate& d) {
        if (d < Inicio->date())
            Inicio->setDate(d);
    });
}

} // namespace relatoriospessoal
