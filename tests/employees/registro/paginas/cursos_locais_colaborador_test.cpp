// The employee record's pages "Curso e Formação" and "Local de Trabalho" as a user meets
// them: the person's rows only (never the twin company's), the validity of a training's
// course, the save checks and the delete questions, the read-only rows of a training, the
// registers the pages open, and the pending edits posted on moving and closing.
#include "support/Interacao.h"
#include "employees/registro/cadastros/LocaisTrabalho.h"

#include "employees/registro/paginas/uListaGrade.h"
#include "employees/registro/paginas/ufraDetalhesColaborador.h"
#include "employees/registro/cadastros/ufrmCadastroCategoria.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "employees/registro/cadastros/ufrmLocalTrabalho.h"
#include "platform/sys/Clock.h"
#include "recruitment/RegistroRecrutamento.h"
#include "recruitment/ufraCriterios.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QScrollBar>
#include <QApplication>
#include <QTest>
#include <QTimer>

using platform::sys::Clock;
using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// Every date the tests expect is counted from this moment. The ten o'clock matters as well as the
// day: it takes part of a day off the validity left, as in the 456 days expected below.
const QDateTime kAgora(QDate(2026, 3, 15), QTime(10, 0));

// SetUp fills two companies with categories and trainings before any form exists. A test then adds
// its own rows, calls abre() to show the record on one person and clicaAba() to reach a page, and
// checks both what the grid paints and what the database holds. Rows added after abre() are not on
// the page until something makes it read again.
class CursosLocaisTest : public kvtest::LocaisTrabalhoTest {
protected:
    void SetUp() override
    {
        // The base goes first: the database, both companies and the people used from here on come
        // from it.
        LocaisTrabalhoTest::SetUp();
        // Pinned before the form opens, since the validity column and the saved AtualizadoEm are
        // compared with exact values.
        Clock::pinLocal(kAgora);
        seguranca = categoria(empresa, QStringLiteral("Segurança"), "C");
        idiomas = categoria(empresa, QStringLiteral("Idiomas"), "C");
        // This one and the twin company's are there to be left out: the page's list may hold
        // neither a category of another type nor one of another company.
        categoria(empresa, QStringLiteral("Orçamento Anual"), "B");
        categoria(gemea, QStringLiteral("Categoria Gêmea"), "C");
        semestral = treino(empresa, QStringLiteral("NR-10"), "M", 6);
        bienal = treino(empresa, QStringLiteral("NR-35"), "A", 2);
        semValidade = treino(empresa, QStringLiteral("Integração"), "D", 0);
        // Five years of validity would still be running in March 2026, so a course linked to it
        // shows "Sem Validade" only if the page ignores trainings of other companies.
        gemeo = treino(gemea, QStringLiteral("NR-10 Gêmeo"), "A", 5);
    }
    void TearDown() override
    {
        // The form may never have been opened, or may already be gone after a test that closes it;
        // the QPointer is null in both cases. Otherwise the record's pending changes are dropped
        // before the form is deleted, and both happen while the base's database is still up.
        if (form) {
            form->cdsPadrao.cancelUpdates();
            delete form.data();
        }
        // The pinned time is shared by the whole process, so leaving it set would reach the tests
        // that run next.
        Clock::unpin();
        LocaisTrabalhoTest::TearDown();
    }

