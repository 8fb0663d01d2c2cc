// The admission rules without the window: the 30/30 and 45/45 trial periods, the start of
// the vacation count, the termination cost, and the save as one transaction (its new key
// from the insert, and every injected failure leaving the database as it was).
#include "AdmissaoTest.h"

#include "employees/admissao/uAdmissaoRescisao.h"

#include <gtest/gtest.h>

using admissao::Gravacao;
using admissao::PeriodoExperiencia;
using kvtest::AdmissaoTest;
using kvtest::Dinheiro;
using platform::Money;

namespace {

// Dates in the tables are day/month/year. Text in another form gives an invalid QDate, not an
// error.
QDate D(const char* texto)
{
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TEST(Admissao, TrialPeriodsOfBothSchemes)
{
    // Each case lists the admission date, the length of one period and the expected start and end
    // of both periods.
    const struct {
        const char* admissao;
        int dias;
        // The first day counts, so an end is start + days - 1: 30 days from 31/01/2024 are that
        // day plus the 29 of February, ending on 29/02. In 2023 February has 28, so the end moves
        // to 01/03. The second period starts the day after the first ends.
        const char *inicio1, *fim1, *inicio2, *fim2;
    } casos[] = {
        {"01/03/2024", 30, "01/03/2024", "30/03/2024", "31/03/2024", "29/04/2024"},
        {"01/03/2024", 45, "01/03/2024", "14/04/2024", "15/04/2024", "29/05/2024"},
        // Month ends and February of a leap year and of a common year.
        {"31/01/2024", 30, "31/01/2024", "29/02/2024", "01/03/2024", "30/03/2024"},
        {"31/01/2023", 30, "31/01/2023", "01/03/2023", "02/03/2023", "31/03/2023"},
        {"15/02/2024", 45, "15/02/2024", "30/03/2024", "31/03/2024", "14/05/2024"},
        // Across the turn of the year.
        {"30/12/2025", 45, "30/12/2025", "12/02/2026", "13/02/2026", "29/03/2026"},
    };
    for (const auto& c : casos) {
        const auto p = admissao::PeriodosExperiencia(D(c.admissao), c.dias);
        // The leading 0 is the row key: computed periods are not stored yet, and a save inserts
        // rows with key 0.
        EXPECT_EQ(p[0], (PeriodoExperiencia{0, D(c.inicio1), D(c.fim1)})) << c.admissao << " " << c.dias;
        EXPECT_EQ(p[1], (PeriodoExperiencia{0, D(c.inicio2), D(c.fim2)})) << c.admissao << " " << c.dias;
        // daysTo leaves out the first day, hence the + 1: 01/03 to 29/04 is 59 days apart and
        // covers 60, twice 30. It also shows there is no gap or overlap between the periods.
        EXPECT_EQ(p[0].DataInicio.daysTo(p[1].DataTermino) + 1, 2 * c.dias);
    }
}

TEST(Admissao, VacationCountStartFromTheAdmission)
{
    // The count starts on the latest anniversary of the admission that is not after today: this
    // year's if it has come, otherwise last year's.
    const struct {
        const char* admissao;
        // The current moment is passed in, so the results do not depend on the day the tests run.
        // Only its date matters: midnight on the anniversary already counts.
        QDateTime agora;
        // The result is not held to the admission date: 15/04/2026 seen on 10/03/2026 gives
        // 15/04/2025. For 29/02/2020 seen on 28/02/2025 the anniversary is the 28th and has
        // already come.
        const char* inicio;
    } casos[] = {
        {"10/03/2015", QDateTime(QDate(2024, 5, 1), QTime(9, 0)), "10/03/2024"},
        {"10/03/2015", QDateTime(QDate(2024, 2, 1), QTime(9, 0)), "10/03/2023"},
        // The day itself counts as passed, whatever the hour.
        {"10/03/2015", QDateTime(QDate(2026, 3, 10), QTime(0, 0)), "10/03/2026"},
        // A day and month still to come this year (an admission typed ahead of time too).
        {"20/12/2025", QDateTime(QDate(2026, 3, 10), QTime(14, 30)), "20/12/2025"},
        {"15/04/2026", QDateTime(QDate(2026, 3, 10), QTime(14, 30)), "15/04/2025"},
        // 29 February: the 28th in a year without it, the 29th in a leap year.
        {"29/02/2024", QDateTime(QDate(2026, 3, 10), QTime(14, 30)), "28/02/2026"},
        {"29/02/2024", QDateTime(QDate(2026, 2, 1), QTime(14, 30)), "28/02/2025"},
        {"29/02/2020", QDateTime(QDate(2024, 3, 1), QTime(8, 0)), "29/02/2024"},
        {"29/02/2020", QDateTime(QDate(2025, 2, 28), QTime(8, 0)), "28/02/2025"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(admissao::InicioContagemFerias(D(c.admissao), c.agora), D(c.inicio))
            << c.admissao << " " << c.agora.toString(Qt::ISODate).toStdString();
    // Without an admission date the result is an invalid date, not a guess from today.
    EXPECT_FALSE(admissao::InicioContagemFerias(QDate(), QDateTime(QDate(2026, 3, 10), QTime(0, 0))).isValid());
}

TEST_F(AdmissaoTest, TerminationCostAddsTheTerminationPayslipsOfThePeriodOnly)
{
    // Inserts one payslip of Ana's. Each carries 0.01 of proportional vacation besides the two
    // amounts given, so the expected sum has to include it. Inside the lambda `periodo` is the key
    // passed in; outside, it is the fixture's method that inserts a period.
    const auto folha = [&](qint64 periodo, int demissao, const char* aviso, const char* multa) {
        db().insertReturningId(QStringLiteral("FolhaPagamento"), QStringLiteral("FolhaPagamentoID"),
                               {{"ColaboradorID", pessoas.ana},
                                {"Referencia", QDate(2026, 3, 1)},
                                {"ColaboradorAdmissaoRescisaoID", periodo},
                                {"Demissao", demissao},
                                {"AvisoPrevio", QString::fromLatin1(aviso)},
                                {"MultaFGTS", QString::fromLatin1(multa)},
                                {"FeriasProporcional", QStringLiteral("0.01")},
                                {"Multa", QStringLiteral("0")}});
    };
    // No payslips yet: the cost is zero, not a missing value.
    EXPECT_EQ(admissao::CustoRescisao(db(), empresa, anaPeriodo), Money());
    folha(anaPeriodo, 1, "1000.10", "200.005");
    folha(anaPeriodo, 1, "0.5", "0");
    folha(anaPeriodo, 0, "999", "999"); // not a termination payslip
    const qint64 outro = periodo(empresa, pessoas.ana, QDate(2010, 1, 4), QDate(2011, 1, 4));
    folha(outro, 1, "999", "999");      // another period
    // The first payslip adds 1000.10 + 200.005 + 0.01 = 1200.115 and the second 0.5 + 0 + 0.01 =
    // 0.51, together 1200.625. The third decimal has to survive, so nothing may round to cents on
    // the way.
    EXPECT_EQ(admissao::CustoRescisao(db(), empresa, anaPeriodo), Dinheiro("1200,625"));
    // Another company's session sees none of it.
    EXPECT_EQ(admissao::CustoRescisao(db(), gemea, anaPeriodo), Money());
    // Two payslips qualify, so the check asks only for some key above zero; zero means none was
    // found.
    EXPECT_GT(admissao::FolhaRescisao(db(), empresa, pessoas.ana, anaPeriodo), 0);
    EXPECT_EQ(admissao::FolhaRescisao(db(), gemea, pessoas.ana, anaPeriodo), 0);
}

namespace {

// A valid save to start from, which tests then alter. `eva` may be any person's key: some tests
// pass Ana's or one from the twin company. AdmissaoRescisaoID is not set here, which makes the
// save insert a new period; a test sets it to update an existing one.
Gravacao admissaoDeEva(int empresa, int eva, const QDate& data)
{
    Gravacao g;
    g.EmpresaID = empresa;
    g.UsuarioID = 77;
    g.ColaboradorID = eva;
    g.DataAdmissao = data;
    g.DataInicioFerias = data;
    g.Tipo = QStringLiteral("M");
    g.Salario = Dinheiro("2500");
    g.DataHoraRegistro = QDateTime(QDate(2026, 3, 10), QTime(14, 30));
    // Both trial rows have key 0 and so are inserted. The salary of 2500 differs from the 1200
    // Ana's period starts with, which makes a write that leaks through visible in retrato.
    const auto p = admissao::PeriodosExperiencia(data, 30);
    g.Experiencias = {p[0], p[1]};
    return g;
}

} // namespace

TEST_F(AdmissaoTest, ANewPeriodTakesTheKeyOfItsOwnInsertEvenWithTheSameAdmissionDate)
{
    // An earlier row of the same person, company and admission date: a search by those
    // would find it instead of the new one.
    const qint64 gemeo = periodo(empresa, pessoas.eva, QDate(2026, 1, 5), QDate(2026, 1, 20));
    const qint64 novo = admissao::GravaAdmissaoRescisao(db(), admissaoDeEva(empresa, pessoas.eva, QDate(2026, 1, 5)));
    // A larger key shows that a row was inserted and that its own key came back, not that of the
    // earlier period.
    EXPECT_GT(novo, gemeo);
    EXPECT_EQ(contaExperiencias(novo), 2);
    // The trial rows must hang on the new period and not on its look-alike.
    EXPECT_EQ(contaExperiencias(gemeo), 0);
    EXPECT_EQ(doPeriodo("UsuarioID", novo).toInt(), 77);
    EXPECT_EQ(Money::fromDatabase(doPeriodo("Salario", novo)).value(), Dinheiro("2500"));
    EXPECT_TRUE(doPeriodo("DataRescisao", novo).isNull());

    // Saving again keeps the rows it lists, changes them in place and drops the others.
    Gravacao g = admissaoDeEva(empresa, pessoas.eva, QDate(2026, 1, 5));
    g.AdmissaoRescisaoID = novo;
    // Sorted by start date, so the first record is the first trial period and its key can be
    // reused below.
    const auto linhas = db().records(QStringLiteral("SELECT CARExperienciaID FROM ColaboradorAdmissaoRescisaoExp "
                                                    "WHERE ColaboradorAdmissaoRescisaoID = :p ORDER BY DataInicio"),
                                     {{"p", novo}});
    // Lists only the first row, by its key, and moves its end to 18/02, 45 days counted from
    // 05/01. The second row is no longer listed, so the save has to delete it and the count drops
    // from 2 to 1.
    g.Experiencias = {PeriodoExperiencia{linhas[0].value(0).toLongLong(), QDate(2026, 1, 5), QDate(2026, 2, 18)}};
    // A different user on the second save, to show that an update leaves the stored user alone.
    g.UsuarioID = 99;
    EXPECT_EQ(admissao::GravaAdmissaoRescisao(db(), g), novo);
    EXPECT_EQ(contaExperiencias(novo), 1);
    // The same key proves the row was updated; deleting and inserting it again would also leave
    // one row, but with a new key.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CARExperienciaID FROM ColaboradorAdmissaoRescisaoExp WHERE ColaboradorAdmissaoRescisaoID = :p"),
                          {{"p", novo}})
                  .toLongLong(),
              linhas[0].value(0).toLongLong());
    EXPECT_EQ(doPeriodo("UsuarioID", novo).toInt(), 77); // who first saved it stays
}

TEST_F(AdmissaoTest, ASaveRefusesRowsOfAnotherCompanyOrPeriod)
{
    // The person belongs to the twin company while the save runs for the session's company.
    Gravacao g = admissaoDeEva(empresa, pessoasGemea.eva, QDate(2026, 1, 5));
    EXPECT_THROW(admissao::GravaAdmissaoRescisao(db(), g), platform::Error);

    // A period of the twin company's person is not written through the session company.
    g = admissaoDeEva(empresa, pessoas.ana, QDate(2020, 2, 3));
    // The person is right this time, but the period key is that of the twin company's Ana.
    // Company, person and period have to agree before anything is written.
    g.AdmissaoRescisaoID = db().scalar(QStringLiteral("SELECT ColaboradorAdmissaoRescisaoID FROM ColaboradorAdmissaoRescisao "
                                                      "WHERE ColaboradorID = :c"),
                                       {{"c", pessoasGemea.ana}})
                               .toLongLong();
    EXPECT_THROW(admissao::GravaAdmissaoRescisao(db(), g), platform::Error);

    // A trial row of another period, a step of another title.
    g = admissaoDeEva(empresa, pessoas.ana, QDate(2020, 2, 3));
    g.AdmissaoRescisaoID = anaPeriodo;
    // A trial row of Bruno's period, in the same company, so only the period can give it away.
    const qint64 alheia = db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisaoExp"), QStringLiteral("CARExperienciaID"),
                                                 {{"ColaboradorAdmissaoRescisaoID", periodo(empresa, pessoas.bruno, QDate(2023, 1, 2), {})},
                                                  {"DataInicio", QDate(2023, 1, 2)},
                                                  {"DataTermino", QDate(2023, 1, 31)}});
    g.Experiencias = {PeriodoExperiencia{alheia, QDate(2020, 2, 3), QDate(2020, 3, 3)}};
    // Taken after the foreign row is inserted, because retrato includes trial rows and an earlier
    // text would differ for that reason alone.
    const QString comAlheia = retrato();
    EXPECT_THROW(admissao::GravaAdmissaoRescisao(db(), g), platform::Error);
    // An exception is not enough: the period's own update must be undone too, or its salary would
    // now read 2500.
    EXPECT_EQ(retrato(), comAlheia);
    // Removes the foreign row from the save, so the next refusal can come only from the step.
    g.Experiencias.clear();
    // Turns on the writing of title and step.
    g.GravaCargo = true;
    g.TituloID = titulo;
    // The step exists but belongs to the twin company's title. Adding it does not spoil the
    // earlier snapshot, as retrato does not read the steps table.
    g.TituloPlanoCarreiraID = int(db().insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                                         {{"TituloID", tituloGemea}, {"Titulo", QStringLiteral("Outro")}, {"Ordem", 1}}));
    EXPECT_THROW(admissao::GravaAdmissaoRescisao(db(), g), platform::Error);
    EXPECT_EQ(retrato(), comAlheia);
}

