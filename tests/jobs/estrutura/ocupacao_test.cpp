// The job structure editor driven as a user would: families kept with their checks, the
// pages that cannot be opened without a family or a title, the titles with their checks,
// plan indicator, filter, hide and enable, catalogue titles, closing with a pending edit,
// and the access rights. The twin company's rows never show.
#include "Ocupacao.h"

#include "support/AcessoLogin.h"

#include "core/uRegistro.h"
#include "jobs/RegistroCargos.h"
#include "jobs/estrutura/paginas/ufraOcupacaoCargos.h"
#include "jobs/estrutura/paginas/ufraOcupacaoProcesso.h"
#include "jobs/estrutura/paginas/ufraOcupacaoReporte.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::ui::Icone;
using kvtest::clicaAba;
using kvtest::coluna;
using kvtest::digitaNaCelula;
using platform::ui::MensagemScript;

// Seeds one company with two families and three titles, then drives a shown TfrmOcupacao with
// clicks, typed keys and triggered actions. The tests compare three things: what the form's data
// sets hold, which tabs and commands the form offers, and which rows the database ends up with. A
// test that limits rights calls nivelAcesso() before abre(), and one that expects messages creates
// its MensagemScript before the action that raises them. Passing a family to abre() gives a form
// already on the detail tab, so most tests begin there.
class EditorOcupacao : public kvtest::OcupacaoTest {
protected:
    void SetUp() override
    {
        OcupacaoTest::SetUp();
        adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administração"));
        obras = familia(empresa, QStringLiteral("OBR"), QStringLiteral("Obras"));
        // The three titles cover the three states of Ocultar: 0 for Analista, null for Auxiliar
        // and 1 for Arquivista. A list that ignored the column would show three names, and one
        // that took null for hidden would show Analista alone.
        analista = titulo(empresa, adm, QStringLiteral("2521-05"), QStringLiteral("Analista"));
        auxiliar = titulo(empresa, adm, QStringLiteral("4110-10"), QStringLiteral("Auxiliar"), QVariant());
        antigo = titulo(empresa, adm, QStringLiteral("X-1"), QStringLiteral("Arquivista"), 1);
    }

    // The editor shown, on the detail of a family.
    std::unique_ptr<TfrmOcupacao> abre(qint64 familiaId = 0)
    {
        auto f = std::make_unique<TfrmOcupacao>();
        // Drops whatever maximised state the form came with, because a maximised window would not
        // keep the size given on the next line.
        f->setWindowState(Qt::WindowNoState);
        f->resize(1280, 720);
        f->show();
        // Clicks and visibility checks need a window that is really on screen. EXPECT is used
        // because ASSERT returns without a value and cannot stand in a function that returns the
        // form.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        if (familiaId) {
            // The detail follows the current record of cdsFamilia, so the family is located before
            // the tab is clicked. With the default 0 this block is skipped and the form stays on
            // the list.
            EXPECT_TRUE(f->cdsFamilia.locate(QStringLiteral("FamiliaID"), familiaId));
            clicaAba(f->pgcOcupacao, f->tabDetalhe);
            EXPECT_EQ(f->pgcOcupacao->currentWidget(), f->tabDetalhe);
        }
        return f;
    }

    // Keys of the seeded rows, set anew by SetUp for each test. A 0 would make abre() skip the
    // detail.
    qint64 adm = 0, obras = 0, analista = 0, auxiliar = 0, antigo = 0;
};

