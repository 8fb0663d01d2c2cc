// The dates of a training on tab "Treinamento": the grid typed through its masks, the
// time checks, the totals under it, and the date generator with its coupled boxes.
#include "FormTreinamento.h"

#include "jobs/treinamento/ufrmConfigTreinamento.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

using platform::ui::MensagemScript;

namespace {

// Drives a training's dates through key strokes, clicks and actions, and compares what the
// dataset, the labels and the database then hold. A test writes its rows, opens the form with abre
// and loads one training with detalhes. Messages go to a MensagemScript, which keeps the last one
// and hands out the answers queued before the action. A dialog opened by an action is handled by a
// callback armed with quandoAbrir before the trigger, and abriu tells that it ran. The last test
// builds the generator dialog directly, without the form.
class DatasTreinamento : public kvtest::FormTreinamentoTest {
protected:
    // Types into a cell of the dates grid as a user does: the cell's editor, keys, Enter.
    void digitaCelula(int linha, int colunaGrade, const QString& texto)
    {
        auto* g = form->dbgDatas;
        const QModelIndex i = g->model()->index(linha, colunaGrade);
        g->setFocus();
        g->setCurrentIndex(i);
        g->edit(i);
        // The helper returns void because ASSERT_NE leaves the enclosing function without a value.
        // The check stands before the first key because every later step dereferences the editor.
        auto* editor = editorAberto(g);
        ASSERT_NE(editor, nullptr);
        // Clearing the old content first lets the new digits fill the mask from its first
        // position. Callers pass digits alone: 0800 becomes 08:00 and 16032026 becomes 16 March
        // 2026.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits and closes on a queued call.
        QCoreApplication::processEvents();
    }
    QString rotulo(QLabel* l) const { return l->text(); }
};

TEST_F(DatasTreinamento, TotaisDiaDaSemanaESemDatas)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Liderança"));
    // 07:00 to 12:00 is 5 hours and 13:00 to 17:30 is 4 hours 30, so the load is 9 hours 30 with
    // the breaks left in. The breaks add up apart: 30 + 15 = 45 minutes.
    criaData(t, QDate(2026, 3, 16), QTime(7, 0), QTime(12, 0), QTime(0, 30));
    criaData(t, QDate(2026, 3, 17), QTime(13, 0), QTime(17, 30), QTime(0, 15));
    const int vazio = criaTreinamento(empresa, QStringLiteral("Vazio"));
    const int daGemea = criaTreinamento(gemea, QStringLiteral("Gêmea"));
    // The twin's date falls on the same day as one of the training's own, so a query that missed
    // the training's key would count three days instead of two.
    criaData(daGemea, QDate(2026, 3, 16), QTime(7, 0), QTime(12, 0));
    abre();
    detalhes(t);
    EXPECT_EQ(form->cdsData.recordCount(), 2);
    EXPECT_EQ(coluna(form->cdsData, "calcDiaSemana"), QStringList({"Segunda-Feira", "Terça-Feira"}));
    EXPECT_EQ(coluna(form->cdsData, "Inicio"), QStringList({"07:00", "13:00"}));
    EXPECT_EQ(rotulo(form->lblTotalDias), QStringLiteral("Total de Dias: 2"));
    EXPECT_EQ(rotulo(form->lblCargaHoraria), QStringLiteral("Carga Horária do Curso (Somando os Intervalos): 9 Horas e 30 Minutos"));
    EXPECT_EQ(rotulo(form->lblTotalIntervalo), QStringLiteral("Total de Intervalo: 45 Minutos"));
    // The numeric total is 9, not 9.5: the half hour shown in the label does not appear in it.
    EXPECT_DOUBLE_EQ(form->TotalCargaHoraria, 9);

    // The labels still hold the first training's totals here, so the zeros below show that an
    // empty set of dates recalculates them. Zero is written in the singular and without an hours
    // part.
    clicaAba(form->pgcPrincipal, form->tabLista);
    detalhes(vazio);
    EXPECT_EQ(form->cdsData.recordCount(), 0);
    EXPECT_EQ(rotulo(form->lblTotalDias), QStringLiteral("Total de Dias: 0"));
    EXPECT_EQ(rotulo(form->lblCargaHoraria), QStringLiteral("Carga Horária do Curso (Somando os Intervalos): 0 Minuto"));
    EXPECT_EQ(rotulo(form->lblTotalIntervalo), QStringLiteral("Total de Intervalo: 0 Minuto"));
    EXPECT_DOUBLE_EQ(form->TotalCargaHoraria, 0);
}

