#pragma once
// "Cadastro de Benefícios": the company's benefit types and, per type, its benefits with
// their default cost, deduction and value kind. A benefit is handed from here to the
// health-plan price table (TfrmPlanoSaude) or to the month values of a variable benefit
// (TfrmBeneficioVariavel), which it then becomes; a side panel shows how many companies
// of the salary survey offer each kind of benefit.
//
// Opened by the ribbon's "Benefícios" with Admin false (modal, released when closed). With
// Admin true the form keeps the standard types shared by every company (EmpresaID null)
// and copies them into a company (TfrmBeneficioExportar); no command opens it so.
//
// Type changes reach the database when saved; a deleted type with the next type save, the
// export or the closing. Benefit changes are sent when a benefit is saved, when the user
// leaves the type and when the form closes (a deleted benefit waits until then).
#include "core/base/uPerguntaFechar.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QHash>
#include <QSet>

#include <memory>

namespace Ui {
class TfrmBeneficio;
}
class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QWidget;
namespace platform::ui {
class FieldBinder;
class Grid;
}

class TfrmBeneficio;
extern TfrmBeneficio* frmBeneficio;

class TfrmBeneficio : public TDialogoFormulario {
    Q_OBJECT
    platform::GlobalInstance<TfrmBeneficio> m_global{frmBeneficio, this};

public:
    explicit TfrmBeneficio(QWidget* owner = nullptr, bool Admin = false);
    ~TfrmBeneficio() override;

    // --- state ---------------------------------------------------------------------
    bool vAdmin = false;
    bool vInserindo = false;                       // a new type is being inserted
    bool PrecisoDarApplyUpdateBeneficio = false;   // benefit changes wait to be sent
    bool NovoPlanoSaude = false;                   // a benefit is being handed on: no save checks

    // --- data ------------------------------------------------------------------------
    platform::db::DataSet cdsBT;  // benefit types (calcQtdBeneficio)
    platform::db::DataSet cdsB;   // benefits of the company's types, shown per type
                                  // (calcPlanoSaude, calcBeneficioVariavel)

    // --- components ------------------------------------------------------------------
    QTabWidget* pgcBeneficio;
    QWidget* tabTipo;
    QWidget* tabBeneficio;
    platform::ui::Grid* dbgTipo;
    platform::ui::Grid* dbgBeneficio;
    QLabel* lblObsTipo;
    QLabel* lblObsBeneficio;
    QLabel* lblTituloTipo;
    QPlainTextEdit* dbmObsTipo;
    QPlainTextEdit* dbmObsBeneficio;
    QWidget* pnResultado;
    QLabel* lblInteresse;
    QList<QLabel*> lblPesquisaNome;   // the survey's twelve pairs of labels
    QList<QLabel*> lblPesquisaValor;
    QAction* actNovoTipo;
    QAction* actSalvarTipo;
    QAction* actExcluirTipo;
    QAction* actCancelarTipo;
    QAction* actExportar;
    QAction* actResultadoPesquisa;
    QAction* actFechar;
    QAction* actNovoBeneficio;
    QAction* actSalvarBeneficio;
    QAction* actExcluirBeneficio;
    QAction* actCancelarBeneficio;
    QAction* actAgregarDesagregar;
    QAction* actBeneficioVariavel;
    QAction* actConfigurarPlanoSaude;

    // --- handlers --------------------------------------------------------------------
    void FormShow() override;
    bool FormCloseQuery() override;
    void cdsBTNewRecord();
    void cdsBTBeforePost();
    void cdsBTAfterPost();
    void cdsBTBeforeScroll();
    void cdsBNewRecord();
    void cdsBBeforePost();
    void cdsBAfterPost();
    void actExcluirTipoExecute();
    void actExcluirBeneficioExecute();
    void actAgregarDesagregarExecute();
    void actBeneficioVariavelExecute();
    void actConfigurarPlanoSaudeExecute();
    void actResultadoPesquisaExecute();
    void actExportarExecute();
    // The tab "Benefícios" (true) or "Tipo": what a user's change of tab does.
    bool pgcBeneficioChanging(int para);
    void pgcBeneficioChange();

    // Whether a benefit is a health plan (has price rows) or variable (has month rows).
    bool EhPlanoSaude(int BeneficioID) const { return m_planos.contains(BeneficioID); }
    bool EhVariavel(int BeneficioID) const { return m_variaveis.contains(BeneficioID); }
    // The survey's kinds (display name, stored name), in the panel's order before counting.
    static const QList<QPair<QString, QString>>& TiposPesquisa();


private:
    void montaTela();
    void abreBeneficios();
    void filtraBeneficios();
    void atualizaRotulos();
    void atualizaAgregar();
    void enviaBeneficios();
    int beneficioAtual() const;
    int tipoAtual() const;
    // Runs a handler: a refusal (Abort) is silent, any other failure is shown.
    void executa(const std::function<void()>& acao);
    // The checks and hand-off shared by the two transformations.
    void transforma(bool plano);

    std::unique_ptr<Ui::TfrmBeneficio> ui;
    platform::ui::FieldBinder* m_bindTipo = nullptr;
    platform::ui::FieldBinder* m_bindBeneficio = nullptr;
    QSet<int> m_planos;
    QSet<int> m_variaveis;
    QHash<int, int> m_qtdPorTipo;
};
