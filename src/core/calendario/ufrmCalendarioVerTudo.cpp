/*
 * Lists all the events of one day, a tab for each group of kinds, with the number of rows in each
 * caption. The constructor first builds the empty pages (criaPaginas), then reads the day's events
 * in one call and deals them out to the pages (preenche), and last sizes the tabs to the captions.
 * A page's title ties the parts together: it selects the columns in colunasDe and the special
 * treatment in criaPaginas. An event becomes a map from field name to value in linhaDe, whose keys
 * must be spelled like the columns.
 */
#include "core/calendario/ufrmCalendarioVerTudo.h"

#include "ui_ufrmCalendarioVerTudo.h"

#include "core/Utils.h"
#include "core/calendario/uFotoCalendario.h"
#include "core/udm.h"
#include "platform/Money.h"
#include "platform/ui/Grid.h"

#include <QCollator>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::ui::DataSetModel;

namespace {

// One grid column. campo is both the dataset's field name and the key linhaDe stores the value
// under, so a change of spelling has to be made in both places.
struct Coluna {
    const char* campo;
    const char* titulo;
    FieldType tipo;
};

// The columns of each page, in the order shown.
QList<Coluna> colunasDe(const QString& pagina)
{
    if (pagina == QStringLiteral("Treinamento"))
        return {{"Inicio", "Início", FieldType::String},
                {"Termino", "Término", FieldType::String},
                {"Intervalo", "Tempo de Intervalo", FieldType::String},
                {"Titulo", "Título", FieldType::String},
                {"TotalParticipantes", "Qtd. Participantes", FieldType::Integer}};
    if (pagina == QStringLiteral("Exames"))
        return {{"DataVencimento", "Data Vencimento", FieldType::Date},
                {"Nome", "Nome", FieldType::String},
                {"Exame", "Exame", FieldType::String}};
    // Validado and AviseMe are blobs because linhaDe stores a PNG in them, not a boolean.
    // Observacao is listed so that the dataset carries it; criaPaginas hides the column and shows
    // the text in the memo.
    if (pagina == QStringLiteral("Ocorrências"))
        return {{"Nome", "Nome", FieldType::String},
                {"Ocorrencia", "Ocorrência", FieldType::String},
                {"TipoOcorrencia", "Tipo da Ocorrência", FieldType::String},
                {"DataOcorrencia", "Data da Ocorrência", FieldType::Date},
                {"calcResp", "Responsável", FieldType::String},
                {"Validado", "Validado", FieldType::Blob},
                {"AviseMe", "Avise-me", FieldType::Blob},
                {"calcData", "Data do Aviso", FieldType::String},
                {"calcEmail", "E-mail para Aviso", FieldType::String},
                {"Observacao", "Observacao", FieldType::String}};
    if (pagina == QStringLiteral("Aniversário"))
        return {{"Nome", "Nome", FieldType::String},
                {"DataNascimento", "Data de Nascimento", FieldType::Date},
                {"calcAniver", "Aniversário de", FieldType::String}};
    if (pagina == QStringLiteral("Aniver de Casa"))
        return {{"Nome", "Nome", FieldType::String},
                {"DataAdmissao", "Data de Admissão", FieldType::Date},
                {"calcTempo", "Tempo de Casa", FieldType::String}};
    // Valor is text because linhaDe stores it already formatted with "R$ ". The dates stay real
    // dates.
    if (pagina == QStringLiteral("Empréstimos"))
        return {{"icalcSelecionado", "Pago", FieldType::Boolean},
                {"Nome", "Nome", FieldType::String},
                {"Titulo", "Empréstimo", FieldType::String},
                {"Descricao", "Descrição da Parcela", FieldType::String},
                {"Valor", "Valor", FieldType::String},
                {"DataVencimento", "Data de Vencimento", FieldType::Date},
                {"DataPagamento", "Data do Pagamento", FieldType::Date},
                {"Observacao", "Observacao", FieldType::String}};
    if (pagina == QStringLiteral("Venc. Exp."))
        return {{"calcVencimento", "Período", FieldType::String},
                {"Nome", "Nome", FieldType::String},
                {"DataInicio", "Data Início", FieldType::Date},
                {"DataTermino", "Data Término", FieldType::Date}};
    if (pagina == QStringLiteral("Férias"))
        return {{"EntradaSaida", "Status", FieldType::String},
                {"Data", "Data", FieldType::Date},
                {"Nome", "Nome", FieldType::String}};
    if (pagina == QStringLiteral("CNH"))
        return {{"CNHValidade", "Validade CNH", FieldType::Date}, {"Nome", "Nome", FieldType::String}};
    if (pagina == QStringLiteral("Plano Carreira"))
        return {{"Nome", "Colaborador", FieldType::String}, {"calcTitulo", "Cargo", FieldType::String}};
    // A title not matched above gives a page without columns, so the titles in criaPaginas must
    // equal these strings exactly, accents and dots included.
    return {};
}

// One event as the page's row.
QVariantMap linhaDe(const EventoCalendario& e)
{
    // Nome is put in for every kind, even for Treinamento, whose page has no such column; preenche
    // deals with the surplus key.
    QVariantMap l{{QStringLiteral("Nome"), e.Nome}};
    switch (e.Tipo) {
    case TipoEvento::Aniversario:
        l.insert(QStringLiteral("DataNascimento"), e.DataOrigem);
        l.insert(QStringLiteral("calcAniver"), e.Texto);
        break;
    case TipoEvento::AniversarioCasa:
        l.insert(QStringLiteral("DataAdmissao"), e.DataOrigem);
        l.insert(QStringLiteral("calcTempo"), e.Texto);
        break;
    case TipoEvento::Emprestimo: {
        // The payment date alone decides whether the instalment counts as paid: it sets the tick
        // here and fills or empties the payment column below.
        const QDate pago = e.Campos.value(QStringLiteral("DataPagamento")).toDate();
        l.insert(QStringLiteral("icalcSelecionado"), pago.isValid());
        l.insert(QStringLiteral("Titulo"), e.Titulo);
        l.insert(QStringLiteral("Descricao"), e.Campos.value(QStringLiteral("Descricao")));
        // An amount that cannot be read gives an empty cell rather than a false "R$ 0".
        const auto valor = platform::Money::fromDatabase(e.Campos.value(QStringLiteral("Valor")));
        l.insert(QStringLiteral("Valor"), valor ? QStringLiteral("R$ ") + valor->format() : QString());
        l.insert(QStringLiteral("DataVencimento"), e.Data);
        // An empty variant, not one holding an invalid date, stands for unpaid.
        l.insert(QStringLiteral("DataPagamento"), pago.isValid() ? QVariant(pago) : QVariant());
        l.insert(QStringLiteral("Observacao"), e.Campos.value(QStringLiteral("Obs")));
        break;
    }
    case TipoEvento::PeriodoExp:
        l.insert(QStringLiteral("calcVencimento"), e.Texto);
        l.insert(QStringLiteral("DataInicio"), e.DataOrigem);
        l.insert(QStringLiteral("DataTermino"), e.Data);
        break;
    // Departures and returns share one page, so the Status column is what tells the two rows
    // apart.
    case TipoEvento::FeriasSaida:
    case TipoEvento::FeriasRetorno:
        l.insert(QStringLiteral("EntradaSaida"), e.Texto);
        l.insert(QStringLiteral("Data"), e.Data);
        break;
    case TipoEvento::CNH: l.insert(QStringLiteral("CNHValidade"), e.Data); break;
    case TipoEvento::Exame:
        l.insert(QStringLiteral("DataVencimento"), e.Data);
        l.insert(QStringLiteral("Exame"), e.Titulo);
        break;
    case TipoEvento::Treinamento:
        l.insert(QStringLiteral("Titulo"), e.Titulo);
        // These fields have the same names in Campos as in the page's columns, so they are copied
        // unchanged.
        for (const char* c : {"Inicio", "Termino", "Intervalo", "TotalParticipantes"})
            l.insert(QString::fromLatin1(c), e.Campos.value(QString::fromLatin1(c)));
        break;
    case TipoEvento::Ocorrencia: {
        // The reminder's date and e-mail are shown only while this flag is set; otherwise both
        // cells read " - ", whatever the record holds.
        const bool aviso = e.Campos.value(QStringLiteral("AviseMe")).toBool();
        l.insert(QStringLiteral("Ocorrencia"), e.Titulo);
        l.insert(QStringLiteral("TipoOcorrencia"), e.Campos.value(QStringLiteral("Tipo")));
        l.insert(QStringLiteral("DataOcorrencia"), e.Data);
        l.insert(QStringLiteral("calcResp"), e.Campos.value(QStringLiteral("Responsavel")));
        // Picture bytes for the blob columns, which criaPaginas registers as picture columns.
        l.insert(QStringLiteral("Validado"), CaixaSimNaoPNG(e.Campos.value(QStringLiteral("Validado")).toBool()));
        l.insert(QStringLiteral("AviseMe"), CaixaSimNaoPNG(aviso));
        l.insert(QStringLiteral("calcData"),
                 aviso ? DataParaTexto(e.Campos.value(QStringLiteral("DataAviso")).toDate()) : QStringLiteral(" - "));
        l.insert(QStringLiteral("calcEmail"), aviso ? e.Campos.value(QStringLiteral("EmailAviso")).toString() : QStringLiteral(" - "));
        l.insert(QStringLiteral("Observacao"), e.Campos.value(QStringLiteral("Obs")));
        break;
    }
    // No page lists holidays and the constructor leaves them out of the filter, so there is
    // nothing to add to the row.
    case TipoEvento::Feriado: break;
    case TipoEvento::PlanoCarreira: l.insert(QStringLiteral("calcTitulo"), e.Titulo); break;
    }
    return l;
}

} // namespace

