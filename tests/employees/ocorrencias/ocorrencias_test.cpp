// Occurrence management and the user's reminders as a user meets them: the employee list
// and its filters, what access item 243 lets a user see (also when the group's rows cannot
// be read), new occurrences and their checks, the reminder checks, validation, deleting,
// closing with a pending edit, the types form; the reminder window and "Editar"; the
// employee record's occurrence page; the access gate on the forms these open.
#include "Ocorrencias.h"
#include "support/AcessoLogin.h"
#include "support/Interacao.h"

#include "employees/registro/cadastros/ufrmCadastroCategoria.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "employees/ocorrencias/ufrmGestaoOcorrencias.h"
#include "employees/ocorrencias/ufrmOcorrencia.h"
#include "employees/ocorrencias/ufraOcorrenciasColaborador.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using platform::ui::MensagemScript;

namespace {

// Runs `f` on the next modal dialog of type T as soon as it is shown, then closes it. The
// watch ends with the returned timer (at the end of the test's scope): a dialog that never
// opened leaves no watch behind to close the next test's dialog.
template <class T>
[[nodiscard]] std::unique_ptr<QTimer> quandoAbrir(std::function<void(T*)> f, bool* visto)
{
    // A modal dialog runs its own event loop inside the call that opens it, so the test's next
    // line waits until the dialog closes. The timer still fires inside that nested loop, which is
    // how the callback reaches the dialog. The watch has to be created before the action that
    // opens it.
    auto relogio = std::make_unique<QTimer>();
    relogio->setInterval(10);
    // The lambda takes the raw timer pointer because the connection belongs to that same timer and
    // cannot outlive it. `visto` is a plain pointer to the caller's variable, so that variable
    // must be declared before the returned timer and outlive it.
    QObject::connect(relogio.get(), &QTimer::timeout, [r = relogio.get(), f, visto] {
        auto* dialogo = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        // Stopped before `f` runs: the callback may process events, and a further tick would then
        // enter it a second time on the same dialog.
        r->stop();
        *visto = true;
        // The callback comes before close(), so it sees the dialog still open and can check what
        // is visible in it. Closing it afterwards lets the blocked call in the test return.
        f(dialogo);
        dialogo->close();
    });
    relogio->start();
    return relogio;
}

// Fixture for the management form. It adds one person in the branch to the base data and drives
// the form through its actions, tabs and grids, while noBanco() reads the tables directly to tell
// what was really written from what the form merely shows.
class GestaoOcorrenciasTest : public kvtest::OcorrenciasTest {
protected:
    void SetUp() override
    {
        // The base goes first: `empresa` and `filial`, used to create Bruna, are its members. The
        // empty second date leaves her period open, so she counts among the hired people in the
        // list.
        OcorrenciasTest::SetUp();
        bruna = criaPessoa(empresa, QStringLiteral("Bruna Filial"), filial);
        periodo(empresa, bruna, QDate(2023, 5, 2), {});
    }

    void TearDown() override
    {
        // The pointer is null when a test has already deleted its form, as the looping tests do.
        // For a live form the pending edit is dropped before the delete, so a test that stopped
        // halfway through an edit does not carry it into the destruction, and the form goes before
        // the base fixture is taken down.
        if (form) {
            form->cdsCO.cancelUpdates();
            delete form.data();
        }
        OcorrenciasTest::TearDown();
    }

