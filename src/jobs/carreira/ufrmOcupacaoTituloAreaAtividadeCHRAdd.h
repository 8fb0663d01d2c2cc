#pragma once
// "Adicionar C.H.R ao Plano de Carreira": for one link of a function to a career-plan
// level, ticks which of the function's responsibilities, generic knowledge items, skills
// and specialist knowledge items apply at that level. Pages "Responsabilidade",
// "Conhecimento" (with the specialists under the selected knowledge item) and
// "Habilidade"; a toggle per list and, for the three main lists, a select-all and a
// remove-all (one transaction each, after a question). Every change is written at once
// through carreira::FuncoesNivel (a specialist brings its generic item, a generic item
// takes its specialists away).
//
// The ticks and the usage status ("Nenhum Plano de Carreira", "Somente neste Plano de
// Carreira" or the level titles) come from in-memory copies of the three choice tables,
// one query each, read again after every command; the status is computed per list only
// while its check box is ticked. Read-only for a user who may not save in the job
// structure editor. The four grids keep their column layout (Tdm::SalvaGridConfig).
#include "jobs/carreira/uFuncoesNivel.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>

namespace Ui {
class TfrmOcupacaoTituloAreaAtividadeCHRAdd;
}
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace platform::ui {
class Grid;
}

class TfrmOcupacaoTituloAreaAtividadeCHRAdd : public QDialog {
    Q_OBJECT
public:
    TfrmOcupacaoTituloAreaAtividadeCHRAdd(QWidget* owner, qint64 EmpresaID, qint64 TituloID, qint64 AreaAtividadeID,
                                          qint64 FamiliaID, qint64 TituloPlanoCarreiraID, qint64 TituloAreaAtividadeID,
                                          int PageIndex, bool SomenteLeitura = false);
    ~TfrmOcupacaoTituloAreaAtividadeCHRAdd() override;

    // --- data ------------------------------------------------------------------------
    platform::db::DataSet cdsAtividade;     // the function's responsibilities, by text
    platform::db::DataSet cdsGenerico;      // its generic attachments with Descricao and Tipo, by Descricao
    platform::db::DataSet cdsEspecialista;  // its specialist attachments, filtered on the selected knowledge item

    // --- components ------------------------------------------------------------------
    QTabWidget* pgcCHR;
    QWidget* tabResponsabilidade;
    QWidget* tabConhecimento;
    QWidget* tabHabilidade;
    QLabel* lblCargo;
    QLabel* lblPlanoCarreira;
    QLabel* lblFuncao;
    platform::ui::Grid* dbgResponsabilidade;
    platform::ui::Grid* dbgConhecimento;
    platform::ui::Grid* dbgEspecialista;
    platform::ui::Grid* dbgHabilidade;
    QToolButton* spdVinculoResponsabilidade;
    QToolButton* spdTodasResponsabilidades;
    QToolButton* spdRemoverResponsabilidades;
    QToolButton* spdOrdenarResponsabilidades;
    QToolButton* spdVinculoConhecimento;
    QToolButton* spdTodosConhecimentos;
    QToolButton* spdRemoverConhecimentos;
    QToolButton* spdVinculoEspecialista;
    QToolButton* spdVinculoHabilidade;
    QToolButton* spdTodasHabilidades;
    QToolButton* spdRemoverHabilidades;
    QCheckBox* chkStatusResponsabilidade;
    QCheckBox* chkStatusConhecimento;
    QCheckBox* chkStatusEspecialista;
    QCheckBox* chkStatusHabilidade;
    QPushButton* btnFechar;

    // --- handlers --------------------------------------------------------------------
    void FormShow();
    void pgcCHRChange();
    void spdVinculoResponsabilidadeClick();
    void spdVinculoGenericoClick();
    void spdVinculoEspecialistaClick();
    void TodasResponsabilidades(bool vincular);
    void TodosGenericos(bool vincular);
    void spdOrdenarResponsabilidadesClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void abre();
    void leEscolhas();
    void calculaStatus();
    void filtraGenericos();
    void filtraEspecialistas();
    void atualizaAcoes();
    void aposComando();
    bool marcado(const QList<carreira::EscolhaItem>& escolhas, qint64 item) const;
    bool paginaHabilidade() const;
    // Runs a single command: a failure is shown; the lists are read again either way.
    void executa(const std::function<void()>& comando);
    // Walks a list in one transaction after the question; restores the cursor.
    void emMassa(platform::db::DataSet& ds, const QString& chave, const QString& pergunta,
                 const std::function<void(qint64 item)>& passo);
    void gradeLayouts(const QString& comando);

    std::unique_ptr<Ui::TfrmOcupacaoTituloAreaAtividadeCHRAdd> ui;
    qint64 m_empresa, m_titulo, m_funcao, m_familia, m_nivel, m_link;
    int m_pagina;
    bool m_somenteLeitura;
    bool m_mostrado = false;
    QList<carreira::EscolhaItem> m_escolhasResp, m_escolhasGenerico, m_escolhasEspecialista;
    QHash<qint64, QString> m_statusResp, m_statusGenerico, m_statusEspecialista;
};
