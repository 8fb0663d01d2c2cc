// The data grid, its model, field binding and the reconcile dialog, driven on the
// offscreen platform with real clicks and keys.
#include "support/TestDatabase.h"

#include "platform/db/DataSet.h"
#include "platform/sys/Paths.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ReconcileDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::DataSetModel;
using platform::ui::FieldBinder;
using platform::ui::Grid;
using platform::ui::Mascara;
using platform::ui::MensagemScript;

namespace {

// People filled in code: Carla, ana, Bruno, Álvaro, Diego (record numbers 1 to 5).
std::unique_ptr<DataSet> memoryPeople()
{
    // Each call builds a new dataset, so a test can sort, edit or delete rows without touching
    // another test's data.
    auto ds = std::make_unique<DataSet>();
    ds->addField(QStringLiteral("Id"), FieldType::Integer);
    ds->addField(QStringLiteral("Nome"), FieldType::String, 60);
    ds->addField(QStringLiteral("Salario"), FieldType::Float).displayFormat = QStringLiteral("#,##0.00");
    ds->addInternalField(QStringLiteral("icalcSelecionado"));
    // Worked out from Nome whenever it is read through the record. The sort test clicks this
    // column to show that a calculated field does not reorder the rows.
    ds->addCalculatedField(QStringLiteral("calcNomeMaiusculo"), FieldType::String,
                           [](const platform::db::Record& r) { return r.value(QStringLiteral("Nome")).toString().toUpper(); });
    ds->createDataSet();
    // Mixed case and an accent make the sort order telling: by plain character codes the list
    // would run Bruno, Carla, Diego, ana, Álvaro.
    const QStringList names = {"Carla", "ana", "Bruno", "Álvaro", "Diego"};
    for (int i = 0; i < names.size(); ++i) {
        ds->append();
        ds->setValue(QStringLiteral("Id"), i + 1);
        ds->setValue(QStringLiteral("Nome"), names[i]);
        // Gives 1000.5, 2001, 3001.5, 4002 and 5002.5. Later tests lean on these numbers: two
        // salaries pass 4000, none reaches 7000, and the widest one shows as 5.002,50.
        ds->setValue(QStringLiteral("Salario"), 1000.5 * (i + 1));
        ds->post();
    }
    // Makes the five rows the starting point instead of pending inserts, so that a later
    // hasPendingChanges() speaks of what the test itself did.
    ds->mergeChangeLog();
    ds->first();
    return ds;
}

// Reads the display text from the model row by row, so the list follows the sort and filter in
// force and holds the text as formatted for the user, not the raw value.
QStringList shownColumn(Grid& grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        out << grid.model()->index(r, column).data().toString();
    return out;
}

void clickHeader(Grid& grid, int column)
{
    QHeaderView* h = grid.horizontalHeader();
    // The click goes to the header's viewport, which is where a Qt scroll area receives the mouse.
    // Five pixels in from the left edge keeps it off the border, where a press would start a
    // resize instead of a sort.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
}

// The point is in viewport coordinates, so it has to be clicked on grid.viewport() and not on the
// grid itself. The cell must be laid out and within reach, as visualRect is empty for a hidden
// one.
QPoint cellCentre(Grid& grid, int row, int column)
{
    return grid.visualRect(grid.model()->index(row, column)).center();
}

// Gives each test a grid already on screen over the five people. Rows count from 0 in the grid's
// model and from 1 in recNo() and moveTo(), so record 3 is row 2.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds = memoryPeople();
        grid = std::make_unique<Grid>();
        grid->setObjectName(QStringLiteral("dbgPadrao"));
        grid->setDataSet(ds.get());
        grid->resize(600, 300);
        grid->show();
        // Clicks, cell rectangles and grabbed images depend on a window that is laid out, so a
        // grid that never gets exposed stops the test here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    // Has to stay above the grid: members are destroyed in reverse order, and the grid holds a
    // bare pointer to this dataset.
    std::unique_ptr<DataSet> ds;
    std::unique_ptr<Grid> grid;
};

TEST_F(GridTest, EvenRecordsThatAreNotSelectedArePaintedLightGrey)
{
    // Record 4 is even and also current, so its row shows that the selection colour wins over the
    // stripe.
    ds->moveTo(4);
    QApplication::processEvents();
    const QImage image = grid->viewport()->grab().toImage();
    const int nameColumn = grid->dataSetModel()->columnOfField(QStringLiteral("Nome"));
    auto pixelOf = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, nameColumn));
        // Taken three pixels in from the right edge at mid height, where the cell's background is
        // expected rather than a letter of the name.
        return image.pixelColor(cell.right() - 3, cell.center().y()).rgb();
    };
    const QRgb grey = Grid::zebraColor().rgb();
    EXPECT_NE(pixelOf(0), grey);              // record 1
    EXPECT_EQ(pixelOf(1), grey);              // record 2
    EXPECT_NE(pixelOf(2), grey);              // record 3
    EXPECT_NE(pixelOf(3), grey);              // record 4, selected
    EXPECT_EQ(pixelOf(3), grid->palette().color(QPalette::Active, QPalette::Highlight).rgb());
}

