// Salary adjustments without widgets: the list of the collective adjustment, its
// simulation (reasons, dissídio options, step promotions), the apply in one transaction,
// the dissídio rescaling of the steps, and the conversions of the single adjustment.
#include "support/TestDatabase.h"
#include "employees/reajuste/Reajustes.h"

#include "employees/reajuste/ReajusteSalarial.h"
#include "jobs/PlanoCarreira.h"

#include <QSqlRecord>

using kvtest::DatabaseTest;
using kvtest::M;
using platform::Money;

namespace {

// Company 1 gets a title with three steps and a user to sign the adjustments. Company 2 gets a
// title, a step and a person of its own, so any query that forgets the company shows up as an
// extra row or a changed value.
class Reajuste : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (int e : {1, 2})
            db().execute("insert into Empresa (EmpresaID, NomeFantasia) values (:e, 'Empresa')", {{"e", e}});
        // Key 7 is the one the tests pass to Aplica, and this name is read back later as the
        // person responsible for the last dissídio.
        db().execute("insert into Usuario (UsuarioID, EmpresaID, Nome, Email, Senha, Ativo) "
                     "values (7, 1, 'Marta Lima', 'marta@exemplo.com.br', 'x', 1)");
        const qint64 familia = ins("Familia", "FamiliaID", {{"EmpresaID", 1}, {"Familia", "Produção"}});
        titulo = ins("Titulo", "TituloID", {{"EmpresaID", 1}, {"FamiliaID", familia}, {"Titulo", "Vidraceiro"}});
        // The ranges join up: one step's end is the next one's start. A salary that passes a
        // step's limit therefore lands in the step with the next lower Ordem.
        passo3 = passo(titulo, "Vidraceiro I", "1000", "1500", 3);
        passo2 = passo(titulo, "Vidraceiro II", "1500", "2000", 2);
        passo1 = passo(titulo, "Vidraceiro III", "2000", "2500", 1);
        const qint64 familia2 = ins("Familia", "FamiliaID", {{"EmpresaID", 2}, {"Familia", "Outra"}});
        const qint64 titulo2 = ins("Titulo", "TituloID", {{"EmpresaID", 2}, {"FamiliaID", familia2}, {"Titulo", "Outro"}});
        passoOutra = passo(titulo2, "Outro I", "1000", "1500", 1);
        outra = pessoa(2, "Zé da Outra", "M", "1000", titulo2, passoOutra);
    }

    qint64 ins(const QString& tabela, const QString& chave, const platform::db::Params& v)
    {
        return db().insertReturningId(tabela, chave, v);
    }

    // ReajusteMax is 50 for each step whatever its range. It matches 1000 to 1500 but not 1500 to
    // 2000, so a recalculated percentage can be told from one left alone.
    qint64 passo(qint64 t, const char* nome, const char* inicio, const char* fim, int ordem)
    {
        return ins("TituloPlanoCarreira", "TituloPlanoCarreiraID",
                   {{"TituloID", t}, {"Titulo", nome}, {"SalarioInicio", inicio}, {"SalarioFim", fim}, {"Ordem", ordem},
                    {"ReajusteMax", 50}});
    }

    // A hired person of the company with one open period.
    qint64 pessoa(int empresa, const char* nome, const char* tipo, const char* salario, qint64 t = 0, qint64 p = 0)
    {
        const qint64 id = ins("Colaborador", "ColaboradorID",
                              {{"EmpresaID", empresa}, {"Nome", QString::fromUtf8(nome)},
                               {"TituloID", t > 0 ? QVariant(t) : QVariant()}, {"TituloPlanoCarreiraID", p > 0 ? QVariant(p) : QVariant()},
                               {"DataNascimento", "1990-03-11"}});
        // The period's key is remembered by person, because earlier adjustments and the salary
        // check both address the period and not the person.
        periodos[id] = ins("ColaboradorAdmissaoRescisao", "ColaboradorAdmissaoRescisaoID",
                           {{"EmpresaID", empresa}, {"ColaboradorID", id}, {"Salario", salario}, {"Tipo", tipo},
                            {"DataAdmissao", "2023-12-01"}, {"DataInicioFerias", "2023-12-01"}});
        return id;
    }

    // The person must come from pessoa() and belong to company 1. For an unknown key operator[]
    // would insert a 0 into the map and that would be written as the period.
    void reajusteAnterior(qint64 p, const char* data, const char* porcentagem, const char* motivo)
    {
        ins("ColaboradorReajuste", "ColaboradorReajusteID",
            {{"EmpresaID", 1}, {"ColaboradorID", p}, {"ColaboradorAdmissaoRescisaoID", periodos[p]},
             {"PorcentReajuste", porcentagem}, {"Motivo", motivo}, {"DataReajuste", data}});
    }

    // Returns a reference into the list, valid until the list is assigned again or resized. A
    // missing name throws, so the test fails with that name instead of reading some other person.
    static ColaboradorReajuste& de(QList<ColaboradorReajuste>& lista, const QString& nome)
    {
        for (auto& c : lista)
            if (c.Nome == nome)
                return c;
        throw std::runtime_error(nome.toStdString());
    }

    // The pointers lead into the caller's list, so what Simula writes through them is seen in the
    // list afterwards. The list has to outlive them and must not be resized or reloaded while they
    // are in use.
    static QList<ColaboradorReajuste*> todos(QList<ColaboradorReajuste>& lista, bool marcados = true)
    {
        QList<ColaboradorReajuste*> out;
        for (auto& c : lista) {
            c.Selecionado = marcados;
            out.append(&c);
        }
        return out;
    }

    // A QList of pointers does not convert to one of pointers to const, so the list that Aplica
    // takes is built from the iterators.
    static QList<const ColaboradorReajuste*> constantes(const QList<ColaboradorReajuste*>& l)
    {
        return {l.begin(), l.end()};
    }

    // Reads the stored salary, not the one in the simulated row, so it shows what was really
    // written. A null salary would throw at value().
    Money salarioNoBanco(qint64 p)
    {
        return Money::fromDatabase(db().scalar("select Salario from ColaboradorAdmissaoRescisao where ColaboradorAdmissaoRescisaoID = :id",
                                               {{"id", periodos[p]}}))
            .value();
    }

    int conta(const QString& sql) { return db().scalar(sql).toInt(); }

    // Ages, years of service and the one-year window are counted from this day. Aplica is given no
    // date, yet its test expects DataReajuste to be this day, so it must stay the same day as the
    // pinned clock.
    const QDate hoje{2026, 3, 10};
    qint64 titulo = 0, passo1 = 0, passo2 = 0, passo3 = 0, passoOutra = 0, outra = 0;
    QHash<qint64, qint64> periodos;
};

} // namespace

