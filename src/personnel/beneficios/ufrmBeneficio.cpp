/*
 * Edits benefit types (cdsBT) and the benefits under them (cdsB) on two tabs; admin mode edits
 * only the template types. Moving to another type first saves the open benefit, then refilters
 * cdsB by the new type. A post runs the set's beforePost checks, and afterPost then sends the row,
 * reloads and finds it again. The calculated columns and the checks read the kinds and counts that
 * abreBeneficios keeps in memory, so it runs whenever those may have changed.
 * PrecisoDarApplyUpdateBeneficio marks benefit changes still to send, vInserindo a type being
 * inserted, and NovoPlanoSaude suspends the benefit checks during transforma.
 */
#include "personnel/beneficios/ufrmBeneficio.h"

#include "ui_ufrmBeneficio.h"

#include "core/Utils.h"
#include "core/acesso/uAcesso.h"
#include "core/uRegistro.h"
#include "core/base/uBotoesAcoes.h"
#include "core/base/uPerguntaFechar.h"
#include "core/uConexao.h"
#include "core/udm.h"
#include "personnel/beneficios/udmBeneficio.h"
#include "personnel/beneficios/ufrmBeneficioExportar.h"
#include "personnel/beneficios/ufrmBeneficioVariavel.h"
#include "personnel/beneficios/ufrmPlanoSaude.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Mensagem;
using platform::ui::recusa;

TfrmBeneficio* frmBeneficio = nullptr;

namespace {

// These two words are the stored values of TipoValor as well as the text shown: cdsBBeforePost
// accepts no other for an ordinary benefit. Both fit the six characters the field is declared
// with.
const QString kMensal = QStringLiteral("Mensal");
const QString kDiarioBeneficio = QStringLiteral("Diário");
// The colour of money columns that do not apply (plans and variable benefits).
const QColor kColunaDesativada(9, 60, 179);

// The value kind of a benefit picked from its two words, in the grid's own look.
class TipoValorDelegate : public platform::ui::GridDelegate {
public:
    using GridDelegate::GridDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* lista = new QComboBox(parent);
        lista->addItems({kMensal, kDiarioBeneficio});
        return lista;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The list is not editable, so a text that is not one of its items leaves the selection
        // where it was, on the first item. A row with an empty TipoValor therefore opens showing
        // "Mensal", and confirming the editor writes that word.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }
};

// "12,50 % " as the survey panel shows a share; "0 %" for none.
QString percentual(int parte, int total)
{
    // A total of zero must leave here, because the total is the divisor below. For 5 answers out
    // of 40, the value 5 is scaled by 100/40 to 12.5 and shown with two decimals.
    if (parte == 0 || total <= 0)
        return QStringLiteral("0 %");
    const platform::Money v = platform::Money::fromWhole(parte).scaled(100, total);
    return v.format(2, false) + QStringLiteral(" % ");
}

} // namespace

// Pairs the name shown on the survey panel with the text the answers are stored under, which
// carries HTML entities; the second text must match the keys of porNome exactly, or the line
// counts as 0. The number of pairs also decides how many numbered labels montaTela looks for, so a
// new pair needs its two labels on the form. The list order settles the place of lines with equal
// counts.
const QList<QPair<QString, QString>>& TfrmBeneficio::TiposPesquisa()
{
    static const QList<QPair<QString, QString>> tipos = {
        {QStringLiteral("Café da Manhã"), QStringLiteral("Caf&eacute; da Manh&atilde;")},
        {QStringLiteral("Lanche"), QStringLiteral("Lanche")},
        {QStringLiteral("Almoço"), QStringLiteral("Almo&ccedil;o")},
        {QStringLiteral("Restaurante"), QStringLiteral("Restaurante")},
        {QStringLiteral("Ticket"), QStringLiteral("Ticket Refei&ccedil;&atilde;o")},
        {QStringLiteral("Outras formas de Almoço"), QStringLiteral("Outras formas de Almo&ccedil;o")},
        {QStringLiteral("Cesta Básica"), QStringLiteral("Cesta B&aacute;sica")},
        {QStringLiteral("Plano Médico"), QStringLiteral("Plano M&eacute;dico")},
        {QStringLiteral("Plano Odontológico"), QStringLiteral("Plano Odontol&oacute;gico")},
        {QStringLiteral("Seguro de Vida"), QStringLiteral("Seguro de Vida")},
        {QStringLiteral("Planos de Cargos e Salários"), QStringLiteral("Planos de Cargos e Sal&aacute;rios")},
        {QStringLiteral("Vale Transporte"), QStringLiteral("Vale Transporte")},
    };
    return tipos;
}

