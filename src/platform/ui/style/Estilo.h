#pragma once
// Named looks of the program. "Smokey Quartz Kamri" is our own dark-violet palette over
// the Fusion style; an unknown name shows an error and leaves the default look.
#include <QPalette>
#include <QString>

namespace platform::ui {

// Applies the look; answers false (after showing the error) when it cannot.
bool aplicaEstilo(const QString& nome);
QPalette paletaSmokeyQuartz();

} // namespace platform::ui
