#pragma once
// "Cargo Reporte": chooses a title of the same family that a job title reports to. It
// offers neither the title itself nor the titles it already reports to; the list narrows
// to the titles containing the typed text.
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmReporte;
}
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform::ui {
class Grid;
}

class TfrmReporte : public QDialog {
    Q_OBJECT
public:
    TfrmReporte(QWidget* owner, qint64 FamiliaID, qint64 TituloID);
    ~TfrmReporte() override;

    platform::db::DataSet cdsCargo; // the titles that may be chosen

    QLabel* lblCargo;
    QLineEdit* edtFiltro;
    platform::ui::Grid* dbgCargo;
    QPushButton* btnSelecionar;
    QPushButton* btnCancelar;

    void btnSelecionarClick();

private:
    std::unique_ptr<Ui::TfrmReporte> ui;
    qint64 m_titulo;
};
