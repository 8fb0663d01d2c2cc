#include "employees/RegistroColaboradores.h"

#include "core/uRegistro.h"
#include "employees/ufrmCadastroCategoria.h"
#include "employees/ufrmColaboradores.h"
#include "employees/ufrmReajusteSalarial.h"
#include "employees/ufrmGestaoOcorrencias.h"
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
    // The dashboard opens the record on one status (the dismissed of its counter).
    RegistraFormularioComOpcao(QStringLiteral("TfrmColaboradores"), [](QWidget* dono, int situacao) -> QDialog* {
        auto* f = new TfrmColaboradores(dono);
        if (QAbstractButton* b = f->rdg_Selecionado->button(situacao)) {
            b->setChecked(true);
            f->rdg_SelecionadoClick();
        }
        return f;
    });
    RegistraFormulario<TfrmCadastroCategoria>(QStringLiteral("actCategoria"));
    RegistraFormulario<TfrmGestaoOcorrencias>(QStringLiteral("actGestaoOcorrências"));
}
