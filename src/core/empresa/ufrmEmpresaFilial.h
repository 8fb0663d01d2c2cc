#pragma once
// "Cadastro de Filiais": the branches of the session company (rows of Empresa whose
// EmpresaMatrizID is the session company) with new, edit and delete, and each branch's bank
// accounts. A branch is edited in TfrmEmpresaFilialAdicionar, which works on this form's
// datasets and actions (it receives the form in its constructor). Branches and accounts
// are stored as each is posted or deleted.
//
// Opened by the ribbon's "&Filial" and by the employee record (modal, released when closed).
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmEmpresaFilial;
}
class QAction;
class QLabel;
class TfraEmpresaBanco;
class TfrmEmpresaFilialAdicionar;
struct AcoesBanco;
struct MensagensBanco;
namespace platform::ui {
class Grid;
}

// The texts of the branches' bank accounts (the register and its dialog share them).
MensagensBanco MensagensBancoFilial();

class TfrmEmpresaFilial : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEmpresaFilial(QWidget* owner = nullptr);
    ~TfrmEmpresaFilial() override;

    platform::db::DataSet cdsE;       // the head office
    platform::db::DataSet cdsFilial;  // its branches
    platform::db::DataSet cdsEB;      // bank accounts of the head office and its branches, shown per branch
    platform::db::DataSet cdsB;       // the banks

    QAction* actNovo;
    QAction* actEditarFilial;
    QAction* actRemoverFilial;
    QAction* actNovoBanco;
    QAction* actSalvarBanco;
    QAction* actCancelarBanco;
    QAction* actExcluirBanco;
    platform::ui::Grid* grdFilial;
    QLabel* lblTotalFiliais;
    QLabel* lblQtdBancos;
    TfraEmpresaBanco* fraBanco;

    AcoesBanco AcoesDosBancos() const;
    // The company of a new account: the current branch, stored first when it is new.
    // Null when it cannot be stored (its checks were shown).
    QVariant EmpresaDaNovaConta();

    virtual void FormShow();
    virtual void actNovoExecute();
    virtual void actEditarFilialExecute();
    virtual void actRemoverFilialExecute();

    // The branch dialog open on this form, if any (its fields take the cursor on a refusal).
    QPointer<TfrmEmpresaFilialAdicionar> frmAdicionar;

protected:
    void showEvent(QShowEvent* event) override;
    // Opens the dialog on the current branch; what it leaves pending is discarded.
    virtual void abreDialogo();

private:
    void declaraCampos();
    void cdsFilialBeforePost(platform::db::DataSet& DataSet);
    void cdsFilialAfterPost(platform::db::DataSet& DataSet);
    void filtraBancos();
    void AtualizaTotalFiliais();
    void focaCampo(const QString& Campo);

    std::unique_ptr<Ui::TfrmEmpresaFilial> ui;
    bool m_mostrado = false;
};
