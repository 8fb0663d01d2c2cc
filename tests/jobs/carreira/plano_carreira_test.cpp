// The page "Plano de Carreira e Funções" of the job structure editor as a user meets it:
// levels under the level rule, their experiences, trainings and education through their
// dialogs, and the promotion sheet. The twin company (kvtest::OcupacaoTest) has levels,
// experiences, trainings and categories of the same names that must never show.
#include "jobs/estrutura/Ocupacao.h"

#include "jobs/carreira/ufraOcupacaoPlanoCarreira.h"
#include "jobs/carreira/ufrmAddGrauInstrucao.h"
#include "jobs/carreira/ufrmAddTreinamentoPlano.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "platform/Money.h"
#include "platform/report/Logo.h"
#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "recruitment/RegistroRecrutamento.h"
#include "recruitment/ufrmSelectBaseExperiencia.h"
#include "support/AcessoLogin.h"
#include "support/PdfText.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using kvtest::clicaAba;
using kvtest::coluna;
using kvtest::noDialogo;
using platform::Money;
using platform::db::DataSet;
using platform::ui::MensagemScript;

namespace {

// Clicks a cell of a grid as the user does.
void clicaCelula(platform::ui::Grid* grade, int linha, int col)
{
    // Item views take mouse events on the viewport, so the click is sent there and aimed at the
    // centre of the cell's visual rectangle. The row and column count from 0 in the grid's model,
    // so the row follows the order in which the list is shown.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(linha, col)).center());
}

} // namespace

// Fixture that seeds two companies before each test. The tests open the editor with abre(), which
// also fills `pagina`; nothing may read `pagina` before that call. They then drive the page
// through its actions and datasets, and check the result both on the page and straight in the
// tables.
class PlanoCarreira : public kvtest::OcupacaoTest {
protected:
    // The base set-up runs first, because the inserts below need its database and companies.
    // Expected lists in the tests are exact, so another experience, training or category added
    // here for `empresa` changes what the selectors are expected to offer.
    void SetUp() override
    {
        OcupacaoTest::SetUp();
        // "Adicionar Experiência" opens the recruitment's selector through the registry.
        RegistraRecrutamento();
        adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administração"));
        // "Analista" receives three levels below, while "Auxiliar" deliberately gets none: it is
        // the title used to check how the page behaves with an empty level list.
        analista = titulo(empresa, adm, QStringLiteral("1"), QStringLiteral("Analista"));
        auxiliar = titulo(empresa, adm, QStringLiteral("2"), QStringLiteral("Auxiliar"));
        // The list index is one less than the order: niveis[0] is "Nível 1" and niveis[2] is
        // "Nível 3".
        for (int ordem = 1; ordem <= 3; ++ordem)
            niveis << nivelCompleto(analista, ordem);
        // Only this experience's id is kept, because it is linked to the first level below. The
        // next two stay unlinked, so they are what the selector has to offer for that level.
        lideranca = experiencia(empresa, QStringLiteral("Liderança"));
        experiencia(empresa, QStringLiteral("Excel avançado"));
        experiencia(empresa, QStringLiteral("Atendimento ao público"));
        experiencia(gemea, QStringLiteral("Experiência da Gêmea"));
        // The link goes to niveis[0] alone. The second level keeps no experience, which the test
        // of the promotion sheet's enabling relies on.
        db().execute(QStringLiteral("insert into TituloPlanoCarreiraBE (TituloPlanoCarreiraID, BaseExperienciaID) "
                                    "values (:n, :b)"),
                     {{"n", niveis[0]}, {"b", lideranca}});

        // The validities cover three cases: 12 must keep a training out of the dialog, while null
        // and 0 both count as having no validity.
        treinamento(empresa, QStringLiteral("NR-10"), 12);
        treinamento(empresa, QStringLiteral("Oratória"), QVariant());
        treinamento(empresa, QStringLiteral("Comunicação"), 0);
        // Validity 0 would qualify this one for the dialog too; it is the link to the first level
        // that must keep it out.
        etica = treinamento(empresa, QStringLiteral("Ética"), 0);
        treinamento(gemea, QStringLiteral("Treinamento da Gêmea"), 0);
        db().execute(QStringLiteral("insert into TituloPlanoCarreiraTreinamento (TituloPlanoCarreiraID, TreinamentoID) "
                                    "values (:n, :t)"),
                     {{"n", niveis[0]}, {"t", etica}});

        categoria(empresa, QStringLiteral("Graduação"), "C");
        categoria(empresa, QStringLiteral("Ensino Médio"), "C");
        // Type "B" belongs to the same company but is not offered as education, so it shows that
        // the list filters by type as well as by company.
        categoria(empresa, QStringLiteral("Orçamento anual"), "B");
        categoria(gemea, QStringLiteral("Curso da Gêmea"), "C");

        // The twin's title with levels of the same names.
        const qint64 ft = valor(QStringLiteral("select FamiliaID from Familia where EmpresaID = 2")).toLongLong();
        // Same title name and, through nivelCompleto(), the same level name "Nível 1" as in the
        // session company. A query that matched by name or forgot the company would show this row
        // too.
        const qint64 tg = titulo(gemea, ft, QStringLiteral("G9"), QStringLiteral("Analista"));
        nivelCompleto(tg, 1);
    }

