// The employee record's page "Histórico Análise do Perfil Real", offscreen: the analyses
// with their readings, the released files of the selected one, the director rule, and the
// compatibility commands; the twin company's analyses never show.
#include "support/AcessoLogin.h"
#include "support/Ambiente.h"
#include "support/Interacao.h"
#include "support/AcessoLogin.h"
#include "support/Perfis.h"

#include "core/uRegistro.h"
#include "employees/registro/paginas/ufraHistoricoAPR.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "platform/report/Preview.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "profiles/RegistroPerfis.h"
#include "profiles/perfil/ufrmMelhorFuncaoColaborador.h"
#include "profiles/relatorios/perfil/ufrmRelatorioCompatibilidadePerfilFuncaoSelecionar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

namespace {

using platform::ui::MensagemScript;

// Tests put their rows and the session's user or access group in place before calling `abre`,
// because the page loads and applies its rules during that call. A test that opens a second record
// deletes the first form itself, since `abre` only overwrites the pointer.
class HistoricoAPRTest : public kvtest::PerfisTest {
protected:
    void TearDown() override
    {
        // The form goes before the base fixture's teardown. The QPointer is null if the test never
        // opened the form or its last form is already gone, and deleting null does nothing.
        delete form.data();
        PerfisTest::TearDown();
    }
    // The record on a hired person's detail page (0 Ana, 1 Bruno), then the analyses page.
    void abre(int linha)
    {
        // The helper returns void because the ASSERT_ macros can only be used in such functions; a
        // failed one leaves this helper and not the calling test.
        form = new TfrmColaboradores();
        form->resize(1280, 720);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        QAbstractItemView* grade = form->DBGrid1;
        // The cell's rectangle is only worth reading once the window is exposed and laid out,
        // hence the wait before it. The single click selects the row and the double click then
        // opens the person's details.
        const QPoint ponto = grade->visualRect(grade->model()->index(linha, 1)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTabBar* barra = form->pgcDetalhe->tabBar();
        // The tab is really clicked, as a user would do it, so the page's own entry rules run;
        // this is the moment at which the director rule can send the record back to another page.
        // The tab is found from its widget, so a change in tab order does not break the helper.
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(form->pgcDetalhe->indexOf(form->tabHistoricoAPR)).center());
    }
    // Dereferences the form, so it is valid only between `abre` and the deletion of the form.
    TfraHistoricoAPR& pagina() { return *form->fraHistoricoAPR; }
    // Text of the reading label with the given name. The name is converted as Latin-1, so pass
    // plain names such as "Energia" and not accented ones.
    QString leitura(const char* nome) { return pagina().leitura(QString::fromLatin1(nome))->text(); }
    void escolheAnalise(int linha)
    {
        // Selects an analysis by its row on the page, where row 0 is the newest. The files and
        // readings then follow that row.
        QAbstractItemView* grade = pagina().grdHistoricoAPR;
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(linha, 0)).center());
    }
    // Adds a user tied to a person and returns the new user's ID, which tests put in
    // `dm->UsuarioID` to act as that user. The e-mail is built from the person's ID, so users of
    // two different people do not share one.
    int usuario(int e, int pessoa, bool diretor)
    {
        return int(db().insertReturningId(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
                                          {{"EmpresaID", e}, {"ColaboradorID", pessoa}, {"Diretor", diretor ? 1 : 0},
                                           {"Email", QStringLiteral("u%1@kavelta.com.br").arg(pessoa)}, {"Nome", QStringLiteral("U")}}));
    }
    // Only the day varies, always in July 2025 at 9:00, so a higher number means a newer analysis
    // and the tests control the page's order with it.
    static QDateTime dia(int d) { return QDateTime(QDate(2025, 7, d), QTime(9, 0)); }

    QPointer<TfrmColaboradores> form;
};

