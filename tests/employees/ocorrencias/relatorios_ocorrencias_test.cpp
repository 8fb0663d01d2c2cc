// The occurrence reports read in the PDF they render: each grouping with the period on,
// off and of one day, the validation choices, the order, a ticked type whose occurrences
// fall outside the period, the user column, the twin company never; the indicators and
// their spreadsheet; and the options form as a user meets it (lists, team and branch,
// the period box, the grouping's controls, the refusals).
#include "RelatoriosOcorrencias.h"

#include "core/uExportarGridParaExcel.h"
#include "employees/ocorrencias/RelatoriosOcorrencias.h"
#include "employees/ocorrencias/ufrmRelatorioOcorrencias.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "support/PdfText.h"
#include "support/Planilha.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using ocorrencias::Agrupamento;
using ocorrencias::Exibir;
using platform::ui::MensagemScript;

namespace {

// Exports the report to a PDF, reads the pages back and joins them with a space. simplified() then
// turns each run of blanks and line breaks into one space, so an expected text can span
// neighbouring cells and lines, as in "Vale 15/02/2026 Marta". The temporary directory is deleted
// on return, so the text has to be read before that.
QString textoPdf(const platform::report::Report& r)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    platform::report::exportPdf(r, path);
    return kvtest::pdfPages(path).join(QLatin1Char(' ')).simplified();
}

// Two routes to the same data: titulos looks at what Carrega returns, in its order, while
// relatorio carries those rows through to the text of the rendered PDF. A failure in the second
// alone therefore points at the printing, not at the selection.
class RelatoriosOcorrencias : public kvtest::RelatoriosOcorrenciasTest {
protected:
    // Builds a filter with everything ticked and by default the period from 1 February to 31 March
    // 2026. An invalid start date is what turns the period off, so filtro({}, {}) means "no
    // period".
    ocorrencias::Filtro filtro(QDate de = QDate(2026, 2, 1), QDate ate = QDate(2026, 3, 31))
    {
        ocorrencias::Filtro f;
        f.De = de;
        f.Ate = ate;
        f.SemPeriodo = !de.isValid();
        // The twin company's type, and below it the twin's person, are ticked on purpose. Were
        // they left out, their absence from a report would prove only that the ticks work, not
        // that the company is respected.
        f.Tipos = {tipoSaude, tipoFinanceiro, tipoTransporte, tipoViagem, tipoGemea};
        f.Colaboradores = {pessoas.ana, pessoas.bruno, pessoasGemea.ana};
        return f;
    }
    // Loads and prints in one step, with an empty QImage, so the text checks depend on no picture.
    QString relatorio(Agrupamento a, const ocorrencias::Filtro& f)
    {
        return textoPdf(*ocorrencias::Relatorio(a, ocorrencias::Carrega(db(), empresa, f), QImage()));
    }
    // Keeps the order of Carrega, since the expected lists check the sorting as well as the
    // selection.
    QStringList titulos(const ocorrencias::Filtro& f)
    {
        QStringList out;
        for (const auto& o : ocorrencias::Carrega(db(), empresa, f))
            out << o.Texto;
        return out;
    }
};

} // namespace

