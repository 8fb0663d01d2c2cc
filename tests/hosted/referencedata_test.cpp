// Reference data loaded by the first schema step.
#include "support/TestDatabase.h"

#include <QRegularExpression>

using kvtest::DatabaseTest;

// Checks the reference rows as the base fixture leaves them, with no set-up of its own; the last
// test adds one bank and the others just read. States are counted exactly, while municipalities
// and banks have lower bounds, so their lists can grow without touching the tests.
class ReferenceData : public DatabaseTest {};

TEST_F(ReferenceData, StatesAreTheTwentySevenInAlphabeticalOrder)
{
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Estado")).toInt(), 27);
    // Ordered by key, so a position in this list stands for the order in which the states were
    // numbered.
    const auto rows = db().records(QStringLiteral("SELECT EstadoID, Estado, Sigla FROM Estado ORDER BY EstadoID"));
    ASSERT_EQ(rows.size(), 27);
    EXPECT_EQ(rows.first().value(1).toString(), QStringLiteral("Acre"));
    EXPECT_EQ(rows.last().value(1).toString(), QStringLiteral("Tocantins"));
    // Numbered by name ignoring accents: Pará, Paraíba, Paraná; São Paulo before Sergipe.
    QStringList names;
    for (const auto& r : rows)
        names << r.value(1).toString();
    // indexOf on a list compares whole entries, so Pará does not match Paraná. Without accents,
    // Para is the beginning of Paraiba and comes first, and then i comes before n.
    EXPECT_LT(names.indexOf(QStringLiteral("Pará")), names.indexOf(QStringLiteral("Paraíba")));
    EXPECT_LT(names.indexOf(QStringLiteral("Paraíba")), names.indexOf(QStringLiteral("Paraná")));
    EXPECT_LT(names.indexOf(QStringLiteral("São Paulo")), names.indexOf(QStringLiteral("Sergipe")));
    for (const auto& r : rows)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{2}$")).match(r.value(2).toString()).hasMatch());
}

TEST_F(ReferenceData, MunicipalitiesBelongToExistingStates)
{
    const int cities = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Cidade")).toInt();
    EXPECT_GT(cities, 5500);
    // The left join keeps municipalities that have no matching state and gives them a null
    // e.EstadoID, so this counts orphans, including rows whose own EstadoID is null.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Cidade c LEFT JOIN Estado e ON e.EstadoID = c.EstadoID "
                                         "WHERE e.EstadoID IS NULL")).toInt(), 0);
    // Every state has municipalities; the capital of São Paulo is there with its accents.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT EstadoID) FROM Cidade")).toInt(), 27);
    const auto sp = db().records(QStringLiteral("SELECT c.Cidade, c.CidadeHTML FROM Cidade c JOIN Estado e ON e.EstadoID = c.EstadoID "
                                                "WHERE e.Sigla = :uf AND c.Cidade = :nome"),
                                 {{QStringLiteral("uf"), QStringLiteral("SP")}, {QStringLiteral("nome"), QStringLiteral("São Paulo")}});
    // Exactly one row: a missing city and a duplicated one both stop the test before first() is
    // read.
    ASSERT_EQ(sp.size(), 1);
    EXPECT_EQ(sp.first().value(1).toString(), QStringLiteral("S&atilde;o Paulo"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Cidade WHERE Cidade = 'Brasília' AND EstadoID = "
                                         "(SELECT EstadoID FROM Estado WHERE Sigla = 'DF')")).toInt(), 1);
}

TEST_F(ReferenceData, BanksHaveTheirCodes)
{
    EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Banco")).toInt(), 100);
    // The number is bound as text, since as an integer 001 would lose its zeros.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Nome FROM Banco WHERE Numero = :n"), {{QStringLiteral("n"), QStringLiteral("001")}}).toString(),
              QStringLiteral("Banco do Brasil S.A."));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Banco WHERE Numero = '341'")).toInt(), 1);
}

TEST_F(ReferenceData, NewKeysFollowTheLoadedOnes)
{
    const qint64 id = db().insertReturningId(QStringLiteral("Banco"), QStringLiteral("BancoID"),
                                             {{QStringLiteral("Numero"), QStringLiteral("999")},
                                              {QStringLiteral("Nome"), QStringLiteral("Banco de Teste")}});
    // The count already includes the new row. With 150 banks loaded it would be 151, less 1 is
    // 150, so the new key has to be above 150 and cannot reuse a number in the loaded range.
    EXPECT_GT(id, db().scalar(QStringLiteral("SELECT COUNT(*) FROM Banco")).toLongLong() - 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Nome FROM Banco WHERE BancoID = :id"), {{QStringLiteral("id"), id}}).toString(),
              QStringLiteral("Banco de Teste"));
}
