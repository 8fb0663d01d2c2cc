// Ideal teams: the fit rule as a table, the processing of a team against its ideal team
// (functions held, a required option, members without analysis, a function nobody holds),
// the link dialog and the tab of "Cadastro de Equipe" driven offscreen, and the detailed
// report read back from its pages. The twin company's ideal teams, teams and people never
// show.
#include "Equipes.h"

#include "platform/report/Document.h"
#include "platform/ui/Grid.h"
#include "profiles/equipes/uEquipeIdeal.h"
#include "profiles/equipes/uEquipes.h"
#include "profiles/equipes/uPontuacaoEquipe.h"
#include "profiles/equipes/ufrmEquipe.h"
#include "profiles/equipes/ufrmEquipeIdealAdicionar.h"
#include "profiles/equipes/ufrmEquipeIdealRelatorio.h"
#include "support/PdfText.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>

using platform::ui::MensagemScript;

namespace {

// Needs no fixture and no database: the rule works on a list of scores, one for each option, and
// the function's requirement.
TEST(RegraEquipeIdeal, PontuacaoEAtendimentoPorCaso)
{
    FuncaoEquipeIdeal semOpcao;
    FuncaoEquipeIdeal opcao1;
    // A PerfilIdealCargoID other than 0 means that an option is required, and Opcao says which
    // position in the scores to read, counting from 1. In semOpcao it stays at 0, so the mean is
    // used.
    opcao1.PerfilIdealCargoID = 7;
    opcao1.Opcao = 1;
    FuncaoEquipeIdeal opcao2 = opcao1;
    opcao2.Opcao = 2;
    FuncaoEquipeIdeal opcaoDeOutraEmpresa = opcao1;
    // An option is required but has no position among the company's options, so no score can be
    // read for it.
    opcaoDeOutraEmpresa.Opcao = 0;
    // An empty pontuacao means that there is no score at all, which differs from a score of 0. To
    // fit, a score must be strictly above 50: 50 fails and 50.01 passes.
    const struct {
        const char* caso;
        QList<double> notas;
        FuncaoEquipeIdeal funcao;
        std::optional<double> pontuacao;
        bool atende;
    } casos[] = {
        {"50 na opção exigida não atende", {50.0, 99.0}, opcao1, 50.0, false},
        {"50,01 na opção exigida atende", {50.01}, opcao1, 50.01, true},
        {"a segunda opção", {30.0, 80.0}, opcao2, 80.0, true},
        {"média de 40, 60 e 70", {40.0, 60.0, 70.0}, semOpcao, 170.0 / 3.0, true},
        {"duas opções: média de 40 e 70", {40.0, 70.0}, semOpcao, 55.0, true},
        {"duas opções: média de 40 e 60 é 50, não atende", {40.0, 60.0}, semOpcao, 50.0, false},
        {"uma opção só", {51.0}, semOpcao, 51.0, true},
        {"sem análise e sem opção: 0", {}, semOpcao, 0.0, false},
        {"sem análise com opção exigida", {}, opcao1, std::nullopt, false},
        {"opção que a lista não tem", {90.0}, opcao2, std::nullopt, false},
        {"opção que não é da empresa", {90.0}, opcaoDeOutraEmpresa, std::nullopt, false},
        {"cálculo que falhou", {-1.0}, opcao1, -1.0, false},
    };
    for (const auto& c : casos) {
        const std::optional<double> s = PontuacaoFuncaoIdeal(c.notas, c.funcao);
        // Both sides must agree on whether there is a score before either is read, since
        // dereferencing an empty optional is undefined.
        ASSERT_EQ(s.has_value(), c.pontuacao.has_value()) << c.caso;
        if (s) {
            // Compared with a tolerance because means such as 170 / 3 have no exact binary value.
            EXPECT_NEAR(*s, *c.pontuacao, 1e-9) << c.caso;
        }
        // The raw optional is passed on, so the cases without a score also check that they count
        // as not fitting.
        EXPECT_EQ(AtendeFuncaoIdeal(s), c.atende) << c.caso;
    }
    // 170 / 3 is 56.666..., shown with two decimals, a comma and a space before the percent sign.
    EXPECT_EQ(TextoCompatibilidadeIdeal(170.0 / 3.0), QStringLiteral("56,67 %"));
    EXPECT_EQ(TextoCompatibilidadeIdeal(100), QStringLiteral("100,00 %"));
}

// Fixture for the processing tests. The four members of time cover the outcomes: Ana and Gil fit
// Vendas, Lia holds it without an analysis, Bruno fits Suporte, and nobody holds Compras. Rows of
// the twin company are mixed in to show that they are left out.
class EquipeIdeal : public kvtest::EquipesTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the people, companies, functions and profiles used
        // below are its own.
        EquipesTest::SetUp();
        // Bruno's latest analysis is the support profile itself.
        analise(empresa, pessoas.bruno, {-8, 6, 4, 2}, QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
        // Carla is the leader and not a member, so the team has four members to process.
        time = equipe(empresa, QStringLiteral("Time Comercial"), pessoas.carla);
        for (int p : {pessoas.ana, pessoas.bruno, gil, lia})
            membro(time, p);
        // A team without members, for the cases where processing and the report must refuse.
        vazia = equipe(empresa, QStringLiteral("Time Vazio"));
        exerce(pessoas.ana, vendas);
        exerce(gil, vendas);
        exerce(lia, vendas);      // no analysis, under a required option
        exerce(pessoas.bruno, suporte);
        exerce(pessoas.bruno, vendas, gemea); // the twin company's function rows never count

        ideal = equipeIdeal(empresa, QStringLiteral("Comercial Ideal"));
        // Vendas requires the first option of its profile, whereas Suporte and Compras pass 0 and
        // accept the mean of their options. Each asks for one person.
        fVendas = funcaoIdeal(ideal, perfilVendas, opcao(perfilVendas, 1), 1);
        fSuporte = funcaoIdeal(ideal, perfilSuporte, 0, 1);
        fCompras = funcaoIdeal(ideal, perfilCompras, 0, 1);
        outro = equipeIdeal(empresa, QStringLiteral("Apoio Ideal"));
        funcaoIdeal(outro, perfilSuporte, 0, 3);
        // The twin's function has to point to a profile of the twin's own, so that the row is
        // valid there and would show up if the company filter failed.
        const int perfilGemeo = conta(QStringLiteral("SELECT AreaAtividadePerfilIdealID FROM AreaAtividadePerfilIdeal WHERE EmpresaID = :e"),
                                      {{"e", gemea}});
        idealGemeo = equipeIdeal(gemea, QStringLiteral("Ideal Gêmeo"));
        funcaoIdeal(idealGemeo, perfilGemeo, 0, 9);
    }

