// The payroll data module on the database: a payslip created with its generated lines and
// figures, the shipped tables giving the law's figures month by month, hourly pay, the
// salary in force in a month, benefits, missing tax tables, the period and job-title rules,
// saving with the termination costs, cancelling, lines added and removed, the keys of
// payslips to print.
#include "FolhaTest.h"

#include "core/uRegistro.h"
#include "personnel/RegistroPessoal.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "platform/Error.h"

using kvtest::FolhaTest;
using kvtest::M;
using folha::LinhaFolha;
using folha::OrigemLinha;
using platform::Money;
using platform::ui::MensagemScript;

namespace {

const LinhaFolha* porDescricao(const std::vector<LinhaFolha>& linhas, const QString& descricao)
{
    for (const LinhaFolha& l : linhas)
        if (l.Descricao == descricao)
            return &l;
    return nullptr;
}

class FonteFalsa : public FonteBeneficioVariavel {
public:
    std::map<std::tuple<int, int, int, int>, Money> valores; // (mes, ano, tipo, beneficio)
    std::optional<Money> valorBeneficioVariavel(int mes, int ano, int tipo, int beneficioId) const override
    {
        const auto it = valores.find({mes, ano, tipo, beneficioId});
        if (it == valores.end())
            return std::nullopt;
        return it->second;
    }
};

} // namespace

class FolhaModulo : public FolhaTest {};

TEST_F(FolhaModulo, WorkedExampleWrittenToTheDatabase)
{
    tabelasDoExemplo();
    daPessoa(pessoas.ana, beneficio(empresa, QStringLiteral("Vale Alimentação")), QStringLiteral("6"), {});
    dependente(pessoas.ana, QStringLiteral("Lia"));
    MensagemScript mensagens;
    const FolhaAberta a = folha().criaFolha(pessoas.ana, QDate(2030, 3, 1));
    EXPECT_TRUE(mensagens.vazio());
    const qint64 id = a.folha.FolhaPagamentoID;

    const auto linhas = folha().carregaLinhas(id);
    ASSERT_EQ(linhas.size(), 4u);
    struct Esperada {
        const char* descricao;
        const char* referencia;
        const char* vencimento;
        const char* desconto;
    };
    for (const Esperada& e : {Esperada{"SALÁRIO", "30", "900", "0"}, Esperada{"INSS", "0.08", "0", "72"},
                              Esperada{"IRRF", "10", "0", "22.8"}, Esperada{"VALE ALIMENTAÇÃO", "0.06", "0", "54"}}) {
        SCOPED_TRACE(e.descricao);
        const auto* l = porDescricao(linhas, QString::fromUtf8(e.descricao));
        ASSERT_TRUE(l);
        EXPECT_EQ(l->ValorReferencia, M(e.referencia));
        EXPECT_EQ(l->Vencimento, M(e.vencimento));
        EXPECT_EQ(l->Desconto, M(e.desconto));
    }
    for (size_t i = 1; i < linhas.size(); ++i)
        EXPECT_LE(linhas[i - 1].Codigo, linhas[i].Codigo);

    EXPECT_EQ(figura(id, QStringLiteral("SalarioBase")), M("900"));
    EXPECT_EQ(figura(id, QStringLiteral("BaseFGTS")), M("900"));
    EXPECT_EQ(figura(id, QStringLiteral("BaseINSS")), M("900"));
    EXPECT_EQ(figura(id, QStringLiteral("BaseIRRF")), M("728")); // 900 − 72 − 100 for the dependant
    EXPECT_EQ(figura(id, QStringLiteral("TotalVencimento")), M("900"));
    EXPECT_EQ(figura(id, QStringLiteral("TotalDesconto")), M("148.8"));
    EXPECT_EQ(figura(id, QStringLiteral("SalarioLiquido")), M("751.2"));
    EXPECT_EQ(figura(id, QStringLiteral("FGTS")), M("72"));
    EXPECT_EQ(figura(id, QStringLiteral("FaixaIRRF")), M("10"));
    const auto row = db().records(QStringLiteral("SELECT Validado, Referencia, TituloID, ColaboradorAdmissaoRescisaoID, HashNum "
                                                 "FROM FolhaPagamento WHERE FolhaPagamentoID = :id"),
                                  {{"id", id}});
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].value(0).toInt(), 0);
    EXPECT_EQ(platform::db::Database::toDate(row[0].value(1)), QDate(2030, 3, 1));
    EXPECT_EQ(row[0].value(2).toInt(), titulo);
    EXPECT_EQ(row[0].value(3).toLongLong(), anaPeriodo);
    EXPECT_EQ(row[0].value(4).toString(), QStringLiteral("20260310143000"));
}

