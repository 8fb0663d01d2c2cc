// Telephone fields: landlines (8 digits after the area code) and mobiles (9), typed key
// by key into a bound edit, stored as shown.
#include "support/Interacao.h"
#include "support/TestDatabase.h"

#include "platform/db/DataSet.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/editors/PhoneValidator.h"

#include <QLineEdit>
#include <QTest>

using platform::db::DataSet;
using platform::ui::FieldBinder;
using platform::ui::Mascara;

namespace {

class TelefoneTest : public kvtest::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        db().execute(db().dialect().expand(
            QStringLiteral("CREATE TABLE Contato (ContatoID {{KEY}}, Telefone VARCHAR(25))")));
        db().execute(QStringLiteral("INSERT INTO Contato (Telefone) VALUES (NULL)"));
        ds = std::make_unique<DataSet>(db());
        ds->setCommandText(QStringLiteral("SELECT ContatoID, Telefone FROM Contato"));
        ds->setUpdateTable(QStringLiteral("Contato"), QStringLiteral("ContatoID"));
        ds->open();
        binder = std::make_unique<FieldBinder>(*ds);
        binder->bindLineEdit(&edit, QStringLiteral("Telefone"), Mascara::Telefone);
        edit.show();
        edit.setFocus();
    }

    std::unique_ptr<DataSet> ds;
    std::unique_ptr<FieldBinder> binder;
    QLineEdit edit;
};

TEST_F(TelefoneTest, LandlinesAndMobilesAreStoredAsTyped)
{
    const struct {
        const char* teclas;
        const char* guardado;
        bool completo;
    } casos[] = {
        {"3134567890", "(31) 3456-7890", true},          // landline: 8 digits
        {"31987654321", "(31) 98765-4321", true},        // mobile: 9 digits
        {"(31) 3456-7890", "(31) 3456-7890", true},      // typed with its punctuation
        {"0 31 98765 4321", "(31) 98765-4321", true},    // the trunk prefix 0 is dropped
        {"319876543210", "(31) 98765-4321", true},       // a twelfth digit is refused
        {"31a3456b7890", "(31) 3456-7890", true},        // letters are ignored
        {"313456", "(31) 3456", false},                  // still being typed
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teclas);
        kvtest::digita(&edit, QString::fromLatin1(c.teclas));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.guardado));
        EXPECT_EQ(ds->value(QStringLiteral("Telefone")).toString(), QString::fromLatin1(c.guardado));
        EXPECT_EQ(edit.hasAcceptableInput(), c.completo);
    }
}

TEST_F(TelefoneTest, TheHyphenMovesAsDigitsComeAndGo)
{
    kvtest::digita(&edit, QStringLiteral("31987654321"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("(31) 9876-5432"));
    // A digit typed in the middle keeps the cursor after it.
    edit.setCursorPosition(5); // after "(31) "
    QTest::keyClick(&edit, '3');
    EXPECT_EQ(edit.text(), QStringLiteral("(31) 39876-5432"));
    EXPECT_EQ(edit.cursorPosition(), 6);
    // Emptied, the field holds nothing.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_TRUE(ds->value(QStringLiteral("Telefone")).isNull());
}

TEST_F(TelefoneTest, AStoredNumberIsShownInItsFormAndLeftAsStored)
{
    // Written by the old nine-digit mask: shown as the landline it is, not rewritten.
    ds->cancel();
    db().execute(QStringLiteral("UPDATE Contato SET Telefone = '(31) 34567-890'"));
    ds->refresh();
    EXPECT_EQ(edit.text(), QStringLiteral("(31) 3456-7890"));
    EXPECT_EQ(ds->state(), DataSet::State::Browse);
    EXPECT_EQ(ds->value(QStringLiteral("Telefone")).toString(), QStringLiteral("(31) 34567-890"));
    // A number that does not fit the form is shown as stored.
    db().execute(QStringLiteral("UPDATE Contato SET Telefone = '+55 31 98765-4321'"));
    ds->refresh();
    EXPECT_EQ(edit.text(), QStringLiteral("+55 31 98765-4321"));
}

} // namespace
