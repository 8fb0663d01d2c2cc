// What the schema and the registration protect: look-alike logins and CNPJs, links
// between rows of different companies, the first password.
#include "support/TestDatabase.h"

#include "hosted/EnvioLoginAcesso.h"
#include "hosted/Pc_CadastroEmpresa.h"
#include "platform/Error.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>

using hosted::SolicitacaoEmpresa;
using kvtest::DatabaseTest;
using platform::db::DbError;

namespace {

// Builds a request in which the CNPJ and the e-mail are the two parts that vary, so a refusal can
// be put down to them. Both go in exactly as given: folding them to one form is the registration's
// work, and cleaning them here would hide it from the tests.
SolicitacaoEmpresa solicitacaoProtecao(const QString& cnpj, const QString& email)
{
    SolicitacaoEmpresa s;
    s.NomeFantasia = QStringLiteral("Vidraçaria Horizonte");
    s.CNPJ = cnpj;
    s.Email = email;
    s.NomeContato = QStringLiteral("Marta Lima");
    s.Telefone = QStringLiteral("(11) 98765-4321");
    s.Mercado = 29;
    s.MercadoLetra = QStringLiteral("O");
    s.TipoLetra = QStringLiteral("C");
    return s;
}

// The registration takes the hash ready made from its caller, so a fixed readable text is enough.
// It matches the default first password of cadastra and is not worked out again when a test passes
// another one.
QString hashDeTeste()
{
    static const QString hash = QStringLiteral("hash-de:Ab3dE6gH9k");
    return hash;
}

} // namespace

class Protecao : public DatabaseTest {
protected:
    // Runs the real registration at the pinned time and returns the keys of the rows it made,
    // which the tests use to look them up. A refusal comes out as platform::Error. Two calls in
    // one test need different CNPJs and e-mails, or the second is refused as already registered.
    hosted::CadastroEmpresaResultado cadastra(const QString& cnpj, const QString& email,
                                              const QString& senhaInicial = QStringLiteral("Ab3dE6gH9k"))
    {
        return hosted::Pc_CadastroEmpresa(db(), solicitacaoProtecao(cnpj, email), hashDeTeste(), senhaInicial, QStringLiteral("T"),
                                          pinnedNow());
    }
    // A table name cannot be a bound parameter, so it is joined into the SQL text; pass literals
    // from the tests here and no outside text.
    int conta(const char* tabela) { return db().scalar(QStringLiteral("select count(*) from ") + QLatin1String(tabela)).toInt(); }
};

