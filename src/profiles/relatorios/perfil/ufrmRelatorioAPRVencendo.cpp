/*
 * Dialog and printed report for profile analyses by expiry window. The button handler maps the
 * marked option to a window, loads the groups with the server's date, and hands them to
 * rvpAPRVencimento, whose result goes to the preview. That builder flattens the groups into one
 * row list and lays out a band report that groups the rows again by index.
 */
#include "ufrmRelatorioAPRVencendo.h"

#include "ui_ufrmRelatorioAPRVencendo.h"

#include "core/udm.h"
#include "platform/report/BandReport.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QPushButton>
#include <QRadioButton>

TfrmRelatorioAPRVencendo* frmRelatorioAPRVencendo = nullptr;

using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::RowList;
using platform::report::TextStyle;
using platform::ui::Mensagem;

namespace {

// A band report that keeps the rows it prints.
struct RelatorioVencimentoAPR : BandReport {
    // body.source holds a plain pointer to these rows, so the report itself must keep them alive
    // until it has printed.
    std::shared_ptr<RowList> linhas;
};

} // namespace

TfrmRelatorioAPRVencendo::TfrmRelatorioAPRVencendo(QWidget* owner)
    : TDialogoRelatorio(owner), ui(std::make_unique<Ui::TfrmRelatorioAPRVencendo>())
{
    ui->setupUi(this);
    rgOpcoes = ui->rgOpcoes;
    rbVencidas = ui->rbVencidas;
    rbEsteMes = ui->rbEsteMes;
    rbEsteAno = ui->rbEsteAno;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;
    // Connected last, once the button members point at the widgets that setupUi created.
    ligaBotoes(btnGerarRelatorio, btnFechar, [this] { btnGerarRelatorioClick(); });
}

TfrmRelatorioAPRVencendo::~TfrmRelatorioAPRVencendo() = default;

void TfrmRelatorioAPRVencendo::btnGerarRelatorioClick()
{
    const auto escolha = opcaoMarcada<vencimentoapr::Janela>({{rbVencidas, vencimentoapr::Janela::Vencidas},
                                                              {rbEsteMes, vencimentoapr::Janela::EsteMes},
                                                              {rbEsteAno, vencimentoapr::Janela::EsteAno}});
    // No option marked: nothing is loaded and the dialog stays as it is.
    if (!escolha)
        return;
    const vencimentoapr::Janela janela = *escolha;
    if (!dm)
        return;
    QList<vencimentoapr::Grupo> grupos;
    QDate hoje;
    {
        platform::ui::CursorGuard ampulheta;
        // One reading of the server's date serves the query, the day counts and the title, so they
        // cannot disagree when midnight passes in between. The block ends the cursor guard before
        // a message or the preview opens.
        hoje = dm->DataHoraServidor().date();
        grupos = vencimentoapr::Carrega(dm->sqlConnMSSQL(), dm->EmpresaID, janela, hoje);
    }
    if (grupos.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Não há Análise do Perfil Real com vencimento no período selecionado."), this);
        return;
    }
    const auto relatorio = rvpAPRVencimento(grupos, vencimentoapr::TituloRelatorio(janela, hoje), m_logo);
    m_previa = platform::report::preview(*relatorio, this);
}

// Expects the groups and their persons already in print order, since nothing is sorted here. It
// needs neither the database nor the dialog's state, and the caller owns the report returned.
std::unique_ptr<platform::report::Report> TfrmRelatorioAPRVencendo::rvpAPRVencimento(const QList<vencimentoapr::Grupo>& Grupos,
                                                                                     const QString& Titulo, const QImage& Logo)
{
    auto r = std::make_unique<RelatorioVencimentoAPR>();
    r->title = Titulo;
    const double w = r->bodyWidth();
    const Font normal = arial(10);
    const Font negrito = normal.withBold();
    r->pageHeader = BandReport::logoHeader(Logo, Titulo, w);

    QList<QVariantList> dados;
    // The group's index is the grouping key, not its title, so two groups with equal titles would
    // stay apart. Rows are added group by group, which keeps each key's rows together. Values must
    // follow the order of the column names given to RowList below.
    for (int g = 0; g < Grupos.size(); ++g)
        for (const vencimentoapr::Pessoa& p : Grupos[g].Pessoas)
            dados << QVariantList{g, Grupos[g].NumMes, Grupos[g].Ano, Grupos[g].Titulo, p.Nome, p.Restam(), p.Venceu() ? 1 : 0,
                                  p.Status()};
    r->linhas = std::make_shared<RowList>(QStringList{QStringLiteral("Grupo"), QStringLiteral("NumMes"), QStringLiteral("Ano"),
                                                      QStringLiteral("Titulo"), QStringLiteral("Nome"), QStringLiteral("Restam"),
                                                      QStringLiteral("Sinal"), QStringLiteral("Status")},
                                          dados);
    r->body.source = r->linhas.get();

    // The status column takes the last 5.0 of the width; the name gets what is left of it.
    const double xStatus = w - 5.0;
    Band& cab = r->body.groupBy(QStringLiteral("Grupo")).header;
    cab.height = 1.3;
    cab.field({0, 0.1, w, 0.55}, QStringLiteral("Titulo"), TextStyle(negrito.withSize(11)));
    cab.text({0.3, 0.7, xStatus - 0.5, 0.5}, QStringLiteral("Nome"), TextStyle(negrito));
    cab.text({xStatus, 0.7, w - xStatus, 0.5}, QStringLiteral("Status"), TextStyle(negrito));
    cab.line({0, 1.22}, {w, 1.22}, 0.5);

    Band& det = r->body.detail;
    det.height = 0.5;
    det.field({0.3, 0, xStatus - 0.5, 0.45}, QStringLiteral("Nome"), TextStyle(normal));
    const QRectF status{xStatus, 0, w - xStatus, 0.45};
    // Restam is unsigned, so Sinal carries whether the date is past. Three status fields share one
    // rectangle, and these tests let exactly one print: FaltamDias -3 is red, 0 blue, 12 green.
    const auto sinal = [](const Context& c) { return c.value(QStringLiteral("Sinal")).toInt() == 1; };
    const auto hoje = [](const Context& c) { return c.value(QStringLiteral("Restam")).toInt() == 0; };
    det.field(status, QStringLiteral("Status"), TextStyle(normal.withColor(Qt::red)));
    det.onlyIf(sinal);
    det.field(status, QStringLiteral("Status"), TextStyle(normal.withColor(Qt::blue)));
    // Captured by value because the conditions run while printing, after this function and its
    // local lambdas are gone.
    det.onlyIf([=](const Context& c) { return !sinal(c) && hoje(c); });
    det.field(status, QStringLiteral("Status"), TextStyle(normal.withColor(QColor(0x00, 0x80, 0x00))));
    det.onlyIf([=](const Context& c) { return !sinal(c) && !hoje(c); });

    // An empty footer that only leaves space between one month and the next; front() is the group
    // created above.
    Band& rodapeGrupo = r->body.groups.front().footer;
    rodapeGrupo.height = 0.4;

    r->pageFooter = BandReport::standardFooter(w);
    return r;
}
