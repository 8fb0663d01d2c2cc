// The occurrence summary as a user meets it: one integer column per type of the company,
// hired people only (the dismissed never), "Todas" and each branch and team, the period,
// a company without types, the name search by prefix, a numeric title sort and the
// spreadsheet holding numbers.
#include "RelatoriosOcorrencias.h"

#include "core/uExportarGridParaExcel.h"
#include "employees/ocorrencias/ResumoOcorrencias.h"
#include "employees/ocorrencias/ufrmOcorrenciaResumo.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "support/Planilha.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using platform::ui::MensagemScript;

namespace {

// Opens the summary form on the same fixture as the occurrence reports. The tests compare whole
// rows of the grid; the last two call the counting routine directly, where company and types can
// be combined in ways the form does not offer.
class Resumo : public kvtest::RelatoriosOcorrenciasTest {
protected:
    void abre()
    {
        form = std::make_unique<TfrmOcorrenciaResumo>();
        form->resize(1000, 620);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    QStringList cabecalho()
    {
        QStringList out;
        for (int c = 0; c < form->grdResumo->model()->columnCount(); ++c)
            out << form->grdResumo->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // Joins the cells of each row with a bar: "Ana Contratada|1|1|1|0" is the name followed by the
    // counts in the order of the titles given by cabecalho.
    QStringList linhas()
    {
        QStringList out;
        const auto* m = form->grdResumo->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList celulas;
            for (int c = 0; c < m->columnCount(); ++c)
                celulas << m->index(r, c).data().toString();
            out << celulas.join(QLatin1Char('|'));
        }
        return out;
    }
    // Chooses an entry by its text and clicks the refresh button, so the rows compared afterwards
    // belong to the new choice. The check on the index matters because findText gives -1 for an
    // unknown text, and setting -1 would leave the box without a choice.
    void escolhe(QComboBox* combo, const QString& texto)
    {
        const int i = combo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->setCurrentIndex(i);
        QTest::mouseClick(form->btnAtualizar, Qt::LeftButton);
    }

    std::unique_ptr<TfrmOcorrenciaResumo> form;
};

} // namespace

TEST_F(Resumo, OneColumnPerTypeAndOneRowPerHiredPersonWithOccurrences)
{
    MensagemScript script;
    abre();
    // The period opens on the last 1000 days, here from 14 June 2023 to 10 March 2026, wide enough
    // for the dated occurrences of the fixture.
    EXPECT_EQ(form->dtpInicio->date(), QDate(2026, 3, 10).addDays(-1000));
    EXPECT_EQ(form->dtpTermino->date(), QDate(2026, 3, 10));
    EXPECT_EQ(cabecalho(), (QStringList{"Nome", "Financeiro", "Saúde", "Transporte", "Viagem"}));
    // The grid measures its columns once the rows are in: names and type titles not cut.
    QApplication::processEvents();
    const QFontMetrics letras(form->grdResumo->font());
    EXPECT_GE(form->grdResumo->columnWidth(0), letras.horizontalAdvance(QStringLiteral("Bruno Recontratado")));
    // Starts at 1 because column 0 was measured against a name just above. The counts are narrow,
    // so for the other columns the title sets the width.
    for (int c = 1; c < form->grdResumo->dataSetModel()->columnCount(); ++c)
        EXPECT_GE(form->grdResumo->columnWidth(c),
                  form->grdResumo->horizontalHeader()->fontMetrics().horizontalAdvance(cabecalho().at(c))) << c;
    // Carla is dismissed: never listed, whatever her occurrences.
    EXPECT_EQ(linhas(), (QStringList{"Ana Contratada|1|1|1|0", "Bruno Recontratado|1|1|0|0"}));
    // After loading, the cursor is on the first record.
    EXPECT_EQ(form->cds.recNo(), 1);

    // Branches: "Todas", the head office (people without a branch too) and each branch.
    QStringList filiais;
    for (int i = 0; i < form->cmbFilial->count(); ++i)
        filiais << form->cmbFilial->itemText(i);
    EXPECT_EQ(filiais, (QStringList{"Todas", "Kavelta Matriz (Matriz)", "Kavelta Sul (Filial)"}));
    escolhe(form->cmbFilial, QStringLiteral("Kavelta Sul (Filial)"));
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("Bruno Recontratado|1|1|0|0")});
    escolhe(form->cmbFilial, QStringLiteral("Kavelta Matriz (Matriz)"));
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("Ana Contratada|1|1|1|0")});
    // Resets the branch before the teams are tried, so that each filter is seen alone.
    escolhe(form->cmbFilial, QStringLiteral("Todas"));
    QStringList equipes;
    for (int i = 0; i < form->cmbEquipe->count(); ++i)
        equipes << form->cmbEquipe->itemText(i);
    EXPECT_EQ(equipes, (QStringList{"Todas", "Vazia", "Vendas"}));
    escolhe(form->cmbEquipe, QStringLiteral("Vendas"));
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("Bruno Recontratado|1|1|0|0")});
    // A team without members gives an empty grid; it must not be taken for "no team chosen".
    escolhe(form->cmbEquipe, QStringLiteral("Vazia"));
    EXPECT_TRUE(linhas().isEmpty());
    escolhe(form->cmbEquipe, QStringLiteral("Todas"));

    // The period: both days included; outside it a person has no row.
    form->dtpInicio->setDate(QDate(2026, 2, 15));
    // Both limits fall on days with occurrences. Ana keeps "Vale" of 15 February and "Atestado" of
    // 2 March but loses "Transporte" of June 2025, giving 1|1|0|0. Bruno keeps "Atraso" of 2 March
    // and loses his "Saúde" of December 2025, giving 1|0|0|0.
    form->dtpTermino->setDate(QDate(2026, 3, 2));
    // F5 refreshes like the button; the new dates are followed by no click on it.
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(linhas(), (QStringList{"Ana Contratada|1|1|0|0", "Bruno Recontratado|1|0|0|0"}));
    // Starting one day later leaves nobody. A person whose counts would all be zero gets no row,
    // unlike the single zeros shown above.
    form->dtpInicio->setDate(QDate(2026, 3, 3));
    form->dtpTermino->setDate(QDate(2026, 3, 10));
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(script.vazio());
}