    // Inserts a level that satisfies the level rule. Order 1 gives a salary of 1000 × 4 = 4000 to
    // 1200 × 4 = 4800, order 2 gives 3000 to 3600 and order 3 gives 2000 to 2400, so the stored 20
    // percent agrees with each pair. Orders must stay below 5, or the salaries drop to zero or
    // less.
    qint64 nivelCompleto(qint64 t, int ordem)
    {
        return db().insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                      {{"TituloID", t}, {"Titulo", QStringLiteral("Nível %1").arg(ordem)}, {"Ordem", ordem},
                                       {"SalarioInicio", Money::fromWhole(1000 * (5 - ordem)).toDatabase()},
                                       {"SalarioFim", Money::fromWhole(1200 * (5 - ordem)).toDatabase()},
                                       {"ReajusteMax", 20.0}, {"Mes", 0}, {"MesFim", 12}});
    }

    qint64 experiencia(int e, const QString& nome)
    {
        return db().insertReturningId(QStringLiteral("BaseExperiencia"), QStringLiteral("BaseExperienciaID"),
                                      {{"EmpresaID", e}, {"Experiencia", nome}});
    }

    // The code is the first three letters in capitals, so "Oratória" becomes "ORA". The validity
    // type is written only for a validity above 0; a null variant converts to 0 and therefore
    // leaves the type null, as a plain 0 does.
    qint64 treinamento(int e, const QString& titulo, const QVariant& validade)
    {
        return db().insertReturningId(QStringLiteral("Treinamento"), QStringLiteral("TreinamentoID"),
                                      {{"EmpresaID", e}, {"Codigo", titulo.left(3).toUpper()}, {"Titulo", titulo},
                                       {"Validade", validade}, {"TipoValidade", validade.toInt() > 0 ? QVariant("M") : QVariant()}});
    }

    // The new id is dropped, since the tests find categories by their place in the dialog's list.
    void categoria(int e, const QString& titulo, const char* tipo)
    {
        db().insertReturningId(QStringLiteral("Categoria"), QStringLiteral("CategoriaID"),
                               {{"EmpresaID", e}, {"Titulo", titulo}, {"Tipo", QString::fromLatin1(tipo)}});
    }

    // The editor on the level page of a title.
    std::unique_ptr<TfrmOcupacao> abre(qint64 titulo)
    {
        // The checks in this helper are EXPECT and not ASSERT, because a fatal assertion returns
        // without a value and does not compile in a function that returns one. A failure here is
        // therefore reported, but the test goes on.
        auto f = abreEditor(adm, titulo);
        clicaAba(f->pgcCargos, f->tabPlanoCarreira);
        EXPECT_EQ(f->pgcCargos->currentWidget(), f->tabPlanoCarreira);
        // The page is a child of the editor, so this pointer lives only as long as the returned
        // editor does. The caller must keep the unique_ptr for the whole test.
        pagina = f->findChild<TfraOcupacaoPlanoCarreira*>();
        EXPECT_TRUE(pagina);
        return f;
    }

    // Reads the links of a level from the database, independent of what the page shows. The query
    // must take the level as :n and return the name in its first column. The result is sorted by
    // character code and not by the database's order, so an accented capital comes after the plain
    // letters: "Oratória" before "Ética".
    QStringList ligados(const QString& sql, qint64 nivel)
    {
        QStringList out;
        for (const auto& r : db().records(sql, {{"n", nivel}}))
            out << r.value(0).toString();
        out.sort();
        return out;
    }

    // Ids of the levels of "Analista" in order of their Ordem; "Auxiliar" and the twin's title are
    // not represented here.
    QList<qint64> niveis;
    qint64 adm = 0, analista = 0, auxiliar = 0, lideranca = 0, etica = 0;
    // Set by abre() and not owned here.
    TfraOcupacaoPlanoCarreira* pagina = nullptr;
};

