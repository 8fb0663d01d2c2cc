// The career-plan salary updater as a user drives it: the level list (all or one title), a
// simulation to the digit, applying it to levels and titles, the pending simulation offered
// for overwrite, closing, refusals, and a failure in the middle of applying that changes
// nothing. The twin company's titles and levels (same names) are never listed nor touched.
#include "jobs/estrutura/Ocupacao.h"

#include "jobs/carreira/uFrmAtualizadorPlanoCarreira.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "platform/Money.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "support/FalhaGravacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using kvtest::coluna;
using kvtest::noDialogo;
using platform::Money;
using platform::ui::Icone;
using platform::ui::MensagemScript;

// Each test starts from the same small plan: two visible titles with three paid levels, one hidden
// title, and a twin company holding a level and a pending row of its own. The form is then driven
// by typed keys and clicks, and the outcome is read back from the tables by SQL as well as from
// the form's datasets. Helpers that read money return an impossible negative amount when nothing
// is found, so a missing row fails a comparison instead of passing as zero.
class AtualizadorPlano : public kvtest::OcupacaoTest {
protected:
    void SetUp() override
    {
        OcupacaoTest::SetUp();
        // The simulation test expects this same user id in the pending rows it reads back, so the
        // two numbers must change together.
        dm->UsuarioID = 7;
        const qint64 adm = familia(empresa, QStringLiteral("ADM"), QStringLiteral("Administração"));
        // No revision is given here, while "Auxiliar" gets the text "01". The pair covers both
        // starts of the revision count: null goes to 1, and "01" goes to 2.
        analista = titulo(empresa, adm, QStringLiteral("1"), QStringLiteral("Analista"));
        auxiliar = titulo(empresa, adm, QStringLiteral("2"), QStringLiteral("Auxiliar"), 0, {}, QStringLiteral("01"));
        // The 1 hides this title. Its level is paid like the others, so the expected counts of
        // three levels hold only if hidden titles are left out of both the list and the
        // simulation.
        oculto = titulo(empresa, adm, QStringLiteral("3"), QStringLiteral("Arquivista"), 1);
        // The first level created has order 2 and the second has order 1. Listing by id would give
        // a1 before a2, so the expected a2, a1 proves the sort by order.
        a1 = nivelPago(analista, 2, QStringLiteral("1000"), QStringLiteral("1500"));
        // The cents matter: 10% on 2000.50 must give 2200.55, which a calculation on whole amounts
        // would miss.
        a2 = nivelPago(analista, 1, QStringLiteral("2000.50"), QStringLiteral("3000"));
        x1 = nivelPago(auxiliar, 1, QStringLiteral("800"), QStringLiteral("900"));
        nivelPago(oculto, 1, QStringLiteral("500"), QStringLiteral("600"));
        // The twin's levels, under the same names.
        const qint64 fg = valor(QStringLiteral("select min(FamiliaID) from Familia where EmpresaID = 2")).toLongLong();
        // Same title name and same pay as the company's own "Analista", so a query that matched by
        // name or amount instead of by company would reach this level and be caught by
        // gemeaIntacta.
        const qint64 tg = titulo(gemea, fg, QStringLiteral("9"), QStringLiteral("Analista"));
        g1 = nivelPago(tg, 1, QStringLiteral("1000"), QStringLiteral("1500"));
        // The twin gets a pending row dated now. An overwrite or a discard that looked only at the
        // date or at the pending mark, without the company, would delete it.
        db().execute(QStringLiteral("insert into PlanoCarreiraAjuste (EmpresaID, TituloID, TituloPlanoCarreiraID, "
                                    "SalarioInicioAtualizado, Revisao, Gerado, DataAjuste) values (2, :t, :n, 1, 1, 0, :d)"),
                     {{"t", tg}, {"n", g1}, {"d", platform::sys::Clock::local()}});
    }

