// The first-access set-up: the template families a company receives by module and market,
// once, in one transaction with the clearing of PrimeiroAcesso.
#include "support/FalhaGravacao.h"
#include "support/TestDatabase.h"

#include "hosted/Schema.h"
#include "shell/ConfigInicial.h"

using kvtest::DatabaseTest;
using platform::db::Params;

namespace {

// Creates companies in the main database and runs the first-access set-up on them, which copies
// template families together with their titles and career plans. VerificaPrimeiroAcesso acts while
// PrimeiroAcesso is 1 and clears it, so a second call finds nothing to do; ConfiguraCargosFuncoes
// does the copying and is also called directly. The later tests make the copying fail midway, then
// check that no family is left and that the same call succeeds once the obstacle is removed.
class ConfigInicial : public DatabaseTest {
protected:
    // The market values are QVariants so that a case can store null, which is not the same as an
    // empty letter or 0. By default the company still awaits its set-up.
    qint64 empresa(const QVariant& mercado, const QVariant& tipo, const QVariant& afiliado, int primeiroAcesso = 1)
    {
        return db().insertReturningId("Empresa", "EmpresaID",
                                      {{"NomeFantasia", "Nova"}, {"Mercado", mercado}, {"MercadoTipo", tipo},
                                       {"AfiliadoUmbra", afiliado}, {"PrimeiroAcesso", primeiroAcesso}});
    }

    // The codes of the company's families, in the order they were copied.
    QStringList familias(qint64 e)
    {
        QStringList r;
        for (const auto& rec : db().records("select Codigo from Familia where EmpresaID = :e order by FamiliaID", {{"e", e}}))
            r << rec.value(0).toString();
        return r;
    }

    int primeiroAcesso(qint64 e)
    {
        return db().scalar("select PrimeiroAcesso from Empresa where EmpresaID = :e", {{"e", e}}).toInt();
    }

    int titulos(qint64 e) { return db().scalar("select count(*) from Titulo where EmpresaID = :e", {{"e", e}}).toInt(); }
};

} // namespace

TEST_F(ConfigInicial, EachMarketGetsItsFamiliesInOrder)
{
    const QVariant nulo;
    // Module "T" with market "E" always gets INSTAL; membership 1 puts one more in front, ESQPAD
    // for type "P" and ESQMED for any other type or null. A null membership counts as 0. Market
    // "O" or null gives ADMCOM, and the other two modules give GERAL whatever the market.
    const struct {
        const char* modulo;
        QVariant mercado, tipo, afiliado;
        QStringList esperadas;
    } casos[] = {
        {"T", "E", "P", 1, {"ESQPAD", "INSTAL"}},
        {"T", "E", "E", 1, {"ESQMED", "INSTAL"}},
        {"T", "E", nulo, 1, {"ESQMED", "INSTAL"}},
        {"T", "E", "P", 0, {"INSTAL"}},
        {"T", "E", "P", nulo, {"INSTAL"}},
        {"T", "O", "C", 0, {"ADMCOM"}},
        {"T", nulo, nulo, nulo, {"ADMCOM"}},
        {"CV", "E", "P", 1, {"GERAL"}},
        {"A", "O", "O", 0, {"GERAL"}},
    };
    for (const auto& c : casos) {
        // Names the failing case in the output; a null value adds no text, so the row with three
        // nulls shows just its module.
        SCOPED_TRACE(std::string(c.modulo) + " " + c.mercado.toString().toStdString() + c.tipo.toString().toStdString()
                     + c.afiliado.toString().toStdString());
        // Each case has its own company, so copies made for earlier rows do not enter its counts.
        const qint64 e = empresa(c.mercado, c.tipo, c.afiliado);
        EXPECT_TRUE(VerificaPrimeiroAcesso(db(), e, QString::fromLatin1(c.modulo)));
        EXPECT_EQ(familias(e), c.esperadas);
        EXPECT_EQ(primeiroAcesso(e), 0);
        EXPECT_GT(titulos(e), 0);
        // Shown, so the job-title lookup offers their titles.
        EXPECT_EQ(db().scalar("select count(*) from Familia where EmpresaID = :e and COALESCE(flag_Exibir, 0) = 1",
                              {{"e", e}})
                      .toInt(),
                  c.esperadas.size());
    }
}

