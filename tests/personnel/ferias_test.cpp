// The vacation rules on real tables: balances, days taken, due state and the per-employee
// counts of every case the rules name, deadlines, the company counts of the dashboard,
// and the generation of periods with its failure reported.
#include "Pessoal.h"

#include "core/colaborador/CasosContratados.h"

#include "personnel/ferias/udmFerias.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"

namespace {

const QDate kHoje(2026, 3, 10); // the pinned clocks' date

} // namespace

class Ferias : public kvtest::PessoalTest {
protected:
    // A person with an open employment period and one acquisition period whose DataSistema
    // is the given day, and its portions.
    int pessoaComPeriodo(const QDate& dataSistema, const std::vector<Gozo>& gozos, int* periodoId = nullptr)
    {
        const int pessoa = criaPessoa(empresa, QStringLiteral("Pessoa %1").arg(++m_n));
        periodo(empresa, pessoa, QDate(2020, 1, 6), {}, QDate(2020, 1, 6));
        const int p = periodoFerias(pessoa, dataSistema.addMonths(-12));
        for (const Gozo& g : gozos)
            gozo(p, g);
        if (periodoId)
            *periodoId = p;
        return pessoa;
    }

private:
    int m_n = 0;
};

TEST_F(Ferias, EveryCaseOfAPeriod)
{
    const QDate passado(2026, 1, 10), futuro(2026, 6, 1);
    const struct {
        const char* caso;
        QDate dataSistema;
        std::vector<Gozo> gozos;
        int saldo, gozados;
        bool vencida;
        int vencidas, aVencer, gozadas, programadas;
        const char* datas;
    } casos[] = {
        {"sem parcelas, a vencer", futuro, {}, 30, 0, false, 0, 1, 0, 0, ""},
        {"sem parcelas, vencido", passado, {}, 30, 0, true, 1, 0, 0, 0, ""},
        {"30 dias começados há 5 dias", passado, {{.conceder = 30, .inicio = kHoje.addDays(-5)}}, 0, 5, true, 1, 0, 0, 0, ""},
        {"30 dias terminados ontem, volta hoje", passado, {{.conceder = 30, .inicio = kHoje.addDays(-30)}}, 0, 30, false, 0, 0,
         1, 0, ""},
        {"20 dias gozados e 10 em curso há 3 dias", passado,
         {{.conceder = 20, .inicio = QDate(2025, 12, 1)}, {.conceder = 10, .inicio = kHoje.addDays(-3)}}, 0, 23, true, 1, 0, 0,
         0, ""},
        {"parcela que começa amanhã", futuro, {{.conceder = 30, .inicio = kHoje.addDays(1)}}, 0, -1, false, 0, 1, 0, 1,
         "11/03/2026"},
        {"parcela que começa hoje", passado, {{.conceder = 15, .inicio = kHoje}}, 15, -1, false, 1, 0, 0, 0, "10/03/2026"},
        {"20 descontados e 10 vendidos, sem retorno", passado, {{.abono = 10, .descontar = 20}}, 0, 30, false, 0, 0, 1, 0, ""},
        {"30 descontados depois de vencido", passado, {{.descontar = 30}}, 0, 30, false, 0, 0, 1, 0, ""},
        {"30 descontados com retorno ainda por vir", passado, {{.descontar = 30, .retorno = kHoje.addDays(5)}}, 0, 30, false,
         0, 0, 0, 0, ""},
        {"gozo a partir de hoje: nem vencido nem a vencer", kHoje, {}, 30, 0, false, 0, 0, 0, 0, ""},
        {"mais de 30 dias usados", passado, {{.conceder = 30, .inicio = QDate(2025, 11, 3)}, {.descontar = 10}}, -10, 40, false,
         0, 0, 0, 0, ""},
    };
    std::vector<std::pair<int, int>> ids; // person, period
    for (const auto& c : casos) {
        int p = 0;
        const int pessoa = pessoaComPeriodo(c.dataSistema, c.gozos, &p);
        ids.emplace_back(pessoa, p);
    }
    TdmFerias ferias;
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(c.caso);
        const auto [pessoa, p] = ids[i];
        EXPECT_EQ(ferias.retornaSaldoFeriasInteiro(p), c.saldo);
        EXPECT_EQ(ferias.retornaDiasGozados(p), c.gozados);
        EXPECT_EQ(ferias.verificaFeriasEstaVencida(p), c.vencida);
        EXPECT_EQ(ferias.retornaQtdFeriasVencidas(pessoa), c.vencidas);
        EXPECT_EQ(ferias.retornaQtdFeriasAVencer(pessoa), c.aVencer);
        EXPECT_EQ(ferias.retornaQtdFeriasGozadas(pessoa), c.gozadas);
        EXPECT_EQ(ferias.retornaQtdFeriasProgramadas(pessoa), c.programadas);
        EXPECT_EQ(ferias.retornaDatasProgramadas(pessoa), QString::fromUtf8(c.datas));
        EXPECT_EQ(ferias.retornaUltimaFeriasAVencer(pessoa), c.dataSistema);
    }
}

