// The access data without a window: the checks of a user's save and deletion, the user's
// deletion with his access log, the password change, and the access groups' levels and
// deletion, each kept to the company given.
#include "support/Colaboradores.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/acesso/uSenha.h"
#include "platform/db/DataSet.h"

namespace {

// Calls the access functions directly, with the connection, a company key and the keys of users or
// groups, and checks what they return and what they leave in the tables. The checking functions
// give a reason and, for the save and the password change, the field to blame; the writing ones
// are judged by row counts or by ConfereSenhaUsuario(). The twin company has a group and a user of
// its own, so a call with the wrong company key would have something to hit. ExcluiUsuario() also
// needs a dataset on which the user has already been removed.
const QString kImpossivelDadosAcesso = QStringLiteral("Impossível criar usuario de acesso.\r\r");

// Ana and bruno share the one group of the company, and this is what later blocks its deletion.
// Their passwords are the same, so a change that touched both users would be noticed on bruno.
class DadosAcesso : public kvtest::ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        grupo = criaGrupo(empresa, QStringLiteral("Gestores"));
        grupoGemea = criaGrupo(gemea, QStringLiteral("Gêmeos"));
        ana = criaUsuario(empresa, grupo, pessoas.ana, QStringLiteral("ana@kavelta.com.br"));
        bruno = criaUsuario(empresa, grupo, pessoas.bruno, QStringLiteral("bruno@kavelta.com.br"));
        // Stored in lower case here; the differing letters come from the address given to the
        // check.
        criaUsuario(gemea, grupoGemea, pessoasGemea.ana, QStringLiteral("ocupado@gemea.com.br"));
    }

    // A new group has no level rows until PreencheGrupoAcessoItens() is called for it.
    int criaGrupo(int e, const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("GrupoAcesso"), QStringLiteral("GrupoAcessoID"),
                                          {{"EmpresaID", e}, {"Grupo", nome}}));
    }

    // Inserts without any of the checks under test. The name is the part of the address before the
    // @, so NomeUsuario() must later give "ana".
    int criaUsuario(int e, int g, int pessoa, const QString& email)
    {
        return int(db().insertReturningId(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"),
                                          {{"EmpresaID", e}, {"GrupoAcessoID", g}, {"ColaboradorID", pessoa},
                                           {"Nome", email.section(QLatin1Char('@'), 0, 0)}, {"Email", email},
                                           {"Senha", CriptografaSenha(QStringLiteral("Antiga-123"))},
                                           {"Ativo", 1}, {"CriadoEm", QDate(2024, 1, 2)}}));
    }

    // The company of the log row is given apart from the user, so that a row can be filed under
    // the twin for a user who is not the twin's. The refused deletion depends on such a row.
    void logAcesso(int e, int usuario)
    {
        db().execute(QStringLiteral("insert into LogAcesso (EmpresaID, UsuarioID, VersaoAplicativo) values (:e, :u, '1')"),
                     {{"e", e}, {"u", usuario}});
    }

    // Made for count(*) queries, which always return one row; a null result would read as 0.
    int conta(const QString& sql, const platform::db::Params& p = {}) { return db().scalar(sql, p).toInt(); }

    int grupo = 0, grupoGemea = 0, ana = 0, bruno = 0;
};

// ---- the user's save ---------------------------------------------------------------------

struct CasoUsuario {
    const char* nome;
    // False stands for the edit of an existing user, for whom no password is demanded.
    bool novo;
    const char* email;
    const char* senha;
    int pessoa; // 1 Ana, 2 Carla (dismissed), 3 the twin's Ana, 0 none
    // True passes the fixture's group, false passes 0, which means none chosen.
    bool comGrupo;
    const char* motivo; // after "Impossível criar…" unless it starts with "A senha"
    // Tells a form where to put the focus. Nenhum goes with the dismissed person, where the reason
    // is not a field left empty or badly filled.
    CampoUsuario campo;
};

