// Tab "Turmas" of the training form driven offscreen: the class list with its filter,
// notice and colours, new classes, their conclusion through the completion-date dialog,
// deletion with the members, the members themselves and the locks of a concluded class,
// with the twin company's rows never in reach.
#include "FormTreinamento.h"

#include "core/Utils.h"
#include "jobs/treinamento/uTreinamentos.h"
#include "jobs/treinamento/ufraTreinamentoTurmas.h"
#include "jobs/treinamento/ufrmDataFinalizacaoTurma.h"
#include "platform/Error.h"

#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using platform::ui::MensagemScript;

namespace {

// Drives the classes tab through mouse clicks and key presses, then checks both sides of the
// outcome: what the datasets and widgets show, and what the tables hold afterwards. SetUp seeds a
// training with people in different employment states, plus a class of the twin company. Tests
// seed their extra classes straight into the database before abreTurmas opens the form, pick a row
// with selecionaTurma and press buttons with clica, since the actions work on the current row.
// Messages are answered and recorded by a MensagemScript, and the completion dialog is handled by
// a callback registered before the click that opens it. Several tests also call the routines
// directly, to prove that the rules hold without the screen's locks.
class TurmasTreinamento : public kvtest::FormTreinamentoTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the rows below are written through the database and
        // company ids it shares with this class.
        FormTreinamentoTest::SetUp();
        treinamento = criaTreinamento(empresa, QStringLiteral("Integração"));
        ana = criaPessoa(empresa, QStringLiteral("Ana"));
        periodo(empresa, ana, QDate(2020, 1, 6));
        bruno = criaPessoa(empresa, QStringLiteral("Bruno"));
        periodo(empresa, bruno, QDate(2021, 2, 1));
        caio = criaPessoa(empresa, QStringLiteral("Caio"));
        periodo(empresa, caio, QDate(2022, 3, 1));
        // Her period ended on 31/01/2024, before the tests' current date of 10/03/2026, so she has
        // been employed but must not be offered to a class.
        demitida = criaPessoa(empresa, QStringLiteral("Dalva Demitida"));
        periodo(empresa, demitida, QDate(2019, 5, 2), QDate(2024, 1, 31));
        // No period is created for Érica, which is what makes her a candidate. Her id is not kept:
        // the exact name lists compared in the participants test would fail if she turned up.
        criaPessoa(empresa, QStringLiteral("Érica Candidata"));
        const int gemeaContratada = criaPessoa(gemea, QStringLiteral("Fábio da Gêmea"));
        periodo(gemea, gemeaContratada, QDate(2020, 1, 6));
        // This class makes turmas() start at 1 in each test, and its one member lets the deletion
        // test prove that a refused call leaves the twin's rows alone.
        turmaDaGemea = criaTurma(criaTreinamento(gemea, QStringLiteral("Da Gêmea")), QStringLiteral("Turma da Gêmea"));
        membroTurma(turmaDaGemea, gemeaContratada);
    }

    // Writes the class directly, so a concluded one can exist without going through the dialog. A
    // concluded class gets the fixed date 01/02/2026 10:00, which the list later shows as
    // "01/02/2026"; an open one gets a typed null date.
    int criaTurma(int treinamentoDaTurma, const QString& titulo, bool concluida = false)
    {
        return int(db().insertReturningId(
            QStringLiteral("TreinamentoTurma"), QStringLiteral("TreinamentoTurmaID"),
            {{"TreinamentoID", treinamentoDaTurma},
             {"Titulo", titulo},
             {"DataCadastro", QDate(2026, 1, 5)},
             {"Concluido", concluida ? 1 : 0},
             {"DataConclusao", concluida ? QVariant(QDateTime(QDate(2026, 2, 1), QTime(10, 0))) : QVariant(QMetaType(QMetaType::QDateTime))}}));
    }
    // Inserts without the checks of InsereMembroTurma, which is how a test can put a member into a
    // class that is already concluded or belongs to the twin.
    void membroTurma(int turma, int pessoa)
    {
        db().execute(QStringLiteral("insert into TreinamentoTurmaColaborador (TreinamentoTurmaID, ColaboradorID) values (:t, :c)"),
                     {{"t", turma}, {"c", pessoa}});
    }
    // Counts by class id alone, without joining the class itself, so it still finds members left
    // behind after the class row has been deleted.
    int membros(int turma)
    {
        return conta(QStringLiteral("select count(*) from TreinamentoTurmaColaborador where TreinamentoTurmaID = :t"), {{"t", turma}});
    }
    // Counts the classes of both companies: the expected values include the twin's class from
    // SetUp.
    int turmas() { return conta(QStringLiteral("select count(*) from TreinamentoTurma")); }
    // The column name is spliced into the text because a column cannot be a bound parameter, so
    // pass literals only. A deleted class yields a null value, which the deletion test uses to see
    // that the row is gone.
    QVariant campoTurma(int turma, const char* campo)
    {
        return db().scalar(QStringLiteral("select %1 from TreinamentoTurma where TreinamentoTurmaID = :t").arg(QLatin1String(campo)),
                           {{"t", turma}});
    }

    // Read from the form at each call and not cached, because the access level test destroys the
    // form and opens another several times.
    TfraTreinamentoTurmas* t() const { return form->fraTurmas; }
    QStringList listaTurmas() const { return coluna(t()->cdsTurma, "Titulo"); }
    QToolButton* botao(const char* nome) const { return t()->findChild<QToolButton*>(QString::fromLatin1(nome)); }
    // The enabled check matters because a click on a disabled button does nothing and raises no
    // error, so the test would go on as if the action had run. A failed ASSERT here leaves this
    // helper, not the calling test.
    void clica(const char* nome)
    {
        QToolButton* b = botao(nome);
        ASSERT_NE(b, nullptr) << nome;
        ASSERT_TRUE(b->isEnabled()) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Classes meant to be on the list from the start must be inserted before this call.
    void abreTurmas()
    {
        abre();
        detalhes(treinamento, form->tabTurmas);
    }
    // Moves the dataset's current row, which is the class that the buttons, the title editor and
    // the participants tab then refer to.
    void selecionaTurma(int turma) { ASSERT_TRUE(t()->cdsTurma.locate(QStringLiteral("TreinamentoTurmaID"), turma)); }
    // The class is selected first because the tab refuses to open without one. The final check
    // catches such a refusal here, before the member lists are read.
    void vaiParaParticipantes(int turma)
    {
        selecionaTurma(turma);
        clicaAba(t()->pgcTurmas, t()->tabParticipantesTurma);
        ASSERT_EQ(t()->pgcTurmas->currentWidget(), t()->tabParticipantesTurma);
    }
    // Edits the title in the grid as a user would: column 1 of the current row is opened, typed
    // into and closed with Return. This ends the cell editor but does not save the class; that
    // takes a click on the save button. The events are processed so that whatever the Return key
    // queued has run before the caller looks at the result.
    void digitaTitulo(const QString& texto)
    {
        auto* g = t()->dbgTurmas;
        const QModelIndex i = g->model()->index(t()->cdsTurma.currentRow(), 1);
        g->setFocus();
        g->setCurrentIndex(i);
        g->edit(i);
        QLineEdit* editor = editorAberto(g);
        ASSERT_NE(editor, nullptr);
        kvtest::digita(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // These ids are filled again by SetUp for each test, because the framework builds a new
    // fixture object every time.
    int treinamento = 0;
    int ana = 0, bruno = 0, caio = 0, demitida = 0;
    int turmaDaGemea = 0;
};

TEST_F(TurmasTreinamento, SemTurmaNaoAbreParticipantesEMostraOAviso)
{
    abreTurmas();
    EXPECT_TRUE(abaVisivel(form->tabTurmas));
    EXPECT_TRUE(t()->lblNenhumaTurma->isVisible());
    EXPECT_EQ(t()->lblTurmasTreinamento->text(), QStringLiteral("Turmas do treinamento \"Integração\" :"));
    // With no current class the label shows "-" where the title would be.
    EXPECT_EQ(t()->lblObsTurma->text(), QStringLiteral("Observações da turma: \"-\" :"));
    // The click on the participants tab must leave the list tab current, since there is no class
    // whose members could be shown.
    clicaAba(t()->pgcTurmas, t()->tabParticipantesTurma);
    EXPECT_EQ(t()->pgcTurmas->currentWidget(), t()->tabTurmasLista);
    EXPECT_FALSE(t()->actConcluirTurma->isEnabled());
    EXPECT_FALSE(t()->actExcluirTurma->isEnabled());
    // The twin company's class exists, but not here.
    EXPECT_TRUE(listaTurmas().isEmpty());
}

TEST_F(TurmasTreinamento, NovaTurmaPedeTituloEGuardaComDataDoServidor)
{
    abreTurmas();
    // Must exist before the click whose message it is to record.
    MensagemScript script;
    clica("spdNovaTurma");
    // The notice disappears as soon as the new row is there, before anything has been saved.
    EXPECT_FALSE(t()->lblNenhumaTurma->isVisible());
    clica("spdSalvarTurma");
    ASSERT_FALSE(script.vazio());
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessario informar um titulo para a turma."));
    // Still 1, the twin's class: the refused save wrote nothing. The new row stays pending, so the
    // title can be typed into it without pressing the new button again.
    EXPECT_EQ(turmas(), 1);
    // The title takes at most 20 characters.
    digitaTitulo(QStringLiteral("Turma da manhã de segunda-feira"));
    clica("spdSalvarTurma");
    ASSERT_EQ(turmas(), 2);
    const QSqlRecord r = db().records(QStringLiteral("select TreinamentoID, Titulo, DataCadastro, Concluido, DataConclusao "
                                                     "from TreinamentoTurma where TreinamentoID = :t"),
                                      {{"t", treinamento}})
                             .first();
    // The 20 characters kept are "Turma da manhã de " (18) plus "se", the start of
    // "segunda-feira".
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("Turma da manhã de se"));
    // The registration date is not typed anywhere in the test; it comes from the tests' clock,
    // 10/03/2026.
    EXPECT_EQ(platform::db::Database::toDate(r.value(2)), QDate(2026, 3, 10));
    EXPECT_EQ(r.value(3).toInt(), 0);
    EXPECT_TRUE(r.value(4).isNull());
    EXPECT_EQ(listaTurmas(), QStringList({"Turma da manhã de se"}));
    // A null completion date is shown as " - ", not as an empty cell.
    EXPECT_EQ(coluna(t()->cdsTurma, "calcDataConclusao"), QStringList({" - "}));
    EXPECT_EQ(t()->lblObsTurma->text(), QStringLiteral("Observações da turma: \"Turma da manhã de se\" :"));
    EXPECT_TRUE(t()->actConcluirTurma->isEnabled());
}

TEST_F(TurmasTreinamento, CancelarOuFecharADataDeixaATurmaAberta)
{
    const int turma = criaTurma(treinamento, QStringLiteral("Manhã"));
    // Three ways of leaving the dialog without confirming, which must all have the same outcome.
    // The first column names the case in a failure message.
    const struct {
        const char* caso;
        std::function<void(TfrmDataFinalizacaoTurma*)> fecha;
    } casos[] = {
        {"Cancelar", [](TfrmDataFinalizacaoTurma* d) { QTest::mouseClick(d->btnCancelar, Qt::LeftButton); }},
        {"botão de fechar", [](TfrmDataFinalizacaoTurma* d) { d->close(); }},
        {"Esc", [](TfrmDataFinalizacaoTurma* d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    abreTurmas();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        selecionaTurma(turma);
        // A new script for each pass, so that the count of one message below refers to this pass
        // alone. The queued "yes" gets past the question and on to the dialog.
        MensagemScript script;
        script.responde(true);
        // Registered before the click because the dialog opens and is closed while clica is still
        // running.
        quandoAbrir<TfrmDataFinalizacaoTurma>([&](TfrmDataFinalizacaoTurma* d) {
            EXPECT_TRUE(d->windowTitle().isEmpty());
            c.fecha(d);
        });
        clica("spdConcluirTurma");
        EXPECT_TRUE(abriu);
        // One message means that the question was asked and no success notice followed.
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.mostradas().first().texto,
                  QStringLiteral("Ao concluir uma turma você não poderá mais realizar nenhuma alteração na mesma.\r\r"
                                 "Deseja mesmo concluir essa turma?"));
        EXPECT_EQ(campoTurma(turma, "Concluido").toInt(), 0);
        EXPECT_TRUE(campoTurma(turma, "DataConclusao").isNull());
        // The dataset must not be left in edit mode either, or a later save could still write the
        // abandoned conclusion.
        EXPECT_FALSE(t()->cdsTurma.isEditing());
        EXPECT_FALSE(t()->TurmaConcluida());
    }
    // "Não" to the question opens no dialog.
    MensagemScript script;
    // The flag was true after the loop, so the check below depends on this call clearing it. The
    // callback is empty because no dialog is expected.
    quandoAbrir<TfrmDataFinalizacaoTurma>([](TfrmDataFinalizacaoTurma*) {});
    clica("spdConcluirTurma");
    // The watch for a dialog runs now, none being open.
    QCoreApplication::processEvents();
    EXPECT_FALSE(abriu);
    EXPECT_EQ(campoTurma(turma, "Concluido").toInt(), 0);
}

TEST_F(TurmasTreinamento, ConcluirGuardaADataEscolhidaComAHora)
{
    const int turma = criaTurma(treinamento, QStringLiteral("Manhã"));
    abreTurmas();
    selecionaTurma(turma);
    MensagemScript script;
    script.responde(true);
    quandoAbrir<TfrmDataFinalizacaoTurma>([](TfrmDataFinalizacaoTurma* d) {
        // The dialog proposes the current date and time of the tests' clock.
        EXPECT_EQ(d->dtpDataConclusao->dateTime(), QDateTime(QDate(2026, 3, 10), QTime(14, 30)));
        // Changing the date of the editor keeps its time, so 06/03/2026 is stored together with
        // the proposed 14:30. The list shows the day alone.
        d->dtpDataConclusao->setDate(QDate(2026, 3, 6));
        QTest::mouseClick(d->btnConfirmar, Qt::LeftButton);
    });
    clica("spdConcluirTurma");
    EXPECT_TRUE(abriu);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Turma concluida com sucesso."));
    EXPECT_EQ(campoTurma(turma, "Concluido").toInt(), 1);
    EXPECT_EQ(platform::db::Database::toDateTime(campoTurma(turma, "DataConclusao")), QDateTime(QDate(2026, 3, 6), QTime(14, 30)));
    EXPECT_EQ(coluna(t()->cdsTurma, "calcDataConclusao"), QStringList({"06/03/2026"}));
    EXPECT_FALSE(t()->actConcluirTurma->isEnabled());
}

TEST_F(TurmasTreinamento, AbertasEConcluidasNuncaMostramAMesmaTurmaECores)
{
    const int aberta = criaTurma(treinamento, QStringLiteral("Aberta"));
    criaTurma(treinamento, QStringLiteral("Concluída"), true);
    // Same company but another training, so it is the restriction to the current training that
    // must keep this class out, even under the option for all classes.
    criaTurma(criaTreinamento(empresa, QStringLiteral("Outro")), QStringLiteral("De outro treinamento"));
    abreTurmas();
    // The option for all classes comes last on purpose: the colour and date checks after the loop
    // need both rows, the open class in row 0 and the concluded one in row 1.
    const struct {
        QRadioButton* opcao;
        QStringList esperado;
    } casos[] = {
        {t()->rbTurmasAbertas, {"Aberta"}},
        {t()->rbTurmasConcluidas, {"Concluída"}},
        {t()->rbTodasTurmas, {"Aberta", "Concluída"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.opcao->text().toStdString());
        QTest::mouseClick(c.opcao, Qt::LeftButton);
        EXPECT_EQ(listaTurmas(), c.esperado);
    }
    const auto* m = t()->dbgTurmas->model();
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Data do Cadastro"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Data da Conclusão"));
    // Open and concluded classes are told apart by background colour, blue for row 0 and red for
    // row 1.
    EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(0x66, 0x99, 0xFF));
    EXPECT_EQ(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xFA, 0x78, 0x83));
    EXPECT_EQ(coluna(t()->cdsTurma, "calcDataConclusao"), QStringList({" - ", "01/02/2026"}));
    selecionaTurma(aberta);
    EXPECT_TRUE(t()->actConcluirTurma->isEnabled());
}

