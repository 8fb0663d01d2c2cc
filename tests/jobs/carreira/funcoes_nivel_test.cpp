// The dialogs that choose the functions and C.H.R of a career-plan level and the priority
// of its responsibilities, used as a user does (offscreen clicks), with the twin company's
// link and choice untouched throughout.
#include "jobs/carreira/FuncoesNivel.h"

#include "jobs/carreira/uFuncoesNivel.h"
#include "jobs/carreira/ufrmOcupacaoTituloAreaAtividadeAdd.h"
#include "jobs/carreira/ufrmOcupacaoTituloAreaAtividadeCHRAdd.h"
#include "jobs/carreira/ufrmOrderResp.h"
#include "platform/ui/Mensagem.h"
#include "support/FalhaGravacao.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using kvtest::coluna;
using kvtest::duploClique;
using platform::db::DataSet;
using platform::ui::DataSetModel;
using platform::ui::MensagemScript;

namespace {

// Returns the given column's text for each ticked row, in the dataset's present order. Rows are
// read by index without moving the cursor, because tests go on to click or check the current row.
// An active search narrows what is seen here too.
QStringList marcados(const DataSet& ds, const QString& campo)
{
    QStringList out;
    const int marca = ds.fieldIndex(DataSetModel::tickField());
    const int texto = ds.fieldIndex(campo);
    for (int r = 0; r < ds.recordCount(); ++r)
        if (ds.value(r, marca).toBool())
            out << ds.value(r, texto).toString();
    return out;
}

} // namespace

