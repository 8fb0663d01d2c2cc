// The vacation portion grant: the return date over a weekend with and without Saturday, the
// abono before and after, the balance, the team mates away at the same time (a mate whose
// portion spans the whole new vacation included), and the dialog driven as a user would:
// the confirmation with weekdays, the insert, a negative balance refused, an abono alone.
#include "Pessoal.h"
#include "support/Interacao.h"

#include "personnel/ferias/FeriasGozo.h"
#include "personnel/ferias/ufrmFeriasGozar.h"
#include "platform/ui/Mensagem.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>

using platform::Money;
using platform::ui::MensagemScript;

// Checks the day after the last vacation day as the return date: a Sunday moves on to Monday
// whatever the flag, and a Saturday does so only when the flag is false. With 14/03/2026 as the
// last day both flag values give 16/03, because the next day is already Sunday.
TEST(FeriasGozoRegras, RetornoPulaDomingoESabadoSemAOpcao)
{
    // 12/03/2026 is a Thursday.
    const struct {
        QDate fim;
        bool sabado;
        QDate retorno;
    } casos[] = {
        {QDate(2026, 3, 12), false, QDate(2026, 3, 13)}, // Thursday → Friday
        {QDate(2026, 3, 13), false, QDate(2026, 3, 16)}, // Friday → Monday
        {QDate(2026, 3, 13), true, QDate(2026, 3, 14)},  // Friday → Saturday when allowed
        {QDate(2026, 3, 14), false, QDate(2026, 3, 16)}, // Saturday → Monday
        {QDate(2026, 3, 14), true, QDate(2026, 3, 16)},  // Sunday is never a return day
        {QDate(2026, 3, 15), false, QDate(2026, 3, 16)},
    };
    // The end date and the flag are printed on a mismatch, since the same end date appears twice
    // with different flags and would not identify the row alone.
    for (const auto& c : casos)
        EXPECT_EQ(CalculaDataRetorno(c.fim, c.sabado), c.retorno) << c.fim.toString().toStdString() << " " << c.sabado;
}

// Pure date arithmetic with no database or dialog. The first day counts as a vacation day, so the
// last day is the start plus the days minus one, and the abono is a block of ten days next to the
// vacation.
TEST(FeriasGozoRegras, DatasDoGozoComAbonoAntesEDepois)
{
    // 20 days from Monday 16/03/2026: ends on Saturday 04/04, back on Monday 06/04.
    const DatasGozo semAbono = CalculaPeriodoGozo(QDate(2026, 3, 16), 20, Abono::Sem, false);
    // 16/03 plus 19 days is 04/04. The day after is a Sunday, so the return falls on Monday 06/04.
    EXPECT_EQ(semAbono.GozoFim, QDate(2026, 4, 4));
    EXPECT_EQ(semAbono.Retorno, QDate(2026, 4, 6));
    // An invalid QDate is how the result says that a part does not exist; the dialog and the table
    // follow the same idea with hidden fields and nulls.
    EXPECT_FALSE(semAbono.AbonoInicio.isValid());

    const DatasGozo antes = CalculaPeriodoGozo(QDate(2026, 7, 10), 20, Abono::NoInicio, false);
    // Ten days counted back from the eve of the start: 30/06 plus the nine days from 01/07 to
    // 09/07.
    EXPECT_EQ(antes.AbonoInicio, QDate(2026, 6, 30));
    EXPECT_EQ(antes.AbonoFim, QDate(2026, 7, 9));
    const DatasGozo depois = CalculaPeriodoGozo(QDate(2026, 7, 10), 20, Abono::NoFinal, false);
    EXPECT_EQ(depois.GozoFim, QDate(2026, 7, 29));
    // The abono begins the day after the last vacation day: 30/07, 31/07 and eight days of August
    // make ten, ending on 08/08.
    EXPECT_EQ(depois.AbonoInicio, QDate(2026, 7, 30));
    EXPECT_EQ(depois.AbonoFim, QDate(2026, 8, 8));

    // An abono alone keeps the start the user typed: ten days from it, no return date.
    const DatasGozo so = CalculaPeriodoGozo(QDate(2026, 7, 10), 0, Abono::NoInicio, false, QDate(2026, 5, 4));
    // With zero days granted the vacation start of 10/07 plays no part; the last argument, 04/05,
    // is the base, and 04/05 plus nine days gives 13/05.
    EXPECT_EQ(so.AbonoInicio, QDate(2026, 5, 4));
    EXPECT_EQ(so.AbonoFim, QDate(2026, 5, 13));
    EXPECT_FALSE(so.Retorno.isValid());

    // The first argument minus the other three: 30 - 0 - 25 - 10 = -5. The result is not clamped
    // at zero, which is what lets the dialog detect an overdrawn balance.
    EXPECT_EQ(SaldoGozo(30, 0, 25, 10), -5);
    EXPECT_EQ(SaldoGozo(30, 5, 15, 10), 0);
}

