#pragma once
// Qt's own texts (file dialogs, the right-click menus of text fields and grids, standard
// buttons) in Brazilian Portuguese, from the translations Qt ships (Debian package
// qt6-translations-l10n, which scripts/setup installs).

namespace platform::ui {

// Installs the Brazilian Portuguese catalogue of Qt's own texts in the application, once.
// Answers false when Qt's translations are not installed (the texts stay in English).
bool instalaTraducoesQt();

} // namespace platform::ui
