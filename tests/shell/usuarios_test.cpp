// Users and rights from the main window: the commands open the user form, the password
// change and the access group editor; a changed password is the one the login takes, a
// user made inactive stays out, and the main window loses a command whose level went to 0.
#include "support/AcessoLogin.h"

#include "core/acesso/ufrmAlterarSenha.h"
#include "core/acesso/ufrmCadastroUsuario.h"
#include "core/acesso/ufrmGrupoAcesso.h"
#include "core/acesso/uSenha.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "shell/ufrmLogin.h"
#include "shell/ufrmPrincipal.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::ui::MensagemScript;

namespace {

const QString kSenhaUsuarios = QStringLiteral("Segredo-123");
// Expected both for a wrong password and for a stored one outside the rule: the user is not told
// which of them applied.
const QString kInvalidoUsuarios = QStringLiteral("Usuário ou senha inválido");

// Main window that opens no login dialog of its own. It accepts the session already held in dm,
// which is why the tests call entra() successfully before FormShow; with no user in dm it answers
// false.
class PrincipalComSessaoUsuarios : public TfrmPrincipal {
protected:
    bool ExecutaLogin() override { return dm && dm->UsuarioID > 0; }
};

// Fixture with one company, one group holding every right and two users in it. Ana is the one who
// logs in and works, while Bruno is the one whose record is changed, so a test can alter him
// without touching the open session.
class UsuariosDaJanela : public kvtest::AcessoLoginTest {
protected:
    void SetUp() override
    {
        AcessoLoginTest::SetUp();
        empresa = criaEmpresa(QStringLiteral("Horizonte"));
        grupo = criaGrupo(empresa, QStringLiteral("Administradores"));
        // Every right, as a self-registered company's first group has.
        db().execute(QStringLiteral("insert into GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                                    "select :g, ItemID, case when CampoLogico = 1 then 1 else 4 end from Item"),
                     {{"g", grupo}});
        ana = criaUsuario(empresa, grupo, QStringLiteral("ana@horizonte.com.br"), kSenhaUsuarios);
        bruno = criaUsuario(empresa, grupo, QStringLiteral("bruno@horizonte.com.br"), kSenhaUsuarios, true, QStringLiteral("Bruno Lima"));
        // Each user is linked to a person of their own, named after the user's id, so the two
        // links never point to the same row.
        for (int u : {ana, bruno}) {
            const qint64 pessoa = db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                                         {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Pessoa %1").arg(u)}});
            db().execute(QStringLiteral("update Usuario set ColaboradorID = :c where UsuarioID = :u"), {{"c", pessoa}, {"u", u}});
        }
    }

    // Types the login and answers whether it was accepted.
    bool entra(const QString& email, const QString& senha)
    {
        // A new dialog for every attempt, so nothing typed or answered earlier carries over. It is
        // not executed: the click runs the check directly, and result() stays at Rejected unless
        // the dialog accepts. A refusal also leaves its message in the script in force.
        TfrmLogin login;
        kvtest::digitaTeclas(login.edtEmail(), email);
        kvtest::digitaTeclas(login.edtSenha(), senha);
        login.btnConfirmar()->click();
        return login.result() == QDialog::Accepted;
    }

    int empresa = 0, grupo = 0, ana = 0, bruno = 0;
};

TEST_F(UsuariosDaJanela, TheUserCommandsOpenTheirForms)
{
    MensagemScript script;
    ASSERT_TRUE(entra(QStringLiteral("ana@horizonte.com.br"), kSenhaUsuarios));
    PrincipalComSessaoUsuarios w;
    ASSERT_TRUE(w.FormShow());
    for (const char* nome : {"actGrupoAcesso", "actCadastrarUsuario", "actTrocarSenha"}) {
        SCOPED_TRACE(nome);
        QAction* a = w.Acao(QString::fromLatin1(nome));
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isEnabled());
        // A command that is enabled but still carries the tooltip of a feature to come would pass
        // the check above, so the text is tested as well.
        EXPECT_FALSE(a->toolTip().contains(QStringLiteral("Disponível em uma próxima versão.")));
    }
    // Starts as false, so the test also fails if the timer finds no form, or a form that is not
    // modal or has another TipoSys.
    bool aberto = false;
    // Executa does not return while the modal form is open, so what is done inside the form must
    // be queued first. The zero timer fires in the form's own event loop, and the callback has to
    // close the form or the test would hang.
    QTimer::singleShot(0, [&] {
        aberto = frmGrupoAcesso && frmGrupoAcesso->isModal() && frmGrupoAcesso->TipoSys == QLatin1String("T");
        if (frmGrupoAcesso)
            frmGrupoAcesso->actFechar->trigger();
    });
    w.Executa(QStringLiteral("actGrupoAcesso"));
    EXPECT_TRUE(aberto);
    EXPECT_FALSE(frmGrupoAcesso); // released
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
}

TEST_F(UsuariosDaJanela, AChangedPasswordIsTheOneTheLoginTakes)
{
    MensagemScript script;
    ASSERT_TRUE(entra(QStringLiteral("ana@horizonte.com.br"), kSenhaUsuarios));
    PrincipalComSessaoUsuarios w;
    ASSERT_TRUE(w.FormShow());
    // Queued before Executa for the modal form to run it. An ASSERT in here leaves only this
    // lambda, not the test, so the checks after Executa still run.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(frmAlterarSenha);
        kvtest::digitaTeclas(frmAlterarSenha->edtSenhaAtual(), kSenhaUsuarios);
        kvtest::digitaTeclas(frmAlterarSenha->edtNovaSenha(), QStringLiteral("Nova Senha Forte"));
        kvtest::digitaTeclas(frmAlterarSenha->edtConfirmacao(), QStringLiteral("Nova Senha Forte"));
        frmAlterarSenha->btnAlterar()->click();
    });
    w.Executa(QStringLiteral("actTrocarSenha"));
    // Exactly one message: a validation warning before the success text would make it two.
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Senha alterada com sucesso!"));

