// "Constituir Equipe" driven offscreen: the three sources of step 1 and the list of people to
// analyse, the step rule, the team maintenance of step 1, the needs with their dialog and
// priorities, the search with its double clicks, the candidate report, and the creation of
// the team (a refused one keeps everything; "No" keeps the list). The twin company's people,
// teams and profiles never show.
#include "Equipes.h"

#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "profiles/equipes/uAberturasEquipe.h"
#include "profiles/equipes/uEquipes.h"
#include "profiles/equipes/ufrmConstituirEquipe.h"
#include "profiles/equipes/ufrmConstituirEquipeNecessidade.h"
#include "profiles/equipes/ufrmEquipe.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using platform::db::DataSet;
using platform::ui::MensagemScript;

namespace {

// Drives the real form through its actions, buttons and tabs, then compares its datasets, list
// widgets, captions and messages with the expected values. A test seeds teams, members or profiles
// first and then calls abre. After that come listaTodosSemEquipe and etapa2, in that order,
// because step 2 refuses to open while the list of people is empty. The creation tests go on from
// there: a need, a search, the choice of candidates and a name for the team.
class ConstituirEquipe : public kvtest::EquipesTest {
protected:
    // The form goes first, so that it never outlives what the base fixture provides. If abre was
    // never called the pointer is null and the delete does nothing.
    void TearDown() override
    {
        delete form.data();
        EquipesTest::TearDown();
    }

