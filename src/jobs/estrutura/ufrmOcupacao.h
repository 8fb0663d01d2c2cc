#pragma once
// "Cadastro de Ocupações": the single editor of the company's job structure. The frame
// holds the families (the family panel with "Código:", "Família:", "Descrição:" and
// "Padrão", the "Lista" of families) and the titles of the selected family; each page of
// "Detalhe" is a unit of its own (TPaginaOcupacao) put into its tab:
//
//   Detalhe
//     Cargos e Plano de Carreira
//       Cargos                        TfraOcupacaoCargos   (titles: grid, filter, hide, revision)
//       Plano de Carreira e Funções   TfraOcupacaoPlanoCarreira (levels, their experiences, trainings, education)
//       Processo                      TfraOcupacaoProcesso (teams where the title is exercised)
//       Reporte                       TfraOcupacaoReporte  (titles the title reports to)
//     Funções e Atribuições           TfraOcupacaoFuncoes  (functions, responsibilities, C.H.R, lists)
//
// A page is added in montaTela, one line: instalaPagina(tab, page).
//
// Every list is the session company's. A family or title is sent to the database as soon as
// it is posted and read again; closing the editor posts what is being edited in every list
// (checks included) and sends what is pending, and stays open when that is refused.
// Opened by the ribbon's "Ocupações" (modal, released when closed); the shared title
// lookup (dm->cdsTitulo) is read again after it closes.
#include "core/base/uPerguntaFechar.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmOcupacao;
}
class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TPaginaOcupacao;
class TfraOcupacaoCargos;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmOcupacao;
extern TfrmOcupacao* frmOcupacao;

class TfrmOcupacao : public TDialogoFormulario {
    Q_OBJECT
    platform::GlobalInstance<TfrmOcupacao> m_global{frmOcupacao, this};

public:
    explicit TfrmOcupacao(QWidget* owner = nullptr);
    ~TfrmOcupacao() override;

    // --- data ------------------------------------------------------------------------
    platform::db::DataSet cdsFamilia; // the company's families, with Empresa.ExibirPesquisaSalario
    platform::db::DataSet cdsTitulo;  // the titles of the selected family, filtered by "Filtro:"

    // --- components ------------------------------------------------------------------
    QTabWidget* pgcOcupacao;
    QWidget* tabLista;
    QWidget* tabDetalhe;
    QTabWidget* pgcDetalhe;
    QWidget* tabCargosPlano;
    QWidget* tabFuncoes;
    QTabWidget* pgcCargos;
    QWidget* tabCargos;
    QWidget* tabPlanoCarreira;
    QWidget* tabProcesso;
    QWidget* tabReporte;
    platform::ui::Grid* dbgFamilia;
    QLineEdit* edtCodigo;
    QLineEdit* edtFamilia;
    QPlainTextEdit* memDescricao;
    QCheckBox* chkPadrao;
    QToolButton* spdFechar;
    QToolButton* spdNovo;
    QToolButton* spdSalvar;
    QToolButton* spdCancelar;
    QToolButton* spdExcluir;
    QAction* actFechar;
    QAction* actDuplicarFamilia;
    QAction* actAtualizarPlanoCarreira;
    QAction* actNovo;
    QAction* actSalvar;
    QAction* actCancelar;
    QAction* actExcluir;

    // --- what the pages use ----------------------------------------------------------
    // The page put into a tab, or null for a placeholder.
    TPaginaOcupacao* Pagina(QWidget* aba) const;
    TfraOcupacaoCargos* PaginaCargos() const { return m_cargos; }
    // The selected family's key; 0 while there is none or it is being inserted.
    qint64 FamiliaID() const;
    bool FamiliaInserindo() const;
    // The selected title's key (0 while there is none or it is not saved yet) and name.
    qint64 TituloID() const;
    QString NomeTitulo() const;
    // The access rights made the editor's lists read-only.
    bool SomenteLeitura() const { return m_somenteLeitura; }
    // Shows "Detalhe", "Cargos e Plano de Carreira" and "Cargos", with the cursor on a
    // field of the title being edited (a title's check refused).
    void MostraCargos(const QString& campo = {});
    // Opens the titles of the selected family, or reads them again when open.
    void AbreTitulos();
    // Posts a pending edit of the career-plan level (when the levels page exists).
    void GravaEdicaoNivel();
    // Posts the title being edited and sends the titles' pending changes.
    void GravaTitulos();
    // Runs a command: a refusal (platform::Abort) is silent, any other failure is shown.
    void Executa(const std::function<void()>& comando);
    // "Ocorreu um problema inesperado no sistema. …" ("Aviso", information): a list that
    // could not be read.
    void AvisaProblemaInesperado();

    // --- handlers --------------------------------------------------------------------
    void FormCreate();
    void FormShow() override;
    bool FormCloseQuery() override;
    void cdsFamiliaNewRecord();
    void cdsFamiliaBeforePost();
    void cdsFamiliaAfterPost();
    void cdsFamiliaBeforeScroll();
    void cdsFamiliaAfterScroll();
    void cdsTituloNewRecord();
    void cdsTituloBeforePost();
    void cdsTituloAfterPost();
    void cdsTituloAfterScroll();
    void actNovoExecute();
    // The user's changes of page; false refuses. The Change handlers run after one.
    bool pgcOcupacaoChanging(int para);
    void pgcOcupacaoChange();
    bool pgcDetalheChanging(int para);
    void pgcDetalheChange();
    bool pgcCargosChanging(int para);
    void pgcCargosChange();


private:
    void montaTela();
    void instalaPagina(QWidget* aba, TPaginaOcupacao* pagina);
    void selecionaFamilia();
    void fechaTitulos();
    void atualizaAcoes();
    void aplicaSomenteLeitura();
    void enviaFamilias();
    // Refuses a post: shows the message ("Aviso", information) and puts the cursor on the field.
    [[noreturn]] void recusa(const QString& texto, QWidget* foco);

    std::unique_ptr<Ui::TfrmOcupacao> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
    QList<QPair<QWidget*, TPaginaOcupacao*>> m_paginas;
    TfraOcupacaoCargos* m_cargos = nullptr;
    qint64 m_familiaSelecionada = -1; // the family whose titles the title list holds
    bool m_somenteLeitura = false;
};