// Opens the dialogs directly, without the editor, on links created beforehand. Tests select rows
// through the datasets, act with clicks, and then compare ticks and texts on screen with the rows
// counted in the database. Title, family and company are fixed to those of "Analista", while the
// level or the link varies by test.
class FuncoesNivel : public kvtest::FuncoesNivelTest {
protected:
    std::unique_ptr<TfrmOcupacaoTituloAreaAtividadeAdd> dialogoFuncoes(qint64 nivel, bool somenteLeitura = false)
    {
        auto d = std::make_unique<TfrmOcupacaoTituloAreaAtividadeAdd>(nullptr, nivel, adm, analista, empresa, somenteLeitura);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    // The level and function are fixed to "Júnior" and "Compras", so the link passed in must be
    // the one joining those two. Page 0 is responsibilities and page 1 is knowledge.
    std::unique_ptr<TfrmOcupacaoTituloAreaAtividadeCHRAdd> dialogoCHR(qint64 link, int pagina)
    {
        auto d = std::make_unique<TfrmOcupacaoTituloAreaAtividadeCHRAdd>(nullptr, empresa, analista, compras, adm, junior,
                                                                          link, pagina);
        // The window is put back to its normal state before resizing, so that the size given next
        // is the one used for the clicks.
        d->setWindowState(Qt::WindowNoState);
        d->resize(1280, 720);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    // The table name is put into the SQL text because it cannot be a bound parameter. A link that
    // no longer exists simply counts 0, which lets tests check that its choices went with it.
    int escolhas(const char* tabela, qint64 link)
    {
        return conta(QStringLiteral("select count(*) from %1 where TituloAreaAtividadeID = :l").arg(QLatin1String(tabela)),
                     {{"l", link}});
    }
    // Selects a row of a list by a column's text.
    void seleciona(DataSet& ds, const QString& campo, const QString& texto) { ASSERT_TRUE(ds.locate(campo, texto)); }
};

TEST_F(FuncoesNivel, AFunctionLinkedAtTwoLevelsIsTickedOnlyForTheLevelOpenedAndADoubleClickTogglesItThere)
{
    vincula(analista, compras, junior);
    vincula(analista, compras, pleno);
    vincula(auxiliar, vendas, aux1); // another title's link never counts
    {
        // "Sênior" has no link of its own, so all three functions are listed and none is ticked,
        // although "Compras" is linked at two other levels.
        auto d = dialogoFuncoes(senior);
        EXPECT_EQ(coluna(d->cdsAreaAtividade, QStringLiteral("Area")), (QStringList{"Compras", "Estoque", "Vendas"}));
        EXPECT_TRUE(marcados(d->cdsAreaAtividade, QStringLiteral("Area")).isEmpty());
    }
    auto d = dialogoFuncoes(junior);
    EXPECT_EQ(marcados(d->cdsAreaAtividade, QStringLiteral("Area")), QStringList{"Compras"});
    // A click on the tick column alone changes nothing.
    QTest::mouseClick(d->dbgAreaAtividade->viewport(), Qt::LeftButton, {},
                      d->dbgAreaAtividade->visualRect(d->dbgAreaAtividade->model()->index(2, 0)).center());
    QTest::mouseClick(d->dbgAreaAtividade->viewport(), Qt::LeftButton, {},
                      d->dbgAreaAtividade->visualRect(d->dbgAreaAtividade->model()->index(2, 0)).center());
    // Two single clicks on the tick of the third row, "Vendas", have left it unticked.
    EXPECT_EQ(marcados(d->cdsAreaAtividade, QStringLiteral("Area")), QStringList{"Compras"});

    // The search narrows the list; the double click links Vendas at this level only.
    QTest::keyClicks(d->edtBusca, QStringLiteral("ven"));
    ASSERT_EQ(coluna(d->cdsAreaAtividade, QStringLiteral("Area")), QStringList{"Vendas"});
    // Row 0 is counted in the narrowed list, so this is "Vendas". In the full list row 0 would be
    // "Compras", and the click would unlink it.
    duploClique(d->dbgAreaAtividade, 0, 1);
    EXPECT_EQ(marcados(d->cdsAreaAtividade, QStringLiteral("Area")), QStringList{"Vendas"});
    // The toggle must keep both the search and the current row, since the user may go straight on
    // from there.
    EXPECT_EQ(d->cdsAreaAtividade.value(QStringLiteral("Area")).toString(), QStringLiteral("Vendas"));
    d->spdLimparFiltro->click();
    EXPECT_TRUE(d->edtBusca->text().isEmpty());
    // "Compras" was out of view during the search but its tick is intact, and "Vendas" has joined
    // it.
    EXPECT_EQ(marcados(d->cdsAreaAtividade, QStringLiteral("Area")), (QStringList{"Compras", "Vendas"}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloAreaAtividade where TituloID = :t and AreaAtividadeID = :f "
                                   "and TituloPlanoCarreiraID = :n"),
                    {{"t", analista}, {"f", vendas}, {"n", junior}}),
              1);

    // Unlinking Compras here leaves its link at "Pleno".
    seleciona(d->cdsAreaAtividade, QStringLiteral("Area"), QStringLiteral("Compras"));
    duploClique(d->dbgAreaAtividade, d->cdsAreaAtividade.currentRow(), 1);
    EXPECT_EQ(marcados(d->cdsAreaAtividade, QStringLiteral("Area")), QStringList{"Vendas"});
    // One of the two links is left. The filter by function alone is enough, because the other
    // title's link is to "Vendas".
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloAreaAtividade where AreaAtividadeID = :f"), {{"f", compras}}), 1);
    EXPECT_EQ(valor(QStringLiteral("select TituloPlanoCarreiraID from TituloAreaAtividade where AreaAtividadeID = :f"),
                    {{"f", compras}})
                  .toLongLong(),
              pleno);
    gemeaIntacta();
}

TEST_F(FuncoesNivel, UnlinkingAndLinkingAgainGivesALinkWithoutChoices)
{
    // One choice of each kind hangs on this link, so the loop below has something to find in each
    // of the three tables if the removal missed one.
    const qint64 link = vincula(analista, compras, junior);
    escolheResponsabilidade(link, responsabilidades[0]);
    escolheGenerico(link, negociacao);
    escolheEspecialista(link, contratos);
    auto d = dialogoFuncoes(junior);
    seleciona(d->cdsAreaAtividade, QStringLiteral("Area"), QStringLiteral("Compras"));
    duploClique(d->dbgAreaAtividade, d->cdsAreaAtividade.currentRow(), 1);
    // The first double click removes the link and this one creates it again, both on the same
    // current row.
    duploClique(d->dbgAreaAtividade, d->cdsAreaAtividade.currentRow(), 1);
    const qint64 novo = valor(QStringLiteral("select TituloAreaAtividadeID from TituloAreaAtividade where AreaAtividadeID = :f"),
                              {{"f", compras}})
                            .toLongLong();
    // A new id proves the link was really deleted and inserted, not hidden and shown again. The
    // choices are then counted under both ids, since leftovers could sit under either.
    EXPECT_NE(novo, link);
    for (const char* t : {"TituloAreaAtividadeAtividade", "TAAAACHAGenerico", "TAAAACHAEspecialista"}) {
        EXPECT_EQ(escolhas(t, novo), 0) << t;
        EXPECT_EQ(escolhas(t, link), 0) << t << " (the old link's choices went with it)";
    }
    gemeaIntacta();
}

TEST_F(FuncoesNivel, AReadOnlyLinkDialogChangesNothing)
{
    auto d = dialogoFuncoes(junior, true);
    // For a user who may save, this double click on the first row would link "Compras".
    duploClique(d->dbgAreaAtividade, 0, 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloAreaAtividade where TituloID = :t"), {{"t", analista}}), 0);
}

TEST_F(FuncoesNivel, ASpecialistChoosesItsGenericAndRemovingTheGenericTakesItsSpecialists)
{
    const qint64 link = vincula(analista, compras, junior);
    auto d = dialogoCHR(link, 1);
    EXPECT_EQ(d->pgcCHR->currentWidget(), d->tabConhecimento);
    EXPECT_EQ(d->lblCargo->text(), QStringLiteral("Analista"));
    EXPECT_EQ(d->lblPlanoCarreira->text(), QStringLiteral("Júnior"));
    EXPECT_EQ(d->lblFuncao->text(), QStringLiteral("Compras"));
    EXPECT_EQ(coluna(d->cdsGenerico, QStringLiteral("Descricao")), (QStringList{"Logística", "Negociação"}));
    // The specialists listed are those of the current generic item, so the generic must be
    // selected before the specialist list is read.
    seleciona(d->cdsGenerico, QStringLiteral("Descricao"), QStringLiteral("Negociação"));
    EXPECT_EQ(coluna(d->cdsEspecialista, QStringLiteral("Descricao")),
              (QStringList{"Contratos de longo prazo", "Importação"}));
    // The heading is on column 1 here because column 0 holds the tick.
    EXPECT_EQ(d->dbgEspecialista->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Conhecimento Especialista de \"Negociação\":"));
    EXPECT_EQ(d->spdVinculoEspecialista->toolTip(),
              QStringLiteral("Víncular o Conhecimento Especialita Selecionado  ao Plano de Carreira"));

    // Double click on a specialist: the generic item is chosen with it.
    seleciona(d->cdsEspecialista, QStringLiteral("Descricao"), QStringLiteral("Importação"));
    duploClique(d->dbgEspecialista, d->cdsEspecialista.currentRow(), 1);
    // One double click writes two rows, the specialist and its generic, so a chosen specialist is
    // not left without its parent.
    EXPECT_EQ(escolhas("TAAAACHAGenerico", link), 1);
    EXPECT_EQ(escolhas("TAAAACHAEspecialista", link), 1);
    EXPECT_EQ(marcados(d->cdsGenerico, QStringLiteral("Descricao")), QStringList{"Negociação"});
    EXPECT_EQ(marcados(d->cdsEspecialista, QStringLiteral("Descricao")), QStringList{"Importação"});
    // The tooltip follows the state of the selected row: it offers to link while the row is
    // unticked and to remove once it is ticked.
    EXPECT_EQ(d->spdVinculoEspecialista->toolTip(), QStringLiteral("Remover Vínculo do Conhecmento Especialista Selecionado"));

    // Logística has no specialists: the title says so.
    seleciona(d->cdsGenerico, QStringLiteral("Descricao"), QStringLiteral("Logística"));
    EXPECT_TRUE(d->cdsEspecialista.isEmpty());
    EXPECT_EQ(d->dbgEspecialista->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Nenhum Conhecimento Especialita Encontrado"));

    // Removing Negociação removes Importação first.
    seleciona(d->cdsGenerico, QStringLiteral("Descricao"), QStringLiteral("Negociação"));
    EXPECT_EQ(d->spdVinculoConhecimento->toolTip(), QStringLiteral("Remover Vínculo do Conhecimento Selecionado ao Plano de Carreira"));
    // The same button links and unlinks. As the item is chosen at this point, the click removes
    // it, and its specialist must not stay behind.
    d->spdVinculoConhecimento->click();
    EXPECT_EQ(escolhas("TAAAACHAGenerico", link), 0);
    EXPECT_EQ(escolhas("TAAAACHAEspecialista", link), 0);
    gemeaIntacta();
}

TEST_F(FuncoesNivel, RemovingASkillLeavesTheKnowledgeSpecialistsWhicheverKnowledgeWasShownLast)
{
    const qint64 link = vincula(analista, compras, junior);
    escolheGenerico(link, negociacao);
    escolheEspecialista(link, contratos);
    escolheGenerico(link, planilhas);
    auto d = dialogoCHR(link, 1);
    // Makes "Negociação" the last knowledge shown before moving to the skills tab. A removal that
    // took its specialists from whatever was last listed would delete "Contratos de longo prazo"
    // along with the skill.
    seleciona(d->cdsGenerico, QStringLiteral("Descricao"), QStringLiteral("Negociação"));
    kvtest::clicaAba(d->pgcCHR, d->tabHabilidade);
    ASSERT_EQ(coluna(d->cdsGenerico, QStringLiteral("Descricao")), QStringList{"Planilhas"});
    EXPECT_EQ(d->spdVinculoHabilidade->toolTip(), QStringLiteral("Remover Vínculo do Habilidade Selecionada ao Plano de Carreira"));
    // One row: the toggle works, the two bulk commands do not.
    EXPECT_TRUE(d->spdVinculoHabilidade->isEnabled());
    EXPECT_FALSE(d->spdTodasHabilidades->isEnabled());
    EXPECT_FALSE(d->spdRemoverHabilidades->isEnabled());
    d->spdVinculoHabilidade->click();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TAAAACHAGenerico where TituloAreaAtividadeID = :l and "
                                   "AreaAtividadeCHAGenericoID = :g"),
                    {{"l", link}, {"g", planilhas}}),
              0);
    // Two generic items were chosen and the skill is gone, so the one left is "Negociação", still
    // with its specialist.
    EXPECT_EQ(escolhas("TAAAACHAGenerico", link), 1);
    EXPECT_EQ(escolhas("TAAAACHAEspecialista", link), 1);
}

