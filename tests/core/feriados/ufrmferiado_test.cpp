// The holiday register as a user meets it: the year's holidays of the company only, typing
// a holiday in the grid (its date checked against the year), deleting, copying to another
// year, classifying by state and city (kept until saved), and the commands it offers.
#include "FeriadosTest.h"

#include "core/feriados/ufrmClassFeriados.h"
#include "core/feriados/ufrmDuplicarFeriados.h"
#include "core/feriados/ufrmFeriado.h"
#include "core/feriados/ufrmFeriadoWebServiceSeleciona.h"
#include "core/uRegistro.h"
#include "core/RegistroNucleo.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// An ASSERT macro returns from this helper and not from the calling test, so a hidden or disabled
// button records a failure and gets no click, while the test itself goes on. b is dereferenced at
// once and must not be null.
void clica(QAbstractButton* b)
{
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// Finds the button a user would press for an action by comparing default actions, so the tests
// depend neither on button names nor on their place in the toolbar. The result is null when the
// action has no tool button under the form.
QToolButton* botaoDe(QWidget* form, QAction* acao)
{
    for (QToolButton* b : form->findChildren<QToolButton*>())
        if (b->defaultAction() == acao)
            return b;
    return nullptr;
}

// Clicks a row of a grid in its given column.
void clicaLinha(platform::ui::Grid* grade, int linha, int coluna = 1)
{
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // grid, whose headers and frame would shift the point.
    const QPoint ponto = grade->visualRect(grade->model()->index(linha, coluna)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
}

// Runs f on the next modal dialog of type T once it is shown.
template <class T>
void quandoAbrir(std::function<void(T*)> f)
{
    // A modal dialog blocks the code that opens it, so f has to be queued before the click that
    // opens it. The zero timer fires in the dialog's own event loop, and the lambda holds a copy
    // of f because this function has returned by then.
    QTimer::singleShot(0, [f] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d) {
            // While the active modal widget is missing or of another type the check queues itself
            // again, so f runs once, on the first T found.
            quandoAbrir<T>(f);
            return;
        }
        f(d);
    });
}

// Each test starts from five holidays of one company, four in 2026 and one in 2025, and one
// holiday of the twin company that must not show up or change. The form is opened by the test
// itself through abre, so a test can add rows or drive a dialog without it.
class FeriadoFormTest : public kvtest::FeriadosTest {
protected:
    void SetUp() override
    {
        FeriadosTest::SetUp();
        // The rows go in out of date order (December, April, July, March), so a list that comes
        // back from March to December proves the form sorts by date. Each kind occurs once in
        // 2026, and one row has no kind at all.
        feriado(empresa, QStringLiteral("Aniversário de BH"), QDate(2026, 12, 12), QStringLiteral("M"), mg, bh, QStringLiteral("Fundação da capital"));
        feriado(empresa, QStringLiteral("Tiradentes"), QDate(2026, 4, 21), QStringLiteral("N"));
        feriado(empresa, QStringLiteral("Data Magna"), QDate(2026, 7, 16), QStringLiteral("E"), mg);
        feriado(empresa, QStringLiteral("Sem classificação"), QDate(2026, 3, 19));
        feriado(empresa, QStringLiteral("Natal de 2025"), QDate(2025, 12, 25), QStringLiteral("N"));
        feriado(gemea, QStringLiteral("Da Gêmea"), QDate(2026, 5, 1), QStringLiteral("N"));
    }

    void TearDown() override
    {
        // The pointer is null when no form was opened or when it has already been destroyed.
        // Otherwise unfinished edits are dropped before the delete, so a test may end in the
        // middle of an edit, and the form goes before the base fixture is taken down.
        if (form) {
            form->cdsF.cancelUpdates();
            delete form.data();
        }
        FeriadosTest::TearDown();
    }

