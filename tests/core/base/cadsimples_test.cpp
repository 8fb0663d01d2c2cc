// The base record form through a small descendant over TesteItem: counters, pages,
// saving after post, pending deletions, closing saves, refusals kept pending.
#include "support/FormulariosBase.h"
#include "support/Interacao.h"

#include "core/Utils.h"
#include "core/base/ufrmCadPadraoSimples.h"
#include "platform/Error.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "ui_ufrmTesteDesenho.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using platform::db::DataSet;
using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// What a descendant does: its own design joined to the base's, its count query, its SQL,
// its own rule on a new record after the base's.
class TfrmTesteItem : public TfrmCadSimples {
public:
    // Binding comes after the design is joined to the base, and cria() comes last because the
    // FormCreate it leads to opens the dataset the fields are bound to. The call belongs in this
    // body: a virtual call made while the base is still being constructed would not reach this
    // class's override.
    explicit TfrmTesteItem(QWidget* owner = nullptr) : TfrmCadSimples(owner), ui(std::make_unique<Ui::TfrmTesteDesenho>())
    {
        // Created without a parent and handed to incorporaDesenho(), which moves its panels into
        // the base's places and disposes of this shell. If the base refuses the design, the shell
        // stays with the caller.
        auto* desenho = new QWidget;
        ui->setupUi(desenho);
        incorporaDesenho(desenho);
        edtNome = ui->edtNome;
        edtValor = ui->edtValor;
        binder = new platform::ui::FieldBinder(cdsPadrao, this);
        binder->bindLineEdit(edtNome, QStringLiteral("Nome"));
        binder->bindNumber(edtValor, QStringLiteral("Valor"));
        cria();
    }

    void FormCreate() override
    {
        // Set before the base's FormCreate, so the count query is in place when the base runs. It
        // filters by the same :EmpresaID as the row query below; if the two differed, the total in
        // the first panel would no longer agree with the list.
        sSQLTotRegistro = QStringLiteral("select count(*) As Qtd from TesteItem where EmpresaID = :EmpresaID");
        TfrmCadSimples::FormCreate();
        cdsPadrao.setCommandText(QStringLiteral(
            "select TesteItemID, EmpresaID, Nome, Valor from TesteItem where EmpresaID = :EmpresaID order by TesteItemID"));
        // The key column named here is also in the select list above, so each loaded row carries
        // the value that identifies it when a change or deletion is written.
        cdsPadrao.setUpdateTable(QStringLiteral("TesteItem"), QStringLiteral("TesteItemID"));
        AbreDataSetEmpresa(cdsPadrao, dm->EmpresaID);
    }

    // The base's defaults run first, so the values set here win. EmpresaID has no bound field on
    // the form, so this is where a new row gets its company; without it the row would fall outside
    // the query's filter and the count.
    void cdsPadraoNewRecord(DataSet& DataSet) override
    {
        TfrmCadSimples::cdsPadraoNewRecord(DataSet);
        DataSet.setValue(QStringLiteral("EmpresaID"), dm->EmpresaID);
        DataSet.setValue(QStringLiteral("Valor"), 0);
    }

    std::unique_ptr<Ui::TfrmTesteDesenho> ui;
    QLineEdit* edtNome;
    QLineEdit* edtValor;
    platform::ui::FieldBinder* binder;
};