TEST_F(Reajuste, TheNextHigherStepIsTheLargestOrdemBelowTheCurrentOne)
{
    // From Ordem 3 the candidates are 2 and 1, and the larger of them is the next step up.
    EXPECT_EQ(ProximoPlanoCarreira(db(), 1, titulo, 3)->TituloPlanoCarreiraID, passo2);
    EXPECT_EQ(ProximoPlanoCarreira(db(), 1, titulo, 2)->TituloPlanoCarreiraID, passo1);
    EXPECT_FALSE(ProximoPlanoCarreira(db(), 1, titulo, 1)); // the top
    // A gap in the numbering: the nearest step above.
    const qint64 passo7 = passo(titulo, "Aprendiz", "800", "1000", 7);
    // No step has Ordem 9, so the number passed in need not exist: 7 is simply the largest one
    // below it.
    EXPECT_EQ(ProximoPlanoCarreira(db(), 1, titulo, 9)->TituloPlanoCarreiraID, passo7);
    // From 7 the search crosses the unused 6, 5 and 4 and stops at 3.
    EXPECT_EQ(ProximoPlanoCarreira(db(), 1, titulo, 7)->TituloPlanoCarreiraID, passo3);
    // Another company's title is not reached.
    EXPECT_FALSE(ProximoPlanoCarreira(db(), 2, titulo, 3));
    // The three seeded steps plus the one just added.
    EXPECT_EQ(PlanosCarreiraDoTitulo(db(), 1, titulo).size(), 4);
    EXPECT_TRUE(PlanosCarreiraDoTitulo(db(), 2, titulo).isEmpty());
}

