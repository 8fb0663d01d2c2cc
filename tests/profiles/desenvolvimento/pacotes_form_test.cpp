// The package form driven as a user would: which packages a user sees and the list's
// fall-back, the nine save checks in their order, finishing and deleting, participants,
// indicators, the two bars and the chart, the meetings grid, new and deleted meetings.
#include "Desenvolvimento.h"

#include "core/uRegistro.h"
#include "hosted/EncontrosDesenvolvimento.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "profiles/RegistroPerfis.h"
#include "profiles/desenvolvimento/uProgressoDesenvolvimento.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesAdmin.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using kvtest::DesenvolvimentoTest;
using platform::ui::MensagemScript;

namespace {

// Fixture for these tests. abre() builds a fresh form over the rows the test has put in the
// database, the helpers then drive it by mouse and by record position, and the tests compare the
// widgets, the form's datasets and the tables. As the form is rebuilt on each abre(), a test can
// add rows and call it again to see how the form opens on them. Messages are answered by a
// MensagemScript that the test declares before it opens the form.
class PacotesForm : public DesenvolvimentoTest {
protected:
    // The form is deleted before the base fixture is torn down, so its destructor still finds
    // whatever that fixture set up. The pointer needs no reset, since GoogleTest creates a new
    // fixture object for each test.
    void TearDown() override
    {
        delete form;
        DesenvolvimentoTest::TearDown();
    }

    // Replaces the form of an earlier call, losing any edit it held. References and widget
    // pointers taken from the old form are dangling afterwards.
    TfrmDesenvolvimentoEquipesAdmin& abre()
    {
        delete form;
        form = new TfrmDesenvolvimentoEquipesAdmin();
        form->resize(1280, 720);
        form->show();
        return *form;
    }

    // The name must be the objectName of a QToolButton inside the form. A QPushButton is not found
    // this way, which is why the tests click those through their members.
    void clica(const char* botao) { QTest::mouseClick(form->findChild<QToolButton*>(QString::fromLatin1(botao)), Qt::LeftButton); }
    // Clicks the middle of the tab instead of setting the current page, so the form can refuse the
    // change as it would for a user. Callers must check currentWidget() to know whether the page
    // really changed. Index 2 is the meetings page.
    void clicaAba(int aba)
    {
        QTabBar* barra = form->pgcDesenvolvimento->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(aba).center());
    }
    // visualRect() answers in viewport coordinates, so the events go to the viewport and not to
    // the grid. The plain click comes first to make the row current before the double click acts
    // on it. The row must be within the visible part of the grid.
    void duploClique(platform::ui::Grid* grade, int linha, int coluna = 0)
    {
        const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The package's "Detalhes", opened by a double click on its row.
    void abreDetalhes(int pacote)
    {
        form->rbTodos->click();
        ASSERT_TRUE(form->cdsGestaoEncontro.locate(QStringLiteral("GestaoEncontroID"), pacote));
        duploClique(form->dbgPacotes, form->cdsGestaoEncontro.currentRow());
        ASSERT_EQ(form->pgcDesenvolvimento->currentWidget(), form->tabDetalhes);
    }
    // Reads the dataset and not the grid, in dataset order and with rows counted from 0. It
    // therefore shows the radio group's filter and the sort order together.
    QStringList titulos()
    {
        QStringList t;
        for (int r = 0; r < form->cdsGestaoEncontro.recordCount(); ++r)
            t << form->cdsGestaoEncontro.value(r, form->cdsGestaoEncontro.fieldIndex(QStringLiteral("Titulo"))).toString();
        return t;
    }
    static QStringList itens(const QListWidget* lista)
    {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i)
            t << lista->item(i)->text();
        return t;
    }
    // Runs `acao` on the meeting form once it is shown modally, then makes sure it closes.
    static void noFormularioDeEncontro(std::function<void(TfrmDesenvolvimentoEquipesEncontros&)> acao)
    {
        // Call this before the click that opens the meeting form: that click does not return until
        // the modal form closes, and the zero timer fires inside the modal event loop. The action
        // is copied into the timer, but locals it captures by reference must still exist when the
        // timer fires.
        QTimer::singleShot(0, [acao] {
            // If the click was refused and no form exists, the timer fires at some later event
            // processing and must do nothing.
            if (!frmDesenvolvimentoEquipesEncontros)
                return;
            acao(*frmDesenvolvimentoEquipesEncontros);
            // The action may already have closed the form, so the pointer is tested again. A form
            // left open would keep the modal loop running and the test would hang in the click.
            if (frmDesenvolvimentoEquipesEncontros && frmDesenvolvimentoEquipesEncontros->isVisible())
                frmDesenvolvimentoEquipesEncontros->done(0);
        });
    }

    // Owned by the fixture. It starts null so that the first abre(), and the TearDown() of a test
    // that never opens the form, delete nothing.
    TfrmDesenvolvimentoEquipesAdmin* form = nullptr;
};

} // namespace

