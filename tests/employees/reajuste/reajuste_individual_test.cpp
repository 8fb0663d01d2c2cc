// The single adjustment's rules without the dialog: where a salary falls against a
// career-plan step's table (the question before applying), what the dialog reads of the
// person and of the company's job titles, and the step reached past the end of one's own.
#include "support/TestDatabase.h"
#include "employees/reajuste/Reajustes.h"

#include "employees/reajuste/ReajusteSalarial.h"
#include "platform/Error.h"

using kvtest::DatabaseTest;
using kvtest::M;
using platform::Money;

TEST(FaixaPlanoCarreira, SalarioComparadoComOPlanoComoMensal)
{
    // A named empty optional lets a row leave out either limit while the other column still holds
    // an amount.
    const std::optional<Money> nenhum;
    const struct {
        const char* salario;
        const char* tipo;
        std::optional<Money> inicio, fim;
        FaixaPlano esperado;
    } casos[] = {
        {"1500", "M", M("1500"), M("2000"), FaixaPlano::Dentro},   // on the start: within
        {"2000", "M", M("1500"), M("2000"), FaixaPlano::Dentro},   // on the end: within
        {"1499,99", "M", M("1500"), M("2000"), FaixaPlano::Abaixo},
        {"2000,01", "M", M("1500"), M("2000"), FaixaPlano::Acima},
        // Hourly: × 220 before the comparison (10 × 220 = 2200).
        {"10", "H", M("1500"), M("2000"), FaixaPlano::Acima},
        {"6,80", "H", M("1500"), M("2000"), FaixaPlano::Abaixo},   // 1496
        {"9", "H", M("1500"), M("2000"), FaixaPlano::Dentro},      // 1980
        // A limit the step lacks bounds nothing.
        {"10", "M", nenhum, M("2000"), FaixaPlano::Dentro},
        {"99999", "M", M("1500"), nenhum, FaixaPlano::Dentro},
        {"1", "M", nenhum, nenhum, FaixaPlano::Dentro},
        // Both broken cannot happen in one step, but the start wins.
        {"100", "M", M("1500"), M("50"), FaixaPlano::Abaixo},
    };
    // The limits are monthly amounts, and the type decides whether the salary is multiplied by 220
    // first. The streamed salary and type tell the rows apart, since they all fail on the same
    // line.
    for (const auto& c : casos)
        EXPECT_EQ(FaixaPlanoCarreira(M(c.salario), QString::fromLatin1(c.tipo), c.inicio, c.fim), c.esperado)
            << c.salario << " " << c.tipo;
}

TEST(FaixaPlanoCarreira, PerguntaNomeiaOLadoEOPlano)
{
    // The whole text is compared, down to the two carriage returns between the statement and the
    // question.
    EXPECT_EQ(PerguntaFaixaPlano(FaixaPlano::Abaixo, QStringLiteral("Vidraceiro II")),
              QStringLiteral("O salário informado é abaixo da tabela do Plano de Carreira \"Vidraceiro II\".\r\rTem certeza que "
                             "deseja continuar?"));
    EXPECT_EQ(PerguntaFaixaPlano(FaixaPlano::Acima, QStringLiteral("Vidraceiro II")),
              QStringLiteral("O salário informado é acima da tabela do Plano de Carreira \"Vidraceiro II\".\r\rTem certeza que "
                             "deseja continuar?"));
    // A salary within the table gives an empty text although a step name was passed, so emptiness
    // means there is nothing to ask.
    EXPECT_TRUE(PerguntaFaixaPlano(FaixaPlano::Dentro, QStringLiteral("Vidraceiro II")).isEmpty());
}

