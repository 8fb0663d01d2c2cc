// The admission and termination dialog for real on the offscreen platform: hiring with the
// 30/30 option and the vacation periods, the trial-row rules, the career-plan questions,
// the termination with its type, the teams question and the termination payslip's cost,
// the vacation-count start question, an injected failure, a period with adjustments, and
// the employee record's commands that open it (with the salary advance written back).
#include "AdmissaoTest.h"
#include "support/Interacao.h"
#include "support/AcessoLogin.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "employees/admissao/ufrmAdmissaoRescisao.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "employees/admissao/ufrmTipoDemissao.h"
#include "hosted/prcAtualizaFeriasEmpresa.h"
#include "personnel/RegistroPessoal.h"
#include "personnel/folha/udmFolhaPagamento.h"
#include "personnel/folha/ufrmFolhaPagamento.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using kvtest::AdmissaoTest;
using kvtest::Dinheiro;
using platform::Money;
using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// Finds a descendant by its object name and type. A miss is recorded as a non-fatal failure that
// prints the name, and null comes back, so the test goes on. `clica` checks for that null; a
// caller that uses the pointer directly relies on the name and type being right.
template <class T>
T* filho(QWidget* w, const char* nome)
{
    // findChild searches the whole tree under `w`, not just its direct children, so the tests
    // needn't know which panel or tab holds a control. A null `w` counts as a miss instead of
    // being dereferenced.
    T* c = w ? w->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
    EXPECT_TRUE(c) << nome;
    return c;
}

// Goes through QAbstractButton, so the same helper serves push buttons, tool buttons, radio
// buttons and check boxes. Qt ignores click() on a disabled button: such a click changes nothing
// and reports nothing here, so a test that depends on it has to check the effect. On a check box
// it toggles, so the starting state matters.
void clica(QWidget* w, const char* nome)
{
    if (auto* b = filho<QAbstractButton>(w, nome))
        b->click();
}

// Typed as a user types: over what the edit shows, so masks and validators act.
void digitaNoCampo(QWidget* w, const char* nome, const QString& texto)
{
    // The text goes in without separators for dates ("05012026"), and the tests then expect the
    // masked form "05/01/2026" back.
    kvtest::digita(filho<QLineEdit>(w, nome), texto);
}

// Reads a label or an edit by name. The label is looked up with findChild rather than `filho`,
// because not being a label is normal here and must not count as a failure; only when neither kind
// exists does the second lookup report the name.
QString texto(QWidget* w, const char* nome)
{
    if (auto* l = w->findChild<QLabel*>(QString::fromLatin1(nome)))
        return l->text();
    return filho<QLineEdit>(w, nome)->text();
}

// Runs `passo` on the modal window that opens next.
void quandoAbrirModal(std::function<void(QWidget*)> passo, bool* rodou = nullptr)
{
    // The zero timer fires the next time an event loop runs. Calling this before the click that
    // opens a modal window means that the loop is the window's own, and the step runs while the
    // click is still blocked. Called after the click it would come too late. `passo` is copied,
    // but whatever it captures by reference has to live until then.
    QTimer::singleShot(0, qApp, [passo, rodou] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failed ASSERT leaves only this lambda, not the test. `rodou` then stays false, which
        // is how the caller learns that the step never ran and can stop.
        ASSERT_NE(modal, nullptr);
        passo(modal);
        if (rodou)
            *rodou = true;
    });
}

// The termination type picker: ticks `botao` (none: nullptr) and confirms.
void escolheTipo(const char* botao)
{
    // Has to be scheduled before the click on "btnSalvar", since that click opens the picker and
    // doesn't return until it is answered. With nullptr the picker is confirmed with nothing
    // ticked, which is the case of a missing termination type.
    quandoAbrirModal([botao](QWidget* m) {
        ASSERT_NE(qobject_cast<TfrmTipoDemissao*>(m), nullptr);
        if (botao)
            clica(m, botao);
        clica(m, "btnConfirmar");
    });
}

// Holds one dialog at a time for the tests. Each test opens it with `abre`, drives it by widget
// name and then asks `fechou` whether it closed. Messages are answered by a MensagemScript and
// modal windows by a scheduled step, both prepared before the click that needs them.
class AdmissaoForm : public AdmissaoTest {
protected:
    void SetUp() override
    {
        AdmissaoTest::SetUp();
        // The termination payslip is the payroll's editor (personnel, through the registry).
        RegistraDepartamentoPessoal();
    }
    void TearDown() override
    {
        // A test that ends with the dialog still open, by design or after a failed ASSERT, leaves
        // it to be deleted here. This and the pending deletions come before the base TearDown, so
        // no dialog outlives the fixture it was opened on.
        if (f)
            delete f.data();
        processaLiberacoes();
        AdmissaoTest::TearDown();
    }

    // A period of 0 opens a new one for the person; any other value edits that period. The
    // constructor takes neither id, so both are set before show(). Assigning `f` doesn't delete
    // the previous dialog: a test that opens a second one must first have seen the first close, or
    // have deleted it.
    void abre(qint64 periodo, int pessoa)
    {
        f = new TfrmAdmissaoRescisao();
        f->AdmissaoRescisaoID = periodo;
        f->ColaboradorID = pessoa;
        f->show();
    }

