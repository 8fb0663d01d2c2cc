// The day counts the database keeps for the calendar month of a whole company (loan
// instalments, vacation departures and returns, exam expiries, trial periods and career-plan
// steps ending): they follow every write of
// the events and of what they depend on, and a month that takes them for its full days
// shows what the month read row by row shows.
#include "Calendario.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>

#include <functional>

namespace {

using kvtest::CalendarioTest;

// Gives the tests two independent views of one company's counts, both as sorted lists of text in
// the same form, such as "E 2026-04-10 = 2". Equal lists mean the kept table agrees with the
// events. A change to the text format of one method has to be made in the other too.
class ContagensCalendarioTest : public CalendarioTest {
protected:
    // "kind day = count" of the kept rows of a company (rows left at 0 left out).
    QStringList guardadas(int empresa)
    {
        QStringList r;
        // The row-by-row side builds its counts by adding up events, so it can never hold a day at
        // zero; a kept row that has dropped to 0 must be skipped for the lists to match. A
        // negative count still passes this filter and so makes the comparison fail.
        QSqlQuery q = db().query(QStringLiteral("select Tipo, Data, Qtd from CalendarioDia where EmpresaID = :e and Qtd <> 0"),
                                 {{"e", empresa}});
        while (q.next())
            r << QStringLiteral("%1 %2 = %3").arg(q.value(0).toString(), platform::db::Database::toDate(q.value(1)).toString(Qt::ISODate))
                     .arg(q.value(2).toInt());
        // The query sets no order, so the finished lines are sorted here and in lidas; only
        // content can then make the two lists differ.
        r.sort();
        return r;
    }

    // The same counts from the calendar's own reading, row by row, of the whole company.
    QStringList lidas(int empresa)
    {
        // These letters have to be the ones stored in CalendarioDia.Tipo, since guardadas prints
        // that column as it stands. The map also decides which kinds are asked for below, so a
        // newly counted kind must be added here or its kept rows will have no counterpart.
        static const QHash<TipoEvento, QString> letras = {{TipoEvento::Emprestimo, QStringLiteral("E")},
                                                          {TipoEvento::FeriasSaida, QStringLiteral("S")},
                                                          {TipoEvento::FeriasRetorno, QStringLiteral("R")},
                                                          {TipoEvento::Exame, QStringLiteral("X")},
                                                          {TipoEvento::PeriodoExp, QStringLiteral("P")},
                                                          {TipoEvento::PlanoCarreira, QStringLiteral("C")}};
        FiltroEventos f;
        f.EmpresaID = empresa;
        // guardadas has no date limit, so this range must be wide enough to hold every event the
        // test creates. One dated after 2035, say, would appear on the kept side only and look
        // like a wrong count.
        f.Inicio = QDate(2010, 1, 1);
        f.Fim = QDate(2035, 12, 31);
        for (auto it = letras.cbegin(); it != letras.cend(); ++it)
            f.Tipos.insert(it.key());
        QMap<QString, int> contagem;
        // Neither a people list nor a per-day limit is set on the filter, and no totals are
        // requested, so each event comes back on its own and adds one to its kind and day. The map
        // starts a new key at 0.
        for (const EventoCalendario& e : CarregaEventos(db(), f))
            ++contagem[letras.value(e.Tipo) + QLatin1Char(' ') + e.Data.toString(Qt::ISODate)];
        QStringList r;
        for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
            r << QStringLiteral("%1 = %2").arg(it.key()).arg(it.value());
        r.sort();
        return r;
    }