TEST_F(TurmasTreinamento, ExcluirPerguntaQuantosParticipantesELevaOsMembros)
{
    const int cheia = criaTurma(treinamento, QStringLiteral("Cheia"));
    for (int p : {ana, bruno, caio})
        membroTurma(cheia, p);
    const int vazia = criaTurma(treinamento, QStringLiteral("Vazia"));
    const int concluida = criaTurma(treinamento, QStringLiteral("Concluída"), true);
    membroTurma(concluida, ana);
    abreTurmas();

    MensagemScript script;
    selecionaTurma(cheia);
    clica("spdExcluirTurma");
    // No answer is queued for this first attempt, which counts as a "no": the question appears
    // once and the three members stay.
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Deseja mesmo excluir essa turma?\r\rEssa turma possui 3 colaboradores participantes."));
    EXPECT_EQ(membros(cheia), 3);
    script.responde(true);
    clica("spdExcluirTurma");
    // The members go together with the class, and the question has told the user how many they
    // are.
    EXPECT_EQ(membros(cheia), 0);
    EXPECT_TRUE(campoTurma(cheia, "TreinamentoTurmaID").isNull());

    selecionaTurma(vazia);
    script.limpa();
    clica("spdExcluirTurma");
    // Without members the sentence about participants is left out. No "yes" is queued here, so the
    // class survives, as the final list shows.
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Deseja mesmo excluir essa turma?"));

    selecionaTurma(concluida);
    script.limpa();
    // A "yes" is ready, so the class is not being spared by a declined question: the last message
    // is the refusal itself.
    script.responde(true);
    clica("spdExcluirTurma");
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não é possivel excluir uma turma concluida."));
    EXPECT_EQ(membros(concluida), 1);
    EXPECT_EQ(listaTurmas(), QStringList({"Concluída", "Vazia"}));
    // Another company's class is beyond reach of the routine itself.
    EXPECT_THROW(treinamento::ExcluiTurma(m_dm->sqlConnMSSQL(), empresa, turmaDaGemea), platform::Error);
    EXPECT_EQ(membros(turmaDaGemea), 1);
}

