/*
 * Selects and prints anniversaries: birthdays of employees and of their dependants, and years
 * since admission. For the lists, Carrega turns the kind of report into SQL and returns sorted
 * rows, and Relatorio lays them out in bands in the order it receives them. The sheet per team is
 * separate: Membros supplies people of all teams, the caller arranges them in blocks, and
 * FolhaPorEquipe draws the blocks line by line on a canvas. Both reports end with a message and
 * take the logo as an image, which Logotipo can read from the database.
 */
#include "Aniversarios.h"

#include "core/Utils.h"
#include "core/UtilsRelatorio.h"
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
using platform::report::Canvas;
using platform::report::Context;
using platform::report::DrawnReport;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::Orientation;
using platform::report::Overflow;
using platform::report::RowList;
using platform::report::Tab;
using platform::report::TextStyle;

namespace aniversarios {

namespace {

// A column that the query did not select gives an empty text. Carrega relies on this, since
// Equipe, Dependente and Parentesco occur only in some of its queries.
QString texto(const QSqlRecord& r, const char* campo)
{
    return r.value(QString::fromLatin1(campo)).toString();
}

QDate data(const QSqlRecord& r, const char* campo)
{
    return Database::toDate(r.value(QString::fromLatin1(campo)));
}

// Hired people of the company, not rejected.
QString contratados()
{
    return CondicaoSituacao(SituacaoColaborador::Contratados);
}

// Owns the row source. The body refers to it by a raw pointer only, so the rows have to live as
// long as the report.
struct RelatorioAniversarios : BandReport {
    std::unique_ptr<RowList> fonte;
};

const QColor kFundoCinza(0xD9, 0xD9, 0xD9);

} // namespace

// Wraps at the end of the year: 11 gives 12 and 12 gives 1. Only the month is returned, so a
// caller that also needs the year has to advance it itself.
int ProximoMes(const QDate& hoje)
{
    return hoje.month() == 12 ? 1 : hoje.month() + 1;
}

// Loads the rows whose anniversary falls in month Mes, whatever the year of the date. Each branch
// builds its own select but names the date column Data, so that one loop can read them all. An
// EquipeID of 0 or less means no team filter; a positive one narrows Equipe, Dependente and
// AdmissaoEquipe, while the other two kinds do not look at it.
std::vector<Linha> Carrega(Database& db, qint64 EmpresaID, Tipo tipo, int Mes, qint64 EquipeID, const QDate& Hoje)
{
    const auto& d = db.dialect();
    // The bounds are month times 100 plus day, in the form that monthDayKey is compared in: March
    // runs from 301 to 331. Day 31 serves for short months too, since 431 is still below the 501
    // where May begins.
    Params p{{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("De"), Mes * 100 + 1}, {QStringLiteral("Ate"), Mes * 100 + 31}};
    const bool umaEquipe = EquipeID > 0;
    if (umaEquipe)
        p.insert(QStringLiteral("EquipeID"), EquipeID);
    // Dates of this year have no anniversary yet.
    p.insert(QStringLiteral("InicioAno"), QDate(Hoje.year(), 1, 1));
    QString sql;
    switch (tipo) {
    case Tipo::Colaborador:
        sql = QStringLiteral("select C.ColaboradorID, C.Nome, C.DataNascimento as Data, C.Foto from Colaborador C where ") + contratados()
            + QStringLiteral(" and C.DataNascimento is not null and ") + d.monthDayKey(QStringLiteral("C.DataNascimento"))
            + QStringLiteral(" between :De and :Ate");
        break;
    case Tipo::Equipe:
        // The left joins keep people without a team, who come with an empty Equipe, and someone in
        // two teams gets a row for each. With the team filter only members of that team remain,
        // because the condition on EM drops the rows without a match.
        sql = QStringLiteral("select C.ColaboradorID, C.Nome, C.DataNascimento as Data, C.Foto, E.Nome as Equipe from Colaborador C "
                             "left join EquipeMembro EM on EM.ColaboradorID = C.ColaboradorID "
                             "left join Equipe E on E.EquipeID = EM.EquipeID and E.EmpresaID = :EmpresaID where ")
            + contratados() + QStringLiteral(" and C.DataNascimento is not null and ") + d.monthDayKey(QStringLiteral("C.DataNascimento"))
            + QStringLiteral(" between :De and :Ate") + (umaEquipe ? QStringLiteral(" and EM.EquipeID = :EquipeID") : QString());
        break;
    case Tipo::Dependente:
        // The team filter is a subquery and not a join, so it cannot multiply rows: a dependant is
        // not repeated when the employee has several rows in EquipeMembro.
        sql = QStringLiteral("select C.ColaboradorID, C.Nome, CD.Nome as Dependente, CD.Parentesco, CD.DataNascimento as Data "
                             "from ColaboradorDependente CD inner join Colaborador C on C.ColaboradorID = CD.ColaboradorID where ")
            + contratados() + QStringLiteral(" and CD.DataNascimento is not null and CD.DataNascimento < :InicioAno and ")
            + d.monthDayKey(QStringLiteral("CD.DataNascimento")) + QStringLiteral(" between :De and :Ate")
            + (umaEquipe ? QStringLiteral(" and C.ColaboradorID in (select EM.ColaboradorID from EquipeMembro EM where EM.EquipeID = :EquipeID)")
                         : QString());
        break;
    case Tipo::AdmissaoColaborador:
    case Tipo::AdmissaoEquipe:
        // Both admission kinds read the periods without a DataRescisao, so a person with two such
        // periods gets two rows. AdmissaoEquipe adds inner joins, and unlike in the birthday list
        // per team, people without a team drop out.
        sql = QStringLiteral("select C.ColaboradorID, C.Nome, P.DataAdmissao as Data")
            + (tipo == Tipo::AdmissaoEquipe ? QStringLiteral(", E.Nome as Equipe") : QString())
            + QStringLiteral(" from ColaboradorAdmissaoRescisao P inner join Colaborador C on C.ColaboradorID = P.ColaboradorID ")
            + (tipo == Tipo::AdmissaoEquipe ? QStringLiteral("inner join EquipeMembro EM on EM.ColaboradorID = C.ColaboradorID "
                                                             "inner join Equipe E on E.EquipeID = EM.EquipeID and E.EmpresaID = :EmpresaID ")
                                            : QString())
            + QStringLiteral("where P.EmpresaID = :EmpresaID and P.DataRescisao is null and P.DataAdmissao is not null "
                             "and P.DataAdmissao < :InicioAno and C.EmpresaID = :EmpresaID and COALESCE(C.Rejeitado, 0) = 0 and ")
            + d.monthDayKey(QStringLiteral("P.DataAdmissao")) + QStringLiteral(" between :De and :Ate")
            + (tipo == Tipo::AdmissaoEquipe && umaEquipe ? QStringLiteral(" and EM.EquipeID = :EquipeID") : QString());
        break;
    }
    std::vector<Linha> linhas;
    for (const QSqlRecord& r : db.records(sql, p)) {
        Linha l;
        l.ColaboradorID = r.value(QStringLiteral("ColaboradorID")).toLongLong();
        l.Nome = texto(r, "Nome");
        l.Data = data(r, "Data");
        l.Equipe = texto(r, "Equipe");
        l.Dependente = texto(r, "Dependente");
        l.Parentesco = texto(r, "Parentesco");
        l.Foto = r.value(QStringLiteral("Foto")).toByteArray();
        // A plain difference of years, so it is the number reached in the course of Hoje's year
        // even if the day is still ahead: 1990 gives 35 throughout 2025.
        l.Anos = l.Data.isValid() ? Hoje.year() - l.Data.year() : 0;
        linhas.push_back(std::move(l));
    }
    const bool porEquipe = tipo == Tipo::Equipe || tipo == Tipo::AdmissaoEquipe;
    // The team kinds sort by team first, since the report prints a header per group and needs a
    // team's rows side by side. After that the day alone is enough, as the query limits the rows
    // to one month: the 2nd of a month in 2001 comes before the 15th in 1990. Names break ties,
    // the employee's before the dependant's.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const Linha& a, const Linha& b) {
        if (porEquipe && a.Equipe != b.Equipe)
            return relatoriospessoal::MenorNome(a.Equipe, b.Equipe);
        if (a.Data.day() != b.Data.day())
            return a.Data.day() < b.Data.day();
        if (a.Nome != b.Nome)
            return relatoriospessoal::MenorNome(a.Nome, b.Nome);
        return relatoriospessoal::MenorNome(a.Dependente, b.Dependente);
    });
    return linhas;
}

