// The employee record's page "Gestão Financeira": the delete of the latest salary adjustment
// (the last applied, a backdated one too, restored on its own period, a dismissed person
// too), the delete
// of an employment period and its refusals, the vacation restart (no portion left without
// its period, other people untouched), and the page itself: validated payslips only, the
// adjustment delete and the restart driven from the page.
#include "support/Colaboradores.h"

#include "employees/registro/paginas/uFinanceiroColaborador.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
#include "personnel/RegistroPessoal.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "personnel/beneficios/ufrmBeneficioVariavel.h"
#include "personnel/ferias/udmFerias.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using platform::Money;
using platform::ui::MensagemScript;

namespace {

// The helpers write rows straight to the database and the tests then call the deletes and the
// restart, or open the page on those rows. None of the helpers keeps related rows in step:
// `reajuste` does not change the period's salary and `gozo` does not check its period, so each
// test has to build a consistent starting state itself.
class FinanceiroTest : public kvtest::ColaboradoresTest {
protected:
    void SetUp() override
    {
        ColaboradoresTest::SetUp();
        // The page's benefit, vacation and payslip dialogs are personnel's (through the registry).
        RegistraDepartamentoPessoal();
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down, with its unsaved edits dropped
        // first. Tests that open no page leave the pointer null.
        if (form) {
            form->cdsPadrao.cancelUpdates();
            delete form.data();
        }
        ColaboradoresTest::TearDown();
    }

    // `n` has to be below the person's number of periods, since at(n) does not check for more. For
    // Bruno, 0 is the old employment and 1 the one he was rehired into.
    qint64 periodoDe(int pessoa, int n) // the n-th period of a person by admission (0: oldest)
    {
        return db().records(QStringLiteral("select ColaboradorAdmissaoRescisaoID from ColaboradorAdmissaoRescisao where ColaboradorID = :p "
                                           "order by DataAdmissao"),
                            {{"p", pessoa}})
            .at(n)
            .value(0)
            .toLongLong();
    }
    // Sets the salary directly and records no adjustment. A test calls it with the value the last
    // adjustment arrived at, so that a later delete has something to undo.
    void salario(qint64 periodo, const char* valor, const char* tipo)
    {
        db().execute(QStringLiteral("update ColaboradorAdmissaoRescisao set Salario = :s, Tipo = :t where ColaboradorAdmissaoRescisaoID = :p"),
                     {{"s", QString::fromLatin1(valor)}, {"t", QString::fromLatin1(tipo)}, {"p", periodo}});
    }
    // The period must exist, because first() needs a row. A null salary reads as zero money, and
    // the type is trimmed so that padding from the column does not upset the comparison.
    std::pair<Money, QString> salarioDe(qint64 periodo)
    {
        const QSqlRecord r = db().records(QStringLiteral("select Salario, Tipo from ColaboradorAdmissaoRescisao where ColaboradorAdmissaoRescisaoID = :p"),
                                          {{"p", periodo}})
                                 .first();
        return {Money::fromDatabase(r.value(0)).value_or(Money()), r.value(1).toString().trimmed()};
    }
    // Records an adjustment from `antes` to `depois`. TipoPosterior and the percentage are fixed
    // values that do not follow the amounts. The two optional ids are the title and career step
    // held before the adjustment; when left out they are stored as integer nulls, which the delete
    // treats differently for each of the two.
    qint64 reajuste(int e, int pessoa, qint64 periodo, const QDate& data, const char* antes, const char* tipoAntes, const char* depois,
                    const QVariant& tituloDe = QVariant(), const QVariant& planoDe = QVariant())
    {
        return db().insertReturningId(QStringLiteral("ColaboradorReajuste"), QStringLiteral("ColaboradorReajusteID"),
                                      {{"EmpresaID", e},
                                       {"ColaboradorID", pessoa},
                                       {"ColaboradorAdmissaoRescisaoID", periodo},
                                       {"SalarioAnterior", QString::fromLatin1(antes)},
                                       {"TipoAnterior", QString::fromLatin1(tipoAntes)},
                                       {"TipoPosterior", QStringLiteral("M")},
                                       {"SalarioPosterior", QString::fromLatin1(depois)},
                                       {"PorcentReajuste", QStringLiteral("10")},
                                       {"Motivo", QStringLiteral("M")},
                                       {"DataReajuste", data},
                                       {"TituloIDDe", tituloDe.isValid() ? tituloDe : QVariant(QMetaType(QMetaType::Int))},
                                       {"TituloPlanoCarreiraIDDe", planoDe.isValid() ? planoDe : QVariant(QMetaType(QMetaType::Int))}});
    }
    // Adds a career step to a job title and returns its id, for use as the step an adjustment came
    // from.
    qint64 passo(int tituloId, const char* nome, int ordem)
    {
        return db().insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                      {{"TituloID", tituloId}, {"Titulo", QString::fromLatin1(nome)}, {"Ordem", ordem}});
    }
    // A column name cannot be a bound parameter, so it is put into the text; the callers pass
    // literals. The person's id is bound as usual.
    QVariant colunaPessoa(int pessoa, const char* coluna)
    {
        return db().scalar(QStringLiteral("select %1 from Colaborador where ColaboradorID = :p").arg(QString::fromLatin1(coluna)), {{"p", pessoa}});
    }
    // For count queries: the single value comes back as an int.
    int conta(const QString& sql, const platform::db::Params& p = {}) { return db().scalar(sql, p).toInt(); }
    // The period runs twelve months less a day: from 01/01/2019 it ends on 31/12/2019, and the
    // system and expected dates are both 01/01/2020.
    qint64 ferias(int pessoa, const QDate& inicio)
    {
        const QDate fim = inicio.addMonths(12).addDays(-1);
        return db().insertReturningId(QStringLiteral("ColaboradorFerias"), QStringLiteral("ColaboradorFeriasID"),
                                      {{"ColaboradorID", pessoa}, {"PeriodoAquisitivoInicio", inicio}, {"PeriodoAquisitivoFim", fim},
                                       {"DataSistema", fim.addDays(1)}, {"DataPrevista", fim.addDays(1)}});
    }
    // The first day counts as a day off: 10 days from 06/01/2020 end on 15/01/2020, with the
    // return on 16/01/2020. Sold days are stored apart from `dias` and do not lengthen the
    // portion; any number above zero also sets the AbonoPecuniario flag.
    qint64 gozo(qint64 periodo, int dias, const QDate& inicio, int vendidos = 0)
    {
        return db().insertReturningId(QStringLiteral("ColaboradorFeriasGozo"), QStringLiteral("ColaboradorFeriasGozoID"),
                                      {{"ColaboradorFeriasID", periodo}, {"DiasAbonoPecuniario", vendidos}, {"AbonoPecuniario", vendidos > 0},
                                       {"DiasDescontar", 0}, {"DiasConceder", dias}, {"PeriodoGozoInicio", inicio},
                                       {"PeriodoGozoFim", inicio.addDays(dias - 1)}, {"DataRetorno", inicio.addDays(dias)},
                                       {"DataEmissao", inicio}, {"DataPagamento", inicio}});
    }
    // Can be called again in the same test for another person: the previous form is deleted first,
    // and deleting a null pointer does nothing. Rows must be in the database before the call for
    // the page to show them on opening.
    void abreFinanceiro(const QString& nome, const char* pagina)
    {
        delete form.data();
        form = new TfrmColaboradores();
        form->resize(1280, 800);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        ASSERT_TRUE(form->cdsPadrao.locate(QStringLiteral("Nome"), nome));
        form->pgcPadrao->setCurrentWidget(form->tabDetalhe);
        form->pgcPadraoChange();
        form->pgcDetalhe->setCurrentWidget(form->tabGestaoCusto);
        form->pgcGestaoCusto->setCurrentWidget(form->pgcGestaoCusto->findChild<QWidget*>(QString::fromLatin1(pagina)));
        // Comes last, once the person is located and both tab levels are set, so the handler sees
        // the final page.
        form->pgcDetalheChange();
    }
    // Gives null for an unknown name, so callers rely on the action being there.
    QAction* acao(const char* nome) { return form->findChild<QAction*>(QString::fromLatin1(nome)); }

