#pragma once
// "Configuração de Parcelas": appends a series of monthly instalments (and an optional
// down payment) to the loan open in the loan form, each posted with the form's rules.
#include <QDate>
#include <QDialog>
#include <QList>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;

// The due dates of a monthly series: each one month after the one before, a day the month
// lacks becoming its last day (and the following dates keeping that reduced day).
QList<QDate> VencimentosMensais(const QDate& inicio, int quantidade);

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
