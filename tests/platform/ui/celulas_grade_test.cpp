// The cells of a grid typed by hand, by their field's type: dates, date-times and times in
// their masks, refused when they are no date or time before they reach the row; numbers
// through an editor that takes digits, the decimal comma and, where the grid allows it, a
// minus; date and time columns wide enough for a whole value. And the same editors on a
// table of items (NumberDelegate, DateDelegate).
#include "platform/db/DataSet.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/editors/DateDelegate.h"
#include "platform/ui/editors/NumberDelegate.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>

#include <memory>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::Grid;
using platform::ui::MensagemScript;
using platform::ui::NumberDelegate;
using platform::ui::NumberValidator;

namespace {

const QDate kDia(2026, 1, 15);
const QDateTime kMomento(QDate(2026, 1, 15), QTime(14, 30));
const QTime kHora(8, 0);

class CelulasGrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.addField(QStringLiteral("Vencimento"), FieldType::Date).label = QStringLiteral("Dt. Vencimento");
        ds.addField(QStringLiteral("Registro"), FieldType::DateTime).displayFormat = QStringLiteral("dd/MM/yyyy HH:mm");
        ds.addField(QStringLiteral("Cadastro"), FieldType::DateTime).displayFormat = QStringLiteral("dd/MM/yyyy");
        ds.addField(QStringLiteral("Inicio"), FieldType::Time).label = QStringLiteral("Início");
        ds.addField(QStringLiteral("Meses"), FieldType::Integer);
        ds.addField(QStringLiteral("Salario"), FieldType::Currency).label = QStringLiteral("Salário");
        ds.addField(QStringLiteral("Ajuste"), FieldType::Float);
        ds.createDataSet();
        ds.append();
        ds.setValue(QStringLiteral("Vencimento"), kDia);
        ds.setValue(QStringLiteral("Registro"), kMomento);
        ds.setValue(QStringLiteral("Cadastro"), kMomento);
        ds.setValue(QStringLiteral("Inicio"), kHora);
        ds.setValue(QStringLiteral("Meses"), 6);
        ds.setValue(QStringLiteral("Salario"), 2500.0);
        ds.setValue(QStringLiteral("Ajuste"), 1.5);
        ds.post();
        ds.mergeChangeLog();
        grade.setDataSet(&ds);
        grade.allowNegative(QStringLiteral("Ajuste"));
    }

    QModelIndex celula(const char* campo) { return grade.model()->index(0, grade.dataSetModel()->columnOfField(QString::fromLatin1(campo))); }

    // Opens the cell's editor as the view does, types the text into it and hands it back.
    std::unique_ptr<QLineEdit> digita(const char* campo, const QString& texto)
    {
        const QModelIndex c = celula(campo);
        QAbstractItemDelegate* d = grade.itemDelegateForIndex(c);
        std::unique_ptr<QLineEdit> editor(qobject_cast<QLineEdit*>(d->createEditor(grade.viewport(), QStyleOptionViewItem(), c)));
        if (!editor)
            return editor;
        d->setEditorData(editor.get(), c);
        editor->setText(texto);
        d->setModelData(editor.get(), grade.model(), c);
        return editor;
    }
    QVariant valor(const char* campo) { return ds.value(QString::fromLatin1(campo)); }

    DataSet ds;
    Grid grade;
};

TEST_F(CelulasGrade, EachCellIsTypedInTheEditorOfItsFieldsType)
{
    const struct {
        const char* campo;
        const char* mascara;  // the editor's input mask, "" for none
        const char* mostrado; // the editor's text on opening
    } casos[] = {
        {"Vencimento", "99/99/9999;_", "15/01/2026"},
        {"Registro", "99/99/9999 99:99;_", "15/01/2026 14:30"},
        {"Cadastro", "99/99/9999;_", "15/01/2026"},
        {"Inicio", "99:99;_", "08:00"},
        {"Meses", "", "6"},
        {"Salario", "", "2500"},
        {"Ajuste", "", "1,5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        const QModelIndex i = celula(c.campo);
        std::unique_ptr<QWidget> w(grade.itemDelegateForIndex(i)->createEditor(grade.viewport(), QStyleOptionViewItem(), i));
        auto* editor = qobject_cast<QLineEdit*>(w.get());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->inputMask(), QString::fromLatin1(c.mascara));
        grade.itemDelegateForIndex(i)->setEditorData(editor, i);
        EXPECT_EQ(editor->displayText(), QString::fromLatin1(c.mostrado));
        if (!*c.mascara) {
            EXPECT_TRUE(qobject_cast<const NumberValidator*>(editor->validator()));
        }
    }
}

