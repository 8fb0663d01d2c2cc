#pragma once
// "Beneficio": gives an ordinary benefit to an employee, or edits one of the employee's
// benefit rows (a health-plan row too, whose plan and cost stay fixed). Choosing a benefit
// copies its defaults (cost, deduction as a percentage or a fixed value, value kind, added
// to the salary); the row is saved with exact amounts after the checks of the screen.
//
// The employee record opens it with (employee, 0, 0) to add and with (employee, the row's
// ColaboradorBeneficioID, the row's PlanoSaudeID) to edit, then refreshes its benefit lists
// and dmBeneficio's.
#include "platform/Money.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QLineEdit>

#include <memory>
#include <optional>

namespace Ui {
class TfrmBeneficioInserir;
}

class TfrmBeneficioInserir : public QDialog {
    Q_OBJECT
public:
    // Throws platform::Error for a row of another company or a variable benefit's row.
    TfrmBeneficioInserir(QWidget* owner, int ColaboradorID, int ColaboradorBeneficioID, int PlanoSaudeID);
    ~TfrmBeneficioInserir() override;

    int vColaboradorID = 0;
    int vColaboradorBeneficioID = 0;
    // The benefits that can be chosen.
    platform::db::DataSet cdsB;

    // Copies the chosen benefit's defaults into the fields.
    void dblkBeneficioChange();
    void btnSalvarClick();
    void btnCancelarClick();

private:
    // The checks of the save, in the screen's order; false after a refusal (shown).
    bool verificaCampos(std::optional<platform::Money>& Desconto, std::optional<platform::Money>& ValorDesconto,
                        std::optional<platform::Money>& CustoEmpresa);
    void mostraValor(QLineEdit* campo, const std::optional<platform::Money>& valor);

    std::unique_ptr<Ui::TfrmBeneficioInserir> ui;
    int m_planoSaudeID = 0;
};
