// The dates of the selected training on tab "Treinamento": the editable grid with its
// checks, the totals under it and the date generator.
#include "jobs/treinamento/ufrmGestaoTreinamento.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "jobs/treinamento/uTreinamentos.h"
#include "jobs/treinamento/ufrmConfigTreinamento.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "ui_ufrmGestaoTreinamento.h"

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::Glyph;
using platform::ui::Mensagem;

namespace {

const QString kDataGestaoTreinamentoDatas = QStringLiteral("Data");
const QString kInicio = QStringLiteral("Inicio");
const QString kTermino = QStringLiteral("Termino");
const QString kIntervalo = QStringLiteral("Intervalo");

} // namespace

// Prepares cdsData and its grid but does not open the dataset. The component pointers and actions
// used here, such as dbgDatas and actNovaData, must already be set when it is called.
void TfrmGestaoTreinamento::montaDatas()
{
    cdsData.setCommandText(treinamento::SqlDatasTreinamentos());
    cdsData.setUpdateTable(QStringLiteral("TreinamentoData"), QStringLiteral("TreinamentoDataID"));
    cdsData.addField(QStringLiteral("TreinamentoDataID"), FieldType::Integer).visible = false;
    cdsData.addField(QStringLiteral("TreinamentoID"), FieldType::Integer).visible = false;
    cdsData.addField(kDataGestaoTreinamentoDatas, FieldType::Date).label = QStringLiteral("Data");
    // The three times share one display format without seconds, so a stored 08:30:15 shows as
    // 08:30.
    for (const auto& [campo, titulo] : {std::pair{kInicio, QStringLiteral("Início")}, std::pair{kTermino, QStringLiteral("Término")},
                                        std::pair{kIntervalo, QStringLiteral("Tempo de Intervalo")}}) {
        auto& f = cdsData.addField(campo, FieldType::Time);
        f.label = titulo;
        f.displayFormat = QStringLiteral("HH:mm");
    }
    // The weekday is worked out from the row's own date and never stored. A row with an empty date
    // shows "-".
    cdsData
        .addCalculatedField(QStringLiteral("calcDiaSemana"), FieldType::String,
                            [](const Record& r) -> QVariant {
                                const QDate d = r.value(kDataGestaoTreinamentoDatas).toDate();
                                return d.isValid() ? RetornaDiaSemana(d) : QStringLiteral("-");
                            })
        .label = QStringLiteral("Dia da Semana");
    // Each insert and post passes through these hooks, whether it starts from a button, from the
    // grid or from code, so the rules live in the handlers and not in the actions. A handler
    // refuses by throwing platform::Abort.
    cdsData.beforeInsert = [this](DataSet&) { cdsDataBeforeInsert(); };
    cdsData.onNewRecord = [this](DataSet&) { cdsDataNewRecord(); };
    cdsData.beforePost = [this](DataSet&) { cdsDataBeforePost(); };
    cdsData.afterPost = [this](DataSet&) { cdsDataAfterPost(); };

    dbgDatas->setDataSet(&cdsData);
    dbgDatas->setTitleSort(false);
    dbgDatas->dataSetModel()->setColumns({kDataGestaoTreinamentoDatas, kInicio, kTermino, kIntervalo, QStringLiteral("calcDiaSemana")});
    // The grid types its date and time cells itself: masks, refusal of 31/02 or 25:70.
    dbgDatas->horizontalHeader()->setStretchLastSection(true);
    // Indexes 0 to 3 follow the order given to setColumns above: index 3 is the break, 130 wide,
    // and the others get 100. The weekday, last, takes the remaining width. Reordering the columns
    // means changing this loop too.
    for (int c = 0; c < 4; ++c)
        dbgDatas->setColumnWidth(c, c == 3 ? 130 : 100);

    const struct {
        QToolButton* botao;
        QAction* acao;
        platform::ui::IconSpec icone;
    } botoes[] = {
        {ui->spdNovaData, actNovaData, {Glyph::Calendar, QColor(0x2e, 0x7d, 0x32), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}},
        {ui->spdSalvarData, actSalvarData, {Glyph::Check, QColor(0x1e, 0x63, 0xb0)}},
        {ui->spdCancelarData, actCancelarData, {Glyph::Refresh, QColor(0xc6, 0x7c, 0x00)}},
        {ui->spdExcluirData, actExcluirData, {Glyph::Calendar, QColor(0x60, 0x60, 0x60), Glyph::Warning, QColor(0xc6, 0x28, 0x28)}},
        {ui->spdConfigurarTreinamentos, actConfigurarTreinamentos, {Glyph::Gear, QColor(0x1e, 0x63, 0xb0)}},
    };
    // Only the generator's button shows its text beside the icon; the other four show the icon
    // alone.
    for (const auto& b : botoes) {
        b.acao->setIcon(platform::ui::makeIcon(b.icone));
        platform::ui::showAction(b.botao, b.acao);
        b.botao->setToolButtonStyle(b.acao == actConfigurarTreinamentos ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        b.botao->setAutoRaise(true);
    }
    // Every command runs inside executa, so the handlers may throw Abort after showing their own
    // message without a second one appearing.
    connect(actNovaData, &QAction::triggered, this, [this] { executa([this] { cdsData.append(); }); });
    connect(actSalvarData, &QAction::triggered, this, [this] { executa([this] { cdsData.post(); }); });
    connect(actCancelarData, &QAction::triggered, this, [this] { executa([this] { cdsData.cancel(); }); });
    connect(actExcluirData, &QAction::triggered, this, [this] { executa([this] { actExcluirDataExecute(); }); });
    connect(actConfigurarTreinamentos, &QAction::triggered, this, [this] { executa([this] { actConfigurarTreinamentosExecute(); }); });
}

void TfrmGestaoTreinamento::cdsDataBeforeInsert()
{
    // A new training is saved first, so that its dates have its key.
    GravaSeEditando(cdsTreinamento);
    // The key is read after the save above, because a new training has 0 until then. If it is
    // still 0, for example with an empty list, the insert stops without a message.
    if (TreinamentoIDAtual() <= 0)
        throw platform::Abort{};
    if (TreinamentoConcluido()) {
        Mensagem::atencao(QStringLiteral("Impossível editar um treinamento concluído."), this);
        throw platform::Abort{};
    }
}

void TfrmGestaoTreinamento::cdsDataNewRecord()
{
    // Ties the row to the selected training; the key is valid here because cdsDataBeforeInsert has
    // already refused anything at or below 0.
    cdsData.setValue(QStringLiteral("TreinamentoID"), TreinamentoIDAtual());
    cdsData.setValue(kDataGestaoTreinamentoDatas, platform::sys::Clock::today());
    // Times start at 00:00 instead of empty, so a break left untouched counts as zero.
    for (const QString& campo : {kInicio, kTermino, kIntervalo})
        cdsData.setValue(campo, QTime(0, 0));
    // Puts the cursor on the new row's date, column 0, ready for typing.
    dbgDatas->setFocus();
    dbgDatas->setCurrentIndex(dbgDatas->model()->index(cdsData.currentRow(), 0));
}

void TfrmGestaoTreinamento::cdsDataBeforePost()
{
    // The rules themselves are in ValidaDataTreinamento, which has no screen: it gives back
    // nothing for an acceptable row, otherwise a message and, where one applies, the field at
    // fault.
    const auto recusa = treinamento::ValidaDataTreinamento(TreinamentoConcluido(), cdsData.value(kDataGestaoTreinamentoDatas),
                                                          cdsData.value(kInicio), cdsData.value(kTermino));
    if (!recusa)
        return;
    // The post may come from another page or tab, so both are switched before the grid takes the
    // focus. The cell is chosen before the message appears, and the user returns to it on closing
    // the message. A field that is not a grid column gives a negative index and leaves the current
    // cell alone.
    if (!recusa->Campo.isEmpty()) {
        pgcPrincipal->setCurrentWidget(tabDetalhes);
        pgcDetalhe->setCurrentWidget(tabTreinamento);
        dbgDatas->setFocus();
        const int coluna = dbgDatas->dataSetModel()->columnOfField(recusa->Campo);
        if (coluna >= 0)
            dbgDatas->setCurrentIndex(dbgDatas->model()->index(cdsData.currentRow(), coluna));
    }
    Mensagem::atencao(recusa->Mensagem, this);
    throw platform::Abort{};
}

void TfrmGestaoTreinamento::cdsDataAfterPost()
{
    // The order matters: the posted row is written first, then the rows are read again, and the
    // totals come last because they are computed from those rows. Refreshing before writing would
    // reread the table without the change.
    cdsData.applyUpdates(-1);
    cdsData.refresh();
    CalculaTotais();
}

void TfrmGestaoTreinamento::actExcluirDataExecute()
{
    if (!cdsData.isOpen() || cdsData.isEmpty())
        return;
    if (TreinamentoConcluido()) {
        Mensagem::atencao(QStringLiteral("Impossível editar um treinamento concluído."), this);
        return;
    }
    // A row still being inserted has not reached the table, so cancelling it is enough: no
    // question and no deletion.
    if (cdsData.state() == DataSet::State::Insert) {
        cdsData.cancel();
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o dia selecionado?"), this))
        return;
    // The row leaves the dataset first and the table second. If the table refuses, cancelUpdates
    // drops the pending deletion so that a later save does not try it again, and the error goes on
    // to executa, which shows it.
    cdsData.remove();
    try {
        cdsData.applyUpdates(-1);
    } catch (...) {
        cdsData.cancelUpdates();
        throw;
    }
    cdsData.refresh();
    CalculaTotais();
}

void TfrmGestaoTreinamento::actConfigurarTreinamentosExecute()
{
    if (TreinamentoConcluido()) {
        Mensagem::atencao(QStringLiteral("Impossível editar um treinamento concluído."), this);
        return;
    }
    // The training is saved before the date, since the date row needs its key. A refusal in either
    // post throws and the generator does not open.
    GravaSeEditando(cdsTreinamento);
    GravaSeEditando(cdsData);
    const int id = TreinamentoIDAtual();
    if (id <= 0)
        return;
    // A failure of the dialog is shown here instead of leaving the method, so the reload below
    // still happens and the grid shows any dates written before the failure.
    try {
        TfrmConfigTreinamento tela(this, id);
        tela.exec();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Runs however the dialog was closed. The reload covers the dates of all the company's
    // trainings, so the details are narrowed to the selected one again afterwards.
    cdsData.refresh();
    FiltraDetalhes();
}

void TfrmGestaoTreinamento::CalculaTotais()
{
    // Reads the rows by index, so the current row of the grid does not move. Each row read goes
    // into the totals, so cdsData must already be narrowed to the selected training. A closed
    // dataset gives an empty list, and the labels are still rewritten instead of keeping the
    // previous training's figures.
    QList<treinamento::HorarioDia> dias;
    if (cdsData.isOpen()) {
        const int fi = cdsData.fieldIndex(kInicio);
        const int ft = cdsData.fieldIndex(kTermino);
        const int fv = cdsData.fieldIndex(kIntervalo);
        for (int r = 0; r < cdsData.recordCount(); ++r)
            dias.append({cdsData.value(r, fi).toTime(), cdsData.value(r, ft).toTime(), cdsData.value(r, fv).toTime()});
    }
    const treinamento::TotaisDatas t = treinamento::CalculaTotaisDatas(dias);
    lblTotalDias->setText(QStringLiteral("Total de Dias: ") + QString::number(t.Dias));
    lblCargaHoraria->setText(QStringLiteral("Carga Horária do Curso (Somando os Intervalos): ")
                             + RetornaHorasPorExtenso(t.Horas, t.Minutos, 0));
    lblTotalIntervalo->setText(QStringLiteral("Total de Intervalo: ") + RetornaHorasPorExtenso(t.HorasIntervalo, t.MinutosIntervalo, 0));
    // Kept beside the labels so that other code can use the course load as a number without
    // parsing the text.
    TotalCargaHoraria = t.CargaHoraria;
}
