// The rules of team development without a screen: the timeline bar, the days-left colour,
// a meeting's duration and the chart's cumulative steps; and the package writes that span
// rows (deleting a package, participants, carrying tasks over), limited to the company.
#include "Desenvolvimento.h"

#include "platform/Error.h"
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"

using kvtest::DesenvolvimentoTest;

namespace {

const QDateTime agora(QDate(2026, 3, 10), QTime(14, 30));

} // namespace

TEST(RegrasDesenvolvimento, TimelineByStateAndShare)
{
    const struct {
        const char* caso;
        bool finalizado, temEncontros;
        QDate meta, primeiro;
        int posicao;
        const char* dica;
        const char* rotulo;
    } casos[] = {
        {"finalizado", true, true, QDate(2026, 1, 1), QDate(2025, 12, 1), 100, "Pacote já finalizado!", "Pacote já finalizado!"},
        {"sem encontros", false, false, QDate(2026, 4, 1), {}, 0, "Ainda não foi feito nenhum encontro!", "Não há encontros!"},
        {"ontem", false, true, QDate(2026, 3, 9), QDate(2026, 2, 1), 100, "Ultrapassou a Data Meta!", "Ultrapassou a Data Meta!"},
        {"hoje", false, true, QDate(2026, 3, 10), QDate(2026, 2, 1), 100, "Data Meta Vence Hoje!", "Data Meta Vence Hoje!"},
        // 10 calendar days left of a span of 40: three quarters have passed.
        {"10 de 40", false, true, QDate(2026, 3, 20), QDate(2026, 2, 8), 75, "75 %", ""},
        // 11 days left of 40: the share is 72.5, truncated for the bar and rounded for the hint.
        {"11 de 40", false, true, QDate(2026, 3, 21), QDate(2026, 2, 9), 72, "73 %", ""},
        // First meeting on the target date: no span, an empty bar rather than a division by zero.
        {"S = 0", false, true, QDate(2026, 3, 21), QDate(2026, 3, 21), 0, "", ""},
    };
    for (const auto& c : casos) {
        const EstadoLinhaTempo e = CalculaLinhaTempo(c.finalizado, c.temEncontros, agora, c.meta, c.primeiro);
        EXPECT_EQ(e.Posicao, c.posicao) << c.caso;
        EXPECT_EQ(e.Dica, QString::fromUtf8(c.dica)) << c.caso;
        EXPECT_EQ(e.Rotulo, QString::fromUtf8(c.rotulo)) << c.caso;
    }
    // The position is the share truncated, the hint the share rounded.
    const EstadoLinhaTempo terco = LinhaTempoPorDias(1, 3);
    EXPECT_EQ(terco.Posicao, 66);
    EXPECT_EQ(terco.Dica, QStringLiteral("67 %"));
    // A first meeting after the target date gives a share above 100: the bar stops full.
    EXPECT_EQ(LinhaTempoPorDias(5, -2).Posicao, 100);
    EXPECT_EQ(LinhaTempoPorDias(5, -2).Dica, QStringLiteral("350 %"));
}

