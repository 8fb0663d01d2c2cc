// The employee record's detail dialogs, each opened from its place in the record or on
// its own: dependants (alimony panel, required name, 9-digit mobiles), further documents
// and uniform sizes on the record's rows, functions, responsibilities (search and
// repeat-add) and the copy of a function (no duplicates, all or nothing).
#include "support/AcessoLogin.h"
#include "support/Colaboradores.h"
#include "support/Interacao.h"

#include "employees/registro/dialogos/uFuncoesColaborador.h"
#include "employees/registro/dialogos/ufrmColaboradorAreaAtividade.h"
#include "employees/registro/dialogos/ufrmColaboradorAtividade.h"
#include "employees/registro/dialogos/ufrmColaboradorSeleciona.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "employees/registro/dialogos/ufrmColaboradoresOutrosDados.h"
#include "employees/registro/dialogos/ufrmColaboradoresTamanhoUniforme.h"
#include "employees/registro/dialogos/ufrmDependentes.h"
#include "platform/Money.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// Fixture for the detail dialogs. SetUp adds to the base data two functions for the main company,
// Vendas with three responsibilities and Compras with none, plus one function with one
// responsibility for the twin company, as data that must stay out of the main company's lists. A
// test either builds a dialog itself or opens the record with abreRegistro, arms quandoAbrir and
// triggers the command that opens the dialog. Results are checked twice over where it matters: in
// the widgets or datasets, and in the tables through db().
class DialogosTest : public kvtest::ColaboradoresTest {
protected:
    // The base SetUp has to run first, because the lookups and inserts here use the database and
    // the company and title ids it prepares.
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        // A function row is tied to a family, not to a job title, so the family is first read from
        // the title.
        const qint64 familia = db().scalar(QStringLiteral("select FamiliaID from Titulo where TituloID = :t"), {{"t", titulo}}).toLongLong();
        vendas = funcao(empresa, familia, "Vendas");
        compras = funcao(empresa, familia, "Compras");
        const qint64 familiaGemea = db().scalar(QStringLiteral("select FamiliaID from Titulo where TituloID = :t"), {{"t", tituloGemea}}).toLongLong();
        alheia = funcao(gemea, familiaGemea, "Alheia");
        atender = atividade(vendas, "Atender clientes");
        cobrar = atividade(vendas, "Cobrar inadimplentes");
        prospectar = atividade(vendas, "Prospectar mercados");
        // The id is not kept: the row just has to exist, so that a list not filtered by function
        // would count more than the three of Vendas.
        atividade(alheia, "Atender alheios");
    }
    // The form is null in tests that never open the record. Otherwise its unsaved edits are
    // dropped and it is deleted before the base teardown, so the record does not outlive the data
    // it was opened on.
    void TearDown() override
    {
        if (form) {
            form->cdsPadrao.cancelUpdates();
            delete form.data();
        }
        ColaboradoresTest::TearDown();
    }

    // Inserts the function straight into the table, past the application's own rules, and returns
    // the new id narrowed to int, the type the fixture's id fields use.
    int funcao(int e, qint64 familia, const char* nome)
    {
        return int(db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                          {{"EmpresaID", e}, {"FamiliaID", familia}, {"Area", QString::fromUtf8(nome)}}));
    }
    int atividade(int area, const char* nome)
    {
        return int(db().insertReturningId(QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                                          {{"AreaAtividadeID", area}, {"Atividade", QString::fromUtf8(nome)}}));
    }
    // The person's responsibilities in a function, by name.
    QStringList atividadesDe(int pessoa, int area)
    {
        QStringList out;
        // The order by makes the result comparable with a literal list, and with no distinct in
        // the query a responsibility saved twice would appear twice and fail the comparison.
        for (const QSqlRecord& r : db().records(QStringLiteral("select T.Atividade from ColaboradorAtividade CA inner join Atividade T "
                                                               "on T.AtividadeID = CA.AtividadeID where CA.ColaboradorID = :p "
                                                               "and CA.AreaAtividadeID = :a order by T.Atividade"),
                                                {{"p", pessoa}, {"a", area}}))
            out << r.value(0).toString();
        return out;
    }
    // Meant for count(*) queries, which return a row even when nothing matches. A null would also
    // become 0 through toInt, so another kind of query could hide a missing value.
    int conta(const QString& sql, const platform::db::Params& p) { return db().scalar(sql, p).toInt(); }

    // Must keep returning void, because the ASSERT macros leave the function with a plain return.
    // Such a return ends this helper alone, not the test that called it.
    void abreRegistro(const QString& nome, QWidget* pagina)
    {
        form = new TfrmColaboradores();
        form->resize(1280, 800);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // The person is located before the detail tab is entered, so the page handlers run with
        // that person's row as the current one.
        ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("Nome"), nome));
        form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
        // QTabWidget signals a change only when the current page really changes. Calling the
        // handler by hand makes its work run even if the tab was already selected.
        form->pgcPadraoChange();
        // A null page leaves the detail page where it is, and the caller then selects a page and
        // calls its handler itself.
        if (pagina) {
            form->pgcDetalhe->setCurrentWidget(pagina);
            form->pgcDetalheChange();
        }
    }
    // Runs what the test does with the modal dialog the next command opens.
    template <class D>
    void quandoAbrir(std::function<void(D*)> passos)
    {
        // Has to be called before the command is triggered: a modal dialog holds the caller until
        // it closes, so steps written after the trigger would come too late. The fixture's abriu
        // goes along as the flag by which the test later checks that the dialog did open.
        kvtest::quandoAbrir<D>(abriu, std::move(passos));
    }
    template <class T>
    static T* em(QWidget* w, const char* nome)
    {
        // Searches all levels below the widget by object name and type, so a child of another type
        // also gives null. The failure is reported with EXPECT because a function that returns a
        // value cannot use ASSERT.
        T* filho = w->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(filho, nullptr) << nome;
        return filho;
    }
    int vendas = 0, compras = 0, alheia = 0, atender = 0, cobrar = 0, prospectar = 0;
    bool abriu = false;
    // QPointer turns null by itself when the form is destroyed, which is what lets TearDown test
    // it before deleting.
    QPointer<TfrmColaboradores> form;
};

