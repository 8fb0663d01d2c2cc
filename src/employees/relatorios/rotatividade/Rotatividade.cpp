/*
 * Reads a company's admissions and dismissals from its employment periods and turns them into
 * reports along two separate paths. Carrega fills a Movimentos with the people of a date range,
 * which Lista lays out as a band report and PorMes draws month by month. CarregaMeses fills a
 * Meses with counts and costs per calendar month, which Imagem plots and Paginas prints with
 * averages and totals. The database is touched by the loading functions alone; the reports keep
 * copies of what they print, so the caller may release the loaded data.
 */
#include "Rotatividade.h"

#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "employees/relatorios/RelatoriosPessoal.h"
#include "platform/chart/Chart.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"

#include <QSqlRecord>

#include <algorithm>

using platform::Money;
using platform::db::Database;
using platform::db::Params;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Canvas;
using platform::report::Context;
using platform::report::DrawnReport;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::Orientation;
using platform::report::RowList;
using platform::report::Tab;
using platform::report::TextStyle;

namespace rotatividade {

namespace {

// The people of the company, or of one of its branches.
QString filtroPessoas(qint64 FilialID)
{
    // The text starts with " and", so it must follow an existing condition, in a query that gives
    // Colaborador the alias C. The :FilialID placeholder appears under the same test (FilialID >
    // 0) that parametros uses to bind it; change both together. Zero or less means the whole
    // company.
    return FilialID > 0 ? QStringLiteral(" and C.EmpresaID = :EmpresaID and C.EmpresaIDFilial = :FilialID")
                        : QStringLiteral(" and C.EmpresaID = :EmpresaID");
}

Params parametros(qint64 EmpresaID, qint64 FilialID, const QDate& Inicio, const QDate& Termino)
{
    Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("Inicio"), Inicio}, {QStringLiteral("Termino"), Termino}};
    // Bound just when filtroPessoas wrote the placeholder, so the values match the query text.
    if (FilialID > 0)
        p.insert(QStringLiteral("FilialID"), FilialID);
    return p;
}

// The title comes from a left join, so it is null for a person without one. An empty title that is
// not null stays empty.
QString cargo(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("Nenhum") : v.toString();
}

QString reais(const Money& m)
{
    return QStringLiteral("R$ ") + m.format();
}

// Owns the row lists that the report's sections point to with raw pointers, so that they live as
// long as the report returned by Lista.
struct RelatorioRotatividade : BandReport {
    std::unique_ptr<RowList> uma, admitidos, demitidos;
};

const QString kSemMovimento = QStringLiteral("Não há nenhum registro de admissão/rescisão no período de data selecionado.");

} // namespace

// Dismissals without a recorded value were loaded as zero, so they add nothing; with no dismissals
// the result is a zero amount.
Money Movimentos::Custo() const
{
    Money total;
    for (const Demissao& d : Demissoes)
        total += d.ValorDemissao;
    return total;
}

// Counts employment periods, not people. An admission in the range counts if the person has some
// period still open; a dismissal in the range counts if none of the person's periods lacks an
// admission date. Carrega applies neither test, so the two need not agree: a period that began on
// 5 March and ended on 20 March counts once here for a March range, yet Carrega puts it in both
// lists.
int ContaMovimentos(Database& db, qint64 EmpresaID, qint64 FilialID, const QDate& Inicio, const QDate& Termino)
{
    const QString sql = QStringLiteral("select count(*) from Colaborador C inner join ColaboradorAdmissaoRescisao P on P.ColaboradorID = C.ColaboradorID "
                                       "where P.EmpresaID = :EmpresaID")
        + filtroPessoas(FilialID)
        + QStringLiteral(" and ((P.DataAdmissao >= :Inicio and P.DataAdmissao <= :Termino and P.ColaboradorID in "
                         "(select O.ColaboradorID from ColaboradorAdmissaoRescisao O where O.EmpresaID = :EmpresaID and O.DataRescisao is null)) "
                         "or (P.DataRescisao >= :Inicio and P.DataRescisao <= :Termino and P.ColaboradorID not in "
                         "(select O.ColaboradorID from ColaboradorAdmissaoRescisao O where O.EmpresaID = :EmpresaID and O.DataAdmissao is null)))");
    return db.scalar(sql, parametros(EmpresaID, FilialID, Inicio, Termino)).toInt();
}

