#pragma once
// The level of a line in a printed list of knowledge and skills (the "Nivel" column of
// the lines the function's CHA report and the CHR compatibility report lay out): an item,
// or a specialist item printed under it.
namespace cha {

enum NivelLinha { Item = 0, Especialista = 1 };

} // namespace cha
