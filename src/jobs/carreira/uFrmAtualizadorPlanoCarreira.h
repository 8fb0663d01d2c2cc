#pragma once
// "Atualizador - Plano de Carreira": raises the pay range of the company's career-plan levels
// by one percentage in two steps. "Simular" writes one PlanoCarreiraAjuste row per listed
// level (the pending simulation, at most one per company); "Aplicar" copies the pending rows'
// pays to their levels, stamps the new revision on their titles and marks the rows applied.
// Each command is one transaction: a failure leaves levels, titles and rows as they were.
// Opened modally by the job structure editor's "Atualizar Plano de Carreira"; read-only
// (no "Simular"/"Aplicar") for a user who may not save in the editor.
#include "platform/Money.h"
#include "platform/db/DataSet.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
namespace platform::ui {
class Grid;
}

// The revision a title stands at, from its text: a whole number as itself ("01" is 1), any
// other text as its digits, no digits (or none at all) as 0.
int RevisaoNumerica(const QVariant& revisao);
// A pay raised by a percentage: p × S / 100 + S, exactly (rounded to the 4th decimal).
platform::Money AplicaPercentual(platform::Money salario, platform::Money percentual);

class TFrmAtualizadorPlanoCarreira : public QDialog {
    Q_OBJECT

public:
    explicit TFrmAtualizadorPlanoCarreira(QWidget* owner = nullptr, bool somenteLeitura = false);
    ~TFrmAtualizadorPlanoCarreira() override;

    platform::db::DataSet cdsCargo;  // titles for "Cargo:" (not hidden), by name
    platform::db::DataSet cdsNiveis; // the levels, as restricted
    platform::db::DataSet cdsAjuste; // the company's adjustment rows, by date

    QRadioButton* rbTodos;
    QRadioButton* rbSomenteCom;
    QComboBox* cbxCargo;
    QLineEdit* edtReajuste;
    QPushButton* btnSimular;
    QPlainTextEdit* memMotivo;
    QStackedWidget* pilha;
    platform::ui::Grid* dbgNiveis;
    platform::ui::Grid* dbgAjuste;
    QPushButton* btnAplicar;
    QPushButton* btnFechar;

    bool lSimulou = false;
    bool lConfirmou = false;

    void rbTodosClick();
    void rbSomenteComClick();
    void cbxCargoExit(); // leaving the chooser, or Enter in it
    void btnSimularClick();
    void btnAplicarClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void abreNiveis();
    void simula();
    void aplica();
    void executa(void (TFrmAtualizadorPlanoCarreira::*comando)());

    qint64 m_tituloFiltro = 0;
};
