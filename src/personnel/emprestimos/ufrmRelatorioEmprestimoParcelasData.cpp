/*
 * Builds the dialog that collects the filters for a report of loan instalments and opens its
 * preview. The constructor lays out the period, employee and payment options and a list of loans,
 * and the query behind that list runs when the dialog is first shown. Ticking loans changes an
 * internal field of the dataset, which the generating step reads back row by row to collect the
 * chosen loan ids. The options become one filter, the filter loads the data, and the data plus the
 * company logo become the report. The list stays hidden, and its ticks are ignored, unless
 * specific loans were asked for.
 */
#include "personnel/emprestimos/ufrmRelatorioEmprestimoParcelasData.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "personnel/emprestimos/Emprestimos.h"
#include "personnel/emprestimos/RelatorioEmprestimo.h"
#include "platform/Error.h"
#include "platform/report/Report.h"
#include "platform/sys/Clock.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using platform::db::FieldType;
using platform::ui::DataSetModel;
using platform::ui::Mensagem;

TfrmRelatorioEmprestimoParcelasData* frmRelatorioEmprestimoParcelasData = nullptr;

namespace {
// Window heights in pixels with and without the loan list. The first is used as it stands; the
// second is only a lower bound, since ajustaAltura takes the layout's minimum when that is larger.
constexpr int AlturaComSelecao = 610;
constexpr int AlturaSemSelecao = 227;
} // namespace

