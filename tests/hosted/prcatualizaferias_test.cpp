// The generator of vacation acquisition periods: consecutive 12-month periods from the count
// start of every open employment period, up to the one running today; existing periods kept;
// repeated calls harmless; other companies untouched.
#include "support/TestDatabase.h"

#include "hosted/prcAtualizaFeriasEmpresa.h"

#include <QDate>
#include <QSqlRecord>

using kvtest::DatabaseTest;
using platform::db::Database;

class GeradorFerias : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp(); // server date 2026-03-10
        empresa = criaEmpresa(QStringLiteral("Kavelta"));
        gemea = criaEmpresa(QStringLiteral("Gêmea"));
    }

    int criaEmpresa(const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"),
                                          {{"NomeFantasia", nome}, {"RazaoSocial", nome}}));
    }

    int pessoa(int e, const QString& nome)
    {
        return int(db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                          {{"EmpresaID", e}, {"Nome", nome}, {"Rejeitado", 0}, {"Deficiente", 0}}));
    }

    void admissao(int e, int p, const QDate& inicioFerias, const QDate& rescisao = {})
    {
        db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                               {{"EmpresaID", e},
                                {"ColaboradorID", p},
                                {"DataAdmissao", inicioFerias},
                                {"DataRescisao", rescisao.isValid() ? QVariant(rescisao) : QVariant(QMetaType(QMetaType::QDate))},
                                {"Tipo", QStringLiteral("M")},
                                {"DataInicioFerias", inicioFerias}});
    }

    struct Periodo {
        QDate inicio, fim, sistema, prevista;
        bool coletiva;
        bool operator==(const Periodo&) const = default;
    };

    std::vector<Periodo> periodos(int p)
    {
        std::vector<Periodo> out;
        for (const QSqlRecord& r : db().records(QStringLiteral("select PeriodoAquisitivoInicio, PeriodoAquisitivoFim, DataSistema, "
                                                               "DataPrevista, ColaboradorFeriasColetivaID from ColaboradorFerias "
                                                               "where ColaboradorID = :p order by PeriodoAquisitivoInicio"),
                                                {{"p", p}}))
            out.push_back({Database::toDate(r.value(0)), Database::toDate(r.value(1)), Database::toDate(r.value(2)),
                           Database::toDate(r.value(3)), !r.value(4).isNull()});
        return out;
    }

    std::vector<QDate> inicios(int p)
    {
        std::vector<QDate> out;
        for (const Periodo& x : periodos(p))
            out.push_back(x.inicio);
        return out;
    }

    int total() { return db().scalar(QStringLiteral("select count(*) from ColaboradorFerias")).toInt(); }

    int empresa = 0, gemea = 0;
};

TEST_F(GeradorFerias, ConsecutivePeriodsUpToTheOneRunningToday)
{
    const int ana = pessoa(empresa, QStringLiteral("Ana"));
    admissao(empresa, ana, QDate(2023, 5, 2));
    const int bissexto = pessoa(empresa, QStringLiteral("Bia Bissexta"));
    admissao(empresa, bissexto, QDate(2024, 2, 29));
    const int futuro = pessoa(empresa, QStringLiteral("Caio Começa em Abril"));
    admissao(empresa, futuro, QDate(2026, 4, 1));
    const int hoje = pessoa(empresa, QStringLiteral("Duda Começa Hoje"));
    admissao(empresa, hoje, QDate(2026, 3, 10));
    const int demitido = pessoa(empresa, QStringLiteral("Edu Demitido"));
    admissao(empresa, demitido, QDate(2019, 1, 7), QDate(2025, 6, 30));
    const int candidato = pessoa(empresa, QStringLiteral("Fábio Candidato"));

    EXPECT_EQ(hosted::prcAtualizaFeriasEmpresa(db(), empresa), 3 + 3 + 1);

    EXPECT_EQ(periodos(ana), (std::vector<Periodo>{
                                 {QDate(2023, 5, 2), QDate(2024, 5, 1), QDate(2024, 5, 2), QDate(2024, 5, 2), false},
                                 {QDate(2024, 5, 2), QDate(2025, 5, 1), QDate(2025, 5, 2), QDate(2025, 5, 2), false},
                                 {QDate(2025, 5, 2), QDate(2026, 5, 1), QDate(2026, 5, 2), QDate(2026, 5, 2), false},
                             }));
    // Each period begins the day after the one before ends (start + 12 months - 1 day).
    const auto b = periodos(bissexto);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].inicio, QDate(2024, 2, 29));
    EXPECT_EQ(b[0].fim, QDate(2025, 2, 27));
    for (size_t i = 1; i < b.size(); ++i) {
        EXPECT_EQ(b[i].inicio, b[i - 1].fim.addDays(1));
        EXPECT_EQ(b[i].fim, b[i].inicio.addMonths(12).addDays(-1));
        EXPECT_EQ(b[i].sistema, b[i].fim.addDays(1));
    }
    EXPECT_TRUE(periodos(futuro).empty());
    EXPECT_EQ(inicios(hoje), std::vector<QDate>{QDate(2026, 3, 10)});
    EXPECT_TRUE(periodos(demitido).empty());
    EXPECT_TRUE(periodos(candidato).empty());
}

