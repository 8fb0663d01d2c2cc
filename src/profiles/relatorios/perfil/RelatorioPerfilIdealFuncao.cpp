/*
 * Builds a report that prints a heading line and then a rich text that flows over as many pages as
 * it needs. The function draws nothing itself: it hands DrawnReport a callback holding copies of
 * both strings, so the drawing does not depend on the caller keeping them. In the callback the
 * header, footer and body limit come first, then begin, then the content from top to bottom.
 */
#include "RelatorioPerfilIdealFuncao.h"

#include "platform/report/Report.h"
#include "platform/report/RichText.h"
#include "platform/ui/RichText.h"

#include <QTextDocument>

using platform::report::Canvas;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;

namespace {

const QString kTituloRelatorioPerfilIdealFuncao = QStringLiteral("Relatório do Perfil Ideal da Função");

} // namespace

std::unique_ptr<platform::report::Report> RelatorioPerfilIdealFuncao(const QString& Titulo, const QString& RelatorioPerfil)
{
    auto relatorio = std::make_unique<platform::report::DrawnReport>(
        platform::report::Orientation::Portrait, [Titulo, RelatorioPerfil](Canvas& c) {
            c.onHeader = [](Canvas& p) {
                p.setFont(QStringLiteral("Arial"), 14, true);
                p.setY(1.0);
                p.printCentered(kTituloRelatorioPerfilIdealFuncao);
                p.rule(4, p.sectionLeft() + 1, p.pageWidth() - 1, 1.9);
                p.moveTo(p.sectionLeft() + 1.5, 2.3);
            };
            c.onFooter = [](Canvas& p) { platform::report::drawStandardFooter(p); };
            // Keeps the last 2.9 of the page for the footer: a page 29.7 high has its body end at
            // 26.8.
            c.setBodyBottom(c.pageHeight() - 2.9);
            c.begin();
            const double x = 1.5;
            const double largura = c.pageWidth() - 2 * x;
            c.setFont(QStringLiteral("Arial"), 11, true);
            c.textBox(QRectF(x, c.y(), largura, c.lineHeight()), Titulo);
            // textBox leaves the position where it was, so the line just printed and a 0.3 gap are
            // added by hand.
            c.setY(c.y() + c.lineHeight() + 0.3);
            QTextDocument texto;
            platform::ui::setRichText(texto, RelatorioPerfil);
            platform::report::printRichText(c, x, largura, texto, arial(10));
        });
    relatorio->title = kTituloRelatorioPerfilIdealFuncao;
    return relatorio;
}
