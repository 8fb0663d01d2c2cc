/*
 * Keeps the company's holiday register: one year is shown at a time, and dates, names and notes
 * are typed in place. Each post or delete goes straight to the database: the dataset's events
 * check it, aplica sends it, and reabre reads the rows again. State and city names come from two
 * maps filled when their datasets open, so those open before the holidays. Copying, classifying
 * and importing are done by dialogs that write on their own; the register stores its open edit
 * before each of them and re-reads afterwards.
 */
#include "core/feriados/ufrmFeriado.h"

#include "ui_ufrmFeriado.h"

#include "core/Utils.h"
#include "core/base/uBotoesAcoes.h"
#include "core/base/uDataSetPadrao.h"
#include "core/base/uPerguntaFechar.h"
#include "core/feriados/uFeriados.h"
#include "core/feriados/ufrmClassFeriados.h"
#include "core/feriados/ufrmDuplicarFeriados.h"
#include "core/feriados/ufrmFeriadoWebServiceSeleciona.h"
#include "core/uValores.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ReconcileDialog.h"
#include "platform/ui/Teardown.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPointer>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Mensagem;

namespace {

void preparaBotao(QToolButton* botao, QAction* acao)
{
    platform::ui::showAction(botao, acao);
    BotaoDeBarra(botao);
}

} // namespace

// The colours of the three kinds, shared by this grid, its legend and the classification dialog.
// Another kind gives an invalid QColor, so callers test isValid() before painting.
QColor TfrmFeriado::CorDoTipo(const QString& Tipo)
{
    if (Tipo == QLatin1String("N"))
        return QColor(54, 174, 51);
    if (Tipo == QLatin1String("E"))
        return QColor(254, 133, 52);
    if (Tipo == QLatin1String("M"))
        return QColor(11, 17, 100);
    return {};
}