    // Inserts directly, without the register's form, and returns the new key. The course page
    // offers type "C" only.
    int categoria(int e, const QString& titulo, const char* tipo)
    {
        return int(db().insertReturningId(QStringLiteral("Categoria"), QStringLiteral("CategoriaID"),
                                          {{"EmpresaID", e}, {"Titulo", titulo}, {"Tipo", QString::fromLatin1(tipo)}}));
    }
    // The type gives the unit in which the validity is counted: "M" with 6 is six months, "A" with
    // 2 is two years. "D" with 0 stands for a training that does not expire.
    int treino(int e, const QString& titulo, const char* tipo, int validade)
    {
        return int(db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                          {{"EmpresaID", e}, {"Titulo", titulo}, {"TipoValidade", QString::fromLatin1(tipo)},
                                           {"Validade", validade}, {"Concluido", 0}}));
    }
    // Without a training the row is a course typed by the user, which the page lets him edit; with
    // one it is read-only. Every course gets the category "Segurança".
    int curso(int pessoa, const QString& titulo, const QVariant& treinamento = {}, const QDate& renovacao = {},
              const QVariant& situacao = {})
    {
        // An argument left out becomes a null of the column's own type, so the column is stored as
        // NULL and the insert still knows what it binds.
        return int(db().insertReturningId(
            QStringLiteral("ColaboradorCursos"), QStringLiteral("ColaboradorCursosID"),
            {{"ColaboradorID", pessoa},
             {"Titulo", titulo},
             {"CategoriaID", seguranca},
             {"TreinamentoID", treinamento.isValid() ? treinamento : QVariant(QMetaType(QMetaType::Int))},
             {"DataRenovacao", renovacao.isValid() ? QVariant(renovacao) : QVariant(QMetaType(QMetaType::QDate))},
             {"Situacao", situacao.isValid() ? situacao : QVariant(QMetaType(QMetaType::QString))}}));
    }
    // The table's name is put into the text because a bound parameter can only stand for a value.
    // The count comes from the database, so a row still being edited on the page is not in it.
    int conta(const char* tabela, int pessoa)
    {
        return db().scalar(QStringLiteral("select count(*) from %1 where ColaboradorID = :p").arg(QString::fromLatin1(tabela)),
                           {{"p", pessoa}}).toInt();
    }

    // The ASSERTs here leave only this helper: after a failure the calling test goes on, with the
    // form on the wrong person or page.
    void abre(const QString& nome)
    {
        form = new TfrmColaboradores();
        form->resize(1280, 720);
        form->show();
        // The later clicks are aimed at tab and cell rectangles, which need a window that is laid
        // out and shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("Nome"), nome));
        form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
        // Called by hand after the switch, so that the detail page is prepared whether or not a
        // change made from code reaches the form's handler.
        form->pgcPadraoChange();
    }
    void clicaAba(QWidget* pagina)
    {
        QTabBar* barra = form->pgcDetalhe->tabBar();
        const int i = form->pgcDetalhe->indexOf(pagina);
        // A real click on the middle of the tab, so the page is entered the way a user enters it;
        // the check after it proves that the click landed.
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
        ASSERT_EQ(form->pgcDetalhe->currentWidget(), pagina);
    }
    QStringList coluna(TfraGradeColaborador* pagina, int c) const
    {
        QStringList out;
        QAbstractItemModel* m = pagina->grdDetalhe->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, c);
            // What the cell paints: a list column turns its key into the row's text.
            auto* lista = qobject_cast<ListaGradeDelegate*>(pagina->grdDetalhe->itemDelegateForIndex(i));
            // The category column, for one, holds a CategoriaID: the delegate gets that key
            // through EditRole and gives back "Segurança". Columns without such a delegate are
            // read as the model displays them.
            out << (lista ? lista->Texto(i.data(Qt::EditRole)) : i.data().toString());
        }
        return out;
    }
    QStringList titulos(TfraGradeColaborador* pagina) const
    {
        QStringList out;
        QAbstractItemModel* m = pagina->grdDetalhe->model();
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // The open editor of the grid (those closed wait for their deletion).
    template <class W>
    static W* visivel(platform::ui::Grid* g)
    {
        for (W* w : g->viewport()->findChildren<W*>())
            if (w->isVisible())
                return w;
        // Null is also an expected answer: the test of read-only rows uses it to prove that a
        // click opened no list.
        return nullptr;
    }
    // Types into a cell of the current row, as a user does: the key press opens the editor.
    void digitaCelula(TfraGradeColaborador* pagina, int c, const QString& texto)
    {
        platform::ui::Grid* g = pagina->grdDetalhe;
        g->setFocus();
        // The row comes from the dataset, not from the grid's selection, so the text lands in the
        // record that the next save or delete acts on.
        g->setCurrentIndex(g->model()->index(pagina->cdsDetalhe.currentRow(), c));
        // The first letter only opens the editor; digita() then enters the whole text. A doubled
        // letter would show up later, when the saved course is looked up by its exact title.
        QTest::keyClicks(g, texto.left(1));
        QLineEdit* editor = visivel<QLineEdit>(g);
        ASSERT_NE(editor, nullptr);
        kvtest::digita(editor, texto);
        // Return ends the edit, so the value is in the dataset before the test triggers the next
        // action.
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Clicks a list cell of the current row (its list opens) and chooses the text.
    void escolhe(TfraGradeColaborador* pagina, int c, const QString& texto)
    {
        platform::ui::Grid* g = pagina->grdDetalhe;
        const QModelIndex i = g->model()->index(pagina->cdsDetalhe.currentRow(), c);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        // Held by a QPointer because choosing an item can close the editor and destroy the combo
        // box before the last step.
        QPointer<QComboBox> combo = visivel<QComboBox>(g);
        ASSERT_FALSE(combo.isNull());
        const int item = combo->findText(texto);
        ASSERT_GE(item, 0) << texto.toStdString();
        // Chosen in the list before it drops down (offscreen, the popup takes the focus).
        combo->setCurrentIndex(item);
        // Changing the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so the signal is sent by hand.
        emit combo->activated(item);
        // If the choice has already closed the editor there is nothing left to confirm.
        if (combo)
            QTest::keyClick(combo, Qt::Key_Return);
    }

    QPointer<TfrmColaboradores> form;
    // Keys as the database gave them in SetUp, so no test depends on fixed ids.
    int seguranca = 0, idiomas = 0, semestral = 0, bienal = 0, semValidade = 0, gemeo = 0;
};

// Seven courses are stored, but two belong to Bruno and to the twin company's Ana, so five may
// appear. Each of the five takes a different way through the validity column.
TEST_F(CursosLocaisTest, CursosDaPessoaComAValidadeDoTreinamento)
{
    // Renewed on 15/08/2025, six months run out on 15/02/2026, a month before the pinned day.
    curso(pessoas.ana, QStringLiteral("NR-10 Básico"), semestral, kAgora.date().addMonths(-7), QStringLiteral("Concluído"));
    // Two years end on 15/06/2027, which is 457 days after 15/03/2026. The clock already stands at
    // ten in the morning, so only 456 whole days remain.
    curso(pessoas.ana, QStringLiteral("NR-35 Altura"), bienal, QDate(2025, 6, 15));
    curso(pessoas.ana, QStringLiteral("Integração"), semValidade, QDate(2026, 1, 10));
    curso(pessoas.ana, QStringLiteral("Inglês"));
    curso(pessoas.ana, QStringLiteral("Treino de outra empresa"), gemeo, QDate(2026, 1, 10));
    curso(pessoas.bruno, QStringLiteral("Do Bruno"));
    curso(pessoasGemea.ana, QStringLiteral("Da Gêmea"));
    abre(QStringLiteral("Ana Contratada"));
    EXPECT_EQ(form->pgcDetalhe->tabText(form->pgcDetalhe->indexOf(form->tabCurso)), QStringLiteral("Curso e Formação"));
    clicaAba(form->tabCurso);
    TfraCursosColaborador* cursos = form->fraCursos;
    EXPECT_EQ(titulos(cursos), (QStringList{"Curso/Formação", "Categoria", "Carga Horária (Horas)", "Situação", "Validade",
                                            "Data Conclusão", "Última Atualização"}));
    // The rows keep the order in which they were inserted; sorting by title would put "Inglês"
    // first.
    EXPECT_EQ(coluna(cursos, 0), (QStringList{"NR-10 Básico", "NR-35 Altura", "Integração", "Inglês", "Treino de outra empresa"}));
    // "M" 6 renewed seven months ago is due; 2 years renewed 15/06/2025 has 456 days and 14
    // hours left; no validity, no training, another company's training: none.
    EXPECT_EQ(coluna(cursos, 4), (QStringList{"Vencido", "Valido por 456 dias", "Sem Validade", "Sem Validade", "Sem Validade"}));
    EXPECT_EQ(coluna(cursos, 1).first(), QStringLiteral("Segurança"));
    // The list of categories: the company's course categories only, by title.
    QStringList categorias;
    for (int r = 0; r < cursos->cdsC.recordCount(); ++r)
        categorias << cursos->cdsC.value(r, cursos->cdsC.fieldIndex(QStringLiteral("Titulo"))).toString();
    // "Segurança" was inserted before "Idiomas", so this order can only come from sorting.
    EXPECT_EQ(categorias, (QStringList{"Idiomas", "Segurança"}));
    EXPECT_EQ(cursos->lblObs->text(), QStringLiteral("   Observação do Curso/Formação \"NR-10 Básico\":"));
    // Room for a course's title, and every column in sight at 1280x720.
    QApplication::processEvents();
    const QFontMetrics fm(cursos->grdDetalhe->font());
    EXPECT_GE(cursos->grdDetalhe->columnWidth(0), fm.horizontalAdvance(QStringLiteral("Técnico em Segurança do Trabalho - NR-35")));
    EXPECT_FALSE(cursos->grdDetalhe->horizontalScrollBar()->isVisible());

    // Another person's page shows his own.
    form->actProximo->trigger();
    EXPECT_EQ(coluna(cursos, 0), QStringList{"Do Bruno"});
}

// The messages add up in one script, so their count tells a refused save from a silent one: it is
// 1 after the missing title, 2 after the wrong situation, and stays at 2 through both good saves.
TEST_F(CursosLocaisTest, SalvarCursoConfereTituloESituacao)
{
    curso(pessoas.ana, QStringLiteral("Excel"));
    abre(QStringLiteral("Ana Contratada"));
    clicaAba(form->tabCurso);
    TfraCursosColaborador* cursos = form->fraCursos;
    // While no answer is set, a question counts as answered No; the first delete below relies on
    // this.
    MensagemScript script;
    cursos->actNovo->trigger();
    ASSERT_EQ(cursos->cdsDetalhe.state(), platform::db::DataSet::State::Insert);
    EXPECT_EQ(cursos->grdDetalhe->currentIndex().column(), 0);   // the cursor on the title
    cursos->actSalvar->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário inserir um curso/formação."));
    // A refused save keeps the new row open, so the typing that follows completes this same row.
    EXPECT_TRUE(cursos->cdsDetalhe.isEditing());

    digitaCelula(cursos, 0, QStringLiteral("Gestão de Pessoas"));
    escolhe(cursos, 1, QStringLiteral("Idiomas"));
    // The column takes free text as well as a choice from its list, so a situation outside the
    // list can get as far as the save check.
    digitaCelula(cursos, 3, QStringLiteral("Pendente"));
    cursos->actSalvar->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("A situação deve ser Parado, Em Andamento ou Concluído."))
        << script.ultima().texto.toStdString();
    EXPECT_TRUE(cursos->cdsDetalhe.isEditing());
    // Still just "Excel": the refused row has not reached the table.
    EXPECT_EQ(conta("ColaboradorCursos", pessoas.ana), 1);

    escolhe(cursos, 3, QStringLiteral("Em Andamento"));
    cursos->actSalvar->trigger();
    EXPECT_EQ(script.mostradas().size(), 2);
    const QList<QSqlRecord> gravado = db().records(
        QStringLiteral("select CategoriaID, Situacao, AtualizadoEm from ColaboradorCursos where ColaboradorID = :p and Titulo = :t"),
        {{"p", pessoas.ana}, {"t", QStringLiteral("Gestão de Pessoas")}});
    ASSERT_EQ(gravado.size(), 1);
    EXPECT_EQ(gravado[0].value(0).toInt(), idiomas);
    EXPECT_EQ(gravado[0].value(1).toString(), QStringLiteral("Em Andamento"));
    // The saved time equals the pinned one exactly, so it was taken from Clock and not from the
    // machine or the database server.
    EXPECT_EQ(platform::db::Database::toDateTime(gravado[0].value(2)), kAgora);
    EXPECT_EQ(coluna(cursos, 6).last(), QStringLiteral("15/03/2026 10:00:00"));

    // No situation at all is saved.
    cursos->actNovo->trigger();
    digitaCelula(cursos, 0, QStringLiteral("Sem situação"));
    cursos->actSalvar->trigger();
    EXPECT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ColaboradorCursos where Titulo = :t and Situacao is null"),
                          {{"t", QStringLiteral("Sem situação")}}).toInt(), 1);

    // Deleting asks first; No keeps the course.
    ASSERT_TRUE(cursos->cdsDetalhe.locate(QStringLiteral("Titulo"), QStringLiteral("Excel")));
    cursos->actExcluir->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o curso/formação selecionado?"));
    // "Excel", "Gestão de Pessoas" and "Sem situação" are all still there; the Yes given next
    // brings the count down to two.
    EXPECT_EQ(conta("ColaboradorCursos", pessoas.ana), 3);
    script.responde(true);
    cursos->actExcluir->trigger();
    EXPECT_EQ(conta("ColaboradorCursos", pessoas.ana), 2);
}

