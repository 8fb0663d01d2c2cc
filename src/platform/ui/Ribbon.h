#pragma once
// A ribbon: a row of page tabs with an application-menu button at the left and a help
// button at the right; each page holds captioned groups of large buttons (icon over
// text), columns of up to three small buttons (icon beside text) and drop-down buttons.
//
// Buttons show QActions. An action that is hidden hides its buttons; an action that is
// destroyed removes its buttons and its menu entries everywhere (ribbon, drop-downs,
// application menu), and groups, drop-downs and sub-menus left empty disappear too.
#include <QFrame>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QToolButton>

class QTabBar;
class QStackedWidget;
class QLabel;
class QHBoxLayout;
class QVBoxLayout;

namespace platform::ui {

class Ribbon;

class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    RibbonGroup(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    // A large button: icon over text, the height of the group.
    QToolButton* addLargeAction(QAction* action);
    // A small button: icon beside text, stacked three to a column.
    QToolButton* addSmallAction(QAction* action);
    // A large button that opens a menu; fill the returned button's menu() (sub-menus allowed).
    QToolButton* addDropDown(const QString& caption, const QIcon& icon);

    QList<QToolButton*> buttons() const;
    // Shows the group only while it has something to offer.
    void updateVisibility();

private:
    QToolButton* newButton(QAction* action, bool large);
    QVBoxLayout* smallColumn();

    QString m_caption;
    QHBoxLayout* m_items = nullptr;
    QVBoxLayout* m_column = nullptr; // column being filled with small buttons
    int m_columnCount = 0;
    QList<QPointer<QToolButton>> m_buttons;
};

class RibbonPage : public QWidget {
    Q_OBJECT
public:
    RibbonPage(const QString& caption, QWidget* parent = nullptr);
    QString caption() const { return m_caption; }
    RibbonGroup* addGroup(const QString& caption);
    QList<RibbonGroup*> groups() const { return m_groups; }
    RibbonGroup* group(const QString& caption) const;

private:
    QString m_caption;
    QHBoxLayout* m_layout = nullptr;
    QList<RibbonGroup*> m_groups;
};

class Ribbon : public QFrame {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent = nullptr);

    RibbonPage* addPage(const QString& caption);
    int pageCount() const { return int(m_pages.size()); }
    RibbonPage* page(int index) const { return m_pages.value(index); }
    RibbonPage* page(const QString& caption) const;
    void setCurrentPage(int index);
    int currentPage() const;
    QString pageCaption(int index) const;

    // The menu of the application button; add actions and sub-menus to it.
    QMenu* applicationMenu() const { return m_appMenu; }
    QToolButton* applicationButton() const { return m_appButton; }
    QToolButton* helpButton() const { return m_helpButton; }

    void setCaption(const QString& caption);
    QString caption() const;

    // Visible ribbon buttons that run the action (drop-down entries not included).
    QList<QToolButton*> buttonsFor(const QAction* action) const;
    // Menus of drop-down buttons that list the action (sub-menus included).
    QList<QMenu*> dropDownMenusFor(const QAction* action) const;

    // Hides the entries of sub-menus that have nothing visible left (recursively);
    // answers whether the menu itself still shows anything.
    static bool pruneMenu(QMenu* menu);
    // Every action a menu offers, its sub-menus included (sub-menu entries themselves excluded).
    static QList<QAction*> menuActions(const QMenu* menu);

signals:
    void helpRequested();

private:
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_caption = nullptr;
    QToolButton* m_appButton = nullptr;
    QToolButton* m_helpButton = nullptr;
    QMenu* m_appMenu = nullptr;
    QList<RibbonPage*> m_pages;
};

} // namespace platform::ui
