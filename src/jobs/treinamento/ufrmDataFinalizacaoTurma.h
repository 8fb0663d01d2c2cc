#pragma once
// The completion date of a class being concluded on the training form's tab "Turmas": a
// date picker on the current local date and time. "&Confirmar" writes it into the class;
// "&Cancelar", Esc or the window's close button leave the class open. It opens growing from
// its centre.
//
//   TfrmDataFinalizacaoTurma tela(formularioDeTreinamento);   // the class is in edit, Concluido set
//   tela.exec();
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmDataFinalizacaoTurma;
}
class QDateTimeEdit;
class QPushButton;
class TfrmGestaoTreinamento;

class TfrmDataFinalizacaoTurma : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDataFinalizacaoTurma(TfrmGestaoTreinamento& Formulario);
    ~TfrmDataFinalizacaoTurma() override;

    QDateTimeEdit* dtpDataConclusao;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;

    void FormShow();
    void btnConfirmarClick();
    void btnCancelarClick();

    // Length of the opening animation.
    static constexpr int kAnimacaoMs = 250;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TfrmGestaoTreinamento& m_form;
    std::unique_ptr<Ui::TfrmDataFinalizacaoTurma> ui;
};
