// "Renovação de Treinamentos" driven offscreen: the course records of the trainings with a
// validity with their status, colours and filters, the moves between the lists, and
// "&Renovar" (all or none, an emptied date refused, the training form's access level).
#include "Treinamentos.h"

#include "core/uRegistro.h"
#include "jobs/RegistroCargos.h"
#include "jobs/treinamento/ufrmRenovarTreinamento.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::ui::MensagemScript;

namespace {

// Fixture with two trainings that have a validity, one without, and a twin company's training of
// the same name. Each test opens the real dialog through abre and drives it with mouse and
// keyboard. Results are read from its two datasets with esquerda and direita, and from the stored
// date with renovacao. The expected texts rest on the pinned clock standing at 10 March 2026.
class RenovacaoTreinamento : public kvtest::TreinamentoTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines below already use its companies and its
        // database.
        TreinamentoTest::SetUp();
        nr10 = criaTreinamento(empresa, QStringLiteral("NR-10"), 1, QStringLiteral("A"));
        nr35 = criaTreinamento(empresa, QStringLiteral("NR-35"), 6, QStringLiteral("M"));
        // Integração has no validity and the next training belongs to the twin company. Both get
        // course records below, so a list that forgot either condition would show more than the
        // five expected rows.
        const int integracao = criaTreinamento(empresa, QStringLiteral("Integração"));
        const int daGemea = criaTreinamento(gemea, QStringLiteral("NR-10"), 1, QStringLiteral("A"));
        ana = criaPessoa(empresa, QStringLiteral("Ana"));
        periodo(empresa, ana, QDate(2020, 1, 6));
        bia = criaPessoa(empresa, QStringLiteral("Bia"));
        // Bia's period has ended and Caio is given none at all, yet both are expected in the list:
        // the screen does not demand a current period.
        periodo(empresa, bia, QDate(2019, 5, 2), QDate(2024, 1, 31));
        caio = criaPessoa(empresa, QStringLiteral("Caio"));
        const int outra = criaPessoa(gemea, QStringLiteral("Olga da Gêmea"));
        // The dates are those of the last renewal, and the status counts from that date plus the
        // validity. NR-10 lasts 1 year, so 10 March 2025 falls due on 10 March 2026. NR-35 lasts 6
        // months, so 20 September 2025 falls due on 20 March 2026, ten days after the pinned day.
        cursoComTitulo(nr10, ana, QDate(2025, 3, 10), "NR-10");  // due today
        cursoComTitulo(nr10, bia, QDate(2025, 3, 11), "NR-10");  // due tomorrow
        cursoComTitulo(nr35, ana, QDate(2025, 9, 20), "NR-35");  // ten days ahead
        cursoComTitulo(nr35, bia, QDate(2025, 1, 1), "NR-35");   // long due
        cursoComTitulo(nr35, caio, QDate(), "NR-35");            // never renewed
        cursoComTitulo(integracao, ana, QDate(2025, 1, 1), "Integração");
        cursoComTitulo(daGemea, outra, QDate(2025, 1, 1), "NR-10");
    }
    void TearDown() override
    {
        // The form goes before the base fixture is taken down, so it never outlives what it was
        // built on. A test that opened no form, or already deleted it, leaves the pointer null and
        // the delete does nothing.
        delete form.data();
        TreinamentoTest::TearDown();
    }

    // Adds the course record and then sets its title with an update keyed by training and person.
    // That pair must be unique within a test, otherwise the update would retitle several records
    // at once.
    void cursoComTitulo(int t, int pessoa, const QDate& renovacao, const char* titulo)
    {
        curso(t, pessoa, renovacao);
        db().execute(QStringLiteral("update ColaboradorCursos set Titulo = :ti where TreinamentoID = :t and ColaboradorID = :c"),
                     {{"ti", QString::fromUtf8(titulo)}, {"t", t}, {"c", pessoa}});
    }
    // Reads the stored date straight from the table, past the form's datasets, so a test can tell
    // what was really saved from what is only on the screen.
    QDate renovacao(int t, int pessoa)
    {
        return platform::db::Database::toDate(
            db().scalar(QStringLiteral("select DataRenovacao from ColaboradorCursos where TreinamentoID = :t and ColaboradorID = :c"),
                        {{"t", t}, {"c", pessoa}}));
    }
    // The ASSERT macros need a function returning void, and a failure leaves only this helper.
    // Waiting for the window to be exposed matters because later steps check visibility and send
    // real mouse events.
    void abre()
    {
        form = new TfrmRenovarTreinamento(nullptr);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // Flattens a dataset into one line per record, fields joined by a bar, so a whole list is
    // compared in content and order at once. It takes the display text, so calculated and
    // formatted values are checked as the user reads them; an empty date leaves nothing after the
    // last bar.
    static QStringList linhas(const platform::db::DataSet& ds, const QStringList& campos)
    {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r) {
            QStringList partes;
            for (const QString& c : campos)
                partes << ds.displayText(r, ds.fieldIndex(c));
            out << partes.join(QStringLiteral(" | "));
        }
        return out;
    }
    QStringList esquerda() const { return linhas(form->cdsCursos, {"Titulo", "Nome", "Validade"}); }
    QStringList direita() const { return linhas(form->cdsRenovacao, {"Titulo", "Nome", "DataRenovacaoNova"}); }
    // Makes the matching record current, which is the one "Adicionar" then moves. The title alone
    // would not do, since several people share a course.
    void selecionaEsquerda(const QString& titulo, const QString& nome)
    {
        ASSERT_TRUE(form->cdsCursos.locate({QStringLiteral("Titulo"), QStringLiteral("Nome")}, {titulo, nome}));
    }
    // Visibility and enabled state are asserted first because a disabled button ignores a click,
    // and the test would then fail later at a spot that explains nothing.
    void clica(QPushButton* b)
    {
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types into a renewal row's date as a user does.
    void digitaData(int linha, const QString& digitos)
    {
        auto* g = form->dbgRenovacao;
        const QModelIndex i = g->model()->index(linha, 2);
        g->setFocus();
        g->setCurrentIndex(i);
        g->edit(i);
        QLineEdit* editor = nullptr;
        // The view creates its cell editor as a child of the viewport, so the visible line edit
        // found there is the one just opened.
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        // After the old text is deleted the cursor goes back to the start, so the digits fill the
        // date from the day on. Only digits are typed: 01022026 ends up as 01/02/2026.
        editor->setCursorPosition(0);
        QTest::keyClicks(editor, digitos);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's standard item delegates queue the commit on Return instead of doing it within the
        // key press. The pending events must run before the dataset is read.
        QCoreApplication::processEvents();
    }

    int nr10 = 0, nr35 = 0;
    int ana = 0, bia = 0, caio = 0;
    // A QPointer turns null when the form is destroyed, so tests may delete the form themselves to
    // reopen it and TearDown still works.
    QPointer<TfrmRenovarTreinamento> form;
};