// Copies the rows into a RowList and describes a band report over it: column heads, one detail
// band per row, group headers for some kinds and the closing message. Nothing is sorted here, so
// the rows should come in the order Carrega gives them.
std::unique_ptr<platform::report::Report> Relatorio(Tipo tipo, bool comFoto, const std::vector<Linha>& linhas, const QString& titulo,
                                                    const QString& mensagem, const QImage& logo)
{
    // The other kinds never show photos, whatever comFoto says, because their queries select no
    // Foto.
    const bool foto = comFoto && (tipo == Tipo::Colaborador || tipo == Tipo::Equipe);
    QList<QVariantList> rows;
    for (const Linha& l : linhas) {
        QImage img;
        if (foto) {
            // Where decoding yields a null image, the standard picture takes its place.
            img = relatoriospessoal::DecodificaFoto(l.Foto, l.Nome);
            if (img.isNull())
                img = relatoriospessoal::FotoPadrao();
        }
        // The values are matched to the column names below by position, so both lists have to
        // change together.
        rows << QVariantList{l.ColaboradorID, l.Nome, l.Data, l.Equipe, l.Dependente, l.Parentesco, l.Anos, img};
    }
    auto r = std::make_unique<RelatorioAniversarios>();
    r->title = titulo;
    r->fonte = std::make_unique<RowList>(QStringList{QStringLiteral("ColaboradorID"), QStringLiteral("Nome"), QStringLiteral("Data"),
                                                     QStringLiteral("Equipe"), QStringLiteral("Dependente"), QStringLiteral("Parentesco"),
                                                     QStringLiteral("Anos"), QStringLiteral("Foto")},
                                         rows);
    r->body.source = r->fonte.get();
    const double w = r->bodyWidth();
    r->pageHeader = relatoriospessoal::Cabecalho(logo, titulo, w);
    r->pageFooter = BandReport::standardFooter(w);

    const Font normal = arial(10);
    const Font negrito = normal.withBold();
    struct Coluna {
        QString titulo;
        double largura;
        platform::report::Value valor;
    };
    // These helpers return callables that are evaluated later, for the row being printed. They
    // capture the name or suffix by value because they outlive this function.
    const auto campo = [](const QString& nome) { return [nome](const Context& c) { return c.value(nome); }; };
    const auto anos = [](const QString& sufixo) {
        return [sufixo](const Context& c) { return QVariant(c.text(QStringLiteral("Anos")) + sufixo); };
    };
    const auto dia = [](const Context& c) { return QVariant(c.value(QStringLiteral("Data")).toDate().toString(QStringLiteral("dd"))); };
    // The name column takes what the others leave of w, so its deduction must equal their sum: 3.5
    // + 3.0 + 4.5 = 11.0 for dependants and 5.0 + 3.5 = 8.5 for admissions.
    std::vector<Coluna> colunas;
    switch (tipo) {
    case Tipo::Colaborador:
    case Tipo::Equipe:
        // With photos the two columns add up to w - 3.0, which leaves 3.0 at the right for the
        // picture; without them they fill w.
        colunas = {{QStringLiteral("Nome"), w - (foto ? 5.5 : 2.5), campo(QStringLiteral("Nome"))}, {QStringLiteral("Dia"), 2.5, dia}};
        break;
    case Tipo::Dependente:
        // The name printed here is the dependant's; the employee's stands in the group header.
        colunas = {{QStringLiteral("Nome"), w - 11.0, campo(QStringLiteral("Dependente"))},
                   {QStringLiteral("Aniversário de"), 3.5, anos(QStringLiteral(" ano(s)"))},
                   {QStringLiteral("Data"), 3.0, campo(QStringLiteral("Data"))},
                   {QStringLiteral("Parentesco"), 4.5, campo(QStringLiteral("Parentesco"))}};
        break;
    case Tipo::AdmissaoColaborador:
    case Tipo::AdmissaoEquipe:
        colunas = {{QStringLiteral("Nome"), w - 8.5, campo(QStringLiteral("Nome"))},
                   {QStringLiteral("Aniversário de"), 5.0, anos(QStringLiteral(" ano(s) de casa"))},
                   {QStringLiteral("Admissão"), 3.5, campo(QStringLiteral("Data"))}};
        break;
    }
    const double altura = foto ? 2.6 : 0.6;
    Band& cab = r->body.columnHeader;
    cab.height = 0.7;
    cab.box({0, 0, w, 0.7}, 0.3, kFundoCinza, kFundoCinza);
    Band& det = r->body.detail;
    det.height = altura;
    // Left edge of the current column. After the loop it is the right edge of the last one, where
    // the photo column starts.
    double x = 0;
    for (const Coluna& c : colunas) {
        cab.text({x + 0.1, 0.1, c.largura - 0.2, 0.5}, c.titulo, TextStyle(negrito));
        // Centres the 0.5 high text in the row: it starts at 1.05 in a row of 2.6 with photo and
        // at 0.05 in one of 0.6.
        det.value({x + 0.1, (altura - 0.5) / 2, c.largura - 0.2, 0.5}, c.valor, TextStyle(normal));
        x += c.largura;
    }
    if (foto) {
        cab.text({x + 0.1, 0.1, w - x - 0.2, 0.5}, QStringLiteral("Foto"), TextStyle(negrito));
        // Here w - x is 3.0, so the picture gets a box 2.4 wide and 2.3 high.
        det.image({x + 0.3, 0.15, w - x - 0.6, altura - 0.3}, [](const Context& c) { return c.value(QStringLiteral("Foto")).value<QImage>(); });
    }
    det.line({0, altura - 0.02}, {w, altura - 0.02}, 0.3, Qt::gray);

    if (tipo == Tipo::Equipe || tipo == Tipo::AdmissaoEquipe) {
        auto& g = r->body.groupBy(QStringLiteral("Equipe"));
        g.header.height = 0.8;
        g.header.value({0, 0.15, w, 0.55}, [](const Context& c) { return QVariant(QStringLiteral("Equipe: ") + c.text(QStringLiteral("Equipe"))); },
                       TextStyle(negrito.withBold(true)));
    } else if (tipo == Tipo::Dependente) {
        // Grouped by the ID and not by the name, so that neighbouring employees of the same name
        // get separate headers.
        auto& g = r->body.groupBy(QStringLiteral("ColaboradorID"));
        g.header.height = 0.8;
        g.header.value({0, 0.15, w, 0.55}, [](const Context& c) { return QVariant(QStringLiteral("Colaborador: ") + c.text(QStringLiteral("Nome"))); },
                       TextStyle(negrito));
    }

    Band& s = r->summary;
    s.height = 1.4;
    // The grey panel is the message's own background, so that it grows with a long message.
    TextStyle painel(arialBold(11), Qt::AlignCenter, Overflow::Wrap);
    painel.background = kFundoCinza;
    s.text({0, 0.3, w, 1.0}, mensagem, painel);
    return r;
}

