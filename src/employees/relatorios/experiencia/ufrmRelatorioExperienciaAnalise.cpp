/*
 * Lists the people whose trial runs on the server's date and prints the form of the current row.
 * The constructor connects the widgets first and opens the data set last, so a failed open still
 * leaves a window that can be closed. The button and the double click both end in btnGerarClick,
 * which creates a print form for the current ColaboradorID and deletes it again.
 */
#include "ufrmRelatorioExperienciaAnalise.h"

#include "ui_ufrmRelatorioExperienciaAnalise.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "Experiencia.h"
#include "ufrmRelatorioExperienciaAnaliseRave.h"
#include "platform/Error.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QPointer>

TfrmRelatorioExperienciaAnalise* frmRelatorioExperienciaAnalise = nullptr;

using platform::ui::Mensagem;

TfrmRelatorioExperienciaAnalise::TfrmRelatorioExperienciaAnalise(QWidget* owner)
    : QDialog(owner), cdsC(this), ui(std::make_unique<Ui::TfrmRelatorioExperienciaAnalise>())
{
    ui->setupUi(this);
    edtFiltro = ui->edtFiltro;
    spdLimpar = ui->spdLimpar;
    dbgC = ui->dbgC;
    btnGerar = ui->btnGerar;
    btnFechar = ui->btnFechar;
    cdsC.setObjectName(QStringLiteral("cdsC"));
    cdsC.setReadOnly(true);
    dbgC->setDataSet(&cdsC);
    dbgC->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgC->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { FiltraDataSetPorTexto(cdsC, edtFiltro, QStringLiteral("Nome")); });
    connect(spdLimpar, &QPushButton::clicked, this, [this] {
        edtFiltro->clear();
        // clear() emits textChanged only when there was text, so this call reapplies the filter
        // even if the box was already empty.
        FiltraDataSetPorTexto(cdsC, edtFiltro, QStringLiteral("Nome"));
    });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(dbgC, &QAbstractItemView::doubleClicked, this, [this] { btnGerarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    btnGerar->setDefault(true);
    try {
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        cdsC.setDatabase(dm->sqlConnMSSQL());
        cdsC.setCommandText(experiencia::SqlEmExperiencia());
        // The server's date decides who is in trial, not the workstation's; it must be set before
        // the data set opens below.
        cdsC.setParam(QStringLiteral("Hoje"), dm->DataHoraServidor().date());
        cdsC.sortBy(QStringLiteral("Nome"));
        AbreDataSetEmpresa(cdsC);
        dbgC->dataSetModel()->setColumns({QStringLiteral("Nome"), QStringLiteral("DataAdmissao")});
        dbgC->dataSetModel()->setColumnTitle(QStringLiteral("DataAdmissao"), QStringLiteral("Admissão"));
        dbgC->setColumnWidth(0, 320);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

TfrmRelatorioExperienciaAnalise::~TfrmRelatorioExperienciaAnalise()
{
    // cdsC is a member by value and was also built with this dialog as parent. Deleting it here as
    // a child would destroy it twice, so it is left to the member destruction.
    platform::ui::deleteChildrenExcept(this, &cdsC);
}

void TfrmRelatorioExperienciaAnalise::btnGerarClick()
{
    // A failed open, or a filter that matches nobody, leaves no current row to take an id from.
    if (!cdsC.isOpen() || cdsC.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar um colaborador."), this);
        return;
    }
    QPointer<TfrmRelatorioExperienciaAnaliseRave> f =
        new TfrmRelatorioExperienciaAnaliseRave(this, cdsC.value(QStringLiteral("ColaboradorID")).toLongLong());
    // If the form has already been destroyed by now, the QPointer is null and this delete does
    // nothing.
    delete f.data();
}
