// The recruitment forms' reads and writes without their windows: a person's result in an
// evaluation criterion, and the experiences a career-plan level requires.
#include "support/TestDatabase.h"

#include "recruitment/Recrutamento.h"

#include <QSqlRecord>

using kvtest::DatabaseTest;

// Seeds two companies, each with a person, a job title with one career-plan level, and its own
// experiences. The tests then hand these ids to LeCriterioColaborador, SqlExperienciasDisponiveis
// and VinculaExperiencias, mixing ids of one company with the number of the other. Results are
// checked through plain queries on the same database, so a row that crosses from one company to
// the other shows up as an extra id. SetUp must run first, since the tests rely on the ids it
// leaves in the members.
class Recrutamento : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (int e : {1, 2})
            db().execute("insert into Empresa (EmpresaID, NomeFantasia) values (:e, 'Empresa')", {{"e", e}});
        ana = ins("Colaborador", "ColaboradorID", {{"EmpresaID", 1}, {"Nome", "Ana"}});
        ze = ins("Colaborador", "ColaboradorID", {{"EmpresaID", 2}, {"Nome", "Zé"}});
        const qint64 familia = ins("Familia", "FamiliaID", {{"EmpresaID", 1}, {"Familia", "F"}});
        const qint64 familia2 = ins("Familia", "FamiliaID", {{"EmpresaID", 2}, {"Familia", "F"}});
        const qint64 titulo = ins("Titulo", "TituloID", {{"EmpresaID", 1}, {"FamiliaID", familia}, {"Titulo", "Vidraceiro"}});
        const qint64 titulo2 = ins("Titulo", "TituloID", {{"EmpresaID", 2}, {"FamiliaID", familia2}, {"Titulo", "Outro"}});
        // The level is inserted without a company of its own; that follows from its title, so
        // nivel belongs to company 1 and nivelOutra to company 2.
        nivel = ins("TituloPlanoCarreira", "TituloPlanoCarreiraID", {{"TituloID", titulo}, {"Titulo", "I"}, {"Ordem", 1}});
        nivelOutra = ins("TituloPlanoCarreira", "TituloPlanoCarreiraID", {{"TituloID", titulo2}, {"Titulo", "I"}, {"Ordem", 1}});
        // Vidro goes in before Alumínio on purpose useful to the checks: order by id gives vidro,
        // alum, while order by name gives alum, vidro, so the two orders can be told apart.
        vidro = ins("BaseExperiencia", "BaseExperienciaID", {{"EmpresaID", 1}, {"Experiencia", "Vidro"}});
        alum = ins("BaseExperiencia", "BaseExperienciaID", {{"EmpresaID", 1}, {"Experiencia", "Alumínio"}});
        daOutra = ins("BaseExperiencia", "BaseExperienciaID", {{"EmpresaID", 2}, {"Experiencia", "Alheia"}});
    }
    qint64 ins(const QString& tabela, const QString& chave, const platform::db::Params& v)
    {
        return db().insertReturningId(tabela, chave, v);
    }
    // Reads the link table directly instead of through the code under test. A pair linked twice
    // would come back as the same id twice.
    QList<qint64> vinculadas(qint64 plano)
    {
        QList<qint64> out;
        for (const QSqlRecord& r : db().records("select BaseExperienciaID from TituloPlanoCarreiraBE where TituloPlanoCarreiraID = :p "
                                                "order by BaseExperienciaID",
                                                {{"p", plano}}))
            out << r.value(0).toLongLong();
        return out;
    }
    // Keeps the order in which the query delivers its rows, because that order is itself checked.
    QList<qint64> disponiveis(int empresa, qint64 plano)
    {
        QList<qint64> out;
        for (const QSqlRecord& r : db().records(SqlExperienciasDisponiveis(), {{"EmpresaID", empresa}, {"TituloPlanoCarreiraID", plano}}))
            out << r.value(QStringLiteral("BaseExperienciaID")).toLongLong();
        return out;
    }

    qint64 ana = 0, ze = 0, nivel = 0, nivelOutra = 0, vidro = 0, alum = 0, daOutra = 0;
};