TEST_F(TurmasTreinamento, SoAdmitidosDaEmpresaEntramEComoSaem)
{
    const int turma = criaTurma(treinamento, QStringLiteral("Manhã"));
    membroTurma(turma, caio);
    abreTurmas();
    vaiParaParticipantes(turma);
    // Those missing from the list are Caio, already in the class, Dalva, dismissed, Érica, with no
    // period, and Fábio, of the twin company.
    EXPECT_EQ(coluna(t()->cdsDisponiveis, "Nome"), QStringList({"Ana", "Bruno"}));
    EXPECT_EQ(coluna(t()->cdsTurmaColaborador, "Nome"), QStringList({"Caio"}));
    // The add button takes the current row of this list, so the person has to be located first.
    // Removing works in the same way on the members' list.
    ASSERT_TRUE(t()->cdsDisponiveis.locate(QStringLiteral("Nome"), QStringLiteral("Bruno")));
    clica("spdAdicionarColaboradorTurma");
    EXPECT_EQ(membros(turma), 2);
    EXPECT_EQ(coluna(t()->cdsDisponiveis, "Nome"), QStringList({"Ana"}));
    EXPECT_EQ(coluna(t()->cdsTurmaColaborador, "Nome"), QStringList({"Bruno", "Caio"}));
    ASSERT_TRUE(t()->cdsTurmaColaborador.locate(QStringLiteral("Nome"), QStringLiteral("Caio")));
    clica("spdRemoverColaboradorTurma");
    EXPECT_EQ(coluna(t()->cdsTurmaColaborador, "Nome"), QStringList({"Bruno"}));
    // A removed member returns to the available people at once, in name order.
    EXPECT_EQ(coluna(t()->cdsDisponiveis, "Nome"), QStringList({"Ana", "Caio"}));
    // The routine refuses who the list never offers: dismissed, candidates, another company.
    for (int pessoa : {demitida, criaPessoa(empresa, QStringLiteral("Gil Candidato"))})
        EXPECT_THROW(treinamento::InsereMembroTurma(m_dm->sqlConnMSSQL(), empresa, turma, pessoa), platform::Error);
    // The reverse mix: the person belongs to the company but the class is the twin's.
    EXPECT_THROW(treinamento::InsereMembroTurma(m_dm->sqlConnMSSQL(), empresa, turmaDaGemea, ana), platform::Error);
    // Bruno is still the one member, so the refused calls wrote nothing. The next click can
    // therefore remove him without locating a row.
    EXPECT_EQ(membros(turma), 1);
    // The members' list empties to its notice.
    clica("spdRemoverColaboradorTurma");
    EXPECT_TRUE(t()->findChild<QLabel*>(QStringLiteral("lblNenhumMembroTurma"))->isVisible());
}

