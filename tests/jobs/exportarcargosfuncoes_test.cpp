// The copy of a job family into a company: what it copies, the source links it keeps or
// clears, the catalogue it shares between copies, and the one transaction.
#include "support/TestDatabase.h"

#include "jobs/ExportarCargosFuncoes.h"
#include "platform/Money.h"

using kvtest::DatabaseTest;
using platform::Money;
using platform::db::Params;

namespace {

// A small template family built by the test, with every kind of row the copy handles.
struct Fonte {
    qint64 familia = 0, titulo = 0, tituloOculto = 0, funcao = 0, funcao2 = 0;
    qint64 resp1 = 0, resp2 = 0, resp3 = 0;
    qint64 grupo = 0, generico = 0, genericoSemUso = 0, especialista = 0, outroGrupo = 0;
    qint64 ligacao = 0, ligacaoEsp = 0, nivelAlto = 0, nivelBaixo = 0, vinculo = 0, vinculo2 = 0, perfil = 0;
};

class CopiaFamilia : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (int e : {1, 2})
            db().execute(QStringLiteral("insert into Empresa (EmpresaID, NomeFantasia) values (:e, :n)"),
                         {{"e", e}, {"n", QStringLiteral("Empresa %1").arg(e)}});
    }

    qint64 ins(const QString& tabela, const QString& chave, const Params& v)
    {
        return db().insertReturningId(tabela, chave, v);
    }

    Fonte fonte(int matriz)
    {
        Fonte f;
        f.familia = ins("Familia", "FamiliaID",
                        {{"Codigo", "TESTE"}, {"Familia", "Vidraçaria de teste"}, {"Descricao", "Modelo"},
                         {"Matriz", matriz}, {"UltimaAtualizacao", "2026-01-02 03:04:05"}, {"flag_Exibir", 1}});
        f.titulo = ins("Titulo", "TituloID",
                       {{"FamiliaID", f.familia}, {"Codigo", "7163-10"}, {"Titulo", "Vidraceiro"}, {"Descricao", "Instala vidros."},
                        {"Ocultar", 0}});
        f.tituloOculto = ins("Titulo", "TituloID",
                             {{"FamiliaID", f.familia}, {"Codigo", "X"}, {"Titulo", "Antigo"}, {"Ocultar", 1}});
        f.funcao = ins("AreaAtividade", "AreaAtividadeID", {{"FamiliaID", f.familia}, {"Area", "Instalação de vidros"}, {"Objetivo", "não copiado"}});
        f.funcao2 = ins("AreaAtividade", "AreaAtividadeID", {{"FamiliaID", f.familia}, {"Area", "Preparação da obra"}});
        f.resp1 = ins("Atividade", "AtividadeID", {{"AreaAtividadeID", f.funcao}, {"Atividade", "Assentar o vidro"}});
        f.resp2 = ins("Atividade", "AtividadeID", {{"AreaAtividadeID", f.funcao}, {"Atividade", "Vedar com selante"}});
        f.resp3 = ins("Atividade", "AtividadeID", {{"AreaAtividadeID", f.funcao2}, {"Atividade", "Conferir o vão"}});

        f.grupo = ins("GrupoCHA", "GrupoCHAID", {{"Nome", "Vidros"}});
        f.generico = ins("GenericoCHA", "GenericoCHAID", {{"GrupoCHAID", f.grupo}, {"Descricao", "Tipos de vidro"}, {"Tipo", "C"}});
        f.genericoSemUso = ins("GenericoCHA", "GenericoCHAID", {{"GrupoCHAID", f.grupo}, {"Descricao", "Ventosas"}, {"Tipo", "H"}});
        f.especialista = ins("EspecialistaCHA", "EspecialistaCHAID", {{"GenericoCHAID", f.generico}, {"Descricao", "Laminado"}});
        // A group no function of the family uses: never copied.
        f.outroGrupo = ins("GrupoCHA", "GrupoCHAID", {{"Nome", "Outro"}});
        ins("GenericoCHA", "GenericoCHAID", {{"GrupoCHAID", f.outroGrupo}, {"Descricao", "Sem uso"}, {"Tipo", "C"}});
        f.ligacao = ins("AreaAtividadeCHAGenerico", "AreaAtividadeCHAGenericoID", {{"AreaAtividadeID", f.funcao}, {"GenericoCHAID", f.generico}});
        f.ligacaoEsp = ins("AreaAtividadeCHAEspecialista", "AreaAtividadeCHAEspecialistaID",
                           {{"AreaAtividadeCHAGenericoID", f.ligacao}, {"EspecialistaCHAID", f.especialista}});

        f.nivelAlto = ins("TituloPlanoCarreira", "TituloPlanoCarreiraID",
                          {{"TituloID", f.titulo}, {"Titulo", "Vidraceiro II"}, {"SalarioInicio", "3000.1234"},
                           {"SalarioFim", "3600.5"}, {"ReajusteMax", 20.01}, {"Mes", 12}, {"MesFim", 36}, {"Ordem", 1}, {"Tipo", "M"}});
        f.nivelBaixo = ins("TituloPlanoCarreira", "TituloPlanoCarreiraID",
                           {{"TituloID", f.titulo}, {"Titulo", "Vidraceiro I"}, {"SalarioInicio", "2500"},
                            {"SalarioFim", "3000.1234"}, {"ReajusteMax", 20}, {"Mes", 0}, {"MesFim", 12}, {"Ordem", 2}});
        // The lower level exercises both functions; each link has its own choices.
        f.vinculo = ins("TituloAreaAtividade", "TituloAreaAtividadeID",
                        {{"TituloID", f.titulo}, {"AreaAtividadeID", f.funcao}, {"TituloPlanoCarreiraID", f.nivelBaixo}});
        f.vinculo2 = ins("TituloAreaAtividade", "TituloAreaAtividadeID",
                         {{"TituloID", f.titulo}, {"AreaAtividadeID", f.funcao2}, {"TituloPlanoCarreiraID", f.nivelBaixo}});
        ins("TituloAreaAtividadeAtividade", "TAAAtividadeID", {{"TituloAreaAtividadeID", f.vinculo}, {"AtividadeID", f.resp2}, {"Ordem", 1}});
        ins("TituloAreaAtividadeAtividade", "TAAAtividadeID", {{"TituloAreaAtividadeID", f.vinculo2}, {"AtividadeID", f.resp3}});
        ins("TAAAACHAGenerico", "TAAAACHAGenericoID", {{"TituloAreaAtividadeID", f.vinculo}, {"AreaAtividadeCHAGenericoID", f.ligacao}});

        f.perfil = ins("AreaAtividadePerfilIdeal", "AreaAtividadePerfilIdealID",
                       {{"FamiliaID", f.familia}, {"AreaAtividadeID", f.funcao}, {"PermitirValidar", 1}, {"Orientacao", "Resultados"},
                        {"ATipoPos", "fundamental"}, {"RNeg", 7}});
        return f;
    }

    int conta(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }
    QVariant valor(const QString& sql, const Params& p = {}) { return db().scalar(sql, p); }

    // Rows of a company in every table the copy writes (those without a company through
    // their parents).
    QList<int> linhasDaEmpresa(int empresa)
    {
        const Params e{{"e", empresa}};
        QList<int> r;
        for (const char* sql :
             {"select count(*) from Familia where EmpresaID = :e", "select count(*) from Titulo where EmpresaID = :e",
              "select count(*) from AreaAtividade where EmpresaID = :e", "select count(*) from GrupoCHA where EmpresaID = :e",
              "select count(*) from GenericoCHA where EmpresaID = :e", "select count(*) from EspecialistaCHA where EmpresaID = :e",
              "select count(*) from AreaAtividadePerfilIdeal where EmpresaID = :e",
              "select count(*) from Atividade where AreaAtividadeID in "
              "(select AreaAtividadeID from AreaAtividade where EmpresaID = :e)",
              "select count(*) from AreaAtividadeCHAGenerico where AreaAtividadeID in "
              "(select AreaAtividadeID from AreaAtividade where EmpresaID = :e)",
              "select count(*) from TituloPlanoCarreira where TituloID in (select TituloID from Titulo where EmpresaID = :e)",
              "select count(*) from TituloAreaAtividade where TituloID in (select TituloID from Titulo where EmpresaID = :e)"})
            r << conta(QString::fromLatin1(sql), e);
        return r;
    }
};

} // namespace

