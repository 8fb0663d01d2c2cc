/*
 * Builds the three progress widgets of a development package, a steps bar, a timeline bar and a
 * chart of steps per meeting, and fills them from a dataset of meetings. The two free functions at
 * the end read the rows and hand plain values to the widgets, which query nothing themselves.
 * PassosAcumulados supplies both the bar's total and the chart's points, so the two agree for the
 * same rows, while CalculaLinhaTempo decides what the timeline says. Nothing here follows later
 * changes in the dataset, so the caller runs these functions again after the meetings change.
 */
#include "profiles/desenvolvimento/uProgressoDesenvolvimento.h"

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The fixed range 0 to 100 lets callers pass percentages directly. The bar's own text is off, so
// the exact figure is given by the tooltip.
QProgressBar* novaBarra(QWidget* pai, const QString& nome)
{
    auto* barra = new QProgressBar(pai);
    barra->setObjectName(nome);
    barra->setRange(0, 100);
    barra->setValue(0);
    barra->setTextVisible(false);
    barra->setMinimumHeight(18);
    return barra;
}

// Pass only a horizontal flag in alinhamento, because vertical centring is always added to it.
QLabel* novoRotulo(QWidget* pai, const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setAlignment(alinhamento | Qt::AlignVCenter);
    return rotulo;
}

} // namespace

// --- steps --------------------------------------------------------------------------------

TfraProgressoPassos::TfraProgressoPassos(QWidget* parent) : QWidget(parent)
{
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setVerticalSpacing(1);
    grade->addWidget(novoRotulo(this, QStringLiteral("Passos:")), 0, 0, 1, 3);
    pbPassos = novaBarra(this, QStringLiteral("pbPassos"));
    grade->addWidget(pbPassos, 1, 0, 1, 3);
    grade->addWidget(novoRotulo(this, QStringLiteral("0%")), 2, 0);
    grade->addWidget(novoRotulo(this, QStringLiteral("50%"), Qt::AlignHCenter), 2, 1);
    grade->addWidget(novoRotulo(this, QStringLiteral("100%"), Qt::AlignRight), 2, 2);
}

void TfraProgressoPassos::MostraPassos(int Total)
{
    // QProgressBar ignores a value outside its range and would keep the previous one, hence the
    // clamp. The tooltip keeps the real total: 120 fills the bar to 100 and reads "120 %".
    pbPassos->setValue(std::clamp(Total, 0, 100));
    pbPassos->setToolTip(QString::number(Total) + QStringLiteral(" %"));
}

void TfraProgressoPassos::Limpa()
{
    pbPassos->setValue(0);
    pbPassos->setToolTip({});
}

// --- timeline -----------------------------------------------------------------------------

TfraLinhaTempo::TfraLinhaTempo(QWidget* parent) : QWidget(parent)
{
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setVerticalSpacing(1);
    grade->addWidget(novoRotulo(this, QStringLiteral("Linha do Tempo:")), 0, 0, 1, 2);
    pbLinhaTempo = novaBarra(this, QStringLiteral("pbLinhaTempo"));
    grade->addWidget(pbLinhaTempo, 1, 0, 1, 2);
    grade->addWidget(novoRotulo(this, QStringLiteral("Data Início")), 2, 0);
    grade->addWidget(novoRotulo(this, QStringLiteral("Data Meta"), Qt::AlignRight), 2, 1);
    lblEstado = novoRotulo(this, QString(), Qt::AlignHCenter);
    lblEstado->setObjectName(QStringLiteral("lblEstadoLinhaTempo"));
    lblEstado->setStyleSheet(QStringLiteral("color: #d00000; font-weight: bold;"));
    // Hidden explicitly so that showing the parent does not reveal an empty label; Mostra decides
    // its visibility from then on.
    lblEstado->hide();
    grade->addWidget(lblEstado, 3, 0, 1, 2);
}