// Follows one level from the new record to the saved row, then saves an existing level with both
// salaries given, and last compares the whole dataset with the company's rows.
TEST_F(PlanoCarreira, TheLevelsOfTheTitleByOrderAndANewOneTakesTheNextOrder)
{
    MensagemScript script;
    auto f = abre(analista);
    DataSet& ds = pagina->cdsPlanoCarreira;
    EXPECT_EQ(pagina->pgcPlanoCarreira->currentWidget(), pagina->tabPlano);
    EXPECT_EQ(coluna(ds, QStringLiteral("Titulo")), (QStringList{"Nível 1", "Nível 2", "Nível 3"}));
    // The dataset stands on the first level, whose start salary is 1000 × (5 - 1) = 4000.
    EXPECT_EQ(ds.displayText(QStringLiteral("SalarioInicio")), QStringLiteral("R$ 4.000,00"));

    pagina->actNovoPlano->trigger();
    ASSERT_EQ(ds.state(), DataSet::State::Insert);
    // The three seeded levels hold orders 1 to 3, so the next one is 4.
    EXPECT_EQ(ds.value(QStringLiteral("Ordem")).toInt(), 4);
    EXPECT_EQ(ds.value(QStringLiteral("TituloID")).toLongLong(), analista);
    const int colTitulo = pagina->dbgPlanoCarreira->dataSetModel()->columnOfField(QStringLiteral("Titulo"));
    EXPECT_EQ(pagina->dbgPlanoCarreira->currentIndex().column(), colTitulo) << "the cursor goes to the level's name";

    // Text is read in the Brazilian form, with a point for thousands and a comma for decimals. The
    // end salary is left out on purpose: saving has to derive it as 1000 × (1 + 10 / 100) = 1100.
    ds.setValue(QStringLiteral("SalarioInicio"), QStringLiteral("1.000,00"));
    ds.setValue(QStringLiteral("ReajusteMax"), QStringLiteral("10"));
    ds.setValue(QStringLiteral("Mes"), 0);
    ds.setValue(QStringLiteral("MesFim"), 6);
    // The name typed in the grid's open cell is taken by "Salvar".
    pagina->FocaCampo(QStringLiteral("Titulo"));
    // The keys go to whatever widget has the focus, which is why FocaCampo() must come first. The
    // name is then still in the open cell editor and not yet in the dataset when the save is
    // triggered.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Trainee"));
    pagina->actSalvarPlano->trigger();
    EXPECT_TRUE(script.vazio());
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    const auto r = db().records(QStringLiteral("select Titulo, Ordem, SalarioFim, ReajusteMax from TituloPlanoCarreira "
                                               "where TituloID = :t and Ordem = 4"),
                                {{"t", analista}});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(0).toString(), QStringLiteral("Trainee"));
    EXPECT_EQ(Money::fromDatabase(r[0].value(2)), Money::fromWhole(1100)) << "E = S × (1 + P / 100), exactly";
    EXPECT_DOUBLE_EQ(r[0].value(3).toDouble(), 10.0);
    EXPECT_EQ(coluna(ds, QStringLiteral("Titulo")), (QStringList{"Nível 1", "Nível 2", "Nível 3", "Trainee"}));

    // Both salaries given: the percentage they imply replaces the typed one.
    ASSERT_TRUE(ds.locate(QStringLiteral("TituloPlanoCarreiraID"), niveis[2]));
    ds.edit();
    ds.setValue(QStringLiteral("SalarioInicio"), 1000);
    // 1234.567 / 1000 is 1.234567, an increase of 23.4567 percent, which is stored rounded to
    // 23.46. The typed 5 must lose against it.
    ds.setValue(QStringLiteral("SalarioFim"), QStringLiteral("1234,567"));
    ds.setValue(QStringLiteral("ReajusteMax"), 5);
    script.responde(true);
    pagina->actSalvarPlano->trigger();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select ReajusteMax from TituloPlanoCarreira where TituloPlanoCarreiraID = :n"),
                           {{"n", niveis[2]}})
                         .toDouble(),
                     23.46);
    // The third decimal survives the save: the salary is not rounded to cents, although the
    // percentage is rounded to two places.
    EXPECT_EQ(Money::fromDatabase(valor(QStringLiteral("select SalarioFim from TituloPlanoCarreira "
                                                       "where TituloPlanoCarreiraID = :n"),
                                        {{"n", niveis[2]}})),
              Money::fromDecimalText(QStringLiteral("1234.567")));

    // Only the session company's levels are held.
    ds.clearFilter();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloPlanoCarreira tpc inner join Titulo t on t.TituloID = tpc.TituloID "
                                   "where t.EmpresaID = 1")),
              ds.recordCount());
}

