// The holiday register's rule and statements without a window: a date in the year shown,
// the company's holidays only.
#include "FeriadosTest.h"

#include "core/feriados/uFeriados.h"
#include "platform/db/DataSet.h"

namespace {

TEST(DadosFeriados, RecusaDataFeriado)
{
    const struct {
        QDate data;
        int ano;
        const char* motivo;
    } casos[] = {
        {QDate(), 2026, "Necessário informar a data do feriado."},
        {QDate(2025, 12, 25), 2026, "Necessário informar o ano do feriado igual ao filtro (2026)."},
        {QDate(2027, 1, 1), 2026, "Necessário informar o ano do feriado igual ao filtro (2026)."},
        {QDate(2026, 1, 1), 2026, ""},
        {QDate(2026, 12, 31), 2026, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RecusaDataFeriado(c.data, c.ano), QString::fromUtf8(c.motivo)) << c.data.toString().toStdString();
}

class DadosFeriadosBanco : public kvtest::FeriadosTest {};

TEST_F(DadosFeriadosBanco, FeriadosDaEmpresaPorData)
{
    feriado(empresa, QStringLiteral("Natal"), QDate(2026, 12, 25));
    feriado(empresa, QStringLiteral("Ano Novo"), QDate(2026, 1, 1));
    feriado(gemea, QStringLiteral("Gêmeo"), QDate(2026, 6, 1));
    platform::db::DataSet ds(db());
    ds.setCommandText(SqlFeriados());
    ds.setParam(QStringLiteral("EmpresaID"), empresa);
    ds.open();
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.value(0, ds.fieldIndex(QStringLiteral("Feriado"))).toString(), QStringLiteral("Ano Novo"));
    EXPECT_EQ(ds.value(1, ds.fieldIndex(QStringLiteral("Feriado"))).toString(), QStringLiteral("Natal"));

    // The classification dialog lists only cities with a name; the register names every one.
    db().execute(QStringLiteral("insert into Cidade (CidadeID, EstadoID, Cidade) values (9999999, :e, '')"), {{"e", mg}});
    const int comNome = db().scalar(QStringLiteral("select count(*) from Cidade where Cidade <> ''")).toInt();
    const int todas = db().scalar(QStringLiteral("select count(*) from Cidade")).toInt();
    ASSERT_LT(comNome, todas);
    EXPECT_EQ(db().records(SqlCidades(true)).size(), comNome);
    EXPECT_EQ(db().records(SqlCidades(false)).size(), todas);
    EXPECT_EQ(db().records(SqlEstados()).size(), db().scalar(QStringLiteral("select count(*) from Estado")).toInt());
}

} // namespace
