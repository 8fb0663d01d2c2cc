#include "jobs/carreira/RelatorioPromocao.h"

#include "core/UtilsRelatorio.h"
#include "platform/report/Preview.h"
#include "platform/ui/CursorGuard.h"

using namespace platform::report;

namespace {

// The sheet with the rows it reads while it is laid out.
struct FichaPromocao : BandReport {
    std::unique_ptr<RowList> criterios;
};

} // namespace

std::unique_ptr<BandReport> RelatorioPromocao(const QImage& Logo, const QString& Cargo, const QString& Plano,
                                              const QStringList& Criterios)
{
    auto r = std::make_unique<FichaPromocao>();
    r->title = QStringLiteral("Avaliação de Promoção");
    r->params.insert(QStringLiteral("Cargo"), Cargo);
    r->params.insert(QStringLiteral("Plano"), Plano);
    const double w = r->bodyWidth();
    const Font normal = arial(11);
    const Font negrito = arialBold(11);

    // The logo between two rules.
    r->pageHeader = Band(2.6);
    r->pageHeader.line(QPointF(0, 0.1), QPointF(w, 0.1), 1.5);
    if (!Logo.isNull())
        r->pageHeader.image(QRectF(w / 2 - 4.0, 0.3, 8.0, 1.9), Logo, true);
    r->pageHeader.line(QPointF(0, 2.4), QPointF(w, 2.4), 1.5);

    Band& t = r->reportTitle;
    t.text(QRectF(0, 0.2, w, 0.9), QStringLiteral("Avaliação de Promoção"),
           TextStyle(arialBold(16), Qt::AlignHCenter | Qt::AlignVCenter));
    double y = 1.4;
    const auto dado = [&](const QString& rotulo, const QString& parametro, double largura) {
        t.text(QRectF(0, y, largura, 0.6), rotulo, TextStyle(negrito));
        t.field(QRectF(largura, y, w - largura, 0.6), parametro, TextStyle(normal));
        y += 0.8;
    };
    dado(QStringLiteral("Cargo:"), QStringLiteral("Cargo"), 2.0);
    dado(QStringLiteral("Plano de Carreira:"), QStringLiteral("Plano"), 3.8);
    y += 0.6;
    // Lines the evaluator fills in by hand.
    const auto linha = [&](const QString& rotulo, double largura) {
        t.text(QRectF(0, y, largura, 0.6), rotulo, TextStyle(negrito));
        t.line(QPointF(largura + 0.1, y + 0.55), QPointF(w, y + 0.55), 0.5);
        y += 0.9;
    };
    linha(QStringLiteral("Cargo Atual:"), 2.6);
    linha(QStringLiteral("Plano de Carreira Atual:"), 5.0);
    linha(QStringLiteral("Colaborador:"), 2.8);
    t.text(QRectF(0, y, w, 0.6), QStringLiteral("Data:___/___/______"), TextStyle(negrito));
    y += 0.9;
    linha(QStringLiteral("Avaliado por:"), 2.9);
    y += 0.5;
    t.text(QRectF(0, y, w, 0.7), QStringLiteral("Critérios"), TextStyle(arialBold(13)));
    t.line(QPointF(0, y + 0.75), QPointF(w, y + 0.75), 1.0);
    t.height = y + 1.0;

    QList<QVariantList> linhas;
    for (const QString& c : Criterios)
        linhas.append({c});
    r->criterios = std::make_unique<RowList>(QStringList{QStringLiteral("Experiencia")}, linhas);
    r->body.source = r->criterios.get();
    r->body.detail = Band(0.8);
    r->body.detail.tick(QRectF(0.1, 0.15, 0.45, 0.45), [](const Context&) { return false; });
    r->body.detail.field(QRectF(0.8, 0.1, w - 0.8, 0.6), QStringLiteral("Experiencia"),
                         TextStyle(normal, Qt::AlignLeft | Qt::AlignVCenter, Overflow::Wrap));

    r->pageFooter = BandReport::standardFooter(w);
    return r;
}

PreviewWindow* ImprimeRelatorioPromocao(const QString& Cargo, const QString& Plano, const QStringList& Criterios,
                                        QWidget* parent)
{
    const QImage logo = CarregaLogotipoEmpresaOuNenhum(parent);
    platform::ui::CursorGuard ampulheta;
    const auto relatorio = RelatorioPromocao(logo, Cargo, Plano, Criterios);
    return preview(*relatorio, parent);
}
