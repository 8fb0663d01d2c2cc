#include "core/base/uDesenho.h"

#include <QAction>
#include <QBoxLayout>
#include <QWidget>

#include <stdexcept>

void IncorporaDesenho(QWidget* form, QWidget* desenho, const QList<LugarDesenho>& lugares)
{
    // Check first, so that a mistake leaves both forms as they were.
    for (QObject* filho : desenho->children()) {
        auto* w = qobject_cast<QWidget*>(filho);
        if (!w)
            continue;
        bool temLugar = false;
        for (const LugarDesenho& l : lugares)
            temLugar = temLugar || w->objectName() == QLatin1String(l.painel);
        if (!temLugar)
            throw std::logic_error("painel sem lugar no formulário base: " + w->objectName().toStdString());
    }
    for (const LugarDesenho& l : lugares) {
        auto* painel = desenho->findChild<QWidget*>(QLatin1String(l.painel), Qt::FindDirectChildrenOnly);
        if (!painel)
            continue;
        if (desenho->layout())
            desenho->layout()->removeWidget(painel);
        l.destino->insertWidget(l.posicao, painel);
    }
    for (QObject* filho : desenho->children()) {
        if (filho->isWidgetType() || filho == desenho->layout())
            continue;
        filho->setParent(form);
        if (auto* acao = qobject_cast<QAction*>(filho))
            form->addAction(acao);
    }
    delete desenho;
}
