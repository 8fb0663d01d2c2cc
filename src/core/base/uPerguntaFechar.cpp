#include "core/base/uPerguntaFechar.h"

#include <QCloseEvent>

bool PodeFechar(bool& Fechando, const std::function<bool()>& FormCloseQuery)
{
    if (!Fechando && !FormCloseQuery())
        return false;
    Fechando = true;
    return true;
}

bool PodeFechar(QCloseEvent* Evento, bool& Fechando, const std::function<bool()>& FormCloseQuery)
{
    const bool pode = PodeFechar(Fechando, FormCloseQuery);
    Evento->setAccepted(pode);
    return pode;
}
