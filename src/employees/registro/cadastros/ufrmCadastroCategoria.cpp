/*
 * Edits two company lists in one dialog: categories, held in cdsC and narrowed to one kind by a
 * filter, and occurrence types, held in cdsTO. The combo box decides which list the grid shows,
 * and the commands reach it through DataSetAtual. New, save, cancel and delete run inside executa,
 * so the posting handlers can refuse a row by showing a message and throwing Abort. A post that
 * passes is written to the database straight away by the afterPost handlers, and so is a confirmed
 * delete. Closing goes through reject, which first posts whatever is still being typed in either
 * list.
 */
#include "ufrmCadastroCategoria.h"

#include "ui_ufrmCadastroCategoria.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/udm.h"
#include "core/colaborador/uOcorrencia.h"
#include "uCategoriaColaborador.h"
#include "platform/ui/editors/EditorGrade.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/Teardown.h"

#include <QCloseEvent>
#include <optional>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>

TfrmCadastroCategoria* frmCadastroCategoria = nullptr;

using platform::db::DataSet;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Mensagem;

namespace {

const QString kTituloCadastroCategoria = QStringLiteral("Titulo");
// The same column name serves two purposes: in cdsC it holds the one-letter kind of the category,
// in cdsTO it holds the occurrence type's own text, which is what the grid shows there.
const QString kTipo = QStringLiteral("Tipo");

// Maps the combo index to the letter stored in a category row: 0 gives C, 1 gives B and 2 gives E.
// Ocorrencias (3) would also fall into the default, so this is meant for categories;
// cmbTipoCategoriaChange checks that before calling.
QString letraDoTipo(int indice)
{
    switch (indice) {
    case TfrmCadastroCategoria::CursosFormacao: return QStringLiteral("C");
    case TfrmCadastroCategoria::Budget: return QStringLiteral("B");
    default: return QStringLiteral("E");
    }
}

void preparaBotao(QToolButton* botao, QAction* acao, Glyph glifo, QColor cor)
{
    acao->setIcon(platform::ui::makeIcon({glifo, cor}));
    platform::ui::showAction(botao, acao);
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botao->setAutoRaise(true);
    botao->setIconSize(QSize(32, 32));
    botao->setMinimumWidth(64);
}

} // namespace