    // deleteLater() only takes effect when control returns to an event loop, and a test body has
    // none around it. Sending the DeferredDelete events by hand frees the closed dialogs at a
    // known point.
    static void processaLiberacoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The dialog closed itself (and freed itself).
    bool fechou()
    {
        // The flush has to come before the null check, or a dialog that has just closed itself
        // would still look open. Because of it this call has an effect: after it returns true, `f`
        // is null and must not be used until the next `abre`.
        processaLiberacoes();
        return f.isNull();
    }

    QStringList textos(const MensagemScript& m) const
    {
        QStringList out;
        for (const auto& x : m.mostradas())
            out << x.texto;
        return out;
    }

    // The dialog frees itself on closing, so a plain pointer would dangle. QPointer turns null at
    // that moment, which is what `fechou` and TearDown rely on.
    QPointer<TfrmAdmissaoRescisao> f;
};

} // namespace

// Follows a hiring from the empty dialog to the stored rows: dates and salary are typed, the 30/30
// option fills the trial rows in memory, and one save writes the period and its trial rows and
// then generates the vacations.
TEST_F(AdmissaoForm, HiresACandidateWithTrialPeriodsAndVacationPeriods)
{
    MensagemScript m;
    abre(0, pessoas.eva);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Admissão / Rescisão"));
    EXPECT_TRUE(texto(f, "lblAviso").endsWith(QStringLiteral("  Exemplo: A data de início das férias é \"10/03/2026\" então a "
                                                             "primeira férias irá vencer \"10/03/2027\".")));
    // The vacation-count start follows the admission while it is empty.
    digitaNoCampo(f, "edtDataAdmissao", QStringLiteral("05012026"));
    // Only the admission date was typed. The vacation-count start copies it, and the due label
    // shows one year later: 05/01/2026 gives 05/01/2027.
    EXPECT_EQ(texto(f, "edtDataInicioFerias"), QStringLiteral("05/01/2026"));
    EXPECT_EQ(texto(f, "lbl_DtFerias"), QStringLiteral("05/01/2027"));
    clica(f, "rdbHorista");
    EXPECT_EQ(texto(f, "lblSalario"), QStringLiteral("Valor Hora:"));
    clica(f, "rdbMensalista");
    EXPECT_EQ(texto(f, "lblSalario"), QStringLiteral("Salário Bruto Mensal:"));
    digitaNoCampo(f, "edtSalario", QStringLiteral("2.500,00"));
    clica(f, "rdbFolha");
    EXPECT_FALSE(filho<QCheckBox>(f, "ckbVale")->isEnabled()); // no employee record open

    // The answer is set before the click because the question is asked and answered inside it.
    // Both end days count: 05/01 plus 29 days is 03/02, and 04/02 plus 29 days is 05/03 in a
    // February of 28 days, so the two rows make 60 days with no gap or overlap.
    m.responde(true);
    clica(f, "btn3030");
    ASSERT_EQ(m.mostradas().size(), 1);
    EXPECT_EQ(m.ultima().texto,
              QStringLiteral("Você selecionou a opção 30/30. Com isso será adicionado os seguintes períodos de experiência:\r"
                             "- 1º Período: Início 05/01/2026 e Término 03/02/2026;\r"
                             "- 2º Período: Início 04/02/2026 e Término 05/03/2026;\r"
                             "Totalizando 60 dias de experiência.\r\rTem certeza que deseja adicionar ?"));
    EXPECT_EQ(f->cdsExp.recordCount(), 2);

    clica(f, "btnSalvar");
    EXPECT_EQ(m.mostradas().size(), 1); // a new period asks nothing more
    // Closing is the sign that the save went through, so the test stops here if the dialog is
    // still open; the queries below would have no row to read.
    ASSERT_TRUE(fechou());
    // Eva is a candidate with no earlier period, so her id alone identifies the row just inserted.
    const qint64 periodo = db().scalar(QStringLiteral("SELECT ColaboradorAdmissaoRescisaoID FROM ColaboradorAdmissaoRescisao "
                                                      "WHERE ColaboradorID = :c"),
                                       {{"c", pessoas.eva}})
                               .toLongLong();
    ASSERT_GT(periodo, 0);
    EXPECT_EQ(platform::db::Database::toDate(doPeriodo("DataAdmissao", periodo)), QDate(2026, 1, 5));
    // Never typed by the test: the value that followed the admission date on screen is also the
    // one stored.
    EXPECT_EQ(platform::db::Database::toDate(doPeriodo("DataInicioFerias", periodo)), QDate(2026, 1, 5));
    EXPECT_EQ(Money::fromDatabase(doPeriodo("Salario", periodo)).value(), Dinheiro("2500"));
    EXPECT_EQ(doPeriodo("Tipo", periodo).toString(), QStringLiteral("M"));
    EXPECT_EQ(doPeriodo("TipoPagamento", periodo).toInt(), 1);
    EXPECT_EQ(doPeriodo("UsuarioID", periodo).toInt(), 77);
    // Without a termination the cost is expected to read as zero money.
    EXPECT_EQ(Money::fromDatabase(doPeriodo("ValorDemissao", periodo)).value(), Money());
    const auto exp = db().records(QStringLiteral("SELECT DataInicio, DataTermino FROM ColaboradorAdmissaoRescisaoExp "
                                                 "WHERE ColaboradorAdmissaoRescisaoID = :p ORDER BY DataInicio"),
                                  {{"p", periodo}});
    ASSERT_EQ(exp.size(), 2);
    // The rows are ordered by start date, so index 1 is the extension: it begins the day after the
    // first period's end on 03/02.
    EXPECT_EQ(platform::db::Database::toDate(exp[1].value(0)), QDate(2026, 2, 4));
    EXPECT_EQ(platform::db::Database::toDate(exp[1].value(1)), QDate(2026, 3, 5));
    // The company's vacation periods were generated after the save: Eva's first one runs.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :c"), {{"c", pessoas.eva}}).toInt(), 1);
}

