// The benefit rules on real tables: monthly and daily values, percentage and fixed
// deductions, null versus 0, an employee's totals, variable month values, the health-plan
// price table, and the session company only.
#include "Pessoal.h"

#include "personnel/beneficios/udmBeneficio.h"

#include <QHeaderView>
#include <QTableView>

using platform::Money;

namespace {

Money m(const char* texto)
{
    return *Money::fromDecimalText(QString::fromLatin1(texto));
}

} // namespace

class Beneficios : public kvtest::PessoalTest {
protected:
    void SetUp() override
    {
        PessoalTest::SetUp();
        ana = criaPessoa(empresa, QStringLiteral("Ana Souza"));
        periodo(empresa, ana, QDate(2020, 2, 3), {}, QDate(2020, 2, 3), valor("2500"));
        bruno = criaPessoa(empresa, QStringLiteral("Bruno Demitido"));
        periodo(empresa, bruno, QDate(2015, 1, 5), QDate(2019, 6, 30), QDate(2015, 1, 5), valor("1800"));
        tipo = criaTipoBeneficio(empresa, QStringLiteral("Alimentação"));
        beneficio = criaBeneficio(tipo, QStringLiteral("Vale Refeição"));
    }

    struct Linha {
        QVariant custo, desconto, valorDesconto;
        QString tipoValor = QStringLiteral("Mensal");
        int agregar = 0;
    };

    int daBeneficio(int pessoa, const Linha& l, int beneficioId = 0)
    {
        return int(db().insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
                                          {{"ColaboradorID", pessoa},
                                           {"BeneficioID", beneficioId ? beneficioId : beneficio},
                                           {"CustoEmpresa", l.custo.isValid() ? l.custo : nulo()},
                                           {"Desconto", l.desconto.isValid() ? l.desconto : nulo()},
                                           {"ValorDesconto", l.valorDesconto.isValid() ? l.valorDesconto : nulo()},
                                           {"TipoValor", l.tipoValor},
                                           {"AgregarSalario", l.agregar}}));
    }

    int mesVariavel(int beneficioId, int ano, int mes, const QVariant& custo, const QVariant& desconto, const QVariant& valorDesconto)
    {
        return int(db().insertReturningId(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"),
                                          {{"BeneficioID", beneficioId}, {"Ano", ano}, {"Mes", mes},
                                           {"CustoEmpresa", custo.isValid() ? custo : nulo()},
                                           {"Desconto", desconto.isValid() ? desconto : nulo()},
                                           {"ValorDesconto", valorDesconto.isValid() ? valorDesconto : nulo()}}));
    }

    int preco(int beneficioId, const QString& plano, const QString& acomodacao, int de, int ate, const char* v)
    {
        return int(db().insertReturningId(QStringLiteral("PlanoSaude"), QStringLiteral("PlanoSaudeID"),
                                          {{"BeneficioID", beneficioId}, {"Plano", plano}, {"Acomodacao", acomodacao},
                                           {"IdadeInicio", de}, {"IdadeFim", ate}, {"Valor", valor(v)}}));
    }

    int ana = 0, bruno = 0, tipo = 0, beneficio = 0;
};