TfrmBeneficio::TfrmBeneficio(QWidget* owner, bool Admin)
    : TDialogoFormulario(owner)
    , vAdmin(Admin)
    , cdsBT(this)
    , cdsB(this)
    , ui(std::make_unique<Ui::TfrmBeneficio>())
{
    cdsBT.setObjectName(QStringLiteral("cdsBT"));
    cdsB.setObjectName(QStringLiteral("cdsB"));
    // Without a data module the sets are still configured but get no database.
    if (dm) {
        cdsBT.setDatabase(dm->sqlConnMSSQL());
        cdsB.setDatabase(dm->sqlConnMSSQL());
    }
    cdsBT.setCommandText(beneficio::SqlTiposBeneficio(vAdmin));
    cdsBT.setUpdateTable(QStringLiteral("BeneficioTipo"), QStringLiteral("BeneficioTipoID"));
    cdsBT.addField(QStringLiteral("BeneficioTipoID"), FieldType::Integer);
    cdsBT.addField(QStringLiteral("EmpresaID"), FieldType::Integer);
    cdsBT.addField(QStringLiteral("Titulo"), FieldType::String, 150).label = QStringLiteral("Título");
    cdsBT.addField(QStringLiteral("Obs"), FieldType::Memo).visible = false;
    // The count comes from m_qtdPorTipo, not from a query per row. A saved type that is absent
    // from the map shows 0; a new type, which has no key yet, shows an empty cell.
    cdsBT.addCalculatedField(QStringLiteral("calcQtdBeneficio"), FieldType::Integer, [this](const Record& r) -> QVariant {
        const QVariant id = r.value(QStringLiteral("BeneficioTipoID"));
        return id.isNull() ? QVariant() : QVariant(m_qtdPorTipo.value(id.toInt()));
    }).label = QStringLiteral("Qtd. Benefícios");

    cdsB.setCommandText(beneficio::SqlBeneficiosEmpresa());
    cdsB.setUpdateTable(QStringLiteral("Beneficio"), QStringLiteral("BeneficioID"));
    // Builds the function of either check column: true for the health-plan mark, false for the
    // variable one. A row without a key is neither, since the kind is looked up by BeneficioID.
    const auto marca = [this](bool plano) {
        return [this, plano](const Record& r) -> QVariant {
            const QVariant id = r.value(QStringLiteral("BeneficioID"));
            if (id.isNull())
                return false;
            return plano ? EhPlanoSaude(id.toInt()) : EhVariavel(id.toInt());
        };
    };
    cdsB.addCalculatedField(QStringLiteral("calcBeneficioVariavel"), FieldType::Boolean, marca(false)).label =
        QStringLiteral("Benefício Varíavel");
    cdsB.addCalculatedField(QStringLiteral("calcPlanoSaude"), FieldType::Boolean, marca(true)).label =
        QStringLiteral("Plano de Saúde");
    cdsB.addField(QStringLiteral("AgregarSalario"), FieldType::Boolean).label = QStringLiteral("Agregar ao Salário?");
    cdsB.addField(QStringLiteral("Nome"), FieldType::String, 150);
    cdsB.addField(QStringLiteral("CustoEmpresa"), FieldType::Currency).label = QStringLiteral("Custo p/ Empresa");
    cdsB.addField(QStringLiteral("Desconto"), FieldType::Float).label = QStringLiteral("Desconto (%)");
    cdsB.addField(QStringLiteral("ValorDesconto"), FieldType::Currency).label = QStringLiteral("Valor do Desconto (R$)");
    cdsB.addField(QStringLiteral("TipoValor"), FieldType::String, 6).label = QStringLiteral("Tipo do Valor");
    cdsB.addField(QStringLiteral("BeneficioID"), FieldType::Integer).visible = false;
    cdsB.addField(QStringLiteral("BeneficioTipoID"), FieldType::Integer).visible = false;
    cdsB.addField(QStringLiteral("Obs"), FieldType::Memo).visible = false;
    cdsB.addField(QStringLiteral("VidasInicio"), FieldType::Integer).visible = false;
    cdsB.addField(QStringLiteral("VidasFim"), FieldType::Integer).visible = false;

    // The widgets are built before the events are connected, because the handlers write to labels,
    // grids and actions that exist only after montaTela. Both sets are still closed at this point;
    // FormShow opens them.
    montaTela();

    cdsBT.onNewRecord = [this](DataSet&) { cdsBTNewRecord(); };
    cdsBT.beforePost = [this](DataSet&) { cdsBTBeforePost(); };
    cdsBT.afterPost = [this](DataSet&) { cdsBTAfterPost(); };
    cdsBT.beforeScroll = [this](DataSet&) { cdsBTBeforeScroll(); };
    // The filter holds the type it was made for, so each move to another type has to build it
    // again before the labels read the current benefit.
    cdsBT.afterScroll = [this](DataSet&) {
        filtraBeneficios();
        atualizaRotulos();
    };
    // A cancelled insertion must drop the flag, or the next post of an existing type would be
    // taken for a new one and look up the last key generated instead of its own.
    cdsBT.afterCancel = [this](DataSet&) { vInserindo = false; };
    cdsB.onNewRecord = [this](DataSet&) { cdsBNewRecord(); };
    cdsB.beforePost = [this](DataSet&) { cdsBBeforePost(); };
    cdsB.afterPost = [this](DataSet&) { cdsBAfterPost(); };
    cdsB.afterScroll = [this](DataSet&) {
        atualizaRotulos();
        atualizaAgregar();
    };
}