// Works on Ana's stored period, admitted on 03/02/2020, and drives the trial rows only in
// `cdsExp`. The cancel at the end shows that none of the edits were written along the way.
TEST_F(AdmissaoForm, TrialRowRules)
{
    MensagemScript m;
    abre(anaPeriodo, pessoas.ana);
    m.responde(false);
    clica(f, "btn4545"); // No adds nothing
    EXPECT_EQ(f->cdsExp.recordCount(), 0);
    EXPECT_TRUE(m.ultima().texto.startsWith(QStringLiteral("Você selecionou a opção 45/45.")));
    // 2020 is a leap year: 03/02 plus 44 days goes through 29/02 and ends on 18/03, which makes 45
    // days counting both ends.
    EXPECT_TRUE(m.ultima().texto.contains(QStringLiteral("Início 03/02/2020 e Término 18/03/2020;")));

    // A first row must start on the admission date.
    clica(f, "btnNovoExp");
    // One day after the admission of 03/02/2020, the nearest date that must be refused. The
    // refused row stays in edit with its end date, so below only the start is typed again before
    // saving.
    digitaNoCampo(f, "edtInicioExp", QStringLiteral("04022020"));
    digitaNoCampo(f, "edtTerminoExp", QStringLiteral("04032020"));
    clica(f, "btnSalvarExp");
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Data de início da experiência deve ser igual a data de admissão do colaborador."));
    EXPECT_EQ(m.ultima().titulo, QStringLiteral("Atenção"));
    digitaNoCampo(f, "edtInicioExp", QStringLiteral("03022020"));
    clica(f, "btnSalvarExp");
    EXPECT_EQ(f->cdsExp.recordCount(), 1);
    EXPECT_FALSE(f->cdsExp.isEditing());

    // With one row present the option is refused, since it would bring two more. This message
    // differs from the one for two rows, where the limit itself is reached.
    clica(f, "btn3030");
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Remova o período de experiência atual para inserir uma opção 30/30 ou 45/45."));
    // The extension may start on any day; its end is required.
    clica(f, "btnNovoExp");
    // Months after the first row's end on 04/03/2020, so the start is neither tied to the
    // admission nor to the previous row. The end is left empty on purpose for the first attempt.
    digitaNoCampo(f, "edtInicioExp", QStringLiteral("01012021"));
    clica(f, "btnSalvarExp");
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Necessário informar data de término do período de experiência."));
    digitaNoCampo(f, "edtTerminoExp", QStringLiteral("02012021"));
    clica(f, "btnSalvarExp");
    EXPECT_EQ(f->cdsExp.recordCount(), 2);
    // Row indexes start at 0 and `Periodo` at 1, so the second row carries 2.
    EXPECT_EQ(f->cdsExp.value(1, f->cdsExp.fieldIndex(QStringLiteral("Periodo"))).toInt(), 2);

    // A third one, by hand or by an option, is refused.
    m.limpa();
    clica(f, "btnNovoExp");
    clica(f, "btn3030");
    // The script was cleared just before, so two messages mean exactly one for each click: adding
    // by hand is refused on the spot, without opening a row.
    ASSERT_EQ(m.mostradas().size(), 2);
    for (const auto& x : m.mostradas())
        EXPECT_EQ(x.texto, QStringLiteral("Por lei, só é possível prorrogar o período de experiência 1 vez."));
    EXPECT_EQ(f->cdsExp.recordCount(), 2);

    m.responde(false);
    clica(f, "btnExcluirExp");
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o périodo de experiência selecionado?"));
    EXPECT_EQ(f->cdsExp.recordCount(), 2);
    m.responde(true);
    clica(f, "btnExcluirExp");
    EXPECT_EQ(f->cdsExp.recordCount(), 1);

    // Nothing reaches the database before "Salvar".
    EXPECT_EQ(contaExperiencias(anaPeriodo), 0);
    // Taken while one trial row still waits in `cdsExp`. An equal snapshot after the cancel shows
    // that the row was dropped, not saved late.
    const QString antes = retrato();
    clica(f, "btnCancelar");
    EXPECT_TRUE(fechou());
    EXPECT_EQ(retrato(), antes);
}

