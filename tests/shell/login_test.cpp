// Login window: credentials, session, access log, remembered e-mail, keys, fresh
// installation and the hand-off of a self-registered login.
#include "support/AcessoLogin.h"

#include "shell/ufrmLogin.h"

#include "core/UtilsRelatorio.h"
#include "core/atualizacao/uAtualizacao.h"
#include "support/Ambiente.h"
#include "platform/sys/Clock.h"
#include "shell/ufrmEmpresaSolicitarAcesso.h"
#include "shell/ufrmPrincipal.h"
#include "platform/ui/Mensagem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {
// Near misses are made from this value: "segredo-123" differs in one letter's case and
// "Segredo-12" lacks the last digit, so a comparison that ignores case or the tail would let them
// in.
const QString kSenha = QStringLiteral("Segredo-123");
const QString kInvalido = QStringLiteral("Usuário ou senha inválido");

// Types into the edits as a user does and presses Enter in the password.
void entra(TfrmLogin& login, const QString& email, const QString& senha)
{
    // Both fields are emptied first because some tests call this repeatedly on one window; without
    // it the new text would be added to what the last attempt left.
    login.edtEmail()->clear();
    login.edtSenha()->clear();
    kvtest::digitaTeclas(login.edtEmail(), email);
    // Enter here must only move on. If it confirmed, the login would be tried with an empty
    // password and one attempt would show an extra message box.
    QTest::keyClick(login.edtEmail(), Qt::Key_Return);
    kvtest::digitaTeclas(login.edtSenha(), senha);
    // This Enter submits. Boxes raised by the attempt are answered by the caller's MensagemScript,
    // which has to exist already, so on return the caller can read result() and the messages
    // directly.
    QTest::keyClick(login.edtSenha(), Qt::Key_Return);
}

}

class Login : public kvtest::AcessoLoginTest {
protected:
    // Builds two companies with one user each, so that a test can show that nothing of the other
    // company leaks into a login.
    void SetUp() override
    {
        AcessoLoginTest::SetUp();
        // The order matters: the group takes the company's id and the user takes both.
        empresa = criaEmpresa(QStringLiteral("Horizonte"));
        outraEmpresa = criaEmpresa(QStringLiteral("Outra"));
        grupo = criaGrupo(empresa);
        usuario = criaUsuario(empresa, grupo, QStringLiteral("ana@horizonte.com.br"), kSenha);
        // Her password differs from kSenha, which makes her e-mail combined with kSenha a true
        // mismatch between an existing user and another user's password.
        criaUsuario(outraEmpresa, criaGrupo(outraEmpresa), QStringLiteral("bia@outra.com.br"), QStringLiteral("outra-senha"));
    }

    // Ids filled by SetUp. GoogleTest builds a new fixture object for each test, so they start
    // again at 0, the same value dm holds for the user and company when nobody is logged in.
    int empresa = 0;
    int outraEmpresa = 0;
    int grupo = 0;
    int usuario = 0;
};

TEST_F(Login, RefusesAWrongPasswordOrUnknownEMailWithOneMessage)
{
    // Four ways to fail: wrong letter case, one character short, an unknown e-mail with a password
    // that is valid for someone else, and a known e-mail with another user's password. All must
    // look the same to the person typing.
    const struct {
        const char* email;
        QString senha;
    } casos[] = {
        {"ana@horizonte.com.br", QStringLiteral("segredo-123")}, // passwords keep their letter case
        {"ana@horizonte.com.br", QStringLiteral("Segredo-12")},
        {"ninguem@horizonte.com.br", kSenha},
        {"bia@outra.com.br", kSenha},
    };
    // Script and window are new in each round, so the count of one box below belongs to this case
    // alone.
    for (const auto& c : casos) {
        MensagemScript script;
        TfrmLogin login;
        entra(login, QString::fromLatin1(c.email), c.senha);
        ASSERT_EQ(script.mostradas().size(), 1) << c.email;
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(script.ultima().texto, kInvalido);
        EXPECT_EQ(script.ultima().icone, Icone::Informacao);
        EXPECT_TRUE(login.edtSenha()->text().isEmpty());
        // Rejected is also the value a QDialog starts with, so this shows that the login was not
        // accepted, not that the window closed.
        EXPECT_EQ(login.result(), QDialog::Rejected);
        EXPECT_EQ(dm->UsuarioID, 0);
        // A failed password leaves no access row. An inactive user with the right password does
        // leave one, as AnInactiveUserIsToldSoStaysOutAndIsStillLogged checks.
        EXPECT_EQ(conta(QStringLiteral("LogAcesso")), 0);
    }
}