// The widgets go first, while the sets they show are still alive. The two sets are children of the
// form but also its members, so they are left out here: the members' own destruction frees them,
// and deleting them as children would free them twice.
TfrmBeneficio::~TfrmBeneficio()
{
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsBT, &cdsB});
}

void TfrmBeneficio::montaTela()
{
    ui->setupUi(this);
    pgcBeneficio = ui->pgcBeneficio;
    tabTipo = ui->tabTipo;
    tabBeneficio = ui->tabBeneficio;
    dbgTipo = ui->dbgTipo;
    dbgBeneficio = ui->dbgBeneficio;
    lblObsTipo = ui->lblObsTipo;
    lblObsBeneficio = ui->lblObsBeneficio;
    lblTituloTipo = ui->lblTituloTipo;
    dbmObsTipo = ui->dbmObsTipo;
    dbmObsBeneficio = ui->dbmObsBeneficio;
    pnResultado = ui->pnResultado;
    lblInteresse = ui->lblInteresse;
    actNovoTipo = ui->actNovoTipo;
    actSalvarTipo = ui->actSalvarTipo;
    actExcluirTipo = ui->actExcluirTipo;
    actCancelarTipo = ui->actCancelarTipo;
    actExportar = ui->actExportar;
    actResultadoPesquisa = ui->actResultadoPesquisa;
    actFechar = ui->actFechar;
    actNovoBeneficio = ui->actNovoBeneficio;
    actSalvarBeneficio = ui->actSalvarBeneficio;
    actExcluirBeneficio = ui->actExcluirBeneficio;
    actCancelarBeneficio = ui->actCancelarBeneficio;
    actAgregarDesagregar = ui->actAgregarDesagregar;
    actBeneficioVariavel = ui->actBeneficioVariavel;
    actConfigurarPlanoSaude = ui->actConfigurarPlanoSaude;
    // The labels are found by their number, starting at 1, so position i of both lists belongs to
    // label i + 1. The two lists stay the same length, which actResultadoPesquisaExecute relies
    // on.
    for (int i = 1; i <= int(TiposPesquisa().size()); ++i) {
        lblPesquisaNome << findChild<QLabel*>(QStringLiteral("lblPesquisaNome%1").arg(i));
        lblPesquisaValor << findChild<QLabel*>(QStringLiteral("lblPesquisaValor%1").arg(i));
    }
    // Each tool button shows (and hides with) the action of its name.
    LigaBotoesAsAcoes(this, Qt::ToolButtonTextOnly);
    pnResultado->hide();

    dbgTipo->setDataSet(&cdsBT);
    dbgTipo->dataSetModel()->setColumns({QStringLiteral("Titulo"), QStringLiteral("calcQtdBeneficio")});
    dbgBeneficio->setDataSet(&cdsB);
    dbgBeneficio->setTitleSort(false);
    dbgBeneficio->dataSetModel()->setColumns({QStringLiteral("calcBeneficioVariavel"), QStringLiteral("calcPlanoSaude"),
                                              QStringLiteral("AgregarSalario"), QStringLiteral("Nome"),
                                              QStringLiteral("CustoEmpresa"), QStringLiteral("Desconto"),
                                              QStringLiteral("ValorDesconto"), QStringLiteral("TipoValor")});
    // The column is asked for by field name, so the delegate follows TipoValor if the columns are
    // reordered; it must come after setColumns. The grid is the delegate's parent and frees it.
    dbgBeneficio->setItemDelegateForColumn(dbgBeneficio->dataSetModel()->columnOfField(QStringLiteral("TipoValor")),
                                           new TipoValorDelegate(dbgBeneficio));
    // Marks the three amounts that cdsBBeforePost clears for a health plan or variable benefit.
    // The rule runs per cell, so it relies on the kinds held in memory. A new row has key 0 and is
    // tested with that.
    dbgBeneficio->dataSetModel()->addColorRule([this](const Record& r, const QString& campo) {
        platform::ui::CellStyle estilo;
        const int id = r.value(QStringLiteral("BeneficioID")).toInt();
        if ((EhPlanoSaude(id) || EhVariavel(id))
            && (campo.compare(QLatin1String("CustoEmpresa"), Qt::CaseInsensitive) == 0
                || campo.compare(QLatin1String("Desconto"), Qt::CaseInsensitive) == 0
                || campo.compare(QLatin1String("ValorDesconto"), Qt::CaseInsensitive) == 0))
            estilo.background = kColunaDesativada;
        return estilo;
    });

    m_bindTipo = new platform::ui::FieldBinder(cdsBT, this);
    m_bindTipo->bindMemo(dbmObsTipo, QStringLiteral("Obs"));
    m_bindBeneficio = new platform::ui::FieldBinder(cdsB, this);
    m_bindBeneficio->bindMemo(dbmObsBeneficio, QStringLiteral("Obs"));

    // Database errors and refusals are thrown as exceptions, which must not leave a Qt slot; the
    // actions that can throw run inside executa, except the export, which catches its own.
    connect(actNovoTipo, &QAction::triggered, this, [this] { executa([this] { cdsBT.append(); }); });
    connect(actSalvarTipo, &QAction::triggered, this, [this] { executa([this] { cdsBT.post(); }); });
    connect(actExcluirTipo, &QAction::triggered, this, [this] { executa([this] { actExcluirTipoExecute(); }); });
    connect(actCancelarTipo, &QAction::triggered, this, [this] { executa([this] { cdsBT.cancel(); }); });
    connect(actExportar, &QAction::triggered, this, [this] { actExportarExecute(); });
    connect(actResultadoPesquisa, &QAction::triggered, this, [this] { executa([this] { actResultadoPesquisaExecute(); }); });
    connect(actFechar, &QAction::triggered, this, [this] { close(); });
    connect(actNovoBeneficio, &QAction::triggered, this, [this] { executa([this] { cdsB.append(); }); });
    connect(actSalvarBeneficio, &QAction::triggered, this, [this] { executa([this] { cdsB.post(); }); });
    connect(actExcluirBeneficio, &QAction::triggered, this, [this] { executa([this] { actExcluirBeneficioExecute(); }); });
    connect(actCancelarBeneficio, &QAction::triggered, this, [this] { executa([this] { cdsB.cancel(); }); });
    connect(actAgregarDesagregar, &QAction::triggered, this, [this] { executa([this] { actAgregarDesagregarExecute(); }); });
    connect(actBeneficioVariavel, &QAction::triggered, this, [this] { executa([this] { actBeneficioVariavelExecute(); }); });
    connect(actConfigurarPlanoSaude, &QAction::triggered, this, [this] { executa([this] { actConfigurarPlanoSaudeExecute(); }); });
    // Opening the benefits by double click runs the same two steps as a click on the tab:
    // permission first, then the change itself. The 1 is the position of the benefits tab, which
    // pgcBeneficioChanging turns back into a widget. Admin mode has no benefits tab to go to.
    connect(dbgTipo, &QAbstractItemView::doubleClicked, this, [this] {
        if (!vAdmin && !cdsBT.isEmpty() && pgcBeneficioChanging(1)) {
            pgcBeneficio->setCurrentWidget(tabBeneficio);
            pgcBeneficioChange();
        }
    });
    platform::ui::onUserTabChange(
        pgcBeneficio, [this](int, int para) { return pgcBeneficioChanging(para); }, [this](int) { pgcBeneficioChange(); });
}