// Checks the salary against the range of the chosen career step. Both limits belong to the range:
// for "Analista I", 1.000,00 and 1.500,00 pass silently, while 999,99 and 1.500,01 ask. No must
// leave the database and the dialog as they were; Yes must save in spite of the range.
TEST_F(AdmissaoForm, CareerPlanRangeQuestions)
{
    const QString abaixo = QStringLiteral("O salário informado é abaixo da tabela do Plano de Carreira \"%1\".\r\r"
                                          "Tem certeza que deseja continuar?");
    const QString acima = QStringLiteral("O salário informado é acima da tabela do Plano de Carreira \"%1\".\r\r"
                                         "Tem certeza que deseja continuar?");
    // The hourly rows work out as 5,00 x 220 = 1.100,00, inside "Analista I"; 4,00 x 220 = 880,00,
    // below it; and 9,10 x 220 = 2.002,00, just above the 2.000,00 that ends "Analista II".
    const struct {
        const char* tipo;
        const char* salario;
        const char* passo;
        QString pergunta; // empty: none, and the save goes through
    } casos[] = {
        {"rdbMensalista", "999,99", "Analista I", abaixo.arg(QStringLiteral("Analista I"))},
        {"rdbMensalista", "1.000,00", "Analista I", {}},
        {"rdbMensalista", "1.500,00", "Analista I", {}},
        {"rdbMensalista", "1.500,01", "Analista I", acima.arg(QStringLiteral("Analista I"))},
        {"rdbMensalista", "2.100,00", "Analista II", acima.arg(QStringLiteral("Analista II"))},
        // An hourly value counts as 220 hours a month.
        {"rdbHorista", "5,00", "Analista I", {}},
        {"rdbHorista", "4,00", "Analista I", abaixo.arg(QStringLiteral("Analista I"))},
        {"rdbHorista", "9,10", "Analista II", acima.arg(QStringLiteral("Analista II"))},
    };
    // The cases share one database, so a case that saves leaves its type, salary and step for the
    // next. Each therefore sets all three itself instead of relying on what the dialog loads.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.salario + " " + c.passo);
        MensagemScript m;
        abre(anaPeriodo, pessoas.ana);
        clica(f, c.tipo);
        digitaNoCampo(f, "edtSalario", QString::fromUtf8(c.salario));
        auto* plano = filho<QCheckBox>(f, "ckPlan");
        ASSERT_TRUE(plano->isEnabled());
        // A step saved by an earlier case can bring the box up already ticked, and a click would
        // then untick it.
        if (!plano->isChecked())
            plano->click();
        auto* passos = filho<QComboBox>(f, "dblkPlano");
        EXPECT_EQ(passos->count(), 2);
        EXPECT_EQ(passos->itemText(0), QStringLiteral("Analista I")); // the lowest step first
        passos->setCurrentIndex(passos->findText(QString::fromUtf8(c.passo)));
        const QString antes = retrato();
        // No is prepared even for the cases that expect silence: a question that shouldn't appear
        // would be answered without saving, and the empty-script check would catch it.
        m.responde(false);
        clica(f, "btnSalvar");
        if (c.pergunta.isEmpty()) {
            EXPECT_TRUE(m.vazio());
            ASSERT_TRUE(fechou());
            // The step is kept on the employee, not on the period, so it is read from Colaborador.
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = :c"),
                                  {{"c", pessoas.ana}})
                          .toString(),
                      QString::number(QString::fromUtf8(c.passo) == QStringLiteral("Analista I") ? passoI : passoII));
        } else {
            ASSERT_EQ(m.mostradas().size(), 1);
            EXPECT_EQ(m.ultima().texto, c.pergunta);
            EXPECT_EQ(retrato(), antes);
            EXPECT_FALSE(fechou());
            // After a No the dialog is still open. It is deleted here so that the next `abre`
            // doesn't leave it behind.
            delete f.data();
        }
    }

    // Yes goes on with the step chosen.
    MensagemScript m;
    abre(anaPeriodo, pessoas.ana);
    // The last case that saved was the hourly 5,00, so the type goes back to monthly before 900 is
    // typed; as an hourly value it would count as 198.000,00 and be above the range instead of
    // below.
    clica(f, "rdbMensalista");
    digitaNoCampo(f, "edtSalario", QStringLiteral("900"));
    auto* passos = filho<QComboBox>(f, "dblkPlano");
    passos->setCurrentIndex(passos->findText(QStringLiteral("Analista II")));
    // The limits follow the step picked in the combo, before anything is saved.
    EXPECT_EQ(texto(f, "lblInicio"), QStringLiteral("Salário Inicio: 1.500,00"));
    EXPECT_EQ(texto(f, "lblFim"), QStringLiteral("Salário Final: 2.000,00"));
    m.responde(true);
    clica(f, "btnSalvar");
    ASSERT_TRUE(fechou());
    EXPECT_EQ(Money::fromDatabase(doPeriodo("Salario", anaPeriodo)).value(), Dinheiro("900"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = :c"), {{"c", pessoas.ana}})
                  .toLongLong(),
              passoII);
}

