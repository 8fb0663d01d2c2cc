/*
 * Builds the editable grid pages of one person's courses and work places on a shared base. The
 * base owns the dataset, the command bar, the grid and the note memo, and applies each post and
 * deletion at once. A derived constructor declares its query and fields, puts its checks in
 * beforePost and beforeDelete, and then calls ligaGrade to bind them to the grid. Abre saves a
 * pending edit, changes the person, and reads the lookup lists before the rows. A hook stops an
 * operation by throwing platform::Abort, which executa and Grava swallow without a message, while
 * other errors are shown.
 */
#include "ufraDetalhesColaborador.h"

#include "core/Utils.h"
#include "core/uConexao.h"
#include "core/udm.h"
#include "core/uRegistro.h"
#include "platform/ui/editors/EditorGrade.h"
#include "uListaGrade.h"
#include "employees/registro/cadastros/ufrmCadastroCategoria.h"
#include "employees/registro/cadastros/ufrmLocalTrabalho.h"
#include "jobs/treinamento/uVencimentoTreinamento.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::sys::Clock;
using platform::ui::Glyph;
using platform::ui::Mensagem;

namespace {

// Names the button after its action by replacing the first three letters, so actNovo gives
// btnNovo; action names therefore need a three-letter prefix. The button is created without a
// parent and gets one from the layout, which must already belong to a widget.
QToolButton* botao(QHBoxLayout* barra, QAction* acao)
{
    auto* b = new QToolButton;
    b->setObjectName(QStringLiteral("btn") + acao->objectName().mid(3));
    platform::ui::showAction(b, acao);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    barra->addWidget(b);
    return b;
}

// Creates an action owned by the page and also adds it to the page's own action list; parentage
// alone would not do the latter.
QAction* acao(QWidget* dono, const char* nome, const QString& texto, const QString& dica, int tag)
{
    auto* a = new QAction(texto, dono);
    a->setObjectName(QString::fromLatin1(nome));
    a->setToolTip(dica);
    a->setProperty("tag", tag);
    dono->addAction(a);
    return a;
}

} // namespace

// ---- the shared grid page --------------------------------------------------------------------

