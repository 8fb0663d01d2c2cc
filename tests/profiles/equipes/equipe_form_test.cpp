// "Cadastro de Equipe" driven offscreen as a user would: the list with its budget mark, a new
// team, the two member lists with their questions, the leader, a dismissed member, a company
// without teams, deleting a team, the average, the budgets, and the three ways in (ribbon,
// the employee record's "Editar Equipes", the job structure's "Adicionar equipe"). The twin
// company's teams and people never show.
#include "Equipes.h"

#include "employees/RegistroColaboradores.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "employees/relatorios/habilitacao/ufrmRelatorioVencimentoCNHEquipeSeleciona.h"
#include "jobs/estrutura/dialogos/ufrmSelecionarDepSetor.h"
#include "platform/ui/Grid.h"
#include "profiles/equipes/uAberturasEquipe.h"
#include "profiles/equipes/uEquipes.h"
#include "profiles/equipes/ufrmConstituirEquipe.h"
#include "profiles/equipes/ufrmEquipe.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

using platform::db::DataSet;
using platform::ui::MensagemScript;

namespace {

// Fixture for the form tests. Rows are written first and the form opened afterwards, so a test
// calls criaEquipes, if it needs teams, before abre. The helpers below act on the form the way a
// user does, while the checks mostly read the database.
class EquipeForm : public kvtest::EquipesTest {
protected:
    void TearDown() override
    {
        // The form goes before the base class takes its own set-up down. data() is null when no
        // form was opened or when it is already gone, and deleting null does nothing.
        delete form.data();
        EquipesTest::TearDown();
    }

    // Vendas: leader Bruno, members Ana, Carla (dismissed) and Lia; Suporte: Gil; the twin's
    // own team with its Ana; a budget of Vendas.
    void criaEquipes()
    {
        // The third argument is the leader, kept in Equipe.ColaboradorID and not as a member row.
        // That is why Bruno never appears in membros(vendasEq).
        vendasEq = equipe(empresa, QStringLiteral("Vendas"), pessoas.bruno);
        suporteEq = equipe(empresa, QStringLiteral("Suporte"));
        gemeaEq = equipe(gemea, QStringLiteral("Arquivo Gêmeo"));
        // The rows are written straight to the database, which lets the dismissed Carla be a
        // member although the form would not offer her.
        for (int p : {pessoas.ana, pessoas.carla, lia})
            membro(vendasEq, p);
        membro(suporteEq, gil);
        membro(gemeaEq, pessoasGemea.ana);
        // The id is kept for two checks: that the budget form is asked for this very budget, and
        // that deleting Vendas detaches it.
        campanha = budget(empresa, vendasEq, QStringLiteral("Campanha de Inverno"));
        budget(gemea, gemeaEq, QStringLiteral("Budget Gêmeo"));
    }

    // With a team id the form opens on the detail page of that team; with 0 the test picks a team
    // itself, usually through seleciona or detalhes.
    void abre(qint64 equipeInicial = 0)
    {
        form = new TfrmEquipe(nullptr, equipeInicial);
        form->resize(1280, 720);
        form->show();
        // ASSERT macros return from the function they stand in, so the helpers that use them must
        // return void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    QStringList nomes() const { return coluna(form->cdsPadrao, "Nome"); }
    void seleciona(int eq) { ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("EquipeID"), eq)); }
    void detalhes(int eq)
    {
        // The record is chosen before the tab is clicked, because the detail page shows the
        // current record of cdsPadrao.
        seleciona(eq);
        clicaAba(form->pgcPadrao, form->tabDetalhe);
        // The form may refuse a change of tab, so the click alone proves nothing and the page
        // reached is checked.
        ASSERT_EQ(form->pgcPadrao->currentWidget(), form->tabDetalhe);
    }
    void escolheNaEsquerda(const QString& nome)
    {
        // Exactly one match is required, which catches both a person missing from the list and one
        // listed twice, such as Gil with his two open periods.
        const auto achados = form->lstColaboradoresDaEmpresa->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << nome.toStdString();
        form->lstColaboradoresDaEmpresa->setCurrentItem(achados.first());
    }
    void escolheLider(const QString& nome)
    {
        const int i = form->dblkLider->findText(nome);
        ASSERT_GE(i, 0) << nome.toStdString();
        form->dblkLider->setCurrentIndex(i);
        // Qt emits activated only when a user picks an item, not on setCurrentIndex, so the signal
        // is sent by hand to complete the simulated choice.
        emit form->dblkLider->activated(i);
    }
    // Returns a QVariant and not an int, so that a team without a leader (NULL) can be told from
    // an id.
    QVariant liderNoBanco(int eq)
    {
        return db().scalar(QStringLiteral("SELECT ColaboradorID FROM Equipe WHERE EquipeID = :e"), {{"e", eq}});
    }