// Makes two independent reads of the same periods, one by admission date and one by dismissal
// date, both ends of the range included. A period with both dates in the range is therefore in
// both lists.
Movimentos Carrega(Database& db, qint64 EmpresaID, qint64 FilialID, const QDate& Inicio, const QDate& Termino)
{
    const Params p = parametros(EmpresaID, FilialID, Inicio, Termino);
    // Shared by both reads so that they select the same people. The left join keeps those without
    // a title, whom an inner join would drop.
    const QString de = QStringLiteral("from Colaborador C inner join ColaboradorAdmissaoRescisao P on P.ColaboradorID = C.ColaboradorID "
                                      "left join Titulo T on T.TituloID = C.TituloID where P.EmpresaID = :EmpresaID")
        + filtroPessoas(FilialID);
    Movimentos m;
    for (const QSqlRecord& r : db.records(QStringLiteral("select T.Titulo, C.Nome, P.DataAdmissao ") + de
                                              + QStringLiteral(" and P.DataAdmissao >= :Inicio and P.DataAdmissao <= :Termino"),
                                          p))
        m.Admissoes.push_back({cargo(r.value(0)), r.value(1).toString(), Database::toDate(r.value(2))});
    // A null ValorDemissao becomes zero, so the dismissal is still listed and counted.
    for (const QSqlRecord& r : db.records(QStringLiteral("select T.Titulo, C.Nome, P.DataAdmissao, P.DataRescisao, P.ValorDemissao ") + de
                                              + QStringLiteral(" and P.DataRescisao >= :Inicio and P.DataRescisao <= :Termino"),
                                          p))
        m.Demissoes.push_back({cargo(r.value(0)), r.value(1).toString(), Database::toDate(r.value(2)), Database::toDate(r.value(3)),
                               Money::fromDatabase(r.value(4)).value_or(Money())});
    // Latest admission first, and people admitted on the same day by name. The ordering is done
    // here so that names follow MenorNome instead of the database's collation.
    std::stable_sort(m.Admissoes.begin(), m.Admissoes.end(), [](const Admissao& a, const Admissao& b) {
        return a.DataAdmissao != b.DataAdmissao ? a.DataAdmissao > b.DataAdmissao : relatoriospessoal::MenorNome(a.Nome, b.Nome);
    });
    // Dismissals are ordered by admission date too, not by the date they ended; PorMes keeps this
    // order within a month.
    std::stable_sort(m.Demissoes.begin(), m.Demissoes.end(), [](const Demissao& a, const Demissao& b) {
        return a.DataAdmissao != b.DataAdmissao ? a.DataAdmissao > b.DataAdmissao : relatoriospessoal::MenorNome(a.Nome, b.Nome);
    });
    // The count below has no date placeholders, so it gets its own parameters instead of p.
    Params pa{{QStringLiteral("EmpresaID"), EmpresaID}};
    if (FilialID > 0)
        pa.insert(QStringLiteral("FilialID"), FilialID);
    // Inicio and Termino play no part in this figure: it is the present headcount, whatever period
    // is being reported. The employment condition has to come first because filtroPessoas begins
    // with " and".
    m.Ativos = db.scalar(QStringLiteral("select count(*) from Colaborador C where ") + CondicaoColaboradorEmpregado() + filtroPessoas(FilialID),
                         pa)
                   .toInt();
    return m;
}