// Whether the e-mail has a user, and whether that user's stored password is usable,
// must not show in the time a failed login takes: every case costs one hash check.
TEST_F(Login, EveryFailedLoginCostsOneFullPasswordCheck)
{
    // No user, no password, a damaged hash and a wrong password each run exactly one full
    // hash check at the same cost as a right one, so the time taken tells nothing about the
    // account.
    const int semSenha = criaUsuario(empresa, grupo, QStringLiteral("vazio@horizonte.com.br"), kSenha);
    const int quebrada = criaUsuario(empresa, grupo, QStringLiteral("quebrada@horizonte.com.br"), kSenha);
    // Both accounts are created with a valid password and spoiled afterwards by SQL, so the state
    // of Senha is all that sets them apart from a normal user.
    db().execute(QStringLiteral("update Usuario set Senha = NULL where UsuarioID = :u"), {{"u", semSenha}});
    // The text has the prefix of an argon2id hash but no cost parameters, salt or digest, so it
    // looks like a hash at first sight and cannot be checked as one.
    db().execute(QStringLiteral("update Usuario set Senha = '$argon2id$v=19$quebrada' where UsuarioID = :u"), {{"u", quebrada}});
    MensagemScript script;
    TfrmLogin login;
    for (const char* email : {"ana@horizonte.com.br", "vazio@horizonte.com.br", "quebrada@horizonte.com.br",
                              "ninguem@horizonte.com.br"}) {
        // The counter keeps running across attempts, so the test compares a difference: if it
        // stands at 7 before the attempt, it must stand at 8 after it. No change would mean a
        // shortcut for that account, and two steps would make it slower than the rest.
        const quint64 antes = VerificacoesDeSenha();
        entra(login, QString::fromLatin1(email), QStringLiteral("senha-errada"));
        EXPECT_EQ(script.ultima().texto, kInvalido) << email;
        EXPECT_EQ(VerificacoesDeSenha() - antes, 1u) << email;
    }
}

// The user must be found by a folded form of the typed e-mail. Compatibility normalization turns
// full-width letters into plain ones but keeps the zero-width space, so that character has to be
// dropped as well.
TEST_F(Login, ALookAlikeOfALoginFindsThatLogin)
{
    // Full-width letters and an invisible character: the same login as typed plainly.
    MensagemScript script;
    TfrmLogin login;
    // setText places the whole string at once instead of sending a key event for each character as
    // entra does.
    login.edtEmail()->setText(QStringLiteral("ａｎａ@horizonte.com.br\u200B"));
    kvtest::digitaTeclas(login.edtSenha(), kSenha);
    login.btnConfirmar()->click();
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    EXPECT_EQ(dm->UsuarioID, usuario);
    // The session holds the stored address, not the look-alike that was entered.
    EXPECT_EQ(dm->Email, QStringLiteral("ana@horizonte.com.br"));
}

TEST_F(Login, ADatabaseErrorShowsOneBoxWithTheDriverTextOnlyAsDetail)
{
    MensagemScript script;
    TfrmLogin login;
    // The tables are dropped after the window is built, so the failure falls on the login itself.
    // LogAcesso goes first because its rows refer to users.
    db().execute(QStringLiteral("drop table LogAcesso"));
    db().execute(QStringLiteral("drop table Usuario"));
    entra(login, QStringLiteral("ana@horizonte.com.br"), kSenha);
    ASSERT_EQ(script.mostradas().size(), 1);
    // The visible text is fixed. What the driver reported goes into detalhe, which is only checked
    // for not being empty since its wording depends on the database.
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Erro ao válidar usuário no banco de dados."));
    EXPECT_EQ(script.ultima().icone, Icone::Erro);
    EXPECT_FALSE(script.ultima().detalhe.isEmpty());
    EXPECT_TRUE(login.edtSenha()->text().isEmpty());
    EXPECT_EQ(login.result(), QDialog::Rejected);
}

TEST_F(Login, AsksForTheEMailThenThePassword)
{
    MensagemScript script;
    TfrmLogin login;
    // With both fields empty only the e-mail is asked for: one click gives one box, which is why
    // two clicks must give exactly two.
    login.btnConfirmar()->click();
    kvtest::digitaTeclas(login.edtEmail(), QStringLiteral("ana@horizonte.com.br"));
    // Three spaces count as no password, so this stops at the prompt and never becomes a failed
    // login.
    kvtest::digitaTeclas(login.edtSenha(), QStringLiteral("   "));
    login.btnConfirmar()->click();
    ASSERT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.mostradas()[0].texto, QStringLiteral("Informe o e-mail"));
    EXPECT_EQ(script.mostradas()[1].texto, QStringLiteral("Informe a senha"));
    EXPECT_EQ(script.mostradas()[1].titulo, QStringLiteral("Aviso"));
    // A refused attempt must leave the button usable, or the user could not try again.
    EXPECT_TRUE(login.btnConfirmar()->isEnabled());
}

TEST_F(Login, AcceptsTheEMailInAnyLetterCaseAndFillsTheSession)
{
    // Job titles of both companies: only the session company's are listed.
    for (int e : {empresa, outraEmpresa}) {
        // Each company gets its own family and title. The names differ, so a title loaded from the
        // wrong company would show both in the count and in the text.
        const qint64 familia = db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                      {{"EmpresaID", e}, {"Familia", QStringLiteral("Operação")}, {"flag_Exibir", 1}});
        db().execute(QStringLiteral("insert into Titulo (EmpresaID, FamiliaID, Titulo, Ocultar) values (:e, :f, :t, 0)"),
                     {{"e", e}, {"f", familia}, {"t", e == empresa ? QStringLiteral("Vidraceiro") : QStringLiteral("Alheio")}});
    }
    MensagemScript script;
    TfrmLogin login;
    // Letter case and outer spaces vary in the e-mail, while the password gets only outer spaces.
    // Those are ignored, but its letter case still counts, as the refusal test shows.
    entra(login, QStringLiteral("  ANA@Horizonte.COM.br "), QStringLiteral(" ") + kSenha + QStringLiteral(" "));
    // The e-mail is typed in lower case, as it is stored.
    EXPECT_EQ(login.edtEmail()->text(), QStringLiteral("  ana@horizonte.com.br "));

    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    // The field still shows the outer spaces, while the session has the trimmed address. Code that
    // needs the user's e-mail should read it from dm and not from the edit.
    EXPECT_EQ(dm->Email, QStringLiteral("ana@horizonte.com.br"));
    EXPECT_EQ(dm->UsuarioID, usuario);
    EXPECT_EQ(dm->EmpresaID, empresa);
    EXPECT_EQ(dm->GrupoAcessoID, grupo);
    EXPECT_EQ(dm->NomeFantasia, QStringLiteral("Horizonte"));
    EXPECT_EQ(dm->NomeColaborador, QStringLiteral("Ana Souza"));
    ASSERT_EQ(dm->cdsTitulo.recordCount(), 1);
    EXPECT_EQ(dm->cdsTitulo.value(QStringLiteral("Titulo")).toString(), QStringLiteral("Vidraceiro"));
}

