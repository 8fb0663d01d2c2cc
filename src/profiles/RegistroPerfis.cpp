#include "profiles/RegistroPerfis.h"

#include "core/uRegistro.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesAdmin.h"
#include "profiles/equipes/ufrmConstituirEquipe.h"
#include "profiles/equipes/ufrmEquipe.h"
#include "profiles/relatorios/ufrmRelatorioEquipe.h"
#include "profiles/relatorios/ufrmRelatorioEstatisticaEquipe.h"

void RegistraPerfis()
{
    // The profile data module is made at start-up.
    RegistraFormulario<TfrmDesenvolvimentoEquipesAdmin>(QStringLiteral("actCriarAcompanhamento"));
    RegistraFormulario<TfrmEquipe>(QStringLiteral("actEquipe"));
    RegistraFormulario<TfrmConstituirEquipe>(QStringLiteral("actConstituirEquipe"));
    RegistraFormulario<TfrmRelatorioEquipe>(QStringLiteral("actRelatorioEquipe"));
    RegistraFormulario<TfrmRelatorioEstatisticaEquipe>(QStringLiteral("actRelEstatisticaEquipe"));
}
