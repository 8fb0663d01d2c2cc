/*
 * Reads the teams and people of the company, lays them out as a band report and opens the preview,
 * all from within the constructor. The layout is built by a static function that needs just the
 * data and a logo, so it can run without a database. The report's body has a single dummy row with
 * two child sections under it: the teams, each with a nested member list, and then the people
 * without team. The sections fetch their rows through lambdas that read lists stored in the report
 * object itself, so those lists must live as long as the report.
 */
#include "ufrmRelatorioEquipeRelatorio.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"
#include "platform/report/Logo.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/ShowErrors.h"

#include <QWidget>

TfrmRelatorioEquipeRelatorio* frmRelatorioEquipeRelatorio = nullptr;

using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::RowList;
using platform::report::Section;
using platform::report::TextStyle;

namespace {

// The red print depends on an exact match with the Titulo text of a row, so this must stay equal
// to what the data supplies for a person without job title.
const QString kSemCargo = QStringLiteral("Sem Cargo");

// A band report that keeps the rows it prints.
struct RelatorioEquipes : BandReport {
    // The body holds just a raw pointer to this list, so the report has to own it.
    std::shared_ptr<RowList> uma;
    QList<QVariantList> equipes;
    // Member rows by EquipeID, in the order in which they were read.
    QHash<int, QList<QVariantList>> membros;
    QList<QVariantList> semEquipe;
};

// Name and job title, the title in red when there is none.
void linhaPessoa(Band& b, double w, const Font& f)
{
    b.height = 0.5;
    // The name takes 55 % of the width: with w = 18 the title starts at 9.9 and the name runs from
    // 0.3 to 9.7, leaving a gap of 0.2.
    const double xCargo = w * 0.55;
    b.field({0.3, 0, xCargo - 0.5, 0.45}, QStringLiteral("Nome"), TextStyle(f));
    const QRectF cargo{xCargo, 0, w - xCargo, 0.45};
    // The title is placed twice in the same rectangle, once red and once plain, with opposite
    // conditions, so one of the two prints for a row. Each onlyIf belongs to the field added just
    // before it, so the order of these calls matters.
    const auto semCargo = [](const Context& c) { return c.text(QStringLiteral("Titulo")) == kSemCargo; };
    b.field(cargo, QStringLiteral("Titulo"), TextStyle(f.withColor(Qt::red)));
    b.onlyIf(semCargo);
    b.field(cargo, QStringLiteral("Titulo"), TextStyle(f));
    b.onlyIf([semCargo](const Context& c) { return !semCargo(c); });
}

void cabecalhoPessoas(Band& b, double w, const Font& f)
{
    // Uses the same 55 % split as linhaPessoa; changing one without the other puts the headings
    // out of line with the rows.
    b.height = 0.6;
    b.text({0.3, 0.05, w * 0.55 - 0.5, 0.45}, QStringLiteral("Nome"), TextStyle(f));
    b.text({w * 0.55, 0.05, w * 0.45, 0.45}, QStringLiteral("Cargo"), TextStyle(f));
    b.line({0.3, 0.55}, {w, 0.55}, 0.5, QColor(0x80, 0x80, 0x80));
}

} // namespace

TfrmRelatorioEquipeRelatorio::TfrmRelatorioEquipeRelatorio(QWidget* AOwner, const QStringList& ListaEqupes, bool SemEquipe)
    : QObject(AOwner), vListaEquipes(ListaEqupes)
{
    if (!dm)
        return;
    // Errors from reading or building end inside this call, so the constructor still completes and
    // m_previa stays null.
    platform::ui::runShowingErrors(AOwner, [&] {
        auto& db = dm->sqlConnMSSQL();
        const QImage logo = CarregaLogotipoEmpresaOuNenhum(AOwner);
        platform::ui::CursorGuard ampulheta;
        // Texts that are no positive number become -1 instead of being dropped: " 12 " gives 12,
        // while "abc" and "0" give -1. Dropping them could leave the list empty, and that would
        // widen the report to all teams.
        QList<int> equipes;
        for (const QString& id : vListaEquipes)
            // An id that does not read matches no team.
            equipes.append(id.trimmed().toInt() > 0 ? id.trimmed().toInt() : -1);
        const DadosRelatorioEquipe dados = LeRelatorioEquipe(db, dm->EmpresaID, equipes, SemEquipe);
        const auto relatorio = rvpRelatorioEquipe(dados, logo);
        // The report itself is destroyed when the lambda ends. What remains is the window,
        // followed by a QPointer that turns null once the window is destroyed.
        m_previa = platform::report::preview(*relatorio, AOwner);
    });
}

TfrmRelatorioEquipeRelatorio::~TfrmRelatorioEquipeRelatorio() = default;