    QPointer<TfrmColaboradores> form;
};

} // namespace

// Two adjustments on one day on the second period of a dismissed person, and one on the
// first: the latest is the last applied, and its delete restores that period only, with
// the title and step it names.
TEST_F(FinanceiroTest, ExclusaoDoUltimoReajusteVoltaNoProprioPeriodo)
{
    const int carla = pessoas.carla;
    const qint64 primeiro = periodoDe(carla, 0), segundo = periodoDe(carla, 1);
    salario(primeiro, "1500", "M");
    salario(segundo, "2420", "M");
    const qint64 plano = passo(titulo, "Analista II", 2);
    // Belongs to the first employment, so it must neither count as the latest nor have its 1500
    // changed by the deletes on the second.
    const qint64 antigo = reajuste(empresa, carla, primeiro, QDate(2012, 9, 1), "1400", "M", "1500");
    // Same date as the next one, so the date cannot decide between them; the order in which they
    // were recorded does. This one also goes from type H to M, which lets the test see the type
    // come back.
    const qint64 manha = reajuste(empresa, carla, segundo, QDate(2018, 5, 2), "2000", "H", "2200");
    const qint64 tarde = reajuste(empresa, carla, segundo, QDate(2018, 5, 2), "2200", "M", "2420", titulo, plano);
    // Cleared so that finding the title and step later proves the delete wrote them, rather than
    // that they were there all along.
    db().execute(QStringLiteral("update Colaborador set TituloID = null, TituloPlanoCarreiraID = null where ColaboradorID = :p"), {{"p", carla}});
    auto& banco = db();

    EXPECT_EQ(UltimoReajusteColaborador(banco, empresa, carla), tarde);
    // One is refused for being on the older period, the other for being recorded earlier on the
    // same day.
    for (qint64 recusado : {antigo, manha}) {
        try {
            ExcluiUltimoReajuste(banco, empresa, recusado);
            // Reached if no exception came, which would mean the wrong adjustment was deleted.
            ADD_FAILURE() << "excluiu um reajuste que não é o último";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Impossível excluir, poís existe um reajuste após o reajuste selecionado."));
        }
    }
    // The two refusals removed nothing.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorReajuste")), 3);

    ExcluiUltimoReajuste(banco, empresa, tarde);
    // The salary goes from 2420 back to 2200, the previous value held by the deleted row, while
    // the first period stays at 1500.
    EXPECT_EQ(salarioDe(segundo), std::make_pair(*Money::parse(QStringLiteral("2200")), QStringLiteral("M")));
    EXPECT_EQ(salarioDe(primeiro), std::make_pair(*Money::parse(QStringLiteral("1500")), QStringLiteral("M")));
    EXPECT_EQ(colunaPessoa(carla, "TituloID").toInt(), titulo);
    EXPECT_EQ(colunaPessoa(carla, "TituloPlanoCarreiraID").toLongLong(), plano);

    // Now the morning one is the latest; without a previous title only the step changes.
    ExcluiUltimoReajuste(banco, empresa, manha);
    // Back to the 2000 of type H from before the morning adjustment. The row has neither a title
    // nor a step: the title stays as it was, but the step becomes null.
    EXPECT_EQ(salarioDe(segundo), std::make_pair(*Money::parse(QStringLiteral("2000")), QStringLiteral("H")));
    EXPECT_EQ(colunaPessoa(carla, "TituloID").toInt(), titulo);
    EXPECT_TRUE(colunaPessoa(carla, "TituloPlanoCarreiraID").isNull());
    // What remains is the adjustment of the first employment.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorReajuste")), 1);
}