// Builds the listing with one block for admissions and one for dismissals, followed by the totals.
// An empty list loses its block, headings included, but its total still prints as 0.
std::unique_ptr<platform::report::Report> Lista(const Movimentos& m, const QDate& Inicio, const QDate& Termino, const QImage& logo)
{
    auto r = std::make_unique<RelatorioRotatividade>();
    r->title = QStringLiteral("Rotatividade");
    const double w = r->bodyWidth();
    r->pageHeader = relatoriospessoal::Cabecalho(logo, r->title, w);
    r->pageFooter = BandReport::standardFooter(w);
    const Font normal = arial(8), negrito = arialBold(8), secao = arialBold(11);
    Band& t = r->reportTitle;
    t.height = 0.8;
    t.text({0, 0.1, w, 0.6}, QStringLiteral("Período de ") + DataParaTexto(Inicio) + QStringLiteral(" à ") + DataParaTexto(Termino),
           TextStyle(arialBold(10), Qt::AlignHCenter | Qt::AlignVCenter));

    // The values of a row must stand in the same order as the field names given to the RowList
    // below. The length of service and the formatted cost are worked out here, so the bands print
    // them as plain text.
    QList<QVariantList> adm, dem;
    for (const Admissao& a : m.Admissoes)
        adm << QVariantList{a.Cargo, a.Nome, a.DataAdmissao};
    for (const Demissao& d : m.Demissoes)
        dem << QVariantList{d.Cargo, d.Nome, d.DataAdmissao, d.DataRescisao, RetornaPeriodoPorExtenso(d.DataRescisao, d.DataAdmissao),
                            reais(d.ValorDemissao)};
    // These names are the keys by which bloco's detail fields find their values; renaming one
    // means changing the list passed to bloco as well.
    r->admitidos = std::make_unique<RowList>(QStringList{QStringLiteral("calcTitulo"), QStringLiteral("Nome"), QStringLiteral("DataAdmissao")}, adm);
    r->demitidos = std::make_unique<RowList>(QStringList{QStringLiteral("calcTitulo"), QStringLiteral("Nome"), QStringLiteral("DataAdmissao"),
                                                         QStringLiteral("DataRescisao"), QStringLiteral("calcTempoEmpresa"), QStringLiteral("Valor")},
                                             dem);
    // The body is a single empty row whose two child sections are the blocks.
    r->uma = std::make_unique<RowList>(QStringList{QStringLiteral("x")}, QList<QVariantList>{QVariantList{1}});
    r->body.source = r->uma.get();
    // Adds one child section with title, column headings and detail. colunas and campos run in
    // parallel: entry i of one describes entry i of the other, so both need the same length. The
    // captures by reference are fine because bloco is called just within Lista.
    const auto bloco = [&](RowList* fonte, const QString& titulo, const std::vector<std::pair<QString, double>>& colunas, const QStringList& campos) {
        platform::report::Section& s = r->body.addChild();
        RowList* f = fonte;
        // This runs after bloco has returned, so it captures the pointer by value. It hands out a
        // copy of the list, reset first, while the original stays with the report and can serve
        // another pass.
        s.rows = [f](const Context&) {
            f->reset();
            return std::unique_ptr<platform::report::RowSource>(new RowList(*f));
        };
        s.title.height = 0.8;
        s.title.text({0, 0.2, w, 0.55}, titulo, TextStyle(secao));
        Band& cab = s.columnHeader;
        cab.height = 0.55;
        Band& det = s.detail;
        det.height = 0.45;
        // x is the left edge of the current column and grows by its full width, while the text
        // gets 0.15 less, which leaves a gap before the next. With w = 18 the admission columns
        // start at 0, 6 and 15.
        double x = 0;
        for (int i = 0; i < int(colunas.size()); ++i) {
            // The first two columns, title and name, are left-aligned and the later ones centred,
            // except the cost, which is right-aligned so that amounts line up. Heading and detail
            // share the alignment.
            const Qt::Alignment a = i >= 2 ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
            const Qt::Alignment av = campos[i] == QLatin1String("Valor") ? Qt::AlignRight | Qt::AlignVCenter : a;
            cab.text({x, 0.05, colunas[size_t(i)].second - 0.15, 0.45}, colunas[size_t(i)].first, TextStyle(negrito, av));
            det.field({x, 0.02, colunas[size_t(i)].second - 0.15, 0.4}, campos[i], TextStyle(normal, av));
            x += colunas[size_t(i)].second;
        }
        cab.line({0, 0.53}, {w, 0.53});
    };
    // The column widths add up to w in both blocks, since the name takes what the others leave:
    // 6.0 + 3.0 = 9.0 here, and 3.6 + 2.3 + 2.3 + 3.6 + 3.6 = 15.4 for dismissals. A change to one
    // fixed width needs the same change in the name's.
    if (!m.Admissoes.empty())
        bloco(r->admitidos.get(), QStringLiteral("Admitido(s):"),
              {{QStringLiteral("Cargo"), 6.0}, {QStringLiteral("Nome"), w - 9.0}, {QStringLiteral("Data Admissão"), 3.0}},
              {QStringLiteral("calcTitulo"), QStringLiteral("Nome"), QStringLiteral("DataAdmissao")});
    if (!m.Demissoes.empty())
        bloco(r->demitidos.get(), QStringLiteral("Demitido(s)"),
              {{QStringLiteral("Cargo"), 3.6},
               {QStringLiteral("Nome"), w - 15.4},
               {QStringLiteral("Data Admissão"), 2.3},
               {QStringLiteral("Data Rescisão"), 2.3},
               {QStringLiteral("Tempo de Empresa"), 3.6},
               {QStringLiteral("Custo da Rescisão"), 3.6}},
              {QStringLiteral("calcTitulo"), QStringLiteral("Nome"), QStringLiteral("DataAdmissao"), QStringLiteral("DataRescisao"),
               QStringLiteral("calcTempoEmpresa"), QStringLiteral("Valor")});

    Band& s = r->summary;
    // Has to hold the four totals: they start at 0.85, 1.35, 1.85 and 2.35, and the last ends at
    // 2.80. A fifth would end at 3.30, beyond this height.
    s.height = 3.0;
    s.text({0, 0.2, w, 0.6}, QStringLiteral("Totais"), TextStyle(secao));
    const std::pair<QString, QString> totais[] = {{QStringLiteral("Admitido:"), QString::number(m.Admissoes.size())},
                                                  {QStringLiteral("Demitido:"), QString::number(m.Demissoes.size())},
                                                  {QStringLiteral("Admitidos Atualmente na Empresa:"), QString::number(m.Ativos)},
                                                  {QStringLiteral("Total de Custo das Rescisões:"), reais(m.Custo())}};
    double y = 0.85;
    for (const auto& [rotulo, valor] : totais) {
        s.text({0, y, 6.0, 0.45}, rotulo, TextStyle(arialBold(9)));
        s.text({6.0, y, w - 6.0, 0.45}, valor, TextStyle(arial(9)));
        y += 0.5;
    }
    return r;
}

