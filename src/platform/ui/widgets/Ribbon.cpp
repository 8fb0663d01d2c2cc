/*
 * Builds a tabbed command bar whose groups shrink to fit the width and disappear when they offer
 * nothing. A command is added once to a group, which keeps it in three forms: full buttons, small
 * buttons and an entry in one drop-down menu. Changes to actions and menus lead to
 * RibbonGroup::updateVisibility, which emits contentsChanged; the page passes this on and the
 * ribbon gathers such signals into one deferred fit. The fit measures the groups of each page and
 * picks a size for each, starting from the right. Drop-down menus are pruned once more just before
 * they open.
 */
#include "Ribbon.h"

#include "ElidedLabel.h"
#include "platform/ui/IconSet.h"

#include <QActionEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace platform::ui {

namespace {

constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kSmallPerColumn = 3;
// Kept divisible by kSmallPerColumn: three small buttons of 72 / 3 = 24 stack to exactly the
// height of one large button.
constexpr int kGroupBodyHeight = 72;

// Marks a button whose action has left while its deferred deletion is still pending, so that lists
// and visibility checks pass over it.
const char* kGoneProperty = "kvRibbonGone";

// Long captions of large buttons are broken into two lines at the space nearest the middle.
QString wrapCaption(const QString& text)
{
    if (text.size() <= 12 || !text.contains(QLatin1Char(' ')))
        return text;
    // "Contas a receber" has 16 characters and a middle of 8; its spaces are at 6 and 8, so it
    // breaks at 8 into "Contas a" and "receber". Of two spaces equally near, the left one wins.
    // The check above guarantees a space, so best is a valid index after the loop.
    const int middle = int(text.size()) / 2;
    int best = -1;
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char(' ') && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    QString wrapped = text;
    wrapped[best] = QLatin1Char('\n');
    return wrapped;
}

// A ribbon button that follows its action: hidden with it, gone with it.
class RibbonButton : public QToolButton {
public:
    RibbonButton(QAction* action, bool large, RibbonGroup* group, QWidget* parent)
        : QToolButton(parent), m_large(large), m_group(group)
    {
        setObjectName(QStringLiteral("btn_") + action->objectName());
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
        if (large) {
            setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            setIconSize(QSize(kLargeIcon, kLargeIcon));
            setMinimumWidth(52);
            setFixedHeight(kGroupBodyHeight);
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        } else {
            setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            setIconSize(QSize(kSmallIcon, kSmallIcon));
            setFixedHeight(kGroupBodyHeight / kSmallPerColumn);
            setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        }
        // setDefaultAction puts the action's unbroken text on the button, so follow() has to come
        // after it to set the two-line caption.
        setDefaultAction(action);
        follow(action);
    }

protected:
    void actionEvent(QActionEvent* event) override
    {
        QAction* action = event->action();
        // Tested before the base class sees the event, because QToolButton forgets its default
        // action while handling the removal.
        if (event->type() == QEvent::ActionRemoved && action == defaultAction()) {
            // The action was destroyed or taken away: this button has nothing left to offer.
            QToolButton::actionEvent(event);
            // The mark must be set before updateVisibility() runs: deleteLater leaves the button
            // in the group's list until control returns to the event loop, and without the mark it
            // would still be examined there. Deleting at once is not possible inside the button's
            // own event handler.
            setProperty(kGoneProperty, true);
            hide();
            deleteLater();
            m_group->updateVisibility();
            return;
        }
        // The base class copies the changed action's text to the button again, which undoes the
        // line break, so follow() runs after it.
        QToolButton::actionEvent(event);
        if (event->type() == QEvent::ActionChanged && action == defaultAction()) {
            follow(action);
            m_group->updateVisibility();
        }
    }

private:
    void follow(QAction* action)
    {
        if (m_large)
            setText(wrapCaption(action->iconText()));
        setVisible(action->isVisible());
    }