TEST_F(Beneficios, MoneyRulesOfOneBenefitRow)
{
    const QString diario = QStringLiteral("Diário");
    const struct {
        const char* caso;
        bool daAna;
        Linha linha;
        Money custo;
        Money desconto;
        QString texto;
    } casos[] = {
        {"custo diário vezes os 22 dias úteis de março", true, {valor("10"), {}, {}, diario, 1}, m("220"), Money(), "Sem desconto"},
        {"custo mensal exato", true, {valor("300.1234"), {}, {}}, m("300.1234"), Money(), "Sem desconto"},
        {"desconto fixo diário sem percentual", true, {{}, {}, valor("5"), diario}, Money(), m("110"),
         "R$ 5,00 por dia (Total R$ 110,00)"},
        {"desconto fixo diário com percentual 0 gravado", true, {{}, valor("0"), valor("5"), diario}, Money(), m("5"),
         "R$ 5,00 por mês"},
        {"percentual mensal sobre o salário", true, {{}, valor("6"), {}}, Money(), m("150"), "R$ 150,00 por mês"},
        {"percentual diário nunca vezes dias", true, {{}, valor("6"), {}, diario}, Money(), m("150"), "R$ 150,00 por mês"},
        {"percentual fracionário exato", true, {{}, valor("2.5"), {}}, Money(), m("62.5"), "R$ 62,50 por mês"},
        // Both a percentage and a fixed amount: the percentage of the salary counts, the
        // fixed amount only where the percentage is 0.
        {"percentual e valor fixo mensais", true, {{}, valor("6"), valor("40")}, Money(), m("150"), "R$ 150,00 por mês"},
        {"percentual e valor fixo diários", true, {{}, valor("6"), valor("5"), diario}, Money(), m("150"), "R$ 150,00 por mês"},
        {"percentual 0 e valor fixo mensal", true, {{}, valor("0"), valor("40")}, Money(), m("40"), "R$ 40,00 por mês"},
        {"percentual sem período aberto", false, {{}, valor("6"), {}}, Money(), Money(), "Sem desconto"},
        {"nada informado", true, {{}, {}, {}}, Money(), Money(), "Sem desconto"},
    };
    std::vector<int> ids;
    for (const auto& c : casos)
        ids.push_back(daBeneficio(c.daAna ? ana : bruno, c.linha));
    TdmBeneficio modulo;
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(casos[i].caso);
        EXPECT_EQ(modulo.retornaCustoEmpresa(ids[i]), casos[i].custo);
        const Money desconto = modulo.retornaDescontoSalario(ids[i]);
        EXPECT_EQ(desconto, casos[i].desconto);
        EXPECT_EQ(modulo.retornaDescontoSalario_Descricao(ids[i], desconto), casos[i].texto);
    }
    // An unknown row answers nothing.
    EXPECT_EQ(modulo.retornaCustoEmpresa(987654), Money());
    EXPECT_EQ(modulo.retornaDescontoSalario(987654), Money());
    EXPECT_EQ(modulo.retornaDescontoSalario_Descricao(987654, m("10")), QString());
    // A deduction of more than a thousand shows grouped.
    EXPECT_EQ(modulo.retornaDescontoSalario_Descricao(ids[4], m("1234.5")), QStringLiteral("R$ 1.234,50 por mês"));
    // The employee's totals take the same deduction of a row with both.
    modulo.calculaBeneficiosColaborador(ana);
    Money total;
    for (size_t i = 0; i < ids.size(); ++i)
        if (casos[i].daAna)
            total += casos[i].desconto;
    EXPECT_EQ(modulo.DescColaborador->TotalDesconto, total);
}

TEST_F(Beneficios, TotalsOfAnEmployee)
{
    const QString diario = QStringLiteral("Diário");
    daBeneficio(ana, {valor("10"), {}, valor("5"), diario, 1});      // +220, -110
    daBeneficio(ana, {valor("450.55"), valor("6"), {}, QStringLiteral("Mensal"), 1}); // +450,55, -150
    daBeneficio(ana, {valor("99"), {}, valor("20"), QStringLiteral("Mensal"), 0});     // not added, -20
    TdmBeneficio modulo;

    modulo.calculaBeneficiosColaborador(ana);
    ASSERT_TRUE(modulo.DescColaborador);
    EXPECT_EQ(modulo.DescColaborador->TotalAgregado, m("670.55"));
    EXPECT_EQ(modulo.DescColaborador->TotalDesconto, m("280"));
    EXPECT_EQ(modulo.DescColaborador->SalarioBruto, m("2500"));
    EXPECT_EQ(modulo.DescColaborador->SalarioLiquido, m("2890.55"));

    // Without benefit rows: nothing added or deducted, net equals gross.
    const int carla = criaPessoa(empresa, QStringLiteral("Carla Nova"));
    periodo(empresa, carla, QDate(2024, 1, 2), {}, QDate(2024, 1, 2), valor("3100.1"));
    modulo.Refresh();
    modulo.calculaBeneficiosColaborador(carla);
    EXPECT_EQ(modulo.DescColaborador->TotalAgregado, Money());
    EXPECT_EQ(modulo.DescColaborador->TotalDesconto, Money());
    EXPECT_EQ(modulo.DescColaborador->SalarioBruto, m("3100.1"));
    EXPECT_EQ(modulo.DescColaborador->SalarioLiquido, m("3100.1"));
    EXPECT_EQ(modulo.retornaSalarioBruto(bruno), Money());
}

