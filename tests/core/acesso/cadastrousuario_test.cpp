// The user form: the save checks in their order, the e-mail unique across companies in any
// letter case, passwords kept only as hashes, the delete guards, the two changes of an
// existing user, the filters and the session's own group.
#include "support/AcessoLogin.h"
#include "support/Colaboradores.h"

#include "core/Utils.h"
#include "core/acesso/ufrmCadastroUsuario.h"
#include "core/acesso/uSenha.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// The tests drive the shown form by its actions, typed keys and combos, and judge it by the
// scripted message boxes, the rows read back by SQL and the session fields on dm. SetUp seeds two
// companies and sets the session to eu and grupo before a form exists. A test then opens the form
// with abre(), moves cdsUsuarios to a user or fills a new one with preenche(), triggers an action
// and reads the outcome. Rows the form must show go in before abre(), and a reply is queued before
// the action that asks for it.
const QString kImpossivel = QStringLiteral("Impossível criar usuario de acesso.\r\r");

// Four users exist at the start of each test: ana (logged in) and bruno are active, carla is
// inactive, and the twin company has one. The save checks count on that number, so a user added to
// SetUp changes the expected count there. Every seeded password is Antiga-123.
class CadastroUsuario : public kvtest::ColaboradoresTest {
protected:
    void SetUp() override
    {
        // The base runs first, since the company keys and the people used below are not set in
        // this class.
        ColaboradoresTest::SetUp();
        grupo = criaGrupo(empresa, QStringLiteral("Gestores"));
        outroGrupo = criaGrupo(empresa, QStringLiteral("Consulta"));
        grupoGemea = criaGrupo(gemea, QStringLiteral("Gêmeos"));
        eu = criaUsuario(empresa, grupo, pessoas.ana, QStringLiteral("ana@kavelta.com.br"), true);
        // Carla is both inactive and dismissed. The filter test needs the first, and the edit of a
        // dismissed person's user needs the second.
        inativo = criaUsuario(empresa, grupo, pessoas.carla, QStringLiteral("carla@kavelta.com.br"), false);
        bruno = criaUsuario(empresa, outroGrupo, pessoas.bruno, QStringLiteral("bruno@kavelta.com.br"), true);
        // Stored with capitals on purpose. The save and the e-mail change are tried with this
        // address in other letters, so a check that lowers only the typed side would miss the row.
        criaUsuario(gemea, grupoGemea, pessoasGemea.ana, QStringLiteral("Ocupado@Gemea.com.br"), true);
        // The session must be set before a form opens: the delete guard compares against this
        // user, and the access level is looked up for this group.
        dm->UsuarioID = eu;
        dm->GrupoAcessoID = grupo;
    }

