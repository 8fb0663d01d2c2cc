/*
 * Maintains development packages together with their participants, indicators and meetings.
 * Package edits stay in cdsGestaoEncontro until SalvarPacote checks them, writes them through
 * GravaPacote and reloads the list, while participants and indicators are written at once and so
 * need a stored package first. The Insert flag marks a package that is not stored yet and changes
 * how saving, cancelling, deleting and closing behave. The user cannot switch pages during a
 * package edit. Refusals go through recusa, and the code after such a call counts on it not
 * returning. Meetings are edited in a dialog of their own, after which packages, meetings and bars
 * are reloaded in that order.
 */
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesAdmin.h"

#include "ui_ufrmDesenvolvimentoEquipesAdmin.h"

#include "core/Utils.h"
#include "core/base/uBotoesAcoes.h"
#include "core/base/uPerguntaFechar.h"
#include "profiles/relatorios/desenvolvimento/ufrmRelatorioGestaoEncontroSelEncontro.h"
#include "core/acesso/uAcesso.h"
#include "core/uCaixaMarcada.h"
#include "core/uConexao.h"
#include "core/udm.h"
#include "platform/ui/editors/EditorGrade.h"
#include "hosted/EncontrosDesenvolvimento.h"
#include "platform/Error.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/ShowErrors.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"
#include "profiles/desenvolvimento/uDesenvolvimentoEquipes.h"
#include "profiles/desenvolvimento/uProgressoDesenvolvimento.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Mensagem;
using platform::ui::recusa;

TfrmDesenvolvimentoEquipesAdmin* frmDesenvolvimentoEquipesAdmin = nullptr;

namespace {

// Serves as the key of the packages and as the parameter of the indicator and meeting queries, so
// the SQL has to use this same name.
const QString kIDDesenvolvimentoEquipesAdmin = QStringLiteral("GestaoEncontroID");

// Shows the names and stores the person's id in Qt::UserRole, where the two functions below read
// it back.
void preencheLista(QListWidget* lista, const QList<QPair<QString, qint64>>& pessoas)
{
    lista->clear();
    for (const auto& [nome, id] : pessoas) {
        // Constructing the item with the list as parent inserts it and gives the list ownership,
        // so clear() above frees the earlier items.
        auto* item = new QListWidgetItem(nome, lista);
        item->setData(Qt::UserRole, id);
    }
}

// The person of the selected item, or of the first one when none is selected; 0 when empty.
qint64 pessoaSelecionadaOuPrimeira(const QListWidget* lista)
{
    if (lista->count() == 0)
        return 0;
    // Falling back to the first item lets the user press the button repeatedly without selecting
    // anyone.
    const QListWidgetItem* item = lista->currentItem() ? lista->currentItem() : lista->item(0);
    return item->data(Qt::UserRole).toLongLong();
}

// Copies the ids out of the widget, so the result stays valid when the list is rebuilt. An empty
// list gives an empty result.
QList<qint64> todasPessoas(const QListWidget* lista)
{
    QList<qint64> ids;
    for (int i = 0; i < lista->count(); ++i)
        ids.append(lista->item(i)->data(Qt::UserRole).toLongLong());
    return ids;
}

} // namespace

// The callbacks set in declaraDados touch widgets that exist only after montaTela, so no dataset
// may be opened or appended to between the two calls.
TfrmDesenvolvimentoEquipesAdmin::TfrmDesenvolvimentoEquipesAdmin(QWidget* owner)
    : TDialogoFormulario(owner)
    , cdsGestaoEncontro(this)
    , cdsEmpresa(this)
    , cdsUsuario(this)
    , cdsIndicador(this)
    , cdsEncontros(this)
    , ui(std::make_unique<Ui::TfrmDesenvolvimentoEquipesAdmin>())
{
    declaraDados();
    montaTela();
}

// The datasets are members as well as children of the form, so they are left out of the child
// cleanup and destroyed once, with the members.
TfrmDesenvolvimentoEquipesAdmin::~TfrmDesenvolvimentoEquipesAdmin()
{
    hide();
    platform::ui::deleteChildrenExcept(this, {&cdsGestaoEncontro, &cdsEmpresa, &cdsUsuario, &cdsIndicador, &cdsEncontros});
}

