/*
 * Renders each picture on the first call of its function and keeps it in a function-local static,
 * so later calls return a cheap, implicitly shared QImage copy.
 */
#include "ImagensPlanoCarreira.h"

#include "platform/ui/IconSet.h"

using platform::ui::Glyph;
using platform::ui::IconSpec;

namespace {

// Shared drawing step; tamanho is 128 for the person placeholder and 32 for the marks.
QImage desenho(Glyph g, QColor cor, int tamanho)
{
    return platform::ui::renderIcon(IconSpec(g, cor), tamanho).toImage();
}

} // namespace

QImage SetaPlanoCarreira()
{
    static const QImage imagem = desenho(Glyph::ArrowUp, QColor(0xd3, 0x54, 0x00), 32);
    return imagem;
}

QImage FotoPadraoPlanoCarreira()
{
    static const QImage imagem = desenho(Glyph::Person, QColor(0x99, 0x99, 0x99), 128);
    return imagem;
}

QImage SimPlanoCarreira()
{
    static const QImage imagem = desenho(Glyph::Check, QColor(0x2e, 0x8b, 0x57), 32);
    return imagem;
}

QImage NaoPlanoCarreira()
{
    static const QImage imagem = desenho(Glyph::Warning, QColor(0xc0, 0x39, 0x2b), 32);
    return imagem;
}
