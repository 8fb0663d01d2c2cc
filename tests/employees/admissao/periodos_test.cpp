// The employment periods and their trial periods: amounts written and read back exactly,
// the rules the tables keep whoever writes them, trial periods going with their period.
#include "support/Colaboradores.h"

#include "platform/Money.h"

#include <gtest/gtest.h>

using platform::Money;
using platform::db::DbError;

namespace {

// Writes employment periods of Eva to the test database and reads them back, so the rules under
// test are those of the tables and not of a form. insere() merges a test's columns over a valid
// base row and returns the new id, and le() reads one amount of that row as Money. The tests check
// exact amounts, defaults, refused and accepted values, and what deleting a period or a person
// does. A rule broken in the database reaches them as a DbError.
class PeriodosTest : public kvtest::ColaboradoresTest {
protected:
    // A period of Eva with the given columns on top of the required ones.
    qint64 insere(const platform::db::Params& colunas)
    {
        platform::db::Params valores{{"EmpresaID", empresa},
                                     {"ColaboradorID", pessoas.eva},
                                     {"DataAdmissao", QDate(2024, 3, 1)},
                                     {"Tipo", QStringLiteral("M")},
                                     {"DataInicioFerias", QDate(2024, 3, 1)}};
        // insert() replaces the value of a key already present, so a test can break one required
        // column and keep the rest valid: {"Tipo", "X"} takes the place of "M".
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            valores.insert(it.key(), it.value());
        return db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"),
                                      QStringLiteral("ColaboradorAdmissaoRescisaoID"), valores);
    }

    Money le(const QString& coluna, qint64 periodo)
    {
        // Column names come from the tests themselves.
        const QVariant v = db().scalar(QStringLiteral("select ") + coluna
                                           + QStringLiteral(" from ColaboradorAdmissaoRescisao where ColaboradorAdmissaoRescisaoID = :id"),
                                       {{"id", periodo}});
        // When no amount can be read, the result is a value that no test here expects, so the
        // comparison fails. Falling back to zero would let a missing amount pass where Money() is
        // the expected answer.
        return Money::fromDatabase(v).value_or(Money::fromUnits(-424242));
    }
};

TEST_F(PeriodosTest, ValoresVoltamExatosDoBanco)
{
    // The comma marks the decimals and the dot the thousands, so "1.500" is fifteen hundred. The
    // list covers the smallest fraction of four decimals, a negative, zero and amounts of fifteen
    // digits, where rounding on the way would show.
    const char* valores[] = {"0,0001", "1.234,56", "-987,6543", "1.500", "0", "99.999.999.999,9999", "12.345.678.901,2345"};
    for (const char* texto : valores) {
        SCOPED_TRACE(texto);
        const Money v = *Money::parse(QString::fromUtf8(texto));
        // Bound both ways a caller may hold it: the decimal text and a Money in a QVariant.
        const qint64 id = insere({{"Salario", v.toDatabase()},
                                  {"ValorDemissao", QVariant::fromValue(v)},
                                  {"ValorPorFora", v.toDatabase()}});
        EXPECT_EQ(le(QStringLiteral("Salario"), id), v);
        EXPECT_EQ(le(QStringLiteral("ValorDemissao"), id), v);
        EXPECT_EQ(le(QStringLiteral("ValorPorFora"), id), v);
    }
    // Sums made by the database come back exact too.
    const QVariant soma = db().scalar(QStringLiteral("select sum(Salario) from ColaboradorAdmissaoRescisao "
                                                     "where ColaboradorID = :p and Salario between -1000 and 2000"),
                                      {{"p", pessoas.eva}});
    // The range leaves out the two amounts in the billions: 0,0001 + 1.234,56 - 987,6543 + 1.500 +
    // 0 = 1.746,9058. It holds only while Eva has no other salary between -1000 and 2000.
    EXPECT_EQ(Money::fromDatabase(soma), *Money::parse(QStringLiteral("1.746,9058")));
}

TEST_F(PeriodosTest, CustoDaRescisaoComecaEmZero)
{
    const qint64 id = insere({});
    // insere({}) names no amount, so this zero comes from the table's own default.
    EXPECT_EQ(le(QStringLiteral("ValorDemissao"), id), Money());
    // Salario has no such default and stays NULL. It is read as a raw QVariant because le()
    // returns a Money either way and would hide the NULL.
    EXPECT_TRUE(db().scalar(QStringLiteral("select Salario from ColaboradorAdmissaoRescisao where ColaboradorAdmissaoRescisaoID = :id"),
                            {{"id", id}}).isNull());
}

