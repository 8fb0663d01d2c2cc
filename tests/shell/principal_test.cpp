// The main window: show sequence, access rights on the commands, close question, the
// opening pattern of the commands and the table of commands.
#include "support/EmpresaGemea.h"

#include "core/Utils.h"
#include "core/atualizacao/uAtualizacao.h"
#include "core/colaborador/uColaboradores.h"
#include "core/uRegistro.h"
#include "core/udm.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "shell/Comandos.h"
#include "shell/ufrmPrincipal.h"
#include "shell/ufrmSobre.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "personnel/ferias/udmFerias.h"
#include "personnel/folha/udmFolhaPagamento.h"
#include "personnel/saude/udmOcupacional.h"
#include "platform/ui/widgets/ElidedLabel.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/widgets/Ribbon.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using kvtest::EmpresaGemeaTest;
using platform::db::Database;
using platform::ui::Icone;
using platform::ui::MensagemScript;
using platform::ui::Ribbon;
using platform::ui::RibbonPage;

namespace {

// Tables of the users and people, for as long as their own schema files are not part of
// this checkout: created only when missing.

// The fixture fills the session itself; the login window is tested on its own.
class PrincipalComSessaoPrincipal : public TfrmPrincipal {
protected:
    // Answers from the session instead of asking. The fixture's UsuarioID of 1 counts as a login,
    // and a test that sets it to 0 before the window is shown gets a cancelled one by the same
    // road.
    bool ExecutaLogin() override { return dm && dm->UsuarioID > 0; }
};

class Principal : public EmpresaGemeaTest {
protected:
    // Builds the groups, people and users first and the session last. Person, user and session
    // share the same key, so user 1 is Ana Souza of company 1 in group 10.
    void SetUp() override
    {
        EmpresaGemeaTest::SetUp();
        for (int e : {1, 2}) {
            db().execute(QStringLiteral("insert into GrupoAcesso (GrupoAcessoID, EmpresaID, Grupo) values (:id, :e, 'Geral')"),
                         {{":id", e * 10}, {":e", e}});
        }
        // The people are picked for the user list: Bruno has a nickname, Davi belongs to the other
        // company, and Álvaro has the highest key and an accented first letter, so neither key
        // order nor plain byte order would put him first.
        const struct {
            int id, empresa;
            const char* nome;
            const char* apelido;
        } pessoas[] = {{1, 1, "Ana Souza", ""}, {2, 1, "Bruno Lima", "Bru"}, {3, 1, "Carla Dias", ""}, {4, 2, "Davi Reis", ""},
                       {5, 1, "Álvaro Reis", ""}};
        for (const auto& p : pessoas) {
            db().execute(QStringLiteral("insert into Colaborador (ColaboradorID, EmpresaID, Nome, Apelido) values (:id, :e, :n, :a)"),
                         {{":id", p.id}, {":e", p.empresa}, {":n", QString::fromUtf8(p.nome)}, {":a", QString::fromUtf8(p.apelido)}});
            // The person's key serves as user key and as ColaboradorID too, and the group follows
            // from the company: company 2 gives group 20.
            db().execute(QStringLiteral("insert into Usuario (UsuarioID, EmpresaID, ColaboradorID, GrupoAcessoID, Nome, Email, Senha, Ativo)"
                                        " values (:id, :e, :id, :g, :n, :m, 'x', 1)"),
                         {{":id", p.id}, {":e", p.empresa}, {":g", p.empresa * 10}, {":n", QString::fromUtf8(p.nome)},
                          {":m", QStringLiteral("u%1@exemplo.com.br").arg(p.id)}});
        }
        m_dm->UsuarioID = 1;
        m_dm->GrupoAcessoID = 10;
        m_dm->Email = QStringLiteral("u1@exemplo.com.br");
        m_dm->NomeFantasia = QStringLiteral("Fantasia 1");
        m_dm->NomeColaborador = QStringLiteral("Ana Souza");
    }

    // The companies' names as the main window's tests know them.
    platform::db::Params colunasEmpresa(bool sessao) const override
    {
        // sessao chooses whose names are wanted: the company the session works in, or its twin.
        const int e = sessao ? empresa : gemea;
        return {{QStringLiteral("RazaoSocial"), QStringLiteral("Empresa %1 Ltda").arg(e)},
                {QStringLiteral("NomeFantasia"), QStringLiteral("Fantasia %1").arg(e)}};
    }

    // Gives a group a level for one access item, found by the action's name. Call it before
    // FormShow or ComputaAcessoUsuario, which apply the rights. An unknown name fails the test
    // here, but the ASSERT leaves this helper and not the calling test.
    void nivel(int grupo, const QString& nomeItem, int nivelAcesso)
    {
        const QVariant item = db().scalar(QStringLiteral("select ItemID from Item where Nome = :n"), {{":n", nomeItem}});
        ASSERT_TRUE(item.isValid()) << nomeItem.toStdString();
        db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, :l)"),
                     {{":g", grupo}, {":i", item}, {":l", nivelAcesso}});
    }

    // Every caption under which the ribbon and the application menu offer the action named.
    static int lugaresOferecidos(TfrmPrincipal& w, const QString& nome)
    {
        // Hidden ribbon buttons are left out of the count, while menu entries count as soon as
        // they are in a menu.
        int n = 0;
        for (int p = 0; p < w.Ribbon1->pageCount(); ++p)
            for (auto* g : w.Ribbon1->page(p)->groups())
                for (QToolButton* b : g->buttons()) {
                    // isHidden() is asked and not isVisible(), since the latter is false for the
                    // children of a window that has not been shown yet.
                    if (b->defaultAction() && b->defaultAction()->objectName() == nome && !b->isHidden())
                        ++n;
                    // A button without a default action is a drop-down; its commands are found in
                    // its menu.
                    if (!b->defaultAction() && b->menu())
                        for (QAction* a : Ribbon::menuActions(b->menu()))
                            n += a->objectName() == nome;
                }
        for (QAction* a : Ribbon::menuActions(w.Ribbon1->applicationMenu()))
            n += a->objectName() == nome;
        return n;
    }
};