TfrmCadastroCategoria::TfrmCadastroCategoria(QWidget* owner)
    : QDialog(owner), cdsC(this), cdsTO(this), ui(std::make_unique<Ui::TfrmCadastroCategoria>())
{
    ui->setupUi(this);
    cmbTipoCategoria = ui->cmbTipoCategoria;
    DBGrid1 = ui->DBGrid1;
    lblObs = ui->lblObs;
    DBMemo1 = ui->DBMemo1;
    dsNovo = ui->dsNovo;
    dsSalvar = ui->dsSalvar;
    dsCancelar = ui->dsCancelar;
    dsExcluir = ui->dsExcluir;
    spdFechar = ui->spdFechar;
    for (QAction* a : {dsNovo, dsSalvar, dsCancelar, dsExcluir, ui->actFechar})
        addAction(a);
    preparaBotao(ui->spdNovo, dsNovo, Glyph::Plus, QColor(0x2e8b57));
    preparaBotao(ui->spdSalvar, dsSalvar, Glyph::Check, QColor(0x2f6db5));
    preparaBotao(ui->spdCancelar, dsCancelar, Glyph::Refresh, QColor(0x6b7580));
    preparaBotao(ui->spdExcluir, dsExcluir, Glyph::Warning, QColor(0xb03a2e));
    preparaBotao(spdFechar, ui->actFechar, Glyph::Lock, QColor(0x6b7580));

    cdsC.setObjectName(QStringLiteral("cdsC"));
    cdsTO.setObjectName(QStringLiteral("cdsTO"));
    if (dm) {
        cdsC.setDatabase(dm->sqlConnMSSQL());
        cdsTO.setDatabase(dm->sqlConnMSSQL());
    }
    cdsC.setCommandText(SqlCategorias());
    cdsC.setUpdateTable(QStringLiteral("Categoria"), QStringLiteral("CategoriaID"));
    cdsC.sortBy(kTituloCadastroCategoria);
    cdsTO.setCommandText(SqlTiposOcorrencia());
    cdsTO.setUpdateTable(QStringLiteral("ColaboradorOcorrenciaTipo"), QStringLiteral("ColaboradorOcorrenciaTipoID"));

    // A new category takes its kind from the combo box at the moment of the append. With Budget
    // selected it gets B, which matches the filter set in cmbTipoCategoriaChange; another letter
    // would not pass that filter.
    cdsC.onNewRecord = [this](DataSet& ds) {
        ds.setValue(kTipo, letraDoTipo(cmbTipoCategoria->currentIndex()));
        ds.setValue(QStringLiteral("EmpresaID"), dm ? dm->EmpresaID : 0);
    };
    cdsC.beforePost = [this](DataSet& ds) { cdsCBeforePost(ds); };
    cdsC.afterPost = [this](DataSet& ds) { cdsCAfterPost(ds); };
    cdsC.afterScroll = [this](DataSet&) { atualizaRotuloObs(); };
    cdsC.afterOpen = [this](DataSet&) { atualizaRotuloObs(); };
    cdsTO.onNewRecord = [](DataSet& ds) {
        ds.setValue(QStringLiteral("EmpresaID"), dm ? dm->EmpresaID : 0);
        // New types start as non-standard, which lets cdsTOBeforePost accept later edits of them.
        ds.setValue(QStringLiteral("Padrao"), 0);
    };
    cdsTO.beforePost = [this](DataSet& ds) { cdsTOBeforePost(ds); };
    cdsTO.afterPost = [this](DataSet& ds) { cdsTOAfterPost(ds); };

    // The binder is a child of the form, so the destructor's child cleanup deletes it while cdsC
    // still exists.
    m_obs = new platform::ui::FieldBinder(cdsC, this);
    m_obs->bindMemo(DBMemo1, QStringLiteral("Obs"));

    connect(dsNovo, &QAction::triggered, this, [this] { executa([this] { dsNovoExecute(); }); });
    connect(dsSalvar, &QAction::triggered, this, [this] { executa([this] { dsSalvarExecute(); }); });
    connect(dsCancelar, &QAction::triggered, this, [this] { executa([this] { dsCancelarExecute(); }); });
    connect(dsExcluir, &QAction::triggered, this, [this] { executa([this] { dsExcluirExecute(); }); });
    // Closing a visible QDialog ends in reject(), so this path also saves a row being typed.
    connect(ui->actFechar, &QAction::triggered, this, &QDialog::close);
    connect(cmbTipoCategoria, &QComboBox::currentIndexChanged, this, [this] { cmbTipoCategoriaChange(); });

    // Comes last because opening the lists fires afterOpen and sets up the grid, which need the
    // callbacks and widget pointers assigned above. Called from the constructor, the virtual runs
    // this class's version even when a subclass overrides it.
    FormCreate();
}

TfrmCadastroCategoria::~TfrmCadastroCategoria()
{
    // The datasets are members and die before the QDialog base would delete its child widgets.
    // Deleting the children here means the grid and the binder go while the datasets they use are
    // still alive. The datasets are children too, but must be spared, since members are destroyed
    // on their own.
    platform::ui::deleteChildrenExcept(this, {&cdsC, &cdsTO});
}

void TfrmCadastroCategoria::DefineTipo(int Indice, Seletor Modo)
{
    // A kind out of range is pulled to the nearest end: 7 becomes 3 (Ocorrencias) and -1 becomes 0
    // (CursosFormacao).
    cmbTipoCategoria->setCurrentIndex(std::clamp(Indice, 0, int(Ocorrencias)));
    cmbTipoCategoria->setEnabled(Modo == Seletor::Livre);
    cmbTipoCategoria->setVisible(Modo != Seletor::Oculto);
    ui->lblTipoCategoria->setVisible(Modo != Seletor::Oculto);
    // The combo box signals only when its index really changes, so this call sets up the grid and
    // filter even if the requested kind was already selected.
    cmbTipoCategoriaChange();
}

