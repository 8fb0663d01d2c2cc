/*
 * Reads a company's loans with their instalments and lays them out as a banded report, one group
 * per loan. Carrega runs a single query ordered by loan and folds its rows into one
 * EmprestimoImpresso per loan, counting every instalment in the totals but keeping only those that
 * pass the filter. Relatorio then flattens that list into one row per kept instalment, repeating
 * the loan's values on each, and sets up the bands that read those rows by field name. The two
 * share only the list, so building the report needs no database.
 */
#include "personnel/emprestimos/RelatorioEmprestimo.h"

#include "platform/db/Database.h"
#include "platform/report/BandReport.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

using platform::Money;
using platform::db::Database;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::RowList;
using platform::report::TextStyle;

namespace emprestimo {

namespace {

struct Lida {
    qint64 id = 0;
    Money valor;
    QDate vencimento, pagamento;
    QString descricao, formaPag;
};

// An instalment must pass both tests: the payment state, then the due date with both ends of the
// period included. An invalid due date compares below any valid one, so it falls out of a period
// with a valid start unless ignorarPeriodo is set.
bool atende(const Lida& p, const Filtro& f)
{
    if (f.pagamento == Pagamento::AReceber && p.pagamento.isValid())
        return false;
    if (f.pagamento == Pagamento::JaRecebido && !p.pagamento.isValid())
        return false;
    if (!f.ignorarPeriodo && (p.vencimento < f.inicio || p.vencimento > f.termino))
        return false;
    return true;
}

// Owns the rows that body.source points to, so they last as long as the report that reads them.
struct RelatorioParcelas : BandReport {
    std::unique_ptr<RowList> fonte;
};

} // namespace

QString Moeda(const Money& valor)
{
    return QStringLiteral("R$ ") + valor.format();
}

QList<EmprestimoImpresso> Carrega(Database& db, qint64 EmpresaID, const Filtro& filtro)
{
    // The LEFT JOIN keeps a loan whose person has no Colaborador row, while the inner JOIN leaves
    // out loans without instalments. The loan key must lead the ORDER BY, because a change of key
    // is what closes a loan below. The due date then gives each instalment its place, and its own
    // key settles ties.
    QSqlQuery q = db.query(
        QStringLiteral("SELECT E.EmprestimoID, E.Titulo, C.Nome, P.EmprestimoParcelaID, P.Valor, P.DataVencimento, P.DataPagamento, "
                       "P.Descricao, P.FormaPag FROM Emprestimo E JOIN EmprestimoParcela P ON P.EmprestimoID = E.EmprestimoID "
                       "LEFT JOIN Colaborador C ON C.ColaboradorID = E.ColaboradorID WHERE E.EmpresaID = :EmpresaID "
                       "ORDER BY E.EmprestimoID, P.DataVencimento, P.EmprestimoParcelaID"),
        {{"EmpresaID", EmpresaID}});
    QList<EmprestimoImpresso> saida;
    QList<Lida> todas; // of the loan being read, by due date
    EmprestimoImpresso atual;
    // Closes the loan gathered so far and empties the buffers for the next. Key 0 means no loan is
    // open, as before the first row or after a loan left out by the filter, and the call then does
    // nothing.
    auto fecha = [&] {
        if (atual.EmprestimoID == 0)
            return;
        QList<std::pair<int, Lida>> escolhidas;
        for (int i = 0; i < todas.size(); ++i) {
            const Lida& p = todas[i];
            // Totals are added before the filter is tested. With instalments of 100 paid and 200
            // unpaid and a filter for received ones, total is 300, totalPago 100 and totalRestante
            // 200, though only one row is kept.
            ++atual.totalParcelas;
            atual.total += p.valor;
            if (p.pagamento.isValid()) {
                ++atual.totalPagas;
                atual.totalPago += p.valor;
            } else {
                atual.totalRestante += p.valor;
            }
            // The place comes from the full list, so the second of ten instalments prints as 2/10
            // even when it is the only one kept.
            if (atende(p, filtro))
                escolhidas.push_back({i + 1, p});
        }
        if (!escolhidas.isEmpty()) {
            // The rows already come by due date, so this moves only those that share one, putting
            // the smaller value first. Their places were fixed before, so 3/10 can print above
            // 2/10.
            std::stable_sort(escolhidas.begin(), escolhidas.end(), [](const auto& a, const auto& b) {
                if (a.second.vencimento != b.second.vencimento)
                    return a.second.vencimento < b.second.vencimento;
                return a.second.valor < b.second.valor;
            });
            for (const auto& [posicao, p] : escolhidas)
                atual.parcelas.push_back({QStringLiteral("%1/%2").arg(posicao).arg(todas.size()), p.valor, p.vencimento, p.pagamento,
                                          p.descricao, p.formaPag});
            saida.push_back(atual);
        }
        atual = {};
        todas.clear();
    };
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        if (id != atual.EmprestimoID) {
            fecha();
            // A loan left out keeps atual.EmprestimoID at 0, so each of its further rows enters
            // this branch again and is skipped as well.
            if (filtro.emprestimos && !filtro.emprestimos->contains(id))
                continue;
            atual.EmprestimoID = id;
            atual.titulo = q.value(1).toString();
            atual.colaborador = q.value(2).toString();
        }
        Lida p;
        p.id = q.value(3).toLongLong();
        // An amount that can't be read counts as zero, but the instalment still counts in
        // totalParcelas.
        p.valor = Money::fromDatabase(q.value(4)).value_or(Money());
        p.vencimento = Database::toDate(q.value(5));
        p.pagamento = q.value(6).isNull() ? QDate() : Database::toDate(q.value(6));
        p.descricao = q.value(7).toString();
        p.formaPag = q.value(8).toString();
        todas.push_back(p);
    }
    // No later row follows the last loan to close it, so it is closed here.
    fecha();
    return saida;
}

