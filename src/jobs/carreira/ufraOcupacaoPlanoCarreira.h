#pragma once
// Page "Plano de Carreira e Funções" of the job structure editor: the career-plan levels of
// the selected title and what each level requires. Sub-pages:
//   "Plano de Carreira"         the levels in an editable grid, under the level rule
//                               (RegraNivelPlano.h), each post sent at once
//   "Função e C.H.R"            the functions and C.H.R of the level (TfraOcupacaoFuncaoCHR)
//   "Experiências de Trabalho"  the level's experiences (TfrmSelectBaseExperiencia adds),
//                               and the promotion evaluation sheet
//   "Treinamentos Pertinentes"  the level's trainings (TfrmAddTreinamentoPlano adds)
//   "Grau de Instrução"         the level's education (TfrmAddGrauInstrucao adds)
// The levels, experiences and education of every title of the company are read once when
// the editor opens and filtered in memory on the selected title and level; the trainings
// are read for the level each time their sub-page is shown.
#include "jobs/estrutura/uPaginaOcupacao.h"
#include "platform/db/DataSet.h"

#include <memory>

namespace Ui {
class TfraOcupacaoPlanoCarreira;
}
class QAction;
class TfraResultadoPesquisa;
class QLabel;
class QTabWidget;
class TfraOcupacaoFuncaoCHR;
namespace platform::ui {
class Grid;
}

class TfraOcupacaoPlanoCarreira : public TPaginaOcupacao {
    Q_OBJECT
public:
    explicit TfraOcupacaoPlanoCarreira(TfrmOcupacao& editor, QWidget* parent = nullptr);
    ~TfraOcupacaoPlanoCarreira() override;

    // --- data ------------------------------------------------------------------------
    platform::db::DataSet cdsPlanoCarreira;            // levels of the company's titles, by Ordem
    platform::db::DataSet cdsPlanoCarreiraBE;          // their experiences, with BaseExperiencia.Experiencia
    platform::db::DataSet cdsPlanoCarreiraTreinamento; // the selected level's trainings, with Treinamento.Titulo
    platform::db::DataSet cdsPlanoCarreiraInstrucao;   // their education, with Categoria.Titulo

    // --- components ------------------------------------------------------------------
    QTabWidget* pgcPlanoCarreira;
    QWidget* tabPlano;
    QWidget* tabFuncaoCHR;
    QWidget* tabExperiencia;
    QWidget* tabTreinamento;
    QWidget* tabGrauInstrucao;
    platform::ui::Grid* dbgPlanoCarreira;
    platform::ui::Grid* dbgExperiencia;
    platform::ui::Grid* dbgTreinamento;
    platform::ui::Grid* dbgGrauInstrucao;
    QLabel* lblExperiencia;
    QLabel* lblTreinamento;
    QLabel* lblGrauInstrucao;
    TfraOcupacaoFuncaoCHR* fraFuncaoCHR;
    QAction* actNovoPlano;
    QAction* actSalvarPlano;
    QAction* actCancelarPlano;
    QAction* actExcluirPlano;
    QAction* actRelatorioPlano;
    QAction* actPesquisaSalarial;
    QAction* actAdicionarExperiencia;
    QAction* actExcluirExperiencia;
    QAction* actRelatorioPromocao;
    QAction* actNovoTreinamento;
    QAction* actExcluirTreinamento;
    QAction* actAdicionarGrauInstrucao;
    QAction* actExcluirGrauInstrucao;
    TfraResultadoPesquisa* fraPesquisa = nullptr; // the salary-survey result, under the levels

    // --- state -----------------------------------------------------------------------
    // The selected level's key (0 while there is none or it is not saved yet) and name.
    qint64 TituloPlanoCarreiraID() const;
    QString NomePlano() const;
    // Shows the sub-page "Função e C.H.R" of the selected level.
    void MostraFuncaoCHR();
    // Puts the cursor on a field of the current level, in the grid.
    void FocaCampo(const QString& campo);

    // --- the editor's calls ----------------------------------------------------------
    void abreListas() override;
    void tituloSelecionado() override;
    void mostrada() override;
    void gravaEdicao() override;
    void gravaPendentes() override;

    // --- handlers --------------------------------------------------------------------
    void cdsPlanoCarreiraNewRecord();
    void cdsPlanoCarreiraBeforePost();
    void cdsPlanoCarreiraAfterPost();
    void cdsPlanoCarreiraAfterScroll();
    bool pgcPlanoCarreiraChanging(int para);
    void pgcPlanoCarreiraChange();
    void actNovoPlanoExecute();
    void actAdicionarExperienciaExecute();
    void actExcluirExperienciaExecute();
    void actRelatorioPromocaoExecute();
    void actNovoTreinamentoExecute();
    void actExcluirTreinamentoExecute();
    void actAdicionarGrauInstrucaoExecute();
    void actExcluirGrauInstrucaoExecute();
    void actPesquisaSalarialExecute();
    void actExcluirPlanoExecute();

private:
    void filtraNiveis();
    void filtraDetalhes();
    void abreTreinamentos();
    void enviaNiveis();
    void mostraPlano();
    void atualizaAcoes();

    std::unique_ptr<Ui::TfraOcupacaoPlanoCarreira> ui;
};
