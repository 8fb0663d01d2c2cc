#include "personnel/folha/RelatoriosFolha.h"

#include "core/Utils.h"
#include "core/empresa/uCampoCNPJ.h"
#include "core/uValores.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"
#include "platform/report/Canvas.h"

#include <QHash>
#include <QLocale>

using platform::Money;
using platform::db::Database;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Canvas;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::Orientation;
using platform::report::RowList;
using platform::report::TextStyle;

namespace folha {

namespace {

// An amount as printed: to the cent, so the sums of printed amounts are the printed sums.
Money centavos(const QVariant& v)
{
    return DinheiroDe(v).rounded(2);
}

// "###,##0.00"
QString valor(Money m)
{
    return m.format(2);
}

QString referenciaTexto(const QDate& d, const QString& separador)
{
    return RetornaNomeMes(d.month()) + separador + QString::number(d.year());
}

// A band report that keeps the rows it prints.
struct RelatorioComLinhas : BandReport {
    std::shared_ptr<RowList> fonte;
};

// Keys as bound markers, a few hundred at a time.
template <class F>
void emLotes(const QList<qint64>& ids, F f)
{
    constexpr int lote = 500;
    for (int i = 0; i < ids.size(); i += lote) {
        platform::db::Params params;
        QStringList marcas;
        for (int j = i; j < std::min<int>(i + lote, int(ids.size())); ++j) {
            const QString nome = QStringLiteral("k%1").arg(j - i);
            marcas << QLatin1Char(':') + nome;
            params.insert(nome, ids.at(j));
        }
        f(marcas.join(QLatin1String(", ")), params);
    }
}

} // namespace

EmpresaRelatorio carregaEmpresa(Database& db, int EmpresaID)
{
    EmpresaRelatorio e;
    const auto rows = db.records(QStringLiteral("SELECT e.RazaoSocial, e.NomeFantasia, e.CNPJ, e.Endereco, e.Numero, e.Bairro, "
                                                "ci.Cidade, es.Sigla, e.Logotipo FROM Empresa e "
                                                "LEFT JOIN Cidade ci ON ci.CidadeID = e.CidadeID "
                                                "LEFT JOIN Estado es ON es.EstadoID = e.EstadoID WHERE e.EmpresaID = :e"),
                                 {{"e", EmpresaID}});
    if (rows.isEmpty())
        return e;
    const QSqlRecord& r = rows.first();
    e.RazaoSocial = r.value(0).toString();
    e.NomeFantasia = r.value(1).toString();
    e.CNPJ = r.value(2).toString();
    const QString rua = r.value(3).toString().trimmed();
    const QString numero = r.value(4).toString().trimmed();
    e.Bairro = r.value(5).toString().trimmed();
    e.Cidade = r.value(6).toString().trimmed();
    e.Sigla = r.value(7).toString().trimmed();
    e.Logotipo = r.value(8).toByteArray();
    // Only the parts the company filled in, so that an empty part leaves no stray
    // separator behind: "Rua X, nº 10, Bairro - Cidade-UF".
    const auto junta = [](const QStringList& partes, const QString& separador) {
        QStringList cheias;
        for (const QString& p : partes)
            if (!p.isEmpty())
                cheias << p;
        return cheias.join(separador);
    };
    const QString sep = QStringLiteral(", ");
    e.EnderecoCurto = junta({rua, numero}, sep);
    e.Endereco = junta({junta({rua, numero.isEmpty() ? QString() : QStringLiteral("nº ") + numero, e.Bairro}, sep),
                        junta({e.Cidade, e.Sigla}, QStringLiteral("-"))},
                       QStringLiteral(" - "));
    return e;
}

// --- payslips ----------------------------------------------------------------------------

std::vector<HoleriteImpresso> carregaHolerites(Database& db, int EmpresaID, const QList<qint64>& ids)
{
    QHash<qint64, HoleriteImpresso> porId;
    emLotes(ids, [&](const QString& marcas, platform::db::Params params) {
        params.insert(QStringLiteral("EmpresaID"), EmpresaID);
        for (const QSqlRecord& r : db.records(
                 QStringLiteral("SELECT f.FolhaPagamentoID, f.ColaboradorID, c.Nome, t.Titulo, c.DataNascimento, p.DataAdmissao, "
                                "f.Referencia, f.SalarioBase, f.BaseINSS, f.BaseFGTS, f.FGTS, f.BaseIRRF, f.FaixaIRRF, "
                                "f.TotalVencimento, f.TotalDesconto, f.SalarioLiquido, f.MultaFGTS, f.FeriasProporcional, "
                                "f.DecimoTerceiroProporcional, f.Multa, f.OutrosEncargos, f.AvisoPrevio "
                                "FROM FolhaPagamento f JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                                "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                                "LEFT JOIN ColaboradorAdmissaoRescisao p ON p.ColaboradorAdmissaoRescisaoID = f.ColaboradorAdmissaoRescisaoID "
                                "WHERE c.EmpresaID = :EmpresaID AND f.Validado = 1 AND f.FolhaPagamentoID IN (%1)")
                     .arg(marcas),
                 params)) {
            HoleriteImpresso h;
            DadosFolha& f = h.folha;
            f.FolhaPagamentoID = r.value(0).toLongLong();
            f.ColaboradorID = h.ColaboradorID = r.value(1).toInt();
            h.Nome = r.value(2).toString();
            h.Titulo = r.value(3).toString();
            h.DataNascimento = Database::toDate(r.value(4));
            h.DataAdmissao = Database::toDate(r.value(5));
            f.Referencia = Database::toDate(r.value(6));
            f.SalarioBase = centavos(r.value(7));
            f.Figuras.BaseINSS = centavos(r.value(8));
            f.Figuras.BaseFGTS = centavos(r.value(9));
            f.Figuras.FGTS = centavos(r.value(10));
            f.Figuras.BaseIRRF = centavos(r.value(11));
            f.Figuras.FaixaIRRF = DinheiroDe(r.value(12));
            f.Figuras.TotalVencimento = centavos(r.value(13));
            f.Figuras.TotalDesconto = centavos(r.value(14));
            f.Figuras.SalarioLiquido = centavos(r.value(15));
            f.MultaFGTS = centavos(r.value(16));
            f.FeriasProporcional = centavos(r.value(17));
            f.DecimoTerceiroProporcional = centavos(r.value(18));
            f.Multa = centavos(r.value(19));
            f.OutrosEncargos = centavos(r.value(20));
            f.AvisoPrevio = centavos(r.value(21));
            porId.insert(f.FolhaPagamentoID, h);
        }
        for (const QSqlRecord& r : db.records(
                 QStringLiteral("SELECT FolhaPagamentoID, Codigo, Descricao, ValorReferencia, Vencimento, Desconto "
                                "FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID IN (%1) "
                                "ORDER BY FolhaPagamentoID, Codigo, FolhaPagamentoDetalheID")
                     .arg(marcas),
                 params)) {
            auto it = porId.find(r.value(0).toLongLong());
            if (it == porId.end())
                continue;
            LinhaFolha l;
            l.Codigo = r.value(1).toInt();
            l.Descricao = r.value(2).toString();
            l.ValorReferencia = DinheiroDe(r.value(3));
            l.Vencimento = centavos(r.value(4));
            l.Desconto = centavos(r.value(5));
            it->linhas.push_back(l);
        }
    });
    // The totals printed are the sums of the lines printed.
    for (HoleriteImpresso& h : porId) {
        folha::Holerite& t = h.folha.Figuras;
        t.TotalVencimento = t.TotalDesconto = Money();
        for (const LinhaFolha& l : h.linhas) {
            t.TotalVencimento += l.Vencimento;
            t.TotalDesconto += l.Desconto;
        }
        t.SalarioLiquido = t.TotalVencimento - t.TotalDesconto;
    }
    std::vector<HoleriteImpresso> lista;
    lista.reserve(size_t(porId.size()));
    for (qint64 id : ids) {
        auto it = porId.find(id);
        if (it != porId.end()) {
            lista.push_back(std::move(*it));
            porId.erase(it);
        }
    }
    return lista;
}

namespace {

QString numeroSimples(Money m)
{
    QString t = m.format(4, true);
    while (t.endsWith(QLatin1Char('0')) && t.contains(QLatin1Char(',')))
        t.chop(1);
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

constexpr double kAlturaLinha = 0.45;
// Heights of a payslip's parts above and below its lines: header, employee and column
// headings; totals, bases and receipt.
constexpr double kAlturaTopo = 2.0 + 1.2 + kAlturaLinha;
constexpr double kAlturaRodape = 1.4 + 1.1 + 0.15 + 1.0 + 0.8;
// Left edges of the line columns (code, description, reference, earnings, deductions)
// from the payslip's left edge; the last column ends at its right edge.
constexpr double kColunasLinhas[] = {0, 1.3, 11.0, 13.6, 16.4};

// A line is as tall as its description, which wraps inside its column: its lines start
// where a one-line text of the row sits and keep that room below the last one.
double folgaLinha()
{
    return (kAlturaLinha - platform::report::lineHeight(arial(8))) / 2;
}

QRectF caixaDescricao(double x, double y)
{
    return QRectF(x, y + folgaLinha(), kColunasLinhas[2] - kColunasLinhas[1] - 0.2, kAlturaLinha - 2 * folgaLinha());
}

double alturaLinha(Canvas& c, const LinhaFolha& l)
{
    c.setFont(arial(8));
    return c.textBoxHeight(caixaDescricao(0, 0), l.Descricao, platform::report::Overflow::Wrap) + 2 * folgaLinha();
}

double alturaHolerite(Canvas& c, const HoleriteImpresso& h)
{
    double linhas = h.linhas.empty() ? kAlturaLinha : 0.0;
    for (const LinhaFolha& l : h.linhas)
        linhas += alturaLinha(c, l);
    return kAlturaTopo + linhas + kAlturaRodape;
}

void desenhaHolerite(Canvas& c, const HoleriteImpresso& h, const EmpresaRelatorio& e, const QImage& logo)
{
    const double esq = c.sectionLeft();
    const double dir = c.sectionRight();
    const double larg = dir - esq;
    double y = c.y();
    const Font normal = arial(8);
    const Font negrito = normal.withBold();
    const Font rotulo = arial(6);
    auto texto = [&](double x, double yy, double w, const QString& t, const Font& f,
                     Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter, double hgt = kAlturaLinha) {
        c.setFont(f);
        c.textBox(QRectF(x, yy, w, hgt), t, a);
    };

    // Header: logo, title, company, reference.
    c.rect(QRectF(esq, y, larg, 2.0));
    if (!logo.isNull())
        c.image(QRectF(esq + 0.1, y + 0.1, 3.5, 1.8), logo, true);
    texto(esq + 3.8, y + 0.05, larg - 3.9, QStringLiteral("DEMONSTRATIVO DE PAGAMENTO DE SALÁRIO"), arialBold(10),
          Qt::AlignRight | Qt::AlignVCenter);
    texto(esq + 3.8, y + 0.5, larg - 3.9, e.NomeFantasia, negrito);
    texto(esq + 3.8, y + 0.9, larg - 3.9, e.Endereco, normal);
    texto(esq + 3.8, y + 1.3, larg / 2 - 3.9, FormataCNPJ(e.CNPJ), normal);
    texto(esq + larg / 2, y + 1.3, larg / 2 - 0.1, QStringLiteral("Ref.: ") + referenciaTexto(h.folha.Referencia, QStringLiteral("/")),
          negrito, Qt::AlignRight | Qt::AlignVCenter);
    y += 2.0;

    // Employee.
    const double colunas[] = {0, 2.0, 9.5, 14.5, 16.8};
    const double larguras[] = {2.0, 7.5, 5.0, 2.3, larg - 16.8};
    const QString titulos[] = {QStringLiteral("CÓDIGO"), QStringLiteral("NOME DO FUNCIONÁRIO"), QStringLiteral("FUNÇÃO"),
                               QStringLiteral("ADMISSÃO"), QStringLiteral("NASCIMENTO")};
    const QString valores[] = {QString::number(h.ColaboradorID), h.Nome, h.Titulo, DataParaTexto(h.DataAdmissao),
                               DataParaTexto(h.DataNascimento)};
    c.rect(QRectF(esq, y, larg, 1.0));
    for (int i = 0; i < 5; ++i) {
        texto(esq + colunas[i] + 0.1, y + 0.02, larguras[i] - 0.2, titulos[i], rotulo, Qt::AlignLeft | Qt::AlignTop, 0.3);
        texto(esq + colunas[i] + 0.1, y + 0.4, larguras[i] - 0.2, valores[i], negrito);
    }
    y += 1.2;

    // Lines: the description wraps and makes its line taller. A payslip longer than a page
    // goes on at the top of the next one under the column headings again.
    const double xs[] = {kColunasLinhas[0], kColunasLinhas[1], kColunasLinhas[2], kColunasLinhas[3], kColunasLinhas[4], larg};
    const QString cab[] = {QStringLiteral("CÓD."), QStringLiteral("DESCRIÇÃO"), QStringLiteral("REFERÊNCIA"),
                           QStringLiteral("VENCIMENTOS"), QStringLiteral("DESCONTOS")};
    double topoLinhas = y;
    auto cabecalhoLinhas = [&] {
        c.rect(QRectF(esq, y, larg, kAlturaLinha), 0.5, Qt::black, QColor(0xE9, 0xE9, 0xE9));
        for (int i = 0; i < 5; ++i)
            texto(esq + xs[i] + 0.1, y, xs[i + 1] - xs[i] - 0.2, cab[i], negrito, Qt::AlignHCenter | Qt::AlignVCenter);
        y += kAlturaLinha;
        topoLinhas = y;
    };
    auto fechaLinhas = [&] {
        c.rect(QRectF(esq, topoLinhas, larg, y - topoLinhas));
        for (int i = 1; i < 5; ++i)
            c.line(esq + xs[i], topoLinhas, esq + xs[i], y);
    };
    auto novaPagina = [&] {
        c.newPage();
        y = c.sectionTop();
    };
    cabecalhoLinhas();
    for (const LinhaFolha& l : h.linhas) {
        if (y > topoLinhas && y + alturaLinha(c, l) > c.bodyBottom()) {
            fechaLinhas();
            novaPagina();
            cabecalhoLinhas();
        }
        texto(esq + xs[0] + 0.1, y, xs[1] - xs[0] - 0.2, QString::number(l.Codigo), normal, Qt::AlignHCenter | Qt::AlignVCenter);
        c.setFont(normal);
        const double altura = c.textBox(caixaDescricao(esq + xs[1] + 0.1, y), l.Descricao, Qt::AlignLeft | Qt::AlignVCenter,
                                        platform::report::Overflow::Wrap)
                              + 2 * folgaLinha();
        texto(esq + xs[2] + 0.1, y, xs[3] - xs[2] - 0.2, numeroSimples(l.ValorReferencia), normal, Qt::AlignRight | Qt::AlignVCenter);
        texto(esq + xs[3] + 0.1, y, xs[4] - xs[3] - 0.2, l.Vencimento.isZero() ? QString() : valor(l.Vencimento), normal,
              Qt::AlignRight | Qt::AlignVCenter);
        texto(esq + xs[4] + 0.1, y, xs[5] - xs[4] - 0.2, l.Desconto.isZero() ? QString() : valor(l.Desconto), normal,
              Qt::AlignRight | Qt::AlignVCenter);
        y += altura;
    }
    if (h.linhas.empty())
        y += kAlturaLinha;
    fechaLinhas();
    if (y + kAlturaRodape > c.bodyBottom())
        novaPagina();

    // Totals.
    c.rect(QRectF(esq, y, larg, 1.4));
    texto(esq + xs[3] + 0.1, y + 0.02, xs[4] - xs[3] - 0.2, QStringLiteral("Total de Vencimentos"), rotulo, Qt::AlignLeft | Qt::AlignTop, 0.3);
    texto(esq + xs[3] + 0.1, y + 0.3, xs[4] - xs[3] - 0.2, valor(h.folha.Figuras.TotalVencimento), negrito, Qt::AlignRight | Qt::AlignVCenter);
    texto(esq + xs[4] + 0.1, y + 0.02, xs[5] - xs[4] - 0.2, QStringLiteral("Total de Descontos"), rotulo, Qt::AlignLeft | Qt::AlignTop, 0.3);
    texto(esq + xs[4] + 0.1, y + 0.3, xs[5] - xs[4] - 0.2, valor(h.folha.Figuras.TotalDesconto), negrito, Qt::AlignRight | Qt::AlignVCenter);
    texto(esq + xs[3] + 0.1, y + 0.85, xs[4] - xs[3] - 0.2, QStringLiteral("Valor Líquido >>>"), negrito);
    texto(esq + xs[4] + 0.1, y + 0.85, xs[5] - xs[4] - 0.2, valor(h.folha.Figuras.SalarioLiquido), negrito, Qt::AlignRight | Qt::AlignVCenter);
    y += 1.4;

    // Bases.
    const QString rotulos[] = {QStringLiteral("Salário Base"), QStringLiteral("Sal. Contr. INSS"), QStringLiteral("Base Calc. FGTS"),
                               QStringLiteral("FGTS do Mês"), QStringLiteral("Base Calc. IRRF"), QStringLiteral("Faixa IRRF")};
    const QString bases[] = {valor(h.folha.SalarioBase), valor(h.folha.Figuras.BaseINSS), valor(h.folha.Figuras.BaseFGTS),
                             valor(h.folha.Figuras.FGTS), valor(h.folha.Figuras.BaseIRRF), numeroSimples(h.folha.Figuras.FaixaIRRF)};
    c.rect(QRectF(esq, y, larg, 0.9));
    const double passo = larg / 6;
    for (int i = 0; i < 6; ++i) {
        texto(esq + i * passo + 0.1, y + 0.02, passo - 0.2, rotulos[i], rotulo, Qt::AlignLeft | Qt::AlignTop, 0.3);
        texto(esq + i * passo + 0.1, y + 0.4, passo - 0.2, bases[i], normal, Qt::AlignRight | Qt::AlignVCenter);
    }
    y += 1.1;

    // Receipt.
    c.line(esq, y, dir, y, 0.5, Qt::black, Qt::DashLine);
    y += 0.15;
    texto(esq, y, larg, QStringLiteral("DECLARO TER RECEBIDO A IMPORTÂNCIA LÍQUIDA DISCRIMINADA NESTE RECIBO."), normal);
    y += 1.0;
    c.line(esq + 0.5, y, esq + 4.5, y);
    c.line(esq + 6.0, y, dir - 0.5, y);
    texto(esq + 0.5, y, 4.0, QStringLiteral("DATA"), rotulo, Qt::AlignHCenter | Qt::AlignTop, 0.3);
    texto(esq + 6.0, y, dir - esq - 6.5, QStringLiteral("ASSINATURA"), rotulo, Qt::AlignHCenter | Qt::AlignTop, 0.3);
    y += 0.8;
    c.setY(y);
}

void desenhaResumo(Canvas& c, const std::vector<HoleriteImpresso>& holerites)
{
    DadosFolha s;
    for (const HoleriteImpresso& h : holerites) {
        const DadosFolha& f = h.folha;
        s.SalarioBase += f.SalarioBase;
        s.Figuras.BaseINSS += f.Figuras.BaseINSS;
        s.Figuras.BaseFGTS += f.Figuras.BaseFGTS;
        s.Figuras.FGTS += f.Figuras.FGTS;
        s.Figuras.BaseIRRF += f.Figuras.BaseIRRF;
        s.Figuras.SalarioLiquido += f.Figuras.SalarioLiquido;
        s.Figuras.TotalVencimento += f.Figuras.TotalVencimento;
        s.Figuras.TotalDesconto += f.Figuras.TotalDesconto;
        s.AvisoPrevio += f.AvisoPrevio;
        s.MultaFGTS += f.MultaFGTS;
        s.FeriasProporcional += f.FeriasProporcional;
        s.DecimoTerceiroProporcional += f.DecimoTerceiroProporcional;
        s.Multa += f.Multa;
        s.OutrosEncargos += f.OutrosEncargos;
    }
    const double esq = c.sectionLeft();
    double y = c.y();
    auto linha = [&](const QString& rotulo, Money m) {
        c.setFont(arial(10));
        c.textBox(QRectF(esq + 0.5, y, 7.0, 0.55), rotulo, Qt::AlignLeft | Qt::AlignVCenter);
        c.textBox(QRectF(esq + 7.5, y, 4.0, 0.55), valor(m), Qt::AlignRight | Qt::AlignVCenter);
        y += 0.55;
    };
    c.setFont(arialBold(14));
    c.textBox(QRectF(esq, y, c.sectionRight() - esq, 0.8), QStringLiteral("Resumo"), Qt::AlignLeft | Qt::AlignVCenter);
    y += 1.0;
    linha(QStringLiteral("Salário Base"), s.SalarioBase);
    linha(QStringLiteral("Sal. Contr. INSS"), s.Figuras.BaseINSS);
    linha(QStringLiteral("Base Calc. FGTS"), s.Figuras.BaseFGTS);
    linha(QStringLiteral("FGTS do Mês"), s.Figuras.FGTS);
    linha(QStringLiteral("Base Calc. IRRF"), s.Figuras.BaseIRRF);
    linha(QStringLiteral("Valor Líquido"), s.Figuras.SalarioLiquido);
    linha(QStringLiteral("Total de Vencimentos"), s.Figuras.TotalVencimento);
    linha(QStringLiteral("Total de Descontos"), s.Figuras.TotalDesconto);
    y += 0.5;
    c.setFont(arialBold(12));
    c.textBox(QRectF(esq, y, 8.0, 0.7), QStringLiteral("Demissão"), Qt::AlignLeft | Qt::AlignVCenter);
    y += 0.8;
    linha(QStringLiteral("Aviso Prévio"), s.AvisoPrevio);
    linha(QStringLiteral("Multa FGTS"), s.MultaFGTS);
    linha(QStringLiteral("Férias Proporcional"), s.FeriasProporcional);
    linha(QStringLiteral("Décimo Terceiro Proporcional"), s.DecimoTerceiroProporcional);
    linha(QStringLiteral("Multa"), s.Multa);
    linha(QStringLiteral("Outros Encargos"), s.OutrosEncargos);
    linha(QStringLiteral("Total Demissão"), s.custoDemissao());
    c.setY(y);
}

} // namespace

std::unique_ptr<platform::report::Report> relatorioHolerite(const std::vector<HoleriteImpresso>& holerites,
                                                            const EmpresaRelatorio& empresa, const QImage& logo)
{
    auto r = std::make_unique<platform::report::DrawnReport>(Orientation::Portrait, [holerites, empresa, logo](Canvas& c) {
        c.setMargins(1.0, 1.0, 1.0, 1.0);
        c.begin();
        c.setY(c.sectionTop());
        for (const HoleriteImpresso& h : holerites) {
            // A payslip is never split over two pages.
            if (c.y() > c.sectionTop() + 0.01 && c.y() + alturaHolerite(c, h) > c.bodyBottom()) {
                c.newPage();
                c.setY(c.sectionTop());
            }
            desenhaHolerite(c, h, empresa, logo);
        }
        c.newPage();
        c.setY(c.sectionTop());
        desenhaResumo(c, holerites);
        c.finish();
    });
    r->title = QStringLiteral("Holerite");
    return r;
}

// --- mirror ------------------------------------------------------------------------------

std::vector<LinhaLadoALado> mesclaLadoALado(const std::vector<LinhaEspelho>& lancamentos, const std::vector<LinhaEspelho>& descontos)
{
    std::vector<LinhaLadoALado> linhas(std::max(lancamentos.size(), descontos.size()));
    for (size_t i = 0; i < lancamentos.size(); ++i)
        linhas[i].Lancamento = lancamentos[i];
    for (size_t i = 0; i < descontos.size(); ++i)
        linhas[i].Desconto = descontos[i];
    return linhas;
}

std::optional<DadosEspelho> carregaEspelho(Database& db, int EmpresaID, const QDate& inicio, const QDate& fim)
{
    const platform::db::Params params{{"EmpresaID", EmpresaID}, {"Inicio", inicio}, {"Fim", fim}};
    const QString folhas = QStringLiteral("FROM FolhaPagamento f JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                                          "WHERE c.EmpresaID = :EmpresaID AND f.Validado = 1 "
                                          "AND f.Referencia >= :Inicio AND f.Referencia <= :Fim");
    const auto somas = db.records(QStringLiteral("SELECT COUNT(DISTINCT f.ColaboradorID), SUM(f.BaseFGTS), SUM(f.FGTS), "
                                                 "SUM(f.BaseINSS), SUM(f.BaseIRRF) ")
                                      + folhas,
                                  params);
    const int funcionarios = somas.isEmpty() ? 0 : somas.first().value(0).toInt();
    if (funcionarios == 0)
        return std::nullopt;
    DadosEspelho d;
    d.Inicio = inicio;
    d.Fim = fim;
    d.TotalFuncionarios = funcionarios;
    d.BaseFGTS = centavos(somas.first().value(1));
    d.FGTS = centavos(somas.first().value(2));
    d.BaseINSS = centavos(somas.first().value(3));
    d.BaseIRRF = centavos(somas.first().value(4));
    d.empresa = carregaEmpresa(db, EmpresaID);

    std::vector<LinhaEspelho> lancamentos, descontos;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT l.Desconta, l.Codigo, l.Descricao, l.ValorReferencia, COUNT(*), SUM(l.Vencimento), "
                            "SUM(l.Desconto) FROM FolhaPagamentoDetalhe l JOIN FolhaPagamento f ON f.FolhaPagamentoID = l.FolhaPagamentoID "
                            "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                            "WHERE c.EmpresaID = :EmpresaID AND f.Validado = 1 AND f.Referencia >= :Inicio AND f.Referencia <= :Fim "
                            "GROUP BY l.Desconta, l.Codigo, l.Descricao, l.ValorReferencia "
                            "ORDER BY l.Codigo, l.Descricao, l.ValorReferencia"),
             params)) {
        const bool desconta = r.value(0).toInt() != 0;
        LinhaEspelho l{r.value(1).toInt(), r.value(2).toString(), DinheiroDe(r.value(3)), r.value(4).toInt(),
                       centavos(r.value(desconta ? 6 : 5))};
        (desconta ? descontos : lancamentos).push_back(l);
        (desconta ? d.TotalDesconto : d.TotalLancamento) += l.Soma;
    }
    d.TotalLiquido = d.TotalLancamento - d.TotalDesconto;
    d.linhas = mesclaLadoALado(lancamentos, descontos);
    return d;
}