TEST_F(Protecao, LookAlikeLoginsAndCnpjsAreRecognisedOrRefused)
{
    // The registration that the look-alikes below collide with. Its CNPJ has punctuation while the
    // later cases give bare or full-width digits, so a match shows that the comparison uses a
    // normalised form.
    cadastra(QStringLiteral("11.222.333/0001-81"), QStringLiteral("contato@horizonte.com.br"));
    const int empresas = conta("Empresa");
    // A free CNPJ and a free e-mail. The cases change one of the two and keep the other free, so
    // the message can concern just the changed one. For 45723174000110 the weighted sums are 175
    // and 187, which leave 10 and 0 when divided by 11 and give the check digits 1 and 0; the case
    // ending in 11 breaks the second.
    const QString novoCnpj = QStringLiteral("45723174000110");
    const QString novoEmail = QStringLiteral("outro@horizonte.com.br");
    // The expected message tells two outcomes apart. Full-width letters, invisible characters,
    // blanks, capitals and a final dot fold away, leaving the address already taken. A Cyrillic o
    // or a decomposed accent does not fold into a permitted letter, so that address is refused as
    // invalid rather than taken for a new one.
    const struct Caso {
        const char* nome;
        QString cnpj;
        QString email;
        QString mensagem;
    } casos[] = {
        {"full-width letters", novoCnpj, QStringLiteral("ｃｏｎｔａｔｏ@ｈｏｒｉｚｏｎｔｅ.ｃｏｍ.ｂｒ"), hosted::MensagemEmailJaCadastrado()},
        {"trailing zero-width space", novoCnpj, QStringLiteral("contato@horizonte.com.br\u200B"), hosted::MensagemEmailJaCadastrado()},
        {"inner zero-width joiner", novoCnpj, QStringLiteral("con\u200Dtato@horizonte.com.br"), hosted::MensagemEmailJaCadastrado()},
        {"blanks and capitals", novoCnpj, QStringLiteral("\u00A0CONTATO@Horizonte.com.BR "), hosted::MensagemEmailJaCadastrado()},
        {"trailing dot", novoCnpj, QStringLiteral("contato@horizonte.com.br."), hosted::MensagemEmailJaCadastrado()},
        {"Cyrillic o", novoCnpj, QStringLiteral("contat\u043E@horizonte.com.br"), hosted::MensagemEmailInvalido()},
        {"decomposed accent", novoCnpj, QStringLiteral("conte\u0301do@horizonte.com.br"), hosted::MensagemEmailInvalido()},
        {"no at sign", novoCnpj, QStringLiteral("contato.horizonte.com.br"), hosted::MensagemEmailInvalido()},
        {"no domain name", novoCnpj, QStringLiteral("contato@horizonte"), hosted::MensagemEmailInvalido()},
        {"full-width digits", QStringLiteral("１１２２２３３３０００１８１"), novoEmail, hosted::MensagemCNPJJaCadastrado()},
        {"CNPJ with zero-width space", QStringLiteral("11222333000181\u200B"), novoEmail, hosted::MensagemCNPJJaCadastrado()},
        {"CNPJ as digits", QStringLiteral("11222333000181"), novoEmail, hosted::MensagemCNPJJaCadastrado()},
        {"wrong check digit", QStringLiteral("45723174000111"), novoEmail, hosted::MensagemCNPJInvalido()},
        {"letter O for zero", QStringLiteral("4572317400O110"), novoEmail, hosted::MensagemCNPJInvalido()},
    };
    for (const Caso& c : casos) {
        // ADD_FAILURE records the failure and lets the loop go on, so one run reports every
        // look-alike that got through.
        try {
            cadastra(c.cnpj, c.email);
            ADD_FAILURE() << c.nome << ": registered";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), c.mensagem) << c.nome << ": " << e.message().toStdString();
        }
    }
    // A refusal must also leave no company behind: the count is still the one taken after the
    // first registration.
    EXPECT_EQ(conta("Empresa"), empresas);
    // The lookup functions are called directly with unnormalised text, so they have to fold it
    // themselves and cannot count on the registration having done so.
    EXPECT_TRUE(hosted::EmailPossuiUsuario(db(), QStringLiteral("ＣＯＮＴＡＴＯ@horizonte.com.br\u2060")));
    EXPECT_EQ(hosted::ContaCNPJCadastrado(db(), QStringLiteral("１１.２２２.３３３/０００１-８１")), 2); // request and company

    // A new login is stored in its normalised form.
    const auto r = cadastra(novoCnpj, QStringLiteral(" Ｍａｒｔａ@Vidros.COM.br.\uFEFF"));
    // Reads the column itself, since a lookup that folds its argument could hide a badly stored
    // value. A leading blank, full-width letters, capitals, a final dot and an invisible mark all
    // have to be gone. The registration goes through because the refused attempts above left
    // novoCnpj free.
    EXPECT_EQ(db().scalar(QStringLiteral("select Email from Usuario where UsuarioID = :id"), {{"id", r.UsuarioID}}).toString(),
              QStringLiteral("marta@vidros.com.br"));
    EXPECT_EQ(db().scalar(QStringLiteral("select CNPJ from Empresa where EmpresaID = :id"), {{"id", r.EmpresaID}}).toString(),
              novoCnpj);
}