// Only refusals, and where a row has several faults the expected one is the first in the order.
// The first row lacks e-mail, password, person and group, and must be refused for the e-mail.
TEST_F(DadosAcesso, ConfereUsuarioRecusaNaOrdemDasChecagens)
{
    // Blanks alone count as empty, both for the e-mail and for the password. The twin's person
    // gives two results: for a new user the check of current employment catches him, while for an
    // existing user, who is spared that check, he counts as no person chosen.
    const CasoUsuario casos[] = {
        {"sem e-mail", true, "  ", "", 0, false, "É preciso informar um Email.", CampoUsuario::Email},
        {"novo sem senha", true, "nova@kavelta.com.br", " ", 0, false, "É preciso informar uma Senha.", CampoUsuario::Senha},
        {"senha curta", true, "nova@kavelta.com.br", "abcd", 1, true, "A senha", CampoUsuario::Senha},
        {"e-mail inválido", true, "nova@", "Segura-123", 1, true, "É preciso informar um Email Válido.", CampoUsuario::Email},
        {"sem pessoa", true, "nova@kavelta.com.br", "Segura-123", 0, true, "É preciso selecionar um Colaborador.",
         CampoUsuario::Colaborador},
        {"sem grupo", true, "nova@kavelta.com.br", "Segura-123", 1, false, "É preciso selecionar um Grupo de Acesso.",
         CampoUsuario::GrupoAcesso},
        {"e-mail de outra empresa", true, " Ocupado@GEMEA.com.br ", "Segura-123", 1, true,
         "O Email Informado já está sendo utilizado por outro Usuário.", CampoUsuario::Email},
        {"pessoa demitida", true, "nova@kavelta.com.br", "Segura-123", 2, true, "O Colaborador selecionado está demitido.",
         CampoUsuario::Nenhum},
        {"pessoa da gêmea", true, "nova@kavelta.com.br", "Segura-123", 3, true, "O Colaborador selecionado está demitido.",
         CampoUsuario::Nenhum},
        // An existing user: no password, the e-mail already his, the person must be the company's.
        {"existente com pessoa da gêmea", false, "ana@kavelta.com.br", "", 3, true, "É preciso selecionar um Colaborador.",
         CampoUsuario::Colaborador},
    };
    // Turns the small numbers of the table into keys, which are known only once the fixture has
    // run. Position 0 stays 0, no person.
    const int ids[] = {0, pessoas.ana, pessoas.carla, pessoasGemea.ana};
    for (const CasoUsuario& c : casos) {
        SCOPED_TRACE(c.nome);
        const ConferenciaUsuario r = ConfereUsuario(db(), empresa, c.novo, QString::fromUtf8(c.email),
                                                    QString::fromUtf8(c.senha), ids[c.pessoa], c.comGrupo ? grupo : 0);
        // Stops at an accepted case, whose reason and field would have nothing to compare.
        ASSERT_FALSE(r.aceita());
        const QString motivo = QString::fromUtf8(c.motivo);
        // "A senha" is only a marker in the table. The expected text then comes whole from
        // MensagemSenhaCurta(), which does not carry the common prefix.
        if (motivo == QLatin1String("A senha"))
            EXPECT_EQ(r.Motivo, MensagemSenhaCurta());
        else
            EXPECT_EQ(r.Motivo, kImpossivelDadosAcesso + motivo);
        EXPECT_EQ(r.Campo, c.campo);
    }
}

TEST_F(DadosAcesso, ConfereUsuarioAceitaComEmailNormalizadoENomeDaPessoa)
{
    // Besides accepting, the call hands back what the caller is to store: the address trimmed and
    // in lower case, and the name of the person. The blanks around the password do no harm either.
    const ConferenciaUsuario novo =
        ConfereUsuario(db(), empresa, true, QStringLiteral("  Nova.Pessoa@Kavelta.COM.br "), QStringLiteral(" Segura-123 "),
                       pessoas.bruno, grupo);
    ASSERT_TRUE(novo.aceita()) << novo.Motivo.toStdString();
    EXPECT_EQ(novo.Email, QStringLiteral("nova.pessoa@kavelta.com.br"));
    EXPECT_EQ(novo.Nome, QStringLiteral("Bruno Recontratado"));

    // An existing user keeps his own e-mail (it is his, not another's) and needs no password.
    const ConferenciaUsuario existente =
        ConfereUsuario(db(), empresa, false, QStringLiteral("ANA@kavelta.com.br"), QString(), pessoas.carla, grupo);
    // Two rules differ for an existing user. The call is not told whose record it is, only that it
    // is not new, so finding ana's address in the table must not count as a conflict. And carla,
    // who is dismissed, is accepted as the person.
    ASSERT_TRUE(existente.aceita()) << existente.Motivo.toStdString();
    EXPECT_EQ(existente.Email, QStringLiteral("ana@kavelta.com.br"));
    EXPECT_EQ(existente.Nome, QStringLiteral("Carla Demitida"));
}

// ---- the user's deletion -----------------------------------------------------------------

