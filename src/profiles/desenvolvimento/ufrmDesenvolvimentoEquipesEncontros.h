#pragma once
// "Gestão de Encontros": one meeting of a team-development package, beside the previous
// meeting (read-only but for ticking and carrying over its tasks) and a summary of the
// package (goal, target date and days left, total steps, indicators).
//
// Opened by the package form (TfrmDesenvolvimentoEquipesAdmin), modal, to start a new
// meeting (whose row is created as the form opens and deleted again when the form is
// cancelled or closed without saving) or to work on an existing one. A meeting is
// new/planned (Preparar, relaxed checks), effected (read-only) or reversed:
// "Salvar como &Planejamento", "Salvar como E&fetivação" and "E&stornar Sessão". Effecting
// and reversing go through hosted::EfetivaEncontro / EstornaEncontro, which change the
// flags and the company's product balance in one transaction.
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TfrmDesenvolvimentoEquipesEncontros;
}
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmDesenvolvimentoEquipesEncontros;
extern TfrmDesenvolvimentoEquipesEncontros* frmDesenvolvimentoEquipesEncontros;

class TfrmDesenvolvimentoEquipesEncontros : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmDesenvolvimentoEquipesEncontros> m_global{frmDesenvolvimentoEquipesEncontros, this};

public:
    // GE the package; GEE1 the previous meeting (0: none); GEE2 the current one (0: a new
    // meeting); TotalEncontros the package's meetings when opened; Primeiro: the current
    // meeting is meeting 1; Editando: an existing meeting; Efetivado: it is effected;
    // Preparar: planning mode (relaxed checks).
    TfrmDesenvolvimentoEquipesEncontros(QWidget* AOwner, int GE, int GEE1, int GEE2, int TotalEncontros, bool Primeiro,
                                        bool Editando, bool Efetivado, bool Preparar);
    ~TfrmDesenvolvimentoEquipesEncontros() override;

    // --- state ---------------------------------------------------------------------
    int vGE, vGEE1, vGEE2, vTotalEncontros;
    bool vPrimeiro, vEditando, vEfetivado, vPreparar;
    int SomaPassos = 0;            // steps of the package's other meetings
    bool Cronometrando = false;
    bool vOpen = false;            // opened without error: the meeting's checks apply
    bool vDeletar = false;         // saved, effected, reversed or cancelled: a close neither discards nor asks
    int DiasRestantes = 0;         // whole days to the target date (negative when past)
    CorPrazo CorRestam = CorPrazo::Verde;

    // --- data ------------------------------------------------------------------------
    platform::db::DataSet cdsGE;          // the package row (its target date is edited here)
    platform::db::DataSet cdsIndicadores;
    platform::db::DataSet cdsEncontro1;   // previous meeting
    platform::db::DataSet cdsTarefa1;
    platform::db::DataSet cdsLicao1;
    platform::db::DataSet cdsEncontro2;   // current meeting
    platform::db::DataSet cdsTarefa2;
    platform::db::DataSet cdsLicao2;

    // --- components ------------------------------------------------------------------
    QGroupBox* gbEncontro1;
    QGroupBox* gbEncontro2;
    QTabWidget* pgcEncontro1;
    QTabWidget* pgcEncontro2;
    QTabWidget* pgcResumo;
    QLineEdit* edtData2;
    QLineEdit* edtHoraInicio2;
    QLineEdit* edtHoraFim2;
    QLineEdit* edtPassos2;
    QLineEdit* edtQtdProduto2;
    QLineEdit* edtTema2;
    QPlainTextEdit* mmoDetalhes2;
    QLabel* lblSomaPassos;
    QPushButton* btnCronometro;
    platform::ui::Grid* dbgTarefas1;
    platform::ui::Grid* dbgLicoes1;
    platform::ui::Grid* dbgTarefas2;
    platform::ui::Grid* dbgLicoes2;
    platform::ui::Grid* dbgIndicadores;
    QLineEdit* edtTituloMeta;
    QLabel* lblDataAtual;
    QLineEdit* edtDataMeta;
    QLabel* lblRestam;
    QFrame* shpRestam;
    QLabel* lblTotalPassos;
    QPushButton* btnSalvarPlanejamento;
    QPushButton* btnEfetivar;
    QPushButton* btnEstornar;
    QPushButton* btnCancelar;
    QPushButton* btnEnviarEmail;
    QPushButton* btnVisualizarGN;
    QPushButton* btnScript;
    QAction* actConfirmarTarefa1;
    QAction* actCancelarTarefa1;
    QAction* actEnviarTarefas;
    QAction* actNovaTarefa;
    QAction* actEditarTarefa;
    QAction* actSalvarTarefa;
    QAction* actExcluirTarefa;
    QAction* actConfirmarTarefa2;
    QAction* actCancelarTarefa2;
    QAction* actNovaLicao;
    QAction* actEditarLicao;
    QAction* actSalvarLicao;
    QAction* actExcluirLicao;
    QAction* actEditarDataMeta;
    QAction* actSalvarDataMeta;

    // --- routines --------------------------------------------------------------------
    void FormShow();
    bool FormCloseQuery();
    void AbrirEncontro1(int GestaoEncontroEncontroID);
    void AbrirEncontro2(int GestaoEncontroEncontroID);
    void ConfiguraNovoEncontro();
    void ArrumaNomeGroupBox();
    void ColocaTudoReadOnly();
    void RemoveReadOnly();
    void ControlaBotaoEstornarEfetivar();
    void SalvarNovoEncontro();
    bool FinalizaEncontro();
    // Saves the current meeting through its checks and effects it (flags and the product
    // balance in one transaction); false, with the reason shown, when it could not.
    bool DebitarEmpresaProdutoSaldo();
    void btnSalvarPlanejamentoClick();
    void btnEfetivarClick();
    void btnEstornarClick();
    void btnCancelarClick();
    void btnCronometroClick();
    void actEditarDataMetaExecute();
    void actSalvarDataMetaExecute();
    void actEnviarTarefasExecute();
    // "&Enviar E-mail": the week's tasks of the current meeting to the analyst and the participants.
    void btnEnviarEmailClick();
    // "Visualizar Gráfico Néxico": the chart of the only participant, or the chooser.
    void btnVisualizarGNClick();
    // "&Script": the meeting's script editor, without waiting (disabled while it is open).
    void btnScriptClick();
    // Opens the profile chart of the person's latest analysis (a released file) in the
    // document viewer, or tells why there is none. Only for a participant of the package.
    void VisualizarGN(int ColaboradorID);
    // Flips (or sets) Feita of the selected task of a list, saved at once.
    void MarcaTarefa(platform::db::DataSet& Tarefas, std::optional<bool> Feita);
    void ControlaBotoesTarefa();

    // The meeting's script editor registers itself here while it is open; saving,
    // effecting and reversing are refused meanwhile.
    void DefineEditorScript(QWidget* Editor) { m_script = Editor; }
    bool ScriptAberto() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void declaraDados();
    void montaTela();
    void executa(const std::function<void()>& acao);
    void abreEncontro(int GestaoEncontroEncontroID, platform::db::DataSet& Encontro, platform::db::DataSet& Tarefas,
                      platform::db::DataSet& Licoes);
    void abreLista(platform::db::DataSet& Lista, int GestaoEncontroEncontroID, platform::ui::Grid* Grade);
    void abreIndicadores();
    void mostraPrazo(bool Avisa);
    // Saves the target date, the current task and lesson and the current meeting (checks
    // included) and sends them; a refusal is thrown as Abort after its message.
    void gravaTudo();
    void gravaDataMeta();
    void gravaEncontro();
    void gravaLista(platform::db::DataSet& Lista, platform::ui::Grid* Grade, const QString& Chave);
    void novaLinha(platform::db::DataSet& Lista, platform::ui::Grid* Grade);
    void editaLinha(platform::db::DataSet& Lista, platform::ui::Grid* Grade);
    void excluiLinha(platform::db::DataSet& Lista, platform::ui::Grid* Grade, const QString& Chave);
    bool editandoAlgo() const;
    void descartaEdicoes();
    // Deletes the meeting row created on opening (with its tasks and lessons).
    void excluiNovoEncontro();
    // Closes the datasets and the script editor and ends the dialog.
    void encerra();
    void mostraSomaPassos();

    std::unique_ptr<Ui::TfrmDesenvolvimentoEquipesEncontros> ui;
    platform::ui::FieldBinder* m_bindGE = nullptr;
    platform::ui::FieldBinder* m_bind1 = nullptr;
    platform::ui::FieldBinder* m_bind2 = nullptr;
    QPointer<QWidget> m_script;
    bool m_mostrado = false;
    bool m_fechando = false;
    bool m_gravandoDataMeta = false;
};