void TfraLinhaTempo::Mostra(const EstadoLinhaTempo& Estado)
{
    pbLinhaTempo->setValue(std::clamp(Estado.Posicao, 0, 100));
    pbLinhaTempo->setToolTip(Estado.Dica);
    lblEstado->setText(Estado.Rotulo);
    lblEstado->setVisible(!Estado.Rotulo.isEmpty());
}

void TfraLinhaTempo::Limpa()
{
    // A default state has position 0 and empty texts, so the bar empties, the hint goes and the
    // state label hides.
    Mostra({});
}

// --- chart --------------------------------------------------------------------------------

TfraGraficoEncontros::TfraGraficoEncontros(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_spec.title = QStringLiteral("Gráfico Encontros x Passos");
    m_spec.legend = false;
    m_spec.axisXTitle = QStringLiteral("Encontros");
    m_spec.axisYTitle = QStringLiteral("Passos");
    m_spec.axisYRange = std::make_pair(0.0, 100.0);
    m_visao = platform::chart::createChartView(m_spec, this);
    m_visao->setObjectName(QStringLiteral("chtEncontros"));
    m_visao->setMinimumHeight(240);
    layout->addWidget(m_visao);
}

// Numeros and Passos are parallel lists, one entry per meeting. Passos holds each meeting's own
// steps, since the running sum is made here: 10, 20, 5 is drawn as 10, 30, 35. Titles and axis
// range stay in m_spec between calls.
void TfraGraficoEncontros::MostraEncontros(const QList<int>& Numeros, const QList<int>& Passos)
{
    m_spec.categories.clear();
    for (int n : Numeros)
        m_spec.categories.append(QString::number(n));
    QList<double> pontos;
    for (int p : PassosAcumulados(Passos))
        pontos.append(p);
    platform::chart::Series linha(platform::chart::SeriesKind::Line, QStringLiteral("Passos"), pontos);
    linha.pointMarks = true;
    linha.valueLabels = true;
    m_spec.series = {linha};
    // setChart gives the view the new chart and releases the old one to the caller, so the old
    // pointer is taken first and deleted only after the swap.
    QChart* anterior = m_visao->chart();
    m_visao->setChart(platform::chart::buildChart(m_spec));
    delete anterior;
}

// --- from the meetings -------------------------------------------------------------------

void MostraPassosEncontros(const platform::db::DataSet& Encontros, TfraProgressoPassos* Passos, TfraGraficoEncontros* Grafico)
{
    QList<int> numeros, passos;
    // A closed dataset leaves both lists empty, which shows a total of 0 and a chart without
    // points.
    if (Encontros.isOpen()) {
        const int num = Encontros.fieldIndex(QStringLiteral("EncontroNum"));
        const int p = Encontros.fieldIndex(QStringLiteral("Passos"));
        for (int r = 0; r < Encontros.recordCount(); ++r) {
            numeros.append(Encontros.value(r, num).toInt());
            passos.append(Encontros.value(r, p).toInt());
        }
    }
    const QList<int> acumulados = PassosAcumulados(passos);
    // The last running sum is the total; last() must not be called on an empty list.
    Passos->MostraPassos(acumulados.isEmpty() ? 0 : acumulados.last());
    // Passes the raw steps, because MostraEncontros accumulates them itself and would otherwise
    // sum twice.
    Grafico->MostraEncontros(numeros, passos);
}

void MostraLinhaTempoEncontros(const platform::db::DataSet& Encontros, bool Finalizado, const QDateTime& Agora,
                               const QDate& DataMeta, TfraLinhaTempo* LinhaTempo)
{
    const bool temEncontros = Encontros.isOpen() && !Encontros.isEmpty();
    // Row 0 is taken as the first meeting, so the rows must come in meeting order. Without
    // meetings the date stays invalid and temEncontros tells the calculation so.
    const QDate primeiro =
        temEncontros ? platform::db::Database::toDate(Encontros.value(0, Encontros.fieldIndex(QStringLiteral("Data")))) : QDate();
    LinhaTempo->Mostra(CalculaLinhaTempo(Finalizado, temEncontros, Agora, DataMeta, primeiro));
}
