// The loan form for real on the offscreen platform: the list (the twin company's loans
// never shown, the people offered), a new loan's checks, the instalment grid's checks and
// exact amounts, the monthly series with its down payment and month ends, the deletes and
// the re-stamp of the loan by each instalment change.
#include "Pessoal.h"

#include "personnel/emprestimos/ufrmEmprestimoConfigParcelas.h"
#include "personnel/emprestimos/ufrmGestaoEmprestimo.h"
#include "personnel/emprestimos/ufrmRelatorioEmprestimoParcelasData.h"
#include "platform/report/Preview.h"
#include "support/PdfText.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

using platform::Money;
using platform::ui::MensagemScript;

namespace {

// Finds a descendant by type and object name. A missing one is reported by name, but the test goes
// on with a null pointer, so callers that dereference the result at once rely on the name being
// right.
template <class T>
T* filho(QWidget* w, const char* nome)
{
    T* c = w->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_TRUE(c) << nome;
    return c;
}

// Looks for QAbstractButton, so push buttons, check boxes and radio buttons all go through here.
// On a check box each call toggles, so clicking ckIgnorarPeriodo twice brings the period back. A
// disabled button ignores the click.
void clica(QWidget* w, const char* nome)
{
    if (QAbstractButton* b = filho<QAbstractButton>(w, nome))
        b->click();
}

// Replaces the whole text: select all, delete, then type. An edit that drops characters ends up
// holding only the accepted ones, so callers can compare the result.
void escreve(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto); // typed, so validators and the edit signals act
}

// Types into a cell of the instalment grid through its editor and commits with Enter.
void digitaCelula(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    g->setCurrentCell(linha, coluna);
    const QModelIndex celula = g->model()->index(linha, coluna);
    // Making the cell current may already have opened its editor; editItem is called only when
    // there is none, because a cell already being edited cannot be opened again.
    if (!g->indexWidget(celula))
        g->editItem(g->item(linha, coluna));
    auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(celula));
    // An ASSERT leaves only this helper; the calling test continues with the failure recorded.
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits the editor queued
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(g->item(linha, coluna)->text().toStdString(), texto.toStdString());
}

// Clicks a page's tab, as a user does (the form's page guards act on user changes only).
void abreAba(QWidget* f, int aba)
{
    QTabBar* barra = filho<QTabWidget>(f, "pgcPrincipal")->tabBar();
    // Asserts nothing about the outcome: the form may refuse the page, and callers then check
    // currentIndex themselves.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(aba).center());
}

// A cell without an item reads as an empty string, the same as a cell with empty text.
QString celula(QTableWidget* g, int linha, int coluna)
{
    QTableWidgetItem* i = g->item(linha, coluna);
    return i ? i->text() : QString();
}

} // namespace

// Fixture for the loan form: a logged-in user, three employed people and a dismissed one in
// empresa, and in the twin company one person with a loan and one instalment that must never be
// shown or changed. The report tests build on it as well.
class EmprestimoFormulario : public kvtest::PessoalTest {
protected:
    void SetUp() override
    {
        PessoalTest::SetUp();
        usuario = int(db().insertReturningId(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
                                             {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Marta Gestora")},
                                              {"Email", QStringLiteral("marta@kavelta.test")}}));
        // The form stamps its changes with this id and shows the user's name, so the user row has
        // to exist first.
        modulo().UsuarioID = usuario;
        // Employed people, offered in Portuguese order: Álvaro, Ávila, Bruno.
        bruno = contratado(empresa, QStringLiteral("Bruno Souza"));
        // Inserted in the reverse of the expected order, so an unsorted list fails. Sorting by
        // character code fails too, since it puts Á after B.
        avila = contratado(empresa, QStringLiteral("Ávila Nunes"));
        alvaro = contratado(empresa, QStringLiteral("Álvaro Lima"));
        demitido = criaPessoa(empresa, QStringLiteral("Carlos Demitido"));
        // The period ended on 30/06/2025, before the pinned today of 10/03/2026, so he must not be
        // offered for a loan.
        periodo(empresa, demitido, QDate(2020, 1, 1), QDate(2025, 6, 30), QDate(2020, 1, 1));
        gemeo = contratado(gemea, QStringLiteral("Gêmeo Alheio"));
        emprestimoGemeo = emprestimo(gemea, gemeo, QStringLiteral("Empréstimo da gêmea"));
        // 999 occurs in no other loan, so the report test can search the printed text for it.
        parcela(emprestimoGemeo, QDate(2026, 4, 10), "999.0000");
    }

    // An invalid end date leaves the period open, which is what makes the person employed.
    int contratado(int emp, const QString& nome)
    {
        const int p = criaPessoa(emp, nome);
        periodo(emp, p, QDate(2020, 1, 1), QDate(), QDate(2020, 1, 1));
        return p;
    }

    // Writes the loan straight to the table, without the form's checks and without a change stamp,
    // so a stamp found later was set by the form.
    qint64 emprestimo(int emp, int pessoa, const QString& titulo)
    {
        return db().insertReturningId(QStringLiteral("Emprestimo"), QStringLiteral("EmprestimoID"),
                                      {{"EmpresaID", emp}, {"ColaboradorID", pessoa}, {"Titulo", titulo},
                                       {"DataCadastro", QDateTime(QDate(2026, 1, 2), QTime(9, 0))}});
    }