    bool m_large;
    RibbonGroup* m_group;
};

// Keeps a drop-down's group informed when entries of its menu (or sub-menus) change.
class MenuWatcher : public QObject {
public:
    // The menu owns its watcher, so both go together and no one else has to delete it.
    MenuWatcher(RibbonGroup* group, QMenu* menu) : QObject(menu), m_group(group) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ActionAdded: {
            auto* ae = static_cast<QActionEvent*>(event);
            if (QMenu* sub = ae->action()->menu(); sub && !sub->findChild<MenuWatcher*>(QString(), Qt::FindDirectChildrenOnly))
                new MenuWatcher(m_group, sub);
            m_group->updateVisibility();
            break;
        }
        case QEvent::ActionRemoved:
        case QEvent::ActionChanged:
            m_group->updateVisibility();
            break;
        default:
            break;
        }
        // The event is passed on, so the menu still handles its own change.
        return QObject::eventFilter(watched, event);
    }

private:
    RibbonGroup* m_group;
};

bool isGone(const QToolButton* b)
{
    // Covers a null entry as well as a button that is only waiting for its deletion.
    return !b || b->property(kGoneProperty).toBool();
}

// The picture a drop-down was given; it shows greyed while nothing in it can be chosen.
const char* kOwnIconProperty = "kvRibbonIcon";

// Stricter than pruneMenu, which asks only for a visible entry: a menu whose visible entries are
// all disabled stays on the ribbon but gets the greyed picture. Entries of sub-menus count too.
bool offersEnabled(const QMenu* menu)
{
    for (QAction* a : Ribbon::menuActions(menu))
        if (a->isVisible() && a->isEnabled())
            return true;
    return false;
}

// The icon as a disabled button draws it, for a drop-down that still opens (its entries
// say in their hints why they cannot be chosen).
QIcon greyed(const QIcon& icon)
{
    // The disabled picture is stored as the normal one, because the button itself stays enabled
    // and would otherwise draw in colour. Both sizes are needed, as the same icon serves the large
    // and the small form.
    QIcon out;
    for (const int size : {kSmallIcon, kLargeIcon})
        out.addPixmap(icon.pixmap(size, QIcon::Disabled));
    return out;
}

} // namespace