// Goes through three refusals in turn: one while leaving the page, one while saving and one while
// another page is in front. Each must keep the edit open or bring the user back to it.
TEST_F(PlanoCarreira, ARefusedLevelStaysInEditWithTheCursorOnItsField)
{
    MensagemScript script;
    auto f = abre(analista);
    DataSet& ds = pagina->cdsPlanoCarreira;
    ASSERT_TRUE(ds.locate(QStringLiteral("TituloPlanoCarreiraID"), niveis[1]));
    ds.edit();
    // Equal months are the boundary case: the minimum must be strictly below the maximum, so 3 and
    // 3 is refused.
    ds.setValue(QStringLiteral("Mes"), 3);
    ds.setValue(QStringLiteral("MesFim"), 3);
    // Leaving for "Cargos" posts the level: the check refuses and the page stays.
    clicaAba(f->pgcCargos, f->tabCargos);
    EXPECT_EQ(f->pgcCargos->currentWidget(), f->tabPlanoCarreira);
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(script.ultima().texto,
              QStringLiteral("Necessário informar um tempo de cargo mínimo menor que o tempo de cargo máximo."));
    // The refused values stay in the open edit, so the next step can correct them without calling
    // edit() again.
    EXPECT_TRUE(ds.isEditing());
    EXPECT_EQ(pagina->dbgPlanoCarreira->currentIndex().column(),
              pagina->dbgPlanoCarreira->dataSetModel()->columnOfField(QStringLiteral("Mes")));

    // A start salary of 0 with an end salary: nothing divided, check 3 says so.
    ds.setValue(QStringLiteral("MesFim"), 12);
    ds.setValue(QStringLiteral("SalarioInicio"), 0);
    // With the percentage empty, saving would work it out from the salaries, and the level still
    // has its seeded end salary of 3600. A start salary of 0 would be the divisor, so the
    // percentage must remain null.
    ds.setValue(QStringLiteral("ReajusteMax"), QVariant());
    pagina->actSalvarPlano->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar um salário mínimo maior que zero."));
    EXPECT_TRUE(ds.isEditing());
    EXPECT_TRUE(ds.value(QStringLiteral("ReajusteMax")).isNull());
    // Read from the table and not from the dataset, which still holds the refused 0. The second
    // level was seeded with 1000 × (5 - 2) = 3000.
    EXPECT_EQ(Money::fromDatabase(valor(QStringLiteral("select SalarioInicio from TituloPlanoCarreira "
                                                       "where TituloPlanoCarreiraID = :n"),
                                        {{"n", niveis[1]}})),
              Money::fromWhole(3000))
        << "nothing written";

    // The editor shown on another page: the refusal brings the level page back.
    pagina->actCancelarPlano->trigger();
    clicaAba(f->pgcCargos, f->tabCargos);
    ASSERT_EQ(f->pgcCargos->currentWidget(), f->tabCargos);
    ds.edit();
    // A name made only of spaces counts as empty.
    ds.setValue(QStringLiteral("Titulo"), QStringLiteral("  "));
    // Called directly, because no tab change or button is involved here: the caller learns of the
    // refusal through the Abort exception, and the message has already been shown by then.
    EXPECT_THROW(pagina->gravaEdicao(), platform::Abort);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar um título."));
    EXPECT_EQ(f->pgcCargos->currentWidget(), f->tabPlanoCarreira);
    EXPECT_EQ(pagina->pgcPlanoCarreira->currentWidget(), pagina->tabPlano);
}

