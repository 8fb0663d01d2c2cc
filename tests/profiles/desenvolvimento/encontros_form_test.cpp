// The meeting form driven as a user would: a new meeting created on opening and discarded
// on cancel, the captions, the days left, the checks relaxed while planning and asked in
// order when effecting, the 100-steps cap, carry-over of open tasks, the clock, the target
// date, effecting and reversing with the product balance, and the close rules.
#include "Desenvolvimento.h"

#include "hosted/EncontrosDesenvolvimento.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using kvtest::DesenvolvimentoTest;
using platform::ui::MensagemScript;

namespace {

// Fixture for tests that open one form or several over the same rows. It keeps them all for
// TearDown, and its helpers read the state back from the database, not from the forms.
class EncontrosForm : public DesenvolvimentoTest {
protected:
    void TearDown() override
    {
        // A form that was already destroyed left a null in the list, and deleting null does
        // nothing. The forms go before the base tear-down.
        for (auto& f : formularios)
            delete f.data();
        DesenvolvimentoTest::TearDown();
    }

    // GE is the package, GEE1 the previous meeting and GEE2 the one to edit, with 0 for none. With
    // GEE2 at 0 the form inserts a meeting while opening, and its id is then read from vGEE2. The
    // flags are passed as they come, so a test has to make them agree with the rows.
    TfrmDesenvolvimentoEquipesEncontros& abre(int GE, int GEE1, int GEE2, int Total, bool Primeiro, bool Editando,
                                              bool Efetivado, bool Preparar)
    {
        auto* f = new TfrmDesenvolvimentoEquipesEncontros(nullptr, GE, GEE1, GEE2, Total, Primeiro, Editando, Efetivado, Preparar);
        formularios.append(f);
        // A fixed size leaves the grids room, so that the cells clicked by position can be
        // reached.
        f->resize(1280, 720);
        f->show();
        return *f;
    }

    static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Selects the row with a plain click and then double clicks the same point. Item views take
    // mouse events on the viewport, and visualRect() is in its coordinates. The cell has to be on
    // screen.
    static void duploClique(platform::ui::Grid* grade, int linha, int coluna)
    {
        const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    }
    // All the texts shown so far, in order. Comparing the whole list also catches a box too many,
    // which a look at the last one would miss.
    static QStringList textos(const MensagemScript& s)
    {
        QStringList t;
        for (const auto& m : s.mostradas())
            t << m.texto;
        return t;
    }
    QStringList tarefas(int encontro)
    {
        QStringList t;
        // Ordered by id, so the result doesn't depend on how the database happens to return the
        // rows.
        for (const QSqlRecord& r : db().records(QStringLiteral("select Tarefa from GestaoEncontroEncontroTarefa "
                                                               "where GestaoEncontroEncontroID = :e order by GestaoEncontroEncontroTarefaID"),
                                                {{"e", encontro}}))
            t << r.value(0).toString();
        return t;
    }
    // The state as two digits, Efetivado then Preparar: "01" is a plan, "10" an effected meeting,
    // "00" one that is neither, as after a reversal. "apagado" means that the row is gone.
    QString estado(int encontro)
    {
        const auto r = db().records(QStringLiteral("select Efetivado, Preparar from GestaoEncontroEncontro where GestaoEncontroEncontroID = :e"),
                                    {{"e", encontro}});
        return r.isEmpty() ? QStringLiteral("apagado") : QStringLiteral("%1%2").arg(r[0].value(0).toInt()).arg(r[0].value(1).toInt());
    }
    int saldo(int s) { return conta(QStringLiteral("select Saldo from EmpresaProdutoSaldo where EmpresaProdutoSaldoID = :s"), {{"s", s}}); }

    // Guarded pointers, so a form that is deleted early doesn't leave a dangling entry for
    // TearDown.
    QList<QPointer<TfrmDesenvolvimentoEquipesEncontros>> formularios;
};

} // namespace

