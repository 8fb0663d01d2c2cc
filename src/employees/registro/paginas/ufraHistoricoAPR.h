#pragma once
// The employee record's page "Histórico Análise do Perfil Real": the person's profile
// analyses (newest first) with the readings of the selected one (analyst, team reference,
// energy, morale, use of potential, decision style), the released report files of that
// analysis, and the person's compatibility with each of his functions, with
// "&Testar Compatibilidade" (any function of a validated ideal profile) and the report of
// the selected function.
//
// The record owns the analyses (cdsHistoricoAPR, opened on entering its detail page) and
// the person (cdsPadrao); the page follows them: moving to another analysis reads its
// files. The profile reports, the detailed summary, the file viewer and the mailing belong
// to other parts of the program: each command opens its form through the registry of forms
// with an option (core/uRegistro.h, FormularioComOpcao), under the class name below, and
// stays disabled while that form is not part of the program:
//   "TfrmReportTratativaComportamental"        the analysis' HistoricoAPRID (full report)
//   "TfrmReportTratativaComportamentalResumo"  the analysis' HistoricoAPRID (profile summary)
//   "TfrmHistoricoAprResumoDetalhado"          the analysis' HistoricoAPRID (reads frmColaboradores)
//   "TfrmVisualizarArquivoPDF"                 the file's HistoricoAprArquivoID (a released file)
//   "TfrmColaboradorEmail"                     the analysis' HistoricoAPRID (modal)
#include "platform/db/DataSet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfraHistoricoAPR;
}
class QAction;
class QGroupBox;
class QLabel;
namespace platform::ui {
class Grid;
}

class TfraHistoricoAPR : public QWidget {
    Q_OBJECT
public:
    // Pessoa: the record's person (ColaboradorID, Nome); Analises: his analyses with the
    // analyst's Nome and the readings of AdicionaLeiturasAnalise.
    TfraHistoricoAPR(platform::db::DataSet& Pessoa, platform::db::DataSet& Analises, QWidget* parent);
    ~TfraHistoricoAPR() override;

    // The page is shown: the person's functions with their compatibility.
    void Abre();
    // The analyses were read or another one was chosen: readings, commands and files.
    void AtualizaAnalise();
    // Whether a group of the page is still shown (the access rights may take them away).
    bool MostraMapeamentos() const;

    platform::db::DataSet cdsHistoricoAprArquivo;   // released files of the selected analysis
    platform::db::DataSet cdsCompatibilidade;       // the person's functions with their scores

    QGroupBox* gbMapeamentos;
    QGroupBox* gbArquivosMapeamento;
    QGroupBox* gbCompatibilidade;
    platform::ui::Grid* grdHistoricoAPR;
    platform::ui::Grid* grdHistoricoAprArquivo;
    platform::ui::Grid* grdCompatibilidade;
    QAction* actRelatorioTrataivaComportamentalResumo;
    QAction* actRelatorioAPR;
    QAction* actResumoDetalhado;
    QAction* actVisualizarArquivo;
    QAction* actEnviarEmail;
    QAction* actTestarCompatibilidade;
    QAction* actRelatorioCompatibilidade;
    QAction* actMelhorFuncao;            // the profiles' "Melhor Função para o Colaborador" on this person
    // The readings shown beside the list.
    QLabel* leitura(const QString& Nome) const;   // "Analista", "Referencia", "Energia", …

    // The selected released file in the document viewer, shown without waiting.
    virtual void actVisualizarArquivoExecute();
    virtual void actTestarCompatibilidadeExecute();
    virtual void actRelatorioCompatibilidadeExecute();
    virtual void actMelhorFuncaoExecute();

private:
    int pessoa() const;
    int analise() const;
    void abreArquivos();
    void atualizaAcoes();
    // Opens the form registered under Nome with the option; false when none is registered.
    bool abreFormulario(const QString& Nome, int Opcao, bool Modal);

    platform::db::DataSet& cdsPessoa;
    platform::db::DataSet& cdsHistoricoAPR;
    std::unique_ptr<Ui::TfraHistoricoAPR> ui;
};
