#pragma once
// "Adicionar Treinamento": the session company's trainings without validity (Validade 0 or
// null) not yet pertinent to a career-plan level, ordered by title, to tick (a click on
// any cell of a row ticks it). "&Confirmar" links every ticked training to the level in
// one transaction, says so (also when none was ticked) and closes. "Gerenciar
// Treinamentos" opens the training register and reads the list again; it stays disabled
// while the program has no training register.
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmAddTreinamentoPlano;
}
class QLabel;
class QPushButton;
namespace platform::ui {
class Grid;
}

class TfrmAddTreinamentoPlano : public QDialog {
    Q_OBJECT
public:
    TfrmAddTreinamentoPlano(QWidget* owner, qint64 TituloPlanoCarreiraID);
    ~TfrmAddTreinamentoPlano() override;

    platform::db::DataSet cdsTreinamento; // the trainings that may be added, with the tick

    platform::ui::Grid* dbgTreinamento;
    QLabel* lblTotal;
    QPushButton* btnGerenciarTreinamentos;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;

    void btnConfirmarClick();

private:
    void mostraTotal();

    std::unique_ptr<Ui::TfrmAddTreinamentoPlano> ui;
    qint64 m_plano;
};