// Covers the way out of each question in the order they come: the type first, then the teams. A
// missing type stops the save and keeps the dialog open; No to the teams closes it with nothing
// written; Yes writes the termination and removes the memberships.
TEST_F(AdmissaoForm, TerminationAsksTheTypeAndTheTeamsBeforeWritingAnything)
{
    const struct {
        const char* tipo;   // the picker's button; nullptr: none chosen
        bool sim;           // the teams question
        const char* mensagemFinal;
        bool grava;
        bool fecha;
    } casos[] = {
        {nullptr, true, "Necessário informar o tipo da demissão.", false, false},
        {"rdbJustaCausa", false, "Ao demitir um colaborador ele será removido de todas as equipes.\r\rDeseja mesmo assim demiti-lo?",
         false, true},
        {"rdbSemJustaCausa", true, "Colaborador Demitido com sucesso", true, true},
    };
    // The case that saves is last, so the two before it find Ana's period still open. The snapshot
    // is taken anew each time and compared only where nothing may be written.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagemFinal);
        MensagemScript m;
        const QString antes = retrato();
        abre(anaPeriodo, pessoas.ana);
        digitaNoCampo(f, "edtDataRescisao", QStringLiteral("09032026"));
        // Both the picker's step and the answer to the teams question are ready before the click,
        // because everything up to the final message happens inside it.
        escolheTipo(c.tipo);
        m.responde(c.sim);
        clica(f, "btnSalvar");
        ASSERT_FALSE(m.vazio());
        EXPECT_EQ(m.ultima().texto, QString::fromUtf8(c.mensagemFinal));
        // Calling `fechou` also releases a closed dialog, so the check of `f` further down sees
        // null instead of a dialog waiting to be deleted.
        EXPECT_EQ(fechou(), c.fecha);
        if (!c.grava) {
            EXPECT_EQ(retrato(), antes);
            if (f)
                delete f.data();
            continue;
        }
        EXPECT_EQ(platform::db::Database::toDate(doPeriodo("DataRescisao", anaPeriodo)), QDate(2026, 3, 9));
        // "S" is what "rdbSemJustaCausa" stores; the payslip test gets "A" from "rdbAcordo".
        EXPECT_EQ(doPeriodo("TipoDemissao", anaPeriodo).toString(), QStringLiteral("S"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM EquipeMembro WHERE ColaboradorID = :c"), {{"c", pessoas.ana}}).toInt(), 0);
    }

    // A termination date on the admission date is refused by the row rules.
    MensagemScript m;
    abre(anaPeriodo, pessoas.ana);
    // Equal to the admission date, the limit of the rule. No picker step is scheduled, because the
    // refusal has to come before the type is asked.
    digitaNoCampo(f, "edtDataRescisao", QStringLiteral("03022020"));
    clica(f, "btnSalvar");
    EXPECT_EQ(m.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(m.ultima().texto, QStringLiteral("A Data de Rescisão não pode ser menor ou igual a Data de Admissão."));
    EXPECT_FALSE(fechou());
}

// The cost isn't typed in the dialog: it is the sum of the termination payslip, edited in the
// payroll's own window and brought back on return. Saving the period then stores it along with the
// termination type.
TEST_F(AdmissaoForm, TerminationPayslipGivesTheCost)
{
    TdmFolhaPagamento folha;
    folha.DataModuleCreate();
    MensagemScript m;
    abre(anaPeriodo, pessoas.ana);
    // No termination date yet: the payslip is refused.
    clica(f, "btnFolhaPagamento");
    EXPECT_EQ(m.ultima().texto, QStringLiteral("É necessário inserir uma Data de Rescisão para configurar o Custo da Rescisão."));

    digitaNoCampo(f, "edtDataRescisao", QStringLiteral("09032026"));
    // Tells a step that ran from one that never did. Without it, a payslip window that failed to
    // open would skip every check inside the step unnoticed.
    bool rodou = false;
    quandoAbrirModal(
        [&](QWidget* modal) {
            ASSERT_EQ(modal, static_cast<QWidget*>(frmFolhaPagamento));
            EXPECT_TRUE(filho<QCheckBox>(modal, "dbckDemissao")->isChecked());
            // The notice and the FGTS fine add up to the cost expected below: 1.000,10 + 200,00 =
            // 1.200,10. Cents in only one of them show that the sum isn't rounded.
            digitaNoCampo(modal, "edtAvisoPrevio", QStringLiteral("1.000,10"));
            digitaNoCampo(modal, "edtMultaFGTS", QStringLiteral("200"));
            m.responde(true); // "Tem certeza que deseja salvar?"
            clica(modal, "btnSalvar");
        },
        &rodou);
    // The click returns only when the payslip window has closed, so the cost can be read straight
    // after it.
    clica(f, "btnFolhaPagamento");
    ASSERT_TRUE(rodou);
    EXPECT_EQ(texto(f, "edtValorDemissao"), QStringLiteral("1.200,10"));
    // Read-only, so that the amount can't drift from the payslip it comes from.
    EXPECT_TRUE(filho<QLineEdit>(f, "edtValorDemissao")->isReadOnly());

    escolheTipo("rdbAcordo");
    m.responde(true);
    clica(f, "btnSalvar");
    ASSERT_TRUE(fechou());
    EXPECT_EQ(Money::fromDatabase(doPeriodo("ValorDemissao", anaPeriodo)).value(), Dinheiro("1200,10"));
    EXPECT_EQ(doPeriodo("TipoDemissao", anaPeriodo).toString(), QStringLiteral("A"));
    // Exactly one: saving the period after the payslip must not create a second termination
    // payslip for it.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamento WHERE Demissao = 1 AND ColaboradorAdmissaoRescisaoID = :p"),
                          {{"p", anaPeriodo}})
                  .toInt(),
              1);

    // Opening the period again reads the same payslip and cost.
    abre(anaPeriodo, pessoas.ana);
    EXPECT_EQ(texto(f, "edtValorDemissao"), QStringLiteral("1.200,10"));
}

