#include "core/base/uJanela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

void AbreMaximizado(QWidget* Form, QSize minimo)
{
    const QScreen* tela = Form->screen() ? Form->screen() : QGuiApplication::primaryScreen();
    if (tela) {
        const QRect area = tela->availableGeometry();
        const QSize tamanho(std::min(std::max(Form->width(), minimo.width()), area.width()),
                            std::min(std::max(Form->height(), minimo.height()), area.height()));
        Form->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, tamanho, area));
    }
    Form->setWindowState(Form->windowState() | Qt::WindowMaximized);
}
