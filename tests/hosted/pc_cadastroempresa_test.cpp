// Registration of a company as one transaction: request, company, full-access group,
// first user and the first login for the mailer.
#include "support/TestDatabase.h"

#include "hosted/Pc_CadastroEmpresa.h"
#include "platform/Error.h"

using kvtest::DatabaseTest;
using hosted::SolicitacaoEmpresa;

namespace {

SolicitacaoEmpresa solicitacao()
{
    SolicitacaoEmpresa s;
    s.RazaoSocial = QStringLiteral("Vidraçaria Horizonte Ltda");
    s.NomeFantasia = QStringLiteral("Vidraçaria Horizonte");
    s.CNPJ = QStringLiteral("11.222.333/0001-81");
    s.Email = QStringLiteral("  Contato@Horizonte.com.BR ");
    s.NomeContato = QStringLiteral("Marta Lima");
    s.Telefone2 = QStringLiteral("(11) 98765-4321");
    s.Mercado = 28;
    s.MercadoLetra = QStringLiteral("E");
    s.TipoLetra = QStringLiteral("P");
    s.AfiliadoUmbra = true;
    return s;
}

} // namespace

class CadastroEmpresaServico : public DatabaseTest {
protected:
    static QString hashDe(const QString& senha) { return QStringLiteral("hash-de:") + senha; }

    hosted::CadastroEmpresaResultado cadastra(const SolicitacaoEmpresa& s, const QString& senha = QStringLiteral("Ab3dE6gH9k"))
    {
        // The routine stores the hash it is given; hashing is the caller's (the registration form's).
        return hosted::Pc_CadastroEmpresa(db(), s, hashDe(senha), senha, QStringLiteral("T"), pinnedNow());
    }

    int conta(const QString& tabela)
    {
        return db().scalar(QStringLiteral("select count(*) from ") + tabela).toInt();
    }

    // Rows of every table the registration writes.
    QList<int> contagens()
    {
        return {conta(QStringLiteral("EmpresaSolicitando")), conta(QStringLiteral("Empresa")),
                conta(QStringLiteral("GrupoAcesso")), conta(QStringLiteral("GrupoAcessoItem")),
                conta(QStringLiteral("Usuario")), conta(QStringLiteral("LoginAcessoLog"))};
    }

    QVariant valor(const QString& sql, qint64 id)
    {
        return db().scalar(sql, {{QStringLiteral("id"), id}});
    }
};

TEST_F(CadastroEmpresaServico, CreatesEveryRowTheNewUserNeedsToWorkAtOnce)
{
    const auto r = cadastra(solicitacao());

    EXPECT_EQ(valor(QStringLiteral("select NomeFantasia from EmpresaSolicitando where EmpresaSolicitandoID = :id"),
                    r.EmpresaSolicitandoID).toString(), QStringLiteral("Vidraçaria Horizonte"));
    EXPECT_EQ(valor(QStringLiteral("select Tipo from EmpresaSolicitando where EmpresaSolicitandoID = :id"),
                    r.EmpresaSolicitandoID).toString(), QStringLiteral("P"));
    EXPECT_EQ(valor(QStringLiteral("select EmailEnviado + Analisado from EmpresaSolicitando where EmpresaSolicitandoID = :id"),
                    r.EmpresaSolicitandoID).toInt(), 0);

    const auto empresa = db().records(QStringLiteral("select * from Empresa where EmpresaID = :id"), {{"id", r.EmpresaID}});
    ASSERT_EQ(empresa.size(), 1);
    const auto campo = [&](const char* nome) { return empresa.first().value(QString::fromLatin1(nome)); };
    EXPECT_EQ(campo("CNPJ").toString(), QStringLiteral("11222333000181")); // its digits
    EXPECT_EQ(campo("Telefone").toString(), QStringLiteral("(11) 98765-4321")); // the second, as the first is empty
    EXPECT_EQ(campo("PrimeiroAcesso").toInt(), 1);
    EXPECT_EQ(campo("TipoPesquisaSalario").toString(), QStringLiteral("N"));
    EXPECT_EQ(campo("Mercado").toString(), QStringLiteral("E"));
    EXPECT_EQ(campo("MercadoTipo").toString(), QStringLiteral("P"));
    EXPECT_EQ(campo("AfiliadoUmbra").toInt(), 1);

    // Every item of the catalogue at its highest level.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from GrupoAcessoItem where GrupoAcessoID = :id"), r.GrupoAcessoID).toInt(),
              conta(QStringLiteral("Item")));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from GrupoAcessoItem g join Item i on i.ItemID = g.ItemID "
                                   "where g.GrupoAcessoID = :id and g.NivelAcesso <> "
                                   "case when i.CampoLogico = 1 then 1 else 4 end"), r.GrupoAcessoID).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select EmpresaID from GrupoAcesso where GrupoAcessoID = :id"), r.GrupoAcessoID).toLongLong(),
              r.EmpresaID);

    const auto usuario = db().records(QStringLiteral("select Email, Senha, Ativo, GrupoAcessoID, EmpresaID, Nome from Usuario "
                                                     "where UsuarioID = :id"), {{"id", r.UsuarioID}});
    ASSERT_EQ(usuario.size(), 1);
    EXPECT_EQ(usuario.first().value(0).toString(), QStringLiteral("contato@horizonte.com.br"));
    EXPECT_EQ(usuario.first().value(1).toString(), hashDe(QStringLiteral("Ab3dE6gH9k")));
    EXPECT_EQ(usuario.first().value(2).toInt(), 1);
    EXPECT_EQ(usuario.first().value(3).toLongLong(), r.GrupoAcessoID);
    EXPECT_EQ(usuario.first().value(4).toLongLong(), r.EmpresaID);
    EXPECT_EQ(usuario.first().value(5).toString(), QStringLiteral("Marta Lima"));

    const auto login = db().records(QStringLiteral("select EmpresaID, Login, Senha, Enviado, TipoSistema from LoginAcessoLog "
                                                   "where LoginAcessoLogID = :id"), {{"id", r.LoginAcessoLogID}});
    ASSERT_EQ(login.size(), 1);
    EXPECT_EQ(login.first().value(0).toLongLong(), r.EmpresaID);
    EXPECT_EQ(login.first().value(1).toString(), QStringLiteral("contato@horizonte.com.br"));
    EXPECT_EQ(login.first().value(2).toString(), QStringLiteral("Ab3dE6gH9k"));
    EXPECT_EQ(login.first().value(3).toInt(), 0);
    EXPECT_EQ(login.first().value(4).toString(), QStringLiteral("T"));

    // Once the mailer has sent it, the first password is gone.
    hosted::MarcaLoginAcessoEnviado(db(), r.LoginAcessoLogID);
    EXPECT_TRUE(valor(QStringLiteral("select Senha from LoginAcessoLog where LoginAcessoLogID = :id"), r.LoginAcessoLogID).isNull());
    EXPECT_EQ(valor(QStringLiteral("select Enviado from LoginAcessoLog where LoginAcessoLogID = :id"), r.LoginAcessoLogID).toInt(), 1);
}