// The tables shipped with the program, month by month: figures worked out by hand from the
// published acts (INSS by one rate before March 2020 and by slices after it, the IRRF
// bracket chosen after the deductions, the simplified discount from May 2023, the
// reduction of 2026), at and one cent around the limits and the ceilings.
TEST_F(FolhaModulo, ShippedTablesGiveTheFiguresOfTheLaw)
{
    const int olga = criaPessoa(empresa, QStringLiteral("Olga Antiga"), empresa);
    periodo(empresa, olga, QDate(2015, 1, 5), {});
    struct Caso {
        const char* mes;
        const char* salario;
        int dependentes;
        const char* inss;
        const char* irrf; // "0": no IRRF line
        const char* faixa;
        const char* baseIRRF;
        const char* fgts;
    };
    const Caso casos[] = {
        // Lei nº 13.149/2015 table; INSS by one rate on the whole base.
        Caso{"2016-03-01", "880.00", 0, "70.40", "0", "0", "809.60", "70.40"}, // minimum wage of 2016
        Caso{"2019-06-01", "998.00", 0, "79.84", "0", "0", "918.16", "79.84"}, // minimum wage of 2019
        Caso{"2019-06-01", "1751.81", 0, "140.14", "0", "0", "1611.67", "140.14"},
        Caso{"2019-06-01", "1751.82", 0, "157.66", "0", "0", "1594.16", "140.15"},
        Caso{"2019-06-01", "2919.72", 0, "262.77", "56.47", "7.5", "2656.95", "233.58"},
        Caso{"2019-06-01", "2919.73", 0, "321.17", "52.09", "7.5", "2598.56", "233.58"},
        Caso{"2019-06-01", "3258.43", 0, "358.43", "80.20", "15", "2900.00", "260.67"},
        Caso{"2019-06-01", "3258.43", 2, "358.43", "46.26", "7.5", "2520.82", "260.67"},
        Caso{"2019-06-01", "5839.45", 0, "642.34", "559.85", "27.5", "5197.11", "467.16"}, // the ceiling
        Caso{"2019-06-01", "5839.46", 0, "642.34", "559.85", "27.5", "5197.12", "467.16"},
        Caso{"2019-06-01", "20000.00", 2, "642.34", "4349.72", "27.5", "18978.48", "1600.00"},
        // January and February 2020 had a table of their own; slices from March.
        Caso{"2020-02-01", "1830.29", 0, "146.42", "0", "0", "1683.87", "146.42"},
        Caso{"2020-02-01", "1830.30", 0, "164.73", "0", "0", "1665.57", "146.42"},
        Caso{"2020-03-01", "1830.30", 0, "149.05", "0", "0", "1681.25", "146.42"},
        Caso{"2020-03-01", "6101.06", 0, "713.10", "612.33", "27.5", "5387.96", "488.08"},
        Caso{"2020-03-01", "6101.07", 0, "713.10", "612.33", "27.5", "5387.97", "488.09"},
        // January to April 2023 had a first bracket up to 1.302,00; May brought 1.320,00
        // and the simplified discount of R$ 528,00.
        Caso{"2023-04-01", "1310.00", 0, "98.37", "0", "0", "1211.63", "104.80"},
        Caso{"2023-05-01", "1310.00", 0, "98.25", "0", "0", "1211.75", "104.80"},
        Caso{"2023-05-01", "2640.00", 0, "219.86", "0", "0", "2112.00", "211.20"},         // simplified wins
        Caso{"2023-05-01", "5000.00", 0, "525.92", "354.47", "22.5", "4472.00", "400.00"}, // simplified wins
        Caso{"2023-05-01", "5000.00", 2, "525.92", "269.62", "22.5", "4094.90", "400.00"}, // legal wins
        // February 2024 and May 2025 raised the exempt bracket and the simplified discount.
        Caso{"2024-01-01", "3000.00", 0, "258.82", "27.00", "7.5", "2472.00", "240.00"},
        Caso{"2024-02-01", "3000.00", 0, "258.82", "13.20", "7.5", "2435.20", "240.00"},
        Caso{"2025-04-01", "3500.00", 0, "313.41", "58.84", "15", "2935.20", "280.00"},
        Caso{"2025-05-01", "3500.00", 0, "313.41", "39.76", "15", "2892.80", "280.00"},
        Caso{"2025-12-01", "8157.41", 0, "951.63", "1072.86", "27.5", "7205.78", "652.59"},
        Caso{"2025-12-01", "8157.42", 0, "951.63", "1072.86", "27.5", "7205.79", "652.59"},
        // 2026: the reduction of Lei nº 15.270/2025 after the table.
        Caso{"2026-03-01", "1621.00", 0, "121.58", "0", "0", "1499.42", "129.68"}, // minimum wage of 2026
        Caso{"2026-03-01", "2902.84", 0, "236.94", "0", "0", "2295.64", "232.23"},
        Caso{"2026-03-01", "2902.85", 0, "236.94", "0", "0", "2295.65", "232.23"},
        Caso{"2026-03-01", "3000.00", 0, "248.60", "0", "0", "2392.80", "240.00"},
        Caso{"2026-03-01", "4354.27", 0, "411.11", "0", "0", "3747.07", "348.34"},
        Caso{"2026-03-01", "4354.28", 0, "411.11", "0", "0", "3747.08", "348.34"},
        Caso{"2026-03-01", "5000.00", 0, "501.51", "0", "0", "4392.80", "400.00"},
        Caso{"2026-03-01", "5000.01", 0, "501.52", "0", "0", "4392.81", "400.00"},
        Caso{"2026-03-01", "6000.00", 0, "641.51", "385.10", "27.5", "5358.49", "480.00"},
        Caso{"2026-03-01", "7350.00", 0, "830.51", "884.13", "27.5", "6519.49", "588.00"},
        Caso{"2026-03-01", "7350.01", 0, "830.52", "884.13", "27.5", "6519.49", "588.00"},
        Caso{"2026-03-01", "8475.55", 0, "988.09", "1150.32", "27.5", "7487.46", "678.04"}, // the ceiling
        Caso{"2026-03-01", "8475.56", 0, "988.09", "1150.32", "27.5", "7487.47", "678.04"},
        Caso{"2026-03-01", "10000.00", 0, "988.09", "1569.55", "27.5", "9011.91", "800.00"},
        Caso{"2026-03-01", "10000.00", 2, "988.09", "1465.27", "27.5", "8632.73", "800.00"},
    };
    int dependentes = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mes) + " " + c.salario + " / " + std::to_string(c.dependentes));
        db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = :s WHERE ColaboradorID = :c"),
                     {{"s", QString::fromLatin1(c.salario)}, {"c", olga}});
        for (; dependentes < c.dependentes; ++dependentes)
            dependente(olga, QStringLiteral("Filho %1").arg(dependentes));
        if (c.dependentes < dependentes) {
            db().execute(QStringLiteral("DELETE FROM ColaboradorDependente WHERE ColaboradorID = :c"), {{"c", olga}});
            dependentes = 0;
        }
        MensagemScript mensagens;
        FolhaAberta a = folha().criaFolha(olga, QDate::fromString(QString::fromLatin1(c.mes), Qt::ISODate));
        EXPECT_TRUE(mensagens.vazio());
        const auto* inss = porDescricao(a.linhas, QStringLiteral("INSS"));
        const auto* irrf = porDescricao(a.linhas, QStringLiteral("IRRF"));
        ASSERT_TRUE(inss);
        EXPECT_EQ(inss->Desconto, M(c.inss));
        EXPECT_EQ(inss->ValorReferencia, inss->Desconto.scaled(Money::Scale, M(c.salario).units()));
        EXPECT_EQ(irrf ? irrf->Desconto : Money(), M(c.irrf));
        EXPECT_EQ(irrf ? irrf->ValorReferencia : Money(), M(c.faixa));
        const folha::Holerite& h = a.folha.Figuras;
        EXPECT_EQ(h.FaixaIRRF, M(c.faixa));
        EXPECT_EQ(h.BaseIRRF, M(c.baseIRRF));
        EXPECT_EQ(h.FGTS, M(c.fgts));
        EXPECT_EQ(h.SalarioLiquido, M(c.salario) - M(c.inss) - M(c.irrf));
        // What was written is what the payslip shows.
        EXPECT_EQ(figura(a.folha.FolhaPagamentoID, QStringLiteral("SalarioLiquido")), h.SalarioLiquido);
        EXPECT_EQ(folha().carregaLinhas(a.folha.FolhaPagamentoID).size(), a.linhas.size());
        folha().cancelaFolha(a);
    }
}

