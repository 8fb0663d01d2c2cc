// Date-times read from the texts the databases answer (SQLite keeps them as ISO texts).
#include "platform/db/Database.h"

#include <gtest/gtest.h>

using platform::db::Database;

namespace {

struct DateTimeText {
    const char* text;
    QDateTime expected; // invalid: not a date-time
    const char* nome;   // the case's name
};

class DateTimeTexts : public ::testing::TestWithParam<DateTimeText> {};

TEST_P(DateTimeTexts, ReadAsLocalDateTimes)
{
    const QDateTime got = Database::toDateTime(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(got, GetParam().expected) << GetParam().text;
    EXPECT_EQ(got.isValid(), GetParam().expected.isValid()) << GetParam().text;
    if (got.isValid()) {
        EXPECT_EQ(got.timeSpec(), Qt::LocalTime);
        EXPECT_EQ(Database::toDate(QString::fromLatin1(GetParam().text)), GetParam().expected.date());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DateTimeTexts,
    ::testing::Values(
        DateTimeText{"2024-02-29 13:45:10", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)), "ComSegundos"},
        DateTimeText{"2024-02-29T13:45:10.250", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10, 250)), "ComTEMilesimos"},
        DateTimeText{"2024-02-29 13:45:10.123456", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10, 123)), "ComMicrossegundos"},
        DateTimeText{"2024-02-29 13:45", QDateTime(QDate(2024, 2, 29), QTime(13, 45)), "SemSegundos"},
        DateTimeText{"2024-02-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0)), "SoAData"},
        DateTimeText{"  1999-12-31 23:59:59  ", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), "ComBrancosEmVolta"},
        DateTimeText{"2026-12-31 23:59:58+00", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)), "ComFuso"},
        // A time that does not read leaves the date at midnight, as before.
        DateTimeText{"2024-02-29 25:00:00", QDateTime(QDate(2024, 2, 29), QTime(0, 0)), "HoraQueNaoLe"},
        DateTimeText{"2023-02-29 10:00:00", QDateTime(), "DiaQueNaoExiste"},
        DateTimeText{"29/02/2024", QDateTime(), "FormaBrasileira"}, DateTimeText{"2024-2-9", QDateTime(), "SemZeros"},
        DateTimeText{"", QDateTime(), "Vazio"}, DateTimeText{"amanhã", QDateTime(), "Palavra"}),
    [](const ::testing::TestParamInfo<DateTimeText>& i) { return std::string(i.param.nome); });

TEST(DateTimeValues, EveryDayOfFourCenturiesReadsAsQDateCountsIt)
{
    for (QDate d(1601, 1, 1); d.year() < 2401; d = d.addDays(1))
        ASSERT_EQ(Database::toDate(d.toString(QStringLiteral("yyyy-MM-dd"))), d);
}

TEST(DateTimeValues, TypedValuesPassThrough)
{
    const QDateTime when(QDate(2020, 1, 2), QTime(3, 4, 5));
    EXPECT_EQ(Database::toDateTime(when), when);
    EXPECT_EQ(Database::toDateTime(QDate(2020, 1, 2)), QDateTime(QDate(2020, 1, 2), QTime(0, 0)));
    EXPECT_EQ(Database::toDate(when), QDate(2020, 1, 2));
    EXPECT_FALSE(Database::toDateTime(QVariant(QMetaType(QMetaType::QString))).isValid());
}

} // namespace
