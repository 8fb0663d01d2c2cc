#pragma once
// "Cadastro de Usuário": the logins of the session company. Each user is an e-mail (unique
// across every company, compared normalised: hosted::NormalizaEmail), a password kept only
// as its hash (core/acesso/uSenha.h), an employee record and an access group of the company.
// The list shows the active, inactive or all users; the detail page creates a user or edits
// the person, the group and the flags of one; an existing user's e-mail and password change
// only through "T&rocar E-mail" and "&Trocar Senha". Every save and deletion is written at
// once. Opened modally by the main window's "Cadastrar Usuário" and released by it.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmCadastroUsuario;
}
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmCadastroUsuario;
extern TfrmCadastroUsuario* frmCadastroUsuario;

class TfrmCadastroUsuario : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmCadastroUsuario> m_global{frmCadastroUsuario, this};

public:
    enum Filtro { Ativos = 0, Inativos = 1, Todos = 2 };

    explicit TfrmCadastroUsuario(QWidget* owner = nullptr);
    ~TfrmCadastroUsuario() override;

    // The users of the company (without their password hashes), the persons and the groups
    // of the company for the two choices.
    platform::db::DataSet cdsUsuarios;
    platform::db::DataSet cdsColaborador;
    platform::db::DataSet cdsGrupoAcesso;

    // A new user is being created and is not saved yet.
    bool bNovoRegistro = false;

    QButtonGroup* rdgFiltro = nullptr;    // ids: Filtro
    QTabWidget* pgcUsuarios = nullptr;
    QWidget* tabUsuarios = nullptr;
    QWidget* tabDetalhes = nullptr;
    platform::ui::Grid* dbgUsuarios = nullptr;
    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtSenha = nullptr;
    QComboBox* dblkColaborador = nullptr;
    QComboBox* dblkGrupoAcesso = nullptr;
    QCheckBox* chkAtivo = nullptr;
    QCheckBox* chkDiretor = nullptr;
    QAction* actNovo = nullptr;
    QAction* actSalvar = nullptr;
    QAction* actCancelar = nullptr;
    QAction* actExcluir = nullptr;
    QAction* actFechar = nullptr;
    QAction* actTrocaSenha = nullptr;
    QAction* actTrocaEmail = nullptr;

    // --- handlers ---------------------------------------------------------------------
    void FormShow();
    void rdgFiltroClick();
    // After the user changed the page (or a double click opened the details).
    void pgcUsuariosChange();
    void actTrocaSenhaExecute();
    void actTrocaEmailExecute();
    void actExcluirExecute();
    void cdsUsuariosBeforePost(platform::db::DataSet& DataSet);
    void cdsUsuariosAfterPost(platform::db::DataSet& DataSet);
    void cdsUsuariosBeforeDelete(platform::db::DataSet& DataSet);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void declaraCampos();
    void mostraDetalhe();
    void atualizaAcoes();
    void mostraLista();
    // The e-mail and password edits are typed into only while a new user is being made.
    void liberaEmailSenha(bool livre);
    // Runs a command: a silent refusal stays silent, others are shown.
    void executa(const std::function<void()>& comando);
    // Sends the pending changes; shows a refusal and answers false.
    bool aplica();
    // Refuses a save with its message and the focus on the field.
    [[noreturn]] void recusa(const QString& motivo, QWidget* foco);

    std::unique_ptr<Ui::TfrmCadastroUsuario> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
    bool m_mostrado = false;
    bool m_gravou = false;   // the last save reached the database
};
