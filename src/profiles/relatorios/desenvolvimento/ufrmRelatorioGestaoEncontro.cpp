/*
 * Reads one goal with its chosen meetings, lays them out as a band report and opens the result in
 * a preview. The constructor runs the whole chain: logo, rows, rpGestaoEncontro, preview.
 * rpGestaoEncontro itself touches no database, so it can be called with ready-made data. The
 * meetings drive the body section, and two child sections find the tasks and lessons of the
 * current meeting through its position, which travels in the Indice column.
 */
#include "ufrmRelatorioGestaoEncontro.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"
#include "platform/report/Logo.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/ShowErrors.h"
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"

#include <QWidget>

using platform::db::Database;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::Overflow;
using platform::report::RowList;
using platform::report::Section;
using platform::report::TextStyle;

namespace {

// A band report that keeps the rows it prints.
struct RelatorioGestaoEncontro : BandReport {
    // The body section holds only a raw pointer to this list, so the report itself keeps it alive.
    std::shared_ptr<RowList> encontros;
    // Entry n holds the tasks of the meeting whose Indice is n; licoes follows the same rule. The
    // three lists must stay in the same order.
    QList<QList<QVariantList>> tarefas;
    QList<QList<QVariantList>> licoes;
};

} // namespace

TfrmRelatorioGestaoEncontro::TfrmRelatorioGestaoEncontro(QWidget* AOwner, int GestaoEncontroID, const QList<int>& Encontros)
    : QObject(AOwner)
{
    // Without the data module there is no connection to read from; the object still exists, but
    // previa() answers null.
    if (!dm)
        return;
    // A step that throws skips the ones after it, so m_previa stays null and the error is shown
    // over AOwner.
    platform::ui::runShowingErrors(AOwner, [&] {
        auto& db = dm->sqlConnMSSQL();
        const QImage logo = CarregaLogotipoEmpresaOuNenhum(AOwner);
        platform::ui::CursorGuard ampulheta;
        const auto dados = LeRelatorioGestaoEncontro(db, dm->EmpresaID, GestaoEncontroID, Encontros, dm->DataHoraServidor().date());
        const auto relatorio = rpGestaoEncontro(dados, logo);
        m_previa = platform::report::preview(*relatorio, AOwner);
    });
}

TfrmRelatorioGestaoEncontro::~TfrmRelatorioGestaoEncontro() = default;