TfraGradeColaborador::TfraGradeColaborador(const QString& Nome, const QStringList& Dicas, QWidget* parent)
    : QWidget(parent), cdsDetalhe(this)
{
    setObjectName(Nome);
    cdsDetalhe.setObjectName(QStringLiteral("cdsDetalhe"));
    if (dm)
        cdsDetalhe.setDatabase(dm->sqlConnMSSQL());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layBarra = new QHBoxLayout;
    layout->addLayout(layBarra);
    // The tips come in the order new, save, cancel, delete. A shorter list is allowed: value()
    // gives an empty string for a missing index.
    actNovo = acao(this, "actNovo", QStringLiteral("Novo"), Dicas.value(0), 1);
    actSalvar = acao(this, "actSalvar", QStringLiteral("Salvar"), Dicas.value(1), 2);
    actCancelar = acao(this, "actCancelar", QStringLiteral("Cancelar"), Dicas.value(2), 3);
    actExcluir = acao(this, "actExcluir", QStringLiteral("Excluir"), Dicas.value(3), 4);
    actNovo->setIcon(platform::ui::makeIcon({Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}));
    actSalvar->setIcon(platform::ui::makeIcon({Glyph::Check, QColor(0x2e, 0x7d, 0x32)}));
    actCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    actExcluir->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    for (QAction* a : {actNovo, actSalvar, actCancelar, actExcluir})
        botao(layBarra, a);
    grdDetalhe = new platform::ui::Grid;
    grdDetalhe->setObjectName(QStringLiteral("grdDetalhe"));
    lblObs = new QLabel;
    lblObs->setObjectName(QStringLiteral("lblObs"));
    memoObs = new QPlainTextEdit;
    memoObs->setObjectName(QStringLiteral("memoObs"));
    // The grid gets seven parts of the free height and the memo three: of 500 pixels about 350 and
    // 150, size limits aside.
    layout->addWidget(grdDetalhe, 7);
    layout->addWidget(lblObs);
    layout->addWidget(memoObs, 3);

    // Without a person there is nobody to attach a row to, so the insertion ends silently.
    cdsDetalhe.beforeInsert = [this](DataSet&) {
        if (m_pessoa <= 0)
            throw platform::Abort{};
    };
    // ColaboradorID is a hidden field the user cannot fill in, so each new row gets the current
    // person here.
    cdsDetalhe.onNewRecord = [this](DataSet& ds) { ds.setValue(QStringLiteral("ColaboradorID"), m_pessoa); };
    // Every post goes to the database at once. The rows are read again only when that succeeded,
    // so after a refusal no refresh replaces what was typed.
    cdsDetalhe.afterPost = [](DataSet& ds) {
        if (GravaEAplica(ds))
            ds.refresh();
    };
    cdsDetalhe.afterDelete = [](DataSet& ds) {
        // A refused deletion puts the row back, as it was.
        if (!GravaEAplica(ds)) {
            ds.cancelUpdates();
            return;
        }
        ds.refresh();
    };

    connect(actNovo, &QAction::triggered, this, [this] {
        executa([this] {
            // An edit in an open cell is closed first, because the new row takes the cursor away
            // from it. The flag is true here and in Grava, where the edit is to be kept, and false
            // for cancel and delete.
            FechaEditorGrade(grdDetalhe, true);
            cdsDetalhe.append();
            grdDetalhe->setFocus();
            const int coluna = grdDetalhe->dataSetModel()->columnOfField(m_colunaInicial);
            // If the starting field is not among the grid's columns, the cursor goes to column 0.
            grdDetalhe->setCurrentIndex(grdDetalhe->model()->index(cdsDetalhe.currentRow(), qMax(coluna, 0)));
        });
    });
    connect(actSalvar, &QAction::triggered, this, [this] { Grava(); });
    connect(actCancelar, &QAction::triggered, this, [this] {
        executa([this] {
            // The cell editor closes before the record is cancelled, so no open editor is left
            // over a row whose edit is gone.
            FechaEditorGrade(grdDetalhe, false);
            cdsDetalhe.cancel();
        });
    });
    connect(actExcluir, &QAction::triggered, this, [this] {
        executa([this] {
            FechaEditorGrade(grdDetalhe, false);
            // The question to the user and any refusal come from the derived page's beforeDelete;
            // an Abort thrown there ends in executa without a message.
            cdsDetalhe.remove();
        });
    });
}

TfraGradeColaborador::~TfraGradeColaborador() = default;

// Sets the query and, for writing back, the table and its key. The query must take the parameter
// ColaboradorID, which Abre sets.
void TfraGradeColaborador::declaraConsulta(const QString& Sql, const QString& Tabela, const QString& Chave)
{
    cdsDetalhe.setCommandText(Sql);
    cdsDetalhe.setUpdateTable(Tabela, Chave);
}

// To be called once from the derived constructor, after its fields, actions and buttons exist. The
// final refresh calls the virtual AtualizaAcoes and TituloSelecionado, which reach the derived
// versions only from the derived constructor on, and those versions use the derived page's own
// actions.
void TfraGradeColaborador::ligaGrade(const QStringList& Colunas, const QString& ColunaInicial, const QString& PrefixoObs)
{
    // The stretch pushes the buttons added so far to the left; one added after this call would
    // land at the far right.
    layBarra->addStretch(1);
    m_colunaInicial = ColunaInicial;
    m_prefixoObs = PrefixoObs;
    grdDetalhe->setDataSet(&cdsDetalhe);
    grdDetalhe->dataSetModel()->setColumns(Colunas);
    // Typing on a cell, a double click or the edit key starts editing. A single click opens an
    // editor only on the columns given to AbreListaAoClicar.
    grdDetalhe->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    auto* campos = new platform::ui::FieldBinder(cdsDetalhe, this);
    campos->bindMemo(memoObs, QStringLiteral("Obs"));
    const auto atualiza = [this] {
        AtualizaAcoes();
        atualizaRotulo();
    };
    // Opening, moving, editing and removing can change both the buttons and the title in the
    // label, so these signals refresh both.
    connect(&cdsDetalhe, &DataSet::stateChanged, this, atualiza);
    connect(&cdsDetalhe, &DataSet::resetDone, this, atualiza);
    connect(&cdsDetalhe, &DataSet::rowRemoved, this, atualiza);
    connect(&cdsDetalhe, &DataSet::currentChanged, this, atualiza);
    // A changed value can alter the title shown, but not which commands are possible, so only the
    // label is refreshed.
    connect(&cdsDetalhe, &DataSet::rowChanged, this, [this] { atualizaRotulo(); });
    atualiza();
}