    // Here emp is the loan's id, not a company as in emprestimo(). Without a payment date the
    // column gets semData(), which marks the instalment as unpaid.
    qint64 parcela(qint64 emp, const QDate& vencimento, const char* valorTexto, const QVariant& pagamento = QVariant())
    {
        return db().insertReturningId(QStringLiteral("EmprestimoParcela"), QStringLiteral("EmprestimoParcelaID"),
                                      {{"EmprestimoID", emp}, {"Valor", valor(valorTexto)}, {"DataVencimento", vencimento},
                                       {"DataPagamento", pagamento.isValid() ? pagamento : semData()}});
    }

    // Reads the form's own dataset in its current order, so it shows what the user sees and not
    // what is stored.
    QStringList titulosListados(TfrmGestaoEmprestimo& f)
    {
        QStringList t;
        for (int i = 0; i < f.cdsEmprestimo.recordCount(); ++i)
            t << f.cdsEmprestimo.value(i, f.cdsEmprestimo.fieldIndex(QStringLiteral("Titulo"))).toString();
        return t;
    }

    // Reads the table, not the form, and breaks equal due dates by id so the order is fixed.
    // Amounts come back as text with four decimals, such as 1234.5600, which makes the comparisons
    // exact.
    QList<QPair<QDate, QString>> parcelasGravadas(qint64 emp)
    {
        QList<QPair<QDate, QString>> r;
        QSqlQuery q = db().query(QStringLiteral("SELECT DataVencimento, Valor FROM EmprestimoParcela WHERE EmprestimoID = :id "
                                                "ORDER BY DataVencimento, EmprestimoParcelaID"),
                                 {{"id", emp}});
        while (q.next())
            r << qMakePair(platform::db::Database::toDate(q.value(0)), Money::fromDatabase(q.value(1))->toDecimalText());
        return r;
    }

    // Opens the series dialog from the form and runs `passo` on it; the dialog is closed
    // afterwards when the step left it open.
    void serie(TfrmGestaoEmprestimo& f, std::function<void(TfrmEmprestimoConfigParcelas*)> passo, bool* ficouAberto = nullptr)
    {
        // The timer is armed before the click because the click does not return until the dialog
        // closes; the timer fires inside the dialog's own event loop. Capturing f by reference is
        // fine for the same reason: the step runs before serie returns.
        QTimer::singleShot(0, [&f, passo, ficouAberto] {
            auto* d = f.findChild<TfrmEmprestimoConfigParcelas*>();
            // This leaves only the lambda, and ficouAberto then keeps the caller's value. That is
            // why the tests set the flag to the opposite of what they expect before calling.
            ASSERT_TRUE(d);
            passo(d);
            // Must be read before the reject below, which hides the dialog.
            if (ficouAberto)
                *ficouAberto = d->isVisible();
            // A dialog left open would keep its event loop running, and the click would never
            // return.
            if (d->isVisible())
                d->reject();
        });
        clica(&f, "actConfigurarPag");
    }

    int usuario = 0, bruno = 0, avila = 0, alvaro = 0, demitido = 0, gemeo = 0;
    qint64 emprestimoGemeo = 0;
};

