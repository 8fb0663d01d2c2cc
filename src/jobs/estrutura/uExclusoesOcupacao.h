#pragma once
// Connects the delete commands of the job structure editor to the guarded deletions
// (uExclusaoEstrutura.h): "&Excluir" of the family, the title's, the function's and the
// responsibility's delete buttons; afterwards the lists that showed the row are read
// again. The level's delete lives with its page (TfraOcupacaoPlanoCarreira).
class TfrmOcupacao;

void LigaExclusoesOcupacao(TfrmOcupacao& editor);
