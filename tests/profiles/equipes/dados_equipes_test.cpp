// The team forms' reads without a window: team building's sources (employed people with a
// profile analysis, with or without a team, and their job titles), the approved ideal
// profiles a need can take, the functions with an ideal profile each member holds, and a
// team's name, each limited to the company.
#include "Equipes.h"

#include "profiles/equipes/uEquipes.h"

#include <QSqlRecord>

using kvtest::EquipesTest;

namespace {

class DadosEquipesTest : public EquipesTest {
protected:
    // The column of a statement's rows, bound to the company, in the database's order by it.
    QStringList coluna(const QString& sql, const char* campo, int e, const QString& ordem = {})
    {
        QStringList out;
        for (const QSqlRecord& r : db().records(QStringLiteral("select * from (") + sql + QStringLiteral(") X order by ")
                                                     + (ordem.isEmpty() ? QString::fromLatin1(campo) : ordem),
                                                 {{"EmpresaID", e}}))
            out << r.value(QString::fromLatin1(campo)).toString();
        return out;
    }
};

} // namespace

TEST_F(DadosEquipesTest, TeamBuildingSourcesAreEmployedPeopleWithAnalysis)
{
    const int eq = equipe(empresa, QStringLiteral("Azul"));
    membro(eq, pessoas.bruno);
    membro(eq, pessoas.carla);   // dismissed, still a member
    // Gil's two open periods give one row; Lia has no analysis, Carla is dismissed.
    EXPECT_EQ(coluna(SqlEmpregadosComAnalise(), "Nome", empresa),
              (QStringList{"Ana Contratada", "Bruno Recontratado", "Gil Dois Períodos"}));
    EXPECT_EQ(coluna(SqlEmpregadosSemEquipe(), "Nome", empresa), (QStringList{"Ana Contratada", "Gil Dois Períodos"}));
    // Members with an analysis in the company, whatever their state.
    EXPECT_EQ(coluna(SqlMembrosComAnalise(), "Nome", empresa), (QStringList{"Bruno Recontratado", "Carla Demitida"}));
    EXPECT_EQ(coluna(SqlEquipesEmpresa(), "Nome", empresa), (QStringList{"Azul"}));
    // The twin company sees only its own analysed people.
    EXPECT_EQ(coluna(SqlEmpregadosSemEquipe(), "Nome", gemea), (QStringList{"Ana Contratada", "Bruno Recontratado"}));
    EXPECT_TRUE(coluna(SqlMembrosComAnalise(), "Nome", gemea).isEmpty());
    EXPECT_TRUE(coluna(SqlEquipesEmpresa(), "Nome", gemea).isEmpty());
    // One row per job title of the people listed, "no title" being one.
    db().execute(QStringLiteral("update Colaborador set TituloID = null where ColaboradorID = :c"), {{"c", gil}});
    const QStringList titulos = coluna(SqlTitulosEmpregados(), "Titulo", empresa);
    EXPECT_EQ(titulos.size(), 2);
    EXPECT_EQ(titulos.count(QStringLiteral("Analista")), 1);
}

TEST_F(DadosEquipesTest, ApprovedProfilesByNameLeavingOutThoseUsed)
{
    const auto areas = [](const QList<PerfilAprovado>& perfis) {
        QStringList out;
        for (const PerfilAprovado& p : perfis)
            out << p.Area;
        return out;
    };
    // Compras is not approved; the twin's Vendas never shows.
    const QList<PerfilAprovado> todos = PerfisAprovados(db(), empresa);
    EXPECT_EQ(areas(todos), (QStringList{"Suporte", "Vendas"}));
    EXPECT_EQ(todos.first().AreaAtividadePerfilIdealID, perfilSuporte);
    EXPECT_EQ(todos.first().AreaAtividadeID, suporte);
    EXPECT_EQ(areas(PerfisAprovados(db(), empresa, {perfilSuporte})), (QStringList{"Vendas"}));
    EXPECT_EQ(areas(PerfisAprovados(db(), gemea)), (QStringList{"Vendas Gêmeas"}));
}

TEST_F(DadosEquipesTest, MembersFunctionsWithIdealProfile)
{
    const int eq = equipe(empresa, QStringLiteral("Azul"));
    membro(eq, pessoas.ana);
    membro(eq, pessoas.bruno);
    exerce(pessoas.ana, vendas);
    exerce(pessoas.ana, suporte);
    exerce(pessoas.ana, funcao(empresa, QStringLiteral("Sem Perfil")));   // no ideal profile: left out
    exerce(pessoas.bruno, compras);   // a profile, even if not approved
    const QHash<int, QList<int>> f = FuncoesPerfilIntegrantes(db(), empresa, eq);
    EXPECT_EQ(f.value(pessoas.ana), (QList<int>{std::min(vendas, suporte), std::max(vendas, suporte)}));
    EXPECT_EQ(f.value(pessoas.bruno), (QList<int>{compras}));
    EXPECT_TRUE(FuncoesPerfilIntegrantes(db(), gemea, eq).isEmpty());
}

TEST_F(DadosEquipesTest, TeamNameAndTradeNameOfTheCompany)
{
    const int eq = equipe(empresa, QStringLiteral("Azul"));
    EXPECT_EQ(NomeEquipe(db(), empresa, eq), std::optional<QString>(QStringLiteral("Azul")));
    EXPECT_EQ(NomeEquipe(db(), gemea, eq), std::nullopt);
    db().execute(QStringLiteral("update Empresa set NomeFantasia = 'Kavelta' where EmpresaID = :e"), {{"e", empresa}});
    EXPECT_EQ(NomeFantasiaEmpresa(db(), empresa), QStringLiteral("Kavelta"));
}
