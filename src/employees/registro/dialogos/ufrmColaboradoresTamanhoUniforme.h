#pragma once
// "Tamanhos e Medidas": the uniform sizes of the person shown in the employee record,
// edited on the record's own row (IRegistroColaborador) and saved by the record's rules.
//   TfrmColaboradoresTamanhoUniforme f(this, *this); f.exec();
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmColaboradoresTamanhoUniforme;
}
class IRegistroColaborador;

class TfrmColaboradoresTamanhoUniforme : public QDialog {
    Q_OBJECT
public:
    TfrmColaboradoresTamanhoUniforme(QWidget* owner, IRegistroColaborador& Registro);
    ~TfrmColaboradoresTamanhoUniforme() override;

    // Saves the person through the record; a refused save leaves the dialog open.
    virtual void btnSalvarClick();
    // Drops the unsaved changes of the person and closes.
    virtual void btnFecharClick();

private:
    std::unique_ptr<Ui::TfrmColaboradoresTamanhoUniforme> ui;
    IRegistroColaborador& m_registro;
};
