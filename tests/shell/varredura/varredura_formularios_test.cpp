// The form sweep. Every command the ribbon enables opens its form from the main window, in
// the real event loop, on a 1280×720 screen: the form must fit the screen and close with
// its close button and with Esc, showing no message on the way. The dialogs those forms
// open without further input are swept the same way.
//
// A form joins by being registered (core/uRegistro.h): the commands come from the shell's
// table and the registry. A dialog joins by one row of DialogosVarridos() below: the
// command whose form opens it, the button or action clicked there, and what its closing
// asks, if anything.
#include "support/AcessoLogin.h"
#include "support/NomeDoCaso.h"
#include "support/Paginas.h"
#include "EmpresaVarrida.h"

#include "core/uRegistro.h"
#include "core/udm.h"
#include "hosted/CriaExamesPadrao.h"
#include "hosted/Pc_CadastroEmpresa.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "shell/Comandos.h"
#include "shell/ufrmPrincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTimer>

using platform::ui::MensagemScript;

namespace {

// The screen swept, and what a desktop takes of it: the offscreen platform draws no title
// bar, a real one does (about 30 pixels).
constexpr QSize kTela(1280, 720);
constexpr int kBarraTitulo = 30;

// A dialog some form opens without further input.
struct DialogoVarrido {
    const char* nome;    // the case's name: letters and digits
    const char* comando; // the command whose form opens it
    // What the user clicks there: the object name of a button or action, after showing
    // the page named (a tab's object name) when there is one.
    const char* abre;
    const char* pagina = nullptr;
    // Its close button's object name when it is not captioned "Fechar", "Sair", "Cancelar"
    // or "Voltar".
    const char* fechar = nullptr;
    // The start of the question its Part has it ask on opening or closing, and the answer
    // given (Sim closes it).
    const char* pergunta = nullptr;
    bool resposta = true;
};

// Failures name the dialog, not its bytes.
void PrintTo(const DialogoVarrido& d, std::ostream* os)
{
    *os << d.nome;
}

std::vector<DialogoVarrido> DialogosVarridos()
{
    return {
        {"FeriadoDuplicar", "actFeriado", "actDuplicar"},
        {"FeriadoClassificar", "actFeriado", "actClassificar"},
        {"CalendarioFeriados", "actCalendario", "btnFeriados"},
        {"CalendarioFilial", "actCalendario", "btnFilial"},
        {"EmpresaRelatorio", "actDadosEmpresa", "btnRelatorioTeste"},
        {"EmpresaEnviarEmail", "actDadosEmpresa", "btnEnviarEmail"},
        {"EmpresaFilialNova", "actEmpresaFilial", "actNovo", nullptr, nullptr, "Deseja importar as informações iguais a da matriz?", false},
        {"FolhaEspelho", "actFolhaPagamento", "btnEspelho"},
        {"FolhaLancamentos", "actFolhaPagamento", "btnGerenciarLancamentos"},
        {"FolhaHolerite", "actFolhaPagamento", "btnRelatorioHolerite"},
        {"OcorrenciasTipos", "actGestaoOcorrências", "actGerenciarTipo"},
        {"OcupacionalInserir", "actGestaoMedicinaOcupacional", "btnInserir", "tabExames", nullptr, "Tem certez que deseja cancelar?"},
        {"OcupacionalAlteraData", "actGestaoMedicinaOcupacional", "btnProrrogar", "tabExames"},
        {"TreinamentoArquivos", "actTreinamento", "actGerenciarArquivos"},
        {"ColaboradorSelecionaFilial", "actColaborador", "actSelectFilial"},
        {"ColaboradorCadastraFilial", "actColaborador", "actCadastraFilial"},
        {"ColaboradorOutrosDados", "actColaborador", "actOutrosDados", "tabDadosSec"},
        {"ColaboradorTamanhoUniforme", "actColaborador", "actTamanhoUniforme", "tabDadosSec"},
        {"ColaboradorAdmissao", "actColaborador", "actEditarDetalheAdmissaoRescisao", "tabAdmissaoRescisao"},
        {"ColaboradorReajuste", "actColaborador", "actNovoReajuste", "tabReajuste"},
        {"ColaboradorBeneficio", "actColaborador", "actInserirBeneficio", "tabBeneficio"},
        {"ColaboradorGozoFerias", "actColaborador", "actConfigurarGozo", "tabFerias", nullptr, "Tem certeza que deseja cancelar?"},
        {"EquipeIdealAdicionar", "actEquipe", "actNovaEquipeIdeal", "tabEquipeIdeal"},
    };
}

// The commands whose form is registered, in the table's order.
std::vector<std::string> ComandosRegistrados()
{
    RegistraSubsistemas();
    std::vector<std::string> r;
    for (const Comando& c : TabelaComandos()) {
        // A command left to run unseen (the update check) opens no window to sweep.
        if (c.opcoes & Opcao::SemEspera)
            continue;
        const FormularioRegistrado* f = FormularioDoComando(QString::fromUtf8(c.acao));
        if (f && f->fabrica)
            r.emplace_back(c.acao);
    }
    return r;
}

// The fixture fills the session itself.
class PrincipalVarrido : public TfrmPrincipal {
protected:
    bool ExecutaLogin() override { return dm && dm->UsuarioID > 0; }
};

// The windows shown now (main windows and dialogs; no menus or tips).
QList<QWidget*> janelasVisiveis()
{
    QList<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            r << w;
    return r;
}

QString descreve(QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(w->metaObject()->className(), w->windowTitle());
}

// What keeps a window from fitting the screen: its size as opened and the least size it
// can take (with a title bar), and where it was placed.
QStringList defeitosDeTamanho(QWidget* janela)
{
    QStringList defeitos;
    const QRect area = janela->screen()->availableGeometry();
    const QRect quadro = janela->frameGeometry();
    const QMargins margens(janela->geometry().left() - quadro.left(), janela->geometry().top() - quadro.top(),
                           quadro.right() - janela->geometry().right(), quadro.bottom() - janela->geometry().bottom());
    const auto cabe = [&](QSize s) {
        return s.width() + margens.left() + margens.right() <= area.width()
            && s.height() + margens.top() + margens.bottom() + kBarraTitulo <= area.height();
    };
    if (!janela->isMaximized() && !janela->isFullScreen() && !cabe(janela->size()))
        defeitos << QStringLiteral("%1 abre com %2×%3, maior que a tela").arg(descreve(janela)).arg(janela->width()).arg(janela->height());
    QSize minimo = janela->minimumSize();
    if (janela->layout())
        minimo = minimo.expandedTo(janela->layout()->totalMinimumSize());
    if (!cabe(minimo)) {
        defeitos << QStringLiteral("%1 não fica menor que %2×%3").arg(descreve(janela)).arg(minimo.width()).arg(minimo.height());
        // What makes it so: the visible parts without a layout of their own that ask for a
        // third of the screen or more.
        for (QWidget* parte : janela->findChildren<QWidget*>()) {
            const QSize m = parte->minimumSizeHint().expandedTo(parte->minimumSize());
            if (parte->isVisible() && !parte->layout() && (m.width() > area.width() / 3 || m.height() > area.height() / 3))
                defeitos << QStringLiteral("  %1 %2 pede %3×%4")
                                .arg(parte->metaObject()->className(), parte->objectName())
                                .arg(m.width())
                                .arg(m.height());
        }
    }
    if (!area.contains(quadro))
        defeitos << QStringLiteral("%1 colocada fora da tela (%2,%3 %4×%5)")
                        .arg(descreve(janela))
                        .arg(quadro.x())
                        .arg(quadro.y())
                        .arg(quadro.width())
                        .arg(quadro.height());
    return defeitos;
}

// Texts of labels laid side by side that touch ("São PauloCidade:"): a layout inside a grid
// whose two spacings differ gets no spacing of its own.
QStringList rotulosColados(QWidget* janela)
{
    struct Texto {
        QLabel* rotulo;
        QRect onde;
    };
    QList<Texto> textos;
    for (QLabel* l : janela->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().trimmed().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text()))
            continue;
        const QRect r = l->contentsRect();
        const int largura = std::min(r.width(), l->fontMetrics().horizontalAdvance(l->text()));
        int esquerda = r.left();
        if (l->alignment() & Qt::AlignRight)
            esquerda = r.right() - largura;
        else if (l->alignment() & Qt::AlignHCenter)
            esquerda = r.left() + (r.width() - largura) / 2;
        textos.append({l, QRect(l->mapTo(janela, QPoint(esquerda, r.top())), QSize(largura, r.height()))});
    }
    QStringList defeitos;
    for (const Texto& a : textos)
        for (const Texto& b : textos)
            if (a.rotulo != b.rotulo && a.rotulo->parentWidget() == b.rotulo->parentWidget()
                && a.onde.top() < b.onde.bottom() && b.onde.top() < a.onde.bottom() && b.onde.left() >= a.onde.left()
                && b.onde.left() - a.onde.right() < 4)
                defeitos << QStringLiteral("%1: \"%2\" e \"%3\" colados").arg(descreve(janela), a.rotulo->text(), b.rotulo->text());
    return defeitos;
}