TfrmCalendarioVerTudo::TfrmCalendarioVerTudo(QWidget* AOwner, const QDate& DataControle)
    : QDialog(AOwner), vDataControle(DataControle), ui(std::make_unique<Ui::TfrmCalendarioVerTudo>())
{
    // The order below matters: preenche needs the pages of criaPaginas, and the width can be
    // measured only once preenche has put the counts into the captions.
    ui->setupUi(this);
    lblData = ui->lblData;
    pgcEventos = ui->pgcEventos;
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::close);
    QFont f = lblData->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblData->setFont(f);
    lblData->setText(DataParaTexto(vDataControle) + QStringLiteral(" - ") + RetornaDiaSemana(vDataControle));

    criaPaginas();
    FiltroEventos filtro;
    if (dm) {
        filtro.EmpresaID = dm->EmpresaID;
        // The same day at both ends limits the read to that day.
        filtro.Inicio = filtro.Fim = vDataControle;
        // Kept in a variable so that begin and end belong to the same list; two calls would give
        // iterators of two different temporaries.
        const QList<TipoEvento> todos = TodosTiposEvento();
        filtro.Tipos = QSet<TipoEvento>(todos.begin(), todos.end());
        // Holidays have no page here.
        filtro.Tipos.remove(TipoEvento::Feriado);
        filtro.Detalhes = true;
        filtro.NascidoNoDia = true;
        preenche(CarregaEventos(dm->sqlConnMSSQL(), filtro));
    } else {
        // Run without a session too, so that the datasets are created and each caption still gets
        // its count, " [0]".
        preenche({});
    }
    // Wide enough for every page's caption with its count, so no tab hides behind the
    // tab bar's scroll arrows.
    const QTabBar* abas = pgcEventos->tabBar();
    // Each tab counts its text plus 36 pixels. Ten captions of 80 pixels need 10 × 116 = 1160,
    // which makes the dialog at least 1220 wide.
    int necessaria = 0;
    for (int i = 0; i < abas->count(); ++i)
        necessaria += abas->fontMetrics().horizontalAdvance(abas->tabText(i)) + 36;
    // The dialog's and the page control's margins around the tab bar.
    setMinimumWidth(necessaria + 60);
    if (width() < minimumWidth())
        resize(minimumWidth(), height());
    ajustaAbas();
}

