#pragma once
// "Relatório de Ocorrências": the options of the occurrence reports — the grouping
// (employee, type, date, indicators), the period or none, the ticked types and people
// (the people filtered by team and branch), the validation choice and the date order —
// and the commands that print the report or, for the indicators, write the spreadsheet.
//
// Opened by the ribbon's report "&Ocorrências".
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class TfrmRelatorioOcorrencias;
}
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
namespace platform::ui {
class Grid;
}

class TfrmRelatorioOcorrencias;
extern TfrmRelatorioOcorrencias* frmRelatorioOcorrencias;

class TfrmRelatorioOcorrencias : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioOcorrencias> m_global{frmRelatorioOcorrencias, this};

public:
    explicit TfrmRelatorioOcorrencias(QWidget* owner = nullptr);
    ~TfrmRelatorioOcorrencias() override;

    platform::db::DataSet cdsOcorrencias;   // types used by the company's occurrences, ticked in icalcSelecionado
    platform::db::DataSet cdsColaborador;   // hired people with occurrences (of the chosen team), ticked likewise

    int HeightTela = 0;
    int HeightGB = 0;
    int EquipeFiltrada = 0;

    QRadioButton* rbColaborador;
    QRadioButton* rbTipo;
    QRadioButton* rbData;
    QRadioButton* rbIndicadores;
    QCheckBox* cbData;
    QGroupBox* gbPeriodo;
    QDateEdit* dtpDe;
    QDateEdit* dtpAte;
    platform::ui::Grid* grdOcorrencias;
    platform::ui::Grid* grdColaboradores;
    QGroupBox* gbColaboradores;
    QGroupBox* rdgOrdem;
    QGroupBox* rdgExibir;
    QRadioButton* rbDecrescente;
    QRadioButton* rbExibirValidadas;
    QRadioButton* rbExibirNaoValidadas;
    QComboBox* cmbEquipe;
    QComboBox* cmbFIlial;
    QPushButton* btnGerar;
    QPushButton* btnExcel;
    QPushButton* btnFechar;

    virtual void FormShow();
    virtual void rdgAgrupamentoClick();
    virtual void cbDataClick();
    // The team reloads the people (ticks lost); the branch filters the loaded ones.
    virtual void FiltroColaboradoresChange();
    virtual void btnGerarClick();
    virtual void btnExcelClick();

    // 0 employee, 1 type, 2 date, 3 indicators.
    int IndexAgrupamento() const;
    // The keys of the ticked rows the list shows.
    static QList<qint64> Marcados(const platform::db::DataSet& DataSet, const QString& Chave);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CarregaColaboradores(int EquipeID);

    std::unique_ptr<Ui::TfrmRelatorioOcorrencias> ui;
    bool m_mostrado = false;
};
