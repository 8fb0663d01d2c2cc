// The meeting's script editor: formatted text saved as HTML and shown again, a script kept
// as RTF imported once and written back as HTML, a blank script cleared, an effected
// meeting only shown, the twin company's meeting neither shown nor written, the ruler's
// markers for an indented paragraph and the caret's line and column.
#include "Desenvolvimento.h"

#include "platform/ui/Mensagem.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontrosScript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

using kvtest::DesenvolvimentoTest;
using platform::ui::MensagemScript;

namespace {

// Fixture: one meeting still open to changes and one already effected. Scripts are checked both in
// the editor and in the Script column, since closing the editor can write too.
class EncontroScript : public DesenvolvimentoTest {
protected:
    void SetUp() override
    {
        DesenvolvimentoTest::SetUp();
        pacote = criaPacote(empresa, QStringLiteral("Vendas"), usuario, QDate(2026, 6, 30));
        encontro = criaEncontro(pacote, {.num = 1, .passos = 10});
        efetivado = criaEncontro(pacote, {.num = 2, .efetivado = true});
    }

    void TearDown() override
    {
        // The editor is a child of this form (findChild finds it), so deleting the form takes an
        // open editor along.
        delete encontros;
        DesenvolvimentoTest::TearDown();
    }

    // Replaces the form of an earlier call, whose reference is dead from then on. The flag has to
    // agree with the state of the row, as it is passed apart from the meeting's id.
    TfrmDesenvolvimentoEquipesEncontros& abreEncontro(int gee, bool efetivadoFlag = false)
    {
        delete encontros;
        encontros = new TfrmDesenvolvimentoEquipesEncontros(nullptr, pacote, 0, gee, 1, true, true, efetivadoFlag, !efetivadoFlag);
        encontros->show();
        return *encontros;
    }

    // "&Script" of the meeting form: the editor it opened.
    TfrmDesenvolvimentoEquipesEncontrosScript* abreScript(TfrmDesenvolvimentoEquipesEncontros& f)
    {
        // A disabled button would swallow the click, so its state is checked first.
        EXPECT_TRUE(f.btnScript->isEnabled());
        QTest::mouseClick(f.btnScript, Qt::LeftButton);
        auto* s = f.findChild<TfrmDesenvolvimentoEquipesEncontrosScript*>();
        // A function that returns a value can't use ASSERT, so a missing editor is reported here,
        // guarded by the if below and stopped by the ASSERT of the caller.
        EXPECT_NE(s, nullptr);
        if (s) {
            EXPECT_TRUE(s->isVisible());
            EXPECT_FALSE(f.btnScript->isEnabled());
            EXPECT_TRUE(f.ScriptAberto());
        }
        return s;
    }

    // Closes the editor with Esc and checks that it is gone and that the meeting form offers it
    // again. The pointer passed in is dead afterwards.
    void fecha(TfrmDesenvolvimentoEquipesEncontrosScript* s)
    {
        // Turns null when the editor is destroyed, which a plain pointer could not tell.
        QPointer<TfrmDesenvolvimentoEquipesEncontrosScript> p(s);
        QTest::keyClick(s->Editor, Qt::Key_Escape);
        // A deferred delete waits for the event loop and the test runs none, so it is delivered by
        // hand. Without this the editor would still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull());
        EXPECT_TRUE(encontros->btnScript->isEnabled());
        EXPECT_FALSE(encontros->ScriptAberto());
    }

    // Returned as a QVariant because a cleared script is NULL, and that must stay distinct from an
    // empty text.
    QVariant scriptGravado(int gee)
    {
        return db().scalar(QStringLiteral("select Script from GestaoEncontroEncontro where GestaoEncontroEncontroID = :g"), {{"g", gee}});
    }

    // Writes the column directly, to plant an old script. It has to run before the editor opens
    // and reads it.
    void gravaScript(int gee, const QVariant& texto)
    {
        db().execute(QStringLiteral("update GestaoEncontroEncontro set Script = :s where GestaoEncontroEncontroID = :g"),
                     {{"s", texto}, {"g", gee}});
    }

    // "text|b|i|u" of each fragment with some text.
    static QStringList fragmentos(const QTextDocument& doc)
    {
        QStringList out;
        // A fragment is a run of text in one format, so a word set in bold inside a sentence
        // splits it in three. A run of blanks alone is skipped.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                if (fr.text().trimmed().isEmpty())
                    continue;
                const QTextCharFormat f = fr.charFormat();
                // A bold "decisivo" gives "decisivo|b" and a plain text ends at the bar. A weight
                // above Normal counts as bold.
                out << fr.text() + QStringLiteral("|") + (f.fontWeight() > QFont::Normal ? QStringLiteral("b") : QString())
                           + (f.fontItalic() ? QStringLiteral("i") : QString()) + (f.fontUnderline() ? QStringLiteral("u") : QString());
            }
        return out;
    }

