// Masked fields take what is typed wherever the click into them falls, and a grid's date
// cells are typed in the same mask as date fields.
#include "platform/db/DataSet.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::FieldBinder;
using platform::ui::Grid;
using platform::ui::Mascara;

namespace {

std::unique_ptr<DataSet> umaPessoa()
{
    auto ds = std::make_unique<DataSet>();
    ds->addField(QStringLiteral("Nome"), FieldType::String, 60);
    ds->addField(QStringLiteral("DataNascimento"), FieldType::Date);
    ds->addField(QStringLiteral("CPF"), FieldType::String, 14);
    ds->addField(QStringLiteral("CEP"), FieldType::String, 9);
    ds->addField(QStringLiteral("Telefone"), FieldType::String, 20);
    ds->createDataSet();
    ds->append();
    ds->setValue(QStringLiteral("Nome"), QStringLiteral("Ana"));
    ds->post();
    ds->mergeChangeLog();
    return ds;
}

} // namespace

TEST(Mascaras, AClickAnywhereInAnEmptyMaskedFieldTypesFromItsFirstPlace)
{
    auto ds = umaPessoa();
    QWidget janela;
    auto* layout = new QFormLayout(&janela);
    auto* nome = new QLineEdit;
    auto* data = new QLineEdit;
    auto* cpf = new QLineEdit;
    auto* cep = new QLineEdit;
    auto* telefone = new QLineEdit;
    for (QLineEdit* e : {nome, data, cpf, cep, telefone})
        layout->addRow(e);
    FieldBinder campos(*ds);
    campos.bindLineEdit(nome, QStringLiteral("Nome"));
    campos.bindLineEdit(data, QStringLiteral("DataNascimento"), Mascara::Data);
    campos.bindLineEdit(cpf, QStringLiteral("CPF"), Mascara::Cpf);
    campos.bindLineEdit(cep, QStringLiteral("CEP"), Mascara::Cep);
    campos.bindLineEdit(telefone, QStringLiteral("Telefone"), Mascara::Telefone);
    janela.resize(400, 200);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    const struct {
        QLineEdit* campo;
        const char* nome;
        const char* digitado;
        QVariant guardado;
    } casos[] = {
        {data, "DataNascimento", "15031990", QDate(1990, 3, 15)},
        {cpf, "CPF", "12345678901", QStringLiteral("123.456.789-01")},
        {cep, "CEP", "01310100", QStringLiteral("01310-100")},
        {telefone, "Telefone", "11987654321", QStringLiteral("(11) 98765-4321")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // At the right end of the field, past the mask's place-holders.
        QTest::mouseClick(c.campo, Qt::LeftButton, {}, QPoint(c.campo->width() - 4, c.campo->height() / 2));
        QApplication::processEvents();
        EXPECT_TRUE(c.campo->hasFocus());
        QTest::keyClicks(c.campo, QString::fromLatin1(c.digitado));
        EXPECT_EQ(ds->value(QString::fromLatin1(c.nome)), c.guardado);
    }

    // A click into a filled field keeps Qt's own placing (to correct one digit).
    QTest::mouseClick(cpf, Qt::LeftButton, {}, QPoint(cpf->width() - 4, cpf->height() / 2));
    EXPECT_GT(cpf->cursorPosition(), 0);

    // Tab into an emptied field: typing starts at its first place too.
    cep->selectAll();
    QTest::keyClick(cep, Qt::Key_Backspace);
    EXPECT_TRUE(ds->value(QStringLiteral("CEP")).isNull());
    cpf->setFocus();
    cep->setCursorPosition(cep->displayText().size());
    QTest::keyClick(cpf, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(cep->hasFocus());
    QTest::keyClicks(cep, QStringLiteral("30140071"));
    EXPECT_EQ(ds->value(QStringLiteral("CEP")).toString(), QStringLiteral("30140-071"));
}

TEST(Mascaras, GridDateCellsTakeTheDateMaskAndTheEmptyMaskClearsThem)
{
    auto ds = umaPessoa();
    Grid grade;
    grade.setDataSet(ds.get());
    grade.resize(700, 200);
    grade.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    const int coluna = grade.dataSetModel()->columnOfField(QStringLiteral("DataNascimento"));
    const QModelIndex celula = grade.model()->index(0, coluna);
    const auto editor = [&] {
        grade.setCurrentIndex(celula);
        grade.edit(celula);
        QApplication::processEvents();
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    };

    QLineEdit* e = editor();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->inputMask(), QStringLiteral("99/99/9999;_"));
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    QTest::keyClicks(e, QStringLiteral("01052026"));
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents(); // the grid takes the cell's text on its next round
    EXPECT_EQ(ds->value(QStringLiteral("DataNascimento")).toDate(), QDate(2026, 5, 1));

    e = editor();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->displayText(), QStringLiteral("01/05/2026"));
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(ds->value(QStringLiteral("DataNascimento")).isNull());
}
