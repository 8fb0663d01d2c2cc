#pragma once
// "Admissão / Rescisão": one employment period of a person (admission, salary, payment,
// vouchers, vacation-count start, trial periods, job title and career-plan step) and, when
// the person leaves, the termination date, its type (TfrmTipoDemissao) and its cost from
// the termination payslip.
//
// Opened by the employee record (a new period, or its latest period) as
//   AbreAdmissaoRescisao(dono, AdmissaoRescisaoID /* 0: new */, ColaboradorID);
// or by hand: create, set AdmissaoRescisaoID and ColaboradorID, show modally. The dialog
// frees itself when it closes; frmAdmissaoRescisao holds it while it is open.
//
// Nothing reaches the database before "Salvar": the save asks every question and makes
// every check first, then writes in one transaction (admissao::GravaAdmissaoRescisao), and
// only then generates the company's vacation periods. The salary advance ("Recebe Vale
// Adiantamento?") is the person's SalarioVale on the open employee record, handed to it
// through IColaboradores after the save.
#include "employees/admissao/uAdmissaoRescisao.h"
#include "platform/GlobalInstance.h"
#include "platform/Money.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TfrmAdmissaoRescisao;
}
namespace platform::ui {
class FieldBinder;
}

class TfrmAdmissaoRescisao;
extern TfrmAdmissaoRescisao* frmAdmissaoRescisao;

class TfrmAdmissaoRescisao : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmAdmissaoRescisao> m_global{frmAdmissaoRescisao, this};

public:
    explicit TfrmAdmissaoRescisao(QWidget* owner = nullptr);
    ~TfrmAdmissaoRescisao() override;

    // Set by the opener before showing.
    qint64 AdmissaoRescisaoID = 0; // the period to edit; 0 (or less) for a new period
    int ColaboradorID = 0;         // the person
    // The vacation-count start found on opening; 01/01/1000 when the period had none.
    QDate DtInicioFerias;
    static QDate SemInicioFerias() { return QDate(1000, 1, 1); }

    platform::db::DataSet cdsAdmissaoRescisao; // the period row, edited here, written by the save
    platform::db::DataSet cdsExp;              // its trial periods, by DataInicio
    platform::db::DataSet cdsPadrao;           // the person: TituloID, TituloPlanoCarreiraID
    platform::db::DataSet cdsTitulo;           // the company's visible job titles
    platform::db::DataSet cdsTPC;              // steps of the company's titles, Ordem descending

    // The save went through (the opener re-reads its lists).
    bool Gravou() const { return m_gravou; }

    // --- handlers -----------------------------------------------------------------
    void FormShow();
    void actSalvarExecute();
    void actCancelarExecute();
    void act3030Execute() { AdicionaPeriodosExperiencia(30); }
    void act4040Execute() { AdicionaPeriodosExperiencia(45); }
    void actFolhaPagamentoExecute();
    void DataAdmissaoChange();
    void DataInicioFeriasChange();
    void cdsTituloAfterScroll();
    void cdsTPCAfterScroll();
    void ckPlanClick();
    void ckbValeClick();
    void ckbVTClick();
    void ckbPorForaClick();
    void dbrgTipoClick();
    void edtSalarioChange();
    void edtSalarioExit();
    void edtDataRescisaoExit();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void AdicionaPeriodosExperiencia(int Dias);
    void AtualizaCustoRescisao();
    void declaraConjuntos();
    void ligaControles();
    void cdsAdmissaoRescisaoBeforePost();
    void cdsExpBeforePost();
    QString tipoSalario() const;
    void mostraSalario();
    void mostraCusto();
    void atualizaVale();
    void atualizaRotulosPlano();
    void atualizaDicaSalario();
    void preencheCargos();
    void preenchePlanos();
    int tituloSelecionado() const;
    int planoSelecionado() const;
    bool tituloTemPlanos() const;
    const platform::db::DataSet* planoAtual();
    QDate dataDoPeriodo(const char* campo) const;
    // The salary as a monthly amount (an hourly value × 220), for the career-plan limits.
    std::optional<platform::Money> salarioMensal() const;
    // Reads the typed amounts; false (after the message) when one is not a number.
    bool leValores();
    // Asks and checks everything; fills the write; false when the save stops.
    bool preparaGravacao(admissao::Gravacao& g, bool& demissao);
    void fecha();

    std::unique_ptr<Ui::TfrmAdmissaoRescisao> ui;
    platform::ui::FieldBinder* m_periodo = nullptr;
    platform::ui::FieldBinder* m_experiencia = nullptr;
    std::optional<platform::Money> m_salario;
    std::optional<platform::Money> m_valorPorFora;
    platform::Money m_valorDemissao;
    bool m_salarioEditavel = true;
    bool m_mostrado = false;
    bool m_gravou = false;
    bool m_fechando = false;
    bool m_preenchendo = false;
    QDate m_ultimaAdmissao;
};

// Opens the dialog modally for a period of the person (0: a new period) and answers whether
// it was saved. Errors are shown in an "Aviso" box.
bool AbreAdmissaoRescisao(QWidget* Dono, qint64 AdmissaoRescisaoID, int ColaboradorID);