TEST_F(PacotesForm, TheRibbonCommandOpensTheForm)
{
    RegistraPerfis();
    const FormularioRegistrado* r = FormularioDoComando(QStringLiteral("actCriarAcompanhamento"));
    ASSERT_TRUE(r && r->fabrica);
    // The factory gets no parent, so the unique_ptr is the dialog's owner. The cast below checks
    // the real class, which title and object name alone would not prove.
    std::unique_ptr<QDialog> f(r->fabrica(nullptr));
    ASSERT_TRUE(qobject_cast<TfrmDesenvolvimentoEquipesAdmin*>(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Desenvolvimento de Equipes"));
    // The object name matters beyond this test: the access level test looks up Item.FormularioPai
    // by this same text.
    EXPECT_EQ(f->objectName(), QStringLiteral("frmDesenvolvimentoEquipesAdmin"));
}

TEST_F(PacotesForm, TheListFallsBackFromOpenToFinishedToAll)
{
    // Stays alive across all three openings, so the vazio() at the end proves that none of them,
    // nor the refused tab click, showed a message.
    MensagemScript script;
    // No package at all: "Todos", and the other pages cannot be entered.
    abre();
    EXPECT_TRUE(form->rbTodos->isChecked());
    clicaAba(1);
    EXPECT_EQ(form->pgcDesenvolvimento->currentWidget(), form->tabDesenvolvimentos);

    // Only a finished package: "Concluídos".
    criaPacote(empresa, QStringLiteral("Finalizado"), usuario, QDate(2026, 1, 10), true);
    abre();
    // With no open package the form skips "Abertos", which would show an empty list, and settles
    // on the first choice that has rows.
    EXPECT_TRUE(form->rbConcluidos->isChecked());
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("Finalizado")});

    // An open one as well: "Abertos" shows it alone; the radio group filters the rows held.
    criaPacote(empresa, QStringLiteral("Aberto"), usuario, QDate(2026, 6, 10));
    abre();
    EXPECT_TRUE(form->rbAbertos->isChecked());
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("Aberto")});
    QTest::mouseClick(form->rbTodos, Qt::LeftButton);
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("Aberto"), QStringLiteral("Finalizado")}));
    QTest::mouseClick(form->rbConcluidos, Qt::LeftButton);
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("Finalizado")});
    EXPECT_TRUE(script.vazio());
}

TEST_F(PacotesForm, AUserSeesHisOwnUnassignedAndParticipatedPackagesOfHisCompany)
{
    // One date for every package, so the order expected at the end cannot come from the date.
    const QDate meta(2026, 6, 1);
    criaPacote(empresa, QStringLiteral("Responsável"), usuario, meta);
    criaPacote(empresa, QStringLiteral("Sem responsável"), nulo(), meta);
    // The session user is not responsible here. The package is visible through the participation
    // of pessoas.ana, the person the session user stands for.
    const int participa = criaPacote(empresa, QStringLiteral("Participante"), outroUsuario, meta);
    criaParticipante(participa, pessoas.ana, empresa);
    // It has a participant too, but a different person, so having participants is not enough to
    // make a package visible.
    const int deOutro = criaPacote(empresa, QStringLiteral("De outro"), outroUsuario, meta);
    criaParticipante(deOutro, pessoas.bruno, empresa);
    // Ana's participation recorded under another company does not count.
    const int outraEmpresa = criaPacote(empresa, QStringLiteral("Participação alheia"), outroUsuario, meta);
    criaParticipante(outraEmpresa, pessoas.ana, gemea);
    // The company is checked before anything else counts: being responsible, or nobody being
    // responsible, does not bring in a package of the twin company.
    criaPacote(gemea, QStringLiteral("Da gêmea"), usuario, meta);
    criaPacote(gemea, QStringLiteral("Da gêmea sem responsável"), nulo(), meta);

    MensagemScript script;
    abre();
    form->rbTodos->click();
    // Three of the seven packages remain. They come in title order, not in the order they were
    // created, where "Participante" was third.
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("Participante"), QStringLiteral("Responsável"),
                                      QStringLiteral("Sem responsável")}));
}

