#include "support/PdfText.h"

#include "platform/report/BandReport.h"
#include "platform/report/Preview.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace platform::report;

namespace {

// People of a few departments, sorted by department.
std::unique_ptr<RowList> people(int perDepartment, const QStringList& departments)
{
    QList<QVariantList> rows;
    int id = 0;
    for (const QString& d : departments)
        for (int i = 0; i < perDepartment; ++i) {
            ++id;
            rows.append({id, QStringLiteral("Pessoa %1").arg(id, 3, 10, QLatin1Char('0')), d, 1000.0 + id});
        }
    return std::make_unique<RowList>(QStringList{QStringLiteral("colaboradorid"), QStringLiteral("nome"),
                                                 QStringLiteral("departamento"), QStringLiteral("salario")},
                                     rows);
}

BandReport peopleReport(RowSource* rows)
{
    BandReport r;
    r.title = QStringLiteral("Colaboradores");
    const double w = r.bodyWidth();
    r.pageHeader = BandReport::logoHeader(QImage(), QStringLiteral("Relatório de Colaboradores"), w,
                                          QStringLiteral("Período de 01/01/2026 à 31/01/2026"));
    r.pageFooter = BandReport::standardFooter(w);
    r.body.source = rows;
    const TextStyle bold(Font(QStringLiteral("Arial"), 10, true));
    r.body.columnHeader = Band(0.6);
    r.body.columnHeader.text({0, 0, 3, 0.6}, QStringLiteral("Código"), bold)
        .text({3, 0, 10, 0.6}, QStringLiteral("Nome do Colaborador"), bold)
        .text({13, 0, 5, 0.6}, QStringLiteral("Salário"), TextStyle(bold.font, Qt::AlignRight | Qt::AlignVCenter));
    Group& g = r.body.groupBy(QStringLiteral("Departamento"));
    g.header = Band(0.7);
    g.header.value({0, 0, w, 0.7}, [](const Context& c) { return QStringLiteral("Departamento: ") + c.text("DEPARTAMENTO"); },
                   bold);
    g.footer = Band(0.6);
    g.footer.value({0, 0, w, 0.6}, [](const Context& c) {
        return QStringLiteral("Total do departamento %1: %2 pessoas").arg(c.text("Departamento")).arg(c.count());
    });
    r.body.detail = Band(0.5);
    r.body.detail.field({0, 0, 3, 0.5}, QStringLiteral("ColaboradorID"))
        .field({3, 0, 10, 0.5}, QStringLiteral("Nome"))
        .field({13, 0, 5, 0.5}, QStringLiteral("Salario"), TextStyle(Font(), Qt::AlignRight | Qt::AlignVCenter));
    r.summary = Band(0.8);
    r.summary.value({0, 0, w, 0.8}, [](const Context& c) {
        return QStringLiteral("Total geral: %1 pessoas").arg(c.count());
    });
    return r;
}

class BandReportTest : public ::testing::Test {
protected:
    QString pdf(const Report& report)
    {
        const QString path = m_dir.filePath(QStringLiteral("r%1.pdf").arg(++m_n));
        exportPdf(report, path);
        return path;
    }
    QTemporaryDir m_dir;
    int m_n = 0;
};

TEST_F(BandReportTest, PagesCarryHeaderRepeatedHeadingsGroupsAndPageCount)
{
    auto rows = people(60, {QStringLiteral("Compras"), QStringLiteral("Vendas")});
    const BandReport r = peopleReport(rows.get());
    const QStringList pages = kvtest::pdfPages(pdf(r));
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Relatório de Colaboradores")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Período de 01/01/2026 à 31/01/2026")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Nome do Colaborador")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Página: %1 / 3").arg(i + 1)));
    }
    // Group break: the first department closes before the second opens.
    const QString all = pages.join(QLatin1Char('\n'));
    const auto footer1 = all.indexOf(QStringLiteral("Total do departamento Compras: 60 pessoas"));
    const auto header2 = all.indexOf(QStringLiteral("Departamento: Vendas"));
    ASSERT_GE(footer1, 0);
    ASSERT_GE(header2, 0);
    EXPECT_LT(footer1, header2);
    EXPECT_LT(all.indexOf(QStringLiteral("Pessoa 060")), footer1);
    EXPECT_GT(all.indexOf(QStringLiteral("Pessoa 061")), header2);
    EXPECT_TRUE(all.contains(QStringLiteral("Total do departamento Vendas: 60 pessoas")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Total geral: 120 pessoas")));
    // Decimals in the Brazilian format.
    EXPECT_TRUE(all.contains(QStringLiteral("1.001,00")));
    // The running group's header comes back at the top of a page that continues it.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Departamento: ")));
}

TEST_F(BandReportTest, LandscapeGroupsStartingOnNewPages)
{
    auto rows = people(3, {QStringLiteral("Compras"), QStringLiteral("Vendas"), QStringLiteral("RH")});
    BandReport r = peopleReport(rows.get());
    r.orientation = Orientation::Landscape;
    r.body.groups[0].newPage = true;
    const Document doc = r.generate();
    EXPECT_EQ(doc.pageWidth(), 29.7);
    const QStringList pages = kvtest::pdfPages(pdf(r));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Departamento: Compras")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Departamento: Vendas")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Departamento: Compras")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Total do departamento RH: 3 pessoas")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Página: 3 / 3")));
}

