// Windows that use the screen, on two offscreen screens of common laptops (1280×720, the
// primary, and 1366×768 beside it): the main window opens maximised, keeps its geometry in
// the user's settings and takes it back clamped to the screen; the employee record opens
// maximised with a normal size of at least 1200×640 where the screen has it, its tab rows
// whole.
#include "support/Colaboradores.h"

#include "core/base/uJanela.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Mensagem.h"
#include "shell/uGeometriaJanela.h"
#include "shell/ufrmPrincipal.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <optional>

using platform::ui::MensagemScript;

namespace {

QList<QScreen*> telas()
{
    return QGuiApplication::screens();
}

std::string texto(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

void esqueceGeometria()
{
    platform::sys::Settings::remove(QStringLiteral("window/main_geometry"));
    platform::sys::Settings::remove(QStringLiteral("window/main_maximized"));
}

} // namespace

TEST(JanelaPrincipal, AsTelasDoTesteSaoAsDeDoisNotebooksComuns)
{
    ASSERT_EQ(telas().size(), 2);
    EXPECT_EQ(telas()[0]->geometry(), QRect(0, 0, 1280, 720));
    EXPECT_EQ(telas()[1]->geometry(), QRect(1280, 0, 1366, 768));
    EXPECT_EQ(QGuiApplication::primaryScreen(), telas()[0]);
}

// What was kept is taken back as it was when it fits; larger, it shrinks to the area; off
// the screen (another monitor then, or a larger screen), it is brought inside; nothing kept
// (or something unreadable) opens maximised, the window keeping its own normal size.
TEST(JanelaPrincipal, AGeometriaGuardadaVoltaPresaATelaEmQueAbre)
{
    ASSERT_EQ(telas().size(), 2);
    for (QScreen* tela : telas()) {
        const QRect area = tela->availableGeometry();
        SCOPED_TRACE(texto(area));
        const QPoint o = area.topLeft();
        const struct {
            const char* caso;
            std::optional<GeometriaJanela> guardada;
            GeometriaJanela esperada;
        } casos[] = {
            {"nothing kept", std::nullopt, {QRect(), true}},
            {"unreadable", GeometriaJanela{QRect(), false}, {QRect(), true}},
            {"fits", GeometriaJanela{QRect(o + QPoint(100, 50), QSize(900, 500)), false},
             {QRect(o + QPoint(100, 50), QSize(900, 500)), false}},
            {"kept maximised", GeometriaJanela{QRect(o + QPoint(10, 10), QSize(800, 600)), true},
             {QRect(o + QPoint(10, 10), QSize(800, 600)), true}},
            {"larger than the screen", GeometriaJanela{QRect(o + QPoint(-30, -20), QSize(1920, 1080)), false}, {area, false}},
            {"off to the right and below", GeometriaJanela{QRect(o + QPoint(3000, 2000), QSize(1000, 600)), false},
             {QRect(QPoint(area.right() - 999, area.bottom() - 599), QSize(1000, 600)), false}},
            {"off to the left and above", GeometriaJanela{QRect(o + QPoint(-4000, -900), QSize(1000, 600)), false},
             {QRect(o, QSize(1000, 600)), false}},
        };
        for (const auto& c : casos) {
            const GeometriaJanela g = GeometriaAoAbrir(area, c.guardada);
            EXPECT_EQ(g.normal, c.esperada.normal) << c.caso << ": " << texto(g.normal);
            EXPECT_EQ(g.maximizada, c.esperada.maximizada) << c.caso;
            EXPECT_TRUE(!g.normal.isValid() || area.contains(g.normal)) << c.caso;
        }
    }
}

// A window placed by the kept geometry, on either screen: maximised it covers that screen's
// area and no more; restored it is where it was kept, inside the screen.
TEST(JanelaPrincipal, NaTelaAJanelaMaximizadaCobreAAreaEARestauradaFicaDentro)
{
    ASSERT_EQ(telas().size(), 2);
    for (QScreen* tela : telas()) {
        const QRect area = tela->availableGeometry();
        SCOPED_TRACE(texto(area));
        for (const bool maximizada : {true, false}) {
            esqueceGeometria();
            GuardaGeometria({QRect(area.topLeft() + QPoint(40, 30), QSize(2500, 1600)), maximizada});
            QMainWindow janela;
            janela.setScreen(tela);
            AplicaGeometriaGuardada(&janela);
            janela.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
            EXPECT_EQ(janela.screen(), tela);
            EXPECT_EQ(janela.isMaximized(), maximizada);
            QCoreApplication::processEvents();
            EXPECT_TRUE(area.contains(janela.frameGeometry())) << texto(janela.frameGeometry());
            if (maximizada) {
                EXPECT_EQ(janela.frameGeometry(), area) << texto(janela.frameGeometry());
            } else {
                // As large as the screen lets it be, the frame included.
                EXPECT_EQ(janela.frameGeometry().size(), area.size()) << texto(janela.frameGeometry());
            }
        }
    }
    esqueceGeometria();
}

namespace {

class PrincipalSemLogin : public TfrmPrincipal {
protected:
    bool ExecutaLogin() override { return false; }
};

class JanelasTest : public kvtest::ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        esqueceGeometria();
    }
    void TearDown() override
    {
        esqueceGeometria();
        ColaboradoresTest::TearDown();
    }
};

} // namespace