// A portion whose elapsed days reach its granted days counts whole, its sold (abono) and
// deducted days included; a day earlier it counts only the days enjoyed so far.
TEST_F(Ferias, DaysTakenOfAPortionThatReachedItsGrantWithSoldOrDeductedDays)
{
    const QDate passado(2026, 1, 10);
    const struct {
        const char* caso;
        Gozo gozo;
        int gozados, saldo;
    } casos[] = {
        {"20 dias e 10 vendidos, no vigésimo dia", {.conceder = 20, .inicio = kHoje.addDays(-20), .abono = 10}, 30, 0},
        {"20 dias e 10 vendidos, no décimo nono dia", {.conceder = 20, .inicio = kHoje.addDays(-19), .abono = 10}, 19, 0},
        {"20 dias e 10 descontados, no vigésimo dia", {.conceder = 20, .inicio = kHoje.addDays(-20), .descontar = 10}, 30, 0},
        {"15 dias, 10 vendidos e 5 descontados, terminados",
         {.conceder = 15, .inicio = kHoje.addDays(-40), .abono = 10, .descontar = 5}, 30, 0},
        {"10 dias e 10 vendidos, no décimo dia", {.conceder = 10, .inicio = kHoje.addDays(-10), .abono = 10}, 20, 10},
    };
    std::vector<int> periodos;
    for (const auto& c : casos) {
        int p = 0;
        pessoaComPeriodo(passado, {c.gozo}, &p);
        periodos.push_back(p);
    }
    TdmFerias ferias;
    for (size_t i = 0; i < periodos.size(); ++i) {
        SCOPED_TRACE(casos[i].caso);
        EXPECT_EQ(ferias.retornaDiasGozados(periodos[i]), casos[i].gozados);
        EXPECT_EQ(ferias.retornaSaldoFeriasInteiro(periodos[i]), casos[i].saldo);
        EXPECT_EQ(ferias.verificaFeriasEstaVencida(periodos[i]), casos[i].gozados < 30);
    }
}

