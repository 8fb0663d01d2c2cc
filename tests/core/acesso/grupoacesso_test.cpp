// The access group editor: the company's groups, a new group with every item at level 0,
// items added later, the level ranges with the old value back on a refusal, the child
// items of a form, the delete refusal while users belong and a deletion that takes the
// group's levels, and the questions of an unsaved group.
#include "support/AcessoLogin.h"

#include "core/acesso/ufrmGrupoAcesso.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using platform::db::DataSet;
using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// Drives the real form against a test database: each test opens it, acts through clicks, keys,
// actions or its data sets, then compares the form's state with what SQL reads back. SetUp gives
// every test the same two companies and three groups, so expected counts and levels rest on those
// rows. A MensagemScript created before the form records the messages shown and supplies answers
// to questions. The helpers open a group and read its stored levels, so a test can tell a value
// merely shown from one posted.
class GrupoAcesso : public kvtest::AcessoLoginTest {
protected:
    void SetUp() override
    {
        AcessoLoginTest::SetUp();
        empresa = criaEmpresa(QStringLiteral("Horizonte"));
        outra = criaEmpresa(QStringLiteral("Outra"));
        comUsuario = criaGrupo(empresa, QStringLiteral("Administradores"));
        semUsuario = criaGrupo(empresa, QStringLiteral("Consulta"));
        daOutra = criaGrupo(outra, QStringLiteral("Outra Empresa"));
        criaUsuario(empresa, comUsuario, QStringLiteral("ana@horizonte.com.br"), QStringLiteral("Senha-123"));
        // These two groups start with one row per Item, all at level 1. The 1 matters: it tells a
        // level that was kept from one filled in later at 0. The group with the user gets no level
        // rows here.
        for (int g : {semUsuario, daOutra})
            db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) select :g, ItemID, 1 from Item"),
                         {{"g", g}});
        // The form lists only the groups of this company, so these ids have to be in place before
        // abre() runs.
        dm->EmpresaID = empresa;
        dm->GrupoAcessoID = comUsuario;
    }

    // The caller owns the form. TipoSys is set before show(), and pending events are processed so
    // that a test starts with the form already on screen.
    std::unique_ptr<TfrmGrupoAcesso> abre()
    {
        auto f = std::make_unique<TfrmGrupoAcesso>();
        f->TipoSys = QStringLiteral("T");
        f->show();
        QApplication::processEvents();
        return f;
    }

    // Sends a real mouse click to the tab bar instead of setting the index, so the page changes
    // the way it does for a user. tabRect() is in the tab bar's own coordinates, which is why the
    // bar and not the tab widget receives the click.
    static void clicaAba(QTabWidget* abas, int indice)
    {
        QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(indice).center());
    }

    // Opens a group's levels as a double click on it does.
    static void abreGrupo(TfrmGrupoAcesso& f, int grupo)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, and the test goes
        // on with whatever page is open.
        ASSERT_TRUE(f.cdsGrupoAcesso.locate(QStringLiteral("GrupoAcessoID"), grupo));
        f.DBGrid3DblClick();
        ASSERT_EQ(f.pgcGrupoAcesso->currentWidget(), f.tabDetalhes);
    }

    // Reads the table, not the form's data set, so an edit that was not posted does not show. A
    // null value also becomes 0 through toInt(), so a 0 alone does not prove that a row exists;
    // where that matters the tests count rows as well.
    int nivel(int grupo, int item)
    {
        return db().scalar(QStringLiteral("select NivelAcesso from GrupoAcessoItem where GrupoAcessoID = :g and ItemID = :i"),
                           {{"g", grupo}, {"i", item}})
            .toInt();
    }

    // Compared with the count of Item to check that a group has a row for each item, or with 0
    // once the group is gone.
    int linhas(int grupo)
    {
        return db().scalar(QStringLiteral("select count(*) from GrupoAcessoItem where GrupoAcessoID = :g"), {{"g", grupo}}).toInt();
    }

    // Reads by record index, without a locate, and keeps the data set's order, so a comparison
    // with a whole list checks order and count too.
    static QList<int> itens(const DataSet& ds)
    {
        QList<int> r;
        for (int i = 0; i < ds.recordCount(); ++i)
            r << ds.value(i, ds.fieldIndex(QStringLiteral("ItemID"))).toInt();
        return r;
    }

    int empresa = 0, outra = 0, comUsuario = 0, semUsuario = 0, daOutra = 0;
};

