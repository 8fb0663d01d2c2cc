#pragma once
// "Detalhes do Empréstimo": one instalment of a loan of the session company with the
// borrower: name and photo, the loan's title, the instalment's description, value, payment
// date in words ("Ainda não foi pago." while unpaid) and remarks.
#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmCalendarioDetalhesEmprestimo;
}
class QLabel;
class QPlainTextEdit;

class TfrmCalendarioDetalhesEmprestimo : public QDialog {
    Q_OBJECT
public:
    // Throws when the instalment is not one of the session company's loans.
    TfrmCalendarioDetalhesEmprestimo(QWidget* AOwner, qint64 EmprestimoParcelaID, const QDate& DataControle);
    ~TfrmCalendarioDetalhesEmprestimo() override;

    QLabel* lblTitulo;
    QLabel* lblNome;
    QLabel* lblDescricao;
    QLabel* lblValor;
    QLabel* lblPagoDia;
    QPlainTextEdit* memObs;
    QLabel* imgFoto;
    const QDate vDataControle;

private:
    std::unique_ptr<Ui::TfrmCalendarioDetalhesEmprestimo> ui;
};
