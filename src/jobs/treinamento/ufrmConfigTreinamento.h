#pragma once
// "Configuração de Treinamento": the date generator of a training. Every day of a period
// whose weekday is ticked, and that has no date of the training yet, gets a date with the
// times typed; days that already have one keep it. One transaction: an error inserts
// nothing.
//
//   TfrmConfigTreinamento tela(this, TreinamentoID);
//   tela.exec();   // the opener re-reads its dates afterwards
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmConfigTreinamento;
}
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class TfrmConfigTreinamento : public QDialog {
    Q_OBJECT
public:
    TfrmConfigTreinamento(QWidget* owner, int Treinamento);
    ~TfrmConfigTreinamento() override;

    int TreinamentoID = 0;

    QCheckBox* chkDomingo;
    QCheckBox* chkSegunda;
    QCheckBox* chkTerca;
    QCheckBox* chkQuarta;
    QCheckBox* chkQuinta;
    QCheckBox* chkSexta;
    QCheckBox* chkSabado;
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QLineEdit* txtHoraInicio;
    QLineEdit* txtHoraTermino;
    QLineEdit* txtIntervalo;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    void dtpInicioChange();
    void dtpTerminoChange();
    void txtHoraInicioChange();
    void txtHoraTerminoChange();
    void btnSalvarClick();

private:
    std::unique_ptr<Ui::TfrmConfigTreinamento> ui;
};