// Widgets get their initial state before the signals are connected, except the dates, which are
// set afterwards and so pass through the handlers that keep the period ordered. The query is only
// described here; showEvent supplies its parameter and opens it.
TfrmRelatorioEmprestimoParcelasData::TfrmRelatorioEmprestimoParcelasData(QWidget* AOwner)
    : QDialog(AOwner), cdsEmprestimos(dm->sqlConnMSSQL(), this)
{
    setObjectName(QStringLiteral("frmRelatorioEmprestimoParcelasData"));
    setWindowTitle(QStringLiteral("Relatório de Parcelas a receber por Data"));
    cdsEmprestimos.setObjectName(QStringLiteral("cdsEmprestimos"));
    // The company's loans with instalments; the marks live only in the form.
    cdsEmprestimos.setCommandText(emprestimo::SqlEmprestimosComParcelas());
    cdsEmprestimos.addInternalField(DataSetModel::tickField()).label = QStringLiteral("Selecionado?");
    // Hidden from the grid but still needed: btnGerarRelatorioClick reads this column as the key
    // of each ticked row.
    cdsEmprestimos.addField(QStringLiteral("EmprestimoID"), FieldType::Integer).visible = false;
    cdsEmprestimos.addField(QStringLiteral("Titulo"), FieldType::String, 100).label = QStringLiteral("Título Emprestimo");
    cdsEmprestimos.addField(QStringLiteral("Nome"), FieldType::String, 150).label = QStringLiteral("Nome Colaborador");
    cdsEmprestimos.addField(QStringLiteral("TotalParcelas"), FieldType::Integer).label = QStringLiteral("Total de Parcelas");
    cdsEmprestimos.addField(QStringLiteral("TotalPagas"), FieldType::Integer).label = QStringLiteral("Total de Parcelas Pagas");

    auto* lay = new QVBoxLayout(this);
    auto* grpPeriodo = new QGroupBox(QStringLiteral("   Período de Recebimento das Parcelas:"), this);
    auto* layPeriodo = new QHBoxLayout(grpPeriodo);
    // The dates are shown in the long Brazilian Portuguese format whatever the system locale,
    // which is why the editors below get a generous minimum width.
    const QString formatoLongo = QLocale(QLocale::Portuguese, QLocale::Brazil).dateFormat(QLocale::LongFormat);
    auto data = [&](const char* nome) {
        auto* d = new QDateEdit(grpPeriodo);
        d->setObjectName(QString::fromLatin1(nome));
        d->setCalendarPopup(true);
        d->setDisplayFormat(formatoLongo);
        d->setMinimumWidth(250);
        return d;
    };
    dtpInicio = data("dtpInicio");
    dtpTermino = data("dtpTermino");
    layPeriodo->addWidget(new QLabel(QStringLiteral("  Data de Início:")));
    layPeriodo->addWidget(dtpInicio);
    layPeriodo->addWidget(new QLabel(QStringLiteral("  Data de Término:")));
    layPeriodo->addWidget(dtpTermino);
    layPeriodo->addStretch();
    lay->addWidget(grpPeriodo);
    ckIgnorarPeriodo = new QCheckBox(QStringLiteral("Ignorar Periodo de Data (Exibe todas as parcelas)"), this);
    ckIgnorarPeriodo->setObjectName(QStringLiteral("ckIgnorarPeriodo"));
    lay->addWidget(ckIgnorarPeriodo);

    auto* layOpcoes = new QHBoxLayout;
    auto* rdgColaboradores = new QGroupBox(QStringLiteral("Exibir dos Colaboradores:"), this);
    auto* layColab = new QHBoxLayout(rdgColaboradores);
    // The radio buttons are created without a parent and receive their group box when added to its
    // layout. Qt makes radio buttons exclusive among siblings, so the two boxes keep separate
    // choices; putting all five under one parent would let a payment choice clear the employee
    // choice.
    rbTodos = new QRadioButton(QStringLiteral("Todos"));
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    rbEspecificos = new QRadioButton(QStringLiteral("Selecionar Especificos"));
    rbEspecificos->setObjectName(QStringLiteral("rbEspecificos"));
    rbTodos->setChecked(true);
    layColab->addWidget(rbTodos);
    layColab->addWidget(rbEspecificos);
    layOpcoes->addWidget(rdgColaboradores);
    auto* rdgParcelas = new QGroupBox(QStringLiteral("Exibir Parcelas:"), this);
    auto* layParc = new QHBoxLayout(rdgParcelas);
    rbAmbas = new QRadioButton(QStringLiteral("Ambas"));
    rbAmbas->setObjectName(QStringLiteral("rbAmbas"));
    rbAReceber = new QRadioButton(QStringLiteral("A receber"));
    rbAReceber->setObjectName(QStringLiteral("rbAReceber"));
    rbJaRecebido = new QRadioButton(QStringLiteral("Já recebido"));
    rbJaRecebido->setObjectName(QStringLiteral("rbJaRecebido"));
    rbAmbas->setChecked(true);
    for (QRadioButton* b : {rbAmbas, rbAReceber, rbJaRecebido})
        layParc->addWidget(b);
    layOpcoes->addWidget(rdgParcelas);
    lay->addLayout(layOpcoes);

    auto* layBotoes = new QHBoxLayout;
    layBotoes->addStretch();
    auto* btnGerar = new QPushButton(QStringLiteral("&Gerar Relatório"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerarRelatorio"));
    auto* btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // Push buttons in a dialog are auto-default unless told otherwise. Turning that off here and
    // on the two selection buttons leaves the generate button as the one that Enter triggers.
    btnFechar->setAutoDefault(false);
    layBotoes->addWidget(btnGerar);
    layBotoes->addWidget(btnFechar);
    lay->addLayout(layBotoes);

    pnlSelecao = new QWidget(this);
    pnlSelecao->setObjectName(QStringLiteral("pnlSelecao"));
    auto* laySel = new QVBoxLayout(pnlSelecao);
    laySel->setContentsMargins(0, 0, 0, 0);
    auto* layCabSel = new QHBoxLayout;
    layCabSel->addWidget(new QLabel(QStringLiteral("  Empréstimos dos Colaboradores:")));
    layCabSel->addWidget(new QLabel(QStringLiteral("(Duplo clique para selecionar/Remover Seleção manualmente)")));
    layCabSel->addStretch();
    auto* btnRemover = new QPushButton(QStringLiteral("&Remover Seleção"), pnlSelecao);
    btnRemover->setObjectName(QStringLiteral("btnRemoverSelecao"));
    btnRemover->setAutoDefault(false);
    auto* btnTodos = new QPushButton(QStringLiteral("&Selecionar Todos"), pnlSelecao);
    btnTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnTodos->setAutoDefault(false);
    layCabSel->addWidget(btnRemover);
    layCabSel->addWidget(btnTodos);
    laySel->addLayout(layCabSel);
    grdEmprestimos = new platform::ui::Grid(pnlSelecao);
    grdEmprestimos->setObjectName(QStringLiteral("grdEmprestimos"));
    grdEmprestimos->setDataSet(&cdsEmprestimos);
    // Without edit triggers a double click opens no cell editor, so it is free to toggle the row's
    // tick.
    grdEmprestimos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    laySel->addWidget(grdEmprestimos, 1);
    lay->addWidget(pnlSelecao, 1);

    connect(btnGerar, &QPushButton::clicked, this, &TfrmRelatorioEmprestimoParcelasData::btnGerarRelatorioClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnTodos, &QPushButton::clicked, this, &TfrmRelatorioEmprestimoParcelasData::btnSelecionarTodosClick);
    connect(btnRemover, &QPushButton::clicked, this, &TfrmRelatorioEmprestimoParcelasData::btnRemoverSelecaoClick);
    connect(grdEmprestimos, &QAbstractItemView::doubleClicked, this, [this] { alternaSelecao(); });
    // One connection is enough for both radio buttons: toggled fires when this one is checked and
    // again when choosing the other unchecks it.
    connect(rbEspecificos, &QRadioButton::toggled, this, [this] { ajustaAltura(); });
    connect(ckIgnorarPeriodo, &QCheckBox::toggled, this, [this](bool ignorar) {
        dtpInicio->setEnabled(!ignorar);
        dtpTermino->setEnabled(!ignorar);
    });
    // The period stays ordered: the other end follows the one moved past it.
    connect(dtpInicio, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // Setting the other date fires its own handler, but the two dates are then equal and the
        // strict comparison ends the chain. With a period of 1 to 10 May, moving the start to 20
        // May sets the end to 20 May, and the end's handler finds 20 < 20 false.
        if (d > dtpTermino->date())
            dtpTermino->setDate(d);
    });
    connect(dtpTermino, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (d < dtpInicio->date())
            dtpInicio->setDate(d);
    });

    const QDate hoje = platform::sys::Clock::today();
    // The default period runs from the first of the current month to thirty days from today: on 15
    // March it is 1 March to 14 April.
    dtpInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpTermino->setDate(hoje.addDays(30));
    ajustaAltura();
}

