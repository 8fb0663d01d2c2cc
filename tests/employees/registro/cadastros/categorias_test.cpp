// The categories and occurrence types form as a user meets it: the kind chosen by the
// caller, new rows typed in the grid, the refusals of a category in use and of renaming a
// default type, deleting a type with its occurrences after two questions, closing with a
// row being typed.
#include "employees/ocorrencias/Ocorrencias.h"
#include "support/AcessoLogin.h"

#include "employees/registro/cadastros/ufrmCadastroCategoria.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using platform::ui::MensagemScript;

namespace {

// Adds six categories to the occurrences fixture, four for the main company and two for the twin.
// The twin's titles must never appear in the grid, which is how the tests notice a query that
// forgets the company.
class CategoriasTest : public kvtest::OcorrenciasTest {
protected:
    void SetUp() override
    {
        OcorrenciasTest::SetUp();
        for (const auto& [e, titulo, tipo] : {std::tuple{empresa, "Graduação", "C"}, std::tuple{empresa, "Idiomas", "C"},
                                              std::tuple{empresa, "Marketing", "B"}, std::tuple{empresa, "Uniformes", "E"},
                                              std::tuple{gemea, "Gêmea Graduação", "C"}, std::tuple{gemea, "Gêmea Budget", "B"}})
            categorias[QString::fromUtf8(titulo)] = int(db().insertReturningId(
                QStringLiteral("Categoria"), QStringLiteral("CategoriaID"),
                {{"EmpresaID", e}, {"Titulo", QString::fromUtf8(titulo)}, {"Tipo", QString::fromLatin1(tipo)}}));
    }

    void TearDown() override
    {
        // The form goes before the base fixture is torn down, while the database it works on is
        // still there. The QPointer turns null if the form was already destroyed, and deleting
        // null does nothing.
        delete form.data();
        OcorrenciasTest::TearDown();
    }

    // Opens the form on one kind of category, set before it is shown. Waiting for the window
    // matters because the tests ask isVisible() and click at real positions in the grid. A failed
    // ASSERT here returns from this helper only, not from the test that called it.
    void abre(int tipo = TfrmCadastroCategoria::CursosFormacao,
              TfrmCadastroCategoria::Seletor modo = TfrmCadastroCategoria::Seletor::Livre)
    {
        form = new TfrmCadastroCategoria();
        form->DefineTipo(tipo, modo);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    // Reads the first column through the grid's model, so it gives what the user sees for
    // categories and occurrence types alike.
    QStringList linhas() const
    {
        QStringList out;
        QAbstractItemModel* m = form->DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }

    // Selects a row by clicking the centre of its cell, as a user would. indexOf() gives -1 for a
    // title that is not listed, and the ASSERT stops before that is used as a row.
    void selecionaLinha(const QString& texto)
    {
        const int r = linhas().indexOf(texto);
        ASSERT_GE(r, 0) << texto.toStdString();
        QTest::mouseClick(form->DBGrid1->viewport(), Qt::LeftButton, {},
                          form->DBGrid1->visualRect(form->DBGrid1->model()->index(r, 0)).center());
    }

    // "&Novo", the title typed into the grid's cell, then "Salvar".
    void novo(const QString& titulo)
    {
        // The action opens an editor in the new row. It is a child of the grid's viewport, which
        // is where it can be found.
        form->dsNovo->trigger();
        auto* editor = form->DBGrid1->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        kvtest::digitaTeclas(editor, titulo);
        form->dsSalvar->trigger();
    }

    QString texto(const QString& sql, int id) { return db().scalar(sql, {{"id", id}}).toString(); }

    QPointer<TfrmCadastroCategoria> form;
    // Ids by title, with both companies in the same map, so the titles have to differ between
    // them.
    QHash<QString, int> categorias;
};

TEST_F(CategoriasTest, CadaTipoMostraSoAsCategoriasDaEmpresaDaquelaLetra)
{
    abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cadastro de Categorias"));
    EXPECT_EQ(form->cmbTipoCategoria->count(), 4);
    EXPECT_TRUE(form->cmbTipoCategoria->isEnabled());
    // The observation field and its label go with the three kinds of category and disappear for
    // occurrence types.
    const struct {
        int indice;
        QStringList esperadas;
        bool memo;
    } casos[] = {
        {TfrmCadastroCategoria::CursosFormacao, {QStringLiteral("Graduação"), QStringLiteral("Idiomas")}, true},
        {TfrmCadastroCategoria::Budget, {QStringLiteral("Marketing")}, true},
        {TfrmCadastroCategoria::Estoque, {QStringLiteral("Uniformes")}, true},
        {TfrmCadastroCategoria::Ocorrencias, {QStringLiteral("Financeiro"), QStringLiteral("Saúde")}, false},
    };
    for (const auto& c : casos) {
        form->cmbTipoCategoria->setCurrentIndex(c.indice);
        EXPECT_EQ(linhas(), c.esperadas) << c.indice;
        EXPECT_EQ(form->DBMemo1->isVisible(), c.memo);
        EXPECT_EQ(form->lblObs->isVisible(), c.memo);
    }
    // The loop ended on the occurrence types, so the form goes back to the courses before
    // "Idiomas" can be clicked.
    form->cmbTipoCategoria->setCurrentIndex(TfrmCadastroCategoria::CursosFormacao);
    selecionaLinha(QStringLiteral("Idiomas"));
    EXPECT_EQ(form->lblObs->text(), QStringLiteral("   Observação da Categoria \"Idiomas\":"));
}

TEST_F(CategoriasTest, UmFormularioDeBudgetVeSoBudgetEGravaCategoriasB)
{
    abre(TfrmCadastroCategoria::Budget, TfrmCadastroCategoria::Seletor::Desabilitado);
    // This mode locks the kind but leaves it in view, unlike Oculto, which removes the combo.
    EXPECT_FALSE(form->cmbTipoCategoria->isEnabled());
    EXPECT_TRUE(form->cmbTipoCategoria->isVisible());
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("Marketing")});
    MensagemScript script;
    novo(QStringLiteral("Viagens"));
    // No message at all: a valid title is saved without a question.
    EXPECT_TRUE(script.vazio());
    // The letter comes from the kind the form was opened with, as the user typed only the title.
    EXPECT_EQ(db().scalar(QStringLiteral("select Tipo from Categoria where Titulo = 'Viagens' and EmpresaID = :e"),
                          {{"e", empresa}}).toString(), QStringLiteral("B"));
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("Marketing"), QStringLiteral("Viagens")}));
    // After saving, the cursor is on the new row and not back on the first.
    EXPECT_EQ(form->cdsC.value(QStringLiteral("Titulo")).toString(), QStringLiteral("Viagens"));
}