TEST_F(Reajuste, TheListHoldsTheCompanysHiredPeopleWithTheirLastAdjustment)
{
    const qint64 ana = pessoa(1, "Ana", "M", "1000", titulo, passo3);
    const qint64 bia = pessoa(1, "Bia", "H", "10");
    // A dismissed person and a candidate are not listed.
    const qint64 demitido = pessoa(1, "Caio", "M", "1000");
    // Setting the dismissal date closes his single period, which is enough to take him off the
    // list.
    db().execute("update ColaboradorAdmissaoRescisao set DataRescisao = '2025-01-01' where ColaboradorID = :c", {{"c", demitido}});
    // The candidate has no employment period at all, which is another way of not being hired.
    ins("Colaborador", "ColaboradorID", {{"EmpresaID", 1}, {"Nome", "Candidato"}});
    // Ana's adjustments: the latest is the one of the latest date, then the largest key,
    // whatever order they were written in; only those of the last year add up.
    reajusteAnterior(ana, "2026-02-01", "2", "M");
    // Written after the first February adjustment but dated before it, so a larger key must not
    // outrank a later date.
    reajusteAnterior(ana, "2026-01-15", "3", "O");
    reajusteAnterior(ana, "2026-02-01", "1.5", "D");
    // This one has the largest key of all and still must not be taken as the latest. The window is
    // open at its far end, so its 9 % is not added either.
    reajusteAnterior(ana, "2025-03-10", "9", "O"); // a year ago exactly: outside the window

    auto lista = ReajusteSalarial(db(), 1).Carrega(hoje);
    // Ana and Bia remain; the dismissed man, the candidate and the person of company 2 are out.
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].Nome, QStringLiteral("Ana"));
    const ColaboradorReajuste& a = de(lista, "Ana");
    EXPECT_TRUE(a.Reajustado);
    EXPECT_EQ(a.UltimoReajuste(), QStringLiteral("01/02/2026"));
    // Two adjustments share 2026-02-01, and the one with the larger key has the reason D.
    EXPECT_EQ(a.MotivoUltimo, QStringLiteral("D"));
    EXPECT_EQ(a.Tempo, 0);
    // 2 + 3 + 1.5 = 6.5; adding the adjustment of a year ago would give 15.5.
    EXPECT_EQ(a.Porcentagem, M("6,5"));
    EXPECT_EQ(a.Cargo, QStringLiteral("Vidraceiro"));
    EXPECT_EQ(a.Plano, QStringLiteral("Vidraceiro I"));
    EXPECT_EQ(a.SalarioMaximo, M("1500"));
    EXPECT_EQ(a.Ordem, 3);
    // The birthday is 11 March, one day after the reference date, so the 36th year is not yet
    // complete.
    EXPECT_EQ(a.Idade(hoje), QStringLiteral("35 anos"));
    // From 2023-12-01 to 2026-03-10 is two years, three months and nine days; the days are
    // dropped.
    EXPECT_EQ(a.TempoCasa(hoje), QStringLiteral("2 Anos e 3 Meses"));

    const ColaboradorReajuste& b = de(lista, "Bia");
    EXPECT_FALSE(b.Reajustado);
    // Without an adjustment the percentage is absent and not zero, so it cannot be mistaken for an
    // adjustment of 0 %.
    EXPECT_FALSE(b.Porcentagem);
    EXPECT_EQ(b.UltimoReajuste(), QStringLiteral("-"));
    EXPECT_EQ(b.Cargo, QStringLiteral("-"));
    EXPECT_EQ(b.Tipo, QStringLiteral("H"));
    EXPECT_EQ(b.Salario, M("10"));
    (void)bia;

    // Last year's adjustment only: one calendar year ago.
    const qint64 davi = pessoa(1, "Davi", "M", "1000");
    // The date is 69 days back but in the previous calendar year. Tempo subtracts year numbers,
    // 2026 - 2025 = 1, while the sum goes by the actual one-year window and so still counts the 4
    // %.
    reajusteAnterior(davi, "2025-12-31", "4", "M");
    lista = ReajusteSalarial(db(), 1).Carrega(hoje);
    EXPECT_EQ(de(lista, "Davi").Tempo, 1);
    EXPECT_EQ(de(lista, "Davi").Porcentagem, M("4"));
}

TEST_F(Reajuste, TheListFilterJoinsItsTermsAndComparesPercentagesAsNumbers)
{
    // The filter reads plain fields, so these people are built in memory. Bruno keeps the
    // defaults: not adjusted, no percentage and no last reason.
    ColaboradorReajuste ana, bruno, carla;
    ana.Nome = "Ana Souza";
    ana.Reajustado = true;
    ana.Porcentagem = M("10");
    bruno.Nome = "Bruno";
    carla.Nome = "Carla";
    carla.Reajustado = true;
    carla.Tempo = 2;
    carla.Porcentagem = M("4");
    carla.MotivoUltimo = "M";

    // The people are visited in a fixed order, so the expected names follow that order and not any
    // sorting.
    const auto nomes = [&](const FiltroReajuste& f) {
        QStringList r;
        for (const auto* c : {&ana, &bruno, &carla})
            if (f.passa(*c))
                r << c->Nome;
        return r;
    };
    EXPECT_EQ(nomes({}), (QStringList{"Ana Souza", "Bruno", "Carla"}));
    // Surrounding spaces and letter case are ignored, and the text may stand anywhere in the name.
    EXPECT_EQ(nomes({.Nome = "  souza "}), QStringList{"Ana Souza"});
    EXPECT_EQ(nomes({.SemReajuste = true}), QStringList{"Bruno"});
    // These two terms widen each other: Bruno passes for having no adjustment and Carla for her
    // Tempo of 2, though neither meets both.
    EXPECT_EQ(nomes({.SemReajuste = true, .MaisDeUmAno = true}), (QStringList{"Bruno", "Carla"}));
    // "5,5" typed: 4 is below it and 10 is not (as texts, "10" would sort before "5,5").
    EXPECT_EQ(nomes({.MenorQue = LeNumeroDigitado("5,5", false)}), QStringList{"Carla"});
    // The name also widens the result: Bruno passes by name although he has no percentage, and
    // Carla by her 4 % although her name does not match. In the case above Bruno was out, so a
    // missing percentage does not count as a small one.
    EXPECT_EQ(nomes({.Nome = "bru", .MenorQue = LeNumeroDigitado("5,5", false)}), (QStringList{"Bruno", "Carla"}));
    EXPECT_EQ(nomes({.MotivoUltimo = "M"}), QStringList{"Carla"});
    // The reason narrows instead. Ana matches the name but has no last reason, and Carla has the
    // reason but not the name, so nobody is left.
    EXPECT_EQ(nomes({.Nome = "Ana", .MotivoUltimo = "M"}), QStringList{});
}