TEST_F(DadosAcesso, MotivoNaoExcluiUsuario)
{
    // The last argument of the calls below is the session's user, the one before it the user to
    // delete. An empty answer means that nothing stands against the deletion.
    const QString rodape = QStringLiteral(
        "\r\rCaso necessário é possível desativar esse usuário.\r\rEm caso de dúvidas entre em contato com o GrupoVelmo.");
    // Free, and not the session's own user.
    EXPECT_EQ(MotivoNaoExcluiUsuario(db(), empresa, bruno, ana), QString());
    // A person of the twin company refused by a user with the same key does not count.
    db().execute(QStringLiteral("update Colaborador set UsuarioID = :u where ColaboradorID = :c"),
                 {{"u", bruno}, {"c", pessoasGemea.eva}});
    EXPECT_EQ(MotivoNaoExcluiUsuario(db(), empresa, bruno, ana), QString());
    // The session's own user.
    EXPECT_EQ(MotivoNaoExcluiUsuario(db(), empresa, ana, ana),
              QStringLiteral("Impossível excluir o Usuário selecionado, pois encontra-se logado no sistema atualmente.") + rodape);
    // A person of the company he refused: that guard comes before the session's own user.
    db().execute(QStringLiteral("update Colaborador set UsuarioID = :u where ColaboradorID = :c"),
                 {{"u", ana}, {"c", pessoas.eva}});
    EXPECT_EQ(MotivoNaoExcluiUsuario(db(), empresa, ana, ana),
              QStringLiteral("Impossível excluir o Usuário, pois o mesmo já recusou um colaborador.") + rodape);
}

// First a deletion that takes the user and his log, then one that the database refuses and that
// must leave both in place.
TEST_F(DadosAcesso, ExcluiUsuarioLevaSeuLogDeAcessoOuNada)
{
    // The dataset reads through SqlUsuarios() but writes to Usuario by its key, so both the query
    // and the update table must be set before a removal can be applied.
    platform::db::DataSet usuarios(db());
    usuarios.setCommandText(SqlUsuarios());
    usuarios.setUpdateTable(QStringLiteral("Usuario"), QStringLiteral("UsuarioID"));
    usuarios.setParam(QStringLiteral("EmpresaID"), empresa);
    usuarios.open();
    ASSERT_EQ(usuarios.recordCount(), 2); // the twin's user is not read
    // The column is there but null in each row, so a hash cannot reach a form through this query.
    for (int r = 0; r < usuarios.recordCount(); ++r)
        EXPECT_TRUE(usuarios.value(r, usuarios.fieldIndex(QStringLiteral("Senha"))).isNull()) << "no hash is read";

    logAcesso(empresa, bruno);
    ASSERT_TRUE(usuarios.locate(QStringLiteral("UsuarioID"), bruno));
    // The removal is only noted in the dataset. ExcluiUsuario() applies it together with the
    // deletion of the log, so the two calls must come in this order.
    usuarios.remove();
    ExcluiUsuario(db(), empresa, bruno, usuarios);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Usuario where UsuarioID = :u"), {{"u", bruno}}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from LogAcesso where UsuarioID = :u"), {{"u", bruno}}), 0);

    // Ana's key also has a log row under the twin company: the database refuses her
    // deletion, and her own company's log row stays.
    logAcesso(empresa, ana);
    // ExcluiUsuario() clears the log of the given company only. This row therefore stays, still
    // points at ana, and makes the database refuse to delete her.
    logAcesso(gemea, ana);
    // Reads the list again after the first deletion, so that the second starts from the rows now
    // in the table.
    usuarios.refresh();
    ASSERT_TRUE(usuarios.locate(QStringLiteral("UsuarioID"), ana));
    usuarios.remove();
    // The failure reaches the caller as an exception and not as a return value, so a caller has to
    // catch it to show a message.
    EXPECT_ANY_THROW(ExcluiUsuario(db(), empresa, ana, usuarios));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Usuario where UsuarioID = :u"), {{"u", ana}}), 1);
    // This row had to go before the user could, so its presence shows that the whole deletion was
    // rolled back and not just its last step.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from LogAcesso where UsuarioID = :u and EmpresaID = :e"),
                    {{"u", ana}, {"e", empresa}}),
              1);
}

// ---- the password change -----------------------------------------------------------------

