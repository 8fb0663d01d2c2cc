// The one password rule and the password dialog: lengths, letter case, blanks, the hash
// as the only stored form, the dialog's checks in their order and its keys.
#include "support/AcessoLogin.h"

#include "core/acesso/ufrmAlterarSenha.h"
#include "core/acesso/uSenha.h"
#include "platform/ui/Mensagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using platform::ui::Icone;
using platform::ui::MensagemScript;

namespace {

// Starting password of both fixture users. Its letter case matters: the dialog test types the same
// characters with a small "a" as the wrong current password.
const QString kAtual = QStringLiteral("Atual-123");

// Two companies with one user each and the same starting password, so a check that forgets the
// company would succeed where these tests expect a refusal.
class Senha : public kvtest::AcessoLoginTest {
protected:
    void SetUp() override
    {
        AcessoLoginTest::SetUp();
        empresa = criaEmpresa(QStringLiteral("Horizonte"));
        outra = criaEmpresa(QStringLiteral("Outra"));
        usuario = criaUsuario(empresa, criaGrupo(empresa), QStringLiteral("ana@horizonte.com.br"), kAtual, true,
                              QStringLiteral("Ana Souza"));
        usuarioOutra = criaUsuario(outra, criaGrupo(outra), QStringLiteral("bia@outra.com.br"), kAtual);
        // The dialog is built without arguments, so the company and user it works on come from
        // these session values, which must be set first.
        dm->EmpresaID = empresa;
        dm->UsuarioID = usuario;
    }

    // Reads the stored column directly, with no company filter, so the other company's user can be
    // inspected too, independently of the functions under test.
    QString hash(int u)
    {
        return db().scalar(QStringLiteral("select Senha from Usuario where UsuarioID = :u"), {{"u", u}}).toString();
    }

