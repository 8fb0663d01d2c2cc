#include "personnel/RegistroPessoal.h"

#include "core/uPrincipal.h"
#include "core/uRegistro.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "personnel/beneficios/ufrmBeneficio.h"
#include "personnel/beneficios/ufrmBeneficioInserir.h"
#include "personnel/beneficios/ufrmBeneficioVariavel.h"
#include "personnel/beneficios/ufrmPlanoSaudeSeleciona.h"
#include "personnel/emprestimos/ufrmGestaoEmprestimo.h"
#include "personnel/emprestimos/ufrmRelatorioEmprestimoParcelasData.h"
#include "personnel/ferias/udmFerias.h"
#include "personnel/ferias/ufrmFeriasGozar.h"
#include "personnel/folha/udmFolhaPagamento.h"
#include "personnel/folha/ufrmFechamentoFolhaPagamento.h"
#include "personnel/folha/ufrmFolhaPagamento.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoHolerite.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoHoleriteSeleciona.h"
#include "personnel/folha/ufrmRelatorioFolhaPagamentoResumo.h"
#include "personnel/saude/udmOcupacional.h"
#include "personnel/saude/ufrmCadastroClinica.h"
#include "personnel/saude/ufrmExames.h"
#include "personnel/saude/ufrmGestaoOcupacional.h"

#include <QDate>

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
    // The dialogs the employee record and its admission dialog open (core/uRegistro.h,
    // RegistraDialogo), each value named as its constructor names it.
    RegistraDialogo(QStringLiteral("TfrmFolhaPagamento"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        auto* f = new TfrmFolhaPagamento(dono, a.value(QStringLiteral("FolhaPagamentoID")).toLongLong(),
                                         a.value(QStringLiteral("ColaboradorID")).toInt(), a.value(QStringLiteral("MesReferencia")).toDate());
        if (a.value(QStringLiteral("Demissao")).toBool())
            f->DefineDemissao(true);
        return f;
    });
    RegistraDialogo(QStringLiteral("TfrmBeneficioInserir"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        return new TfrmBeneficioInserir(dono, a.value(QStringLiteral("ColaboradorID")).toInt(),
                                        a.value(QStringLiteral("ColaboradorBeneficioID")).toInt(),
                                        a.value(QStringLiteral("PlanoSaudeID")).toInt());
    });
    RegistraDialogo(QStringLiteral("TfrmPlanoSaudeSeleciona"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        return new TfrmPlanoSaudeSeleciona(dono, a.value(QStringLiteral("ColaboradorID")).toInt(),
                                           a.value(QStringLiteral("Dependente")).toBool());
    });
    RegistraDialogo(QStringLiteral("TfrmBeneficioVariavel"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        return new TfrmBeneficioVariavel(dono, a.value(QStringLiteral("BeneficioID")).toInt(),
                                         a.value(QStringLiteral("SelecionarBeneficio")).toBool(),
                                         a.value(QStringLiteral("ColaboradorID")).toInt());
    });
    RegistraDialogo(QStringLiteral("TfrmFeriasGozar"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        return new TfrmFeriasGozar(dono, a.value(QStringLiteral("ColaboradorID")).toInt(),
                                   a.value(QStringLiteral("ColaboradorFeriasID")).toInt(),
                                   a.value(QStringLiteral("ColaboradorFeriasGozoID")).toInt());
    });
    // Prints while it is made; the caller releases it unshown.
    RegistraDialogo(QStringLiteral("TfrmRelatorioFolhaPagamentoHolerite"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        QList<qint64> folhas;
        for (const QVariant& id : a.value(QStringLiteral("FolhaPagamentoIDs")).toList())
            folhas << id.toLongLong();
        return new TfrmRelatorioFolhaPagamentoHolerite(dono, folhas);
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
