// The rules the employee record asks of its data units, called without a window: the status
// a person has now, who may be rejected, the locked job title, the dependant's deletion, the
// periods the financial page counts and opens, the job title a period shows, the checks of
// the benefit commands, the course and work-place checks, the use of categories and
// occurrence types, and the files of an analysis. Each is scoped to the session company: the
// twin company's rows never count and are never touched.
#include "support/Colaboradores.h"

#include "employees/registro/paginas/uAnalisesColaborador.h"
#include "employees/registro/cadastros/uCategoriaColaborador.h"
#include "employees/registro/ficha/uDadosColaborador.h"
#include "employees/registro/paginas/uDetalhesColaborador.h"
#include "employees/registro/paginas/uFinanceiroColaborador.h"
#include "jobs/treinamento/uVencimentoTreinamento.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

#include <optional>

namespace {

using dadoscolaborador::SituacaoAtual;

// Puts rows into a test database, calls one rule of the record and compares its answer with what
// those rows must give. The helpers write and count by plain SQL, so an expectation does not rest
// on the rule under test. Many cases build rows for empresa and matching ones for gemea, then ask
// with one company and the other's key. The checks of name, course, validity and attitude keywords
// work on values alone and take no database.
class RegrasRegistro : public kvtest::ColaboradoresTest {
protected:
    // Returns the new row's key so that later rows can refer to it; chave is the name of the key
    // column, not a value.
    qint64 insere(const QString& tabela, const QString& chave, const platform::db::Params& valores)
    {
        return db().insertReturningId(tabela, chave, valores);
    }
    QVariant valor(const QString& sql, const platform::db::Params& p = {}) { return db().scalar(sql, p); }
    // Counts the whole table, both companies together, which lets a test see that a refused
    // deletion removed nothing anywhere. The name is joined into the SQL because a bound parameter
    // cannot stand for a table; callers pass literals.
    int conta(const QString& tabela) { return valor(QStringLiteral("select count(*) from ") + tabela).toInt(); }
    // Takes the lowest key, so a person with two periods in the company gives the one inserted
    // first. With no period min yields null, which toLongLong turns into 0.
    qint64 periodoDe(int pessoa, int empresaDoPeriodo)
    {
        return valor(QStringLiteral("select min(ColaboradorAdmissaoRescisaoID) from ColaboradorAdmissaoRescisao "
                                    "where ColaboradorID = :c and EmpresaID = :e"),
                     {{"c", pessoa}, {"e", empresaDoPeriodo}})
            .toLongLong();
    }
    // Creates a type for each benefit because the company is written on BeneficioTipo; the
    // Beneficio row is given none, so a rule has to reach the company through the type.
    qint64 beneficio(int empresaDoTipo, const QString& nome)
    {
        const qint64 tipo = insere(QStringLiteral("BeneficioTipo"), QStringLiteral("BeneficioTipoID"),
                                   {{"EmpresaID", empresaDoTipo}, {"Titulo", nome}});
        return insere(QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"), {{"BeneficioTipoID", tipo}, {"Nome", nome}});
    }
    // The row names the person and no company, so the dependant's company can only be that of the
    // person.
    qint64 dependente(int pessoa, const QString& nome)
    {
        return insere(QStringLiteral("ColaboradorDependente"), QStringLiteral("ColaboradorDependenteID"),
                      {{"ColaboradorID", pessoa}, {"Nome", nome}});
    }
};

TEST_F(RegrasRegistro, TheStatusOfAPersonIsReadFromHisPeriodsInTheCompany)
{
    using S = SituacaoColaborador;
    const struct {
        int pessoa;
        // An empty optional means that no status applies. Two empty optionals compare equal, so
        // one assertion serves both kinds of row.
        std::optional<S> esperado;
    } casos[] = {
        {pessoas.ana, S::Contratados},      {pessoas.bruno, S::Contratados},      {pessoas.carla, S::Demitidos},
        {pessoas.daniel, std::nullopt},     {pessoas.hugo, std::nullopt},         {pessoas.eva, S::ProcessoSelecao},
        {pessoas.iara, S::ProcessoSelecao}, {pessoas.fabio, std::nullopt},
        // The twin's people have no status in the session company.
        {pessoasGemea.ana, std::nullopt},   {pessoasGemea.eva, std::nullopt},
    };
    // The person's key goes into the failure message because all the rows share one assertion.
    for (const auto& c : casos)
        EXPECT_EQ(SituacaoAtual(db(), empresa, c.pessoa), c.esperado) << c.pessoa;
}

TEST_F(RegrasRegistro, OnlyACandidateWithoutAnyPeriodIsRejectedAndOnlyInTheSessionCompany)
{
    // Having no status does not settle the answer. Fabio and Daniel both have none in the test
    // above, yet Fabio may be rejected while Daniel, who has a period, may not.
    const struct {
        int pessoa;
        bool pode;
    } casos[] = {
        {pessoas.eva, true},    {pessoas.fabio, true},
        {pessoas.ana, false},   {pessoas.daniel, false}, {pessoas.carla, false},
        // Her only period names the twin company: it still counts.
        {pessoas.iara, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(dadoscolaborador::PodeRejeitar(db(), empresa, c.pessoa), c.pode) << c.pessoa;

    // A fixed moment is passed in so that the stored date can be compared exactly; it has no
    // fraction of a second that a column could round away.
    const QDateTime agora(QDate(2024, 5, 6), QTime(14, 30));
    dadoscolaborador::RejeitaColaborador(db(), empresa, pessoas.eva, 7, agora);
    dadoscolaborador::RejeitaColaborador(db(), empresa, pessoasGemea.eva, 7, agora);   // not of the company
    // Filters by person only, so the twin's row can be read as well. first() needs at least one
    // row, so the lambda must be called with a person who exists.
    const auto linha = [this](int pessoa) {
        return db()
            .records(QStringLiteral("select Rejeitado, UsuarioID, DataRejeitado from Colaborador where ColaboradorID = :c"),
                     {{"c", pessoa}})
            .first();
    };
    EXPECT_EQ(linha(pessoas.eva).value(0).toInt(), 1);
    EXPECT_EQ(linha(pessoas.eva).value(1).toInt(), 7);
    EXPECT_EQ(platform::db::Database::toDateTime(linha(pessoas.eva).value(2)), agora);
    // Null is expected and not 0: the twin's row must stay as it was inserted, so even a write of
    // "not rejected" would fail here.
    EXPECT_TRUE(linha(pessoasGemea.eva).value(0).isNull());
    EXPECT_TRUE(linha(pessoasGemea.eva).value(2).isNull());
    // Rejection also ends the status: Eva is in ProcessoSelecao in the status test and has none
    // after the call above.
    EXPECT_EQ(SituacaoAtual(db(), empresa, pessoas.eva), std::nullopt);
}

TEST_F(RegrasRegistro, ATitleIsLockedOnlyByAnAdjustmentThatChangedItWithinTheCompany)
{
    // Hangs the adjustment on the person's lowest-keyed period in the given company. Reason and
    // date are the same in every row, so only the pair of titles can make the difference.
    const auto reajuste = [this](int empresaDoReajuste, int pessoa, const QVariant& de, const QVariant& para) {
        insere(QStringLiteral("ColaboradorReajuste"), QStringLiteral("ColaboradorReajusteID"),
               {{"EmpresaID", empresaDoReajuste},
                {"ColaboradorID", pessoa},
                {"ColaboradorAdmissaoRescisaoID", periodoDe(pessoa, empresaDoReajuste)},
                {"Motivo", QStringLiteral("M")},
                {"DataReajuste", QDate(2023, 1, 2)},
                {"TituloIDDe", de},
                {"TituloIDPara", para}});
    };
    // A typed null, bound as SQL null; a 0 would be a value and would not stand for a missing
    // title.
    const QVariant nenhum(QMetaType(QMetaType::Int));
    // The same title on both sides still locks Ana's. What counts is that TituloIDDe and
    // TituloIDPara are both filled; Bruno's row lacks the first and Carla's the second, and
    // neither locks.
    reajuste(empresa, pessoas.ana, titulo, titulo);
    reajuste(empresa, pessoas.bruno, nenhum, titulo);
    reajuste(empresa, pessoas.carla, titulo, nenhum);
    reajuste(gemea, pessoasGemea.ana, tituloGemea, tituloGemea);
    // Comparing the whole set also proves who is absent: Bruno, Carla or the twin's Ana in it
    // would fail the test.
    EXPECT_EQ(dadoscolaborador::CargosTravados(db(), empresa), (QSet<qint64>{pessoas.ana}));
    EXPECT_EQ(dadoscolaborador::CargosTravados(db(), gemea), (QSet<qint64>{pessoasGemea.ana}));
}

TEST_F(RegrasRegistro, ADependantGoesWithHisBenefitsAndNothingOfAnotherPersonOrCompany)
{
    const qint64 b = beneficio(empresa, QStringLiteral("Vale"));
    const qint64 bGemea = beneficio(gemea, QStringLiteral("Vale Gêmeo"));
    const qint64 filho = dependente(pessoas.ana, QStringLiteral("Filho"));
    const qint64 filha = dependente(pessoas.ana, QStringLiteral("Filha"));
    const qint64 doGemeo = dependente(pessoasGemea.ana, QStringLiteral("Filho Gêmeo"));
    // pessoa decides who owns the benefit, so the last call serves the twin's Ana too. dep is a
    // QVariant so that null can mark a benefit the person holds for herself.
    const auto daAna = [&](const QVariant& dep, qint64 ben, int pessoa) {
        insere(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
               {{"ColaboradorID", pessoa}, {"BeneficioID", ben}, {"ColaboradorDependenteID", dep}});
    };
    daAna(filho, b, pessoas.ana);
    daAna(filha, b, pessoas.ana);
    daAna(QVariant(QMetaType(QMetaType::LongLong)), b, pessoas.ana);   // her own
    daAna(doGemeo, bGemea, pessoasGemea.ana);

    // Another person's key, and the twin's dependant asked from the session company: nothing.
    dadoscolaborador::ExcluiDependente(db(), empresa, pessoas.bruno, filho);
    // Here the person and the dependant do belong together, so only the company can stop the
    // deletion; in the call before, the company is right and the person is wrong.
    dadoscolaborador::ExcluiDependente(db(), empresa, pessoasGemea.ana, doGemeo);
    // Both tables are counted, since a refused call that still removed the benefits would leave
    // the dependants at 3 and go unnoticed.
    EXPECT_EQ(conta(QStringLiteral("ColaboradorDependente")), 3);
    EXPECT_EQ(conta(QStringLiteral("ColaboradorBeneficio")), 4);

    dadoscolaborador::ExcluiDependente(db(), empresa, pessoas.ana, filho);
    QList<qint64> dependentes;
    for (const QSqlRecord& r : db().records(QStringLiteral("select ColaboradorDependenteID from ColaboradorDependente "
                                                           "order by ColaboradorDependenteID")))
        dependentes << r.value(0).toLongLong();
    // The query orders by key and filha was inserted before doGemeo, so the list has one fixed
    // order.
    EXPECT_EQ(dependentes, (QList<qint64>{filha, doGemeo}));
    // This line shows that the son's benefit is gone, the next that nothing else went with it: 4
    // rows less 1 leaves the daughter's, Ana's own and the twin's.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from ColaboradorBeneficio where ColaboradorDependenteID = :d"), {{"d", filho}}).toInt(), 0);
    EXPECT_EQ(conta(QStringLiteral("ColaboradorBeneficio")), 3);
}

TEST_F(RegrasRegistro, ThePeriodsArePerCompanyAndTheNewestAdmissionOpensFirst)
{
    const struct {
        int pessoa;
        // abertos is a part of periodos. Carla, with 2 and 0, is the case of a person who has
        // periods but none still open.
        int periodos, abertos;
        QDate maisRecente;   // invalid: none, or a period without admission
        // Tells apart the two meanings of an invalid maisRecente: Daniel has a period without a
        // date, Eva has no period at all.
        bool temPeriodo;
    } casos[] = {
        {pessoas.ana, 1, 1, QDate(2020, 2, 3), true},
        {pessoas.bruno, 2, 1, QDate(2021, 8, 2), true},
        {pessoas.carla, 2, 0, QDate(2016, 4, 4), true},
        {pessoas.daniel, 1, 1, QDate(), true},
        // A period without admission comes after any dated one.
        {pessoas.hugo, 2, 1, QDate(2010, 1, 4), true},
        {pessoas.eva, 0, 0, QDate(), false},
        {pessoas.iara, 0, 0, QDate(), false},
        {pessoasGemea.bruno, 0, 0, QDate(), false},
    };
    for (const auto& c : casos) {
        const ContagemPeriodos n = ContaPeriodosColaborador(db(), empresa, c.pessoa);
        EXPECT_EQ(n.Periodos, c.periodos) << c.pessoa;
        EXPECT_EQ(n.Abertos, c.abertos) << c.pessoa;
        // A key of 0 or less means that no period was found; the table checks this through
        // temPeriodo before any date is looked up.
        const qint64 periodo = PeriodoMaisRecente(db(), empresa, c.pessoa);
        EXPECT_EQ(periodo > 0, c.temPeriodo) << c.pessoa;
        if (periodo > 0) {
            // Turns the key back into its admission date, so that the table can name the expected
            // period by date: for Bruno, 2021-08-02 out of his two. Daniel's missing date must
            // come back as an invalid QDate, which equals QDate().
            EXPECT_EQ(platform::db::Database::toDate(valor(QStringLiteral("select DataAdmissao from ColaboradorAdmissaoRescisao "
                                                                          "where ColaboradorAdmissaoRescisaoID = :p"),
                                                           {{"p", periodo}})),
                      c.maisRecente)
                << c.pessoa;
        }
    }
}

TEST_F(RegrasRegistro, APeriodShowsTheTitleItsAdjustmentsLeftElseThePersonsOwnWhileOpen)
{
    // A second title is needed to tell the title taken from the adjustments apart from the
    // person's own, "Analista".
    const int gerente = criaTitulo(empresa, QStringLiteral("Gerente"));
    const qint64 antigo = periodoDe(pessoas.bruno, empresa);
    // Takes the highest key where periodoDe takes the lowest. Bruno has two periods, so antigo and
    // atual are different rows.
    const qint64 atual = valor(QStringLiteral("select max(ColaboradorAdmissaoRescisaoID) from ColaboradorAdmissaoRescisao "
                                              "where ColaboradorID = :c"),
                               {{"c", pessoas.bruno}})
                             .toLongLong();
    // Both adjustments move to titulo, and gerente stands only in TituloIDDe. The "Gerente"
    // expected below can therefore come only from the title an adjustment moved away from.
    for (const int de : {titulo, gerente})
        insere(QStringLiteral("ColaboradorReajuste"), QStringLiteral("ColaboradorReajusteID"),
               {{"EmpresaID", empresa},
                {"ColaboradorID", pessoas.bruno},
                {"ColaboradorAdmissaoRescisaoID", antigo},
                {"Motivo", QStringLiteral("O")},
                {"DataReajuste", QDate(2017, 1, 2)},
                {"TituloIDDe", de},
                {"TituloIDPara", titulo}});

    // Reads what is needed for all of the person's periods at once; CargoDoPeriodo then answers
    // from this structure without going back to the database.
    const CargosDosPeriodos cargos = LeCargosDosPeriodos(db(), empresa, pessoas.bruno);
    EXPECT_EQ(cargos.Cargo, QStringLiteral("Analista"));
    // The person's own step is read as empty text, and the last row of the table shows that
    // CargoDoPeriodo turns it into "Nenhum".
    EXPECT_TRUE(cargos.Plano.isEmpty());
    const struct {
        qint64 periodo;
        // aberto is the caller's word and is not checked against the period: atual is passed both
        // as open and as closed. plano asks for the step in place of the title.
        bool aberto, plano;
        QString esperado;
    } casos[] = {
        {antigo, false, false, QStringLiteral("Gerente")},   // the greatest of its adjustments' titles
        {antigo, false, true, QStringLiteral("Nenhum")},     // they named no step
        {atual, true, false, QStringLiteral("Analista")},    // the open period: the person's own
        {atual, false, false, QStringLiteral("Nenhum")},     // a closed one without adjustments
        {atual, true, true, QStringLiteral("Nenhum")},       // the person has no step
    };
    for (const auto& c : casos)
        EXPECT_EQ(CargoDoPeriodo(cargos, c.periodo, c.aberto, c.plano), c.esperado) << c.periodo << c.aberto << c.plano;

    // The twin's person read from the session company: nothing of his.
    const CargosDosPeriodos gemeo = LeCargosDosPeriodos(db(), empresa, pessoasGemea.bruno);
    // Both parts must be empty: Cargo comes from the person and PorPeriodo from the adjustments,
    // so each has to respect the company.
    EXPECT_TRUE(gemeo.Cargo.isEmpty());
    EXPECT_TRUE(gemeo.PorPeriodo.isEmpty());
}

TEST_F(RegrasRegistro, TheBenefitCommandsAskWhatTheCompanyAndThePersonHave)
{
    // Nothing yet in the session company; the twin has a plan, a variable benefit and dependants.
    const qint64 bGemea = beneficio(gemea, QStringLiteral("Saúde Gêmea"));
    // A plan names only its benefit, which leaves the company two steps away: from PlanoSaude to
    // Beneficio, and from there to BeneficioTipo.
    const qint64 planoGemeo = insere(QStringLiteral("PlanoSaude"), QStringLiteral("PlanoSaudeID"), {{"BeneficioID", bGemea}});
    insere(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"), {{"BeneficioID", bGemea}, {"Ano", 2024}, {"Mes", 5}});
    dependente(pessoasGemea.ana, QStringLiteral("Filho Gêmeo"));
    insere(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
           {{"ColaboradorID", pessoasGemea.ana}, {"BeneficioID", bGemea}, {"PlanoSaudeID", planoGemeo}});
    // The twin already has one of everything asked here, so a rule that ignored the company would
    // answer true in these four lines.
    EXPECT_FALSE(ExistePlanoSaude(db(), empresa));
    EXPECT_FALSE(ExisteBeneficioVariavel(db(), empresa));
    EXPECT_FALSE(TemDependentes(db(), empresa, pessoasGemea.ana));
    EXPECT_FALSE(TemPlanoSaudeProprio(db(), empresa, pessoasGemea.ana));
    // The same person and row, asked with their own company: the false just above came from the
    // company and not from a badly built row.
    EXPECT_TRUE(TemPlanoSaudeProprio(db(), gemea, pessoasGemea.ana));

    const qint64 saude = beneficio(empresa, QStringLiteral("Saúde"));
    const qint64 plano = insere(QStringLiteral("PlanoSaude"), QStringLiteral("PlanoSaudeID"), {{"BeneficioID", saude}});
    EXPECT_TRUE(ExistePlanoSaude(db(), empresa));
    // A health plan does not count as a variable benefit; the answer changes only after the next
    // insert.
    EXPECT_FALSE(ExisteBeneficioVariavel(db(), empresa));
    insere(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"), {{"BeneficioID", saude}, {"Ano", 2024}, {"Mes", 5}});
    EXPECT_TRUE(ExisteBeneficioVariavel(db(), empresa));

    const qint64 filho = dependente(pessoas.ana, QStringLiteral("Filho"));
    EXPECT_TRUE(TemDependentes(db(), empresa, pessoas.ana));
    // Bruno is of the same company as Ana, so this false can come only from the filter on the
    // person.
    EXPECT_FALSE(TemDependentes(db(), empresa, pessoas.bruno));
    // A dependant's plan is not the person's own.
    insere(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
           {{"ColaboradorID", pessoas.ana}, {"BeneficioID", saude}, {"PlanoSaudeID", plano}, {"ColaboradorDependenteID", filho}});
    EXPECT_FALSE(TemPlanoSaudeProprio(db(), empresa, pessoas.ana));
    // The dependant's row has a plan and this one has Ana as holder. A rule that looked for the
    // two conditions in different rows would wrongly answer true; both must hold in one row, as in
    // the insert after this.
    insere(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
           {{"ColaboradorID", pessoas.ana}, {"BeneficioID", saude}});
    EXPECT_FALSE(TemPlanoSaudeProprio(db(), empresa, pessoas.ana));
    insere(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"),
           {{"ColaboradorID", pessoas.ana}, {"BeneficioID", saude}, {"PlanoSaudeID", plano}});
    EXPECT_TRUE(TemPlanoSaudeProprio(db(), empresa, pessoas.ana));
}

TEST(RegrasPessoa, APersonNeedsANameThenATitleAndOnlyAMarriedOneKeepsTheDateOfHisStatus)
{
    using dadoscolaborador::RecusaPessoa;
    // A name of spaces counts as no name, and a title key of 0 or below counts as no title; the
    // row with -1 keeps the rule from testing for 0 alone.
    const struct {
        QString nome;
        qint64 titulo;
        RecusaPessoa esperado;
    } casos[] = {
        {QStringLiteral("Ana"), 3, RecusaPessoa::Nenhuma},
        {QStringLiteral("  "), 3, RecusaPessoa::SemNome},
        {QString(), 0, RecusaPessoa::SemNome},   // the name is asked first
        {QStringLiteral("Ana"), 0, RecusaPessoa::SemCargo},
        {QStringLiteral("Ana"), -1, RecusaPessoa::SemCargo},
    };
    for (const auto& c : casos)
        EXPECT_EQ(dadoscolaborador::VerificaPessoa(c.nome, c.titulo), c.esperado) << c.nome.toStdString() << c.titulo;
    // The messages are compared letter by letter, accents and full stop included, so a change of
    // wording has to be made here too.
    EXPECT_EQ(dadoscolaborador::MensagemRecusaPessoa(RecusaPessoa::SemNome), QStringLiteral("Campo Nome deve ser informado."));
    EXPECT_EQ(dadoscolaborador::MensagemRecusaPessoa(RecusaPessoa::SemCargo), QStringLiteral("Necessário informar um Cargo."));
    EXPECT_TRUE(dadoscolaborador::GuardaDataEstadoCivil(QStringLiteral("Casado")));
    // The match with "Casado" is exact: the same word in lower case is refused, and so is an empty
    // status.
    for (const char* outro : {"Solteiro", "casado", "", "Divorciado"})
        EXPECT_FALSE(dadoscolaborador::GuardaDataEstadoCivil(QString::fromLatin1(outro))) << outro;
}

TEST_F(RegrasRegistro, ACourseNeedsATitleAndASituationOfTheListAndAPlaceRowNeedsAPlace)
{
    // An empty situation passes, since only a text outside the list is refused. The comparison
    // respects case, so "concluído" fails where "Concluído" is accepted.
    const struct {
        QString titulo, situacao;
        QString mensagem, campo;   // empty: accepted
    } casos[] = {
        {QStringLiteral("Excel"), QString(), {}, {}},
        {QStringLiteral("Excel"), QStringLiteral("Concluído"), {}, {}},
        {QStringLiteral("Excel"), QStringLiteral("Em Andamento"), {}, {}},
        {QStringLiteral("   "), QStringLiteral("Parado"), QStringLiteral("Necessário inserir um curso/formação."), QStringLiteral("Titulo")},
        // The title is asked first.
        {QString(), QStringLiteral("Pausado"), QStringLiteral("Necessário inserir um curso/formação."), QStringLiteral("Titulo")},
        {QStringLiteral("Excel"), QStringLiteral("concluído"), QStringLiteral("A situação deve ser Parado, Em Andamento ou Concluído."),
         QStringLiteral("Situacao")},
    };
    for (const auto& c : casos) {
        const auto r = VerificaCurso(c.titulo, c.situacao);
        EXPECT_EQ(r.has_value(), !c.mensagem.isEmpty()) << c.titulo.toStdString() << c.situacao.toStdString();
        // An accepted row gives an empty optional, which must not be dereferenced.
        if (r) {
            EXPECT_EQ(r->Mensagem, c.mensagem);
            EXPECT_EQ(r->Campo, c.campo);
        }
    }
    EXPECT_FALSE(VerificaLocalColaborador(3).has_value());
    for (const qint64 nenhum : {0, -1}) {
        const auto r = VerificaLocalColaborador(nenhum);
        // ASSERT stops the test here; with EXPECT the next lines would read through an empty
        // optional.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->Mensagem, QStringLiteral("Necessário selecionar um local de trabalho."));
        EXPECT_EQ(r->Campo, QStringLiteral("LocalTrabalhoID"));
    }
}

TEST_F(RegrasRegistro, ACoursesValidityFollowsItsTraining)
{
    // Maps a training to a length and its unit: "A" counts years, "M" months and an empty unit
    // days. Training 3 has length 0, which means no validity at all.
    const QHash<qint64, ValidadeTreino> treinos{{1, {2, QStringLiteral("A")}}, {2, {6, QStringLiteral("M")}},
                                                {3, {0, QStringLiteral("A")}}, {4, {10, QString()}}};
    // A fixed present keeps the results the same on whatever day the tests run.
    const QDateTime agora(QDate(2024, 6, 15), QTime(9, 0));
    const QVariant semTreino(QMetaType(QMetaType::LongLong));
    // Three ways to have no validity: a course without a training, training 99, which the map does
    // not hold, and training 3 with its length of 0.
    EXPECT_EQ(TextoValidadeCurso(semTreino, QDate(2024, 1, 1), treinos, agora), QStringLiteral("Sem Validade"));
    EXPECT_EQ(TextoValidadeCurso(99, QDate(2024, 1, 1), treinos, agora), QStringLiteral("Sem Validade"));
    EXPECT_EQ(TextoValidadeCurso(3, QDate(2024, 1, 1), treinos, agora), QStringLiteral("Sem Validade"));
    // Two years from 2021-06-01, six months from 2023-12-01, ten days from 2024-06-01: all past.
    for (const auto& [treino, renovacao] : {std::pair{1, QDate(2021, 6, 1)}, std::pair{2, QDate(2023, 12, 1)}, std::pair{4, QDate(2024, 6, 1)}})
        EXPECT_EQ(TextoValidadeCurso(treino, renovacao, treinos, agora), treinamento::kVencido) << treino;
    // These end after 2024-06-15: two years from 2023-06-01 give 2025-06-01, six months from
    // 2024-03-01 give 2024-09-01, and ten days from 2024-06-10 give 2024-06-20. Only the start of
    // the text is compared, as the remaining time follows it.
    for (const auto& [treino, renovacao] : {std::pair{1, QDate(2023, 6, 1)}, std::pair{2, QDate(2024, 3, 1)}, std::pair{4, QDate(2024, 6, 10)}})
        EXPECT_TRUE(TextoValidadeCurso(treino, renovacao, treinos, agora).startsWith(QStringLiteral("Valido por "))) << treino;
}

TEST_F(RegrasRegistro, APlaceCountsOnlyThePeriodsThatNameItInTheCompany)
{
    const auto local = [this](int e, const QString& t) {
        return insere(QStringLiteral("LocalTrabalho"), QStringLiteral("LocalTrabalhoID"), {{"EmpresaID", e}, {"Titulo", t}});
    };
    const qint64 obra = local(empresa, QStringLiteral("Obra"));
    const qint64 vazio = local(empresa, QStringLiteral("Vazio"));
    const qint64 gemeo = local(gemea, QStringLiteral("Obra Gêmea"));
    // Two rows name obra, one names gemeo and none names vazio. The link row holds no company, so
    // the rule must take it from elsewhere.
    for (const auto& [l, p] : {std::pair{obra, pessoas.ana}, std::pair{obra, pessoas.bruno}, std::pair{gemeo, pessoasGemea.ana}})
        insere(QStringLiteral("ColaboradorLocalTrabalho"), QStringLiteral("ColaboradorLocalTrabalhoID"),
               {{"LocalTrabalhoID", l}, {"ColaboradorID", p}});
    EXPECT_EQ(PeriodosNoLocalTrabalho(db(), empresa, obra), 2);
    EXPECT_EQ(PeriodosNoLocalTrabalho(db(), empresa, vazio), 0);
    EXPECT_EQ(PeriodosNoLocalTrabalho(db(), empresa, gemeo), 0);
    // The same place gives 0 from the other company and 1 from its own, so the row exists and only
    // the company hid it.
    EXPECT_EQ(PeriodosNoLocalTrabalho(db(), gemea, gemeo), 1);
}

TEST_F(RegrasRegistro, ACategoryAndAnOccurrenceTypeCountTheirUsesAndATypesOccurrencesGoOnlyForItsCompany)
{
    const auto categoria = [this](int e, const QString& t) {
        return insere(QStringLiteral("Categoria"), QStringLiteral("CategoriaID"), {{"EmpresaID", e}, {"Titulo", t}, {"Tipo", QStringLiteral("C")}});
    };
    const qint64 idiomas = categoria(empresa, QStringLiteral("Idiomas"));
    const qint64 livre = categoria(empresa, QStringLiteral("Livre"));
    // The trailing underscore keeps this key apart from the fixture's gemea, the company number
    // used in the same calls.
    const qint64 gemea_ = categoria(gemea, QStringLiteral("Idiomas Gêmea"));
    for (const auto& [c, p] : {std::pair{idiomas, pessoas.ana}, std::pair{idiomas, pessoas.bruno}, std::pair{gemea_, pessoasGemea.ana}})
        insere(QStringLiteral("ColaboradorCursos"), QStringLiteral("ColaboradorCursosID"),
               {{"ColaboradorID", p}, {"CategoriaID", c}, {"Titulo", QStringLiteral("Inglês")}});
    EXPECT_EQ(UsosCategoria(db(), empresa, idiomas, UsoCategoria::CursoColaborador), 2);
    EXPECT_EQ(UsosCategoria(db(), empresa, livre, UsoCategoria::CursoColaborador), 0);
    EXPECT_EQ(UsosCategoria(db(), empresa, gemea_, UsoCategoria::CursoColaborador), 0);
    // Shows that the twin's use was really stored, which gives the 0 above its meaning.
    EXPECT_EQ(UsosCategoria(db(), gemea, gemea_, UsoCategoria::CursoColaborador), 1);
    // Budgets come with their own register: nothing uses a category until then.
    EXPECT_EQ(UsosCategoria(db(), empresa, idiomas, UsoCategoria::Budget), 0);

    const auto tipo = [this](int e, const QString& t) {
        return insere(QStringLiteral("ColaboradorOcorrenciaTipo"), QStringLiteral("ColaboradorOcorrenciaTipoID"), {{"EmpresaID", e}, {"Tipo", t}});
    };
    const qint64 falta = tipo(empresa, QStringLiteral("Falta"));
    const qint64 elogio = tipo(empresa, QStringLiteral("Elogio"));
    const qint64 faltaGemea = tipo(gemea, QStringLiteral("Falta Gêmea"));
    // Four rows in all: two of falta, one of elogio and one of the twin's type. The total of 4
    // checked after the refused deletion rests on this.
    for (const auto& [t, p] : {std::pair{falta, pessoas.ana}, std::pair{falta, pessoas.carla}, std::pair{elogio, pessoas.ana},
                               std::pair{faltaGemea, pessoasGemea.ana}})
        insere(QStringLiteral("ColaboradorOcorrencia"), QStringLiteral("ColaboradorOcorrenciaID"),
               {{"ColaboradorID", p}, {"ColaboradorOcorrenciaTipoID", t}, {"Ocorrencia", QStringLiteral("Registro")}});
    EXPECT_EQ(OcorrenciasDoTipo(db(), empresa, falta), 2);
    EXPECT_EQ(OcorrenciasDoTipo(db(), empresa, faltaGemea), 0);

    ExcluiOcorrenciasDoTipo(db(), empresa, faltaGemea);   // not of the company: nothing goes
    EXPECT_EQ(conta(QStringLiteral("ColaboradorOcorrencia")), 4);
    ExcluiOcorrenciasDoTipo(db(), empresa, falta);
    EXPECT_EQ(OcorrenciasDoTipo(db(), empresa, falta), 0);
    // Ana had an occurrence of each type and this one stays, so the deletion goes by type and not
    // by person.
    EXPECT_EQ(OcorrenciasDoTipo(db(), empresa, elogio), 1);
    // Asked with the twin's own company, because from empresa the answer would be 0 whether or not
    // the row had survived.
    EXPECT_EQ(OcorrenciasDoTipo(db(), gemea, faltaGemea), 1);
}

TEST_F(RegrasRegistro, AnAnalysisOffersOnlyItsReleasedFilesInTheCompany)
{
    const auto analise = [this](int e, int p) {
        return insere(QStringLiteral("HistoricoAPR"), QStringLiteral("HistoricoAPRID"), {{"EmpresaID", e}, {"ColaboradorID", p}});
    };
    const qint64 daAna = analise(empresa, pessoas.ana);
    const qint64 gemea_ = analise(gemea, pessoasGemea.ana);
    // The key is narrowed to int, the type in which the file keys are compared below. liberado is
    // a QVariant so that a row can also be stored without a mark.
    const auto arquivo = [this](qint64 h, const QString& tipo, const QVariant& liberado) {
        return int(insere(QStringLiteral("HistoricoAprArquivo"), QStringLiteral("HistoricoAprArquivoID"),
                          {{"HistoricoAPRID", h}, {"Arquivo", tipo + QStringLiteral(".pdf")}, {"Tipo", tipo}, {"Liberado", liberado}}));
    };
    const int perfil = arquivo(daAna, QStringLiteral("Perfil"), 1);
    const int oculto = arquivo(daAna, QStringLiteral("Oculto"), 0);
    // A null mark must count as not released, just like the 0 of oculto.
    const int semMarca = arquivo(daAna, QStringLiteral("Sem marca"), QVariant(QMetaType(QMetaType::Int)));
    const int resumo = arquivo(daAna, QStringLiteral("Resumo"), 1);
    const int doGemeo = arquivo(gemea_, QStringLiteral("Perfil Gêmeo"), 1);

    EXPECT_TRUE(AnaliseDaPessoa(db(), empresa, daAna, pessoas.ana));
    EXPECT_FALSE(AnaliseDaPessoa(db(), empresa, daAna, pessoas.bruno));
    // Analysis and person do match here, so only the company makes the answer false.
    EXPECT_FALSE(AnaliseDaPessoa(db(), empresa, gemea_, pessoasGemea.ana));
    EXPECT_EQ(EmailColaborador(db(), empresa, pessoas.ana), QStringLiteral("ana@kavelta.com.br"));
    EXPECT_TRUE(EmailColaborador(db(), empresa, pessoasGemea.ana).isEmpty());

    QList<int> liberados;
    for (const ArquivoAnalise& a : ArquivosLiberados(db(), empresa, daAna))
        liberados << a.HistoricoAprArquivoID;
    // The order is part of the check: perfil was inserted before resumo, and the two files between
    // them are left out.
    EXPECT_EQ(liberados, (QList<int>{perfil, resumo}));
    EXPECT_TRUE(ArquivosLiberados(db(), empresa, gemea_).isEmpty());

    const auto um = ArquivoLiberado(db(), empresa, daAna, resumo);
    // The optional is dereferenced next, so an empty one has to end the test here.
    ASSERT_TRUE(um.has_value());
    EXPECT_EQ(um->Arquivo, QStringLiteral("Resumo.pdf"));
    EXPECT_EQ(um->Tipo, QStringLiteral("Resumo"));
    // Asking for one file applies the conditions again instead of relying on the list: doGemeo is
    // released but belongs to another analysis.
    for (const int recusado : {oculto, semMarca, doGemeo})
        EXPECT_FALSE(ArquivoLiberado(db(), empresa, daAna, recusado).has_value()) << recusado;
    // The file is released and belongs to this analysis, which leaves only the company to refuse
    // it.
    EXPECT_FALSE(ArquivoLiberado(db(), empresa, gemea_, doGemeo).has_value());
}

TEST_F(RegrasRegistro, TheAttitudeKeywordsFollowTheSignAndTheBandOfTheValue)
{
    const QHash<QString, PalavrasChaveFator> tabela{
        {QStringLiteral("A+"), {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"), QStringLiteral("a4")}},
        {QStringLiteral("A-"), {QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3"), QStringLiteral("n4")}}};
    // The key is the factor's letter with the sign of the value, and the size of the value picks
    // one of four texts: up to 10, 11 to 20, 21 to 30, and above 30. So -11 reads "A-" and takes
    // the second, n2, while 0 counts as positive. Factor C is not in the table and gives empty
    // text.
    const struct {
        QChar fator;
        int valor;
        const char* esperado;
    } casos[] = {{'A', 0, "a1"},   {'A', 10, "a1"},  {'A', 11, "a2"},  {'A', 20, "a2"}, {'A', 21, "a3"},
                 {'A', 30, "a3"},  {'A', 31, "a4"},  {'A', -1, "n1"},  {'A', -11, "n2"}, {'A', -40, "n4"},
                 {'C', 5, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(PalavrasChaveAtitude(tabela, c.fator, c.valor), QString::fromLatin1(c.esperado)) << c.valor;
}

} // namespace