TEST_F(DatasTreinamento, GradeRecusaHorariosInvalidosEGravaODigitado)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Liderança"));
    abre();
    detalhes(t);
    MensagemScript script;
    form->actNovaData->trigger();
    ASSERT_EQ(form->cdsData.state(), platform::db::DataSet::State::Insert);
    // A new row starts on the pinned current day with a start of 00:00, which the checks below
    // treat as not filled in.
    EXPECT_EQ(form->cdsData.value(QStringLiteral("Data")).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(form->cdsData.displayText(0, form->cdsData.fieldIndex(QStringLiteral("Inicio"))), QStringLiteral("00:00"));

    // The order of the checks shows in the second case: 08:00 to 00:00 is also a start after its
    // end, yet the answer is the missing end. The third case makes equal times invalid, so the
    // start must be strictly earlier.
    const struct {
        const char* inicio;
        const char* termino;
        const char* mensagem;
    } casos[] = {
        {"0000", "1000", "Necessário informar um horario de início para a data selecionada."},
        {"0800", "0000", "Necessário informar um horario de término para a data selecionada."},
        {"0800", "0800", "Necessário informar um horario de início menor que o horario de término para a data selecionada."},
        {"0830", "0815", "Necessário informar um horario de início menor que o horario de término para a data selecionada."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Grid columns are 0 date, 1 start, 2 end and 3 break. Both times are typed again in each
        // round because a refused row stays in editing with the values of the round before.
        digitaCelula(0, 1, QString::fromLatin1(c.inicio));
        digitaCelula(0, 2, QString::fromLatin1(c.termino));
        form->actSalvarData->trigger();
        EXPECT_EQ(script.ultima().texto.toStdString(), c.mensagem);
        EXPECT_TRUE(form->cdsData.isEditing());
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TreinamentoData")), 0);

    digitaCelula(0, 0, QStringLiteral("16032026"));
    digitaCelula(0, 1, QStringLiteral("0800"));
    digitaCelula(0, 2, QStringLiteral("1030"));
    digitaCelula(0, 3, QStringLiteral("0015"));
    form->actSalvarData->trigger();
    EXPECT_FALSE(form->cdsData.isEditing());
    // The row is read straight from the table, so these checks cover what was written and not what
    // the dataset still holds in memory. Cutting the times to five characters leaves hh:mm
    // whatever follows.
    const QSqlRecord r = db().records(QStringLiteral("select Data, Inicio, Termino, Intervalo from TreinamentoData where TreinamentoID = :t"),
                                      {{"t", t}})
                             .first();
    EXPECT_EQ(platform::db::Database::toDate(r.value(0)), QDate(2026, 3, 16));
    EXPECT_EQ(r.value(1).toString().left(5), QStringLiteral("08:00"));
    EXPECT_EQ(r.value(2).toString().left(5), QStringLiteral("10:30"));
    EXPECT_EQ(r.value(3).toString().left(5), QStringLiteral("00:15"));
    // 08:00 to 10:30 gives 2 hours 30; the 15 minute break is not taken off.
    EXPECT_EQ(form->lblCargaHoraria->text(), QStringLiteral("Carga Horária do Curso (Somando os Intervalos): 2 Horas e 30 Minutos"));
    EXPECT_EQ(coluna(form->cdsData, "calcDiaSemana"), QStringList({"Segunda-Feira"}));

    // Deleting asks first.
    form->actExcluirData->trigger();
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Tem certeza que deseja excluir o dia selecionado?"));
    EXPECT_EQ(form->cdsData.recordCount(), 1);
    // The first trigger had no queued answer and counted as No, so the row stayed. The answer must
    // be queued before the second trigger, which asks again.
    script.responde(true);
    form->actExcluirData->trigger();
    EXPECT_EQ(form->cdsData.recordCount(), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TreinamentoData")), 0);
    EXPECT_EQ(form->lblTotalDias->text(), QStringLiteral("Total de Dias: 0"));
}

TEST_F(DatasTreinamento, NovaDataDeTreinamentoNovoSalvaOTreinamentoAntes)
{
    abre();
    MensagemScript script;
    form->actNovo->trigger();
    kvtest::digita(form->edtTitulo, QStringLiteral("Primeiro"));
    // A date row needs the key of its training, and this training is still an unsaved insert. The
    // action therefore saves it first, and the new date carries the key just generated.
    form->actNovaData->trigger();
    const int t = form->TreinamentoIDAtual();
    ASSERT_GT(t, 0);
    EXPECT_EQ(form->cdsData.state(), platform::db::DataSet::State::Insert);
    EXPECT_EQ(form->cdsData.value(QStringLiteral("TreinamentoID")).toInt(), t);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from Treinamento where TreinamentoID = :t"), {{"t", t}}), 1);
}

TEST_F(DatasTreinamento, GeradorPeloDialogo)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Liderança"));
    // 14:00 differs from the generator's default start of 07:00, which makes this row recognisable
    // after the second run.
    criaData(t, QDate(2026, 3, 18), QTime(14, 0), QTime(16, 0));
    abre();
    detalhes(t);
    MensagemScript script;

    // Saturday and Sunday with the weekdays ticked: nothing, and still the success message.
    quandoAbrir<TfrmConfigTreinamento>([&](TfrmConfigTreinamento* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Configuração de Treinamento"));
        EXPECT_FALSE(d->chkDomingo->isChecked());
        EXPECT_FALSE(d->chkSabado->isChecked());
        for (QCheckBox* c : {d->chkSegunda, d->chkTerca, d->chkQuarta, d->chkQuinta, d->chkSexta})
            EXPECT_TRUE(c->isChecked());
        // The default range runs from the pinned day to 30 days later: 10 March plus 30 is 9
        // April.
        EXPECT_EQ(d->dtpInicio->date(), QDate(2026, 3, 10));
        EXPECT_EQ(d->dtpTermino->date(), QDate(2026, 4, 9));
        EXPECT_EQ(d->txtHoraInicio->text(), QStringLiteral("07:00"));
        EXPECT_EQ(d->txtHoraTermino->text(), QStringLiteral("12:00"));
        EXPECT_EQ(d->txtIntervalo->text(), QStringLiteral("00:30"));
        // Neither change crosses the other box (15 March is after the default start, 14 March is
        // before the new end), so the coupling of the two dates moves nothing here.
        d->dtpTermino->setDate(QDate(2026, 3, 15));
        d->dtpInicio->setDate(QDate(2026, 3, 14));
        QTest::mouseClick(d->btnSalvar, Qt::LeftButton);
    });
    form->actConfigurarTreinamentos->trigger();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Configuração Realizada com Sucesso"));
    EXPECT_EQ(form->cdsData.recordCount(), 1);

    // A week: four new days, the Wednesday keeps its own times; the grid shows them at once.
    quandoAbrir<TfrmConfigTreinamento>([&](TfrmConfigTreinamento* d) {
        d->dtpTermino->setDate(QDate(2026, 3, 22));
        d->dtpInicio->setDate(QDate(2026, 3, 16));
        QTest::mouseClick(d->btnSalvar, Qt::LeftButton);
    });
    form->actConfigurarTreinamentos->trigger();
    EXPECT_EQ(form->cdsData.recordCount(), 5);
    // The rows come in date order, 16 to 20 March, so the third value is Wednesday the 18th. The
    // weekend of the 21st and 22nd adds nothing, as its boxes are not ticked.
    EXPECT_EQ(coluna(form->cdsData, "Inicio"), QStringList({"07:00", "07:00", "14:00", "07:00", "07:00"}));
    EXPECT_EQ(form->lblTotalDias->text(), QStringLiteral("Total de Dias: 5"));
}

TEST_F(DatasTreinamento, DatasEHorariosDoGeradorFicamEmOrdem)
{
    const int t = criaTreinamento(empresa, QStringLiteral("Liderança"));
    MensagemScript script;
    TfrmConfigTreinamento d(nullptr, t);
    d.show();
    // The box changed last wins and drags the other to its own value. The default end of 9 April
    // lies before 1 May and moves up to it; then an end of 20 April pulls the start back.
    d.dtpInicio->setDate(QDate(2026, 5, 1));
    EXPECT_EQ(d.dtpTermino->date(), QDate(2026, 5, 1));
    d.dtpTermino->setDate(QDate(2026, 4, 20));
    EXPECT_EQ(d.dtpInicio->date(), QDate(2026, 4, 20));

    // The times follow the same rule: a start of 13:00 passes the default end of 12:00 and lifts
    // it, and an end of 09:00 then lowers the start.
    kvtest::digita(d.txtHoraInicio, QStringLiteral("1300"));
    EXPECT_EQ(d.txtHoraTermino->text(), QStringLiteral("13:00"));
    kvtest::digita(d.txtHoraTermino, QStringLiteral("0900"));
    EXPECT_EQ(d.txtHoraInicio->text(), QStringLiteral("09:00"));
    // A time typed only in part changes nothing.
    kvtest::digita(d.txtHoraInicio, QStringLiteral("1"));
    EXPECT_EQ(d.txtHoraTermino->text(), QStringLiteral("09:00"));
    // The incomplete start is left in its box on purpose: saving must refuse it, keep the dialog
    // open and write no date.
    QTest::mouseClick(d.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar um horário válido no formato hh:mm."));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TreinamentoData")), 0);
}

} // namespace
