// The rules of trainings without a screen: the validity text, the totals of the dates, the
// date generator, participants and their course records, the conclusion and the deletion,
// each limited to its company and all-or-nothing.
#include "Treinamentos.h"

#include "core/Utils.h"
#include "jobs/treinamento/uTreinamentos.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

using namespace treinamento;

namespace {

// Fixture for the rules that run without a form. The functions under test receive the connection
// from base, the company and the training, and report by a count or an exception. The tests then
// read the tables through db to see what was really written, above all after a refusal or a forced
// failure.
class RegrasTreinamento : public kvtest::TreinamentoTest {
protected:
    platform::db::Database& base() { return m_dm->sqlConnMSSQL(); }

    // Gives one text per date, such as "16/03 07:00-12:00", in date order. Keeping five characters
    // of each time drops the seconds. The order is by day alone, so a test should keep to one date
    // per day for a stable result.
    QStringList datas(int treinamento)
    {
        QStringList out;
        for (const QSqlRecord& r : db().records(QStringLiteral("select Data, Inicio, Termino from TreinamentoData where TreinamentoID = :t "
                                                               "order by Data"),
                                                {{"t", treinamento}}))
            out << platform::db::Database::toDate(r.value(0)).toString(QStringLiteral("dd/MM")) + QStringLiteral(" ")
                    + r.value(1).toString().left(5) + QStringLiteral("-") + r.value(2).toString().left(5);
        return out;
    }
};

// Null, zero and negative validities all read as no validity, and so does a good number when the
// last argument is false, as with 5 and "D". An unknown unit does not fail: 3 with "X" gives the
// bare "3".
TEST(TextoValidade, UnidadesEAusencia)
{
    const struct {
        QVariant validade;
        const char* tipo;
        bool salvo;
        const char* esperado;
    } casos[] = {
        {QVariant(), "M", true, "Sem validade"},
        {0, "D", true, "Sem validade"},
        {-3, "D", true, "Sem validade"},
        {15, "D", true, "15 Dias"},
        {6, "M", true, "6 Meses"},
        {2, "A", true, "2 Anos"},
        {3, "X", true, "3"},
        {5, "D", false, "Sem validade"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(TextoValidade(c.validade, QString::fromLatin1(c.tipo), c.salvo), QString::fromUtf8(c.esperado));
    }
}

// Hours and minutes are summed separately day by day, and the workload takes whole hours from
// both. Intervals are totalled on their own and never subtracted: 7:00-12:00 and 13:00-17:30 give
// 9 hours and 30 minutes with a workload of 9, although the intervals add up to 45 minutes.
TEST(TotaisDatas, VaosCargaEIntervalos)
{
    const auto t = [](int h, int m, int s = 0) { return QTime(h, m, s); };
    const struct {
        const char* caso;
        QList<HorarioDia> dias;
        int horas, minutos, carga;
        const char* duracao;
        const char* intervalo;
    } casos[] = {
        {"sem datas", {}, 0, 0, 0, "0 Minuto", "0 Minuto"},
        {"manhã e tarde", {{t(7, 0), t(12, 0), t(0, 30)}, {t(13, 0), t(17, 30), t(0, 15)}}, 9, 30, 9, "9 Horas e 30 Minutos", "45 Minutos"},
        {"minutos somam horas",
         {{t(8, 0), t(9, 40), {}}, {t(8, 0), t(9, 40), {}}, {t(8, 0), t(9, 40), {}}},
         3,
         120,
         5,
         "5 Horas e 0 Minuto",
         "0 Minuto"},
        {"intervalo maior que o vão", {{t(8, 0), t(9, 0), t(2, 0)}}, 1, 0, 1, "1 Hora e 0 Minuto", "2 Horas e 0 Minuto"},
        {"segundos caem", {{t(8, 0, 30), t(9, 0), {}}}, 0, 59, 0, "59 Minutos", "0 Minuto"},
        {"fim antes do início", {{t(10, 0), t(9, 0), {}}}, 0, 0, 0, "0 Minuto", "0 Minuto"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TotaisDatas r = CalculaTotaisDatas(c.dias);
        EXPECT_EQ(r.Dias, c.dias.size());
        EXPECT_EQ(r.Horas, c.horas);
        EXPECT_EQ(r.Minutos, c.minutos);
        EXPECT_EQ(r.CargaHoraria, c.carga);
        EXPECT_EQ(RetornaHorasPorExtenso(r.Horas, r.Minutos, 0), QString::fromUtf8(c.duracao));
        EXPECT_EQ(RetornaHorasPorExtenso(r.HorasIntervalo, r.MinutosIntervalo, 0), QString::fromUtf8(c.intervalo));
    }
}

// The count returned is of dates written, not of days matched, so days skipped for already having
// a date can be told from it.
TEST_F(RegrasTreinamento, GeradorSoNosDiasMarcadosSemTocarNosExistentes)
{
    const int t = criaTreinamento(empresa, QStringLiteral("NR-35"));
    GeradorDatas g;
    g.DiasSemana = {Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday, Qt::Friday};
    g.HoraInicio = QTime(7, 0);
    g.HoraTermino = QTime(12, 0);
    g.Intervalo = QTime(0, 30);

    // A Saturday and a Sunday with weekdays ticked: nothing.
    g.Inicio = QDate(2026, 3, 14);
    g.Fim = QDate(2026, 3, 15);
    EXPECT_EQ(GeraDatasTreinamento(base(), empresa, t, g), 0);
    EXPECT_TRUE(datas(t).isEmpty());

    // A week whose Wednesday already has a date keeps that date as it is.
    criaData(t, QDate(2026, 3, 18), QTime(14, 0), QTime(16, 0));
    g.Inicio = QDate(2026, 3, 16);
    g.Fim = QDate(2026, 3, 22);
    // Monday 16 to Sunday 22 holds five ticked weekdays, and the Wednesday is taken, which leaves
    // four. The date already there keeps its 14:00-16:00 instead of getting the generator's times.
    EXPECT_EQ(GeraDatasTreinamento(base(), empresa, t, g), 4);
    EXPECT_EQ(datas(t), QStringList({"16/03 07:00-12:00", "17/03 07:00-12:00", "18/03 14:00-16:00", "19/03 07:00-12:00",
                                     "20/03 07:00-12:00"}));
    // Running the same range again writes nothing, so a repeated command creates no duplicates.
    EXPECT_EQ(GeraDatasTreinamento(base(), empresa, t, g), 0);
    EXPECT_EQ(datas(t).size(), 5);

    // A start equal to the end is written as typed; the grid is where it is refused.
    g.DiasSemana = {Qt::Saturday};
    g.HoraTermino = QTime(7, 0);
    EXPECT_EQ(GeraDatasTreinamento(base(), empresa, t, g), 1);
    EXPECT_TRUE(datas(t).contains(QStringLiteral("21/03 07:00-07:00")));
}

TEST_F(RegrasTreinamento, GeradorTudoOuNadaEDaEmpresa)
{
    const int t = criaTreinamento(empresa, QStringLiteral("NR-10"));
    GeradorDatas g{QDate(2026, 3, 16), QDate(2026, 3, 20), {1, 2, 3, 4, 5}, QTime(8, 0), QTime(10, 0), QTime(0, 0)};
    // The fourth day of the range is made to fail. The three days before it must vanish as well,
    // which the empty list below confirms.
    falhaAoGravar(QStringLiteral("TreinamentoData"), QStringLiteral("INSERT"), QStringLiteral("NEW.Data = '2026-03-19'"));
    EXPECT_THROW(GeraDatasTreinamento(base(), empresa, t, g), platform::db::DbError);
    EXPECT_TRUE(datas(t).isEmpty());

    const int daGemea = criaTreinamento(gemea, QStringLiteral("Da gêmea"));
    EXPECT_THROW(GeraDatasTreinamento(base(), empresa, daGemea, g), platform::Error);
    const int fechado = criaTreinamento(empresa, QStringLiteral("Fechado"), semNumero(), QStringLiteral("M"), true);
    // The message itself is checked here, which EXPECT_THROW cannot do. The explicit failure after
    // the call catches the case where nothing is thrown.
    try {
        GeraDatasTreinamento(base(), empresa, fechado, g);
        ADD_FAILURE() << "um treinamento concluído aceitou datas";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impossível editar um treinamento concluído."));
    }
    EXPECT_TRUE(datas(daGemea).isEmpty());
    EXPECT_TRUE(datas(fechado).isEmpty());
}

// The six people include one already enrolled, so a full run adds five. Each refusal before that
// must leave the count at 1, the value set by the first enrolment.
TEST_F(RegrasTreinamento, VariosParticipantesNumaTransacaoSoTodosOuNenhum)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Brigada"));
    QList<qint64> pessoas;
    for (int i = 0; i < 6; ++i)
        pessoas << criaPessoa(empresa, QStringLiteral("Pessoa %1").arg(i));
    InsereParticipante(base(), empresa, t, pessoas[1]);   // already enrolled: left as he is

    // A failure at the fifth person enrols none of the others.
    falhaAoGravar(QStringLiteral("TreinamentoColaborador"), QStringLiteral("INSERT"),
                  QStringLiteral("NEW.ColaboradorID = %1").arg(pessoas[4]));
    EXPECT_THROW(InsereParticipantes(base(), empresa, t, pessoas), platform::db::DbError);
    EXPECT_EQ(participantes(t), 1);
    // Besides undoing the rows, the failure must close its transaction. One left open would
    // swallow the work of the calls that follow on the same connection.
    EXPECT_EQ(base().transactionDepth(), 0);
    // The forced failure is lifted here, otherwise the complete batch further down would stop at
    // the same person.
    kvtest::RemoveFalhaAoGravar(db(), QStringLiteral("TreinamentoColaborador"));

    // A person of the twin company refuses the batch, saying so.
    const int daGemea = criaPessoa(gemea, QStringLiteral("Gêmea"));
    try {
        // A valid person comes first and the outsider second, so the unchanged count shows that
        // the valid one was not enrolled alone.
        InsereParticipantes(base(), empresa, t, QList<qint64>{pessoas[0], daGemea});
        ADD_FAILURE() << "a person of the twin company was enrolled";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O colaborador não foi encontrado."));
    }
    EXPECT_EQ(participantes(t), 1);

    EXPECT_EQ(InsereParticipantes(base(), empresa, t, pessoas), 5);
    EXPECT_EQ(participantes(t), 6);
    EXPECT_EQ(InsereParticipantes(base(), empresa, t, pessoas), 0);
    EXPECT_EQ(participantes(t), 6);

    const int fechado = criaTreinamento(empresa, QStringLiteral("Fechado"), semNumero(), QStringLiteral("M"), true);
    EXPECT_THROW(InsereParticipantes(base(), empresa, fechado, pessoas), platform::Error);
    EXPECT_EQ(participantes(fechado), 0);
}

// Enrolling answers true for a new participant and false for one already there, while a person of
// another company is an error and not a mere false. Removal also deletes that person's course
// records, but only those of the same training and only if it has a validity.
TEST_F(RegrasTreinamento, ParticipantesDaEmpresaUmaVezCadaERemocaoDosCursos)
{
    const int comValidade = criaTreinamento(empresa, QStringLiteral("Empilhadeira"), 12, QStringLiteral("M"));
    const int outro = criaTreinamento(empresa, QStringLiteral("Primeiros Socorros"), 1, QStringLiteral("A"));
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int bia = criaPessoa(empresa, QStringLiteral("Bia"));
    const int daGemea = criaPessoa(gemea, QStringLiteral("Gêmea"));

    EXPECT_TRUE(InsereParticipante(base(), empresa, comValidade, ana));
    EXPECT_FALSE(InsereParticipante(base(), empresa, comValidade, ana));
    EXPECT_TRUE(InsereParticipante(base(), empresa, comValidade, bia));
    EXPECT_THROW(InsereParticipante(base(), empresa, comValidade, daGemea), platform::Error);
    EXPECT_EQ(participantes(comValidade), 2);

    curso(comValidade, ana, QDate(2026, 1, 5));
    curso(comValidade, bia, QDate(2026, 1, 6));
    curso(outro, ana, QDate(2026, 1, 7));
    EXPECT_EQ(RemoveParticipante(base(), empresa, comValidade, ana), 1);
    EXPECT_EQ(participantes(comValidade), 1);
    // Bia's record remains in this training, and Ana's record of the other training is not touched
    // either.
    EXPECT_EQ(cursos(comValidade), 1);
    EXPECT_EQ(cursos(outro), 1);

    // Ana is enrolled again but gets no new course record. The 2 returned below therefore counts
    // participants: only Bia's course record was left to delete.
    InsereParticipante(base(), empresa, comValidade, ana);
    EXPECT_EQ(RemoveTodosParticipantes(base(), empresa, comValidade), 2);
    EXPECT_EQ(cursos(comValidade), 0);
    EXPECT_EQ(cursos(outro), 1);

    // Without a validity the course records stay with the people.
    const int semValidade = criaTreinamento(empresa, QStringLiteral("Integração"));
    InsereParticipante(base(), empresa, semValidade, ana);
    curso(semValidade, ana, {});
    RemoveParticipante(base(), empresa, semValidade, ana);
    EXPECT_EQ(cursos(semValidade), 1);

    // A twin company's training is not ours to change.
    const int treinamentoGemea = criaTreinamento(gemea, QStringLiteral("Da gêmea"), 6);
    // The participant is placed directly by the fixture, because the rule under test is the
    // company check on removal, which must leave this enrolment standing.
    participante(treinamentoGemea, daGemea);
    EXPECT_THROW(RemoveTodosParticipantes(base(), empresa, treinamentoGemea), platform::Error);
    EXPECT_EQ(participantes(treinamentoGemea), 1);
}

TEST_F(RegrasTreinamento, CursosDosParticipantesUmaVezSoSemDataNaoGrava)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Brigada de Incêndio"), 1, QStringLiteral("A"));
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int bia = criaPessoa(empresa, QStringLiteral("Bia"));
    participante(t, ana);
    participante(t, bia);
    const QList<RenovacaoParticipante> lista = {{ana, QDate(2026, 2, 1)}, {bia, QDate(2026, 2, 2)}};
    EXPECT_EQ(GravaCursosParticipantes(base(), empresa, t, lista), 2);
    // The same list a second time writes nothing, since people already recorded for this training
    // are skipped.
    EXPECT_EQ(GravaCursosParticipantes(base(), empresa, t, lista), 0);
    EXPECT_EQ(cursos(t), 2);
    const QSqlRecord r = db().records(QStringLiteral("select Situacao, Titulo, DataRenovacao, AtualizadoEm from ColaboradorCursos "
                                                     "where TreinamentoID = :t and ColaboradorID = :c"),
                                      {{"t", t}, {"c", bia}})
                             .first();
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("Concluído"));
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("Brigada de Incêndio"));
    EXPECT_EQ(platform::db::Database::toDate(r.value(2)), QDate(2026, 2, 2));
    // The time of update comes from the pinned clock and not from the real time of the run, so it
    // can be compared exactly.
    EXPECT_EQ(platform::db::Database::toDateTime(r.value(3)), pinnedNow());

    // A participant not recorded without a date writes nobody.
    const int caio = criaPessoa(empresa, QStringLiteral("Caio"));
    const int duda = criaPessoa(empresa, QStringLiteral("Duda"));
    participante(t, caio);
    participante(t, duda);
    // Caio has a good date and Duda has none. The error must come without leaving Caio's record
    // behind, so the count stays at the two written earlier.
    EXPECT_THROW(GravaCursosParticipantes(base(), empresa, t, {{caio, QDate(2026, 2, 3)}, {duda, QDate()}}), platform::Error);
    EXPECT_EQ(cursos(t), 2);

    // A training without validity records nothing here.
    const int semValidade = criaTreinamento(empresa, QStringLiteral("Integração"));
    participante(semValidade, ana);
    EXPECT_EQ(GravaCursosParticipantes(base(), empresa, semValidade, {{ana, QDate(2026, 2, 1)}}), 0);
    EXPECT_EQ(cursos(semValidade), 0);
}

