// The one delegate of a grid's date column typed by hand: the date fields' mask, an empty
// mask a null date, a whole date stored as a date, anything else refused with the caller's
// message while the cell keeps its value.
#include "platform/db/DataSet.h"
#include "platform/ui/editors/DateDelegate.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStyleOptionViewItem>

#include <memory>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::DateDelegate;
using platform::ui::Grid;
using platform::ui::MensagemScript;

namespace {

// The value the cell holds before an edit. It differs from the dates the tests type, so a kept
// value can be told from a stored one.
const QDate kAntes(2026, 1, 15);

// Builds a one-row dataset shown by a grid whose second column is edited through the delegate. The
// tests call the delegate directly, so no view opens or closes the editor for them.
class DateDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.addField(QStringLiteral("Nome"), FieldType::String, 40);
        ds.addInternalField(QStringLiteral("icalcData"), FieldType::Date);
        ds.createDataSet();
        ds.append();
        ds.setValue(QStringLiteral("Nome"), QStringLiteral("Ana"));
        ds.post();
        // The date goes in by row and field index once the row is posted, without putting the
        // dataset into an editing state.
        ds.setInternalValue(0, ds.fieldIndex(QStringLiteral("icalcData")), kAntes);
        grade.setDataSet(&ds);
        // The order given here makes icalcData grid column 1, the number used for the delegate
        // below and for the cell indexes in the tests.
        grade.dataSetModel()->setColumns({QStringLiteral("Nome"), QStringLiteral("icalcData")});
        delegate = new DateDelegate(&grade, [](const QString& texto) { return QStringLiteral("Data inválida: \"%1\".").arg(texto); });
        grade.setItemDelegateForColumn(1, delegate);
    }

    // Opens the cell's editor, types the text into it and hands it back as the view does.
    QWidget* digita(const QString& texto)
    {
        // The stored value is loaded before the text is set, so the typed text is what
        // setModelData reads. The caller owns the returned editor and has to delete it.
        const QModelIndex celula = grade.model()->index(0, 1);
        QWidget* editor = delegate->createEditor(grade.viewport(), QStyleOptionViewItem(), celula);
        delegate->setEditorData(editor, celula);
        static_cast<QLineEdit*>(editor)->setText(texto);
        delegate->setModelData(editor, grade.model(), celula);
        return editor;
    }
    QVariant valor() { return ds.value(0, ds.fieldIndex(QStringLiteral("icalcData"))); }

    // Declared before the grid that keeps a pointer to it, and so destroyed after it.
    DataSet ds;
    Grid grade;
    DateDelegate* delegate = nullptr;
};

TEST_F(DateDelegateTest, TheCellTakesTheMaskOfTheDateFields)
{
    QLineEdit campo;
    platform::ui::FieldBinder::applyMask(&campo, platform::ui::Mascara::Data);
    std::unique_ptr<QWidget> editor(delegate->createEditor(grade.viewport(), QStyleOptionViewItem(), grade.model()->index(0, 1)));
    auto* linha = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(linha, nullptr);
    // Without this check the comparison below would also pass if both masks were empty.
    EXPECT_FALSE(linha->inputMask().isEmpty());
    EXPECT_EQ(linha->inputMask(), campo.inputMask());
}

TEST_F(DateDelegateTest, WholeDatesAreStoredEmptyMasksClearAndOtherTextsAreRefused)
{
    // For a refused text guardada is not looked at: the cell is compared with kAntes instead.
    const struct {
        const char* texto;
        QDate guardada;      // invalid: a null date
        bool recusada;
    } casos[] = {
        {"05/03/2026", QDate(2026, 3, 5), false},
        {"29/02/2024", QDate(2024, 2, 29), false},  // leap year
        {"", QDate(), false},                       // only the mask: cleared
        {"31/02/2026", QDate(), true},              // no such day
        {"29/02/2026", QDate(), true},
        {"12/13/2026", QDate(), true},              // no such month
        {"12/03/20", QDate(), true},                // year not whole
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Every case starts from the same date. Otherwise the empty text would leave a null
        // behind, and 31/02/2026 after it would be compared with kAntes in a cell already cleared.
        ds.setInternalValue(0, ds.fieldIndex(QStringLiteral("icalcData")), kAntes);
        MensagemScript script;
        std::unique_ptr<QWidget> editor(digita(QString::fromLatin1(c.texto)));
        if (c.recusada) {
            ASSERT_EQ(script.mostradas().size(), 1);
            EXPECT_EQ(script.ultima().titulo, QStringLiteral("Atenção"));
            // The message is compared with the editor's own text, not with c.texto, because an
            // input mask can change what the line edit returns.
            EXPECT_EQ(script.ultima().texto, QStringLiteral("Data inválida: \"%1\".").arg(static_cast<QLineEdit*>(editor.get())->text()));
            EXPECT_EQ(valor().toDate(), kAntes) << "the cell keeps its value";
            continue;
        }
        EXPECT_TRUE(script.vazio());
        if (c.guardada.isValid())
            EXPECT_EQ(valor().toDate(), c.guardada);
        else
            EXPECT_TRUE(valor().isNull() || !valor().toDate().isValid()) << valor().toString().toStdString();
    }
}

TEST_F(DateDelegateTest, AStoreOfItsOwnReceivesTheDateInsteadOfTheModel)
{
    QList<QDate> recebidas;
    // With storeDate set, an accepted date goes to this function along with its cell.
    delegate->storeDate = [&](const QModelIndex& celula, const QDate& dia) {
        EXPECT_EQ(celula.column(), 1);
        recebidas << dia;
    };
    MensagemScript script;
    std::unique_ptr<QWidget> a(digita(QStringLiteral("10/03/2026")));
    std::unique_ptr<QWidget> b(digita(QString()));
    std::unique_ptr<QWidget> c(digita(QStringLiteral("99/99/2026")));
    ASSERT_EQ(recebidas.size(), 2) << "a refused text reaches no store";
    EXPECT_EQ(recebidas[0], QDate(2026, 3, 10));
    // An emptied mask does reach the store, as an invalid QDate, so a store has to be ready for
    // one.
    EXPECT_FALSE(recebidas[1].isValid());
    EXPECT_EQ(script.mostradas().size(), 1);
    EXPECT_EQ(valor().toDate(), kAntes) << "the model is left to the store";
}

} // namespace