// Builds the form without opening any data; FormShow does that at the first show. The fields are
// declared before the grid and the memo are bound to them.
TfrmFeriado::TfrmFeriado(QWidget* owner)
    : QDialog(owner), cdsF(this), cdsE(this), cdsC(this), ui(std::make_unique<Ui::TfrmFeriado>())
{
    ui->setupUi(this);
    edtAno = ui->edtAno;
    grdFeriado = ui->grdFeriado;
    lblObs = ui->lblObs;
    mmoObs = ui->mmoObs;
    actNovo = ui->actNovo;
    actSalvar = ui->actSalvar;
    actCancelar = ui->actCancelar;
    actExcluir = ui->actExcluir;
    actFechar = ui->actFechar;
    actDuplicar = ui->actDuplicar;
    actClassificar = ui->actClassificar;
    actBuscarFeriados = ui->actBuscarFeriados;

    PreparaDataSets({{&cdsF, "cdsF"}, {&cdsE, "cdsE"}, {&cdsC, "cdsC"}});
    declaraCampos();

    const struct {
        QToolButton* botao;
        QAction* acao;
        platform::ui::IconSpec icone;
    } botoes[] = {
        {ui->spdNovo, actNovo, {Glyph::Flag, QColor(0x2e, 0x7d, 0x32), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}},
        {ui->spdSalvar, actSalvar, {Glyph::Check, QColor(0x1e, 0x63, 0xb0)}},
        {ui->spdCancelar, actCancelar, {Glyph::Refresh, QColor(0xc6, 0x7c, 0x00)}},
        {ui->spdExcluir, actExcluir, {Glyph::Flag, QColor(0x60, 0x60, 0x60), Glyph::Warning, QColor(0xc6, 0x28, 0x28)}},
        {ui->spdDuplicar, actDuplicar, {Glyph::Calendar, QColor(0x2f, 0x6d, 0xb5), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}},
        {ui->spdClassificar, actClassificar, {Glyph::Map, QColor(0x2f, 0x6d, 0xb5)}},
        {ui->spdBuscarFeriados, actBuscarFeriados, {Glyph::Import, QColor(0x2e, 0x7d, 0x32), Glyph::Search, QColor(0x2f, 0x6d, 0xb5)}},
        {ui->spdFechar, actFechar, {Glyph::ArrowUp, QColor(0x60, 0x60, 0x60)}},
    };
    for (const auto& b : botoes) {
        b.acao->setIcon(platform::ui::makeIcon(b.icone));
        preparaBotao(b.botao, b.acao);
    }

    const struct {
        QLabel* rotulo;
        const char* tipo;
    } legenda[] = {{ui->lblNacionais, "N"}, {ui->lblEstaduais, "E"}, {ui->lblMunicipais, "M"}};
    // The legend takes its colours from CorDoTipo so that it cannot differ from the grid. For N,
    // QColor(54, 174, 51).name() gives #36ae33.
    for (const auto& l : legenda)
        l.rotulo->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; padding: 2px 8px; }")
                                    .arg(CorDoTipo(QString::fromLatin1(l.tipo)).name()));

    // The grid types the date and the name in place; the other columns are shown only.
    grdFeriado->setDataSet(&cdsF);
    grdFeriado->setTitleSort(false);
    grdFeriado->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdFeriado->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFeriado->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    platform::ui::DataSetModel* modelo = grdFeriado->dataSetModel();
    // The order is relied on elsewhere: cdsFNewRecord and cdsFBeforePost address the date as
    // column 1, and the widths below follow the same sequence.
    modelo->setColumns({QStringLiteral("Tipo"), QStringLiteral("Data"), QStringLiteral("Feriado"), QStringLiteral("calcDia"),
                        QStringLiteral("calcEstado"), QStringLiteral("calcCidade")});
    modelo->setColumnTitle(QStringLiteral("Tipo"), QStringLiteral("Tipo"));
    modelo->setColumnTitle(QStringLiteral("calcDia"), QStringLiteral("Dia da Demana"));
    modelo->setColumnTitle(QStringLiteral("calcEstado"), QStringLiteral("Estado"));
    modelo->setColumnTitle(QStringLiteral("calcCidade"), QStringLiteral("Cidade"));
    modelo->addColorRule([](const Record& r, const QString& campo) {
        platform::ui::CellStyle estilo;
        if (campo.compare(QLatin1String("Tipo"), Qt::CaseInsensitive) != 0)
            return estilo;
        const QColor cor = CorDoTipo(r.value(QStringLiteral("Tipo")).toString());
        if (cor.isValid()) {
            estilo.background = cor;
            estilo.foreground = QColor(Qt::white);
            estilo.bold = true;
        }
        return estilo;
    });
    const int larguras[] = {40, 90, 280, 110, 60, 200};
    for (int c = 0; c < int(std::size(larguras)); ++c)
        grdFeriado->setColumnWidth(c, larguras[c]);
    grdFeriado->horizontalHeader()->setStretchLastSection(true);

    m_campos = new platform::ui::FieldBinder(cdsF, this);
    m_campos->bindMemo(mmoObs, QStringLiteral("Obs"));

    connect(edtAno, &QSpinBox::valueChanged, this, [this] { edtAnoChange(); });
    connect(&cdsF, &DataSet::currentChanged, this, &TfrmFeriado::atualizaObs);
    connect(&cdsF, &DataSet::rowChanged, this, &TfrmFeriado::atualizaObs);
    connect(&cdsF, &DataSet::resetDone, this, &TfrmFeriado::atualizaObs);
    connect(&cdsF, &DataSet::stateChanged, this, &TfrmFeriado::atualizaAcoes);
    connect(&cdsF, &DataSet::resetDone, this, &TfrmFeriado::atualizaAcoes);
    // Inserting or removing a row can change whether the dataset is empty, on which the delete
    // action depends.
    connect(&cdsF, &DataSet::rowInserted, this, &TfrmFeriado::atualizaAcoes);
    connect(&cdsF, &DataSet::rowRemoved, this, &TfrmFeriado::atualizaAcoes);

    connect(actNovo, &QAction::triggered, this, [this] { executa([this] { cdsF.insert(); }); });
    // The save action only posts. cdsFBeforePost checks the row and cdsFAfterPost sends it to the
    // database.
    connect(actSalvar, &QAction::triggered, this, [this] { executa([this] { cdsF.post(); }); });
    connect(actCancelar, &QAction::triggered, this, [this] {
        executa([this] {
            if (cdsF.isEditing())
                cdsF.cancel();
        });
    });
    // The question to the user and the write to the database hang on beforeDelete and afterDelete,
    // so a removal by another route passes through them too.
    connect(actExcluir, &QAction::triggered, this, [this] { executa([this] { cdsF.remove(); }); });
    connect(actFechar, &QAction::triggered, this, &QWidget::close);
    connect(actDuplicar, &QAction::triggered, this, [this] { actDuplicarExecute(); });
    connect(actClassificar, &QAction::triggered, this, [this] { actClassificarExecute(); });
    connect(actBuscarFeriados, &QAction::triggered, this, [this] { actBuscarFeriadosExecute(); });

    // No dataset signal has come yet, so the label and the actions are set once by hand; with cdsF
    // closed, the commands that need data start disabled.
    atualizaObs();
    atualizaAcoes();
}