// The termination payslip passes the editor's access gate: at level 0 on it the box says
// so, no editor opens and the cost stays as it was.
TEST_F(AdmissaoForm, TerminationPayslipAtLevelZeroOpensNothing)
{
    TdmFolhaPagamento folha;
    folha.DataModuleCreate();
    abre(anaPeriodo, pessoas.ana);
    digitaNoCampo(f, "edtDataRescisao", QStringLiteral("09032026"));
    // The group changes after the dialog is open and the date is typed, so the refusal can only
    // come from the payslip's gate. The termination date is needed too, or the earlier refusal for
    // a missing date would answer instead.
    dm->GrupoAcessoID = kvtest::GrupoSemAcessoAo(db(), empresa, QStringLiteral("frmFolhaPagamento"));
    const QString custo = texto(f, "edtValorDemissao");
    bool abriu = false;
    // Watches for a dialog with an empty step: only the flag matters, and it has to stay false.
    kvtest::quandoAbrir<QDialog>(abriu, [](QDialog*) {});
    MensagemScript m;
    clica(f, "btnFolhaPagamento");
    // Lets pending events run first, so that a window opened late would still be noticed by the
    // checks below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(abriu);
    EXPECT_EQ(frmFolhaPagamento, nullptr);
    ASSERT_EQ(m.mostradas().size(), 1);
    EXPECT_EQ(m.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
    EXPECT_EQ(texto(f, "edtValorDemissao"), custo);
}

// Three outcomes of moving the vacation-count start: No writes nothing, Yes rebuilds the vacation
// periods from the new date, and a period already used blocks the change without asking.
TEST_F(AdmissaoForm, ChangingTheVacationCountStartAsksFirstAndRestartsTheVacations)
{
    // The vacation periods have to exist before the dialog opens, or there would be nothing for
    // the change to affect.
    hosted::prcAtualizaFeriasEmpresa(db(), empresa);
    // A lambda, so that each call counts again and the same expression serves before and after the
    // change.
    const auto ferias = [&] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :c"), {{"c", pessoas.ana}}).toInt();
    };
    ASSERT_EQ(ferias(), 7); // 03/02/2020 to 03/02/2026
    const QString pergunta = QStringLiteral("Você alterou a data de inicio das férias, tal alteração ira impactar nas férias previstas "
                                            "do colaborador.\r\rDeseja mesmo continuar?");
    MensagemScript m;
    abre(anaPeriodo, pessoas.ana);
    EXPECT_EQ(f->DtInicioFerias, QDate(2020, 2, 3));
    EXPECT_EQ(texto(f, "lbl_DtFerias"), QStringLiteral("02/02/2021"));
    digitaNoCampo(f, "edtDataInicioFerias", QStringLiteral("03022021"));
    EXPECT_EQ(texto(f, "lbl_DtFerias"), QStringLiteral("03/02/2022"));
    const QString antes = retrato();
    m.responde(false);
    clica(f, "btnSalvar");
    EXPECT_EQ(m.ultima().texto, pergunta);
    EXPECT_EQ(retrato(), antes); // No keeps the old start, and nothing else is written
    EXPECT_FALSE(fechou());

    // The date isn't typed again: the edit kept 03/02/2021 after the No, so the second save asks
    // the same question and Yes applies it.
    m.responde(true);
    clica(f, "btnSalvar");
    ASSERT_TRUE(fechou());
    EXPECT_EQ(platform::db::Database::toDate(doPeriodo("DataInicioFerias", anaPeriodo)), QDate(2021, 2, 3));
    // One fewer than the 7 before: the periods now start each 03/02 from 2021 to 2026, and the one
    // from 2020 is gone. The minimum below confirms that the earliest was dropped, not the latest.
    EXPECT_EQ(ferias(), 6);
    EXPECT_EQ(platform::db::Database::toDate(db().scalar(
                  QStringLiteral("SELECT MIN(PeriodoAquisitivoInicio) FROM ColaboradorFerias WHERE ColaboradorID = :c"), {{"c", pessoas.ana}})),
              QDate(2021, 2, 3));

    // A period already in use refuses the change before any question.
    const qint64 usado = db().scalar(QStringLiteral("SELECT MIN(ColaboradorFeriasID) FROM ColaboradorFerias WHERE ColaboradorID = :c"),
                                     {{"c", pessoas.ana}})
                             .toLongLong();
    // A departure date marks the period as used. It is written straight to the table, as the test
    // needs only the resulting state.
    db().execute(QStringLiteral("UPDATE ColaboradorFerias SET DataSaida = '2022-05-02' WHERE ColaboradorFeriasID = :f"), {{"f", usado}});
    m.limpa();
    abre(anaPeriodo, pessoas.ana);
    EXPECT_TRUE(filho<QLineEdit>(f, "edtDataAdmissao")->isReadOnly()); // vacations taken: the admission stays
    digitaNoCampo(f, "edtDataInicioFerias", QStringLiteral("03022022"));
    const QString comUso = retrato();
    clica(f, "btnSalvar");
    // A single message is the refusal itself, which shows that the question wasn't asked first.
    // One period was marked as used above, hence the 1 passed to the message.
    ASSERT_EQ(m.mostradas().size(), 1);
    EXPECT_EQ(m.ultima().texto, admissao::MensagemFeriasEmUso(1));
    EXPECT_EQ(retrato(), comUso);
}