    MensagemScript mensagens;     // the meeting form's notices are answered, never shown
    int pacote = 0, encontro = 0, efetivado = 0;
    TfrmDesenvolvimentoEquipesEncontros* encontros = nullptr;
};

TEST_F(EncontroScript, NegritoGravadoComoHtmlEReaberto)
{
    auto& f = abreEncontro(encontro);
    auto* s = abreScript(f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Script do Encontro"));
    EXPECT_EQ(s->lblEncontro->text(), QStringLiteral("Encontro Nº 1"));
    EXPECT_EQ(s->FontSize->value(), 10);
    // The font list holds the screen's fonts, sorted.
    ASSERT_GT(s->FontName->count(), 0);
    // Each name is compared with the one before it; equal neighbours pass.
    for (int i = 1; i < s->FontName->count(); ++i)
        EXPECT_LE(s->FontName->itemText(i - 1).localeAwareCompare(s->FontName->itemText(i)), 0);
    // Opening the script again while it is open does nothing.
    QTest::mouseClick(f.btnScript, Qt::LeftButton);
    EXPECT_EQ(f.findChildren<TfrmDesenvolvimentoEquipesEncontrosScript*>().size(), 1);

    QTest::keyClicks(s->Editor, QStringLiteral("Abertura "));
    // With nothing selected the button sets the format of what is typed next, and the second click
    // takes it back. The blanks are typed outside the bold run.
    QTest::mouseClick(s->BoldButton, Qt::LeftButton);
    QTest::keyClicks(s->Editor, QStringLiteral("decisivo"));
    QTest::mouseClick(s->BoldButton, Qt::LeftButton);
    QTest::keyClicks(s->Editor, QStringLiteral(" final"));
    QTest::mouseClick(s->SaveButton, Qt::LeftButton);
    const QString salvo = scriptGravado(encontro).toString();
    // Stored as markup and not as plain text, which would have lost the bold.
    EXPECT_TRUE(Qt::mightBeRichText(salvo)) << salvo.toStdString();
    EXPECT_FALSE(salvo.startsWith(QStringLiteral("{\\rtf")));
    fecha(s);

    s = abreScript(f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Editor->toPlainText(), QStringLiteral("Abertura decisivo final"));
    // The blanks at the edges of the runs have to survive the way through HTML: "Abertura " and "
    // final" keep theirs.
    EXPECT_EQ(fragmentos(*s->Editor->document()),
              (QStringList{QStringLiteral("Abertura |"), QStringLiteral("decisivo|b"), QStringLiteral(" final|")}));
    // The toolbar shows the state of the text at the caret.
    QTextCursor c = s->Editor->textCursor();
    // "Abertura " fills positions 0 to 8 and "decisivo" starts at 9, so 12 lies inside the bold
    // word and 3 inside the plain one.
    c.setPosition(12);
    s->Editor->setTextCursor(c);
    EXPECT_TRUE(s->BoldButton->isChecked());
    c.setPosition(3);
    s->Editor->setTextCursor(c);
    EXPECT_FALSE(s->BoldButton->isChecked());
    fecha(s);
    // Closing without a change writes nothing new.
    EXPECT_EQ(scriptGravado(encontro).toString(), salvo);
}

TEST_F(EncontroScript, RtfAntigoImportadoUmaVezEGravadoComoHtml)
{
    gravaScript(encontro, QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}"
        "{\\f2\\froman Times New Roman;}}\\viewkind4\\uc1\\pard\\qc\\f0\\fs20 Reuni\\'e3o de {\\b Decis\\'e3o}\\par\n"
        "\\pard {\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200 "
        "\\f2 A\\'e7\\u227?o um\\par\n"
        "{\\pntext\\f1\\'b7\\tab}A\\'e7\\'e3o dois\\par\n\\pard\\f0 Fim\\par\n}"));
    auto& f = abreEncontro(encontro);
    auto* s = abreScript(f);
    ASSERT_NE(s, nullptr);
    const QTextDocument& doc = *s->Editor->document();
    // Each \par ends a paragraph, so the last one leaves an empty paragraph behind and the text
    // ends in a line break.
    EXPECT_EQ(s->Editor->toPlainText(), QStringLiteral("Reunião de Decisão\nAção um\nAção dois\nFim\n"));
    EXPECT_TRUE(fragmentos(doc).contains(QStringLiteral("Decisão|b")));
    EXPECT_EQ(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Asserted first, because the comparison below would also pass with two null lists. Both items
    // must share one list, not have one each.
    ASSERT_NE(doc.findBlockByNumber(1).textList(), nullptr);
    EXPECT_EQ(doc.findBlockByNumber(1).textList(), doc.findBlockByNumber(2).textList());
    // The \pard before "Fim" resets the paragraph, which ends the list.
    EXPECT_EQ(doc.findBlockByNumber(3).textList(), nullptr);
    EXPECT_EQ(doc.findBlockByNumber(1).begin().fragment().charFormat().fontFamilies().toStringList().value(0),
              QStringLiteral("Times New Roman"));
    // Save was not pressed: closing alone has to write the imported script.
    fecha(s);

    // Written back once as HTML, which opens the same.
    const QString salvo = scriptGravado(encontro).toString();
    EXPECT_FALSE(salvo.trimmed().startsWith(QStringLiteral("{\\rtf"))) << salvo.toStdString();
    EXPECT_TRUE(salvo.contains(QStringLiteral("<li")));
    s = abreScript(f);
    ASSERT_NE(s, nullptr);
    // The second opening reads HTML, so the same checks now cover what was written: text, bold and
    // list.
    EXPECT_EQ(s->Editor->toPlainText(), QStringLiteral("Reunião de Decisão\nAção um\nAção dois\nFim\n"));
    EXPECT_TRUE(fragmentos(*s->Editor->document()).contains(QStringLiteral("Decisão|b")));
    EXPECT_NE(s->Editor->document()->findBlockByNumber(2).textList(), nullptr);
    QTextCursor c = s->Editor->textCursor();
    // Two characters into the second bullet, then the start of "Fim": the button has to follow the
    // caret in and out of the list.
    c.setPosition(s->Editor->document()->findBlockByNumber(2).position() + 2);
    s->Editor->setTextCursor(c);
    EXPECT_TRUE(s->BulletsButton->isChecked());
    c.setPosition(s->Editor->document()->findBlockByNumber(3).position());
    s->Editor->setTextCursor(c);
    EXPECT_FALSE(s->BulletsButton->isChecked());
    fecha(s);
}