// Panel 2 follows the published builds: "Nenhuma" only when nothing newer is published; a
// newer build without an updater named is announced; the download's marker says it is done.
TEST_F(Principal, TheUpdatePanelFollowsThePublishedBuilds)
{
    // Builds a new window on each call, so the panel's text reflects the rows and files present at
    // that moment.
    const auto painel = [] {
        MensagemScript script;
        PrincipalComSessaoPrincipal w;
        EXPECT_TRUE(w.FormShow());
        return w.TextoPainel(2);
    };
    // Adds a published build and leaves the earlier ones, so after the second call both
    // VersaoUpdateT and VersaoUpdateT + 1 are in the table.
    const auto publica = [this](int versao) {
        db().execute(QStringLiteral("insert into Atualizacao (Atualizar, modulo, versao) values ('true', 'T', :v)"), {{"v", versao}});
    };
    // A published build equal to the program's own number is not news. One number higher is, and
    // the panel changes.
    publica(VersaoUpdateT);
    EXPECT_EQ(painel(), QStringLiteral("Atualização: Nenhuma"));
    publica(VersaoUpdateT + 1);
    EXPECT_EQ(painel(), QStringLiteral("Atualização: Nova Vesão Disponivel"));
    const ModuloAtualizacao modulo = ModuloAtualizacaoDoSistema();
    // The folder has to exist before the marker can be created in it. The marker is an empty file:
    // its presence is what counts, not its content.
    ASSERT_TRUE(QDir().mkpath(PastaAtualizacao(modulo)));
    QFile(ArquivoMarcadorAtualizacao(modulo)).open(QIODevice::WriteOnly);
    EXPECT_EQ(painel(), QStringLiteral("Atualização: Download Concluido."));
    // The marker lies on disk, outside the test database, so it is removed by hand.
    QDir(PastaAtualizacao(modulo)).removeRecursively();
}

// The successful path from login to a usable window: status bar, session time, data modules, user
// list, timers, opening page and title, with no message shown on the way.
TEST_F(Principal, ShowSequenceFillsTheStatusBarAndTheSession)
{
    MensagemScript script;
    PrincipalComSessaoPrincipal w;
    ASSERT_TRUE(w.FormShow());
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();

    EXPECT_EQ(w.TextoPainel(0), QStringLiteral("Empresa: Fantasia 1"));
    EXPECT_EQ(w.TextoPainel(1), QStringLiteral("Colaborador(a): Ana Souza"));
    EXPECT_EQ(w.TextoPainel(2), QStringLiteral("Atualização: Nenhuma"));
    EXPECT_EQ(dm->DataHoraLogado, pinnedNow());

    // The window is the parent of the data modules, so Qt deletes them together with it.
    // ModulesLiveUntilTheWindowGoes relies on this ownership.
    for (QObject* m : std::initializer_list<QObject*>{dmBeneficio, dmOcupacional, dmFerias, dmFolhaPagamento}) {
        ASSERT_TRUE(m);
        EXPECT_EQ(m->parent(), &w);
    }

    // The users of the company only, named as the lookup list shows them.
    QStringList nomes;
    // User 1 is the session's own and appears as "Eu", in the place "Ana" would sort to. User 2
    // appears by the nickname "Bru", users 5 and 3 by their first names, and Davi of company 2 is
    // absent.
    for (w.cdsU.first(); !w.cdsU.eof(); w.cdsU.next())
        nomes << w.cdsU.value(QStringLiteral("calcNome")).toString();
    // In Portuguese order ("Álvaro" before "Ana"), whatever order the server answers in.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Álvaro"), QStringLiteral("Eu"), QStringLiteral("Bru"), QStringLiteral("Carla")}));

    // The intervals are in milliseconds: 1800000 is thirty minutes, and the 300000 of the
    // connection timer is five.
    EXPECT_EQ(w.tmrAtualizaPrincipal->interval(), 1800000);
    EXPECT_TRUE(w.tmrAtualizaPrincipal->isActive());
    EXPECT_EQ(w.tmrFechaConexao->interval(), 300000);
    EXPECT_EQ(w.Ribbon1->pageCaption(w.Ribbon1->currentPage()), QStringLiteral("Gestão"));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Kavelta - ")));
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral(" - Versão: ")));
}

// The global module pointers are set by FormShow and must be null again after the window is
// destroyed, or the next window would start with pointers to deleted modules.
TEST_F(Principal, ModulesLiveUntilTheWindowGoes)
{
    {
        PrincipalComSessaoPrincipal w;
        w.FormShow();
        EXPECT_TRUE(dmFerias);
    }
    EXPECT_FALSE(dmBeneficio);
    EXPECT_FALSE(dmOcupacional);
    EXPECT_FALSE(dmFerias);
    EXPECT_FALSE(dmFolhaPagamento);
}

// The session is emptied before the window exists. FormShow must then answer false and stop before
// the status bar, the data modules and the login time are touched.
TEST_F(Principal, CancelledLoginRunsNothingElse)
{
    dm->UsuarioID = 0;
    PrincipalComSessaoPrincipal w;
    EXPECT_FALSE(w.FormShow());
    EXPECT_TRUE(w.TextoPainel(0).isEmpty());
    EXPECT_FALSE(dmBeneficio);
    EXPECT_FALSE(dm->DataHoraLogado.isValid());
}

// Level 0 takes a command out of the ribbon, the drop-downs and the application menu, and the
// action itself disappears. Level 1 keeps it, and a row for another group has no effect on this
// user.
TEST_F(Principal, GroupAtLevelZeroLosesTheCommandEverywhere)
{
    nivel(10, QStringLiteral("actColaborador"), 0);
    nivel(10, QStringLiteral("actEquipe"), 1);
    nivel(10, QStringLiteral("actRelComprovanteEntregaEPI"), 0); // two ribbon places, two menu places
    nivel(10, QStringLiteral("actTreinamento"), 0);               // application menu only
    nivel(20, QStringLiteral("actOcupacoes"), 0);                 // another company's group
    // An item naming a component of the main window that is not an action changes nothing.
    db().execute(QStringLiteral("insert into Item (ItemID, Nome, FormularioPai, CampoLogico, Tipo, TipoSys)"
                                " values (9000, 'gpPrincipal', 'frmPrincipal', 1, 'GroupBox', 'T')"));
    nivel(10, QStringLiteral("gpPrincipal"), 0);

    PrincipalComSessaoPrincipal w;
    // Counted before the rights are applied: the four places exist, so the zero expected further
    // down is the work of FormShow and not of a command that had no place to begin with.
    ASSERT_EQ(lugaresOferecidos(w, QStringLiteral("actRelComprovanteEntregaEPI")), 4);
    MensagemScript script;
    ASSERT_TRUE(w.FormShow());
    EXPECT_TRUE(script.vazio());

    for (const char* nome : {"actColaborador", "actRelComprovanteEntregaEPI", "actTreinamento"}) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(w.Acao(QString::fromLatin1(nome)));
        EXPECT_EQ(lugaresOferecidos(w, QString::fromLatin1(nome)), 0);
    }
    // actEquipe stays because its level is 1, actOcupacoes because its zero belongs to group 20
    // while the session is in group 10. Both keep a ribbon place and a menu place.
    for (const char* nome : {"actEquipe", "actOcupacoes"}) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(w.Acao(QString::fromLatin1(nome)));
        EXPECT_EQ(lugaresOferecidos(w, QString::fromLatin1(nome)), 2);
    }
    // The window has not been shown, so the question is whether the group would be visible if the
    // window were.
    EXPECT_TRUE(w.gpPrincipal->isVisibleTo(&w));

    // Recomputing after the access-group editor can only remove more.
    db().execute(QStringLiteral("update GrupoAcessoItem set NivelAcesso = 4"));
    // The update has raised the existing rows to 4, so actEquipe now has one row at 4 and a new
    // one at 0, and the 0 takes it away. actColaborador stands at 4 too, yet it does not return:
    // its action went in the first pass.
    nivel(10, QStringLiteral("actEquipe"), 0);
    w.ComputaAcessoUsuario();
    EXPECT_FALSE(w.Acao(QStringLiteral("actEquipe")));
    EXPECT_FALSE(w.Acao(QStringLiteral("actColaborador")));
}

