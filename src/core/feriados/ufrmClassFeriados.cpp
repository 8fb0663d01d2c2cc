/*
 * Lets the user set the kind, state and city of the company's holidays, one year at a time, from
 * three linked datasets. Data flows both ways: moving to a holiday makes cdsFAfterScroll tick its
 * state and city and press its kind button, while the buttons and the two lower grids write back
 * to the current holiday through altera. Moving among the states refilters the cities, so a state
 * has to be current before a city is picked. Handlers run inside executa, which turns exceptions
 * into messages. Changes gather in cdsF until btnSalvarClick applies them or btnFecharClick drops
 * them.
 */
#include "core/feriados/ufrmClassFeriados.h"

#include "ui_ufrmClassFeriados.h"

#include "core/Utils.h"
#include "core/base/uDataSetPadrao.h"
#include "core/feriados/uFeriados.h"
#include "core/feriados/ufrmFeriado.h"
#include "core/uValores.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ReconcileDialog.h"
#include "platform/ui/Teardown.h"

#include <QHeaderView>
#include <QSpinBox>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::DataSetModel;
using platform::ui::Mensagem;

namespace {

// Sets up one of the three grids as a list that is only clicked: no cell editor opens and one
// whole row is selected. The ticks are therefore changed by the click handlers, not by the grid.
void preparaGrade(platform::ui::Grid* grade, DataSet& ds, const QStringList& colunas)
{
    grade->setDataSet(&ds);
    grade->setTitleSort(false);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->dataSetModel()->setColumns(colunas);
    grade->horizontalHeader()->setStretchLastSection(true);
}

} // namespace

TfrmClassFeriados::TfrmClassFeriados(QWidget* owner, int Ano)
    : QDialog(owner), cdsF(this), cdsE(this), cdsC(this), ui(std::make_unique<Ui::TfrmClassFeriados>())
{
    ui->setupUi(this);
    edtAno = ui->edtAno;
    grdFeriado = ui->grdFeriado;
    grdEstado = ui->grdEstado;
    grdCidade = ui->grdCidade;
    btnNacional = ui->btnNacional;
    btnEstadual = ui->btnEstadual;
    btnMunicipal = ui->btnMunicipal;
    btnSalvar = ui->btnSalvar;
    btnFechar = ui->btnFechar;

    PreparaDataSets({{&cdsF, "cdsF"}, {&cdsE, "cdsE"}, {&cdsC, "cdsC"}});
    declaraCampos();

    preparaGrade(grdFeriado, cdsF, {QStringLiteral("Tipo"), QStringLiteral("Feriado")});
    // CorDoTipo returns an invalid colour for a kind other than N, E or M, and such a cell keeps
    // the default style.
    grdFeriado->dataSetModel()->addColorRule([](const Record& r, const QString& campo) {
        platform::ui::CellStyle estilo;
        if (campo.compare(QLatin1String("Tipo"), Qt::CaseInsensitive) == 0) {
            const QColor cor = TfrmFeriado::CorDoTipo(r.value(QStringLiteral("Tipo")).toString());
            if (cor.isValid()) {
                estilo.background = cor;
                estilo.foreground = QColor(Qt::white);
                estilo.bold = true;
            }
        }
        return estilo;
    });
    grdFeriado->setColumnWidth(0, 40);
    preparaGrade(grdEstado, cdsE, {DataSetModel::tickField(), QStringLiteral("Sigla"), QStringLiteral("Estado")});
    grdEstado->setColumnWidth(0, 30);
    grdEstado->setColumnWidth(1, 50);
    preparaGrade(grdCidade, cdsC, {DataSetModel::tickField(), QStringLiteral("Cidade")});
    grdCidade->setColumnWidth(0, 30);

    connect(edtAno, &QSpinBox::valueChanged, this, [this] { edtAnoChange(); });
    connect(btnNacional, &QPushButton::clicked, this, [this] { btnNacionalClick(); });
    connect(btnEstadual, &QPushButton::clicked, this, [this] { btnEstadualClick(); });
    connect(btnMunicipal, &QPushButton::clicked, this, [this] { btnMunicipalClick(); });
    connect(grdEstado, &QAbstractItemView::clicked, this, [this] { grdEstadoClick(); });
    connect(grdCidade, &QAbstractItemView::clicked, this, [this] { grdCidadeClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });

    pressiona(QString());
    // A failure to open a dataset is shown as a message and the dialog is still built. The
    // handlers cope with that state because they test isOpen or isEmpty before they work.
    executa([this, Ano] {
        platform::ui::CursorGuard ampulheta;
        // States and cities open before the holidays, because cdsFAfterScroll does nothing until
        // both are open. The cities come first since the scroll of cdsE runs filtraCidades, which
        // needs them.
        cdsC.open();
        cdsE.open();
        {
            // The year is set without its signal, as the holidays are not open yet; edtAnoChange
            // is called by hand below. Ano 2024 shows 2024, while 0 or a negative value shows the
            // clock's year.
            const QSignalBlocker quieto(edtAno);
            edtAno->setValue(Ano > 0 ? Ano : platform::sys::Clock::today().year());
        }
        AbreDataSetEmpresa(cdsF);
        edtAnoChange();
    });
}