TEST_F(FuncoesNivel, BulkCommandsAskAndWalkTheListInOneTransaction)
{
    const qint64 link = vincula(analista, compras, junior);
    // One of the five is already chosen, so choosing all must add only the other four: the total
    // expected later is 5, not 6.
    escolheResponsabilidade(link, responsabilidades[1]);
    auto d = dialogoCHR(link, 0);
    ASSERT_EQ(d->pgcCHR->currentWidget(), d->tabResponsabilidade);
    EXPECT_EQ(d->cdsAtividade.recordCount(), 5);
    EXPECT_TRUE(d->spdTodasResponsabilidades->isEnabled());
    // The bulk commands walk the whole list, so the row set here is checked again afterwards, both
    // on failure and on success, to show that the user's place is restored.
    seleciona(d->cdsAtividade, QStringLiteral("Descricao"), QStringLiteral("Emitir pedidos"));
    {
        MensagemScript script; // No: nothing changes
        d->spdTodasResponsabilidades->click();
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto,
                  QStringLiteral("Tem certeza que deseja víncular todas as Responsabilidades?\rEsse processo pode levar um tempo."));
        EXPECT_EQ(escolhas("TituloAreaAtividadeAtividade", link), 1);
    }
    {
        // A failure half-way leaves every choice as it was.
        MensagemScript script;
        script.responde(true);
        kvtest::FalhaAoGravar(db(), QStringLiteral("TituloAreaAtividadeAtividade"), QStringLiteral("INSERT"),
                              QStringLiteral("NEW.AtividadeID = %1").arg(responsabilidades[0]));
        // The insert of one particular responsibility fails. Others may have gone in before it,
        // and the count still being 1 shows they were undone while the earlier choice was kept.
        d->spdTodasResponsabilidades->click();
        kvtest::RemoveFalhaAoGravar(db(), QStringLiteral("TituloAreaAtividadeAtividade"));
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Ocorreu um erro, tente novamente."));
        EXPECT_EQ(escolhas("TituloAreaAtividadeAtividade", link), 1);
        EXPECT_EQ(d->cdsAtividade.value(QStringLiteral("Descricao")).toString(), QStringLiteral("Emitir pedidos"));
    }
    {
        MensagemScript script;
        script.responde(true);
        d->spdTodasResponsabilidades->click();
        EXPECT_EQ(escolhas("TituloAreaAtividadeAtividade", link), 5);
        EXPECT_EQ(d->cdsAtividade.value(QStringLiteral("Descricao")).toString(), QStringLiteral("Emitir pedidos"));
        EXPECT_EQ(marcados(d->cdsAtividade, QStringLiteral("Descricao")).size(), 5);
    }
    {
        MensagemScript script;
        script.responde(true);
        d->spdRemoverResponsabilidades->click();
        EXPECT_EQ(script.ultima().texto,
                  QStringLiteral("Tem certeza que deseja remover o vínculo de todas as Responsabilidades?\rEsse processo pode "
                                 "levar um tempo."));
        EXPECT_EQ(escolhas("TituloAreaAtividadeAtividade", link), 0);
    }
    // Knowledge: selecting all chooses both generic items; removing all takes a specialist too.
    kvtest::clicaAba(d->pgcCHR, d->tabConhecimento);
    {
        MensagemScript script;
        script.responde(true);
        d->spdTodosConhecimentos->click();
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja selecionar todos os Conhecimentos Genéricos?\r"
                                                        "Esse processo pode levar um tempo."));
        EXPECT_EQ(escolhas("TAAAACHAGenerico", link), 2);
    }
    // Added straight to the database while the dialog is open. Removing all knowledge must still
    // take it, even though this dialog never chose it.
    escolheEspecialista(link, contratos);
    {
        MensagemScript script;
        script.responde(true);
        d->spdRemoverConhecimentos->click();
        EXPECT_EQ(escolhas("TAAAACHAGenerico", link), 0);
        EXPECT_EQ(escolhas("TAAAACHAEspecialista", link), 0);
    }
    gemeaIntacta();
}

