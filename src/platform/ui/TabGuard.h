#pragma once
// The user's changes of page in a tab widget, as the original's "Changing" and "Change"
// handlers saw them: `allow` may refuse one (the page stays, nothing is shown) and
// `changed` runs after one was accepted. A change made in code (setCurrentIndex) passes
// without either, so a form runs its page handlers itself where it changes the page.
//
//   onUserTabChange(pgcDetalhe,
//                   [this](int, int) { return !cdsPadrao.value("Nome").toString().trimmed().isEmpty(); },
//                   [this](int) { pgcDetalheChange(); });
#include <functional>

class QTabWidget;

namespace platform::ui {

void onUserTabChange(QTabWidget* tabs, std::function<bool(int from, int to)> allow,
                     std::function<void(int index)> changed);

} // namespace platform::ui