TEST_F(EncontroScript, EmBrancoLimpaOScriptGravado)
{
    gravaScript(encontro, QStringLiteral("<p>Roteiro antigo</p>"));
    auto& f = abreEncontro(encontro);
    auto* s = abreScript(f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Editor->toPlainText(), QStringLiteral("Roteiro antigo"));
    s->Editor->selectAll();
    // Typing over the selection replaces the old script with three blanks.
    QTest::keyClicks(s->Editor, QStringLiteral("   "));
    fecha(s);
    // NULL, not an HTML page with blanks in it: a script without visible text counts as none.
    EXPECT_TRUE(scriptGravado(encontro).isNull()) << scriptGravado(encontro).toString().toStdString();
}

TEST_F(EncontroScript, EncontroEfetivadoSoMostraEGemeaNaoAparece)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi {\\b Pronto}\\par}");
    gravaScript(efetivado, rtf);
    // The flag opens the meeting as effected, in line with its row.
    auto& f = abreEncontro(efetivado, true);
    auto* s = abreScript(f);
    ASSERT_NE(s, nullptr);
    // The RTF is still converted for showing; the checks that follow make sure that it can't be
    // changed or saved.
    EXPECT_EQ(s->Editor->toPlainText(), QStringLiteral("Pronto\n"));
    EXPECT_TRUE(s->Editor->isReadOnly());
    EXPECT_FALSE(s->BoldButton->isEnabled());
    EXPECT_FALSE(s->SaveButton->isEnabled());
    fecha(s);
    // Only shown: the RTF stays as it was.
    EXPECT_EQ(scriptGravado(efetivado).toString(), rtf);

    // A meeting of the twin company: nothing shown, nothing written.
    const int pacoteGemea = criaPacote(gemea, QStringLiteral("Gêmeo"), usuarioGemea, QDate(2026, 6, 30));
    const int encontroGemea = criaEncontro(pacoteGemea, {.num = 1});
    gravaScript(encontroGemea, QStringLiteral("<p>Segredo da gêmea</p>"));
    // Created by hand, since the button would open the script of the form's own meeting. It needs
    // that form as parent, because fecha() checks the button and state there.
    auto* g = new TfrmDesenvolvimentoEquipesEncontrosScript(&f);
    g->Abre(encontroGemea, 1, false);
    g->show();
    EXPECT_EQ(g->Editor->toPlainText(), QString());
    // Typed on purpose into the empty editor: closing with pending text is the moment when a wrong
    // write would happen.
    QTest::keyClicks(g->Editor, QStringLiteral("Escrito"));
    fecha(g);
    EXPECT_EQ(scriptGravado(encontroGemea).toString(), QStringLiteral("<p>Segredo da gêmea</p>"));
}