TEST_F(FuncoesNivel, TheUsageStatusNamesTheLevelsThatChoseTheItem)
{
    // Four links to the same function, three at levels of this title and one at a level of
    // another, so the status can be checked for use inside and outside the title.
    const qint64 link = vincula(analista, compras, junior);
    const qint64 lPleno = vincula(analista, compras, pleno);
    const qint64 lSenior = vincula(analista, compras, senior);
    const qint64 lAux = vincula(auxiliar, compras, aux1);
    // Pairs a responsibility, by its position, with the links that choose it and the status text
    // expected when the dialog is opened on "Júnior".
    struct Caso {
        int responsabilidade;
        QList<qint64> links;
        QString status;
    };
    // The cases cover each form of the text: no level, only the open one, two names joined by "e",
    // three with a comma before the "e", and a single other level in quotes. The open level is
    // named like the rest when it is not alone, as in the fourth case.
    const QList<Caso> casos{
        {0, {}, QStringLiteral("Nenhum Plano de Carreira")},
        {1, {link}, QStringLiteral("Somente neste Plano de Carreira")},
        {2, {lPleno, lSenior}, QStringLiteral("\"Pleno\" e \"Sênior\"")},
        {3, {link, lPleno, lAux}, QStringLiteral("\"Júnior\", \"Pleno\" e \"Auxiliar I\"")},
        {4, {lSenior}, QStringLiteral("\"Sênior\"")},
    };
    for (const Caso& c : casos)
        for (qint64 l : c.links)
            escolheResponsabilidade(l, responsabilidades[c.responsabilidade]);
    auto d = dialogoCHR(link, 0);
    // Not loaded until the box is ticked.
    seleciona(d->cdsAtividade, QStringLiteral("Descricao"), QStringLiteral("Cotar preços"));
    EXPECT_TRUE(d->cdsAtividade.value(QStringLiteral("Status")).toString().isEmpty());
    d->chkStatusResponsabilidade->click();
    // Positions here must match those in the fixture's responsibilities, because each case uses
    // the same number for both the choice written and the row looked up.
    const QStringList textos = {"Negociar contratos", "Cotar preços", "Emitir pedidos", "Avaliar fornecedores", "Conferir notas"};
    for (const Caso& c : casos) {
        seleciona(d->cdsAtividade, QStringLiteral("Descricao"), textos[c.responsabilidade]);
        EXPECT_EQ(d->cdsAtividade.value(QStringLiteral("Status")).toString(), c.status) << textos[c.responsabilidade].toStdString();
    }
    // The only level using the item is 7 and the open one is 9, so the answer is the name in
    // quotes rather than the text for the open level alone.
    EXPECT_EQ(carreira::TextoStatusUso({7}, 9, {{7, QStringLiteral("Outro")}}), QStringLiteral("\"Outro\""));
}

