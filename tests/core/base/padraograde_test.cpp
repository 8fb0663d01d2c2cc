// The base grid form through a small descendant over TesteItem: open, edit in the grid,
// delete at once, close saving, refusals shown and kept pending, zebra rows.
#include "support/FormulariosBase.h"

#include "core/base/ufrmPadraoGrade.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using platform::db::DataSet;
using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// The smallest usable grid form: it supplies the query, the table to update and the defaults for a
// new row, and leaves opening, buttons, saving and closing to the base.
class TfrmTesteGrade : public TfrmPadraoGrade {
public:
    // cria() is called from this body because only from here does the virtual FormCreate reach the
    // override below.
    explicit TfrmTesteGrade(QWidget* owner = nullptr) : TfrmPadraoGrade(owner) { cria(); }

    // Everything is configured before the base's FormCreate runs, because that call opens the
    // dataset. A query or parameter set after it would come too late for the first load.
    void FormCreate() override
    {
        cdsPadrao.setCommandText(QStringLiteral(
            "select TesteItemID, EmpresaID, Nome, Valor from TesteItem where EmpresaID = :EmpresaID order by TesteItemID"));
        cdsPadrao.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsPadrao.setUpdateTable(QStringLiteral("TesteItem"), QStringLiteral("TesteItemID"));
        // A new row gets its company here, as the grid user is not expected to type it. Without it
        // the row would not match the query's own filter.
        cdsPadrao.onNewRecord = [](DataSet& ds) {
            ds.setValue(QStringLiteral("EmpresaID"), dm->EmpresaID);
            ds.setValue(QStringLiteral("Valor"), 0);
        };
        TfrmPadraoGrade::FormCreate();
    }
};

// Opens a visible grid form for each test. TearDown drops whatever is still pending and deletes
// the form, unless the test has already closed it and the pointer is null.
class PadraoGradeTest : public kvtest::FormulariosBaseTest {
protected:
    void SetUp() override
    {
        FormulariosBaseTest::SetUp();
        form = new TfrmTesteGrade();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    void TearDown() override
    {
        if (form) {
            form->cdsPadrao.cancelUpdates();
            delete form;
        }
        FormulariosBaseTest::TearDown();
    }

    void clica(QToolButton* botao) { QTest::mouseClick(botao, Qt::LeftButton); }

    // Types a value into a cell of the grid's current row and leaves the editor.
    void digitaNaCelula(const QString& campo, const QString& texto)
    {
        platform::ui::Grid* grade = form->dbgPadrao;
        // The column is looked up by field name, so the helper does not depend on the order in
        // which the grid shows its fields.
        const int coluna = grade->dataSetModel()->columnOfField(campo);
        const QModelIndex celula = grade->model()->index(form->cdsPadrao.currentRow(), coluna);
        grade->setCurrentIndex(celula);
        grade->setFocus();
        grade->edit(celula);
        // Takes the editor the view holds for the cell or, failing that, the widget that received
        // the focus when editing began.
        QWidget* editor = grade->indexWidget(celula) ? grade->indexWidget(celula) : QApplication::focusWidget();
        // A failed assertion leaves only this helper; the calling test carries on and fails at its
        // own checks.
        ASSERT_NE(editor, nullptr);
        // Selects the existing text so that the typed value replaces it instead of being added to
        // it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, texto);
        // Return hands the text to the dataset but does not post the record: the tests still find
        // it in edit afterwards.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();   // the view commits the editor from its queue
    }

    QPointer<TfrmTesteGrade> form;
};

TEST_F(PadraoGradeTest, AbreSoAsLinhasDaEmpresaDaSessao)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Padrão Grade"));
    EXPECT_EQ(form->cdsPadrao.recordCount(), 3);
    EXPECT_EQ(form->dbgPadrao->model()->rowCount(), 3);
    // Checks the company on each row, since a count of 3 alone would not show whose rows they are.
    for (int r = 0; r < form->cdsPadrao.recordCount(); ++r)
        EXPECT_EQ(form->cdsPadrao.value(r, form->cdsPadrao.fieldIndex(QStringLiteral("EmpresaID"))).toInt(), kvtest::kEmpresa);
    EXPECT_TRUE(form->spdNovo->isEnabled());
    EXPECT_TRUE(form->spdExcluir->isEnabled());
}

TEST_F(PadraoGradeTest, EditarNaGradeDesligaNovoEExcluirESalvarGravaEReliga)
{
    MensagemScript script;
    digitaNaCelula(QStringLiteral("Nome"), QStringLiteral("Alfa Grade"));
    // New and delete stay off while a record is in edit, and come back once the save has posted
    // and written it.
    EXPECT_TRUE(form->cdsPadrao.isEditing());
    EXPECT_FALSE(form->spdNovo->isEnabled());
    EXPECT_FALSE(form->spdExcluir->isEnabled());

    clica(form->spdSalvar);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(nomeNoBanco(QStringLiteral("Alfa Grade")), QStringLiteral("Alfa Grade"));
    EXPECT_FALSE(form->cdsPadrao.hasPendingChanges());
    EXPECT_TRUE(form->spdNovo->isEnabled());
    EXPECT_TRUE(form->spdExcluir->isEnabled());
}