TEST_F(Ferias, PeriodTextsDeadlinesAndUnknownIds)
{
    int p = 0;
    const int pessoa = pessoaComPeriodo(QDate(2026, 2, 1), {}, &p);
    const int segundo = periodoFerias(pessoa, QDate(2026, 2, 1));
    TdmFerias ferias;

    EXPECT_EQ(ferias.retornaPeriodoAquisitivo(p), QStringLiteral("de 01/02/2025 a 31/01/2026"));
    EXPECT_EQ(ferias.retornaPeriodoAquisitivoInicio(p), QDate(2025, 2, 1));
    EXPECT_EQ(ferias.retornaPeriodoAquisitivoFim(p), QDate(2026, 1, 31));
    EXPECT_EQ(ferias.retornaUltimaFeriasAVencer(pessoa), QDate(2027, 2, 1));
    ASSERT_TRUE(ferias.periodo(segundo));
    EXPECT_EQ(ferias.periodo(segundo)->QtdDiasVencido, int(kHoje.daysTo(QDate(2027, 2, 1))));

    const struct {
        QDate fim, limite;
    } prazos[] = {
        {QDate(2024, 3, 15), QDate(2025, 2, 12)},
        {QDate(2024, 2, 29), QDate(2025, 1, 28)},
        {QDate(2024, 1, 31), QDate(2024, 12, 31)},
    };
    for (const auto& c : prazos)
        EXPECT_EQ(TdmFerias::retornaDataLimite(c.fim), c.limite) << c.fim.toString(Qt::ISODate).toStdString();

    // An id the sets do not hold answers as an empty period.
    EXPECT_EQ(ferias.retornaSaldoFeriasInteiro(987654), 30);
    EXPECT_EQ(ferias.retornaDiasGozados(987654), 0);
    EXPECT_FALSE(ferias.verificaFeriasEstaVencida(987654));
    EXPECT_EQ(ferias.retornaPeriodoAquisitivo(987654), QString());
    EXPECT_FALSE(ferias.retornaPeriodoAquisitivoInicio(987654).isValid());
    EXPECT_FALSE(ferias.retornaUltimaFeriasAVencer(987654).isValid());
    EXPECT_EQ(ferias.retornaDatasProgramadas(987654), QString());
}

TEST_F(Ferias, CompanyCountsOfTheDashboard)
{
    const QDate datas[] = {
        QDate(2026, 3, 9),  // passed yesterday: due
        kHoje,              // today: within 30 days
        QDate(2026, 3, 31), // same month: within 30 days, not in the months count
        QDate(2026, 4, 9),  // 30 days ahead: within 30 days and next month
        QDate(2026, 4, 10), // 31 days ahead: next month only
        QDate(2026, 9, 30), // six months ahead
        QDate(2026, 10, 1), // seven months ahead: none
    };
    for (const QDate& d : datas)
        pessoaComPeriodo(d, {});
    // Fully used (30 days): in no count.
    pessoaComPeriodo(QDate(2026, 1, 5), {{.conceder = 30, .inicio = QDate(2026, 1, 5)}});
    // Partly used: still counted.
    pessoaComPeriodo(QDate(2026, 1, 5), {{.conceder = 20, .inicio = QDate(2026, 1, 5)}});
    // A dismissed person's period: in no count.
    const int demitido = criaPessoa(empresa, QStringLiteral("Demitido"));
    periodo(empresa, demitido, QDate(2018, 1, 2), QDate(2025, 12, 1), QDate(2018, 1, 2));
    periodoFerias(demitido, QDate(2024, 1, 2));
    // The twin company's due period: in no count of ours.
    const int outra = criaPessoa(gemea, QStringLiteral("Outra"));
    periodo(gemea, outra, QDate(2018, 1, 2), {}, QDate(2018, 1, 2));
    periodoFerias(outra, QDate(2024, 1, 2));
    TdmFerias ferias;

    EXPECT_EQ(ferias.retornaQtdFeriasVencidasEmpresa(empresa), 2);
    EXPECT_EQ(ferias.retornaQtdFeriasVenceEm30DiasEmpresa(empresa), 3);
    EXPECT_EQ(ferias.retornaQtdFeriasVenceEm6MesEmpresa(empresa), 3);
    EXPECT_EQ(ferias.retornaQtdFeriasVencidasEmpresa(gemea), 1);
    // The three at once: from the sets for the session company, by the statement for
    // another; the same answers.
    for (int e : {empresa, gemea}) {
        const TdmFerias::ContagemEmpresa c = ferias.retornaQtdFeriasEmpresa(e);
        EXPECT_EQ(c.vencidas, ferias.retornaQtdFeriasVencidasEmpresa(e)) << e;
        EXPECT_EQ(c.vence30Dias, ferias.retornaQtdFeriasVenceEm30DiasEmpresa(e)) << e;
        EXPECT_EQ(c.vence6Meses, ferias.retornaQtdFeriasVenceEm6MesEmpresa(e)) << e;
    }
    // A portion written meanwhile (by another desktop) is counted at once.
    pessoaComPeriodo(QDate(2026, 3, 1), {{.conceder = 30, .inicio = QDate(2026, 3, 2)}});
    pessoaComPeriodo(QDate(2026, 3, 1), {});
    EXPECT_EQ(ferias.retornaQtdFeriasEmpresa(empresa).vencidas, 3);
}