TEST_F(Login, TheJobTitlesAreThoseOfTheTitlesOwnCompany)
{
    const qint64 familia = db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                  {{"EmpresaID", empresa}, {"Familia", QStringLiteral("Operação")}, {"flag_Exibir", 1}});
    db().execute(QStringLiteral("insert into Titulo (EmpresaID, FamiliaID, Titulo, Ocultar) values (:e, :f, 'Vidraceiro', 0)"),
                 {{"e", empresa}, {"f", familia}});
    // A title of no company in the family is not the company's.
    db().execute(QStringLiteral("insert into Titulo (FamiliaID, Titulo, Ocultar) values (:f, 'Sem empresa', 0)"), {{"f", familia}});
    MensagemScript script;
    TfrmLogin login;
    entra(login, QStringLiteral("ana@horizonte.com.br"), kSenha);
    ASSERT_EQ(login.result(), QDialog::Accepted);
    // Two titles share the family, and that family belongs to the company, yet one is listed. The
    // filter therefore has to look at the title's own EmpresaID; going through the family would
    // return both.
    ASSERT_EQ(dm->cdsTitulo.recordCount(), 1);
    EXPECT_EQ(dm->cdsTitulo.value(QStringLiteral("Titulo")).toString(), QStringLiteral("Vidraceiro"));
}

