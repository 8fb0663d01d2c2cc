// The sub-page "Função e C.H.R" of the career-plan levels in the job structure editor: the
// level's functions and the choices of the selected one, the dialogs it opens, and the
// removal of a function from every level of the title.
#include "jobs/carreira/FuncoesNivel.h"

#include "jobs/carreira/ufraOcupacaoFuncaoCHR.h"
#include "jobs/carreira/ufraOcupacaoPlanoCarreira.h"
#include "jobs/carreira/ufrmOcupacaoTituloAreaAtividadeAdd.h"
#include "jobs/carreira/ufrmOcupacaoTituloAreaAtividadeCHRAdd.h"
#include "jobs/carreira/ufrmOrderResp.h"
#include "platform/ui/Mensagem.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using kvtest::clicaAba;
using kvtest::coluna;
using kvtest::noDialogo;
using platform::ui::MensagemScript;

// Opens the job editor on the "Analista" title, walks to one career level and its functions
// sub-page, and keeps pointers to the two frames for the tests. Links and choices are normally
// written to the database before the editor opens, and the tests then move the datasets' cursors,
// change tabs or trigger actions and compare both the lists and the stored rows. Both pointers
// belong to the editor returned by abre, so they are usable only while that editor is alive.
class FuncaoCHRPagina : public kvtest::FuncoesNivelTest {
protected:
    // The editor on the sub-page of a level of "Analista".
    std::unique_ptr<TfrmOcupacao> abre(qint64 nivel)
    {
        auto f = abreEditor(adm, analista);
        clicaAba(f->pgcCargos, f->tabPlanoCarreira);
        plano = f->findChild<TfraOcupacaoPlanoCarreira*>();
        EXPECT_TRUE(plano);
        // The level is selected before the sub-page is opened, so the page comes up already
        // showing that level's functions.
        EXPECT_TRUE(plano->cdsPlanoCarreira.locate(QStringLiteral("TituloPlanoCarreiraID"), nivel));
        clicaAba(plano->pgcPlanoCarreira, plano->tabFuncaoCHR);
        EXPECT_EQ(plano->pgcPlanoCarreira->currentWidget(), plano->tabFuncaoCHR);
        pagina = plano->fraFuncaoCHR;
        return f;
    }
    TfraOcupacaoPlanoCarreira* plano = nullptr;
    TfraOcupacaoFuncaoCHR* pagina = nullptr;
};