// Grid columns whose title is cut (the last column may stretch over the rest of the grid).
QStringList titulosCortados(QWidget* janela)
{
    QStringList defeitos;
    for (platform::ui::Grid* g : janela->findChildren<platform::ui::Grid*>()) {
        if (!g->isVisible() || !g->model())
            continue;
        const QHeaderView* h = g->horizontalHeader();
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c) && h->sectionSize(c) > 0 && h->sectionSize(c) < h->sectionSizeHint(c))
                defeitos << QStringLiteral("%1: título \"%2\" cortado em %3")
                                .arg(descreve(janela), g->model()->headerData(c, Qt::Horizontal).toString(), g->objectName());
    }
    return defeitos;
}

QString semAtalho(QString texto)
{
    return texto.remove(QLatin1Char('&')).trimmed();
}

// The window's close button: the one named, or the visible one captioned "Fechar", "Sair",
// "Cancelar" or "Voltar" (in this order); among several with one caption, the one named
// after it ("btnCancelar", or showing "actCancelar") before one of a part of the window
// ("btnCancelarExp").
QAbstractButton* botaoFechar(QWidget* janela, const char* nome)
{
    const QList<QAbstractButton*> botoes = janela->findChildren<QAbstractButton*>();
    if (nome) {
        for (QAbstractButton* b : botoes)
            if (b->objectName() == QLatin1String(nome) && b->isVisible())
                return b;
        return nullptr;
    }
    for (const char* legenda : {"Fechar", "Sair", "Cancelar", "Voltar"}) {
        const QRegularExpression nomeDoBotao(QStringLiteral("^(btn|spd|bt|act)?%1$").arg(QLatin1String(legenda)));
        QAbstractButton* achado = nullptr;
        for (QAbstractButton* b : botoes) {
            if (!b->isVisible() || !b->isEnabled() || !semAtalho(b->text()).startsWith(QLatin1String(legenda)))
                continue;
            auto* t = qobject_cast<QToolButton*>(b);
            const bool nomeado = nomeDoBotao.match(b->objectName()).hasMatch()
                || (t && t->defaultAction() && nomeDoBotao.match(t->defaultAction()->objectName()).hasMatch());
            if (nomeado)
                return b;
            if (!achado)
                achado = b;
        }
        if (achado)
            return achado;
    }
    return nullptr;
}