TEST_F(EncontrosForm, ANewFirstMeetingIsCreatedOnOpeningAndSavedAsAPlanWithoutTheme)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 3, 20));
    MensagemScript script;
    // Package alone, no previous and no current meeting: this is what makes the form insert one.
    auto& f = abre(pacote, 0, 0, 0, true, false, false, true);
    ASSERT_TRUE(f.vOpen);
    // Asserted because the id of the inserted row is the key of the query that follows.
    ASSERT_GT(f.vGEE2, 0);
    const auto linha = db().records(QStringLiteral("select EncontroNum, Passos, Data, QtdProduto, Efetivado, Preparar, GestaoEncontroID "
                                                   "from GestaoEncontroEncontro where GestaoEncontroEncontroID = :e"),
                                    {{"e", f.vGEE2}});
    ASSERT_EQ(linha.size(), 1);
    // What a new meeting starts with: number 1, no steps, the server's day as date, one product,
    // not effected and planned. The indexes follow the order of the select.
    EXPECT_EQ(linha[0].value(0).toInt(), 1);
    EXPECT_EQ(linha[0].value(1).toInt(), 0);
    EXPECT_EQ(platform::db::Database::toDate(linha[0].value(2)), QDate(2026, 3, 10));
    EXPECT_EQ(linha[0].value(3).toInt(), 1);
    EXPECT_EQ(linha[0].value(4).toInt(), 0);
    EXPECT_EQ(linha[0].value(5).toInt(), 1);
    EXPECT_EQ(linha[0].value(6).toInt(), pacote);

    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gestão de Encontros"));
    EXPECT_EQ(f.gbEncontro1->title(), QStringLiteral("Não existe encontro anterior"));
    EXPECT_FALSE(f.gbEncontro1->isEnabled());
    EXPECT_EQ(f.gbEncontro2->title(), QStringLiteral("1º Encontro"));
    EXPECT_EQ(f.lblDataAtual->text(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(f.edtTituloMeta->text(), QStringLiteral("Vendas"));
    EXPECT_EQ(f.lblTotalPassos->text(), QStringLiteral("0"));
    // From today (the 10th, 14:30) to the 20th: 10 calendar days.
    EXPECT_EQ(f.lblRestam->text(), QStringLiteral("10 Dia(s)"));
    EXPECT_EQ(f.CorRestam, CorPrazo::Verde);
    // The whole list is compared: opening gives the deadline box and nothing else.
    EXPECT_EQ(textos(script), QStringList{QStringLiteral("A data meta irá vencer em 10 dia(s).")});
    EXPECT_TRUE(f.btnEfetivar->isVisible());
    EXPECT_FALSE(f.btnEstornar->isVisible());
    EXPECT_TRUE(f.btnEnviarEmail->isEnabled());
    EXPECT_TRUE(f.btnVisualizarGN->isEnabled());
    EXPECT_TRUE(f.btnScript->isEnabled());

    // Planning: no theme, no times, and the form closes with the meeting kept as a plan.
    script.limpa();
    clica(f.btnSalvarPlanejamento);
    // The new meeting has no theme and no times, and still no box is expected.
    EXPECT_TRUE(script.vazio());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(estado(f.vGEE2), QStringLiteral("01"));
}

TEST_F(EncontrosForm, EffectingAPlannedMeetingAsksTheChecksInOrder)
{
    const int s = criaSaldo(empresa, 3);
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1), false, s);
    // Planned, with no times and no theme, so that each check of the effecting has something to
    // stop at.
    const int e = criaEncontro(pacote, {.num = 1, .passos = 0, .preparar = true, .inicio = semHora(), .fim = semHora(), .tema = {}});
    // The date has to be emptied apart, since the helper was not told to leave it out.
    db().execute(QStringLiteral("update GestaoEncontroEncontro set Data = null where GestaoEncontroEncontroID = :e"), {{"e", e}});
    MensagemScript script;
    auto& f = abre(pacote, 0, e, 1, true, true, false, true);
    ASSERT_TRUE(f.vOpen);
    // A ladder: each step mends what the last message asked for, and the click must then stop at
    // the next check. The order is theme, date, start, end, steps, product quantity and finally
    // the question. Swapping two checks in the form breaks the sequence here.
    const struct {
        std::function<void()> corrige;   // what the user fixes before the next click
        const char* mensagem;
    } passos[] = {
        {[] {}, "O tema deve ser preenchido."},
        {[&f] { f.cdsEncontro2.setValue(QStringLiteral("Tema"), QStringLiteral("Abertura")); }, "A data do encontro deve ser preenchida."},
        // A start stamped exactly at midnight is no start.
        {[&f] {
             // The date is mended and the start set to midnight in the same step, so the message
             // about the start shows that 00:00 is taken as empty.
             f.cdsEncontro2.setValue(QStringLiteral("Data"), QDate(2026, 3, 10));
             f.cdsEncontro2.setValue(QStringLiteral("HoraInicio"), QTime(0, 0, 0));
         },
         "A hora do início do encontro deve ser preenchida."},
        {[&f] { f.cdsEncontro2.setValue(QStringLiteral("HoraInicio"), QTime(9, 0)); }, "A hora do fim do encontro deve ser preenchida."},
        {[&f] {
             // The end is mended and the steps are spoiled with -1, since the 0 they had would not
             // show this check.
             f.cdsEncontro2.setValue(QStringLiteral("HoraFim"), QTime(10, 0));
             f.cdsEncontro2.setValue(QStringLiteral("Passos"), -1);
         },
         "Os passos do encontro deve ser preenchido."},
        {[&f] {
             // Same pattern: valid steps, then a negative quantity to reach the last check.
             f.cdsEncontro2.setValue(QStringLiteral("Passos"), 20);
             f.cdsEncontro2.setValue(QStringLiteral("QtdProduto"), -1);
         },
         "A Quantidade do produto do encontro deve ser preenchido."},
        {[&f] { f.cdsEncontro2.setValue(QStringLiteral("QtdProduto"), 1); }, "Deseja realmente efetivar o encontro?"},
    };
    // Drops the deadline box of the opening.
    script.limpa();
    for (const auto& p : passos) {
        // A click can end the edit, and the next change needs an open one. An edit still open is
        // simply carried on.
        if (!f.cdsEncontro2.isEditing())
            f.cdsEncontro2.edit();
        p.corrige();
        clica(f.btnEfetivar);
        ASSERT_FALSE(script.vazio());
        // The texts are UTF-8 literals with accents, so they are converted as such.
        EXPECT_EQ(script.ultima().texto, QString::fromUtf8(p.mensagem));
        EXPECT_TRUE(f.isVisible());
    }
    // "No" keeps what was saved, not effected; "Yes" effects it and debits one.
    EXPECT_EQ(estado(e), QStringLiteral("01"));
    // The theme is already stored although the question was not confirmed: the form saves first
    // and asks afterwards.
    EXPECT_EQ(valor(QStringLiteral("select Tema from GestaoEncontroEncontro where GestaoEncontroEncontroID = :e"), {{"e", e}}).toString(),
              QStringLiteral("Abertura"));
    EXPECT_EQ(saldo(s), 3);
    script.responde(true);
    clica(f.btnEfetivar);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Procedimento realizado com sucesso."));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(estado(e), QStringLiteral("10"));
    // One product taken from the 3 of the balance.
    EXPECT_EQ(saldo(s), 2);
    // Effecting also leaves exactly one order for this package and meeting number.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from EmpresaPlanoPedido where GestaoEncontroID = :p and EncontroNum = 1"),
                    {{"p", pacote}}),
              1);
}