// The program's look is dark, with light text; on the light stripe the text stays dark.
TEST_F(GridTest, TextOnTheLightStripeStaysReadableUnderADarkLook)
{
    QPalette escuro = grid->palette();
    escuro.setColor(QPalette::Base, QColor(0x40, 0x3c, 0x46));
    escuro.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    grid->setPalette(escuro);
    // Puts the highlight on record 5, away from the three rows measured below, so that their
    // colours come from the stripe and the base alone.
    ds->moveTo(5);
    QApplication::processEvents();
    const QImage image = grid->viewport()->grab().toImage();
    const int nameColumn = grid->dataSetModel()->columnOfField(QStringLiteral("Nome"));
    // The darkest pixel of a cell: its text on a light stripe, its background on a dark row.
    auto maisEscuro = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, nameColumn));
        int menor = 255;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                menor = std::min(menor, qGray(image.pixel(x, y)));
        return menor;
    };
    EXPECT_LT(maisEscuro(1), 100) << "record 2: dark text on the stripe";
    EXPECT_LT(maisEscuro(3), 100) << "record 4: dark text on the stripe";
    // The base colour's grey is (64*11 + 60*16 + 70*5) / 32 = 62. If the darkest pixel of the cell
    // is exactly that, nothing in it, text included, is darker than the background.
    EXPECT_EQ(maisEscuro(0), qGray(escuro.color(QPalette::Base).rgb())) << "record 1: light text on the dark base";
}

TEST_F(GridTest, TitleClicksSortAscendingThenAlternateAndCalculatedColumnsDoNotSort)
{
    const int name = grid->dataSetModel()->columnOfField(QStringLiteral("Nome"));
    clickHeader(*grid, name);
    // Case and accents do not split the list: Álvaro sorts beside ana, ahead of Bruno, where
    // character codes would put it last.
    EXPECT_EQ(shownColumn(*grid, name), (QStringList{"Álvaro", "ana", "Bruno", "Carla", "Diego"}));
    clickHeader(*grid, name);
    EXPECT_EQ(shownColumn(*grid, name), (QStringList{"Diego", "Carla", "Bruno", "ana", "Álvaro"}));
    clickHeader(*grid, name);
    EXPECT_EQ(shownColumn(*grid, name).first(), QStringLiteral("Álvaro"));
    // The name column was left ascending by its third click. If this click reversed that order,
    // Diego would come to the top.
    clickHeader(*grid, grid->dataSetModel()->columnOfField(QStringLiteral("calcNomeMaiusculo")));
    EXPECT_EQ(shownColumn(*grid, name).first(), QStringLiteral("Álvaro"));
}

TEST(GridSort, TitleClickSortsInPortugueseCollation)
{
    DataSet cidades;
    cidades.addField(QStringLiteral("Cidade"), FieldType::String, 60);
    cidades.createDataSet();
    for (const char* c : {"Paraná", "Alvorada de Minas", "Pará", "paraíba", "Além Paraíba", "Paraíba"}) {
        // Each row is posted before the next is appended, in an order that is neither the
        // ascending nor the descending one expected below.
        cidades.append();
        cidades.setValue(QStringLiteral("Cidade"), QString::fromUtf8(c));
        cidades.post();
    }
    cidades.mergeChangeLog();
    Grid grid;
    grid.setDataSet(&cidades);
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    clickHeader(grid, 0);
    // Accents count as their base letter first: Além comes before Alvorada because e precedes v,
    // and Paraíba before Paraná because i precedes n. Pará leads as the shorter prefix. Case only
    // settles the tie between paraíba and Paraíba, lower case first.
    EXPECT_EQ(shownColumn(grid, 0),
              (QStringList{"Além Paraíba", "Alvorada de Minas", "Pará", "paraíba", "Paraíba", "Paraná"}));
    clickHeader(grid, 0);
    // The exact reverse of the ascending list, with the pair that differs only by case turned
    // round as well.
    EXPECT_EQ(shownColumn(grid, 0),
              (QStringList{"Paraná", "Paraíba", "paraíba", "Pará", "Alvorada de Minas", "Além Paraíba"}));
}

TEST(GridWidths, LongListsAreMeasuredOnTheirFirstRowsAndASpreadOfTheRest)
{
    DataSet ds;
    ds.addField(QStringLiteral("Nome"), FieldType::String);
    ds.createDataSet();
    for (int i = 0; i < 3000; ++i) {
        ds.append();
        // Only the last of the 3000 rows is long. A measure that stopped at the first rows would
        // leave the column just wide enough for Ana or its title.
        ds.setValue(QStringLiteral("Nome"), i == 2999 ? QStringLiteral("Maria da Conceição de Albuquerque Gonçalves") : QStringLiteral("Ana"));
        ds.post();
    }
    ds.mergeChangeLog();
    Grid grid;
    grid.setDataSet(&ds);
    // Called on a grid that was never shown, so the widths have to come from the data and the font
    // and not from a painted screen.
    grid.adjustColumnWidths();
    // The last row is always measured, beside the first ones and a spread of the rest.
    EXPECT_EQ(grid.columnWidth(0), QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("Maria da Conceição de Albuquerque Gonçalves")) + 10);
}