// A plain TEST: the function works on numbers alone and needs neither form nor database.
TEST(EncontroScriptRegua, MarcadoresPelasFormulas)
{
    // First = primeira * 4/3 + 2, left = (primeira + esquerda) * 4/3 + 2, right = largura -
    // (direita + 6) * 4/3 - 6. With no indents and a width of 600 that is 2, 2 and 600 - 8 - 6 =
    // 586. The left indent is relative to the first line, so -18 puts it left of that line.
    const struct {
        int primeira, esquerda, direita, largura;
        MarcadoresRegua esperado;
    } casos[] = {
        {0, 0, 0, 600, {2, 2, 586}},
        {36, -18, 24, 600, {50, 26, 554}},     // 36*4/3=48; 18*4/3=24; (24+6)*4/3=40
        {10, 5, 1, 400, {15, 22, 385}},        // 13.3 -> 13; 20; 9.3 -> 9
    };
    for (const auto& c : casos) {
        const MarcadoresRegua m = PosicaoMarcadores(c.primeira, c.esquerda, c.direita, c.largura);
        // The first indent differs in each case, so it tells which one failed.
        EXPECT_EQ(m.FirstInd, c.esperado.FirstInd) << c.primeira;
        EXPECT_EQ(m.LeftInd, c.esperado.LeftInd) << c.primeira;
        EXPECT_EQ(m.RightInd, c.esperado.RightInd) << c.primeira;
    }
}

TEST_F(EncontroScript, MarcadoresDeParagrafoRecuadoELinhaColuna)
{
    // Margins are given in pixels and the ruler's formula takes points, at 4 pixels to 3 points:
    // 48 + 24 = 72 px is 54 pt, 48 px is 36 pt and 32 px is 24 pt.
    gravaScript(encontro, QStringLiteral("<p>Primeiro</p>"
                                         "<p style=\"margin-left:48px; margin-right:32px; text-indent:24px;\">Recuado aqui</p>"));
    auto& f = abreEncontro(encontro);
    auto* s = abreScript(f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->lblPosicao->text(), QStringLiteral("Line:   1   Col:   1"));
    QTextCursor c = s->Editor->textCursor();
    // Seven characters into the second paragraph is column 8, since line and column count from 1.
    c.setPosition(s->Editor->document()->findBlockByNumber(1).position() + 7);
    s->Editor->setTextCursor(c);
    EXPECT_EQ(s->lblPosicao->text(), QStringLiteral("Line:   2   Col:   8"));
    // First line 48+24 px = 54 pt, the others 18 pt to its left, 24 pt from the right.
    const int largura = s->Ruler->width();
    // 54 * 4 / 3 + 2 = 74 for the first line and 36 * 4 / 3 + 2 = 50 for the others. The product
    // comes before the division, so the integers stay exact.
    EXPECT_EQ(s->FirstInd->x(), 54 * 4 / 3 + 2);
    EXPECT_EQ(s->LeftInd->x(), 36 * 4 / 3 + 2);
    // 30 is the 24 pt of the margin plus the fixed 6, so the marker stands 40 + 6 pixels from the
    // ruler's end. The width is read from the ruler as laid out, not assumed.
    EXPECT_EQ(s->RightInd->x(), largura - 30 * 4 / 3 - 6);
    // Back to the first paragraph: the markers return to the margins.
    QTest::keyClick(s->Editor, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(s->FirstInd->x(), 2);
    // With no right margin the fixed 6 pt remain, which are the 8 pixels here.
    EXPECT_EQ(s->RightInd->x(), largura - 8 - 6);
    EXPECT_EQ(s->lblPosicao->text(), QStringLiteral("Line:   1   Col:   1"));
    QTest::keyClick(s->Editor, Qt::Key_Right);
    QTest::keyClick(s->Editor, Qt::Key_Right);
    EXPECT_EQ(s->lblPosicao->text(), QStringLiteral("Line:   1   Col:   3"));
    fecha(s);
}

} // namespace