TEST_F(HistoricoAPRTest, AnalisesComAsLeiturasDaFicha)
{
    const int analista = int(db().insertReturningId(QStringLiteral("AnalistaNexico"), QStringLiteral("AnalistaNexicoID"),
                                                    {{"Nome", QStringLiteral("Débora Analista")}}));
    // Stored values of one analysis and the four texts expected from them. The texts are
    // null-terminated UTF-16, as `QString::fromUtf16` needs when no length is given.
    struct Caso {
        platform::db::Params valores;
        const char16_t *energia, *moral, *aproveitamento, *decisao;
    };
    // Newest first on the page: the cases in this order.
    const Caso casos[] = {
        {{{"ECP", 50}, {"ENS", 40}, {"EDMAX", 10}, {"EDMIN", -10}, {"ED", 0}, {"AnalistaNexicoID", analista}},
         u"Alto", u"Alto ( Momento Grande Aprendizado )", u"Equilibrado", u""},
        {{{"ECP", 40}, {"ENS", 45}, {"EDMAX", 3}, {"EDMIN", -10}, {"ED", 21}},
         u"Médio", u" Baixo  ( Alerta de risco desmotivar-se )", u"Sub-Aproveitado ( Risco de Desmotivação )", u"@ Muito Objetivo"},
        {{{"ECP", 60}, {"ENS", 60}, {"EDMAX", 30}, {"EDMIN", -4}, {"ED", -3}},
         u"Muito Alto", u"Equilibrado", u"Sobrecarregado  ( Risco de Somatização )", u"@ Subjetivo"},
        {{}, u"", u"", u"", u""},   // nothing measured: empty readings
    };
    // The day falls by one per case: 20, 19, 18, 17. With the newest first on the page, row i
    // therefore shows `casos[i]`, which the loop below relies on.
    int d = 20;
    for (const Caso& c : casos)
        criaAnalise(empresa, pessoas.ana, {3, -2, 1, 4}, c.valores, dia(d--));
    // Two ways for a foreign analysis to slip in: the twin company's row carrying this Ana's ID,
    // and the row of the twin's own Ana. Both are dated the 30th, newer than the four real ones,
    // so a leak would take row 0 as well as raise the count above 4.
    criaAnalise(gemea, pessoas.ana, {1, 1, 1, 1}, {}, dia(30));
    criaAnalise(gemea, pessoasGemea.ana, {1, 1, 1, 1}, {}, dia(30));
    abre(0);
    ASSERT_EQ(form->pgcDetalhe->currentWidget(), form->tabHistoricoAPR);
    ASSERT_EQ(pagina().grdHistoricoAPR->model()->rowCount(), 4);
    EXPECT_EQ(pagina().grdHistoricoAPR->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mapeamento(s)"));
    // The first case is dated 20 July 2025, a Sunday; the weekday and month are written in
    // Portuguese.
    EXPECT_EQ(pagina().grdHistoricoAPR->model()->index(0, 0).data().toString(),
              QStringLiteral("Mapeado em Domingo, 20 de Julho de 2025"));
    for (int i = 0; i < 4; ++i) {
        // Adds the row number to a failure message, since the same checks run for four analyses.
        SCOPED_TRACE(i);
        escolheAnalise(i);
        EXPECT_EQ(leitura("Energia"), QString::fromUtf16(casos[i].energia));
        EXPECT_EQ(leitura("Moral"), QString::fromUtf16(casos[i].moral));
        EXPECT_EQ(leitura("Aproveitamento"), QString::fromUtf16(casos[i].aproveitamento));
        EXPECT_EQ(leitura("Decisao"), QString::fromUtf16(casos[i].decisao));
        // Only the first case names an analyst. The empty text for the others also shows that the
        // name does not linger from the row selected before.
        EXPECT_EQ(leitura("Analista"), i == 0 ? QStringLiteral("Débora Analista") : QString());
    }
    // The report commands follow the analyses, and wait for their forms.
    EXPECT_FALSE(pagina().actRelatorioAPR->isEnabled());
    EXPECT_TRUE(pagina().actRelatorioAPR->toolTip().contains(QStringLiteral("Disponível em uma próxima versão.")));
}

TEST_F(HistoricoAPRTest, PessoaNovaSalvaNaoHerdaAsAnalisesDeOutra)
{
    criaAnalise(empresa, pessoas.ana, {3, -2, 1, 4});
    abre(0);
    // Ana's analysis must be loaded first; otherwise the zero expected after saving would prove
    // nothing.
    ASSERT_EQ(form->AnalisesPerfil().recordCount(), 1);
    MensagemScript mensagens;
    QTest::mouseClick(form->spdNovo, Qt::LeftButton);
    // Each field gets the focus before it is typed into, and moves on to the next as a user would.
    // The down key picks a title from the list for the new person.
    form->edtNome->setFocus();
    kvtest::digita(form->edtNome, QStringLiteral("Joana Nova"));
    form->dblkTitulo->setFocus();
    QTest::keyClick(form->dblkTitulo, Qt::Key_Down);
    QTest::mouseClick(form->spdSalvar, Qt::LeftButton);
    // The insert flag drops once the save has gone through. This is an ASSERT because the record
    // read next would otherwise still be an unfinished insert.
    ASSERT_FALSE(form->bEstaInserindoPAI);
    // After saving, the record stays on the new person and does not return to Ana.
    EXPECT_EQ(form->cdsPadrao.value(QStringLiteral("Nome")).toString(), QStringLiteral("Joana Nova"));
    // What other dialogs read of the record is the new person's (none), page shown or not.
    EXPECT_EQ(form->AnalisesPerfil().recordCount(), 0);
    EXPECT_TRUE(mensagens.vazio());
}

TEST_F(HistoricoAPRTest, SoArquivosLiberadosDaAnaliseEscolhida)
{
    // The two analyses have the same scores and differ only in date, so the day 20 one is row 0
    // and the day 10 one is row 1. Of the four files, only one, on the older analysis, is marked
    // as released.
    const int recente = criaAnalise(empresa, pessoas.ana, {3, -2, 1, 4}, {}, dia(20));
    const int antiga = criaAnalise(empresa, pessoas.ana, {3, -2, 1, 4}, {}, dia(10));
    criaArquivo(recente, QStringLiteral("RC - Resumo Comportamental"), false);
    criaArquivo(recente, QStringLiteral("TC - Tendência Comportamental"), false);
    const int liberado = criaArquivo(antiga, QStringLiteral("NF - Nexum Flex"), true);
    criaArquivo(antiga, QStringLiteral("GN - Gráfico Néxico"), false);
    // A page of the file repository goes to the desktop: the address opened shows.
    db().execute(QStringLiteral("UPDATE HistoricoAprArquivo SET Arquivo = 'perfil/ana/nexum.html' WHERE HistoricoAprArquivoID = :a"),
              {{"a", liberado}});
    kvtest::Ambiente ambiente;
    ambiente.define("KV_WEB_REPOSITORY", "https://documentos.example/arquivos");
    // No row is clicked after this: the page opens with the newest analysis already selected, and
    // the checks that follow are about it.
    abre(0);
    // The newest analysis has only unreleased files.
    EXPECT_EQ(pagina().gbArquivosMapeamento->title(), QStringLiteral("Mapeamento não possui arquivos"));
    EXPECT_FALSE(pagina().gbArquivosMapeamento->isEnabled());
    // The analysis does have two files, but neither is released, so the list is empty and the
    // group reads as if there were none.
    EXPECT_EQ(pagina().grdHistoricoAprArquivo->model()->rowCount(), 0);
    EXPECT_FALSE(pagina().actVisualizarArquivo->isEnabled());
    EXPECT_FALSE(pagina().actEnviarEmail->isEnabled());

    escolheAnalise(1);
    EXPECT_EQ(pagina().gbArquivosMapeamento->title(), QStringLiteral("Arquivo(s) do Mapeamento"));
    EXPECT_TRUE(pagina().gbArquivosMapeamento->isEnabled());
    // One row out of the analysis's two files: the unreleased one is left out even when it sits
    // beside a released one.
    ASSERT_EQ(pagina().grdHistoricoAprArquivo->model()->rowCount(), 1);
    EXPECT_EQ(pagina().grdHistoricoAprArquivo->model()->index(0, 0).data().toString(), QStringLiteral("NF - Nexum Flex"));
    EXPECT_TRUE(pagina().actVisualizarArquivo->isEnabled());
    EXPECT_FALSE(pagina().actEnviarEmail->isEnabled());   // the mailing is not part of the program yet
    MensagemScript mensagens;
    // Must exist before the action runs, because the addresses handed to the desktop are read back
    // from it.
    platform::sys::ShellOpenerScope desktop;
    pagina().actVisualizarArquivo->trigger();
    // The whole list is compared, so a second opening would fail the test as well as a wrong
    // address.
    EXPECT_EQ(desktop.opened(), QList<QUrl>{QUrl(QStringLiteral("https://documentos.example/arquivos/perfil/ana/nexum.html"))});
    EXPECT_TRUE(mensagens.vazio());
}

TEST_F(HistoricoAPRTest, PaginaDeDiretorRecusadaAQuemNaoEDiretor)
{
    criaAnalise(empresa, pessoas.ana, {3, -2, 1, 4});
    // The rule looks at two people: Ana, whose record is shown and who has a director's user, and
    // the session's user, here Bruno's, who is no director.
    usuario(empresa, pessoas.ana, true);
    dm->UsuarioID = usuario(empresa, pessoas.bruno, false);
    // Declared before `abre` because the refusal appears while that helper clicks the tab.
    MensagemScript mensagens;
    abre(0);
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Impossível visualizar \"Histórico Análise Perfil Real\" de um diretor."));
    // The refusal does not leave the page half shown: the record goes back to its data page.
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabDados);
    // Bruno is no director: his page shows.
    mensagens.limpa();
    // Moving on to Bruno leaves the record on the data page where the refusal put it, so the tab
    // has to be clicked again.
    QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("spdProximo")), Qt::LeftButton);
    QTabBar* barra = form->pgcDetalhe->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(form->pgcDetalhe->indexOf(form->tabHistoricoAPR)).center());
    EXPECT_TRUE(mensagens.vazio());
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabHistoricoAPR);
    // The first record goes before the second `abre`, which replaces the pointer without deleting
    // what it held.
    delete form.data();

    // A director sees a director's analyses.
    dm->UsuarioID = usuario(empresa, pessoas.carla, true);
    abre(0);
    EXPECT_TRUE(mensagens.vazio());
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabHistoricoAPR);
    // The one row is Ana's analysis, the same one refused above; only the session's user has
    // changed.
    EXPECT_EQ(pagina().grdHistoricoAPR->model()->rowCount(), 1);
}

