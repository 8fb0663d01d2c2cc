#pragma once
// "Necessidade para Equipe": adds a need to team building. It lists the company's ideal
// profiles approved by the company that no need uses yet; "&Adicionar" checks the quantity,
// the minimum compatibility and the function, and hands the need to the form that opened it,
// closing itself when no function is left.
#include "platform/GlobalInstance.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmConstituirEquipeNecessidade;
}
class QLineEdit;
class QListWidget;
class QPushButton;
class TfrmConstituirEquipe;

class TfrmConstituirEquipeNecessidade;
extern TfrmConstituirEquipeNecessidade* frmConstituirEquipeNecessidade;

class TfrmConstituirEquipeNecessidade : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConstituirEquipeNecessidade(TfrmConstituirEquipe& Formulario);
    ~TfrmConstituirEquipeNecessidade() override;

private:
    platform::GlobalInstance<TfrmConstituirEquipeNecessidade> m_global{frmConstituirEquipeNecessidade, this};

public:
    QListWidget* lstFuncoes;
    QLineEdit* edtQtd;
    QLineEdit* edtComp;
    QPushButton* btnAdicionar;
    QPushButton* btnFechar;

    void btnAdicionarClick();

private:
    void leFuncoes();

    std::unique_ptr<Ui::TfrmConstituirEquipeNecessidade> ui;
    TfrmConstituirEquipe& m_form;
};