TEST_F(GrupoAcesso, ANewGroupIsNamedAndGetsEveryItemAtLevelZero)
{
    MensagemScript script;
    auto f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Configuração de Grupo de Acesso"));
    EXPECT_FALSE(f->rdgModulo->isVisibleTo(f.get()));
    ASSERT_EQ(f->cdsGrupoAcesso.recordCount(), 2); // not the other company's
    EXPECT_EQ(f->cdsGrupoAcesso.value(QStringLiteral("Grupo")).toString(), QStringLiteral("Administradores"));

    f->actNovo->trigger();
    EXPECT_EQ(f->pgcGrupoAcesso->currentWidget(), f->tabDetalhes);
    EXPECT_FALSE(f->cdsGrupoAcessoItem.isOpen());
    // The spaces are refused as a name but stay in the edit. The name typed next lands after them,
    // which is why the query below looks for "Recepção" with three leading spaces.
    QTest::keyClicks(f->edtGrupo, QStringLiteral("   "));
    f->actSalvar->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O Nome do Grupo deve ser preenchido."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(f->focusWidget(), f->edtGrupo);
    EXPECT_TRUE(f->cdsGrupoAcesso.isEditing());

    kvtest::digitaTeclas(f->edtGrupo, QStringLiteral("Recepção"));
    f->actSalvar->trigger();
    // Still one message, the earlier refusal: the successful save shows none.
    ASSERT_EQ(script.mostradas().size(), 1);
    const int novo = db().scalar(QStringLiteral("select GrupoAcessoID from GrupoAcesso where Grupo = :g"),
                                 {{"g", QStringLiteral("   Recepção")}})
                         .toInt();
    ASSERT_GT(novo, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select EmpresaID from GrupoAcesso where GrupoAcessoID = :g"), {{"g", novo}}).toInt(), empresa);
    // Two checks together prove the fill: as many rows as there are items, and none of them with a
    // level other than 0.
    EXPECT_EQ(linhas(novo), conta(QStringLiteral("Item")));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from GrupoAcessoItem where GrupoAcessoID = :g and NivelAcesso <> 0"),
                          {{"g", novo}}).toInt(),
              0);
    // The detail page lists the forms of this program at level 0.
    EXPECT_EQ(f->pgcGrupoAcessoItem->currentWidget(), f->tabNivel04);
    // Without this the loop below would pass on an empty list.
    ASSERT_GT(f->cdsGrupoAcessoItem.recordCount(), 0);
    EXPECT_TRUE(itens(f->cdsGrupoAcessoItem).contains(1073)); // "Cadastrar Usuário"
    EXPECT_FALSE(itens(f->cdsGrupoAcessoItem).contains(1074)); // "Alterar senha" is on-off
    EXPECT_FALSE(itens(f->cdsGrupoAcessoItem).contains(400));  // the selection module's
    for (int i = 0; i < f->cdsGrupoAcessoItem.recordCount(); ++i)
        EXPECT_EQ(f->cdsGrupoAcessoItem.value(i, f->cdsGrupoAcessoItem.fieldIndex(QStringLiteral("NivelAcesso"))).toInt(), 0);

    // The on-off page lists the others.
    clicaAba(f->pgcGrupoAcessoItem, 1);
    EXPECT_TRUE(itens(f->cdsGrupoAcessoItem).contains(1074));
    EXPECT_FALSE(itens(f->cdsGrupoAcessoItem).contains(1073));
}

TEST_F(GrupoAcesso, AnItemAddedLaterIsListedAtLevelZeroWhenTheGroupIsOpened)
{
    // Added after SetUp filled the levels, so the group has no row for 9000 until the form opens
    // it.
    db().execute(QStringLiteral("insert into Item (ItemID, Nome, Recurso, Descricao, FormularioPai, CampoLogico, Tipo, TipoSys)"
                                " values (9000, 'actNovoForm', 'Cadastro', 'Novo Formulário', 'frmNovo', 0, 'Action', 'T')"));
    MensagemScript script;
    auto f = abre();
    abreGrupo(*f, semUsuario);
    EXPECT_EQ(nivel(semUsuario, 9000), 0);
    EXPECT_EQ(nivel(semUsuario, 1001), 1); // what the group had stays
    EXPECT_EQ(linhas(semUsuario), conta(QStringLiteral("Item")));
    ASSERT_TRUE(f->cdsGrupoAcessoItem.locate(QStringLiteral("ItemID"), 9000));
    EXPECT_EQ(f->cdsGrupoAcessoItem.value(QStringLiteral("NivelAcesso")).toInt(), 0);
    // The other company's group was not filled.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from GrupoAcessoItem where GrupoAcessoID = :g and ItemID = 9000"),
                          {{"g", daOutra}}).toInt(),
              0);
    EXPECT_TRUE(script.vazio());
}