TEST_F(CadastroEmpresaServico, RefusesAKnownCnpjOrATakenLoginAndWritesNothing)
{
    cadastra(solicitacao());
    // A company of the salary survey ("P") with a CNPJ does not block it; one that uses the system ("N") does.
    db().execute(QStringLiteral("insert into Empresa (NomeFantasia, CNPJ, TipoPesquisaSalario) values ('Pesquisa', :c, 'P')"),
                 {{"c", QStringLiteral("11444777000161")}});
    db().execute(QStringLiteral("insert into Empresa (NomeFantasia, CNPJ, TipoPesquisaSalario) values ('Cliente', :c, 'N')"),
                 {{"c", QStringLiteral("45723174000110")}});
    const QList<int> antes = contagens();

    struct Caso {
        const char* cnpj;
        const char* email;
        QString mensagem;
    } casos[] = {
        {"11.222.333/0001-81", "outro@horizonte.com.br", hosted::MensagemCNPJJaCadastrado()},  // a request
        {"45.723.174/0001-10", "outro@horizonte.com.br", hosted::MensagemCNPJJaCadastrado()},  // a company
        {"11.444.777/0001-61", "CONTATO@horizonte.com.br", hosted::MensagemEmailJaCadastrado()}, // another letter case
    };
    for (const auto& c : casos) {
        SolicitacaoEmpresa s = solicitacao();
        s.CNPJ = QString::fromLatin1(c.cnpj);
        s.Email = QString::fromLatin1(c.email);
        try {
            cadastra(s);
            ADD_FAILURE() << c.cnpj << " " << c.email;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
        EXPECT_EQ(contagens(), antes);
    }
    EXPECT_EQ(hosted::ContaCNPJCadastrado(db(), QStringLiteral("11.444.777/0001-61")), 0);
}

TEST_F(CadastroEmpresaServico, AFailingLastStepLeavesNoRowsAndTheCnpjFree)
{
    const QList<int> antes = contagens();
    // The last table written is missing: every earlier row must go with the failure.
    db().execute(QStringLiteral("drop table LoginAcessoLog"));
    EXPECT_THROW(cadastra(solicitacao()), platform::db::DbError);
    EXPECT_EQ(conta(QStringLiteral("EmpresaSolicitando")), antes[0]);
    EXPECT_EQ(conta(QStringLiteral("Empresa")), antes[1]);
    EXPECT_EQ(conta(QStringLiteral("GrupoAcesso")), antes[2]);
    EXPECT_EQ(conta(QStringLiteral("GrupoAcessoItem")), antes[3]);
    EXPECT_EQ(conta(QStringLiteral("Usuario")), antes[4]);
    EXPECT_EQ(hosted::ContaCNPJCadastrado(db(), QStringLiteral("11.222.333/0001-81")), 0);
    EXPECT_FALSE(hosted::EmailPossuiUsuario(db(), QStringLiteral("contato@horizonte.com.br")));
}

TEST_F(CadastroEmpresaServico, TheDatabaseRefusesASecondUserWithTheSameLoginInAnotherLetterCase)
{
    const auto r = cadastra(solicitacao());
    EXPECT_THROW(db().execute(QStringLiteral("insert into Usuario (EmpresaID, Email) values (:e, 'Contato@HORIZONTE.com.br')"),
                              {{"e", r.EmpresaID}}),
                 platform::db::DbError);
}