// Columns open wide enough for their title and their longest text without a call: a long
// text counts up to a bound; a width set by the form's code or by the user's drag stays
// when the rows are read again.
TEST(GridWidths, ColumnsOpenWideEnoughForTheirTitleAndTextsAndKeepWidthsSetOtherwise)
{
    DataSet ds;
    ds.addField(QStringLiteral("Id"), FieldType::Integer);
    // The title is far longer than the single digit stored under it, so this column's width has to
    // come from its title.
    ds.addField(QStringLiteral("PeriodoAquisitivoReferencia"), FieldType::String).label = QStringLiteral("Período Aquisitivo Referência");
    ds.addField(QStringLiteral("Nome"), FieldType::String);
    ds.addField(QStringLiteral("Obs"), FieldType::String);
    ds.createDataSet();
    ds.append();
    ds.setValue(QStringLiteral("Id"), 1);
    ds.setValue(QStringLiteral("PeriodoAquisitivoReferencia"), QStringLiteral("1"));
    ds.setValue(QStringLiteral("Nome"), QStringLiteral("Maria da Conceição de Albuquerque"));
    // 300 characters are meant to pass the upper bound, so the column has to stop at
    // Grid::kMaxAutoWidth instead of growing to its text.
    ds.setValue(QStringLiteral("Obs"), QString(300, QLatin1Char('x')));
    ds.post();
    ds.mergeChangeLog();
    Grid grid;
    grid.resize(900, 300);
    grid.setDataSet(&ds);
    grid.show();
    // Lets the grid finish opening before the widths are read. No adjustColumnWidths() is called
    // in this test: the columns must reach their width without it.
    QApplication::processEvents();
    const QFontMetrics fm(grid.font());
    const QHeaderView* titulos = grid.horizontalHeader();
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        SCOPED_TRACE(c);
        // The header's own size hint is the measure, as it allows for the margins around the title
        // and not just for its letters.
        EXPECT_GE(grid.columnWidth(c), titulos->sectionSizeHint(c)) << "the title is cut";
    }
    const int nome = grid.dataSetModel()->columnOfField(QStringLiteral("Nome"));
    const int obs = grid.dataSetModel()->columnOfField(QStringLiteral("Obs"));
    EXPECT_EQ(grid.columnWidth(nome), fm.horizontalAdvance(QStringLiteral("Maria da Conceição de Albuquerque")) + 10);
    EXPECT_EQ(grid.columnWidth(obs), Grid::kMaxAutoWidth);
    // After a title click shows its arrow, the title still fits.
    clickHeader(grid, nome);
    const int periodo = grid.dataSetModel()->columnOfField(QStringLiteral("PeriodoAquisitivoReferencia"));
    EXPECT_GE(grid.columnWidth(periodo), titulos->sectionSizeHint(periodo));

    grid.setColumnWidth(obs, 120);                                                  // the form's code
    QHeaderView* h = grid.horizontalHeader();
    // The last pixel inside the column, where the header takes a press as a grip: a column
    // starting at 100 and 50 wide gives 149. Pulling it 40 pixels to the right widens this column.
    const int borda = h->sectionViewportPosition(nome) + h->sectionSize(nome) - 1;  // the user's drag
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(borda, h->height() / 2));
    QTest::mouseMove(h->viewport(), QPoint(borda + 40, h->height() / 2));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(borda + 40, h->height() / 2));
    const int arrastada = grid.columnWidth(nome);
    // Proves that the drag really widened the column. Without it, a drag that missed the border
    // would leave the automatic width and the last check would pass for nothing.
    ASSERT_GT(arrastada, fm.horizontalAdvance(QStringLiteral("Maria da Conceição de Albuquerque")) + 10);
    grid.sortByColumn(nome); // the rows are shown again
    QApplication::processEvents();
    EXPECT_EQ(grid.columnWidth(obs), 120);
    EXPECT_EQ(grid.columnWidth(nome), arrastada);
}

TEST_F(GridTest, GridAndDataSetFollowEachOther)
{
    // The click drives the dataset and last() drives the grid, one check for each direction. Row 2
    // is record 3, and the last of five records is row 4.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 2, 1));
    EXPECT_EQ(ds->recNo(), 3);
    ds->last();
    EXPECT_EQ(grid->currentIndex().row(), 4);
}