// Adds team rows and ready-made people with a granted portion to the shared personnel fixture,
// plus a lookup for the dialog's widgets.
class FeriasGozoTest : public kvtest::PessoalTest {
protected:
    // Returns the generated key, which membro needs to attach people to the team.
    int equipe(int e, const char* nome)
    {
        return int(db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"), {{"EmpresaID", e}, {"Nome", QString::fromUtf8(nome)}}));
    }
    void membro(int eq, int pessoa)
    {
        db().execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :p)"), {{"e", eq}, {"p", pessoa}});
    }
    // Builds the whole chain a conflict needs: an employment without termination, an acquisition
    // period and one portion in it. The result is the person's id, not the portion's, because
    // teams and conflicts are keyed by person.
    int pessoaComGozo(const char* nome, const QDate& inicio, int dias)
    {
        const int p = criaPessoa(empresa, QString::fromUtf8(nome));
        periodo(empresa, p, QDate(2020, 1, 6), {}, QDate(2020, 1, 6));
        gozo(periodoFerias(p, QDate(2025, 1, 6)), {.conceder = dias, .inicio = inicio});
        return p;
    }
    // Finds a child by type and object name together, so T must be the widget's class or a base of
    // it. The check is an EXPECT because ASSERT cannot be used in a function that returns a value;
    // the name is printed to show which lookup failed.
    template <class T>
    static T* em(QWidget* w, const char* nome)
    {
        T* o = w->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(o, nullptr) << nome;
        return o;
    }
};

// A new vacation from 10/07 to 29/07: mates whose portions touch that window are named,
// the one whose portion covers it all too; one ending the day before, one of another team
// and the person himself are not.
TEST_F(FeriasGozoTest, ConflitoComColegasDeEquipe)
{
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int vendas = equipe(empresa, "Vendas"), outra = equipe(empresa, "Outra");
    const int longa = pessoaComGozo("Bia Longa", QDate(2026, 7, 1), 40);     // 01/07 to 09/08
    // The 20th day from 21/06 is 10/07, the first day of the new vacation, so sharing a single day
    // already counts as a conflict. The next person starts one day earlier and pins the other side
    // of that boundary.
    const int encosta = pessoaComGozo("Caio Encosta", QDate(2026, 6, 21), 20); // ends 10/07
    const int antes = pessoaComGozo("Davi Antes", QDate(2026, 6, 20), 20);     // ends 09/07
    // 15/07 to 19/07 lies wholly inside the window, so only the different team can keep this
    // person out of the result.
    const int alheio = pessoaComGozo("Eli Alheio", QDate(2026, 7, 15), 5);
    for (int p : {ana, longa, encosta, antes})
        membro(vendas, p);
    membro(outra, alheio);
    // Ana's own portion in the window is no conflict.
    periodo(empresa, ana, QDate(2020, 1, 6), {}, QDate(2020, 1, 6));
    gozo(periodoFerias(ana, QDate(2024, 1, 6)), {.conceder = 10, .inicio = QDate(2026, 7, 12)});

    const QList<ConflitoEquipe> c = ConflitosEquipe(db(), empresa, ana, QDate(2026, 7, 10), QDate(2026, 7, 29));
    // An ASSERT, because the lines below index the list. The order is checked too: it is not by
    // portion start, since the second mate's portion begins before the first one's.
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].ColaboradorID, longa);
    EXPECT_EQ(c[1].ColaboradorID, encosta);
    EXPECT_EQ(TextoConflitoEquipe(c), QStringLiteral("As férias irá conflitar com os seguintes membros da equipe \"Vendas:\r\r"
                                                     "-Bia Longa\r-Caio Encosta\r\rTem certeza que deseja continuar?"));
    // With no granted days the end lies before the start: nothing.
    EXPECT_TRUE(ConflitosEquipe(db(), empresa, ana, QDate(2026, 7, 10), QDate(2026, 7, 9)).isEmpty());
    // The session company's teams only.
    EXPECT_TRUE(ConflitosEquipe(db(), gemea, ana, QDate(2026, 7, 10), QDate(2026, 7, 29)).isEmpty());
}

