// The admission dialog's reads and trial-period rules without the dialog: the period's
// adjustments, its trial rows, the salary advance, the job titles and steps offered, and
// the checks of a trial row.
#include "support/TestDatabase.h"

#include "employees/admissao/uAdmissaoRescisao.h"

#include <QSqlRecord>

using kvtest::DatabaseTest;
using platform::Money;
using namespace admissao;

namespace {

// Takes a comma as the decimal mark, as in "493,82", and needs text that parses.
Money M(const char* texto)
{
    return Money::parse(QString::fromUtf8(texto)).value();
}

// One extension means at most two trial rows, so both the new-row check and the 30/30 or 45/45
// check refuse with this text once two exist.
const QString kUmaProrrogacao = QStringLiteral("Por lei, só é possível prorrogar o período de experiência 1 vez.");

} // namespace

TEST(AdmissaoRegras, NovaLinhaDeExperienciaAteDuas)
{
    // The argument is the number of rows already there. With 0 or 1 another fits, and nullopt
    // means accepted; from 2 on it is refused, also for a count of 3 that should not arise.
    EXPECT_EQ(RecusaNovaExperiencia(0), std::nullopt);
    EXPECT_EQ(RecusaNovaExperiencia(1), std::nullopt);
    EXPECT_EQ(RecusaNovaExperiencia(2), kUmaProrrogacao);
    EXPECT_EQ(RecusaNovaExperiencia(3), kUmaProrrogacao);
}

// The row count is judged before the date. Two rows give the extension message and one row asks
// for its removal, with or without an admission date; the missing date is reported only when there
// are no rows.
TEST(AdmissaoRegras, OpcaoTrintaOuQuarentaECincoSoSemLinhasEComAdmissao)
{
    const QDate admissao(2026, 3, 2);
    EXPECT_EQ(RecusaOpcaoExperiencia(0, admissao), std::nullopt);
    EXPECT_EQ(RecusaOpcaoExperiencia(2, admissao), kUmaProrrogacao);
    EXPECT_EQ(RecusaOpcaoExperiencia(2, QDate()), kUmaProrrogacao);
    EXPECT_EQ(RecusaOpcaoExperiencia(1, admissao),
              QStringLiteral("Remova o período de experiência atual para inserir uma opção 30/30 ou 45/45."));
    EXPECT_EQ(RecusaOpcaoExperiencia(1, QDate()),
              QStringLiteral("Remova o período de experiência atual para inserir uma opção 30/30 ou 45/45."));
    EXPECT_EQ(RecusaOpcaoExperiencia(0, QDate()), QStringLiteral("Necessário adicionar uma data de admissão."));
}

TEST(AdmissaoRegras, LinhaDeExperiencia)
{
    const QDate admissao(2026, 3, 2);
    const QString semInicio = QStringLiteral("Necessário informar data de inicio do período de experiência.");
    const QString semTermino = QStringLiteral("Necessário informar data de término do período de experiência.");
    const QString foraDaAdmissao = QStringLiteral("Data de início da experiência deve ser igual a data de admissão do colaborador.");
    // One case per row: the trial dates, how many rows the period has, the admission date, then
    // the expected message and the field it points to.
    const struct {
        QDate inicio, termino;
        // Counts the row being checked, so 1 means it is the only one and must start on the
        // admission date. With 2 that rule is dropped, which lets an extension start on 01/04 for
        // an admission on 02/03.
        int quantidade;
        QDate admissao;
        // When both dates are missing the start is reported, so the checks run in the order start,
        // end, admission date.
        QString mensagem, campo; // empty: accepted
    } casos[] = {
        {admissao, QDate(2026, 3, 31), 1, admissao, {}, {}},
        {QDate(), QDate(2026, 3, 31), 1, admissao, semInicio, "DataInicio"},
        {QDate(), QDate(), 2, admissao, semInicio, "DataInicio"},
        {admissao, QDate(), 1, admissao, semTermino, "DataTermino"},
        // The only row starts on the admission date; a second one need not.
        {QDate(2026, 3, 3), QDate(2026, 3, 31), 1, admissao, foraDaAdmissao, "DataInicio"},
        {QDate(2026, 4, 1), QDate(2026, 4, 30), 2, admissao, {}, {}},
        // Without an admission date the only row cannot match it.
        {admissao, QDate(2026, 3, 31), 1, QDate(), foraDaAdmissao, "DataInicio"},
    };
    for (const auto& c : casos) {
        const auto falha = ConfereExperiencia(c.inicio, c.termino, c.quantidade, c.admissao);
        // Names the failing case in the test output, as the loop shares the same assertions.
        const QString caso = c.inicio.toString() + QLatin1Char(' ') + c.termino.toString() + QLatin1Char(' ')
            + QString::number(c.quantidade);
        // An accepted row must give no failure at all, so there is no message or field left to
        // compare.
        if (c.mensagem.isEmpty()) {
            EXPECT_FALSE(falha.has_value()) << caso.toStdString();
            continue;
        }
        // ASSERT rather than EXPECT: the next lines dereference the result, which must not happen
        // when it is empty.
        ASSERT_TRUE(falha.has_value()) << caso.toStdString();
        EXPECT_EQ(falha->Mensagem, c.mensagem) << caso.toStdString();
        EXPECT_EQ(falha->Campo, c.campo) << caso.toStdString();
    }
}

