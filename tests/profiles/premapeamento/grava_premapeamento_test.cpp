// The pre-mapping's write without the wizard: the signs per factor, the replacement of the
// same user's earlier pre-mapping only, the refusal for a person of another company, and a
// failed insert that keeps the earlier one.
#include "support/Perfis.h"
#include "support/FalhaGravacao.h"

#include "platform/Error.h"
#include "profiles/premapeamento/PreMapeamento.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

namespace {

// Calls the write function directly and reads the table back, with no window involved. The fixture
// builds a pre-mapping from four booleans, one per factor, and lists the rows in order of id, so a
// replaced row shows up last. Tests write several times for the same person and judge from the
// remaining rows what was replaced and what was kept.
class GravaPreMapeamentoTest : public kvtest::PerfisTest {
protected:
    QList<QSqlRecord> linhas()
    {
        return db().records(QStringLiteral("select EmpresaID, ColaboradorID, UsuarioID, A, C, E, R from PreMapeamento "
                                           "order by PreMapeamentoID"));
    }
    PreMapeamento mapa(int pessoa, int usuario, bool a, bool c, bool e, bool r)
    {
        return {pessoa, usuario, a, c, e, r, QDateTime(QDate(2026, 3, 10), QTime(14, 30))};
    }
};

} // namespace

// True stands for the left side and gives 5, false gives -5; zero never results, so a stored
// factor always shows a choice.
TEST(PreMapeamentoRegras, LeftPoleIsPlusFive)
{
    EXPECT_EQ(ValorPolo(true), 5);
    EXPECT_EQ(ValorPolo(false), -5);
}

TEST_F(GravaPreMapeamentoTest, ReplacesOnlyTheSameUsersEarlierOne)
{
    GravaPreMapeamento(db(), empresa, mapa(pessoas.ana, 7, true, false, true, false));
    GravaPreMapeamento(db(), empresa, mapa(pessoas.ana, 8, false, false, false, false));
    GravaPreMapeamento(db(), empresa, mapa(pessoas.ana, 7, false, true, false, true));
    // Three writes leave two rows: user 7's second write removes his first, so user 8's row comes
    // first and user 7's new one last.
    const QList<QSqlRecord> r = linhas();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].value(QStringLiteral("UsuarioID")).toInt(), 8);
    EXPECT_EQ(r[1].value(QStringLiteral("UsuarioID")).toInt(), 7);
    EXPECT_EQ(r[1].value(QStringLiteral("EmpresaID")).toInt(), empresa);
    const int esperados[] = {-5, 5, -5, 5};
    const char* fatores[] = {"A", "C", "E", "R"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(r[1].value(QLatin1String(fatores[k])).toInt(), esperados[k]) << fatores[k];
    EXPECT_EQ(NomeColaboradorPreMapeamento(db(), empresa, pessoas.ana), QStringLiteral("Ana Contratada"));
    // The id exists, but in the twin company, so the name is empty.
    EXPECT_EQ(NomeColaboradorPreMapeamento(db(), empresa, pessoasGemea.ana), QString());
}

TEST_F(GravaPreMapeamentoTest, RefusedForAnotherCompanysPersonAndOnAFailedInsert)
{
    // The row that both failures below must leave in place.
    GravaPreMapeamento(db(), empresa, mapa(pessoas.ana, 7, true, true, true, true));
    try {
        GravaPreMapeamento(db(), empresa, mapa(pessoasGemea.ana, 7, true, true, true, true));
        ADD_FAILURE() << "a person of another company must be refused";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Colaborador não encontrado nesta empresa."));
    }
    kvtest::FalhaAoGravar(db(), QStringLiteral("PreMapeamento"), QStringLiteral("INSERT"));
    EXPECT_ANY_THROW(GravaPreMapeamento(db(), empresa, mapa(pessoas.ana, 7, false, false, false, false)));
    // Lifted before the test ends, so inserts into the table work again.
    kvtest::RemoveFalhaAoGravar(db(), QStringLiteral("PreMapeamento"));
    const QList<QSqlRecord> r = linhas();
    ASSERT_EQ(r.size(), 1);
    // The first write stored 5 and the failed one would have stored -5, so this value tells which
    // row survived.
    EXPECT_EQ(r[0].value(QStringLiteral("A")).toInt(), 5);
}