TEST_F(PacotesForm, TheNineSaveChecksInTheirOrder)
{
    // Its one meeting is not effected, so this package serves both the checks on changing company
    // or product and the check on finishing. It can be reused because each refused save leaves the
    // stored row as it was.
    const int comEncontros = criaPacote(empresa, QStringLiteral("Com encontros"), usuario, QDate(2026, 6, 1));
    criaEncontro(comEncontros, {.num = 1, .passos = 10, .efetivado = false});
    const int comParticipantes = criaPacote(empresa, QStringLiteral("Com participantes"), usuario, QDate(2026, 6, 1));
    criaParticipante(comParticipantes, pessoas.ana, empresa);

    using Passo = std::function<void(TfrmDesenvolvimentoEquipesAdmin&)>;
    // Builds a case on a new package. The 0 means there is no package to open. Title and date are
    // filled in validly before `depois` runs, so a refusal can come only from what that step
    // spoils, and an empty step gives a record that saves.
    const auto novo = [](Passo depois) -> std::pair<int, Passo> {
        return {0, [depois](TfrmDesenvolvimentoEquipesAdmin& f) {
                    f.actNovo->trigger();
                    f.cdsGestaoEncontro.setValue(QStringLiteral("Titulo"), QStringLiteral("Nova meta"));
                    f.cdsGestaoEncontro.setValue(QStringLiteral("DataMeta"), QDate(2026, 7, 1));
                    depois(f);
                }};
    };
    // Builds a case on a stored package. The loop opens its details first, then this puts the
    // record in edit and lets `depois` change one thing.
    const auto existente = [](int pacote, Passo depois) -> std::pair<int, Passo> {
        return {pacote, [depois](TfrmDesenvolvimentoEquipesAdmin& f) {
                    f.cdsGestaoEncontro.edit();
                    depois(f);
                }};
    };
    // A lambda cannot capture a fixture member by name, so the value is copied to a local that the
    // cases below capture.
    const int gemeaDoTeste = gemea;
    const struct {
        const char* caso;
        std::pair<int, Passo> preparo;
        const char* mensagem;
        // Whether the record is still being edited after the save. The four checks on missing or
        // invalid input leave it open for correction. The later refusals drop the change, and a
        // successful save ends the edit as well.
        bool continuaEditando;
    } casos[] = {
        {"1 empresa", novo([](auto& f) { f.cdsGestaoEncontro.clearValue(QStringLiteral("EmpresaID")); }),
         "É preciso selecionar uma empresa.", true},
        {"2 título", novo([](auto& f) { f.cdsGestaoEncontro.setValue(QStringLiteral("Titulo"), QStringLiteral("   ")); }),
         "É preciso informar um titulo para o encontro.", true},
        {"3 data meta", novo([](auto& f) { f.cdsGestaoEncontro.clearValue(QStringLiteral("DataMeta")); }),
         "É preciso informar uma data meta para o encontro.", true},
        // A date typed only in part never reaches the field: the text is what is refused.
        {"4 data inválida", novo([](auto& f) {
             f.edtDataMeta->setFocus();
             f.edtDataMeta->end(false);
             QTest::keyClick(f.edtDataMeta, Qt::Key_Backspace);
         }),
         "É preciso informar uma data para o encontro válida.", true},
        {"5 empresa com encontros",
         existente(comEncontros, [gemeaDoTeste](auto& f) { f.cdsGestaoEncontro.setValue(QStringLiteral("EmpresaID"), gemeaDoTeste); }),
         "Impossível alterar Empresa, poís já existem encontros vínculado a esse empresa.", false},
        {"5 produto com encontros",
         existente(comEncontros, [](auto& f) { f.cdsGestaoEncontro.setValue(QStringLiteral("EmpresaProdutoSaldoID"), 12); }),
         "Impossível alterar Produto, poís já existem encontros vínculado a esse produto.", false},
        {"7 empresa com participantes",
         existente(comParticipantes, [gemeaDoTeste](auto& f) { f.cdsGestaoEncontro.setValue(QStringLiteral("EmpresaID"), gemeaDoTeste); }),
         "A empresa deste encontro foi alterado e já possui colaboradores selecionados, com isso todos os colaboradores serão "
         "removidos.\r\rTem certeza que deseja mudar de empresa?",
         false},
        {"9 finalizar com encontro não efetivado", existente(comEncontros, [](auto& f) { f.chkPacoteFinalizado->click(); }),
         "É preciso Efetivar todos encontros antes de finalizar o pacote.", false},
        {"tudo certo", novo([](auto&) {}), "", false},
    };
    for (const auto& c : casos) {
        // One script per case, so neither an answer nor a message carries over to the next. The No
        // matters for the question about removing participants: it cancels the change of company.
        MensagemScript script; // every question answered No
        abre();
        // A case for a new package has 0 here and enters the insert by itself, from the page on
        // which the form opened.
        if (c.preparo.first > 0)
            abreDetalhes(c.preparo.first);
        c.preparo.second(*form);
        // Messages raised while the case was being prepared are dropped, so what is checked below
        // comes from the save button.
        script.limpa();
        clica("spdSalvar");
        // An empty expected text means the save must pass without any message.
        if (QString::fromUtf8(c.mensagem).isEmpty()) {
            EXPECT_TRUE(script.vazio()) << c.caso << ": " << script.ultima().texto.toStdString();
        } else {
            ASSERT_FALSE(script.vazio()) << c.caso;
            EXPECT_EQ(script.ultima().texto, QString::fromUtf8(c.mensagem)) << c.caso;
        }
        EXPECT_EQ(form->cdsGestaoEncontro.isEditing(), c.continuaEditando) << c.caso;
        // After a refusal the dataset must show the stored company again, not the twin company the
        // case tried to set.
        if (c.preparo.first > 0) {
            EXPECT_EQ(form->cdsGestaoEncontro.value(QStringLiteral("EmpresaID")).toInt(), empresa) << c.caso;
        }
    }
    // Only the last case wrote anything: the new package.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontro where Titulo = 'Nova meta' and EmpresaID = :e "
                                   "and UsuarioID = :u and EmpresaProdutoSaldoID = -1 and EncontroFinalizado = 0"),
                    {{"e", empresa}, {"u", usuario}}),
              1);
    // The refused change of company kept the participant: the question was answered No, so nobody
    // was removed.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroColaborador where GestaoEncontroID = :p"), {{"p", comParticipantes}}), 1);
    // Three are the two packages created above plus the new one. All are still in the first
    // company, open and without a product, so no refused change reached the table.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontro where EmpresaID = :e and EncontroFinalizado = 0 "
                                   "and (EmpresaProdutoSaldoID is null or EmpresaProdutoSaldoID = -1)"),
                    {{"e", empresa}}),
              3);
}