// The form is opened after the rows are inserted, so it loads them as it starts. The twin's loan
// from SetUp is missing from the list, although it has an instalment.
TEST_F(EmprestimoFormulario, ListShowsOnlyTheCompanysLoansWithTheirTotalsAndOffersEmployedPeopleInOrder)
{
    const qint64 a = emprestimo(empresa, bruno, QStringLiteral("Reforma da casa"));
    parcela(a, QDate(2026, 4, 5), "100.1000");
    parcela(a, QDate(2026, 5, 5), "200.2000");
    emprestimo(empresa, avila, QStringLiteral("Sem parcelas"));
    TfrmGestaoEmprestimo f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gestão de Empréstimo"));
    EXPECT_EQ(filho<QTabWidget>(&f, "pgcPrincipal")->currentIndex(), 0);
    QStringList listados = titulosListados(f);
    // The order of the list is not under test here, so both sides are compared sorted.
    listados.sort();
    EXPECT_EQ(listados, (QStringList{QStringLiteral("Reforma da casa"), QStringLiteral("Sem parcelas")}));
    // locate also makes this loan the current record: the two texts below and the details page
    // opened later all belong to it.
    ASSERT_TRUE(f.cdsEmprestimo.locate(QStringLiteral("Titulo"), QStringLiteral("Reforma da casa")));
    EXPECT_EQ(f.cdsEmprestimo.displayText(QStringLiteral("calcTotalParcelas")), QStringLiteral("2"));
    // 100,10 + 200,20, the sum of the loan's instalments.
    EXPECT_EQ(f.cdsEmprestimo.displayText(QStringLiteral("calcValorEmprestimo")), QStringLiteral("R$ 300,30"));

    QComboBox* cb = filho<QComboBox>(&f, "cbColaborador");
    QStringList oferecidos;
    for (int i = 0; i < cb->count(); ++i)
        oferecidos << cb->itemText(i);
    // An exact list, so it also proves that Carlos, who was dismissed, and the twin company's
    // person are not offered.
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("Álvaro Lima"), QStringLiteral("Ávila Nunes"), QStringLiteral("Bruno Souza")}));

    // The details show the loan and its instalments in due-date order.
    abreAba(&f, 1);
    EXPECT_EQ(filho<QLineEdit>(&f, "edtTitulo")->text(), QStringLiteral("Reforma da casa"));
    EXPECT_EQ(cb->currentText(), QStringLiteral("Bruno Souza"));
    QTableWidget* g = filho<QTableWidget>(&f, "grdParcelas");
    ASSERT_EQ(g->rowCount(), 2);
    // Grid columns used in these tests: 0 running number, 1 free text, 2 value without the
    // currency sign, 3 due date, 4 payment date, 5 form of payment.
    EXPECT_EQ(celula(g, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(celula(g, 0, 2), QStringLiteral("100,10"));
    EXPECT_EQ(celula(g, 1, 3), QStringLiteral("05/05/2026"));
    EXPECT_EQ(filho<QLabel>(&f, "lblNumParcelas")->text(), QStringLiteral("2"));
    EXPECT_EQ(filho<QLabel>(&f, "lblValorTotal")->text(), QStringLiteral("R$ 300,30"));
}

// The twin company has a loan, but this one has none: the list is empty and the click on the
// details tab ends on page 0 again.
TEST_F(EmprestimoFormulario, DetailsRefusedWithoutALoan)
{
    TfrmGestaoEmprestimo f(nullptr);
    f.show();
    EXPECT_TRUE(titulosListados(f).isEmpty());
    abreAba(&f, 1);
    EXPECT_EQ(filho<QTabWidget>(&f, "pgcPrincipal")->currentIndex(), 0);
}

// The checks run one at a time, title before employee, and each refused save shows one message and
// writes nothing.
TEST_F(EmprestimoFormulario, NewLoanChecksTitleThenEmployeeAndIsSavedStamped)
{
    TfrmGestaoEmprestimo f(nullptr);
    f.show();
    f.activateWindow();
    // QApplication::focusWidget is null while no window is active, so the focus check below needs
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    MensagemScript mensagens;
    clica(&f, "actInsert");
    EXPECT_EQ(filho<QTabWidget>(&f, "pgcPrincipal")->currentIndex(), 1);
    // Blanks alone count as no title.
    escreve(filho<QLineEdit>(&f, "edtTitulo"), QStringLiteral("   "));
    clica(&f, "dsSalvar");
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Necessário informar um título."));
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
    escreve(filho<QLineEdit>(&f, "edtTitulo"), QStringLiteral("Compra de moto"));
    clica(&f, "dsSalvar");
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Necessário selecionar um colaborador."));
    // The refused save also moves the focus to the field that has to be filled.
    EXPECT_EQ(QApplication::focusWidget(), filho<QComboBox>(&f, "cbColaborador"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Emprestimo WHERE EmpresaID = :e"), {{"e", empresa}}).toInt(), 0);

    QComboBox* cb = filho<QComboBox>(&f, "cbColaborador");
    cb->setCurrentIndex(cb->findText(QStringLiteral("Bruno Souza")));
    clica(&f, "dsSalvar");
    // Still the two earlier messages: a save that succeeds is silent.
    EXPECT_EQ(mensagens.mostradas().size(), 2);
    const auto linhas = db().records(QStringLiteral("SELECT ColaboradorID, Titulo, DataCadastro, UltimaAlteracao, UsuarioIDAlteracao "
                                                    "FROM Emprestimo WHERE EmpresaID = :e"),
                                     {{"e", empresa}});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value(0).toInt(), bruno);
    EXPECT_EQ(linhas[0].value(1).toString(), QStringLiteral("Compra de moto"));
    // Equal to the pinned clock, so the creation time is taken at the save and not from a default
    // of the table.
    EXPECT_EQ(platform::db::Database::toDateTime(linhas[0].value(2)), pinnedNow());
    EXPECT_EQ(linhas[0].value(4).toInt(), usuario);
    EXPECT_EQ(filho<QLabel>(&f, "lblPor")->text(), QStringLiteral("Marta Gestora"));
    // The list already holds the new loan without the form being opened again.
    EXPECT_EQ(titulosListados(f), QStringList{QStringLiteral("Compra de moto")});

    // Cancelling another new loan goes back to the list and writes nothing.
    clica(&f, "actInsert");
    escreve(filho<QLineEdit>(&f, "edtTitulo"), QStringLiteral("Desistido"));
    clica(&f, "dsCancelar");
    EXPECT_EQ(filho<QTabWidget>(&f, "pgcPrincipal")->currentIndex(), 0);
    EXPECT_EQ(titulosListados(f), QStringList{QStringLiteral("Compra de moto")});
}

TEST_F(EmprestimoFormulario, InstalmentChecksInOrderAndExactCentsFromTheGrid)
{
    const qint64 a = emprestimo(empresa, alvaro, QStringLiteral("Curso"));
    TfrmGestaoEmprestimo f(nullptr);
    f.show();
    abreAba(&f, 1);
    MensagemScript mensagens;
    clica(&f, "actNovaParcela");
    QTableWidget* g = filho<QTableWidget>(&f, "grdParcelas");
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(celula(g, 0, 0), QStringLiteral("1"));
    struct Passo {
        int coluna;
        const char* texto;
        const char* mensagem;
    };
    // The steps build on each other in the same row, so their order matters: each one fills what
    // the message before it asked for and runs into the next check. With the text typed the date
    // is missing, with the date the value is missing, and with 0 the value is present but not
    // above zero.
    const Passo passos[] = {
        {1, "Primeira", "Necessário informar uma Data do Vencimento da Parcela."},
        {3, "15/04/2026", "Necessário informar um Valor da Parcela."},
        {2, "0", "Necessário informar um Valor da Parcela maior que zero."},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.mensagem);
        digitaCelula(g, 0, p.coluna, QString::fromLatin1(p.texto));
        // Cleared before each click, so the count of 1 belongs to this step alone.
        mensagens.limpa();
        clica(&f, "actSalvarParcela");
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.ultima().texto, QString::fromUtf8(p.mensagem));
        EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_TRUE(parcelasGravadas(a).isEmpty());
    }
    // The value's editor takes only digits and the decimal comma: letters and the thousands
    // dot never reach the cell.
    {
        // Opened by hand instead of through digitaCelula, which would commit with Enter and expect
        // the cell to equal the typed text.
        g->setCurrentCell(0, 2);
        g->editItem(g->item(0, 2));
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(g->model()->index(0, 2)));
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QStringLiteral("abc1.234,56"));
        // Of abc1.234,56 the letters and the dot are dropped key by key, and the rest still goes
        // in.
        EXPECT_EQ(editor->text(), QStringLiteral("1234,56"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // Escape throws the edit away, so the cell is back at the 0 of the last refused step.
        EXPECT_EQ(celula(g, 0, 2), QStringLiteral("0"));
    }
    digitaCelula(g, 0, 2, QStringLiteral("1234,56"));
    mensagens.limpa();
    clica(&f, "actSalvarParcela");
    EXPECT_TRUE(mensagens.vazio());
    // The decimal comma typed in the grid arrives as exactly 1234.5600, on the due date typed two
    // steps before.
    EXPECT_EQ(parcelasGravadas(a), (QList<QPair<QDate, QString>>{{QDate(2026, 4, 15), QStringLiteral("1234.5600")}}));
    EXPECT_EQ(filho<QLabel>(&f, "lblValorTotal")->text(), QStringLiteral("R$ 1.234,56"));
    // The loan was re-stamped by the instalment.
    const auto r = db().records(QStringLiteral("SELECT UltimaAlteracao, UsuarioIDAlteracao FROM Emprestimo WHERE EmprestimoID = :id"),
                                {{"id", a}});
    EXPECT_EQ(platform::db::Database::toDateTime(r[0].value(0)), pinnedNow());
    EXPECT_EQ(r[0].value(1).toInt(), usuario);

    // Marking it received by typing the payment date, saved by closing the form.
    digitaCelula(g, 0, 4, QStringLiteral("20/04/2026"));
    // Committing the cell only changes the grid; the row stays pending until something saves it.
    EXPECT_TRUE(f.parcelaPendente());
    // Closing the form writes the pending row, so the date is read from the table afterwards.
    clica(&f, "btnFechar");
    EXPECT_EQ(platform::db::Database::toDate(
                  db().scalar(QStringLiteral("SELECT DataPagamento FROM EmprestimoParcela WHERE EmprestimoID = :id"), {{"id", a}})),
              QDate(2026, 4, 20));
}

