#include "jobs/carreira/ufraResultadoPesquisa.h"

#include "ui_ufraResultadoPesquisa.h"

#include "platform/ui/ActionButton.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

bool MostraConsultaPesquisaSalarial(bool ExibirPesquisaSalario, qint64 FamiliaIDPai)
{
    return ExibirPesquisaSalario && (FamiliaIDPai == 404 || FamiliaIDPai == 405 || FamiliaIDPai == 406);
}

bool MostraImpressaoPesquisaSalarial(bool ExibirPesquisaSalario, qint64 FamiliaIDPai)
{
    return FamiliaIDPai == 405 || (FamiliaIDPai == 406 && ExibirPesquisaSalario);
}

TfraResultadoPesquisa::TfraResultadoPesquisa(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TfraResultadoPesquisa>())
{
    ui->setupUi(this);
    lblAnoPesquisa = ui->lblAnoPesquisa;
    dbgPesquisa = ui->dbgPesquisa;
    lblSalarioHora = ui->lblSalarioHora;
    pnlNenhumResultado = ui->pnlNenhumResultado;
    actEsconder = ui->actEsconder;
    ui->spdEsconder->setToolButtonStyle(Qt::ToolButtonTextOnly);
    platform::ui::showAction(ui->spdEsconder, actEsconder);
    QFont negrito = ui->lblTituloPesquisa->font();
    negrito.setBold(true);
    ui->lblTituloPesquisa->setFont(negrito);

    dbgPesquisa->setColumnCount(4);
    dbgPesquisa->setHorizontalHeaderLabels({QStringLiteral("Ordem"), QStringLiteral("Título"),
                                            QStringLiteral("Salário Início (Mês)"), QStringLiteral("Salário Final (Mês)")});
    dbgPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPesquisa->verticalHeader()->hide();
    dbgPesquisa->setAlternatingRowColors(true);
    dbgPesquisa->setMinimumHeight(110);

    connect(actEsconder, &QAction::triggered, this, &QWidget::hide);
    connect(dbgPesquisa, &QTableWidget::currentCellChanged, this, [this] { atualizaHora(); });
    hide();
}

TfraResultadoPesquisa::~TfraResultadoPesquisa() = default;

void TfraResultadoPesquisa::Mostra(const hosted::ResultadoPesquisaSalarial& resultado)
{
    m_niveis = resultado.Niveis;
    lblAnoPesquisa->setText(QStringLiteral("(Pesquisa realizada em ") + resultado.Pesquisa + QStringLiteral(")"));
    const QSignalBlocker quieto(dbgPesquisa);
    dbgPesquisa->setRowCount(int(m_niveis.size()));
    for (int r = 0; r < m_niveis.size(); ++r) {
        const hosted::NivelPesquisaSalarial& n = m_niveis[r];
        const QStringList textos = {QString::number(n.Ordem), n.Titulo, n.SalarioInicio.format(), n.SalarioFim.format()};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setTextAlignment(c >= 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            dbgPesquisa->setItem(r, c, item);
        }
    }
    dbgPesquisa->resizeColumnsToContents();
    for (int c = 1; c < 4; ++c)
        dbgPesquisa->setColumnWidth(c, std::max(dbgPesquisa->columnWidth(c), 150));
    const bool vazio = m_niveis.isEmpty();
    dbgPesquisa->setVisible(!vazio);
    lblSalarioHora->setVisible(!vazio);
    pnlNenhumResultado->setVisible(vazio);
    if (!vazio)
        dbgPesquisa->setCurrentCell(0, 0);
    atualizaHora();
    show();
}

QString TfraResultadoPesquisa::LinhaHora() const
{
    return lblSalarioHora->text();
}

void TfraResultadoPesquisa::atualizaHora()
{
    const int r = dbgPesquisa->currentRow();
    if (r < 0 || r >= m_niveis.size()) {
        lblSalarioHora->clear();
        return;
    }
    const hosted::NivelPesquisaSalarial& n = m_niveis[r];
    lblSalarioHora->setText(QStringLiteral("  Salário Início (Hora): R$ ") + n.SalarioInicioH.format()
                            + QStringLiteral("    Salário Final (Hora): R$ ") + n.SalarioFimH.format()
                            + QStringLiteral("  "));
}