TEST_F(CategoriasTest, TituloEmBrancoNaoSeGrava)
{
    abre();
    MensagemScript script;
    // Three spaces count as no title.
    novo(QStringLiteral("   "));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário preencher um título."));
    // The refusal leaves the row in editing, so the user can correct the title without starting
    // again.
    EXPECT_TRUE(form->cdsC.isEditing());
    // The count covers both companies and is still the fixture's six.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Categoria")).toInt(), 6);
}

TEST_F(CategoriasTest, CategoriaEmUsoNaoSeExcluiEAsOutrasPerguntamAntes)
{
    // A person's course under "Graduação"; the budgets register's table, as it will use the categories.
    db().execute(QStringLiteral("insert into ColaboradorCursos (ColaboradorID, CategoriaID, Titulo) values (:p, :c, 'Direito')"),
                 {{"p", pessoas.ana}, {"c", categorias[QStringLiteral("Graduação")]}});
    // The table is created by the test itself. The dialect replaces {{KEY}} with its own key
    // column definition, so the statement is not tied to one database.
    db().execute(db().dialect().expand(QStringLiteral("CREATE TABLE BudgetCategoria (BudgetCategoriaID {{KEY}}, CategoriaID INTEGER)")));
    db().execute(QStringLiteral("insert into BudgetCategoria (CategoriaID) values (:c)"), {{"c", categorias[QStringLiteral("Marketing")]}});
    // Stock items are not looked at: a stock category goes after the question.
    const struct {
        int indice;
        QString titulo;
        QString recusa;   // empty: the question, answered yes
    } casos[] = {
        {TfrmCadastroCategoria::CursosFormacao, QStringLiteral("Graduação"),
         QStringLiteral("Impossível excluir categoria, pois ela está sendo usado em curso/formação do colaborador.")},
        {TfrmCadastroCategoria::Budget, QStringLiteral("Marketing"),
         QStringLiteral("Impossível excluir categoria, pois ela está sendo usado em orçamento de um budget.")},
        {TfrmCadastroCategoria::CursosFormacao, QStringLiteral("Idiomas"), {}},
        {TfrmCadastroCategoria::Estoque, QStringLiteral("Uniformes"), {}},
    };
    abre();
    for (const auto& c : casos) {
        form->cmbTipoCategoria->setCurrentIndex(c.indice);
        selecionaLinha(c.titulo);
        // A new script for each case, so the message count starts from zero every time.
        MensagemScript script;
        script.responde(true);
        form->dsExcluir->trigger();
        // One message in either case: the refusal when the category is in use, the question when
        // it is not.
        ASSERT_EQ(script.mostradas().size(), 1) << c.titulo.toStdString();
        // Both the table and the grid are checked, so a row that vanished only from the screen
        // would be noticed.
        const int restam = db().scalar(QStringLiteral("select count(*) from Categoria where CategoriaID = :id"),
                                       {{"id", categorias[c.titulo]}}).toInt();
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir a categoria selecionada?"));
            EXPECT_EQ(restam, 0) << c.titulo.toStdString();
            EXPECT_FALSE(linhas().contains(c.titulo));
        } else {
            EXPECT_EQ(script.ultima().texto, c.recusa);
            EXPECT_EQ(restam, 1) << c.titulo.toStdString();
            EXPECT_TRUE(linhas().contains(c.titulo));
        }
    }
}