DataSet& TfrmCadastroCategoria::DataSetAtual()
{
    return cmbTipoCategoria->currentIndex() == Ocorrencias ? cdsTO : cdsC;
}

void TfrmCadastroCategoria::FormCreate()
{
    // Held in an optional so that the catch block can end the wait cursor before the message box
    // opens.
    std::optional<CursorGuard> ampulheta(std::in_place);
    try {
        AbreDataSetEmpresa(cdsC);
        AbreDataSetEmpresa(cdsTO);
        cdsTO.sortBy(kTipo);
    } catch (const std::exception& e) {
        ampulheta.reset();
        Mensagem::aviso(e, this);
    }
    // Runs even after a failed open: the grid still gets its dataset and columns, and the filter
    // step is skipped while cdsC is closed.
    cmbTipoCategoriaChange();
}

void TfrmCadastroCategoria::FormShow()
{
    try {
        AplicaAcessoFormulario(this);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    cmbTipoCategoriaChange();
}

void TfrmCadastroCategoria::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only shows requested by the program apply the access rights again.
    if (!event->spontaneous())
        FormShow();
}

void TfrmCadastroCategoria::cmbTipoCategoriaChange()
{
    const int indice = cmbTipoCategoria->currentIndex();
    const bool ocorrencias = indice == Ocorrencias;
    // A change of kind leaves no half-typed row behind in the list that goes away.
    for (DataSet* ds : {&cdsC, &cdsTO})
        if (ds->isEditing() && (ds == &cdsTO) != ocorrencias)
            ds->cancel();
    // cdsC holds the three category kinds together, so moving between them only swaps the filter
    // and needs no new query. The letter is captured by value because the filter outlives this
    // call.
    if (!ocorrencias) {
        const QString letra = letraDoTipo(indice);
        if (cdsC.isOpen())
            cdsC.setFilter([letra](const platform::db::Record& r) { return r.value(kTipo).toString() == letra; });
    }
    DataSet& ds = DataSetAtual();
    // Going from courses to budget keeps cdsC, so the grid and its columns are left alone. They
    // are set up on the first call and when moving to or from the occurrence types.
    if (DBGrid1->dataSet() != &ds) {
        DBGrid1->setDataSet(&ds);
        DBGrid1->dataSetModel()->setColumns({ocorrencias ? kTipo : kTituloCadastroCategoria});
        DBGrid1->dataSetModel()->setColumnTitle(ocorrencias ? kTipo : kTituloCadastroCategoria,
                                                ocorrencias ? QStringLiteral("Tipo") : QStringLiteral("Título"));
        DBGrid1->horizontalHeader()->setStretchLastSection(true);
    }
    lblObs->setVisible(!ocorrencias);
    DBMemo1->setVisible(!ocorrencias);
    atualizaRotuloObs();
}

void TfrmCadastroCategoria::atualizaRotuloObs()
{
    const QString titulo = cdsC.isOpen() && !cdsC.isEmpty() ? cdsC.value(kTituloCadastroCategoria).toString() : QString();
    lblObs->setText(QStringLiteral("   Observação da Categoria \"") + titulo + QStringLiteral("\":"));
}