// The main window opens maximised the first time; what the user leaves at closing is how it
// opens the next time, clamped to the screen.
TEST_F(JanelasTest, AJanelaPrincipalAbreMaximizadaEGuardaSuaGeometria)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    {
        PrincipalSemLogin w;
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        w.setWindowState(Qt::WindowNoState);
        w.setGeometry(QRect(120, 60, 900, 560));
        MensagemScript script;
        script.responde(true);   // "Tem certeza que deseja sair?"
        EXPECT_TRUE(w.close());
    }
    const std::optional<GeometriaJanela> guardada = GeometriaGuardada();
    ASSERT_TRUE(guardada.has_value());
    EXPECT_EQ(guardada->normal, QRect(120, 60, 900, 560));
    EXPECT_FALSE(guardada->maximizada);
    {
        PrincipalSemLogin w;
        EXPECT_FALSE(w.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w.geometry(), QRect(120, 60, 900, 560));
        // Staying (the question answered no) keeps nothing.
        w.setGeometry(QRect(0, 0, 700, 500));
        MensagemScript script;
        EXPECT_FALSE(w.close());
        EXPECT_EQ(GeometriaGuardada()->normal, QRect(120, 60, 900, 560));
    }
    // Kept on a larger screen: it comes back inside this one.
    GuardaGeometria({QRect(400, 300, 1600, 1000), false});
    PrincipalSemLogin w;
    EXPECT_EQ(w.geometry(), area);
}

// The employee record opens maximised on the 1280×720 screen with every tab of its page
// rows in sight, and restored it keeps 1200×640 (on the smaller screen, all of it).
TEST_F(JanelasTest, AFichaDoColaboradorAbreMaximizadaComAsAbasInteiras)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QPointer<TfrmColaboradores> form = new TfrmColaboradores();
    EXPECT_GE(form->width(), std::min(1200, area.width()));
    EXPECT_GE(form->height(), std::min(640, area.height()));
    EXPECT_TRUE(area.contains(form->geometry())) << texto(form->geometry());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_TRUE(form->isMaximized());
    EXPECT_TRUE(area.contains(form->frameGeometry())) << texto(form->frameGeometry());
    const QList<QTabWidget*> abas = form->findChildren<QTabWidget*>();
    ASSERT_FALSE(abas.isEmpty());
    // Every page of every tab row shown in turn: each row shows all its tabs whole.
    for (QTabWidget* linha : abas) {
        for (int i = 0; i < linha->count(); ++i) {
            if (!linha->isTabVisible(i))
                continue;
            linha->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
    }
    for (QTabWidget* linha : abas) {
        QTabBar* barra = linha->tabBar();
        if (!barra->isVisibleTo(form))
            continue;
        SCOPED_TRACE(linha->objectName().toStdString());
        int direita = 0;
        for (int i = 0; i < barra->count(); ++i)
            if (barra->isTabVisible(i))
                direita = std::max(direita, barra->tabRect(i).right());
        EXPECT_LE(direita, barra->width()) << "tabs of " << linha->objectName().toStdString() << " cut";
        for (const QToolButton* seta : barra->findChildren<QToolButton*>())
            EXPECT_FALSE(seta->isVisible()) << "scroll buttons on " << linha->objectName().toStdString();
    }
    form->cdsPadrao.cancelUpdates();
    delete form.data();
}
