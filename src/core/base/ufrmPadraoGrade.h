#pragma once
// Base of the forms that edit the rows of one query directly in a grid, with the
// commands Novo, Salvar, Excluir and Fechar (TfrmCandidatos). Every post and every
// deletion goes to the database at once; a refused change is shown in a box "Aviso"
// and stays pending.
//
// A descendant sets the command (and, for the recruitment site, the connection) of
// cdsPadrao and then runs the base creation:
//   TfrmCandidatos(QWidget* owner) : TfrmPadraoGrade(owner) { cria(); }
//   void FormCreate() override
//   {
//       cdsPadrao.setDatabase(dm->sqlConnMySQL());
//       cdsPadrao.setCommandText("select * from usuario order by idUsuario desc");
//       cdsPadrao.setUpdateTable("usuario", "idUsuario");
//       TfrmPadraoGrade::FormCreate();
//   }
// Every handler is virtual; an override calls the base where it wants its behaviour.
#include "core/base/uAcaoFechar.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmPadraoGrade;
}
class QAction;
class QGroupBox;
class QToolButton;
namespace platform::ui {
class Grid;
}

class TfrmPadraoGrade : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPadraoGrade(QWidget* owner = nullptr);
    ~TfrmPadraoGrade() override;

    // Runs FormCreate once. The most derived constructor calls it last; showing the
    // form calls it too when nobody did.
    void cria();

    // --- components ---------------------------------------------------------------
    platform::db::DataSet cdsPadrao;   // on the main connection until a descendant points it elsewhere
    QGroupBox* groupMenu;
    QToolButton* spdNovo;
    QToolButton* spdSalvar;
    QToolButton* spdExcluir;
    QToolButton* spdFechar;
    platform::ui::Grid* dbgPadrao;
    QAction* dsNovo;
    QAction* dsSalvar;
    QAction* dsExcluir;

    // --- handlers -------------------------------------------------------------------
    virtual void FormCreate();
    virtual void FormClose(AcaoFechar& Action);
    virtual void cdsPadraoAfterInsert(platform::db::DataSet& DataSet);
    virtual void cdsPadraoAfterEdit(platform::db::DataSet& DataSet);
    virtual void cdsPadraoAfterCancel(platform::db::DataSet& DataSet);
    virtual void cdsPadraoAfterPost(platform::db::DataSet& DataSet);
    virtual void cdsPadraoBeforeDelete(platform::db::DataSet& DataSet);
    virtual void cdsPadraoAfterDelete(platform::db::DataSet& DataSet);
    // A change the database refused: the base shows the database's message in a box
    // "Aviso" and keeps the change pending.
    virtual platform::db::ReconcileAction cdsPadraoReconcileError(platform::db::DataSet& DataSet,
                                                                  const platform::db::RefusedChange& Change);
    virtual void spdFecharClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void ligaDataSet();
    void atualizaAcoes();
    void habilitaBotoes(bool sim);
    void executa(const std::function<void()>& comando);

    std::unique_ptr<Ui::TfrmPadraoGrade> ui;
    bool m_criado = false;
};
