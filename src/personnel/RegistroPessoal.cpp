#include "personnel/RegistroPessoal.h"

#include "core/uPrincipal.h"
#include "core/uRegistro.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "personnel/beneficios/ufrmBeneficio.h"
#include "personnel/emprestimos/ufrmGestaoEmprestimo.h"
#include "personnel/emprestimos/ufrmRelatorioEmprestimoParcelasData.h"
#include "personnel/ferias/udmFerias.h"
#include "personnel/folha/udmFolhaPagamento.h"
#include "personnel/folha/ufrmFechamentoFolhaPagamento.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoHoleriteSeleciona.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoResumo.h"
#include "personnel/saude/udmOcupacional.h"
#include "personnel/saude/ufrmCadastroClinica.h"
#include "personnel/saude/ufrmExames.h"
#include "personnel/saude/ufrmGestaoOcupacional.h"

namespace {
// The payroll asks the benefit rules for the month values of variable benefits.
class BeneficioVariavelDoModulo final : public FonteBeneficioVariavel {
public:
    std::optional<platform::Money> valorBeneficioVariavel(int mes, int ano, int tipo,
                                                          int beneficioId) const override
    {
        if (!dmBeneficio)
            return std::nullopt;
        return dmBeneficio->valorBeneficioVariavel(mes, ano, tipo, beneficioId);
    }
};
} // namespace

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
        static BeneficioVariavelDoModulo fonte;
        dmFolhaPagamento->setFonteBeneficioVariavel(&fonte);
    });

    RegistraFormulario<TfrmFechamentoFolhaPagamento>(QStringLiteral("actFolhaPagamento"));
    RegistraFormulario<TfrmRelatorioFolhaPagamentoHoleriteSeleciona>(QStringLiteral("actRelatorioHolerite"));
    RegistraFormulario<TfrmRelatorioFolhaPagamentoResumo>(QStringLiteral("actResumoFinanceiroPagamento"));
    RegistraFormulario<TfrmGestaoEmprestimo>(QStringLiteral("actGestaoEmprestimo"));
    RegistraFormulario<TfrmRelatorioEmprestimoParcelasData>(QStringLiteral("actRelEmprestimoParcelas"));
    // The register changes benefits (the month values' add-to-salary flag among them) that
    // the benefit rules hold.
    RegistraFormulario<TfrmBeneficio>(
        QStringLiteral("actBeneficio"), [](QWidget* dono) { return new TfrmBeneficio(dono, false); },
        [] {
            if (dmBeneficio)
                dmBeneficio->Refresh();
        });

    // Occupational health: the exams change the dashboard's exam counters and the calendar.
    RegistraFormulario<TfrmGestaoOcupacional>(QStringLiteral("actGestaoMedicinaOcupacional"), [] {
        if (janelaPrincipal)
            janelaPrincipal->AtualizarContadoresMedicinaOcupacional();
    });
    RegistraFormulario<TfrmExames>(QStringLiteral("actCadastroExame"));
    RegistraFormulario<TfrmCadastroClinica>(QStringLiteral("actCadastroClinica"));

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