// Draws the movements in calendar months, each with its own totals, and closes with those of the
// period. The drawing function holds copies of its data because it is kept in the report, which
// outlives this call.
std::unique_ptr<platform::report::Report> PorMes(const Movimentos& m, const QDate& Inicio, const QDate& Termino, const QImage& logo)
{
    auto r = std::make_unique<DrawnReport>(Orientation::Portrait, [m, Inicio, Termino, logo](Canvas& c) {
        platform::report::useStandardHeaderFooter(c, logo);
        const double W = c.pageWidth();
        // Replaces the header set just above with one that adds the report's name; it is assigned
        // before c.begin() so that the first page has it too.
        c.onHeader = [logo, W](Canvas& c) {
            ImprimeCabecalhoRelatorio(c, logo);
            c.setFont(QStringLiteral("Segoe UI"), 20, true);
            c.newLine(2);
            // A 14.0 wide tab centred on the page: with W = 21 it starts at 3.5 and ends at 17.5.
            c.setTabs({Tab{(W - 14.0) / 2, 14.0, Qt::AlignHCenter}});
            c.printTab(QStringLiteral("Rotatividade de Colaboradores"));
            c.clearTabs();
            c.newLine(2);
        };
        c.onFooter = [](Canvas& c) { ImprimeRodapeRelatorio(c); };
        using platform::report::BorderBottom;
        const platform::report::TabSet s1{Tab{1.5, W - 3, Qt::AlignLeft, BorderBottom}};
        const platform::report::TabSet s2{Tab{2.0, W - 3.5, Qt::AlignLeft, BorderBottom}};
        // A start of -1 places a tab right after the previous one. With W = 21 the columns run
        // from 2.5 through 7.5 and 17.5 to 19.5, the same right edge as s1 and s2. Headings pass
        // BorderBottom and rows pass 0, so both share one set of columns.
        const auto admissao = [&](int bordas) {
            return platform::report::TabSet{Tab{2.5, 5.0, Qt::AlignLeft, bordas}, Tab{-1, W - 11, Qt::AlignLeft, bordas}, Tab{-1, 2.0, Qt::AlignHCenter, bordas}};
        };
        const auto demissao = [&](int bordas) {
            return platform::report::TabSet{Tab{2.5, 3.0, Qt::AlignLeft, bordas},     Tab{-1, W - 17.3, Qt::AlignLeft, bordas},
                                            Tab{-1, 1.9, Qt::AlignHCenter, bordas},   Tab{-1, 1.9, Qt::AlignHCenter, bordas},
                                            Tab{-1, 2.8, Qt::AlignHCenter, bordas},   Tab{-1, 3.1, Qt::AlignRight, bordas}};
        };
        const Font titulo(QStringLiteral("Segoe UI"), 16, true), sub(QStringLiteral("Segoe UI Light"), 14, true);
        const Font cab(QStringLiteral("Segoe UI"), 8, true), linha(QStringLiteral("Segoe UI Light"), 8);
        // Prints one line, one text per tab. The font is set before the tabs and the line feed
        // because the height of a line depends on it.
        const auto escreve = [&](const platform::report::TabSet& tabs, const Font& f, const QStringList& textos) {
            c.setFont(f);
            c.setTabs(tabs);
            for (const QString& t : textos)
                c.printTab(t, f);
            c.newLine();
        };
        // Kept apart so that the heading can be printed again when the list goes on to a new page;
        // cabDemissao serves the same purpose.
        const auto cabAdmissao = [&] {
            escreve(s2, sub, {QStringLiteral("Admitidos:")});
            escreve(admissao(BorderBottom), cab, {QStringLiteral("Cargo"), QStringLiteral("Nome"), QStringLiteral("Data Admissão")});
        };
        const auto cabDemissao = [&] {
            escreve(s2, sub, {QStringLiteral("Demitidos:")});
            escreve(demissao(BorderBottom), cab,
                    {QStringLiteral("Cargo"), QStringLiteral("Nome"), QStringLiteral("Data Admissão"), QStringLiteral("Data Rescisão"),
                     QStringLiteral("Tempo de Casa"), QStringLiteral("Custo da Rescisão")});
        };
        c.begin();
        int totalAdm = 0, totalDem = 0;
        Money totalCusto;
        // Every month from Inicio's to Termino's, the month that begins on Termino included.
        for (QDate a = Inicio; a.isValid() && a <= Termino; a = QDate(a.year(), a.month(), 1).addMonths(1)) {
            // The month's window is cut at both ends of the period. From 15 January to 10 March
            // the windows are 15 to 31 January, the whole of February, and 1 to 10 March. They
            // neither overlap nor leave gaps, so a movement is counted in one month.
            const QDate fim = std::min(QDate(a.year(), a.month(), a.daysInMonth()), Termino);
            // These point into the captured copy m, which is not changed while drawing, and they
            // keep the order given by Carrega.
            std::vector<const Admissao*> adm;
            std::vector<const Demissao*> dem;
            for (const Admissao& x : m.Admissoes)
                if (x.DataAdmissao >= a && x.DataAdmissao <= fim)
                    adm.push_back(&x);
            for (const Demissao& x : m.Demissoes)
                if (x.DataRescisao >= a && x.DataRescisao <= fim)
                    dem.push_back(&x);
            // A month without movements prints nothing, not even its name.
            if (adm.empty() && dem.empty())
                continue;
            // linesLeft() counts in lines of the current font, so the font is set before the test;
            // the same holds for the later checks.
            c.setFont(titulo);
            c.newLine();
            // Keeps the month's name from being stranded at the foot of a page, away from its
            // first list.
            if (c.linesLeft() <= 15)
                c.newPage();
            escreve(s1, titulo, {RetornaNomeMes(a.month()) + QStringLiteral(" de ") + QString::number(a.year())});
            c.newLine();
            Money custo;
            if (!adm.empty()) {
                c.setFont(linha);
                // Asks for more room than the row check below, so that the headings are followed
                // by rows on the same page.
                if (c.linesLeft() <= 7)
                    c.newPage();
                cabAdmissao();
                for (const Admissao* x : adm) {
                    // After cabAdmissao the heading's font is current, so the row's font is
                    // restored before the lines are counted.
                    c.setFont(linha);
                    if (c.linesLeft() <= 5) {
                        c.newPage();
                        cabAdmissao();
                    }
                    escreve(admissao(0), linha, {x->Cargo, x->Nome, DataParaTexto(x->DataAdmissao)});
                }
                c.newLine();
            }
            if (!dem.empty()) {
                c.setFont(linha);
                if (c.linesLeft() <= 7)
                    c.newPage();
                cabDemissao();
                for (const Demissao* x : dem) {
                    c.setFont(linha);
                    if (c.linesLeft() <= 5) {
                        c.newPage();
                        cabDemissao();
                    }
                    escreve(demissao(0), linha,
                            {x->Cargo, x->Nome, DataParaTexto(x->DataAdmissao), DataParaTexto(x->DataRescisao),
                             RetornaPeriodoPorExtenso(x->DataRescisao, x->DataAdmissao), reais(x->ValorDemissao)});
                    // The month's cost is summed while its rows are printed; it stays zero when
                    // there are no dismissals.
                    custo += x->ValorDemissao;
                }
                c.newLine();
            }
            c.setFont(sub);
            // Keeps the heading and the three totals of the month together on one page.
            if (c.linesLeft() <= 10)
                c.newPage();
            escreve(s2, sub, {QStringLiteral("Totais do mês:")});
            // Two equal halves, labels right-aligned and values left-aligned, so they meet on one
            // vertical line: with W = 21, at 2.0 + 8.75 = 10.75.
            const platform::report::TabSet s7{Tab{2.0, (W - 3.5) / 2, Qt::AlignRight}, Tab{-1, (W - 3.5) / 2, Qt::AlignLeft}};
            const Font r8(QStringLiteral("Segoe UI"), 8, true), v8(QStringLiteral("Segoe UI"), 8);
            for (const auto& [rot, val] : {std::pair{QStringLiteral("Admitido: "), QString::number(adm.size())},
                                           std::pair{QStringLiteral("Demitido: "), QString::number(dem.size())},
                                           std::pair{QStringLiteral("Custo das Rescisões: "), reais(custo)}}) {
                c.setFont(v8);
                c.setTabs(s7);
                c.printTab(rot, r8);
                c.printTab(val, v8);
                c.newLine();
            }
            // Skipped months would add zero, so these sums cover the whole period.
            totalAdm += int(adm.size());
            totalDem += int(dem.size());
            totalCusto += custo;
        }
        c.setFont(titulo);
        if (c.linesLeft() <= 15)
            c.newPage();
        escreve(s1, titulo, {QStringLiteral("Totais")});
        // Here the halves meet at the middle of the page, since 1.5 + (W / 2 - 1.5) = W / 2.
        const platform::report::TabSet s8{Tab{1.5, W / 2 - 1.5, Qt::AlignRight}, Tab{-1, W / 2 - 1.5, Qt::AlignLeft}};
        const Font r14(QStringLiteral("Segoe UI Light"), 14, true), v14(QStringLiteral("Segoe UI Light"), 14);
        // The present headcount comes from m.Ativos because it cannot be derived from the months'
        // movements.
        for (const auto& [rot, val] : {std::pair{QStringLiteral("Admitido: "), QString::number(totalAdm)},
                                       std::pair{QStringLiteral("Demitido: "), QString::number(totalDem)},
                                       std::pair{QStringLiteral("Admitidos Atualmente na Empresa: "), QString::number(m.Ativos)},
                                       std::pair{QStringLiteral("Custo das Rescisões: "), reais(totalCusto)}}) {
            c.setFont(v14);
            c.setTabs(s8);
            c.printTab(rot, r14);
            c.printTab(val, v14);
            c.newLine();
        }
        c.clearTabs();
    });
    r->title = QStringLiteral("Rotatividade de Colaboradores");
    return r;
}

