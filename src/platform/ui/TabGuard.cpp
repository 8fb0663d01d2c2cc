#include "platform/ui/TabGuard.h"

#include <QEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace platform::ui {

namespace {

// Marks the changes of page that happen while the tab bar or the tab widget handles the
// user's input (a press, the wheel, a key): such a change runs inside the handling of
// that event, before the event loop runs again.
class TabGuard : public QObject {
public:
    TabGuard(QTabWidget* tabs, std::function<bool(int, int)> allow, std::function<void(int)> changed)
        : QObject(tabs), m_tabs(tabs), m_allow(std::move(allow)), m_changed(std::move(changed)),
          m_current(tabs->currentIndex())
    {
        tabs->tabBar()->installEventFilter(this);
        tabs->installEventFilter(this);
        connect(tabs, &QTabWidget::currentChanged, this, &TabGuard::pageChanged);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (!m_byUser) {
                m_byUser = true;
                QTimer::singleShot(0, this, [this] { m_byUser = false; });
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void pageChanged(int index)
    {
        const int from = m_current;
        // One input event changes the page once; what the handlers then change is code's.
        const bool byUser = m_byUser && !m_reverting;
        m_byUser = false;
        if (!byUser || index == from) {
            m_current = index;
            return;
        }
        if (m_allow && !m_allow(from, index)) {
            m_reverting = true;
            {
                const QSignalBlocker quiet(m_tabs);
                m_tabs->setCurrentIndex(from);
            }
            m_reverting = false;
            return;
        }
        m_current = index;
        if (m_changed)
            m_changed(index);
    }

    QPointer<QTabWidget> m_tabs;
    std::function<bool(int, int)> m_allow;
    std::function<void(int)> m_changed;
    int m_current;
    bool m_byUser = false;
    bool m_reverting = false;
};

} // namespace

void onUserTabChange(QTabWidget* tabs, std::function<bool(int, int)> allow, std::function<void(int)> changed)
{
    new TabGuard(tabs, std::move(allow), std::move(changed));
}

} // namespace platform::ui
