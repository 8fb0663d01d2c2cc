#pragma once
// The tile of one evaluation criterion applied to a person: the criterion's title, the
// ranking score, when it was last updated and whether it was validated. The employee
// record shows one per criterion on its page "Critérios de Avaliação", best score on top.
//
//   auto* tile = new TfraCriterios(caixa, ColaboradorID, CriterioAvaliacaoID);
//   tile->vTipoForm = 1;   // shown by the employee record
#include <QFrame>

class QLabel;

class TfraCriterios : public QFrame {
    Q_OBJECT
public:
    // Reads the application of the criterion to the person (of the session company).
    TfraCriterios(QWidget* owner, int ColaboradorID, int CriterioID);

    int vTipoForm = 0;   // 1: the employee record is the host
    QLabel* lblTitulo;
    QLabel* lblPontuacao;
    QLabel* lblAtualizacao;
};
