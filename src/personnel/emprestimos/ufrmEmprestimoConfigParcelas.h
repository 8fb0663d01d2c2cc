#pragma once
// "Configuração de Parcelas": appends a series of monthly instalments (and an optional
// down payment) to the loan open in the loan form, each posted with the form's rules.
#include "personnel/emprestimos/Emprestimos.h" // VencimentosMensais

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;

class TfrmEmprestimoConfigParcelas : public QDialog {
    Q_OBJECT

public:
    explicit TfrmEmprestimoConfigParcelas(QWidget* AOwner);

    void btnAplicarClick();

private:
    QLineEdit* edtValorParcela = nullptr;
    QLineEdit* edtQtdParcelas = nullptr;
    QDateEdit* dtpInicio = nullptr;
    QCheckBox* ckEntrada = nullptr;
    QGroupBox* grpEntrada = nullptr;
    QDateEdit* dtpEntrada = nullptr;
    QLineEdit* edtValorEntrada = nullptr;
};
