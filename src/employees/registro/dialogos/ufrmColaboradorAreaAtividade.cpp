/*
 * Offers the functions the person lacks in a read-only, single-selection grid and stores the one
 * chosen. The constructor prepares the data set and the connections, the first showing opens the
 * list through FormShow, and a successful addition closes the dialog with accept, so each opening
 * adds at most one function. The dialog deletes itself on closing, so it must be created with new
 * and not used after exec returns.
 */
#include "ufrmColaboradorAreaAtividade.h"

#include "ui_ufrmColaboradorAreaAtividade.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "uFuncoesColaborador.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QShowEvent>

using platform::db::FieldType;

TfrmColaboradorAreaAtividade::TfrmColaboradorAreaAtividade(QWidget* owner, int ColaboradorID, int FamiliaID,
                                                           const QString& Titulo)
    : QDialog(owner), cdsArea(this), ui(std::make_unique<Ui::TfrmColaboradorAreaAtividade>()),
      fColaboradorID(ColaboradorID), fFamiliaID(FamiliaID), fTitulo(Titulo)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    DBGrid1 = ui->DBGrid1;
    cdsArea.setObjectName(QStringLiteral("cdsArea"));
    if (dm)
        cdsArea.setDatabase(dm->sqlConnMSSQL());
    cdsArea.setCommandText(SqlFuncoesDisponiveis());
    cdsArea.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    cdsArea.addField(QStringLiteral("Area"), FieldType::String, 500).label = QStringLiteral("Área");
    cdsArea.setReadOnly(true);
    cdsArea.sortBy(QStringLiteral("Area"));
    DBGrid1->setDataSet(&cdsArea);
    DBGrid1->dataSetModel()->setColumns({QStringLiteral("Area")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The button follows the list: each reset of the data set enables it only when there is a row
    // to add. It starts disabled because nothing is open yet.
    connect(&cdsArea, &platform::db::DataSet::resetDone, this,
            [this] { ui->btnAdicionar->setEnabled(cdsArea.isOpen() && !cdsArea.isEmpty()); });
    ui->btnAdicionar->setEnabled(false);
    connect(ui->btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    connect(ui->btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
}

TfrmColaboradorAreaAtividade::~TfrmColaboradorAreaAtividade() = default;

void TfrmColaboradorAreaAtividade::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window
    // returns. The flag is set before FormShow so that showing the dialog again does not read the
    // list twice.
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmColaboradorAreaAtividade::FormShow()
{
    platform::ui::CursorGuard ampulheta;
    try {
        cdsArea.close();
        // Only the person is set here; the statement's :EmpresaID is left to AbreDataSetEmpresa.
        cdsArea.setParam(QStringLiteral("ColaboradorID"), fColaboradorID);
        AbreDataSetEmpresa(cdsArea);
        DBGrid1->adjustColumnWidths();
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}

void TfrmColaboradorAreaAtividade::btnAdicionarClick()
{
    if (!cdsArea.isOpen() || cdsArea.isEmpty())
        return;
    try {
        AdicionaFuncaoColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, fColaboradorID,
                                  cdsArea.value(QStringLiteral("AreaAtividadeID")).toLongLong());
        // Reached only when the routine did not throw. After an error the dialog stays open with
        // its list, so another function can be tried.
        accept();
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}

void TfrmColaboradorAreaAtividade::btnFecharClick()
{
    reject();
}
