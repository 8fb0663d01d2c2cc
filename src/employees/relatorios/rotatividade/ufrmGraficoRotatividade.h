#pragma once
// "Gráficos de rotatividade": admissions, dismissals and dismissal costs of the company
// month by month from "De" to "Até" (line or bar charts), with averages over the months
// and totals; each chart prints as a landscape page, or all three in one printout.
//
// Opened by the ribbon's "Gráficos de Rotatividade" (actRelatorioGraficoRotatividade).
#include "Rotatividade.h"
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmGraficoRotatividade;
}
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QChartView;

class TfrmGraficoRotatividade;
extern TfrmGraficoRotatividade* frmGraficoRotatividade;

class TfrmGraficoRotatividade : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmGraficoRotatividade> m_global{frmGraficoRotatividade, this};

public:
    explicit TfrmGraficoRotatividade(QWidget* owner = nullptr);
    ~TfrmGraficoRotatividade() override;

    QDateEdit* dtpDe;
    QDateEdit* dtpAte;
    QPushButton* btnCalcular;
    QRadioButton* rbLinha;
    QRadioButton* rbBarra;
    QTabWidget* pgc;
    QLabel* lblMediaA;
    QLabel* lblTotalA;
    QLabel* lblMediaD;
    QLabel* lblTotalD;
    QLabel* lblMediaC;
    QLabel* lblTotalC;
    QPushButton* btnImprimirA;
    QPushButton* btnImprimirD;
    QPushButton* btnImprimirC;
    QPushButton* btnImprimirT;
    QPushButton* btnFechar;

    // The months last calculated.
    const rotatividade::Meses& meses() const { return m_meses; }

    virtual void Calcular();
    virtual void Imprime(const QList<rotatividade::Grafico>& graficos);

    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    std::unique_ptr<Ui::TfrmGraficoRotatividade> ui;
    rotatividade::Meses m_meses;
    bool m_ajustando = false;
    QPointer<platform::report::PreviewWindow> m_previa;
};
