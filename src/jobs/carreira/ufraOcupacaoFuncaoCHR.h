#pragma once
// Sub-page "Função e C.H.R" of "Plano de Carreira e Funções": the functions linked to the
// selected career-plan level and, per link, the chosen responsibilities, knowledge, skills
// and specialist knowledge. Inner pages "Função", "Responsabilidade", "Conhecimento",
// "Habilidade" (they stay on "Função" while the level has no function). The choosing is
// done in TfrmOcupacaoTituloAreaAtividadeAdd (functions) and
// TfrmOcupacaoTituloAreaAtividadeCHRAdd (C.H.R); TfrmOrderResp sets the priority of the
// chosen responsibilities. "Excluir Função Selecionada" takes the function out of every
// level of the title, with the choices of those links.
//
// The four lists are read once for the session company when the editor opens and filtered
// in memory on the level, the link and the knowledge item; the dialogs' work is read again
// after they close. The level page owns this page and tells it when the level moves.
#include "platform/db/DataSet.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TfraOcupacaoFuncaoCHR;
}
class QAction;
class QLabel;
class QTabWidget;
class TfrmOcupacao;
namespace platform::ui {
class Grid;
}

class TfraOcupacaoFuncaoCHR : public QWidget {
    Q_OBJECT
public:
    // nivel answers the selected level's key (0 when none) and its name.
    TfraOcupacaoFuncaoCHR(TfrmOcupacao& editor, std::function<qint64()> nivel, std::function<QString()> nomeNivel,
                          QWidget* parent = nullptr);
    ~TfraOcupacaoFuncaoCHR() override;

    // --- data ------------------------------------------------------------------------
    platform::db::DataSet cdsTituloAreaAtividade;   // function links of the company's titles, with Area
    platform::db::DataSet cdsTAAAtividade;          // chosen responsibilities, with the text, by Atividade.Ordem and text
    platform::db::DataSet cdsTAAACHAGenerico;       // chosen knowledge and skills, with Descricao and Tipo
    platform::db::DataSet cdsTAAACHAEspecialista;   // chosen specialist knowledge, with Descricao

    // --- components ------------------------------------------------------------------
    QLabel* lblFuncaoCHR;
    QTabWidget* pgcFuncaoCHR;
    QWidget* tabFuncao;
    QWidget* tabResponsabilidade;
    QWidget* tabConhecimento;
    QWidget* tabHabilidade;
    platform::ui::Grid* dbgFuncao;
    platform::ui::Grid* dbgResponsabilidade;
    platform::ui::Grid* dbgConhecimento;
    platform::ui::Grid* dbgEspecialista;
    platform::ui::Grid* dbgHabilidade;
    QAction* actInserirFuncao;
    QAction* actExcluirFuncaoNivel;
    QAction* actGerenciarCHR;
    QAction* actOrdenarResp;

    // --- the level page's calls ------------------------------------------------------
    void abreListas();
    // The level moved (or the sub-page was shown): filters everything on it.
    void nivelSelecionado();
    // Shows the sub-page on "Função" (the level page has put it on screen).
    void mostrada();
    // Reads the four lists again (rows under them were deleted elsewhere).
    void Rele();

    // --- handlers --------------------------------------------------------------------
    bool pgcFuncaoCHRChanging(int para);
    void pgcFuncaoCHRChange();
    void actInserirFuncaoExecute();
    void actExcluirFuncaoNivelExecute();
    void actGerenciarCHRExecute();
    void actOrdenarRespExecute();

    qint64 TituloAreaAtividadeID() const;

private:
    void filtraVinculos();
    void filtraEscolhas();
    void filtraEspecialistas();
    void releEscolhas();
    void atualizaAcoes();

    std::unique_ptr<Ui::TfraOcupacaoFuncaoCHR> ui;
    TfrmOcupacao& m_editor;
    std::function<qint64()> m_nivel;
    std::function<QString()> m_nomeNivel;
};
