// The benefit screens' reads and writes without a window: a benefit row given only with a
// benefit and a person of the company, a health plan given only from the company's price
// rows at their stored price, one value per month of a variable benefit, and the counts
// the benefit list shows.
#include "personnel/Pessoal.h"
#include "support/TestDatabase.h"

#include "personnel/beneficios/udmBeneficio.h"
#include "platform/Error.h"

using platform::Money;
using namespace beneficio;

// Fixture with the same set of rows in two companies: a person, a benefit type, a plain benefit,
// and a plan benefit with one price row. Each test can therefore swap in the id of the wrong
// company and expect a refusal, since the id exists but belongs to the twin.
class BeneficioDados : public kvtest::PessoalTest {
protected:
    void SetUp() override
    {
        PessoalTest::SetUp();
        ana = criaPessoa(empresa, QStringLiteral("Ana"));
        gemeo = criaPessoa(gemea, QStringLiteral("Gêmeo"));
        tipo = criaTipoBeneficio(empresa, QStringLiteral("Alimentação"));
        tipoGemeo = criaTipoBeneficio(gemea, QStringLiteral("Alimentação"));
        vale = criaBeneficio(tipo, QStringLiteral("Vale Refeição"));
        valeGemeo = criaBeneficio(tipoGemeo, QStringLiteral("Vale Gêmeo"));
        plano = criaBeneficio(tipo, QStringLiteral("Saúde Total"));
        planoGemeo = criaBeneficio(tipoGemeo, QStringLiteral("Saúde Gêmea"));
        // Four decimals on purpose: a price cut to cents on its way to CustoEmpresa would no
        // longer equal 312.4567.
        preco = precoPlano(plano, "312.4567");
        precoGemeo = precoPlano(planoGemeo, "100");
    }

    // Inserts a price row directly, with plan, room and ages 0 to 18 fixed; the PrecoPlanoExiste
    // checks depend on exactly these values.
    int precoPlano(int beneficio, const char* v)
    {
        return int(db().insertReturningId(QStringLiteral("PlanoSaude"), QStringLiteral("PlanoSaudeID"),
                                          {{"BeneficioID", beneficio}, {"Plano", QStringLiteral("Ouro")}, {"Acomodacao", QStringLiteral("Apto")},
                                           {"IdadeInicio", 0}, {"IdadeFim", 18}, {"Valor", valor(v)}}));
    }

    // Returns the message of a platform::Error thrown by f, or an empty string when nothing was
    // thrown, so a call that is wrongly accepted fails the comparison. Other exception types pass
    // through and fail the test.
    QString erro(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const platform::Error& e) {
            return e.message();
        }
        return {};
    }

    // Counts by person alone, with no company filter, so a row written through the wrong company
    // is counted too.
    int linhasDe(int pessoa)
    {
        return db().scalar(QStringLiteral("select count(*) from ColaboradorBeneficio where ColaboradorID = :c"), {{"c", pessoa}}).toInt();
    }

    int ana = 0, gemeo = 0, tipo = 0, tipoGemeo = 0, vale = 0, valeGemeo = 0, plano = 0, planoGemeo = 0, preco = 0, precoGemeo = 0;
};

TEST_F(BeneficioDados, BenefitRowNeedsTheCompanysBenefitAndPerson)
{
    BeneficioColaborador b;
    b.BeneficioID = valeGemeo;
    b.TipoValor = QStringLiteral("Diário");
    b.CustoEmpresa = Money::fromDecimalText(QStringLiteral("22.5"));
    // Id 0 asks for a new row. Only the benefit is wrong here; the next case mends it and makes
    // only the person wrong.
    EXPECT_EQ(erro([&] { GravaBeneficioColaborador(db(), empresa, ana, 0, b); }), QStringLiteral("Necessário selecionar um benefício."));
    b.BeneficioID = vale;
    EXPECT_EQ(erro([&] { GravaBeneficioColaborador(db(), empresa, gemeo, 0, b); }), QStringLiteral("Colaborador não encontrado."));
    EXPECT_EQ(linhasDe(ana) + linhasDe(gemeo), 0);

    const qint64 id = GravaBeneficioColaborador(db(), empresa, ana, 0, b);
    const auto lida = LeBeneficioColaborador(db(), empresa, id, ana);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->value(0).toInt(), vale);
    EXPECT_EQ(lida->value(1).toString(), QStringLiteral("Diário"));
    EXPECT_EQ(Money::fromDatabase(lida->value(3)), Money::fromDecimalText(QStringLiteral("22.5")));
    EXPECT_TRUE(lida->value(5).isNull()); // no amount: null, not zero
    EXPECT_TRUE(lida->value(6).isNull());
    // The same row and person, read through the twin company, must give nothing.
    EXPECT_FALSE(LeBeneficioColaborador(db(), gemea, id, ana));

    // An update from the twin company changes nothing.
    b.TipoValor = QStringLiteral("Mensal");
    // The twin's own benefit, so the benefit check has nothing to refuse and the row's company is
    // what stops the write. The call is not wrapped in erro: it must do nothing without throwing.
    b.BeneficioID = valeGemeo;
    GravaBeneficioColaborador(db(), gemea, ana, id, b);
    EXPECT_EQ(LeBeneficioColaborador(db(), empresa, id, ana)->value(1).toString(), QStringLiteral("Diário"));
    EXPECT_EQ(ColaboradoresComBeneficio(db(), empresa, vale), 1);
    EXPECT_EQ(ColaboradoresComBeneficio(db(), gemea, vale), 0);
}