// The mark for alimony is expected just for "Cônjuge", and the panel needs both that relationship
// and the mark. The dialog's height follows the panel: 473 without it, 600 with it.
TEST_F(DialogosTest, DependentePainelDePensaoSoParaConjuge)
{
    MensagemScript script;
    QPointer<TfrmDependentes> d = new TfrmDependentes();
    d->ColaboradorID = pessoas.ana;
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Dependentes / Beneficiários"));
    auto* parentesco = em<QComboBox>(d, "DBComboBox1");
    auto* pensao = em<QCheckBox>(d, "ckbPagaPensao");
    auto* painel = em<QWidget>(d, "pnlPensao");
    // The rows run in order on the same dialog, so each starts from the state the one before left.
    // The "Mãe" row follows the marked "Cônjuge" and proves that changing the relationship hides
    // the box and the panel and shrinks the dialog again. Its marca is true but has no effect,
    // since a hidden box is not clicked.
    const struct {
        const char* parentesco;
        bool marca;
        bool caixa;
        bool painel;
        int altura;
    } casos[] = {
        {"Filho(a)", false, false, false, 473}, {"Cônjuge", false, true, false, 473}, {"Cônjuge", true, true, true, 600},
        {"Mãe", true, false, false, 473},       {"Outros", false, false, false, 473},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.parentesco << " " << c.marca);
        parentesco->setCurrentText(QString::fromUtf8(c.parentesco));
        // A click toggles, so it is sent only when the state differs from the wanted one. It aims
        // near the left edge because a QCheckBox reacts on its indicator and text, and the centre
        // of a wide box can lie outside them.
        if (pensao->isVisible() && pensao->isChecked() != c.marca)
            QTest::mouseClick(pensao, Qt::LeftButton, {}, QPoint(4, pensao->height() / 2));
        EXPECT_EQ(pensao->isVisible(), c.caixa);
        EXPECT_EQ(painel->isVisible(), c.painel);
        EXPECT_EQ(d->height(), c.altura);
    }
    EXPECT_TRUE(script.vazio());
    d->reject();
}

