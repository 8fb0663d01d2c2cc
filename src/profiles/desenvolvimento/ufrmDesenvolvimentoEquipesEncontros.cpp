/*
 * Lets the user prepare, fill in, effect or reverse one meeting of a team-development package,
 * with the preceding meeting beside it. Opening loads the package, its indicators and both
 * meetings; a new meeting is inserted into the database at once, so that its tasks and lessons
 * have a row to belong to, and is deleted again when the user cancels. Edits stay in the datasets
 * until the save routines post and apply them, while the effected state changes only through the
 * hosted functions. Closing ends in encerra, which drops whatever is still being edited, so saving
 * must come before it.
 */
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"

#include "ui_ufrmDesenvolvimentoEquipesEncontros.h"

#include "core/base/uPerguntaFechar.h"
#include "core/Utils.h"
#include "core/uCaixaMarcada.h"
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
#include "platform/ui/Teardown.h"
#include "core/arquivos/ufrmVisualizarArquivoPDF.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontroEmail.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontrosScript.h"
#include "profiles/desenvolvimento/ufrmDesenvolvimentoEquipesEncontrosVisualizarGN.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;
using platform::ui::CursorGuard;
using platform::ui::Glyph;
using platform::ui::Mensagem;
using platform::ui::recusa;

TfrmDesenvolvimentoEquipesEncontros* frmDesenvolvimentoEquipesEncontros = nullptr;

namespace {

// Besides being the key of the meeting, this is the column that ties tasks and lessons to it and
// the parameter name of their queries, so a change here reaches all of those uses.
const QString kEncontroID = QStringLiteral("GestaoEncontroEncontroID");
const QString kTarefaID = QStringLiteral("GestaoEncontroEncontroTarefaID");
const QString kLicaoID = QStringLiteral("GestaoEncontroEncontroLicaoID");
const QString kScriptAberto = QStringLiteral("É preciso fechar a tela de script antes de efetivar.");
const QString kSucesso = QStringLiteral("Procedimento realizado com sucesso.");

// A meeting of the package, limited to the session company.
void declaraEncontro(DataSet& ds)
{
    ds.setCommandText(SqlEncontro());
    ds.setUpdateTable(QStringLiteral("GestaoEncontroEncontro"), kEncontroID);
    ds.addField(kEncontroID, FieldType::Integer);
    ds.addField(QStringLiteral("GestaoEncontroID"), FieldType::Integer);
    ds.addField(QStringLiteral("EncontroNum"), FieldType::Integer);
    ds.addField(QStringLiteral("Data"), FieldType::Date);
    ds.addField(QStringLiteral("HoraInicio"), FieldType::Time).displayFormat = QStringLiteral("HH:mm");
    ds.addField(QStringLiteral("HoraFim"), FieldType::Time).displayFormat = QStringLiteral("HH:mm");
    ds.addField(QStringLiteral("Tema"), FieldType::String, 100);
    ds.addField(QStringLiteral("Passos"), FieldType::Integer);
    ds.addField(QStringLiteral("QtdProduto"), FieldType::Integer);
    ds.addField(QStringLiteral("Detalhes"), FieldType::Memo);
    // The state flags change only through the hosted functions, never through this dataset.
    ds.addField(QStringLiteral("Efetivado"), FieldType::Boolean).readOnly = true;
    ds.addField(QStringLiteral("Preparar"), FieldType::Boolean).readOnly = true;
}

// Used for the task lists of both meetings, so a change here affects the two grids. The done flag
// itself is hidden, and the calculated column turns it into a check box picture.
void declaraTarefas(DataSet& ds)
{
    ds.setCommandText(SqlTarefasEncontro());
    ds.setUpdateTable(QStringLiteral("GestaoEncontroEncontroTarefa"), kTarefaID);
    ds.addCalculatedField(QStringLiteral("calcConcluido"), FieldType::Blob, [](const Record& r) -> QVariant {
        // Built on the first call and kept, so painting the grid does not create a new picture for
        // each row.
        static const QByteArray marcada = CaixaMarcada(true);
        static const QByteArray vazia = CaixaMarcada(false);
        return r.value(QStringLiteral("Feita")).toBool() ? marcada : vazia;
    }).label = QStringLiteral("Concluído");
    ds.addField(QStringLiteral("Tarefa"), FieldType::String, 500);
    // The hidden fields must stay declared because the code works with them by name: the key finds
    // the row again after a reload, the meeting id is filled in on new rows, and Feita is what
    // MarcaTarefa changes.
    ds.addField(kTarefaID, FieldType::Integer).visible = false;
    ds.addField(kEncontroID, FieldType::Integer).visible = false;
    ds.addField(QStringLiteral("Feita"), FieldType::Boolean).visible = false;
}

void declaraLicoes(DataSet& ds)
{
    ds.setCommandText(SqlLicoesEncontro());
    ds.setUpdateTable(QStringLiteral("GestaoEncontroEncontroLicao"), kLicaoID);
    ds.addField(QStringLiteral("Licao"), FieldType::String, 200).label = QStringLiteral("Lição");
    ds.addField(kLicaoID, FieldType::Integer).visible = false;
    ds.addField(kEncontroID, FieldType::Integer).visible = false;
}

// The time of day of the server to the whole second.
QTime horaServidor()
{
    // Going through text cuts off the milliseconds without rounding: 14:05:09.730 becomes
    // 14:05:09.
    return QTime::fromString(dm->DataHoraServidor().time().toString(QStringLiteral("HH:mm:ss")), QStringLiteral("HH:mm:ss"));
}

// Red is also the result for a value outside the listed cases. Leaving out a default branch lets
// the compiler warn when a new colour is added to the enumeration and not handled here.
QString corDaForma(CorPrazo cor)
{
    switch (cor) {
    case CorPrazo::Verde: return QStringLiteral("#22b14c");
    case CorPrazo::Amarelo: return QStringLiteral("#ffd700");
    case CorPrazo::Vermelho: break;
    }
    return QStringLiteral("#e02020");
}

} // namespace

TfrmDesenvolvimentoEquipesEncontros::TfrmDesenvolvimentoEquipesEncontros(QWidget* AOwner, int GE, int GEE1, int GEE2,
                                                                         int TotalEncontros, bool Primeiro, bool Editando,
                                                                         bool Efetivado, bool Preparar)
    : QDialog(AOwner)
    , vGE(GE)
    , vGEE1(GEE1)
    , vGEE2(GEE2)
    , vTotalEncontros(TotalEncontros)
    , vPrimeiro(Primeiro)
    , vEditando(Editando)
    , vEfetivado(Efetivado)
    , vPreparar(Preparar)
    , cdsGE(this)
    , cdsIndicadores(this)
    , cdsEncontro1(this)
    , cdsTarefa1(this)
    , cdsLicao1(this)
    , cdsEncontro2(this)
    , cdsTarefa2(this)
    , cdsLicao2(this)
    , ui(std::make_unique<Ui::TfrmDesenvolvimentoEquipesEncontros>())
{
    // The data comes first because montaTela attaches grids and binders to the fields declared
    // here. The dataset callbacks use widget pointers that montaTela fills in afterwards, so no
    // dataset may be opened or posted between the two calls.
    declaraDados();
    montaTela();
}

// The widgets are deleted while the datasets they show still exist. The datasets are left out
// because they are members that merely have the form as parent: deleting them as children would
// destroy them a second time when the members go.
TfrmDesenvolvimentoEquipesEncontros::~TfrmDesenvolvimentoEquipesEncontros()
{
    hide();
    platform::ui::deleteChildrenExcept(
        this, {&cdsGE, &cdsIndicadores, &cdsEncontro1, &cdsTarefa1, &cdsLicao1, &cdsEncontro2, &cdsTarefa2, &cdsLicao2});
}