// The two rows differ in having a training or not, and the page must switch its actions and the
// notes field as the current row changes.
TEST_F(CursosLocaisTest, CursoDeTreinamentoSoSeLe)
{
    curso(pessoas.ana, QStringLiteral("NR-35 Altura"), bienal, QDate(2025, 6, 15), QStringLiteral("Concluído"));
    curso(pessoas.ana, QStringLiteral("Inglês"));
    abre(QStringLiteral("Ana Contratada"));
    clicaAba(form->tabCurso);
    TfraCursosColaborador* cursos = form->fraCursos;
    QAbstractItemModel* m = cursos->grdDetalhe->model();
    ASSERT_EQ(cursos->cdsDetalhe.value(QStringLiteral("Titulo")).toString(), QStringLiteral("NR-35 Altura"));
    // Title, category and situation, by their position in the grid.
    for (int c : {0, 1, 3})
        EXPECT_FALSE(m->flags(m->index(0, c)) & Qt::ItemIsEditable) << c;
    EXPECT_FALSE(cursos->actExcluir->isEnabled());
    EXPECT_TRUE(cursos->actNovo->isEnabled());
    // Clicking its situation opens no list and changes nothing.
    QTest::mouseClick(cursos->grdDetalhe->viewport(), Qt::LeftButton, {}, cursos->grdDetalhe->visualRect(m->index(0, 3)).center());
    EXPECT_EQ(visivel<QComboBox>(cursos->grdDetalhe), nullptr);
    EXPECT_FALSE(cursos->cdsDetalhe.isEditing());
    EXPECT_TRUE(cursos->memoObs->isReadOnly());

    // The typed course next to it is the user's.
    cursos->cdsDetalhe.next();
    EXPECT_TRUE(m->flags(m->index(1, 3)) & Qt::ItemIsEditable);
    EXPECT_TRUE(cursos->actExcluir->isEnabled());
    EXPECT_FALSE(cursos->memoObs->isReadOnly());
}