int Meses::TotalAdmitidos() const
{
    int t = 0;
    for (int v : Admitidos)
        t += v;
    return t;
}

int Meses::TotalDemitidos() const
{
    int t = 0;
    for (int v : Demitidos)
        t += v;
    return t;
}

Money Meses::TotalCustos() const
{
    Money t;
    for (const Money& v : Custos)
        t += v;
    return t;
}

// Widens the range to whole months: from 15/11/2023 to 10/02/2024 it reads 01/11/2023 to
// 29/02/2024 and returns four entries. It covers the whole company, with no filter by branch.
Meses CarregaMeses(Database& db, qint64 EmpresaID, const QDate& De, const QDate& Ate)
{
    Meses out;
    const QDate primeiro(De.year(), De.month(), 1);
    const QDate ultimoMes(Ate.year(), Ate.month(), 1);
    // An invalid date, or an end in an earlier month than the start, gives an empty result. The
    // comparison is by month, so 20 May to 10 May still yields May.
    if (!De.isValid() || !Ate.isValid() || ultimoMes < primeiro)
        return out;
    const QDate ultimo = ultimoMes.addMonths(1).addDays(-1);
    // The four lists grow together, so one index serves them all. Months without movements keep
    // their zeros and still show in the charts, unlike in PorMes. The names carry no year, so they
    // repeat in ranges longer than twelve months.
    for (QDate m = primeiro; m <= ultimoMes; m = m.addMonths(1)) {
        out.Nomes << RetornaNomeMes(m.month());
        out.Admitidos << 0;
        out.Demitidos << 0;
        out.Custos << Money();
    }
    // Months elapsed since the first one: with a start in November 2023, January 2024 gives 12 + 1
    // - 11 = 2, the third entry.
    const auto indice = [&](const QDate& d) { return (d.year() - primeiro.year()) * 12 + d.month() - primeiro.month(); };
    const Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("De"), primeiro}, {QStringLiteral("Ate"), ultimo}};
    // Two range reads on the periods' dates, counted per month here.
    for (const QSqlRecord& r : db.records(QStringLiteral("select DataAdmissao from ColaboradorAdmissaoRescisao where EmpresaID = :EmpresaID "
                                                         "and DataAdmissao >= :De and DataAdmissao <= :Ate"),
                                          p)) {
        const int i = indice(Database::toDate(r.value(0)));
        // Guards the lists against a date that could not be converted, whose index would fall
        // outside them.
        if (i >= 0 && i < out.Quantidade())
            ++out.Admitidos[i];
    }
    for (const QSqlRecord& r : db.records(QStringLiteral("select DataRescisao, ValorDemissao from ColaboradorAdmissaoRescisao where EmpresaID = :EmpresaID "
                                                         "and DataRescisao >= :De and DataRescisao <= :Ate"),
                                          p)) {
        const int i = indice(Database::toDate(r.value(0)));
        if (i >= 0 && i < out.Quantidade()) {
            ++out.Demitidos[i];
            // A dismissal without a value raises the count and adds zero to the cost.
            out.Custos[i] += Money::fromDatabase(r.value(1)).value_or(Money());
        }
    }
    return out;
}

