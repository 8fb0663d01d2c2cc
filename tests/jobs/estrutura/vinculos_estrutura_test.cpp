// The job structure editor's links and counts through uEstruturaCargos, without a window:
// reports between titles and teams of a title touch only the session company's rows, never
// write a pair twice, and the counts and names read nothing of the twin.
#include "jobs/estrutura/Ocupacao.h"

#include "jobs/estrutura/uEstruturaCargos.h"

#include <gtest/gtest.h>

namespace {

class VinculosEstrutura : public kvtest::OcupacaoTest {
protected:
    void SetUp() override
    {
        OcupacaoTest::SetUp();
        adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administração"));
        ti = familia(empresa, QStringLiteral("TI"), QStringLiteral("Tecnologia"));
        analista = titulo(empresa, adm, QStringLiteral("1"), QStringLiteral("Analista"));
        gerente = titulo(empresa, adm, QStringLiteral("2"), QStringLiteral("Gerente"));
        programador = titulo(empresa, ti, QStringLiteral("3"), QStringLiteral("Programador"));
        tituloGemea = valor(QStringLiteral("select TituloID from Titulo where EmpresaID = :e and Codigo = 'G1'"), {{"e", gemea}})
                          .toLongLong();
        equipeGemea = valor(QStringLiteral("select EquipeID from Equipe where EmpresaID = :e and Nome = 'Equipe da Gêmea'"),
                            {{"e", gemea}})
                          .toLongLong();
    }

    int reportes(qint64 t, qint64 r)
    {
        return conta(QStringLiteral("select count(*) from TituloReporte where TituloID = :t and TituloIDReporte = :r"),
                     {{"t", t}, {"r", r}});
    }
    int ligacoes(qint64 eq, qint64 t)
    {
        return conta(QStringLiteral("select count(*) from EquipeTitulo where EquipeID = :e and TituloID = :t"), {{"e", eq}, {"t", t}});
    }

    qint64 adm = 0, ti = 0, analista = 0, gerente = 0, programador = 0, tituloGemea = 0, equipeGemea = 0;
};

TEST_F(VinculosEstrutura, ReporteSoEntreCargosDaEmpresaEDaFamilia)
{
    const struct {
        const char* caso;
        qint64 de, para;
        bool grava;
        int linhas; // of the pair afterwards
    } casos[] = {
        {"mesma família", analista, gerente, true, 1},
        {"par repetido", analista, gerente, false, 1},
        {"outra família", analista, programador, false, 0},
        {"cargo da gêmea como reporte", analista, tituloGemea, false, 0},
        {"cargo da gêmea como origem", tituloGemea, analista, false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(InsereReporte(db(), empresa, c.de, c.para), c.grava);
        EXPECT_EQ(reportes(c.de, c.para), c.linhas);
    }

    // A report of the twin's title stays; the company's goes.
    reporte(tituloGemea, tituloGemea);
    EXPECT_EQ(RemoveReporte(db(), empresa, tituloGemea, tituloGemea), 0);
    EXPECT_EQ(reportes(tituloGemea, tituloGemea), 1);
    EXPECT_EQ(RemoveReporte(db(), empresa, analista, gerente), 1);
    EXPECT_EQ(reportes(analista, gerente), 0);
}

TEST_F(VinculosEstrutura, EquipesDoCargo)
{
    const qint64 vendas = equipe(empresa, QStringLiteral("Vendas"));
    const qint64 compras = equipe(empresa, QStringLiteral("Compras"));
    ligaEquipe(compras, analista);

    VinculaEquipesTitulo(db(), empresa, {vendas, compras, equipeGemea}, analista);
    EXPECT_EQ(ligacoes(vendas, analista), 1);
    EXPECT_EQ(ligacoes(compras, analista), 1); // not twice
    EXPECT_EQ(ligacoes(equipeGemea, analista), 0);
    // A title of the twin takes no team of the company.
    VinculaEquipesTitulo(db(), empresa, {vendas}, tituloGemea);
    EXPECT_EQ(ligacoes(vendas, tituloGemea), 0);

    // Removing works only on the company's titles.
    ligaEquipe(equipeGemea, tituloGemea);
    EXPECT_EQ(RemoveEquipeTitulo(db(), empresa, equipeGemea, tituloGemea), 0);
    EXPECT_EQ(ligacoes(equipeGemea, tituloGemea), 1);
    EXPECT_EQ(RemoveEquipeTitulo(db(), empresa, vendas, analista), 1);
    EXPECT_EQ(ligacoes(vendas, analista), 0);
}

TEST_F(VinculosEstrutura, ContagensENomes)
{
    nivel(analista, 1);
    nivel(analista, 2);
    nivel(gerente, 1);
    nivel(programador, 1);
    nivel(tituloGemea, 1);
    const QHash<qint64, int> niveis = NiveisPorTitulo(db(), empresa, adm);
    EXPECT_EQ(niveis.value(analista), 2);
    EXPECT_EQ(niveis.value(gerente), 1);
    EXPECT_EQ(niveis.size(), 2); // neither the other family's nor the twin's titles

    EXPECT_EQ(NomeTitulo(db(), empresa, gerente), QStringLiteral("Gerente"));
    EXPECT_EQ(NomeTitulo(db(), empresa, tituloGemea), QString());

    const qint64 compras = db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                                  {{"EmpresaID", empresa}, {"FamiliaID", adm}, {"Area", QStringLiteral("Compras")}});
    const qint64 funcaoGemea = db().insertReturningId(
        QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
        {{"EmpresaID", gemea}, {"FamiliaID", valor(QStringLiteral("select FamiliaID from Titulo where TituloID = :t"), {{"t", tituloGemea}})},
         {"Area", QStringLiteral("Compras")}});
    EXPECT_EQ(NomeFuncao(db(), empresa, compras), QStringLiteral("Compras"));
    EXPECT_EQ(NomeFuncao(db(), empresa, funcaoGemea), QString());
    EXPECT_EQ(NiveisDaFuncao(db(), empresa, compras), 0);
    for (qint64 n : {qint64(1), qint64(2)})
        db().execute(QStringLiteral("insert into TituloAreaAtividade (TituloID, AreaAtividadeID, TituloPlanoCarreiraID) "
                                    "select :t, :f, TituloPlanoCarreiraID from TituloPlanoCarreira where TituloID = :t and Ordem = :o"),
                     {{"t", analista}, {"f", compras}, {"o", n}});
    EXPECT_EQ(NiveisDaFuncao(db(), empresa, compras), 2);
    EXPECT_EQ(NiveisDaFuncao(db(), gemea, compras), 0);
}

} // namespace
