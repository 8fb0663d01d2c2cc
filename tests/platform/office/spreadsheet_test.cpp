#include "platform/Error.h"
#include "platform/office/Spreadsheet.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Grid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

using namespace platform::office;

namespace {

// One member of the workbook's zip archive.
QString member(const QString& xlsx, const QString& name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, name});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// Cell reference -> raw <c ...>...</c> element of sheet 1.
QMap<QString, QString> cells(const QString& xlsx)
{
    QMap<QString, QString> out;
    const QString sheet = member(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    static const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"[^>]*?(/>|>.*?</c>)"));
    for (auto it = cell.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        out.insert(m.captured(1), m.captured(0));
    }
    return out;
}

QStringList sharedStrings(const QString& xlsx)
{
    QStringList out;
    static const QRegularExpression t(QStringLiteral("<t[^>]*>(.*?)</t>"));
    for (auto it = t.globalMatch(member(xlsx, QStringLiteral("xl/sharedStrings.xml"))); it.hasNext();)
        out.append(it.next().captured(1));
    return out;
}

QString text(const QString& xlsx, const QString& cell)
{
    static const QRegularExpression v(QStringLiteral("<v>(\\d+)</v>"));
    const QString c = cells(xlsx).value(cell);
    if (!c.contains(QLatin1String("t=\"s\"")))
        return {};
    return sharedStrings(xlsx).value(v.match(c).captured(1).toInt());
}

QString number(const QString& xlsx, const QString& cell)
{
    static const QRegularExpression v(QStringLiteral("<v>([^<]+)</v>"));
    const QString c = cells(xlsx).value(cell);
    return c.contains(QLatin1String("t=\"")) ? QString() : v.match(c).captured(1);
}

TEST(SpreadsheetTest, TitlesFirstThenRowsWithNumbersDatesAndAccentedTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reajuste.xlsx"));
    Sheet s;
    s.titles = {QStringLiteral("Nome"), QStringLiteral("Salário"), QStringLiteral("Admissão"), QStringLiteral("Código")};
    s.rows.append({QStringLiteral("João da Conceição"), 2345.67, QDate(2026, 3, 10), 42});
    s.rows.append({QStringLiteral("Ana"), QVariant(), QVariant(), QStringLiteral("007")});
    writeXlsx(path, s);

    EXPECT_EQ(text(path, QStringLiteral("A1")), QStringLiteral("Nome"));
    EXPECT_EQ(text(path, QStringLiteral("B1")), QStringLiteral("Salário"));
    EXPECT_EQ(text(path, QStringLiteral("A2")), QStringLiteral("João da Conceição"));
    EXPECT_EQ(number(path, QStringLiteral("B2")), QStringLiteral("2345.67"));
    EXPECT_EQ(number(path, QStringLiteral("C2")), QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 10))));
    EXPECT_EQ(number(path, QStringLiteral("D2")), QStringLiteral("42"));
    // A code with leading zeros stays a text; empty values leave no cell.
    EXPECT_EQ(text(path, QStringLiteral("D3")), QStringLiteral("007"));
    EXPECT_FALSE(cells(path).contains(QStringLiteral("B3")));
    // The date cell carries a date format.
    const QString styles = member(path, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("dd/mm/yyyy")));
}

TEST(SpreadsheetTest, ColumnWidthsFollowTheLongestValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.xlsx"));
    Sheet s;
    s.titles = {QStringLiteral("A"), QStringLiteral("Observação")};
    s.rows.append({QStringLiteral("x"), QString(60, QLatin1Char('y'))});
    writeXlsx(path, s);
    const QString sheet = member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    static const QRegularExpression col(QStringLiteral("<col min=\"(\\d+)\" max=\"\\d+\" width=\"([0-9.]+)\""));
    QMap<int, double> widths;
    for (auto it = col.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        widths.insert(m.captured(1).toInt(), m.captured(2).toDouble());
    }
    ASSERT_EQ(widths.size(), 2);
    EXPECT_LT(widths[1], 12);
    EXPECT_GE(widths[2], 60);
}