std::unique_ptr<platform::report::Report> relatorioEspelho(const DadosEspelho& d, const QDateTime& emitidoEm)
{
    auto r = std::make_unique<RelatorioComLinhas>();
    r->title = QStringLiteral("Espelho da Folha de Pagamento");
    const double w = r->bodyWidth();
    const Font normal = arial(9);
    const Font negrito = normal.withBold();

    Band& cab = r->pageHeader;
    cab.height = 3.2;
    cab.text({0, 0, w - 7, 0.7}, QStringLiteral("Folha Pagamento"), TextStyle(arialBold(14)));
    cab.text({w - 7, 0, 7, 0.5}, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(emitidoEm, QStringLiteral("dd/MM/yyyy HH:mm:ss")),
             TextStyle(normal, Qt::AlignRight | Qt::AlignVCenter));
    cab.text({0, 0.8, 2.5, 0.5}, QStringLiteral("Razão Social:"), TextStyle(negrito));
    cab.text({2.5, 0.8, w - 2.5, 0.5}, d.empresa.RazaoSocial, TextStyle(normal));
    cab.text({0, 1.3, 2.5, 0.5}, QStringLiteral("CNPJ:"), TextStyle(negrito));
    cab.text({2.5, 1.3, w - 2.5, 0.5}, FormataCNPJ(d.empresa.CNPJ), TextStyle(normal));
    cab.text({0, 1.8, 2.5, 0.5}, QStringLiteral("Período:"), TextStyle(negrito));
    cab.text({2.5, 1.8, w - 2.5, 0.5}, DataParaTexto(d.Inicio) + QStringLiteral(" até ") + DataParaTexto(d.Fim), TextStyle(normal));
    cab.line({0, 2.4}, {w, 2.4}, 1.0);
    TextStyle caixa(arialBold(10), Qt::AlignHCenter | Qt::AlignVCenter);
    caixa.borders = platform::report::BorderAll;
    cab.text({0, 2.55, w, 0.55}, QStringLiteral("RESUMO"), caixa);

    const Font titulo = arialBold(10).withItalic();
    r->body.columnHeader.height = 0.6;
    r->body.columnHeader.text({0, 0, w / 2, 0.6}, QStringLiteral("Lançamentos"), TextStyle(titulo, Qt::AlignHCenter | Qt::AlignVCenter));
    r->body.columnHeader.text({w / 2, 0, w / 2, 0.6}, QStringLiteral("Descontos"), TextStyle(titulo, Qt::AlignHCenter | Qt::AlignVCenter));

    QList<QVariantList> linhas;
    for (const LinhaLadoALado& l : d.linhas) {
        QVariantList v;
        for (const std::optional<LinhaEspelho>& lado : {l.Lancamento, l.Desconto}) {
            if (lado)
                v << QString::number(lado->Codigo) << lado->Descricao << valor(lado->ValorReferencia) << valor(lado->Soma);
            else
                v << QString() << QString() << QString() << QString();
        }
        linhas << v;
    }
    r->fonte = std::make_shared<RowList>(QStringList{QStringLiteral("LancamentoCodigo"), QStringLiteral("LancamentoDescricao"),
                                                       QStringLiteral("LancamentoValor"), QStringLiteral("LancamentoSoma"),
                                                       QStringLiteral("DescontoCodigo"), QStringLiteral("DescontoDescricao"),
                                                       QStringLiteral("DescontoValor"), QStringLiteral("DescontoSoma")},
                                           linhas);
    r->body.source = r->fonte.get();
    r->body.printWhenEmpty = true;
    // Each half: code, description, reference value and sum. The value columns are as
    // wide as the widest value printed (up to twelve digits), the description takes the
    // rest and wraps, making its row taller: rows differ by their text, so a cut one could
    // read like its neighbour.
    Band& det = r->body.detail;
    det.height = 0.45;
    const Font linha = arial(8);
    const double m = w / 2;
    double valorLarg = 1.6;
    for (const QVariantList& l : linhas)
        for (int c : {2, 3, 6, 7})
            valorLarg = std::max(valorLarg, platform::report::textWidth(linha, l.at(c).toString()) + 0.05);
    valorLarg = std::min(valorLarg, 2.9);
    for (int lado = 0; lado < 2; ++lado) {
        const double x = lado * m;
        const QString p = lado == 0 ? QStringLiteral("Lancamento") : QStringLiteral("Desconto");
        det.field({x + 0.1, 0, 1.0, 0.45}, p + QStringLiteral("Codigo"), TextStyle(linha));
        det.field({x + 1.2, 0, m - 1.3 - 2 * (valorLarg + 0.1), 0.45}, p + QStringLiteral("Descricao"),
                  TextStyle(linha, Qt::AlignLeft | Qt::AlignVCenter, platform::report::Overflow::Wrap));
        det.field({x + m - 2 * (valorLarg + 0.1), 0, valorLarg, 0.45}, p + QStringLiteral("Valor"),
                  TextStyle(linha, Qt::AlignRight | Qt::AlignVCenter));
        det.field({x + m - valorLarg - 0.1, 0, valorLarg, 0.45}, p + QStringLiteral("Soma"),
                  TextStyle(linha, Qt::AlignRight | Qt::AlignVCenter));
    }
    det.rule(m);

    Band& s = r->summary;
    s.height = 4.6;
    s.line({0, 0.1}, {w, 0.1}, 1.0);
    const std::pair<QString, QString> totais[] = {{QStringLiteral("Lançamentos:"), valor(d.TotalLancamento)},
                                                  {QStringLiteral("Descontos:"), valor(d.TotalDesconto)},
                                                  {QStringLiteral("Líquido:"), valor(d.TotalLiquido)}};
    for (int i = 0; i < 3; ++i) {
        s.text({w - 8, 0.2 + i * 0.5, 4, 0.5}, totais[i].first, TextStyle(negrito, Qt::AlignRight | Qt::AlignVCenter));
        s.text({w - 4, 0.2 + i * 0.5, 4, 0.5}, totais[i].second, TextStyle(normal, Qt::AlignRight | Qt::AlignVCenter));
    }
    s.text({0, 1.8, w, 0.55}, QStringLiteral("TOTAIS"), caixa);
    const std::pair<QString, QString> bases[] = {{QStringLiteral("Base F.G.T.S:"), valor(d.BaseFGTS)},
                                                 {QStringLiteral("F.G.T.S:"), valor(d.FGTS)},
                                                 {QStringLiteral("Base INSS:"), valor(d.BaseINSS)},
                                                 {QStringLiteral("Base IRRF:"), valor(d.BaseIRRF)}};
    // Two by two, so that sums of many payslips have room.
    for (int i = 0; i < 4; ++i) {
        const double x = (i % 2) * w / 2;
        const double y = 2.5 + (i / 2) * 0.5;
        s.text({x, y, 2.6, 0.5}, bases[i].first, TextStyle(negrito));
        s.text({x + 2.6, y, 4.0, 0.5}, bases[i].second, TextStyle(normal, Qt::AlignRight | Qt::AlignVCenter));
    }
    s.text({0, 3.6, 5, 0.5}, QStringLiteral("Total de funcionários:"), TextStyle(negrito));
    s.text({5, 3.6, 3, 0.5}, QString::number(d.TotalFuncionarios), TextStyle(normal));

    r->pageFooter.height = 0.6;
    r->pageFooter.text({0, 0.1, w, 0.5}, QStringLiteral("Página: ") + platform::report::kPageNumber + QStringLiteral(" / ")
                                              + platform::report::kPageCount,
                       TextStyle(normal, Qt::AlignRight | Qt::AlignVCenter));

    return r;
}

