#pragma once
// "Configuração de Folha de Pagamento": creates the payslip of an employee for a month, or
// opens one, shows its lines and figures, adds lines from the catalogue or typed by hand,
// deletes lines, takes the termination costs, and confirms (Salvar) or drops (Cancelar)
// the payslip. Every change goes through dmFolhaPagamento in one transaction; only Salvar
// and Cancelar close the window.
#include "personnel/folha/udmFolhaPagamento.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmFolhaPagamento;
}

class TfrmFolhaPagamento;
extern TfrmFolhaPagamento* frmFolhaPagamento;

class TfrmFolhaPagamento : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmFolhaPagamento> m_global{frmFolhaPagamento, this};

public:
    // FolhaPagamentoID above 0 opens that payslip; 0 creates one for the employee and the
    // month of MesReferencia. A payslip that cannot be made is told and thrown as
    // platform::Abort: the caller gets no form.
    TfrmFolhaPagamento(QWidget* owner, qint64 FolhaPagamentoID, int ColaboradorID, const QDate& MesReferencia);
    ~TfrmFolhaPagamento() override;

    platform::db::DataSet cdsLinhas; // the lines as shown

    const FolhaAberta& aberta() const { return m_aberta; }
    // The termination mode, as the admission dialog sets it before showing the editor.
    void DefineDemissao(bool demissao);
    void dbckDemissaoClick();

    void actNovoClick();
    void actNovoLivreClick();
    void dsExcluirClick();
    void actSalvarClick();
    void actCancelarClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmFolhaPagamento> ui;
    FolhaAberta m_aberta;
    bool m_podeFechar = false;

    TdmFolhaPagamento& modulo() const;
    void mostraFolha();
    void mostraLinhas();
    void atualizaFolha();
    void insereLinha(const folha::LinhaFolha& linha);
    bool leCustos();
};