    // Writes the row directly and returns its new key. The group gets no GrupoAcessoItem rows
    // here; the test of the consulting level adds its own.
    int criaGrupo(int e, const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                          {{"EmpresaID", e}, {"Grupo", nome}}));
    }

    int criaUsuario(int e, int g, int pessoa, const QString& email, bool ativo)
    {
        return int(db().insertReturningId(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
                                          {{"EmpresaID", e}, {"GrupoAcessoID", g}, {"ColaboradorID", pessoa},
                                           {"Nome", email.section(QLatin1Char('@'), 0, 0)}, {"Email", email},
                                           {"Senha", CriptografaSenha(QStringLiteral("Antiga-123"))},
                                           {"Ativo", ativo ? 1 : 0}, {"CriadoEm", QDate(2024, 1, 2)}}));
    }

    // The form shown, as the main window shows it.
    std::unique_ptr<TfrmCadastroUsuario> abre()
    {
        // The caller owns the form, so it is destroyed at the end of the test or of the loop pass
        // that opened it.
        auto f = std::make_unique<TfrmCadastroUsuario>();
        f->show();
        // Lets the events queued by show() run, so that a test does not click on or read a form
        // still being laid out.
        QApplication::processEvents();
        return f;
    }

    // Picks the entry by the key kept as its item data, not by its text. It returns void because
    // ASSERT_GE needs that; a missing key ends only this helper, and the calling test goes on with
    // its failure recorded.
    static void escolhe(QComboBox* combo, int chave)
    {
        const int i = combo->findData(chave);
        ASSERT_GE(i, 0) << chave;
        combo->setCurrentIndex(i);
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the signal is sent by hand to reach what the form does on a real choice.
        emit combo->activated(i);
    }

    // Gives the addresses in the order of the dataset. The callers that compare whole lists
    // therefore check the sorting too, not just which users are present.
    static QStringList emails(TfrmCadastroUsuario& f)
    {
        QStringList r;
        for (int i = 0; i < f.cdsUsuarios.recordCount(); ++i)
            r << f.cdsUsuarios.value(i, f.cdsUsuarios.fieldIndex(QStringLiteral("Email"))).toString();
        return r;
    }

    // "&Novo", then what the administrator types and chooses; 0 leaves a choice empty.
    static void preenche(TfrmCadastroUsuario& f, const QString& email, const QString& senha, int pessoa, int g)
    {
        // The insert has to be open before anything is typed, so that the keys land in a new
        // record and not on the user currently selected.
        f.actNovo->trigger();
        kvtest::digitaTeclas(f.edtEmail, email);
        kvtest::digitaTeclas(f.edtSenha, senha);
        if (pessoa)
            escolhe(f.dblkColaborador, pessoa);
        if (g)
            escolhe(f.dblkGrupoAcesso, g);
    }

    // The address picks the row, so after a save the callers pass the trimmed, lower-case form
    // they expect to be stored. The column name is joined into the text because SQL cannot bind
    // one as a parameter.
    QVariant noBanco(const QString& coluna, const QString& email)
    {
        // Column names come from the tests themselves.
        return db().scalar(QStringLiteral("select ") + coluna + QStringLiteral(" from Usuario where Email = :e"), {{"e", email}});
    }

    // Keys filled by SetUp. Zero is free to mean "nothing chosen" in preenche().
    int grupo = 0, outroGrupo = 0, grupoGemea = 0;
    int eu = 0, inativo = 0, bruno = 0;
};