TEST_F(PacotesForm, FinishingNeedsEveryMeetingEffectedReopeningToo)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1), true);
    criaEncontro(pacote, {.num = 1, .passos = 60, .efetivado = true});
    // The id is kept because this meeting is made not effected further down, straight in the
    // table.
    const int segundo = criaEncontro(pacote, {.num = 2, .passos = 40, .efetivado = true});
    MensagemScript script;
    abre();
    abreDetalhes(pacote);
    // All effected: unticking is accepted and saved at once.
    QTest::mouseClick(form->chkPacoteFinalizado, Qt::LeftButton);
    clica("spdSalvar");
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(conta(QStringLiteral("select EncontroFinalizado from GestaoEncontro where GestaoEncontroID = :p"), {{"p", pacote}}), 0);
    // The saved package stays selected although it left the list's filter.
    EXPECT_EQ(form->cdsGestaoEncontro.value(QStringLiteral("GestaoEncontroID")).toInt(), pacote);

    // A meeting not effected refuses finishing it again.
    db().execute(QStringLiteral("update GestaoEncontroEncontro set Efetivado = 0 where GestaoEncontroEncontroID = :e"), {{"e", segundo}});
    // The form was not told of the update, and whatever it loaded earlier shows the meeting as
    // effected. The refusal therefore depends on the rows being read again. This click uses the
    // other check box, which must end in the same refusal.
    QTest::mouseClick(form->chkMetasFinalizadas, Qt::LeftButton);
    clica("spdSalvar");
    EXPECT_EQ(script.ultima().texto, QStringLiteral("É preciso Efetivar todos encontros antes de finalizar o pacote."));
    EXPECT_FALSE(form->chkPacoteFinalizado->isChecked());
    EXPECT_EQ(conta(QStringLiteral("select EncontroFinalizado from GestaoEncontro where GestaoEncontroID = :p"), {{"p", pacote}}), 0);
}

TEST_F(PacotesForm, ANewPackageWithABlankTitleStaysInInsertOnDetails)
{
    MensagemScript script;
    abre();
    clica("spdNovo");
    EXPECT_EQ(form->pgcDesenvolvimento->currentWidget(), form->tabDetalhes);
    EXPECT_TRUE(form->Insert);
    // A new package starts with the session's company and user already chosen, so a user has just
    // the title and the date left to enter.
    EXPECT_EQ(form->cbxEmpresa->currentText(), QStringLiteral("Kavelta Matriz"));
    EXPECT_EQ(form->cbxUsuario->currentText(), QStringLiteral("Usuária Sessão"));
    // The employed people of the company, in Portuguese order; nobody of the twin company.
    EXPECT_EQ(itens(form->lstColaboradoresEmpresa), (QStringList{QStringLiteral("Ana Contratada"), QStringLiteral("Bruno Recontratado")}));
    EXPECT_EQ(form->lblNaoParticipantes->text(), QStringLiteral("Não participantes: 2"));
    // The digits are typed from the first position, day first and without separators: "30062026"
    // becomes 30 June 2026, which the query further down confirms.
    form->edtDataMeta->setCursorPosition(0);
    QTest::keyClicks(form->edtDataMeta, QStringLiteral("30062026"));
    clica("spdSalvar");
    EXPECT_EQ(script.ultima().texto, QStringLiteral("É preciso informar um titulo para o encontro."));
    // A refused save must not end the insert. The date typed above stays in the record, so adding
    // the title is enough for the second save to pass.
    EXPECT_EQ(form->cdsGestaoEncontro.state(), platform::db::DataSet::State::Insert);
    EXPECT_EQ(form->pgcDesenvolvimento->currentWidget(), form->tabDetalhes);
    // The pages cannot be left while the package is being entered.
    clicaAba(0);
    EXPECT_EQ(form->pgcDesenvolvimento->currentWidget(), form->tabDetalhes);

    QTest::keyClicks(form->edtTitulo, QStringLiteral("Lideranca"));
    clica("spdSalvar");
    EXPECT_FALSE(form->Insert);
    EXPECT_FALSE(form->cdsGestaoEncontro.isEditing());
    const int id = form->cdsGestaoEncontro.value(QStringLiteral("GestaoEncontroID")).toInt();
    // The row is selected by id and date together, so one query proves that the title and the date
    // typed before the refusal were both stored.
    EXPECT_EQ(valor(QStringLiteral("select Titulo from GestaoEncontro where GestaoEncontroID = :p and DataMeta = :d"),
                    {{"p", id}, {"d", QDate(2026, 6, 30)}}).toString(),
              QStringLiteral("Lideranca"));

    // Cancelling a new one goes back to the list and leaves nothing.
    clica("spdNovo");
    // Cancelling takes the package out of insert before anything is written, so the single row
    // counted below is the one saved earlier.
    clica("spdCancelar");
    EXPECT_EQ(form->pgcDesenvolvimento->currentWidget(), form->tabDesenvolvimentos);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontro")), 1);
}

TEST_F(PacotesForm, DeletingIsRefusedWithMeetingsAndTakesParticipantsAndIndicators)
{
    const int comEncontro = criaPacote(empresa, QStringLiteral("Com encontro"), usuario, QDate(2026, 6, 1));
    criaEncontro(comEncontro, {});
    const int livre = criaPacote(empresa, QStringLiteral("Livre"), usuario, QDate(2026, 6, 1));
    criaParticipante(livre, pessoas.ana, empresa);
    criaIndicador(livre, QStringLiteral("Indicador"), false);
    MensagemScript script;
    abre();
    abreDetalhes(comEncontro);
    // The refusal comes after the confirmation, so this Yes is used up by the click below. Were it
    // left in the queue, it would confirm the first delete of the other package, which is meant to
    // be answered No.
    script.responde(true);
    clica("spdExcluir");
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível excluir, poís existem encontros vínculados a esse desenvolvimento."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontro where GestaoEncontroID = :p"), {{"p", comEncontro}}), 1);

    abreDetalhes(livre);
    clica("spdExcluir"); // No
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o registro selecionado?"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontro where GestaoEncontroID = :p"), {{"p", livre}}), 1);
    script.responde(true);
    clica("spdExcluir");
    EXPECT_EQ(form->pgcDesenvolvimento->currentWidget(), form->tabDesenvolvimentos);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontro where GestaoEncontroID = :p"), {{"p", livre}}), 0);
    // Participants and indicators do not block the deletion as meetings do. They must go with the
    // package, or rows would be left pointing to a package that is gone.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroColaborador where GestaoEncontroID = :p"), {{"p", livre}}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroIndicador where GestaoEncontroID = :p"), {{"p", livre}}), 0);
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("Com encontro")});
}