// An hourly salary is paid for the monthly hours (220): the line shows them as its
// reference; the month's pay is the payslip's base salary.
TEST_F(FolhaModulo, HourlyPay)
{
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 15.5, Tipo = 'H' WHERE ColaboradorID = :c"),
                 {{"c", pessoas.ana}});
    const FolhaAberta a = folha().criaFolha(pessoas.ana, QDate(2026, 3, 1));
    const auto* salario = porDescricao(a.linhas, QStringLiteral("SALÁRIO"));
    ASSERT_TRUE(salario);
    EXPECT_EQ(salario->ValorReferencia, M("220"));
    EXPECT_EQ(salario->Vencimento, M("3410"));
    EXPECT_EQ(a.folha.SalarioBase, M("3410"));
    EXPECT_EQ(figura(a.folha.FolhaPagamentoID, QStringLiteral("SalarioBase")), M("3410"));
    EXPECT_EQ(porDescricao(a.linhas, QStringLiteral("INSS"))->Desconto, M("297.80"));
    EXPECT_FALSE(porDescricao(a.linhas, QStringLiteral("IRRF"))); // 28,05 by the table, reduced to 0
    EXPECT_EQ(a.folha.Figuras.FGTS, M("272.80"));
    EXPECT_EQ(a.folha.Figuras.SalarioLiquido, M("3112.20"));
}

// The salary of a month is the one in force then: an adjustment dated after the month
// had not changed it yet (its previous salary and type apply).
TEST_F(FolhaModulo, SalaryInForceInTheMonth)
{
    auto reajuste = [&](const QDate& data, const char* de, const char* tipoDe, const char* para, const char* tipoPara) {
        db().insertReturningId(QStringLiteral("ColaboradorReajuste"), QStringLiteral("ColaboradorReajusteID"),
                               {{"EmpresaID", empresa},
                                {"ColaboradorID", pessoas.ana},
                                {"ColaboradorAdmissaoRescisaoID", anaPeriodo},
                                {"SalarioAnterior", QString::fromLatin1(de)},
                                {"TipoAnterior", QString::fromLatin1(tipoDe)},
                                {"SalarioPosterior", QString::fromLatin1(para)},
                                {"TipoPosterior", QString::fromLatin1(tipoPara)},
                                {"Motivo", QStringLiteral("O")},
                                {"DataReajuste", data}});
    };
    // 12,00 an hour until March, 3.000,00 a month from 15 April, 3.300,00 from 31 May: an
    // adjustment within a month is that month's salary.
    reajuste(QDate(2026, 4, 15), "12", "H", "3000", "M");
    reajuste(QDate(2026, 5, 31), "3000", "M", "3300", "M");
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 3300, Tipo = 'M' WHERE ColaboradorID = :c"),
                 {{"c", pessoas.ana}});
    struct Caso {
        QDate mes;
        const char* mensal;
        const char* referencia;
    };
    for (const Caso& c : {Caso{QDate(2026, 3, 31), "2640", "220"}, Caso{QDate(2026, 4, 1), "3000", "30"},
                          Caso{QDate(2026, 5, 1), "3300", "30"}, Caso{QDate(2026, 6, 1), "3300", "30"},
                          Caso{QDate(2027, 1, 1), "3300", "30"}}) {
        SCOPED_TRACE(c.mes.toString(Qt::ISODate).toStdString());
        const SalarioDoMes s = folha().salarioDoMes(anaPeriodo, c.mes);
        EXPECT_EQ(s.mensal(), M(c.mensal));
        EXPECT_EQ(s.referencia(), M(c.referencia));
    }
    EXPECT_EQ(folha().criaFolha(pessoas.ana, QDate(2026, 4, 1)).folha.SalarioBase, M("3000"));
    // Another company's period is out of reach.
    EXPECT_THROW(folha().salarioDoMes(db().scalar(QStringLiteral("SELECT ColaboradorAdmissaoRescisaoID FROM "
                                                                 "ColaboradorAdmissaoRescisao WHERE EmpresaID = :e"),
                                                  {{"e", gemea}})
                                          .toLongLong(),
                                      QDate(2026, 5, 1)),
                 platform::Error);
}

