/*
 * Shows the company's turnover by month as three charts with averages and totals, and prints them.
 * The dates and the line or bar choice feed Calcular, which loads the months into m_meses and
 * rebuilds labels and pictures from them. Imprime draws its pages from that same m_meses without
 * going back to the database, so a date edited since the last Calcular does not reach the
 * printout. The constructor runs Calcular once, after the handlers are connected.
 */
#include "ufrmGraficoRotatividade.h"

#include "ui_ufrmGraficoRotatividade.h"

#include "core/udm.h"
#include "platform/Error.h"
#include "platform/chart/Chart.h"
#include "platform/report/Report.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QChartView>
#include <QLabel>

TfrmGraficoRotatividade* frmGraficoRotatividade = nullptr;

using platform::ui::Mensagem;
using rotatividade::Grafico;

TfrmGraficoRotatividade::TfrmGraficoRotatividade(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmGraficoRotatividade>())
{
    ui->setupUi(this);
    dtpDe = ui->dtpDe;
    dtpAte = ui->dtpAte;
    btnCalcular = ui->btnCalcular;
    rbLinha = ui->rbLinha;
    rbBarra = ui->rbBarra;
    pgc = ui->pgc;
    lblMediaA = ui->lblMediaA;
    lblTotalA = ui->lblTotalA;
    lblMediaD = ui->lblMediaD;
    lblTotalD = ui->lblTotalD;
    lblMediaC = ui->lblMediaC;
    lblTotalC = ui->lblTotalC;
    btnImprimirA = ui->btnImprimirA;
    btnImprimirD = ui->btnImprimirD;
    btnImprimirC = ui->btnImprimirC;
    btnImprimirT = ui->btnImprimirT;
    btnFechar = ui->btnFechar;

    const QDate hoje = platform::sys::Clock::today();
    dtpAte->setDate(hoje);
    dtpDe->setDate(hoje.addMonths(-12));
    // At least a month between the two dates.
    connect(dtpAte, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // With De at 01/03/2024, setting Até to 15/03/2024 falls short of 01/04/2024, so De moves
        // to 15/02/2024. m_ajustando keeps De's own handler from reacting to that move.
        if (!m_ajustando && d < dtpDe->date().addMonths(1)) {
            m_ajustando = true;
            dtpDe->setDate(d.addMonths(-1));
            m_ajustando = false;
        }
    });
    connect(dtpDe, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!m_ajustando && d > dtpAte->date().addMonths(-1)) {
            m_ajustando = true;
            dtpAte->setDate(d.addMonths(1));
            m_ajustando = false;
        }
    });
    connect(btnCalcular, &QPushButton::clicked, this, [this] { Calcular(); });
    // toggled fires when rbLinha goes on and when it goes off, so this one connection serves both
    // styles. Calcular also reads the dates again, so a change of style picks up a period edited
    // meanwhile.
    connect(rbLinha, &QRadioButton::toggled, this, [this] { Calcular(); });
    connect(btnImprimirA, &QPushButton::clicked, this, [this] { Imprime({Grafico::Admitidos}); });
    connect(btnImprimirD, &QPushButton::clicked, this, [this] { Imprime({Grafico::Demitidos}); });
    connect(btnImprimirC, &QPushButton::clicked, this, [this] { Imprime({Grafico::Custos}); });
    connect(btnImprimirT, &QPushButton::clicked, this, [this] { Imprime({Grafico::Admitidos, Grafico::Demitidos, Grafico::Custos}); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    Calcular();
}

TfrmGraficoRotatividade::~TfrmGraficoRotatividade()
{
    // The child widgets are torn down here, while ui and m_meses still exist; QWidget's own
    // destructor runs only after those members are gone.
    platform::ui::deleteChildrenExcept(this, {});
}

void TfrmGraficoRotatividade::Calcular()
{
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        platform::ui::CursorGuard ampulheta;
        m_meses = rotatividade::CarregaMeses(dm->sqlConnMSSQL(), dm->EmpresaID, dtpDe->date(), dtpAte->date());
    } catch (const std::exception& e) {
        // After a failed load the method goes on with no months, so the labels and charts are
        // redrawn without the previous period's figures.
        m_meses = {};
        Mensagem::aviso(e, this);
    }
    const int n = m_meses.Quantidade();
    lblMediaA->setText(QStringLiteral("Media de Admissão: ") + rotatividade::Media(m_meses.TotalAdmitidos(), n));
    lblTotalA->setText(QStringLiteral("Total de Admissões: ") + QString::number(m_meses.TotalAdmitidos()));
    lblMediaD->setText(QStringLiteral("Media de Demissão: ") + rotatividade::Media(m_meses.TotalDemitidos(), n));
    lblTotalD->setText(QStringLiteral("Total de Demissões: ") + QString::number(m_meses.TotalDemitidos()));
    // Both end months count: 15/03/2023 to 15/03/2024 is 13 months, so a total of 1300,00 averages
    // 100,00. Without months there is nothing to divide by, and 0,00 is shown.
    lblMediaC->setText(QStringLiteral("Média de custos em demissões: R$ ")
                       + (n > 0 ? m_meses.TotalCustos().scaled(1, n).format() : QStringLiteral("0,00")));
    lblTotalC->setText(QStringLiteral("Total de Custo: R$ ") + m_meses.TotalCustos().format());
    // The pictures of the three charts.
    const std::pair<QWidget*, Grafico> paineis[] = {
        {ui->pnGraficoA, Grafico::Admitidos}, {ui->pnGraficoD, Grafico::Demitidos}, {ui->pnGraficoC, Grafico::Custos}};
    for (const auto& [painel, g] : paineis) {
        // The old picture must go first, or each Calcular would add one more label to the panel.
        // findChildren returns a separate list, so deleting inside the loop does not disturb it.
        for (QWidget* w : painel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            delete w;
        auto* rotulo = new QLabel(painel);
        rotulo->setObjectName(QStringLiteral("imgGrafico"));
        rotulo->setAlignment(Qt::AlignCenter);
        rotulo->setScaledContents(true);
        rotulo->setPixmap(QPixmap::fromImage(rotatividade::Imagem(m_meses, g, rbBarra->isChecked(), QSize(1200, 600))));
        painel->layout()->addWidget(rotulo);
    }
}

void TfrmGraficoRotatividade::Imprime(const QList<Grafico>& graficos)
{
    try {
        std::unique_ptr<platform::report::Report> r;
        {
            platform::ui::CursorGuard ampulheta;
            r = rotatividade::Paginas(m_meses, graficos, rbBarra->isChecked());
        }
        m_previa = platform::report::preview(*r, parentWidget() ? parentWidget() : this);
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