    // Rows the form must show on opening have to be in the database before this call. A failed
    // ASSERT here returns from the helper only, not from the test that called it.
    void abre()
    {
        form = new TfrmConstituirEquipe();
        // The same 1280 by 720 that the small screen test uses as the limit for the minimum size.
        form->resize(1280, 720);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    // The list of people to analyse as the user builds it from "Colaboradores sem Equipe".
    void listaTodosSemEquipe()
    {
        // With the base data this lists Ana, Bruno and Gil. Anyone a test has already put in a
        // team is left out, so a team holding Ana and Gil leaves only Bruno.
        form->pgcFontes->setCurrentWidget(form->tabSemEquipe);
        form->actAdicionarTodosSemEquipe->trigger();
    }
    // Needs at least one person in the list, since the button clicked here is hidden while the
    // list is empty.
    void etapa2()
    {
        QTest::mouseClick(form->btnProximaEtapa, Qt::LeftButton);
        ASSERT_EQ(form->pgcEtapas->currentWidget(), form->tabEtapa2);
    }
    QStringList necessidades(const char* campo) const { return coluna(form->cdsTempNecessidades, campo); }
    // Here linha counts from 0, while the datasets' moveTo and recNo count from 1: row 1 of the
    // grid is record 2.
    void duploClique(platform::ui::Grid* grade, int linha)
    {
        const QModelIndex i = grade->model()->index(linha, 2);
        // A row scrolled out of view has its rectangle outside the viewport, and the click would
        // miss it.
        grade->scrollTo(i);
        // The plain click comes first because a Qt item view reports a double click only on the
        // index that was last pressed.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(i).center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(i).center());
    }
    // A snapshot to compare before and after a refused creation, one text per candidate such as
    // "Ana Contratada/Vendas/sim". It covers order, function and choice, but not the scores.
    QStringList candidatos() const
    {
        QStringList out;
        for (const CandidatoEquipe& c : form->Candidatos())
            out << QStringLiteral("%1/%2/%3").arg(c.Nome, c.Area, c.Selecionado ? QStringLiteral("sim") : QStringLiteral("não"));
        return out;
    }

    // Turns null by itself if the form is destroyed elsewhere, so TearDown cannot delete it twice.
    QPointer<TfrmConstituirEquipe> form;
};

TEST_F(ConstituirEquipe, FontesDaEtapa1SoComEmpregadosAnalisadosDaEmpresa)
{
    // Done before abre so that the first read already finds a person without a job title.
    // Otherwise the three people would share one title and there would be a single group.
    db().execute(QStringLiteral("UPDATE Colaborador SET TituloID = NULL WHERE ColaboradorID = :c"), {{"c", gil}});
    abre();
    EXPECT_EQ(form->lblEmpresa->text(), QStringLiteral("Kavelta Matriz"));
    EXPECT_EQ(form->pgcEtapas->currentWidget(), form->tabEtapa1);
    EXPECT_EQ(form->pgcFontes->currentWidget(), form->tabSemEquipe);
    // Gil once for two open periods and a null Rejeitado; nobody without analysis, dismissed
    // or of the twin company.
    EXPECT_EQ(coluna(form->cdsSemEquipe, "Nome"), QStringList({"Ana Contratada", "Bruno Recontratado", "Gil Dois Períodos"}));
    EXPECT_EQ(form->grpSemEquipe->title(), QStringLiteral("Colaboradores sem equipe:"));
    // The group without a title sorts ahead of the named ones, so the form opens on it and the
    // people beside it are just Gil.
    EXPECT_EQ(coluna(form->cdsTitulo, "calcTitulo"), QStringList({"Colaboradores sem cargo", "Analista"}));
    EXPECT_EQ(coluna(form->cdsTituloc, "Nome"), QStringList({"Gil Dois Períodos"}));
    EXPECT_EQ(form->grpColaboradoresCargo->title(), QStringLiteral("Colaboradores sem cargo"));
    // Moving the cursor over the titles is enough to reload the people of the title and the
    // caption of their group.
    form->cdsTitulo.last();
    EXPECT_EQ(coluna(form->cdsTituloc, "Nome"), QStringList({"Ana Contratada", "Bruno Recontratado"}));
    EXPECT_EQ(form->grpColaboradoresCargo->title(), QStringLiteral("Colaboradores com o cargo de Analista"));
    // The company has no team yet, so the team group is disabled. The list is empty, which hides
    // the next step button too.
    EXPECT_FALSE(form->grpEquipes->isEnabled());
    EXPECT_FALSE(form->btnProximaEtapa->isVisible());
    EXPECT_FALSE(form->btnMontarEquipe->isVisible());
}

TEST_F(ConstituirEquipe, TodosEmEquipeAbreNaAbaPorEquipes)
{
    // With everyone who has an analysis in one team, the source of people without a team is empty,
    // and the form opens on the teams tab instead.
    const int eq = equipe(empresa, QStringLiteral("Todos"));
    for (int p : {pessoas.ana, pessoas.bruno, gil, pessoas.carla})
        membro(eq, p);
    // A team of the twin company with a member of its own: it would appear in the team list below
    // if the reads were not limited to the company.
    const int daGemea = equipe(gemea, QStringLiteral("Da Gêmea"));
    membro(daGemea, pessoasGemea.ana);
    abre();
    EXPECT_EQ(form->pgcFontes->currentWidget(), form->tabPorEquipe);
    EXPECT_EQ(form->grpSemEquipe->title(), QStringLiteral("Não a colaboradores sem equipe"));
    EXPECT_EQ(coluna(form->cdsEquipe, "Nome"), QStringList({"Todos"}));
    // Members with an analysis, the dismissed one too.
    EXPECT_EQ(coluna(form->cdsEquipeMembro, "Nome"),
              QStringList({"Ana Contratada", "Bruno Recontratado", "Carla Demitida", "Gil Dois Períodos"}));
    EXPECT_EQ(form->grpMembros->title(), QStringLiteral("Colaborador(es) da equipe Todos"));

    // Answers the form's message boxes in place of a user and keeps the last one for checking;
    // responde gives the yes or no, respondeTexto the typed text.
    MensagemScript script;
    // The source is empty, so this must only show a message. The list checked further down,
    // holding Gil alone, confirms that nothing was added.
    form->actAdicionarSemEquipe->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não a colaboradores sem equipe."));
    // The member grid's current person, then all of them.
    form->cdsEquipeMembro.last();
    form->actAdicionarMembro->trigger();
    EXPECT_EQ(textos(form->lstColaboradores), QStringList({"Gil Dois Períodos"}));
    // Gil is skipped as already listed and the other three go in after him in the members' order,
    // so the list keeps the order of adding and is not sorted.
    form->actAdicionarTodosMembros->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Foram adicionados somente os colaboradores que ainda não estão na lista."));
    EXPECT_EQ(textos(form->lstColaboradores),
              QStringList({"Gil Dois Períodos", "Ana Contratada", "Bruno Recontratado", "Carla Demitida"}));
    // Gil was the fourth member and the current one; adding everybody leaves the cursor back on
    // the first.
    EXPECT_EQ(form->cdsEquipeMembro.recNo(), 1);
}

TEST_F(ConstituirEquipe, ListaDeAnaliseComSuasMensagens)
{
    abre();
    MensagemScript script;
    // The cursor is on Ana, the first row, and adding her does not move it. The second trigger
    // therefore meets the same person and is refused by name.
    form->actAdicionarSemEquipe->trigger();
    EXPECT_TRUE(script.vazio());
    form->actAdicionarSemEquipe->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Colaborador Ana Contratada ja está na lista."));
    EXPECT_EQ(form->ContadorLista(), 1);
    EXPECT_TRUE(form->btnProximaEtapa->isVisible());
    script.limpa();
    listaTodosSemEquipe();
    // Ana is already there, so the notice appears, yet Bruno and Gil are still added: a repeated
    // person does not stop the rest.
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Foram adicionados somente os colaboradores que ainda não estão na lista."));
    EXPECT_EQ(textos(form->lstColaboradores), QStringList({"Ana Contratada", "Bruno Recontratado", "Gil Dois Períodos"}));

    form->lstColaboradores->setCurrentRow(1);
    // Answering no must leave all three people in the list; the same action is then repeated with
    // a yes.
    script.responde(false);
    form->actRemoverDaLista->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja remover o colaborador Bruno Recontratado ?"));
    EXPECT_EQ(form->ContadorLista(), 3);
    script.responde(true);
    form->actRemoverDaLista->trigger();
    EXPECT_EQ(textos(form->lstColaboradores), QStringList({"Ana Contratada", "Gil Dois Períodos"}));
    script.responde(true);
    form->actRemoverTodosDaLista->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja remover todos os colaboradores da lista ?"));
    EXPECT_EQ(form->ContadorLista(), 0);
    // Emptying the list hides the way to step 2 again, just as when the form opens.
    EXPECT_FALSE(form->btnProximaEtapa->isVisible());
    // With nothing listed both removals give their own message instead of asking for confirmation.
    form->actRemoverDaLista->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não a colaborador na lista para ser removido."));
    form->actRemoverTodosDaLista->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não a colaboradores na lista para serem removidos."));
    // Bruno can come back.
    form->cdsSemEquipe.locate(QStringLiteral("Nome"), QStringLiteral("Bruno Recontratado"));
    form->actAdicionarSemEquipe->trigger();
    EXPECT_EQ(textos(form->lstColaboradores), QStringList({"Bruno Recontratado"}));
}

TEST_F(ConstituirEquipe, Etapa2PedeAListaDaEtapa1)
{
    abre();
    MensagemScript script;
    // Clicks the tab itself, a way to step 2 that the hidden button does not close. The form has
    // to send the user back to step 1.
    clicaAba(form->pgcEtapas, form->tabEtapa2);
    EXPECT_EQ(form->pgcEtapas->currentWidget(), form->tabEtapa1);
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Etapa 1 não foi configurada.\r\rSelecione um ou mais colaboradores para formar uma equipe."));
    EXPECT_FALSE(form->btnMontarEquipe->isVisible());
    listaTodosSemEquipe();
    clicaAba(form->pgcEtapas, form->tabEtapa2);
    EXPECT_EQ(form->pgcEtapas->currentWidget(), form->tabEtapa2);
    // The two buttons swap with the step: next belongs to step 1, building the team to step 2.
    EXPECT_FALSE(form->btnProximaEtapa->isVisible());
    EXPECT_TRUE(form->btnMontarEquipe->isVisible());
    EXPECT_TRUE(form->btnRelatorio->isVisible());
    EXPECT_TRUE(form->btnRelatorio->isEnabled());
    EXPECT_EQ(form->lblSelecionados->text(), QStringLiteral("Foram selecionados 3 Colaborador(es) que serão utilizados na análise"));
}

TEST_F(ConstituirEquipe, NecessidadesPeloDialogoComPrioridadesSemRepetir)
{
    const int logistica = funcao(empresa, QStringLiteral("Logística"));
    // A third approved profile beside the base data's Vendas and Suporte, so that three needs can
    // be added and the dialog then runs out of functions.
    const int perfilLogistica = perfilIdeal(empresa, logistica, true, {{2, 2, 2, 2}});
    abre();
    listaTodosSemEquipe();
    etapa2();
    MensagemScript script;
    // The handler has to be registered before the action is triggered, because its checks run
    // while the dialog is open.
    quandoAbrir<TfrmConstituirEquipeNecessidade>([&](TfrmConstituirEquipeNecessidade* d) {
        // Approved profiles of the company only, none in use yet.
        EXPECT_EQ(textos(d->lstFuncoes), QStringList({"Logística", "Suporte", "Vendas"}));
        EXPECT_EQ(d->edtComp->text(), QStringLiteral("50"));
        // The checks come one at a time: quantity missing, quantity zero, minimum missing,
        // function not chosen. Each step below mends one entry and so reaches the next message.
        QTest::mouseClick(d->btnAdicionar, Qt::LeftButton);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Informe a quantidade de colaboradores."));
        digita(d->edtQtd, QStringLiteral("0"));
        QTest::mouseClick(d->btnAdicionar, Qt::LeftButton);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Informe uma quantidade válida."));
        digita(d->edtQtd, QStringLiteral("x2"));   // digits only
        EXPECT_EQ(d->edtQtd->text(), QStringLiteral("2"));
        d->edtComp->clear();
        QTest::mouseClick(d->btnAdicionar, Qt::LeftButton);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Informe um valor para compatiblidade"));
        digita(d->edtComp, QStringLiteral("60"));
        QTest::mouseClick(d->btnAdicionar, Qt::LeftButton);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Informe uma Função Mapeada."));
        // Added in an order other than the list's alphabetical one, to show that priorities follow
        // the order of adding. Each function added leaves the list.
        for (const char* nome : {"Vendas", "Suporte", "Logística"}) {
            // The source text is UTF-8, so the accented name needs fromUtf8 to match its item
            // exactly.
            d->lstFuncoes->setCurrentItem(d->lstFuncoes->findItems(QString::fromUtf8(nome), Qt::MatchExactly).first());
            digita(d->edtQtd, QStringLiteral("2"));
            QTest::mouseClick(d->btnAdicionar, Qt::LeftButton);
        }
        EXPECT_FALSE(d->isVisible()) << "no function left: the dialog closes";
    });
    form->actAdicionarNecessidade->trigger();
    // Proves that the handler ran; without this, a dialog that never opened would skip all the
    // checks inside it unnoticed.
    EXPECT_TRUE(abriu);
    EXPECT_EQ(necessidades("Area"), QStringList({"Vendas", "Suporte", "Logística"}));
    // Each new need goes 10 above the highest priority. The people needed are the sum of the
    // quantities, 2 + 2 + 2 = 6.
    EXPECT_EQ(necessidades("Prioridade"), QStringList({"10", "20", "30"}));
    EXPECT_EQ(form->ColaboradorNecessidade, 6);
    EXPECT_EQ(form->lblNecessitando->text(), QStringLiteral("Necessitando de 6 Colaborador(es) na pesquisa"));

    // A priority in use is refused with its number; the need stays in edit.
    script.limpa();
    // The last need is Logística with priority 30; it is given 20, which Suporte holds.
    form->cdsTempNecessidades.last();
    form->cdsTempNecessidades.edit();
    form->cdsTempNecessidades.setValue(QStringLiteral("Prioridade"), 20);
    form->actSalvarNecessidade->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Já existe uma necessidade com a prioridade 20."));
    EXPECT_EQ(form->cdsTempNecessidades.state(), DataSet::State::Edit);
    // The refused edit is still open and has to be dropped, which brings back the 30 expected
    // after the deletion.
    form->cdsTempNecessidades.cancel();

    // Deleting the second, then adding: above every priority in use.
    form->cdsTempNecessidades.moveTo(2);
    script.responde(true);
    form->actExcluirNecessidade->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir a necessidade selecionada?"));
    EXPECT_EQ(necessidades("Prioridade"), QStringList({"10", "30"}));
    // Suporte's two people go with its need: 6 - 2 = 4.
    EXPECT_EQ(form->ColaboradorNecessidade, 4);
    quandoAbrir<TfrmConstituirEquipeNecessidade>([&](TfrmConstituirEquipeNecessidade* d) {
        // Deleting the need frees its profile, so Suporte is on offer again, and it is the only
        // one.
        EXPECT_EQ(textos(d->lstFuncoes), QStringList({"Suporte"}));
        d->lstFuncoes->setCurrentRow(0);
        digita(d->edtQtd, QStringLiteral("1"));
        QTest::mouseClick(d->btnAdicionar, Qt::LeftButton);
    });
    form->actAdicionarNecessidade->trigger();
    // The highest in use is 30, so the new need gets 40; the gap left at 20 is not filled.
    EXPECT_EQ(necessidades("Prioridade"), QStringList({"10", "30", "40"}));
    EXPECT_EQ(form->PerfisUsados(), (QSet<int>{perfilVendas, perfilSuporte, perfilLogistica}));
}

TEST_F(ConstituirEquipe, BuscaPreSelecionaEODuploCliqueTroca)
{
    const int eq = equipe(empresa, QStringLiteral("Antiga"));
    // Bruno's membership lets the search show what happens to a person who already has a team.
    membro(eq, pessoas.bruno);
    analise(empresa, gil, {-8, 6, 4, 2}, QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
    abre();
    // The job title source also lists people who are in a team, which the source without a team
    // would leave out. Bruno can reach the list only this way or through his team.
    form->pgcFontes->setCurrentWidget(form->tabPorCargo);
    form->cdsTitulo.first();
    form->actAdicionarTodosCargo->trigger();   // Ana, Bruno, Gil
    etapa2();
    // Adds the needs without the dialog. The third argument is the number of people, 2 for Vendas
    // and 1 for Suporte, which gives the total of 3 checked further down.
    form->AdicionaNecessidade(perfilVendas, QStringLiteral("Vendas"), 2, vendas, 0);
    form->AdicionaNecessidade(perfilSuporte, QStringLiteral("Suporte"), 1, suporte, 0);

    MensagemScript script;
    form->actBuscarUsuarios->trigger();
    EXPECT_TRUE(script.vazio());
    // "Prioridade e Quantidade": Vendas takes Ana and Bruno (in a team: not chosen); Suporte Gil.
    ASSERT_EQ(form->Candidatos().size(), 3);
    EXPECT_EQ(form->cdsTempCandidatos.recordCount(), 3);
    const auto& c = form->Candidatos();
    EXPECT_EQ(c[0].ColaboradorID, pessoas.ana);
    EXPECT_EQ(c[1].ColaboradorID, pessoas.bruno);
    EXPECT_EQ(c[2].ColaboradorID, gil);
    EXPECT_EQ(c[0].Area, QStringLiteral("Vendas"));
    EXPECT_EQ(c[2].Area, QStringLiteral("Suporte"));
    EXPECT_TRUE(c[1].EmEquipe);
    EXPECT_FALSE(c[1].Selecionado);
    // The expected choice comes from the form's own rule, because it depends on the computed
    // scores. Bruno is the exception: membership alone keeps him from being chosen.
    EXPECT_EQ(c[0].Selecionado, QualificaCandidato(c[0]));
    EXPECT_EQ(c[2].Selecionado, QualificaCandidato(c[2]));
    const QList<double> notasGil = nexum->PontuacoesCompatibilidade(suporte, gil, empresa);
    EXPECT_EQ(c[2].Opcao1, notasGil.value(0));
    // Here -1 means that there is no second score; the grid shows it as an empty cell, never as a
    // number.
    EXPECT_EQ(c[2].Opcao2, -1);
    // What the grid shows: the pink box of a person in a team, the blank option 2.
    const auto* modelo = form->dbgCandidatos->model();
    // Row 1 is Bruno. Columns 3 and 4, read next for Gil in row 2, hold the first and second
    // option.
    EXPECT_EQ(modelo->data(modelo->index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFF, 0xB0, 0xB0));
    EXPECT_EQ(modelo->data(modelo->index(2, 4), Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(modelo->data(modelo->index(2, 3), Qt::DisplayRole).toString(), FormataPontuacao(notasGil.value(0)));
    EXPECT_FALSE(form->dbgNecessidades->isColumnHidden(0));
    EXPECT_FALSE(form->dbgNecessidades->isColumnHidden(5));
    EXPECT_EQ(necessidades("Situacao"), QStringList({"0", "0"}));

    // A double click chooses Bruno anyway, another undoes it.
    duploClique(form->dbgCandidatos, 1);
    EXPECT_TRUE(form->Candidatos()[1].Selecionado);
    // Counts the people chosen for Vendas: Bruno adds one to Ana's 1 or 0, so the result is 2 if
    // she qualified and 1 if not.
    EXPECT_EQ(form->NecessidadesBuscadas()[0].SituacaoSelecionado, int(c[0].Selecionado) + 1);
    duploClique(form->dbgCandidatos, 1);
    EXPECT_FALSE(form->Candidatos()[1].Selecionado);

    // Changing only the minimum clears the candidates and keeps the people asked.
    form->cdsTempNecessidades.first();
    form->cdsTempNecessidades.edit();
    form->cdsTempNecessidades.setValue(QStringLiteral("Comp"), 55.5);
    form->actSalvarNecessidade->trigger();
    // Candidates found under the old minimum no longer answer the need, so saving it drops them,
    // and column 0 of the needs is hidden until another search.
    EXPECT_TRUE(form->Candidatos().isEmpty());
    EXPECT_EQ(form->cdsTempCandidatos.recordCount(), 0);
    EXPECT_EQ(form->ColaboradorNecessidade, 3);
    EXPECT_TRUE(form->dbgNecessidades->isColumnHidden(0));

    // The other criterion lists everybody per need; changing it clears the list.
    form->actBuscarUsuarios->trigger();
    // There must be candidates again, or the last check would pass without the criterion having
    // cleared anything.
    EXPECT_FALSE(form->Candidatos().isEmpty());
    QTest::mouseClick(form->rbMaisCompativeis, Qt::LeftButton);
    EXPECT_TRUE(form->Candidatos().isEmpty());
}

TEST_F(ConstituirEquipe, CriacaoRecusadaGuardaTudoENaoMantemALista)
{
    abre();
    listaTodosSemEquipe();
    etapa2();
    // Asking for three people in one need makes everyone in the list a candidate for it.
    form->AdicionaNecessidade(perfilVendas, QStringLiteral("Vendas"), 3, vendas, 0);
    MensagemScript script;
    // No search has run, so nobody can be chosen and the creation stops before asking for a name.
    form->btnMontarEquipe->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar ao menos um colaborador para formar uma equipe."));
    form->actBuscarUsuarios->trigger();
    ASSERT_EQ(form->Candidatos().size(), 3);
    // Chosen by hand whatever the scores: all three.
    for (int i = 0; i < 3; ++i)
        if (!form->Candidatos()[i].Selecionado)
            duploClique(form->dbgCandidatos, i);
    // Taken once all three are chosen, since both refusals below must leave exactly this state.
    const QStringList antes = candidatos();

    // A name made only of spaces counts as no name.
    script.respondeTexto(QStringLiteral("   "));
    form->btnMontarEquipe->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar um nome para a equipe."));
    EXPECT_EQ(candidatos(), antes);

    // The third member fails: no team, and the candidates with their choices stay.
    const int terceiro = form->Candidatos()[2].ColaboradorID;
    // Only the third candidate's row is refused, so the failure comes when the creation is already
    // under way. The zero counts below show that no part of the team remains in the database.
    falhaAoGravar(QStringLiteral("EquipeMembro"), QStringLiteral("INSERT"), QStringLiteral("NEW.ColaboradorID = %1").arg(terceiro));
    script.respondeTexto(QStringLiteral("Força-Tarefa"));
    form->btnMontarEquipe->click();
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Equipe")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EquipeMembro")), 0);
    EXPECT_EQ(candidatos(), antes);
    EXPECT_EQ(form->pgcEtapas->currentWidget(), form->tabEtapa2);

    // The fault has to go before the retry. The same name is used again, which works because the
    // first attempt left no team behind.
    kvtest::RemoveFalhaAoGravar(db(), QStringLiteral("EquipeMembro"));
    script.limpa();
    // Two answers for one click: the name first, then "No" to the question about removing people
    // from the list.
    script.respondeTexto(QStringLiteral("Força-Tarefa"));
    script.responde(false);
    form->btnMontarEquipe->click();
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Equipe Força-Tarefa criada com sucesso.\r\r"
                                                    "Deseja remover os colaboradores da listagem de colaboradores que serão analisados?"));
    const int nova = conta(QStringLiteral("SELECT EquipeID FROM Equipe WHERE Nome = :n AND EmpresaID = :e"),
                           {{"n", QStringLiteral("Força-Tarefa")}, {"e", empresa}});
    ASSERT_GT(nova, 0);
    EXPECT_EQ(membros(nova), (QList<int>{pessoas.ana, pessoas.bruno, gil}));
    // The team's own ColaboradorID column stays null; its people are recorded only in
    // EquipeMembro.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT ColaboradorID FROM Equipe WHERE EquipeID = :e"), {{"e", nova}}).isNull());
    // "No": the list stays; step 1 shows the new team with its members.
    EXPECT_EQ(form->ContadorLista(), 3);
    EXPECT_EQ(form->pgcEtapas->currentWidget(), form->tabEtapa1);
    EXPECT_EQ(form->pgcFontes->currentWidget(), form->tabPorEquipe);
    EXPECT_EQ(form->cdsEquipe.value(QStringLiteral("Nome")).toString(), QStringLiteral("Força-Tarefa"));
    EXPECT_EQ(coluna(form->cdsEquipeMembro, "Nome"), QStringList({"Ana Contratada", "Bruno Recontratado", "Gil Dois Períodos"}));
    // All three now belong to a team, so the source without a team is empty, although they are
    // still in the list to analyse.
    EXPECT_TRUE(form->cdsSemEquipe.isEmpty());
    EXPECT_TRUE(form->Candidatos().isEmpty());
    EXPECT_TRUE(form->btnProximaEtapa->isVisible());
}

