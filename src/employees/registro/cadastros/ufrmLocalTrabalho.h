#pragma once
// "Cadastro de Local de Trabalho": the session company's work places, edited in a grid
// with a remark each. Changes wait in the form and are written together, in one
// transaction, when it closes; a failure keeps the form open with every change. A place
// that periods of people still name cannot be deleted.
//
// Opened by the ribbon's "&Local de Trabalho" and by the employee record's work-place page.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmLocalTrabalho;
}
class QLabel;
class QPlainTextEdit;
namespace platform::ui {
class Grid;
}

class TfrmLocalTrabalho;
extern TfrmLocalTrabalho* frmLocalTrabalho;

class TfrmLocalTrabalho : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmLocalTrabalho> m_global{frmLocalTrabalho, this};

public:
    explicit TfrmLocalTrabalho(QWidget* owner = nullptr);
    ~TfrmLocalTrabalho() override;

    platform::db::DataSet cdsLT;   // the company's places, by title
    // Posted or deleted rows wait to be written on closing.
    bool PrecisaDarApplyUpdate = false;

    platform::ui::Grid* grdLT;
    QLabel* lblObs;
    QPlainTextEdit* memoObs;
    QAction* dsNovo;
    QAction* dsSalvar;
    QAction* dsCancelar;
    QAction* dsExcluir;
    QAction* actFechar;

    virtual void FormShow();
    virtual void cdsLTNewRecord(platform::db::DataSet& DataSet);
    virtual void cdsLTBeforePost(platform::db::DataSet& DataSet);
    virtual void cdsLTBeforeDelete(platform::db::DataSet& DataSet);
    // Posts the edit and writes every pending change; false (already shown) when refused.
    bool GravaAlteracoes();

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing (the button, Esc, the window's close box) writes the changes.
    void reject() override;

private:
    void mostraRotulo();

    std::unique_ptr<Ui::TfrmLocalTrabalho> ui;
    bool m_mostrado = false;
};