    int equipeIdeal(int e, const QString& titulo)
    {
        return int(db().insertReturningId(QStringLiteral("EquipeIdeal"), QStringLiteral("EquipeIdealID"),
                                          {{"EmpresaID", e}, {"Titulo", titulo}}));
    }
    int funcaoIdeal(int eq, int perfil, int opcaoExigida, int qtd)
    {
        // A required option of 0 is stored as NULL through the empty QVariant, and
        // FuncoesEquipeIdeal gives it back as PerfilIdealCargoID 0.
        return int(db().insertReturningId(QStringLiteral("EquipeIdealPerfil"), QStringLiteral("EquipeIdealPerfilID"),
                                          {{"EquipeIdealID", eq}, {"AAPIID", perfil},
                                           {"PerfilIdealCargoID", opcaoExigida > 0 ? QVariant(opcaoExigida) : QVariant()},
                                           {"Qtd", qtd}}));
    }
    // Turns an option's number within a profile into its row id, which is what funcaoIdeal
    // expects.
    int opcao(int perfil, int n)
    {
        return conta(QStringLiteral("SELECT PerfilIdealCargoID FROM PerfilIdealCargo WHERE AreaAtividadePerfilIdealID = :p AND Opcao = :o"),
                     {{"p", perfil}, {"o", n}});
    }
    void vincula(int eq, int id)
    {
        // Writes the link row directly, without the company checks of VinculaEquipeIdeal, so that
        // a test can also create a link to the twin's ideal team.
        db().insertReturningId(QStringLiteral("EquipeEquipeIdeal"), QStringLiteral("EquipeEquipeIdealID"),
                               {{"EquipeID", eq}, {"EquipeIdealID", id}});
    }