// ---- The per-team sheet ---------------------------------------------------------------

QString SqlEquipes()
{
    // Qtd is the number of member rows plus one when a leader is set: 4 rows and a leader give 5.
    // A null ColaboradorID fails the comparison and adds 0. The query sets no order of its own.
    return QStringLiteral("select E.EquipeID, E.Nome, (select count(*) from EquipeMembro EM where EM.EquipeID = E.EquipeID)"
                          " + case when E.ColaboradorID > 0 then 1 else 0 end as Qtd from Equipe E where E.EmpresaID = :EmpresaID");
}

// Returns one entry per member row and one more per team leader, so a leader who also has a member
// row comes twice, once with Lider false and once with true. Nothing is filtered by month or team
// and nothing is sorted; that is left to the caller.
std::vector<Membro> Membros(Database& db, qint64 EmpresaID)
{
    // The admission of the person's open period of the company (the latest when several).
    const QString colunas = QStringLiteral(
        "C.Foto, C.ColaboradorID, C.Nome, C.DataNascimento, T.Titulo as Cargo, "
        "(select max(P.DataAdmissao) from ColaboradorAdmissaoRescisao P where P.ColaboradorID = C.ColaboradorID "
        " and P.EmpresaID = :EmpresaID and P.DataRescisao is null) as DataAdmissao");
    // The halves of a union need the same columns in the same order. The shared ones are in
    // colunas, so a new column goes there, and both halves have to keep the aliases C and T that
    // it uses.
    const QString sql = QStringLiteral("select ") + colunas
        + QStringLiteral(", EM.EquipeID, 0 as Lider from EquipeMembro EM inner join Equipe E on E.EquipeID = EM.EquipeID "
                         "inner join Colaborador C on C.ColaboradorID = EM.ColaboradorID left join Titulo T on T.TituloID = C.TituloID "
                         "where E.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID union all select ")
        + colunas
        + QStringLiteral(", E.EquipeID, 1 as Lider from Equipe E inner join Colaborador C on C.ColaboradorID = E.ColaboradorID "
                         "left join Titulo T on T.TituloID = C.TituloID where E.EmpresaID = :EmpresaID and C.EmpresaID = :EmpresaID");
    std::vector<Membro> out;
    for (const QSqlRecord& r : db.records(sql, {{QStringLiteral("EmpresaID"), EmpresaID}})) {
        Membro m;
        m.Foto = r.value(QStringLiteral("Foto")).toByteArray();
        m.ColaboradorID = r.value(QStringLiteral("ColaboradorID")).toLongLong();
        m.Nome = texto(r, "Nome");
        m.DataNascimento = data(r, "DataNascimento");
        m.Cargo = texto(r, "Cargo");
        // Without an open period the subselect gives null, which is why FolhaPorEquipe checks this
        // date before using it.
        m.DataAdmissao = data(r, "DataAdmissao");
        m.EquipeID = r.value(QStringLiteral("EquipeID")).toLongLong();
        m.Lider = r.value(QStringLiteral("Lider")).toInt() == 1;
        out.push_back(std::move(m));
    }
    return out;
}