TEST_F(BeneficioDados, HealthPlanOnlyFromTheCompanysPriceRowsAtTheStoredPrice)
{
    EXPECT_EQ(erro([&] { InserePlanoSaude(db(), empresa, ana, precoGemeo, 0); }), QStringLiteral("Necessário selecionar um plano."));
    // A wrong person gets the plan message as well, not the employee message of the plain benefit.
    EXPECT_EQ(erro([&] { InserePlanoSaude(db(), empresa, gemeo, preco, 0); }), QStringLiteral("Necessário selecionar um plano."));
    EXPECT_EQ(linhasDe(ana) + linhasDe(gemeo), 0);
    // The last argument 0 means no dependant, and is read back below as a null
    // ColaboradorDependenteID.
    InserePlanoSaude(db(), empresa, ana, preco, 0);
    const auto r = db().records(QStringLiteral("select BeneficioID, CustoEmpresa, Desconto, PlanoSaudeID, ColaboradorDependenteID, Obs "
                                               "from ColaboradorBeneficio where ColaboradorID = :c"),
                                {{"c", ana}});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(0).toInt(), plano);
    EXPECT_EQ(Money::fromDatabase(r[0].value(1)), Money::fromDecimalText(QStringLiteral("312.4567")));
    EXPECT_EQ(Money::fromDatabase(r[0].value(2)), Money());
    // The row keeps the id of its price row, which is what ColaboradoresNoPlano finds.
    EXPECT_EQ(r[0].value(3).toInt(), preco);
    EXPECT_TRUE(r[0].value(4).isNull());
    EXPECT_EQ(r[0].value(5).toString(), QStringLiteral("Plano de Saúde"));
    EXPECT_EQ(ColaboradoresNoPlano(db(), preco), 1);
    EXPECT_TRUE(PrecoPlanoExiste(db(), plano, QStringLiteral("Ouro"), QStringLiteral("Apto"), 0, 18));
    // Only the upper age differs, 19 for 18, and that is already another price row.
    EXPECT_FALSE(PrecoPlanoExiste(db(), plano, QStringLiteral("Ouro"), QStringLiteral("Apto"), 0, 19));
    EXPECT_EQ(PlanosDoBeneficio(db(), plano), QStringList{QStringLiteral("Ouro")});

    const ResumoBeneficios resumo = CarregaResumo(db(), empresa);
    // vale has the same type but no price row, so only plano counts as a health plan.
    EXPECT_EQ(resumo.planos, (QSet<int>{plano}));
    EXPECT_TRUE(resumo.variaveis.isEmpty());
    // Counts benefits, not people: vale and plano make 2, while only one benefit row was given to
    // a person.
    EXPECT_EQ(resumo.qtdPorTipo.value(tipo), 2);
    EXPECT_FALSE(resumo.qtdPorTipo.contains(tipoGemeo));
}

TEST_F(BeneficioDados, OneValuePerMonthOfAVariableBenefit)
{
    const qint64 marco = db().insertReturningId(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"),
                                                {{"BeneficioID", vale}, {"Ano", 2026}, {"Mes", 3}});
    EXPECT_TRUE(MesVariavelOcupado(db(), vale, 2026, 3, 0));           // a new row for March
    EXPECT_FALSE(MesVariavelOcupado(db(), vale, 2026, 3, int(marco))); // the March row itself
    // These three change one part of the key each, month, year or benefit, and each time the slot
    // is free.
    EXPECT_FALSE(MesVariavelOcupado(db(), vale, 2026, 4, 0));
    EXPECT_FALSE(MesVariavelOcupado(db(), vale, 2025, 3, 0));
    EXPECT_FALSE(MesVariavelOcupado(db(), valeGemeo, 2026, 3, 0));
}