TEST_F(CelulasGrade, ValidValuesReachTheRowAndInvalidOnesAreRefusedBeforeIt)
{
    const struct {
        const char* campo;
        const char* texto;
        QVariant guardado;  // invalid: refused
        const char* titulo; // the column the refusal names
    } casos[] = {
        {"Vencimento", "28/02/2027", QDate(2027, 2, 28), ""},
        {"Vencimento", "29/02/2028", QDate(2028, 2, 29), ""},
        {"Vencimento", "31/02/2027", {}, "Dt. Vencimento"},
        {"Vencimento", "99/99/9999", {}, "Dt. Vencimento"},
        {"Vencimento", "12/13/2027", {}, "Dt. Vencimento"},
        {"Vencimento", "15/03/27", {}, "Dt. Vencimento"},
        {"Registro", "01/03/2027 09:15", QDateTime(QDate(2027, 3, 1), QTime(9, 15)), ""},
        {"Registro", "31/02/2027 09:15", {}, "Registro"},
        {"Registro", "01/03/2027 24:00", {}, "Registro"},
        {"Cadastro", "02/03/2027", QDateTime(QDate(2027, 3, 2), QTime(14, 30)), ""}, // keeps its time
        {"Cadastro", "30/02/2027", {}, "Cadastro"},
        {"Inicio", "09:45", QTime(9, 45), ""},
        {"Inicio", "25:10", {}, "Início"},
        {"Inicio", "10:60", {}, "Início"},
        {"Meses", "12", qlonglong(12), ""},
        {"Salario", "3200,75", 3200.75, ""},
        {"Salario", "3200,", 3200.0, ""},
        {"Salario", ",5", 0.5, ""},
        {"Salario", ",", {}, "Salário"},
        {"Salario", "-10", {}, "Salário"},   // a pasted minus where the grid takes none
        {"Salario", "1.200,00", {}, "Salário"},
        {"Meses", "1,5", {}, "Meses"},
        {"Ajuste", "-2,25", -2.25, ""},
        {"Ajuste", "-", {}, "Ajuste"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        const QVariant antes = valor(c.campo);
        MensagemScript mensagens;
        auto editor = digita(c.campo, QString::fromUtf8(c.texto));
        ASSERT_TRUE(editor);
        if (c.guardado.isValid()) {
            EXPECT_TRUE(mensagens.vazio()) << mensagens.ultima().texto.toStdString();
            EXPECT_EQ(valor(c.campo), c.guardado);
            ds.cancel();
            continue;
        }
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.ultima().titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("\"%1\" não é um valor válido para o campo \"%2\".")
                                                .arg(editor->text(), QString::fromUtf8(c.titulo)));
        EXPECT_EQ(valor(c.campo), antes);
        EXPECT_FALSE(ds.isEditing()) << "the row is not touched";
    }
}

TEST_F(CelulasGrade, AnEmptyEditorClearsTheCell)
{
    for (const char* campo : {"Vencimento", "Inicio", "Meses", "Salario"}) {
        SCOPED_TRACE(campo);
        MensagemScript mensagens;
        auto editor = digita(campo, QString());
        EXPECT_TRUE(mensagens.vazio());
        EXPECT_TRUE(valor(campo).isNull()) << valor(campo).toString().toStdString();
        ds.cancel();
    }
}

TEST(NumeroDigitado, TheEditorTakesDigitsTheDecimalCommaAndAMinusWhereAllowed)
{
    const struct {
        const char* texto;
        bool decimais, negativo, aceito;
    } casos[] = {
        {"1234", false, false, true},   {"12,5", false, false, false}, {"-3", false, false, false},
        {"-3", false, true, true},      {"12,5", true, false, true},   {",5", true, false, true},
        {"12,", true, false, true},     {"1,2,3", true, false, false}, {"1.200", true, false, false},
        {"abc", true, true, false},     {"1a", true, true, false},     {"-12,75", true, true, true},
        {"3-", true, true, false},      {"1e5", true, true, false},    {" 1", true, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + (c.decimais ? " decimais" : " inteiros") + (c.negativo ? " negativos" : ""));
        NumberValidator v(c.decimais, c.negativo, nullptr);
        QString texto = QString::fromLatin1(c.texto);
        int pos = int(texto.size());
        EXPECT_EQ(v.validate(texto, pos) != QValidator::Invalid, c.aceito);
    }
}

