#pragma once
// Where the main window opens: maximised over the screen's available area the first time,
// then as the user left it at the last close (kept in the user's settings file), clamped
// to the screen it opens on: never larger than its available area, never off it.
#include <QRect>

#include <optional>

class QWidget;

struct GeometriaJanela {
    QRect normal;             // the window's place when not maximised; empty: its own size
    bool maximizada = true;
};

// The geometry to open with on an available area, from what was kept (if anything):
// nothing kept, maximised with the window's own normal size.
GeometriaJanela GeometriaAoAbrir(const QRect& disponivel, const std::optional<GeometriaJanela>& guardada);

// What the settings keep of the main window; nothing when no (valid) geometry was kept.
std::optional<GeometriaJanela> GeometriaGuardada();
void GuardaGeometria(const GeometriaJanela& geometria);

// Places a window as GeometriaAoAbrir says for its screen (before it is shown).
void AplicaGeometriaGuardada(QWidget* janela);
// Keeps a window's geometry as it is now (its normal place, and whether it is maximised).
void GuardaGeometriaDe(const QWidget* janela);