TEST_F(EncontrosForm, AtMost100StepsAUnchangedResaveIsNeverRefused)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    const int primeiro = criaEncontro(pacote, {.num = 1, .passos = 90, .efetivado = true});
    // 90 + 5 steps to start with, which leaves room for 10 in this meeting.
    const int segundo = criaEncontro(pacote, {.num = 2, .passos = 5, .preparar = true});
    MensagemScript script;
    auto& f = abre(pacote, primeiro, segundo, 2, false, true, false, true);
    // The sum leaves out the meeting being edited, so its new value can be added without counting
    // it twice.
    EXPECT_EQ(f.SomaPassos, 90);
    EXPECT_EQ(f.gbEncontro1->title(), QStringLiteral("1º Encontro"));
    EXPECT_EQ(f.gbEncontro2->title(), QStringLiteral("2º Encontro"));
    f.edtPassos2->setFocus();
    f.edtPassos2->selectAll();
    // The selection makes the typing replace the old 5.
    QTest::keyClicks(f.edtPassos2, QStringLiteral("11"));
    // Typing alone doesn't finish the field, so the signal is sent by hand. The label is then 90 +
    // 11 = 101.
    emit f.edtPassos2->editingFinished();
    EXPECT_EQ(f.lblSomaPassos->text(), QStringLiteral("Total de Passos: 101"));
    script.limpa();
    clica(f.btnSalvarPlanejamento);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O total de passos por desenvolvimento não pode ultrapassar de 100."));
    EXPECT_TRUE(f.isVisible());
    // 90 + 10 is exactly 100, which still passes: the limit itself is allowed.
    f.cdsEncontro2.setValue(QStringLiteral("Passos"), 10);
    clica(f.btnSalvarPlanejamento);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(conta(QStringLiteral("select Passos from GestaoEncontroEncontro where GestaoEncontroEncontroID = :e"), {{"e", segundo}}), 10);

    // The package now holds 100 steps: opening the meeting again and saving it unchanged passes.
    script.limpa();
    auto& g = abre(pacote, primeiro, segundo, 2, false, true, false, true);
    // Still 90, although the package now totals 100. If the meeting's own 10 were counted as well,
    // the unchanged save would come to 110 and be refused.
    EXPECT_EQ(g.SomaPassos, 90);
    EXPECT_EQ(g.lblTotalPassos->text(), QStringLiteral("100"));
    // Opens an edit without changing a value, so that the save has a record to go through.
    g.cdsEncontro2.edit();
    clica(g.btnSalvarPlanejamento);
    // The deadline box of the opening, from 10 March to 1 June (21 + 30 + 31 + 1 = 83 days), is
    // all that was shown: no refusal.
    EXPECT_EQ(textos(script), QStringList{QStringLiteral("A data meta irá vencer em 83 dia(s).")});
    EXPECT_FALSE(g.isVisible());
}