// One dialog is applied twice: the first try is refused for the missing down payment value, then
// the same dialog is completed and applied again. This shows that a refusal keeps the dialog and
// what was typed in it.
TEST_F(EmprestimoFormulario, SeriesWithDownPaymentAddsElevenInstalmentsOfTheTypedValues)
{
    const qint64 a = emprestimo(empresa, bruno, QStringLiteral("Notebook"));
    TfrmGestaoEmprestimo f(nullptr);
    f.show();
    abreAba(&f, 1);
    MensagemScript mensagens;
    bool aberto = true;
    serie(
        f,
        [](TfrmEmprestimoConfigParcelas* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Configuração de Parcelas"));
            // The preset of 10 is left as it is, and with the down payment it makes the 11 rows
            // expected below.
            EXPECT_EQ(filho<QLineEdit>(d, "edtQtdParcelas")->text(), QStringLiteral("10"));
            escreve(filho<QLineEdit>(d, "edtValorParcela"), QStringLiteral("15a0"));
            EXPECT_EQ(filho<QLineEdit>(d, "edtValorParcela")->text(), QStringLiteral("150")); // digits only
            clica(d, "ckEntrada");
            filho<QDateEdit>(d, "dtpEntrada")->setDate(QDate(2026, 3, 10));
            // The down payment is ticked and dated but has no value yet, so this apply gives the
            // message checked below and writes nothing.
            clica(d, "btnAplicar");
            escreve(filho<QLineEdit>(d, "edtValorEntrada"), QStringLiteral("300"));
            filho<QDateEdit>(d, "dtpInicio")->setDate(QDate(2026, 4, 10));
            clica(d, "btnAplicar");
        },
        &aberto);
    // One message for two applies: the second went through silently.
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Necessário informar um valor de entrada."));
    EXPECT_FALSE(aberto);
    const auto gravadas = parcelasGravadas(a);
    ASSERT_EQ(gravadas.size(), 11);
    EXPECT_EQ(gravadas[0], qMakePair(QDate(2026, 3, 10), QStringLiteral("300.0000")));
    EXPECT_EQ(gravadas[1], qMakePair(QDate(2026, 4, 10), QStringLiteral("150.0000")));
    // The tenth monthly instalment falls 9 months after 10/04/2026, which is 10/01/2027. The down
    // payment takes index 0 because it is due first.
    EXPECT_EQ(gravadas[10], qMakePair(QDate(2027, 1, 10), QStringLiteral("150.0000")));
    EXPECT_EQ(filho<QLabel>(&f, "lblNumParcelas")->text(), QStringLiteral("11"));
    // 300 + 10 × 150 = 1800.
    EXPECT_EQ(filho<QLabel>(&f, "lblValorTotal")->text(), QStringLiteral("R$ 1.800,00"));
    EXPECT_EQ(filho<QTableWidget>(&f, "grdParcelas")->rowCount(), 11);
    // The twin company's loan is untouched.
    EXPECT_EQ(parcelasGravadas(emprestimoGemeo).size(), 1);
}