TfrmCalendarioVerTudo::~TfrmCalendarioVerTudo()
{
    // The datasets are children of the dialog and would live until the base destructor, while the
    // grids belong to the tabs. Deleting the tabs here settles the order whatever the order of the
    // children.
    hide();
    // The grids' models read the datasets: the grids go first.
    for (Pagina& p : m_paginas)
        delete p.tab;
}

const TfrmCalendarioVerTudo::Pagina* TfrmCalendarioVerTudo::PaginaDe(const QString& Titulo) const
{
    // Compares with the bare title, not the tab's caption with its count. The pointer leads into
    // m_paginas, so it holds only while no page is added.
    for (const Pagina& p : m_paginas)
        if (p.Titulo == Titulo)
            return &p;
    return nullptr;
}

void TfrmCalendarioVerTudo::criaPaginas()
{
    // The order here is the order of the tabs, and preenche relies on it to find a page's tab by
    // index. Each kind belongs to one page; only Férias gathers two.
    const QList<std::pair<QString, QList<TipoEvento>>> paginas = {
        {QStringLiteral("Treinamento"), {TipoEvento::Treinamento}},
        {QStringLiteral("Aniversário"), {TipoEvento::Aniversario}},
        {QStringLiteral("Aniver de Casa"), {TipoEvento::AniversarioCasa}},
        {QStringLiteral("Ocorrências"), {TipoEvento::Ocorrencia}},
        {QStringLiteral("Empréstimos"), {TipoEvento::Emprestimo}},
        {QStringLiteral("Venc. Exp."), {TipoEvento::PeriodoExp}},
        {QStringLiteral("Férias"), {TipoEvento::FeriasSaida, TipoEvento::FeriasRetorno}},
        {QStringLiteral("Exames"), {TipoEvento::Exame}},
        {QStringLiteral("CNH"), {TipoEvento::CNH}},
        {QStringLiteral("Plano Carreira"), {TipoEvento::PlanoCarreira}},
    };
    for (const auto& [titulo, tipos] : paginas) {
        Pagina p;
        p.Titulo = titulo;
        p.Tipos = tipos;
        // Created without a parent: addTab below hands it to the page control, and the layout's
        // widgets go with it.
        p.tab = new QWidget;
        auto* lay = new QVBoxLayout(p.tab);
        if (titulo == QStringLiteral("Venc. Exp.")) {
            auto* cabecalho = new QLabel(QStringLiteral("  Período de Experiência Vencendo"), p.tab);
            QFont f = cabecalho->font();
            f.setBold(true);
            cabecalho->setFont(f);
            lay->addWidget(cabecalho);
        }
        p.cds = new DataSet(this);
        for (const Coluna& c : colunasDe(titulo)) {
            // The tick is added as an internal field, which is why preenche writes it by
            // setInternalValue and not with the other values.
            if (QLatin1String(c.campo) == DataSetModel::tickField())
                p.cds->addInternalField(DataSetModel::tickField());
            else
                p.cds->addField(QString::fromLatin1(c.campo), c.tipo);
            p.cds->field(QString::fromLatin1(c.campo)).label = QString::fromUtf8(c.titulo);
        }
        p.grd = new platform::ui::Grid(p.tab);
        // Removes blanks and dots, so "Venc. Exp." gives "grdVencExp"; accents stay, as in
        // "grdFérias". The copy is needed because remove changes the string it is called on.
        p.grd->setObjectName(QStringLiteral("grd") + QString(titulo).remove(QLatin1Char(' ')).remove(QLatin1Char('.')));
        p.grd->setDataSet(p.cds);
        p.grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
        p.grd->setSelectionBehavior(QAbstractItemView::SelectRows);
        p.grd->horizontalHeader()->setStretchLastSection(true);
        // The "Pago" box only shows the payment; a click must not change it.
        p.grd->viewport()->installEventFilter(this);
        lay->addWidget(p.grd);
        if (titulo == QStringLiteral("Ocorrências")) {
            p.grd->dataSetModel()->setPictureColumn(QStringLiteral("Validado"), 14);
            p.grd->dataSetModel()->setPictureColumn(QStringLiteral("AviseMe"), 14);
        }
        // These two pages show the remarks of the current row in a memo under the grid, as the
        // text is hidden from the grid itself.
        if (titulo == QStringLiteral("Empréstimos") || titulo == QStringLiteral("Ocorrências")) {
            p.cds->field(QStringLiteral("Observacao")).visible = false;
            lay->addWidget(new QLabel(QStringLiteral("Observações:"), p.tab));
            p.memObs = new QPlainTextEdit(p.tab);
            p.memObs->setObjectName(QStringLiteral("memObs"));
            p.memObs->setReadOnly(true);
            p.memObs->setMaximumHeight(70);
            lay->addWidget(p.memObs);
            // Plain pointers are copied for the lambda because p is local to this turn of the
            // loop. With the memo as context, the connection ends when the memo is deleted with
            // its tab, before the dataset goes.
            DataSet* cds = p.cds;
            QPlainTextEdit* memo = p.memObs;
            connect(cds, &DataSet::currentChanged, memo, [cds, memo] {
                memo->setPlainText(cds->isEmpty() ? QString() : cds->value(QStringLiteral("Observacao")).toString());
            });
        }
        pgcEventos->addTab(p.tab, titulo);
        m_paginas.push_back(p);
    }
}

