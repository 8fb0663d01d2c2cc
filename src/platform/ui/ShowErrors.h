#pragma once
// Runs one command of a form: a silent refusal (platform::Abort) ends it quietly, any
// other failure is shown in a box "Aviso" over the form.
//   connect(btnSalvar, &QPushButton::clicked, this, [this] { runShowingErrors(this, [this] { salva(); }); });
#include "platform/Error.h"
#include "platform/ui/Mensagem.h"

#include <exception>
#include <functional>

namespace platform::ui {

inline void runShowingErrors(QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, parent);
    }
}

} // namespace platform::ui
