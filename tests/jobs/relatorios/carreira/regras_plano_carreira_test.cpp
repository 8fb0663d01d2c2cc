// The rules of the career-plan reports as pure functions: each person's advance row from his
// periods, history and levels; the level suggested to a person without a plan; the due date
// of a career-plan change and the latest change due in a period.
#include "jobs/carreira/RelatoriosPlanoCarreira.h"

#include <gtest/gtest.h>

using carreira::LinhaAvanco;
using carreira::MudancaCargo;
using carreira::NivelPlano;
using carreira::PessoaComPlano;
using platform::Money;

namespace {

// Passed to the rules as an argument, which keeps the expected day counts below fixed whatever day
// the tests run.
const QDateTime kAgora(QDate(2026, 3, 10), QTime(14, 30));

// Levels of title 7: Júnior (Ordem 3, 1.000 to 1.500), Pleno (2, 12 months, 1.500 to 2.500),
// Sênior (1, 24 months, 2.500 to 4.000).
QList<NivelPlano> niveis(int mesPleno = 12)
{
    // Highest level first, the order the rules receive. The months belong to the level being
    // entered: someone on Júnior needs the 12 of Pleno, someone on Pleno the 24 of Sênior.
    // mesPleno is open so that one case can ask for a single month.
    return {{30, 7, QStringLiteral("Sênior"), 1, 24, Money::fromWhole(2500), Money::fromWhole(4000)},
            {20, 7, QStringLiteral("Pleno"), 2, mesPleno, Money::fromWhole(1500), Money::fromWhole(2500)},
            {10, 7, QStringLiteral("Júnior"), 3, 0, Money::fromWhole(1000), Money::fromWhole(1500)}};
}

// The title is fixed at 7, that of niveis(), so a history line counts as arrival in the current
// title when its destination is 7.
PessoaComPlano pessoa(qint64 nivel, std::optional<Money> salario, const QDate& admissao)
{
    PessoaComPlano p;
    p.ColaboradorID = 1;
    p.Nome = QStringLiteral("Ana");
    p.TituloID = 7;
    p.TituloPlanoCarreiraID = nivel;
    p.Salario = salario;
    p.DataAdmissao = admissao;
    return p;
}

// One table of cases through CalculaAvanco, each row giving the inputs and then the whole expected
// line, so a change to one rule shows which other columns move with it.
TEST(AvancoPlanoCarreira, CadaLinhaDependeDosPeriodosHistoricoENiveis)
{
    // Months are counted as 30 days, and 360 / 30 is exactly 12. The pair of dates fixes that the
    // time must be exceeded: 360 days are not enough for 12 months although "Faltam 0 meses" is
    // shown, 361 are.
    const QDate a360 = kAgora.date().addDays(-360);
    const QDate a361 = kAgora.date().addDays(-361);
    const struct {
        const char* caso;
        qint64 nivel;
        std::optional<Money> salario;
        QDate admissao;
        // Changes of title, oldest first, as origin, destination and date. The time in the title
        // runs from the arrival in it: for 5 to 7 on 1 September 2025 that is 190 days, 6 whole
        // months, so 6 of 12 are missing. The later 7 to 7 line does not restart the count, and a
        // history of a single line falls back to the admission.
        QList<MudancaCargo> historico;
        int mesPleno;
        // expected
        const char* reajuste;
        // The top of the present level, or the unchanged salary when it is already above it (2.600
        // stays 2.600). Empty when the salary is missing or zero.
        std::optional<Money> novoSalario;
        const char* novoPlano;
        const char* tempoNecessario;
        const char* situacao;
        // Whole months still missing, except when the person has under 30 days and one month is
        // asked: then days are shown. With 20 days served, 31 - 20 gives 11, since 30 must be
        // exceeded.
        const char* tempoReal;
        bool habilitado;
        // Filled even when the level is not one of the title's and the texts stay empty.
        int dias;
    } casos[] = {
        {"no nível mais alto", 30, Money::fromWhole(3000), a360, {}, 12, "33,33 %", Money::fromWhole(4000),
         "Já atingiu o Plano Máximo para o Cargo", " - ", " - ", " - ", false, 360},
        {"12 meses pedidos com 360 dias", 10, Money::fromWhole(1200), a360, {}, 12, "25,00 %", Money::fromWhole(1500), "Pleno",
         "12 meses de experiência", "Não habilitado por falta de tempo de experiência", "Faltam 0 meses", false, 360},
        {"12 meses pedidos com 361 dias", 10, Money::fromWhole(1200), a361, {}, 12, "25,00 %", Money::fromWhole(1500), "Pleno",
         "12 meses de experiência", "Habilitado p/ mudar de Plano de Carreira", "Já Atingiu", true, 361},
        {"2.000 num nível até 2.500", 20, Money::fromWhole(2000), a360, {}, 12, "25,00 %", Money::fromWhole(2500), "Sênior",
         "24 meses de experiência", "Não habilitado por falta de tempo de experiência", "Faltam 12 meses", false, 360},
        {"acima do máximo", 20, Money::fromWhole(2600), a360, {}, 12, "0% (Salário Acima do Máximo)", Money::fromWhole(2600), "Sênior",
         "24 meses de experiência", "Não habilitado por falta de tempo de experiência", "Faltam 12 meses", false, 360},
        {"salário 0", 10, Money(), a360, {}, 12, "Salário não informado", std::nullopt, "Pleno", "12 meses de experiência",
         "Não habilitado por falta de tempo de experiência", "Faltam 0 meses", false, 360},
        {"sem salário", 10, std::nullopt, a361, {}, 12, "Salário não informado", std::nullopt, "Pleno", "12 meses de experiência",
         "Habilitado p/ mudar de Plano de Carreira", "Já Atingiu", true, 361},
        {"mudança para o cargo atual conta o tempo no cargo", 10, Money::fromWhole(1200), QDate(2020, 1, 1),
         {{5, 7, QDate(2025, 9, 1)}, {7, 7, QDate(2026, 1, 1)}}, 12, "25,00 %", Money::fromWhole(1500), "Pleno",
         "12 meses de experiência", "Não habilitado por falta de tempo de experiência", "Faltam 6 meses", false, 190},
        {"uma única linha de histórico é ignorada", 10, Money::fromWhole(1200), QDate(2020, 1, 1), {{5, 7, QDate(2026, 1, 1)}}, 12,
         "25,00 %", Money::fromWhole(1500), "Pleno", "12 meses de experiência", "Habilitado p/ mudar de Plano de Carreira",
         "Já Atingiu", true, int(QDate(2020, 1, 1).daysTo(kAgora.date()))},
        {"mudança para outro cargo não conta", 10, Money::fromWhole(1200), QDate(2020, 1, 1),
         {{7, 5, QDate(2025, 9, 1)}, {7, 9, QDate(2026, 1, 1)}}, 12, "25,00 %", Money::fromWhole(1500), "Pleno",
         "12 meses de experiência", "Habilitado p/ mudar de Plano de Carreira", "Já Atingiu", true,
         int(QDate(2020, 1, 1).daysTo(kAgora.date()))},
        {"menos de 30 dias e vários meses pedidos", 10, Money::fromWhole(1200), kAgora.date().addDays(-20), {}, 12, "25,00 %",
         Money::fromWhole(1500), "Pleno", "12 meses de experiência", "Não habilitado por falta de tempo de experiência",
         "Faltam 12 meses", false, 20},
        {"menos de 30 dias e um mês pedido: os dias que faltam", 10, Money::fromWhole(1200), kAgora.date().addDays(-20), {}, 1,
         "25,00 %", Money::fromWhole(1500), "Pleno", "1 mês de experiência", "Não habilitado por falta de tempo de experiência",
         "Faltam 11 dia(s)", false, 20},
        {"nível que não é do cargo", 99, Money::fromWhole(1200), a360, {}, 12, "", std::nullopt, "", "", "", "", false, 360},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The level list is rebuilt for each case because the months asked for Pleno vary.
        const LinhaAvanco l = carreira::CalculaAvanco(pessoa(c.nivel, c.salario, c.admissao), c.historico, niveis(c.mesPleno), kAgora);
        // The table holds plain UTF-8 literals, which must be decoded before the accented texts
        // compare equal.
        EXPECT_EQ(l.ReajusteDisp, QString::fromUtf8(c.reajuste));
        EXPECT_EQ(l.NovoSalario, c.novoSalario);
        EXPECT_EQ(l.NovoPlanoCarreira, QString::fromUtf8(c.novoPlano));
        EXPECT_EQ(l.NovoTempoNecessario, QString::fromUtf8(c.tempoNecessario));
        EXPECT_EQ(l.Situacao, QString::fromUtf8(c.situacao));
        EXPECT_EQ(l.TempoNecessarioReal, QString::fromUtf8(c.tempoReal));
        EXPECT_EQ(l.StatusSituacao, c.habilitado);
        EXPECT_EQ(l.Dias, c.dias);
    }
}

TEST(AvancoPlanoCarreira, TemposFaixaDoProximoNivelENivelMaximo)
{
    // Two different clocks in one line: time in the company runs from the admission on 1 January
    // 2024, time in the title from the change 5 to 7 on 1 November 2025, which is 129 days or 4
    // months. The pay range shown is that of the next level, Pleno.
    const LinhaAvanco l = carreira::CalculaAvanco(pessoa(10, Money::fromWhole(1200), QDate(2024, 1, 1)),
                                                  {{0, 5, QDate(2024, 1, 1)}, {5, 7, QDate(2025, 11, 1)}}, niveis(), kAgora);
    EXPECT_EQ(l.TempoEmpresa, QStringLiteral("2 Anos e 2 Meses"));
    EXPECT_EQ(l.TempoCargo, QStringLiteral("4 Meses"));
    EXPECT_EQ(l.NovoSalarioMin, QStringLiteral("R$ 1.500,00"));
    EXPECT_EQ(l.NovoSalarioMax, QStringLiteral("R$ 2.500,00"));
    // On the highest level there is no next one to describe, so these columns show a dash even
    // though the salary of 5.000 is above the level's 4.000.
    const LinhaAvanco topo = carreira::CalculaAvanco(pessoa(30, Money::fromWhole(5000), QDate(2024, 1, 10)), {}, niveis(), kAgora);
    for (const QString& t : {topo.NovoTempoNecessario, topo.NovoSalarioMin, topo.NovoSalarioMax, topo.Situacao, topo.TempoNecessarioReal})
        EXPECT_EQ(t, QStringLiteral(" - "));
}

TEST(SugestaoPlanoCarreira, UltimoNivelQueComecaAbaixoDoSalario)
{
    // Highest first again, with each level starting where the one below ends. Only the start
    // decides: 1.600 is above 1.500 and gives Nível 2, exactly 1.500 is not above it and gives
    // Nível 1, and 9.000 gives Nível 3 although that level ends at 2.500.
    const QList<NivelPlano> tres = {{3, 7, QStringLiteral("Nível 3"), 1, 0, Money::fromWhole(2000), Money::fromWhole(2500)},
                                    {2, 7, QStringLiteral("Nível 2"), 2, 0, Money::fromWhole(1500), Money::fromWhole(2000)},
                                    {1, 7, QStringLiteral("Nível 1"), 3, 0, Money::fromWhole(1000), Money::fromWhole(1500)}};
    const struct {
        const char* caso;
        std::optional<Money> salario;
        const char* sugestao;
    } casos[] = {
        {"1.600", Money::fromWhole(1600), "Nível 2"},
        {"exatamente 1.500", Money::fromWhole(1500), "Nível 1"},
        {"acima de todos", Money::fromWhole(9000), "Nível 3"},
        {"abaixo de todos: o nível mais baixo", Money::fromWhole(500), "Nível 1"},
        {"sem salário: o nível mais baixo", std::nullopt, "Nível 1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(carreira::SugestaoPlanoCarreira(tres, c.salario), QString::fromUtf8(c.sugestao));
    }
    // With no levels at all the answer is a sentence to print in place of a level name.
    EXPECT_EQ(carreira::SugestaoPlanoCarreira({}, Money::fromWhole(1600)), QStringLiteral("Plano de carreira não configurado para este cargo."));
}

TEST(VencimentoPlanoCarreira, DataDeVencimentoEUltimaMudancaDoPeriodo)
{
    // The due date is the change date plus calendar months, cut to the last day of a shorter
    // month: 31 August plus 6 months is 28 February, or 29 in a leap year.
    EXPECT_EQ(hosted::DataVencimentoPlano(QDate(2026, 1, 10), 6), QDate(2026, 7, 10));
    EXPECT_EQ(hosted::DataVencimentoPlano(QDate(2025, 8, 31), 6), QDate(2026, 2, 28));
    EXPECT_EQ(hosted::DataVencimentoPlano(QDate(2023, 8, 31), 6), QDate(2024, 2, 29));

    // Both changes of person 5 fall due in July, on the 5th and the 10th, so the rule has to
    // choose between them. A previous level of 0 with an empty name is a first entry into the
    // plan.
    hosted::VencimentoPlanoCarreira antiga{1, 5, QDate(2026, 1, 5), 6, 0, 11, QString(), QStringLiteral("Júnior"), QDate(2026, 7, 5)};
    hosted::VencimentoPlanoCarreira recente{1, 5, QDate(2026, 1, 10), 6, 11, 12, QStringLiteral("Júnior"), QStringLiteral("Pleno"),
                                            QDate(2026, 7, 10)};
    // Due a year before the period, so person 6 gives no line although he is in the list of
    // people.
    hosted::VencimentoPlanoCarreira fora{1, 6, QDate(2025, 1, 10), 6, 0, 11, QString(), QStringLiteral("Júnior"), QDate(2025, 7, 10)};
    const QList<carreira::PessoaVencimento> pessoas{{5, QStringLiteral("Ana"), QStringLiteral("Analista")},
                                                    {6, QStringLiteral("Bruno"), QStringLiteral("Analista")}};
    const QDate de(2026, 7, 1), ate(2026, 7, 31);
    // Due on 10 July: "OK" the evening before, expired from midnight on.
    auto linhas = carreira::VencimentosNoPeriodo({antiga, recente, fora}, pessoas, de, ate, QDateTime(QDate(2026, 7, 9), QTime(23, 59)));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].Pessoa.Nome, QStringLiteral("Ana"));
    EXPECT_EQ(linhas[0].Mudanca.PlanoPara, QStringLiteral("Pleno"));
    EXPECT_FALSE(linhas[0].Expirado);
    // The same changes in reverse order: the later one must win by its date, not by its position
    // in the list.
    linhas = carreira::VencimentosNoPeriodo({recente, antiga}, pessoas, de, ate, QDateTime(QDate(2026, 7, 10), QTime(0, 0)));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].Mudanca.PlanoPara, QStringLiteral("Pleno"));
    EXPECT_TRUE(linhas[0].Expirado);
    // Both days of the period count; outside it nothing is due.
    EXPECT_EQ(carreira::VencimentosNoPeriodo({recente}, pessoas, QDate(2026, 7, 10), QDate(2026, 7, 10), QDateTime()).size(), 1);
    // The change falls due on 10 July, one day before this period begins. Only the number of lines
    // is checked here, so a null clock is enough.
    EXPECT_TRUE(carreira::VencimentosNoPeriodo({recente}, pessoas, QDate(2026, 7, 11), ate, QDateTime()).isEmpty());
    EXPECT_TRUE(carreira::VencimentosNoPeriodo({recente}, pessoas, de, QDate(2026, 7, 9), QDateTime()).isEmpty());
}

} // namespace