TEST_F(ConstituirEquipe, CriarERemoverDaLista)
{
    abre();
    listaTodosSemEquipe();
    etapa2();
    form->AdicionaNecessidade(perfilVendas, QStringLiteral("Vendas"), 1, vendas, 0);
    form->actBuscarUsuarios->trigger();
    ASSERT_FALSE(form->Candidatos().isEmpty());
    // A double click toggles the choice, so it is made only if the search did not already choose
    // the person; otherwise it would undo it.
    if (!form->Candidatos()[0].Selecionado)
        duploClique(form->dbgCandidatos, 0);
    MensagemScript script;
    script.respondeTexto(QStringLiteral("Dupla"));
    script.responde(true);
    form->btnMontarEquipe->click();
    // "Yes" removes only the people who joined the team. One was asked for, Ana was taken, and the
    // list and its caption fall from 3 to 2.
    EXPECT_EQ(textos(form->lstColaboradores), QStringList({"Bruno Recontratado", "Gil Dois Períodos"}));
    EXPECT_EQ(form->lblSelecionados->text(), QStringLiteral("Foram selecionados 2 Colaborador(es) que serão utilizados na análise"));
}

TEST_F(ConstituirEquipe, CadastroExclusaoEEsvaziamentoDeEquipesNaEtapa1)
{
    const int eq = equipe(empresa, QStringLiteral("Velha"));
    // Ana and Gil being members, the source without a team holds only Bruno, who is the one
    // candidate for the need.
    membro(eq, pessoas.ana);
    membro(eq, gil);
    abre();
    listaTodosSemEquipe();   // Bruno
    etapa2();
    form->AdicionaNecessidade(perfilVendas, QStringLiteral("Vendas"), 1, vendas, 0);
    form->actBuscarUsuarios->trigger();
    ASSERT_FALSE(form->Candidatos().isEmpty());
    // Back to step 1 through the tab bar; the need and the candidate of step 2 are still there
    // when the team is edited.
    QTest::mouseClick(form->pgcEtapas->tabBar(), Qt::LeftButton, {},
                      form->pgcEtapas->tabBar()->tabRect(form->pgcEtapas->indexOf(form->tabEtapa1)).center());
    form->pgcFontes->setCurrentWidget(form->tabPorEquipe);

    // The register opens on the team's details; the needs survive, the candidates go.
    quandoAbrir<TfrmEquipe>([&](TfrmEquipe* d) {
        EXPECT_EQ(d->pgcPadrao->currentWidget(), d->tabDetalhe);
        EXPECT_EQ(d->edtNome->text(), QStringLiteral("Velha"));
        digita(d->edtNome, QStringLiteral("Renovada"));
        // Saving renames the team in the database. The form has to read it again when the register
        // closes, as the list and the caption below show.
        d->dsSalvar->trigger();
    });
    form->actAlterarEquipe->trigger();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(coluna(form->cdsEquipe, "Nome"), QStringList({"Renovada"}));
    EXPECT_EQ(form->grpMembros->title(), QStringLiteral("Colaborador(es) da equipe Renovada"));
    EXPECT_EQ(necessidades("Area"), QStringList({"Vendas"}));
    EXPECT_TRUE(form->Candidatos().isEmpty());

    MensagemScript script;
    script.responde(true);
    // Emptying keeps the team and frees its members, so Ana and Gil must return to the source
    // without a team at once.
    form->actRemoverMembrosEquipe->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Deseja realmente retirar todos membros da Equipe Renovada?"));
    EXPECT_TRUE(membros(eq).isEmpty());
    EXPECT_EQ(form->grpMembros->title(), QStringLiteral("Não a membros na equipe Renovada"));
    EXPECT_EQ(coluna(form->cdsSemEquipe, "Nome"), QStringList({"Ana Contratada", "Bruno Recontratado", "Gil Dois Períodos"}));

    // Written straight to the database, so that the deletion has a member to remove along with the
    // team.
    membro(eq, pessoas.ana);
    script.responde(true);
    form->actExcluirEquipe->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir a equipe Renovada?"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Equipe")), 0);
    EXPECT_TRUE(membros(eq).isEmpty());
    EXPECT_TRUE(form->cdsEquipe.isEmpty());
    EXPECT_FALSE(form->grpEquipes->isEnabled());
}

