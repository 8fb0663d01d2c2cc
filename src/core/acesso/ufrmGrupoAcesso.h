#pragma once
// "Configuração de Grupo de Acesso": the access groups of the session company and each
// group's level on every access item (core/acesso/uAcesso.h). The page "Grupo de Acesso"
// lists the groups; "Detalhes" names the group and sets the levels: forms 0 to 4 and on-off
// things 0 to 1, each form's own on-off things ("filhos") beside it. A level is written as
// soon as it is posted; a value outside its range is refused and the old one returns.
// Opened modally by the main window's "Grupos de Acessos" (TipoSys "T"), which then takes
// away the commands the user's group lost.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmGrupoAcesso;
}
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmGrupoAcesso;
extern TfrmGrupoAcesso* frmGrupoAcesso;

class TfrmGrupoAcesso : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmGrupoAcesso> m_global{frmGrupoAcesso, this};

public:
    explicit TfrmGrupoAcesso(QWidget* owner = nullptr);
    ~TfrmGrupoAcesso() override;

    // The module whose items are edited: "T" (this program) or "P" (the selection
    // module); any other value shows the module choice.
    QString TipoSys;

    platform::db::DataSet cdsGrupoAcesso;       // the company's groups
    platform::db::DataSet cdsGrupoAcessoItem;   // the group's levels on the items without a parent form
    platform::db::DataSet cdsGrupoAcessoFilho;  // the group's levels on every item, filtered per parent

    QTabWidget* pgcGrupoAcesso = nullptr;
    QWidget* tabGrupoAcesso = nullptr;
    QWidget* tabDetalhes = nullptr;
    QTabWidget* pgcGrupoAcessoItem = nullptr;
    QWidget* tabNivel04 = nullptr;
    QWidget* tabNivel01 = nullptr;
    platform::ui::Grid* DBGrid3 = nullptr;
    platform::ui::Grid* DBGrid1 = nullptr;
    platform::ui::Grid* dbgFilho = nullptr;
    platform::ui::Grid* DBGrid4 = nullptr;
    platform::ui::Grid* dbgFilho2 = nullptr;
    QGroupBox* gpbFilho1 = nullptr;
    QLabel* lblFilho2 = nullptr;
    QGroupBox* rdgModulo = nullptr;
    QLineEdit* edtGrupo = nullptr;
    QAction* actNovo = nullptr;
    QAction* actSalvar = nullptr;
    QAction* actCancelar = nullptr;
    QAction* actExcluir = nullptr;
    QAction* actFechar = nullptr;

    // Gives the current group a row at level 0 for every item it has none for.
    void PreencheGrupoAcessoItems();
    // Reads the current group's levels again and filters them for the inner page.
    void AtivaPaginaDetalhe();

    // --- handlers ---------------------------------------------------------------------
    void FormShow();
    void pgcGrupoAcessoChange();
    void pgcGrupoAcessoItemChange();
    void DBGrid3DblClick();
    void cdsGrupoAcessoItemAfterScroll();
    void actExcluirExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void declaraCampos();
    void preparaGrade(platform::ui::Grid* grade, platform::db::DataSet& ds, const QStringList& colunas, bool edita);
    void ligaNiveis(platform::db::DataSet& ds);
    // Refuses a level outside 0..maximo: the message, the old level back, the focus on the level.
    void confereNivel(platform::db::DataSet& ds, int maximo);
    void aplicaNiveis(platform::db::DataSet& ds);
    // Posts pending level edits (a refused one is already undone).
    void gravaNiveis();
    int grupoAtual() const;
    QString moduloAtual() const;
    void mostraDescricaoLista();
    void atualizaAcoes();
    void executa(const std::function<void()>& comando);

    std::unique_ptr<Ui::TfrmGrupoAcesso> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
    bool m_mostrado = false;
};
