/*
 * Reports the company's course records that have a validity, those already expired, those still to
 * expire or both. The options on the dialog become a FiltroRelatorioVencimento, the records read
 * from the database are kept or dropped by it, and the remaining ones are laid out as a band
 * report and previewed. The current time is read once per report and serves both the filter and
 * the status text, so the two cannot disagree around midnight. Missing options and an empty result
 * end in a message instead of a report.
 */
#include "jobs/treinamento/ufrmRelVencimentoTreinamento.h"

#include "ui_ufrmRelVencimentoTreinamento.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "platform/report/BandReport.h"
#include "platform/report/Logo.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using platform::report::Band;
using platform::report::BandReport;
using platform::report::Context;
using platform::report::Font;
using platform::report::arial;
using platform::report::arialBold;
using platform::report::RowList;
using platform::report::TextStyle;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

void avisoRelVencimentoTreinamento(const QString& texto, QWidget* parent)
{
    Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Informacao, parent);
}

// A band report that keeps the rows it prints.
struct RelatorioVencimento : BandReport {
    // The report's body reads its rows through a plain pointer, so the report itself has to own
    // them: they must last beyond the method that builds it.
    std::shared_ptr<RowList> linhas;
};

} // namespace

TfrmRelVencimentoTreinamento::TfrmRelVencimentoTreinamento(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TfrmRelVencimentoTreinamento>())
{
    ui->setupUi(this);
    ckVencidas = ui->ckVencidas;
    ckVencendo = ui->ckVencendo;
    rgOpcoesExibicao = ui->rgOpcoesExibicao;
    rbVencendoEmAte = ui->rbVencendoEmAte;
    rbTodasNaoVencidas = ui->rbTodasNaoVencidas;
    edtDias = ui->edtDias;
    btnGerarRelatorio = ui->btnGerarRelatorio;
    btnFechar = ui->btnFechar;
    // Digits only.
    edtDias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtDias));
    connect(ckVencendo, &QCheckBox::toggled, this, &TfrmRelVencimentoTreinamento::ckVencendoClick);
    // Abort is caught first and stays silent; any other failure is shown. Nothing may escape from
    // here, since Qt does not support exceptions leaving a slot.
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] {
        try {
            btnGerarRelatorioClick();
        } catch (const platform::Abort&) {
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
        }
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The toggled signal comes only with a change, so the initial state of the options is applied
    // by hand.
    ckVencendoClick();
}

TfrmRelVencimentoTreinamento::~TfrmRelVencimentoTreinamento() = default;

void TfrmRelVencimentoTreinamento::ckVencendoClick()
{
    // Disabling the group does not clear its radio buttons. Their values may therefore be read
    // only together with ckVencendo, as the report's day check does.
    rgOpcoesExibicao->setEnabled(ckVencendo->isChecked());
}

void TfrmRelVencimentoTreinamento::btnGerarRelatorioClick()
{
    if (!ckVencidas->isChecked() && !ckVencendo->isChecked()) {
        avisoRelVencimentoTreinamento(QStringLiteral("Necessário selecionar ao menos uma opção de exibição \"Vencidas\" ou \"Vencendo\"."), this);
        ckVencidas->setFocus();
        return;
    }
    treinamento::FiltroRelatorioVencimento filtro;
    filtro.Vencidas = ckVencidas->isChecked();
    filtro.Vencendo = ckVencendo->isChecked();
    filtro.AteDias = rbVencendoEmAte->isChecked();
    // The days are needed only for "Vencendo" within a limit; with "Vencidas" alone an empty field
    // does not block the report.
    if (filtro.Vencendo && filtro.AteDias) {
        // The number of days is asked for in words, not as a conversion error.
        bool ok = false;
        // The validator lets digits through but also an empty field, and toInt fails on that as
        // well as on a number too large for an int, such as 3000000000. Both lead to the message
        // below, while 0 is accepted.
        filtro.Dias = edtDias->text().trimmed().toInt(&ok);
        if (!ok) {
            avisoRelVencimentoTreinamento(QStringLiteral("Necessário informar em quantos dias os treinamentos vencem."), this);
            edtDias->setFocus();
            return;
        }
    }
    // Without the data module there is no connection or company to read from, so the command ends
    // silently.
    if (!dm)
        return;
    auto& db = dm->sqlConnMSSQL();
    const QImage logo = CarregaLogotipoEmpresaOuNenhum(this);

    const QDateTime agora = platform::sys::Clock::local();
    QList<treinamento::CursoComValidade> linhas;
    {
        // The block limits the wait cursor to the reading and filtering; it is gone before the
        // message or the preview appears.
        platform::ui::CursorGuard ampulheta;
        // The filter compares whole dates, without the time of day. Records that pass are moved
        // out of the list just read, which is not used again.
        for (treinamento::CursoComValidade& c : treinamento::CursosComValidade(db, dm->EmpresaID))
            if (filtro.passa(c.DataVencimento, agora.date()))
                linhas.append(std::move(c));
    }
    if (linhas.isEmpty()) {
        avisoRelVencimentoTreinamento(QStringLiteral("Nenhum treinamento encontrado para as configurações seleciondas."), this);
        return;
    }
    const auto relatorio = relVencimentoTreinamento(linhas, logo, agora);
    m_previa = platform::report::preview(*relatorio, this);
}

