/*
 * Loads work-place periods, either those of one person or those of one place, and builds a band
 * report from each. The two loaders work alike: a first query fetches the heading data and proves
 * that the key belongs to the company, a second one fetches the periods, which pass through
 * periodo() and ordena(). The two report builders use no database; they turn the loaded periods
 * into rows with linhas(), hand these to the report to own, and share observacao() for the remark.
 * The two Sql functions only supply statement texts whose :EmpresaID the caller has to bind.
 */
#include "RelatoriosLocalTrabalho.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"

#include <QCollator>
#include <QLocale>
#include <QSqlRecord>

#include <algorithm>

using platform::db::Database;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::Overflow;
using platform::report::RowList;
using platform::report::TextStyle;

namespace localtrabalho {

namespace {

const QString kTituloRelatoriosLocalTrabalho = QStringLiteral("Local de Trabalho");

// Newest start first; periods without a start at the end (every backend sorts nulls its
// own way), then by name.
void ordena(std::vector<Periodo>& periodos)
{
    // One collator serves the whole sort. Brazilian Portuguese rules make an accented initial sort
    // with its plain letter instead of after "Z".
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(periodos.begin(), periodos.end(), [&](const Periodo& a, const Periodo& b) {
        // The tests run from strongest to weakest: having a start, the later start, then the name.
        // Starts of 2021-03-01, none and 2023-05-10 come out as 2023-05-10, 2021-03-01, none. Two
        // periods without a start count as equal dates and are decided by name.
        if (a.DataInicio.isValid() != b.DataInicio.isValid())
            return a.DataInicio.isValid();
        if (a.DataInicio != b.DataInicio)
            return a.DataInicio > b.DataInicio;
        return collator.compare(a.Nome, b.Nome) < 0;
    });
}

// Reads by column alias, so a query that feeds it must deliver Local, Nome, Filial, DataInicio,
// DataTermino and Obs under exactly these names. The values are listed in the field order of
// Periodo, where four strings could be swapped without the compiler noticing.
Periodo periodo(const QSqlRecord& r)
{
    return {r.value(QStringLiteral("Local")).toString(),
            r.value(QStringLiteral("Nome")).toString(),
            r.value(QStringLiteral("Filial")).toString(),
            Database::toDate(r.value(QStringLiteral("DataInicio"))),
            Database::toDate(r.value(QStringLiteral("DataTermino"))),
            r.value(QStringLiteral("Obs")).toString()};
}

// The branch's name, or the company's for a person at the head office.
const QString kFilial = QStringLiteral(
    "(select E.NomeFantasia from Empresa E where E.EmpresaID = coalesce(C.EmpresaIDFilial, C.EmpresaID)) as Filial");

// Gives both reports the same row layout, keeping the order of periodos; a report simply leaves
// unused the fields it does not need. Local is published under the field name "Titulo".
std::unique_ptr<RowList> linhas(const std::vector<Periodo>& periodos)
{
    QList<QVariantList> rows;
    // Obs is trimmed here because observacao() tests for an empty text: a remark of blanks only
    // becomes "" and prints neither its label nor its text.
    for (const Periodo& p : periodos)
        rows << QVariantList{p.Local, p.Nome, p.Filial, p.DataInicio, p.DataTermino, p.Obs.trimmed()};
    return std::make_unique<RowList>(QStringList{QStringLiteral("Titulo"), QStringLiteral("Nome"), QStringLiteral("Filial"),
                                                 QStringLiteral("DataInicio"), QStringLiteral("DataTermino"), QStringLiteral("Obs")},
                                     rows);
}

// A band report that owns the rows it prints.
struct RelatorioLocalTrabalho : BandReport {
    // body.source keeps just a raw pointer to this list, so the rows must stay with the report
    // after the building function returns.
    std::unique_ptr<RowList> fonte;
};


// The remark of a period, under its line, only when it has one.
void observacao(Band& detalhe, double x, double largura)
{
    // The remark starts at 0.5, exactly the detail height that both callers set, so it lies right
    // under the period's line; change the two together. onlyIf names no element and is called
    // after each one added, so label and field each need their own call directly behind them.
    detalhe.text({x, 0.5, 0.9, 0.45}, QStringLiteral("Obs:"), TextStyle(arialBold(9), Qt::AlignLeft | Qt::AlignTop));
    detalhe.onlyIf([](const Context& c) { return !c.text(QStringLiteral("Obs")).isEmpty(); });
    detalhe.field({x + 0.9, 0.5, largura - 0.9, 0.45}, QStringLiteral("Obs"), TextStyle(arial(9), Qt::AlignLeft | Qt::AlignVCenter, Overflow::Wrap));
    detalhe.onlyIf([](const Context& c) { return !c.text(QStringLiteral("Obs")).isEmpty(); });
}

} // namespace

QString SqlPessoasComLocal()
{
    // The place is tested with "in (select ...)" instead of a join, so a person with three periods
    // is listed once. The status condition filters the person, while the inner query accepts only
    // periods at places of the bound company.
    return QStringLiteral("select C.ColaboradorID, C.Nome from Colaborador C where ") + CondicaoSituacao(SituacaoColaborador::Contratados)
        + QStringLiteral(" and C.ColaboradorID in (select CLT.ColaboradorID from ColaboradorLocalTrabalho CLT "
                         "inner join LocalTrabalho LT on LT.LocalTrabalhoID = CLT.LocalTrabalhoID where LT.EmpresaID = :EmpresaID)");
}

QString SqlLocaisComPessoas()
{
    // Here the status condition sits inside the inner query, which is why the closing parenthesis
    // is added after it. A place where ten hired people have periods still gives one row.
    return QStringLiteral("select LT.LocalTrabalhoID, LT.Titulo from LocalTrabalho LT where LT.EmpresaID = :EmpresaID "
                          "and LT.LocalTrabalhoID in (select CLT.LocalTrabalhoID from ColaboradorLocalTrabalho CLT "
                          "inner join Colaborador C on C.ColaboradorID = CLT.ColaboradorID where ")
        + CondicaoSituacao(SituacaoColaborador::Contratados) + QLatin1Char(')');
}

std::optional<Pessoa> CarregaPessoa(Database& db, qint64 EmpresaID, qint64 ColaboradorID)
{
    const platform::db::Params chaves{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("ColaboradorID"), ColaboradorID}};
    // Asks for the person and the company together, so the key of another company's person finds
    // nothing, just like a key that does not exist.
    const QList<QSqlRecord> pessoa = db.records(
        QStringLiteral("select C.Nome, C.Foto, ") + kFilial
            + QStringLiteral(" from Colaborador C where C.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID"),
        chaves);
    if (pessoa.isEmpty())
        return std::nullopt;
    // Periodos starts empty and is filled below. A person without periods is therefore returned
    // with an empty list, not as nullopt.
    Pessoa p{pessoa.first().value(QStringLiteral("Nome")).toString(), pessoa.first().value(QStringLiteral("Filial")).toString(),
             pessoa.first().value(QStringLiteral("Foto")).toByteArray(), {}};
    // No status condition applies here, unlike in CarregaLocal: the periods are read whatever the
    // person's employment status. Person and place must both belong to the company. C.Nome is
    // repeated on each row because periodo() expects that column.
    for (const QSqlRecord& r : db.records(
             QStringLiteral("select LT.Titulo as Local, C.Nome, ") + kFilial
                 + QStringLiteral(", CLT.DataInicio, CLT.DataTermino, CLT.Obs from ColaboradorLocalTrabalho CLT "
                                  "inner join LocalTrabalho LT on LT.LocalTrabalhoID = CLT.LocalTrabalhoID "
                                  "inner join Colaborador C on C.ColaboradorID = CLT.ColaboradorID "
                                  "where CLT.ColaboradorID = :ColaboradorID and C.EmpresaID = :EmpresaID and LT.EmpresaID = :EmpresaID"),
             chaves))
        p.Periodos.push_back(periodo(r));
    ordena(p.Periodos);
    return p;
}