// An adjustment dated before the previous one: the latest is still the last applied, so
// deleting it restores the salary the person had just before it and keeps the earlier raise.
TEST_F(FinanceiroTest, ReajusteRetroativoEOUltimoAplicadoEAExclusaoNaoPerdeAumento)
{
    const int ana = pessoas.ana;
    const qint64 periodo = periodoDe(ana, 0);
    salario(periodo, "2420", "M");
    // Recorded first although dated later: 2000 to 2200 in May, then 2200 to 2420 dated March.
    // Going by date, May would be deleted first and put the salary at 2000, losing the second
    // raise as well.
    const qint64 maio = reajuste(empresa, ana, periodo, QDate(2024, 5, 1), "2000", "M", "2200");
    const qint64 retroativo = reajuste(empresa, ana, periodo, QDate(2024, 3, 1), "2200", "M", "2420");
    auto& banco = db();
    EXPECT_EQ(UltimoReajusteColaborador(banco, empresa, ana), retroativo);
    EXPECT_THROW(ExcluiUltimoReajuste(banco, empresa, maio), platform::Error);
    // The refused delete left the salary alone.
    EXPECT_EQ(salarioDe(periodo).first, *Money::parse(QStringLiteral("2420")));

    ExcluiUltimoReajuste(banco, empresa, retroativo);
    // Undone in the order of recording: 2420 to 2200 here, then 2200 to 2000 once May is the
    // latest.
    EXPECT_EQ(salarioDe(periodo).first, *Money::parse(QStringLiteral("2200")));
    EXPECT_EQ(UltimoReajusteColaborador(banco, empresa, ana), maio);
    ExcluiUltimoReajuste(banco, empresa, maio);
    EXPECT_EQ(salarioDe(periodo).first, *Money::parse(QStringLiteral("2000")));
    // Zero is the answer when the person has no adjustment left.
    EXPECT_EQ(UltimoReajusteColaborador(banco, empresa, ana), 0);
}