// The form opens on the active users. The cases begin with the inactive ones and come back to the
// active ones last, so every click has to change the list: first carla alone, then all three, then
// ana and bruno. The twin company's user is in none of the lists.
TEST_F(CadastroUsuario, ListsOnlyTheCompanysUsersByTheChosenFilter)
{
    MensagemScript script;
    auto f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Usuário"));
    EXPECT_EQ(f->pgcUsuarios->currentWidget(), f->tabUsuarios);
    EXPECT_EQ(emails(*f), (QStringList{QStringLiteral("ana@kavelta.com.br"), QStringLiteral("bruno@kavelta.com.br")}));
    const struct {
        const char* botao;
        QStringList esperado;
    } casos[] = {
        {"rdnInativos", {QStringLiteral("carla@kavelta.com.br")}},
        {"rdnTodos", {QStringLiteral("ana@kavelta.com.br"), QStringLiteral("bruno@kavelta.com.br"), QStringLiteral("carla@kavelta.com.br")}},
        {"rdnAtivos", {QStringLiteral("ana@kavelta.com.br"), QStringLiteral("bruno@kavelta.com.br")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        // The button is found by its object name, so a rename in the form shows up here when the
        // test runs, not when it is compiled.
        QTest::mouseClick(f->findChild<QRadioButton*>(QString::fromLatin1(c.botao)), Qt::LeftButton);
        EXPECT_EQ(emails(*f), c.esperado);
        // A change of filter must leave the user on the list page.
        EXPECT_EQ(f->pgcUsuarios->currentWidget(), f->tabUsuarios);
    }
    // The other company's groups and people are not offered either.
    EXPECT_LT(f->dblkGrupoAcesso->findData(grupoGemea), 0);
    // findData() gives -1 for a key the combo does not have. The check on the company's own ana
    // shows that the combo is filled and that the twin's person is not merely absent from an empty
    // one.
    EXPECT_LT(f->dblkColaborador->findData(pessoasGemea.ana), 0);
    EXPECT_GE(f->dblkColaborador->findData(pessoas.ana), 0);
    EXPECT_TRUE(script.vazio());
}

// The accepted path of the save, from typed text to stored row. Blanks and capitals are put into
// the input on purpose, to show what the form cleans up and what it keeps.
TEST_F(CadastroUsuario, ANewUserIsSavedWithTheHashOfItsPasswordAndThePersonsName)
{
    MensagemScript script;
    auto f = abre();
    preenche(*f, QStringLiteral("  Nova.Pessoa@Kavelta.com.br "), QStringLiteral(" Senha Nova "), pessoas.bruno, outroGrupo);
    EXPECT_EQ(f->pgcUsuarios->currentWidget(), f->tabDetalhes);
    // A record not yet saved has no password to replace, so the change action is off; the first
    // password comes from edtSenha.
    EXPECT_FALSE(f->actTrocaSenha->isEnabled());
    EXPECT_TRUE(f->chkAtivo->isChecked());
    f->actSalvar->trigger();
    // The text after the macro is evaluated only on a failure, and then there is a message for
    // ultima() to return.
    ASSERT_TRUE(script.vazio()) << script.ultima().texto.toStdString();

    const QString email = QStringLiteral("nova.pessoa@kavelta.com.br");
    // The name is taken from the chosen person. Nothing typed in the form contains it, and the
    // address would have given "nova.pessoa".
    EXPECT_EQ(noBanco(QStringLiteral("Nome"), email).toString(), QStringLiteral("Bruno Recontratado"));
    EXPECT_EQ(noBanco(QStringLiteral("EmpresaID"), email).toInt(), empresa);
    EXPECT_EQ(noBanco(QStringLiteral("GrupoAcessoID"), email).toInt(), outroGrupo);
    EXPECT_EQ(noBanco(QStringLiteral("Ativo"), email).toInt(), 1);
    // The creation date follows the pinned clock, so the result does not depend on the day the
    // tests run.
    EXPECT_EQ(platform::db::Database::toDate(noBanco(QStringLiteral("CriadoEm"), email)), pinnedNow().date());
    const QString hash = noBanco(QStringLiteral("Senha"), email).toString();
    // An Argon2id string carries its own salt, so hashing the same password again gives other
    // text. The stored value can therefore be checked only through ConfereSenha(), never by
    // comparing two hashes.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("Senha Nova"), hash));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("senha nova"), hash)); // letter case kept

    // Back on the list, on the saved user; the form never holds a hash.
    EXPECT_EQ(f->pgcUsuarios->currentWidget(), f->tabUsuarios);
    EXPECT_EQ(f->cdsUsuarios.value(QStringLiteral("Email")).toString(), email);
    for (int i = 0; i < f->cdsUsuarios.recordCount(); ++i)
        EXPECT_TRUE(f->cdsUsuarios.value(i, f->cdsUsuarios.fieldIndex(QStringLiteral("Senha"))).isNull());
    // Once saved, the address cannot be typed over in the edit; the tests change it through
    // actTrocaEmail.
    EXPECT_TRUE(f->edtEmail->isReadOnly());
    EXPECT_TRUE(f->edtSenha->text().isEmpty());
}

// Most rows leave later fields wrong as well, so the message shows which check ran first. The
// short password row has "x" as its address, which is no valid e-mail, yet the password is
// refused: the length is checked before the form of the address. A change in the order of the
// checks breaks these rows even when each check still works.
TEST_F(CadastroUsuario, EachSaveCheckRefusesWithItsMessageInTheirOrder)
{
    // pessoa is a position in pessoasPorCaso and grupo a yes or no, not keys. A null foco means
    // that the focus is not checked. In the look-alike row the first letter of the address is not
    // the Latin a, and the address must be refused as invalid although it reads like a known one.
    const struct {
        const char* caso;
        QString email, senha;
        int pessoa, grupo;
        QString mensagem;
        const char* foco;
    } casos[] = {
        {"no e-mail", "", "", 0, 0, kImpossivel + "É preciso informar um Email.", "edtEmail"},
        {"no password", "x", "", 0, 0, kImpossivel + "É preciso informar uma Senha.", "edtSenha"},
        {"short password", "x", "abcd", 0, 0, MensagemSenhaCurta(), "edtSenha"},
        {"invalid e-mail", "sem-arroba", "abcde", 0, 0, kImpossivel + "É preciso informar um Email Válido.", "edtEmail"},
        {"look-alike letters", "аna@kavelta.com.br", "abcde", 0, 0, kImpossivel + "É preciso informar um Email Válido.", "edtEmail"},
        {"no person", "nova@kavelta.com.br", "abcde", 0, 0, kImpossivel + "É preciso selecionar um Colaborador.", "dblkColaborador"},
        {"no group", "nova@kavelta.com.br", "abcde", 1, 0, kImpossivel + "É preciso selecionar um Grupo de Acesso.", "dblkGrupoAcesso"},
        {"e-mail of another company in other letters", "ocupado@GEMEA.com.br", "abcde", 1, 1,
         kImpossivel + "O Email Informado já está sendo utilizado por outro Usuário.", "edtEmail"},
        {"dismissed person", "nova@kavelta.com.br", "abcde", 2, 1, kImpossivel + "O Colaborador selecionado está demitido.", nullptr},
        {"candidate", "nova@kavelta.com.br", "abcde", 3, 1, kImpossivel + "O Colaborador selecionado está demitido.", nullptr},
        {"open period without admission", "nova@kavelta.com.br", "abcde", 4, 1,
         kImpossivel + "O Colaborador selecionado está demitido.", nullptr},
    };
    // Position 1 is an employed person. Positions 2 to 4 are the dismissed one, the candidate and
    // the one with an open period but no admission, and all three get the same message: only a
    // current admission counts.
    const int pessoasPorCaso[] = {0, pessoas.bruno, pessoas.carla, pessoas.eva, pessoas.daniel};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new script and a new form for each case, so that the number of messages and the state
        // of the record belong to this case alone.
        MensagemScript script;
        auto f = abre();
        preenche(*f, c.email, c.senha, pessoasPorCaso[c.pessoa], c.grupo ? grupo : 0);
        f->actSalvar->trigger();
        // Exactly one message: the first check that fails ends the save, and later faults are not
        // reported with it.
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto, c.mensagem);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(script.ultima().icone, Icone::Informacao);
        // focusWidget() is null when nothing in the form has the focus. The empty name then makes
        // the comparison fail instead of crashing the test.
        if (c.foco) {
            EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
        }
        // The record stays as typed, nothing is written.
        EXPECT_EQ(f->cdsUsuarios.state(), platform::db::DataSet::State::Insert);
        // The four users seeded by SetUp, counted over both companies.
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Usuario")).toInt(), 4);
        // Ends the open insert before the form is destroyed at the end of the pass.
        f->actCancelar->trigger();
    }
}