TEST_F(Resumo, ACompanyWithoutTypesShowsOnlyTheNameColumn)
{
    // Switches the session to a new company with neither types nor people. This comes before abre
    // so that the form loads its columns for that company.
    dm->EmpresaID = int(db().insertReturningId(QStringLiteral("Empresa"), QStringLiteral("EmpresaID"), {{"NomeFantasia", "Nova"}}));
    MensagemScript script;
    abre();
    EXPECT_EQ(cabecalho(), QStringList{QStringLiteral("Nome")});
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(script.vazio());
}

TEST_F(Resumo, TheSearchFindsTheStartOfANameAndTheTitlesSortNumbers)
{
    // Nine more on top of Ana's one make 10, the smallest count that sorts differently as a number
    // and as a text.
    for (int i = 0; i < 9; ++i)
        criaOcorrencia(pessoas.ana, tipoFinanceiro, usuario, QStringLiteral("Vale %1").arg(i), {});
    abre();
    EXPECT_EQ(linhas(), (QStringList{"Ana Contratada|10|1|1|0", "Bruno Recontratado|1|1|0|0"}));
    // The odd capitals show that the search ignores case. It moves the cursor and does not filter,
    // so the current record is what gets checked.
    QTest::keyClicks(form->edtLocalizar, "bRu");
    EXPECT_EQ(form->cds.value(QStringLiteral("Nome")).toString(), QStringLiteral("Bruno Recontratado"));
    // Text inside names only finds nothing: the row stays.
    form->edtLocalizar->clear();
    QTest::keyClicks(form->edtLocalizar, "Contratada");
    EXPECT_EQ(form->cds.value(QStringLiteral("Nome")).toString(), QStringLiteral("Bruno Recontratado"));
    // The button empties the field and also takes the cursor back to the first record, Ana, from
    // Bruno's row.
    QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("btnLimpar")), Qt::LeftButton);
    EXPECT_TRUE(form->edtLocalizar->text().isEmpty());
    EXPECT_EQ(form->cds.recNo(), 1);

    // 1 before 10, as numbers (as texts "10" would come first).
    QHeaderView* titulos = form->grdResumo->horizontalHeader();
    // Clicks the "Financeiro" title at half its height and 20 pixels in from its left edge, clear
    // of the border where a press would start resizing the column. The first click sorts upwards.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(titulos->sectionViewportPosition(1) + 20, titulos->height() / 2));
    EXPECT_EQ(linhas(), (QStringList{"Bruno Recontratado|1|1|0|0", "Ana Contratada|10|1|1|0"}));
    // A second click on the same title turns the order round.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(titulos->sectionViewportPosition(1) + 20, titulos->height() / 2));
    EXPECT_EQ(linhas(), (QStringList{"Ana Contratada|10|1|1|0", "Bruno Recontratado|1|1|0|0"}));
}