    // A select min(...) that finds no row gives null, which toInt turns into 0, and an update on
    // id 0 would then touch nothing. Steps using this therefore rely on the earlier ones having
    // left a row to find.
    int id(const QString& sql, const platform::db::Params& p = {}) { return db().scalar(sql, p).toInt(); }
};

// Each write, in turn, on a company with busy days: after each the kept counts of both
// companies equal the calendar's reading (SQLite, the database that keeps them).
TEST_F(ContagensCalendarioTest, ContagensGuardadasSeguemCadaMudancaDosEventosEDoQueElesDependem)
{
    if (db().backend() != platform::db::Backend::SQLite)
        GTEST_SKIP() << "the day counts are kept on SQLite only";
    diasCheios();
    // The validities are chosen so that expiries pile up on one day: 365 days after 2025-03-12 is
    // 2026-03-12, and so is 180 days after 2025-09-13. Changing one type or one exam then has to
    // alter a count above 1 without clearing it.
    const int aso = tipoExame(empresa, QStringLiteral("ASO Periódico"), 365);
    const int audio = tipoExame(empresa, QStringLiteral("Audiometria"), 180);
    const int asoGemeo = tipoExame(gemea, QStringLiteral("ASO Gêmeo"), 365);
    for (int p : {pessoas.ana, pessoas.bruno, pessoas.carla})
        exame(aso, p, QDate(2025, 3, 12));
    exame(audio, pessoas.ana, QDate(2025, 9, 13));
    exame(asoGemeo, pessoasGemea.ana, QDate(2025, 3, 12));
    ferias(pessoas.bruno, QDate(2026, 4, 1), QDate(2026, 4, 21));
    const int loanAna = emprestimo(empresa, pessoas.ana, QStringLiteral("Empréstimo Ana"));
    // Due dates fall on the 10th of April, May and June 2026. The twin's instalment below shares
    // 10 April, so a count booked to the wrong company shows up in both lists.
    for (int m = 1; m <= 3; ++m)
        parcela(loanAna, QDate(2026, 3 + m, 10), QStringLiteral("100"));
    const int loanGemeo = emprestimo(gemea, pessoasGemea.ana, QStringLiteral("Empréstimo Gêmeo"));
    parcela(loanGemeo, QDate(2026, 4, 10), QStringLiteral("100"));

    // Trial periods and career-plan steps (an admission on the 31st ends its step on the
    // month's last day).
    experiencia(pessoas.ana, QDate(2026, 2, 1), QDate(2026, 3, 12));
    experiencia(pessoas.ana, QDate(2026, 3, 13), QDate(2026, 4, 30));
    experiencia(pessoas.bruno, QDate(2026, 2, 1), QDate(2026, 3, 12));
    experiencia(pessoasGemea.ana, QDate(2026, 2, 1), QDate(2026, 3, 12));
    // Six months from 31 August 2025 would be 31 February, so the step ends on 28 February 2026.
    // The kept count has to shorten the month the same way as the calendar's reading.
    admissao(pessoas.ana, QDate(2025, 8, 31));
    etapa(pessoas.ana, titulo, 6);
    etapa(pessoas.bruno, titulo, 60);
    // For the twin's person the step is written before the admission, the reverse of the order
    // used for Ana, so the count has to come out right whichever of the two arrives last.
    etapa(pessoasGemea.ana, tituloGemea, 6);
    admissao(pessoasGemea.ana, QDate(2025, 8, 31));
    // Read now, while Ana still has the step just given to her; later steps change that same row,
    // hand it to Bruno and move it to another title.
    const int etapaAna = id(QStringLiteral("select TituloPlanoCarreiraID from Colaborador where ColaboradorID = :c"), {{"c", pessoas.ana}});
    const int outroTitulo = criaTitulo(empresa, QStringLiteral("Coordenador"));

    // These three queries run inside the steps, not here, so each picks the lowest id left at that
    // moment. Once Ana's first instalment has gone to the twin's loan, the same text finds her
    // second one.
    const QString umaParcela = QStringLiteral("select min(EmprestimoParcelaID) from EmprestimoParcela where EmprestimoID = :e");
    const QString periodoDe = QStringLiteral("select min(ColaboradorFeriasID) from ColaboradorFerias where ColaboradorID = :c");
    const QString exameDe = QStringLiteral("select min(MedicinaOcupacionalExamID) from MedicinaOcupacionalExam where ColaboradorID = :c");
    struct Passo {
        const char* nome;
        std::function<void()> faz;
    };
    // Order matters: every step works on what the previous ones left. The loan must go to the twin
    // before it can come back, and Bruno's vacation period must reach the twin's person before its
    // portion is deleted there. The first step does nothing, so that the setup writes are checked
    // before any change. The lambdas capture by reference and look up their ids only when run.
    const Passo passos[] = {
        {"a month's events", [] {}},
        {"an instalment added", [&] { parcela(loanAna, QDate(2026, 3, 12), QStringLiteral("5")); }},
        {"an instalment's due date moved",
         [&] { db().execute(QStringLiteral("update EmprestimoParcela set DataVencimento = :d where EmprestimoParcelaID = :p"),
                            {{"d", QDate(2026, 5, 11)}, {"p", id(umaParcela, {{"e", loanAna}})}}); }},
        {"an instalment moved to the twin's loan",
         [&] { db().execute(QStringLiteral("update EmprestimoParcela set EmprestimoID = :g where EmprestimoParcelaID = :p"),
                            {{"g", loanGemeo}, {"p", id(umaParcela, {{"e", loanAna}})}}); }},
        {"every instalment of a loan a day later (one statement)",
         [&] { db().execute(QStringLiteral("update EmprestimoParcela set DataVencimento = :d where EmprestimoID = :e"),
                            {{"d", QDate(2026, 6, 30)}, {"e", loanAna}}); }},
        {"instalments of several loans inserted by one statement",
         [&] { db().execute(QStringLiteral("insert into EmprestimoParcela (EmprestimoID, Descricao, Valor, DataVencimento) "
                                           "select EmprestimoID, 'Extra', 1, DataVencimento from EmprestimoParcela where DataVencimento = :d"),
                            {{"d", QDate(2026, 3, 12)}}); }},
        {"a loan given to the twin company (its person stays)",
         [&] { db().execute(QStringLiteral("update Emprestimo set EmpresaID = :g where EmprestimoID = :e"), {{"g", gemea}, {"e", loanAna}}); }},
        {"the loan back, to another person",
         [&] { db().execute(QStringLiteral("update Emprestimo set EmpresaID = :e, ColaboradorID = :c where EmprestimoID = :l"),
                            {{"e", empresa}, {"c", pessoas.carla}, {"l", loanAna}}); }},
        {"an instalment deleted",
         [&] { db().execute(QStringLiteral("delete from EmprestimoParcela where EmprestimoParcelaID = :p"), {{"p", id(umaParcela, {{"e", loanAna}})}}); }},
        {"a loan deleted with its instalments",
         [&] { db().execute(QStringLiteral("delete from Emprestimo where EmprestimoID = :e"), {{"e", loanAna}}); }},
        {"a person moved to the twin company",
         [&] { db().execute(QStringLiteral("update Colaborador set EmpresaID = :g where ColaboradorID = :c"), {{"g", gemea}, {"c", pessoas.ana}}); }},
        {"a branch change moves nothing",
         [&] { db().execute(QStringLiteral("update Colaborador set EmpresaIDFilial = :f where ColaboradorID = :c"), {{"f", filial}, {"c", pessoas.bruno}}); }},
        {"the person back",
         [&] { db().execute(QStringLiteral("update Colaborador set EmpresaID = :e where ColaboradorID = :c"), {{"e", empresa}, {"c", pessoas.ana}}); }},
        {"a portion's departure and return moved",
         [&] { db().execute(QStringLiteral("update ColaboradorFeriasGozo set PeriodoGozoInicio = :s, DataRetorno = :r "
                                           "where ColaboradorFeriasID = :f"),
                            {{"s", QDate(2026, 4, 2)}, {"r", QDate(2026, 4, 22)}, {"f", id(periodoDe, {{"c", pessoas.bruno}})}}); }},
        {"a portion's return cleared",
         [&] { db().execute(QStringLiteral("update ColaboradorFeriasGozo set DataRetorno = null where ColaboradorFeriasID = :f"),
                            {{"f", id(periodoDe, {{"c", pessoas.bruno}})}}); }},
        {"a vacation period given to another person",
         [&] { db().execute(QStringLiteral("update ColaboradorFerias set ColaboradorID = :c where ColaboradorFeriasID = :f"),
                            {{"c", pessoasGemea.ana}, {"f", id(periodoDe, {{"c", pessoas.bruno}})}}); }},
        {"a portion deleted",
         [&] { db().execute(QStringLiteral("delete from ColaboradorFeriasGozo where ColaboradorFeriasID = :f"),
                            {{"f", id(periodoDe, {{"c", pessoasGemea.ana}})}}); }},
        {"a vacation period deleted with its portions",
         [&] { db().execute(QStringLiteral("delete from ColaboradorFerias where ColaboradorFeriasID = :f"),
                            {{"f", id(QStringLiteral("select max(ColaboradorFeriasID) from ColaboradorFerias f join Colaborador c "
                                                     "on c.ColaboradorID = f.ColaboradorID where c.EmpresaID = :e"),
                                      {{"e", empresa}})}}); }},
        {"an exam renewed",
         [&] { db().execute(QStringLiteral("update MedicinaOcupacionalExam set DataRealizado = :d where MedicinaOcupacionalExamID = :x"),
                            {{"d", QDate(2025, 4, 1)}, {"x", id(exameDe, {{"c", pessoas.ana}})}}); }},
        {"an exam of another type",
         [&] { db().execute(QStringLiteral("update MedicinaOcupacionalExam set MedicinaOcupacionalID = :t where MedicinaOcupacionalExamID = :x"),
                            {{"t", audio}, {"x", id(exameDe, {{"c", pessoas.bruno}})}}); }},
        {"an exam given to the twin's person",
         [&] { db().execute(QStringLiteral("update MedicinaOcupacionalExam set ColaboradorID = :c where MedicinaOcupacionalExamID = :x"),
                            {{"c", pessoasGemea.ana}, {"x", id(exameDe, {{"c", pessoas.carla}})}}); }},
        {"a type's validity changed",
         [&] { db().execute(QStringLiteral("update MedicinaOcupacional set DiasValidade = 730 where MedicinaOcupacionalID = :t"), {{"t", aso}}); }},
        {"a type without validity",
         [&] { db().execute(QStringLiteral("update MedicinaOcupacional set DiasValidade = 0 where MedicinaOcupacionalID = :t"), {{"t", audio}}); }},
        {"the type with a validity again",
         [&] { db().execute(QStringLiteral("update MedicinaOcupacional set DiasValidade = 90 where MedicinaOcupacionalID = :t"), {{"t", audio}}); }},
        {"a type given to the twin company",
         [&] { db().execute(QStringLiteral("update MedicinaOcupacional set EmpresaID = :g where MedicinaOcupacionalID = :t"), {{"g", gemea}, {"t", aso}}); }},
        {"exams deleted by one statement",
         [&] { db().execute(QStringLiteral("delete from MedicinaOcupacionalExam where MedicinaOcupacionalID = :t"), {{"t", audio}}); }},
        {"a trial period added", [&] { experiencia(pessoas.bruno, QDate(2026, 3, 13), QDate(2026, 5, 1)); }},
        {"a trial period's end moved",
         [&] { db().execute(QStringLiteral("update ColaboradorAdmissaoRescisaoExp set DataTermino = :d where CARExperienciaID = "
                                           "(select min(CARExperienciaID) from ColaboradorAdmissaoRescisaoExp)"),
                            {{"d", QDate(2026, 3, 20)}}); }},
        {"a step's months changed",
         [&] { db().execute(QStringLiteral("update TituloPlanoCarreira set MesFim = 7 where TituloPlanoCarreiraID = :t"), {{"t", etapaAna}}); }},
        {"an admission moved",
         [&] { db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set DataAdmissao = :d where ColaboradorID = :c and DataRescisao is null"),
                            {{"d", QDate(2025, 10, 31)}, {"c", pessoas.ana}}); }},
        {"a person given another step",
         [&] { db().execute(QStringLiteral("update Colaborador set TituloPlanoCarreiraID = :t where ColaboradorID = :c"),
                            {{"t", etapaAna}, {"c", pessoas.bruno}}); }},
        {"a step of another title",
         [&] { db().execute(QStringLiteral("update TituloPlanoCarreira set TituloID = :t where TituloPlanoCarreiraID = :e"),
                            {{"t", outroTitulo}, {"e", etapaAna}}); }},
        {"the title deleted",
         [&] { db().execute(QStringLiteral("delete from Titulo where TituloID = :t"), {{"t", outroTitulo}}); }},
        {"a person dismissed",
         [&] { db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set DataRescisao = :d where ColaboradorID = :c and DataRescisao is null"),
                            {{"d", QDate(2026, 3, 1)}, {"c", pessoas.bruno}}); }},
        {"the person hired again with a trial period",
         [&] {
             // Bruno's earlier period was closed by the step before, so he gets a new one with no
             // end date. The last step finds this period through "DataRescisao is null".
             periodo(empresa, pessoas.bruno, QDate(2025, 9, 12), {});
             experiencia(pessoas.bruno, QDate(2026, 2, 1), QDate(2026, 3, 14));
         }},
        {"an employment period deleted with its trial periods",
         [&] { db().execute(QStringLiteral("delete from ColaboradorAdmissaoRescisao where ColaboradorID = :c and DataRescisao is null"),
                            {{"c", pessoas.ana}}); }},
        {"a period given to the twin company",
         [&] { db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set EmpresaID = :g where ColaboradorID = :c and DataRescisao is null"),
                            {{"g", gemea}, {"c", pessoas.bruno}}); }},
    };
    QSet<QString> vistos;   // the kinds the steps left counts of
    for (const Passo& p : passos) {
        p.faz();
        // Both companies are checked after each step, because a move must take the event from one
        // and add it to the other. The assertion stops at the first mismatch, since later steps
        // would only carry the same error forward, and the step's name tells which write caused
        // it.
        for (int e : {empresa, gemea})
            ASSERT_EQ(guardadas(e).join(QLatin1Char('\n')).toStdString(), lidas(e).join(QLatin1Char('\n')).toStdString())
                << p.nome << (e == empresa ? " (company)" : " (twin)");
        for (const QString& linha : guardadas(empresa))
            vistos.insert(linha.left(1));
    }
    // Two empty lists would also be equal, so this makes sure that E, S, R, X, P and C each had a
    // nonzero count in the main company after at least one step.
    EXPECT_EQ(vistos.size(), 6);
}

