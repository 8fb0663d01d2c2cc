#pragma once
// "Inserir/Editar Filial": one branch of the branch register and its bank accounts. It has
// no data of its own: it edits the current row of the register's cdsFilial and the accounts
// of cdsEB with the register's bank actions. "&Salvar" posts the account and the branch
// being edited and closes; "&Cancelar" (and Esc, and the close box) drops what was not
// stored yet.
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmEmpresaFilialAdicionar;
}
class QLineEdit;
class TfraEmpresaBanco;
class TfrmEmpresaFilial;
namespace platform::db {
class DataSet;
}

class TfrmEmpresaFilialAdicionar : public QDialog {
    Q_OBJECT
public:
    TfrmEmpresaFilialAdicionar(TfrmEmpresaFilial& Filiais, QWidget* owner = nullptr);
    ~TfrmEmpresaFilialAdicionar() override;

    TfraEmpresaBanco* fraBanco;
    // The editor of a field of the branch, for the cursor after a refusal; null when none.
    QWidget* Campo(const QString& Nome) const;

    virtual void btnSalvarClick();
    virtual void btnCancelarClick();

protected:
    void reject() override;

private:
    void abreCidades();

    TfrmEmpresaFilial& m_filiais;
    std::unique_ptr<Ui::TfrmEmpresaFilialAdicionar> ui;
    platform::db::DataSet* m_cidades;
};