// First a title without levels, then a level without experiences, then a level with one; the
// sub-pages and actions open up step by step.
TEST_F(PlanoCarreira, SubPagesWaitForALevelAndThePromotionSheetForAnExperience)
{
    MensagemScript script;
    auto f = abre(auxiliar);
    EXPECT_TRUE(pagina->cdsPlanoCarreira.isEmpty());
    clicaAba(pagina->pgcPlanoCarreira, pagina->tabExperiencia);
    EXPECT_EQ(pagina->pgcPlanoCarreira->currentWidget(), pagina->tabPlano) << "a title without levels keeps its level list";
    EXPECT_FALSE(pagina->actAdicionarExperiencia->isEnabled());
    EXPECT_FALSE(pagina->actRelatorioPlano->isEnabled()) << "no level, no job description";

    clicaAba(f->pgcCargos, f->tabCargos);
    // Moving to another title in the same editor must reload the level page, with no need to open
    // the editor again.
    ASSERT_TRUE(f->cdsTitulo.locate(QStringLiteral("TituloID"), analista));
    clicaAba(f->pgcCargos, f->tabPlanoCarreira);
    // The second level was seeded without any experience, so its sub-page opens but the promotion
    // sheet has no criteria to print.
    ASSERT_TRUE(pagina->cdsPlanoCarreira.locate(QStringLiteral("TituloPlanoCarreiraID"), niveis[1]));
    clicaAba(pagina->pgcPlanoCarreira, pagina->tabExperiencia);
    ASSERT_EQ(pagina->pgcPlanoCarreira->currentWidget(), pagina->tabExperiencia);
    EXPECT_EQ(pagina->lblExperiencia->text(), QStringLiteral("  Experiências do Plano de Carreira:  Nível 2"));
    EXPECT_TRUE(pagina->cdsPlanoCarreiraBE.isEmpty());
    EXPECT_FALSE(pagina->actRelatorioPromocao->isEnabled());
    EXPECT_TRUE(pagina->actAdicionarExperiencia->isEnabled());

    // The level changes while the experience sub-page is in front, so the detail list and the
    // actions must follow the level dataset by themselves.
    ASSERT_TRUE(pagina->cdsPlanoCarreira.locate(QStringLiteral("TituloPlanoCarreiraID"), niveis[0]));
    EXPECT_EQ(coluna(pagina->cdsPlanoCarreiraBE, QStringLiteral("Experiencia")), QStringList{"Liderança"});
    EXPECT_TRUE(pagina->actRelatorioPromocao->isEnabled());
    EXPECT_TRUE(pagina->actExcluirPlano->isEnabled());
    EXPECT_TRUE(pagina->actRelatorioPlano->isEnabled()) << "the job description of the level";
}

// The selector passes its access gate: at level 0 on it the box says so, nothing opens and
// nothing is linked.
TEST_F(PlanoCarreira, TheExperienceSelectorAtLevelZeroOpensNothing)
{
    auto f = abre(analista);
    clicaAba(pagina->pgcPlanoCarreira, pagina->tabExperiencia);
    ASSERT_TRUE(pagina->actAdicionarExperiencia->isEnabled());
    // The group is switched only after the page is open, so the page keeps its normal access and
    // the selector's own check is what refuses.
    dm->GrupoAcessoID = kvtest::GrupoSemAcessoAo(db(), empresa, QStringLiteral("frmSelectBaseExperiencia"));
    QString aberto;
    // If a dialog did open, its modal loop would run this timer, which notes the class name and
    // closes it so that the test cannot hang. If none opens, the timer is still waiting when
    // trigger() returns.
    QTimer::singleShot(0, [&aberto] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            aberto = QString::fromLatin1(m->metaObject()->className());
            m->close();
        }
    });
    MensagemScript script;
    pagina->actAdicionarExperiencia->trigger();
    // Lets the pending timer run now, while `aberto` still exists; the lambda holds a reference to
    // it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(aberto.isEmpty()) << aberto.toStdString();
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Nível de acesso insuficiente."));
    EXPECT_EQ(coluna(pagina->cdsPlanoCarreiraBE, QStringLiteral("Experiencia")), QStringList{"Liderança"});
}