TEST_F(ConstituirEquipe, RelatorioDoCandidatoQuandoHaOFormulario)
{
    struct Pedido {
        int pessoa = 0, empresa = 0, funcao = 0;
    } pedido;
    // Replaces the report with a recorder that keeps the person, the company and the function, in
    // the order the form passes them.
    RegistraRelatorioCompatibilidadePerfilFuncao([&pedido](QWidget*, int c, int e, int a) { pedido = {c, e, a}; });
    abre();
    listaTodosSemEquipe();
    etapa2();
    EXPECT_TRUE(form->btnRelatorio->isEnabled());
    MensagemScript script;
    // There are no candidates yet, so the button, though enabled, gives a message and the report
    // is not asked for.
    form->btnRelatorio->click();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não a Colaborador selecionado.\r\rSelecione um colaborador e tente novamente."));
    form->AdicionaNecessidade(perfilSuporte, QStringLiteral("Suporte"), 3, suporte, 0);
    form->actBuscarUsuarios->trigger();
    ASSERT_EQ(form->Candidatos().size(), 3);
    // Record 2 is element 1 of the candidates: the report must be for the current row, not the
    // first, and leave the cursor there.
    form->cdsTempCandidatos.moveTo(2);
    form->btnRelatorio->click();
    EXPECT_EQ(pedido.pessoa, form->Candidatos()[1].ColaboradorID);
    EXPECT_EQ(pedido.empresa, empresa);
    EXPECT_EQ(pedido.funcao, suporte);
    EXPECT_EQ(form->cdsTempCandidatos.recNo(), 2);
}