    void abre()
    {
        // The form has no parent, so the fixture owns it and TearDown deletes it. A test that
        // calls this more than once has to delete the earlier form first, because the pointer is
        // simply overwritten.
        form = new TfrmFeriado();
        form->resize(900, 600);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    QStringList lista(const char* campo = "Feriado") const
    {
        // Reads the display text and not the stored value, so dates come out as the user sees them
        // (19/03/2026) and calculated fields such as calcDia can be checked in the same way. The
        // rows come in the order of the data set.
        QStringList out;
        const int f = form->cdsF.fieldIndex(QString::fromLatin1(campo));
        for (int r = 0; r < form->cdsF.recordCount(); ++r)
            out << form->cdsF.displayText(r, f);
        return out;
    }

    // Types into a cell of the register's grid as a user does: select, type, Enter.
    void digitaNaCelula(int linha, int coluna, const QString& texto)
    {
        // The cell is made current before it is edited, and the editor is then found as the widget
        // that has the focus. If the cell opened no line edit, the assertion stops the helper
        // before any key is sent to another widget.
        platform::ui::Grid* grade = form->grdFeriado;
        const QModelIndex celula = grade->model()->index(linha, coluna);
        grade->setFocus();
        grade->setCurrentIndex(celula);
        grade->edit(celula);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // Selecting the old text makes the typed text replace it. Without this a second date typed
        // into the same cell would be added to the one already there.
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();   // the view commits the typed text queued
    }

    // A guarded pointer, since closing may destroy the form: it then turns null by itself, and the
    // tests and TearDown can ask isNull before they touch it.
    QPointer<TfrmFeriado> form;
};

} // namespace

