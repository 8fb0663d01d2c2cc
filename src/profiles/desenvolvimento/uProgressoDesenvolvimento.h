#pragma once
// The progress of a development package as the package form and the goals view show it:
// the step bar "Passos:" (0 to 100, marked 0%, 50%, 100%), the timeline bar "Linha do
// Tempo:" (from "Data Início" to "Data Meta") with its red state label, and the chart
// "Gráfico Encontros x Passos" (the cumulative steps per meeting). Each is a widget of its
// own, placed in a form's Designer file as a promoted QWidget.
#include "platform/chart/Chart.h"
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"

#include <QWidget>

namespace platform::db {
class DataSet;
}
class QChartView;
class QLabel;
class QProgressBar;

class TfraProgressoPassos : public QWidget {
    Q_OBJECT
public:
    explicit TfraProgressoPassos(QWidget* parent = nullptr);

    // T steps: the bar at T (within 0..100), hint T followed by " %".
    void MostraPassos(int Total);
    // Empty bar without hint (a new package).
    void Limpa();
    QProgressBar* barra() const { return pbPassos; }

private:
    QProgressBar* pbPassos;
};

class TfraLinhaTempo : public QWidget {
    Q_OBJECT
public:
    explicit TfraLinhaTempo(QWidget* parent = nullptr);

    void Mostra(const EstadoLinhaTempo& Estado);
    // Empty bar, no hint, state label hidden.
    void Limpa();
    QProgressBar* barra() const { return pbLinhaTempo; }
    QLabel* rotulo() const { return lblEstado; }

private:
    QProgressBar* pbLinhaTempo;
    QLabel* lblEstado;
};

class TfraGraficoEncontros : public QWidget {
    Q_OBJECT
public:
    explicit TfraGraficoEncontros(QWidget* parent = nullptr);

    // One point per meeting, in the order given: X its number, Y the steps up to it.
    void MostraEncontros(const QList<int>& Numeros, const QList<int>& Passos);
    void Limpa() { MostraEncontros({}, {}); }
    const platform::chart::ChartSpec& grafico() const { return m_spec; }
    QChartView* visao() const { return m_visao; }

private:
    platform::chart::ChartSpec m_spec;
    QChartView* m_visao = nullptr;
};

// A package's step bar and chart from its meetings (EncontroNum and Passos, in number order).
void MostraPassosEncontros(const platform::db::DataSet& Encontros, TfraProgressoPassos* Passos,
                           TfraGraficoEncontros* Grafico);
// A package's timeline from its meetings (the first one's Data) and its target date.
void MostraLinhaTempoEncontros(const platform::db::DataSet& Encontros, bool Finalizado, const QDateTime& Agora,
                               const QDate& DataMeta, TfraLinhaTempo* LinhaTempo);