TEST_F(AdmissaoTest, EveryInjectedFailureLeavesTheDatabaseAsItWas)
{
    // A termination with everything the save writes: the period, its trial rows, the job
    // title and step, the team removal and the vacation restart.
    db().execute(QStringLiteral("INSERT INTO ColaboradorFerias (ColaboradorID, PeriodoAquisitivoInicio, PeriodoAquisitivoFim, DataSistema) "
                                "VALUES (:c, '2020-02-03', '2021-02-02', '2021-02-03')"),
                 {{"c", pessoas.ana}});
    // Each option is set so that every table in the failure list below really gets its write; a
    // write that is skipped could not fail.
    Gravacao g;
    g.EmpresaID = empresa;
    g.UsuarioID = 77;
    g.ColaboradorID = pessoas.ana;
    g.AdmissaoRescisaoID = anaPeriodo;
    g.DataAdmissao = QDate(2020, 2, 3);
    g.DataRescisao = QDate(2026, 3, 9);
    g.DataInicioFerias = QDate(2021, 2, 3);
    g.Tipo = QStringLiteral("M");
    // Falls within the second step's range, 1500 to 2000, the step saved below.
    g.Salario = Dinheiro("1600");
    g.TipoDemissao = QStringLiteral("S");
    g.ValorDemissao = Dinheiro("3210,5");
    g.DataHoraRegistro = QDateTime(QDate(2026, 3, 10), QTime(14, 30));
    // Key 0 makes this an insert, the operation made to fail on the trial-row table.
    g.Experiencias = {PeriodoExperiencia{0, QDate(2020, 2, 3), QDate(2020, 3, 3)}};
    g.GravaCargo = true;
    g.TituloID = titulo;
    g.TituloPlanoCarreiraID = int(passoII);
    // Deletes Ana's membership created by SetUp.
    g.RemoveEquipes = true;
    // Deletes the vacation period inserted at the top of this test.
    g.ReiniciaFerias = true;
    g.SalarioVale = true;   // the person's advance goes in the same transaction
    g.TemValeTransporte = true;
    g.DescontaVTFolha = true;

    // One entry for each table the save writes, with the operation it uses there. A new write in
    // the save needs an entry here and its columns in retrato.
    const struct {
        const char* tabela;
        const char* operacao;
    } falhas[] = {{"ColaboradorAdmissaoRescisao", "UPDATE"}, {"ColaboradorAdmissaoRescisaoExp", "INSERT"},
                  {"Colaborador", "UPDATE"},                 {"EquipeMembro", "DELETE"},
                  {"ColaboradorFerias", "DELETE"}};
    // Taken once, before the loop: each round must return to this same state, so leftovers of one
    // round would show in the next.
    const QString antes = retrato();
    for (const auto& f : falhas) {
        falhaAoGravar(QString::fromLatin1(f.tabela), QString::fromLatin1(f.operacao));
        EXPECT_THROW(admissao::GravaAdmissaoRescisao(db(), g), platform::Error) << f.tabela;
        EXPECT_EQ(retrato(), antes) << f.tabela;
        // The failure must be lifted before the next round; otherwise the save would keep stopping
        // at this table, and the final save could not succeed.
        kvtest::RemoveFalhaAoGravar(db(), QString::fromLatin1(f.tabela));
    }

    // Without a failure it all goes through.
    EXPECT_EQ(admissao::GravaAdmissaoRescisao(db(), g), anaPeriodo);
    EXPECT_EQ(Money::fromDatabase(doPeriodo("ValorDemissao", anaPeriodo)).value(), Dinheiro("3210,5"));
    EXPECT_EQ(doPeriodo("TipoDemissao", anaPeriodo).toString(), QStringLiteral("S"));
    // One row also shows that the five failed attempts left no trial row behind.
    EXPECT_EQ(contaExperiencias(anaPeriodo), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM EquipeMembro WHERE ColaboradorID = :c"), {{"c", pessoas.ana}}).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :c"), {{"c", pessoas.ana}}).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = :c"), {{"c", pessoas.ana}})
                  .toLongLong(),
              passoII);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SalarioVale FROM Colaborador WHERE ColaboradorID = :c"), {{"c", pessoas.ana}}).toInt(), 1);
    // Read directly because retrato does not include the two transport columns.
    EXPECT_EQ(doPeriodo("TemValeTransporte", anaPeriodo).toInt(), 1);
    EXPECT_EQ(doPeriodo("DescontaVTFolha", anaPeriodo).toInt(), 1);
}