TEST_F(Login, KeepsOneAccessLogRowPerCompanyAndUser)
{
    // The first round creates the row and the second must update it. The clock and the stored
    // versions are changed only between the two.
    for (int vez = 0; vez < 2; ++vez) {
        if (vez == 1) {
            // The second access, later and after an older program: both are written again.
            platform::sys::Clock::pinServer(pinnedNow().addDays(3).addSecs(125));
            // Old values are planted in the row. If the second login refreshed the time alone,
            // '0.0.1' and 7 would still be there and the version checks below would fail.
            db().execute(QStringLiteral("update LogAcesso set VersaoAplicativo = '0.0.1', VersaoUpdate = 7"));
        }
        MensagemScript script;
        TfrmLogin login;
        entra(login, QStringLiteral("ana@horizonte.com.br"), kSenha);
        ASSERT_EQ(login.result(), QDialog::Accepted);
    }
    const auto linhas = db().records(QStringLiteral("select EmpresaID, UsuarioID, VersaoAplicativo, VersaoUpdate, ultimoAcesso "
                                                    "from LogAcesso"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value(0).toInt(), empresa);
    EXPECT_EQ(linhas[0].value(1).toInt(), usuario);
    EXPECT_EQ(linhas[0].value(2).toString(), RetornaVersaoPrograma());
    EXPECT_EQ(linhas[0].value(3).toInt(), VersaoUpdateT);
    // The extra 125 seconds are 2 minutes and 5 seconds, so a time cut to the day or to the minute
    // would not match.
    EXPECT_EQ(platform::db::Database::toDateTime(linhas[0].value(4)), pinnedNow().addDays(3).addSecs(125));
}

// A successful login hands over to the updater, silently: here a downloaded package that
// arrived empty is removed and recorded for the user's company; the login still closes.
TEST_F(Login, ASuccessfulLoginHandsTheDownloadToTheUpdaterSilently)
{
    kvtest::Ambiente ambiente;
    ambiente.define("KV_UPDATE_COMMAND", "/bin/true");
    ambiente.define("KV_UPDATE_PACKAGE", "kavelta.deb");
    // The offered version is one above the running program's, so there is an update to act on.
    db().execute(QStringLiteral("insert into Atualizacao (Atualizar, modulo, versao, Sha256) values ('true', 'T', :v, :s)"),
                 {{"v", VersaoUpdateT + 1}, {"s", QStringLiteral("00")}});
    const ModuloAtualizacao modulo = ModuloAtualizacaoDoSistema();
    ASSERT_TRUE(QDir().mkpath(PastaAtualizacao(modulo)));
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement. Both files therefore exist with zero bytes and are no longer held open when the
    // updater looks at them.
    QFile(ArquivoMarcadorAtualizacao(modulo)).open(QIODevice::WriteOnly);
    QFile(ArquivoPacoteAtualizacao(modulo)).open(QIODevice::WriteOnly);

    MensagemScript script;
    TfrmLogin login;
    entra(login, QStringLiteral("ana@horizonte.com.br"), kSenha);
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_TRUE(script.vazio());
    EXPECT_FALSE(QFile::exists(ArquivoMarcadorAtualizacao(modulo)));
    EXPECT_FALSE(QFile::exists(ArquivoPacoteAtualizacao(modulo)));
    const auto linhas = db().records(QStringLiteral("select EmpresaID, UsuarioID from AtualizacaoErroLog"));
    ASSERT_EQ(linhas.size(), 1);
    // The error row carries the company and user of this login, so the session has to be filled
    // before the updater is called.
    EXPECT_EQ(linhas[0].value(0).toInt(), empresa);
    EXPECT_EQ(linhas[0].value(1).toInt(), usuario);
    // Removes the folder made above so that a later test does not find it.
    QDir(PastaAtualizacao(modulo)).removeRecursively();
}

// A first password kept for the mailer has served once its user logs in: it is forgotten
// (only the rows of that login and company).
TEST_F(Login, TheFirstLoginForgetsTheFirstPasswordKeptForTheMail)
{
    // Inserts a first-password row still marked as not sent and returns its id, so each row can be
    // looked up again after the login.
    const auto pedido = [this](int e, const QString& login) {
        return db().insertReturningId(QStringLiteral("LoginAcessoLog"), QStringLiteral("LoginAcessoLogID"),
                                      {{"EmpresaID", e}, {"Login", login}, {"Senha", QStringLiteral("Ab12Cd34")}, {"Enviado", 0},
                                       {"TipoSistema", QStringLiteral("T")}});
    };
    // The three rows differ in one point at a time: the user's own, another login in the same
    // company, and the same login in another company. Matching by login alone or by company alone
    // would clear one row too many.
    const qint64 daAna = pedido(empresa, QStringLiteral("ana@horizonte.com.br"));
    const qint64 deOutro = pedido(empresa, QStringLiteral("carlos@horizonte.com.br"));
    const qint64 daOutraEmpresa = pedido(outraEmpresa, QStringLiteral("ana@horizonte.com.br"));
    MensagemScript script;
    TfrmLogin login;
    // Typed in mixed case while the row holds lower case: the cleanup has to use the normalized
    // address, or it would miss the row.
    entra(login, QStringLiteral("Ana@Horizonte.com.br"), kSenha);
    ASSERT_EQ(login.result(), QDialog::Accepted);
    const auto senha = [this](qint64 id) {
        return db().scalar(QStringLiteral("select Senha from LoginAcessoLog where LoginAcessoLogID = :id"), {{"id", id}});
    };
    EXPECT_TRUE(senha(daAna).isNull());
    EXPECT_EQ(senha(deOutro).toString(), QStringLiteral("Ab12Cd34"));
    EXPECT_EQ(senha(daOutraEmpresa).toString(), QStringLiteral("Ab12Cd34"));
}

TEST_F(Login, AnInactiveUserIsToldSoStaysOutAndIsStillLogged)
{
    db().execute(QStringLiteral("update Usuario set Ativo = 0 where UsuarioID = :u"), {{"u", usuario}});
    // Gives the company a title that a login would load. Without it the empty list checked below
    // would prove nothing.
    const qint64 familia = db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                                  {{"EmpresaID", empresa}, {"Familia", QStringLiteral("Operação")}, {"flag_Exibir", 1}});
    db().execute(QStringLiteral("insert into Titulo (EmpresaID, FamiliaID, Titulo, Ocultar) values (:e, :f, 'Vidraceiro', 0)"),
                 {{"e", empresa}, {"f", familia}});
    MensagemScript script;
    TfrmLogin login;
    entra(login, QStringLiteral("ana@horizonte.com.br"), kSenha);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Usuário Inativo.\r\rEm caso de dúvidas entre em contato com o "
                                                    "Administrador do Sistema em sua Empresa."));
    EXPECT_EQ(login.result(), QDialog::Rejected);
    EXPECT_EQ(dm->UsuarioID, 0);
    EXPECT_EQ(dm->EmpresaID, 0);
    // Nothing of the company stays loaded without a session.
    EXPECT_EQ(dm->cdsTitulo.recordCount(), 0);
    // The password was right, so the access is recorded even though the user is turned away.
    EXPECT_EQ(conta(QStringLiteral("LogAcesso")), 1);
    // A refused login must not be remembered, or the next start would offer this e-mail and hide
    // the registration link.
    EXPECT_FALSE(platform::sys::LoginIni::exists());
}

TEST_F(Login, RemembersTheEMailAndThenOffersNoRegistration)
{
    {
        // The inner block ends the first window and its script before the second pair is made, as
        // in two separate starts of the program.
        MensagemScript script;
        TfrmLogin login;
        // The trailing space checks that the remembered address is trimmed as well.
        entra(login, QStringLiteral("ana@horizonte.com.br "), kSenha);
        ASSERT_EQ(login.result(), QDialog::Accepted);
    }
    EXPECT_EQ(platform::sys::LoginIni::email(), QStringLiteral("ana@horizonte.com.br"));

    // A marker left by an installer goes at once when someone has already logged in here.
    QFile marcador(ArquivoInstalacaoRecente());
    // The marker must really exist at this point; otherwise its absence at the end would say
    // nothing about the window removing it.
    ASSERT_TRUE(marcador.open(QIODevice::WriteOnly));
    marcador.close();
    MensagemScript script;
    TfrmLogin login;
    login.show();
    // Runs the events already waiting, so that work the window puts off until after show() is done
    // before the checks.
    QTest::qWait(0);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(login.edtEmail()->text(), QStringLiteral("ana@horizonte.com.br"));
    // The window's own focusWidget() is asked, not the application's, because it answers even when
    // the window system has not made this window active.
    EXPECT_EQ(login.focusWidget(), login.edtSenha());
    EXPECT_FALSE(login.imgB()->isVisible());
    EXPECT_EQ(login.lblBuild()->text(), QStringLiteral("Versão: ") + RetornaVersaoPrograma());
    EXPECT_FALSE(QFile::exists(ArquivoInstalacaoRecente()));
}