TEST_F(HistoricoAPRTest, GruposTiradosPeloAcessoDispensamARegraDoDiretor)
{
    criaAnalise(empresa, pessoas.ana, {3, -2, 1, 4});
    // The same people and roles as in the refused case, so the access group below is the only
    // thing that makes the outcome differ.
    usuario(empresa, pessoas.ana, true);
    dm->UsuarioID = usuario(empresa, pessoas.bruno, false);
    const int grupo = int(db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                                 {{"EmpresaID", empresa}, {"Grupo", QStringLiteral("Sem mapeamentos")}}));
    // Level 0 on these two items is what hides the page's two group boxes, checked below.
    for (int item : {470, 471})
        db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, 0)"),
                     {{"g", grupo}, {"i", item}});
    // Set before `abre`, so that the page opens under this group.
    dm->GrupoAcessoID = grupo;
    MensagemScript mensagens;
    abre(0);
    // `isHidden` tells that the box itself was hidden, whereas a false `isVisible` could also come
    // from a parent that is not shown.
    EXPECT_TRUE(pagina().gbMapeamentos->isHidden());
    EXPECT_TRUE(pagina().gbArquivosMapeamento->isHidden());
    // Nothing of the director's analyses is shown, so nothing is refused.
    EXPECT_TRUE(mensagens.vazio());
    EXPECT_EQ(form->pgcDetalhe->currentWidget(), form->tabHistoricoAPR);
}