// Gives each test a freshly opened and visible form over the base fixture's rows: three for the
// session's company (Alfa, Beta, Gama) and two for another one.
class CadSimplesTest : public kvtest::FormulariosBaseTest {
protected:
    void SetUp() override
    {
        // The form's constructor already queries the database, so the base fixture must be ready
        // before the form is created.
        FormulariosBaseTest::SetUp();
        form = new TfrmTesteItem();
        form->show();
        // Simulated clicks and keys need a window that is really on screen. A failed assertion
        // here also skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    void TearDown() override
    {
        // Tests that close the form leave this pointer null once the form has been released, so
        // there may be nothing left to delete.
        if (form) {
            // Whatever a test left pending is not this fixture's business.
            form->cdsPadrao.cancelUpdates();
            delete form;
        }
        FormulariosBaseTest::TearDown();
    }

    QString painel(int i) const { return form->textoPainel(i); }
    void clica(QToolButton* botao) { QTest::mouseClick(botao, Qt::LeftButton); }
    // Reads by row index and never moves the current record, so calling it does not disturb the
    // position panel or an edit in progress. Records deleted but not yet saved are already absent
    // from the result.
    QStringList nomesNaLista() const
    {
        QStringList nomes;
        const int f = form->cdsPadrao.fieldIndex(QStringLiteral("Nome"));
        for (int r = 0; r < form->cdsPadrao.recordCount(); ++r)
            nomes << form->cdsPadrao.value(r, f).toString();
        return nomes;
    }
    // A QPointer turns null when the form is destroyed, which is how the closing tests tell a
    // released form from one that stayed open.
    QPointer<TfrmTesteItem> form;
};

TEST_F(CadSimplesTest, AbreComOTotalEAsLinhasSoDaEmpresaDaSessao)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form Padrão Simples"));
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 3"));
    EXPECT_EQ(painel(1), QStringLiteral("Registro: 1/3"));
    // The third panel describes an insert or edit under way and is blank while merely browsing.
    EXPECT_EQ(painel(2), QString());
    EXPECT_EQ(nomesNaLista(), QStringList({"Alfa", "Beta", "Gama"}));
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabLista);
    EXPECT_EQ(form->pgcPadrao->tabText(0), QStringLiteral("Lista"));
    EXPECT_EQ(form->pgcPadrao->tabText(1), QStringLiteral("Detalhe"));

    // The position shown counts from 1, so one step from the first record turns "1/3" into "2/3".
    form->cdsPadrao.next();
    EXPECT_EQ(painel(1), QStringLiteral("Registro: 2/3"));
}

// Two rounds on one form: a saved insert takes the company from 3 rows to 4, then a cancelled one
// must leave both the table and the list at 4.
TEST_F(CadSimplesTest, NovoVaiAoDetalheESalvarGravaERecontaCancelarNaoGrava)
{
    MensagemScript script;
    clica(form->spdNovo);
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabDetalhe);
    EXPECT_FALSE(form->spdNovo->isEnabled());
    EXPECT_EQ(painel(2), QStringLiteral("Registro sendo cadastrado"));

    kvtest::digita(form->edtNome, QStringLiteral("Delta"));
    clica(form->spdSalvar);
    // An empty script means that no message box appeared, so the save went through silently.
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(nomeNoBanco(QStringLiteral("Delta")), QStringLiteral("Delta"));
    EXPECT_EQ(linhasNoBanco(kvtest::kEmpresa), 4);
    EXPECT_EQ(linhasNoBanco(kvtest::kOutraEmpresa), 2);
    EXPECT_FALSE(form->cdsPadrao.hasPendingChanges());
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 4"));
    EXPECT_EQ(painel(2), QString());
    EXPECT_TRUE(form->spdNovo->isEnabled());
    // Only the total is checked, which leaves open where the current record lands after a save.
    EXPECT_TRUE(painel(1).endsWith(QStringLiteral("/4"))) << painel(1).toStdString();
    EXPECT_FALSE(nomesNaLista().contains(QStringLiteral("Outra Empresa")));

    clica(form->spdNovo);
    kvtest::digita(form->edtNome, QStringLiteral("Descartado"));
    clica(form->spdCancelar);

    EXPECT_TRUE(form->spdNovo->isEnabled());
    EXPECT_EQ(painel(2), QString());
    EXPECT_EQ(linhasNoBanco(kvtest::kEmpresa), 4);
    EXPECT_FALSE(nomesNaLista().contains(QStringLiteral("Descartado")));
}