TEST_F(PadraoGradeTest, NovoECancelarReligaOsBotoes)
{
    clica(form->spdNovo);
    EXPECT_EQ(form->cdsPadrao.state(), DataSet::State::Insert);
    EXPECT_FALSE(form->spdNovo->isEnabled());
    EXPECT_FALSE(form->spdExcluir->isEnabled());
    // Cancels on the dataset and not through a button, so the buttons must follow the dataset's
    // state on their own.
    form->cdsPadrao.cancel();
    EXPECT_TRUE(form->spdNovo->isEnabled());
    EXPECT_TRUE(form->spdExcluir->isEnabled());
    EXPECT_EQ(linhasNoBanco(kvtest::kEmpresa), 3);
}

TEST_F(PadraoGradeTest, ExcluirChegaAoBancoNaHora)
{
    MensagemScript script;
    // An unscripted question is answered No, so nothing may be deleted yet.
    clica(form->spdExcluir);   // No
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir este registro?"));
    EXPECT_EQ(script.ultima().icone, Icone::Pergunta);
    EXPECT_EQ(linhasNoBanco(kvtest::kEmpresa), 3);

    script.responde(true);
    clica(form->spdExcluir);
    // No save is clicked in between: unlike the simple record form, which holds a deletion until
    // the next save, the grid writes it at once. The table goes from 3 rows to 2 and nothing stays
    // pending.
    EXPECT_EQ(linhasNoBanco(kvtest::kEmpresa), 2);
    EXPECT_EQ(linhasNoBanco(kvtest::kOutraEmpresa), 2);
    EXPECT_FALSE(form->cdsPadrao.hasPendingChanges());
}

TEST_F(PadraoGradeTest, ExclusaoRecusadaMostraAvisoEFicaPendente)
{
    // A child row makes the database refuse the deletion of "Alfa".
    db().execute(QStringLiteral("CREATE TABLE Filho (FilhoID INTEGER PRIMARY KEY, TesteItemID INTEGER NOT NULL "
                                "REFERENCES TesteItem (TesteItemID))"));
    // "Alfa" is the first record and therefore the current one when the form opens, so the child
    // row has to point at it for the deletion to be refused.
    const int alfa = db().scalar(QStringLiteral("SELECT TesteItemID FROM TesteItem WHERE Nome = 'Alfa'")).toInt();
    db().execute(QStringLiteral("INSERT INTO Filho (FilhoID, TesteItemID) VALUES (1, :id)"), {{"id", alfa}});

    MensagemScript script;
    script.responde(true);
    clica(form->spdExcluir);
    // The confirmation comes first and the database's refusal second, so the last message is the
    // warning.
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Erro);
    // The refused deletion is kept for another attempt instead of being lost, while the table
    // still has its 3 rows.
    EXPECT_TRUE(form->cdsPadrao.hasPendingChanges());
    EXPECT_EQ(linhasNoBanco(kvtest::kEmpresa), 3);
}

TEST_F(PadraoGradeTest, FecharComEdicaoSalvaELibera)
{
    MensagemScript script;
    digitaNaCelula(QStringLiteral("Nome"), QStringLiteral("Fechando"));
    // Makes sure the edit is still open, so that the close has to post the record as well as write
    // it.
    ASSERT_TRUE(form->cdsPadrao.isEditing());
    clica(form->spdFechar);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(nomeNoBanco(QStringLiteral("Fechando")), QStringLiteral("Fechando"));
    processaLiberacoes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(PadraoGradeTest, FecharComGravacaoRecusadaMostraAvisoEFicaAberto)
{
    MensagemScript script;
    // Sets the value through the dataset, as this test is about closing and not about the cell
    // editor. The database refuses -1.
    form->cdsPadrao.edit();
    form->cdsPadrao.setValue(QStringLiteral("Valor"), -1);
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
    // After a refused close the new button remains off here, whereas the simple record form turns
    // it on again after a refused save.
    EXPECT_FALSE(form->spdNovo->isEnabled());
}

// A save the database refuses never traps the user: the close button and Esc ask whether
// to drop the change; "Não" keeps it pending in the open window, "Sim" drops it and closes.
TEST_F(PadraoGradeTest, FecharComGravacaoRecusadaPerguntaSeDescartaENuncaPrende)
{
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "button");
        // The first round ends with the form released, so the Esc round needs a new one.
        if (!form) {
            form = new TfrmTesteGrade();
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        }
        form->cdsPadrao.edit();
        form->cdsPadrao.setValue(QStringLiteral("Valor"), -1);
        auto fecha = [&] {
            if (esc)
                QTest::keyClick(form, Qt::Key_Escape);
            else
                clica(form->spdFechar);
            processaLiberacoes();
        };
        MensagemScript script;
        fecha();
        // This first attempt is answered No by default, so the form must survive even after
        // deferred releases have run.
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        ASSERT_EQ(script.mostradas().size(), 2);
        EXPECT_EQ(script.mostradas().first().titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(script.ultima().texto,
                  QStringLiteral("As alterações não puderam ser gravadas. Descartar as alterações e fechar?"));
        EXPECT_TRUE(form->cdsPadrao.hasPendingChanges());

        script.limpa();
        script.responde(true);
        fecha();
        EXPECT_TRUE(form.isNull());
        // Dropping the change must write nothing, so no row with a negative value may exist in
        // either round.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM TesteItem WHERE Valor < 0")).toInt(), 0);
    }
}