TfrmRelatorioEmprestimoParcelasData::~TfrmRelatorioEmprestimoParcelasData()
{
    // The grid points at cdsEmprestimos, a member that would be destroyed before QObject's own
    // destructor deletes the child widgets. Deleting the children here lets them go while the
    // dataset still exists. The dataset is also a child of this dialog, so it must be excepted or
    // it would be destroyed twice.
    platform::ui::deleteChildrenExcept(this, {&cdsEmprestimos});
}

void TfrmRelatorioEmprestimoParcelasData::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and must not load the list. The flag is set before the query runs, so later shows
    // keep the loaded rows and their ticks.
    if (m_aberto || event->spontaneous())
        return;
    m_aberto = true;
    try {
        platform::ui::CursorGuard ampulheta;
        cdsEmprestimos.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsEmprestimos.open();
        grdEmprestimos->adjustColumnWidths();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    ajustaAltura();
}

// Shows or hides the loan list and resizes the window to match. Visibility changes first and the
// layout is activated next, so that minimumSizeHint already reflects the panel's new state.
// Without the list, a minimum of 240 gives a height of 240, while one of 200 gives 227. The width
// never shrinks: it is the current one or 760, whichever is larger.
void TfrmRelatorioEmprestimoParcelasData::ajustaAltura()
{
    const bool selecao = rbEspecificos->isChecked();
    pnlSelecao->setVisible(selecao);
    // Without the list the height is the least the controls need, if more than the usual.
    layout()->activate();
    resize(std::max(width(), 760), selecao ? AlturaComSelecao : std::max(AlturaSemSelecao, minimumSizeHint().height()));
}

