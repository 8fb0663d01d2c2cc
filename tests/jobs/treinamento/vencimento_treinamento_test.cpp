// When a training with a validity falls due and what the screens say of it, the lists and
// filters of the renewal screen and of the expiry report, and the renewal itself: all
// limited to the company, all or nothing.
#include "Treinamentos.h"

#include "jobs/treinamento/uTreinamentos.h"
#include "jobs/treinamento/uVencimentoTreinamento.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

using namespace treinamento;

namespace {

// The clock of the tests: Tuesday 10/03/2026, 14:30.
const QDateTime kAgora(QDate(2026, 3, 10), QTime(14, 30));
// Derived from the clock above so that the two cannot disagree. It has to stay below it, because
// constants in one file are initialised in the order they are written.
const QDate kHoje = kAgora.date();

TEST(Vencimento, DataEStatusNumaTabela)
{
    // The due date is the renewal date plus the validity in days (D), months (M) or, for other
    // codes, years. A day that does not exist falls back to the end of the month: 31/01/2026 plus
    // one month is 28/02/2026. The count is in calendar days, so 10/03 to 20/03 gives 10 whatever
    // the hour. A training due today is valid at exactly midnight, with 0 days left, and expired
    // from 00:01 on. Without a renewal date, or with validity 0, there is no due date and it
    // counts as expired.
    const struct {
        const char* caso;
        QDate renovacao;
        QVariant validade;
        const char* tipo;
        QDateTime agora;
        QDate vencimento;
        const char* texto;
    } casos[] = {
        // Days left are calendar days: from any hour of today to the due date.
        {"dias", QDate(2026, 3, 1), 19, "D", kAgora, QDate(2026, 3, 20), "Valido por 10 dias"},
        {"meses sobre o fim do mês", QDate(2026, 1, 31), 1, "M", kAgora, QDate(2026, 2, 28), "Vencido"},
        {"meses num ano bissexto", QDate(2023, 12, 31), 2, "M", kAgora, QDate(2024, 2, 29), "Vencido"},
        {"anos", QDate(2025, 3, 20), 1, "A", kAgora, QDate(2026, 3, 20), "Valido por 10 dias"},
        {"29 de fevereiro mais um ano", QDate(2024, 2, 29), 3, "A", kAgora, QDate(2027, 2, 28), "Valido por 355 dias"},
        {"outro código conta anos", QDate(2025, 3, 20), 1, "X", kAgora, QDate(2026, 3, 20), "Valido por 10 dias"},
        {"sem data de renovação", QDate(), 6, "M", kAgora, QDate(), "Vencido"},
        {"sem validade", QDate(2026, 3, 1), 0, "D", kAgora, QDate(), "Vencido"},
        {"venceu ontem", QDate(2026, 3, 8), 1, "D", kAgora, kHoje.addDays(-1), "Vencido"},
        {"venceu ontem, visto à meia-noite", QDate(2026, 3, 8), 1, "D", kHoje.startOfDay(), kHoje.addDays(-1), "Vencido"},
        {"vence hoje, à meia-noite", QDate(2026, 3, 9), 1, "D", kHoje.startOfDay(), kHoje, "Valido por 0 dias"},
        {"vence hoje, um minuto depois", QDate(2026, 3, 9), 1, "D", QDateTime(kHoje, QTime(0, 1)), kHoje, "Vencido"},
        {"vence hoje, à tarde", QDate(2026, 3, 9), 1, "D", kAgora, kHoje, "Vencido"},
        {"vence hoje, à noite", QDate(2026, 3, 9), 1, "D", QDateTime(kHoje, QTime(23, 59, 59)), kHoje, "Vencido"},
        {"vence amanhã, visto à meia-noite", QDate(2026, 3, 10), 1, "D", kHoje.startOfDay(), kHoje.addDays(1), "Valido por 1 dia"},
        {"vence amanhã, visto à tarde", QDate(2026, 3, 10), 1, "D", kAgora, kHoje.addDays(1), "Valido por 1 dia"},
        {"vence amanhã, visto à noite", QDate(2026, 3, 10), 1, "D", QDateTime(kHoje, QTime(23, 59, 59)), kHoje.addDays(1), "Valido por 1 dia"},
        {"dois dias", QDate(2026, 3, 10), 2, "D", kAgora, kHoje.addDays(2), "Valido por 2 dias"},
        {"vence em dez dias", QDate(2026, 3, 10), 10, "D", kAgora, kHoje.addDays(10), "Valido por 10 dias"},
        {"vence em um mês", QDate(2026, 3, 10), 1, "M", kAgora, QDate(2026, 4, 10), "Valido por 31 dias"},
        {"vence em um ano e cinco dias", QDate(2026, 3, 15), 1, "A", kAgora, QDate(2027, 3, 15), "Valido por 370 dias"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const SituacaoVencimento s = Vencimento(c.renovacao, c.validade, QString::fromLatin1(c.tipo), c.agora);
        EXPECT_EQ(s.Data, c.vencimento);
        EXPECT_EQ(s.Texto(kVencido), QString::fromUtf8(c.texto));
        // The report's word; the rest reads the same.
        EXPECT_EQ(s.Texto(kVenceu), s.Vencido ? QStringLiteral("Venceu") : QString::fromUtf8(c.texto));
        // The expected flag is derived from the expected text, so the table needs no column for it
        // and the two cannot contradict each other.
        EXPECT_EQ(s.Vencido, QString::fromUtf8(c.texto) == QLatin1String("Vencido"));
    }
}

TEST(Vencimento, FiltroDaRenovacao)
{
    // Fills in just the three fields these cases depend on; the others keep their defaults.
    const auto curso = [](const char* nome, const char* titulo, const QDate& vencimento) {
        CursoComValidade c;
        c.Nome = QString::fromUtf8(nome);
        c.Titulo = QString::fromUtf8(titulo);
        c.DataVencimento = vencimento;
        return c;
    };
    const CursoComValidade cursos[] = {
        curso("Ana Souza", "NR-10", kHoje.addDays(-1)),
        curso("Bruno Lima", "NR-10", kHoje),
        curso("Carla Dias", "NR-35", kHoje.addDays(1)),
        curso("Davi Reis", "NR-35", QDate()),
    };
    // Returns the names that pass in the order of the array above, so the expected lists must
    // follow that order.
    const auto passam = [&](const FiltroRenovacao& f) {
        QStringList out;
        for (const auto& c : cursos)
            if (f.passa(c, kHoje))
                out << c.Nome;
        return out;
    };
    // The filter holds status, course and name, and a part left as {} restricts nothing. Letter
    // case is ignored, as "nr-35" and "LIMA" show, and a piece of the name is enough. The parts
    // are combined: the last case is empty because the two NR-10 courses fell due yesterday and
    // today, so neither is still to come.
    const struct {
        const char* caso;
        FiltroRenovacao filtro;
        QStringList esperado;
    } casos[] = {
        {"todos", {}, {"Ana Souza", "Bruno Lima", "Carla Dias", "Davi Reis"}},
        // Due today and without a due date: only under "Todos".
        {"vencidos", {StatusRenovacao::Vencidos, {}, {}}, {"Ana Souza"}},
        {"vencendo", {StatusRenovacao::Vencendo, {}, {}}, {"Carla Dias"}},
        {"curso", {StatusRenovacao::Todos, QStringLiteral("nr-35"), {}}, {"Carla Dias", "Davi Reis"}},
        {"nome", {StatusRenovacao::Todos, {}, QStringLiteral("LIMA")}, {"Bruno Lima"}},
        {"tudo junto", {StatusRenovacao::Vencendo, QStringLiteral("NR-10"), {}}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(passam(c.filtro), c.esperado);
    }
}

TEST(Vencimento, FiltroDoRelatorioNasCincoCombinacoes)
{
    // The six dates and the six labels below are parallel arrays read by the same index, so an
    // entry added to one needs its pair in the other and a change to the loop's limit.
    const QDate datas[] = {kHoje.addDays(-30), kHoje.addDays(-1), kHoje, kHoje.addDays(15), kHoje.addDays(16), QDate()};
    const char* nomes[] = {"-30", "-1", "hoje", "+15", "+16", "sem"};
    const auto passam = [&](const FiltroRelatorioVencimento& f) {
        QStringList out;
        for (int i = 0; i < 6; ++i)
            if (f.passa(datas[i], kHoje))
                out << QString::fromLatin1(nomes[i]);
        return out;
    };
    // The filter holds, in order: include expired, include not expired, apply the day limit, and
    // the limit itself. The limit is inclusive, so 15 lets +15 in and leaves +16 out, and 0 leaves
    // just today. Today counts as not expired here, while the renewal filter puts it under neither
    // status. A course without a due date appears only when both kinds are included with no limit.
    const struct {
        const char* caso;
        FiltroRelatorioVencimento filtro;
        QStringList esperado;
    } casos[] = {
        {"só vencidas", {true, false, true, 15}, {"-30", "-1"}},
        {"vencidas e vencendo em até 15", {true, true, true, 15}, {"-30", "-1", "hoje", "+15"}},
        {"vencidas e vencendo em até 0", {true, true, true, 0}, {"-30", "-1", "hoje"}},
        {"vencidas e todas não vencidas", {true, true, false, 15}, {"-30", "-1", "hoje", "+15", "+16", "sem"}},
        {"vencendo em até 15", {false, true, true, 15}, {"hoje", "+15"}},
        {"vencendo em até 0", {false, true, true, 0}, {"hoje"}},
        {"todas não vencidas", {false, true, false, 15}, {"hoje", "+15", "+16"}},
        {"nenhuma caixa", {false, false, true, 15}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(passam(c.filtro), c.esperado);
    }
}

class CursosVencimento : public kvtest::TreinamentoTest {
protected:
    platform::db::Database& base() { return m_dm->sqlConnMSSQL(); }

    // Reads the stored date directly instead of going through the lists under test, and without a
    // company filter, so it can also check the twin's rows.
    QDate renovacao(int treinamento, int pessoa)
    {
        return platform::db::Database::toDate(
            db().scalar(QStringLiteral("select DataRenovacao from ColaboradorCursos where TreinamentoID = :t and ColaboradorID = :c"),
                        {{"t", treinamento}, {"c", pessoa}}));
    }
};

TEST_F(CursosVencimento, ListaDaEmpresaEmOrdemPortuguesaComVencimento)
{
    const int nr10 = criaTreinamento(empresa, QStringLiteral("NR-10"), 2, QStringLiteral("A"));
    const int etica = criaTreinamento(empresa, QStringLiteral("Ética"), 6, QStringLiteral("M"));
    // Created without a validity, and the next one with validity 0: both must stay out of the
    // lists, although each has a course with a renewal date.
    const int semValidade = criaTreinamento(empresa, QStringLiteral("Integração"));
    const int zero = criaTreinamento(empresa, QStringLiteral("Zero"), 0);
    const int daGemea = criaTreinamento(gemea, QStringLiteral("Da Gêmea"), 1, QStringLiteral("A"));
    const int alvaro = criaPessoa(empresa, QStringLiteral("Álvaro"));
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int bia = criaPessoa(empresa, QStringLiteral("Bia"));
    const int outra = criaPessoa(gemea, QStringLiteral("Outra"));
    curso(nr10, bia, QDate(2025, 1, 31));
    // No renewal date, but the training has a validity, so Álvaro is listed with an empty due
    // date. That is why his expected line ends in a space.
    curso(nr10, alvaro, QDate());
    curso(etica, ana, QDate(2025, 8, 31));
    curso(semValidade, ana, QDate(2025, 1, 1));
    curso(zero, ana, QDate(2025, 1, 1));
    curso(daGemea, outra, QDate(2025, 1, 1));
    // The course record keeps the title it was written with.
    db().execute(QStringLiteral("update ColaboradorCursos set Titulo = 'Ética' where TreinamentoID = :t"), {{"t", etica}});
    db().execute(QStringLiteral("update ColaboradorCursos set Titulo = 'NR-10' where TreinamentoID = :t"), {{"t", nr10}});

    QStringList linhas;
    // Each course becomes one line of text, so a single comparison covers its order, its title and
    // its due date.
    for (const CursoComValidade& c : CursosComValidade(base(), empresa))
        linhas << c.Titulo + QStringLiteral(" ") + c.Nome + QStringLiteral(" ") + c.DataVencimento.toString(QStringLiteral("dd/MM/yyyy"));
    // Accented letters sort with their base letter: Ética before NR-10 and Álvaro before Bia,
    // where a plain comparison of character codes would put both last. The dates are 31/08/2025
    // plus 6 months, cut back to 28/02/2026, and 31/01/2025 plus 2 years.
    EXPECT_EQ(linhas, QStringList({"Ética Ana 28/02/2026", "NR-10 Álvaro ", "NR-10 Bia 31/01/2027"}));
    // NR-10 appears once although two people hold it, and the titles without a validity are
    // absent.
    EXPECT_EQ(TitulosComValidade(base(), empresa), QStringList({"Ética", "NR-10"}));
    // Asked for the twin company, the same routine finds the twin's single course, so that row
    // does exist and was kept out above by the company filter.
    EXPECT_EQ(CursosComValidade(base(), gemea).size(), 1);
}

TEST_F(CursosVencimento, RenovarMoveOVencimentoAceitaDataPassadaERecusaSemData)
{
    const int nr10 = criaTreinamento(empresa, QStringLiteral("NR-10"), 1, QStringLiteral("A"));
    const int daGemea = criaTreinamento(gemea, QStringLiteral("Da Gêmea"), 1, QStringLiteral("A"));
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int bia = criaPessoa(empresa, QStringLiteral("Bia"));
    const int outra = criaPessoa(gemea, QStringLiteral("Outra"));
    curso(nr10, ana, QDate(2024, 1, 1));
    curso(nr10, bia, QDate(2024, 1, 1));
    curso(daGemea, outra, QDate(2024, 1, 1));

    // A renewal without a date writes nothing, not even the rows before it.
    EXPECT_THROW(RenovaTreinamentos(base(), empresa, {{ana, nr10, kHoje}, {bia, nr10, QDate()}}), platform::Error);
    // Ana's entry comes before the faulty one and is valid in itself, so her unchanged date shows
    // that the whole call was given up.
    EXPECT_EQ(renovacao(nr10, ana), QDate(2024, 1, 1));

    // A date in the past is a date like any other; another company's rows are out of reach.
    EXPECT_EQ(RenovaTreinamentos(base(), empresa, {{ana, nr10, kHoje}, {bia, nr10, QDate(2020, 5, 5)}, {outra, daGemea, kHoje}}), 2);
    // The call returned 2 for three entries: the twin's row is passed over without an error and is
    // not counted.
    EXPECT_EQ(renovacao(nr10, ana), kHoje);
    // The new date is even earlier than the 01/01/2024 it replaces; a renewal may move the date
    // backwards.
    EXPECT_EQ(renovacao(nr10, bia), QDate(2020, 5, 5));
    EXPECT_EQ(renovacao(daGemea, outra), QDate(2024, 1, 1));
    const QList<CursoComValidade> lista = CursosComValidade(base(), empresa);
    // Stops the test if the size is wrong, because the next line reads the first element.
    ASSERT_EQ(lista.size(), 2);
    // Ana comes first in name order. Renewed on 10/03/2026 with a validity of one year, her course
    // falls due on 10/03/2027.
    EXPECT_EQ(lista[0].DataVencimento, QDate(2027, 3, 10));
}

TEST_F(CursosVencimento, UmaFalhaNaRenovacaoNaoRenovaNinguem)
{
    const int nr10 = criaTreinamento(empresa, QStringLiteral("NR-10"), 1, QStringLiteral("A"));
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int bia = criaPessoa(empresa, QStringLiteral("Bia"));
    curso(nr10, ana, QDate(2024, 1, 1));
    curso(nr10, bia, QDate(2024, 1, 1));
    // Makes the database itself reject the update of Bia's row. She is second in the list, so the
    // failure strikes after Ana's entry has had its turn.
    falhaAoGravar(QStringLiteral("ColaboradorCursos"), QStringLiteral("UPDATE"),
                  QStringLiteral("NEW.ColaboradorID = %1").arg(bia));
    // The kind of error is left open, since it comes from the database and not from a check of the
    // routine.
    EXPECT_ANY_THROW(RenovaTreinamentos(base(), empresa, {{ana, nr10, kHoje}, {bia, nr10, kHoje}}));
    // Ana's row was accepted on its own, so the old date can still be there only if the renewals
    // succeed or fail together.
    EXPECT_EQ(renovacao(nr10, ana), QDate(2024, 1, 1));
    EXPECT_EQ(renovacao(nr10, bia), QDate(2024, 1, 1));
}

} // namespace
