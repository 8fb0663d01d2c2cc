#pragma once
// "Oportunidade de Trabalho": a provisional profile of a person (pre-mapping) in four steps,
// one per factor A, C, E, R: the person picks the left (+5) or the right (−5) picture. The
// tabs are hidden and there is no way back; "&Finalizar" on the fourth step replaces the
// user's earlier pre-mapping of the person in the session company (one transaction: a
// failure keeps the earlier row). Closing the window writes nothing.
#include "platform/GlobalInstance.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmPreMapeamento;
}
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TfrmPreMapeamento;
extern TfrmPreMapeamento* frmPreMapeamento;

class TfrmPreMapeamento : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmPreMapeamento> m_global{frmPreMapeamento, this};

public:
    TfrmPreMapeamento(QWidget* AOwner, int ColaboradorID);
    ~TfrmPreMapeamento() override;

    const int vColaboradorID;
    QLabel* lblEtapa;
    QLabel* lblNome;
    QPushButton* btnProximo;
    QTabWidget* pgcEtapas;
    QRadioButton *rbA1, *rbA2, *rbC1, *rbC2, *rbE1, *rbE2, *rbR1, *rbR2;

    virtual void FormShow();
    virtual void btnProximoClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void grava();
    bool m_lido = false;
    std::unique_ptr<Ui::TfrmPreMapeamento> ui;
};

// The picture of one side of one step (0 = A … 3 = R), drawn in code.
QPixmap FiguraPreMapeamento(int Etapa, bool Esquerda);