TEST_F(PacotesForm, ParticipantButtons)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    MensagemScript script;
    abre();
    abreDetalhes(pacote);
    // Nobody takes part yet, so there is no one to remove. The add buttons follow the same rule
    // for the other list further down.
    EXPECT_FALSE(form->btnRemoverIntegrante->isEnabled());
    EXPECT_FALSE(form->btnRemoverTodos->isEnabled());
    // Nothing selected: the first person listed.
    form->lstColaboradoresEmpresa->setCurrentItem(nullptr);
    QTest::mouseClick(form->btnAdicionarColaborador, Qt::LeftButton);
    EXPECT_EQ(itens(form->lstColaboradoresEncontro), QStringList{QStringLiteral("Ana Contratada")});
    EXPECT_EQ(form->lblParticipantes->text(), QStringLiteral("Participantes: 1"));
    EXPECT_EQ(form->lblNaoParticipantes->text(), QStringLiteral("Não participantes: 1"));
    // Adds the people still outside, here just Bruno. Ana is not added twice, as the count of 2 in
    // the table shows.
    QTest::mouseClick(form->btnAdicionarTodos, Qt::LeftButton);
    EXPECT_EQ(itens(form->lstColaboradoresEncontro), (QStringList{QStringLiteral("Ana Contratada"), QStringLiteral("Bruno Recontratado")}));
    EXPECT_FALSE(form->btnAdicionarColaborador->isEnabled());
    EXPECT_FALSE(form->btnAdicionarTodos->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroColaborador where GestaoEncontroID = :p and EmpresaID = :e"),
                    {{"p", pacote}, {"e", empresa}}),
              2);
    // Row 1 is Bruno, the second name of the list. Ana staying behind proves that the selected
    // person is removed and not the first one.
    form->lstColaboradoresEncontro->setCurrentRow(1);
    QTest::mouseClick(form->btnRemoverIntegrante, Qt::LeftButton);
    EXPECT_EQ(itens(form->lstColaboradoresEncontro), QStringList{QStringLiteral("Ana Contratada")});
    QTest::mouseClick(form->btnRemoverTodos, Qt::LeftButton);
    EXPECT_EQ(form->lstColaboradoresEncontro->count(), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroColaborador")), 0);
    EXPECT_TRUE(script.vazio());

    // A button saves the package being edited first, through its checks.
    form->cdsGestaoEncontro.edit();
    // The blank title makes that save fail, and the button must then stop: no participant row may
    // be written for a package that was refused.
    form->cdsGestaoEncontro.setValue(QStringLiteral("Titulo"), QString());
    QTest::mouseClick(form->btnAdicionarTodos, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("É preciso informar um titulo para o encontro."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroColaborador")), 0);
}

TEST_F(PacotesForm, IndicatorsAreSavedAtOnceAndToggled)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    MensagemScript script;
    abre();
    abreDetalhes(pacote);
    clica("spdNovoIndicador");
    ASSERT_EQ(form->cdsIndicador.state(), platform::db::DataSet::State::Insert);
    clica("spdSalvarIndicador");
    EXPECT_EQ(script.ultima().texto, QStringLiteral("É preciso informar o Indicador."));
    // The cell's editor, opened by "Editar".
    clica("spdEditarIndicador");
    QLineEdit* editor = nullptr;
    // Cell editors are children of the grid's viewport. Hidden line edits may be there as well, so
    // the visible one is taken.
    for (QLineEdit* e : form->dbgIndicadores->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_TRUE(editor && editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("Reduzir faltas"));
    clica("spdSalvarIndicador");
    EXPECT_FALSE(form->cdsIndicador.isEditing());
    // Text and flag are joined so that one query checks both: the typed text is stored, and a new
    // indicator starts with Feito at 0.
    EXPECT_EQ(valor(QStringLiteral("select Indicador || '-' || Feito from GestaoEncontroIndicador where GestaoEncontroID = :p"),
                    {{"p", pacote}}).toString(),
              QStringLiteral("Reduzir faltas-0"));
    // QIcon has no equality operator, but copies of one icon share a cacheKey. The icon shows what
    // the next click will do: conclude while Feito is 0, cancel once it is 1.
    EXPECT_EQ(form->actConcluirCancelarIndicador->icon().cacheKey(), form->IconeConcluirIndicador().cacheKey());

    duploClique(form->dbgIndicadores, 0);
    EXPECT_EQ(conta(QStringLiteral("select Feito from GestaoEncontroIndicador where GestaoEncontroID = :p"), {{"p", pacote}}), 1);
    EXPECT_EQ(form->actConcluirCancelarIndicador->icon().cacheKey(), form->IconeCancelarIndicador().cacheKey());
    clica("spdConcluirCancelarIndicador");
    EXPECT_EQ(conta(QStringLiteral("select Feito from GestaoEncontroIndicador where GestaoEncontroID = :p"), {{"p", pacote}}), 0);
    // No Yes is queued and the script answers No by default, so the row disappearing shows that
    // the deletion does not wait for a confirmation.
    clica("spdExcluirIndicador");
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroIndicador")), 0);
}

TEST_F(PacotesForm, BarsChartAndMeetingsGrid)
{
    // Server time 2026-03-10 14:30: 10 calendar days left of a span of 40 from the first meeting.
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 3, 20));
    // Only the first meeting is effected. Its steps and those of the second both count for the bar
    // and the chart, while duration and quantity in the grid are shown for the first alone.
    criaEncontro(pacote, {.num = 1, .data = QDate(2026, 2, 8), .passos = 10, .efetivado = true, .qtd = 2});
    criaEncontro(pacote, {.num = 2, .data = QDate(2026, 2, 16), .passos = 15, .efetivado = false});
    const int hoje = criaPacote(empresa, QStringLiteral("Hoje"), usuario, QDate(2026, 3, 10));
    criaEncontro(hoje, {.num = 1, .data = QDate(2026, 2, 9), .passos = 99});
    const int vencido = criaPacote(empresa, QStringLiteral("Vencido"), usuario, QDate(2026, 3, 9));
    criaEncontro(vencido, {.num = 1, .data = QDate(2026, 2, 9), .passos = 100});
    // Its date has passed as well, but with no meeting there is no start to measure from, so the
    // text about missing meetings is expected instead of the one about the overdue date.
    const int vazio = criaPacote(empresa, QStringLiteral("Vazio"), usuario, QDate(2026, 3, 9));
    // Due tomorrow: still a day left in the afternoon, 1 of a span of 4 days.
    const int amanha = criaPacote(empresa, QStringLiteral("Amanhã"), usuario, QDate(2026, 3, 11));
    criaEncontro(amanha, {.num = 1, .data = QDate(2026, 3, 7), .passos = 10});
    MensagemScript script;
    abre();

    abreDetalhes(pacote);
    EXPECT_EQ(form->fraPassos->barra()->value(), 25);
    EXPECT_EQ(form->fraPassos->barra()->toolTip(), QStringLiteral("25 %"));
    // From 8 February to 20 March are 40 days, of which 10 are left on 10 March. The bar shows the
    // part used: 30 of 40, or 75 %.
    EXPECT_EQ(form->fraLinhaTempo->barra()->value(), 75);
    EXPECT_EQ(form->fraLinhaTempo->barra()->toolTip(), QStringLiteral("75 %"));
    EXPECT_TRUE(form->fraLinhaTempo->rotulo()->isHidden());
    EXPECT_EQ(form->fraGrafico->grafico().categories, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    ASSERT_EQ(form->fraGrafico->grafico().series.size(), 1);
    // The chart adds up the steps meeting by meeting: 10 after the first, then 10 + 15 = 25 after
    // the second. The axis is fixed at 0 to 100, whatever the values are.
    EXPECT_EQ(form->fraGrafico->grafico().series[0].values, (QList<double>{10, 25}));
    EXPECT_EQ(form->fraGrafico->grafico().axisYRange, std::make_pair(0.0, 100.0));
    EXPECT_EQ(titulos().size(), 5);
    EXPECT_EQ(form->cdsGestaoEncontro.value(QStringLiteral("Passos")).toInt(), 25);

    // The meetings page: duration and quantity only for an effected meeting.
    clicaAba(2);
    ASSERT_EQ(form->pgcDesenvolvimento->currentWidget(), form->tabEncontros);
    EXPECT_EQ(form->edtTituloMeta->text(), QStringLiteral("Vendas"));
    // Finds the column by its field name, so the checks do not depend on the order of the grid's
    // columns, and reads the text the model displays.
    const auto celula = [this](int linha, const char* campo) {
        auto* m = form->dbgEncontros->dataSetModel();
        return m->data(m->index(linha, m->columnOfField(QString::fromLatin1(campo)))).toString();
    };
    EXPECT_EQ(celula(0, "calcDuracao"), QStringLiteral("01 H e 30 Min"));
    EXPECT_EQ(celula(0, "calcQtdProduto"), QStringLiteral("2"));
    EXPECT_EQ(celula(1, "calcDuracao"), QString());
    EXPECT_EQ(celula(1, "calcQtdProduto"), QString());
    EXPECT_TRUE(form->actEditarEncontro->isEnabled());

    clicaAba(0);
    abreDetalhes(hoje);
    EXPECT_EQ(form->fraLinhaTempo->rotulo()->text(), QStringLiteral("Data Meta Vence Hoje!"));
    EXPECT_FALSE(form->fraLinhaTempo->rotulo()->isHidden());
    // On the due date itself the whole span is used, so the bar is full although the package is
    // not overdue yet.
    EXPECT_EQ(form->fraLinhaTempo->barra()->value(), 100);
    clicaAba(0);
    abreDetalhes(amanha);
    EXPECT_TRUE(form->fraLinhaTempo->rotulo()->isHidden());
    // The span runs from 7 to 11 March, 4 days with 1 left: 3 of 4 gives 75 %. Counting hours
    // instead of calendar days would give a different figure at 14:30.
    EXPECT_EQ(form->fraLinhaTempo->barra()->value(), 75);
    EXPECT_EQ(form->fraLinhaTempo->barra()->toolTip(), QStringLiteral("75 %"));
    clicaAba(0);
    abreDetalhes(vencido);
    EXPECT_EQ(form->fraLinhaTempo->rotulo()->text(), QStringLiteral("Ultrapassou a Data Meta!"));
    EXPECT_EQ(form->fraLinhaTempo->barra()->value(), 100);
    EXPECT_EQ(form->fraPassos->barra()->value(), 100);
    clicaAba(0);
    abreDetalhes(vazio);
    EXPECT_EQ(form->fraLinhaTempo->rotulo()->text(), QStringLiteral("Não há encontros!"));
    EXPECT_EQ(form->fraLinhaTempo->barra()->toolTip(), QStringLiteral("Ainda não foi feito nenhum encontro!"));
    clicaAba(2);
    // With no meeting in the grid there is no row to edit or delete, so both actions are disabled.
    EXPECT_FALSE(form->actEditarEncontro->isEnabled());
    EXPECT_FALSE(form->actExcluirEncontro->isEnabled());
}

TEST_F(PacotesForm, ANewMeetingUpTo99StepsNotAt100)
{
    const int cheio = criaPacote(empresa, QStringLiteral("Cheio"), usuario, QDate(2026, 6, 1));
    criaEncontro(cheio, {.num = 1, .passos = 100, .efetivado = true});
    const int quase = criaPacote(empresa, QStringLiteral("Quase"), usuario, QDate(2026, 6, 1));
    const int primeiro = criaEncontro(quase, {.num = 1, .passos = 99, .efetivado = true});
    MensagemScript script;
    abre();
    abreDetalhes(cheio);
    clicaAba(2);
    bool abriu = false;
    // Set up although the form should not open: if it did, the action would record that and the
    // form would be closed instead of blocking the test.
    noFormularioDeEncontro([&abriu](TfrmDesenvolvimentoEquipesEncontros&) { abriu = true; });
    clica("spdInserirEncontro");
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível criar novo encontro, poís os encontros já atingiram 100 passos."));
    EXPECT_FALSE(abriu);
    // Lets the pending timer fire now, while no meeting form is open. Otherwise it would still be
    // waiting when the second form opens, and would close it or run ahead of the action meant for
    // it.
    QCoreApplication::processEvents();

    clicaAba(0);
    abreDetalhes(quase);
    clicaAba(2);
    // The starting values cannot pass the checks below, so an action that never ran makes the test
    // fail.
    int anterior = -1, total = -1, criado = 0;
    noFormularioDeEncontro([&](TfrmDesenvolvimentoEquipesEncontros& f) {
        // The form receives the id of the meeting before the new one and the number of meetings
        // that existed before it: the new one is not in the total of 1. vGEE2 holds the new id,
        // already above 0 at this point.
        anterior = f.vGEE1;
        total = f.vTotalEncontros;
        criado = f.vGEE2;
        QTest::mouseClick(f.btnCancelar, Qt::LeftButton);
    });
    clica("spdInserirEncontro");
    EXPECT_EQ(anterior, primeiro);
    EXPECT_EQ(total, 1);
    EXPECT_GT(criado, 0);
    // Cancelled: the meeting created on opening is gone.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroEncontro where GestaoEncontroID = :p"), {{"p", quase}}), 1);
}

TEST_F(PacotesForm, ReachingExactly100StepsOffersToFinishThePackage)
{
    const int saldo = criaSaldo(empresa, 5);
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1), false, saldo);
    // 90 steps here and 10 in the new meeting make exactly 100, the sum that brings up the offer
    // to finish.
    criaEncontro(pacote, {.num = 1, .passos = 90, .efetivado = true});
    MensagemScript script;
    abre();
    abreDetalhes(pacote);
    clicaAba(2);
    // Fills in the meeting and effects it from inside the modal loop. Setting the fields directly
    // skips the typing, but the button still runs the form's own procedure with its question.
    noFormularioDeEncontro([](TfrmDesenvolvimentoEquipesEncontros& f) {
        f.cdsEncontro2.setValue(QStringLiteral("Passos"), 10);
        f.cdsEncontro2.setValue(QStringLiteral("Tema"), QStringLiteral("Fechamento"));
        f.cdsEncontro2.setValue(QStringLiteral("HoraInicio"), QTime(9, 0));
        f.cdsEncontro2.setValue(QStringLiteral("HoraFim"), QTime(10, 0));
        QTest::mouseClick(f.btnEfetivar, Qt::LeftButton);
    });
    // Answers are used in the order they are queued, so these two must follow the order of the
    // questions: first effecting the meeting, then finishing the package.
    script.responde(true); // "Deseja realmente efetivar o encontro?"
    script.responde(true); // "O desenvolvimento acaba de atingir 100 passos. ..."
    clica("spdInserirEncontro");
    QStringList textos;
    for (const auto& m : script.mostradas())
        textos << m.texto;
    EXPECT_TRUE(textos.contains(QStringLiteral("Procedimento realizado com sucesso.")));
    EXPECT_EQ(textos.last(), QStringLiteral("O desenvolvimento acaba de atingir 100 passos. Gostaria de finalizar o pacote?"));
    EXPECT_EQ(conta(QStringLiteral("select EncontroFinalizado from GestaoEncontro where GestaoEncontroID = :p"), {{"p", pacote}}), 1);
    // The balance goes from 5 to 4 for the meeting effected through the form. The first one was
    // created as already effected and took nothing from it.
    EXPECT_EQ(conta(QStringLiteral("select Saldo from EmpresaProdutoSaldo where EmpresaProdutoSaldoID = :s"), {{"s", saldo}}), 4);
    EXPECT_EQ(form->cdsEncontros.recordCount(), 2);
}

