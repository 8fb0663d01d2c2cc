/*
 * Gives the application a named look made of a widget style and a palette. The style wraps Qt's
 * Fusion and changes one drawing hint, passing the others through. The single known name installs
 * both parts; other names end in an error box.
 */
#include "Estilo.h"

#include "platform/ui/Mensagem.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

namespace platform::ui {

namespace {

// Fusion, with disabled text drawn in the palette's disabled colour alone: Fusion's
// "etched" light copy under it shows as a white smear on the dark palette (disabled
// entries of menus).
class EstiloSmokeyQuartz : public QProxyStyle {
public:
    // The proxy takes ownership of the style it is given, so the caller must not delete it.
    explicit EstiloSmokeyQuartz(QStyle* fusion) : QProxyStyle(fusion) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_EtchDisabledText)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QPalette paletaSmokeyQuartz()
{
    const QColor janela(0x4a, 0x44, 0x4f);
    const QColor base(0x3a, 0x35, 0x3e);
    const QColor alternada(0x44, 0x3e, 0x48);
    const QColor texto(0xf0, 0xec, 0xf2);
    const QColor destaque(0x9b, 0x7f, 0xab);
    QPalette p;
    p.setColor(QPalette::Window, janela);
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, alternada);
    p.setColor(QPalette::ToolTipBase, QColor(0xf7, 0xf3, 0xe0));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Text, texto);
    p.setColor(QPalette::Button, QColor(0x55, 0x4e, 0x5b));
    p.setColor(QPalette::ButtonText, texto);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, destaque);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0xc8, 0xb0, 0xe0));
    p.setColor(QPalette::PlaceholderText, QColor(0xa8, 0xa0, 0xad));
    // setColor without a group writes the colour for all groups, so the disabled colours must come
    // after the general ones or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8a, 0x83, 0x8f));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8a, 0x83, 0x8f));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8a, 0x83, 0x8f));
    return p;
}

bool aplicaEstilo(const QString& nome)
{
    if (nome == QLatin1String("Smokey Quartz Kamri")) {
        QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        if (fusion) {
            // QApplication takes ownership of the style, so nothing here keeps or deletes it.
            QApplication::setStyle(new EstiloSmokeyQuartz(fusion));
            QApplication::setPalette(paletaSmokeyQuartz());
            return true;
        }
    }
    // Reached for an unknown name and also when Fusion cannot be created; in both cases neither
    // style nor palette has been touched yet.
    Mensagem::mostra(QStringLiteral("Erro"), QStringLiteral("Não foi possível aplicar o estilo \"%1\".").arg(nome),
                     Icone::Erro);
    return false;
}

} // namespace platform::ui