TEST_F(Reajuste, TypedNumbersTakeTheDecimalComma)
{
    const struct {
        const char* texto;
        // Says whether a point is accepted as the decimal mark. It is never read as a thousands
        // separator: "1.100,50" is refused even when points are allowed.
        bool ponto;
        // Text that cannot be read gives an empty optional and not zero, so an empty field stays
        // distinct from a typed 0.
        std::optional<Money> esperado;
    } casos[] = {
        {"5,5", false, M("5,5")},      {"5.5", false, std::nullopt}, {"5.5", true, M("5,5")},
        {"1100.50", true, M("1100,5")}, {"1.100,50", true, std::nullopt}, {"R$ 2.100,00", true, std::nullopt},
        {"R$ 2100,00", true, M("2100")}, {"-3", false, M("-3")},      {"", false, std::nullopt},
        {"abc", false, std::nullopt},   {"5,", false, M("5")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeNumeroDigitado(QString::fromUtf8(c.texto), c.ponto), c.esperado) << c.texto;
}

TEST_F(Reajuste, SimulationByReasonAndDissidioOption)
{
    // The raise is 25 % in all cases. 1200 × 1.25 = 1500, and a salary equal to the limit keeps
    // its step.
    pessoa(1, "Ana", "M", "1200", titulo, passo3);      // reaches the step's limit exactly
    // 1200.01 × 1.25 = 1500.0125. The simulation keeps the fraction of a cent, and it is enough to
    // pass the limit and promote.
    pessoa(1, "Bruno", "M", "1200.01", titulo, passo3); // one cent over it
    pessoa(1, "Carla", "H", "6", titulo, passo3);       // hourly: 7,50 × 220 = 1650 passes 1500
    // 3000 passes the top step's 2500, but there is nothing above it, so the step stays.
    pessoa(1, "Davi", "M", "2400", titulo, passo1);     // the top step
    pessoa(1, "Eva", "M", "1000");                      // no job title, no step
    // 1000 lies below this step's start of 1500, and so does the new 1250. A salary under the
    // range does not move a person down.
    const qint64 fabio = pessoa(1, "Fábio", "M", "1000", titulo, passo2);
    const qint64 gil = pessoa(1, "Gil", "M", "1000", titulo, passo2);
    // With the option Diferenca a dissídio of 25 % gives Fábio the 15 % still lacking, and Gil,
    // already at 30 %, gets nothing.
    reajusteAnterior(fabio, "2026-01-20", "10", "M"); // adjusted by less than the dissídio this year
    reajusteAnterior(gil, "2026-01-20", "30", "M");   // adjusted by more

    struct Esperado {
        const char* nome;
        const char* porcentagem; // nullptr: not adjusted
        const char* salario;
        // The step expected after the simulation; 0 stands for a person without one.
        qint64 plano;
    };
    // The first case combines merit with Diferenca and still gives Fábio the full 25 %, so the
    // option counts just for a dissídio. The dissídio cases also show that passing the limit then
    // promotes nobody: Bruno keeps passo3.
    const struct {
        MotivoReajuste motivo;
        OpcaoDissidio opcao;
        std::vector<Esperado> pessoas;
        const char* total;
    } casos[] = {
        {MotivoReajuste::Meritismo, OpcaoDissidio::Diferenca,
         {{"Ana", "25", "1500", passo3}, {"Bruno", "25", "1500,0125", passo2}, {"Carla", "25", "7,5", passo2},
          {"Davi", "25", "3000", passo1}, {"Eva", "25", "1250", 0}, {"Fábio", "25", "1250", passo2}, {"Gil", "25", "1250", passo2}},
         "1951,5025"},
        {MotivoReajuste::Dissidio, OpcaoDissidio::Todos,
         {{"Ana", "25", "1500", passo3}, {"Bruno", "25", "1500,0125", passo3}, {"Carla", "25", "7,5", passo3},
          {"Davi", "25", "3000", passo1}, {"Fábio", "25", "1250", passo2}, {"Gil", "25", "1250", passo2}},
         "1951,5025"},
        {MotivoReajuste::Dissidio, OpcaoDissidio::Diferenca,
         {{"Ana", "25", "1500", passo3}, {"Fábio", "15", "1150", passo2}, {"Gil", nullptr, "1000", passo2}},
         "1601,5025"},
        {MotivoReajuste::Dissidio, OpcaoDissidio::Integral,
         {{"Fábio", "25", "1250", passo2}, {"Gil", "25", "1250", passo2}}, "1951,5025"},
    };
    for (const auto& caso : casos) {
        // The number names the failing case: the tens are the option and the last digit is 1 for a
        // dissídio.
        SCOPED_TRACE(int(caso.opcao) * 10 + (caso.motivo == MotivoReajuste::Dissidio));
        // Simula writes into the rows, so each case loads a new list; otherwise results of the
        // previous case could remain in it.
        auto lista = ReajusteSalarial(db(), 1).Carrega(hoje);
        // Loading and simulating use two separate objects, so the simulation depends on the rows
        // passed in and not on anything kept from the load.
        const auto t = ReajusteSalarial(db(), 1).Simula(todos(lista), M("25"), caso.motivo, caso.opcao);
        for (const Esperado& e : caso.pessoas) {
            const ColaboradorReajuste& c = de(lista, QString::fromUtf8(e.nome));
            SCOPED_TRACE(e.nome);
            EXPECT_EQ(c.Simulado, e.porcentagem != nullptr);
            if (e.porcentagem) {
                EXPECT_EQ(c.Reajuste, M(e.porcentagem));
            }
            // A person left out of the raise is checked by the current salary, since there is no
            // new one to rely on.
            EXPECT_EQ(c.Simulado ? c.SalarioNovo : c.Salario, M(e.salario));
            // The step is checked for those left out too: Gil is not adjusted and NovoPlano still
            // holds his current step.
            EXPECT_EQ(c.NovoPlano, e.plano);
        }
        // 25 % of 7806.01 is 1951.5025. With Diferenca, Gil's 250 and 100 of Fábio's 250 drop out,
        // leaving 1601.5025.
        EXPECT_EQ(t.TotalReajuste, M(caso.total));
        // Carla's hourly 6 enters the sum as it stands, without the × 220 used against the step's
        // limit. The people left out of the raise are in the payroll as well.
        EXPECT_EQ(t.FolhaAnterior, M("7806,01"));
        EXPECT_EQ(t.FolhaNova, t.FolhaAnterior + t.TotalReajuste);
    }
}

TEST_F(Reajuste, ColoursAndTotalsOfTheSimulation)
{
    pessoa(1, "Ana", "M", "1000", titulo, passo3);
    pessoa(1, "Bruno", "M", "1450", titulo, passo3);
    pessoa(1, "Davi", "M", "2400", titulo, passo1);
    pessoa(1, "Eva", "M", "1000");
    auto lista = ReajusteSalarial(db(), 1).Carrega(hoje);
    auto linhas = todos(lista);
    de(lista, "Eva").Selecionado = false;
    const auto t = ReajusteSalarial(db(), 1).Simula(linhas, M("5"), MotivoReajuste::Outros, OpcaoDissidio::Todos);
    // 5 % on 1000 is 50, and the new salary 1050.
    EXPECT_EQ(de(lista, "Ana").ValorReajuste, M("50"));
    EXPECT_EQ(de(lista, "Ana").SalarioNovo, M("1050"));
    EXPECT_EQ(de(lista, "Ana").situacao(), ColaboradorReajuste::Situacao::DentroDoLimite);
    // 1450 × 1.05 = 1522.50, over the 1500 of his step, with another step above to move to.
    EXPECT_EQ(de(lista, "Bruno").situacao(), ColaboradorReajuste::Situacao::AcimaDoLimite);
    EXPECT_EQ(de(lista, "Bruno").ProximoPlano, QStringLiteral("Vidraceiro II"));
    // 2400 × 1.05 = 2520 passes the top step's 2500. That has its own state because no promotion
    // can follow.
    EXPECT_EQ(de(lista, "Davi").situacao(), ColaboradorReajuste::Situacao::AcimaDoTopo);
    // With no step above, the next step shown is the current one.
    EXPECT_EQ(de(lista, "Davi").ProximoPlano, QStringLiteral("Vidraceiro III"));
    EXPECT_EQ(de(lista, "Eva").situacao(), ColaboradorReajuste::Situacao::Nenhuma);
    // 50 + 72.50 + 120; Eva adds nothing.
    EXPECT_EQ(t.TotalReajuste, M("242,5"));
    EXPECT_EQ(t.FolhaAnterior, M("5850"));
    EXPECT_EQ(t.FolhaNova, M("6092,5")); // Eva unticked keeps her 1000
}

TEST_F(Reajuste, ApplyWritesAdjustmentsSalariesStepsAndLogInOneGo)
{
    const qint64 bruno = pessoa(1, "Bruno", "M", "1450", titulo, passo3);
    // Eva has neither title nor step, so her row shows how their absence is written.
    const qint64 eva = pessoa(1, "Eva", "H", "10");
    auto lista = ReajusteSalarial(db(), 1).Carrega(hoje);
    ReajusteSalarial motor(db(), 1);
    auto linhas = todos(lista);
    // Simula comes first, since it fills in the new salary and step and Aplica then receives the
    // rows as const. Both calls get the same percentage and reason.
    motor.Simula(linhas, M("5"), MotivoReajuste::Meritismo, OpcaoDissidio::Todos);
    motor.Aplica(constantes(linhas), M("5"), MotivoReajuste::Meritismo, 7);

    EXPECT_EQ(salarioNoBanco(bruno), M("1522,5"));
    EXPECT_EQ(salarioNoBanco(eva), M("10,5"));
    // 1522.50 is over the 1500 of passo3, and a merit raise takes the new step into the person's
    // record.
    EXPECT_EQ(db().scalar("select TituloPlanoCarreiraID from Colaborador where ColaboradorID = :c", {{"c", bruno}}).toLongLong(), passo2);
    EXPECT_TRUE(db().scalar("select TituloPlanoCarreiraID from Colaborador where ColaboradorID = :c", {{"c", eva}}).isNull());
    const auto r = db().records("select * from ColaboradorReajuste where ColaboradorID = :c", {{"c", bruno}});
    ASSERT_EQ(r.size(), 1);
    // The adjustment keeps the salary before and after it, so the earlier value survives the
    // update of the period.
    EXPECT_EQ(Money::fromDatabase(r[0].value("SalarioAnterior")), M("1450"));
    EXPECT_EQ(Money::fromDatabase(r[0].value("SalarioPosterior")), M("1522,5"));
    EXPECT_EQ(Money::fromDatabase(r[0].value("PorcentReajuste")), M("5"));
    EXPECT_EQ(r[0].value("Motivo").toString(), QStringLiteral("M"));
    EXPECT_EQ(r[0].value("TipoAnterior").toString(), QStringLiteral("M"));
    EXPECT_EQ(platform::db::Database::toDate(r[0].value("DataReajuste")), hoje);
    EXPECT_EQ(r[0].value("TituloIDDe").toLongLong(), titulo);
    EXPECT_EQ(r[0].value("TituloPlanoCarreiraIDDe").toLongLong(), passo3);
    EXPECT_EQ(r[0].value("TituloPlanoCarreiraIDPara").toLongLong(), passo2);
    const auto e = db().records("select * from ColaboradorReajuste where ColaboradorID = :c", {{"c", eva}});
    ASSERT_EQ(e.size(), 1);
    // A missing title or step is stored as null and not as the 0 that stands for it in memory.
    EXPECT_TRUE(e[0].value("TituloIDDe").isNull());
    EXPECT_TRUE(e[0].value("TituloPlanoCarreiraIDDe").isNull());
    EXPECT_TRUE(e[0].value("TituloPlanoCarreiraIDPara").isNull());

    const auto log = db().records("select * from ReajusteLog");
    // One log row covers the whole apply, although two people were adjusted.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].value("UsuarioIDResp").toInt(), 7);
    EXPECT_EQ(log[0].value("TipoReajuste").toString(), QStringLiteral("M"));
    EXPECT_EQ(log[0].value("EmpresaID").toInt(), 1);
    // Not a dissídio: the steps keep their salaries.
    EXPECT_EQ(LePlanoCarreira(db(), 1, passo3)->SalarioFim, M("1500"));
    // The merit raise has just been logged, so the search for the last dissídio must go by reason
    // and not take the newest log row.
    EXPECT_FALSE(motor.MostraUltimoDissidio().Existe);

    // The list read again knows the adjustment.
    lista = motor.Carrega(hoje);
    EXPECT_EQ(de(lista, "Bruno").MotivoUltimo, QStringLiteral("M"));
    EXPECT_EQ(de(lista, "Bruno").Plano, QStringLiteral("Vidraceiro II"));
    EXPECT_EQ(de(lista, "Bruno").Porcentagem, M("5"));
}

TEST_F(Reajuste, ADissidioRescalesEveryStepOfTheCompanyToTheCent)
{
    pessoa(1, "Ana", "M", "1000", titulo, passo3);
    // The odd cents make the new limits fall between two cents, one to be rounded up and the other
    // down.
    const qint64 quebrado = passo(titulo, "Quebrado", "333.33", "444.44", 4);
    // A start of 0 cannot be divided by, so the percentage between start and end has no value
    // here.
    const qint64 semInicio = passo(titulo, "Sem início", "0", "100", 5);
    auto lista = ReajusteSalarial(db(), 1).Carrega(hoje);
    ReajusteSalarial motor(db(), 1);
    auto linhas = todos(lista);
    motor.Simula(linhas, M("5"), MotivoReajuste::Dissidio, OpcaoDissidio::Todos);
    motor.Aplica(constantes(linhas), M("5"), MotivoReajuste::Dissidio, 7);

    // Reads one step fresh from the table; the columns are fetched by position: 0 the start, 1 the
    // end, 2 the maximum percentage.
    const auto nivel = [&](qint64 id) {
        return db().records("select SalarioInicio, SalarioFim, ReajusteMax from TituloPlanoCarreira where TituloPlanoCarreiraID = :id",
                            {{"id", id}})
            .first();
    };
    // 1000 to 1500 becomes 1050 to 1575, 50 %.
    EXPECT_EQ(Money::fromDatabase(nivel(passo3).value(0)), M("1050"));
    EXPECT_EQ(Money::fromDatabase(nivel(passo3).value(1)), M("1575"));
    // (1575 - 1050) / 1050 is 50 %, the value it had before, because scaling both limits alike
    // keeps their ratio.
    EXPECT_DOUBLE_EQ(nivel(passo3).value(2).toDouble(), 50);
    // 333,33 × 1,05 = 349,9965 → 350,00; 444,44 × 1,05 = 466,662 → 466,66; 33,33 %.
    EXPECT_EQ(Money::fromDatabase(nivel(quebrado).value(0)), M("350"));
    EXPECT_EQ(Money::fromDatabase(nivel(quebrado).value(1)), M("466,66"));
    // (466.66 - 350) / 350 = 0.33331, stored as 33.33. The 50 it was created with is replaced, so
    // the percentage is recalculated and not just carried over.
    EXPECT_DOUBLE_EQ(nivel(quebrado).value(2).toDouble(), 33.33);
    // A step starting at 0 keeps its percentage.
    EXPECT_DOUBLE_EQ(nivel(semInicio).value(2).toDouble(), 50);
    // Its end is still raised, 100 × 1.05, although the percentage is left alone.
    EXPECT_EQ(Money::fromDatabase(nivel(semInicio).value(1)), M("105"));
    // Another company's steps and the template steps are untouched.
    EXPECT_EQ(Money::fromDatabase(nivel(passoOutra).value(1)), M("1500"));
    // The test does not insert this row; it comes with the prepared database and belongs to no
    // step created here.
    EXPECT_EQ(Money::fromDatabase(db().scalar("select SalarioFim from TituloPlanoCarreira where TituloPlanoCarreiraID = 405001")),
              M("2070"));
    // The dissídio kept the person's step.
    EXPECT_EQ(db().scalar("select count(*) from Colaborador where TituloPlanoCarreiraID = :p", {{"p", passo3}}).toInt(), 1);

    const UltimoDissidio u = motor.MostraUltimoDissidio();
    // Stops here if nothing was found, since the fields below would have no meaning.
    ASSERT_TRUE(u.Existe);
    EXPECT_EQ(u.Responsavel, QStringLiteral("Marta Lima"));
    EXPECT_EQ(u.Porcentagem, M("5"));
    EXPECT_EQ(u.Data, pinnedNow());
    // The log is read by company, so company 2 does not see the dissídio of company 1.
    EXPECT_FALSE(ReajusteSalarial(db(), 2).MostraUltimoDissidio().Existe);
}

TEST_F(Reajuste, AnApplyThatFailsInTheMiddleLeavesNothing)
{
    // Ana comes before Bruno in the list, so by the time Bruno fails there is already something of
    // hers to undo.
    const qint64 ana = pessoa(1, "Ana", "M", "1000", titulo, passo3);
    const qint64 bruno = pessoa(1, "Bruno", "M", "1450", titulo, passo3);
    auto lista = ReajusteSalarial(db(), 1).Carrega(hoje);
    ReajusteSalarial motor(db(), 1);
    auto linhas = todos(lista);
    motor.Simula(linhas, M("5"), MotivoReajuste::Dissidio, OpcaoDissidio::Todos);
    // Bruno is dismissed elsewhere after the simulation: Ana's writes come first.
    db().execute("update ColaboradorAdmissaoRescisao set DataRescisao = '2026-03-09' where ColaboradorID = :c", {{"c", bruno}});
    try {
        motor.Aplica(constantes(linhas), M("5"), MotivoReajuste::Dissidio, 7);
        // FAIL returns from the test without throwing a platform::Error, so the handler below does
        // not take it for the expected refusal.
        FAIL() << "aplicou";
    } catch (const platform::Error& e) {
        // The error names the person, so the user can tell which row stopped the whole apply.
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"Bruno\""))) << e.message().toStdString();
    }
    EXPECT_EQ(salarioNoBanco(ana), M("1000"));
    EXPECT_EQ(conta("select count(*) from ColaboradorReajuste"), 0);
    EXPECT_EQ(conta("select count(*) from ReajusteLog"), 0);
    EXPECT_EQ(LePlanoCarreira(db(), 1, passo3)->SalarioFim, M("1500"));
    // The failed transaction is closed as well; left open, it would take in whatever the
    // connection writes next.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(Reajuste, SingleAdjustmentConvertsToTheCentBothWays)
{
    // With types that differ the salary is converted by 220 hours: 10 an hour is 2200 a month,
    // plus 5 % 2310. Rounding waits for the end: 1000 / 220 × 1.05 = 4.7727 gives 4.77, whereas
    // rounding to 4.55 first would give 4.78.
    const struct {
        const char *salario, *tipoAtual, *tipoNovo, *porcentagem, *proposto;
    } propostas[] = {
        {"2000", "M", "M", "5", "2100"},   {"2200", "M", "H", "0", "10"},    {"10", "H", "M", "5", "2310"},
        {"1234,56", "M", "M", "3,33", "1275,67"}, {"1000", "M", "H", "5", "4,77"}, {"2000", "M", "M", "-10", "1800"},
    };
    for (const auto& p : propostas)
        EXPECT_EQ(SalarioProposto(M(p.salario), p.tipoAtual, p.tipoNovo, M(p.porcentagem)), M(p.proposto)) << p.salario << p.tipoNovo;

    // The inverse compares both salaries in the same unit: 2310 a month against 10 × 220 = 2200 is
    // 5 %. A cut comes out negative, and a current salary of 0 gives 0 instead of a division by
    // zero.
    const struct {
        const char *novo, *salario, *tipoAtual, *tipoNovo, *porcentagem;
    } percentuais[] = {
        {"2200", "2000", "M", "M", "10"}, {"2310", "10", "H", "M", "5"}, {"10", "2200", "M", "H", "0"},
        {"1000", "3000", "M", "M", "-66,67"}, {"2000", "0", "M", "M", "0"},
    };
    for (const auto& p : percentuais)
        EXPECT_EQ(PorcentagemDoSalario(M(p.novo), M(p.salario), p.tipoAtual, p.tipoNovo), M(p.porcentagem)) << p.novo;
}