// Draws each block that has people as a heading, the team's name and then person after person with
// photo and fields; blocks without people are passed over. The people must already be limited to
// month Mes, as no birthday is checked here.
std::unique_ptr<platform::report::Report> FolhaPorEquipe(const std::vector<BlocoEquipe>& blocos, int Mes, int Ano, const QString& mensagem,
                                                         const QImage& logo)
{
    // Photos decoded first, so that a bad one stops before anything is laid out.
    std::vector<std::vector<QImage>> fotos;
    // Every block gets an inner list, even an empty one, so that fotos[i][k] belongs to
    // blocos[i].Pessoas[k] in the drawing code.
    for (const BlocoEquipe& b : blocos) {
        fotos.emplace_back();
        for (const Membro& m : b.Pessoas) {
            QImage img = relatoriospessoal::DecodificaFoto(m.Foto, m.Nome);
            fotos.back().push_back(img.isNull() ? relatoriospessoal::FotoPadrao() : img);
        }
    }
    const QString nomeMes = RetornaNomeMes(Mes);
    // Captures copies, since the drawing may run after this function has returned and its
    // reference parameters are gone. The header handler copies the logo once more for the same
    // reason.
    auto r = std::make_unique<DrawnReport>(Orientation::Portrait, [=](Canvas& c) {
        platform::report::useStandardHeaderFooter(c, logo);
        // Assigned after useStandardHeaderFooter, so that this header is the one in force, and
        // before begin(), so that it is in place for the first page.
        c.onHeader = [logo](Canvas& c) {
            ImprimeCabecalhoRelatorio(c, logo);
            c.setFont(QStringLiteral("Segoe UI Light"), 18, true);
            c.newLine(2);
            // Centres a cell 12 wide on the page: for a page width of 21 it starts at 4.5.
            c.setTabs({Tab{(c.pageWidth() - 12.0) / 2, 12.0, Qt::AlignHCenter}});
            c.printTab(QStringLiteral("Aniversariantes"));
            c.clearTabs();
            c.newLine(3);
        };
        c.onFooter = [](Canvas& c) { ImprimeRodapeRelatorio(c); };
        const double W = c.pageWidth();
        const Font rotulo(QStringLiteral("Segoe UI Light"), 10, true);
        const Font valor(QStringLiteral("Segoe UI Light"), 10);
        // The label's cell at least as wide as the label in the font it prints in.
        const auto par = [&](double minima, const QString& r, const QString& v) {
            // The value gets the width that remains up to 1.5 before the page edge. With a page
            // width of 21 and a label of 2.9, the label cell is 3.2 and the value cell 21 - 5 -
            // 3.2 - 1.5 = 11.3.
            const double largura = std::max(minima, platform::report::textWidth(rotulo, r) + 0.3);
            c.setTabs({Tab{5.0, largura, Qt::AlignLeft}, Tab{-1, W - 5.0 - largura - 1.5, Qt::AlignLeft}});
            c.printTab(r, rotulo);
            c.printTab(v, valor);
        };
        c.begin();
        for (size_t i = 0; i < blocos.size(); ++i) {
            const BlocoEquipe& b = blocos[i];
            if (!b.Pessoas.empty()) {
                c.setFont(Font(QStringLiteral("Segoe UI Light"), 16));
                c.clearTabs();
                c.printCentered(QStringLiteral("Aniversariantes do mês de ") + nomeMes);
                c.line(W / 2 - 4.5, c.y() + c.lineHeight(), W / 2 + 4.5, c.y() + c.lineHeight(), 0.5);
                c.newLine(2);
                c.setFont(Font(QStringLiteral("Segoe UI"), 14, true));
                c.setTabs({Tab{1.5, 3.0, Qt::AlignRight, platform::report::BorderBottom}, Tab{-1, W - 6.0, Qt::AlignLeft, platform::report::BorderBottom}});
                c.printTab(QStringLiteral("Equipe:"), Font(QStringLiteral("Segoe UI"), 14, true));
                c.printTab(b.Nome, Font(QStringLiteral("Segoe UI Light"), 14));
                c.rule(1, 1.5, W - 1.5, c.y() + c.lineHeight() + 0.01);
                c.rule(1, 1.5, W - 1.5, c.y() + c.lineHeight() + 0.02);
                c.newLine(3);
                for (size_t k = 0; k < b.Pessoas.size(); ++k) {
                    const Membro& m = b.Pessoas[k];
                    c.setFont(valor);
                    // The whole person on one page.
                    if (c.linesLeft() < 10)
                        c.newPage();
                    // Remembered so that the photo can span the whole entry once its fields are
                    // printed.
                    const double topo = c.y();
                    par(1.2, QStringLiteral("Nome:"), m.Nome);
                    c.newLine(2);
                    par(2.7, QStringLiteral("Tempo de Casa:"),
                        m.DataAdmissao.isValid() ? RetornaTempoDecorrido(m.DataAdmissao, true, true, false) : QString());
                    c.newLine(2);
                    // Only the day comes from the birth date; month and year are those of the
                    // sheet. Someone born on 07/03/1990 is printed with day 07, March and 2025
                    // when Mes is 3 and Ano 2025.
                    par(3.1, QStringLiteral("Dia do Aniversário:"),
                        m.DataNascimento.toString(QStringLiteral("dd")) + QStringLiteral(" de ") + nomeMes + QStringLiteral(" de ")
                            + QString::number(Ano));
                    c.newLine(2);
                    par(1.2, QStringLiteral("Cargo:"), m.Cargo);
                    // The cursor is now on the last field, six lines below topo, so the box is
                    // seven lines high. It reaches from 1.7 to 4.5 across and stays left of the
                    // labels, which start at 5.0.
                    c.image(QRectF(1.7, topo, 2.8, c.y() + c.lineHeight() - topo), fotos[i][k], true);
                    if (m.Lider) {
                        c.newLine();
                        c.setFont(Font(QStringLiteral("Segoe UI"), 9, true));
                        c.setTabs({Tab{1.2, 3.8, Qt::AlignHCenter}});
                        c.printTab(QStringLiteral("Responsável Equipe"));
                        // Back to the font of the fields before the line steps below.
                        c.setFont(valor);
                    }
                    c.clearTabs();
                    c.newLine(2);
                    // With six lines or fewer left, a new page separates the entries instead of
                    // the line.
                    if (c.linesLeft() > 6) {
                        c.line(1.7, c.y(), W - 1.5, c.y(), 0.5);
                        DesenhaLinhaRelatorio(c, 1, 2.0, W - 1.8, c.y() + c.lineHeight() - 0.2);
                        c.newLine(2);
                    } else {
                        c.newPage();
                    }
                }
            }
            // The next block starts on a page of its own. After the final block there is no such
            // break, so the message can follow its people.
            if (!b.Pessoas.empty() && i + 1 < blocos.size())
                c.newPage();
        }
        // The message, centred line by line.
        c.clearTabs();
        c.setFont(valor);
        // Used for measuring only: it supplies the width at which the message wraps, and its
        // height of 0 is no limit. A message taller than the space left moves to a new page as a
        // whole.
        const QRectF caixa(1.5, c.y(), W - 3.0, 0);
        if (c.textBoxHeight(caixa, mensagem, Overflow::Wrap) > (c.bodyBottom() - c.y()))
            c.newPage();
        // Reads c.y() again, because a new page moves the cursor while caixa still holds the old
        // position.
        c.textBox(QRectF(1.5, c.y(), W - 3.0, c.lineHeight()), mensagem, Qt::AlignHCenter | Qt::AlignTop, Overflow::Wrap);
    });
    r->title = QStringLiteral("Relatório de Aniversário por Equipe");
    return r;
}

// Gives a null image when the company has no logo stored, and also when the bytes are not a
// picture that QImage can read.
QImage Logotipo(Database& db, qint64 EmpresaID)
{
    const QByteArray bytes = db.scalar(QStringLiteral("select Logotipo from Empresa where EmpresaID = :EmpresaID"),
                                       {{QStringLiteral("EmpresaID"), EmpresaID}})
                                 .toByteArray();
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

} // namespace aniversarios
