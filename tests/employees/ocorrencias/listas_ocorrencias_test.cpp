// The lists the occurrence forms show, read without the forms: the people (hired, of a
// team, with occurrences), the types, the occurrences (all of the company, the user's),
// and the branch and team choices of the summary. Nothing of another company appears.
#include "support/TestDatabase.h"

#include "core/colaborador/uOcorrencia.h"
#include "employees/ocorrencias/RelatoriosOcorrencias.h"
#include "employees/ocorrencias/ResumoOcorrencias.h"

#include <QSqlRecord>

using kvtest::DatabaseTest;

// Fills the database with two unrelated companies and runs the queries behind the occurrence lists
// directly on it. SetUp() gives each rule a row that must be left out: a dismissed person, one
// with no period, an unused type, and a second company with its own person, type and occurrence.
// chaves() reduces a query to its sorted ids, which the tests compare with the ids kept by the
// fixture. Sorted names are compared where ids say too little, and names in the order returned
// where that order matters.
class ListasOcorrencias : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Companies 2 and 3 are branches of 1, named so that the order by id (Zeta, Alfa) differs
        // from the order by name.
        for (int e : {1, 2, 3})
            db().execute("insert into Empresa (EmpresaID, NomeFantasia, EmpresaMatrizID) values (:e, :n, :m)",
                         {{"e", e}, {"n", e == 1 ? "Matriz" : e == 2 ? "Zeta Filial" : "Alfa Filial"},
                          {"m", e == 1 ? QVariant() : QVariant(1)}});
        // No head company is given, so company 4 stands outside the group of company 1.
        db().execute("insert into Empresa (EmpresaID, NomeFantasia) values (4, 'Outra')");
        ana = pessoa(1, "Ana", "2020-01-01", {});
        beto = pessoa(1, "Beto", "2020-01-01", {});
        demitido = pessoa(1, "Carla", "2020-01-01", "2021-01-01");
        // Davi gets no employment period at all, unlike Carla, whose period has ended; the lists
        // of hired people must leave out both.
        candidato = pessoa(1, "Davi", {}, {}, false);
        ze = pessoa(4, "Zé", "2020-01-01", {});
        tipoA = tipo(1, "Atraso");
        tipoB = tipo(1, "Elogio");
        tipo(1, "Sem uso");
        tipoOutra = tipo(4, "Da outra");
        equipe = ins("Equipe", "EquipeID", {{"EmpresaID", 1}, {"Nome", "Vendas"}});
        db().execute("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)", {{"e", equipe}, {"c", beto}});
        oAna = ocorrencia(ana, tipoA, 7);
        oBeto = ocorrencia(beto, tipoB, 8);
        // Carla is dismissed but has an occurrence, so she is missing from the lists of people
        // while her occurrence still counts in those of the company.
        ocorrencia(demitido, tipoA, 7);
        // Written by user 7, as Ana's is, but in company 4: a query that filtered by user alone
        // would bring it into company 1.
        oZe = ocorrencia(ze, tipoOutra, 7);
    }
    qint64 ins(const QString& tabela, const QString& chave, const platform::db::Params& v)
    {
        return db().insertReturningId(tabela, chave, v);
    }
    // An empty rescisao leaves the period open, which makes the person hired; comPeriodo = false
    // skips the period row.
    qint64 pessoa(int empresa, const char* nome, const QVariant& admissao, const QVariant& rescisao, bool comPeriodo = true)
    {
        const qint64 id = ins("Colaborador", "ColaboradorID", {{"EmpresaID", empresa}, {"Nome", QString::fromUtf8(nome)}});
        if (comPeriodo)
            ins("ColaboradorAdmissaoRescisao", "ColaboradorAdmissaoRescisaoID",
                {{"EmpresaID", empresa}, {"ColaboradorID", id}, {"DataAdmissao", admissao}, {"DataRescisao", rescisao},
                 {"Tipo", "M"}, {"DataInicioFerias", "2020-01-01"}});
        return id;
    }
    qint64 tipo(int empresa, const char* nome)
    {
        return ins("ColaboradorOcorrenciaTipo", "ColaboradorOcorrenciaTipoID", {{"EmpresaID", empresa}, {"Tipo", QString::fromUtf8(nome)}});
    }
    qint64 ocorrencia(qint64 colaborador, qint64 t, int usuario)
    {
        return ins("ColaboradorOcorrencia", "ColaboradorOcorrenciaID",
                   {{"ColaboradorID", colaborador}, {"Ocorrencia", "Texto"}, {"ColaboradorOcorrenciaTipoID", t}, {"UsuarioID", usuario}});
    }
    // Sorting makes the comparison independent of the query's order, and the expected lists follow
    // the order of insertion, as the ids grow. Duplicates are kept, so a join that lists a person
    // twice fails the test.
    QList<qint64> chaves(const QString& sql, const platform::db::Params& params, const QString& coluna)
    {
        QList<qint64> out;
        for (const QSqlRecord& r : db().records(sql, params))
            out << r.value(coluna).toLongLong();
        std::sort(out.begin(), out.end());
        return out;
    }

    qint64 ana = 0, beto = 0, demitido = 0, candidato = 0, ze = 0;
    qint64 tipoA = 0, tipoB = 0, tipoOutra = 0, equipe = 0;
    qint64 oAna = 0, oBeto = 0, oZe = 0;
};