std::optional<Local> CarregaLocal(Database& db, qint64 EmpresaID, qint64 LocalTrabalhoID)
{
    const platform::db::Params chaves{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("LocalTrabalhoID"), LocalTrabalhoID}};
    // Settles first whether the place belongs to the company; only then are its periods read.
    const QList<QSqlRecord> local = db.records(
        QStringLiteral("select Titulo from LocalTrabalho where LocalTrabalhoID = :LocalTrabalhoID and EmpresaID = :EmpresaID"), chaves);
    if (local.isEmpty())
        return std::nullopt;
    Local l{local.first().value(0).toString(), {}};
    // The status condition comes last in the text and keeps the periods of hired people only, so a
    // valid place may come back with an empty list. Someone with two periods at the place gives
    // two rows.
    for (const QSqlRecord& r : db.records(
             QStringLiteral("select LT.Titulo as Local, C.Nome, ") + kFilial
                 + QStringLiteral(", CLT.DataInicio, CLT.DataTermino, CLT.Obs from ColaboradorLocalTrabalho CLT "
                                  "inner join LocalTrabalho LT on LT.LocalTrabalhoID = CLT.LocalTrabalhoID "
                                  "inner join Colaborador C on C.ColaboradorID = CLT.ColaboradorID "
                                  "where CLT.LocalTrabalhoID = :LocalTrabalhoID and LT.EmpresaID = :EmpresaID and ")
                 + CondicaoSituacao(SituacaoColaborador::Contratados),
             chaves))
        l.Periodos.push_back(periodo(r));
    ordena(l.Periodos);
    return l;
}

