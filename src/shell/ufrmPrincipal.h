#pragma once
// Main window: its show event starts the working session (login, status bar, access
// rights, login time, the data modules it owns, dashboard); it offers every command on
// the ribbon and in the application menu, and closing it ends the program.
#include "platform/GlobalInstance.h"
#include "core/uPrincipal.h"
#include "core/uSistema.h"
#include "platform/db/DataSet.h"

#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <memory>

namespace Ui {
class TfrmPrincipal;
}
namespace platform::ui {
class ElidedLabel;
class IconSet;
class Ribbon;
}
class QAction;
class QGroupBox;
class QStatusBar;
struct Comando;

// "Kavelta - " and the description of the module (ribbon caption, about box).
QString TituloProduto();

class TfrmPrincipal;
extern TfrmPrincipal* frmPrincipal;

class TfrmPrincipal : public QMainWindow, public IPrincipal {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    // The show sequence; run once, on the first show. Answers false when the login was
    // cancelled (the program is then ending).
    bool FormShow();

    // --- what the forms below the shell ask of the main window ----------------------
    QWidget* Janela() override { return this; }
    // Removes the commands the user's access group has at level 0. Only removes:
    // a command taken away never comes back in the same run.
    void ComputaAcessoUsuario() override;
    // --- the dashboard: nine groups of counters, each fill catching its own errors -----
    // Every group, in order: employees, evaluations, vacations, birthdays, stock,
    // occurrences, calendar, occupational health, teams.
    void AtualizarInformacoes();
    // The company's vacation periods brought up to the server's date (once a day).
    void AtualizaFeriasDoDia();
    void AtualizarInformacoesColaboradores() override;
    void AtualizarInformacoesAvaliacoes();
    void AtualizarContadoresFerias() override;
    void AtualizarContadoresMedicinaOcupacional() override;
    void AtualizarInformacoesAniversarios();
    // A failure shows its message (the only group that does).
    void AtualizarContadoresEstoque() override;
    void AtualizarContadoresOcorrencias();
    void AtualizarInformacoesCalendario();
    void AtualizarInformacoesMedicinaOcupacional();
    void AtualizarInformacoesEquipes();
    // After a form the user worked in closes (a command's, a drill-down's): the people,
    // stock and team counters read again, since so many forms change them (a team saved,
    // a person hired, an item moved) that one step per form would miss some. Each read is
    // one indexed statement per group.
    void AtualizarContadoresAposFormulario();
    // A dashboard label or picture by object name (tests read and click them).
    QLabel* ItemDashboard(const QString& nome) const;
    // Items below their minimum at the last stock fill (the stock drill-down reads it).
    int TotalEstoqueVencido = 0;
    // Calendar counters of the last fill.
    int Evento = 0;
    int Evento7 = 0;
    int Evento30 = 0;
    void CriaRegistrosPadraoOcorrenciasExames() override;

    // The action of a command; null when it never existed or was removed.
    QAction* Acao(const QString& nome) const;
    QList<QAction*> Acoes() const;
    // Runs the command of an action through the opening pattern.
    void Executa(const QString& nomeAcao);

    // Status panels: 0 company, 1 user, 2 update status.
    QString TextoPainel(int painel) const;
    void DefineTextoPainel(int painel, const QString& texto) override;

    platform::ui::Ribbon* Ribbon1 = nullptr;
    platform::ui::IconSet* imgIconesPequenos = nullptr;
    platform::ui::IconSet* imgIconesGrandes = nullptr;
    QStatusBar* sttPrincipal = nullptr;
    QGroupBox* gpPrincipal = nullptr;
    QTimer* tmrAtualizaPrincipal = nullptr;
    QTimer* tmrFechaConexao = nullptr;
    // The users of the company (lookup list of other forms), with calcNome.
    platform::db::DataSet cdsU;
    platform::db::DataSet cdsGrupoAcessoItemVerificacao;

protected:
    // Steps of the show sequence that other parts of the program fill in.
    virtual bool ExecutaLogin();
    virtual void ConfiguraPrimeiroAcesso();
    virtual void VerificaNovaVersao();
    virtual void PreencheDashboard();
    virtual void CriaRegistrosPadraoFolhaPagamento();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    platform::GlobalInstance<TfrmPrincipal> m_global{frmPrincipal, this};
    platform::GlobalInstance<IPrincipal> m_janela{janelaPrincipal, this};

    void CriaAcoes();
    void MontaFaixa();
    void MontaMenuAplicacao();
    void PreparaDataSets();
    void CriaModulosDados();
    void FechaConexaoSite();
    void tmrAtualizaPrincipalTimer();
    void tmrFechaConexaoTimer();
    void PreparaDashboard();
    void DetalheDashboard(const QString& nome);
    // The action exists (not removed by the access rights) and its form is part of the program.
    bool PodeUsar(const QString& acao) const;
    void NivelAcessoInsuficiente();
    // A form opened with a setting (core/uRegistro.h): modal, or only created for a report
    // that prints while created; released afterwards. Answers whether it was opened.
    bool AbreFormularioComOpcao(const QString& formulario, int opcao, bool mostra);

    std::unique_ptr<Ui::TfrmPrincipal> ui;
    platform::ui::ElidedLabel* m_paineis[3] = {};
    QHash<QString, QPointer<QAction>> m_acoes; // by lower-case name
    QList<QPointer<QAction>> m_ordem;
    QHash<QObject*, QString> m_clicaveis;  // dashboard items that open something
    QSet<QObject*> m_destaqueItalico;      // hover: bold and italic
    QSet<QObject*> m_destaqueSublinhado;   // hover: bold and underlined
    bool m_mostrado = false;
    bool m_encerrando = false;
};

