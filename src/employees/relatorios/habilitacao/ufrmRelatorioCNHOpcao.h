#pragma once
// "Relatório de CNH": the choice between the licence expiry per employee and per team.
//
// Opened by the ribbon's "Relatório CNH por Equipe ou Colaborador" (actRelCNH).
#include "platform/GlobalInstance.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmRelatorioCNHOpcao;
}
class QPushButton;
class QRadioButton;

class TfrmRelatorioCNHOpcao;
extern TfrmRelatorioCNHOpcao* frmRelatorioCNHOpcao;

class TfrmRelatorioCNHOpcao : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioCNHOpcao> m_global{frmRelatorioCNHOpcao, this};

public:
    explicit TfrmRelatorioCNHOpcao(QWidget* owner = nullptr);
    ~TfrmRelatorioCNHOpcao() override;

    QRadioButton* rbColaborador;
    QRadioButton* rbEquipe;
    QPushButton* btnAbrir;
    QPushButton* btnFechar;

    // Opens the chosen form modally, releases it and closes the chooser.
    virtual void btnAbrirClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmRelatorioCNHOpcao> ui;
};
