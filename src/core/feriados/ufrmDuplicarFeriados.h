#pragma once
// "Duplicar Feriados": copies the session company's holidays of one year ("De:") to
// another ("Para:") through DuplicaFeriados (core/feriados/uFeriados.h). vAno is the
// year the register shows afterwards: the target year after a copy, else the source.
//
//   TfrmDuplicarFeriados d(register, 2025);
//   d.exec();
//   register->edtAno->setValue(d.vAno);
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmDuplicarFeriados;
}
class QPushButton;
class QSpinBox;

class TfrmDuplicarFeriados : public QDialog {
    Q_OBJECT
public:
    TfrmDuplicarFeriados(QWidget* AOwner, int Ano);
    ~TfrmDuplicarFeriados() override;

    int vAno = 0;

    QSpinBox* edtDe;
    QSpinBox* edtPara;
    QPushButton* btnDuplicar;
    QPushButton* btnCancelar;

    virtual void btnDuplicarClick();

private:
    std::unique_ptr<Ui::TfrmDuplicarFeriados> ui;
};