TEST_F(FuncoesNivel, OrderDialogNumbersByTextMovesAtOnceAndSavesOrCancels)
{
    const qint64 link = vincula(analista, compras, junior);
    for (qint64 a : responsabilidades)
        escolheResponsabilidade(link, a);
    // Reads the saved priorities afresh on each call, as "text=number". A null priority leaves
    // nothing after the sign, so a row not yet numbered cannot be mistaken for one numbered 0.
    const auto ordens = [&] {
        QStringList out;
        for (const auto& r : db().records(QStringLiteral("select a.Atividade, x.Ordem from TituloAreaAtividadeAtividade x "
                                                         "inner join Atividade a on a.AtividadeID = x.AtividadeID "
                                                         "where x.TituloAreaAtividadeID = :l order by x.Ordem, a.Atividade"),
                                          {{"l", link}}))
            out << r.value(0).toString() + QLatin1Char('=') + (r.isNull(1) ? QString() : r.value(1).toString());
        return out;
    };
    const QStringList porTexto = {"Avaliar fornecedores", "Conferir notas", "Cotar preços", "Emitir pedidos",
                                  "Negociar contratos"};
    {
        // Opened and cancelled first: the list already comes in text order, but the empty numbers
        // read afterwards show that opening alone saves nothing.
        TfrmOrderResp d(nullptr, link);
        d.show();
        EXPECT_FALSE(d.pnlVazio->isVisible());
        EXPECT_EQ(coluna(d.cdsResp, QStringLiteral("Atividade")), porTexto);
        d.btnCancelar->click();
    }
    EXPECT_EQ(ordens(), (QStringList{"Avaliar fornecedores=", "Conferir notas=", "Cotar preços=", "Emitir pedidos=",
                                     "Negociar contratos="}));
    TfrmOrderResp d(nullptr, link);
    d.show();
    // Row 2 is "Cotar preços". Moving it up swaps it with "Conferir notas", and the cursor goes
    // with it, so repeated clicks would keep moving the same item.
    d.cdsResp.moveToRow(2);
    d.spdSobe->click();
    EXPECT_EQ(coluna(d.cdsResp, QStringLiteral("Atividade")),
              (QStringList{"Avaliar fornecedores", "Cotar preços", "Conferir notas", "Emitir pedidos", "Negociar contratos"}));
    EXPECT_EQ(d.cdsResp.value(QStringLiteral("Atividade")).toString(), QStringLiteral("Cotar preços"));
    // The first row does not go up; the last does not go down.
    d.cdsResp.first();
    // A step beyond either end must leave the order alone. Wrapping round would show in the saved
    // numbers below.
    d.spdSobe->click();
    d.cdsResp.last();
    d.spdDesce->click();
    d.btnSalvar->click();
    // Saving numbers the rows from 1 with no gaps, in the order shown on screen, so the one move
    // is the only difference from the text order.
    EXPECT_EQ(ordens(), (QStringList{"Avaliar fornecedores=1", "Cotar preços=2", "Conferir notas=3", "Emitir pedidos=4",
                                     "Negociar contratos=5"}));
    gemeaIntacta();
}

TEST_F(FuncoesNivel, OrderDialogWithoutResponsibilitiesShowsThePanel)
{
    TfrmOrderResp d(nullptr, vincula(analista, compras, junior));
    // The form has to be shown before the checks, because Qt reports a child as visible only when
    // its window is.
    d.show();
    EXPECT_TRUE(d.pnlVazio->isVisible());
    EXPECT_EQ(d.pnlVazio->text(), QStringLiteral("Nenhuma responsabilidade encontrada."));
    // With nothing to order, saving is hidden altogether, while the two arrows are only disabled.
    EXPECT_FALSE(d.btnSalvar->isVisible());
    EXPECT_FALSE(d.spdSobe->isEnabled());
    EXPECT_FALSE(d.spdDesce->isEnabled());
}