TEST_F(Ferias, CompanyCountsTakeTheHiredOfTheStatusRule)
{
    // Before the status rule, the due periods of a rejected person with an open employment
    // period and of one whose open period has no admission date were counted.
    for (const auto& [e, outra] : {std::pair{empresa, gemea}, std::pair{gemea, empresa}}) {
        const auto casos = kvtest::CriaCasosContratados(db(), e, outra);
        for (const qint64 pessoa : casos.contratados() + casos.foraDaRegra())
            periodoFerias(int(pessoa), QDate(2025, 3, 9)); // due yesterday
    }
    TdmFerias ferias;
    // The session company from the loaded sets, the twin by the statement.
    EXPECT_EQ(ferias.retornaQtdFeriasEmpresa(empresa).vencidas, 2);
    EXPECT_EQ(ferias.retornaQtdFeriasEmpresa(gemea).vencidas, 2);
}

TEST_F(Ferias, OnlyTheSessionCompanyIsLoaded)
{
    int nosso = 0;
    pessoaComPeriodo(QDate(2026, 1, 10), {{.conceder = 10, .inicio = QDate(2026, 1, 12)}}, &nosso);
    const int outra = criaPessoa(gemea, QStringLiteral("Outra"));
    periodo(gemea, outra, QDate(2018, 1, 2), {}, QDate(2018, 1, 2));
    const int deles = periodoFerias(outra, QDate(2025, 1, 2));
    gozo(deles, {.conceder = 10, .inicio = QDate(2026, 1, 12)});
    TdmFerias ferias;

    EXPECT_EQ(ferias.periodos().size(), 1u);
    EXPECT_EQ(ferias.retornaSaldoFeriasInteiro(nosso), 20);
    EXPECT_EQ(ferias.retornaSaldoFeriasInteiro(deles), 30);
    EXPECT_EQ(ferias.retornaQtdFeriasVencidas(outra), 0);
    ASSERT_EQ(ferias.parcelas(nosso).size(), 1u);
    EXPECT_EQ(ferias.parcelas(nosso)[0].DiasConceder, 10);
    EXPECT_TRUE(ferias.parcelas(deles).empty());
}

TEST_F(Ferias, GeraFeriasCreatesReloadsAndReportsItsFailure)
{
    const int pessoa = criaPessoa(empresa, QStringLiteral("Ana"));
    periodo(empresa, pessoa, QDate(2024, 5, 2), {}, QDate(2024, 5, 2));
    TdmFerias ferias;
    EXPECT_TRUE(ferias.periodos().empty());

    ferias.geraFerias();
    ASSERT_EQ(ferias.periodos().size(), 2u);
    EXPECT_EQ(ferias.retornaQtdFeriasVencidas(pessoa), 1);
    EXPECT_EQ(ferias.retornaQtdFeriasAVencer(pessoa), 1);

    // A failing procedure reaches the caller and leaves the sets as they were.
    db().execute(QStringLiteral("drop table ColaboradorFeriasGozo"));
    db().execute(QStringLiteral("drop table ColaboradorFerias"));
    EXPECT_THROW(ferias.geraFerias(), platform::Error);
    EXPECT_EQ(ferias.periodos().size(), 2u);
}