TEST_F(CopiaFamilia, CopiesTheFamilyWithEverythingUnderItAndKeepsTheSourceLinksOfAMatrix)
{
    const Fonte f = fonte(1);
    const qint64 N = ExportarCargosFuncoes(db(), f.familia, 1, true);
    ASSERT_GT(N, 0);
    const Params n{{"N", N}};

    EXPECT_EQ(valor("select EmpresaID from Familia where FamiliaID = :N", n).toInt(), 1);
    EXPECT_EQ(valor("select Familia from Familia where FamiliaID = :N", n).toString(), QStringLiteral("Vidraçaria de teste"));
    EXPECT_EQ(valor("select FamiliaIDPai from Familia where FamiliaID = :N", n).toLongLong(), f.familia);
    EXPECT_EQ(valor("select Matriz from Familia where FamiliaID = :N", n).toInt(), 1);
    EXPECT_TRUE(valor("select flag_Exibir from Familia where FamiliaID = :N", n).isNull()); // not a copied column

    // Both titles, the hidden one too, keep their source; the functions lose their objective.
    EXPECT_EQ(conta("select count(*) from Titulo where FamiliaID = :N and EmpresaID = 1 and TituloIDPai in (:a, :b)",
                    {{"N", N}, {"a", f.titulo}, {"b", f.tituloOculto}}),
              2);
    EXPECT_EQ(valor("select Descricao from Titulo where FamiliaID = :N and TituloIDPai = :t", {{"N", N}, {"t", f.titulo}}).toString(),
              QStringLiteral("Instala vidros."));
    EXPECT_EQ(conta("select count(*) from AreaAtividade where FamiliaID = :N and EmpresaID = 1 and Objetivo is null "
                    "and AreaAtividadeIDPai in (:a, :b)",
                    {{"N", N}, {"a", f.funcao}, {"b", f.funcao2}}),
              2);
    EXPECT_EQ(conta("select count(*) from Atividade at inner join AreaAtividade a on a.AreaAtividadeID = at.AreaAtividadeID "
                    "where a.FamiliaID = :N and at.AtividadeIDPai is not null",
                    n),
              3);

    // The catalogue: the used group with all its items, the specialist item; not the other group.
    EXPECT_EQ(conta("select count(*) from GrupoCHA where EmpresaID = 1"), 1);
    EXPECT_EQ(valor("select GrupoCHAIDPai from GrupoCHA where EmpresaID = 1").toLongLong(), f.grupo);
    EXPECT_EQ(conta("select count(*) from GenericoCHA g inner join GrupoCHA gr on gr.GrupoCHAID = g.GrupoCHAID "
                    "where g.EmpresaID = 1 and gr.EmpresaID = 1 and g.GenericoCHAIDPai in (:a, :b)",
                    {{"a", f.generico}, {"b", f.genericoSemUso}}),
              2);
    EXPECT_EQ(valor("select g.GenericoCHAIDPai from EspecialistaCHA e inner join GenericoCHA g on g.GenericoCHAID = e.GenericoCHAID "
                    "where e.EmpresaID = 1 and e.EspecialistaCHAIDPai = :e",
                    {{"e", f.especialista}})
                  .toLongLong(),
              f.generico);
    // The function's links point at the company's own items.
    EXPECT_EQ(conta("select count(*) from AreaAtividadeCHAGenerico aag inner join AreaAtividade a on a.AreaAtividadeID = aag.AreaAtividadeID "
                    "inner join GenericoCHA g on g.GenericoCHAID = aag.GenericoCHAID "
                    "where a.FamiliaID = :N and g.EmpresaID = 1 and aag.AreaAtividadeCHAGenericoIDPai = :l",
                    {{"N", N}, {"l", f.ligacao}}),
              1);
    EXPECT_EQ(conta("select count(*) from AreaAtividadeCHAEspecialista aae "
                    "inner join EspecialistaCHA e on e.EspecialistaCHAID = aae.EspecialistaCHAID "
                    "where e.EmpresaID = 1 and aae.AreaAtividadeCHAEspecialistaIDPai = :l",
                    {{"l", f.ligacaoEsp}}),
              1);

    // The ideal profile describes the copied function.
    EXPECT_EQ(conta("select count(*) from AreaAtividadePerfilIdeal p inner join AreaAtividade a on a.AreaAtividadeID = p.AreaAtividadeID "
                    "where p.EmpresaID = 1 and p.FamiliaID = :N and a.AreaAtividadeIDPai = :f and p.AAPIIDPai = :p "
                    "and p.Orientacao = 'Resultados' and p.ATipoPos = 'fundamental' and p.RNeg = 7 and p.PermitirValidar = 1",
                    {{"N", N}, {"f", f.funcao}, {"p", f.perfil}}),
              1);

    // Levels with their exact salaries.
    const auto niveis = db().records(
        "select tpc.Titulo, tpc.SalarioInicio, tpc.SalarioFim, tpc.Ordem, tpc.Mes, tpc.MesFim, tpc.Tipo from TituloPlanoCarreira tpc "
        "inner join Titulo t on t.TituloID = tpc.TituloID where t.FamiliaID = :N order by tpc.Ordem",
        n);
    ASSERT_EQ(niveis.size(), 2);
    EXPECT_EQ(niveis[0].value("Titulo").toString(), QStringLiteral("Vidraceiro II"));
    EXPECT_EQ(Money::fromDatabase(niveis[0].value("SalarioInicio")), Money::parse("3.000,1234"));
    EXPECT_EQ(Money::fromDatabase(niveis[0].value("SalarioFim")), Money::parse("3.600,50"));
    EXPECT_EQ(niveis[1].value("Ordem").toInt(), 2);
    EXPECT_EQ(niveis[1].value("MesFim").toInt(), 12);
    EXPECT_TRUE(niveis[0].value("Tipo").isNull());

    // Each link of the lower level is copied onto the copied lower level with its own
    // function, and each choice goes to the link of its own function.
    const auto escolhas = db().records(
        "select a.AreaAtividadeIDPai as Funcao, at.AtividadeIDPai as Resp, tpc.Ordem, taaa.Ordem as Prioridade "
        "from TituloAreaAtividadeAtividade taaa "
        "inner join TituloAreaAtividade taa on taa.TituloAreaAtividadeID = taaa.TituloAreaAtividadeID "
        "inner join AreaAtividade a on a.AreaAtividadeID = taa.AreaAtividadeID "
        "inner join Atividade at on at.AtividadeID = taaa.AtividadeID "
        "inner join TituloPlanoCarreira tpc on tpc.TituloPlanoCarreiraID = taa.TituloPlanoCarreiraID "
        "inner join Titulo t on t.TituloID = taa.TituloID and tpc.TituloID = t.TituloID "
        "where t.FamiliaID = :N and a.FamiliaID = :N order by at.AtividadeIDPai",
        n);
    ASSERT_EQ(escolhas.size(), 2);
    EXPECT_EQ(escolhas[0].value("Funcao").toLongLong(), f.funcao);
    EXPECT_EQ(escolhas[0].value("Resp").toLongLong(), f.resp2);
    EXPECT_EQ(escolhas[0].value("Ordem").toInt(), 2);
    EXPECT_EQ(escolhas[0].value("Prioridade").toInt(), 1);
    EXPECT_EQ(escolhas[1].value("Funcao").toLongLong(), f.funcao2);
    EXPECT_EQ(escolhas[1].value("Resp").toLongLong(), f.resp3);
    EXPECT_EQ(conta("select count(*) from TAAAACHAGenerico x "
                    "inner join TituloAreaAtividade taa on taa.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
                    "inner join AreaAtividadeCHAGenerico aag on aag.AreaAtividadeCHAGenericoID = x.AreaAtividadeCHAGenericoID "
                    "inner join Titulo t on t.TituloID = taa.TituloID "
                    "where t.FamiliaID = :N and aag.AreaAtividadeID = taa.AreaAtividadeID and aag.AreaAtividadeCHAGenericoIDPai = :l",
                    {{"N", N}, {"l", f.ligacao}}),
              1);

    // Nothing reached the other company.
    EXPECT_EQ(linhasDaEmpresa(2), QList<int>(11, 0));
}