TEST_F(PeriodosTest, RegrasDaTabelaRecusamOQueNaoCabe)
{
    // An untyped null for the text column; the date columns below get a null that still carries
    // the QDate type.
    const QVariant nulo;
    const struct {
        const char* caso;
        platform::db::Params colunas;
    } recusados[] = {
        {"tipo de salário desconhecido", {{"Tipo", QStringLiteral("X")}}},
        {"sem tipo de salário", {{"Tipo", nulo}}},
        {"sem início da contagem de férias", {{"DataInicioFerias", QVariant(QMetaType(QMetaType::QDate))}}},
        {"tipo de demissão desconhecido", {{"TipoDemissao", QStringLiteral("Z")}}},
        {"tipo de pagamento desconhecido", {{"TipoPagamento", 2}}},
        {"pessoa que não existe", {{"ColaboradorID", 987654}}},
        {"empresa que não existe", {{"EmpresaID", 987654}}},
    };
    // Each row differs from the valid base row in one column, so a throw can be put down to that
    // column, and the trace names the case that failed.
    for (const auto& r : recusados) {
        SCOPED_TRACE(r.caso);
        EXPECT_THROW(insere(r.colunas), DbError);
    }
    // The counterpart of the refusals: without it, a table that refused every row would pass.
    // These rows use other codes than the base row, such as "H" for "M", and an empty admission
    // date.
    const struct {
        const char* caso;
        platform::db::Params colunas;
    } aceitos[] = {
        {"horista demitido por acordo", {{"Tipo", QStringLiteral("H")}, {"TipoDemissao", QStringLiteral("A")},
                                         {"DataRescisao", QDate(2024, 9, 30)}, {"TipoPagamento", 1}}},
        {"sem data de admissão (dados antigos)", {{"DataAdmissao", QVariant(QMetaType(QMetaType::QDate))}}},
    };
    for (const auto& a : aceitos) {
        SCOPED_TRACE(a.caso);
        EXPECT_NO_THROW(insere(a.colunas));
    }
}

TEST_F(PeriodosTest, ExperienciasPertencemAoPeriodoESaemComEle)
{
    const qint64 periodo = insere({});
    // The arguments are QVariants so that one helper can send a real date, a null date or the id
    // of a period that does not exist.
    const auto experiencia = [&](const QVariant& p, const QVariant& inicio, const QVariant& termino) {
        return db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisaoExp"), QStringLiteral("CARExperienciaID"),
                                      {{"ColaboradorAdmissaoRescisaoID", p}, {"DataInicio", inicio}, {"DataTermino", termino}});
    };
    const QVariant semData(QMetaType(QMetaType::QDate));
    experiencia(periodo, QDate(2024, 3, 1), QDate(2024, 4, 14));
    experiencia(periodo, QDate(2024, 4, 15), QDate(2024, 5, 29));
    // Both dates are required and the period must exist; each of the three calls breaks just one
    // of these rules.
    EXPECT_THROW(experiencia(periodo, semData, QDate(2024, 5, 29)), DbError);
    EXPECT_THROW(experiencia(periodo, QDate(2024, 3, 1), semData), DbError);
    EXPECT_THROW(experiencia(987654, QDate(2024, 3, 1), QDate(2024, 3, 30)), DbError);

    const QString conta = QStringLiteral("select count(*) from ColaboradorAdmissaoRescisaoExp where ColaboradorAdmissaoRescisaoID = :p");
    // Two rows show that the refused inserts left nothing under this period, and that the zero
    // expected after the delete is not there from the start.
    EXPECT_EQ(db().scalar(conta, {{"p", periodo}}).toInt(), 2);
    // Only the period is deleted here, so its trial periods can go only by the database's own
    // doing.
    db().execute(QStringLiteral("delete from ColaboradorAdmissaoRescisao where ColaboradorAdmissaoRescisaoID = :p"), {{"p", periodo}});
    EXPECT_EQ(db().scalar(conta, {{"p", periodo}}).toInt(), 0);
}

TEST_F(PeriodosTest, PessoaComPeriodoNaoSaiDoBanco)
{
    // The test inserts no period itself: it relies on the base fixture having given Ana one.
    EXPECT_THROW(db().execute(QStringLiteral("delete from Colaborador where ColaboradorID = :p"), {{"p", pessoas.ana}}), DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from Colaborador where ColaboradorID = :p"), {{"p", pessoas.ana}}).toInt(), 1);
}

} // namespace
