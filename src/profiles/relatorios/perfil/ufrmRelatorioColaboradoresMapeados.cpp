/*
 * Dialog and printed report listing a company's employed people with a mark for those who have a
 * profile analysis. The button handler turns the marked option into a query through
 * mapeados::Carrega and passes the list to rvpColMapeadoCli, which lays out four columns and a
 * totals block. The totals arrive ready in the list, with -1 meaning not to print, so the layout
 * never counts rows itself.
 */
#include "ufrmRelatorioColaboradoresMapeados.h"

#include "ui_ufrmRelatorioColaboradoresMapeados.h"

#include "core/udm.h"
#include "platform/report/BandReport.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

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

struct RelatorioMapeados : BandReport {
    // Keeps the rows alive as long as the report, because body.source refers to them by plain
    // pointer.
    std::shared_ptr<RowList> linhas;
};

// The two marks of the "Mapeado" column: a green tick and a red cross.
QImage marca(bool mapeado)
{
    // Drawn at 64 by 64 pixels on a transparent ground and scaled down into the small cell when
    // printed, so the strokes are thick here. The round caps join the tick's two lines into one
    // shape.
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(mapeado ? QColor(0x2e, 0x8b, 0x57) : QColor(0xc0, 0x39, 0x2b), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (mapeado) {
        p.drawLine(QPointF(12, 34), QPointF(27, 50));
        p.drawLine(QPointF(27, 50), QPointF(53, 14));
    } else {
        p.drawLine(QPointF(14, 14), QPointF(50, 50));
        p.drawLine(QPointF(50, 14), QPointF(14, 50));
    }
    return img;
}

} // namespace

TfrmRelatorioColaboradoresMapeados::TfrmRelatorioColaboradoresMapeados(QWidget* AOwner, bool Admin)
    : TDialogoRelatorio(AOwner), vAdmin(Admin), ui(std::make_unique<Ui::TfrmRelatorioColaboradoresMapeados>())
{
    ui->setupUi(this);
    rgOpcoes = ui->rgOpcoes;
    rbMapeados = ui->rbMapeados;
    rbNaoMapeados = ui->rbNaoMapeados;
    rbAmbos = ui->rbAmbos;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;
    // No caller asks for another company: the form always works on the session's.
    if (dm)
        vEmpresaID = dm->EmpresaID;
    // Wired after the button members are set from the form; before that they do not point at any
    // widget.
    ligaBotoes(btnGerarRelatorio, btnFechar, [this] { btnGerarRelatorioClick(); });
}

TfrmRelatorioColaboradoresMapeados::~TfrmRelatorioColaboradoresMapeados() = default;

void TfrmRelatorioColaboradoresMapeados::btnGerarRelatorioClick()
{
    const auto escolha = opcaoMarcada<mapeados::Opcao>({{rbMapeados, mapeados::Opcao::Mapeados},
                                                        {rbNaoMapeados, mapeados::Opcao::NaoMapeados},
                                                        {rbAmbos, mapeados::Opcao::Ambos}});
    // Without a marked option there is nothing to load, and the dialog stays open.
    if (!escolha)
        return;
    const mapeados::Opcao opcao = *escolha;
    if (!dm)
        return;
    mapeados::Lista lista;
    {
        // The guard lives only for the query: the block closes before the empty-list message or
        // the preview appears.
        platform::ui::CursorGuard ampulheta;
        lista = mapeados::Carrega(dm->sqlConnMSSQL(), vEmpresaID, opcao);
    }
    // An empty list is told to the user instead of printing a report with a heading and a zero
    // total.
    if (lista.Pessoas.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Não foi encontrado nenhum colaborador na opção selecionada."), this);
        return;
    }
    const auto relatorio = rvpColMapeadoCli(lista, mapeados::Titulo(opcao), m_logo);
    m_previa = platform::report::preview(*relatorio, this);
}