TEST_F(RegrasTreinamento, ConclusaoGravaCursosComACargaUmaVezEmUmaTransacao)
{
    // The first nine of 300 characters are replaced by the nine letters of "Liderança", so the
    // title stays 300 long and must be cut when copied into the course record.
    const int t = criaTreinamento(empresa, QString(300, QLatin1Char('x')).replace(0, 9, QStringLiteral("Liderança")), semNumero(),
                                  QStringLiteral("M"), false, QStringLiteral("LID-01"));
    criaData(t, QDate(2026, 3, 16), QTime(7, 0), QTime(12, 0));
    criaData(t, QDate(2026, 3, 17), QTime(13, 0), QTime(17, 30));
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int bia = criaPessoa(empresa, QStringLiteral("Bia"));
    participante(t, ana);
    participante(t, bia);
    curso(t, bia, {}); // already recorded: not written again

    // Only Ana is written, as Bia already has a record, and the answer counts the new ones.
    EXPECT_EQ(ConcluiTreinamento(base(), empresa, t, true), 1);
    EXPECT_TRUE(concluido(t));
    const QSqlRecord r = db().records(QStringLiteral("select CargaHoraria, Situacao, Titulo from ColaboradorCursos "
                                                     "where TreinamentoID = :t and ColaboradorID = :c"),
                                      {{"t", t}, {"c", ana}})
                             .first();
    // The dates last 5 hours and 4 hours 30, in total 9 hours 30. The record stores the whole
    // hours, 9.
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 9.0);
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("Concluído"));
    // The limit of 150 applies to the complete text, with the code and the dash in front, so the
    // prefix survives and the end of the title is lost.
    EXPECT_EQ(r.value(2).toString().size(), 150);
    EXPECT_TRUE(r.value(2).toString().startsWith(QStringLiteral("LID-01 - Liderança")));
    EXPECT_EQ(cursos(t), 2);
    // Concluding twice is an error and not a silent zero, and it adds no records.
    EXPECT_THROW(ConcluiTreinamento(base(), empresa, t, true), platform::Error);
    EXPECT_EQ(cursos(t), 2);
}