TEST_F(CopiaFamilia, ACopyOfAFamilyThatIsNoMatrixKeepsNoSourceLinks)
{
    const Fonte f = fonte(0);
    const qint64 N = ExportarCargosFuncoes(db(), f.familia, 1, true);
    ASSERT_GT(N, 0);
    const Params n{{"N", N}};
    EXPECT_EQ(valor("select Matriz from Familia where FamiliaID = :N", n).toInt(), 0);
    EXPECT_TRUE(valor("select FamiliaIDPai from Familia where FamiliaID = :N", n).isNull());
    EXPECT_TRUE(valor("select UltimaAtualizacao from Familia where FamiliaID = :N", n).isNull());
    EXPECT_EQ(conta("select count(*) from Titulo where FamiliaID = :N and TituloIDPai is null", n), 2);
    EXPECT_EQ(conta("select count(*) from AreaAtividade where FamiliaID = :N and AreaAtividadeIDPai is null", n), 2);
    EXPECT_EQ(conta("select count(*) from Atividade where AtividadeIDPai is null and AreaAtividadeID in "
                    "(select AreaAtividadeID from AreaAtividade where FamiliaID = :N)",
                    n),
              3);
    EXPECT_EQ(conta("select count(*) from AreaAtividadeCHAGenerico where AreaAtividadeCHAGenericoIDPai is null "
                    "and AreaAtividadeID in (select AreaAtividadeID from AreaAtividade where FamiliaID = :N)",
                    n),
              1);
    EXPECT_EQ(conta("select count(*) from AreaAtividadeCHAEspecialista aae inner join AreaAtividadeCHAGenerico aag "
                    "on aag.AreaAtividadeCHAGenericoID = aae.AreaAtividadeCHAGenericoID "
                    "where aae.AreaAtividadeCHAEspecialistaIDPai is null and aag.AreaAtividadeID in "
                    "(select AreaAtividadeID from AreaAtividade where FamiliaID = :N)",
                    n),
              1);
    // Ideal profiles and the company's catalogue still know their source.
    EXPECT_EQ(valor("select AAPIIDPai from AreaAtividadePerfilIdeal where EmpresaID = 1").toLongLong(), f.perfil);
    EXPECT_EQ(valor("select GrupoCHAIDPai from GrupoCHA where EmpresaID = 1").toLongLong(), f.grupo);
}