TEST_F(Reajuste, SingleAdjustmentIndicatorStates)
{
    using I = IndicadorPlano;
    // The limit is 1500 a month in all rows. Above it the colour depends on what can follow: red
    // when a higher step exists, blue at Ordem 1 where none does, and grey when there is no step
    // or the reason is a dissídio, which promotes nobody.
    const struct {
        const char* salario;
        const char* tipo;
        bool temPlano;
        int ordem;
        MotivoReajuste motivo;
        I esperado;
    } casos[] = {
        {"1500", "M", true, 2, MotivoReajuste::Meritismo, I::Verde},     // at the limit
        {"1500,01", "M", true, 2, MotivoReajuste::Meritismo, I::Vermelho},
        {"1500,01", "M", true, 1, MotivoReajuste::Outros, I::Azul},
        {"1500,01", "M", true, 2, MotivoReajuste::Dissidio, I::Cinza},
        {"1500,01", "M", false, 0, MotivoReajuste::Meritismo, I::Cinza},
        {"6,81", "H", true, 2, MotivoReajuste::Meritismo, I::Verde},    // 1498,20 a month
        {"6,82", "H", true, 2, MotivoReajuste::Meritismo, I::Vermelho}, // 1500,40 a month
    };
    for (const auto& c : casos)
        EXPECT_EQ(IndicadorReajuste(M(c.salario), c.tipo, c.temPlano, M("1500"), c.ordem, c.motivo), c.esperado)
            << c.salario << " " << c.tipo << " " << c.ordem;
}

