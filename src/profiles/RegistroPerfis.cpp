#include "profiles/RegistroPerfis.h"

#include "core/colaborador/uColaboradores.h"
#include "core/uRegistro.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipes.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesAdmin.h"
#include "profiles/equipes/uAberturasEquipe.h"
#include "profiles/equipes/ufrmConstituirEquipe.h"
#include "profiles/equipes/ufrmEquipe.h"
#include "profiles/perfil/ufrmAnaliseCompatibilidadePorArea.h"
#include "profiles/perfil/ufrmMelhorFuncaoColaborador.h"
#include "profiles/perfil/ufrmPerfilIdealFuncao.h"
#include "profiles/relatorios/perfil/RelatorioCompatibilidadePerfilFuncao.h"
#include "profiles/relatorios/perfil/ufrmHistoricoAprResumoDetalhado.h"
#include "profiles/relatorios/perfil/ufrmReportTratativaComportamental.h"
#include "profiles/relatorios/perfil/ufrmRelatorioAPRVencendo.h"
#include "profiles/relatorios/perfil/ufrmRelatorioColaboradoresMapeados.h"
#include "profiles/relatorios/equipes/ufrmRelatorioEquipe.h"
#include "profiles/relatorios/equipes/ufrmRelatorioEstatisticaEquipe.h"

void RegistraPerfis()
{
    // The profile data module is made at start-up.
    RegistraFormulario<TfrmDesenvolvimentoEquipesAdmin>(QStringLiteral("actCriarAcompanhamento"));
    RegistraFormulario<TfrmDesenvolvimentoEquipes>(QStringLiteral("actDesenvolvimentoEquipes"));
    RegistraFormulario<TfrmEquipe>(QStringLiteral("actEquipe"));
    RegistraFormulario<TfrmConstituirEquipe>(QStringLiteral("actConstituirEquipe"));
    RegistraFormulario<TfrmPerfilIdealFuncao>(QStringLiteral("actPerfilIdealFuncao"));
    RegistraFormulario<TfrmAnaliseCompatibilidadePorArea>(QStringLiteral("actAnaliseCompatibilidade"));
    RegistraFormulario<TfrmMelhorFuncaoColaborador>(QStringLiteral("actMelhorFuncaoColaborador"));
    // Team building prints its candidates' compatibility; the report always reads the
    // session company, whatever company the caller names.
    RegistraRelatorioCompatibilidadePerfilFuncao([](QWidget* dono, int ColaboradorID, int, int AreaAtividadeID) {
        ImprimeCompatibilidadePerfilFuncao(dono, ColaboradorID, AreaAtividadeID);
    });
    RegistraFormulario<TfrmRelatorioEquipe>(QStringLiteral("actRelatorioEquipe"));
    RegistraFormulario<TfrmRelatorioEstatisticaEquipe>(QStringLiteral("actRelEstatisticaEquipe"));
    // The employee record's analysis page: the treatment report and the profile summary
    // print while they are made (nothing to show), the detailed summary follows the record.
    for (const bool resumo : {false, true})
        RegistraFormularioComOpcao(resumo ? QStringLiteral("TfrmReportTratativaComportamentalResumo")
                                          : QStringLiteral("TfrmReportTratativaComportamental"),
                                   [resumo](QWidget* dono, int HistoricoAPRID) -> QDialog* {
                                       delete TfrmReportTratativaComportamental::DaAnalise(dono, HistoricoAPRID, resumo);
                                       return nullptr;
                                   });
    RegistraFormularioComOpcao(QStringLiteral("TfrmHistoricoAprResumoDetalhado"), [](QWidget* dono, int) -> QDialog* {
        return new TfrmHistoricoAprResumoDetalhado(dono, frmColaboradores);
    });
    RegistraFormulario<TfrmRelatorioAPRVencendo>(QStringLiteral("actRelAprVencendo"));
    // Every caller works on the session company (Admin false); the connection is closed after.
    RegistraFormulario<TfrmRelatorioColaboradoresMapeados>(
        QStringLiteral("actRelColaboradorMapeado"),
        [](QWidget* dono) { return new TfrmRelatorioColaboradoresMapeados(dono, false); });
}