    // Opens a new form without deleting the previous one, so a test that calls this in a loop must
    // delete `form.data()` at the end of each round. A failed ASSERT in here leaves only this
    // helper; the calling test goes on.
    void abre()
    {
        form = new TfrmGestaoOcorrencias();
        form->resize(1000, 700);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    // Reads the names from the data set in its own order and leaves them unsorted, so the
    // comparisons in the tests also check the order of the list.
    QStringList nomes() const
    {
        QStringList out;
        for (int r = 0; r < form->cdsC.recordCount(); ++r)
            out << form->cdsC.value(r, form->cdsC.fieldIndex(QStringLiteral("Nome"))).toString();
        return out;
    }
    // The titles are sorted, so the tests compare which occurrences are there and do not depend on
    // the order the form shows them in.
    QStringList ocorrencias() const
    {
        QStringList out;
        for (int r = 0; r < form->cdsCO.recordCount(); ++r)
            out << form->cdsCO.value(r, form->cdsCO.fieldIndex(QStringLiteral("Ocorrencia"))).toString();
        out.sort();
        return out;
    }
    // Changes page with a real click on the tab, so whatever the form does on a user's page change
    // takes part, including its refusal to leave an empty list.
    void clicaAba(QWidget* pagina)
    {
        QTabBar* barra = form->pgcPrincipal->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(form->pgcPrincipal->indexOf(pagina)).center());
    }
    // Double click on the person in the list: the detail page on that person.
    void detalheDe(const QString& nome)
    {
        // The position in the data set is used as the row of the grid's model, which holds as long
        // as both keep the same order. The name must match exactly, case included; a missing one
        // gives -1 and stops the helper.
        const int r = nomes().indexOf(nome);
        ASSERT_GE(r, 0) << nome.toStdString();
        QAbstractItemView* grade = form->grdColaboradores;
        const QPoint ponto = grade->visualRect(grade->model()->index(r, 0)).center();
        // visualRect() is in viewport coordinates, so the events go to the viewport and not to the
        // grid itself. The plain click selects the row before the double click opens it.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        ASSERT_EQ(form->pgcPrincipal->currentWidget(), form->tabDetalhe);
        ASSERT_EQ(form->pnlNome->text(), nome);
    }
    // Moves the data set's current row, which the actions of the detail page then work on. When
    // two rows share a title there is no telling here which is meant, so the tests use distinct
    // ones.
    void selecionaOcorrencia(const QString& titulo)
    {
        ASSERT_TRUE(form->cdsCO.locate(QStringLiteral("Ocorrencia"), titulo));
    }
    // The text must match an entry exactly. setCurrentIndex() raises the index change but not
    // `activated`, and raises nothing when the entry is already the current one.
    void escolhe(QComboBox* combo, const QString& texto)
    {
        const int i = combo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->setCurrentIndex(i);
    }
    // "Novo", the title typed in its cell and, when given, the type chosen in its list.
    void nova(const QString& titulo, const QString& tipo)
    {
        // The action is expected to append a row and leave the title cell in edit. The detail page
        // must already be on the person, as the new row belongs to whoever is shown there.
        form->dsNovo->trigger();
        QLineEdit* editor = nullptr;
        // Editors closed before are deleted later: the one open is the visible one.
        for (auto* e : form->grdOcorrencias->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        kvtest::digita(editor, titulo);
        if (tipo.isEmpty())
            return;
        platform::ui::Grid* g = form->grdOcorrencias;
        // The column is looked up by field name, so the helper keeps working if the grid's columns
        // are rearranged. The row is the data set's current one, the row just added.
        const QModelIndex celula = g->model()->index(form->cdsCO.currentRow(),
                                                     g->dataSetModel()->columnOfField(QStringLiteral("ColaboradorOcorrenciaTipoID")));
        // The list of types is looked up only after its cell is put in edit, since it is the
        // editor of that cell and is found as a child of the viewport by its object name.
        g->setCurrentIndex(celula);
        g->edit(celula);
        auto* lista = g->viewport()->findChild<QComboBox*>(QStringLiteral("cmbTipoOcorrencia"));
        ASSERT_NE(lista, nullptr);
        const int i = lista->findText(tipo);
        ASSERT_GE(i, 0);
        lista->setCurrentIndex(i);
        // Qt emits `activated` only for a choice made by the user, not for setCurrentIndex(), so
        // it is emitted by hand to have the choice handled like a click in the list.
        emit lista->activated(i);
    }
    // Reads one column straight from the table, past the form's data set, so an edit not yet saved
    // does not show. A column name cannot be a bound parameter and is put into the text, so it
    // must be a literal from the test; the title is bound. With no such row the result is null,
    // which the tests use to prove that nothing was inserted.
    QVariant noBanco(const char* coluna, const QString& titulo)
    {
        return db().scalar(QStringLiteral("select %1 from ColaboradorOcorrencia where Ocorrencia = :t").arg(QString::fromLatin1(coluna)),
                           {{"t", titulo}});
    }

    int bruna = 0;
    // Turns null by itself when the form is destroyed, which is what lets TearDown tell a form
    // still open from one the test has deleted.
    QPointer<TfrmGestaoOcorrencias> form;
};

// The types form behind "Gerenciar Tipo Ocorrência" at level 0: nothing opens.
TEST_F(GestaoOcorrenciasTest, GerenciarTipoSemAcessoAosTiposNaoAbreNada)
{
    // Taking the ids from Item gives a level 0 row for each item under that parent form, without
    // the test having to know their numbers. It runs before the form opens, so the level is in
    // place whenever the form reads it.
    db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                                "select :g, ItemID, 0 from Item where FormularioPai = 'frmCadastroCategoria'"),
                 {{"g", grupo}});
    abre();
    detalheDe(QStringLiteral("Ana Contratada"));
    bool visto = false;
    // The callback does nothing, but the watch still matters: if the form did open, it would be
    // noted in `visto` and closed, instead of leaving the test stuck in a modal loop.
    const auto vigia = quandoAbrir<TfrmCadastroCategoria>([](TfrmCadastroCategoria*) {}, &visto);
    MensagemScript script;
    form->actGerenciarTipo->trigger();
    // Gives the 10 ms watch time for some ticks, so a dialog opened without blocking the action
    // would be noticed too.
    QTest::qWait(30);
    EXPECT_FALSE(visto);
    // ASSERT and not EXPECT, because the next line reads the last message and needs one to exist.
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
}

// Checks the list as it opens and then each filter alone and combined. Entry 0 of both combo boxes
// is a prompt that stands for no filter.
TEST_F(GestaoOcorrenciasTest, ListaDosContratadosComFiltrosDeNomeEquipeEFilial)
{
    abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Gestão de Ocorrências"));
    EXPECT_EQ(form->pgcPrincipal->currentWidget(), form->tabLista);
    EXPECT_EQ(nomes(), (QStringList{"Ana Contratada", "Bruna Filial", "Bruno Recontratado"}));
    // The four blanks at the end belong to the caption and are compared as well; the same text is
    // expected after each filter below.
    EXPECT_EQ(form->lblQtd->text(), QStringLiteral("Qtd de colaboradores: 3    "));
    // Teams with members and branches of the session company only.
    QStringList equipes, filiais;
    for (int i = 0; i < form->cmbEquipe->count(); ++i)
        equipes << form->cmbEquipe->itemText(i);
    for (int i = 0; i < form->cmbFIlial->count(); ++i)
        filiais << form->cmbFIlial->itemText(i);
    EXPECT_EQ(equipes, (QStringList{"Selecione uma Equipe", "Vendas"}));
    EXPECT_EQ(filiais, (QStringList{"Selecione uma Filial", "Kavelta Sul"}));

    // An empty text leaves that filter off, and the filters given must all hold. "BRU" finds Bruna
    // and Bruno, so case does not count; "filial" finds "Bruna Filial", so the match may be inside
    // the name; "ana" with the team "Vendas" finds nobody, as Ana matches the name but the team
    // has only Bruno.
    const struct {
        QString nome;
        QString equipe;
        QString filial;
        QStringList esperados;
    } casos[] = {
        {QStringLiteral("BRU"), {}, {}, {"Bruna Filial", "Bruno Recontratado"}},
        {{}, {}, QStringLiteral("Kavelta Sul"), {"Bruna Filial", "Bruno Recontratado"}},
        {{}, QStringLiteral("Vendas"), {}, {"Bruno Recontratado"}},
        {QStringLiteral("ana"), QStringLiteral("Vendas"), {}, {}},
        {QStringLiteral("filial"), {}, QStringLiteral("Kavelta Sul"), {"Bruna Filial"}},
        {{}, {}, {}, {"Ana Contratada", "Bruna Filial", "Bruno Recontratado"}},
    };
    for (const auto& c : casos) {
        // Starts each case from cleared filters, so a result cannot come from what the case before
        // left behind. The last case sets nothing and must bring back all three people.
        form->spdLimpar->click();
        kvtest::digita(form->edtFiltro, c.nome);
        escolhe(form->cmbEquipe, c.equipe.isEmpty() ? QStringLiteral("Selecione uma Equipe") : c.equipe);
        escolhe(form->cmbFIlial, c.filial.isEmpty() ? QStringLiteral("Selecione uma Filial") : c.filial);
        EXPECT_EQ(nomes(), c.esperados) << c.nome.toStdString() << "/" << c.equipe.toStdString();
        EXPECT_EQ(form->lblQtd->text(), QStringLiteral("Qtd de colaboradores: %1    ").arg(c.esperados.size()));
    }
}