// Rows appended in bulk reach the grid as one reset: shown through the filter and the sort
// in force, the first one current; a fill that fails half-way leaves the grid showing what
// the dataset holds.
TEST_F(GridTest, RowsAppendedInBulkAreShownFilteredAndSortedOnce)
{
    ds->sortBy(QStringLiteral("Nome"));
    // The five people earn at most 5002.5 and pass this limit. It is there to drop Zuleica, with
    // 9000, from the rows added below.
    ds->setFilter([](const platform::db::Record& r) { return r.value(QStringLiteral("Salario")).toDouble() < 7000; });
    int insercoes = 0;
    // Counts the inserts the model announces one by one. It must stay at zero, since a bulk fill
    // reaches the view as a reset.
    QObject::connect(grid->model(), &QAbstractItemModel::rowsInserted, grid.get(), [&] { ++insercoes; });
    const auto acrescenta = [&](const QString& nome, double salario) {
        ds->append();
        ds->setValue(QStringLiteral("Nome"), nome);
        ds->setValue(QStringLiteral("Salario"), salario);
        ds->post();
    };
    ds->appendInBulk([&] {
        acrescenta(QStringLiteral("Beatriz"), 100);
        acrescenta(QStringLiteral("Zuleica"), 9000); // filtered out
        acrescenta(QStringLiteral("Amanda"), 200);
    });
    EXPECT_EQ(insercoes, 0);
    const int nome = grid->dataSetModel()->columnOfField(QStringLiteral("Nome"));
    EXPECT_EQ(shownColumn(*grid, nome), QStringList({"Álvaro", "Amanda", "ana", "Beatriz", "Bruno", "Carla", "Diego"}));
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // The exception has to come out of appendInBulk to the caller. Bia was posted before it was
    // thrown and is expected to stay, so a failed fill is not rolled back.
    EXPECT_THROW(ds->appendInBulk([&] {
        acrescenta(QStringLiteral("Bia"), 300);
        throw platform::Error(QStringLiteral("falhou"));
    }),
                 platform::Error);
    // The view itself heard the end of the reset: its rows are the dataset's.
    EXPECT_EQ(grid->verticalHeader()->count(), ds->recordCount());
    EXPECT_TRUE(shownColumn(*grid, nome).contains(QStringLiteral("Bia")));
}

TEST_F(GridTest, ClickingAwayFromAnUntouchedInsertLandsOnTheClickedRecord)
{
    // The untouched new row is dropped on leaving it, which moves the rows below it up.
    ds->moveTo(2);
    QApplication::processEvents();
    // The new row goes in above ana, at row 1, and pushes Bruno from row 2 to row 3.
    QTest::keyClick(grid.get(), Qt::Key_Insert);
    ASSERT_EQ(ds->state(), DataSet::State::Insert);
    QApplication::processEvents();
    const int name = grid->dataSetModel()->columnOfField(QStringLiteral("Nome"));
    ASSERT_EQ(grid->model()->index(3, name).data().toString(), QStringLiteral("Bruno"));
    // Leaving drops the empty row and Bruno moves back to row 2. A grid that kept the clicked
    // number 3 would land on Álvaro, so the target has to be followed as a record and not as a
    // row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 3, name));
    EXPECT_EQ(ds->state(), DataSet::State::Browse);
    EXPECT_EQ(ds->recordCount(), 5);
    EXPECT_EQ(ds->value(QStringLiteral("Nome")).toString(), QStringLiteral("Bruno"));
    EXPECT_EQ(grid->currentIndex().row(), ds->currentRow());
}

TEST_F(GridTest, TickColumnTogglesOnClickAndSelectsAllOrNone)
{
    // The grid's column and the dataset's field index are separate numbers: the first is used for
    // clicks and model indexes, the second for reading the value.
    const int tick = grid->dataSetModel()->columnOfField(QStringLiteral("icalcSelecionado"));
    const int field = ds->fieldIndex(QStringLiteral("icalcSelecionado"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 1, tick));
    EXPECT_TRUE(ds->value(1, field).toBool());
    // The tick must also reach the view as a check state, and not just change the value in the
    // dataset.
    EXPECT_EQ(grid->model()->index(1, tick).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 1, tick));
    EXPECT_FALSE(ds->value(1, field).toBool());
    // On the box itself, where the style would toggle it a second time.
    const QPoint box = grid->visualRect(grid->model()->index(1, tick)).topLeft() + QPoint(16, 7);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(ds->value(1, field).toBool());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box);
    EXPECT_FALSE(ds->value(1, field).toBool());
    grid->tickAll(true);
    for (int r = 0; r < ds->recordCount(); ++r)
        EXPECT_TRUE(ds->value(r, field).toBool());
    grid->tickAll(false);
    EXPECT_FALSE(ds->value(4, field).toBool());
    // Ticks live in an internal field, so selecting rows leaves nothing to be saved to the
    // database.
    EXPECT_FALSE(ds->hasPendingChanges());
}

TEST_F(GridTest, ATickColumnShowsTheTitleItsFormGivesAndFitsIt)
{
    DataSetModel* modelo = grid->dataSetModel();
    const int tick = modelo->columnOfField(QStringLiteral("icalcSelecionado"));
    // Untitled, the field's name is not shown and the column is as narrow as its box.
    EXPECT_EQ(modelo->headerData(tick, Qt::Horizontal).toString(), QString());
    grid->adjustColumnWidths();
    QApplication::processEvents();
    // 33 pixels in all. An untitled tick column takes no room for a title, unlike the same column
    // once it is titled below.
    EXPECT_EQ(grid->columnWidth(tick), 10 + 13 + 10);
    // The title is given by field name, not by column number. It changes the header at once, but
    // the width is measured again only by the adjustColumnWidths() call that follows.
    modelo->setColumnTitle(QStringLiteral("icalcSelecionado"), QStringLiteral("Selecionado?"));
    EXPECT_EQ(modelo->headerData(tick, Qt::Horizontal).toString(), QStringLiteral("Selecionado?"));
    grid->adjustColumnWidths();
    QApplication::processEvents();
    EXPECT_GE(grid->columnWidth(tick), grid->horizontalHeader()->sectionSizeHint(tick)) << "the title is cut";
}