TEST_F(GeradorFerias, RepeatedCallsKeepWhatExists)
{
    const int ana = pessoa(empresa, QStringLiteral("Ana"));
    admissao(empresa, ana, QDate(2021, 8, 2));
    ASSERT_EQ(hosted::prcAtualizaFeriasEmpresa(db(), empresa), 5);
    EXPECT_EQ(hosted::prcAtualizaFeriasEmpresa(db(), empresa), 0);
    EXPECT_EQ(total(), 5);

    // A period changed elsewhere stays as it is; one deleted comes back alone.
    db().execute(QStringLiteral("update ColaboradorFerias set DataPrevista = :d where PeriodoAquisitivoInicio = :i"),
                 {{"d", QDate(2023, 1, 9)}, {"i", QDate(2021, 8, 2)}});
    db().execute(QStringLiteral("delete from ColaboradorFerias where PeriodoAquisitivoInicio = :i"), {{"i", QDate(2023, 8, 2)}});
    EXPECT_EQ(hosted::prcAtualizaFeriasEmpresa(db(), empresa), 1);
    const auto p = periodos(ana);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].prevista, QDate(2023, 1, 9));
    EXPECT_EQ(p[2].inicio, QDate(2023, 8, 2));
}

TEST_F(GeradorFerias, RehiredPersonKeepsTheEarlierEmploymentsPeriods)
{
    const int bruno = pessoa(empresa, QStringLiteral("Bruno Recontratado"));
    admissao(empresa, bruno, QDate(2015, 1, 5), QDate(2018, 6, 30));
    // The periods of the first employment, written while it was open.
    for (int ano : {2015, 2016, 2017})
        db().execute(QStringLiteral("insert into ColaboradorFerias (ColaboradorID, PeriodoAquisitivoInicio, PeriodoAquisitivoFim, "
                                    "DataSistema, DataPrevista) values (:c, :i, :f, :s, :s)"),
                     {{"c", bruno}, {"i", QDate(ano, 1, 5)}, {"f", QDate(ano + 1, 1, 4)}, {"s", QDate(ano + 1, 1, 5)}});
    admissao(empresa, bruno, QDate(2024, 9, 16));

    EXPECT_EQ(hosted::prcAtualizaFeriasEmpresa(db(), empresa), 2);
    EXPECT_EQ(inicios(bruno), (std::vector<QDate>{QDate(2015, 1, 5), QDate(2016, 1, 5), QDate(2017, 1, 5), QDate(2024, 9, 16),
                                                  QDate(2025, 9, 16)}));
}