    // Creates the level first and then sets its pay range with an update, returning the id that
    // tests use to find the level and its adjustment rows. Amounts are passed as text with a
    // decimal point.
    qint64 nivelPago(qint64 t, int ordem, const QString& inicio, const QString& fim)
    {
        const qint64 n = nivel(t, ordem);
        db().execute(QStringLiteral("update TituloPlanoCarreira set SalarioInicio = :i, SalarioFim = :f "
                                    "where TituloPlanoCarreiraID = :n"),
                     {{"i", inicio}, {"f", fim}, {"n", n}});
        return n;
    }

    // The caller owns the form. EXPECT is used for the exposure check because the ASSERT macros
    // can only be used in functions returning void, so a window that fails to appear is reported
    // but the test goes on.
    std::unique_ptr<TFrmAtualizadorPlanoCarreira> abre(bool somenteLeitura = false)
    {
        auto f = std::make_unique<TFrmAtualizadorPlanoCarreira>(nullptr, somenteLeitura);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }

    // Clears the field before typing, so a second simulation does not append to the first
    // percentage. Any box opens during the click, so its answer must be queued before this is
    // called. An empty percentage types nothing, which is how the missing-value refusal is
    // reached.
    static void simula(TFrmAtualizadorPlanoCarreira& f, const QString& pct)
    {
        f.edtReajuste->clear();
        QTest::keyClicks(f.edtReajuste, pct);
        QTest::mouseClick(f.btnSimular, Qt::LeftButton);
    }

    // A null, missing or unreadable amount becomes a negative one, which none of the expected
    // salaries can equal.
    Money pago(const QString& sql, const platform::db::Params& p = {})
    {
        return Money::fromDatabase(valor(sql, p)).value_or(Money::fromUnits(-1));
    }
    Money inicioDoNivel(qint64 n)
    {
        return pago(QStringLiteral("select SalarioInicio from TituloPlanoCarreira where TituloPlanoCarreiraID = :n"), {{"n", n}});
    }
    Money fimDoNivel(qint64 n)
    {
        return pago(QStringLiteral("select SalarioFim from TituloPlanoCarreira where TituloPlanoCarreiraID = :n"), {{"n", n}});
    }
    // The column goes into the SQL text because a column name cannot be a bound parameter. This
    // also lets a caller pass an aggregate such as min(...), needed once a level has more than one
    // applied row. A null Gerado is read as pending.
    Money ajuste(qint64 n, const QString& coluna, bool gerado = false)
    {
        return pago(QStringLiteral("select %1 from PlanoCarreiraAjuste where TituloPlanoCarreiraID = :n and "
                                   "coalesce(Gerado, 0) = :g")
                        .arg(coluna),
                    {{"n", n}, {"g", gerado ? 1 : 0}});
    }
    // Rows with a null Gerado count as pending too. The company filter keeps out the twin's own
    // pending row, so an untouched start gives 0.
    int pendentes() { return conta(QStringLiteral("select count(*) from PlanoCarreiraAjuste where EmpresaID = 1 and coalesce(Gerado, 0) = 0")); }

    // The twin's level and its pending row are as the set-up left them.
    void gemeaIntacta()
    {
        EXPECT_EQ(inicioDoNivel(g1), Money::fromWhole(1000));
        // The exact count catches each kind of damage: a deleted or applied row would give 0, and
        // an added pending row would give 2.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from PlanoCarreiraAjuste where EmpresaID = 2 and Gerado = 0")), 1);
    }

    qint64 analista = 0, auxiliar = 0, oculto = 0, a1 = 0, a2 = 0, x1 = 0, g1 = 0;
};

TEST_F(AtualizadorPlano, RevisionTextCountsAsItsNumberOrItsDigits)
{
    // Digits are picked out of mixed text, so "R2" counts as 2. Null, empty and digitless text all
    // count as 0, which makes the next revision 1.
    const QList<QPair<QVariant, int>> casos = {{QVariant(), 0}, {QStringLiteral(""), 0},   {QStringLiteral("01"), 1},
                                               {QStringLiteral("7"), 7}, {QStringLiteral("R2"), 2}, {QStringLiteral("abc"), 0}};
    for (const auto& [texto, n] : casos)
        EXPECT_EQ(RevisaoNumerica(texto), n) << texto.toString().toStdString();
}