TEST_F(GridTest, CtrlDeleteIsSwallowedUnlessAskedForWithConfirmation)
{
    // Stands in for the user at the message boxes: it records what is shown and gives the answers,
    // so no box waits for a click. A question with no answer prepared counts as No.
    MensagemScript script;
    QTest::keyClick(grid.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ds->recordCount(), 5);
    EXPECT_TRUE(script.vazio());

    // From here on the key asks before deleting: No keeps the five records, and the Yes prepared
    // below brings them to four.
    grid->setSwallowCtrlDelete(false);
    QTest::keyClick(grid.get(), Qt::Key_Delete, Qt::ControlModifier); // answered No
    EXPECT_EQ(ds->recordCount(), 5);
    script.responde(true);
    QTest::keyClick(grid.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ds->recordCount(), 4);
    // One box for the No and one for the Yes. The first key press, which was swallowed, must not
    // have asked anything.
    EXPECT_EQ(script.mostradas().size(), 2);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
}

TEST_F(GridTest, ColumnsSizeToTheirWidestTextAndTheLayoutIsKeptPerForm)
{
    const int name = grid->dataSetModel()->columnOfField(QStringLiteral("Nome"));
    const int salary = grid->dataSetModel()->columnOfField(QStringLiteral("Salario"));
    grid->adjustColumnWidths();
    const QFontMetrics fm(grid->font());
    // The widest salary is 5 * 1000.5 = 5002.5, measured as the text 5.002,50 and not as the bare
    // number. The title wins if it is wider.
    EXPECT_EQ(grid->columnWidth(salary), std::max(fm.horizontalAdvance(QStringLiteral("5.002,50")) + 10, grid->titleWidth(salary)));

    grid->setColumnWidth(name, 177);
    // Moves the column on screen only. Its logical index stays the same, so salary still names it
    // in the model and in the checks on the second grid.
    grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(salary), 0);
    grid->setColumnHidden(grid->dataSetModel()->columnOfField(QStringLiteral("Id")), true);
    grid->saveLayout(QStringLiteral("frm_Pessoas"));
    EXPECT_TRUE(grid->layoutFile(QStringLiteral("frm_Pessoas")).startsWith(platform::sys::Paths::configDir()));
    EXPECT_TRUE(QFileInfo::exists(grid->layoutFile(QStringLiteral("frm_Pessoas"))));
    // Only the owner may read and write the file. Qt reports the rights of the current user beside
    // those of the owner, so both pairs appear, and any right for the group or for others would
    // break the equality.
    EXPECT_EQ(QFile::permissions(grid->layoutFile(QStringLiteral("frm_Pessoas"))),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    Grid other;
    // The same object name as the first grid, so that the two differ in nothing the layout is
    // looked up by when the same form is asked for.
    other.setObjectName(QStringLiteral("dbgPadrao"));
    other.setDataSet(ds.get());
    // A form with no saved layout returns false, which is an ordinary answer and not an error.
    EXPECT_FALSE(other.loadLayout(QStringLiteral("frmOutro")));
    EXPECT_TRUE(other.loadLayout(QStringLiteral("frm_Pessoas")));
    EXPECT_EQ(other.columnWidth(name), 177);
    // logicalIndex(0) asks which column stands first on screen, the reverse of the visualIndex()
    // used when the column was moved.
    EXPECT_EQ(other.horizontalHeader()->logicalIndex(0), salary);
    EXPECT_TRUE(other.isColumnHidden(other.dataSetModel()->columnOfField(QStringLiteral("Id"))));
}