// --- summary -----------------------------------------------------------------------------

std::vector<GrupoResumo> carregaResumo(Database& db, int EmpresaID, const QDate& inicio, const QDate& fim)
{
    std::vector<GrupoResumo> grupos;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT f.Referencia, c.Nome, f.SalarioBase, f.SalarioLiquido, f.TotalDesconto, f.FGTS "
                            "FROM FolhaPagamento f JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                            "WHERE c.EmpresaID = :EmpresaID AND f.Validado = 1 AND f.Referencia >= :Inicio "
                            "AND f.Referencia <= :Fim ORDER BY f.Referencia, f.FolhaPagamentoID"),
             {{"EmpresaID", EmpresaID}, {"Inicio", inicio}, {"Fim", fim}})) {
        const QDate referencia = Database::toDate(r.value(0));
        if (grupos.empty() || grupos.back().Referencia != referencia)
            grupos.push_back({referencia, {}});
        grupos.back().linhas.push_back(
            {r.value(1).toString(), centavos(r.value(2)), centavos(r.value(3)), centavos(r.value(4)), centavos(r.value(5))});
    }
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    for (GrupoResumo& g : grupos)
        std::stable_sort(g.linhas.begin(), g.linhas.end(),
                         [&](const LinhaResumo& a, const LinhaResumo& b) { return collator.compare(a.Nome, b.Nome) < 0; });
    return grupos;
}

