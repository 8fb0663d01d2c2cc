#include "platform/report/RichText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <vector>

namespace platform::report {

namespace {

// A piece of a word in one format; a word in two formats is two pieces with no blank
// between them.
struct Peca {
    QString texto;
    Font fonte;
    bool espaco = false;   // a blank follows
    bool quebra = false;   // a forced line break follows
};

Font fonteDoFormato(const QTextCharFormat& f, const Font& base, double tamanhoPadrao)
{
    Font r = base;
    r.size = f.fontPointSize() > 0 ? f.fontPointSize() : tamanhoPadrao;
    r.bold = f.fontWeight() > QFont::Normal;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    return r;
}

std::vector<Peca> pecasDoParagrafo(const QTextBlock& bloco, const Font& base, double tamanhoPadrao)
{
    std::vector<Peca> pecas;
    for (auto it = bloco.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragmento = it.fragment();
        if (!fragmento.isValid())
            continue;
        const Font fonte = fonteDoFormato(fragmento.charFormat(), base, tamanhoPadrao);
        QString palavra;
        // A blank ends the word before it (blanks in a row count as one; blanks at the
        // start of a paragraph are dropped); a line break ends it and the line.
        const auto fecha = [&](bool espaco, bool quebra) {
            if (!palavra.isEmpty() || quebra)
                pecas.push_back({palavra, fonte, espaco, quebra});
            else if (espaco && !pecas.empty())
                pecas.back().espaco = true;
            palavra.clear();
        };
        for (const QChar c : fragmento.text()) {
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
                fecha(true, false);
            else if (c == QChar(0x2028) || c == QChar(QChar::LineSeparator))
                fecha(false, true);
            else
                palavra += c;
        }
        if (!palavra.isEmpty())
            pecas.push_back({palavra, fonte, false, false});
    }
    return pecas;
}

// Distance from the top of a text's box (one line of its font) to its baseline, and below it.
double acima(const Font& f)
{
    return ascent(f) + (lineHeight(f) - textHeight(f)) / 2;
}
double abaixo(const Font& f)
{
    return lineHeight(f) - acima(f);
}

struct Trecho {
    QString texto;
    Font fonte;
    double x = 0;
};

} // namespace

void printRichText(Canvas& canvas, double x, double width, const QTextDocument& document, const Font& base)
{
    canvas.begin();
    const Font guardada = canvas.font();
    const double tamanhoPadrao = document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : base.size;
    double y = canvas.y();
    const double direita = x + width;

    // Prints one line of pieces [de, ate) and moves y below it.
    const auto linha = [&](const std::vector<Peca>& pecas, size_t de, size_t ate, Qt::Alignment alinhamento,
                           const Font& vazia, bool ultima) {
        double a = acima(vazia), b = abaixo(vazia);
        if (ate > de) {
            a = b = 0;
            for (size_t k = de; k < ate; ++k) {
                a = std::max(a, acima(pecas[k].fonte));
                b = std::max(b, abaixo(pecas[k].fonte));
            }
        }
        if (y + a + b > canvas.bodyBottom() + 1e-9) {
            canvas.newPage();
            y = canvas.y();
        }
        // Runs of one font, blanks between words kept inside a run; a justified line (but
        // its paragraph's last) spreads its words over the column, each word its own run.
        std::vector<Trecho> trechos;
        double cx = 0;
        double folga = 0;
        if ((alinhamento & Qt::AlignJustify) && !ultima) {
            double palavras = 0;
            int lacunas = 0;
            for (size_t k = de; k < ate; ++k) {
                palavras += textWidth(pecas[k].fonte, pecas[k].texto);
                if (pecas[k].espaco && k + 1 < ate)
                    ++lacunas;
            }
            if (lacunas > 0)
                folga = std::max(0.0, (width - palavras) / lacunas);
        }
        for (size_t k = de; k < ate; ++k) {
            const Peca& p = pecas[k];
            if (trechos.empty() || !(trechos.back().fonte == p.fonte) || folga > 0)
                trechos.push_back({QString(), p.fonte, cx});
            trechos.back().texto += p.texto;
            cx += textWidth(p.fonte, p.texto);
            if (p.espaco && k + 1 < ate) {
                if (folga > 0) {
                    cx += folga;
                } else {
                    trechos.back().texto += QLatin1Char(' ');
                    cx += textWidth(p.fonte, QStringLiteral(" "));
                }
            }
        }
        double deslocamento = 0;
        if (alinhamento & Qt::AlignHCenter)
            deslocamento = std::max(0.0, (width - cx) / 2);
        else if (alinhamento & Qt::AlignRight)
            deslocamento = std::max(0.0, width - cx);
        const double linhaBase = y + a;
        for (const Trecho& t : trechos) {
            QString texto = t.texto;
            while (texto.endsWith(QLatin1Char(' ')))
                texto.chop(1);
            if (texto.isEmpty())
                continue;
            const double inicio = x + deslocamento + t.x;
            const double largura = textWidth(t.fonte, texto);
            const double resta = direita - inicio;
            if (resta <= 0)
                continue;
            canvas.setFont(t.fonte);
            const QRectF caixa(inicio, linhaBase - acima(t.fonte), largura + 0.002, lineHeight(t.fonte));
            if (largura <= resta + 0.01) {
                // One line of a memo: its box as wide as its words.
                canvas.textBox(QRectF(caixa.topLeft(), QSizeF(caixa.width(), 0)), texto, Qt::AlignLeft | Qt::AlignTop,
                               Overflow::Wrap);
            } else {
                // A word longer than the column: cut at its edge.
                canvas.textBox(QRectF(caixa.topLeft(), QSizeF(resta, caixa.height())), texto, Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
        y += a + b;
    };

    for (QTextBlock bloco = document.begin(); bloco.isValid(); bloco = bloco.next()) {
        const std::vector<Peca> pecas = pecasDoParagrafo(bloco, base, tamanhoPadrao);
        const Qt::Alignment alinhamento = bloco.blockFormat().alignment();
        const Font vazia = fonteDoFormato(bloco.charFormat(), base, tamanhoPadrao);
        if (pecas.empty()) {
            linha(pecas, 0, 0, alinhamento, vazia, true);
            continue;
        }
        size_t inicio = 0;
        double usado = 0;
        size_t k = 0;
        while (k < pecas.size()) {
            // A word: pieces up to one followed by a blank or a break.
            size_t fim = k;
            double largura = 0;
            while (true) {
                largura += textWidth(pecas[fim].fonte, pecas[fim].texto);
                if (pecas[fim].espaco || pecas[fim].quebra || fim + 1 == pecas.size())
                    break;
                ++fim;
            }
            const double espaco = k > inicio ? textWidth(pecas[k - 1].fonte, QStringLiteral(" ")) : 0;
            if (k > inicio && usado + espaco + largura > width + 1e-9) {
                linha(pecas, inicio, k, alinhamento, vazia, false);
                inicio = k;
                usado = 0;
                continue;
            }
            usado += espaco + largura;
            k = fim + 1;
            if (pecas[fim].quebra) {
                linha(pecas, inicio, k, alinhamento, vazia, true);
                inicio = k;
                usado = 0;
            }
        }
        if (k > inicio)
            linha(pecas, inicio, k, alinhamento, vazia, true);
    }
    canvas.setFont(guardada);
    canvas.moveTo(x, y);
}

} // namespace platform::report