// The detail page needs a current person. With an empty list the click on its tab must leave the
// user on the list.
TEST_F(GestaoOcorrenciasTest, ListaVaziaNaoMudaDePaginaEVoltarParaListaLimpaOsFiltros)
{
    abre();
    kvtest::digita(form->edtFiltro, QStringLiteral("ninguém"));
    EXPECT_TRUE(nomes().isEmpty());
    clicaAba(form->tabDetalhe);
    EXPECT_EQ(form->pgcPrincipal->currentWidget(), form->tabLista);

    // "Bru" alone would leave Bruna first; the team narrows the list to Bruno, so the person
    // expected on the detail page is certain.
    kvtest::digita(form->edtFiltro, QStringLiteral("Bru"));
    escolhe(form->cmbEquipe, QStringLiteral("Vendas"));
    clicaAba(form->tabDetalhe);
    EXPECT_EQ(form->pnlNome->text(), QStringLiteral("Bruno Recontratado"));
    clicaAba(form->tabLista);
    EXPECT_TRUE(form->edtFiltro->text().isEmpty());
    EXPECT_EQ(form->cmbEquipe->currentIndex(), 0);
    // The stored team id must go back to 0 together with the combo box; otherwise the box would
    // show no team while the list was still filtered by the old one.
    EXPECT_EQ(form->EquipeFiltrada, 0);
    EXPECT_EQ(nomes().size(), 3);
}

// Only level 1 of item 243 shows the occurrences recorded by others. A missing row, level 0 and a
// failed read must all give the narrower view, so a database error never widens what the user
// sees.
TEST_F(GestaoOcorrenciasTest, Item243DecideDeQuemSaoAsOcorrenciasVistas)
{
    const int grupoZero = criaGrupo(empresa, QStringLiteral("Nível zero"));
    db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, 243, 0)"),
                 {{"g", grupoZero}});
    // Ana has "Atestado" from the logged user and "Vale" from a colleague, so the size of `daAna`
    // tells the view expected: one title means filtered by user, two means unfiltered.
    const struct {
        const char* caso;
        int grupo;
        bool semLinhas;
        QStringList daAna;
    } casos[] = {
        {"sem linha do item", grupo, false, {"Atestado"}},
        {"nível 0", grupoZero, false, {"Atestado"}},
        {"nível 1", grupoTodos, false, {"Atestado", "Vale"}},
        {"linhas ilegíveis", grupoTodos, true, {"Atestado"}},
    };
    for (const auto& c : casos) {
        // Renaming the table makes the query for the access rows fail. It is not renamed back
        // here, so this case has to stay the last one in the table. It uses the group that sees
        // everything, which shows that the narrower view comes from the failure and not from the
        // group.
        if (c.semLinhas)
            db().execute(QStringLiteral("ALTER TABLE GrupoAcessoItem RENAME TO GrupoAcessoItemFora"));
        // The session changes before the form is created, as the filter flag is checked right
        // after opening.
        sessao(c.grupo);
        abre();
        EXPECT_EQ(form->FiltraUsuarioResponsavel, c.daAna.size() == 1) << c.caso;
        detalheDe(QStringLiteral("Ana Contratada"));
        EXPECT_EQ(ocorrencias(), c.daAna) << c.caso;
        delete form.data();
    }
}