TEST_F(GeradorFerias, TheTwinCompanyIsUntouched)
{
    const int nossa = pessoa(empresa, QStringLiteral("Ana"));
    admissao(empresa, nossa, QDate(2024, 1, 8));
    const int deles = pessoa(gemea, QStringLiteral("Ana Gêmea"));
    admissao(gemea, deles, QDate(2020, 1, 8));
    // A person of ours whose open period was recorded under the twin company.
    const int cruzada = pessoa(empresa, QStringLiteral("Iara"));
    admissao(gemea, cruzada, QDate(2022, 1, 10));

    EXPECT_EQ(hosted::prcAtualizaFeriasEmpresa(db(), empresa), 3);
    EXPECT_TRUE(periodos(deles).empty());
    EXPECT_TRUE(periodos(cruzada).empty());

    EXPECT_EQ(hosted::prcAtualizaFeriasEmpresa(db(), gemea), 7);
    EXPECT_EQ(periodos(nossa).size(), 3u);
}

TEST_F(GeradorFerias, EachNewDayCreatesOnlyThePeriodsThatBeganSince)
{
    const int ana = pessoa(empresa, QStringLiteral("Ana"));
    admissao(empresa, ana, QDate(2024, 3, 12));
    const int gemeo = pessoa(gemea, QStringLiteral("Gêmeo"));
    admissao(gemea, gemeo, QDate(2024, 3, 11));

    // Never brought up to date: the whole company.
    EXPECT_EQ(hosted::AtualizaFeriasDoDia(db(), empresa, QDate(2026, 3, 10)), 2);
    EXPECT_EQ(inicios(ana), (std::vector<QDate>{QDate(2024, 3, 12), QDate(2025, 3, 12)}));
    // The same day again: nothing.
    EXPECT_EQ(hosted::AtualizaFeriasDoDia(db(), empresa, QDate(2026, 3, 10)), 0);

    // People hired meanwhile without their periods (written by hand, say): on 12 March only
    // those whose count starts on 11 or 12 March are looked at.
    const int caio = pessoa(empresa, QStringLiteral("Caio"));
    admissao(empresa, caio, QDate(2024, 3, 11));
    const int duda = pessoa(empresa, QStringLiteral("Duda"));
    admissao(empresa, duda, QDate(2024, 3, 20));
    EXPECT_EQ(hosted::AtualizaFeriasDoDia(db(), empresa, QDate(2026, 3, 12)), 3 + 1);
    EXPECT_EQ(inicios(caio), (std::vector<QDate>{QDate(2024, 3, 11), QDate(2025, 3, 11), QDate(2026, 3, 11)}));
    EXPECT_EQ(inicios(ana).back(), QDate(2026, 3, 12));
    EXPECT_TRUE(periodos(duda).empty());
    EXPECT_TRUE(periodos(gemeo).empty()) << "the twin company is untouched";

    // A date before the last update (the clock put back): the whole company again.
    EXPECT_EQ(hosted::AtualizaFeriasDoDia(db(), empresa, QDate(2026, 3, 11)), 2);
    EXPECT_EQ(inicios(duda), (std::vector<QDate>{QDate(2024, 3, 20), QDate(2025, 3, 20)}));
    // More than a year later: the whole company too.
    EXPECT_EQ(hosted::AtualizaFeriasDoDia(db(), empresa, QDate(2027, 3, 25)), 4);
    EXPECT_TRUE(periodos(gemeo).empty());
}

TEST_F(GeradorFerias, OnePersonsUpdateLeavesTheOthers)
{
    const int ana = pessoa(empresa, QStringLiteral("Ana"));
    admissao(empresa, ana, QDate(2024, 5, 2));
    const int bia = pessoa(empresa, QStringLiteral("Bia"));
    admissao(empresa, bia, QDate(2024, 5, 2));
    const int outra = pessoa(gemea, QStringLiteral("Outra"));
    admissao(gemea, outra, QDate(2024, 5, 2));

    EXPECT_EQ(hosted::prcAtualizaFeriasColaborador(db(), empresa, ana), 2);
    EXPECT_EQ(inicios(ana), (std::vector<QDate>{QDate(2024, 5, 2), QDate(2025, 5, 2)}));
    EXPECT_TRUE(periodos(bia).empty());
    // Another company's person named with our company: nothing.
    EXPECT_EQ(hosted::prcAtualizaFeriasColaborador(db(), empresa, outra), 0);
    EXPECT_TRUE(periodos(outra).empty());
}