TEST_F(FolhaModulo, BenefitLinesByKind)
{
    tabelasDoExemplo();
    const int ambos = beneficio(empresa, QStringLiteral("Refeição"));
    const int fixo = beneficio(empresa, QStringLiteral("Transporte"));
    const int fracao = beneficio(empresa, QStringLiteral("Seguro"));
    const int nada = beneficio(empresa, QStringLiteral("Academia"));
    const int plano = beneficio(empresa, QStringLiteral("Saúde Vida"));
    const int variavel = beneficio(empresa, QStringLiteral("Farmácia"));
    const int variavelSemMes = beneficio(empresa, QStringLiteral("Creche"));
    const int variavelComDesconto = beneficio(empresa, QStringLiteral("Ótica"));
    const qint64 ps = db().insertReturningId(QStringLiteral("PlanoSaude"), QStringLiteral("PlanoSaudeID"),
                                             {{"BeneficioID", plano}, {"Plano", QStringLiteral("Ouro")},
                                              {"Acomodacao", QStringLiteral("Apartamento")}, {"Valor", QStringLiteral("300")}});
    auto mes = [&](int b) {
        return db().insertReturningId(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"),
                                      {{"BeneficioID", b}, {"Ano", 2030}, {"Mes", 3}});
    };
    daPessoa(pessoas.ana, ambos, QStringLiteral("10"), QStringLiteral("30"));
    daPessoa(pessoas.ana, fixo, {}, QStringLiteral("45.5"));
    daPessoa(pessoas.ana, fracao, QStringLiteral("0.4"), {});
    daPessoa(pessoas.ana, nada, QStringLiteral("0"), {});
    daPessoa(pessoas.ana, plano, {}, QStringLiteral("120"), ps);
    daPessoa(pessoas.ana, variavel, {}, {}, {}, mes(variavel));
    daPessoa(pessoas.ana, variavelSemMes, {}, {}, {}, mes(variavelSemMes));
    daPessoa(pessoas.ana, variavelComDesconto, QStringLiteral("3"), {}, {}, mes(variavelComDesconto));
    // The twin company's benefits of its own Ana never reach this payslip.
    daPessoa(pessoasGemea.ana, beneficio(gemea, QStringLiteral("Gêmeo")), QStringLiteral("50"), {});

    FonteFalsa fonte;
    fonte.valores[{3, 2030, 3, variavel}] = M("5");
    fonte.valores[{3, 2030, 4, variavelComDesconto}] = M("80");
    folha().setFonteBeneficioVariavel(&fonte);
    const FolhaAberta a = folha().criaFolha(pessoas.ana, QDate(2030, 3, 1));

    struct Esperado {
        const char* descricao;
        const char* referencia;
        const char* desconto;
        bool porcentagem;
    };
    for (const Esperado& e : {Esperado{"REFEIÇÃO", "0.1", "90", true},
                              Esperado{"TRANSPORTE", "0", "45.5", false},
                              Esperado{"SEGURO", "0.004", "3.6", true},
                              Esperado{"SAÚDE VIDA[OURO - APARTAMENTO]", "0", "120", false},
                              Esperado{"FARMÁCIA", "0.05", "45", true},
                              Esperado{"ÓTICA", "0", "0", true}}) {
        SCOPED_TRACE(e.descricao);
        const auto* l = porDescricao(a.linhas, QString::fromUtf8(e.descricao));
        ASSERT_TRUE(l);
        EXPECT_EQ(l->ValorReferencia, M(e.referencia));
        EXPECT_EQ(l->Desconto, M(e.desconto));
        EXPECT_EQ(l->Porcentagem, e.porcentagem);
        EXPECT_TRUE(l->Desconta);
        EXPECT_EQ(l->Origem, OrigemLinha::Beneficio);
    }
    EXPECT_FALSE(porDescricao(a.linhas, QStringLiteral("ACADEMIA")));
    EXPECT_FALSE(porDescricao(a.linhas, QStringLiteral("CRECHE")));
    EXPECT_FALSE(porDescricao(a.linhas, QStringLiteral("GÊMEO")));
    EXPECT_EQ(a.linhas.size(), 2u + 1u + 6u); // salary, INSS, IRRF and six benefits
}