// The statements go straight to the database and pass through no routine of the program, so a
// refusal has to come from the schema.
TEST_F(Protecao, TheSchemaRefusesLinksBetweenRowsOfDifferentCompanies)
{
    const auto a = cadastra(QStringLiteral("11222333000181"), QStringLiteral("a@horizonte.com.br"));
    const auto b = cadastra(QStringLiteral("45723174000110"), QStringLiteral("b@outra.com.br"));
    // Both families get the same name, so the owning company is what sets them apart.
    const auto familia = [&](qint64 empresa) {
        return db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"),
                                      {{"EmpresaID", empresa}, {"Familia", QStringLiteral("Operação")}});
    };
    const qint64 familiaA = familia(a.EmpresaID);
    const qint64 familiaB = familia(b.EmpresaID);
    // Each statement pairs a key of one company with a key of the other. Both keys exist, so a
    // check that merely looks for the referenced row would accept them; the companies on the two
    // sides have to be compared. The third case moves the parent row instead of the child, which
    // must be refused as well.
    const struct Caso {
        const char* nome;
        QString sql;
        platform::db::Params valores;
    } recusados[] = {
        {"user in another company's group",
         QStringLiteral("insert into Usuario (EmpresaID, GrupoAcessoID, Email) values (:e, :g, 'x@horizonte.com.br')"),
         {{"e", a.EmpresaID}, {"g", b.GrupoAcessoID}}},
        {"user moved to another company's group", QStringLiteral("update Usuario set GrupoAcessoID = :g where UsuarioID = :u"),
         {{"g", b.GrupoAcessoID}, {"u", a.UsuarioID}}},
        {"group with users moved to another company", QStringLiteral("update GrupoAcesso set EmpresaID = :e where GrupoAcessoID = :g"),
         {{"e", b.EmpresaID}, {"g", a.GrupoAcessoID}}},
        {"title in another company's family",
         QStringLiteral("insert into Titulo (EmpresaID, FamiliaID, Titulo) values (:e, :f, 'Vidraceiro')"),
         {{"e", a.EmpresaID}, {"f", familiaB}}},
    };
    for (const Caso& c : recusados) {
        try {
            db().execute(c.sql, c.valores);
            ADD_FAILURE() << c.nome << ": accepted";
        } catch (const DbError& e) {
            // The kind matters: a missing column or a duplicate would also throw DbError, but
            // would say nothing about the link.
            EXPECT_EQ(e.kind(), DbError::Kind::Reference) << c.nome << ": " << e.driverText().toStdString();
        }
    }
    // Rows of one company, and rows without a company, link freely.
    EXPECT_NO_THROW(db().execute(QStringLiteral("insert into Titulo (EmpresaID, FamiliaID, Titulo) values (:e, :f, 'Vidraceiro')"),
                                 {{"e", a.EmpresaID}, {"f", familiaA}}));
    // This title names no company, so there is nothing to compare with the family's owner. It also
    // stays out of the next query, which looks for titles of company a.
    EXPECT_NO_THROW(db().execute(QStringLiteral("insert into Titulo (FamiliaID, Titulo) values (:f, 'Sem empresa')"),
                                 {{"f", familiaB}}));
    // One row matches, because the refused insert left nothing and the accepted one made a single
    // title for this company.
    const qint64 titulo = db().scalar(QStringLiteral("select TituloID from Titulo where EmpresaID = :e"), {{"e", a.EmpresaID}}).toLongLong();
    EXPECT_THROW(db().execute(QStringLiteral("update Titulo set FamiliaID = :f where TituloID = :t"), {{"f", familiaB}, {"t", titulo}}),
                 DbError);
    // The title made above still hangs from familiaA. Moving the family would leave that title
    // linked across two companies, so the parent side is guarded too.
    EXPECT_THROW(db().execute(QStringLiteral("update Familia set EmpresaID = :e where FamiliaID = :f"),
                              {{"e", b.EmpresaID}, {"f", familiaA}}),
                 DbError);
}

TEST_F(Protecao, TheFirstPasswordIsForgottenWhenTheUserSetsAPassword)
{
    const auto a = cadastra(QStringLiteral("11222333000181"), QStringLiteral("a@horizonte.com.br"));
    const auto b = cadastra(QStringLiteral("45723174000110"), QStringLiteral("b@outra.com.br"));
    // Returns the QVariant rather than a string, so that a null can be told from an empty
    // password.
    const auto senhaInicial = [&](qint64 id) {
        return db().scalar(QStringLiteral("select Senha from LoginAcessoLog where LoginAcessoLogID = :id"), {{"id", id}});
    };
    // Checked first because a password that was never stored would make the null check below pass
    // for nothing.
    ASSERT_EQ(senhaInicial(a.LoginAcessoLogID).toString(), QStringLiteral("Ab3dE6gH9k"));
    // A plain update with no routine of the program around it: the first password has to disappear
    // in answer to the change of Senha itself, whichever way that change is made.
    db().execute(QStringLiteral("update Usuario set Senha = :s where UsuarioID = :u"),
                 {{"s", QStringLiteral("hash-de:minha-senha")}, {"u", a.UsuarioID}});
    EXPECT_TRUE(senhaInicial(a.LoginAcessoLogID).isNull());
    // The other company's login keeps its password, so the clearing follows the user and does not
    // sweep the table.
    EXPECT_EQ(senhaInicial(b.LoginAcessoLogID).toString(), QStringLiteral("Ab3dE6gH9k"));
    // Without mail settings nothing is kept at all.
    const auto c = cadastra(QStringLiteral("11444777000161"), QStringLiteral("c@terceira.com.br"), QString());
    EXPECT_TRUE(senhaInicial(c.LoginAcessoLogID).isNull());
}

