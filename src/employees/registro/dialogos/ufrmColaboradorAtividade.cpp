/*
 * Lists the responsibilities of one function that the person lacks, narrows them by typed text and
 * stores the chosen one. The constructor sets up the data set, the grid and the connections; the
 * first showing fills the labels and opens the list. After each addition the list is read again,
 * the filter is reapplied and the record behind the dialog, if one was given, is told to refresh.
 * The dialog stays open until it is cancelled, and it does not delete itself, so it may live on
 * the caller's stack.
 */
#include "ufrmColaboradorAtividade.h"

#include "ui_ufrmColaboradorAtividade.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "uFuncoesColaborador.h"
#include "jobs/estrutura/uEstruturaCargos.h"
#include "uRegistroColaborador.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QShowEvent>

using platform::db::FieldType;
using platform::ui::Mensagem;

TfrmColaboradorAtividade::TfrmColaboradorAtividade(QWidget* owner, int ColaboradorID, int AreaAtividadeID,
                                                   IRegistroColaborador* Registro)
    : QDialog(owner), cds1(this), ui(std::make_unique<Ui::TfrmColaboradorAtividade>()), vColaboradorID(ColaboradorID),
      vAreaAtividadeID(AreaAtividadeID), m_registro(Registro)
{
    ui->setupUi(this);
    DBGrid1 = ui->DBGrid1;
    edtFiltro = ui->edtFiltro;
    cds1.setObjectName(QStringLiteral("cds1"));
    if (dm)
        cds1.setDatabase(dm->sqlConnMSSQL());
    cds1.setCommandText(SqlAtividadesDisponiveis());
    cds1.addField(QStringLiteral("AtividadeID"), FieldType::Integer).visible = false;
    cds1.addField(QStringLiteral("Atividade"), FieldType::String, 1000);
    cds1.setReadOnly(true);
    cds1.sortBy(QStringLiteral("Atividade"));
    DBGrid1->setDataSet(&cds1);
    DBGrid1->dataSetModel()->setColumns({QStringLiteral("Atividade")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ui->spdLimpar->setText(QStringLiteral("Limpar Filtro"));
    ui->spdLimpar->setToolTip(QStringLiteral("Limpar Filtro"));
    ui->spdLimpar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui->lblEncontrado->hide();
    connect(&cds1, &platform::db::DataSet::resetDone, this, [this] {
        // With more than one row the list always shows its scroll bar.
        DBGrid1->setVerticalScrollBarPolicy(cds1.recordCount() > 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    });
    connect(edtFiltro, &QLineEdit::textChanged, this, [this] { edtFiltroChange(); });
    connect(ui->spdLimpar, &QToolButton::clicked, this, [this] { spdLimparClick(); });
    connect(ui->btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    // A double click takes the same path as the button, including its check for an empty list.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { btnAdicionarClick(); });
}

TfrmColaboradorAtividade::~TfrmColaboradorAtividade() = default;

void TfrmColaboradorAtividade::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list is read once, on the first show that the program itself causes; a window restored
    // by the system sends a spontaneous event and is ignored.
    if (!event->spontaneous() && !m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// The labels are read before the list, so an error in either lookup leaves the list closed. The
// filter box then does nothing, and adding only shows the request to select a responsibility.
void TfrmColaboradorAtividade::FormShow()
{
    platform::ui::CursorGuard ampulheta;
    try {
        platform::db::Database& banco = dm->sqlConnMSSQL();
        ui->lblArea->setText(NomeFuncao(banco, dm->EmpresaID, vAreaAtividadeID));
        ui->lblColaborador->setText(NomeColaborador(banco, dm->EmpresaID, vColaboradorID));
        cds1.close();
        cds1.setParam(QStringLiteral("AreaAtividadeID"), vAreaAtividadeID);
        cds1.setParam(QStringLiteral("ColaboradorID"), vColaboradorID);
        AbreDataSetEmpresa(cds1);
        mostraTotal();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradorAtividade::mostraTotal()
{
    ui->lblTotal->setText(QStringLiteral("Total de Atividade(s): %1").arg(cds1.isOpen() ? cds1.recordCount() : 0));
}

void TfrmColaboradorAtividade::edtFiltroChange()
{
    if (!cds1.isOpen())
        return;
    // Surrounding spaces are dropped, so a box holding only blanks counts as no filter and hides
    // the found label. The count is taken after the filter is set and therefore covers only the
    // matching rows.
    const QString texto = edtFiltro->text().trimmed();
    // Literal text, never a pattern.
    cds1.setTextFilter({QStringLiteral("Atividade")}, texto);
    ui->lblEncontrado->setVisible(!texto.isEmpty());
    ui->lblEncontrado->setText(QStringLiteral("Encontrado %1 Atividade(s)").arg(cds1.recordCount()));
}

void TfrmColaboradorAtividade::spdLimparClick()
{
    // Clearing emits textChanged, which runs edtFiltroChange; that call removes the filter and
    // hides the label, so nothing more is needed here.
    edtFiltro->clear();
}

void TfrmColaboradorAtividade::btnAdicionarClick()
{
    if (!cds1.isOpen() || cds1.isEmpty()) {
        Mensagem::atencao(QStringLiteral("Necessário selecionar ao menos uma atividade."), this);
        return;
    }
    try {
        platform::ui::CursorGuard ampulheta;
        // The addition is committed when this call returns. An error in the steps after it shows a
        // warning but does not undo what was stored.
        AdicionaAtividadeColaborador(dm->sqlConnMSSQL(), dm->EmpresaID, vColaboradorID, vAreaAtividadeID,
                                     cds1.value(QStringLiteral("AtividadeID")).toLongLong());
        // The refresh takes the added responsibility out of the list, since the statement leaves
        // out what the person holds. The filter handler runs next so that the typed text and its
        // count apply to the new rows.
        cds1.refresh();
        edtFiltroChange();
        mostraTotal();
        // The record is optional: the constructor's default is null, and the dialog then works
        // without telling anyone.
        if (m_registro)
            m_registro->AtualizaFuncoes();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmColaboradorAtividade::btnCancelarClick()
{
    reject();
}
