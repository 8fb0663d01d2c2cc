#include "personnel/RegistroPessoal.h"

#include "core/uPrincipal.h"
#include "core/uRegistro.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "personnel/ferias/udmFerias.h"
#include "personnel/folha/udmFolhaPagamento.h"
#include "personnel/folha/ufrmFechamentoFolhaPagamento.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoHoleriteSeleciona.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoResumo.h"
#include "personnel/saude/udmOcupacional.h"

void RegistraDepartamentoPessoal()
{
    // The personnel data modules live from the login to the end of the run.
    RegistraModuloSessao([](QObject* dono) {
        if (!dmBeneficio)
            new TdmBeneficio(dono);
    });
    RegistraModuloSessao([](QObject* dono) {
        if (!dmOcupacional)
            new TdmOcupacional(dono);
    });
    RegistraModuloSessao([](QObject* dono) {
        if (!dmFerias)
            new TdmFerias(dono);
    });
    RegistraModuloSessao([](QObject* dono) {
        if (!dmFolhaPagamento)
            new TdmFolhaPagamento(dono);
        // TODO(merge): dmFolhaPagamento->setFonteBeneficioVariavel(an adapter whose valorBeneficioVariavel calls dmBeneficio's).
    });

    RegistraFormulario<TfrmFechamentoFolhaPagamento>(QStringLiteral("actFolhaPagamento"));
    RegistraFormulario<TfrmRelatorioFolhaPagamentoHoleriteSeleciona>(QStringLiteral("actRelatorioHolerite"));
    RegistraFormulario<TfrmRelatorioFolhaPagamentoResumo>(QStringLiteral("actResumoFinanceiroPagamento"));

    RegistraPassoAposFechar(QStringLiteral("actControleEstoque"), [] {
        if (janelaPrincipal)
            janelaPrincipal->AtualizarContadoresEstoque();
    });
    RegistraPassoAposFechar(QStringLiteral("actGestaoFerias"), [] {
        if (dmFerias)
            dmFerias->refreshFerias();
        if (janelaPrincipal)
            janelaPrincipal->AtualizarContadoresFerias();
    });
    RegistraPassoAposFechar(QStringLiteral("actCadastroExame"), [] {
        if (janelaPrincipal)
            janelaPrincipal->CriaRegistrosPadraoOcorrenciasExames();
        if (dmOcupacional)
            dmOcupacional->AtualizaExames();
    });
}
