// The removals of the employee record's page "Ocupações" (a function with the person's
// responsibilities in it after two questions, one responsibility, the whole list), and the
// page "C.H.A" in its place after it. Another person's and the twin company's rows stay.
#include "support/Colaboradores.h"

#include "employees/registro/paginas/ufraCHAColaborador.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

using platform::ui::MensagemScript;

namespace {

// Ana and Bruno each get two functions with three responsibilities apiece: 4 rows in
// `ColaboradorArea` and 12 in `ColaboradorAtividade`, 6 per person. The counts in the tests start
// from these figures, so a change to the setup changes them too.
class OcupacoesExclusao : public kvtest::ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        // Both functions are put in the family of the fixture's title.
        const qint64 familia = db().scalar(QStringLiteral("select FamiliaID from Titulo where TituloID = :t"), {{"t", titulo}}).toLongLong();
        vendas = inserir("AreaAtividade", {{"EmpresaID", empresa}, {"FamiliaID", familia}, {"Area", QStringLiteral("Vendas")}});
        compras = inserir("AreaAtividade", {{"EmpresaID", empresa}, {"FamiliaID", familia}, {"Area", QStringLiteral("Compras")}});
        for (int p : {pessoas.ana, pessoas.bruno}) {
            for (qint64 f : {vendas, compras}) {
                inserir("ColaboradorArea", {{"EmpresaID", empresa}, {"ColaboradorID", p}, {"AreaAtividadeID", f}});
                for (int i = 0; i < 3; ++i) {
                    // The responsibilities are created anew for each person, with the same names
                    // but different IDs, so Ana's and Bruno's rows never point to the same one.
                    const qint64 a = inserir("Atividade", {{"AreaAtividadeID", f}, {"Atividade", QStringLiteral("Atividade %1 %2").arg(f).arg(i)}});
                    inserir("ColaboradorAtividade", {{"ColaboradorID", p}, {"AreaAtividadeID", f}, {"AtividadeID", a}});
                }
            }
        }
    }
    void TearDown() override
    {
        if (form) {
            // Pending edits are dropped before the form is destroyed. The check covers a test that
            // ends without a form.
            form->cdsPadrao.cancelUpdates();
            delete form.data();
        }
        ColaboradoresTest::TearDown();
    }
    qint64 inserir(const char* tabela, const platform::db::Params& v)
    {
        // Relies on the key column being named after the table plus "ID", as in `AreaAtividade`
        // and `AreaAtividadeID`; a table that breaks this pattern cannot be filled through here.
        return db().insertReturningId(QLatin1String(tabela), QLatin1String(tabela) + QStringLiteral("ID"), v);
    }
    int conta(const QString& sql) { return db().scalar(sql).toInt(); }
    void abre()
    {
        form = new TfrmColaboradores();
        form->resize(1280, 800);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // The person is found before the pages are switched, so the handlers below load Ana's
        // lists. They go from the outside in: the detail page first, then the occupations page
        // inside it, each followed by its change handler.
        ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("Nome"), QStringLiteral("Ana Contratada")));
        form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
        form->pgcPadraoChange();
        form->pgcDetalhe->setCurrentWidget(form->tabOcupacao);
        form->pgcDetalheChange();
    }
    QPointer<TfrmColaboradores> form;
    qint64 vendas = 0, compras = 0;
};

TEST_F(OcupacoesExclusao, FuncaoSaiComSuasResponsabilidadesDepoisDeDuasPerguntas)
{
    abre();
    ASSERT_TRUE(form->cdsAreaAtividade.locate(QStringLiteral("Area"), QStringLiteral("Vendas")));
    EXPECT_TRUE(form->actExcluirAreaAtividade->isEnabled());
    MensagemScript script;
    // The answers are used in the order they are queued: yes to the first question, no to the
    // second. Refusing the second must leave all 4 function rows in place even though the first
    // was accepted.
    script.responde(true);
    script.responde(false);
    form->actExcluirAreaAtividade->trigger();
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.mostradas()[0].texto, QStringLiteral("Tem certeza que deseja excluir a Área de Atividade deste colaborador?"));
    EXPECT_EQ(script.mostradas()[1].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorArea")), 4);
    // The refused attempt left the list on Vendas, so the second one needs no new search.
    script.responde(true);
    script.responde(true);
    form->actExcluirAreaAtividade->trigger();
    // Ana's Vendas and its three responsibilities; her Compras and Bruno's rows stay.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorArea where ColaboradorID = %1").arg(pessoas.ana)), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorAtividade where ColaboradorID = %1").arg(pessoas.ana)), 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorAtividade where ColaboradorID = %1 and AreaAtividadeID = %2")
                        .arg(pessoas.ana)
                        .arg(compras)),
              3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorAtividade where ColaboradorID = %1").arg(pessoas.bruno)), 6);
    // The list on the form follows the database without being reopened.
    EXPECT_EQ(form->cdsAreaAtividade.recordCount(), 1);
}

TEST_F(OcupacoesExclusao, UmaOuTodasAsResponsabilidadesDaLista)
{
    abre();
    ASSERT_TRUE(form->cdsAreaAtividade.locate(QStringLiteral("Area"), QStringLiteral("Compras")));
    form->pgcOcupacao->setCurrentWidget(form->tabAtividade);
    form->pgcOcupacaoChange();
    // The list holds the selected function's responsibilities only: 3, not the person's 6.
    ASSERT_EQ(form->cdsAC2.recordCount(), 3);
    EXPECT_TRUE(form->actExcluirTodasAtividades->isEnabled());
    MensagemScript script;
    script.responde(true);
    form->actExcluirAtividade->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir a atividade selecionada?"));
    // One removal takes the list from 3 to 2; the next command clears those 2 after a single
    // question.
    EXPECT_EQ(form->cdsAC2.recordCount(), 2);
    script.responde(true);
    form->actExcluirTodasAtividades->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir todas atividades?"));
    EXPECT_EQ(form->cdsAC2.recordCount(), 0);
    EXPECT_FALSE(form->actExcluirAtividade->isEnabled());
    // "All" means all of the list: Ana's 3 responsibilities in Vendas, which is not the selected
    // function, are still there.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorAtividade where ColaboradorID = %1").arg(pessoas.ana)), 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorAtividade where ColaboradorID = %1").arg(pessoas.bruno)), 6);
}

TEST_F(OcupacoesExclusao, PaginaCHADepoisDeOcupacoes)
{
    abre();
    // The page is found by its object name and then compared by position, right after the
    // occupations page.
    QWidget* cha = form->findChild<QWidget*>(QStringLiteral("tabCHA"));
    ASSERT_TRUE(cha);
    EXPECT_EQ(form->pgcDetalhe->indexOf(cha), form->pgcDetalhe->indexOf(form->tabOcupacao) + 1);
    EXPECT_EQ(form->pgcDetalhe->tabText(form->pgcDetalhe->indexOf(cha)), QStringLiteral("C.H.A"));
    form->pgcDetalhe->setCurrentWidget(cha);
    form->pgcDetalheChange();
    auto* fra = cha->findChild<TfraCHAColaborador*>();
    ASSERT_TRUE(fra);
    EXPECT_EQ(fra->ColaboradorID(), pessoas.ana);
    EXPECT_EQ(fra->pgcCHA->currentWidget(), fra->tabC);
    // The lists are opened by entering the page, for the person the record is on.
    EXPECT_TRUE(fra->cdsCCHAGenerico.isOpen());
    // Another person closes the lists of the previous one.
    form->cdsPadrao.next();
    EXPECT_FALSE(fra->cdsCCHAGenerico.isOpen());
}

} // namespace