TEST_F(DialogosTest, DependenteExigeNomeEGravaComCelularDeNoveDigitosEPensaoExata)
{
    MensagemScript script;
    QPointer<TfrmDependentes> d = new TfrmDependentes();
    // With id 0 the dialog starts a new dependant; the row count below goes from 0 before the
    // valid save to 1 after it.
    d->ColaboradorDependenteID = 0;
    d->ColaboradorID = pessoas.ana;
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    // Only digits are typed and the dialog adds the mask. Eleven digits split 2-5-4 into (31)
    // 98765-4321, while the ten of the landline below split 2-4-4 into (31) 3456-7890.
    kvtest::digita(em<QLineEdit>(d, "edtCelular"), QStringLiteral("31987654321"));
    kvtest::digita(em<QLineEdit>(d, "edtTelefoneFixo"), QStringLiteral("3134567890"));
    auto* parentesco = em<QComboBox>(d, "DBComboBox1");
    parentesco->setCurrentText(QStringLiteral("Cônjuge"));
    // setCurrentText does not emit activated, which QComboBox keeps for a choice made by the user,
    // so it is emitted here for whatever listens to that signal.
    emit parentesco->activated(parentesco->currentIndex());
    auto* pensao = em<QCheckBox>(d, "ckbPagaPensao");
    QTest::mouseClick(pensao, Qt::LeftButton, {}, QPoint(4, pensao->height() / 2));
    auto* valor = em<QLineEdit>(d, "edtValorPensao");
    EXPECT_EQ(valor->text(), QStringLiteral("R$ 0,00"));
    kvtest::digita(valor, QStringLiteral("1.234,56"));
    // Moving the focus away ends the edit of the amount; the text typed without a currency sign is
    // then expected to read "R$ 1.234,56".
    em<QLineEdit>(d, "edtPensaoFavorecido")->setFocus();
    EXPECT_EQ(valor->text(), QStringLiteral("R$ 1.234,56"));
    // The weight arrows (pdAltura, beside "Peso:") and the height arrows (pdPeso) from empty.
    QTest::mouseClick(em<QToolButton>(d, "pdAlturaMais"), Qt::LeftButton);
    QTest::mouseClick(em<QToolButton>(d, "pdPesoMenos"), Qt::LeftButton);
    // From empty, one click up gives 51 and one click down gives 1.4, so the arrows work from a
    // starting value and not from zero, where the click down would have gone negative.
    EXPECT_DOUBLE_EQ(d->cdsDependente.value(QStringLiteral("Peso")).toDouble(), 51);
    EXPECT_DOUBLE_EQ(d->cdsDependente.value(QStringLiteral("Altura")).toDouble(), 1.4);

    // Without a name: the message, the dialog open with what was typed.
    QTest::mouseClick(em<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Campo Nome deve ser informado."));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    ASSERT_FALSE(d.isNull());
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->cdsDependente.isEditing());
    EXPECT_EQ(em<QLineEdit>(d, "edtCelular")->text(), QStringLiteral("(31) 98765-4321"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorDependente where ColaboradorID = :p"), {{"p", pessoas.ana}}), 0);

    kvtest::digita(em<QLineEdit>(d, "edtNome"), QStringLiteral("Júlia"));
    QTest::mouseClick(em<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
    // The list of messages accumulates, so the count still being 1 means this second save showed
    // none.
    EXPECT_EQ(script.mostradas().size(), 1);
    // A deleteLater is carried out by the event loop, which the test is not running at this point.
    // Sending the deferred deletes by hand lets the QPointer show that the dialog was freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());   // saved, closed and freed
    const QList<QSqlRecord> linha = db().records(
        QStringLiteral("select Nome, Celular, TelefoneFixo, Parentesco, flag_PagaPensao, ValorPensao, Peso, Altura "
                       "from ColaboradorDependente where ColaboradorID = :p"), {{"p", pessoas.ana}});
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0].value(0).toString(), QStringLiteral("Júlia"));
    EXPECT_EQ(linha[0].value(1).toString(), QStringLiteral("(31) 98765-4321"));
    EXPECT_EQ(linha[0].value(2).toString(), QStringLiteral("(31) 3456-7890"));
    EXPECT_EQ(linha[0].value(3).toString(), QStringLiteral("Cônjuge"));
    EXPECT_EQ(linha[0].value(4).toInt(), 1);
    // Both sides are compared as Money, not as floating point, so the test demands the exact
    // cents.
    EXPECT_EQ(platform::Money::fromDatabase(linha[0].value(5)), platform::Money::parse(QStringLiteral("1.234,56")));
    EXPECT_DOUBLE_EQ(linha[0].value(6).toDouble(), 51);
    EXPECT_DOUBLE_EQ(linha[0].value(7).toDouble(), 1.4);
}

TEST_F(DialogosTest, DependenteAbreDaPaginaDoRegistroEEditaOEscolhido)
{
    // Belongs to a person of the twin company. The last part of the test asks for this row by its
    // id.
    const qint64 alheio = db().insertReturningId(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"),
                                                 {{"ColaboradorID", pessoasGemea.ana}, {"Nome", QStringLiteral("Alheio")}});
    abreRegistro(QStringLiteral("Ana Contratada"), nullptr);
    form->pgcDetalhe->setCurrentWidget(form->tabDadosSec);
    form->pgcDetalheChange();
    form->pgcDadosSec->setCurrentWidget(form->tabDependentes);
    form->pgcDadosSecChange();
    // Nothing to edit while the person has no dependants; the action must become enabled once the
    // first one is saved.
    EXPECT_FALSE(form->actEditarDetalhe->isEnabled());

    quandoAbrir<TfrmDependentes>([](TfrmDependentes* d) {
        kvtest::digita(em<QLineEdit>(d, "edtNome"), QStringLiteral("Lia"));
        QTest::mouseClick(em<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
    });
    // The trigger returns after the modal dialog has closed, so the checks that follow see the
    // grid as the save left it, with no refresh asked for by the test.
    form->actNovoDetalhe->trigger();
    EXPECT_TRUE(abriu);
    ASSERT_EQ(form->grdDependentes->model()->rowCount(), 1);
    EXPECT_EQ(form->grdDependentes->model()->index(0, 0).data().toString(), QStringLiteral("Lia"));
    EXPECT_TRUE(form->actEditarDetalhe->isEnabled());

    quandoAbrir<TfrmDependentes>([](TfrmDependentes* d) {
        EXPECT_EQ(em<QLineEdit>(d, "edtNome")->text(), QStringLiteral("Lia"));
        kvtest::digita(em<QLineEdit>(d, "edtNome"), QStringLiteral("Lia Maria"));
        QTest::mouseClick(em<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
    });
    form->actEditarDetalhe->trigger();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(form->grdDependentes->model()->index(0, 0).data().toString(), QStringLiteral("Lia Maria"));

    // Another company's dependant is never opened.
    MensagemScript script;
    QPointer<TfrmDependentes> d = new TfrmDependentes();
    d->ColaboradorDependenteID = int(alheio);
    // The refusal is expected on show itself: one notice, and a dataset that does not enter
    // editing. The message script is already in place by then to receive the notice.
    d->show();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_FALSE(d->cdsDependente.isEditing());
    d->reject();
}

// One dialog writes to two tables: Colaborador through the record's cdsPadrao and
// ColaboradorDocumento through cdsDocumento. It edits those datasets directly, so the record
// changes while the dialog is still open, and both save and cancel must deal with the two rows.
TEST_F(DialogosTest, OutrosDadosGravamNaLinhaDaPessoaEORegistroMostraNaHora)
{
    abreRegistro(QStringLiteral("Ana Contratada"), nullptr);
    form->pgcDetalhe->setCurrentWidget(form->tabDadosSec);
    form->pgcDetalheChange();
    quandoAbrir<TfrmColaboradoresOutrosDados>([this](TfrmColaboradoresOutrosDados* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Outros dados"));
        auto* deficiente = em<QCheckBox>(d, "DBCheckBox1");
        // The kind of disability stays hidden until the box is marked. The lookup works on the
        // hidden combo too, as findChild does not depend on visibility.
        EXPECT_FALSE(em<QComboBox>(d, "cmbTipoDeficiencia")->isVisible());
        QTest::mouseClick(deficiente, Qt::LeftButton, {}, QPoint(4, deficiente->height() / 2));
        EXPECT_TRUE(em<QComboBox>(d, "cmbTipoDeficiencia")->isVisible());
        em<QComboBox>(d, "cmbTipoDeficiencia")->setCurrentText(QStringLiteral("Visual"));
        emit em<QComboBox>(d, "cmbTipoDeficiencia")->activated(em<QComboBox>(d, "cmbTipoDeficiencia")->currentIndex());
        kvtest::digita(em<QLineEdit>(d, "edtCertidaoAlistamento"), QStringLiteral("CA-77"));
        // The record's own row shows the change at once.
        EXPECT_EQ(form->cdsPadrao.value(QStringLiteral("CertidaoAlistamento")).toString(), QStringLiteral("CA-77"));
        kvtest::digita(em<QLineEdit>(d, "edtTENumero"), QStringLiteral("123456789012"));
        // Typed as bare digits, this is read as 10, 10 and 2030, and the table must hold 10
        // October 2030. The PIS number below is also typed bare: its eleven digits split 3-5-2-1
        // and are stored with the mask, as 123.45678.90-1.
        kvtest::digita(em<QLineEdit>(d, "edtRNEValidade"), QStringLiteral("10102030"));
        kvtest::digita(em<QLineEdit>(d, "edtPISnumero"), QStringLiteral("12345678901"));
        kvtest::digita(em<QLineEdit>(d, "edtCartaoPonto"), QStringLiteral("P-1"));
        QTest::mouseClick(em<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    });
    form->actOutrosDados->trigger();
    EXPECT_TRUE(abriu);
    const QList<QSqlRecord> doc = db().records(
        QStringLiteral("select TENumero, RNEValidade, PISnumero, CartaoPonto from ColaboradorDocumento where ColaboradorID = :p"),
        {{"p", pessoas.ana}});
    ASSERT_EQ(doc.size(), 1);
    EXPECT_EQ(doc[0].value(0).toString(), QStringLiteral("123456789012"));
    EXPECT_EQ(platform::db::Database::toDate(doc[0].value(1)), QDate(2030, 10, 10));
    EXPECT_EQ(doc[0].value(2).toString(), QStringLiteral("123.45678.90-1"));
    EXPECT_EQ(doc[0].value(3).toString(), QStringLiteral("P-1"));
    const QList<QSqlRecord> pessoa = db().records(
        QStringLiteral("select Deficiente, TipoDeficiencia, CertidaoAlistamento from Colaborador where ColaboradorID = :p"),
        {{"p", pessoas.ana}});
    EXPECT_EQ(pessoa[0].value(0).toInt(), 1);
    EXPECT_EQ(pessoa[0].value(1).toString(), QStringLiteral("Visual"));
    EXPECT_EQ(pessoa[0].value(2).toString(), QStringLiteral("CA-77"));
    // Nothing may be left pending in memory after the save, otherwise a later cancel or save on
    // the record would still act on these values.
    EXPECT_FALSE(form->cdsDocumento.hasPendingChanges());

    // "Cancelar" leaves both rows as they were.
    quandoAbrir<TfrmColaboradoresOutrosDados>([](TfrmColaboradoresOutrosDados* d) {
        kvtest::digita(em<QLineEdit>(d, "edtTENumero"), QStringLiteral("999"));
        kvtest::digita(em<QLineEdit>(d, "edtCertidaoAlistamento"), QStringLiteral("XX"));
        QTest::mouseClick(em<QPushButton>(d, "btnCancelar"), Qt::LeftButton);
    });
    form->actOutrosDados->trigger();
    // What was typed had gone straight into the record's datasets, so cancelling must restore them
    // in memory as well. Checking the table alone would miss a "999" left on the screen.
    EXPECT_EQ(form->cdsDocumento.value(QStringLiteral("TENumero")).toString(), QStringLiteral("123456789012"));
    EXPECT_EQ(form->cdsPadrao.value(QStringLiteral("CertidaoAlistamento")).toString(), QStringLiteral("CA-77"));
    EXPECT_EQ(db().scalar(QStringLiteral("select TENumero from ColaboradorDocumento where ColaboradorID = :p"), {{"p", pessoas.ana}}).toString(),
              QStringLiteral("123456789012"));
}

TEST_F(DialogosTest, TamanhosDoUniformeSalvarOuFechar)
{
    abreRegistro(QStringLiteral("Bruno Recontratado"), nullptr);
    form->pgcDetalhe->setCurrentWidget(form->tabDadosSec);
    form->pgcDetalheChange();
    quandoAbrir<TfrmColaboradoresTamanhoUniforme>([this](TfrmColaboradoresTamanhoUniforme* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Tamanhos e Medidas"));
        kvtest::digita(em<QLineEdit>(d, "edtTamanhoCamisa"), QStringLiteral("M"));
        kvtest::digita(em<QLineEdit>(d, "edtTamanhoTenis"), QStringLiteral("42"));
        // The size typed in the dialog already shows in the record's own field before saving,
        // because both work on the same row.
        EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("dbedtTamanhoCamisa"))->text(), QStringLiteral("M"));
        QTest::mouseClick(em<QPushButton>(d, "btnSalvar"), Qt::LeftButton);
    });
    // This first opening goes through the button on the page and the second one through the
    // action, so both ways in are covered.
    form->findChild<QPushButton*>(QStringLiteral("btnTamanhoUniforme"))->click();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(db().scalar(QStringLiteral("select TamanhoCamisa from Colaborador where ColaboradorID = :p"), {{"p", pessoas.bruno}}).toString(),
              QStringLiteral("M"));
    EXPECT_EQ(db().scalar(QStringLiteral("select TamanhoTenis from Colaborador where ColaboradorID = :p"), {{"p", pessoas.bruno}}).toString(),
              QStringLiteral("42"));

    quandoAbrir<TfrmColaboradoresTamanhoUniforme>([](TfrmColaboradoresTamanhoUniforme* d) {
        kvtest::digita(em<QLineEdit>(d, "edtTamanhoCamisa"), QStringLiteral("GG"));
        QTest::mouseClick(em<QPushButton>(d, "btnFechar"), Qt::LeftButton);
    });
    form->actTamanhoUniforme->trigger();
    // Closing without saving must drop "GG" and also take the record out of editing; a row left in
    // editing could carry the value into the next save.
    EXPECT_FALSE(form->cdsPadrao.isEditing());
    EXPECT_EQ(form->cdsPadrao.value(QStringLiteral("TamanhoCamisa")).toString(), QStringLiteral("M"));
    EXPECT_EQ(db().scalar(QStringLiteral("select TamanhoCamisa from Colaborador where ColaboradorID = :p"), {{"p", pessoas.bruno}}).toString(),
              QStringLiteral("M"));
}

TEST_F(DialogosTest, FuncaoSoDaEmpresaEAindaNaoTida)
{
    const auto lista = [](TfrmColaboradorAreaAtividade* d) {
        QStringList out;
        for (int r = 0; r < d->cdsArea.recordCount(); ++r)
            out << d->cdsArea.value(r, d->cdsArea.fieldIndex(QStringLiteral("Area"))).toString();
        return out;
    };
    QPointer<TfrmColaboradorAreaAtividade> d = new TfrmColaboradorAreaAtividade(nullptr, pessoas.ana, 0, QStringLiteral("Analista"));
    d->show();
    // Vendas was inserted first, so this order shows the list is sorted by name. "Alheia" is
    // absent because it belongs to the twin company.
    EXPECT_EQ(lista(d), (QStringList{"Compras", "Vendas"}));
    EXPECT_EQ(d->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Área"));
    // The add button works on the current row of cdsArea, so locating the row is how the test
    // chooses the function.
    ASSERT_TRUE(d->cdsArea.locate(QStringLiteral("Area"), QStringLiteral("Vendas")));
    QTest::mouseClick(em<QPushButton>(d, "btnAdicionar"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorArea where ColaboradorID = :p and AreaAtividadeID = :a and EmpresaID = :e"),
                    {{"p", pessoas.ana}, {"a", vendas}, {"e", empresa}}), 1);

    AdicionaFuncaoColaborador(db(), empresa, pessoas.ana, compras);
    AdicionaFuncaoColaborador(db(), empresa, pessoas.ana, compras);   // held already: nothing
    AdicionaFuncaoColaborador(db(), empresa, pessoas.ana, alheia);    // another company's: nothing
    // Vendas came from the dialog and Compras from the first direct call; the repeated call and
    // the foreign function add nothing, which leaves 2.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorArea where ColaboradorID = :p"), {{"p", pessoas.ana}}), 2);
    d = new TfrmColaboradorAreaAtividade(nullptr, pessoas.ana, 0, QStringLiteral("Analista"));
    d->show();
    // Ana now holds both functions of the company, so there is nothing to offer and the button
    // must be disabled.
    EXPECT_TRUE(lista(d).isEmpty());
    EXPECT_FALSE(em<QPushButton>(d, "btnAdicionar")->isEnabled());
    d->reject();
}

TEST_F(DialogosTest, ResponsabilidadesBuscaEAdicionaVariasVezes)
{
    AdicionaFuncaoColaborador(db(), empresa, pessoas.ana, vendas);
    // A local object is possible here because adding does not close this dialog. The function
    // dialog in the test above frees itself after an add and therefore has to be created with new.
    TfrmColaboradorAtividade d(nullptr, pessoas.ana, vendas);
    d.show();
    EXPECT_EQ(em<QLabel>(&d, "lblArea")->text(), QStringLiteral("Vendas"));
    EXPECT_EQ(em<QLabel>(&d, "lblColaborador")->text(), QStringLiteral("Ana Contratada"));
    EXPECT_EQ(em<QLabel>(&d, "lblTotal")->text(), QStringLiteral("Total de Atividade(s): 3"));

    auto* encontrado = em<QLabel>(&d, "lblEncontrado");
    // Capitals typed, "Cobrar inadimplentes" found: the search ignores case.
    kvtest::digita(d.edtFiltro, QStringLiteral("COB"));
    EXPECT_EQ(d.cds1.recordCount(), 1);
    EXPECT_TRUE(encontrado->isVisible());
    EXPECT_EQ(encontrado->text(), QStringLiteral("Encontrado 1 Atividade(s)"));
    kvtest::digita(d.edtFiltro, QStringLiteral("%"));   // taken literally
    // As an SQL wildcard the percent sign would have matched all three names; none contains it, so
    // the right answer is 0.
    EXPECT_EQ(d.cds1.recordCount(), 0);
    QTest::mouseClick(em<QToolButton>(&d, "spdLimpar"), Qt::LeftButton);
    EXPECT_TRUE(d.edtFiltro->text().isEmpty());
    EXPECT_FALSE(encontrado->isVisible());
    EXPECT_EQ(d.cds1.recordCount(), 3);

    // Add, and add again: each one leaves the list; the dialog stays open.
    d.cds1.locate(QStringLiteral("AtividadeID"), cobrar);
    // The add acts on the current row, chosen by id just above. The total drops from 3 to 2
    // because the list holds just what the person does not have yet.
    QTest::mouseClick(em<QPushButton>(&d, "btnAdicionar"), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.cds1.recordCount(), 2);
    EXPECT_EQ(em<QLabel>(&d, "lblTotal")->text(), QStringLiteral("Total de Atividade(s): 2"));
    d.cds1.locate(QStringLiteral("AtividadeID"), atender);
    // A double click must add just as the button does. The rectangle is taken after the locate,
    // since the row's position decides where the mouse lands, and the events go to the viewport
    // because that is where an item view receives them.
    const QRect linha = d.DBGrid1->visualRect(d.DBGrid1->model()->index(d.cds1.currentRow(), 0));
    QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, linha.center());
    QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, linha.center());
    EXPECT_EQ(atividadesDe(pessoas.ana, vendas), (QStringList{"Atender clientes", "Cobrar inadimplentes"}));
    // One responsibility is left, Prospectar, and adding it empties the list.
    d.cds1.first();
    QTest::mouseClick(em<QPushButton>(&d, "btnAdicionar"), Qt::LeftButton);
    EXPECT_EQ(d.cds1.recordCount(), 0);

    MensagemScript script;
    // With the list empty there is no current row to add: the dialog answers with a notice and the
    // saved responsibilities stay at three.
    QTest::mouseClick(em<QPushButton>(&d, "btnAdicionar"), Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar ao menos uma atividade."));
    EXPECT_EQ(atividadesDe(pessoas.ana, vendas).size(), 3);
}

TEST_F(DialogosTest, CopiaDeFuncaoSemDuplicarETudoOuNada)
{
    // The two people overlap on purpose. Ana has Atender and Cobrar, Bruno has Cobrar and
    // Prospectar, so the copy has just Atender to add and Bruno must end with three, Cobrar not
    // repeated and Prospectar not removed.
    AdicionaFuncaoColaborador(db(), empresa, pessoas.ana, vendas);
    for (int a : {atender, cobrar})
        AdicionaAtividadeColaborador(db(), empresa, pessoas.ana, vendas, a);
    AdicionaFuncaoColaborador(db(), empresa, pessoas.bruno, vendas);
    AdicionaAtividadeColaborador(db(), empresa, pessoas.bruno, vendas, cobrar);
    AdicionaAtividadeColaborador(db(), empresa, pessoas.bruno, vendas, prospectar);

    MensagemScript script;
    TfrmColaboradorSeleciona d(nullptr, pessoas.ana, vendas);
    d.show();
    QStringList pessoasListadas;
    for (int i = 0; i < d.dblkColaborador->count(); ++i)
        pessoasListadas << d.dblkColaborador->itemText(i);
    // The others of the company, rejected people left out.
    EXPECT_EQ(pessoasListadas, (QStringList{"Bruno Recontratado", "Carla Demitida", "Daniel Sem Admissão", "Eva Candidata",
                                            "Hugo Readmitindo", "Iara Outra Empresa"}));
    d.dblkColaborador->setCurrentText(QStringLiteral("Bruno Recontratado"));
    // The answer is queued before the click, because the confirmation appears and is answered
    // inside it. Two messages result: the question, then the success notice.
    script.responde(true);
    QTest::mouseClick(em<QPushButton>(&d, "btmExportar"), Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.mostradas()[0].texto,
              QStringLiteral("Tem certeza que deseja exportar a Área de Atividade \"Vendas\" e suas respectivas Atividades / "
                             "Responsabilidades do Colaborador \"Ana Contratada\" para o Colaborador \"Bruno Recontratado\"?"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("A exportação foi realizada com sucesso!"));
    EXPECT_EQ(atividadesDe(pessoas.bruno, vendas), (QStringList{"Atender clientes", "Cobrar inadimplentes", "Prospectar mercados"}));
    // Bruno held the function before the copy, so a second row here would mean it was given again.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorArea where ColaboradorID = :p"), {{"p", pessoas.bruno}}), 1);

    // To someone without the function: the function and both responsibilities; again: nothing more.
    EXPECT_EQ(CopiaFuncaoColaborador(db(), empresa, pessoas.ana, pessoas.eva, vendas), 2);
    // The result counts responsibilities and not the function: the first call returned 2 although
    // it also gave Eva the function. Now she has everything, so the result is 0.
    EXPECT_EQ(CopiaFuncaoColaborador(db(), empresa, pessoas.ana, pessoas.eva, vendas), 0);
    EXPECT_EQ(atividadesDe(pessoas.eva, vendas), (QStringList{"Atender clientes", "Cobrar inadimplentes"}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorArea where ColaboradorID = :p"), {{"p", pessoas.eva}}), 1);
    // Never to another company's person.
    EXPECT_ANY_THROW(CopiaFuncaoColaborador(db(), empresa, pessoas.ana, pessoasGemea.eva, vendas));
    // The refusal must leave no trace: the function may not have been given before the exception.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorArea where ColaboradorID = :p"), {{"p", pessoasGemea.eva}}), 0);
}

TEST_F(DialogosTest, CopiaQueFalhaNaoDeixaNada)
{
    AdicionaFuncaoColaborador(db(), empresa, pessoas.ana, vendas);
    AdicionaAtividadeColaborador(db(), empresa, pessoas.ana, vendas, atender);
    // The responsibilities cannot be read any more: the function given first must go back too.
    db().execute(QStringLiteral("drop table ColaboradorAtividade"));
    MensagemScript script;
    TfrmColaboradorSeleciona d(nullptr, pessoas.ana, vendas);
    d.show();
    // Carla has not been given the function in this test, so any row found for her at the end can
    // only come from the failed copy.
    d.dblkColaborador->setCurrentText(QStringLiteral("Carla Demitida"));
    script.responde(true);
    QTest::mouseClick(em<QPushButton>(&d, "btmExportar"), Qt::LeftButton);
    // The first message is the confirmation, already answered yes; the second is the error, so the
    // copy was really attempted.
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Ocorreu um erro ao exportar!\r\rTente novamente."));
    EXPECT_EQ(script.ultima().icone, Icone::Erro);
    // A count of 1 would mean the function was kept although its responsibilities could not be
    // copied. The two steps have to succeed or be undone together.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorArea where ColaboradorID = :p"), {{"p", pessoas.carla}}), 0);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DialogosTest, FuncoesAbremDaPaginaOcupacoes)
{
    abreRegistro(QStringLiteral("Ana Contratada"), nullptr);
    form->pgcDetalhe->setCurrentWidget(form->tabOcupacao);
    form->pgcDetalheChange();
    EXPECT_TRUE(form->actNovaAreaAtividade->isEnabled());
    // A responsibility hangs on a function, so the action stays disabled until the person has one.
    EXPECT_FALSE(form->actNovaAtividade->isEnabled());
    quandoAbrir<TfrmColaboradorAreaAtividade>([](TfrmColaboradorAreaAtividade* d) {
        d->cdsArea.locate(QStringLiteral("Area"), QStringLiteral("Vendas"));
        QTest::mouseClick(em<QPushButton>(d, "btnAdicionar"), Qt::LeftButton);
    });
    form->actNovaAreaAtividade->trigger();
    EXPECT_TRUE(abriu);
    ASSERT_EQ(form->grdAreaAtividade->model()->rowCount(), 1);
    EXPECT_EQ(form->grdAreaAtividade->model()->index(0, 0).data().toString(), QStringLiteral("Vendas"));
    EXPECT_TRUE(form->actNovaAtividade->isEnabled());

    form->pgcOcupacao->setCurrentWidget(form->tabAtividade);
    form->pgcOcupacaoChange();
    // Each responsibility added shows in the record while the dialog is still open.
    quandoAbrir<TfrmColaboradorAtividade>([this](TfrmColaboradorAtividade* d) {
        // Both clicks follow this single selection: the row added leaves the list, and another
        // must become current for the second click to add it. The record's cdsAC2 is read between
        // the clicks, while the dialog is still open.
        d->cds1.first();
        QTest::mouseClick(em<QPushButton>(d, "btnAdicionar"), Qt::LeftButton);
        EXPECT_EQ(form->cdsAC2.recordCount(), 1);
        QTest::mouseClick(em<QPushButton>(d, "btnAdicionar"), Qt::LeftButton);
        EXPECT_EQ(form->cdsAC2.recordCount(), 2);
    });
    form->actNovaAtividade->trigger();
    EXPECT_TRUE(abriu);
    // The trailing spaces are part of the label's text and must match exactly.
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblTotalAtividadeResp"))->text(), QStringLiteral("Total de Atividades: 2   "));

    quandoAbrir<TfrmColaboradorSeleciona>([](TfrmColaboradorSeleciona* d) {
        EXPECT_GT(d->dblkColaborador->count(), 0);
    });
    form->pgcOcupacao->setCurrentWidget(form->tabAreaAtividade);
    form->pgcOcupacaoChange();
    form->actExportarAreaAtividade->trigger();
    EXPECT_TRUE(abriu);

    // A person without a job title gets no function.
    db().execute(QStringLiteral("update Colaborador set TituloID = null where ColaboradorID = :p"), {{"p", pessoas.bruno}});
    // The title was cleared directly in the table, so the record still holds the old row in memory
    // until it is refreshed.
    form->cdsPadrao.refresh();
    form->actProximo->trigger();
    // Confirms that the move to the next person reached Bruno; otherwise the disabled action below
    // could belong to somebody else.
    EXPECT_EQ(form->edtNome->text(), QStringLiteral("Bruno Recontratado"));
    EXPECT_FALSE(form->actNovaAreaAtividade->isEnabled());
}

} // namespace
