#pragma once
// "Relatório de Vencimento de CNH por Equipe": the teams with licence data, a search by
// name, and a period of expiry (or the licences already expired); "&Gerar Relatório" or a
// double click prints the current team's report.
//
// Opened by the ribbon's "&Equipe" of the licence reports (actRelCNHEquipe) and by the
// chooser "Relatório de CNH"; EquipeID, when given, is located in the list.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmRelatorioVencimentoCNHEquipeSeleciona;
}
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform::ui {
class Grid;
}

class TfrmRelatorioVencimentoCNHEquipeSeleciona;
extern TfrmRelatorioVencimentoCNHEquipeSeleciona* frmRelatorioVencimentoCNHEquipeSeleciona;

class TfrmRelatorioVencimentoCNHEquipeSeleciona : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioVencimentoCNHEquipeSeleciona> m_global{frmRelatorioVencimentoCNHEquipeSeleciona, this};

public:
    explicit TfrmRelatorioVencimentoCNHEquipeSeleciona(QWidget* owner = nullptr, qint64 EquipeID = 0);
    ~TfrmRelatorioVencimentoCNHEquipeSeleciona() override;

    platform::db::DataSet cdsE;

    platform::ui::Grid* dbgE;
    QLineEdit* edtBusca;
    QPushButton* btnLimpar;
    QRadioButton* rbPeriodo;
    QRadioButton* rbVencidas;
    QGroupBox* pnPeriodo;
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QPushButton* btnGerar;
    QPushButton* btnFechar;

    virtual void btnGerarClick();

private:
    std::unique_ptr<Ui::TfrmRelatorioVencimentoCNHEquipeSeleciona> ui;
};
