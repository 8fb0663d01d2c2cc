#pragma once
// "Cadastro de Conhecimentos / Habilididades": the company's knowledge and skill catalogue.
// Tab "Grupos" lists the groups; tab "Conhecimentos e Habilidades" the current group's
// generic items, on the page "Conhecimentos" (type "C", with the specialist knowledge of
// the current item below) or "Habilidades" (type "H"). Every save is sent to the database
// at once; changing a saved row asks first; a new group or item is found again after its
// save by the key its own insert got. Deletions go through uCatalogoCHA.h (guards, and the
// rows hanging under the deleted one, in one transaction). Items are imported from text
// files through dmUtils; the two blank paper forms print from the toolbar.
//
// Admin false (the ribbon's "Co&nhecimentos e Habilidades"): the session company's rows,
// with its access rights. Admin true: the shared catalogue (rows without company), no
// access rights; no command of the program opens it.
#include "jobs/cha/uCatalogoCHA.h"
#include "core/base/uPerguntaFechar.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

namespace Ui {
class TfrmCHA;
}
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
namespace platform::ui {
class Grid;
}

class TfrmCHA;
extern TfrmCHA* frmCHA;

class TfrmCHA : public TDialogoFormulario {
    Q_OBJECT
    platform::GlobalInstance<TfrmCHA> m_global{frmCHA, this};

public:
    explicit TfrmCHA(QWidget* owner = nullptr, bool Admin = false);
    ~TfrmCHA() override;

    // --- data ------------------------------------------------------------------------
    platform::db::DataSet cdsGrupo;        // the catalogue's groups, by name
    platform::db::DataSet cdsGenerico;     // the current group's items, filtered by page and search
    platform::db::DataSet cdsEspecialista; // the current item's specialist knowledge

    // --- components ------------------------------------------------------------------
    QTabWidget* pgcCHA;
    QWidget* tabGrupos;
    QWidget* tabCHA;
    QTabWidget* pgcTipo;
    QWidget* tabConhecimentos;
    QWidget* tabHabilidades;
    QLabel* lblGrupo;
    QGroupBox* gbGenerico;
    QGroupBox* gbEspecialista;
    QGroupBox* gbHabilidade;
    platform::ui::Grid* dbgGrupo;
    platform::ui::Grid* dbgConhecimento;
    platform::ui::Grid* dbgHabilidade;
    platform::ui::Grid* dbgEspecialista;
    QLineEdit* edtBuscarConhecimento;
    QLineEdit* edtBuscarHabilidade;
    QToolButton* btnLimparConhecimento;
    QToolButton* btnLimparHabilidade;
    QAction* actNovoGrupo;
    QAction* actSalvarGrupo;
    QAction* actCancelarGrupo;
    QAction* actExcluirGrupo;
    QAction* actNovoGenerico;
    QAction* actSalvarGenerico;
    QAction* actCancelarGenerico;
    QAction* actExcluirGenerico;
    QAction* actNovoEspecialista;
    QAction* actSalvarEspecialista;
    QAction* actCancelarEspecialista;
    QAction* actExcluirEspecialista;
    QAction* actImportaConhecimento;
    QAction* actImportHabilidade;
    QAction* actRelatorioColeta;
    QAction* actRelatorioPreenchimento;
    QAction* actFechar;

    // --- state -----------------------------------------------------------------------
    bool Admin() const { return vAdmin; }
    // The row being posted in the group or item list is a new one.
    bool Inserindo() const { return vInsert; }
    // "C" on the page "Conhecimentos", "H" on "Habilidades".
    QString TipoDaPagina() const;
    // The preview the last printed form went to (null once closed).
    platform::report::PreviewWindow* UltimaPrevia() const { return m_previa; }

    // --- handlers --------------------------------------------------------------------
    void FormCreate();
    void FormShow() override;
    bool FormCloseQuery() override;
    // The user's change of tab from de to para; false refuses it.
    bool pgcCHAChanging(int de, int para);
    void pgcCHAChange();
    bool pgcTipoChanging(int para);
    void pgcTipoChange();
    void dbgGrupoDblClick();
    void cdsGrupoNewRecord();
    void cdsGrupoBeforePost();
    void cdsGrupoAfterPost();
    void cdsGenericoNewRecord();
    void cdsGenericoBeforePost();
    void cdsGenericoAfterPost();
    void cdsGenericoBeforeScroll();
    void cdsGenericoAfterScroll();
    void cdsEspecialistaNewRecord();
    void cdsEspecialistaBeforePost();
    void cdsEspecialistaAfterPost();
    void actNovoGrupoExecute();
    void actCancelarGrupoExecute();
    void actExcluirGrupoExecute();
    void actNovoGenericoExecute();
    void actCancelarGenericoExecute();
    void actExcluirGenericoExecute();
    void actNovoEspecialistaExecute();
    void actExcluirEspecialistaExecute();
    void actImportaExecute(const QString& mensagem);
    void actRelatorioColetaExecute();
    void actRelatorioPreenchimentoExecute();
    // Filters the items to the page's type and the page's search text.
    void AplicaFiltro();

protected:
    void FormClose() override;

private:
    void montaTela();
    void abreItens();
    void leEspecialistas();
    void enviaLista(platform::db::DataSet& ds, bool reposiciona);
    void confereGravacao(platform::db::DataSet& ds, const QString& campo, const QString& vazio, const QString& pergunta,
                         platform::ui::Grid* grade);
    bool permite(const std::function<void()>& passo);
    void gravaPendente(platform::db::DataSet& ds);
    void focoMudou(QWidget* antes, QWidget* agora);
    void focaDescricao(platform::ui::Grid* grade);
    platform::ui::Grid* gradeDaPagina() const;
    QLineEdit* buscaDaPagina() const;
    void atualizaAcoes();
    void executa(const std::function<void()>& comando);

    std::unique_ptr<Ui::TfrmCHA> ui;
    cha::CatalogoCHA m_catalogo;
    bool vAdmin = false;
    bool vInsert = false;
    bool m_importando = false;
    bool m_gravandoPorFoco = false;
    QPointer<platform::report::PreviewWindow> m_previa;
};
