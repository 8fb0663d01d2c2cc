#pragma once
// Page "Funções e Atribuições" of the job structure editor: the functions of the selected
// family and what each one is. Sub-pages:
//   "Funções"              the family's functions (Área, Objetivo) in an editable grid; a
//                          catalogue function (AreaAtividadeIDPai > 0) is viewed, never
//                          changed; the function report (both kinds) and "Relatório padrão
//                          ISO" (TfrmSelectCargoFuncao)
//   "Responsabilidade"     the function's responsibilities, with a search (a plain piece of
//                          text) and "Limpar Filtro"
//   "Conhecimentos"        the knowledge items the function demands and, beside, the
//                          specialist items under the selected one
//   "Habilidades"          the skills it demands
//   "Resultado Esperado", "Recurso Necessário", "Principais Desafios", "Contato Exigido"
//                          the descriptive lists (TfraListaDescritiva, one per list; the
//                          contacts page holds the external and internal contacts)
// Every sub-page but "Funções" shows the function's name on top. Knowledge and skills are
// attached in TfrmCHAAdd and removed through its operations (uAnexosCHA.h).
// Functions are read for the family when the page shows; the other lists for the function
// when their sub-page shows. Every post and delete is sent at once and the list read again.
// The text files and the Excel workbook are TComandosArquivoFuncoes (uComandosArquivoFuncoes.h).
// Deleting a function or a responsibility runs its guards (uExclusoesOcupacao.h).
#include "jobs/estrutura/uPaginaOcupacao.h"
#include "platform/db/DataSet.h"

#include <functional>
#include <memory>

namespace Ui {
class TfraOcupacaoFuncoes;
}
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TComandosArquivoFuncoes;
class TfraListaDescritiva;
class TfrmCHAAdd;
namespace platform::ui {
class Grid;
}

class TfraOcupacaoFuncoes : public TPaginaOcupacao {
    Q_OBJECT
public:
    explicit TfraOcupacaoFuncoes(TfrmOcupacao& editor, QWidget* parent = nullptr);
    ~TfraOcupacaoFuncoes() override;

    // --- data ------------------------------------------------------------------------
    platform::db::DataSet cdsFuncao;           // the family's functions of the session company, by Area
    platform::db::DataSet cdsAtividade;        // the function's responsibilities, by text
    platform::db::DataSet cdsCHAGenerico;      // its knowledge and skill links, with GenericoCHA.Descricao and Tipo
    platform::db::DataSet cdsCHAEspecialista;  // the specialist links under the selected knowledge link

    // --- components ------------------------------------------------------------------
    QTabWidget* pgcFuncoes;
    QWidget* tabFuncao;
    QWidget* tabResponsabilidade;
    QWidget* tabConhecimento;
    QWidget* tabHabilidade;
    QWidget* tabResultado;
    QWidget* tabRecurso;
    QWidget* tabDesafio;
    QWidget* tabContato;
    platform::ui::Grid* dbgFuncao;
    platform::ui::Grid* dbgAtividade;
    platform::ui::Grid* dbgCHAGenerico;
    platform::ui::Grid* dbgCHAEspecialista;
    platform::ui::Grid* dbgCHAHabilidade;
    QGroupBox* gbConhecimentoEspecialista;
    QLineEdit* edtBuscarAtividade;
    QLabel* lblAtividade;
    TfraListaDescritiva* fraResultado;
    TfraListaDescritiva* fraRecurso;
    TfraListaDescritiva* fraDesafio;
    TfraListaDescritiva* fraContatoExterno;
    TfraListaDescritiva* fraContatoInterno;
    QAction* actNovoFuncao;
    QAction* actSalvarFuncao;
    QAction* actCancelarFuncao;
    QAction* actExcluirFuncao;
    QAction* actExportarFuncoes;
    QAction* actImportarFuncoes;
    QAction* actRelatorioFuncao;
    QAction* actRelatorioResponsabilidade;
    QAction* actRelatorioISO;
    QAction* actExportarExcel;
    QAction* actMelhorColaborador;   // "Melhor Colaborador": the profiles' analysis on the selected function
    QAction* actExcluirAtividade;
    QAction* actSalvarAtividade;
    QAction* actCancelarAtividade;
    QAction* actNovoAtividade;
    QAction* actLimparFiltro;
    QAction* actExportarAtividades;
    QAction* actImportarAtividades;
    QAction* actInserirCHA;
    QAction* actRemoverGenerico;
    QAction* actRemoverEspecialista;
    QAction* actRemoverHabilidade;

    // --- state -----------------------------------------------------------------------
    // The selected function's key (0 while there is none or it is not saved yet) and name.
    qint64 AreaAtividadeID() const;
    QString NomeFuncao() const;
    // The five descriptive lists, in the order of ListasDescritivas().
    QList<TfraListaDescritiva*> Listas() const;

    // --- the editor's calls ----------------------------------------------------------
    void familiaSelecionada() override;
    void mostrada() override;
    void gravaEdicao() override;
    void gravaPendentes() override;

    // --- handlers --------------------------------------------------------------------
    void cdsFuncaoNewRecord();
    void cdsFuncaoBeforePost();
    void cdsFuncaoAfterPost();
    void cdsFuncaoAfterScroll();
    void cdsAtividadeNewRecord();
    void cdsAtividadeBeforePost();
    void cdsAtividadeAfterPost();
    void cdsCHAGenericoAfterScroll();
    bool pgcFuncoesChanging(int para);
    void pgcFuncoesChange();
    void actNovoFuncaoExecute();
    void actRelatorioExecute(int Tipo);
    void actRelatorioISOExecute();
    void actMelhorColaboradorExecute();
    void actNovoAtividadeExecute();
    void actLimparFiltroExecute();
    void edtBuscarAtividadeChange();
    void actInserirCHAExecute();
    void actRemoverGenericoExecute();
    void actRemoverEspecialistaExecute();
    void actRemoverHabilidadeExecute();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void abreFuncoes();
    void envia(platform::db::DataSet& ds);
    void removeCHA(const platform::db::DataSet& lista, const QString& pergunta,
                   const std::function<bool(TfrmCHAAdd&)>& operacao);
    void abreAtividades();
    void abreCHA();
    void abreEspecialistas();
    void fechaListasDaFuncao();
    void gravaEdicaoFuncaoEAtividade();
    void mostraSubPagina(QWidget* aba);
    void mudaSubPagina(QWidget* aba);
    void ajustaContatos();
    void atualizaCabecalhos();
    void atualizaAcoes();
    void confereGravacao(platform::db::DataSet& ds, const QString& campoPai, const QString& matriz,
                         platform::ui::Grid* grade, const QString& campo, const QString& vazio, QWidget* aba);

    std::unique_ptr<Ui::TfraOcupacaoFuncoes> ui;
    TComandosArquivoFuncoes* m_arquivos = nullptr;
};
