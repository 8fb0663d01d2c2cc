#pragma once
// The check of laid-out pages that every report passes: what a reader would take for a
// printing fault. One line per fault ("Página 2: \"X\" sobrepõe \"Y\""), none for a sound
// document:
//   - two texts of a page cover the same place, or a text covers an image;
//   - a text, line, box or image leaves the printable area;
//   - a text's glyphs, drawn as a preview draws them, run past the sides of its box, or a
//     line or a box's side runs through them;
//   - an amount, number or date was cut to fit its box (a cut number misleads), or a box
//     too narrow to show anything of its text;
//   - a text (not a memo's line) begins or ends with a separator that an empty part left
//     behind (", nº , -").
#include "platform/report/Document.h"

#include <QStringList>

namespace platform::report {

QStringList layoutFaults(const Document& document);

} // namespace platform::report
