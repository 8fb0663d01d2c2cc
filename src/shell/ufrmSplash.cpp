/*
 * Paints the splash window from a picture drawn in code. Window and picture both use the fixed
 * size of 504 by 399, so a change to one must be made in the other.
 */
#include "shell/ufrmSplash.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

TfrmSplash* frmSplash = nullptr;

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(504, 399);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmSplash::~TfrmSplash()
{
}

QPixmap TfrmSplash::imagem()
{
    QPixmap pix(504, 399);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, 399);
    fundo.setColorAt(0, QColor(0x4a, 0x44, 0x4f));
    fundo.setColorAt(1, QColor(0x2b, 0x27, 0x2e));
    // Covers the whole pixmap, whose pixels are undefined until something is painted on them.
    p.fillRect(pix.rect(), fundo);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb8, 0x9f, 0xc4));
    p.drawEllipse(QPointF(252, 150), 62, 62);
    // The smaller circle takes the gradient's top colour, which turns the larger one into a ring
    // 26 pixels thick (62 - 36).
    p.setBrush(QColor(0x4a, 0x44, 0x4f));
    p.drawEllipse(QPointF(252, 150), 36, 36);
    QFont titulo(QStringLiteral("Liberation Sans"), 30, QFont::Bold);
    p.setFont(titulo);
    p.setPen(QColor(0xf2, 0xee, 0xf4));
    p.drawText(QRect(0, 230, 504, 50), Qt::AlignCenter, QStringLiteral("Kavelta"));
    QFont sub(QStringLiteral("Liberation Sans"), 11);
    p.setFont(sub);
    p.setPen(QColor(0xcf, 0xc6, 0xd4));
    p.drawText(QRect(0, 280, 504, 24), Qt::AlignCenter, QStringLiteral("Gestão de Capital Humano"));
    p.drawText(QRect(0, 360, 494, 24), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Carregando..."));
    return pix;
}

void TfrmSplash::paintEvent(QPaintEvent*)
{
    // Built at the first paint, when the application object a QPixmap needs already exists.
    static const QPixmap pix = imagem();
    QPainter p(this);
    p.drawPixmap(0, 0, pix);
}