// A new occurrence without a type is refused and stays in edit; the same one with a type is
// written with the user, the person and an unvalidated state filled in by the form.
TEST_F(GestaoOcorrenciasTest, NovaOcorrenciaComValoresPropostosETipoObrigatorio)
{
    abre();
    detalheDe(QStringLiteral("Bruno Recontratado"));
    EXPECT_EQ(ocorrencias(), (QStringList{"Atraso", "Sem aviso"}));
    MensagemScript script;
    nova(QStringLiteral("Troca de turno"), {});
    // Compared with the tests' pinned clock. That is what makes an exact comparison of
    // `DataCadastro`, time included, possible.
    EXPECT_EQ(form->cdsCO.value(QStringLiteral("DataOcorrencia")).toDate(), pinnedNow().date());
    EXPECT_EQ(form->cdsCO.value(QStringLiteral("DataFim")).toDate(), pinnedNow().date());
    EXPECT_EQ(form->cdsCO.value(QStringLiteral("DataCadastro")).toDateTime(), pinnedNow());
    EXPECT_EQ(form->edtEmailAviso->text(), QStringLiteral("gestor@kavelta.com.br"));
    EXPECT_FALSE(form->cbAviseMe->isChecked());
    form->dsSalvar->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar um tipo para a Ocorrência"));
    // A refused save must keep the row in edit, so the user can complete it without typing it
    // again, and must leave nothing in the table.
    EXPECT_TRUE(form->cdsCO.isEditing());
    EXPECT_TRUE(noBanco("Ocorrencia", QStringLiteral("Troca de turno")).isNull());

    // Drops the refused row first, so the second "Novo" starts a fresh one and a single "Troca de
    // turno" remains in the end.
    form->dsCancelar->trigger();
    nova(QStringLiteral("Troca de turno"), QStringLiteral("Financeiro"));
    form->dsSalvar->trigger();
    // Still the one message from the refusal above: the second save was silent.
    EXPECT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(noBanco("ColaboradorOcorrenciaTipoID", QStringLiteral("Troca de turno")).toInt(), tipoFinanceiro);
    EXPECT_EQ(noBanco("UsuarioID", QStringLiteral("Troca de turno")).toInt(), usuario);
    EXPECT_EQ(noBanco("ColaboradorID", QStringLiteral("Troca de turno")).toInt(), pessoas.bruno);
    EXPECT_EQ(noBanco("Validado", QStringLiteral("Troca de turno")).toInt(), 0);
    EXPECT_EQ(ocorrencias(), (QStringList{"Atraso", "Sem aviso", "Troca de turno"}));
    // The type's name must show in the row after saving, not just its id be stored.
    EXPECT_EQ(form->cdsCO.value(QStringLiteral("lkTipo")).toString(), QStringLiteral("Financeiro"));
}

// All cases run in order on the same row. A refused save leaves it in edit, and the next case
// types over the same fields.
TEST_F(GestaoOcorrenciasTest, LembretePedeDataEEmailsValidos)
{
    abre();
    detalheDe(QStringLiteral("Bruno Recontratado"));
    selecionaOcorrencia(QStringLiteral("Sem aviso"));
    const struct {
        bool avise;
        QString data;
        QString emails;
        QString recusa;     // empty: saved
        QString gravado;
    } casos[] = {
        {true, {}, QStringLiteral("gestor@kavelta.com.br"), QStringLiteral("Necessário informar a data do aviso."), {}},
        {true, QStringLiteral("20/03/2026"), QStringLiteral(" , "), QStringLiteral("Necessário informar ao menos um e-mail para envio."), {}},
        {true, QStringLiteral("20/03/2026"), QStringLiteral("gestor@kavelta.com.br, rh@"),
         QStringLiteral("O e-mail \"rh@\" do aviso não é válido."), {}},
        {true, QStringLiteral("20/03/2026"), QStringLiteral("x y@a.com,b@@c.com"),
         QStringLiteral("Os e-mails \"x y@a.com\", \"b@@c.com\" do aviso não são válidos."), {}},
        {true, QStringLiteral("20/03/2026"), QStringLiteral(" Gestor@Kavelta.com.br ,rh@kavelta.com.br,"), {},
         QStringLiteral("gestor@kavelta.com.br, rh@kavelta.com.br")},
        // Without a reminder nothing is asked of the other two.
        {false, {}, {}, {}, {}},
    };
    for (const auto& c : casos) {
        // Kept apart from the script for the save, to show that typing half-valid values raises no
        // message; the checks wait until the save.
        MensagemScript digitacao;
        // A click toggles the box, so it is made only when the state differs from the one wanted.
        // The point close to the left edge falls on the box itself, whatever the width of the
        // control.
        if (form->cbAviseMe->isChecked() != c.avise)
            QTest::mouseClick(form->cbAviseMe, Qt::LeftButton, {}, QPoint(8, form->cbAviseMe->height() / 2));
        kvtest::digita(form->edtDataAviso, c.data);
        kvtest::digita(form->edtEmailAviso, c.emails);
        EXPECT_TRUE(digitacao.vazio()) << c.data.toStdString();
        MensagemScript script;
        form->dsSalvar->trigger();
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(script.vazio()) << c.emails.toStdString();
            EXPECT_FALSE(form->cdsCO.isEditing());
            EXPECT_EQ(noBanco("AviseMe", QStringLiteral("Sem aviso")).toInt(), c.avise ? 1 : 0);
            if (c.avise) {
                EXPECT_EQ(noBanco("EmailAviso", QStringLiteral("Sem aviso")).toString(), c.gravado);
                EXPECT_EQ(platform::db::Database::toDate(noBanco("DataAviso", QStringLiteral("Sem aviso"))), QDate(2026, 3, 20));
            }
        } else {
            ASSERT_EQ(script.mostradas().size(), 1) << c.emails.toStdString();
            EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(script.ultima().texto, c.recusa);
            EXPECT_TRUE(form->cdsCO.isEditing());
            // Holds because the refused cases all come before the accepted one, the first to store
            // 1. A refused case added after it would find that 1 in the table.
            EXPECT_EQ(noBanco("AviseMe", QStringLiteral("Sem aviso")).toInt(), 0);
        }
    }
}

// A reminder already sent goes out again only when its date changes. The save then clears both the
// sent flag and the count of attempts; other edits leave the flag alone.
TEST_F(GestaoOcorrenciasTest, LembreteJaEnviadoComOutraDataSaiDeNovo)
{
    // Written directly to the table before the form opens, so the form reads the reminder as
    // already sent after two attempts.
    db().execute(QStringLiteral("update ColaboradorOcorrencia set AvisoEnviado = 1, AvisoTentativas = 2 where ColaboradorOcorrenciaID = :id"),
                 {{"id", ocAna}});
    abre();
    detalheDe(QStringLiteral("Ana Contratada"));
    selecionaOcorrencia(QStringLiteral("Atestado"));
    // Another observation keeps it sent; another day sends it again.
    form->memoObs->setFocus();
    kvtest::digitaTeclas(form->memoObs, QStringLiteral("Retorno"));
    form->dsSalvar->trigger();
    EXPECT_EQ(noBanco("AvisoEnviado", QStringLiteral("Atestado")).toInt(), 1);
    // The reminder was set for 10/03/2026; the new day is what makes the save reset it.
    kvtest::digita(form->edtDataAviso, QStringLiteral("25/03/2026"));
    MensagemScript script;
    form->dsSalvar->trigger();
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(noBanco("AvisoEnviado", QStringLiteral("Atestado")).toInt(), 0);
    EXPECT_EQ(noBanco("AvisoTentativas", QStringLiteral("Atestado")).toInt(), 0);
}