// The last argument decides whether course records are written for the participants. With false
// the training is still marked as concluded, only without records.
TEST_F(RegrasTreinamento, ConclusaoSemVinculoFalhaEValidade)
{
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int semVinculo = criaTreinamento(empresa, QStringLiteral("Sem vínculo"));
    participante(semVinculo, ana);
    EXPECT_EQ(ConcluiTreinamento(base(), empresa, semVinculo, false), 0);
    EXPECT_TRUE(concluido(semVinculo));
    EXPECT_EQ(cursos(semVinculo), 0);

    const int comValidade = criaTreinamento(empresa, QStringLiteral("Com validade"), 2, QStringLiteral("A"));
    // A training with a validity refuses to write its course records at conclusion, and it stays
    // open. Its records come from GravaCursosParticipantes, where each person has a renewal date.
    EXPECT_THROW(ConcluiTreinamento(base(), empresa, comValidade, true), platform::Error);
    EXPECT_FALSE(concluido(comValidade));
    const int daGemea = criaTreinamento(gemea, QStringLiteral("Da gêmea"));
    EXPECT_THROW(ConcluiTreinamento(base(), empresa, daGemea, false), platform::Error);
    EXPECT_FALSE(concluido(daGemea));

    // A failure while marking the training leaves no course record and the training open.
    const int falha = criaTreinamento(empresa, QStringLiteral("Falha"));
    participante(falha, ana);
    // No condition is given, so the failure hits the update that marks the training. Whatever was
    // written for Ana must be undone with it, leaving zero records.
    falhaAoGravar(QStringLiteral("Treinamento"), QStringLiteral("UPDATE"));
    EXPECT_THROW(ConcluiTreinamento(base(), empresa, falha, true), platform::db::DbError);
    EXPECT_EQ(cursos(falha), 0);
    EXPECT_FALSE(concluido(falha));
}