// A generated company whose days are filled by birthdays to varying depths, with every kind
// on random days: a month of the whole company, each day's first events and count, equals
// the month read row by row for several limits (on every database: where no counts are kept
// the month reads rows too).
TEST_F(ContagensCalendarioTest, MesComContagensGuardadasIgualAoLidoLinhaALinha)
{
    // The fixed seed gives the same company on every run, so a failure can be repeated. Adding,
    // removing or reordering a draw changes all the data generated after it.
    QRandomGenerator rnd(42);
    const QDate inicio(2026, 2, 22);
    // Offsets run from 0 to 41, which keeps each drawn day within the six weeks from 22 February
    // to 4 April 2026 that the filter below covers.
    const auto dia = [&] { return inicio.addDays(rnd.bounded(42)); };
    const int aso = tipoExame(empresa, QStringLiteral("ASO"), 30);
    const int audio = tipoExame(empresa, QStringLiteral("Audiometria"), 365);
    const int tipo = tipoOcorrencia(empresa, QStringLiteral("Aviso"));
    for (int i = 0; i < 60; ++i) {
        // Numbers are padded to three digits and can repeat, so two people may share a name and
        // the order within a day cannot rest on names alone. Every third person goes to the
        // branch.
        const int p = criaPessoa(empresa, QStringLiteral("Pessoa %1").arg(rnd.bounded(1000), 3, 10, QLatin1Char('0')), i % 3 ? empresa : filial);
        if (i % 7 != 0)   // some without a period: candidates
            periodo(empresa, p, QDate(2010 + i % 10, 1, 1).addDays(rnd.bounded(365)), {});
        // Birthdays crowd the first days of the grid more than the last ones.
        nascimento(p, QDate(1980 + i % 20, 1, 1).addDays(inicio.dayOfYear() - 1 + rnd.bounded(1 + i % 42)));
        const int loan = emprestimo(empresa, p, QStringLiteral("Empréstimo %1").arg(i % 4));
        for (int k = 0; k < 3; ++k)
            parcela(loan, dia(), QStringLiteral("10"));
        if (i % 2 == 0) {
            // The day is kept in a variable because departure and return must start from the same
            // draw. The return comes 1 to 29 days later, so it can fall after the grid's last day
            // and must then stay out of the month.
            const QDate s = dia();
            ferias(p, s, s.addDays(rnd.bounded(1, 30)));
        }
        // The exam is set back by exactly its type's validity, 30 or 365 days, so that it expires
        // on the drawn day. The two conditions on i must stay in step.
        exame(i % 3 ? aso : audio, p, dia().addDays(i % 3 ? -30 : -365));
        if (i % 5 == 0)
            ocorrencia(p, tipo, dia(), QStringLiteral("Atraso"));
        // People without an employment period are left out. For the rest i % 3 is 1, so the step
        // lasts 24 months: with an end of 2026-03-10 the trial starts on 2026-01-24 and the
        // admission is 2024-03-10, making trial and step end on the same day.
        if (i % 7 != 0 && i % 3 == 1) {
            const QDate fim = dia();
            experiencia(p, fim.addDays(-45), fim);
            admissao(p, fim.addMonths(-12 * (1 + i % 3)));
            etapa(p, titulo, 12 * (1 + i % 3));
        }
    }
    FiltroEventos f;
    f.EmpresaID = empresa;
    f.Inicio = inicio;
    f.Fim = inicio.addDays(41);
    f.Tipos = todos();
    f.Tipos.remove(TipoEvento::Treinamento);
    f.Filiais = {empresa, filial};
    // This is the reference reading, taken before the people list and the limit are put on the
    // same filter; moved further down, it would no longer be the full month.
    const EventosPorDia inteiro = AgrupaPorDia(CarregaEventos(db(), f));
    f.Pessoas = PessoasDoCalendario::Carrega(db(), empresa, f.Filiais);
    // The month under test is that of a whole company. If the two branches did not cover
    // everybody, the comparisons below could pass without the kept counts being used.
    ASSERT_TRUE(f.Pessoas->TodaEmpresa());
    for (const int limite : {1, 2, 3, 5, 8, 13}) {
        f.PrimeirosPorDia = limite;
        QHash<QDate, int> totais;
        const EventosPorDia primeiros = AgrupaPorDia(CarregaEventos(db(), f, &totais));
        // The loop below visits only days found in the full reading, so an extra day in the
        // totals, even one with count 0, would be noticed only here.
        EXPECT_EQ(totais.size(), inteiro.size()) << limite;
        for (auto it = inteiro.cbegin(); it != inteiro.cend(); ++it) {
            const std::string caso = "limit " + std::to_string(limite) + " " + it.key().toString(Qt::ISODate).toStdString();
            // The total is the day's full count, whatever the limit: with 9 events and a limit of
            // 3, it is 9 while 3 are listed.
            EXPECT_EQ(totais.value(it.key()), it.value().size()) << caso;
            const QList<EventoCalendario>& mostrados = primeiros.value(it.key());
            // Asserted, not just expected, because the loop indexes the full day's list by the
            // shown list's size. A day missing from the limited reading gives an empty list and
            // fails here.
            ASSERT_EQ(mostrados.size(), std::min<qsizetype>(limite, it.value().size())) << caso;
            for (int i = 0; i < mostrados.size(); ++i) {
                // Comparing position by position checks the order as well as the content: the
                // events shown must be the first ones of the full day, not just some of them.
                EXPECT_EQ(int(mostrados[i].Tipo), int(it.value()[i].Tipo)) << caso;
                EXPECT_EQ(mostrados[i].Chave, it.value()[i].Chave) << caso;
                EXPECT_EQ(mostrados[i].Nome, it.value()[i].Nome) << caso;
            }
        }
    }
}

} // namespace