// Two edits are left pending, a nickname on the record and a new course on the page. Opening the
// register of categories must store both before the dialog appears, and closing it must refresh
// the list without losing or doubling the course.
TEST_F(CursosLocaisTest, NovaCategoriaGravaAntesELeAsCategoriasDeNovo)
{
    abre(QStringLiteral("Ana Contratada"));
    clicaAba(form->tabCurso);
    TfraCursosColaborador* cursos = form->fraCursos;
    kvtest::digita(form->dbedtApelido, QStringLiteral("Aninha"));
    cursos->actNovo->trigger();
    digitaCelula(cursos, 0, QStringLiteral("Libras"));
    bool abriu = false;
    // No item of the combo box has this index, so the check further down cannot pass unless the
    // dialog was really read.
    int tipo = -1;
    // The saves before it let events run: the dialog is awaited, not expected at once.
    QTimer espera;
    espera.setInterval(20);
    // trigger() does not return while the modal dialog is open, so this runs from the dialog's own
    // event loop. Until a dialog of the right class is active, each tick does nothing and the next
    // one looks again.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TfrmCadastroCategoria*>(QApplication::activeModalWidget());
        if (!d)
            return;
        // Stopped first, so that no further tick can insert the category a second time.
        espera.stop();
        abriu = true;
        tipo = d->cmbTipoCategoria->currentIndex();
        // Inserted while the dialog is open, as if the user had registered it there. The page can
        // only know of it by reading the list again.
        categoria(empresa, QStringLiteral("Acessibilidade"), "C");
        // Closing ends the modal loop and lets trigger() return to the test.
        d->close();
    });
    espera.start();
    cursos->actNovaCategoria->trigger();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(tipo, int(TfrmCadastroCategoria::CursosFormacao));
    EXPECT_EQ(db().scalar(QStringLiteral("select Apelido from Colaborador where ColaboradorID = :p"), {{"p", pessoas.ana}}).toString(),
              QStringLiteral("Aninha"));
    EXPECT_EQ(conta("ColaboradorCursos", pessoas.ana), 1);
    // "Idiomas" and "Segurança" from SetUp, plus the one inserted during the dialog.
    EXPECT_EQ(cursos->cdsC.recordCount(), 3);
    EXPECT_EQ(cursos->cdsDetalhe.recordCount(), 1);
}