// Lays out the list in the order received and decides from the two totals which of them to print.
// It uses no dialog state, and the caller owns the report returned.
std::unique_ptr<platform::report::Report> TfrmRelatorioColaboradoresMapeados::rvpColMapeadoCli(const mapeados::Lista& Lista,
                                                                                               const QString& Titulo,
                                                                                               const QImage& Logo)
{
    auto r = std::make_unique<RelatorioMapeados>();
    r->title = Titulo;
    const double w = r->bodyWidth();
    const Font normal = arial(9);
    const Font negrito = normal.withBold();
    r->pageHeader = BandReport::logoHeader(Logo, Titulo, w);
    r->params.insert(QStringLiteral("Map"), QString::number(Lista.Map));
    r->params.insert(QStringLiteral("NaoMap"), QString::number(Lista.NaoMap));

    QList<QVariantList> dados;
    for (const mapeados::Pessoa& p : Lista.Pessoas) {
        // The telephone, else the mobile.
        const QString telefone = p.Telefone.trimmed().isEmpty() ? p.Celular : p.Telefone;
        // The order here must match the column names given to RowList below; the bands fetch
        // values by those names, so a swapped pair would print under the wrong heading.
        dados << QVariantList{p.ColaboradorID, p.Nome, telefone, p.Email, p.Mapeado};
    }
    r->linhas = std::make_shared<RowList>(QStringList{QStringLiteral("ColaboradorID"), QStringLiteral("Nome"),
                                                      QStringLiteral("Telefone"), QStringLiteral("Email"), QStringLiteral("calcMapeado")},
                                          dados);
    r->body.source = r->linhas.get();

    // Name, telephone, e-mail and the mark.
    const double xs[] = {0, 7.0, 10.4, 17.2, w};
    r->body.title.height = 0.7;
    r->body.title.text({0, 0.1, w, 0.55}, QStringLiteral("Colaborador(es):"), TextStyle(negrito.withSize(10)));
    Band& cab = r->body.columnHeader;
    // Five edges bound four columns. Each cell runs from its edge to the next less a gap of 0.15,
    // so the telephone gets 10.4 - 7.0 - 0.15 = 3.25. Header and detail share the edges and stay
    // aligned when one is moved.
    cab.height = 0.65;
    const QString titulos[] = {QStringLiteral("Nome"), QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("Mapeado")};
    // The last heading is centred because the mark below it is centred too; the others align left
    // with their text.
    for (int i = 0; i < 4; ++i)
        cab.text({xs[i], 0.05, xs[i + 1] - xs[i] - 0.15, 0.5}, titulos[i],
                 TextStyle(negrito, i == 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter));
    cab.line({0, 0.6}, {w, 0.6}, 0.8);

    Band& det = r->body.detail;
    det.height = 0.5;
    det.field({xs[0], 0, xs[1] - xs[0] - 0.15, 0.45}, QStringLiteral("Nome"), TextStyle(normal));
    det.field({xs[1], 0, xs[2] - xs[1] - 0.15, 0.45}, QStringLiteral("Telefone"), TextStyle(normal));
    det.field({xs[2], 0, xs[3] - xs[2] - 0.15, 0.45}, QStringLiteral("Email"), TextStyle(normal));
    // Static, so the marks are drawn once on the first report and reused. It also lets the image
    // callback below use them without a capture, although it runs after this function has
    // returned.
    static const QImage sim = marca(true), nao = marca(false);
    // Middle of the last column less half the mark's width of 0.4.
    const double xm = (xs[3] + xs[4]) / 2 - 0.2;
    det.image({xm, 0.03, 0.4, 0.4}, [](const Context& c) { return c.value(QStringLiteral("calcMapeado")).toBool() ? sim : nao; });
    det.line({0, 0.48}, {w, 0.48}, 0.3, QColor(0x99, 0x99, 0x99));

    // "Total": a hidden total (-1) gives its place to the other one.
    const bool soNaoMapeados = Lista.Map == -1;
    // Printed once for the whole report, not per page, with room for a heading and one row of
    // totals.
    Band& total = r->summary;
    total.height = 1.4;
    total.line({0, 0.1}, {w, 0.1}, 0.8);
    total.text({0, 0.2, 3, 0.5}, QStringLiteral("Total"), TextStyle(negrito.withSize(10)));
    // Two label and value pairs side by side on one row; the second is used only when both totals
    // print.
    const QRectF rotulo1{0.3, 0.75, 3.2, 0.5}, valor1{3.6, 0.75, 2.5, 0.5};
    const QRectF rotulo2{6.6, 0.75, 3.2, 0.5}, valor2{9.9, 0.75, 2.5, 0.5};
    // The unmapped total moves into the first pair, so the left side is not blank when it stands
    // alone.
    if (soNaoMapeados) {
        total.text(rotulo1, QStringLiteral("Não Mapeados:"), TextStyle(negrito));
        total.text(valor1, QString::number(Lista.NaoMap), TextStyle(normal));
    } else {
        total.text(rotulo1, QStringLiteral("Mapeados:"), TextStyle(negrito));
        total.text(valor1, QString::number(Lista.Map), TextStyle(normal));
        // NaoMap is -1 for the Mapeados option, which prints one total. For Ambos with 4 and 6,
        // "Mapeados: 4" stands left and "Não Mapeados: 6" beside it. A real total of 0 still
        // prints.
        if (Lista.NaoMap != -1) {
            total.text(rotulo2, QStringLiteral("Não Mapeados:"), TextStyle(negrito));
            total.text(valor2, QString::number(Lista.NaoMap), TextStyle(normal));
        }
    }
    r->pageFooter = BandReport::standardFooter(w);
    return r;
}