TEST_F(AtualizadorPlano, ListsTheCompanysVisibleLevelsByTitleAndOrder)
{
    auto f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Atualizador - Plano de Carreira"));
    EXPECT_EQ(f->pilha->currentWidget(), f->dbgNiveis);
    EXPECT_EQ(coluna(f->cdsNiveis, QStringLiteral("NomeTitulo")),
              (QStringList{QStringLiteral("Analista"), QStringLiteral("Analista"), QStringLiteral("Auxiliar")}));
    // Names alone cannot tell the two "Analista" levels apart, so the ids are checked as well:
    // order 1 (a2) comes before order 2 (a1).
    EXPECT_EQ(coluna(f->cdsNiveis, QStringLiteral("TituloPlanoCarreiraID")),
              (QStringList{QString::number(a2), QString::number(a1), QString::number(x1)}));
    QStringList cargos;
    for (int i = 0; i < f->cbxCargo->count(); ++i)
        cargos << f->cbxCargo->itemText(i);
    // The empty first entry stands for no title chosen. "Arquivista" is absent because it is
    // hidden, and a second "Analista" would mean the twin's title had leaked in.
    EXPECT_EQ(cargos, (QStringList{QString(), QStringLiteral("Analista"), QStringLiteral("Auxiliar")}));
    EXPECT_FALSE(f->cbxCargo->isEnabled());
}

TEST_F(AtualizadorPlano, SimulatesToTheDigitAndLeavesLevelsUntilApplied)
{
    MensagemScript msg;
    auto f = abre();
    f->memMotivo->insertPlainText(QStringLiteral("Dissídio"));
    simula(*f, QStringLiteral("10"));
    EXPECT_TRUE(msg.vazio()) << msg.ultima().texto.toStdString();
    EXPECT_EQ(f->pilha->currentWidget(), f->dbgAjuste);
    EXPECT_TRUE(f->lSimulou);
    EXPECT_EQ(pendentes(), 3);
    // 1000 × 1.10 = 1100 at the start of the range and 1500 × 1.10 = 1650 at its end. The previous
    // value is stored beside the new one.
    EXPECT_EQ(ajuste(a1, QStringLiteral("SalarioInicioAtualizado")), Money::fromWhole(1100));
    EXPECT_EQ(ajuste(a1, QStringLiteral("SalarioFimAtualizado")), Money::fromWhole(1650));
    EXPECT_EQ(ajuste(a1, QStringLiteral("SalarioInicioAnterior")), Money::fromWhole(1000));
    EXPECT_EQ(ajuste(a2, QStringLiteral("SalarioInicioAtualizado")), *Money::parse(QStringLiteral("2.200,55")));
    EXPECT_EQ(ajuste(a1, QStringLiteral("Percentual")), Money::fromWhole(10));
    // Levels are untouched; a null revision becomes 1 on every level of its title, "01" becomes 2.
    EXPECT_EQ(inicioDoNivel(a1), Money::fromWhole(1000));
    EXPECT_EQ(fimDoNivel(a1), Money::fromWhole(1500));
    // The revision goes up once per title, not once per level: both rows of "Analista" carry 1,
    // rather than 1 and 2.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from PlanoCarreiraAjuste where TituloID = :t and Revisao = 1"),
                    {{"t", analista}}),
              2);
    EXPECT_EQ(valor(QStringLiteral("select Revisao from PlanoCarreiraAjuste where TituloID = :t"), {{"t", auxiliar}}).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select Motivo from PlanoCarreiraAjuste where TituloPlanoCarreiraID = :n"), {{"n", a1}}),
              QStringLiteral("Dissídio"));
    EXPECT_EQ(valor(QStringLiteral("select UsuarioID from PlanoCarreiraAjuste where TituloPlanoCarreiraID = :n"), {{"n", a1}})
                  .toInt(),
              7);
    // The adjustment list shows the company's rows only.
    EXPECT_EQ(f->cdsAjuste.recordCount(), 3);
    gemeaIntacta();

    // A percentage in the Brazilian form, with decimals, replaces the pending simulation.
    msg.responde(true);
    // The base is the level's stored pay, not the pending 1100: 1000 × 1.12345 = 1123.45. For the
    // end of the range, 1500 × 1.12345 = 1685.175, so the third decimal must survive and not be
    // rounded to cents.
    simula(*f, QStringLiteral("12,345"));
    ASSERT_FALSE(msg.vazio());
    EXPECT_EQ(msg.ultima().texto, QStringLiteral("Deseja sobrescrever a simulação atual?"));
    // Still three, not six: the new rows take the place of the old ones.
    EXPECT_EQ(pendentes(), 3);
    EXPECT_EQ(ajuste(a1, QStringLiteral("SalarioInicioAtualizado")), *Money::parse(QStringLiteral("1.123,45")));
    EXPECT_EQ(ajuste(a1, QStringLiteral("SalarioFimAtualizado")), *Money::parse(QStringLiteral("1.685,175")));
    gemeaIntacta();
}