TEST_F(CursosLocaisTest, LocaisDeTrabalhoDaPessoa)
{
    abre(QStringLiteral("Ana Contratada"));
    clicaAba(form->tabLocalTrabalho);
    TfraLocaisTrabalhoColaborador* locais = form->fraLocaisTrabalho;
    EXPECT_EQ(form->pgcDetalhe->tabText(form->pgcDetalhe->indexOf(form->tabLocalTrabalho)), QStringLiteral("Local de Trabalho"));
    EXPECT_EQ(titulos(locais), (QStringList{"Título", "Data de Início", "Data Término"}));
    // Newest start first; the twin company's places are not offered.
    EXPECT_EQ(coluna(locais, 0), (QStringList{"Planta Norte", "Obra Centro"}));
    // The order is by date, not by the text shown: compared as text, "10/01/2024" would come
    // before "01/07/2024" in a descending list.
    EXPECT_EQ(coluna(locais, 1), (QStringList{"01/07/2024", "10/01/2024"}));
    EXPECT_EQ(locais->cdsLT.recordCount(), 4);
    EXPECT_EQ(locais->lblObs->text(), QStringLiteral("   Observação do local de trabalho \"Planta Norte\":"));
    locais->cdsDetalhe.next();
    EXPECT_EQ(locais->lblObs->text(), QStringLiteral("   Observação do local de trabalho \"Obra Centro\":"));
    EXPECT_EQ(locais->memoObs->toPlainText(), QStringLiteral("Turno da noite"));
    EXPECT_TRUE(locais->actLimparDataInicio->isEnabled());

    // Clearing the end date saves at once.
    locais->actLimparDataTermino->trigger();
    // Obra Centro is the row changed because next() made it the current one. The value is read
    // from the database with no save action in between.
    EXPECT_TRUE(db().scalar(QStringLiteral("select DataTermino from ColaboradorLocalTrabalho where ColaboradorID = :p "
                                           "and LocalTrabalhoID = :l"),
                            {{"p", pessoas.ana}, {"l", obraCentro}}).isNull());
    EXPECT_FALSE(locais->cdsDetalhe.isEditing());

    // A new row needs its place.
    MensagemScript script;
    locais->actNovo->trigger();
    // Digits only, day first: this is 02/01/2026, checked after the save as 2 January.
    digitaCelula(locais, 1, QStringLiteral("02012026"));
    locais->actSalvar->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar um local de trabalho."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    // The refused save moves the cursor to the cell that is missing its value.
    EXPECT_EQ(locais->grdDetalhe->currentIndex().column(), 0);
    escolhe(locais, 0, QStringLiteral("Vazio"));
    locais->actSalvar->trigger();
    EXPECT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(platform::db::Database::toDate(db().scalar(
                  QStringLiteral("select DataInicio from ColaboradorLocalTrabalho where ColaboradorID = :p and LocalTrabalhoID = :l"),
                  {{"p", pessoas.ana}, {"l", vazio}})),
              QDate(2026, 1, 2));

    // Deleting asks first.
    locais->actExcluir->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o local de trabalho selecionado?"));
    // The two places she had and the new one: the unanswered question counted as No.
    EXPECT_EQ(conta("ColaboradorLocalTrabalho", pessoas.ana), 3);
    script.responde(true);
    locais->actExcluir->trigger();
    EXPECT_EQ(conta("ColaboradorLocalTrabalho", pessoas.ana), 2);

    // The register of places, then its places offered here.
    bool abriu = false;
    // The place is inserted while the register is open, so the list goes from four to five only if
    // the page reads it again afterwards.
    kvtest::quandoAbrir<TfrmLocalTrabalho>(abriu, [&](TfrmLocalTrabalho*) { local(empresa, QStringLiteral("Almoxarifado")); });
    locais->actNovoLocal->trigger();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(locais->cdsLT.recordCount(), 5);
}