std::unique_ptr<platform::report::Report> RelatorioPessoa(const Pessoa& pessoa, const QImage& logo)
{
    auto r = std::make_unique<RelatorioLocalTrabalho>();
    r->title = kTituloRelatoriosLocalTrabalho;
    const double w = r->bodyWidth();
    r->pageHeader = BandReport::logoHeader(logo, kTituloRelatoriosLocalTrabalho, w);
    r->pageFooter = BandReport::standardFooter(w);

    // fromData returns a null image for bytes it cannot decode, so such a photo is laid out as if
    // there were none and raises no error.
    const QImage foto = pessoa.Foto.isEmpty() ? QImage() : QImage::fromData(pessoa.Foto);
    Band& titulo = r->reportTitle;
    // Room for the photo only when there is one.
    const double fimFoto = foto.isNull() ? 1.4 : 3.0;
    // fimFoto is where the "Locais" heading starts. With a photo, which ends at 2.8, the band is
    // 3.0 + 0.6 = 3.6 high; without one it is 2.0, just enough for the two text lines that end at
    // 1.3 and the heading.
    titulo.height = fimFoto + 0.6;
    titulo.text({0, 0.2, 1.7, 0.5}, QStringLiteral("Filial :"), TextStyle(arialBold(9)));
    // The text starts at 1.7 and is w - 5.0 wide, so it ends at w - 3.3 and clears the photo that
    // begins at w - 2.6.
    titulo.text({1.7, 0.2, w - 5.0, 0.5}, pessoa.Filial, TextStyle(arial(9)));
    if (!foto.isNull())
        titulo.image({w - 2.6, 0.2, 2.6, 2.6}, foto);
    titulo.text({0, 0.8, 1.7, 0.5}, QStringLiteral("Nome:"), TextStyle(arialBold(9)));
    titulo.text({1.7, 0.8, w - 5.0, 0.5}, pessoa.Nome, TextStyle(arial(9)));
    titulo.text({0, fimFoto, w, 0.6}, QStringLiteral("Locais"), TextStyle(arialBold(11)));

    r->fonte = linhas(pessoa.Periodos);
    r->body.source = r->fonte.get();
    // Reserves the last 5.0 of the width for two date columns of 2.5 each; the title takes the
    // rest less a gap of 0.2.
    const double xData = w - 5.0;
    Band& cab = r->body.columnHeader;
    cab.height = 0.6;
    cab.text({0, 0.05, xData - 0.2, 0.5}, QStringLiteral("Título"), TextStyle(arialBold(9)));
    cab.text({xData, 0.05, 2.5, 0.5}, QStringLiteral("Data Início"), TextStyle(arialBold(9)));
    cab.text({xData + 2.5, 0.05, 2.5, 0.5}, QStringLiteral("Data Término"), TextStyle(arialBold(9)));
    cab.line({0, 0.58}, {w, 0.58});
    Band& det = r->body.detail;
    det.height = 0.5;
    // Person and branch are already in the title band, so the row shows only the place and its
    // dates.
    det.field({0, 0, xData - 0.2, 0.45}, QStringLiteral("Titulo"), TextStyle(arial(9)));
    det.field({xData, 0, 2.5, 0.45}, QStringLiteral("DataInicio"), TextStyle(arial(9)));
    det.field({xData + 2.5, 0, 2.5, 0.45}, QStringLiteral("DataTermino"), TextStyle(arial(9)));
    observacao(det, 0.5, w - 0.5);
    return r;
}

