// The statements and reads behind the report choosers, without a window: the functions
// whose ideal profile the customer validated, a person's analyses in the company, and the
// ideal profile forms' lists, each limited to the company.
#include "support/Perfis.h"

#include "profiles/perfil/uMelhorCompatibilidade.h"
#include "profiles/perfil/uPerfilIdeal.h"
#include "profiles/relatorios/perfil/RelatorioCompatibilidadePerfilFuncao.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

namespace {

// Runs the report choosers' SQL texts on the fixture's database and compares one result column
// with the expected list. The tests create rows for empresa and for its twin gemea, then bind one
// company at a time, so a statement that lost its company condition would return the other's rows
// and fail.
class DadosRelatoriosTest : public kvtest::PerfisTest {
protected:
    QStringList coluna(const QString& sql, const char* campo, platform::db::Params p)
    {
        QStringList out;
        for (const QSqlRecord& r : db().records(sql, p))
            out << r.value(QString::fromLatin1(campo)).toString();
        // Sorted, so the expected lists are alphabetical and say nothing of the statement's own
        // order. Duplicates stay in, so a row listed twice fails the comparison.
        out.sort();
        return out;
    }
};

} // namespace

TEST_F(DadosRelatoriosTest, ValidatedFunctionsOfTheCompanyOnly)
{
    criaPerfilIdeal(empresa, criaFuncao(empresa, QStringLiteral("Vendas")), {{"ValidadoCliente", 1}});
    criaPerfilIdeal(empresa, criaFuncao(empresa, QStringLiteral("Compras")), {{"ValidadoCliente", 0}});
    criaPerfilIdeal(gemea, criaFuncao(gemea, QStringLiteral("Gêmea")), {{"ValidadoCliente", 1}});
    EXPECT_EQ(coluna(SqlFuncoesValidadas(), "Area", {{"EmpresaID", empresa}}), (QStringList{"Vendas"}));
    EXPECT_EQ(coluna(SqlFuncoesValidadas(), "Area", {{"EmpresaID", gemea}}), (QStringList{"Gêmea"}));
}

TEST_F(DadosRelatoriosTest, AnalysesCountedInTheCompany)
{
    EXPECT_EQ(QtdAnalisesColaborador(db(), empresa, pessoas.ana), 0);
    criaAnalise(empresa, pessoas.ana, {1, 2, 3, 4});
    criaAnalise(empresa, pessoas.ana, {1, 2, 3, 4});
    // The same person analysed under the twin company: the count goes by the company of the
    // analysis, so this one must not raise the 2 below.
    criaAnalise(gemea, pessoas.ana, {1, 2, 3, 4});
    EXPECT_EQ(QtdAnalisesColaborador(db(), empresa, pessoas.ana), 2);
    EXPECT_EQ(QtdAnalisesColaborador(db(), gemea, pessoas.ana), 1);
    EXPECT_EQ(QtdAnalisesColaborador(db(), empresa, pessoas.bruno), 0);
}

TEST_F(DadosRelatoriosTest, FamiliesListedOnlyWithAValidatedAndApprovedProfile)
{
    const int vendas = criaFuncao(empresa, QStringLiteral("Vendas"));
    // Validated but not approved is not enough to list the family.
    criaPerfilIdeal(empresa, vendas, {{"ValidadoCliente", 1}, {"AprovadoCliente", 0}});
    const platform::db::Params p{{"EmpresaID", empresa}};
    EXPECT_TRUE(coluna(SqlFamiliasComPerfilAprovado(), "Familia", p).isEmpty());
    criaPerfilIdeal(empresa, criaFuncao(empresa, QStringLiteral("Compras")), {{"ValidadoCliente", 1}, {"AprovadoCliente", 1}});
    // One qualifying profile is enough: Vendas is still unapproved, yet the family appears, and
    // only once.
    EXPECT_EQ(coluna(SqlFamiliasComPerfilAprovado(), "FamiliaID", p), (QStringList{QString::number(familia)}));
    EXPECT_TRUE(coluna(SqlFamiliasComPerfilAprovado(), "Familia", {{"EmpresaID", gemea}}).isEmpty());
    // The functions of a family are not filtered by approval, so Vendas is listed too.
    EXPECT_EQ(coluna(SqlFuncoesDaFamilia(), "Area", {{"EmpresaID", empresa}, {"FamiliaID", familia}}),
              (QStringList{"Compras", "Vendas"}));
}

TEST_F(DadosRelatoriosTest, IdealProfileListsOfTheCompany)
{
    const int perfil = criaPerfilIdeal(empresa, criaFuncao(empresa, QStringLiteral("Vendas")));
    criaOpcao(perfil, 2, {1, 1, 1, 1});
    criaOpcao(perfil, 1, {2, 2, 2, 2}, QStringLiteral("relatório"));
    const int daGemea = criaPerfilIdeal(gemea, criaFuncao(gemea, QStringLiteral("Gêmea")));
    EXPECT_EQ(coluna(SqlPerfisIdeaisEmpresa(), "Area", {{"EmpresaID", empresa}}), (QStringList{"Vendas"}));
    EXPECT_EQ(coluna(SqlOpcoesPerfilIdeal(), "Opcao", {{"EmpresaID", empresa}, {"AreaAtividadePerfilIdealID", perfil}}),
              (QStringList{"1", "2"}));
    // The profile key exists but belongs to empresa; the key alone must not open it to another
    // company.
    EXPECT_TRUE(coluna(SqlOpcoesPerfilIdeal(), "Opcao", {{"EmpresaID", gemea}, {"AreaAtividadePerfilIdealID", perfil}}).isEmpty());
    EXPECT_TRUE(coluna(SqlPerfilIdeal(), "Area", {{"EmpresaID", empresa}, {"AreaAtividadePerfilIdealID", daGemea}}).isEmpty());
}