// In the real event loop, as the program shows it: with a remembered e-mail the password
// field has the keyboard, and Tab goes e-mail, password, "Confirmar".
TEST_F(Login, WithARememberedEMailThePasswordHasTheKeyboardAndTabGoesOnToConfirmar)
{
    // Set before the window is built, as it would be from an earlier run.
    platform::sys::LoginIni::setEmail(QStringLiteral("ana@horizonte.com.br"));
    MensagemScript script;
    TfrmLogin login;
    // Already as it appears, before its first round of events.
    login.show();
    EXPECT_EQ(login.focusWidget(), login.edtSenha());
    login.hide();
    QStringList focos;
    // Queued before exec(), which blocks until the dialog ends, so these steps run inside its
    // loop. The delay gives the window time to become active; without keyboard focus foco() yields
    // "-".
    QTimer::singleShot(200, &login, [&] {
        const auto foco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("-"); };
        focos << foco();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        focos << foco();
        // Backtab has moved from the password to the e-mail, so two Tabs pass the password again
        // and land on the button. The next Backtab returns to the password for typing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focos << foco();
        // Typing the password and Enter logs in.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        kvtest::digitaTeclas(QApplication::focusWidget(), kSenha);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // The window is the timer's context object, so once the window is destroyed the callback can
    // no longer run.
    QTimer::singleShot(3000, &login, [&] { login.done(QDialog::Rejected); }); // never waits for ever
    EXPECT_EQ(login.exec(), QDialog::Accepted) << (script.vazio() ? std::string() : script.ultima().texto.toStdString());
    EXPECT_EQ(focos, (QStringList{QStringLiteral("edtSenha"), QStringLiteral("edtEmail"), QStringLiteral("btnConfirmar")}));
}

TEST_F(Login, EnterInTheEMailMovesOnAndLongPasswordsAreNotCut)
{
    // 45 characters, and 48 bytes in UTF-8 because of the three accented letters, with spaces and
    // punctuation inside. A length limit or a lossy conversion would make this login fail.
    const QString longa = QStringLiteral("Uma Senha Bem Longa, Com Espaços E Pontuação!");
    criaUsuario(empresa, grupo, QStringLiteral("longa@horizonte.com.br"), longa);
    MensagemScript script;
    TfrmLogin login;
    login.show();
    QTest::qWait(0);
    login.edtEmail()->setFocus();
    kvtest::digitaTeclas(login.edtEmail(), QStringLiteral("longa@horizonte.com.br"));
    QTest::keyClick(login.edtEmail(), Qt::Key_Return);
    EXPECT_EQ(login.focusWidget(), login.edtSenha());
    EXPECT_EQ(login.result(), QDialog::Rejected); // Enter in the e-mail never confirms
    kvtest::digitaTeclas(login.edtSenha(), longa);
    EXPECT_EQ(login.edtSenha()->text(), longa);
    // Key_Enter is the key of the numeric keypad, while entra sends Key_Return. Both must submit.
    QTest::keyClick(login.edtSenha(), Qt::Key_Enter);
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(login.result(), QDialog::Accepted);
}

TEST_F(Login, OnlyCancelarClosesWithoutALoginAndNoKeepsItOpen)
{
    MensagemScript script;
    TfrmLogin login;
    login.show();
    QTest::qWait(0);
    // Escape rejects a plain QDialog and close() hides it. Here both must be ignored without a
    // question, leaving "Cancelar" as the way out.
    QTest::keyClick(&login, Qt::Key_Escape);
    EXPECT_TRUE(login.isVisible());
    login.close();
    EXPECT_TRUE(login.isVisible());
    EXPECT_TRUE(script.vazio());

    // Queues the answer before the click, because the question is asked while the click is still
    // being handled.
    script.responde(false);
    QTest::mouseClick(login.btnCancelar(), Qt::LeftButton);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja sair?"));
    EXPECT_EQ(script.ultima().icone, Icone::Pergunta);
    EXPECT_TRUE(login.isVisible());

    script.responde(true);
    QTest::mouseClick(login.btnCancelar(), Qt::LeftButton);
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(login.result(), QDialog::Rejected);
}

// The login's fields keep their width whether the registration link shows or not, and
// a remembered e-mail is seen whole.
TEST_F(Login, FieldsKeepTheirWidthWithOrWithoutTheRegistrationLink)
{
    const QString email = QStringLiteral("financeiro@padariasaojoao.com.br");
    // Width of the e-mail field with the link visible. It is declared outside the block so that
    // the second window can be compared with the first.
    int larguraSemIni = 0;
    {
        MensagemScript script;
        TfrmLogin login;
        login.show();
        QTest::qWait(0);
        // Lets pending layout work finish, so the width read below is the final one.
        QApplication::processEvents();
        ASSERT_TRUE(login.imgB()->isVisible());
        larguraSemIni = login.edtEmail()->width();
        EXPECT_EQ(login.edtSenha()->width(), larguraSemIni);
        EXPECT_LE(login.geometry().width(), 500);
    }
    platform::sys::LoginIni::setEmail(email);
    MensagemScript script;
    TfrmLogin login;
    login.show();
    QTest::qWait(0);
    QApplication::processEvents(); // the layout follows the hidden link
    ASSERT_FALSE(login.imgB()->isVisible());
    ASSERT_EQ(login.edtEmail()->text(), email);
    EXPECT_EQ(login.edtEmail()->width(), larguraSemIni);
    EXPECT_EQ(login.edtSenha()->width(), larguraSemIni);
    EXPECT_GE(larguraSemIni, 250);
    // Measures the address in the field's own font and asks for 12 pixels to spare. At the
    // smallest accepted width of 250 the text must stay below 238.
    const int texto = login.edtEmail()->fontMetrics().horizontalAdvance(email);
    EXPECT_LT(texto, login.edtEmail()->width() - 12) << "the remembered e-mail is seen whole";
}

TEST_F(Login, ExecutaAnswersWhetherSomeoneLoggedIn)
{
    MensagemScript script;
    // Executa builds its own window and gives no handle to it, so the test looks for a visible
    // login among the top-level widgets.
    const auto janelaDeLogin = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* login = qobject_cast<TfrmLogin*>(w); login && login->isVisible())
                return login;
        // The cast is needed: a lambda without a declared return type must return the same type
        // everywhere, and a bare nullptr is not a TfrmLogin pointer.
        return static_cast<TfrmLogin*>(nullptr);
    };
    // Scheduled before Executa, which does not return until the login ends, so the callback runs
    // inside the dialog's loop.
    QTimer::singleShot(0, [&] {
        TfrmLogin* login = janelaDeLogin();
        ASSERT_NE(login, nullptr);
        entra(*login, QStringLiteral("ana@horizonte.com.br"), kSenha);
    });
    EXPECT_TRUE(TfrmLogin::Executa());
    EXPECT_EQ(dm->UsuarioID, usuario);

    QTimer::singleShot(0, [&] {
        TfrmLogin* login = janelaDeLogin();
        ASSERT_NE(login, nullptr);
        // "Cancelar" asks for confirmation, so the "yes" must be waiting before the click.
        script.responde(true);
        login->btnCancelar()->click();
    });
    EXPECT_FALSE(TfrmLogin::Executa());
}