// Works only from its arguments, without touching the database or the dialog's options: rows are
// printed in the order received and Agora decides which are expired.
std::unique_ptr<platform::report::Report> TfrmRelVencimentoTreinamento::relVencimentoTreinamento(
    const QList<treinamento::CursoComValidade>& Linhas, const QImage& Logo, const QDateTime& Agora)
{
    auto r = std::make_unique<RelatorioVencimento>();
    r->title = QStringLiteral("Listagem de Treinamentos");
    const double w = r->bodyWidth();
    const Font normal = arial(9);
    const Font negrito = normal.withBold();
    r->pageHeader = BandReport::logoHeader(Logo, QStringLiteral("Listagem de Treinamentos"), w);

    QList<QVariantList> dados;
    dados.reserve(Linhas.size());
    for (const treinamento::CursoComValidade& c : Linhas) {
        const treinamento::SituacaoVencimento s = treinamento::Vencimento(c.DataVencimento, Agora);
        // The values follow the order of the column names given to RowList below; both lists must
        // change together. An invalid due date prints as blank. The fifth value, Vencido, is not
        // printed: it selects the colour of the status.
        dados << QVariantList{c.Nome, c.Titulo, c.DataVencimento.isValid() ? c.DataVencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                              s.Texto(treinamento::kVenceu), s.Vencido};
    }
    r->linhas = std::make_shared<RowList>(QStringList{QStringLiteral("Nome"), QStringLiteral("Curso"), QStringLiteral("DataValidade"),
                                                      QStringLiteral("Status"), QStringLiteral("Vencido")},
                                          dados);
    r->body.source = r->linhas.get();

    // Name, course, due date (centred) and a status as long as "Valido por 36500 dias".
    const double xs[] = {0, 6.6, 12.6, 15.0, w};
    const QString titulos[] = {QStringLiteral("Nome"), QStringLiteral("Curso"), QStringLiteral("Data Validade"), QStringLiteral("Status")};
    Band& cab = r->body.columnHeader;
    cab.height = 0.7;
    // Column i runs from xs[i] to xs[i + 1] less a gap of 0.15, so "Curso" is 12.6 - 6.6 - 0.15 =
    // 5.85 wide. The fifth entry of xs, the body width, closes the last column.
    for (int i = 0; i < 4; ++i)
        cab.text({xs[i], 0.05, xs[i + 1] - xs[i] - 0.15, 0.5}, titulos[i],
                 TextStyle(negrito, i == 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter));
    cab.line({0, 0.62}, {w, 0.62}, 0.8);

    Band& det = r->body.detail;
    det.height = 0.5;
    // The cells use the same xs as the titles, so moving a boundary there keeps both aligned.
    det.field({xs[0], 0, xs[1] - xs[0] - 0.15, 0.45}, QStringLiteral("Nome"), TextStyle(normal));
    det.field({xs[1], 0, xs[2] - xs[1] - 0.15, 0.45}, QStringLiteral("Curso"), TextStyle(normal));
    det.field({xs[2], 0, xs[3] - xs[2] - 0.15, 0.45}, QStringLiteral("DataValidade"), TextStyle(normal, Qt::AlignCenter));
    const QRectF status{xs[3], 0, xs[4] - xs[3], 0.45};
    const auto vencido = [](const Context& c) { return c.value(QStringLiteral("Vencido")).toBool(); };
    // The status is placed twice in the same rectangle, red and blue, under opposite conditions,
    // so exactly one prints per row. Each onlyIf must directly follow the field it governs.
    det.field(status, QStringLiteral("Status"), TextStyle(normal.withColor(Qt::red)));
    det.onlyIf(vencido);
    det.field(status, QStringLiteral("Status"), TextStyle(normal.withColor(Qt::blue)));
    det.onlyIf([vencido](const Context& c) { return !vencido(c); });
    det.line({0, 0.48}, {w, 0.48}, 0.3, QColor(0x99, 0x99, 0x99));

    r->pageFooter = BandReport::standardFooter(w);
    return r;
}