// Runs an action and turns its failure into a message. Abort ends the action silently, as it only
// means the action must stop; other exceptions show their text. The action is not undone: what it
// changed before the failure stays as it was.
void TfrmBeneficio::executa(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Answers 0 when the set is closed or empty, and also for a new type whose key is still null.
// Callers treat 0 as no saved type.
int TfrmBeneficio::tipoAtual() const
{
    return cdsBT.isOpen() && !cdsBT.isEmpty() ? cdsBT.value(QStringLiteral("BeneficioTipoID")).toInt() : 0;
}

int TfrmBeneficio::beneficioAtual() const
{
    return cdsB.isOpen() && !cdsB.isEmpty() ? cdsB.value(QStringLiteral("BeneficioID")).toInt() : 0;
}

// --- show and close -------------------------------------------------------------------

void TfrmBeneficio::FormShow()
{
    m_mostrado = true;
    CursorGuard ampulheta;
    PrecisoDarApplyUpdateBeneficio = false;
    try {
        if (!vAdmin) {
            // The benefits come before the types because they bring the counts: the types'
            // calculated column reads m_qtdPorTipo as its rows are shown.
            abreBeneficios();
            AbreDataSetEmpresa(cdsBT);
            actExportar->setVisible(false);
            AplicaAcessoFormulario(this);
        } else {
            // Column 1 is the benefit count, which is not loaded in this mode: the templates
            // belong to no company and abreBeneficios is not called.
            dbgTipo->setColumnHidden(1, true);
            cdsBT.close();
            cdsBT.open();
            pgcBeneficio->setTabVisible(pgcBeneficio->indexOf(tabBeneficio), false);
        }
        pgcBeneficio->setCurrentWidget(tabTipo);
        dbgTipo->adjustColumnWidths();
        filtraBeneficios();
        atualizaRotulos();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// The company's benefits, the kinds they have become and the count per type.
void TfrmBeneficio::abreBeneficios()
{
    // Rebuilds the kinds and counts from the database, then brings cdsB up to date. It is called
    // after each successful sending of benefits and after a benefit is transformed, because either
    // may change what the marks, colours and checks should answer.
    if (!dm)
        return;
    beneficio::ResumoBeneficios resumo = beneficio::CarregaResumo(dm->sqlConnMSSQL(), dm->EmpresaID);
    m_planos = std::move(resumo.planos);
    m_variaveis = std::move(resumo.variaveis);
    m_qtdPorTipo = std::move(resumo.qtdPorTipo);
    // An open set with changes not yet sent is left alone, since re-reading it would lose them;
    // the kinds and counts are renewed all the same. After a refresh the current benefit is found
    // again by its key.
    if (cdsB.isOpen() && !cdsB.hasPendingChanges()) {
        const int atual = beneficioAtual();
        cdsB.refresh();
        if (atual)
            cdsB.locate(QStringLiteral("BeneficioID"), atual);
    } else if (!cdsB.isOpen()) {
        AbreDataSetEmpresa(cdsB);
    }
    filtraBeneficios();
}

void TfrmBeneficio::filtraBeneficios()
{
    // Changing the filter under a row being edited would disturb the edit, so nothing happens
    // until it is posted or cancelled. With no current type the filter looks for 0, which also
    // matches a null BeneficioTipoID.
    if (!cdsB.isOpen() || cdsB.isEditing())
        return;
    const int tipo = tipoAtual();
    cdsB.setFilter([tipo](const Record& r) { return r.value(QStringLiteral("BeneficioTipoID")).toInt() == tipo; });
    dbgBeneficio->adjustColumnWidths();
    atualizaAgregar();
}

void TfrmBeneficio::atualizaRotulos()
{
    const QString titulo = cdsBT.isOpen() && !cdsBT.isEmpty() ? cdsBT.value(QStringLiteral("Titulo")).toString() : QString();
    lblObsTipo->setText(QStringLiteral("  Observação do tipo ") + titulo + QStringLiteral(":"));
    lblTituloTipo->setText(titulo);
    const QString nome = cdsB.isOpen() && !cdsB.isEmpty() ? cdsB.value(QStringLiteral("Nome")).toString() : QString();
    lblObsBeneficio->setText(QStringLiteral("  Observação do benefício ") + nome + QStringLiteral(":"));
}

void TfrmBeneficio::atualizaAgregar()
{
    // The button names what a click will do, not the present state: a benefit already added to the
    // salary offers "Desagregar". Without a current benefit it offers "Agregar".
    const bool agregado = cdsB.isOpen() && !cdsB.isEmpty() && cdsB.value(QStringLiteral("AgregarSalario")).toBool();
    actAgregarDesagregar->setToolTip(agregado ? QStringLiteral("Desagregar ao salário") : QStringLiteral("Agregar ao salário"));
    actAgregarDesagregar->setText(agregado ? QStringLiteral("Desagregar") : QStringLiteral("Agregar"));
}

void TfrmBeneficio::enviaBeneficios()
{
    if (!cdsB.isOpen())
        return;
    // Posting here fires cdsBAfterPost, which calls this method again; the inner call sends the
    // row and clears the flag. The outer call then normally finds nothing left to send and returns
    // at the next test.
    GravaSeEditando(cdsB);
    if (!PrecisoDarApplyUpdateBeneficio && !cdsB.hasPendingChanges())
        return;
    // A refusal is thrown with the first row's message before the flag is cleared, so the changes
    // still count as unsent and a later call tries again. Only a full success reloads the
    // benefits.
    const auto resultado = cdsB.applyUpdates(-1);
    if (!resultado.ok())
        throw platform::Error(resultado.refused.first().message);
    PrecisoDarApplyUpdateBeneficio = false;
    abreBeneficios();
}

// Answers whether the window may close. The types are saved before the benefits, as a benefit
// refers to its type by key. A lost connection, a refusal or an error keeps the window open, so
// unsent work is not dropped.
bool TfrmBeneficio::FormCloseQuery()
{
    if (!TestaConexaoAtiva())
        return false;
    try {
        GravaSeEditando(cdsBT);
        if (cdsBT.isOpen() && cdsBT.hasPendingChanges()) {
            const auto r = cdsBT.applyUpdates(-1);
            if (!r.ok())
                throw platform::Error(r.refused.first().message);
        }
        enviaBeneficios();
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    return true;
}

// --- types ------------------------------------------------------------------------------

void TfrmBeneficio::cdsBTNewRecord()
{
    // A type created in admin mode keeps a null EmpresaID, which is what makes it a template. In
    // company mode it receives the session company.
    if (!vAdmin && dm)
        cdsBT.setValue(QStringLiteral("EmpresaID"), dm->EmpresaID);
    pgcBeneficio->setCurrentWidget(tabTipo);
    dbgTipo->setFocus();
    vInserindo = true;
}

void TfrmBeneficio::cdsBTBeforePost()
{
    if (cdsBT.value(QStringLiteral("Titulo")).toString().trimmed().isEmpty()) {
        pgcBeneficio->setCurrentWidget(tabTipo);
        recusa(this, dbgTipo, QStringLiteral("Necessário informar titulo."));
    }
}

// Sends the posted type and returns to its row. The grid is disabled meanwhile so the user cannot
// move to another row, and the scope guard enables it again and clears vInserindo even when the
// sending throws.
void TfrmBeneficio::cdsBTAfterPost()
{
    dbgTipo->setEnabled(false);
    const auto fim = qScopeGuard([this] {
        vInserindo = false;
        dbgTipo->setEnabled(true);
    });
    const auto r = cdsBT.applyUpdates(-1);
    if (!r.ok())
        throw platform::Error(r.refused.first().message);
    // An inserted row does not know the key the database gave it, so the last key of BeneficioTipo
    // is asked for; an edited row uses its own. This has to happen before the refresh, which may
    // change the current row.
    const int id = vInserindo && dm ? int(dm->RetornaUltimoID(QStringLiteral("BeneficioTipo")))
                                    : cdsBT.value(QStringLiteral("BeneficioTipoID")).toInt();
    cdsBT.refresh();
    if (id > 0)
        cdsBT.locate(QStringLiteral("BeneficioTipoID"), id);
    if (!vAdmin && vInserindo)
        abreBeneficios();
    atualizaRotulos();
}

// An open benefit belongs to the type being left, so it is saved before the move. Left in editing,
// it would make filtraBeneficios skip the new filter and the grid would go on showing the previous
// type's benefits. A benefit refused by its checks throws out of here, and a lost connection
// throws Abort before anything is sent.
void TfrmBeneficio::cdsBTBeforeScroll()
{
    if (vAdmin || !cdsB.isOpen())
        return;
    GravaSeEditando(cdsB);
    if (!TestaConexaoAtiva())
        throw platform::Abort{};
    if (PrecisoDarApplyUpdateBeneficio)
        enviaBeneficios();
}

void TfrmBeneficio::actExcluirTipoExecute()
{
    if (cdsBT.isEmpty())
        return;
    // The benefits reach their company only through their type: a type that still has
    // some would lose them (the database keeps the link and refuses it).
    const int tipo = tipoAtual();
    // The count is the one in memory, kept current by abreBeneficios and by
    // actExcluirBeneficioExecute. Type key 0 is a row not yet saved, which cannot have benefits.
    if (tipo > 0 && m_qtdPorTipo.value(tipo) > 0)
        recusa(this, dbgTipo,
               QStringLiteral("Impossível excluir o tipo de benefício, pois ele possui benefícios cadastrados."));
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o tipo de benefício selecionado?"), this))
        return;
    cdsBT.remove();
    vInserindo = false;
    pgcBeneficio->setCurrentWidget(tabTipo);
}

// Answers whether the tab may change; only entering the benefits is conditional. It needs a
// current type, and that type must be saved first, because new benefits take its key from
// tipoAtual.
bool TfrmBeneficio::pgcBeneficioChanging(int para)
{
    if (pgcBeneficio->widget(para) != tabBeneficio)
        return true;
    if (!cdsBT.isOpen() || cdsBT.isEmpty())
        return false;
    try {
        GravaSeEditando(cdsBT);
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    return true;
}

void TfrmBeneficio::pgcBeneficioChange()
{
    CursorGuard ampulheta;
    executa([this] {
        if (pgcBeneficio->currentWidget() == tabBeneficio) {
            filtraBeneficios();
        } else {
            // Back on the types, the rows are read again, and the type that was current is found
            // by the key noted before the refresh.
            const int id = tipoAtual();
            cdsBT.refresh();
            if (id)
                cdsBT.locate(QStringLiteral("BeneficioTipoID"), id);
        }
        atualizaRotulos();
    });
}

// --- benefits ---------------------------------------------------------------------------

void TfrmBeneficio::cdsBNewRecord()
{
    // The new benefit joins the type current at this moment. AgregarSalario and TipoValor get
    // values at once, so a row that the user only names already carries a valid value kind.
    cdsB.setValue(QStringLiteral("BeneficioTipoID"), tipoAtual());
    cdsB.setValue(QStringLiteral("AgregarSalario"), false);
    cdsB.setValue(QStringLiteral("TipoValor"), kMensal);
    dbgBeneficio->setFocus();
    PrecisoDarApplyUpdateBeneficio = true;
}

void TfrmBeneficio::cdsBBeforePost()
{
    // transforma saves a row before it has its final kind, when the amounts may still be empty;
    // the checks run later, when it posts the row again.
    if (NovoPlanoSaude)
        return;
    const auto falha = [this](const QString& texto) {
        pgcBeneficio->setCurrentWidget(tabBeneficio);
        recusa(this, dbgBeneficio, texto);
    };
    const int id = cdsB.value(QStringLiteral("BeneficioID")).toInt();
    // A new row has no key and so is checked as an ordinary benefit. It can become a health plan
    // or variable benefit only after it is saved.
    const bool especial = id > 0 && (EhPlanoSaude(id) || EhVariavel(id));
    const QString nome = cdsB.value(QStringLiteral("Nome")).toString().trimmed();
    if (especial) {
        if (nome.isEmpty())
            falha(QStringLiteral("Necessário informar um nome."));
        // These benefits take their amounts from price or month rows, so amounts of their own are
        // removed instead of refused. A benefit that had a CustoEmpresa of 50 when it became a
        // health plan leaves here with all three amounts null and TipoValor "Mensal".
        cdsB.clearValue(QStringLiteral("Desconto"));
        cdsB.clearValue(QStringLiteral("ValorDesconto"));
        cdsB.clearValue(QStringLiteral("CustoEmpresa"));
        cdsB.setValue(QStringLiteral("TipoValor"), kMensal);
        return;
    }
    const QString tipoValor = cdsB.value(QStringLiteral("TipoValor")).toString();
    if (tipoValor != kMensal && tipoValor != kDiarioBeneficio)
        falha(QStringLiteral("Necessário selecionar um valor válido para tipo de valor."));
    if (nome.isEmpty())
        falha(QStringLiteral("Necessário informar um nome."));
    const QVariant custo = cdsB.value(QStringLiteral("CustoEmpresa"));
    if (custo.isNull())
        falha(QStringLiteral("Necessário informar um custo para empresa."));
    if (custo.toDouble() < 0)
        falha(QStringLiteral("Necessário informar um custo para a empresa maior que zero."));
    const QVariant desconto = cdsB.value(QStringLiteral("Desconto"));
    const QVariant valor = cdsB.value(QStringLiteral("ValorDesconto"));
    // Exactly one of the two deductions must be filled in, and filled in means not null. A
    // Desconto of 0 with an empty ValorDesconto passes; a Desconto of 0 with a ValorDesconto of 5
    // is refused as having both.
    if (desconto.isNull() && valor.isNull())
        falha(QStringLiteral("Necessário informar uma % de desconto ou um valor de desconto."));
    if (!desconto.isNull() && !valor.isNull())
        falha(QStringLiteral("Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores."));
    if (!desconto.isNull() && desconto.toDouble() < 0)
        falha(QStringLiteral("Necessário informar uma % de desconto maior que zero."));
    if (!valor.isNull() && valor.toDouble() < 0)
        falha(QStringLiteral("Necessário informar um valor de desconto maior que zero."));
}

void TfrmBeneficio::cdsBAfterPost()
{
    atualizaRotulos();
    // The key is read before the sending, because enviaBeneficios reloads the set and may leave
    // another row current. It is 0 for a new benefit, whose key is then asked of the database, so
    // that the set ends on the row just saved.
    const int id = cdsB.value(QStringLiteral("BeneficioID")).toInt();
    PrecisoDarApplyUpdateBeneficio = true;
    enviaBeneficios();
    const int novo = id > 0 ? id : (dm ? int(dm->RetornaUltimoID(QStringLiteral("Beneficio"))) : 0);
    if (novo > 0)
        cdsB.locate(QStringLiteral("BeneficioID"), novo);
    atualizaAgregar();
}

void TfrmBeneficio::actExcluirBeneficioExecute()
{
    if (!cdsB.isOpen() || cdsB.isEmpty())
        return;
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o benefício selecionado?"), this))
        return;
    cdsB.remove();
    // The deletion is not sent here; the flag makes the next enviaBeneficios send it, on a change
    // of type or on closing.
    PrecisoDarApplyUpdateBeneficio = true;
    // The count is lowered in memory so that actExcluirTipoExecute sees the deletion without a new
    // query. It stops at 0, which also covers a benefit not yet counted.
    m_qtdPorTipo[tipoAtual()] = std::max(0, m_qtdPorTipo.value(tipoAtual()) - 1);
}

void TfrmBeneficio::actAgregarDesagregarExecute()
{
    if (!cdsB.isOpen() || cdsB.isEmpty())
        return;
    // On a row at rest the change is posted at once and passes through the usual checks and
    // sending. On a row already being edited it only joins the edit, which the user still saves or
    // cancels.
    const bool editando = cdsB.isEditing();
    if (!editando)
        cdsB.edit();
    cdsB.setValue(QStringLiteral("AgregarSalario"), !cdsB.value(QStringLiteral("AgregarSalario")).toBool());
    if (!editando)
        cdsB.post();
    atualizaAgregar();
}

void TfrmBeneficio::actBeneficioVariavelExecute()
{
    transforma(false);
}

void TfrmBeneficio::actConfigurarPlanoSaudeExecute()
{
    transforma(true);
}

// Opens the screen that makes the current benefit a health plan (plano true) or a variable
// benefit, then brings the benefit in line with the result. The kind is not a field of the
// benefit: it follows from the rows that screen leaves, so it is known only after the reload.
void TfrmBeneficio::transforma(bool plano)
{
    const int atual = beneficioAtual();
    if (cdsB.isOpen() && !cdsB.isEmpty()) {
        // A benefit cannot hold both kinds, so one that is already the other is refused.
        if (plano ? EhVariavel(atual) : EhPlanoSaude(atual))
            recusa(this, nullptr,
                   plano ? QStringLiteral("Impossível transformar benefício em plano de saúde.")
                         : QStringLiteral("Impossível transformar benefício em varíavel."));
        // Only an ordinary benefit is checked for use, as its people were given amounts under the
        // old kind. One that already has the requested kind passes, so its prices or month values
        // can still be edited while people use it.
        if (atual > 0 && !EhPlanoSaude(atual) && !EhVariavel(atual) && dm) {
            const int usam = beneficio::ColaboradoresComBeneficio(dm->sqlConnMSSQL(), dm->EmpresaID, atual);
            if (usam > 0)
                recusa(this, nullptr,
                       plano ? QStringLiteral("Impossível transformar benefício em plano de saúde, pois já existem "
                                              "colaboradores utilizando este benefício.")
                             : QStringLiteral("Impossível transformar benefício varíavel, pois já existem colaboradores "
                                              "utilizando este benefício."));
        }
    }
    // From here posts skip the checks, so a benefit with only a name can be saved and get a key.
    // The guard restores the checks if anything below throws or returns early.
    NovoPlanoSaude = true;
    auto volta = qScopeGuard([this] { NovoPlanoSaude = false; });
    int id = atual;
    if (cdsB.isOpen() && cdsB.isEditing()) {
        cdsB.post(); // saved without the checks; learns its key
        id = beneficioAtual();
    }
    // The screens need a saved benefit, since their rows refer to its key; a key of 0 means there
    // is nothing to attach them to.
    if (!cdsB.isOpen() || cdsB.isEmpty() || id <= 0) {
        Mensagem::atencao(plano ? QStringLiteral("Selecine um benefício para configurar o Plano de Saúde.")
                                : QStringLiteral("Selecine um benefício para configurar um benfício varíavel."),
                          this);
        return;
    }
    cdsB.locate(QStringLiteral("BeneficioID"), id);
    if (plano) {
        TfrmPlanoSaude tela(this, id);
        tela.exec();
    } else {
        // Behind its access gate: refused, it is as if closed unchanged.
        const std::unique_ptr<TfrmBeneficioVariavel> tela(CriaFormulario<TfrmBeneficioVariavel>(this, id, false));
        if (tela)
            tela->exec();
    }
    // The checks must be back before the posts below, so the flag is cleared here and the guard,
    // having nothing left to do, is dismissed.
    NovoPlanoSaude = false;
    volta.dismiss();
    // The benefit is now what its rows make it: its own money fields are cleared by the checks.
    if (cdsB.isEditing())
        cdsB.post();
    if (cdsB.hasPendingChanges())
        enviaBeneficios();
    // Learns the kind from the rows just created or removed; without this the post below would
    // check the benefit under its old kind.
    abreBeneficios();
    if (cdsB.locate(QStringLiteral("BeneficioID"), id)) {
        // An edit without changes, made to run cdsBBeforePost under the new kind and then
        // cdsBAfterPost. A benefit that gained rows loses its own amounts; one whose screen was
        // closed without adding any goes through the ordinary checks and must have them.
        cdsB.edit();
        cdsB.post();
    }
}

// --- salary survey ----------------------------------------------------------------------

void TfrmBeneficio::actResultadoPesquisaExecute()
{
    // The same action shows and hides the panel; the survey is read again at each showing.
    if (pnResultado->isVisible()) {
        pnResultado->hide();
        return;
    }
    if (!dm)
        return;
    CursorGuard ampulheta;
    const beneficio::PesquisaBeneficios pesquisa = beneficio::ResultadoPesquisa(dm->sqlConnMSSQL(), dm->EmpresaID);
    const int total = pesquisa.total;
    // The interest and the lines below share one base, the companies that finished the survey, so
    // each is a share of that total and the lines need not add up to 100 %.
    lblInteresse->setText(percentual(pesquisa.interesse, total));
    const QHash<QString, int>& porNome = pesquisa.porNome;
    QList<QPair<QString, int>> linhas;
    for (const auto& [exibido, gravado] : TiposPesquisa())
        linhas.append({exibido, porNome.value(gravado)});
    // The highest counts come first. The stable sort keeps the order of TiposPesquisa among
    // equals: counts of 3, 7 and 3 give the second line, then the first, then the third.
    std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (int i = 0; i < linhas.size() && i < lblPesquisaNome.size(); ++i) {
        lblPesquisaNome[i]->setText(linhas[i].first);
        lblPesquisaValor[i]->setText(percentual(linhas[i].second, total));
    }
    pnResultado->show();
}

// --- export (admin mode) -----------------------------------------------------------------

void TfrmBeneficio::actExportarExecute()
{
    if (!TestaConexaoAtiva())
        return;
    CursorGuard ampulheta;
    try {
        // Pending type changes are sent first, because the export copies the template rows from
        // the database and would miss what exists only in this set. A refusal stops the export
        // before its screen is built.
        GravaSeEditando(cdsBT);
        if (cdsBT.hasPendingChanges()) {
            const auto r = cdsBT.applyUpdates(-1);
            if (!r.ok())
                throw platform::Error(r.refused.first().message);
        }
        TfrmBeneficioExportar tela(this);
        // The screen is shown only when prepara answers true.
        if (tela.prepara())
            tela.exec();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}