// Nothing here triggers the save action: going to the next person and closing the window each have
// to post the open row themselves.
TEST_F(CursosLocaisTest, EdicoesPendentesGravadasAoMudarDePessoaEAoFechar)
{
    abre(QStringLiteral("Ana Contratada"));
    clicaAba(form->tabCurso);
    form->fraCursos->actNovo->trigger();
    digitaCelula(form->fraCursos, 0, QStringLiteral("Oratória"));
    form->actProximo->trigger();
    EXPECT_EQ(conta("ColaboradorCursos", pessoas.ana), 1);
    // The row must be posted under the person who was shown when it was typed, before the record
    // moves on.
    EXPECT_EQ(conta("ColaboradorCursos", pessoas.bruno), 0);

    clicaAba(form->tabLocalTrabalho);
    TfraLocaisTrabalhoColaborador* locais = form->fraLocaisTrabalho;
    ASSERT_EQ(locais->cdsDetalhe.recordCount(), 2);   // Bruno's
    locais->actNovo->trigger();
    escolhe(locais, 0, QStringLiteral("Planta Norte"));
    // Only the database is looked at after this click, because closing may destroy the form
    // together with the page that `locais` points to.
    QTest::mouseClick(form->spdFechar, Qt::LeftButton);
    // The two he had and the one left open when the window closed.
    EXPECT_EQ(conta("ColaboradorLocalTrabalho", pessoas.bruno), 3);
}

} // namespace