TEST_F(GridTest, ColourRulesPaintTheirCells)
{
    // A rule is asked about a record and a field and answers with a style. One left as built
    // changes nothing, which is why the first row gives no foreground at all: 1000.5 is not above
    // 4000, while 5002.5 in the last row is.
    grid->dataSetModel()->addColorRule([](const platform::db::Record& r, const QString& field) {
        platform::ui::CellStyle s;
        if (field == QLatin1String("Salario") && r.value(QStringLiteral("Salario")).toDouble() > 4000)
            s.foreground = QColor(Qt::red);
        return s;
    });
    const int salary = grid->dataSetModel()->columnOfField(QStringLiteral("Salario"));
    EXPECT_FALSE(grid->model()->index(0, salary).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(grid->model()->index(4, salary).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(grid->model()->index(4, salary).data().toString(), QStringLiteral("5.002,50"));
}

// --- binding and posting through a database-backed grid -------------------------------

class BindingTest : public kvtest::DatabaseTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since everything after it works through db().
        DatabaseTest::SetUp();
        // The names in double braces are replaced by the dialect with its own column types. Nome
        // is NOT NULL because the reconcile test needs a change the database refuses.
        db().execute(db().dialect().expand(QStringLiteral(
            "CREATE TABLE Pessoa (PessoaID {{KEY}}, Nome VARCHAR(80) NOT NULL, CPF VARCHAR(14), Salario {{FLOAT}}, "
            "Ativo SMALLINT, Obs {{MEMO}})")));
        // Inserted in this order into an empty table, so the tests reach Ana as PessoaID 1. CPF
        // and Obs are left null.
        for (const char* n : {"Ana", "Bruno", "Carla"})
            db().execute(QStringLiteral("INSERT INTO Pessoa (Nome, Salario, Ativo) VALUES (:n, 100, 1)"), {{"n", QString::fromLatin1(n)}});
        ds = std::make_unique<DataSet>(db());
        ds->setCommandText(QStringLiteral("SELECT PessoaID, Nome, CPF, Salario, Ativo, Obs FROM Pessoa ORDER BY PessoaID"));
        ds->setUpdateTable(QStringLiteral("Pessoa"), QStringLiteral("PessoaID"));
        // Saves each record as soon as it is posted, so merely moving to another row writes to the
        // table. A test that needs a change to stay pending has to clear this first.
        ds->afterPost = [](DataSet& d) { d.applyUpdates(); };
        ds->open();
        grid = std::make_unique<Grid>();
        grid->setDataSet(ds.get());
        grid->resize(500, 200);
        binder = std::make_unique<FieldBinder>(*ds);
        binder->bindLineEdit(&nome, QStringLiteral("Nome"));
        binder->bindLineEdit(&cpf, QStringLiteral("CPF"), Mascara::Cpf);
        binder->bindNumber(&salario, QStringLiteral("Salario"));
        binder->bindCheckBox(&ativo, QStringLiteral("Ativo"));
        binder->bindMemo(&obs, QStringLiteral("Obs"));
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    // Reads the table itself and not the dataset, so a value found here has really been saved. The
    // column name is put into the text because SQL cannot take a name as a parameter; the id is
    // bound.
    QVariant stored(const char* column, int id)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Pessoa WHERE PessoaID = :id").arg(QString::fromLatin1(column)), {{"id", id}});
    }

    // Destruction runs from the bottom up: first the editors, then the binder, the grid and at
    // last the dataset that the others refer to.
    std::unique_ptr<DataSet> ds;
    std::unique_ptr<Grid> grid;
    std::unique_ptr<FieldBinder> binder;
    QLineEdit nome, cpf, salario;
    QCheckBox ativo;
    QPlainTextEdit obs;
};

TEST_F(BindingTest, ATickBoxWithTheDefaultValuesShowsABooleanField)
{
    // A flag column declared Boolean reads as true/false; the default 1/0 binding ticks the
    // box for it as for a plain number.
    db().execute(db().dialect().expand(QStringLiteral("CREATE TABLE Marca (MarcaID {{KEY}}, Diretor {{BOOL}})")));
    db().execute(QStringLiteral("INSERT INTO Marca (Diretor) VALUES (:v)"), {{"v", true}});
    db().execute(QStringLiteral("INSERT INTO Marca (Diretor) VALUES (:v)"), {{"v", false}});
    DataSet marcas(db());
    marcas.setCommandText(QStringLiteral("SELECT MarcaID, Diretor FROM Marca ORDER BY MarcaID"));
    marcas.addField(QStringLiteral("MarcaID"), FieldType::Integer);
    // Declared before open(), so that the column is read as Boolean whatever type the database
    // uses to store it.
    marcas.addField(QStringLiteral("Diretor"), FieldType::Boolean);
    marcas.open();
    FieldBinder campos(marcas);
    QCheckBox diretor;
    campos.bindCheckBox(&diretor, QStringLiteral("Diretor"));
    EXPECT_TRUE(diretor.isChecked());
    // Moving the dataset is enough to refresh the box; nothing is bound again.
    marcas.next();
    EXPECT_FALSE(diretor.isChecked());
}

TEST_F(BindingTest, TypingStartsEditingAndMovingInTheGridPostsAndSaves)
{
    EXPECT_EQ(nome.text(), QStringLiteral("Ana"));
    nome.selectAll();
    QTest::keyClicks(&nome, QStringLiteral("Ana Maria"));
    // The first key already puts the dataset into Edit; the test never calls edit() itself.
    EXPECT_EQ(ds->state(), DataSet::State::Edit);
    QTest::keyClicks(&salario, QStringLiteral(",5"));
    salario.setText(QString());
    // The comma is the decimal separator here: 1234,5 typed has to be stored as the number 1234.5.
    QTest::keyClicks(&salario, QStringLiteral("1234,5"));
    ativo.click();
    QTest::keyClicks(&obs, QStringLiteral("linha"));
    // Clicking another row is the only save in this test: leaving the edited record posts it, and
    // afterPost then applies it to the table.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 2, 1));
    EXPECT_EQ(ds->state(), DataSet::State::Browse);
    EXPECT_EQ(ds->recNo(), 3);
    EXPECT_EQ(nome.text(), QStringLiteral("Carla"));
    EXPECT_EQ(stored("Nome", 1).toString(), QStringLiteral("Ana Maria"));
    EXPECT_DOUBLE_EQ(stored("Salario", 1).toDouble(), 1234.5);
    // The row was inserted with 1, so a single click unticks the box and stores 0.
    EXPECT_EQ(stored("Ativo", 1).toInt(), 0);
    EXPECT_EQ(stored("Obs", 1).toString(), QStringLiteral("linha"));
    EXPECT_FALSE(ds->hasPendingChanges());
}