TEST_F(FeriadoFormTest, ShowsTheCompanysHolidaysOfTheCurrentYearWithTheirColumns)
{
    abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cadastro de Feriado"));
    EXPECT_EQ(form->edtAno->value(), 2026);
    EXPECT_EQ(lista(), (QStringList{"Sem classificação", "Tiradentes", "Data Magna", "Aniversário de BH"}));
    EXPECT_EQ(lista("Data"), (QStringList{"19/03/2026", "21/04/2026", "16/07/2026", "12/12/2026"}));
    EXPECT_EQ(lista("calcDia"), (QStringList{"Quinta-Feira", "Terça-Feira", "Quinta-Feira", "Sábado"}));
    // A missing state or city shows as " - ". Data Magna has a state and no city, so it reads MG
    // here and " - " in the city list, while Aniversário de BH has both.
    EXPECT_EQ(lista("calcEstado"), (QStringList{" - ", " - ", "MG", "MG"}));
    EXPECT_EQ(lista("calcCidade"), (QStringList{" - ", " - ", " - ", "Belo Horizonte"}));

    QAbstractItemModel* modelo = form->grdFeriado->model();
    QStringList titulos;
    for (int c = 0; c < modelo->columnCount(); ++c)
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Tipo", "Data", "Feriado", "Dia da Demana", "Estado", "Cidade"}));
    // The kind's cell takes its colour; a holiday without a kind keeps the row's.
    EXPECT_EQ(modelo->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(54, 174, 51));
    EXPECT_EQ(modelo->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(254, 133, 52));
    EXPECT_EQ(modelo->index(3, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(11, 17, 100));
    EXPECT_NE(modelo->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(54, 174, 51));

    // Moving in the list names the holiday over its notes.
    clicaLinha(form->grdFeriado, 3, 2);
    EXPECT_EQ(form->lblObs->text(), QStringLiteral("  Observação do Feriado \"Aniversário de BH\":"));
    EXPECT_EQ(form->mmoObs->toPlainText(), QStringLiteral("Fundação da capital"));

    // Another year shows its own holidays only.
    form->edtAno->setValue(2025);
    // The list is read straight after setValue, without running the event loop, so the form has to
    // reload within the spin box's change signal. The notes label must follow too, down to empty
    // quotes for 2024, which has no holidays.
    EXPECT_EQ(lista(), QStringList{"Natal de 2025"});
    EXPECT_EQ(form->lblObs->text(), QStringLiteral("  Observação do Feriado \"Natal de 2025\":"));
    form->edtAno->setValue(2024);
    EXPECT_TRUE(lista().isEmpty());
    EXPECT_EQ(form->lblObs->text(), QStringLiteral("  Observação do Feriado \"\":"));
}

TEST_F(FeriadoFormTest, ANewHolidayNeedsADateOfTheChosenYearAndIsStoredAtOnce)
{
    abre();
    MensagemScript script;
    // The fixture has no holiday in 2024, so the new record is row 0 of the grid, and the cells
    // below are addressed by that row.
    form->edtAno->setValue(2024);
    QToolButton* novo = botaoDe(form, form->actNovo);
    ASSERT_NE(novo, nullptr);
    clica(novo);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->cdsF.isEditing());
    EXPECT_EQ(form->grdFeriado->currentIndex().column(), 1);   // the date first

    // Column 2 is the name and column 1 the date. Filling in the name alone leaves the date as the
    // single thing to refuse, and the record must stay in edit after the message.
    digitaNaCelula(0, 2, QStringLiteral("Natal"));
    clica(botaoDe(form, form->actSalvar));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar a data do feriado."));
    EXPECT_TRUE(form->cdsF.isEditing());

    // One date lies a year after the chosen 2024 and the other a year before it, so a check in one
    // direction would not pass. The script is cleared on each round, which makes the expected
    // count of one message belong to that date.
    for (const QString& fora : {QStringLiteral("25/12/2025"), QStringLiteral("31/12/2023")}) {
        script.limpa();
        digitaNaCelula(0, 1, fora);
        clica(botaoDe(form, form->actSalvar));
        ASSERT_EQ(script.mostradas().size(), 1) << fora.toStdString();
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar o ano do feriado igual ao filtro (2024)."));
        EXPECT_EQ(form->grdFeriado->currentIndex().column(), 1);
        EXPECT_TRUE(form->cdsF.isEditing());
    }
    // The refused dates must not have been stored under their own years either. The one row in
    // 2025 is the fixture's Natal de 2025.
    EXPECT_EQ(linhas(empresa, 2023).size(), 0);
    EXPECT_EQ(linhas(empresa, 2024).size(), 0);
    EXPECT_EQ(linhas(empresa, 2025).size(), 1);
    script.limpa();

    digitaNaCelula(0, 1, QStringLiteral("25/12/2024"));
    clica(botaoDe(form, form->actSalvar));
    EXPECT_TRUE(script.vazio());
    EXPECT_FALSE(form->cdsF.isEditing());
    // The database is read directly and not through the form, which shows that saving wrote the
    // row at once. Year 2024 is stored beside the date, and kind, state, city and notes stay
    // empty.
    EXPECT_EQ(linhas(empresa, 2024), (QList<Linha>{{QStringLiteral("Natal"), QDate(2024, 12, 25), 2024, {}, 0, 0, {}}}));
    EXPECT_EQ(lista(), QStringList{"Natal"});
    EXPECT_EQ(lista("calcDia"), QStringList{"Quarta-Feira"});
    EXPECT_EQ(total(gemea), 1);
}