// Adds no companies or users, so a login window here meets an installation nobody has registered
// in, unlike the Login fixture.
class LoginInstalacaoNova : public kvtest::AcessoLoginTest {};

TEST_F(LoginInstalacaoNova, ASecondStartAfterNoStillOffersTheRegistration)
{
    const QString pergunta = QStringLiteral("O sistema identificou que você acabou de instalar o Kavelta - Rovodidu.\r"
                                            "Gostaria de cadastrar um login para acesso?");
    // Both rounds must behave the same: answering "no" neither starts the registration nor removes
    // the marker, so the question comes again at the next start.
    for (int vez = 0; vez < 2; ++vez) {
        MensagemScript script;
        script.responde(false);
        TfrmLogin login;
        login.show();
        QTest::qWait(0);
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(script.ultima().texto, pergunta);
        EXPECT_FALSE(login.CadastrarLogin);
        EXPECT_FALSE(login.tmEnter->isActive());
        EXPECT_TRUE(login.imgB()->isVisible());
        EXPECT_TRUE(QFile::exists(ArquivoInstalacaoRecente()));
    }
}

TEST_F(LoginInstalacaoNova, ANewCompanyRegistersSeesItsLoginAndIsLoggedIn)
{
    MensagemScript script;
    script.responde(true);
    TfrmLogin login;
    login.show();
    QTest::qWait(0);
    ASSERT_TRUE(login.CadastrarLogin);
    ASSERT_TRUE(login.tmEnter->isActive());
    // The timer would open the registration by itself. It is stopped and its handler called by
    // hand below, once the steps that fill the form are queued.
    login.tmEnter->stop();

    // tmEnterTimer() waits while the registration form is open. These steps run in that inner
    // loop, and the final click ends it.
    QTimer::singleShot(0, [&] {
        auto* cadastro = login.findChild<TfrmEmpresaSolicitarAcesso*>();
        ASSERT_NE(cadastro, nullptr);
        ASSERT_TRUE(cadastro->isVisible());
        kvtest::digitaTeclas(acha<QLineEdit>(cadastro, "edtRazaoSocial"), QStringLiteral("Vidraçaria Horizonte Ltda"));
        kvtest::digitaTeclas(acha<QLineEdit>(cadastro, "edtNomeFantasia"), QStringLiteral("Vidraçaria Horizonte"));
        kvtest::digitaTeclas(acha<QLineEdit>(cadastro, "edtCNPJ"), QStringLiteral("11222333000181"));
        kvtest::digitaTeclas(acha<QLineEdit>(cadastro, "edtEmail"), QStringLiteral("Marta@Horizonte.com.br"));
        kvtest::digitaTeclas(acha<QLineEdit>(cadastro, "edtNomeContato"), QStringLiteral("Marta Lima"));
        kvtest::digitaTeclas(acha<QLineEdit>(cadastro, "edtTelefone"), QStringLiteral("11987654321"));
        QTest::mouseClick(acha<QPushButton>(cadastro, "btnConfirmar"), Qt::LeftButton);
    });
    login.tmEnterTimer();

    // Two boxes: the question about registering at index 0 and the success notice at index 1.
    ASSERT_EQ(script.mostradas().size(), 2) << script.ultima().texto.toStdString();
    const auto& aviso = script.mostradas()[1];
    EXPECT_EQ(aviso.titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(aviso.icone, Icone::Informacao);
    // The whole text is matched, with the address in lower case although it was typed with
    // capitals. The group captures the generated password of ten letters or digits, which is used
    // for the later logins.
    const QRegularExpression rx(QStringLiteral(
        "^Dados cadastrados com sucesso\\.\r\rSeu login de acesso é:\rE-mail: marta@horizonte\\.com\\.br\r"
        "Senha: ([A-Za-z0-9]{10})\r\rObs\\. A senha é temporaria, desta forma você poderá alterá-la a qualquer momento\\.$"));
    const auto m = rx.match(aviso.texto);
    ASSERT_TRUE(m.hasMatch()) << aviso.texto.toStdString();
    const QString senha = m.captured(1);

    // Logged in at once, into the new company, with every command of its group.
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(dm->Email, QStringLiteral("marta@horizonte.com.br"));
    EXPECT_EQ(dm->NomeFantasia, QStringLiteral("Vidraçaria Horizonte"));
    EXPECT_EQ(dm->NomeColaborador, QStringLiteral("Marta Lima"));
    EXPECT_GT(dm->EmpresaID, 0);
    // The two counts work together: no item of the group has level 0, and there are as many items
    // as rows in Item. Either check alone would accept a group with missing commands.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from GrupoAcessoItem where GrupoAcessoID = :g and NivelAcesso = 0"),
                          {{"g", dm->GrupoAcessoID}}).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from GrupoAcessoItem where GrupoAcessoID = :g"),
                          {{"g", dm->GrupoAcessoID}}).toInt(), conta(QStringLiteral("Item")));
    EXPECT_EQ(platform::sys::LoginIni::email(), QStringLiteral("marta@horizonte.com.br"));
    EXPECT_FALSE(QFile::exists(ArquivoInstalacaoRecente()));
    // Without mail settings the first password lives only in the box just shown.
    const auto primeiroLogin = db().records(QStringLiteral("select Senha from LoginAcessoLog where EmpresaID = :e and Enviado = 0"),
                                            {{"e", dm->EmpresaID}});
    ASSERT_EQ(primeiroLogin.size(), 1);
    EXPECT_TRUE(primeiroLogin.first().value(0).isNull());

    // The shown password works the next time too, and only as shown.
    const int empresaNova = dm->EmpresaID;
    script.limpa();
    TfrmLogin outra;
    // Picks a variant in the other letter case. "Ab12Cd34Ef" is tried as "ab12cd34ef", and one
    // already in lower case is tried in capitals.
    entra(outra, QStringLiteral("marta@horizonte.com.br"), senha.toLower() == senha ? senha.toUpper() : senha.toLower());
    EXPECT_EQ(outra.result(), QDialog::Rejected);
    entra(outra, QStringLiteral("marta@horizonte.com.br"), senha);
    EXPECT_EQ(outra.result(), QDialog::Accepted);
    // The second login must reach the company created by the registration and not another one.
    EXPECT_EQ(dm->EmpresaID, empresaNova);
}