TEST_F(Beneficios, AnswersFollowRefreshAndEditsOfTheCachedRows)
{
    TdmBeneficio modulo;
    const int id = daBeneficio(ana, {valor("80"), {}, {}});
    EXPECT_EQ(modulo.retornaCustoEmpresa(id), Money()); // read before the row existed
    modulo.Refresh();
    EXPECT_EQ(modulo.retornaCustoEmpresa(id), m("80"));

    // A screen that edits the cached set sees the new answer at once.
    ASSERT_TRUE(modulo.cdsCB.locate(QStringLiteral("ColaboradorBeneficioID"), id));
    modulo.cdsCB.edit();
    modulo.cdsCB.setValue(QStringLiteral("CustoEmpresa"), 95.25);
    modulo.cdsCB.post();
    EXPECT_EQ(modulo.retornaCustoEmpresa(id), m("95.25"));
}

TEST_F(Beneficios, OnlyTheSessionCompanyIsRead)
{
    const int outra = criaPessoa(gemea, QStringLiteral("Ana Gêmea"));
    periodo(gemea, outra, QDate(2020, 2, 3), {}, QDate(2020, 2, 3), valor("9000"));
    const int tipoGemeo = criaTipoBeneficio(gemea, QStringLiteral("Alimentação"));
    const int beneficioGemeo = criaBeneficio(tipoGemeo, QStringLiteral("Vale Gêmeo"));
    const int linha = daBeneficio(outra, {valor("77"), valor("5"), {}}, beneficioGemeo);
    mesVariavel(beneficioGemeo, 2026, 3, valor("10"), {}, {});
    preco(beneficioGemeo, QStringLiteral("Ouro"), QStringLiteral("Quarto"), 0, 18, "100");
    TdmBeneficio modulo;

    EXPECT_EQ(modulo.retornaCustoEmpresa(linha), Money());
    EXPECT_EQ(modulo.retornaDescontoSalario(linha), Money());
    EXPECT_EQ(modulo.retornaSalarioBruto(outra), Money());
    EXPECT_EQ(modulo.valorBeneficioVariavel(3, 2026, 2, beneficioGemeo), std::nullopt);
    EXPECT_EQ(modulo.cdsPS.recordCount(), 0);
    TabelaPlanoSaude tabela;
    modulo.CriaGridPlanoSaude(beneficioGemeo, nullptr, tabela);
    EXPECT_EQ(tabela.rowCount(), 0);
}