TEST_F(PadraoGradeTest, LinhasParesSemSelecaoSaoCinzaClaro)
{
    platform::ui::Grid* grade = form->dbgPadrao;
    // Makes the first record current, so it is painted as selected and the second shows its plain
    // background. The events are processed before the grab so that the image reflects the move.
    form->cdsPadrao.moveTo(1);
    QCoreApplication::processEvents();
    const QImage imagem = grade->viewport()->grab().toImage();
    const int coluna = grade->dataSetModel()->columnOfField(QStringLiteral("Valor"));
    // Samples one pixel just inside the cell's left edge at mid height. Rows count from 0 here and
    // records from 1, so row 1 is record 2, the even one that gets the grey.
    auto cor = [&](int linha) {
        const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
        return imagem.pixelColor(r.left() + 2, r.center().y());
    };
    const QColor cinza = platform::ui::Grid::zebraColor();
    EXPECT_NE(cor(0), cinza);   // selected
    EXPECT_EQ(cor(1), cinza);   // record 2
    EXPECT_NE(cor(2), cinza);   // record 3

    form->cdsPadrao.moveTo(2);
    QCoreApplication::processEvents();
    // A second image is needed because the lambda above reads the first one. With record 2 now
    // selected, the selection colour must win over the grey, and record 1 must be plain without
    // any selection.
    const QImage depois = grade->viewport()->grab().toImage();
    const QRect r0 = grade->visualRect(grade->model()->index(0, coluna));
    const QRect r1 = grade->visualRect(grade->model()->index(1, coluna));
    EXPECT_NE(depois.pixelColor(r0.left() + 2, r0.center().y()), cinza);   // record 1, not selected
    EXPECT_NE(depois.pixelColor(r1.left() + 2, r1.center().y()), cinza);   // record 2, selected
}

// Its one descendant lists the recruitment site's users: the base works on that connection too.
class TfrmTesteSite : public TfrmPadraoGrade {
public:
    TfrmTesteSite() { cria(); }
    void FormCreate() override
    {
        // The connection is chosen before the base's FormCreate opens the dataset; otherwise the
        // query would run where this table does not exist.
        cdsPadrao.setDatabase(dm->sqlConnMySQL());
        cdsPadrao.setCommandText(QStringLiteral("select * from usuario order by idUsuario desc"));
        cdsPadrao.setUpdateTable(QStringLiteral("usuario"), QStringLiteral("idUsuario"));
        TfrmPadraoGrade::FormCreate();
    }
};

TEST_F(PadraoGradeTest, DescendentePodeUsarOBancoDoSite)
{
    platform::db::Database& site = dm->sqlConnMySQL();
    // The table must exist before the form is constructed, because the constructor already opens
    // the query.
    site.execute(QStringLiteral("CREATE TABLE usuario (idUsuario INTEGER PRIMARY KEY, nome VARCHAR(60))"));
    site.execute(QStringLiteral("INSERT INTO usuario (idUsuario, nome) VALUES (1, 'Primeiro'), (2, 'Segundo')"));
    MensagemScript script;
    QPointer<TfrmTesteSite> grade = new TfrmTesteSite();
    EXPECT_TRUE(script.vazio());
    ASSERT_EQ(grade->cdsPadrao.recordCount(), 2);
    // The query sorts by descending id, so the current record after opening is number 2,
    // "Segundo".
    EXPECT_EQ(grade->cdsPadrao.value(QStringLiteral("nome")).toString(), QStringLiteral("Segundo"));

    grade->cdsPadrao.edit();
    grade->cdsPadrao.setValue(QStringLiteral("nome"), QStringLiteral("Segundo Alterado"));
    // Posting alone is enough for the change to reach the site's table: the test clicks no save
    // button and closes nothing before reading it back.
    grade->cdsPadrao.post();
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(site.scalar(QStringLiteral("SELECT nome FROM usuario WHERE idUsuario = 2")).toString(),
              QStringLiteral("Segundo Alterado"));
    delete grade.data();
}

// Uses the base class itself with a query that cannot run. The failure must show exactly one
// warning during cria() and leave a form with a closed dataset, not let an exception escape.
TEST_F(PadraoGradeTest, AberturaRecusadaMostraAviso)
{
    MensagemScript script;
    QPointer<TfrmPadraoGrade> grade = new TfrmPadraoGrade();
    grade->cdsPadrao.setCommandText(QStringLiteral("select * from TabelaQueNaoExiste"));
    grade->cria();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_FALSE(grade->cdsPadrao.isOpen());
    delete grade.data();
}

} // namespace
