/*
 * One grid serves two lists, people or places, and the chosen row becomes a printed report. The
 * radio buttons steer everything: rdgTipoClick picks the query, column and label from them, and
 * btnGerarClick reads them again to know which id column the current row has. That works because a
 * click on either button reloads the list at once. The printing itself is left to a short-lived
 * TfrmLocalTrabalhoRelatorio.
 */
#include "ufrmLocalTrabalhoRelatorioSeleciona.h"

#include "ui_ufrmLocalTrabalhoRelatorioSeleciona.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "RelatoriosLocalTrabalho.h"
#include "ufrmLocalTrabalhoRelatorio.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QHeaderView>
#include <QPointer>
#include <QShowEvent>

TfrmLocalTrabalhoRelatorioSeleciona* frmLocalTrabalhoRelatorioSeleciona = nullptr;

using platform::ui::Mensagem;

TfrmLocalTrabalhoRelatorioSeleciona::TfrmLocalTrabalhoRelatorioSeleciona(QWidget* owner)
    : QDialog(owner), cdsLista(this), ui(std::make_unique<Ui::TfrmLocalTrabalhoRelatorioSeleciona>())
{
    ui->setupUi(this);
    rbLocalPorColaborador = ui->rbLocalPorColaborador;
    rbColaboradorPorLocal = ui->rbColaboradorPorLocal;
    lblLista = ui->lblLista;
    grdLista = ui->grdLista;
    btnGerar = ui->btnGerar;
    btnFechar = ui->btnFechar;

    cdsLista.setObjectName(QStringLiteral("cdsLista"));
    // Without a data module the form still gets built, with a dataset that has no connection.
    if (dm)
        cdsLista.setDatabase(dm->sqlConnMSSQL());
    cdsLista.setReadOnly(true);
    grdLista->setDataSet(&cdsLista);
    grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLista->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The signal is clicked, not toggled, so it fires for the user's clicks but not for
    // setChecked; FormShow therefore calls rdgTipoClick itself.
    connect(rbLocalPorColaborador, &QRadioButton::clicked, this, [this] { rdgTipoClick(); });
    connect(rbColaboradorPorLocal, &QRadioButton::clicked, this, [this] { rdgTipoClick(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(grdLista, &QAbstractItemView::doubleClicked, this, [this] {
        if (cdsLista.isOpen() && !cdsLista.isEmpty())
            btnGerarClick();
    });
    btnGerar->setDefault(true);
}

TfrmLocalTrabalhoRelatorioSeleciona::~TfrmLocalTrabalhoRelatorioSeleciona()
{
    // The dataset is a member that also has this form as its QObject parent, so it must be left
    // out: deleting it here would destroy it twice. The grid goes now, while the dataset it shows
    // still exists.
    platform::ui::deleteChildrenExcept(this, &cdsLista);
}

void TfrmLocalTrabalhoRelatorioSeleciona::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. With the flag, the list is loaded on the first real show only, and a later show
    // keeps the user's choice and row.
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmLocalTrabalhoRelatorioSeleciona::FormShow()
{
    rbLocalPorColaborador->setChecked(true);
    rdgTipoClick();
}

void TfrmLocalTrabalhoRelatorioSeleciona::rdgTipoClick()
{
    const bool pessoas = rbLocalPorColaborador->isChecked();
    try {
        platform::ui::CursorGuard ampulheta;
        // The old list is closed before its query and sort field change, and the grid columns are
        // set only after the new one is open.
        cdsLista.close();
        cdsLista.setCommandText(pessoas ? localtrabalho::SqlPessoasComLocal() : localtrabalho::SqlLocaisComPessoas());
        const QString texto = pessoas ? QStringLiteral("Nome") : QStringLiteral("Titulo");
        cdsLista.sortBy(texto);
        AbreDataSetEmpresa(cdsLista);
        grdLista->dataSetModel()->setColumns({texto});
        grdLista->dataSetModel()->setColumnTitle(texto, QStringLiteral("Título"));
        grdLista->setColumnWidth(0, 300);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // This runs after a failed load too: a dataset left closed counts as 0, so the label says
    // nothing was found and the button is disabled.
    const int n = cdsLista.isOpen() ? cdsLista.recordCount() : 0;
    if (pessoas)
        lblLista->setText(n == 0   ? QStringLiteral("   Nenhum colaborador encontado:")
                          : n == 1 ? QStringLiteral("   Colaborador encontado:")
                                   : QStringLiteral("   Colaboradores encontados:"));
    else
        lblLista->setText(n == 0   ? QStringLiteral("   Nenhum local de trabalho encontado:")
                          : n == 1 ? QStringLiteral("   Local de trabalho encontado:")
                                   : QStringLiteral("   Locais de trabalho encontados:"));
    btnGerar->setEnabled(n > 0);
}

void TfrmLocalTrabalhoRelatorioSeleciona::btnGerarClick()
{
    if (!cdsLista.isOpen() || cdsLista.isEmpty())
        return;
    const bool pessoas = rbLocalPorColaborador->isChecked();
    const qint64 id = cdsLista.value(pessoas ? QStringLiteral("ColaboradorID") : QStringLiteral("LocalTrabalhoID")).toLongLong();
    // The report shows its own failures; the form goes as soon as it has printed.
    QPointer<TfrmLocalTrabalhoRelatorio> relatorio =
        pessoas ? new TfrmLocalTrabalhoRelatorio(this, 0, id, 0) : new TfrmLocalTrabalhoRelatorio(this, 1, 0, id);
    // The constructor has already printed, so the form has no more use. Its preview was given this
    // dialog as owner and stays open.
    delete relatorio.data();
}
