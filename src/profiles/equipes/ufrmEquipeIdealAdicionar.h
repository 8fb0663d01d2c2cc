#pragma once
// "Equipe Ideal": the company's ideal teams (top) and the functions of the one selected
// (bottom); "&Selecionar" links it to the team, replacing any earlier link
// (VinculaEquipeIdeal, one transaction). Opened modally by the team register's "Adicionar
// Equipe Ideal a Equipe Selecionada" for its current team.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmEquipeIdealAdicionar;
}
class QLabel;
class QPushButton;
class QShowEvent;
namespace platform::ui {
class Grid;
}

class TfrmEquipeIdealAdicionar;
extern TfrmEquipeIdealAdicionar* frmEquipeIdealAdicionar;

class TfrmEquipeIdealAdicionar : public QDialog {
    Q_OBJECT
public:
    TfrmEquipeIdealAdicionar(QWidget* owner, qint64 EquipeID);
    ~TfrmEquipeIdealAdicionar() override;

private:
    platform::GlobalInstance<TfrmEquipeIdealAdicionar> m_global{frmEquipeIdealAdicionar, this};

public:
    platform::db::DataSet cdsEI;   // the company's ideal teams, by title
    platform::db::DataSet cdsEIP;  // the functions of the company's ideal teams, shown for the selected one
    platform::ui::Grid* dbgEI;
    platform::ui::Grid* dbgEIP;
    QLabel* lblFuncoes;
    QPushButton* btnSelecionar;
    QPushButton* btnFechar;

    void FormShow();
    void btnSelecionarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void equipeIdealMudou();

    std::unique_ptr<Ui::TfrmEquipeIdealAdicionar> ui;
    qint64 m_equipe = 0;
};

struct FuncaoEquipeIdeal;
struct VinculoEquipeIdeal;
// The fields of a list of ideal-team functions (EquipeIdealPerfilID, EquipeIdealID, Qtd
// "Qtd. Pessoas Necessárias", Area "Área", and the internal icalcQtdEncontrada "Qtd. Pessoas
// Encontradas"), declared on a closed dataset; then its rows.
void PreparaFuncoesEquipeIdeal(platform::db::DataSet& ds);
void EncheFuncoesEquipeIdeal(platform::db::DataSet& ds, const QList<FuncaoEquipeIdeal>& Funcoes);
