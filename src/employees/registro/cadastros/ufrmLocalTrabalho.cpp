/*
 * Edits the company's work places in a grid with a bound remark field, holding changes in memory
 * until the form closes. FormShow loads the list on the first show. Posts and deletes only set
 * PrecisaDarApplyUpdate; reject then calls GravaAlteracoes, which posts the open row and writes
 * what is pending with a single applyUpdates call. The before handlers refuse an action by showing
 * a message and throwing Abort. After a failed write the form stays open, unless the user agrees
 * to discard the changes.
 */
#include "ufrmLocalTrabalho.h"

#include "ui_ufrmLocalTrabalho.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/udm.h"
#include "employees/registro/paginas/uDetalhesColaborador.h"
#include "platform/ui/editors/EditorGrade.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ShowErrors.h"
#include "platform/ui/Teardown.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStyle>

TfrmLocalTrabalho* frmLocalTrabalho = nullptr;

using platform::db::DataSet;
using platform::db::DbError;
using platform::db::FieldType;
using platform::ui::Glyph;
using platform::ui::Mensagem;

namespace {

const QString kTituloLocalTrabalho = QStringLiteral("Titulo");

} // namespace

TfrmLocalTrabalho::TfrmLocalTrabalho(QWidget* owner)
    : QDialog(owner), cdsLT(this), ui(std::make_unique<Ui::TfrmLocalTrabalho>())
{
    ui->setupUi(this);
    grdLT = ui->grdLT;
    lblObs = ui->lblObs;
    memoObs = ui->memoObs;
    dsNovo = ui->dsNovo;
    dsSalvar = ui->dsSalvar;
    dsCancelar = ui->dsCancelar;
    dsExcluir = ui->dsExcluir;
    actFechar = ui->actFechar;
    for (QAction* a : {dsNovo, dsSalvar, dsCancelar, dsExcluir, actFechar})
        addAction(a);
    dsNovo->setIcon(platform::ui::makeIcon({Glyph::Map, QColor(0x2f6db5), Glyph::Plus, QColor(0x2e8b57)}));
    dsSalvar->setIcon(platform::ui::makeIcon({Glyph::Check, QColor(0x2f6db5)}));
    dsCancelar->setIcon(platform::ui::makeIcon({Glyph::Refresh, QColor(0x6b7580)}));
    dsExcluir->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    actFechar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // The toolbar's buttons hide with their actions (access rights).
    for (auto [botao, acao] : {std::pair{ui->spdNovo, dsNovo}, std::pair{ui->spdSalvar, dsSalvar}, std::pair{ui->spdCancelar, dsCancelar},
                               std::pair{ui->spdExcluir, dsExcluir}, std::pair{ui->spdFechar, actFechar}}) {
        platform::ui::showAction(botao, acao);
        botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        botao->setAutoRaise(true);
        botao->setIconSize(QSize(32, 32));
    }

    cdsLT.setObjectName(QStringLiteral("cdsLT"));
    if (dm)
        cdsLT.setDatabase(dm->sqlConnMSSQL());
    cdsLT.setCommandText(SqlCadastroLocaisTrabalho());
    cdsLT.addField(QStringLiteral("LocalTrabalhoID"), FieldType::Integer);
    cdsLT.addField(kTituloLocalTrabalho, FieldType::String, 150).label = QStringLiteral("Título");
    cdsLT.addField(QStringLiteral("Obs"), FieldType::Memo);
    cdsLT.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    cdsLT.setUpdateTable(QStringLiteral("LocalTrabalho"), QStringLiteral("LocalTrabalhoID"));
    // SQLite orders texts by their bytes: the list is put in Portuguese order here.
    cdsLT.sortBy(kTituloLocalTrabalho);
    cdsLT.onNewRecord = [this](DataSet& ds) { cdsLTNewRecord(ds); };
    cdsLT.beforePost = [this](DataSet& ds) { cdsLTBeforePost(ds); };
    // Besides marking the form as having something to write, a post refreshes the label: the title
    // may have changed while the cursor stayed on the same row.
    cdsLT.afterPost = [this](DataSet&) {
        PrecisaDarApplyUpdate = true;
        mostraRotulo();
    };
    cdsLT.beforeDelete = [this](DataSet& ds) { cdsLTBeforeDelete(ds); };
    cdsLT.afterDelete = [this](DataSet&) { PrecisaDarApplyUpdate = true; };
    // Moving to another row and reloading the list both change which title the label has to quote.
    connect(&cdsLT, &DataSet::currentChanged, this, [this] { mostraRotulo(); });
    connect(&cdsLT, &DataSet::resetDone, this, [this] { mostraRotulo(); });

    grdLT->setDataSet(&cdsLT);
    grdLT->dataSetModel()->setColumns({kTituloLocalTrabalho});
    grdLT->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLT->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLT->horizontalHeader()->setStretchLastSection(true);
    auto* campos = new platform::ui::FieldBinder(cdsLT, this);
    campos->bindMemo(memoObs, QStringLiteral("Obs"));

    connect(dsNovo, &QAction::triggered, this, [this] {
        // An editor still open on another row hands in its text first, so that starting a new row
        // does not lose it.
        FechaEditorGrade(grdLT, true);
        platform::ui::runShowingErrors(this, [this] {
            cdsLT.append();
            // Column 0 is the title, the only column the grid is given.
            const QModelIndex celula = grdLT->model()->index(cdsLT.currentRow(), 0);
            grdLT->setCurrentIndex(celula);
            grdLT->setFocus();
            grdLT->edit(celula);
        });
    });
    connect(dsSalvar, &QAction::triggered, this, [this] {
        FechaEditorGrade(grdLT, true);
        platform::ui::runShowingErrors(this, [this] { GravaSeEditando(cdsLT); });
    });
    connect(dsCancelar, &QAction::triggered, this, [this] {
        FechaEditorGrade(grdLT, false);
        platform::ui::runShowingErrors(this, [this] { cdsLT.cancel(); });
    });
    connect(dsExcluir, &QAction::triggered, this, [this] {
        // Editor text and an unfinished edit are thrown away before the delete. The question to
        // the user comes later, from cdsLTBeforeDelete, which remove() triggers.
        FechaEditorGrade(grdLT, false);
        platform::ui::runShowingErrors(this, [this] {
            if (cdsLT.isEditing())
                cdsLT.cancel();
            if (!cdsLT.isEmpty())
                cdsLT.remove();
        });
    });
    connect(actFechar, &QAction::triggered, this, &QDialog::close);
}

