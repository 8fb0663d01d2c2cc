#include "platform/ui/style/Estilo.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/widgets/Ribbon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSet>
#include <QStyle>
#include <QSignalSpy>
#include <QTest>

using namespace platform::ui;

namespace {

// A ribbon with one page of two groups, a drop-down with a sub-menu, and the same
// actions repeated in the application menu, as the main window builds it.
class RibbonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ribbon = std::make_unique<Ribbon>();
        ribbon->resize(1000, 130);
        for (const char* name : {"actA", "actB", "actC", "actD", "actE", "actF", "actG"}) {
            auto* a = new QAction(QString::fromLatin1(name).mid(3), ribbon.get());
            a->setObjectName(QString::fromLatin1(name));
            a->setIcon(makeIcon({Glyph::Person, Qt::blue}));
            acts[QString::fromLatin1(name)] = a;
        }
        page = ribbon->addPage(QStringLiteral("Cadastro"));
        principal = page->addGroup(QStringLiteral("Principal"));
        principal->addLargeAction(acts["actA"]);
        outros = page->addGroup(QStringLiteral("Outros"));
        for (const char* n : {"actB", "actC", "actD", "actE"})
            outros->addSmallAction(acts[QString::fromLatin1(n)]);
        relatorios = ribbon->addPage(QStringLiteral("Relatórios"))->addGroup(QString());
        dropDown = relatorios->addDropDown(QStringLiteral("Estoque"), QIcon());
        dropDown->menu()->addAction(acts["actF"]);
        QMenu* sub = dropDown->menu()->addMenu(QStringLiteral("Contato"));
        sub->addAction(acts["actG"]);

        QMenu* cadastro = ribbon->applicationMenu()->addMenu(QStringLiteral("Cadastro"));
        for (const char* n : {"actA", "actB"})
            cadastro->addAction(acts[QString::fromLatin1(n)]);
        QMenu* rel = ribbon->applicationMenu()->addMenu(QStringLiteral("Relatórios"));
        rel->addMenu(QStringLiteral("Estoque"))->addAction(acts["actF"]);
        ribbon->show();
    }

    std::unique_ptr<Ribbon> ribbon;
    QMap<QString, QAction*> acts;
    RibbonPage* page = nullptr;
    RibbonGroup* principal = nullptr;
    RibbonGroup* outros = nullptr;
    RibbonGroup* relatorios = nullptr;
    QToolButton* dropDown = nullptr;
};

TEST_F(RibbonTest, LaysOutLargeButtonsAndColumnsOfThreeSmallOnes)
{
    ASSERT_EQ(ribbon->pageCount(), 2);
    EXPECT_EQ(ribbon->pageCaption(1), QStringLiteral("Relatórios"));
    QToolButton* large = ribbon->buttonsFor(acts["actA"]).value(0);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(large->iconSize(), QSize(32, 32));

    QToolButton* b = ribbon->buttonsFor(acts["actB"]).value(0);
    QToolButton* d = ribbon->buttonsFor(acts["actD"]).value(0);
    QToolButton* e = ribbon->buttonsFor(acts["actE"]).value(0);
    ASSERT_TRUE(b && d && e);
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(b->iconSize(), QSize(16, 16));
    EXPECT_EQ(b->x(), d->x());  // first column holds three
    EXPECT_GT(d->y(), b->y());
    EXPECT_GT(e->x(), b->x());  // the fourth starts a new column
    EXPECT_EQ(e->y(), b->y());
}

TEST_F(RibbonTest, ButtonsRunTheirActionsAndTabsSwitchPages)
{
    QSignalSpy triggered(acts["actC"], &QAction::triggered);
    QTest::mouseClick(ribbon->buttonsFor(acts["actC"]).value(0), Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);

    QSignalSpy help(ribbon.get(), &Ribbon::helpRequested);
    QTest::mouseClick(ribbon->helpButton(), Qt::LeftButton);
    EXPECT_EQ(help.count(), 1);

    ribbon->setCurrentPage(1);
    EXPECT_TRUE(dropDown->isVisible());
    EXPECT_FALSE(principal->isVisible());
}

TEST_F(RibbonTest, DestroyingAnActionRemovesItEverywhere)
{
    delete acts.take("actA");
    delete acts.take("actF");

    EXPECT_FALSE(principal->isVisibleTo(ribbon.get())) << "a group left empty disappears";
    const QList<QAction*> inMenu = Ribbon::menuActions(ribbon->applicationMenu());
    for (QAction* a : inMenu)
        EXPECT_NE(a->text(), QStringLiteral("A"));
    EXPECT_EQ(inMenu.size(), 1); // only actB remains in the application menu
    EXPECT_EQ(Ribbon::menuActions(dropDown->menu()).size(), 1);

    // The application menu's "Relatórios" entry has nothing left and is pruned.
    EXPECT_FALSE(Ribbon::pruneMenu(ribbon->applicationMenu()->actions().at(1)->menu()));
    EXPECT_TRUE(Ribbon::pruneMenu(ribbon->applicationMenu()));

    delete acts.take("actG");
    EXPECT_FALSE(dropDown->isVisibleTo(ribbon.get())) << "a drop-down without entries disappears";
    EXPECT_FALSE(relatorios->isVisibleTo(ribbon.get()));
    EXPECT_TRUE(outros->isVisibleTo(ribbon.get()));
}

