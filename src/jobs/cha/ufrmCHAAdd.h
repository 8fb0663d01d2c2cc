#pragma once
// "Adicionar Conhecimentos e Habilidades ": the wizard in which the user ticks the
// knowledge items, specialist knowledge and skills of the catalogue that an owner has.
//   Etapa 1 - Grupos          the catalogue's groups (a double click opens step 2)
//   Etapa 2 - Conhecimentos   the group's knowledge items and, below, the specialist items
//                             of the current one
//   Etapa 3 - Habilidades     the group's skills
// A tick ("Selecionado?") shows what the owner has; "Selecionar" / "Remover Seleção" (or a
// double click on the row) attach or remove the current row at once: there is nothing to
// save or cancel. Each command then reads the owner's attachments, the items and the
// specialist items again, so the ticks show what the database holds.
//
// Owners. The wizard is written once for any owner of attachments:
//   - the owner is a cha::DonoCHA (uAnexosCHA.h): its two attachment tables, its key
//     column, the select of the session company's owners and the rows that go with an
//     attachment; with the owner's key (DonoID);
//   - every read and write of attachments goes through Anexos() (a cha::AnexosCHA), which
//     keeps the rules (company, catalogue, no item twice, generic before specialist in one
//     transaction, specialists and dependants removed with their generic attachment);
//   - the Part-named operations below answer for the owner's key given, whatever owner;
//   - a second owner's dialog derives from this class with its DonoCHA and key (the
//     function's is TfrmCHAAdd(owner, Admin, AreaAtividadeID)), may override
//     AtualizaNavegacao for its own step buttons, and adds its commands (bulk ticks) over
//     Anexos(), AtualizaListas() and the item lists.
// Created unseen, it reads nothing: the editors call one removal operation on it and
// release it. It applies no access rights.
#include "jobs/cha/uAnexosCHA.h"
#include "jobs/cha/uCatalogoCHA.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmCHAAdd;
}
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace platform::ui {
class Grid;
}

class TfrmCHAAdd;
extern TfrmCHAAdd* frmCHAAdd;

class TfrmCHAAdd : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmCHAAdd> m_global{frmCHAAdd, this};

public:
    // A function's knowledge and skills: Admin lists the shared catalogue's groups
    // (rows without company) instead of the session company's.
    TfrmCHAAdd(QWidget* AOwner, bool Admin, qint64 AreaAtividadeID);
    // Any owner.
    TfrmCHAAdd(QWidget* AOwner, const cha::DonoCHA& Dono, qint64 DonoID, bool Admin);
    ~TfrmCHAAdd() override;

    // --- data ------------------------------------------------------------------------
    platform::db::DataSet cdsGrupo;        // the catalogue's groups, by Nome
    platform::db::DataSet cdsGenerico;     // the current group's items, filtered by step and search; calcExiste
    platform::db::DataSet cdsEspecialista; // the group's specialist items, shown for the current item; calcExiste

    // --- components ------------------------------------------------------------------
    QTabWidget* pgcEtapas;
    QWidget* tabGrupos;
    QWidget* tabConhecimentos;
    QWidget* tabHabilidades;
    QGroupBox* gbGenerico;
    QGroupBox* gbEspecialista;
    platform::ui::Grid* dbgGrupo;
    platform::ui::Grid* dbgConhecimento;
    platform::ui::Grid* dbgEspecialista;
    platform::ui::Grid* dbgHabilidade;
    QLineEdit* edtBuscarConhecimento;
    QLineEdit* edtBuscarHabilidade;
    QToolButton* btnLimparConhecimento;
    QToolButton* btnLimparHabilidade;
    QPushButton* btnSelecionarConhecimento;
    QPushButton* btnRemoverConhecimento;
    QPushButton* btnSelecionarEspecialista;
    QPushButton* btnRemoverEspecialista;
    QPushButton* btnSelecionarHabilidade;
    QPushButton* btnRemoverHabilidade;
    QPushButton* btnAnterior;
    QPushButton* btnProximo;
    QPushButton* btnFinalizar;

    // --- state -----------------------------------------------------------------------
    bool Admin() const { return vAdmin; }
    qint64 DonoID() const { return vDono; }
    // 1, 2 or 3.
    int Etapa() const;
    cha::AnexosCHA& Anexos() { return m_anexos; }

    // --- operations (one write each, at once; true when done, false when refused) ----
    bool InserirConhecimentoGenerico(qint64 DonoID, qint64 GenericoCHAID);
    bool InserirConhecimentoEspecialista(qint64 GenericoID, qint64 EspecialistaCHAID);
    bool ExcluirConhecimentoGenerico(qint64 DonoID, qint64 GenericoCHAID);
    bool ExcluirConhecimentoEspecialista(qint64 AnexoGenericoID, qint64 EspecialistaCHAID);
    bool ExcluirTodosConhecimentoEspecialista(qint64 AnexoGenericoID);
    // The function's names of the two inserts.
    bool InserirConhecimentoGenericoAreaAtividadade(qint64 AreaAtividadeID, qint64 GenericoCHAID)
    {
        return InserirConhecimentoGenerico(AreaAtividadeID, GenericoCHAID);
    }
    bool InserirConhecimentoEspecialistaAreaAtividadade(qint64 GenericoID, qint64 EspecialistaCHAID)
    {
        return InserirConhecimentoEspecialista(GenericoID, EspecialistaCHAID);
    }
    // In memory (the attachments read last).
    int VerificaConhecimentoGenericoCadadastrado(qint64 DonoID, qint64 GenericoCHAID) const;
    qint64 PegaConhecimentoGenericoID(qint64 GenericoCHAID) const;
    int VerificaConhecimentoEspecialistaCadadastrado(qint64 AnexoGenericoID, qint64 EspecialistaCHAID) const;

    // --- commands ----------------------------------------------------------------------
    // Steps 2 and 3: the current item or skill; step 2: the current specialist item.
    void SelecionarGenerico();
    void RemoverGenerico();
    void SelecionarEspecialista();
    void RemoverEspecialista();
    void Proximo();
    void Anterior();
    // Reads the owner's attachments and both item lists again, then the ticks and buttons.
    void AtualizaListas();

    // --- handlers --------------------------------------------------------------------
    void FormShow();
    bool pgcEtapasChanging(int para);
    void pgcEtapasChange();

protected:
    void showEvent(QShowEvent* event) override;
    // The step buttons for the step shown.
    virtual void AtualizaNavegacao();
    // The Selecionar / Remover Seleção buttons for the current rows.
    void AtualizaBotoes();
    // Runs a command with the hourglass; an unexpected failure is shown ("Aviso", error icon).
    void Executa(const std::function<void()>& comando);

private:
    void montaTela();
    void abreItens();
    void aplicaFiltro();
    void itemMudou();
    void grupoMudou();
    void vaiPara(QWidget* etapa);
    bool marcado(const platform::db::DataSet& ds) const;
    platform::ui::Grid* gradeGenerica() const;
    QLineEdit* buscaDaEtapa() const;

    std::unique_ptr<Ui::TfrmCHAAdd> ui;
    cha::CatalogoCHA m_catalogo;
    cha::AnexosCHA m_anexos;
    qint64 vDono = 0;
    bool vAdmin = false;
    bool m_reduzido = false; // module "CV": steps 2 and 3 only, no specialist items
    bool m_mostrado = false;
};