    // Forgets the success message, so the count of 1 below refers to the refused login alone.
    script.limpa();
    EXPECT_FALSE(entra(QStringLiteral("ana@horizonte.com.br"), kSenhaUsuarios));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, kInvalidoUsuarios);
    // The new password in lower case is refused too, so the changed password is stored with its
    // letter case intact.
    EXPECT_FALSE(entra(QStringLiteral("ana@horizonte.com.br"), QStringLiteral("nova senha forte")));
    EXPECT_TRUE(entra(QStringLiteral("ana@horizonte.com.br"), QStringLiteral("Nova Senha Forte")));
}

TEST_F(UsuariosDaJanela, AUserMadeInactiveStaysOutOfTheLogin)
{
    MensagemScript script;
    ASSERT_TRUE(entra(QStringLiteral("ana@horizonte.com.br"), kSenhaUsuarios));
    PrincipalComSessaoUsuarios w;
    ASSERT_TRUE(w.FormShow());
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(frmCadastroUsuario);
        // Makes Bruno's row current before the box is clicked; the click and the save act on the
        // current record, which could otherwise be Ana's.
        ASSERT_TRUE(frmCadastroUsuario->cdsUsuarios.locate(QStringLiteral("UsuarioID"), bruno));
        // A real mouse click toggles the box and follows the same path as the user's action. Bruno
        // starts active, so one click turns him inactive.
        QTest::mouseClick(frmCadastroUsuario->chkAtivo, Qt::LeftButton);
        // Saved before closing, so the form has no pending change to ask about; the empty script
        // checked after Executa confirms that no message appeared.
        frmCadastroUsuario->actSalvar->trigger();
        frmCadastroUsuario->actFechar->trigger();
    });
    w.Executa(QStringLiteral("actCadastrarUsuario"));
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();

    // The password is the right one, so only the inactive state can refuse him. The message is
    // accordingly a different one from that of a wrong password, and only its beginning is
    // compared.
    EXPECT_FALSE(entra(QStringLiteral("bruno@horizonte.com.br"), kSenhaUsuarios));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_TRUE(script.ultima().texto.startsWith(QStringLiteral("Usuário Inativo.")));
}

TEST_F(UsuariosDaJanela, TheLoginRefusesAStoredPasswordOutsideTheRule)
{
    // Written before the rule (or by hand): too short to be a password of the program.
    db().execute(QStringLiteral("update Usuario set Senha = :s where UsuarioID = :u"),
                 {{"s", CriptografaSenha(QStringLiteral("abcd"))}, {"u", bruno}});
    MensagemScript script;
    // The typed text matches the stored hash, so the comparison alone would let him in; the
    // refusal comes from the rule, with the same message as a wrong password.
    EXPECT_FALSE(entra(QStringLiteral("bruno@horizonte.com.br"), QStringLiteral("abcd")));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, kInvalidoUsuarios);
}

TEST_F(UsuariosDaJanela, TheMainWindowLosesACommandWhoseLevelWentToZero)
{
    MensagemScript script;
    ASSERT_TRUE(entra(QStringLiteral("ana@horizonte.com.br"), kSenhaUsuarios));
    PrincipalComSessaoUsuarios w;
    ASSERT_TRUE(w.FormShow());
    // The command must exist beforehand, or its absence at the end would prove nothing.
    ASSERT_TRUE(w.Acao(QStringLiteral("actColaborador")));
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(frmGrupoAcesso);
        TfrmGrupoAcesso& f = *frmGrupoAcesso;
        ASSERT_TRUE(f.cdsGrupoAcesso.locate(QStringLiteral("GrupoAcessoID"), grupo));
        // Called directly in place of a double click on the group located above. The order
        // matters: the group has to be current before its items are searched.
        f.DBGrid3DblClick();
        ASSERT_TRUE(f.cdsGrupoAcessoItem.locate(QStringLiteral("ItemID"), 1001)); // "Colaboradores"
        platform::ui::Grid* g = f.DBGrid1;
        // The column is looked up by field name, so rearranging the grid does not send the 0 to
        // another field.
        const int coluna = g->dataSetModel()->columnOfField(QStringLiteral("NivelAcesso"));
        // Writes through the grid's model, as an edit in the cell would, on the row that locate
        // made current.
        g->model()->setData(g->model()->index(f.cdsGrupoAcessoItem.currentRow(), coluna), 0);
        f.actFechar->trigger(); // closing posts the level
    });
    w.Executa(QStringLiteral("actGrupoAcesso"));
    EXPECT_TRUE(script.vazio()) << script.ultima().texto.toStdString();
    // Read from the database, to separate a level that was never saved from a window that did not
    // refresh.
    EXPECT_EQ(db().scalar(QStringLiteral("select NivelAcesso from GrupoAcessoItem where GrupoAcessoID = :g and ItemID = 1001"),
                          {{"g", grupo}}).toInt(),
              0);
    // The same window is asked, without a second FormShow, so it must have applied the new rights
    // by the time Executa returned. actEquipe is still there, which shows that one command was
    // removed and not the whole menu.
    EXPECT_FALSE(w.Acao(QStringLiteral("actColaborador")));
    EXPECT_TRUE(w.Acao(QStringLiteral("actEquipe")));
}

} // namespace
