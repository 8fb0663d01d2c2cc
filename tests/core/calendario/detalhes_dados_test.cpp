// What the detail boxes of the calendar read, without a window: the person's date for a
// birthday or a company anniversary, an occurrence with the one who recorded it, a loan
// instalment; nothing of another company.
#include "Calendario.h"

namespace {

// Empty on purpose: it gives these tests a suite name of their own and keeps the fixture's
// database, companies, people and helper functions.
class DetalhesDados : public kvtest::CalendarioTest {};

TEST_F(DetalhesDados, Aniversario)
{
    nascimento(pessoas.ana, QDate(1990, 3, 12));
    // The last argument chooses the date read: false gives the birth date, true the admission date
    // that the company anniversary is counted from.
    auto d = LeDetalheAniversario(db(), empresa, pessoas.ana, false);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->Nome, QStringLiteral("Ana Contratada"));
    EXPECT_EQ(d->Data, QDate(1990, 3, 12));

    // A company anniversary: the open period's admission, not an earlier one.
    d = LeDetalheAniversario(db(), empresa, pessoas.bruno, true);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->Data, QDate(2021, 8, 2));
    // Dismissed: no open period, no anniversary.
    EXPECT_FALSE(LeDetalheAniversario(db(), empresa, pessoas.carla, true).has_value());
    // The same dismissed person still has a birthday detail, so the open period is a condition of
    // the company anniversary alone.
    EXPECT_TRUE(LeDetalheAniversario(db(), empresa, pessoas.carla, false).has_value());
    // Another company's person.
    for (bool casa : {false, true})
        EXPECT_FALSE(LeDetalheAniversario(db(), empresa, pessoasGemea.ana, casa).has_value());
}

TEST_F(DetalhesDados, OcorrenciaComQuemRegistrou)
{
    // The spaces around the nickname are deliberate: the first case expects "Brunão" without them,
    // so the reader must trim what the column holds.
    db().execute(QStringLiteral("update Colaborador set Apelido = :a where ColaboradorID = :c"), {{"a", " Brunão "}, {"c", pessoas.bruno}});
    const int comApelido = usuario(empresa, QStringLiteral("Bruno Recontratado"), pessoas.bruno);
    const int semPessoa = usuario(empresa, QStringLiteral("Marta Gomes"));
    const int daGemea = usuario(gemea, QStringLiteral("Gêmeo Silva"));
    const int tipo = tipoOcorrencia(empresa, QStringLiteral("Advertência"));

    // Each user leads to another rule. A linked person with a nickname gives the nickname; a user
    // without a person gives the first word of the name, "Marta Gomes" becoming "Marta"; a user of
    // the twin company gives no name, though the occurrence itself is still returned.
    const struct {
        int usuario;
        std::optional<QString> responsavel;
    } casos[] = {
        {comApelido, QStringLiteral("Brunão")},
        {semPessoa, QStringLiteral("Marta")},
        {daGemea, std::nullopt},
    };
    for (const auto& c : casos) {
        const int o = ocorrencia(pessoas.ana, tipo, QDate(2026, 3, 12), QStringLiteral("Atraso"), c.usuario, true,
                                 QDate(2026, 3, 11), QStringLiteral("rh@kavelta.com.br"));
        const auto d = LeDetalheOcorrencia(db(), empresa, o);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->Responsavel, c.responsavel);
        EXPECT_EQ(d->Ocorrencia, QStringLiteral("Atraso"));
        EXPECT_EQ(d->Nome, QStringLiteral("Ana Contratada"));
        EXPECT_EQ(d->Tipo, QStringLiteral("Advertência"));
        EXPECT_EQ(d->DataOcorrencia, QDate(2026, 3, 12));
        EXPECT_TRUE(d->Validado);
        EXPECT_TRUE(d->AviseMe);
        EXPECT_EQ(d->DataAviso, QDate(2026, 3, 11));
        EXPECT_EQ(d->EmailAviso, QStringLiteral("rh@kavelta.com.br"));
        EXPECT_EQ(d->Obs, QStringLiteral("Obs de Atraso"));
    }
    // The type belongs to this company and the person to the twin, so a matching type must not be
    // enough to let the occurrence through.
    const int naGemea = ocorrencia(pessoasGemea.ana, tipo, QDate(2026, 3, 12), QStringLiteral("Outra"));
    EXPECT_FALSE(LeDetalheOcorrencia(db(), empresa, naGemea).has_value());
}

TEST_F(DetalhesDados, ParcelaDeEmprestimo)
{
    const int e = emprestimo(empresa, pessoas.ana, QStringLiteral("Notebook"));
    // The empty argument leaves this instalment unpaid, and the four decimals check that the
    // amount is not rounded to cents.
    const int aberta = parcela(e, QDate(2026, 3, 12), QStringLiteral("150.2550"), {}, QStringLiteral("Parcela 2/3"),
                               QStringLiteral("Sem juros"));
    const int paga = parcela(e, QDate(2026, 2, 12), QStringLiteral("150"), QDate(2026, 2, 10));
    auto d = LeDetalheParcelaEmprestimo(db(), empresa, aberta);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->Nome, QStringLiteral("Ana Contratada"));
    EXPECT_EQ(d->Titulo, QStringLiteral("Notebook"));
    EXPECT_EQ(d->Descricao, QStringLiteral("Parcela 2/3"));
    // Money counts ten-thousandths here: 150.2550 x 10000 = 1502550 units.
    EXPECT_EQ(d->Valor, platform::Money::fromUnits(1502550));
    // An unpaid instalment is told from a paid one by an invalid date, so callers must test
    // isValid() before showing it.
    EXPECT_FALSE(d->DataPagamento.isValid());
    EXPECT_EQ(d->Obs, QStringLiteral("Sem juros"));
    d = LeDetalheParcelaEmprestimo(db(), empresa, paga);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->DataPagamento, QDate(2026, 2, 10));

    const int daGemea = parcela(emprestimo(gemea, pessoasGemea.ana, QStringLiteral("Gêmeo")), QDate(2026, 3, 12), QStringLiteral("10"));
    EXPECT_FALSE(LeDetalheParcelaEmprestimo(db(), empresa, daGemea).has_value());
}

} // namespace