// A new holiday that cannot be saved never traps the user: the close button and Esc ask
// whether to drop it; "Não" keeps it on screen, "Sim" closes with nothing written.
TEST_F(FeriadoFormTest, ClosingWithAHolidayThatCannotBeSavedOffersToDropIt)
{
    const QString pergunta = QStringLiteral("O registro em edição tem valores inválidos. Descartar o registro e fechar?");
    // Both ways of closing run the same steps, each on a new form, because the second answer
    // closes the form.
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "close");
        abre();
        MensagemScript script;
        form->edtAno->setValue(2024);
        clica(botaoDe(form, form->actNovo));
        QCoreApplication::processEvents();
        digitaNaCelula(0, 2, QStringLiteral("Sem data"));
        const auto fecha = [&] {
            if (esc)
                QTest::keyClick(form, Qt::Key_Escape);
            else
                form->close();
            QCoreApplication::processEvents();
        };
        script.responde(false);
        fecha();
        // One attempt to close gives two messages: first the reason the record cannot be saved,
        // then the question whether to drop it. The answer false stands for "Não", so the form and
        // its edit must survive.
        ASSERT_EQ(script.mostradas().size(), 2);
        EXPECT_EQ(script.mostradas().at(0).texto, QStringLiteral("Necessário informar a data do feriado."));
        EXPECT_EQ(script.ultima().texto, pergunta);
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->cdsF.isEditing());

        script.limpa();
        script.responde(true);
        fecha();
        EXPECT_EQ(script.ultima().texto, pergunta);
        // Closing may either hide the form or destroy it, and both are accepted. The null test
        // comes first so that a destroyed form is not dereferenced.
        EXPECT_TRUE(form.isNull() || !form->isVisible());
        EXPECT_EQ(linhas(empresa, 2024).size(), 0);
        // A form that was only hidden is deleted here, since the next round of the loop calls
        // abre, which overwrites the pointer.
        if (!form.isNull())
            delete form.data();
    }
}

TEST_F(FeriadoFormTest, NotesAreStoredAndDeletingAsksFirst)
{
    abre();
    MensagemScript script;
    // The click makes Tiradentes the current record, and the notes box edits the notes of the
    // current record. Without it the text would go to the holiday that was current on opening.
    clicaLinha(form->grdFeriado, 1, 2);   // Tiradentes
    form->mmoObs->setFocus();
    QTest::keyClicks(form->mmoObs, "Inconfidencia");
    clica(botaoDe(form, form->actSalvar));
    EXPECT_EQ(db().scalar(QStringLiteral("select Obs from Feriado where Feriado = 'Tiradentes'")).toString(),
              QStringLiteral("Inconfidencia"));

    clica(botaoDe(form, form->actExcluir));   // answered No
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o feriado selecionado?"));
    EXPECT_EQ(script.ultima().icone, Icone::Pergunta);
    EXPECT_EQ(linhas(empresa, 2026).size(), 4);

    script.responde(true);
    clica(botaoDe(form, form->actExcluir));
    EXPECT_EQ(lista(), (QStringList{"Sem classificação", "Data Magna", "Aniversário de BH"}));
    EXPECT_EQ(linhas(empresa, 2026).size(), 3);
    // Deleting is written to the database as soon as it is confirmed, so no change may be left
    // waiting for a later save.
    EXPECT_FALSE(form->cdsF.hasPendingChanges());
}

TEST_F(FeriadoFormTest, EveryCommandIsOnTheToolbarTheOfficialSearchToo)
{
    abre();
    const struct {
        QAction* acao;
        QString texto;
    } casos[] = {
        {form->actNovo, QStringLiteral("&Novo")},
        {form->actSalvar, QStringLiteral("&Salvar")},
        {form->actCancelar, QStringLiteral("&Cancelar")},
        {form->actExcluir, QStringLiteral("&Excluir")},
        {form->actFechar, QStringLiteral("&Fechar")},
        {form->actDuplicar, QStringLiteral("&Duplicar Feriados")},
        {form->actClassificar, QStringLiteral("Classificar Feriados")},
        {form->actBuscarFeriados, QStringLiteral("&Buscar Feriados Oficiais")},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.acao->text(), c.texto);
        QToolButton* b = botaoDe(form, c.acao);
        ASSERT_NE(b, nullptr) << c.texto.toStdString();
        EXPECT_TRUE(b->isVisible()) << c.texto.toStdString();
    }
    EXPECT_EQ(form->actNovo->statusTip(), QStringLiteral("Inserir Novo Feriado"));
    EXPECT_EQ(form->actBuscarFeriados->statusTip(), QStringLiteral("Buscar feriado oficiais por ano na Internet"));

    // The ribbon's "&Feriados" opens this form.
    RegistraNucleo();
    // The form is looked up by the name of its command, which works after RegistraNucleo has
    // filled the register. The factory returns a plain dialog without a parent, so the unique_ptr
    // owns it, and the cast checks its real type.
    const FormularioRegistrado* registrado = FormularioDoComando(QStringLiteral("actFeriado"));
    ASSERT_TRUE(registrado && registrado->fabrica);
    std::unique_ptr<QDialog> aberto(registrado->fabrica(nullptr));
    EXPECT_NE(qobject_cast<TfrmFeriado*>(aberto.get()), nullptr);
}