TEST_F(AtualizadorPlano, TheReasonStopsAtItsSizeAndIsStoredWhole)
{
    MensagemScript msg;
    auto f = abre();
    // Exactly 700 characters, the last one accented. In UTF-8 that letter takes two bytes, so a
    // limit counted in bytes would see 701 and refuse a text that must fit.
    const QString limite = QString(699, QLatin1Char('m')) + QStringLiteral("ç");
    f->memMotivo->insertPlainText(limite);
    ASSERT_EQ(f->memMotivo->toPlainText(), limite);
    // One more character typed just stops; a longer paste is refused whole, saying why.
    QTest::keyClick(f->memMotivo, Qt::Key_X);
    EXPECT_EQ(f->memMotivo->toPlainText(), limite);
    f->memMotivo->insertPlainText(QStringLiteral("ab"));
    EXPECT_EQ(f->memMotivo->toPlainText(), limite);
    QCoreApplication::processEvents();  // the box comes after the editor has put its text back
    // Only the two-character insertion raises a box, with 700 + 2 = 702 in its text. The single
    // key typed before it was dropped silently.
    ASSERT_EQ(msg.mostradas().size(), 1);
    EXPECT_EQ(msg.ultima().texto, QStringLiteral("O campo \"Motivo\" aceita no máximo 700 caracteres (o texto tem 702)."));
    // Deleting is always taken.
    QTest::keyClick(f->memMotivo, Qt::Key_Backspace);
    EXPECT_EQ(f->memMotivo->toPlainText().size(), 699);
    QTest::keyClick(f->memMotivo, Qt::Key_Z);

    simula(*f, QStringLiteral("10"));
    // The count is still the one box from the refused paste, so the simulation ran without raising
    // another.
    EXPECT_EQ(msg.mostradas().size(), 1) << msg.ultima().texto.toStdString();
    EXPECT_EQ(pendentes(), 3);
    const QString gravado = valor(QStringLiteral("select Motivo from PlanoCarreiraAjuste where TituloPlanoCarreiraID = :n"),
                                  {{"n", a1}})
                                .toString();
    EXPECT_EQ(gravado.size(), 700);
    // The accented letter was deleted and "z" typed in its place, so this ending shows that the
    // last character was stored and the text not cut short.
    EXPECT_TRUE(gravado.endsWith(QStringLiteral("mmz")));
}

