#pragma once
// The tick-box picture of the grids' picture columns ("Validado?", "Selecionado", …): an
// empty box, or the box with a tick (PNG, 16 × 16), for DataSetModel::setPictureColumn.
#include <QByteArray>

QByteArray CaixaMarcada(bool Marcada);