TEST_F(ConfigInicial, CompaniesSetUpBeforeGetTheirCopiedFamiliesShown)
{
    // As the first access left them before: copies of the templates, not shown.
    const qint64 antiga = empresa("E", "P", 1);
    // The set-up is run for real and the flag emptied afterwards, which yields genuine copies in
    // the old state.
    ASSERT_TRUE(VerificaPrimeiroAcesso(db(), antiga, "T"));
    db().execute("update Familia set flag_Exibir = null where EmpresaID = :e", {{"e", antiga}});
    // A copy the company hid itself, and a family of its own never shown, keep their state.
    const qint64 escondida = db().scalar("select min(FamiliaID) from Familia where EmpresaID = :e", {{"e", antiga}}).toLongLong();
    // The lowest id is the first family copied, ESQPAD. Its 0 is a choice by the company, unlike
    // the null left on INSTAL.
    db().execute("update Familia set flag_Exibir = 0 where FamiliaID = :f", {{"f", escondida}});
    // No template is recorded in FamiliaIDPai, which is what sets this family apart from the
    // copies.
    const qint64 propria = db().insertReturningId("Familia", "FamiliaID", {{"EmpresaID", antiga}, {"Familia", "Própria"}});

    // With its version row gone, step 390 counts as pending, and the result of 1 below says that
    // one step was applied.
    db().execute("delete from kv_schema_version where Versao = 390");
    ASSERT_EQ(hosted::migrateMainDatabase(db()), 1);

    // Returns the raw value, because 0 and null would look the same once converted to a number.
    const auto exibir = [&](qint64 f) { return db().scalar("select flag_Exibir from Familia where FamiliaID = :f", {{"f", f}}); };
    EXPECT_EQ(exibir(escondida).toInt(), 0);
    EXPECT_TRUE(exibir(propria).isNull());
    // The company's own family has the highest id of all, so the filter on FamiliaIDPai is needed
    // to reach the last copy, INSTAL.
    const qint64 copiada = db().scalar("select max(FamiliaID) from Familia where EmpresaID = :e and FamiliaIDPai is not null",
                                       {{"e", antiga}})
                               .toLongLong();
    // Guards the check below: with a single copy both queries would pick the same, hidden family.
    ASSERT_NE(copiada, escondida);
    EXPECT_EQ(exibir(copiada).toInt(), 1);
}

TEST_F(ConfigInicial, ASecondLoginAndASetUpCompanyGetNothing)
{
    const qint64 nova = empresa("E", "P", 1);
    const qint64 antiga = empresa("O", "C", 0, 0);
    ASSERT_TRUE(VerificaPrimeiroAcesso(db(), nova, "T"));
    // Counts the whole table and not one company's rows, so a copy made for the wrong company
    // would be noticed too.
    const int depoisDoPrimeiro = db().scalar("select count(*) from Titulo").toInt();
    const int niveis = db().scalar("select count(*) from TituloPlanoCarreira").toInt();

    // The return value tells whether a set-up took place: true the first time, false once
    // PrimeiroAcesso is 0.
    EXPECT_FALSE(VerificaPrimeiroAcesso(db(), nova, "T"));
    EXPECT_FALSE(VerificaPrimeiroAcesso(db(), antiga, "T"));
    EXPECT_EQ(db().scalar("select count(*) from Titulo").toInt(), depoisDoPrimeiro);
    EXPECT_EQ(db().scalar("select count(*) from TituloPlanoCarreira").toInt(), niveis);
    EXPECT_EQ(familias(nova).size(), 2);
    EXPECT_TRUE(familias(antiga).isEmpty());
    // The career plans came with the families.
    EXPECT_GT(db().scalar("select count(*) from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID "
                          "where t.EmpresaID = :e",
                          {{"e", nova}})
                  .toInt(),
              0);
}