// ---- copy to another year ---------------------------------------------------------------

TEST_F(FeriadoFormTest, CopyRefusesTheSameYearAndAnEmptyYearAndAsksFirst)
{
    MensagemScript script;
    // The dialog is built without the register and is not shown; its click handler is called
    // directly. It proposes the year after the origin, and vAno starts as the origin year.
    TfrmDuplicarFeriados d(nullptr, 2024);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Duplicar Feriados"));
    EXPECT_EQ(d.edtDe->value(), 2024);
    EXPECT_EQ(d.edtPara->value(), 2025);
    EXPECT_EQ(d.vAno, 2024);

    d.edtPara->setValue(2024);
    d.btnDuplicarClick();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível duplicar feriados para o mesmo ano de origem."));

    d.edtPara->setValue(2027);
    d.btnDuplicarClick();   // answered No: nothing happens
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Deseja mesmo duplicar os feriados do ano '2024' para '2027'?"));
    EXPECT_EQ(script.ultima().icone, Icone::Pergunta);

    script.responde(true);
    d.btnDuplicarClick();
    // The count goes from 2 to 4 because this call shows two messages: the question, now answered
    // yes, and the notice that 2024 has no holidays. vAno stays at 2024 and the five fixture rows
    // remain the total.
    ASSERT_EQ(script.mostradas().size(), 4);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Impossível duplicar feriados!\r\rNão existe nenhum feriado cadastrado no ano '2024'."));
    EXPECT_EQ(d.vAno, 2024);
    EXPECT_EQ(total(empresa), 5);
}

TEST_F(FeriadoFormTest, CopyFromTheRegisterShowsTheTargetYearAndTwiceCopiesOnce)
{
    feriado(empresa, QStringLiteral("Carnaval bissexto"), QDate(2024, 2, 29), QStringLiteral("M"), mg, bh);
    abre();
    MensagemScript script;
    form->edtAno->setValue(2024);
    // The first round copies 29/02/2024 to 28/02/2025, as 2025 has no leap day. The second finds
    // that date taken and skips it, so the list for 2025 must look the same after both rounds.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        script.responde(true);
        form->edtAno->setValue(2024);
        // Queued before the click on the action, because that click does not return until the
        // dialog has closed.
        quandoAbrir<TfrmDuplicarFeriados>([](TfrmDuplicarFeriados* d) {
            EXPECT_EQ(d->edtDe->value(), 2024);
            EXPECT_EQ(d->edtPara->value(), 2025);
            QTest::mouseClick(d->btnDuplicar, Qt::LeftButton);
        });
        clica(botaoDe(form, form->actDuplicar));
        EXPECT_EQ(form->edtAno->value(), 2025);
        EXPECT_EQ(lista(), (QStringList{"Carnaval bissexto", "Natal de 2025"}));
        EXPECT_EQ(lista("Data"), (QStringList{"28/02/2025", "25/12/2025"}));
        EXPECT_EQ(lista("calcCidade"), (QStringList{"Belo Horizonte", " - "}));
    }
    // Each round adds a question and then a result, and the script is not cleared between them, so
    // the results are at positions 1 and 3. The second one also reports the single holiday left
    // out.
    EXPECT_EQ(script.mostradas()[1].texto, QStringLiteral("Feriados duplicados com sucesso!"));
    EXPECT_EQ(script.mostradas()[3].texto,
              QStringLiteral("Feriados duplicados com sucesso!\r\r1 feriado(s) não copiado(s): o ano '2025' já tem feriado nessa data."));

    // Cancelling keeps the year.
    quandoAbrir<TfrmDuplicarFeriados>([](TfrmDuplicarFeriados* d) { QTest::mouseClick(d->btnCancelar, Qt::LeftButton); });
    clica(botaoDe(form, form->actDuplicar));
    EXPECT_EQ(form->edtAno->value(), 2025);
}