TEST_F(FinanceiroTest, ReajusteDeOutraEmpresaNaoEAlcancado)
{
    const qint64 periodo = periodoDe(pessoasGemea.ana, 0);
    salario(periodo, "3000", "M");
    // It is the sole adjustment of its person, so the refusal below comes from the company and not
    // from the order.
    const qint64 alheio = reajuste(gemea, pessoasGemea.ana, periodo, QDate(2024, 1, 1), "2000", "M", "3000");
    EXPECT_THROW(ExcluiUltimoReajuste(db(), empresa, alheio), platform::Error);
    // Both the salary and the row of the other company must survive the refused call.
    EXPECT_EQ(salarioDe(periodo).first, *Money::parse(QStringLiteral("3000")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorReajuste")), 1);
}

TEST_F(FinanceiroTest, ExclusaoDoPeriodoSoDoUltimoSemReajusteNemFerias)
{
    // Bruno has two employments. The checks below put one obstacle in place at a time and take it
    // away again, so that each refusal is seen by itself.
    const qint64 antigo = periodoDe(pessoas.bruno, 0), atual = periodoDe(pessoas.bruno, 1);
    auto& banco = db();
    EXPECT_EQ(VerificaExclusaoPeriodo(banco, empresa, antigo), RecusaExclusaoPeriodo::NaoEUltimo);
    // Adjustments refuse it even without vacation periods.
    const qint64 r = reajuste(empresa, pessoas.bruno, atual, QDate(2022, 1, 1), "1000", "M", "1100");
    EXPECT_EQ(VerificaExclusaoPeriodo(banco, empresa, atual), RecusaExclusaoPeriodo::TemReajustes);
    // The delete makes the same check by itself and throws, so a caller who skipped
    // VerificaExclusaoPeriodo still cannot remove the period.
    EXPECT_THROW(ExcluiPeriodoAdmissao(banco, empresa, atual), platform::Error);
    banco.execute(QStringLiteral("delete from ColaboradorReajuste where ColaboradorReajusteID = :r"), {{"r", r}});
    // Starts on 02/08/2021, the admission date of the period being tested.
    ferias(pessoas.bruno, QDate(2021, 8, 2));
    EXPECT_EQ(VerificaExclusaoPeriodo(banco, empresa, atual), RecusaExclusaoPeriodo::TemFerias);
    banco.execute(QStringLiteral("delete from ColaboradorFerias"));
    // A period of another company is reported as not found, not as belonging to someone else.
    EXPECT_EQ(VerificaExclusaoPeriodo(banco, empresa, periodoDe(pessoasGemea.bruno, 1)), RecusaExclusaoPeriodo::NaoEncontrado);
    // With no adjustments and no vacations left the delete goes through, and the older employment
    // is the one row remaining.
    ExcluiPeriodoAdmissao(banco, empresa, atual);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorAdmissaoRescisao where ColaboradorID = :p"), {{"p", pessoas.bruno}}), 1);
}

// The restart leaves no portion without its period, makes the person's periods again from
// the count start, and leaves every other person's periods as they were.
TEST_F(FinanceiroTest, ReinicioDasFeriasSemParcelaOrfa)
{
    const qint64 velho = ferias(pessoas.ana, QDate(2019, 1, 1)); // not where the generator would start
    // The portion that would be orphaned if the restart removed the period without it.
    gozo(velho, 10, QDate(2020, 1, 6));
    // Bruno of the same company and Ana of the other one are the controls: each has one period
    // with one portion that the restart must not touch.
    const qint64 outro = ferias(pessoas.bruno, QDate(2021, 8, 2));
    gozo(outro, 5, QDate(2022, 9, 5));
    const qint64 gemeo = ferias(pessoasGemea.ana, QDate(2020, 2, 3));
    gozo(gemeo, 5, QDate(2021, 3, 1));

    ReiniciaFeriasColaborador(db(), empresa, pessoas.ana);

    // Looks at the whole table, so an orphan of any person would be counted.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorFeriasGozo G where not exists "
                                   "(select 1 from ColaboradorFerias F where F.ColaboradorFeriasID = G.ColaboradorFeriasID)")),
              0);
    // The old period is removed, not kept next to the new ones; it began in 2019, before the count
    // start.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorFerias where ColaboradorFeriasID = :v"), {{"v", velho}}), 0);
    // Count start 03/02/2020 up to the period running on 10/03/2026: seven periods.
    const auto periodos = db().records(QStringLiteral("select PeriodoAquisitivoInicio from ColaboradorFerias where ColaboradorID = :p "
                                                      "order by PeriodoAquisitivoInicio"),
                                       {{"p", pessoas.ana}});
    // One start each 3 February from 2020 to 2026: 2020, 2021, 2022, 2023, 2024, 2025 and 2026.
    ASSERT_EQ(periodos.size(), 7);
    EXPECT_EQ(platform::db::Database::toDate(periodos.first().value(0)), QDate(2020, 2, 3));
    EXPECT_EQ(platform::db::Database::toDate(periodos.last().value(0)), QDate(2026, 2, 3));
    // Checked through the old period ids, so periods made again with new ids would fail too.
    for (qint64 intacto : {outro, gemeo})
        EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorFeriasGozo where ColaboradorFeriasID = :v"), {{"v", intacto}}), 1);
    // Another company's person is out of reach.
    EXPECT_THROW(ReiniciaFeriasColaborador(db(), empresa, pessoasGemea.ana), platform::Error);
    // The refusal came before anything was deleted: the one period is still there.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorFerias where ColaboradorID = :p"), {{"p", pessoasGemea.ana}}), 1);
}

