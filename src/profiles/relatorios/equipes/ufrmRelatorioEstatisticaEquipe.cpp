/*
 * Shows the company's teams as a searchable tick list and prints a landscape statistics report for
 * the ticked ones. Each showing reopens the query for the current company and loads the logo,
 * which is kept for the reports made while the dialog is open. The generate button gathers ids and
 * names of the ticked rows, has the statistics calculated, and passes them with the chart images
 * to a static builder that lays out the pages. That builder touches neither the dialog nor the
 * database. The dataset must be open for searching, ticking or printing to have any effect.
 */
#include "ufrmRelatorioEstatisticaEquipe.h"

#include "ui_ufrmRelatorioEstatisticaEquipe.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "profiles/equipes/uEquipes.h"
#include "platform/db/Database.h"
#include "platform/report/BandReport.h"
#include "platform/report/Logo.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

TfrmRelatorioEstatisticaEquipe* frmRelatorioEstatisticaEquipe = nullptr;

using platform::db::FieldType;
using platform::report::Band;
using platform::report::BandReport;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::RowList;
using platform::report::TextStyle;
using platform::ui::DataSetModel;
using platform::ui::Mensagem;

namespace {

// A band report that keeps the rows it prints.
struct RelatorioEstatistica : BandReport {
    // Owned here because the report body keeps just a raw pointer to it.
    std::shared_ptr<RowList> pessoas;
};

} // namespace

// Prepares the query and the grid but does not open anything: the EmpresaID parameter is missing
// until FormShow sets it. Without dm no database is assigned either, and FormShow then returns
// before opening.
TfrmRelatorioEstatisticaEquipe::TfrmRelatorioEstatisticaEquipe(QWidget* owner)
    : QDialog(owner), cdsEquipe(this), ui(std::make_unique<Ui::TfrmRelatorioEstatisticaEquipe>())
{
    ui->setupUi(this);
    dbgEquipe = ui->dbgEquipe;
    edtBuscar = ui->edtBuscar;
    btnLimpar = ui->btnLimpar;
    btnMarcarTodos = ui->btnMarcarTodos;
    btnDesmarcarTodos = ui->btnDesmarcarTodos;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;

    cdsEquipe.setObjectName(QStringLiteral("cdsEquipe"));
    if (dm)
        cdsEquipe.setDatabase(dm->sqlConnMSSQL());
    cdsEquipe.setCommandText(SqlEquipesEmpresa());
    cdsEquipe.addInternalField(DataSetModel::tickField()).label = QStringLiteral("Selecionado");
    cdsEquipe.addField(QStringLiteral("EquipeID"), FieldType::Integer).visible = false;
    cdsEquipe.addField(QStringLiteral("EmpresaID"), FieldType::Integer).visible = false;
    cdsEquipe.addField(QStringLiteral("Nome"), FieldType::String, 150).label = QStringLiteral("Nome");
    cdsEquipe.addField(QStringLiteral("Descricao"), FieldType::Memo).visible = false;
    cdsEquipe.sortBy(QStringLiteral("Nome"));
    cdsEquipe.setReadOnly(true);
    dbgEquipe->setDataSet(&cdsEquipe);
    dbgEquipe->dataSetModel()->setColumns({DataSetModel::tickField(), QStringLiteral("Nome")});
    dbgEquipe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgEquipe->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgEquipe->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgEquipe->setTickOnRowClick(true);
    dbgEquipe->setTitleSort(false);
    dbgEquipe->horizontalHeader()->setStretchLastSection(true);

    // Typing can happen while the dataset is closed, for example after a failed load, so the
    // filter is applied to an open one only. Surrounding blanks are ignored: " vendas " searches
    // for "vendas".
    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (cdsEquipe.isOpen())
            cdsEquipe.setTextFilter({QStringLiteral("Nome")}, texto.trimmed());
    });
    // Clearing the edit emits textChanged, so the filter is reset through the handler above and
    // needs no call of its own.
    connect(btnLimpar, &QToolButton::clicked, this, [this] { edtBuscar->clear(); });
    connect(btnMarcarTodos, &QPushButton::clicked, this, [this] { marca(true); });
    connect(btnDesmarcarTodos, &QPushButton::clicked, this, [this] { marca(false); });
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] { btnGerarRelatorioClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// The grid must go before the dataset it shows. As a member, cdsEquipe would be destroyed ahead of
// the child widgets, so these are deleted here and the dataset is left to its own member
// destruction.
TfrmRelatorioEstatisticaEquipe::~TfrmRelatorioEstatisticaEquipe()
{
    platform::ui::deleteChildrenExcept(this, &cdsEquipe);
}

void TfrmRelatorioEstatisticaEquipe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Restoring the window also delivers a show event, but a spontaneous one; reopening the query
    // for it would lose the user's ticks.
    if (!event->spontaneous())
        FormShow();
}