TEST_F(EncontrosForm, OpenTasksOfThePreviousMeetingAreCarriedOver)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    const int primeiro = criaEncontro(pacote, {.num = 1, .passos = 10, .efetivado = true});
    criaTarefa(primeiro, QStringLiteral("A"), true);
    criaTarefa(primeiro, QStringLiteral("B"), false);
    // The id of C is kept to select it below; it is one of the tasks about to leave.
    const int c = criaTarefa(primeiro, QStringLiteral("C"), false);
    criaLicao(primeiro, QStringLiteral("Escutar"));
    MensagemScript script;
    // A previous meeting but no current one: the form inserts number 2, which is where the tasks
    // go.
    auto& f = abre(pacote, primeiro, 0, 1, false, false, false, true);
    EXPECT_EQ(f.gbEncontro1->title(), QStringLiteral("1º Encontro"));
    EXPECT_EQ(f.gbEncontro2->title(), QStringLiteral("2º Encontro"));
    EXPECT_EQ(f.cdsLicao1.recordCount(), 1);
    // The previous meeting can't be edited, though its tasks can still be ticked, as shown further
    // down.
    EXPECT_TRUE(f.cdsEncontro1.readOnly());
    // The selected task is one that moves away, so the form has to find another row to stand on
    // afterwards.
    ASSERT_TRUE(f.cdsTarefa1.locate(QStringLiteral("GestaoEncontroEncontroTarefaID"), c));
    f.actEnviarTarefas->trigger();
    // The tasks are moved, not copied: B and C leave the first meeting and just the ticked A stays
    // behind.
    EXPECT_EQ(tarefas(primeiro), QStringList{QStringLiteral("A")});
    EXPECT_EQ(tarefas(f.vGEE2), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    // The data sets on screen have to follow the database without the form being opened again.
    EXPECT_EQ(f.cdsTarefa1.recordCount(), 1);
    EXPECT_EQ(f.cdsTarefa2.recordCount(), 2);
    // The task selected before stayed where it could: A is what is left to select.
    EXPECT_EQ(f.cdsTarefa1.value(QStringLiteral("Tarefa")).toString(), QStringLiteral("A"));
    // The actions follow the selected task: A is ticked, so it can be unticked but not ticked.
    EXPECT_TRUE(f.actCancelarTarefa1->isVisible());
    EXPECT_FALSE(f.actConfirmarTarefa1->isVisible());

    // A task of the previous meeting is ticked and unticked in place, saved at once.
    f.actCancelarTarefa1->trigger();
    // A is the one task left in this meeting, so the query gives its value without naming it.
    EXPECT_EQ(conta(QStringLiteral("select Feita from GestaoEncontroEncontroTarefa where GestaoEncontroEncontroID = :e"), {{"e", primeiro}}), 0);
    EXPECT_TRUE(f.actConfirmarTarefa1->isVisible());
    // And of the current one by a double click.
    duploClique(f.dbgTarefas2, 0, 0);
    // The sum over B and C is 1: one task was ticked and the other left alone.
    EXPECT_EQ(conta(QStringLiteral("select sum(Feita) from GestaoEncontroEncontroTarefa where GestaoEncontroEncontroID = :e"), {{"e", f.vGEE2}}), 1);
}