TEST_F(DadosAcesso, TrocaSenhaRecusaNaOrdemEGravaSoQuandoTudoConfere)
{
    // The second row leaves both the new password and its confirmation empty, and the new one is
    // asked for first. The current password is compared with its letter case: "antiga-123" does
    // not match "Antiga-123".
    const struct {
        const char* atual;
        const char* nova;
        const char* confirmacao;
        const char* motivo; // empty: the short-password message
        // When the two new entries differ, the field to blame is the new password and not the
        // confirmation, since both have to be typed again.
        CampoTrocaSenha campo;
    } casos[] = {
        {" ", "Nova-12345", "Nova-12345", "Informe a senha atual.", CampoTrocaSenha::SenhaAtual},
        {"Antiga-123", "", "", "Informe a nova senha.", CampoTrocaSenha::NovaSenha},
        {"Antiga-123", "Nova-12345", " ", "Informe a confirmação da nova senha.", CampoTrocaSenha::Confirmacao},
        {"Antiga-123", "abc", "abc", "", CampoTrocaSenha::NovaSenha},
        {"antiga-123", "Nova-12345", "Nova-12345", "Senha Atual inválida!", CampoTrocaSenha::SenhaAtual},
        {"Antiga-123", "Nova-12345", "Nova-54321", "A Nova Senha não confere, digite novamente.", CampoTrocaSenha::NovaSenha},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        const auto r = TrocaSenhaUsuario(db(), empresa, ana, QString::fromUtf8(c.atual), QString::fromUtf8(c.nova),
                                         QString::fromUtf8(c.confirmacao));
        // A value means a refusal, with its reason and field; an empty optional means that the
        // password was changed.
        ASSERT_TRUE(r.has_value());
        // The test on the first character tells an empty text from a filled one, which chooses the
        // message to expect.
        EXPECT_EQ(r->Motivo, *c.motivo ? QString::fromUtf8(c.motivo) : MensagemSenhaCurta());
        EXPECT_EQ(r->Campo, c.campo);
    }
    // Each password check costs a full hash: the old password is checked once for all cases.
    EXPECT_TRUE(ConfereSenhaUsuario(db(), empresa, ana, QStringLiteral("Antiga-123"))) << "nothing written";
    // The user of another company is not changed through this one.
    EXPECT_TRUE(TrocaSenhaUsuario(db(), gemea, ana, QStringLiteral("Antiga-123"), QStringLiteral("Nova-12345"),
                                  QStringLiteral("Nova-12345")).has_value());

    // Outer blanks are cut from the current and from the new password. " Antiga-123" still matches
    // the stored hash, and "Nova-12345 " equals its confirmation.
    EXPECT_FALSE(TrocaSenhaUsuario(db(), empresa, ana, QStringLiteral(" Antiga-123"), QStringLiteral("Nova-12345 "),
                                   QStringLiteral("Nova-12345")).has_value());
    EXPECT_TRUE(ConfereSenhaUsuario(db(), empresa, ana, QStringLiteral("Nova-12345")));
    // The old password must stop working, not just the new one start.
    EXPECT_FALSE(ConfereSenhaUsuario(db(), empresa, ana, QStringLiteral("Antiga-123")));
    EXPECT_TRUE(ConfereSenhaUsuario(db(), empresa, bruno, QStringLiteral("Antiga-123"))) << "only Ana's changed";
    EXPECT_EQ(NomeUsuario(db(), empresa, ana), QStringLiteral("ana"));
    // Ana's key under the twin company finds nobody, and the result is an empty name and no error.
    EXPECT_EQ(NomeUsuario(db(), gemea, ana), QString());
}

// ---- access groups -----------------------------------------------------------------------