    int empresa = 0, outra = 0, usuario = 0, usuarioOutra = 0;
};

TEST_F(Senha, TheRuleCountsTheTrimmedTextAndKeepsLetterCase)
{
    // "  abcd  " is eight characters as typed but four once trimmed, so it is too short. The five
    // accented capitals take ten bytes in UTF-8 and still count as five. The maximum length is
    // accepted and one more is refused.
    const struct {
        QString senha;
        QString recusa;
    } casos[] = {
        {"abcd", MensagemSenhaCurta()},
        {"  abcd  ", MensagemSenhaCurta()},
        {"abcde", {}},
        {"ÁÉÍÓÚ", {}},
        {QString(TamanhoMaximoSenha, QLatin1Char('x')), {}},
        {QString(TamanhoMaximoSenha + 1, QLatin1Char('x')), MensagemSenhaLonga()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.senha.toStdString());
        EXPECT_EQ(RecusaSenha(c.senha), c.recusa);
    }
    // The table compares with the message function itself, so its literal text is pinned once
    // here, line breaks included.
    EXPECT_EQ(MensagemSenhaCurta(), QStringLiteral("A senha deve conter no mínimo 5 digitos!\r\rDica: Para aumentar sua "
                                                   "segurança informe números e caracteres especiais em sua senha!"));
    // Twenty calls, so that a generator whose results vary is sampled more than once against the
    // rule.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(RecusaSenha(GeraSenhaInicial()).isEmpty());
}

TEST_F(Senha, ASetPasswordIsStoredOnlyAsItsHashAndOnlyForTheCompanysUser)
{
    // The outer blanks are dropped before hashing while the inner one stays, which is why "Nova
    // Senha" matches below.
    GravaSenhaUsuario(db(), empresa, usuario, QStringLiteral("  Nova Senha  "));
    EXPECT_FALSE(hash(usuario).contains(QStringLiteral("Nova")));
    EXPECT_TRUE(ConfereSenhaUsuario(db(), empresa, usuario, QStringLiteral("Nova Senha")));
    EXPECT_FALSE(ConfereSenhaUsuario(db(), empresa, usuario, QStringLiteral("nova senha")));
    EXPECT_FALSE(ConfereSenhaUsuario(db(), empresa, usuario, kAtual));

    // Another company's user is neither changed nor checked from this company.
    EXPECT_THROW(GravaSenhaUsuario(db(), empresa, usuarioOutra, QStringLiteral("Invasora")), platform::Error);
    // Uses the plain hash check because the company-bound one would also answer false for an
    // unchanged password, as the next line shows.
    EXPECT_TRUE(ConfereSenha(kAtual, hash(usuarioOutra)));
    EXPECT_FALSE(ConfereSenhaUsuario(db(), empresa, usuarioOutra, kAtual));
    // A password against the rule is never stored.
    EXPECT_THROW(GravaSenhaUsuario(db(), empresa, usuario, QStringLiteral("abc")), platform::Error);
    // The refused "abc" must leave the earlier hash in place.
    EXPECT_TRUE(ConfereSenhaUsuario(db(), empresa, usuario, QStringLiteral("Nova Senha")));
}

TEST_F(Senha, TheDialogChecksInOrderEachWithItsMessageAndField)
{
    // Rows with "x" also have a wrong current password, yet get the message for the blank or short
    // field: those checks run before the stored hash is compared. In the last row the confirmation
    // differs only in letter case.
    const struct {
        const char* caso;
        QString atual, nova, confirmacao;
        QString mensagem;
        const char* foco;
    } casos[] = {
        {"no current password", "  ", "Nova-1", "Nova-1", "Informe a senha atual.", "edtSenhaAtual"},
        {"no new password", "x", "", "", "Informe a nova senha.", "edtNovaSenha"},
        {"no confirmation", "x", "Nova-1", " ", "Informe a confirmação da nova senha.", "edtConfirmacao"},
        {"four characters", "x", " abcd ", "abcd", MensagemSenhaCurta(), "edtNovaSenha"},
        // A wrong current password is refused before the confirmation is compared.
        {"wrong current password", "atual-123", "Nova-1", "Outra-1", "Senha Atual inválida!", "edtSenhaAtual"},
        {"confirmation differs", kAtual, "Nova-1", "nova-1", "A Nova Senha não confere, digite novamente.", "edtNovaSenha"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new script and dialog for each row, so messages, focus and result cannot carry over
        // from the row before.
        MensagemScript script;
        TfrmAlterarSenha f;
        f.edtSenhaAtual()->setText(c.atual);
        f.edtNovaSenha()->setText(c.nova);
        f.edtConfirmacao()->setText(c.confirmacao);
        QTest::mouseClick(f.btnAlterar(), Qt::LeftButton);
        // The first failed check ends the attempt, so a row with two faults still shows a single
        // message.
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().texto, c.mensagem);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(script.ultima().icone, Icone::Alerta);
        // The dialog is not shown here, so the window's own remembered focus child is asked; the
        // application-wide focus would need an active window.
        EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_TRUE(f.btnAlterar()->isEnabled());
        // Read from the database after each refusal: the old password must still be the stored
        // one.
        EXPECT_TRUE(ConfereSenha(kAtual, hash(usuario)));
    }
}

TEST_F(Senha, FiveCharactersAreEnoughAndEnterWalksToAlterar)
{
    MensagemScript script;
    TfrmAlterarSenha f;
    f.show();
    // Lets the show events run, so the initial focus is settled before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Alterar Senha"));
    EXPECT_EQ(f.lblUsuario()->text(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(f.focusWidget(), f.edtSenhaAtual());
    EXPECT_EQ(f.edtNovaSenha()->echoMode(), QLineEdit::Password);
    // A leading blank here and a trailing one in the confirmation prove that both fields are
    // trimmed before they are compared.
    kvtest::digitaTeclas(f.edtSenhaAtual(), QStringLiteral(" ") + kAtual);
    QTest::keyClick(f.edtSenhaAtual(), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.edtNovaSenha());
    kvtest::digitaTeclas(f.edtNovaSenha(), QStringLiteral("Ação5"));
    // Return and the keypad's Enter are different keys in Qt; both must move to the next field.
    QTest::keyClick(f.edtNovaSenha(), Qt::Key_Enter);
    EXPECT_EQ(f.focusWidget(), f.edtConfirmacao());
    // Walking between the fields must not start the change; the key in the last field does.
    EXPECT_TRUE(script.vazio());
    kvtest::digitaTeclas(f.edtConfirmacao(), QStringLiteral("Ação5 "));
    QTest::keyClick(f.edtConfirmacao(), Qt::Key_Return);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Senha alterada com sucesso!"));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().icone, Icone::Informacao);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(ConfereSenha(QStringLiteral("Ação5"), hash(usuario)));
    EXPECT_FALSE(ConfereSenha(kAtual, hash(usuario)));
    // The other user began with the same password, so an update without the user's key would show
    // here.
    EXPECT_TRUE(ConfereSenha(kAtual, hash(usuarioOutra)));
}

} // namespace