// The show sequence stops at its first error with one message; the rights are already
// applied and the data modules exist.
class PrincipalQueFalha : public PrincipalComSessaoPrincipal {
protected:
    // Stands in for a failing step in the middle of the sequence: the company panel has been
    // filled by then, the update panel has not.
    void ConfiguraPrimeiroAcesso() override { throw platform::Error(QStringLiteral("falha de teste")); }
    // Counts the calls instead of filling anything. The count stays 0 as long as the dashboard
    // comes after the failing step.
    void PreencheDashboard() override { ++dashboards; }

public:
    int dashboards = 0;
};

// Rights are applied before the step that fails, so a failed start does not hand back a command
// the group has lost. The user sees the general text, not the "falha de teste" of the exception.
TEST_F(Principal, AnErrorInTheShowSequenceShowsOneMessageAndKeepsTheRights)
{
    nivel(10, QStringLiteral("actColaborador"), 0);
    MensagemScript script;
    PrincipalQueFalha w;
    w.FormShow();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Erro ao carregar formulário principal e configurações."));
    EXPECT_EQ(script.ultima().icone, Icone::Erro);
    EXPECT_EQ(w.TextoPainel(0), QStringLiteral("Empresa: Fantasia 1")); // what ran before stays
    EXPECT_TRUE(w.TextoPainel(2).isEmpty());                            // what follows is skipped
    EXPECT_EQ(w.dashboards, 0);
    EXPECT_FALSE(w.Acao(QStringLiteral("actColaborador")));
    EXPECT_TRUE(dmBeneficio && dmOcupacional && dmFerias && dmFolhaPagamento);
    // The wait cursor must be taken back on the error path too, otherwise the whole application
    // would keep showing it.
    EXPECT_FALSE(QApplication::overrideCursor());
}

// The first login of a new company finds its job families, occurrence types, exam types
// and example pay items in place; the next login adds nothing.
TEST_F(Principal, TheFirstLoginOfANewCompanySetsUpItsDefaultsOnce)
{
    // Marks company 1 as new before the window opens. The show sequence reads these columns,
    // creates the defaults and sets PrimeiroAcesso back to 0.
    db().execute(QStringLiteral("update Empresa set PrimeiroAcesso = 1, Mercado = 'E', MercadoTipo = 'P', AfiliadoUmbra = 1 "
                                "where EmpresaID = 1"));
    // Answers the first column of each row as text. The queries below sort by key, so the lists
    // come in the order of creation.
    const auto lista = [this](const char* sql) {
        QStringList r;
        for (const auto& rec : db().records(QString::fromUtf8(sql)))
            r << rec.value(0).toString();
        return r;
    };
    const auto codigos = [&] { return lista("select Codigo from Familia where EmpresaID = 1 order by FamiliaID"); };
    const auto tipos = [&] {
        return lista("select Tipo from ColaboradorOcorrenciaTipo where EmpresaID = 1 order by ColaboradorOcorrenciaTipoID");
    };
    const auto exames = [&] { return lista("select Titulo from MedicinaOcupacional where EmpresaID = 1 order by MedicinaOcupacionalID"); };
    const auto itens = [&] { return lista("select Descricao from FolhaPagamentoItem where EmpresaID = 1 order by FolhaPagamentoItemID"); };
    {
        // The inner scope destroys the first window before the second is built, as closing and
        // starting the program again would do.
        MensagemScript script;
        PrincipalComSessaoPrincipal w;
        ASSERT_TRUE(w.FormShow());
        EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    }
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("ESQPAD"), QStringLiteral("INSTAL")}));
    EXPECT_EQ(db().scalar(QStringLiteral("select PrimeiroAcesso from Empresa where EmpresaID = 1")).toInt(), 0);
    EXPECT_EQ(tipos(), (QStringList{"Saúde", "Transporte", "Carga Horária", "Outras", "Financeiro"}));
    EXPECT_EQ(exames(), (QStringList{"Exame Admissional", "Exame Demissional", "Exame Periódico"}));
    EXPECT_EQ(itens(), (QStringList{"Exemplo CONTRIBUIÇÃO SINDICAL", "Exemplo RETRIBUITIVA", "Exemplo CONTRIBUIÇÃO ASSISTENCIAL"}));
    // The defaults belong to the company that logged in: its twin must have no row in any of the
    // four tables.
    for (const char* tabela : {"Familia", "ColaboradorOcorrenciaTipo", "MedicinaOcupacional", "FolhaPagamentoItem"})
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from %1 where EmpresaID = 2").arg(QLatin1String(tabela))).toInt(), 0)
            << tabela;

    MensagemScript script;
    PrincipalComSessaoPrincipal w;
    ASSERT_TRUE(w.FormShow());
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    // The second login leaves the counts at 2, 5, 3 and 3. A repeated set-up would have doubled
    // them.
    EXPECT_EQ(codigos().size(), 2);
    EXPECT_EQ(tipos().size(), 5);
    EXPECT_EQ(exames().size(), 3);
    EXPECT_EQ(itens().size(), 3);
}