// Variable benefits as the program reads them: the session modules the personnel
// registration makes (the benefit rules answering the payroll), for the payslip's own
// month and year; another year's row of the same month is not taken.
TEST_F(FolhaModulo, VariableValuesComeFromTheSessionBenefitRulesForThePayslipsMonthAndYear)
{
    tabelasDoExemplo(2030);
    tabelasDoExemplo(2031);
    const int farmacia = beneficio(empresa, QStringLiteral("Farmácia"));
    const int otica = beneficio(empresa, QStringLiteral("Ótica"));
    auto mes = [&](int b, int ano, int m, const QVariant& desconto, const QVariant& valorDesconto) {
        return db().insertReturningId(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"),
                                      {{"BeneficioID", b}, {"Ano", ano}, {"Mes", m}, {"Desconto", desconto},
                                       {"ValorDesconto", valorDesconto}});
    };
    const QVariant nulo(QMetaType(QMetaType::QString));
    const qint64 marco = mes(farmacia, 2030, 3, QStringLiteral("5"), nulo);
    mes(farmacia, 2030, 4, QStringLiteral("8"), nulo);
    mes(farmacia, 2031, 5, QStringLiteral("9"), nulo);
    const qint64 oticaMarco = mes(otica, 2030, 3, nulo, QStringLiteral("80.25"));
    daPessoa(pessoas.ana, farmacia, {}, {}, {}, marco);
    daPessoa(pessoas.ana, otica, {}, {}, {}, oticaMarco);

    QObject dono;
    RegistraDepartamentoPessoal();
    CriaModulosSessao(&dono);
    ASSERT_TRUE(dmBeneficio);
    ASSERT_TRUE(dmFolhaPagamento);
    const struct {
        int ano, mes;
        const char* farmacia;   // the rate, or null: no line
        const char* otica;      // the fixed deduction, or null: no line
    } casos[] = {{2030, 3, "0.05", "80.25"}, {2030, 4, "0.08", nullptr}, {2030, 5, nullptr, nullptr}, {2031, 5, "0.09", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.mes << "/" << c.ano);
        const FolhaAberta a = dmFolhaPagamento->criaFolha(pessoas.ana, QDate(c.ano, c.mes, 1));
        const auto* f = porDescricao(a.linhas, QStringLiteral("FARMÁCIA"));
        ASSERT_EQ(f != nullptr, c.farmacia != nullptr);
        if (f) {
            EXPECT_EQ(f->ValorReferencia, M(c.farmacia));
            EXPECT_TRUE(f->Porcentagem);
        }
        const auto* o = porDescricao(a.linhas, QStringLiteral("ÓTICA"));
        ASSERT_EQ(o != nullptr, c.otica != nullptr);
        if (o) {
            EXPECT_EQ(o->Desconto, M(c.otica));
            EXPECT_FALSE(o->Porcentagem);
        }
        dmFolhaPagamento->cancelaFolha(a);
    }
}

TEST_F(FolhaModulo, WithoutASourceVariableValuesAreAbsent)
{
    tabelasDoExemplo();
    const int variavel = beneficio(empresa, QStringLiteral("Farmácia"));
    const qint64 mes = db().insertReturningId(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"),
                                              {{"BeneficioID", variavel}, {"Ano", 2030}, {"Mes", 3}});
    daPessoa(pessoas.ana, variavel, {}, {}, {}, mes);
    const FolhaAberta a = folha().criaFolha(pessoas.ana, QDate(2030, 3, 1));
    EXPECT_FALSE(porDescricao(a.linhas, QStringLiteral("FARMÁCIA")));
}

TEST_F(FolhaModulo, MissingInssYearIsToldAndTheRateIsZero)
{
    db().execute(QStringLiteral("INSERT INTO FGTS (Ano, Aliquota) VALUES (2031, 0.08)"));
    db().execute(QStringLiteral("INSERT INTO IRRF (DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, "
                                "DescontoDependente) VALUES ('2031-01-01', '2031-12-31', 0, 99999, 0.1, 50, 100)"));
    MensagemScript mensagens;
    const FolhaAberta a = folha().criaFolha(pessoas.ana, QDate(2031, 5, 1));
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(mensagens.ultima().texto,
              QStringLiteral("Tabela de INSS não configurada para o ano de 2031\r\rEntre em contrato com o suporte."));
    const auto* inss = porDescricao(a.linhas, QStringLiteral("INSS"));
    ASSERT_TRUE(inss);
    EXPECT_EQ(inss->ValorReferencia, Money());
    EXPECT_EQ(inss->Desconto, Money());
    EXPECT_EQ(a.folha.Figuras.BaseIRRF, M("900"));
}