TEST_F(GrupoAcesso, LevelsOutsideTheirRangeAreRefusedAndTheOldLevelReturns)
{
    MensagemScript script;
    auto f = abre();
    abreGrupo(*f, semUsuario);
    platform::ui::Grid* grade = f->DBGrid1;
    // Taken from the first grid but used for DBGrid4 as well, so both grids must keep NivelAcesso
    // in the same column.
    const int coluna = grade->dataSetModel()->columnOfField(QStringLiteral("NivelAcesso"));
    const auto digitaNivel = [&](platform::ui::Grid* g, int item, const QVariant& valor) {
        DataSet& ds = *g->dataSet();
        ASSERT_TRUE(ds.locate(QStringLiteral("ItemID"), item));
        g->model()->setData(g->model()->index(ds.currentRow(), coluna), valor);
        // Leaving the row posts the level.
        const int outra = ds.currentRow() == 0 ? 1 : 0;
        // Goes to row 0, or to row 1 when the item is itself on row 0, so the list needs at least
        // two rows. The target is column 0; finding the focus on the level column after a refusal
        // therefore shows that the form moved it back.
        g->setCurrentIndex(g->model()->index(outra, 0));
    };
    // The cases share one form and one database, so their order counts. Item 1001 starts at 1,
    // keeps 1 through the refusals of 5 and -1, and only then takes 4; with 4 first, the refusals
    // would have to expect 4. An empty recusa means the level is accepted, and guardado is the
    // level stored after the case.
    const struct {
        const char* caso;
        int pagina;
        int item;
        QVariant valor;
        QString recusa;
        int guardado;
    } casos[] = {
        {"form item at 5", 0, 1001, 5, "Informe um Nível de Acesso de 0 a 4.", 1},
        {"form item at -1", 0, 1001, -1, "Informe um Nível de Acesso de 0 a 4.", 1},
        {"form item at 4", 0, 1001, 4, {}, 4},
        {"on-off item at 2", 1, 1005, 2, "Informe um Nível de Acesso de 0 a 1.", 1},
        {"on-off item at 0", 1, 1005, 0, {}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Cleared for each case so that the message count below is that case's own.
        script.limpa();
        if (f->pgcGrupoAcessoItem->currentIndex() != c.pagina)
            clicaAba(f->pgcGrupoAcessoItem, c.pagina);
        platform::ui::Grid* g = c.pagina == 0 ? f->DBGrid1 : f->DBGrid4;
        digitaNivel(g, c.item, c.valor);
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
        } else {
            ASSERT_EQ(script.mostradas().size(), 1);
            EXPECT_EQ(script.ultima().texto, c.recusa);
            EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(script.ultima().icone, Icone::Informacao);
            // The old level is back on the row the user was on, with the focus on it.
            EXPECT_EQ(f->cdsGrupoAcessoItem.value(QStringLiteral("ItemID")).toInt(), c.item);
            EXPECT_EQ(f->cdsGrupoAcessoItem.value(QStringLiteral("NivelAcesso")).toInt(), c.guardado);
            EXPECT_EQ(g->currentIndex().column(), coluna);
        }
        // Holds for both outcomes: accepted or refused, no edit is left open and nothing waits to
        // be saved.
        EXPECT_FALSE(f->cdsGrupoAcessoItem.isEditing());
        EXPECT_FALSE(f->cdsGrupoAcessoItem.hasPendingChanges());
        EXPECT_EQ(nivel(semUsuario, c.item), c.guardado);
    }
    // No row can be added to a level list.
    EXPECT_THROW(f->cdsGrupoAcessoItem.insert(), platform::Abort);
    EXPECT_THROW(f->cdsGrupoAcessoFilho.insert(), platform::Abort);
}

TEST_F(GrupoAcesso, AFormsChildItemsFollowTheirParentAndTakeZeroOrOne)
{
    MensagemScript script;
    auto f = abre();
    abreGrupo(*f, semUsuario);
    clicaAba(f->pgcGrupoAcessoItem, 1);
    // "Ocorrências" has the rule "Ver Ocorrências de Todos os Usuários" as its child.
    ASSERT_TRUE(f->cdsGrupoAcessoItem.locate(QStringLiteral("ItemID"), 1011));
    // The child list follows the current parent row, so each locate() on the parent replaces it:
    // 1011 brings 243, while 1005 has no children and its grid is disabled.
    EXPECT_EQ(itens(f->cdsGrupoAcessoFilho), QList<int>{243});
    EXPECT_TRUE(f->dbgFilho2->isEnabled());
    EXPECT_FALSE(f->dbgFilho->isEnabled());
    EXPECT_EQ(f->lblFilho2->text(), QStringLiteral("Níveis de Acesso Filho de: Ocorrências"));
    ASSERT_TRUE(f->cdsGrupoAcessoItem.locate(QStringLiteral("ItemID"), 1005));
    EXPECT_TRUE(f->cdsGrupoAcessoFilho.isEmpty());
    EXPECT_FALSE(f->dbgFilho2->isEnabled());

    ASSERT_TRUE(f->cdsGrupoAcessoItem.locate(QStringLiteral("ItemID"), 1011));
    DataSet& filho = f->cdsGrupoAcessoFilho;
    filho.edit();
    filho.setValue(QStringLiteral("NivelAcesso"), 2);
    // Posted directly on the data set, the refusal reaches the caller as Abort. The edit is closed
    // and the level is back at 1, so a new edit() is needed before the next value.
    EXPECT_THROW(filho.post(), platform::Abort);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Informe um Nível de Acesso de 0 a 1."));
    EXPECT_EQ(filho.value(QStringLiteral("NivelAcesso")).toInt(), 1);
    EXPECT_FALSE(filho.isEditing());
    filho.edit();
    filho.setValue(QStringLiteral("NivelAcesso"), 0);
    filho.post();
    EXPECT_EQ(nivel(semUsuario, 243), 0);
}

