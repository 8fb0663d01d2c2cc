#pragma once
// "Selecionar Tipo da Demissão": the termination type of the admission dialog's period row
// (TipoDemissao: "S" Sem Justa Causa, "J" Justa Causa, "P" Pediu a Conta, "A" Acordo),
// bound to that row; "Confirmar" closes it.
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmTipoDemissao;
}

class TfrmTipoDemissao : public QDialog {
    Q_OBJECT
public:
    // Periodo: the row being edited (in edit or insert state).
    TfrmTipoDemissao(QWidget* owner, platform::db::DataSet& Periodo);
    ~TfrmTipoDemissao() override;

private:
    std::unique_ptr<Ui::TfrmTipoDemissao> ui;
};