// The widgets are deleted here, while the datasets they show still exist. Left to QDialog they
// would go after the members, when the datasets are already destroyed. The datasets are excepted
// because they are members as well as children, and deleting them here would destroy them twice.
TfrmClassFeriados::~TfrmClassFeriados()
{
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsF, &cdsE, &cdsC});
}

void TfrmClassFeriados::declaraCampos()
{
    DeclaraCamposFeriado(cdsF);
    cdsF.setCommandText(SqlFeriados());
    cdsF.setUpdateTable(QStringLiteral("Feriado"), QStringLiteral("FeriadoID"));
    cdsF.afterScroll = [this](DataSet& ds) { cdsFAfterScroll(ds); };
    cdsF.onApplyError = platform::ui::ReconcileDialog::handler(this);

    cdsE.setCommandText(SqlEstados());
    cdsE.addField(QStringLiteral("EstadoID"), FieldType::Integer);
    cdsE.addField(QStringLiteral("Sigla"), FieldType::String, 2);
    cdsE.addField(QStringLiteral("Estado"), FieldType::String, 80);
    // The tick is no column of the query but an internal field, written with setInternalValue, so
    // the dataset can stay read-only.
    cdsE.addInternalField(DataSetModel::tickField());
    cdsE.setReadOnly(true);
    cdsE.sortBy(QStringLiteral("Estado"));   // Portuguese order, whatever the database's
    cdsE.afterScroll = [this](DataSet&) { filtraCidades(); };

    cdsC.setCommandText(SqlCidades(true));
    cdsC.addField(QStringLiteral("CidadeID"), FieldType::Integer);
    cdsC.addField(QStringLiteral("EstadoID"), FieldType::Integer);
    cdsC.addField(QStringLiteral("Cidade"), FieldType::String, 120);
    cdsC.addInternalField(DataSetModel::tickField());
    cdsC.setReadOnly(true);
    cdsC.sortBy(QStringLiteral("Cidade"));
}