// Clicks what the user clicks to reach a dialog: a visible button of that name, or a
// visible button showing the action of that name, or the action itself.
bool clicaEmNome(QWidget* form, const QString& nome)
{
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>(nome))
        if (b->isVisible() && b->isEnabled()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
    QAction* acao = nullptr;
    for (QAction* a : form->findChildren<QAction*>(nome))
        acao = a;
    if (!acao || !acao->isEnabled())
        return false;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
        if (auto* t = qobject_cast<QToolButton*>(b); t && t->defaultAction() == acao && t->isVisible()) {
            QTest::mouseClick(t, Qt::LeftButton);
            return true;
        }
    acao->trigger();
    return true;
}

// Shows every page of the window as the user does, one tab click after another (the pages
// inside a page too), and checks what each shows.
void percorrePaginas(QWidget* janela, QWidget* dentro, QStringList& defeitos, int nivel = 0)
{
    if (nivel > 3)
        return;
    QList<QTabWidget*> abas;
    for (QTabWidget* a : dentro->findChildren<QTabWidget*>())
        if (a->isVisible() && a->window() == janela) {
            // Only the outermost visible ones here; the inner ones when their page shows.
            bool interna = false;
            for (QWidget* p = a->parentWidget(); p && p != dentro; p = p->parentWidget())
                interna = interna || qobject_cast<QTabWidget*>(p);
            if (!interna)
                abas << a;
        }
    for (QTabWidget* a : abas) {
        const int inicial = a->currentIndex();
        for (int i = 0; i < a->count(); ++i) {
            if (!a->isTabVisible(i) || !a->isTabEnabled(i))
                continue;
            {
                // A refused change says why in a message: that one is expected, any other is not.
                platform::ui::MensagemScript recusa;
                QTest::mouseClick(a->tabBar(), Qt::LeftButton, {}, a->tabBar()->tabRect(i).center());
                for (int k = 0; k < 3; ++k)
                    QApplication::processEvents();
                if (a->currentIndex() != i)
                    continue; // the form refused the change (it asks for something first)
                for (const auto& m : recusa.mostradas())
                    defeitos << QStringLiteral("mensagem \"%1\" ao mostrar a página %2").arg(m.texto, a->tabText(i));
            }
            defeitos << rotulosColados(janela) << titulosCortados(janela);
            percorrePaginas(janela, a->currentWidget(), defeitos, nivel + 1);
        }
        if (a->isTabVisible(inicial))
            QTest::mouseClick(a->tabBar(), Qt::LeftButton, {}, a->tabBar()->tabRect(inicial).center());
        QApplication::processEvents();
    }
}

