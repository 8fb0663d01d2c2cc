#pragma once
// A tool button that shows an action. QToolButton's default action gives the button its
// text, picture and enabled state but not its visibility; here the button also hides and
// shows with the action, so that access rights and form modes that hide an action hide
// its button too.
#include <QAction>
#include <QToolButton>

namespace platform::ui {

inline void showAction(QToolButton* button, QAction* action)
{
    button->setDefaultAction(action);
    if (!action->isVisible())
        button->hide();
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setVisible(action->isVisible()); });
}

} // namespace platform::ui
