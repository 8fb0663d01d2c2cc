#include "platform/ui/RichText.h"

#include "platform/sys/Text.h"

#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace platform::ui {

namespace {

// Groups whose content is not text of the document.
const QSet<QString>& destinosIgnorados()
{
    static const QSet<QString> nomes{
        QStringLiteral("fonttbl"),     QStringLiteral("colortbl"),     QStringLiteral("stylesheet"),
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
    bool ignora = false;        // inside a skipped destination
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
                if (destinosIgnorados().contains(m_rtf.mid(p + 1, f - p - 1)))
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
        } else if (p == QLatin1String("fs")) {
            if (temParametro && n > 0)
                e.tamanho = n / 2.0;
        } else if (p == QLatin1String("plain")) {
            e.negrito = e.italico = e.sublinhado = false;
            e.tamanho = 12;
        } else if (p == QLatin1String("uc")) {
            if (temParametro && n >= 0)
                e.uc = n;
        } else if (p == QLatin1String("pard")) {
            m_alinhamento = Qt::AlignLeft;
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
        m_cursor.insertText(t, f);
    }

    void paragrafo()
    {
        if (estado().ignora)
            return;
        fechaParagrafo();
        m_cursor.insertBlock();
    }

    // The paragraph's alignment is the one in force when it ends.
    void fechaParagrafo()
    {
        QTextBlockFormat b = m_cursor.blockFormat();
        b.setAlignment(m_alinhamento);
        m_cursor.setBlockFormat(b);
    }

    const QString& m_rtf;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    std::vector<Estado> m_pilha;
    int m_pular = 0;
    Qt::Alignment m_alinhamento = Qt::AlignLeft;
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