TEST_F(BandReportTest, EmptySourcePrintsOnePageWithHeaderAndFooterOnly)
{
    RowList none(QStringList{QStringLiteral("Nome")}, {});
    const BandReport r = peopleReport(&none);
    const QStringList pages = kvtest::pdfPages(pdf(r));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Relatório de Colaboradores")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Página: 1 / 1")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Nome do Colaborador")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Total geral: 0 pessoas")));
}

// Master rows (people) with nested sections re-queried per person.
struct Statement {
    std::unique_ptr<RowList> masters;
    BandReport report;
};

Statement statement(int people, int coursesPerPerson, bool showDocuments)
{
    Statement s;
    QList<QVariantMap> list;
    for (int i = 1; i <= people; ++i)
        list.append({{QStringLiteral("ColaboradorID"), i}, {QStringLiteral("Nome"), QStringLiteral("Pessoa %1").arg(i)}});
    s.masters = RowList::fromMaps(list);
    BandReport& r = s.report;
    const double w = r.bodyWidth();
    r.pageFooter = BandReport::standardFooter(w);
    r.body.source = s.masters.get();
    r.body.detail = Band(1.0);
    r.body.detail.field({0, 0, w, 1.0}, QStringLiteral("Nome"), TextStyle(Font(QStringLiteral("Segoe UI"), 14, true)));

    Section& courses = r.body.addChild();
    courses.title = Band(0.7);
    courses.title.text({0, 0, w, 0.7}, QStringLiteral("Cursos e Formação"), TextStyle(Font(QStringLiteral("Tahoma"), 11, true)));
    courses.columnHeader = Band(0.5);
    courses.columnHeader.text({0, 0, 8, 0.5}, QStringLiteral("Curso/Formação"));
    courses.rows = [coursesPerPerson](const Context& master) {
        QList<QVariantList> rows;
        const int id = master.value(QStringLiteral("colaboradorid")).toInt();
        for (int c = 1; c <= coursesPerPerson; ++c)
            rows.append({QStringLiteral("Curso %1.%2").arg(id).arg(c)});
        return std::make_unique<RowList>(QStringList{QStringLiteral("Titulo")}, rows);
    };
    courses.detail = Band(0.5);
    courses.detail.field({0, 0, 8, 0.5}, QStringLiteral("Titulo"));

    Section& documents = r.body.addChild();
    documents.enabled = [showDocuments](const Context&) { return showDocuments; };
    documents.title = Band(0.7);
    documents.title.text({0, 0, w, 0.7}, QStringLiteral("Dados Secundários"));
    documents.rows = [](const Context& master) {
        return RowList::fromMaps({{{QStringLiteral("CPF"), QStringLiteral("000.000.000-%1").arg(master.value("ColaboradorID").toInt(), 2, 10, QLatin1Char('0'))}}});
    };
    documents.detail = Band(0.5);
    documents.detail.field({0, 0, 8, 0.5}, QStringLiteral("CPF"));
    return s;
}

TEST_F(BandReportTest, NestedSectionsFollowTheirMasterRowAndASwitchedOffSectionPrintsNothing)
{
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show);
        Statement s = statement(3, 2, show);
        const QString all = kvtest::pdfPages(pdf(s.report)).join(QLatin1Char('\n'));
        const auto p2 = all.indexOf(QStringLiteral("Pessoa 2"));
        const auto c21 = all.indexOf(QStringLiteral("Curso 2.1"));
        const auto p3 = all.indexOf(QStringLiteral("Pessoa 3"));
        ASSERT_GE(p2, 0);
        EXPECT_LT(p2, c21);
        EXPECT_LT(c21, p3);
        EXPECT_EQ(all.contains(QStringLiteral("Dados Secundários")), show);
        EXPECT_EQ(all.contains(QStringLiteral("000.000.000-02")), show);
        EXPECT_EQ(all.count(QStringLiteral("Cursos e Formação")), 3);
    }
}