TEST_F(CopiaFamilia, ASecondCopyReusesTheCatalogueAndTheResponsibilitiesAlreadyCopied)
{
    const Fonte f = fonte(1);
    const qint64 primeira = ExportarCargosFuncoes(db(), f.familia, 1, true);
    const QList<int> antes = linhasDaEmpresa(1);
    const qint64 segunda = ExportarCargosFuncoes(db(), f.familia, 1, true);
    ASSERT_GT(segunda, primeira);
    const QList<int> depois = linhasDaEmpresa(1);
    // One more family with its titles, functions, function links, levels and level links;
    // the catalogue (groups, items, specialists), the ideal profile aside, and the
    // responsibilities are not copied again.
    EXPECT_EQ(depois[0], antes[0] + 1);
    EXPECT_EQ(depois[1], antes[1] + 2);
    EXPECT_EQ(depois[2], antes[2] + 2);
    EXPECT_EQ(depois[3], antes[3]);
    EXPECT_EQ(depois[4], antes[4]);
    EXPECT_EQ(depois[5], antes[5]);
    EXPECT_EQ(depois[7], antes[7]);
    EXPECT_EQ(depois[8], antes[8] + 1);
    EXPECT_EQ(depois[9], antes[9] + 2);
    EXPECT_EQ(depois[10], antes[10] + 2);
    // The second family's level choices name the responsibilities the company already has.
    EXPECT_EQ(conta("select count(*) from TituloAreaAtividadeAtividade taaa "
                    "inner join TituloAreaAtividade taa on taa.TituloAreaAtividadeID = taaa.TituloAreaAtividadeID "
                    "inner join Titulo t on t.TituloID = taa.TituloID "
                    "inner join Atividade at on at.AtividadeID = taaa.AtividadeID "
                    "inner join AreaAtividade a on a.AreaAtividadeID = at.AreaAtividadeID "
                    "where t.FamiliaID = :dois and a.FamiliaID = :um",
                    {{"um", primeira}, {"dois", segunda}}),
              2);
}