// Divides with Money's fixed-point arithmetic instead of floating point: 5 movements over 4 months
// give "1,25". The test on meses avoids a division by zero when no month was loaded.
QString Media(int total, int meses)
{
    if (meses <= 0)
        return QStringLiteral("0,00");
    // "##0.00": a count's average is never grouped in thousands (the costs' average is money).
    return Money::fromWhole(total).scaled(1, meses).format(2, false);
}

namespace {

// Describes a chart with a single series, one value for each month name. The series carries the
// same name as the title, so the legend is switched off.
platform::chart::ChartSpec especificacao(const Meses& meses, Grafico g, bool barras)
{
    platform::chart::ChartSpec c;
    QList<double> valores;
    QString nome;
    switch (g) {
    case Grafico::Admitidos:
        nome = QStringLiteral("Admitidos");
        for (int v : meses.Admitidos)
            valores << v;
        break;
    case Grafico::Demitidos:
        nome = QStringLiteral("Demitidos");
        for (int v : meses.Demitidos)
            valores << v;
        break;
    case Grafico::Custos:
        nome = QStringLiteral("Custos");
        // The conversion to double serves the plot alone; printed averages and totals are computed
        // in Money.
        for (const Money& v : meses.Custos)
            valores << double(v.units()) / double(Money::Scale);
        break;
    }
    c.title = nome;
    c.categories = meses.Nomes;
    c.legend = false;
    platform::chart::Series s(barras ? platform::chart::SeriesKind::Bar : platform::chart::SeriesKind::Line, nome, valores);
    s.penWidth = 2;
    s.pointMarks = false;
    c.series.push_back(s);
    return c;
}

} // namespace