TEST_F(RenovacaoTreinamento, OComandoDoMenuAbreATela)
{
    RegistraCargos();
    const FormularioRegistrado* r = FormularioDoComando(QStringLiteral("actRenovarTreinamentos"));
    ASSERT_TRUE(r && r->fabrica);
    // The form is created without a parent, so the unique_ptr is its sole owner and destroys it at
    // the end of the test.
    std::unique_ptr<QDialog> f(r->fabrica(nullptr));
    ASSERT_TRUE(qobject_cast<TfrmRenovarTreinamento*>(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Renovação de Treinamentos"));
}

TEST_F(RenovacaoTreinamento, ListaComStatusCoresEFiltros)
{
    abre();
    EXPECT_EQ(esquerda(), QStringList({"NR-10 | Ana | Vencido", "NR-10 | Bia | Valido por 1 dia", "NR-35 | Ana | Valido por 10 dias",
                                       "NR-35 | Bia | Vencido", "NR-35 | Caio | Vencido"}));
    const auto* m = form->dbgCursos->model();
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Validade"));
    EXPECT_EQ(m->data(m->index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(0xFA, 0x78, 0x83));
    EXPECT_EQ(m->data(m->index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(0x33, 0xFF, 0x99));
    QStringList cursos;
    for (int i = 0; i < form->cbCurso->count(); ++i)
        cursos << form->cbCurso->itemText(i);
    EXPECT_EQ(cursos, QStringList({"Todos", "NR-10", "NR-35"}));
    EXPECT_TRUE(form->lblNenhumAdicionado->isVisible());
    EXPECT_FALSE(form->lblNenhumColaborador->isVisible());

    // Due today and never renewed: only under "Todos".
    QTest::mouseClick(form->rbVencidos, Qt::LeftButton);
    EXPECT_EQ(esquerda(), QStringList({"NR-35 | Bia | Vencido"}));
    QTest::mouseClick(form->rbVencendo, Qt::LeftButton);
    EXPECT_EQ(esquerda(), QStringList({"NR-10 | Bia | Valido por 1 dia", "NR-35 | Ana | Valido por 10 dias"}));
    form->cbCurso->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the test emits it by hand to set off the filter.
    emit form->cbCurso->activated(2);
    EXPECT_EQ(esquerda(), QStringList({"NR-35 | Ana | Valido por 10 dias"}));
    QTest::mouseClick(form->rbTodos, Qt::LeftButton);
    // The course box still stands at NR-35 here, yet the button is disabled: the chosen course
    // does not count as something to clear.
    EXPECT_FALSE(form->btnLimparFiltro->isEnabled());
    // The search ignores case, as "BI" finds Bia, and it adds to the course filter: her NR-10
    // record stays hidden.
    QTest::keyClicks(form->edtBuscar, QStringLiteral("BI"));
    EXPECT_EQ(esquerda(), QStringList({"NR-35 | Bia | Vencido"}));
    EXPECT_TRUE(form->btnLimparFiltro->isEnabled());
    QTest::keyClicks(form->edtBuscar, QStringLiteral("x"));
    EXPECT_TRUE(esquerda().isEmpty());
    EXPECT_TRUE(form->lblNenhumColaborador->isVisible());
    EXPECT_FALSE(form->btnAdicionar->isEnabled());
    clica(form->btnLimparFiltro);
    EXPECT_TRUE(form->edtBuscar->text().isEmpty());
    EXPECT_FALSE(form->btnLimparFiltro->isEnabled());
    // Clearing empties the search text but keeps the course, so the three NR-35 records come back
    // and not all five.
    EXPECT_EQ(esquerda().size(), 3);
}

TEST_F(RenovacaoTreinamento, MoverEntreAsListas)
{
    abre();
    EXPECT_FALSE(form->btnRemover->isEnabled());
    selecionaEsquerda(QStringLiteral("NR-35"), QStringLiteral("Caio"));
    clica(form->btnAdicionar);
    EXPECT_EQ(direita(), QStringList({"NR-35 | Caio | 10/03/2026"}));
    EXPECT_EQ(esquerda().size(), 4);
    EXPECT_FALSE(form->lblNenhumAdicionado->isVisible());
    // A double click sends and takes back too.
    selecionaEsquerda(QStringLiteral("NR-10"), QStringLiteral("Ana"));
    // visualRect answers in viewport coordinates, so the clicks below go to the viewport and not
    // to the grid itself.
    const QPoint ponto = form->dbgCursos->visualRect(form->dbgCursos->model()->index(form->cdsCursos.currentRow(), 0)).center();
    QTest::mouseClick(form->dbgCursos->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(form->dbgCursos->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(direita(), QStringList({"NR-35 | Caio | 10/03/2026", "NR-10 | Ana | 10/03/2026"}));
    // "Remover" acts on the current record, so Caio's row is made current first. The right list
    // keeps the order of arrival, which puts him at row 0.
    form->cdsRenovacao.moveToRow(0);
    clica(form->btnRemover);
    EXPECT_EQ(direita(), QStringList({"NR-10 | Ana | 10/03/2026"}));
    EXPECT_EQ(esquerda().size(), 4);
    EXPECT_TRUE(form->cdsCursos.locate({QStringLiteral("Titulo"), QStringLiteral("Nome")}, {QStringLiteral("NR-35"), QStringLiteral("Caio")}));
    // "Todos" of the filtered list only, from the first.
    QTest::mouseClick(form->rbVencendo, Qt::LeftButton);
    clica(form->btnAdicionarTodos);
    EXPECT_EQ(direita(), QStringList({"NR-10 | Ana | 10/03/2026", "NR-10 | Bia | 10/03/2026", "NR-35 | Ana | 10/03/2026"}));
    EXPECT_TRUE(esquerda().isEmpty());
    EXPECT_FALSE(form->btnAdicionarTodos->isEnabled());
    QTest::mouseClick(form->rbTodos, Qt::LeftButton);
    // Two of the five records were outside the "Vencendo" filter and not moved: Bia's and Caio's
    // NR-35. They show that adding all took only what was listed.
    EXPECT_EQ(esquerda().size(), 2);
    clica(form->btnRemoverTodos);
    EXPECT_TRUE(direita().isEmpty());
    EXPECT_EQ(esquerda().size(), 5);
    EXPECT_FALSE(form->btnRemoverTodos->isEnabled());
    // Nothing reached the database.
    EXPECT_EQ(renovacao(nr10, ana), QDate(2025, 3, 10));
}

TEST_F(RenovacaoTreinamento, RenovarGravaTodosEMoveOVencimento)
{
    abre();
    MensagemScript script;
    clica(form->btnRenovar);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário adicionar um colaborador a lista de renovação."));
    selecionaEsquerda(QStringLiteral("NR-35"), QStringLiteral("Caio"));
    clica(form->btnAdicionar);
    selecionaEsquerda(QStringLiteral("NR-10"), QStringLiteral("Ana"));
    clica(form->btnAdicionar);
    // A date in the past is accepted.
    digitaData(0, QStringLiteral("01022026"));
    EXPECT_EQ(direita(), QStringList({"NR-35 | Caio | 01/02/2026", "NR-10 | Ana | 10/03/2026"}));
    script.limpa();
    clica(form->btnRenovar);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Lista renovada com sucesso!"));
    // Accepting hides the dialog without destroying it, so its result can still be read here.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(renovacao(nr35, caio), QDate(2026, 2, 1));
    EXPECT_EQ(renovacao(nr10, ana), QDate(2026, 3, 10));
    EXPECT_EQ(renovacao(nr10, bia), QDate(2025, 3, 11));
    delete form.data();
    // A new form reads the database again, so the list below shows what was saved and not what the
    // first form held in memory.
    abre();
    // Ana's NR-10 renewed on 10 March 2026 runs to 10 March 2027, 365 days away. Caio's NR-35
    // renewed on 1 February 2026 runs six months to 1 August, 144 days from the pinned day.
    EXPECT_EQ(esquerda(), QStringList({"NR-10 | Ana | Valido por 365 dias", "NR-10 | Bia | Valido por 1 dia", "NR-35 | Ana | Valido por 10 dias",
                                       "NR-35 | Bia | Vencido", "NR-35 | Caio | Valido por 144 dias"}));
}

TEST_F(RenovacaoTreinamento, DataApagadaOuFalhaNaoRenovaNinguem)
{
    abre();
    selecionaEsquerda(QStringLiteral("NR-10"), QStringLiteral("Ana"));
    clica(form->btnAdicionar);
    selecionaEsquerda(QStringLiteral("NR-35"), QStringLiteral("Bia"));
    clica(form->btnAdicionar);
    // The cell takes whole dates only: an empty or partial one is never stored from it.
    digitaData(1, QStringLiteral("0503"));
    EXPECT_EQ(direita(), QStringList({"NR-10 | Ana | 10/03/2026", "NR-35 | Bia | 10/03/2026"}));
    // A row without a date (as the routine may be handed one) renews nobody.
    form->cdsRenovacao.setInternalValue(1, form->cdsRenovacao.fieldIndex(QStringLiteral("DataRenovacaoNova")), QVariant());
    EXPECT_EQ(direita(), QStringList({"NR-10 | Ana | 10/03/2026", "NR-35 | Bia | "}));
    MensagemScript script;
    clica(form->btnRenovar);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar a data da renovação do colaborador \"Bia\"."));
    // The refused row becomes the current one, so the user lands on the person named in the
    // message.
    EXPECT_EQ(form->cdsRenovacao.currentRow(), 1);
    EXPECT_TRUE(form->isVisible());
    // Ana comes first in the list with a good date, and even so her record is untouched: one bad
    // row holds back the whole list.
    EXPECT_EQ(renovacao(nr10, ana), QDate(2025, 3, 10));

    // A refusal of the database: nobody renewed, the list as it was, the screen open.
    digitaData(1, QStringLiteral("05032026"));
    // Only Bia's update is made to fail. Ana's would succeed by itself, so her unchanged date
    // below shows that both share one transaction.
    falhaAoGravar(QStringLiteral("ColaboradorCursos"), QStringLiteral("UPDATE"), QStringLiteral("NEW.ColaboradorID = %1").arg(bia));
    script.limpa();
    clica(form->btnRenovar);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_NE(script.ultima().texto, QStringLiteral("Lista renovada com sucesso!"));
    EXPECT_EQ(renovacao(nr10, ana), QDate(2025, 3, 10));
    EXPECT_EQ(renovacao(nr35, bia), QDate(2025, 1, 1));
    EXPECT_EQ(direita(), QStringList({"NR-10 | Ana | 10/03/2026", "NR-35 | Bia | 05/03/2026"}));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(RenovacaoTreinamento, SoQuemAlteraTreinamentosRenova)
{
    const struct {
        int nivel; // -1: the group has no item of the training form
        bool renova;
    } casos[] = {{-1, true}, {1, false}, {2, false}, {3, true}, {4, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nivel);
        const int grupo = int(db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                                     {{"EmpresaID", empresa}, {"Grupo", QStringLiteral("Nível %1").arg(c.nivel)}}));
        if (c.nivel >= 0)
            db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, 1077, :n)"),
                         {{"g", grupo}, {"n", c.nivel}});
        // The group is set before the form is opened, and each pass builds a new form, so every
        // level is judged from a fresh start.
        m_dm->GrupoAcessoID = grupo;
        abre();
        EXPECT_EQ(form->btnRenovar->isVisible(), c.renova);
        EXPECT_EQ(form->PodeRenovar(), c.renova);
        // The lists are there to read whatever the level.
        EXPECT_EQ(esquerda().size(), 5);
        delete form.data();
    }
}

} // namespace

// The form is neither reloaded nor given events between the checks. The new texts can come only
// from the status being worked out against the clock when it is read, not kept from the moment of
// loading.
TEST_F(RenovacaoTreinamento, OStatusSegueORelogioComATelaAberta)
{
    abre();
    ASSERT_EQ(esquerda(), QStringList({"NR-10 | Ana | Vencido", "NR-10 | Bia | Valido por 1 dia", "NR-35 | Ana | Valido por 10 dias",
                                       "NR-35 | Bia | Vencido", "NR-35 | Caio | Vencido"}));
    // The due date's midnight itself: not yet due, no day left.
    platform::sys::Clock::pinLocal(QDateTime(pinnedNow().date().addDays(1), QTime(0, 0)));
    EXPECT_EQ(esquerda(), QStringList({"NR-10 | Ana | Vencido", "NR-10 | Bia | Valido por 0 dias", "NR-35 | Ana | Valido por 9 dias",
                                       "NR-35 | Bia | Vencido", "NR-35 | Caio | Vencido"}));
    // Later that day it is due.
    platform::sys::Clock::pinLocal(QDateTime(pinnedNow().date().addDays(1), QTime(0, 1)));
    EXPECT_EQ(esquerda(), QStringList({"NR-10 | Ana | Vencido", "NR-10 | Bia | Vencido", "NR-35 | Ana | Valido por 9 dias",
                                       "NR-35 | Bia | Vencido", "NR-35 | Caio | Vencido"}));
}