// Two companies with one person each, Ana in 1 and Zé in 2, so each read can be tried with the
// right and the wrong company. The helpers insert rows with just the columns these tests need.
class AdmissaoDados : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The companies get fixed keys, 1 and 2, because the tests name them by number. They go in
        // before the people, whose rows refer to them.
        for (int e : {1, 2})
            db().execute("insert into Empresa (EmpresaID, NomeFantasia) values (:e, 'Empresa')", {{"e", e}});
        ana = pessoa(1, "Ana");
        ze = pessoa(2, "Zé");
    }
    qint64 ins(const QString& tabela, const QString& chave, const platform::db::Params& v)
    {
        return db().insertReturningId(tabela, chave, v);
    }
    // Returns the key as int, the type in which the tests hold people's keys.
    int pessoa(int empresa, const char* nome)
    {
        return int(ins("Colaborador", "ColaboradorID", {{"EmpresaID", empresa}, {"Nome", QString::fromUtf8(nome)}}));
    }
    // Leaving out the termination date stores NULL, which makes the period open. The admission
    // date is the same for every period, so tests tell periods apart by key, salary and
    // termination.
    qint64 periodo(int empresa, int colaborador, const QVariant& salario, const QVariant& rescisao = {})
    {
        return ins("ColaboradorAdmissaoRescisao", "ColaboradorAdmissaoRescisaoID",
                   {{"EmpresaID", empresa}, {"ColaboradorID", colaborador}, {"Salario", salario}, {"Tipo", "M"},
                    {"DataAdmissao", "2024-01-02"}, {"DataInicioFerias", "2024-01-02"}, {"DataRescisao", rescisao}});
    }
    // Dates are ISO text. The row hangs on the period key alone and carries no company or person
    // of its own.
    void experiencia(qint64 p, const char* inicio, const char* termino)
    {
        ins("ColaboradorAdmissaoRescisaoExp", "CARExperienciaID",
            {{"ColaboradorAdmissaoRescisaoID", p}, {"DataInicio", inicio}, {"DataTermino", termino}});
    }

    int ana = 0, ze = 0;
};

// The advance is 40% of the salary of the person's open period in the given company; without such
// a period or a positive salary the result is nullopt, not a zero amount.
TEST_F(AdmissaoDados, ValeDeQuarentaPorCentoDoPeriodoAberto)
{
    EXPECT_EQ(ValorValeAdiantamento(db(), 1, ana), std::nullopt); // no period
    periodo(1, ana, "3000", "2024-06-01");                         // closed: not this one
    EXPECT_EQ(ValorValeAdiantamento(db(), 1, ana), std::nullopt);
    // The closed period stays beside this one. Its 3000 would give 1200, while 1234.55 x 0.40
    // gives 493.82, so the amount shows which period was read.
    periodo(1, ana, "1234.55");
    EXPECT_EQ(ValorValeAdiantamento(db(), 1, ana), M("493,82")); // 493,82 exactly
    // Another company's person, or the person seen from another company: nothing.
    periodo(2, ze, "2000");
    // Person and company must both match: Zé has an open period, but in company 2, where the same
    // call gives 40% of 2000.
    EXPECT_EQ(ValorValeAdiantamento(db(), 1, ze), std::nullopt);
    EXPECT_EQ(ValorValeAdiantamento(db(), 2, ana), std::nullopt);
    EXPECT_EQ(ValorValeAdiantamento(db(), 2, ze), M("800"));

    // Without a positive salary there is no advance.
    const int bia = pessoa(1, "Bia");
    periodo(1, bia, "0");
    EXPECT_EQ(ValorValeAdiantamento(db(), 1, bia), std::nullopt);
    const int caio = pessoa(1, "Caio");
    // A NULL salary is treated like the zero salary above.
    periodo(1, caio, QVariant());
    EXPECT_EQ(ValorValeAdiantamento(db(), 1, caio), std::nullopt);
}