// Declares the data without opening it. Packages and indicators name an update table because they
// are edited here; the two lookups and the meetings are not.
void TfrmDesenvolvimentoEquipesAdmin::declaraDados()
{
    const struct {
        DataSet* ds;
        const char* nome;
    } nomes[] = {{&cdsGestaoEncontro, "cdsGestaoEncontro"},
                 {&cdsEmpresa, "cdsEmpresa"},
                 {&cdsUsuario, "cdsUsuario"},
                 {&cdsIndicador, "cdsIndicador"},
                 {&cdsEncontros, "cdsEncontros"}};
    for (const auto& n : nomes) {
        n.ds->setObjectName(QString::fromLatin1(n.nome));
        if (dm)
            n.ds->setDatabase(dm->sqlConnMSSQL());
    }

    // Both occurrences of the user take the session user.
    cdsGestaoEncontro.setCommandText(SqlPacotesAdministracao());
    cdsGestaoEncontro.setUpdateTable(QStringLiteral("GestaoEncontro"), kIDDesenvolvimentoEquipesAdmin);
    cdsGestaoEncontro.addField(kIDDesenvolvimentoEquipesAdmin, FieldType::Integer).visible = false;
    cdsGestaoEncontro.addField(QStringLiteral("EmpresaID"), FieldType::Integer).visible = false;
    cdsGestaoEncontro.addField(QStringLiteral("EmpresaProdutoSaldoID"), FieldType::Integer).visible = false;
    cdsGestaoEncontro.addField(QStringLiteral("Titulo"), FieldType::String, 100).label = QStringLiteral("Título da Meta");
    cdsGestaoEncontro.addField(QStringLiteral("Objetivo"), FieldType::Memo).visible = false;
    cdsGestaoEncontro.addField(QStringLiteral("DataMeta"), FieldType::Date).visible = false;
    cdsGestaoEncontro.addField(QStringLiteral("EncontroFinalizado"), FieldType::Boolean).visible = false;
    cdsGestaoEncontro.addField(QStringLiteral("AnalistaNexicoID"), FieldType::Integer).visible = false;
    cdsGestaoEncontro.addField(QStringLiteral("UsuarioID"), FieldType::Integer).visible = false;
    // The steps come from the package's meetings and are shown in the list, so they are not open
    // to editing.
    cdsGestaoEncontro.addField(QStringLiteral("Passos"), FieldType::Integer).readOnly = true;
    cdsGestaoEncontro.sortBy(QStringLiteral("Titulo"));

    cdsEmpresa.setCommandText(SqlEmpresaDoPacote());
    cdsUsuario.setCommandText(SqlUsuariosAtivos());

    cdsUsuario.sortBy(QStringLiteral("Nome"));

    cdsIndicador.setCommandText(SqlIndicadoresPacote());
    cdsIndicador.setUpdateTable(QStringLiteral("GestaoEncontroIndicador"), QStringLiteral("GestaoEncontroIndicadorID"));
    cdsIndicador.addCalculatedField(QStringLiteral("calcConcluido"), FieldType::Blob, [](const Record& r) -> QVariant {
        // Static, so the pictures are made for the first row and reused for the others.
        static const QByteArray feito = platform::ui::renderIconPng({Glyph::Check, QColor(0x2e8b57)}, 16);
        static const QByteArray aberto = CaixaMarcada(false);
        // A null Feito converts to false, so such an indicator shows the open box.
        return r.value(QStringLiteral("Feito")).toBool() ? feito : aberto;
    }).label = QStringLiteral("Concluído");
    cdsIndicador.addField(QStringLiteral("Indicador"), FieldType::String, 500);
    cdsIndicador.addField(QStringLiteral("GestaoEncontroIndicadorID"), FieldType::Integer).visible = false;
    cdsIndicador.addField(kIDDesenvolvimentoEquipesAdmin, FieldType::Integer).visible = false;
    cdsIndicador.addField(QStringLiteral("Feito"), FieldType::Boolean).visible = false;

    cdsEncontros.setCommandText(SqlEncontrosPacote());
    cdsEncontros.addCalculatedField(QStringLiteral("calcEfetivado"), FieldType::Blob, [](const Record& r) -> QVariant {
        static const QByteArray efetivado = platform::ui::renderIconPng({Glyph::Check, QColor(0x2e8b57)}, 16);
        static const QByteArray pendente = platform::ui::renderIconPng({Glyph::Clock, QColor(0xc8961e)}, 16);
        return r.value(QStringLiteral("Efetivado")).toBool() ? efetivado : pendente;
    }).label = QStringLiteral("Efetivado?");
    cdsEncontros.addField(QStringLiteral("EncontroNum"), FieldType::Integer).label = QStringLiteral("Nº");
    cdsEncontros.addField(QStringLiteral("Data"), FieldType::Date);
    cdsEncontros.addField(QStringLiteral("HoraInicio"), FieldType::Time).label = QStringLiteral("Hora Início");
    cdsEncontros.addField(QStringLiteral("HoraFim"), FieldType::Time).label = QStringLiteral("Hora Fim");
    cdsEncontros.addField(QStringLiteral("Passos"), FieldType::Integer);
    // Wraps a value function so that it gives null until the meeting is marked Efetivado. A
    // meeting planned from 09:00 to 10:30 thus shows no duration before that. The function is
    // captured by copy because the fields keep calling it long after this method has returned.
    const auto soEfetivado = [](std::function<QVariant(const Record&)> valor) {
        return [valor](const Record& r) -> QVariant {
            return r.value(QStringLiteral("Efetivado")).toBool() ? valor(r) : QVariant();
        };
    };
    cdsEncontros.addCalculatedField(QStringLiteral("calcDuracao"), FieldType::String, soEfetivado([](const Record& r) -> QVariant {
        return DuracaoEncontro(r.value(QStringLiteral("HoraInicio")), r.value(QStringLiteral("HoraFim")));
    })).label = QStringLiteral("Duração");
    cdsEncontros.addCalculatedField(QStringLiteral("calcQtdProduto"), FieldType::Integer, soEfetivado([](const Record& r) -> QVariant {
        return r.value(QStringLiteral("QtdProduto"));
    })).label = QStringLiteral("Qtd. Produto");
    cdsEncontros.addField(QStringLiteral("Tema"), FieldType::String, 100);
    // Efetivado and Preparar are declared as integers and read with toBool, so any value other
    // than 0 counts as true.
    for (const char* oculto : {"GestaoEncontroEncontroID", "GestaoEncontroID", "QtdProduto", "Efetivado", "Preparar"})
        cdsEncontros.addField(QString::fromLatin1(oculto), FieldType::Integer).visible = false;
    cdsEncontros.addField(QStringLiteral("Detalhes"), FieldType::Memo).visible = false;
    // Meetings change through their own dialog and through hosted::ExcluiEncontro, never through
    // this dataset.
    cdsEncontros.setReadOnly(true);

    // Appending a package anywhere runs novoPacote, so the defaults and the clearing of the screen
    // need no separate call.
    cdsGestaoEncontro.onNewRecord = [this](DataSet&) { novoPacote(); };
    cdsIndicador.onNewRecord = [this](DataSet& ds) {
        ds.setValue(QStringLiteral("Feito"), false);
        // The indicator takes its package's id at the moment it is appended, which is why
        // actNovoIndicadorExecute saves the package first.
        ds.setValue(kIDDesenvolvimentoEquipesAdmin, pacoteAtual());
    };
    // Guards each post of an indicator, whether it comes from the save action or from the toggle.
    // The refusal leaves by an exception, so the post does not happen and the focus goes to the
    // grid.
    cdsIndicador.beforePost = [this](DataSet& ds) {
        if (ds.value(QStringLiteral("Indicador")).toString().trimmed().isEmpty())
            recusa(this, dbgIndicadores, QStringLiteral("É preciso informar o Indicador."));
    };
    // The button's icon depends on the current row, so it is refreshed as the row changes.
    cdsIndicador.afterScroll = [this](DataSet&) { ControlaBotaoConcluirCancelarIndicador(); };
}