// Deletes the widgets and the memo's binder while cdsF, to which they are bound, is still alive.
// The three datasets are spared because they are members and are destroyed as such.
TfrmFeriado::~TfrmFeriado()
{
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsF, &cdsE, &cdsC});
}

// Declares the holiday columns, the three calculated ones and the events that check and store a
// row. It must run before cdsF is opened or shown.
void TfrmFeriado::declaraCampos()
{
    DeclaraCamposFeriado(cdsF);
    // The kind is set by the classification dialog only; the grid shows it.
    cdsF.field(QStringLiteral("Tipo")).readOnly = true;
    cdsF.setCommandText(SqlFeriados());
    cdsF.setUpdateTable(QStringLiteral("Feriado"), QStringLiteral("FeriadoID"));
    cdsF.addCalculatedField(QStringLiteral("calcDia"), FieldType::String, [](const Record& r) -> QVariant {
        const QDate data = platform::db::Database::toDate(r.value(QStringLiteral("Data")));
        return data.isValid() ? RetornaDiaSemana(data) : QStringLiteral(" - ");
    }).size = 100;
    // A key below 1 means no state and shows a dash. A key missing from m_siglas gives an empty
    // text, so the map has to be filled before the rows are calculated.
    cdsF.addCalculatedField(QStringLiteral("calcEstado"), FieldType::String, [this](const Record& r) -> QVariant {
        const qint64 estado = ChaveDe(r.value(QStringLiteral("EstadoID")));
        return estado < 1 ? QStringLiteral(" - ") : m_siglas.value(estado);
    }).size = 2;
    cdsF.addCalculatedField(QStringLiteral("calcCidade"), FieldType::String, [this](const Record& r) -> QVariant {
        const qint64 cidade = ChaveDe(r.value(QStringLiteral("CidadeID")));
        return cidade < 1 ? QStringLiteral(" - ") : m_cidades.value(cidade);
    }).size = 100;

    cdsF.onNewRecord = [this](DataSet& ds) { cdsFNewRecord(ds); };
    cdsF.beforePost = [this](DataSet& ds) { cdsFBeforePost(ds); };
    cdsF.afterPost = [this](DataSet& ds) { cdsFAfterPost(ds); };
    cdsF.beforeDelete = [this](DataSet& ds) { cdsFBeforeDelete(ds); };
    cdsF.afterDelete = [this](DataSet& ds) { cdsFAfterDelete(ds); };
    cdsF.onApplyError = platform::ui::ReconcileDialog::handler(this);

    cdsE.setCommandText(SqlEstados());
    cdsE.setReadOnly(true);
    // Rebuilds the map at each opening, so a state that is gone leaves no old entry. Rows are read
    // by number, which leaves the current row where it is.
    cdsE.afterOpen = [this](DataSet& ds) {
        m_siglas.clear();
        const int id = ds.fieldIndex(QStringLiteral("EstadoID"));
        const int sigla = ds.fieldIndex(QStringLiteral("Sigla"));
        for (int r = 0; r < ds.recordCount(); ++r)
            m_siglas.insert(ChaveDe(ds.value(r, id)), ds.value(r, sigla).toString());
    };
    // Cities without a name are included here, unlike in the classification dialog, since this
    // list only resolves the keys stored in holidays.
    cdsC.setCommandText(SqlCidades(false));
    cdsC.setReadOnly(true);
    cdsC.afterOpen = [this](DataSet& ds) {
        m_cidades.clear();
        const int id = ds.fieldIndex(QStringLiteral("CidadeID"));
        const int cidade = ds.fieldIndex(QStringLiteral("Cidade"));
        for (int r = 0; r < ds.recordCount(); ++r)
            m_cidades.insert(ChaveDe(ds.value(r, id)), ds.value(r, cidade).toString());
    };
}

int TfrmFeriado::AnoSelecionado() const
{
    return edtAno->value();
}

