#pragma once
// A ribbon: a row of page tabs with an application-menu button at the left and a help
// button at the right; each page holds captioned groups of large buttons (icon over
// text), columns of up to three small buttons (icon beside text) and drop-down buttons.
//
// Pages fit the window's width as ribbons do: when a page is too wide, its groups, the
// rightmost first, show their large buttons as small ones; when that is not enough, a
// group becomes one drop-down button that lists its commands. The page tabs keep their
// full captions before the ribbon's caption does. Re-done whenever the width or the
// commands on offer change.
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

class ElidedLabel;
class Ribbon;

class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    // How the group shows its commands: as laid out, with large buttons made small
    // (three to a column), or as one drop-down listing them.
    enum class Size { Large, Small, Collapsed };

    RibbonGroup(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    // A large button: icon over text, the height of the group.
    QToolButton* addLargeAction(QAction* action);
    // A small button: icon beside text, stacked three to a column.
    QToolButton* addSmallAction(QAction* action);
    // A large button that opens a menu; fill the returned button's menu() (sub-menus allowed).
    QToolButton* addDropDown(const QString& caption, const QIcon& icon);

    // The buttons the group shows at its present size (the one drop-down when collapsed).
    QList<QToolButton*> buttons() const;
    // Shows the group only while it has something to offer.
    void updateVisibility();

    Size size() const { return m_size; }
    void setSize(Size size);
    // The width the group takes at a size, with what it offers now.
    int widthAt(Size size) const;

signals:
    // What the group offers changed (a command hidden, shown or gone).
    void contentsChanged();

private:
    friend class RibbonPage;
    struct Representation {
        QWidget* body = nullptr;
        QHBoxLayout* items = nullptr;
        QVBoxLayout* column = nullptr; // column being filled with small buttons
        int columnCount = 0;
        QList<QPointer<QToolButton>> buttons;
    };

    QToolButton* newButton(Representation& r, QAction* action, bool large);
    QToolButton* newDropDown(Representation& r, const QString& caption, const QIcon& icon, QMenu* menu, bool large);
    static QVBoxLayout* smallColumn(Representation& r);
    static Representation makeRepresentation(QWidget* parent);
    int contentWidth(Size size) const;
    const Representation& shown() const;

    QString m_caption;
    QLabel* m_label = nullptr;
    Representation m_full;    // as laid out
    Representation m_compact; // every command as a small button
    QToolButton* m_collapsed = nullptr;
    QMenu* m_collapsedMenu = nullptr;
    bool m_hasLarge = false;
    Size m_size = Size::Large;
};

class RibbonPage : public QWidget {
    Q_OBJECT
public:
    RibbonPage(const QString& caption, QWidget* parent = nullptr);
    QString caption() const { return m_caption; }
    RibbonGroup* addGroup(const QString& caption);
    QList<RibbonGroup*> groups() const { return m_groups; }
    RibbonGroup* group(const QString& caption) const;

    // Chooses the size of each group so that the page fits the width, if it can.
    void fitTo(int width);

signals:
    void contentsChanged();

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class RibbonGroup;
    // Fits every page to the present width (deferred while the commands are changing).
    void fitPages();
    void scheduleFit();
    // Before a menu opens: empty sub-menus hidden, hints shown.
    static void prepareMenu(QMenu* menu);

    bool m_fitPending = false;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    ElidedLabel* m_caption = nullptr;
    QToolButton* m_appButton = nullptr;
    QToolButton* m_helpButton = nullptr;
    QMenu* m_appMenu = nullptr;
    QList<RibbonPage*> m_pages;
};

} // namespace platform::ui
