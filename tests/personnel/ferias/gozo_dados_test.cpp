// What the portion grant reads before it shows: the period of the company's person and the
// days its portions have used, never through another company.
#include "personnel/Pessoal.h"
#include "support/TestDatabase.h"

#include "personnel/ferias/FeriasGozo.h"

class FeriasGozoDados : public kvtest::PessoalTest {};

TEST_F(FeriasGozoDados, PeriodAndUsedDaysOfTheCompanysPersonOnly)
{
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int gemeo = criaPessoa(gemea, QStringLiteral("Gêmeo"));
    const int periodoAna = periodoFerias(ana, QDate(2024, 2, 1));
    const int periodoGemeo = periodoFerias(gemeo, QDate(2024, 2, 1));
    gozo(periodoAna, {.conceder = 10, .inicio = QDate(2025, 3, 3), .abono = 10, .descontar = 2});
    gozo(periodoAna, {.conceder = 5, .inicio = QDate(2025, 7, 7)});
    gozo(periodoGemeo, {.conceder = 20, .inicio = QDate(2025, 3, 3)});

    const auto p = LePeriodoFeriasGozo(db(), empresa, periodoAna, ana);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Nome, QStringLiteral("Ana"));
    EXPECT_EQ(p->Inicio, QDate(2024, 2, 1));
    EXPECT_EQ(p->Fim, QDate(2025, 1, 31));
    EXPECT_EQ(DiasUsadosPeriodo(db(), empresa, periodoAna), 27); // 10 + 10 + 2 + 5

    EXPECT_FALSE(LePeriodoFeriasGozo(db(), empresa, periodoGemeo, gemeo));
    EXPECT_FALSE(LePeriodoFeriasGozo(db(), empresa, periodoAna, gemeo)); // the period is not that person's
    EXPECT_EQ(DiasUsadosPeriodo(db(), empresa, periodoGemeo), 0);
    EXPECT_EQ(DiasUsadosPeriodo(db(), gemea, periodoGemeo), 20);
}
