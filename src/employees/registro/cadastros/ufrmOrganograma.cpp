/*
 * Builds the company's tree of job titles beside a searchable, read-only list of titles that can
 * still be added to it. The tree is loaded once, and each item keeps its title id under
 * TituloIDRole, which the commands pass to the database functions. Adding and removing write to
 * the database first, then change the tree widget and reopen the list through reabreLista. The
 * search text filters the loaded list and is applied again after each reload.
 */
#include "ufrmOrganograma.h"

#include "ui_ufrmOrganograma.h"

#include "core/Utils.h"
#include "core/udm.h"
#include "uOrganograma.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ShowErrors.h"
#include "platform/ui/Teardown.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

TfrmOrganograma* frmOrganograma = nullptr;

using platform::db::DataSet;
using platform::ui::Icone;
using platform::ui::Mensagem;

namespace {

const QString kTituloID = QStringLiteral("TituloID");

void aviso(const QString& texto, QWidget* parent)
{
    Mensagem::mostra(QStringLiteral("Aviso"), texto, Icone::Informacao, parent);
}

} // namespace

TfrmOrganograma::TfrmOrganograma(QWidget* owner)
    : QDialog(owner), cdsC(this), ui(std::make_unique<Ui::TfrmOrganograma>())
{
    ui->setupUi(this);
    edtBusca = ui->edtBusca;
    btnLimparFiltro = ui->btnLimparFiltro;
    grdCargos = ui->grdCargos;
    lblNenhum = ui->lblNenhum;
    lblFamilia = ui->lblFamilia;
    btnAdicionar = ui->btnAdicionar;
    btnRemover = ui->btnRemover;
    tvOrganograma = ui->tvOrganograma;
    btnFechar = ui->btnFechar;

    cdsC.setObjectName(QStringLiteral("cdsC"));
    if (dm)
        cdsC.setDatabase(dm->sqlConnMSSQL());
    cdsC.setCommandText(organograma::SqlCargosForaDoOrganograma());
    cdsC.setReadOnly(true);
    cdsC.sortBy(QStringLiteral("Titulo"));
    connect(&cdsC, &DataSet::currentChanged, this, [this] { mostraFamilia(); });
    connect(&cdsC, &DataSet::resetDone, this, [this] { mostraFamilia(); });

    grdCargos->setDataSet(&cdsC);
    grdCargos->dataSetModel()->setColumns({QStringLiteral("CodigoCargo"), QStringLiteral("Titulo")});
    grdCargos->dataSetModel()->setColumnTitle(QStringLiteral("CodigoCargo"), QStringLiteral("Código"));
    grdCargos->dataSetModel()->setColumnTitle(QStringLiteral("Titulo"), QStringLiteral("Cargo"));
    grdCargos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCargos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCargos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCargos->setColumnWidth(0, 90);
    grdCargos->horizontalHeader()->setStretchLastSection(true);
    tvOrganograma->setSelectionMode(QAbstractItemView::SingleSelection);

    connect(edtBusca, &QLineEdit::textChanged, this, [this] { edtBuscaChange(); });
    connect(btnLimparFiltro, &QPushButton::clicked, this, [this] {
        edtBusca->clear();
        edtBusca->setFocus();
    });
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { platform::ui::runShowingErrors(this, [this] { btnAdicionarClick(); }); });
    connect(btnRemover, &QPushButton::clicked, this, [this] { platform::ui::runShowingErrors(this, [this] { btnRemoverClick(); }); });
    connect(grdCargos, &QAbstractItemView::doubleClicked, this, [this] { platform::ui::runShowingErrors(this, [this] { btnAdicionarClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);

    FormCreate();
}

TfrmOrganograma::~TfrmOrganograma()
{
    // The connected lambdas write to labels that are deleted on the next line, while cdsC lives on
    // until the members are destroyed. Cutting its signals first keeps a late one from reaching a
    // deleted label.
    disconnect(&cdsC, nullptr, this, nullptr);
    platform::ui::deleteChildrenExcept(this, &cdsC);
}

void TfrmOrganograma::FormCreate()
{
    platform::ui::runShowingErrors(this, [this] {
        platform::ui::CursorGuard ampulheta;
        // Thrown inside runShowingErrors, so the user gets a message and the constructor still
        // finishes, with an empty tree.
        if (!dm)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        // Without a stored root the tree stays empty, and the first title added becomes the root.
        if (const auto raiz = organograma::Carrega(dm->sqlConnMSSQL(), dm->EmpresaID)) {
            auto* item = new QTreeWidgetItem(tvOrganograma);
            montaArvore(item, *raiz);
            tvOrganograma->setCurrentItem(item);
        }
        AbreDataSetEmpresa(cdsC);
    });
    // Stands outside the error guard so that the clear button and both labels get their starting
    // state even when loading failed.
    edtBuscaChange();
}

// Fills the item, then its children by recursion. A child is created under its parent item, so it
// already belongs to the tree when setExpanded runs; Qt ignores that call for an item outside a
// tree widget.
void TfrmOrganograma::montaArvore(QTreeWidgetItem* item, const organograma::No& no)
{
    item->setText(0, no.Titulo);
    item->setData(0, TituloIDRole, no.TituloID);
    for (const organograma::No& filho : no.Filhos)
        montaArvore(new QTreeWidgetItem(item), filho);
    item->setExpanded(true);
}

void TfrmOrganograma::mostraFamilia()
{
    lblFamilia->setText(cdsC.isOpen() && !cdsC.isEmpty() ? cdsC.value(QStringLiteral("Familia")).toString() : QString());
    lblNenhum->setVisible(!cdsC.isOpen() || cdsC.isEmpty());
}

void TfrmOrganograma::edtBuscaChange()
{
    // The button looks at the raw text and the filter at the trimmed one: two blanks enable the
    // button but search for nothing.
    btnLimparFiltro->setEnabled(!edtBusca->text().isEmpty());
    if (cdsC.isOpen())
        FiltraDataSetPorTexto(cdsC, edtBusca->text().trimmed(), QStringLiteral("Titulo"));
    mostraFamilia();
}

// Reloads the list and puts the cursor on the given title; 0 means there is none to look for. The
// filter is applied before the search, so the cursor is placed in the list as the user sees it.
void TfrmOrganograma::reabreLista(qint64 TituloID)
{
    AbreDataSetEmpresa(cdsC);
    edtBuscaChange();
    if (TituloID > 0)
        cdsC.locate(kTituloID, TituloID);
}

void TfrmOrganograma::btnAdicionarClick()
{
    QTreeWidgetItem* pai = tvOrganograma->currentItem();
    // An empty tree needs no selected parent, so the missing selection is an error only once a
    // root exists.
    if (tvOrganograma->topLevelItemCount() > 0 && !pai)
        return aviso(QStringLiteral("Necessário selecionar o cargo pai no organogrma."), this);
    if (!cdsC.isOpen() || cdsC.isEmpty())
        return aviso(QStringLiteral("Nenhum cargo para ser adicionado."), this);
    const qint64 titulo = cdsC.value(kTituloID).toLongLong();
    const QString nome = cdsC.value(QStringLiteral("Titulo")).toString();
    // The parent item can be null only when the tree is empty, and in that case it is not touched.
    // The id 0 stands for no parent.
    const qint64 paiID = tvOrganograma->topLevelItemCount() == 0 ? 0 : pai->data(0, TituloIDRole).toLongLong();
    platform::ui::CursorGuard ampulheta;
    // Written before the tree item is created: if it throws, the tree still shows what it showed
    // before.
    organograma::Adiciona(dm->sqlConnMSSQL(), dm->EmpresaID, paiID, titulo);
    auto* item = new QTreeWidgetItem;
    item->setText(0, nome);
    item->setData(0, TituloIDRole, titulo);
    // The new root is selected so that the next title has a parent. A child is not selected, so
    // several titles can be added in a row under the same parent.
    if (paiID == 0) {
        tvOrganograma->addTopLevelItem(item);
        tvOrganograma->setCurrentItem(item);
    } else {
        pai->addChild(item);
        pai->setExpanded(true);
    }
    // The cursor lands on the title after the one just added.
    const int proxima = cdsC.currentRow() + 1 < cdsC.recordCount() ? cdsC.currentRow() + 1 : cdsC.currentRow() - 1;
    // Counting from 0 in a list of 5, adding row 2 picks row 3, and adding the last row, 4, also
    // picks row 3. With a single row proxima is -1 and the id becomes 0. The id is read before the
    // reload because row numbers may shift once the list is rebuilt.
    const qint64 seguinte = proxima >= 0 ? cdsC.value(proxima, cdsC.fieldIndex(kTituloID)).toLongLong() : 0;
    reabreLista(seguinte);
}

void TfrmOrganograma::btnRemoverClick()
{
    QTreeWidgetItem* item = tvOrganograma->currentItem();
    if (tvOrganograma->topLevelItemCount() > 0 && !item)
        return aviso(QStringLiteral("Necessário selecionar um cargo do organograma para ser excluido."), this);
    if (tvOrganograma->topLevelItemCount() == 0)
        return aviso(QStringLiteral("Nenhum cargo para ser removido."), this);
    if (!Mensagem::pergunta(QStringLiteral("Se remover o cargo \"") + item->text(0) + QStringLiteral("\" do organograma,")
                                + QStringLiteral("\r") + QStringLiteral(" todos os seus filhos serão excluidos também.")
                                + QStringLiteral("\r\r") + QStringLiteral("Deseja mesmo remove-lo?"),
                            this))
        return;
    platform::ui::CursorGuard ampulheta;
    // Remembers the title under the list's cursor, so the reload after the removal can return to
    // it.
    const qint64 atual = cdsC.isOpen() && !cdsC.isEmpty() ? cdsC.value(kTituloID).toLongLong() : 0;
    organograma::Remove(dm->sqlConnMSSQL(), dm->EmpresaID, item->data(0, TituloIDRole).toLongLong());
    // Deleting a QTreeWidgetItem takes it out of the tree and deletes its children with it, which
    // matches what the question announced. It follows the database call, so a failure there leaves
    // the branch visible.
    delete item;
    reabreLista(atual);
}