// A series on an unsaved loan has to save the loan first, so the loan's own checks come before
// anything of the series. Once they pass, applying the series saves both.
TEST_F(EmprestimoFormulario, SeriesOfNoneAddsOnlyTheDownPaymentAndOnANewLoanChecksTheLoanFirst)
{
    TfrmGestaoEmprestimo f(nullptr);
    f.show();
    MensagemScript mensagens;
    clica(&f, "actInsert");
    bool aberto = false;
    serie(
        f,
        [](TfrmEmprestimoConfigParcelas* d) {
            escreve(filho<QLineEdit>(d, "edtValorParcela"), QStringLiteral("100"));
            clica(d, "btnAplicar");
        },
        &aberto);
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    // The message is about the loan's title, not about the series, whose value was filled in.
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Necessário informar um título."));
    EXPECT_TRUE(aberto);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Emprestimo WHERE EmpresaID = :e"), {{"e", empresa}}).toInt(), 0);

    // Still the same unsaved loan, now given the title and person it lacked.
    escreve(filho<QLineEdit>(&f, "edtTitulo"), QStringLiteral("Entrada apenas"));
    QComboBox* cb = filho<QComboBox>(&f, "cbColaborador");
    cb->setCurrentIndex(cb->findText(QStringLiteral("Álvaro Lima")));
    serie(f, [](TfrmEmprestimoConfigParcelas* d) {
        escreve(filho<QLineEdit>(d, "edtValorParcela"), QStringLiteral("100"));
        // With a down payment ticked a quantity of 0 is accepted, although the message for 481
        // speaks of 1 to 480.
        escreve(filho<QLineEdit>(d, "edtQtdParcelas"), QStringLiteral("0"));
        clica(d, "ckEntrada");
        escreve(filho<QLineEdit>(d, "edtValorEntrada"), QStringLiteral("250"));
        clica(d, "btnAplicar");
    });
    // Applying the series saved the loan, and this is the id it received.
    const qint64 novo = f.emprestimoAtual();
    ASSERT_GT(novo, 0);
    // No date was set in the dialog, so the down payment falls on its preset, the pinned today of
    // 10/03/2026.
    EXPECT_EQ(parcelasGravadas(novo), (QList<QPair<QDate, QString>>{{QDate(2026, 3, 10), QStringLiteral("250.0000")}}));
}

TEST_F(EmprestimoFormulario, LongSeriesIsWrittenWholeWithProgressAndBeyond480IsRefused)
{
    const qint64 a = emprestimo(empresa, bruno, QStringLiteral("Apartamento"));
    TfrmGestaoEmprestimo f(nullptr);
    f.show();
    abreAba(&f, 1);
    MensagemScript mensagens;
    bool aberto = false;
    serie(
        f,
        [](TfrmEmprestimoConfigParcelas* d) {
            escreve(filho<QLineEdit>(d, "edtValorParcela"), QStringLiteral("100"));
            // One above the limit. The refusal leaves the dialog open and writes none of the 481.
            escreve(filho<QLineEdit>(d, "edtQtdParcelas"), QStringLiteral("481"));
            clica(d, "btnAplicar");
        },
        &aberto);
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("A quantidade de parcelas deve estar entre 1 e 480."));
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(parcelasGravadas(a).isEmpty());

    // While the series is written its progress window is up over the dialog.
    bool progressoVisto = false;
    // A timer with interval 0 fires whenever the event loop runs. It can catch the progress window
    // only if events are processed while the series is being written, so it also checks that the
    // window is really shown during the work.
    QTimer sonda;
    QObject::connect(&sonda, &QTimer::timeout, [&progressoVisto] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("dlgGravaParcelas") && w->isVisible())
                progressoVisto = true;
    });
    sonda.start(0);
    serie(
        f,
        [](TfrmEmprestimoConfigParcelas* d) {
            escreve(filho<QLineEdit>(d, "edtValorParcela"), QStringLiteral("100"));
            escreve(filho<QLineEdit>(d, "edtQtdParcelas"), QStringLiteral("480"));
            filho<QDateEdit>(d, "dtpInicio")->setDate(QDate(2026, 4, 10));
            clica(d, "btnAplicar");
        },
        &aberto);
    sonda.stop();
    // Still the one message of the refused 481; 480 itself is allowed.
    EXPECT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_FALSE(aberto);
    EXPECT_TRUE(progressoVisto);
    const auto gravadas = parcelasGravadas(a);
    ASSERT_EQ(gravadas.size(), 480);
    // The last of 480 falls 479 months after 10/04/2026: 40 years less one month, so 10/03/2066.
    EXPECT_EQ(gravadas.last(), qMakePair(QDate(2066, 3, 10), QStringLiteral("100.0000")));
    EXPECT_EQ(filho<QLabel>(&f, "lblNumParcelas")->text(), QStringLiteral("480"));
    EXPECT_EQ(filho<QTableWidget>(&f, "grdParcelas")->rowCount(), 480);
}

