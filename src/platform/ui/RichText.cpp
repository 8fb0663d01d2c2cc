#include "platform/ui/RichText.h"

#include "platform/sys/Text.h"

#include <QHash>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <vector>

namespace platform::ui {

namespace {

// Groups whose content is not text of the document.
const QSet<QString>& destinosIgnorados()
{
    static const QSet<QString> nomes{
        QStringLiteral("pntext"),      QStringLiteral("listtext"),     QStringLiteral("colortbl"),     QStringLiteral("stylesheet"),
        QStringLiteral("info"),        QStringLiteral("pict"),         QStringLiteral("object"),
        QStringLiteral("header"),      QStringLiteral("headerl"),      QStringLiteral("headerr"),
        QStringLiteral("headerf"),     QStringLiteral("footer"),       QStringLiteral("footerl"),
        QStringLiteral("footerr"),     QStringLiteral("footerf"),      QStringLiteral("footnote"),
        QStringLiteral("listtable"),   QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"),
        QStringLiteral("fldinst"),     QStringLiteral("xmlnstbl"),     QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),   QStringLiteral("themedata"),    QStringLiteral("colorschememapping"),
        QStringLiteral("revtbl"),      QStringLiteral("filetbl"),      QStringLiteral("pgdsctbl"),
        QStringLiteral("shpinst"),     QStringLiteral("nonshppict"),   QStringLiteral("generator"),
        QStringLiteral("author"),      QStringLiteral("operator"),     QStringLiteral("title"),
        QStringLiteral("subject"),     QStringLiteral("comment"),      QStringLiteral("company"),
        QStringLiteral("doccomm"),     QStringLiteral("keywords"),     QStringLiteral("mmathPr"),
    };
    return nomes;
}

// What a group holds while it is read; a group starts with its parent's.
struct Estado {
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    double tamanho = 12;        // points (RTF's default is \fs24)
    int uc = 1;                 // characters that stand in for each \uN
    int fonte = -1;             // \fN; -1: the document's default (\deffN)
    bool ignora = false;        // inside a skipped destination
    bool tabelaFontes = false;  // inside {\fonttbl …}: text is font names
};

class LeitorRtf {
public:
    LeitorRtf(QTextDocument& doc, const QString& rtf) : m_rtf(rtf), m_cursor(&doc) {}

    void le()
    {
        m_pilha.push_back(Estado{});
        const qsizetype n = m_rtf.size();
        while (m_pos < n) {
            const QChar c = m_rtf.at(m_pos);
            if (c == QLatin1Char('{')) {
                ++m_pos;
                m_pular = 0;
                abreGrupo();
            } else if (c == QLatin1Char('}')) {
                ++m_pos;
                m_pular = 0;
                if (m_pilha.size() > 1)
                    m_pilha.pop_back();
            } else if (c == QLatin1Char('\\')) {
                ++m_pos;
                controle();
            } else {
                ++m_pos;
                // Line ends of the file are not text.
                if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                    continue;
                texto(QString(c));
            }
        }
        // The empty paragraph after the last \par is no list item.
        if (m_cursor.block().length() <= 1)
            m_marcador = false;
        fechaParagrafo();
    }

private:
    Estado& estado() { return m_pilha.back(); }

    void abreGrupo()
    {
        Estado novo = estado();
        // "{\*\name …}": a destination the reader may skip; "{\fonttbl …}" and the like.
        qsizetype p = m_pos;
        while (p < m_rtf.size() && (m_rtf.at(p) == QLatin1Char('\r') || m_rtf.at(p) == QLatin1Char('\n')))
            ++p;
        if (p + 1 < m_rtf.size() && m_rtf.at(p) == QLatin1Char('\\')) {
            if (m_rtf.at(p + 1) == QLatin1Char('*')) {
                novo.ignora = true;
            } else {
                qsizetype f = p + 1;
                while (f < m_rtf.size() && m_rtf.at(f).isLetter() && m_rtf.at(f).unicode() < 128)
                    ++f;
                const QString nome = m_rtf.mid(p + 1, f - p - 1);
                if (nome == QLatin1String("fonttbl"))
                    novo.tabelaFontes = true;
                else if (destinosIgnorados().contains(nome))
                    novo.ignora = true;
            }
        }
        m_pilha.push_back(novo);
    }