TEST_F(FinanceiroTest, PaginaMostraSoHoleritesValidadosDoPeriodo)
{
    const qint64 atual = periodoDe(pessoas.bruno, 1), antigo = periodoDe(pessoas.bruno, 0);
    const auto folha = [&](qint64 periodo, const QDate& ref, int validado, const char* liquido) {
        return db().insertReturningId(QStringLiteral("FolhaPagamento"), QStringLiteral("FolhaPagamentoID"),
                                      {{"ColaboradorID", pessoas.bruno}, {"Referencia", ref}, {"ColaboradorAdmissaoRescisaoID", periodo},
                                       {"Validado", validado}, {"SalarioLiquido", QString::fromLatin1(liquido)}});
    };
    // February is inserted before January, so the order seen in the grid comes from the page and
    // not from the inserts.
    folha(atual, QDate(2026, 2, 1), 1, "2500");
    folha(atual, QDate(2026, 1, 1), 1, "2400");
    // Left out because it is not validated; its odd amount would be easy to spot.
    folha(atual, QDate(2026, 3, 1), 0, "9999");
    // Validated, but of the earlier employment, so it is left out as well.
    folha(antigo, QDate(2017, 3, 1), 1, "1000");
    abreFinanceiro(QStringLiteral("Bruno Recontratado"), "tabSalario");
    ASSERT_TRUE(form->cdsFolhaPagamento.isOpen());
    // Two of the four rows pass both conditions.
    ASSERT_EQ(form->cdsFolhaPagamento.recordCount(), 2);
    auto* grade = form->findChild<platform::ui::Grid*>(QStringLiteral("grdFolhaPagamento"));
    // Oldest month first, shown as month and year.
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), QStringLiteral("01/2026"));
    EXPECT_EQ(grade->model()->index(1, 0).data().toString(), QStringLiteral("02/2026"));
    EXPECT_TRUE(acao("actVisualizarHolerite")->isEnabled());

    // Without a payslip selected the button says so.
    MensagemScript script;
    // Replaces Bruno's form. Ana has no payslip in this test, so the list is empty.
    abreFinanceiro(QStringLiteral("Ana Contratada"), "tabSalario");
    EXPECT_EQ(form->cdsFolhaPagamento.recordCount(), 0);
    // Calls the handler directly, so the message is reached whatever state the button is in.
    form->actVisualizarHoleriteExecute();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Selecione um Pagamento."));
}

TEST_F(FinanceiroTest, PaginaExcluiUltimoReajusteEReiniciaFerias)
{
    const qint64 periodo = periodoDe(pessoas.ana, 0);
    // Matches the end of the chain recorded below: 2800 to 3000, then 3000 to 3300.
    salario(periodo, "3300", "M");
    const qint64 primeiro = reajuste(empresa, pessoas.ana, periodo, QDate(2024, 1, 10), "2800", "M", "3000", titulo);
    reajuste(empresa, pessoas.ana, periodo, QDate(2025, 1, 10), "3000", "M", "3300", titulo);
    abreFinanceiro(QStringLiteral("Ana Contratada"), "tabReajuste");
    ASSERT_EQ(form->cdsCR.recordCount(), 2);

    MensagemScript script;
    // The first row is not the last adjustment: refused before any question.
    form->cdsCR.first();
    form->actDeletarReajusteExecute();
    // A single message, the refusal; a question would have made it two.
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível excluir, poís existe um reajuste após o reajuste selecionado."));
    // "Não" to the question keeps everything.
    form->cdsCR.last();
    // No answer was queued, and the script takes an unanswered question as No. The second message
    // is that question.
    form->actDeletarReajusteExecute();
    EXPECT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(form->cdsCR.recordCount(), 2);
    // Queues one Yes for the next question; an answer is used up by the question that takes it.
    script.responde(true);
    form->actDeletarReajusteExecute();
    EXPECT_EQ(form->cdsCR.recordCount(), 1);
    // The earlier adjustment is the one left, and the salary is back at the 3000 it had raised to.
    EXPECT_EQ(form->cdsCR.value(QStringLiteral("ColaboradorReajusteID")).toLongLong(), primeiro);
    EXPECT_EQ(salarioDe(periodo).first, *Money::parse(QStringLiteral("3000")));

    // Vacation restart: two questions, both answered Yes.
    const qint64 velho = ferias(pessoas.ana, QDate(2019, 1, 1));
    gozo(velho, 10, QDate(2020, 1, 6));
    form->pgcGestaoCusto->setCurrentWidget(form->pgcGestaoCusto->findChild<QWidget*>(QStringLiteral("tabFerias")));
    // Changing the page inside the open form: the handler is what loads the period just inserted
    // behind the form's back.
    form->pgcGestaoCustoChange();
    ASSERT_EQ(form->cdsFerias.recordCount(), 1);
    // Forgets the messages from the adjustment part, so the counts below start at zero.
    script.limpa();
    script.responde(true);
    form->actReiniciarFeriasExecute();   // the second question answered No
    // Both questions were asked, and a single No was enough to keep the old period.
    EXPECT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(form->cdsFerias.recordCount(), 1);
    script.responde(true);
    // One Yes for each of the two questions.
    script.responde(true);
    form->actReiniciarFeriasExecute();
    // The page shows the result without being reopened: seven periods, from the count start to the
    // one running now.
    EXPECT_EQ(form->cdsFerias.recordCount(), 7);
    // The portion of the old period went with it.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from ColaboradorFeriasGozo")), 0);
}

