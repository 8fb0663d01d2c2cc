#pragma once
// Commands of the job structure editor's top bar that live outside the frame's unit.
class TfrmOcupacao;

// "Duplicar Família": enabled for a catalogue copy (FamiliaIDPai > 0) when the user may insert.
bool PodeDuplicarFamilia(const TfrmOcupacao& editor);
// Shows "Lista", asks, duplicates the family's catalogue source (uDuplicaFamilia.h), reads
// every list of the editor again and says so. A failure reaches the caller.
void DuplicarFamilia(TfrmOcupacao& editor);