TEST_F(AtualizadorPlano, AppliesThePendingRowsToLevelsAndTitlesOnly)
{
    MensagemScript msg;
    auto f = abre();
    simula(*f, QStringLiteral("10"));
    msg.responde(true);
    QTest::mouseClick(f->btnAplicar, Qt::LeftButton);
    // One question and one success notice. The simulation before them raised no box, since nothing
    // was pending to overwrite.
    ASSERT_EQ(msg.mostradas().size(), 2);
    EXPECT_EQ(msg.mostradas()[0].texto, QStringLiteral("Tem certeza que deseja aplicar o reajuste para os registros acima?"));
    EXPECT_EQ(msg.ultima().titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(msg.ultima().texto, QStringLiteral("Reajuste realizado com sucesso!"));
    EXPECT_TRUE(f->lConfirmou);
    EXPECT_EQ(inicioDoNivel(a1), Money::fromWhole(1100));
    EXPECT_EQ(fimDoNivel(a1), Money::fromWhole(1650));
    EXPECT_EQ(inicioDoNivel(x1), Money::fromWhole(880));
    // The new revision is written as a plain number: null becomes "1", and "01" becomes "2"
    // without its leading zero.
    EXPECT_EQ(valor(QStringLiteral("select Revisao from Titulo where TituloID = :t"), {{"t", analista}}).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select Revisao from Titulo where TituloID = :t"), {{"t", auxiliar}}).toString(),
              QStringLiteral("2"));
    EXPECT_FALSE(valor(QStringLiteral("select DataUltimaRevisao from Titulo where TituloID = :t"), {{"t", analista}}).isNull());
    EXPECT_FALSE(valor(QStringLiteral("select UltimaAtualizacao from Titulo where TituloID = :t"), {{"t", analista}}).isNull());
    // Applied rows are marked, not deleted, which is why four of them can be counted at the end of
    // this test.
    EXPECT_EQ(pendentes(), 0);
    gemeaIntacta();

    // A second simulation (one title) applied leaves the earlier applied rows as they were.
    f->rbSomenteCom->click();
    f->cbxCargo->setFocus();
    f->cbxCargo->setCurrentIndex(f->cbxCargo->findText(QStringLiteral("Auxiliar")));
    QTest::keyClick(f->cbxCargo, Qt::Key_Return);
    simula(*f, QStringLiteral("10"));
    msg.responde(true);
    QTest::mouseClick(f->btnAplicar, Qt::LeftButton);
    // The second raise builds on the applied pay: 800 × 1.10 = 880, then 880 × 1.10 = 968. The
    // "Analista" level stays at 1100 because the list was narrowed to the other title.
    EXPECT_EQ(inicioDoNivel(x1), Money::fromWhole(968));
    EXPECT_EQ(inicioDoNivel(a1), Money::fromWhole(1100));
    // This level now has two applied rows, 880 and 968. The minimum picks the earlier one and
    // shows it was not rewritten.
    EXPECT_EQ(ajuste(x1, QStringLiteral("min(SalarioInicioAtualizado)"), true), Money::fromWhole(880));
    // Three rows from the first application plus one from the second.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from PlanoCarreiraAjuste where EmpresaID = 1 and Gerado = 1")), 4);
    EXPECT_EQ(valor(QStringLiteral("select Revisao from Titulo where TituloID = :t"), {{"t", auxiliar}}).toString(),
              QStringLiteral("3"));
}

TEST_F(AtualizadorPlano, SomenteComRestrictsTheListToOneTitle)
{
    MensagemScript msg;
    auto f = abre();
    f->rbSomenteCom->click();
    EXPECT_TRUE(f->cbxCargo->isEnabled());
    // No title chosen: every level is simulated.
    EXPECT_EQ(f->cdsNiveis.recordCount(), 3);
    // Focus, index and Return together stand for a user picking a title and confirming it. The
    // narrowed list is checked only after the Return key.
    f->cbxCargo->setFocus();
    f->cbxCargo->setCurrentIndex(f->cbxCargo->findText(QStringLiteral("Analista")));
    QTest::keyClick(f->cbxCargo, Qt::Key_Return);
    EXPECT_EQ(coluna(f->cdsNiveis, QStringLiteral("NomeTitulo")),
              (QStringList{QStringLiteral("Analista"), QStringLiteral("Analista")}));
    // Delete clears the choice; the restriction stays.
    QTest::keyClick(f->cbxCargo, Qt::Key_Delete);
    EXPECT_EQ(f->cbxCargo->currentIndex(), -1);
    EXPECT_EQ(f->cdsNiveis.recordCount(), 2);
    // The simulation follows the levels listed, not the now empty combo: two rows for "Analista"
    // and none for "Auxiliar".
    simula(*f, QStringLiteral("5"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from PlanoCarreiraAjuste where EmpresaID = 1")), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from PlanoCarreiraAjuste where TituloID = :t"), {{"t", auxiliar}}), 0);
    // "Todos" lists every level again.
    f->rbTodos->click();
    EXPECT_FALSE(f->cbxCargo->isEnabled());
    EXPECT_EQ(f->cdsNiveis.recordCount(), 3);
    // The simulation had switched the stack to the adjustment grid, so listing all again must also
    // bring the level grid back.
    EXPECT_EQ(f->pilha->currentWidget(), f->dbgNiveis);
}