// Two companies with job titles, and one title with three steps, are seeded for each test. The
// people and their employment periods are left to the tests, which need different ones.
class ReajusteIndividualDados : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (int e : {1, 2})
            db().execute("insert into Empresa (EmpresaID, NomeFantasia) values (:e, 'Empresa')", {{"e", e}});
        // Three families, so that a title can drop out of the list for its family's flag or for
        // its company, and not just for its own Ocultar.
        const qint64 exibida = ins("Familia", "FamiliaID", {{"EmpresaID", 1}, {"Familia", "Produção"}, {"flag_Exibir", 1}});
        const qint64 escondida = ins("Familia", "FamiliaID", {{"EmpresaID", 1}, {"Familia", "Velha"}, {"flag_Exibir", 0}});
        const qint64 daOutra = ins("Familia", "FamiliaID", {{"EmpresaID", 2}, {"Familia", "Outra"}, {"flag_Exibir", 1}});
        // The titles are not inserted in alphabetical order, so a list that kept the insertion
        // order would fail the ordering test.
        vidraceiro = titulo(1, exibida, "Vidraceiro");
        titulo(1, exibida, "Ajudante");
        titulo(1, exibida, "Élio Cargo");
        titulo(1, exibida, "Oculto", 1);
        titulo(1, escondida, "De família escondida");
        outroTitulo = titulo(2, daOutra, "Da outra empresa");
        // Ordem counts down towards the top: 3 is the lowest step here and 1 the highest. The keys
        // run the other way, because the lowest step is inserted first.
        passo3 = passo(vidraceiro, "Vidraceiro I", 3);
        passo2 = passo(vidraceiro, "Vidraceiro II", 2);
        passo1 = passo(vidraceiro, "Vidraceiro III", 1);
    }

    qint64 ins(const QString& tabela, const QString& chave, const platform::db::Params& v)
    {
        return db().insertReturningId(tabela, chave, v);
    }
    qint64 titulo(int empresa, qint64 familia, const char* nome, int ocultar = 0)
    {
        return ins("Titulo", "TituloID",
                   {{"EmpresaID", empresa}, {"FamiliaID", familia}, {"Titulo", QString::fromUtf8(nome)}, {"Ocultar", ocultar}});
    }
    // Each step gets the same 1000 to 2000 range, which leaves Ordem as what places one above
    // another.
    qint64 passo(qint64 t, const char* nome, int ordem)
    {
        return ins("TituloPlanoCarreira", "TituloPlanoCarreiraID",
                   {{"TituloID", t}, {"Titulo", nome}, {"SalarioInicio", "1000"}, {"SalarioFim", "2000"}, {"Ordem", ordem}});
    }
    // A title or step of 0 is written as null, which is how a person without one is stored.
    qint64 pessoa(int empresa, const char* nome, qint64 t, qint64 p)
    {
        return ins("Colaborador", "ColaboradorID",
                   {{"EmpresaID", empresa}, {"Nome", QString::fromUtf8(nome)}, {"TituloID", t > 0 ? QVariant(t) : QVariant()},
                    {"TituloPlanoCarreiraID", p > 0 ? QVariant(p) : QVariant()}});
    }
    // Without a rescisao argument the invalid QVariant is bound as null, which leaves the period
    // open. The admission date is the same for all periods, so it cannot decide between two of
    // them.
    qint64 periodo(int empresa, qint64 colaborador, const char* salario, const char* tipo, const QVariant& rescisao = {})
    {
        return ins("ColaboradorAdmissaoRescisao", "ColaboradorAdmissaoRescisaoID",
                   {{"EmpresaID", empresa}, {"ColaboradorID", colaborador}, {"Salario", salario}, {"Tipo", tipo},
                    {"DataAdmissao", "2020-01-01"}, {"DataInicioFerias", "2020-01-01"}, {"DataRescisao", rescisao}});
    }

    qint64 vidraceiro = 0, outroTitulo = 0, passo1 = 0, passo2 = 0, passo3 = 0;
};