std::unique_ptr<platform::report::Report> RelatorioLocal(const Local& local, const QImage& logo)
{
    auto r = std::make_unique<RelatorioLocalTrabalho>();
    r->title = kTituloRelatoriosLocalTrabalho;
    const double w = r->bodyWidth();
    r->pageHeader = BandReport::logoHeader(logo, kTituloRelatoriosLocalTrabalho, w);
    r->pageFooter = BandReport::standardFooter(w);
    // The summary band picks this up by the name "Total"; it equals the number of detail rows.
    r->params.insert(QStringLiteral("Total"), int(local.Periodos.size()));

    Band& titulo = r->reportTitle;
    titulo.height = 0.9;
    titulo.text({0, 0.2, 1.5, 0.5}, QStringLiteral("Local:"), TextStyle(arialBold(9)));
    titulo.text({1.5, 0.2, w - 1.5, 0.5}, local.Titulo, TextStyle(arial(9)));

    r->fonte = linhas(local.Periodos);
    r->body.source = r->fonte.get();
    // Five edges for four columns: column i runs from xs[i] to xs[i + 1] less a gap of 0.2, so the
    // name is 7.8 wide and the branch 5.8. The closing edge w lets the last column fill the page.
    const double xs[] = {0, 8.0, 14.0, 16.5, w};
    const QString titulos[] = {QStringLiteral("Colaborador"), QStringLiteral("Filial"), QStringLiteral("Data Início"),
                               QStringLiteral("Data Término")};
    const QString campos[] = {QStringLiteral("Nome"), QStringLiteral("Filial"), QStringLiteral("DataInicio"),
                              QStringLiteral("DataTermino")};
    Band& cab = r->body.columnHeader;
    cab.height = 0.6;
    Band& det = r->body.detail;
    det.height = 0.5;
    // Heading, field and edges are matched by index, so a new column needs an entry in all three
    // arrays and a higher loop bound.
    for (int i = 0; i < 4; ++i) {
        cab.text({xs[i], 0.05, xs[i + 1] - xs[i] - 0.2, 0.5}, titulos[i], TextStyle(arialBold(9)));
        det.field({xs[i], 0, xs[i + 1] - xs[i] - 0.2, 0.45}, campos[i], TextStyle(arial(9)));
    }
    cab.line({0, 0.58}, {w, 0.58});
    observacao(det, 0.5, w - 0.5);

    Band& s = r->summary;
    s.height = 0.9;
    s.line({0, 0.1}, {w, 0.1});
    s.text({0, 0.25, 4.5, 0.5}, QStringLiteral("Total de Colaboradores :"), TextStyle(arialBold(9)));
    s.value({4.5, 0.25, 3, 0.5}, [](const Context& c) { return c.param(QStringLiteral("Total")); }, TextStyle(arial(9)));
    return r;
}

} // namespace localtrabalho