// The counterpart of the dismissed person's refusal above: that check holds for a new user only.
// Otherwise no setting of a user could be changed once the person had left.
TEST_F(CadastroUsuario, AnExistingUserOfADismissedPersonCanStillBeEdited)
{
    MensagemScript script;
    auto f = abre();
    // The list opens on active users only, and carla is inactive, so locate() would not find her
    // without this click.
    QTest::mouseClick(f->findChild<QRadioButton*>(QStringLiteral("rdnTodos")), Qt::LeftButton);
    ASSERT_TRUE(f->cdsUsuarios.locate(QStringLiteral("UsuarioID"), inativo));
    // The check box is on the details page, which has to be in front before a simulated click can
    // reach it.
    f->pgcUsuarios->setCurrentWidget(f->tabDetalhes);
    // A click and not setChecked(), because only a click also emits the signal clicked() that a
    // user's action would.
    QTest::mouseClick(f->chkDiretor, Qt::LeftButton);
    f->actSalvar->trigger();
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    EXPECT_EQ(noBanco(QStringLiteral("Diretor"), QStringLiteral("carla@kavelta.com.br")).toInt(), 1);
    // Its password was not touched.
    EXPECT_TRUE(ConfereSenha(QStringLiteral("Antiga-123"), noBanco(QStringLiteral("Senha"), QStringLiteral("carla@kavelta.com.br")).toString()));
}

