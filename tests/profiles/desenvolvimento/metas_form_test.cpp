// The goals view driven as a user would: which packages a user sees (participant or
// responsible, never the twin company's), "Situação", "Detalhes" with the bars and the
// chart, the task filter with both edge days of the date range, the lessons, and the
// printed task list read in the text of its PDF.
#include "Desenvolvimento.h"
#include "support/PdfText.h"

#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "profiles/desenvolvimento/uProgressoDesenvolvimento.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using kvtest::DesenvolvimentoTest;
using platform::ui::MensagemScript;

namespace {

// Each test starts from the same set of packages and then drives the real form with clicks, so the
// dates, step counts and participants entered in SetUp are the source of the numbers expected
// further down. A change to one of them usually has to be carried into several tests.
class MetasForm : public DesenvolvimentoTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the companies, users and people used below
        // come from it.
        DesenvolvimentoTest::SetUp();
        const int analista = int(db().insertReturningId(QStringLiteral("AnalistaNexico"), QStringLiteral("AnalistaNexicoID"),
                                                        {{"Nome", QStringLiteral("Analista Néxico")}}));
        // Ana (the session user's person) takes part in "Vendas"; "Compras" is the user's
        // as responsible only; "Alheio" is another user's without her; the twin's is not.
        vendas = criaPacote(empresa, QStringLiteral("Vendas"), outroUsuario, QDate(2026, 3, 10));
        // The analyst is linked to "Vendas" so that the details page has a name for the
        // responsible field; the user given to criaPacote is a separate link.
        db().execute(QStringLiteral("update GestaoEncontro set AnalistaNexicoID = :a where GestaoEncontroID = :g"),
                     {{"a", analista}, {"g", vendas}});
        criaParticipante(vendas, pessoas.ana, empresa);
        criaParticipante(vendas, pessoas.carla, empresa);
        // Finished and without meetings, so it shows 0 % and counts as concluded although its goal
        // of 31/01/2026 has passed.
        compras = criaPacote(empresa, QStringLiteral("Compras"), usuario, QDate(2026, 1, 31), true);
        alheio = criaPacote(empresa, QStringLiteral("Alheio"), outroUsuario, QDate(2026, 6, 30));
        criaParticipante(alheio, pessoas.bruno, empresa);
        const int gemeo = criaPacote(gemea, QStringLiteral("Gêmeo"), usuarioGemea, QDate(2026, 6, 30));
        // Ana's own person is entered in the twin's package as well, so taking part is not enough
        // to see it: the company has to match too.
        criaParticipante(gemeo, pessoas.ana, gemea);
        criaParticipante(gemeo, pessoasGemea.ana, gemea);
        // Meetings of "Vendas" on the edges of the ±90-day range around 10/03/2026.
        const int antes = criaEncontro(vendas, {.num = 1, .data = QDate(2025, 12, 9), .passos = 10});
        // This meeting is exactly 90 days before the goal and the next exactly 90 after; the first
        // and last fall one day outside. The steps of all four add up to 10 + 20 + 5 + 0 = 35, the
        // percentage expected by the tests.
        const int inicio = criaEncontro(vendas, {.num = 2, .data = QDate(2025, 12, 10), .passos = 20});
        const int fim = criaEncontro(vendas, {.num = 3, .data = QDate(2026, 6, 8), .passos = 5});
        const int depois = criaEncontro(vendas, {.num = 4, .data = QDate(2026, 6, 9), .passos = 0});
        // Tasks are created without a date of their own; the date shown beside them is that of
        // their meeting. Four are open and one is done, giving the counts 5, 4 and 1 under the
        // three task filters.
        criaTarefa(antes, QStringLiteral("Aberta antes"), false);
        criaTarefa(inicio, QStringLiteral("Aberta no início"), false);
        criaTarefa(inicio, QStringLiteral("Feita no início"), true);
        criaTarefa(fim, QStringLiteral("Aberta no fim"), false);
        criaTarefa(depois, QStringLiteral("Aberta depois"), false);
        criaLicao(inicio, QStringLiteral("Ouvir o cliente"));
        const int deGemeo = criaEncontro(gemeo, {.num = 1, .data = QDate(2026, 3, 1)});
        criaTarefa(deGemeo, QStringLiteral("Tarefa gêmea"), false);
    }

    void TearDown() override
    {
        // The form goes before the base fixture is taken down, since it works on that fixture's
        // data. Deleting null is harmless for tests that never open it.
        delete form;
        DesenvolvimentoTest::TearDown();
    }

    // Opens a fresh form on the current data and session user, so changes to either must be made
    // before the call. The previous form is deleted, which leaves any reference from an earlier
    // call dangling.
    TfrmDesenvolvimentoEquipes& abre()
    {
        delete form;
        form = new TfrmDesenvolvimentoEquipes();
        form->resize(1280, 720);
        form->show();
        return *form;
    }

    // Clicks the tab itself instead of setting the index, so the form can still refuse the change,
    // as it does for a user without packages.
    void clicaAba(int aba)
    {
        QTabBar* barra = form->pgcDesenvolvimento->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(aba).center());
    }

    QStringList coluna(platform::ui::Grid* grade, int c)
    {
        QStringList textos;
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            textos << grade->model()->index(r, c).data().toString();
        return textos;
    }

    void abrePacote(int pacote, int aba)
    {
        clicaAba(0);
        form->rbTodos->click();
        ASSERT_TRUE(form->cdsGestaoEncontro.locate(QStringLiteral("GestaoEncontroID"), pacote));
        // The dataset's row after locate is also the grid's row, so the visible selection follows
        // the record found.
        form->dbgPacotes->setCurrentIndex(form->dbgPacotes->model()->index(form->cdsGestaoEncontro.currentRow(), 0));
        clicaAba(aba);
        ASSERT_EQ(form->pgcDesenvolvimento->currentIndex(), aba);
    }

    TfrmDesenvolvimentoEquipes* form = nullptr;
    int vendas = 0, compras = 0, alheio = 0;
};