TEST_F(RelatoriosOcorrencias, ThePeriodTheValidationAndTheTicksChooseTheOccurrences)
{
    const struct {
        const char* caso;
        QDate de, ate;
        Exibir exibir;
        QStringList esperadas;   // by date, then name
    } casos[] = {
        {"period", QDate(2026, 2, 1), QDate(2026, 3, 31), Exibir::Todas, {"Vale", "Atestado", "Atraso"}},
        {"no period", {}, {}, Exibir::Todas, {"Ônibus", "Sem aviso", "Vale", "Atestado", "Atraso"}},
        {"one day", QDate(2026, 3, 2), QDate(2026, 3, 2), Exibir::Todas, {"Atestado", "Atraso"}},
        {"validated only", {}, {}, Exibir::Validadas, {"Atestado"}},
        {"not validated only", QDate(2026, 2, 1), QDate(2026, 3, 31), Exibir::NaoValidadas, {"Vale", "Atraso"}},
    };
    for (const auto& c : casos) {
        // Names the case in a failure message; without it the shared expectation below would not
        // tell which row of the table broke.
        SCOPED_TRACE(c.caso);
        auto f = filtro(c.de, c.ate);
        f.Validacao = c.exibir;
        EXPECT_EQ(titulos(f), c.esperadas);
    }
    // Newest first when asked; only the ticked types and people; none ticked gives none.
    auto f = filtro();
    // Descending turns the dates round but not the names within a day: 2 March comes first and
    // still reads "Atestado" (Ana) before "Atraso" (Bruno). A plain reversal of the list would
    // give "Atraso", "Atestado", "Vale".
    f.Decrescente = true;
    EXPECT_EQ(titulos(f), (QStringList{"Atestado", "Atraso", "Vale"}));
    // The filter is narrowed step by step and stays descending. "Atestado" drops out because its
    // type is "Saúde", which leaves "Atraso" of 2 March before "Vale" of 15 February.
    f.Tipos = {tipoFinanceiro};
    EXPECT_EQ(titulos(f), (QStringList{"Atraso", "Vale"}));
    f.Colaboradores = {pessoas.bruno};
    EXPECT_EQ(titulos(f), QStringList{QStringLiteral("Atraso")});
    // An empty list of types means that nothing was chosen, not that the filter is off; the same
    // holds for the people below.
    f.Tipos.clear();
    EXPECT_TRUE(titulos(f).isEmpty());
    // Starts again from a full filter, so that the missing people are the sole reason for the
    // empty result.
    f = filtro();
    f.Colaboradores.clear();
    EXPECT_TRUE(titulos(f).isEmpty());
}

TEST_F(RelatoriosOcorrencias, EachGroupingPrintsWhatThePeriodChooses)
{
    // Holds the titles outside the period too, because the loop below checks what must be absent
    // as well as what must be printed.
    const QStringList todas{"Ônibus", "Sem aviso", "Vale", "Atestado", "Atraso"};
    const struct {
        const char* caso;
        QDate de, ate;
        QStringList impressas;
    } periodos[] = {
        {"period", QDate(2026, 2, 1), QDate(2026, 3, 31), {"Vale", "Atestado", "Atraso"}},
        {"no period", {}, {}, todas},
        {"one day", QDate(2026, 3, 2), QDate(2026, 3, 2), {"Atestado", "Atraso"}},
    };
    // Three groupings by three periods make nine reports. What is printed must depend on the
    // period alone, whichever grouping lays it out.
    for (const Agrupamento a : {Agrupamento::Colaborador, Agrupamento::Tipo, Agrupamento::Data})
        for (const auto& p : periodos) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(a)).arg(QString::fromUtf8(p.caso)).toStdString());
            const QString texto = relatorio(a, filtro(p.de, p.ate));
            // Comparing the two answers checks presence and absence at once: "Ônibus" has to be in
            // the text with no period, and has to be missing from it with the period on.
            for (const QString& o : todas)
                EXPECT_EQ(texto.contains(o), p.impressas.contains(o)) << o.toStdString() << "\n" << texto.toStdString();
            // The filter ticks the twin's type and person, so the company condition is what keeps
            // this text out.
            EXPECT_FALSE(texto.contains(QStringLiteral("Gêmea")));
        }
}

