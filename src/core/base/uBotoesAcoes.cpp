#include "core/base/uBotoesAcoes.h"

#include "platform/ui/ActionButton.h"

#include <QAction>
#include <QToolButton>
#include <QWidget>

void LigaBotoesAsAcoes(QWidget* Dono, Qt::ToolButtonStyle Estilo)
{
    for (QAction* acao : Dono->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (auto* botao = Dono->findChild<QToolButton*>(QStringLiteral("spd") + acao->objectName().mid(3))) {
            botao->setToolButtonStyle(Estilo);
            platform::ui::showAction(botao, acao);
        }
}

void BotaoDeBarra(QToolButton* Botao)
{
    Botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Botao->setAutoRaise(true);
    Botao->setIconSize(QSize(32, 32));
    Botao->setMinimumWidth(64);
}