TEST_F(CategoriasTest, ExcluirCategoriaRespondendoNaoMantem)
{
    abre();
    selecionaLinha(QStringLiteral("Idiomas"));
    MensagemScript script;
    // The answer is no, so both the row in the table and the line in the grid must remain.
    script.responde(false);
    form->dsExcluir->trigger();
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Categoria where Titulo = 'Idiomas'")).toInt(), 1);
    EXPECT_TRUE(linhas().contains(QStringLiteral("Idiomas")));
}

TEST_F(CategoriasTest, TipoDeOcorrenciaEmUsoPerguntaDuasVezesELevaAsOcorrencias)
{
    // Financeiro has Ana's "Vale" and Bruno's "Atraso"; one more makes three.
    criaOcorrencia(pessoas.carla, tipoFinanceiro, usuario, QStringLiteral("Adiantamento"), {});
    // The occurrences of all other types, counted by difference. Later checks against this number
    // show that deleting "Financeiro" takes its own three and no more.
    const int outras = contaOcorrencias() - 3;
    abre(TfrmCadastroCategoria::Ocorrencias, TfrmCadastroCategoria::Seletor::Oculto);
    EXPECT_FALSE(form->cmbTipoCategoria->isVisible());

    selecionaLinha(QStringLiteral("Financeiro"));
    {
        // Yes, then No: nothing goes.
        MensagemScript script;
        // The first yes must not delete anything yet, because the second question can still stop
        // it.
        script.responde(true);
        script.responde(false);
        form->dsExcluir->trigger();
        ASSERT_EQ(script.mostradas().size(), 2);
        EXPECT_EQ(script.mostradas()[0].texto,
                  QStringLiteral("Foi encontrado 3 ocorrências cadastradas com a categoria \"Financeiro.\"\r\r"
                                 "Se você confirmar a exclusão, todas as 3 ocorrências serão excluídas dos colaboradores.\r\r"
                                 "Deseja continuar a exclusão?"));
        EXPECT_EQ(script.mostradas()[1].texto, QStringLiteral("Tem realmente certeza?"));
        EXPECT_EQ(contaOcorrencias(), outras + 3);
        EXPECT_TRUE(linhas().contains(QStringLiteral("Financeiro")));
    }
    {
        // The same deletion again on the same form, now with both answers yes. The separate block
        // gives it a script without the two earlier messages.
        MensagemScript script;
        script.responde(true);
        script.responde(true);
        form->dsExcluir->trigger();
        EXPECT_EQ(script.mostradas().size(), 2);
        // The type and its three occurrences go together, so no occurrence is left pointing to a
        // missing type.
        EXPECT_EQ(contaOcorrencias(), outras);
        EXPECT_EQ(contaOcorrencias(QStringLiteral("ColaboradorOcorrenciaTipoID = %1").arg(tipoFinanceiro)), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ColaboradorOcorrenciaTipo where ColaboradorOcorrenciaTipoID = :id"),
                              {{"id", tipoFinanceiro}}).toInt(), 0);
        EXPECT_EQ(linhas(), QStringList{QStringLiteral("Saúde")});
    }
}