TfrmLocalTrabalho::~TfrmLocalTrabalho()
{
    // The lambdas connected to cdsLT write to lblObs and grdLT. The dataset outlives those
    // widgets, so its signals are cut first; a late one would otherwise reach deleted widgets. The
    // dataset is spared from the child cleanup because it is a member and is destroyed on its own.
    disconnect(&cdsLT, nullptr, this, nullptr);
    platform::ui::deleteChildrenExcept(this, &cdsLT);
}

void TfrmLocalTrabalho::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list is loaded on the first show only, so hiding and showing the form again does not
    // reopen it over changes that still wait to be written.
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmLocalTrabalho::FormShow()
{
    platform::ui::CursorGuard ampulheta;
    platform::ui::runShowingErrors(this, [this] {
        // Both calls share one error guard: if applying the access rights throws, the error is
        // shown and the list is not opened.
        AplicaAcessoFormulario(this);
        AbreDataSetEmpresa(cdsLT);
    });
}

void TfrmLocalTrabalho::mostraRotulo()
{
    const QString titulo = cdsLT.isOpen() && !cdsLT.isEmpty() ? cdsLT.value(kTituloLocalTrabalho).toString() : QString();
    lblObs->setText(QStringLiteral("   Observação do local \"%1\":").arg(titulo));
    // From two rows on, the scroll bar stays visible; with one row or none it appears only when
    // needed.
    grdLT->setVerticalScrollBarPolicy(cdsLT.isOpen() && cdsLT.recordCount() > 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void TfrmLocalTrabalho::cdsLTNewRecord(DataSet& DataSet)
{
    DataSet.setValue(QStringLiteral("EmpresaID"), dm ? dm->EmpresaID : 0);
}

void TfrmLocalTrabalho::cdsLTBeforePost(DataSet& DataSet)
{
    // Blanks alone do not count as a title. Abort stops the post, and the focus is already back on
    // the grid for the correction.
    if (DataSet.value(kTituloLocalTrabalho).toString().trimmed().isEmpty()) {
        Mensagem::atencao(QStringLiteral("Necessário informar um título ao local de trabalho."), this);
        grdLT->setFocus();
        throw platform::Abort{};
    }
}

void TfrmLocalTrabalho::cdsLTBeforeDelete(DataSet& DataSet)
{
    // A place that periods name would vanish from their reports.
    const QVariant id = DataSet.value(QStringLiteral("LocalTrabalhoID"));
    // A row without an id is not in the database yet, so no period can name it and the query is
    // skipped. With 3 periods found, the delete stops here. The count reflects this moment, while
    // the delete is written on closing, which is why GravaAlteracoes handles a Reference error as
    // well.
    if (!id.isNull() && dm && PeriodosNoLocalTrabalho(dm->sqlConnMSSQL(), dm->EmpresaID, id.toLongLong()) > 0) {
        Mensagem::atencao(QStringLiteral("Impossível excluir o local de trabalho \"%1\", pois há colaboradores com períodos nele.")
                              .arg(DataSet.value(kTituloLocalTrabalho).toString()),
                          this);
        throw platform::Abort{};
    }
    // Declining throws the same Abort, so the row stays in the list and afterDelete does not mark
    // anything to be written.
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o local selecionado?"), this))
        throw platform::Abort{};
}

// Returns true also when there was nothing to write, so a form opened and closed without edits
// simply closes.
bool TfrmLocalTrabalho::GravaAlteracoes()
{
    FechaEditorGrade(grdLT, true);
    try {
        // Has to come before the flag is tested, because posting runs afterPost, which sets it. In
        // the opposite order, a single edit still open in the grid would be posted but not
        // written.
        GravaSeEditando(cdsLT);
        if (PrecisaDarApplyUpdate && cdsLT.isOpen()) {
            platform::ui::CursorGuard ampulheta;
            cdsLT.applyUpdates(-1);
            // Cleared only after applyUpdates has returned. If that throws, the flag stays true
            // and the next attempt to close writes again.
            PrecisaDarApplyUpdate = false;
        }
        return true;
    } catch (const platform::Abort&) {
        // The handler that threw has already explained the refusal, so the result alone tells
        // reject to keep the form open.
        return false;
    } catch (const DbError& e) {
        // Another desktop gave a period to a place deleted here meanwhile.
        if (e.kind() == DbError::Kind::Reference)
            Mensagem::aviso(platform::Error(QStringLiteral("Impossível excluir um local de trabalho com períodos de colaboradores. "
                                                           "Nada foi gravado; as alterações continuam na tela."),
                                            e.detail()),
                            this);
        else
            Mensagem::aviso(e, this);
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
}

void TfrmLocalTrabalho::reject()
{
    // A refused post, such as a blank title, leaves the row in edit, so the form stays open with
    // no offer to discard. When the rows are posted but the database rejects them, nothing is in
    // edit and changes are pending, so the question below is asked.
    if (GravaAlteracoes())
        return QDialog::reject();
    // Changes the database refuses must not hold the user here for good: he may drop them.
    if (!cdsLT.isEditing() && cdsLT.hasPendingChanges()
        && Mensagem::pergunta(QStringLiteral("As alterações não foram gravadas.\r\rDeseja descartá-las e fechar?"), this)) {
        // Dropping the changes and clearing the flag go together; a flag left true would announce
        // a write with nothing behind it.
        cdsLT.cancelUpdates();
        PrecisaDarApplyUpdate = false;
        QDialog::reject();
    }
}
