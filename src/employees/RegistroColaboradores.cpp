#include "employees/RegistroColaboradores.h"

#include "core/uRegistro.h"
#include "employees/ocorrencias/ufrmOcorrenciaResumo.h"
#include "employees/ocorrencias/ufrmRelatorioOcorrencias.h"
#include "employees/registro/ufrmImportarColaboradores.h"
#include "employees/registro/ufrmLocalTrabalho.h"
#include "employees/registro/ufrmOrganograma.h"
#include "employees/relatorios/ufrmLocalTrabalhoRelatorioSeleciona.h"
#include "employees/relatorios/ufrmRelDesligamento.h"
#include "employees/registro/ufrmCadastroCategoria.h"
#include "employees/registro/ufrmColaboradorEmail.h"
#include "employees/registro/ufrmColaboradores.h"
#include "employees/ocorrencias/ufrmGestaoOcorrencias.h"
#include "employees/ocorrencias/ufrmOcorrencia.h"
#include "employees/reajuste/ufrmReajusteSalarial.h"
#include "personnel/beneficios/udmBeneficio.h"

#include <QAbstractButton>
#include <QButtonGroup>

void RegistraColaboradores()
{
    // The employee record changes people and their periods, which the benefit rules read.
    RegistraFormulario<TfrmColaboradores>(QStringLiteral("actColaborador"), [] {
        if (dmBeneficio)
            dmBeneficio->Refresh();
    });
    // The collective adjustment changes salaries, which the benefit rules read.
    RegistraFormulario<TfrmReajusteSalarial>(QStringLiteral("actReajusteSalarial"), [] {
        if (dmBeneficio)
            dmBeneficio->Refresh();
    });
    RegistraFormulario<TfrmCadastroCategoria>(QStringLiteral("actCategoria"));
    RegistraFormulario<TfrmGestaoOcorrencias>(QStringLiteral("actGestaoOcorrências"));
    RegistraFormulario<TfrmLocalTrabalho>(QStringLiteral("actCadastroLocalTrabalho"));
    RegistraFormulario<TfrmLocalTrabalhoRelatorioSeleciona>(QStringLiteral("actRelLocalTrabalho"));
    // Prints while it is created; the shell releases it unshown.
    RegistraFormulario<TfrmRelDesligamento>(QStringLiteral("actRelDesligamento"));
    RegistraFormulario<TfrmRelatorioOcorrencias>(QStringLiteral("actOcorrencia"));
    RegistraFormulario<TfrmOcorrenciaResumo>(QStringLiteral("actOcorrenciasResumo"));
    RegistraFormulario<TfrmImportarColaboradores>(QStringLiteral("actImportCol"));
    RegistraFormulario<TfrmOrganograma>(QStringLiteral("actOrganograma"));
    // The analyses page mails an analysis' profile files.
    RegistraFormularioComOpcao(QStringLiteral("TfrmColaboradorEmail"), [](QWidget* dono, int HistoricoAPRID) -> QDialog* {
        return TfrmColaboradorEmail::DaAnalise(dono, HistoricoAPRID);
    });
    // The dashboard opens the record on one status (the dismissed of its counter).
    RegistraFormularioComOpcao(QStringLiteral("TfrmColaboradores"), [](QWidget* dono, int situacao) -> QDialog* {
        auto* f = new TfrmColaboradores(dono);
        if (QAbstractButton* b = f->rdg_Selecionado->button(situacao)) {
            b->setChecked(true);
            f->rdg_SelecionadoClick();
        }
        return f;
    });
    // And the user's occurrence reminders over a window of days.
    RegistraFormularioComOpcao(QStringLiteral("TfrmOcorrencia"), [](QWidget* dono, int dias) -> QDialog* {
        return new TfrmOcorrencia(dono, dias);
    });
}
