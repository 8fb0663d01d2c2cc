#pragma once
// "Cadastro de Equipe": the teams of the session company, each with a name, a description, an
// optional leader and its members, on the base record form (list "Lista", detail "Detalhe").
// The detail page shows the members beside the people who may join, the team's average
// compatibility, the ideal team linked to the team (how many fitting members it has per
// function, profiles/equipes/uEquipeIdeal.h) and the budgets linked to the team.
//
// Memberships and the leader's removal are written at once (profiles/equipes/uEquipes.h);
// name, description and leader go with the record. Deleting a team takes its memberships
// and job-title links with it and detaches its budgets, in one transaction.
//
// Opened by the ribbon's "Equipes", the employee record's "Editar Equipes", the job
// structure's "Adicionar equipe" and team building, which opens it on one team's details:
//   QPointer<TfrmEquipe> f = CriaFormulario<TfrmEquipe>(this, EquipeID);
// frmEquipe holds the open register.
#include "core/base/ufrmCadPadraoSimples.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"
#include "profiles/equipes/uEquipeIdeal.h"

#include <QPointer>
#include <QSet>

#include <memory>

namespace Ui {
class TfrmEquipe;
}
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QShowEvent;
class QTabWidget;
class QToolButton;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmEquipe;
extern TfrmEquipe* frmEquipe;

class TfrmEquipe : public TfrmCadSimples {
    Q_OBJECT
public:
    // EquipeID > 0: opens on that team's details (team building's "Alterar Nome da Equipe").
    explicit TfrmEquipe(QWidget* owner = nullptr, qint64 EquipeID = 0);
    ~TfrmEquipe() override;

private:
    platform::GlobalInstance<TfrmEquipe> m_global{frmEquipe, this};

public:
    // --- datasets -------------------------------------------------------------------
    platform::db::DataSet cdsEM;            // members of the current team, by name (right list)
    platform::db::DataSet cdsColaborador;   // leader choices: employed people who are not members
                                            // (the left list: these less the leader)
    platform::db::DataSet cdsB;             // budgets of the company's teams
    platform::db::DataSet cdsEIP;           // functions of the company's ideal teams, shown for the
                                            // linked one, with icalcQtdEncontrada ("-" or the count)

    // --- components -----------------------------------------------------------------
    QTabWidget* pgcEquipe;
    QWidget* tabMembros;
    QWidget* tabEquipeIdeal;
    QWidget* tabBudgets;
    QLineEdit* edtNome;
    QPlainTextEdit* memDescricao;
    QComboBox* dblkLider;
    QListWidget* lstColaboradoresDaEmpresa;
    QListWidget* lstIntegrantesDaEquipe;
    QLabel* lblMedia;
    platform::ui::Grid* dbgBudget;
    platform::ui::Grid* dbgEIP;
    QLabel* lblEquipeIdeal;
    QAction* actAdicionarColaborador;
    QAction* actRemoverIntegrante;
    QAction* actAdicionarTodos;
    QAction* actRemoverTodos;
    QAction* actRemoverLider;
    QAction* actCalcMedia;      // no button shows it: it runs on entering the details
    QAction* actDetalheBudget;
    QAction* actFeriasEquipe;
    QAction* actRelVencimentoCNHEquipe;
    QAction* actNovaEquipeIdeal;
    QAction* actRemoverEquipeIdeal;
    QAction* actProcessar;
    QAction* actRelatorioDetalhes;

    // --- handlers -------------------------------------------------------------------
    void FormCreate() override;
    void FormShow();
    void cdsPadraoAfterOpen(platform::db::DataSet& DataSet) override;
    void cdsPadraoAfterScroll(platform::db::DataSet& DataSet) override;
    void cdsPadraoBeforeInsert(platform::db::DataSet& DataSet) override;
    void cdsPadraoNewRecord(platform::db::DataSet& DataSet) override;
    void cdsPadraoBeforePost(platform::db::DataSet& DataSet) override;
    void cdsPadraoAfterPost(platform::db::DataSet& DataSet) override;
    void cdsPadraoAfterDelete(platform::db::DataSet& DataSet) override;
    void DBGrid1DblClick() override;

    void btnAdicionarColaboradorClick();
    void btnRemoverIntegranteClick();
    void btnAdicionarTodosClick();
    void btnRemoverTodosClick();
    void actRemoverLiderExecute();
    void actCalcMediaExecute();
    void actDetalheBudgetExecute();
    void actFeriasEquipeExecute();
    void actRelVencimentoCNHEquipeExecute();
    void actNovaEquipeIdealExecute();
    void actRemoverEquipeIdealExecute();
    void actProcessarExecute();
    void actRelatorioDetalhesExecute();
    // The ideal-team tab again: the link, its commands, its functions with "-" found.
    void AtualizaAbaEquipeIdeal();
    // The preview of the last detailed report, while it is open.
    platform::report::PreviewWindow* previaEquipeIdeal() const { return m_previaEquipeIdeal; }

    // Refills the members (right) and the people who may join (left).
    void AtualizaIntegrantes();
    void AtualizaColaboradores();

protected:
    void showEvent(QShowEvent* event) override;

private:
    qint64 equipeAtual() const;     // 0 for a new team or none
    qint64 liderAtual() const;      // 0 without a leader
    bool temEquipes() const;
    void mostraDetalhe();            // what entering "Detalhe" does
    void pgcEquipeChange();
    void liderMudou();
    void atualizaBotoesMembros();
    void atualizaComandos();
    void leBudgets();
    void leFuncoesEquipeIdeal();
    void edtFiltroChange();
    static void encheLista(QListWidget* lista, const platform::db::DataSet& ds);
    static QList<int> idsDe(const QListWidget* lista);

    std::unique_ptr<Ui::TfrmEquipe> ui;
    platform::ui::FieldBinder* m_campos = nullptr;
    qint64 m_equipeInicial = 0;
    QSet<qint64> m_equipesComBudget;
    std::optional<VinculoEquipeIdeal> m_vinculoIdeal;
    QPointer<platform::report::PreviewWindow> m_previaEquipeIdeal;
};
