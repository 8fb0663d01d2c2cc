#pragma once
// "Resumo de Ocorrências": for a period, one row per hired person with occurrences and
// one column per occurrence type of the company (made when the form is shown), each cell
// the number of that person's occurrences of that type. Filtered by branch and team,
// searched by the start of a name, sorted by a column title, exported to a spreadsheet.
//
// Opened by the ribbon's report "Ocorrências Resumo".
#include "employees/ocorrencias/ResumoOcorrencias.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class TfrmOcorrenciaResumo;
}
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform::ui {
class Grid;
}

class TfrmOcorrenciaResumo;
extern TfrmOcorrenciaResumo* frmOcorrenciaResumo;

class TfrmOcorrenciaResumo : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmOcorrenciaResumo> m_global{frmOcorrenciaResumo, this};

public:
    explicit TfrmOcorrenciaResumo(QWidget* owner = nullptr);
    ~TfrmOcorrenciaResumo() override;

    // In memory: ColaboradorID, Nome and one integer field per type, named "1", "2", … in
    // the order of the types by name.
    platform::db::DataSet cds;

    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QComboBox* cmbFilial;
    QComboBox* cmbEquipe;
    QLineEdit* edtLocalizar;
    QLabel* pnlCarregando;
    platform::ui::Grid* grdResumo;
    QPushButton* btnAtualizar;
    QPushButton* btnExportar;
    QPushButton* btnFechar;

    virtual void FormShow();
    // Reads the counts again ("Atualizar (F5)").
    virtual void Atualizar();
    virtual void edtLocalizarChange();
    virtual void btnLimparClick();
    virtual void btnExportarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:

    std::unique_ptr<Ui::TfrmOcorrenciaResumo> ui;
    std::vector<ocorrencias::TipoResumo> m_tipos;
    bool m_mostrado = false;
};