// Walks through the selector with nothing ticked, with rows ticked and with nothing left to offer,
// and then deletes one of the new links.
TEST_F(PlanoCarreira, TheExperienceSelectorOffersTheCompanysUnlinkedExperiencesAndLinksTheTickedOnes)
{
    MensagemScript script;
    auto f = abre(analista);
    clicaAba(pagina->pgcPlanoCarreira, pagina->tabExperiencia);
    noDialogo<TfrmSelectBaseExperiencia>(pagina->actAdicionarExperiencia, [&](TfrmSelectBaseExperiencia& d) {
        // "Liderança" is missing because the level already has it, and the twin's experience
        // because of its company. An ASSERT that fails in here leaves only the lambda, not the
        // whole test.
        ASSERT_EQ(coluna(d.cdsBaseExperiencia, QStringLiteral("Experiencia")),
                  (QStringList{"Atendimento ao público", "Excel avançado"}));
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
        ASSERT_EQ(script.mostradas().size(), 1);
        EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar pelo menos uma experiência"));
        EXPECT_TRUE(d.isVisible()) << "nothing ticked: the selector stays open";
        // A click on column 1 ticks the row. Both offered rows are ticked, so the confirmation
        // must link more than one at once.
        clicaCelula(d.dbgExperiencia, 0, 1);
        clicaCelula(d.dbgExperiencia, 1, 1);
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
    });
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Experiência(s) adicionada(s) com sucesso."));
    const QString sql = QStringLiteral("select b.Experiencia from TituloPlanoCarreiraBE be inner join BaseExperiencia b "
                                       "on b.BaseExperienciaID = be.BaseExperienciaID where be.TituloPlanoCarreiraID = :n");
    // The tables and then the page's dataset are checked, so both a missing write and a list that
    // was not refreshed would show.
    EXPECT_EQ(ligados(sql, niveis[0]), (QStringList{"Atendimento ao público", "Excel avançado", "Liderança"}));
    EXPECT_EQ(coluna(pagina->cdsPlanoCarreiraBE, QStringLiteral("Experiencia")),
              (QStringList{"Atendimento ao público", "Excel avançado", "Liderança"}));

    // "&Fechar" writes nothing.
    noDialogo<TfrmSelectBaseExperiencia>(pagina->actAdicionarExperiencia, [&](TfrmSelectBaseExperiencia& d) {
        // All three experiences of the company are linked by now, so the selector opens with an
        // empty list.
        EXPECT_TRUE(d.cdsBaseExperiencia.isEmpty());
        QTest::mouseClick(d.btnFechar, Qt::LeftButton);
    });

    // Deleting asks; No keeps it; Yes takes only this level's link.
    ASSERT_TRUE(pagina->cdsPlanoCarreiraBE.locate(QStringLiteral("Experiencia"), QStringLiteral("Excel avançado")));
    // Clears the recorded messages. No answer is scripted for the first deletion, and that counts
    // as No.
    script.limpa();
    pagina->actExcluirExperiencia->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o critério selecionado?"));
    EXPECT_EQ(ligados(sql, niveis[0]).size(), 3);
    // The answer has to be in place before the action is triggered, because the question is asked
    // and answered inside trigger().
    script.responde(true);
    pagina->actExcluirExperiencia->trigger();
    EXPECT_EQ(ligados(sql, niveis[0]), (QStringList{"Atendimento ao público", "Liderança"}));
    EXPECT_EQ(coluna(pagina->cdsPlanoCarreiraBE, QStringLiteral("Experiencia")),
              (QStringList{"Atendimento ao público", "Liderança"}));
}

TEST_F(PlanoCarreira, TrainingsWithoutValidityAreAddedAndRemoved)
{
    MensagemScript script;
    auto f = abre(analista);
    clicaAba(pagina->pgcPlanoCarreira, pagina->tabTreinamento);
    ASSERT_EQ(pagina->pgcPlanoCarreira->currentWidget(), pagina->tabTreinamento);
    EXPECT_EQ(pagina->lblTreinamento->text(), QStringLiteral("  Treinamentos do Plano de Carreira:  Nível 1"));
    EXPECT_EQ(coluna(pagina->cdsPlanoCarreiraTreinamento, QStringLiteral("Titulo")), QStringList{"Ética"});

    noDialogo<TfrmAddTreinamentoPlano>(pagina->actNovoTreinamento, [&](TfrmAddTreinamentoPlano& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Adicionar Treinamento"));
        // No training with a validity, none already on the level, none of the twin.
        ASSERT_EQ(coluna(d.cdsTreinamento, QStringLiteral("Titulo")), (QStringList{"Comunicação", "Oratória"}));
        EXPECT_EQ(d.lblTotal->text(), QStringLiteral("Total de treinamentos: 2    "));
        EXPECT_FALSE(d.btnGerenciarTreinamentos->isEnabled()) << "the training register is not part of the program yet";
        // Row 1 is "Oratória", the training with a null validity. In this grid the click that
        // ticks the row goes to column 2, not to column 1 as in the experience selector.
        clicaCelula(d.dbgTreinamento, 1, 2);
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
    });
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Treinamento(s) adicionado(s) com sucesso."));
    const QString sql = QStringLiteral("select tr.Titulo from TituloPlanoCarreiraTreinamento pt inner join Treinamento tr "
                                       "on tr.TreinamentoID = pt.TreinamentoID where pt.TituloPlanoCarreiraID = :n");
    // The two lists hold the same names in different orders: ligados() sorts by character code and
    // puts "É" after "O", while the page's list treats it as an "E" and shows "Ética" first.
    EXPECT_EQ(ligados(sql, niveis[0]), (QStringList{"Oratória", "Ética"}));
    EXPECT_EQ(coluna(pagina->cdsPlanoCarreiraTreinamento, QStringLiteral("Titulo")), (QStringList{"Ética", "Oratória"}));

    // Nothing ticked: the same message, nothing written.
    script.limpa();
    // "Oratória" is linked now and has left the list. Unlike the experience selector, this dialog
    // accepts a confirmation with nothing ticked, so the link count is what shows that no row was
    // written.
    noDialogo<TfrmAddTreinamentoPlano>(pagina->actNovoTreinamento, [&](TfrmAddTreinamentoPlano& d) {
        EXPECT_EQ(coluna(d.cdsTreinamento, QStringLiteral("Titulo")), QStringList{"Comunicação"});
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
    });
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Treinamento(s) adicionado(s) com sucesso."));
    EXPECT_EQ(ligados(sql, niveis[0]).size(), 2);

    ASSERT_TRUE(pagina->cdsPlanoCarreiraTreinamento.locate(QStringLiteral("Titulo"), QStringLiteral("Oratória")));
    // Here too the first deletion runs without a scripted answer and must leave both links in
    // place.
    script.limpa();
    pagina->actExcluirTreinamento->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Deseja mesmo remover esse treinamento?"));
    EXPECT_EQ(ligados(sql, niveis[0]).size(), 2);
    script.responde(true);
    pagina->actExcluirTreinamento->trigger();
    EXPECT_EQ(ligados(sql, niveis[0]), QStringList{"Ética"});
    EXPECT_EQ(coluna(pagina->cdsPlanoCarreiraTreinamento, QStringLiteral("Titulo")), QStringList{"Ética"});

    // Another level shows its own trainings at once.
    ASSERT_TRUE(pagina->cdsPlanoCarreira.locate(QStringLiteral("TituloPlanoCarreiraID"), niveis[1]));
    EXPECT_TRUE(pagina->cdsPlanoCarreiraTreinamento.isEmpty());
}