TEST_F(FolhaModulo, MissingIrrfOrFgtsLeavesNoPayslip)
{
    struct Caso {
        bool irrf, fgts;
        const char* texto;
    };
    for (const Caso& c : {Caso{false, true, "Tabela de IRRF não configurada para o ano de 2032\r\rEntre em contrato com o suporte."},
                          Caso{true, false, "Tabela de FGTS não configurada para o ano de 2032\r\rEntre em contrato com o suporte."}}) {
        SCOPED_TRACE(c.texto);
        db().execute(QStringLiteral("DELETE FROM IRRF WHERE DataInicio = '2032-01-01'"));
        db().execute(QStringLiteral("DELETE FROM FGTS WHERE Ano = 2032"));
        db().execute(QStringLiteral("INSERT INTO INSS (Ano, ValorInicio, ValorFinal, Aliquota) VALUES (2032, 0, 99999, 0.08)"));
        if (c.fgts)
            db().execute(QStringLiteral("INSERT INTO FGTS (Ano, Aliquota) VALUES (2032, 0.08)"));
        if (c.irrf)
            db().execute(QStringLiteral("INSERT INTO IRRF (DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, "
                                        "DescontoDependente) VALUES ('2032-01-01', '2032-12-31', 0, 99999, 0.1, 50, 100)"));
        TdmFolhaPagamento modulo;
        MensagemScript mensagens;
        EXPECT_THROW(modulo.criaFolha(pessoas.ana, QDate(2032, 2, 1)), platform::Abort);
        ASSERT_FALSE(mensagens.vazio());
        EXPECT_EQ(mensagens.ultima().texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(contaFolhas(), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoDetalhe")).toInt(), 0);
    }
}

TEST_F(FolhaModulo, PeriodValidInTheMonthAndTheJobTitle)
{
    tabelasDoExemplo();
    // Carla's last period ended on 2019-09-09: September 2019 still has it, October not.
    MensagemScript mensagens;
    const FolhaAberta setembro = folha().criaFolha(pessoas.carla, QDate(2019, 9, 1));
    EXPECT_GT(setembro.folha.FolhaPagamentoID, 0);
    EXPECT_THROW(folha().criaFolha(pessoas.carla, QDate(2019, 10, 1)), platform::Abort);
    EXPECT_EQ(mensagens.ultima().texto,
              QStringLiteral("Ocorreu um erro ao gerar folha da pagamento. Por favor, entre em contato com o suporte."));
    EXPECT_EQ(mensagens.ultima().icone, platform::ui::Icone::Alerta);
    // Before the admission there is no period either.
    EXPECT_THROW(folha().criaFolha(pessoas.ana, QDate(2020, 1, 1)), platform::Abort);
    // Iara's only period was recorded under the twin company.
    EXPECT_THROW(folha().criaFolha(pessoas.iara, QDate(2030, 3, 1)), platform::Abort);
    // The twin company's people are not the session's.
    EXPECT_THROW(folha().criaFolha(pessoasGemea.ana, QDate(2030, 3, 1)), platform::Abort);

    db().execute(QStringLiteral("UPDATE Colaborador SET TituloID = NULL WHERE ColaboradorID = :c"), {{"c", pessoas.ana}});
    mensagens.limpa();
    EXPECT_THROW(folha().criaFolha(pessoas.ana, QDate(2030, 3, 1)), platform::Abort);
    EXPECT_EQ(mensagens.ultima().texto,
              QStringLiteral("[E001]Necessário configurar um Cargo para o funcionário para poder gerar Folha de Pagamento."));
    EXPECT_EQ(contaFolhas(), 1);
}

// Of the periods valid in a month the payslip takes the latest admission; one recorded under
// another company is never taken.
TEST_F(FolhaModulo, PayslipTakesTheLatestPeriodValidInTheMonth)
{
    tabelasDoExemplo();
    const qint64 antigo = db().scalar(QStringLiteral("SELECT ColaboradorAdmissaoRescisaoID FROM ColaboradorAdmissaoRescisao "
                                                     "WHERE ColaboradorID = :c AND DataRescisao = '2019-09-09'"),
                                      {{"c", pessoas.carla}})
                              .toLongLong();
    const qint64 readmissao = periodo(empresa, pessoas.carla, QDate(2019, 9, 20), {});
    periodo(gemea, pessoas.carla, QDate(2019, 9, 25), {});
    const struct {
        QDate mes;
        qint64 periodo;
    } casos[] = {{QDate(2019, 8, 1), antigo}, {QDate(2019, 9, 1), readmissao}, {QDate(2019, 10, 1), readmissao}};
    MensagemScript mensagens;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes.toString(Qt::ISODate).toStdString());
        const FolhaAberta a = folha().criaFolha(pessoas.carla, c.mes);
        EXPECT_EQ(a.folha.ColaboradorAdmissaoRescisaoID, c.periodo);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT ColaboradorAdmissaoRescisaoID FROM FolhaPagamento WHERE FolhaPagamentoID = :id"),
                              {{"id", a.folha.FolhaPagamentoID}})
                      .toLongLong(),
                  c.periodo);
    }
    EXPECT_TRUE(mensagens.vazio());
}

TEST_F(FolhaModulo, SavingConfirmsAndWritesTheTerminationCost)
{
    tabelasDoExemplo();
    const qint64 carlaPeriodo = db().scalar(QStringLiteral("SELECT ColaboradorAdmissaoRescisaoID FROM ColaboradorAdmissaoRescisao "
                                                           "WHERE ColaboradorID = :c AND EmpresaID = :e ORDER BY DataAdmissao DESC"),
                                            {{"c", pessoas.carla}, {"e", empresa}})
                                        .toLongLong();
    db().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = '2030-03-10', ValorDemissao = 5 "
                                "WHERE ColaboradorAdmissaoRescisaoID = :p"),
                 {{"p", carlaPeriodo}});
    auto valorDemissao = [&](qint64 periodo) {
        return Money::fromDatabase(db().scalar(QStringLiteral("SELECT ValorDemissao FROM ColaboradorAdmissaoRescisao "
                                                              "WHERE ColaboradorAdmissaoRescisaoID = :p"),
                                               {{"p", periodo}}))
            .value();
    };

    FolhaAberta a = folha().criaFolha(pessoas.carla, QDate(2030, 3, 10));
    EXPECT_EQ(a.folha.ColaboradorAdmissaoRescisaoID, carlaPeriodo);
    a.folha.Demissao = true;
    a.folha.AvisoPrevio = M("1000.10");
    a.folha.MultaFGTS = M("200.02");
    a.folha.FeriasProporcional = M("300.03");
    a.folha.DecimoTerceiroProporcional = M("400.04");
    a.folha.Multa = M("50.0001");
    a.folha.OutrosEncargos = M("0.0099");
    folha().salvaFolha(a);
    EXPECT_EQ(valorDemissao(carlaPeriodo), M("1950.2"));
    const auto row = db().records(QStringLiteral("SELECT Validado, Demissao, UsuarioID, DataHoraRegistro, MultaFGTS "
                                                 "FROM FolhaPagamento WHERE FolhaPagamentoID = :id"),
                                  {{"id", a.folha.FolhaPagamentoID}});
    EXPECT_EQ(row[0].value(0).toInt(), 1);
    EXPECT_EQ(row[0].value(1).toInt(), 1);
    EXPECT_EQ(row[0].value(2).toInt(), 77);
    EXPECT_TRUE(platform::db::Database::toDateTime(row[0].value(3)).isValid());
    EXPECT_EQ(Money::fromDatabase(row[0].value(4)).value(), M("200.02"));

    // Unticked: the period keeps its value.
    a.folha.Demissao = false;
    a.folha.AvisoPrevio = M("1");
    folha().salvaFolha(a);
    EXPECT_EQ(valorDemissao(carlaPeriodo), M("1950.2"));

    // Ticked with every cost 0: 0. A period without termination date keeps its value.
    a.folha.Demissao = true;
    a.folha.AvisoPrevio = a.folha.MultaFGTS = a.folha.FeriasProporcional = a.folha.DecimoTerceiroProporcional =
        a.folha.Multa = a.folha.OutrosEncargos = Money();
    folha().salvaFolha(a);
    EXPECT_EQ(valorDemissao(carlaPeriodo), Money());

    FolhaAberta ana = folha().criaFolha(pessoas.ana, QDate(2030, 3, 1));
    ana.folha.Demissao = true;
    ana.folha.Multa = M("10");
    folha().salvaFolha(ana);
    EXPECT_EQ(valorDemissao(anaPeriodo), Money());
}