QImage Imagem(const Meses& meses, Grafico g, bool barras, const QSize& tamanho)
{
    return platform::chart::renderChart(especificacao(meses, g, barras), tamanho, 2.0);
}

// Puts one chart on each landscape page, in the order of graficos. The images are rendered before
// the report is made, so drawing the pages again reuses them.
std::unique_ptr<platform::report::Report> Paginas(const Meses& meses, const QList<Grafico>& graficos, bool barras)
{
    std::vector<std::pair<Grafico, QImage>> imagens;
    for (Grafico g : graficos)
        imagens.emplace_back(g, Imagem(meses, g, barras, QSize(2400, 1200)));
    auto r = std::make_unique<DrawnReport>(Orientation::Landscape, [meses, imagens](Canvas& c) {
        const double W = c.pageWidth();
        bool primeira = true;
        c.begin();
        for (const auto& [g, img] : imagens) {
            // c.begin() has already opened the first page, so a break is needed just from the
            // second chart on.
            if (!primeira)
                c.newPage();
            primeira = false;
            c.setFont(QStringLiteral("Segoe UI"), 25, true);
            c.newLine(2);
            const QString titulo = g == Grafico::Admitidos ? QStringLiteral("Admitidos") : g == Grafico::Demitidos ? QStringLiteral("Demitidos") : QStringLiteral("Custos");
            c.printCentered(titulo);
            // The chart takes the space from below the title down to 3.0 above the section's
            // bottom. The figures start at 2.5 above it, which leaves 0.5 between them.
            const double topo = c.y() + c.lineHeight() + 1.0;
            const double base = c.sectionBottom() - 3.0;
            c.image(QRectF(0.5, topo, W - 1.0, base - topo), img, true);
            c.setFont(QStringLiteral("Segoe UI"), 15);
            c.setY(c.sectionBottom() - 2.5);
            QString r1, v1, r2, v2;
            const int n = meses.Quantidade();
            switch (g) {
            case Grafico::Admitidos:
                r1 = QStringLiteral("Media de Admissões:  "), v1 = Media(meses.TotalAdmitidos(), n);
                r2 = QStringLiteral("Total de Admissões:  "), v2 = QString::number(meses.TotalAdmitidos());
                break;
            case Grafico::Demitidos:
                r1 = QStringLiteral("Media de Demissões:  "), v1 = Media(meses.TotalDemitidos(), n);
                r2 = QStringLiteral("Total de Demissões:  "), v2 = QString::number(meses.TotalDemitidos());
                break;
            case Grafico::Custos:
                r1 = QStringLiteral("Média de custos em demissões:  ");
                // The average cost is money, so it uses the normal Money format instead of Media's
                // ungrouped one, and needs its own guard against zero months.
                v1 = QStringLiteral("R$ ") + (n > 0 ? meses.TotalCustos().scaled(1, n).format() : QStringLiteral("0,00"));
                r2 = QStringLiteral("Total de Custo:  "), v2 = QStringLiteral("R$ ") + meses.TotalCustos().format();
                break;
            }
            const Font rot(QStringLiteral("Segoe UI"), 15, true), val(QStringLiteral("Segoe UI"), 15);
            // The four widths add up to W - 1.0, so the line spans the same margins as the chart.
            // With W = 29.7 the tabs start at 0.5, 9.925, 15.35 and 22.775 and end at 29.2.
            c.setTabs({Tab{0.5, W / 4 + 2, Qt::AlignRight}, Tab{-1, W / 4 - 2, Qt::AlignLeft}, Tab{-1, W / 4, Qt::AlignRight}, Tab{-1, W / 4 - 1.0, Qt::AlignLeft}});
            c.printTab(r1, rot);
            c.printTab(v1, val);
            c.printTab(r2, rot);
            c.printTab(v2, val);
            c.clearTabs();
        }
    });
    r->title = QStringLiteral("Gráficos de Rotatividade");
    return r;
}