// Runs the body of a handler and lets no standard exception escape into Qt's event loop. Abort is
// caught first and ends the command silently; other errors are shown to the user.
void TfrmClassFeriados::executa(const std::function<void()>& comando)
{
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmClassFeriados::filtraCidades()
{
    if (!cdsC.isOpen())
        return;
    // With no current state the key is -1, meant to match no city, so the city grid is empty. The
    // key is copied into the filter, which is why this method must run again whenever the current
    // state changes.
    const qint64 estado = cdsE.isOpen() && !cdsE.isEmpty() ? ChaveDe(cdsE.value(QStringLiteral("EstadoID"))) : -1;
    const int campo = cdsC.fieldIndex(QStringLiteral("EstadoID"));
    cdsC.setFilter([campo, estado](const Record& r) { return ChaveDe(r.value(campo)) == estado; });
}

// Clears the ticks of both grids and leaves the cities filtered by the current state again. The
// handlers call it before marking, so a tick from the previous holiday or state does not survive.
void TfrmClassFeriados::limpaMarcas()
{
    const int marcaEstado = cdsE.fieldIndex(DataSetModel::tickField());
    cdsE.setInternalValueAll(marcaEstado, false);
    // The cities of every state, not only those shown.
    cdsC.clearFilter();
    cdsC.setInternalValueAll(cdsC.fieldIndex(DataSetModel::tickField()), false);
    filtraCidades();
}

// Makes the current row the one ticked row among those the dataset shows. An empty dataset is left
// alone, as it has no row to tick.
void TfrmClassFeriados::marcaAtual(DataSet& ds)
{
    if (ds.isEmpty())
        return;
    const int marca = ds.fieldIndex(DataSetModel::tickField());
    ds.setInternalValueAll(marca, false);
    ds.setInternalValue(ds.currentRow(), marca, true);
}

// Changes only the look of the buttons and m_pressionado; the holiday itself is written by altera.
// An empty kind equals none of the three letters, so all buttons appear raised.
void TfrmClassFeriados::pressiona(const QString& tipo)
{
    m_pressionado = tipo;
    const std::pair<QPushButton*, const char*> botoes[] = {{btnNacional, "N"}, {btnEstadual, "E"}, {btnMunicipal, "M"}};
    for (const auto& [botao, seu] : botoes) {
        const bool pressionado = tipo == QLatin1String(seu);
        botao->setFlat(pressionado);
        botao->setStyleSheet(pressionado
                                 ? QStringLiteral("QPushButton { background: aqua; color: black; font-weight: bold; border: 1px solid #5a8a8a; }")
                                 : QStringLiteral("QPushButton { background: white; color: black; font-weight: normal; "
                                                  "border: 2px outset #c0c0c0; } QPushButton:pressed { border-style: inset; }"));
    }
}

void TfrmClassFeriados::edtAnoChange()
{
    if (!cdsF.isOpen())
        return;
    executa([this] {
        // The filter reads the year: setting it again shows that year's holidays.
        const int campo = cdsF.fieldIndex(QStringLiteral("Ano"));
        cdsF.setFilter([this, campo](const Record& r) { return r.value(campo).toInt() == edtAno->value(); });
        cdsF.first();
        // Called directly so that the ticks, buttons and grids follow the new year whether or not
        // first() reports a move.
        cdsFAfterScroll(cdsF);
    });
}

void TfrmClassFeriados::cdsFAfterScroll(DataSet& DataSet)
{
    if (!cdsE.isOpen() || !cdsC.isOpen())
        return;
    // Ticks are cleared and both lists rewound before the kind is looked at, so a holiday whose
    // state or city is not found shows no tick instead of the former one.
    limpaMarcas();
    cdsE.first();
    cdsC.first();
    if (DataSet.isEmpty())
        return;
    const QString tipo = DataSet.value(QStringLiteral("Tipo")).toString();
    const QVariant estado = DataSet.value(QStringLiteral("EstadoID"));
    const QVariant cidade = DataSet.value(QStringLiteral("CidadeID"));
    if (tipo == QLatin1String("N")) {
        pressiona(tipo);
        grdEstado->setEnabled(false);
        grdCidade->setEnabled(false);
    } else if (tipo == QLatin1String("E")) {
        pressiona(tipo);
        grdEstado->setEnabled(true);
        grdCidade->setEnabled(false);
        if (cdsE.locate(QStringLiteral("EstadoID"), estado))
            marcaAtual(cdsE);
    } else if (tipo == QLatin1String("M")) {
        pressiona(tipo);
        grdEstado->setEnabled(true);
        grdCidade->setEnabled(true);
        // The state is located first because the move refilters the cities. For a municipal
        // holiday with state 5 and city 70, state 5 becomes current, the grid shows the cities of
        // state 5, and city 70 is then sought among them.
        if (cdsE.locate(QStringLiteral("EstadoID"), estado))
            marcaAtual(cdsE);
        if (cdsC.locate(QStringLiteral("CidadeID"), cidade))
            marcaAtual(cdsC);
    }
}

// Posts at once, so each click is a finished change of the current holiday. The callers read the
// state and city keys before calling, and hand them in through mudanca.
void TfrmClassFeriados::altera(const std::function<void(DataSet&)>& mudanca)
{
    if (!cdsF.isOpen() || cdsF.isEmpty())
        return;
    if (!cdsF.isEditing())
        cdsF.edit();
    mudanca(cdsF);
    cdsF.post();
}

void TfrmClassFeriados::btnNacionalClick()
{
    executa([this] {
        if (cdsF.isEmpty())
            return;
        limpaMarcas();
        // State and city stay as stored: only the kind says which count.
        altera([](DataSet& f) { f.setValue(QStringLiteral("Tipo"), QStringLiteral("N")); });
        pressiona(QStringLiteral("N"));
        grdEstado->setEnabled(false);
        grdCidade->setEnabled(false);
    });
}

// Makes the holiday a state one and proposes the first state by name; the user then clicks another
// if needed. CidadeID is not touched, and the city grid is disabled since the kind no longer uses
// it.
void TfrmClassFeriados::btnEstadualClick()
{
    executa([this] {
        if (cdsF.isEmpty())
            return;
        limpaMarcas();
        cdsE.first();
        marcaAtual(cdsE);
        const QVariant estado = cdsE.isEmpty() ? QVariant() : cdsE.value(QStringLiteral("EstadoID"));
        altera([&](DataSet& f) {
            f.setValue(QStringLiteral("Tipo"), QStringLiteral("E"));
            f.setValue(QStringLiteral("EstadoID"), estado);
        });
        pressiona(QStringLiteral("E"));
        grdEstado->setEnabled(true);
        grdCidade->setEnabled(false);
    });
}

void TfrmClassFeriados::btnMunicipalClick()
{
    executa([this] {
        if (cdsF.isEmpty())
            return;
        limpaMarcas();
        // The order matters: cdsE.first() settles which cities are shown, and only then does
        // cdsC.first() pick the first city of that state.
        cdsE.first();
        cdsC.first();
        marcaAtual(cdsE);
        marcaAtual(cdsC);
        const QVariant estado = cdsE.isEmpty() ? QVariant() : cdsE.value(QStringLiteral("EstadoID"));
        // A state without cities leaves the holiday without a city.
        const QVariant cidade = cdsC.isEmpty() ? QVariant() : cdsC.value(QStringLiteral("CidadeID"));
        altera([&](DataSet& f) {
            f.setValue(QStringLiteral("Tipo"), QStringLiteral("M"));
            f.setValue(QStringLiteral("EstadoID"), estado);
            f.setValue(QStringLiteral("CidadeID"), cidade);
        });
        pressiona(QStringLiteral("M"));
        grdEstado->setEnabled(true);
        grdCidade->setEnabled(true);
    });
}

void TfrmClassFeriados::grdEstadoClick()
{
    executa([this] {
        if (cdsE.isEmpty() || cdsF.isEmpty())
            return;
        // The click has already made its state current, so this also filters the cities for the
        // new state and removes the tick of the old city.
        limpaMarcas();
        marcaAtual(cdsE);
        const QVariant estado = cdsE.value(QStringLiteral("EstadoID"));
        const bool municipal = cdsF.value(QStringLiteral("Tipo")).toString() == QLatin1String("M");
        altera([&](DataSet& f) {
            f.setValue(QStringLiteral("EstadoID"), estado);
            // A city of the former state no longer fits: the holiday waits for its new city.
            if (municipal)
                f.clearValue(QStringLiteral("CidadeID"));
        });
    });
}

// Writes only the city. The state was stored by the kind button or by the click on the state grid.
void TfrmClassFeriados::grdCidadeClick()
{
    executa([this] {
        if (cdsC.isEmpty() || cdsF.isEmpty())
            return;
        marcaAtual(cdsC);
        const QVariant cidade = cdsC.value(QStringLiteral("CidadeID"));
        altera([&](DataSet& f) { f.setValue(QStringLiteral("CidadeID"), cidade); });
    });
}

void TfrmClassFeriados::btnSalvarClick()
{
    executa([this] {
        platform::ui::CursorGuard ampulheta;
        GravaSeEditando(cdsF);
        // The dialog closes only when the whole update reports ok; otherwise it stays open so that
        // the user can try again or discard.
        if (cdsF.applyUpdates(-1).ok())
            accept();
    });
}

void TfrmClassFeriados::btnFecharClick()
{
    executa([this] {
        // The open edit is cancelled first, then the changes already posted are dropped from the
        // log.
        if (cdsF.isEditing())
            cdsF.cancel();
        cdsF.cancelUpdates();
    });
    // Outside executa on purpose of control flow: the dialog closes even when discarding raised an
    // error that was shown as a message.
    reject();
}
