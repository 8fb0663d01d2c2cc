#include "jobs/RegistroCargos.h"

#include "core/uRegistro.h"
#include "core/udm.h"
#include "jobs/cha/ufrmCHA.h"
#include "jobs/cha/ufrmCHAAddCliente.h"
#include "jobs/estrutura/ufrmOcupacao.h"
#include "jobs/relatorios/cargos/ufrmRelatorioCompatibilidadeCHR.h"
#include "jobs/relatorios/cargos/ufrmRelatorioFuncaoCHA.h"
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
    // Opened by forms of other subsystems (core/uRegistro.h, RegistraDialogo): the person's
    // knowledge and skills from the employee record, and the function report, which prints
    // while it is made, from the ideal profile's detail.
    RegistraDialogo(QStringLiteral("TfrmCHAAddCliente"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        return new TfrmCHAAddCliente(dono, a.value(QStringLiteral("ColaboradorID")).toLongLong());
    });
    RegistraDialogo(QStringLiteral("TfrmRelatorioFuncaoCHA"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        return new TfrmRelatorioFuncaoCHA(dono, a.value(QStringLiteral("AreaAtividadeID")).toLongLong(),
                                          a.value(QStringLiteral("Tipo")).toInt(), a.value(QStringLiteral("EmpresaID")).toLongLong());
    });
}