TEST_F(BandReportTest, NestedHeadingsRepeatOnTheNextPageWhileTheSectionRuns)
{
    Statement s = statement(1, 70, false);
    const QStringList pages = kvtest::pdfPages(pdf(s.report));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Curso/Formação")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Cursos e Formação")));  // the title prints once
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Curso 1.70")));
}

TEST_F(BandReportTest, PageBreakPerMasterRow)
{
    Statement s = statement(3, 2, true);
    s.report.body.newPagePerRow = true;
    const QStringList pages = kvtest::pdfPages(pdf(s.report));
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Pessoa %1").arg(i + 1)));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Curso %1.2").arg(i + 1)));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Página: %1 / 3").arg(i + 1)));
    }
}

TEST_F(BandReportTest, KeepTogetherMovesAWholeRowToTheNextPage)
{
    // Each person needs about a third of a page; the third one would straddle pages 1 and 2.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Statement s = statement(3, 16, false);
        s.report.body.keepRowTogether = keep;
        const QStringList pages = kvtest::pdfPages(pdf(s.report));
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pages[0].contains(QStringLiteral("Pessoa 3")), !keep);
        EXPECT_TRUE(pages[1].contains(QStringLiteral("Curso 3.16")));
        EXPECT_EQ(pages[1].contains(QStringLiteral("Pessoa 3")), keep);
    }
}

TEST_F(BandReportTest, WrappedTextGrowsItsBandAndConditionalElementsHide)
{
    auto rows = RowList::fromMaps({
        {{QStringLiteral("Nome"), QStringLiteral("Ana")}, {QStringLiteral("Obs"), QString(QStringLiteral("palavra ")).repeated(40)}},
        {{QStringLiteral("Nome"), QStringLiteral("Bruno")}, {QStringLiteral("Obs"), QString()}},
    });
    BandReport r;
    r.body.source = rows.get();
    r.body.detail = Band(0.5);
    r.body.detail.field({0, 0, 4, 0.5}, QStringLiteral("Nome"))
        .text({4, 0, 3, 0.5}, QStringLiteral("Observações:"))
        .onlyIf([](const Context& c) { return !c.text(QStringLiteral("Obs")).isEmpty(); })
        .field({7, 0, 6, 0.5}, QStringLiteral("Obs"), TextStyle(Font(), Qt::AlignLeft, Overflow::Wrap));
    const Document doc = r.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    double anaTop = -1, brunoTop = -1;
    int observations = 0;
    for (const PageItem& item : doc.page(0).items)
        if (const auto* t = std::get_if<TextItem>(&item)) {
            if (t->text == QLatin1String("Ana"))
                anaTop = t->rect.top();
            if (t->text == QLatin1String("Bruno"))
                brunoTop = t->rect.top();
            if (t->text == QStringLiteral("Observações:"))
                ++observations;
        }
    EXPECT_EQ(observations, 1);
    // 40 words of 6 cm lines take several lines: Bruno starts well below one line.
    EXPECT_GT(brunoTop - anaTop, 1.5);
}

TEST_F(BandReportTest, FieldNamesIgnoreLetterCaseAndNestedRowsReadTheirMaster)
{
    QSqlRecord rec;
    rec.append(QSqlField(QStringLiteral("nomefantasia"), QMetaType(QMetaType::QString)));
    rec.setValue(0, QStringLiteral("Empresa Ltda"));
    auto rows = RowList::fromRecords({rec});
    BandReport r;
    r.params.insert(QStringLiteral("Titulo"), QStringLiteral("Parâmetro"));
    r.body.source = rows.get();
    r.body.detail.field({0, 0, 8, 0.5}, QStringLiteral("NomeFantasia"));
    Section& child = r.body.addChild();
    child.rows = [](const Context&) { return RowList::fromMaps({{{QStringLiteral("x"), 1}}}); };
    child.detail.field({0, 0, 8, 0.5}, QStringLiteral("NOMEFANTASIA")).field({8, 0, 8, 0.5}, QStringLiteral("titulo"));
    const Document doc = r.generate();
    EXPECT_EQ(doc.pageText(0).count(QStringLiteral("Empresa Ltda")), 2);
    EXPECT_TRUE(doc.pageText(0).contains(QStringLiteral("Parâmetro")));
}

} // namespace
