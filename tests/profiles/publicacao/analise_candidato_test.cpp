// A candidate's profile analysis on the site database without the window: the checks of the
// entry in their order, and the write (insert, update of the same row, refusal when the
// row was deleted on the site meanwhile).
#include "support/Perfis.h"

#include "platform/Error.h"
#include "profiles/publicacao/uPublicaArquivoPerfil.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

namespace {

// The pairs stand in the order A, C, R, E, which is what the campo numbers below count: 2 is R and
// 3 is E. The last case accepts this list as it is, so negative factors and blanks around a number
// (" 7 ") pass.
const QList<QPair<QString, QString>> kFatoresValidos{{"A", "12"}, {"C", "-3"}, {"R", " 7 "}, {"E", "-1"}};

// k has to be 0 to 3. The list is copied before the change, so the shared valid list stays intact
// for the other cases.
QList<QPair<QString, QString>> comFator(int k, const QString& texto)
{
    auto f = kFatoresValidos;
    f[k].second = texto;
    return f;
}

} // namespace

TEST(AnaliseCandidato, ChecksInOrder)
{
    // The first and third rows carry a bad factor A beside the bad date and still expect -1, the
    // date: its checks come before those of the factors.
    const struct {
        const char* caso;
        QString data;
        QList<QPair<QString, QString>> fatores;
        int campo;          // -2: accepted
        const char* texto;
    } casos[] = {
        {"data vazia", "__/__/____", comFator(0, "0"), -1, "Data da Realização não pode ser vazia."},
        {"data só com brancos", " / / ", kFatoresValidos, -1, "Data da Realização não pode ser vazia."},
        {"data inválida", "31/02/2024", comFator(0, ""), -1, "Data da Realização Inválida."},
        {"fator A zero", "10/03/2024", comFator(0, "0"), 0, "Informe um valor para o Fator A."},
        {"fator R vazio", "10/03/2024", comFator(2, " "), 2, "Informe um valor para o Fator R."},
        {"fator E não numérico", "10/03/2024", comFator(3, "x"), 3, "Informe um valor para o Fator E."},
        {"tudo certo", "10/03/2024", kFatoresValidos, -2, ""},
    };
    for (const auto& c : casos) {
        const auto r = publicacao::ConfereAnaliseCandidato(c.data, c.fatores);
        // An accepted entry returns no value. The assertion stops at a mismatch, so past the next
        // test r holds a refusal.
        ASSERT_EQ(r.has_value(), c.campo != -2) << c.caso;
        if (!r)
            continue;
        EXPECT_EQ(r->Campo, c.campo) << c.caso;
        EXPECT_EQ(r->Texto, QString::fromUtf8(c.texto)) << c.caso;
    }
}

class AnaliseCandidatoTest : public kvtest::PerfisTest {};

TEST_F(AnaliseCandidatoTest, InsertThenUpdateTheSameRowAndRefuseAGoneOne)
{
    auto& site = dm->sqlConnMySQL();
    // Has to come before the lookup below, which already reads the table.
    publicacao::GaranteTabelaApr(site);
    EXPECT_FALSE(publicacao::AnaliseCandidato(site, 41).has_value());

    // Id 0 asks for a new row and the return is its idApr. Any later write passes that id back to
    // reach the same row.
    const qint64 id = publicacao::GravaAnaliseCandidato(
        site, 0, {{"idUsuario", 41}, {"A", 12}, {"C", -3}, {"R", 7}, {"E", -1}, {"resumo_geral", QStringLiteral("Resumo")}});
    ASSERT_GT(id, 0);
    const auto lida = publicacao::AnaliseCandidato(site, 41);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->value(QStringLiteral("idApr")).toLongLong(), id);
    EXPECT_EQ(lida->value(QStringLiteral("A")).toInt(), 12);

    // An update writes the given columns of that row and leaves the others.
    site.execute(QStringLiteral("update apr set informacoes = 'guardada' where idApr = :i"), {{"i", id}});
    // C is left out of the values on purpose: A goes from 12 to 20 while C has to stay -3, and the
    // id returned is the one passed in.
    EXPECT_EQ(publicacao::GravaAnaliseCandidato(site, id, {{"idUsuario", 41}, {"A", 20}, {"resumo_geral", QStringLiteral("Novo")}}), id);
    const QList<QSqlRecord> linhas = site.records(QStringLiteral("select idApr, A, C, resumo_geral, informacoes from apr"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().value(1).toInt(), 20);
    EXPECT_EQ(linhas.first().value(2).toInt(), -3);
    EXPECT_EQ(linhas.first().value(3).toString(), QStringLiteral("Novo"));
    EXPECT_EQ(linhas.first().value(4).toString(), QStringLiteral("guardada"));

    // Deleted on the site meanwhile: said so, nothing inserted in its place.
    site.execute(QStringLiteral("delete from apr where idApr = :i"), {{"i", id}});
    try {
        // The id no longer matches a row, so the call has to throw; reaching the line after it is
        // the failure.
        publicacao::GravaAnaliseCandidato(site, id, {{"idUsuario", 41}, {"A", 1}});
        ADD_FAILURE() << "a gone row must be refused";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("A análise foi excluída no site por outro usuário. Feche e abra novamente."));
    }
    // Zero rows shows that the refused update did not fall back to an insert.
    EXPECT_EQ(site.scalar(QStringLiteral("select count(*) from apr")).toInt(), 0);
}