TEST_F(EditorOcupacao, TheRibbonCommandOpensTheEditor)
{
    // The registry has to be filled before a command can be looked up in it.
    RegistraCargos();
    const FormularioRegistrado* r = FormularioDoComando(QStringLiteral("actOcupacoes"));
    ASSERT_TRUE(r && r->fabrica);
    // Built without a parent, so the unique_ptr is the sole owner and the reset further down
    // really destroys the form.
    std::unique_ptr<QDialog> f(r->fabrica(nullptr));
    ASSERT_TRUE(qobject_cast<TfrmOcupacao*>(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Ocupações"));
    EXPECT_EQ(f->objectName(), QStringLiteral("frmOcupacao")) << "the name of its access item";
    // The global frmOcupacao follows the life of the form: it points at the instance while that
    // exists and tests false once it is destroyed. Code that keeps using the global after closing
    // depends on this.
    EXPECT_EQ(frmOcupacao, f.get());
    f.reset();
    EXPECT_FALSE(frmOcupacao);
}

TEST_F(EditorOcupacao, ListsTheCompanysFamiliesAndOpensTheDetailOnlyWithOne)
{
    // Collects the messages shown from here on, so that vazio() below can prove that opening a
    // family raises none.
    MensagemScript script;
    auto f = abre();
    EXPECT_EQ(coluna(f->cdsFamilia, QStringLiteral("Familia")), (QStringList{"Administração", "Obras"}));
    EXPECT_EQ(f->pgcOcupacao->currentWidget(), f->tabLista);

    // A double click on a family opens its detail with its titles.
    ASSERT_TRUE(f->cdsFamilia.locate(QStringLiteral("FamiliaID"), adm));
    // The row comes from the data set's current record, so the click lands on the located family
    // whatever the sort order. visualRect() answers in viewport coordinates, which is why the
    // mouse events go to the viewport and not to the grid.
    const QModelIndex linha = f->dbgFamilia->dataSetModel()->index(f->cdsFamilia.currentRow(), 1);
    const QPoint ponto = f->dbgFamilia->visualRect(linha).center();
    // An item view accepts a double click only on the cell it last saw pressed, so a plain click
    // at the same point has to come first.
    QTest::mouseClick(f->dbgFamilia->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(f->dbgFamilia->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(f->pgcOcupacao->currentWidget(), f->tabDetalhe);
    EXPECT_EQ(f->pgcCargos->currentWidget(), f->tabCargos);
    // Arquivista is missing because its Ocultar is 1, while Auxiliar, with null, is listed.
    EXPECT_EQ(coluna(f->cdsTitulo, QStringLiteral("Titulo")), (QStringList{"Analista", "Auxiliar"}));
    EXPECT_TRUE(script.vazio());

    // Without families "Detalhe" cannot be shown.
    db().execute(QStringLiteral("delete from Titulo where EmpresaID = 1"));
    // Only company 1 is emptied, titles before the families they belong to. A family of another
    // company leaking into the list would make the isEmpty() below fail.
    db().execute(QStringLiteral("delete from Familia where EmpresaID = 1"));
    // A second form is opened so that the list is read again from the emptied table.
    auto vazio = abre();
    EXPECT_TRUE(vazio->cdsFamilia.isEmpty());
    clicaAba(vazio->pgcOcupacao, vazio->tabDetalhe);
    EXPECT_EQ(vazio->pgcOcupacao->currentWidget(), vazio->tabLista);
}

TEST_F(EditorOcupacao, ANewFamilyNeedsCodeAndNameAndThenTakesTitles)
{
    // The clock is pinned before anything is saved, so the UltimaAtualizacao read back below can
    // be compared exactly instead of within a tolerance.
    platform::sys::Clock::pinLocal(QDateTime(QDate(2026, 3, 11), QTime(9, 15)));
    MensagemScript script;
    auto f = abre();
    QTest::mouseClick(f->spdNovo, Qt::LeftButton);
    EXPECT_EQ(f->pgcOcupacao->currentWidget(), f->tabDetalhe);
    EXPECT_TRUE(f->FamiliaInserindo());
    // The new family has no titles yet: none can be added before it is saved, and the
    // other pages stay closed.
    EXPECT_FALSE(f->PaginaCargos()->actNovoCargo->isEnabled());
    EXPECT_TRUE(f->cdsTitulo.isEmpty());
    // Both clicks are expected to be refused: the page that was current stays current, in the
    // outer tabs and in the inner ones.
    clicaAba(f->pgcDetalhe, f->tabFuncoes);
    EXPECT_EQ(f->pgcDetalhe->currentWidget(), f->tabCargosPlano);
    clicaAba(f->pgcCargos, f->tabProcesso);
    EXPECT_EQ(f->pgcCargos->currentWidget(), f->tabCargos);

    // Only the name is typed, so the refusal must come from the missing code.
    QTest::keyClicks(f->edtFamilia, QStringLiteral("Comercial"));
    QTest::mouseClick(f->spdSalvar, Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Campo Código deve ser informado."));
    // A refused save leaves the record in insertion with what was typed, and the next steps go on
    // from there.
    EXPECT_TRUE(f->FamiliaInserindo());

    QTest::keyClicks(f->edtCodigo, QStringLiteral("COM"));
    f->edtFamilia->clear();
    // QLineEdit::clear() does not emit textEdited, the signal of typing, so the field is emptied
    // in the data set as well. Otherwise the name typed before could still be there when the save
    // checks it.
    f->cdsFamilia.setValue(QStringLiteral("Familia"), QString());
    QTest::mouseClick(f->spdSalvar, Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Campo Família deve ser informado."));

    kvtest::digitaTeclas(f->edtFamilia, QStringLiteral("Comércio"));
    QTest::mouseClick(f->spdSalvar, Qt::LeftButton);
    // The count is still 2, one message for each earlier refusal, so this third save passed
    // silently.
    EXPECT_EQ(script.mostradas().size(), 2);
    EXPECT_FALSE(f->FamiliaInserindo());
    // Read straight from the table, which shows that the save reached the database and that the
    // code typed before the second refusal survived it.
    const auto salva = db().records(QStringLiteral("select FamiliaID, EmpresaID, Codigo, UltimaAtualizacao from Familia "
                                                   "where Familia = 'Comércio'"));
    ASSERT_EQ(salva.size(), 1);
    EXPECT_EQ(salva[0].value(1).toInt(), empresa);
    EXPECT_EQ(salva[0].value(2).toString(), QStringLiteral("COM"));
    EXPECT_EQ(platform::db::Database::toDateTime(salva[0].value(3)), QDateTime(QDate(2026, 3, 11), QTime(9, 15)));
    // Once saved, the form answers with the key of the stored row. The title added below needs
    // that key as its FamiliaID.
    EXPECT_EQ(f->FamiliaID(), salva[0].value(0).toLongLong());

    // Saved, it takes its first title.
    EXPECT_TRUE(f->PaginaCargos()->actNovoCargo->isEnabled());
    f->PaginaCargos()->actNovoCargo->trigger();
    // currentRow() is asked again before each cell, because the row of the record in the grid is
    // not fixed while it is being edited.
    digitaNaCelula(f->PaginaCargos()->dbgTitulo, f->cdsTitulo.currentRow(), QStringLiteral("Codigo"), QStringLiteral("1414-10"));
    digitaNaCelula(f->PaginaCargos()->dbgTitulo, f->cdsTitulo.currentRow(), QStringLiteral("Titulo"), QStringLiteral("Vendedor"));
    f->PaginaCargos()->actSalvarCargo->trigger();
    EXPECT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Titulo where Titulo = 'Vendedor' and EmpresaID = 1 "
                                   "and FamiliaID = :f and Ocultar = 0"),
                    {{"f", f->FamiliaID()}}),
              1);
    // The saved family takes its place by name, between the two seeded ones, without the form
    // being reopened.
    EXPECT_EQ(coluna(f->cdsFamilia, QStringLiteral("Familia")), (QStringList{"Administração", "Comércio", "Obras"}));
}

TEST_F(EditorOcupacao, ATitleNeedsCodeAndNameAndShowsItsPageWhenRefused)
{
    MensagemScript script;
    auto f = abre(adm);
    auto* cargos = f->PaginaCargos();
    cargos->actNovoCargo->trigger();
    EXPECT_EQ(f->cdsTitulo.state(), DataSet::State::Insert);
    // Only the name is filled in, so the first refusal concerns the code.
    digitaNaCelula(cargos->dbgTitulo, f->cdsTitulo.currentRow(), QStringLiteral("Titulo"), QStringLiteral("Gerente"));
    cargos->actSalvarCargo->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Campo Código deve ser informado."));
    EXPECT_EQ(f->pgcCargos->currentWidget(), f->tabCargos);
    // A refusal also moves the grid's current cell to the column at fault, here Codigo and further
    // down Titulo, so the user can type the correction at once.
    EXPECT_EQ(cargos->dbgTitulo->currentIndex().column(),
              cargos->dbgTitulo->dataSetModel()->columnOfField(QStringLiteral("Codigo")));

    digitaNaCelula(cargos->dbgTitulo, f->cdsTitulo.currentRow(), QStringLiteral("Codigo"), QStringLiteral("1421-05"));
    // Three blanks count as no name. A check for an empty string alone would let this record
    // through.
    digitaNaCelula(cargos->dbgTitulo, f->cdsTitulo.currentRow(), QStringLiteral("Titulo"), QStringLiteral("   "));
    cargos->actSalvarCargo->trigger();
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Campo Título deve ser informado."));
    EXPECT_EQ(cargos->dbgTitulo->currentIndex().column(),
              cargos->dbgTitulo->dataSetModel()->columnOfField(QStringLiteral("Titulo")));

    digitaNaCelula(cargos->dbgTitulo, f->cdsTitulo.currentRow(), QStringLiteral("Titulo"), QStringLiteral("Gerente"));
    cargos->actSalvarCargo->trigger();
    EXPECT_EQ(script.mostradas().size(), 2);
    // Still one new record after two refusals: the corrections went into the same insertion, and
    // the list shows Gerente once.
    EXPECT_EQ(coluna(f->cdsTitulo, QStringLiteral("Titulo")), (QStringList{"Analista", "Auxiliar", "Gerente"}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Titulo where Titulo = 'Gerente' and EmpresaID = 1 and FamiliaID = :f"),
                    {{"f", adm}}),
              1);
}

// Covers both sides of the threshold. Analista has no level and Auxiliar has one, so neither
// counts as configured, while Gerente with two does.
TEST_F(EditorOcupacao, APlanIsConfiguredFromTwoLevels)
{
    nivel(auxiliar, 1);
    const qint64 gerente = titulo(empresa, adm, QStringLiteral("G"), QStringLiteral("Gerente"));
    // Gerente gets orders 1 and 2, the smallest plan that counts as configured.
    nivel(gerente, 1);
    nivel(gerente, 2);
    auto f = abre(adm);
    const struct {
        qint64 titulo;
        bool configurado;
    } casos[] = {{analista, false}, {auxiliar, false}, {gerente, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        ASSERT_TRUE(f->cdsTitulo.locate(QStringLiteral("TituloID"), c.titulo));
        EXPECT_EQ(f->cdsTitulo.value(QStringLiteral("calcPlanoConfigurado")).toBool(), c.configurado);
        // Column 0 of the title grid carries the mark as a decoration. The row is taken after the
        // locate, since it depends on the current record.
        const QModelIndex marca = f->PaginaCargos()->dbgTitulo->dataSetModel()->index(f->cdsTitulo.currentRow(), 0);
        EXPECT_EQ(f->cdsTitulo.value(QStringLiteral("calcMarcaPlano")).toByteArray(), TfraOcupacaoCargos::MarcaPlano(c.configurado));
        // A pixmap that is not null proves the bytes of the mark decode into an image the grid can
        // paint, which comparing the bytes does not show.
        EXPECT_FALSE(marca.data(Qt::DecorationRole).value<QPixmap>().isNull());
    }
    // Without this the loop would also pass if both states used the same picture.
    EXPECT_NE(TfraOcupacaoCargos::MarcaPlano(true), TfraOcupacaoCargos::MarcaPlano(false));
}

TEST_F(EditorOcupacao, TheFilterShowsEnabledOrHiddenTitlesAndNullIsNotHidden)
{
    auto f = abre(adm);
    auto* cargos = f->PaginaCargos();
    // Analista 0, Auxiliar null, Arquivista 1.
    EXPECT_EQ(coluna(f->cdsTitulo, QStringLiteral("Titulo")), (QStringList{"Analista", "Auxiliar"}));
    // The command's text and hint depend on the filter: under "Ocultos" it offers to enable, under
    // "Habilitados" to hide.
    QTest::mouseClick(cargos->rdbOcultos, Qt::LeftButton);
    EXPECT_EQ(coluna(f->cdsTitulo, QStringLiteral("Titulo")), QStringList{"Arquivista"});
    EXPECT_EQ(cargos->actOcultarCargo->text(), QStringLiteral("Habilitar Cargo"));
    EXPECT_EQ(cargos->actOcultarCargo->toolTip(), QStringLiteral("Tornar disponível o cargo para próximos usos."));

    // Enabling under "Ocultos" takes it off that list.
    cargos->actOcultarCargo->trigger();
    // Arquivista was the one hidden title, so enabling it leaves this list empty.
    EXPECT_TRUE(f->cdsTitulo.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select Ocultar from Titulo where TituloID = :t"), {{"t", antigo}}).toInt(), 0);

    // Hiding under "Habilitados" takes the title off the grid.
    QTest::mouseClick(cargos->rdbHabilitados, Qt::LeftButton);
    // Arquivista, enabled a moment ago, now appears here in its place by name.
    EXPECT_EQ(coluna(f->cdsTitulo, QStringLiteral("Titulo")), (QStringList{"Analista", "Arquivista", "Auxiliar"}));
    ASSERT_TRUE(f->cdsTitulo.locate(QStringLiteral("TituloID"), auxiliar));
    EXPECT_EQ(cargos->actOcultarCargo->text(), QStringLiteral("Ocultar Cargo"));
    EXPECT_EQ(cargos->actOcultarCargo->toolTip(),
              QStringLiteral("Esconder ou Desabilitar um cargo não utilizado pela sua empresa."));
    // The tool button is clicked this time instead of triggering the action, which also proves
    // that the button is tied to it.
    QTest::mouseClick(cargos->findChild<QToolButton*>(QStringLiteral("spdOcultarCargo")), Qt::LeftButton);
    EXPECT_EQ(coluna(f->cdsTitulo, QStringLiteral("Titulo")), (QStringList{"Analista", "Arquivista"}));
    // The view must lose the row too, not just the data set behind it.
    EXPECT_EQ(cargos->dbgTitulo->model()->rowCount(), 2);
    EXPECT_EQ(valor(QStringLiteral("select Ocultar from Titulo where TituloID = :t"), {{"t", auxiliar}}).toInt(), 1);

    // The filter holds when another family's titles open.
    QTest::mouseClick(cargos->rdbOcultos, Qt::LeftButton);
    clicaAba(f->pgcOcupacao, f->tabLista);
    ASSERT_TRUE(f->cdsFamilia.locate(QStringLiteral("FamiliaID"), obras));
    // Both titles are inserted after the family was located and before the detail opens. Seeing
    // Pedreiro therefore shows that the titles are read when the tab is entered, with "Ocultos"
    // still applied: Servente, with 0, stays out.
    titulo(empresa, obras, QStringLiteral("P"), QStringLiteral("Pedreiro"), 1);
    titulo(empresa, obras, QStringLiteral("S"), QStringLiteral("Servente"), 0);
    clicaAba(f->pgcOcupacao, f->tabDetalhe);
    EXPECT_EQ(coluna(f->cdsTitulo, QStringLiteral("Titulo")), QStringList{"Pedreiro"});
}

TEST_F(EditorOcupacao, ACatalogueTitleKeepsItsCodeNameAndDescription)
{
    // The last argument gives the title a catalogue source. The titles from SetUp are created
    // without one, and that is the difference this test turns on.
    const qint64 catalogo = titulo(empresa, adm, QStringLiteral("2524-05"), QStringLiteral("Analista de RH"), 0, 9001);
    MensagemScript script;
    auto f = abre(adm);
    auto* modelo = f->PaginaCargos()->dbgTitulo->dataSetModel();
    // Looks at the cell in the data set's current row, so the wanted title must be located before
    // each call.
    const auto editavel = [&](const QString& campo) {
        return bool(modelo->flags(modelo->index(f->cdsTitulo.currentRow(), modelo->columnOfField(campo))) & Qt::ItemIsEditable);
    };
    ASSERT_TRUE(f->cdsTitulo.locate(QStringLiteral("TituloID"), catalogo));
    EXPECT_FALSE(editavel(QStringLiteral("Codigo")));
    EXPECT_FALSE(editavel(QStringLiteral("Titulo")));
    // The data set guards the fields on its own, apart from the grid flags, so a control bound to
    // Descricao cannot get round it. edit() comes first so that a throw is not merely due to the
    // data set being outside edit state.
    f->cdsTitulo.edit();
    for (const char* campo : {"Codigo", "Titulo", "Descricao"})
        EXPECT_ANY_THROW(f->cdsTitulo.setValue(QLatin1String(campo), QStringLiteral("outro"))) << campo;
    // Ends the edit, so nothing is pending when the next locate leaves the record.
    f->cdsTitulo.cancel();

    // The company's own titles, and a new one, stay editable.
    ASSERT_TRUE(f->cdsTitulo.locate(QStringLiteral("TituloID"), analista));
    EXPECT_TRUE(editavel(QStringLiteral("Codigo")));
    EXPECT_TRUE(editavel(QStringLiteral("Titulo")));
    // Returns to the catalogue title before inserting, so that the lock has to lift for the new
    // record and come back when it is cancelled.
    ASSERT_TRUE(f->cdsTitulo.locate(QStringLiteral("TituloID"), catalogo));
    f->PaginaCargos()->actNovoCargo->trigger();
    EXPECT_TRUE(editavel(QStringLiteral("Codigo")));
    f->PaginaCargos()->actCancelarCargo->trigger();
    EXPECT_FALSE(editavel(QStringLiteral("Codigo"))) << "back on the catalogue title";
    EXPECT_EQ(valor(QStringLiteral("select Titulo from Titulo where TituloID = :t"), {{"t", catalogo}}).toString(),
              QStringLiteral("Analista de RH"));
}

TEST_F(EditorOcupacao, ClosingPostsWhatIsBeingEditedAndStaysOpenWhenACheckRefuses)
{
    MensagemScript script;
    auto f = abre(adm);
    auto* cargos = f->PaginaCargos();
    ASSERT_TRUE(f->cdsTitulo.locate(QStringLiteral("TituloID"), analista));
    // The change stays in the data set, unsaved, and the steps below build on it.
    digitaNaCelula(cargos->dbgTitulo, f->cdsTitulo.currentRow(), QStringLiteral("Titulo"), QStringLiteral("Analista Sênior"));
    EXPECT_TRUE(f->cdsTitulo.isEditing());
    // The family's description typed and not saved either.
    f->memDescricao->setFocus();
    kvtest::digitaTeclas(f->memDescricao, QStringLiteral("Escritório"));
    EXPECT_TRUE(f->cdsFamilia.isEditing());

    // A new title left without its name refuses the closing.
    QPointer<TfrmOcupacao> aberto = f.get();
    // Beginning an insertion posts the title edited before it. That is why "Analista Sênior" is in
    // the table below even though the closing is refused.
    cargos->actNovoCargo->trigger();
    digitaNaCelula(cargos->dbgTitulo, f->cdsTitulo.currentRow(), QStringLiteral("Codigo"), QStringLiteral("9"));
    QTest::mouseClick(f->spdFechar, Qt::LeftButton);
    // The refusal, then whether to drop the record and close; the default "Não" stays.
    ASSERT_GE(script.mostradas().size(), 2);
    EXPECT_EQ(script.mostradas().at(script.mostradas().size() - 2).texto, QStringLiteral("Campo Título deve ser informado."));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O registro em edição tem valores inválidos. Descartar o registro e fechar?"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(valor(QStringLiteral("select Titulo from Titulo where TituloID = :t"), {{"t", analista}}).toString(),
              QStringLiteral("Analista Sênior")) << "the edit before the new title was saved when it began";

    // The refused record is still in insertion with code 9, and typing the name makes it valid.
    digitaNaCelula(cargos->dbgTitulo, f->cdsTitulo.currentRow(), QStringLiteral("Titulo"), QStringLiteral("Estagiário"));
    // This single click posts both the title and the family's description before the form closes,
    // as the two queries below confirm.
    QTest::mouseClick(f->spdFechar, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Titulo where Titulo = 'Estagiário' and FamiliaID = :f"), {{"f", adm}}), 1);
    EXPECT_EQ(valor(QStringLiteral("select Descricao from Familia where FamiliaID = :f"), {{"f", adm}}).toString(),
              QStringLiteral("Escritório"));
}

TEST_F(EditorOcupacao, ReadOnlyUsersGetNoCommandThatChangesTheStructure)
{
    // The rights are set before the form is created, because they decide how its data sets and
    // commands are set up.
    nivelAcesso(1);
    auto f = abre(adm);
    EXPECT_TRUE(f->cdsFamilia.readOnly());
    EXPECT_TRUE(f->cdsTitulo.readOnly());
    auto* processo = f->findChild<TfraOcupacaoProcesso*>();
    auto* reporte = f->findChild<TfraOcupacaoReporte*>();
    // The two pages are found by type and used in the list below, so the test stops here if either
    // is missing.
    ASSERT_TRUE(processo && reporte);
    // Covers the commands of the family, its titles and the two other pages. Each must be both
    // hidden and disabled, and SCOPED_TRACE names the one that fails.
    for (QAction* a : {f->actNovo, f->actSalvar, f->actCancelar, f->actExcluir, f->PaginaCargos()->actNovoCargo,
                       f->PaginaCargos()->actSalvarCargo, f->PaginaCargos()->actOcultarCargo,
                       f->PaginaCargos()->actAtualizarRevisao, processo->actAdicionarEquipe, processo->actExcluirEquipe,
                       reporte->actNovoReporte, reporte->actExcluirReporte}) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_FALSE(a->isVisible());
        EXPECT_FALSE(a->isEnabled());
    }
    // Still a reader: the pages open and the family's fields refuse typing.
    clicaAba(f->pgcCargos, f->tabProcesso);
    EXPECT_EQ(f->pgcCargos->currentWidget(), f->tabProcesso);
    f->edtCodigo->setFocus();
    // The key must not even start an edit. If it did, closing would try to post a change the user
    // has no right to make.
    QTest::keyClicks(f->edtCodigo, QStringLiteral("Z"));
    EXPECT_FALSE(f->cdsFamilia.isEditing());
    EXPECT_EQ(valor(QStringLiteral("select Codigo from Familia where FamiliaID = :f"), {{"f", adm}}).toString(),
              QStringLiteral("ADM"));
}

TEST_F(EditorOcupacao, UsersWhoMayOnlyAddCannotHideReviseOrRemove)
{
    // One level above the reader: the commands that add are shown, while those that hide, revise
    // or remove stay away.
    nivelAcesso(2);
    auto f = abre(adm);
    auto* processo = f->findChild<TfraOcupacaoProcesso*>();
    auto* reporte = f->findChild<TfraOcupacaoReporte*>();
    for (QAction* a : {f->PaginaCargos()->actOcultarCargo, f->PaginaCargos()->actAtualizarRevisao,
                       processo->actExcluirEquipe, reporte->actExcluirReporte})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    for (QAction* a : {f->actNovo, f->PaginaCargos()->actNovoCargo, processo->actAdicionarEquipe, reporte->actNovoReporte})
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
}

TEST_F(EditorOcupacao, TheEditorFitsTheScreenAndClosesWithItsButtonAndEsc)
{
    // Each pass opens its own form, since closing hides it. No edit is pending, so neither way of
    // closing can be held up by a check.
    for (const bool comEsc : {false, true}) {
        SCOPED_TRACE(comEsc ? "Esc" : "Fechar");
        auto f = abre(adm);
        // The minimum size hint is the least the layout can shrink to. A control that pushes it
        // beyond 1280 by 720 would not fit a screen of that size.
        EXPECT_LE(f->minimumSizeHint().width(), 1280);
        EXPECT_LE(f->minimumSizeHint().height(), 720);
        if (comEsc)
            QTest::keyClick(f.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(f->spdFechar, Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
    }
}