TEST_F(DadosAcesso, NiveisDeAcessoValidos)
{
    // An argument of 1 limits an item to the levels 0 and 1, while 0 opens the full range from 0
    // to 4.
    EXPECT_EQ(NivelMaximoItem(1), 1);
    EXPECT_EQ(NivelMaximoItem(0), 4);
    // Both ends of the range are allowed: with a maximum of 4, 0 and 4 pass while -1 and 5 do not.
    // A number given as text passes once converted. The text "x" and a null integer are refused,
    // although a plain toInt() would turn each into 0, a valid level.
    const struct {
        QVariant nivel;
        int maximo;
        bool valido;
    } casos[] = {
        {0, 4, true},  {4, 4, true},  {5, 4, false}, {-1, 4, false}, {1, 1, true}, {2, 1, false},
        {QStringLiteral("3"), 4, true}, {QStringLiteral("x"), 4, false}, {QVariant(QMetaType(QMetaType::Int)), 4, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NivelAcessoValido(c.nivel, c.maximo), c.valido) << c.nivel.toString().toStdString() << " / " << c.maximo;
}

// The fill must be safe to repeat on a group already in use, and it must keep to groups of the
// company given.
TEST_F(DadosAcesso, PreencheGrupoDaEmpresaComCadaItemUmaVez)
{
    const int itens = conta(QStringLiteral("select count(*) from Item"));
    // With no items at all, the comparisons below would hold as 0 = 0 and prove nothing.
    ASSERT_GT(itens, 0);
    const QString porGrupo = QStringLiteral("select count(*) from GrupoAcessoItem where GrupoAcessoID = :g");
    PreencheGrupoAcessoItens(db(), empresa, grupo);
    // One row for each item, and the next count shows that they all start at level 0.
    EXPECT_EQ(conta(porGrupo, {{"g", grupo}}), itens);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GrupoAcessoItem where GrupoAcessoID = :g and NivelAcesso <> 0"),
                    {{"g", grupo}}),
              0);
    // A level set is kept; a second fill adds nothing.
    db().execute(QStringLiteral("update GrupoAcessoItem set NivelAcesso = 3 where GrupoAcessoID = :g"), {{"g", grupo}});
    // The count must stay at itens and every level at 3: the second call neither doubles the rows
    // nor sets them back to 0.
    PreencheGrupoAcessoItens(db(), empresa, grupo);
    EXPECT_EQ(conta(porGrupo, {{"g", grupo}}), itens);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GrupoAcessoItem where GrupoAcessoID = :g and NivelAcesso = 3"),
                    {{"g", grupo}}),
              itens);
    // The twin's group is not filled through this company.
    PreencheGrupoAcessoItens(db(), empresa, grupoGemea);
    // The call for another company's group does nothing and raises no error.
    EXPECT_EQ(conta(porGrupo, {{"g", grupoGemea}}), 0);

    // The levels read: the company's group only.
    for (bool pais : {true, false}) {
        // Each query is opened twice on the same group, first with the twin's key, which must give
        // no rows, and then with the right one.
        platform::db::DataSet niveis(db());
        niveis.setCommandText(SqlNiveisGrupoAcesso(pais));
        niveis.setParam(QStringLiteral("GrupoAcessoID"), grupo);
        niveis.setParam(QStringLiteral("EmpresaID"), gemea);
        niveis.open();
        EXPECT_EQ(niveis.recordCount(), 0);
        // Closed before the parameter changes, so that the next open() runs the query with the new
        // company.
        niveis.close();
        niveis.setParam(QStringLiteral("EmpresaID"), empresa);
        niveis.open();
        // With false the query gives every item of the group; with true it gives only a part of
        // them, and the next line makes sure that this part is not empty.
        EXPECT_EQ(niveis.recordCount() == itens, !pais);
        EXPECT_GT(niveis.recordCount(), 0);
    }
}

// Three calls on two groups: one that is in use, one given with the wrong company, and one that
// may go.
TEST_F(DadosAcesso, ExcluiGrupoComSeusNiveisSoSemUsuarios)
{
    // A group without users, the only difference from grupo that matters here, since both get
    // their levels in the loop below.
    const int livre = criaGrupo(empresa, QStringLiteral("Livre"));
    for (int g : {grupo, livre})
        PreencheGrupoAcessoItens(db(), empresa, g);
    const QString grupos = QStringLiteral("select count(*) from GrupoAcesso where GrupoAcessoID = :g");
    const QString niveis = QStringLiteral("select count(*) from GrupoAcessoItem where GrupoAcessoID = :g");

    // Ana and Bruno have the group: nothing goes.
    EXPECT_FALSE(ExcluiGrupoAcesso(db(), empresa, grupo));
    // A refusal returns false and leaves the group and its levels whole.
    EXPECT_EQ(conta(grupos, {{"g", grupo}}), 1);
    EXPECT_GT(conta(niveis, {{"g", grupo}}), 0);

    // Another company's key deletes nothing of it.
    EXPECT_TRUE(ExcluiGrupoAcesso(db(), gemea, livre));
    // The call above returned true although it deleted nothing. The result tells only that no user
    // stands in the way, so a caller cannot read it as proof that a row is gone.
    EXPECT_EQ(conta(grupos, {{"g", livre}}), 1);
    EXPECT_GT(conta(niveis, {{"g", livre}}), 0);

    // With the right company the levels go along with the group; they belong to it and would
    // otherwise be left pointing at a missing key.
    EXPECT_TRUE(ExcluiGrupoAcesso(db(), empresa, livre));
    EXPECT_EQ(conta(grupos, {{"g", livre}}), 0);
    EXPECT_EQ(conta(niveis, {{"g", livre}}), 0);
    EXPECT_GT(conta(niveis, {{"g", grupo}}), 0) << "the other group's levels stay";
}

} // namespace