// ---- classification ----------------------------------------------------------------------

class ClassFeriadosTest : public FeriadoFormTest {
protected:
    void abreClass()
    {
        // The script is in place while the form is built, so a message shown during loading is
        // caught and reported as a test failure with its text and detail. A second call replaces
        // the previous form, and the unique_ptr destroys the old one.
        MensagemScript script;
        classe = std::make_unique<TfrmClassFeriados>();
        for (const auto& m : script.mostradas())
            ADD_FAILURE() << m.texto.toStdString() << " " << m.detalhe.toStdString();
        classe->resize(1000, 600);
        classe->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(classe.get()));
    }
    void vaiPara(const QString& nome)
    {
        // Moving the holiday data set is enough: the kind buttons and both grids follow its
        // current record, with no click in the holiday grid.
        ASSERT_TRUE(classe->cdsF.locate(QStringLiteral("Feriado"), nome));
    }
    // Joins the ticked rows with commas, so the comparison also proves that a single row is
    // ticked: a tick left behind on AC beside SP would read "AC,SP".
    QString marcados(platform::db::DataSet& ds, const char* campo)
    {
        QStringList out;
        const int marca = ds.fieldIndex(platform::ui::DataSetModel::tickField());
        const int f = ds.fieldIndex(QString::fromLatin1(campo));
        for (int r = 0; r < ds.recordCount(); ++r)
            if (ds.value(r, marca).toBool())
                out << ds.value(r, f).toString();
        return out.join(QLatin1Char(','));
    }
    // The current row is a separate thing from the ticked one, so the tests check both.
    QString atual(platform::db::DataSet& ds, const char* campo) { return ds.value(QString::fromLatin1(campo)).toString(); }
    QVariant noBanco(const char* coluna, const QString& nome)
    {
        // Asks the database and not cdsF, so it sees saved values and not those still held in the
        // form. A column name cannot be a bound parameter, so it is put into the text, while the
        // name and the company are bound.
        return db().scalar(QStringLiteral("select %1 from Feriado where Feriado = :n and EmpresaID = :e").arg(QString::fromLatin1(coluna)),
                           {{"n", nome}, {"e", empresa}});
    }
    // The row of a state or city in its grid.
    int linhaDe(platform::db::DataSet& ds, const char* campo, const QString& valor)
    {
        const int f = ds.fieldIndex(QString::fromLatin1(campo));
        for (int r = 0; r < ds.recordCount(); ++r)
            if (ds.value(r, f).toString() == valor)
                return r;
        // No row has this value. A caller that keeps the row number asserts it is at least 0
        // before clicking.
        return -1;
    }

    std::unique_ptr<TfrmClassFeriados> classe;
};

