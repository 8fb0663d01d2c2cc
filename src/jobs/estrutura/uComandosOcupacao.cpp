#include "jobs/estrutura/uComandosOcupacao.h"

#include "core/udm.h"
#include "jobs/estrutura/uDuplicaFamilia.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QTabWidget>

using platform::ui::Icone;
using platform::ui::Mensagem;

bool PodeDuplicarFamilia(const TfrmOcupacao& editor)
{
    const auto& familias = editor.cdsFamilia;
    return familias.isOpen() && !familias.isEmpty() && !familias.isEditing() && !editor.SomenteLeitura()
        && familias.value(QStringLiteral("FamiliaIDPai")).toLongLong() > 0;
}

void DuplicarFamilia(TfrmOcupacao& editor)
{
    if (!PodeDuplicarFamilia(editor) || !dm)
        return;
    editor.pgcOcupacao->setCurrentWidget(editor.tabLista);
    if (!Mensagem::pergunta(QStringLiteral("Atenção"), QStringLiteral("Deseja duplicar a família selecionada?"), &editor))
        return;
    // What is being typed in the family's lists is sent first (a refusal stops here).
    editor.cdsFamiliaBeforeScroll();
    const qint64 selecionada = editor.FamiliaID();
    {
        platform::ui::CursorGuard ampulheta;
        DuplicaFamilia(dm->sqlConnMSSQL(), dm->EmpresaID, selecionada);
        // Every list of the editor is read again, the selected family kept.
        editor.FormCreate();
        editor.cdsFamilia.locate(QStringLiteral("FamiliaID"), selecionada);
    }
    Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Duplicação realizada com sucesso."), Icone::Informacao, &editor);
}