TEST_F(Reajuste, SingleAdjustmentWritesOnceAndRefusesAnotherCompanysJob)
{
    const qint64 ana = pessoa(1, "Ana", "M", "2000", titulo, passo3);
    ReajusteIndividual r;
    r.ColaboradorID = ana;
    // 10 an hour is 2200 a month, which is 10 % over the current 2000, so the salary, type and
    // percentage of this request agree.
    r.SalarioNovo = M("10");
    r.TipoNovo = "H";
    r.Porcentagem = M("10");
    r.Motivo = MotivoReajuste::Meritismo;
    r.Data = QDate(2026, 3, 1);
    // The apostrophe and semicolons belong to the note and must reach the column unchanged; the
    // comparison with r.Obs below checks that.
    r.Obs = "Promoção'; drop table Colaborador; --";
    // The two target keys below describe a change of job, and this flag asks for it.
    r.MudaCargo = true;
    r.TituloIDPara = titulo;
    r.TituloPlanoCarreiraIDPara = passo2;
    AplicaReajusteIndividual(db(), 1, r);

    EXPECT_EQ(salarioNoBanco(ana), M("10"));
    EXPECT_EQ(db().scalar("select Tipo from ColaboradorAdmissaoRescisao where ColaboradorID = :c", {{"c", ana}}).toString(),
              QStringLiteral("H"));
    EXPECT_EQ(db().scalar("select TituloPlanoCarreiraID from Colaborador where ColaboradorID = :c", {{"c", ana}}).toLongLong(), passo2);
    // No filter is needed, as this is the single adjustment in the table.
    const auto row = db().records("select * from ColaboradorReajuste").first();
    EXPECT_EQ(row.value("Obs").toString(), r.Obs);
    EXPECT_EQ(row.value("TipoAnterior").toString(), QStringLiteral("M"));
    EXPECT_EQ(row.value("TipoPosterior").toString(), QStringLiteral("H"));
    EXPECT_EQ(Money::fromDatabase(row.value("SalarioAnterior")), M("2000"));
    // The old step is recorded even though the person's own record already points to the new one,
    // so it has to be read before that update.
    EXPECT_EQ(row.value("TituloPlanoCarreiraIDDe").toLongLong(), passo3);
    EXPECT_EQ(row.value("TituloPlanoCarreiraIDPara").toLongLong(), passo2);
    // The single adjustment is dated by the request, 1 March, and not by the pinned day.
    EXPECT_EQ(platform::db::Database::toDate(row.value("DataReajuste")), QDate(2026, 3, 1));

    // Another company's job title (or a step of another title) is refused, and nothing is written.
    r.TituloIDPara = db().scalar("select TituloID from Titulo where EmpresaID = 2").toLongLong();
    // Title and step fit each other here, so what is refused is their company.
    r.TituloPlanoCarreiraIDPara = passoOutra;
    EXPECT_THROW(AplicaReajusteIndividual(db(), 1, r), platform::Error);
    // Now the title is the company's own but the step still belongs to another title, so checking
    // the title alone would let this through.
    r.TituloIDPara = titulo;
    EXPECT_THROW(AplicaReajusteIndividual(db(), 1, r), platform::Error);
    // Still the one row from the accepted adjustment.
    EXPECT_EQ(conta("select count(*) from ColaboradorReajuste"), 1);
    // A person of another company is not found in this one.
    r.ColaboradorID = outra;
    // With no change of job the title and step checks cannot be the cause, so the refusal comes
    // from the person, whose open period is in company 2.
    r.MudaCargo = false;
    EXPECT_THROW(AplicaReajusteIndividual(db(), 1, r), platform::Error);
    EXPECT_EQ(conta("select count(*) from ColaboradorReajuste"), 1);
}
