#include "core/uValores.h"
#include "jobs/cha/RelatoriosCHA.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

using namespace platform::report;

namespace {


// The logo on the left and a rule under it.
Band cabecalho(const QImage& logo, double w)
{
    Band b(2.2);
    if (!logo.isNull())
        b.image(QRectF(0, 0, 7.0, 1.8), logo, true);
    b.line(QPointF(0, 2.0), QPointF(w, 2.0), 1.5);
    return b;
}

// A report with the rows it reads while it is laid out.
struct RelatorioComLinhas : BandReport {
    std::unique_ptr<RowList> linhas;
    QHash<QString, QList<QVariantList>> detalhes; // a knowledge item's specialists, by its row
};

// A label and a line to write on up to the band's right edge.
void rotuloComLinha(Band& b, double y, const QString& rotulo, double largura, double fim)
{
    b.text(QRectF(0, y, largura, 0.6), rotulo, TextStyle(arialBold(11)));
    b.line(QPointF(largura + 0.1, y + 0.55), QPointF(fim, y + 0.55), 0.5);
}

} // namespace

DadosColetaCH CarregaColetaCH(platform::db::Database& db, qint64 EmpresaID, qint64 GrupoCHAID)
{
    const platform::db::Params p{{QStringLiteral("GrupoCHAID"), GrupoCHAID}, {QStringLiteral("EmpresaID"), EmpresaID}};
    const QString doGrupo = QStringLiteral(
        "from GenericoCHA g inner join GrupoCHA gr on gr.GrupoCHAID = g.GrupoCHAID "
        "where gr.GrupoCHAID = :GrupoCHAID and (gr.EmpresaID = :EmpresaID or gr.EmpresaID is null) ");
    DadosColetaCH dados;
    QHash<qint64, QStringList> especialistas;
    for (const QSqlRecord& r : db.records(QStringLiteral("select e.GenericoCHAID, e.Descricao from EspecialistaCHA e "
                                                         "inner join GenericoCHA g2 on g2.GenericoCHAID = e.GenericoCHAID "
                                                         "where g2.GenericoCHAID in (select g.GenericoCHAID ")
                                              + doGrupo + QStringLiteral("and g.Tipo = 'C')"),
                                          p))
        especialistas[r.value(0).toLongLong()] << r.value(1).toString();
    QStringList conhecimentos;
    QHash<QString, QList<qint64>> chaves;
    for (const QSqlRecord& r : db.records(QStringLiteral("select g.GenericoCHAID, g.Descricao, g.Tipo ") + doGrupo, p)) {
        const QString descricao = r.value(1).toString();
        if (r.value(2).toString() == QLatin1String("H")) {
            dados.Habilidades << descricao;
        } else if (r.value(2).toString() == QLatin1String("C")) {
            conhecimentos << descricao;
            chaves[descricao] << r.value(0).toLongLong();
        }
    }
    OrdenaTextos(conhecimentos);
    OrdenaTextos(dados.Habilidades);
    for (const QString& c : std::as_const(conhecimentos)) {
        // Items of the same text keep their own specialists.
        ItemColetaCH item{c, especialistas.value(chaves[c].takeFirst())};
        OrdenaTextos(item.Especialistas);
        dados.Conhecimentos << item;
    }
    return dados;
}

std::unique_ptr<BandReport> RelatorioColetaCH(const QImage& Logo, const DadosColetaCH& Dados)
{
    auto r = std::make_unique<RelatorioComLinhas>();
    r->title = QStringLiteral("Coleta de C.H.");
    const double w = r->bodyWidth();
    r->pageHeader = cabecalho(Logo, w);

    Band& t = r->reportTitle;
    t.text(QRectF(0, 0.2, w, 0.9), QStringLiteral("Coleta de C.H."), TextStyle(arialBold(16), Qt::AlignHCenter | Qt::AlignVCenter));
    rotuloComLinha(t, 1.5, QStringLiteral("Nome:"), 1.4, w - 5.2);
    t.text(QRectF(w - 4.8, 1.5, 4.8, 0.6), QStringLiteral("Data: __/__/____"), TextStyle(arialBold(11)));
    rotuloComLinha(t, 2.4, QStringLiteral("Função:"), 1.7, w);
    t.height = 3.4;

    // One row per item, knowledge ("C") first; a knowledge item's specialists are its detail.
    QList<QVariantList> linhas;
    int n = 0;
    for (const ItemColetaCH& c : Dados.Conhecimentos) {
        const QString chave = QString::number(++n);
        linhas.append({QStringLiteral("C"), chave, c.Descricao});
        QList<QVariantList> especialistas;
        for (const QString& e : c.Especialistas)
            especialistas.append({e});
        r->detalhes.insert(chave, especialistas);
    }
    for (const QString& h : Dados.Habilidades)
        linhas.append({QStringLiteral("H"), QString(), h});
    r->linhas = std::make_unique<RowList>(
        QStringList{QStringLiteral("Tipo"), QStringLiteral("Item"), QStringLiteral("Descricao")}, linhas);
    r->body.source = r->linhas.get();

    Group& secao = r->body.groupBy(QStringLiteral("Tipo"));
    secao.header = Band(1.1);
    secao.header.value(QRectF(0, 0.2, w, 0.7),
                       [](const Context& c) -> QVariant {
                           return c.text(QStringLiteral("Tipo")) == QLatin1String("H") ? QStringLiteral("Habilidade")
                                                                                      : QStringLiteral("Conhecimento");
                       },
                       TextStyle(arialBold(13)));
    secao.header.line(QPointF(0, 0.95), QPointF(w, 0.95), 1.0);
    const auto vazia = [](const Context&) { return false; };
    r->body.detail = Band(0.7);
    r->body.detail.tick(QRectF(0.1, 0.15, 0.4, 0.4), vazia);
    r->body.detail.field(QRectF(0.7, 0.05, w - 0.7, 0.6), QStringLiteral("Descricao"),
                         TextStyle(arial(11), Qt::AlignLeft | Qt::AlignVCenter, Overflow::Wrap));
    Section& especialistas = r->body.addChild();
    RelatorioComLinhas* relatorio = r.get();
    especialistas.rows = [relatorio](const Context& mestre) -> std::unique_ptr<RowSource> {
        return std::make_unique<RowList>(QStringList{QStringLiteral("Especialista")},
                                         relatorio->detalhes.value(mestre.text(QStringLiteral("Item"))));
    };
    especialistas.detail = Band(0.65);
    especialistas.detail.tick(QRectF(1.0, 0.15, 0.35, 0.35), vazia);
    especialistas.detail.field(QRectF(1.6, 0.05, w - 1.6, 0.55), QStringLiteral("Especialista"),
                               TextStyle(arial(10), Qt::AlignLeft | Qt::AlignVCenter, Overflow::Wrap));

    r->pageFooter = BandReport::standardFooter(w);
    return r;
}

