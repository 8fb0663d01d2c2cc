#pragma once
// "Novo Lançamento Livre": a line typed by hand joins a payslip. The payslip editor hands
// in how the line is inserted (with the payslip it holds open); alone, the dialog inserts
// it through dmFolhaPagamento, which recomputes and writes the payslip in one transaction.
#include "personnel/folha/CalculoFolha.h"
#include "platform/GlobalInstance.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmFolhaPagamentoLivre;
}

class TfrmFolhaPagamentoLivre;
extern TfrmFolhaPagamentoLivre* frmFolhaPagamentoLivre;

class TfrmFolhaPagamentoLivre : public QDialog {
    Q_OBJECT
public:
    using Insercao = std::function<void(const folha::LinhaFolha&)>;

    TfrmFolhaPagamentoLivre(QWidget* owner, qint64 FolhaPagamentoID, Insercao insere = {});
    ~TfrmFolhaPagamentoLivre() override;

    void btnAdicionarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::GlobalInstance<TfrmFolhaPagamentoLivre> m_global{frmFolhaPagamentoLivre, this};

    std::unique_ptr<Ui::TfrmFolhaPagamentoLivre> ui;
    qint64 m_folhaPagamentoID;
    Insercao m_insere;
};