void TfrmCalendarioVerTudo::preenche(const QList<EventoCalendario>& eventos)
{
    // Brazilian rules place accented names beside their plain letters, so "Álvaro" comes among the
    // A's and not after "Zulmira".
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    for (size_t i = 0; i < m_paginas.size(); ++i) {
        Pagina& p = m_paginas[i];
        QList<QVariantMap> linhas;
        for (const EventoCalendario& e : eventos)
            if (p.Tipos.contains(e.Tipo))
                linhas.append(linhaDe(e));
        // Departures and returns make one list by name.
        if (p.Tipos.size() > 1)
            std::stable_sort(linhas.begin(), linhas.end(), [&collator](const QVariantMap& a, const QVariantMap& b) {
                // Rows with equal names keep the order in which they were read, since the sort is
                // stable.
                return collator.compare(a.value(QStringLiteral("Nome")).toString(), b.value(QStringLiteral("Nome")).toString()) < 0;
            });
        p.cds->createDataSet();
        // Negative on a page without the tick column, which is every page but Empréstimos.
        const int tick = p.cds->fieldIndex(DataSetModel::tickField());
        for (const QVariantMap& l : linhas) {
            p.cds->append();
            // The test keeps the tick out of the ordinary values. Where the page has no tick, tick
            // is the index of an absent field, so the same test also drops keys without a column,
            // such as Nome on Treinamento.
            for (auto it = l.cbegin(); it != l.cend(); ++it)
                if (p.cds->fieldIndex(it.key()) != tick)
                    p.cds->setValue(it.key(), it.value());
            p.cds->post();
            // Written after post, straight into the row just added, which is still the current
            // one.
            if (tick >= 0)
                p.cds->setInternalValue(p.cds->currentRow(), tick, l.value(DataSetModel::tickField()));
        }
        p.cds->mergeChangeLog();
        // Comes after the loop, because filling the rows writes to the same dataset.
        p.cds->setReadOnly(true);
        // Appending leaves the last row current, so the page is put back to its first.
        p.cds->first();
        // Sets the memo directly, so its text does not depend on a change of row being signalled,
        // least of all on an empty page.
        if (p.memObs)
            p.memObs->setPlainText(p.cds->isEmpty() ? QString() : p.cds->value(QStringLiteral("Observacao")).toString());
        p.grd->adjustColumnWidths();
        // Two departures and one return give "Férias [3]".
        pgcEventos->setTabText(int(i), p.Titulo + QStringLiteral(" [") + QString::number(p.cds->recordCount()) + QLatin1Char(']'));
    }
    // The first page with rows, in this order; with none, the first page.
    const QStringList preferidas = {QStringLiteral("Treinamento"), QStringLiteral("Aniver de Casa"),
                                    QStringLiteral("Aniversário"), QStringLiteral("Ocorrências"), QStringLiteral("Empréstimos"),
                                    QStringLiteral("Venc. Exp."),  QStringLiteral("Férias"),
                                    QStringLiteral("Exames"),      QStringLiteral("CNH"),
                                    QStringLiteral("Plano Carreira")};
    // The fallback, which stands when the loop finds no page with rows.
    pgcEventos->setCurrentIndex(0);
    // This order differs from that of the tabs: with a birthday and a company anniversary on the
    // same day, Aniver de Casa opens although Aniversário is the earlier tab.
    for (const QString& titulo : preferidas) {
        const Pagina* p = PaginaDe(titulo);
        if (p && !p->cds->isEmpty()) {
            pgcEventos->setCurrentWidget(p->tab);
            break;
        }
    }
}