TEST_F(ConstituirEquipe, RelatorioDoCandidatoImprimeSuaCompatibilidadeComAFuncao)
{
    abre();
    listaTodosSemEquipe();
    etapa2();
    form->AdicionaNecessidade(perfilSuporte, QStringLiteral("Suporte"), 3, suporte, 0);
    form->actBuscarUsuarios->trigger();
    ASSERT_GE(form->Candidatos().size(), 1);
    form->cdsTempCandidatos.moveTo(1);
    // Read from the database instead of the form, so that the printed name is checked against the
    // stored one.
    const QString nome = db().scalar(QStringLiteral("SELECT Nome FROM Colaborador WHERE ColaboradorID = :c"),
                                     {{"c", form->Candidatos()[0].ColaboradorID}}).toString();
    MensagemScript script;
    form->btnRelatorio->click();
    EXPECT_TRUE(script.vazio());
    QPointer<platform::report::PreviewWindow> previa;
    // The preview is a window of its own, so it is looked for among the visible top level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<platform::report::PreviewWindow*>(w); p && p->isVisible())
            previa = p;
    ASSERT_TRUE(previa);
    const QString texto = previa->document().pageText(0);
    EXPECT_TRUE(texto.contains(nome)) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("Suporte"))) << qPrintable(texto);
    // TearDown deletes only the form, so the preview is removed here and cannot be found by a
    // later search for open windows.
    delete previa.data();
}

TEST_F(ConstituirEquipe, CabeEmTelaPequenaEFechaComEsc)
{
    abre();
    listaTodosSemEquipe();
    etapa2();
    // Measured with step 2 open. A minimum size hint above 1280 by 720 would keep the form from
    // fitting a screen of that size.
    EXPECT_LE(form->minimumSizeHint().width(), 1280);
    EXPECT_LE(form->minimumSizeHint().height(), 720);
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