TEST_F(EncontrosForm, DaysLeftShapeAndBox)
{
    // Calendar days: the same count at the first and at the last minute of the day.
    const struct {
        QDate meta;
        const char* restam;
        CorPrazo cor;
        const char* caixa;
    } casos[] = {
        {QDate(2026, 3, 13), "3 Dia(s)", CorPrazo::Amarelo, "A data meta irá vencer em 3 dia(s)."},
        {QDate(2026, 3, 16), "6 Dia(s)", CorPrazo::Verde, "A data meta irá vencer em 6 dia(s)."},
        {QDate(2026, 3, 10), "0 Dia(s)", CorPrazo::Vermelho, "A data meta irá vencer em 0 dia(s)."},
        {QDate(2026, 3, 11), "1 Dia(s)", CorPrazo::Amarelo, "A data meta irá vencer em 1 dia(s)."},
        {QDate(2026, 3, 8), "Já venceu", CorPrazo::Vermelho, "A data meta já passou em 2 dia(s)."},
        {QDate(2026, 3, 9), "Já venceu", CorPrazo::Vermelho, "A data meta já passou em 1 dia(s)."},
    };
    for (const QTime hora : {QTime(0, 0), QTime(23, 59)}) {
        // Pinned before the form opens, because the days are counted on opening. Both times must
        // give the same table.
        platform::sys::Clock::pinServer(QDateTime(QDate(2026, 3, 10), hora));
        for (const auto& c : casos) {
            const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, c.meta);
            const int e = criaEncontro(pacote, {.num = 1});
            // A new script per case, so the list compared below holds the boxes of this form
            // alone.
            MensagemScript script;
            auto& f = abre(pacote, 0, e, 1, true, true, false, false);
            // Names the case and the time in a failure, as the loop runs 12 times.
            const std::string onde = std::string(c.restam) + " " + hora.toString().toStdString();
            EXPECT_EQ(f.lblRestam->text(), QString::fromUtf8(c.restam)) << onde;
            EXPECT_EQ(f.CorRestam, c.cor) << onde;
            EXPECT_EQ(textos(script), QStringList{QString::fromUtf8(c.caixa)}) << onde;
            // Closed so that it isn't on screen for the next case; TearDown deletes it.
            f.close();
        }
    }
}

TEST_F(EncontrosForm, ReversingGivesTheProductBackOnceAndReopensTheMeeting)
{
    const int s = criaSaldo(empresa, 5);
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1), false, s);
    const int primeiro = criaEncontro(pacote, {.num = 1, .passos = 50, .efetivado = true});
    const int segundo = criaEncontro(pacote, {.num = 2, .passos = 10});
    // Effected by the real procedure, so the product is truly debited: 5 - 1 = 4. The first
    // meeting was just created with the flag set, which took nothing from the balance.
    hosted::EfetivaEncontro(db(), empresa, usuario, segundo);
    ASSERT_EQ(saldo(s), 4);
    MensagemScript script;
    auto& f = abre(pacote, primeiro, segundo, 2, false, true, true, false);
    // A second form on the same state, kept open to play the user whose screen is out of date.
    auto& antiga = abre(pacote, primeiro, segundo, 2, false, true, true, false);
    // Effected: read-only, only the reversal left.
    EXPECT_TRUE(f.cdsEncontro2.readOnly());
    EXPECT_TRUE(f.cdsTarefa2.readOnly());
    EXPECT_TRUE(f.cdsIndicadores.readOnly());
    EXPECT_TRUE(f.btnEstornar->isVisible());
    EXPECT_FALSE(f.btnEfetivar->isVisible());
    EXPECT_FALSE(f.actEditarDataMeta->isVisible());
    EXPECT_FALSE(f.actNovaTarefa->isEnabled());
    EXPECT_EQ(f.lblTotalPassos->text(), QStringLiteral("60"));

    script.limpa();
    clica(f.btnEstornar); // No
    // With no answer queued the question counts as a No, and the meeting stays effected.
    EXPECT_EQ(textos(script), QStringList{QStringLiteral("Deseja realmente estornar o encontro?")});
    EXPECT_EQ(estado(segundo), QStringLiteral("10"));
    script.responde(true);
    clica(f.btnEstornar);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Procedimento realizado com sucesso."));
    // The 10 steps of the reversed meeting leave the total: 60 - 10 = 50.
    EXPECT_EQ(f.lblTotalPassos->text(), QStringLiteral("50"));
    // Neither effected nor planned, which decides how the meeting has to be opened further down.
    EXPECT_EQ(estado(segundo), QStringLiteral("00"));
    EXPECT_EQ(saldo(s), 5);
    // Unlike effecting, reversing keeps the form open and turns the current meeting editable
    // again. The previous one stays locked.
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.vDeletar);
    EXPECT_FALSE(f.cdsEncontro2.readOnly());
    EXPECT_TRUE(f.cdsEncontro1.readOnly());
    EXPECT_TRUE(f.btnEfetivar->isVisible());
    EXPECT_FALSE(f.btnEstornar->isVisible());
    EXPECT_TRUE(f.actEditarDataMeta->isVisible());
    // The action for the target date is back on view but disabled, while new tasks are possible at
    // once.
    EXPECT_FALSE(f.actEditarDataMeta->isEnabled());
    EXPECT_TRUE(f.actNovaTarefa->isEnabled());

    // The form opened before the reversal still offers it: it credits nothing.
    script.responde(true);
    // The old screen still shows the button, so the state has to be checked again when it is
    // clicked. Without that the balance would rise to 6.
    clica(antiga.btnEstornar);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Este encontro não está efetivado: não há o que estornar."));
    EXPECT_EQ(saldo(s), 5);

    // A reversed meeting opens outside planning: saving asks to effect it.
    f.close();
    script.limpa();
    // Both flags false, matching the "00" of the row. That is why the save button asks about
    // effecting here and didn't while planning.
    auto& g = abre(pacote, primeiro, segundo, 2, false, true, false, false);
    script.responde(true);
    clica(g.btnSalvarPlanejamento);
    // mid(1) skips the deadline box of the opening.
    EXPECT_EQ(textos(script).mid(1), (QStringList{QStringLiteral("Deseja Efetivar o encontro?"),
                                                  QStringLiteral("Procedimento realizado com sucesso.")}));
    EXPECT_EQ(estado(segundo), QStringLiteral("10"));
    // Debited anew: 5 - 1 = 4, the same as after the first effecting.
    EXPECT_EQ(saldo(s), 4);
    EXPECT_FALSE(g.isVisible());
}