std::unique_ptr<platform::report::Report> relatorioResumo(const std::vector<GrupoResumo>& grupos, const QImage& logo)
{
    auto r = std::make_unique<RelatorioComLinhas>();
    r->title = QStringLiteral("Resumo Financeiro");
    const double w = r->bodyWidth();
    const Font normal = arial(9);
    const Font negrito = normal.withBold();
    r->pageHeader = BandReport::logoHeader(logo, QStringLiteral("Resumo Financeiro"), w);

    QList<QVariantList> linhas;
    Money tBase, tLiquido, tDesconto, tFGTS;
    int tQtd = 0;
    for (const GrupoResumo& g : grupos) {
        Money base, liquido, desconto, fgts;
        for (const LinhaResumo& l : g.linhas) {
            base += l.SalarioBase;
            liquido += l.SalarioLiquido;
            desconto += l.TotalDesconto;
            fgts += l.FGTS;
        }
        tBase += base;
        tLiquido += liquido;
        tDesconto += desconto;
        tFGTS += fgts;
        tQtd += int(g.linhas.size());
        for (const LinhaResumo& l : g.linhas)
            linhas << QVariantList{g.Referencia, referenciaTexto(g.Referencia, QStringLiteral(" de ")), int(g.linhas.size()),
                                   l.Nome, valor(l.SalarioBase), valor(l.SalarioLiquido), valor(l.TotalDesconto), valor(l.FGTS),
                                   valor(base), valor(liquido), valor(desconto), valor(fgts)};
    }
    r->fonte = std::make_shared<RowList>(
        QStringList{QStringLiteral("Referencia"), QStringLiteral("calcReferencia"), QStringLiteral("Qtd"), QStringLiteral("Nome"),
                    QStringLiteral("SalarioBase"), QStringLiteral("SalarioLiquido"), QStringLiteral("TotalDesconto"),
                    QStringLiteral("FGTS"), QStringLiteral("SomaSalarioBase"), QStringLiteral("SomaSalarioLiquido"),
                    QStringLiteral("SomaTotalDesconto"), QStringLiteral("SomaFGTS")},
        linhas);
    r->body.source = r->fonte.get();

    // The amount columns take a sum of twelve digits in bold with room to spare.
    const double xs[] = {0, 7.0, 10.0, 13.0, 16.0, w};
    auto& grupo = r->body.groupBy(QStringLiteral("Referencia"));
    grupo.header.height = 1.2;
    grupo.header.text({0, 0.05, 2.2, 0.5}, QStringLiteral("Referencia:"), TextStyle(negrito));
    grupo.header.field({2.2, 0.05, 7, 0.5}, QStringLiteral("calcReferencia"), TextStyle(negrito));
    grupo.header.text({w - 4, 0.05, 1.5, 0.5}, QStringLiteral("Total:"), TextStyle(negrito, Qt::AlignRight | Qt::AlignVCenter));
    grupo.header.field({w - 2.4, 0.05, 2.4, 0.5}, QStringLiteral("Qtd"), TextStyle(negrito, Qt::AlignRight | Qt::AlignVCenter));
    const QString cols[] = {QStringLiteral("Nome"), QStringLiteral("Sal. Base"), QStringLiteral("Sal. Liquido"),
                            QStringLiteral("Total Desconto"), QStringLiteral("FGTS")};
    for (int i = 0; i < 5; ++i)
        grupo.header.text({xs[i], 0.65, xs[i + 1] - xs[i] - 0.1, 0.5}, cols[i],
                          TextStyle(negrito, i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter));
    grupo.footer.height = 0.7;
    grupo.footer.text({xs[0], 0.1, xs[1] - 0.1, 0.5}, QStringLiteral("Soma:"), TextStyle(negrito, Qt::AlignRight | Qt::AlignVCenter));
    const QString somas[] = {QStringLiteral("SomaSalarioBase"), QStringLiteral("SomaSalarioLiquido"),
                             QStringLiteral("SomaTotalDesconto"), QStringLiteral("SomaFGTS")};
    for (int i = 0; i < 4; ++i)
        grupo.footer.field({xs[i + 1], 0.1, xs[i + 2] - xs[i + 1] - 0.1, 0.5}, somas[i], TextStyle(negrito, Qt::AlignRight | Qt::AlignVCenter));

    Band& det = r->body.detail;
    det.height = 0.5;
    const QString campos[] = {QStringLiteral("Nome"), QStringLiteral("SalarioBase"), QStringLiteral("SalarioLiquido"),
                              QStringLiteral("TotalDesconto"), QStringLiteral("FGTS")};
    for (int i = 0; i < 5; ++i)
        det.field({xs[i], 0, xs[i + 1] - xs[i] - 0.1, 0.45}, campos[i],
                  TextStyle(normal, i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter));
    det.line({0, 0.48}, {w, 0.48}, 0.3, QColor(0x99, 0x99, 0x99));

    Band& s = r->summary;
    s.height = 3.0;
    s.line({0, 0.1}, {w, 0.1}, 1.0);
    s.text({0, 0.2, w, 0.6}, QStringLiteral("Totais"), TextStyle(arialBold(11)));
    const std::pair<QString, Money> totais[] = {{QStringLiteral("Salário Base:"), tBase},
                                                {QStringLiteral("FGTS:"), tFGTS},
                                                {QStringLiteral("Total Desconto:"), tDesconto},
                                                {QStringLiteral("Salário Líquido:"), tLiquido}};
    for (int i = 0; i < 4; ++i) {
        s.text({0, 0.9 + i * 0.5, 4, 0.5}, totais[i].first, TextStyle(negrito));
        s.text({4, 0.9 + i * 0.5, 3.5, 0.5}, valor(totais[i].second), TextStyle(normal, Qt::AlignRight | Qt::AlignVCenter));
    }
    s.text({9, 0.9, 5, 0.5}, QStringLiteral("Total de pagamentos: ") + QString::number(tQtd), TextStyle(normal));
    r->pageFooter = BandReport::standardFooter(w);
    return r;
}

} // namespace folha