// The benefits page: the calculated columns (a health plan's title, a variable benefit with
// and without this month's values), the totals, and the refusals of its buttons.
TEST_F(FinanceiroTest, PaginaDeBeneficiosMostraCalculosETotais)
{
    // The base for the percentage discount: 6 % of it is 180,00.
    salario(periodoDe(pessoas.ana, 0), "3000", "M");
    const qint64 tipo = db().insertReturningId(QStringLiteral("BeneficioTipo"), QStringLiteral("BeneficioTipoID"),
                                               {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Geral")}});
    // AgregarSalario is set here on the benefit itself; the person's own row can carry the flag
    // too, as the `dar` calls below show.
    const auto beneficio = [&](const char* nome, int agregar) {
        return db().insertReturningId(QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"),
                                      {{"BeneficioTipoID", tipo}, {"Nome", QString::fromUtf8(nome)}, {"TipoValor", QStringLiteral("Mensal")},
                                       {"AgregarSalario", agregar}});
    };
    const qint64 vale = beneficio("Vale Refeição", 0), transporte = beneficio("Vale Transporte", 1), saude = beneficio("Saúde", 0);
    const qint64 bonus = beneficio("Bônus", 1), premio = beneficio("Prêmio", 0);
    // The age band becomes part of the plan's title in the grid.
    const qint64 preco = db().insertReturningId(QStringLiteral("PlanoSaude"), QStringLiteral("PlanoSaudeID"),
                                                {{"BeneficioID", saude}, {"Plano", QStringLiteral("Ouro")}, {"Acomodacao", QStringLiteral("Apto")},
                                                 {"IdadeInicio", 0}, {"IdadeFim", 18}, {"Valor", QStringLiteral("350.5")}});
    // This month's values of the bonus; the prize has values of another month only.
    const qint64 mesBonus = db().insertReturningId(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"),
                                                   {{"BeneficioID", bonus}, {"Ano", 2026}, {"Mes", 3}, {"CustoEmpresa", QStringLiteral("75")},
                                                    {"ValorDesconto", QStringLiteral("15")}});
    // January is not the current month, so the 9 must not show up as a cost.
    const qint64 mesPremio = db().insertReturningId(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"),
                                                    {{"BeneficioID", premio}, {"Ano", 2026}, {"Mes", 1}, {"CustoEmpresa", QStringLiteral("9")}});
    // Gives Ana a benefit. The values in `extra` are put in last and replace a default of the same
    // name, which is how the meal voucher becomes "Diário" instead of "Mensal".
    const auto dar = [&](qint64 b, const platform::db::Params& extra) {
        platform::db::Params v{{"ColaboradorID", pessoas.ana}, {"BeneficioID", b}, {"TipoValor", QStringLiteral("Mensal")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.insert(it.key(), it.value());
        return db().insertReturningId(QStringLiteral("ColaboradorBeneficio"), QStringLiteral("ColaboradorBeneficioID"), v);
    };
    // Desconto is a percentage of the salary, while ValorDesconto in the next row is a plain
    // amount.
    dar(vale, {{"CustoEmpresa", QStringLiteral("250")}, {"Desconto", QStringLiteral("6")}, {"TipoValor", QStringLiteral("Diário")}, {"AgregarSalario", 0}});
    dar(transporte, {{"CustoEmpresa", QStringLiteral("180")}, {"ValorDesconto", QStringLiteral("40")}, {"AgregarSalario", 1}});
    dar(saude, {{"CustoEmpresa", QStringLiteral("350.5")}, {"Desconto", QStringLiteral("0")}, {"PlanoSaudeID", preco}, {"AgregarSalario", 0}});
    // The two variable benefits store no cost of their own, just the month row they point to.
    dar(bonus, {{"BeneficioVariavelID", mesBonus}});
    dar(premio, {{"BeneficioVariavelID", mesPremio}});

    abreFinanceiro(QStringLiteral("Ana Contratada"), "tabBeneficio");
    ASSERT_EQ(form->cdsCB.recordCount(), 5);
    QStringList titulos, custos;
    for (int r = 0; r < form->cdsCB.recordCount(); ++r) {
        // Calculated columns are read for the current row, so the cursor has to visit each one.
        // The rows come in the order they were given.
        form->cdsCB.moveToRow(r);
        titulos << form->cdsCB.value(QStringLiteral("calcTituloBeneficio")).toString();
        custos << form->cdsCB.value(QStringLiteral("calcCustoEmpresa")).toString();
    }
    // The plan's title joins plan, accommodation and age band; the prize gets the not-configured
    // notice because its values are for January.
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Vale Refeição"), QStringLiteral("Vale Transporte"),
                                    QStringLiteral("Saúde( Ouro-Apto[Idade de 0 a 18 anos] )"), QStringLiteral("Bônus"),
                                    QStringLiteral("Prêmio (Benefício váriavel não configurado)")}));
    // The costs follow the same order. The bonus takes its 75,00 from the March row and the prize
    // shows zero instead of the 9 from January.
    EXPECT_EQ(custos, (QStringList{QStringLiteral("R$ 250,00"), QStringLiteral("R$ 180,00"), QStringLiteral("R$ 350,50"),
                                   QStringLiteral("R$ 75,00"), QStringLiteral("R$ 0,00")}));
    // 6 % of 3.000,00 and 40,00; only the transport is added to the salary.
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblTotalAgregado"))->text(),
              QStringLiteral("Total Agregado: R$ 180,00   |   Total Descontado: R$ 220,00   "));
    // March 2026 begins on a Sunday and has 22 days from Monday to Friday.
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblDiasUteis"))->text(),
              QStringLiteral("Calculos do Tipo de Valor \"Diário\" são calculados com base em Março (22 dias úteis)"));

    MensagemScript script;
    // Rows count from zero, so 3 is the bonus. Its values come from the month row, and the edit is
    // refused.
    form->cdsCB.moveToRow(3);
    form->actEditarBeneficioExecute();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível editar benefício varíavel."));
    // Ana already has the health plan given above, so a second one is refused whatever row is
    // selected.
    form->actInserirPlanoSaudeExecute();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O colaborador Ana Contratada já possui plano de saúde configurado."));
    // The base data gives her no dependant, so the plan for one stops before any dialog.
    form->actInserirPlanoSaudeDependenteExecute();
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Impossível adicionar plano de saúde, pois não foi encontrado nenhum dependente cadastrado."));
    // The delete asks first; Yes deletes the row and the totals follow.
    form->cdsCB.moveToRow(1);
    script.responde(true);
    form->actExcluirBeneficioExecute();
    EXPECT_EQ(form->cdsCB.recordCount(), 4);
    // With it gone nothing is added to the salary, and the discount falls from 220,00 to the
    // 180,00 of the percentage.
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblTotalAgregado"))->text(),
              QStringLiteral("Total Agregado: R$ 0,00   |   Total Descontado: R$ 180,00   "));
}

