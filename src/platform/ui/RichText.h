#pragma once
// Rich texts that arrive from outside as they were written (the ideal profile's report of
// each option comes as RTF) shown and printed through a QTextDocument. Qt reads HTML and
// plain text but no RTF; readRtf reads the part of RTF such texts use:
//   paragraphs (\par, \line, \tab), bold, italic, underline, font (\fN of the font table,
//   \deffN), font size (\fsN), paragraph alignment (\ql \qc \qr \qj) and indents (\li \fi
//   \ri), bulleted paragraphs ({\*\pn\pnlvlblt …}, the bullet's own {\pntext …} dropped),
//   \'hh bytes of Windows-1252, \uN characters (with the
//   \ucN replacement characters skipped), the common symbols (\emdash, \bullet, quotes, …)
//   and escaped braces and backslashes.
// Everything else is left out: destination groups (colour tables, style sheets,
// pictures, objects, headers and footers, document information, field instructions and
// any "{\*\…}" group) are skipped whole, other control words are ignored, colours and
// numbered lists are not taken (the text keeps the reader's colour; a numbered paragraph
// stays a plain one).
//
//   QTextDocument doc;
//   platform::ui::setRichText(doc, linha.value("RelatorioPerfil").toString());
//   browser->setDocument(&doc);            // or platform::report::printRichText(canvas, …)
#include <QString>

class QTextDocument;

namespace platform::ui {

// Whether a stored text is RTF: it starts with "{\rtf" (blanks before it ignored).
bool isRtf(const QString& text);

// The document of a stored rich text: RTF through readRtf, HTML (Qt::mightBeRichText) as
// HTML, anything else as plain text. The document is cleared first.
void setRichText(QTextDocument& document, const QString& stored);

// Reads RTF into the document (cleared first). Never fails: what it does not know is left
// out, an unbalanced text ends where it ends.
void readRtf(QTextDocument& document, const QString& rtf);

} // namespace platform::ui