TEST_F(LoginInstalacaoNova, TheRegistrationLinkOpensTheFormAndACancelLeavesTheLoginEmpty)
{
    MensagemScript script;
    script.responde(false);
    TfrmLogin login;
    login.show();
    QTest::qWait(0);
    QLabel* link = login.imgB();
    // Keeps the picture shown at rest. The press must swap it, seen by a changed cacheKey; the
    // release is compared by pixels, since an equal picture may come back under another key.
    const QPixmap negrito = link->pixmap();
    QTest::mousePress(link, Qt::LeftButton);
    EXPECT_NE(link->pixmap().cacheKey(), negrito.cacheKey());
    QTest::mouseRelease(link, Qt::LeftButton);
    EXPECT_EQ(link->pixmap().toImage(), negrito.toImage());
    ASSERT_TRUE(login.Timer->isActive());
    // The release starts this timer. As with tmEnter, it is stopped and its handler called
    // directly after the form's steps are queued.
    login.Timer->stop();

    // Set from inside the form's loop. It proves that the form really opened, which the empty
    // e-mail and zero companies below could not show by themselves.
    bool aberto = false;
    QTimer::singleShot(0, [&] {
        auto* cadastro = login.findChild<TfrmEmpresaSolicitarAcesso*>();
        ASSERT_NE(cadastro, nullptr);
        aberto = cadastro->isVisible();
        acha<QPushButton>(cadastro, "btnCancelar")->click();
    });
    login.TimerTimer();
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(login.edtEmail()->text().isEmpty());
    EXPECT_EQ(login.result(), QDialog::Rejected);
    EXPECT_EQ(conta(QStringLiteral("Empresa")), 0);
}

namespace {
// The main window with its login step done by the login window.
class PrincipalComLogin : public TfrmPrincipal {
protected:
    // Passing this makes the login a child of the main window, which lets the next test find it
    // with findChild.
    bool ExecutaLogin() override { return TfrmLogin::Executa(this); }
};
} // namespace