TEST_F(PlanoCarreira, EducationIsACourseCategoryOfTheCompanyWithItsStatus)
{
    MensagemScript script;
    auto f = abre(analista);
    clicaAba(pagina->pgcPlanoCarreira, pagina->tabGrauInstrucao);
    ASSERT_EQ(pagina->pgcPlanoCarreira->currentWidget(), pagina->tabGrauInstrucao);
    noDialogo<TfrmAddGrauInstrucao>(pagina->actAdicionarGrauInstrucao, [&](TfrmAddGrauInstrucao& d) {
        // The type "B" category and the twin's course are left out. In this order row 1, clicked
        // below, is "Graduação".
        ASSERT_EQ(coluna(d.cdsCategoria, QStringLiteral("Titulo")), (QStringList{"Ensino Médio", "Graduação"}));
        // "Completo" is the preset choice, so choosing another status below proves that the
        // clicked one is stored and not the default.
        EXPECT_TRUE(d.rdbCompleto->isChecked());
        clicaCelula(d.dbgCategoria, 1, 0);
        // A radio button reacts only on its indicator and text, not across its full width.
        // Clicking 8 pixels from the left edge hits the indicator, where the centre of a wide
        // button could miss.
        QTest::mouseClick(d.rdbParado, Qt::LeftButton, {}, QPoint(8, d.rdbParado->height() / 2));
        QTest::mouseClick(d.btnSalvar, Qt::LeftButton);
    });
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Salvo com sucesso."));
    const auto r = db().records(QStringLiteral("select c.Titulo, i.Status from TituloPlanoCarreiraInstrucao i inner join "
                                               "Categoria c on c.CategoriaID = i.CategoriaID where i.TituloPlanoCarreiraID = :n"),
                                {{"n", niveis[0]}});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(0).toString(), QStringLiteral("Graduação"));
    EXPECT_EQ(r[0].value(1).toString(), QStringLiteral("Parado"));
    EXPECT_EQ(coluna(pagina->cdsPlanoCarreiraInstrucao, QStringLiteral("Status")), QStringList{"Parado"});

    // Without any course category: a clear message and nothing written.
    db().execute(QStringLiteral("delete from TituloPlanoCarreiraInstrucao"));
    // The links were removed just before, as they refer to these categories. The twin's course and
    // the type "B" category remain, so an empty list in the dialog shows that both filters hold.
    db().execute(QStringLiteral("delete from Categoria where Tipo = 'C' and EmpresaID = 1"));
    noDialogo<TfrmAddGrauInstrucao>(pagina->actAdicionarGrauInstrucao, [&](TfrmAddGrauInstrucao& d) {
        EXPECT_TRUE(d.cdsCategoria.isEmpty());
        QTest::mouseClick(d.btnSalvar, Qt::LeftButton);
        EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar uma categoria."));
        // The refused save leaves the dialog open, so it has to be closed here for the modal call
        // to end.
        QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
    });
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TituloPlanoCarreiraInstrucao")), 0);
}

