#pragma once
// "Selecionar Plano de Saúde": a wizard that gives a health plan, one price row (plan,
// accommodation, age band), to an employee or to one of the employee's dependants:
// the dependant (for a dependant; one without birth date or already covered is refused),
// the plan benefit, then a price cell of the plan's table. The chosen price row is the
// cell's own key (TabelaPlanoSaude::chave), and its price is read from that row.
#include "personnel/beneficios/udmBeneficio.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmPlanoSaudeSeleciona;
}

class TfrmPlanoSaudeSeleciona : public QDialog {
    Q_OBJECT
public:
    TfrmPlanoSaudeSeleciona(QWidget* owner, int ColaboradorID, bool Dependente);
    ~TfrmPlanoSaudeSeleciona() override;

    int vColaboradorID = 0;
    bool vDependente = false;
    QString ValorSel;            // the selection text; "Nenhum Plano Selecionado" when none
    int PlanoSaudeIDSel = 0;     // the chosen price row; 0 when none
    bool Processando = false;

    platform::db::DataSet cdsD;  // the employee's dependants, with BeneficioID of the row covering each
    platform::db::DataSet cdsB;  // the company's health-plan benefits
    TabelaPlanoSaude cdsPSExibe; // the chosen plan's price table

    void btnProximoDependenteClick();
    void btnProximoBeneficioClick();
    // Takes the selection from the price grid's current cell.
    void selecionaCelula();
    void btnFinalizarClick();
    void btnCancelarClick();

private:
    TdmBeneficio& beneficios();

    std::unique_ptr<Ui::TfrmPlanoSaudeSeleciona> ui;
    TdmBeneficio* m_proprio = nullptr; // when the session has no benefit module
    int m_dependenteID = 0;
    bool m_ligado = false;
};
