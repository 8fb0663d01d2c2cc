#pragma once
// "Dependentes / Beneficiários": one dependant or beneficiary of a person. The employee
// record creates it, sets the public fields and shows it modally; it frees itself on close.
//   auto* f = new TfrmDependentes(this);
//   f->ColaboradorDependenteID = 0;   // a new dependant; else the key of the one to edit
//   f->ColaboradorID = pessoa;
//   f->exec();
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmDependentes;
}
namespace platform::ui {
class FieldBinder;
}

class TfrmDependentes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDependentes(QWidget* owner = nullptr);
    ~TfrmDependentes() override;

    int ColaboradorDependenteID = 0;
    int ColaboradorID = 0;

    platform::db::DataSet cdsDependente;

    // Heights of the dialog with and without the alimony panel.
    static constexpr int AlturaComPensao = 600;
    static constexpr int AlturaSemPensao = 473;

    virtual void FormShow();
    virtual void actSalvarExecute();
    virtual void actCancelarExecute();
    virtual void cdsDependenteNewRecord(platform::db::DataSet& DataSet);
    virtual void cdsDependenteBeforePost(platform::db::DataSet& DataSet);
    // "Paga Pensão" only for a spouse ("Cônjuge"); its panel only while ticked.
    virtual void DBComboBox1Exit();
    virtual void ckbPagaPensaoClick();
    virtual void edtValorPensaoExit();
    // The arrows beside "Peso:" (pdAltura) step the weight, those beside "Altura:" (pdPeso) the height.
    virtual void pdAlturaChangingEx(bool Sobe);
    virtual void pdPesoChangingEx(bool Sobe);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ValidaDependente();
    void mostraValorPensao();

    std::unique_ptr<Ui::TfrmDependentes> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
    bool m_mostrado = false;
};