std::unique_ptr<BandReport> RelatorioPreenchimentoCHR(const QImage& Logo)
{
    auto r = std::make_unique<RelatorioComLinhas>();
    r->title = QStringLiteral("Preenchimento de C.H.R");
    const double w = r->bodyWidth();
    r->pageHeader = cabecalho(Logo, w);
    // Two rows, one per page; each page's elements print on its own row.
    r->linhas = std::make_unique<RowList>(QStringList{QStringLiteral("Pagina")}, QList<QVariantList>{{1}, {2}});
    r->body.source = r->linhas.get();
    r->body.newPagePerRow = true;
    Band& b = r->body.detail;
    const auto naPagina = [](int pagina) {
        return [pagina](const Context& c) { return c.value(QStringLiteral("Pagina")).toInt() == pagina; };
    };
    const double passo = 0.9;
    // A heading followed by lines to write on; answers where the next element goes.
    const auto bloco = [&](int pagina, double y, const QString& titulo, int linhas) {
        b.text(QRectF(0, y, w, 0.7), titulo, TextStyle(arialBold(13))).onlyIf(naPagina(pagina));
        y += 0.7;
        for (int i = 0; i < linhas; ++i) {
            y += passo;
            b.line(QPointF(0, y), QPointF(w, y), 0.5).onlyIf(naPagina(pagina));
        }
        return y + 0.6;
    };

    b.text(QRectF(0, 0.2, w, 0.9), QStringLiteral("Preenchimento de C.H.R"),
           TextStyle(arialBold(16), Qt::AlignHCenter | Qt::AlignVCenter))
        .onlyIf(naPagina(1));
    b.text(QRectF(0, 1.3, w, 1.0),
           QStringLiteral("Preencha os campos abaixo de acordo com o Conhecimento, Habilidade e a Responsabilidade do colaborador"),
           TextStyle(arial(11), Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap))
        .onlyIf(naPagina(1));
    b.text(QRectF(0, 2.5, w, 0.6), QStringLiteral("Data: __/__/____"), TextStyle(arialBold(11))).onlyIf(naPagina(1));
    double y = 3.4;
    for (const auto& [rotulo, largura] :
         {std::pair{QStringLiteral("Nome Colaborador:"), 3.9}, {QStringLiteral("Cargo:"), 1.6}, {QStringLiteral("Funções:"), 2.0}}) {
        b.text(QRectF(0, y, largura, 0.6), rotulo, TextStyle(arialBold(11))).onlyIf(naPagina(1));
        b.line(QPointF(largura + 0.1, y + 0.55), QPointF(w, y + 0.55), 0.5).onlyIf(naPagina(1));
        y += passo;
    }
    for (int i = 0; i < 2; ++i) {
        b.line(QPointF(0, y + 0.55), QPointF(w, y + 0.55), 0.5).onlyIf(naPagina(1));
        y += passo;
    }
    y = bloco(1, y + 0.3, QStringLiteral("Conhecimentos:"), 7);
    y = bloco(1, y, QStringLiteral("Habilidades:"), 7);
    double altura = y;

    y = bloco(2, 0.2, QStringLiteral("Responsabilidades:"), 10);
    y = bloco(2, y, QStringLiteral("Outras informações:"), 8);
    b.height = std::max(altura, y);

    r->pageFooter = BandReport::standardFooter(w);
    return r;
}