// The periods page: newest admission first, the job title of the open period, and the
// edit of any period but the latest refused.
TEST_F(FinanceiroTest, PaginaDePeriodosEditaSoAUltimaAdmissao)
{
    abreFinanceiro(QStringLiteral("Bruno Recontratado"), "tabAdmissaoRescisao");
    ASSERT_EQ(form->cdsCAR.recordCount(), 2);
    // findChild returns the first match, so a second action of this name would leave it unclear
    // which one the test presses.
    EXPECT_EQ(form->findChildren<QAction*>(QStringLiteral("actEditarDetalheAdmissaoRescisao")).size(), 1);
    auto* grade = form->findChild<platform::ui::Grid*>(QStringLiteral("grdAdmissaoRescisao"));
    // Row 0 is the rehiring of 2021, the newest admission.
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), QStringLiteral("02/08/2021"));
    // Column 4 is the job title. The closed employment shows "Nenhum" rather than the title Bruno
    // holds today.
    EXPECT_EQ(grade->model()->index(0, 4).data().toString(), QStringLiteral("Analista"));
    EXPECT_EQ(grade->model()->index(1, 4).data().toString(), QStringLiteral("Nenhum"));
    // With an employment still open a new one cannot be started, while the latest can be edited.
    EXPECT_FALSE(acao("actNovoDetalheAdmissaoRescisao")->isEnabled());
    EXPECT_TRUE(acao("actEditarDetalheAdmissaoRescisao")->isEnabled());
    MensagemScript script;
    // The older employment; editing and deleting it both stop with a message instead of opening
    // something.
    form->cdsCAR.moveToRow(1);
    acao("actEditarDetalheAdmissaoRescisao")->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível editar, poís há admissão posterior a admissão selecionada."));
    acao("actExcluirDetalheAdmissaoRescisao")->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Impossível excluir, poís há admissão posterior a admissão selecionada."));
    EXPECT_EQ(form->cdsCAR.recordCount(), 2);
}

