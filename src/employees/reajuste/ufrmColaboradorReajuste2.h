#pragma once
// The salary adjustment of one employee ("Reajuste Salarial"): a new salary from a
// percentage or a percentage from a typed salary, to the cent, monthly or hourly (× 220),
// the reason, date and remarks, the step indicator, and optionally another job title and
// career-plan step; applying writes the open period, the person and the adjustment row in
// one transaction (employees/ReajusteSalarial.h holds the rules).
//
// The employee record's "Inserir Novo Reajuste Salarial" opens it through Executa.
#include "employees/reajuste/ReajusteSalarial.h"
#include "jobs/PlanoCarreira.h"
#include "platform/GlobalInstance.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TfrmColaboradorReajuste2;
}

class TfrmColaboradorReajuste2;
extern TfrmColaboradorReajuste2* frmColaboradorReajuste2;

class TfrmColaboradorReajuste2 : public QDialog {
    Q_OBJECT
public:
    // Throws platform::Error when the person has no open employment period in the session
    // company.
    TfrmColaboradorReajuste2(QWidget* owner, qint64 ColaboradorID);
    ~TfrmColaboradorReajuste2() override;

    // Creates the dialog, shows it modally and releases it; answers whether an adjustment
    // was applied. A failure to open is shown in a box "Aviso".
    static bool Executa(QWidget* owner, qint64 ColaboradorID);

    // Handlers (the user's typing and clicks arrive here).
    void edtPercentExit();
    void edtSalEnter();
    void edtSalExit();
    void rgTipoNovoClick();
    void cbAlterarCargoClick();
    void btnAplicarClick();

    // What the dialog holds, for its callers and tests.
    platform::Money vSal() const { return m_vSal; }
    Percentual vPercent() const { return m_vPercent; }
    IndicadorPlano indicador() const { return m_indicador; }
    QString tipoNovo() const;

private:
    void carregaCargos();
    void carregaPlanos(qint64 TituloID);
    void ConfigInicioFim();
    void atualizaIndicador();
    void mostraSalario();
    MotivoReajuste motivo() const;
    std::optional<PlanoCarreira> planoEscolhido() const;
    bool VerificaPlanoColaborador();
    qint64 RetornaPlano() const;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    platform::GlobalInstance<TfrmColaboradorReajuste2> m_global{frmColaboradorReajuste2, this};
    std::unique_ptr<Ui::TfrmColaboradorReajuste2> ui;

    qint64 vColaboradorID = 0;
    QString m_nome;
    platform::Money m_salario;     // the open period's
    QString m_tipo;                // "M" or "H"
    qint64 m_tituloID = 0;
    qint64 m_planoID = 0;
    platform::Money SalarioFinal;
    int Ordem = 0;
    platform::Money m_vSal;
    Percentual m_vPercent;
    bool vMudar = false;
    bool NovoPlano = false;
    IndicadorPlano m_indicador = IndicadorPlano::Cinza;
    QList<PlanoCarreira> m_planos; // of the title chosen in dblkCargo
};