TEST_F(CadastroUsuario, ChangingTheGroupOfTheLoggedUserChangesTheSessionAtOnce)
{
    MensagemScript script;
    auto f = abre();
    ASSERT_TRUE(f->cdsUsuarios.locate(QStringLiteral("UsuarioID"), bruno));
    escolhe(f->dblkGrupoAcesso, grupo);
    f->actSalvar->trigger();
    EXPECT_EQ(dm->GrupoAcessoID, grupo); // another user's change leaves the session alone

    ASSERT_TRUE(f->cdsUsuarios.locate(QStringLiteral("UsuarioID"), eu));
    // The logged user moves from grupo to outroGrupo, so the old and the new value of the session
    // differ and the change can be seen.
    escolhe(f->dblkGrupoAcesso, outroGrupo);
    f->actSalvar->trigger();
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    // The session follows the save without a new login, and the row read next must agree with it.
    EXPECT_EQ(dm->GrupoAcessoID, outroGrupo);
    EXPECT_EQ(db().scalar(QStringLiteral("select GrupoAcessoID from Usuario where UsuarioID = :u"), {{"u", eu}}).toInt(), outroGrupo);
}

// The password change asks for the text in a box, trims it, and only then checks and hashes it.
// The refusals run first on the same form and the same user, so each also shows that the one
// before left the action usable.
TEST_F(CadastroUsuario, TrocarSenhaKeepsTheTrimmedPasswordAsItsHash)
{
    auto f = abre();
    ASSERT_TRUE(f->cdsUsuarios.locate(QStringLiteral("UsuarioID"), bruno));
    // The page is changed by a click on its tab, as a user does it. The tab is given by its
    // position, 1, and the assertion after it makes sure that this is still the details page.
    QTest::mouseClick(f->pgcUsuarios->tabBar(), Qt::LeftButton, {},
                      f->pgcUsuarios->tabBar()->tabRect(1).center());
    ASSERT_EQ(f->pgcUsuarios->currentWidget(), f->tabDetalhes);
    ASSERT_TRUE(f->actTrocaSenha->isEnabled());
    // Reads the table anew at each call. The form's own dataset is of no use here, as its Senha
    // column stays null.
    const auto senhaDoBruno = [this] {
        return db().scalar(QStringLiteral("select Senha from Usuario where UsuarioID = :u"), {{"u", bruno}}).toString();
    };
    // The length counts after trimming: " abcd " has six characters as typed but four as checked,
    // and is too short, while the save test gets past this check with the five of "abcde". The
    // long case is built from TamanhoMaximoSenha, one above the limit, so it follows a change of
    // the constant.
    const struct {
        const char* caso;
        QString resposta;
        QString mensagem;
    } recusas[] = {
        {"blanks only", "   ", "A senha não foi alterada pois foi informado uma senha vazia."},
        {"too short", " abcd ", MensagemSenhaCurta()},
        {"too long", QString(TamanhoMaximoSenha + 1, QLatin1Char('a')), MensagemSenhaLonga()},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.caso);
        MensagemScript script;
        // The action asks, checks and reports before trigger() returns, so the answer has to be
        // waiting beforehand.
        script.respondeTexto(r.resposta);
        f->actTrocaSenha->trigger();
        ASSERT_EQ(script.mostradas().size(), 2); // the question, then the refusal
        EXPECT_EQ(script.mostradas().first().titulo, QStringLiteral("Trocar Senha"));
        EXPECT_EQ(script.mostradas().first().texto, QStringLiteral("Digite a nova senha:"));
        EXPECT_EQ(script.ultima().texto, r.mensagem);
        // The old password still opens the account, which shows that the refusal came before any
        // write.
        EXPECT_TRUE(ConfereSenha(QStringLiteral("Antiga-123"), senhaDoBruno()));
    }
    MensagemScript script;
    // Kept as "Nova Senha!", without the outer blanks and with the inner one.
    script.respondeTexto(QStringLiteral("  Nova Senha!  "));
    f->actTrocaSenha->trigger();
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Senha Alterada com Sucesso!"));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("Nova Senha!"), senhaDoBruno()));
    EXPECT_FALSE(ConfereSenha(QStringLiteral("Antiga-123"), senhaDoBruno()));
    // A successful change closes the details: the action goes off and the list comes back to the
    // front.
    EXPECT_FALSE(f->actTrocaSenha->isEnabled());
    EXPECT_EQ(f->pgcUsuarios->currentWidget(), f->tabUsuarios);
}