TEST_F(ListasOcorrencias, ColaboradoresContratadosDaEmpresaOuDaEquipe)
{
    const QString id = QStringLiteral("ColaboradorID");
    EXPECT_EQ(chaves(SqlColaboradoresOcorrencias(false), {{"EmpresaID", 1}}, id), (QList<qint64>{ana, beto}));
    // Ana is hired too but belongs to no team, so only Beto is left.
    EXPECT_EQ(chaves(SqlColaboradoresOcorrencias(true), {{"EmpresaID", 1}, {"EquipeID", equipe}}, id), (QList<qint64>{beto}));
    EXPECT_EQ(chaves(SqlColaboradoresOcorrencias(false), {{"EmpresaID", 4}}, id), (QList<qint64>{ze}));

    // The report's list: hired people with some occurrence.
    const qint64 semOcorrencia = pessoa(1, "Edu", "2020-01-01", {});
    // Edu, just hired and without occurrences, must be missing here, yet he appears in the plain
    // list checked at the end of the test.
    EXPECT_EQ(chaves(ocorrencias::SqlColaboradoresComOcorrencia(false), {{"EmpresaID", 1}}, id), (QList<qint64>{ana, beto}));
    EXPECT_EQ(chaves(ocorrencias::SqlColaboradoresComOcorrencia(true), {{"EmpresaID", 1}, {"EquipeID", equipe}}, id),
              (QList<qint64>{beto}));
    EXPECT_EQ(chaves(SqlColaboradoresOcorrencias(false), {{"EmpresaID", 1}}, id), (QList<qint64>{ana, beto, semOcorrencia}));
}

TEST_F(ListasOcorrencias, TiposEOcorrenciasDaEmpresa)
{
    const QString tipoID = QStringLiteral("ColaboradorOcorrenciaTipoID");
    // Three types, because this list also includes "Sem uso", which no occurrence uses.
    EXPECT_EQ(chaves(SqlTiposOcorrencia(), {{"EmpresaID", 1}}, tipoID).size(), 3);
    EXPECT_EQ(chaves(SqlTiposOcorrencia(), {{"EmpresaID", 4}}, tipoID), (QList<qint64>{tipoOutra}));
    // Only the types some occurrence of the company uses.
    EXPECT_EQ(chaves(ocorrencias::SqlTiposComOcorrencia(), {{"EmpresaID", 1}}, tipoID), (QList<qint64>{tipoA, tipoB}));

    const QString ocorrenciaID = QStringLiteral("ColaboradorOcorrenciaID");
    // The three are those of Ana, Beto and the dismissed Carla; Zé's belongs to company 4.
    EXPECT_EQ(chaves(SqlOcorrenciasEmpresa(false), {{"EmpresaID", 1}}, ocorrenciaID).size(), 3);
    // With true the query also takes a user: of the three, only Beto's was written by user 8.
    EXPECT_EQ(chaves(SqlOcorrenciasEmpresa(true), {{"EmpresaID", 1}, {"UsuarioID", 8}}, ocorrenciaID), (QList<qint64>{oBeto}));
    EXPECT_EQ(chaves(SqlOcorrenciasEmpresa(false), {{"EmpresaID", 4}}, ocorrenciaID), (QList<qint64>{oZe}));

    const auto minhas = db().records(SqlOcorrenciasDoUsuario(), {{"EmpresaID", 1}, {"UsuarioID", 7}});
    // User 7 wrote three occurrences, but the one about Zé is of the other company, so two remain.
    ASSERT_EQ(minhas.size(), 2);
    QStringList nomes;
    for (const QSqlRecord& r : minhas) {
        nomes << r.value(QStringLiteral("Nome")).toString();
        EXPECT_EQ(r.value(QStringLiteral("TipoOcorrencia")).toString(), QStringLiteral("Atraso"));
    }
    // The order of the rows is not under test here, so the names are sorted before comparing.
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{"Ana", "Carla"}));
}

TEST_F(ListasOcorrencias, FiliaisEEquipesDoResumo)
{
    QStringList filiais;
    for (const auto& f : ocorrencias::FiliaisResumo(db(), 1))
        filiais << QString::number(f.ID) + QLatin1Char(' ') + f.Nome;
    // The head company comes first and Zeta precedes Alfa, so the branches are not in order of
    // name.
    EXPECT_EQ(filiais, (QStringList{"1 Matriz", "2 Zeta Filial", "3 Alfa Filial"}));
    // A company without branches still offers itself as the single choice.
    EXPECT_EQ(ocorrencias::FiliaisResumo(db(), 4).size(), 1u);

    // Created after "Vendas", so an order by id would put them last. "Ágil" also has to come
    // before "Bravo", while a plain comparison of character codes would place the accented letter
    // after every unaccented one.
    ins("Equipe", "EquipeID", {{"EmpresaID", 1}, {"Nome", "Ágil"}});
    ins("Equipe", "EquipeID", {{"EmpresaID", 1}, {"Nome", "Bravo"}});
    ins("Equipe", "EquipeID", {{"EmpresaID", 4}, {"Nome", "Alheia"}});
    QStringList equipes;
    for (const auto& e : ocorrencias::EquipesResumo(db(), 1))
        equipes << e.Nome;
    EXPECT_EQ(equipes, (QStringList{"Ágil", "Bravo", "Vendas"}));
}