TEST_F(GestaoOcorrenciasTest, NoTamanhoDeAberturaTodasAsColunasCabemSemRolar)
{
    // At the size it opens with, a person's occurrences show every column, the last
    // ("Me Avise por E-mail") too, without a sideways scroll, a long title included.
    criaOcorrencia(pessoas.ana, tipoSaude, usuario, QStringLiteral("Atraso de 40 minutos na obra do Cambuí"), pinnedNow().date());
    // Does not use abre(), which resizes the form to 1000 x 700 and would hide the size it opens
    // with.
    form = new TfrmGestaoOcorrencias();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    detalheDe(QStringLiteral("Ana Contratada"));
    // Lets pending layout and resize events run, so the widths measured below are the final ones.
    QApplication::processEvents();
    QAbstractItemView* grade = form->grdOcorrencias;
    const auto* cabecalho = static_cast<QTableView*>(grade)->horizontalHeader();
    // The header's length is the sum of the widths of its visible columns, so this compares what
    // the columns need with the space there is. The scroll bar check below confirms it from the
    // user's side.
    EXPECT_LE(cabecalho->length(), grade->viewport()->width());
    EXPECT_FALSE(grade->horizontalScrollBar()->isVisible());
}

// One action does both jobs, and its caption names what the next click will do. So the caption
// must change only after a confirmed change and stay as it is after a No.
TEST_F(GestaoOcorrenciasTest, ValidarERemoverValidacao)
{
    abre();
    detalheDe(QStringLiteral("Ana Contratada"));
    selecionaOcorrencia(QStringLiteral("Atestado"));
    EXPECT_EQ(form->actValidar->text(), QStringLiteral("Validar Ocorrência"));
    {
        MensagemScript script;   // No
        form->actValidar->trigger();
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja Validar a Ocorrência selecionada?"));
        EXPECT_EQ(noBanco("Validado", QStringLiteral("Atestado")).toInt(), 0);
        EXPECT_EQ(form->actValidar->text(), QStringLiteral("Validar Ocorrência"));
    }
    {
        MensagemScript script;
        // The answer is set before the trigger because the question is asked and answered inside
        // that call. It is set again before the second question.
        script.responde(true);
        form->actValidar->trigger();
        EXPECT_EQ(noBanco("Validado", QStringLiteral("Atestado")).toInt(), 1);
        EXPECT_EQ(form->actValidar->text(), QStringLiteral("Remover Validação da Ocorrência"));
        script.responde(true);
        form->actValidar->trigger();
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja Remover a Validação a Ocorrência selecionada?"));
        EXPECT_EQ(noBanco("Validado", QStringLiteral("Atestado")).toInt(), 0);
        EXPECT_EQ(form->actValidar->text(), QStringLiteral("Validar Ocorrência"));
    }
}

// With no answer prepared the question counts as a No and the row must still be in the table; only
// the confirmed delete removes it.
TEST_F(GestaoOcorrenciasTest, ExcluirPerguntaAntes)
{
    abre();
    detalheDe(QStringLiteral("Bruno Recontratado"));
    selecionaOcorrencia(QStringLiteral("Atraso"));
    MensagemScript script;
    form->dsExcluir->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Confirma exclusão da ocorrência?"));
    EXPECT_EQ(contaOcorrencias(QStringLiteral("Ocorrencia = 'Atraso'")), 1);
    script.responde(true);
    form->dsExcluir->trigger();
    EXPECT_EQ(contaOcorrencias(QStringLiteral("Ocorrencia = 'Atraso'")), 0);
    EXPECT_EQ(ocorrencias(), QStringList{"Sem aviso"});
}

TEST_F(GestaoOcorrenciasTest, FecharComOcorrenciaEmEdicaoPerguntaSeGrava)
{
    // The order matters: the first round stores "Gravada", and the second must find that text
    // unchanged after its own edit is dropped. The other way round, the check on `Obs` would fail
    // in the round that saves nothing.
    for (const bool grava : {true, false}) {
        abre();
        detalheDe(QStringLiteral("Ana Contratada"));
        selecionaOcorrencia(QStringLiteral("Atestado"));
        form->memoObs->setFocus();
        kvtest::digitaTeclas(form->memoObs, grava ? QStringLiteral("Gravada") : QStringLiteral("Descartada"));
        ASSERT_TRUE(form->cdsCO.isEditing());
        MensagemScript script;
        script.responde(grava);
        QPointer<TfrmGestaoOcorrencias> aberto = form;
        form->btnFechar->click();
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto,
                  QStringLiteral("A ocorrência selecionada foi alterada e não foi salva.\r\rDeseja salvá-la antes de fechar?"));
        EXPECT_FALSE(aberto->isVisible());
        // The first round saved its text; the second one's was dropped.
        EXPECT_EQ(noBanco("Obs", QStringLiteral("Atestado")).toString(), QStringLiteral("Gravada"));
        // Closing only hides the form; the object is still there and is deleted here, so the next
        // round's abre() does not leave it behind.
        delete form.data();
    }
}