// One template copied into two companies: each gets a whole copy of its own, and nothing
// of one company's copy (catalogue, responsibilities, functions, levels) is reused by or
// linked from the other's.
TEST_F(CopiaFamilia, OneTemplateIntoTwoCompaniesGivesEachItsOwnWholeCopy)
{
    const Fonte f = fonte(1);
    const qint64 daUm = ExportarCargosFuncoes(db(), f.familia, 1, true);
    const qint64 daDois = ExportarCargosFuncoes(db(), f.familia, 2, true);
    ASSERT_GT(daUm, 0);
    ASSERT_GT(daDois, daUm);
    const QList<int> um = linhasDaEmpresa(1);
    EXPECT_EQ(linhasDaEmpresa(2), um);
    for (int n : um)
        EXPECT_GT(n, 0);
    // Every link below company 2's family stays inside company 2.
    const struct {
        const char* caso;
        const char* sql;
    } ligacoes[] = {
        {"título", "select count(*) from Titulo t where t.FamiliaID = :f and t.EmpresaID <> :e"},
        {"função", "select count(*) from AreaAtividade a where a.FamiliaID = :f and a.EmpresaID <> :e"},
        {"item do catálogo da função",
         "select count(*) from AreaAtividadeCHAGenerico l inner join AreaAtividade a on a.AreaAtividadeID = l.AreaAtividadeID "
         "inner join GenericoCHA g on g.GenericoCHAID = l.GenericoCHAID where a.FamiliaID = :f and g.EmpresaID <> :e"},
        {"grupo do item", "select count(*) from GenericoCHA g inner join GrupoCHA gr on gr.GrupoCHAID = g.GrupoCHAID "
                          "where g.EmpresaID = :e and gr.EmpresaID <> :e"},
        {"especialista", "select count(*) from AreaAtividadeCHAEspecialista le "
                         "inner join AreaAtividadeCHAGenerico l on l.AreaAtividadeCHAGenericoID = le.AreaAtividadeCHAGenericoID "
                         "inner join AreaAtividade a on a.AreaAtividadeID = l.AreaAtividadeID "
                         "inner join EspecialistaCHA es on es.EspecialistaCHAID = le.EspecialistaCHAID "
                         "where a.FamiliaID = :f and es.EmpresaID <> :e"},
        {"função do nível", "select count(*) from TituloAreaAtividade taa inner join Titulo t on t.TituloID = taa.TituloID "
                            "inner join AreaAtividade a on a.AreaAtividadeID = taa.AreaAtividadeID "
                            "where t.FamiliaID = :f and a.EmpresaID <> :e"},
        {"nível do vínculo", "select count(*) from TituloAreaAtividade taa inner join Titulo t on t.TituloID = taa.TituloID "
                             "inner join TituloPlanoCarreira p on p.TituloPlanoCarreiraID = taa.TituloPlanoCarreiraID "
                             "inner join Titulo tp on tp.TituloID = p.TituloID where t.FamiliaID = :f and tp.EmpresaID <> :e"},
        {"responsabilidade escolhida",
         "select count(*) from TituloAreaAtividadeAtividade taaa "
         "inner join TituloAreaAtividade taa on taa.TituloAreaAtividadeID = taaa.TituloAreaAtividadeID "
         "inner join Titulo t on t.TituloID = taa.TituloID inner join Atividade at on at.AtividadeID = taaa.AtividadeID "
         "inner join AreaAtividade a on a.AreaAtividadeID = at.AreaAtividadeID where t.FamiliaID = :f and a.EmpresaID <> :e"},
        {"perfil ideal", "select count(*) from AreaAtividadePerfilIdeal p inner join AreaAtividade a "
                         "on a.AreaAtividadeID = p.AreaAtividadeID where p.FamiliaID = :f and a.EmpresaID <> :e"},
    };
    for (const auto& [familia, empresa] : {std::pair{daUm, 1}, std::pair{daDois, 2}})
        for (const auto& l : ligacoes)
            EXPECT_EQ(conta(QString::fromUtf8(l.sql), {{"f", familia}, {"e", empresa}}), 0) << l.caso << " da empresa " << empresa;
    // The template itself is untouched.
    EXPECT_TRUE(valor("select EmpresaID from Familia where FamiliaID = :f", {{"f", f.familia}}).isNull());
}