// Abort means a handler such as cdsCBeforePost has already told the user why, so a second message
// would be noise.
void TfrmCadastroCategoria::executa(const std::function<void()>& comando)
{
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

void TfrmCadastroCategoria::dsNovoExecute()
{
    DataSet& ds = DataSetAtual();
    ds.append();
    // The column to edit depends on the list: Tipo for occurrence types, the title for categories.
    // A negative result is raised to 0, so the index falls back to the first column.
    const int coluna = DBGrid1->dataSetModel()->columnOfField(&ds == &cdsTO ? kTipo : kTituloCadastroCategoria);
    const QModelIndex celula = DBGrid1->model()->index(ds.currentRow(), std::max(0, coluna));
    DBGrid1->setCurrentIndex(celula);
    DBGrid1->setFocus();
    DBGrid1->edit(celula);
}

void TfrmCadastroCategoria::dsSalvarExecute()
{
    // The cell editor has to hand over its text before the post; otherwise the row would be saved
    // without what is still being typed.
    FechaEditorGrade(DBGrid1, true);
    GravaSeEditando(DataSetAtual());
}

void TfrmCadastroCategoria::dsCancelarExecute()
{
    // Here the open editor's text is dropped first, so it cannot find its way back into the row
    // that cancel() restores.
    FechaEditorGrade(DBGrid1, false);
    DataSet& ds = DataSetAtual();
    if (ds.isEditing())
        ds.cancel();
}

void TfrmCadastroCategoria::dsExcluirExecute()
{
    FechaEditorGrade(DBGrid1, false);
    DataSet& ds = DataSetAtual();
    if (!ds.isOpen() || ds.isEmpty())
        return;
    if (&ds == &cdsTO)
        excluiTipoOcorrencia();
    else
        excluiCategoria();
}

// Refuses a title that is empty or only blanks, so three spaces count as missing. Throwing Abort
// is what stops the post; executa and reject both catch it.
void TfrmCadastroCategoria::cdsCBeforePost(DataSet& DataSet)
{
    if (DataSet.value(kTituloCadastroCategoria).toString().trimmed().isEmpty()) {
        Mensagem::atencao(QStringLiteral("Necessário preencher um título."), this);
        DBGrid1->setFocus();
        throw platform::Abort{};
    }
}

void TfrmCadastroCategoria::cdsCAfterPost(DataSet& DataSet)
{
    // The title is copied before the write because it is the key used afterwards to put the cursor
    // back on the row.
    const QVariant titulo = DataSet.value(kTituloCadastroCategoria);
    DataSet.applyUpdates(-1);
    DataSet.locate(kTituloCadastroCategoria, titulo);
    atualizaRotuloObs();
}

void TfrmCadastroCategoria::cdsTOBeforePost(DataSet& DataSet)
{
    // Standard types (Padrao 1) cannot be edited. Only the Edit state is tested, since inserted
    // rows get Padrao 0 from onNewRecord and go on to the check for a blank name.
    if (DataSet.state() == DataSet::State::Edit && DataSet.value(QStringLiteral("Padrao")).toInt() == 1) {
        Mensagem::atencao(QStringLiteral("Impossível alterar um categória padrão."), this);
        throw platform::Abort{};
    }
    if (DataSet.value(kTipo).toString().trimmed().isEmpty()) {
        Mensagem::atencao(QStringLiteral("Necessário preencher um título."), this);
        DBGrid1->setFocus();
        throw platform::Abort{};
    }
}

void TfrmCadastroCategoria::cdsTOAfterPost(DataSet& DataSet)
{
    const QVariant tipo = DataSet.value(kTipo);
    DataSet.applyUpdates(-1);
    DataSet.locate(kTipo, tipo);
}

void TfrmCadastroCategoria::excluiCategoria()
{
    platform::db::Database& db = *cdsC.database();
    const QVariant id = cdsC.value(QStringLiteral("CategoriaID"));
    // A row still being inserted, or one without an id, cannot be named by other records yet, so
    // the usage counts are skipped and only the confirmation remains.
    const bool gravada = cdsC.state() != DataSet::State::Insert && !id.isNull();
    const int indice = cmbTipoCategoria->currentIndex();
    // The kind decides which usage is counted. A course category used twice gives 2 > 0, so the
    // delete is refused before any question is asked.
    if (gravada && indice == CursosFormacao && UsosCategoria(db, dm->EmpresaID, id.toLongLong(), UsoCategoria::CursoColaborador) > 0) {
        Mensagem::atencao(QStringLiteral("Impossível excluir categoria, pois ela está sendo usado em curso/formação do colaborador."), this);
        return;
    }
    if (gravada && indice == Budget && UsosCategoria(db, dm->EmpresaID, id.toLongLong(), UsoCategoria::Budget) > 0) {
        Mensagem::atencao(QStringLiteral("Impossível excluir categoria, pois ela está sendo usado em orçamento de um budget."), this);
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir a categoria selecionada?"), this))
        return;
    // The removal stays in memory until applyUpdates writes it. If the write fails, cancelUpdates
    // undoes it so the grid does not hide a category that still exists, and the rethrow lets
    // executa show the error.
    cdsC.remove();
    try {
        cdsC.applyUpdates(-1);
    } catch (...) {
        cdsC.cancelUpdates();
        throw;
    }
    atualizaRotuloObs();
}

void TfrmCadastroCategoria::excluiTipoOcorrencia()
{
    // A type that was not saved yet has no occurrences to count, so it is dropped without a
    // question.
    if (cdsTO.state() == DataSet::State::Insert) {
        cdsTO.cancel();
        return;
    }
    platform::db::Database& db = *cdsTO.database();
    // Id and name are read now because the id is still needed after remove() has taken the row
    // away.
    const QVariant id = cdsTO.value(QStringLiteral("ColaboradorOcorrenciaTipoID"));
    const QString nome = cdsTO.value(kTipo).toString();
    // The count chooses the wording: 0 asks a plain question, 1 warns about a single occurrence,
    // and 3 puts the number 3 in both sentences. With any occurrence at all, a second confirmation
    // follows.
    const int n = OcorrenciasDoTipo(db, dm->EmpresaID, id.toLongLong());
    QString pergunta;
    if (n == 0)
        pergunta = QStringLiteral("Tem certeza que deseja excluir o registro selecionado?");
    else if (n == 1)
        pergunta = QStringLiteral("Foi encontrado uma ocorrência cadastrada com a categoria \"") + nome
            + QStringLiteral(".\"\r\rSe você confirmar a exclusão, essa ocorrência será excluída do colaborador."
                             "\r\rDeseja realmente continuar  a exclusão?");
    else
        pergunta = QStringLiteral("Foi encontrado %1 ocorrências cadastradas com a categoria \"").arg(n) + nome
            + QStringLiteral(".\"\r\rSe você confirmar a exclusão, todas as %1 ocorrências serão excluídas dos colaboradores."
                             "\r\rDeseja continuar a exclusão?").arg(n);
    if (!Mensagem::pergunta(pergunta, this))
        return;
    if (n > 0 && !Mensagem::pergunta(QStringLiteral("Tem realmente certeza?"), this))
        return;
    cdsTO.remove();
    try {
        // The type and its occurrences go together or not at all.
        platform::db::Transaction t(db);
        // The occurrences go first because they point to the type. An exception in either step
        // skips the commit, and the catch block then undoes the removal in memory as well.
        ExcluiOcorrenciasDoTipo(db, dm->EmpresaID, id.toLongLong());
        cdsTO.applyUpdates(-1);
        t.commit();
    } catch (...) {
        cdsTO.cancelUpdates();
        throw;
    }
}

void TfrmCadastroCategoria::reject()
{
    // Closing (the close button, "Fechar", Esc) saves a row being typed rather than
    // dropping it; a refused save keeps the form open.
    FechaEditorGrade(DBGrid1, true);
    // Both lists are checked, not just the one on screen. A blank title ends in Abort, whose
    // message has already been shown, so the method returns before QDialog::reject and the form
    // stays open.
    for (DataSet* ds : {&cdsC, &cdsTO}) {
        try {
            GravaSeEditando(*ds);
        } catch (const platform::Abort&) {
            return;
        } catch (const std::exception& e) {
            Mensagem::aviso(e, this);
            return;
        }
    }
    QDialog::reject();
}