TEST_F(HistoricoAPRTest, CompatibilidadeComAsFuncoesDaPessoa)
{
    // "Testar Compatibilidade" opens the profiles' chooser (registered by its subsystem).
    RegistraPerfis();
    const int vendedor = criaFuncao(empresa, QStringLiteral("Vendedor"));
    const int caixa = criaFuncao(empresa, QStringLiteral("Caixa"));
    // The first function has a complete ideal profile: validated, approved, with a type for each
    // of the four scores and one option to compare with. The percentage expected below depends on
    // these types, on the option and on Ana's scores, so changing one of them means working out
    // the figure again, in the list and in the printed page.
    const int perfil = criaPerfilIdeal(empresa, vendedor,
                                       {{"ValidadoCliente", 1}, {"AprovadoCliente", 1}, {"ATipoPos", QStringLiteral("Fundamental")},
                                        {"CTipoNeg", QStringLiteral("Preferencial")}, {"ETipoPos", QStringLiteral("Opcional")},
                                        {"RTipoNeg", QStringLiteral("Fundamental")}});
    criaOpcao(perfil, 1, {10, -5, 0, -8});
    criaPerfilIdeal(empresa, caixa, {{"ValidadoCliente", 1}, {"AprovadoCliente", 1}});   // no option
    for (int f : {vendedor, caixa})
        db().insertReturningId(QStringLiteral("ColaboradorArea"), QStringLiteral("ColaboradorAreaID"),
                               {{"EmpresaID", empresa}, {"ColaboradorID", pessoas.ana}, {"AreaAtividadeID", f}});
    criaAnalise(empresa, pessoas.ana, {12, 3, -2, -6});
    // The chooser shows this name in its company label at the end of the test.
    dm->NomeFantasia = QStringLiteral("Kavelta Matriz");
    abre(0);
    QAbstractItemModel* lista = pagina().grdCompatibilidade->model();
    // Both functions are listed, with or without an option. Caixa comes first although it was
    // created and assigned last, so the list goes by name; the one without an option shows a dash
    // instead of a percentage.
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->index(0, 0).data().toString(), QStringLiteral("Caixa"));
    EXPECT_EQ(lista->index(0, 1).data().toString(), QStringLiteral("-"));
    EXPECT_EQ(lista->index(1, 0).data().toString(), QStringLiteral("Vendedor"));
    EXPECT_EQ(lista->index(1, 1).data().toString(), QStringLiteral("93,23 %"));

    // The function without options: the message, nothing printed.
    MensagemScript mensagens;
    QAbstractItemView* grade = pagina().grdCompatibilidade;
    // The report works on the selected function, so the row is clicked before the action runs.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(lista->index(0, 0)).center());
    pagina().actRelatorioCompatibilidade->trigger();
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
    // The breaks inside the text are carriage returns, compared exactly.
    EXPECT_EQ(mensagens.ultima().texto,
              QStringLiteral("Impossível Gerar Relatório de Compatibilidade.\r\rÁrea de Atividade selecionada ainda não foi "
                             "mapeada.\r\rEm caso de dúvidas entre em contato com o nosso suporte."));
    // The mapped one prints.
    mensagens.limpa();
    // The double click alone prints, without the action. The earlier message is cleared first, so
    // an empty script means that this function raised none.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(lista->index(1, 0)).center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(lista->index(1, 0)).center());
    EXPECT_TRUE(mensagens.vazio());
    // The preview is a window of its own that the page does not hand over, so it is looked for by
    // type among the visible top-level ones.
    platform::report::PreviewWindow* previa = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<platform::report::PreviewWindow*>(w); p && p->isVisible())
            previa = p;
    ASSERT_NE(previa, nullptr);
    EXPECT_TRUE(previa->document().pageText(0).contains(QStringLiteral("93,23 %")));
    previa->close();

    // "&Testar Compatibilidade": the chooser with the person and the company.
    bool abriu = false;
    // The hook is set before the action, since the checks run while the chooser is open. `abriu`
    // is tested afterwards because, if the chooser never opened, the checks inside would be
    // skipped without a failure.
    kvtest::quandoAbrir<TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar>(
        abriu, [&](TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar* s) {
            EXPECT_EQ(s->lblColaborador->text(), QStringLiteral("Colaborador(a): Ana Contratada"));
            EXPECT_EQ(s->lblEMpresa->text(), QStringLiteral("Empresa: Kavelta Matriz"));
            EXPECT_EQ(s->vColaboradorID, pessoas.ana);
            // Both functions are offered, including the one whose ideal profile has no option.
            EXPECT_EQ(s->cdsAreaAtividadePerfilIdeal.recordCount(), 2);
        });
    pagina().actTestarCompatibilidade->trigger();
    EXPECT_TRUE(abriu);
}