TEST_F(BindingTest, RefusedPostShowsTheMessageAndKeepsTheGridOnTheRow)
{
    MensagemScript script;
    // Throwing here stops the post before anything is saved. Al has 2 characters, fewer than the 3
    // asked for, so the move to the next row is refused.
    ds->beforePost = [](DataSet& d) {
        if (d.value(QStringLiteral("Nome")).toString().size() < 3)
            throw platform::Error(QStringLiteral("Necessário informar o nome completo."));
    };
    nome.selectAll();
    QTest::keyClicks(&nome, QStringLiteral("Al"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 1, 1));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.ultima().texto, QStringLiteral("Necessário informar o nome completo."));
    // The edit stays open, so the user can correct the text instead of losing it.
    EXPECT_EQ(ds->state(), DataSet::State::Edit);
    EXPECT_EQ(ds->recNo(), 1);
    // The click had aimed at row 1, so the grid has to come back to row 0; otherwise it would
    // highlight one record while the editors change another.
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(stored("Nome", 1).toString(), QStringLiteral("Ana"));
}

TEST_F(BindingTest, MaskedEditWithOnlyItsMaskIsEmpty)
{
    EXPECT_EQ(cpf.inputMask(), QStringLiteral("000.000.000-00;_"));
    cpf.setFocus();
    // Under a mask each position is a fixed place, so typing has to begin at the first one for all
    // eleven digits to fit.
    cpf.setCursorPosition(0);
    QTest::keyClicks(&cpf, QStringLiteral("12345678901"));
    // The value keeps the mask's dots and dash: 12345678901 is held as 123.456.789-01, which fills
    // the 14 characters of the column.
    EXPECT_EQ(ds->value(QStringLiteral("CPF")).toString(), QStringLiteral("123.456.789-01"));
    cpf.selectAll();
    QTest::keyClick(&cpf, Qt::Key_Backspace);
    // The dots and dash are still in the editor after the digits are gone, yet the field must
    // become null and not hold bare punctuation.
    EXPECT_TRUE(ds->value(QStringLiteral("CPF")).isNull());
}

TEST_F(BindingTest, ReadOnlyOrNoAutomaticEditingRefusesTyping)
{
    ds->setReadOnly(true);
    QTest::keyClicks(&nome, QStringLiteral("X"));
    EXPECT_EQ(ds->state(), DataSet::State::Browse);
    EXPECT_EQ(nome.text(), QStringLiteral("Ana"));
    ds->setReadOnly(false);
    // Typing may no longer start an edit by itself, but the dataset is not read-only: after an
    // explicit edit() the same key is accepted.
    ds->setAutoEdit(false);
    QTest::keyClicks(&nome, QStringLiteral("X"));
    EXPECT_EQ(ds->state(), DataSet::State::Browse);
    ds->edit();
    // Placed after the third letter so that the X is added to Ana.
    nome.setCursorPosition(3);
    QTest::keyClicks(&nome, QStringLiteral("X"));
    EXPECT_EQ(ds->value(QStringLiteral("Nome")).toString(), QStringLiteral("AnaX"));
}

TEST_F(BindingTest, ReconcileDialogShowsTheRefusalAndItsChoiceIsApplied)
{
    // Without this the post below would be applied at once, before the dialog's handler is set.
    // The change has to wait in the log for the explicit applyUpdates().
    ds->afterPost = nullptr;
    ds->edit();
    ds->setValue(QStringLiteral("Nome"), QString()); // NOT NULL refuses it
    ds->post();
    // Left empty unless the timer's function gets as far as filling them, so a dialog that never
    // opened shows up as a wrong text and as -1 rows.
    std::optional<QString> shownKind;
    std::optional<int> shownRows;
    // Queued before the dialog exists, because applyUpdates() does not return while the modal
    // dialog is open. The dialog's own event loop runs this function, which makes the choice and
    // closes it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<platform::ui::ReconcileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownKind = dialog->findChild<QLabel*>(QStringLiteral("lblTipo"))->text();
        shownRows = dialog->findChild<QTableWidget*>(QStringLiteral("grdCampos"))->rowCount();
        dialog->findChild<QRadioButton*>(QStringLiteral("rdnDescartar"))->click();
        dialog->accept();
    });
    ds->onApplyError = platform::ui::ReconcileDialog::handler(grid.get());
    // The refusal is still reported as a failure, even though the dialog has settled what becomes
    // of the change.
    EXPECT_FALSE(ds->applyUpdates().ok());
    EXPECT_EQ(shownKind.value_or(QString()), QStringLiteral("Alteração recusada pelo banco de dados:"));
    EXPECT_EQ(shownRows.value_or(-1), 1); // only the changed column
    // Discarding drops the change from the log and restores the old name, and the bound editor
    // follows without being told.
    EXPECT_FALSE(ds->hasPendingChanges());
    EXPECT_EQ(ds->value(QStringLiteral("Nome")).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(nome.text(), QStringLiteral("Ana"));
}

} // namespace

