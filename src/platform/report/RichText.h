#pragma once
// A rich text (QTextDocument: paragraphs of runs in bold, italic, underline and their own
// sizes) printed on a page drawn in code. Each paragraph wraps at blanks inside the
// column, its lines aligned as the paragraph says (left, centred, right or justified);
// runs of one line share a baseline; a line that no longer fits above the body bottom
// starts a new page. Every run is one text of the page in its own box, so the layout
// check and the PDF's text see the words as printed.
//
//   QTextDocument doc;
//   platform::ui::setRichText(doc, relatorioPerfil);
//   canvas.setY(6.0);
//   printRichText(canvas, canvas.sectionLeft() + 1, 17.0, doc, Font("Arial", 10));
#include "platform/report/Canvas.h"

class QTextDocument;

namespace platform::report {

// Prints from the canvas's current line, in the column x to x + width; ends with the
// canvas's y under the last line. `base` gives the family of every run and the size of
// runs that name none.
void printRichText(Canvas& canvas, double x, double width, const QTextDocument& document, const Font& base);

} // namespace platform::report
