#pragma once
// "Colaborador(es)": copies one function of a person, with its responsibilities, to another
// person of the company (only what he lacks; all or nothing). Opened from the employee
// record's page "Ocupações".
//   TfrmColaboradorSeleciona f(this, pessoa, funcao); f.exec();
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmColaboradorSeleciona;
}
class QComboBox;

class TfrmColaboradorSeleciona : public QDialog {
    Q_OBJECT
public:
    TfrmColaboradorSeleciona(QWidget* owner, int ColaboradorID, int AreaAtividadeID);
    ~TfrmColaboradorSeleciona() override;

    platform::db::DataSet cdsColaborador;   // the other people of the company, by name
    QComboBox* dblkColaborador;

    virtual void FormShow();
    virtual void btmExportarClick();
    virtual void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmColaboradorSeleciona> ui;
    int vColaboradorID;
    int vAreaAtividadeID;
    bool m_mostrado = false;
};
