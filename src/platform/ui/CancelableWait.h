#pragma once
// Work that may take long (a web service, a download) run off the window's thread behind a
// progress window whose "Cancelar" (or Esc) ends the wait at once, so a slow server never
// holds the user. The window shows only once the work takes a moment, so a quick answer
// does not flash it.
//
//   auto resultado = std::make_shared<QList<Holiday>>();
//   runCancelable(this, {texto, titulo, QStringLiteral("dlgBusca")}, cancelar,
//                 [cliente, resultado] { *resultado = cliente.busca(); });
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QWidget;

namespace platform::ui {

struct CancelableWaitText {
    QString label;       // what is being done
    QString title;       // the window's caption
    QString objectName;  // the progress window's object name (tests find it)
};

// Runs work on a pool thread and waits; rethrows what the work threw. Cancelled: sets
// *cancel (the work's own transfer reads it and stops within moments) and raises
// platform::Abort without waiting; the work's late result is dropped, so it must write
// only into what it owns (a shared pointer it captured).
void runCancelable(QWidget* parent, const CancelableWaitText& text, const std::shared_ptr<std::atomic<bool>>& cancel,
                   std::function<void()> work);

} // namespace platform::ui