enum class ModoFechar { Botao, Esc };

// Runs `abre`, which shows a window (modally: it returns when the window has gone), and
// checks that window: it fits the screen and closes the way asked. Whatever goes wrong
// is added to `defeitos`; a window that does not close is hidden, so the run goes on.
// `naJanela` runs on the window before it is closed (to open a further dialog from it).
void varreJanela(const std::function<void()>& abre, ModoFechar modo, const char* fechar, QStringList& defeitos,
                 const std::function<void(QWidget*)>& naJanela = {})
{
    const QList<QWidget*> antes = janelasVisiveis();
    QPointer<QWidget> janela;
    bool visto = false;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (visto)
            return;
        QWidget* nova = QApplication::activeModalWidget();
        if (!nova || antes.contains(nova))
            for (QWidget* w : janelasVisiveis())
                if (!antes.contains(w))
                    nova = w;
        if (!nova || antes.contains(nova))
            return;
        visto = true;
        vigia.stop();
        janela = nova;
        // Layouts settle over a few rounds of posted events.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        defeitos << defeitosDeTamanho(janela) << rotulosColados(janela) << titulosCortados(janela);
        if (modo == ModoFechar::Botao && !naJanela)
            percorrePaginas(janela, janela, defeitos);
        if (naJanela)
            naJanela(janela);
        if (!janela || !janela->isVisible())
            return;
        const QString nome = descreve(janela);
        if (modo == ModoFechar::Esc) {
            QWidget* alvo = janela->focusWidget() ? janela->focusWidget() : janela.data();
            QTest::keyClick(alvo, Qt::Key_Escape);
        } else if (QAbstractButton* b = botaoFechar(janela, fechar)) {
            const QRect noTela(b->mapToGlobal(QPoint(0, 0)), b->size());
            if (!janela->screen()->availableGeometry().contains(noTela))
                defeitos << nome + QStringLiteral(": o botão ") + semAtalho(b->text()) + QStringLiteral(" fica fora da tela");
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            defeitos << nome + QStringLiteral(": sem botão para fechar");
        }
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        if (janela && janela->isVisible()) {
            defeitos << nome + (modo == ModoFechar::Esc ? QStringLiteral(": Esc não fecha") : QStringLiteral(": o botão não fecha"));
            janela->hide();
        }
    });
    vigia.start();
    abre();
    QElapsedTimer espera;
    espera.start();
    while (!visto && espera.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    vigia.stop();
    if (!visto)
        defeitos << QStringLiteral("nenhuma janela abriu");
    else if (janela && janela->isVisible()) {
        defeitos << descreve(janela) + QStringLiteral(" continua aberta");
        janela->hide();
    }
}

