// The session's reads and writes without the login window: the check of an e-mail and a
// password, the access log of a login, the main window's user list and the company's
// legal name.
#include "support/TestDatabase.h"

#include "core/Utils.h"
#include "shell/uSessao.h"

#include <QSqlRecord>

using kvtest::DatabaseTest;

namespace {
// The capital S matters: one of the refused logins below differs from this password in that letter
// alone.
const QString kSenhaSessao = QStringLiteral("Segredo-123");
}

// Fixture with two companies, each with its own access group of the same name, so that a query
// that forgets to filter by company can be noticed. It creates no users; each test adds the ones
// it needs through usuario().
class Sessao : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        db().execute("insert into Empresa (EmpresaID, NomeFantasia, RazaoSocial) values (1, 'Horizonte', 'Horizonte Vidros Ltda')");
        // The second company has no legal name on purpose: the last test reads it back as an empty
        // text.
        db().execute("insert into Empresa (EmpresaID, NomeFantasia) values (2, 'Outra')");
        grupo = int(db().insertReturningId("GrupoAcesso", "GrupoAcessoID", {{"EmpresaID", 1}, {"Grupo", "Todos"}}));
        grupoOutra = int(db().insertReturningId("GrupoAcesso", "GrupoAcessoID", {{"EmpresaID", 2}, {"Grupo", "Todos"}}));
    }
    // Stores a user the way the login expects to find it, with the password hashed rather than in
    // clear. The group follows the company: 1 takes grupo and any other value takes grupoOutra, so
    // usuario(2, ...) lands in the second company's group. Left out, colaborador is an invalid
    // QVariant, which is written as null.
    int usuario(int empresa, const QString& email, const QString& senha, int ativo = 1, const QVariant& colaborador = {})
    {
        return int(db().insertReturningId("Usuario", "UsuarioID",
                                          {{"EmpresaID", empresa}, {"GrupoAcessoID", empresa == 1 ? grupo : grupoOutra}, {"Nome", "Ana Souza"},
                                           {"Email", email}, {"Senha", CriptografaSenha(senha)}, {"Ativo", ativo},
                                           {"ColaboradorID", colaborador}}));
    }
    int grupo = 0;
    int grupoOutra = 0;
};

TEST_F(Sessao, LoginConfereEmailSenhaERegra)
{
    // Must run before the first usuario() call, since SetUp leaves companies and groups but no
    // users.
    EXPECT_FALSE(HaUsuarios(db()));
    // Saved with capitals and looked up in lower case below, so the match on the e-mail has to
    // ignore letter case, unlike the match on the password.
    const int ana = usuario(1, QStringLiteral("Ana@Horizonte.com.br"), kSenhaSessao);
    usuario(1, QStringLiteral("inativo@horizonte.com.br"), kSenhaSessao, 0);
    usuario(2, QStringLiteral("curta@outra.com.br"), QStringLiteral("abc")); // a hash of a password the rule refuses
    EXPECT_TRUE(HaUsuarios(db()));

    const auto u = ValidaLogin(db(), QStringLiteral("ana@horizonte.com.br"), kSenhaSessao);
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->UsuarioID, ana);
    EXPECT_EQ(u->EmpresaID, 1);
    EXPECT_EQ(u->NomeFantasia, QStringLiteral("Horizonte"));
    EXPECT_EQ(u->Nome, QStringLiteral("Ana Souza"));
    EXPECT_EQ(u->GrupoAcessoID, grupo);
    EXPECT_TRUE(u->Ativo);

    // An inactive user is found (the window says so); refusals cost one hash check each.
    const auto inativo = ValidaLogin(db(), QStringLiteral("inativo@horizonte.com.br"), kSenhaSessao);
    // Asserted rather than expected, because the next line dereferences the optional.
    ASSERT_TRUE(inativo.has_value());
    EXPECT_FALSE(inativo->Ativo);
    // The refusals cover a wrong letter case, a wrong password, an unknown e-mail, and a password
    // that matches its stored hash but breaks the rule.
    const struct {
        const char* email;
        QString senha;
    } recusas[] = {
        {"ana@horizonte.com.br", QStringLiteral("segredo-123")}, // letter case counts
        {"ana@horizonte.com.br", QStringLiteral("Outra-senha")},
        {"ninguem@horizonte.com.br", kSenhaSessao},
        {"curta@outra.com.br", QStringLiteral("abc")},
    };
    for (const auto& r : recusas) {
        // The counter is read just before each call, so the difference belongs to that call alone.
        // It must be exactly 1 even when the e-mail is unknown or the password too short: neither
        // path may skip the hash check or repeat it.
        const quint64 antes = VerificacoesDeSenha();
        EXPECT_EQ(ValidaLogin(db(), QString::fromLatin1(r.email), r.senha), std::nullopt) << r.email;
        EXPECT_EQ(VerificacoesDeSenha() - antes, 1u) << r.email;
    }
}