TEST_F(ClassFeriadosTest, MovingToAHolidayShowsItsKindStateAndCity)
{
    abreClass();
    EXPECT_EQ(classe->windowTitle(), QStringLiteral("Classificar Feriados"));
    EXPECT_EQ(classe->edtAno->value(), 2026);
    EXPECT_EQ(classe->cdsF.recordCount(), 4);

    vaiPara(QStringLiteral("Aniversário de BH"));
    EXPECT_EQ(classe->TipoPressionado(), QStringLiteral("M"));
    EXPECT_TRUE(classe->grdEstado->isEnabled());
    EXPECT_TRUE(classe->grdCidade->isEnabled());
    EXPECT_EQ(marcados(classe->cdsE, "Sigla"), QStringLiteral("MG"));
    EXPECT_EQ(atual(classe->cdsE, "Sigla"), QStringLiteral("MG"));
    EXPECT_EQ(marcados(classe->cdsC, "Cidade"), QStringLiteral("Belo Horizonte"));
    EXPECT_EQ(atual(classe->cdsC, "Cidade"), QStringLiteral("Belo Horizonte"));
    // The pressed kind has to stand out in bold, whether that is set through the font or through a
    // style sheet.
    EXPECT_TRUE(classe->btnMunicipal->font().bold() || classe->btnMunicipal->styleSheet().contains(QStringLiteral("bold")));

    vaiPara(QStringLiteral("Data Magna"));
    // The kind decides which grids can be used: M opens state and city, E the state alone, and N
    // neither. Coming from a municipal holiday, the city tick must be gone as well.
    EXPECT_EQ(classe->TipoPressionado(), QStringLiteral("E"));
    EXPECT_TRUE(classe->grdEstado->isEnabled());
    EXPECT_FALSE(classe->grdCidade->isEnabled());
    EXPECT_EQ(marcados(classe->cdsE, "Sigla"), QStringLiteral("MG"));
    EXPECT_EQ(marcados(classe->cdsC, "Cidade"), QString());

    vaiPara(QStringLiteral("Tiradentes"));
    EXPECT_EQ(classe->TipoPressionado(), QStringLiteral("N"));
    EXPECT_FALSE(classe->grdEstado->isEnabled());
    EXPECT_FALSE(classe->grdCidade->isEnabled());
    EXPECT_EQ(marcados(classe->cdsE, "Sigla"), QString());
    // The first state is current again (Portuguese order: Acre).
    EXPECT_EQ(atual(classe->cdsE, "Sigla"), QStringLiteral("AC"));

    // A holiday without a kind leaves the buttons as they were.
    vaiPara(QStringLiteral("Sem classificação"));
    // N comes from Tiradentes, the holiday visited just before, so this expectation depends on the
    // order of the moves.
    EXPECT_EQ(classe->TipoPressionado(), QStringLiteral("N"));
}