TEST_F(CopiaFamilia, WithoutCareerPlanNoLevelIsCopiedAndAFamilyWithoutFunctionsCopiesItsTitles)
{
    const Fonte f = fonte(1);
    const qint64 N = ExportarCargosFuncoes(db(), f.familia, 1, false);
    EXPECT_EQ(conta("select count(*) from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID "
                    "where t.FamiliaID = :N", {{"N", N}}),
              0);
    EXPECT_EQ(conta("select count(*) from TituloAreaAtividade taa inner join Titulo t on t.TituloID = taa.TituloID "
                    "where t.FamiliaID = :N", {{"N", N}}),
              0);

    const qint64 semFuncoes = ins("Familia", "FamiliaID", {{"Codigo", "SF"}, {"Familia", "Sem funções"}, {"Matriz", 0}});
    const qint64 titulo = ins("Titulo", "TituloID", {{"FamiliaID", semFuncoes}, {"Titulo", "Ajudante"}});
    ins("TituloPlanoCarreira", "TituloPlanoCarreiraID", {{"TituloID", titulo}, {"Titulo", "Ajudante I"}, {"Ordem", 1}});
    const QList<int> antes = linhasDaEmpresa(2);
    const qint64 M = ExportarCargosFuncoes(db(), semFuncoes, 2, true);
    ASSERT_GT(M, 0);
    const QList<int> depois = linhasDaEmpresa(2);
    EXPECT_EQ(depois, (QList<int>{antes[0] + 1, antes[1] + 1, 0, 0, 0, 0, 0, 0, 0, antes[9] + 1, 0}));
    // With the new family's id carried through, the link check also unlinks it.
    EXPECT_TRUE(valor("select FamiliaIDPai from Familia where FamiliaID = :M", {{"M", M}}).isNull());
}