    int time = 0, vazia = 0, ideal = 0, outro = 0, idealGemeo = 0;
    int fVendas = 0, fSuporte = 0, fCompras = 0;
};

TEST_F(EquipeIdeal, ProcessamentoContaQuemExerceEAtende)
{
    const QList<FuncaoEquipeIdeal> funcoes = FuncoesEquipeIdeal(db(), empresa, ideal);
    ASSERT_EQ(funcoes.size(), 3);
    // The functions come in the order they were added, not by name: Vendas, Suporte, Compras.
    EXPECT_EQ(funcoes[0].Area, QStringLiteral("Vendas"));
    EXPECT_EQ(funcoes[0].Opcao, 1);
    EXPECT_EQ(funcoes[1].PerfilIdealCargoID, 0);
    // The results keep the order of the functions passed in, so r[i] belongs to funcoes[i].
    const QList<ResultadoFuncaoIdeal> r = ProcessaEquipeIdeal(db(), empresa, time, funcoes);
    ASSERT_EQ(r.size(), 3);
    // Vendas: Ana and Gil fit the required option; Lia (no analysis) does not, and the run goes on.
    QStringList aptos;
    for (const MembroApto& m : r[0].Aptos)
        aptos << m.Nome;
    // Bruno also has a Vendas row, but it is the twin company's, so he is not listed here.
    EXPECT_EQ(aptos, QStringList({"Ana Contratada", "Gil Dois Períodos"}));
    EXPECT_TRUE(r[0].Exercida);
    EXPECT_GT(r[0].Aptos[0].Pontuacao, 50);
    // Suporte: Bruno by the mean of the function's one option (his latest analysis).
    ASSERT_EQ(r[1].Encontrados(), 1);
    // SetUp gave Bruno a later analysis equal to the support profile, and this is the one that
    // makes him fit.
    EXPECT_EQ(r[1].Aptos[0].ColaboradorID, pessoas.bruno);
    // Compras: nobody holds it.
    EXPECT_FALSE(r[2].Exercida);
    EXPECT_EQ(r[2].Encontrados(), 0);

    // The twin's ideal team is not the session company's.
    EXPECT_TRUE(FuncoesEquipeIdeal(db(), empresa, idealGemeo).isEmpty());
    QStringList titulos;
    for (const VinculoEquipeIdeal& v : EquipesIdeais(db(), empresa))
        titulos << v.Titulo;
    // Ordered by title, since Comercial Ideal was created first.
    EXPECT_EQ(titulos, QStringList({"Apoio Ideal", "Comercial Ideal"}));
}

TEST_F(EquipeIdeal, FuncaoDeDuasOpcoesSemExigenciaTiraAMediaDasDuas)
{
    // Vendas has two ideal options; a function that requires none scores each member by
    // the mean of both.
    const int livre = equipeIdeal(empresa, QStringLiteral("Vendas Livre"));
    funcaoIdeal(livre, perfilVendas, 0, 2);
    const QList<FuncaoEquipeIdeal> funcoes = FuncoesEquipeIdeal(db(), empresa, livre);
    ASSERT_EQ(funcoes.size(), 1);
    // The expected mean is built from the scorer's own scores for each option. The analyses and
    // the function are read first, because Pontua works from what has been loaded.
    PontuacoesEquipe notas(db(), empresa);
    notas.LeAnalises({pessoas.ana});
    notas.LeFuncao(vendas);
    const QList<double> porOpcao = notas.Pontua(vendas, pessoas.ana);
    ASSERT_EQ(porOpcao.size(), 2);
    const double media = (porOpcao[0] + porOpcao[1]) / 2;
    ASSERT_GT(media, 50) << "Ana must fit for her score to be listed";
    // If both options scored the same, the mean could not be told from taking just one of them.
    ASSERT_NE(porOpcao[0], porOpcao[1]);
    const QList<ResultadoFuncaoIdeal> r = ProcessaEquipeIdeal(db(), empresa, time, funcoes);
    ASSERT_EQ(r.size(), 1);
    ASSERT_FALSE(r[0].Aptos.isEmpty());
    // Ana comes first among those who fit, so her score is the one compared with the mean.
    EXPECT_EQ(r[0].Aptos[0].ColaboradorID, pessoas.ana);
    EXPECT_NEAR(r[0].Aptos[0].Pontuacao, media, 1e-9);
}

