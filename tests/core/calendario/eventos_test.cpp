// The calendar's shared queries: each kind on the fixture's company, its branch and its twin.
#include "Calendario.h"

#include "core/colaborador/CasosContratados.h"

#include "core/calendario/ufrmCalendario.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

#include <algorithm>

namespace {

using kvtest::CalendarioTest;

// Kind, day, name and second text of each event: what the tests compare.
QStringList resumo(const QList<EventoCalendario>& eventos)
{
    // The events are kept in the order received, so comparing two of these lists checks the
    // sorting as well as the content.
    QStringList r;
    for (const EventoCalendario& e : eventos)
        r << QStringLiteral("%1 %2 %3 %4").arg(int(e.Tipo)).arg(e.Data.toString(Qt::ISODate), e.Nome, e.Texto).trimmed();
    return r;
}

QString linha(TipoEvento t, const QDate& d, const QString& nome, const QString& texto = {})
{
    // Must build the same text as resumo(), or every comparison between the two fails. The trim
    // matters for events without a second text, such as a driving licence: both sides then end at
    // the name, with no space left over.
    return QStringLiteral("%1 %2 %3 %4").arg(int(t)).arg(d.toString(Qt::ISODate), nome, texto).trimmed();
}

TEST(CalendarioGrade, ComecaNoDomingoEstritamenteAntesDoDia1)
{
    struct Caso {
        QDate mes, primeiro, ultimo;
    };
    // The month is given by an arbitrary day in it. With the 1st on a Sunday the grid goes back a
    // whole week (1 February 2015 to 25 January); on a Saturday it goes back six days (1 August to
    // 26 July); on a Monday, one day (1 June to 31 May).
    const Caso casos[] = {
        {QDate(2015, 2, 14), QDate(2015, 1, 25), QDate(2015, 3, 7)},   // the 1st is a Sunday
        {QDate(2015, 8, 31), QDate(2015, 7, 26), QDate(2015, 9, 5)},   // the 1st is a Saturday
        {QDate(2015, 3, 1), QDate(2015, 2, 22), QDate(2015, 4, 4)},    // the 1st is a Sunday again
        {QDate(2026, 6, 15), QDate(2026, 5, 31), QDate(2026, 7, 11)},  // the 1st is a Monday
        {QDate(2026, 12, 1), QDate(2026, 11, 29), QDate(2027, 1, 9)},  // across the year
    };
    for (const Caso& c : casos) {
        const QDate inicio = TfrmCalendario::PrimeiroDiaGrade(c.mes);
        EXPECT_EQ(inicio, c.primeiro) << c.mes.toString(Qt::ISODate).toStdString();
        // Qt numbers the days of the week from 1 for Monday to 7 for Sunday.
        EXPECT_EQ(inicio.dayOfWeek(), 7);
        // The grid has six weeks, 42 days, so its last day is the first plus 41: 25 January 2015 +
        // 41 is 7 March.
        EXPECT_EQ(inicio.addDays(41), c.ultimo) << c.mes.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(CalendarioTest, AniversariosSoDosContratadosDaFilialEscolhidaEDepoisDoAnoDeNascimento)
{
    // Apart from Bruno's, these birthdays share 15 March, so a person wrongly let in would fall
    // inside the period asked for and break the exact lists below.
    nascimento(pessoas.ana, QDate(1996, 3, 15));
    nascimento(pessoas.bruno, QDate(1990, 3, 16));   // at the branch
    nascimento(pessoas.carla, QDate(1980, 3, 15));   // dismissed
    nascimento(pessoas.eva, QDate(1985, 3, 15));     // candidate
    nascimento(pessoasGemea.ana, QDate(1996, 3, 15));
    const QSet<TipoEvento> so{TipoEvento::Aniversario};
    const QDate de(2026, 3, 1), ate(2026, 3, 31);

    // The age is the year of the event less the year of birth: 2026 - 1996 = 30.
    EXPECT_EQ(resumo(eventos(de, ate, {empresa}, so)),
              QStringList{linha(TipoEvento::Aniversario, QDate(2026, 3, 15), QStringLiteral("Ana Contratada"), QStringLiteral("30 anos"))});
    EXPECT_EQ(resumo(eventos(de, ate, {filial}, so)),
              QStringList{linha(TipoEvento::Aniversario, QDate(2026, 3, 16), QStringLiteral("Bruno Recontratado"), QStringLiteral("36 anos"))});
    EXPECT_EQ(eventos(de, ate, {empresa, filial}, so).size(), 2);
    // An empty choice of branches means the whole company, head office and branch together, and
    // still not the twin.
    EXPECT_EQ(eventos(de, ate, {}, so).size(), 2);

    // Born in the year shown: no tile that year; the day's list shows "0 anos".
    nascimento(pessoas.ana, QDate(2026, 3, 15));
    EXPECT_TRUE(eventos(de, ate, {empresa}, so).isEmpty());
    // The last argument asks for the day's list, which accepts an age of zero (2026 - 2026) where
    // the month reading above leaves the person out.
    EXPECT_EQ(resumo(eventos(QDate(2026, 3, 15), QDate(2026, 3, 15), {}, so, true)).first(),
              linha(TipoEvento::Aniversario, QDate(2026, 3, 15), QStringLiteral("Ana Contratada"), QStringLiteral("0 anos")));
}

TEST_F(CalendarioTest, NascidoEm29DeFevereiroSoNosAnosBissextosEUmPeriodoQueCruzaOAno)
{
    nascimento(pessoas.ana, QDate(2000, 2, 29));
    nascimento(pessoas.bruno, QDate(1999, 1, 2));
    const QSet<TipoEvento> so{TipoEvento::Aniversario};
    // The period holds both 28 February and 1 March 2027, so the empty result shows that the
    // birthday is not moved to either neighbour in a common year.
    EXPECT_TRUE(eventos(QDate(2027, 2, 1), QDate(2027, 3, 13), {}, so).isEmpty());
    const QList<EventoCalendario> bissexto = eventos(QDate(2028, 1, 30), QDate(2028, 3, 11), {}, so);
    ASSERT_EQ(bissexto.size(), 1);
    EXPECT_EQ(bissexto.first().Data, QDate(2028, 2, 29));
    EXPECT_EQ(bissexto.first().Texto, QStringLiteral("28 anos"));
    // 29 November 2026 to 9 January 2027: the birthday of 2 January 2027.
    const QList<EventoCalendario> virada = eventos(QDate(2026, 11, 29), QDate(2027, 1, 9), {}, so);
    ASSERT_EQ(virada.size(), 1);
    EXPECT_EQ(virada.first().Data, QDate(2027, 1, 2));
    // The age follows the year in which the birthday falls, not the year in which the period
    // starts: 2027 - 1999 = 28, where 2026 would give 27.
    EXPECT_EQ(virada.first().Anos, 28);
}

TEST_F(CalendarioTest, AniversarioDeCasaNosAnosSeguintesComUmAnoNoSingular)
{
    // Ana and her twin in the other company get the same admission date, so the company filter is
    // what must keep the second one out of the list.
    admissao(pessoas.ana, QDate(2025, 3, 20));
    admissao(pessoas.bruno, QDate(2016, 3, 21));
    admissao(pessoasGemea.ana, QDate(2025, 3, 20));
    const QSet<TipoEvento> so{TipoEvento::AniversarioCasa};
    EXPECT_EQ(resumo(eventos(QDate(2026, 3, 1), QDate(2026, 3, 31), {}, so)),
              (QStringList{linha(TipoEvento::AniversarioCasa, QDate(2026, 3, 20), QStringLiteral("Ana Contratada"), QStringLiteral("1 ano")),
                           linha(TipoEvento::AniversarioCasa, QDate(2026, 3, 21), QStringLiteral("Bruno Recontratado"), QStringLiteral("10 anos"))}));
    // Admitted in the year shown: none yet.
    EXPECT_TRUE(eventos(QDate(2025, 3, 1), QDate(2025, 3, 31), {empresa}, so).isEmpty());
}

TEST_F(CalendarioTest, FimDaEtapaDoPlanoDeCarreiraEmTodaAEmpresa)
{
    // The 31st is chosen because February has no such day: adding one month must stop at its last
    // day, 28 February 2025, and not run into March.
    admissao(pessoas.ana, QDate(2025, 1, 31));
    admissao(pessoas.bruno, QDate(2025, 4, 10));
    etapa(pessoas.ana, titulo, 1);        // 31 January + 1 month: 28 February
    etapa(pessoas.bruno, titulo, 11);     // at the branch: still shown
    etapa(pessoasGemea.ana, tituloGemea, 1);
    // The head office alone is asked for, yet both people are expected: this kind does not follow
    // the choice of branches. The long period takes in both ends, 28 February 2025 and 10 April
    // 2025 + 11 months = 10 March 2026.
    const QList<EventoCalendario> e =
        eventos(QDate(2025, 2, 1), QDate(2026, 3, 31), {empresa}, {TipoEvento::PlanoCarreira});
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].Data, QDate(2025, 2, 28));
    EXPECT_EQ(e[0].Nome, QStringLiteral("Ana Contratada"));
    // The title comes from the career step's job title, while the person's name stays in Nome.
    EXPECT_EQ(e[0].Titulo, QStringLiteral("Analista Júnior"));
    EXPECT_EQ(e[1].Data, QDate(2026, 3, 10));
    EXPECT_EQ(e[1].Nome, QStringLiteral("Bruno Recontratado"));
}

TEST_F(CalendarioTest, ParcelasDeEmprestimoPeloVencimentoDaEmpresaEDaFilial)
{
    const int e1 = emprestimo(empresa, pessoas.ana, QStringLiteral("Empréstimo Carro"));
    // The loan is recorded under the head office but the borrower is at the branch. The first
    // reading, of the head office, must leave it out, so the borrower's branch decides and not the
    // loan's company.
    const int e2 = emprestimo(empresa, pessoas.bruno, QStringLiteral("Empréstimo Casa"));
    const int eg = emprestimo(gemea, pessoasGemea.ana, QStringLiteral("Empréstimo Gêmeo"));
    const int p1 = parcela(e1, QDate(2026, 3, 20), QStringLiteral("1234.5"), {}, QStringLiteral("Parcela 1/3"),
                           QStringLiteral("Desconto em folha"));
    // Same loan, due a month later: it checks that each instalment is placed by its own due date
    // and that the loan does not bring its other instalments along.
    parcela(e1, QDate(2026, 4, 20), QStringLiteral("1234.5"));
    parcela(e2, QDate(2026, 3, 20), QStringLiteral("99"));
    parcela(eg, QDate(2026, 3, 20), QStringLiteral("10"));
    const QList<EventoCalendario> e = eventos(QDate(2026, 3, 1), QDate(2026, 3, 31), {empresa}, {TipoEvento::Emprestimo});
    ASSERT_EQ(e.size(), 1);
    // The event's key is the instalment's, not the loan's, so two instalments of one loan can be
    // told apart.
    EXPECT_EQ(e[0].Chave, p1);
    EXPECT_EQ(e[0].Titulo, QStringLiteral("Empréstimo Carro"));
    EXPECT_EQ(e[0].Data, QDate(2026, 3, 20));
    // What has no member of its own in the event travels in Campos, looked up by column name.
    EXPECT_EQ(e[0].Campos.value(QStringLiteral("Obs")).toString(), QStringLiteral("Desconto em folha"));
    // With the whole company chosen, Bruno's instalment joins Ana's; the twin's, due on the same
    // day, must not. A period of one day includes that day at both ends.
    EXPECT_EQ(eventos(QDate(2026, 3, 20), QDate(2026, 3, 20), {}, {TipoEvento::Emprestimo}).size(), 2);
}

TEST_F(CalendarioTest, PeriodosDeExperienciaFeriasECNHDeContratados)
{
    // A trial period shows on its last day, not its first: this one on 17 March, and the next,
    // which starts on 18 March, not until 1 May, outside the month read first.
    experiencia(pessoas.ana, QDate(2026, 2, 1), QDate(2026, 3, 17));
    experiencia(pessoas.ana, QDate(2026, 3, 18), QDate(2026, 5, 1));
    experiencia(pessoas.bruno, QDate(2026, 2, 2), QDate(2026, 3, 18));   // one period only
    experiencia(pessoasGemea.ana, QDate(2026, 2, 1), QDate(2026, 3, 17));
    // One holiday record yields two events, the departure on its first day and the return on its
    // last, 22 March itself and not the day after.
    ferias(pessoas.ana, QDate(2026, 3, 2), QDate(2026, 3, 22));
    ferias(pessoasGemea.ana, QDate(2026, 3, 2), QDate(2026, 3, 22));
    cnh(pessoas.ana, QDate(2026, 3, 25));
    cnh(pessoas.carla, QDate(2026, 3, 25));        // dismissed: no tile
    cnh(pessoasGemea.ana, QDate(2026, 3, 25));
    // Four kinds are read at once and expected by date, so the kinds must be merged into one
    // sequence and not follow one another in blocks.
    EXPECT_EQ(resumo(eventos(QDate(2026, 3, 1), QDate(2026, 3, 31), {},
                             {TipoEvento::PeriodoExp, TipoEvento::FeriasSaida, TipoEvento::FeriasRetorno, TipoEvento::CNH})),
              (QStringList{
                  linha(TipoEvento::FeriasSaida, QDate(2026, 3, 2), QStringLiteral("Ana Contratada"), QStringLiteral("Saída Férias")),
                  linha(TipoEvento::PeriodoExp, QDate(2026, 3, 17), QStringLiteral("Ana Contratada"), QStringLiteral("1º Período")),
                  linha(TipoEvento::PeriodoExp, QDate(2026, 3, 18), QStringLiteral("Bruno Recontratado"), QStringLiteral("1º Período")),
                  linha(TipoEvento::FeriasRetorno, QDate(2026, 3, 22), QStringLiteral("Ana Contratada"), QStringLiteral("Retorno Férias")),
                  linha(TipoEvento::CNH, QDate(2026, 3, 25), QStringLiteral("Ana Contratada")),
              }));
    const QList<EventoCalendario> segundo = eventos(QDate(2026, 5, 1), QDate(2026, 5, 1), {}, {TipoEvento::PeriodoExp});
    ASSERT_EQ(segundo.size(), 1);
    EXPECT_EQ(segundo.first().Texto, QStringLiteral("2º Período"));
    // DataOrigem keeps the day the period began, while Data is the day it ends.
    EXPECT_EQ(segundo.first().DataOrigem, QDate(2026, 3, 18));
    // Only the branch: Bruno's trial period, none of Ana's.
    EXPECT_EQ(resumo(eventos(QDate(2026, 3, 1), QDate(2026, 3, 31), {filial}, todos())),
              QStringList{linha(TipoEvento::PeriodoExp, QDate(2026, 3, 18), QStringLiteral("Bruno Recontratado"), QStringLiteral("1º Período"))});
}

TEST_F(CalendarioTest, FeriadosNacionaisSemClassificacaoEDosEstadosECidadesDasEmpresasEscolhidas)
{
    // Takes one city from each of two different states, so that a state's holiday and a city's
    // holiday can each match one establishment and miss the other. The keys are read from the
    // database instead of being fixed here.
    const QList<QSqlRecord> cidades = db().records(QStringLiteral(
        "select c.EstadoID, c.CidadeID from Cidade c where c.CidadeID in (select min(CidadeID) from Cidade group by EstadoID) "
        "order by c.EstadoID limit 2"));
    // Stops the test before the indexes below if the table of cities has fewer than two states.
    ASSERT_EQ(cidades.size(), 2);
    const QVariant estadoA = cidades[0].value(0), cidadeA = cidades[0].value(1);
    const QVariant estadoB = cidades[1].value(0), cidadeB = cidades[1].value(1);
    // Head office in the first state and branch in the second: the place of the establishment, not
    // of its people, decides which local holidays show.
    db().execute(QStringLiteral("update Empresa set EstadoID = :e, CidadeID = :c where EmpresaID = :id"),
                 {{"e", estadoA}, {"c", cidadeA}, {"id", empresa}});
    db().execute(QStringLiteral("update Empresa set EstadoID = :e, CidadeID = :c where EmpresaID = :id"),
                 {{"e", estadoB}, {"c", cidadeB}, {"id", filial}});
    // All but the last are recorded under the head office, even those meant for the branch, so the
    // record's company cannot be what separates them. One day each makes the order of the titles
    // predictable.
    feriado(empresa, QDate(2026, 3, 1), QStringLiteral("N"), QStringLiteral("Nacional"));
    feriado(empresa, QDate(2026, 3, 2), QStringLiteral("E"), QStringLiteral("Estado da matriz"), estadoA);
    feriado(empresa, QDate(2026, 3, 3), QStringLiteral("E"), QStringLiteral("Estado da filial"), estadoB);
    feriado(empresa, QDate(2026, 3, 4), QStringLiteral("M"), QStringLiteral("Cidade da matriz"), estadoA, cidadeA);
    feriado(empresa, QDate(2026, 3, 5), QStringLiteral("M"), QStringLiteral("Cidade da filial"), estadoB, cidadeB);
    // The null variant leaves the classification empty in the database, which is a different case
    // from the three letters above.
    feriado(empresa, QDate(2026, 3, 6), QVariant(), QStringLiteral("Sem classificação"));
    feriado(gemea, QDate(2026, 3, 7), QStringLiteral("N"), QStringLiteral("Da gêmea"));
    const auto titulos = [this](const QList<int>& filiais) {
        QStringList t;
        for (const EventoCalendario& e : eventos(QDate(2026, 3, 1), QDate(2026, 3, 31), filiais, {TipoEvento::Feriado}))
            t << e.Titulo;
        return t;
    };
    // A holiday typed in the register and not classified yet is the company's own: it shows
    // wherever the company works, as the dashboard counts it.
    EXPECT_EQ(titulos({empresa}), (QStringList{QStringLiteral("Nacional"), QStringLiteral("Estado da matriz"),
                                               QStringLiteral("Cidade da matriz"), QStringLiteral("Sem classificação")}));
    EXPECT_EQ(titulos({filial}), (QStringList{QStringLiteral("Nacional"), QStringLiteral("Estado da filial"),
                                              QStringLiteral("Cidade da filial"), QStringLiteral("Sem classificação")}));
    // National and unclassified holidays apply to both establishments but must appear once each: 2
    // shared + 2 of the states + 2 of the cities = 6.
    EXPECT_EQ(titulos({empresa, filial}).size(), 6);
    const QList<EventoCalendario> um = eventos(QDate(2026, 3, 1), QDate(2026, 3, 1), {empresa}, {TipoEvento::Feriado});
    ASSERT_EQ(um.size(), 1);
    EXPECT_EQ(um.first().Texto, QStringLiteral("Observação de Nacional"));
    // Campos gives the classification as stored, the letter and not a description.
    EXPECT_EQ(um.first().Campos.value(QStringLiteral("Tipo")).toString(), QStringLiteral("N"));
}

TEST_F(CalendarioTest, ExamesVencemNaValidadeDoTipo)
{
    const int periodico = tipoExame(empresa, QStringLiteral("Periódico"), 365);
    const int admissional = tipoExame(empresa, QStringLiteral("Admissional"), 0);   // never expires
    const int gemeo = tipoExame(gemea, QStringLiteral("Periódico"), 365);
    // The due date is the exam's date plus the validity of its type in days: 15 March 2025 + 365 =
    // 15 March 2026, as no 29 February lies between.
    exame(periodico, pessoas.ana, QDate(2025, 3, 15));      // 15/03/2026
    exame(periodico, pessoas.bruno, QDate(2025, 3, 20));    // at the branch
    exame(periodico, pessoas.carla, QDate(2025, 4, 20));    // next month
    // Dated inside the month on purpose: if a validity of zero were added like the others, the
    // exam would fall due on 1 March 2026 and show up in the list.
    exame(admissional, pessoas.ana, QDate(2026, 3, 1));
    exame(gemeo, pessoasGemea.ana, QDate(2025, 3, 15));
    EXPECT_EQ(resumo(eventos(QDate(2026, 3, 1), QDate(2026, 3, 31), {empresa}, {TipoEvento::Exame})),
              QStringList{linha(TipoEvento::Exame, QDate(2026, 3, 15), QStringLiteral("Ana Contratada"), QStringLiteral("Periódico"))});
    // Ana's on 15 March and Bruno's on 20 March; the twin's exam has a type with the same name and
    // still stays out.
    EXPECT_EQ(eventos(QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {TipoEvento::Exame}).size(), 2);
}

TEST(CalendarioTextos, TempoDeCasaEPeriodoDeExperiencia)
{
    // The singular is for exactly one year; zero takes the plural, which the day's list needs for
    // someone born or admitted in the year shown.
    EXPECT_EQ(TextoTempoDeCasa(1), QStringLiteral("1 ano"));
    EXPECT_EQ(TextoTempoDeCasa(2), QStringLiteral("2 anos"));
    EXPECT_EQ(TextoTempoDeCasa(0), QStringLiteral("0 anos"));
    // The two arguments are the marks of the first and second period. The second is named only
    // when it alone is marked; with both or neither, the text falls back to the first.
    EXPECT_EQ(TextoPeriodoExperiencia(1, 0), QStringLiteral("1º Período"));
    EXPECT_EQ(TextoPeriodoExperiencia(0, 1), QStringLiteral("2º Período"));
    EXPECT_EQ(TextoPeriodoExperiencia(0, 0), QStringLiteral("1º Período"));
    EXPECT_EQ(TextoPeriodoExperiencia(1, 1), QStringLiteral("1º Período"));
}

} // namespace