TEST(NumeroDigitado, ATableOfItemsTakesTheSameEditors)
{
    QTableWidget tabela(1, 2);
    tabela.setHorizontalHeaderLabels({QStringLiteral("Valor"), QStringLiteral("Dt. Pagamento")});
    tabela.setItem(0, 0, new QTableWidgetItem(QStringLiteral("1.250,00")));
    tabela.setItem(0, 1, new QTableWidgetItem(QStringLiteral("10/02/2026")));
    auto* valor = new NumberDelegate(&tabela, NumberDelegate::Decimais);
    auto* data = new platform::ui::DateDelegate(&tabela);
    data->storeDate = [&](const QModelIndex& i, const QDate& d) { tabela.item(i.row(), i.column())->setText(d.toString(QStringLiteral("dd/MM/yyyy"))); };
    tabela.setItemDelegateForColumn(0, valor);
    tabela.setItemDelegateForColumn(1, data);
    const auto digita = [&](int coluna, const QString& texto) {
        const QModelIndex c = tabela.model()->index(0, coluna);
        QAbstractItemDelegate* d = tabela.itemDelegateForIndex(c);
        std::unique_ptr<QLineEdit> editor(qobject_cast<QLineEdit*>(d->createEditor(tabela.viewport(), QStyleOptionViewItem(), c)));
        d->setEditorData(editor.get(), c);
        if (!texto.isNull())
            editor->setText(texto);
        const QString aberto = editor->text();
        d->setModelData(editor.get(), tabela.model(), c);
        return aberto;
    };
    MensagemScript mensagens;
    EXPECT_EQ(digita(0, QString()), QStringLiteral("1250,00")) << "the amount opens without its group dot";
    EXPECT_EQ(tabela.item(0, 0)->text(), QStringLiteral("1250,00"));
    digita(0, QStringLiteral("-"));
    EXPECT_EQ(tabela.item(0, 0)->text(), QStringLiteral("1250,00"));
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("\"-\" não é um valor válido para o campo \"Valor\"."));
    digita(0, QStringLiteral("99,9"));
    EXPECT_EQ(tabela.item(0, 0)->text(), QStringLiteral("99,9"));
    digita(1, QStringLiteral("31/02/2027"));
    EXPECT_EQ(tabela.item(0, 1)->text(), QStringLiteral("10/02/2026"));
    ASSERT_EQ(mensagens.mostradas().size(), 2);
    EXPECT_EQ(mensagens.ultima().texto, QStringLiteral("\"31/02/2027\" não é um valor válido para o campo \"Dt. Pagamento\"."));
    digita(1, QStringLiteral("28/02/2027"));
    EXPECT_EQ(tabela.item(0, 1)->text(), QStringLiteral("28/02/2027"));
}

TEST_F(CelulasGrade, DateAndTimeColumnsOpenWideEnoughForAWholeValue)
{
    // Empty cells and short titles: only the type tells the width.
    DataSet vazio;
    vazio.addField(QStringLiteral("D"), FieldType::Date);
    vazio.addField(QStringLiteral("H"), FieldType::Time);
    vazio.addField(QStringLiteral("R"), FieldType::DateTime).displayFormat = QStringLiteral("dd/MM/yyyy HH:mm");
    vazio.addField(QStringLiteral("N"), FieldType::String, 10);
    vazio.createDataSet();
    vazio.append();
    vazio.post();
    Grid g;
    g.setDataSet(&vazio);
    g.adjustColumnWidths();
    const QFontMetrics fm(g.font());
    EXPECT_GE(g.columnWidth(0), fm.horizontalAdvance(QStringLiteral("00/00/0000")) + g.editorMargin());
    EXPECT_GE(g.columnWidth(1), fm.horizontalAdvance(QStringLiteral("00:00")) + g.editorMargin());
    EXPECT_GE(g.columnWidth(2), fm.horizontalAdvance(QStringLiteral("00/00/0000 00:00")) + g.editorMargin());
    EXPECT_LT(g.columnWidth(3), fm.horizontalAdvance(QStringLiteral("00/00/0000"))) << "a text column keeps its own width";
}

} // namespace
