#include "employees/RegistroColaboradores.h"

#include "core/uRegistro.h"
#include "employees/ocorrencias/ufrmOcorrenciaResumo.h"
#include "employees/ocorrencias/ufrmRelatorioOcorrencias.h"
#include "employees/registro/importacao/ufrmImportarColaboradores.h"
#include "employees/registro/cadastros/ufrmLocalTrabalho.h"
#include "employees/registro/cadastros/ufrmOrganograma.h"
#include "employees/relatorios/pessoal/ufrmLocalTrabalhoRelatorioSeleciona.h"
#include "employees/relatorios/experiencia/ufrmDesempenhoColaborador.h"
#include "employees/relatorios/pessoal/ufrmExtratoColaborador.h"
#include "employees/relatorios/rotatividade/ufrmGraficoRotatividade.h"
#include "employees/relatorios/pessoal/ufrmRelAniversarioEquipe.h"
#include "employees/relatorios/rotatividade/ufrmRelDesligamento.h"
#include "employees/relatorios/pessoal/ufrmRelatorioAniversariantes.h"
#include "employees/relatorios/habilitacao/ufrmRelatorioCNHOpcao.h"
#include "employees/relatorios/pessoal/ufrmRelatorioColaboradoresAdmitidos.h"
#include "employees/relatorios/experiencia/ufrmRelatorioExperienciaAnalise.h"
#include "employees/relatorios/rotatividade/ufrmRelatorioRotatividadeColaboradorSeleciona.h"
#include "employees/relatorios/experiencia/ufrmRelatorioVencimentoExperiencia.h"
#include "employees/relatorios/habilitacao/ufrmRelatorioVencimentoCNH.h"
#include "employees/relatorios/habilitacao/ufrmRelatorioVencimentoCNHEquipeSeleciona.h"
#include "employees/registro/cadastros/ufrmCadastroCategoria.h"
#include "employees/registro/dialogos/ufrmColaboradorEmail.h"
#include "employees/registro/ficha/ufrmColaboradores.h"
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
    // Personnel reports.
    RegistraFormulario<TfrmExtratoColaborador>(QStringLiteral("actExtrato"));
    RegistraFormulario<TfrmRelatorioAniversariantes>(QStringLiteral("actAniversarios"));
    RegistraFormulario<TfrmRelatorioAniversariantes>(QStringLiteral("actRelAniver"));
    RegistraFormulario<TfrmRelAniversarioEquipe>(QStringLiteral("actRelAniversarioEquipe"));
    RegistraFormulario<TfrmRelatorioVencimentoExperiencia>(QStringLiteral("actVencimentoExperiencia"));
    RegistraFormulario<TfrmRelatorioExperienciaAnalise>(QStringLiteral("actRelatorioExperienciaAnalise"));
    // The blank sheet prints while it is created.
    RegistraFormulario<TfrmDesempenhoColaborador>(QStringLiteral("actDesempenhoColaborador"));
    RegistraFormulario<TfrmRelatorioRotatividadeColaboradorSeleciona>(QStringLiteral("actRelRotatividadeColaborador"));
    RegistraFormulario<TfrmGraficoRotatividade>(QStringLiteral("actRelatorioGraficoRotatividade"));
    RegistraFormulario<TfrmRelatorioCNHOpcao>(QStringLiteral("actRelCNH"));
    RegistraFormulario<TfrmRelatorioVencimentoCNH>(QStringLiteral("actCNHColaborador"));
    RegistraFormulario<TfrmRelatorioVencimentoCNHEquipeSeleciona>(QStringLiteral("actRelCNHEquipe"));
    // The contact list prints while it is created (0 with photos, 1 without).
    RegistraFormulario<TfrmRelatorioColaboradoresAdmitidos>(
        QStringLiteral("actContatoComFoto"),
        std::function<TfrmRelatorioColaboradoresAdmitidos*(QWidget*)>([](QWidget* dono) { return new TfrmRelatorioColaboradoresAdmitidos(dono, 0); }));
    RegistraFormulario<TfrmRelatorioColaboradoresAdmitidos>(
        QStringLiteral("actRelColaboradorSemFoto"),
        std::function<TfrmRelatorioColaboradoresAdmitidos*(QWidget*)>([](QWidget* dono) { return new TfrmRelatorioColaboradoresAdmitidos(dono, 1); }));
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
    // The birthdays of a month (the dashboard's next month), generated without being shown.
    RegistraFormularioComOpcao(QStringLiteral("TfrmRelatorioAniversariantes"), [](QWidget* dono, int mes) -> QDialog* {
        return TfrmRelatorioAniversariantes::GeraMes(dono, mes);
    });
    // The team form opens the licence report's team picker on its current team.
    RegistraFormularioComOpcao(QStringLiteral("TfrmRelatorioVencimentoCNHEquipeSeleciona"), [](QWidget* dono, int EquipeID) -> QDialog* {
        return new TfrmRelatorioVencimentoCNHEquipeSeleciona(dono, EquipeID);
    });
    // And the user's occurrence reminders over a window of days.
    RegistraFormularioComOpcao(QStringLiteral("TfrmOcorrencia"), [](QWidget* dono, int dias) -> QDialog* {
        return new TfrmOcorrencia(dono, dias);
    });
}