    // A QPointer turns null when the form is destroyed by any route, which lets TearDown delete it
    // without doing so twice and lets the Esc test ask whether it still exists.
    QPointer<TfrmEquipe> form;
    int vendasEq = 0, suporteEq = 0, gemeaEq = 0, campanha = 0;
};

TEST_F(EquipeForm, OsComandosAbremOsFormularios)
{
    const FormularioRegistrado* r = FormularioDoComando(QStringLiteral("actEquipe"));
    ASSERT_TRUE(r && r->fabrica);
    // Built without a parent, so the unique_ptr is the only owner and f.reset() destroys the form.
    std::unique_ptr<QDialog> f(r->fabrica(nullptr));
    ASSERT_TRUE(qobject_cast<TfrmEquipe*>(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Equipe"));
    EXPECT_EQ(f->objectName(), QStringLiteral("frmEquipe"));
    // The global frmEquipe follows the life of the form: it points to the open instance and is
    // null again after destruction.
    EXPECT_EQ(frmEquipe, f.get());
    f.reset();
    EXPECT_EQ(frmEquipe, nullptr);

    const FormularioRegistrado* c = FormularioDoComando(QStringLiteral("actConstituirEquipe"));
    ASSERT_TRUE(c && c->fabrica);
    std::unique_ptr<QDialog> g(c->fabrica(nullptr));
    ASSERT_TRUE(qobject_cast<TfrmConstituirEquipe*>(g.get()));
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Constituir Equipe - Formando Equipes Eficientes e Eficazes"));
    EXPECT_EQ(frmConstituirEquipe, g.get());
}

TEST_F(EquipeForm, ListaDaEmpresaComAMarcaDeBudget)
{
    criaEquipes();
    abre();
    // Suporte comes first although Vendas was created before it, so the list is ordered by name;
    // the twin company's team is absent.
    EXPECT_EQ(nomes(), QStringList({"Suporte", "Vendas"}));
    const auto* modelo = form->DBGrid1->model();
    QStringList titulos;
    for (int c = 0; c < modelo->columnCount(); ++c)
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Possui Budget?", "Nome"}));
    // Rows follow the name order above: row 0 is Suporte, which has no budget, and row 1 is
    // Vendas, which has one.
    const int f = form->cdsPadrao.fieldIndex(QStringLiteral("calcBudget"));
    EXPECT_FALSE(form->cdsPadrao.value(0, f).toBool());
    EXPECT_TRUE(form->cdsPadrao.value(1, f).toBool());
    EXPECT_EQ(form->textoPainel(0), QStringLiteral("Total Registro(s): 2"));
}

TEST_F(EquipeForm, EquipeNovaSoTemListasDepoisDeSalva)
{
    criaEquipes();
    abre();
    // The script answers and records message boxes, so it has to exist before the first action
    // that can show one.
    MensagemScript script;
    form->dsNovo->trigger();
    EXPECT_EQ(form->cdsPadrao.state(), DataSet::State::Insert);
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabDetalhe);
    EXPECT_EQ(form->pgcEquipe->currentWidget(), form->tabMembros);
    // Until the insert is saved both lists stay empty, and the four actions that move people are
    // disabled with them.
    EXPECT_EQ(form->lstColaboradoresDaEmpresa->count(), 0);
    EXPECT_EQ(form->lstIntegrantesDaEquipe->count(), 0);
    for (QAction* a : {form->actAdicionarColaborador, form->actAdicionarTodos, form->actRemoverIntegrante, form->actRemoverTodos})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // An unsaved team shows a dash, not 0, as there is no average to give yet.
    EXPECT_EQ(form->lblMedia->text(), QStringLiteral("Média de Compatibilidade da Equipe: -%"));
    // The other tabs wait for the first save, and so does the list.
    clicaAba(form->pgcEquipe, form->tabBudgets);
    EXPECT_EQ(form->pgcEquipe->currentWidget(), form->tabMembros);
    clicaAba(form->pgcPadrao, form->tabLista);
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabDetalhe);

    form->dsSalvar->trigger();
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Campo Nome deve ser informado."));
    // A refused save leaves the same record in Insert, so the name can be typed and the save tried
    // again without starting over.
    EXPECT_EQ(form->cdsPadrao.state(), DataSet::State::Insert);

    digita(form->edtNome, QStringLiteral("Obras"));
    form->dsSalvar->trigger();
    ASSERT_EQ(form->cdsPadrao.state(), DataSet::State::Browse);
    // conta returns the first value of the query as an integer, here the new id and not a count.
    // The EmpresaID condition also proves that the team was written for the session's company.
    const int nova = conta(QStringLiteral("SELECT EquipeID FROM Equipe WHERE Nome = 'Obras' AND EmpresaID = :e"), {{"e", empresa}});
    ASSERT_GT(nova, 0);
    // Employed people who are not members: Gil once for his two open periods; nobody
    // dismissed, in selection, without an admission, rejected, or of the twin company.
    EXPECT_EQ(textos(form->lstColaboradoresDaEmpresa),
              QStringList({"Ana Contratada", "Bruno Recontratado", "Gil Dois Períodos", "Lia Sem Análise"}));
    EXPECT_TRUE(form->actAdicionarColaborador->isEnabled());
    EXPECT_TRUE(form->actAdicionarTodos->isEnabled());
    // The new team has people to add but none to remove, so only the adding side is enabled.
    EXPECT_FALSE(form->actRemoverIntegrante->isEnabled());
}

