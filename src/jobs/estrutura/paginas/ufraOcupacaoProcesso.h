#pragma once
// Page "Processo" of the job structure editor: the teams (departments / sectors) in which
// the selected title is exercised. The links of every title of the company are read once
// when the editor opens and shown for the selected title; adding goes through
// TfrmSelecionarDepSetor, removing deletes the pair at once.
#include "jobs/estrutura/uPaginaOcupacao.h"
#include "platform/db/DataSet.h"

#include <memory>

namespace Ui {
class TfraOcupacaoProcesso;
}
class QAction;
class QLabel;
namespace platform::ui {
class Grid;
}

class TfraOcupacaoProcesso : public TPaginaOcupacao {
    Q_OBJECT
public:
    explicit TfraOcupacaoProcesso(TfrmOcupacao& editor, QWidget* parent = nullptr);
    ~TfraOcupacaoProcesso() override;

    platform::db::DataSet cdsEquipeTitulo; // EquipeTitulo of the company's titles, with Equipe.Nome

    QLabel* lblCargoProcesso;
    platform::ui::Grid* dbgEquipeTitulo;
    QAction* actAdicionarEquipe;
    QAction* actExcluirEquipe;

    void abreListas() override;
    void tituloSelecionado() override;
    void mostrada() override;
    void actAdicionarEquipeExecute();
    void actExcluirEquipeExecute();

private:
    void filtra();
    void atualizaAcoes();

    std::unique_ptr<Ui::TfraOcupacaoProcesso> ui;
};