namespace {

// Everything a tile or a count of the month uses, one line an event.
QStringList completo(const QList<EventoCalendario>& eventos)
{
    // Fuller than resumo(): it adds the keys, the title, the original date and the years, so two
    // readings that look alike but point to different records do not pass as equal. Campos is not
    // compared.
    QStringList r;
    for (const EventoCalendario& e : eventos)
        r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                 .arg(int(e.Tipo))
                 .arg(e.Data.toString(Qt::ISODate))
                 .arg(e.Chave)
                 .arg(e.ColaboradorID)
                 .arg(e.Nome, e.Titulo, e.Texto, e.DataOrigem.toString(Qt::ISODate))
                 .arg(e.Anos);
    return r;
}

} // namespace

// Birthdays and driving licences are of the hired people of the employee record's rule
// (CondicaoSituacao): the rejected person with an open period, the open period without an
// admission date, the period of another company and the dismissed person show neither,
// and a person with two open periods shows once. The month view (people kept in memory),
// the lookup per person and the day's list agree.
TEST_F(CalendarioTest, AniversariosECNHSoDosContratadosDaRegraEmTodasAsLeituras)
{
    const QDate dia(2026, 3, 12);
    // The extra column gives all six people the same birthday, so their status is the one thing
    // left to tell them apart.
    const auto casos = kvtest::CriaCasosContratados(db(), empresa, gemea, {{QStringLiteral("DataNascimento"), QDate(1990, 3, 12)}});
    // People outside the rule get a licence too; without one, their absence from the list would
    // prove nothing.
    for (qint64 id : casos.contratados() + casos.foraDaRegra())
        cnh(int(id), dia);
    struct Leitura {
        const char* nome;
        QList<int> filiais;
        bool memoria, detalhes;
    };
    // The readings cross the branch choice with the way people are found, in memory or one by one,
    // and end with the day's list, which has its own switch. The name is printed when a check
    // fails, to tell which reading broke.
    const Leitura leituras[] = {
        {"por pessoa, toda a empresa", {}, false, false},
        {"por pessoa, matriz", {empresa}, false, false},
        {"em memória, toda a empresa", {}, true, false},
        {"em memória, matriz", {empresa}, true, false},
        {"em memória, matriz e filial", {empresa, filial}, true, false},
        {"lista do dia", {}, false, true},
    };
    for (const Leitura& l : leituras) {
        FiltroEventos f;
        f.EmpresaID = empresa;
        f.Filiais = l.filiais;
        // The month view reads the whole grid, here 22 February to 4 April 2026, and not just the
        // days of March.
        f.Inicio = TfrmCalendario::PrimeiroDiaGrade(dia);
        f.Fim = f.Inicio.addDays(41);
        if (l.detalhes)
            f.Inicio = f.Fim = dia;
        f.Detalhes = l.detalhes;
        f.Tipos = {TipoEvento::Aniversario, TipoEvento::CNH};
        // The people are loaded with the same branches as the filter. A set loaded for other
        // branches would not be used, and the case would test the lookup per person instead.
        if (l.memoria)
            f.Pessoas = PessoasDoCalendario::Carrega(db(), empresa, l.filiais);
        QList<qint64> aniversarios, cnhs;
        for (const EventoCalendario& e : CarregaEventos(db(), f)) {
            EXPECT_EQ(e.Data, dia) << l.nome;
            (e.Tipo == TipoEvento::Aniversario ? aniversarios : cnhs) << e.ColaboradorID;
        }
        // Events come in the calendar's order and the expected keys in ascending order, so both
        // lists are sorted first. Duplicates are kept, so a person with two open periods listed
        // twice would fail the comparison.
        std::sort(aniversarios.begin(), aniversarios.end());
        std::sort(cnhs.begin(), cnhs.end());
        EXPECT_EQ(aniversarios, casos.contratados()) << l.nome;
        EXPECT_EQ(cnhs, casos.contratados()) << l.nome;
    }
}