TEST_F(Recrutamento, CriterioAplicadoAPessoaDaEmpresa)
{
    const qint64 criterio = ins("CriterioAvaliacao", "CriterioAvaliacaoID", {{"EmpresaID", 1}, {"Titulo", "Pontualidade"}});
    // The criterion exists and Ana belongs to company 1, but nothing links the two yet, which must
    // read as no result at all.
    EXPECT_EQ(LeCriterioColaborador(db(), 1, ana, criterio), std::nullopt);
    ins("CriterioAvaliacaoColaborador", "CriterioAvaliacaoColaboradorID",
        {{"CriterioAvaliacaoID", criterio}, {"ColaboradorID", ana}, {"PontuacaoRanking", 87.5},
         {"DataAtualizacao", platform::db::Database::bindable(QDateTime(QDate(2026, 3, 1), QTime(9, 15)))}, {"Validado", 1}});
    const auto c = LeCriterioColaborador(db(), 1, ana, criterio);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->Titulo, QStringLiteral("Pontualidade"));
    EXPECT_DOUBLE_EQ(c->PontuacaoRanking.toDouble(), 87.5);
    EXPECT_EQ(c->DataAtualizacao, QDateTime(QDate(2026, 3, 1), QTime(9, 15)));
    EXPECT_TRUE(c->Validado);
    // Seen from another company the person has nothing.
    EXPECT_EQ(LeCriterioColaborador(db(), 2, ana, criterio), std::nullopt);

    // Not scored yet: a null score, and never updated.
    ins("CriterioAvaliacaoColaborador", "CriterioAvaliacaoColaboradorID",
        {{"CriterioAvaliacaoID", criterio}, {"ColaboradorID", ze}, {"Validado", 0}});
    // A new person of company 1 is needed here: Ana already has a score, and Zé belongs to company
    // 2.
    const qint64 novo = ins("Colaborador", "ColaboradorID", {{"EmpresaID", 1}, {"Nome", "Bia"}});
    ins("CriterioAvaliacaoColaborador", "CriterioAvaliacaoColaboradorID",
        {{"CriterioAvaliacaoID", criterio}, {"ColaboradorID", novo}, {"Validado", 0}});
    const auto vazio = LeCriterioColaborador(db(), 1, novo, criterio);
    // A row without a score is still a result, unlike the nullopt for a person the criterion was
    // never applied to.
    ASSERT_TRUE(vazio.has_value());
    EXPECT_TRUE(vazio->PontuacaoRanking.isNull());
    EXPECT_FALSE(vazio->DataAtualizacao.isValid());
    EXPECT_FALSE(vazio->Validado);
}

TEST_F(Recrutamento, VinculaSoExperienciasENiveisDaEmpresaSemRepetir)
{
    EXPECT_EQ(disponiveis(1, nivel), (QList<qint64>{alum, vidro})); // by name
    // One id of company 1 and one of company 2 in the same call: the foreign one is dropped and
    // the other is still linked.
    VinculaExperiencias(db(), 1, nivel, {vidro, daOutra});
    EXPECT_EQ(vinculadas(nivel), (QList<qint64>{vidro}));
    EXPECT_EQ(disponiveis(1, nivel), (QList<qint64>{alum}));

    // Again, with the other one: the pair already linked is not repeated.
    VinculaExperiencias(db(), 1, nivel, {vidro, alum});
    // Ids are compared in ascending order, so vidro comes first. Had the existing pair been
    // repeated, the list would be vidro, vidro, alum.
    EXPECT_EQ(vinculadas(nivel), (QList<qint64>{vidro, alum}));
    EXPECT_TRUE(disponiveis(1, nivel).isEmpty());

    // Another company's level takes nothing from this company.
    VinculaExperiencias(db(), 1, nivelOutra, {vidro});
    EXPECT_TRUE(vinculadas(nivelOutra).isEmpty());
    EXPECT_EQ(disponiveis(2, nivelOutra), (QList<qint64>{daOutra}));
}