// Describes the eight datasets and installs their rules, without opening any of them. A beforePost
// rule refuses by throwing, which stops the save routine before it reaches applyUpdates, so a
// refused row is not written.
void TfrmDesenvolvimentoEquipesEncontros::declaraDados()
{
    const struct {
        DataSet* ds;
        const char* nome;
    } nomes[] = {{&cdsGE, "cdsGE"},           {&cdsIndicadores, "cdsIndicadores"}, {&cdsEncontro1, "cdsEncontro1"},
                 {&cdsTarefa1, "cdsTarefa1"}, {&cdsLicao1, "cdsLicao1"},           {&cdsEncontro2, "cdsEncontro2"},
                 {&cdsTarefa2, "cdsTarefa2"}, {&cdsLicao2, "cdsLicao2"}};
    for (const auto& n : nomes) {
        n.ds->setObjectName(QString::fromLatin1(n.nome));
        // Without the data module the fields are still declared and the form can be built, but the
        // datasets have no connection.
        if (dm)
            n.ds->setDatabase(dm->sqlConnMSSQL());
    }
    cdsGE.setCommandText(SqlPacote());
    cdsGE.setUpdateTable(QStringLiteral("GestaoEncontro"), QStringLiteral("GestaoEncontroID"));
    cdsGE.addField(QStringLiteral("DataMeta"), FieldType::Date);
    // The target date is typed only after "Editar Data Meta do Desenvolvimento".
    cdsGE.setAutoEdit(false);

    cdsIndicadores.setCommandText(SqlIndicadoresPacote());
    cdsIndicadores.setUpdateTable(QStringLiteral("GestaoEncontroIndicador"), QStringLiteral("GestaoEncontroIndicadorID"));
    cdsIndicadores.addCalculatedField(QStringLiteral("calcRegistros"), FieldType::String, [](const Record& r) -> QVariant {
        // The row index starts at zero, so the first of four indicators reads "1/4" and the last
        // "4/4".
        return QStringLiteral("%1/%2").arg(r.row() + 1).arg(r.dataSet().recordCount());
    }).label = QStringLiteral("Registros");
    cdsIndicadores.addCalculatedField(QStringLiteral("calcConcluido"), FieldType::Blob, [](const Record& r) -> QVariant {
        static const QByteArray marcada = CaixaMarcada(true);
        static const QByteArray vazia = CaixaMarcada(false);
        return r.value(QStringLiteral("Feito")).toBool() ? marcada : vazia;
    }).label = QStringLiteral("Concluído");
    cdsIndicadores.addField(QStringLiteral("Indicador"), FieldType::String, 500);
    cdsIndicadores.addField(QStringLiteral("Feito"), FieldType::Boolean).visible = false;
    cdsIndicadores.addField(QStringLiteral("GestaoEncontroIndicadorID"), FieldType::Integer).visible = false;
    cdsIndicadores.addField(QStringLiteral("GestaoEncontroID"), FieldType::Integer).visible = false;

    declaraEncontro(cdsEncontro1);
    declaraEncontro(cdsEncontro2);
    declaraTarefas(cdsTarefa1);
    declaraTarefas(cdsTarefa2);
    declaraLicoes(cdsLicao1);
    declaraLicoes(cdsLicao2);
    // The previous meeting's own data and lessons are locked for good, which is why RemoveReadOnly
    // leaves these two out. Its task list stays writable, because its tasks can still be marked as
    // done or sent on to the current meeting.
    cdsEncontro1.setReadOnly(true);
    cdsLicao1.setReadOnly(true);

    cdsEncontro2.beforePost = [this](DataSet& ds) {
        // vOpen becomes true at the end of FormShow. Until then a post passes unchecked, since a
        // row just inserted by ConfiguraNovoEncontro has no theme and no times yet.
        if (!vOpen)
            return;
        ValoresEncontro e;
        e.Tema = ds.value(QStringLiteral("Tema")).toString();
        e.Data = ds.value(QStringLiteral("Data"));
        e.HoraInicio = ds.value(QStringLiteral("HoraInicio"));
        e.HoraFim = ds.value(QStringLiteral("HoraFim"));
        e.Passos = ds.value(QStringLiteral("Passos")).toInt();
        e.QtdProduto = ds.value(QStringLiteral("QtdProduto")).toInt();
        // SomaPassos holds the steps of the package without this meeting, so the check receives
        // the meeting's own steps in e.Passos and the rest separately. Passing the full total
        // would count this meeting twice.
        if (const auto r = ConfereEncontroParaGravar(e, vPreparar, SomaPassos)) {
            // The refused field's enumerator is used directly as the index, so this list must keep
            // the order of that enumeration: value 0 goes to the theme and value 2 to the start
            // time.
            QWidget* const campos[] = {edtTema2, edtData2, edtHoraInicio2, edtHoraFim2, edtPassos2, edtQtdProduto2};
            recusa(this, campos[int(r->Campo)], r->Texto);
        }
    };
    // The new task is tied to the current meeting, whose row must already exist. novaLinha ensures
    // that by refusing to append while vGEE2 is not above zero.
    cdsTarefa2.onNewRecord = [this](DataSet& ds) {
        ds.setValue(kEncontroID, vGEE2);
        ds.setValue(QStringLiteral("Feita"), false);
    };
    // Text made only of spaces counts as empty. The same rule holds for lessons below.
    cdsTarefa2.beforePost = [this](DataSet& ds) {
        if (ds.value(QStringLiteral("Tarefa")).toString().trimmed().isEmpty())
            recusa(this, dbgTarefas2, QStringLiteral("A tarefa deve ser preenchida."));
    };
    // The confirm and cancel actions depend on the task under the cursor, so they are set again
    // whenever the current row of either list changes.
    cdsTarefa2.afterScroll = [this](DataSet&) { ControlaBotoesTarefa(); };
    cdsTarefa1.afterScroll = [this](DataSet&) { ControlaBotoesTarefa(); };
    cdsLicao2.onNewRecord = [this](DataSet& ds) { ds.setValue(kEncontroID, vGEE2); };
    cdsLicao2.beforePost = [this](DataSet& ds) {
        if (ds.value(QStringLiteral("Licao")).toString().trimmed().isEmpty())
            recusa(this, dbgLicoes2, QStringLiteral("A lição deve ser preenchida."));
    };
    // The question comes only when the date differs from the stored one. "No" throws Abort, which
    // gravaDataMeta catches and turns into a cancelled edit, so this rule relies on that method
    // doing the posting.
    cdsGE.beforePost = [this](DataSet& ds) {
        if (ds.value(QStringLiteral("DataMeta")) != ds.originalValue(QStringLiteral("DataMeta"))
            && !Mensagem::pergunta(QStringLiteral("Tem certeza que deseja alterar a data meta?"), this))
            throw platform::Abort{};
    };
}