// A company as registered by itself, with people of every status, a branch, vacation
// periods and a holiday, so that the forms open on data.
class Varredura : public kvtest::AcessoLoginTest {
protected:
    // ctest starts this program on a 1280×720 screen (KV_TEST_SCREEN); run by hand without
    // it, the case runs again in a child process that has it. Answers whether the case ran here.
    bool naTelaDaVarredura()
    {
        if (QGuiApplication::primaryScreen()->geometry().size() == kTela)
            return true;
        const ::testing::TestInfo* caso = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("KV_TEST_SCREEN"), QStringLiteral("%1x%2").arg(kTela.width()).arg(kTela.height()));
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(caso->test_suite_name()),
                                                                  QString::fromUtf8(caso->name()))});
        filho.waitForFinished(240000);
        const QString saida = QString::fromUtf8(filho.readAll());
        EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
        return false;
    }

    // The company every case starts with: registered once into a template that each case's
    // database copies (the registration alone costs more than most cases).
    kvtest::FixtureTemplate fixtureTemplate() const override
    {
        if (QGuiApplication::primaryScreen()->geometry().size() != kTela)
            return {};
        return {QStringLiteral("Varredura"), [](platform::db::Database& db) { GravaEmpresaVarrida(db, pinnedNow()); }};
    }

    void SetUp() override
    {
        AcessoLoginTest::SetUp();
        if (QGuiApplication::primaryScreen()->geometry().size() != kTela)
            return;
        empresa = AbreSessaoVarrida(db());
        ASSERT_NE(empresa, 0);

        principal = std::make_unique<PrincipalVarrido>();
        principal->FormShow();
        principal->showMaximized();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    void TearDown() override
    {
        principal.reset();
        AcessoLoginTest::TearDown();
    }

    // Opens the command's form from the main window as the ribbon does.
    std::function<void()> abreComando(const QString& acao)
    {
        return [this, acao] {
            QAction* a = principal->Acao(acao);
            ASSERT_TRUE(a) << acao.toStdString();
            ASSERT_TRUE(a->isEnabled()) << acao.toStdString();
            a->trigger();
        };
    }

    int empresa = 0;
    std::unique_ptr<PrincipalVarrido> principal;
};

class VarreduraComando : public Varredura, public ::testing::WithParamInterface<std::string> {};
class VarreduraDialogo : public Varredura, public ::testing::WithParamInterface<DialogoVarrido> {};

} // namespace

TEST_F(Varredura, TheMainWindowFitsTheScreen)
{
    if (!naTelaDaVarredura())
        return;
    // Not maximised (a desktop without a window manager keeps that size), then maximised.
    principal.reset();
    PrincipalVarrido janela;
    janela.FormShow();
    janela.showNormal();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QStringList defeitos = defeitosDeTamanho(&janela);
    janela.showMaximized();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    defeitos << defeitosDeTamanho(&janela);
    // Nothing of it, the status bar included, lies below the screen.
    const QRect area = janela.screen()->availableGeometry();
    const QRect barra(janela.sttPrincipal->mapToGlobal(QPoint(0, 0)), janela.sttPrincipal->size());
    if (!area.contains(barra))
        defeitos << QStringLiteral("barra de status fora da tela");
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
    // As the feature list says (docs/FEATURES.md), it fits screens from 1024×600: its least size does, with a title bar.
    const QSize minimo = janela.minimumSizeHint().expandedTo(janela.minimumSize());
    EXPECT_LE(minimo.width(), 1024);
    EXPECT_LE(minimo.height() + kBarraTitulo, 600);
}