TEST_F(AtualizadorPlano, RefusalsWriteNothing)
{
    struct Caso {
        QString pct;
        bool semNiveis;
        QString mensagem;
    };
    // The order of the cases matters. The last one hides all the company's titles and nothing
    // shows them again, so a case placed after it would find no levels.
    const QList<Caso> casos = {{QString(), false, QStringLiteral("Informe a porcentagem de reajuste!")},
                               {QStringLiteral("dez"), false, QStringLiteral("'dez' não é um valor numérico válido.")},
                               {QStringLiteral("10"), true, QStringLiteral("Nenhum registro foi encontrado!")}};
    for (const Caso& c : casos) {
        if (c.semNiveis)
            db().execute(QStringLiteral("update Titulo set Ocultar = 1 where EmpresaID = 1"));
        // A new script and a new form for each case keep an earlier message or simulation from
        // satisfying the checks.
        MensagemScript msg;
        auto f = abre();
        simula(*f, c.pct);
        ASSERT_FALSE(msg.vazio()) << c.mensagem.toStdString();
        EXPECT_EQ(msg.ultima().texto, c.mensagem);
        EXPECT_EQ(pendentes(), 0);
        EXPECT_FALSE(f->lSimulou);
    }
    // "Aplicar" before any simulation.
    MensagemScript msg;
    auto f = abre();
    QTest::mouseClick(f->btnAplicar, Qt::LeftButton);
    ASSERT_FALSE(msg.vazio());
    // Applying with nothing pending has its own text, different from the one a simulation without
    // levels gives.
    EXPECT_EQ(msg.ultima().texto, QStringLiteral("Nenhum registro encontrado"));
    gemeaIntacta();
}

TEST_F(AtualizadorPlano, AFailureWhileApplyingChangesNothing)
{
    MensagemScript msg;
    auto f = abre();
    simula(*f, QStringLiteral("10"));
    // The levels and the first title are written before the row's mark fails.
    kvtest::FalhaAoGravar(db(), QStringLiteral("PlanoCarreiraAjuste"), QStringLiteral("UPDATE"));
    // The fault is set only after the simulation has succeeded, so it is the applying step that
    // meets it. The Yes is needed to get past the confirmation to the writes.
    msg.responde(true);
    QTest::mouseClick(f->btnAplicar, Qt::LeftButton);
    kvtest::RemoveFalhaAoGravar(db(), QStringLiteral("PlanoCarreiraAjuste"));
    EXPECT_EQ(msg.ultima().icone, Icone::Erro);
    EXPECT_FALSE(f->lConfirmou);
    // Everything written before the failure must be rolled back together: both levels keep their
    // old pay, the title's revision is null again and the three rows are still pending.
    EXPECT_EQ(inicioDoNivel(a1), Money::fromWhole(1000));
    EXPECT_EQ(inicioDoNivel(a2), *Money::parse(QStringLiteral("2.000,50")));
    EXPECT_TRUE(valor(QStringLiteral("select Revisao from Titulo where TituloID = :t"), {{"t", analista}}).isNull());
    EXPECT_EQ(pendentes(), 3);
}