TEST_F(EquipeIdeal, VinculoSubstituiOAnteriorEFicaNaEmpresa)
{
    VinculaEquipeIdeal(db(), empresa, time, ideal);
    VinculaEquipeIdeal(db(), empresa, time, outro);
    // Linking again replaces the row, so a team has a single link however often it is changed.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM EquipeEquipeIdeal WHERE EquipeID = :t"), {{"t", time}}), 1);
    // The result is an optional, so its presence is asserted before the title is read.
    ASSERT_TRUE(VinculoDaEquipe(db(), empresa, time));
    EXPECT_EQ(VinculoDaEquipe(db(), empresa, time)->Titulo, QStringLiteral("Apoio Ideal"));
    // Neither another company's ideal team nor its team: nothing changes.
    EXPECT_THROW(VinculaEquipeIdeal(db(), empresa, time, idealGemeo), platform::Error);
    const int timeGemeo = equipe(gemea, QStringLiteral("Time Gêmeo"));
    EXPECT_THROW(VinculaEquipeIdeal(db(), empresa, timeGemeo, ideal), platform::Error);
    // Both refused calls left the link as it was, still to Apoio Ideal.
    EXPECT_EQ(VinculoDaEquipe(db(), empresa, time)->EquipeIdealID, outro);
    // The team belongs to another company than the one passed in, so no row is removed and the
    // count is 0.
    EXPECT_EQ(RemoveVinculoEquipeIdeal(db(), gemea, time), 0);
    // A link written to another company's ideal team is not shown.
    vincula(vazia, idealGemeo);
    // The row exists, but its ideal team belongs to the twin company, so the team reads as having
    // no link.
    EXPECT_FALSE(VinculoDaEquipe(db(), empresa, vazia));
    // The link goes with its team.
    ASSERT_TRUE(ExcluiEquipe(db(), empresa, time));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM EquipeEquipeIdeal WHERE EquipeID = :t"), {{"t", time}}), 0);
}

TEST_F(EquipeIdeal, VinculoFalhoNaoApagaOAnterior)
{
    VinculaEquipeIdeal(db(), empresa, time, ideal);
    // From here on each insert into the link table fails, the condition being true for any row.
    // The first link therefore has to be written before this line.
    falhaAoGravar(QStringLiteral("EquipeEquipeIdeal"), QStringLiteral("INSERT"), QStringLiteral("1 = 1"));
    EXPECT_ANY_THROW(VinculaEquipeIdeal(db(), empresa, time, outro));
    ASSERT_TRUE(VinculoDaEquipe(db(), empresa, time));
    // Replacing a link removes the old one and writes the new one as a single step: when the
    // insert fails, the earlier link is still there.
    EXPECT_EQ(VinculoDaEquipe(db(), empresa, time)->EquipeIdealID, ideal);
}