// Prints the sheet for a level with two criteria and reads the text back from a PDF, since the
// preview itself offers no text to compare.
TEST_F(PlanoCarreira, ThePromotionSheetNamesTheTitleTheLevelAndItsCriteria)
{
    MensagemScript script;
    // Added before the editor opens, so the page loads both experiences of the first level from
    // the start.
    db().execute(QStringLiteral("insert into TituloPlanoCarreiraBE (TituloPlanoCarreiraID, BaseExperienciaID) "
                                "select :n, BaseExperienciaID from BaseExperiencia where Experiencia = 'Excel avançado'"),
                 {{"n", niveis[0]}});
    auto f = abre(analista);
    clicaAba(pagina->pgcPlanoCarreira, pagina->tabExperiencia);
    // "Liderança" is the second entry of the list. Standing on it shows two things: the sheet
    // prints the criteria from the first one on, and the selection is back in its place
    // afterwards.
    ASSERT_TRUE(pagina->cdsPlanoCarreiraBE.locate(QStringLiteral("Experiencia"), QStringLiteral("Liderança")));
    pagina->actRelatorioPromocao->trigger();
    // Without a logo the sheet prints without it, the preview saying so; no box.
    EXPECT_TRUE(script.vazio());
    auto* previa = pagina->findChild<platform::report::PreviewWindow*>();
    ASSERT_TRUE(previa);
    EXPECT_EQ(previa->noticeText(), platform::report::kMissingLogoNotice);
    EXPECT_EQ(pagina->cdsPlanoCarreiraBE.value(QStringLiteral("Experiencia")).toString(), QStringLiteral("Liderança"))
        << "the selected experience stays selected";
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("promocao.pdf"));
    previa->document().writePdf(pdf);
    const QStringList paginas = kvtest::pdfPages(pdf);
    ASSERT_EQ(paginas.size(), 1);
    const QString texto = paginas[0];
    // The expected words contain accents, so the literals are converted from UTF-8 before the
    // search. The last entry also confirms the page count in the footer.
    for (const char* esperado : {"Avaliação de Promoção", "Cargo:", "Analista", "Plano de Carreira:", "Nível 1",
                                 "Cargo Atual:", "Plano de Carreira Atual:", "Colaborador:", "Data:___/___/______",
                                 "Avaliado por:", "Critérios", "Excel avançado", "Liderança", "Página: 1 / 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // The criteria are printed by name and not in the order of linking, in which "Liderança" came
    // first.
    EXPECT_LT(texto.indexOf(QStringLiteral("Excel avançado")), texto.indexOf(QStringLiteral("Liderança")));
    // "Atendimento ao público" exists in the same company but is not linked to this level.
    EXPECT_FALSE(texto.contains(QStringLiteral("Atendimento"))) << "only the level's criteria";
    previa->close();
}

TEST_F(PlanoCarreira, ReadOnlyUsersSeeTheLevelsAndChangeNothing)
{
    // Set before the editor opens, so the page is built with read access only.
    nivelAcesso(1);
    auto f = abre(analista);
    EXPECT_TRUE(pagina->cdsPlanoCarreira.readOnly());
    for (QAction* a : {pagina->actNovoPlano, pagina->actSalvarPlano, pagina->actCancelarPlano, pagina->actExcluirPlano,
                       pagina->actAdicionarExperiencia, pagina->actExcluirExperiencia, pagina->actNovoTreinamento,
                       pagina->actExcluirTreinamento, pagina->actAdicionarGrauInstrucao, pagina->actExcluirGrauInstrucao}) {
        // Names the action in a failure message, which the loop would otherwise leave unclear.
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_FALSE(a->isVisible());
        EXPECT_FALSE(a->isEnabled());
    }
    // The sheet also needs an experience on the current level; the first level has "Liderança", so
    // access is the only thing that could disable it here.
    EXPECT_TRUE(pagina->actRelatorioPromocao->isEnabled()) << "printing changes nothing";
    // Read access must still allow moving between the sub-pages.
    clicaAba(pagina->pgcPlanoCarreira, pagina->tabExperiencia);
    EXPECT_EQ(pagina->pgcPlanoCarreira->currentWidget(), pagina->tabExperiencia);
}