// "&Testar Compatibilidade" passes the chooser's access gate: at level 0 on it the box says
// so and nothing opens.
TEST_F(HistoricoAPRTest, TestarCompatibilidadeSemAcessoAoSeletorNaoAbreNada)
{
    RegistraPerfis();
    criaAnalise(empresa, pessoas.ana, {12, 3, -2, -6});
    abre(0);
    // The access is taken away only after the page is open, so the page loads with the usual
    // rights and the chooser alone is refused.
    dm->GrupoAcessoID = kvtest::GrupoSemAcessoAo(db(), empresa, QStringLiteral("frmRelatorioCompatibilidadePerfilFuncaoSelecionar"));
    // The command stays enabled without access: the refusal comes when it is triggered, with a
    // message, and not from a greyed button.
    ASSERT_TRUE(pagina().actTestarCompatibilidade->isEnabled());
    bool abriu = false;
    // Waits for a dialog of whatever type, so another one opening in the chooser's place would
    // also be noticed.
    kvtest::quandoAbrir<QDialog>(abriu, [](QDialog*) {});
    MensagemScript mensagens;
    pagina().actTestarCompatibilidade->trigger();
    // Gives an opening that was queued the chance to happen before the test concludes that there
    // was none.
    QCoreApplication::processEvents();
    EXPECT_FALSE(abriu);
    EXPECT_EQ(frmRelatorioCompatibilidadePerfilFuncaoSelecionar, nullptr);
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
}