void TfrmRelatorioEstatisticaEquipe::FormShow()
{
    if (!dm)
        return;
    platform::ui::CursorGuard ampulheta;
    try {
        // Closing first makes the query run again with the company of this showing, so teams added
        // or renamed since the last one appear.
        cdsEquipe.close();
        cdsEquipe.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsEquipe.open();
        dbgEquipe->adjustColumnWidths();
        // Comes after the query, so if opening fails the logo from an earlier showing stays in
        // place and the dataset stays closed, which makes the generate button do nothing.
        m_logo = CarregaLogotipoEmpresaOuNenhum(this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Sets or clears the tick of the rows in one call. The current row is noted before and restored
// after, so that the user's position in the grid does not depend on what the bulk change does to
// it.
void TfrmRelatorioEstatisticaEquipe::marca(bool Marcado)
{
    if (!cdsEquipe.isOpen() || cdsEquipe.isEmpty())
        return;
    const int atual = cdsEquipe.recNo();
    cdsEquipe.setInternalValueAll(cdsEquipe.fieldIndex(DataSetModel::tickField()), Marcado);
    cdsEquipe.moveTo(atual);
}

void TfrmRelatorioEstatisticaEquipe::btnGerarRelatorioClick()
{
    if (!dm || !cdsEquipe.isOpen())
        return;
    platform::ui::CursorGuard ampulheta;
    const int atual = cdsEquipe.recNo();
    QList<int> equipes;
    QStringList nomes;
    const int marca = cdsEquipe.fieldIndex(DataSetModel::tickField());
    const int id = cdsEquipe.fieldIndex(QStringLiteral("EquipeID"));
    const int nome = cdsEquipe.fieldIndex(QStringLiteral("Nome"));
    // Ids and names are collected in the same pass and therefore correspond by position: the ids
    // drive the calculation, the names just the heading text.
    for (int r = 0; r < cdsEquipe.recordCount(); ++r)
        if (cdsEquipe.value(r, marca).toBool()) {
            equipes << cdsEquipe.value(r, id).toInt();
            nomes << cdsEquipe.value(r, nome).toString();
        }
    if (equipes.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Selecione ao menos uma equipe para gerar o relatório."), this);
        return;
    }
    try {
        const EstatisticaEquipes dados = CalculaEstatisticaEquipes(dm->sqlConnMSSQL(), dm->EmpresaID, equipes);
        // Ticked teams can turn out to have nobody to list; the user is told so instead of getting
        // an empty report.
        if (dados.Contagem.LinhasLista == 0) {
            Mensagem::atencao(QStringLiteral("Equipe(s) selecionada(s) não possui colaborador(es)."), this);
            return;
        }
        const auto relatorio = rvpEstatisticaEquipe(dados, TextoEquipesEstatistica(nomes, cdsEquipe.recordCount()), m_logo,
                                                    ImagensEstatistica(dados.Porcentagens));
        m_previa = platform::report::preview(*relatorio, this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Puts the grid back on the row it had before the report. Row numbers start at 1 here, so a
    // position of 0 is raised to 1, while 4 stays 4; an empty list is left alone because it has no
    // row to go to.
    if (cdsEquipe.recordCount() > 0)
        cdsEquipe.moveTo(std::max(1, atual));
}

// Builds the whole report from its arguments: the team names as title, one line per person with
// seven readings, a note, and the charts in the summary. Any number of charts is accepted,
// including none.
std::unique_ptr<platform::report::Report> TfrmRelatorioEstatisticaEquipe::rvpEstatisticaEquipe(const EstatisticaEquipes& Dados,
                                                                                              const QString& NomesEquipes,
                                                                                              const QImage& Logo,
                                                                                              const QList<QImage>& Graficos)
{
    auto r = std::make_unique<RelatorioEstatistica>();
    r->title = QStringLiteral("Estatísticas da Equipe");
    r->orientation = platform::report::Orientation::Landscape;
    r->params.insert(QStringLiteral("NomesEquipes"), NomesEquipes);
    const double w = r->bodyWidth();
    const Font normal = arial(8);
    const Font negrito = normal.withBold();
    r->pageHeader = BandReport::logoHeader(Logo, QStringLiteral("Estatísticas da Equipe"), w);

    Band& titulo = r->reportTitle;
    titulo.height = 0.8;
    titulo.text({0, 0.1, 2.3, 0.5}, QStringLiteral("Equipe(s):"), TextStyle(negrito.withSize(10)));
    titulo.text({2.4, 0.1, w - 2.4, 0.5}, NomesEquipes, TextStyle(normal.withSize(10)));

    QList<QVariantList> linhas;
    // The eight values follow the order of campos, and titulos below uses the same order again. A
    // new reading has to be inserted at the same position in all three, and the column count of 8
    // and the divisor 7 adjusted.
    for (const LeiturasPessoaEquipe& p : Dados.Pessoas)
        linhas << QVariantList{p.Nome, p.Acao, p.Comunicao, p.Estabilidade, p.Referencias, p.Orientacao, p.Lente, p.FollowUp};
    const QStringList campos = {QStringLiteral("Nome"),       QStringLiteral("Acao"),       QStringLiteral("Comunicao"),
                                QStringLiteral("Estabilidade"), QStringLiteral("Referencias"), QStringLiteral("Orientacao"),
                                QStringLiteral("Lente"),      QStringLiteral("FollowUp")};
    r->pessoas = std::make_shared<RowList>(campos, linhas);
    r->body.source = r->pessoas.get();
    // Keeps the column headings and the note on the page even when there are no person rows.
    r->body.printWhenEmpty = true;

    // The name column, then seven reading columns of equal width (each as wide as
    // "Cooperativo & Pró-Ativo").
    const QStringList titulos = {QStringLiteral("Colaborador(es)"), QStringLiteral("Ação"),        QStringLiteral("Comunicação"),
                                 QStringLiteral("Estabilidade"),    QStringLiteral("Referenciais"), QStringLiteral("Orientação"),
                                 QStringLiteral("Lente"),           QStringLiteral("Follow Up")};
    const double largNome = 6.3;
    // With w = 27.3 the seven reading columns share 21 and are 3.0 wide each. Column 1 then starts
    // at 6.3, column 2 at 9.3 and column 7 at 24.3.
    const double larg = (w - largNome) / 7.0;
    const auto x = [&](int k) { return k == 0 ? 0.0 : largNome + (k - 1) * larg; };
    // The 0.15 taken off each width is the gap that keeps neighbouring texts apart.
    const auto l = [&](int k) { return (k == 0 ? largNome : larg) - 0.15; };
    Band& cab = r->body.columnHeader;
    cab.height = 0.6;
    for (int k = 0; k < 8; ++k)
        cab.text({x(k), 0.05, l(k), 0.45}, titulos[k], TextStyle(negrito));
    cab.line({0, 0.55}, {w, 0.55}, 0.8);
    Band& det = r->body.detail;
    det.height = 0.45;
    for (int k = 0; k < 8; ++k)
        det.field({x(k), 0, l(k), 0.4}, campos[k], TextStyle(normal));
    det.line({0, 0.43}, {w, 0.43}, 0.3, QColor(0xbb, 0xbb, 0xbb));
    Band& obs = r->body.footer;
    obs.height = 0.7;
    obs.text({0, 0.15, 1.1, 0.45}, QStringLiteral("Obs.: "), TextStyle(negrito));
    obs.text({1.1, 0.15, w - 1.1, 0.45}, QStringLiteral("Colaboradores Travados não aparecem na contagem dos gráficos"),
             TextStyle(normal.withItalic()));

    // The pies, four to a row.
    Band& g = r->summary;
    const int porLinha = 4;
    const double largG = w / porLinha;
    const double altG = largG * 0.75;
    // Rounds up to whole rows in integer arithmetic: 7 charts give (7 + 3) / 4 = 2 rows, 8 also
    // give 2, and none gives 0.
    const int linhasG = int((Graficos.size() + porLinha - 1) / porLinha);
    // The first 1.0 holds the heading, and each row adds its height plus 0.2 of space. With w = 28
    // a cell is 7 wide and a chart 5.25 high, so two rows need 1.0 + 2 * 5.45 = 11.9.
    g.height = 1.0 + linhasG * (altG + 0.2);
    g.text({0, 0.3, 4.2, 0.5}, QStringLiteral("Gráficos referente a:"), TextStyle(negrito.withSize(10)));
    g.text({4.3, 0.3, w - 4.3, 0.5}, NomesEquipes, TextStyle(normal.withSize(10)));
    // The remainder picks the column and the integer quotient the row. Chart 5 with w = 28 lands
    // in column 1 of row 1, at x = 7.1 and y = 6.45, and is 6.8 wide.
    for (int i = 0; i < Graficos.size(); ++i)
        g.image({(i % porLinha) * largG + 0.1, 1.0 + (i / porLinha) * (altG + 0.2), largG - 0.2, altG}, Graficos[i], true);

    r->pageFooter = BandReport::standardFooter(w);
    return r;
}