// The series is written whole or not at all: one refused value must leave nothing in the table, no
// row in the grid and no pending edit in the form.
TEST_F(EmprestimoFormulario, ARefusedSeriesValueWritesNoneOfIt)
{
    const qint64 a = emprestimo(empresa, bruno, QStringLiteral("Moto"));
    TfrmGestaoEmprestimo f(nullptr);
    f.show();
    abreAba(&f, 1);
    MensagemScript mensagens;
    bool aberto = false;
    // The down payment passes, the monthly value does not: before, the down payment stayed.
    serie(
        f,
        [](TfrmEmprestimoConfigParcelas* d) {
            // The down payment of 300 below is valid, so only this monthly value can cause the
            // refusal.
            escreve(filho<QLineEdit>(d, "edtValorParcela"), QStringLiteral("0"));
            clica(d, "ckEntrada");
            escreve(filho<QLineEdit>(d, "edtValorEntrada"), QStringLiteral("300"));
            clica(d, "btnAplicar");
        },
        &aberto);
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Necessário informar um Valor da Parcela maior que zero."));
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(parcelasGravadas(a).isEmpty());
    EXPECT_EQ(filho<QTableWidget>(&f, "grdParcelas")->rowCount(), 0);
    // A row left pending would be saved when the user leaves the page or closes the form.
    EXPECT_FALSE(f.parcelaPendente());
}

// Each due date is counted from the one before, not from the first. From 31 January the series
// goes to 28 February and then stays on the 28th: 28 March, not 31 March.
TEST(EmprestimoSerie, MonthEndsShrinkAndStayShrunk)
{
    EXPECT_EQ(VencimentosMensais(QDate(2027, 1, 31), 4),
              (QList<QDate>{QDate(2027, 1, 31), QDate(2027, 2, 28), QDate(2027, 3, 28), QDate(2027, 4, 28)}));
    // 2028 is a leap year, so the day shrinks to 29 and stays there.
    EXPECT_EQ(VencimentosMensais(QDate(2028, 1, 31), 3), (QList<QDate>{QDate(2028, 1, 31), QDate(2028, 2, 29), QDate(2028, 3, 29)}));
    // A count of 0 gives an empty list without the start date; the series made of a down payment
    // alone needs this.
    EXPECT_TRUE(VencimentosMensais(QDate(2027, 1, 31), 0).isEmpty());
}

// Each delete is tried twice, first answered no and then yes, so the test shows both that a no
// keeps the rows and that a yes removes them.
TEST_F(EmprestimoFormulario, DeletesAskFirstAndLeaveNoInstalmentBehind)
{
    const qint64 a = emprestimo(empresa, bruno, QStringLiteral("Antigo"));
    const qint64 p1 = parcela(a, QDate(2026, 4, 1), "10.0000");
    parcela(a, QDate(2026, 5, 1), "20.0000");
    TfrmGestaoEmprestimo f(nullptr);
    f.show();
    abreAba(&f, 1);
    MensagemScript mensagens;
    QTableWidget* g = filho<QTableWidget>(&f, "grdParcelas");
    // Rows are in due-date order, so row 0 is p1, due on 1 April.
    g->setCurrentCell(0, 1);
    // The answer has to be set before the click, since the question is asked and answered while
    // the click runs.
    mensagens.responde(false);
    clica(&f, "actExcluirParcela");
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Tem certeza que deseja excluir a parcela selecionada?"));
    EXPECT_EQ(parcelasGravadas(a).size(), 2);
    mensagens.responde(true);
    clica(&f, "actExcluirParcela");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM EmprestimoParcela WHERE EmprestimoParcelaID = :id"), {{"id", p1}}).toInt(), 0);
    EXPECT_EQ(filho<QLabel>(&f, "lblNumParcelas")->text(), QStringLiteral("1"));
    // The remaining instalment was number 2; the grid counts again from 1 after the delete.
    EXPECT_EQ(celula(g, 0, 0), QStringLiteral("1"));

    mensagens.responde(false);
    clica(&f, "dsExcluir");
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Tem certeza que deseja excluir?"));
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(titulosListados(f).size(), 1);
    mensagens.responde(true);
    clica(&f, "dsExcluir");
    EXPECT_TRUE(titulosListados(f).isEmpty());
    EXPECT_EQ(filho<QTabWidget>(&f, "pgcPrincipal")->currentIndex(), 0);
    // The loan's last instalment was still there when the loan was deleted, and it has to go with
    // it.
    EXPECT_TRUE(parcelasGravadas(a).isEmpty());
    EXPECT_EQ(parcelasGravadas(emprestimoGemeo).size(), 1);
}

// Covers both ways of saving a row: the first is saved by moving to another row, the second by the
// save button.
TEST_F(EmprestimoFormulario, LeavingAnEditedInstalmentRowSavesIt)
{
    const qint64 a = emprestimo(empresa, bruno, QStringLiteral("Dois meses"));
    const qint64 p1 = parcela(a, QDate(2026, 4, 1), "10.0000");
    const qint64 p2 = parcela(a, QDate(2026, 5, 1), "20.0000");
    TfrmGestaoEmprestimo f(nullptr);
    f.show();
    abreAba(&f, 1);
    QTableWidget* g = filho<QTableWidget>(&f, "grdParcelas");
    MensagemScript mensagens;
    digitaCelula(g, 0, 5, QStringLiteral("Folha"));
    // Changing the current row is what saves row 0; no button is clicked before the check below.
    g->setCurrentCell(1, 5); // the user moves to the next row
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.parcelaPendente());
    // The save must not throw the user back to the row just left.
    EXPECT_EQ(g->currentRow(), 1);
    digitaCelula(g, 1, 5, QStringLiteral("Dinheiro"));
    clica(&f, "actSalvarParcela");
    EXPECT_TRUE(mensagens.vazio());
    // Reads by instalment id instead of grid row, so a text saved to the wrong instalment is
    // noticed.
    auto forma = [&](qint64 id) {
        return db().scalar(QStringLiteral("SELECT FormaPag FROM EmprestimoParcela WHERE EmprestimoParcelaID = :id"), {{"id", id}}).toString();
    };
    EXPECT_EQ(forma(p1), QStringLiteral("Folha"));
    EXPECT_EQ(forma(p2), QStringLiteral("Dinheiro"));
}

