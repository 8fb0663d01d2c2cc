#pragma once
// "Selecione uma validade": the validity of the training selected in the open training
// form, in days, months or years. Zero is refused; a validity is changed, never removed.
// The training is saved through the form's own rules.
//
//   TfrmValidadeTreinamento tela(frmGestaoTreinamento);
//   tela.exec();
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmValidadeTreinamento;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TfrmGestaoTreinamento;

class TfrmValidadeTreinamento : public QDialog {
    Q_OBJECT
public:
    explicit TfrmValidadeTreinamento(TfrmGestaoTreinamento* Formulario);
    ~TfrmValidadeTreinamento() override;

    QRadioButton* rbDias;
    QRadioButton* rbMeses;
    QRadioButton* rbAnos;
    QLineEdit* edtValidade;
    QLabel* lblUnidade;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

    void rgTipoValidadeClick();
    void btnConfirmarClick();

private:
    TfrmGestaoTreinamento* m_form;
    std::unique_ptr<Ui::TfrmValidadeTreinamento> ui;
};