std::unique_ptr<platform::report::Report> Relatorio(const QList<EmprestimoImpresso>& emprestimos, const QImage& logo)
{
    const QStringList campos{QStringLiteral("EmprestimoID"), QStringLiteral("Titulo"), QStringLiteral("Colaborador"),
                             QStringLiteral("TotalParcelas"), QStringLiteral("TotalPagas"), QStringLiteral("TotalEmprestimo"),
                             QStringLiteral("TotalPago"), QStringLiteral("TotalRestante"), QStringLiteral("NumTotal"),
                             QStringLiteral("Valor"), QStringLiteral("DataVencimento"), QStringLiteral("DataPagamento"),
                             QStringLiteral("Descricao"), QStringLiteral("FormaPag")};
    // The loan's own values repeat on each row because the group header reads its fields from the
    // same source as the detail. Amounts go in as finished text, and an unpaid instalment gets an
    // empty QVariant instead of an invalid date.
    QList<QVariantList> linhas;
    for (const EmprestimoImpresso& e : emprestimos)
        for (const ParcelaImpressa& p : e.parcelas)
            linhas << QVariantList{e.EmprestimoID, e.titulo, e.colaborador, e.totalParcelas, e.totalPagas, Moeda(e.total),
                                   Moeda(e.totalPago), Moeda(e.totalRestante), p.numTotal, Moeda(p.valor),
                                   p.vencimento, p.pagamento.isValid() ? QVariant(p.pagamento) : QVariant(),
                                   p.descricao, p.formaPag};
    auto r = std::make_unique<RelatorioParcelas>();
    r->title = QStringLiteral("Relatório de Empréstimo");
    r->fonte = std::make_unique<RowList>(campos, linhas);
    r->body.source = r->fonte.get();
    const double w = r->bodyWidth();
    r->pageHeader = BandReport::logoHeader(logo, QStringLiteral("Relatório de Empréstimo"), w);
    r->pageFooter = BandReport::standardFooter(w);

    const Font normal = arial(9);
    const Font negrito = normal.withBold();
    const TextStyle rotulo(negrito), valor(normal);
    const TextStyle direita(normal, Qt::AlignRight | Qt::AlignVCenter);

    // The loan's block, its headings again on every new page.
    auto& grupo = r->body.groupBy(QStringLiteral("EmprestimoID"));
    Band& cab = grupo.header;
    cab.height = 2.75;
    const double meio = w * 0.55;
    cab.text({0, 0.1, 2.2, 0.5}, QStringLiteral("Emprestimo:"), rotulo)
        .field({2.2, 0.1, meio - 2.4, 0.5}, QStringLiteral("Titulo"), valor)
        .text({meio, 0.1, 2.3, 0.5}, QStringLiteral("Colaborador:"), rotulo)
        .field({meio + 2.3, 0.1, w - meio - 2.3, 0.5}, QStringLiteral("Colaborador"), valor);
    cab.text({0, 0.65, 3.2, 0.5}, QStringLiteral("Total de Parcelas: "), rotulo)
        .field({3.2, 0.65, 1.5, 0.5}, QStringLiteral("TotalParcelas"), valor)
        .text({meio, 0.65, 4.2, 0.5}, QStringLiteral("Total de Parcelas Pagas: "), rotulo)
        .field({meio + 4.2, 0.65, 1.5, 0.5}, QStringLiteral("TotalPagas"), valor);
    // Each total takes a third of the width, and its value gets what the label leaves, less 0.1.
    // With w = 18 a third is 6, so the first value is 6 - 3.0 - 0.1 = 2.9 wide.
    const double terco = w / 3.0;
    const double rotulos[] = {3.0, 2.0, 2.6};
    const QString textos[] = {QStringLiteral("Total Empréstimo: "), QStringLiteral("Total Pago: "), QStringLiteral("Total Restante: ")};
    const QString totais[] = {QStringLiteral("TotalEmprestimo"), QStringLiteral("TotalPago"), QStringLiteral("TotalRestante")};
    for (int i = 0; i < 3; ++i) {
        const double x = i * terco;
        cab.text({x, 1.2, rotulos[i], 0.5}, textos[i], rotulo)
            .field({x + rotulos[i], 1.2, terco - rotulos[i] - 0.1, 0.5}, totais[i], valor);
    }
    // Columns: Nº/Total, Valor, due date, payment date, description, way of payment.
    const double xs[] = {0, 1.7, 5.3, 8.2, 11.4, w - 3.8, w};
    const QString titulos[] = {QStringLiteral("Nº/Total"), QStringLiteral("Valor"), QStringLiteral("Dt Vencimento"),
                               QStringLiteral("Dt do Pagamento"), QStringLiteral("Descrição"), QStringLiteral("Forma Pagamento")};
    const QString colunas[] = {QStringLiteral("NumTotal"), QStringLiteral("Valor"), QStringLiteral("DataVencimento"),
                               QStringLiteral("DataPagamento"), QStringLiteral("Descricao"), QStringLiteral("FormaPag")};
    Band& det = r->body.detail;
    det.height = 0.55;
    // Column i runs from xs[i] to xs[i + 1], which is why xs has one entry more than there are
    // columns. Valor starts at 1.7 + 0.1 = 1.8 and is 5.3 - 1.7 - 0.3 = 3.3 wide. Heading and
    // field use the same left edge and width, so a change to xs moves both.
    for (int i = 0; i < 6; ++i) {
        const bool numero = i == 1;
        const TextStyle t(negrito, numero ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        cab.text({xs[i] + 0.1, 2.0, xs[i + 1] - xs[i] - 0.3, 0.5}, titulos[i], t);
        det.field({xs[i] + 0.1, 0.03, xs[i + 1] - xs[i] - 0.3, 0.48}, colunas[i], numero ? direita : valor);
    }
    cab.line({0, 1.85}, {w, 1.85}, 0.5, Qt::gray);
    cab.line({0, 2.6}, {w, 2.6});
    det.footLine(0, w, 0.01, 0.3, Qt::lightGray);
    return r;
}

} // namespace emprestimo