TEST_F(ClassFeriadosTest, ChangesAreKeptUntilSaveAndCloseDiscardsThem)
{
    abreClass();
    vaiPara(QStringLiteral("Sem classificação"));
    clica(classe->btnEstadual);
    EXPECT_EQ(classe->TipoPressionado(), QStringLiteral("E"));
    // The holiday had no state, so pressing the state button ticks the current one, which is the
    // first in the list, AC. The click below must move the tick to SP and write the new state into
    // the holiday's record.
    EXPECT_EQ(marcados(classe->cdsE, "Sigla"), QStringLiteral("AC"));
    const int linhaSP = linhaDe(classe->cdsE, "Sigla", QStringLiteral("SP"));
    ASSERT_GE(linhaSP, 0);
    clicaLinha(classe->grdEstado, linhaSP, 2);
    EXPECT_EQ(marcados(classe->cdsE, "Sigla"), QStringLiteral("SP"));
    EXPECT_EQ(classe->cdsF.value(QStringLiteral("EstadoID")).toInt(), sp);

    // A state holiday pressed national keeps its state.
    vaiPara(QStringLiteral("Data Magna"));
    clica(classe->btnNacional);
    EXPECT_FALSE(classe->grdEstado->isEnabled());
    EXPECT_EQ(classe->cdsF.value(QStringLiteral("EstadoID")).toInt(), mg);

    // Municipal: state and city chosen in their grids.
    vaiPara(QStringLiteral("Tiradentes"));
    clica(classe->btnMunicipal);
    EXPECT_EQ(classe->TipoPressionado(), QStringLiteral("M"));
    clicaLinha(classe->grdEstado, linhaDe(classe->cdsE, "Sigla", QStringLiteral("MG")), 2);
    // Choosing a state does not choose a city; the field stays null until a row of the city grid
    // is clicked.
    EXPECT_TRUE(classe->cdsF.value(QStringLiteral("CidadeID")).isNull());
    const int linhaBH = linhaDe(classe->cdsC, "Cidade", QStringLiteral("Belo Horizonte"));
    ASSERT_GE(linhaBH, 0);
    clicaLinha(classe->grdCidade, linhaBH, 1);
    EXPECT_EQ(marcados(classe->cdsC, "Cidade"), QStringLiteral("Belo Horizonte"));
    EXPECT_EQ(classe->cdsF.value(QStringLiteral("CidadeID")).toInt(), bh);

    // Nothing reached the database yet.
    EXPECT_TRUE(noBanco("Tipo", QStringLiteral("Sem classificação")).toString().isEmpty());
    EXPECT_EQ(noBanco("Tipo", QStringLiteral("Data Magna")).toString(), QStringLiteral("E"));

    // "&Fechar" discards everything.
    clica(classe->btnFechar);
    EXPECT_FALSE(classe->isVisible());
    EXPECT_TRUE(noBanco("Tipo", QStringLiteral("Sem classificação")).toString().isEmpty());
    EXPECT_EQ(noBanco("Tipo", QStringLiteral("Tiradentes")).toString(), QStringLiteral("N"));

    // The same changes again, then "&Salvar" stores them all.
    abreClass();
    vaiPara(QStringLiteral("Sem classificação"));
    clica(classe->btnEstadual);
    clicaLinha(classe->grdEstado, linhaDe(classe->cdsE, "Sigla", QStringLiteral("SP")), 2);
    vaiPara(QStringLiteral("Data Magna"));
    clica(classe->btnNacional);
    vaiPara(QStringLiteral("Tiradentes"));
    clica(classe->btnMunicipal);
    clicaLinha(classe->grdEstado, linhaDe(classe->cdsE, "Sigla", QStringLiteral("MG")), 2);
    clicaLinha(classe->grdCidade, linhaDe(classe->cdsC, "Cidade", QStringLiteral("Belo Horizonte")), 1);
    clica(classe->btnSalvar);
    EXPECT_FALSE(classe->isVisible());
    EXPECT_EQ(noBanco("Tipo", QStringLiteral("Sem classificação")).toString(), QStringLiteral("E"));
    EXPECT_EQ(noBanco("EstadoID", QStringLiteral("Sem classificação")).toInt(), sp);
    EXPECT_EQ(noBanco("Tipo", QStringLiteral("Data Magna")).toString(), QStringLiteral("N"));
    // Data Magna is national now and still has MG, so saving does not clear the state either.
    EXPECT_EQ(noBanco("EstadoID", QStringLiteral("Data Magna")).toInt(), mg);
    EXPECT_EQ(noBanco("Tipo", QStringLiteral("Tiradentes")).toString(), QStringLiteral("M"));
    EXPECT_EQ(noBanco("EstadoID", QStringLiteral("Tiradentes")).toInt(), mg);
    EXPECT_EQ(noBanco("CidadeID", QStringLiteral("Tiradentes")).toInt(), bh);
    // The twin company has a single holiday, so no name is needed to find it. Its kind must not be
    // touched by a save for the other company.
    EXPECT_EQ(db().scalar(QStringLiteral("select Tipo from Feriado where EmpresaID = :e"), {{"e", gemea}}).toString(),
              QStringLiteral("N"));
}

TEST_F(ClassFeriadosTest, TheRegisterShowsTheClassificationAfterSave)
{
    abre();
    quandoAbrir<TfrmClassFeriados>([](TfrmClassFeriados* d) {
        ASSERT_TRUE(d->cdsF.locate(QStringLiteral("Feriado"), QStringLiteral("Tiradentes")));
        QTest::mouseClick(d->btnEstadual, Qt::LeftButton);
        QTest::mouseClick(d->btnSalvar, Qt::LeftButton);
    });
    clica(botaoDe(form, form->actClassificar));
    // Tiradentes had no state, so pressing the state button gave it the first one, AC, and the
    // register must show this without being reopened. Its kind cell also changes to the colour of
    // a state holiday, the same one Data Magna has.
    EXPECT_EQ(lista("calcEstado"), (QStringList{" - ", "AC", "MG", "MG"}));
    EXPECT_EQ(form->grdFeriado->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(254, 133, 52));
}