TEST_F(TurmasTreinamento, TurmaConcluidaTravaMembrosTituloEExclusao)
{
    const int turma = criaTurma(treinamento, QStringLiteral("Feita"), true);
    membroTurma(turma, ana);
    abreTurmas();
    selecionaTurma(turma);
    EXPECT_FALSE(t()->actConcluirTurma->isEnabled());
    EXPECT_TRUE(t()->dbmObsTurma->isReadOnly());
    // The helper requires a cell editor to open even here. The lock shows afterwards: the dataset
    // does not enter edit mode and the stored title stays "Feita".
    digitaTitulo(QStringLiteral("Outra"));
    EXPECT_FALSE(t()->cdsTurma.isEditing());
    vaiParaParticipantes(turma);
    EXPECT_FALSE(t()->actAdicionarColaboradorTurma->isEnabled());
    EXPECT_FALSE(t()->actRemoverColaboradorTurma->isEnabled());
    EXPECT_EQ(campoTurma(turma, "Titulo").toString(), QStringLiteral("Feita"));
    auto& base = m_dm->sqlConnMSSQL();
    // The routines are called directly, past the disabled buttons, to show that they refuse a
    // concluded class on their own account.
    EXPECT_THROW(treinamento::InsereMembroTurma(base, empresa, turma, bruno), platform::Error);
    EXPECT_THROW(treinamento::RemoveMembroTurma(base, empresa, turma, ana), platform::Error);
    EXPECT_THROW(treinamento::ExcluiTurma(base, empresa, turma), platform::Error);
    EXPECT_EQ(membros(turma), 1);
}

