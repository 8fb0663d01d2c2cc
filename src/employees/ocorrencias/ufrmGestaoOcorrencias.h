#pragma once
// "Gestão de Ocorrências": the active employees of the session company on the page "Lista"
// (filtered by name, team and branch) and, on the page "Detalhe", the occurrences of the
// one chosen, edited in place with their type, dates, validation and e-mail reminder.
// Without access item 243 a user sees only the occurrences he recorded.
//
// Opened by the ribbon's "Ocorrências" (modal, released when closed).
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmGestaoOcorrencias;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmGestaoOcorrencias;
extern TfrmGestaoOcorrencias* frmGestaoOcorrencias;

class TfrmGestaoOcorrencias : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmGestaoOcorrencias> m_global{frmGestaoOcorrencias, this};

public:
    explicit TfrmGestaoOcorrencias(QWidget* owner = nullptr);
    ~TfrmGestaoOcorrencias() override;

    // The user sees only the occurrences he is responsible for (fixed at creation).
    bool FiltraUsuarioResponsavel = true;
    // The team whose members the employee list holds; 0 = none.
    int EquipeFiltrada = 0;

    platform::db::DataSet cdsC;    // active employees of the company (or of the chosen team)
    platform::db::DataSet cdsCO;   // the company's occurrences, shown for the current employee
    platform::db::DataSet cdsCOT;  // the company's occurrence types

    QTabWidget* pgcPrincipal;
    QWidget* tabLista;
    QWidget* tabDetalhe;
    QLineEdit* edtFiltro;
    QComboBox* cmbEquipe;
    QComboBox* cmbFIlial;
    QToolButton* spdLimpar;
    platform::ui::Grid* grdColaboradores;
    QLabel* lblQtd;
    QLabel* pnlNome;
    platform::ui::Grid* grdOcorrencias;
    QCheckBox* cbAviseMe;
    QLineEdit* edtDataAviso;
    QLineEdit* edtEmailAviso;
    QPlainTextEdit* memoObs;
    QPushButton* btnAnterior;
    QPushButton* btnProximo;
    QPushButton* btnFechar;
    QAction* dsNovo;
    QAction* dsSalvar;
    QAction* dsCancelar;
    QAction* dsExcluir;
    QAction* actGerenciarTipo;
    QAction* actValidar;

    // --- handlers --------------------------------------------------------------------
    virtual void FormCreate();
    virtual void FormShow();
    // Any change of the name, the team or the branch.
    virtual void edtFiltroChange();
    virtual void spdLimparClick();
    virtual void cdsCAfterScroll(platform::db::DataSet& DataSet);
    virtual void cdsCONewRecord(platform::db::DataSet& DataSet);
    virtual void cdsCOBeforePost(platform::db::DataSet& DataSet);
    virtual void cdsCOBeforeDelete(platform::db::DataSet& DataSet);
    virtual void cdsCOAfterScroll(platform::db::DataSet& DataSet);
    virtual void actValidarExecute();
    virtual void actGerenciarTipoExecute();
    virtual void btnAnteriorClick();
    virtual void btnProximoClick();
    virtual void grdColaboradoresDblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    // Reloads the employees, of that team only when EquipeID is not 0.
    void CarregaColaboradores(int EquipeID);
    void CarregaEquipes();
    void CarregaFiliais();
    void filtraOcorrencias();
    void mostraValidacao();
    void atualizaQtd();
    // Posts the occurrence being edited; false (already shown) when it was refused.
    bool gravaOcorrencia();
    void mostraDetalhe();
    void executa(const std::function<void()>& comando);

    std::unique_ptr<Ui::TfrmGestaoOcorrencias> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
    bool m_mostrado = false;
};