// Adds the form, opened on the ideal team tab, to the teams prepared by EquipeIdeal.
class EquipeIdealForm : public EquipeIdeal {
protected:
    void TearDown() override
    {
        // The report preview is deleted before the form, while the form can still be asked for it.
        // The first test covers a form that was never opened or is already gone.
        if (form && form->previaEquipeIdeal())
            delete form->previaEquipeIdeal();
        delete form.data();
        EquipeIdeal::TearDown();
    }
    void abreNaAba(int eq)
    {
        // The tab lies inside the detail page, so the form is opened directly on a team and is
        // already on that page when the tab is clicked.
        form = new TfrmEquipe(nullptr, eq);
        form->resize(1280, 720);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        ASSERT_EQ(form->pgcPadrao->currentWidget(), form->tabDetalhe);
        clicaAba(form->pgcEquipe, form->tabEquipeIdeal);
        ASSERT_EQ(form->pgcEquipe->currentWidget(), form->tabEquipeIdeal);
    }
    // Column texts of the functions shown: needed, found, area.
    QStringList linhas() const
    {
        QStringList out;
        // Read through the grid's model, so the texts are those the user sees. One person needed
        // and two found in Vendas gives "1|2|Vendas"; before processing the middle part is a dash.
        const auto* m = form->dbgEIP->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k)
                c << m->index(r, k).data().toString();
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }
    QColor fundoEncontrados(int row) const
    {
        // Column 1 is the quantity found. A cell without a background gives an invalid QColor,
        // which is how the tests recognise that nothing has been processed.
        return form->dbgEIP->model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>();
    }
    void escolheNoDialogo(TfrmEquipeIdealAdicionar* d, const QString& titulo)
    {
        // Moves the dialog's current record, which is the one that btnSelecionar then takes.
        ASSERT_TRUE(d->cdsEI.locate(QStringLiteral("Titulo"), titulo)) << titulo.toStdString();
    }

    QPointer<TfrmEquipe> form;
};

TEST_F(EquipeIdealForm, VinculaProcessaTrocaERemove)
{
    abreNaAba(time);
    const auto* m = form->dbgEIP->model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Qtd. Pessoas Necessárias", "Qtd. Pessoas Encontradas", "Área"}));
    // The two leading spaces are part of the label's text, as in the dialog's caption.
    EXPECT_EQ(form->lblEquipeIdeal->text(), QStringLiteral("  Nenhuma equipe ideal selecionada"));
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_TRUE(form->actNovaEquipeIdeal->isEnabled());
    // Without a link there is nothing to remove, process or report; only choosing an ideal team is
    // possible.
    for (QAction* a : {form->actRemoverEquipeIdeal, form->actProcessar, form->actRelatorioDetalhes})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    // The dialog lists the company's ideal teams only; "No" writes nothing and stays open.
    MensagemScript script;
    QStringList listadas, funcoesDoOutro;
    QString legenda;
    bool abertoAposNao = false;
    // Everything is copied to local variables while the dialog is open and checked after the
    // trigger returns, when the dialog has closed.
    quandoAbrir<TfrmEquipeIdealAdicionar>([&](TfrmEquipeIdealAdicionar* d) {
        for (int r = 0; r < d->cdsEI.recordCount(); ++r)
            listadas << d->cdsEI.displayText(r, d->cdsEI.fieldIndex(QStringLiteral("Titulo")));
        escolheNoDialogo(d, QStringLiteral("Apoio Ideal"));
        // Caption and functions are read after moving to Apoio Ideal, which shows that both follow
        // the selected row.
        legenda = d->lblFuncoes->text();
        for (int r = 0; r < d->dbgEIP->model()->rowCount(); ++r)
            funcoesDoOutro << d->dbgEIP->model()->index(r, 0).data().toString() + QLatin1Char('|')
                                  + d->dbgEIP->model()->index(r, 1).data().toString();
        // Refusing first and accepting later in the same dialog shows that a no keeps it usable
        // for another choice.
        script.responde(false);
        QTest::mouseClick(d->btnSelecionar, Qt::LeftButton);
        abertoAposNao = d->isVisible();
        escolheNoDialogo(d, QStringLiteral("Comercial Ideal"));
        script.responde(true);
        QTest::mouseClick(d->btnSelecionar, Qt::LeftButton);
    });
    form->actNovaEquipeIdeal->trigger();
    ASSERT_TRUE(abriu);
    EXPECT_EQ(listadas, QStringList({"Apoio Ideal", "Comercial Ideal"}));
    EXPECT_EQ(legenda, QStringLiteral("  Funções necessárias para a equipe ideal \"Apoio Ideal\":"));
    EXPECT_EQ(funcoesDoOutro, QStringList({"3|Suporte"}));
    EXPECT_TRUE(abertoAposNao);
    ASSERT_FALSE(script.vazio());
    // The last message is the confirmation that follows the accepted question.
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Equipe Ideal adicionada com sucesso."));
    EXPECT_EQ(form->lblEquipeIdeal->text(), QStringLiteral("  Comercial Ideal"));
    EXPECT_EQ(linhas(), QStringList({"1|-|Vendas", "1|-|Suporte", "1|-|Compras"}));
    // No colour appears until there is a count to compare with the quantity needed.
    EXPECT_FALSE(fundoEncontrados(0).isValid());
    for (QAction* a : {form->actRemoverEquipeIdeal, form->actProcessar, form->actRelatorioDetalhes})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    // Two found for one needed (blue), one for one (green), none for one (red).
    script.limpa();
    form->actProcessar->trigger();
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(linhas(), QStringList({"1|2|Vendas", "1|1|Suporte", "1|0|Compras"}));
    EXPECT_EQ(fundoEncontrados(0), QColor(0x1e, 0x63, 0xb0));
    EXPECT_EQ(fundoEncontrados(1), QColor(0x2e, 0x7d, 0x32));
    EXPECT_EQ(fundoEncontrados(2), QColor(0xc6, 0x28, 0x28));
    // Processing stays available, so the count can be taken again after the team changes.
    EXPECT_TRUE(form->actProcessar->isEnabled());

    // Linking another shows "-" again.
    quandoAbrir<TfrmEquipeIdealAdicionar>([&](TfrmEquipeIdealAdicionar* d) {
        escolheNoDialogo(d, QStringLiteral("Apoio Ideal"));
        script.responde(true);
        QTest::mouseClick(d->btnSelecionar, Qt::LeftButton);
    });
    form->actNovaEquipeIdeal->trigger();
    EXPECT_EQ(form->lblEquipeIdeal->text(), QStringLiteral("  Apoio Ideal"));
    // The counts belonged to the previous ideal team, so they are dropped with it.
    EXPECT_EQ(linhas(), QStringList({"3|-|Suporte"}));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM EquipeEquipeIdeal WHERE EquipeID = :t"), {{"t", time}}), 1);

    // Removing asks first.
    script.limpa();
    script.responde(false);
    form->actRemoverEquipeIdeal->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja remover a equipe ideal?"));
    EXPECT_EQ(form->lblEquipeIdeal->text(), QStringLiteral("  Apoio Ideal"));
    script.responde(true);
    form->actRemoverEquipeIdeal->trigger();
    EXPECT_EQ(form->lblEquipeIdeal->text(), QStringLiteral("  Nenhuma equipe ideal selecionada"));
    EXPECT_EQ(linhas(), QStringList());
    EXPECT_FALSE(form->actProcessar->isEnabled());
    EXPECT_FALSE(form->actRelatorioDetalhes->isEnabled());
    // Counts the whole table and not just this team, so no link may remain anywhere.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM EquipeEquipeIdeal")), 0);
}

