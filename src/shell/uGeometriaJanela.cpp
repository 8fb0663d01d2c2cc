/*
 * Keeps the main window's normal rectangle and maximized flag in the settings and puts them back,
 * fitted to the screen. Restoring takes two steps: the client rectangle is fitted and set at once,
 * then a one-shot event filter fits the window again, frame included, at its next show. Both steps
 * use GeometriaAoAbrir, which touches neither window nor settings.
 */
#include "shell/uGeometriaJanela.h"

#include "platform/sys/Settings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
const QString kGeometria = QStringLiteral("window/main_geometry");
const QString kMaximizada = QStringLiteral("window/main_maximized");

// The window's frame is known only once it is shown: a restored window whose frame then
// passes the screen's area is brought inside it, frame and all.
class PrendeNaTela final : public QObject {
public:
    // The window is the parent, so a filter whose window is never shown is destroyed with it.
    PrendeNaTela(QWidget* janela, const QRect& posta) : QObject(janela), m_posta(posta) { janela->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Show)
            return false;
        auto* janela = static_cast<QWidget*>(objeto);
        janela->removeEventFilter(this);
        // Deferred because this object's own eventFilter is still running.
        deleteLater();
        const QScreen* tela = janela->screen();
        // A window placed otherwise since (by code that knows better) is left where it is.
        if (!tela || janela->isMaximized() || janela->isFullScreen() || janela->geometry() != m_posta)
            return false;
        const QRect area = tela->availableGeometry();
        const QRect moldura = janela->frameGeometry();
        // The excess comes off the client size too, as the borders keep theirs: a 1940-wide frame
        // on a 1920-wide area narrows the window by 20.
        const QSize sobra(std::max(0, moldura.width() - area.width()), std::max(0, moldura.height() - area.height()));
        const QRect dentro = GeometriaAoAbrir(area, GeometriaJanela{moldura.adjusted(0, 0, -sobra.width(), -sobra.height()), false}).normal;
        if (dentro != moldura) {
            janela->resize(janela->size() - sobra);
            janela->move(dentro.topLeft());
        }
        return false;
    }

private:
    QRect m_posta;
};
} // namespace

GeometriaJanela GeometriaAoAbrir(const QRect& disponivel, const std::optional<GeometriaJanela>& guardada)
{
    // The null rectangle tells the caller to set no geometry, only to maximize.
    if (!guardada || !guardada->normal.isValid())
        return {QRect(), true};
    QRect r = guardada->normal;
    r.setWidth(std::min(r.width(), disponivel.width()));
    r.setHeight(std::min(r.height(), disponivel.height()));
    // The size is cut first, so the upper bound never falls below the lower, which std::clamp
    // requires. QRect's right() is left + width - 1, hence the + 1: area 0 to 1919 and width 800
    // allow a left of at most 1120.
    r.moveLeft(std::clamp(r.left(), disponivel.left(), disponivel.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), disponivel.top(), disponivel.bottom() - r.height() + 1));
    return {r, guardada->maximizada};
}

std::optional<GeometriaJanela> GeometriaGuardada()
{
    using platform::sys::Settings;
    const QRect normal = Settings::value(kGeometria).toRect();
    if (!normal.isValid())
        return std::nullopt;
    return GeometriaJanela{normal, Settings::flag(kMaximizada, true)};
}

void GuardaGeometria(const GeometriaJanela& geometria)
{
    using platform::sys::Settings;
    Settings::setValue(kGeometria, geometria.normal);
    Settings::setValue(kMaximizada, geometria.maximizada);
}

void AplicaGeometriaGuardada(QWidget* janela)
{
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const GeometriaJanela g = GeometriaAoAbrir(tela->availableGeometry(), GeometriaGuardada());
    if (g.normal.isValid()) {
        // Set even when maximizing follows, so that leaving that state has a rectangle to return
        // to.
        janela->setGeometry(g.normal);
        new PrendeNaTela(janela, g.normal);
    }
    if (g.maximizada)
        janela->setWindowState(janela->windowState() | Qt::WindowMaximized);
    else
        janela->setWindowState(janela->windowState() & ~Qt::WindowMaximized);
}

void GuardaGeometriaDe(const QWidget* janela)
{
    const bool maximizada = janela->isMaximized();
    // While maximized or full screen, geometry() is the enlarged rectangle; storing it would lose
    // the normal size.
    const QRect normal = maximizada || janela->isFullScreen() ? janela->normalGeometry() : janela->geometry();
    if (normal.isValid())
        GuardaGeometria({normal, maximizada});
}