// The loan's person is no longer among those offered, so the box has nothing to show. Changing
// only the title must then neither ask for an employee nor overwrite the stored one.
TEST_F(EmprestimoFormulario, DismissedPersonShowsEmptyAndKeepsTheLoansPerson)
{
    const qint64 a = emprestimo(empresa, demitido, QStringLiteral("De antes"));
    TfrmGestaoEmprestimo f(nullptr);
    f.show();
    abreAba(&f, 1);
    EXPECT_EQ(filho<QComboBox>(&f, "cbColaborador")->currentText(), QString());
    MensagemScript mensagens;
    escreve(filho<QLineEdit>(&f, "edtTitulo"), QStringLiteral("De antes, revisto"));
    // The title edit is still unsaved here, and no save button is clicked in this test.
    abreAba(&f, 0); // leaving saves
    EXPECT_TRUE(mensagens.vazio());
    const auto r = db().records(QStringLiteral("SELECT Titulo, ColaboradorID FROM Emprestimo WHERE EmprestimoID = :id"), {{"id", a}});
    EXPECT_EQ(r[0].value(0).toString(), QStringLiteral("De antes, revisto"));
    // The empty box did not replace the stored person.
    EXPECT_EQ(r[0].value(1).toInt(), demitido);
}

// ---- The instalment report, read back from its PDF ------------------------------------

class EmprestimoRelatorio : public EmprestimoFormulario {
protected:
    // The base SetUp has to run first, because the loans refer to the people it creates.
    void SetUp() override
    {
        EmprestimoFormulario::SetUp();
        // Bruno's loan: 4 instalments, the first paid; two fall due in March 2026.
        moto = emprestimo(empresa, bruno, QStringLiteral("Moto nova"));
        parcela(moto, QDate(2026, 2, 10), "100.0000", QDate(2026, 2, 10));
        parcela(moto, QDate(2026, 3, 10), "100.5000");
        // Paid although the instalment before it is not, so the paid ones are numbers 1 and 3. A
        // report that took the first two as paid would show the wrong sum.
        parcela(moto, QDate(2026, 3, 20), "99.2500", QDate(2026, 3, 20));
        parcela(moto, QDate(2026, 6, 10), "100.2500");
        // Ávila's loan: only paid in March, unpaid later.
        curso = emprestimo(empresa, avila, QStringLiteral("Curso técnico"));
        parcela(curso, QDate(2026, 3, 5), "50.0000", QDate(2026, 3, 5));
        parcela(curso, QDate(2026, 8, 5), "50.0000");
        // Has no instalments, so it must appear neither in the report's list of loans nor in its
        // text.
        emprestimo(empresa, alvaro, QStringLiteral("Sem parcelas"));
    }

    // Runs the report from the open form and answers its pages' words in one line ("" with none).
    QString gera(TfrmRelatorioEmprestimoParcelasData& f)
    {
        clica(&f, "btnGerarRelatorio");
        // Without a preview the report was refused or found nothing; callers expect the empty
        // string in those cases.
        if (!f.previa())
            return {};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        f.previa()->document().writePdf(path);
        // simplified turns each run of blanks and line breaks into one space, so a test can search
        // for a whole printed row such as 2/4 R$ 100,50 10/03/2026 whatever the gaps between its
        // columns.
        const QString texto = kvtest::pdfPages(path).join(QLatin1Char(' ')).simplified();
        // Removes this run's preview before the next one. Later checks for an empty answer rely on
        // previa() being null again, or they would read the old report.
        delete f.previa();
        return texto;
    }

    // Hides the base class's periodo, which inserts employment periods. The form moves the other
    // date along when the two would cross; as long as inicio is not after termino, the second call
    // causes no such move and both dates end up as given.
    void periodo(TfrmRelatorioEmprestimoParcelasData& f, const QDate& inicio, const QDate& termino)
    {
        filho<QDateEdit>(&f, "dtpTermino")->setDate(termino);
        filho<QDateEdit>(&f, "dtpInicio")->setDate(inicio);
    }

    qint64 moto = 0, curso = 0;
};

