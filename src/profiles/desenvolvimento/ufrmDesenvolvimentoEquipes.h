#pragma once
// "Metas e Indicadores de Performance": the team-development packages that concern the
// user (his own person takes part, or he is the responsible user), read-only: their
// progress ("Situação", the step and timeline bars, the chart of steps per meeting), their
// participants, and all tasks and lessons of a package, with a task filter and the printed
// task list (rvpTarefas). Opened by the ribbon's "&Metas e Indicadores de Performance"
// (modal, released when closed); it applies no access rights and changes no data.
#include "core/base/uPerguntaFechar.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmDesenvolvimentoEquipes;
}
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TfraGraficoEncontros;
class TfraLinhaTempo;
class TfraProgressoPassos;
namespace platform::report {
class PreviewWindow;
}
namespace platform::ui {
class Grid;
}

// One line of the printed task list: done, the meeting's date, the task.
struct TarefaImpressa {
    bool Feita = false;
    QDate Data;
    QString Tarefa;
};

class TfrmDesenvolvimentoEquipes;
extern TfrmDesenvolvimentoEquipes* frmDesenvolvimentoEquipes;

class TfrmDesenvolvimentoEquipes : public TDialogoFormulario {
    Q_OBJECT
    platform::GlobalInstance<TfrmDesenvolvimentoEquipes> m_global{frmDesenvolvimentoEquipes, this};

public:
    explicit TfrmDesenvolvimentoEquipes(QWidget* owner = nullptr);
    ~TfrmDesenvolvimentoEquipes() override;

    // --- data ------------------------------------------------------------------------
    platform::db::DataSet cdsGestaoEncontro;  // packages of the user, with Passos and the analyst's name
    platform::db::DataSet cdsEncontros;       // meetings of the selected package, by number
    platform::db::DataSet cdsTarefas;         // tasks of the package as filtered
    platform::db::DataSet cdsLicoes;          // lessons of the package

    // --- components ------------------------------------------------------------------
    QTabWidget* pgcDesenvolvimento;
    QWidget* tabDesenvolvimentos;
    QWidget* tabDetalhes;
    QWidget* tabLicoesTarefas;
    QRadioButton* rbAbertos;
    QRadioButton* rbConcluidos;
    QRadioButton* rbTodos;
    platform::ui::Grid* dbgPacotes;
    QLineEdit* edtTitulo;
    QPlainTextEdit* mmoObjetivo;
    QLineEdit* edtDataMeta;
    QLineEdit* edtResponsavel;
    QCheckBox* chkPacoteFinalizado;
    QListWidget* lstColaboradoresEncontro;
    QLabel* lblTotalEncontros;
    TfraProgressoPassos* fraPassos;
    TfraLinhaTempo* fraLinhaTempo;
    TfraGraficoEncontros* fraGrafico;
    QLineEdit* edtTituloMeta;
    QRadioButton* rbTarefasTodos;
    QRadioButton* rbTarefasConcluidas;
    QRadioButton* rbTarefasNaoConcluidas;
    QCheckBox* chkFiltrarData;
    QDateEdit* dtpDe;
    QDateEdit* dtpAte;
    QPushButton* btnImprimirTarefas;
    platform::ui::Grid* dbgTarefas;
    platform::ui::Grid* dbgLicoes;

    // --- routines --------------------------------------------------------------------
    void FormShow() override;
    void FiltraPacotes();
    void CarregaPagina1();
    void CarregaListaColaboradoresEncontro();
    void ControlaProgressoPassos();
    void ControlaProgressoLinhaTempo();
    void CarregaLicoesTarefas();
    // Rebuilds and reloads the task list with the filter chosen on screen.
    void FiltraTarefas();
    void btnImprimirTarefasClick();
    bool pgcDesenvolvimentoChanging();
    void pgcDesenvolvimentoChange();

    // The last printed task list, while its preview is open.
    platform::report::PreviewWindow* previa() const { return m_previa; }

    static std::unique_ptr<platform::report::Report> rvpTarefas(const QList<TarefaImpressa>& Tarefas,
                                                                const QString& TituloMeta, const QImage& Logo);

protected:
    void FormClose() override;

private:
    void montaTela();
    void declaraDados();
    void executa(const std::function<void()>& acao);
    qint64 pacoteAtual() const;
    bool temPacote() const;
    void abreEncontros();

    std::unique_ptr<Ui::TfrmDesenvolvimentoEquipes> ui;
    QDateTime m_agora;   // the server's clock when the packages were loaded
    QPointer<platform::report::PreviewWindow> m_previa;
};
