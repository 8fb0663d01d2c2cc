/*
 * Loads driving licence expiry dates and lays them out as two reports, one across the company's
 * people and one for a single team. In both, a loader turns the query rows into sorted structs
 * with the days already worked out against Hoje, and a report builder copies these into an
 * in-memory row list whose columns the bands read by name. The builders make no query, so what is
 * printed is exactly the vector they receive. The status number set by Status decides both the
 * text and the colour of a team row.
 */
#include "VencimentoCNH.h"

#include "core/Utils.h"
#include "core/colaborador/uSituacaoColaborador.h"
#include "employees/relatorios/RelatoriosPessoal.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"

#include <QSqlRecord>

#include <algorithm>

using platform::db::Database;
using platform::db::Params;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::RowList;
using platform::report::TextStyle;

namespace cnh {

namespace {

// Keeps the rows together with the report that reads them. body.source is only a plain pointer
// into fonte, so the rows must live as long as the report the caller receives.
struct RelatorioCNH : BandReport {
    std::unique_ptr<RowList> fonte;
};


const QColor kCorVencida(0xD9, 0x3B, 0x3B), kCorVenceHoje(0xF2, 0xC9, 0x1F), kCorNaoVencida(0x2F, 0x6D, 0xB5);

// Works on the sign alone, so a day count would do as well as Controle: 0 is yellow, below 0 red,
// above 0 blue.
QColor corDoStatus(int controle)
{
    return controle == 0 ? kCorVenceHoje : controle < 0 ? kCorVencida : kCorNaoVencida;
}

} // namespace

// Hoje itself counts as Vencidas, with 0 days, and AVencer starts tomorrow, so the two options
// never share a person's date. People without an expiry date drop out of all three options,
// because a comparison with null is not true in SQL. Mes and Ano matter only for MesAno and must
// form a real month.
std::vector<Licenca> Colaboradores(Database& db, qint64 EmpresaID, Opcao opcao, int Mes, int Ano, const QDate& Hoje)
{
    Params p{{QStringLiteral("EmpresaID"), EmpresaID}};
    QString condicao;
    switch (opcao) {
    case Opcao::Vencidas:
        condicao = QStringLiteral("D.CNHValidade <= :Hoje");
        p.insert(QStringLiteral("Hoje"), Hoje);
        break;
    case Opcao::AVencer:
        condicao = QStringLiteral("D.CNHValidade > :Hoje");
        p.insert(QStringLiteral("Hoje"), Hoje);
        break;
    case Opcao::MesAno: {
        const QDate inicio(Ano, Mes, 1);
        condicao = QStringLiteral("D.CNHValidade >= :Inicio and D.CNHValidade <= :Fim");
        p.insert(QStringLiteral("Inicio"), inicio);
        // The last day is found by going to the next month and one day back, which handles month
        // lengths and leap years: 2 and 2024 give 01/02/2024 to 29/02/2024, both included.
        p.insert(QStringLiteral("Fim"), inicio.addMonths(1).addDays(-1));
        break;
    }
    }
    std::vector<Licenca> out;
    for (const QSqlRecord& r : db.records(QStringLiteral("select C.Nome, D.CNHValidade, D.CNHCategoria from Colaborador C "
                                                         "inner join ColaboradorDocumento D on D.ColaboradorID = C.ColaboradorID where ")
                                              + condicao + QStringLiteral(" and ") + CondicaoSituacao(SituacaoColaborador::Contratados),
                                          p)) {
        Licenca l{r.value(0).toString(), Database::toDate(r.value(1)), r.value(2).toString(), 0};
        const int dias = int(Hoje.daysTo(l.Validade));
        // daysTo is negative for a past date. With Hoje on 15 March and an expiry on 10 March it
        // gives -5; Vencidas turns this into 5 to fit its "Venceu a" heading, while MesAno keeps
        // -5 under "Restam".
        l.Dias = opcao == Opcao::Vencidas ? -dias : dias;
        out.push_back(std::move(l));
    }
    // Earliest expiry first, then by name; the stable sort keeps rows that tie on both in query
    // order.
    std::stable_sort(out.begin(), out.end(), [](const Licenca& a, const Licenca& b) {
        if (a.Validade != b.Validade)
            return a.Validade < b.Validade;
        return relatoriospessoal::MenorNome(a.Nome, b.Nome);
    });
    return out;
}

QString TituloColaboradores(Opcao opcao, int Mes, int Ano)
{
    switch (opcao) {
    case Opcao::Vencidas:
        return QStringLiteral("CNH Vencidas");
    case Opcao::MesAno:
        return QStringLiteral("CNH Vencidas em ") + RetornaNomeMes(Mes) + QStringLiteral(" de ") + QString::number(Ano);
    case Opcao::AVencer:
        // Leaves the switch for the shared return below, which gives the title of this option.
        break;
    }
    return QStringLiteral("CNH a Vencer");
}

std::unique_ptr<platform::report::Report> RelatorioColaboradores(Opcao opcao, const std::vector<Licenca>& linhas, const QString& titulo,
                                                                 const QImage& logo)
{
    QList<QVariantList> rows;
    for (const Licenca& l : linhas)
        rows << QVariantList{l.Nome, l.Validade, l.Dias, l.Categoria};
    auto r = std::make_unique<RelatorioCNH>();
    r->title = titulo;
    // The names here and the values in each row are matched by position, so a new column must be
    // added at the same place in both.
    r->fonte = std::make_unique<RowList>(
        QStringList{QStringLiteral("Nome"), QStringLiteral("CNHValidade"), QStringLiteral("calcDiasParaVencer"), QStringLiteral("CNHCategoria")},
        rows);
    r->body.source = r->fonte.get();
    const double w = r->bodyWidth();
    r->pageHeader = relatoriospessoal::Cabecalho(logo, titulo, w);
    r->pageFooter = BandReport::standardFooter(w);
    // Five edges bound four columns: column i runs from xs[i] to 0.3 short of xs[i + 1]. The last
    // three are measured from the right edge, so "Vencimento" is 3.0 - 0.3 = 2.7 wide on any page
    // and the name takes up the rest. The first 0.7 is left for the icon.
    const double xs[] = {0.7, w - 10.0, w - 7.0, w - 3.0, w};
    const QString titulos[] = {QStringLiteral("Nome"), QStringLiteral("Vencimento"),
                               opcao == Opcao::Vencidas ? QStringLiteral("Venceu a (Dias)") : QStringLiteral("Restam (Dias)"),
                               QStringLiteral("Categoria")};
    const QString campos[] = {QStringLiteral("Nome"), QStringLiteral("CNHValidade"), QStringLiteral("calcDiasParaVencer"),
                              QStringLiteral("CNHCategoria")};
    Band& cab = r->body.columnHeader;
    cab.height = 0.65;
    Band& det = r->body.detail;
    det.height = 0.55;
    // The line's small licence icon.
    det.box({0.1, 0.12, 0.4, 0.3}, 0.5, kCorNaoVencida, QColor(0xDD, 0xE8, 0xF6));
    det.line({0.17, 0.22}, {0.43, 0.22}, 0.5, kCorNaoVencida);
    det.line({0.17, 0.32}, {0.35, 0.32}, 0.5, kCorNaoVencida);
    for (int i = 0; i < 4; ++i) {
        // Only the day count, column 2, is aligned to the right, in heading and rows alike.
        const Qt::Alignment a = i == 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        cab.text({xs[i], 0.05, xs[i + 1] - xs[i] - 0.3, 0.5}, titulos[i], TextStyle(arialBold(9), a));
        det.field({xs[i], 0.05, xs[i + 1] - xs[i] - 0.3, 0.45}, campos[i], TextStyle(arial(9), a));
    }
    cab.line({0, 0.62}, {w, 0.62});
    det.line({0, 0.53}, {w, 0.53}, 0.3, Qt::lightGray);
    return r;
}

// Gives a team once if its leader or at least one member has an expiry date, whether past or
// future. The exists tests avoid the repeated rows that joins would give. QtdMembros counts
// EquipeMembro rows, so a leader without such a row is not in the number. The caller must bind
// :EmpresaID.
QString SqlEquipesComCNH()
{
    return QStringLiteral(
        "select E.EquipeID, E.Nome, E.ColaboradorID, (select count(*) from EquipeMembro EM where EM.EquipeID = E.EquipeID) as QtdMembros, "
        "case when E.ColaboradorID > 0 then 'Sim' else '' end as Lider "
        "from Equipe E where E.EmpresaID = :EmpresaID and (exists (select 1 from EquipeMembro EM inner join ColaboradorDocumento D "
        "on D.ColaboradorID = EM.ColaboradorID where EM.EquipeID = E.EquipeID and D.CNHValidade is not null) "
        "or exists (select 1 from ColaboradorDocumento D where D.ColaboradorID = E.ColaboradorID and D.CNHValidade is not null))");
}

// Fills only Controle and Status; the caller adds the person's data. Controle is reduced to -1, 0
// or 1 because the report compares it for equality when choosing the coloured box. For example, -5
// gives -1 and "Venceu à 5 Dias", and 12 gives 1 and "Vence em 12 Dias".
LinhaEquipe Status(int Dias)
{
    LinhaEquipe l;
    if (Dias == 0) {
        l.Controle = 0;
        l.Status = QStringLiteral("Vence Hoje");
    } else if (Dias > 0) {
        l.Controle = 1;
        l.Status = QStringLiteral("Vence em ") + QString::number(Dias) + QStringLiteral(" Dias");
    } else {
        l.Controle = -1;
        l.Status = QStringLiteral("Venceu à ") + QString::number(-Dias) + QStringLiteral(" Dias");
    }
    return l;
}

// Reads the leader and the members in one query. SomenteVencidas replaces the period: Inicio and
// Termino are then ignored and dates up to and including Hoje are taken. Both halves check the
// team's EmpresaID, so a team of another company gives an empty list.
std::vector<LinhaEquipe> CarregaEquipe(Database& db, qint64 EmpresaID, qint64 EquipeID, const QDate& Inicio, const QDate& Termino,
                                       bool SomenteVencidas, const QDate& Hoje)
{
    Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("EquipeID"), EquipeID}};
    QString faixa;
    if (SomenteVencidas) {
        faixa = QStringLiteral("D.CNHValidade <= :Hoje");
        p.insert(QStringLiteral("Hoje"), Hoje);
    } else {
        faixa = QStringLiteral("D.CNHValidade >= :Inicio and D.CNHValidade <= :Termino");
        p.insert(QStringLiteral("Inicio"), Inicio);
        p.insert(QStringLiteral("Termino"), Termino);
    }
    // The same date condition goes into both halves, so leader and members are held to the same
    // range. The union all keeps duplicates: a leader who also has a member row appears once with
    // Lider 1 and once with 0.
    const QString sql =
        QStringLiteral("select C.Nome, D.CNHValidade, D.CNHCategoria, 1 as Lider from Equipe E inner join Colaborador C on C.ColaboradorID = E.ColaboradorID "
                       "inner join ColaboradorDocumento D on D.ColaboradorID = C.ColaboradorID where E.EquipeID = :EquipeID and E.EmpresaID = :EmpresaID and ")
        + faixa
        + QStringLiteral(" union all select C.Nome, D.CNHValidade, D.CNHCategoria, 0 as Lider from EquipeMembro EM inner join Equipe E on E.EquipeID = EM.EquipeID "
                         "inner join Colaborador C on C.ColaboradorID = EM.ColaboradorID inner join ColaboradorDocumento D on D.ColaboradorID = C.ColaboradorID "
                         "where EM.EquipeID = :EquipeID and E.EmpresaID = :EmpresaID and ")
        + faixa;
    std::vector<LinhaEquipe> out;
    for (const QSqlRecord& r : db.records(sql, p)) {
        const QDate validade = Database::toDate(r.value(1));
        // Status builds the line first, since it returns a whole new LinhaEquipe; calling it after
        // the fields below would overwrite them.
        LinhaEquipe l = Status(int(Hoje.daysTo(validade)));
        l.Nome = r.value(0).toString();
        l.Validade = validade;
        l.Categoria = r.value(2).toString();
        l.Lider = r.value(3).toInt() == 1;
        out.push_back(std::move(l));
    }
    // The leader comes before the members, whatever the expiry date, and the members follow by
    // name.
    std::stable_sort(out.begin(), out.end(), [](const LinhaEquipe& a, const LinhaEquipe& b) {
        if (a.Lider != b.Lider)
            return a.Lider;
        return relatoriospessoal::MenorNome(a.Nome, b.Nome);
    });
    return out;
}