// The collective adjustment shows its dissídio options and, after a simulation, its colour
// legend: neither may push the window (and its "Fechar") past the screen.
TEST_F(Varredura, TheSalaryAdjustmentStaysOnTheScreenWithItsOptionsAndLegend)
{
    if (!naTelaDaVarredura())
        return;
    QStringList defeitos;
    MensagemScript mensagens;
    varreJanela(abreComando(QStringLiteral("actReajusteSalarial")), ModoFechar::Botao, nullptr, defeitos, [&](QWidget* form) {
        const auto clica = [&](const char* nome) {
            auto* b = form->findChild<QAbstractButton*>(QString::fromLatin1(nome));
            ASSERT_TRUE(b) << nome;
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
        };
        clica("rbDissidio");
        EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("pnAviso"))->isVisible());
        defeitos << defeitosDeTamanho(form);
        clica("rbMeritismo");
        clica("btnSelecionarTodos");
        kvtest::digitaTeclas(form->findChild<QLineEdit*>(QStringLiteral("txtReajuste")), QStringLiteral("5"));
        mensagens.responde(true);
        clica("btnSimular");
        EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("pnLegenda"))->isVisible()) << mensagens.ultima().texto.toStdString();
        defeitos << defeitosDeTamanho(form);
        auto* fechar = form->findChild<QAbstractButton*>(QStringLiteral("btnFechar"));
        if (!form->screen()->availableGeometry().contains(QRect(fechar->mapToGlobal(QPoint(0, 0)), fechar->size())))
            defeitos << QStringLiteral("Fechar fora da tela");
    });
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
}

TEST_P(VarreduraComando, OpensFitsAndClosesWithItsButtonAndWithEsc)
{
    if (!naTelaDaVarredura())
        return;
    const QString acao = QString::fromStdString(GetParam());
    for (const ModoFechar modo : {ModoFechar::Botao, ModoFechar::Esc}) {
        SCOPED_TRACE(modo == ModoFechar::Botao ? "botão" : "Esc");
        MensagemScript mensagens;
        QStringList defeitos;
        varreJanela(abreComando(acao), modo, nullptr, defeitos);
        for (const auto& m : mensagens.mostradas())
            defeitos << QStringLiteral("mensagem \"%1\"").arg(m.texto);
        defeitos.removeDuplicates();
        EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Comandos, VarreduraComando, ::testing::ValuesIn(ComandosRegistrados()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return kvtest::NomeDoCaso(QString::fromStdString(i.param)); });

TEST_P(VarreduraDialogo, OpensFitsAndClosesWithItsButtonAndWithEsc)
{
    if (!naTelaDaVarredura())
        return;
    const DialogoVarrido& d = GetParam();
    for (const ModoFechar modo : {ModoFechar::Botao, ModoFechar::Esc}) {
        SCOPED_TRACE(modo == ModoFechar::Botao ? "botão" : "Esc");
        MensagemScript mensagens;
        if (d.pergunta)
            mensagens.responde(d.resposta);
        QStringList defeitos;
        // The form opens, the dialog is swept from inside it, then the form is closed.
        QStringList doForm;
        varreJanela(abreComando(QString::fromUtf8(d.comando)), ModoFechar::Botao, nullptr, doForm, [&](QWidget* form) {
            if (d.pagina)
                kvtest::mostraPagina(form->findChild<QWidget*>(QString::fromUtf8(d.pagina)));
            varreJanela(
                [&] {
                    if (!clicaEmNome(form, QString::fromUtf8(d.abre)))
                        defeitos << QStringLiteral("%1 não encontrado ou desabilitado").arg(QString::fromUtf8(d.abre));
                },
                modo, d.fechar, defeitos);
        });
        for (const auto& m : mensagens.mostradas())
            if (!d.pergunta || !m.texto.startsWith(QString::fromUtf8(d.pergunta)))
                defeitos << QStringLiteral("mensagem \"%1\"").arg(m.texto);
        defeitos << doForm;
        defeitos.removeDuplicates();
        EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogos, VarreduraDialogo, ::testing::ValuesIn(DialogosVarridos()),
                         [](const ::testing::TestParamInfo<DialogoVarrido>& i) { return std::string(i.param.nome); });