TEST_F(CadSimplesTest, EditarMostraAlteradoESalvarGrava)
{
    MensagemScript script;
    // moveTo() counts records from 1, so this is "Beta", the same record the panel later calls
    // "2/3".
    form->cdsPadrao.moveTo(2);
    form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
    // Typing in the bound field is enough to start the edit; the test never calls edit() itself.
    kvtest::digita(form->edtNome, QStringLiteral("Beta Alterado"));
    EXPECT_EQ(painel(2), QStringLiteral("Registro sendo alterado"));
    EXPECT_FALSE(form->spdNovo->isEnabled());
    EXPECT_TRUE(form->spdSalvar->isEnabled());

    clica(form->spdSalvar);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(nomeNoBanco(QStringLiteral("Beta Alterado")), QStringLiteral("Beta Alterado"));
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 3"));
    // The save must leave the user on the record just edited, not send them back to the first one.
    EXPECT_EQ(painel(1), QStringLiteral("Registro: 2/3"));
    EXPECT_EQ(painel(2), QString());
    EXPECT_TRUE(form->spdNovo->isEnabled());
}

TEST_F(CadSimplesTest, ExcluirPerguntaBaixaOTotalJaEChegaAoBancoNaProximaGravacao)
{
    MensagemScript script;
    // With no reply scripted, MensagemScript answers No, so this click must leave both the list
    // and the total untouched.
    clica(form->SpeedButton22);   // answered No
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir este registro?"));
    EXPECT_EQ(script.ultima().icone, Icone::Pergunta);
    EXPECT_EQ(form->cdsPadrao.recordCount(), 3);
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 3"));

    script.responde(true);
    clica(form->SpeedButton22);
    // The total drops from 3 to 2 as soon as the record leaves the list, although the table still
    // holds 3 rows until the next save.
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 2"));
    EXPECT_EQ(nomesNaLista(), QStringList({"Beta", "Gama"}));
    EXPECT_EQ(linhasNoBanco(kvtest::kEmpresa), 3);   // still pending
    EXPECT_TRUE(form->cdsPadrao.hasPendingChanges());

    // The next save sends it along.
    form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
    kvtest::digita(form->edtNome, QStringLiteral("Beta 2"));
    clica(form->spdSalvar);
    // One save sends both pending changes: removing "Alfa" takes the table from 3 rows to 2, and
    // renaming "Beta" does not alter the count.
    EXPECT_EQ(linhasNoBanco(kvtest::kEmpresa), 2);
    EXPECT_TRUE(nomeNoBanco(QStringLiteral("Alfa")).isEmpty());
    EXPECT_EQ(linhasNoBanco(kvtest::kOutraEmpresa), 2);
    EXPECT_EQ(painel(0), QStringLiteral("Total Registro(s): 2"));
}

TEST_F(CadSimplesTest, FecharComEdicaoNaoSalvaGravaELiberaOFormulario)
{
    MensagemScript script;
    form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
    kvtest::digita(form->edtNome, QStringLiteral("Alfa Fechando"));
    clica(form->spdFechar);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(nomeNoBanco(QStringLiteral("Alfa Fechando")), QStringLiteral("Alfa Fechando"));
    // Gives a deferred release the chance to happen before the pointer is checked. The tests that
    // expect the form to stay open call it too; otherwise a non-null pointer would prove nothing.
    processaLiberacoes();
    EXPECT_TRUE(form.isNull());
}