TEST_F(ReajusteIndividualDados, LeOPeriodoAbertoMaisRecenteDaPessoaDaEmpresa)
{
    const qint64 ana = pessoa(1, "Ana", vidraceiro, passo2);
    // The closed period has the lower key and another salary; reading it by mistake would show as
    // 900.
    periodo(1, ana, "900", "M", "2021-01-01");
    periodo(1, ana, "12.5", "H");
    const ColaboradorReajusteIndividual c = LeColaboradorReajuste(db(), 1, ana);
    EXPECT_EQ(c.Nome, QStringLiteral("Ana"));
    EXPECT_EQ(c.TituloID, vidraceiro);
    EXPECT_EQ(c.TituloPlanoCarreiraID, passo2);
    // The database text uses a point and M a comma, but both are the same amount of 12.5.
    EXPECT_EQ(c.Salario, M("12,5"));
    EXPECT_EQ(c.Tipo, QStringLiteral("H"));

    // Two open periods: the latest by key.
    periodo(1, ana, "1800", "M");
    EXPECT_EQ(LeColaboradorReajuste(db(), 1, ana).Salario, M("1800"));
    EXPECT_EQ(LeColaboradorReajuste(db(), 1, ana).Tipo, QStringLiteral("M"));
}

// Two different causes lead to the same refusal: Beto's period in company 1 is closed, while Zé's
// is open but belongs to company 2.
TEST_F(ReajusteIndividualDados, SemPeriodoAbertoNaEmpresaRecusa)
{
    const qint64 demitido = pessoa(1, "Beto", 0, 0);
    periodo(1, demitido, "1000", "M", "2022-01-01");
    const qint64 daOutra = pessoa(2, "Zé", 0, 0);
    periodo(2, daOutra, "1000", "M");
    for (const qint64 id : {demitido, daOutra}) {
        try {
            LeColaboradorReajuste(db(), 1, id);
            // ADD_FAILURE does not leave the test, so the second person is still tried when the
            // first one is wrongly accepted.
            ADD_FAILURE() << id;
        } catch (const platform::Error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Impossível reajustar o salário: o colaborador não tem contrato aberto."));
        }
    }
}

// By character code "Élio Cargo" would come after "Vidraceiro"; here É sorts as an E. The hidden
// title, the one in the hidden family and the other company's are all left out.
TEST_F(ReajusteIndividualDados, CargosVisiveisDaEmpresaEmOrdemPortuguesa)
{
    QStringList nomes;
    for (const auto& [nome, id] : CargosReajuste(db(), 1)) {
        nomes << nome;
        EXPECT_NE(id, outroTitulo);
    }
    EXPECT_EQ(nomes, (QStringList{"Ajudante", "Élio Cargo", "Vidraceiro"}));
    EXPECT_EQ(NomeCargo(db(), 1, vidraceiro), std::optional<QString>(QStringLiteral("Vidraceiro")));
    // The same key gives a name or nothing depending on the company asked for, so a title's key
    // alone is not enough to read it.
    EXPECT_EQ(NomeCargo(db(), 1, outroTitulo), std::nullopt);
    EXPECT_EQ(NomeCargo(db(), 2, outroTitulo), std::optional<QString>(QStringLiteral("Da outra empresa")));
}

// The arguments after the title are the current Ordem and the current step's key. The key is what
// comes back when no step lies above, so the caller gets a usable step in either case.
TEST_F(ReajusteIndividualDados, PlanoSeguinteSobeUmDegrauENoTopoFica)
{
    EXPECT_EQ(PlanoSeguinte(db(), 1, vidraceiro, 3, passo3), passo2);
    EXPECT_EQ(PlanoSeguinte(db(), 1, vidraceiro, 2, passo2), passo1);
    // No Ordem is below 1, so the top step returns itself.
    EXPECT_EQ(PlanoSeguinte(db(), 1, vidraceiro, 1, passo1), passo1);
    // Another company's title gives nothing above: the current step stays.
    EXPECT_EQ(PlanoSeguinte(db(), 2, vidraceiro, 3, passo3), passo3);
}

TEST_F(ReajusteIndividualDados, LogotipoDaEmpresaDaSessao)
{
    // The length is passed explicitly and the first byte is not ASCII, so the comparison shows
    // that the column comes back as raw bytes and not as converted text.
    const QByteArray logo("\x89PNG-logo", 9);
    db().execute("update Empresa set Logotipo = :l where EmpresaID = 2", {{"l", logo}});
    // Company 1 never had a logo written, and a null column reads as an empty array.
    EXPECT_TRUE(ReajusteSalarial(db(), 1).Logotipo().isEmpty());
    EXPECT_EQ(ReajusteSalarial(db(), 2).Logotipo(), logo);
}
