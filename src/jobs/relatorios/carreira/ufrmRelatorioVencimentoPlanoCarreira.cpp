/*
 * Reads the company's plan changes and the people concerned once, when the dialog is built, and
 * filters that copy by the two dates at each print. The date editors push each other so that the
 * start never passes the end. Relatorio draws the filtered lines from its arguments alone, without
 * touching the form. A change made in the database while the dialog is open shows only after it is
 * opened again.
 */
#include "ufrmRelatorioVencimentoPlanoCarreira.h"

#include "ui_ufrmRelatorioVencimentoPlanoCarreira.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "uSelecaoRelatorio.h"
#include "platform/Error.h"
#include "platform/report/Canvas.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Mensagem.h"

#include <QDateEdit>
#include <QPushButton>

using platform::report::Canvas;
using platform::report::DrawnReport;
using platform::report::Font;
using platform::ui::Icone;
using platform::ui::Mensagem;

TfrmRelatorioVencimentoPlanoCarreira::TfrmRelatorioVencimentoPlanoCarreira(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmRelatorioVencimentoPlanoCarreira>())
{
    ui->setupUi(this);
    dtpDe = ui->dtpDe;
    dtpAte = ui->dtpAte;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;
    const QDate hoje = platform::sys::Clock::today();
    dtpDe->setDate(hoje);
    // addMonths stops at the last day of a shorter month: 31 January gives 28 or 29 February.
    dtpAte->setDate(hoje.addMonths(1));
    // A start moved past the end drags the end along: with 10/03 to 20/03, a start of 25/03 gives
    // 25/03 to 25/03. The other handler then sees equal dates and does nothing, so the two cannot
    // call each other in a loop.
    connect(dtpDe, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (d > dtpAte->date())
            dtpAte->setDate(d);
    });
    connect(dtpAte, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (d < dtpDe->date())
            dtpDe->setDate(d);
    });
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { ExecutaComAviso(this, [this] { btnGerarRelatorioClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // A failed read is reported but leaves the dialog open. If only the people fail to load,
    // m_pessoas stays empty and the print button answers that nothing was found.
    try {
        if (dm) {
            auto& db = dm->sqlConnMSSQL();
            m_linhas = hosted::vw_VencimentoPlanoCarreira(db, dm->EmpresaID);
            // Needs m_linhas already filled, as the people are looked up from those changes.
            m_pessoas = carreira::PessoasDoVencimento(db, dm->EmpresaID, m_linhas);
        }
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

TfrmRelatorioVencimentoPlanoCarreira::~TfrmRelatorioVencimentoPlanoCarreira() = default;

void TfrmRelatorioVencimentoPlanoCarreira::btnGerarRelatorioClick()
{
    const auto nada = [this] {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Nenhum registro encontrado."), Icone::Informacao, this);
    };
    if (m_pessoas.isEmpty())
        return nada();
    const QList<carreira::LinhaVencimento> linhas =
        carreira::VencimentosNoPeriodo(m_linhas, m_pessoas, dtpDe->date(), dtpAte->date(), platform::sys::Clock::local());
    if (linhas.isEmpty())
        return nada();
    // Without a logo it prints without the picture (the preview says so).
    const QImage logo = CarregaLogotipoEmpresa(this);
    // The report is a temporary that ends with this statement; only the preview window is kept,
    // through a QPointer that turns null when the window is destroyed.
    m_previa = platform::report::preview(*Relatorio(linhas, logo), this);
}

std::unique_ptr<platform::report::Report> TfrmRelatorioVencimentoPlanoCarreira::Relatorio(const QList<carreira::LinhaVencimento>& Linhas,
                                                                                         const QImage& Logo)
{
    // Lines and logo are captured by value because the drawing function may run after this method
    // has returned, when references to the arguments could dangle.
    auto r = std::make_unique<DrawnReport>(platform::report::Orientation::Portrait, [Linhas, Logo](Canvas& c) {
        platform::report::useStandardHeaderFooter(c, Logo);
        c.onHeader = [Logo](Canvas& c) {
            ImprimeCabecalhoRelatorio(c, Logo);
            c.newLine(2);
            c.setFont(QStringLiteral("Segoe UI"), 18, true);
            c.printCentered(QStringLiteral("Vencimento Plano de Carreira"));
            c.newLine(3);
        };
        c.onFooter = [](Canvas& c) { ImprimeRodapeRelatorio(c); };
        const double esquerda = 1.0;
        const double direita = c.pageWidth() - 1.0;
        const Font rotulo(QStringLiteral("Segoe UI Light"), 12, true);
        const Font valor(QStringLiteral("Segoe UI Light"), 12);
        const Font cabecalho(QStringLiteral("Segoe UI Light"), 10, true);
        const Font linha(QStringLiteral("Segoe UI Light"), 10);
        // Old level, current level, due date, status.
        const double xs[] = {esquerda, 6.2, 11.4, 15.2, direita};
        c.begin();
        for (const carreira::LinhaVencimento& l : Linhas) {
            // Set before linesLeft is asked, so the answer does not depend on the smaller font the
            // previous person's block left behind.
            c.setFont(valor);
            if (c.linesLeft() <= 9)
                c.newPage();
            // Draws at the current line without moving down, so several cells can share a line and
            // newLine alone advances. It also leaves its font and colour on the canvas.
            const auto celula = [&c](const Font& f, double x, double w, const QString& t, QColor cor = Qt::black) {
                c.setFont(f.withColor(cor));
                c.textBox({x, c.y(), w, c.lineHeight()}, t);
            };
            celula(rotulo, esquerda, 1.6, QStringLiteral("Nome:"));
            celula(valor, esquerda + 1.7, direita - esquerda - 1.7, l.Pessoa.Nome);
            c.newLine();
            celula(rotulo, esquerda, 1.6, QStringLiteral("Cargo:"));
            celula(valor, esquerda + 1.7, direita - esquerda - 1.7, l.Pessoa.Cargo);
            c.newLine(2);
            const QString titulos[] = {QStringLiteral("Plano de Carreira Antigo"), QStringLiteral("Plano de Carreira Atual"),
                                       QStringLiteral("Data de Expiração"), QStringLiteral("Status")};
            // Column i runs from xs[i] to xs[i + 1] less a gap of 0.2, so the first is 6.2 - 1.0 -
            // 0.2 = 5.0 wide. The fifth edge, direita, only closes the last column.
            for (int i = 0; i < 4; ++i)
                celula(cabecalho, xs[i], xs[i + 1] - xs[i] - 0.2, titulos[i]);
            c.newLine();
            celula(linha, xs[0], xs[1] - xs[0] - 0.2, l.Mudanca.PlanoDe);
            celula(linha, xs[1], xs[2] - xs[1] - 0.2, l.Mudanca.PlanoPara);
            celula(linha, xs[2], xs[3] - xs[2] - 0.2, l.Mudanca.Data.toString(QStringLiteral("dd/MM/yyyy")));
            if (l.Expirado)
                celula(linha, xs[3], xs[4] - xs[3], QStringLiteral("Expirado"), Qt::red);
            else
                celula(linha, xs[3], xs[4] - xs[3], QStringLiteral("OK"), QColor(0x00, 0x80, 0x00));
            // Drops the red or green of the status cell before the line advance and the rules.
            c.setFont(linha);
            c.newLine();
            c.rule(2, esquerda, direita, c.y() + 0.1);
            c.rule(2, esquerda, direita, c.y() + 0.2);
            c.newLine(2);
        }
    });
    r->title = QStringLiteral("Vencimento Plano de Carreira");
    return r;
}