TEST_F(AdmissaoDados, ReajustesEExperienciasDoPeriodoDaEmpresa)
{
    const qint64 p = periodo(1, ana, "1000");
    // A closed second period of the same person, there to catch a read that filters by person and
    // not by period.
    const qint64 outro = periodo(1, ana, "1000", "2023-01-01");
    EXPECT_EQ(ReajustesDoPeriodo(db(), 1, ana, p), 0);
    // Two adjustments go to the first period and one to the other, so the expected count is 2;
    // counting by person would give 3.
    for (qint64 per : {p, p, outro})
        ins("ColaboradorReajuste", "ColaboradorReajusteID",
            {{"EmpresaID", 1}, {"ColaboradorID", ana}, {"ColaboradorAdmissaoRescisaoID", per}, {"Motivo", "M"}, {"DataReajuste", "2025-01-01"}});
    EXPECT_EQ(ReajustesDoPeriodo(db(), 1, ana, p), 2);
    EXPECT_EQ(ReajustesDoPeriodo(db(), 2, ana, p), 0);

    // The later trial row is inserted first. Reading in key order would put February first, so the
    // checks below hold only when rows are sorted by start date.
    experiencia(p, "2024-02-01", "2024-03-01");
    experiencia(p, "2024-01-02", "2024-01-31");
    experiencia(outro, "2023-01-02", "2023-01-31");
    const auto linhas = ExperienciasDoPeriodo(db(), 1, p);
    // Stops the test before the rows are indexed if the count is wrong.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].DataInicio, QDate(2024, 1, 2));
    EXPECT_EQ(linhas[0].DataTermino, QDate(2024, 1, 31));
    // The key has to come back with the dates: a save tells a stored row from a new one, whose key
    // is 0, by it.
    EXPECT_GT(linhas[0].CARExperienciaID, 0);
    EXPECT_EQ(linhas[1].DataInicio, QDate(2024, 2, 1));
    // The period key is right but the company is not, so the list is empty.
    EXPECT_TRUE(ExperienciasDoPeriodo(db(), 2, p).isEmpty());
}

// Runs the dialog's SQL texts directly with their named parameters. Each one must filter by
// company, even where a key already identifies the row.
TEST_F(AdmissaoDados, ListasDoDialogoSoDaEmpresa)
{
    const qint64 f1 = ins("Familia", "FamiliaID", {{"EmpresaID", 1}, {"Familia", "F"}});
    const qint64 f2 = ins("Familia", "FamiliaID", {{"EmpresaID", 2}, {"Familia", "F"}});
    const qint64 visivel = ins("Titulo", "TituloID", {{"EmpresaID", 1}, {"FamiliaID", f1}, {"Titulo", "Vidraceiro"}});
    // Marked hidden, so it must be missing from the titles offered.
    ins("Titulo", "TituloID", {{"EmpresaID", 1}, {"FamiliaID", f1}, {"Titulo", "Oculto"}, {"Ocultar", 1}});
    // Ocultar is left out of the insert here, and such a title must still be offered.
    const qint64 semFlag = ins("Titulo", "TituloID", {{"EmpresaID", 1}, {"FamiliaID", f1}, {"Titulo", "Ajudante"}});
    const qint64 daOutra = ins("Titulo", "TituloID", {{"EmpresaID", 2}, {"FamiliaID", f2}, {"Titulo", "Outro"}});
    // A step is inserted with its title and no company, so its company can only be found through
    // the title.
    const auto passo = [&](qint64 t, const char* nome, int ordem) {
        return ins("TituloPlanoCarreira", "TituloPlanoCarreiraID", {{"TituloID", t}, {"Titulo", nome}, {"Ordem", ordem}});
    };
    // The step with Ordem 1 goes in first, yet the list is expected to start with Ordem 3: neither
    // insertion order nor ascending Ordem will do.
    const qint64 topo = passo(visivel, "III", 1);
    const qint64 base = passo(visivel, "I", 3);
    passo(daOutra, "Outro I", 1);

    QList<qint64> titulos;
    for (const QSqlRecord& r : db().records(SqlTitulos(), {{"EmpresaID", 1}}))
        titulos << r.value(QStringLiteral("TituloID")).toLongLong();
    // "Ajudante" comes before "Vidraceiro" although its key is newer. The hidden title and the
    // other company's are absent.
    EXPECT_EQ(titulos, (QList<qint64>{semFlag, visivel}));

    QList<qint64> passos;
    for (const QSqlRecord& r : db().records(SqlPlanosCarreira(), {{"EmpresaID", 1}}))
        passos << r.value(QStringLiteral("TituloPlanoCarreiraID")).toLongLong();
    // The other company's step is left out as well.
    EXPECT_EQ(passos, (QList<qint64>{base, topo}));

    db().execute("update Colaborador set TituloID = :t where ColaboradorID = :c", {{"t", visivel}, {"c", ana}});
    EXPECT_EQ(db().records(SqlColaborador(), {{"ColaboradorID", ana}, {"EmpresaID", 1}}).size(), 1);
    // The person's key exists, but the wrong company turns the result into no rows, not an error.
    // The period query below behaves the same way.
    EXPECT_EQ(db().records(SqlColaborador(), {{"ColaboradorID", ana}, {"EmpresaID", 2}}).size(), 0);
    const qint64 p = periodo(1, ana, "1000");
    EXPECT_EQ(db().records(SqlPeriodo(), {{"ID", p}, {"EmpresaID", 1}, {"ColaboradorID", ana}}).size(), 1);
    EXPECT_EQ(db().records(SqlPeriodo(), {{"ID", p}, {"EmpresaID", 2}, {"ColaboradorID", ana}}).size(), 0);
}
