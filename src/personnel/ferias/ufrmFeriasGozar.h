#pragma once
// "Configuração de Férias": one portion of an acquisition period (granted days, the sold
// ten days before or after, deducted days, dates, amount, note) with its live balance; the
// return date skips Sunday (and Saturday unless "Pode retornar em um sábado?" is ticked),
// a new portion proposes a start on or after today and asks before accepting one in the
// past, team mates away at the same time are named before the confirmation, and the
// portion is inserted (personnel/ferias/FeriasGozo.h holds the rules).
//
// Opened with portion id 0 for an existing period; the caller then runs
// dmFerias->refreshFerias() and reads its lists again:
//   TfrmFeriasGozar f(owner, ColaboradorID, ColaboradorFeriasID, 0);
//   f.exec();
#include "personnel/ferias/FeriasGozo.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmFeriasGozar;
}

class TfrmFeriasGozar : public QDialog {
    Q_OBJECT
public:
    // Throws platform::Error when the period is not one of the session company's people.
    TfrmFeriasGozar(QWidget* owner, int ColaboradorID, int ColaboradorFeriasID, int ColaboradorFeriasGozoID);
    ~TfrmFeriasGozar() override;

    int vColaboradorID = 0;
    int vColaboradorFeriasID = 0;
    int vColaboradorFeriasGozoID = 0;
    int SaldoOriginal = 0;

    void atualizaSaldo();
    void calculaPeriodoGozo();
    void rdgAbonoClick();
    void btnEfetivarClick();
    void btnCancelarClick();
    // The balance shown now.
    int saldo() const;
    Abono abono() const;

private:
    void sugerePeriodoGozo();
    void dtpAbonoInicioChange();
    void edtValorExit();
    int dias(const QString& texto) const;

    std::unique_ptr<Ui::TfrmFeriasGozar> ui;
    bool m_calculando = false;
};