// Deleting the training takes its dates, participants, classes and notices along, but a person's
// course record survives with its link to the training set to null. This differs from removing a
// participant, which deletes the record when the training has a validity.
TEST_F(RegrasTreinamento, ExclusaoLevaOsDetalhesGuardaOsCursosERecusaArquivos)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Excluível"), 6);
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    criaData(t, QDate(2026, 3, 16), QTime(8, 0), QTime(9, 0));
    participante(t, ana);
    curso(t, ana, QDate(2026, 1, 1));
    const int turma = int(db().insertReturningId(QStringLiteral("TreinamentoTurma"), QStringLiteral("TreinamentoTurmaID"),
                                                 {{"TreinamentoID", t}, {"Titulo", QStringLiteral("A")}, {"Concluido", 0}}));
    db().execute(QStringLiteral("insert into TreinamentoTurmaColaborador (TreinamentoTurmaID, ColaboradorID) values (:t, :c)"),
                 {{"t", turma}, {"c", ana}});
    const int aviso = int(db().insertReturningId(QStringLiteral("TreinamentoEmail"), QStringLiteral("TreinamentoEmailID"),
                                                 {{"TreinamentoID", t}, {"Data", QDate(2026, 4, 1)}, {"Assunto", QStringLiteral("A")},
                                                  {"Mensagem", QStringLiteral("M")}, {"Enviado", 0}}));
    db().execute(QStringLiteral("insert into TreinamentoEmailColaborador (TreinamentoEmailID, ColaboradorID) values (:t, :c)"),
                 {{"t", aviso}, {"c", ana}});

    const int comArquivo = criaTreinamento(empresa, QStringLiteral("Com arquivo"));
    arquivo(empresa, comArquivo);
    // A stored file blocks the deletion, and the file must still be there after the refusal.
    EXPECT_THROW(ExcluiTreinamento(base(), empresa, comArquivo), platform::Error);
    EXPECT_EQ(QuantidadeArquivos(base(), empresa, comArquivo), 1);
    const int daGemea = criaTreinamento(gemea, QStringLiteral("Da gêmea"));
    EXPECT_THROW(ExcluiTreinamento(base(), empresa, daGemea), platform::Error);

    ExcluiTreinamento(base(), empresa, t);
    for (const char* tabela : {"Treinamento", "TreinamentoData", "TreinamentoColaborador", "TreinamentoTurma", "TreinamentoEmail"})
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1 where TreinamentoID = :t").arg(QString::fromLatin1(tabela)), {{"t", t}}), 0)
            << tabela;
    // These tables have no training column, so the whole table is counted. That works because the
    // only rows in them were added above for this training.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TreinamentoTurmaColaborador")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TreinamentoEmailColaborador")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorCursos where ColaboradorID = :c and TreinamentoID is null"), {{"c", ana}}), 1);
    // The two left are the training with the file and the twin company's, the ones whose deletion
    // was refused.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Treinamento")), 2);
}

} // namespace