// No edit is open here, so the close must notice the pending deletion by itself. It goes through
// close() rather than the button.
TEST_F(CadSimplesTest, FecharComExclusaoPendenteAEnvia)
{
    MensagemScript script;
    script.responde(true);
    clica(form->SpeedButton22);
    EXPECT_EQ(linhasNoBanco(kvtest::kEmpresa), 3);
    form->close();
    EXPECT_EQ(linhasNoBanco(kvtest::kEmpresa), 2);
    processaLiberacoes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(CadSimplesTest, RecusaDoBancoMostraAvisoEMantemOFormularioAbertoComAAlteracaoPendente)
{
    MensagemScript script;
    form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
    // The form accepts a negative value and only the database refuses it, so the failure comes
    // after the record has been posted locally.
    kvtest::digita(form->edtValor, QStringLiteral("-5"));
    clica(form->spdSalvar);
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Erro);
    EXPECT_TRUE(form->cdsPadrao.hasPendingChanges());
    // The post itself succeeded, so the form is no longer editing: the panel is blank and a new
    // record is allowed, even though the refused change is still pending.
    EXPECT_EQ(painel(2), QString());
    EXPECT_TRUE(form->spdNovo->isEnabled());

    // Forgets the warning from the save button, so that the first message examined below comes
    // from the close attempt.
    script.limpa();
    form->close();
    processaLiberacoes();
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    ASSERT_FALSE(script.vazio());
    // The refusal, then whether to drop the change; the default "Não" keeps it.
    EXPECT_EQ(script.mostradas().first().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("As alterações não puderam ser gravadas. Descartar as alterações e fechar?"));
    EXPECT_TRUE(form->cdsPadrao.hasPendingChanges());
    // The minimum covers the whole table, so a result of 1 shows that -5 was never stored in any
    // row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MIN(Valor) FROM TesteItem")).toDouble(), 1.0);

    // Mended, it saves and closes.
    kvtest::digita(form->edtValor, QStringLiteral("7"));
    script.limpa();
    form->close();
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Valor FROM TesteItem WHERE Nome = 'Alfa'")).toDouble(), 7.0);
    processaLiberacoes();
    EXPECT_TRUE(form.isNull());
}

// Here the edit is still open when close() is called, so posting and writing happen within one
// attempt.
TEST_F(CadSimplesTest, FecharComEdicaoRecusadaAvisaUmaVezEFicaAberto)
{
    MensagemScript script;
    form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
    kvtest::digita(form->edtValor, QStringLiteral("-1"));
    form->close();
    processaLiberacoes();
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    // One warning, then the question whether to drop the change; the default "Não" keeps it.
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.mostradas().first().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("As alterações não puderam ser gravadas. Descartar as alterações e fechar?"));
    EXPECT_TRUE(form->cdsPadrao.hasPendingChanges());
}