// Editors of a sized text field: typing stops at the size; a longer paste is refused whole
// with a box naming the field, in a line edit, a memo and a grid cell alike; nothing is cut.
TEST(TextLimit, TypingStopsAtTheSizeAndALongerPasteIsRefusedWhole)
{
    DataSet ds;
    // The box names the field by its label, so the messages below say Feriado and not Nome.
    ds.addField(QStringLiteral("Nome"), FieldType::String, 10).label = QStringLiteral("Feriado");
    ds.addField(QStringLiteral("Obs"), FieldType::String, 12).label = QStringLiteral("Observação");
    ds.createDataSet();
    ds.append();
    ds.setValue(QStringLiteral("Nome"), QStringLiteral("Natal"));
    ds.post();
    ds.mergeChangeLog();
    FieldBinder campos(ds);
    QLineEdit nome;
    QPlainTextEdit obs;
    campos.bindLineEdit(&nome, QStringLiteral("Nome"));
    campos.bindMemo(&obs, QStringLiteral("Obs"));
    MensagemScript script;

    nome.setCursorPosition(5);
    // Natal takes 5 of the 10 places, so the typed text is accepted up to its fifth character, the
    // J.
    QTest::keyClicks(&nome, QStringLiteral(" de Jesus"));
    EXPECT_EQ(nome.text(), QStringLiteral("Natal de J"));
    EXPECT_EQ(ds.value(QStringLiteral("Nome")).toString(), QStringLiteral("Natal de J"));
    // Runs what is queued before looking for boxes, so that one shown from the event loop would
    // not be missed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(script.vazio());

    // This text stays on the clipboard for the three pastes of the test, in the line edit, the
    // memo and the grid cell.
    QGuiApplication::clipboard()->setText(QString(10000, QLatin1Char('x')));
    nome.selectAll();
    nome.paste();
    QCoreApplication::processEvents();
    // The whole text was selected, so a paste cut to ten characters would show ten x. The old text
    // shows that nothing was replaced.
    EXPECT_EQ(nome.text(), QStringLiteral("Natal de J"));
    EXPECT_EQ(ds.value(QStringLiteral("Nome")).toString(), QStringLiteral("Natal de J"));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O campo \"Feriado\" aceita no máximo 10 caracteres (o texto tem 10000)."));
    QTest::keyClick(&nome, Qt::Key_End);
    QTest::keyClick(&nome, Qt::Key_Backspace);
    // The editor still works after a refusal, and the trailing space left by the Backspace is kept
    // in the field.
    EXPECT_EQ(ds.value(QStringLiteral("Nome")).toString(), QStringLiteral("Natal de "));

    // Forgets the box of the line edit, so that the memo's own one can be counted as exactly one.
    script.limpa();
    obs.setFocus();
    QTest::keyClicks(&obs, QStringLiteral("Ponto facultativo"));
    // The first 12 of 17 characters. A plain-text editor has no maximum length of its own in Qt,
    // so the limit has to come from the binding.
    EXPECT_EQ(obs.toPlainText(), QStringLiteral("Ponto facult"));
    EXPECT_EQ(ds.value(QStringLiteral("Obs")).toString(), QStringLiteral("Ponto facult"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(script.vazio());
    obs.selectAll();
    obs.paste();
    QCoreApplication::processEvents();
    EXPECT_EQ(obs.toPlainText(), QStringLiteral("Ponto facult"));
    EXPECT_EQ(ds.value(QStringLiteral("Obs")).toString(), QStringLiteral("Ponto facult"));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(script.ultima().texto, QStringLiteral("O campo \"Observação\" aceita no máximo 12 caracteres (o texto tem 10000)."));
    // Closes the edit begun by typing, so the grid opens on a posted row.
    ds.post();

    // A cell of the grid.
    script.limpa();
    Grid grade;
    grade.setDataSet(&ds);
    grade.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    const QModelIndex celula = grade.model()->index(0, grade.dataSetModel()->columnOfField(QStringLiteral("Nome")));
    grade.setCurrentIndex(celula);
    grade.edit(celula);
    // The view creates the cell's editor as a widget inside the grid, so it can be found there
    // once edit() has opened it.
    auto* editor = grade.findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Confraternizacao"));
    // The first 10 of 16 characters. The cell is not bound through FieldBinder, so the grid's own
    // editor has to apply the field's size.
    EXPECT_EQ(editor->text(), QStringLiteral("Confratern"));
    editor->selectAll();
    editor->paste();
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->text(), QStringLiteral("Confratern"));
    ASSERT_EQ(script.mostradas().size(), 1);
    EXPECT_TRUE(script.ultima().texto.startsWith(QStringLiteral("O campo \"Feriado\" aceita no máximo 10 caracteres")));
}
