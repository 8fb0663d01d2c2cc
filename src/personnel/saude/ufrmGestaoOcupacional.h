#pragma once
// "Gestão da Medicina Ocupacional": the company's current employees with their exam counts
// (page "Listagem "), one person's exams with their status and renewal history (page
// "Detalhes de Exames"), and the commands that record, renew and delete exams.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
namespace platform::ui {
class Grid;
}

class TfrmGestaoOcupacional;
extern TfrmGestaoOcupacional* frmGestaoOcupacional;

class TfrmGestaoOcupacional : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmGestaoOcupacional> m_global{frmGestaoOcupacional, this};

public:
    explicit TfrmGestaoOcupacional(QWidget* owner = nullptr);
    ~TfrmGestaoOcupacional() override;

    platform::db::DataSet cdsColaboradores; // filled in code: the current employees with their counts
    platform::db::DataSet cdsExames;        // the current person's exams
    platform::db::DataSet cdsHistorico;     // the current exam's renewals

    QTabWidget* pgcPrincipal;
    QRadioButton* rdbTodos;
    QRadioButton* rdbComVencido;
    QRadioButton* rdbVence45;
    QLineEdit* edtProcurar;
    QToolButton* btnLimpar;
    platform::ui::Grid* grdColaboradores;
    QLabel* lblNome;
    QRadioButton* rdbExamesTodos;
    QRadioButton* rdbExamesVencidos;
    QRadioButton* rdbExamesNaoVencidos;
    platform::ui::Grid* grdExames;
    QWidget* pnlHistorico;
    QLabel* lblTipoHistorico;
    platform::ui::Grid* grdHistorico;
    QPushButton* btnInserir;
    QPushButton* btnProrrogar;
    QPushButton* btnExcluir;
    QPushButton* btnExames;
    QPushButton* btnClinicas;
    QPushButton* btnFechar;

    // Reloads the employee list with the chosen filter.
    void CarregaColaboradores();
    // Reloads the current person's exams with the chosen filter.
    void CarregaExames();
    void actNovoExecute();
    void actProrrogarExecute();
    void actExcluirExecute();
    // Shows the exam page of the current person (refused while the list is empty).
    bool MostraExames();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void carregaHistorico();
    void abreCadastro(QDialog* cadastro);
    qint64 m_colaborador = 0;
};