// The list of types must be read again after the types form closes, or a type added there could
// not be chosen until the form was reopened.
TEST_F(GestaoOcorrenciasTest, GerenciarTipoAbreOsTiposDeOcorrenciaERelêALista)
{
    abre();
    detalheDe(QStringLiteral("Ana Contratada"));
    bool visto = false;
    const auto vigia = quandoAbrir<TfrmCadastroCategoria>(
        [this](TfrmCadastroCategoria* tipos) {
            // Checked while the dialog is open, since isVisible() is false for any control once
            // its window is hidden. The form opens fixed on occurrence types, so the box that
            // would switch to another kind must be out of sight.
            EXPECT_EQ(tipos->cmbTipoCategoria->currentIndex(), int(TfrmCadastroCategoria::Ocorrencias));
            EXPECT_FALSE(tipos->cmbTipoCategoria->isVisible());
            EXPECT_FALSE(tipos->DBMemo1->isVisible());
            // A type added there while the form is open.
            criaTipo(empresa, QStringLiteral("Afastamento"), false);
        },
        &visto);
    form->actGerenciarTipo->trigger();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(form->cdsCOT.locate(QStringLiteral("Tipo"), QStringLiteral("Afastamento")));
    // The reread must keep the list's filter: the fixture's `tipoGemea` stays out of it.
    EXPECT_FALSE(form->cdsCOT.locate(QStringLiteral("ColaboradorOcorrenciaTipoID"), tipoGemea));
}

// --- the user's reminders ----------------------------------------------------------------

class LembretesTest : public kvtest::OcorrenciasTest {
protected:
    void TearDown() override
    {
        delete form.data();
        OcorrenciasTest::TearDown();
    }
    // Deletes the previous window first, so a test may call it repeatedly; deleting a null pointer
    // on the first call does nothing.
    void abre(int dias)
    {
        delete form.data();
        form = new TfrmOcorrencia(nullptr, dias);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // Sorted as text and not by number of days, which is why the tests expect "Em 30 dias" before
    // "Em 7 dias".
    QStringList titulos() const
    {
        QStringList out;
        for (int r = 0; r < form->cdsCO.recordCount(); ++r)
            out << form->cdsCO.value(r, form->cdsCO.fieldIndex(QStringLiteral("Ocorrencia"))).toString();
        out.sort();
        return out;
    }
    QPointer<TfrmOcorrencia> form;
};

TEST_F(LembretesTest, JanelaInicialPeloNumeroDeDias)
{
    const QDate hoje = pinnedNow().date();
    // One reminder on each limit and one a day past it: 7 and 30 days must be inside their
    // windows, 8 and 31 outside. The last day therefore belongs to the window.
    for (int d : {7, 8, 30, 31})
        criaOcorrencia(pessoas.ana, tipoSaude, usuario, QStringLiteral("Em %1 dias").arg(d), hoje.addDays(d));
    // The colleague's reminder goes to the logged user's address: still not his.
    criaOcorrencia(pessoas.bruno, tipoSaude, colega, QStringLiteral("Do colega"), hoje);
    const struct {
        int dias;
        QStringList esperados;
    } casos[] = {
        {1, {"Atestado"}},
        {7, {"Atestado", "Em 7 dias"}},
        {30, {"Atestado", "Em 30 dias", "Em 7 dias", "Em 8 dias"}},
    };
    for (const auto& c : casos) {
        abre(c.dias);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Ocorrências de Minha Responsabilidade"));
        EXPECT_EQ(form->dtpInicio->date(), hoje);
        // One day means today alone, so the end equals the start. Larger numbers are added to
        // today: 7 ends at today + 7, which makes eight days in all.
        EXPECT_EQ(form->dtpTermino->date(), c.dias == 1 ? hoje : hoje.addDays(c.dias));
        EXPECT_EQ(titulos(), c.esperados) << c.dias;
        EXPECT_TRUE(form->actEditarOcorrencia->isVisible());
        // The reminder box shows the selected row.
        ASSERT_TRUE(form->cdsCO.locate(QStringLiteral("Ocorrencia"), QStringLiteral("Atestado")));
        EXPECT_TRUE(form->findChild<QCheckBox*>(QStringLiteral("cbAviseMe"))->isChecked());
        EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edtDataAviso"))->text(), QStringLiteral("10/03/2026"));
    }
}

// The two dates must never cross: moving one past the other takes the other along, and the list is
// read again for the new window.
TEST_F(LembretesTest, MoverAsDatasMudaAJanelaEArrastaAOutra)
{
    abre(1);
    EXPECT_EQ(titulos(), QStringList{"Atestado"});
    const QDate hoje = pinnedNow().date();
    // Reaching back one day brings in "Atraso", whose reminder is for yesterday.
    form->dtpInicio->setDate(hoje.addDays(-1));
    EXPECT_EQ(titulos(), (QStringList{"Atestado", "Atraso"}));

    // The start beyond the end drags the end; a window without reminders hides "Editar".
    form->dtpInicio->setDate(hoje.addDays(5));
    EXPECT_EQ(form->dtpTermino->date(), hoje.addDays(5));
    EXPECT_TRUE(titulos().isEmpty());
    EXPECT_FALSE(form->actEditarOcorrencia->isVisible());

    // The end goes to yesterday while the start is still at today + 5, so the start is pulled back
    // to yesterday. The window is then that single day, with only "Atraso" in it, and "Editar"
    // returns with the row.
    form->dtpTermino->setDate(hoje.addDays(-1));
    EXPECT_EQ(form->dtpInicio->date(), hoje.addDays(-1));
    EXPECT_EQ(titulos(), QStringList{"Atraso"});
    EXPECT_TRUE(form->actEditarOcorrencia->isVisible());
}

// The record opens as a modal dialog, so its checks run inside the watch's callback, while the
// action that opened it is still waiting.
TEST_F(LembretesTest, EditarAbreAFichaDaPessoaEmModoOcorrencia)
{
    abre(30);
    // "Atraso" is a day before the window's initial start, so the start is moved back before the
    // row can be selected.
    form->dtpInicio->setDate(pinnedNow().date().addDays(-1));
    ASSERT_TRUE(form->cdsCO.locate(QStringLiteral("Ocorrencia"), QStringLiteral("Atraso")));
    bool visto = false;
    int pessoa = 0;
    QString nome;
    // Capturing by reference is sound here: the callback runs during the trigger below, while the
    // locals still exist. The id and the name are copied out because they are compared after the
    // dialog has closed.
    const auto vigia = quandoAbrir<TfrmColaboradores>(
        [&](TfrmColaboradores* ficha) {
            pessoa = ficha->vColaboradorIDBusca;
            nome = ficha->cdsPadrao.value(QStringLiteral("Nome")).toString();
            EXPECT_EQ(ficha->pgcDetalhe->currentWidget(), ficha->tabOcorrencia);
            // The page lists the person's occurrences the user recorded.
            TfraOcorrenciasColaborador* pagina = ficha->fraOcorrencias;
            EXPECT_TRUE(pagina->isVisible());
            QStringList vistas;
            for (int r = 0; r < ficha->cdsOcorrencia.recordCount(); ++r)
                vistas << ficha->cdsOcorrencia.value(r, ficha->cdsOcorrencia.fieldIndex(QStringLiteral("Ocorrencia"))).toString();
            vistas.sort();
            // "Sem aviso" has no reminder and is not in the window's list. The record shows it all
            // the same, as it lists the person's occurrences and not the reminders of a period.
            EXPECT_EQ(vistas, (QStringList{"Atraso", "Sem aviso"}));
            EXPECT_EQ(pagina->grdOcorrencia->model()->rowCount(), 2);
        },
        &visto);
    form->actEditarOcorrencia->trigger();
    // Without this the test would pass even if the record never opened, since the checks in the
    // callback would simply not run.
    EXPECT_TRUE(visto);
    EXPECT_EQ(pessoa, pessoas.bruno);
    EXPECT_EQ(nome, QStringLiteral("Bruno Recontratado"));
    // The list was read again and the window kept.
    EXPECT_EQ(titulos(), (QStringList{"Atestado", "Atraso"}));
}

// "Editar" of a reminder when the user may not open the employee record: the box says so
// and no record opens, whatever route leads there.
TEST_F(LembretesTest, EditarSemAcessoAFichaNaoAbreNada)
{
    db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                                "select :g, ItemID, 0 from Item where FormularioPai = 'frmColaboradores'"),
                 {{"g", grupo}});
    abre(30);
    ASSERT_TRUE(form->cdsCO.locate(QStringLiteral("Ocorrencia"), QStringLiteral("Atestado")));
    bool visto = false;
    const auto vigia = quandoAbrir<TfrmColaboradores>([](TfrmColaboradores*) {}, &visto);
    MensagemScript script;
    form->actEditarOcorrencia->trigger();
    QTest::qWait(30);
    EXPECT_FALSE(visto);
    // The watch sees only modal dialogs. The global pointer staying null shows that no record was
    // created in another way either.
    EXPECT_FALSE(frmColaboradores);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
    EXPECT_TRUE(form->isVisible());
}