TEST_F(EncontrosForm, ACancelledOrClosedNewMeetingLeavesNoRowTaskOrLesson)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    const int primeiro = criaEncontro(pacote, {.num = 1, .passos = 10, .efetivado = true});
    MensagemScript script;
    auto& f = abre(pacote, primeiro, 0, 1, false, false, false, true);
    // Kept now, as the id is needed after the form has dropped the meeting.
    const int novo = f.vGEE2;
    ASSERT_GT(novo, 0);
    f.actNovaTarefa->trigger();
    f.cdsTarefa2.setValue(QStringLiteral("Tarefa"), QStringLiteral("Ligar para o cliente"));
    f.actSalvarTarefa->trigger();
    f.actNovaLicao->trigger();
    // An empty lesson is refused but stays in edit, so the text can be filled in and saved on the
    // second try.
    f.actSalvarLicao->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("A lição deve ser preenchida."));
    f.cdsLicao2.setValue(QStringLiteral("Licao"), QStringLiteral("Ouvir mais"));
    f.actSalvarLicao->trigger();
    // Task and lesson are really stored before the cancel. Without these checks the empty tables
    // below would prove nothing.
    ASSERT_EQ(tarefas(novo), QStringList{QStringLiteral("Ligar para o cliente")});
    ASSERT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroEncontroLicao where GestaoEncontroEncontroID = :e"), {{"e", novo}}), 1);

    clica(f.btnCancelar);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(estado(novo), QStringLiteral("apagado"));
    // Counted over the whole table: no other test data has tasks or lessons, so nothing may be
    // left at all.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroEncontroTarefa")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroEncontroLicao")), 0);

    // Closed by Esc: the same.
    auto& g = abre(pacote, primeiro, 0, 1, false, false, false, true);
    const int outro = g.vGEE2;
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(estado(outro), QStringLiteral("apagado"));
    // The one row left is the first meeting, so both ways of leaving removed just the new one.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroEncontro")), 1);
}