TEST_F(PacotesForm, OnlyTheLastMeetingIsDeletedGivingBackItsProduct)
{
    const int saldo = criaSaldo(empresa, 5);
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1), false, saldo);
    criaEncontro(pacote, {.num = 1, .passos = 10, .efetivado = true});
    criaEncontro(pacote, {.num = 2, .passos = 10, .efetivado = true});
    const int terceiro = criaEncontro(pacote, {.num = 3, .passos = 10, .efetivado = false});
    criaTarefa(terceiro, QStringLiteral("Tarefa"), false);
    MensagemScript script;
    abre();
    abreDetalhes(pacote);
    clicaAba(2);
    // Effected through the hosted function, so that it has its order row.
    db().execute(QStringLiteral("update GestaoEncontroEncontro set Efetivado = 0 where GestaoEncontroEncontroID = :e"), {{"e", terceiro}});
    // Takes one unit from the balance, 5 to 4, which the ASSERT confirms. Without that starting
    // point the return to 5 at the end would prove nothing.
    hosted::EfetivaEncontro(db(), empresa, usuario, terceiro);
    ASSERT_EQ(conta(QStringLiteral("select Saldo from EmpresaProdutoSaldo")), 4);

    // moveTo() counts from 1, unlike the rows read in titulos(): 2 is the second of the three
    // meetings.
    form->cdsEncontros.moveTo(2);
    // No Yes is queued, yet the refusal is the last message: the check for a later meeting does
    // not depend on a confirmed question, unlike the deletion of a package.
    clica("spdExcluirEncontro");
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível excluir, poís já existe um encontro após o encontro selecionado."));
    form->cdsEncontros.moveTo(3);
    clica("spdExcluirEncontro"); // No
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroEncontro")), 3);
    script.responde(true);
    clica("spdExcluirEncontro");
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroEncontro")), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroEncontroTarefa")), 0);
    // Deleting the effected meeting undoes its effects: the unit goes back, 4 to 5, and the order
    // row is removed together with the task.
    EXPECT_EQ(conta(QStringLiteral("select Saldo from EmpresaProdutoSaldo")), 5);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from EmpresaPlanoPedido")), 0);
    EXPECT_EQ(form->cdsEncontros.recordCount(), 2);
}

