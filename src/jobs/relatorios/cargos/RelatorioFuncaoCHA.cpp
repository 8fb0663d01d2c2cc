#include "RelatorioFuncaoCHA.h"

#include "core/uValores.h"
#include "jobs/cha/uCatalogoCHA.h"
#include "jobs/relatorios/uLinhasCHA.h"

#include <QCollator>
#include <QHash>
#include <QPainter>
#include <QSqlRecord>

#include <algorithm>

using namespace platform::report;

namespace {


QStringList textos(platform::db::Database& db, const QString& sql, qint64 funcao)
{
    QStringList lista;
    for (const QSqlRecord& r : db.records(sql, {{QStringLiteral("AreaAtividadeID"), funcao}}))
        lista << r.value(0).toString();
    OrdenaTextos(lista);
    return lista;
}

// The small pictures that mark a heading, a line and a specialist item's line.
QImage marcador(int tipo)
{
    QImage img(48, 48, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (tipo == 0) { // heading: a square
        p.setBrush(QColor(0x2f, 0x5f, 0x8f));
        p.drawRoundedRect(QRectF(6, 6, 36, 36), 6, 6);
    } else if (tipo == 1) { // line: a dot
        p.setBrush(QColor(0x33, 0x33, 0x33));
        p.drawEllipse(QRectF(14, 14, 20, 20));
    } else { // specialist item: a ring
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(14, 14, 20, 20));
    }
    p.end();
    return img;
}

// A report with the rows it reads while it is laid out: one row per section, and each
// section's lines.
struct RelatorioComLinhas : BandReport {
    std::unique_ptr<RowList> secoes;
    QHash<int, QList<QVariantList>> linhas;
};

// Kinds of line.
} // namespace