// The example pay items are told when they fail; the login goes on and the next one retries.
TEST_F(Principal, AFailureOfTheExamplePayItemsIsShownAndTriedAgain)
{
    // Makes the example items fail on purpose: the index forbids two items with the same code in a
    // company, and the item "Vale" inserted next already holds code 1.
    db().execute(QStringLiteral("create unique index UX_Teste_Item on FolhaPagamentoItem (EmpresaID, Codigo)"));
    db().execute(QStringLiteral("insert into FolhaPagamentoItem (EmpresaID, Codigo, Descricao, TipoValor, TipoDesconto, "
                                "ValorReferencia, Padrao, Bonificacao) values (1, 1, 'Vale', 'N', 'D', 10, 0, 0)"));
    const auto itens = [this] {
        return db().scalar(QStringLiteral("select count(*) from FolhaPagamentoItem where EmpresaID = 1")).toInt();
    };
    {
        MensagemScript script;
        PrincipalComSessaoPrincipal w;
        ASSERT_TRUE(w.FormShow());
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
        // Only the start of the text is compared; what follows the two carriage returns is left
        // open.
        EXPECT_TRUE(script.ultima().texto.startsWith(
            QStringLiteral("Não foi possível criar os lançamentos de exemplo da folha de pagamento.\r\r")))
            << script.ultima().texto.toStdString();
        EXPECT_EQ(script.ultima().icone, Icone::Erro);
        // The update panel is filled after the pay items, so its text proves that the show
        // sequence went on past this error, unlike the one in PrincipalQueFalha.
        EXPECT_EQ(w.TextoPainel(2), QStringLiteral("Atualização: Nenhuma"));
    }
    // Just "Vale" is there: the failed attempt left none of its three examples behind. The null in
    // FolhaPagamentoItemExemplo shows that the work still counts as not done.
    EXPECT_EQ(itens(), 1);
    EXPECT_TRUE(db().scalar(QStringLiteral("select FolhaPagamentoItemExemplo from Empresa where EmpresaID = 1")).isNull());

    db().execute(QStringLiteral("drop index UX_Teste_Item"));
    MensagemScript script;
    PrincipalComSessaoPrincipal w;
    ASSERT_TRUE(w.FormShow());
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    // With the index gone the retry succeeds: "Vale" and the three examples make 4.
    EXPECT_EQ(itens(), 4);
}

// Dropping the table makes the reading of the rights fail. The window must then refuse all
// commands, since it cannot tell which of them the group has lost.
TEST_F(Principal, RightsThatCannotBeReadLeaveNoCommandUsable)
{
    db().execute(QStringLiteral("drop table GrupoAcessoItem"));
    MensagemScript script;
    PrincipalComSessaoPrincipal w;
    w.FormShow();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Erro ao carregar formulário principal e configurações."));
    // These actions still exist but are disabled. That differs from a level of 0, where the action
    // is gone and Acao() answers null.
    for (const char* nome : {"actSobre", "actColaborador", "actTreinamento"}) {
        QAction* acao = w.Acao(QString::fromLatin1(nome));
        ASSERT_TRUE(acao) << nome;
        EXPECT_FALSE(acao->isEnabled()) << nome;
    }
}

TEST_F(Principal, ClosingAsksAndNoKeepsTheWindow)
{
    PrincipalComSessaoPrincipal w;
    w.FormShow();
    w.show();
    MensagemScript script;
    // The answer is prepared before close() is called, because the question is asked inside that
    // call.
    script.responde(false);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja sair?"));
    EXPECT_EQ(script.ultima().icone, Icone::Pergunta);
    // A refused close must leave the window in working order, with its commands still in place.
    EXPECT_TRUE(w.Acao(QStringLiteral("actSobre")));

    script.responde(true);
    EXPECT_TRUE(w.close());
}

TEST_F(Principal, HelpButtonOpensTheAboutBox)
{
    PrincipalComSessaoPrincipal w;
    w.FormShow();
    QString produto, empresa;
    bool modal = false;
    // The About box is modal and the click below does not return until it closes, so its texts are
    // read and its button clicked from a timer queued beforehand. The values are copied out
    // because the box is released by the time they are compared.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(frmSobre);
        modal = frmSobre->isModal() && frmSobre->isVisible();
        produto = frmSobre->produto();
        empresa = frmSobre->razaoSocial();
        QTest::mouseClick(frmSobre->findChild<QPushButton*>(QStringLiteral("btnFechar")), Qt::LeftButton);
    });
    QTest::mouseClick(w.Ribbon1->helpButton(), Qt::LeftButton);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(produto.startsWith(QStringLiteral("Kavelta - ")));
    EXPECT_EQ(empresa, QStringLiteral("Empresa 1 Ltda"));
    // The global pointer has to be null again, so that nobody reaches a deleted box through it.
    EXPECT_FALSE(frmSobre) << "released after closing";
}

// --- the opening pattern ------------------------------------------------------------

struct Registro {
    bool mostrado = false;
    bool modal = false;
    // Taken in the form's constructor, the moment at which the user waits for a form to load.
    bool ampulhetaDuranteCriacao = false;
    bool liberado = false;
    // Counts the runs of the callback registered with the form. A count and not a flag, so that a
    // callback run twice would be noticed.
    int depois = 0;
} g_registro;