TEST_F(EquipeIdealForm, ProcessarERelatorioRecusamEquipeSemMembrosOuIdealVazio)
{
    // Linked directly, so the actions are enabled and the refusal comes from the missing members,
    // not from a missing link.
    vincula(vazia, ideal);
    abreNaAba(vazia);
    MensagemScript script;
    form->actProcessar->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível processar, pois não há membros na equipe."));
    // The report makes its own check and has its own text, and it stops before creating a preview.
    form->actRelatorioDetalhes->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("A equipe selecionada não possuir membros."));
    EXPECT_FALSE(form->previaEquipeIdeal());
    // Closes the first form before another is opened. The QPointer becomes null, so TearDown will
    // not delete it a second time.
    delete form.data();

    // Here the team does have members, so the check for members passes and the one for functions
    // is reached.
    const int semFuncoes = equipeIdeal(empresa, QStringLiteral("Ideal Vazio"));
    vincula(time, semFuncoes);
    abreNaAba(time);
    script.limpa();
    form->actProcessar->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível processar, pois a equipe ideal não está configurada."));
    form->actRelatorioDetalhes->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("A equipe selecionada não possui nenhuma equipe ideal vínculada."));
    EXPECT_EQ(linhas(), QStringList());
}

TEST_F(EquipeIdealForm, RelatorioDetalhadoPorFuncao)
{
    // A member whose name is longer than 50 characters is printed with his first 50.
    const QString longo = QStringLiteral("Maximiliano de Albuquerque Cavalcanti Figueiredo Sobrinho");
    // Gil is renamed because he fits Vendas and so is sure to be printed. The change is made
    // before the form opens, so the form reads the new name.
    db().execute(QStringLiteral("UPDATE Colaborador SET Nome = :n WHERE ColaboradorID = :c"), {{"n", longo}, {"c", gil}});
    vincula(time, ideal);
    abreNaAba(time);
    MensagemScript script; // the company has no logo
    form->actRelatorioDetalhes->trigger();
    ASSERT_TRUE(form->previaEquipeIdeal());
    // A reference into the preview's own document, valid only while the preview is alive; TearDown
    // deletes it after these checks.
    const platform::report::Document& doc = form->previaEquipeIdeal()->document();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("equipe_ideal.pdf"));
    doc.writePdf(pdf);
    const QString texto = kvtest::pdfPages(pdf).join(QLatin1Char('\n'));
    for (const char* t : {"Equipe Ideal", "Equipe:", "Time Comercial", "Qtd. de Membros:", "Comercial Ideal", "Área:", "Vendas",
                          "Suporte", "Compras", "Colaborador", "Compatibilidade", "Ana Contratada", "Qtd. Ideal:", "Qtd. Encontrado:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // Together the two checks fix the cut at exactly 50 characters: the printed name ends in
    // "Figueiredo S", and the text with one more letter, "Figueiredo So", must not be found.
    EXPECT_TRUE(texto.contains(longo.left(50)));
    EXPECT_FALSE(texto.contains(longo.left(51)));
    // Lia holds Vendas but has no score under the required option, so the report leaves her out
    // and does not print her with 0.
    EXPECT_FALSE(texto.contains(QStringLiteral("Lia Sem Análise")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Gêmeo")));

    // The texts in page order: members with scores, footers coloured by the found quantity,
    // and Compras with its heading only.
    QStringList ordem;
    QList<QColor> coresEncontrado;
    bool depoisDeEncontrado = false;
    // Walks the items of each page in drawing order. Items other than text are skipped and do not
    // disturb the link between a label and the value after it.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto& item : doc.page(p).items)
            if (const auto* t = std::get_if<platform::report::TextItem>(&item)) {
                // The flag still describes the previous text at this point, so the colour taken is
                // that of the value right after the label. It must be tested before it is updated
                // below.
                if (depoisDeEncontrado)
                    coresEncontrado << t->font.color;
                depoisDeEncontrado = t->text == QStringLiteral("Qtd. Encontrado:");
                ordem << t->text;
            }
    const int compras = int(ordem.indexOf(QStringLiteral("Compras")));
    // indexOf gives -1 when the text is missing, which would make the mid calls below start at the
    // wrong place.
    ASSERT_GE(compras, 0);
    EXPECT_EQ(ordem.mid(compras + 1, 2), QStringList({"Colaborador", "Compatibilidade"}));
    EXPECT_FALSE(ordem.mid(compras).contains(QStringLiteral("Qtd. Ideal:")));
    // Two footers give two colours: Vendas with 2 found for 1 needed is blue, Suporte with 1 for 1
    // is green. Compras has no footer and so adds none.
    EXPECT_EQ(coresEncontrado, (QList<QColor>{QColor(Qt::blue), QColor(0x00, 0x80, 0x00)}));
    EXPECT_EQ(ordem.count(QStringLiteral("Qtd. Ideal:")), 2);
    const int ana = int(ordem.indexOf(QStringLiteral("Ana Contratada")));
    ASSERT_GE(ana, 0);
    // The score is the text right after the name. value() gives an empty string past the end of
    // the list, so a missing score fails the check without reading out of range.
    EXPECT_TRUE(ordem.value(ana + 1).endsWith(QStringLiteral(" %"))) << ordem.value(ana + 1).toStdString();
}

} // namespace