// The save is all or nothing. The trial rows hang from the period, so making their insert fail
// shows that the period itself isn't left behind without them.
TEST_F(AdmissaoForm, AFailedWriteShowsItAndLeavesNothing)
{
    falhaAoGravar(QStringLiteral("ColaboradorAdmissaoRescisaoExp"), QStringLiteral("INSERT"));
    MensagemScript m;
    const QString antes = retrato();
    abre(0, pessoas.eva);
    digitaNoCampo(f, "edtDataAdmissao", QStringLiteral("05012026"));
    digitaNoCampo(f, "edtSalario", QStringLiteral("2500"));
    clica(f, "rdbMensalista");
    m.responde(true);
    // Needs the admission date typed above, from which the two trial rows are worked out. They
    // give the save the inserts that the injected failure waits for.
    clica(f, "btn4545");
    clica(f, "btnSalvar");
    EXPECT_EQ(m.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(m.ultima().icone, Icone::Erro);
    EXPECT_EQ(retrato(), antes);
    EXPECT_FALSE(fechou()); // the dialog stays, with what was typed
    // The rows in memory survive the failed write as well, so the user can save again without
    // filling them in a second time.
    EXPECT_EQ(f->cdsExp.recordCount(), 2);
    EXPECT_EQ(texto(f, "edtDataAdmissao"), QStringLiteral("05/01/2026"));
}

// The transport-voucher boxes of a period: the payroll deduction only with the voucher;
// taking the voucher away takes the deduction with it, also when it was stored.
TEST_F(AdmissaoForm, TransportVoucherAndItsPayrollDeductionAreSavedTogether)
{
    // Each row gives the boxes as ticked just before saving and the values expected in the table.
    // The third is the one that matters most: the deduction was ticked, the voucher is then
    // removed, and both must be stored as 0.
    const struct {
        const char* caso;
        bool vt, desconta;          // ticked before saving
        int gravadoVT, gravadoDesconto;
    } casos[] = {
        {"vale com desconto em folha", true, true, 1, 1},
        {"vale sem desconto", true, false, 1, 0},
        {"sem vale, o desconto ticado antes some", false, true, 0, 0},
        {"nada", false, false, 0, 0},
    };
    const auto doPeriodoDeAna = [this](const char* coluna) {
        return db().scalar(QStringLiteral("SELECT %1 FROM ColaboradorAdmissaoRescisao WHERE ColaboradorAdmissaoRescisaoID = :p")
                               .arg(QString::fromLatin1(coluna)),
                           {{"p", anaPeriodo}})
            .toInt();
    };
    // The first case stores 1 in both columns, so the later ones start from stored values and also
    // show that removing a tick clears them.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        MensagemScript m;
        abre(anaPeriodo, pessoas.ana);
        auto* vt = filho<QCheckBox>(f, "ckbVT");
        auto* desconta = filho<QCheckBox>(f, "ckbDescontaVT");
        // Both ticked first (the deduction shows only with the voucher), then the case.
        if (!vt->isChecked())
            vt->click();
        ASSERT_TRUE(desconta->isVisibleTo(f));
        if (!desconta->isChecked())
            desconta->click();
        // The deduction is unticked before the voucher, because it is hidden once the voucher
        // goes.
        if (!c.desconta)
            desconta->click();
        if (!c.vt)
            vt->click();
        EXPECT_EQ(desconta->isVisibleTo(f), c.vt);
        clica(f, "btnSalvar");
        // When the save is refused the dialog stays open; the last message is added to the failure
        // to say why.
        ASSERT_TRUE(fechou()) << (m.vazio() ? std::string() : m.ultima().texto.toStdString());
        EXPECT_EQ(doPeriodoDeAna("TemValeTransporte"), c.gravadoVT);
        EXPECT_EQ(doPeriodoDeAna("DescontaVTFolha"), c.gravadoDesconto);
    }
}

// Once a period has salary adjustments, its type, salary, job title and career step can't be
// edited here. The dialog says so on opening and locks the controls, so nothing has to be saved to
// see the rule.
TEST_F(AdmissaoForm, APeriodWithAdjustmentsKeepsItsSalaryAndJobTitle)
{
    // Inserted before `abre`, because the dialog looks for adjustments while it opens: the message
    // is already there with no click made.
    db().insertReturningId(QStringLiteral("ColaboradorReajuste"), QStringLiteral("ColaboradorReajusteID"),
                           {{"EmpresaID", empresa},
                            {"ColaboradorID", pessoas.ana},
                            {"ColaboradorAdmissaoRescisaoID", anaPeriodo},
                            {"Motivo", QStringLiteral("M")},
                            {"DataReajuste", QDate(2025, 1, 2)}});
    MensagemScript m;
    abre(anaPeriodo, pessoas.ana);
    ASSERT_FALSE(m.vazio());
    EXPECT_EQ(m.ultima().texto,
              QStringLiteral("Foi encontrado um ou mais reajustes no colaborador selecionado, por isso não será possível modificar o "
                             "tipo e o salário do mesmo. Caso necessite modificar, vá até a aba Gestão Financeira -> Reajuste Salárial."));
    EXPECT_TRUE(filho<QLineEdit>(f, "edtSalario")->isReadOnly());
    EXPECT_FALSE(filho<QRadioButton>(f, "rdbHorista")->isEnabled());
    EXPECT_FALSE(filho<QComboBox>(f, "dblkCargo")->isEnabled());
    EXPECT_FALSE(filho<QComboBox>(f, "dblkPlano")->isEnabled());
}