// A record that cannot be saved never traps the user: closing it, by the button or by Esc,
// shows why and asks whether to drop it; "Não" keeps the window with what was typed, "Sim"
// drops it, writes nothing and closes.
TEST_F(CadSimplesTest, FecharComRegistroQueNaoGravaPerguntaSeDescartaENuncaPrende)
{
    const QString invalido = QStringLiteral("O registro em edição tem valores inválidos. Descartar o registro e fechar?");
    const QString recusado = QStringLiteral("As alterações não puderam ser gravadas. Descartar as alterações e fechar?");
    // Crosses both ways of closing with both kinds of refusal, because the question's wording
    // depends on where the record was stopped: still in edit, or posted but not written.
    const struct {
        const char* caso;
        bool esc;
        bool recusaNoPost;   // the record's own check refuses it; else the database does
        QString pergunta;
    } casos[] = {
        {"button, refused by its check", false, true, invalido},
        {"Esc, refused by its check", true, true, invalido},
        {"button, refused by the database", false, false, recusado},
        {"Esc, refused by the database", true, false, recusado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case ends with the form closed and released, so every case after the first needs a
        // new one. The first uses the form from SetUp.
        if (!form) {
            form = new TfrmTesteItem();
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        }
        // The hook is set on this form's dataset and goes away with it, so the database cases that
        // follow post without it.
        if (c.recusaNoPost)
            form->cdsPadrao.beforePost = [](DataSet&) { throw platform::Error(QStringLiteral("Valor fora da faixa.")); };
        form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
        // 9 is a positive value like those the table accepts, so only the hook stops it. -1 passes
        // the post and is refused by the database.
        kvtest::digita(form->edtValor, c.recusaNoPost ? QStringLiteral("9") : QStringLiteral("-1"));
        auto fecha = [&] {
            if (c.esc)
                QTest::keyClick(form, Qt::Key_Escape);
            else
                clica(form->spdFechar);
            processaLiberacoes();
        };

        MensagemScript script;
        fecha();
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        ASSERT_EQ(script.mostradas().size(), 2);
        EXPECT_EQ(script.mostradas().first().titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(script.ultima().texto, c.pergunta);
        EXPECT_EQ(script.ultima().icone, Icone::Pergunta);
        EXPECT_EQ(form->cdsPadrao.value(QStringLiteral("Valor")).toDouble(), c.recusaNoPost ? 9.0 : -1.0);
        // A refused post leaves the record in edit, while a refused write leaves it posted and
        // pending. Either way the typed value is still there.
        EXPECT_TRUE(c.recusaNoPost ? form->cdsPadrao.isEditing() : form->cdsPadrao.hasPendingChanges());

        script.limpa();
        // The same refusal is met again on the second attempt, but Yes now drops the change and
        // lets the form close.
        script.responde(true);
        fecha();
        EXPECT_TRUE(form.isNull());
        EXPECT_EQ(script.ultima().texto, c.pergunta);
        // "Alfa" keeps its original 1 after each case, which also gives the next case the same
        // starting point.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Valor FROM TesteItem WHERE Nome = 'Alfa'")).toDouble(), 1.0);
    }
}

TEST_F(CadSimplesTest, ContagemRecusadaMostraAviso)
{
    MensagemScript script;
    // Uses the base class directly, since the failing count needs no design or rows. The script is
    // created first because the warning appears during cria().
    auto* outro = new TfrmCadSimples();
    outro->sSQLTotRegistro = QStringLiteral("select count(*) from TabelaQueNaoExiste where EmpresaID = :EmpresaID");
    outro->cria();
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    // A failed count leaves the panel blank instead of showing a total that was never obtained.
    EXPECT_EQ(outro->textoPainel(0), QString());
    delete outro;
}

TEST_F(CadSimplesTest, LocalizarLimpaOTextoETiraOFiltro)
{
    kvtest::digita(form->edtFiltro, QStringLiteral("gam"));
    // The filter is applied directly on the dataset. "gam" leaves only "Gama", so the match
    // ignores case and accepts part of the name.
    form->cdsPadrao.setTextFilter({QStringLiteral("Nome")}, form->edtFiltro->text());
    EXPECT_EQ(form->cdsPadrao.recordCount(), 1);
    // The other option is selected first, so the click below is a real change of choice.
    form->rdnFiltrar->setChecked(true);

    QTest::mouseClick(form->rdnLocalizar, Qt::LeftButton);
    EXPECT_TRUE(form->edtFiltro->text().isEmpty());
    EXPECT_FALSE(form->cdsPadrao.filtered());
    EXPECT_EQ(form->cdsPadrao.recordCount(), 3);

    kvtest::digita(form->edtFiltro, QStringLiteral("x"));
    QTest::mouseClick(form->spdLimpar, Qt::LeftButton);
    EXPECT_TRUE(form->edtFiltro->text().isEmpty());
}

TEST_F(CadSimplesTest, ComponentesTemOsNomesQueOsDescendentesUsam)
{
    // findChild() matches the object name, not the C++ member, so renaming a widget in the design
    // fails here even though the code still compiles.
    for (const char* nome : {"Panel7", "spdNovo", "spdSalvar", "spdCancelar", "SpeedButton22", "spdFechar", "pgcPadrao",
                             "tabLista", "tabDetalhe", "pnlFiltro", "edtFiltro", "spdLimpar", "rdnLocalizar", "rdnFiltrar",
                             "Image1", "DBGrid1", "stsPadrao"})
        EXPECT_NE(form->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    // Actions are not widgets, so they need a lookup of their own type.
    for (const char* nome : {"dsNovo", "dsSalvar", "dsCancelar", "dsExcluir", "actLimpar"})
        EXPECT_NE(form->findChild<QAction*>(QString::fromLatin1(nome)), nullptr) << nome;
    EXPECT_NE(form->findChild<DataSet*>(QStringLiteral("cdsPadrao")), nullptr);
    EXPECT_EQ(form->spdFechar->text(), QStringLiteral("&Fechar"));
    EXPECT_EQ(form->spdFechar->toolTip(), QStringLiteral("Fechar Formulário"));
    EXPECT_EQ(form->dsNovo->text(), QStringLiteral("&Novo"));
    EXPECT_EQ(form->dsExcluir->toolTip(), QStringLiteral("Delete"));
    EXPECT_EQ(form->rdnFiltrar->toolTip(), QStringLiteral("Os dados serão filtrados de acordo com a palavra"));
}

} // namespace

// A descendant's design: each panel where the base puts it, its actions on the form, the
// empty shell gone; a panel the base has no place for is refused before anything moves.
TEST_F(CadSimplesTest, ODesenhoDoDescendenteEntraNosLugaresDoBase)
{
    auto* detalhe = form->findChild<QWidget*>(QStringLiteral("tabDetalhe"));
    auto* filtro = form->findChild<QWidget*>(QStringLiteral("pnlFiltro"));
    auto* barra = form->findChild<QWidget*>(QStringLiteral("Panel7"));
    ASSERT_TRUE(detalhe && filtro && barra);
    EXPECT_TRUE(detalhe->isAncestorOf(form->edtNome));
    EXPECT_TRUE(detalhe->isAncestorOf(form->edtValor));
    EXPECT_TRUE(filtro->isAncestorOf(form->ui->cbExtra));
    EXPECT_TRUE(barra->isAncestorOf(form->ui->btnExtra));
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("frmTesteDesenho"))) << "the design's shell is gone";

    // The extra filter box sits after "Filtrar"; the extra button before the space and "Fechar".
    EXPECT_GT(form->ui->cbExtra->mapTo(form, QPoint()).x(), form->rdnFiltrar->mapTo(form, QPoint()).x());
    EXPECT_LT(form->ui->btnExtra->mapTo(form, QPoint()).x(), form->spdFechar->mapTo(form, QPoint()).x());
    EXPECT_GT(form->ui->btnExtra->mapTo(form, QPoint()).x(), form->spdNovo->mapTo(form, QPoint()).x());

    // The design's action belongs to the form and answers its shortcut there.
    ASSERT_EQ(form->ui->actExtra->parent(), form.data());
    int disparos = 0;
    QObject::connect(form->ui->actExtra, &QAction::triggered, [&] { ++disparos; });
    // The field must be on the visible page to take the focus, so that the key press goes through
    // the form's own shortcut handling.
    form->pgcPadrao->setCurrentWidget(detalhe);
    form->edtNome->setFocus();
    QTest::keyClick(form->edtNome, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(disparos, 1);

    // A panel without a place.
    auto* outro = new TfrmCadSimples();
    auto* desenho = new QWidget;
    auto* solto = new QLabel(desenho);
    solto->setObjectName(QStringLiteral("pnlSemLugar"));
    // This panel does have a place in the base. Finding it still under its old parent after the
    // exception shows that the names are checked before any panel is moved.
    auto* painel = new QWidget(desenho);
    painel->setObjectName(QStringLiteral("pnlDetalhe"));
    EXPECT_THROW(outro->incorporaDesenho(desenho), std::logic_error);
    EXPECT_EQ(painel->parentWidget(), desenho) << "nothing moved";
    // The refused design was not taken over, so it is still the test's to delete.
    delete desenho;
    delete outro;
}