void TfrmCalendarioVerTudo::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The share depends on the width, so it is worked out again at each resize.
    ajustaAbas();
}

void TfrmCalendarioVerTudo::ajustaAbas()
{
    // Each tab a share of the width (less 20 pixels), never narrower than its caption.
    const int n = pgcEventos->count();
    // Without tabs the division below would be by zero.
    if (n == 0)
        return;
    // A control 1000 pixels wide with 10 tabs gives 1000 / 10 - 20 = 80. At 150 pixels the result
    // would be -5, so it is held at 0.
    const int largura = std::max(0, pgcEventos->width() / n - 20);
    pgcEventos->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(largura));
}

bool TfrmCalendarioVerTudo::eventFilter(QObject* o, QEvent* e)
{
    // Double clicks are caught as well, since they arrive as an event of their own and could
    // otherwise reach the tick.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        for (const Pagina& p : m_paginas) {
            if (o != p.grd->viewport())
                continue;
            // The event comes from the viewport, so its position is already in the coordinates
            // indexAt expects.
            const QModelIndex i = p.grd->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            if (i.isValid() && p.grd->dataSetModel()->isTickColumn(i.column())) {
                // Returning true keeps the click from the grid, which then would not move to the
                // row either; the row is therefore made current by hand, and the memo can follow
                // it. Clicks on other columns go on to the grid as usual.
                p.grd->setCurrentIndex(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}