// Deadlines are counted in calendar days, the date of now against the target date: the hour
// of the day never moves a target of tomorrow to "today", nor one of yesterday to "today",
// also across a month's and a year's end.
TEST(RegrasDesenvolvimento, DeadlinesCountCalendarDaysAtAnyHour)
{
    const QDate hojes[] = {QDate(2026, 3, 10), QDate(2026, 2, 28), QDate(2026, 3, 1), QDate(2026, 12, 31)};
    const QTime horas[] = {QTime(0, 0), QTime(0, 1), QTime(9, 0), QTime(14, 30), QTime(23, 59, 59, 999)};
    const struct {
        const char* caso;
        int dias; // the target date, from today
        const char* situacao;
        int posicao;
        const char* dica;
        const char* rotulo;
    } casos[] = {
        {"ontem", -1, "Venceu a 1 Dia(s)", 100, "Ultrapassou a Data Meta!", "Ultrapassou a Data Meta!"},
        {"hoje", 0, "Vence Hoje", 100, "Data Meta Vence Hoje!", "Data Meta Vence Hoje!"},
        // The first meeting 4 days before the target: 1 day left, three quarters passed.
        {"amanhã", 1, "Irá vencer em 1 Dia(s)", 75, "75 %", ""},
        {"há uma semana", -7, "Venceu a 7 Dia(s)", 100, "Ultrapassou a Data Meta!", "Ultrapassou a Data Meta!"},
    };
    for (const QDate& hoje : hojes) {
        for (const QTime& hora : horas) {
            const QDateTime agora(hoje, hora);
            for (const auto& c : casos) {
                const QDate meta = hoje.addDays(c.dias);
                const std::string onde = std::string(c.caso) + " " + agora.toString(Qt::ISODateWithMs).toStdString();
                EXPECT_EQ(SituacaoPacote(false, agora, meta), QString::fromUtf8(c.situacao)) << onde;
                const EstadoLinhaTempo e = CalculaLinhaTempo(false, true, agora, meta, meta.addDays(-4));
                EXPECT_EQ(e.Posicao, c.posicao) << onde;
                EXPECT_EQ(e.Dica, QString::fromUtf8(c.dica)) << onde;
                EXPECT_EQ(e.Rotulo, QString::fromUtf8(c.rotulo)) << onde;
            }
        }
    }
    // The span from the first meeting counts calendar days too: 31/03 to 02/04 is 2 days,
    // today 01/04 at any hour leaves 1, half the span.
    EXPECT_EQ(CalculaLinhaTempo(false, true, QDateTime(QDate(2026, 4, 1), QTime(23, 0)), QDate(2026, 4, 2), QDate(2026, 3, 31)).Posicao, 50);
}

TEST(RegrasDesenvolvimento, DaysLeftColourDurationAndCumulativeSteps)
{
    EXPECT_EQ(CorDiasRestantes(6), CorPrazo::Verde);
    EXPECT_EQ(CorDiasRestantes(5), CorPrazo::Amarelo);
    EXPECT_EQ(CorDiasRestantes(3), CorPrazo::Amarelo);
    EXPECT_EQ(CorDiasRestantes(1), CorPrazo::Amarelo);
    EXPECT_EQ(CorDiasRestantes(0), CorPrazo::Vermelho);
    EXPECT_EQ(CorDiasRestantes(-4), CorPrazo::Vermelho);

    EXPECT_EQ(DuracaoEncontro(QTime(9, 0), QTime(10, 30)), QStringLiteral("01 H e 30 Min"));
    EXPECT_EQ(DuracaoEncontro(QTime(9, 0, 10), QTime(21, 5, 0)), QStringLiteral("12 H e 04 Min"));
    EXPECT_EQ(DuracaoEncontro(QTime(23, 30), QTime(0, 15)), QStringLiteral("00 H e 45 Min"));
    EXPECT_EQ(DuracaoEncontro(QTime(9, 0), QVariant(QMetaType(QMetaType::QTime))), QString());

    EXPECT_EQ(PassosAcumulados({10, 25, 5}), (QList<int>{10, 35, 40}));
    EXPECT_TRUE(PassosAcumulados({}).isEmpty());
}

