#pragma once
// The collective salary adjustment ("Reajuste Salarial"): the company's hired people with
// their last adjustment, narrowed by name, team, the last adjustment's reason and the two
// display boxes; a simulation of a percentage with a reason ("Dissídio", "Meritismo",
// "Outros") showing each new salary, the next career-plan step and the payroll totals; the
// report of the simulation, the export of the grid, and the apply. The rules live in
// employees/ReajusteSalarial.h; this form shows them.
#include "employees/reajuste/ReajusteSalarial.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/BandReport.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmReajusteSalarial;
}
class QAction;

class TfrmReajusteSalarial;
extern TfrmReajusteSalarial* frmReajusteSalarial;

class TfrmReajusteSalarial : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReajusteSalarial(QWidget* owner = nullptr);
    ~TfrmReajusteSalarial() override;

    // Handlers.
    void actSimularReajusteExecute();
    void btnAplicarClick();
    void btnRelatorioSimulacaoClick();
    void btnSelecionarTodosClick();
    void btnRemoverClick();
    void dbgCDblClick();
    void edtFiltroChange();
    void spdLimparClick();
    void rdgTipoFiltroClick();
    void actFiltrarEquipeExecute();
    void actFiltrarTipoUltimoExecute();
    void rdgMotivoSimuladoClick();
    void rgDissidioClick();
    void txtReajusteChange();
    void actExportaExcelExecute();

    // The simulation report (rows of the ticked people), for the preview and for tests.
    std::unique_ptr<platform::report::BandReport> RelatorioSimulacao(const QImage& logo);

    // The list's rows, for tests.
    const ColaboradorReajuste& linha(int registro) const;
    platform::db::DataSet cdsC;
    QAction* actSimularReajuste = nullptr;
    QAction* actFiltrarEquipe = nullptr;
    QAction* actFiltrarTipoUltimo = nullptr;
    QAction* actExportaExcel = nullptr;

private:
    void CarregaEquipes();
    void MontaLista(qint64 EquipeID = 0);
    void AplicaFiltroLista();
    void MarcaTodos(bool Selecionado);
    int ContaSelecionados() const;
    bool VerificaSimulacao();
    void MostraUltimoDissidio();
    void escondeTotais();
    void habilitaPorMotivo();
    MotivoReajuste motivo() const;
    OpcaoDissidio opcaoDissidio() const;
    QList<ColaboradorReajuste*> linhasVisiveis();
    ColaboradorReajuste& linhaDe(const platform::db::Record& r);
    const ColaboradorReajuste& linhaDe(const platform::db::Record& r) const;

    platform::GlobalInstance<TfrmReajusteSalarial> m_global{frmReajusteSalarial, this};
    std::unique_ptr<Ui::TfrmReajusteSalarial> ui;
    ReajusteSalarial m_motor;
    QList<ColaboradorReajuste> m_linhas;
    FiltroReajuste m_filtro;
    QDate m_hoje;

    bool Alterado = false;
    bool SqlEquipe = false;
    bool SqlUltimoReajuste = false;
    bool m_simulado = false;
    bool m_carregando = false;
    platform::Money TotalReajuste;
    platform::Money SalarioTotal;
    Percentual m_porcentagemSimulada;
    MotivoReajuste m_motivoSimulado = MotivoReajuste::Outros;
    std::unique_ptr<platform::report::RowSource> m_linhasRelatorio;
};