// The employee record's page "Ocorrências": the person's occurrences (those the user may
// see), a new one with its proposals and its checks in order, the reminder's checks, the
// validation and the delete, each written at once.
class FichaOcorrenciasTest : public kvtest::OcorrenciasTest {
protected:
    void TearDown() override
    {
        if (ficha) {
            // As in the management form's fixture, a pending edit is dropped before the record is
            // destroyed, and a record the test has already deleted is skipped.
            ficha->cdsOcorrencia.cancelUpdates();
            delete ficha.data();
        }
        OcorrenciasTest::TearDown();
    }
    // Shows the record first and then switches it to occurrence mode on the person. `pagina` is
    // taken again on each call, because it belongs to the record just created. A test that opens a
    // second record must delete the first one itself.
    void abre(int pessoa)
    {
        ficha = new TfrmColaboradores();
        ficha->resize(1200, 760);
        ficha->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ficha));
        ficha->AbreModoOcorrencia(pessoa);
        QCoreApplication::processEvents();
        pagina = ficha->fraOcorrencias;
        ASSERT_EQ(ficha->pgcDetalhe->currentWidget(), ficha->tabOcorrencia);
    }
    QStringList titulos() const
    {
        QStringList out;
        const auto& ds = ficha->cdsOcorrencia;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.value(r, ds.fieldIndex(QStringLiteral("Ocorrencia"))).toString();
        out.sort();
        return out;
    }
    QPointer<TfrmColaboradores> ficha;
    // Plain pointer to a page owned by the record: it is no longer valid once `ficha` is deleted,
    // until abre() sets it again.
    TfraOcorrenciasColaborador* pagina = nullptr;
};

// Three openings on the same person: a user who sees his own occurrences, a group that sees
// everybody's, and that same group limited to reading the record.
TEST_F(FichaOcorrenciasTest, MostraAsOcorrenciasDaPessoaQueOUsuarioPodeVer)
{
    abre(pessoas.ana);
    EXPECT_EQ(titulos(), QStringList{"Atestado"});   // the colleague's is not his
    EXPECT_TRUE(pagina->actValidarOcorrencia->isVisible());
    EXPECT_FALSE(pagina->actRemoverValidacaoOcorrencia->isVisible());
    delete ficha.data();
    sessao(grupoTodos);
    abre(pessoas.ana);
    EXPECT_EQ(titulos(), (QStringList{"Atestado", "Vale"}));
    // The reminder of the selected row shows below the grid.
    ASSERT_TRUE(ficha->cdsOcorrencia.locate(QStringLiteral("Ocorrencia"), QStringLiteral("Atestado")));
    EXPECT_TRUE(pagina->cbAviseMeOcorrencia->isChecked());
    EXPECT_EQ(pagina->edtDataAvisoOcorrencia->text(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(pagina->edtEmailAvisoOcorrencia->text(), QStringLiteral("gestor@kavelta.com.br"));

    // A user who may only read the record: no new, save, delete or validation, also after
    // moving between rows.
    delete ficha.data();
    // Level 1 for each item under the record's form, given to the group the session already uses,
    // so the record only has to be opened again.
    db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                                "select :g, ItemID, 1 from Item where FormularioPai = 'frmColaboradores'"),
                 {{"g", grupoTodos}});
    abre(pessoas.ana);
    // Moving between rows makes the page choose again which validation action to show. This checks
    // that the choice does not bring back an action the access level had hidden.
    ficha->cdsOcorrencia.last();
    ficha->cdsOcorrencia.first();
    for (QAction* a : {pagina->actNovaOcorrencia, pagina->actSalvarOcorrencia, pagina->actExcluirOcorrencia,
                       pagina->actValidarOcorrencia, pagina->actRemoverValidacaoOcorrencia})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    // Hiding the actions is not enough, as a grid or field could still start an edit; the data set
    // itself must refuse changes.
    EXPECT_TRUE(ficha->cdsOcorrencia.readOnly());
}