// Copies the generated widgets to the form's members, then gives actions their icons, grids their
// datasets and fields their binders, and connects the handlers last. The member pointers must be
// filled first, because the tables, binders and connections below read them.
void TfrmDesenvolvimentoEquipesEncontros::montaTela()
{
    ui->setupUi(this);
    gbEncontro1 = ui->gbEncontro1;
    gbEncontro2 = ui->gbEncontro2;
    pgcEncontro1 = ui->pgcEncontro1;
    pgcEncontro2 = ui->pgcEncontro2;
    pgcResumo = ui->pgcResumo;
    edtData2 = ui->edtData2;
    edtHoraInicio2 = ui->edtHoraInicio2;
    edtHoraFim2 = ui->edtHoraFim2;
    edtPassos2 = ui->edtPassos2;
    edtQtdProduto2 = ui->edtQtdProduto2;
    edtTema2 = ui->edtTema2;
    mmoDetalhes2 = ui->mmoDetalhes2;
    lblSomaPassos = ui->lblSomaPassos;
    btnCronometro = ui->btnCronometro;
    dbgTarefas1 = ui->dbgTarefas1;
    dbgLicoes1 = ui->dbgLicoes1;
    dbgTarefas2 = ui->dbgTarefas2;
    dbgLicoes2 = ui->dbgLicoes2;
    dbgIndicadores = ui->dbgIndicadores;
    edtTituloMeta = ui->edtTituloMeta;
    lblDataAtual = ui->lblDataAtual;
    edtDataMeta = ui->edtDataMeta;
    lblRestam = ui->lblRestam;
    shpRestam = ui->shpRestam;
    lblTotalPassos = ui->lblTotalPassos;
    btnSalvarPlanejamento = ui->btnSalvarPlanejamento;
    btnEfetivar = ui->btnEfetivar;
    btnEstornar = ui->btnEstornar;
    btnCancelar = ui->btnCancelar;
    btnEnviarEmail = ui->btnEnviarEmail;
    btnVisualizarGN = ui->btnVisualizarGN;
    btnScript = ui->btnScript;
    actConfirmarTarefa1 = ui->actConfirmarTarefa1;
    actCancelarTarefa1 = ui->actCancelarTarefa1;
    actEnviarTarefas = ui->actEnviarTarefas;
    actNovaTarefa = ui->actNovaTarefa;
    actEditarTarefa = ui->actEditarTarefa;
    actSalvarTarefa = ui->actSalvarTarefa;
    actExcluirTarefa = ui->actExcluirTarefa;
    actConfirmarTarefa2 = ui->actConfirmarTarefa2;
    actCancelarTarefa2 = ui->actCancelarTarefa2;
    actNovaLicao = ui->actNovaLicao;
    actEditarLicao = ui->actEditarLicao;
    actSalvarLicao = ui->actSalvarLicao;
    actExcluirLicao = ui->actExcluirLicao;
    actEditarDataMeta = ui->actEditarDataMeta;
    actSalvarDataMeta = ui->actSalvarDataMeta;

    using platform::ui::IconSpec;
    const struct {
        QAction* acao;
        IconSpec icone;
    } icones[] = {
        {actConfirmarTarefa1, {Glyph::Check, QColor(0x2e8b57)}},
        {actCancelarTarefa1, {Glyph::Refresh, QColor(0xc0392b)}},
        {actEnviarTarefas, {Glyph::ArrowUp, QColor(0x2f6db5)}},
        {actNovaTarefa, {Glyph::Plus, QColor(0x2e8b57)}},
        {actEditarTarefa, {Glyph::Pencil, QColor(0x2f6db5)}},
        {actSalvarTarefa, {Glyph::Check, QColor(0x2f6db5)}},
        {actExcluirTarefa, {Glyph::Warning, QColor(0xc0392b)}},
        {actConfirmarTarefa2, {Glyph::Check, QColor(0x2e8b57)}},
        {actCancelarTarefa2, {Glyph::Refresh, QColor(0xc0392b)}},
        {actNovaLicao, {Glyph::Plus, QColor(0x2e8b57)}},
        {actEditarLicao, {Glyph::Pencil, QColor(0x2f6db5)}},
        {actSalvarLicao, {Glyph::Check, QColor(0x2f6db5)}},
        {actExcluirLicao, {Glyph::Warning, QColor(0xc0392b)}},
        {actEditarDataMeta, {Glyph::Calendar, QColor(0x2f6db5), Glyph::Pencil, QColor(0xc8961e)}},
        {actSalvarDataMeta, {Glyph::Calendar, QColor(0x2f6db5), Glyph::Check, QColor(0x2e8b57)}},
    };
    for (const auto& i : icones) {
        i.acao->setIcon(platform::ui::makeIcon(i.icone));
        // The buttons show only an icon, so the tooltip is where the user can read what the action
        // does.
        i.acao->setToolTip(i.acao->text());
    }
    const struct {
        QToolButton* botao;
        QAction* acao;
    } botoes[] = {
        {ui->spdConfirmarTarefa1, actConfirmarTarefa1}, {ui->spdCancelarTarefa1, actCancelarTarefa1},
        {ui->spdEnviarTarefas, actEnviarTarefas},       {ui->spdNovaTarefa, actNovaTarefa},
        {ui->spdEditarTarefa, actEditarTarefa},         {ui->spdSalvarTarefa, actSalvarTarefa},
        {ui->spdExcluirTarefa, actExcluirTarefa},       {ui->spdConfirmarTarefa2, actConfirmarTarefa2},
        {ui->spdCancelarTarefa2, actCancelarTarefa2},   {ui->spdNovaLicao, actNovaLicao},
        {ui->spdEditarLicao, actEditarLicao},           {ui->spdSalvarLicao, actSalvarLicao},
        {ui->spdExcluirLicao, actExcluirLicao},         {ui->spdEditarDataMeta, actEditarDataMeta},
        {ui->spdSalvarDataMeta, actSalvarDataMeta},
    };
    for (const auto& b : botoes) {
        b.botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
        platform::ui::showAction(b.botao, b.acao);
    }
    // The edit and save actions for the target date take turns: one is visible while the date is
    // at rest, the other while it is being typed. The date field's handler uses this visibility to
    // know whether an edit is under way.
    actSalvarDataMeta->setVisible(false);
    // Enter in a field must not press one of these buttons, since effecting, reversing or
    // cancelling a meeting changes the database.
    btnEnviarEmail->setAutoDefault(false);
    btnVisualizarGN->setAutoDefault(false);
    for (QPushButton* b : {btnSalvarPlanejamento, btnEfetivar, btnEstornar, btnCancelar, btnCronometro})
        b->setAutoDefault(false);

    // Connects a grid to its dataset and columns. The check box picture is set up here only when
    // calcConcluido is the first column, so a grid with another order has to do it itself.
    const auto grade = [](platform::ui::Grid* g, DataSet& ds, const QStringList& colunas, bool editavel) {
        g->setDataSet(&ds);
        g->dataSetModel()->setColumns(colunas);
        if (colunas.first().startsWith(QLatin1String("calcConcluido")))
            g->dataSetModel()->setPictureColumn(QStringLiteral("calcConcluido"), 16);
        // Double-click is left out of the edit triggers because it switches the done mark in the
        // task grids. Typing starts with a key or through the new and edit actions.
        g->setEditTriggers(editavel ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
        g->setTitleSort(false);
    };
    grade(dbgTarefas1, cdsTarefa1, {QStringLiteral("calcConcluido"), QStringLiteral("Tarefa")}, false);
    grade(dbgLicoes1, cdsLicao1, {QStringLiteral("Licao")}, false);
    grade(dbgTarefas2, cdsTarefa2, {QStringLiteral("calcConcluido"), QStringLiteral("Tarefa")}, true);
    grade(dbgLicoes2, cdsLicao2, {QStringLiteral("Licao")}, true);
    grade(dbgIndicadores, cdsIndicadores,
          {QStringLiteral("calcRegistros"), QStringLiteral("calcConcluido"), QStringLiteral("Indicador")}, false);
    // Here calcRegistros comes first, so the helper above has not set the picture column.
    dbgIndicadores->dataSetModel()->setPictureColumn(QStringLiteral("calcConcluido"), 16);

    using platform::ui::Mascara;
    m_bind1 = new platform::ui::FieldBinder(cdsEncontro1, this);
    m_bind1->bindLineEdit(ui->edtData1, QStringLiteral("Data"), Mascara::Data);
    m_bind1->bindLineEdit(ui->edtHoraInicio1, QStringLiteral("HoraInicio"), Mascara::Hora);
    m_bind1->bindLineEdit(ui->edtHoraFim1, QStringLiteral("HoraFim"), Mascara::Hora);
    m_bind1->bindNumber(ui->edtPassos1, QStringLiteral("Passos"), 0);
    m_bind1->bindNumber(ui->edtQtdProduto1, QStringLiteral("QtdProduto"), 0);
    m_bind1->bindLineEdit(ui->edtTema1, QStringLiteral("Tema"));
    m_bind1->bindMemo(ui->mmoDetalhes1, QStringLiteral("Detalhes"));
    m_bind2 = new platform::ui::FieldBinder(cdsEncontro2, this);
    m_bind2->bindLineEdit(edtData2, QStringLiteral("Data"), Mascara::Data);
    m_bind2->bindLineEdit(edtHoraInicio2, QStringLiteral("HoraInicio"), Mascara::Hora);
    m_bind2->bindLineEdit(edtHoraFim2, QStringLiteral("HoraFim"), Mascara::Hora);
    m_bind2->bindNumber(edtPassos2, QStringLiteral("Passos"), 0);
    m_bind2->bindNumber(edtQtdProduto2, QStringLiteral("QtdProduto"), 0);
    m_bind2->bindLineEdit(edtTema2, QStringLiteral("Tema"));
    m_bind2->bindMemo(mmoDetalhes2, QStringLiteral("Detalhes"));
    m_bindGE = new platform::ui::FieldBinder(cdsGE, this);
    m_bindGE->bindLineEdit(edtTituloMeta, QStringLiteral("Titulo"));
    m_bindGE->bindMemo(ui->mmoObjetivo, QStringLiteral("Objetivo"));
    m_bindGE->bindLineEdit(edtDataMeta, QStringLiteral("DataMeta"), Mascara::Data);
    // Title and goal are only shown here.
    edtTituloMeta->setReadOnly(true);
    ui->mmoObjetivo->setReadOnly(true);
    // Editing the target date puts the whole package row into the edit state. Locking title and
    // goal again at each change of state keeps them closed, whatever the binder does with its
    // editors at that moment.
    connect(&cdsGE, &DataSet::stateChanged, this, [this] {
        edtTituloMeta->setReadOnly(true);
        ui->mmoObjetivo->setReadOnly(true);
    });

    connect(btnSalvarPlanejamento, &QPushButton::clicked, this, [this] { executa([this] { btnSalvarPlanejamentoClick(); }); });
    connect(btnEfetivar, &QPushButton::clicked, this, [this] { executa([this] { btnEfetivarClick(); }); });
    connect(btnEstornar, &QPushButton::clicked, this, [this] { executa([this] { btnEstornarClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { executa([this] { btnCancelarClick(); }); });
    connect(btnCronometro, &QPushButton::clicked, this, [this] { executa([this] { btnCronometroClick(); }); });
    connect(btnEnviarEmail, &QPushButton::clicked, this, [this] { executa([this] { btnEnviarEmailClick(); }); });
    connect(btnVisualizarGN, &QPushButton::clicked, this, [this] { executa([this] { btnVisualizarGNClick(); }); });
    connect(btnScript, &QPushButton::clicked, this, [this] { executa([this] { btnScriptClick(); }); });
    connect(actEditarDataMeta, &QAction::triggered, this, [this] { executa([this] { actEditarDataMetaExecute(); }); });
    connect(actSalvarDataMeta, &QAction::triggered, this, [this] { executa([this] { actSalvarDataMetaExecute(); }); });
    // Leaving the field or pressing Enter saves the date, as the save action does. Outside an edit
    // the save action is hidden and the signal is ignored.
    connect(edtDataMeta, &QLineEdit::editingFinished, this, [this] {
        if (actSalvarDataMeta->isVisible())
            executa([this] { actSalvarDataMetaExecute(); });
    });
    // The total is refreshed when the user leaves the field, not at each key.
    connect(edtPassos2, &QLineEdit::editingFinished, this, [this] { mostraSomaPassos(); });

    connect(actNovaTarefa, &QAction::triggered, this, [this] { executa([this] { novaLinha(cdsTarefa2, dbgTarefas2); }); });
    connect(actEditarTarefa, &QAction::triggered, this, [this] { executa([this] { editaLinha(cdsTarefa2, dbgTarefas2); }); });
    connect(actSalvarTarefa, &QAction::triggered, this, [this] { executa([this] { gravaLista(cdsTarefa2, dbgTarefas2, kTarefaID); }); });
    connect(actExcluirTarefa, &QAction::triggered, this, [this] { executa([this] { excluiLinha(cdsTarefa2, dbgTarefas2, kTarefaID); }); });
    connect(actNovaLicao, &QAction::triggered, this, [this] { executa([this] { novaLinha(cdsLicao2, dbgLicoes2); }); });
    connect(actEditarLicao, &QAction::triggered, this, [this] { executa([this] { editaLinha(cdsLicao2, dbgLicoes2); }); });
    connect(actSalvarLicao, &QAction::triggered, this, [this] { executa([this] { gravaLista(cdsLicao2, dbgLicoes2, kLicaoID); }); });
    connect(actExcluirLicao, &QAction::triggered, this, [this] { executa([this] { excluiLinha(cdsLicao2, dbgLicoes2, kLicaoID); }); });
    connect(actConfirmarTarefa2, &QAction::triggered, this, [this] { executa([this] { MarcaTarefa(cdsTarefa2, true); }); });
    connect(actCancelarTarefa2, &QAction::triggered, this, [this] { executa([this] { MarcaTarefa(cdsTarefa2, false); }); });
    connect(dbgTarefas2, &QAbstractItemView::doubleClicked, this, [this] { executa([this] { MarcaTarefa(cdsTarefa2, std::nullopt); }); });
    connect(actConfirmarTarefa1, &QAction::triggered, this, [this] { executa([this] { MarcaTarefa(cdsTarefa1, true); }); });
    connect(actCancelarTarefa1, &QAction::triggered, this, [this] { executa([this] { MarcaTarefa(cdsTarefa1, false); }); });
    connect(dbgTarefas1, &QAbstractItemView::doubleClicked, this, [this] { executa([this] { MarcaTarefa(cdsTarefa1, std::nullopt); }); });
    connect(actEnviarTarefas, &QAction::triggered, this, [this] { executa([this] { actEnviarTarefasExecute(); }); });
    // A double-click flips the indicator's mark and stores it at once, with no separate save. On
    // an effected meeting it does nothing, and the same goes for an empty list.
    connect(dbgIndicadores, &QAbstractItemView::doubleClicked, this, [this] {
        executa([this] {
            if (vEfetivado || !cdsIndicadores.isOpen() || cdsIndicadores.isEmpty())
                return;
            cdsIndicadores.edit();
            cdsIndicadores.setValue(QStringLiteral("Feito"), !cdsIndicadores.value(QStringLiteral("Feito")).toBool());
            gravaLista(cdsIndicadores, dbgIndicadores, QStringLiteral("GestaoEncontroIndicadorID"));
        });
    });
}

// Button and action handlers run through here, so a refusal or a database error thrown deep inside
// a save is dealt with before it gets back to Qt's event loop. Handlers may therefore throw to
// stop at any step.
void TfrmDesenvolvimentoEquipesEncontros::executa(const std::function<void()>& acao)
{
    platform::ui::runShowingErrors(this, acao);
}

bool TfrmDesenvolvimentoEquipesEncontros::ScriptAberto() const
{
    return m_script && m_script->isVisible();
}

// --- opening ---------------------------------------------------------------------------

void TfrmDesenvolvimentoEquipesEncontros::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, for example after being minimized. Running FormShow
    // again would reload the data over the user's edits and, for a new meeting, insert a second
    // row.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmDesenvolvimentoEquipesEncontros::FormShow()
{
    // Also set here, so that a direct call made before the window appears is not repeated by
    // showEvent.
    m_mostrado = true;
    try {
        {
            CursorGuard ampulheta;
            pgcEncontro1->setCurrentIndex(0);
            pgcEncontro2->setCurrentIndex(0);
            pgcResumo->setCurrentIndex(0);
            auto& db = dm->sqlConnMSSQL();
            cdsGE.close();
            cdsGE.setParam(QStringLiteral("GestaoEncontroID"), vGE);
            AbreDataSetEmpresa(cdsGE);
            // The query is opened for the session company, so a package of another company comes
            // back empty too. The exception skips the rest of the opening and leads to the catch
            // below, which closes the form.
            if (cdsGE.isEmpty())
                throw platform::Error(QStringLiteral("O desenvolvimento não existe mais nesta empresa."));
            abreIndicadores();
            const int total = TotalPassosPacote(db, dm->EmpresaID, vGE);
            lblTotalPassos->setText(QString::number(total));
            // Splits the package total into this meeting and the others. With a total of 60 steps
            // of which 15 belong to this meeting, SomaPassos is 45, and typing 20 later makes the
            // sum shown 65. A meeting without a row yet contributes 0.
            const int doAtual = vGEE2 > 0 ? PassosEncontro(db, dm->EmpresaID, vGE, vGEE2) : 0;
            SomaPassos = total - doAtual;
            lblDataAtual->setText(DataParaTexto(dm->DataHoraServidor().date()));
            ControlaBotaoEstornarEfetivar();
            if (vEfetivado && vEditando)
                ColocaTudoReadOnly();
            if (vPrimeiro) {
                // For a new meeting the datasets are first opened with id 0, which stands for no
                // meeting, and ConfiguraNovoEncontro opens them again with the id of the row it
                // inserts.
                AbrirEncontro2(vEditando ? vGEE2 : 0);
                if (!vEditando)
                    ConfiguraNovoEncontro();
            } else {
                AbrirEncontro1(vGEE1);
                AbrirEncontro2(vEditando ? vGEE2 : 0);
                if (!vEditando)
                    ConfiguraNovoEncontro();
            }
            // Comes after the meetings are open, because the titles take the previous meeting's
            // number from cdsEncontro1.
            ArrumaNomeGroupBox();
        }
        // Called after the inner block so that the wait cursor is gone before the message box
        // opens. vOpen is set last and switches on the checks made when the meeting is posted.
        mostraPrazo(true);
        vOpen = true;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        // Nothing can be done on a meeting that did not open: the form goes (a meeting row
        // created before the failure goes with it).
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    }
}

// Refreshes the days left, their colour and the label. Avisa adds a message box: FormShow asks for
// it on opening, while gravaDataMeta updates the display silently.
void TfrmDesenvolvimentoEquipesEncontros::mostraPrazo(bool Avisa)
{
    // Calendar days from the server's date: the hour of the day does not shorten the count.
    DiasRestantes = RetornaDiasEntreDatas(dm->DataHoraServidor().date(), cdsGE.value(QStringLiteral("DataMeta")).toDate());
    CorRestam = CorDiasRestantes(DiasRestantes);
    shpRestam->setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 1px solid #606060; border-radius: 7px; }")
                                 .arg(corDaForma(CorRestam)));
    // On 7 March a target of 10 March gives 3 and the label "3 Dia(s)". A target of 5 March gives
    // -2, and the sign is turned around for the text, which speaks of 2 days. On the target day
    // itself the count is 0 and the package is not yet overdue.
    if (DiasRestantes < 0) {
        lblRestam->setText(QStringLiteral("Já venceu"));
        if (Avisa)
            Mensagem::atencao(QStringLiteral("A data meta já passou em ") + QString::number(-DiasRestantes)
                                  + QStringLiteral(" dia(s)."),
                              this);
    } else {
        lblRestam->setText(QString::number(DiasRestantes) + QStringLiteral(" Dia(s)"));
        if (Avisa)
            Mensagem::atencao(QStringLiteral("A data meta irá vencer em ") + QString::number(DiasRestantes)
                                  + QStringLiteral(" dia(s)."),
                              this);
    }
}

// Loads a task or lesson list for one meeting. Closing first makes the query run again with the
// new id, and the id stays in the parameter, where gravaLista reads it to reload the same meeting
// after saving.
void TfrmDesenvolvimentoEquipesEncontros::abreLista(DataSet& Lista, int GestaoEncontroEncontroID, platform::ui::Grid* Grade)
{
    Lista.close();
    Lista.setParam(kEncontroID, GestaoEncontroEncontroID);
    AbreDataSetEmpresa(Lista);
    Grade->adjustColumnWidths(Grade->dataSetModel()->columnCount() > 1);
}

void TfrmDesenvolvimentoEquipesEncontros::abreEncontro(int GestaoEncontroEncontroID, DataSet& Encontro, DataSet& Tarefas,
                                                       DataSet& Licoes)
{
    Encontro.close();
    Encontro.setParam(kEncontroID, GestaoEncontroEncontroID);
    Encontro.setParam(QStringLiteral("GestaoEncontroID"), vGE);
    AbreDataSetEmpresa(Encontro);
    // The grid is chosen by the identity of the dataset: cdsTarefa1 has the grid of the previous
    // meeting, and any other dataset passed here is taken to be the current meeting's. The lessons
    // follow the same rule.
    abreLista(Tarefas, GestaoEncontroEncontroID, &Tarefas == &cdsTarefa1 ? dbgTarefas1 : dbgTarefas2);
    abreLista(Licoes, GestaoEncontroEncontroID, &Licoes == &cdsLicao1 ? dbgLicoes1 : dbgLicoes2);
    ControlaBotoesTarefa();
}

void TfrmDesenvolvimentoEquipesEncontros::AbrirEncontro1(int GestaoEncontroEncontroID)
{
    abreEncontro(GestaoEncontroEncontroID, cdsEncontro1, cdsTarefa1, cdsLicao1);
}

void TfrmDesenvolvimentoEquipesEncontros::AbrirEncontro2(int GestaoEncontroEncontroID)
{
    abreEncontro(GestaoEncontroEncontroID, cdsEncontro2, cdsTarefa2, cdsLicao2);
}

// Indicators belong to the package and not to a meeting, so they are loaded by vGE and need their
// own routine instead of abreLista.
void TfrmDesenvolvimentoEquipesEncontros::abreIndicadores()
{
    cdsIndicadores.close();
    cdsIndicadores.setParam(QStringLiteral("GestaoEncontroID"), vGE);
    AbreDataSetEmpresa(cdsIndicadores);
    dbgIndicadores->adjustColumnWidths(true);
}

// Creates the row before the user has typed anything, because tasks and lessons are stored with
// the meeting's id. From here on the row exists in the database, and leaving without saving must
// go through excluiNovoEncontro to remove it.
void TfrmDesenvolvimentoEquipesEncontros::ConfiguraNovoEncontro()
{
    auto& db = dm->sqlConnMSSQL();
    // The meeting starts with today's server date, no steps, one unit of product and not effected.
    // Its number follows the count given by the caller: with 4 meetings in the package the new one
    // is number 5.
    vGEE2 = int(db.insertReturningId(QStringLiteral("GestaoEncontroEncontro"), kEncontroID,
                                     {{QStringLiteral("Passos"), 0},
                                      {QStringLiteral("GestaoEncontroID"), vGE},
                                      {QStringLiteral("Data"), dm->DataHoraServidor().date()},
                                      {QStringLiteral("EncontroNum"), vTotalEncontros + 1},
                                      {QStringLiteral("QtdProduto"), 1},
                                      {QStringLiteral("Efetivado"), 0},
                                      {QStringLiteral("Preparar"), vPreparar ? 1 : 0}}));
    AbrirEncontro2(vGEE2);
    // Reopening leaves the row in browse state, so it is put into edit for the user to type
    // straight away.
    cdsEncontro2.edit();
}

// Titles both boxes. A new meeting in a package that has 5 shows "5º Encontro" and "6º Encontro";
// when a stored one is edited and the previous has number 3, they read "3º Encontro" and "4º
// Encontro".
void TfrmDesenvolvimentoEquipesEncontros::ArrumaNomeGroupBox()
{
    const auto nome = [](int n) { return QString::number(n) + QStringLiteral("º Encontro"); };
    if (vPrimeiro) {
        gbEncontro1->setTitle(QStringLiteral("Não existe encontro anterior"));
        gbEncontro1->setEnabled(false);
        gbEncontro2->setTitle(nome(1));
    } else if (vEditando) {
        // If the previous meeting did not load, the count given by the caller stands in for its
        // number.
        const int anterior = cdsEncontro1.isEmpty() ? vTotalEncontros : cdsEncontro1.value(QStringLiteral("EncontroNum")).toInt();
        gbEncontro1->setTitle(nome(anterior));
        gbEncontro2->setTitle(nome(anterior + 1));
    } else {
        gbEncontro1->setTitle(nome(vTotalEncontros));
        gbEncontro2->setTitle(nome(vTotalEncontros + 1));
    }
}

// --- read-only states ----------------------------------------------------------------------

void TfrmDesenvolvimentoEquipesEncontros::ColocaTudoReadOnly()
{
    // Locks both meetings and the indicators of an effected meeting. The package dataset is not in
    // the list: its date is closed off by hiding the two date actions below, and
    // actEditarDataMetaExecute also refuses while vEfetivado is set.
    for (DataSet* ds : {&cdsEncontro1, &cdsTarefa1, &cdsLicao1, &cdsEncontro2, &cdsTarefa2, &cdsLicao2, &cdsIndicadores})
        ds->setReadOnly(true);
    for (QAction* a : {actNovaTarefa, actEditarTarefa, actSalvarTarefa, actExcluirTarefa, actNovaLicao, actEditarLicao,
                       actSalvarLicao, actExcluirLicao, actEnviarTarefas})
        a->setEnabled(false);
    btnCronometro->setEnabled(false);
    actEditarDataMeta->setVisible(false);
    actSalvarDataMeta->setVisible(false);
}

void TfrmDesenvolvimentoEquipesEncontros::RemoveReadOnly()
{
    // Undoes ColocaTudoReadOnly after a reversal, except for cdsEncontro1 and cdsLicao1, which
    // declaraDados locks for the whole life of the form.
    for (DataSet* ds : {&cdsTarefa1, &cdsEncontro2, &cdsTarefa2, &cdsLicao2, &cdsIndicadores})
        ds->setReadOnly(false);
    for (QAction* a : {actNovaTarefa, actEditarTarefa, actSalvarTarefa, actExcluirTarefa, actNovaLicao, actEditarLicao,
                       actSalvarLicao, actExcluirLicao, actEnviarTarefas})
        a->setEnabled(true);
    btnCronometro->setEnabled(true);
    // The target date stays as it is until the form is opened again.
    actEditarDataMeta->setVisible(true);
    actEditarDataMeta->setEnabled(false);
}

// Exactly one of the two buttons is visible. It has to be called after each change of vEfetivado,
// as the buttons do not follow the flag by themselves.
void TfrmDesenvolvimentoEquipesEncontros::ControlaBotaoEstornarEfetivar()
{
    btnEstornar->setVisible(vEfetivado);
    btnEfetivar->setVisible(!vEfetivado);
}

// --- saving ------------------------------------------------------------------------------------

void TfrmDesenvolvimentoEquipesEncontros::gravaDataMeta()
{
    // Posting may open the question about the new date, which takes the focus from the field. That
    // fires editingFinished and leads back here while the first call is still running; the flag
    // makes the second call return, so the user is asked once.
    if (!cdsGE.isOpen() || !cdsGE.isEditing() || m_gravandoDataMeta)
        return;
    m_gravandoDataMeta = true;
    // Clears the flag on each way out, including an exception, since a flag left set would block
    // later saves of the date.
    const auto fim = qScopeGuard([this] { m_gravandoDataMeta = false; });
    try {
        cdsGE.post();
    } catch (const platform::Abort&) {
        // "No" keeps the target date as it was.
        cdsGE.cancel();
    }
    if (cdsGE.hasPendingChanges()) {
        // When the database refuses the date, the change is dropped, so the form goes back to the
        // stored value, and the error travels on to the caller.
        try {
            cdsGE.applyUpdates(-1);
        } catch (...) {
            cdsGE.cancelUpdates();
            throw;
        }
    }
    // Reached after a "No" as well, so the actions return to their resting state whether the date
    // changed or not.
    actSalvarDataMeta->setVisible(false);
    actEditarDataMeta->setVisible(true);
    mostraPrazo(false);
}

void TfrmDesenvolvimentoEquipesEncontros::actEditarDataMetaExecute()
{
    if (!cdsGE.isOpen() || cdsGE.isEmpty() || vEfetivado)
        return;
    // The edit is started by hand because cdsGE has automatic editing turned off. Without this
    // line the field would not accept the new date.
    cdsGE.edit();
    actEditarDataMeta->setVisible(false);
    actSalvarDataMeta->setVisible(true);
    edtDataMeta->setFocus();
}

void TfrmDesenvolvimentoEquipesEncontros::actSalvarDataMetaExecute()
{
    // The refusal throws, so an invalid date does not reach gravaDataMeta and the edit stays open
    // for correction.
    if (!ValidaData(edtDataMeta->text()))
        recusa(this, edtDataMeta, QStringLiteral("É preciso informar uma data meta válida."));
    gravaDataMeta();
}

// Stores the current meeting in two steps: post runs the checks and may throw, then applyUpdates
// writes to the database. A row that is neither being edited nor pending is skipped, so calling
// this twice does no harm.
void TfrmDesenvolvimentoEquipesEncontros::gravaEncontro()
{
    if (!cdsEncontro2.isOpen() || cdsEncontro2.isEmpty())
        return;
    if (cdsEncontro2.isEditing())
        cdsEncontro2.post();
    if (!cdsEncontro2.hasPendingChanges())
        return;
    try {
        cdsEncontro2.applyUpdates(-1);
    } catch (...) {
        // The typed values stay on screen, pending, for another try.
        cdsEncontro2.edit();
        throw;
    }
    mostraSomaPassos();
}

// The order matters when a step fails, because the exception skips the rest. If a task is refused,
// for instance, the target date is already stored while the lessons and the meeting are not.
void TfrmDesenvolvimentoEquipesEncontros::gravaTudo()
{
    gravaDataMeta();
    gravaLista(cdsTarefa2, dbgTarefas2, kTarefaID);
    gravaLista(cdsLicao2, dbgLicoes2, kLicaoID);
    gravaEncontro();
}

// Adds the steps now in the field to those of the other meetings, so the sum follows the typing
// without a query.
void TfrmDesenvolvimentoEquipesEncontros::mostraSomaPassos()
{
    if (cdsEncontro2.isOpen() && !cdsEncontro2.isEmpty())
        lblSomaPassos->setText(QStringLiteral("Total de Passos: ")
                               + QString::number(SomaPassos + cdsEncontro2.value(QStringLiteral("Passos")).toInt()));
}

// Everything is stored before the script window is checked, so a refusal at that point keeps the
// form open with the values already saved. A meeting under preparation closes without being
// offered for effecting.
void TfrmDesenvolvimentoEquipesEncontros::btnSalvarPlanejamentoClick()
{
    gravaTudo();
    if (ScriptAberto())
        recusa(this, nullptr, kScriptAberto);
    // Despite its name the flag deletes nothing. It tells FormCloseQuery that what to keep has
    // already been decided, so that method agrees at once and asks no more.
    vDeletar = true;
    if (!vPreparar)
        SalvarNovoEncontro();
    encerra();
}

void TfrmDesenvolvimentoEquipesEncontros::SalvarNovoEncontro()
{
    if (!vEfetivado && Mensagem::pergunta(QStringLiteral("Deseja Efetivar o encontro?"), this))
        FinalizaEncontro();
}

// Saves the meeting, asks, and then effects it. The form closes only on success; a "No" or a
// failure leaves it open with the values already stored.
void TfrmDesenvolvimentoEquipesEncontros::btnEfetivarClick()
{
    if (ScriptAberto())
        recusa(this, nullptr, kScriptAberto);
    if (vPreparar) {
        // The flag goes down before saving so that the checks judge the meeting as one no longer
        // under preparation. Starting an edit forces a post, and with it those checks, even when
        // the user has typed nothing.
        vPreparar = false;
        if (!cdsEncontro2.isEditing())
            cdsEncontro2.edit();
    }
    gravaTudo();
    if (vEfetivado || !Mensagem::pergunta(QStringLiteral("Deseja realmente efetivar o encontro?"), this))
        return;
    if (FinalizaEncontro()) {
        vDeletar = true;
        encerra();
    }
}

bool TfrmDesenvolvimentoEquipesEncontros::FinalizaEncontro()
{
    if (!DebitarEmpresaProdutoSaldo())
        return false;
    Mensagem::atencao(kSucesso, this);
    return true;
}

// Stores the meeting and has hosted::EfetivaEncontro effect it by its id, so the row must be saved
// first; no balance is calculated here. A refused check gives false silently, other errors are
// shown, and in both cases the form's flags stay as they were.
bool TfrmDesenvolvimentoEquipesEncontros::DebitarEmpresaProdutoSaldo()
{
    try {
        // An unchanged row would not be posted and would skip the checks, so an edit is opened to
        // make them run each time.
        if (!cdsEncontro2.isEditing())
            cdsEncontro2.edit();
        gravaEncontro();
        hosted::EfetivaEncontro(dm->sqlConnMSSQL(), dm->EmpresaID, dm->UsuarioID, vGEE2);
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
        return false;
    }
    vEfetivado = true;
    vPreparar = false;
    // Brings in the state flags as the database now has them, since this dataset does not write
    // them itself. The fields are not locked here because both routes that lead to this method
    // close the form after success.
    AbrirEncontro2(vGEE2);
    ControlaBotaoEstornarEfetivar();
    return true;
}

void TfrmDesenvolvimentoEquipesEncontros::btnEstornarClick()
{
    if (ScriptAberto())
        recusa(this, nullptr, kScriptAberto);
    if (!Mensagem::pergunta(QStringLiteral("Deseja realmente estornar o encontro?"), this))
        return;
    // An error here is thrown to executa, so the flags, labels and locks below change only when
    // the reversal succeeded.
    hosted::EstornaEncontro(dm->sqlConnMSSQL(), dm->EmpresaID, vGEE2);
    // The steps of a reversed meeting no longer count, which leaves the sum of the others: with a
    // total of 60 of which 15 were this meeting's, the label now shows 45.
    lblTotalPassos->setText(QString::number(SomaPassos));
    vEfetivado = false;
    RemoveReadOnly();
    ControlaBotaoEstornarEfetivar();
    AbrirEncontro2(vGEE2);
    Mensagem::atencao(kSucesso, this);
    vDeletar = true;
}

// An open edit counts, and so does a meeting row that was posted but not yet applied, which
// isEditing alone would miss. Text still in a grid's cell editor is not seen, so callers close the
// editors first.
bool TfrmDesenvolvimentoEquipesEncontros::editandoAlgo() const
{
    return cdsEncontro2.isEditing() || cdsTarefa2.isEditing() || cdsLicao2.isEditing()
           || cdsEncontro2.hasPendingChanges();
}

// Throws away what has not been stored, the target date included. The cell editors are closed
// without taking their text; then cancel ends the open edit, and cancelUpdates drops rows that
// were posted but not applied.
void TfrmDesenvolvimentoEquipesEncontros::descartaEdicoes()
{
    FechaEditorGrade(dbgTarefas2, false);
    FechaEditorGrade(dbgLicoes2, false);
    for (DataSet* ds : {&cdsLicao2, &cdsTarefa2, &cdsEncontro2, &cdsGE}) {
        if (!ds->isOpen())
            continue;
        if (ds->isEditing())
            ds->cancel();
        if (ds->hasPendingChanges())
            ds->cancelUpdates();
    }
}

// Removes the row that ConfiguraNovoEncontro inserted. It does nothing for a meeting that already
// existed, and setting vGEE2 to 0 makes a second call harmless. Open edits are dropped first,
// because the row they belong to is about to disappear.
void TfrmDesenvolvimentoEquipesEncontros::excluiNovoEncontro()
{
    if (vEditando || vGEE2 <= 0)
        return;
    descartaEdicoes();
    hosted::ExcluiEncontro(dm->sqlConnMSSQL(), dm->EmpresaID, vGEE2);
    vGEE2 = 0;
}

// For a new meeting, cancelling deletes the row; for a stored one it asks whether to keep the
// changes. If a check refuses while saving, the exception skips encerra and the form stays open.
void TfrmDesenvolvimentoEquipesEncontros::btnCancelarClick()
{
    if (!vEditando) {
        excluiNovoEncontro();
    } else {
        // True takes the text of the open cell into the dataset, so that a task typed but not yet
        // confirmed is noticed by editandoAlgo.
        FechaEditorGrade(dbgTarefas2, true);
        FechaEditorGrade(dbgLicoes2, true);
        if (editandoAlgo()) {
            if (Mensagem::pergunta(QStringLiteral("Deseja salvar as alterações?"), this)) {
                gravaLista(cdsLicao2, dbgLicoes2, kLicaoID);
                gravaLista(cdsTarefa2, dbgTarefas2, kTarefaID);
                gravaEncontro();
            } else {
                descartaEdicoes();
            }
        }
    }
    vDeletar = true;
    encerra();
}

// --- closing ------------------------------------------------------------------------------------

bool TfrmDesenvolvimentoEquipesEncontros::FormCloseQuery()
{
    // The buttons that end the form have already saved, deleted or discarded by the time they set
    // this.
    if (vDeletar)
        return true;
    try {
        if (!vEditando) {
            excluiNovoEncontro();
        } else {
            FechaEditorGrade(dbgTarefas2, true);
            FechaEditorGrade(dbgLicoes2, true);
            // A "No" needs no discarding here, because encerra cancels the open edits when it
            // closes the datasets.
            if (editandoAlgo() && Mensagem::pergunta(QStringLiteral("Deseja salvar as alterações?"), this)) {
                gravaLista(cdsLicao2, dbgLicoes2, kLicaoID);
                gravaLista(cdsTarefa2, dbgTarefas2, kTarefaID);
                gravaEncontro();
            }
        }
    } catch (const platform::Abort&) {
        // A refused check keeps the form open with what was typed, unless the user drops it.
        return DescartaPendentesAoFechar(this);
    } catch (const std::exception& e) {
        // Shown; the form still closes.
        Mensagem::aviso(e, this);
    }
    return true;
}

// The single way out of the form. It closes the script window and the datasets without saving, so
// callers must have stored or given up the changes before.
void TfrmDesenvolvimentoEquipesEncontros::encerra()
{
    if (m_script)
        m_script->close();
    // Set before done, so that a close or reject arriving while the form goes away is let through
    // and does not ask the user again.
    m_fechando = true;
    for (DataSet* ds : {&cdsLicao2, &cdsTarefa2, &cdsEncontro2, &cdsLicao1, &cdsTarefa1, &cdsEncontro1, &cdsIndicadores, &cdsGE}) {
        if (ds->isEditing())
            ds->cancel();
        ds->close();
    }
    // The result is Accepted after a cancel too, so the caller of exec cannot tell from it whether
    // something was saved.
    QDialog::done(QDialog::Accepted);
}

void TfrmDesenvolvimentoEquipesEncontros::closeEvent(QCloseEvent* event)
{
    if (m_fechando) {
        event->accept();
        QDialog::closeEvent(event);
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The event is refused even when closing is allowed, because encerra ends the dialog through
    // done and the event must not close it as well.
    event->ignore();
    encerra();
}

// Esc reaches a QDialog through reject, which hides it without a close event. Without this
// override the user could leave with no question asked and a new meeting's empty row would stay in
// the database.
void TfrmDesenvolvimentoEquipesEncontros::reject()
{
    if (m_fechando) {
        QDialog::reject();
        return;
    }
    if (FormCloseQuery())
        encerra();
}

// --- clock -------------------------------------------------------------------------------------

void TfrmDesenvolvimentoEquipesEncontros::btnCronometroClick()
{
    // One button serves both ends of the meeting: the first press writes the start time, the next
    // one the end time. The times go only into the dataset and reach the database when the meeting
    // is saved.
    if (vEfetivado || !cdsEncontro2.isOpen() || cdsEncontro2.isEmpty())
        return;
    const bool iniciar = !Cronometrando;
    if (!Mensagem::pergunta(iniciar ? QStringLiteral("Tem certeza que deseja iniciar o encontro?")
                                    : QStringLiteral("Tem certeza que deseja encerrear o encontro?"),
                            this))
        return;
    if (!cdsEncontro2.isEditing())
        cdsEncontro2.edit();
    cdsEncontro2.setValue(iniciar ? QStringLiteral("HoraInicio") : QStringLiteral("HoraFim"), horaServidor());
    Cronometrando = iniciar;
    btnCronometro->setText(iniciar ? QStringLiteral("Encerrar Encontro") : QStringLiteral("Iníciar Encontro"));
}

// --- tasks, lessons, indicators -------------------------------------------------------------------

void TfrmDesenvolvimentoEquipesEncontros::gravaLista(DataSet& Lista, platform::ui::Grid* Grade, const QString& Chave)
{
    // Takes the text of the open cell into the row; otherwise the post below would store the row
    // without it.
    FechaEditorGrade(Grade, true);
    if (!Lista.isOpen())
        return;
    if (Lista.isEditing())
        Lista.post();
    if (!Lista.hasPendingChanges())
        return;
    // The list is reloaded after saving, so the key of the current row is kept to find it again.
    // It is 0 for an empty list or for a new row that has no id yet.
    const qint64 atual = Lista.isEmpty() ? 0 : Lista.value(Chave).toLongLong();
    try {
        Lista.applyUpdates(-1);
    } catch (...) {
        // Unlike the meeting itself, a list whose save failed loses its pending changes and goes
        // back to what was last loaded.
        Lista.cancelUpdates();
        throw;
    }
    // Row 17 is found again by its own key. A row just added has no key here, so the last id
    // inserted into the table is used instead.
    const qint64 manter = atual > 0 ? atual : Lista.database()->lastInsertedId(Lista.updateTable());
    // Indicators are loaded by package, while tasks and lessons are loaded by the meeting id left
    // in the list's own parameter. That lets this routine serve both meetings.
    if (&Lista == &cdsIndicadores)
        abreIndicadores();
    else
        abreLista(Lista, int(Lista.param(kEncontroID).toLongLong()), Grade);
    if (manter > 0)
        Lista.locate(Chave, manter);
    ControlaBotoesTarefa();
}

// Stores the row being typed before adding the next, so at most one new row is open at a time. A
// refusal of the earlier row throws and no new one is added.
void TfrmDesenvolvimentoEquipesEncontros::novaLinha(DataSet& Lista, platform::ui::Grid* Grade)
{
    if (vEfetivado || vGEE2 <= 0)
        return;
    gravaLista(Lista, Grade, &Lista == &cdsTarefa2 ? kTarefaID : kLicaoID);
    Lista.append();
    // The text is in the last column of both grids: column 1 for tasks, after the check box, and
    // column 0 for lessons.
    const QModelIndex celula = Grade->model()->index(Lista.currentRow(), Grade->model()->columnCount() - 1);
    Grade->setFocus();
    Grade->setCurrentIndex(celula);
    Grade->edit(celula);
}

// Opens the cell of the current row for typing. The dataset enters the edit state before the
// editor opens, and nothing is stored until the list is saved.
void TfrmDesenvolvimentoEquipesEncontros::editaLinha(DataSet& Lista, platform::ui::Grid* Grade)
{
    if (vEfetivado || !Lista.isOpen() || Lista.isEmpty())
        return;
    if (!Lista.isEditing())
        Lista.edit();
    const QModelIndex celula = Grade->model()->index(Lista.currentRow(), Grade->model()->columnCount() - 1);
    Grade->setFocus();
    Grade->setCurrentIndex(celula);
    Grade->edit(celula);
}

void TfrmDesenvolvimentoEquipesEncontros::excluiLinha(DataSet& Lista, platform::ui::Grid* Grade, const QString& Chave)
{
    // False drops the text being typed, since the row is about to go.
    FechaEditorGrade(Grade, false);
    if (vEfetivado || !Lista.isOpen() || Lista.isEmpty())
        return;
    // A row still being inserted was not stored, so cancelling it is enough and the database is
    // not touched.
    if (Lista.state() == DataSet::State::Insert) {
        Lista.cancel();
        return;
    }
    Lista.remove();
    // The removal is only pending until this call applies it, which happens without asking the
    // user.
    gravaLista(Lista, Grade, Chave);
}

// Marks the current task of either meeting and stores it at once. Without a value it flips the
// mark, as the double-click does: a done task becomes open. With true or false the task ends in
// that state whatever it was before.
void TfrmDesenvolvimentoEquipesEncontros::MarcaTarefa(DataSet& Tarefas, std::optional<bool> Feita)
{
    if (vEfetivado || !Tarefas.isOpen() || Tarefas.isEmpty())
        return;
    platform::ui::Grid* grade = &Tarefas == &cdsTarefa1 ? dbgTarefas1 : dbgTarefas2;
    FechaEditorGrade(grade, true);
    if (!Tarefas.isEditing())
        Tarefas.edit();
    Tarefas.setValue(QStringLiteral("Feita"), Feita.value_or(!Tarefas.value(QStringLiteral("Feita")).toBool()));
    gravaLista(Tarefas, grade, kTarefaID);
}

// An empty or closed list counts as not done, so the confirm action is the one shown; MarcaTarefa
// ignores it while there is no row.
void TfrmDesenvolvimentoEquipesEncontros::ControlaBotoesTarefa()
{
    const auto segue = [](DataSet& ds, QAction* confirmar, QAction* cancelar) {
        const bool feita = ds.isOpen() && !ds.isEmpty() && ds.value(QStringLiteral("Feita")).toBool();
        confirmar->setVisible(!feita);
        cancelar->setVisible(feita);
    };
    segue(cdsTarefa1, actConfirmarTarefa1, actCancelarTarefa1);
    segue(cdsTarefa2, actConfirmarTarefa2, actCancelarTarefa2);
}

void TfrmDesenvolvimentoEquipesEncontros::actEnviarTarefasExecute()
{
    if (vEfetivado || vGEE1 <= 0 || vGEE2 <= 0 || !cdsTarefa1.isOpen() || cdsTarefa1.isEmpty())
        return;
    // Both lists are read again from the database after the transfer, so what was typed in the
    // current list has to be stored first or it would be lost.
    gravaLista(cdsTarefa2, dbgTarefas2, kTarefaID);
    const qint64 selecionada = cdsTarefa1.value(kTarefaID).toLongLong();
    setUpdatesEnabled(false);
    // Painting is switched back on even when the transfer throws; otherwise the form would stay
    // frozen on screen.
    const auto fim = qScopeGuard([this] { setUpdatesEnabled(true); });
    TransfereTarefasNaoConcluidas(dm->sqlConnMSSQL(), dm->EmpresaID, vGEE1, vGEE2);
    abreLista(cdsTarefa1, vGEE1, dbgTarefas1);
    abreLista(cdsTarefa2, vGEE2, dbgTarefas2);
    if (selecionada > 0)
        cdsTarefa1.locate(kTarefaID, selecionada);
    ControlaBotoesTarefa();
}

void TfrmDesenvolvimentoEquipesEncontros::btnEnviarEmailClick()
{
    // The mail form receives only ids and reads the tasks from the database, so edits not yet
    // saved here do not appear in the message.
    TfrmDesenvolvimentoEquipesEncontroEmail f(this, vGE, cdsGE.value(QStringLiteral("AnalistaNexicoID")).toInt(), vGEE2);
    f.exec();
}

void TfrmDesenvolvimentoEquipesEncontros::btnScriptClick()
{
    // The script is opened by the meeting's id, so a stored meeting is needed.
    if (ScriptAberto() || vGEE2 <= 0)
        return;
    auto* f = new TfrmDesenvolvimentoEquipesEncontrosScript(this);
    f->Abre(vGEE2, cdsEncontro2.value(QStringLiteral("EncontroNum")).toInt(), vEfetivado);
    // Shown without exec, so the user can go on working in the meeting while the script is open.
    f->show();
}

void TfrmDesenvolvimentoEquipesEncontros::btnVisualizarGNClick()
{
    // One participant: the chart at once; several: the chooser.
    TfrmDesenvolvimentoEquipesEncontrosVisualizarGN f(this);
    f.CarregaParticipantes(vGE);
    // A package without participants does not take the shortcut and opens the chooser with an
    // empty list.
    if (f.cdsColaboradores.recordCount() == 1) {
        VisualizarGN(f.cdsColaboradores.value(QStringLiteral("ColaboradorID")).toInt());
        return;
    }
    f.exec();
}

// Shows one participant's chart, stopping at the first thing that is lacking. Someone who does not
// belong to the package is passed over silently, while a person without an analysis or without a
// chart file gets a message with the name.
void TfrmDesenvolvimentoEquipesEncontros::VisualizarGN(int ColaboradorID)
{
    auto& db = dm->sqlConnMSSQL();
    // Only a participant of this package of the session company.
    const std::optional<QString> participante = NomeParticipante(db, dm->EmpresaID, vGE, ColaboradorID);
    if (!participante)
        return;
    const QString nome = *participante;
    const GraficoNexico grafico = GraficoNexicoColaborador(db, ColaboradorID);
    if (!grafico.TemAnalise) {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Colaborador ") + nome + QStringLiteral(" não possui Historico APR."),
                         platform::ui::Icone::Informacao, this);
        return;
    }
    const QString arquivo = grafico.Arquivo;
    if (arquivo.isEmpty()) {
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Colaborador ") + nome + QStringLiteral(" não possui Gráfico Néxico."),
                         platform::ui::Icone::Informacao, this);
        return;
    }
    AbreVisualizadorArquivo(this, arquivo, false, false);
}