TEST_F(Resumo, TheSpreadsheetHoldsTheCountsAsNumbers)
{
    MensagemScript script;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("resumo"));
    // Answers the file dialog with a path in the temporary directory. The function refers to a
    // local variable, so it is withdrawn right after the export.
    DefineEscolhaArquivoExcel([&](QWidget*) { return arquivo; });
    abre();
    QTest::mouseClick(form->btnExportar, Qt::LeftButton);
    DefineEscolhaArquivoExcel({});
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Arquivo gerado com sucesso."));
    const auto c = kvtest::celulasXlsx(arquivo + QStringLiteral(".xlsx"));
    EXPECT_EQ(c.value("A1").valor, QStringLiteral("Nome"));
    EXPECT_EQ(c.value("C1").valor, QStringLiteral("Saúde"));
    EXPECT_EQ(c.value("A2").valor, QStringLiteral("Ana Contratada"));
    EXPECT_TRUE(c.value("B2").numero);
    EXPECT_EQ(c.value("B2").valor, QStringLiteral("1"));
    // Bruno has no "Viagem". His zero has to arrive as a numeric 0, not as an empty cell or a
    // text.
    EXPECT_TRUE(c.value("E3").numero);
    EXPECT_EQ(c.value("E3").valor, QStringLiteral("0"));
}

TEST_F(Resumo, TheCountsOfTheRoutineLeaveTheTwinCompanyOut)
{
    const auto tipos = ocorrencias::TiposResumo(db(), empresa);
    ASSERT_EQ(tipos.size(), 4u);
    // The twin has one person with occurrences and its own types, so the single row shows that the
    // routine follows the company it is given and not the session's.
    const auto linhas = ocorrencias::Resumo(db(), gemea, ocorrencias::TiposResumo(db(), gemea), QDate(2020, 1, 1), QDate(2026, 12, 31), 0, 0);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].ColaboradorID, pessoasGemea.ana);
    // The session company's types count nothing of the twin's people.
    EXPECT_TRUE(ocorrencias::Resumo(db(), gemea, tipos, QDate(2020, 1, 1), QDate(2026, 12, 31), 0, 0).empty());
    // The reverse mix: the session's company and types with the twin's id as the next filter after
    // the dates. No row fits both.
    EXPECT_TRUE(ocorrencias::Resumo(db(), empresa, tipos, QDate(2020, 1, 1), QDate(2026, 12, 31), gemea, 0).empty());
}

TEST_F(Resumo, TheRoutineCountsEveryOccurrenceOfTheChosenTypesOnly)
{
    // Ana: two more "Saúde" in the period and one the day after it; Bruno: a third type.
    for (const QDate& d : {QDate(2026, 1, 10), QDate(2026, 1, 11), QDate(2026, 3, 11)})
        data(criaOcorrencia(pessoas.ana, tipoSaude, usuario, QStringLiteral("Consulta"), {}), d);
    const auto todos = ocorrencias::TiposResumo(db(), empresa);
    // Counts from 1 January 2025 to 10 March 2026 and writes each person as name and counts, in
    // the order of the types passed in. Of the three occurrences added above, 11 March falls one
    // day outside.
    const auto linhasCom = [&](const std::vector<ocorrencias::TipoResumo>& tipos) {
        QStringList out;
        for (const ocorrencias::LinhaResumo& l : ocorrencias::Resumo(db(), empresa, tipos, QDate(2025, 1, 1), QDate(2026, 3, 10), 0, 0)) {
            QStringList c{l.Nome};
            for (int n : l.Qtd)
                c << QString::number(n);
            out << c.join(QLatin1Char('|'));
        }
        return out;
    };
    // Picks the type with the given title out of those loaded, keeping its id. A title that is not
    // there gives an empty list.
    const auto so = [&](const QString& tipo) {
        std::vector<ocorrencias::TipoResumo> t;
        for (const auto& x : todos)
            if (x.Tipo == tipo)
                t.push_back(x);
        return t;
    };
    // The columns follow the list of types: Ana's 3 "Saúde" (one from the fixture and two added)
    // is the second number with all types and the only one when "Saúde" is asked for alone.
    const struct {
        const char* caso;
        std::vector<ocorrencias::TipoResumo> tipos;
        QStringList esperado;
    } casos[] = {
        // Financeiro, Saúde, Transporte, Viagem: each occurrence counted, by name.
        {"todos os tipos", todos, {"Ana Contratada|1|3|1|0", "Bruno Recontratado|1|1|0|0"}},
        {"só Saúde", so(QStringLiteral("Saúde")), {"Ana Contratada|3", "Bruno Recontratado|1"}},
        // A person with occurrences of other types only is not listed.
        {"só Transporte", so(QStringLiteral("Transporte")), {"Ana Contratada|1"}},
        // Only the dismissed Carla has "Viagem".
        {"só Viagem", so(QStringLiteral("Viagem")), {}},
        {"nenhum tipo", {}, {}},
    };
    // The last case passes no type at all and expects no rows, not people with a name and no
    // counts.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(linhasCom(c.tipos), c.esperado);
    }
}