    void controle()
    {
        if (m_pos >= m_rtf.size())
            return;
        const QChar c = m_rtf.at(m_pos);
        if (!(c.isLetter() && c.unicode() < 128)) {
            ++m_pos;
            simbolo(c);
            return;
        }
        const qsizetype inicio = m_pos;
        while (m_pos < m_rtf.size() && m_rtf.at(m_pos).isLetter() && m_rtf.at(m_pos).unicode() < 128)
            ++m_pos;
        const QString palavra = m_rtf.mid(inicio, m_pos - inicio);
        bool temParametro = false;
        int parametro = 0;
        const qsizetype inicioNumero = m_pos;
        if (m_pos < m_rtf.size() && m_rtf.at(m_pos) == QLatin1Char('-'))
            ++m_pos;
        while (m_pos < m_rtf.size() && m_rtf.at(m_pos).isDigit() && m_rtf.at(m_pos).unicode() < 128)
            ++m_pos;
        if (m_pos > inicioNumero && !(m_pos == inicioNumero + 1 && m_rtf.at(inicioNumero) == QLatin1Char('-'))) {
            parametro = m_rtf.mid(inicioNumero, m_pos - inicioNumero).toInt(&temParametro);
        } else {
            m_pos = inicioNumero;
        }
        // One blank ends the control word and belongs to it.
        if (m_pos < m_rtf.size() && m_rtf.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
        palavraDeControle(palavra, temParametro, parametro);
    }

    // A control symbol: "\'hh", "\{", "\~", …
    void simbolo(QChar c)
    {
        switch (c.unicode()) {
        case '\'': {
            bool ok = false;
            const int byte = m_rtf.mid(m_pos, 2).toInt(&ok, 16);
            m_pos += 2;
            if (ok)
                texto(sys::text::decodeWindows1252(QByteArray(1, char(byte))));
            return;
        }
        case '{':
        case '}':
        case '\\':
            texto(QString(c));
            return;
        case '~':
            texto(QString(QChar(0x00A0)));
            return;
        case '_':
            texto(QString(QChar(0x2011)));
            return;
        case '\r':
        case '\n':
            // "\" before a line end is \par.
            paragrafo();
            return;
        case '\t':
            texto(QStringLiteral("\t"));
            return;
        default:
            // "\-" (optional hyphen), "\*" outside a group start, "\:" and others: nothing.
            consomeSubstituto();
            return;
        }
    }

    void palavraDeControle(const QString& p, bool temParametro, int n)
    {
        Estado& e = estado();
        const bool liga = !temParametro || n != 0;
        if (p == QLatin1String("u")) {
            // \uN is a UTF-16 unit as a signed 16-bit number; the next uc characters are
            // its stand-in for readers without Unicode.
            texto(QString(QChar(char16_t(n < 0 ? n + 65536 : n))));
            m_pular = e.uc;
            return;
        }
        if (p == QLatin1String("bin")) {
            // Binary data of n bytes: never text.
            m_pos += std::max(0, n);
            return;
        }
        if (consomeSubstituto())
            return;
        if (p == QLatin1String("par") || p == QLatin1String("sect") || p == QLatin1String("page")
            || p == QLatin1String("row")) {
            paragrafo();
        } else if (p == QLatin1String("line")) {
            texto(QString(QChar(0x2028)));
        } else if (p == QLatin1String("tab") || p == QLatin1String("cell")) {
            texto(QStringLiteral("\t"));
        } else if (p == QLatin1String("b")) {
            e.negrito = liga;
        } else if (p == QLatin1String("i")) {
            e.italico = liga;
        } else if (p == QLatin1String("ul")) {
            e.sublinhado = liga;
        } else if (p == QLatin1String("ulnone")) {
            e.sublinhado = false;
        } else if (p == QLatin1String("f")) {
            if (temParametro) {
                e.fonte = n;
                if (e.tabelaFontes)
                    m_nomeFonte.clear();
            }
        } else if (p == QLatin1String("deff")) {
            if (temParametro)
                m_fontePadrao = n;
        } else if (p == QLatin1String("pnlvlblt")) {
            // The paragraph is an item of a bulleted list ({\*\pn\pnlvlblt …}).
            m_marcador = true;
        } else if (p == QLatin1String("li")) {
            if (!e.ignora)
                m_recuoEsquerdo = n;
        } else if (p == QLatin1String("fi")) {
            if (!e.ignora)
                m_recuoPrimeira = n;
        } else if (p == QLatin1String("ri")) {
            if (!e.ignora)
                m_recuoDireito = n;
        } else if (p == QLatin1String("fs")) {
            if (temParametro && n > 0)
                e.tamanho = n / 2.0;
        } else if (p == QLatin1String("plain")) {
            e.negrito = e.italico = e.sublinhado = false;
            e.tamanho = 12;
            e.fonte = -1;
        } else if (p == QLatin1String("uc")) {
            if (temParametro && n >= 0)
                e.uc = n;
        } else if (p == QLatin1String("pard")) {
            m_alinhamento = Qt::AlignLeft;
            m_marcador = false;
            m_recuoEsquerdo = m_recuoPrimeira = m_recuoDireito = 0;
        } else if (p == QLatin1String("ql")) {
            m_alinhamento = Qt::AlignLeft;
        } else if (p == QLatin1String("qc")) {
            m_alinhamento = Qt::AlignHCenter;
        } else if (p == QLatin1String("qr")) {
            m_alinhamento = Qt::AlignRight;
        } else if (p == QLatin1String("qj")) {
            m_alinhamento = Qt::AlignJustify;
        } else if (p == QLatin1String("emdash")) {
            texto(QString(QChar(0x2014)));
        } else if (p == QLatin1String("endash")) {
            texto(QString(QChar(0x2013)));
        } else if (p == QLatin1String("bullet")) {
            texto(QString(QChar(0x2022)));
        } else if (p == QLatin1String("lquote")) {
            texto(QString(QChar(0x2018)));
        } else if (p == QLatin1String("rquote")) {
            texto(QString(QChar(0x2019)));
        } else if (p == QLatin1String("ldblquote")) {
            texto(QString(QChar(0x201C)));
        } else if (p == QLatin1String("rdblquote")) {
            texto(QString(QChar(0x201D)));
        }
    }

    // True (and one fewer to skip) while the stand-ins of a \uN are being passed over.
    bool consomeSubstituto()
    {
        if (m_pular <= 0)
            return false;
        --m_pular;
        return true;
    }

    void texto(const QString& t)
    {
        if (estado().ignora)
            return;
        if (estado().tabelaFontes) {
            // "{\f1\fswiss Arial;}": the name ends at its semicolon.
            if (t == QLatin1String(";")) {
                if (estado().fonte >= 0)
                    m_fontes.insert(estado().fonte, m_nomeFonte.trimmed());
                m_nomeFonte.clear();
            } else {
                m_nomeFonte += t;
            }
            return;
        }
        // Stand-ins of a \uN: literal characters and \'hh count one each.
        if (t.size() == 1 && m_pular > 0 && t.at(0) != QChar(0x2028)) {
            --m_pular;
            return;
        }
        const Estado& e = estado();
        QTextCharFormat f;
        f.setFontWeight(e.negrito ? QFont::Bold : QFont::Normal);
        f.setFontItalic(e.italico);
        f.setFontUnderline(e.sublinhado);
        f.setFontPointSize(e.tamanho);
        const QString familia = m_fontes.value(e.fonte >= 0 ? e.fonte : m_fontePadrao);
        if (!familia.isEmpty())
            f.setFontFamilies(QStringList{familia});
        m_cursor.insertText(t, f);
    }

    void paragrafo()
    {
        if (estado().ignora)
            return;
        fechaParagrafo();
        m_cursor.insertBlock();
    }

    // The paragraph's alignment, indents and bullet are the ones in force when it ends.
    // Indents come in twips; the document counts pixels of a 96 dpi screen (1/15 twip).
    // Consecutive bulleted paragraphs make one list, whose own indent replaces the hang
    // RTF writes for the bullet.
    void fechaParagrafo()
    {
        QTextBlockFormat b = m_cursor.blockFormat();
        b.setAlignment(m_alinhamento);
        b.setRightMargin(m_recuoDireito / 15.0);
        if (m_marcador) {
            b.setLeftMargin(0);
            b.setTextIndent(0);
        } else {
            b.setLeftMargin((m_recuoEsquerdo) / 15.0);
            b.setTextIndent(m_recuoPrimeira / 15.0);
        }
        m_cursor.setBlockFormat(b);
        // A new paragraph starts inside its predecessor's list.
        QTextList* atual = m_cursor.currentList();
        if (m_marcador) {
            const QTextBlock anterior = m_cursor.block().previous();
            QTextList* lista = anterior.isValid() ? anterior.textList() : nullptr;
            if (lista && lista->format().style() == QTextListFormat::ListDisc) {
                if (atual != lista)
                    lista->add(m_cursor.block());
            } else if (!atual) {
                m_cursor.createList(QTextListFormat::ListDisc);
            }
        } else if (atual) {
            atual->remove(m_cursor.block());
            // Leaving the list adds its indent to the paragraph's own: not wanted here.
            QTextBlockFormat semLista = m_cursor.blockFormat();
            semLista.setIndent(0);
            m_cursor.setBlockFormat(semLista);
        }
    }

    const QString& m_rtf;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    std::vector<Estado> m_pilha;
    int m_pular = 0;
    Qt::Alignment m_alinhamento = Qt::AlignLeft;
    bool m_marcador = false;
    int m_recuoEsquerdo = 0, m_recuoPrimeira = 0, m_recuoDireito = 0;   // twips
    QHash<int, QString> m_fontes;   // \fN of the font table -> family
    QString m_nomeFonte;
    int m_fontePadrao = 0;
};

} // namespace

bool isRtf(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i, 5) == QLatin1String("{\\rtf");
}

void readRtf(QTextDocument& document, const QString& rtf)
{
    document.clear();
    LeitorRtf(document, rtf).le();
}

void setRichText(QTextDocument& document, const QString& stored)
{
    if (isRtf(stored))
        readRtf(document, stored);
    else if (Qt::mightBeRichText(stored))
        document.setHtml(stored);
    else
        document.setPlainText(stored);
}

} // namespace platform::ui