// A dialog that closes itself and notes what happens to it in g_registro. The notes are kept
// outside the form because ExecutaComando creates and releases it, so the test has no form left to
// ask afterwards.
class FormTeste : public QDialog {
public:
    explicit FormTeste(QWidget* owner) : QDialog(owner)
    {
        g_registro.ampulhetaDuranteCriacao = QApplication::overrideCursor() != nullptr;
    }
    ~FormTeste() override { g_registro.liberado = true; }

protected:
    // Modality is read here because it is settled before the dialog is shown. accept() is left to
    // a zero timer, so the dialog finishes showing first and its modal loop then ends without a
    // user. With this as context, the timer is dropped if the form goes earlier.
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        g_registro.mostrado = true;
        g_registro.modal = isModal();
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// Test commands, registered as a subsystem registers its forms.
void registraFormulariosDeTeste()
{
    // A static local is initialised once in the process, so the forms are registered a single time
    // however many tests call this function.
    static const bool feito = [] {
        // Captures nothing and touches a global, so the registry may keep it after this function
        // has returned.
        const auto contaDepois = [] { ++g_registro.depois; };
        RegistraFormulario<FormTeste>(QStringLiteral("actTesteForm"), contaDepois);
        // The return type is spelled out because the body just throws, and the compiler would
        // otherwise deduce void. No form exists when the error is raised.
        RegistraFormulario(
            QStringLiteral("actTesteFalha"),
            [](QWidget*) -> QDialog* { throw platform::Error(QStringLiteral("Tabela inexistente.")); }, contaDepois);
        return true;
    }();
    (void)feito;
}

// Both test commands carry the same form name, so it is acao that picks the registered factory;
// opcoes is the other part the tests vary.
Comando comandoDeTeste(const char* acao, unsigned opcoes)
{
    return Comando{acao, "Teste", "", {}, "", "", "FormTeste", opcoes};
}

// Two ways of opening one form. Without options it is shown modally; with ImprimeAoCriar it is
// created and released but not shown. The wait cursor during creation, the release and the single
// callback are the same in both.
TEST_F(Principal, CommandsOpenTheirFormModallyAndReleaseIt)
{
    registraFormulariosDeTeste();
    PrincipalComSessaoPrincipal w;
    const struct {
        const char* caso;
        unsigned opcoes;
        bool mostrado;
    } casos[] = {{"modal", 0, true}, {"prints while created", Opcao::ImprimeAoCriar, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Reset for each case, otherwise the true values left by the first case would hide a
        // failure in the second.
        g_registro = {};
        MensagemScript script;
        ExecutaComando(comandoDeTeste("actTesteForm", c.opcoes), w);
        EXPECT_EQ(g_registro.mostrado, c.mostrado);
        // modal is noted in showEvent, so it stays false for a form that is not shown.
        EXPECT_EQ(g_registro.modal, c.mostrado);
        EXPECT_TRUE(g_registro.ampulhetaDuranteCriacao);
        EXPECT_TRUE(g_registro.liberado);
        EXPECT_EQ(g_registro.depois, 1);
        EXPECT_TRUE(script.vazio());
        EXPECT_FALSE(QApplication::overrideCursor());
    }
}

// The factory throws before there is a form. The exception must end inside ExecutaComando as one
// message carrying its own text, the cursor must be restored, and the callback, meant for after a
// form has closed, must not run.
TEST_F(Principal, ACommandThatFailsShowsAvisoAndRestoresTheCursor)
{
    registraFormulariosDeTeste();
    PrincipalComSessaoPrincipal w;
    g_registro = {};
    MensagemScript script;
    ExecutaComando(comandoDeTeste("actTesteFalha", 0), w);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tabela inexistente."));
    EXPECT_EQ(script.ultima().icone, Icone::Erro);
    EXPECT_EQ(g_registro.depois, 0);
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(Principal, TheConnectionTimerRestsWhileItsFormIsOpen)
{
    registraFormulariosDeTeste();
    PrincipalComSessaoPrincipal w;
    // Starts as true so that the test also fails if the probe below does not run.
    bool ativoDurante = true;
    // Queued before the command runs, so it looks at the timer from inside the form's modal loop.
    QTimer::singleShot(0, [&] { ativoDurante = w.tmrFechaConexao->isActive(); });
    ExecutaComando(comandoDeTeste("actTesteForm", Opcao::ParaFechaConexao), w);
    EXPECT_FALSE(ativoDurante);
    EXPECT_TRUE(w.tmrFechaConexao->isActive());
}

// The road of a typical request: "Colaboradores" opens the employee record modally; the
// user looks at the lists, filters, records a person and closes; the form is released.
TEST_F(Principal, ColaboradoresOpensTheEmployeeRecordWhereAPersonIsSaved)
{
    // The form needs a title to choose, and a title is offered when its family has flag_Exibir 1.
    // Ana gets an open employment period, which puts her among the employed; the others of company
    // 1 have none and count as candidates.
    const qint64 familia = db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                  {{"EmpresaID", 1}, {"Familia", QStringLiteral("Padaria")}, {"flag_Exibir", 1}});
    db().insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                           {{"EmpresaID", 1}, {"FamiliaID", familia}, {"Titulo", QStringLiteral("Padeiro")}});
    db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                           {{"EmpresaID", 1}, {"ColaboradorID", 1}, {"DataAdmissao", QDate(2023, 5, 2)},
                            {"Tipo", QStringLiteral("M")}, {"DataInicioFerias", QDate(2023, 5, 2)}});
    // Opened after the inserts so that "Padeiro" is already in the list when the form looks titles
    // up.
    AbreDataSetEmpresa(dm->cdsTitulo, 1);
    // The fixture wrote its people with explicit keys; the new person takes the next one.
    if (db().backend() == platform::db::Backend::PostgreSQL)
        db().execute(QStringLiteral("select setval(pg_get_serial_sequence('colaborador', 'colaboradorid'), 100)"));
    PrincipalComSessaoPrincipal w;
    ASSERT_TRUE(w.FormShow());
    QAction* acao = w.Acao(QStringLiteral("actColaborador"));
    ASSERT_TRUE(acao && acao->isEnabled());

    QStringList contratados, candidatos, filtrados;
    // The whole visit is queued before the trigger, which blocks until the form closes. The lists
    // are copied into the outer variables on the way and compared afterwards.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TfrmColaboradores*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        const auto nomes = [f] {
            QStringList out;
            for (int r = 0; r < f->cdsPadrao.recordCount(); ++r)
                out << f->cdsPadrao.value(r, f->cdsPadrao.fieldIndex(QStringLiteral("Nome"))).toString();
            return out;
        };
        contratados = nomes();
        // The buttons of the group are addressed by the value of the enum, so those values have to
        // match the button ids.
        QTest::mouseClick(f->rdg_Selecionado->button(int(SituacaoColaborador::ProcessoSelecao)), Qt::LeftButton);
        candidatos = nomes();
        QTest::mouseClick(f->rdnFiltrar, Qt::LeftButton);
        // The filter ignores case, as "lima" finds "Bruno Lima", and it works within the situation
        // chosen above, the candidates.
        QTest::keyClicks(f->edtFiltro, QStringLiteral("lima"));
        filtrados = nomes();
        QTest::mouseClick(f->spdNovo, Qt::LeftButton);
        QTest::keyClicks(f->edtNome, QStringLiteral("Zeca Pereira"));
        // The lookup must have the focus before the Down key, which moves it to a title for the
        // new person.
        f->dblkTitulo->setFocus();
        QTest::keyClick(f->dblkTitulo, Qt::Key_Down);
        QTest::mouseClick(f->spdSalvar, Qt::LeftButton);
        // The form is released on closing, so the check that follows goes through a pointer that
        // turns null with it.
        QPointer<TfrmColaboradores> aberto = f;
        QTest::mouseClick(f->spdFechar, Qt::LeftButton);
        if (aberto && aberto->isVisible()) {   // a refused save keeps it open: end the test instead of waiting
            ADD_FAILURE() << "the form stayed open";
            aberto->cdsPadrao.cancel();
            aberto->cdsPadrao.cancelUpdates();
            aberto->close();
        }
    });
    MensagemScript script;
    acao->trigger();
    // No message may have appeared during the whole visit. If one did, its title, text and detail
    // are printed, which tells why a save was refused.
    EXPECT_TRUE(script.vazio()) << (script.vazio() ? QString() : script.ultima().titulo + " / " + script.ultima().texto + " / " + script.ultima().detalhe).toStdString();
    EXPECT_EQ(contratados, QStringList{"Ana Souza"});
    EXPECT_EQ(candidatos, (QStringList{"Álvaro Reis", "Bruno Lima", "Carla Dias"})) << "in Portuguese order";
    EXPECT_EQ(filtrados, QStringList{"Bruno Lima"});
    // The company was not typed anywhere: the program has to stamp the session's company on the
    // new person.
    EXPECT_EQ(db().scalar(QStringLiteral("select EmpresaID from Colaborador where Nome = 'Zeca Pereira'")).toInt(), 1);
    EXPECT_FALSE(frmColaboradores) << "released after closing";
}

// --- the commands as the user finds them ------------------------------------------