TEST_F(FuncaoCHRPagina, TheLevelsFunctionsAndTheChoicesOfTheSelectedOne)
{
    const qint64 lc = vincula(analista, compras, junior);
    vincula(analista, vendas, junior);
    // A link at another level of the same title: "Estoque" must not appear in the list of "Júnior"
    // below.
    vincula(analista, estoque, pleno);
    // Chosen in the reverse of the order expected on screen. With no priority saved, the list goes
    // by text, "Emitir pedidos" before "Negociar contratos", whatever order they were chosen in.
    escolheResponsabilidade(lc, responsabilidades[2]);
    escolheResponsabilidade(lc, responsabilidades[0]);
    escolheGenerico(lc, negociacao);
    escolheGenerico(lc, logistica);
    // Knowledge and skills are stored in the same table. This one is a skill, so it must show up
    // on the skills tab and not among the knowledge items.
    escolheGenerico(lc, planilhas);
    escolheEspecialista(lc, importacao);
    auto f = abre(junior);
    EXPECT_EQ(pagina->lblFuncaoCHR->text(), QStringLiteral("  Função e C.H.R do Plano de Carreira:  Júnior"));
    EXPECT_EQ(pagina->pgcFuncaoCHR->currentWidget(), pagina->tabFuncao);
    EXPECT_EQ(coluna(pagina->cdsTituloAreaAtividade, QStringLiteral("Area")), (QStringList{"Compras", "Vendas"}));
    EXPECT_TRUE(pagina->actExcluirFuncaoNivel->isEnabled());

    // The inner tabs show the choices of the function under the cursor, so "Compras" has to be
    // current before they are opened.
    ASSERT_TRUE(pagina->cdsTituloAreaAtividade.locate(QStringLiteral("Area"), QStringLiteral("Compras")));
    clicaAba(pagina->pgcFuncaoCHR, pagina->tabResponsabilidade);
    ASSERT_EQ(pagina->pgcFuncaoCHR->currentWidget(), pagina->tabResponsabilidade);
    EXPECT_EQ(coluna(pagina->cdsTAAAtividade, QStringLiteral("Atividade")), (QStringList{"Emitir pedidos", "Negociar contratos"}));
    EXPECT_TRUE(pagina->actOrdenarResp->isEnabled());
    EXPECT_EQ(pagina->findChild<QLabel*>(QStringLiteral("lblFuncaoResp"))->text(), QStringLiteral("  Função:  Compras"));

    clicaAba(pagina->pgcFuncaoCHR, pagina->tabConhecimento);
    EXPECT_EQ(coluna(pagina->cdsTAAACHAGenerico, QStringLiteral("Descricao")), (QStringList{"Logística", "Negociação"}));
    // The cursor starts on "Logística", which has no specialist chosen, so the list is empty and
    // its heading says so. Moving to "Negociação" refills the list and puts that name in the
    // heading.
    EXPECT_TRUE(pagina->cdsTAAACHAEspecialista.isEmpty());
    EXPECT_EQ(pagina->dbgEspecialista->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Nenhum Conhecimento Especialita Encontrado"));
    ASSERT_TRUE(pagina->cdsTAAACHAGenerico.locate(QStringLiteral("Descricao"), QStringLiteral("Negociação")));
    EXPECT_EQ(coluna(pagina->cdsTAAACHAEspecialista, QStringLiteral("Descricao")), QStringList{"Importação"});
    EXPECT_EQ(pagina->dbgEspecialista->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Conhecimento Especialista de \"Negociação\":"));
    clicaAba(pagina->pgcFuncaoCHR, pagina->tabHabilidade);
    // The same dataset serves both tabs and is refilled on the switch, so only the skill is left
    // in it.
    EXPECT_EQ(coluna(pagina->cdsTAAACHAGenerico, QStringLiteral("Descricao")), QStringList{"Planilhas"});

    // Another level: its own functions; one without functions keeps the inner page on "Função".
    ASSERT_TRUE(plano->cdsPlanoCarreira.locate(QStringLiteral("TituloPlanoCarreiraID"), senior));
    EXPECT_EQ(pagina->pgcFuncaoCHR->currentWidget(), pagina->tabFuncao);
    EXPECT_TRUE(pagina->cdsTituloAreaAtividade.isEmpty());
    EXPECT_FALSE(pagina->actExcluirFuncaoNivel->isEnabled());
    clicaAba(pagina->pgcFuncaoCHR, pagina->tabResponsabilidade);
    EXPECT_EQ(pagina->pgcFuncaoCHR->currentWidget(), pagina->tabFuncao);
}

TEST_F(FuncaoCHRPagina, TheDialogsAreOpenedWithTheLevelAndTheirWorkIsReadAgain)
{
    const qint64 lc = vincula(analista, compras, junior);
    auto f = abre(junior);
    noDialogo<TfrmOcupacaoTituloAreaAtividadeAdd>(pagina->actInserirFuncao, [&](TfrmOcupacaoTituloAreaAtividadeAdd& d) {
        ASSERT_TRUE(d.cdsAreaAtividade.locate(QStringLiteral("Area"), QStringLiteral("Estoque")));
        kvtest::duploClique(d.dbgAreaAtividade, d.cdsAreaAtividade.currentRow(), 1);
        d.btnFechar->click();
    });
    // The test asks for no refresh here: the page reads its list again by itself once the dialog
    // closes.
    EXPECT_EQ(coluna(pagina->cdsTituloAreaAtividade, QStringLiteral("Area")), (QStringList{"Compras", "Estoque"}));

    ASSERT_TRUE(pagina->cdsTituloAreaAtividade.locate(QStringLiteral("Area"), QStringLiteral("Compras")));
    clicaAba(pagina->pgcFuncaoCHR, pagina->tabHabilidade);
    noDialogo<TfrmOcupacaoTituloAreaAtividadeCHRAdd>(pagina->actGerenciarCHR, [&](TfrmOcupacaoTituloAreaAtividadeCHRAdd& d) {
        // The dialog opens on the tab matching the one active on the page, here skills.
        EXPECT_EQ(d.pgcCHR->currentWidget(), d.tabHabilidade);
        EXPECT_EQ(d.lblPlanoCarreira->text(), QStringLiteral("Júnior"));
        d.spdVinculoHabilidade->click();
        d.btnFechar->click();
    });
    EXPECT_EQ(coluna(pagina->cdsTAAACHAGenerico, QStringLiteral("Descricao")), QStringList{"Planilhas"});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TAAAACHAGenerico where TituloAreaAtividadeID = :l"), {{"l", lc}}), 1);

    escolheResponsabilidade(lc, responsabilidades[0]);
    escolheResponsabilidade(lc, responsabilidades[1]);
    // The two choices were written straight to the database, so the page knows of them only after
    // reading again.
    pagina->Rele();
    clicaAba(pagina->pgcFuncaoCHR, pagina->tabResponsabilidade);
    noDialogo<TfrmOrderResp>(pagina->actOrdenarResp, [&](TfrmOrderResp& d) {
        EXPECT_EQ(coluna(d.cdsResp, QStringLiteral("Atividade")), (QStringList{"Cotar preços", "Negociar contratos"}));
        d.btnSalvar->click();
    });
    // Saved without moving anything, the text order becomes the priority: "Cotar preços" gets 1
    // and "Negociar contratos", the first responsibility, gets 2.
    EXPECT_EQ(valor(QStringLiteral("select Ordem from TituloAreaAtividadeAtividade where TituloAreaAtividadeID = :l and "
                                   "AtividadeID = :a"),
                    {{"l", lc}, {"a", responsabilidades[0]}})
                  .toInt(),
              2);
}