TEST_F(EquipeForm, PerguntaQuemJaEstaEmOutraEquipeMenosNoAdicionarTodos)
{
    criaEquipes();
    abre(suporteEq);
    ASSERT_EQ(form->pgcPadrao->currentWidget(), form->tabDetalhe);
    EXPECT_EQ(textos(form->lstIntegrantesDaEquipe), QStringList({"Gil Dois Períodos"}));
    // Ana and Lia are offered although they are in Vendas, and Bruno although he leads it:
    // belonging to another team does not hide anybody. Only Gil, already in Suporte, is left out.
    EXPECT_EQ(textos(form->lstColaboradoresDaEmpresa), QStringList({"Ana Contratada", "Bruno Recontratado", "Lia Sem Análise"}));

    MensagemScript script;
    escolheNaEsquerda(QStringLiteral("Ana Contratada"));
    // The answer is given before the trigger because the question is asked and answered inside
    // that call.
    script.responde(false);
    form->actAdicionarColaborador->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Foi identificado que o colaborador já está em outra equipe.\rDeseja continuar mesmo assim?"));
    // Answering no writes nothing, so Gil is still alone in the team.
    EXPECT_EQ(membros(suporteEq), QList<int>{gil});

    // Ana is selected again so that the second attempt does not depend on the selection surviving
    // the refusal.
    escolheNaEsquerda(QStringLiteral("Ana Contratada"));
    script.responde(true);
    form->actAdicionarColaborador->trigger();
    EXPECT_EQ(membros(suporteEq), (QList<int>{pessoas.ana, gil}));
    EXPECT_EQ(textos(form->lstIntegrantesDaEquipe), QStringList({"Ana Contratada", "Gil Dois Períodos"}));

    // Bruno is in no team: no question. Lia is in Vendas, yet "Adicionar Todos" asks only once.
    script.limpa();
    script.responde(true);
    form->actAdicionarTodos->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Tem certeza que deseja adicionar todos os colaborador da listagem a equipe atual?"));
    EXPECT_EQ(membros(suporteEq), (QList<int>{pessoas.ana, pessoas.bruno, gil, lia}));
    // Everybody eligible has moved to the right, and with the left list empty there is nothing
    // more to add, so the action switches off.
    EXPECT_EQ(form->lstColaboradoresDaEmpresa->count(), 0);
    EXPECT_FALSE(form->actAdicionarTodos->isEnabled());

    // Removing one, then all (asked).
    form->lstIntegrantesDaEquipe->setCurrentRow(0);
    // Row 0 is Ana, first by name; she is removed without a question being scripted for it.
    form->actRemoverIntegrante->trigger();
    EXPECT_EQ(membros(suporteEq), (QList<int>{pessoas.bruno, gil, lia}));
    script.limpa();
    script.responde(false);
    form->actRemoverTodos->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja remover todos os colaborador da equipe atual?"));
    // The refused question leaves all three members in place.
    EXPECT_EQ(membros(suporteEq).size(), 3);
    script.responde(true);
    form->actRemoverTodos->trigger();
    EXPECT_TRUE(membros(suporteEq).isEmpty());
    // Ana and Lia were in both teams. Emptying Suporte must delete only its own rows, so Vendas
    // keeps its three members.
    EXPECT_EQ(membros(vendasEq), (QList<int>{pessoas.ana, pessoas.carla, lia}));
}