// Creates the widgets first, then binds data, and connects the signals last, so that filling the
// screen starts no action.
void TfrmDesenvolvimentoEquipesAdmin::montaTela()
{
    ui->setupUi(this);
    pgcDesenvolvimento = ui->pgcDesenvolvimento;
    tabDesenvolvimentos = ui->tabDesenvolvimentos;
    tabDetalhes = ui->tabDetalhes;
    tabEncontros = ui->tabEncontros;
    rbAbertos = ui->rbAbertos;
    rbConcluidos = ui->rbConcluidos;
    rbTodos = ui->rbTodos;
    dbgPacotes = ui->dbgPacotes;
    cbxEmpresa = ui->cbxEmpresa;
    edtTitulo = ui->edtTitulo;
    edtDataMeta = ui->edtDataMeta;
    cbxUsuario = ui->cbxUsuario;
    chkMetasFinalizadas = ui->chkMetasFinalizadas;
    chkPacoteFinalizado = ui->chkPacoteFinalizado;
    mmoObjetivo = ui->mmoObjetivo;
    dbgIndicadores = ui->dbgIndicadores;
    lstColaboradoresEmpresa = ui->lstColaboradoresEmpresa;
    lstColaboradoresEncontro = ui->lstColaboradoresEncontro;
    lblNaoParticipantes = ui->lblNaoParticipantes;
    lblParticipantes = ui->lblParticipantes;
    btnAdicionarColaborador = ui->btnAdicionarColaborador;
    btnAdicionarTodos = ui->btnAdicionarTodos;
    btnRemoverIntegrante = ui->btnRemoverIntegrante;
    btnRemoverTodos = ui->btnRemoverTodos;
    fraPassos = ui->fraPassos;
    fraLinhaTempo = ui->fraLinhaTempo;
    fraGrafico = ui->fraGrafico;
    edtTituloMeta = ui->edtTituloMeta;
    dbgEncontros = ui->dbgEncontros;
    mmoDetalhesEncontro = ui->mmoDetalhesEncontro;
    actNovo = ui->actNovo;
    actSalvar = ui->actSalvar;
    actCancelar = ui->actCancelar;
    actExcluir = ui->actExcluir;
    actRelatorio = ui->actRelatorio;
    actFechar = ui->actFechar;
    actNovoIndicador = ui->actNovoIndicador;
    actEditarIndicador = ui->actEditarIndicador;
    actSalvarIndicador = ui->actSalvarIndicador;
    actExcluirIndicador = ui->actExcluirIndicador;
    actConcluirCancelarIndicador = ui->actConcluirCancelarIndicador;
    actInserirEncontro = ui->actInserirEncontro;
    actEditarEncontro = ui->actEditarEncontro;
    actExcluirEncontro = ui->actExcluirEncontro;

    using platform::ui::IconSpec;
    const struct {
        QAction* acao;
        IconSpec icone;
    } icones[] = {
        {actNovo, {Glyph::Plus, QColor(0x2e8b57)}},
        {actSalvar, {Glyph::Check, QColor(0x2f6db5)}},
        {actCancelar, {Glyph::Refresh, QColor(0xc0392b)}},
        {actExcluir, {Glyph::Warning, QColor(0xc0392b)}},
        {actRelatorio, {Glyph::Report, QColor(0x2f6db5)}},
        {actFechar, {Glyph::Flag, QColor(0x555555)}},
        {actNovoIndicador, {Glyph::Plus, QColor(0x2e8b57)}},
        {actEditarIndicador, {Glyph::Pencil, QColor(0x2f6db5)}},
        {actSalvarIndicador, {Glyph::Check, QColor(0x2f6db5)}},
        {actExcluirIndicador, {Glyph::Warning, QColor(0xc0392b)}},
        {actInserirEncontro, {Glyph::Plus, QColor(0x2e8b57)}},
        {actEditarEncontro, {Glyph::Pencil, QColor(0x2f6db5)}},
        {actExcluirEncontro, {Glyph::Warning, QColor(0xc0392b)}},
    };
    for (const auto& i : icones)
        i.acao->setIcon(platform::ui::makeIcon(i.icone));
    // This action is not in the table above because its icon alternates with the state of the
    // current indicator. Both icons are made once and kept.
    m_icConcluir = platform::ui::makeIcon({Glyph::Check, QColor(0x2e8b57)});
    m_icCancelar = platform::ui::makeIcon({Glyph::Refresh, QColor(0xc0392b)});
    actConcluirCancelarIndicador->setIcon(m_icConcluir);
    // Each tool button shows (and hides with) the action of its name.
    LigaBotoesAsAcoes(this, Qt::ToolButtonTextBesideIcon);
    actRelatorio->setEnabled(false);   // while the package has no meetings

    dbgPacotes->setDataSet(&cdsGestaoEncontro);
    dbgPacotes->dataSetModel()->setColumns({QStringLiteral("Titulo"), QStringLiteral("Passos")});
    dbgPacotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgIndicadores->setDataSet(&cdsIndicador);
    dbgIndicadores->dataSetModel()->setColumns({QStringLiteral("calcConcluido"), QStringLiteral("Indicador")});
    dbgIndicadores->dataSetModel()->setPictureColumn(QStringLiteral("calcConcluido"), 16);
    // A double click is left out of the edit triggers because it toggles the indicator's done
    // state further down; typing or the edit key opens the cell.
    dbgIndicadores->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    dbgEncontros->setDataSet(&cdsEncontros);
    dbgEncontros->dataSetModel()->setColumns({QStringLiteral("calcEfetivado"), QStringLiteral("EncontroNum"),
                                              QStringLiteral("Data"), QStringLiteral("HoraInicio"),
                                              QStringLiteral("HoraFim"), QStringLiteral("Passos"),
                                              QStringLiteral("calcDuracao"), QStringLiteral("calcQtdProduto"),
                                              QStringLiteral("Tema")});
    dbgEncontros->dataSetModel()->setPictureColumn(QStringLiteral("calcEfetivado"), 16);
    dbgEncontros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows must stay in the query's order: editing takes the row above as the previous
    // meeting, and deleting accepts the last row alone.
    dbgEncontros->setTitleSort(false);

    m_bind = new platform::ui::FieldBinder(cdsGestaoEncontro, this);
    // The combo box shows RazaoSocial and stores EmpresaID in the package; the user combo box
    // below works in the same way with Nome and UsuarioID.
    m_bind->bindLookupComboBox(cbxEmpresa, QStringLiteral("EmpresaID"), cdsEmpresa, QStringLiteral("EmpresaID"),
                               QStringLiteral("RazaoSocial"));
    m_bind->bindLineEdit(edtTitulo, QStringLiteral("Titulo"));
    m_bind->bindLineEdit(edtDataMeta, QStringLiteral("DataMeta"), platform::ui::Mascara::Data);
    m_bind->bindLookupComboBox(cbxUsuario, QStringLiteral("UsuarioID"), cdsUsuario, QStringLiteral("UsuarioID"),
                               QStringLiteral("Nome"));
    // Two check boxes share one field, so both reflect the same value and either one changes it.
    m_bind->bindCheckBox(chkMetasFinalizadas, QStringLiteral("EncontroFinalizado"), true, false);
    m_bind->bindCheckBox(chkPacoteFinalizado, QStringLiteral("EncontroFinalizado"), true, false);
    m_bind->bindMemo(mmoObjetivo, QStringLiteral("Objetivo"));
    // A second binder, because the memo follows the current meeting and not the current package.
    m_bindEncontro = new platform::ui::FieldBinder(cdsEncontros, this);
    m_bindEncontro->bindMemo(mmoDetalhesEncontro, QStringLiteral("Detalhes"));

    connect(actNovo, &QAction::triggered, this, [this] {
        executa([this] {
            // A pending package is saved before a new one starts. If that save is refused, the
            // user stays with the edit instead of losing it.
            if (!SalvarPacote())
                return;
            pgcDesenvolvimento->setCurrentWidget(tabDetalhes);
            // append fires onNewRecord, so novoPacote has already filled the defaults when this
            // returns.
            cdsGestaoEncontro.append();
        });
    });
    connect(actSalvar, &QAction::triggered, this, [this] { executa([this] { SalvarPacote(); }); });
    connect(actCancelar, &QAction::triggered, this, [this] { executa([this] { CancelarPacote(); }); });
    connect(actExcluir, &QAction::triggered, this, [this] { executa([this] { actExcluirExecute(); }); });
    connect(actFechar, &QAction::triggered, this, [this] { close(); });
    connect(actNovoIndicador, &QAction::triggered, this, [this] { executa([this] { actNovoIndicadorExecute(); }); });
    connect(actEditarIndicador, &QAction::triggered, this, [this] { executa([this] { actEditarIndicadorExecute(); }); });
    connect(actSalvarIndicador, &QAction::triggered, this, [this] { executa([this] { actSalvarIndicadorExecute(); }); });
    connect(actExcluirIndicador, &QAction::triggered, this, [this] { executa([this] { actExcluirIndicadorExecute(); }); });
    connect(actConcluirCancelarIndicador, &QAction::triggered, this,
            [this] { executa([this] { actConcluirCancelarIndicadorExecute(); }); });
    connect(actInserirEncontro, &QAction::triggered, this, [this] { executa([this] { actInserirEncontroExecute(); }); });
    connect(actEditarEncontro, &QAction::triggered, this, [this] { executa([this] { actEditarEncontroExecute(); }); });
    connect(actExcluirEncontro, &QAction::triggered, this, [this] { executa([this] { actExcluirEncontroExecute(); }); });
    connect(actRelatorio, &QAction::triggered, this, [this] { executa([this] { actRelatorioExecute(); }); });
    connect(btnAdicionarColaborador, &QPushButton::clicked, this, [this] { executa([this] { btnAdicionarColaboradorClick(); }); });
    connect(btnAdicionarTodos, &QPushButton::clicked, this, [this] { executa([this] { btnAdicionarTodosClick(); }); });
    connect(btnRemoverIntegrante, &QPushButton::clicked, this, [this] { executa([this] { btnRemoverIntegranteClick(); }); });
    connect(btnRemoverTodos, &QPushButton::clicked, this, [this] { executa([this] { btnRemoverTodosClick(); }); });
    for (QRadioButton* rb : {rbAbertos, rbConcluidos, rbTodos})
        connect(rb, &QRadioButton::clicked, this, [this] { executa([this] { FiltraPacotes(); }); });
    connect(dbgPacotes, &QAbstractItemView::doubleClicked, this, [this] {
        executa([this] {
            if (!temPacote())
                return;
            pgcDesenvolvimento->setCurrentWidget(tabDetalhes);
            // The page was switched by code, so its data is loaded by an explicit call.
            pgcDesenvolvimentoChange();
        });
    });
    connect(dbgIndicadores, &QAbstractItemView::doubleClicked, this,
            [this] { executa([this] { actConcluirCancelarIndicadorExecute(); }); });
    connect(dbgEncontros, &QAbstractItemView::doubleClicked, this, [this] { executa([this] { actEditarEncontroExecute(); }); });
    // activated comes from a choice made by the user, so moving between packages, which also
    // changes the combo box, does not run this.
    connect(cbxEmpresa, &QComboBox::activated, this, [this] {
        executa([this] {
            if (pgcDesenvolvimento->currentWidget() != tabDetalhes)
                return;
            CarregaListaColaboradores();
            // Puts back the value novoPacote started with, for a package not stored yet. An
            // existing package keeps its value here, and SalvarPacote checks the change of
            // company.
            if (Insert && cdsGestaoEncontro.isEditing())
                cdsGestaoEncontro.setValue(QStringLiteral("EmpresaProdutoSaldoID"), -1);
        });
    });
    platform::ui::onUserTabChange(
        pgcDesenvolvimento, [this](int, int) { return pgcDesenvolvimentoChanging(); },
        [this](int) { pgcDesenvolvimentoChange(); });
}

