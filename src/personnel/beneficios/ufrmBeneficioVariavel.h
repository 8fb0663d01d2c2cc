#pragma once
// "Configurar Benficio Varíavel": the month-by-month values of a variable benefit.
//   - Edit mode (the benefits register, for one benefit): the month rows are kept, each
//     post and delete sent at once; the benefit's name and add-to-salary flag are edited on
//     the register's current benefit (frmBeneficio), which saves it afterwards. Opened
//     without the register, they are edited on the benefit row itself and saved on closing.
//   - Selection mode: the company's variable benefits with their months; the chosen one is
//     given to an employee (one ColaboradorBeneficio row pointing at the month row chosen).
//     The employee record passes the person it shows (ColaboradorID).
// Two rows of one benefit for the same month and year are refused (readers take one).
// Closing posts a month row being typed (a refused check keeps the form open) and has the
// benefit rules read the month values again.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmBeneficioVariavel;
}
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmBeneficioVariavel;
extern TfrmBeneficioVariavel* frmBeneficioVariavel;

class TfrmBeneficioVariavel : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmBeneficioVariavel> m_global{frmBeneficioVariavel, this};

public:
    TfrmBeneficioVariavel(QWidget* owner, int BeneficioID, bool SelecionarBeneficio, int ColaboradorID = 0);
    ~TfrmBeneficioVariavel() override;

    int vBeneficioID = 0;
    bool vSelecionarBeneficio = false;
    int vColaboradorID = 0;

    platform::db::DataSet cdsBV;        // the month rows of one benefit
    platform::db::DataSet cdsB;         // selection mode: the company's variable benefits
    platform::db::DataSet cdsBeneficio; // edit mode without the register: the benefit itself

    QStackedWidget* pgcPrincipal;
    QWidget* tabEdicao;
    QWidget* tabLista;
    QLineEdit* edtNome;
    QCheckBox* chkAgregarSalario;
    platform::ui::Grid* dbgBV;
    platform::ui::Grid* dbgB;
    platform::ui::Grid* dbgBVLista;
    QAction* actNovo;
    QAction* actSalvar;
    QAction* actCancelar;
    QAction* actExcluir;
    QPushButton* btnSelecionar;
    QPushButton* btnSair;

    void cdsBVNewRecord();
    void cdsBVBeforePost();
    void actExcluirExecute();
    void btnSelecionarClick();
    bool FormCloseQuery();

protected:
    void done(int r) override;

private:
    void executa(const std::function<void()>& acao);
    void abreMeses(int BeneficioID);
    std::unique_ptr<Ui::TfrmBeneficioVariavel> ui;
    platform::ui::FieldBinder* m_bindNome = nullptr;
};