void TfrmRelatorioEmprestimoParcelasData::marcaTodos(bool marcado)
{
    // The dataset stays closed until the first show, and also if opening it failed; there are no
    // rows to mark then.
    if (!cdsEmprestimos.isOpen())
        return;
    cdsEmprestimos.setInternalValueAll(cdsEmprestimos.fieldIndex(DataSetModel::tickField()), marcado);
}

void TfrmRelatorioEmprestimoParcelasData::btnSelecionarTodosClick()
{
    marcaTodos(true);
}

void TfrmRelatorioEmprestimoParcelasData::btnRemoverSelecaoClick()
{
    marcaTodos(false);
}

// Flips the tick of the dataset's current record, not of the index carried by the double-click
// signal, so it relies on the grid and the dataset agreeing on the current row.
void TfrmRelatorioEmprestimoParcelasData::alternaSelecao()
{
    if (!cdsEmprestimos.isOpen() || cdsEmprestimos.isEmpty())
        return;
    const int campo = cdsEmprestimos.fieldIndex(DataSetModel::tickField());
    // recNo counts from 1 while setInternalValue takes a row index from 0: record 3 is row 2.
    const int linha = cdsEmprestimos.recNo() - 1;
    cdsEmprestimos.setInternalValue(linha, campo, !cdsEmprestimos.value(DataSetModel::tickField()).toBool());
}

void TfrmRelatorioEmprestimoParcelasData::btnGerarRelatorioClick()
{
    emprestimo::Filtro filtro;
    if (rbEspecificos->isChecked()) {
        QSet<qint64> marcados;
        const int campo = cdsEmprestimos.fieldIndex(DataSetModel::tickField());
        const int chave = cdsEmprestimos.fieldIndex(QStringLiteral("EmprestimoID"));
        // Testing isOpen in the loop condition makes a closed dataset yield no marks, so it ends
        // in the same warning as an open list with nothing ticked.
        for (int i = 0; cdsEmprestimos.isOpen() && i < cdsEmprestimos.recordCount(); ++i)
            if (cdsEmprestimos.value(i, campo).toBool())
                marcados.insert(cdsEmprestimos.value(i, chave).toLongLong());
        if (marcados.isEmpty()) {
            Mensagem::atencao(QStringLiteral("Necessário selecionar ao menos um colaborador."), this);
            return;
        }
        // Filled only when specific loans are requested; otherwise the set keeps its default, even
        // if ticks remain in the hidden list.
        filtro.emprestimos = marcados;
    }
    filtro.pagamento = rbAReceber->isChecked()      ? emprestimo::Pagamento::AReceber
                       : rbJaRecebido->isChecked() ? emprestimo::Pagamento::JaRecebido
                                                   : emprestimo::Pagamento::Ambas;
    // The dates are passed along even when the period is to be ignored, so the flag is what tells
    // Carrega to disregard them.
    filtro.ignorarPeriodo = ckIgnorarPeriodo->isChecked();
    filtro.inicio = dtpInicio->date();
    filtro.termino = dtpTermino->date();
    QList<emprestimo::EmprestimoImpresso> dados;
    {
        // The inner block ends the guard before the empty-result message can appear, so the wait
        // cursor covers only the loading.
        platform::ui::CursorGuard ampulheta;
        dados = emprestimo::Carrega(dm->sqlConnMSSQL(), dm->EmpresaID, filtro);
    }
    if (dados.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Não foi encontrado nenhum registro com as configurações selecionadas."), this);
        return;
    }
    // Without a logo the report goes on without the picture (the preview says so).
    const QImage logo = CarregaLogotipoEmpresaOuNenhum(this);
    const auto relatorio = emprestimo::Relatorio(dados, logo);
    m_previa = platform::report::preview(*relatorio, this);
}
