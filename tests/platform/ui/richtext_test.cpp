// Stored rich texts read into a document: the RTF the profiles use, HTML and plain text.
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

namespace {

using platform::ui::readRtf;
using platform::ui::setRichText;

// Each fragment of the document as "text|b|i|u|size", paragraphs joined by "¶".
QString descreve(const QTextDocument& doc)
{
    QStringList paragrafos;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QStringList partes;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            partes << QStringLiteral("%1|%2%3%4|%5")
                          .arg(f.text(), c.fontWeight() > QFont::Normal ? QStringLiteral("b") : QString(),
                               c.fontItalic() ? QStringLiteral("i") : QString(), c.fontUnderline() ? QStringLiteral("u") : QString())
                          .arg(c.fontPointSize());
        }
        paragrafos << partes.join(QLatin1Char(' '));
    }
    return paragrafos.join(QStringLiteral("¶"));
}

TEST(RichTextTest, RtfComAcentosNegritoEDoisParagrafos)
{
    // As a word processor writes it: header tables, a generator group, \'e7 and \u231? for
    // "ç", bold switched on and off, two paragraphs.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Tahoma;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Msftedit 5.41;}\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs20 "
        "A\\'e7\\'e3o r\\'e1pida: {\\b decis\\u227?o} e comunica\\u231?\\u227?o\\par\n"
        "Segundo par\\'e1grafo com {\\i it\\'e1lico}, \\ul sublinhado\\ulnone  e \\fs28 grande\\fs20 .\\par\n}");
    ASSERT_TRUE(platform::ui::isRtf(rtf));
    QTextDocument doc;
    setRichText(doc, rtf);
    EXPECT_EQ(doc.toPlainText(),
              QStringLiteral("Ação rápida: decisão e comunicação\nSegundo parágrafo com itálico, sublinhado e grande.\n"));
    const QString d = descreve(doc);
    EXPECT_TRUE(d.contains(QStringLiteral("Ação rápida: ||10"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("decisão|b|10"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("itálico|i|10"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("sublinhado|u|10"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("grande||14"))) << d.toStdString();
    // Nothing of the skipped groups reaches the text.
    EXPECT_FALSE(doc.toPlainText().contains(QStringLiteral("Arial")));
    EXPECT_FALSE(doc.toPlainText().contains(QStringLiteral("Msftedit")));
}

TEST(RichTextTest, EscapesESimbolos)
{
    struct Caso {
        const char* rtf;
        const char16_t* texto;
    };
    const Caso casos[] = {
        {"{\\rtf1 chaves \\{ e \\} e barra \\\\}", u"chaves { e } e barra \\"},
        {"{\\rtf1 \\'80 \\'93aspas\\'94 \\'9c}", u"€ “aspas” œ"},                  // Windows-1252, not Latin-1
        {"{\\rtf1\\uc2 \\u8364\\'80\\'80 euro}", u"€ euro"},                        // two stand-ins skipped
        {"{\\rtf1\\uc0 \\u233 t\\u233}", u"été"},                                    // no stand-in
        {"{\\rtf1 \\u-3913?x}", u"\uF0B7x"},                                         // negative: plus 65536
        {"{\\rtf1 a\\tab b\\line c}", u"a\tb\u2028c"},
        // The blank after a control word is its end, not text.
        {"{\\rtf1 \\emdash  \\endash  \\bullet  \\lquote x\\rquote  \\ldblquote y\\rdblquote}", u"— – • ‘x’ “y”"},
        {"{\\rtf1 fim{\\*\\unknown oculto}{\\pict 0102ff}{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", u"fimlink"},
        {"{\\rtf1 aberto {\\b sem fechar", u"aberto sem fechar"},                   // unbalanced: ends where it ends
    };
    for (const Caso& c : casos) {
        QTextDocument doc;
        readRtf(doc, QString::fromUtf8(c.rtf));
        EXPECT_EQ(doc.toRawText(), QString::fromUtf16(c.texto)) << c.rtf;
    }
}

TEST(RichTextTest, AlinhamentoDoParagrafo)
{
    QTextDocument doc;
    readRtf(doc, QStringLiteral("{\\rtf1\\pard\\qc centro\\par\\pard\\qj justo\\par\\pard esquerda}"));
    QTextBlock b = doc.begin();
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    b = b.next();
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    b = b.next();
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(RichTextTest, FontesRecuosEMarcadores)
{
    // As a rich-text editor writes a bulleted list: the bullet's own text in {\pntext},
    // the list in {\*\pn\pnlvlblt}, a hanging indent; fonts from the table, \deff by default.
    QTextDocument doc;
    readRtf(doc, QStringLiteral(
                     "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fnil Courier New;}{\\f1\\fswiss\\fcharset0 Arial;}{\\f2 Symbol;}}"
                     "{\\stylesheet{\\li9999 Normal;}}"
                     "\\pard\\li720\\fi360\\ri300 padr\\'e3o {\\f0 fixa}\\par"
                     "\\pard{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200 um\\par"
                     "{\\pntext\\f2\\'b7\\tab}dois\\par"
                     "\\pard depois\\par}"));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("padrão fixa\num\ndois\ndepois\n"));
    const auto familia = [&](int bloco, int fragmento) {
        auto it = doc.findBlockByNumber(bloco).begin();
        for (int i = 0; i < fragmento; ++i)
            ++it;
        return it.fragment().charFormat().fontFamilies().toStringList().value(0);
    };
    EXPECT_EQ(familia(0, 0), QStringLiteral("Arial"));
    EXPECT_EQ(familia(0, 1), QStringLiteral("Courier New"));
    // Twips to 96 dpi pixels; the style sheet's indent is not the paragraph's.
    const QTextBlockFormat recuado = doc.findBlockByNumber(0).blockFormat();
    EXPECT_DOUBLE_EQ(recuado.leftMargin(), 48);
    EXPECT_DOUBLE_EQ(recuado.textIndent(), 24);
    EXPECT_DOUBLE_EQ(recuado.rightMargin(), 20);
    EXPECT_EQ(doc.findBlockByNumber(0).textList(), nullptr);
    const QTextBlock um = doc.findBlockByNumber(1), dois = doc.findBlockByNumber(2);
    ASSERT_NE(um.textList(), nullptr);
    EXPECT_EQ(um.textList(), dois.textList());
    EXPECT_EQ(um.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(um.textList()->count(), 2);
    EXPECT_DOUBLE_EQ(um.blockFormat().textIndent(), 0);
    EXPECT_EQ(doc.findBlockByNumber(3).textList(), nullptr);
    EXPECT_EQ(doc.findBlockByNumber(3).blockFormat().indent(), 0);
    EXPECT_EQ(doc.findBlockByNumber(4).textList(), nullptr);
}

TEST(RichTextTest, HtmlETextoSimplesComoChegam)
{
    QTextDocument doc;
    setRichText(doc, QStringLiteral("<p>Perfil <b>realizador</b></p>"));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Perfil realizador"));
    EXPECT_TRUE(descreve(doc).contains(QStringLiteral("realizador|b|"))) << descreve(doc).toStdString();

    // A plain text keeps its "<" and its line ends.
    setRichText(doc, QStringLiteral("A < C\nsegunda linha {\\b não é RTF}"));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("A < C\nsegunda linha {\\b não é RTF}"));
    EXPECT_FALSE(platform::ui::isRtf(QStringLiteral("texto {\\rtf1 no meio}")));
    EXPECT_TRUE(platform::ui::isRtf(QStringLiteral("  \r\n{\\rtf1 x}")));
}

} // namespace