// Follows one grant from the opening values through the typed fields and the confirmation to the
// stored row. The steps build on each other, so the amounts and dates checked at the end are those
// entered at the start.
TEST_F(FeriasGozoTest, DialogoConfirmaEInsereOGozo)
{
    const int ana = criaPessoa(empresa, QStringLiteral("Ana Souza"));
    periodo(empresa, ana, QDate(2024, 3, 4), {}, QDate(2024, 3, 4));
    const int pf = periodoFerias(ana, QDate(2024, 3, 4)); // 04/03/2024 to 03/03/2025
    // A portion that only deducts days lowers the opening balance to 30 - 5 = 25. It is also a row
    // in ColaboradorFeriasGozo, which the later count and select must allow for.
    gozo(pf, {.descontar = 5});
    MensagemScript script;
    TfrmFeriasGozar f(nullptr, ana, pf, 0);
    f.show();
    // The window must be active for the focus change further down to reach the value field, which
    // is when its text is reformatted.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.SaldoOriginal, 25);
    EXPECT_EQ(em<QLineEdit>(&f, "edtSaldoFerias")->text(), QStringLiteral("25"));
    // The day after the period (04/03/2025) has passed: today is proposed.
    EXPECT_EQ(em<QDateEdit>(&f, "dtpPeriodoGozoInicio")->date(), QDate(2026, 3, 10));
    EXPECT_FALSE(em<QDateEdit>(&f, "dtpPeriodoGozoInicio")->isVisible()); // no day granted yet

    em<QDateEdit>(&f, "dtpPeriodoGozoInicio")->setDate(QDate(2026, 3, 16));
    kvtest::digita(em<QLineEdit>(&f, "edtDiasAConceder"), QStringLiteral("15"));
    // The click goes near the left edge, on the indicator, because a radio button accepts clicks
    // only on its indicator and label and the centre of a wide one can miss both.
    QTest::mouseClick(em<QRadioButton>(&f, "rdbNoFinal"), Qt::LeftButton, {}, QPoint(4, 4));
    // 25 left, minus 15 granted and 10 of abono, gives 0, the lowest balance the dialog accepts.
    EXPECT_EQ(f.saldo(), 0);
    EXPECT_EQ(em<QDateEdit>(&f, "dtpPeriodoGozoFim")->date(), QDate(2026, 3, 30));
    EXPECT_EQ(em<QDateEdit>(&f, "dtpDataRetorno")->date(), QDate(2026, 3, 31));
    // The abono starts on the same 31/03 as the return date: it follows the last vacation day
    // directly, 30/03, and does not wait for the return.
    EXPECT_EQ(em<QDateEdit>(&f, "dtpAbonoInicio")->date(), QDate(2026, 3, 31));
    EXPECT_EQ(em<QDateEdit>(&f, "dtpAbonoFim")->date(), QDate(2026, 4, 9));
    kvtest::digita(em<QLineEdit>(&f, "edtValor"), QStringLiteral("12,5"));
    // Moving the focus away ends the edit; only then does the typed 12,5 become 12,50.
    em<QLineEdit>(&f, "edtDiasDescontarFerias")->setFocus();
    EXPECT_EQ(em<QLineEdit>(&f, "edtValor")->text(), QStringLiteral("12,50"));

    // "Não" to the confirmation writes nothing.
    QTest::mouseClick(em<QPushButton>(&f, "btnEfetivar"), Qt::LeftButton);
    // No answer was queued, and the script then stands for a "Não", so the confirmation is the
    // only message.
    ASSERT_EQ(script.mostradas().size(), 1);
    // The deducted days shown are those of this grant, hence 0; the earlier 5 appear only through
    // the remaining balance.
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Confirma efetivação das férias:\r\rPeríodo de Gozo de 15 dia(s):\r - Início : 16/03/2026 (Segunda-Feira)\r"
                             " - Término: 30/03/2026 (Segunda-Feira)\r - Data do Retorno: 31/03/2026 (Terça-Feira)\r\r"
                             "Abono Pecuniário de 10 dias:\r - Início : 31/03/2026 (Terça-Feira)\r - Término: 09/04/2026 (Quinta-Feira)\r\r"
                             "- Dias a Descontar de Férias: 0\r- Saldo de Férias restantes: 0"));
    // The one row is the 5-day deduction inserted before the dialog opened.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ColaboradorFeriasGozo")).toInt(), 1);

    // The answer is queued before the click because the question is asked and answered while the
    // click is being handled.
    script.responde(true);
    QTest::mouseClick(em<QPushButton>(&f, "btnEfetivar"), Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Gozo de Férias Efetivado com Sucesso!"));
    // The filter on DiasConceder leaves out the deduction row, which grants no days.
    const auto linhas = db().records(QStringLiteral("select DiasConceder, DiasAbonoPecuniario, AbonoPecuniario, PeriodoGozoInicio, "
                                                    "PeriodoGozoFim, DataRetorno, AbonoPecuniarioInicio, AbonoPecuniarioFim, ValorPagamento "
                                                    "from ColaboradorFeriasGozo where DiasConceder > 0"));
    ASSERT_EQ(linhas.size(), 1);
    const QSqlRecord& r = linhas.first();
    EXPECT_EQ(r.value(0).toInt(), 15);
    EXPECT_EQ(r.value(1).toInt(), 10);
    EXPECT_EQ(r.value(2).toInt(), 1);
    EXPECT_EQ(platform::db::Database::toDate(r.value(3)), QDate(2026, 3, 16));
    EXPECT_EQ(platform::db::Database::toDate(r.value(4)), QDate(2026, 3, 30));
    EXPECT_EQ(platform::db::Database::toDate(r.value(5)), QDate(2026, 3, 31));
    EXPECT_EQ(platform::db::Database::toDate(r.value(6)), QDate(2026, 3, 31));
    EXPECT_EQ(platform::db::Database::toDate(r.value(7)), QDate(2026, 4, 9));
    EXPECT_EQ(Money::fromDatabase(r.value(8)), Money::parse(QStringLiteral("12,5")));
}