TEST_F(CopiaFamilia, AFamilyOfAnotherCompanyOrNoneCopiesNothing)
{
    const qint64 alheia = ins("Familia", "FamiliaID", {{"EmpresaID", 2}, {"Codigo", "B"}, {"Familia", "Da empresa 2"}});
    ins("Titulo", "TituloID", {{"EmpresaID", 2}, {"FamiliaID", alheia}, {"Titulo", "Segredo"}});
    EXPECT_EQ(ExportarCargosFuncoes(db(), alheia, 1, true), 0);
    EXPECT_EQ(ExportarCargosFuncoes(db(), 999999, 1, true), 0);
    EXPECT_EQ(linhasDaEmpresa(1), QList<int>(11, 0));
    // A company may duplicate a family of its own.
    EXPECT_GT(ExportarCargosFuncoes(db(), alheia, 2, true), 0);
}

TEST_F(CopiaFamilia, ACopyRefusedInTheMiddleLeavesNothing)
{
    const Fonte f = fonte(1);
    // The database refuses the copy of a responsibility (step 9), after the family, titles,
    // functions, catalogue, links and profile were written.
    db().execute("create unique index UX_Teste_AtividadeIDPai on Atividade (AtividadeIDPai)");
    const qint64 familiaB = ins("Familia", "FamiliaID", {{"EmpresaID", 2}, {"Familia", "B"}});
    const qint64 funcaoB = ins("AreaAtividade", "AreaAtividadeID", {{"EmpresaID", 2}, {"FamiliaID", familiaB}, {"Area", "B"}});
    ins("Atividade", "AtividadeID", {{"AreaAtividadeID", funcaoB}, {"Atividade", "B"}, {"AtividadeIDPai", f.resp3}});

    EXPECT_THROW(ExportarCargosFuncoes(db(), f.familia, 1, true), platform::db::DbError);
    EXPECT_EQ(linhasDaEmpresa(1), QList<int>(11, 0));
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(CopiaFamilia, EveryTemplateFamilyCopiesWhole)
{
    for (const qint64 modelo : {405, 406, 560, 791, 890}) {
        SCOPED_TRACE(modelo);
        const qint64 N = ExportarCargosFuncoes(db(), modelo, 1, true);
        ASSERT_GT(N, 0);
        const Params p{{"S", modelo}, {"N", N}};
        for (const char* consulta :
             {"select count(*) from Titulo where FamiliaID = %1",
              "select count(*) from AreaAtividade where FamiliaID = %1",
              "select count(*) from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID where t.FamiliaID = %1",
              "select count(*) from TituloAreaAtividade taa inner join Titulo t on t.TituloID = taa.TituloID where t.FamiliaID = %1",
              "select count(*) from TituloAreaAtividadeAtividade x inner join TituloAreaAtividade taa "
              "on taa.TituloAreaAtividadeID = x.TituloAreaAtividadeID inner join Titulo t on t.TituloID = taa.TituloID "
              "where t.FamiliaID = %1",
              "select count(*) from TAAAACHAGenerico x inner join TituloAreaAtividade taa "
              "on taa.TituloAreaAtividadeID = x.TituloAreaAtividadeID inner join Titulo t on t.TituloID = taa.TituloID "
              "where t.FamiliaID = %1",
              "select count(*) from AreaAtividadeCHAGenerico x inner join AreaAtividade a "
              "on a.AreaAtividadeID = x.AreaAtividadeID where a.FamiliaID = %1"}) {
            const int origem = conta(QString::fromLatin1(consulta).arg(":S"), p);
            EXPECT_GT(origem, 0) << consulta;
            EXPECT_EQ(conta(QString::fromLatin1(consulta).arg(":N"), p), origem) << consulta;
        }
        // Salaries of the copied levels are those of the template, level by level.
        EXPECT_EQ(conta("select count(*) from TituloPlanoCarreira a inner join Titulo ta on ta.TituloID = a.TituloID "
                        "inner join Titulo tb on tb.FamiliaID = :N and tb.Codigo = ta.Codigo "
                        "inner join TituloPlanoCarreira b on b.TituloID = tb.TituloID and b.Ordem = a.Ordem "
                        "where ta.FamiliaID = :S and a.SalarioInicio = b.SalarioInicio and a.SalarioFim = b.SalarioFim "
                        "and a.Titulo = b.Titulo",
                        p),
                  conta("select count(*) from TituloPlanoCarreira a inner join Titulo ta on ta.TituloID = a.TituloID "
                        "where ta.FamiliaID = :S",
                        p));
    }
}
