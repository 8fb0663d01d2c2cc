#pragma once
// What a form's close handler decides: stay open, only hide, or release itself.
enum class AcaoFechar {
    Nenhuma,   // the form stays open
    Esconder,  // hidden; its opener releases it
    Liberar,   // hidden and released (deleted when the event loop comes back)
};