TEST_F(EncontrosForm, AnOpenScriptEditorStopsSavingEffectingAndReversing)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    const int e = criaEncontro(pacote, {.num = 1, .passos = 10, .preparar = true});
    const int efetivado = criaEncontro(pacote, {.num = 2, .passos = 10, .efetivado = true});
    MensagemScript script;
    // A plain widget in place of the editor: the form is handed a QWidget, and a visible one is
    // enough to block the buttons.
    QWidget editor;
    editor.show();
    // Two forms are needed to reach all three buttons: the plan offers saving and effecting, the
    // effected meeting offers the reversal.
    auto& f = abre(pacote, 0, e, 2, true, true, false, true);
    auto& g = abre(pacote, e, efetivado, 2, false, true, true, false);
    f.DefineEditorScript(&editor);
    g.DefineEditorScript(&editor);
    script.responde(true);
    script.responde(true);
    // All three give the same text, also the reversal. The click comes to nothing else, as the
    // states checked below are unchanged.
    for (QPushButton* b : {f.btnSalvarPlanejamento, f.btnEfetivar, g.btnEstornar}) {
        script.limpa();
        clica(b);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("É preciso fechar a tela de script antes de efetivar.")) << b->objectName().toStdString();
    }
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(estado(e), QStringLiteral("01"));
    EXPECT_EQ(estado(efetivado), QStringLiteral("10"));
    // Closing the form closes the editor too.
    f.vDeletar = true;
    f.close();
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(EncontrosForm, TheClockStampsTheServerTimeToTheSecond)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    // No start and no end, so the clock starts from its first state.
    const int e = criaEncontro(pacote, {.num = 1, .preparar = true, .inicio = semHora(), .fim = semHora()});
    MensagemScript script;
    auto& f = abre(pacote, 0, e, 1, true, true, false, true);
    EXPECT_EQ(f.btnCronometro->text(), QStringLiteral("Iníciar Encontro"));
    // The unanswered question leaves the start empty.
    clica(f.btnCronometro); // No
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja iniciar o encontro?"));
    EXPECT_TRUE(f.cdsEncontro2.value(QStringLiteral("HoraInicio")).isNull());
    // The 600 milliseconds have to be cut, not rounded: 14:30:17.6 is stored as 14:30:17.
    platform::sys::Clock::pinServer(QDateTime(QDate(2026, 3, 10), QTime(14, 30, 17, 600)));
    script.responde(true);
    clica(f.btnCronometro);
    EXPECT_EQ(f.cdsEncontro2.value(QStringLiteral("HoraInicio")).toTime(), QTime(14, 30, 17));
    EXPECT_EQ(f.btnCronometro->text(), QStringLiteral("Encerrar Encontro"));
    EXPECT_TRUE(f.Cronometrando);
    // Moved on before the second click, so that the end can't be mistaken for the start.
    platform::sys::Clock::pinServer(QDateTime(QDate(2026, 3, 10), QTime(15, 45, 10)));
    script.responde(true);
    clica(f.btnCronometro);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja encerrear o encontro?"));
    EXPECT_EQ(f.cdsEncontro2.value(QStringLiteral("HoraFim")).toTime(), QTime(15, 45, 10));
    // With both times set the button shows its first caption again.
    EXPECT_EQ(f.btnCronometro->text(), QStringLiteral("Iníciar Encontro"));
    // The field shows hours and minutes, while the data set holds the seconds, as checked above.
    EXPECT_EQ(f.edtHoraInicio2->text(), QStringLiteral("14:30"));
    clica(f.btnSalvarPlanejamento);
    // The first 8 characters are HH:mm:ss; anything the database adds behind them, such as a
    // fraction, is ignored.
    EXPECT_EQ(valor(QStringLiteral("select HoraFim from GestaoEncontroEncontro where GestaoEncontroEncontroID = :e"), {{"e", e}})
                  .toString()
                  .left(8),
              QStringLiteral("15:45:10"));
}

TEST_F(EncontrosForm, TheTargetDateIsEditedAfterAQuestion)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    const int e = criaEncontro(pacote, {.num = 1, .preparar = true});
    MensagemScript script;
    auto& f = abre(pacote, 0, e, 1, true, true, false, true);
    EXPECT_TRUE(f.edtDataMeta->isReadOnly());
    // The date is locked until this action, which swaps itself for the save action.
    f.actEditarDataMeta->trigger();
    EXPECT_FALSE(f.edtDataMeta->isReadOnly());
    EXPECT_TRUE(f.actSalvarDataMeta->isVisible());
    EXPECT_FALSE(f.actEditarDataMeta->isVisible());
    // From the first position the eight digits overwrite the date, with the field setting the
    // slashes: 15072026 reads as 15/07/2026.
    f.edtDataMeta->setCursorPosition(0);
    QTest::keyClicks(f.edtDataMeta, QStringLiteral("15072026"));
    script.limpa();
    f.actSalvarDataMeta->trigger(); // No: the date stays
    EXPECT_EQ(textos(script), QStringList{QStringLiteral("Tem certeza que deseja alterar a data meta?")});
    // Read from the database, then from the field: the No has to undo the typed date on screen as
    // well.
    EXPECT_EQ(platform::db::Database::toDate(valor(QStringLiteral("select DataMeta from GestaoEncontro where GestaoEncontroID = :p"), {{"p", pacote}})),
              QDate(2026, 6, 1));
    EXPECT_EQ(f.edtDataMeta->text(), QStringLiteral("01/06/2026"));
    EXPECT_TRUE(f.edtDataMeta->isReadOnly());

    f.actEditarDataMeta->trigger();
    f.edtDataMeta->setCursorPosition(0);
    QTest::keyClicks(f.edtDataMeta, QStringLiteral("15072026"));
    script.responde(true);
    // The save action isn't used here: the end of the edit has to ask and save by itself.
    emit f.edtDataMeta->editingFinished(); // leaving the field saves
    EXPECT_EQ(platform::db::Database::toDate(valor(QStringLiteral("select DataMeta from GestaoEncontro where GestaoEncontroID = :p"), {{"p", pacote}})),
              QDate(2026, 7, 15));
    EXPECT_TRUE(f.edtDataMeta->isReadOnly());
    EXPECT_TRUE(f.actEditarDataMeta->isVisible());
    // Recounted at once from the new date: 21 + 30 + 31 + 30 + 15 = 127 days from 10 March.
    EXPECT_EQ(f.lblRestam->text(), QStringLiteral("127 Dia(s)"));
}

