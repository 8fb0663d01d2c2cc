#include "profiles/RegistroPerfis.h"

#include "core/uRegistro.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesAdmin.h"
#include "profiles/equipes/uAberturasEquipe.h"
#include "profiles/equipes/ufrmConstituirEquipe.h"
#include "profiles/equipes/ufrmEquipe.h"
#include "profiles/perfil/ufrmPerfilIdealFuncao.h"
#include "profiles/relatorios/RelatorioCompatibilidadePerfilFuncao.h"

void RegistraPerfis()
{
    // The profile data module is made at start-up.
    RegistraFormulario<TfrmDesenvolvimentoEquipesAdmin>(QStringLiteral("actCriarAcompanhamento"));
    RegistraFormulario<TfrmEquipe>(QStringLiteral("actEquipe"));
    RegistraFormulario<TfrmConstituirEquipe>(QStringLiteral("actConstituirEquipe"));
    RegistraFormulario<TfrmPerfilIdealFuncao>(QStringLiteral("actPerfilIdealFuncao"));
    // Team building prints its candidates' compatibility; the report always reads the
    // session company, whatever company the caller names.
    RegistraRelatorioCompatibilidadePerfilFuncao([](QWidget* dono, int ColaboradorID, int, int AreaAtividadeID) {
        ImprimeCompatibilidadePerfilFuncao(dono, ColaboradorID, AreaAtividadeID);
    });
}