TEST_F(EquipeForm, OLiderSaiDaListaERemoverLiderGravaAntes)
{
    criaEquipes();
    abre(suporteEq);
    EXPECT_FALSE(form->actRemoverLider->isEnabled());
    escolheLider(QStringLiteral("Bruno Recontratado"));
    EXPECT_EQ(form->cdsPadrao.state(), DataSet::State::Edit);
    // The chosen leader leaves the list at once, while the record is still in Edit and nothing has
    // been saved.
    EXPECT_FALSE(textos(form->lstColaboradoresDaEmpresa).contains(QStringLiteral("Bruno Recontratado")));
    EXPECT_TRUE(form->actRemoverLider->isEnabled());
    // The leader choices never hold a member of the team.
    EXPECT_EQ(form->dblkLider->findText(QStringLiteral("Gil Dois Períodos")), -1);

    // This name is left unsaved on purpose. Finding it in the database after the leader is removed
    // shows that the action saved the pending edit and did not discard it.
    digita(form->edtNome, QStringLiteral("Suporte Técnico"));
    MensagemScript script;
    form->actRemoverLider->trigger();
    // Removing the leader asks nothing, unlike removing all the members.
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(form->cdsPadrao.state(), DataSet::State::Browse);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Nome FROM Equipe WHERE EquipeID = :e"), {{"e", suporteEq}}).toString(),
              QStringLiteral("Suporte Técnico"));
    // The column is cleared to NULL, and Bruno becomes available to the team again in the list.
    EXPECT_TRUE(liderNoBanco(suporteEq).isNull());
    EXPECT_FALSE(form->actRemoverLider->isEnabled());
    EXPECT_EQ(form->dblkLider->currentIndex(), -1);
    EXPECT_TRUE(textos(form->lstColaboradoresDaEmpresa).contains(QStringLiteral("Bruno Recontratado")));

    // A leader chosen and saved stays out of the list.
    escolheLider(QStringLiteral("Ana Contratada"));
    form->dsSalvar->trigger();
    EXPECT_EQ(liderNoBanco(suporteEq).toInt(), pessoas.ana);
    EXPECT_FALSE(textos(form->lstColaboradoresDaEmpresa).contains(QStringLiteral("Ana Contratada")));
}

TEST_F(EquipeForm, UmIntegranteDemitidoFicaADireitaENuncaEOferecido)
{
    criaEquipes();
    abre(vendasEq);
    // The right-hand list shows members whatever their employment, so Carla stays visible there,
    // while the left-hand list is limited to people currently employed.
    EXPECT_EQ(textos(form->lstIntegrantesDaEquipe), QStringList({"Ana Contratada", "Carla Demitida", "Lia Sem Análise"}));
    // Bruno leads the team; Carla was dismissed.
    EXPECT_EQ(textos(form->lstColaboradoresDaEmpresa), QStringList({"Gil Dois Períodos"}));
    EXPECT_EQ(form->dblkLider->currentText(), QStringLiteral("Bruno Recontratado"));
    EXPECT_TRUE(form->actRemoverLider->isEnabled());
}

