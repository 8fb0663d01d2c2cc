#pragma once
// "Inserir Exame": records an exam for one person. An admission exam also records the
// company's periodic exam with the same date (ocupacional::RegistraExame).
#include "platform/GlobalInstance.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmGestaoOcupacionalInserir;
extern TfrmGestaoOcupacionalInserir* frmGestaoOcupacionalInserir;

class TfrmGestaoOcupacionalInserir : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmGestaoOcupacionalInserir> m_global{frmGestaoOcupacionalInserir, this};

public:
    TfrmGestaoOcupacionalInserir(QWidget* owner, qint64 ColaboradorID);

    qint64 vColaboradorID;
    // The key of the exam recorded (0 until saved).
    qint64 ExameGravado = 0;

    QComboBox* cmbExame;
    QDateEdit* dtpData;
    QLineEdit* edtCRM;
    QLineEdit* edtNomeMedico;
    QComboBox* cmbClinica;
    QLabel* lblCargo;
    QComboBox* cmbCargo;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    bool btnSalvarClick();
    void btnCancelarClick();

private:
    void tipoMudou();
};
