#include "jobs/RegistroCargos.h"

#include "core/uRegistro.h"
#include "core/udm.h"
#include "jobs/cha/ufrmCHA.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "jobs/relatorios/cargos/ufrmRelatorioCompatibilidadeCHR.h"
#include "jobs/relatorios/carreira/ufrmRelColaboradorSemPlanoCarreira.h"
#include "jobs/relatorios/carreira/ufrmRelatorioPlanoCarreira.h"
#include "jobs/relatorios/carreira/ufrmRelatorioPlanoCarreiraAvancoSeleciona.h"
#include "jobs/relatorios/carreira/ufrmRelatorioVencimentoPlanoCarreira.h"
#include "jobs/relatorios/cargos/ufrmRelatorioResponsabilidadesColaborador.h"
#include "jobs/treinamento/ufrmGestaoTreinamento.h"
#include "jobs/treinamento/ufrmRelVencimentoTreinamento.h"
#include "jobs/treinamento/ufrmRenovarTreinamento.h"

void RegistraCargos()
{
    // The job structure changes the job titles that the shared lookup lists.
    RegistraFormulario<TfrmOcupacao>(QStringLiteral("actOcupacoes"), [] {
        if (dm && dm->cdsTitulo.isOpen())
            dm->cdsTitulo.refresh();
    });
    RegistraFormulario<TfrmGestaoTreinamento>(QStringLiteral("actTreinamento"));
    // The company's knowledge and skill catalogue (never the shared one from here).
    RegistraFormulario<TfrmCHA>(QStringLiteral("actCHA"));
    RegistraFormulario<TfrmRenovarTreinamento>(QStringLiteral("actRenovarTreinamentos"));
    RegistraFormulario<TfrmRelVencimentoTreinamento>(QStringLiteral("actRelVencimentoTreinamento"));
    RegistraFormulario<TfrmRelatorioCompatibilidadeCHR>(QStringLiteral("actCompatibilidadeCHR"));
    // Career-plan reports.
    RegistraFormulario<TfrmRelatorioPlanoCarreira>(QStringLiteral("actDetalhePlano"));
    RegistraFormulario<TfrmRelColaboradorSemPlanoCarreira>(QStringLiteral("actColSemPlano"));
    RegistraFormulario<TfrmRelatorioVencimentoPlanoCarreira>(QStringLiteral("actRelPlanoCarreira"));
    RegistraFormulario<TfrmRelatorioPlanoCarreiraAvancoSeleciona>(QStringLiteral("actRelPlanoCarreiraAvanco"));
    RegistraFormulario<TfrmRelatorioResponsabilidadesColaborador>(QStringLiteral("actRelResponsabilidadeColaborador"));
}