TEST_F(FuncaoCHRPagina, RemovingAFunctionTakesItFromEveryLevelOfTheTitle)
{
    // The same function linked at two levels of one title and at a level of another. Choices hang
    // on both of the first two links, so their removal can be checked on each.
    const qint64 l1 = vincula(analista, compras, junior);
    const qint64 l2 = vincula(analista, compras, senior);
    const qint64 outro = vincula(auxiliar, compras, aux1);
    escolheResponsabilidade(l2, responsabilidades[0]);
    escolheGenerico(l1, negociacao);
    auto f = abre(junior);
    {
        MensagemScript script; // No
        pagina->actExcluirFuncaoNivel->trigger();
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto,
                  QStringLiteral("Tem certeza que deseja remover o vínculo do Cargo com a Função selecionada?"));
        // Without a queued answer the question counts as No, and both links are still there.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloAreaAtividade where TituloID = :t"), {{"t", analista}}), 2);
    }
    MensagemScript script;
    script.responde(true);
    pagina->actExcluirFuncaoNivel->trigger();
    EXPECT_TRUE(pagina->cdsTituloAreaAtividade.isEmpty());
    // The command was given on "Júnior" only, yet the link at "Sênior" goes as well. The link of
    // "Auxiliar" stays, and the choices under the removed links go with them.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloAreaAtividade where TituloID = :t"), {{"t", analista}}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloAreaAtividade where TituloAreaAtividadeID = :l"), {{"l", outro}}),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloAreaAtividadeAtividade where TituloAreaAtividadeID = :l"),
                    {{"l", l2}}),
              0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TAAAACHAGenerico where TituloAreaAtividadeID = :l"), {{"l", l1}}), 0);
    gemeaIntacta();
}

TEST_F(FuncaoCHRPagina, AUserWhoMayNotSaveInTheEditorOnlyLooks)
{
    nivelAcesso(1);
    const qint64 lc = vincula(analista, compras, junior);
    auto f = abre(junior);
    EXPECT_FALSE(plano->actExcluirPlano->isEnabled());
    EXPECT_FALSE(pagina->actExcluirFuncaoNivel->isEnabled());
    // Managing stays available so that the user can look. The dialog itself has to block the
    // changes, which the steps below try.
    EXPECT_TRUE(pagina->actGerenciarCHR->isEnabled());
    clicaAba(pagina->pgcFuncaoCHR, pagina->tabResponsabilidade);
    noDialogo<TfrmOcupacaoTituloAreaAtividadeCHRAdd>(pagina->actGerenciarCHR, [&](TfrmOcupacaoTituloAreaAtividadeCHRAdd& d) {
        EXPECT_EQ(d.cdsAtividade.recordCount(), 5);
        EXPECT_FALSE(d.spdVinculoResponsabilidade->isEnabled());
        EXPECT_FALSE(d.spdTodasResponsabilidades->isEnabled());
        // The double click that would normally choose the responsibility is made on purpose. The
        // count of zero afterwards shows that disabling the buttons is not the only guard.
        kvtest::duploClique(d.dbgResponsabilidade, 0, 1);
        d.btnFechar->click();
    });
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloAreaAtividadeAtividade where TituloAreaAtividadeID = :l"),
                    {{"l", lc}}),
              0);
}