std::optional<DadosFuncaoCHA> CarregaFuncaoCHA(platform::db::Database& db, qint64 AreaAtividadeID, qint64 EmpresaID)
{
    const auto funcao = db.records(
        QStringLiteral("select a.Area, a.Objetivo, f.Familia, a.EmpresaID from AreaAtividade a "
                       "inner join Familia f on f.FamiliaID = a.FamiliaID where a.AreaAtividadeID = :ID "
                       "and (a.EmpresaID = :EmpresaID or a.EmpresaID is null) "
                       "and (f.EmpresaID = :EmpresaID or f.EmpresaID is null)"),
        {{QStringLiteral("ID"), AreaAtividadeID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (funcao.isEmpty())
        return std::nullopt;
    DadosFuncaoCHA d;
    d.Area = funcao.first().value(0).toString();
    d.Objetivo = funcao.first().value(1).toString();
    d.Familia = funcao.first().value(2).toString();
    // The function's own catalogue: its company's, or the shared one.
    cha::CatalogoCHA catalogo;
    if (!funcao.first().value(3).isNull())
        catalogo.EmpresaID = funcao.first().value(3).toLongLong();
    platform::db::Params p = cha::ParametrosCatalogo(catalogo);
    p.insert(QStringLiteral("AreaAtividadeID"), AreaAtividadeID);

    QHash<qint64, QStringList> especialistas;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("select aag.GenericoCHAID, e.Descricao from AreaAtividadeCHAEspecialista aae "
                            "inner join AreaAtividadeCHAGenerico aag on aag.AreaAtividadeCHAGenericoID = aae.AreaAtividadeCHAGenericoID "
                            "inner join EspecialistaCHA e on e.EspecialistaCHAID = aae.EspecialistaCHAID "
                            "where aag.AreaAtividadeID = :AreaAtividadeID and e.GenericoCHAID = aag.GenericoCHAID and ")
                 + cha::CondicaoCatalogo(catalogo, QStringLiteral("e")),
             p))
        especialistas[r.value(0).toLongLong()] << r.value(1).toString();
    for (const QSqlRecord& r : db.records(
             QStringLiteral("select g.GenericoCHAID, g.Descricao, g.Tipo from AreaAtividadeCHAGenerico aag "
                            "inner join GenericoCHA g on g.GenericoCHAID = aag.GenericoCHAID "
                            "where aag.AreaAtividadeID = :AreaAtividadeID and ")
                 + cha::CondicaoCatalogo(catalogo, QStringLiteral("g")),
             p)) {
        if (r.value(2).toString() == QLatin1String("H")) {
            d.Habilidades << r.value(1).toString();
        } else if (r.value(2).toString() == QLatin1String("C")) {
            ItemFuncaoCHA item{r.value(1).toString(), especialistas.value(r.value(0).toLongLong())};
            OrdenaTextos(item.Especialistas);
            d.Conhecimentos << item;
        }
    }
    OrdenaTextos(d.Habilidades);
    const QCollator portugues{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(d.Conhecimentos.begin(), d.Conhecimentos.end(),
                     [&](const ItemFuncaoCHA& a, const ItemFuncaoCHA& b) { return portugues(a.Descricao, b.Descricao); });

    d.Responsabilidades = textos(db, QStringLiteral("select Atividade from Atividade where AreaAtividadeID = :AreaAtividadeID"),
                                 AreaAtividadeID);
    d.Resultados = textos(
        db, QStringLiteral("select ResultadoEsperado from AreaAtividadeResultadoE where AreaAtividadeID = :AreaAtividadeID"),
        AreaAtividadeID);
    d.Recursos = textos(
        db, QStringLiteral("select RecursoNecessario from AreaAtividadeRecurso where AreaAtividadeID = :AreaAtividadeID"),
        AreaAtividadeID);
    d.Desafios = textos(
        db, QStringLiteral("select PrincipaisDesafios from AreaAtividadeDesafios where AreaAtividadeID = :AreaAtividadeID"),
        AreaAtividadeID);
    d.ContatosExternos = textos(db,
                                QStringLiteral("select ContatoExigido from AreaAtividadeContato "
                                               "where AreaAtividadeID = :AreaAtividadeID and Tipo = 'E'"),
                                AreaAtividadeID);
    d.ContatosInternos = textos(db,
                                QStringLiteral("select ContatoExigido from AreaAtividadeContato "
                                               "where AreaAtividadeID = :AreaAtividadeID and Tipo = 'I'"),
                                AreaAtividadeID);
    return d;
}

std::unique_ptr<BandReport> RelatorioFuncaoCHA(const QImage& Logo, const DadosFuncaoCHA& Dados, int Tipo)
{
    if (Tipo != 1 && Tipo != 2)
        return nullptr;
    auto r = std::make_unique<RelatorioComLinhas>();
    r->title = QStringLiteral("Relatório de Função");
    const double w = r->bodyWidth();
    r->pageHeader = BandReport::logoHeader(Logo, QStringLiteral("Relatório de Função"), w);

    // "Função:" and "Objetivo:" each in a band of its own, so a long name pushes the objective down.
    const TextStyle memo(arial(10), Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap);
    const auto rotulo = [&](Band& b, const QString& titulo, const QString& texto) {
        b.height = 0.7;
        b.text(QRectF(0, 0.1, 2.2, 0.5), titulo, TextStyle(arialBold(10), Qt::AlignLeft | Qt::AlignTop));
        b.text(QRectF(2.3, 0.1, w - 2.3, 0.5), texto, memo);
    };
    rotulo(r->reportTitle, QStringLiteral("Função:"), Dados.Area);
    rotulo(r->body.title, QStringLiteral("Objetivo:"), Dados.Objetivo);
    r->body.printWhenEmpty = true; // a function without any list still prints its objective

    // One row per section (its number, heading and whether its lines are blank ones to
    // write on); the section's lines are its nested rows, under the heading that repeats
    // at the top of a new page while they go on.
    QList<QVariantList> secoes;
    RelatorioComLinhas* relatorio = r.get();
    const auto secao = [&](const QString& titulo, const QList<QVariantList>& linhas, bool emBranco = false) {
        if (linhas.isEmpty())
            return;
        const int n = int(secoes.size()) + 1;
        secoes.append({n, titulo, emBranco});
        relatorio->linhas.insert(n, linhas);
    };
    const auto itens = [](const QStringList& textos) {
        QList<QVariantList> linhas;
        for (const QString& t : textos)
            linhas.append({int(cha::Item), t});
        return linhas;
    };
    if (Tipo == 1) {
        QList<QVariantList> conhecimentos;
        for (const ItemFuncaoCHA& c : Dados.Conhecimentos) {
            conhecimentos.append({int(cha::Item), c.Descricao});
            for (const QString& e : c.Especialistas)
                conhecimentos.append({int(cha::Especialista), e});
        }
        secao(QStringLiteral("Conhecimento"), conhecimentos);
        secao(QStringLiteral("Habilidade"), itens(Dados.Habilidades));
        secao(QStringLiteral("Responsabilidade"), itens(Dados.Responsabilidades));
        secao(QStringLiteral("Resultado Esperado"), itens(Dados.Resultados));
        secao(QStringLiteral("Recurso Necessário"), itens(Dados.Recursos));
        secao(QStringLiteral("Principais Desafios"), itens(Dados.Desafios));
        secao(QStringLiteral("Contato Exigido Externo"), itens(Dados.ContatosExternos));
        secao(QStringLiteral("Contato Exigido Interno"), itens(Dados.ContatosInternos));
    } else {
        secao(QStringLiteral("Responsabilidade"), itens(Dados.Responsabilidades));
        secao(QStringLiteral("Responsabilidades Adicionais"),
              QList<QVariantList>(LinhasResponsabilidadesAdicionais, QVariantList{int(cha::Item), QString()}), true);
    }
    r->secoes = std::make_unique<RowList>(
        QStringList{QStringLiteral("Secao"), QStringLiteral("Titulo"), QStringLiteral("EmBranco")}, secoes);
    r->body.source = r->secoes.get();

    Band cabecalho(1.1);
    cabecalho.image(QRectF(0, 0.35, 0.45, 0.45), marcador(0), true);
    cabecalho.field(QRectF(0.6, 0.25, w - 0.6, 0.65), QStringLiteral("Titulo"), TextStyle(arialBold(12)));
    cabecalho.line(QPointF(0, 1.0), QPointF(w, 1.0), 1.0);
    const auto linhasDaSecao = [relatorio](const Context& mestre) -> std::unique_ptr<RowSource> {
        return std::make_unique<RowList>(QStringList{QStringLiteral("Nivel"), QStringLiteral("Texto")},
                                         relatorio->linhas.value(mestre.value(QStringLiteral("Secao")).toInt()));
    };
    const auto emBranco = [](bool sim) {
        return [sim](const Context& c) { return c.value(QStringLiteral("EmBranco")).toBool() == sim; };
    };
    const auto nivel = [](int n) { return [n](const Context& c) { return c.value(QStringLiteral("Nivel")).toInt() == n; }; };

    Section& escritas = r->body.addChild();
    escritas.enabled = emBranco(false);
    escritas.rows = linhasDaSecao;
    escritas.columnHeader = cabecalho;
    Band& b = escritas.detail;
    b.height = 0.6;
    b.image(QRectF(0.3, 0.15, 0.3, 0.3), marcador(1), true).onlyIf(nivel(cha::Item));
    b.field(QRectF(0.8, 0.05, w - 0.8, 0.5), QStringLiteral("Texto"), memo).onlyIf(nivel(cha::Item));
    b.image(QRectF(1.1, 0.17, 0.26, 0.26), marcador(2), true).onlyIf(nivel(cha::Especialista));
    b.field(QRectF(1.6, 0.05, w - 1.6, 0.5), QStringLiteral("Texto"),
            TextStyle(arial(9), Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap))
        .onlyIf(nivel(cha::Especialista));

    // Lines to write on by hand.
    Section& brancas = r->body.addChild();
    brancas.enabled = emBranco(true);
    brancas.rows = linhasDaSecao;
    brancas.columnHeader = cabecalho;
    brancas.detail.height = 0.9;
    brancas.detail.image(QRectF(0.3, 0.45, 0.3, 0.3), marcador(1), true);
    brancas.detail.line(QPointF(0.8, 0.75), QPointF(w, 0.75), 0.5);

    r->pageFooter = BandReport::standardFooter(w);
    return r;
}