TEST(SpreadsheetTest, GridExportsItsVisibleColumnsInTheOrderShown)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Nome"), QStringLiteral("Salário")});
    for (int r = 0; r < 2; ++r) {
        model.setData(model.index(r, 0), r + 1);
        model.setData(model.index(r, 1), r == 0 ? QStringLiteral("Érica") : QStringLiteral("Íris"));
        model.setData(model.index(r, 2), 1500.5 * (r + 1));
    }
    QTableView view;
    view.setModel(&model);
    view.setColumnHidden(0, true);
    view.horizontalHeader()->moveSection(2, 1);   // Salário before Nome
    const Sheet s = sheetFromView(view);
    EXPECT_EQ(s.titles, (QStringList{QStringLiteral("Salário"), QStringLiteral("Nome")}));
    ASSERT_EQ(s.rows.size(), 2);
    EXPECT_EQ(s.rows[1], (QVariantList{3001.0, QStringLiteral("Íris")}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grade.xlsx"));
    writeXlsx(path, s);
    EXPECT_EQ(number(path, QStringLiteral("A2")), QStringLiteral("1500.5"));
    EXPECT_EQ(text(path, QStringLiteral("B3")), QStringLiteral("Íris"));
}

TEST(SpreadsheetTest, DataGridExportsNumbersAndDatesAsTheirValuesNotAsShownTexts)
{
    using platform::db::FieldType;
    platform::db::DataSet ds;
    ds.addField(QStringLiteral("Nome"), FieldType::String, 60);
    ds.addField(QStringLiteral("Salario"), FieldType::Float).displayFormat = QStringLiteral("#,##0.00");
    ds.addField(QStringLiteral("Filhos"), FieldType::Integer);
    ds.addField(QStringLiteral("Admissao"), FieldType::Date);
    ds.addField(QStringLiteral("Foto"), FieldType::Blob);
    ds.createDataSet();
    ds.append();
    ds.setValue(QStringLiteral("Nome"), QStringLiteral("Érica"));
    ds.setValue(QStringLiteral("Salario"), 1500.5);
    ds.setValue(QStringLiteral("Filhos"), 2);
    ds.setValue(QStringLiteral("Admissao"), QDate(2024, 2, 29));
    ds.setValue(QStringLiteral("Foto"), QByteArray("\xff\xd8 not text"));
    ds.post();
    platform::ui::Grid grid;
    grid.setDataSet(&ds);

    const Sheet s = sheetFromView(grid);
    ASSERT_EQ(s.rows.size(), 1);
    EXPECT_EQ(s.rows[0].value(1), QVariant(1500.5));
    EXPECT_EQ(s.rows[0].value(2).toLongLong(), 2);
    EXPECT_EQ(s.rows[0].value(3), QVariant(QDate(2024, 2, 29)));
    EXPECT_TRUE(s.rows[0].value(4).isNull());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grade.xlsx"));
    writeXlsx(path, s);
    EXPECT_EQ(text(path, QStringLiteral("A2")), QStringLiteral("Érica"));
    EXPECT_EQ(number(path, QStringLiteral("B2")), QStringLiteral("1500.5"));
    EXPECT_EQ(number(path, QStringLiteral("C2")), QStringLiteral("2"));
    EXPECT_EQ(number(path, QStringLiteral("D2")), QStringLiteral("45351"));   // Excel's serial of 29/02/2024
    EXPECT_FALSE(cells(path).contains(QStringLiteral("E2")));
}

TEST(SpreadsheetTest, UnwritablePathIsAnError)
{
    QTemporaryDir dir;
    Sheet s;
    s.titles = {QStringLiteral("A")};
    EXPECT_THROW(writeXlsx(dir.filePath(QStringLiteral("nao/existe/x.xlsx")), s), platform::Error);
}

} // namespace