TEST_F(EncontrosForm, ClosingAnEditedMeetingAsksAndARefusedSaveKeepsItOpen)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    // 95 + 5 is already the full 100, so one step more is enough for a refusal.
    const int primeiro = criaEncontro(pacote, {.num = 1, .passos = 95, .efetivado = true});
    const int segundo = criaEncontro(pacote, {.num = 2, .passos = 5});
    const int indicador = criaIndicador(pacote, QStringLiteral("Vendas +10%"), false);
    criaIndicador(pacote, QStringLiteral("Clientes novos"), true);
    MensagemScript script;
    auto& f = abre(pacote, primeiro, segundo, 2, false, true, false, false);
    // The indicators tab: numbered, and a double click ticks one, saved at once.
    auto* m = f.dbgIndicadores->dataSetModel();
    // The first column is worked out by the model: the row's position over the number of rows.
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("1/2"));
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), QStringLiteral("2/2"));
    // The grid is on the second tab, which has to be in front before its cells can be clicked.
    f.pgcResumo->setCurrentIndex(1);
    duploClique(f.dbgIndicadores, 0, 2);
    EXPECT_EQ(conta(QStringLiteral("select Feito from GestaoEncontroIndicador where GestaoEncontroIndicadorID = :i"), {{"i", indicador}}), 1);

    f.cdsEncontro2.edit();
    f.cdsEncontro2.setValue(QStringLiteral("Passos"), 6);
    script.limpa();
    // A single yes, used up by the question about saving. The later question about dropping the
    // record gets none.
    script.responde(true);
    QTest::keyClick(&f, Qt::Key_Escape);
    // The refused save is then offered to be dropped; no answer (No) keeps it on screen.
    EXPECT_EQ(textos(script), (QStringList{QStringLiteral("Deseja salvar as alterações?"),
                                           QStringLiteral("O total de passos por desenvolvimento não pode ultrapassar de 100."),
                                           QStringLiteral("O registro em edição tem valores inválidos. Descartar o registro e fechar?")}));
    EXPECT_TRUE(f.isVisible());
    // The rejected value is still there for the user to correct, not reset to 5.
    EXPECT_EQ(f.cdsEncontro2.value(QStringLiteral("Passos")).toInt(), 6);
    // "No" discards the edit and closes.
    script.limpa();
    // No answer is queued this time, so the first question already counts as No and the save isn't
    // tried.
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(conta(QStringLiteral("select Passos from GestaoEncontroEncontro where GestaoEncontroEncontroID = :e"), {{"e", segundo}}), 5);
}

TEST_F(EncontrosForm, APackageOfAnotherCompanyDoesNotOpen)
{
    const int daGemea = criaPacote(gemea, QStringLiteral("Da gêmea"), usuarioGemea, QDate(2026, 6, 1));
    MensagemScript script;
    auto& f = abre(daGemea, 0, 0, 0, true, false, false, true);
    // The constructor has refused the package, but abre() shows the form all the same.
    EXPECT_FALSE(f.vOpen);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O desenvolvimento não existe mais nesta empresa."));
    // The form leaves the screen once events are processed, so they have to run before it is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    // Counted over both companies: the refused opening inserted no meeting, though the same
    // arguments create one for a package of the user's own company.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroEncontro")), 0);
}
