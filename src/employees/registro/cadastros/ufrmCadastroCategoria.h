#pragma once
// "Cadastro de Categorias": the company's categories of courses and education, budget
// lines and stock items (Categoria, told apart by Tipo 'C', 'B', 'E'), and its occurrence
// types (ColaboradorOcorrenciaTipo), chosen with "Tipo de Categoria". Every save and
// delete is stored at once.
//
// Opened by the ribbon's "Categorias" on the courses, and by other forms on their kind:
//   auto* f = new TfrmCadastroCategoria(this);
//   f->DefineTipo(TfrmCadastroCategoria::Ocorrencias, TfrmCadastroCategoria::Seletor::Oculto);
//   f->exec();
//   delete f;
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmCadastroCategoria;
}
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmCadastroCategoria;
extern TfrmCadastroCategoria* frmCadastroCategoria;

class TfrmCadastroCategoria : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmCadastroCategoria> m_global{frmCadastroCategoria, this};

public:
    // Entries of "Tipo de Categoria", in this order.
    enum Tipo { CursosFormacao = 0, Budget = 1, Estoque = 2, Ocorrencias = 3 };
    // How the caller leaves the choice of kind: free, shown but disabled, or hidden.
    enum class Seletor { Livre, Desabilitado, Oculto };

    explicit TfrmCadastroCategoria(QWidget* owner = nullptr);
    ~TfrmCadastroCategoria() override;

    // The kind shown and whether the user may change it; set before showing the form.
    void DefineTipo(int Indice, Seletor Modo = Seletor::Livre);

    platform::db::DataSet cdsC;   // the company's categories of every kind, shown by a filter
    platform::db::DataSet cdsTO;  // the company's occurrence types

    QComboBox* cmbTipoCategoria;
    platform::ui::Grid* DBGrid1;
    QLabel* lblObs;
    QPlainTextEdit* DBMemo1;
    QAction* dsNovo;
    QAction* dsSalvar;
    QAction* dsCancelar;
    QAction* dsExcluir;
    QToolButton* spdFechar;

    // The list the grid shows and the commands act on.
    platform::db::DataSet& DataSetAtual();

    // --- handlers --------------------------------------------------------------------
    virtual void FormCreate();
    virtual void FormShow();
    virtual void cmbTipoCategoriaChange();
    virtual void dsNovoExecute();
    virtual void dsSalvarExecute();
    virtual void dsCancelarExecute();
    virtual void dsExcluirExecute();
    virtual void cdsCBeforePost(platform::db::DataSet& DataSet);
    virtual void cdsCAfterPost(platform::db::DataSet& DataSet);
    virtual void cdsTOBeforePost(platform::db::DataSet& DataSet);
    virtual void cdsTOAfterPost(platform::db::DataSet& DataSet);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void atualizaRotuloObs();
    void excluiCategoria();
    void excluiTipoOcorrencia();
    // Runs a command: a silent refusal stays silent, other failures are shown.
    void executa(const std::function<void()>& comando);

    std::unique_ptr<Ui::TfrmCadastroCategoria> ui;
    platform::ui::FieldBinder* m_obs = nullptr;
};