TEST_F(AtualizadorPlano, AFailingSimulationKeepsThePendingOne)
{
    MensagemScript msg;
    auto f = abre();
    simula(*f, QStringLiteral("10"));
    EXPECT_EQ(pendentes(), 3);
    // One insert of the new simulation fails: the rows it was to replace stay.
    kvtest::FalhaAoGravar(db(), QStringLiteral("PlanoCarreiraAjuste"), QStringLiteral("INSERT"),
                          QStringLiteral("NEW.TituloID = %1").arg(auxiliar));
    // The fault hits only inserts for "Auxiliar", so rows of "Analista" may already have been
    // replaced when it strikes. Deleting the old simulation and inserting the new one must
    // therefore succeed or fail as one.
    msg.responde(true);
    simula(*f, QStringLiteral("20"));
    kvtest::RemoveFalhaAoGravar(db(), QStringLiteral("PlanoCarreiraAjuste"));
    EXPECT_EQ(msg.ultima().icone, Icone::Erro);
    EXPECT_EQ(pendentes(), 3);
    // 1100 is the 10% result. A surviving 20% row would show 1200.
    EXPECT_EQ(ajuste(a1, QStringLiteral("SalarioInicioAtualizado")), Money::fromWhole(1100));
}

TEST_F(AtualizadorPlano, ClosingAsksAndDiscardsTodaysPendingRows)
{
    MensagemScript msg;
    {
        // The inner scope destroys this first form, so the next one can learn of the pending
        // simulation only from the database.
        auto f = abre();
        simula(*f, QStringLiteral("10"));
        // The close box keeps the simulation.
        f->reject();
    }
    EXPECT_EQ(pendentes(), 3);

    // The next simulation offers the pending one for overwrite; No keeps it.
    auto f = abre();
    simula(*f, QStringLiteral("20"));
    EXPECT_EQ(msg.ultima().texto, QStringLiteral("Deseja sobrescrever a simulação atual?"));
    // No answer was queued, and the script then counts as No. The new form has not simulated
    // anything itself, although three rows are pending.
    EXPECT_FALSE(f->lSimulou);
    EXPECT_EQ(ajuste(a1, QStringLiteral("SalarioInicioAtualizado")), Money::fromWhole(1100));

    msg.responde(true);
    simula(*f, QStringLiteral("20"));
    // 1000 × 1.20 = 1200. Working from the pending 1100 would have given 1320.
    EXPECT_EQ(ajuste(a1, QStringLiteral("SalarioInicioAtualizado")), Money::fromWhole(1200));

    // "Fechar": No keeps the form open and the rows; Yes closes and removes them.
    msg.limpa();
    // With the script emptied and no answer queued, this click is answered No. The same click is
    // repeated below with a Yes.
    QTest::mouseClick(f->btnFechar, Qt::LeftButton);
    EXPECT_EQ(msg.ultima().texto, QStringLiteral("Tem certeza que deseja fechar e cancelar a simulação acima?"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(pendentes(), 3);
    msg.responde(true);
    QTest::mouseClick(f->btnFechar, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    // The twin's pending row, also dated at set-up, must outlive this discard, which the next
    // check confirms.
    EXPECT_EQ(pendentes(), 0);
    gemeaIntacta();
}

TEST_F(AtualizadorPlano, TheEditorOpensItOnlyForWhoMaySave)
{
    auto editor = std::make_unique<TfrmOcupacao>();
    editor->resize(1280, 720);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    ASSERT_TRUE(editor->actAtualizarPlanoCarreira->isEnabled());
    // The editor was sized to 1280 × 720, and the dialog, frame included, must fit in that space.
    // Escape closes it from inside the callback, so that the command can return.
    noDialogo<TFrmAtualizadorPlanoCarreira>(editor->actAtualizarPlanoCarreira, [](TFrmAtualizadorPlanoCarreira& d) {
        EXPECT_LE(d.frameGeometry().width(), 1280);
        EXPECT_LE(d.frameGeometry().height(), 720);
        EXPECT_TRUE(d.btnSimular->isEnabled());
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    editor.reset();

    // Read-only in the editor: the command is disabled, and the form itself writes nothing.
    nivelAcesso(1);
    // A second editor is built after the access level changes, so the disabled command is checked
    // on a window that has only known the lower level.
    editor = std::make_unique<TfrmOcupacao>();
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    EXPECT_FALSE(editor->actAtualizarPlanoCarreira->isEnabled());
    // Opening the form directly goes round the disabled command and checks that its own read-only
    // flag also disables both writing buttons.
    auto f = abre(true);
    EXPECT_FALSE(f->btnSimular->isEnabled());
    EXPECT_FALSE(f->btnAplicar->isEnabled());
}
