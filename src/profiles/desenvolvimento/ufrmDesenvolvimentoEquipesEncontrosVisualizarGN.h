#pragma once
// "Visualizar Gráfico Néxico": picks one participant of the meeting's package, whose
// profile chart the meeting form then opens (TfrmDesenvolvimentoEquipesEncontros::VisualizarGN).
// The meeting form fills the list (CarregaParticipantes) and shows it modally.
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmDesenvolvimentoEquipesEncontrosVisualizarGN;
}
class QLineEdit;
class QPushButton;
namespace platform::ui {
class Grid;
}

class TfrmDesenvolvimentoEquipesEncontrosVisualizarGN : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDesenvolvimentoEquipesEncontrosVisualizarGN(QWidget* AOwner = nullptr);
    ~TfrmDesenvolvimentoEquipesEncontrosVisualizarGN() override;

    platform::db::DataSet cdsColaboradores;   // ColaboradorID, Nome
    platform::ui::Grid* dbgColaboradores;
    QLineEdit* edtBuscar;
    QPushButton* btnLimparFiltro;
    QPushButton* btnVisualizarGN;
    QPushButton* btnFechar;

    // The participants of a package of the session company, by name.
    void CarregaParticipantes(int GestaoEncontroID);
    void edtBuscarChange();
    void btnLimparFiltroClick();
    void btnVisualizarGNClick();

private:
    std::unique_ptr<Ui::TfrmDesenvolvimentoEquipesEncontrosVisualizarGN> ui;
};