TEST_F(Beneficios, VariableMonthValues)
{
    const int variavel = criaBeneficio(tipo, QStringLiteral("Comissão Variável"), 1);
    mesVariavel(variavel, 2026, 3, valor("100.5"), {}, valor("20"));
    // A second row of the same month: the first one counts, as readers always took it.
    mesVariavel(variavel, 2026, 3, valor("999"), valor("9"), valor("999"));
    mesVariavel(variavel, 2026, 4, {}, valor("3.25"), {});
    TdmBeneficio modulo;

    const struct {
        int mes, tipo;
        std::optional<Money> numero;
        const char* texto;
    } casos[] = {
        {3, 1, std::nullopt, "True"},  {3, 2, m("100.5"), "100,5"}, {3, 3, std::nullopt, "0"},
        {3, 4, m("20"), "20"},         {3, 5, std::nullopt, ""},   {4, 2, std::nullopt, "0"},
        {4, 3, m("3.25"), "3,25"},     {5, 1, std::nullopt, "0"},  {5, 2, std::nullopt, "0"},
        {5, 3, std::nullopt, "0"},     {5, 4, std::nullopt, "0"},  {5, 5, std::nullopt, "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "mês " << c.mes << ", tipo " << c.tipo);
        EXPECT_EQ(modulo.valorBeneficioVariavel(c.mes, 2026, c.tipo, variavel), c.numero);
        EXPECT_EQ(modulo.retornaCalcBeneficioVariavel(c.mes, 2026, c.tipo, variavel), QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(modulo.agregarSalarioBeneficioVariavel(3, 2026, variavel), std::optional<bool>(true));
    EXPECT_EQ(modulo.retornaCalcBeneficioVariavel(3, 2025, 2, variavel), QStringLiteral("0"));
}

TEST_F(Beneficios, HealthPlanPriceTable)
{
    const int plano = criaBeneficio(tipo, QStringLiteral("Plano de Saúde"));
    const int enf0 = preco(plano, QStringLiteral("Ouro"), QStringLiteral("Enfermaria"), 0, 18, "150");
    const int apto0 = preco(plano, QStringLiteral("Ouro"), QStringLiteral("Apartamento"), 0, 18, "1210.5");
    const int enf19 = preco(plano, QStringLiteral("Ouro"), QStringLiteral("Enfermaria"), 19, 23, "180.126");
    const int outroPlano = criaBeneficio(tipo, QStringLiteral("Outro Plano"));
    preco(outroPlano, QStringLiteral("Prata"), QStringLiteral("Quarto"), 0, 18, "90");
    TdmBeneficio modulo;
    TabelaPlanoSaude tabela;
    QTableView grade;

    modulo.CriaGridPlanoSaude(plano, &grade, tabela);

    ASSERT_EQ(tabela.rowCount(), 2);
    ASSERT_EQ(tabela.columnCount(), 4);
    EXPECT_EQ(tabela.planos(), (QStringList{QStringLiteral("Ouro - Enfermaria"), QStringLiteral("Ouro - Apartamento")}));
    EXPECT_EQ(tabela.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Ouro - Apartamento"));
    EXPECT_EQ(tabela.texto(0, 0), QStringLiteral("00 a 18"));
    EXPECT_EQ(tabela.texto(1, 0), QStringLiteral("19 a 23"));
    EXPECT_EQ(tabela.faixa(1), QStringLiteral("1923"));
    EXPECT_EQ(tabela.texto(0, 2), QStringLiteral("R$ 150,00"));
    EXPECT_EQ(tabela.texto(0, 3), QStringLiteral("R$ 1.210,50"));
    EXPECT_EQ(tabela.texto(1, 2), QStringLiteral("R$ 180,13"));
    EXPECT_EQ(tabela.texto(1, 3), QString()); // no price for that band
    EXPECT_EQ(tabela.chave(0, 2), enf0);
    EXPECT_EQ(tabela.chave(0, 3), apto0);
    EXPECT_EQ(tabela.chave(1, 2), enf19);
    EXPECT_EQ(tabela.chave(1, 3), 0);
    EXPECT_EQ(grade.model(), &tabela);
    EXPECT_TRUE(grade.isColumnHidden(1));
    EXPECT_EQ(grade.columnWidth(2), 100);

    // Built again for another plan, the same table holds only that plan.
    modulo.CriaGridPlanoSaude(outroPlano, &grade, tabela);
    EXPECT_EQ(tabela.rowCount(), 1);
    EXPECT_EQ(tabela.planos(), QStringList{QStringLiteral("Prata - Quarto")});
}

TEST_F(Beneficios, TextsAndSmallHelpers)
{
    EXPECT_EQ(TdmBeneficio::retornaMensagemAlertaTipoDiario(),
              QStringLiteral("Calculos do Tipo de Valor \"Diário\" foram calculados com base em Março (22 dias úteis)"));
    EXPECT_EQ(TdmBeneficio::retornaValorIdade2CasasDecimais(QStringLiteral("7")), QStringLiteral("07"));
    EXPECT_EQ(TdmBeneficio::retornaValorIdade2CasasDecimais(QStringLiteral("0")), QStringLiteral("00"));
    EXPECT_EQ(TdmBeneficio::retornaValorIdade2CasasDecimais(QStringLiteral("18")), QStringLiteral("18"));
    const QStringList lista{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("c")};
    EXPECT_TRUE(TdmBeneficio::encontraValorArray(lista, QStringLiteral("B")));
    EXPECT_FALSE(TdmBeneficio::encontraValorArray(lista, QStringLiteral("b")));
    EXPECT_EQ(TdmBeneficio::retornaIndiceValorArray(lista, QStringLiteral("c")), 2);
    EXPECT_EQ(TdmBeneficio::retornaIndiceValorArray(lista, QStringLiteral("z")), 0);
}
