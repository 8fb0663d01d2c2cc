#pragma once
// Base of the record forms that list one table's records on the page "Lista" and edit
// one on the page "Detalhe" (TfrmColaboradores, TfrmEquipe). It owns the toolbar, the
// filter panel, the grid, the status bar with the record counters and the record
// dataset cdsPadrao on the main connection; it saves each posted record at once,
// keeps deletions pending until the next save, counts the records and saves what is
// pending before it closes.
//
// A descendant:
//   class TfrmEquipe : public TfrmCadSimples {
//       TfrmEquipe(QWidget* owner) : TfrmCadSimples(owner) { cria(); }
//       void FormCreate() override
//       {
//           sSQLTotRegistro = "select count(*) As Qtd from Equipe where EmpresaID = :EmpresaID";
//           TfrmCadSimples::FormCreate();
//           cdsPadrao.setCommandText("select * from Equipe where EmpresaID = :EmpresaID");
//           cdsPadrao.setUpdateTable("Equipe", "EquipeID");
//           AbreDataSetEmpresa(cdsPadrao, dm->EmpresaID);
//       }
//   };
// The count query names :EmpresaID, which takes the session's company unless
// pTotRegistro gives it; other values go into pTotRegistro, never into the text.
// Every handler is virtual: an override calls the base where it wants its behaviour,
// and a dataset hook may be rebound or cleared to drop a base binding.
#include "core/base/uAcaoFechar.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmCadSimples;
}
class QAction;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QWidget;
namespace platform::ui {
class Grid;
}

class TfrmCadSimples : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCadSimples(QWidget* owner = nullptr);
    ~TfrmCadSimples() override;

    // Runs FormCreate once. The most derived constructor calls it last; showing the
    // form calls it too when nobody did.
    void cria();

    // Places a descendant's own design (see core/base/uDesenho.h): its panels
    // pnlDetalhe (the page "Detalhe"), pnlFiltroExtra (the filter bar, after "Filtrar")
    // and pnlBarraExtra (the toolbar, before "Fechar").
    void incorporaDesenho(QWidget* desenho);

    // The count query: its first column is the count. Set before the base FormCreate runs.
    QString sSQLTotRegistro;
    platform::db::Params pTotRegistro;

    // Text of a status bar panel (0 total, 1 position, 2 state).
    QString textoPainel(int painel) const;
    void defineTextoPainel(int painel, const QString& texto);

    // --- components (object names as the stored layouts know them) ---------------
    platform::db::DataSet cdsPadrao;
    QWidget* Panel7;
    QToolButton* spdNovo;
    QToolButton* spdSalvar;
    QToolButton* spdCancelar;
    QToolButton* SpeedButton22;
    QToolButton* spdFechar;
    QTabWidget* pgcPadrao;
    QWidget* tabLista;
    QWidget* tabDetalhe;
    QWidget* pnlFiltro;
    QLineEdit* edtFiltro;
    QToolButton* spdLimpar;
    QRadioButton* rdnLocalizar;
    QRadioButton* rdnFiltrar;
    platform::ui::Grid* DBGrid1;
    QStatusBar* stsPadrao;
    QAction* dsNovo;
    QAction* dsSalvar;
    QAction* dsCancelar;
    QAction* dsExcluir;
    QAction* actLimpar;

    // --- handlers -------------------------------------------------------------------
    virtual void FormCreate();
    virtual void FormCloseQuery(bool& CanClose);
    virtual void FormClose(AcaoFechar& Action);
    virtual void cdsPadraoAfterOpen(platform::db::DataSet& DataSet);
    virtual void cdsPadraoAfterScroll(platform::db::DataSet& DataSet);
    virtual void cdsPadraoBeforeInsert(platform::db::DataSet& DataSet);
    virtual void cdsPadraoAfterInsert(platform::db::DataSet& DataSet);
    virtual void cdsPadraoNewRecord(platform::db::DataSet& DataSet);
    virtual void cdsPadraoBeforeEdit(platform::db::DataSet& DataSet);
    virtual void cdsPadraoBeforePost(platform::db::DataSet& DataSet);
    virtual void cdsPadraoAfterPost(platform::db::DataSet& DataSet);
    virtual void cdsPadraoAfterCancel(platform::db::DataSet& DataSet);
    virtual void cdsPadraoBeforeDelete(platform::db::DataSet& DataSet);
    virtual void cdsPadraoAfterDelete(platform::db::DataSet& DataSet);
    // A change the database refused: the base shows the database's message in a box
    // "Aviso" and keeps the change pending (a descendant may ask ReconcileDialog instead).
    virtual platform::db::ReconcileAction cdsPadraoReconcileError(platform::db::DataSet& DataSet,
                                                                  const platform::db::RefusedChange& Change);
    virtual void DBGrid1DblClick();
    virtual void actLimparExecute();
    virtual void rdnLocalizarClick();
    virtual void spdFecharClick();

protected:
    // A button of the toolbar (the descendant's own in pnlBarraExtra too): the action's
    // picture above its caption, hidden whenever the action is. Without an action it only
    // takes the look.
    static void PreparaBotaoBarra(QToolButton* botao, QAction* acao);
    // Counts the records with sSQLTotRegistro into panel 0 and iTotRegistroGeral.
    void AtualizaTotalRegistros();
    // "Total Registro(s): n" in panel 0 and iTotRegistroGeral, for a descendant that knows
    // the total without asking the database (the rows it has just read).
    void MostraTotalRegistros(int Total);
    // "Registro: n/total" in panel 1.
    void MostraPosicao();
    // The dataset the cancel command acts on: that of the focused grid, else cdsPadrao.
    virtual platform::db::DataSet* DataSetEmFoco();
    // Sends every pending change of cdsPadrao; false (already shown) when any was refused.
    // Other failures pass to the caller, who shows them.
    bool AplicaAlteracoes();

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

    bool bNovoRegistro = false;
    int iTotRegistroGeral = 0;

private:
    void ligaDataSet();
    void atualizaAcoes();
    // Runs a dataset command from the toolbar: a silent refusal stays silent, others are shown.
    void executa(const std::function<void()>& comando);

    std::unique_ptr<Ui::TfrmCadSimples> ui;
    QLabel* m_painel[3] = {};
    bool m_criado = false;
    bool m_aplicacaoFalhou = false;   // the last send of pending changes failed
};