// Every place an action is offered, as "Page/Group" for a ribbon button,
// "Page/Group/Drop-down[/Sub-menu]" inside a drop-down, and "menu:Entry[/Sub-menu]" in the
// application menu.
void lugaresNoMenu(const QMenu* menu, const QString& caminho, const QAction* acao, QStringList& out)
{
    // Goes down into sub-menus and lengthens the path with their titles, which keep their "&"
    // marks. An entry that opens a sub-menu is followed, not compared, and an action found twice
    // gives two paths.
    for (QAction* a : menu->actions()) {
        if (a->menu())
            lugaresNoMenu(a->menu(), caminho + QLatin1Char('/') + a->menu()->title(), acao, out);
        else if (a == acao)
            out << caminho;
    }
}

// Unlike lugaresOferecidos, this names the places instead of counting them, and does not look at
// whether a button is hidden.
QStringList lugares(TfrmPrincipal& w, const QAction* acao)
{
    QStringList out;
    for (int p = 0; p < w.Ribbon1->pageCount(); ++p)
        for (auto* g : w.Ribbon1->page(p)->groups()) {
            // A group may have an empty caption, which leaves the slash standing: "Formulários
            // Padronizados/" for a button, and "Relatórios//Estoque" for the drop-down "Estoque"
            // in the unnamed group of "Relatórios".
            const QString grupo = w.Ribbon1->pageCaption(p) + QLatin1Char('/') + g->caption();
            for (QToolButton* b : g->buttons()) {
                // A direct button adds the group's path. A drop-down adds its own caption, whose
                // line break is replaced by a space so that the expected path can be written on
                // one line.
                if (b->defaultAction() == acao)
                    out << grupo;
                else if (!b->defaultAction() && b->menu())
                    lugaresNoMenu(b->menu(), grupo + QLatin1Char('/') + b->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), acao, out);
            }
        }
    for (QAction* a : w.Ribbon1->applicationMenu()->actions())
        if (a->menu())
            lugaresNoMenu(a->menu(), QStringLiteral("menu:") + a->menu()->title(), acao, out);
    // Sorted so that a comparison does not depend on the order in which ribbon and menu are
    // walked.
    out.sort();
    return out;
}

// FormShow is not called, so no rights are applied and the commands are seen as the constructor
// leaves them.
TEST_F(Principal, CommandsSitWhereTheUserLooksForThem)
{
    PrincipalComSessaoPrincipal w;
    const QStringList paginas = {"Cadastro", "Gestão", "Medicina Ocupacional", "Avaliação", "Configurações",
                                 "Formulários Padronizados", "Relatórios", "Usuário", "Ajuda"};
    ASSERT_EQ(w.Ribbon1->pageCount(), paginas.size());
    for (int i = 0; i < paginas.size(); ++i)
        EXPECT_EQ(w.Ribbon1->pageCaption(i), paginas.at(i));
    QStringList grupos;
    for (auto* g : w.Ribbon1->page(QStringLiteral("Relatórios"))->groups())
        grupos << g->caption();
    EXPECT_EQ(grupos, (QStringList{"", "Gestão Organizacional", "Gestão Financeira", "Gestão Estratégica",
                                   "Plano de Carreira", "Férias"}));
    QStringList entradas;
    // The menu has ten entries for nine pages: "Financeiro" is an entry of its own here, while on
    // the ribbon it is a group of the page "Gestão".
    for (QAction* a : w.Ribbon1->applicationMenu()->actions())
        entradas << a->text();
    EXPECT_EQ(entradas, (QStringList{"Cadastro", "Gestão", "Financeiro", "Medicina Ocupacional", "Avaliação",
                                     "Configurações", "Formulários Padronizados", "Relatórios", "Usuário", "Ajuda"}));

    // The cases cover the different kinds of place: both ribbon and menu, menu alone, inside a
    // drop-down's sub-menu, and none. actFeriasAtual exists as an action but has no caption, no
    // place and is disabled.
    const struct {
        const char* acao;
        const char* titulo;
        QStringList lugares;
        bool habilitado;
    } casos[] = {
        {"actColaborador", "Colaboradores", {"Cadastro/Principal", "menu:Cadastro"}, true},
        {"actRelatorioHolerite", "Holerites",
         {"Gestão/Financeiro", "Relatórios/Gestão Financeira", "menu:Financeiro", "menu:Relatórios/Gestão Financeira"}, true},
        {"actRelComprovanteEntregaEPI", "&Comprovante Entrega de EPI",
         {"Formulários Padronizados/", "Relatórios//Estoque", "menu:Formulários Padronizados",
          "menu:Relatórios/Gestão Organizacional/Estoque"}, false},
        {"actContatoComFoto", "&Com Foto",
         {"Relatórios/Gestão Organizacional/Gestão Organizacional/C&ontato dos Colaboradores",
          "menu:Relatórios/Gestão Organizacional/C&ontato dos Colaboradores"}, true},
        {"actTreinamento", "&Treinamento", {"menu:Gestão"}, true},
        {"actConstituirEquipe", "C&onstituir Equipe", {"menu:Gestão"}, true},
        {"actOrganograma", "Organograma", {"menu:Cadastro"}, true},
        {"actImportCol", "&Importar Colaborador", {"menu:Cadastro"}, true},
        {"actRenovarTreinamentos", "&Renovar Treinamentos", {"menu:Gestão"}, true},
        {"actGestaoFerias", "Férias", {"Gestão/Principal", "menu:Gestão/Férias"}, false},
        {"actFeriasAtual", "", {}, false},
        {"actSobre", "Sobre", {"Ajuda/", "menu:Ajuda"}, true},
        // The profile screens with no ribbon button sit with the other ones in "Gestão"; the
        // birthday and licence variants in sub-menus named after their report.
        {"actAnaliseCompatibilidade", "&Melhor Colaborador por Função", {"menu:Gestão"}, true},
        {"actMelhorFuncaoColaborador", "&Melhor Função para o Colaborador", {"menu:Gestão"}, true},
        {"actRelAniver", "&Com Foto", {"menu:Relatórios/Gestão Organizacional/Aniversariantes"}, true},
        {"actRelAniversarioEquipe", "Equipe", {"menu:Relatórios/Gestão Organizacional/Aniversariantes"}, true},
        {"actCNHColaborador", "&Colaborador", {"menu:Relatórios/Gestão Organizacional/Vencimento de CNH"}, true},
        {"actRelCNHEquipe", "&Equipe", {"menu:Relatórios/Gestão Organizacional/Vencimento de CNH"}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.acao);
        QAction* a = w.Acao(QString::fromUtf8(c.acao));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.titulo));
        // Copied because the case is const, then sorted the way lugares() sorts its answer.
        QStringList esperados = c.lugares;
        esperados.sort();
        EXPECT_EQ(lugares(w, a).join(QStringLiteral(" | ")).toStdString(), esperados.join(QStringLiteral(" | ")).toStdString());
        EXPECT_EQ(a->isEnabled(), c.habilitado);
    }

    // Every command: a hint, an icon of its own and one access item of this module named after it.
    ASSERT_EQ(w.Acoes().size(), 98);
    // Icons are compared by their pixels at 32 by 32, not by name. Two commands drawn alike fall
    // into one entry, and the set ends up smaller than 98.
    QSet<QByteArray> icones;
    for (QAction* a : w.Acoes()) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_FALSE(a->toolTip().isEmpty());
        ASSERT_FALSE(a->icon().isNull());
        const QImage imagem = a->icon().pixmap(32, 32).toImage();
        icones.insert(QByteArray(reinterpret_cast<const char*>(imagem.constBits()), int(imagem.sizeInBytes())));
        const QList<QSqlRecord> itens = db().records(
            QStringLiteral("select FormularioPai from Item where Nome = :n and TipoSys = 'T'"), {{":n", a->objectName()}});
        // None would leave the command out of the access-group editor's reach, and two would make
        // its level ambiguous, so exactly one item is demanded.
        ASSERT_EQ(itens.size(), 1);
        // The catalogue names the form the command opens.
        const Comando* c = ProcuraComando(a->objectName());
        ASSERT_TRUE(c);
        // The first four characters of the class name give way to "frm": "TfrmColaboradores"
        // becomes "frmColaboradores", which is how the catalogue writes it.
        EXPECT_EQ(itens.first().value(0).toString(), QStringLiteral("frm") + QString::fromUtf8(c->formulario).mid(4));
    }
    EXPECT_EQ(icones.size(), 98) << "one icon per command";
    EXPECT_EQ(w.imgIconesGrandes->size(), 32);
    // Commands offered nowhere are only those with no form yet (shown nowhere, disabled):
    // every form a command opens has a place (the org chart and the time-clock codes are
    // offered by the menu's "Cadastro", team building by the menu's "Gestão", the offline
    // copy's set-up by the menu's "Configurações").
    int emLugarNenhum = 0;
    // A bool is added as 0 or 1, so this counts the actions whose list of places is empty.
    for (QAction* a : w.Acoes())
        emLugarNenhum += lugares(w, a).isEmpty();
    EXPECT_EQ(emLugarNenhum, 8);
    EXPECT_FALSE(lugares(w, w.findChild<QAction*>(QStringLiteral("actDataBaseConfig"))).isEmpty());
}