// The e-mail change has its own box and saves by itself, without actSalvar. It must apply the
// rules of a new user's address: trimmed, lower case, valid and not used in either company.
TEST_F(CadastroUsuario, TrocarEmailRefusesALoginInUseAndSavesANewOne)
{
    auto f = abre();
    ASSERT_TRUE(f->cdsUsuarios.locate(QStringLiteral("UsuarioID"), bruno));
    // The sentence for an address in use comes bare here, while the save puts kImpossivel before
    // it. The invalid address keeps that prefix in both places.
    const struct {
        const char* caso;
        QString resposta;
        QString mensagem;
    } recusas[] = {
        {"empty", "  ", "O E-mail não foi alterada pois foi informado um E-mail vazio."},
        {"in use in another company", "OCUPADO@gemea.com.br", "O Email Informado já está sendo utilizado por outro Usuário."},
        {"invalid", "bruno-sem-dominio", kImpossivel + "É preciso informar um Email Válido."},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.caso);
        MensagemScript script;
        script.respondeTexto(r.resposta);
        f->actTrocaEmail->trigger();
        ASSERT_EQ(script.mostradas().size(), 2);
        EXPECT_EQ(script.mostradas().first().titulo, QStringLiteral("Trocar E-mail"));
        EXPECT_EQ(script.mostradas().first().texto, QStringLiteral("Informe o novo E-mail:"));
        EXPECT_EQ(script.ultima().texto, r.mensagem);
        // A refusal must not leave the record in edit, or the rejected address could go out with
        // the next save.
        EXPECT_FALSE(f->cdsUsuarios.isEditing());
        EXPECT_EQ(db().scalar(QStringLiteral("select Email from Usuario where UsuarioID = :u"), {{"u", bruno}}).toString(),
                  QStringLiteral("bruno@kavelta.com.br"));
    }
    MensagemScript script;
    script.respondeTexto(QStringLiteral(" Bruno.Lima@Kavelta.com.br "));
    f->actTrocaEmail->trigger();
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("E-mail Alterado com Sucesso!"));
    EXPECT_EQ(db().scalar(QStringLiteral("select Email from Usuario where UsuarioID = :u"), {{"u", bruno}}).toString(),
              QStringLiteral("bruno.lima@kavelta.com.br"));
    EXPECT_FALSE(f->actTrocaEmail->isEnabled());
}

