#include "core/base/uPerguntaFechar.h"

#include <QCloseEvent>
#include <QShowEvent>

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

void TDialogoFormulario::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TDialogoFormulario::closeEvent(QCloseEvent* event)
{
    if (PodeFechar(event, m_fechando, [this] { return FormCloseQuery(); })) {
        FormClose();
        QDialog::closeEvent(event);
    }
}

void TDialogoFormulario::reject()
{
    if (PodeFechar(m_fechando, [this] { return FormCloseQuery(); }))
        QDialog::reject();
}