TEST_F(PacotesForm, ARefusedSaveOnClosingKeepsTheFormAndTheEdit)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    MensagemScript script;
    abre();
    abreDetalhes(pacote);
    form->edtTitulo->clear();
    // A single space counts as a blank title. It is typed, so the record enters edit as it would
    // for a user, and the ASSERT below makes sure of that before closing is tried.
    QTest::keyClicks(form->edtTitulo, QStringLiteral(" "));
    ASSERT_TRUE(form->cdsGestaoEncontro.isEditing());
    // This answers the question whether to save. Nothing is queued for the one that follows the
    // refusal, so it gets No and the form stays open.
    script.responde(true); // save
    clica("spdFechar");
    EXPECT_TRUE(form->isVisible());
    // The refusal, then whether to drop the record and close; the default "Não" stays.
    ASSERT_GE(script.mostradas().size(), 2);
    EXPECT_EQ(script.mostradas().at(script.mostradas().size() - 2).texto,
              QStringLiteral("É preciso informar um titulo para o encontro."));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O registro em edição tem valores inválidos. Descartar o registro e fechar?"));
    EXPECT_TRUE(form->cdsGestaoEncontro.isEditing());
    // Esc with No discards the edit and closes.
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(valor(QStringLiteral("select Titulo from GestaoEncontro where GestaoEncontroID = :p"), {{"p", pacote}}).toString(),
              QStringLiteral("Vendas"));
}