TEST_F(EquipeForm, SemEquipeNaoHaDetalheNemMedia)
{
    // criaEquipes is not called, so the company has people but no team.
    abre();
    EXPECT_TRUE(form->cdsPadrao.isEmpty());
    clicaAba(form->pgcPadrao, form->tabDetalhe);
    // With no record to show, the click on the detail tab is refused and the list stays in front.
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabLista);
    EXPECT_FALSE(form->actCalcMedia->isEnabled());
}

TEST_F(EquipeForm, ExcluirUmaEquipeLevaSeusMembrosNaHora)
{
    criaEquipes();
    abre();
    seleciona(vendasEq);
    MensagemScript script;
    script.responde(true);
    form->dsExcluir->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir este registro?"));
    EXPECT_EQ(nomes(), QStringList({"Suporte"}));
    // The deletion is applied at once and does not wait for a save, so no change is left pending
    // in the dataset.
    EXPECT_FALSE(form->cdsPadrao.hasPendingChanges());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Equipe WHERE EquipeID = :e"), {{"e", vendasEq}}), 0);
    EXPECT_TRUE(membros(vendasEq).isEmpty());
    // The budget no longer refers to the deleted team.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT EquipeID FROM Budget WHERE BudgetID = :b"), {{"b", campanha}}).isNull());
    // Vendas was Ana's only team in this company. Her namesake in the twin company still has one,
    // which must not count here.
    EXPECT_FALSE(PossuiEquipe(db(), empresa, pessoas.ana));
    EXPECT_EQ(membros(gemeaEq), QList<int>{pessoasGemea.ana});
    EXPECT_EQ(form->pgcPadrao->currentWidget(), form->tabLista);
}

TEST_F(EquipeForm, AMediaDaEquipeVemDoModuloDePerfis)
{
    criaEquipes();
    exerce(pessoas.ana, vendas);
    exerce(pessoas.ana, compras);   // no approved ideal profile... but an ideal profile: it counts
    exerce(lia, suporte);           // no analysis: 0
    abre();
    detalhes(vendasEq);
    // Works out the expected score of one person in one function: the mean of up to three option
    // scores, skipping negative ones. Scores of 40, -1 and 70 give (40 + 70) / 2 = 55, and no
    // usable score gives 0.
    const auto media = [&](int funcao, int p) {
        const QList<double> n = nexum->PontuacoesCompatibilidade(funcao, p, empresa);
        double s = 0;
        int k = 0;
        for (int i = 0; i < std::min<int>(3, int(n.size())); ++i)
            if (n[i] >= 0) {
                s += n[i];
                ++k;
            }
        return k ? s / k : 0.0;
    };
    // Each function held weighs the same in a person's score, however many options it has.
    const double ana = (media(vendas, pessoas.ana) + media(compras, pessoas.ana)) / 2;
    // All three members count in the divisor, including those who score 0. If Ana had 60, the team
    // would have 60 / 3 = 20. Bruno leads but is not a member, so he is not counted.
    const double esperado = (ana + 0 + 0) / 3;   // Carla holds no function, Lia has no analysis
    // The formatted texts are compared, so rounding is covered too; converting to std::string
    // makes a failure readable.
    EXPECT_EQ(form->lblMedia->text().toStdString(), TextoMediaCompatibilidade(esperado).toStdString());
    // Keeps the test from passing by accident if every score, expected and shown, were 0.
    EXPECT_NE(form->lblMedia->text().toStdString(), TextoMediaCompatibilidade(0.0).toStdString());
}