// --- group -----------------------------------------------------------------

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent)
    : QFrame(parent), m_caption(caption)
{
    setObjectName(QStringLiteral("RibbonGroup"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 3, 4, 1);
    outer->setSpacing(0);
    // Every group's buttons take the same height, so all captions line up.
    m_full = makeRepresentation(this);
    outer->addWidget(m_full.body);
    m_compact = makeRepresentation(this);
    m_compact.body->hide();
    outer->addWidget(m_compact.body);

    m_label = new QLabel(caption, this);
    m_label->setObjectName(QStringLiteral("RibbonGroupCaption"));
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_label->setFixedHeight(m_label->fontMetrics().height() + 2);

    // Collapsed, the group is one large drop-down as tall as buttons and caption together.
    m_collapsed = new QToolButton(this);
    m_collapsed->setObjectName(QStringLiteral("RibbonGroupDropDown"));
    m_collapsed->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_collapsed->setIconSize(QSize(kLargeIcon, kLargeIcon));
    m_collapsed->setPopupMode(QToolButton::InstantPopup);
    m_collapsed->setAutoRaise(true);
    m_collapsed->setFocusPolicy(Qt::NoFocus);
    // The caption label is hidden when the group collapses, so its height is added here to keep
    // the group as tall as its neighbours.
    m_collapsed->setFixedHeight(kGroupBodyHeight + m_label->height());
    m_collapsed->setMinimumWidth(52);
    m_collapsed->setText(wrapCaption(caption));
    m_collapsedMenu = new QMenu(m_collapsed);
    m_collapsed->setMenu(m_collapsedMenu);
    connect(m_collapsedMenu, &QMenu::aboutToShow, m_collapsedMenu, [this] { Ribbon::prepareMenu(m_collapsedMenu); });
    m_collapsed->hide();
    outer->addWidget(m_collapsed);

    outer->addWidget(m_label);
    outer->addStretch(1); // room left for the scroll bar stays below the caption
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
}

RibbonGroup::Representation RibbonGroup::makeRepresentation(QWidget* parent)
{
    Representation r;
    r.body = new QWidget(parent);
    r.body->setFixedHeight(kGroupBodyHeight);
    r.items = new QHBoxLayout(r.body);
    r.items->setContentsMargins(0, 0, 0, 0);
    r.items->setSpacing(2);
    return r;
}

QToolButton* RibbonGroup::newButton(Representation& r, QAction* action, bool large)
{
    auto* b = new RibbonButton(action, large, this, r.body);
    r.buttons.append(b);
    return b;
}

QToolButton* RibbonGroup::newDropDown(Representation& r, const QString& caption, const QIcon& icon, QMenu* menu,
                                      bool large)
{
    auto* b = new QToolButton(r.body);
    // A caption "E&xportar dados" gives the name "ddb_Exportardados". The full and the compact
    // button of one drop-down get the same name.
    b->setObjectName(QStringLiteral("ddb_") + QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(' ')));
    b->setIcon(icon);
    if (large) {
        b->setText(wrapCaption(QString(caption).remove(QLatin1Char('&'))));
        b->setIconSize(QSize(kLargeIcon, kLargeIcon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedHeight(kGroupBodyHeight);
        b->setMinimumWidth(60);
    } else {
        b->setText(QString(caption).remove(QLatin1Char('&')));
        b->setIconSize(QSize(kSmallIcon, kSmallIcon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFixedHeight(kGroupBodyHeight / kSmallPerColumn);
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    b->setPopupMode(QToolButton::InstantPopup);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMenu(menu);
    // updateVisibility() may replace the button's icon with a greyed copy, so the original is kept
    // here to be restored when an entry becomes available.
    b->setProperty(kOwnIconProperty, QVariant::fromValue(icon));
    r.buttons.append(b);
    return b;
}

QVBoxLayout* RibbonGroup::smallColumn(Representation& r)
{
    // The first three small buttons share a column; the fourth finds columnCount at 3 and opens a
    // new one to the right. A column reset to null by a large button has the same effect.
    if (!r.column || r.columnCount >= kSmallPerColumn) {
        r.column = new QVBoxLayout;
        r.column->setSpacing(0);
        r.column->setAlignment(Qt::AlignTop);
        r.items->addLayout(r.column);
        r.columnCount = 0;
    }
    ++r.columnCount;
    return r.column;
}

QToolButton* RibbonGroup::addLargeAction(QAction* action)
{
    m_hasLarge = true;
    // Ends the open small column, so that a later small button stands to the right of this large
    // one and the order of adding is kept. The compact form has no such break: small A, large B
    // and small C take three columns in the full form but stack in one column in the compact form.
    m_full.column = nullptr;
    QToolButton* b = newButton(m_full, action, true);
    m_full.items->addWidget(b, 0, Qt::AlignTop);
    smallColumn(m_compact)->addWidget(newButton(m_compact, action, false));
    // The collapsed form is a menu of the same actions, so text, state and triggering stay common
    // to all three forms.
    m_collapsedMenu->addAction(action);
    updateVisibility();
    return b;
}

QToolButton* RibbonGroup::addSmallAction(QAction* action)
{
    QToolButton* b = newButton(m_full, action, false);
    smallColumn(m_full)->addWidget(b);
    // Filled even while the group has no large button and the compact form is not used, because a
    // large button added later makes it the form shown at size Small.
    smallColumn(m_compact)->addWidget(newButton(m_compact, action, false));
    m_collapsedMenu->addAction(action);
    updateVisibility();
    return b;
}

QToolButton* RibbonGroup::addDropDown(const QString& caption, const QIcon& icon)
{
    m_hasLarge = true;
    m_full.column = nullptr;
    // One menu serves the full button, the compact button and the sub-menu of the collapsed group,
    // so an entry added to it appears in all of them. The group owns it.
    auto* menu = new QMenu(QString(caption).remove(QLatin1Char('&')), this);
    connect(menu, &QMenu::aboutToShow, menu, [menu] { Ribbon::prepareMenu(menu); });
    new MenuWatcher(this, menu);
    QToolButton* b = newDropDown(m_full, caption, icon, menu, true);
    m_full.items->addWidget(b, 0, Qt::AlignTop);
    smallColumn(m_compact)->addWidget(newDropDown(m_compact, caption, icon, menu, false));
    m_collapsedMenu->addMenu(menu);
    // The menu is still empty here, so the new drop-down is hidden at once; the watcher brings it
    // back when a visible entry is added.
    updateVisibility();
    return b;
}

const RibbonGroup::Representation& RibbonGroup::shown() const
{
    // Without large buttons the compact form would save nothing, so size Small keeps the full one.
    // Collapsed is not handled here; buttons() deals with it before asking.
    return m_size == Size::Small && m_hasLarge ? m_compact : m_full;
}

QList<QToolButton*> RibbonGroup::buttons() const
{
    if (m_size == Size::Collapsed)
        return {m_collapsed};
    QList<QToolButton*> out;
    for (const auto& b : shown().buttons)
        if (!isGone(b))
            out << b.data();
    return out;
}

void RibbonGroup::updateVisibility()
{
    bool any = false;
    QIcon first;
    // The form not on screen is brought up to date as well, since setSize() only swaps the bodies
    // and does not look at the buttons again.
    for (Representation* r : {&m_full, &m_compact}) {
        for (const auto& b : r->buttons) {
            if (isGone(b))
                continue;
            bool offers = false;
            QIcon own = b->icon();
            if (b->defaultAction()) {
                offers = b->defaultAction()->isVisible();
            } else if (b->menu()) {
                // Only drop-downs have their visibility set here; buttons with an action set their
                // own in RibbonButton::follow().
                offers = Ribbon::pruneMenu(b->menu());
                b->setVisible(offers);
                // The icon now on the button may be the greyed copy, so the original is read back;
                // otherwise the collapsed group could take a greyed picture as its own.
                own = b->property(kOwnIconProperty).value<QIcon>();
                b->setIcon(offersEnabled(b->menu()) ? own : greyed(own));
            }
            if (offers && first.isNull())
                first = own;
            any = any || offers;
        }
    }
    // Collapsed, the group shows the picture of its first command.
    m_collapsed->setIcon(offersEnabled(m_collapsedMenu) ? first : greyed(first));
    setVisible(any);
    // Emitted even when nothing changed, which costs little because Ribbon::scheduleFit() merges
    // repeated signals into one fit.
    emit contentsChanged();
}

void RibbonGroup::setSize(Size size)
{
    if (size == m_size)
        return;
    m_size = size;
    const bool collapsed = size == Size::Collapsed;
    const bool compact = size == Size::Small && m_hasLarge;
    m_full.body->setVisible(!collapsed && !compact);
    m_compact.body->setVisible(compact);
    m_collapsed->setVisible(collapsed);
    m_label->setVisible(!collapsed);
}

int RibbonGroup::contentWidth(Size size) const
{
    if (size == Size::Collapsed)
        return m_collapsed->sizeHint().width();
    const QWidget* body = size == Size::Small && m_hasLarge ? m_compact.body : m_full.body;
    // The caption can be the wider part: buttons of 40 pixels over a caption of 70 need 70.
    return std::max(body->sizeHint().width(), m_label->sizeHint().width());
}

int RibbonGroup::widthAt(Size size) const
{
    // Measured from the parts, whose hints are current even on a page never shown yet
    // (the group's own layout is brought up to date only while the page is visible).
    const QMargins layoutMargins = layout()->contentsMargins();
    const QMargins margins = contentsMargins();
    // With the group's side margins of 4 and 4, and no frame or other margins, a content width of
    // 120 gives 128.
    return contentWidth(size) + layoutMargins.left() + layoutMargins.right() + margins.left() + margins.right()
           + 2 * frameWidth();
}

// --- page ------------------------------------------------------------------

RibbonPage::RibbonPage(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption)
{
    setObjectName(QStringLiteral("RibbonPage"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

RibbonGroup* RibbonPage::addGroup(const QString& caption)
{
    auto* g = new RibbonGroup(caption, this);
    // A group without a caption is named after its page when it collapses.
    if (caption.isEmpty())
        g->m_collapsed->setText(wrapCaption(m_caption));
    connect(g, &RibbonGroup::contentsChanged, this, &RibbonPage::contentsChanged);
    // The last item of the layout is the stretch that pushes the groups to the left, so each new
    // group goes just before it: the first at index 0, the second at index 1.
    m_layout->insertWidget(m_layout->count() - 1, g);
    m_groups.append(g);
    // A new group offers nothing yet, so this hides it until its first visible command arrives.
    g->updateVisibility();
    return g;
}

RibbonGroup* RibbonPage::group(const QString& caption) const
{
    for (RibbonGroup* g : m_groups)
        if (g->caption() == caption)
            return g;
    return nullptr;
}

void RibbonPage::fitTo(int width)
{
    // Buttons measure as they will be drawn (style sheet included) only once polished.
    ensurePolished();
    QList<RibbonGroup*> shown;
    // isHidden() asks whether the group itself was hidden. isVisible() would be false for each
    // group on a page behind another tab, and such pages are fitted too.
    for (RibbonGroup* g : m_groups)
        if (!g->isHidden())
            shown << g;
    // Every fit starts again from Large, whatever the groups show now, so they grow back when the
    // window widens. Take three groups of 200 large, 120 small and 60 collapsed, with page margins
    // of 4. At width 400 the total goes 604, 524, 444, 364 and stops with all three small. At
    // width 300 the second pass goes on to 304 and 244, collapsing the two on the right.
    QList<RibbonGroup::Size> sizes(shown.size(), RibbonGroup::Size::Large);
    const QMargins margens = m_layout->contentsMargins();
    const auto total = [&] {
        int t = margens.left() + margens.right();
        for (int i = 0; i < shown.size(); ++i)
            t += shown[i]->widthAt(sizes[i]);
        return t;
    };
    // Rightmost groups give way first: small buttons, then one drop-down each; a step
    // that would not make a group narrower is skipped.
    for (const RibbonGroup::Size step : {RibbonGroup::Size::Small, RibbonGroup::Size::Collapsed})
        for (int i = int(shown.size()) - 1; i >= 0 && total() > width; --i)
            if (shown[i]->widthAt(step) < shown[i]->widthAt(sizes[i]))
                sizes[i] = step;
    // The sizes are applied only once all are chosen, so measuring leaves the widgets as they were
    // and a group changes at most once per fit.
    for (int i = 0; i < shown.size(); ++i)
        shown[i]->setSize(sizes[i]);
    if (qEnvironmentVariableIsSet("KV_DEBUG_FIT") && isVisible()) {
        QStringList d;
        for (int i = 0; i < shown.size(); ++i)
            d << QStringLiteral("%1: est %2 real %3 hint %4").arg(shown[i]->caption()).arg(shown[i]->widthAt(sizes[i])).arg(shown[i]->width()).arg(shown[i]->sizeHint().width());
        qWarning() << m_caption << width << total() << d;
    }
}

// --- ribbon ----------------------------------------------------------------

Ribbon::Ribbon(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("RibbonHeader"));
    auto* hl = new QHBoxLayout(header);
    hl->setContentsMargins(4, 3, 4, 0);
    hl->setSpacing(6);

    m_appButton = new QToolButton(header);
    m_appButton->setObjectName(QStringLiteral("RibbonApplicationButton"));
    m_appButton->setText(QStringLiteral("Menu"));
    m_appButton->setIcon(makeIcon({Glyph::Star, QColor(240, 180, 40)}));
    m_appButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appMenu = new QMenu(m_appButton);
    m_appMenu->setObjectName(QStringLiteral("RibbonApplicationMenu"));
    connect(m_appMenu, &QMenu::aboutToShow, m_appMenu, [this] { prepareMenu(m_appMenu); });
    m_appButton->setMenu(m_appMenu);
    hl->addWidget(m_appButton);

    m_tabs = new QTabBar(header);
    m_tabs->setObjectName(QStringLiteral("RibbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    // No scroll arrows: where the tabs cannot all have their width, their captions are
    // shortened, and every page stays one click away.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideRight);
    hl->addWidget(m_tabs, 0, Qt::AlignBottom);

    // The caption takes only the room the tabs leave, shortened when need be.
    m_caption = new ElidedLabel(header);
    m_caption->setObjectName(QStringLiteral("RibbonCaption"));
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With the Ignored policy a long caption does not claim its full width, so it cannot squeeze
    // the tabs or widen the header.
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hl->addWidget(m_caption, 1);

    m_helpButton = new QToolButton(header);
    m_helpButton->setObjectName(QStringLiteral("RibbonHelpButton"));
    m_helpButton->setIcon(makeIcon({Glyph::Question, QColor(70, 130, 200)}));
    m_helpButton->setToolTip(QStringLiteral("Ajuda"));
    m_helpButton->setAutoRaise(true);
    m_helpButton->setIconSize(QSize(18, 18));
    connect(m_helpButton, &QToolButton::clicked, this, &Ribbon::helpRequested);
    hl->addWidget(m_helpButton);
    outer->addWidget(header);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("RibbonBody"));
    // Buttons, group caption and margins, plus room for the sideways scroll bar.
    m_stack->setFixedHeight(kGroupBodyHeight + fontMetrics().height() + 2 + 4 + 4 + 2
                            + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    outer->addWidget(m_stack);
    // The tab's index is used directly as the stack's index, so tabs and pages must be added in
    // the same order.
    connect(m_tabs, &QTabBar::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The selectors match the object names set in this code, so renaming an object loses its look.
    // In the last rule popupMode 2 is QToolButton::InstantPopup, which the drop-downs use and the
    // plain action buttons do not.
    setStyleSheet(QStringLiteral(
        "#RibbonHeader { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3b4048, stop:1 #2a2e34); }"
        "#RibbonCaption { color: #d8dde3; padding-right: 8px; }"
        "#RibbonApplicationButton { color: white; background: #2f6db5; border: 1px solid #24558d;"
        "  border-radius: 3px; padding: 3px 8px; margin-bottom: 3px; font-weight: bold; }"
        "#RibbonApplicationButton:hover { background: #3b80cf; }"
        "#RibbonApplicationButton::menu-indicator { image: none; width: 0; }"
        "#RibbonTabs::tab { color: #e6e9ed; background: transparent; padding: 4px 9px; margin-right: 1px;"
        "  border: 1px solid transparent; border-bottom: none; }"
        "#RibbonTabs::tab:hover { background: #4a5059; }"
        "#RibbonTabs::tab:selected { color: #1f2227; background: #eef0f3; border-color: #9aa1aa;"
        "  border-top-left-radius: 3px; border-top-right-radius: 3px; }"
        "#RibbonBody { background: #eef0f3; border-bottom: 1px solid #9aa1aa; }"
        "#RibbonPage { background: #eef0f3; }"
        "#RibbonGroup { border-right: 1px solid #c4c9cf; background: transparent; }"
        "#RibbonGroupCaption { color: #5b636d; }"
        "#RibbonBody QToolButton { color: #1f2227; border: 1px solid transparent; border-radius: 2px; padding: 1px 3px; }"
        "#RibbonBody QToolButton:hover { background: #dce8f6; border-color: #9fc0e6; }"
        "#RibbonBody QToolButton:pressed { background: #c4daf2; }"
        "#RibbonBody QToolButton:disabled { color: #8d949c; }"
        // A drop-down keeps room at its right for its arrow, clear of the caption.
        "#RibbonBody QToolButton[popupMode=\"2\"] { padding-right: 12px; }"));
}

void Ribbon::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitPages();
}

void Ribbon::scheduleFit()
{
    if (m_fitPending)
        return;
    // Filling a group with ten actions emits at least ten signals, but the flag lets only the
    // first start a timer, so one fit follows. It is cleared before fitting, so that a change made
    // during the fit can schedule another.
    m_fitPending = true;
    QTimer::singleShot(0, this, [this] {
        m_fitPending = false;
        fitPages();
    });
}

void Ribbon::fitPages()
{
    // Before the first layout there may be no width to fit to; the resize that brings one calls
    // this again.
    const int width = m_stack->contentsRect().width();
    if (width <= 0)
        return;
    // Pages behind other tabs are fitted as well, so switching tabs shows a page already in its
    // right size.
    for (RibbonPage* p : m_pages)
        p->fitTo(width);
}

void Ribbon::prepareMenu(QMenu* menu)
{
    pruneMenu(menu);
    // The hints say what each entry does, and why an entry cannot be chosen yet.
    menu->setToolTipsVisible(true);
    // Tool tips are a setting of each single menu, so the sub-menus have to be visited too.
    for (QAction* a : menu->actions())
        if (a->menu())
            prepareMenu(a->menu());
}

RibbonPage* Ribbon::addPage(const QString& caption)
{
    // A page wider than the window scrolls sideways instead of squeezing its buttons.
    auto* area = new QScrollArea(m_stack);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Created without a parent because setWidget hands the page over to the scroll area, which
    // then owns it.
    auto* p = new RibbonPage(caption);
    area->setWidget(p);
    // The page enters the stack before its tab is added, because adding the first tab emits
    // currentChanged and the stack must already have that index.
    m_stack->addWidget(area);
    connect(p, &RibbonPage::contentsChanged, this, &Ribbon::scheduleFit);

    m_pages.append(p);
    m_tabs->addTab(caption);
    return p;
}

RibbonPage* Ribbon::page(const QString& caption) const
{
    for (RibbonPage* p : m_pages)
        if (p->caption() == caption)
            return p;
    return nullptr;
}

void Ribbon::setCurrentPage(int index)
{
    // The tab bar holds the current index and the stack follows through its signal, so the two
    // cannot be set apart from here.
    m_tabs->setCurrentIndex(index);
}

int Ribbon::currentPage() const
{
    return m_tabs->currentIndex();
}

QString Ribbon::pageCaption(int index) const
{
    return m_tabs->tabText(index);
}

void Ribbon::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

QString Ribbon::caption() const
{
    return m_caption->text();
}

QList<QToolButton*> Ribbon::buttonsFor(const QAction* action) const
{
    QList<QToolButton*> out;
    // Only the form each group shows now is searched. A collapsed group offers just its drop-down,
    // which has no default action, so its commands are found through dropDownMenusFor() instead.
    for (RibbonPage* p : m_pages)
        for (RibbonGroup* g : p->groups())
            for (QToolButton* b : g->buttons())
                if (b->defaultAction() == action && !b->isHidden())
                    out << b;
    return out;
}

QList<QMenu*> Ribbon::dropDownMenusFor(const QAction* action) const
{
    QList<QMenu*> out;
    // The recursion goes through a std::function because a lambda cannot name itself. The result
    // holds the menu that directly contains the action, so an entry inside a sub-menu gives the
    // sub-menu, not the drop-down above it.
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a == action && a->isVisible())
                out << m;
            if (a->menu())
                walk(a->menu());
        }
    };
    for (RibbonPage* p : m_pages)
        for (RibbonGroup* g : p->groups())
            for (QToolButton* b : g->buttons())
                if (!b->defaultAction() && b->menu())
                    walk(b->menu());
    return out;
}

bool Ribbon::pruneMenu(QMenu* menu)
{
    // Separators do not count, so a menu with nothing but separators offers nothing and its entry
    // or button is hidden.
    bool any = false;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (QMenu* sub = a->menu()) {
            // Called before the result is combined, so each sub-menu is pruned even when an
            // earlier entry has already settled the answer.
            const bool offers = pruneMenu(sub);
            // Written only on a real difference: a change of visibility raises ActionChanged,
            // which a MenuWatcher answers by pruning again, and the second pass then finds nothing
            // left to change.
            if (a->isVisible() != offers)
                a->setVisible(offers);
            any = any || offers;
        } else {
            any = any || a->isVisible();
        }
    }
    return any;
}

QList<QAction*> Ribbon::menuActions(const QMenu* menu)
{
    // Flattens the menu in display order: Novo, Exportar with CSV and PDF inside, a separator and
    // Sair give Novo, CSV, PDF, Sair. Hidden and disabled entries are included, so callers must
    // filter them.
    QList<QAction*> out;
    for (QAction* a : menu->actions()) {
        if (a->menu())
            out << menuActions(a->menu());
        else if (!a->isSeparator())
            out << a;
    }
    return out;
}

} // namespace platform::ui