// Each step below repairs just the fault reported before it, so the messages also prove the order
// of the checks: text, type, then the reminder's date.
TEST_F(FichaOcorrenciasTest, NovaOcorrenciaComPropostasEVerificacoesEmOrdem)
{
    abre(pessoas.bruno);
    EXPECT_EQ(titulos(), (QStringList{"Atraso", "Sem aviso"}));
    auto& ds = ficha->cdsOcorrencia;
    // Counted before the new row, so the final check does not depend on how many occurrences the
    // fixture creates.
    const int antes = contaOcorrencias();
    MensagemScript script;
    pagina->actNovaOcorrencia->trigger();
    ASSERT_TRUE(ds.isEditing());
    EXPECT_EQ(ds.value(QStringLiteral("ColaboradorID")).toInt(), pessoas.bruno);
    EXPECT_EQ(ds.value(QStringLiteral("UsuarioID")).toInt(), usuario);
    EXPECT_EQ(ds.value(QStringLiteral("DataOcorrencia")).toDate(), pinnedNow().date());
    EXPECT_EQ(ds.value(QStringLiteral("EmailAviso")).toString(), QStringLiteral("gestor@kavelta.com.br"));
    EXPECT_FALSE(ds.value(QStringLiteral("AviseMe")).toBool());

    const auto grava = [&](const QString& esperada) {
        // Clears the messages of earlier saves, so the count of one below is about this save
        // alone. An empty `esperada` means the save must go through in silence; otherwise the row
        // must remain in edit for the next attempt.
        script.limpa();
        pagina->actSalvarOcorrencia->trigger();
        if (esperada.isEmpty()) {
            EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
            return;
        }
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto, esperada);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_TRUE(ds.isEditing());
    };
    grava(QStringLiteral("Necessário preencher uma ocorrência."));
    ds.setValue(QStringLiteral("Ocorrencia"), QStringLiteral("Troca de turno"));
    grava(QStringLiteral("Necessário selecionar um tipo de ocorrência."));
    ds.setValue(QStringLiteral("ColaboradorOcorrenciaTipoID"), tipoSaude);
    // Turns the reminder on with no date, which makes the save ask for one. The second click turns
    // it off again, and the same empty date is then accepted.
    pagina->cbAviseMeOcorrencia->click();
    grava(QStringLiteral("Necessário informar a data do aviso."));
    pagina->cbAviseMeOcorrencia->click();
    grava({});
    EXPECT_EQ(contaOcorrencias(), antes + 1);
    EXPECT_EQ(contaOcorrencias(QStringLiteral("Ocorrencia = 'Troca de turno' and ColaboradorOcorrenciaTipoID = %1 and ColaboradorID = %2")
                                   .arg(tipoSaude)
                                   .arg(pessoas.bruno)),
              1);
    EXPECT_EQ(titulos(), (QStringList{"Atraso", "Sem aviso", "Troca de turno"}));
}

// Validation and delete are both written at once, so each is checked in the table right after its
// action, with no save in between.
TEST_F(FichaOcorrenciasTest, ValidaEExcluiPerguntandoAntes)
{
    abre(pessoas.bruno);
    auto& ds = ficha->cdsOcorrencia;
    ASSERT_TRUE(ds.locate(QStringLiteral("Ocorrencia"), QStringLiteral("Atraso")));
    MensagemScript script;
    script.responde(true);
    pagina->actValidarOcorrencia->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja Validar a Ocorrência selecionada?"));
    EXPECT_EQ(contaOcorrencias(QStringLiteral("ColaboradorOcorrenciaID = %1 and Validado = 1").arg(ocBruno)), 1);
    // The row is selected again before the actions are checked: which of the two validation
    // actions shows depends on the current row, and validating may have moved it.
    ASSERT_TRUE(ds.locate(QStringLiteral("Ocorrencia"), QStringLiteral("Atraso")));
    EXPECT_TRUE(pagina->actRemoverValidacaoOcorrencia->isVisible());
    EXPECT_FALSE(pagina->actValidarOcorrencia->isVisible());

    script.limpa();
    // The No comes first, so the row is proved to survive a refused question before the same
    // action, answered Yes, removes it.
    script.responde(false);
    pagina->actExcluirOcorrencia->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir a ocorrência?"));
    EXPECT_EQ(contaOcorrencias(QStringLiteral("ColaboradorOcorrenciaID = %1").arg(ocBruno)), 1);
    script.responde(true);
    pagina->actExcluirOcorrencia->trigger();
    EXPECT_EQ(contaOcorrencias(QStringLiteral("ColaboradorOcorrenciaID = %1").arg(ocBruno)), 0);
    EXPECT_EQ(titulos(), QStringList{"Sem aviso"});
}

} // namespace