// The mailer of the first logins against the loopback SMTP server.
class EnvioLoginAcesso : public Protecao {
protected:
    // The base goes first because it prepares the database. Without a configured server the
    // account stays empty and set-up still succeeds; a test that sends must therefore call
    // KV_REQUIRE_SERVICE before it uses conta.
    void SetUp() override
    {
        Protecao::SetUp();
        if (qEnvironmentVariableIsEmpty("KV_TEST_SMTP"))
            return;
        conta.host = kvtest::serviceHost("KV_TEST_SMTP");
        conta.port = kvtest::servicePort("KV_TEST_SMTP");
        conta.user = kvtest::service("KV_TEST_SMTP_USER");
        conta.password = kvtest::service("KV_TEST_SMTP_PASSWORD");
        conta.caFile = kvtest::service("KV_TEST_SMTP_CA");
        conta.timeoutSeconds = 20;
    }

    // The mails the server accepted for an address.
    QStringList recebidos(const QString& para)
    {
        QStringList out;
        const QDir spool(kvtest::service("KV_TEST_SMTP_SPOOL"));
        for (const QString& nome : spool.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile envelope(spool.filePath(nome));
            // The server keeps two files for a mail under one base name. Dropping the five
            // characters of ".json" and adding ".eml" leads from the envelope to the text.
            QFile mensagem(spool.filePath(nome.chopped(5) + QStringLiteral(".eml")));
            // The envelope is searched as raw bytes for the address, so blind copies are found
            // too. It is a substring match, which is why the tests use addresses that are unlikely
            // to repeat.
            if (envelope.open(QIODevice::ReadOnly) && envelope.readAll().contains(para.toUtf8()) && mensagem.open(QIODevice::ReadOnly))
                out << QString::fromLatin1(mensagem.readAll());
        }
        return out;
    }

    platform::net::SmtpAccount conta;
};

TEST_F(EnvioLoginAcesso, SendsEachFirstLoginOnceAndThenForgetsItsPassword)
{
    KV_REQUIRE_SERVICE("KV_TEST_SMTP");
    // The milliseconds keep this address apart from those of earlier runs, whose mails may still
    // lie in the spool.
    const QString login = QStringLiteral("primeiro-%1@horizonte.com.br").arg(QDateTime::currentMSecsSinceEpoch());
    const auto r = cadastra(QStringLiteral("11222333000181"), login, QStringLiteral("Xy7pQ2rS9t"));

    // A server that cannot be reached: the login waits for its next try, password and all.
    platform::net::SmtpAccount fora = conta;
    // Just the port differs from the working account, so the send fails at the connection.
    fora.port = 1;
    EXPECT_THROW(hosted::EnviaLoginsAcesso(db(), fora), platform::Error);
    // The mail has to carry the password, so a failed try must not clear it.
    EXPECT_EQ(db().scalar(QStringLiteral("select Senha from LoginAcessoLog where LoginAcessoLogID = :id"), {{"id", r.LoginAcessoLogID}})
                  .toString(), QStringLiteral("Xy7pQ2rS9t"));
    // The account works this time, so the 0 comes from the retry delay and not from the server.
    EXPECT_EQ(hosted::EnviaLoginsAcesso(db(), conta), 0);   // not yet: the retry waits a while

    const QDateTime depois = pinnedNow().addSecs(3600);
    EXPECT_EQ(hosted::EnviaLoginsAcesso(db(), conta, depois), 1);
    const QStringList mails = recebidos(login);
    ASSERT_EQ(mails.size(), 1);
    // The mail is cut at its blank lines and piece 3, counted from 0, is decoded as base64. A
    // change in the order or number of MIME parts moves the text to another piece and breaks this
    // check.
    EXPECT_TRUE(QString::fromUtf8(QByteArray::fromBase64(mails.first().section(QStringLiteral("\r\n\r\n"), 3, 3).toLatin1()))
                    .contains(QStringLiteral("Senha: Xy7pQ2rS9t")))
        << mails.first().toStdString();
    const auto linha = db().records(QStringLiteral("select Senha, Enviado from LoginAcessoLog where LoginAcessoLogID = :id"),
                                    {{"id", r.LoginAcessoLogID}});
    ASSERT_EQ(linha.size(), 1);
    EXPECT_TRUE(linha.first().value(0).isNull());
    EXPECT_EQ(linha.first().value(1).toInt(), 1);
    // A day later no retry delay can hold the row back, so 0 means it is finished. The spool is
    // counted again to confirm that from the server's side.
    EXPECT_EQ(hosted::EnviaLoginsAcesso(db(), conta, depois.addDays(1)), 0);
    EXPECT_EQ(recebidos(login).size(), 1);
}