TEST_F(Ferias, RefreshSeesEveryWriteOfAnyConnectionAndTheNewDay)
{
    int p = 0;
    const int pessoa = pessoaComPeriodo(QDate(2026, 3, 12), {}, &p);
    TdmFerias ferias;
    ASSERT_EQ(ferias.retornaQtdFeriasAVencer(pessoa), 1);

    // Another desktop (the test's own connection) grants, changes and removes portions.
    const int g = gozo(p, {.conceder = 10, .inicio = QDate(2026, 1, 5)});
    ferias.refreshFerias();
    EXPECT_EQ(ferias.retornaSaldoFeriasInteiro(p), 20);
    db().execute(QStringLiteral("update ColaboradorFeriasGozo set DiasDescontar = 5 where ColaboradorFeriasGozoID = :g"), {{"g", g}});
    ferias.refreshFerias();
    EXPECT_EQ(ferias.retornaSaldoFeriasInteiro(p), 15);
    db().execute(QStringLiteral("delete from ColaboradorFeriasGozo where ColaboradorFeriasGozoID = :g"), {{"g", g}});
    ferias.refreshFerias();
    EXPECT_EQ(ferias.retornaSaldoFeriasInteiro(p), 30);
    db().execute(QStringLiteral("update ColaboradorFerias set DataSistema = :d where ColaboradorFeriasID = :p"),
                 {{"d", QDate(2026, 3, 1)}, {"p", p}});
    ferias.refreshFerias();
    EXPECT_EQ(ferias.retornaQtdFeriasVencidas(pessoa), 1);
    db().execute(QStringLiteral("delete from ColaboradorFerias where ColaboradorFeriasID = :p"), {{"p", p}});
    ferias.refreshFerias();
    EXPECT_EQ(ferias.periodo(p), nullptr);

    // Nothing written, but the server's date moved on: the due state follows it.
    const int outro = periodoFerias(pessoa, QDate(2025, 3, 20)); // falls due on 20/03/2026
    ferias.refreshFerias();
    ASSERT_TRUE(ferias.periodo(outro));
    EXPECT_EQ(ferias.periodo(outro)->QtdDiasVencido, 10);
    platform::sys::Clock::pinServer(QDateTime(QDate(2026, 3, 25), QTime(9, 0)));
    ferias.refreshFerias();
    EXPECT_EQ(ferias.periodo(outro)->QtdDiasVencido, -5);
    EXPECT_EQ(ferias.retornaQtdFeriasVencidas(pessoa), 1);
}

TEST_F(Ferias, PeriodsFollowAnAdmissionAPortionAndATerminationWithoutADashboardFill)
{
    // Hired before, periods never generated: bringing another person up to date leaves them.
    const int antigo = criaPessoa(empresa, QStringLiteral("Antigo"));
    periodo(empresa, antigo, QDate(2020, 1, 6), {}, QDate(2020, 1, 6));
    TdmFerias ferias;
    ASSERT_EQ(ferias.retornaQtdFeriasEmpresa(empresa).vencidas, 0);

    // An admission, as the admission dialog saves it: the person's periods, counted at once.
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int admissao = periodo(empresa, ana, QDate(2024, 2, 1), {}, QDate(2024, 2, 1));
    ferias.geraFeriasColaborador(ana);
    EXPECT_EQ(ferias.retornaQtdFeriasVencidas(ana), 2);
    EXPECT_EQ(ferias.retornaQtdFeriasEmpresa(empresa).vencidas, 2);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ColaboradorFerias where ColaboradorID = :c"), {{"c", antigo}}).toInt(), 0);

    // A portion of the whole oldest period: one due period less.
    const int primeiro =
        db().scalar(QStringLiteral("select min(ColaboradorFeriasID) from ColaboradorFerias where ColaboradorID = :c"), {{"c", ana}}).toInt();
    gozo(primeiro, {.conceder = 30, .inicio = QDate(2025, 3, 3)});
    ferias.geraFeriasColaborador(ana);
    EXPECT_EQ(ferias.retornaQtdFeriasEmpresa(empresa).vencidas, 1);

    // A termination: her periods no longer count, with no generation and no fill.
    db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set DataRescisao = :d where ColaboradorAdmissaoRescisaoID = :p"),
                 {{"d", QDate(2026, 3, 9)}, {"p", admissao}});
    EXPECT_EQ(ferias.retornaQtdFeriasEmpresa(empresa).vencidas, 0);
    EXPECT_EQ(ferias.retornaQtdFeriasVencidasEmpresa(empresa), 0);
}
