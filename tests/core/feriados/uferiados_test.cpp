// Copying a year's holidays to another year and importing the official ones, on both
// backends: dates moved to the same day (29 February included), kinds kept, holidays
// already on a date skipped, the other company never read or touched, all or nothing.
#include "FeriadosTest.h"

#include "core/feriados/uFeriados.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

using kvtest::FeriadosTest;

TEST(MesmoDiaNoAno, TwentyNinthOfFebruaryBecomesTwentyEighthOnlyWithoutLeapDay)
{
    const struct {
        QDate data;
        int ano;
        QDate esperada;
    } casos[] = {
        {QDate(2024, 2, 29), 2025, QDate(2025, 2, 28)},
        {QDate(2024, 2, 29), 2028, QDate(2028, 2, 29)},
        {QDate(2024, 2, 29), 2100, QDate(2100, 2, 28)},
        {QDate(2025, 2, 28), 2024, QDate(2024, 2, 28)},
        {QDate(2024, 12, 31), 2023, QDate(2023, 12, 31)},
        {QDate(2024, 4, 21), 1999, QDate(1999, 4, 21)},
        {QDate(), 2025, QDate()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MesmoDiaNoAno(c.data, c.ano), c.esperada) << c.data.toString(Qt::ISODate).toStdString() << " -> " << c.ano;
}

class DuplicaFeriadosTest : public FeriadosTest {};

TEST_F(DuplicaFeriadosTest, CopiesEveryHolidayToTheSameDayKeepingKindStateAndCity)
{
    feriado(empresa, QStringLiteral("Aniversário de BH"), QDate(2024, 2, 29), QStringLiteral("M"), mg, bh, QStringLiteral("Festa"));
    feriado(empresa, QStringLiteral("Data Magna de MG"), QDate(2024, 7, 16), QStringLiteral("E"), mg);
    feriado(empresa, QStringLiteral("Natal"), QDate(2024, 12, 25));
    feriado(empresa, QStringLiteral("Outro do ano seguinte"), QDate(2023, 12, 25));
    feriado(gemea, QStringLiteral("Da Gêmea"), QDate(2024, 5, 1), QStringLiteral("N"));

    const ResultadoCopiaFeriados r = DuplicaFeriados(db(), empresa, 2024, 2025);
    EXPECT_EQ(r.encontrados, 3);
    EXPECT_EQ(r.copiados, 3);
    EXPECT_EQ(r.existentes, 0);
    EXPECT_EQ(linhas(empresa, 2025),
              (QList<Linha>{{QStringLiteral("Aniversário de BH"), QDate(2025, 2, 28), 2025, QStringLiteral("M"), mg, bh, QStringLiteral("Festa")},
                            {QStringLiteral("Data Magna de MG"), QDate(2025, 7, 16), 2025, QStringLiteral("E"), mg, 0, {}},
                            {QStringLiteral("Natal"), QDate(2025, 12, 25), 2025, {}, 0, 0, {}}}));
    EXPECT_EQ(linhas(empresa, 2024).size(), 3);
    EXPECT_EQ(total(gemea), 1);
    EXPECT_TRUE(linhas(gemea, 2025).isEmpty());
}

TEST_F(DuplicaFeriadosTest, CopyingTwiceOrOntoTakenDatesSkipsThem)
{
    feriado(empresa, QStringLiteral("Tiradentes"), QDate(2024, 4, 21), QStringLiteral("N"));
    feriado(empresa, QStringLiteral("Natal"), QDate(2024, 12, 25), QStringLiteral("N"));
    // Two holidays of one day both go to an empty year.
    feriado(empresa, QStringLiteral("Consciência Negra"), QDate(2024, 11, 20), QStringLiteral("N"));
    feriado(empresa, QStringLiteral("Padroeiro"), QDate(2024, 11, 20), QStringLiteral("M"), mg, bh);
    // The target year already has Christmas under another name; the twin company's
    // holidays on the same dates do not count.
    feriado(empresa, QStringLiteral("Dia de Natal"), QDate(2025, 12, 25), QStringLiteral("N"));
    feriado(gemea, QStringLiteral("Tiradentes"), QDate(2025, 4, 21), QStringLiteral("N"));

    ResultadoCopiaFeriados r = DuplicaFeriados(db(), empresa, 2024, 2025);
    EXPECT_EQ(r.encontrados, 4);
    EXPECT_EQ(r.copiados, 3);
    EXPECT_EQ(r.existentes, 1);
    QStringList nomes;
    for (const Linha& l : linhas(empresa, 2025))
        nomes << l.feriado;
    EXPECT_EQ(nomes, (QStringList{"Tiradentes", "Consciência Negra", "Padroeiro", "Dia de Natal"}));

    r = DuplicaFeriados(db(), empresa, 2024, 2025);
    EXPECT_EQ(r.encontrados, 4);
    EXPECT_EQ(r.copiados, 0);
    EXPECT_EQ(r.existentes, 4);
    EXPECT_EQ(linhas(empresa, 2025).size(), 4);
    EXPECT_EQ(total(gemea), 1);
}

TEST_F(DuplicaFeriadosTest, AYearWithoutHolidaysWritesNothing)
{
    feriado(gemea, QStringLiteral("Da Gêmea"), QDate(2024, 5, 1), QStringLiteral("N"));
    const ResultadoCopiaFeriados r = DuplicaFeriados(db(), empresa, 2024, 2025);
    EXPECT_EQ(r.encontrados, 0);
    EXPECT_EQ(r.copiados, 0);
    EXPECT_EQ(total(empresa), 0);
}

class ImportaFeriadosTest : public FeriadosTest {};

TEST_F(ImportaFeriadosTest, WritesNationalHolidaysOfTheirYearSkippingTakenDates)
{
    feriado(empresa, QStringLiteral("Tiradentes (cadastrado)"), QDate(2027, 4, 21), QStringLiteral("M"), mg, bh);
    // The twin company's holiday on New Year's Day does not stop this company's import.
    feriado(gemea, QStringLiteral("Ano Novo"), QDate(2027, 1, 1), QStringLiteral("N"));

    const QList<FeriadoOficial> lista = {
        {QStringLiteral("Confraternização Universal"), QDate(2027, 1, 1), QStringLiteral("Dia da Paz")},
        {QStringLiteral("Tiradentes"), QDate(2027, 4, 21), QStringLiteral("Inconfidência")},
        {QStringLiteral("Natal"), QDate(2027, 12, 25), QString()},
        {QStringLiteral("Natal repetido"), QDate(2027, 12, 25), QString()},
    };
    const ResultadoImportacaoFeriados r = ImportaFeriados(db(), empresa, lista);
    EXPECT_EQ(r.importados, 2);
    EXPECT_EQ(r.existentes, 2);
    EXPECT_EQ(linhas(empresa, 2027),
              (QList<Linha>{{QStringLiteral("Confraternização Universal"), QDate(2027, 1, 1), 2027, QStringLiteral("N"), 0, 0, QStringLiteral("Dia da Paz")},
                            {QStringLiteral("Tiradentes (cadastrado)"), QDate(2027, 4, 21), 2027, QStringLiteral("M"), mg, bh, {}},
                            {QStringLiteral("Natal"), QDate(2027, 12, 25), 2027, QStringLiteral("N"), 0, 0, {}}}));
    EXPECT_EQ(total(gemea), 1);

    // The same list again writes nothing.
    EXPECT_EQ(ImportaFeriados(db(), empresa, lista).importados, 0);
    EXPECT_EQ(total(empresa), 3);
}

TEST_F(ImportaFeriadosTest, AFailureWritesNothing)
{
    // A date that is not one is refused before anything is written.
    EXPECT_THROW(ImportaFeriados(db(), empresa,
                                 {{QStringLiteral("Ano Novo"), QDate(2027, 1, 1), {}}, {QStringLiteral("Sem data"), QDate(), {}}}),
                 platform::Error);
    EXPECT_EQ(total(empresa), 0);
    // A refusal of the database in the middle undoes the holidays already written.
    EXPECT_THROW(ImportaFeriados(db(), empresa,
                                 {{QStringLiteral("Ano Novo"), QDate(2027, 1, 1), {}},
                                  {QString(201, QLatin1Char('x')), QDate(2027, 2, 1), {}}}),
                 platform::Error);
    EXPECT_EQ(total(empresa), 0);
}
