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
#include "profiles/relatorios/perfil/ufrmRelatorioCompatibilidadePerfilFuncaoSelecionar.h"
#include "profiles/relatorios/equipes/ufrmRelatorioEquipe.h"
#include "profiles/relatorios/equipes/ufrmRelatorioEstatisticaEquipe.h"

#include <QLabel>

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
    // The same two analyses on a row of another form: the job structure's function, the
    // employee record's person.
    RegistraDialogo(QStringLiteral("TfrmAnaliseCompatibilidadePorArea"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        auto* f = new TfrmAnaliseCompatibilidadePorArea(dono);
        f->SelecionaFuncao(a.value(QStringLiteral("AreaAtividadeID")).toInt());
        return f;
    });
    RegistraDialogo(QStringLiteral("TfrmMelhorFuncaoColaborador"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        auto* f = new TfrmMelhorFuncaoColaborador(dono);
        f->SelecionaColaborador(a.value(QStringLiteral("ColaboradorID")).toInt());
        return f;
    });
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
    // The analysis mailing writes either report to a PDF while it is made (Email 1) and
    // reads the file back as the property ArquivoPdf.
    RegistraDialogo(QStringLiteral("TfrmReportTratativaComportamental"), [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
        return new TfrmReportTratativaComportamental(
            dono, a.value(QStringLiteral("Resumo")).toBool(), a.value(QStringLiteral("ColaboradorID")).toInt(),
            a.value(QStringLiteral("HistoricoAPRID")).toInt(), a.value(QStringLiteral("TCReferencia")).toString(),
            a.value(QStringLiteral("EmpresaID")).toInt(), a.value(QStringLiteral("Email")).toInt());
    });
    // The analyses page's "Testar Compatibilidade": the chooser headed by the person and the company.
    RegistraDialogo(QStringLiteral("TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar"),
                    [](QWidget* dono, const ArgumentosDialogo& a) -> QDialog* {
                        auto* f = new TfrmRelatorioCompatibilidadePerfilFuncaoSelecionar(
                            dono, a.value(QStringLiteral("ColaboradorID")).toInt(), a.value(QStringLiteral("EmpresaID")).toInt());
                        f->lblColaborador->setText(QStringLiteral("Colaborador(a): ") + a.value(QStringLiteral("NomeColaborador")).toString());
                        f->lblEMpresa->setText(QStringLiteral("Empresa: ") + a.value(QStringLiteral("NomeEmpresa")).toString());
                        return f;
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