// Runs a command and shows its errors. Abort stays silent because cdsFBeforePost and
// cdsFBeforeDelete throw it after the user has already been told or asked.
void TfrmFeriado::executa(const std::function<void()>& comando)
{
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// While a row is being edited only save and cancel apply to it; new and delete wait. The three
// dialog commands stay enabled during an edit because each of them stores it first.
void TfrmFeriado::atualizaAcoes()
{
    const bool aberto = cdsF.isOpen();
    const bool editando = cdsF.isEditing();
    actNovo->setEnabled(aberto && !editando);
    actSalvar->setEnabled(editando);
    actCancelar->setEnabled(editando);
    actExcluir->setEnabled(aberto && !editando && !cdsF.isEmpty());
    for (QAction* acao : {actDuplicar, actClassificar, actBuscarFeriados})
        acao->setEnabled(aberto);
}

// Without a current row the name is empty and the label shows a pair of empty quotes.
void TfrmFeriado::atualizaObs()
{
    const bool comLinha = cdsF.isOpen() && !cdsF.isEmpty();
    const QString nome = comLinha ? cdsF.value(QStringLiteral("Feriado")).toString() : QString();
    lblObs->setText(QStringLiteral("  Observação do Feriado \"%1\":").arg(nome));
}

// ---- show, year, close -----------------------------------------------------------------

void TfrmFeriado::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loads the data once. Spontaneous shows come from the window system, such as a restore after
    // minimising, and must not load again or reset the year.
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmFeriado::FormShow()
{
    CursorGuard ampulheta;
    try {
        {
            // The signal is held back because the year is set before the holidays are open;
            // filtraAno applies it below.
            const QSignalBlocker quieto(edtAno);
            edtAno->setValue(platform::sys::Clock::today().year());
        }
        // States and cities come first, as opening them fills the maps that calcEstado and
        // calcCidade read. Closing before opening makes sure that afterOpen runs even if they were
        // open.
        cdsE.close();
        cdsE.open();
        cdsC.close();
        cdsC.open();
        AbreDataSetEmpresa(cdsF);
        filtraAno();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// The year is copied into the filter, so changing edtAno has no effect on the rows until this runs
// again. It then goes to the first holiday of the year.
void TfrmFeriado::filtraAno()
{
    const int ano = AnoSelecionado();
    const int campo = cdsF.fieldIndex(QStringLiteral("Ano"));
    cdsF.setFilter([campo, ano](const Record& r) { return r.value(campo).toInt() == ano; });
    cdsF.first();
}

void TfrmFeriado::edtAnoChange()
{
    if (!cdsF.isOpen())
        return;
    executa([this] {
        GravaSeEditando(cdsF);
        filtraAno();
    });
}

// Reads everything again to show what was stored here or by a dialog. It stands back while changes
// are pending, since a fresh read would compete with rows not yet in the database.
void TfrmFeriado::reabre()
{
    if (!cdsF.isOpen() || cdsF.hasPendingChanges())
        return;
    cdsF.refresh();
    cdsE.refresh();
    cdsC.refresh();
}

void TfrmFeriado::reject()
{
    // Esc closes through the same steps as the close button.
    close();
}

void TfrmFeriado::closeEvent(QCloseEvent* event)
{
    // True when nothing is left to save. A post already tries to store the row through
    // cdsFAfterPost, which shows an error instead of passing it on, so the pending changes are
    // checked here and applied once more. A row without a date is refused with Abort, which gives
    // false and leads to the question below.
    const auto gravou = [&] {
        try {
            GravaSeEditando(cdsF);
            // A save the database refused stays on screen until it is stored or cancelled.
            return !(cdsF.isOpen() && cdsF.hasPendingChanges() && !aplica());
        } catch (const platform::Abort&) {
            return false;
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
            return false;
        }
    };
    // What cannot be saved may be dropped at the user's word; the window never traps him.
    if (!gravou() && !DescartaPendentesAoFechar(this)) {
        event->ignore();
        return;
    }
    // Accepted here: QDialog's own handler would call reject(), which closes again, and a
    // close nested in a close is ignored, so the window would stay open.
    event->accept();
}

// ---- the record ------------------------------------------------------------------------

void TfrmFeriado::cdsFNewRecord(DataSet& DataSet)
{
    // Only the company is filled in here. The year is left to cdsFBeforePost, which takes it from
    // the date.
    DataSet.setValue(QStringLiteral("EmpresaID"), dm ? dm->EmpresaID : 0);
    // The date is typed first: its cell takes the focus once the new row is on screen.
    QTimer::singleShot(0, this, [grade = QPointer<platform::ui::Grid>(grdFeriado)] {
        // This runs after control is back in the event loop. By then the grid may be gone or the
        // insert cancelled, and opening an editor would act on the wrong row.
        if (!grade || !grade->dataSet() || !grade->dataSet()->isEditing())
            return;
        const QModelIndex celula = grade->model()->index(grade->dataSet()->currentRow(), 1);
        grade->setFocus();
        grade->setCurrentIndex(celula);
        grade->edit(celula);
    });
}

void TfrmFeriado::cdsFBeforePost(DataSet& DataSet)
{
    // Tells the reason, puts the user on the date cell and throws, so it does not return and the
    // row is not posted. A current row of -1 is raised to 0 to give a usable index.
    const auto recusa = [this](const QString& texto) {
        Mensagem::atencao(texto, this);
        grdFeriado->setFocus();
        grdFeriado->setCurrentIndex(grdFeriado->model()->index(std::max(0, cdsF.currentRow()), 1));
        throw platform::Abort{};
    };
    const QDate data = platform::db::Database::toDate(DataSet.value(QStringLiteral("Data")));
    if (const QString motivo = RecusaDataFeriado(data, AnoSelecionado()); !motivo.isEmpty())
        recusa(motivo);
    // Ano is derived from the date and is what filtraAno compares. A date of 21 April 2025 stores
    // 2025, and as only dates of the selected year get this far, the row stays in view.
    DataSet.setValue(QStringLiteral("Ano"), data.year());
}

// Sends the pending changes to the database. When the update is not ok they stay pending and
// nothing is re-read, so the user's typing is kept; after success the rows are read again.
bool TfrmFeriado::aplica()
{
    CursorGuard ampulheta;
    if (!cdsF.applyUpdates(-1).ok())
        return false;
    reabre();
    return true;
}

// Errors stop at executa, so the post itself counts as done. A change the database refused then
// waits as pending, and closeEvent tries it again.
void TfrmFeriado::cdsFAfterPost(DataSet&)
{
    executa([this] { aplica(); });
}

void TfrmFeriado::cdsFBeforeDelete(DataSet&)
{
    // The exception is what stops the removal; returning normally would let it go on.
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o feriado selecionado?"), this))
        throw platform::Abort{};
}

void TfrmFeriado::cdsFAfterDelete(DataSet&)
{
    executa([this] { aplica(); });
}

// ---- commands --------------------------------------------------------------------------

void TfrmFeriado::actDuplicarExecute()
{
    executa([this] {
        // The open edit is stored first. If the row is refused, the exception leaves the command
        // here and the dialog does not open.
        GravaSeEditando(cdsF);
        QPointer<TfrmDuplicarFeriados> dialogo = new TfrmDuplicarFeriados(this, AnoSelecionado());
        dialogo->exec();
        // The dialog is a child of this window. If both were destroyed while it ran, the pointer
        // is null and no member may be touched any more.
        if (!dialogo)
            return;
        // Read before the dialog is deleted. It holds the target year after a copy and the source
        // year otherwise.
        const int ano = dialogo->vAno;
        delete dialogo.data();
        reabre();
        edtAno->setValue(ano);
        // Needed when the year is unchanged, because QSpinBox then sends no valueChanged:
        // cancelling on 2025 sets 2025 again and edtAnoChange does not run.
        filtraAno();
    });
}

void TfrmFeriado::actClassificarExecute()
{
    executa([this] {
        GravaSeEditando(cdsF);
        QPointer<TfrmClassFeriados> dialogo = new TfrmClassFeriados(this);
        dialogo->exec();
        delete dialogo.data();
        // The dialog saves through datasets of its own, so the register sees new kinds, states and
        // cities only after reading again.
        reabre();
    });
}

void TfrmFeriado::actBuscarFeriadosExecute()
{
    executa([this] {
        GravaSeEditando(cdsF);
        QPointer<TfrmFeriadoWebServiceSeleciona> dialogo;
        {
            // The hourglass covers only the building of the dialog and is gone before exec() hands
            // it to the user.
            CursorGuard ampulheta;
            dialogo = new TfrmFeriadoWebServiceSeleciona(this);
        }
        dialogo->exec();
        delete dialogo.data();
        reabre();
    });
}