// "Melhor Função": the profiles' best-function analysis (through the registry) with the
// record's person chosen, whether hired or not.
TEST_F(HistoricoAPRTest, MelhorFuncaoAbreAAnaliseNaPessoaDaFicha)
{
    RegistraPerfis();
    // Ana has an analysis too, so finding Bruno chosen cannot be the result of his being the only
    // candidate.
    criaAnalise(empresa, pessoas.ana, {12, 3, -2, -6});
    criaAnalise(empresa, pessoas.bruno, {1, 3, -2, -6});
    abre(1);
    ASSERT_TRUE(pagina().actMelhorFuncao->isEnabled());
    ASSERT_TRUE(pagina().findChild<QToolButton*>(QStringLiteral("btnMelhorFuncao"))->isVisible());
    bool abriu = false;
    // The checks run inside the opened form, because it is already released when the action
    // returns.
    kvtest::quandoAbrir<TfrmMelhorFuncaoColaborador>(abriu, [&](TfrmMelhorFuncaoColaborador* f) {
        EXPECT_EQ(f->cbxFiltroColaboradores->currentText(), QStringLiteral("Admitidos"));
        EXPECT_EQ(f->cdsColaborador.value(QStringLiteral("ColaboradorID")).toInt(), pessoas.bruno);
        EXPECT_EQ(f->cdsColaborador.value(QStringLiteral("Nome")).toString(), QStringLiteral("Bruno Recontratado"));
        EXPECT_TRUE(f->btnCalcular->isEnabled());
    });
    MensagemScript mensagens;
    pagina().actMelhorFuncao->trigger();
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(mensagens.vazio());
    EXPECT_EQ(frmMelhorFuncaoColaborador, nullptr) << "released after closing";
}

TEST_F(HistoricoAPRTest, MelhorFuncaoSemAcessoNaoAbreNada)
{
    RegistraPerfis();
    criaAnalise(empresa, pessoas.ana, {12, 3, -2, -6});
    abre(0);
    // As with the chooser, the restriction comes after the page is open and concerns only the form
    // about to be launched; the command itself stays enabled.
    dm->GrupoAcessoID = kvtest::GrupoSemAcessoAo(db(), empresa, QStringLiteral("frmMelhorFuncaoColaborador"));
    ASSERT_TRUE(pagina().actMelhorFuncao->isEnabled());
    bool abriu = false;
    kvtest::quandoAbrir<QDialog>(abriu, [](QDialog*) {});
    MensagemScript mensagens;
    pagina().actMelhorFuncao->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(abriu);
    // The form's global pointer is still null: it was refused before being created, not created
    // and then closed.
    EXPECT_EQ(frmMelhorFuncaoColaborador, nullptr);
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
}

// A person with no analysis: the list says where analyses come from; with one, it does not.
TEST_F(HistoricoAPRTest, SemAnaliseAListaDizDeOndeElasVem)
{
    // Only Bruno has an analysis, so the same label can be checked in both states by opening Ana's
    // record and then his.
    criaAnalise(empresa, pessoas.bruno, {1, 3, -2, -6});
    abre(0);
    auto* aviso = pagina().grdHistoricoAPR->findChild<QLabel*>(QStringLiteral("lblNenhumaAnalise"));
    ASSERT_TRUE(aviso);
    // `isVisible` is true only if the parents are shown as well, so this also confirms that the
    // page is in front.
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->text(), QStringLiteral("Nenhuma análise de perfil: as análises chegam pelo questionário de perfil."));
    delete form.data();
    abre(1);
    // The label belonged to the deleted form, so it has to be looked up again in the new one.
    aviso = pagina().grdHistoricoAPR->findChild<QLabel*>(QStringLiteral("lblNenhumaAnalise"));
    ASSERT_TRUE(aviso);
    EXPECT_FALSE(aviso->isVisible());
}

} // namespace