TEST_F(FolhaModulo, CancellingRemovesOnlyAnUnconfirmedPayslip)
{
    tabelasDoExemplo();
    FolhaAberta nova = folha().criaFolha(pessoas.ana, QDate(2030, 3, 1));
    folha().cancelaFolha(nova);
    EXPECT_EQ(contaFolhas(), 0);
    EXPECT_EQ(contaLinhas(nova.folha.FolhaPagamentoID), 0);

    FolhaAberta confirmada = folha().criaFolha(pessoas.ana, QDate(2030, 4, 1));
    folha().salvaFolha(confirmada);
    FolhaAberta reaberta = folha().abreFolha(confirmada.folha.FolhaPagamentoID, QDate(2030, 4, 1));
    EXPECT_TRUE(reaberta.folha.Validado);
    folha().cancelaFolha(reaberta);
    EXPECT_EQ(contaFolhas(), 1);
    EXPECT_EQ(contaLinhas(confirmada.folha.FolhaPagamentoID), 3);
}

// A line added or removed is written with the payslip's new figures at once, so closing
// the editor afterwards loses nothing; a removed IRRF line comes back when IRRF is due.
TEST_F(FolhaModulo, LinesAddedAndRemovedKeepTheStoredFiguresTrue)
{
    tabelasDoExemplo();
    FolhaAberta a = folha().criaFolha(pessoas.ana, QDate(2030, 3, 1));
    folha().salvaFolha(a);
    const qint64 id = a.folha.FolhaPagamentoID;
    EXPECT_EQ(figura(id, QStringLiteral("SalarioLiquido")), M("795.2")); // 900 − 72 − 32.8

    folha().insereLancamento(a, folha::linhaDeLancamento(10, QStringLiteral("HORA EXTRA"), QStringLiteral("N"),
                                                         QStringLiteral("A"), M("100"), false));
    EXPECT_EQ(figura(id, QStringLiteral("BaseFGTS")), M("1000"));
    EXPECT_EQ(figura(id, QStringLiteral("FGTS")), M("80"));
    // INSS 80, IRRF 0.1 × 920 − 50 = 42
    EXPECT_EQ(figura(id, QStringLiteral("TotalDesconto")), M("122"));
    EXPECT_EQ(a.folha.Figuras.SalarioLiquido, M("878"));
    EXPECT_EQ(figura(id, QStringLiteral("SalarioLiquido")), M("878"));
    EXPECT_EQ(contaLinhas(id), 4);

    const auto* irrf = porDescricao(a.linhas, QStringLiteral("IRRF"));
    ASSERT_TRUE(irrf);
    const qint64 irrfAntigo = irrf->FolhaPagamentoDetalheID;
    folha().excluiLancamento(a, irrfAntigo);
    irrf = porDescricao(a.linhas, QStringLiteral("IRRF"));
    ASSERT_TRUE(irrf);
    EXPECT_NE(irrf->FolhaPagamentoDetalheID, irrfAntigo);
    EXPECT_EQ(irrf->Desconto, M("42"));

    const auto* extra = porDescricao(a.linhas, QStringLiteral("HORA EXTRA"));
    ASSERT_TRUE(extra);
    folha().excluiLancamento(a, extra->FolhaPagamentoDetalheID);
    EXPECT_EQ(figura(id, QStringLiteral("SalarioLiquido")), M("795.2"));
    EXPECT_EQ(contaLinhas(id), 3);
}