TEST_F(Sessao, LogDeAcessoUmaLinhaPorUsuarioEEsqueceASenhaInicial)
{
    const int ana = usuario(1, QStringLiteral("ana@horizonte.com.br"), kSenhaSessao);
    const int bia = usuario(1, QStringLiteral("bia@horizonte.com.br"), kSenhaSessao);
    // Both users start with a first password on record, so the test can tell clearing one of them
    // from clearing the whole table.
    for (const char* login : {"ana@horizonte.com.br", "bia@horizonte.com.br"})
        db().execute("insert into LoginAcessoLog (EmpresaID, Login, Senha) values (1, :l, 'inicial1')", {{"l", login}});
    // Reads the table again on every call, so each check sees the state after the latest write.
    // The checks use positions: 0 is VersaoAplicativo, 1 is VersaoUpdate and 2 is ultimoAcesso.
    const auto linhas = [&](int u) {
        return db().records("select VersaoAplicativo, VersaoUpdate, ultimoAcesso from LogAcesso where EmpresaID = 1 and UsuarioID = :u",
                            {{"u", u}});
    };
    const auto senhaInicial = [&](const char* login) {
        return db().scalar("select Senha from LoginAcessoLog where Login = :l", {{"l", login}});
    };

    const QDateTime primeiro(QDate(2026, 3, 10), QTime(14, 30));
    // With false as the flag the access is logged but the first password stays.
    GravaLogAcesso(db(), 1, ana, primeiro, QStringLiteral("4.1.0"), 201, false, QStringLiteral("ana@horizonte.com.br"));
    ASSERT_EQ(linhas(ana).size(), 1);
    EXPECT_EQ(linhas(ana).first().value(0).toString(), QStringLiteral("4.1.0"));
    EXPECT_EQ(linhas(ana).first().value(1).toInt(), 201);
    EXPECT_EQ(platform::db::Database::toDateTime(linhas(ana).first().value(2)), primeiro);
    EXPECT_EQ(senhaInicial("ana@horizonte.com.br").toString(), QStringLiteral("inicial1")); // login of the registration

    const QDateTime depois(QDate(2026, 3, 11), QTime(8, 0));
    // The second access of the same user replaces the version, the update number and the time in
    // the existing row, so the count stays at 1. With true as the flag the first password is also
    // cleared.
    GravaLogAcesso(db(), 1, ana, depois, QStringLiteral("4.2.0"), 202, true, QStringLiteral("ana@horizonte.com.br"));
    ASSERT_EQ(linhas(ana).size(), 1);
    EXPECT_EQ(linhas(ana).first().value(0).toString(), QStringLiteral("4.2.0"));
    EXPECT_EQ(linhas(ana).first().value(1).toInt(), 202);
    EXPECT_EQ(platform::db::Database::toDateTime(linhas(ana).first().value(2)), depois);
    EXPECT_TRUE(senhaInicial("ana@horizonte.com.br").isNull());
    // Another user's row and first password are left alone.
    EXPECT_TRUE(linhas(bia).isEmpty());
    EXPECT_EQ(senhaInicial("bia@horizonte.com.br").toString(), QStringLiteral("inicial1"));
}

TEST_F(Sessao, UsuariosDaEmpresaSemSenhaERazaoSocial)
{
    const qint64 pessoa = db().insertReturningId("Colaborador", "ColaboradorID", {{"EmpresaID", 1}, {"Nome", "Ana"}, {"Apelido", "Aninha"}});
    // The user is linked to a person because the nickname checked below is stored on Colaborador;
    // usuario() writes none.
    usuario(1, QStringLiteral("ana@horizonte.com.br"), kSenhaSessao, 1, pessoa);
    const auto linhas = db().records(SqlUsuariosEmpresa(), {{"EmpresaID", 1}});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().value(QStringLiteral("Apelido")).toString(), QStringLiteral("Aninha"));
    // indexOf gives -1 only when the record has no such field, so this proves that the password
    // column is not selected at all, which an empty value would not.
    EXPECT_EQ(linhas.first().indexOf(QStringLiteral("Senha")), -1);
    // The same query for the second company finds nothing, which shows that the EmpresaID
    // parameter really filters.
    EXPECT_TRUE(db().records(SqlUsuariosEmpresa(), {{"EmpresaID", 2}}).isEmpty());

    EXPECT_EQ(RazaoSocialEmpresa(db(), 1), QStringLiteral("Horizonte Vidros Ltda"));
    EXPECT_TRUE(RazaoSocialEmpresa(db(), 2).isEmpty());
}