TEST_F(MetasForm, ParticipanteOuResponsavelVeOPacoteComSuaSituacao)
{
    auto& f = abre();
    // "Abertos" has "Vendas" only (the user takes part); "Compras" is finished.
    EXPECT_TRUE(f.rbAbertos->isChecked());
    EXPECT_EQ(coluna(f.dbgPacotes, 0), QStringList{QStringLiteral("Vendas")});
    f.rbTodos->click();
    EXPECT_EQ(coluna(f.dbgPacotes, 0), (QStringList{QStringLiteral("Compras"), QStringLiteral("Vendas")}));
    // Due today, and finished whatever its date.
    EXPECT_EQ(coluna(f.dbgPacotes, 3), (QStringList{QStringLiteral("Já concluído"), QStringLiteral("Vence Hoje")}));
    // Rows are in the same order as the titles above: "Compras" has no steps, "Vendas" has 35.
    EXPECT_EQ(coluna(f.dbgPacotes, 2), (QStringList{QStringLiteral("0 %"), QStringLiteral("35 %")}));
    EXPECT_EQ(f.dbgPacotes->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Situação"));
}

TEST_F(MetasForm, SituacaoContaOsDiasAteAMeta)
{
    // The time of day must not affect the count: from 14:30 to the start of 11/03 is under ten
    // hours, yet it counts as one day.
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 30));
    EXPECT_EQ(SituacaoPacote(true, agora, QDate(2020, 1, 1)), QStringLiteral("Já concluído"));
    EXPECT_EQ(SituacaoPacote(false, agora, QDate(2026, 3, 10)), QStringLiteral("Vence Hoje"));
    EXPECT_EQ(SituacaoPacote(false, agora, QDate(2026, 3, 5)), QStringLiteral("Venceu a 5 Dia(s)"));
    EXPECT_EQ(SituacaoPacote(false, agora, QDate(2026, 3, 20)), QStringLiteral("Irá vencer em 10 Dia(s)"));
    EXPECT_EQ(SituacaoPacote(false, agora, QDate(2026, 3, 11)), QStringLiteral("Irá vencer em 1 Dia(s)"));
}

TEST_F(MetasForm, SoResponsavelVeOPacoteEQuemNaoEstaEmNenhumNaoSaiDaPrimeiraPagina)
{
    // Responsible without taking part: the finished "Compras" is shown on "Concluídos".
    db().execute(QStringLiteral("delete from GestaoEncontroColaborador where GestaoEncontroID = :g"), {{"g", vendas}});
    auto& f = abre();
    EXPECT_TRUE(f.rbConcluidos->isChecked());
    EXPECT_EQ(coluna(f.dbgPacotes, 0), QStringList{QStringLiteral("Compras")});

    // A user of neither: an empty list on "Todos", and the pages stay shut.
    const int estranho = criaUsuario(empresa, QStringLiteral("Estranho"), pessoas.eva);
    dm->UsuarioID = estranho;
    auto& g = abre();
    EXPECT_TRUE(g.rbTodos->isChecked());
    EXPECT_EQ(g.dbgPacotes->model()->rowCount(), 0);
    clicaAba(1);
    EXPECT_EQ(g.pgcDesenvolvimento->currentWidget(), g.tabDesenvolvimentos);
}

