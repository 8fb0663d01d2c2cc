#pragma once
// Education a career-plan level requires: one of the session company's course categories
// (Categoria, Tipo "C", by title) with its status "Completo" (default), "Incompleto" or
// "Parado". "&Salvar" links the selected category to the level, says so and closes; with
// no category to choose it asks for one and stays open.
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmAddGrauInstrucao;
}
class QPushButton;
class QRadioButton;
namespace platform::ui {
class Grid;
}

class TfrmAddGrauInstrucao : public QDialog {
    Q_OBJECT
public:
    TfrmAddGrauInstrucao(QWidget* owner, qint64 TituloPlanoCarreiraID);
    ~TfrmAddGrauInstrucao() override;

    platform::db::DataSet cdsCategoria; // the company's course categories

    platform::ui::Grid* dbgCategoria;
    QRadioButton* rdbCompleto;
    QRadioButton* rdbIncompleto;
    QRadioButton* rdbParado;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    // The status text the radio group stands for.
    QString Status() const;
    void btnSalvarClick();

private:
    std::unique_ptr<Ui::TfrmAddGrauInstrucao> ui;
    qint64 m_plano;
};