namespace {

// Adds scored criteria to the same companies and people, and reads the tiles back as text in the
// order seen on the screen.
class CriteriosColaboradorTest : public CursosLocaisTest {
protected:
    void SetUp() override
    {
        CursosLocaisTest::SetUp();
        // The tiles are the recruitment's frames, placed through the registry.
        RegistraRecrutamento();
    }
    int criterio(int e, const QString& titulo)
    {
        return int(db().insertReturningId(QStringLiteral("CriterioAvaliacao"), QStringLiteral("CriterioAvaliacaoID"),
                                          {{"EmpresaID", e}, {"Titulo", titulo}}));
    }
    // A null score is allowed and stands for a criterion applied to the person but not yet scored.
    void aplica(int pessoa, int crit, const QVariant& pontos)
    {
        db().insertReturningId(QStringLiteral("CriterioAvaliacaoColaborador"), QStringLiteral("CriterioAvaliacaoColaboradorID"),
                               {{"CriterioAvaliacaoID", crit},
                                {"ColaboradorID", pessoa},
                                {"PontuacaoRanking", pontos},
                                {"DataAtualizacao", QDateTime(QDate(2026, 2, 1), QTime(9, 30))},
                                {"Validado", 1}});
    }
    QStringList tiles() const
    {
        QStringList out;
        QWidget* caixa = form->sbCriterios->widget();
        // Direct children only, so that a frame nested deeper is not counted as a tile.
        QList<TfraCriterios*> lista = caixa->findChildren<TfraCriterios*>(Qt::FindDirectChildrenOnly);
        // findChildren() does not follow the position on the screen, so the tiles are put in order
        // from top to bottom before they are read.
        std::sort(lista.begin(), lista.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        for (TfraCriterios* t : lista)
            out << t->lblTitulo->text() + QStringLiteral(" | ") + t->lblPontuacao->text();
        return out;
    }
};

TEST_F(CriteriosColaboradorTest, TilesDoMaiorParaOMenorEAvisoSemCriterios)
{
    const int lideranca = criterio(empresa, QStringLiteral("Liderança"));
    const int tecnica = criterio(empresa, QStringLiteral("Técnica"));
    const int comunicacao = criterio(empresa, QStringLiteral("Comunicação"));
    const int novo = criterio(empresa, QStringLiteral("Sem nota"));
    aplica(pessoas.ana, lideranca, 10.0);
    aplica(pessoas.ana, tecnica, 30.0);
    aplica(pessoas.ana, comunicacao, 20.5);
    aplica(pessoas.ana, novo, QVariant(QMetaType(QMetaType::Double)));
    // Belongs to the twin company's Bruno. If the tiles were not tied to the person's own key, it
    // would take the place of the notice expected for Bruno.
    aplica(pessoasGemea.bruno, criterio(gemea, QStringLiteral("Gêmeo")), 50.0);
    abre(QStringLiteral("Ana Contratada"));
    clicaAba(form->TabCriterios);
    EXPECT_EQ(form->pgcDetalhe->tabText(form->pgcDetalhe->indexOf(form->TabCriterios)), QStringLiteral("Critérios de Avaliação"));
    // The scores were stored as 10, 30, 20.5 and null, so this order comes from sorting downwards,
    // with the missing score last and shown as a dash.
    EXPECT_EQ(tiles(), (QStringList{"Técnica | Pontuação no Ranking: 30,00", "Comunicação | Pontuação no Ranking: 20,50",
                                    "Liderança | Pontuação no Ranking: 10,00", "Sem nota | Pontuação no Ranking: -"}));
    EXPECT_TRUE(form->sbCriterios->isVisible());
    EXPECT_FALSE(form->pnAviso->isVisible());
    EXPECT_FALSE(form->pnCarregando->isVisible());
    for (TfraCriterios* t : form->sbCriterios->widget()->findChildren<TfraCriterios*>(Qt::FindDirectChildrenOnly))
        EXPECT_EQ(t->vTipoForm, 1);   // hosted by the employee record

    // Bruno has none of his own (the twin's Bruno has one): the notice.
    form->actProximo->trigger();
    EXPECT_TRUE(tiles().isEmpty());
    EXPECT_FALSE(form->sbCriterios->isVisible());
    ASSERT_TRUE(form->pnAviso->isVisible());
    EXPECT_EQ(form->pnAviso->text(), QStringLiteral("Nenhum Critério de Avaliação foi Aplicado no(a) \n\"Bruno Recontratado\"."));

    // Back to Ana: the tiles are built again, not added to.
    form->actVoltar->trigger();
    // Eight tiles here would mean that the first visit's were left in place.
    EXPECT_EQ(tiles().size(), 4);
}

} // namespace