// Each guard is tripped alone, by a fresh user with a single mark. After that come the guard of
// the logged user, the question answered with No, and the deletion itself.
TEST_F(CadastroUsuario, DeleteGuardsRefuseInTheirOrderAndADeletionTakesTheAccessLog)
{
    // The common ending of every refusal in this test, the logged user's included.
    const QString rodape = QStringLiteral(
        "\r\rCaso necessário é possível desativar esse usuário.\r\rEm caso de dúvidas entre em contato com o GrupoVelmo.");
    // marca receives the key of the user just created and writes the one row that ties him to past
    // work, so no other guard can be the cause of the message.
    const struct {
        const char* caso;
        std::function<void(int)> marca;
        QString mensagem;
    } casos[] = {
        {"validated an ideal profile",
         [this](int u) {
             db().execute(QStringLiteral("insert into AreaAtividadePerfilIdeal (EmpresaID, UsuarioIDValidado) values (:e, :u)"),
                          {{"e", empresa}, {"u", u}});
         },
         "Impossível excluir o Usuário, pois o mesmo já validou um mapeamento de perfil ideal." + rodape},
        {"rejected a person",
         [this](int u) {
             db().execute(QStringLiteral("update Colaborador set UsuarioID = :u where ColaboradorID = :c"), {{"u", u}, {"c", pessoas.fabio}});
         },
         "Impossível excluir o Usuário, pois o mesmo já recusou um colaborador." + rodape},
        {"effected a product",
         [this](int u) {
             db().execute(QStringLiteral("insert into EmpresaPlanoPedido (EmpresaID, UsuarioIDEfetivado) values (:e, :u)"),
                          {{"e", empresa}, {"u", u}});
         },
         "Impossível excluir o Usuário, pois o mesmo já efetivou o uso de um produto na empresa." + rodape},
        {"requested a product",
         [this](int u) {
             db().execute(QStringLiteral("insert into EmpresaPlanoPedido (EmpresaID, UsuarioIDSolicitado) values (:e, :u)"),
                          {{"e", empresa}, {"u", u}});
         },
         "Impossível excluir o Usuario, pois o mesmo já solicitou o uso de um produto na empresa." + rodape},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A user other than the logged one, so the session's own guard stays out of these cases.
        // The address is the same in each pass, which is why the row is deleted at the end of it.
        const int u = criaUsuario(empresa, grupo, pessoas.bruno, QStringLiteral("guarda@kavelta.com.br"), true);
        c.marca(u);
        MensagemScript script;
        auto f = abre();
        ASSERT_TRUE(f->cdsUsuarios.locate(QStringLiteral("UsuarioID"), u));
        f->actExcluir->trigger();
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto, c.mensagem);
        // The row is looked for in the table and not in the form, where a deletion could still be
        // pending.
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Usuario where UsuarioID = :u"), {{"u", u}}).toInt(), 1);
        // Free the e-mail and the marks for the next case.
        db().execute(QStringLiteral("delete from AreaAtividadePerfilIdeal"));
        db().execute(QStringLiteral("delete from EmpresaPlanoPedido"));
        // Clears the mark of every person, and does so before the user it names is deleted.
        db().execute(QStringLiteral("update Colaborador set UsuarioID = null"));
        db().execute(QStringLiteral("delete from Usuario where UsuarioID = :u"), {{"u", u}});
    }

    // The logged user, then a user with an access log: asked, and deleted with the log.
    db().execute(QStringLiteral("insert into LogAcesso (EmpresaID, UsuarioID, VersaoUpdate) values (:e, :u, 1)"),
                 {{"e", empresa}, {"u", bruno}});
    MensagemScript script;
    auto f = abre();
    ASSERT_TRUE(f->cdsUsuarios.locate(QStringLiteral("UsuarioID"), eu));
    f->actExcluir->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível excluir o Usuário selecionado, pois encontra-se logado "
                                                    "no sistema atualmente.")
                                         + rodape);
    ASSERT_TRUE(f->cdsUsuarios.locate(QStringLiteral("UsuarioID"), bruno));
    // Drops the earlier refusal so that the count starts again at one. No reply is queued, and the
    // question then counts as answered with No.
    script.limpa();
    f->actExcluir->trigger(); // answered No
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir este registro?"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Usuario where UsuarioID = :u"), {{"u", bruno}}).toInt(), 1);
    // From here on the question is answered with Yes, and the same action goes through.
    script.responde(true);
    f->actExcluir->trigger();
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Usuario where UsuarioID = :u"), {{"u", bruno}}).toInt(), 0);
    // The log rows refer to the user, so they have to be deleted before him or the database would
    // refuse.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from LogAcesso where UsuarioID = :u"), {{"u", bruno}}).toInt(), 0);
    EXPECT_FALSE(emails(*f).contains(QStringLiteral("bruno@kavelta.com.br")));
}

