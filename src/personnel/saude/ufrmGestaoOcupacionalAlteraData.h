#pragma once
// "Atualização de Exame": renews the exam chosen in the management form, proposing its old
// expiry date as the new date. The database keeps the previous date, CRM, doctor and job
// title in the renewal history.
#include "platform/GlobalInstance.h"

#include <QDate>
#include <QDialog>
#include <QVariant>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct ExameParaRenovar {
    qint64 ExameID = 0;
    qint64 ColaboradorID = 0;
    QString Titulo;
    int DiasValidade = 0;
    bool MudaCargo = false;
    QDate DataRealizado;
    QVariant ClinicasID;
    QString CRM;
    QString NomeMedico;
    QVariant TituloID;
};

class TfrmGestaoOcupacionalAlteraData : public QDialog {
    Q_OBJECT

public:
    TfrmGestaoOcupacionalAlteraData(QWidget* owner, const ExameParaRenovar& exame);

    // True until "Salvar e Fechar" succeeds.
    bool Cancel = true;

    QLabel* lblExame;
    QLineEdit* edtDataAntiga;
    QLineEdit* edtNovaData;
    QComboBox* cmbClinica;
    QLineEdit* edtCRM;
    QLineEdit* edtNomeMedico;
    QLabel* lblNovoCargo;
    QComboBox* cmbCargo;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    bool btnSalvarClick();

private:
    ExameParaRenovar m_exame;
    bool exigeDados() const;
};