TEST_F(PacotesForm, BelowLevelThreeTheParticipantButtonsHideAndLevelOneOnlyReads)
{
    const int pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    const int item = conta(QStringLiteral("select ItemID from Item where FormularioPai = 'frmDesenvolvimentoEquipesAdmin'"));
    // The access rows below refer to this item. Without it they would grant nothing, and the
    // levels could not be told apart.
    ASSERT_GT(item, 0);
    for (int nivel : {1, 2, 3}) {
        const int grupo = int(db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                                     {{"EmpresaID", empresa}, {"Grupo", QStringLiteral("Nível %1").arg(nivel)}}));
        db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, :n)"),
                     {{"g", grupo}, {"i", item}, {"n", nivel}});
        // Set before abre(), so the form is built anew under the group of this level.
        dm->GrupoAcessoID = grupo;
        MensagemScript script;
        abre();
        abreDetalhes(pacote);
        // isVisible() is also false for widgets on a page that is not shown, so the details must
        // be open before this check. Levels 1 and 2 hide the four buttons and level 3 shows them.
        for (QPushButton* b : {form->btnAdicionarColaborador, form->btnAdicionarTodos, form->btnRemoverIntegrante, form->btnRemoverTodos})
            EXPECT_EQ(b->isVisible(), nivel >= 3) << nivel << " " << b->objectName().toStdString();
        // Level 2 lies in between: it may edit the package and its indicators but not the
        // participants. Level 1 cannot edit either dataset.
        EXPECT_EQ(form->cdsGestaoEncontro.readOnly(), nivel == 1) << nivel;
        EXPECT_EQ(form->cdsIndicador.readOnly(), nivel == 1) << nivel;
        EXPECT_TRUE(form->actNovo->isVisible()) << nivel;
    }
}