TEST_F(AdmissaoTest, ARestartNeverDeletesVacationPeriodsInUse)
{
    const qint64 usado = db().insertReturningId(QStringLiteral("ColaboradorFerias"), QStringLiteral("ColaboradorFeriasID"),
                                                {{"ColaboradorID", pessoas.ana},
                                                 {"PeriodoAquisitivoInicio", QDate(2020, 2, 3)},
                                                 {"PeriodoAquisitivoFim", QDate(2021, 2, 2)},
                                                 {"DataSistema", QDate(2021, 2, 3)}});
    // Leave taken against the period is what puts it in use; without this row a restart would
    // delete the period.
    db().insertReturningId(QStringLiteral("ColaboradorFeriasGozo"), QStringLiteral("ColaboradorFeriasGozoID"),
                           {{"ColaboradorFeriasID", usado},
                            {"DiasAbonoPecuniario", 0},
                            {"AbonoPecuniario", 0},
                            {"DiasDescontar", 0},
                            {"DiasConceder", 10},
                            {"PeriodoGozoInicio", QDate(2021, 5, 3)},
                            {"DataEmissao", QDate(2021, 4, 1)},
                            {"DataPagamento", QDate(2021, 4, 30)}});
    EXPECT_EQ(admissao::PeriodosFeriasEmUso(db(), empresa, pessoas.ana), 1);
    // The count is limited to the company, so the twin company finds none for the same person.
    EXPECT_EQ(admissao::PeriodosFeriasEmUso(db(), gemea, pessoas.ana), 0);
    Gravacao g = admissaoDeEva(empresa, pessoas.ana, QDate(2020, 2, 3));
    g.AdmissaoRescisaoID = anaPeriodo;
    g.DataInicioFerias = QDate(2021, 2, 3);
    g.ReiniciaFerias = true;
    const QString antes = retrato();
    // A try block rather than EXPECT_THROW, because the message is checked too. ADD_FAILURE
    // reports a save that went through without an exception.
    try {
        admissao::GravaAdmissaoRescisao(db(), g);
        ADD_FAILURE() << "a restart over a period in use went through";
    } catch (const platform::Error& e) {
        // The message carries the number of periods in use, the same 1 counted above.
        EXPECT_EQ(e.message(), admissao::MensagemFeriasEmUso(1));
    }
    // The refusal covers the whole save: the vacation period stays, and neither the new salary nor
    // the two trial rows are stored.
    EXPECT_EQ(retrato(), antes);
}