TEST_F(TurmasTreinamento, NiveisDeAcessoDoTreinamentoValemParaAsTurmas)
{
    const int turma = criaTurma(treinamento, QStringLiteral("Manhã"));
    // Each level keeps what the one below allows: 2 adds creating, 3 adds concluding and changing
    // members, 4 adds deleting.
    const struct {
        int nivel;
        bool nova, exclui, conclui, membros;
    } casos[] = {
        {1, false, false, false, false},
        {2, true, false, false, false},
        {3, true, false, true, true},
        {4, true, true, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nivel);
        // Each pass creates its own group holding one access item, so the levels do not overwrite
        // one another.
        const int grupo = int(db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                                     {{"EmpresaID", empresa}, {"Grupo", QStringLiteral("Nível %1").arg(c.nivel)}}));
        db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, 1077, :n)"),
                     {{"g", grupo}, {"n", c.nivel}});
        // Set before the form opens, so that the form is opened under this pass's group.
        m_dm->GrupoAcessoID = grupo;
        abreTurmas();
        selecionaTurma(turma);
        EXPECT_EQ(t()->actNovaTurma->isVisible(), c.nova);
        EXPECT_EQ(t()->actExcluirTurma->isVisible(), c.exclui);
        EXPECT_EQ(t()->actConcluirTurma->isVisible(), c.conclui);
        EXPECT_EQ(t()->actAdicionarColaboradorTurma->isVisible(), c.membros);
        EXPECT_EQ(t()->actRemoverColaboradorTurma->isVisible(), c.membros);
        // Level 1 is the one that makes the class list itself read-only; from level 2 on the
        // dataset accepts changes, and the buttons make the difference.
        EXPECT_EQ(t()->cdsTurma.readOnly(), c.nivel == 1);
        // The form is destroyed at the end of the pass so that the next one starts from a form
        // opened under its own group.
        delete form.data();
    }
}

} // namespace