TEST_F(MetasForm, DetalhesMostraParticipantesBarrasEGrafico)
{
    auto& f = abre();
    abrePacote(vendas, 1);
    EXPECT_EQ(f.edtTitulo->text(), QStringLiteral("Vendas"));
    EXPECT_EQ(f.edtDataMeta->text(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(f.edtResponsavel->text(), QStringLiteral("Analista Néxico"));
    EXPECT_FALSE(f.chkPacoteFinalizado->isChecked());
    ASSERT_EQ(f.lstColaboradoresEncontro->count(), 2);
    EXPECT_EQ(f.lblTotalEncontros->text(), QStringLiteral("4"));
    EXPECT_EQ(f.fraPassos->barra()->value(), 35);
    EXPECT_EQ(f.fraGrafico->grafico().categories, (QStringList{"1", "2", "3", "4"}));
    ASSERT_EQ(f.fraGrafico->grafico().series.size(), 1);
    // Each point is the running total up to that meeting: 10, 10 + 20 = 30, 30 + 5 = 35, and 35
    // again because the last adds nothing.
    EXPECT_EQ(f.fraGrafico->grafico().series.front().values, (QList<double>{10, 30, 35, 35}));
    EXPECT_EQ(f.fraLinhaTempo->rotulo()->text(), QStringLiteral("Data Meta Vence Hoje!"));
}

TEST_F(MetasForm, FiltroDeTarefasIncluiOsDoisDiasDasDatas)
{
    auto& f = abre();
    abrePacote(vendas, 2);
    EXPECT_EQ(f.edtTituloMeta->text(), QStringLiteral("Vendas"));
    EXPECT_EQ(f.dbgTarefas->model()->rowCount(), 5);
    EXPECT_EQ(coluna(f.dbgLicoes, 0), QStringList{QStringLiteral("Ouvir o cliente")});
    // The range is already filled in, 90 days either side of the goal, but has no effect until the
    // box is ticked; hence all five tasks above.
    EXPECT_FALSE(f.dtpDe->isEnabled());
    EXPECT_EQ(f.dtpDe->date(), QDate(2025, 12, 10));
    EXPECT_EQ(f.dtpAte->date(), QDate(2026, 6, 8));

    f.rbTarefasNaoConcluidas->click();
    EXPECT_EQ(f.dbgTarefas->model()->rowCount(), 4);
    // The click lands near the left edge, on the box itself, because a check box ignores clicks
    // beyond its label when the widget is wider.
    QTest::mouseClick(f.chkFiltrarData, Qt::LeftButton, {}, QPoint(5, f.chkFiltrarData->height() / 2));
    EXPECT_TRUE(f.dtpDe->isEnabled());
    EXPECT_TRUE(f.dtpAte->isEnabled());
    EXPECT_EQ(coluna(f.dbgTarefas, 2), (QStringList{QStringLiteral("Aberta no início"), QStringLiteral("Aberta no fim")}));
    EXPECT_EQ(coluna(f.dbgTarefas, 1), (QStringList{QStringLiteral("10/12/2025"), QStringLiteral("08/06/2026")}));

    f.rbTarefasConcluidas->click();
    EXPECT_EQ(coluna(f.dbgTarefas, 2), QStringList{QStringLiteral("Feita no início")});
    // A later start leaves the first edge day out.
    f.dtpDe->setDate(QDate(2025, 12, 11));
    // "Concluídas" is still selected and the only finished task is dated 10/12/2025, so nothing
    // remains.
    EXPECT_EQ(f.dbgTarefas->model()->rowCount(), 0);
    f.rbTarefasTodos->click();
    EXPECT_EQ(coluna(f.dbgTarefas, 2), QStringList{QStringLiteral("Aberta no fim")});
    QTest::mouseClick(f.chkFiltrarData, Qt::LeftButton, {}, QPoint(5, f.chkFiltrarData->height() / 2));
    EXPECT_FALSE(f.dtpDe->isEnabled());
    EXPECT_EQ(f.dbgTarefas->model()->rowCount(), 5);
    // The twin's task is dated 01/03/2026, inside the range, so dates alone would not keep it out.
    for (const QString& t : coluna(f.dbgTarefas, 2))
        EXPECT_NE(t, QStringLiteral("Tarefa gêmea"));
}

TEST_F(MetasForm, ImprimeAsTarefasFiltradasOuAvisaQueNaoHa)
{
    // Collects the messages the form shows, so it must exist before the click that raises the
    // warning.
    MensagemScript script;
    auto& f = abre();
    abrePacote(vendas, 2);
    f.rbTarefasNaoConcluidas->click();
    QTest::mouseClick(f.btnImprimirTarefas, Qt::LeftButton);
    ASSERT_TRUE(f.previa());
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("t.pdf"));
    f.previa()->document().writePdf(arquivo);
    const QString pdf = kvtest::pdfPages(arquivo).join(QLatin1Char('\n'));
    // The date box is unticked, so the open tasks outside the 90 days are printed too, each with
    // its meeting's date.
    for (const char* t : {"Tarefas", "Vendas", "09/12/2025 - Aberta antes", "10/12/2025 - Aberta no início",
                          "08/06/2026 - Aberta no fim", "09/06/2026 - Aberta depois", "Página: 1 / 1"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    // The printout follows the filter chosen on the page, not the package's whole task list.
    EXPECT_FALSE(pdf.contains(QStringLiteral("Feita no início")));

    // "Compras" has no task at all.
    abrePacote(compras, 2);
    EXPECT_EQ(f.dbgTarefas->model()->rowCount(), 0);
    QTest::mouseClick(f.btnImprimirTarefas, Qt::LeftButton);
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não há tarefas para imprimir."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
}

} // namespace