TEST_F(FolhaModulo, KeysOfConfirmedPayslipsOfAPeriod)
{
    tabelasDoExemplo();
    FolhaAberta marco = folha().criaFolha(pessoas.ana, QDate(2030, 3, 1));
    FolhaAberta abril = folha().criaFolha(pessoas.ana, QDate(2030, 4, 30));
    FolhaAberta maio = folha().criaFolha(pessoas.ana, QDate(2030, 5, 1));
    folha().salvaFolha(marco);
    folha().salvaFolha(abril);
    (void)maio; // not confirmed
    EXPECT_EQ(folha().retornaFolhaPagamentoIDRelatorioHolerite(pessoas.ana, QDate(2030, 3, 1), QDate(2030, 4, 30)),
              (QList<qint64>{marco.folha.FolhaPagamentoID, abril.folha.FolhaPagamentoID}));
    EXPECT_EQ(folha().retornaFolhaPagamentoIDRelatorioHolerite(pessoas.ana, QDate(2030, 3, 2), QDate(2030, 4, 29)),
              QList<qint64>{});
    EXPECT_TRUE(folha().retornaFolhaPagamentoIDRelatorioHolerite(pessoas.ana, QDate(2030, 5, 1), QDate(2030, 12, 31)).isEmpty());
    EXPECT_TRUE(folha().retornaFolhaPagamentoIDRelatorioHolerite(pessoasGemea.ana, QDate(2000, 1, 1), QDate(2040, 1, 1)).isEmpty());
}

// A payslip of the twin company's person cannot be opened, changed or deleted from here.
TEST_F(FolhaModulo, PayslipsOfAnotherCompanyAreOutOfReach)
{
    tabelasDoExemplo();
    FolhaAberta a = folha().criaFolha(pessoas.ana, QDate(2030, 3, 1));
    dm->EmpresaID = gemea;
    EXPECT_THROW(folha().abreFolha(a.folha.FolhaPagamentoID, {}), platform::Error);
    EXPECT_THROW(folha().excluiFolha(a.folha.FolhaPagamentoID), platform::Error);
    EXPECT_THROW(folha().salvaFolha(a), platform::Error);
    dm->EmpresaID = empresa;
    EXPECT_EQ(contaLinhas(a.folha.FolhaPagamentoID), 3);
}

TEST_F(FolhaModulo, ShippedTablesCoverEveryMonthFrom2016To2026)
{
    const auto& inss = folha().tabelaINSS();
    for (int ano = 2016; ano <= 2026; ++ano) {
        SCOPED_TRACE(ano);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FGTS WHERE Ano = :a"), {{"a", ano}}).toInt(), 1);
        for (int mes = 1; mes <= 12; ++mes) {
            for (const QDate& d : {QDate(ano, mes, 1), QDate(ano, mes, 1).addMonths(1).addDays(-1)}) {
                SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
                // One INSS table, of three brackets before March 2020 and four after, rising.
                const auto faixas = folha::faixasINSSVigentes(inss, d);
                ASSERT_EQ(faixas.size(), folha::inssProgressivo(d) ? 4u : 3u);
                for (size_t i = 1; i < faixas.size(); ++i)
                    EXPECT_GT(faixas[i].ValorFinal, faixas[i - 1].ValorFinal);
                // One IRRF table of five brackets.
                EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM IRRF WHERE DataInicio <= :d AND DataTermino >= :d"),
                                      {{"d", d}})
                              .toInt(),
                          5);
            }
        }
    }
    // The simplified discount from May 2023, the reduction only in 2026.
    struct Caso {
        QDate data;
        const char* simplificado;
        const char* reducaoAte;
    };
    for (const Caso& c : {Caso{QDate(2023, 4, 30), "0", "0"}, Caso{QDate(2023, 5, 1), "528", "0"},
                          Caso{QDate(2024, 2, 1), "564.8", "0"}, Caso{QDate(2025, 5, 1), "607.2", "0"},
                          Caso{QDate(2025, 12, 31), "607.2", "0"}, Caso{QDate(2026, 1, 1), "607.2", "5000"}}) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        const auto r = db().records(QStringLiteral("SELECT DISTINCT DescontoSimplificado, ReducaoAte FROM IRRF "
                                                   "WHERE DataInicio <= :d AND DataTermino >= :d"),
                                    {{"d", c.data}});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(Money::fromDatabase(r[0].value(0)).value(), M(c.simplificado));
        EXPECT_EQ(Money::fromDatabase(r[0].value(1)).value(), M(c.reducaoAte));
    }
}

// A month's payslips generated together: all confirmed, or none when anyone is refused.
TEST_F(FolhaModulo, MonthBatchIsAllOrNothing)
{
    tabelasDoExemplo();
    db().execute(QStringLiteral("UPDATE Colaborador SET TituloID = NULL WHERE ColaboradorID = :c"), {{"c", pessoas.bruno}});
    MensagemScript mensagens;
    EXPECT_THROW(folha().geraFolhasDoMes({pessoas.ana, pessoas.bruno}, QDate(2030, 3, 1)), platform::Abort);
    EXPECT_EQ(mensagens.ultima().texto,
              QStringLiteral("[E001]Necessário configurar um Cargo para o funcionário para poder gerar Folha de Pagamento."));
    EXPECT_EQ(contaFolhas(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoDetalhe")).toInt(), 0);

    db().execute(QStringLiteral("UPDATE Colaborador SET TituloID = :t WHERE ColaboradorID = :c"), {{"t", titulo}, {"c", pessoas.bruno}});
    const QList<qint64> ids = folha().geraFolhasDoMes({pessoas.ana, pessoas.bruno}, QDate(2030, 3, 1));
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamento WHERE Validado = 1")).toInt(), 2);
    EXPECT_EQ(figura(ids[0], QStringLiteral("SalarioLiquido")), M("795.2"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT UsuarioID FROM FolhaPagamento WHERE FolhaPagamentoID = :id"), {{"id", ids[0]}}).toInt(), 77);
}