QString TituloEquipe(const QDate& Inicio, const QDate& Termino, bool SomenteVencidas, const QDate& Hoje)
{
    if (SomenteVencidas)
        return QStringLiteral("CNH Vencidas Anterior à ") + DataParaTexto(Hoje);
    return QStringLiteral("Período de ") + DataParaTexto(Inicio) + QStringLiteral(" à ") + DataParaTexto(Termino);
}

// The titulo parameter is printed as a subtitle, while the page header and the report's own title
// stay fixed. calcControleStatus travels with each row but is not printed as text; it only selects
// the coloured box.
std::unique_ptr<platform::report::Report> RelatorioEquipe(const std::vector<LinhaEquipe>& linhas, const QString& titulo, const QImage& logo)
{
    QList<QVariantList> rows;
    for (const LinhaEquipe& l : linhas)
        rows << QVariantList{l.Nome, l.Validade, l.Categoria, l.Status, l.Controle};
    auto r = std::make_unique<RelatorioCNH>();
    r->title = QStringLiteral("Vencimento CNH");
    r->fonte = std::make_unique<RowList>(QStringList{QStringLiteral("Nome"), QStringLiteral("CNHValidade"), QStringLiteral("CNHCategoria"),
                                                     QStringLiteral("calcStatus"), QStringLiteral("calcControleStatus")},
                                         rows);
    r->body.source = r->fonte.get();
    r->params.insert(QStringLiteral("Titulo"), titulo);
    // Stored as a parameter because the summary text is worked out later from the Context, when
    // linhas may no longer exist.
    r->params.insert(QStringLiteral("Total"), int(linhas.size()));
    const double w = r->bodyWidth();
    r->pageHeader = relatoriospessoal::Cabecalho(logo, QStringLiteral("Vencimento CNH"), w);
    r->pageFooter = BandReport::standardFooter(w);

    Band& t = r->reportTitle;
    t.height = 2.4;
    t.text({0, 0.1, w, 0.6}, titulo, TextStyle(arialBold(11), Qt::AlignHCenter | Qt::AlignVCenter));
    t.text({0, 0.9, 2.0, 0.5}, QStringLiteral("Legenda:"), TextStyle(arialBold(9)));
    // Uses the same colour constants as corDoStatus, which keeps the legend in step with the row
    // boxes.
    const std::pair<QString, QColor> legenda[] = {
        {QStringLiteral("Vencida"), kCorVencida}, {QStringLiteral("Vence Hoje"), kCorVenceHoje}, {QStringLiteral("Não Vencida"), kCorNaoVencida}};
    double x = 2.0;
    for (const auto& [texto, cor] : legenda) {
        t.box({x, 1.0, 0.35, 0.3}, 0.5, Qt::black, cor);
        t.text({x + 0.5, 0.9, 2.6, 0.5}, texto, TextStyle(arial(9)));
        // The boxes start at 2.0, 5.3 and 8.6. Each text ends 0.5 + 2.6 = 3.1 after its box
        // starts, so 0.2 stays free before the next.
        x += 3.3;
    }
    t.text({0, 1.7, 3.0, 0.55}, QStringLiteral("Listagem:"), TextStyle(arialBold(9)));

    // Same edge scheme as in RelatorioColaboradores, with the widest of the right-hand columns,
    // 5.0 - 0.3 = 4.7, going to the status sentence.
    const double xs[] = {0.7, w - 10.0, w - 7.5, w - 5.0, w};
    const QString titulos[] = {QStringLiteral("Nome"), QStringLiteral("Vencimento"), QStringLiteral("Tipo CNH"), QStringLiteral("Status")};
    const QString campos[] = {QStringLiteral("Nome"), QStringLiteral("CNHValidade"), QStringLiteral("CNHCategoria"), QStringLiteral("calcStatus")};
    Band& cab = r->body.columnHeader;
    cab.height = 0.65;
    Band& det = r->body.detail;
    det.height = 0.55;
    for (int i = 0; i < 4; ++i) {
        cab.text({xs[i], 0.05, xs[i + 1] - xs[i] - 0.3, 0.5}, titulos[i], TextStyle(arialBold(9)));
        det.field({xs[i], 0.05, xs[i + 1] - xs[i] - 0.3, 0.45}, campos[i], TextStyle(arial(9)));
    }
    cab.line({0, 0.62}, {w, 0.62});
    // Three boxes are laid on the same spot and the condition lets one through per row: a row with
    // Controle -1 shows only the red one. Each onlyIf must directly follow the box it governs.
    for (int controle : {-1, 0, 1}) {
        det.box({0.1, 0.12, 0.35, 0.3}, 0.5, Qt::black, corDoStatus(controle));
        // controle is captured by value because the test runs for each printed row, long after
        // this loop has ended.
        det.onlyIf([controle](const Context& c) { return c.value(QStringLiteral("calcControleStatus")).toInt() == controle; });
    }
    det.line({0, 0.53}, {w, 0.53}, 0.3, Qt::lightGray);

    Band& s = r->summary;
    s.height = 0.8;
    s.line({0, 0.1}, {w, 0.1});
    s.value({0, 0.2, 6.0, 0.5}, [](const Context& c) { return QVariant(QStringLiteral("Total: ") + c.param(QStringLiteral("Total")).toString()); },
            TextStyle(arialBold(9)));
    return r;
}

} // namespace cnh
