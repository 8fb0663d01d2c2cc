// What the training form asks of uTreinamentos without a window: the checks of a training
// date, the participant and file counts of the list, and the people each picker offers
// (the company's only, never the twin's).
#include "Treinamentos.h"

#include "jobs/treinamento/uTreinamentos.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace treinamento;

namespace {

// Checks the rules behind the training screens by calling the routines and running their queries,
// with no form involved. The date validation is tested as a plain function over a table of cases,
// where the order of the refusals matters as much as their text: concluded training, missing day,
// missing start, missing end, then start not before end. The counts and the pickers need a
// database, so their tests use a fixture that seeds both companies. Its pessoas helper turns a
// picker's query into a sorted list of ids to compare.
TEST(ValidaDataTreinamento, OrdemDasRecusas)
{
    const QVariant dia = QDate(2026, 3, 10);
    // A null that still carries the time type, standing for a time left blank.
    const QVariant nada = QVariant(QMetaType(QMetaType::QTime));
    const auto h = [](int hh, int mm, int ss = 0) { return QVariant(QTime(hh, mm, ss)); };
    const QString concluido = QStringLiteral("Impossível editar um treinamento concluído.");
    const QString semData = QStringLiteral("Necessário informar a data do treinamento.");
    const QString semInicio = QStringLiteral("Necessário informar um horario de início para a data selecionada.");
    const QString semTermino = QStringLiteral("Necessário informar um horario de término para a data selecionada.");
    const QString invertido =
        QStringLiteral("Necessário informar um horario de início menor que o horario de término para a data selecionada.");
    // The concluded case has no day and no times either, yet it is the concluded message that must
    // come back, so that rule is tried first. Times are compared by hour and minute: 08:00 to
    // 08:01 passes, while 08:00:10 to 08:00:50 is refused as equal. A start of 00:00:30 is treated
    // like a missing one.
    const struct {
        const char* caso;
        bool concluido;
        QVariant data, inicio, termino;
        QString mensagem; // empty: accepted
        const char* campo;
    } casos[] = {
        {"válida", false, dia, h(8, 0), h(12, 0), {}, ""},
        {"um minuto basta", false, dia, h(8, 0), h(8, 1), {}, ""},
        {"concluído antes de tudo", true, QVariant(), nada, nada, concluido, ""},
        {"sem dia", false, QVariant(QMetaType(QMetaType::QDate)), h(8, 0), h(12, 0), semData, "Data"},
        {"início nulo", false, dia, nada, h(12, 0), semInicio, "Inicio"},
        {"início à meia-noite", false, dia, h(0, 0, 30), h(12, 0), semInicio, "Inicio"},
        {"término nulo", false, dia, h(8, 0), nada, semTermino, "Termino"},
        {"início depois do término", false, dia, h(13, 0), h(12, 0), invertido, "Termino"},
        {"iguais", false, dia, h(8, 0), h(8, 0), invertido, "Termino"},
        {"segundos não contam", false, dia, h(8, 0, 10), h(8, 0, 50), invertido, "Termino"},
        {"mesma hora, minutos decidem", false, dia, h(9, 30), h(9, 15), invertido, "Termino"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto r = ValidaDataTreinamento(c.concluido, c.data, c.inicio, c.termino);
        // An accepted case must return no refusal at all, so there is no message or field to
        // compare.
        if (c.mensagem.isEmpty()) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        // Stops the test here if there is no refusal, because the lines below dereference the
        // optional.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->Mensagem, c.mensagem);
        // The field tells which input is at fault. It is empty for a concluded training, where no
        // single input is to blame, and an inverted interval is put down to the end time.
        EXPECT_EQ(r->Campo, QString::fromLatin1(c.campo));
    }
}

class UnidadeTreinamento : public kvtest::TreinamentoTest {
protected:
    // Runs a picker's query and returns the ids in ascending order, so a test compares who is
    // offered and not the order of the query. Expected lists must be written in ascending order
    // too, which here is the order in which the people were created.
    QList<int> pessoas(const QString& sql, const platform::db::Params& p)
    {
        QList<int> out;
        for (const QSqlRecord& r : db().records(sql, p))
            out << r.value(QStringLiteral("ColaboradorID")).toInt();
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(UnidadeTreinamento, ContagensSoDaEmpresa)
{
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int bia = criaPessoa(empresa, QStringLiteral("Bia"));
    const int alheia = criaPessoa(gemea, QStringLiteral("Da Gêmea"));
    const int a = criaTreinamento(empresa, QStringLiteral("Segurança"));
    const int b = criaTreinamento(empresa, QStringLiteral("Primeiros socorros"));
    const int g = criaTreinamento(gemea, QStringLiteral("Da Gêmea"));
    // Training a gets three participant rows, but one belongs to a person of the twin, so the
    // count must be 2.
    participante(a, ana);
    participante(a, bia);
    participante(a, alheia); // a person of the twin never counts
    participante(b, bia);
    participante(g, alheia);
    arquivo(empresa, a);
    arquivo(empresa, a);
    arquivo(gemea, b); // a file of the twin never counts
    arquivo(gemea, g);

    const ContagensTreinamento c = ContaParticipantesEArquivos(db(), empresa);
    EXPECT_EQ(c.Participantes.value(a), 2);
    EXPECT_EQ(c.Participantes.value(b), 1);
    // The test is for a missing key, not a zero: value() would return 0 in both cases and could
    // not show that the twin's training stayed out.
    EXPECT_FALSE(c.Participantes.contains(g));
    EXPECT_EQ(c.Arquivos.value(a), 2);
    // The one file of training b was stored under the twin company, so b has no entry at all.
    EXPECT_FALSE(c.Arquivos.contains(b));
    EXPECT_FALSE(c.Arquivos.contains(g));
}

TEST_F(UnidadeTreinamento, DisponiveisDoTreinamentoEDaTurma)
{
    const int ana = criaPessoa(empresa, QStringLiteral("Ana"));
    const int bia = criaPessoa(empresa, QStringLiteral("Bia"));
    const int caio = criaPessoa(empresa, QStringLiteral("Caio"));
    const int demitido = criaPessoa(empresa, QStringLiteral("Demitido"));
    const int alheia = criaPessoa(gemea, QStringLiteral("Da Gêmea"));
    for (int p : {ana, bia, caio})
        periodo(empresa, p, QDate(2020, 1, 2));
    // Employment ended in 2024: this person separates the two pickers, being offered for the
    // training but not for the class.
    periodo(empresa, demitido, QDate(2020, 1, 2), QDate(2024, 5, 1));
    periodo(gemea, alheia, QDate(2020, 1, 2));
    const int t = criaTreinamento(empresa, QStringLiteral("Segurança"));
    participante(t, ana);
    const int vendas = equipe(empresa, QStringLiteral("Vendas"));
    membro(vendas, ana);
    membro(vendas, caio);
    // A person of the twin is put in the company's team on purpose: belonging to the team must not
    // be enough to be offered.
    membro(vendas, alheia);

    const platform::db::Params p{{"EmpresaID", empresa}, {"TreinamentoID", t}};
    // Everyone of the company who is not a participant (the list does not ask for a period).
    EXPECT_EQ(pessoas(SqlDisponiveisTreinamento(false), p), (QList<int>{bia, caio, demitido}));
    // A copy, so that the team is added without changing the parameters of the query above.
    platform::db::Params daEquipe = p;
    daEquipe.insert(QStringLiteral("EquipeID"), vendas);
    // Of the three team members Ana is already a participant and the third is the twin's, which
    // leaves Caio.
    EXPECT_EQ(pessoas(SqlDisponiveisTreinamento(true), daEquipe), (QList<int>{caio}));

    // A class offers the employed people of the company not yet in it.
    const int turma = int(db().insertReturningId(QStringLiteral("TreinamentoTurma"), QStringLiteral("TreinamentoTurmaID"),
                                                 {{"TreinamentoID", t}, {"Titulo", QStringLiteral("T1")},
                                                  {"DataCadastro", QDate(2026, 1, 5)}, {"Concluido", 0}}));
    db().execute(QStringLiteral("insert into TreinamentoTurmaColaborador (TreinamentoTurmaID, ColaboradorID) values (:t, :c)"),
                 {{"t", turma}, {"c", bia}});
    // Ana is offered although she already takes part in the training, because what counts here is
    // membership of the class. Bia is in the class and the dismissed person is no longer employed.
    EXPECT_EQ(pessoas(SqlDisponiveisTurma(), {{"EmpresaID", empresa}, {"TreinamentoTurmaID", turma}}), (QList<int>{ana, caio}));
}

} // namespace