// Drives the dialog from the employee record instead of opening it directly. Ana's open period is
// edited and the advance is read back by the record; then Eva, a candidate, gets a new period and
// the record moves with her to the hired employees.
TEST_F(AdmissaoForm, TheEmployeeRecordOpensTheDialogAndTakesBackTheAdvance)
{
    QPointer<TfrmColaboradores> form = new TfrmColaboradores();
    form->show();
    ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("ColaboradorID"), pessoas.ana));
    auto* novo = form->findChild<QAction*>(QStringLiteral("actNovoDetalheAdmissaoRescisao"));
    auto* editar = form->findChild<QAction*>(QStringLiteral("actEditarDetalheAdmissaoRescisao"));
    ASSERT_TRUE(novo && editar);
    // The two commands exclude each other here: someone with an open period can only edit it,
    // while Eva below, who has none, can only get a new one.
    EXPECT_FALSE(novo->isEnabled()); // Ana has an open period
    EXPECT_TRUE(editar->isEnabled());
    EXPECT_EQ(novo->property("tag").toInt(), 1);
    EXPECT_EQ(editar->property("tag").toInt(), 2);

    // The latest period opens; the advance box edits the person shown.
    MensagemScript m;
    bool rodou = false;
    quandoAbrirModal(
        [&](QWidget* modal) {
            auto* d = qobject_cast<TfrmAdmissaoRescisao*>(modal);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->AdmissaoRescisaoID, anaPeriodo);
            auto* vale = filho<QCheckBox>(d, "ckbVale");
            // Enabled because the record is open behind the dialog; in the hiring test, with no
            // record, the same box is disabled.
            ASSERT_TRUE(vale->isEnabled());
            EXPECT_FALSE(vale->isChecked());
            vale->click();
            EXPECT_TRUE(filho<QLabel>(d, "lblValorVale")->isVisibleTo(d));
            EXPECT_EQ(texto(d, "lblValorVale"), QStringLiteral("R$ 480,00")); // 40 % of 1.200,00
            clica(d, "btnSalvar");
        },
        &rodou);
    // The trigger blocks while the dialog is open and the step above runs inside it, so everything
    // below sees the finished save.
    editar->trigger();
    ASSERT_TRUE(rodou);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SalarioVale FROM Colaborador WHERE ColaboradorID = :c"), {{"c", pessoas.ana}}).toInt(), 1);
    // Written by the dialog's own transaction: the record shows it with nothing left to send.
    EXPECT_TRUE(form->SalarioVale());
    EXPECT_FALSE(form->cdsPadrao.hasPendingChanges());
    EXPECT_FALSE(form->cdsPadrao.isEditing());

    // A candidate gets a new period from the record.
    ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("ColaboradorID"), pessoas.ana));
    // setChecked() changes the radio button without emitting clicked(), so the handler is called
    // by hand on the next line to list the candidates. Until then Eva isn't in the set to be
    // located.
    form->rdg_Selecionado->button(int(SituacaoColaborador::ProcessoSelecao))->setChecked(true);
    form->rdg_SelecionadoClick();
    ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("ColaboradorID"), pessoas.eva));
    EXPECT_TRUE(novo->isEnabled());
    EXPECT_FALSE(editar->isEnabled());
    // Reset because the flag is still true from the first dialog and would hide a second one that
    // never opened.
    rodou = false;
    quandoAbrirModal(
        [&](QWidget* modal) {
            auto* d = qobject_cast<TfrmAdmissaoRescisao*>(modal);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->AdmissaoRescisaoID, 0);
            digitaNoCampo(d, "edtDataAdmissao", QStringLiteral("02032026"));
            digitaNoCampo(d, "edtSalario", QStringLiteral("1800"));
            clica(d, "rdbMensalista");
            clica(d, "btnSalvar");
        },
        &rodou);
    // Counted before Eva is hired, so the totals below can be expected to be exactly one more. The
    // query has no company parameter of its own: the one passed is used by the condition text,
    // which also relies on the alias C.
    const int contratados = db().scalar(QStringLiteral("select count(*) from Colaborador C where ")
                                            + CondicaoSituacao(SituacaoColaborador::Contratados),
                                        {{"EmpresaID", empresa}})
                                .toInt();
    novo->trigger();
    ASSERT_TRUE(rodou);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c AND DataRescisao IS NULL"),
                          {{"c", pessoas.eva}})
                  .toInt(),
              1);
    // The record follows her: listed under "Contratados", with its total, and still shown.
    EXPECT_EQ(form->SituacaoSelecionada(), SituacaoColaborador::Contratados);
    // The list changed from candidates to hired employees under the form, so this checks that the
    // current row is still Eva and not the first of the new list.
    EXPECT_EQ(form->cdsPadrao.value(QStringLiteral("ColaboradorID")).toInt(), pessoas.eva);
    EXPECT_EQ(form->textoPainel(0), QStringLiteral("Total Registro(s): %1").arg(contratados + 1));
    EXPECT_EQ(form->cdsPadrao.recordCount(), contratados + 1);
    // Drops whatever edit the record may hold, so the form is deleted with nothing pending.
    form->cdsPadrao.cancelUpdates();
    delete form.data();
}

// The counterpart of the failed trial-row insert: vacations are generated after the period is
// committed, so their failure is only reported. The period stays, with no vacations, and the
// dialog closes because there is nothing left to save in it.
TEST_F(AdmissaoForm, AFailedVacationGenerationIsShownAfterTheSaveWhichStays)
{
    falhaAoGravar(QStringLiteral("ColaboradorFerias"), QStringLiteral("INSERT"));
    MensagemScript m;
    abre(0, pessoas.eva);
    digitaNoCampo(f, "edtDataAdmissao", QStringLiteral("05012026"));
    digitaNoCampo(f, "edtSalario", QStringLiteral("2500"));
    clica(f, "rdbMensalista");
    clica(f, "btnSalvar");
    ASSERT_FALSE(m.vazio());
    EXPECT_EQ(m.ultima().titulo, QStringLiteral("Aviso"));
    // Only the fixed beginning is compared, since the text after the colon is the error's own.
    EXPECT_TRUE(m.ultima().texto.startsWith(QStringLiteral("O período foi gravado, mas as férias do colaborador não foram geradas: ")));
    EXPECT_TRUE(fechou());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :c"), {{"c", pessoas.eva}}).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :c"), {{"c", pessoas.eva}}).toInt(), 0);
}