TEST_F(RibbonTest, HiddenActionsHideTheirButtonsUntilShownAgain)
{
    acts["actB"]->setVisible(false);
    EXPECT_TRUE(ribbon->buttonsFor(acts["actB"]).isEmpty());
    acts["actB"]->setVisible(true);
    EXPECT_EQ(ribbon->buttonsFor(acts["actB"]).size(), 1);

    for (const char* n : {"actB", "actC", "actD", "actE"})
        acts[QString::fromLatin1(n)]->setVisible(false);
    EXPECT_FALSE(outros->isVisibleTo(ribbon.get()));
}

TEST_F(RibbonTest, ADropDownWithNothingToChooseLooksSoButStillOpens)
{
    const auto imagem = [](const QIcon& icon, QIcon::Mode modo) { return icon.pixmap(32, modo).toImage(); };
    const QIcon proprio = makeIcon({Glyph::Box, QColor(0xd35400)});
    QToolButton* b = relatorios->addDropDown(QStringLiteral("Materiais"), proprio);
    b->menu()->addAction(acts["actA"]);
    acts["actA"]->setEnabled(false);
    EXPECT_EQ(imagem(b->icon(), QIcon::Normal), imagem(proprio, QIcon::Disabled));
    EXPECT_TRUE(b->isEnabled()) << "its entries' hints stay reachable";
    acts["actA"]->setEnabled(true);
    EXPECT_EQ(imagem(b->icon(), QIcon::Normal), imagem(proprio, QIcon::Normal));
}

TEST_F(RibbonTest, LongCaptionsOfLargeButtonsWrapOntoTwoLines)
{
    acts["actA"]->setText(QStringLiteral("Gestão da Medicina Ocupacional"));
    EXPECT_EQ(ribbon->buttonsFor(acts["actA"]).value(0)->text(), QStringLiteral("Gestão da Medicina\nOcupacional"));
    acts["actA"]->setText(QStringLiteral("&Feriados"));
    EXPECT_EQ(ribbon->buttonsFor(acts["actA"]).value(0)->text(), QStringLiteral("Feriados"));
}

// Three groups of three large buttons on a page of their own: the ribbon narrows and
// widens around them.
class RibbonFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ribbon = std::make_unique<Ribbon>();
        page = ribbon->addPage(QStringLiteral("Gestão"));
        for (const char* g : {"Principal", "Financeiro", "Outros"}) {
            RibbonGroup* group = page->addGroup(QString::fromLatin1(g));
            for (int i = 1; i <= 3; ++i) {
                auto* a = new QAction(QStringLiteral("%1 comando número %2").arg(QString::fromLatin1(g)).arg(i), ribbon.get());
                a->setIcon(makeIcon({Glyph::Chart, Qt::darkGreen}));
                group->addLargeAction(a);
                actions << a;
            }
            groups << group;
        }
        ribbon->show();
        largeWidth = 4; // page margins
        for (RibbonGroup* g : groups)
            largeWidth += g->widthAt(RibbonGroup::Size::Large);
    }

    void widthIs(int width)
    {
        ribbon->resize(width, 130);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    QList<RibbonGroup::Size> sizes() const
    {
        QList<RibbonGroup::Size> out;
        for (RibbonGroup* g : groups)
            out << g->size();
        return out;
    }

    // Every action the page offers on visible buttons or in their menus.
    QSet<QAction*> offered() const
    {
        QSet<QAction*> out;
        for (RibbonGroup* g : groups)
            for (QToolButton* b : g->buttons()) {
                if (!b->isVisible())
                    continue;
                if (b->defaultAction())
                    out.insert(b->defaultAction());
                else if (b->menu())
                    for (QAction* a : Ribbon::menuActions(b->menu()))
                        out.insert(a);
            }
        return out;
    }

    std::unique_ptr<Ribbon> ribbon;
    RibbonPage* page = nullptr;
    QList<RibbonGroup*> groups;
    QList<QAction*> actions;
    int largeWidth = 0;
};

using Size = RibbonGroup::Size;