TEST_F(RelatoriosOcorrencias, ByEmployeeEachPersonWithHisOccurrencesAndTheResponsibleUser)
{
    // The expected pieces run across neighbouring cells, so they check the order of the columns
    // and which user stands beside which occurrence, not just that the words are somewhere on the
    // page.
    const QString texto = relatorio(Agrupamento::Colaborador, filtro());
    for (const char* esperado :
         {"Relatório de Ocorrências", "Ana Contratada Validado? Aviso por E-mail? Tipo Ocorrência Data Usuário Resp.",
          "Financeiro Vale 15/02/2026 Marta", "Saúde Atestado 02/03/2026 Aninha", "Bruno Recontratado",
          "Financeiro Atraso 02/03/2026 Aninha Obs: Chegou 40 minutos depois", "Página: 1 / 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Within a person the earlier date comes first, 15 February before 2 March. indexOf gives -1
    // for a missing text, which would pass as "smaller"; the presence checks above rule that out.
    EXPECT_LT(texto.indexOf(QStringLiteral("Vale")), texto.indexOf(QStringLiteral("Atestado")));
    EXPECT_LT(texto.indexOf(QStringLiteral("Ana Contratada")), texto.indexOf(QStringLiteral("Bruno Recontratado")));
    // The last text would appear if a second "Obs" label followed Bruno's remark directly. The
    // others are the twin's data and the occurrences outside the period.
    for (const char* ausente : {"Gêmea", "Sem aviso", "Ônibus", "Obs: Chegou 40 minutos depois Obs"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ausente))) << ausente;
    // One "Obs:" only: the occurrences without a remark print none.
    EXPECT_EQ(texto.count(QStringLiteral("Obs:")), 1);
}

TEST_F(RelatoriosOcorrencias, ByTypeATypeWithoutOccurrencesInThePeriodIsLeftOut)
{
    // Here the type is the heading and the person becomes a column, the reverse of the report by
    // employee; the expected header line shows the swap.
    const QString texto = relatorio(Agrupamento::Tipo, filtro());
    for (const char* esperado : {"Financeiro Validado? Aviso por E-mail? Colaborador Ocorrência Data Usuário Resp.",
                                 "Ana Contratada Vale 15/02/2026", "Bruno Recontratado Atraso 02/03/2026 Aninha",
                                 "Saúde Validado?", "Ana Contratada Atestado 02/03/2026 Aninha"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The types follow the alphabet, not the dates or the order of the ticks: filtro lists
    // tipoSaude before tipoFinanceiro.
    EXPECT_LT(texto.indexOf(QStringLiteral("Financeiro")), texto.indexOf(QStringLiteral("Saúde")));
    // "Transporte" is ticked, but its only occurrence is of June 2025.
    EXPECT_FALSE(texto.contains(QStringLiteral("Transporte")));
    // The colleague's person has no nickname: this report leaves his column empty.
    EXPECT_FALSE(texto.contains(QStringLiteral("Marta")));
    // The counterpart of the check on "Transporte" above: with the same ticks and no period the
    // type is printed, so its absence there comes from the dates.
    EXPECT_TRUE(relatorio(Agrupamento::Tipo, filtro({}, {})).contains(QStringLiteral("Transporte")));
}

TEST_F(RelatoriosOcorrencias, ByDateEachDayListsExactlyItsOccurrences)
{
    // Newest first puts Monday 2 March ahead of Sunday 15 February. The slicing below relies on
    // that order.
    auto f = filtro();
    f.Decrescente = true;
    const QString texto = relatorio(Agrupamento::Data, f);
    const QString segunda = QStringLiteral("Segunda-Feira, 02 de Março de 2026");
    const QString domingo = QStringLiteral("Domingo, 15 de Fevereiro de 2026");
    // These two are assertions that stop the test, because the positions of both headings are used
    // to cut the text; a missing heading would give -1 and a meaningless slice.
    ASSERT_TRUE(texto.contains(segunda)) << texto.toStdString();
    ASSERT_TRUE(texto.contains(domingo));
    EXPECT_LT(texto.indexOf(segunda), texto.indexOf(domingo));
    // Cuts out the section of 2 March, from its heading up to the next one, so that an occurrence
    // printed under the wrong day is noticed. A search in the whole text would miss that.
    const QString dia2 = texto.mid(texto.indexOf(segunda), texto.indexOf(domingo) - texto.indexOf(segunda));
    // The day is in the heading, so this grouping has no "Data" column among its titles.
    EXPECT_TRUE(dia2.contains(QStringLiteral("Validado? Aviso por E-mail? Colaborador Ocorrência Usuário Resp. Tipo Ocorrencia")));
    EXPECT_TRUE(dia2.contains(QStringLiteral("Ana Contratada Atestado Aninha Saúde")));
    EXPECT_TRUE(dia2.contains(QStringLiteral("Bruno Recontratado Atraso Aninha Financeiro")));
    EXPECT_FALSE(dia2.contains(QStringLiteral("Vale")));
    // "Vale" stands right beside "Financeiro" because the user column between them is empty for
    // this occurrence. On 2 March the same place holds "Aninha".
    EXPECT_TRUE(texto.mid(texto.indexOf(domingo)).contains(QStringLiteral("Ana Contratada Vale Financeiro")));
}

TEST_F(RelatoriosOcorrencias, TheIndicatorsCountEveryPersonsOccurrencesPerMonthAndType)
{
    auto f = filtro({}, {});
    f.Tipos = {tipoSaude, tipoFinanceiro};
    f.Colaboradores.clear();   // the people play no part
    QStringList linhas;
    // One text per indicator, as month/year, type and count. The expected order is by year, then
    // month, then type: 12/2025 comes before 2/2026, which sorting by month first would turn
    // round.
    for (const auto& i : ocorrencias::CarregaIndicadores(db(), empresa, f))
        linhas << QStringLiteral("%1/%2 %3 %4").arg(i.Mes).arg(i.Ano).arg(i.Tipo).arg(i.Qtd);
    // Carla is dismissed and still counts; the twin's "Saúde" does not.
    EXPECT_EQ(linhas, (QStringList{"12/2025 Saúde 1", "2/2026 Financeiro 1", "3/2026 Financeiro 1", "3/2026 Saúde 2"}));
    // The number in brackets after the month is the total of its types: March has 1 "Financeiro"
    // and 2 "Saúde", hence (3).
    const QString texto = textoPdf(*ocorrencias::RelatorioIndicadores(ocorrencias::CarregaIndicadores(db(), empresa, f), QImage()));
    for (const char* esperado : {"Relatório de Ocorrências", "Dezembro de 2025 - (1) Saúde - 1", "Fevereiro de 2026 - (1) Financeiro - 1",
                                 "Março de 2026 - (3) Financeiro - 1 Saúde - 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // filtro({}, {}) left SemPeriodo on, so it is turned off as the dates are set. Start and end
    // are the same day and one indicator is still found, which shows that both ends belong to the
    // period.
    f.SemPeriodo = false;
    f.De = QDate(2026, 3, 5);
    f.Ate = QDate(2026, 3, 5);
    EXPECT_EQ(ocorrencias::CarregaIndicadores(db(), empresa, f).size(), 1u);
}

TEST_F(RelatoriosOcorrencias, LongTypesAndNamesPrintWholeAndUndatedOccurrencesHaveTheirOwnDay)
{
    // Two types and two names that differ only at their ends: cut, their rows would read alike.
    const QString tipo = QStringLiteral("Advertência por escrito por atrasos reiterados na chegada ao posto de trabalho no turno da");
    // Both people get this long name with "Filha" or "Neta" at the end, as both types get "noite"
    // or "manhã". The part that tells them apart is the first to go if a cell is cut.
    const QString nome = QStringLiteral("Ana Contratada Wilhelmina Maria da Conceição Guimarães Albuquerque de Bragança Segunda");
    db().execute(QStringLiteral("update ColaboradorOcorrenciaTipo set Tipo = :t where ColaboradorOcorrenciaTipoID = :id"),
                 {{"t", tipo + QStringLiteral(" noite")}, {"id", tipoSaude}});
    db().execute(QStringLiteral("update ColaboradorOcorrenciaTipo set Tipo = :t where ColaboradorOcorrenciaTipoID = :id"),
                 {{"t", tipo + QStringLiteral(" manhã")}, {"id", tipoFinanceiro}});
    db().execute(QStringLiteral("update Colaborador set Nome = :n where ColaboradorID = :c"), {{"n", nome + QStringLiteral(" Filha")}, {"c", pessoas.ana}});
    db().execute(QStringLiteral("update Colaborador set Nome = :n where ColaboradorID = :c"), {{"n", nome + QStringLiteral(" Neta")}, {"c", pessoas.bruno}});
    // Takes the date away from "Ônibus", leaving one undated occurrence for the report by date.
    data(ocOnibus, {});
    // Loaded once with no period, so the undated occurrence is among the rows, and all three
    // groupings lay out the same data.
    const auto linhas = ocorrencias::Carrega(db(), empresa, filtro({}, {}));
    for (const Agrupamento a : {Agrupamento::Colaborador, Agrupamento::Tipo, Agrupamento::Data}) {
        SCOPED_TRACE(int(a));
        // Works on the generated document instead of the PDF text, because the laid-out texts
        // carry the flag that says whether each was cut.
        const platform::report::Document doc = ocorrencias::Relatorio(a, linhas, QImage())->generate();
        // Only the responsible user may be cut; types and names wrap whole.
        for (const platform::report::LaidOutText& t : doc.laidOutTexts())
            EXPECT_FALSE(t.cut && !t.text.startsWith(QStringLiteral("Aninha")) && !t.text.startsWith(QStringLiteral("Marta")))
                << t.text.toStdString();
        EXPECT_TRUE(platform::report::layoutFaults(doc).isEmpty()) << platform::report::layoutFaults(doc).join('\n').toStdString();
    }
    const QString porData = relatorio(Agrupamento::Data, filtro({}, {}));
    const qsizetype semData = porData.indexOf(QStringLiteral("Sem data"));
    // Stops the test if the heading is missing, since semData is where the checks below start
    // reading.
    ASSERT_GE(semData, 0) << porData.toStdString();
    EXPECT_TRUE(porData.mid(semData).contains(QStringLiteral("Ônibus"))) << "the undated occurrence, last";
    // The slice runs to the end of the report. "Atestado" has a date, so finding it here would
    // mean that the undated section is not the last one.
    EXPECT_FALSE(porData.mid(semData).contains(QStringLiteral("Atestado")));
    // A dated heading reads like "Segunda-Feira, 02 de Março de 2026". Filled in with no date it
    // would shrink to ", de de", so this catches an undated row that went through the same format.
    EXPECT_FALSE(porData.contains(QStringLiteral(", de de"))) << porData.toStdString();
    // The indicators keep each type's count after its whole name.
    auto f = filtro({}, {});
    // "noite" is the renamed "Saúde", with 2 in March 2026, and "manhã" the renamed "Financeiro",
    // with 1 in February and 1 in March. Each count has to follow the end of the long name, so a
    // cut name would fail too.
    const QString indicadores = textoPdf(*ocorrencias::RelatorioIndicadores(ocorrencias::CarregaIndicadores(db(), empresa, f), QImage()));
    EXPECT_TRUE(indicadores.contains(QStringLiteral("turno da noite - 2"))) << indicadores.toStdString();
    EXPECT_TRUE(indicadores.contains(QStringLiteral("turno da manhã - 1"))) << indicadores.toStdString();
}

// Adds the options form to the same database content, so the expected texts can be compared with
// those of the tests above. The tests work through clicks and read back the grids, the messages
// and the preview.
class OpcoesOcorrencias : public RelatoriosOcorrencias {
protected:
    void abre()
    {
        form = std::make_unique<TfrmRelatorioOcorrencias>();
        form->resize(960, 660);
        form->show();
        // The mouse clicks need a window that is really shown, with its grids laid out. A failed
        // ASSERT leaves just this helper, and it compiles here because the helper returns void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Writes each row as its tick and its name, such as "[x] Bruno Recontratado", so one
    // comparison covers the content, the order and the ticks.
    QStringList lista(platform::ui::Grid* g)
    {
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << (g->model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] "))
                    + g->model()->index(r, 1).data().toString();
        return out;
    }
    // Clicks on the name in column 1, not on the box in column 0, so the tests also show that a
    // click on the name toggles the tick. visualRect gives viewport coordinates, which is why the
    // event goes to the viewport.
    void clica(platform::ui::Grid* g, int linha)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 1)).center());
    }
    // Finds the preview among the form's children; null means that none was opened. findChild
    // returns a single match, so an old preview has to be deleted before a new one is looked for.
    platform::report::PreviewWindow* previa() { return form->findChild<platform::report::PreviewWindow*>(); }

    // Null until abre runs. The test owns the form, and as a member of the derived class it is
    // destroyed before the base fixture's members.
    std::unique_ptr<TfrmRelatorioOcorrencias> form;
};

TEST_F(OpcoesOcorrencias, TheListsTheDatesAndTheControlsOfEachGrouping)
{
    // Created before the form so that a message shown while it opens is recorded too; the last
    // line of the test expects none.
    MensagemScript script;
    abre();
    EXPECT_EQ(form->dtpDe->date(), QDate(2026, 3, 10));
    // The end starts 30 days after the beginning: 21 days to 31 March and 9 more.
    EXPECT_EQ(form->dtpAte->date(), QDate(2026, 4, 9));
    // Types used by the company's occurrences; hired people who have occurrences.
    EXPECT_EQ(lista(form->grdOcorrencias), (QStringList{"[ ] Financeiro", "[ ] Saúde", "[ ] Transporte", "[ ] Viagem"}));
    EXPECT_EQ(lista(form->grdColaboradores), (QStringList{"[ ] Ana Contratada", "[ ] Bruno Recontratado"}));
    EXPECT_EQ(form->grdColaboradores->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Selecionado"));
    EXPECT_TRUE(form->gbColaboradores->isVisible());
    // The spreadsheet belongs to the indicators alone; its button shows up once that grouping is
    // chosen, while the people and the validation choices go away.
    EXPECT_FALSE(form->btnExcel->isVisible());
    form->rbIndicadores->click();
    EXPECT_FALSE(form->gbColaboradores->isVisible());
    EXPECT_FALSE(form->rdgExibir->isVisible());
    EXPECT_FALSE(form->rdgOrdem->isVisible());
    EXPECT_TRUE(form->btnExcel->isVisible());
    form->rbData->click();
    EXPECT_TRUE(form->rdgOrdem->isVisible());

    // Without a period the form shrinks by the period box and grows back.
    const int altura = form->height();
    // Both heights are taken while the box is still visible, because they are the reference for
    // the shrunken form and for the restored one.
    const int caixa = form->gbPeriodo->height();
    form->cbData->click();
    EXPECT_FALSE(form->gbPeriodo->isVisible());
    EXPECT_EQ(form->height(), altura - caixa);
    form->cbData->click();
    EXPECT_TRUE(form->gbPeriodo->isVisible());
    EXPECT_EQ(form->height(), altura);

    // The pickers keep start <= end.
    form->dtpDe->setDate(QDate(2026, 5, 1));
    // Moving the start past the end, 9 April, carries the end along to 1 May. The next step is the
    // mirror image: an end of 1 April pulls the start back to the same day.
    EXPECT_EQ(form->dtpAte->date(), QDate(2026, 5, 1));
    form->dtpAte->setDate(QDate(2026, 4, 1));
    EXPECT_EQ(form->dtpDe->date(), QDate(2026, 4, 1));
    EXPECT_TRUE(script.vazio());
}

TEST_F(OpcoesOcorrencias, TicksTeamAndBranch)
{
    abre();
    clica(form->grdColaboradores, 1);
    EXPECT_EQ(lista(form->grdColaboradores), (QStringList{"[ ] Ana Contratada", "[x] Bruno Recontratado"}));
    clica(form->grdColaboradores, 1);
    EXPECT_EQ(lista(form->grdColaboradores), (QStringList{"[ ] Ana Contratada", "[ ] Bruno Recontratado"}));
    // Ticks everyone in one go, which gives the branch and team steps below some ticks to keep or
    // to lose.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnSelecionarTodosC")), Qt::LeftButton);
    EXPECT_EQ(lista(form->grdColaboradores), (QStringList{"[x] Ana Contratada", "[x] Bruno Recontratado"}));
    // A branch filters the loaded people and keeps the ticks.
    form->cmbFIlial->setCurrentIndex(form->cmbFIlial->findText(QStringLiteral("Kavelta Sul")));
    EXPECT_EQ(lista(form->grdColaboradores), QStringList{QStringLiteral("[x] Bruno Recontratado")});
    // Back to the first entry, so that the branch filter does not mix with the team chosen next.
    form->cmbFIlial->setCurrentIndex(0);
    // A team reloads its members: the ticks are lost.
    form->cmbEquipe->setCurrentIndex(form->cmbEquipe->findText(QStringLiteral("Vendas")));
    EXPECT_EQ(lista(form->grdColaboradores), QStringList{QStringLiteral("[ ] Bruno Recontratado")});
    // Returning to the first entry loads everyone again: Ana had been ticked and now comes back
    // without her tick.
    form->cmbEquipe->setCurrentIndex(0);
    EXPECT_EQ(lista(form->grdColaboradores), (QStringList{"[ ] Ana Contratada", "[ ] Bruno Recontratado"}));
}

TEST_F(OpcoesOcorrencias, GeneratingRefusesMissingTicksAndPrintsTheChosenGrouping)
{
    MensagemScript script;
    abre();
    // Turns the period off. The form opens on 10 March to 9 April, which would exclude Ana's
    // "Vale" of 15 February expected at the end.
    form->cbData->click();
    // Nothing is ticked in either list, and the message is about the types: they are checked
    // before the people.
    QTest::mouseClick(form->btnGerar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar ao menos um Tipo de Ocorrência."));
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
    clica(form->grdOcorrencias, 0);   // Financeiro
    QTest::mouseClick(form->btnGerar, Qt::LeftButton);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar ao menos um Colaborador."));
    EXPECT_FALSE(previa());

    // Indicators need no person.
    form->rbIndicadores->click();
    QTest::mouseClick(form->btnGerar, Qt::LeftButton);
    // Stops the test when there is no preview, because the next line reads its document.
    ASSERT_TRUE(previa());
    EXPECT_TRUE(previa()->document().pageText(0).contains(QStringLiteral("Financeiro - 1")));
    // Removes this preview so that the later checks of previa() can find only one opened after
    // this point.
    delete previa();

    form->rbTipo->click();
    clica(form->grdColaboradores, 0);   // Ana
    form->rbExibirValidadas->click();
    // Forgets the earlier messages, so the one read below has to come from this click.
    script.limpa();
    QTest::mouseClick(form->btnGerar, Qt::LeftButton);
    // Ana's "Financeiro" is not validated: nothing to print.
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Não há nenhum registro de Ocorrencia nas Configurações selecionadas."));
    EXPECT_FALSE(previa());
    form->findChild<QRadioButton*>(QStringLiteral("rbExibirTodas"))->click();
    QTest::mouseClick(form->btnGerar, Qt::LeftButton);
    ASSERT_TRUE(previa());
    const QString texto = previa()->document().pageText(0).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Ana Contratada Vale 15/02/2026"))) << texto.toStdString();
    // Bruno's "Atraso" is "Financeiro" as well, so his missing tick is what keeps him out.
    EXPECT_FALSE(texto.contains(QStringLiteral("Bruno")));
}

TEST_F(OpcoesOcorrencias, TheIndicatorsSpreadsheetHoldsNumbers)
{
    MensagemScript script;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("indicadores"));
    // Replaces the file dialog, which would otherwise wait for a user. The function holds a
    // reference to the local arquivo, so it is withdrawn below before that variable goes out of
    // scope.
    DefineEscolhaArquivoExcel([&](QWidget*) { return arquivo; });
    abre();
    form->rbIndicadores->click();
    form->cbData->click();
    QTest::mouseClick(form->btnExcel, Qt::LeftButton);
    // The export asks for a type just as printing does. No person is ticked in this test and that
    // does not stop it.
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário selecionar ao menos um Tipo de Ocorrência."));
    clica(form->grdOcorrencias, 1);   // Saúde
    QTest::mouseClick(form->btnExcel, Qt::LeftButton);
    DefineEscolhaArquivoExcel({});
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Arquivo gerado com sucesso."));
    EXPECT_FALSE(previa());
    // The chosen name had no extension; the export adds ".xlsx".
    const auto c = kvtest::celulasXlsx(arquivo + QStringLiteral(".xlsx"));
    EXPECT_EQ(c.value("A1").valor, QStringLiteral("Qtd"));
    EXPECT_EQ(c.value("B1").valor, QStringLiteral("Tipo"));
    EXPECT_EQ(c.value("C1").valor, QStringLiteral("Mes"));
    EXPECT_EQ(c.value("D1").valor, QStringLiteral("Ano"));
    // December 2025 (Bruno), then March 2026 (Ana and the dismissed Carla).
    EXPECT_EQ(c.value("A2").valor, QStringLiteral("1"));
    // Text that looks like a number would pass the comparison of values, so the type of the cell
    // is checked separately.
    EXPECT_TRUE(c.value("A2").numero);
    EXPECT_EQ(c.value("C2").valor, QStringLiteral("12"));
    EXPECT_TRUE(c.value("D2").numero);
    EXPECT_EQ(c.value("A3").valor, QStringLiteral("2"));
    EXPECT_EQ(c.value("B3").valor, QStringLiteral("Saúde"));
    // Row 1 holds the titles and rows 2 and 3 the two months with "Saúde", so a fourth row would
    // mean a stray type or month.
    EXPECT_FALSE(c.contains("A4"));
}