// Every command that opens a form has a place where a user finds it: a ribbon button or an
// entry of the application menu. Read from the command table and from the window as built.
TEST_F(Principal, EveryRegisteredCommandHasARibbonOrMenuPlace)
{
    // The forms have to be registered before the table is compared with them, or
    // FormularioDoComando would find nothing and the loop would have nothing to judge.
    RegistraSubsistemas();
    QStringList semLugar;
    for (const Comando& c : TabelaComandos()) {
        const FormularioRegistrado* r = FormularioDoComando(QString::fromUtf8(c.acao));
        // faixa and menu are C strings, so a first character of zero means an empty one. A command
        // is reported when it has a factory but names a place in neither. Commands without a form
        // pass, since they have nothing to open.
        if (r && r->fabrica && !*c.faixa && !*c.menu)
            semLugar << QString::fromUtf8(c.acao);
    }
    EXPECT_EQ(semLugar.join(QStringLiteral(", ")).toStdString(), "") << "registered commands the user cannot find";

    PrincipalComSessaoPrincipal w;
    QStringList naJanela;
    // The same rule asked of the finished window: a place that the table names but the window did
    // not build would pass the loop above and be caught here.
    for (QAction* a : w.Acoes())
        if (a->isEnabled() && lugares(w, a).isEmpty())
            naJanela << a->objectName();
    EXPECT_EQ(naJanela.join(QStringLiteral(", ")).toStdString(), "") << "enabled commands offered nowhere";
}

// --- the ribbon on common screens ---------------------------------------------

// What is wrong with the ribbon's current page as drawn, judged by geometry: a scroll
// bar or scroll arrow, a button or caption outside the ribbon or narrower than its text.
// Fills the actions the page offers (on buttons or in the menus of its drop-downs).
QStringList defeitosDaPagina(TfrmPrincipal& w, QSet<QAction*>& oferecidas)
{
    QStringList defeitos;
    Ribbon* faixa = w.Ribbon1;
    RibbonPage* pagina = faixa->page(faixa->currentPage());
    // The page lies in the viewport of a scroll area, hence two steps up. If that nesting changes,
    // the cast gives null and the page is reported as a defect instead of crashing the test.
    auto* area = qobject_cast<QScrollArea*>(pagina->parentWidget()->parentWidget());
    if (!area)
        return {QStringLiteral("página fora da área de rolagem")};
    const QString nome = faixa->pageCaption(faixa->currentPage());
    if (area->horizontalScrollBar()->isVisible())
        defeitos << nome + QStringLiteral(": barra de rolagem");
    const QRect visivel = area->viewport()->rect();
    // The search goes through all levels below the page, so it also meets the buttons of collapsed
    // groups. Those are invisible and skipped; their commands have to be reached through a button
    // that is visible.
    for (QToolButton* b : pagina->findChildren<QToolButton*>()) {
        if (!b->isVisible())
            continue;
        const QString botao = nome + QStringLiteral(": ") + b->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The button's rectangle is moved into the viewport's coordinates, because its own
        // position is relative to its group.
        const QRect r(b->mapTo(area->viewport(), QPoint(0, 0)), b->size());
        if (!visivel.contains(r))
            defeitos << botao + QStringLiteral(" fora da faixa");
        // A button smaller than its size hint cannot show its caption in full. The report gives
        // both sizes, such as 60x66 < 72x66.
        if (b->width() < b->sizeHint().width() || b->height() < b->sizeHint().height())
            defeitos << botao + QStringLiteral(" cortado %1x%2 < %3x%4").arg(b->width()).arg(b->height()).arg(b->sizeHint().width()).arg(b->sizeHint().height());
        // Noted even for a button with a defect, so that the layout and the completeness of the
        // commands are judged separately.
        if (b->defaultAction())
            oferecidas.insert(b->defaultAction());
        else if (b->menu())
            for (QAction* a : Ribbon::menuActions(b->menu()))
                oferecidas.insert(a);
    }
    for (QLabel* l : pagina->findChildren<QLabel*>())
        if (l->isVisible() && l->width() < l->sizeHint().width())
            defeitos << nome + QStringLiteral(": legenda ") + l->text() + QStringLiteral(" cortada");
    auto* abas = faixa->findChild<QTabBar*>();
    if (abas->width() < abas->sizeHint().width())
        defeitos << QStringLiteral("abas encurtadas");
    // Qt's tab bar shows its scroll arrows as tool buttons of its own when the tabs do not fit;
    // they exist all the time, so visibility is the test.
    for (QToolButton* seta : abas->findChildren<QToolButton*>())
        if (seta->isVisible())
            defeitos << QStringLiteral("setas de rolagem nas abas");
    for (int i = 0; i < abas->count(); ++i)
        if (!abas->rect().contains(abas->tabRect(i)))
            defeitos << QStringLiteral("aba ") + abas->tabText(i) + QStringLiteral(" fora da faixa");
    return defeitos;
}