TEST_F(GrupoAcesso, AGroupWithUsersStaysAndADeletedGroupTakesItsLevels)
{
    MensagemScript script;
    auto f = abre();
    ASSERT_TRUE(f->cdsGrupoAcesso.locate(QStringLiteral("GrupoAcessoID"), comUsuario));
    // Answers the confirmation with yes. The second message is the refusal, so the check for users
    // comes after the question.
    script.responde(true);
    f->actExcluir->trigger();
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.mostradas().first().texto, QStringLiteral("Tem certeza que deseja excluir o Grupo Acesso selecionado?"));
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Impossível Excluir Grupo de Acesso.\r\rO mesmo ja está vinculado com um ou mais Colaboradores."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    // Counts the groups of both companies: two of this one and one of the other.
    EXPECT_EQ(conta(QStringLiteral("GrupoAcesso")), 3);

    // "Não" keeps it; "Sim" deletes the group and its levels, nothing of the other company.
    ASSERT_TRUE(f->cdsGrupoAcesso.locate(QStringLiteral("GrupoAcessoID"), semUsuario));
    script.limpa();
    // No answer is scripted this time, and the group and its levels stay.
    f->actExcluir->trigger();
    EXPECT_EQ(linhas(semUsuario), conta(QStringLiteral("Item")));
    script.responde(true);
    f->actExcluir->trigger();
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from GrupoAcesso where GrupoAcessoID = :g"), {{"g", semUsuario}}).toInt(), 0);
    EXPECT_EQ(linhas(semUsuario), 0);
    EXPECT_EQ(linhas(daOutra), conta(QStringLiteral("Item")));
    EXPECT_EQ(f->cdsGrupoAcesso.recordCount(), 1);
    EXPECT_EQ(f->pgcGrupoAcesso->currentWidget(), f->tabGrupoAcesso);
}

TEST_F(GrupoAcesso, AnUnsavedGroupIsDiscardedByTheListPageOrByNoOnClosing)
{
    MensagemScript script;
    auto f = abre();
    f->actNovo->trigger();
    QTest::keyClicks(f->edtGrupo, QStringLiteral("Rascunho"));
    // Leaving for the list page drops the new group without asking. The script is not cleared
    // afterwards, so the single message counted after "Fechar" proves that too.
    clicaAba(f->pgcGrupoAcesso, 0);
    EXPECT_EQ(f->pgcGrupoAcesso->currentWidget(), f->tabGrupoAcesso);
    EXPECT_FALSE(f->cdsGrupoAcesso.isEditing());
    EXPECT_EQ(f->cdsGrupoAcesso.recordCount(), 2);

    // A renamed group, then "Fechar" answered No: the name stays as it was.
    ASSERT_TRUE(f->cdsGrupoAcesso.locate(QStringLiteral("GrupoAcessoID"), semUsuario));
    clicaAba(f->pgcGrupoAcesso, 1);
    // Selects the old name so that the typing replaces it instead of adding to it.
    f->edtGrupo->selectAll();
    QTest::keyClicks(f->edtGrupo, QStringLiteral("Outro Nome"));
    // "Fechar" is expected to ask only because an edit is open, so this has to hold first.
    ASSERT_TRUE(f->cdsGrupoAcesso.isEditing());
    f->actFechar->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Deseja salvar as alterações?"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(db().scalar(QStringLiteral("select Grupo from GrupoAcesso where GrupoAcessoID = :g"), {{"g", semUsuario}}).toString(),
              QStringLiteral("Consulta"));
    // Only the three groups from SetUp remain, so the discarded "Rascunho" never reached the
    // table.
    EXPECT_EQ(conta(QStringLiteral("GrupoAcesso")), 3);
}

} // namespace