// No earlier portion here, so the balance starts at the full 30 and the table is empty until the
// dialog writes to it.
TEST_F(FeriasGozoTest, DialogoRecusaSaldoNegativoEGravaAbonoSozinho)
{
    const int ana = criaPessoa(empresa, QStringLiteral("Ana Souza"));
    periodo(empresa, ana, QDate(2024, 3, 4), {}, QDate(2024, 3, 4));
    const int pf = periodoFerias(ana, QDate(2024, 3, 4));
    MensagemScript script;
    TfrmFeriasGozar f(nullptr, ana, pf, 0);
    f.show();
    // 25 days and the abono on a balance of 30: -5, refused.
    kvtest::digita(em<QLineEdit>(&f, "edtDiasAConceder"), QStringLiteral("25"));
    QTest::mouseClick(em<QRadioButton>(&f, "rdbNoInicio"), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(f.saldo(), -5);
    EXPECT_TRUE(em<QWidget>(&f, "imgSaldoNegativo")->isVisible());
    QTest::mouseClick(em<QPushButton>(&f, "btnEfetivar"), Qt::LeftButton);
    // The refusal comes instead of the confirmation: a second message here would mean the balance
    // was checked too late.
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Impossível efetivar férias:\r\r - O saldo de férias precisa ser maior ou igual a zero."));

    // Only the abono: no vacation dates, the balance drops by ten.
    kvtest::digita(em<QLineEdit>(&f, "edtDiasAConceder"), QStringLiteral("0"));
    // The abono chosen above is still selected, so 30 - 0 - 10 leaves 20.
    EXPECT_EQ(f.saldo(), 20);
    EXPECT_FALSE(em<QDateEdit>(&f, "dtpDataRetorno")->isVisible());
    // With no vacation to attach to, the abono start can no longer be derived, so the user has to
    // be able to type it.
    EXPECT_FALSE(em<QDateEdit>(&f, "dtpAbonoInicio")->isReadOnly());
    em<QDateEdit>(&f, "dtpAbonoInicio")->setDate(QDate(2026, 5, 4));
    EXPECT_EQ(em<QDateEdit>(&f, "dtpAbonoFim")->date(), QDate(2026, 5, 13));
    script.responde(true);
    QTest::mouseClick(em<QPushButton>(&f, "btnEfetivar"), Qt::LeftButton);
    // No filter is needed: the refused attempt wrote nothing, so the abono is the single row.
    const auto linhas = db().records(QStringLiteral("select DiasConceder, DiasAbonoPecuniario, PeriodoGozoInicio, DataRetorno, "
                                                    "AbonoPecuniarioInicio from ColaboradorFeriasGozo"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value(0).toInt(), 0);
    EXPECT_EQ(linhas[0].value(1).toInt(), 10);
    // The missing vacation dates are stored as null, not as the start the dialog proposed when it
    // opened.
    EXPECT_TRUE(linhas[0].value(2).isNull());
    EXPECT_TRUE(linhas[0].value(3).isNull());
    EXPECT_EQ(platform::db::Database::toDate(linhas[0].value(4)), QDate(2026, 5, 4));
}

// Today is passed in as an argument, so both rules are tested without a clock.
TEST(FeriasGozoRegras, InicioSugeridoNuncaAntesDeHojeEPerguntaDoPassado)
{
    const QDate hoje(2026, 3, 10);
    struct Caso { QDate fimAquisitivo, sugerido; };
    // The cases close in on the boundary: an end on 08/03 would give 09/03, already past, so today
    // wins; 09/03 gives today itself; 10/03 gives 11/03, the first proposal later than today.
    for (const Caso& c : {Caso{QDate(2025, 3, 3), hoje}, Caso{QDate(2026, 3, 8), hoje}, Caso{QDate(2026, 3, 9), hoje},
                          Caso{QDate(2026, 3, 10), QDate(2026, 3, 11)}, Caso{QDate(2026, 5, 31), QDate(2026, 6, 1)}}) {
        SCOPED_TRACE(c.fimAquisitivo.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(InicioGozoSugerido(c.fimAquisitivo, hoje), c.sugerido);
    }
    EXPECT_EQ(TextoInicioGozoNoPassado(QDate(2026, 3, 9), hoje),
              QStringLiteral("O início do gozo (09/03/2026) é anterior a hoje (10/03/2026).\r\r"
                             "Deseja lançar as férias com início no passado?"));
    // An empty text means there is nothing to ask; the limit is strict, so a start today raises no
    // question.
    EXPECT_TRUE(TextoInicioGozoNoPassado(hoje, hoje).isEmpty());
    EXPECT_TRUE(TextoInicioGozoNoPassado(QDate(2026, 3, 11), hoje).isEmpty());
}

// A period still running proposes the day after it; one long past proposes today. A start
// typed in the past is asked about first: "Não" keeps the form open with nothing written,
// "Sim" goes on to the usual confirmation.
TEST_F(FeriasGozoTest, DialogoPropoeInicioDeHojeEmDiantePerguntaAntesDoPassado)
{
    const int bia = criaPessoa(empresa, QStringLiteral("Bia Recente"));
    periodo(empresa, bia, QDate(2025, 6, 1), {}, QDate(2025, 6, 1));
    const int recente = periodoFerias(bia, QDate(2025, 6, 1)); // 01/06/2025 to 31/05/2026
    {
        // Opening the dialog is enough to get its proposal, so it is never shown, and the block
        // destroys it before the second one is built.
        TfrmFeriasGozar f(nullptr, bia, recente, 0);
        EXPECT_EQ(em<QDateEdit>(&f, "dtpPeriodoGozoInicio")->date(), QDate(2026, 6, 1));
    }

    const int ana = criaPessoa(empresa, QStringLiteral("Ana Souza"));
    periodo(empresa, ana, QDate(2024, 3, 4), {}, QDate(2024, 3, 4));
    const int pf = periodoFerias(ana, QDate(2024, 3, 4));
    MensagemScript script;
    TfrmFeriasGozar f(nullptr, ana, pf, 0);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(em<QDateEdit>(&f, "dtpPeriodoGozoInicio")->date(), QDate(2026, 3, 10));
    kvtest::digita(em<QLineEdit>(&f, "edtDiasAConceder"), QStringLiteral("10"));
    em<QDateEdit>(&f, "dtpPeriodoGozoInicio")->setDate(QDate(2026, 3, 2));
    // Taken before the first click, so that the check after the "Não" compares against it and not
    // against a fixed number.
    const int antes = db().scalar(QStringLiteral("select count(*) from ColaboradorFeriasGozo")).toInt();

    QTest::mouseClick(em<QPushButton>(&f, "btnEfetivar"), Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1) << "only the question; no confirmation after a No";
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O início do gozo (02/03/2026) é anterior a hoje (10/03/2026).\r\r"
                                                    "Deseja lançar as férias com início no passado?"));
    EXPECT_TRUE(f.isVisible());
    // Zero is also QDialog's Rejected code, so this alone would not tell a closed form from an
    // open one; the visibility check above it completes the proof.
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ColaboradorFeriasGozo")).toInt(), antes);
    EXPECT_EQ(em<QDateEdit>(&f, "dtpPeriodoGozoInicio")->date(), QDate(2026, 3, 2)) << "the typed start stays";

    // Today is no past: straight to the confirmation.
    script.limpa();
    em<QDateEdit>(&f, "dtpPeriodoGozoInicio")->setDate(QDate(2026, 3, 10));
    QTest::mouseClick(em<QPushButton>(&f, "btnEfetivar"), Qt::LeftButton);
    // Exactly one message, the confirmation. It is left unanswered and so writes nothing, which
    // keeps the table ready for the last attempt.
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_TRUE(script.ultima().texto.startsWith(QStringLiteral("Confirma efetivação das férias:")));

    // "Sim" to the past, then to the confirmation: written.
    script.limpa();
    em<QDateEdit>(&f, "dtpPeriodoGozoInicio")->setDate(QDate(2026, 3, 2));
    // One answer for each question, in the order asked: the start in the past, then the
    // confirmation.
    script.responde(true);
    script.responde(true);
    QTest::mouseClick(em<QPushButton>(&f, "btnEfetivar"), Qt::LeftButton);
    // Guards the index below; the success notice is recorded as well, so more than two messages
    // are expected.
    ASSERT_GE(script.mostradas().size(), 2);
    EXPECT_TRUE(script.mostradas()[0].texto.startsWith(QStringLiteral("O início do gozo (02/03/2026)")));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Gozo de Férias Efetivado com Sucesso!"));
    // The stored start is the typed 02/03, not moved up to today, once the user has accepted a
    // date in the past.
    EXPECT_EQ(platform::db::Database::toDate(db().scalar(QStringLiteral("select PeriodoGozoInicio from ColaboradorFeriasGozo "
                                                                        "where DiasConceder = 10"))),
              QDate(2026, 3, 2));
}