// As the program runs: "Cancelar" at the login answered "Não" keeps the login open; a
// second "Cancelar" answered "Sim" ends the program without asking again.
TEST_F(Login, CancelarAnsweredNoKeepsTheLoginAndYesEndsTheProgramAskingOnce)
{
    MensagemScript script;
    // Answers are used in the order queued: "no" for the first click and "yes" for the second.
    script.responde(false);
    script.responde(true);
    PrincipalComLogin janela;
    int cliques = 0;
    QList<bool> abertoDepois; // whether the login was still open after each answer
    // This timer plays the user, and within this test its name hides the fixture's usuario id.
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        auto* login = janela.findChild<TfrmLogin*>();
        // The timer starts before the login exists and keeps firing after the second click, so it
        // does nothing in either case.
        if (!login || !login->isVisible() || cliques == 2)
            return;
        // Counted before the click because the click does not return until its question is
        // answered; a count raised afterwards would be late for anything that runs meanwhile.
        ++cliques;
        login->btnCancelar()->click();
        abertoDepois << login->isVisible();
    });
    usuario.start(10);
    QTimer seguranca; // a hang ends the run with an error instead of blocking the suite
    seguranca.setSingleShot(true);
    // Exit code 1 makes the check on exec() below fail, which tells a hang from a normal end with
    // 0.
    QObject::connect(&seguranca, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    seguranca.start(20000);
    // Shown from inside the event loop, because a request to quit made before exec() starts has no
    // effect and the loop would then keep running.
    QTimer::singleShot(0, &janela, [&] { janela.show(); });
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_EQ(cliques, 2);
    // Open after "no", closed after "yes". Together with the two recorded boxes it shows that
    // ending the program adds no question of its own.
    EXPECT_EQ(abertoDepois, (QList<bool>{true, false}));
    ASSERT_EQ(script.mostradas().size(), 2);
    for (const auto& m : script.mostradas())
        EXPECT_EQ(m.texto, QStringLiteral("Tem certeza que deseja sair?"));
    EXPECT_TRUE(janela.TextoPainel(0).isEmpty());
    EXPECT_EQ(dm->UsuarioID, 0);
}

TEST_F(LoginInstalacaoNova, OnAFreshDatabaseANewCompanyRegistersAndReachesTheMainWindow)
{
    MensagemScript script;
    script.responde(false); // the fresh-installation question: the link is used instead
    // Queued before FormShow(), which runs the login step and waits in it. From here on each step
    // is scheduled just before the call that blocks.
    QTimer::singleShot(0, [&] {
        TfrmLogin* login = nullptr;
        // Runs events until the login is visible or the wait times out, so the steps do not depend
        // on how long the main window takes to reach it.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<TfrmLogin*>(w); l && l->isVisible())
                    login = l;
            return login != nullptr;
        }));
        QApplication::processEvents(); // the login's show step
        // Has to be queued before AbreCadastroEmpresa(), which waits while the form is open; after
        // that call it would be too late to fill it in.
        QTimer::singleShot(0, [login] {
            auto* cadastro = login->findChild<TfrmEmpresaSolicitarAcesso*>();
            ASSERT_NE(cadastro, nullptr);
            // The legal name, edtRazaoSocial, is left empty here, unlike in the earlier
            // registration test, and the registration must still succeed.
            kvtest::digitaTeclas(acha<QLineEdit>(cadastro, "edtNomeFantasia"), QStringLiteral("Vidraçaria Horizonte"));
            kvtest::digitaTeclas(acha<QLineEdit>(cadastro, "edtCNPJ"), QStringLiteral("11222333000181"));
            kvtest::digitaTeclas(acha<QLineEdit>(cadastro, "edtEmail"), QStringLiteral("marta@horizonte.com.br"));
            kvtest::digitaTeclas(acha<QLineEdit>(cadastro, "edtNomeContato"), QStringLiteral("Marta Lima"));
            kvtest::digitaTeclas(acha<QLineEdit>(cadastro, "edtTelefone"), QStringLiteral("11987654321"));
            acha<QPushButton>(cadastro, "btnConfirmar")->click();
        });
        login->AbreCadastroEmpresa();
    });

    PrincipalComLogin janela;
    // Returns true only if the login step succeeded, so the checks below can count on a filled
    // session.
    ASSERT_TRUE(janela.FormShow());
    EXPECT_EQ(dm->NomeFantasia, QStringLiteral("Vidraçaria Horizonte"));
    EXPECT_EQ(dm->NomeColaborador, QStringLiteral("Marta Lima"));
    EXPECT_TRUE(janela.TextoPainel(0).contains(QStringLiteral("Vidraçaria Horizonte"))) << script.ultima().texto.toStdString();
    // Index 0 is the fresh-installation question answered "no", and index 1 is the success notice.
    // More boxes are allowed, but these two must come first.
    ASSERT_GE(script.mostradas().size(), 2);
    EXPECT_TRUE(script.mostradas()[1].texto.startsWith(QStringLiteral("Dados cadastrados com sucesso.")));
    // Every command of the main window stays for the new company's first user.
    for (const char* nome : {"actColaborador", "actGrupoAcesso", "actCadastrarUsuario", "actDadosEmpresa"})
        EXPECT_NE(janela.Acao(QString::fromLatin1(nome)), nullptr) << nome;
}