TEST_F(RibbonFitTest, GroupsGiveWayFromTheRightAndComeBackAsTheWidthAllows)
{
    widthIs(largeWidth + 20);
    EXPECT_EQ(sizes(), (QList<Size>{Size::Large, Size::Large, Size::Large}));

    // A little short: the rightmost group's large buttons become small ones.
    widthIs(largeWidth - 10);
    EXPECT_EQ(sizes(), (QList<Size>{Size::Large, Size::Large, Size::Small}));
    const QList<QToolButton*> small = groups[2]->buttons();
    ASSERT_EQ(small.size(), 3);
    for (QToolButton* b : small)
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(small[1]->x(), small[0]->x()); // stacked in one column
    EXPECT_GT(small[1]->y(), small[0]->y());

    // Far too narrow: every group is one drop-down listing its commands in order.
    widthIs(150);
    EXPECT_EQ(sizes(), (QList<Size>{Size::Collapsed, Size::Collapsed, Size::Collapsed}));
    QToolButton* outros = groups[2]->buttons().value(0);
    ASSERT_TRUE(outros && outros->menu());
    EXPECT_EQ(outros->text(), QStringLiteral("Outros"));
    EXPECT_EQ(Ribbon::menuActions(outros->menu()), actions.mid(6));
    EXPECT_EQ(offered(), QSet<QAction*>(actions.begin(), actions.end()));

    widthIs(largeWidth + 20);
    EXPECT_EQ(sizes(), (QList<Size>{Size::Large, Size::Large, Size::Large}));
    for (QToolButton* b : groups[2]->buttons())
        EXPECT_TRUE(b->isVisible() && b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon);
}

TEST_F(RibbonFitTest, ACommandTakenAwayMakesRoomAgain)
{
    widthIs(largeWidth - 10);
    ASSERT_EQ(groups[2]->size(), Size::Small);
    delete actions.takeLast();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(sizes(), (QList<Size>{Size::Large, Size::Large, Size::Large}));
    EXPECT_EQ(offered(), QSet<QAction*>(actions.begin(), actions.end()));
}

// The program's look for one test, and the default look back afterwards.
class ComOEstiloDoPrograma {
public:
    ComOEstiloDoPrograma() { EXPECT_TRUE(aplicaEstilo(QStringLiteral("Smokey Quartz Kamri"))); }
    ~ComOEstiloDoPrograma()
    {
        QApplication::setStyle(m_estilo);
        QApplication::setPalette(m_paleta);
    }

private:
    QString m_estilo = QApplication::style()->name();
    QPalette m_paleta = QApplication::palette();
};

TEST(RibbonMenus, DisabledEntriesAreDrawnInTheDisabledColourOnly)
{
    // On the program's dark palette a light "etched" shadow under disabled text shows as
    // a white smear; a disabled entry is drawn in the disabled text colour alone.
    ComOEstiloDoPrograma estilo;
    Ribbon ribbon;
    QToolButton* estoque = ribbon.addPage(QStringLiteral("Relatórios"))->addGroup(QString())->addDropDown(QStringLiteral("Estoque"), QIcon());
    QAction* movimentacao = estoque->menu()->addAction(QStringLiteral("Movimentação de Estoque"));
    movimentacao->setEnabled(false);
    QMenu* menu = estoque->menu();
    menu->adjustSize();
    const QImage imagem = menu->grab().toImage();
    const QRect entrada = menu->actionGeometry(movimentacao);
    ASSERT_FALSE(entrada.isEmpty());
    const QColor desabilitado = paletaSmokeyQuartz().color(QPalette::Disabled, QPalette::Text);
    int texto = 0, claros = 0;
    for (int y = entrada.top(); y <= entrada.bottom(); ++y)
        for (int x = entrada.left(); x <= entrada.right(); ++x) {
            const QColor c = imagem.pixelColor(x, y);
            texto += std::abs(c.lightness() - desabilitado.lightness()) < 12;
            claros += c.lightness() > desabilitado.lightness() + 40;
        }
    EXPECT_GT(texto, 20) << "the entry's text is drawn";
    EXPECT_EQ(claros, 0) << "no light shadow around it";
}

TEST(IconSet, DrawsEveryIconAtBothSizes)
{
    IconSet small(16), large(32);
    for (auto g : {Glyph::Person, Glyph::Gear, Glyph::Calendar}) {
        small.add({g, QColor(200, 80, 40), Glyph::Plus, QColor(40, 160, 60)});
        large.add({g, QColor(200, 80, 40)});
    }
    ASSERT_EQ(small.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(small.pixmap(i).size(), QSize(16, 16));
        EXPECT_EQ(large.pixmap(i).size(), QSize(32, 32));
        const QImage img = large.pixmap(i).toImage();
        int painted = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                painted += qAlpha(img.pixel(x, y)) > 0;
        EXPECT_GT(painted, 100) << "icon " << i << " is drawn";
    }
    EXPECT_TRUE(small.icon(7).isNull());
}

} // namespace
