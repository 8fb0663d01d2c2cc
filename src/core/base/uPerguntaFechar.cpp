#include "core/base/uPerguntaFechar.h"

#include "platform/db/DataSet.h"
#include "platform/ui/Mensagem.h"

#include <QCloseEvent>
#include <QShowEvent>

using platform::db::DataSet;

bool DescartaPendentesAoFechar(QWidget* Form)
{
    bool editando = false;
    bool pendente = false;
    const QList<DataSet*> conjuntos = Form->findChildren<DataSet*>();
    auto grava = [](const DataSet* ds) { return !ds->updateTable().isEmpty(); };
    for (const DataSet* ds : conjuntos) {
        editando = editando || ds->isEditing();
        pendente = pendente || (ds->isOpen() && grava(ds) && ds->hasPendingChanges());
    }
    if (!editando && !pendente)
        return false;
    const QString pergunta = editando
        ? QStringLiteral("O registro em edição tem valores inválidos. Descartar o registro e fechar?")
        : QStringLiteral("As alterações não puderam ser gravadas. Descartar as alterações e fechar?");
    if (!platform::ui::Mensagem::pergunta(pergunta, Form))
        return false;
    for (DataSet* ds : conjuntos) {
        // A hook that refuses the cancel cannot keep the window: the row goes all the same.
        if (ds->isEditing()) {
            const auto antes = ds->beforeCancel;
            ds->beforeCancel = nullptr;
            try {
                ds->cancel();
            } catch (...) {
            }
            ds->beforeCancel = antes;
        }
        if (ds->isOpen() && grava(ds) && ds->hasPendingChanges())
            ds->cancelUpdates();
    }
    return true;
}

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
    if (PodeFechar(event, m_fechando, [this] { return FormCloseQuery() || DescartaPendentesAoFechar(this); })) {
        FormClose();
        QDialog::closeEvent(event);
    }
}

void TDialogoFormulario::reject()
{
    if (PodeFechar(m_fechando, [this] { return FormCloseQuery() || DescartaPendentesAoFechar(this); }))
        QDialog::reject();
}