std::unique_ptr<platform::report::Report> TfrmRelatorioEquipeRelatorio::rvpRelatorioEquipe(const DadosRelatorioEquipe& Dados,
                                                                                          const QImage& Logo)
{
    auto r = std::make_unique<RelatorioEquipes>();
    r->title = QStringLiteral("Equipes");
    const double w = r->bodyWidth();
    const Font normal = arial(9);
    const Font negrito = normal.withBold();
    r->pageHeader = BandReport::logoHeader(Logo, QStringLiteral("Equipes"), w);

    // Values go in by position and must keep the order of the column names given to the RowList of
    // the team section below.
    for (const EquipeDoRelatorio& e : Dados.Equipes)
        r->equipes.append({e.EquipeID, e.Nome, e.Lider, e.QtdMembro});
    for (const PessoaDoRelatorio& p : Dados.Membros)
        r->membros[p.EquipeID].append({p.Nome, p.Titulo});
    for (const PessoaDoRelatorio& p : Dados.SemEquipe)
        r->semEquipe.append({p.Nome, p.Titulo});
    // One row that holds the two parts: the teams, then the people without team.
    r->uma = std::make_shared<RowList>(QStringList{QStringLiteral("Parte")}, QList<QVariantList>{{1}});
    r->body.source = r->uma.get();
    // A raw pointer is enough for the lambdas, because they are stored in the sections of the very
    // report they point to.
    RelatorioEquipes* rel = r.get();

    Section& equipes = r->body.addChild();
    equipes.rows = [rel](const Context&) {
        return std::make_unique<RowList>(QStringList{QStringLiteral("EquipeID"), QStringLiteral("Nome"), QStringLiteral("Lider"),
                                                     QStringLiteral("QtdMembro")},
                                          rel->equipes);
    };
    equipes.keepRowTogether = true;
    Band& cab = equipes.detail;
    cab.height = 1.3;
    cab.field({0, 0.15, w, 0.55}, QStringLiteral("Nome"), TextStyle(negrito.withSize(11)));
    cab.text({0, 0.75, 1.6, 0.45}, QStringLiteral("Líder : "), TextStyle(negrito));
    cab.field({1.7, 0.75, w - 1.7, 0.45}, QStringLiteral("Lider"), TextStyle(normal));

    Section& membros = equipes.addChild();
    // Runs once per team row, whose EquipeID arrives through the context. A team missing from the
    // hash gets an empty list, because QHash::value returns a default instead of failing.
    membros.rows = [rel](const Context& c) {
        const int equipe = c.value(QStringLiteral("EquipeID")).toInt();
        return std::make_unique<RowList>(QStringList{QStringLiteral("Nome"), QStringLiteral("Titulo")},
                                         rel->membros.value(equipe > 0 ? equipe : -1));
    };
    cabecalhoPessoas(membros.columnHeader, w, negrito);
    linhaPessoa(membros.detail, w, normal);
    Band& total = membros.footer;
    total.height = 0.8;
    total.line({0.3, 0.1}, {w, 0.1}, 0.5, QColor(0x80, 0x80, 0x80));
    total.text({w - 5.5, 0.2, 3.5, 0.45}, QStringLiteral("Total Membros:"), TextStyle(negrito, Qt::AlignRight | Qt::AlignVCenter));
    // The member rows have no QtdMembro column; the figure comes from the enclosing team row and
    // is not a count of the lines printed.
    total.field({w - 1.9, 0.2, 1.9, 0.45}, QStringLiteral("QtdMembro"), TextStyle(normal, Qt::AlignRight | Qt::AlignVCenter));

    Section& sem = r->body.addChild();
    // Takes no key from the context: the list belongs to the whole report, and the single body row
    // makes it appear once.
    sem.rows = [rel](const Context&) {
        return std::make_unique<RowList>(QStringList{QStringLiteral("Nome"), QStringLiteral("Titulo")}, rel->semEquipe);
    };
    sem.title.height = 1.0;
    sem.title.line({0, 0.15}, {w, 0.15}, 1.0);
    sem.title.text({0, 0.3, w, 0.6}, QStringLiteral("Colaborador Sem Equipe"), TextStyle(negrito.withSize(11)));
    cabecalhoPessoas(sem.columnHeader, w, negrito);
    linhaPessoa(sem.detail, w, normal);
    Band& totalSem = sem.footer;
    totalSem.height = 0.8;
    totalSem.line({0.3, 0.1}, {w, 0.1}, 0.5, QColor(0x80, 0x80, 0x80));
    totalSem.text({w - 5.5, 0.2, 3.5, 0.45}, QStringLiteral("Total:"), TextStyle(negrito, Qt::AlignRight | Qt::AlignVCenter));
    // The rows here carry just name and title and there is no team row above them, so the total
    // travels as a report parameter. It is read when the band prints, which is why the parameter
    // can be inserted after this line.
    totalSem.value({w - 1.9, 0.2, 1.9, 0.45}, [](const Context& c) -> QVariant { return c.param(QStringLiteral("TotalSemEquipe")); },
                   TextStyle(normal, Qt::AlignRight | Qt::AlignVCenter));
    r->params.insert(QStringLiteral("TotalSemEquipe"), int(Dados.SemEquipe.size()));

    r->pageFooter = BandReport::standardFooter(w);
    return r;
}