TEST_F(CategoriasTest, PerguntaDoTipoConformeQuantasOcorrenciasTem)
{
    // The number of occurrences decides the question: none gives a single plain one, one gives the
    // singular text and a second question. The plural is covered by the test above, with three.
    const int semUso = criaTipo(empresa, QStringLiteral("Transporte"), false);
    const int umUso = criaTipo(empresa, QStringLiteral("Outras"), false);
    criaOcorrencia(pessoas.ana, umUso, usuario, QStringLiteral("Única"), {});
    abre(TfrmCadastroCategoria::Ocorrencias);
    const struct {
        QString tipo;
        int id;
        QString pergunta;
        int perguntas;
    } casos[] = {
        {QStringLiteral("Transporte"), semUso, QStringLiteral("Tem certeza que deseja excluir o registro selecionado?"), 1},
        {QStringLiteral("Outras"), umUso,
         QStringLiteral("Foi encontrado uma ocorrência cadastrada com a categoria \"Outras.\"\r\r"
                        "Se você confirmar a exclusão, essa ocorrência será excluída do colaborador.\r\r"
                        "Deseja realmente continuar  a exclusão?"), 2},
    };
    for (const auto& c : casos) {
        selecionaLinha(c.tipo);
        MensagemScript script;
        // Two answers are queued for both cases; the unused type asks once, and the next case
        // starts with a new script.
        script.responde(true);
        script.responde(true);
        form->dsExcluir->trigger();
        ASSERT_EQ(script.mostradas().size(), c.perguntas) << c.tipo.toStdString();
        EXPECT_EQ(script.mostradas()[0].texto, c.pergunta);
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ColaboradorOcorrenciaTipo where ColaboradorOcorrenciaTipoID = :id"),
                              {{"id", c.id}}).toInt(), 0);
    }
    // The only occurrence of "Outras" was deleted along with its type.
    EXPECT_EQ(contaOcorrencias(QStringLiteral("Ocorrencia = 'Única'")), 0);
}

TEST_F(CategoriasTest, TipoPadraoNaoSeRenomeiaMasSeExclui)
{
    abre(TfrmCadastroCategoria::Ocorrencias);
    selecionaLinha(QStringLiteral("Saúde"));
    MensagemScript script;
    // The title is changed through the data set and saved with the form's own action, so the
    // refusal is tested at the save and not in the grid's editor.
    form->cdsTO.edit();
    form->cdsTO.setValue(QStringLiteral("Tipo"), QStringLiteral("Saúde Ocupacional"));
    form->dsSalvar->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível alterar um categória padrão."));
    EXPECT_EQ(texto(QStringLiteral("select Tipo from ColaboradorOcorrenciaTipo where ColaboradorOcorrenciaTipoID = :id"), tipoSaude),
              QStringLiteral("Saúde"));
    // The refused change is still pending in the data set. Cancelling ends the edit before another
    // row is selected.
    form->dsCancelar->trigger();
    EXPECT_FALSE(form->cdsTO.isEditing());

    // A type of the user's own is renamed; a new one is not a default.
    selecionaLinha(QStringLiteral("Financeiro"));
    form->cdsTO.edit();
    form->cdsTO.setValue(QStringLiteral("Tipo"), QStringLiteral("Finanças"));
    form->dsSalvar->trigger();
    EXPECT_EQ(texto(QStringLiteral("select Tipo from ColaboradorOcorrenciaTipo where ColaboradorOcorrenciaTipoID = :id"), tipoFinanceiro),
              QStringLiteral("Finanças"));
    novo(QStringLiteral("Mudança de Turno"));
    // Padrao is 0 for a type the user adds, so it can be renamed later, unlike "Saúde".
    EXPECT_EQ(db().scalar(QStringLiteral("select Padrao from ColaboradorOcorrenciaTipo where Tipo = 'Mudança de Turno' and EmpresaID = :e"),
                          {{"e", empresa}}).toInt(), 0);

    // The default one goes, with its occurrences, after the questions.
    selecionaLinha(QStringLiteral("Saúde"));
    // The same script served the steps above, so it is emptied before the answers for this
    // deletion are queued.
    script.limpa();
    script.responde(true);
    script.responde(true);
    form->dsExcluir->trigger();
    // Being a default protects a type from renaming only; it can still be deleted.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ColaboradorOcorrenciaTipo where ColaboradorOcorrenciaTipoID = :id"),
                          {{"id", tipoSaude}}).toInt(), 0);
    // The twin company's occurrence has a type of its own and must survive the deletion.
    EXPECT_EQ(contaOcorrencias(QStringLiteral("ColaboradorOcorrenciaTipoID = %1").arg(tipoGemea)), 1);
}

TEST_F(CategoriasTest, FecharComLinhaDigitadaGravaEla)
{
    abre();
    form->dsNovo->trigger();
    auto* editor = form->DBGrid1->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The title stays in the open cell editor: neither Enter nor "Salvar" follows.
    kvtest::digitaTeclas(editor, QStringLiteral("Pós-Graduação"));
    MensagemScript script;
    // Closing has to take the text out of the editor and then save the row; without the first step
    // the typed title would be lost.
    form->close();
    EXPECT_TRUE(script.vazio());
    // The letter is C because abre() opens the form on the courses by default.
    EXPECT_EQ(db().scalar(QStringLiteral("select Tipo from Categoria where Titulo = :t and EmpresaID = :e"),
                          {{"t", QStringLiteral("Pós-Graduação")}, {"e", empresa}}).toString(), QStringLiteral("C"));
}

} // namespace