TEST_F(EquipeForm, BudgetsDaEquipeEOsDetalhesQuandoHaOFormulario)
{
    criaEquipes();
    abre(vendasEq);
    clicaAba(form->pgcEquipe, form->tabBudgets);
    ASSERT_EQ(form->pgcEquipe->currentWidget(), form->tabBudgets);
    EXPECT_EQ(coluna(form->cdsB, "Titulo"), QStringList({"Campanha de Inverno"}));
    EXPECT_FALSE(form->actDetalheBudget->isEnabled()) << "the budget form is not part of the program yet";

    int aberto = 0;
    // Registers a budget form for this test that notes the id it receives and returns a plain
    // dialog.
    RegistraFormularioComOpcao(kFormularioBudget, [&aberto](QWidget* dono, int budget) -> QDialog* {
        aberto = budget;
        auto* d = new QDialog(dono);
        // The zero timer fires once the event loop runs, so the dialog closes by itself when shown
        // modally. With d as context, it does not fire if the dialog is destroyed first.
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    // Leaving the tab and coming back makes the form look again at whether a budget form is
    // registered.
    clicaAba(form->pgcEquipe, form->tabMembros);
    clicaAba(form->pgcEquipe, form->tabBudgets);
    ASSERT_TRUE(form->actDetalheBudget->isEnabled());
    form->actDetalheBudget->trigger();
    EXPECT_EQ(aberto, campanha);

    // Another team's budgets are not this one's.
    seleciona(suporteEq);
    clicaAba(form->pgcEquipe, form->tabMembros);
    clicaAba(form->pgcEquipe, form->tabBudgets);
    // Suporte has no budget, so the list is empty and, even with the form registered, there is
    // nothing to open.
    EXPECT_TRUE(form->cdsB.isEmpty());
    EXPECT_FALSE(form->actDetalheBudget->isEnabled());
}

TEST_F(EquipeForm, VencimentoDeCNHDaEquipeAbreOSeletorNaEquipeAtual)
{
    criaEquipes();
    const int comercial = equipe(empresa, QStringLiteral("Comercial"));
    // Ana belongs to Vendas and Bruno to Comercial, so each of the two teams has a member with a
    // licence expiry date.
    for (int p : {pessoas.ana, pessoas.bruno})
        db().insertReturningId(QStringLiteral("ColaboradorDocumento"), QStringLiteral("ColaboradorDocumentoID"),
                               {{"ColaboradorID", p}, {"CNHValidade", QDate(2026, 4, 1)}, {"CNHCategoria", QStringLiteral("B")}});
    membro(comercial, pessoas.bruno);
    RegistraColaboradores();
    abre(vendasEq);
    ASSERT_TRUE(form->actRelVencimentoCNHEquipe->isEnabled());
    // This local flag is set by the handler itself; elsewhere in these tests the name refers to
    // the flag inherited from the base fixture.
    bool abriu = false;
    qint64 posicionada = 0;
    // The handler is installed before the trigger because the picker opens and closes within that
    // call; what it shows has to be read while it is open.
    quandoAbrir<TfrmRelatorioVencimentoCNHEquipeSeleciona>([&](TfrmRelatorioVencimentoCNHEquipeSeleciona* d) {
        abriu = true;
        posicionada = d->cdsE.value(QStringLiteral("EquipeID")).toLongLong();
    });
    form->actRelVencimentoCNHEquipe->trigger();
    EXPECT_TRUE(abriu);
    // "Comercial" comes first in the picker; the team of the form is the one chosen.
    EXPECT_EQ(posicionada, vendasEq);
    EXPECT_EQ(frmRelatorioVencimentoCNHEquipeSeleciona, nullptr) << "released after use";
}

TEST_F(EquipeForm, EditarEquipesDoCadastroDeColaboradores)
{
    const int eq = equipe(empresa, QStringLiteral("Projetos"));
    QPointer<TfrmColaboradores> ficha = new TfrmColaboradores();
    ficha->show();
    ASSERT_TRUE(ficha->cdsPadrao.locate(QStringLiteral("ColaboradorID"), pessoas.ana));
    clicaAba(ficha->pgcPadrao, ficha->tabDetalhe);
    ASSERT_EQ(ficha->pgcPadrao->currentWidget(), ficha->tabDetalhe);
    // Projetos exists but has no members yet, so Ana starts without a team.
    EXPECT_EQ(ficha->lblEquipe->text(), QStringLiteral("Sem Equipe"));
    ASSERT_TRUE(ficha->actEditarEquipe->isEnabled());

    // Runs while actEditarEquipe is still waiting for the team form, and adds Ana the way a user
    // would. She is in no other team, so no question comes up.
    quandoAbrir<TfrmEquipe>([&](TfrmEquipe* d) {
        ASSERT_TRUE(d->cdsPadrao.locate(QStringLiteral("EquipeID"), eq));
        clicaAba(d->pgcPadrao, d->tabDetalhe);
        const auto ana = d->lstColaboradoresDaEmpresa->findItems(QStringLiteral("Ana Contratada"), Qt::MatchExactly);
        ASSERT_EQ(ana.size(), 1);
        d->lstColaboradoresDaEmpresa->setCurrentItem(ana.first());
        d->actAdicionarColaborador->trigger();
    });
    ficha->actEditarEquipe->trigger();
    EXPECT_TRUE(abriu);
    // The team form wrote the member itself; nothing had to be saved in the employee record.
    EXPECT_EQ(membros(eq), QList<int>{pessoas.ana});
    // The record reads the person's teams again.
    EXPECT_EQ(ficha->lblEquipe->text(), QStringLiteral("\"Projetos\""));
    // Drops whatever is pending in the record before it is deleted.
    ficha->cdsPadrao.cancelUpdates();
    delete ficha.data();
}

TEST_F(EquipeForm, AdicionarEquipeNaEstruturaDeCargos)
{
    equipe(empresa, QStringLiteral("Antiga"));
    TfrmSelecionarDepSetor d(nullptr, titulo, QStringLiteral("Analista"));
    ASSERT_TRUE(d.btnAdicionarEquipe->isEnabled());
    // Ticks Antiga, row 0, before the team form opens. When the dialog reads the teams again to
    // include the new one, it has to carry this tick over.
    d.cdsEquipe.setInternalValue(0, d.cdsEquipe.fieldIndex(QStringLiteral("icalcSelecionado")), true);
    quandoAbrir<TfrmEquipe>([&](TfrmEquipe* f) {
        f->dsNovo->trigger();
        digita(f->edtNome, QStringLiteral("Nova Equipe"));
        f->dsSalvar->trigger();
    });
    QTest::mouseClick(d.btnAdicionarEquipe, Qt::LeftButton);
    EXPECT_TRUE(abriu);
    // The team created in the nested form shows up without the dialog being reopened.
    EXPECT_EQ(coluna(d.cdsEquipe, "Nome"), QStringList({"Antiga", "Nova Equipe"}));
    // The tick given before stays.
    EXPECT_TRUE(d.cdsEquipe.value(0, d.cdsEquipe.fieldIndex(QStringLiteral("icalcSelecionado"))).toBool());
}

TEST_F(EquipeForm, CabeEmTelaPequenaEFechaComEsc)
{
    criaEquipes();
    abre(vendasEq);
    // minimumSizeHint is the smallest size the layout accepts, so these two checks fail as soon as
    // a control forces the form beyond a 1280 by 720 screen.
    EXPECT_LE(form->minimumSizeHint().width(), 1280);
    EXPECT_LE(form->minimumSizeHint().height(), 720);
    QTest::keyClick(form, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // The form may be destroyed on closing or only hidden, and both count as closed. Testing the
    // pointer first avoids using a form that is gone.
    EXPECT_TRUE(!form || !form->isVisible());
}

} // namespace

TEST_F(EquipeForm, DetalheCabeNaJanelaDoTamanhoComQueAbre)
{
    // The form opens at its own size (not maximised): the team's page fits it, with no
    // sideways scrolling and "Remover Líder" whole on screen.
    criaEquipes();
    // Opened without abre, which would resize it to 1280 by 720 and hide the size under test.
    form = new TfrmEquipe(nullptr);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    detalhes(vendasEq);
    // Laying out one level can post further layout requests for the widgets inside it, so several
    // short rounds let the geometry settle before it is measured.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::qWait(10);
    }
    auto* remover = form->findChild<QWidget*>(QStringLiteral("btnRemoverLider"));
    ASSERT_NE(remover, nullptr);
    // A widget's own position is relative to its parent, so the button is mapped to form
    // coordinates before being compared with the form's rectangle.
    const QRect naJanela(remover->mapTo(form, QPoint(0, 0)), remover->size());
    EXPECT_TRUE(form->rect().contains(naJanela)) << naJanela.x() << "+" << naJanela.width() << " > " << form->width();
    // Only visible scroll containers are checked. Lists, grids and text editors are scroll areas
    // too, but may have a sideways bar of their own.
    for (auto* rolagem : form->findChildren<QAbstractScrollArea*>())
        if (rolagem->isVisible() && !qobject_cast<QAbstractItemView*>(rolagem) && !qobject_cast<QPlainTextEdit*>(rolagem)) {
            EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible()) << rolagem->objectName().toStdString();
        }
}
