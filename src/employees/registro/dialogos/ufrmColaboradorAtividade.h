#pragma once
// "Atividades": adds, one at a time, the responsibilities of one function that the person
// does not hold yet; stays open for more. Opened from the employee record's page
// "Ocupações", which it asks to show each addition at once.
//   TfrmColaboradorAtividade f(this, pessoa, funcao, this); f.exec();
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmColaboradorAtividade;
}
namespace platform::ui {
class Grid;
}
class IRegistroColaborador;

class TfrmColaboradorAtividade : public QDialog {
    Q_OBJECT
public:
    TfrmColaboradorAtividade(QWidget* owner, int ColaboradorID, int AreaAtividadeID, IRegistroColaborador* Registro = nullptr);
    ~TfrmColaboradorAtividade() override;

    platform::db::DataSet cds1;
    platform::ui::Grid* DBGrid1;
    QLineEdit* edtFiltro;

    virtual void FormShow();
    virtual void btnAdicionarClick();
    virtual void btnCancelarClick();
    virtual void edtFiltroChange();
    virtual void spdLimparClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void mostraTotal();

    std::unique_ptr<Ui::TfrmColaboradorAtividade> ui;
    int vColaboradorID;
    int vAreaAtividadeID;
    IRegistroColaborador* m_registro;
    bool m_mostrado = false;
};