// Returns the company itself first, then the companies that have it as EmpresaMatrizID, by name.
QList<QPair<qint64, QString>> Filiais(Database& db, qint64 EmpresaID)
{
    const QList<QSqlRecord> linhas = db.records(
        QStringLiteral("select EmpresaID, NomeFantasia, case when EmpresaID = :EmpresaID then 0 else 1 end as Ordem from Empresa "
                       "where EmpresaID = :EmpresaID or EmpresaMatrizID = :EmpresaID"),
        {{QStringLiteral("EmpresaID"), EmpresaID}});
    std::vector<QSqlRecord> ordem(linhas.begin(), linhas.end());
    // Ordem is 0 for the company and 1 for its branches, so it leads whatever its name; names are
    // compared just between rows of equal Ordem.
    std::stable_sort(ordem.begin(), ordem.end(), [](const QSqlRecord& a, const QSqlRecord& b) {
        if (a.value(2).toInt() != b.value(2).toInt())
            return a.value(2).toInt() < b.value(2).toInt();
        return relatoriospessoal::MenorNome(a.value(1).toString(), b.value(1).toString());
    });
    QList<QPair<qint64, QString>> out;
    for (const QSqlRecord& r : ordem)
        out.append({r.value(0).toLongLong(), r.value(1).toString()});
    return out;
}

} // namespace rotatividade
