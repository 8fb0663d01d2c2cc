#pragma once
// The experience selector: the session company's work experiences (BaseExperiencia) not
// yet required by a career-plan level, ordered by name, to tick. "&Confirmar" links every
// ticked experience to the level in one transaction, says so and closes; with nothing
// ticked it asks for one and stays open. "&Fechar" closes without change.
//
// Called with CriterioAvaliacaoID 0 and PlanoID = the level (TituloPlanoCarreiraID); the
// evaluation criteria's own use of the experience base comes with their register.
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmSelectBaseExperiencia;
}
class QPushButton;
namespace platform::ui {
class Grid;
}

class TfrmSelectBaseExperiencia : public QDialog {
    Q_OBJECT
public:
    TfrmSelectBaseExperiencia(QWidget* owner, qint64 CriterioAvaliacaoID, qint64 PlanoID);
    ~TfrmSelectBaseExperiencia() override;

    platform::db::DataSet cdsBaseExperiencia; // the company's experiences not yet on the level, with the tick

    platform::ui::Grid* dbgExperiencia;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

    void btnConfirmarClick();

private:
    std::unique_ptr<Ui::TfrmSelectBaseExperiencia> ui;
    qint64 m_plano;
};