// Keeps exceptions from reaching Qt's event loop: an error in an action ends as a message over
// this form.
void TfrmDesenvolvimentoEquipesAdmin::executa(const std::function<void()>& acao)
{
    platform::ui::runShowingErrors(this, acao);
}

// Gives 0 when no package is current, and a new package has no id yet, so callers test for <= 0
// before they attach anything to it.
qint64 TfrmDesenvolvimentoEquipesAdmin::pacoteAtual() const
{
    return cdsGestaoEncontro.isOpen() && !cdsGestaoEncontro.isEmpty() ? cdsGestaoEncontro.value(kIDDesenvolvimentoEquipesAdmin).toLongLong() : 0;
}

bool TfrmDesenvolvimentoEquipesAdmin::temPacote() const
{
    return cdsGestaoEncontro.isOpen() && !cdsGestaoEncontro.isEmpty();
}

// --- show and close -------------------------------------------------------------------

void TfrmDesenvolvimentoEquipesAdmin::FormShow()
{
    m_mostrado = true;
    CursorGuard ampulheta;
    try {
        pgcDesenvolvimento->setCurrentWidget(tabDesenvolvimentos);
        // Access rights are applied before the test for dm, so they also hold on a form that opens
        // without data.
        AplicaAcessoFormulario(this);
        if (!dm)
            return;
        // The users and companies are opened before the packages, so the combo boxes can resolve
        // the ids of the first record.
        AbreDataSetEmpresa(cdsUsuario);
        AbreDataSetEmpresa(cdsEmpresa);
        // The 0 means that there is no package to return to on the first load.
        carregaPacotes(0);
        // The function returns the filter it applied, and the matching button is checked
        // afterwards; setChecked emits no clicked signal, so the list is not filtered twice.
        const FiltroPacotes filtro = AplicaFiltroInicialPacotes(cdsGestaoEncontro);
        (filtro == FiltroPacotes::Abertos ? rbAbertos : filtro == FiltroPacotes::Concluidos ? rbConcluidos : rbTodos)
            ->setChecked(true);
        dbgPacotes->adjustColumnWidths();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// Reopens the packages with the session user in both parameters and returns to the package manter,
// or to none in particular when it is 0. Reopening moves the current record, so callers that need
// the same package must pass its id.
void TfrmDesenvolvimentoEquipesAdmin::carregaPacotes(qint64 manter)
{
    cdsGestaoEncontro.close();
    cdsGestaoEncontro.setParam(QStringLiteral("UsuarioID"), dm->UsuarioID);
    cdsGestaoEncontro.setParam(QStringLiteral("UsuarioIDParticipante"), dm->UsuarioID);
    AbreDataSetEmpresa(cdsGestaoEncontro);
    // The order of the tests matters: locate moves to the package, and only a failed search under
    // a narrower filter goes on. If package 12 is finished while the open ones are shown, the
    // search fails, the filter widens to all and the second locate finds it.
    if (manter > 0 && !cdsGestaoEncontro.locate(kIDDesenvolvimentoEquipesAdmin, manter) && !rbTodos->isChecked()) {
        // The saved package left the filter (finished or reopened): show it among all.
        rbTodos->setChecked(true);
        FiltraPacotes();
        cdsGestaoEncontro.locate(kIDDesenvolvimentoEquipesAdmin, manter);
    }
}

void TfrmDesenvolvimentoEquipesAdmin::FiltraPacotes()
{
    // Filtering could take the record being edited out of view, so the list is left alone until
    // the edit ends.
    if (cdsGestaoEncontro.isEditing())
        return;
    FiltraPacotesCarregados(cdsGestaoEncontro, rbTodos->isChecked()         ? FiltroPacotes::Todos
                                               : rbConcluidos->isChecked() ? FiltroPacotes::Concluidos
                                                                           : FiltroPacotes::Abertos);
}

// Settles the pending indicator first and the package second, and returns false to keep the form
// open when either fails.
bool TfrmDesenvolvimentoEquipesAdmin::FormCloseQuery()
{
    try {
        // The cell editor is closed before the dataset's state is read, since a text still being
        // typed belongs to the indicator.
        FechaEditorGrade(dbgIndicadores, true);
        if (cdsIndicador.isOpen() && cdsIndicador.isEditing()) {
            // An indicator without text is dropped, because posting it would be refused by
            // beforePost and the form could not be closed.
            if (cdsIndicador.value(QStringLiteral("Indicador")).toString().trimmed().isEmpty())
                cdsIndicador.cancel();
            else
                actSalvarIndicadorExecute();
        }
        if (cdsGestaoEncontro.isOpen() && cdsGestaoEncontro.isEditing()) {
            // A package that was never stored is discarded without a question; for an existing one
            // the user chooses between saving and dropping the changes.
            if (Insert) {
                CancelarPacote();
            } else if (Mensagem::pergunta(QStringLiteral("Gostaria de salvar as alterações?"), this)) {
                // A refused save keeps the form open with the edit, instead of losing it.
                if (!SalvarPacote())
                    return false;
            } else {
                CancelarPacote();
            }
        }
    } catch (const platform::Abort&) {
        // The refusal has already been shown to the user, so no second message appears.
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    return true;
}

// --- pages --------------------------------------------------------------------------------

bool TfrmDesenvolvimentoEquipesAdmin::pgcDesenvolvimentoChanging()
{
    // A package being edited must be saved or cancelled before the user changes page, because the
    // other pages would load data for a record that is still in flux.
    return temPacote() && !cdsGestaoEncontro.isEditing();
}

// Runs once the new page is current and loads the details or the meetings; the list page needs
// nothing.
void TfrmDesenvolvimentoEquipesAdmin::pgcDesenvolvimentoChange()
{
    CursorGuard ampulheta;
    executa([this] {
        QWidget* pagina = pgcDesenvolvimento->currentWidget();
        if (pagina == tabDetalhes) {
            ControlaPagina1();
        } else if (pagina == tabEncontros) {
            edtTituloMeta->setText(cdsGestaoEncontro.value(QStringLiteral("Titulo")).toString());
            abreEncontros();
        }
    });
}

// Reloads everything on the details page for the current package. The meetings come first because
// both bars at the end read cdsEncontros.
void TfrmDesenvolvimentoEquipesAdmin::ControlaPagina1()
{
    if (!temPacote())
        return;
    abreEncontros();
    pgcDesenvolvimento->setCurrentWidget(tabDetalhes);
    CarregaListaColaboradores();
    CarregaListaColaboradoresEncontro();
    abreIndicadores();
    ControlaProgressoPassos();
    ControlaProgressoLinhaTempo();
}

// Reopens the meetings of the current package and then refreshes the actions that need one. The
// reload does not keep the selected meeting, so callers read what they need from it beforehand.
void TfrmDesenvolvimentoEquipesAdmin::abreEncontros()
{
    cdsEncontros.close();
    cdsEncontros.setParam(kIDDesenvolvimentoEquipesAdmin, pacoteAtual());
    AbreDataSetEmpresa(cdsEncontros);
    dbgEncontros->adjustColumnWidths();
    ControlaEnabledExcluirEditarEncontro();
}

// Closing the dataset gives up whatever was not sent, so enviaIndicadores applies the changes
// before it calls this.
void TfrmDesenvolvimentoEquipesAdmin::abreIndicadores()
{
    cdsIndicador.close();
    cdsIndicador.setParam(kIDDesenvolvimentoEquipesAdmin, pacoteAtual());
    AbreDataSetEmpresa(cdsIndicador);
    dbgIndicadores->adjustColumnWidths(true);
    ControlaBotaoConcluirCancelarIndicador();
}

// --- package ------------------------------------------------------------------------------

void TfrmDesenvolvimentoEquipesAdmin::novoPacote()
{
    // Runs inside append, as the onNewRecord handler. The labels, bars and lists still show the
    // package that was current before, so they are emptied first.
    lblNaoParticipantes->clear();
    lblParticipantes->clear();
    fraPassos->Limpa();
    fraLinhaTempo->Limpa();
    fraGrafico->Limpa();
    cdsGestaoEncontro.setValue(QStringLiteral("UsuarioID"), dm ? dm->UsuarioID : 0);
    lstColaboradoresEmpresa->clear();
    lstColaboradoresEncontro->clear();
    // From here until a save or a cancel, the package counts as not stored yet.
    Insert = true;
    // The new record has no id, so both queries run with 0 and the grids lose the rows of the
    // earlier package.
    abreEncontros();
    abreIndicadores();
    cdsGestaoEncontro.setValue(QStringLiteral("EmpresaID"), dm ? dm->EmpresaID : 0);
    // The company and this value are set before the list of people is loaded. Choosing another
    // company later sets it to the same -1 again.
    cdsGestaoEncontro.setValue(QStringLiteral("EmpresaProdutoSaldoID"), -1);
    CarregaListaColaboradores();
    cdsGestaoEncontro.setValue(QStringLiteral("EncontroFinalizado"), false);
}

// Returns true when nothing is being edited, so other actions can use it as a gate meaning that
// the package is stored. False means that the save was refused, declined or failed, and any
// message has already been shown.
bool TfrmDesenvolvimentoEquipesAdmin::SalvarPacote()
{
    DataSet& ds = cdsGestaoEncontro;
    if (!ds.isOpen() || !ds.isEditing())
        return true;
    auto& db = dm->sqlConnMSSQL();
    try {
        // The result is empty when the package may be written; otherwise it names the field at
        // fault and the text to show. The edit stays open on this path, so the user can correct
        // the field.
        if (const auto recusa_ = ConferePacoteParaGravar(ds.value(QStringLiteral("EmpresaID")),
                                                         ds.value(QStringLiteral("Titulo")).toString(),
                                                         ds.value(QStringLiteral("DataMeta")), edtDataMeta->text())) {
            // The casts give the branches one common type, since a combo box pointer and a line
            // edit pointer do not convert to each other.
            QWidget* foco = recusa_->Campo == CampoPacote::Empresa ? static_cast<QWidget*>(cbxEmpresa)
                : recusa_->Campo == CampoPacote::Titulo            ? static_cast<QWidget*>(edtTitulo)
                                                                   : static_cast<QWidget*>(edtDataMeta);
            recusa(this, foco, recusa_->Texto);
        }
        const qint64 id = ds.value(kIDDesenvolvimentoEquipesAdmin).toLongLong();
        // Either sign is enough: the flag set by novoPacote, or an id that is still missing.
        const bool novo = Insert || id <= 0;
        // Compares the edited value with the one loaded from the database, so typing a value and
        // then restoring it does not count as a change.
        const auto mudou = [&ds](const char* campo) {
            const QString c = QString::fromLatin1(campo);
            return ds.value(c) != ds.originalValue(c);
        };
        // A new package cannot have meetings, so the query is spared.
        const int encontros = novo ? 0 : QtdEncontrosPacote(db, id);
        const QString mudanca = RecusaMudancaPacote(encontros, mudou("EmpresaID"), mudou("EmpresaProdutoSaldoID"));
        if (!mudanca.isEmpty()) {
            // Unlike a field that can be corrected, this change is not allowed at all, so the edit
            // is undone and the stored values return before the message.
            ds.cancel();
            recusa(this, nullptr, mudanca);
        }
        // Participants recorded under a former company go when the company changes; they
        // are deleted with the save, so a save refused later leaves them.
        qint64 empresaAnterior = 0;
        if (!novo && mudou("EmpresaID")) {
            const qint64 anterior = ds.originalValue(QStringLiteral("EmpresaID")).toLongLong();
            // The question is asked only if the former company has participants in this package.
            // Answering no undoes the whole edit, not just the company.
            if (QtdParticipantesNaEmpresa(db, id, anterior) > 0) {
                if (!Mensagem::pergunta(QStringLiteral("A empresa deste encontro foi alterado e já possui colaboradores "
                                                       "selecionados, com isso todos os colaboradores serão removidos.\r\r"
                                                       "Tem certeza que deseja mudar de empresa?"),
                                        this)) {
                    ds.cancel();
                    return false;
                }
                // Stays 0 unless the company changed and people are to be removed, so GravaPacote
                // can tell the two cases apart.
                empresaAnterior = anterior;
            }
        }
        // The meetings are queried only when the flag differs from the stored one, and a new
        // package is exempt because it has none.
        if (!novo && mudou("EncontroFinalizado") && QtdEncontrosNaoEfetivados(db, id) > 0) {
            ds.cancel();
            recusa(this, nullptr, QStringLiteral("É preciso Efetivar todos encontros antes de finalizar o pacote."));
        }

        // post ends the edit in the dataset; GravaPacote then carries the record to the database.
        ds.post();
        try {
            GravaPacote(db, ds, id, empresaAnterior);
        } catch (...) {
            // The edit stays on screen, pending, for another try or a cancel.
            ds.edit();
            // The outer handler shows the message and returns false, so callers do not go on as if
            // the package were stored.
            throw;
        }
        // An existing package keeps its id. For a new one the key is still empty, so the id comes
        // from the insert: if the database gave 57, the reload below returns to package 57.
        const qint64 salvo = ds.value(kIDDesenvolvimentoEquipesAdmin).toLongLong() > 0 ? ds.value(kIDDesenvolvimentoEquipesAdmin).toLongLong()
                                                            : db.lastInsertedId(QStringLiteral("GestaoEncontro"));
        // Cleared before the reload, since the record now exists and a later cancel must not treat
        // it as new.
        Insert = false;
        carregaPacotes(salvo);
        // The indicators of a new package were opened with id 0, so they are reopened now that the
        // real id is known.
        if (novo)
            abreIndicadores();
        CarregaListaColaboradores();
        CarregaListaColaboradoresEncontro();
        ControlaProgressoPassos();
        ControlaProgressoLinhaTempo();
        return true;
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
}

// Undoes the package edit at both levels: the record still being edited, and changes already
// posted but not sent to the database.
void TfrmDesenvolvimentoEquipesAdmin::CancelarPacote()
{
    if (!cdsGestaoEncontro.isOpen())
        return;
    // Remembered before the flag is cleared, since the page to show next depends on it.
    const bool novo = Insert;
    if (cdsGestaoEncontro.isEditing())
        cdsGestaoEncontro.cancel();
    if (cdsGestaoEncontro.hasPendingChanges())
        cdsGestaoEncontro.cancelUpdates();
    Insert = false;
    // A cancelled new package leaves nothing to show in detail, so the list returns. For an
    // existing one the details are reloaded, which also resets the lists and bars.
    if (novo) {
        pgcDesenvolvimento->setCurrentWidget(tabDesenvolvimentos);
        dbgPacotes->adjustColumnWidths();
    } else if (pgcDesenvolvimento->currentWidget() == tabDetalhes) {
        ControlaPagina1();
    }
}

void TfrmDesenvolvimentoEquipesAdmin::actExcluirExecute()
{
    if (!temPacote())
        return;
    // A package that was never stored has no row to delete, so cancelling it is enough and no
    // question is asked.
    if (Insert) {
        CancelarPacote();
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o registro selecionado?"), this))
        return;
    // A pending edit is dropped first, so that the reload after the delete does not meet a record
    // in edit.
    if (cdsGestaoEncontro.isEditing())
        cdsGestaoEncontro.cancel();
    const qint64 id = pacoteAtual();
    auto& db = dm->sqlConnMSSQL();
    // Meetings block the delete. They are counted in the database and not on screen, so meetings
    // added elsewhere since the last load count too.
    if (QtdEncontrosPacote(db, id) > 0)
        recusa(this, nullptr, QStringLiteral("Impossível excluir, poís existem encontros vínculados a esse desenvolvimento."));
    ExcluiPacote(db, dm->EmpresaID, id);
    // The deleted package cannot be found again, so no id is passed to return to.
    carregaPacotes(0);
    FiltraPacotes();
    pgcDesenvolvimento->setCurrentWidget(tabDesenvolvimentos);
}

// --- participants ---------------------------------------------------------------------------

void TfrmDesenvolvimentoEquipesAdmin::CarregaListaColaboradores()
{
    if (!dm || !cdsGestaoEncontro.isOpen())
        return;
    // Fills the list with the people who do not take part. CarregaListaColaboradoresEncontro is
    // its counterpart, and a change of participants needs both.
    preencheLista(lstColaboradoresEmpresa, NaoParticipantesPacote(dm->sqlConnMSSQL(), dm->EmpresaID, pacoteAtual()));
    ColaboradorEmpresa = lstColaboradoresEmpresa->count();
    lblNaoParticipantes->setText(QStringLiteral("Não participantes: ") + QString::number(ColaboradorEmpresa));
    // The add and remove buttons depend on both lists, so each loader refreshes all four.
    ControlaEnabledBotoes();
}

void TfrmDesenvolvimentoEquipesAdmin::CarregaListaColaboradoresEncontro()
{
    if (!dm || !cdsGestaoEncontro.isOpen())
        return;
    preencheLista(lstColaboradoresEncontro, ParticipantesPacote(dm->sqlConnMSSQL(), dm->EmpresaID, pacoteAtual()));
    ColaboradorEncontro = lstColaboradoresEncontro->count();
    lblParticipantes->setText(QStringLiteral("Participantes: ") + QString::number(ColaboradorEncontro));
    ControlaEnabledBotoes();
}

// With three people outside the package and none in it, both add buttons are enabled and both
// remove buttons are not.
void TfrmDesenvolvimentoEquipesAdmin::ControlaEnabledBotoes()
{
    const bool naoParticipantes = lstColaboradoresEmpresa->count() > 0;
    const bool participantes = lstColaboradoresEncontro->count() > 0;
    btnAdicionarColaborador->setEnabled(naoParticipantes);
    btnAdicionarTodos->setEnabled(naoParticipantes);
    btnRemoverIntegrante->setEnabled(participantes);
    btnRemoverTodos->setEnabled(participantes);
}

void TfrmDesenvolvimentoEquipesAdmin::adicionaParticipantes(const QList<qint64>& Pessoas)
{
    // The order is essential: saving first gives a new package its id, which is read afterwards. A
    // refused save or an empty list ends here without writing.
    if (!SalvarPacote() || pacoteAtual() <= 0 || Pessoas.isEmpty())
        return;
    AdicionaParticipantes(dm->sqlConnMSSQL(), dm->EmpresaID, pacoteAtual(), Pessoas);
    CarregaListaColaboradores();
    CarregaListaColaboradoresEncontro();
}

// Follows the same steps as adding: save, check the id, write, then reload both lists because the
// people move from one to the other.
void TfrmDesenvolvimentoEquipesAdmin::removeParticipantes(const QList<qint64>& Pessoas)
{
    if (!SalvarPacote() || pacoteAtual() <= 0 || Pessoas.isEmpty())
        return;
    RemoveParticipantes(dm->sqlConnMSSQL(), dm->EmpresaID, pacoteAtual(), Pessoas);
    CarregaListaColaboradores();
    CarregaListaColaboradoresEncontro();
}

void TfrmDesenvolvimentoEquipesAdmin::AdicionarColaboradorEncontro(int ColaboradorID)
{
    adicionaParticipantes({ColaboradorID});
}

void TfrmDesenvolvimentoEquipesAdmin::RemoverColaboradorEncontro(int ColaboradorID)
{
    removeParticipantes({ColaboradorID});
}

void TfrmDesenvolvimentoEquipesAdmin::btnAdicionarColaboradorClick()
{
    // An empty list gives 0, which ends the action here.
    if (const qint64 pessoa = pessoaSelecionadaOuPrimeira(lstColaboradoresEmpresa))
        AdicionarColaboradorEncontro(int(pessoa));
}

void TfrmDesenvolvimentoEquipesAdmin::btnAdicionarTodosClick()
{
    // The ids are collected before the call, because saving the package rebuilds this list.
    adicionaParticipantes(todasPessoas(lstColaboradoresEmpresa));
}

void TfrmDesenvolvimentoEquipesAdmin::btnRemoverIntegranteClick()
{
    if (const qint64 pessoa = pessoaSelecionadaOuPrimeira(lstColaboradoresEncontro))
        RemoverColaboradorEncontro(int(pessoa));
}

void TfrmDesenvolvimentoEquipesAdmin::btnRemoverTodosClick()
{
    removeParticipantes(todasPessoas(lstColaboradoresEncontro));
}

// --- indicators -------------------------------------------------------------------------------

void TfrmDesenvolvimentoEquipesAdmin::ControlaBotaoConcluirCancelarIndicador()
{
    // The icon shows what the next press will do: a finished indicator gets the icon for undoing,
    // while an open one, or an empty list, gets the check mark.
    const bool feito = cdsIndicador.isOpen() && !cdsIndicador.isEmpty() && cdsIndicador.value(QStringLiteral("Feito")).toBool();
    actConcluirCancelarIndicador->setIcon(feito ? m_icCancelar : m_icConcluir);
}

// Sends the posted indicator changes to the database, reloads the list and returns to the row that
// was current. Adding, saving, toggling and deleting all end here.
void TfrmDesenvolvimentoEquipesAdmin::enviaIndicadores()
{
    // Read before the reload loses the current row. A newly added indicator has no id yet and
    // gives 0.
    const qint64 atual = cdsIndicador.isEmpty() ? 0 : cdsIndicador.value(QStringLiteral("GestaoEncontroIndicadorID")).toLongLong();
    try {
        cdsIndicador.applyUpdates(-1);
    } catch (...) {
        // Rejected changes are dropped, so that they do not go out again with the next indicator;
        // the error travels on to the caller.
        cdsIndicador.cancelUpdates();
        throw;
    }
    // An edited indicator with id 9 is found again as 9; for a new one the id comes from the
    // insert. If the row is not there after the reload, locate simply does not move to it.
    const qint64 manter = atual > 0 ? atual : dm->sqlConnMSSQL().lastInsertedId(QStringLiteral("GestaoEncontroIndicador"));
    abreIndicadores();
    if (manter > 0)
        cdsIndicador.locate(QStringLiteral("GestaoEncontroIndicadorID"), manter);
    ControlaBotaoConcluirCancelarIndicador();
}

void TfrmDesenvolvimentoEquipesAdmin::actNovoIndicadorExecute()
{
    // The package must be stored first, because onNewRecord copies its id into the new indicator.
    if (!SalvarPacote() || pacoteAtual() <= 0)
        return;
    FechaEditorGrade(dbgIndicadores, true);
    if (!cdsIndicador.isOpen())
        abreIndicadores();
    cdsIndicador.append();
    // Column 1 is the indicator's text; column 0 is the picture. The cell is opened at once so the
    // user can type.
    const QModelIndex celula = dbgIndicadores->model()->index(cdsIndicador.currentRow(), 1);
    dbgIndicadores->setFocus();
    dbgIndicadores->setCurrentIndex(celula);
    dbgIndicadores->edit(celula);
}

void TfrmDesenvolvimentoEquipesAdmin::actEditarIndicadorExecute()
{
    if (!cdsIndicador.isOpen() || cdsIndicador.isEmpty())
        return;
    // A row already being edited or inserted stays as it is, so asking to edit again does not
    // disturb it.
    if (!cdsIndicador.isEditing())
        cdsIndicador.edit();
    const QModelIndex celula = dbgIndicadores->model()->index(cdsIndicador.currentRow(), 1);
    dbgIndicadores->setFocus();
    dbgIndicadores->setCurrentIndex(celula);
    dbgIndicadores->edit(celula);
}

void TfrmDesenvolvimentoEquipesAdmin::actSalvarIndicadorExecute()
{
    FechaEditorGrade(dbgIndicadores, true);
    if (!cdsIndicador.isOpen() || !cdsIndicador.isEditing())
        return;
    // post runs the beforePost check, and an empty text leaves by an exception, so nothing is
    // sent.
    cdsIndicador.post();
    enviaIndicadores();
}

void TfrmDesenvolvimentoEquipesAdmin::actExcluirIndicadorExecute()
{
    FechaEditorGrade(dbgIndicadores, false);
    if (!cdsIndicador.isOpen() || cdsIndicador.isEmpty())
        return;
    // A row still being inserted has never reached the database, so cancelling it is the whole
    // delete.
    if (cdsIndicador.state() == DataSet::State::Insert) {
        cdsIndicador.cancel();
        return;
    }
    cdsIndicador.remove();
    enviaIndicadores();
}

void TfrmDesenvolvimentoEquipesAdmin::actConcluirCancelarIndicadorExecute()
{
    FechaEditorGrade(dbgIndicadores, true);
    if (!cdsIndicador.isOpen() || cdsIndicador.isEmpty())
        return;
    // If the text is already being edited, the same edit goes on, so the new text and the new
    // state are posted together.
    if (!cdsIndicador.isEditing())
        cdsIndicador.edit();
    cdsIndicador.setValue(QStringLiteral("Feito"), !cdsIndicador.value(QStringLiteral("Feito")).toBool());
    cdsIndicador.post();
    enviaIndicadores();
}

// --- bars ------------------------------------------------------------------------------------

void TfrmDesenvolvimentoEquipesAdmin::ControlaProgressoPassos()
{
    // Reads whatever meetings are open, so abreEncontros has to run before it for the current
    // package.
    MostraPassosEncontros(cdsEncontros, fraPassos, fraGrafico);
}

void TfrmDesenvolvimentoEquipesAdmin::ControlaProgressoLinhaTempo()
{
    // Errors are handled here because SalvarPacote calls this after writing: a failure in the bar
    // must not make a finished save return false.
    try {
        MostraLinhaTempoEncontros(cdsEncontros, cdsGestaoEncontro.value(QStringLiteral("EncontroFinalizado")).toBool(),
                                  dm->DataHoraServidor(), cdsGestaoEncontro.value(QStringLiteral("DataMeta")).toDate(),
                                  fraLinhaTempo);
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
}

// --- meetings --------------------------------------------------------------------------------

void TfrmDesenvolvimentoEquipesAdmin::ControlaEnabledExcluirEditarEncontro()
{
    // The report needs meetings as well, so it is enabled and disabled along with editing and
    // deleting.
    const bool tem = cdsEncontros.isOpen() && !cdsEncontros.isEmpty();
    actEditarEncontro->setEnabled(tem);
    actExcluirEncontro->setEnabled(tem);
    actRelatorio->setEnabled(tem);
}

void TfrmDesenvolvimentoEquipesAdmin::actRelatorioExecute()
{
    if (!cdsGestaoEncontro.isOpen() || cdsGestaoEncontro.isEmpty())
        return;
    TfrmRelatorioGestaoEncontroSelEncontro f(this, cdsGestaoEncontro.value(QStringLiteral("GestaoEncontroID")).toInt());
    f.exec();
}

// Opens the meeting dialog and then refreshes the screen. An Anterior of 0 means no earlier
// meeting, and an Atual of 0 means a new one.
void TfrmDesenvolvimentoEquipesAdmin::abreEncontro(qint64 Anterior, qint64 Atual, int Total, bool Primeiro, bool Editando,
                                                   bool Efetivado, bool Preparar)
{
    const qint64 pacote = pacoteAtual();
    {
        // The dialog is a child of this form and runs its own event loop, so it could be destroyed
        // before exec returns. The QPointer would then be null and the delete harmless.
        QPointer<TfrmDesenvolvimentoEquipesEncontros> tela =
            new TfrmDesenvolvimentoEquipesEncontros(this, int(pacote), int(Anterior), int(Atual), Total, Primeiro, Editando,
                                                    Efetivado, Preparar);
        tela->exec();
        delete tela.data();
    }
    // The steps of the list and the bars follow the meetings.
    carregaPacotes(pacote);
    // The packages are reloaded first because this reads the current package's id, and the bars
    // come last because they read the meetings.
    abreEncontros();
    ControlaProgressoPassos();
    ControlaProgressoLinhaTempo();
}

void TfrmDesenvolvimentoEquipesAdmin::actInserirEncontroExecute()
{
    if (!TestaConexaoBanco() || pacoteAtual() <= 0)
        return;
    auto& db = dm->sqlConnMSSQL();
    // Another meeting is allowed at 99 steps and refused from 100 on. The total comes from the
    // database, not from the list on screen.
    if (TotalPassosPacote(db, dm->EmpresaID, pacoteAtual()) > 99)
        recusa(this, nullptr, QStringLiteral("Impossível criar novo encontro, poís os encontros já atingiram 100 passos."));
    // Reopened so that the last row is the latest stored meeting, which the new one takes as its
    // predecessor.
    abreEncontros();
    const int n = cdsEncontros.recordCount();
    if (n > 0) {
        cdsEncontros.last();
        abreEncontro(cdsEncontros.value(QStringLiteral("GestaoEncontroEncontroID")).toLongLong(), 0, n, false, false, false, true);
    } else {
        abreEncontro(0, 0, 0, true, false, false, true);
    }
    // Counted again after the dialog. With 80 steps before and a meeting of 20, the total is 100
    // and the question follows; a cancelled dialog leaves 80 and ends here.
    if (TotalPassosPacote(db, dm->EmpresaID, pacoteAtual()) != 100)
        return;
    if (!Mensagem::pergunta(QStringLiteral("O desenvolvimento acaba de atingir 100 passos. Gostaria de finalizar o pacote?"), this))
        return;
    // Checked before the package enters edit, so a refusal leaves no half-made change behind.
    if (QtdEncontrosNaoEfetivados(db, pacoteAtual()) > 0)
        recusa(this, nullptr, QStringLiteral("É preciso Efetivar todos encontros antes de finalizar o pacote."));
    cdsGestaoEncontro.edit();
    cdsGestaoEncontro.setValue(QStringLiteral("EncontroFinalizado"), true);
    // The package is finished through the normal save, which repeats the checks and reloads the
    // list.
    SalvarPacote();
}

void TfrmDesenvolvimentoEquipesAdmin::actEditarEncontroExecute()
{
    if (!TestaConexaoBanco() || !cdsEncontros.isOpen() || cdsEncontros.isEmpty())
        return;
    // The values are read into locals before the dialog opens, because abreEncontro reloads the
    // meetings afterwards.
    const int k = cdsEncontros.recNo();
    const qint64 m = cdsEncontros.value(QStringLiteral("GestaoEncontroEncontroID")).toLongLong();
    const bool efetivado = cdsEncontros.value(QStringLiteral("Efetivado")).toBool();
    const bool preparar = cdsEncontros.value(QStringLiteral("Preparar")).toBool();
    const int n = cdsEncontros.recordCount();
    qint64 anterior = 0;
    // recNo counts from 1 while value takes a row counted from 0, so the row above is k - 2: for
    // the third meeting k is 3 and the previous one is in row 1. The first meeting has none and
    // keeps 0.
    if (k > 1)
        anterior = cdsEncontros.value(k - 2, cdsEncontros.fieldIndex(QStringLiteral("GestaoEncontroEncontroID"))).toLongLong();
    abreEncontro(anterior, m, n, k == 1, true, efetivado, preparar);
}

void TfrmDesenvolvimentoEquipesAdmin::actExcluirEncontroExecute()
{
    if (!cdsEncontros.isOpen() || cdsEncontros.isEmpty())
        return;
    // Deletion works from the end, so no gap appears among the meetings: of five, the fourth is
    // refused and the fifth goes on to the question.
    if (cdsEncontros.recNo() < cdsEncontros.recordCount())
        recusa(this, nullptr, QStringLiteral("Impossível excluir, poís já existe um encontro após o encontro selecionado."));
    if (!Mensagem::pergunta(QStringLiteral("Tem certeza que deseja excluir o encontro selecionado?"), this))
        return;
    hosted::ExcluiEncontro(dm->sqlConnMSSQL(), dm->EmpresaID,
                           cdsEncontros.value(QStringLiteral("GestaoEncontroEncontroID")).toLongLong());
    // The package is reloaded because its steps change with its meetings, and its id is kept so
    // the same package stays current for the reload of the meetings.
    const qint64 pacote = pacoteAtual();
    carregaPacotes(pacote);
    abreEncontros();
}