TEST_F(ConfigInicial, AFailedSetUpLeavesTheCompanyAsItWasToTryAgain)
{
    const qint64 e = empresa("E", "P", 1);
    // The second family (560) cannot be copied: its first function's first responsibility
    // was copied by another company into a column the database keeps unique.
    db().execute("create unique index UX_Teste_AtividadeIDPai on Atividade (AtividadeIDPai)");
    // The obstacle belongs to another company that is already set up, so it does not add to the
    // counts checked for the first one.
    const qint64 outra = empresa("O", "C", 0, 0);
    const qint64 familia = db().insertReturningId("Familia", "FamiliaID", {{"EmpresaID", outra}, {"Familia", "Outra"}});
    const qint64 funcao = db().insertReturningId("AreaAtividade", "AreaAtividadeID",
                                                 {{"EmpresaID", outra}, {"FamiliaID", familia}, {"Area", "Outra"}});
    // Picks the template responsibility whose id the copy will write to AtividadeIDPai.
    const QVariant responsabilidade560 = db().scalar(
        "select min(at.AtividadeID) from Atividade at inner join AreaAtividade a on a.AreaAtividadeID = at.AreaAtividadeID "
        "where a.FamiliaID = 560");
    // Occupies that id beforehand. When the set-up copies the same responsibility, the unique
    // index refuses the second row and the error surfaces as DbError.
    db().insertReturningId("Atividade", "AtividadeID",
                           {{"AreaAtividadeID", funcao}, {"Atividade", "x"}, {"AtividadeIDPai", responsabilidade560}});

    EXPECT_THROW(VerificaPrimeiroAcesso(db(), e, "T"), platform::db::DbError);
    // The flag is cleared in the same transaction as the copying, so it must be back at 1;
    // otherwise the next login would skip the set-up.
    EXPECT_EQ(primeiroAcesso(e), 1);
    EXPECT_TRUE(familias(e).isEmpty());
    EXPECT_EQ(titulos(e), 0);
    EXPECT_EQ(db().scalar("select count(*) from GrupoCHA where EmpresaID = :e", {{"e", e}}).toInt(), 0);

    // Once the obstacle is gone, the next login sets the company up.
    db().execute("drop index UX_Teste_AtividadeIDPai");
    EXPECT_TRUE(VerificaPrimeiroAcesso(db(), e, "T"));
    EXPECT_EQ(familias(e), (QStringList{"ESQPAD", "INSTAL"}));
}

TEST_F(ConfigInicial, AFailureOnTheSecondFamilyCopiesNone)
{
    const qint64 e = empresa("E", "P", 1);   // two families: ESQPAD, then INSTAL
    // The condition names both the company and the code, so ESQPAD is inserted normally and the
    // failure comes with work already done.
    kvtest::FalhaAoGravar(db(), "Familia", "INSERT", QStringLiteral("NEW.EmpresaID = %1 and NEW.Codigo = 'INSTAL'").arg(e));
    // Called without VerificaPrimeiroAcesso around it, so the copying has to be undone by its own
    // transaction.
    EXPECT_THROW(ConfiguraCargosFuncoes(db(), e, "T"), platform::db::DbError);
    // A transaction left open would swallow the statements that follow, so the depth must return
    // to 0 after the error.
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_TRUE(familias(e).isEmpty());
    EXPECT_EQ(titulos(e), 0);
    kvtest::RemoveFalhaAoGravar(db(), "Familia");

    ConfiguraCargosFuncoes(db(), e, "T");
    // A leftover from the failed attempt would show as a second ESQPAD in this list.
    EXPECT_EQ(familias(e), (QStringList{"ESQPAD", "INSTAL"}));
}