// The other outcome of a confirmed deletion: the guards pass and the user says Yes, but the
// database says no. Table, log and list must all end as they began.
TEST_F(CadastroUsuario, ARefusedDeletionLeavesTheAccessLogAndTheUser)
{
    // A table written outside the program points at the user: the database refuses.
    db().execute(QStringLiteral("insert into LogAcesso (EmpresaID, UsuarioID, VersaoUpdate) values (:e, :u, 1)"),
                 {{"e", empresa}, {"u", bruno}});
    // The dialect turns {{KEY}} into its own form of a key column. The REFERENCES clause is what
    // makes the database refuse, since no guard of the form knows this table.
    db().execute(db().dialect().expand(QStringLiteral(
        "create table TesteReferencia (TesteReferenciaID {{KEY}}, UsuarioID INTEGER REFERENCES Usuario (UsuarioID))")));
    db().execute(QStringLiteral("insert into TesteReferencia (UsuarioID) values (:u)"), {{"u", bruno}});
    MensagemScript script;
    script.responde(true);
    auto f = abre();
    ASSERT_TRUE(f->cdsUsuarios.locate(QStringLiteral("UsuarioID"), bruno));
    f->actExcluir->trigger();
    // The question, then the database's refusal shown as a message.
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Usuario where UsuarioID = :u"), {{"u", bruno}}).toInt(), 1);
    // The log goes before the user, so it can still be here only if both deletions are undone
    // together.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from LogAcesso where UsuarioID = :u"), {{"u", bruno}}).toInt(), 1);
    EXPECT_TRUE(emails(*f).contains(QStringLiteral("bruno@kavelta.com.br")));
    // The removed row is back in the list and no longer waits to be deleted; otherwise the next
    // save would try the same deletion again.
    EXPECT_FALSE(f->cdsUsuarios.hasPendingChanges());
}

TEST_F(CadastroUsuario, AtConsultaLevelNothingCanBeChanged)
{
    // The level belongs to the item of the form itself. The assertion stops the test if there is
    // none, as the insert below would otherwise carry a null key.
    const QVariant item = db().scalar(QStringLiteral("select ItemID from Item where FormularioPai = 'frmCadastroUsuario' and CampoLogico = 0"));
    ASSERT_TRUE(item.isValid());
    // Level 1 for the logged user's group, written before the form opens so that the form finds
    // it.
    db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) values (:g, :i, 1)"),
                 {{"g", grupo}, {"i", item}});
    MensagemScript script;
    auto f = abre();
    // Both properties are checked, since a hidden action and a disabled one are set apart in Qt:
    // one governs what is shown, the other what can be triggered.
    for (QAction* a : {f->actNovo, f->actSalvar, f->actCancelar, f->actExcluir, f->actTrocaSenha, f->actTrocaEmail}) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_FALSE(a->isVisible());
        EXPECT_FALSE(a->isEnabled());
    }
    EXPECT_TRUE(f->actFechar->isVisible());
    // The dataset is locked as well, because typing in an edit or choosing in a combo passes
    // through none of the actions above.
    EXPECT_TRUE(f->cdsUsuarios.readOnly());
}

} // namespace