TEST_F(Principal, EveryRibbonPageFitsCommonScreensWithEveryCommandAtHand)
{
    PrincipalComSessaoPrincipal w;
    w.FormShow();
    // The commands the table places on the ribbon. The set offered at each width has to equal it,
    // so a missing command fails and so does an unexpected one.
    QSet<QAction*> naFaixa;
    for (const Comando& c : TabelaComandos())
        if (*c.faixa)
            naFaixa.insert(w.Acao(QString::fromUtf8(c.acao)));
    // Widths of common laptop and office screens, and a narrow window that must collapse.
    for (const int largura : {1366, 1280, 1024}) {
        SCOPED_TRACE(largura);
        // A maximised window would not take the width asked for, so the state is set to normal
        // before resizing.
        w.setWindowState(Qt::WindowNoState);
        w.resize(largura, 700);
        w.show();
        // Started afresh for each width, otherwise a command lost at 1024 would be covered by the
        // one seen at 1366.
        QSet<QAction*> oferecidas;
        QStringList defeitos;
        for (int p = 0; p < w.Ribbon1->pageCount(); ++p) {
            w.Ribbon1->setCurrentPage(p);
            // Layouts settle over a few rounds of posted events (page shown, groups resized).
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            defeitos << defeitosDaPagina(w, oferecidas);
        }
        EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QStringLiteral("\n")).toStdString();
        EXPECT_EQ(oferecidas, naFaixa);
    }
}

// Rests the mouse on a widget and answers the tool tip shown.
QString dicaMostrada(QWidget* w)
{
    // The event is sent directly, so the tip is already showing when sendEvent returns and no
    // hover delay has to be waited for. An empty answer means that no tip is visible.
    QHelpEvent ajuda(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &ajuda);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(Principal, ALongCompanyNameIsShortenedInTheStatusBarAndShownWholeOnHover)
{
    const QString longo = QStringLiteral("Indústria e Comércio de Esquadrias de Alumínio Horizonte Belo Vale do Paraopeba");
    // Set before FormShow, which copies the name into the status bar.
    dm->NomeFantasia = longo;
    PrincipalComSessaoPrincipal w;
    w.FormShow();
    w.resize(1280, 700);
    w.show();
    QApplication::processEvents();
    auto* empresa = w.sttPrincipal->findChild<platform::ui::ElidedLabel*>(QStringLiteral("sttPrincipalPainel0"));
    auto* usuario = w.sttPrincipal->findChild<platform::ui::ElidedLabel*>(QStringLiteral("sttPrincipalPainel1"));
    ASSERT_TRUE(empresa && usuario);
    // TextoPainel() still answers the whole text: the shortening concerns what is drawn, not what
    // the panel holds.
    EXPECT_EQ(w.TextoPainel(0), QStringLiteral("Empresa: ") + longo);
    const QString mostrado = empresa->displayedText();
    EXPECT_TRUE(mostrado.startsWith(QStringLiteral("Empresa: Indústria"))) << mostrado.toStdString();
    // 0x2026 is the single ellipsis character. The text drawn, ellipsis included, must fit the
    // label's contents, which the next check measures in the label's own font.
    EXPECT_TRUE(mostrado.endsWith(QChar(0x2026))) << mostrado.toStdString();
    EXPECT_LE(empresa->fontMetrics().horizontalAdvance(mostrado), empresa->contentsRect().width());
    EXPECT_LE(empresa->geometry().right(), usuario->geometry().left()) << "the panels do not overlap";
    EXPECT_EQ(dicaMostrada(empresa), QStringLiteral("Empresa: ") + longo);
    // A name that fits is shown as it is.
    EXPECT_EQ(usuario->displayedText(), QStringLiteral("Colaborador(a): Ana Souza"));
    EXPECT_FALSE(usuario->isElided());
}

// Tells apart three reasons for a command being out of reach: not built yet, which is disabled and
// explained; refused by the group, which is removed; and rights unreadable, which is disabled
// without the explanation.
TEST_F(Principal, ACommandNotBuiltYetSaysSoInItsHint)
{
    PrincipalComSessaoPrincipal w;
    w.FormShow();
    w.resize(1280, 700);
    w.show();
    QApplication::processEvents();
    const QString proximaVersao = QStringLiteral("Disponível em uma próxima versão.");
    // The variable named colaborador holds the assessment-criteria command, which has no form and
    // is therefore disabled.
    QAction* colaborador = w.Acao(QStringLiteral("actCriterioAvaliacao"));
    QAction* sobre = w.Acao(QStringLiteral("actSobre"));
    ASSERT_TRUE(colaborador && sobre);
    ASSERT_FALSE(colaborador->isEnabled());
    // The sentence is added on a line of its own below the command's usual hint, so the user still
    // learns what the command is for.
    EXPECT_EQ(colaborador->toolTip(), QStringLiteral("Critérios ponderados de avaliação de candidatos\n") + proximaVersao);
    EXPECT_FALSE(sobre->toolTip().contains(proximaVersao));

    // The disabled button shows it when the mouse rests on it.
    w.Ribbon1->setCurrentPage(0);
    QApplication::processEvents();
    // value(0) gives null for an empty list instead of failing hard, so a missing button ends in
    // the ASSERT below. The first page is made current beforehand because the button sits there.
    QToolButton* botao = w.Ribbon1->buttonsFor(colaborador).value(0);
    ASSERT_TRUE(botao);
    EXPECT_TRUE(dicaMostrada(botao).endsWith(proximaVersao));

    // A command the user's group may not use is not offered at all; when the rights
    // cannot be read, commands are disabled without that hint.
    db().execute(QStringLiteral("drop table GrupoAcessoItem"));
    // Receives the error message that this second FormShow shows, as in
    // RightsThatCannotBeReadLeaveNoCommandUsable.
    MensagemScript script;
    // A second window is needed because the first applied its rights while the table was still
    // there. "Sobre" has a form, so its being disabled here comes from the unreadable rights, and
    // promising it for a later version would mislead.
    PrincipalComSessaoPrincipal semDireitos;
    semDireitos.FormShow();
    QAction* sobreSemDireitos = semDireitos.Acao(QStringLiteral("actSobre"));
    ASSERT_TRUE(sobreSemDireitos);
    EXPECT_FALSE(sobreSemDireitos->isEnabled());
    EXPECT_FALSE(sobreSemDireitos->toolTip().contains(proximaVersao));
}

} // namespace