// Builds the layout from the data alone. Positions and widths are worked out from the body width
// w, so the right-hand columns follow the page size.
std::unique_ptr<platform::report::Report> TfrmRelatorioGestaoEncontro::rpGestaoEncontro(const DadosRelatorioGestaoEncontro& Dados,
                                                                                        const QImage& Logo)
{
    auto r = std::make_unique<RelatorioGestaoEncontro>();
    r->title = QStringLiteral("Metas e Indicadores de Performance");
    const double w = r->bodyWidth();
    const Font normal = arial(9);
    const Font negrito = normal.withBold();
    r->pageHeader = BandReport::logoHeader(Logo, QStringLiteral("Metas e Indicadores de Performance"), w);

    QList<QVariantList> linhas;
    for (int i = 0; i < Dados.Encontros.size(); ++i) {
        const EncontroDoRelatorio& e = Dados.Encontros[i];
        // The values must stand in the order of the column names given to RowList below, because
        // the fields are looked up by those names. The first value is the position the child
        // sections use.
        linhas.append({i, QString::number(e.EncontroNum) + QStringLiteral("º Encontro"), e.Tema, e.Data, e.Passos, e.Detalhes});
        QList<QVariantList> t, l;
        for (const auto& x : e.Tarefas)
            t.append({x.first, x.second});
        for (const QString& x : e.Licoes)
            l.append({x});
        // A list is added even for a meeting without tasks or lessons. Skipping an empty one would
        // shift the later meetings onto the wrong entries.
        r->tarefas << t;
        r->licoes << l;
    }
    r->encontros = std::make_shared<RowList>(QStringList{QStringLiteral("Indice"), QStringLiteral("Numero"), QStringLiteral("Tema"),
                                                         QStringLiteral("Data"), QStringLiteral("Passos"), QStringLiteral("Detalhes")},
                                             linhas);
    r->body.source = r->encontros.get();
    // Keeps the section, and with it the goal in its column header, when there are no meetings.
    r->body.printWhenEmpty = true;
    // The row functions below are stored inside the report and capture this plain pointer. It
    // stays valid after the return, because only the ownership moves and not the object.
    RelatorioGestaoEncontro* rel = r.get();

    // The package, at the start and at the top of every page.
    Band& p = r->body.columnHeader;
    // Width of the label column; the values beside it start here, and the later items of the same
    // line are placed relative to it.
    const double rot = 3.2;
    p.text({0, 0.1, rot, 0.45}, QStringLiteral("Título da Meta:"), TextStyle(negrito));
    p.text({rot, 0.1, w - rot, 0.45}, Dados.Titulo, TextStyle(normal));
    p.text({0, 0.6, rot, 0.45}, QStringLiteral("Data de Meta:"), TextStyle(negrito));
    p.text({rot, 0.6, 3.0, 0.45}, Dados.DataMeta.toString(QStringLiteral("dd/MM/yyyy")), TextStyle(normal));
    p.text({rot + 3.2, 0.6, 3.0, 0.45}, QStringLiteral("Total de Passos:"), TextStyle(negrito));
    p.text({rot + 6.3, 0.6, 1.5, 0.45}, QString::number(Dados.TotalPassos), TextStyle(normal));
    p.text({rot + 8.0, 0.6, 1.6, 0.45}, QStringLiteral("Restam:"), TextStyle(negrito));
    // Takes what is left of the line: it starts at 3.2 + 9.7 = 12.9, so its width is w - 12.9.
    p.text({rot + 9.7, 0.6, w - rot - 9.7, 0.45}, calcDiasRestam(Dados.DiasRestam), TextStyle(normal));
    p.text({0, 1.1, rot, 0.45}, QStringLiteral("Objetivo da Meta:"), TextStyle(negrito));
    p.text({rot, 1.1, w - rot, 0.45}, Dados.Objetivo, TextStyle(normal, Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap));
    // The objective starts at 1.1 and is 0.45 high, which ends at 1.55 and leaves 0.1 below it.
    // Longer objectives wrap.
    p.height = 1.65;

    // The rule under the package (its objective grows the band above) opens each meeting.
    Band& e = r->body.detail;
    e.height = 2.1;
    e.line({0, 0.05}, {w, 0.05}, 1.0);
    e.field({0, 0.15, w, 0.5}, QStringLiteral("Numero"), TextStyle(negrito.withSize(11)));
    e.text({0, 0.7, 1.2, 0.45}, QStringLiteral("Tema:"), TextStyle(negrito));
    // The theme takes the space left by the right-hand columns: it ends at w - 7.0, just 0.2
    // before the "Data:" label at w - 6.8.
    e.field({1.2, 0.7, w - 1.2 - 7.0, 0.45}, QStringLiteral("Tema"), TextStyle(normal));
    e.text({w - 6.8, 0.7, 1.1, 0.45}, QStringLiteral("Data:"), TextStyle(negrito));
    e.field({w - 5.7, 0.7, 2.2, 0.45}, QStringLiteral("Data"), TextStyle(normal));
    e.text({w - 3.4, 0.7, 1.5, 0.45}, QStringLiteral("Passos:"), TextStyle(negrito));
    e.field({w - 1.9, 0.7, 1.9, 0.45}, QStringLiteral("Passos"), TextStyle(normal));
    e.text({0, 1.2, 1.8, 0.45}, QStringLiteral("Detalhes"), TextStyle(negrito));
    e.field({1.8, 1.2, w - 1.8, 0.45}, QStringLiteral("Detalhes"), TextStyle(normal, Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap));

    Section& tarefas = r->body.addChild();
    // Receives the context of the current meeting and builds its task rows. value() answers an
    // empty list for a position out of range, so a wrong Indice gives no rows instead of a crash.
    tarefas.rows = [rel](const Context& c) {
        return std::make_unique<RowList>(QStringList{QStringLiteral("Feita"), QStringLiteral("Tarefa")},
                                         rel->tarefas.value(c.value(QStringLiteral("Indice")).toInt()));
    };
    tarefas.printWhenEmpty = true;
    tarefas.columnHeader.height = 0.6;
    tarefas.columnHeader.text({0.3, 0.1, w - 0.3, 0.45}, QStringLiteral("Tarefas"), TextStyle(negrito));
    tarefas.detail.height = 0.5;
    // The box is ticked from the first value of the task pair, stored as Feita; the second is the
    // text beside it.
    tarefas.detail.tick({0.6, 0.08, 0.34, 0.34}, [](const Context& c) { return c.value(QStringLiteral("Feita")).toBool(); });
    tarefas.detail.field({1.2, 0.02, w - 1.2, 0.45}, QStringLiteral("Tarefa"), TextStyle(normal, Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap));

    // Added after the tasks, so the lessons come second under each meeting.
    Section& licoes = r->body.addChild();
    licoes.rows = [rel](const Context& c) {
        return std::make_unique<RowList>(QStringList{QStringLiteral("Licao")}, rel->licoes.value(c.value(QStringLiteral("Indice")).toInt()));
    };
    licoes.printWhenEmpty = true;
    licoes.columnHeader.height = 0.6;
    licoes.columnHeader.text({0.3, 0.1, w - 0.3, 0.45}, QStringLiteral("Lições"), TextStyle(negrito));
    licoes.detail.height = 0.5;
    licoes.detail.box({0.68, 0.17, 0.18, 0.18}, 0.5, Qt::black, QColor(0x2f, 0x6d, 0xb5));
    licoes.detail.field({1.2, 0.02, w - 1.2, 0.45}, QStringLiteral("Licao"), TextStyle(normal, Qt::AlignLeft | Qt::AlignTop, Overflow::Wrap));
    // As the lessons are the last child section, this grey line closes the meeting.
    licoes.footer.height = 0.3;
    licoes.footer.line({0, 0.15}, {w, 0.15}, 0.5, QColor(0x80, 0x80, 0x80));

    r->pageFooter = BandReport::standardFooter(w);
    return r;
}
