#pragma once
// "Configurar Plano de Saúde": a health-plan benefit's name, the range of lives its contract
// covers and its prices by plan, accommodation and age band, shown as the price table of the
// benefit rules (a row per band, a column per plan and accommodation). New prices are typed
// in TfrmPlanoSaudeInserir; a price is deleted by the key its cell holds (never by the price
// shown), and only while no employee uses it. Giving a benefit its first price makes it a
// health plan. Opened by the benefits register for one benefit, modal.
#include "personnel/beneficios/udmBeneficio.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmPlanoSaude;
class TfrmPlanoSaudeInserir;
}
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QComboBox;
namespace platform::ui {
class FieldBinder;
}

class TfrmPlanoSaude;
extern TfrmPlanoSaude* frmPlanoSaude;

class TfrmPlanoSaude : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmPlanoSaude> m_global{frmPlanoSaude, this};

public:
    TfrmPlanoSaude(QWidget* owner, int BeneficioID);
    ~TfrmPlanoSaude() override;

    int vBeneficioID = 0;
    platform::db::DataSet cdsB;   // the benefit
    platform::db::DataSet cdsPS;  // its price rows
    TabelaPlanoSaude cdsPSExibe;  // the price table shown

    QLineEdit* edtNome;
    QLineEdit* edtVidasInicio;
    QLineEdit* edtVidasFim;
    QTableView* dbgPlanoSaude;
    QLabel* pnCarregando;
    QAction* actNovoPlano;
    QAction* actExcluir;
    QPushButton* btnCancelar;
    QPushButton* btnSalvarSair;

    void actNovoPlanoExecute();
    void actExcluirExecute();
    void btnSalvarSairClick();
    void btnCancelarClick();
    // Reads the price rows again (here and in the benefit rules) and rebuilds the table.
    void AtualizaGrade();

protected:
    void done(int r) override;

private:
    void executa(const std::function<void()>& acao);
    void enviaPrecos();
    std::unique_ptr<Ui::TfrmPlanoSaude> ui;
    platform::ui::FieldBinder* m_bind = nullptr;
    std::unique_ptr<TdmBeneficio> m_modulo; // when no session module exists (a form opened alone)
};

// "Inserir novo Plano": one new price row of the open TfrmPlanoSaude (its cdsPS is in insert).
class TfrmPlanoSaudeInserir : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPlanoSaudeInserir(TfrmPlanoSaude& plano);
    ~TfrmPlanoSaudeInserir() override;

    bool Atualizar = false;       // a price row was saved: the table must be rebuilt
    QComboBox* cmbPlano;
    QComboBox* cmbAcomodacao;
    QLineEdit* edtIdadeInicio;
    QLineEdit* edtIdadeFim;
    QLineEdit* edtValor;
    QPushButton* btnCancelar;
    QPushButton* btnInserir;

    void btnInserirClick();
    void btnCancelarClick();

private:
    TfrmPlanoSaude& m_plano;
    std::unique_ptr<Ui::TfrmPlanoSaudeInserir> ui;
    platform::ui::FieldBinder* m_bind = nullptr;
};