// The month view finds its rows' people among the chosen people kept in memory; a day's list
// (and any read without them) looks each person up in SQL. Both give the same events, in the
// same order, for every kind and choice of branches.
TEST_F(CalendarioTest, PessoasEscolhidasEmMemoriaDaoOsMesmosEventosQueABuscaPorPessoa)
{
    // February 2028: the grid runs from 30 January to 11 March, 29 February included.
    nascimento(pessoas.ana, QDate(2000, 2, 29));
    // The day after the leap day: inside the grid, so compared in both readings, but not counted
    // among the kinds of 29 February.
    nascimento(pessoas.bruno, QDate(1990, 3, 1));    // at the branch
    nascimento(pessoas.carla, QDate(1980, 2, 29));   // dismissed
    nascimento(pessoas.eva, QDate(1985, 2, 29));     // candidate
    nascimento(pessoasGemea.ana, QDate(2000, 2, 29));
    admissao(pessoas.ana, QDate(2020, 2, 29));
    admissao(pessoas.bruno, QDate(2019, 3, 1));
    admissao(pessoasGemea.ana, QDate(2020, 2, 29));
    // 29 February 2020 + 96 months is eight years, which lands on 29 February 2028 again.
    etapa(pessoas.ana, titulo, 96);
    etapa(pessoasGemea.ana, tituloGemea, 96);
    feriado(empresa, QDate(2028, 2, 29), QStringLiteral("N"), QStringLiteral("Feriado Bissexto"));
    feriado(gemea, QDate(2028, 2, 29), QStringLiteral("N"), QStringLiteral("Feriado Gêmeo"));
    const int tipo = tipoOcorrencia(empresa, QStringLiteral("Advertência"));
    ocorrencia(pessoas.ana, tipo, QDate(2028, 2, 29), QStringLiteral("Atraso"));
    ocorrencia(pessoas.bruno, tipo, QDate(2028, 2, 29), QStringLiteral("Atraso"));
    ocorrencia(pessoas.carla, tipo, QDate(2028, 2, 29), QStringLiteral("Falta"));   // dismissed: still her occurrence
    ocorrencia(pessoasGemea.ana, tipoOcorrencia(gemea, QStringLiteral("Gêmea")), QDate(2028, 2, 29), QStringLiteral("Gêmea"));
    const int e1 = emprestimo(empresa, pessoas.ana, QStringLiteral("Empréstimo Carro"));
    parcela(e1, QDate(2028, 2, 29), QStringLiteral("10"));
    parcela(emprestimo(empresa, pessoas.carla, QStringLiteral("Empréstimo Antigo")), QDate(2028, 2, 29), QStringLiteral("10"));
    parcela(emprestimo(gemea, pessoasGemea.ana, QStringLiteral("Empréstimo Gêmeo")), QDate(2028, 2, 29), QStringLiteral("10"));
    experiencia(pessoas.ana, QDate(2028, 1, 15), QDate(2028, 2, 29));
    // Ends on 10 March, still within the grid, so both readings must also agree on which of Ana's
    // periods is the second.
    experiencia(pessoas.ana, QDate(2028, 3, 1), QDate(2028, 3, 10));
    experiencia(pessoas.bruno, QDate(2028, 1, 15), QDate(2028, 2, 29));
    experiencia(pessoasGemea.ana, QDate(2028, 1, 15), QDate(2028, 2, 29));
    // Both ends lie in the grid, but only the return falls on 29 February; the departure shows on
    // the 9th.
    ferias(pessoas.ana, QDate(2028, 2, 9), QDate(2028, 2, 29));
    ferias(pessoas.carla, QDate(2028, 2, 9), QDate(2028, 2, 29));
    ferias(pessoasGemea.ana, QDate(2028, 2, 9), QDate(2028, 2, 29));
    cnh(pessoas.ana, QDate(2028, 2, 29));
    cnh(pessoas.bruno, QDate(2028, 2, 29));
    cnh(pessoas.carla, QDate(2028, 2, 29));   // dismissed: no tile
    cnh(pessoasGemea.ana, QDate(2028, 2, 29));
    const int aso = tipoExame(empresa, QStringLiteral("ASO Periódico"), 365);
    exame(aso, pessoas.ana, QDate(2027, 3, 1));       // expires on 29 February 2028
    exame(aso, pessoas.bruno, QDate(2027, 3, 1));
    exame(tipoExame(gemea, QStringLiteral("ASO Gêmeo"), 365), pessoasGemea.ana, QDate(2027, 3, 1));

    const QDate inicio = TfrmCalendario::PrimeiroDiaGrade(QDate(2028, 2, 15));
    const QDate fim = inicio.addDays(41);
    // The last choice, empty, means the whole company.
    const QList<QList<int>> escolhas = {{empresa}, {filial}, {empresa, filial}, {}};
    for (const QList<int>& filiais : escolhas) {
        FiltroEventos f;
        f.EmpresaID = empresa;
        f.Filiais = filiais;
        f.Inicio = inicio;
        f.Fim = fim;
        f.Tipos = todos();
        f.Tipos.remove(TipoEvento::Treinamento);
        // This reading must come before Pessoas is set: the filter is reused, and once the people
        // are in it the lookup per person is no longer what gets tested.
        const QList<EventoCalendario> porPessoa = CarregaEventos(db(), f);
        f.Pessoas = PessoasDoCalendario::Carrega(db(), empresa, filiais);
        const QList<EventoCalendario> emMemoria = CarregaEventos(db(), f);
        const QString caso = QStringLiteral("filiais %1").arg(filiais.size());
        // The lists are compared whole, so a different order of the same events also fails.
        EXPECT_EQ(completo(emMemoria), completo(porPessoa)) << caso.toStdString();
        // Every kind shows that day, none of the twin's or of the dismissed person's hired kinds.
        QSet<TipoEvento> tipos;
        for (const EventoCalendario& e : emMemoria) {
            if (e.Data == QDate(2028, 2, 29))
                tipos.insert(e.Tipo);
            // The title is checked as well as the person because a holiday belongs to nobody: the
            // twin's could only be recognised by its text.
            EXPECT_FALSE(e.ColaboradorID == pessoasGemea.ana || e.Titulo.contains(QStringLiteral("Gême"))) << caso.toStdString();
            // Limited to two kinds, since a dismissed person's other records, such as her
            // occurrence, may still appear.
            EXPECT_FALSE(e.ColaboradorID == pessoas.carla
                         && (e.Tipo == TipoEvento::CNH || e.Tipo == TipoEvento::Aniversario))
                << caso.toStdString();
        }
        // The branch alone is left out because Ana's loan and holidays are not part of it, and
        // Bruno's birthday and admission fall on 1 March.
        if (filiais != QList<int>{filial}) {
            // Ten kinds meet on 29 February: birthday, company anniversary, career step, holiday,
            // occurrence, loan, trial period, return from holidays, licence and exam. Departure
            // falls on another day and training is not read.
            EXPECT_EQ(tipos.size(), 10) << caso.toStdString();
        }
        // Kept people of other branches are not used for this filter: the lookup per person serves.
        f.Pessoas = PessoasDoCalendario::Carrega(db(), empresa, {gemea});
        // The filter still carries people loaded for the twin. Using them would lose or swap
        // events, so the result must equal the first reading, made with no people in memory.
        EXPECT_EQ(completo(CarregaEventos(db(), f)), completo(porPessoa)) << caso.toStdString();
    }
}

