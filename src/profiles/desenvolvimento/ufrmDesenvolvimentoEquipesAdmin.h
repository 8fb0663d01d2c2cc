#pragma once
// "Desenvolvimento de Equipes": the company's team-development packages (a goal with a
// target date, a responsible user, participants, performance indicators and numbered
// meetings that advance the group by steps up to 100).
//
// Opened by the ribbon's "Criar Metas e Indicadores" (modal, released when closed). The
// list shows the packages of the session company that the user is responsible for, that
// have no responsible user, or that have the user's own person as a participant. Every
// change goes to the database at once: the package when saved, each indicator, each
// participant, and the meetings through the meeting form (TfrmDesenvolvimentoEquipesEncontros)
// or their deletion (hosted::ExcluiEncontro, which gives back an effected meeting's product).
#include "core/base/uPerguntaFechar.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QIcon>

#include <memory>

namespace Ui {
class TfrmDesenvolvimentoEquipesAdmin;
}
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TfraGraficoEncontros;
class TfraLinhaTempo;
class TfraProgressoPassos;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmDesenvolvimentoEquipesAdmin;
extern TfrmDesenvolvimentoEquipesAdmin* frmDesenvolvimentoEquipesAdmin;

class TfrmDesenvolvimentoEquipesAdmin : public TDialogoFormulario {
    Q_OBJECT
    platform::GlobalInstance<TfrmDesenvolvimentoEquipesAdmin> m_global{frmDesenvolvimentoEquipesAdmin, this};

public:
    explicit TfrmDesenvolvimentoEquipesAdmin(QWidget* owner = nullptr);
    ~TfrmDesenvolvimentoEquipesAdmin() override;

    // --- state ---------------------------------------------------------------------
    bool Insert = false;           // a new package is being entered
    int ColaboradorEmpresa = 0;    // non-participants listed
    int ColaboradorEncontro = 0;   // participants listed

    // --- data ------------------------------------------------------------------------
    platform::db::DataSet cdsGestaoEncontro;  // the packages the user may see, with their total steps (Passos)
    platform::db::DataSet cdsEmpresa;         // the session company, when it is a head office
    platform::db::DataSet cdsUsuario;         // active users of the session company
    platform::db::DataSet cdsIndicador;       // indicators of the selected package
    platform::db::DataSet cdsEncontros;       // meetings of the selected package, by number

    // --- components ------------------------------------------------------------------
    QTabWidget* pgcDesenvolvimento;
    QWidget* tabDesenvolvimentos;
    QWidget* tabDetalhes;
    QWidget* tabEncontros;
    QRadioButton* rbAbertos;
    QRadioButton* rbConcluidos;
    QRadioButton* rbTodos;
    platform::ui::Grid* dbgPacotes;
    QComboBox* cbxEmpresa;
    QLineEdit* edtTitulo;
    QLineEdit* edtDataMeta;
    QComboBox* cbxUsuario;
    QCheckBox* chkMetasFinalizadas;
    QCheckBox* chkPacoteFinalizado;
    QPlainTextEdit* mmoObjetivo;
    platform::ui::Grid* dbgIndicadores;
    QListWidget* lstColaboradoresEmpresa;
    QListWidget* lstColaboradoresEncontro;
    QLabel* lblNaoParticipantes;
    QLabel* lblParticipantes;
    QPushButton* btnAdicionarColaborador;
    QPushButton* btnAdicionarTodos;
    QPushButton* btnRemoverIntegrante;
    QPushButton* btnRemoverTodos;
    TfraProgressoPassos* fraPassos;
    TfraLinhaTempo* fraLinhaTempo;
    TfraGraficoEncontros* fraGrafico;
    QLineEdit* edtTituloMeta;
    platform::ui::Grid* dbgEncontros;
    QPlainTextEdit* mmoDetalhesEncontro;
    QAction* actNovo;
    QAction* actSalvar;
    QAction* actCancelar;
    QAction* actExcluir;
    QAction* actRelatorio;
    QAction* actFechar;
    QAction* actNovoIndicador;
    QAction* actEditarIndicador;
    QAction* actSalvarIndicador;
    QAction* actExcluirIndicador;
    QAction* actConcluirCancelarIndicador;
    QAction* actInserirEncontro;
    QAction* actEditarEncontro;
    QAction* actExcluirEncontro;

    // --- routines --------------------------------------------------------------------
    void FormShow() override;
    bool FormCloseQuery() override;
    void ControlaPagina1();
    void CarregaListaColaboradores();
    void CarregaListaColaboradoresEncontro();
    void AdicionarColaboradorEncontro(int ColaboradorID);
    void RemoverColaboradorEncontro(int ColaboradorID);
    void ControlaEnabledBotoes();
    // "Relatório de Encontros": the chooser of meetings, which prints the package report.
    void actRelatorioExecute();
    void ControlaEnabledExcluirEditarEncontro();
    void ControlaBotaoConcluirCancelarIndicador();
    void ControlaProgressoPassos();
    void ControlaProgressoLinhaTempo();
    // The radio group "Filtrar Pacotes:" over the loaded rows.
    void FiltraPacotes();
    // Saves the package being edited or entered through the checks, in their order; true
    // when nothing is left unsaved.
    bool SalvarPacote();
    void CancelarPacote();
    void actExcluirExecute();
    void actNovoIndicadorExecute();
    void actEditarIndicadorExecute();
    void actSalvarIndicadorExecute();
    void actExcluirIndicadorExecute();
    void actConcluirCancelarIndicadorExecute();
    void actInserirEncontroExecute();
    void actEditarEncontroExecute();
    void actExcluirEncontroExecute();
    void btnAdicionarColaboradorClick();
    void btnAdicionarTodosClick();
    void btnRemoverIntegranteClick();
    void btnRemoverTodosClick();
    // What a user's change of page may do, and what entering a page loads.
    bool pgcDesenvolvimentoChanging();
    void pgcDesenvolvimentoChange();

    // The icon "Concluir / Cancelar Indicador Selecionado" shows for a reached indicator
    // (to cancel it) and for one not reached (to conclude it).
    const QIcon& IconeCancelarIndicador() const { return m_icCancelar; }
    const QIcon& IconeConcluirIndicador() const { return m_icConcluir; }


private:
    void montaTela();
    void declaraDados();
    // Runs a command: a refusal (Abort) is silent, any other failure is shown.
    void executa(const std::function<void()>& acao);
    qint64 pacoteAtual() const;
    bool temPacote() const;
    void abreEncontros();
    void abreIndicadores();
    void carregaPacotes(qint64 manter);
    void novoPacote();
    void enviaIndicadores();
    // Opens the meeting form; afterwards reloads the meetings.
    void abreEncontro(qint64 Anterior, qint64 Atual, int Total, bool Primeiro, bool Editando, bool Efetivado,
                      bool Preparar);
    void adicionaParticipantes(const QList<qint64>& Pessoas);
    void removeParticipantes(const QList<qint64>& Pessoas);

    std::unique_ptr<Ui::TfrmDesenvolvimentoEquipesAdmin> ui;
    platform::ui::FieldBinder* m_bind = nullptr;
    platform::ui::FieldBinder* m_bindEncontro = nullptr;
    QIcon m_icConcluir;
    QIcon m_icCancelar;
};