// "Inserir Benefício Varíavel": without a variable benefit it says so; with one, the
// selection gives the chosen benefit to the person shown and the grid shows it.
TEST_F(FinanceiroTest, BeneficioVariavelEscolhidoParaAPessoa)
{
    abreFinanceiro(QStringLiteral("Ana Contratada"), "tabBeneficio");
    MensagemScript script;
    // The database has no variable benefit yet, so the button stops at a message.
    acao("actInserirBeneficioVariavel")->trigger();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não foi encontrado nenhum benefício varíavel cadastrado.\r\rPara cadastrar acesse o "
                                                    "Menu Cadastros->Benefícios."));
    // Inserted while the page stays open: the second press finds it, so the button looks in the
    // database each time it is pressed.
    const qint64 tipo = db().insertReturningId(QStringLiteral("BeneficioTipo"), QStringLiteral("BeneficioTipoID"),
                                               {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Geral")}});
    const qint64 bonus = db().insertReturningId(QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"),
                                                {{"BeneficioTipoID", tipo}, {"Nome", QStringLiteral("Bônus")}, {"TipoValor", QStringLiteral("Mensal")}});
    // Values for March 2026, the current month of the tests; these are what the cost column shows
    // at the end.
    db().insertReturningId(QStringLiteral("BeneficioVariavel"), QStringLiteral("BeneficioVariavelID"),
                           {{"BeneficioID", bonus}, {"Ano", 2026}, {"Mes", 3}, {"CustoEmpresa", QStringLiteral("75")}});
    bool abriu = false;
    const int ana = pessoas.ana;
    // Set up before the trigger, which does not return while the dialog is open; the timer runs
    // inside the dialog's event loop.
    QTimer::singleShot(0, [&abriu, ana] {
        auto* d = qobject_cast<TfrmBeneficioVariavel*>(QApplication::activeModalWidget());
        abriu = d != nullptr;
        // Another modal window is closed so that trigger() can return; `abriu` stays false and the
        // test fails instead of hanging.
        if (!d) {
            if (QWidget* outro = QApplication::activeModalWidget())
                outro->close();
            return;
        }
        EXPECT_TRUE(d->vSelecionarBeneficio);
        EXPECT_EQ(d->vColaboradorID, ana);
        // Selects without choosing a row first, which is enough because there is one variable
        // benefit.
        d->btnSelecionarClick();
        // The selection may have closed the dialog by itself; when it did not, this ends the modal
        // loop.
        if (d->isVisible())
            d->reject();
    });
    // Queued ahead of the press, because the question is asked while trigger() is still running.
    script.responde(true);
    acao("actInserirBeneficioVariavel")->trigger();
    EXPECT_TRUE(abriu);
    // The page was refreshed after the selection: the new row is there without reopening the form.
    ASSERT_EQ(form->cdsCB.recordCount(), 1);
    EXPECT_EQ(form->cdsCB.value(QStringLiteral("BeneficioID")).toLongLong(), bonus);
    EXPECT_EQ(form->cdsCB.value(QStringLiteral("calcTituloBeneficio")).toString(), QStringLiteral("Bônus"));
    // The cost comes from the March row, and the title has no notice because the month is
    // configured.
    EXPECT_EQ(form->cdsCB.value(QStringLiteral("calcCustoEmpresa")).toString(), QStringLiteral("R$ 75,00"));
}

// The period grid's counters after portions with and without days sold: done, under way,
// still to start (a scheduled period, never "-1 Dia(s)"), and none.
TEST_F(FinanceiroTest, PaginaDeFeriasContaDiasGozadosESaldoComESemDiasVendidos)
{
    const int ana = pessoas.ana;
    // One case per acquisition period, oldest first, which is also the order of the grid rows.
    const struct {
        QDate periodo;
        // Days off granted and days sold; together they are taken from the 30 days of a full
        // period.
        int dias, vendidos;
        QDate inicio; // no portion when invalid
        // Once the portion is over, sold days count as used: 20 plus 10 gives 30. While it is
        // under way the days before today count: from 05/03 to 09/03/2026 makes 5. A portion
        // starting on 06/04/2026 has no days yet and reads "Programada".
        const char* gozados;
        // Thirty less granted and sold days, whether or not they have been enjoyed: the portion
        // under way shows 10 left, from 30 less 20, although 5 days are done. Zero is written
        // "Nenhum".
        const char* saldo;
    } casos[] = {
        {QDate(2020, 2, 3), 20, 10, QDate(2021, 3, 1), "30 Dia(s)", "Nenhum"},
        {QDate(2021, 2, 3), 20, 0, QDate(2022, 3, 1), "20 Dia(s)", "10 Dia(s)"},
        {QDate(2022, 2, 3), 20, 10, QDate(2026, 4, 6), "Programada", "Nenhum"},
        {QDate(2023, 2, 3), 20, 0, QDate(2026, 3, 5), "5 Dia(s)", "10 Dia(s)"}, // the 6th day of 20 (today 10/03/2026)
        {QDate(2024, 2, 3), 0, 0, QDate(), "Nenhum", "30 Dia(s)"},
    };
    for (const auto& c : casos) {
        const qint64 p = ferias(ana, c.periodo);
        // The last case has no valid date and gets no portion, so it keeps the full 30 days.
        if (c.inicio.isValid())
            gozo(p, c.dias, c.inicio, c.vendidos);
    }
    abreFinanceiro(QStringLiteral("Ana Contratada"), "tabFerias");
    auto* grade = form->findChild<platform::ui::Grid*>(QStringLiteral("grdFerias"));
    ASSERT_TRUE(grade);
    // Columns are found by field name, so the test does not depend on where they stand in the
    // grid.
    const int gozados = grade->dataSetModel()->columnOfField(QStringLiteral("calcDiasGozados"));
    const int saldo = grade->dataSetModel()->columnOfField(QStringLiteral("calcSaldo"));
    // Checked before the loop, which pairs grid row i with case i.
    ASSERT_EQ(grade->model()->rowCount(), int(std::size(casos)));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        // Adds the case number to a failure message, since the expectations in the loop look
        // alike.
        SCOPED_TRACE(i);
        EXPECT_EQ(grade->model()->index(i, gozados).data().toString(), QString::fromLatin1(casos[i].gozados));
        EXPECT_EQ(grade->model()->index(i, saldo).data().toString(), QString::fromLatin1(casos[i].saldo));
    }
}