// The month view makes only each day's first events and counts the others: whatever the limit,
// the branches chosen and the people kept in memory or not, a day holds the first events of
// the whole reading, in its order, and its count is that of the whole reading.
TEST_F(CalendarioTest, PrimeirosDoDiaEContagemIguaisAosDaLeituraInteira)
{
    // Fills the days with many events; the limits below mean something only if a day holds more
    // than they allow.
    diasCheios();
    const QDate inicio(2026, 2, 22);
    for (const QList<int>& filiais : QList<QList<int>>{{empresa}, {filial}, {empresa, filial}}) {
        for (const bool memoria : {false, true}) {
            FiltroEventos f;
            f.EmpresaID = empresa;
            f.Filiais = filiais;
            f.Inicio = inicio;
            f.Fim = inicio.addDays(41);
            f.Tipos = todos();
            f.Tipos.remove(TipoEvento::Treinamento);
            if (memoria) {
                f.Pessoas = PessoasDoCalendario::Carrega(db(), empresa, filiais);
                // Head office and branch: the whole company, whose counts the database keeps.
                EXPECT_EQ(f.Pessoas->TodaEmpresa(), filiais.size() == 2);
            }
            // The reference reading, made before a limit is set in the same filter, so it holds
            // every event of each day.
            const EventosPorDia inteiro = AgrupaPorDia(CarregaEventos(db(), f));
            const QList<EventoCalendario> cheio = inteiro.value(QDate(2026, 3, 12));
            // With more than 20 events on the day, the limits 1, 3 and 10 are all sure to cut
            // something.
            ASSERT_GT(cheio.size(), 20);
            // Also a limit the events before the day's first occurrence fill exactly.
            const auto ocorrencia = std::find_if(cheio.cbegin(), cheio.cend(), [](const EventoCalendario& e) { return e.Tipo == TipoEvento::Ocorrencia; });
            // The position found here becomes one of the limits, so the search must have succeeded
            // before the subtraction.
            ASSERT_NE(ocorrencia, cheio.cend());
            // From the smallest cut to none: 1000 is meant to exceed a day's events, where the
            // limited reading must equal the whole one.
            for (const int limite : {1, 3, 10, int(ocorrencia - cheio.cbegin()), 1000}) {
                const QString caso = QStringLiteral("filiais %1, memória %2, limite %3").arg(filiais.size()).arg(memoria).arg(limite);
                f.PrimeirosPorDia = limite;
                QHash<QDate, int> totais;
                const EventosPorDia primeiros = AgrupaPorDia(CarregaEventos(db(), f, &totais));
                // Same number of days in both: together with the loop below, this rules out a
                // count for a day that has no events.
                EXPECT_EQ(totais.size(), inteiro.size()) << caso.toStdString();
                for (auto it = inteiro.cbegin(); it != inteiro.cend(); ++it) {
                    // The count is of the whole day, not of the events returned: under limit 3, a
                    // day of 25 events gives three events and a total of 25.
                    EXPECT_EQ(totais.value(it.key()), it.value().size()) << caso.toStdString();
                    // mid() stops at the end of the list, so a day with fewer events than the
                    // limit is compared whole.
                    EXPECT_EQ(completo(primeiros.value(it.key())), completo(it.value().mid(0, limite)))
                        << caso.toStdString() << " " << it.key().toString(Qt::ISODate).toStdString();
                }
            }
        }
    }
}