// Puts the selected title in quotes after the page's prefix. A course called Excel gives:
// Observação do Curso/Formação "Excel": and no selection leaves the quotes empty.
void TfraGradeColaborador::atualizaRotulo()
{
    lblObs->setText(m_prefixoObs + QLatin1Char('"') + TituloSelecionado() + QStringLiteral("\":"));
}

// While browsing three writable rows, new and delete are enabled and save and cancel are not. Once
// one is being edited, new goes off, save and cancel come on, and delete stays available.
void TfraGradeColaborador::AtualizaAcoes()
{
    const bool aberto = cdsDetalhe.isOpen() && m_pessoa > 0;
    const bool editando = cdsDetalhe.isEditing();
    actNovo->setEnabled(aberto && !editando);
    actSalvar->setEnabled(editando);
    actCancelar->setEnabled(editando);
    actExcluir->setEnabled(aberto && !cdsDetalhe.isEmpty() && !cdsDetalhe.readOnly());
}

// Runs a command for a button. Abort means that the user declined or was already told why, so it
// passes without a message; any other exception is shown.
void TfraGradeColaborador::executa(const std::function<void()>& comando)
{
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Refuses a post from within beforePost: shows the reason, moves to the cell at fault and throws,
// so it never returns to its caller. A negative column, or no current row, skips only the move.
void TfraGradeColaborador::recusa(const QString& Texto, int Coluna)
{
    Mensagem::atencao(Texto, this);
    if (Coluna >= 0 && cdsDetalhe.currentRow() >= 0) {
        grdDetalhe->setFocus();
        grdDetalhe->setCurrentIndex(grdDetalhe->model()->index(cdsDetalhe.currentRow(), Coluna));
    }
    throw platform::Abort{};
}

// Does not catch anything itself: a refused save or a failed read reaches the caller, who must be
// ready for Abort as well.
void TfraGradeColaborador::Abre(qint64 ColaboradorID)
{
    // An edit of the person shown before is saved first (refused: it stays there).
    FechaEditorGrade(grdDetalhe, true);
    // Comes before the person changes. If the save is refused, the exception leaves person, lists
    // and rows as they were; saved any later, the edit would run with the new person already set.
    GravaSeEditando(cdsDetalhe);
    m_pessoa = ColaboradorID;
    // The lists come before the rows because the grid turns keys into titles with them, and the
    // validity of a course is calculated from them.
    AbreListas();
    cdsDetalhe.close();
    // Without a person the query runs with -1, so the dataset is open but the page still counts as
    // having nobody: AtualizaAcoes tests the person as well.
    cdsDetalhe.setParam(QStringLiteral("ColaboradorID"), ColaboradorID > 0 ? ColaboradorID : -1);
    AbreDataSetEmpresa(cdsDetalhe);
    // After the grid's own measure of the rows just read, which comes once events run.
    QTimer::singleShot(0, this, [this] { AjustaLarguras(); });
    cdsDetalhe.first();
    // Called directly because the person may have changed without a dataset signal that says so.
    AtualizaAcoes();
    atualizaRotulo();
}

// Returns true also when there was nothing to save, so a caller can use it as a test for going on.
// False means that the save was refused or failed, and that the user has been told of an error.
bool TfraGradeColaborador::Grava()
{
    try {
        FechaEditorGrade(grdDetalhe, true);
        GravaSeEditando(cdsDetalhe);
        return true;
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    return false;
}

// ---- courses -----------------------------------------------------------------------------------

const QStringList& TfraCursosColaborador::Situacoes()
{
    return SituacoesCurso();
}

// AntesDaCategoria is asked before the category register opens and may refuse by returning false;
// it may also be empty.
TfraCursosColaborador::TfraCursosColaborador(std::function<bool()> AntesDaCategoria, QWidget* parent)
    : TfraGradeColaborador(QStringLiteral("fraCursos"),
                           {QStringLiteral("Inserir Novo Curso/Formação"), QStringLiteral("Salvar Curso/Formação Selecionado"),
                            QStringLiteral("Cancelar Edição do Curso/Formação Selecionado"),
                            QStringLiteral("Excluir Curso/Formação Selecionado")},
                           parent),
      cdsC(this), m_antesDaCategoria(std::move(AntesDaCategoria))
{
    cdsC.setObjectName(QStringLiteral("cdsC"));
    cdsC.setCommandText(SqlCategoriasCurso());
    cdsC.setReadOnly(true);
    // The drop-down for the categories takes its rows from this dataset, so they are sorted by
    // title.
    cdsC.sortBy(QStringLiteral("Titulo"));
    if (dm)
        cdsC.setDatabase(dm->sqlConnMSSQL());

    declaraConsulta(SqlCursosColaborador(), QStringLiteral("ColaboradorCursos"), QStringLiteral("ColaboradorCursosID"));
    DataSet& cc = cdsDetalhe;
    cc.addField(QStringLiteral("ColaboradorCursosID"), FieldType::Integer).visible = false;
    cc.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    cc.addField(QStringLiteral("Titulo"), FieldType::String, 150).label = QStringLiteral("Curso/Formação");
    // The row stores only the key; the list delegate set further down shows the category's title
    // in its place.
    cc.addField(QStringLiteral("CategoriaID"), FieldType::Integer).label = QStringLiteral("Categoria");
    cc.addField(QStringLiteral("CargaHoraria"), FieldType::Float).label = QStringLiteral("Carga Horária (Horas)");
    cc.addField(QStringLiteral("Situacao"), FieldType::String, 50).label = QStringLiteral("Situação");
    // Not stored: worked out from the row's training, its renewal date, the validities in Treinos
    // and the local time. Treinos is read at the moment of calculation, so AbreListas must have
    // filled it before the rows are read.
    cc.addCalculatedField(QStringLiteral("calcValidade"), FieldType::String, [this](const Record& r) {
          return QVariant(TextoValidadeCurso(r.value(QStringLiteral("TreinamentoID")),
                                             r.value(QStringLiteral("DataRenovacao")).toDate(), Treinos, Clock::local()));
      }).label = QStringLiteral("Validade");
    platform::db::Field& conclusao = cc.addField(QStringLiteral("DataConclusao"), FieldType::Date);
    conclusao.label = QStringLiteral("Data Conclusão");
    conclusao.displayFormat = QStringLiteral("dd/MM/yyyy");
    platform::db::Field& atualizado = cc.addField(QStringLiteral("AtualizadoEm"), FieldType::DateTime);
    atualizado.label = QStringLiteral("Última Atualização");
    atualizado.displayFormat = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    atualizado.readOnly = true;
    // These two are hidden but needed: the validity is calculated from them, and TreinamentoID
    // also decides whether the row can be changed.
    cc.addField(QStringLiteral("DataRenovacao"), FieldType::Date).visible = false;
    cc.addField(QStringLiteral("TreinamentoID"), FieldType::Integer).visible = false;
    cc.addField(QStringLiteral("Obs"), FieldType::Memo).visible = false;

    // Checks the row and completes it before it is written. A refusal leaves through the exception
    // in recusa, so nothing below it runs and the row is not stamped.
    cc.beforePost = [this](DataSet& ds) {
        const QString situacao = ds.value(QStringLiteral("Situacao")).toString();
        // A result exists only when the check fails; its Campo names the field whose cell gets the
        // cursor.
        if (const auto r = VerificaCurso(ds.value(QStringLiteral("Titulo")).toString(), situacao))
            recusa(r->Mensagem, grdDetalhe->dataSetModel()->columnOfField(r->Campo));
        if (situacao.isEmpty())
            ds.setValue(QStringLiteral("Situacao"), QVariant());   // no situation is no text at all
        // Read-only for the user, stamped here.
        platform::db::Field& atualizado = ds.field(QStringLiteral("AtualizadoEm"));
        // The lock is lifted for this single write and put back at once, so the column stays
        // closed to typing in the grid.
        atualizado.readOnly = false;
        ds.setValue(QStringLiteral("AtualizadoEm"), Clock::local());
        atualizado.readOnly = true;
    };
    // A read-only row is refused before the question is asked, and an answer of no stops the
    // deletion in the same way.
    cc.beforeDelete = [this](DataSet&) {
        if (SomenteLeitura())
            throw platform::Abort{};
        if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o curso/formação selecionado?"), this))
            throw platform::Abort{};
    };

    actNovaCategoria = new QAction(QStringLiteral("Adicionar uma Nova Categoria de Curso"), this);
    actNovaCategoria->setObjectName(QStringLiteral("actNovaCategoria"));
    actNovaCategoria->setToolTip(actNovaCategoria->text());
    actNovaCategoria->setIcon(platform::ui::makeIcon({Glyph::Box, QColor(0x2f, 0x6d, 0xb5), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}));
    actNovaCategoria->setProperty("tag", 5);
    addAction(actNovaCategoria);
    // Added before ligaGrade, so it stands with the other buttons to the left of the stretch.
    botao(layBarra, actNovaCategoria);
    connect(actNovaCategoria, &QAction::triggered, this, [this] { actNovaCategoriaExecute(); });

    ligaGrade({QStringLiteral("Titulo"), QStringLiteral("CategoriaID"), QStringLiteral("CargaHoraria"), QStringLiteral("Situacao"),
               QStringLiteral("calcValidade"), QStringLiteral("DataConclusao"), QStringLiteral("AtualizadoEm")},
              QStringLiteral("Titulo"), QStringLiteral("   Observação do Curso/Formação "));
    platform::ui::DataSetModel* modelo = grdDetalhe->dataSetModel();
    // The positions are asked from the model rather than written as numbers, so the column list
    // above can be reordered. As it stands, the category is column 1 and the situation column 3.
    const int categoria = modelo->columnOfField(QStringLiteral("CategoriaID"));
    const int situacao = modelo->columnOfField(QStringLiteral("Situacao"));
    grdDetalhe->setItemDelegateForColumn(categoria, new ListaGradeDelegate(grdDetalhe, cdsC, QStringLiteral("CategoriaID"),
                                                                           QStringLiteral("Titulo")));
    // This column stores the text itself, unlike the category, which stores a key.
    grdDetalhe->setItemDelegateForColumn(situacao, new ListaGradeDelegate(grdDetalhe, Situacoes()));
    AbreListaAoClicar(grdDetalhe, {categoria, situacao});
}

// Runs from the timer in Abre after each read, so widths the user has changed for these columns
// are set back then. The hours column is just as wide as its title; the two date columns are not
// touched.
void TfraCursosColaborador::AjustaLarguras()
{
    platform::ui::DataSetModel* modelo = grdDetalhe->dataSetModel();
    grdDetalhe->setColumnWidth(modelo->columnOfField(QStringLiteral("Titulo")), 280);
    grdDetalhe->setColumnWidth(modelo->columnOfField(QStringLiteral("CategoriaID")), 150);
    const int horas = modelo->columnOfField(QStringLiteral("CargaHoraria"));
    grdDetalhe->setColumnWidth(horas, grdDetalhe->titleWidth(horas));
    grdDetalhe->setColumnWidth(modelo->columnOfField(QStringLiteral("Situacao")), 120);
    grdDetalhe->setColumnWidth(modelo->columnOfField(QStringLiteral("calcValidade")), 170);
}

// True for a selected row that carries a training: a TreinamentoID of 57 locks it, while null
// reads as 0 and leaves it open. Outside the Browse state the answer is false, so a row being
// inserted or edited is not locked halfway.
bool TfraCursosColaborador::SomenteLeitura() const
{
    return cdsDetalhe.isOpen() && !cdsDetalhe.isEmpty() && cdsDetalhe.state() == DataSet::State::Browse
        && cdsDetalhe.value(QStringLiteral("TreinamentoID")).toLongLong() > 0;
}

void TfraCursosColaborador::AtualizaAcoes()
{
    // A row a training wrote is the training's: read-only while it is selected.
    const bool somenteLeitura = SomenteLeitura();
    // The comparison ends the recursion. When the flag differs, setReadOnly leads back into this
    // method through stateChanged; that second pass finds both equal and goes straight on.
    if (cdsDetalhe.readOnly() != somenteLeitura)
        cdsDetalhe.setReadOnly(somenteLeitura);   // comes back here through stateChanged
    // Must come after the flag is set, because the base class reads readOnly() to decide on the
    // delete button.
    TfraGradeColaborador::AtualizaAcoes();
}

void TfraCursosColaborador::AbreListas()
{
    cdsC.close();
    AbreDataSetEmpresa(cdsC);
    // Emptied before the test of dm, so without a data module no earlier validities remain.
    Treinos.clear();
    if (!dm)
        return;
    Treinos = ValidadesTreinamentos(dm->sqlConnMSSQL(), dm->EmpresaID);
}

QString TfraCursosColaborador::TituloSelecionado() const
{
    return cdsDetalhe.isOpen() && !cdsDetalhe.isEmpty() ? cdsDetalhe.value(QStringLiteral("Titulo")).toString() : QString();
}

void TfraCursosColaborador::actNovaCategoriaExecute()
{
    try {
        // The order matters: the callback is asked first, then this page's edit is saved, then the
        // connection is tested, and the first no ends the command. Saving here also matters for
        // the reload at the end, which replaces the rows.
        if ((m_antesDaCategoria && !m_antesDaCategoria()) || !Grava() || !TestaConexaoBanco())
            return;
        // The form has this page as its parent and could be destroyed while exec runs. The
        // QPointer then becomes null, and deleting null does nothing.
        QPointer<TfrmCadastroCategoria> categorias;
        {
            platform::ui::CursorGuard ampulheta;
            // The register's own access gate: at level 0 it does not open from here either.
            categorias = CriaFormulario<TfrmCadastroCategoria>(this);
        }
        if (categorias) {
            // The kind of category has to be set before the form is shown.
            categorias->DefineTipo(TfrmCadastroCategoria::CursosFormacao);
            categorias->exec();
            delete categorias.data();
        }
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    // Whatever happened there, the categories and the courses are read again.
    executa([this] { Abre(Pessoa()); });
}

// ---- work places -------------------------------------------------------------------------------

TfraLocaisTrabalhoColaborador::TfraLocaisTrabalhoColaborador(QWidget* parent)
    : TfraGradeColaborador(QStringLiteral("fraLocaisTrabalho"),
                           {QStringLiteral("Inserir Novo Local de Trabalho"), QStringLiteral("Salvar Local de Trabalho Selecionado"),
                            QStringLiteral("Cancelar Edição do Local de Trabalho Selecionado"),
                            QStringLiteral("Excluir Local de Trabalho Selecionado")},
                           parent),
      cdsLT(this)
{
    cdsLT.setObjectName(QStringLiteral("cdsLT"));
    cdsLT.setCommandText(SqlLocaisTrabalho());
    cdsLT.setReadOnly(true);
    cdsLT.sortBy(QStringLiteral("Titulo"));
    if (dm)
        cdsLT.setDatabase(dm->sqlConnMSSQL());

    declaraConsulta(SqlLocaisColaborador(), QStringLiteral("ColaboradorLocalTrabalho"), QStringLiteral("ColaboradorLocalTrabalhoID"));
    DataSet& clt = cdsDetalhe;
    clt.addField(QStringLiteral("ColaboradorLocalTrabalhoID"), FieldType::Integer).visible = false;
    // Holds the key of the work place; the grid shows its title through the delegate set below.
    clt.addField(QStringLiteral("LocalTrabalhoID"), FieldType::Integer).label = QStringLiteral("Título");
    clt.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    // Both dates are declared alike. The titles are converted as UTF-8 because one has an accent;
    // the field names are plain ASCII.
    for (const auto& [campo, titulo] : {std::pair{"DataInicio", "Data de Início"}, std::pair{"DataTermino", "Data Término"}}) {
        platform::db::Field& f = clt.addField(QString::fromLatin1(campo), FieldType::Date);
        f.label = QString::fromUtf8(titulo);
        f.displayFormat = QStringLiteral("dd/MM/yyyy");
    }
    clt.addField(QStringLiteral("Obs"), FieldType::Memo).visible = false;
    clt.sortBy(QStringLiteral("DataInicio"), false);

    clt.beforePost = [this](DataSet& ds) {
        // An empty work place reads as 0, and the check decides on that value.
        if (const auto r = VerificaLocalColaborador(ds.value(QStringLiteral("LocalTrabalhoID")).toLongLong()))
            recusa(r->Mensagem, grdDetalhe->dataSetModel()->columnOfField(r->Campo));
    };
    clt.beforeDelete = [this](DataSet&) {
        if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o local de trabalho selecionado?"), this))
            throw platform::Abort{};
    };

    // These actions must exist before ligaGrade, whose first refresh calls this class's
    // AtualizaAcoes, and that uses the two clearing actions without testing them.
    actLimparDataInicio = acao(this, "actLimparDataInicio", QStringLiteral("Limpar Data de Início"),
                               QStringLiteral("Limpar Data de Início"), 2);
    actLimparDataTermino = acao(this, "actLimparDataTermino", QStringLiteral("Limpar Data de Término"),
                                QStringLiteral("Limpar Data de Término"), 2);
    actNovoLocal = acao(this, "actNovoLocal", QStringLiteral("Cadastra novo local de trabalho"),
                        QStringLiteral("Cadastra novo local de trabalho"), 5);
    actLimparDataInicio->setIcon(platform::ui::makeIcon({Glyph::Calendar, QColor(0x6b, 0x75, 0x80)}));
    actLimparDataTermino->setIcon(platform::ui::makeIcon({Glyph::Calendar, QColor(0xb0, 0x3a, 0x2e)}));
    actNovoLocal->setIcon(platform::ui::makeIcon({Glyph::Building, QColor(0x2f, 0x6d, 0xb5), Glyph::Plus, QColor(0x2e, 0x7d, 0x32)}));
    for (QAction* a : {actLimparDataInicio, actLimparDataTermino, actNovoLocal})
        botao(layBarra, a);
    connect(actLimparDataInicio, &QAction::triggered, this, [this] { LimpaData(QStringLiteral("DataInicio")); });
    connect(actLimparDataTermino, &QAction::triggered, this, [this] { LimpaData(QStringLiteral("DataTermino")); });
    connect(actNovoLocal, &QAction::triggered, this, [this] { actNovoLocalExecute(); });

    ligaGrade({QStringLiteral("LocalTrabalhoID"), QStringLiteral("DataInicio"), QStringLiteral("DataTermino")},
              QStringLiteral("LocalTrabalhoID"), QStringLiteral("   Observação do local de trabalho "));
    const int local = grdDetalhe->dataSetModel()->columnOfField(QStringLiteral("LocalTrabalhoID"));
    // The delegate looks up titles in cdsLT, so the column shows them only while that list is
    // loaded.
    grdDetalhe->setItemDelegateForColumn(local, new ListaGradeDelegate(grdDetalhe, cdsLT, QStringLiteral("LocalTrabalhoID"),
                                                                       QStringLiteral("Titulo")));
    AbreListaAoClicar(grdDetalhe, {local});
}

void TfraLocaisTrabalhoColaborador::AjustaLarguras()
{
    grdDetalhe->setColumnWidth(grdDetalhe->dataSetModel()->columnOfField(QStringLiteral("LocalTrabalhoID")), 320);
}

// Clearing a date needs a row but no particular state, because LimpaData starts an edit itself; so
// both buttons stay enabled while browsing and editing.
void TfraLocaisTrabalhoColaborador::AtualizaAcoes()
{
    TfraGradeColaborador::AtualizaAcoes();
    const bool linhas = cdsDetalhe.isOpen() && !cdsDetalhe.isEmpty() && Pessoa() > 0;
    actLimparDataInicio->setEnabled(linhas);
    actLimparDataTermino->setEnabled(linhas);
}

void TfraLocaisTrabalhoColaborador::AbreListas()
{
    cdsLT.close();
    AbreDataSetEmpresa(cdsLT);
}

// The row holds only the key, so the title is searched in the lookup list from its first row. With
// key 7 and a list of 3, 7 and 9, the second row gives the text. A closed list, no rows or an
// unknown key give an empty title.
QString TfraLocaisTrabalhoColaborador::TituloSelecionado() const
{
    if (!cdsDetalhe.isOpen() || cdsDetalhe.isEmpty() || !cdsLT.isOpen())
        return {};
    const qint64 local = cdsDetalhe.value(QStringLiteral("LocalTrabalhoID")).toLongLong();
    const int chave = cdsLT.fieldIndex(QStringLiteral("LocalTrabalhoID"));
    const int titulo = cdsLT.fieldIndex(QStringLiteral("Titulo"));
    for (int r = 0; r < cdsLT.recordCount(); ++r)
        if (cdsLT.value(r, chave).toLongLong() == local)
            return cdsLT.value(r, titulo).toString();
    return {};
}

// Clears one date and saves at once. The post writes the whole row, so other changes still pending
// in it are saved too, and it passes through beforePost: a new row without a work place may be
// refused there.
void TfraLocaisTrabalhoColaborador::LimpaData(const QString& Campo)
{
    executa([&] {
        if (!cdsDetalhe.isOpen() || cdsDetalhe.isEmpty())
            return;
        // Done before the state is tested, so a value still open in a cell belongs to the record
        // before the date is cleared.
        FechaEditorGrade(grdDetalhe, true);
        if (!cdsDetalhe.isEditing())
            cdsDetalhe.edit();
        // An invalid QVariant stands for null, which is how a missing date is stored.
        cdsDetalhe.setValue(Campo, QVariant());
        cdsDetalhe.post();
    });
}

// Unlike the category command of the courses, this one neither saves nor reloads the rows: only
// the lookup list is read again, so an edit in progress stays as it is.
void TfraLocaisTrabalhoColaborador::actNovoLocalExecute()
{
    executa([this] {
        if (!TestaConexaoBanco())
            return;
        QPointer<TfrmLocalTrabalho> locais;
        {
            platform::ui::CursorGuard ampulheta;
            // Behind the register's own access gate, as from the ribbon.
            locais = CriaFormulario<TfrmLocalTrabalho>(this);
        }
        // No form was opened, so there is nothing new to read.
        if (!locais)
            return;
        locais->exec();
        delete locais.data();
        AbreListas();
        // The person's rows have not changed, but the titles painted for their keys may have, so
        // the grid is asked to repaint.
        grdDetalhe->viewport()->update();
        AtualizaAcoes();
    });
}