// The period chooses which instalments are printed, while the totals and the numbering n/total
// still cover the whole loan.
TEST_F(EmprestimoRelatorio, PeriodPrintsItsInstalmentsUnderLoanTotalsOfAllInstalments)
{
    TfrmRelatorioEmprestimoParcelasData f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Parcelas a receber por Data"));
    // Preset: the first of the month to today + 30 days.
    EXPECT_EQ(filho<QDateEdit>(&f, "dtpInicio")->date(), QDate(2026, 3, 1));
    // 30 days after the pinned today of 10/03/2026.
    EXPECT_EQ(filho<QDateEdit>(&f, "dtpTermino")->date(), QDate(2026, 4, 9));
    EXPECT_EQ(f.cdsEmprestimos.recordCount(), 2); // loans with instalments, of this company only
    MensagemScript mensagens; // the missing logo
    const QString t = gera(f);
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Empréstimo"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Emprestimo: Moto nova Colaborador: Bruno Souza"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Parcelas: 4 Total de Parcelas Pagas: 2"))) << t.toStdString();
    // All four instalments: 100 + 100,50 + 99,25 + 100,25 = 400. Paid are 100 + 99,25 = 199,25,
    // which leaves 200,75. The February and June rows count here though they are not printed.
    EXPECT_TRUE(t.contains(QStringLiteral("Total Empréstimo: R$ 400,00 Total Pago: R$ 199,25 Total Restante: R$ 200,75")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Nº/Total Valor Dt Vencimento Dt do Pagamento Descrição Forma Pagamento"))) << t.toStdString();
    // Numbered 2 of 4 by its place in the loan, although it is the first row printed for it.
    EXPECT_TRUE(t.contains(QStringLiteral("2/4 R$ 100,50 10/03/2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("3/4 R$ 99,25 20/03/2026 20/03/2026"))) << t.toStdString();
    // Due in February, before the period begins.
    EXPECT_FALSE(t.contains(QStringLiteral("1/4"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("1/2 R$ 50,00 05/03/2026 05/03/2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Página: 1 / 1"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("gêmea"), Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("999"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Sem parcelas"))) << t.toStdString();
}

// A loan is printed only if at least one of its instalments passes both the paid filter and the
// period, so changing either filter can bring a whole loan in or out.
TEST_F(EmprestimoRelatorio, PaidStateAndIgnoredPeriodFilterTheInstalmentsAndTheLoans)
{
    TfrmRelatorioEmprestimoParcelasData f(nullptr);
    f.show();
    MensagemScript mensagens;
    periodo(f, QDate(2026, 3, 1), QDate(2026, 3, 31));
    clica(&f, "rbAReceber");
    // Ávila's only March instalment is paid: the loan is left out though it has unpaid ones.
    QString t = gera(f);
    EXPECT_TRUE(t.contains(QStringLiteral("Moto nova"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Curso técnico"))) << t.toStdString();
    // Due in March but already paid, so it is filtered out while 10/03/2026 stays.
    EXPECT_FALSE(t.contains(QStringLiteral("20/03/2026"))) << t.toStdString();

    clica(&f, "ckIgnorarPeriodo");
    EXPECT_FALSE(filho<QDateEdit>(&f, "dtpInicio")->isEnabled());
    t = gera(f);
    // Without the period the unpaid instalments of June and August appear, and with the latter
    // Ávila's loan returns.
    for (const char* linha : {"2/4 R$ 100,50 10/03/2026", "4/4 R$ 100,25 10/06/2026", "2/2 R$ 50,00 05/08/2026"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(linha))) << linha << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("1/4"))) << t.toStdString();

    // The period is still ignored from the click above, so the payment of February is found too.
    clica(&f, "rbJaRecebido");
    t = gera(f);
    for (const char* linha : {"1/4 R$ 100,00 10/02/2026 10/02/2026", "3/4 R$ 99,25", "1/2 R$ 50,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(linha))) << linha << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("2/4"))) << t.toStdString();
}

// The guards run in one form and build on each other: the marks, the ticked box and the chosen
// period carry over from step to step.
TEST_F(EmprestimoRelatorio, GuardsAndTheMarkedLoans)
{
    TfrmRelatorioEmprestimoParcelasData f(nullptr);
    f.show();
    MensagemScript mensagens;
    clica(&f, "rbEspecificos");
    EXPECT_EQ(f.height(), 610);
    EXPECT_TRUE(filho<QWidget>(&f, "pnlSelecao")->isVisible());
    // No loan is marked yet, so the report is refused and no preview opens.
    EXPECT_EQ(gera(f), QString());
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Necessário selecionar ao menos um colaborador."));

    // Marking all and then clearing leaves nothing marked, so the single toggle below marks
    // exactly one loan.
    clica(&f, "btnSelecionarTodos");
    clica(&f, "btnRemoverSelecao");
    // The toggle acts on the current record, which this sets.
    ASSERT_TRUE(f.cdsEmprestimos.locate(QStringLiteral("Titulo"), QStringLiteral("Curso técnico")));
    f.alternaSelecao(); // the grid's double click
    clica(&f, "ckIgnorarPeriodo");
    const QString t = gera(f);
    EXPECT_TRUE(t.contains(QStringLiteral("Curso técnico"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Moto nova"))) << t.toStdString();

    // A period with nothing due.
    clica(&f, "rbTodos");
    EXPECT_LT(f.height(), 400);
    EXPECT_FALSE(filho<QWidget>(&f, "pnlSelecao")->isVisible());
    // The second click on this box unticks it, so the period counts again; otherwise the empty
    // month of 2030 would be ignored and the report would print.
    clica(&f, "ckIgnorarPeriodo");
    periodo(f, QDate(2030, 1, 1), QDate(2030, 1, 31));
    mensagens.limpa();
    EXPECT_EQ(gera(f), QString());
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("Não foi encontrado nenhum registro com as configurações selecionadas."));

    // The period stays ordered.
    filho<QDateEdit>(&f, "dtpInicio")->setDate(QDate(2030, 3, 1));
    // A start after the end pulls the end along: the end was 31/01/2030 and becomes 01/03/2030.
    EXPECT_EQ(filho<QDateEdit>(&f, "dtpTermino")->date(), QDate(2030, 3, 1));
    filho<QDateEdit>(&f, "dtpTermino")->setDate(QDate(2029, 12, 1));
    // The other way round, an end before the start pulls the start back to the same day.
    EXPECT_EQ(filho<QDateEdit>(&f, "dtpInicio")->date(), QDate(2029, 12, 1));
}