TEST_F(DesenvolvimentoTest, DeletingAPackageTakesItsParticipantsAndIndicatorsNeverWithMeetings)
{
    const int p = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    criaParticipante(p, pessoas.ana, empresa);
    criaIndicador(p, QStringLiteral("Meta batida"), false);
    const int comEncontro = criaPacote(empresa, QStringLiteral("Com encontro"), usuario, QDate(2026, 6, 1));
    criaEncontro(comEncontro, {});
    const int daGemea = criaPacote(gemea, QStringLiteral("Da gêmea"), usuarioGemea, QDate(2026, 6, 1));

    try {
        ExcluiPacote(db(), empresa, comEncontro);
        ADD_FAILURE() << "a package with meetings was deleted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impossível excluir, poís existem encontros vínculados a esse desenvolvimento."));
    }
    EXPECT_THROW(ExcluiPacote(db(), empresa, daGemea), platform::Error);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontro")), 3);

    ExcluiPacote(db(), empresa, p);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontro where GestaoEncontroID = :p"), {{"p", p}}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroColaborador where GestaoEncontroID = :p"), {{"p", p}}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroIndicador where GestaoEncontroID = :p"), {{"p", p}}), 0);
}

TEST_F(DesenvolvimentoTest, ParticipantsAreEmployedPeopleOfTheCompanyOnce)
{
    const int p = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    // Ana and Bruno are employed; Carla dismissed, Eva a candidate, Fábio rejected, and the
    // twin's Ana of another company: none of them may join.
    EXPECT_EQ(AdicionaParticipantes(db(), empresa, p,
                                    {pessoas.ana, pessoas.bruno, pessoas.carla, pessoas.eva, pessoas.fabio, pessoasGemea.ana}),
              2);
    EXPECT_EQ(AdicionaParticipantes(db(), empresa, p, {pessoas.ana}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroColaborador where GestaoEncontroID = :p and EmpresaID = :e"),
                    {{"p", p}, {"e", empresa}}),
              2);
    EXPECT_EQ(RemoveParticipantes(db(), empresa, p, {pessoas.bruno}), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroColaborador where GestaoEncontroID = :p"), {{"p", p}}), 1);

    const int daGemea = criaPacote(gemea, QStringLiteral("Da gêmea"), usuarioGemea, QDate(2026, 6, 1));
    EXPECT_THROW(AdicionaParticipantes(db(), empresa, daGemea, {pessoas.ana}), platform::Error);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GestaoEncontroColaborador where GestaoEncontroID = :p"), {{"p", daGemea}}), 0);
}

TEST_F(DesenvolvimentoTest, OpenTasksAreCarriedOverInOrder)
{
    const int p = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 1));
    const int primeiro = criaEncontro(p, {.num = 1});
    const int segundo = criaEncontro(p, {.num = 2});
    criaTarefa(primeiro, QStringLiteral("A"), true);
    criaTarefa(primeiro, QStringLiteral("B"), false);
    criaTarefa(primeiro, QStringLiteral("C"), false);
    criaTarefa(segundo, QStringLiteral("Z"), false);

    EXPECT_EQ(TransfereTarefasNaoConcluidas(db(), empresa, primeiro, segundo), 2);
    const auto tarefas = [this](int encontro) {
        QStringList t;
        for (const QSqlRecord& r : db().records(QStringLiteral("select Tarefa, Feita from GestaoEncontroEncontroTarefa "
                                                               "where GestaoEncontroEncontroID = :e order by GestaoEncontroEncontroTarefaID"),
                                                {{"e", encontro}}))
            t << r.value(0).toString() + QString::number(r.value(1).toInt());
        return t;
    };
    EXPECT_EQ(tarefas(primeiro), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(tarefas(segundo), (QStringList{QStringLiteral("Z0"), QStringLiteral("B0"), QStringLiteral("C0")}));

    // Meetings of different packages, or of another company, carry nothing.
    const int outro = criaPacote(empresa, QStringLiteral("Outro"), usuario, QDate(2026, 6, 1));
    const int alheio = criaEncontro(outro, {.num = 1});
    criaTarefa(alheio, QStringLiteral("D"), false);
    EXPECT_THROW(TransfereTarefasNaoConcluidas(db(), empresa, alheio, segundo), platform::Error);
    EXPECT_THROW(TransfereTarefasNaoConcluidas(db(), gemea, primeiro, segundo), platform::Error);
    EXPECT_EQ(tarefas(alheio), QStringList{QStringLiteral("D0")});
}
